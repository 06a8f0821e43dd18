// Windows open within the screen's available area: the main window fitted
// to a small screen, dialogs centred on their owner (or the screen when it
// is not shown yet), page frames whose tabs do not fit scrolling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/login_dialog.h"
#include "framework/ui/main_window.h"
#include "framework/ui/window_placement.h"
#include "platform/report/preview_dialog.h"

using namespace torq::framework::ui;

TEST(WindowPlacement, AWindowIsCentredWithinTheAvailableAreaAndNeverLargerThanIt) {
    struct Case {
        const char* name;
        QRect owner;
        QSize size;
        QRect available;
        QRect placed;
    } cases[] = {
        {"main window on a large screen",
         {},
         {1024, 768},
         {0, 0, 1920, 1040},
         {448, 136, 1024, 768}},
        {"main window on a 1000 by 700 area",
         {},
         {1024, 768},
         {0, 0, 1000, 700},
         {0, 0, 1000, 700}},
        {"main window beside a task bar",
         {},
         {1024, 768},
         {48, 0, 1232, 1000},
         {152, 116, 1024, 768}},
        {"dialog on its owner",
         {100, 100, 800, 600},
         {200, 100},
         {0, 0, 1920, 1040},
         {400, 350, 200, 100}},
        {"dialog on an owner near the edge",
         {1700, 900, 400, 300},
         {400, 300},
         {0, 0, 1920, 1040},
         {1520, 740, 400, 300}},
        {"dialog on an owner off to the left",
         {-500, -200, 300, 300},
         {200, 100},
         {0, 0, 1920, 1040},
         {0, 0, 200, 100}},
        {"dialog larger than the area",
         {0, 0, 800, 600},
         {2000, 1200},
         {0, 0, 1920, 1040},
         {0, 0, 1920, 1040}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.placed, centredWithin(c.owner, c.size, c.available)) << c.name;
    EXPECT_EQ(QRect(0, 0, 1000, 700), fittedGeometry({1024, 768}, {0, 0, 1000, 700}));
}

TEST(WindowPlacement, AWindowThatGrewPastTheBottomMovesUpNoFurtherThanItMust) {
    const QRect screen(0, 0, 1024, 768);
    const struct {
        const char* name;
        QRect frame;
        QRect placed;
    } cases[] = {
        {"inside: stays", QRect(30, 100, 900, 600), QRect(30, 100, 900, 600)},
        {"bottom on the last line: stays", QRect(30, 168, 900, 600), QRect(30, 168, 900, 600)},
        {"past the bottom: up by the overflow", QRect(30, 111, 955, 670), QRect(30, 98, 955, 670)},
        {"taller than the screen: at its top", QRect(30, 50, 900, 800), QRect(30, 0, 900, 800)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.placed, raisedWithin(c.frame, screen)) << c.name;
    EXPECT_EQ(QRect(30, 111, 955, 670), raisedWithin(QRect(30, 111, 955, 670), QRect()))
        << "no screen: left where it stands";
}

// A window that fills its screen is kept as filling it, and put back
// filling the screen it opens on, whatever that screen's size: never at
// the size of a smaller screen it once filled, never by the window
// manager's maximising. Any other place is kept as it stands.
TEST(WindowPlacement, AWindowThatFillsItsScreenIsPutBackFillingTheScreenItOpensOn) {
    QWidget window;
    const QRect available = window.screen()->availableGeometry();
    window.show();
    QTest::qWaitForWindowExposed(&window);
    fitToAvailableScreen(window, available.size());
    EXPECT_EQ("FULL", windowPlaceText(window));
    window.resize(400, 300);
    window.move(available.topLeft() + QPoint(10, 20));
    const QString kept = windowPlaceText(window);
    EXPECT_NE("FULL", kept);
    for (const char* full : {"FULL", "MAXIMIZED"}) {
        window.resize(300, 200);
        ASSERT_TRUE(restoreWindowPlace(window, full));
        EXPECT_FALSE(window.isMaximized()) << full;
        EXPECT_EQ(available.size() - frameAllowance(window), window.size()) << full;
    }
    ASSERT_TRUE(restoreWindowPlace(window, kept));
    EXPECT_EQ(QSize(400, 300), window.size());
}

// The main window told to fill its screen fills it, frame and all, once it
// is shown and its frame is known (here, a screen without a window manager:
// no frame at all), where an estimate of a frame left it short.
TEST(WindowPlacement, TheMainWindowFilledByTheProgramFillsTheScreenOnceShown) {
    MainWindow window;
    const QRect available = window.screen()->availableGeometry();
    window.fillAvailableScreen();
    window.show();
    QTest::qWaitForWindowExposed(&window);
    QTest::qWait(50);
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(available.size(), window.frameGeometry().size());
    EXPECT_EQ("FULL", windowPlaceText(window));
}

TEST(WindowPlacement, TheMainWindowFitsTheScreensAvailableArea) {
    QWidget window;
    const QRect available = window.screen()->availableGeometry();
    fitToAvailableScreen(window, available.size() + QSize(300, 300));
    // Its frame too lies within the area.
    EXPECT_EQ(available.size() - frameAllowance(window), window.size());
    EXPECT_EQ(available.topLeft(), window.pos());
    window.show();
    EXPECT_TRUE(available.contains(window.frameGeometry()));
}

TEST(WindowPlacement, TheFirstStartPasswordDialogOpensCentredWhileTheMainWindowIsHidden) {
    QWidget mainWindow;  // not shown yet, as on the first start
    DialogLoginPrompt prompt(&mainWindow);
    QRect placed;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog);
        placed = QRect(dialog->pos(), dialog->size());
        dialog->reject();
    });
    EXPECT_FALSE(prompt.askNewPassword("SUPERVISOR", QString()).has_value());
    const QRect available = mainWindow.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(placed)) << placed.x() << "," << placed.y();
    EXPECT_LE(std::abs(placed.center().x() - available.center().x()), 1);
    EXPECT_LE(std::abs(placed.center().y() - available.center().y()), 1);
}

TEST(WindowPlacement, TabsThatDoNotFitScrollWholeInsteadOfBeingCut) {
    cpageframe frame;
    for (int i = 1; i <= 12; ++i) frame.addPage(QString("Vehicles, Parts and Payroll %1").arg(i));
    frame.resize(300, 200);
    frame.show();
    EXPECT_TRUE(frame.tabBar()->usesScrollButtons());
    EXPECT_EQ(Qt::ElideNone, frame.tabBar()->elideMode());
    EXPECT_EQ(QString("Vehicles, Parts and Payroll 12"), frame.tabBar()->tabText(11));
}

TEST(WindowPlacement, AFormOpensCentredOnTheWindowActiveWhenItOpened) {
    QWidget owner;
    owner.setGeometry(40, 30, 600, 400);
    owner.show();
    QApplication::setActiveWindow(&owner);
    FormContext context;
    cbaseform form(context);
    form.setModalForm(true);
    form.resize(200, 120);
    form.show();
    // Within the width of a frame, which is not known before the first show.
    const QPoint centre = form.frameGeometry().center();
    EXPECT_LE(std::abs(centre.x() - owner.frameGeometry().center().x()), 4);
    EXPECT_LE(std::abs(centre.y() - owner.frameGeometry().center().y()), 4);
}

TEST(WindowPlacement, AFormOpensInsideTheFormAreaWhateverItsSize) {
    const QRect screen(0, 0, 1024, 768);
    const QRect area(0, 60, 1024, 680);  // below the menu and toolbars, above the status bar
    struct Case {
        const char* name;
        QRect formArea;
        QRect room;
    } cases[] = {
        {"a form area shown", area, area},
        {"no form area shown", {}, screen},
        {"an area reaching past the screen", {0, 60, 1200, 800}, {0, 60, 1024, 708}},
        {"an area off the screen", {1100, 60, 200, 200}, screen},
    };
    for (const Case& c : cases) EXPECT_EQ(c.room, dialogRoom(c.formArea, screen)) << c.name;
}

namespace {
// A form area at a place of the test's choosing.
struct PlacedArea : FormHost {
    void adoptForm(cbaseform*) override {}
    QSize displaySize() const override { return area.size(); }
    QList<cbaseform*> openForms() const override { return {}; }
    cbaseform* activeForm() const override { return nullptr; }
    void setStatusText(const QString&) override {}
    QRect areaOnScreen() const override { return area; }
    QRect area;
};
}  // namespace

TEST(WindowPlacement, AFormOpenedAsADialogStaysClearOfTheBarsAndScrollsWhenTallerThanTheArea) {
    QWidget owner;
    const QRect available = owner.screen()->availableGeometry();
    owner.setGeometry(available.adjusted(0, 0, -8, -34));
    owner.show();
    QApplication::setActiveWindow(&owner);
    PlacedArea host;
    host.area = QRect(available.left(), available.top() + available.height() / 4,
                      available.width() / 2, available.height() / 2);
    FormContext context;
    context.host = &host;
    const struct {
        const char* name;
        QSize needed;  // what the form's controls need
        bool scrolls;
    } cases[] = {
        {"a form that fits the area", host.area.size() / 2, false},
        {"one taller than the area", QSize(host.area.width() / 2, available.height() * 3 / 4),
         true},
        {"one wider than the area", QSize(available.width(), host.area.height() / 2), true},
    };
    for (const auto& c : cases) {
        cbaseform form(context);
        form.setModalForm(true);
        auto* box = new QVBoxLayout(&form);
        auto* controls = new QWidget(&form);
        controls->setMinimumSize(c.needed);
        box->addWidget(controls);
        form.show();
        QApplication::processEvents();
        EXPECT_TRUE(host.area.contains(form.frameGeometry()))
            << c.name << ": " << form.frameGeometry().height() << " in " << host.area.height();
        EXPECT_EQ(c.scrolls, form.findChild<QScrollArea*>("formScrollArea") != nullptr) << c.name;
        form.hide();
    }
}

// A report's preview opens inside the main window's form area, as the forms
// do, clear of the menu bar, the toolbar and the status bar; the page it
// shows keeps to the room it has there.
TEST(WindowPlacement, AReportPreviewOpensInsideTheMainWindowsFormArea) {
    MainWindow window;
    window.menuBar()->addMenu("File");
    window.addToolBar("Standard")->addAction("New");
    window.setText("Ready");
    const QRect available = window.screen()->availableGeometry();
    window.setGeometry(available);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect area = window.areaOnScreen();
    ASSERT_FALSE(area.isEmpty());
    ASSERT_GT(area.top(), available.top());

    torq::report::Document document;
    document.title = "Payables by Supplier";
    document.pages.resize(2);
    QRect shown;
    QTimer::singleShot(0, [&] {
        auto* preview =
            qobject_cast<torq::report::PreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, preview);
        shown = preview->frameGeometry();
        preview->close();
    });
    torq::report::preview(document, &window);
    EXPECT_TRUE(area.contains(shown))
        << "preview at " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
        << shown.height() << ", form area at " << area.x() << "," << area.y() << " " << area.width()
        << "x" << area.height();
}

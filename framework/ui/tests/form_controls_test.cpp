// The form-bound controls offscreen: the thermometer's bar and label, the
// data-entry grid's margins, the page frame dropping empty pages and giving
// the first focus, and modal dialogs switching the toolbars off.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "framework/collections.h"
#include "framework/ui/cbasemodalform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/pgfqvx.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "framework/ui/toolbar_qvx.h"
#include "framework/ui/vfrmctrl.h"

namespace torq::framework::ui {
namespace {

using framework::testing::whenShown;

// Drives the form controls through their public calls without a user, and reads the results back
// from child widgets, sizes, focus and flags. Controls that depend on a page or form are built as
// children of it, because they take their margins, tab order or toolbar role from that parent. The
// modal test goes further and nests two running dialogs inside one call, so its checks run from
// callbacks and its results are compared after the outer dialog has closed.
TEST(Thermometer, BarAndLabelFollowTheFraction) {
    QWidget parent;
    cntqvxtherm therm(&parent, QString("Deleting..."), 0.0);
    therm.shpBackground->resize(200, 20);
    const struct {
        double fraction;
        int bar;
        const char* label;
    } cases[] = {{0.5, 98, " 50%"}, {1.0, 198, "100%"}, {0.0, 0, "00%"}, {-1.0, 0, "00%"}};
    // The expected widths fit 200 * fraction - 2 with a floor of 0: 0.5 gives 98, 1.0 gives 198,
    // and 0.0 would give -2 and so shows 0. A negative fraction shows the same as zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        therm.update(c.fraction);
        EXPECT_EQ(c.bar, therm.shpTherm->width());
        EXPECT_EQ(c.label, therm.lblPercent->text());
    }
    therm.ndecimals = 1;
    therm.update(0.0);
    EXPECT_EQ("00.0%", therm.lblPercent->text());
    therm.update(0.5);
    EXPECT_EQ("50.0%", therm.lblPercent->text());  // four places: 3 + one decimal
    EXPECT_EQ("Deleting...", therm.lblMessage->text());
}

TEST(DataEntryGrid, KeepsItsMarginsAsThePageGrows) {
    QWidget page;
    page.resize(400, 300);
    grddataentry grid(&page);
    grid.setGeometry(0, 0, 390, 280);
    // Init takes the margins from the geometry at that moment, 400 - 390 = 10 and 300 - 280 = 20,
    // so the grid must be placed before it. UIEnable later applies them to the new page size: 500
    // - 10 by 400 - 20.
    grid.Init();
    EXPECT_EQ(10, grid.nrightmargin);
    EXPECT_EQ(20, grid.nbottommargin);
    page.resize(500, 400);
    grid.UIEnable();
    EXPECT_EQ(QSize(490, 380), grid.size());
    EXPECT_EQ(QPoint(0, 0), grid.pos());
}

TEST(PageFrame, EmptyPagesGoAndOnePageShowsNoTabs) {
    const struct {
        QList<bool> filled;
        int pages;
        bool tabs;
    } cases[] = {{{true, false, true}, 2, true},
                 {{true, false, false}, 1, false},
                 {{false, false, false}, 0, true}};
    for (const auto& c : cases) {
        pgfqvx frame;
        for (int i = 0; i < c.filled.size(); ++i) {
            QWidget* page = frame.addPage(QString("Page %1").arg(i + 1));
            auto* box = new ctextbox(page);
            box->setVisible(c.filled[i]);
            if (!c.filled[i]) box->hide();
        }
        frame.Init();
        // No event loop runs here, so deletions put off with deleteLater would stay pending; this
        // delivers them before the pages are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(c.pages, frame.count());
        if (c.pages > 0) {
            // The frame is never shown, so isVisible would be false in every case; isHidden tells
            // whether the tab bar itself was hidden.
            EXPECT_EQ(c.tabs, !frame.tabBar()->isHidden());
            EXPECT_NE(nullptr, frame.widget(0)->findChild<QLabel*>("lblPageRefresher1"));
        }
    }
}

TEST(PageFrame, ARefreshWhileItsWindowHoldsDrawingLeavesItPaintingAfterwards) {
    QWidget window;
    auto* frame = new pgfqvx(&window);
    frame->addPage("Data");
    window.show();
    // The window holds its drawing, as a form does while it refreshes.
    window.setUpdatesEnabled(false);
    // A disabled parent makes updatesEnabled() false for its children too. If refresh saved that
    // value and set it back on the frame, the inherited hold would become the frame's own and
    // outlast the window's.
    frame->refresh();
    window.setUpdatesEnabled(true);
    EXPECT_TRUE(frame->updatesEnabled());
    // A hold of the frame's own stays until the frame lets go.
    frame->setUpdatesEnabled(false);
    frame->refresh();
    EXPECT_FALSE(frame->updatesEnabled());
    frame->setUpdatesEnabled(true);
    EXPECT_TRUE(frame->updatesEnabled());
}

TEST(PageFrame, FirstFocusSkipsEditBoxes) {
    pgfqvx frame;
    QWidget* page = frame.addPage("Data");
    auto* edit = new ceditbox(page);
    auto* text = new ctextbox(page);
    pgfqvx::setTabNumber(edit, 1);
    pgfqvx::setTabNumber(text, 2);
    frame.show();
    // QApplication::focusWidget() answers for the active window, so the frame has to be active
    // before the focus can be checked. The edit box has the lower tab number, 1, yet the text box
    // with 2 must get the focus.
    QApplication::setActiveWindow(&frame);
    EXPECT_TRUE(frame.setfocus());
    QCoreApplication::processEvents();
    EXPECT_EQ(text, QApplication::focusWidget());
}

TEST(InFormToolbar, TheFormsToolbarIsTheContainerOfThePageShown) {
    framework::testing::ScriptedMessages messages;
    FormContext context;
    context.messages = &messages;
    cbaseform form(context);
    auto* frame = new pgfqvx(&form);
    QWidget* first = frame->addPage("First");
    QWidget* second = frame->addPage("Second");
    auto* top = new cntinformtoolbar(first);
    auto* side = new cntinformtexttoolbarvertical(second);
    // Switching there, back and there again shows that oToolbar is set on each change of page and
    // not just the first time a page appears.
    frame->setCurrentIndex(1);
    EXPECT_EQ(side, form.oToolbar);
    frame->setCurrentIndex(0);
    EXPECT_EQ(top, form.oToolbar);
    frame->setCurrentIndex(1);
    EXPECT_EQ(side, form.oToolbar);
    EXPECT_NE(nullptr, top->findChild<chksetfilter*>("Chksetfilter1"));
    EXPECT_NE(nullptr, side->findChild<chksetfiltertext*>("Chksetfiltertext1"));
}

// A toolbar stand-in whose enabled state the dialogs switch.
class RecordingToolbar : public QObject {
    Q_OBJECT
  public:
    // Q_INVOKABLE puts the method in the meta-object, so code that holds a plain QObject pointer
    // can call it by name; the spelling is part of the contract.
    Q_INVOKABLE void setenabled(bool on) { enabled = on; }
    bool enabled = true;
};

class Dialog : public cbasemodalform {
    Q_OBJECT
  public:
    // The second parameter is there to match what the registry's factory passes; this dialog takes
    // no arguments and drops it.
    Dialog(const FormContext& c, QVariant*) : cbasemodalform(c) {}
};

TEST(ModalForm, DisablesTheToolbarsUnlessItsParentIsModal) {
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    auto* bar = new RecordingToolbar;
    ASSERT_NE(nullptr, app.oToolbars());
    app.oToolbars()->add(bar);
    FormRegistry forms;
    forms.add("DIALOG",
              [](const FormContext& c, QVariant* a) -> cbaseform* { return new Dialog(c, a); });
    FormContext context;
    context.app = &app;
    context.messages = &messages;
    context.forms = &forms;
    // These start as true, the opposite of what is expected, so a callback that never runs fails
    // the test.
    bool insideOuter = true;
    bool insideInner = true;
    bool afterInner = true;
    // A dialog turns the toolbars off as it becomes the active window, which
    // can come a moment after it is shown.
    whenShown<Dialog>([&](Dialog& outer) {
        QTest::qWaitFor([&] { return outer.isActiveWindow(); }, 5000);
        insideOuter = bar->enabled;
        // The timer lets the outer callback return before the inner dialog opens. The pointer is
        // copied because the parameter outer is gone by then, while the test's own locals live on,
        // as the outer DoForm has not returned.
        QTimer::singleShot(0, [&, outerForm = &outer] {
            whenShown<Dialog>([&](Dialog& inner) {
                QTest::qWaitFor([&] { return inner.isActiveWindow(); }, 5000);
                insideInner = bar->enabled;
                EXPECT_TRUE(inner.lModalParent);
                inner.setRetVal(7);
                inner.hide();
            });
            EXPECT_EQ(7, DoForm(context, "DIALOG").toInt());
            // Closing the inner dialog must leave the toolbars off, since the outer one is still
            // open.
            afterInner = bar->enabled;
            outerForm->hide();
        });
    });
    // Returns only after the timer's code hides the outer form, so the flags are all set by the
    // time they are checked.
    DoForm(context, "DIALOG");
    EXPECT_FALSE(insideOuter);
    EXPECT_FALSE(insideInner);
    EXPECT_FALSE(afterInner);
    EXPECT_TRUE(bar->enabled);
}

}  // namespace
}  // namespace torq::framework::ui

#include "form_controls_test.moc"

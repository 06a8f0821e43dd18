// Controls are known by the captions beside them, and the layout check names
// the controls that lie outside the screen, have no name or are not reached
// by Tab.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/ui/testing/printers.h"

#include "framework/ui/control_names.h"
#include "framework/ui/testing/layout_check.h"

using namespace torq::framework::ui;

namespace {

// One screen with every kind of caption a control can have.
struct Screen {
    // The constructor's layouts hand every control below to this window, directly or through a
    // group box, so the raw pointers stay valid as long as the Screen does and nothing here is
    // deleted by hand.
    QWidget window;
    QLineEdit* inForm = new QLineEdit;
    QLineEdit* leftInGrid = new QLineEdit;
    QLineEdit* underHeading = new QLineEdit;
    QPushButton* chooser = new QPushButton("...");
    QLineEdit* afterLabel = new QLineEdit;
    QPushButton* picture = new QPushButton;
    QCheckBox* noted1 = new QCheckBox("Listing");
    QCheckBox* noted2 = new QCheckBox("Listing");
    QPushButton* addInvoice = new QPushButton("Add");
    QPushButton* addReceipt = new QPushButton("Add");
    // These two share a caption and later sit in one row with no group box around them, which
    // leaves their tool tips as the only difference between them.
    QPushButton* reverseCurrent = new QPushButton("Reverse");
    QPushButton* reverseHistory = new QPushButton("Reverse");
    QTableWidget* grid = new QTableWidget(0, 2);
    QLineEdit* alone = new QLineEdit;
    // Goes straight into the outer layout with no label or titled group of its own, so the
    // expected name is empty.
    QLineEdit* unnamed = new QLineEdit;

    Screen() {
        auto* root = new QVBoxLayout(&window);
        auto* form = new QFormLayout;
        // Given a string, addRow makes the label itself and sets the box as its buddy.
        form->addRow("Customer:", inForm);
        root->addLayout(form);
        auto* rows = new QGridLayout;
        rows->addWidget(new QLabel("Name"), 0, 0);
        rows->addWidget(leftInGrid, 0, 1);
        // Row 1 holds nothing but this label, and the cells left of the box in row 2 are empty.
        // The box in column 2 can therefore take its name only from the heading above it.
        rows->addWidget(new QLabel("Folder"), 1, 2);
        rows->addWidget(underHeading, 2, 2);
        rows->addWidget(chooser, 2, 3);
        rows->addWidget(noted1, 3, 0);
        // The note stands to the right of its check box. Both boxes read "Listing", so the
        // expected name is the caption followed by the note: "Listing (by hours)".
        rows->addWidget(new QLabel("(by hours)"), 3, 1);
        rows->addWidget(noted2, 4, 0);
        rows->addWidget(new QLabel("(by days)"), 4, 1);
        root->addLayout(rows);
        auto* line = new QHBoxLayout;
        // The ampersand marks the access key and must not reach the name: "&Mileage" is expected
        // as "Mileage".
        line->addWidget(new QLabel("&Mileage"));
        line->addWidget(afterLabel);
        line->addWidget(picture);
        // Placed after the button without text, whose other neighbour is an edit box, so this is
        // the only label next to that button.
        line->addWidget(new QLabel("APPOINTMENTS"));
        root->addLayout(line);
        // Only the first pair is spelled out: the list's element type is deduced from it, and the
        // second pair of braces converts to that type.
        for (auto [title, button] : {std::pair{"Invoices", addInvoice}, {"Receipts", addReceipt}}) {
            auto* group = new QGroupBox(title);
            (new QVBoxLayout(group))->addWidget(button);
            root->addWidget(group);
        }
        auto* commands = new QHBoxLayout;
        reverseCurrent->setToolTip("Current Payments");
        reverseHistory->setToolTip("History Payments");
        commands->addWidget(reverseCurrent);
        commands->addWidget(reverseHistory);
        root->addLayout(commands);
        // The grid has no rows, so its headings are the only text it can offer; they are expected
        // joined as "Date, Amount".
        grid->setHorizontalHeaderLabels({"Date", "Amount"});
        root->addWidget(grid);
        // The blanks around the title are deliberate: the name expected for the box inside is
        // "WAREHOUSE" without them.
        auto* single = new QGroupBox(" WAREHOUSE ");
        (new QVBoxLayout(single))->addWidget(alone);
        root->addWidget(single);
        root->addWidget(unnamed);
    }
};

}  // namespace

// The window is never shown here, so the names have to be found before anything appears on the
// screen.
TEST(ControlNames, AControlIsNamedByTheCaptionBesideIt) {
    Screen s;
    nameControlsByCaptions(&s.window);
    const struct {
        const char* what;
        QWidget* control;
        QString name;
    } cases[] = {
        {"a form layout's label", s.inForm, "Customer"},
        {"the label left of it in its grid row", s.leftInGrid, "Name"},
        {"its column's heading", s.underHeading, "Folder"},
        {"a chooser's button, by the box it fills", s.chooser, "Folder ..."},
        {"the label before it, access key removed", s.afterLabel, "Mileage"},
        {"a button without text, by the label after it", s.picture, "APPOINTMENTS"},
        {"two boxes with one caption, by their notes", s.noted1, "Listing (by hours)"},
        {"two buttons with one caption, by their groups", s.addInvoice, "Add (Invoices)"},
        {"the other of them", s.addReceipt, "Add (Receipts)"},
        {"two buttons with one caption and no group, by their tips", s.reverseCurrent,
         "Reverse (Current Payments)"},
        {"the other of those", s.reverseHistory, "Reverse (History Payments)"},
        {"the one control of a titled group", s.alone, "WAREHOUSE"},
        {"nothing names it", s.unnamed, ""},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after one fails, and the case's text
    // tells which caption rule broke.
    for (const auto& c : cases) EXPECT_EQ(c.name, c.control->accessibleName()) << c.what;
    // A grid is known by its headings when nothing else names it.
    EXPECT_EQ(QString("Date, Amount"), controlCaption(s.grid));
}

TEST(LayoutCheck, NamesEachControlOutsideTheScreenWithoutANameOrOutOfTheTabOrder) {
    QWidget window;
    auto* root = new QVBoxLayout(&window);
    auto* named = new QLineEdit;
    named->setAccessibleName("Named");
    auto* unnamed = new QLineEdit;
    unnamed->setObjectName("txtUnnamed");
    auto* mouseOnly = new QPushButton("Colour");
    mouseOnly->setObjectName("cmdColour");
    // With ClickFocus the mouse can give the button the focus but Tab passes it by. Its text still
    // names it, so the Tab fault is the only one expected for it.
    mouseOnly->setFocusPolicy(Qt::ClickFocus);
    auto* skipped = new QPushButton("Bay");
    // A button taken out of the Tab order through this call must not be reported, unlike the one
    // above that merely lacks Tab focus.
    keepOutOfTabOrder(skipped);
    for (QWidget* w : {static_cast<QWidget*>(named), static_cast<QWidget*>(unnamed),
                       static_cast<QWidget*>(mouseOnly), static_cast<QWidget*>(skipped)})
        root->addWidget(w);
    window.resize(300, 200);
    window.move(0, 0);
    window.show();
    QApplication::processEvents();
    const QRect screen = window.screen()->availableGeometry();
    const QStringList faults = torq::framework::testing::layoutFaults(&window, &window, screen);
    // The exact count also proves that the named box and the button kept out of the Tab order
    // raise no fault.
    EXPECT_EQ(2, faults.size()) << faults.join("\n").toStdString();
    EXPECT_TRUE(faults.join("\n").contains("'txtUnnamed' has no caption"));
    EXPECT_TRUE(faults.join("\n").contains("\"Colour\" 'cmdColour' is not reached by Tab"));

    // Moved half off the screen, the window and its controls are outside it.
    window.move(screen.right() - 100, 0);
    // The window is 300 wide and now starts 100 pixels before the screen's right edge, so about
    // 200 pixels of it lie beyond.
    QApplication::processEvents();
    const QStringList outside = torq::framework::testing::layoutFaults(&window, &window, screen);
    EXPECT_TRUE(outside.join("\n").contains("the window"));
    EXPECT_TRUE(outside.join("\n").contains("lies outside the screen's available area"));
}

// Buttons that share a caption are told apart by their names: a tool tip
// shows only under the mouse, so it does not.
TEST(LayoutCheck, ButtonsSharingACaptionAreToldApartByTheirNamesNotTheirTips) {
    const struct {
        const char* what;
        QString tips[2];
        QString names[2];
        bool fault;
    } cases[] = {
        {"nothing tells them apart", {"", ""}, {"", ""}, true},
        {"only their tips differ", {"Current", "History"}, {"", ""}, true},
        {"one name for both", {"", ""}, {"Reverse", "Reverse"}, true},
        {"a name of its own each", {"", ""}, {"Reverse Current", "Reverse History"}, false},
    };
    // Each case builds its own window, so no tip or name carries over from the case before.
    for (const auto& c : cases) {
        QWidget window;
        auto* root = new QVBoxLayout(&window);
        for (int i = 0; i < 2; ++i) {
            auto* button = new QPushButton("Reverse");
            button->setToolTip(c.tips[i]);
            button->setAccessibleName(c.names[i]);
            root->addWidget(button);
        }
        window.move(0, 0);
        window.show();
        QApplication::processEvents();
        const QStringList faults = torq::framework::testing::layoutFaults(
            &window, &window, window.screen()->availableGeometry());
        // Looks only for the shared caption message; other faults in the list do not decide the
        // case.
        EXPECT_EQ(c.fault, faults.join("\n").contains("all captioned \"Reverse\""))
            << c.what << ": " << faults.join("\n").toStdString();
    }
}

// A form's window lies inside the main window's form area, whatever its
// size: a larger one scrolls within it rather than cover the bars.
TEST(LayoutCheck, AFormsWindowLiesInsideTheFormArea) {
    QWidget window;
    window.setAccessibleName("Dialog");
    window.resize(200, 100);
    window.move(0, 0);
    window.show();
    QApplication::processEvents();
    const QRect screen = window.screen()->availableGeometry();
    // Read after the window is shown and its events are handled, since the frame includes the
    // title bar and borders the window system adds.
    const QRect frame = window.frameGeometry();
    // Starts 20 pixels under the frame, so the two never overlap. With the frame's bottom at 130
    // and the screen's at 1039, it begins at 150 and is 889 high, ending at 1038.
    const QRect below(screen.left(), frame.bottom() + 20, screen.width(),
                      screen.bottom() - frame.bottom() - 20);
    const QRect around = frame.adjusted(-10, -10, 10, 10);
    // Half the frame's width and height, so the window could not fit in it wherever it was moved.
    const QRect small(screen.left(), screen.top(), frame.width() / 2, frame.height() / 2);
    const struct {
        const char* what;
        // A null rectangle stands for no form area, and then no such fault is expected.
        QRect formArea;
        bool fault;
    } cases[] = {
        {"over the bars, the area below", below, true},
        {"inside the area", around, false},
        {"larger than the area", small, true},
        {"no form area", QRect(), false},
    };
    for (const auto& c : cases) {
        const QStringList faults =
            torq::framework::testing::layoutFaults(&window, &window, screen, c.formArea);
        EXPECT_EQ(c.fault, faults.join("\n").contains("lies outside the form area")) << c.what;
    }
}

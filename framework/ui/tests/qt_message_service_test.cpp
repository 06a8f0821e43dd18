// The on-screen message service maps the classic box types to icons,
// buttons and the preselected button, and hands back the answer code.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QGridLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "framework/ui/testing/printers.h"

#include "framework/message_service.h"
#include "framework/ui/qt_message_service.h"
#include "framework/ui/testing/notice_check.h"

using namespace torq::framework;
using namespace torq::framework::ui;

namespace {

struct SeenBox {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton preselected = QMessageBox::NoButton;
    QString title;
};

// Once the box is up, notes what it shows and presses `press`.
void answerBox(QMessageBox::StandardButton press, SeenBox* seen) {
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, box);
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        seen->preselected = box->standardButton(box->defaultButton());
        seen->title = box->windowTitle();
        box->button(press)->click();
    });
}

}  // namespace

TEST(QtMessageService, BoxTypesBecomeIconsButtonsAndTheDefaultButton) {
    struct Case {
        int type;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton preselected;
        QMessageBox::StandardButton press;
        int answer;
    } cases[] = {
        {36, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
         QMessageBox::No, mb::kAnswerNo},
        {36 + 256, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
         QMessageBox::Yes, mb::kAnswerYes},
        {48, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok,
         mb::kAnswerOk},
        {16 + 1, QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
         QMessageBox::Cancel, mb::kAnswerCancel},
        {64 + 3 + 512, QMessageBox::Information,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel,
         QMessageBox::Cancel, mb::kAnswerCancel},
    };
    QtMessageService messages;
    for (const Case& c : cases) {
        SeenBox seen;
        answerBox(c.press, &seen);
        EXPECT_EQ(c.answer, messages.messageBox("Post the batch?", c.type, "Torq")) << c.type;
        EXPECT_EQ(c.icon, seen.icon) << c.type;
        EXPECT_EQ(c.buttons, seen.buttons) << c.type;
        EXPECT_EQ(c.preselected, seen.preselected) << c.type;
        EXPECT_EQ(QString("Torq"), seen.title);
    }
}

// Account names and file paths reach the boxes as they are: a "<" in them
// must not turn the rest of the message into markup.
TEST(QtMessageService, MessagesWithAngleBracketsAreShownAsPlainText) {
    const QString text = "Account <b>Smith & Sons</b> C:\\<data>\\gl001";
    QtMessageService messages;
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, box);
        format = box->textFormat();
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    messages.messageBox(text, mb::kExclamation, "Torq");
    EXPECT_EQ(Qt::PlainText, format);
    EXPECT_EQ(text, shown);

    messages.notice(text, 60000);
    QLabel* notice = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* label = qobject_cast<QLabel*>(w);
        if (label && label->text() == text) notice = label;
    }
    ASSERT_NE(nullptr, notice);
    EXPECT_EQ(Qt::PlainText, notice->textFormat());
    notice->close();
}

// A notice longer than its window is wide is wrapped inside the window and
// the screen, never cut at the screen's edge, and lasts long enough to read.
TEST(QtMessageService, ALongNoticeIsWrappedInsideItsWindow) {
    QWidget window;
    window.setGeometry(40, 40, 600, 400);
    window.show();
    QtMessageService messages(&window);
    const QString text = QString("Rows read: 11; customers added: 7; duplicates: 1; ").repeated(4);
    messages.notice(text, 10);
    QLabel* notice = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* label = qobject_cast<QLabel*>(w);
        if (label && label->text() == text) notice = label;
    }
    ASSERT_NE(nullptr, notice);
    const QRect shown(notice->pos(), notice->size());
    EXPECT_GE(shown.left(), window.frameGeometry().left());
    EXPECT_LE(shown.right(), window.frameGeometry().right());
    EXPECT_TRUE(notice->wordWrap());
    QTest::qWait(50);  // past the 10 ms asked: a text this long is still shown
    EXPECT_TRUE(notice->isVisible());
    notice->close();
}

// A run's list of what went wrong can be longer than the screen is tall (a
// mail run's messages not sent, each with its reason): the box stays on the
// screen, its buttons with it, and the whole list is in it, to scroll.
TEST(QtMessageService, ABoxTallerThanTheScreenScrollsItsTextAndKeepsItsButtonsOnTheScreen) {
    QString text = "60 statements not sent:";
    for (int i = 0; i < 60; ++i)
        text += QString("\n\nThe statement of employee (%1)  ANNE B. ROY: The mail server "
                        "127.0.0.1:42163 cannot be reached. (Failed to connect to 127.0.0.1 port "
                        "42163 after 0 ms: Couldn't connect to server)")
                    .arg(i, 6, 10, QChar('0'));
    QtMessageService messages;
    QRect screen, box, ok;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, b);
        screen = b->screen()->availableGeometry();
        box = b->frameGeometry();
        QAbstractButton* button = b->button(QMessageBox::Ok);
        ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        shown = b->text();
        button->click();
    });
    EXPECT_EQ(mb::kAnswerOk, messages.messageBox(text, mb::kExclamation, "Warning"));
    EXPECT_TRUE(screen.contains(box)) << box.height() << " px on " << screen.height();
    EXPECT_TRUE(screen.contains(ok));
    EXPECT_EQ(text, shown);
}

// Esc answers as a box closed without a choice does, whichever button stands
// last: on an Abort/Retry/Ignore box that is Abort.
TEST(QtMessageService, EscGivesTheAnswerOfABoxClosedWithoutAChoice) {
    const struct {
        int type;
        int answer;
    } cases[] = {
        {mb::kOk, mb::kAnswerOk},
        {mb::kOkCancel, mb::kAnswerCancel},
        {mb::kAbortRetryIgnore, mb::kAnswerAbort},
        {mb::kYesNoCancel, mb::kAnswerCancel},
        {mb::kYesNo + mb::kQuestion, mb::kAnswerNo},
        {mb::kRetryCancel, mb::kAnswerCancel},
    };
    QtMessageService messages;
    for (const auto& c : cases) {
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(nullptr, box);
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &esc);
        });
        EXPECT_EQ(c.answer, messages.messageBox("Retry the posting?", c.type, "Torq")) << c.type;
    }
}

namespace {

struct SeenPlace {
    QWidget* parent = nullptr;
    QRect frame;
};

// Once the box is up, notes whose it is and where it stands, and presses OK.
void notePlace(SeenPlace* seen) {
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, box);
        seen->parent = box->parentWidget();
        seen->frame = box->frameGeometry();
        box->button(QMessageBox::Ok)->click();
    });
}

}  // namespace

// A box about a form in the main window's form area comes up over that
// form, not in the middle of the main window (on a large screen, far from
// a form at its left).
TEST(QtMessageService, ABoxComesUpOverTheFormInTheFormAreaItIsAbout) {
    QWidget main;
    auto* layout = new QVBoxLayout(&main);
    auto* area = new QMdiArea(&main);
    layout->addWidget(area);
    main.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    auto* form = new QWidget;
    auto* name = new QLineEdit(form);
    (new QVBoxLayout(form))->addWidget(name);
    QMdiSubWindow* frame = area->addSubWindow(form);
    main.show();
    frame->setGeometry(0, 0, main.width() / 2, main.height() / 2);
    frame->show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    name->setFocus();
    QtMessageService messages;
    SeenPlace seen;
    notePlace(&seen);
    messages.messageBox("DISCARD THE CHANGES MADE TO THIS RECORD?", mb::kExclamation, "Warning");
    EXPECT_EQ(&main, seen.parent);
    const QRect over(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    EXPECT_LE((seen.frame.center() - over.center()).manhattanLength(), 4)
        << seen.frame.center().x() << "," << seen.frame.center().y() << " over " << over.x() << ","
        << over.y() << " " << over.width() << "x" << over.height();
}

// A box that follows another (a question, then what came of it) comes up
// over the window the user was in, even while no window is active yet (the
// window system gives the focus back a moment after the first box closes):
// not alone in the middle of the screen.
TEST(QtMessageService, ABoxWhileNoWindowIsActiveComesUpOverTheWindowTheFocusWasIn) {
    QWidget window;
    auto* to = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(to);
    window.setGeometry(20, 40, 320, 240);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    to->setFocus();
    QtMessageService messages;
    SeenPlace first, second;
    notePlace(&first);
    messages.messageBox("ARE YOU SURE YOU WANT TO [SEND] E-MAIL?", mb::kExclamation, "Warning");
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(nullptr, QApplication::activeWindow());
    notePlace(&second);
    messages.messageBox("No mail server is set.", mb::kExclamation, "Warning");
    for (const SeenPlace* seen : {&first, &second}) {
        EXPECT_EQ(&window, seen->parent);
        EXPECT_LE((seen->frame.center() - window.frameGeometry().center()).manhattanLength(), 4)
            << seen->frame.center().x() << "," << seen->frame.center().y();
    }
}

TEST(QtMessageService, AFieldsMessageShowsAtTheFieldAndGoesOnceTheValueIsMended) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* date = new QLineEdit(&window);
    first->setFixedWidth(120);
    date->setFixedWidth(120);
    layout->addWidget(first);
    layout->addWidget(date);
    window.resize(500, 200);
    window.show();
    QtMessageService messages;
    const auto shown = [&] {
        QList<QLabel*> labels;
        for (QLabel* label : window.findChildren<QLabel*>("fieldNotice"))
            if (label->isVisible()) labels << label;
        return labels;
    };

    messages.fieldNotice(date, "\"31/02/2026\" is not a date.", 60000);
    ASSERT_EQ(1, shown().size());
    QLabel* label = shown().front();
    EXPECT_EQ(QString("\"31/02/2026\" is not a date."), label->text());
    // Beside the field, not at a corner of the window, and over no box.
    const QRect field(date->mapToGlobal(QPoint(0, 0)), date->size());
    const QRect notice(label->pos(), label->size());
    EXPECT_LE(std::abs(notice.left() - field.right()), 8);
    EXPECT_LE(std::abs(notice.top() - field.top()), 4);
    EXPECT_FALSE(notice.intersects(QRect(first->mapToGlobal(QPoint(0, 0)), first->size())));

    // A second message about the same field replaces the first; another
    // field's edit leaves it; mending the field takes it away.
    messages.fieldNotice(date, "\"32/01/2026\" is not a date.", 60000);
    QApplication::processEvents();
    ASSERT_EQ(1, shown().size());
    EXPECT_EQ(QString("\"32/01/2026\" is not a date."), shown().front()->text());
    first->setText("x");
    QApplication::processEvents();
    EXPECT_EQ(1, shown().size());
    date->setText("28/02/2026");
    QApplication::processEvents();
    EXPECT_TRUE(shown().isEmpty());
}

// A notice stays within its window, however near the window's edge the
// field stands; one wider than the window is wrapped to its width.
TEST(QtMessageService, AFieldsNoticeStaysWithinItsWindow) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* name = new QLineEdit(&window);
    auto* sin = new QLineEdit(&window);
    layout->addWidget(name);
    layout->addWidget(sin);
    window.resize(260, 200);
    window.show();
    QtMessageService messages;
    const QRect inside(window.mapToGlobal(QPoint(0, 0)), window.size());
    for (const char* text :
         {"Too long.",
          "The social insurance number must be nine digits, as 999-999-999, with a valid check "
          "digit."}) {
        messages.fieldNotice(sin, text, 60000);
        QLabel* label = nullptr;
        for (QLabel* shown : window.findChildren<QLabel*>("fieldNotice"))
            if (shown->isVisible()) label = shown;
        ASSERT_NE(nullptr, label) << text;
        EXPECT_TRUE(inside.contains(QRect(label->pos(), label->size()))) << text;
        label->close();
    }
}

// A refused box's notice covers no other box: to the right of the field
// when there is room, else above it, else below it. Where each of these
// covers one, it still stands just above or below the field, over the
// box it hides less of, never further away nor over the field.
TEST(QtMessageService, AFieldsNoticeStandsBesideItsFieldOverNoOtherBoxWhereItCan) {
    const QRect area(0, 0, 1024, 768);
    const QRect field(100, 100, 120, 22);
    const QSize notice(300, 24);
    const QRect nextBelow(100, 128, 120, 22);    // the box under the field
    const QRect besideRight(230, 100, 120, 22);  // a box on the field's row
    const QRect rowAbove(100, 70, 400, 22);      // a row of boxes above it
    const struct {
        const char* name;
        QRect field;
        QList<QRect> inputs;
        QPoint at;
    } cases[] = {
        {"room to the right", field, {nextBelow}, {223, 100}},
        {"a box to the right: above", field, {nextBelow, besideRight}, {100, 73}},
        {"boxes right and above: below", field, {besideRight, rowAbove}, {100, 125}},
        {"boxes all round: below, over the narrower box, not rows away",
         field,
         {besideRight, rowAbove, nextBelow},
         {100, 125}},
        {"a column of boxes all round: above, at the field's own edge",
         QRect(400, 100, 120, 22),
         {QRect(400, 70, 120, 22), QRect(400, 128, 120, 22), QRect(530, 100, 120, 22)},
         {400, 73}},
        {"boxes as wide all round: above",
         field,
         {besideRight, QRect(100, 72, 120, 22), nextBelow},
         {100, 73}},
        {"boxes all round, the field in the area's top row: below",
         QRect(100, 2, 120, 22),
         {QRect(230, 2, 120, 22), QRect(100, 30, 120, 22)},
         {100, 27}},
        {"at the screen's right edge: above", QRect(900, 100, 120, 22), {}, {723, 73}},
        {"in the top right corner: below", QRect(900, 2, 120, 22), {}, {723, 27}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.at, fieldNoticePlace(c.field, notice, area, c.inputs)) << c.name;
}

// Where right, above and below each hide a box, the notice is wrapped into
// the room on the field's right before the next box (the captions' column
// of a two-column form), else on its left over its own caption, as long as
// it stays readable there; a room too narrow leaves it above or below as
// before.
TEST(QtMessageService, ANoticeHemmedInIsWrappedIntoTheRoomOnItsFieldsRight) {
    const QRect area(0, 0, 1024, 768);
    const QRect field(100, 100, 120, 22);
    const QSize notice(380, 24);
    const auto lines = [](int width) { return 24 + 16 * (380 / width); };
    const QList<QRect> twoColumns = {QRect(100, 72, 120, 22), QRect(100, 128, 120, 22),
                                     QRect(360, 72, 120, 22), QRect(360, 100, 120, 22),
                                     QRect(360, 128, 120, 22)};
    const QRect wrapped = fieldNoticeRect(field, notice, area, twoColumns, lines, QRect());
    EXPECT_EQ(QPoint(223, 100), wrapped.topLeft());
    EXPECT_LE(wrapped.right(), 356);
    for (const QRect& box : twoColumns) EXPECT_FALSE(wrapped.intersects(box));
    // No room for it: just below, as without the wrapping.
    const QList<QRect> tight = {QRect(100, 72, 120, 22), QRect(100, 128, 120, 22),
                                QRect(260, 100, 120, 22), QRect(0, 100, 90, 22)};
    EXPECT_EQ(QRect(QPoint(100, 73), notice), fieldNoticeRect(field, notice, area, tight, lines, QRect()));
    EXPECT_EQ(QPoint(100, 73), fieldNoticePlace(field, notice, area, tight));
    // A field at the area's right edge: over its own caption on its left.
    const QRect last(860, 100, 120, 22);
    const QList<QRect> leftColumn = {QRect(600, 72, 120, 22), QRect(600, 100, 120, 22),
                                     QRect(600, 128, 120, 22), QRect(860, 72, 120, 22),
                                     QRect(860, 128, 120, 22)};
    const QRect onCaption = fieldNoticeRect(last, notice, QRect(0, 0, 990, 768), leftColumn, lines, QRect());
    EXPECT_EQ(857, onCaption.right() + 1);
    EXPECT_EQ(100, onCaption.top());
    for (const QRect& box : leftColumn) EXPECT_FALSE(onCaption.intersects(box));
}

// A two-column form as the customer and supplier screens lay theirs out:
// the length refusal on a box hemmed in by others shows beside it hiding
// none (the notice check says where one does), and a box with no room
// round it at all is named by the check.
TEST(QtMessageService, TheLengthNoticeOfATwoColumnFormHidesNoOtherBox) {
    QWidget window;
    auto* grid = new QGridLayout(&window);
    QList<QLineEdit*> boxes;
    const char* const captions[][2] = {{"Customer number", "City"},
                                       {"First name", "Province"},
                                       {"Initial", "Home telephone"},
                                       {"Last name", "Business telephone"}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 2; ++column) {
            auto* box = new QLineEdit(&window);
            box->setObjectName(QString("box%1%2").arg(row).arg(column));
            box->setFixedWidth(110);
            grid->addWidget(new QLabel(captions[row][column], &window), row, column * 2);
            grid->addWidget(box, row, column * 2 + 1);
            boxes << box;
        }
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(4, 1);
    window.resize(560, 300);
    window.show();
    QApplication::processEvents();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ("", torq::framework::testing::fieldNoticeFaults(&window, screen, true).join("\n").toStdString());

    QWidget packed;
    auto* rows = new QGridLayout(&packed);
    rows->setSpacing(0);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            auto* box = new QLineEdit(&packed);
            box->setObjectName(QString("packed%1%2").arg(row).arg(column));
            box->setFixedWidth(60);
            rows->addWidget(box, row, column);
        }
    packed.show();
    QApplication::processEvents();
    const QString faults = torq::framework::testing::fieldNoticeFaults(&packed, screen, true).join("\n");
    EXPECT_TRUE(faults.contains("the notice of box 'packed11'")) << faults.toStdString();
    EXPECT_TRUE(faults.contains("hides")) << faults.toStdString();
}

// A field's notice left on screen once the user has moved on covers the box
// below it: leaving the field takes it away, its own drop-down does not.
TEST(QtMessageService, AFieldsMessageGoesWhenTheFocusLeavesTheField) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* name = new QLineEdit(&window);
    auto* address = new QLineEdit(&window);
    layout->addWidget(name);
    layout->addWidget(address);
    window.resize(300, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QtMessageService messages;
    const auto shown = [&] {
        int count = 0;
        for (QLabel* label : window.findChildren<QLabel*>("fieldNotice"))
            if (label->isVisible()) ++count;
        return count;
    };
    name->setFocus();
    messages.fieldNotice(name, "The text is longer than the 45 characters the field holds.", 60000);
    ASSERT_EQ(1, shown());
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(name, &popup);
    QApplication::processEvents();
    EXPECT_EQ(1, shown());
    address->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(0, shown());
}

// A notice over the next box is only a word to read: the clerk's click on
// that box must reach the box. Where a click lands is the window system's
// choice, so the notice tells it to pass input through, and the widgets'
// own routing passes it by as well.
TEST(QtMessageService, AFieldsMessageTakesNoClickFromTheBoxItCovers) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* name = new QLineEdit(&window);
    auto* type = new QLineEdit(&window);
    layout->addWidget(name);
    layout->addWidget(type);
    window.resize(400, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QtMessageService messages;
    for (const char* text : {"The text is longer than the 50 characters the field holds.",
                             "\"31/02/2026\" is not a date: there is no month 31."}) {
        messages.fieldNotice(name, text, 60000);
        QLabel* label = nullptr;
        for (QLabel* shown : window.findChildren<QLabel*>("fieldNotice"))
            if (shown->isVisible()) label = shown;
        ASSERT_NE(nullptr, label) << text;
        EXPECT_TRUE(label->windowFlags().testFlag(Qt::WindowTransparentForInput)) << text;
        EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents)) << text;
        ASSERT_NE(nullptr, label->windowHandle()) << text;
        EXPECT_TRUE(label->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput)) << text;
    }
}

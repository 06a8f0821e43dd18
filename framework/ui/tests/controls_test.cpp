// The base controls: typing within masks and formats, pages by caption,
// columns of combo and list boxes, disabled colours, the value choosers.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>

#include "framework/ui/testing/printers.h"

#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"

using namespace torq;
using namespace torq::framework::ui;

namespace {

void activate(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
}

// Types `keys` into a fresh box with the picture and type, leaves it, and
// returns what it holds.
struct Typed {
    QString shown;
    std::optional<Value> value;
};

Typed typeInto(const QString& format, const QString& mask, Type type, const QString& keys,
               int width = 0, int decimals = 0) {
    QWidget page;
    auto* box = new ctextbox(&page);
    auto* other = new ctextbox(&page);
    box->setFormat(format);
    box->setInputMaskText(mask);
    box->setValueType(type, width, decimals);
    activate(page);
    box->setFocus();
    QTest::keyClicks(box, keys);
    const QString shown = box->text();
    other->setFocus();
    return {shown, box->value()};
}

}  // namespace

// The choosers open where the user last chose a file in this run; before
// any choice, or once that folder is gone, in the documents or home folder,
// never in the folder the program was started from.
TEST(Controls, ChoosersOpenInTheFolderOfTheLastFileChosen) {
    QTemporaryDir kept, gone;
    const QString fresh = chooserStartFolder();
    EXPECT_NE(QDir::currentPath(), fresh);
    rememberChosenFile(kept.filePath("sales.csv"));
    EXPECT_EQ(QFileInfo(kept.path()).absoluteFilePath(), chooserStartFolder());
    rememberChosenFile("");  // a cancelled chooser changes nothing
    EXPECT_EQ(QFileInfo(kept.path()).absoluteFilePath(), chooserStartFolder());
    const QString vanished = gone.path();
    rememberChosenFile(gone.filePath("old.csv"));
    gone.remove();
    EXPECT_NE(vanished, chooserStartFolder());
    EXPECT_TRUE(QDir(chooserStartFolder()).exists());
}

TEST(Controls, TextBoxesTypeWithinTheirMasksAndFormats) {
    struct Case {
        const char* format;
        const char* mask;
        Type type;
        const char* keys;
        const char* shown;   // while typing
        const char* stored;  // the value, as text
    } cases[] = {
        {"K", "XXXXXXXXXX", Type::Character, "ABCDEFGHIJKL", "ABCDEFGHIJ", "ABCDEFGHIJ"},
        {"K", "@!", Type::Character, "main st", "MAIN ST", "MAIN ST"},
        {"!K", "", Type::Character, "ab", "AB", "AB"},
        {"K", "999-999-9999X9999", Type::Character, "4165551212x12", "416-555-1212x12  ",
         "416-555-1212x12  "},
        {"RK", "999-999-9999", Type::Character, "4165551212", "416-555-1212", "4165551212"},
        {"K", "99999-9999", Type::Character, "12a345", "12345-    ", "12345-    "},
        {"K", "9999999999.99", Type::Numeric, "-1234.567", "-1234.56", "-1234.56"},
        // A letter dropped leaves a number not typed: refused as the box is
        // left, the value held before stays.
        {"K", "9999999999.99", Type::Numeric, "12x3", "123", "0.00"},
        // Digits past the mask's are refused as typed, and the shorter
        // number is refused as the box is left: the value held before stays.
        {"K", "999.9", Type::Numeric, "12345", "123", "0.0"},
    };
    for (const Case& c : cases) {
        const Typed t = typeInto(c.format, c.mask, c.type, c.keys, 0, 2);
        EXPECT_EQ(QString(c.shown), t.shown) << c.mask << " " << c.keys;
        ASSERT_TRUE(t.value.has_value()) << c.mask;
        const QString stored = c.type == Type::Numeric
                                   ? QString::fromStdString(t.value->asDecimal().toString())
                                   : QString::fromStdString(t.value->asString());
        EXPECT_EQ(QString(c.stored), stored) << c.mask << " " << c.keys;
    }
}

// Backspace or Delete over a selection in a box edited place by place took
// one place away at most: select all and Delete left the number whole.
// The selection's places are blanked, its literals kept.
TEST(Controls, BackspaceOrDeleteOverASelectionBlanksItsPlaces) {
    const struct {
        const char* how;
        bool all;  // select all, else the last three places from the end
        Qt::Key key;
        const char* shown;
    } cases[] = {
        {"all, Delete", true, Qt::Key_Delete, " -       "},
        {"all, Backspace", true, Qt::Key_Backspace, " -       "},
        {"the last three, Backspace", false, Qt::Key_Backspace, "V-1000   "},
        {"the last three, Delete", false, Qt::Key_Delete, "V-1000   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QWidget page;
        auto* box = new ctextbox(&page);
        box->setInputMaskText("X-9999999");
        box->setMaxLength(9);
        activate(page);
        box->setFocus();
        QTest::keyClicks(box, "V1000001");
        ASSERT_EQ(QString("V-1000001"), box->text());
        if (c.all) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        } else {
            QTest::keyClick(box, Qt::Key_End);
            for (int i = 0; i < 3; ++i) QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
        }
        QTest::keyClick(box, c.key);
        EXPECT_EQ(QString(c.shown), box->text());
        EXPECT_FALSE(box->hasSelectedText());
    }
}

TEST(Controls, NumberBoxShowsTheMaskWhenLeftAndThePlainNumberWhileEditing) {
    QWidget page;
    auto* box = new ctextbox(&page);
    auto* other = new ctextbox(&page);
    box->setInputMaskText("9,999,999.99");
    box->setValueType(Type::Numeric, 12, 2);
    box->setValue(Value::numeric(Decimal::parse("1234.5")));
    activate(page);
    other->setFocus();
    EXPECT_EQ(QString("1,234.50"), box->text());
    box->setFocus();
    EXPECT_EQ(QString("1234.50"), box->text());
    other->setFocus();
    EXPECT_EQ(QString("1,234.50"), box->text());
}

TEST(Controls, ADateBoxWithCenturyShowsFourDigitYearsAndTakesTwoOrFour) {
    struct Case {
        bool century;
        const char* keys;
        const char* shown;  // once left
        Date stored;
    } cases[] = {
        {false, "03/07/2026", "03/07/26", Date::fromYmd(2026, 3, 7)},
        {true, "03/07/2026", "03/07/2026", Date::fromYmd(2026, 3, 7)},
        {true, "03/07/26", "03/07/2026", Date::fromYmd(2026, 3, 7)},
        {true, "12/31/1999", "12/31/1999", Date::fromYmd(1999, 12, 31)},
        // Digits only, read as the box is left.
        {false, "123126", "12/31/26", Date::fromYmd(2026, 12, 31)},
        {true, "123126", "12/31/2026", Date::fromYmd(2026, 12, 31)},
        {true, "12312026", "12/31/2026", Date::fromYmd(2026, 12, 31)},
    };
    for (const Case& c : cases) {
        QWidget page;
        auto* box = new ctextbox(&page);
        auto* other = new ctextbox(&page);
        box->setValueType(Type::Date);
        box->setCentury(c.century);
        activate(page);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, c.keys);
        other->setFocus();
        EXPECT_EQ(QString(c.shown), box->text()) << c.keys;
        ASSERT_TRUE(box->value().has_value()) << c.keys;
        EXPECT_EQ(c.stored, box->value()->asDate()) << c.keys;
    }
}

TEST(Controls, ABoxToldToShowTheCenturyKeepsItWhateverItsFormsSessionSays) {
    // A form hands its session's settings to its boxes when it starts, after
    // the boxes were made.
    struct Case {
        bool own;      // setCentury(true) on the box
        bool session;  // the session's century
        const char* shown;
    } cases[] = {
        {true, false, "03/07/2026"},
        {false, false, "03/07/26"},
        {false, true, "03/07/2026"},
    };
    for (const Case& c : cases) {
        ctextbox box;
        box.setValueType(Type::Date);
        if (c.own) box.setCentury(true);
        box.setValue(Value::date(Date::fromYmd(2026, 3, 7)));
        DisplaySettings session;
        session.century = c.session;
        box.setDisplaySettings(session);
        EXPECT_EQ(QString(c.shown), box.text()) << c.own << c.session;
    }
}

TEST(Controls, FormatKSelectsTheWholeTextOnEntry) {
    QWidget page;
    auto* box = new ctextbox(&page);
    auto* other = new ctextbox(&page);
    box->setValue(Value::character("ABC"));
    activate(page);
    other->setFocus();
    box->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(QString("ABC"), box->selectedText());
    QTest::keyClicks(box, "Z");
    EXPECT_EQ(QString("Z"), box->text());
}

TEST(Controls, KeysTypedAsTheBoxGetsTheFocusReplaceItsWholeText) {
    // A box of seven blanks at its full width: the keys come before the
    // event loop turns again, however the box got the focus.
    const std::pair<const char*, std::function<void(ctextbox*)>> entries[] = {
        {"focus given by the screen", [](ctextbox* box) { box->setFocus(); }},
        {"a click", [](ctextbox* box) { QTest::mouseClick(box, Qt::LeftButton); }},
    };
    for (const auto& [name, enter] : entries) {
        SCOPED_TRACE(name);
        QWidget page;
        auto* box = new ctextbox(&page);
        auto* other = new ctextbox(&page);
        box->setValueType(Type::Character, 7);
        activate(page);
        other->setFocus();
        QCoreApplication::processEvents();
        box->setText(QString(7, ' '));  // as its screen fills it, after the box was left
        enter(box);
        QTest::keyClicks(box, "123");
        EXPECT_EQ(QString("123"), box->text());
        QCoreApplication::processEvents();  // nothing selects what was typed
        QTest::keyClicks(box, "4");
        EXPECT_EQ(QString("1234"), box->text());
    }
}

TEST(Controls, ARefusedValueKeepsTheFocusInTheBox) {
    QWidget page;
    auto* box = new ctextbox(&page);
    auto* other = new ctextbox(&page);
    box->valid = [](ctextbox& b) { return b.value()->asString() != "BAD"; };
    activate(page);
    box->setFocus();
    QTest::keyClicks(box, "BAD");
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->hasFocus());
    box->selectAll();
    QTest::keyClicks(box, "GOOD");
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
}

TEST(Controls, ACharacterBoxHoldsItsWidthInCharactersTypedOrPasted) {
    struct Case {
        const char* name;
        int width;
        const char* mask;
        bool refuseOverlong;
        bool paste;
        QString input;
        QString held;
        bool refused;
    } cases[] = {
        {"typed past the width", 8, "", false, false, "123456789", "12345678", false},
        {"pasted past the width", 8, "", false, true, "ABCDEFGHIJKL", "ABCDEFGH", false},
        {"accented letters are one each", 4, "", false, true, QString::fromUtf8("éèêëà"),
         QString::fromUtf8("éèêë"), false},
        {"a mask of its own wins", 8, "XXX", false, false, "ABCDE", "ABC", false},
        {"refused paste leaves the box", 3, "", true, true, "GERMANY", "", true},
        {"refused typing stops at the width", 3, "", true, false, "GERMANY", "GER", true},
        {"a paste that fits is taken", 3, "", true, true, "USA", "USA", false},
    };
    for (const Case& c : cases) {
        QStringList reasons;
        QWidget page;
        auto* box = new ctextbox(&page);
        box->setValueType(Type::Character, c.width);
        if (*c.mask) box->setInputMaskText(c.mask);
        box->setRefuseOverlong(c.refuseOverlong);
        QObject::connect(box, &ctextbox::refused, [&](const QString& r) { reasons << r; });
        activate(page);
        box->setFocus();
        if (c.paste) {
            QApplication::clipboard()->setText(c.input);
            box->paste();
        } else {
            QTest::keyClicks(box, c.input);
        }
        EXPECT_EQ(c.held, box->text()) << c.name;
        EXPECT_EQ(c.refused, !reasons.isEmpty()) << c.name;
    }
}

// Keys typed fast run past the width before the refusal is read (a code of
// six characters in a box of five): leaving the box by Tab says it once more
// and keeps the focus there, so the shorter text is not taken unseen; leaving
// again takes it. What the user types on for the next box is not lost in the
// full one: it goes on to the next box.
TEST(Controls, TypingCutAtTheWidthIsSaidAgainAsTheBoxIsLeft) {
    struct Case {
        const char* name;
        const char* typed;
        int backspaces;  // then typed again: `after`
        const char* after;
        bool heldBack;  // the first leave keeps the focus in the box
        const char* held;
    } cases[] = {
        {"typed past the width", "ACME01", 0, "", true, "ACME0"},
        {"typed to the width", "ACME0", 0, "", false, "ACME0"},
        {"typed past, then mended", "ACME01", 1, "1", false, "ACME1"},
    };
    for (const Case& c : cases) {
        for (const bool typedOn : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (typedOn ? ", typed on" : ", Tab again"));
            QStringList reasons;
            QWidget page;
            auto* layout = new QVBoxLayout(&page);
            auto* box = new ctextbox(&page);
            auto* other = new ctextbox(&page);
            layout->addWidget(box);
            layout->addWidget(other);
            box->setValueType(Type::Character, 5);
            other->setValueType(Type::Character, 20);
            QObject::connect(box, &ctextbox::refused, [&](const QString& r) { reasons << r; });
            activate(page);
            box->setFocus();
            QCoreApplication::processEvents();
            QTest::keyClicks(box, c.typed);
            for (int i = 0; i < c.backspaces; ++i) QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, c.after);
            reasons.clear();
            QTest::keyClick(box, Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(c.heldBack, box->hasFocus());
            EXPECT_EQ(c.heldBack, !reasons.isEmpty());
            if (c.heldBack) {
                EXPECT_EQ(QString("The text is longer than the 5 characters the field holds."),
                          reasons.front());
                // The box keeps its text as the focus comes back: nothing
                // typed next is typed over it.
                EXPECT_FALSE(box->hasSelectedText());
                reasons.clear();
                if (typedOn) {
                    // Each key goes where the focus is, as a keyboard's do.
                    for (const QChar k : QString("NAME"))
                        QTest::keyClicks(QApplication::focusWidget(), k);
                    QCoreApplication::processEvents();
                    EXPECT_TRUE(other->hasFocus());
                    EXPECT_EQ(QString("NAME"), other->text().trimmed());
                } else {
                    QTest::keyClick(box, Qt::Key_Tab);
                    QCoreApplication::processEvents();
                    EXPECT_TRUE(other->hasFocus());
                }
                EXPECT_TRUE(reasons.isEmpty());
            }
            EXPECT_EQ(QString(c.held), box->text());
        }
    }
}

// Held back after a cut, a key that edits the box keeps the user in it; only
// keys it cannot take go on. A box left by the mouse is not typed past.
TEST(Controls, OnlyKeysTheFullBoxCannotTakeGoOnToTheNextBox) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* box = new ctextbox(&page);
    auto* other = new ctextbox(&page);
    layout->addWidget(box);
    layout->addWidget(other);
    box->setValueType(Type::Character, 5);
    other->setValueType(Type::Character, 20);
    activate(page);
    box->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(box, "ACME01");
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "X");
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(QString("ACMEX"), box->text());
    EXPECT_EQ(QString(), other->text().trimmed());
}

TEST(Controls, ControlCharactersPastedIntoACharacterBoxAreNotStored) {
    const struct {
        QString pasted;
        std::string stored;
    } cases[] = {{"AB\tCD", "ABCD"},
                 {"LINE\nTWO\r", "LINETWO"},
                 {QString("BELL") + QChar(7) + QChar(0x7f), "BELL"},
                 {QString(QChar(0x1b)) + "ESC", "ESC"},
                 {"PLAIN TEXT", "PLAIN TEXT"}};
    for (const auto& c : cases) {
        QWidget page;
        auto* box = new ctextbox(&page);
        box->setValueType(Type::Character, 20);
        activate(page);
        box->setFocus();
        QApplication::clipboard()->setText(c.pasted);
        box->paste();
        const std::optional<Value> value = box->value();
        ASSERT_TRUE(value.has_value()) << c.stored;
        EXPECT_EQ(c.stored, value->asString()) << c.stored;
    }
}

TEST(Controls, ANumberItsFieldCannotHoldIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        const char* mask;
        int width;
        bool paste;
        const char* input;
        const char* held;
    } cases[] = {
        {"fourteen digits typed under the amount mask", "9999999999.99", 13, false,
         "12345678901234", "1234567890"},
        {"fourteen digits pasted under the amount mask", "9999999999.99", 13, true,
         "12345678901234", "0.00"},
        {"N(5,2) without a mask", "", 5, false, "1234", "12"},
    };
    for (const Case& c : cases) {
        QStringList reasons;
        QWidget page;
        auto* box = new ctextbox(&page);
        box->setInputMaskText(c.mask);
        box->setValueType(Type::Numeric, c.width, 2);
        QObject::connect(box, &ctextbox::refused, [&](const QString& r) { reasons << r; });
        activate(page);
        box->setFocus();
        box->selectAll();
        if (c.paste) {
            QApplication::clipboard()->setText(c.input);
            box->paste();
        } else {
            QTest::keyClicks(box, c.input);
        }
        EXPECT_EQ(QString(c.held), box->text()) << c.name;
        ASSERT_FALSE(reasons.isEmpty()) << c.name;
        EXPECT_TRUE(reasons.last().contains("digits before the decimal point"))
            << reasons.last().toStdString();
    }
}

// "1,OOO.abc" shows as "1,." once its letters are dropped: leaving the box
// refuses the entry with its reason and puts back the value held before;
// an entry corrected by deleting or typing over is taken.
TEST(Controls, AnAmountWhoseLettersWereDroppedIsRefusedAsTheBoxIsLeft) {
    struct Case {
        const char* name;
        std::function<void(ctextbox*)> type;
        bool refused;
        const char* kept;  // the value afterwards
    } cases[] = {
        {"1,OOO.abc", [](ctextbox* b) { QTest::keyClicks(b, "1,OOO.abc"); }, true, "25.00"},
        {"letters then digits", [](ctextbox* b) { QTest::keyClicks(b, "1,OOO.50"); }, true,
         "25.00"},
        {"corrected by Backspace",
         [](ctextbox* b) {
             QTest::keyClicks(b, "12x");
             QTest::keyClick(b, Qt::Key_Backspace);
             QTest::keyClicks(b, "50");
         },
         false, "150.00"},
        {"typed over whole",
         [](ctextbox* b) {
             QTest::keyClicks(b, "1O");
             b->selectAll();
             QTest::keyClicks(b, "1000");
         },
         false, "1000.00"},
        {"a paste refused whole",
         [](ctextbox* b) {
             QApplication::clipboard()->setText("1,OOO");
             b->paste();
         },
         false, "25.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList reasons;
        QWidget page;
        auto* box = new ctextbox(&page);
        auto* other = new ctextbox(&page);
        box->setInputMaskText("9,999,999.99");
        box->setValueType(Type::Numeric, 10, 2);
        box->setValue(Value::numeric(Decimal::parse("25.00")));
        activate(page);
        box->setFocus();
        box->selectAll();
        c.type(box);
        QObject::connect(box, &ctextbox::refused, [&](const QString& r) { reasons << r; });
        other->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(box->value().has_value());
        EXPECT_EQ(Decimal::parse(c.kept), box->value()->asDecimal());
        EXPECT_EQ(c.refused, box->hasFocus());
        if (c.refused) {
            ASSERT_EQ(1, reasons.size());
            EXPECT_TRUE(reasons[0].contains("letters typed were dropped"))
                << reasons[0].toStdString();
            EXPECT_TRUE(reasons[0].contains("nothing was kept")) << reasons[0].toStdString();
            // Left again with the value put back, the box lets the focus go.
            other->setFocus();
            QCoreApplication::processEvents();
            EXPECT_TRUE(other->hasFocus());
        } else {
            EXPECT_TRUE(reasons.isEmpty()) << reasons.join("; ").toStdString();
        }
    }
}

TEST(Controls, ANegativeNumberLeavesRoomForItsSignInTheField) {
    QStringList reasons;
    QWidget page;
    auto* box = new ctextbox(&page);
    auto* other = new ctextbox(&page);
    box->setInputMaskText("9999999999.99");
    box->setValueType(Type::Numeric, 13, 2);
    QObject::connect(box, &ctextbox::refused, [&](const QString& r) { reasons << r; });
    activate(page);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "-1234567890");
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->hasFocus());
    ASSERT_FALSE(reasons.isEmpty());
    EXPECT_EQ(QString("\"-1234567890\" does not fit: at most 9 digits before the decimal point "
                      "with a minus sign."),
              reasons.last());
    box->selectAll();
    QTest::keyClicks(box, "-123456789");
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(Decimal::parse("-123456789"), box->value()->asDecimal());
}

TEST(Controls, AnImpossibleDateIsRefusedWithItsReasonAndKeepsFocusAndText) {
    QStringList reasons;
    QWidget page;
    auto* box = new ctextbox(&page);
    auto* other = new ctextbox(&page);
    box->setValueType(Type::Date);
    box->setCentury(true);
    QObject::connect(box, &ctextbox::refused, [&](const QString& r) { reasons << r; });
    activate(page);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "02/30/2025");
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(QString("02/30/2025"), box->text());
    ASSERT_EQ(1, reasons.size());
    EXPECT_EQ(QString("\"02/30/2025\" is not a date: February 2025 has 28 days."), reasons[0]);
}

// A button clicked to leave a box whose text is refused is not clicked: its
// action would go on without the value the user sees typed. Once the box
// holds a date, the same click acts.
TEST(Controls, AButtonClickedToLeaveARefusedBoxDoesNotAct) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* box = new ctextbox(&page);
    auto* accept = new ccommandbutton("Accept", &page);
    layout->addWidget(box);
    layout->addWidget(accept);
    box->setValueType(Type::Date);
    box->setCentury(true);
    int clicks = 0;
    QObject::connect(accept, &QPushButton::clicked, [&] { ++clicks; });
    activate(page);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "13/45/2026");
    QTest::mouseClick(accept, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(0, clicks);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(QString("13/45/2026"), box->text());
    // A second try is refused the same way.
    QTest::mouseClick(accept, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(0, clicks);
    box->selectAll();
    QTest::keyClicks(box, "12/31/2026");
    QTest::mouseClick(accept, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(1, clicks);
    EXPECT_TRUE(accept->hasFocus());
    // With the focus on the button, its clicks act as ever.
    QTest::mouseClick(accept, Qt::LeftButton);
    EXPECT_EQ(2, clicks);
}

// The screen's way out (cmdCancel, cmdExit) acts at the first click whatever
// the box holds: nothing is said or written, and the text, left as typed, is
// checked when the box is left for anything else.
TEST(Controls, TheCancelButtonActsAtOnceThoughABoxHoldsNoDate) {
    for (const char* name : {"cmdCancel", "cmdExit"}) {
        SCOPED_TRACE(name);
        // Declared before the page: a box refusing as the page goes still says so.
        QStringList reasons;
        int clicks = 0;
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* box = new ctextbox(&page);
        auto* cancel = new ccommandbutton("Cancel", &page);
        auto* other = new ccommandbutton("OK", &page);
        cancel->setObjectName(name);
        for (QWidget* w : std::initializer_list<QWidget*>{box, cancel, other}) layout->addWidget(w);
        box->setValueType(Type::Date);
        box->setCentury(true);
        QObject::connect(box, &ctextbox::refused, [&](const QString& r) { reasons << r; });
        QObject::connect(cancel, &QPushButton::clicked, [&] { ++clicks; });
        activate(page);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "1");
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(1, clicks);
        EXPECT_TRUE(reasons.isEmpty());
        EXPECT_EQ(QString("1"), box->text());
        // Back in the box and left for another button, the text is refused.
        box->setFocus();
        QTest::mouseClick(other, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(1, reasons.size());
        EXPECT_TRUE(box->hasFocus());
    }
    // A button of that name whose work is no way out (it prints) is held off.
    int clicks = 0;
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* box = new ctextbox(&page);
    auto* print = new ccommandbutton("PRINT DEPOSIT RECEIPT", &page);
    print->setObjectName("cmdExit");
    layout->addWidget(box);
    layout->addWidget(print);
    box->setValueType(Type::Date);
    QObject::connect(print, &QPushButton::clicked, [&] { ++clicks; });
    activate(page);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "1");
    QTest::mouseClick(print, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(0, clicks);
    EXPECT_TRUE(box->hasFocus());
}

TEST(Controls, PagesAreFoundByCaptionWhateverTheCaseAndAccessKey) {
    cpageframe frame;
    frame.addPage("\\<Selection Criteria");
    frame.addPage("Data \\<Entry");
    frame.addPage("\\<List");
    struct Case {
        const char* caption;
        int page;
    } cases[] = {
        {"Selection Criteria", 1},
        {"data entry", 2},
        {"\\<LIST", 3},
        {"", 0},
        {"Totals", 0},
        {"Lis", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.page, frame.getpagenumber(c.caption)) << c.caption;
    EXPECT_EQ(QString("&Selection Criteria"), frame.tabText(0));
}

// A box on a page behind the others that takes the focus, by code or by
// Tab, brings its page to the front; a box outside the pages leaves the
// page in front as it is.
TEST(Controls, TheFocusGivenToABoxOnAPageBehindBringsItsPageToTheFront) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* frame = new cpageframe;
    column->addWidget(frame);
    auto* outside = new QLineEdit;
    column->addWidget(outside);
    QLineEdit* boxes[3];
    for (int page = 0; page < 3; ++page) {
        auto* box = new QLineEdit;
        (new QVBoxLayout(frame->addPage(QString("Page %1").arg(page + 1))))->addWidget(box);
        boxes[page] = box;
    }
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    boxes[2]->setFocus();
    EXPECT_EQ(2, frame->currentIndex());
    EXPECT_TRUE(boxes[2]->isVisible());
    boxes[0]->setFocus();
    EXPECT_EQ(0, frame->currentIndex());
    outside->setFocus();
    EXPECT_EQ(0, frame->currentIndex());
    EXPECT_EQ(outside, QApplication::focusWidget());
}

TEST(Controls, ComboAndListBoxesReadAnyColumnOfTheChosenRow) {
    const QList<QStringList> rows = {{"ON", "Ontario", "13"}, {"QC", "Quebec", "14.975"}};
    ccombobox combo;
    combo.setRows(rows);
    EXPECT_EQ(QString(), combo.value());
    ASSERT_TRUE(combo.setValue("QC"));
    EXPECT_EQ(QString("Quebec"), combo.getcolumnvalue(2));
    EXPECT_EQ(QString("14.975"), combo.getcolumnvalue(3));
    EXPECT_EQ(QString("QC"), combo.value());
    EXPECT_EQ(1, combo.boundColumn);

    clistbox list;
    list.setRows(rows);
    list.boundColumn = 2;
    ASSERT_TRUE(list.setValue("Ontario"));
    EXPECT_EQ(QString("ON"), list.getcolumnvalue(1));
    EXPECT_EQ(QString("Ontario"), list.value());
    EXPECT_EQ(QString(), list.getcolumnvalue(4));
}

TEST(Controls, AComboOfSeveralColumnsShowsThemSideBySideInItsList) {
    ccombobox box;
    box.setColumnCount(2);
    box.setRows({{"5000", "COST OF SALES - NEW VEHICLES"}, {"5100", "COST OF SALES - USED"}});
    const QAbstractItemModel* list = box.view()->model();
    ASSERT_EQ(2, list->columnCount());
    EXPECT_EQ(QString("COST OF SALES - USED"), list->index(1, 1).data().toString());
    auto* columns = qobject_cast<QTreeView*>(box.view());
    ASSERT_NE(nullptr, columns);
    const QFontMetrics metrics(columns->font());
    EXPECT_LT(metrics.horizontalAdvance("COST OF SALES - NEW VEHICLES"), columns->columnWidth(1));
    // The box itself shows, and its value is, the bound column.
    EXPECT_TRUE(box.setValue("5100"));
    EXPECT_EQ(QString("5100"), box.currentText());
    EXPECT_EQ(QString("COST OF SALES - USED"), box.getcolumnvalue(2));
    box.setRows({{"CAN", "CANADIAN DOLLAR"}});
    EXPECT_EQ(2, list->columnCount());
    EXPECT_EQ(QString("CANADIAN DOLLAR"), list->index(0, 1).data().toString());
}

// A box whose rows are read when first wanted holds the chosen row alone
// until then, and afterwards the same rows in the same order as a box
// given the whole list, the choice kept and no change signalled.
TEST(Controls, AComboReadWhenWantedHoldsTheWholeListsRowsOnceOpenedOrFocused) {
    const QList<QStringList> whole = {
        {"1000  BANK", "1000"}, {"2000  PAYABLES", "2000"}, {"3000  SALES", "3000"}, {"", ""}};
    QWidget page;
    ccombobox given(&page);
    given.setColumnCount(2);
    given.boundColumn = 2;
    given.setRows(whole);
    int allReads = 0;
    ccombobox::RowReader reader;
    reader.all = [&] {
        ++allReads;
        return whole;
    };
    reader.one = [&](const QString& code) -> std::optional<QStringList> {
        for (const QStringList& row : whole)
            if (row[1] == code) return row;
        return std::nullopt;
    };
    const std::function<void(ccombobox&)> wants[] = {[](ccombobox& box) { box.showPopup(); },
                                                     [](ccombobox& box) {
                                                         box.setFocus();
                                                         QApplication::processEvents();
                                                     }};
    activate(page);
    for (const auto& want : wants) {
        auto* box = new ccombobox(&page);
        box->setColumnCount(2);
        box->boundColumn = 2;
        box->setRowReader(reader);
        box->show();
        allReads = 0;
        EXPECT_FALSE(box->setValue("9999"));
        // A choice found through the reader changes the box once, to the
        // row found, as a choice among the whole list's rows would.
        QList<int> shown;
        const QMetaObject::Connection watch = QObject::connect(box, &QComboBox::currentIndexChanged,
                                                               [&](int index) { shown << index; });
        ASSERT_TRUE(box->setValue("1000"));
        ASSERT_TRUE(box->setValue("2000"));
        QObject::disconnect(watch);
        EXPECT_EQ((QList<int>{0, 0}), shown);
        EXPECT_EQ(QString("2000  PAYABLES"), box->currentText());
        EXPECT_EQ(1, box->rows().size());
        EXPECT_EQ(0, allReads);
        int changes = 0;
        QObject::connect(box, &QComboBox::currentIndexChanged, [&] { ++changes; });
        want(*box);
        box->hidePopup();
        EXPECT_EQ(1, allReads);
        EXPECT_EQ(given.rows(), box->rows());
        EXPECT_EQ(given.count(), box->count());
        for (int i = 0; i < given.count(); ++i) EXPECT_EQ(given.itemText(i), box->itemText(i));
        EXPECT_EQ(QString("2000"), box->value());
        EXPECT_EQ(1, box->currentIndex());
        EXPECT_EQ(0, changes);
        // Read once: later openings and choices use the rows read.
        box->showPopup();
        box->hidePopup();
        ASSERT_TRUE(box->setValue(""));
        EXPECT_EQ(3, box->currentIndex());
        EXPECT_EQ(1, allReads);
        delete box;
    }
    // setRows gives the box a list of its own again.
    ccombobox box;
    allReads = 0;
    box.setRowReader(reader);
    box.setRows({{"CAN", "CANADIAN DOLLAR"}});
    EXPECT_FALSE(box.setValue("USA"));
    EXPECT_EQ(0, allReads);
}

// A box read when wanted that takes the focus reads its rows once the
// event is done, so that a form opening on it shows first; a key pressed
// in it before then reads them at once and moves among the whole list.
TEST(Controls, AFocusedComboReadsItsRowsAfterTheEventAndAtOnceForAKey) {
    const QList<QStringList> whole = {
        {"1000  BANK", "1000"}, {"2000  PAYABLES", "2000"}, {"3000  SALES", "3000"}, {"", ""}};
    QWidget page;
    int allReads = 0;
    ccombobox::RowReader reader;
    reader.all = [&] {
        ++allReads;
        return whole;
    };
    reader.one = [&](const QString& code) -> std::optional<QStringList> {
        for (const QStringList& row : whole)
            if (row[1] == code) return row;
        return std::nullopt;
    };
    const auto box = [&] {
        auto* b = new ccombobox(&page);
        b->setColumnCount(2);
        b->boundColumn = 2;
        b->setRowReader(reader);
        b->show();
        return b;
    };
    // The window's first focus goes elsewhere.
    auto* start = new QLineEdit(&page);
    ccombobox* focused = box();
    ccombobox* typed = box();
    activate(page);
    start->setFocus();
    ASSERT_TRUE(focused->setValue("2000"));
    ASSERT_TRUE(typed->setValue("2000"));
    QApplication::processEvents();
    allReads = 0;

    focused->setFocus();
    ASSERT_TRUE(focused->hasFocus());
    EXPECT_EQ(0, allReads);
    EXPECT_EQ(1, focused->rows().size());
    QApplication::processEvents();
    EXPECT_EQ(1, allReads);
    EXPECT_EQ(whole, focused->rows());
    EXPECT_EQ(QString("2000"), focused->value());

    typed->setFocus();
    ASSERT_TRUE(typed->hasFocus());
    QTest::keyClick(typed, Qt::Key_Down);
    EXPECT_EQ(2, allReads);
    EXPECT_EQ(whole, typed->rows());
    EXPECT_EQ(QString("3000"), typed->value());
    QApplication::processEvents();
    EXPECT_EQ(2, allReads) << "read once";
}

TEST(Controls, ALabelShowsItsAmpersandsAsWrittenAndHasAnAccessKeyOnlyWithABuddy) {
    QWidget page;
    auto* note = new clabel("(Counter Sales & Parts Invoice Entry)", &page);
    auto* named = new clabel("Profit & Loss \\<Code", &page);
    auto* box = new ctextbox(&page);
    EXPECT_EQ(QString("(Counter Sales & Parts Invoice Entry)"), note->text());
    EXPECT_EQ(QString("Profit & Loss Code"), named->text());
    named->setBuddy(box);
    // The toolkit shows "&&" as one ampersand and underlines the key after "&".
    EXPECT_EQ(QString("Profit && Loss &Code"), named->text());
}

TEST(Controls, OptionGroupStartsWithNoButtonChosenAndFocusesItsFirstButton) {
    QWidget page;
    auto* group = new coptiongroup(&page);
    QRadioButton* first = group->addButton("\\<Cash");
    group->addButton("C\\<heque");
    activate(page);
    EXPECT_EQ(0, group->value());
    group->setValue(2);
    EXPECT_EQ(2, group->value());
    group->setValue(0);
    EXPECT_EQ(0, group->value());
    group->setfocus();
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(QString("&Cash"), first->text());
}

TEST(Controls, DisabledControlsTakeTheirContainersColour) {
    QWidget page;
    QPalette palette = page.palette();
    palette.setColor(page.backgroundRole(), QColor(200, 10, 10));
    page.setPalette(palette);
    auto* box = new ctextbox(&page);
    auto* combo = new ccombobox(&page);
    auto* check = new ccheckbox("\\<Taxable", &page);
    for (QWidget* w :
         {static_cast<QWidget*>(box), static_cast<QWidget*>(combo), static_cast<QWidget*>(check)}) {
        EXPECT_EQ(QColor(200, 10, 10), w->palette().color(QPalette::Disabled, QPalette::Base));
    }
    EXPECT_EQ(QString("&Taxable"), check->text());
}

TEST(Controls, ChoosersKeepTheValueWhenTheDialogIsCancelled) {
    ChooserDialogs saved = chooserDialogs();
    QString answer;
    chooserDialogs().directory = [&](QWidget*, const QString&, const QString&) { return answer; };
    ccmdgetdir chooser;
    int refreshed = 0;
    QObject::connect(&chooser, &ccmdgetval::refreshed, [&] { ++refreshed; });
    chooser.cvalue = "/data/old";
    chooser.displayvalues();
    EXPECT_EQ(QString("/data/old"), chooser.cvalue);
    answer = "/data/new";
    chooser.cmdEllipses()->click();
    EXPECT_EQ(QString("/data/new"), chooser.cvalue);
    EXPECT_EQ(2, refreshed);
    EXPECT_EQ(QString("Please select a directory."), chooser.cdisplaymessage);
    chooserDialogs() = saved;
}

// A box made as the screens make theirs, with no setting of its own, takes
// nothing it cannot hold without telling the user why: a text past its
// width, letters or a number too long for an amount, a date that is no date.
TEST(Controls, WhatABoxCannotHoldIsRefusedWithItsReasonNeverCutOrDroppedUnseen) {
    struct Case {
        const char* name;
        Type type;
        int width, decimals;
        bool paste;
        QString input;
        QString held;        // the text the box shows afterwards
        const char* reason;  // part of the refusal's text
    } cases[] = {
        {"a text typed past the width", Type::Character, 5, 0, false, "ABCDEFG", "ABCDE",
         "longer than the 5 characters"},
        {"a text pasted past the width", Type::Character, 5, 0, true, "ABCDEFG", "",
         "longer than the 5 characters"},
        {"a letter typed in an amount", Type::Numeric, 10, 2, false, "12A", "12",
         "is not a number"},
        {"letters pasted in an amount", Type::Numeric, 10, 2, true, "12A.00", "0.00",
         "is not a number"},
        {"fourteen digits typed in an amount", Type::Numeric, 10, 2, false, "12345678901234",
         "1234567", "digits before the decimal point"},
        {"a letter typed in a quantity", Type::Integer, 0, 0, false, "5X", "5", "is not a number"},
    };
    for (const Case& c : cases) {
        QStringList reasons;
        QWidget page;
        auto* box = new ctextbox(&page);
        box->setValueType(c.type, c.width, c.decimals);
        QObject::connect(box, &ctextbox::refused, [&](const QString& r) { reasons << r; });
        activate(page);
        box->setFocus();
        box->selectAll();
        if (c.paste) {
            QApplication::clipboard()->setText(c.input);
            box->paste();
        } else {
            QTest::keyClicks(box, c.input);
        }
        EXPECT_EQ(c.held, box->text().trimmed()) << c.name;
        ASSERT_FALSE(reasons.isEmpty()) << c.name;
        EXPECT_TRUE(reasons.last().contains(c.reason))
            << c.name << ": " << reasons.last().toStdString();
    }
}

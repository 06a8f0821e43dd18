// The fixed-job entry controls: masked ZIP and phone boxes, file and folder
// checks, the state list, the date keys, and dates and numbers shown in the
// session's formats.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "framework/ui/testing/printers.h"
#include "framework/ui/testing/scripted_messages.h"
#include "platform/testing/test_database.h"

#include "framework/environment.h"
#include "framework/string_table.h"
#include "framework/ui/display_format.h"
#include "framework/ui/special_textboxes.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

using namespace torq;
using namespace torq::framework::ui;
using torq::framework::getstring;
using torq::framework::testing::ScriptedMessages;

namespace {

// Qt gives keyboard focus to widgets of the active window, so a page has to be shown and activated
// before a box on it can take keys. The wait's result is dropped: a page that does not become
// active fails in the caller's own checks, not here.
void activate(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
}

// Types into `box` on a page, then moves the focus to another box, so the
// box's check runs as it does when the user leaves it.
void typeAndLeave(QWidget& page, ctextbox* box, ctextbox* other, const QString& keys) {
    activate(page);
    // Comes after activate(), since a focus set on an inactive window would not reach the box as a
    // real focus-in.
    box->setFocus();
    QTest::keyClicks(box, keys);
    other->setFocus();
    // Runs whatever the focus change has posted, so that the caller reads the box after its check
    // and not during it.
    QCoreApplication::processEvents();
}

}  // namespace

// Each row types keys into a fresh box and compares two things after leaving it: the text with the
// mask's punctuation and the value without it. The ZIP row types 123456789, shows 12345-6789 and
// stores the nine digits. The last phone row has letters among its digits; the mask drops them, so
// it ends the same as the row before.
TEST(SpecialTextBoxes, ZipAndPhoneShowTheirMasksAndStoreDigitsAlone) {
    struct Case {
        const char* kind;
        const char* keys;
        const char* shown;
        const char* stored;
    } cases[] = {
        {"zip", "123456789", "12345-6789", "123456789"},
        {"phone", "4165551212", "(416) 555-1212", "4165551212"},
        {"phone", "416a555b1212", "(416) 555-1212", "4165551212"},
    };
    for (const Case& c : cases) {
        QWidget page;
        // The two branches make different pointer types, so one is cast to the common base to give
        // the conditional a single type.
        ctextbox* box = QString(c.kind) == "zip"
                            ? static_cast<ctextbox*>(new czipcodetextbox(&page))
                            : new cphonetextbox(&page);
        auto* other = new ctextbox(&page);
        typeAndLeave(page, box, other, c.keys);
        EXPECT_EQ(QString(c.shown), box->text()) << c.keys;
        // Stops the test here when the box has no value, because the next check dereferences it.
        ASSERT_TRUE(box->value());
        EXPECT_EQ(std::string(c.stored), box->value()->asString()) << c.keys;
    }
}

// The rows cover a blank that is allowed, a blank that is not, a path with blanks around it, and a
// name that differs from the real file in its case alone. The last one is refused, so the box
// compares names case-sensitively. A refused path is added to the warning, while a refused blank
// gives the bare message.
TEST(SpecialTextBoxes, FileBoxAcceptsAnExistingFileOrABlankWhenAllowed) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Stock.csv");
    {
        // The inner block closes the file before the rows run; an empty file is enough, as the box
        // asks for existence and not for content.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case {
        QString typed;
        bool allowBlank;
        bool accepted;
        QString warning;  // "" when none
    } cases[] = {
        {"", true, true, ""},
        {"", false, false, getstring("FILENOTEXIST_LOC")},
        {"  " + file + " ", false, true, ""},
        {dir.filePath("stock.csv"), false, false,
         getstring("FILENOTEXIST_LOC") + dir.filePath("stock.csv")},
    };
    for (const Case& c : cases) {
        ScriptedMessages messages;
        // An answer is scripted for the rows that should warn. The exact wording is compared after
        // validate(), from the recorded message.
        if (!c.warning.isEmpty()) messages.expect("", framework::mb::kAnswerOk);
        QWidget page;
        auto* box = new cfilenametextbox(&page);
        box->lallowblank = c.allowBlank;
        box->setText(c.typed);
        EXPECT_EQ(c.accepted, box->validate()) << c.typed.toStdString();
        if (!c.warning.isEmpty()) {
            // Guards the index on the next line: with no message recorded, shown[0] would read
            // past the end.
            ASSERT_EQ(1u, messages.shown.size());
            EXPECT_EQ(c.warning, messages.shown[0].text);
            EXPECT_EQ(1, messages.beeps);
        } else {
            EXPECT_TRUE(messages.shown.empty()) << c.typed.toStdString();
        }
        // The value is the trimmed text whether or not the file was accepted, so a refusal leaves
        // what was typed in the box to be corrected.
        EXPECT_EQ(c.typed.trimmed().toStdString(), box->value()->asString());
    }
}

// Leaves the box through a real focus change instead of calling validate() directly, to show that
// a refusal brings the user back to the box.
TEST(SpecialTextBoxes, FileBoxRefusalKeepsTheFocus) {
    ScriptedMessages messages;
    messages.expect(getstring("FILENOTEXIST_LOC"), framework::mb::kAnswerOk);
    QWidget page;
    auto* box = new cfilenametextbox(&page);
    auto* other = new ctextbox(&page);
    typeAndLeave(page, box, other, "/no/such/file.txt");
    // A second round of events after the one in typeAndLeave(), so that a focus return queued
    // during the first has run before hasFocus() is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->hasFocus());
    // One answer is scripted and it has been used. An allowed blank passes the check, so losing
    // the focus while the page is destroyed raises no second message.
    box->lallowblank = true;  // the page may go now
    box->clear();
}

// The stored folder ends in exactly one slash: "Data" gains one, and "Data/ " loses its blank and
// gains none. A missing folder passes when lAllowNew is set. When it is refused, the value and the
// warning still carry the form with the slash.
TEST(SpecialTextBoxes, DirectoryBoxAddsItsSlashAndRefusesAMissingFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Data"));
    const QString data = dir.filePath("Data");
    const QString missing = dir.filePath("Missing");
    struct Case {
        QString typed;
        bool allowNew;
        bool accepted;
        QString stored;
        bool warned;
    } cases[] = {
        {data, false, true, data + "/", false},
        {data + "/ ", false, true, data + "/", false},
        {missing, true, true, missing + "/", false},
        {missing, false, false, missing + "/", true},
    };
    for (const Case& c : cases) {
        ScriptedMessages messages;
        if (c.warned) messages.expect("", framework::mb::kAnswerOk);
        QWidget page;
        auto* box = new cdirectorytextbox(&page);
        box->lAllowNew = c.allowNew;
        box->setText(c.typed);
        EXPECT_EQ(c.accepted, box->validate()) << c.typed.toStdString();
        EXPECT_EQ(c.stored.toStdString(), box->value()->asString());
        if (c.warned) {
            ASSERT_EQ(1u, messages.shown.size());
            EXPECT_EQ(getstring("DIRNOTFOUND_LOC") + ": " + c.stored, messages.shown[0].text);
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
    }
}

// Runs the picker both ways: cvalue to the text box through refreshValue(), then typed text back
// to cvalue when the box is left. The folder typed exists, so the check accepts it and cvalue
// receives it with the closing slash.
TEST(SpecialTextBoxes, PickersShowTheirValueAndTakeAValidTypedOne) {
    QTemporaryDir dir;
    QWidget page;
    auto* picker = new cgetdirectory(&page);
    auto* other = new ctextbox(&page);
    picker->cvalue = "/somewhere/";
    picker->refreshValue();
    EXPECT_EQ("/somewhere/", picker->txtDirectory()->text());
    // Empties the box first, so that the typed path cannot be added to the text already shown.
    picker->txtDirectory()->clear();
    typeAndLeave(page, picker->txtDirectory(), other, dir.path());
    EXPECT_EQ(dir.path() + "/", picker->cvalue);
}

// There are 51 rows, the fifty states and the District of Columbia, or 52 with the blank row in
// front. Rows are sorted by code and not by name, which is why AK, Alaska, comes first. DC follows
// AK, AL, AR, AZ, CA, CO and CT, which puts it seven places after the first state.
TEST(SpecialTextBoxes, StateComboHasTheStatesInOrderAndAnOptionalBlank) {
    for (bool blank : {false, true}) {
        cstatecombobox combo(nullptr, blank);
        const auto& rows = combo.rows();
        ASSERT_EQ(blank ? 52 : 51, rows.size());
        const int first = blank ? 1 : 0;
        if (blank) {
            EXPECT_EQ((QStringList{"  ", "   "}), rows[0]);
        }
        EXPECT_EQ((QStringList{"AK", "Alaska"}), rows[first]);
        EXPECT_EQ((QStringList{"DC", "District of Columbia"}), rows[first + 7]);
        EXPECT_EQ((QStringList{"WY", "Wyoming"}), rows.last());
        // The strict comparison also rules out a code listed twice. It starts at the second state,
        // so the blank row takes no part.
        for (int i = first + 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1][0], rows[i][0]);
    }
}

// H goes to the end of the month, M to its start, Y to the start of the year and R to its end;
// plus and minus move one day, and T gives today. From 10 February 2024, H gives the 29th because
// the year is a leap year. Plus on 31 December carries into the next year. An empty box counts
// from today, so plus gives 11 February.
TEST(SpecialTextBoxes, DateKeysCountOnTheCalendarUnderEveryFormat) {
    const Date feb10 = Date::fromYmd(2024, 2, 10);
    const Date dec31 = Date::fromYmd(2024, 12, 31);
    struct Case {
        char key;
        Date from;
        Date expected;
    } cases[] = {
        {'H', feb10, Date::fromYmd(2024, 2, 29)},
        {'h', feb10, Date::fromYmd(2024, 2, 29)},
        {'M', feb10, Date::fromYmd(2024, 2, 1)},
        {'Y', feb10, Date::fromYmd(2024, 1, 1)},
        {'R', feb10, dec31},
        {'+', dec31, Date::fromYmd(2025, 1, 1)},
        {'=', dec31, Date::fromYmd(2025, 1, 1)},
        {'-', feb10, Date::fromYmd(2024, 2, 9)},
        {'_', feb10, Date::fromYmd(2024, 2, 9)},
        {'T', dec31, feb10},
        {'t', Date(), feb10},
        {'+', Date(), Date::fromYmd(2024, 2, 11)},
        {'r', Date(), dec31},
    };
    // The same rows run under five formats, because a key must work on the date itself and not on
    // the order of day, month and year in the text.
    for (DateFormat format : {DateFormat::American, DateFormat::British, DateFormat::German,
                              DateFormat::Japan, DateFormat::Ansi}) {
        for (const Case& c : cases) {
            QWidget page;
            auto* box = new cdatetextbox(&page);
            auto* other = new ctextbox(&page);
            // Fixes today at 10 February 2024, so the T rows and the empty rows do not depend on
            // the machine's clock.
            box->today = [&] { return feb10; };
            box->setDateFormat(format);
            box->setCentury(true);
            box->setValue(Value::date(c.from));
            activate(page);
            box->setFocus();
            QTest::keyClick(box, c.key);
            // The value is read while the box still has the focus, so it is the work of the key
            // alone and not of the check on leaving.
            ASSERT_TRUE(box->value()) << box->text().toStdString();
            EXPECT_EQ(c.expected, box->value()->asDate())
                << c.key << " format " << int(format) << " shown " << box->text().toStdString();
            other->setFocus();
        }
    }
}

// A character field, a date-time field, an unknown field and an empty source are refused alike:
// one message, a false result and no control source left behind. A date-time does not count as a
// date here.
TEST(SpecialTextBoxes, DateBoxRefusesASourceThatIsNoDate) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    db::Installation installation(root, std::make_shared<db::Catalogue>(),
                                  torq::testing::databaseOptions(root, true));
    db::Location location(installation, root / "company", true);
    db::Session session(location);
    db::TableDecl decl;
    decl.name = "deals";
    decl.fields = {db::FieldDecl::character("de101", 10, "Deal"),
                   db::FieldDecl::date("de102", "Sold"), db::FieldDecl::dateTime("de103", "Stamp")};
    db::Cursor& cursor = session.createCursor("deals", decl);
    cursor.append({{"de102", Value::date(Date::fromYmd(2024, 2, 10))}});
    for (const char* source : {"deals.de101", "deals.de103", "deals.nosuch", ""}) {
        ScriptedMessages messages;
        messages.expect(getstring("NON_DATE_SOURCE_LOC"), framework::mb::kAnswerOk);
        cdatetextbox box;
        EXPECT_FALSE(box.bindTo(&cursor, source)) << source;
        EXPECT_TRUE(box.controlSource().isEmpty());
    }
    ScriptedMessages none;
    cdatetextbox box;
    // The good source shows the current record's date straight from bindTo(), with no separate
    // refresh.
    EXPECT_TRUE(box.bindTo(&cursor, "deals.de102"));
    EXPECT_EQ(Date::fromYmd(2024, 2, 10), box.value()->asDate());
}

TEST(DisplayFormats, DatesAndNumbersFollowTheSessionPreferences) {
    db::SessionSettings session;
    session.dateFormat = DateFormat::British;
    framework::FormatSettings format;
    format.mark = "-";
    format.separator = '.';
    format.point = ',';
    format.currencySymbol = QString::fromUtf8("€");
    format.currencyLeft = false;
    // Joins two sources: the order of the date's parts comes from the session, while the date
    // mark, separators and currency come from the format settings.
    const DisplaySettings s = displaySettings(&session, &format);
    EXPECT_EQ("10-02-24", formatDate(Date::fromYmd(2024, 2, 10), s));
    // Reading reverses formatting under the same settings: the day comes first, and the two-digit
    // year 24 becomes 2024.
    EXPECT_EQ(Date::fromYmd(2024, 2, 10), *readDate("10-02-24", s).date);

    ctextbox box;
    box.setFormat("$");
    // The mask is written with a comma for thousands and a point for decimals, whatever the
    // session uses. 12345 scaled by 1 is 1234.5, and the settings turn it into 1.234,50 with the
    // currency sign behind.
    box.setInputMaskText("999,999.99");
    box.setValueType(Type::Numeric, 10, 2);
    box.setDisplaySettings(s);
    box.setValue(Value::numeric(Decimal::fromScaled(12345, 1)));
    EXPECT_EQ(QString::fromUtf8("1.234,50 €"), box.text());
    ASSERT_TRUE(box.value());
    // The value comes back with the two decimals of the box's type: 1234.5 went in, and 123450
    // scaled by 2 comes out.
    EXPECT_EQ(Decimal::fromScaled(123450, 2), box.value()->asDecimal());

    // Without a picture: the value's decimals, the session's point.
    ctextbox plain;
    plain.setValueType(Type::Numeric, 12, 2);
    plain.setDisplaySettings(s);
    plain.setValue(Value::numeric(Decimal::fromScaled(12345, 1)));
    EXPECT_EQ("1234,50", plain.text());
    // Typed text is read with the session's point too, so "98,7" becomes 98.70 and is not taken
    // for 987.
    plain.setText("98,7");
    EXPECT_EQ(Decimal::fromScaled(9870, 2), plain.value()->asDecimal());

    // The defaults keep the American forms.
    const DisplaySettings d = displaySettings(nullptr, nullptr);
    EXPECT_EQ("02/10/24", formatDate(Date::fromYmd(2024, 2, 10), d));
    EXPECT_EQ("$1,234.50",
              formatNumber(Decimal::fromScaled(12345, 1), Picture("$", "999,999.99"), 2, d));
}

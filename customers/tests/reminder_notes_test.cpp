// The reminder notes' rules: a note is stored whole with its fixed marks,
// an empty note stores nothing, a modification touches the date and the
// note only, the agenda's removal blanks the company and deletes the row,
// and the agenda lists what the user may see by date.
#include <gtest/gtest.h>

#include "customers/reminder_notes.h"
#include "customers/tests/support/customer_company.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::customers {
namespace {

using namespace customers::testing;

NewReminder reminder(const std::string& user, Date date, const std::string& note,
                     const std::string& customer = "") {
    return {kCompany, user, date, customer.empty() ? "" : "VIN" + customer, note, customer};
}

TEST(ReminderNotes, ACreatedNoteIsStoredWholeWithItsMarks) {
    CustomerCompany company;
    const Date day = Date::fromYmd(2026, 3, 14);
    const long long recno = create_reminder(
        company.session(), reminder("CLERK", day, "Call back\nabout the trade", "S-1"));
    ASSERT_LT(0, recno);
    auto other = company.newSession();
    const std::optional<ReminderNote> note = find_reminder(*other, recno);
    ASSERT_TRUE(note);
    EXPECT_EQ((ReminderNote{recno, kCompany, "CLERK", day, "VINS-1", "Call back\nabout the trade",
                            "No", "", "S-1"}),
              *note);
    db::Cursor& re001 = other->use("re001");
    re001.go(recno);
    EXPECT_EQ("  ", re001.padded("re106"));
}

TEST(ReminderNotes, AnEmptyNoteStoresNothing) {
    CustomerCompany company;
    const long long kept = create_reminder(company.session(), reminder("", Date::today(), "kept"));
    for (const char* empty : {"", "   ", "\t\r\n  \n"}) {
        EXPECT_EQ(0, create_reminder(company.session(), reminder("", Date::today(), empty)));
        EXPECT_FALSE(modify_reminder(company.session(), kept, Date::today(), empty));
    }
    EXPECT_EQ(1, company.session().use("re001", "count").recordCount());
    EXPECT_EQ("kept", find_reminder(company.session(), kept)->note);
}

TEST(ReminderNotes, AModificationChangesTheDateAndTheNoteOnly) {
    CustomerCompany company;
    const long long recno = create_reminder(
        company.session(), reminder("CLERK", Date::fromYmd(2026, 1, 2), "first", "S-7"));
    ReminderNote before = *find_reminder(company.session(), recno);
    ASSERT_TRUE(modify_reminder(company.session(), recno, Date::fromYmd(2026, 5, 6), "second"));
    ReminderNote after = *find_reminder(*company.newSession(), recno);
    before.date = Date::fromYmd(2026, 5, 6);
    before.note = "second";
    EXPECT_EQ(before, after);
    EXPECT_FALSE(modify_reminder(company.session(), 99, Date::today(), "none"));
}

TEST(ReminderNotes, TwoUsersModifyingOneNoteKeepTheLastTextAndHoldNoLock) {
    CustomerCompany company;
    const long long recno =
        create_reminder(company.session(), reminder("", Date::today(), "start"));
    auto first = company.newSession();
    auto second = company.newSession();
    ASSERT_TRUE(modify_reminder(*first, recno, Date::today(), "first user's"));
    ASSERT_TRUE(modify_reminder(*second, recno, Date::today(), "second user's"));
    EXPECT_EQ("second user's", find_reminder(*first, recno)->note);
    // the rows are unlocked as soon as they are written
    for (db::Session* s : {&company.session(), first.get()}) {
        db::Cursor& re001 = s->use("re001", "probe");
        re001.go(recno);
        EXPECT_TRUE(re001.lock());
        s->close("probe");
    }
}

TEST(ReminderNotes, RemovingANoteBlanksItsCompanyAndDeletesIt) {
    CustomerCompany company;
    const long long recno = create_reminder(company.session(), reminder("", Date::today(), "gone"));
    ASSERT_TRUE(remove_reminder(company.session(), recno));
    EXPECT_FALSE(find_reminder(company.session(), recno));
    EXPECT_FALSE(remove_reminder(company.session(), recno));
    auto other = company.newSession();
    other->setDeleted(false);
    db::Cursor& re001 = other->use("re001");
    re001.go(recno);
    EXPECT_TRUE(re001.isDeleted());
    EXPECT_EQ("", re001.text("re100"));
}

TEST(ReminderNotes, TheAgendaListsTheUsersOwnAndEverybodysNotesByDate) {
    CustomerCompany company;
    db::Session& s = company.session();
    const auto day = [](int d) { return Date::fromYmd(2026, 4, d); };
    create_reminder(s, reminder("CLERK", day(9), "mine late"));
    create_reminder(s, reminder("", day(3), "everybody early"));
    create_reminder(s, reminder("OTHER", day(1), "someone else's"));
    create_reminder(s, reminder("CLERK", day(3), "mine early"));
    create_reminder(s, {kOtherCompany, "", day(2), "", "other company", ""});
    remove_reminder(s, create_reminder(s, reminder("", day(4), "removed")));
    create_reminder(s, reminder("", day(5), "everybody later"));
    const auto notes = [&](const std::string& user) {
        std::vector<std::string> out;
        for (const ReminderNote& n : agenda_notes(s, kCompany, user)) out.push_back(n.note);
        return out;
    };
    EXPECT_EQ(
        (std::vector<std::string>{"everybody early", "mine early", "everybody later", "mine late"}),
        notes("CLERK"));
    EXPECT_EQ((std::vector<std::string>{"everybody early", "everybody later"}), notes(""));
}

TEST(ReminderNotes, TheHeaderAndVehicleTexts) {
    struct Case {
        const char *company, *first, *initial, *last, *header;
    } names[] = {{"", "JOHN", "", "SMITH", "JOHN SMITH"},
                 {"", " JOHN ", "Q", "SMITH ", "JOHN Q SMITH"},
                 {"ACME LTD  ", "JOHN", "Q", "SMITH", "ACME LTD"},
                 {"", "", "", "SMITH", " SMITH"}};
    for (const Case& c : names)
        EXPECT_EQ(c.header, reminderHeaderName(c.company, c.first, c.initial, c.last)) << c.header;
    EXPECT_EQ("2019 HONDA CIVIC", reminderVehicleText(2019, "HONDA  ", " CIVIC"));
    EXPECT_EQ(" HONDA CIVIC", reminderVehicleText(0, "HONDA", "CIVIC"));
    EXPECT_EQ("0999 FORD T", reminderVehicleText(999, "FORD", "T"));
}

}  // namespace
}  // namespace torq::customers

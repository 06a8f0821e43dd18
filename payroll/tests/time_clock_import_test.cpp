// The time-clock imports on small export files and punches: the records of
// the file and their order, the entries added, the salary rule and the
// deductions, the punch selection, the ranges refused the second time, the
// refusals that write nothing, and a company of the step before the punch
// ranges opened with its lines kept.
#include "payroll/time_clock_import.h"

#include <gtest/gtest.h>

#include "payroll/payroll_file_edit.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/testing/earlier_catalogue.h"
#include "platform/testing/test_database.h"
#include "support/time_clock_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;
using Hours = std::array<std::string, 4>;

const std::string kHeader = kExportHeader;

class TimeClockImportTest : public TimeClockTest {
  protected:
    TimeClockResult importFile(const std::vector<std::string>& lines, const char* number = kFile) {
        return importTimeClockFile(*session_, kCompany, number, exportFile(lines), calculation_);
    }
    TimeClockResult importPunches(Date first, Date last, const char* employee = "",
                                  const char* number = kFile) {
        TimeClockChoice choice{TimeClockKind::punches, first, last, employee};
        return importTimeClockPunches(*session_, kCompany, number, choice, "CLERK",
                                      Date::fromYmd(2024, 3, 11), calculation_);
    }
    // Every line of the company's files, to tell that nothing changed.
    std::vector<std::map<std::string, Value>> lines() { return rows("py004"); }
};

const Date kMar3 = Date::fromYmd(2024, 3, 3);
const Date kMar9 = Date::fromYmd(2024, 3, 9);

TEST_F(TimeClockImportTest, TheRecordsOfTheFileSetTheLinesOfTheirPersons) {
    const std::optional<Hours> before = std::nullopt;
    struct Case {
        const char* name;
        std::vector<std::string> records;
        const char* employee;
        std::optional<Hours> hours;  // none: the line stays as the fixture has it
    } cases[] = {
        {"an id of eight cut to six",
         {personRecord("12345678"), hoursRecord("40.00", "2.00")},
         kHourly,
         Hours{"40.00", "2.00", "0.00", "0.00"}},
        {"an id with blanks around it",
         {personRecord("    42  "), hoursRecord("8", "1.5")},
         kNew,
         Hours{"8.00", "1.50", "0.00", "0.00"}},
        {"hours before the first person",
         {hoursRecord("40.00", "2.00"), personRecord("123456", "01")},
         kHourly,
         before},
        {"a blank person ends the block",
         {personRecord("123456"), personRecord(""), hoursRecord("40.00", "0")},
         kHourly,
         before},
        {"another code keeps the person",
         {personRecord("123456"), personRecord("42", "01"), hoursRecord("7.00", "0")},
         kHourly,
         Hours{"7.00", "0.00", "0.00", "0.00"}},
        {"the second hours record wins",
         {personRecord("123456"), hoursRecord("40.00", "2.00"), hoursRecord("30.00", "")},
         kHourly,
         Hours{"30.00", "0.00", "0.00", "0.00"}},
        {"the entries are added",
         {personRecord("000004"), hoursRecord("40.00", "2.00")},
         kWithEntries,
         Hours{"40.00", "2.00", "3.00", "0.00"}},
        {"hours not numbers count as 0",
         {personRecord("123456"), hoursRecord("abc", "  2.5x")},
         kHourly,
         Hours{"0.00", "2.50", "0.00", "0.00"}},
        {"an unknown person is passed over",
         {personRecord("999999"), hoursRecord("40.00", "0")},
         kHourly,
         before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto original = lines();
        std::vector<std::string> file = {kHeader};
        file.insert(file.end(), c.records.begin(), c.records.end());
        const TimeClockResult r = importFile(file);
        ASSERT_FALSE(r.refused) << *r.refused;
        if (c.hours) {
            EXPECT_EQ(c.hours, hoursOf(c.employee));
        } else {
            EXPECT_EQ(0, r.records);
            EXPECT_EQ(original, lines());
        }
        // Each case starts from the fixture's lines.
        TearDown();
        SetUp();
    }
}

TEST_F(TimeClockImportTest, AFileThatIsNoExportChangesNothingAndSaysSo) {
    const auto original = lines();
    struct Case {
        const char* name;
        std::vector<std::string> file;
        const char* refusal;  // null: nothing imported, nothing refused
    } cases[] = {
        {"capital letters",
         {"FORTUNE 1000 FOR VERSIONS 5.0 AND HIGHER", personRecord("123456"),
          hoursRecord("40", "0")},
         kNotExportMessage},
        {"the header cut short", {kHeader.substr(0, 39)}, kNotExportMessage},
        {"an empty file", {}, kNotExportMessage},
        {"the header alone", {kHeader}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TimeClockResult r = importFile(c.file);
        if (c.refusal) {
            ASSERT_TRUE(r.refused);
            EXPECT_EQ(c.refusal, *r.refused);
        } else {
            EXPECT_FALSE(r.refused);
            EXPECT_EQ(0, r.records);
        }
        EXPECT_EQ(original, lines());
    }
}

TEST_F(TimeClockImportTest, TheSameFileTwiceLeavesTheSameLines) {
    const std::vector<std::string> file = {kHeader, personRecord("123456"),
                                           hoursRecord("40.00", "2.00"), personRecord("42"),
                                           hoursRecord("20.00", "0")};
    const TimeClockResult first = importFile(file);
    ASSERT_FALSE(first.refused) << *first.refused;
    EXPECT_EQ(2, first.records);
    EXPECT_EQ(1, first.added);
    EXPECT_EQ("62.00", first.hours.toString(2));
    const auto once = lines();
    const TimeClockResult second = importFile(file);
    ASSERT_FALSE(second.refused) << *second.refused;
    EXPECT_EQ(0, second.added);
    EXPECT_EQ(once, lines());
}

TEST_F(TimeClockImportTest, TheSalaryFollowsTheHoursAndARateOfZeroKeepsIt) {
    ASSERT_FALSE(importFile({kHeader, personRecord("123456"), hoursRecord("40.00", "2.00"),
                             personRecord("000003"), hoursRecord("40.00", "0")})
                     .refused);
    // (40 + 1.5 x 2) x 20.00.
    EXPECT_EQ("860.00", lineField(kHourly, "py405"));
    EXPECT_EQ("1000.00", lineField(kSalaried, "py405"));
    // The deductions were worked out again on both, the rate-0 line too.
    for (const char* employee : {kHourly, kSalaried}) {
        SCOPED_TRACE(employee);
        EXPECT_NE("1.00", lineField(employee, "py408"));
        EXPECT_NE("0.00", lineField(employee, "py417"));
    }
}

TEST_F(TimeClockImportTest, AMissingLineIsMadeFromTheEmployeeThenGetsTheFileHours) {
    ASSERT_FALSE(importFile({kHeader, personRecord("42"), hoursRecord("10.00", "0")}).refused);
    EXPECT_EQ((Hours{"10.00", "0.00", "0.00", "0.00"}), hoursOf(kNew));
    EXPECT_EQ("15.00", lineField(kNew, "py404"));
    EXPECT_EQ("150.00", lineField(kNew, "py405"));
}

TEST_F(TimeClockImportTest, TheFactorsComeOncePerAcceptedRecord) {
    calculation_.showFactors = true;
    const TimeClockResult r =
        importFile({kHeader, personRecord("123456"), hoursRecord("40", "0"), hoursRecord("41", "0"),
                    personRecord("999999"), hoursRecord("40", "0")});
    ASSERT_FALSE(r.refused);
    EXPECT_EQ(2, r.records);
    EXPECT_EQ(2u, r.factors.size());
    EXPECT_EQ(1, r.lines);
}

TEST_F(TimeClockImportTest, TheImportsRefuseWithoutWritingAnything) {
    const auto original = lines();
    const std::vector<std::string> good = {kHeader, personRecord("123456"), hoursRecord("40", "0")};
    punch("C1", kMar3, "8.00");
    // A registered file.
    EXPECT_EQ(kFileLockedMessage, importFile(good, kRegisteredFile).refused.value_or(""));
    EXPECT_EQ(kFileLockedMessage,
              importPunches(kMar3, kMar9, "", kRegisteredFile).refused.value_or(""));
    // A file that cannot be read is named.
    const std::filesystem::path missing = root_ / "no such folder" / "hours.txt";
    const TimeClockResult unreadable =
        importTimeClockFile(*session_, kCompany, kFile, missing, calculation_);
    ASSERT_TRUE(unreadable.refused);
    EXPECT_NE(std::string::npos, unreadable.refused->find(missing.string())) << *unreadable.refused;
    // A year without deduction figures refuses the whole import.
    {
        db::Cursor& h = session_->use("py003", "far_deposit");
        h.setOrder("PY003A");
        ASSERT_TRUE(h.seek(std::string("ABC  ") + kFile));
        h.replace("py306", Value::date(Date::fromYmd(1990, 1, 5)));
        session_->close("far_deposit");
    }
    EXPECT_TRUE(importFile(good).refused);
    EXPECT_TRUE(importPunches(kMar3, kMar9).refused);
    EXPECT_EQ(original.size(), lines().size());
    for (size_t i = 0; i < original.size(); ++i) EXPECT_EQ(original[i], lines()[i]) << i;
    EXPECT_TRUE(rows("py00t").empty());
}

TEST_F(TimeClockImportTest, AStagingTableInUseElsewhereIsReportedBusy) {
    auto other = newSession();
    other->use("io002", "held", db::OpenMode::Exclusive);
    const auto original = lines();
    const TimeClockResult r = importFile({kHeader, personRecord("123456"), hoursRecord("40", "0")});
    EXPECT_EQ(kStagingBusyMessage, r.refused.value_or(""));
    EXPECT_EQ(original, lines());
}

TEST_F(TimeClockImportTest, PunchesInTheRangeOfPaidCategoriesAreAdded) {
    punch("C1", kMar3, "8.00");                                           // the first day
    punch("C1", kMar9, "4.00", "REPAIR ORDER");                           // the last day
    punch("C1", Date::fromYmd(2024, 3, 2), "100.00");                     // before
    punch("C1", Date::fromYmd(2024, 3, 10), "100.00");                    // after
    punch("C1", Date::fromYmd(2024, 3, 5), "1.00", "LUNCH BREAK");        // never paid
    punch("C1", Date::fromYmd(2024, 3, 5), "100.00", "SHOP TIME", true);  // deleted
    punch("C1", Date(), "100.00");                                        // no date
    punch("C1  ", Date::fromYmd(2024, 3, 6), "0.50", "  MAINTENANCE ");   // blanks aside
    punch("", Date::fromYmd(2024, 3, 6), "100.00");  // no id: nobody, not 000005
    punch("ZZ", Date::fromYmd(2024, 3, 6), "100.00");
    const TimeClockResult r = importPunches(kMar3, kMar9);
    ASSERT_FALSE(r.refused) << *r.refused;
    EXPECT_EQ(3, r.records);
    EXPECT_EQ("12.50", r.hours.toString(2));
    // Added to the 10.00 hours the line held; the other hours kept.
    EXPECT_EQ((Hours{"22.50", "1.00", "0.00", "0.00"}), hoursOf(kHourly));
    EXPECT_EQ("480.00", lineField(kHourly, "py405"));  // (22.50 + 1.5) x 20.00
    EXPECT_FALSE(hoursOf(kNoClockId));
}

TEST_F(TimeClockImportTest, AnotherCompanysPunchesOfTheSameIdAreNotPaid) {
    punch("C1", kMar3, "8.00", "SHOP TIME", false, kOtherCompany);
    punch("C1", Date::fromYmd(2024, 3, 5), "2.00");
    punch("C1", Date::fromYmd(2024, 3, 5), "50.00", "SHOP TIME", false, kOtherCompany);
    const TimeClockResult r = importPunches(kMar3, kMar9);
    ASSERT_FALSE(r.refused) << *r.refused;
    EXPECT_EQ(1, r.records);
    EXPECT_EQ((Hours{"12.00", "1.00", "0.00", "0.00"}), hoursOf(kHourly));
}

TEST_F(TimeClockImportTest, ALineMadeForAPunchHoldsOnlyThePunchHours) {
    punch("C2", kMar3, "6.00");
    punch("C2", Date::fromYmd(2024, 3, 4), "2.00");
    ASSERT_FALSE(importPunches(kMar3, kMar9).refused);
    EXPECT_EQ((Hours{"8.00", "0.00", "0.00", "0.00"}), hoursOf(kNew));
    EXPECT_EQ("120.00", lineField(kNew, "py405"));
}

TEST_F(TimeClockImportTest, AChosenEmployeeTakesOnlyHisPunches) {
    punch("C1", kMar3, "8.00");
    punch("C2", kMar3, "6.00");
    ASSERT_FALSE(importPunches(kMar3, kMar9, kNew).refused);
    EXPECT_EQ((Hours{"10.00", "1.00", "0.00", "0.00"}), hoursOf(kHourly));
    EXPECT_EQ((Hours{"6.00", "0.00", "0.00", "0.00"}), hoursOf(kNew));
}

TEST_F(TimeClockImportTest, ARangeAlreadyImportedInThePayPeriodIsRefusedNamingIt) {
    punch("C1", kMar3, "8.00");
    punch("C2", Date::fromYmd(2024, 3, 12), "5.00");
    ASSERT_FALSE(importPunches(kMar3, kMar9, kHourly).refused);
    const auto once = lines();
    struct Case {
        const char* name;
        Date first, last;
        const char* employee;
        const char* number;
        bool refused;
    } cases[] = {
        {"the same range", kMar3, kMar9, kHourly, kFile, true},
        {"into the other file of the period", kMar3, kMar9, kHourly, kSameRun, true},
        {"every employee over part of it", Date::fromYmd(2024, 3, 9), Date::fromYmd(2024, 3, 12),
         "", kFile, true},
        {"another employee", kMar3, kMar9, kNew, kFile, false},
        {"the days after it", Date::fromYmd(2024, 3, 10), Date::fromYmd(2024, 3, 16), "", kFile,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TimeClockResult r = importPunches(c.first, c.last, c.employee, c.number);
        EXPECT_EQ(c.refused, bool(r.refused));
        if (!c.refused) continue;
        EXPECT_EQ(once, lines());
        const std::string& said = *r.refused;
        EXPECT_NE(std::string::npos, said.find("200001")) << said;
        EXPECT_NE(std::string::npos, said.find("03/03/")) << said;
        EXPECT_NE(std::string::npos, said.find("03/09/")) << said;
    }
    // A range that took no punch is not recorded: its punches may come later.
    EXPECT_EQ(2u, rows("py00t").size());
}

TEST_F(TimeClockImportTest, TheChoiceTextRoundTrips) {
    const TimeClockChoice punches{TimeClockKind::punches, kMar3, kMar9, "42"};
    const std::string text = timeClockChoiceText(punches);
    EXPECT_EQ("2202403032024030942    ", text);
    const auto back = parseTimeClockChoice(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(kMar3, back->first);
    EXPECT_EQ(kMar9, back->last);
    EXPECT_EQ("42", back->employee);
    EXPECT_EQ("1", timeClockChoiceText({TimeClockKind::file, {}, {}, {}}));
    for (const char* nothing : {"", "4", " 1"}) EXPECT_FALSE(parseTimeClockChoice(nothing));
    const auto all =
        parseTimeClockChoice(timeClockChoiceText({TimeClockKind::punches, kMar3, kMar9, ""}));
    ASSERT_TRUE(all);
    EXPECT_EQ("", all->employee);
    EXPECT_EQ(kMar3, proposedPunchRange(kMar9).first);
    EXPECT_EQ(kMar9, proposedPunchRange(kMar9).last);
}

// A company made before the punch ranges were recorded.
std::shared_ptr<db::Catalogue> earlierCatalogue() {
    // The company of step 19 had no tag of the lines still due either.
    return torq::testing::catalogueBefore(*timeClockCatalogue(), kPunchImportStep, {"PY004D"});
}

TEST(TimeClockSchema, ACompanyOfTheEarlierStepOpensWithItsLinesKeptAndRangesRecorded) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("torq-timeclock-upgrade-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    auto earlier = earlierCatalogue();
    ASSERT_EQ(kPunchImportStep - 1, earlier->version(db::DatabaseKind::Company));
    {
        db::Installation installation(root, earlier, torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        session.use("py004").append({{"py400", Value::character(kCompany)},
                                     {"py401", Value::character(kFile)},
                                     {"py402", Value::character(kHourly)},
                                     {"py403", Value::numeric(money("12.00"))},
                                     {"py409", Value::character("*")}});
    }
    {
        db::Installation installation(root, timeClockCatalogue(),
                                      torq::testing::databaseOptions(root, false));
        db::Location location(installation, "LOC1");
        EXPECT_EQ(timeClockCatalogue()->version(db::DatabaseKind::Company),
                  location.companyDatabase()->schemaVersion());
        db::Session session(location);
        db::Cursor& lines = session.use("py004");
        lines.goTop();
        ASSERT_FALSE(lines.eof());
        EXPECT_EQ("12.00", lines.decimal("py403").toString(2));
        // The posted line without a cheque number is in the tag the upgrade added.
        lines.setOrder("PY004D");
        EXPECT_TRUE(lines.seek(payrollFileKey(kCompany, kFile)));
        db::Cursor& ranges = session.use("py00t");
        ranges.append({{"pyt00", Value::character(kCompany)}, {"pyt01", Value::character(kFile)}});
        EXPECT_EQ(1, ranges.count());
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace torq::payroll

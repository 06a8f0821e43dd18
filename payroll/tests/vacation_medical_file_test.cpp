// The vacation file and the medical plan file: rows entered by hand beside
// the posting's, the posting's amounts kept, the balances after each change,
// the checks, the windows of rows, the audit rows, and a company of the
// step before the hand-entry mark upgraded with its rows kept.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "framework/app_ids.h"
#include "payroll/medical_plan_file.h"
#include "payroll/payroll_history.h"
#include "payroll/payroll_tables.h"
#include "payroll/vacation_file.h"
#include "platform/db/cursor.h"
#include "platform/testing/test_database.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

class LedgerFileTest : public PayrollTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = payrollCatalogue();
        framework::declareAuditAndIdTables(*catalogue);
        return catalogue;
    }
    void SetUp() override {
        PayrollTest::SetUp();
        if (HasFatalFailure()) return;
        addEmployees();
    }
    // A method-"B" row of a posting: 50.00 accrued in register 200100.
    long long postedVacationRow(const char* employee = kFirst) {
        return append("py009", {{"py900", Value::character(kCompany)},
                                {"py901", Value::character(employee)},
                                {"py902", Value::date(Date::fromYmd(2024, 5, 31))},
                                {"py904", Value::numeric(money("50.00"))},
                                {"py906", Value::character("200100")}});
    }
    VacationWrite save(const VacationRow& row) {
        return saveVacationRow(*session_, {kCompany, "SUPERVISOR", kFirst, row});
    }
    Decimal owed() { return vacation_owed(*session_, kCompany, kFirst); }
    Decimal medical() { return medical_plan_balance(*session_, kCompany, kFirst); }
    VacationRow stored(long long recno) {
        return vacationRow(*session_, kCompany, kFirst, recno).value();
    }
};

TEST_F(LedgerFileTest, AnOpeningBalanceIsAMarkedAccrualRowOfTheFirstOfJanuary) {
    const VacationWrite w =
        save(openingVacationBalance(2024, money("10.0"), money("800.00")));
    ASSERT_TRUE(w.done) << w.message;
    const auto row = rowsWhere("py009", "py901", kFirst).at(0);
    EXPECT_EQ("20240101", textOf(row.at("py902")));
    EXPECT_EQ("*", textOf(row.at("py907")));
    EXPECT_EQ("*", textOf(row.at("py915")));
    EXPECT_EQ("", textOf(row.at("py906")));
    EXPECT_EQ(money("10.0"), row.at("py913").asDecimal());
    EXPECT_EQ(money("800.00"), owed());
    const auto years = vacationYears(*session_, kCompany, kFirst);
    ASSERT_EQ(1u, years.size());
    EXPECT_EQ(money("10.0"), years[0].daysAccrued);
}

TEST_F(LedgerFileTest, APostingsRowTakesItsVacationDatesAndKeepsItsAmounts) {
    const long long posted = postedVacationRow();
    VacationRow row = stored(posted);
    EXPECT_FALSE(row.manual);
    row.firstDay = Date::fromYmd(2024, 7, 2);
    row.lastDay = Date::fromYmd(2024, 7, 12);
    row.days[0] = Date::fromYmd(2024, 8, 16);
    ASSERT_TRUE(save(row).done);
    EXPECT_EQ(Date::fromYmd(2024, 7, 12), stored(posted).lastDay);
    EXPECT_EQ(Date::fromYmd(2024, 8, 16), stored(posted).days[0]);

    VacationRow raised = stored(posted);
    raised.accrued = money("75.00");
    const VacationWrite refused = save(raised);
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(money("50.00"), stored(posted).accrued);
    const VacationWrite kept = removeVacationRow(*session_, kCompany, "SUPERVISOR", kFirst, posted);
    EXPECT_FALSE(kept.done);
    EXPECT_EQ(money("50.00"), owed());
    EXPECT_EQ(1u, rows("appaudit").size());  // the dates only
}

TEST_F(LedgerFileTest, ACorrectionEnteredByHandMovesTheBalanceUntilRemoved) {
    postedVacationRow();
    VacationRow paid;
    paid.date = Date::fromYmd(2024, 6, 15);
    paid.paid = money("20.00");
    paid.registerNumber = "999999";  // never taken from the screen
    const VacationWrite added = save(paid);
    ASSERT_TRUE(added.done) << added.message;
    EXPECT_EQ(money("30.00"), owed());
    EXPECT_TRUE(stored(added.recno).manual);
    EXPECT_EQ("", stored(added.recno).registerNumber);

    VacationRow changed = stored(added.recno);
    changed.paid = money("5.00");
    ASSERT_TRUE(save(changed).done);
    EXPECT_EQ(money("45.00"), owed());
    ASSERT_TRUE(removeVacationRow(*session_, kCompany, "SUPERVISOR", kFirst, added.recno).done);
    EXPECT_EQ(money("50.00"), owed());

    const auto audit = rows("appaudit");
    ASSERT_EQ(3u, audit.size());
    EXPECT_EQ("ADD", textOf(audit[0].at("caction")));
    EXPECT_EQ("CHANGE", textOf(audit[1].at("caction")));
    EXPECT_EQ("DELETE", textOf(audit[2].at("caction")));
    EXPECT_NE(std::string::npos, textOf(audit[1].at("mvalue")).find("5.00"));
}

TEST_F(LedgerFileTest, AVacationRowIsRefusedWithNothingWrittenWhenItsValuesDoNotHold) {
    const auto with = [](auto change) {
        VacationRow r;
        r.date = Date::fromYmd(2024, 6, 15);
        change(r);
        return r;
    };
    const VacationRow cases[] = {
        with([](VacationRow& r) { r.date = Date(); }),
        with([](VacationRow& r) { r.lastDay = Date::fromYmd(2024, 7, 1); }),
        with([](VacationRow& r) {
            r.firstDay = Date::fromYmd(2024, 7, 10);
            r.lastDay = Date::fromYmd(2024, 7, 1);
        }),
        with([](VacationRow& r) { r.paid = money("123456789.00"); }),
        with([](VacationRow& r) { r.daysTaken = money("12345.0"); }),
    };
    for (const VacationRow& r : cases) {
        const VacationWrite w = save(r);
        EXPECT_FALSE(w.done);
        EXPECT_FALSE(w.message.empty());
    }
    VacationRow fine;
    fine.date = Date::fromYmd(2024, 6, 15);
    EXPECT_FALSE(saveVacationRow(*session_, {kCompany, "SUPERVISOR", "999999", fine}).done);
    EXPECT_TRUE(rows("py009").empty());
    EXPECT_TRUE(rows("appaudit").empty());
}

TEST_F(LedgerFileTest, TheRowsOfOneEmployeeAreReadAWindowAtATimeBothWays) {
    std::vector<long long> mine;
    for (int i = 0; i < 5; ++i) {
        mine.push_back(postedVacationRow(kFirst));
        postedVacationRow(kSecond);
    }
    const auto recnos = [](const std::vector<VacationRow>& rows) {
        std::vector<long long> out;
        for (const VacationRow& r : rows) out.push_back(r.recno);
        return out;
    };
    EXPECT_EQ((std::vector<long long>{mine[0], mine[1]}),
              recnos(vacationRowsAfter(*session_, kCompany, kFirst, 0, 2)));
    EXPECT_EQ((std::vector<long long>{mine[2], mine[3]}),
              recnos(vacationRowsAfter(*session_, kCompany, kFirst, mine[1], 2)));
    EXPECT_EQ((std::vector<long long>{mine[4]}),
              recnos(vacationRowsAfter(*session_, kCompany, kFirst, mine[3], 2)));
    EXPECT_EQ((std::vector<long long>{mine[4], mine[3]}),
              recnos(vacationRowsBefore(*session_, kCompany, kFirst, 0, 2)));
    EXPECT_EQ((std::vector<long long>{mine[1], mine[0]}),
              recnos(vacationRowsBefore(*session_, kCompany, kFirst, mine[2], 5)));
}

TEST_F(LedgerFileTest, MedicalUseRowsMoveTheBalanceAndAccrualRowsStay) {
    const long long accrual = append("py00b", {{"pyb00", Value::character(kCompany)},
                                               {"pyb01", Value::character(kFirst)},
                                               {"pyb02", Value::date(Date::fromYmd(2024, 5, 31))},
                                               {"pyb04", Value::numeric(money("100.00"))},
                                               {"pyb06", Value::character("200100")},
                                               {"pyb07", Value::character("*")}});
    MedicalUse use{kCompany, "SUPERVISOR", kFirst, 0, Date::fromYmd(2024, 6, 3), money("30.00")};
    const MedicalPlanWrite added = saveMedicalUse(*session_, use);
    ASSERT_TRUE(added.done) << added.message;
    EXPECT_EQ(money("70.00"), medical());
    use.recno = added.recno;
    use.used = money("40.00");
    ASSERT_TRUE(saveMedicalUse(*session_, use).done);
    EXPECT_EQ(money("60.00"), medical());

    use.recno = accrual;
    EXPECT_FALSE(saveMedicalUse(*session_, use).done);
    EXPECT_FALSE(removeMedicalUse(*session_, kCompany, "SUPERVISOR", kFirst, accrual).done);
    EXPECT_EQ(money("100.00"), medicalPlanRow(*session_, kCompany, kFirst, accrual)->accrued);
    use.recno = 0;
    use.date = Date();
    EXPECT_FALSE(saveMedicalUse(*session_, use).done);

    ASSERT_TRUE(removeMedicalUse(*session_, kCompany, "SUPERVISOR", kFirst, added.recno).done);
    EXPECT_EQ(money("100.00"), medical());
    EXPECT_EQ(1u, medicalPlanRowsAfter(*session_, kCompany, kFirst, 0, 10).size());
    EXPECT_EQ(3u, rows("appaudit").size());
}

// A company made before the hand-entry mark of the vacation ledger.
std::shared_ptr<db::Catalogue> earlierCatalogue() {
    auto now = payrollCatalogue();
    auto earlier = std::make_shared<db::Catalogue>();
    for (db::DatabaseKind kind :
         {db::DatabaseKind::Installation, db::DatabaseKind::System, db::DatabaseKind::Company})
        for (db::TableDecl t : now->tables(kind)) {
            std::erase_if(t.fields, [](const db::FieldDecl& f) { return f.name == "py915"; });
            // Nor the tag of the lines still due of the same step.
            std::erase_if(t.tags, [](const db::TagDecl& tag) { return tag.name == "PY004D"; });
            earlier->declare(kind, t);
        }
    earlier->requireVersion(db::DatabaseKind::Company, kVacationManualStep - 1);
    return earlier;
}

TEST(VacationFileSchema, ACompanyOfTheEarlierStepOpensWithItsVacationRowsKept) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("torq-vacation-upgrade-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    auto earlier = earlierCatalogue();
    ASSERT_EQ(kVacationManualStep - 1, earlier->version(db::DatabaseKind::Company));
    {
        db::Installation installation(root, earlier, torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        session.use("py009").append({{"py900", Value::character(kCompany)},
                                     {"py901", Value::character(kFirst)},
                                     {"py904", Value::numeric(money("50.00"))}});
    }
    {
        db::Installation installation(root, payrollCatalogue(),
                                      torq::testing::databaseOptions(root, false));
        db::Location location(installation, "LOC1");
        EXPECT_EQ(payrollCatalogue()->version(db::DatabaseKind::Company),
                  location.companyDatabase()->schemaVersion());
        db::Session session(location);
        db::Cursor& rows = session.use("py009");
        rows.goTop();
        ASSERT_FALSE(rows.eof());
        EXPECT_EQ("50.00", rows.decimal("py904").toString(2));
        EXPECT_EQ("", rows.text("py915"));
        EXPECT_EQ(money("50.00"), vacation_owed(session, kCompany, kFirst));
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace torq::payroll

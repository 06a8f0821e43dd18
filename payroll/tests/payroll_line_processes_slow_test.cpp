// Two workstations accepting the same payroll line: each opened it before
// either accepted, so whichever accepts second finds it changed and writes
// nothing, whether they accept one after the other or at the same moment.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "payroll/line_save.h"
#include "payroll/tax_year_table.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

constexpr const char* kFile = "200001";

TORQ_CHILD(PayrollLineChild) {
    torq::testing::OpenedCompany company(folder, payrollCatalogue());
    std::optional<LineSnapshot> loaded;
    torq::testing::serveCommands([&](const std::string& verb, std::istringstream& words) {
        if (verb == "load") {
            loaded = readLineSnapshot(company.session, kCompany, kFile, kWeekly);
            torq::testing::reply(loaded ? "loaded" : "none");
        } else if (verb == "accept") {
            std::string bonus;
            words >> bonus;
            LineEdit edit;
            edit.employee = kWeekly;
            edit.payCode = "W";
            edit.salary = money("1000.00");
            edit.bonus = money(bonus.c_str());
            LineCalculation calculation;
            calculation.figures = &deductionFigures();
            const LineSaveResult r =
                acceptPayrollLine(company.session, kCompany, kFile, *loaded, edit, calculation);
            torq::testing::reply(r.status == LineSaveStatus::saved ? "saved"
                                                                   : "refused " + r.message);
        }
    });
}

class PayrollLineProcessesTest : public PayrollTest {
  protected:
    void SetUp() override {
        PayrollTest::SetUp();
        append("py001", {{"py100", Value::character(kCompany)},
                         {"py101", Value::character(kWeekly)},
                         {"py123", Value::character("Y")},
                         {"py124", Value::character("W")},
                         {"py167", Value::character("ON ")},
                         {"py126", Value::numeric(money("40.00"))},
                         {"py128", Value::numeric(money("52000"))}});
        append("py003", {{"py300", Value::character(kCompany)},
                         {"py301", Value::character(kFile)},
                         {"py306", Value::date(Date::fromYmd(2024, 3, 15))}});
        LineCalculation calculation;
        calculation.figures = &deductionFigures();
        ASSERT_EQ(addPayrollLine(*session_, kCompany, kFile, kWeekly, calculation).status,
                  LineSaveStatus::saved);
    }

    Decimal storedBonus() {
        reopenSession();
        db::Cursor& l = session_->use("py004", "bonus");
        l.setOrder("PY004A");
        l.seek(std::string("ABC  ") + kFile + kWeekly);
        const Decimal bonus = l.decimal("py438");
        session_->close("bonus");
        return bonus;
    }

    void reopenSession() {
        if (!session_) session_ = std::make_unique<db::Session>(*location_);
    }
};

TEST_F(PayrollLineProcessesTest, TheSecondToAcceptALineBothOpenedWritesNothing) {
    session_.reset();
    torq::testing::ChildProcess first(
        torq::testing::ChildSteps("PayrollLineChild", root_.string()));
    torq::testing::ChildProcess second(
        torq::testing::ChildSteps("PayrollLineChild", root_.string()));

    // One after the other.
    EXPECT_EQ(first.send("load"), "loaded");
    EXPECT_EQ(second.send("load"), "loaded");
    EXPECT_EQ(first.send("accept 100.00"), "saved");
    EXPECT_EQ(second.send("accept 200.00"), std::string("refused ") + kLineChangedMessage);
    EXPECT_EQ(storedBonus(), money("100.00"));
    session_.reset();

    // At the same moment: one stores its bonus, the other is told.
    EXPECT_EQ(first.send("load"), "loaded");
    EXPECT_EQ(second.send("load"), "loaded");
    first.post("accept 300.00");
    second.post("accept 400.00");
    const std::string a = first.answer(std::chrono::seconds(60));
    const std::string b = second.answer(std::chrono::seconds(60));
    const std::vector<std::string> answers = {a, b};
    const int saved = int(a == "saved") + int(b == "saved");
    EXPECT_EQ(saved, 1) << a << " / " << b;
    for (const std::string& other : answers)
        if (other != "saved") {
            EXPECT_EQ(other, std::string("refused ") + kLineChangedMessage);
        }
    EXPECT_EQ(storedBonus(), a == "saved" ? money("300.00") : money("400.00"));
}

}  // namespace
}  // namespace torq::payroll

// A payroll cheque void and a history correction of the same row, pressed
// at once in two running copies of the program: each waits for the other
// and then does its work, whichever comes first, and neither fails on the
// other's locks.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include "framework/app_ids.h"
#include "payroll/cheque_void.h"
#include "payroll/history_edit.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/cheque_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

const Date kToday = Date::fromYmd(2024, 6, 20);

std::shared_ptr<db::Catalogue> voidCatalogue() {
    auto catalogue = payrollCatalogue();
    framework::declareAuditAndIdTables(*catalogue);
    return catalogue;
}

// "void <employee>" voids the employee's cheque of kChequeFile, "correct
// <employee>" raises the pension of its history row by 1.00; each answers
// "started" once it has read what it works on, then what came of it.
TORQ_CHILD(VoidOrCorrectChild) {
    torq::testing::OpenedCompany company(folder, voidCatalogue());
    torq::testing::serveCommands([&](const std::string& verb, std::istringstream& words) {
        std::string employee;
        words >> employee;
        try {
            if (verb == "void") {
                long long line = 0;
                for (const VoidableCheque& c :
                     voidableChequesAfter(company.session, kCompany, kChequeFile, "", 10))
                    if (c.employee == employee) line = c.lineRecno;
                ChequeVoidRequest r;
                r.company = kCompany;
                r.user = "SUPERVISOR";
                r.payrollNumber = kChequeFile;
                r.lineRecno = line;
                r.today = kToday;
                torq::testing::reply("started");
                const ChequeVoidResult done = void_payroll_cheque(company.session, r);
                torq::testing::reply(done.done ? "voided" : "refused " + done.message);
            } else if (verb == "correct") {
                const HistoryChoice c{kCompany, kChequeFile, kChequeRegister, employee};
                const HistoryEdit opened = readHistoryEdit(company.session, c);
                HistoryAmounts typed = opened.amounts;
                Decimal& pension = typed[size_t(historyAmountIndex("py536"))];
                pension = pension + money("1.00");
                torq::testing::reply("started");
                const HistorySaveResult r =
                    saveHistoryEdit(company.session, c, opened, typed, "SUPERVISOR", kToday, true);
                torq::testing::reply(r.saved ? "saved" : "refused " + r.message);
            }
        } catch (const std::exception& e) {
            torq::testing::reply(std::string("failed ") + e.what());
        }
    });
}

class ChequeVoidProcessesTest : public ChequeRunTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override { return voidCatalogue(); }
    std::unique_ptr<torq::testing::ChildProcess> child() {
        return std::make_unique<torq::testing::ChildProcess>(
            torq::testing::ChildSteps("VoidOrCorrectChild", root_.string()));
    }
};

// The employee's line is held by the test while both are pressed, so that
// both are waiting when it is let go: the first press holds what it has
// taken, and the second must wait for it rather than hold something the
// first still needs.
TEST_F(ChequeVoidProcessesTest, AVoidAndACorrectionPressedAtOnceBothCompleteInEitherOrder) {
    postFiveLines();
    ASSERT_TRUE(run("1001").updated);
    auto voider = child();
    auto corrector = child();
    const char* employees[] = {kFirst, kSecond, kThird, kFourth, kFifth};
    for (int round = 0; round < 5; ++round) {
        const std::string employee = employees[round];
        const bool voidFirst = round % 2 == 0;
        SCOPED_TRACE(employee + (voidFirst ? ": void first" : ": correction first"));
        db::Cursor& line = session_->use("py004", "held_line");
        for (line.goTop(); !line.eof() && line.text("py402") != employee; line.skip()) {
        }
        ASSERT_FALSE(line.eof());
        ASSERT_TRUE(line.lock());
        torq::testing::ChildProcess& first = voidFirst ? *voider : *corrector;
        torq::testing::ChildProcess& second = voidFirst ? *corrector : *voider;
        first.post((voidFirst ? "void " : "correct ") + employee);
        ASSERT_EQ("started", first.answer(std::chrono::seconds(60)));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        second.post((voidFirst ? "correct " : "void ") + employee);
        ASSERT_EQ("started", second.answer(std::chrono::seconds(60)));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        line.unlock();
        session_->close("held_line");
        const std::string voided = voider->answer(std::chrono::seconds(60));
        const std::string corrected = corrector->answer(std::chrono::seconds(60));
        EXPECT_EQ("voided", voided);
        // A correction after the void finds the row void and says so; one
        // before it is saved, and the void takes the cheque as written.
        if (voidFirst)
            EXPECT_EQ(std::string("refused ") + kHistoryChangedMessage, corrected);
        else
            EXPECT_EQ("saved", corrected);
        const auto row = rowsWhere("py005", "py502", employee).at(0);
        EXPECT_EQ("*", textOf(row.at("py548")));
        EXPECT_EQ(voidFirst ? money("0.00") : money("1.00"), row.at("py536").asDecimal());
    }
}

}  // namespace
}  // namespace torq::payroll

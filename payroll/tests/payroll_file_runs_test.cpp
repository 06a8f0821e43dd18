// The payroll's runs to a file under the run's progress: the pay
// statements' PDF, the direct-deposit bank file and the payroll cheques'
// PDF, each cancelled at once, part way through its reading and while it
// writes (no file under its name, a file there before as it was, no
// creation number spent), and each to its end saying what it did.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "framework/program_folders.h"
#include "framework/testing/cancel_after.h"
#include "payroll/payroll_bank_file.h"
#include "payroll/payroll_cheques.h"
#include "payroll/statement_file_run.h"
#include "platform/db/cursor.h"
#include "platform/testing/read_back.h"
#include "support/cheque_fixture.h"

namespace torq::payroll::testing {
namespace {

namespace fs = std::filesystem;
using torq::testing::hasPhrase;
using torq::testing::pdfPages;
using torq::testing::readFile;

using framework::testing::CancelAfter;

// The five posted lines of kChequeFile: the register's statements, its
// deposits (every employee with an account) and its cheques.
class PayrollFileRunsTest : public ChequeRunTest {
  protected:
    void SetUp() override {
        ChequeRunTest::SetUp();
        if (HasFatalFailure()) return;
        postFiveLines();
        for (const char* e : {kFirst, kSecond, kThird, kFourth, kFifth})
            setEmployee(e, {{"py118", Value::character("003-12345-000001234567")}});
        append("py002", {{"py200", Value::character(kCompany)},
                         {"py201", Value::character("1234567890")},
                         {"py202", Value::numeric(Decimal::fromInt(7))},
                         {"py203", Value::character("00330")},
                         {"py204", Value::character("MAPLE MOTORS")},
                         {"py205", Value::character("MAPLE MOTORS LTD")},
                         {"py206", Value::character("00011")},
                         {"py207", Value::character("998877")}});
    }

    std::string file(const std::string& name) const { return (root_ / name).string(); }

    long long creationNumber() {
        db::Cursor& row = session_->use("py002", "check_py002");
        row.goTop();
        const long long n = row.decimal("py202").scaled(0);
        session_->close("check_py002");
        return n;
    }

    long long fileRecno() {
        db::Cursor& headers = session_->use("py003", "check_py003");
        long long recno = 0;
        for (headers.goTop(); !headers.eof(); headers.skip())
            if (headers.text("py301") == kChequeFile) recno = headers.recno();
        session_->close("check_py003");
        return recno;
    }

    struct Case {
        const char* name;
        const char* reading;  // the units of its reading stretch
        const char* writing;  // of its writing stretch; empty: none
        std::string path;
        std::function<framework::RunResult(framework::RunProgress&)> run;
    };

    std::vector<Case> cases() {
        StatementFileRun statements;
        statements.request.company = kCompany;
        statements.request.payrollNumber = kChequeFile;
        statements.file = file("statements.pdf");
        statements.dealerName = "MAPLE MOTORS";
        statements.layoutFolders = framework::layoutFolders(nullptr);
        PayrollBankChoice choice;
        choice.company = kCompany;
        choice.files = {fileRecno()};
        choice.history = true;  // the posted lines
        return {
            {"statements", "Statements", "Statements written", statements.file,
             [this, statements](framework::RunProgress& p) {
                 return writeStatementsFile(*session_, statements, p);
             }},
            {"bank file", "Payroll lines", "", file("deposits.txt"),
             [this, choice](framework::RunProgress& p) {
                 return payrollBankFileRun(*session_, choice, shell::BankFormat::Royal,
                                           file("deposits.txt"), p);
             }},
            {"cheques", "Cheques", "Cheques written", file("cheques.pdf"),
             [this](framework::RunProgress& p) {
                 ChequeRunPlan p1 = plan(request("1001"));
                 return writePayrollChequesPdf(*session_, p1, "", framework::layoutFolders(nullptr),
                                               file("cheques.pdf"), p);
             }},
        };
    }
};

TEST_F(PayrollFileRunsTest, EachRunCancelledLeavesNoFileAndTheOneThereBeforeAndSaysSo) {
    for (const Case& c : cases()) {
        const struct {
            long long after;
            const char* units;
        } stops[] = {{0, ""}, {2, c.reading}, {1, c.writing}};
        for (const auto& stop : stops) {
            if (std::string(stop.units).empty() && stop.after > 0) continue;
            SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(stop.after) + " " +
                         stop.units);
            { std::ofstream(c.path) << "before"; }
            CancelAfter progress(stop.after, stop.units);
            const framework::RunResult result = c.run(progress);
            EXPECT_TRUE(result.cancelled) << result.note.toStdString();
            EXPECT_EQ("Cancelled: no file was written.", result.note.toStdString());
            EXPECT_EQ("before", readFile(c.path));
            const std::string name = fs::path(c.path).filename().string();
            for (const fs::directory_entry& e : fs::directory_iterator(root_)) {
                const std::string other = e.path().filename().string();
                EXPECT_TRUE(other == name || other.find(name) == std::string::npos)
                    << "a partial file left: " << other;
            }
            EXPECT_EQ(7, creationNumber()) << "no creation number spent";
        }
    }
}

TEST_F(PayrollFileRunsTest, EachRunToItsEndWritesEveryUnitAndSaysWhatItDid) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        framework::RunProgress progress;
        const framework::RunResult result = c.run(progress);
        EXPECT_FALSE(result.cancelled);
        const std::string note = result.note.toStdString();
        if (std::string(c.name) == "statements") {
            EXPECT_EQ("Payroll Information Sheets: 5 statements written to " + c.path + ".", note);
            const std::vector<std::string> pages = pdfPages(c.path);
            ASSERT_EQ(5u, pages.size());
            EXPECT_TRUE(hasPhrase(pages[4], "FOX")) << pages[4];
        } else if (std::string(c.name) == "bank file") {
            EXPECT_EQ("Bank file " + c.path +
                          " written: 5 deposit(s), 0 exception(s), creation number 0007.",
                      note);
            EXPECT_NE(std::string::npos, readFile(c.path).find("FOX"));
            EXPECT_EQ(8, creationNumber());
        } else {
            EXPECT_EQ("Payroll cheques 1001 to 1005 written for 5 lines.", note);
            const std::vector<std::string> pages = pdfPages(c.path);
            ASSERT_FALSE(pages.empty());
            EXPECT_TRUE(hasPhrase(pages.back(), "ERIC FOX")) << pages.back();
        }
    }
}

TEST_F(PayrollFileRunsTest, ARunWithNothingToWriteWritesNoFile) {
    StatementFileRun statements;
    statements.request.company = kCompany;
    statements.request.payrollNumber = "799999";
    statements.file = file("none.pdf");
    statements.layoutFolders = framework::layoutFolders(nullptr);
    framework::RunProgress progress;
    EXPECT_EQ("Payroll Information Sheets: no statement to print.",
              writeStatementsFile(*session_, statements, progress).note.toStdString());
    ChequeRunPlan none;
    EXPECT_EQ("No payroll cheque to print.",
              writePayrollChequesPdf(*session_, none, "", framework::layoutFolders(nullptr),
                                     file("none.pdf"), progress)
                  .note.toStdString());
    EXPECT_FALSE(fs::exists(file("none.pdf")));
}

}  // namespace
}  // namespace torq::payroll::testing

// Copies of the program writing the payroll bank file of one register: two
// at once give their files two creation numbers, each file whole, and a
// copy killed at a random moment of its writing leaves under the chosen
// name the whole file or nothing, with the creation number raised exactly
// when the file is there.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "payroll/payroll_bank_file.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "platform/testing/read_back.h"
#include "support/payroll_fixture.h"

namespace torq::payroll::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Each employee gets one payroll line, so this is also the record count that a complete file
// reports in the helper's answer.
constexpr int kEmployees = 4000;
constexpr const char* kFile = "000010";

// The helper's side, one command a line, one answer a line:
//   open <root>              the installation, location LOC1
//   write <recno> <path>     the ROYAL file of that payroll file at `path`:
//                            "writing" first, then "written <creation number>
//                            <records>" or "refused <message>"
TORQ_CHILD(PayrollBankFileChild) {
    torq::testing::serveCompanyCommands(
        payrollCatalogue,
        [](db::Session* session, const std::string& command, std::istringstream& words) {
            // Returning false leaves any other command word unhandled here.
            if (command != "write") return false;
            long long recno = 0;
            std::string path;
            words >> recno >> path;
            // Sent before the work begins. The test starts its clock, or the delay before a kill,
            // at this answer, so sending it later would move the kills away from the writing.
            torq::testing::reply("writing");
            const PayrollBankChoice choice{kCompany, {recno}, false};
            int number = -1;
            // The callback receives the originator with the creation number for this file and
            // builds the text with it. The number is copied out on the way because the answer has
            // to report it.
            const shell::WrittenBankFile written =
                shell::writeBankFile(*session, kCompany, shell::OriginatorBlock::Payroll, path,
                                     [&](const shell::BankOriginator& o) {
                                         number = o.creationNumber;
                                         return shell::bankFileText(payrollBankParameters(
                                             *session, choice, shell::BankFormat::Royal, o));
                                     });
            // The record count exists only when a file was written; a refusal carries its message
            // instead.
            torq::testing::reply(written.file ? "written " + std::to_string(number) + " " +
                                                    std::to_string(written.file->count)
                                              : "refused " + written.refusal);
            return true;
        });
}

class BankFileCopy : public torq::testing::ChildProcess {
  public:
    // The name must match the one given to TORQ_CHILD above, which selects the code the new
    // process runs.
    BankFileCopy() : ChildProcess(torq::testing::ChildSteps{"PayrollBankFileChild"}) {}
};

// Fills one payroll file with 4000 lines and then gives up its session, so the copies work on
// committed rows. Each helper below that reads the data opens a session and drops it again.
class PayrollBankFileProcessesTest : public PayrollTest {
  protected:
    void SetUp() override {
        PayrollTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the session is used.
        if (HasFatalFailure()) return;
        // mkdtemp writes the final name over the X's in place, so the string has to be modifiable.
        std::string pattern = (fs::temp_directory_path() / "torq-payroll-bank-out-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        out_ = pattern;
        db::Session::Transaction unit(*session_);
        // py202 starts at 7: the first file written carries 7 and leaves 8 behind. The expected
        // numbers in both tests build on this.
        session_->use("py002", "fill_py002")
            .append({{"py200", Value::character(kCompany)},
                     {"py201", Value::character("1234567890")},
                     {"py202", Value::numeric(Decimal::fromInt(7))},
                     {"py203", Value::character("00330")},
                     {"py204", Value::character("MAPLE MOTORS")},
                     {"py205", Value::character("MAPLE MOTORS LTD")}});
        db::Cursor& header = session_->use("py003", "fill_py003");
        header.append({{"py300", Value::character(kCompany)},
                       {"py301", Value::character(kFile)},
                       {"py303", Value::character(" ")},
                       {"py304", Value::date(Date::fromYmd(2025, 3, 3))},
                       {"py305", Value::date(Date::fromYmd(2025, 3, 5))},
                       {"py306", Value::date(Date::fromYmd(2025, 3, 5))},
                       {"py307", Value::character("100000")}});
        // The record number is how the write command names the payroll file, so it is taken while
        // the cursor still stands on the appended header.
        recno_ = header.recno();
        db::Cursor& employees = session_->use("py001", "fill_py001");
        db::Cursor& lines = session_->use("py004", "fill_py004");
        // Numbers run from 300000 to 303999, and the last part of py118 from 1000000 to 1003999,
        // so no two employees share either and their widths stay constant.
        for (int e = 0; e < kEmployees; ++e) {
            const std::string number = std::to_string(300000 + e);
            employees.append(
                {{"py100", Value::character(kCompany)},
                 {"py101", Value::character(number)},
                 {"py102", Value::character("FIRST" + std::to_string(e))},
                 {"py104", Value::character("LAST")},
                 {"py118", Value::character("003-12345-" + std::to_string(1000000 + e))}});
            lines.append({{"py400", Value::character(kCompany)},
                          {"py401", Value::character(kFile)},
                          {"py402", Value::character(number)},
                          {"py408", Value::numeric(money("123.45"))}});
        }
        unit.commit();
        for (const char* alias : {"fill_py002", "fill_py003", "fill_py001", "fill_py004"})
            session_->close(alias);
        session_.reset();
    }
    void TearDown() override {
        session_.reset();
        std::error_code ec;
        // The error_code form does not throw, so a folder that cannot be removed does not keep the
        // base TearDown from running.
        fs::remove_all(out_, ec);
        PayrollTest::TearDown();
    }

    std::unique_ptr<BankFileCopy> copy() { return torq::testing::openedCopy<BankFileCopy>(root_); }
    // The helper reads the path as one blank-separated word, so it must not contain blanks.
    std::string writeCommand(const fs::path& path) const {
        return "write " + std::to_string(recno_) + " " + path.string();
    }
    // The creation number `py202`, read in a session of its own.
    int creationNumber() {
        session_ = newSession();
        const int n = static_cast<int>(rows("py002").at(0).at("py202").asDecimal().scaled(0));
        session_.reset();
        return n;
    }
    // The whole ROYAL file of the register carrying creation number `number`.
    std::string wholeFile(int number) {
        // Builds the expected bytes in this process with the same function the helper uses. The
        // originator fields repeat the py002 row from SetUp and must be kept in step with it.
        session_ = newSession();
        shell::BankOriginator o;
        o.id = "1234567890";
        o.creationNumber = number;
        o.dataCentre = "00330";
        o.shortName = "MAPLE MOTORS";
        o.longName = "MAPLE MOTORS LTD";
        const std::string bytes =
            shell::bankFileText(payrollBankParameters(*session_, {kCompany, {recno_}, false},
                                                      shell::BankFormat::Royal, o))
                .bytes;
        session_.reset();
        return bytes;
    }
    // The files in the output folder whose names do not start with a dot.
    std::vector<std::string> placedFiles() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(out_)) {
            const std::string name = entry.path().filename().string();
            // A killed copy may leave unfinished work under a dotted name; that does not count as
            // a file under the chosen name.
            if (name[0] != '.') out.push_back(name);
        }
        return out;
    }

    fs::path out_;
    long long recno_ = 0;
};

TEST_F(PayrollBankFileProcessesTest, TwoCopiesWritingAtOnceGetTwoNumbersAndTwoWholeFiles) {
    auto first = copy();
    auto second = copy();
    const fs::path a = out_ / "A.TXT", b = out_ / "B.TXT";
    // Both commands are posted before either answer is awaited, so that the two writings overlap.
    first->post(writeCommand(a));
    second->post(writeCommand(b));
    EXPECT_EQ("writing", first->answer(seconds(60)));
    EXPECT_EQ("writing", second->answer(seconds(60)));
    const std::string doneA = first->answer(seconds(120));
    const std::string doneB = second->answer(seconds(120));
    const std::string records = " " + std::to_string(kEmployees);
    // Which copy draws 7 and which 8 is left open; the later checks only require that they differ
    // and that py202 ends at 9, after two draws.
    ASSERT_TRUE(doneA == "written 7" + records || doneA == "written 8" + records) << doneA;
    ASSERT_TRUE(doneB == "written 7" + records || doneB == "written 8" + records) << doneB;
    EXPECT_NE(doneA, doneB) << "two files were given one creation number";
    EXPECT_EQ(9, creationNumber());
    // "written " is eight characters long, so index 8 is the number, a single digit here.
    const int numberA = doneA[8] - '0';
    EXPECT_EQ(wholeFile(numberA), torq::testing::readFile(a.string()));
    // The two numbers add up to 15, so the other file carries 15 - numberA: 8 if this one has 7.
    EXPECT_EQ(wholeFile(15 - numberA), torq::testing::readFile(b.string()));
}

TEST_F(PayrollBankFileProcessesTest, ACopyKilledWhileWritingLeavesTheWholeFileOrNoneAndItsNumber) {
    // How long one writing takes, for the moments of the kills.
    milliseconds span{};
    {
        auto timing = copy();
        const fs::path path = out_ / "TIMING.TXT";
        ASSERT_EQ("writing", timing->send(writeCommand(path), seconds(60)));
        const auto started = std::chrono::steady_clock::now();
        ASSERT_EQ("written 7 " + std::to_string(kEmployees), timing->answer(seconds(120)));
        span = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - started);
        // Removed so that the count at the end finds only files left by the killed copies.
        fs::remove(path);
    }
    // The fixed seed repeats the draws, but the delays also depend on the measured span and so
    // differ between runs.
    std::mt19937 random(135);
    int whole = 0, none = 0, spent = 0;
    int number = creationNumber();
    for (int kill = 0; kill < 40; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const fs::path path = out_ / ("PAY" + std::to_string(kill) + ".TXT");
        {
            auto killed = copy();
            killed->post(writeCommand(path));
            ASSERT_EQ("writing", killed->answer(seconds(60)));
            // The delay runs from 1 ms to a quarter beyond the measured time: a span of 400 ms
            // gives 1 to 501. Some kills can thus fall after the file is complete, and the added 1
            // keeps the range valid for a span of 0.
            std::this_thread::sleep_for(milliseconds(
                std::uniform_int_distribution<long long>(1, span.count() * 5 / 4 + 1)(random)));
            killed->killHard();
        }
        const int after = creationNumber();
        if (fs::exists(path)) {
            // `number` is the value stored before this copy ran, so it is the one its file must
            // carry, with the next one stored afterwards.
            EXPECT_EQ(wholeFile(number), torq::testing::readFile(path.string()));
            EXPECT_EQ(number + 1, after) << "a file in place whose number may be drawn again";
            ++whole;
        } else if (after == number) {
            ++none;
        } else {
            // Stopped between the commit and the rename: a number without a
            // file, never a file without its number.
            EXPECT_EQ(number + 1, after);
            ++spent;
        }
        // A number spent without a file is not drawn again, so the next round starts from the
        // stored value and not from a count of files.
        number = after;
    }
    // Each round uses a new name, so the files in place must match the rounds counted as whole,
    // one for one.
    EXPECT_EQ(size_t(whole), placedFiles().size());
    std::printf("bank files whole %d, none %d, numbers spent without a file %d\n", whole, none,
                spent);
}

}  // namespace
}  // namespace torq::payroll::testing

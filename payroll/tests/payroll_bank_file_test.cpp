// The payroll bank file: each format's file of one register against its
// golden copy, the net pay summed per employee over the ticked files, the
// lines and files left out, the creation number raised after the file and
// the blank-name refusal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "payroll/payroll_bank_file.h"
#include "payroll/payroll_files.h"
#include "platform/testing/read_back.h"
#include "support/register_fixture.h"

namespace torq::payroll::testing {
namespace {

namespace fs = std::filesystem;
using torq::testing::readFile;
using shell::BankFormat;

constexpr const char* kThird = "000103";
constexpr const char* kFourth = "000104";
constexpr const char* kAnneAccount = "003-12345-000001234567";

std::string golden(const std::string& name) {
    return std::string(TORQ_PAYROLL_GOLDEN) + "/" + name;
}

// Positions `from` to `to` (1-based, inclusive) of a record.
std::string at(const std::string& record, size_t from, size_t to) {
    return record.substr(from - 1, to - from + 1);
}

// The records of a file: each the text before its CR LF.
std::vector<std::string> records(const std::string& bytes) {
    std::vector<std::string> out;
    for (size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        out.push_back(bytes.substr(at, end - at));
    return out;
}

// One register: ANNE B. ROY paid by deposit, PAUL LEE without a bank
// account, a third employee at 0.00; with `summed` a second file in which
// ANNE is paid again and a fourth employee with an account.
class PayrollBankFileTest : public RegisterTest {
  protected:
    void SetUp() override {
        RegisterTest::SetUp();
        if (HasFatalFailure()) return;
        setEmployee(kFirst, {{"py118", Value::character(kAnneAccount)}});
        append("py001", {{"py100", Value::character(kCompany)},
                         {"py101", Value::character(kThird)},
                         {"py102", Value::character("ZERO")},
                         {"py104", Value::character("PAY")},
                         {"py118", Value::character("004-22222-7654321")}});
        append("py001", {{"py100", Value::character(kCompany)},
                         {"py101", Value::character(kFourth)},
                         {"py102", Value::character(" MARIE ")},
                         {"py103", Value::character("J")},
                         {"py104", Value::character("TREMBLAY-ST-GERMAIN")},
                         {"py118", Value::character("010-00011-123456789012")}});
        append("py002", {{"py200", Value::character(kCompany)},
                         {"py201", Value::character("1234567890")},
                         {"py202", Value::numeric(Decimal::fromInt(7))},
                         {"py203", Value::character("00330")},
                         {"py204", Value::character("MAPLE MOTORS")},
                         {"py205", Value::character("MAPLE MOTORS LTD")},
                         {"py206", Value::character("00011")},
                         {"py207", Value::character("998877")}});
    }

    long long header(const std::string& number, const std::string& reg, Date creation,
                     Date deposit, const std::string& status = " ",
                     const std::string& company = kCompany) {
        return append("py003", {{"py300", Value::character(company)},
                                {"py301", Value::character(number)},
                                {"py303", Value::character(status)},
                                {"py304", Value::date(creation)},
                                {"py305", Value::date(deposit)},
                                {"py306", Value::date(deposit)},
                                {"py307", Value::character(reg)}});
    }
    long long line(const std::string& file, const std::string& employee, const char* net,
                   const std::string& posted = " ", const std::string& company = kCompany) {
        return append("py004", {{"py400", Value::character(company)},
                                {"py401", Value::character(file)},
                                {"py402", Value::character(employee)},
                                {"py408", amount(net)},
                                {"py409", Value::character(posted)}});
    }

    // The scenario's file 000010: created 3 March 2025, deposit 5 March.
    long long scenario() {
        const long long recno =
            header("000010", "100000", Date::fromYmd(2025, 3, 3), Date::fromYmd(2025, 3, 5));
        line("000010", kSecond, "500.00");
        line("000010", kFirst, "1234.56");
        line("000010", kThird, "0.00");
        return recno;
    }
    // File 000009, deposit 31 December 2024, ticked with the scenario's:
    // ANNE's 100.00 joins her row, dated by this lower file; MARIE is new.
    long long earlier() {
        const long long recno = header("000009", "100000", Date::fromYmd(2024, 12, 20),
                                       Date::fromYmd(2024, 12, 31));
        line("000009", kFirst, "100.00");
        line("000009", kFourth, "2000.01");
        return recno;
    }

    PayrollBankChoice choice(std::vector<long long> files, bool history = false) const {
        return {kCompany, std::move(files), history};
    }
    shell::BankOriginator originator() const {
        shell::BankOriginator o;
        o.id = "1234567890";
        o.creationNumber = 7;
        o.dataCentre = "00330";
        o.shortName = "MAPLE MOTORS";
        o.longName = "MAPLE MOTORS LTD";
        o.returnTransit = "00011";
        o.returnAccount = "998877";
        return o;
    }
    shell::BankFileResult file(const PayrollBankChoice& c, BankFormat format) {
        return shell::bankFileText(payrollBankParameters(*session_, c, format, originator()));
    }
    int creationNumber() {
        return static_cast<int>(rows("py002").at(0).at("py202").asDecimal().scaled(0));
    }
};

// Every format's file of the scenario alone and of it ticked with an
// earlier file, byte for byte against the golden copies.
TEST_F(PayrollBankFileTest, EveryFormatMatchesItsGoldenFiles) {
    const long long ten = scenario();
    const long long nine = earlier();
    const struct {
        const char* name;
        std::vector<long long> files;
    } cases[] = {{"scenario", {ten}}, {"summed", {ten, nine}}};
    for (const shell::BankFormatEntry& f : shell::bankFormats()) {
        for (const auto& c : cases) {
            const std::string name = std::string(f.code) + "-" + c.name + ".txt";
            const std::string bytes = file(choice(c.files), f.format).bytes;
            if (std::getenv("TORQ_WRITE_GOLDEN")) {
                std::ofstream(golden(name), std::ios::binary) << bytes;
                continue;
            }
            EXPECT_EQ(readFile(golden(name)), bytes) << name;
        }
    }
}

// The scenario's ROYAL file field by field, so that a golden copy written
// wrong would show.
TEST_F(PayrollBankFileTest, RoyalScenarioHoldsTheOriginatorTheDepositAndTheTotals) {
    const shell::BankFileResult f = file(choice({scenario()}), BankFormat::Royal);
    ASSERT_EQ("", f.refusal);
    EXPECT_EQ(0u, f.bytes.find("$$AAPDSTD0152[PROD[NL$$\r\n"));
    EXPECT_EQ("\r\n", f.bytes.substr(f.bytes.size() - 2)) << "the trailer ends its line";
    const auto rec = records(f.bytes);
    ASSERT_EQ(4u, rec.size());
    EXPECT_EQ("000001AHDR1234567890", at(rec[1], 1, 20));
    EXPECT_EQ("MAPLE MOTORS LTD              ", at(rec[1], 21, 50));
    EXPECT_EQ("0007" "2025062" "CAD1", at(rec[1], 51, 65));
    EXPECT_EQ("000002C", at(rec[2], 1, 7));
    EXPECT_EQ("000101", at(rec[2], 22, 27));
    EXPECT_EQ("000" "00312345000001234567", at(rec[2], 41, 63));
    EXPECT_EQ("0000123456", at(rec[2], 71, 80));
    EXPECT_EQ("2025064", at(rec[2], 87, 93));
    EXPECT_EQ("ANNE B. ROY                   ", at(rec[2], 94, 123));
    EXPECT_EQ("000003ZTRL1234567890000001" "00000000123456", at(rec[3], 1, 40));
    for (size_t i = 1; i < rec.size(); ++i) EXPECT_EQ(152u, rec[i].size()) << i;
    // PAUL LEE has no account; the employee at 0.00 appears nowhere.
    ASSERT_EQ(1u, f.exceptions.size());
    EXPECT_EQ(0u, f.exceptions[0].find("PAUL LEE "));
    EXPECT_NE(std::string::npos, f.exceptions[0].find("$    500.00  > MISSING BANK NUMBER"));
    EXPECT_EQ(std::string::npos, f.bytes.find("ZERO PAY"));
}

TEST_F(PayrollBankFileTest, SumsNetPayPerEmployeeInTheOrderFirstMet) {
    const long long ten = scenario();
    const long long nine = earlier();
    // Left out: a deleted line, a posted line, another company's lines.
    const long long deleted = line("000010", kFourth, "5.00");
    {
        db::Cursor& c = session_->use("py004", "drop");
        c.go(deleted);
        c.markDeleted();
        session_->close("drop");
    }
    line("000009", kSecond, "40.00", "*");
    const long long other =
        header("000010", "100000", Date::fromYmd(2025, 3, 3), Date::fromYmd(2025, 3, 5), " ",
               kOtherCompany);
    line("000010", kFirst, "900.00", " ", kOtherCompany);

    // Ticked in any order, read in payroll-number order: 000009 first.
    const auto rows = temporaryPayrollTable(*session_, choice({ten, other, nine}));
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(kFirst, rows[0].employee);
    EXPECT_EQ("000009", rows[0].payroll);
    EXPECT_EQ(money("1334.56"), rows[0].net);
    EXPECT_EQ(Date::fromYmd(2024, 12, 31), rows[0].payment);
    EXPECT_EQ(kFourth, rows[1].employee);
    EXPECT_EQ(money("2000.01"), rows[1].net);
    EXPECT_EQ(kSecond, rows[2].employee);
    EXPECT_EQ("000010", rows[2].payroll);
    EXPECT_EQ(money("500.00"), rows[2].net);
    EXPECT_EQ(Date::fromYmd(2025, 3, 5), rows[2].payment);

    // With the history the posted line counts too, and PAUL is met in 000009.
    const auto history = temporaryPayrollTable(*session_, choice({ten, nine}, true));
    ASSERT_EQ(3u, history.size());
    EXPECT_EQ(kSecond, history[1].employee);
    EXPECT_EQ("000009", history[1].payroll);
    EXPECT_EQ(money("540.00"), history[1].net);

    // One summed record dated by the lower file; the header's dates are the
    // higher file's; 31 December 2024 is day 366.
    const auto rec = records(file(choice({nine, ten}), BankFormat::Royal).bytes);
    ASSERT_EQ(5u, rec.size());
    EXPECT_EQ("2025062", at(rec[1], 55, 61));
    EXPECT_EQ("000002", at(rec[2], 1, 6));
    EXPECT_EQ("0000133456", at(rec[2], 71, 80));
    EXPECT_EQ("2024366", at(rec[2], 87, 93));
    EXPECT_EQ("000003", at(rec[3], 1, 6));
    EXPECT_EQ("000004ZTRL1234567890000002", at(rec[4], 1, 26));
}

// A negative total is an exception without the missing-account reason; a
// file of exceptions only still has its header and trailer and still takes
// a creation number.
TEST_F(PayrollBankFileTest, AFileOfExceptionsOnlyIsWrittenAndRaisesTheCreationNumber) {
    const long long recno =
        header("000020", "100001", Date::fromYmd(2025, 3, 3), Date::fromYmd(2025, 3, 5));
    line("000020", kFirst, "-12.00");
    line("000020", kSecond, "80.00");
    line("000020", "000199", "10.00");  // not on file
    char pattern[] = "/tmp/torq-payroll-bank-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const fs::path dir = pattern;
    const fs::path path = dir / "PAYROLL.TXT";
    const PayrollBankChoice c = choice({recno});
    const shell::WrittenBankFile written = shell::writeBankFile(
        *session_, kCompany, shell::OriginatorBlock::Payroll, path,
        [&](const shell::BankOriginator& o) {
            return shell::bankFileText(payrollBankParameters(*session_, c, BankFormat::Td, o));
        });
    ASSERT_TRUE(written.file.has_value()) << written.refusal;
    EXPECT_EQ(8, creationNumber());
    const auto rec = records(readFile(path.string()));
    ASSERT_EQ(2u, rec.size());
    EXPECT_EQ("0007", at(rec[0], 58, 61));
    EXPECT_EQ("T" "00000000" "00000000000000", at(rec[1], 1, 23));
    ASSERT_EQ(3u, written.file->exceptions.size());
    EXPECT_EQ(0u, written.file->exceptions[0].find("ANNE B. ROY "));
    EXPECT_EQ(std::string::npos, written.file->exceptions[0].find("MISSING"));
    EXPECT_NE(std::string::npos, written.file->exceptions[1].find("> MISSING BANK NUMBER"));
    EXPECT_EQ(std::string(50, ' ') + "  $     10.00  > MISSING BANK NUMBER",
              written.file->exceptions[2]);
    fs::remove_all(dir);
}

// The file carries the creation number the settings hold and raises it; an
// originator that has written no file yet (0) starts its bank's count at
// 0001, never 0000. Each record ends its own line and the file opens with
// its header.
TEST_F(PayrollBankFileTest, TheFirstFileOfAnOriginatorIsNumberedOne) {
    const long long recno =
        header("000021", "100002", Date::fromYmd(2025, 3, 3), Date::fromYmd(2025, 3, 5));
    line("000021", kFirst, "80.00");
    char pattern[] = "/tmp/torq-payroll-bank-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const fs::path dir = pattern;
    const struct {
        int stored;
        const char* written;
        int after;
    } cases[] = {{0, "0001", 2}, {1, "0001", 2}, {7, "0007", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        {
            db::Cursor& settings = session_->use("py002", "set_number");
            settings.goTop();
            settings.replace("py202", Value::numeric(Decimal::fromInt(c.stored)));
            session_->close("set_number");
        }
        const fs::path path = dir / "PAYROLL.TXT";
        const PayrollBankChoice ch = choice({recno});
        const shell::WrittenBankFile written = shell::writeBankFile(
            *session_, kCompany, shell::OriginatorBlock::Payroll, path,
            [&](const shell::BankOriginator& o) {
                return shell::bankFileText(payrollBankParameters(*session_, ch, BankFormat::Td, o));
            });
        ASSERT_TRUE(written.file.has_value()) << written.refusal;
        EXPECT_EQ(c.after, creationNumber());
        const std::string bytes = readFile(path.string());
        EXPECT_EQ('H', bytes.front()) << "the file opens with its header";
        EXPECT_EQ("\r\n", bytes.substr(bytes.size() - 2)) << "the trailer ends its line";
        const auto rec = records(bytes);
        ASSERT_EQ(3u, rec.size());
        EXPECT_EQ(c.written, at(rec[0], 58, 61));
        for (const std::string& r : rec) EXPECT_EQ(80u, r.size()) << r;
    }
    fs::remove_all(dir);
}

TEST_F(PayrollBankFileTest, HistoryListsPostedRegisteredFilesOnly) {
    header("000031", "100000", Date::fromYmd(2025, 3, 3), Date::fromYmd(2025, 3, 5));
    header("000032", "100000", Date::fromYmd(2025, 3, 3), Date::fromYmd(2025, 3, 5), "*");
    header("000033", "", Date::fromYmd(2025, 3, 3), Date::fromYmd(2025, 3, 5));
    const auto numbers = [&](FileSelection selection) {
        std::vector<std::string> out;
        for (const PayrollFileRow& r :
             payrollFilesBefore(*session_, {kCompany, false, selection}, "", 10))
            out.push_back(r.number);
        return out;
    };
    EXPECT_EQ((std::vector<std::string>{"000031"}), numbers(FileSelection::Registered));
    EXPECT_EQ((std::vector<std::string>{"000031", "000032"}),
              numbers(FileSelection::AnyRegistered));
}

TEST(PayrollBankFileName, AnEmptyNameOrOneWithABlankIsRefused) {
    for (const char* bad : {"", "   ", "MY FILE.TXT", "/tmp/a b/PAY.TXT"})
        EXPECT_EQ(kBlankFileNameMessage, bankFileNameFault(bad)) << '"' << bad << '"';
    for (const char* good : {"PAY.TXT", "  /tmp/PAY.TXT  "})
        EXPECT_EQ("", bankFileNameFault(good)) << '"' << good << '"';
}

}  // namespace
}  // namespace torq::payroll::testing

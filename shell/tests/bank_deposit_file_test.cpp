// The bank payment file: every record of the five banks' formats by
// position, the files of a few cases against their golden copies, the
// exceptions that get no record, the accounts shorter than their field,
// the numbers too wide for theirs, the text each position holds, and the
// safe write of the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "shell/bank_deposit_file.h"

namespace torq::shell {
namespace {

namespace fs = std::filesystem;

BankOriginator originator() {
    BankOriginator o;
    o.id = "1234567890";
    o.creationNumber = 7;
    o.dataCentre = "00310";
    o.shortName = "TORQ MOTORS";
    o.longName = "TORQ MOTORS OF NORTH BAY LTD";
    o.returnTransit = "01234";
    o.returnAccount = "100200300";
    return o;
}

BankDeposit deposit(const char* amount, const char* payee, const char* supplier, Date paid,
                    const char* account = "003-01234-000012345678") {
    BankDeposit d;
    d.amount = Decimal::parse(amount);
    d.payee = payee;
    d.reference = supplier;
    d.hsbcReference = std::string("000412-") + supplier;
    d.bankAccount = account;
    d.paymentDate = paid;
    return d;
}

BankFileParameters parameters(BankFormat format, std::vector<BankDeposit> deposits,
                              Date written = Date::fromYmd(2024, 1, 16)) {
    BankFileParameters p;
    p.format = format;
    p.originator = originator();
    p.fileDate = written;
    p.otherDate = written;
    // As the payables transfers give them: the TD and HSBC details carry the file's date.
    for (BankDeposit& d : deposits)
        if (d.creditDate.isEmpty()) d.creditDate = written;
    p.deposits = std::move(deposits);
    return p;
}

std::vector<BankDeposit> acme2() {
    return {deposit("123.45", "ACME SECOND SUPPLY", "ACME2", Date::fromYmd(2024, 1, 15))};
}

// Accounts shorter than the field: 7 digits typed short, 11 blank-filled.
std::vector<BankDeposit> shortAccounts() {
    return {
        deposit("10.00", "SEVEN DIGITS", "SEVEN", Date::fromYmd(2024, 1, 15), "004-55555-1234567"),
        deposit("20.00", "ELEVEN DIGITS", "ELEVN", Date::fromYmd(2024, 1, 15),
                "010-00042-12345678901 ")};
}

std::vector<BankDeposit> three() {
    return {deposit("123.45", "ACME SECOND SUPPLY", "ACME2", Date::fromYmd(2024, 1, 15)),
            deposit("1000.00", "NORTHERN PARTS SUPPLY INCORPORATED OF ONTARIO", "NPS",
                    Date::fromYmd(2024, 1, 12), "004-55555-987654321012"),
            deposit("111.11", "BAYSIDE TIRE", "BAY1", Date::fromYmd(2024, 1, 16),
                    "010-00042-000000000777")};
}

// The records of a file: each the text before its CR LF.
std::vector<std::string> records(const std::string& bytes) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t end = bytes.find("\r\n", at);
        EXPECT_NE(std::string::npos, end) << "every record ends with CR LF";
        if (end == std::string::npos) break;
        out.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

// The value at `index` (from 0) of an HSBC record, without its quotes.
std::string hsbcValue(const std::string& record, size_t index) {
    size_t from = 0;
    for (size_t i = 0; i < index; ++i) from = record.find("\",\"", from) + 3;
    if (index == 0) from = 1;
    return record.substr(from, record.find('"', from) - from);
}

// Positions first..last (1-based, inclusive) of a record.
std::string at(const std::string& record, size_t first, size_t last) {
    return record.substr(first - 1, last - first + 1);
}

TEST(BankDepositFile, RoyalFileOfOneTransferHoldsEveryPosition) {
    const BankFileResult r = bankFileText(parameters(BankFormat::Royal, acme2()));
    EXPECT_EQ("$$AAPDSTD0152", r.bytes.substr(0, 13)) << "the first record opens the file";
    EXPECT_EQ("\r\n", r.bytes.substr(r.bytes.size() - 2)) << "the last record ends its line";
    const auto rec = records(r.bytes);
    ASSERT_EQ(4u, rec.size());
    EXPECT_EQ("$$AAPDSTD0152[PROD[NL$$", rec[0]);
    const std::string& h = rec[1];
    ASSERT_EQ(152u, h.size());
    EXPECT_EQ("000001AHDR1234567890", at(h, 1, 20));
    EXPECT_EQ("TORQ MOTORS OF NORTH BAY LTD  ", at(h, 21, 50));
    EXPECT_EQ("0007", at(h, 51, 54));
    EXPECT_EQ("2024016", at(h, 55, 61));
    EXPECT_EQ("CAD1", at(h, 62, 65));
    EXPECT_EQ(std::string(86, ' '), at(h, 66, 151));
    EXPECT_EQ("N", at(h, 152, 152));
    const std::string& d = rec[2];
    ASSERT_EQ(152u, d.size());
    EXPECT_EQ("000002C   1234567890 ACME2", at(d, 1, 26));
    EXPECT_EQ(std::string(14, ' '), at(d, 27, 40));
    EXPECT_EQ("000", at(d, 41, 43));
    EXPECT_EQ("003", at(d, 44, 46));
    EXPECT_EQ("01234", at(d, 47, 51));
    EXPECT_EQ("000012345678", at(d, 52, 63));
    EXPECT_EQ("0000012345", at(d, 71, 80));
    EXPECT_EQ("2024015", at(d, 87, 93));
    EXPECT_EQ("ACME SECOND SUPPLY            ", at(d, 94, 123));
    EXPECT_EQ("E TORQ MOTORS    CAD CAN    N", at(d, 124, 152));
    const std::string& t = rec[3];
    ASSERT_EQ(152u, t.size());
    EXPECT_EQ("000003ZTRL1234567890", at(t, 1, 20));
    EXPECT_EQ("000001", at(t, 21, 26));
    EXPECT_EQ("00000000012345", at(t, 27, 40));
    EXPECT_EQ(std::string(28, '0'), at(t, 41, 68));
    EXPECT_EQ(1, r.count);
    EXPECT_EQ(12345, r.totalCents);
}

// The lengths of each format's records, header to trailer, with three credits.
TEST(BankDepositFile, EveryRecordHasItsFormatsLength) {
    const struct {
        BankFormat format;
        std::vector<size_t> lengths;
    } cases[] = {
        {BankFormat::Royal, {23, 152, 152, 152, 152, 152}},
        {BankFormat::Bmo, {80, 80, 80, 80, 80, 80, 80}},
        {BankFormat::Scotia, {36, 66, 75, 75, 75, 68}},
        {BankFormat::Td, {80, 80, 80, 80, 80}},
    };
    for (const auto& c : cases) {
        const auto rec = records(bankFileText(parameters(c.format, three())).bytes);
        ASSERT_EQ(c.lengths.size(), rec.size()) << static_cast<int>(c.format);
        for (size_t i = 0; i < rec.size(); ++i)
            EXPECT_EQ(c.lengths[i], rec[i].size()) << static_cast<int>(c.format) << " record " << i;
    }
}

std::string golden(const std::string& name) {
    return std::string(TORQ_SHELL_GOLDEN) + "/" + name;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each format's file of each case, byte for byte.
TEST(BankDepositFile, EveryFormatMatchesItsGoldenFiles) {
    const Date jan2 = Date::fromYmd(2025, 1, 2);
    const struct {
        const char* name;
        std::vector<BankDeposit> deposits;
        Date written;
    } cases[] = {
        {"none", {}, Date::fromYmd(2024, 1, 16)},
        {"acme2", acme2(), Date::fromYmd(2024, 1, 16)},
        {"three", three(), Date::fromYmd(2024, 1, 16)},
        {"december31",
         {deposit("250.00", "HARBOUR FUELS", "HARB", Date::fromYmd(2024, 12, 31))},
         jan2},
        {"accents",
         {deposit("75.50", "Éloïse \"Ça Va\" Çelik & Fils – Montréal", "ELOI",
                  Date::fromYmd(2024, 1, 15))},
         Date::fromYmd(2024, 1, 16)},
        {"short", shortAccounts(), Date::fromYmd(2024, 1, 16)},
    };
    for (const BankFormatEntry& f : bankFormats()) {
        for (const auto& c : cases) {
            const std::string name = std::string(f.code) + "-" + c.name + ".txt";
            const std::string bytes =
                bankFileText(parameters(f.format, c.deposits, c.written)).bytes;
            if (std::getenv("TORQ_WRITE_GOLDEN")) {
                std::ofstream(golden(name), std::ios::binary) << bytes;
                continue;
            }
            EXPECT_EQ(readFile(golden(name)), bytes) << name;
        }
    }
}

// The dates each format writes, with a cheque of 31 December in a file of 2 January.
TEST(BankDepositFile, RoyalAndScotiaDetailsCarryTheChequeDateTheOthersTheFileDate) {
    auto p = parameters(BankFormat::Royal,
                        {deposit("250.00", "HARBOUR FUELS", "HARB", Date::fromYmd(2024, 12, 31))},
                        Date::fromYmd(2025, 1, 2));
    EXPECT_EQ("2024366", at(records(bankFileText(p).bytes)[2], 87, 93));
    EXPECT_EQ("2025002", at(records(bankFileText(p).bytes)[1], 55, 61));
    p.format = BankFormat::Scotia;
    EXPECT_EQ("024366", at(records(bankFileText(p).bytes)[2], 15, 20));
    p.format = BankFormat::Td;
    EXPECT_EQ("020125", at(records(bankFileText(p).bytes)[1], 25, 30));
    p.format = BankFormat::Hsbc;
    EXPECT_NE(std::string::npos, records(bankFileText(p).bytes)[1].find("\"01/02/2025\""));
}

TEST(BankDepositFile, CreditsThatCannotBePaidAreExceptionsWithoutARecord) {
    const std::string payee = std::string("ZERO PAYEE") + std::string(40, ' ');
    const struct {
        const char* amount;
        const char* account;
        std::string line;
    } cases[] = {
        {"0.00", "003-01234-000012345678", payee + "  $      0.00"},
        {"12.00", "", payee + "  $     12.00  > MISSING BANK NUMBER"},
        {"12.00", "0A3-01234-000012345678", payee + "  $     12.00  > INSTITUTION NOT 3 DIGITS"},
        {"12.00", "003-0A234-000012345678", payee + "  $     12.00  > TRANSIT NOT 5 DIGITS"},
        {"12.00", "003-0123", payee + "  $     12.00  > TRANSIT NOT 5 DIGITS"},
        {"12.00", "003-01234-12A4567", payee + "  $     12.00  > ACCOUNT NOT 7 TO 12 DIGITS"},
        {"12.00", "003-01234-123456", payee + "  $     12.00  > ACCOUNT NOT 7 TO 12 DIGITS"},
        {"12.00", "003-01234-1234 5678", payee + "  $     12.00  > ACCOUNT NOT 7 TO 12 DIGITS"},
        {"100000000.00", "003-01234-000012345678",
         payee + "  $100000000.00  > AMOUNT OVER 99,999,999.99"},
        {"100000000.00", "003-01234-12A4567",
         payee + "  $100000000.00  > ACCOUNT NOT 7 TO 12 DIGITS  > AMOUNT OVER 99,999,999.99"},
    };
    for (const auto& c : cases) {
        auto deposits = acme2();
        deposits.insert(deposits.begin(), deposit(c.amount, "ZERO PAYEE", "ZP",
                                                  Date::fromYmd(2024, 1, 15), c.account));
        for (const BankFormatEntry& f : bankFormats()) {
            const BankFileResult r = bankFileText(parameters(f.format, deposits));
            ASSERT_EQ(1u, r.exceptions.size()) << c.account << " " << f.code;
            EXPECT_EQ(c.line, r.exceptions[0]) << f.code;
            EXPECT_EQ((std::vector<size_t>{1}), r.written) << f.code;
            EXPECT_EQ(1, r.count);
            EXPECT_EQ(12345, r.totalCents);
            EXPECT_TRUE(r.refusal.empty());
        }
        EXPECT_EQ("000002",
                  at(records(bankFileText(parameters(BankFormat::Royal, deposits)).bytes)[2], 1, 6))
            << "the exception takes no number";
    }
    EXPECT_EQ("  :BANK FILE EXCEPTIONS:\nA\nB\n", bankExceptionMessage({"A", "B"}));
}

// The account as the records lay it out: left-aligned and blank-filled in
// the fixed formats, as it stands in HSBC's.
TEST(BankDepositFile, ShortAccountsAreWrittenInEveryFormat) {
    const struct {
        BankFormat format;
        size_t details;      // the first detail record
        size_t first, last;  // the account's positions in it
        size_t length;       // of the detail record
    } cases[] = {
        {BankFormat::Royal, 2, 52, 63, 152},
        {BankFormat::Bmo, 2, 21, 32, 80},
        {BankFormat::Scotia, 2, 29, 40, 75},
        {BankFormat::Td, 1, 59, 70, 80},
    };
    for (const auto& c : cases) {
        const BankFileResult r = bankFileText(parameters(c.format, shortAccounts()));
        EXPECT_TRUE(r.exceptions.empty()) << static_cast<int>(c.format);
        const auto rec = records(r.bytes);
        const size_t details = c.details;
        ASSERT_LT(details + 1, rec.size()) << static_cast<int>(c.format);
        EXPECT_EQ("1234567     ", at(rec[details], c.first, c.last)) << static_cast<int>(c.format);
        EXPECT_EQ("12345678901 ", at(rec[details + 1], c.first, c.last))
            << static_cast<int>(c.format);
        EXPECT_EQ(c.length, rec[details].size()) << static_cast<int>(c.format);
        EXPECT_EQ(c.length, rec[details + 1].size()) << static_cast<int>(c.format);
    }
    const auto hsbc = records(bankFileText(parameters(BankFormat::Hsbc, shortAccounts())).bytes);
    ASSERT_EQ(4u, hsbc.size());
    EXPECT_NE(std::string::npos, hsbc[1].find(",\"000455555\",\"1234567\","));
    EXPECT_NE(std::string::npos, hsbc[2].find(",\"001000042\",\"12345678901\","));
    EXPECT_EQ("\"Z\",\"00000002\",\"00000000003000\"", hsbc[3]);
}

// Nothing is cut to its field: the largest amount is written whole, and a
// file whose count or total would not fit is refused without bytes.
TEST(BankDepositFile, NumbersWiderThanTheirFieldsRefuseTheFile) {
    const auto largest = deposit("99999999.99", "LARGEST", "BIG", Date::fromYmd(2024, 1, 15));
    EXPECT_EQ("9999999999",
              at(records(bankFileText(parameters(BankFormat::Bmo, {largest})).bytes)[2], 2, 11));

    const struct {
        BankFormat format;
        size_t credits;
        const char* amount;
        std::string refusal;
    } cases[] = {
        {BankFormat::Bmo, 99999, "1.00", ""},
        {BankFormat::Bmo, 100000, "1.00",
         "THE BANK FILE CANNOT BE WRITTEN: 100000 CREDITS, MORE THAN THE 99999 A BMO FILE HOLDS."},
        {BankFormat::Royal, 10000, "99999999.99", ""},
        {BankFormat::Royal, 10001, "99999999.99",
         "THE BANK FILE CANNOT BE WRITTEN: A TOTAL OF 1000099999899.99, MORE THAN THE "
         "999999999999.99 A ROYAL FILE HOLDS."},
        {BankFormat::Hsbc, 10001, "99999999.99",
         "THE BANK FILE CANNOT BE WRITTEN: A TOTAL OF 1000099999899.99, MORE THAN THE "
         "999999999999.99 A HSBC FILE HOLDS."},
    };
    for (const auto& c : cases) {
        std::vector<BankDeposit> many(
            c.credits, deposit(c.amount, "ACME", "ACME", Date::fromYmd(2024, 1, 15)));
        const BankFileResult r = bankFileText(parameters(c.format, std::move(many)));
        EXPECT_EQ(c.refusal, r.refusal) << c.credits;
        EXPECT_EQ(c.refusal.empty(), !r.bytes.empty()) << c.credits;
    }
    std::vector<BankDeposit> most(99999,
                                  deposit("1.00", "ACME", "ACME", Date::fromYmd(2024, 1, 15)));
    const auto rec = records(bankFileText(parameters(BankFormat::Bmo, std::move(most))).bytes);
    EXPECT_EQ("00000009999900", at(rec.back(), 21, 34)) << "the Z record's total";
    EXPECT_EQ("99999", at(rec.back(), 35, 39)) << "the Z record's count";
}

TEST(BankDepositFile, TextsHoldOneByteForEachCharacterTyped) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"Éloïse Ça Va", "Eloise Ca Va"},
        {"A\tB", "A B"},
        {"x–x", "x x"},
        {"ﬁls", " ls"},  // a ligature
        {"oﬃce", "o ce"},
        {"1½ ton", "1  ton"},  // a fraction
        {"TORQ™", "TORQ "},    // a symbol
        {"Ǆ", " "},            // a letter pair of its own
        {"étê", "ete"},        // accents typed apart, after their letters
        {"A🚗B", "A B"},        // outside the basic plane
    };
    for (const auto& c : cases) EXPECT_EQ(c.written, bankText(c.typed)) << c.typed;
}

// The HSBC payee is trimmed once its accents and quotes are gone.
TEST(BankDepositFile, HsbcPayeesHaveNoBlanksAroundThemAfterConversion) {
    const struct {
        const char* payee;
        const char* written;
    } cases[] = {
        {"ŒUVRES ÉLECTRIQUES", "\"UVRES ELECTRIQUES\""},
        {"EURO PARTS ™", "\"EURO PARTS\""},
        {"\"EURO PARTS\" ", "\"EURO PARTS\""},
        {"  BAYSIDE  TIRE  ", "\"BAYSIDE  TIRE\""},
    };
    for (const auto& c : cases) {
        const auto rec = records(
            bankFileText(parameters(BankFormat::Hsbc,
                                    {deposit("1.00", c.payee, "X", Date::fromYmd(2024, 1, 15))}))
                .bytes);
        EXPECT_NE(std::string::npos, rec[1].find(std::string(",") + c.written + ","))
            << c.payee << " in " << rec[1];
    }
}

TEST(BankDepositFile, HsbcValuesHoldNoQuote) {
    auto p =
        parameters(BankFormat::Hsbc,
                   {deposit("75.50", "Ann \"Big\" O'Neil", "ANN", Date::fromYmd(2024, 1, 15))});
    const auto rec = records(bankFileText(p).bytes);
    ASSERT_EQ(3u, rec.size());
    EXPECT_EQ("\"A\",\"1234567890\",\"0007\",\"01/16/2024\",\"CAD\"", rec[0]);
    EXPECT_EQ(
        "\"P\",\"000412-ANN\",\"000301234\",\"000012345678\",\"0000007550\",\"01/16/2024\","
        "\"Ann Big O'Neil\",\"100200300\",\"460\"",
        rec[1]);
    EXPECT_EQ("\"Z\",\"00000001\",\"00000000007550\"", rec[2]);
}

// Payroll's details each carry their employee's deposit date, whatever
// the header's.
TEST(BankDepositFile, EveryDetailCarriesItsOwnDates) {
    auto first = deposit("10.00", "ANN", "000001", Date::fromYmd(2025, 3, 5));
    first.creditDate = Date::fromYmd(2025, 3, 5);
    auto second = deposit("20.00", "BOB", "000002", Date::fromYmd(2025, 3, 12));
    second.creditDate = Date::fromYmd(2025, 3, 12);
    auto p = parameters(BankFormat::Td, {first, second}, Date::fromYmd(2025, 3, 14));
    const struct {
        BankFormat format;
        size_t record;  // of the first detail
        std::function<std::string(const std::string&)> date;
        const char* first;
        const char* second;
    } cases[] = {
        {BankFormat::Royal, 2, [](const std::string& r) { return at(r, 87, 93); }, "2025064",
         "2025071"},
        {BankFormat::Scotia, 2, [](const std::string& r) { return at(r, 15, 20); }, "025064",
         "025071"},
        {BankFormat::Td, 1, [](const std::string& r) { return at(r, 25, 30); }, "050325", "120325"},
        {BankFormat::Hsbc, 1, [](const std::string& r) { return hsbcValue(r, 5); }, "03/05/2025",
         "03/12/2025"},
    };
    for (const auto& c : cases) {
        p.format = c.format;
        const auto rec = records(bankFileText(p).bytes);
        EXPECT_EQ(c.first, c.date(rec[c.record])) << static_cast<int>(c.format);
        EXPECT_EQ(c.second, c.date(rec[c.record + 1])) << static_cast<int>(c.format);
    }
    p.format = BankFormat::Td;
    EXPECT_EQ("140325", at(records(bankFileText(p).bytes)[0], 16, 21)) << "the header's own";
}

TEST(BankDepositFile, PayrollBlockChangesTheCodeAndReferenceWidth) {
    auto p = parameters(BankFormat::Scotia, acme2());
    p.transactionCode = "200";
    p.referenceWidth = 6;
    p.deposits[0].reference = "000123";
    const auto rec = records(bankFileText(p).bytes);
    EXPECT_EQ(76u, rec[2].size());
    EXPECT_EQ("C200", at(rec[2], 1, 4));
    EXPECT_EQ("000123", at(rec[2], 71, 76));
    p.format = BankFormat::Royal;
    EXPECT_EQ("000123" + std::string(13, ' '), at(records(bankFileText(p).bytes)[2], 22, 40));
}

TEST(BankDepositFile, CodesAreComparedWithoutTrailingBlanks) {
    EXPECT_EQ(BankFormat::Td, bankFormat("TD     "));
    EXPECT_EQ(BankFormat::Hsbc, bankFormat("HSBC"));
    EXPECT_FALSE(bankFormat("td"));
    EXPECT_FALSE(bankFormat(""));
    EXPECT_EQ(5u, bankFormats().size());
}

class SafeWrite : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "torq-bankfile-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(SafeWrite, ANewFileIsOwnerOnlyAndAReplacedOneHoldsTheNewBytes) {
    const fs::path file = dir_ / "BANK.TXT";
    ASSERT_TRUE(writeFileSafely(file, "\r\nONE"));
    struct stat st {};
    ASSERT_EQ(0, ::stat(file.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777u);
    fs::permissions(file, fs::perms::all);
    ASSERT_TRUE(writeFileSafely(file, "\r\nTWO"));
    EXPECT_EQ("\r\nTWO", readFile(file));
    ASSERT_EQ(0, ::stat(file.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777u);
    EXPECT_EQ(1, std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}))
        << "no temporary file is left";
}

TEST_F(SafeWrite, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    const fs::path taken = dir_ / "TAKEN";
    fs::create_directory(taken);
    fs::create_directory(taken / "inside");  // a full folder cannot be replaced by a file
    std::string error;
    EXPECT_FALSE(writeFileSafely(taken, "\r\nX", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(taken / "inside"));
    EXPECT_EQ(1, std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}));
    EXPECT_FALSE(writeFileSafely(dir_ / "missing" / "BANK.TXT", "\r\nX"));
}

}  // namespace
}  // namespace torq::shell

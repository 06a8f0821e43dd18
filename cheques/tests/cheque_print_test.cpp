// The cheque row every printer fills, the layout a stock chooses, and the
// continuous-form line image against golden files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cheques/cheque_print.h"

namespace torq::cheques {
namespace {

namespace fs = std::filesystem;

Decimal money(const char* text) { return Decimal::parse(text); }

TEST(ChequeAmounts, StarredAmountsAndWords) {
    struct Case {
        const char* amount;
        const char* withCommas;
        const char* starred;
    };
    const Case cases[] = {
        {"123.45", "$*****123.45", "***123.45"},
        {"999.99", "$*****999.99", "***999.99"},
        {"1000.00", "$****1,000.00", "**1000.00"},
        {"1234.56", "$****1,234.56", "**1234.56"},
        {"999999.99", "$**999,999.99", "999999.99"},
        {"1000000.00", "$*1,000,000.00", "1000000.00"},  // too wide for 9: written whole
        {"1234567.89", "$*1,234,567.89", "1234567.89"},
        {"9999999.99", "$*9,999,999.99", "9999999.99"},
        {"0.5", "$*******0.50", "*****0.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(c.withCommas, starredAmountWithCommas(money(c.amount)));
        EXPECT_EQ(c.starred, starredAmount(money(c.amount)));
    }
    EXPECT_EQ("** ONE THOUSAND ONE HUNDRED and THIRTY **  00/100 DOLLARS",
              amountLine(money("1130.00")));
    EXPECT_EQ("**ZERO  **  99/100 DOLLARS", amountLine(money("0.99")));
}

TEST(ChequeAmounts, TheRowCarriesTheDateTextWithAFourDigitYear) {
    ChequeSource source;
    source.date = Date::fromYmd(2026, 3, 9);
    source.number = "000123";
    source.amount = money("123.45");
    source.payee = "NORTHERN PARTS SUPPLY";
    source.stub = "INV 1001\rINV 1002";
    source.batch = "000042";
    ValueSettings settings;  // month/day/year, two-digit years elsewhere
    const ChequeRow row = chequeRow(source, settings);
    EXPECT_EQ("03/09/2026  $***123.45", row.samount);
    EXPECT_EQ("$*****123.45", row.namountx);
    EXPECT_EQ("INV 1001\rINV 1002", row.mmemo);  // the batch only on a register reprint
    EXPECT_EQ("INV 1001\rINV 1002\r#000042", chequeRow(source, settings, true).mmemo);
    source.batch = "      ";
    EXPECT_EQ("INV 1001\rINV 1002", chequeRow(source, settings, true).mmemo);
    settings.dateFormat = DateFormat::British;
    EXPECT_EQ("09/03/2026  $***123.45", chequeRow(source, settings).samount);
}

TEST(ChequeLayouts, TheStockAndTheCompanysLetterChooseTheLayout) {
    struct Case {
        ChequeStock stock;
        const char* letter;
        const char* layout;
    };
    const Case cases[] = {
        {ChequeStock::SingleSheet, "A", "pa911"}, {ChequeStock::SingleSheet, "C", "pa913"},
        {ChequeStock::SingleSheet, "H", "pa918"}, {ChequeStock::SingleSheet, "a", "pa910"},
        {ChequeStock::SingleSheet, "", "pa910"},  {ChequeStock::SingleSheet, "I", "pa910"},
        {ChequeStock::Envelope, "C", "pa905"},    {ChequeStock::Continuous, "C", ""},
        {ChequeStock::None, "A", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + " " + std::to_string(int(c.stock)));
        EXPECT_EQ(c.layout, chequeLayout(c.stock, c.letter));
    }
}

// The golden files hold the printer text of one cheque; TORQ_WRITE_GOLDEN=1
// writes them afresh (to be read by eye before they are committed).
void expectGolden(const std::string& name, const std::string& text) {
    const fs::path file = fs::path(TORQ_CHEQUES_GOLDEN) / name;
    if (const char* w = std::getenv("TORQ_WRITE_GOLDEN"); w && std::string(w) == "1") {
        std::ofstream(file, std::ios::binary) << text;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(golden.str(), text) << name;
}

ChequeSource lineImageCheque(int stubCount, size_t stubWidth) {
    ChequeSource source;
    source.date = Date::fromYmd(2026, 12, 30);
    source.number = "1234567890";
    source.amount = money("1130.00");
    source.payee = "NORTHERN PARTS SUPPLY LTD.";
    source.address1 = "1200 INDUSTRIAL ROAD";
    source.address2 = "UNIT 4";
    source.address3 = "HAMILTON, ON  L8N 3T1";
    source.memo = "DECEMBER STATEMENT";
    source.batch = "000777";
    for (int i = 1; i <= stubCount; ++i) {
        std::string line = "INV " + std::to_string(1000 + i) + " ";
        while (line.size() < stubWidth) line += static_cast<char>('A' + (line.size() % 26));
        source.stub += (i > 1 ? "\r" : "") + line;
    }
    return source;
}

TEST(ChequeLineImage, ThirtySixLinesPerChequeAsTheGoldenFilesHoldThem) {
    const ValueSettings settings;
    {
        // A ten-character number shows its first 8; a stub of 20 prints 13.
        const ChequeRow row = chequeRow(lineImageCheque(20, 30), settings, true);
        const auto lines = continuousLines(row, "12/30/2026", LongStubLines::Cut);
        ASSERT_EQ(36u, lines.size());
        EXPECT_NE(std::string::npos, lines[2].find("12345678$**1130.00"));
        EXPECT_EQ(std::string::npos, lines[2].find("123456789"));
        EXPECT_NE(std::string::npos, lines[27].find("INV 1013"));
        EXPECT_EQ(" ", lines[28]);
        expectGolden("cheque_twenty_line_stub.txt", continuousText({lines}));
    }
    {
        const ChequeRow row = chequeRow(lineImageCheque(1, 20), settings);
        const auto lines = continuousLines(row, "12/30/2026", LongStubLines::Cut);
        for (int n = 17; n <= 28; ++n) EXPECT_EQ(" ", lines[n - 1]) << "line " << n;
        expectGolden("cheque_one_line_stub.txt", continuousText({lines}));
    }
    {
        // The reprint wraps a stored line of 60 onto the next printed line;
        // the print run cuts it at 50.
        const ChequeRow row = chequeRow(lineImageCheque(2, 60), settings);
        const auto cut = continuousLines(row, "12/30/2026", LongStubLines::Cut);
        const auto wrapped = continuousLines(row, "12/30/2026", LongStubLines::Wrap);
        const std::string first = lineImageCheque(1, 60).stub;
        ASSERT_EQ(60u, first.size());
        EXPECT_EQ(std::string(18, ' ') + lineImageCheque(2, 60).stub.substr(61, 50), cut[16]);
        EXPECT_EQ(std::string(18, ' ') + first.substr(50) + std::string(40, ' '), wrapped[16]);
        expectGolden("cheque_wrapped_stub.txt", continuousText({wrapped}));
    }
}

TEST(ChequeLineImage, TheBatchLineOfAReprintIsLeftOffTheContinuousForm) {
    const ChequeRow row = chequeRow(lineImageCheque(2, 20), ValueSettings(), true);
    EXPECT_NE(std::string::npos, row.mmemo.find("\r#000777"));
    const auto lines = continuousLines(row, "12/30/2026", LongStubLines::Wrap);
    EXPECT_EQ(std::string::npos, continuousText({lines}).find('#'));
    EXPECT_EQ(" ", lines[17]);
}

TEST(ChequeLineImage, StubLinesSplitAtEveryLineBreakAndStopAtThirteen) {
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C", ""}),
              stubLines("A\rB\r\nC\n\r", LongStubLines::Cut));
    EXPECT_EQ(13u, stubLines(std::string(14 * 50, 'X'), LongStubLines::Wrap).size());
    EXPECT_EQ(1u, stubLines(std::string(14 * 50, 'X'), LongStubLines::Cut).size());
    EXPECT_TRUE(stubLines("", LongStubLines::Wrap).empty());
}

TEST(ChequeLineImage, ChequesFollowEachOtherWithoutAFormFeed) {
    const ChequeRow row = chequeRow(lineImageCheque(1, 10), ValueSettings());
    const auto one = continuousLines(row, "12/30/2026", LongStubLines::Cut);
    const std::string two = continuousText({one, one});
    EXPECT_EQ(std::string::npos, two.find('\f'));
    EXPECT_EQ(72, std::count(two.begin(), two.end(), '\n'));
    EXPECT_EQ('\n', two.front());
}

}  // namespace
}  // namespace torq::cheques

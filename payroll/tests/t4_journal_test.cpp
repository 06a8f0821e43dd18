// The T4 journal and the federal T4 summary as line images: the golden
// journal of a small year (code 40 inside the income, commission without
// code 42, a long name cut, an employee no longer on file, T4s without
// amounts left out), the remittance option, the paging at 33 details, an
// empty year, the golden summary under its employer's number and contact,
// and the summary's refusals.
#include "payroll/t4_journal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "payroll/t4_summary.h"
#include "platform/value/utf8.h"
#include "support/t4_fixture.h"

namespace torq::payroll::testing {
namespace {

Value m(const char* text) {
    return Value::numeric(money(text));
}

std::string golden(const std::string& name) {
    std::ifstream in(std::string(TORQ_PAYROLL_GOLDEN) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines as "page|text", trailing blanks dropped, one a line.
std::string image(const std::vector<RegisterLine>& lines) {
    std::string out;
    for (const RegisterLine& l : lines)
        out += std::to_string(l.page) + "|" + std::string(utf8::trimRight(l.text)) + "\n";
    return out;
}

class T4JournalTest : public T4Test {
  protected:
    void SetUp() override {
        T4Test::SetUp();
        setEmployee(kFirst, "046 454 286", false);
        append("py001", {{"py100", Value::character(kCompany)},
                         {"py101", Value::character("000103")},
                         {"py102", Value::character("CHRISTOPHER")},
                         {"py103", Value::character("J.")},
                         {"py104", Value::character("MONTGOMERY")},
                         {"py112", Value::character("130 692 544")}});
        append("py001", {{"py100", Value::character(kCompany)},
                         {"py101", Value::character("000104")},
                         {"py102", Value::character("NORA")},
                         {"py104", Value::character("NONPAY")},
                         {"py1g0", Value::logical(true)}});
    }
    void setEmployee(const char* number, const char* sin, bool nonPayroll) {
        db::Cursor& c = session_->use("py001", "set_employee");
        c.setOrder("PY001A");
        ASSERT_TRUE(c.seek(std::string(kCompany) + "  " + number));
        c.replace({{"py112", Value::character(sin)}, {"py1g0", Value::logical(nonPayroll)}});
        session_->close("set_employee");
    }
    void smallYear() {
        putT4(kFirst, 2024, {{"pya07", m("41000.00")}, {"pya08", m("1500.50")},
                             {"pya13", m("250.00")},   {"pya40", m("999.00")},
                             {"pya39", m("100.00")},   {"pya34", m("77.00")},
                             {"pya18", m("2100.25")},  {"pya20", m("700.10")},
                             {"pya16", m("5000.00")},  {"pya17", m("2500.00")}});
        putT4(kSecond, 2024, {{"pya19", m("3000.00")}, {"pya30", m("9999999.99")},
                              {"pya17", m("-12.50")}});
        putT4("000103", 2024, {{"pya11", m("1.00")}});
        putT4("000104", 2024, {{"pya07", m("500.00")}, {"pya16", m("50.00")}});
        putT4("000105", 2024, {{"pya44", Value::character("RPP1")}});     // codes only
        putT4("000106", 2024, {{"pya46", m("10.00")}, {"pya49", m("5.00")}});
        putT4("000999", 2024, {{"pya20", m("1.00")}});                    // not on file
        putT4(kFirst, 2023, {{"pya07", m("3.00")}});
    }
    std::vector<RegisterLine> journal(int year, bool all = false) {
        return t4JournalLines(*session_, {kCompany, year, all});
    }
};

TEST_F(T4JournalTest, TheJournalOfAYearMatchesItsGoldenLines) {
    smallYear();
    const std::vector<RegisterLine> lines = journal(2024);
    EXPECT_EQ(golden("t4-journal.txt"), image(lines));
    for (const RegisterLine& l : lines)
        if (l.text.size() > 1) {
            EXPECT_EQ(118u, l.text.size()) << l.text;
        }
}

TEST_F(T4JournalTest, TheRemittanceOptionAndAnEmptyYear) {
    smallYear();
    const auto countLine = [](const std::vector<RegisterLine>& lines) {
        return lines.size() < 2 ? std::string() : lines[lines.size() - 2].text.substr(0, 7);
    };
    EXPECT_EQ("(4)    ", countLine(journal(2024)));
    const std::vector<RegisterLine> all = journal(2024, true);
    EXPECT_EQ("(5)    ", countLine(all));
    EXPECT_EQ("000104 NORA NONPAY", std::string(utf8::trimRight(all[7].text.substr(0, 27))));
    const auto income = [](const std::vector<RegisterLine>& lines) {
        return Decimal::parse(utf8::trim(lines[lines.size() - 2].text.substr(41, 11)));
    };
    EXPECT_EQ("500.00", (income(all) - income(journal(2024))).toString(2));
    // A year of T4s of zeros, and a year without T4s, list nothing.
    putT4(kFirst, 2022);
    putT4(kSecond, 2022);
    EXPECT_TRUE(journal(2022).empty());
    EXPECT_TRUE(journal(2021).empty());
}

TEST_F(T4JournalTest, ThirtyFourT4sMakeTwoPagesWithTheTotalsAfterTheLast) {
    for (int n = 1; n <= 34; ++n) {
        char number[7];
        std::snprintf(number, sizeof number, "%06d", 300000 + n);
        putT4(number, 2024, {{"pya07", m("10.00")}});
    }
    const std::vector<RegisterLine> lines = journal(2024);
    ASSERT_EQ(4u + 33u + 4u + 1u + 3u, lines.size());
    EXPECT_EQ(1, lines[36].page);
    EXPECT_EQ(2, lines[37].page);
    EXPECT_EQ(" ", lines[37].text);
    EXPECT_EQ("300034", lines[41].text.substr(0, 6));
    EXPECT_EQ(2, lines.back().page);
    EXPECT_EQ("(34)", lines[lines.size() - 2].text.substr(0, 4));
    EXPECT_EQ("     340.00", lines[lines.size() - 2].text.substr(41, 11));
}

// The employer whose summary is printed: its number, contact and telephone
// as stored, padded to their widths.
T4XmlEmployer summaryEmployer() {
    T4XmlEmployer e;
    e.py208 = "123456789RP0001";
    e.de142 = utf8::padRight("Pat Clerk", 30);
    e.de108 = utf8::padRight("416-555-1234", 20);
    return e;
}

TEST_F(T4JournalTest, TheSummaryOfAYearMatchesItsGoldenLines) {
    smallYear();
    const T4SummaryTotals totals = federalT4Summary(*session_, kCompany, 2024, "ON");
    EXPECT_EQ(4, totals.slips);  // not 000104 (the option), 000105, 000106
    EXPECT_EQ(golden("t4-summary.txt"), image(t4SummaryLines(totals, summaryEmployer())));
    EXPECT_TRUE(t4SummaryLines(federalT4Summary(*session_, kCompany, 2022, "ON"), summaryEmployer())
                    .empty());
}

// The summary printed with no account number; it is refused, as the
// return is, for a blank or malformed number and a blank contact or
// telephone, in the return's words and naming where each is set.
TEST(T4SummaryTest, ABlankOrMalformedNumberOrContactRefusesTheSummaryInTheReturnsWords) {
    const struct {
        const char* name;
        void (*change)(T4XmlEmployer&);
        std::vector<std::string> refusals;
    } cases[] = {
        {"all set", [](T4XmlEmployer&) {}, {}},
        {"blank number",
         [](T4XmlEmployer& e) { e.py208 = std::string(15, ' '); },
         {businessNumberRefusal("")}},
        {"malformed number",
         [](T4XmlEmployer& e) { e.py208 = "123456789RC0001"; },
         {businessNumberRefusal("123456789RC0001")}},
        {"no contact", [](T4XmlEmployer& e) { e.de142 = ""; }, {}},
        {"no telephone", [](T4XmlEmployer& e) { e.de108 = " "; }, {}},
        {"none of them",
         [](T4XmlEmployer& e) { e.py208 = e.de142 = e.de108 = ""; },
         {businessNumberRefusal("")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        T4XmlEmployer e = summaryEmployer();
        c.change(e);
        std::vector<std::string> expected = c.refusals;
        for (const std::string& r : t4ContactRefusals(e)) expected.push_back(r);
        EXPECT_EQ(expected, t4SummaryRefusals(e));
    }
    // The return's own words, each naming its box.
    T4XmlEmployer none = summaryEmployer();
    none.py208 = none.de142 = none.de108 = "";
    const std::vector<std::string> refusals = t4SummaryRefusals(none);
    ASSERT_EQ(3u, refusals.size());
    EXPECT_NE(std::string::npos, refusals[0].find("Bank File Originators"));
    EXPECT_NE(std::string::npos, refusals[1].find("\"Parts assistant (T4 contact)\" box"));
    EXPECT_NE(std::string::npos, refusals[2].find("\"Sales telephone (999-999-9999)\" box"));
    EXPECT_TRUE(t4SummaryRefusals(summaryEmployer()).empty());
}

}  // namespace
}  // namespace torq::payroll::testing

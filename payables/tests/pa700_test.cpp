// The payable analysis by G/L account: its report rows from a small
// register (shares, line totals, accountless documents, a zero base, a
// credit note, the void placeholder, the supplier's invoice number under
// the option, names cut at 30, the choice of supplier and of mode), their
// order, and the layout PA700 written to PDF and read back.
#include "payables/pa700.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using testing::kCompany;
using testing::kOtherCompany;
using testing::money;

Value text(const std::string& t) {
    return Value::character(t);
}

struct Line {
    const char* account;
    const char* amount;
};

class Pa700Test : public testing::PayableTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = testing::payableCatalogue();
        ledger::declareTables(*catalogue);
        return catalogue;
    }
    void SetUp() override {
        testing::PayableTest::SetUp();
        add("su001", {{"su100", text(kCompany)},
                      {"su101", text("ACME")},
                      {"su102", text("  ACME SUPPLY  ")}});
        add("su001",
            {{"su100", text(kCompany)}, {"su101", text("BOLT")}, {"su102", text("BOLT AND NUT")}});
        add("gl001", {{"gl100", text(kCompany)},
                      {"gl101", text("5000")},
                      {"gl102", text("PARTS PURCHASES FOR THE SERVICE SHOP DEPARTMENT")}});
        add("gl001",
            {{"gl100", text(kCompany)}, {"gl101", text("5100")}, {"gl102", text("FREIGHT")}});
        add("gl001",
            {{"gl100", text(kOtherCompany)}, {"gl101", text("6000")}, {"gl102", text("NOT OURS")}});
    }
    void add(const char* table, const db::FieldValues& fields) {
        session_->use(table, "setup").append(fields);
        session_->close("setup");
    }
    // A register row: amount, discount, freight, GST, PST, total, lines.
    void document(const std::string& supplier, const std::string& control, Date date,
                  std::vector<const char*> figures, std::vector<Line> lines,
                  const char* posted = "", const std::string& company = kCompany) {
        db::FieldValues f = {{"pa300", text(company)}, {"pa301", text(supplier)},
                             {"pa302", text(control)}, {"pa303", Value::date(date)},
                             {"pa310", text("CAN")},   {"pa311", text("ON")},
                             {"pa322", text(posted)}};
        const char* names[] = {"pa304", "pa305", "pa306", "pa307", "pa308", "pa309"};
        for (size_t i = 0; i < figures.size(); ++i)
            f.push_back({names[i], Value::numeric(money(figures[i]))});
        const std::vector<std::pair<const char*, const char*>> fields = {
            {"pa312", "pa313"}, {"pa314", "pa315"}, {"pa3b3", "pa3b4"}};
        for (size_t i = 0; i < lines.size(); ++i) {
            f.push_back({fields[i].first, text(lines[i].account)});
            f.push_back({fields[i].second, Value::numeric(money(lines[i].amount))});
        }
        add("pa003", f);
    }
    // The rows of Receipts as "account|name|document|date|amount|gst|pst|total".
    std::vector<std::string> run(AnalysisRequest request,
                                 std::optional<long long>* result = nullptr,
                                 bool* option1 = nullptr) {
        std::vector<std::string> out;
        const auto bound = pa700(
            *session_, {kCompany, "MAPLE MOTORS", "12 KING STREET EAST"}, request,
            [&](db::Session& s, const std::string& layout, const std::string& alias) {
                EXPECT_EQ("PA700", layout);
                EXPECT_EQ("Receipts", alias);
                if (option1) *option1 = s.cursor("header1").logical("option1");
                db::Cursor& r = s.cursor(alias);
                for (r.goTop(); !r.eof(); r.skip()) {
                    const Date d = r.date("pa303");
                    out.push_back(
                        r.text("glacct") + "|" + r.text("glname") + "|" + r.text("pa302") + "|" +
                        (d.isEmpty() ? std::string() : std::to_string(d.day())) + "|" +
                        r.decimal("glamt").toString(2) + "|" + r.decimal("pa307").toString(2) +
                        "|" + r.decimal("pa308").toString(2) + "|" +
                        r.decimal("pa309").toString(2));
                }
            });
        if (result) *result = bound;
        EXPECT_FALSE(session_->isOpen("Receipts"));
        EXPECT_FALSE(session_->isOpen("header1"));
        return out;
    }
    static Date may(int d) { return testing::day(2024, 5, d); }

    // The text pdftotext reads from the report written to PDF, and the
    // messages the output gave.
    std::string printed(const AnalysisRequest& r, std::string* shown) {
        report::setMessageHook([&](report::MessageIcon, const std::string& title,
                                   const std::string& m) { *shown += title + ": " + m + "\n"; });
        const std::string pdf = (root_ / "pa700.pdf").string();
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        pa700(*session_, {kCompany, "MAPLE MOTORS", "12 KING STREET EAST"}, r,
              [&](db::Session& s, const std::string& layout, const std::string& alias) {
                  report::OutputRequest request;
                  request.destination = report::Destination::Pdf;
                  request.fileName = pdf;
                  report::SessionData rows(s, alias);
                  EXPECT_EQ(report::OutputResult::Done,
                            report::runReport(store.load(layout), rows, request));
              });
        report::setMessageHook(nullptr);
        return torq::testing::pdfText(pdf);
    }
    // The lines of `text` holding `part`, blanks squeezed to one.
    static std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
        std::vector<std::string> out;
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string line;
            for (size_t i = at; i < end; ++i)
                if (text[i] != ' ' || (!line.empty() && line.back() != ' ')) line += text[i];
            while (!line.empty() && line.back() == ' ') line.pop_back();
            if (line.find(part) != std::string::npos) out.push_back(line);
            at = end + 1;
        }
        return out;
    }
};

constexpr const char* kName30 = "PARTS PURCHASES FOR THE SERVIC";

TEST_F(Pa700Test, EachLineWithAnAccountIsARowWithItsShares) {
    document("ACME", "1000001", may(10), {"1000.00", "0", "0", "50.00", "80.00", "1130.00"},
             {{"5000", "600.00"}, {"5100", "480.00"}});
    document("ACME", "1000002", may(11), {"300.00", "0", "0", "15.00", "24.00", "339.00"},
             {{"5000", "100.00"}, {"5000", "200.00"}, {"", "39.00"}});
    document("BOLT", "1000003", may(9), {"40.00", "0", "0", "2.00", "3.20", "45.20"}, {});
    document("ACME", "1000004", may(12), {"100.00", "100.00", "0", "5.00", "8.00", "13.00"},
             {{"5100", "113.00"}});
    document("BOLT", "1000005", may(8), {"-200.00", "0", "0", "-10.00", "-16.00", "-226.00"},
             {{"5100", "-216.00"}});
    document("BOLT", "1000006", may(7), {"10.00", "0", "0", "0", "0", "10.00"},
             {{"9999", "10.00"}, {"5000", "0.00"}});
    document("ACME", "1000007", may(6), {"50.00", "0", "0", "0", "0", "50.00"}, {{"5000", "50.00"}},
             "*");
    document("ACME", "1000008", may(6), {"50.00", "0", "0", "0", "0", "50.00"}, {{"5000", "50.00"}},
             "", kOtherCompany);
    std::optional<long long> bound;
    bool option1 = false;
    const std::vector<std::string> expected = {
        // accountless documents first, then by account, date, document
        "||1000003|9|0.00|2.00|3.20|45.20",
        std::string("5000|") + kName30 + "|1000006|7|0.00|0.00|0.00|0.00",
        std::string("5000|") + kName30 + "|1000001|10|600.00|30.00|48.00|678.00",
        std::string("5000|") + kName30 + "|1000002|11|100.00|5.00|8.00|113.00",
        std::string("5000|") + kName30 + "|1000002|11|200.00|10.00|16.00|226.00",
        "5100|FREIGHT|1000005|8|-216.00|-10.80|-17.28|-244.08",
        "5100|FREIGHT|1000001|10|480.00|24.00|38.40|542.40",
        "5100|FREIGHT|1000004|12|113.00|0.00|0.00|113.00",  // a zero base
        "9999||1000006|7|10.00|0.00|0.00|10.00",            // an account not in the chart
    };
    EXPECT_EQ(expected, run({}, &bound, &option1));
    EXPECT_EQ(8, bound.value_or(-1));
    EXPECT_TRUE(option1);
}

TEST_F(Pa700Test, TheSharesAndTotalAreRoundedOnlyWhenStored) {
    // 100.00 over three lines of 33.33, 33.33 and 33.34 with GST 5.00: each
    // share 1.6665 (1.67 stored) and each total 34.9965 (35.00), not 35.00
    // from 33.33 + 1.67 = 35.00 by luck: the third line's 35.007 gives 35.01.
    document("ACME", "1000001", may(10), {"100.00", "0", "0", "5.00", "0", "105.00"},
             {{"5000", "33.33"}, {"5000", "33.33"}, {"5100", "33.34"}});
    const std::vector<std::string> rows = run({});
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(std::string("5000|") + kName30 + "|1000001|10|33.33|1.67|0.00|35.00", rows[0]);
    EXPECT_EQ("5100|FREIGHT|1000001|10|33.34|1.67|0.00|35.01", rows[2]);
}

TEST_F(Pa700Test, TheModeAndTheSupplierChooseTheDocuments) {
    document("ACME", "1000001", may(10), {"10.00", "0", "0", "0", "0", "10.00"},
             {{"5100", "10.00"}});
    document("ACME", "1000002", may(20), {"20.00", "0", "0", "0", "0", "20.00"},
             {{"5100", "20.00"}}, "*");
    document("BOLT", "1000003", may(15), {"30.00", "0", "0", "0", "0", "30.00"},
             {{"5100", "30.00"}});
    // A voided control number's placeholder, not yet marked by the journal.
    add("pa003", {{"pa300", text(kCompany)},
                  {"pa301", text("BOLT")},
                  {"pa302", text("1000004")},
                  {"pa323", text("*")}});
    const auto documents = [&](const AnalysisRequest& r) {
        std::string out;
        std::optional<long long> bound;
        for (const std::string& row : run(r, &bound)) {
            const size_t name = row.find('|') + 1;
            out += row.substr(0, row.find('|', row.find('|', name) + 1)) + " ";
        }
        return bound ? out : std::string("none");
    };
    AnalysisRequest unposted;
    EXPECT_EQ("||1000004 5100|FREIGHT|1000001 5100|FREIGHT|1000003 ", documents(unposted));
    AnalysisRequest one;
    one.supplier = "BOLT";
    EXPECT_EQ("||1000004 5100|FREIGHT|1000003 ", documents(one));
    AnalysisRequest range;
    range.history = true;
    range.start = may(12);
    range.end = may(20);
    EXPECT_EQ("5100|FREIGHT|1000003 5100|FREIGHT|1000002 ", documents(range));
    range.supplier = "BOL";  // a code is compared whole
    EXPECT_EQ("none", documents(range));
    range.supplier.clear();
    range.start = may(21);
    range.end = may(31);
    EXPECT_EQ("none", documents(range));
    // The placeholder's own row: no date, the control number, zero amounts.
    EXPECT_EQ("||1000004||0.00|0.00|0.00|0.00", run(one)[0]);
}

TEST_F(Pa700Test, TheOptionShowsTheSuppliersInvoiceNumberOpenOrPaidOff) {
    document("ACME", "1000001", may(10), {"10.00", "0", "0", "0", "0", "10.00"},
             {{"5100", "10.00"}});
    document("ACME", "1000002", may(10), {"10.00", "0", "0", "0", "0", "10.00"},
             {{"5100", "10.00"}});
    document("BOLT", "1000003", may(10), {"10.00", "0", "0", "0", "0", "10.00"},
             {{"5100", "10.00"}});
    document("ACME", "1000004", may(10), {"10.00", "0", "0", "0", "0", "10.00"},
             {{"5100", "10.00"}});
    const auto line = [&](const char* table, const char* p, const char* supplier,
                          const char* control, const char* reference) {
        add(table, {{std::string(p) + "00", text(kCompany)},
                    {std::string(p) + "01", text(supplier)},
                    {std::string(p) + "02", text(control)},
                    {std::string(p) + "03", text("  0")},
                    {std::string(p) + "09", text(reference)}});
    };
    line("pa001", "pa1", "ACME", "1000001", "A-77");
    line("pa002", "pa2", "ACME", "1000002", "A-77");  // paid off
    line("pa001", "pa1", "BOLT", "1000003", "A-77");  // another supplier's, the same number
    line("pa001", "pa1", "ACME", "1000004", "");      // no number: the control number stays
    AnalysisRequest r;
    r.controlNo = true;
    bool option1 = true;
    std::string out;
    for (const std::string& row : run(r, nullptr, &option1))
        out += row.substr(0, row.find("|10|")) + " ";
    // Equal in account, date and document: register order.
    EXPECT_EQ("5100|FREIGHT|1000004 5100|FREIGHT|A-77 5100|FREIGHT|A-77 5100|FREIGHT|A-77 ", out);
    EXPECT_FALSE(option1);
}

TEST_F(Pa700Test, ThePrintShowsTheRowsTheirSharesAndTotals) {
    document("ACME", "1000001", may(10), {"1000.00", "0", "0", "50.00", "80.00", "1130.00"},
             {{"5000", "600.00"}, {"5100", "480.00"}});
    document("BOLT", "1000002", may(11), {"-40.00", "0", "0", "-2.00", "-3.20", "-45.20"}, {});
    AnalysisRequest r;
    r.history = true;
    r.start = may(1);
    r.end = may(31);
    std::string shown;
    const std::string t = printed(r, &shown);
    EXPECT_NE(std::string::npos, shown.find("COMPLETED SUCCESSFULLY")) << shown;
    for (const char* phrase : {"PAYABLE ANALYSIS BY G/L ACCOUNT",
                               "MAPLE MOTORS",
                               "12 KING STREET EAST",
                               "Between 05/01/2024 AND 05/31/2024",
                               "Control #",
                               kName30,
                               "ACME SUPPLY",
                               "1000001",
                               "600.00",
                               "30.00",
                               "48.00",
                               "678.00",
                               "480.00",
                               "24.00",
                               "38.40",
                               "542.40",
                               "-2.00",
                               "-3.20",
                               "-45.20",
                               "Report total",
                               "1,080.00",
                               "1,175.20"})
        EXPECT_NE(std::string::npos, t.find(phrase)) << phrase << "\n" << t;
    EXPECT_EQ(std::string::npos, t.find("PARTS PURCHASES FOR THE SERVICE")) << t;
    // Accountless first: the credit note's row comes before the accounts'.
    EXPECT_LT(t.find("-45.20"), t.find("678.00")) << t;
}

TEST_F(Pa700Test, TheUnpostedPrintUnderTheOptionShowsEveryKindOfRow) {
    document("ACME", "1000001", may(10), {"300.00", "0", "0", "15.00", "24.00", "339.00"},
             {{"5000", "100.00"}, {"5000", "200.00"}});
    document("ACME", "1000002", may(12), {"100.00", "100.00", "0", "5.00", "8.00", "13.00"},
             {{"5100", "113.00"}});
    document("BOLT", "1000003", may(8), {"-200.00", "0", "0", "-10.00", "-16.00", "-226.00"},
             {{"5100", "-216.00"}});
    add("pa003", {{"pa300", text(kCompany)},
                  {"pa301", text("BOLT")},
                  {"pa302", text("1000004")},
                  {"pa323", text("*")}});
    add("pa002", {{"pa200", text(kCompany)},
                  {"pa201", text("ACME")},
                  {"pa202", text("1000002")},
                  {"pa203", text("  0")},
                  {"pa209", text("PAID-77")}});
    AnalysisRequest r;
    r.controlNo = true;
    std::string shown;
    const std::string t = printed(r, &shown);
    EXPECT_NE(std::string::npos, t.find("Invoice #")) << t;
    EXPECT_EQ(std::string::npos, t.find("Control #")) << t;
    using L = std::vector<std::string>;
    const std::string name =
        std::string("5000 ") + kName30 + " ACME ACME SUPPLY 1000001 05/10/2024 ";
    // Two lines on one account: two rows.
    EXPECT_EQ((L{name + "100.00 5.00 8.00 113.00", name + "200.00 10.00 16.00 226.00"}),
              linesWith(t, "1000001"))
        << t;
    // A zero base: no shares, the line total is the line amount.
    EXPECT_EQ((L{"5100 FREIGHT ACME ACME SUPPLY PAID-77 05/12/2024 113.00 0.00 0.00 113.00"}),
              linesWith(t, "PAID-77"))
        << t;
    // A credit note: negative amounts and shares.
    EXPECT_EQ(
        (L{"5100 FREIGHT BOLT BOLT AND NUT 1000003 05/08/2024 -216.00 -10.80 -17.28 -244.08"}),
        linesWith(t, "1000003"))
        << t;
    // The void placeholder: no account, no date, zero amounts, first.
    EXPECT_EQ((L{"BOLT BOLT AND NUT 1000004 0.00 0.00 0.00 0.00"}), linesWith(t, "1000004")) << t;
    EXPECT_LT(t.find("1000004"), t.find("1000001")) << t;
}

}  // namespace
}  // namespace torq::payables

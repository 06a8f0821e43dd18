// The repair-order invoice total as the ledger reports read it, the tax
// report by province or state and the daily operating control sheet, over a
// small company of deals, closed documents, receivable and payable lines.
#include <gtest/gtest.h>

#include "customers/customer_tables.h"
#include "glreports/control_sheet.h"
#include "glreports/tax_by_province.h"
#include "glreports/tests/support/glreports_fixture.h"
#include "payables/payable_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/receivable_tables.h"
#include "service/ro_generations.h"

namespace torq::glreports::testing {
namespace {

// Amounts are parsed from text, so an expected figure such as 0.125 or 115.50 does not pass
// through binary floating point before it is compared.
Decimal dec(const char* text) {
    return Decimal::parse(text);
}

Date day(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}

// Option numbers count from 1 while string positions count from 0: options({30}) sets o[29]. A
// number must lie between 1 and 200, as the write is not range checked. An empty list gives a
// string of 200 zeros, all options off.
std::string options(std::initializer_list<int> on) {
    std::string o(200, '0');
    for (int n : on) o[n - 1] = '1';
    return o;
}

// ---------------------------------------------------------------------------
// The invoice total.

struct TotalCase {
    // The cases are filled by position, so the order of these fields must match the braces in
    // totalCases. The options are only the numbers switched on; the test turns them into the
    // 200-character string.
    const char* name;
    std::string country, province;
    std::vector<int> options;
    service::RoTaxHeader header;
    const char *gst, *pst, *total;
};

// The common starting point of the cases: one labour amount, with 5 and 10 per cent unless other
// rates are given. Every other field keeps the default of RoTaxHeader, so a case shows just what
// it changes.
service::RoTaxHeader labour(const char* amount, const char* g = "5", const char* p = "10") {
    service::RoTaxHeader h;
    h.labour = dec(amount);
    h.gstRate = dec(g);
    h.pstRate = dec(p);
    h.documentType = "RO";
    return h;
}

// Each case takes its own copy of the header, so a block may go on changing h after a push_back
// without altering the cases already stored.
std::vector<TotalCase> totalCases() {
    std::vector<TotalCase> cases;
    // Compounding means that PST is charged on the amount with GST in it: 10 % of 105.00 is 10.50,
    // where the plain rule takes 10 % of 100.00.
    cases.push_back(
        {"pei compounds", "CAN", "PEI", {}, labour("100.00"), "5.00", "10.50", "115.50"});
    cases.push_back(
        {"ontario plain", "CAN", "ON ", {}, labour("100.00"), "5.00", "10.00", "115.00"});
    cases.push_back({"qc plain", "CAN", "QC ", {}, labour("100.00"), "5.00", "10.00", "115.00"});
    // The province code is matched on all three characters: "QC " is plain, while "QCx" compounds
    // under the rule that reportTaxRule gives.
    cases.push_back(
        {"qcx compounds", "CAN", "QCx", {}, labour("100.00"), "5.00", "10.50", "115.50"});
    {
        // Option 30: the document's own province decides.
        service::RoTaxHeader h = labour("100.00");
        // The company's province is set to the opposite of the document's in both cases, so a
        // result taken from the company would show 10.00 in place of 10.50, or the reverse.
        h.province = "PEI";
        cases.push_back(
            {"option 30 document pei", "CAN", "ON ", {30}, h, "5.00", "10.50", "115.50"});
        h.province = "ON ";
        cases.push_back(
            {"option 30 document on", "CAN", "PEI", {30}, h, "5.00", "10.00", "115.00"});
    }
    {
        // A warranty order with taxable shop supplies: supplies less
        // discount and policy adjustment taxed at the warranty rate.
        service::RoTaxHeader h;
        // This header is built without labour(), so no pstRate is set: the PST of 9.60 can only
        // come from warrantyRate, 8 % of 120.00.
        h.documentType = "WR";
        h.labour = dec("100.00");
        // The same 100.00 stands in labour and in warrantyLabour, and the total counts it once;
        // the second field tells which part of the labour is warranty work and does not add to it.
        h.warrantyLabour = dec("100.00");
        h.shopSupplies = dec("30.00");
        h.shopSuppliesTaxable = true;
        h.discount = dec("5.00");
        h.policyAdjustment = dec("5.00");
        h.gstRate = dec("5");
        h.warrantyRate = dec("8");
        // base 100 + 20 = 120: GST 6.00, PST 9.60; total 100 + 30 - 10 + 15.60
        cases.push_back({"warranty supplies", "CAN", "ON ", {}, h, "6.00", "9.60", "135.60"});
    }
    {
        service::RoTaxHeader h = labour("100.00");
        h.documentType = "IN";
        // As with warranty work, the internal labour is a share of labour and not an addition, so
        // the untaxed total stays at 100.00.
        h.internalLabour = dec("100.00");
        cases.push_back({"internal untaxed", "CAN", "ON ", {}, h, "0.00", "0.00", "100.00"});
        // With option 106 the internal labour is taxed like any other: 5.00 and 10.00 on 100.00.
        cases.push_back({"internal taxed 106", "CAN", "ON ", {106}, h, "5.00", "10.00", "115.00"});
    }
    {
        // Option 49: nothing of the customer-pay part taxed, freight neither.
        service::RoTaxHeader h = labour("100.00");
        h.freight = dec("20.00");
        // Freight joins the taxable base: 5 % and 10 % of 120.00 give 6.00 and 12.00. Under option
        // 49 the total is the bare 120.00.
        cases.push_back({"freight taxed", "CAN", "ON ", {}, h, "6.00", "12.00", "138.00"});
        cases.push_back({"option 49", "CAN", "ON ", {49}, h, "0.00", "0.00", "120.00"});
    }
    {
        service::RoTaxHeader h = labour("100.00");
        // An exemption text on the order removes PST but leaves GST in Canada. In the U.S. case
        // below it removes the whole tax, although a sales tax rate of 7 is set and option 62 is
        // on.
        h.exemption = "STATUS 123";
        cases.push_back({"exempt canada keeps gst", "CAN", "ON ", {}, h, "5.00", "0.00", "105.00"});
        h.salesTaxRate = dec("7");
        cases.push_back({"exempt usa no tax", "USA", "NY ", {62}, h, "0.00", "0.00", "100.00"});
    }
    {
        // The U.S. without options 62 and 63: the taxable charges alone,
        // before discount.
        service::RoTaxHeader h = labour("100.00");
        h.parts = dec("50.00");
        h.otherCharge1 = dec("40.00");
        h.otherCharge1Taxable = true;
        h.discount = dec("10.00");
        // The header still carries the 5 and 10 of labour(), but the U.S. cases use salesTaxRate
        // alone and report the tax in gstTotal, with pstTotal at zero.
        h.salesTaxRate = dec("10");
        // Only the other charge is taxed: 10 % of 40.00 is 4.00. The total is 100 + 50 + 40 - 10 +
        // 4 = 184.00, so the discount lowers the total and not the tax.
        cases.push_back({"usa charges only", "USA", "NY ", {}, h, "4.00", "0.00", "184.00"});
        // Options 62 and 63 bring labour and parts into the base: 10 % of 190.00 is 19.00, again
        // before the discount, and the total is 180.00 + 19.00.
        cases.push_back(
            {"usa labour and parts", "USA", "NY ", {62, 63}, h, "19.00", "0.00", "199.00"});
    }
    {
        // Halves away from zero, term by term.
        service::RoTaxHeader h = labour("2.50", "5", "0");
        // 5 % of 2.50 is 0.125, which must become 0.13 and not the 0.12 of rounding halves to
        // even. The negative case checks that the sign does not turn the direction: -0.13, not
        // -0.12.
        cases.push_back({"0.125 up", "CAN", "ON ", {}, h, "0.13", "0.00", "2.63"});
        h = labour("-2.50", "5", "0");
        cases.push_back({"-0.125 down", "CAN", "ON ", {}, h, "-0.13", "0.00", "-2.63"});
    }
    return cases;
}

// Runs every case through reportTaxRule and then recalc_payment. The case name is printed with
// each failed figure, as all cases share one test.
TEST(RoInvoiceTotal, TheEdgeCasesOfTheRule) {
    for (const TotalCase& c : totalCases()) {
        // The rule is made with all options off and the case's options are put in afterwards, so
        // reportTaxRule sees only the country and the province.
        const service::RoTaxCompany rule = reportTaxRule(c.country, c.province, options({}));
        service::RoTaxCompany withOptions = rule;
        // options() takes an initializer list and cannot be given a vector, hence the same 1-based
        // filling once more.
        withOptions.options = [&] {
            std::string o(200, '0');
            for (int n : c.options) o[n - 1] = '1';
            return o;
        }();
        const service::RoTaxResult r = service::recalc_payment(c.header, withOptions);
        EXPECT_EQ(dec(c.gst), r.gstTotal) << c.name;
        EXPECT_EQ(dec(c.pst), r.pstTotal) << c.name;
        EXPECT_EQ(dec(c.total), r.invoiceTotal) << c.name;
    }
}

TEST(RoInvoiceTotal, TheClosingsRuleKeepsQcxPlain) {
    // The company is built directly here and not through reportTaxRule. The same "QCx" then stays
    // plain, with PST at 10.00, while the report's rule gives 10.50; the two must not be merged.
    const service::RoTaxCompany closing{"CAN", "QCx", options({})};
    const service::RoTaxResult r = service::recalc_payment(labour("100.00"), closing);
    EXPECT_EQ(dec("10.00"), r.pstTotal);
}

// ---------------------------------------------------------------------------
// The reports over a small company.

constexpr int kYear = 2026;
// The one day on which the defaults of documents, deals and requests fall; tests express other
// dates as offsets from it, so moving it moves the whole scene.
const Date D = Date::fromYmd(kYear, 6, 15);

// The helpers write rows straight into the tables of session_, and a test then calls
// calc_taxreport or calc_docsheet on that session and compares the lines or figures. GoogleTest
// builds a new fixture object for each test, so the members start afresh.
class TaxByProvinceTest : public GlReportsTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override { return taxReportCatalogue(); }

    void SetUp() override {
        GlReportsTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function. Without this check the
        // appends below would go on with a session that may not be set up.
        if (HasFatalFailure()) return;
        // Codes are three characters with trailing blanks, as in the documents and deals. The
        // summary lines take their names from these rows, for example "ALBERTA" for "AB ".
        for (auto [code, name] :
             {std::pair{"PEI", "PRINCE EDWARD ISLAND"}, std::pair{"ON ", "ONTARIO"},
              std::pair{"QC ", "QUEBEC"}, std::pair{"AB ", "ALBERTA"}})
            append("cp002", {{"cp200", Value::character(code)}, {"cp201", Value::character(name)}});
    }

    void append(const std::string& table, const db::FieldValues& values) {
        // The table is opened under an alias of its own and closed again at once, so the next
        // append can use the same alias, also for another table.
        session_->use(table, "t_append").append(values);
        session_->close("t_append");
    }

    // A closed document of the history (or of `table`).
    struct Doc {
        // The defaults describe an ordinary repair order in PEI, where PST compounds on GST; a
        // test that needs plain PST or no PST has to change the province or the rate.
        std::string number, type = "RO", province = "PEI", customer = "C-1";
        std::string company = kCompany;
        Date closed = D;
        // The amounts are text, turned into decimals by doc(); gst and pst are rates in per cent
        // and not amounts.
        const char *labour = "0.00", *parts = "0.00";
        const char *gst = "5", *pst = "10";
        // On the control sheet, wholesale moves a parts document from the figure vpt to vptwh, and
        // cash puts "CASH" in the remarks.
        bool wholesale = false, cash = false;
        std::string first = "ANN", last = "LEE", firm;
    };
    // Writes the row at once, so a test may change the same Doc and pass it again for the next
    // document. The yearly archives have the same columns, which lets the one helper fill oe1h2025
    // as well as oe001h.
    void doc(const Doc& d, const std::string& table = "oe001h") {
        append(table, {{"oe100", Value::character(d.company)},
                       {"oe101", Value::character(d.number)},
                       {"oe146", Value::character(d.type)},
                       {"oe147", Value::character("H")},
                       {"oe132", Value::date(d.closed)},
                       {"oe111", Value::character(d.province)},
                       {"oe154", Value::character(d.customer)},
                       {"oe104", Value::character(d.first)},
                       {"oe106", Value::character(d.last)},
                       {"oe107", Value::character(d.firm)},
                       {"oe150", Value::numeric(dec(d.labour))},
                       {"oe151", Value::numeric(dec(d.parts))},
                       {"oe143", Value::numeric(dec(d.gst))},
                       {"oe144", Value::numeric(dec(d.pst))},
                       {"oe1b3", Value::logical(d.wholesale)},
                       {"oe176", Value::logical(d.cash)}});
    }

    // A deal: its cu001 row with the figures and marks given, and the
    // second and third records when fields for them are given.
    struct Deal {
        // The leading "S-" matters: the control sheet leaves out a deal numbered "Q-3" even with
        // all its marks set.
        std::string number = "S-1000010", vin = "VIN1", company = kCompany;
        std::string province = "PEI", method = "FINANCE", kind;
        Date delivered = D;
        // With every mark set the deal reaches both reports. Clearing posted removes it from the
        // tax report but not from the sheet, and clearing gstFlag makes the whole price untaxed.
        bool closed = true, sold = true, posted = true, gstFlag = true;
        // Extra fields by table: `more` joins the cu001 row, while `second` and `third` go to rows
        // of cu002 and cu003. Left empty, those two rows are not written at all, so a deal without
        // them is the normal case here.
        db::FieldValues more, second, third;
    };
    void deal(const Deal& d) {
        db::FieldValues v = {
            {"cu100", Value::character(d.company)},  {"cu101", Value::character(d.vin)},
            {"cu1d9", Value::character(d.number)},   {"cu160", Value::date(d.delivered)},
            {"cu188", Value::logical(d.closed)},     {"cu1k4", Value::logical(d.sold)},
            {"cu144", Value::logical(d.posted)},     {"cu1e2", Value::logical(d.gstFlag)},
            {"cu109", Value::character(d.province)}, {"cu191", Value::character(d.method)},
            {"cu1a1", Value::character(d.kind)},     {"cu102", Value::character("BOB")},
            {"cu104", Value::character("KING")}};
        v.insert(v.end(), d.more.begin(), d.more.end());
        append("cu001", v);
        // The company and the deal number, not the vin, tie the second and third rows to the deal,
        // so both are added here and need not be given by the test.
        if (!d.second.empty()) {
            db::FieldValues s = {{"cu200", Value::character(d.company)},
                                 {"cu201", Value::character(d.number)}};
            s.insert(s.end(), d.second.begin(), d.second.end());
            append("cu002", s);
        }
        if (!d.third.empty()) {
            db::FieldValues s = {{"cu300", Value::character(d.company)},
                                 {"cu301", Value::character(d.number)}};
            s.insert(s.end(), d.third.begin(), d.third.end());
            append("cu003", s);
        }
    }

    // History and open items differ in table and field names, both chosen by the flag, while the
    // seven values keep their positions. A payment is another line of the same document with a
    // negative amount, such as line "  1" after the invoice's "  0".
    void receivable(Date date, const char* amount, bool history = false,
                    const std::string& document = "1001", const std::string& line = "  0",
                    const std::string& company = kCompany) {
        using receivables::lineField;
        append(std::string(receivables::lineTable(history)),
               {{lineField(0, history), Value::character(company)},
                {lineField(1, history), Value::character("C-1")},
                {lineField(2, history), Value::character(document)},
                {lineField(3, history), Value::character(line)},
                {lineField(4, history), Value::character("INV")},
                {lineField(5, history), Value::date(date)},
                {lineField(6, history), Value::numeric(dec(amount))}});
    }
    // The sign is kept as given: -250.00 dated 95 days before D shows as -250.00 in ap90days.
    void payable(Date date, const char* amount, const std::string& company = kCompany) {
        using payables::lineField;
        append("pa001", {{lineField(0), Value::character(company)},
                         {lineField(1), Value::character("S1")},
                         {lineField(2), Value::character("P-1")},
                         {lineField(3), Value::character("  0")},
                         {lineField(4), Value::character("INV")},
                         {lineField(5), Value::date(date)},
                         {lineField(6), Value::numeric(dec(amount))}});
    }
    // The total includes both taxes: 56.50 with 6.50 GST is reported as sales of 50.00. The
    // customer may be a deal number, from which the report finds a name.
    void registerRow(const std::string& customer, Date date, const char* total, const char* gst,
                     const char* pst, const std::string& province = "ON ",
                     const std::string& company = kCompany) {
        // The counter gives each row its own number, 9001 first, so tests need not supply one.
        append("ar003", {{"ar300", Value::character(company)},
                         {"ar301", Value::character(customer)},
                         {"ar302", Value::character(std::to_string(9000 + ++registerRows_))},
                         {"ar303", Value::date(date)},
                         {"ar307", Value::numeric(dec(gst))},
                         {"ar308", Value::numeric(dec(pst))},
                         {"ar309", Value::numeric(dec(total))},
                         {"ar311", Value::character(province)}});
    }

    int registerRows_ = 0;

    // The company of the day: two documents, a deal and the open items.
    void dayOfTheSheet() {
        Doc ro;
        ro.number = "0000123";
        // PEI compounds: 100.00 plus 5.00 GST plus 10.50 PST makes the 115.50 expected on the
        // sheet.
        ro.labour = "100.00";
        ro.cash = true;
        doc(ro);
        Doc cr;
        cr.number = "0000124";
        cr.type = "CR";
        // The amount is entered as positive: 50.00 + 2.50 + 5.25 = 57.75. The sheet shows it so,
        // and the tax report turns the sign.
        cr.parts = "50.00";
        doc(cr);
        Deal s;
        s.posted = false;  // cu188 and cu1k4 set, cu144 clear
        // The sheet's finance figure is the price with its GST, 20,000.00 + 1,000.00 = 21,000.00.
        s.more = {{"cu190", Value::numeric(dec("20000.00"))},
                  {"cu1d1", Value::numeric(dec("1000.00"))}};
        deal(s);
        // Aged by date, these fall into ar30days and ar00days; the third, dated after D, must not
        // be counted in any column.
        receivable(D.addDays(-30), "100.00", false, "1001");
        receivable(D.addDays(-10), "-40.00", false, "1002");
        receivable(D.addDays(1), "300.00", false, "1003");
        payable(D.addDays(-95), "-250.00");
    }

    // Without arguments the request covers the single day D, in summary and with no exemption box
    // ticked. The range is only text for the heading; the dates do the selecting.
    TaxByProvinceRequest taxRequest(Date from = D, Date to = D) const {
        TaxByProvinceRequest r;
        r.company = kCompany;
        r.country = "CAN";
        r.province = "PEI";
        r.options = options({});
        r.asOf1 = from;
        r.asOf2 = to;
        r.currentYear = kYear;
        r.range = "Current Year For Period 6";
        return r;
    }
    // By default the sheet is made on the day after its date, and so the receivable history is
    // read as well as the open items. With today equal to asOf only the open items count.
    ControlSheetRequest sheetRequest(Date asOf = D, Date today = D.addDays(1)) const {
        ControlSheetRequest r;
        r.company = kCompany;
        r.country = "CAN";
        r.province = "PEI";
        r.options = options({});
        r.asOf = asOf;
        r.today = today;
        return r;
    }
    // Gives the first line of that kind and province, or null, which some tests expect. The
    // pointer goes into the vector passed in, so it must be looked up again after the vector is
    // assigned anew.
    static const TaxByProvinceLine* find(const std::vector<TaxByProvinceLine>& lines,
                                         const std::string& kind, const std::string& province) {
        for (const TaxByProvinceLine& l : lines)
            if (l.kind == kind && l.province == province) return &l;
        return nullptr;
    }
};

TEST_F(TaxByProvinceTest, TheDayOfTheSheet) {
    dayOfTheSheet();
    const ControlSheet sheet = calc_docsheet(*session_, sheetRequest());
    EXPECT_EQ(dec("100.00"), sheet.figure("ar30days"));
    EXPECT_EQ(dec("-40.00"), sheet.figure("ar00days"));
    EXPECT_EQ(dec("-250.00"), sheet.figure("ap90days"));
    EXPECT_EQ(dec("21000.00"), sheet.figure("sfinance"));
    EXPECT_EQ(dec("115.50"), sheet.figure("vro"));
    EXPECT_EQ(dec("57.75"), sheet.figure("vcr"));
    // The sheet carries its full set of figures, including those at zero, so a figure added or
    // dropped shows here.
    EXPECT_EQ(22u, sheet.figures.size());
    ASSERT_EQ(3u, sheet.rows.size());
    // The deal comes before the documents, and the checks by index rely on that order.
    EXPECT_EQ("SALES", sheet.rows[0].cdepartment);
    EXPECT_EQ("S-1000010", sheet.rows[0].cinvoice);
    EXPECT_EQ("IN", sheet.rows[0].ctype);
    EXPECT_EQ("BOB KING", sheet.rows[0].cname);
    EXPECT_EQ("0000123", sheet.rows[1].cinvoice);
    EXPECT_EQ("CASH", sheet.rows[1].cremarks);
    EXPECT_EQ("0000124", sheet.rows[2].cinvoice);
    EXPECT_EQ("CR", sheet.rows[2].ctype);

    // The tax report of the day in summary: the two documents on one line,
    // the credit memo negated; the deal not posted makes no line.
    const std::vector<TaxByProvinceLine> lines = calc_taxreport(*session_, taxRequest()).lines;
    // The size is asserted before lines[0] is read. The sums are 100.00 - 50.00 for sales, 10.50 -
    // 5.25 for PST and 5.00 - 2.50 for GST, which for PEI is put under hst and leaves gst at zero.
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("SERVICE", lines[0].kind);
    EXPECT_EQ("PEI", lines[0].province);
    EXPECT_EQ("PRINCE EDWARD ISLAND", lines[0].name);
    EXPECT_EQ(dec("50.00"), lines[0].sales);
    EXPECT_EQ(dec("5.25"), lines[0].pst);
    EXPECT_EQ(dec("2.50"), lines[0].hst);
    EXPECT_EQ(dec("0.00"), lines[0].gst);
}

TEST_F(TaxByProvinceTest, BothDatesEmptyGiveNoLine) {
    dayOfTheSheet();
    // Here `made` itself is zero, unlike a report whose lines were all removed by an exemption
    // box.
    EXPECT_TRUE(calc_taxreport(*session_, taxRequest(Date(), Date())).made == 0);
}

TEST_F(TaxByProvinceTest, AnotherCompanysRowsNeverAppear) {
    Doc ro;
    ro.number = "0000900";
    ro.labour = "100.00";
    ro.company = kOtherCompany;
    doc(ro);
    Deal s;
    s.company = kOtherCompany;
    s.more = {{"cu190", Value::numeric(dec("500.00"))}};
    deal(s);
    receivable(D.addDays(-40), "70.00", false, "9001", "  0", kOtherCompany);
    payable(D.addDays(-40), "-70.00", kOtherCompany);
    registerRow("C-9", D, "113.00", "13.00", "0.00", "ON ", kOtherCompany);
    EXPECT_TRUE(calc_taxreport(*session_, taxRequest()).lines.empty());
    const ControlSheet sheet = calc_docsheet(*session_, sheetRequest());
    for (const auto& [name, value] : sheet.figures) EXPECT_TRUE(value.isZero()) << name;
    // A sheet with nothing to list still has one row, marked "EMPTY", so the row count alone does
    // not tell whether there was any business.
    ASSERT_EQ(1u, sheet.rows.size());
    EXPECT_EQ("EMPTY", sheet.rows[0].cdepartment);
}

// The deals' rules, each case one deal in a company of its own kind.
struct DealCase {
    // Filled by position, so the field order must match the cases below. The options are already
    // the 200-character string here, and the seven amounts are compared after parsing.
    const char* name;
    std::string province;
    std::string kind;
    db::FieldValues more, second, third;
    bool gstFlag;
    std::string options;
    const char *sales, *untaxed, *taxed, *pst, *gst, *hst, *tradeIns;
};

TEST_F(TaxByProvinceTest, TheDealLines) {
    const auto n = [](const char* t) { return Value::numeric(dec(t)); };
    // The heading in gl103 decides how a deal's account pair is treated: the 40.00 on 4100 changes
    // the sales, the 500.00 on 1100 does not.
    append("gl001", {{"gl100", Value::character(kCompany)},
                     {"gl101", Value::character("4100")},
                     {"gl103", Value::character("OTHER INCOME")}});
    append("gl001", {{"gl100", Value::character(kCompany)},
                     {"gl101", Value::character("1100")},
                     {"gl103", Value::character("CURRENT ASSETS")}});
    // In each case the untaxed and taxed parts add up to the sales. For the trade-in above the
    // price, the taxable price stops at zero and does not become -500.00, leaving 200.00 of
    // product taxed and 1,000.00 untaxed. For the income pairs, 1000 - 40 + 5 - 1 + 2 x 10 =
    // 984.00, and as 1,000.00 is taxed the untaxed part becomes -16.00.
    const std::vector<DealCase> cases = {
        // A credit deal: total 1,050.00 with GST 50.00 lowers the sums; the
        // trade-in allowance still adds to xcu1d0.
        {"credit",
         "AB ",
         "CREDIT",
         {{"cu190", n("1000.00")}, {"cu1d0", n("300.00")}, {"cu1d1", n("50.00")}},
         {},
         {},
         true,
         options({}),
         "-1000.00",
         "-300.00",
         "-700.00",
         "0.00",
         "-50.00",
         "0.00",
         "300.00"},
        // A trade-in above the price: the taxable part is the product alone.
        {"trade above price",
         "AB ",
         "",
         {{"cu190", n("1000.00")}, {"cu1d0", n("1500.00")}, {"cu1m3", n("200.00")}},
         {},
         {},
         true,
         options({}),
         "1200.00",
         "1000.00",
         "200.00",
         "0.00",
         "0.00",
         "0.00",
         "1500.00"},
        // Without the GST flag nothing is taxable.
        {"no gst flag",
         "AB ",
         "",
         {{"cu190", n("1000.00")}},
         {},
         {},
         false,
         options({}),
         "1000.00",
         "1000.00",
         "0.00",
         "0.00",
         "0.00",
         "0.00",
         "0.00"},
        // Options 113 and 27; option 9 takes cu1d7 out of the total.
        {"options",
         "AB ",
         "",
         {{"cu190", n("1000.00")},
          {"cu1c4", n("100.00")},
          {"cu1d3", n("50.00")},
          {"cu1d7", n("30.00")}},
         {},
         {},
         true,
         options({113, 27, 9}),
         "1050.00",
         "100.00",
         "950.00",
         "0.00",
         "0.00",
         "0.00",
         "0.00"},
        // An income account's pair 1 is deducted, an asset account's is
        // not; pair 7 adds, pair 10 is deducted; the further charge counts twice with cu2l2.
        {"income pairs",
         "AB ",
         "",
         {{"cu190", n("1000.00")}, {"cu1h4", n("10.00")}},
         {{"cu2l2", Value::logical(true)}},
         {{"cu370", Value::character("4100")},
          {"cu371", n("40.00")},
          {"cu372", Value::character("1100")},
          {"cu373", n("500.00")},
          {"cu382", Value::character("4100")},
          {"cu383", n("5.00")},
          {"cu388", Value::character("4100")},
          {"cu389", n("1.00")}},
         true,
         options({}),
         "984.00",
         "-16.00",
         "1000.00",
         "0.00",
         "0.00",
         "0.00",
         "0.00"},
        // An HST province's GST goes to rpt206.
        {"hst province",
         "ON ",
         "",
         {{"cu190", n("1000.00")}, {"cu1d1", n("130.00")}},
         {},
         {},
         true,
         options({}),
         "1000.00",
         "0.00",
         "1000.00",
         "0.00",
         "0.00",
         "130.00",
         "0.00"},
    };
    int k = 0;
    for (const DealCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case in a fresh table.
        for (const char* t : {"cu001", "cu002", "cu003"}) {
            // The old rows must go because a summary puts all deals of a province on one line: an
            // "AB " deal left from an earlier case would not show as a second line but would
            // silently enter the sums.
            db::Cursor& cur = session_->use(t, "t_zap");
            for (cur.goTop(); !cur.eof(); cur.skip()) cur.markDeleted();
            session_->close("t_zap");
        }
        Deal d;
        d.number = "S-" + std::to_string(100 + k++);
        d.province = c.province;
        d.kind = c.kind;
        d.more = c.more;
        d.second = c.second;
        d.third = c.third;
        d.gstFlag = c.gstFlag;
        deal(d);
        TaxByProvinceRequest r = taxRequest();
        r.options = c.options;
        const std::vector<TaxByProvinceLine> lines = calc_taxreport(*session_, r).lines;
        // Stops before the index when the deal made no line or more than one.
        ASSERT_EQ(1u, lines.size());
        const TaxByProvinceLine& l = lines[0];
        EXPECT_EQ("SALES", l.kind);
        EXPECT_EQ(dec(c.sales), l.sales);
        EXPECT_EQ(dec(c.untaxed), l.untaxedSales);
        EXPECT_EQ(dec(c.taxed), l.taxedSales);
        EXPECT_EQ(dec(c.pst), l.pst);
        EXPECT_EQ(dec(c.gst), l.gst);
        EXPECT_EQ(dec(c.hst), l.hst);
        EXPECT_EQ(dec(c.tradeIns), l.tradeInAllowances);
    }
}

TEST_F(TaxByProvinceTest, ASummaryLineSumsItsDeals) {
    const auto n = [](const char* t) { return Value::numeric(dec(t)); };
    // The first deal's vehicle stays on the line; its product at rate 0 is
    // untaxed, the second's further product at 5 % taxed; option 136 takes
    // cu1d5 out of the total but not out of xcu1d5.
    Deal first;
    first.number = "S-1";
    first.vin = "VIN-A";
    first.province = "AB ";
    // The first deal brings 1,000.00 and 100.00 of product into the sales; the 10.00 of cu1d5 is
    // kept out by option 136, yet still appears in the line's own cu1d5.
    first.more = {{"cu190", n("1000.00")},
                  {"cu1m7", n("100.00")},
                  {"cu1d5", n("10.00")},
                  {"cu145", n("2020")},
                  {"cu146", Value::character("FORD")}};
    first.third = {{"cu363", n("0")}};
    deal(first);
    Deal second;
    second.number = "S-2";
    second.vin = "VIN-B";
    second.province = "AB ";
    second.more = {
        {"cu190", n("2000.00")}, {"cu145", n("2021")}, {"cu146", Value::character("GM")}};
    // With this product the second deal adds 2,050.00, so the line has 1,100.00 + 2,050.00 =
    // 3,150.00. The products split by rate into 100.00 untaxed and 50.00 taxed.
    second.second = {{"cu2n6", n("50.00")}, {"cu2n9", n("5")}};
    deal(second);
    TaxByProvinceRequest r = taxRequest();
    r.options = options({136});
    const std::vector<TaxByProvinceLine> lines = calc_taxreport(*session_, r).lines;
    ASSERT_EQ(1u, lines.size());
    const TaxByProvinceLine& l = lines[0];
    EXPECT_EQ("ALBERTA", l.name);
    // Year and make come from one deal and are not replaced by the 2021 GM of the second.
    EXPECT_EQ(2020, l.modelYear);
    EXPECT_EQ("FORD", l.make);
    EXPECT_EQ(dec("3150.00"), l.sales);
    EXPECT_EQ(dec("150.00"), l.products);
    EXPECT_EQ(dec("100.00"), l.productsUntaxed);
    EXPECT_EQ(dec("50.00"), l.productsTaxed);
    EXPECT_EQ(dec("10.00"), l.cu1d5);
}

TEST_F(TaxByProvinceTest, TheExemptBoxes) {
    // With the HST box an Ontario order with GST adds nothing, a Quebec one
    // still counts.
    Doc on;
    on.number = "0000201";
    on.province = "ON ";
    on.labour = "100.00";
    // With no PST the two orders differ only in number and province, so the HST box alone explains
    // the different results.
    on.pst = "0";
    doc(on);
    Doc qc = on;
    qc.number = "0000202";
    qc.province = "QC ";
    doc(qc);
    TaxByProvinceRequest r = taxRequest();
    r.hstExempt = true;
    std::vector<TaxByProvinceLine> lines = calc_taxreport(*session_, r).lines;
    // The Ontario line must exist and be zero: the box removes the amounts of a service order, not
    // its line.
    ASSERT_NE(nullptr, find(lines, "SERVICE", "ON "));
    EXPECT_EQ(dec("0.00"), find(lines, "SERVICE", "ON ")->sales);
    ASSERT_NE(nullptr, find(lines, "SERVICE", "QC "));
    EXPECT_EQ(dec("100.00"), find(lines, "SERVICE", "QC ")->sales);
    EXPECT_EQ(dec("5.00"), find(lines, "SERVICE", "QC ")->gst);

    // With the PST box a deal with PST disappears, while the service and
    // register lines at 0 stay.
    Doc pei;
    pei.number = "0000203";
    pei.labour = "100.00";
    doc(pei);
    Deal s;
    s.province = "AB ";
    s.more = {{"cu190", Value::numeric(dec("1000.00"))}, {"cu1d2", Value::numeric(dec("70.00"))}};
    deal(s);
    registerRow("C-7", D, "110.00", "5.00", "5.00", "AB ");
    // A new request also clears the HST box, so only the PST box acts on the checks that follow.
    r = taxRequest();
    r.pstExempt = true;
    lines = calc_taxreport(*session_, r).lines;
    EXPECT_EQ(nullptr, find(lines, "SALES", "AB "));
    ASSERT_NE(nullptr, find(lines, "SERVICE", "PEI"));
    EXPECT_TRUE(find(lines, "SERVICE", "PEI")->sales.isZero());
    ASSERT_NE(nullptr, find(lines, "OTHER", "AB "));
    EXPECT_TRUE(find(lines, "OTHER", "AB ")->sales.isZero());
    // Without a box the deal counts.
    lines = calc_taxreport(*session_, taxRequest()).lines;
    ASSERT_NE(nullptr, find(lines, "SALES", "AB "));
    EXPECT_EQ(dec("1000.00"), find(lines, "SALES", "AB ")->sales);
    EXPECT_EQ(dec("70.00"), find(lines, "SALES", "AB ")->pst);
}

TEST_F(TaxByProvinceTest, EveryLineGoneStillMakesAReport) {
    Deal s;
    s.more = {{"cu190", Value::numeric(dec("1000.00"))}, {"cu1d2", Value::numeric(dec("70.00"))}};
    deal(s);
    TaxByProvinceRequest r = taxRequest();
    r.pstExempt = true;
    const TaxByProvinceReport report = calc_taxreport(*session_, r);
    // The deal is counted in `made` before the PST box takes its line away, so a caller can tell
    // an empty result from a report with nothing found.
    EXPECT_EQ(1u, report.made);
    EXPECT_TRUE(report.lines.empty());
}

TEST_F(TaxByProvinceTest, InternalOrdersWithoutTax) {
    Doc in;
    in.number = "0000301";
    // The document type stays "RO"; the customer code and the zero rates are what make it an
    // untaxed internal order. It is left out unless option 106 or 107 is on.
    in.customer = "[INTERNAL]";
    in.labour = "100.00";
    in.gst = "0";
    in.pst = "0";
    doc(in);
    struct {
        std::string options;
        bool listed;
    } cases[] = {{options({}), false}, {options({106}), true}, {options({107}), true}};
    for (const auto& c : cases) {
        TaxByProvinceRequest r = taxRequest();
        r.options = c.options;
        // A failure prints options 101 to 110, the stretch of the string in which the cases
        // differ.
        EXPECT_EQ(c.listed, !calc_taxreport(*session_, r).lines.empty())
            << c.options.substr(100, 10);
    }
}

TEST_F(TaxByProvinceTest, DetailLinesAndTheRegister) {
    Doc a;
    a.number = "0000401";
    a.labour = "100.00";
    a.firm = "ACME";
    doc(a);
    Doc b = a;
    b.number = "0000402";
    b.firm = "";
    doc(b);
    Deal s;
    s.more = {{"cu190", Value::numeric(dec("100.00"))}};
    deal(s);
    // The customer is the number of the deal above, so the line shows the deal's "BOB KING".
    // "Q-404" matches no deal and appears as the bare code in braces.
    registerRow("S-1000010", D, "113.00", "13.00", "0.00", "ON ");
    registerRow("Q-404", D, "56.50", "6.50", "0.00", "ON ");
    // Dated a day after the range, so five lines are expected and not six: one deal, two documents
    // and two register rows.
    registerRow("Q-405", D.addDays(1), "56.50", "6.50", "0.00", "ON ");
    TaxByProvinceRequest r = taxRequest();
    r.detail = true;
    const std::vector<TaxByProvinceLine> lines = calc_taxreport(*session_, r).lines;
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ("SALES", lines[0].kind);
    EXPECT_EQ("BOB KING", lines[0].name);
    EXPECT_EQ("ANN LEE [ACME]", lines[1].name);
    EXPECT_EQ("ANN LEE", lines[2].name);
    EXPECT_EQ("OTHER", lines[3].kind);
    EXPECT_EQ("BOB KING", lines[3].name);
    EXPECT_EQ("{Q-404}", lines[4].name);
    EXPECT_EQ(dec("50.00"), lines[4].sales);
    EXPECT_EQ(dec("6.50"), lines[4].hst);
}

TEST_F(TaxByProvinceTest, TheYearsWalked) {
    // The history, the archive of 2025, none of 2024, one of 2023: the walk
    // ends at the missing year.
    for (int year : {2025, 2023})
        service::ensureArchiveSet(*session_, *service::ArchiveYear::of(year, kYear));
    const auto closedIn = [&](int year, const char* number, const std::string& table) {
        Doc d;
        d.number = number;
        d.labour = "100.00";
        d.closed = day(year, 3, 1);
        doc(d, table);
    };
    closedIn(2026, "0000501", "oe001h");
    closedIn(2025, "0000502", "oe1h2025");
    closedIn(2023, "0000503", "oe1h2023");
    const auto serviceSales = [&](Date from, Date to) {
        const auto lines = calc_taxreport(*session_, taxRequest(from, to)).lines;
        const TaxByProvinceLine* l = find(lines, "SERVICE", "PEI");
        // No line at all counts as zero, so a missing year fails in the comparison and not on a
        // null pointer.
        return l ? l->sales : Decimal();
    };
    // The documents of 2026 and 2025 are found; the one of 2023 lies within the dates but behind
    // the gap, so the sum is 200.00 and not 300.00.
    EXPECT_EQ(dec("200.00"), serviceSales(day(2020, 1, 1), day(2026, 12, 31)));
    // The walk stops before the years of both dates.
    EXPECT_EQ(dec("100.00"), serviceSales(day(2026, 1, 1), day(2026, 12, 31)));
    // An archive without any document is enough to close the gap: the walk goes on to 2023 and its
    // 100.00 joins the sum.
    service::ensureArchiveSet(*session_, *service::ArchiveYear::of(2024, kYear));
    EXPECT_EQ(dec("300.00"), serviceSales(day(2020, 1, 1), day(2026, 12, 31)));
    EXPECT_EQ(dec("100.00"), serviceSales(day(2025, 1, 1), day(2025, 12, 31)));
}

TEST_F(TaxByProvinceTest, TheHeaderText) {
    TaxByProvinceRequest r = taxRequest();
    r.range = "3xPrevious Year From Period 10 To 12";
    EXPECT_EQ(r.range, taxByProvinceHeaderText(r));
    r.pstExempt = r.gstExempt = r.hstExempt = true;
    const std::string full = r.range + "  (PST EXEMPT)  (GST EXEMPT)  (HST EXEMPT)";
    // The range has 36 characters and each mark adds 14, so the full text of 78 is cut at 60: the
    // PST mark stays whole, the GST mark ends at "(GST EXE" and the HST mark is lost.
    EXPECT_EQ(full.substr(0, 60), taxByProvinceHeaderText(r));
    r.detail = false;
    EXPECT_EQ("GL310", taxByProvinceLayout(r));
    r.detail = true;
    EXPECT_EQ("GL311", taxByProvinceLayout(r));
}

TEST_F(TaxByProvinceTest, TheAgeingOfTheSheet) {
    // The open items by their own dates: 29 days current, 30 and 90 days
    // in their columns, a line after D never.
    receivable(D.addDays(-29), "1.00", false, "2001");
    // The limits belong to the older column: exactly 30 days is in ar30days and exactly 90 in
    // ar90days. The powers of two make any misplaced item readable from the sums.
    receivable(D.addDays(-30), "2.00", false, "2002");
    receivable(D.addDays(-90), "4.00", false, "2003");
    receivable(D.addDays(2), "8.00", false, "2004");
    // A paid-off invoice of 100 days, paid 10 days before D.
    receivable(D.addDays(-100), "100.00", true, "2005", "  0");
    // The payment is aged by its own date and not by the invoice's. With the history read, 100.00
    // joins the 4.00 over 90 days and -100.00 the 1.00 of the current column, giving 104.00 and
    // -99.00.
    receivable(D.addDays(-10), "-100.00", true, "2005", "  1");
    struct {
        Date today;
        const char *current, *over30, *over90;
    } cases[] = {
        {D, "1.00", "2.00", "4.00"},                 // as of today: open items alone
        {D.addDays(1), "-99.00", "2.00", "104.00"},  // yesterday: the history too
    };
    for (const auto& c : cases) {
        const ControlSheet sheet = calc_docsheet(*session_, sheetRequest(D, c.today));
        EXPECT_EQ(dec(c.current), sheet.figure("ar00days")) << c.today.toDtos();
        EXPECT_EQ(dec(c.over30), sheet.figure("ar30days")) << c.today.toDtos();
        EXPECT_EQ(dec("0.00"), sheet.figure("ar60days")) << c.today.toDtos();
        EXPECT_EQ(dec(c.over90), sheet.figure("ar90days")) << c.today.toDtos();
    }
}

TEST_F(TaxByProvinceTest, TheDealsAndDocumentsOfTheSheet) {
    // Every deal gets its own vin and the same price of 100.00, so a figure tells directly how
    // many deals entered it.
    const auto sale = [&](const std::string& number, const std::string& method, bool closed,
                          bool sold, bool posted, Date delivered = D) {
        Deal s;
        s.number = number;
        s.vin = "VIN" + number;
        s.method = method;
        s.closed = closed;
        s.sold = sold;
        s.posted = posted;
        s.delivered = delivered;
        s.more = {{"cu190", Value::numeric(dec("100.00"))}};
        deal(s);
    };
    // S-1 is the only cash deal that may count. Q-3, S-4 and S-5 are cash deals too, so wrongly
    // accepting one would raise scash from 100.00 to 200.00.
    sale("S-1", "CASH", true, false, false);
    sale("S-2", "DEALER TRADE", true, true, true);
    sale("Q-3", "CASH", true, true, true);                   // not a sold customer
    sale("S-4", "CASH", true, false, true);                  // cu188 and cu144 without cu1k4
    sale("S-5", "CASH", false, true, true);                  // without cu188
    sale("S-6", "LEASE", true, true, false, D.addDays(-1));  // another day
    sale("S-7", "", true, true, false);                      // listed, in no column
    Doc pt;
    pt.number = "0000601";
    pt.type = "PT";
    pt.parts = "10.00";
    // Both rates are zero, so the sheet's figures equal the parts amounts.
    pt.gst = "0";
    pt.pst = "0";
    pt.wholesale = true;
    doc(pt);
    pt.number = "0000602";
    pt.wholesale = false;
    pt.parts = "20.00";
    doc(pt);
    // Only the number and the date change, so this document would bring vpt to 40.00 if the sheet
    // did not keep to its own day.
    pt.number = "0000603";
    pt.closed = D.addDays(-1);
    doc(pt);
    const ControlSheet sheet = calc_docsheet(*session_, sheetRequest());
    EXPECT_EQ(dec("100.00"), sheet.figure("scash"));
    EXPECT_EQ(dec("100.00"), sheet.figure("sdealertrade"));
    EXPECT_EQ(dec("0.00"), sheet.figure("slease"));
    EXPECT_EQ(dec("10.00"), sheet.figure("vptwh"));
    EXPECT_EQ(dec("20.00"), sheet.figure("vpt"));
    std::vector<std::string> listed;
    for (const ControlSheetRow& row : sheet.rows) listed.push_back(row.cinvoice);
    // "*  " first, then "** " and "***", then the documents.
    EXPECT_EQ((std::vector<std::string>{"S-1", "S-7", "S-2", "0000601", "0000602"}), listed);
    ASSERT_GE(sheet.rows.size(), 3u);
    // The remark is the payment method cut to ten characters; S-7, without a method, has an empty
    // one.
    EXPECT_EQ("DEALER TRA", sheet.rows[2].cremarks);
    EXPECT_EQ("", sheet.rows[1].cremarks);
}

TEST_F(TaxByProvinceTest, TheCursorsOfBothReports) {
    dayOfTheSheet();
    const ControlSheetRequest sr = sheetRequest();
    fillControlSheetCursors(*session_, sr, calc_docsheet(*session_, sr));
    // Filling must leave the row cursor as the selected one, since the session's current selection
    // is part of what is handed on.
    EXPECT_EQ(kControlSheetRows, session_->selected().alias());
    EXPECT_EQ(3, session_->cursor("detail2").count());
    db::Cursor& figures = session_->cursor("detail1");
    // The cursor is moved to its first record before a field is read, as a read refers to the
    // current record.
    figures.goTop();
    EXPECT_EQ(dec("21000.00"), figures.decimal("sfinance"));
    // The sheet's cursors are closed before those of the tax report are filled in the same
    // session.
    closeControlSheetCursors(*session_);
    EXPECT_FALSE(session_->isOpen("detail2"));

    const TaxByProvinceRequest tr = taxRequest();
    fillTaxByProvinceCursors(*session_, tr, calc_taxreport(*session_, tr));
    db::Cursor& lines = session_->cursor(kTaxByProvinceRows);
    lines.goTop();
    EXPECT_EQ("SERVICE", lines.text("rpt200"));
    // The same net PST as in the summary line, 10.50 less the 5.25 of the credit memo, now read
    // back through the cursor's column.
    EXPECT_EQ(dec("5.25"), lines.decimal("rpt204"));
    EXPECT_EQ("Tax Report", session_->cursor("header1").text("rpt100"));
    closeTaxByProvinceCursors(*session_);
}

}  // namespace
}  // namespace torq::glreports::testing

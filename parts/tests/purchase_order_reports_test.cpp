// The purchase-order reports over a small fixture of orders and lines:
// the order-line customer name, and the exception report's six kinds, the
// order and line tests of each, the order of its rows and its layouts read
// back from PDF.
#include <gtest/gtest.h>

#include <optional>

#include "parts/journal_print.h"
#include "parts/purchase_order_reports.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/read_back.h"
#include "platform/value/utf8.h"
#include "support/report_parts.h"

namespace torq::parts {
namespace {

using testing::kCompany;
using testing::kOtherCompany;
using Names = std::vector<std::string>;

Value text(const std::string& s) {
    return Value::character(s);
}

class PurchaseOrderReportsTest : public testing::PartsReportTest {
  protected:
    void add(const char* table, db::FieldValues values) {
        session_->use(table, "setup").append(values);
        session_->close("setup");
    }
    // An order of `type` and `status` dated `date`, with the customer names
    // given (company name, first, initial, last).
    void order(const char* number, const char* type, const char* status, Date date,
               std::array<const char*, 4> names = {"", "", "", ""},
               const char* company = kCompany) {
        add("po001", {{"po100", text(company)},
                      {"po101", text(number)},
                      {"po102", Value::date(date)},
                      {"po103", text("SUP1")},
                      {"po132", text(type)},
                      {"po133", text(status)},
                      {"po139", text(names[0])},
                      {"po136", text(names[1])},
                      {"po137", text(names[2])},
                      {"po138", text(names[3])}});
    }
    // Line `n` of the order: its repair order, supplier's product number and
    // cost.
    void line(const char* order, int n, const char* repairOrder, const char* product,
              const char* cost, const char* company = kCompany) {
        add("po002", {{"po200", text(company)},
                      {"po201", text(order)},
                      {"po202", Value::numeric(Decimal::fromInt(n))},
                      {"po203", text(std::string("P-") + order + "-" + std::to_string(n))},
                      {"po206", Value::numeric(Decimal::fromInt(5))},
                      {"po209", Value::numeric(Decimal::parse(cost))},
                      {"po210", text(repairOrder)},
                      {"po213", text(product)}});
    }
    void repairOrder(const char* number, std::array<const char*, 4> names,
                     const char* company = kCompany) {
        add("oe001", {{"oe100", text(company)},
                      {"oe101", text(number)},
                      {"oe107", text(names[0])},
                      {"oe104", text(names[1])},
                      {"oe105", text(names[2])},
                      {"oe106", text(names[3])}});
    }
    ReportRun run(OrderException kind, Date from = {}, Date to = {}) {
        ExceptionRequest r;
        r.company = kCompany;
        r.heading = {"PARTS HOUSE", "1 MAIN ST"};
        r.kind = kind;
        r.from = from;
        r.to = to;
        return part81(*session_, r);
    }
    // The listed lines as "order/line".
    Names listed(const ReportRun& r) {
        EXPECT_EQ("Exception_Report", r.detail);
        Names out;
        db::Cursor& c = session_->cursor("Exception_Report");
        for (c.goTop(); !c.eof(); c.skip())
            out.push_back(c.text("po101") + "/" + std::to_string(c.decimal("po202").scaled(0)));
        return out;
    }
};

const Date kMarch1 = Date::fromYmd(2024, 3, 1);
const Date kMarch31 = Date::fromYmd(2024, 3, 31);

TEST_F(PurchaseOrderReportsTest, TheCustomerNameIsTheOrdersUnlessTheLineNamesARepairOrder) {
    repairOrder("RO1", {"", "JOHN", "A", "SMITH"});
    repairOrder("RO2", {"SMITH HAULAGE", "JOHN", "", "SMITH"});
    repairOrder("RO3", {"OTHER CO", "", "", ""}, kOtherCompany);
    const struct {
        std::array<const char*, 4> orderNames;
        const char* repairOrder;
        const char* name;
    } cases[] = {
        {{"ACME LTD", "MARY", "", "JONES"}, "", "ACME LTD"},
        {{"", "JOHN", "", "SMITH"}, "", "JOHN SMITH"},
        {{"", " JOHN ", " B ", " SMITH "}, "", "JOHN B SMITH"},
        {{"", "", "", "SMITH"}, "", " SMITH"},
        {{"ACME LTD", "MARY", "", "JONES"}, "RO1", "JOHN A SMITH"},
        {{"ACME LTD", "", "", ""}, "RO2", "SMITH HAULAGE"},
        {{"ACME LTD", "", "", ""}, "RO9", "ACME LTD"},  // closed out: the order's
        {{"ACME LTD", "", "", ""}, "RO3", "ACME LTD"},  // another company's
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string number = "N" + std::to_string(++n);
        order(number.c_str(), "CO", " ", kMarch1, c.orderNames);
        db::Cursor& orders = session_->use("po001", "orders");
        orders.setOrder("PO001A");
        ASSERT_TRUE(orders.seek(utf8::padRight(kCompany, 5) + number));
        db::Cursor& repairs = session_->use("oe001", "repairs");
        EXPECT_EQ(c.name, orderLineCustomerName(orders, c.repairOrder, repairs, kCompany))
            << number;
        session_->close("repairs");
        session_->close("orders");
    }
}

TEST_F(PurchaseOrderReportsTest, EachKindListsTheLinesMissingItsPieceOnItsOrders) {
    // Current orders of every type, each with three lines: no repair order,
    // no product number, cost 0.000; and one complete line of cost 0.001.
    const char* const types[] = {"SO", "SB", "CO", "CB", "EO", "EB", "OO", "OB", ""};
    Names all, repairs, products, costs;
    int n = 0;
    for (const char* type : types) {
        const std::string number = "C" + std::to_string(++n);
        order(number.c_str(), type, " ", kMarch1);
        line(number.c_str(), 1, "", "V1", "1.000");
        line(number.c_str(), 2, "RO1", "", "1.000");
        line(number.c_str(), 3, "RO1", "V3", "0.000");
        line(number.c_str(), 4, "RO1", "V4", "0.001");
        if (std::string(type) != "SO" && std::string(type) != "SB") repairs.push_back(number + "/1");
        products.push_back(number + "/2");
        costs.push_back(number + "/3");
    }
    // Received orders: in March, on its last day, before it, undated, and
    // an open order of March.
    order("H1", "CO", "H", kMarch1);
    order("H2", "SO", "H", kMarch31);
    order("H3", "CO", "H", Date::fromYmd(2024, 2, 29));
    order("H4", "CO", "H", Date());
    order("H5", "CO", "H", Date::fromYmd(2024, 4, 1));
    for (const char* h : {"H1", "H2", "H3", "H4", "H5"}) {
        line(h, 1, "", "", "0.000");
        line(h, 2, "RO1", "V2", "2.000");
    }
    // Another company's lines, missing everything.
    order("C1", "CO", " ", kMarch1, {"", "", "", ""}, kOtherCompany);
    line("C1", 1, "", "", "0.000", kOtherCompany);
    order("H1", "CO", "H", kMarch1, {"", "", "", ""}, kOtherCompany);
    line("H1", 1, "", "", "0.000", kOtherCompany);

    const struct {
        OrderException kind;
        Names rows;
        const char* layout;
    } cases[] = {
        {OrderException::CurrentRepairOrder, repairs, "PART81"},
        {OrderException::CurrentProductNumber, products, "PART82"},
        {OrderException::CurrentCost, costs, "PART83"},
        {OrderException::HistoryRepairOrder, {"H1/1"}, "PART81"},  // H2 is a stock order
        {OrderException::HistoryProductNumber, {"H1/1", "H2/1"}, "PART82"},
        {OrderException::HistoryCost, {"H1/1", "H2/1"}, "PART83"},
    };
    for (const auto& c : cases) {
        const ReportRun r = run(c.kind, kMarch1, kMarch31);
        EXPECT_EQ(c.layout, r.layout);
        EXPECT_EQ(c.rows, listed(r)) << int(c.kind);
        EXPECT_EQ(static_cast<long long>(c.rows.size()), r.rows);
    }
    // The current kinds ignore the dates, even the wrong way round.
    EXPECT_EQ(costs, listed(run(OrderException::CurrentCost, kMarch31, kMarch1)));
    EXPECT_EQ(Names{}, listed(run(OrderException::HistoryCost, kMarch31, kMarch1)));
}

TEST_F(PurchaseOrderReportsTest, ARowCarriesTheOrderLineAndCustomerAndEachLayoutPrintsIt) {
    repairOrder("RO7", {"", "JOHN", "A", "SMITH"});
    order("P1", "CO", " ", kMarch1, {"ACME LTD", "", "", ""});
    line("P1", 2, "RO7", "", "0.000");
    line("P1", 1, "", "", "0.000");
    const ReportRun r = run(OrderException::CurrentCost);
    EXPECT_EQ(Names({"P1/1", "P1/2"}), listed(r));
    db::Cursor& c = session_->cursor("Exception_Report");
    c.goTop();
    EXPECT_EQ("ACME LTD", c.text("po210x"));
    c.skip();
    EXPECT_EQ("JOHN A SMITH", c.text("po210x"));
    EXPECT_EQ("RO7", c.text("po210"));
    EXPECT_EQ("CO", c.text("po132"));
    EXPECT_EQ("P-P1-2", c.text("po203"));
    EXPECT_EQ(kMarch1, c.date("po102"));
    EXPECT_EQ(5, c.decimal("po206").scaled(0));
    EXPECT_EQ("EXCEPTION REPORT", header("rpt100"));
    EXPECT_EQ("", header("rpt103"));

    const struct {
        OrderException kind;
        std::vector<std::string> phrases;
    } prints[] = {
        {OrderException::CurrentRepairOrder, {"EXCEPTION REPORT", "PARTS HOUSE", "ACME LTD"}},
        {OrderException::CurrentProductNumber, {"EXCEPTION REPORT", "JOHN A SMITH"}},
        {OrderException::CurrentCost, {"EXCEPTION REPORT", "P1", "JOHN A SMITH", "0.000"}},
    };
    for (const auto& p : prints) {
        const ReportRun printedRun = run(p.kind);
        ASSERT_LT(0, printedRun.rows);
        const std::string pdf = printed(printedRun);
        for (const std::string& phrase : p.phrases)
            EXPECT_TRUE(torq::testing::hasPhrase(pdf, phrase)) << phrase << "\n" << pdf;
        EXPECT_LT(pdf.find("P-P1-1"), pdf.find("P-P1-2")) << pdf;
    }
}

// --- the register ------------------------------------------------------------------

class RegisterTest : public PurchaseOrderReportsTest {
  protected:
    // A line of the order with its part and quantities ordered, received
    // and back-ordered.
    void quantities(const char* order, int n, const char* part, int ordered, int received,
                    int backOrdered, const char* company = kCompany) {
        add("po002", {{"po200", text(company)},
                      {"po201", text(order)},
                      {"po202", Value::numeric(Decimal::fromInt(n))},
                      {"po203", text(part)},
                      {"po206", Value::numeric(Decimal::fromInt(ordered))},
                      {"po207", Value::numeric(Decimal::fromInt(received))},
                      {"po208", Value::numeric(Decimal::fromInt(backOrdered))}});
    }
    void supplied(const char* number, const char* type, const char* supplier,
                  const char* status = " ", const char* company = kCompany) {
        add("po001", {{"po100", text(company)},
                      {"po101", text(number)},
                      {"po102", Value::date(kMarch1)},
                      {"po103", text(supplier)},
                      {"po132", text(type)},
                      {"po133", text(status)},
                      {"po136", text("JOHN")},
                      {"po138", text("SMITH")}});
    }
    void SetUp() override {
        PurchaseOrderReportsTest::SetUp();
        // Orders entered out of number and supplier order.
        supplied("O3", "CO", "SUPB");
        supplied("O1", "SO", "SUPA");
        supplied("O2", "EB", "SUPA");
        supplied("O4", "", "SUPC");
        supplied("O5", "SO", "SUPA", "H");
        supplied("O1", "SO", "SUPA", " ", kOtherCompany);
        quantities("O1", 1, "A-1", 5, 0, 0);   // nothing received: listed
        quantities("O1", 2, "B-2", 5, 3, 2);   // back-order left: listed
        quantities("O1", 3, "C-3", 5, 5, 0);   // received whole: not
        quantities("O2", 1, "B-2", 4, 0, 0);
        quantities("O3", 2, "A-1", 2, 0, 0);
        quantities("O3", 1, "C-3", 2, 1, 1);
        quantities("O4", 1, "A-1", 1, 0, 0);
        quantities("O5", 1, "A-1", 9, 0, 0);  // fully received order: never
        quantities("O1", 1, "A-1", 7, 0, 0, kOtherCompany);
    }
    Names registered(RegisterSort sort, std::vector<std::string> types = {},
                     const char* supplier = "EXIT", const char* part = "EXIT") {
        RegisterRequest r;
        r.company = kCompany;
        r.heading = {"PARTS HOUSE", "1 MAIN ST"};
        if (types.empty())
            for (const OrderType& t : orderTypes()) types.push_back(t.code);
        r.types = types;
        r.sort = sort;
        r.supplier = supplier;
        r.partNumber = part;
        last = part57(*session_, r);
        Names out;
        db::Cursor& c = session_->cursor("PO_Register");
        for (c.goTop(); !c.eof(); c.skip())
            out.push_back(c.text("po101") + "/" + std::to_string(c.decimal("po202").scaled(0)));
        EXPECT_EQ(static_cast<long long>(out.size()), last.rows);
        return out;
    }
    ReportRun last;
};

TEST(RegisterRules, ALineIsOutstandingUntilReceivedWholeOnAnOpenOrder) {
    const struct {
        const char* status;
        long long received, backOrdered;
        bool outstanding;
    } cases[] = {{" ", 0, 0, true},  {" ", 3, 2, true},  {" ", 5, 0, false},
                 {"H", 0, 0, false}, {"", 0, 5, true},   {" ", -1, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.outstanding, isOutstanding(c.status, c.received, c.backOrdered))
            << c.status << c.received << c.backOrdered;
}

TEST_F(RegisterTest, TheRegisterListsOutstandingLinesOfTheTypesInTheSortChosen) {
    const struct {
        RegisterSort sort;
        std::vector<std::string> types;
        const char *supplier, *part;
        Names rows;
        const char* layout;
    } cases[] = {
        // Every type, blank included, in the order the orders were entered.
        {RegisterSort::Order, {}, "EXIT", "EXIT",
         {"O3/1", "O3/2", "O1/1", "O1/2", "O2/1", "O4/1"}, "PART57"},
        {RegisterSort::Order, {"SO", "CO"}, "EXIT", "EXIT", {"O3/1", "O3/2", "O1/1", "O1/2"},
         "PART57"},
        {RegisterSort::Order, {"OB"}, "EXIT", "EXIT", {}, "PART57"},
        {RegisterSort::Supplier, {}, "EXIT", "EXIT",
         {"O1/1", "O1/2", "O2/1", "O3/1", "O3/2", "O4/1"}, "PART57a"},
        {RegisterSort::Supplier, {}, "SUPA", "EXIT", {"O1/1", "O1/2", "O2/1"}, "PART57a"},
        {RegisterSort::PartNumber, {}, "EXIT", "EXIT",
         {"O1/1", "O3/2", "O4/1", "O1/2", "O2/1", "O3/1"}, "PART57b"},
        {RegisterSort::PartNumber, {}, "EXIT", "B-2", {"O1/2", "O2/1"}, "PART57b"},
        {RegisterSort::PartNumber, {"SO"}, "EXIT", "A-1", {"O1/1"}, "PART57b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.rows, registered(c.sort, c.types, c.supplier, c.part))
            << int(c.sort) << " " << c.supplier << " " << c.part;
        EXPECT_EQ(c.layout, last.layout);
    }
    EXPECT_EQ("PURCHASE ORDER REGISTER", header("rpt100"));
    db::Cursor& c = session_->cursor("PO_Register");
    c.goTop();
    EXPECT_EQ("JOHN SMITH", c.text("po210x"));
    EXPECT_EQ("SUPA", c.text("po103"));
}

TEST_F(RegisterTest, EachRegisterLayoutPrintsTheTitleAndRowsInOrder) {
    for (RegisterSort sort : {RegisterSort::Order, RegisterSort::Supplier, RegisterSort::PartNumber}) {
        const Names rows = registered(sort);
        const std::string pdf = printed(last);
        EXPECT_TRUE(torq::testing::hasPhrase(pdf, "PURCHASE ORDER REGISTER")) << pdf;
        EXPECT_TRUE(torq::testing::hasPhrase(pdf, "PARTS HOUSE")) << pdf;
        EXPECT_TRUE(torq::testing::hasPhrase(pdf, "JOHN SMITH")) << pdf;
        EXPECT_EQ(std::string::npos, pdf.find("O5 ")) << pdf;  // received whole
        size_t names = 0;
        for (size_t at = pdf.find("JOHN SMITH"); at != std::string::npos;
             at = pdf.find("JOHN SMITH", at + 1))
            ++names;
        EXPECT_EQ(rows.size(), names) << pdf;
        // Part numbers in the order of the rows: the part sort groups them.
        if (sort == RegisterSort::PartNumber) {
            EXPECT_LT(pdf.find("A-1"), pdf.find("B-2")) << pdf;
        }
    }
}

// --- the receipts report -----------------------------------------------------------

class ReceiptsReportTest : public PurchaseOrderReportsTest {
  protected:
    void journal(const char* part, Date day, const char* type, const char* batch,
                 const char* company = kCompany) {
        add("pt007", {{"pt700", text(company)},
                      {"pt701", text(part)},
                      {"pt702", Value::date(day)},
                      {"pt703", text(type)},
                      {"pt704", text(std::string(type) + " OF " + part)},
                      {"pt705", Value::numeric(Decimal::fromInt(2))},
                      {"pt709", text(batch)},
                      {"pt714", text("RO5")},
                      {"pt715", text("JOHN SMITH")}});
    }
    Names listed(const std::vector<std::string>& types, Date from, Date to) {
        const long long n =
            receiptsReport(*session_, kCompany, types, from, to, {"PARTS HOUSE", "1 MAIN ST"})
                .value();
        Names out;
        db::Cursor& c = session_->cursor("BATCH_RPT");
        for (c.goTop(); !c.eof(); c.skip())
            out.push_back(std::string(utf8::trim(c.text("pt709"))) + " " + c.text("pt701") + " " +
                          c.text("pt703") + " " + c.text("pt102"));
        EXPECT_EQ(static_cast<long long>(out.size()), n);
        return out;
    }
};

TEST_F(ReceiptsReportTest, TheChosenTypesOfTheDatesComeByBatchPartAndDescription) {
    journal("F-100", kMarch31, "REC", "     2");
    journal("F-100", kMarch1, "RET", "     1");
    journal("A-GONE", Date::fromYmd(2024, 3, 15), "REC", "     1");  // not on file
    journal("F-050", Date::fromYmd(2024, 3, 15), "REC", "     2");
    journal("F-050", Date::fromYmd(2024, 2, 29), "REC", "     1");  // before the range
    journal("F-050", Date::fromYmd(2024, 4, 1), "RET", "     1");   // after it
    journal("F-050", Date::fromYmd(2024, 3, 2), "WDL", "     1");   // not chosen
    journal("F-200", Date::fromYmd(2024, 3, 3), "ADJ", "     3");
    journal("F-200", Date::fromYmd(2024, 3, 3), "PHY", "     3");   // never
    journal("F-100", Date::fromYmd(2024, 3, 5), "REC", "     1", kOtherCompany);

    EXPECT_EQ(Names({"1 A-GONE REC * UNKNOWN *", "1 F-100 RET PART F-100",
                     "2 F-050 REC PART F-050", "2 F-100 REC PART F-100"}),
              listed({"REC", "RET"}, kMarch1, kMarch31));
    EXPECT_EQ("PURCHASE RECEIPTS, WITHDRAWALS & RETURNS", header("rpt100"));
    EXPECT_EQ("From 03/01/2024 To 03/31/2024", header("rpt103"));
    EXPECT_EQ(Names({"3 F-200 ADJ PART F-200"}), listed({"ADJ"}, kMarch1, kMarch31));
    EXPECT_EQ("PURCHASE RECEIPTS, WITHDRAWALS & RETURNS", header("rpt100"));
    // A start after the end finds nothing.
    EXPECT_EQ(Names{}, listed({"REC", "WDL", "RET", "ADJ"}, kMarch31, kMarch1));

    // The row keeps the receipt's repair order and customer, and prints.
    listed({"REC", "RET"}, kMarch1, kMarch31);
    db::Cursor& c = session_->cursor("BATCH_RPT");
    c.goTop();
    EXPECT_EQ("RO5", c.text("pt714"));
    EXPECT_EQ("JOHN SMITH", c.text("pt715"));
    const std::string pdf = printed({false, 4, "BATCH_RPT", "PART52B"});
    for (const char* phrase : {"PURCHASE RECEIPTS, WITHDRAWALS & RETURNS",
                               "From 03/01/2024 To 03/31/2024", "* UNKNOWN *"})
        EXPECT_TRUE(torq::testing::hasPhrase(pdf, phrase)) << phrase << "\n" << pdf;
    EXPECT_LT(pdf.find("A-GONE"), pdf.find("F-050")) << pdf;
    EXPECT_LT(pdf.find("RET OF F-100"), pdf.find("REC OF F-050")) << pdf;
}

TEST_F(ReceiptsReportTest, TheJournalIsReadInWindowsAndCancelBetweenThemMakesNothing) {
    // 4,500 rows of March, more than two windows, entered with their
    // batches falling: the sort reaches across the windows.
    constexpr int kRows = 4500;
    {
        db::Session::Transaction unit(*session_);
        db::Cursor& rows = session_->use("pt007", "setup");
        for (int r = 0; r < kRows; ++r)
            rows.append({{"pt700", text(kCompany)},
                         {"pt701", text(r % 2 ? "F-100" : "F-050")},
                         {"pt702", Value::date(Date::fromYmd(2024, 3, 1 + r % 31))},
                         {"pt703", text(r % 3 ? "REC" : "WDL")},
                         {"pt709", text(std::to_string(9 - r * 9 / kRows))}});
        session_->close("setup");
        unit.commit();
    }
    const JournalHeading heading{"PARTS HOUSE", "1 MAIN ST"};
    const struct {
        long long stopAt;
        std::optional<long long> listed;
    } cases[] = {{1, std::nullopt}, {2001, std::nullopt}, {1000000, kRows}};
    for (const auto& c : cases) {
        testing::StopAt progress(c.stopAt);
        EXPECT_EQ(c.listed, receiptsReport(*session_, kCompany, {"REC", "WDL"}, kMarch1, kMarch31,
                                           heading, &progress))
            << c.stopAt;
        if (c.listed) {
            EXPECT_EQ("Rows: 4,500", progress.text().toStdString());
            continue;
        }
        // Stopped at the first window after the one that passed the mark.
        EXPECT_EQ((c.stopAt + 1999) / 2000 * 2000, progress.completed()) << c.stopAt;
        EXPECT_FALSE(session_->isOpen("BATCH_RPT"));
        EXPECT_FALSE(session_->isOpen("header1"));
    }
    db::Cursor& c = session_->cursor("BATCH_RPT");
    std::string last;
    long long n = 0;
    for (c.goTop(); !c.eof(); c.skip(), ++n) {
        const std::string key = std::string(utf8::trim(c.text("pt709"))) + " " + c.text("pt701");
        EXPECT_LE(last, key) << n;
        last = key;
    }
    EXPECT_EQ(kRows, n);
    c.goTop();
    EXPECT_EQ("1 F-050", std::string(utf8::trim(c.text("pt709"))) + " " + c.text("pt701"));
}

}  // namespace
}  // namespace torq::parts

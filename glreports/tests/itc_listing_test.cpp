// The restricted input tax credit listing over a small payables register:
// which rows it lists, the currency it fills, the supplier and reference it
// finds, its order and its cursors.
#include "glreports/itc_listing.h"

#include <gtest/gtest.h>

#include "glreports/tests/support/glreports_fixture.h"
#include "payables/payable_register.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::glreports::testing {
namespace {

Date day(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}

class ItcListingTest : public GlReportsTest {
  protected:
    void SetUp() override {
        GlReportsTest::SetUp();
        if (HasFatalFailure()) return;
        supplier(kCompany, "S1", "FIRST SUPPLY");
        supplier(kCompany, "S2", "SECOND SUPPLY");
        supplier(kOtherCompany, "S9", "OTHER SUPPLY");
    }
    void supplier(const std::string& company, const std::string& code, const std::string& name) {
        session_->use("su001", "t_su001")
            .append({{"su100", Value::character(company)},
                     {"su101", Value::character(code)},
                     {"su102", Value::character(name)}});
        session_->close("t_su001");
    }
    // A document of the register with its "  0" line in the open items.
    long long document(const std::string& supplier, const std::string& control, Date date,
                       const char* gst, const char* restricted, const std::string& currency = "CAN",
                       payables::DocumentKind kind = payables::DocumentKind::Invoice,
                       const std::string& company = kCompany,
                       const std::string& reference = "INV-1") {
        payables::RegisterDocument d;
        d.kind = kind;
        d.row.company = company;
        d.row.supplier = supplier;
        d.row.control = control;
        d.row.date = date;
        d.row.amount = Decimal::parse("500.00");
        d.row.gst = Decimal::parse(gst);
        d.row.total = Decimal::parse("500.00") + Decimal::parse(gst);
        d.row.currency = currency;
        d.row.province = "ON";
        d.row.itcRestricted = Decimal::parse(restricted);
        d.row.line(1) = {"5000", Decimal::parse("500.00"), ""};
        d.reference = reference;
        return payables::add_register_document(*session_, d);
    }
    ItcRequest request(Date first = day(2024, 1, 1), Date last = day(2024, 3, 31)) const {
        ItcRequest r;
        r.company = kCompany;
        r.dealerName = "LAKESIDE MOTORS";
        r.address = "1 LAKE ROAD";
        r.country = "CAN";
        r.asOf1 = first;
        r.asOf2 = last;
        return r;
    }
    // "supplier control restricted currency vin|name|reference" per listed row.
    std::vector<std::string> listed(const ItcListing& l) const {
        std::vector<std::string> out;
        for (const ItcRow& r : l.rows)
            out.push_back(r.row.supplier + " " + r.row.control + " " +
                          r.row.itcRestricted.toString(2) + " " + r.row.currency + " " + r.vin +
                          "|" + r.name + "|" + r.reference);
        return out;
    }
    std::string storedCurrency(long long recno) {
        const auto row = payables::register_row_at(*session_, recno);
        return row ? row->currency : "?";
    }
};

TEST_F(ItcListingTest, ListsTheCompanysRowsWithARestrictedPartWithinTheDates) {
    document("S1", "0000001", day(2024, 2, 1), "65.00", "0.00");
    document("S1", "0000002", day(2024, 2, 2), "65.00", "32.50");
    document("S1", "0000003", day(2024, 2, 3), "10.00", "5.00", "CAN",
             payables::DocumentKind::CreditNote);
    document("S1", "0000004", day(2024, 4, 1), "65.00", "32.50");    // after the range
    document("S1", "0000005", day(2023, 12, 31), "65.00", "32.50");  // before it
    const long long voided = document("S2", "0000006", day(2024, 2, 4), "65.00", "32.50");
    const long long other = document("S9", "0000007", day(2024, 2, 5), "65.00", "32.50", "",
                                     payables::DocumentKind::Invoice, kOtherCompany);
    {
        db::Cursor& pa003 = session_->use("pa003", "t_pa003");
        pa003.go(voided);
        pa003.replace("pa323", Value::character("*"));
        session_->close("t_pa003");
    }
    EXPECT_EQ((std::vector<std::string>{"S1 0000002 32.50 CAN S1|FIRST SUPPLY|INV-1",
                                        "S1 0000003 -5.00 CAN S1|FIRST SUPPLY|INV-1"}),
              listed(computeItcListing(*session_, request())));
    // Without dates every date counts.
    EXPECT_EQ(4u, computeItcListing(*session_, request(Date(), day(2024, 3, 31))).rows.size());
    // Another company's row is never listed nor changed.
    EXPECT_EQ("", storedCurrency(other));
}

TEST_F(ItcListingTest, ABlankCurrencyIsFilledOnceAndKept) {
    const long long blank = document("S1", "0000001", day(2024, 2, 1), "65.00", "32.50", "");
    document("S1", "0000002", day(2024, 2, 2), "65.00", "32.50", "USD");
    const ItcListing first = computeItcListing(*session_, request());
    EXPECT_EQ(1, first.currenciesFilled);
    EXPECT_EQ((std::vector<std::string>{"S1 0000001 32.50 CAN S1|FIRST SUPPLY|INV-1",
                                        "S1 0000002 32.50 USD S1|FIRST SUPPLY|INV-1"}),
              listed(first));
    EXPECT_EQ("CAN", storedCurrency(blank));
    // Filled already: a second run writes nothing.
    EXPECT_EQ(0, computeItcListing(*session_, request()).currenciesFilled);
    EXPECT_FALSE(payables::fill_register_currency(*session_, blank, "USD"));
    EXPECT_EQ("CAN", storedCurrency(blank));
}

TEST_F(ItcListingTest, SupplierAndReferenceComeFromTheMasterAndTheItems) {
    document("S1", "0000001", day(2024, 2, 1), "65.00", "32.50", "CAN",
             payables::DocumentKind::Invoice, kCompany, "OPEN-REF");
    document("S2", "0000002", day(2024, 2, 1), "65.00", "32.50", "CAN",
             payables::DocumentKind::Invoice, kCompany, "PAID-REF");
    document("S3", "0000003", day(2024, 2, 1), "65.00", "32.50");  // no such supplier
    // S2's document is paid off: its line is in history only.
    {
        db::Cursor& open = session_->use("pa001", "t_pa001");
        db::Session::SettingsGuard guard(*session_);
        session_->setExact(false);  // the document's lines: a prefix of the key
        open.setOrder("PA001A");
        ASSERT_TRUE(open.seek(utf8::padRight(kCompany, 5) + utf8::padRight("S2", 5) + "0000002"));
        open.markDeleted();
        session_->close("t_pa001");
        session_->use("pa002", "t_pa002")
            .append({{"pa200", Value::character(kCompany)},
                     {"pa201", Value::character("S2")},
                     {"pa202", Value::character("0000002")},
                     {"pa203", Value::character("  0")},
                     {"pa209", Value::character("PAID-REF")}});
        session_->close("t_pa002");
    }
    // S3's has no line anywhere.
    {
        db::Cursor& open = session_->use("pa001", "t_pa001");
        db::Session::SettingsGuard guard(*session_);
        session_->setExact(false);  // the document's lines: a prefix of the key
        open.setOrder("PA001A");
        ASSERT_TRUE(open.seek(utf8::padRight(kCompany, 5) + utf8::padRight("S3", 5) + "0000003"));
        open.markDeleted();
        session_->close("t_pa001");
    }
    EXPECT_EQ((std::vector<std::string>{"S1 0000001 32.50 CAN S1|FIRST SUPPLY|OPEN-REF",
                                        "S2 0000002 32.50 CAN S2|SECOND SUPPLY|PAID-REF",
                                        "S3 0000003 32.50 CAN S3||"}),
              listed(computeItcListing(*session_, request())));
}

TEST_F(ItcListingTest, RowsAreOrderedByCurrencySupplierAndDate) {
    document("S2", "0000001", day(2024, 3, 9), "65.00", "1.00");
    document("S1", "0000002", day(2024, 3, 5), "65.00", "2.00");
    document("S1", "0000003", day(2024, 1, 7), "65.00", "3.00");
    document("S1", "0000004", day(2024, 2, 1), "65.00", "4.00", "USD");
    std::vector<std::string> order;
    for (const ItcRow& r : computeItcListing(*session_, request()).rows)
        order.push_back(r.row.currency + " " + r.row.supplier + " " + r.row.control);
    EXPECT_EQ((std::vector<std::string>{"CAN S1 0000003", "CAN S1 0000002", "CAN S2 0000001",
                                        "USD S1 0000004"}),
              order);
}

TEST_F(ItcListingTest, TheCursorsCarryTheRegisterColumns) {
    document("S1", "0000002", day(2024, 2, 2), "65.00", "32.50");
    const ItcRequest r = request();
    const ItcListing listing = computeItcListing(*session_, r);
    fillItcCursors(*session_, r, listing);
    db::Cursor& h = session_->cursor("header1x");
    EXPECT_EQ(" ITC RESTRICTED REPORT", std::string(utf8::trimRight(h.text("rpt100"))));
    EXPECT_EQ("Between 01/01/2024 AND 03/31/2024", utf8::trimmed(h.text("rpt103")));
    db::Cursor& d = session_->cursor(kItcRows);
    EXPECT_EQ(108u, d.structure().fields.size());
    EXPECT_EQ("vin", d.structure().fields.front().name);
    EXPECT_EQ("cname", d.structure().fields.back().name);
    EXPECT_EQ(-1, d.fieldIndex("pa368"));
    EXPECT_EQ("32.50", d.decimal("pa3b7").toString(2));
    EXPECT_EQ("65.00", d.decimal("pa307").toString(2));
    EXPECT_EQ("5000", utf8::trimmed(d.text("pa312")));
    EXPECT_EQ("FIRST SUPPLY", utf8::trimmed(d.text("cname")));
    EXPECT_EQ(day(2024, 2, 2), d.date("pa303"));
    closeItcCursors(*session_);
    EXPECT_FALSE(session_->isOpen(kItcRows));
    EXPECT_EQ("", itcRangeText(*session_, Date(), day(2024, 3, 31)));
}

}  // namespace
}  // namespace torq::glreports::testing

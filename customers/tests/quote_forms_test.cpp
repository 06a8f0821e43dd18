// The quick quote's dealership-form cursors: the company row and its
// telephone line, the header picture only from a readable picture file, the
// schedule with a row per month of the term, the customer's columns cut to
// the forms' widths (the pending deal's VIN for a record without a vehicle,
// blank without a customer) with the payout texts always, and fresh cursors
// for every print.
#include "customers/quote_forms.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <filesystem>
#include <fstream>

#include "customers/deal_finance.h"
#include "customers/financial_recalc.h"
#include "customers/tests/support/customer_company.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::customers {
namespace {

namespace fs = std::filesystem;
using namespace customers::testing;

Decimal d(const char* s) {
    return Decimal::parse(s);
}

class QuoteFormCursors : public ::testing::Test {
  protected:
    QuoteFormCursors() {
        company.add("de001", {{"de100", text(kCompany)},
                              {"de108", text("905-555-1234   ")},
                              {"de111", text("905-555-9999")}});
        in.dealerCode = kCompany;
        in.dealerName = "MAPLE MOTORS";
        in.dealerAddress = "12 KING STREET, TORONTO";
        in.term = 12;
        in.financeBalance = d("20000.00");
        in.financeRate = d("6.00");
        in.payment = levelPayment(in.financeBalance, in.financeRate, 12);
    }

    void picturePath(const std::string& path) {
        db::Cursor& de001 = session().use("de001", "fixture_de001");
        de001.goTop();
        de001.replace("de1p2", text(path));
        session().close("fixture_de001");
    }

    // The one row of tmpCustomerX after a print of the current input.
    db::Cursor& customerRow() {
        buildDealershipFormCursors(session(), in);
        db::Cursor& c = session().cursor(kFormCustomer);
        c.goTop();
        EXPECT_EQ(1, c.count());
        return c;
    }

    db::Session& session() { return company.session(); }

    CustomerCompany company;
    DealershipFormInput in;
};

TEST_F(QuoteFormCursors, TheSevenFormsHaveTheirCaptionsAndLayouts) {
    const char* captions[] = {"Check List for In-House Deals",
                              "Employment Verification Authorization",
                              "Confirmation of Vehicle Insurance",
                              "Personal References",
                              "Credit Application",
                              "Amortization Table {Contract}",
                              "Contract Payout Quotation"};
    for (int option = 1; option <= kDealershipForms; ++option) {
        EXPECT_EQ(captions[option - 1], dealershipFormCaption(option));
        EXPECT_EQ(std::string("FN400") + char('a' + option - 1), dealershipFormLayout(option));
    }
    EXPECT_EQ("", dealershipFormLayout(0));
    EXPECT_EQ("", dealershipFormLayout(8));
}

TEST_F(QuoteFormCursors, TheCompanyRowHasThreeColumnsAndTheTelephoneLineWithoutTrailingBlanks) {
    buildDealershipFormCursors(session(), in);
    db::Cursor& row = session().cursor(kFormCompany);
    EXPECT_EQ(3, row.fieldCount());
    ASSERT_EQ(1, row.count());
    row.goTop();
    EXPECT_EQ("MAPLE MOTORS", row.text("rpt101"));
    EXPECT_EQ("12 KING STREET, TORONTO", row.text("rpt102"));
    EXPECT_EQ("Tel: 905-555-1234   Fax: 905-555-9999", row.text("rpt103"));
    for (const char* alias : {kFormCompany, kFormSchedule, kFormCustomer, kFormPicture})
        EXPECT_TRUE(session().isOpen(alias)) << alias;
    closeDealershipFormCursors(session());
    for (const char* alias : {kFormCompany, kFormSchedule, kFormCustomer, kFormPicture})
        EXPECT_FALSE(session().isOpen(alias)) << alias;
}

TEST_F(QuoteFormCursors, TheHeaderPictureComesOnlyFromAReadablePictureFileWhichIsLeftAsItWas) {
    const fs::path folder = company.root() / "pictures";
    fs::create_directories(folder);
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "picture bytes";
    std::ofstream(folder / "logo.png", std::ios::binary) << png;
    std::ofstream(folder / "notes.png") << "not a picture at all";
    struct Case {
        const char* name;
        std::string path;
        std::string bytes;
    } cases[] = {
        {"a picture file", (folder / "logo.png").string(), png},
        {"a blank path", "", ""},
        {"a missing file", (folder / "gone.png").string(), ""},
        {"a file that is no picture", (folder / "notes.png").string(), ""},
        {"a folder", folder.string(), ""},
    };
    for (const Case& c : cases) {
        picturePath(c.path);
        buildDealershipFormCursors(session(), in);
        db::Cursor& picture = session().cursor(kFormPicture);
        ASSERT_EQ(1, picture.count()) << c.name;
        picture.goTop();
        EXPECT_EQ(c.bytes,
                  QByteArray::fromBase64(QByteArray::fromStdString(picture.text("picturefield")))
                      .toStdString())
            << c.name;
    }
    std::ifstream notes(folder / "notes.png");
    EXPECT_EQ("not a picture at all", std::string(std::istreambuf_iterator<char>(notes), {}));
    // Nothing was written beside the pictures.
    EXPECT_EQ(2, std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST_F(QuoteFormCursors, TheScheduleHasOneRowPerMonthOfTheTerm) {
    for (int term : {96, 6, 12}) {
        in.term = term;
        in.payment = levelPayment(in.financeBalance, in.financeRate, term);
        buildDealershipFormCursors(session(), in);
        db::Cursor& rows = session().cursor(kFormSchedule);
        ASSERT_EQ(term, rows.count()) << term;
        rows.goTop();
        EXPECT_EQ(Decimal::fromInt(1), rows.decimal("rpt201"));
        EXPECT_EQ(d("100.00"), rows.decimal("rpt203")) << term;
        rows.goBottom();
        EXPECT_EQ(Decimal::fromInt(term), rows.decimal("rpt201"));
        EXPECT_TRUE(rows.decimal("rpt205").isZero()) << term;
    }
}

TEST_F(QuoteFormCursors, WithTaxesTheBalanceReachesZeroEarlyAndTheLaterRowsAreZeros) {
    // The payment carries GST 5 % and PST 8 % of 20000.00; the schedule runs
    // from the balance before tax.
    in.payment = levelPayment(d("22600.00"), in.financeRate, 12);
    buildDealershipFormCursors(session(), in);
    db::Cursor& rows = session().cursor(kFormSchedule);
    ASSERT_EQ(12, rows.count());
    int zeroFrom = 0;
    rows.goTop();
    while (!rows.eof()) {
        const int n = int(rows.decimal("rpt201").scaled(0));
        if (zeroFrom == 0 && rows.decimal("rpt205").isZero()) {
            zeroFrom = n;
            EXPECT_FALSE(rows.decimal("rpt202").isZero());
        } else if (zeroFrom != 0) {
            for (const char* column : {"rpt202", "rpt203", "rpt204", "rpt205"})
                EXPECT_TRUE(rows.decimal(column).isZero()) << n << " " << column;
        }
        rows.skip();
    }
    EXPECT_EQ(11, zeroFrom);
}

TEST_F(QuoteFormCursors, ARateOfZeroChargesNoInterestAndTheDailyTextsAreZero) {
    in.financeRate = Decimal();
    in.payment = levelPayment(in.financeBalance, in.financeRate, 12);
    db::Cursor& customer = customerRow();
    EXPECT_EQ("$0.00", customer.text("lcdailyinterest"));
    EXPECT_EQ("$0.00", customer.text("lcperdaycharge"));
    db::Cursor& rows = session().cursor(kFormSchedule);
    ASSERT_EQ(12, rows.count());
    for (rows.goTop(); !rows.eof(); rows.skip())
        EXPECT_TRUE(rows.decimal("rpt203").isZero()) << rows.decimal("rpt201").toString(0);
}

TEST_F(QuoteFormCursors, TheCustomerRowFollowsTheChosenRecord) {
    company.customer("C100", "2HGFA16588H512345",
                     {{"cu102", text("CHRISTOPHER-ALEXAND")},
                      {"cu104", text("SMITH")},
                      {"cu115", text("905-555-0115")},
                      {"cu148", text("SEDAN 4D LX-PRE")},  // cut to 12
                      {"cu145", number(2019)},
                      {"cu1i5", text("PENDINGVIN0000001")}});
    company.customer("S-0000007", "",
                     {{"cu104", text("JONES")}, {"cu1i5", text("1FTPW14V88KD12345")}});
    company.customer("V-0000008", "",
                     {{"cu104", text("BROWN")}, {"cu1i5", text("3VWDX7AJ5BM000001")}});
    company.customer("P-0000009", "",
                     {{"cu104", text("GREEN")}, {"cu1i5", text("JH4KA8260MC000002")}});
    company.customer("S-0000010", "", {{"cu104", text("WHITE")}});
    // The same number in another company is not the chosen customer.
    company.customer("C200", "5YJSA1E14HF000003", {{"cu104", text("OTHER")}}, kOtherCompany);
    struct Case {
        const char* customer;
        const char* vin;
        const char* lastName;
    } cases[] = {
        {"", "", ""},
        {"C100", "2HGFA16588H512345", "SMITH"},
        {"S-0000007", "1FTPW14V88KD12345", "JONES"},
        {"V-0000008", "3VWDX7AJ5BM000001", "BROWN"},
        {"P-0000009", "JH4KA8260MC000002", "GREEN"},
        {"S-0000010", "", "WHITE"},
        {"C999", "", ""},
        {"C200", "", ""},
    };
    in.financeDue = d("1000.00");
    in.penaltyFee = d("250.00");
    in.buyout = d("1300.00");
    for (const Case& c : cases) {
        in.customer = c.customer;
        db::Cursor& row = customerRow();
        EXPECT_EQ(c.vin, row.text("cu101")) << c.customer;
        EXPECT_EQ(c.lastName, row.text("cu104")) << c.customer;
        // The payout texts are there whatever the customer.
        EXPECT_EQ("$3.29", row.text("lcdailyinterest")) << c.customer;
        EXPECT_EQ("$49.35", row.text("lcperdaycharge")) << c.customer;
        EXPECT_EQ("$1000.00", row.text("lcpayout")) << c.customer;
        EXPECT_EQ("$50.00", row.text("lcpaymentsdue")) << c.customer;
        EXPECT_EQ("$250.00", row.text("lcpenaltyfee")) << c.customer;
        EXPECT_EQ("$1349.35", row.text("lctotalpayout")) << c.customer;
        if (std::string(c.customer) == "C100") {
            EXPECT_EQ("CHRISTOPHER-ALEXAND", row.text("cu102"));
            EXPECT_EQ("905-555-0115", row.text("cu115"));
            EXPECT_EQ("SEDAN 4D LX-", row.text("cu148"));
            EXPECT_EQ(Decimal::fromInt(2019), row.decimal("cu145"));
        }
    }
}

TEST_F(QuoteFormCursors, EachPrintGetsFreshCursorsEvenAfterTheQuotesOwnPrintCursor) {
    // The quote's print cursor of the same name, with its many columns.
    session()
        .createCursor(kFormCompany,
                      db::TableDecl(kFormCompany, {db::FieldDecl::character("rpt101", 100),
                                                   db::FieldDecl::numeric("rpt1", 9, 2)}))
        .append({{"rpt101", text("THE QUOTE")}});
    in.customer = "";
    buildDealershipFormCursors(session(), in);
    in.term = 6;
    in.payment = levelPayment(in.financeBalance, in.financeRate, 6);
    buildDealershipFormCursors(session(), in);
    db::Cursor& company_ = session().cursor(kFormCompany);
    EXPECT_EQ(3, company_.fieldCount());
    EXPECT_EQ(1, company_.count());
    EXPECT_EQ(-1, company_.fieldIndex("rpt1"));
    EXPECT_EQ(6, session().cursor(kFormSchedule).count());
    EXPECT_EQ(1, session().cursor(kFormCustomer).count());
    EXPECT_EQ(1, session().cursor(kFormPicture).count());
}

}  // namespace
}  // namespace torq::customers

// The verification of closed repair orders and invoices against their
// receivable documents: the customer-pay and warranty keys with the bill-to
// fallback, open items before paid-off ones, the signs of credit memos and
// parts returns, and the zero that needs no document.
#include "service/invoice_verify.h"

#include <gtest/gtest.h>

#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "service/service_tables.h"
#include "support/receivable_fixture.h"

namespace torq::receivables {
namespace {

using testing::kCompany;

Value text(const std::string& s) {
    return Value::character(s);
}
Value num(const char* s) {
    return Value::numeric(Decimal::parse(s));
}

class InvoiceVerifyTest : public testing::ReceivableTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = testing::receivableCatalogue();
        ledger::declareTables(*catalogue);
        service::declareTables(*catalogue);
        return catalogue;
    }

    // A closed document of customer S-1001 in the history, opened in May.
    void closed(const char* number, const char* type, db::FieldValues more) {
        db::FieldValues v = {{"oe100", text(kCompany)},
                             {"oe101", text(number)},
                             {"oe146", text(type)},
                             {"oe147", text("H")},
                             {"oe102", Value::date(testing::day(2024, 5, 3))},
                             {"oe154", text(testing::kCustomer)},
                             {"oe104", text("JOHN")},
                             {"oe106", text("DOE")},
                             {"oe103", text("VIN-" + std::string(number))}};
        v.insert(v.end(), more.begin(), more.end());
        session_->use("oe001h", "t_header").append(v);
        session_->close("t_header");
    }
    void paidOff(const std::string& account, const std::string& document, const char* amount) {
        session_->use("ar002", "t_paid")
            .append({{"ar200", text(kCompany)},
                     {"ar201", text(account)},
                     {"ar202", text(document)},
                     {"ar203", text("  0")},
                     {"ar204", text("INV")},
                     {"ar206", num(amount)}});
        session_->close("t_paid");
    }
    // The listing as "number type amt1 amt2 amt3 name".
    std::vector<std::string> verify() {
        service::VerifyRequest r;
        r.selection.company = kCompany;
        r.selection.from = testing::day(2024, 5, 1);
        r.selection.to = testing::day(2024, 5, 31);
        r.heading = {"TORQ MOTORS", "1 MAIN ST"};
        r.tax = {"CAN", "ON", std::string(120, '0')};
        r.kind = service::Verification::Receivables;
        service::calc_report2(*session_, r);
        EXPECT_EQ(service::kVerifyReceivablesTitle, session_->cursor("header1").text("rpt100"));
        std::vector<std::string> out;
        db::Cursor& c = session_->cursor(service::kVerifyCursor);
        for (c.goTop(); !c.eof(); c.skip())
            out.push_back(c.text("oe101") + " " + c.text("oe146") + " " +
                          c.decimal("amt1").toString(2) + " " + c.decimal("amt2").toString(2) +
                          " " + c.decimal("amt3").toString(2) + " " + c.text("cname"));
        service::closeVerification(*session_);
        return out;
    }
};

TEST_F(InvoiceVerifyTest, ListsExactlyTheDocumentsWhoseReceivablesDisagree) {
    // Agreeing: an open item, a paid-off one, a credit memo and a parts
    // return with negative amounts, a zero without any document, a bill-to
    // customer of its own, a warranty document.
    closed("0000001", "RO", {{"oe150", num("100.00")}});
    writeDocument(kCompany, testing::kCustomer, "0000001", {{"INV", "100.00"}, {"REC", "-40.00"}});
    closed("0000002", "RO", {{"oe150", num("80.00")}});
    paidOff(testing::kCustomer, "0000002", "80.00");
    closed("0000003", "CR", {{"oe150", num("25.00")}});
    writeDocument(kCompany, testing::kCustomer, "0000003", {{"C/N", "-25.00"}});
    closed("0000004", "RT", {{"oe151", num("12.00")}});
    writeDocument(kCompany, testing::kCustomer, "0000004", {{"C/N", "-12.00"}});
    closed("0000005", "RO", {});
    closed("0000006", "RO", {{"oe150", num("60.00")}, {"oe1e2", text("FLEET-1")}});
    writeDocument(kCompany, "FLEET-1", "0000006", {{"INV", "60.00"}});
    closed("0000007", "WR",
           {{"oe150", num("90.00")}, {"oe195", num("90.00")}, {"oe1e3", text("MAKER")}});
    writeDocument(kCompany, "MAKER", "w000007", {{"INV", "90.00"}});
    // Disagreeing: an open item of another amount (the paid-off one of the
    // same key is not consulted), a zero with a document, a credit memo
    // entered positive, a warranty share without its document, a paid-off
    // invoice of another amount, a bill-to whose document stands under the
    // customer instead.
    closed("0000011", "RO", {{"oe150", num("100.00")}, {"oe107", text("SMITH AUTO")}});
    writeDocument(kCompany, testing::kCustomer, "0000011", {{"INV", "99.99"}});
    paidOff(testing::kCustomer, "0000011", "100.00");
    closed("0000012", "RO", {});
    writeDocument(kCompany, testing::kCustomer, "0000012", {{"INV", "5.00"}});
    closed("0000013", "CR", {{"oe150", num("25.00")}});
    writeDocument(kCompany, testing::kCustomer, "0000013", {{"INV", "25.00"}});
    closed("0000014", "RO", {{"oe150", num("70.00")}, {"oe195", num("30.00")}});
    writeDocument(kCompany, testing::kCustomer, "0000014", {{"INV", "40.00"}});
    closed("0000015", "PT", {{"oe151", num("50.00")}});
    paidOff(testing::kCustomer, "0000015", "55.00");
    closed("0000016", "RO", {{"oe150", num("10.00")}, {"oe1e2", text("FLEET-2")}});
    writeDocument(kCompany, testing::kCustomer, "0000016", {{"INV", "10.00"}});
    // Another company's document and one opened in April are not read.
    closed("0000017", "RO", {{"oe150", num("10.00")}, {"oe100", text(testing::kOtherCompany)}});
    closed("0000018", "RO",
           {{"oe150", num("10.00")}, {"oe102", Value::date(testing::day(2024, 4, 30))}});

    const auto before = rows("ar001").size() + rows("ar002").size();
    EXPECT_EQ((std::vector<std::string>{
                  "0000011 RO 100.00 99.99 0.00 SMITH AUTO",
                  "0000012 RO 0.00 5.00 0.00 JOHN DOE",
                  "0000013 CR -25.00 25.00 0.00 JOHN DOE",
                  "w000014 RO 30.00 0.00 0.00 JOHN DOE",
                  "0000015 PT 50.00 55.00 0.00 JOHN DOE",
                  "0000016 RO 10.00 0.00 0.00 JOHN DOE",
              }),
              verify());
    EXPECT_EQ(before, rows("ar001").size() + rows("ar002").size());
}

}  // namespace
}  // namespace torq::receivables

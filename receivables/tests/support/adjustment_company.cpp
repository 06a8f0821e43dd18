// The adjustment test company.
#include "adjustment_company.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::receivables::testing {

// Builds on the journal company and adds a customer at a second location, then the open documents
// the adjustments work on.
void AdjustmentTest::SetUp() {
    JournalTest::SetUp();
    {
        // The second location shares this test's installation but has its own folder. The inner
        // block ends its session before the location it uses, and both before documents are added
        // through session_.
        db::Location second(*installation_, "LOC2", true);
        db::Session other(second);
        db::Cursor& cu = other.use("cu001", "setup");
        // The row uses the same company code as at home; only the location differs. A lookup in
        // the home customer table therefore does not find this customer through this row.
        cu.append({{"cu100", Value::character(kCompany)},
                   {"cu1d9", Value::character(kAwayCustomer)},
                   {"cu102", Value::character("BOB")},
                   {"cu104", Value::character("SMITH")},
                   {"cu105", Value::character("ACME LTD")},
                   {"cu1a7", Value::character("STK-77")}});
        other.close("setup");
    }
    addDocument(kCompany, kInvoiceCustomer, kInvoice, {{"INV", "100.00"}});
    addDocument(kCompany, kInvoiceCustomer, kSecondInvoice, {{"INV", "50.00"}});
    addDocument(kCompany, kInvoiceCustomer, kCreditNote, {{"C/N", "-30.00"}});
    ReceivableLine away = line(kCompany, kAwayCustomer, kAwayInvoice, "INV", "80.00");
    // The flag has to be set before the line is added, which is why this document is built by hand
    // and not through addDocument.
    away.interCompany = true;
    add_document_line(*session_, away);
}

AdjustmentCompany AdjustmentTest::adjustmentCompany(const std::string& user) const {
    AdjustmentCompany c;
    c.code = kCompany;
    c.userId = user;
    c.dealerType = "NV";
    c.interCompanyPrefix = kOtherPrefix;
    return c;
}

// Takes the base company and adds the same prefix as adjustmentCompany, so entries and journal
// agree on where inter-company customers are found.
ArJournalCompany AdjustmentTest::journalCompany(const std::string& user) const {
    ArJournalCompany c = JournalTest::journalCompany(user);
    c.interCompanyPrefix = kOtherPrefix;
    return c;
}

AdjustmentEntry AdjustmentTest::entry(const char* amount, const std::string& invoice) const {
    AdjustmentEntry e;
    e.customer = kInvoiceCustomer;
    e.invoice = invoice;
    e.date = today();
    e.amount = money(amount);
    e.currency = "CAN";
    e.remark = "GOODWILL";
    e.receivableAccount = kReceivable;
    e.period = 3;
    return e;
}

void AdjustmentTest::discount(const std::string& customer, const std::string& invoice,
                              const char* amount, Date date, bool interCompany,
                              const std::string& company) {
    db::Cursor& ar006 = session_->use("ar006", "setup");
    ar006.append({{"ar600", Value::character(company)},
                  {"ar601", Value::character(customer)},
                  {"ar602", Value::character(invoice)},
                  {"ar603", Value::date(date)},
                  {"ar604", Value::numeric(money(amount))},
                  {"ar605", Value::character("CAN")},
                  {"ar606", Value::character("4567 DISCOUNT")},
                  {"ar609", Value::logical(interCompany)}});
    session_->close("setup");
}

std::vector<std::string> AdjustmentTest::ledgerLines(const std::string& table) {
    // The fifth character of the table name gives the field prefix: "gl003" yields "gl3", so the
    // fields read are gl301 and gl307.
    const std::string p = "gl" + table.substr(4, 1);
    std::vector<std::string> out;
    for (const auto& row : rows(table))
        out.push_back(textOf(row.at(p + "01")) + " " + textOf(row.at(p + "07")));
    return out;
}

size_t AdjustmentTest::openLineCount() {
    return rows("ar001").size();
}

// The caller must count the open lines before the attempt. The last check also requires that no
// "002" counter exists, so a refused adjustment may not even have used up a number.
void AdjustmentTest::expectNothingWritten(size_t openLines) {
    EXPECT_TRUE(rows("ar006").empty());
    EXPECT_EQ(openLines, openLineCount());
    EXPECT_TRUE(rows("ar002").empty());
    EXPECT_TRUE(rows("gl003").empty());
    EXPECT_FALSE(counter(kCompany, "002").has_value());
}

}  // namespace torq::receivables::testing

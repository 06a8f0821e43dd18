// The receivable line back-fill: what it writes into each invoice's lines
// of the open items and history, what it leaves alone (other companies,
// deleted rows, another invoice's account), and that a second run writes
// nothing.
#include "receivables/ar_backfill.h"

#include "platform/db/cursor.h"
#include "receivables/receivable_tables.h"
#include "receivables/tests/support/receivable_fixture.h"

namespace torq::receivables {
namespace {

using namespace testing;

// One line: invoice, line number, account, inter-company flag, currency.
struct Row {
    const char* invoice;
    int line;
    const char* account;
    // The defaults describe a line with nothing to repair apart from its account, so a case names
    // a flag or a currency only where it matters.
    bool flag = false;
    const char* currency = "CAN";
};

class Backfill : public ReceivableTest {
  protected:
    // The dealer setting under key 089 supplies the default account. Its text is longer than the
    // account column, which is why the first case expects "1250-ARD", its first eight characters.
    void SetUp() override {
        ReceivableTest::SetUp();
        db::Cursor& c = session_->use("de000", "fixture");
        c.append({{"dedealer", Value::character(kCompany)},
                  {"dekey", Value::character("089")},
                  {"dedata", Value::character("1250-ARDEFAULT")}});
        session_->close("fixture");
    }

    void write(bool history, const std::vector<Row>& rows, const char* company = kCompany,
               const std::string& customer = kCustomer) {
        db::Cursor& c = session_->use(lineTable(history), "fixture");
        const auto f = [&](int n) { return lineField(n, history); };
        for (const Row& r : rows)
            c.append({{f(0), Value::character(company)},
                      {f(1), Value::character(customer)},
                      {f(2), Value::character(r.invoice)},
                      {f(3), Value::character(lineNumberText(r.line))},
                      {f(4), Value::character(r.line == 0 ? "INV" : "REC")},
                      {f(6), Value::numeric(money(r.line == 0 ? "10.00" : "-1.00"))},
                      {f(7), Value::character(r.currency)},
                      {f(12), Value::character(r.account)},
                      {f(16), Value::logical(r.flag)}});
        session_->close("fixture");
    }

    // "account/flag/currency" of every row of the company's customer, in
    // record order.
    std::vector<std::string> stored(bool history, const char* company = kCompany,
                                    const std::string& customer = kCustomer) {
        std::vector<std::string> out;
        const auto f = [&](int n) { return lineField(n, history); };
        for (auto& r : rowsWhere(std::string(lineTable(history)), f(1), customer)) {
            // The same customer number can exist in two companies, so the rows found by customer
            // are also filtered by an exact match on the company.
            if (textOf(r[f(0)]) != company) continue;
            out.push_back(textOf(r[f(12)]) + "/" + (r[f(16)].asBool() ? "T" : "F") + "/" +
                          textOf(r[f(7)]));
        }
        return out;
    }
};

TEST_F(Backfill, EachInvoiceIsFilledFromItsOwnLines) {
    const struct {
        const char* name;
        std::vector<Row> rows;
        // The two lists differ only in the first case: a lone document line gets the default
        // account among the open items but stays blank in history. Two blank lines stay blank in
        // both, so the default is not a general last resort.
        std::vector<std::string> open, history;  // after the fill
    } cases[] = {
        {"a lone blank document line", {{"0000001", 0, ""}}, {"1250-ARD/F/CAN"}, {"/F/CAN"}},
        {"blank lines before the first account",
         {{"0000001", 0, ""}, {"0000001", 1, ""}, {"0000001", 2, "1200"}},
         {"1200/F/CAN", "1200/F/CAN", "1200/F/CAN"},
         {"1200/F/CAN", "1200/F/CAN", "1200/F/CAN"}},
        {"blanks take the line before",
         {{"0000001", 0, "1200"},
          {"0000001", 1, ""},
          {"0000001", 2, ""},
          {"0000001", 3, "1300"},
          {"0000001", 4, ""}},
         {"1200/F/CAN", "1200/F/CAN", "1200/F/CAN", "1300/F/CAN", "1300/F/CAN"},
         {"1200/F/CAN", "1200/F/CAN", "1200/F/CAN", "1300/F/CAN", "1300/F/CAN"}},
        {"no account anywhere",
         {{"0000001", 0, ""}, {"0000001", 1, ""}},
         {"/F/CAN", "/F/CAN"},
         {"/F/CAN", "/F/CAN"}},
        {"the document line's flag reaches every later line",
         {{"0000001", 0, "1200", true},
          {"0000001", 1, "1200"},
          {"0000002", 0, "1200"},
          {"0000002", 1, "1200", true}},
         {"1200/T/CAN", "1200/T/CAN", "1200/F/CAN", "1200/F/CAN"},
         {"1200/T/CAN", "1200/T/CAN", "1200/F/CAN", "1200/F/CAN"}},
        {"no account from another invoice",
         {{"0000001", 0, "1200"},
          {"0000002", 1, "", true},
          {"0000002", 2, "1300"},
          {"0000002", 3, ""}},
         {"1200/F/CAN", "/T/CAN", "1300/F/CAN", "1300/F/CAN"},
         {"1200/F/CAN", "/T/CAN", "1300/F/CAN", "1300/F/CAN"}},
        {"a blank currency", {{"0000001", 0, "1200", false, ""}}, {"1200/F/USA"}, {"1200/F/USA"}},
    };
    // Each case under a customer of its own, all filled by one run.
    int n = 0;
    for (const auto& c : cases) {
        const std::string customer = "C" + std::to_string(++n);
        for (bool history : {false, true}) write(history, c.rows, kCompany, customer);
    }
    // One run covers all the customers, and most cases reuse invoice 0000001, so lines must be
    // kept apart by customer as well as by invoice number. The repeated run below must count 0
    // even though some accounts are still blank: lines that cannot be filled are not counted.
    backfillReceivableLines(*session_, kCompany, "USA");
    // Numbering starts again so that each case is read back under the customer it was written for.
    n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string customer = "C" + std::to_string(++n);
        EXPECT_EQ(c.open, stored(false, kCompany, customer));
        EXPECT_EQ(c.history, stored(true, kCompany, customer));
    }
    // Nothing is left to fill.
    EXPECT_EQ(0, backfillReceivableLines(*session_, kCompany, "USA"));
}

TEST_F(Backfill, OtherCompaniesAndDeletedRowsAreNeverTouched) {
    write(false, {{"0000001", 0, "", false, ""}}, kOtherCompany);
    write(false, {{"0000002", 0, "", false, ""}});
    {
        db::Cursor& c = session_->use("ar001", "fixture");
        // Nothing has been added since the row of invoice 0000002, so it is the last record.
        // Writing 0000003 before this step would delete one of the lines to be filled.
        c.goBottom();
        c.markDeleted();
        session_->close("fixture");
    }
    write(false, {{"0000003", 0, "1200"}, {"0000003", 1, ""}});
    std::vector<std::string> progress;
    EXPECT_EQ(1, backfillReceivableLines(*session_, kCompany, "CAN",
                                         [&](const std::string& l) { progress.push_back(l); }));
    EXPECT_EQ((std::vector<std::string>{"/F/"}), stored(false, kOtherCompany));
    EXPECT_EQ((std::vector<std::string>{"1200/F/CAN", "1200/F/CAN"}), stored(false));
    // Two live rows of a table of four.
    EXPECT_EQ((std::vector<std::string>{"CURRENT FILE : Percent complete: 25%",
                                        "CURRENT FILE : Percent complete: 50%"}),
              progress);
}

}  // namespace
}  // namespace torq::receivables

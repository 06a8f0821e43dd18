// The bank reconciliation's receivable side offscreen: the entries of a
// deleted deposit's G/L batch (waiting receipts, then open items, then
// history; no other batch, company or deleted row), none for an empty Ref
// #, another Ref # typed in the box, and the receipt reversal opened for
// a waiting receipt only.
#include "receivables/ui/gl201ar.h"

#include <gtest/gtest.h>

#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "ledger/ui/tests/support/sub_ledger_rows.h"
#include "platform/db/cursor.h"
#include "support/noncustomer_screen.h"

namespace torq::receivables::ui {
namespace {

using namespace testing;

// The fixture seeds waiting receipts (ar004), open items (ar001) and history (ar002) for two
// batches, then open() starts the screen on a batch and listed() gives its grid rows as text.
// Batch 000012 also has near misses that differ from a wanted row in one respect, so a filter that
// drops a condition shows up as an extra row.
class ArSubLedgerScreen : public NonCustomerScreenTest {
  protected:
    void SetUp() override {
        NonCustomerScreenTest::SetUp();
        registerGl201arForm(registry);
        standIn("misc/ar5a_frm");
        receipt(kCompany, "[OTHER]", "000012", "*", "75.00");
        receipt(kCompany, kCustomer, "000013", "", "20.00");
        // For 000012 the rows to list are 75.00, -40.00 and -60.00. The -41.00 row belongs to
        // company ABCD and the -61.00 row is marked deleted, so neither may appear.
        line("ar001", kCompany, "0000101", "REC", "-40.00", "000012");
        line("ar001", "ABCD", "0000101", "REC", "-41.00", "000012");
        line("ar002", kCompany, "0000099", "REC", "-60.00", "000012");
        line("ar002", kCompany, "0000098", "REC", "-61.00", "000012", true);
        line("ar001", kCompany, "0000102", "REC", "-10.00", "000013");
    }
    void TearDown() override {
        // The screen was built on the base fixture's context, so it is destroyed before the base
        // tears down.
        form.reset();
        NonCustomerScreenTest::TearDown();
    }
    // The flag stored in ar407 is what the reversal receives as its argument: "*" is expected as
    // "misc/ar5a_frm *", and an empty flag as the name followed by a blank.
    void receipt(const char* company, const char* account, const char* batch, const char* flag,
                 const char* amount) {
        db::Cursor& c = session_->use("ar004", "setup");
        c.append({{"ar400", Value::character(company)},
                  {"ar401", Value::character(account)},
                  {"ar402", Value::date(Date::fromYmd(2025, 3, 28))},
                  {"ar403", Value::numeric(Decimal::parse(amount))},
                  {"ar405", Value::character("004417")},
                  {"ar406", Value::numeric(Decimal::fromInt(7))},
                  {"ar407", Value::character(flag)},
                  {"ar412", Value::character(batch)}});
        session_->close("setup");
    }
    void line(const char* table, const char* company, const char* document, const char* type,
              const char* amount, const char* batch, bool deleted = false) {
        // Both tables share column suffixes and differ in the prefix, so "01" becomes ar101 or
        // ar201. Any table name other than ar001 gets the ar2 prefix.
        const std::string p = std::string(table) == "ar001" ? "ar1" : "ar2";
        db::Cursor& c = session_->use(table, "setup");
        c.append({{p + "00", Value::character(company)},
                  {p + "01", Value::character(kCustomer)},
                  {p + "02", Value::character(document)},
                  {p + "03", Value::character("  1")},
                  {p + "04", Value::character(type)},
                  {p + "05", Value::date(Date::fromYmd(2025, 3, 27))},
                  {p + "06", Value::numeric(Decimal::parse(amount))},
                  {p + "08", Value::character("004417")},
                  {p + "15", Value::character(batch)}});
        // The mark applies to the row just appended, which is still the cursor's current one.
        if (deleted) c.markDeleted();
        session_->close("setup");
    }
    // A second call replaces the screen and destroys the earlier one, so a reference kept from
    // before is dead; the tests go through `form` after reopening. The argument is a local whose
    // address goes to the constructor, and start() runs while it is still alive.
    frmGL201ar& open(const QString& text) {
        QVariant argument = text;
        form = std::make_unique<frmGL201ar>(context, &argument);
        form->setFormClass("misc/GL201ar");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }
    std::vector<std::string> listed() { return ledger::ui::testing::subLedgerRows(*form); }
    std::unique_ptr<frmGL201ar> form;
};

TEST_F(ArSubLedgerScreen, ListsTheEntriesOfTheDepositsBatchAndNoOther) {
    frmGL201ar& f = open("000012");
    EXPECT_EQ(QString("A/R Sub-Ledger {Delete}"), f.windowTitle());
    EXPECT_EQ((std::vector<std::string>{"WAITING RECEIPT  75.00", "OPEN ITEM 0000101 -40.00",
                                        "HISTORY 0000099 -60.00"}),
              listed());
    f.txtReference->setText("000013");
    // validate() stands for leaving the box after typing; the grid must hold the new batch's rows
    // once it returns.
    ASSERT_TRUE(f.txtReference->validate());
    EXPECT_EQ((std::vector<std::string>{"WAITING RECEIPT  20.00", "OPEN ITEM 0000102 -10.00"}),
              listed());
    open("");
    EXPECT_EQ(0, form->listed());
    EXPECT_FALSE(form->cmdReverse->isEnabled());
}

// The batch's rows among many of other batches, and of a batch whose stamp
// begins with the one asked for, come in record order, each table's alone.
TEST_F(ArSubLedgerScreen, ABatchAmongManyOthersListsItsOwnRowsInRecordOrder) {
    for (int i = 0; i < 60; ++i) {
        const std::string batch = i % 3 == 0 ? "000077" : (i % 3 == 1 ? "00007 " : "000078");
        // Numbers fall as records are added, so a list sorted by document would not match record
        // order.
        const std::string document = std::to_string(9000000 - i);
        const std::string amount = std::to_string(i) + ".00";
        line(i % 2 ? "ar002" : "ar001", kCompany, document.c_str(), "REC", amount.c_str(),
             batch.c_str(), i == 30);
        if (i % 20 == 0) receipt(kCompany, kCustomer, batch.c_str(), "", amount.c_str());
    }
    open("000077");
    std::vector<std::string> expected = {"WAITING RECEIPT  0.00"};
    // Even multiples of three went to ar001 and odd ones to ar002. Without 30 that makes nine open
    // items and ten history rows after the receipt, starting with "OPEN ITEM 9000000 0.00" and
    // "HISTORY 8999997 3.00".
    for (const bool history : {false, true})
        for (int i = 0; i < 60; i += 3)
            if ((i % 2 == 1) == history && i != 30)
                expected.push_back(std::string(history ? "HISTORY " : "OPEN ITEM ") +
                                   std::to_string(9000000 - i) + " " + std::to_string(i) + ".00");
    EXPECT_EQ(expected, listed());
    // The shorter number must match the blank-padded stamp "00007 " and not 000077 or 000078,
    // which begin with the same five characters.
    open("00007");
    EXPECT_EQ(21u, listed().size());  // its receipt and its twenty lines
}

TEST_F(ArSubLedgerScreen, OnlyAWaitingReceiptOpensTheReceiptReversalAndNothingIsDeleted) {
    frmGL201ar& f = open("000012");
    // Row 1 is the open item and row 0 the waiting receipt. Clicking the disabled button must open
    // nothing.
    f.grdEntries->setCurrentIndex(f.grdEntries->model()->index(1, 0));
    EXPECT_FALSE(f.cmdReverse->isEnabled());
    f.cmdReverse->click();
    EXPECT_TRUE(opened.isEmpty());
    f.grdEntries->setCurrentIndex(f.grdEntries->model()->index(0, 0));
    ASSERT_TRUE(f.cmdReverse->isEnabled());
    f.cmdReverse->click();
    EXPECT_EQ(QStringList{"misc/ar5a_frm *"}, opened);
    // The grid keeps its three rows, and both seeded receipts, one per batch, are still in ar004:
    // opening the reversal removes nothing by itself.
    EXPECT_EQ(3u, listed().size());
    EXPECT_EQ(2u, count("ar004"));
    open("000013");
    // No row is chosen here, so the receipt in the first row has to be current as soon as the
    // screen opens. `f` refers to the destroyed screen by now.
    form->cmdReverse->click();
    EXPECT_EQ((QStringList{"misc/ar5a_frm *", "misc/ar5a_frm "}), opened);
}

}  // namespace
}  // namespace torq::receivables::ui

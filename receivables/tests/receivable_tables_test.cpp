// The five receivable tables: every field written and read back after a
// restart, the card number kept masked, the history layout derived from the
// open items, the account fields, and the upgrade of a company database
// that has the first `ar001` only.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "customers/customer_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/testing/test_database.h"
#include "receivables/receipt_records.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_numbers.h"
#include "receivables/receivable_register.h"
#include "receivables/receivable_tables.h"
#include "shell/counters.h"
#include "support/receivable_fixture.h"

namespace torq::receivables {
namespace {

using namespace testing;

// Writes rows through the receivable functions, calls reopen(), and holds what the read functions
// return against the structs that were written. Members the tables fill in, such as line number,
// table name and record number, are set on the expected struct first, so one comparison covers the
// whole row. The card test goes past those functions and appends to ar003 through a cursor, to
// reach the table's own rules. Two tests compare declarations and need no rows. The last one
// stands apart from the fixture: it builds an installation with an old catalogue in its own folder
// and opens it again with the current one.
class TablesTest : public ReceivableTest {};

// The writes all come before reopen() and the comparisons after it, so they rest on what the
// database kept and not on anything the first session held. Text values are made as long as their
// fields where a cut would otherwise go unseen: the reference has 15 characters, the remarks 20.
TEST_F(TablesTest, EveryFieldOfTheFiveTablesComesBackAfterARestart) {
    // ar001 and ar002: a document with every field filled, closed to
    // history, and an open one.
    ReceivableLine full = line(kCompany, kCustomer, "1000000", "INV", "123.45");
    full.payment = "CHECK";
    full.reference = "REFERENCE 15 CH";
    full.remarks = "TWENTY CHARACTERS OK";
    full.spare = "SPARE 7";
    full.receivableAccount = "12000001";
    full.syncId = 9999999;
    full.funding = "**";
    full.batch = "000123";
    full.interCompany = true;
    add_document_line(*session_, full);
    // A copy, so the second line carries the same filled fields and differs in type, amount and
    // date only. It cancels the document, 123.45 - 123.45 = 0.00, before both lines go to history.
    ReceivableLine later = full;
    later.type = "REC";
    later.amount = money("-123.45");
    later.date = day(2024, 6, 1);
    add_line(*session_, later);
    close_invoice_to_history(*session_, kCompany, kCustomer, "1000000");
    // Stays in the open items. The receipt further down pays it, which adds a second line to it.
    ReceivableLine open = full;
    open.document = "1000001";
    add_document_line(*session_, open);

    // ar003: a document with every field, posted afterwards, and a void
    // placeholder for the void mark.
    RegisterDocument doc;
    doc.kind = DocumentKind::Invoice;
    // A reference into doc, so filling r fills the document that is added. It also serves as the
    // expected row after the restart; the variants below are copies and leave it unchanged.
    RegisterRow& r = doc.row;
    r.company = kCompany;
    r.customer = kCustomer;
    r.document = "1000002";
    r.date = day(2024, 5, 31);
    // The amounts hang together: 1000.00 - 100.00 discount + 50.00 freight = 950.00, the two taxes
    // are 5% and 8% of that, 47.50 and 76.00, and 950.00 + 47.50 + 76.00 gives the total of
    // 1073.50.
    r.amount = money("1000.00");
    r.discount = money("100.00");
    r.freight = money("50.00");
    r.gst = money("47.50");
    r.pst = money("76.00");
    r.total = money("1073.50");
    r.currency = "CAN";
    r.province = "ON";
    // Accounts 4000000 to 4000004 differ in the last digit, so two swapped account columns would
    // show. The amounts are equal: 5 x 180.00 = 900.00, the amount less the discount.
    for (int i = 0; i < 5; ++i) {
        r.distributionAccounts[i] = "400000" + std::to_string(i);
        r.distributionAmounts[i] = money("180.00");
    }
    r.salesperson = "SP001";
    r.commission = money("18.00");
    r.cheque = "0000004417";
    // Given in full with spaces, and with an expiry below. The row read back must hold neither, so
    // these two members are replaced in the expected row.
    r.card = "4500 1234 5678 9012";
    r.cardExpiry = "12/29";
    r.control = "CONTROL 15 CHAR";
    // The line break is part of the value and has to survive the restart with the rest of the
    // text.
    r.billing =
        "A billing description\nover two lines, longer than any character field could "
        "hold it, up to a few hundred characters.";
    r.vin = "1HGCM82633A004352";
    r.vehicleLog = "VEHICLE LOG DESCRIPTION OF FORTY-FIVE CHARS..";
    r.warranty = true;
    doc.reference = "PO 77";
    doc.receivableAccount = kReceivable;
    add_register_document(*session_, doc);
    ASSERT_TRUE(mark_register_posted(*session_, kCompany, "1000002"));
    setCounter(kCompany, "009", 1000005);
    // No document 1000003 has been added, so the void reports Placeholder instead of marking an
    // existing row. The row it leaves is looked up after the restart and must carry the void mark.
    ASSERT_EQ(VoidOutcome::Placeholder, voidinvoice(*session_, kCompany, kCustomer, "1000003"));
    // The flag moves from copy to copy: 1000002 is set as warranty, 1000004 as promotion, 1000005
    // as exWarranty. With one row for each, a flag stored in the wrong column shows up.
    RegisterDocument promo = doc;
    promo.row.document = "1000004";
    promo.row.warranty = false;
    promo.row.promotion = true;
    add_register_document(*session_, promo);
    RegisterDocument ex = promo;
    ex.row.document = "1000005";
    ex.row.promotion = false;
    ex.row.exWarranty = true;
    add_register_document(*session_, ex);

    // ar004 and ar005: a receipt with every field.
    NewReceipt receipt;
    receipt.writer = ReceiptWriter::ReceiptScreen;
    receipt.company = kCompany;
    receipt.account = kCustomer;
    receipt.date = day(2024, 6, 2);
    // Split in full between the two uses below: 123.45 applied to 1000001 and 476.55 on account
    // make 600.00.
    receipt.amount = money("600.00");
    receipt.currency = "USA";
    receipt.payment = "VISA";
    receipt.bankAccount = kBank;
    receipt.receivableAccount = kReceivable;
    receipt.name = std::string(60, 'N');
    receipt.warehouse = "WH001";
    receipt.batch = "000777";
    receipt.userId = std::string(30, 'U');
    receipt.authorisation = "AUTH123456";
    receipt.interCompany = true;
    receipt.applications = {{kCustomer, "1000001", money("123.45"), "5000", "1201"}};
    receipt.onAccount = money("476.55");
    receipt.note = "NOTE";
    receipt.receiptNumber = "REC#0000001";
    // The result is kept because its sync id and on-account document number are given out during
    // the write; the lookups after the restart need both.
    const WrittenReceipt w = append_receipt(*session_, receipt);

    reopen();

    const auto history = document_lines(*session_, kCompany, kCustomer, "1000000", true);
    ASSERT_EQ(2u, history.size());
    // The writer numbers the lines itself, right-aligned in three characters from "  0". The
    // record number is copied from the row read, so the comparison covers every member but that
    // one.
    ReceivableLine expected = full;
    expected.line = "  0";
    expected.table = "ar002";
    expected.recno = history[0].recno;
    EXPECT_EQ(expected, history[0]);
    expected = later;
    expected.line = "  1";
    expected.table = "ar002";
    expected.recno = history[1].recno;
    EXPECT_EQ(expected, history[1]);
    const auto stillOpen = document_lines(*session_, kCompany, kCustomer, "1000001");
    ASSERT_EQ(2u, stillOpen.size());
    expected = open;
    expected.line = "  0";
    expected.table = "ar001";
    expected.recno = stillOpen[0].recno;
    EXPECT_EQ(expected, stillOpen[0]);
    // The second line is the receipt's. It takes the receivable account named in the application,
    // "1201", not the one of the document line before it.
    EXPECT_EQ("1201", stillOpen[1].receivableAccount);

    const auto stored = find_register_row(*session_, kCompany, "1000002");
    ASSERT_TRUE(stored);
    // What the table changes on purpose: sixteen card digits become twelve stars and the last
    // four, the expiry is dropped, and posting has set its mark. The other members must come back
    // as they were given.
    RegisterRow want = r;
    want.card = "************9012";
    want.cardExpiry = "";
    want.posted = "*";
    want.recno = stored->recno;
    EXPECT_EQ(want, *stored);
    EXPECT_EQ("*", find_register_row(*session_, kCompany, "1000003")->voidMark);
    EXPECT_TRUE(find_register_row(*session_, kCompany, "1000004")->promotion);
    EXPECT_TRUE(find_register_row(*session_, kCompany, "1000005")->exWarranty);
    // Adding a register document also writes its open item line. That line's remarks are the
    // vehicle log cut to 20 characters, and its reference comes from the document, not from the
    // register row.
    const auto docLine = document_line(*session_, kCompany, kCustomer, "1000002");
    ASSERT_TRUE(docLine);
    EXPECT_EQ("VEHICLE LOG DESCRIPT", docLine->remarks);
    EXPECT_EQ("PO 77", docLine->reference);

    const FoundReceipt found = find_receipt(*session_, kCompany, w.syncId, kCustomer, "VISA");
    ASSERT_EQ(1u, found.deposits.size());
    const DepositRow& d = found.deposits[0];
    EXPECT_EQ((DepositRow{kCompany, kCustomer, day(2024, 6, 2), money("600.00"), "USA", "VISA",
                          w.syncId, " ", kBank, kReceivable, std::string(60, 'N'), "WH001",
                          "000777", std::string(30, 'U'), "AUTH123456", true, d.recno}),
              d);
    // One application in the request gives two rows: the 123.45 against 1000001, then the
    // on-account rest under the document number that append_receipt returned.
    ASSERT_EQ(2u, found.applications.size());
    const ApplicationRow& a = found.applications[0];
    EXPECT_EQ((ApplicationRow{kCompany, kCustomer, "1000001", day(2024, 6, 2), money("123.45"),
                              "USA", "VISA", w.syncId, " ", "5000", "1201", std::string(60, 'N'),
                              kBank, std::string(30, 'U'), "AUTH123456", true, a.recno}),
              a);
    EXPECT_EQ(w.onAccountDocument, found.applications[1].invoice);
    EXPECT_EQ(2u, found.lines.size());
    EXPECT_EQ("REC#0000001", found.receiptNumber);
    EXPECT_TRUE(receipt_agreement(found).agrees);
}

TEST_F(TablesTest, ACardNumberIsKeptMaskedAndAnExpiryNever) {
    // Spaces and dashes go, the last four digits stay and each digit before them becomes a star,
    // up to sixteen stars. So 15 digits give 11 stars and four digits, and 22 digits give 16 stars
    // and four, not 18. Three digits stay as typed, and a masked number passes through unchanged,
    // so masking twice does no harm.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"4500123456789012", "************9012"},
        {"4500-1234-5678-9012", "************9012"},
        {"378282246310005", "***********0005"},
        {"123", "123"},
        {"", ""},
        {"************9012", "************9012"},
        {"1234567890123456789012", "****************9012"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.kept, maskCardNumber(c.typed)) << c.typed;
    // No writer gets a full card number or an expiry past the table's rules.
    db::Cursor& ar003 = session_->use("ar003", "direct");
    // Each field is tried alone with the company, so a refusal can only come from that field's
    // value.
    for (const auto& [field, value] :
         {std::pair{"ar327", "4500123456789012"}, std::pair{"ar328", "12/29"}}) {
        try {
            ar003.append({{"ar300", Value::character(kCompany)}, {field, Value::character(value)}});
            ADD_FAILURE() << field << " kept " << value;
        } catch (const db::DbError& e) {
            // The error number is checked too, since another database error would also land here.
            EXPECT_EQ(db::err::kFieldRule, e.number()) << e.what();
        }
    }
    // The same route takes a masked number, which shows that the refusals above came from the
    // values and not from appending directly.
    ar003.append(
        {{"ar300", Value::character(kCompany)}, {"ar327", Value::character("************9012")}});
    session_->close("direct");
    // One row, the masked one: neither refused append left anything behind.
    EXPECT_EQ(1u, rows("ar003").size());
}

TEST_F(TablesTest, HistoryHasTheLayoutOfTheOpenItems) {
    const db::TableDecl open = openItemTable();
    const db::TableDecl history = historyTable();
    // The two size checks stop the test on failure because the loop indexes both field lists with
    // the same i.
    ASSERT_EQ(static_cast<size_t>(kLineFieldCount), open.fields.size());
    ASSERT_EQ(open.fields.size(), history.fields.size());
    for (size_t i = 0; i < open.fields.size(); ++i) {
        EXPECT_EQ(lineField(static_cast<int>(i)), open.fields[i].name);
        EXPECT_EQ(lineField(static_cast<int>(i), true), history.fields[i].name);
        EXPECT_EQ(open.fields[i].type, history.fields[i].type);
        EXPECT_EQ(open.fields[i].width, history.fields[i].width);
        EXPECT_EQ(open.fields[i].decimals, history.fields[i].decimals);
    }
    // Names written out, because the loop takes its expected names from lineField and would not
    // notice if that function and the tables changed together.
    EXPECT_EQ("ar100", open.fields[0].name);
    EXPECT_EQ("ar216", history.fields[16].name);
    EXPECT_EQ("AR001A", open.tags[0].name);
    EXPECT_EQ("AR002A", history.tags[0].name);
    // Line numbers are right-aligned, so text order in this key is also number order: "  9" sorts
    // before " 10".
    EXPECT_EQ("ar200+ar201+ar202+ar203", history.tags[0].key);
    const db::TableDecl reg = registerTable();
    // DTOS turns a date into year, month, day text, 31 May 2024 into 20240531, so this key sorts a
    // company's rows by date.
    EXPECT_EQ("ar300+DTOS(ar303)+ar302", reg.tags[reg.tagIndex("AR003A")].key);
    EXPECT_EQ("ar300+ar302", reg.tags[reg.tagIndex("AR003B")].key);
    EXPECT_EQ(36u, reg.fields.size());
    EXPECT_EQ(16u, receiptTable().fields.size());
    EXPECT_EQ(16u, applicationTable().fields.size());
    // The field numbers of ar005 have a gap: ar512 is not declared although ar513 is.
    EXPECT_EQ(-1, applicationTable().fieldIndex("ar512"));
}

TEST_F(TablesTest, TheAccountFieldsAreTheGlAccountsOfTheTables) {
    // Order counts: the list follows the catalogue's tables and each table's fields, so a mark
    // added, dropped or moved fails the test.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ar001", "ar112"}, {"ar002", "ar212"}, {"ar003", "ar312"}, {"ar003", "ar314"},
        {"ar003", "ar316"}, {"ar003", "ar318"}, {"ar003", "ar320"}, {"ar004", "ar408"},
        {"ar004", "ar409"}, {"ar005", "ar509"}, {"ar005", "ar510"}, {"ar005", "ar513"},
        {"ar006", "ar607"}, {"ar006", "ar608"}};
    std::vector<std::pair<std::string, std::string>> marked;
    for (const db::TableDecl& t : catalogue_->tables(db::DatabaseKind::Company)) {
        if (t.name.rfind("ar", 0) != 0) continue;
        // Builds the company field from the table name: "ar003" gives "ar" + "3" + "00" = "ar300".
        EXPECT_EQ(t.name.substr(0, 2) + t.name.substr(4, 1) + "00", t.companyField);
        for (const db::FieldDecl& f : t.fields) {
            if (!f.accountCode) continue;
            marked.emplace_back(t.name, f.name);
            EXPECT_EQ(8, f.width) << f.name;
        }
    }
    EXPECT_EQ(expected, marked);
}

TEST(ReceivableSchema, AnInstallationWithTheFirstOpenItemsIsUpgradedByStep3) {
    // Declared before the installations, so it is destroyed after them and the folder outlasts the
    // open database.
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    // The first layout: ar001 with the journal entry's fields only.
    auto first = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*first);
    using F = db::FieldDecl;
    // Ten fields, with none for the payment or the sync id, which the upgraded row is asked for
    // below.
    db::TableDecl old{
        "ar001",
        {F::character("ar100", 5, "Company"), F::character("ar101", 17, "Customer number"),
         F::character("ar102", 7, "Document"), F::character("ar103", 3, "Line"),
         F::character("ar104", 3, "Type"), F::date("ar105", "Date"),
         F::numeric("ar106", 10, 2, "Amount"), F::character("ar107", 3, "Currency"),
         F::character("ar109", 15, "Reference"), F::character("ar112", 8, "Receivable account")},
        {{"AR001A", "ar100+ar101+ar102+ar103"}}};
    old.caption = "Receivable open items";
    first->declare(db::DatabaseKind::Company, old);
    {
        // The block closes session, location and installation before the same folder is opened
        // with the current catalogue.
        db::Installation installation(root, first, torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        session.use("ar001").append({{"ar100", Value::character(kCompany)},
                                     {"ar101", Value::character(kCustomer)},
                                     {"ar102", Value::character("1000000")},
                                     {"ar103", Value::character("  0")},
                                     {"ar104", Value::character("INV")},
                                     {"ar106", Value::numeric(money("10.00"))},
                                     {"ar112", Value::character(kReceivable)}});
    }
    auto now = receivableCatalogue();
    // At least step 3, not exactly, so that later schema steps do not break this test.
    EXPECT_LE(kReceivableStep, now->version(db::DatabaseKind::Company));
    db::Installation installation(root, now, torq::testing::databaseOptions(root, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    const auto lines = document_lines(session, kCompany, kCustomer, "1000000");
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(money("10.00"), lines[0].amount);
    EXPECT_EQ(kReceivable, lines[0].receivableAccount);
    // Fields the old row never had read as zero and empty text after the upgrade.
    EXPECT_EQ(0, lines[0].syncId);
    EXPECT_EQ("", lines[0].payment);
    // The new tables and the guard are there.
    EXPECT_EQ("  1", add_line(session, line(kCompany, kCustomer, "1000000", "REC", "-10.00")));
    // Both lines move: the upgraded 10.00 and the new -10.00 that cancels it.
    EXPECT_EQ(2, close_invoice_to_history(session, kCompany, kCustomer, "1000000"));
    // 1000000 is taken by the document just moved to history, and the number given out is the one
    // after it.
    EXPECT_EQ("1000001", get_invoice_number(session, kCompany));
    for (const char* table : {"ar003", "ar004", "ar005", "cp002", "cu002"})
        EXPECT_NO_THROW(session.use(table, std::string("probe_") + table)) << table;
    EXPECT_EQ(1, getchq_sync_id(session, kCompany));
}

}  // namespace
}  // namespace torq::receivables

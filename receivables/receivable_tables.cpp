// Declarations of the receivable open items, history, invoice register,
// receipts and applications.
#include "receivables/receivable_tables.h"

#include <memory>

#include "platform/db/catalogue.h"
#include "receivables/noncustomer_receipt.h"
#include "receivables/receipt_memory.h"
#include "receivables/receipt_print.h"

namespace torq::receivables {
namespace {

using F = db::FieldDecl;

// The one place where the size of a money field is set, so every amount here has the same width
// and decimals, the N(10,2) that the register's figures are checked against.
F amount(std::string name, std::string caption) {
    return F::numeric(std::move(name), kAmountWidth, kAmountDecimals, std::move(caption));
}

// A field holding a G/L account code, which renaming an account rewrites.
F account(std::string name, std::string caption) {
    return F::character(std::move(name), kGlAccountWidth, std::move(caption)).asAccountCode();
}

// Field n of a table whose fields are named prefix + two digits ("ar3" + "04").
std::string numbered(const char* prefix, int n) {
    std::string name = prefix;
    // Pads to two digits, so 4 gives "ar304" and 12 gives "ar312"; without the zero the names of
    // the first ten fields would come out a character short.
    if (n < 10) name += '0';
    return name + std::to_string(n);
}

// ar001's layout; fields after the journal entry's first ones are step 3.
std::vector<F> openItemFields() {
    // The order of this list matters: the field at index n must be the one numbered n, from
    // `ar100` at 0 to `ar116` at 16. historyTable renames the fields by index and lineTags picks
    // its key fields by position, so a new field belongs at the end, with the next number.
    const int s = kReceivableStep;
    return {F::character("ar100", kCompanyWidth, "Company"),
            F::character("ar101", kAccountWidth, "Customer number"),
            F::character("ar102", kDocumentWidth, "Document"),
            F::character("ar103", kLineWidth, "Line"),
            F::character("ar104", 3, "Type"),
            F::date("ar105", "Date"),
            amount("ar106", "Amount"),
            F::character("ar107", 3, "Currency"),
            F::character("ar108", 10, "Cheque or payment kind").addedIn(s),
            F::character("ar109", 15, "Reference"),
            F::character("ar110", 20, "Remarks").addedIn(s),
            F::character("ar111", 7).addedIn(s),
            account("ar112", "Receivable account"),
            F::numeric("ar113", 7, 0, "Sync id").addedIn(s),
            F::character("ar114", 2, "Funding mark").addedIn(s),
            F::character("ar115", 6, "G/L batch").addedIn(s),
            F::logical("ar116", "Inter-company").addedIn(s)};
}

// The tags of the open items or, with every "ar1" name as "ar2", of history.
std::vector<db::TagDecl> lineTags(bool history) {
    // Each key is put together from lineField names, so one list serves both tables: position 0 is
    // `ar100` for the open items and `ar200` for history. Tag B, company and document, is the one
    // the number draws and add_register_document search. Tag S turns the sync id into seven
    // characters, the width of the field, so that ids sort as numbers within a company.
    const std::string t = history ? "AR002" : "AR001";
    const auto f = [&](int position) { return lineField(position, history); };
    const std::string key = f(0) + "+" + f(1) + "+" + f(2) + "+" + f(3);
    std::vector<db::TagDecl> tags = {
        {t + "A", key}, {t + "B", f(0) + "+" + f(2)}, {t + "S", f(0) + "+STR(" + f(13) + ",7)"},
        // The company's lines by G/L batch, for the bank reconciliation's
        // list of a deleted deposit's entries.
        {t + "G", f(0) + "+" + f(15)}};
    // History gets only the four tags above; U and L exist for the open items alone.
    if (!history) {
        // U has the same key as A, but its filter leaves out rows whose company is empty.
        tags.push_back({t + "U", key, "!EMPTY(" + f(0) + ")", true});
        // The company's lines by number: its document lines "  0" are one
        // run of this index.
        tags.push_back({t + "L", f(0) + "+" + f(3) + "+" + f(1) + "+" + f(2)});
    }
    return tags;
}

// Counts the digits 0 to 9 and nothing else, so "************1234" gives 4.
int digitCount(std::string_view text) {
    int n = 0;
    for (char c : text) n += c >= '0' && c <= '9';
    return n;
}

}  // namespace

// The same position names the matching field in either table: 3 is `ar103` in the open items and
// `ar203` in history. Code that handles both tables can therefore use one set of positions.
std::string lineField(int position, bool history) {
    return numbered(history ? "ar2" : "ar1", position);
}

// The table itself is given no step, unlike history: it starts with its first fields, and the
// later ones carry their own step.
db::TableDecl openItemTable() {
    db::TableDecl table{"ar001", openItemFields(), lineTags(false)};
    table.caption = "Receivable open items";
    // Tells the catalogue which field holds the company; it is also the first part of each of the
    // table's keys.
    table.companyField = "ar100";
    return table;
}

// History is derived from the open items' layout, so a field added there appears here too, with
// the same type, width, caption and account-code mark. This keeps a closed line storable without
// loss.
db::TableDecl historyTable() {
    std::vector<F> fields = openItemFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        // Depends on index and field number agreeing: index 12 turns `ar112` into `ar212`.
        fields[i].name = lineField(static_cast<int>(i), true);
        // Overwrites the steps copied from the open items. The whole table arrives at one step, so
        // its fields all arrive with it, including those the open items had from the start.
        fields[i].since = kReceivableStep;
    }
    db::TableDecl table{"ar002", std::move(fields), lineTags(true), kReceivableStep};
    table.caption = "Receivable history";
    table.companyField = "ar200";
    return table;
}

// The fields match registerValues and readRegister in receivable_register.cpp by name, and
// checkRow by width; the three places have to be changed together.
db::TableDecl registerTable() {
    std::vector<F> fields = {F::character("ar300", kCompanyWidth, "Company"),
                             F::character("ar301", kAccountWidth, "Customer number"),
                             F::character("ar302", kDocumentWidth, "Document"),
                             F::date("ar303", "Document date"),
                             amount("ar304", "Amount"),
                             amount("ar305", "Discount"),
                             amount("ar306", "Freight"),
                             amount("ar307", "GST or sales tax"),
                             amount("ar308", "PST"),
                             amount("ar309", "Total"),
                             F::character("ar310", 3, "Currency"),
                             F::character("ar311", 3, "Province or state")};
    for (int line = 1; line <= 5; ++line) {
        const std::string n = std::to_string(line);
        fields.push_back(account(numbered("ar3", 10 + 2 * line), "Distribution account " + n));
        fields.push_back(amount(numbered("ar3", 11 + 2 * line), "Distribution amount " + n));
    }
    // Added after the loop so that the fields stay in number order, with the distribution pairs
    // between `ar311` and `ar322`.
    const std::vector<F> rest = {F::character("ar322", 1, "Posted"),
                                 F::character("ar323", 1, "Void"),
                                 F::character("ar324", 5, "Salesperson"),
                                 amount("ar325", "Commission"),
                                 F::character("ar326", 10, "Cheque number"),
                                 F::character("ar327", 20, "Card number (last four digits)"),
                                 F::character("ar328", 5, "Card expiry (never kept)"),
                                 F::character("ar329", 15, "Control number"),
                                 F::memo("ar330", "Billing description"),
                                 F::character("ar331", 17, "Vehicle log VIN"),
                                 F::character("ar332", 45, "Vehicle log description"),
                                 F::logical("ar333", "Promotion"),
                                 F::logical("ar334", "Warranty"),
                                 F::logical("ar335", "Ex-warranty")};
    fields.insert(fields.end(), rest.begin(), rest.end());
    // Tag A orders a company's documents by date, which DTOS writes as year, month and day so that
    // text order is date order, and then by number. Tag B is the key by which find_register_row
    // and mark_register_posted seek.
    db::TableDecl table{"ar003",
                        std::move(fields),
                        {{"AR003A", "ar300+DTOS(ar303)+ar302"}, {"AR003B", "ar300+ar302"}},
                        kReceivableStep};
    table.caption = "Receivable invoice register";
    table.companyField = "ar300";
    // Rows that storedRow prepares pass both rules, because it masks the card and clears the
    // expiry; the rules matter for values written by another route.
    auto rules = std::make_shared<db::TableRules>();
    rules->fieldRules = {
        {"ar327",
         [](const Value& v) {
             // The type is tested first, so the text is asked for only when the value is a
             // character one; a value of another type passes this rule. Digits are counted
             // wherever they stand, so a fifth one is refused even between asterisks.
             return v.type() != Type::Character || digitCount(v.asString()) <= 4;
         },
         "A card number is kept masked: no more than its last four digits."},
        {"ar328", [](const Value& v) { return v.isEmpty(); }, "A card expiry is never kept."}};
    table.rules = std::move(rules);
    return table;
}

// The sync id `ar406` ties a receipt to its applications, which hold it in `ar507`, and to lines
// that hold it in `ar113`. Tags AR004A, AR005A and the S tags all write it as STR with width 7
// behind the company, so one key text fits all of them: id 42 becomes five blanks and "42". A
// change to that width has to be made in each.
db::TableDecl receiptTable() {
    db::TableDecl table{
        "ar004",
        {F::character("ar400", kCompanyWidth, "Company"),
         F::character("ar401", kAccountWidth, "Account"), F::date("ar402", "Receipt date"),
         amount("ar403", "Receipt amount"), F::character("ar404", 3, "Currency"),
         F::character("ar405", 10, "Cheque or payment kind"), F::numeric("ar406", 7, 0, "Sync id"),
         F::character("ar407", 1, "Journal flag"), account("ar408", "Bank account"),
         account("ar409", "Receivable account"),
         F::character("ar410", 60, "Multiple customer name"), F::character("ar411", 5, "Warehouse"),
         F::character("ar412", 6, "G/L batch"), F::character("ar413", 30, "Entered by"),
         F::character("ar414", 10, "Authorisation code"), F::logical("ar415", "Inter-company")},
        // B lists the company's receipts in record order, C by customer and
        // D by journal flag, for the reversal's list; E by G/L batch, for
        // the bank reconciliation's list of a deleted deposit's entries.
        {{"AR004A", "ar400+STR(ar406,7)"},
         {"AR004B", "ar400"},
         {"AR004C", "ar400+ar401"},
         {"AR004D", "ar400+ar407"},
         {"AR004E", "ar400+ar412"}},
        kReceivableStep};
    table.caption = "Receipts";
    table.companyField = "ar400";
    return table;
}

// The field numbers skip from `ar511` to `ar513`, so a field's place in this list does not give
// its number, as it does for the open items. Tag A collects the applications of one receipt, tag B
// those of one invoice of an account.
db::TableDecl applicationTable() {
    db::TableDecl table{
        "ar005",
        {F::character("ar500", kCompanyWidth, "Company"),
         F::character("ar501", kAccountWidth, "Account"),
         F::character("ar502", kDocumentWidth, "Invoice"), F::date("ar503", "Receipt date"),
         amount("ar504", "Amount applied"), F::character("ar505", 3, "Currency"),
         F::character("ar506", 10, "Cheque or payment kind"), F::numeric("ar507", 7, 0, "Sync id"),
         F::character("ar508", 1, "Origin"), account("ar509", "G/L account"),
         account("ar510", "Receivable account"),
         F::character("ar511", 60, "Multiple customer name"),
         account("ar513", "Bank account"),
         F::character("ar514", 30, "Applied by"), F::character("ar515", 10, "Authorisation code"),
         F::logical("ar516", "Inter-company")},
        {{"AR005A", "ar500+STR(ar507,7)"}, {"AR005B", "ar500+ar501+ar502"}},
        kReceivableStep};
    table.caption = "Receipt applications";
    table.companyField = "ar500";
    return table;
}

// The table has no tags, so there is no index to seek a row by. It arrives with the receivable
// step holding the company and its two account fields; the other fields follow with the receipt
// entry step.
db::TableDecl adjustmentTable() {
    const int s = kReceiptEntryStep;
    db::TableDecl table{"ar006",
                        {F::character("ar600", kCompanyWidth, "Company"),
                         F::character("ar601", kAccountWidth, "Customer number").addedIn(s),
                         F::character("ar602", kDocumentWidth, "Invoice").addedIn(s),
                         F::date("ar603", "Date").addedIn(s),
                         amount("ar604", "Amount").addedIn(s),
                         F::character("ar605", 3, "Currency").addedIn(s),
                         F::character("ar606", 30, "Remark").addedIn(s),
                         account("ar607", "Receivable account"),
                         account("ar608", "Adjustment or discount account"),
                         F::logical("ar609", "Inter-company").addedIn(s)},
                        {},
                        kReceivableStep};
    table.caption = "Receipt adjustments and discounts";
    table.companyField = "ar600";
    return table;
}

void declareTables(db::Catalogue& catalogue) {
    // The list hands out its elements as constants, so the loop takes each as its own copy, which
    // can then be moved into the catalogue. A table missing from this list is not declared here,
    // even if its function exists.
    for (db::TableDecl table : {openItemTable(), historyTable(), registerTable(), receiptTable(),
                                applicationTable(), adjustmentTable(), receiptCopyTable(),
                                receiptMemoryTable(), receiptChangeTable()})
        catalogue.declare(db::DatabaseKind::Company, std::move(table));
}

}  // namespace torq::receivables

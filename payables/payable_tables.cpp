// Declarations of the supplier master, the open items and their history,
// the invoice register, the payment, discount and memory tables and the
// payee book, with the cheque queue and registers among them.
#include "payables/payable_tables.h"

#include <algorithm>
#include <vector>

#include "cheques/cheque_tables.h"
#include "payables/delete_cheque.h"
#include "payables/direct_cheque_save.h"
#include "payables/distribution_lines.h"
#include "payables/payment_rename.h"
#include "payables/payment_reversal.h"
#include "platform/db/catalogue.h"

namespace torq::payables {
namespace {

using F = db::FieldDecl;

// The steps that declared fields before this one: the journal entry's
// first fields (1), the account fields (3), the vehicle cost's (4).
constexpr int kFirstLayout = 1;
// Step numbers are ordered, a later step having the larger number. historyTable relies on this
// when it takes the larger of two steps with std::max, so a new step must be numbered above the
// ones in use.
constexpr int kAccountsStep = 3;
constexpr int kVehicleCostStep = 4;
constexpr int s = kPayablesStep;

// Signed amounts share one width of 10 with 2 decimals. format_payable_line and balanceText print
// with the same 10 and 2 as literals, so a change of kAmountWidth has to be carried over there by
// hand.
F amount(std::string name, std::string caption) {
    return F::numeric(std::move(name), kAmountWidth, kAmountDecimals, std::move(caption));
}
// The 6 and 2 match the six characters in which discountText shows the terms discount percent of a
// line.
F percent(std::string name, std::string caption) {
    return F::numeric(std::move(name), 6, 2, std::move(caption));
}
// A field holding a G/L account code, which renaming an account rewrites.
F account(std::string name, std::string caption) {
    // The mark, not the width or the caption, is what tells the rename that a field holds an
    // account code. A new account field declared with plain F::character would have the right size
    // but go without the mark, so build it here.
    return F::character(std::move(name), kGlAccountWidth, std::move(caption)).asAccountCode();
}
// The width also appears inside index keys. lineTags takes it from kSyncIdWidth, but the tags
// PA004S and PA005S spell out STR(...,7), so a wider sync id needs those two expressions changed
// as well.
F syncId(std::string name) {
    return F::numeric(std::move(name), kSyncIdWidth, 0, "Sync id");
}

// Name, fields, tags and step go in by position, while caption and company field are set by name
// afterwards. The company argument is the name of a field, such as "su100", not a company code,
// and nothing here compares it with the field list.
db::TableDecl table(std::string name, std::string caption, std::string company,
                    std::vector<F> fields, std::vector<db::TagDecl> tags, int since) {
    db::TableDecl t{std::move(name), std::move(fields), std::move(tags), since};
    t.caption = std::move(caption);
    t.companyField = std::move(company);
    return t;
}

// The place in this list is part of the contract: the field at index i must be the one
// lineField(i) names, so index 8 is pa108 and index 21 is pa121. historyTable renames by index and
// lineTags picks key fields by position, so a field put in the middle would shift both. A new one
// goes at the end, together with a higher kLineFieldCount.
std::vector<F> openItemFields() {
    return {F::character("pa100", kCompanyWidth, "Company"),
            F::character("pa101", kSupplierWidth, "Supplier code"),
            F::character("pa102", kDocumentWidth, "Document"),
            F::character("pa103", kLineWidth, "Line"),
            F::character("pa104", 3, "Type"),
            F::date("pa105", "Date"),
            amount("pa106", "Amount"),
            F::character("pa107", 3, "Currency"),
            F::character("pa108", kChequeWidth, "Cheque number").addedIn(kVehicleCostStep),
            F::character("pa109", kReferenceWidth, "Reference"),
            F::character("pa110", kRemarkWidth, "Remark").addedIn(kVehicleCostStep),
            F::character("pa111", 7, "Kept with the line").addedIn(kVehicleCostStep),
            amount("pa112", "GST").addedIn(kVehicleCostStep),
            amount("pa113", "PST").addedIn(kVehicleCostStep),
            amount("pa114", "Sales tax").addedIn(kVehicleCostStep),
            F::date("pa115", "Due date"),
            F::date("pa116", "Discount date").addedIn(kVehicleCostStep),
            percent("pa117", "Terms discount percent").addedIn(kVehicleCostStep),
            amount("pa118", "Terms discount amount").addedIn(kVehicleCostStep),
            syncId("pa119").addedIn(kVehicleCostStep),
            F::character("pa120", 1, "Mark").addedIn(s),
            F::character("pa121", 10, "Kept with the line").addedIn(s)};
}

// Builds the same keys for both tables from positions, so open items and history cannot drift
// apart. With history set, t + "A" gives PA002A over pa200+pa201+pa202+pa203. The resulting names
// must equal the order constants in the header, which are written out there as separate strings.
// The B and D keys hold the reference and cheque number in upper case, so "ab12" and "AB12" fall
// on the same key, and a search value has to be put in upper case too.
std::vector<db::TagDecl> lineTags(bool history) {
    const std::string t = history ? "PA002" : "PA001";
    const auto f = [&](int position) { return lineField(position, history); };
    const std::string supplier = f(0) + "+" + f(1);
    std::vector<db::TagDecl> tags = {
        {t + "A", supplier + "+" + f(2) + "+" + f(3)},
        {t + "B", supplier + "+UPPER(" + f(9) + ")"},
        {t + "D", supplier + "+UPPER(" + f(8) + ")"},
        {t + "S", f(0) + "+STR(" + f(19) + "," + std::to_string(kSyncIdWidth) + ")"},
        // The company's lines by number: its document lines "  0" are one
        // run of this index.
        {t + "L", f(0) + "+" + f(3) + "+" + f(1) + "+" + f(2)}};
    // Only open items are looked up by due or discount day, so the pa1 names can be written out
    // here. DTOS turns a date into year, month and day digits, which makes text order the same as
    // date order. The line number stands before the dates, so a company's "  0" lines form one run
    // sorted by day.
    if (!history) {
        tags.push_back({kOpenItemDueOrder, "pa100+pa103+DTOS(pa115)+DTOS(pa105)"});
        tags.push_back({kOpenItemDiscountOrder, "pa100+pa103+DTOS(pa116)"});
    }
    return tags;
}

// The register's fields other than the distribution lines, with the step
// each came in.
std::vector<F> registerHeaderFields() {
    // Only pa300 goes without a step of its own, since it came with the table at step 3. The list
    // leaves out the numbers that belong to distribution lines, and registerFields adds those and
    // restores name order, so a field's place in this list does not matter.
    const int v = kVehicleCostStep;
    return {F::character("pa300", kCompanyWidth, "Company"),
            F::character("pa301", kSupplierWidth, "Supplier code").addedIn(v),
            F::character("pa302", kDocumentWidth, "Control number").addedIn(v),
            F::date("pa303", "Invoice date").addedIn(v),
            amount("pa304", "Amount").addedIn(v),
            amount("pa305", "Discount").addedIn(v),
            amount("pa306", "Freight").addedIn(v),
            F::numeric("pa307", 8, 2, "GST or sales tax").addedIn(v),
            F::numeric("pa308", 8, 2, "PST").addedIn(v),
            amount("pa309", "Payable total").addedIn(v),
            F::character("pa310", 3, "Currency").addedIn(v),
            F::character("pa311", 3, "Province or state").addedIn(v),
            F::character("pa322", 1, "Posted mark").addedIn(v),
            F::character("pa323", 1, "Void mark").addedIn(s),
            F::date("pa324", "Due date").addedIn(s),
            F::date("pa325", "Discount date").addedIn(s),
            percent("pa326", "Terms discount percent").addedIn(s),
            amount("pa327", "Terms discount amount").addedIn(s),
            F::character("pa328", kChequeWidth, "Cheque number of the payment").addedIn(s),
            F::character("pa329", 20, "Card number (last four digits)").addedIn(s),
            F::character("pa330", 5, "Card expiry (never kept)").addedIn(s),
            F::character("pa331", 60, "Description").addedIn(s),
            account("pa352", "Bank account of the payment").addedIn(s),
            F::character("pa368", 1, "Journal mark").addedIn(s),
            F::character("pa3b5", kSupplierWidth, "Card account of the payment").addedIn(s),
            F::character("pa3b6", 10, "Job control number").addedIn(s),
            amount("pa3b7", "ITC-restricted amount").addedIn(s)};
}

// The step of a distribution line field: the first ten accounts came with
// the account fields, line 1's amount and VIN with the vehicle cost.
int lineFieldStep(const std::string& name) {
    // The list is built once, on the first call. It must hold account names only, because a match
    // is answered before the other tests: pa312 gives step 3, pa313 and pa342 give step 4, and a
    // name found in neither place, such as a later line's amount, gives step 9.
    static const std::vector<std::string> accounts = {"pa312", "pa314", "pa316", "pa318", "pa320",
                                                      "pa343", "pa345", "pa347", "pa349", "pa351"};
    if (std::find(accounts.begin(), accounts.end(), name) != accounts.end()) return kAccountsStep;
    if (name == "pa313" || name == "pa342") return kVehicleCostStep;
    return s;
}

// Joins the fixed header fields with the fields of each distribution line. The line names come
// from distributionLines(), so the register and the routines that use that list agree on them.
std::vector<F> registerFields() {
    std::vector<F> fields = registerHeaderFields();
    for (const DistributionLine& l : distributionLines()) {
        const std::string n = std::to_string(l.number);
        fields.push_back(
            account(l.account, "Distribution account " + n).addedIn(lineFieldStep(l.account)));
        fields.push_back(
            amount(l.amount, "Distribution amount " + n).addedIn(lineFieldStep(l.amount)));
        // A line without a vehicle adds two fields instead of three, so the number of fields per
        // line varies and a position cannot be worked out from the line number.
        if (l.hasVehicle())
            fields.push_back(F::character(l.vin, kVinWidth, "VIN or stock number " + n)
                                 .addedIn(lineFieldStep(l.vin)));
    }
    // The lines were appended after the header fields, so the list is out of order until this
    // sort. Digits sort before letters, which puts pa3b5 to pa3b7 after every name of three
    // digits, such as pa368.
    std::sort(fields.begin(), fields.end(), [](const F& a, const F& b) { return a.name < b.name; });
    return fields;
}

// The seventeen cheque fields under a prefix ("pa7", "pa8", "pa9").
}  // namespace

// Pads positions below 10 to two digits: 3 gives "pa103", 12 gives "pa112", and 12 in the history
// gives "pa212". The position is not checked, so callers must keep it from 0 to kLineFieldCount -
// 1.
std::string lineField(int position, bool history) {
    std::string name = history ? "pa2" : "pa1";
    if (position < 10) name += '0';
    return name + std::to_string(position);
}

db::TableDecl supplierTable() {
    const int a = kAccountsStep;
    std::vector<F> fields = {
        F::character("su100", kCompanyWidth, "Company"),
        F::character("su101", kSupplierWidth, "Supplier code"),
        F::character("su102", 45, "Supplier name"),
        F::character("su103", 45, "Address line 1").addedIn(s),
        F::character("su104", 45, "Address line 2").addedIn(s),
        F::character("su105", 20, "City").addedIn(s),
        F::character("su106", 3, "Province or state").addedIn(kVehicleCostStep),
        F::character("su107", 3, "Currency"),
        F::character("su108", 11, "Postal code").addedIn(s),
        F::character("su109", 17, "Telephone").addedIn(s),
        F::character("su110", 17, "Fax").addedIn(s),
        F::character("su111", 17, "Other number").addedIn(s),
        F::character("su112", 40, "E-mail").addedIn(s),
        F::character("su113", 2, "Language").addedIn(s),
        F::character("su114", 45, "Cheque printing name").addedIn(s),
        F::numeric("su115", 3, 0, "Terms"),
        percent("su116", "Discount percent").addedIn(s),
        F::numeric("su117", 3, 0, "Discount days").addedIn(s),
        account("su118", "Default account, line 1").addedIn(a),
        percent("su120", "GST rate").addedIn(s),
        percent("su122", "PST rate").addedIn(s),
        percent("su124", "Sales tax rate").addedIn(s),
        F::character("su125", 45, "Attention 1").addedIn(s),
        F::character("su129", 45, "Attention 2").addedIn(s),
        F::logical("su157", "Terms on a day of the next month").addedIn(s),
        account("su158", "Default account, line 2").addedIn(a),
        account("su159", "Default account, line 3").addedIn(a),
        account("su160", "Default account, line 4").addedIn(a),
        account("su161", "Default account, line 5").addedIn(a),
        percent("su162", "Default percent, line 1").addedIn(s),
        percent("su163", "Default percent, line 2").addedIn(s),
        percent("su164", "Default percent, line 3").addedIn(s),
        percent("su165", "Default percent, line 4").addedIn(s),
        percent("su166", "Default percent, line 5").addedIn(s),
        F::numeric("su167", 12, 2, "Paid this year").addedIn(a),
        F::character("su169", 20, "Supplier's account number").addedIn(s),
        F::character("su170", 45, "Cheque address line 1").addedIn(s),
        F::character("su171", 45, "Cheque address line 2").addedIn(s),
        F::character("su172", 20, "Cheque city").addedIn(s),
        F::character("su173", 3, "Cheque province or state").addedIn(s),
        F::character("su175", 11, "Cheque postal code").addedIn(s),
        percent("su180", "ITC-restricted rate").addedIn(s),
        F::character("su181", 30, "Bank account for electronic payments").addedIn(s).asSecret(),
        F::character("su184", 20, "Ship via").addedIn(s),
        F::character("su185", 60, "Web site").addedIn(s)};
    // The terms key adds 100 so that negative terms sort correctly as text. Terms of -5 become "
    // 95" and terms of 30 become " 130", and a blank sorts before "1". Without the shift "  -5"
    // would come after "   5". Four characters are enough because a three-character field gives at
    // most 999 + 100 = 1099.
    return table("su001", "Suppliers", "su100", std::move(fields),
                 {{"SU001A", "su100+su101"},
                  db::TagDecl("SU001B", "su100+su102").asSearched(),
                  {kSupplierTermsOrder, "su100+IIF(su157,'1','0')+STR(su115+100,4)"}},
                 kFirstLayout);
}

db::TableDecl openItemTable() {
    return table("pa001", "Payable open items", "pa100", openItemFields(), lineTags(false),
                 kFirstLayout);
}

// The history is derived from the open-item layout, so a field added there appears here as well,
// with the same type, width and caption.
db::TableDecl historyTable() {
    std::vector<F> fields = openItemFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        fields[i].name = lineField(static_cast<int>(i), true);
        // No history field can be older than its table, which came in step 4. A field of the first
        // layout moves from step 1 to 4, while pa220 and pa221 keep step 9.
        fields[i].since = std::max(fields[i].since, kVehicleCostStep);
    }
    return table("pa002", "Settled payable items", "pa200", std::move(fields), lineTags(true),
                 kVehicleCostStep);
}

// The key is company, supplier and control number, the same three parts that begin PA001A, so an
// open item's document can be looked up here with values of the same widths.
db::TableDecl registerTable() {
    return table("pa003", "Payable invoice register", "pa300", registerFields(),
                 {{"PA003A", "pa300+pa301+pa302"}}, kAccountsStep);
}

// The company and bank account fields carry no step because they came with the table at step 3;
// the rest were added in step 9. A payment row names no document: the documents it settles are in
// the applications, which carry a sync id too.
db::TableDecl paymentTable() {
    db::TableDecl t = table(
        "pa004", "Payments", "pa400",
        {F::character("pa400", kCompanyWidth, "Company"),
         F::character("pa401", kSupplierWidth, "Supplier code").addedIn(s),
         F::date("pa402", "Payment date").addedIn(s), amount("pa403", "Payment amount").addedIn(s),
         F::character("pa404", 3, "Currency").addedIn(s),
         F::character("pa405", kChequeWidth, "Cheque number").addedIn(s),
         syncId("pa406").addedIn(s), account("pa407", "Bank account")},
        {{"PA004S", "pa400+STR(pa406,7)"}}, kAccountsStep);
    // A waiting payment is written again before it leaves: the cheque run
    // fills its cheque number, the payment journal marks it deleted. Half
    // of each page is kept for those versions, which change no key.
    t.roomForUpdates = 50;
    return t;
}

// The whole table arrived in step 9, so no field needs a step of its own. Its two tags serve
// opposite questions: PA005S finds the documents of a payment, PA005A the payments of a document.
db::TableDecl applicationTable() {
    return table(
        "pa005", "Payment applications", "pa500",
        {F::character("pa500", kCompanyWidth, "Company"),
         F::character("pa501", kSupplierWidth, "Supplier code"),
         F::character("pa502", kDocumentWidth, "Document"), F::date("pa503", "Payment date"),
         amount("pa504", "Amount applied"), F::character("pa505", 3, "Currency"),
         F::character("pa506", kChequeWidth, "Cheque number"), syncId("pa507"),
         F::character("pa508", kReferenceWidth, "Reference"), account("pa509", "Bank account")},
        {{"PA005S", "pa500+STR(pa507,7)"}, {"PA005A", "pa500+pa501+pa502"}}, s);
}

// The remark holds 30 characters, fewer than the 45 of an open-item line's remark (kRemarkWidth),
// so a text taken from there may not fit whole.
db::TableDecl discountTable() {
    return table("pa006", "Payment adjustments and discounts", "pa600",
                 {F::character("pa600", kCompanyWidth, "Company"),
                  F::character("pa601", kSupplierWidth, "Supplier code").addedIn(s),
                  F::character("pa602", kDocumentWidth, "Document").addedIn(s),
                  F::date("pa603", "Date").addedIn(s), amount("pa604", "Amount").addedIn(s),
                  F::character("pa605", 3, "Currency").addedIn(s),
                  F::character("pa606", 30, "Remark").addedIn(s),
                  account("pa607", "Payable account"), account("pa608", "Adjustment account")},
                 {{"PA006A", "pa600+pa601+pa602"}}, kAccountsStep);
}

// This table reuses field and tag names of the open items with other meanings: pa103 is an amount
// here, not a line number, and pa104 is a discount, not a type. PA001A also stops at the document.
// Names from lineField and keys built for pa001 must not be applied to it.
db::TableDecl paymentMemoryTable() {
    return table("pa001h", "Payment memory", "pa100",
                 {F::character("pa100", kCompanyWidth, "Company"),
                  F::character("pa101", kSupplierWidth, "Supplier code"),
                  F::character("pa102", kDocumentWidth, "Document"),
                  amount("pa103", "Amount to pay"), amount("pa104", "Discount")},
                 {{"PA001A", "pa100+pa101+pa102"}}, s);
}

// Payees have no code, so company and name together are the key, and a changed name moves the
// entry to another key.
db::TableDecl payeeBookTable() {
    return table(
        "gl00a", "Payee address book", "gla00",
        {F::character("gla00", kCompanyWidth, "Company"), F::character("gla01", 45, "Payee name"),
         F::character("gla02", 45, "Address line 1"), F::character("gla03", 45, "Address line 2"),
         F::character("gla04", 20, "City"), F::character("gla05", 3, "Province or state"),
         F::character("gla06", 3, "Country"), F::character("gla07", 11, "Postal code")},
        {{"GL00AX1", "gla00+gla01"}}, s);
}

// Registers everything in one pass and is meant to be called once per catalogue, as a second call
// throws.
void declareTables(db::Catalogue& catalogue) {
    // The braces make a list whose elements are const, so each declaration is copied into t and
    // only that copy is moved into the catalogue.
    for (db::TableDecl t :
         {supplierTable(), openItemTable(), historyTable(), registerTable(), paymentTable(),
          applicationTable(), discountTable(), paymentMemoryTable()})
        catalogue.declare(db::DatabaseKind::Company, std::move(t));
    // The cheque queue and registers the payments write, in their place.
    cheques::declareTables(catalogue);
    // Declared apart from the loop because the cheque tables have to come between the payment
    // memory and this one.
    catalogue.declare(db::DatabaseKind::Company, payeeBookTable());
    // No field above carries a step higher than 9, while the search mark on SU001B belongs to step
    // 13, so that step is named explicitly.
    catalogue.requireVersion(db::DatabaseKind::Company, kSupplierNameSearchStep);
    declarePaymentRenameWork(catalogue);
    declareTakeBackWork(catalogue);
    declareDirectChequeWork(catalogue);
    declareDeleteChequeWork(catalogue);
}

}  // namespace torq::payables

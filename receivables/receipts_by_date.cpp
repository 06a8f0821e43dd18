// Receipts by date: the print, the delete and the panel host.
#include "receivables/receipts_by_date.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/db/batch_delete.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/invoice_journal.h"
#include "receivables/receipt_journal.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {
namespace {

using F = db::FieldDecl;
using detail::padded;
using detail::trimmed;

// Both names serve as cursor aliases of the print: the detail rows and the one-row header.
// print_receipts_by_date closes them before it builds them and again after the preview, so nothing
// may rely on them once it has returned.
constexpr const char* kDetail = "Receipts";
constexpr const char* kHeader = "header1";

// Shortens by characters rather than bytes, which is what the header columns' declared widths call
// for.
std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

// The filters compare department and advisor as trimmed text, so both are trimmed when the row is
// read.
struct Customer {
    std::string vin;
    std::string name;
    std::string department;
    std::string advisor;
};

// The customers of one customer table of the company, by number, read at
// once: the print and the delete look every application's customer up.
class Customers {
  public:
    // Nothing is read here. A table is loaded by the first find that needs it, so an object that
    // is never asked costs no query.
    Customers(db::Session& session, std::string company, std::string interCompanyPrefix)
        : session_(session), company_(std::move(company)), prefix_(std::move(interCompanyPrefix)) {}

    // Returns null for a number the table does not hold. An inter-company application is looked up
    // in the prefixed table only when the company has a prefix; without one it falls back to
    // cu001, the same choice print_receipts_by_date makes. The pointer goes into this object's map
    // and must not outlive it.
    const Customer* find(const std::string& number, bool interCompany) {
        const bool away = interCompany && !prefix_.empty();
        std::map<std::string, Customer>& table = away ? away_ : home_;
        // A flag, not an empty map, tells whether the table was read, so a company without
        // customers is not queried again for every application.
        if (!(away ? awayRead_ : homeRead_)) {
            read(away ? prefix_ + "cu001" : "cu001", table);
            (away ? awayRead_ : homeRead_) = true;
        }
        const auto at = table.find(trimmed(number));
        return at == table.end() ? nullptr : &at->second;
    }

  private:
    void read(const std::string& tableName, std::map<std::string, Customer>& into) {
        db::Session::SettingsGuard guard(session_);
        session_.setExact(true);
        session_.setDeleted(true);
        static int next = 0;
        // The counter gives each read its own alias, ar400_customers_1, then ar400_customers_2, so
        // the home and the prefixed read never share a name.
        const std::string alias = "ar400_customers_" + std::to_string(++next);
        db::Cursor& c = db::Query(session_)
                            .from(tableName, "c")
                            .where("c.cu100", db::CompareOp::Equal, Value::character(company_))
                            .select("c.cu1d9", "cu1d9")
                            .select("c.cu101", "cu101")
                            .select("c.cu102", "cu102")
                            .select("c.cu103", "cu103")
                            .select("c.cu104", "cu104")
                            .select("c.cu105", "cu105")
                            .select("c.cu150", "cu150")
                            .select("c.cu173", "cu173")
                            .into(alias);
        for (c.goTop(); !c.eof(); c.skip()) {
            Customer k;
            k.vin = trimmed(c.text("cu101"));
            // A customer without a VIN shows its number instead, as customersCursor does for the
            // print.
            if (k.vin.empty()) k.vin = c.text("cu1d9");
            k.name = receiptCustomerName(c.text("cu102"), c.text("cu103"), c.text("cu104"),
                                         c.text("cu105"));
            k.department = trimmed(c.text("cu150"));
            k.advisor = trimmed(c.text("cu173"));
            // The key is trimmed because find trims what it looks up. emplace keeps the first row
            // when a number occurs twice.
            into.emplace(trimmed(c.text("cu1d9")), std::move(k));
        }
        session_.close(alias);
    }

    db::Session& session_;
    std::string company_;
    std::string prefix_;
    std::map<std::string, Customer> home_, away_;
    bool homeRead_ = false, awayRead_ = false;
};

// A blank filter lets everyone through. A customer not found counts as having a blank department
// and advisor, so it passes only when both filters are blank: with department "A" the test is "A"
// == "" and fails. printSide keeps the same rule by adding unknown customers only when there are
// no filters; the two must stay in step, or the delete would differ from what was printed.
bool passes(const ReceiptsByDateFilters& f, const Customer* c) {
    const std::string department = c ? c->department : std::string();
    const std::string advisor = c ? c->advisor : std::string();
    return (trimmed(f.department).empty() || trimmed(f.department) == department) &&
           (trimmed(f.advisor).empty() || trimmed(f.advisor) == advisor);
}

// The sync ids of the company's receipts still waiting in ar004.
std::set<long long> waitingReceipts(db::Session& session, const std::string& company) {
    // The ids gathered here are ar406 of ar004; clear_receipts_by_date holds them against ar507 of
    // each application.
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    std::set<long long> ids;
    db::Cursor& c = db::Query(session)
                        .from("ar004", "r")
                        .where("r.ar400", db::CompareOp::Equal, Value::character(company))
                        .select("r.ar406", "ar406")
                        .into("ar400_waiting");
    for (c.goTop(); !c.eof(); c.skip()) ids.insert(c.integer("ar406"));
    session.close("ar400_waiting");
    return ids;
}

// Lets the print clean up without knowing which cursors exist: ar400_away, for instance, is made
// only for a company with a prefix.
void closeIfOpen(db::Session& session, const char* alias) {
    if (session.isOpen(alias)) session.close(alias);
}

}  // namespace

std::string receiptsByDateSelectionText(db::Session& session, const ReceiptsByDateSelection& s) {
    std::vector<std::string> pieces;
    const std::string range = invoiceJournalRange(session, s.start, s.end);
    if (!range.empty()) pieces.push_back(range);
    if (!trimmed(s.filters.department).empty())
        pieces.push_back("Sales Department: " + trimmed(s.filters.department));
    if (!trimmed(s.filters.advisor).empty())
        pieces.push_back("Service Advisor: " + trimmed(s.filters.advisor));
    std::string text;
    // The blanks go in only between pieces, so a department alone gives "Sales Department: A" with
    // nothing before it.
    for (const std::string& p : pieces) text += (text.empty() ? "" : "   ") + p;
    return text;
}

namespace {

// Seeks the company's first row and walks on while the company field still matches. This needs a
// tag whose key begins with the company code padded to kCompanyWidth; with another order the walk
// would stop early.
CodeList codeList(db::Session& session, const std::string& company, const char* table,
                  const char* tag, const char* companyField, const char* codeField,
                  const char* textField, bool skipEmptyCodes) {
    CodeList list;
    const std::string code = trimmed(company);
    // An empty or overlong company code reads no table, and the caller gets just the blank row.
    if (!code.empty() && code.size() <= kCompanyWidth) {
        detail::ScopedTable t(session, table, tag);
        if (t->seek(padded(code, kCompanyWidth)))
            for (; !t->eof() && trimmed(t->text(companyField)) == code; t->skip()) {
                // continue still runs the loop's skip, so the walk moves on past the row.
                if (skipEmptyCodes && trimmed(t->text(codeField)).empty()) continue;
                list.emplace_back(t->text(codeField), t->text(textField));
            }
    }
    // The blank row is the "no filter" choice: a blank code is read as all by the print and the
    // delete.
    list.emplace_back("", "");
    return list;
}

}  // namespace

CodeList salesDepartmentList(db::Session& session, const std::string& company) {
    return codeList(session, company, "mt001", "MT001A", "mt100", "mt101", "mt102", true);
}

CodeList serviceAdvisorList(db::Session& session, const std::string& company) {
    return codeList(session, company, "sp003", "SP003A", "sp300", "sp301", "sp302", false);
}

namespace {

// The company's customers of one customer table as the print shows them,
// into the work cursor `alias`: number, VIN (the number when it has none),
// the name of the receipt journal's rule cut to 50, department, advisor.
void customersCursor(db::Session& session, const std::string& table, const std::string& company,
                     const std::string& alias) {
    // The name is built in the query so the report needs no lookup per row. With cu102 "Ann",
    // cu103 "Lee", cu104 empty and cu105 "Acme" it gives "Ann Lee  [Acme]"; with cu105 alone it
    // gives "Acme" without brackets. The constant "known" lets a left join tell a matched row from
    // an unmatched one.
    db::Query(session)
        .from(table, "c")
        .where("c.cu100", db::CompareOp::Equal, Value::character(company))
        .select("c.cu1d9", "num")
        .select("IIF(EMPTY(c.cu101), c.cu1d9, c.cu101)", "vin")
        .select(
            "LEFT(TRIM(IIF(!EMPTY(c.cu105) AND EMPTY(c.cu102) AND EMPTY(c.cu103) AND "
            "EMPTY(c.cu104), ALLTRIM(c.cu105), ALLTRIM(ALLTRIM(c.cu102) + ' ' + "
            "ALLTRIM(c.cu103)) + ' ' + ALLTRIM(c.cu104) + IIF(EMPTY(c.cu105), '', ' [' + "
            "ALLTRIM(c.cu105) + ']'))), 50)",
            "cname")
        .select("c.cu150", "dept")
        .select("c.cu173", "adv")
        .select(".T.", "known")
        .into(alias);
}

// The company's applications in the range, only inter-company ones or only
// the others (none: all).
db::Query applications(db::Session& session, const std::string& company,
                       const ReceiptsByDateSelection& s, std::optional<bool> interCompany) {
    // The count, both sides of the print and the delete all start from this query, so a change to
    // the company or date condition reaches them together.
    db::Query q(session);
    q.from("ar005", "a")
        .where("a.ar500", db::CompareOp::Equal, Value::character(company))
        .whereBetween("a.ar503", Value::date(s.start), Value::date(s.end));
    if (interCompany) q.where(*interCompany ? "a.ar516" : "!a.ar516");
    return q;
}

// Both halves of a union must have the same columns in the same order, so they are listed once
// here; only the VIN and name expressions differ between the halves.
void selectApplication(db::Query& q, const char* vin, const char* name) {
    q.select("a.ar501", "ar501")
        .select(vin, "vin")
        .select("a.ar502", "ar502")
        .select("a.ar503", "ar503")
        .select("a.ar504", "ar504")
        .select("a.ar505", "ar505")
        .select("a.ar506", "ar506")
        .select("a.ar513", "ar513")
        .select(name, "cname");
}

// One side of the print: the applications whose customer is in the work
// cursor `customers` and passes the filters; and, without filters, those
// whose customer is not found, with the number as VIN and no name.
std::optional<db::Query> printSide(db::Session& session, const std::string& company,
                                   const ReceiptsByDateSelection& s,
                                   std::optional<bool> interCompany, const std::string& customers) {
    db::Query found = applications(session, company, s, interCompany);
    found.join(db::JoinKind::Inner, customers, "k", "k.num == a.ar501");
    if (!trimmed(s.filters.department).empty())
        found.where("k.dept", db::CompareOp::Equal,
                    Value::character(trimmed(s.filters.department)));
    if (!trimmed(s.filters.advisor).empty())
        found.where("k.adv", db::CompareOp::Equal, Value::character(trimmed(s.filters.advisor)));
    selectApplication(found, "k.vin", "k.cname");
    // An unknown customer has no department or advisor to match, so with a filter set the first
    // half is the whole answer.
    if (!trimmed(s.filters.department).empty() || !trimmed(s.filters.advisor).empty()) return found;

    // The customers the applications name that the table does not hold:
    // joined to no row, the marker reads false.
    db::Query lost = applications(session, company, s, interCompany);
    lost.join(db::JoinKind::Left, customers, "k", "k.num == a.ar501").where("!k.known");
    selectApplication(lost, "a.ar501", "LEFT(a.ar501, 0)");
    found.unionWith(std::move(lost), true);
    return found;
}

}  // namespace

std::optional<long long> print_receipts_by_date(db::Session& session,
                                                const ArJournalCompany& company,
                                                const ReceiptsByDateSelection& s,
                                                const ListingPreview& preview) {
    const std::string code = trimmed(company.code);
    if (code.empty() || s.start.isEmpty() || s.end.isEmpty()) return std::nullopt;
    // Taken before any row is read. If the bound is 500 and application 501 is entered while the
    // report is on screen, the delete leaves 501 alone.
    const long long bound = ledger::documentBound(session, "ar005");
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    {
        // Counts without the filters. Hence no applications in the range ends the print here,
        // while applications that are all filtered out still lead to an empty report and a bound.
        db::Query count = applications(session, code, s, std::nullopt);
        db::Cursor& n = count.select(db::Aggregate::Count, "a.ar502", "n").into("ar400_found");
        n.goTop();
        const long long found = n.eof() ? 0 : n.integer("n");
        session.close("ar400_found");
        if (found == 0) return std::nullopt;
    }

    closeIfOpen(session, kHeader);
    closeIfOpen(session, kDetail);
    const std::string prefix = trimmed(company.interCompanyPrefix);
    customersCursor(session, "cu001", code, "ar400_home");
    // Without a prefix all applications are matched against cu001. With one, the ordinary
    // applications are matched here and the inter-company ones below against the prefixed table,
    // so each application falls on exactly one side.
    std::optional<db::Query> rows = printSide(
        session, code, s, prefix.empty() ? std::nullopt : std::optional(false), "ar400_home");
    if (!prefix.empty()) {
        customersCursor(session, prefix + "cu001", code, "ar400_away");
        rows->unionWith(std::move(*printSide(session, code, s, true, "ar400_away")), true);
    }
    rows->orderBy("ar503").orderBy("ar502").into(kDetail);
    // The customer cursors may go only now: the query names them by alias and runs at into().
    for (const char* alias : {"ar400_home", "ar400_away"}) closeIfOpen(session, alias);

    db::Cursor& header = session.createCursor(
        kHeader, db::TableDecl{kHeader,
                               {F::character("rpt100", 60), F::character("rpt101", 45),
                                F::character("rpt102", 120), F::character("rpt103", 120)}});
    header.append(
        {{"rpt100", Value::character("RECEIPTS BY DATE")},
         {"rpt101", Value::character(cut(company.name, 45))},
         {"rpt102", Value::character(cut(company.address, 120))},
         {"rpt103", Value::character(cut(receiptsByDateSelectionText(session, s), 120))}});
    // The preview receives the detail cursor selected and on its first row.
    session.cursor(kDetail).goTop();
    session.select(kDetail);
    if (preview) preview(session, "ar400", kDetail);
    closeIfOpen(session, kHeader);
    closeIfOpen(session, kDetail);
    return bound;
}

long long clear_receipts_by_date(db::Session& session, const ArJournalCompany& company,
                                 const ReceiptsByDateSelection& s, long long bound) {
    const std::string code = trimmed(company.code);
    // A bound of zero or less means there is no listing to follow, so nothing is deleted.
    if (code.empty() || s.start.isEmpty() || s.end.isEmpty() || bound <= 0) return 0;
    return detail::inUnit(session, [&]() -> long long {
        // Read inside the same unit as the delete, so the test for waiting receipts and the
        // removal belong together.
        const std::set<long long> waiting = waitingReceipts(session, code);
        Customers customers(session, code, trimmed(company.interCompanyPrefix));
        const bool filtered =
            !trimmed(s.filters.department).empty() || !trimmed(s.filters.advisor).empty();
        // The printed applications, by record number, then marked in one go.
        std::vector<long long> printed;
        {
            db::Session::SettingsGuard guard(session);
            session.setExact(true);
            session.setDeleted(true);
            db::Query found = applications(session, code, s, std::nullopt);
            found.selectRecordNumber("recno")
                .select("a.ar501", "ar501")
                .select("a.ar507", "ar507")
                .select("a.ar516", "ar516");
            db::Cursor& a = found.into("ar400_printed");
            for (a.goTop(); !a.eof(); a.skip()) {
                const long long recno = a.integer("recno");
                if (recno > bound) continue;
                const long long sync = a.integer("ar507");
                // An application whose receipt still waits in ar004 is kept. Sync id 0 is tested
                // first, so it never counts as waiting, even if ar004 holds a row with 0.
                if (sync != 0 && waiting.count(sync)) continue;
                // The customer tables are touched only when a filter is set; without one, find is
                // never called.
                if (filtered &&
                    !passes(s.filters, customers.find(a.text("ar501"), a.logical("ar516"))))
                    continue;
                printed.push_back(recno);
            }
            session.close("ar400_printed");
        }
        // The record numbers are complete and the scan cursor closed before the first row is
        // marked, so the marking cannot disturb the scan.
        detail::ScopedTable ar005(session, "ar005");
        return db::markDeletedRows(*ar005, std::move(printed));
    });
}

ReceiptsByDateHost::ReceiptsByDateHost(ArJournalCompany company, ListingPreview preview)
    : company_(std::move(company)), preview_(std::move(preview)) {}

std::optional<long long> ReceiptsByDateHost::listing(db::Session& session,
                                                     const ledger::ListingRequest& request) {
    // Kept as a copy, so changing the combos after the print does not change what post deletes.
    // Without a source the filters are blank and all customers are listed.
    printed_ = source_ ? source_() : ReceiptsByDateFilters{};
    ReceiptsByDateSelection s{request.start, request.end, printed_};
    return print_receipts_by_date(session, company_, s, preview_);
}

// Never calls the visitor: this journal has no accounts to report, as its update only deletes.
void ReceiptsByDateHost::documentAccounts(
    db::Session&, const ledger::DocumentScope&,
    const std::function<bool(const std::vector<std::string>&)>&) {}

std::vector<ledger::SheetLine> ReceiptsByDateHost::sheetLines(db::Session&,
                                                              const ledger::DocumentScope&) {
    return {};
}

ledger::JournalPostingResult ReceiptsByDateHost::post(db::Session& session,
                                                      const ledger::JournalPosting& posting) {
    // Dates and bound come from the scope, the filters from the last listing on this same host.
    // listing must therefore run first: until then printed_ is blank, which selects all customers.
    ReceiptsByDateSelection s{posting.scope.start, posting.scope.end, printed_};
    deleted_ = clear_receipts_by_date(session, company_, s, posting.scope.bound);
    ledger::JournalPostingResult result;
    // Reports posted only if at least one application was removed; a run in which every receipt
    // still waits gives false.
    result.posted = deleted_ > 0;
    return result;
}

}  // namespace torq::receivables

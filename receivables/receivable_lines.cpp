// Receivable lines: types, numbering, readers, the line writers and the
// close to history.
#include "receivables/receivable_lines.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <utility>

#include "platform/db/batch_delete.h"

#include "ledger/open_item_lines.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_error.h"
#include "receivables/receivable_lines_io.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::ScopedTable;

// The line table as the shared walk sees it, and the key of a document's
// lines in AR001A / AR002A.
using Walk = ledger::items::LineWalk<
    ledger::items::LineTable<ReceivableLine, ReceivableError, kCompanyWidth, lineField, lineTable,
                             detail::readLine, detail::lineValues>>;
using DocumentKey =
    ledger::items::DocumentKey<ReceivableError, kAccountWidth, detail::checkedAccount>;
constexpr auto documentKey = &DocumentKey::of;
constexpr auto checkedKey = &DocumentKey::checked;

// The checks every line writer makes before it writes.
void checkLine(const ReceivableLine& line, bool documentLine) {
    detail::checkedCompany(line.company);
    detail::checkedAccount(line.account);
    detail::checkedDocument(line.document);
    ledger::items::listedLineType<ReceivableError>(findType(line.type), line.type, documentLine,
                                                   "receivable transaction");
    detail::checkAmount(line.amount, "The amount");
    detail::checkWidth(line.currency, 3, "The currency");
    detail::checkWidth(line.payment, 10, "The cheque number or payment kind");
    detail::checkWidth(line.reference, 15, "The reference");
    detail::checkWidth(line.remarks, 20, "The remarks");
    detail::checkWidth(line.spare, 7, "Field ar111");
    detail::checkWidth(line.receivableAccount, kGlAccountWidth, "The receivable account");
    detail::checkWidth(line.funding, 2, "The funding mark");
    detail::checkWidth(line.batch, 6, "The G/L batch");
    if (line.syncId < 0 || line.syncId > 9999999)
        throw ReceivableError(Refusal::BadNumber,
                              "Sync id " + std::to_string(line.syncId) + " is not 0 to 9999999.");
}

}  // namespace

// --- types ------------------------------------------------------------------

const std::vector<TransactionType>& transactionTypes() {
    static const std::vector<TransactionType> types = {
        {"INV", "invoice", true, false, Sign::PositiveOrZero},
        {"D/N", "debit note", true, false, Sign::Positive},
        {"C/N", "credit note, or a credit note applied to this document", true, true,
         Sign::Negative},
        {"O/A", "on-account payment not yet applied", true, false, Sign::Negative},
        {"REC", "receipt, or on-account amount, applied to the document", false, true,
         Sign::Negative},
        {"ADJ", "adjustment or discount", false, true, Sign::Either},
        {"NSF", "returned cheque", false, true, Sign::Positive},
        {"SRV", "service charge", true, true, Sign::Positive},
    };
    return types;
}

const TransactionType* findType(std::string_view code) {
    return ledger::items::listedType(transactionTypes(), detail::trimmedRight(code));
}

bool signFits(const TransactionType& type, const Decimal& amount) {
    switch (type.sign) {
        case Sign::Positive:
            return amount.sign() > 0;
        case Sign::PositiveOrZero:
            return amount.sign() >= 0;
        case Sign::Negative:
            return amount.sign() < 0;
        case Sign::Either:
            return true;
    }
    return true;
}

bool isDebitLine(std::string_view type, const Decimal& amount) {
    const std::string t = detail::trimmedRight(type);
    if (t == "INV" || t == "D/N" || t == "SRV" || t == "NSF") return true;
    return t == "ADJ" && amount.sign() >= 0;
}

// --- reading and writing one row ---------------------------------------------

namespace detail {

ReceivableLine readLine(const db::Cursor& c, bool history) {
    const auto f = [&](int p) { return lineField(p, history); };
    ReceivableLine l;
    ledger::items::readLineHead(c, f, lineTable(history), l, l.account);
    l.payment = c.text(f(8));
    l.reference = c.text(f(9));
    l.remarks = c.text(f(10));
    l.spare = c.text(f(11));
    l.receivableAccount = c.text(f(12));
    l.syncId = c.integer(f(13));
    l.funding = c.text(f(14));
    l.batch = c.text(f(15));
    l.interCompany = c.logical(f(16));
    return l;
}

db::FieldValues lineValues(const ReceivableLine& l, bool history) {
    const auto f = [&](int p) { return lineField(p, history); };
    return ledger::items::lineValuesWith(l, f, l.account,
                                         {{f(8), Value::character(l.payment)},
                                          {f(9), Value::character(l.reference)},
                                          {f(10), Value::character(l.remarks)},
                                          {f(11), Value::character(l.spare)},
                                          {f(12), Value::character(l.receivableAccount)},
                                          {f(13), Value::numeric(Decimal::fromInt(l.syncId))},
                                          {f(14), Value::character(l.funding)},
                                          {f(15), Value::character(l.batch)},
                                          {f(16), Value::logical(l.interCompany)}});
}

}  // namespace detail

// --- readers ----------------------------------------------------------------

std::vector<ReceivableLine> document_lines(db::Session& session, std::string_view company,
                                           std::string_view account, std::string_view document,
                                           bool history) {
    const DocumentKey k = checkedKey(company, account, document);
    const std::string key = k.key();
    ScopedTable t(session, lineTable(history), history ? kHistoryOrder : kOpenItemOrder);
    return Walk::linesAt(*t, history, key);
}

std::optional<ReceivableLine> document_line(db::Session& session, std::string_view company,
                                            std::string_view account, std::string_view document) {
    const DocumentKey k = checkedKey(company, account, document);
    ScopedTable t(session, "ar001", kOpenItemOrder);
    if (!t->seek(k.key() + lineNumberText(0))) return std::nullopt;
    return detail::readLine(*t, false);
}

std::string next_line_number(db::Session& session, std::string_view company,
                             std::string_view account, std::string_view document) {
    return Walk::nextLineNumber(document_lines(session, company, account, document));
}

Decimal document_balance(db::Session& session, std::string_view company, std::string_view account,
                         std::string_view document) {
    const DocumentKey k = checkedKey(company, account, document);
    ScopedTable items(session, "ar001", kOpenItemOrder);
    return Walk::balanceAt(*items, k.key());
}

// --- writers ----------------------------------------------------------------

long long add_document_line(db::Session& session, const ReceivableLine& line) {
    checkLine(line, true);
    ReceivableLine row = line;
    row.company = detail::trimmedRight(line.company);
    row.account = detail::trimmedRight(line.account);
    row.document = detail::trimmedRight(line.document);
    row.line = lineNumberText(kDocumentLineNumber);
    return detail::inUnit(session, [&] {
        ScopedTable items(session, "ar001", kOpenItemOrder);
        const std::string key = documentKey(row.company, row.account, row.document);
        if (items->seek(key + row.line))
            throw ReceivableError(Refusal::DocumentExists, "Document " + row.document + " of " +
                                                               row.account +
                                                               " already has its document line.");
        try {
            items->append(detail::lineValues(row, false));
        } catch (const db::DbError& e) {
            if (e.number() != db::err::kUniquenessViolated) throw;
            throw ReceivableError(Refusal::DocumentExists, "Document " + row.document + " of " +
                                                               row.account +
                                                               " already has its document line.");
        }
        return items->recno();
    });
}

namespace {

ReceivableLine laterRow(const ReceivableLine& line) {
    checkLine(line, false);
    ReceivableLine row = line;
    row.company = detail::trimmedRight(line.company);
    row.account = detail::trimmedRight(line.account);
    row.document = detail::trimmedRight(line.document);
    return row;
}

// add_line on an open cursor of `ar001` in AR001A order, inside the unit.
std::string addLineAt(db::Cursor& items, const ReceivableLine& row) {
    return Walk::addLineAt(items, row, documentKey(row.company, row.account, row.document),
                           "Document " + row.document + " of " + row.account);
}

// close_invoice_to_history on open cursors of `ar001` (AR001A) and `ar002`.
int closeAt(db::Cursor& items, db::Cursor& history, const std::string& key) {
    return Walk::takeOutAt(items, &history, key);
}

std::vector<ReceivableLine> linesAt(db::Cursor& items, const std::string& key) {
    return Walk::linesAt(items, false, key);
}

}  // namespace

std::string add_line(db::Session& session, const ReceivableLine& line) {
    const ReceivableLine row = laterRow(line);
    return detail::inUnit(session, [&] {
        ScopedTable items(session, "ar001", kOpenItemOrder);
        return addLineAt(*items, row);
    });
}

std::string add_transfer_note(db::Session& session, const ReceivableLine& line) {
    const std::string type = detail::trimmed(line.type);
    if (type != "C/N" && type != "D/N")
        throw ReceivableError(Refusal::UnknownType,
                              "A transfer note is \"C/N\" or \"D/N\", not \"" + line.type + "\".");
    ReceivableLine checked = line;
    checked.type = "C/N";
    checkLine(checked, true);
    ReceivableLine row = line;
    row.company = detail::trimmedRight(line.company);
    row.account = detail::trimmedRight(line.account);
    row.document = detail::trimmedRight(line.document);
    row.type = type;
    return detail::inUnit(session, [&] {
        ScopedTable items(session, "ar001", kOpenItemOrder);
        if (items->seek(documentKey(row.company, row.account, row.document)))
            return addLineAt(*items, row);
        row.line = lineNumberText(kDocumentLineNumber);
        items->append(detail::lineValues(row, false));
        return row.line;
    });
}

int close_invoice_to_history(db::Session& session, std::string_view company,
                             std::string_view account, std::string_view document) {
    const DocumentKey k = checkedKey(company, account, document);
    const std::string key = k.key();
    return detail::inUnit(session, [&] {
        ScopedTable items(session, "ar001", kOpenItemOrder);
        ScopedTable history(session, "ar002");
        return closeAt(*items, *history, key);
    });
}

// --- many documents over tables opened once ----------------------------------

namespace {

db::Cursor& openPrivately(db::Session& session, const std::string& table, const std::string& alias,
                          const char* tag) {
    const std::string selected = session.hasSelected() ? session.selected().alias() : "";
    db::Cursor& c = session.use(table, alias);
    if (!selected.empty()) session.select(selected);
    if (tag) c.setOrder(tag);
    return c;
}

}  // namespace

OpenItems::OpenItems(db::Session& session) : session_(session) {
    static std::atomic<long long> next{0};
    const std::string n = std::to_string(++next);
    itemsAlias_ = "receivable_items_" + n;
    historyAlias_ = "receivable_history_" + n;
    db::Session::SettingsGuard guard(session_);
    session_.setDeleted(true);
    items_ = &openPrivately(session_, "ar001", itemsAlias_, kOpenItemOrder);
    try {
        history_ = &openPrivately(session_, "ar002", historyAlias_, nullptr);
    } catch (...) {
        session_.close(itemsAlias_);
        throw;
    }
}

OpenItems::~OpenItems() {
    for (const std::string& alias : {historyAlias_, itemsAlias_}) {
        try {
            session_.close(alias);
        } catch (...) {
        }
    }
}

std::vector<ReceivableLine> OpenItems::lines(std::string_view company, std::string_view account,
                                             std::string_view document) {
    const DocumentKey k = checkedKey(company, account, document);
    db::Session::SettingsGuard guard(session_);
    session_.setExact(false);
    session_.setDeleted(true);
    return linesAt(*items_, k.key());
}

std::string OpenItems::add_line(const ReceivableLine& line) {
    const ReceivableLine row = laterRow(line);
    return detail::inUnit(session_, [&] {
        db::Session::SettingsGuard guard(session_);
        session_.setExact(false);
        session_.setDeleted(true);
        return addLineAt(*items_, row);
    });
}

int OpenItems::close_invoice_to_history(std::string_view company, std::string_view account,
                                        std::string_view document) {
    const DocumentKey k = checkedKey(company, account, document);
    const std::string key = k.key();
    return detail::inUnit(session_, [&] {
        db::Session::SettingsGuard guard(session_);
        session_.setExact(false);
        session_.setDeleted(true);
        return closeAt(*items_, *history_, key);
    });
}

std::vector<std::vector<ReceivableLine>> OpenItems::lines(std::string_view company,
                                                          const std::vector<Document>& documents) {
    const std::string c = detail::checkedCompany(company);
    // Each document's place(s) in the answer, by its key.
    std::map<std::pair<std::string, std::string>, std::vector<size_t>> wanted;
    std::map<std::string, size_t> perAccount;  // documents wanted of each customer
    for (size_t i = 0; i < documents.size(); ++i) {
        const DocumentKey k = checkedKey(c, documents[i].account, documents[i].document);
        auto& places = wanted[{k.account, k.document}];
        if (places.empty()) ++perAccount[k.account];
        places.push_back(i);
    }
    std::vector<std::vector<ReceivableLine>> found(documents.size());
    db::Session::SettingsGuard guard(session_);
    session_.setExact(false);
    session_.setDeleted(true);
    // A customer with many of the documents has its lines read in one walk
    // along the key; a few documents are sought one by one.
    constexpr size_t kWalkFrom = 32;
    for (const auto& [account, count] : perAccount) {
        if (count < kWalkFrom) {
            for (auto at = wanted.lower_bound({account, std::string()});
                 at != wanted.end() && at->first.first == account; ++at) {
                const auto lines = linesAt(*items_, documentKey(c, account, at->first.second));
                for (size_t i : at->second) found[i] = lines;
            }
            continue;
        }
        const std::string key = padded(c, kCompanyWidth) + padded(account, kAccountWidth);
        for (items_->seek(key); !items_->eof(); items_->skip()) {
            if (items_->padded("ar100") + items_->padded("ar101") != key) break;
            const auto at = wanted.find({account, items_->text("ar102")});
            if (at == wanted.end()) continue;
            const ReceivableLine l = detail::readLine(*items_, false);
            for (size_t i : at->second) found[i].push_back(l);
        }
    }
    return found;
}

std::vector<std::string> OpenItems::add_lines(const std::vector<ReceivableLine>& lines) {
    std::vector<ReceivableLine> rows;
    rows.reserve(lines.size());
    for (const ReceivableLine& l : lines) rows.push_back(laterRow(l));
    return detail::inUnit(session_, [&] {
        std::vector<std::string> numbers;
        if (rows.empty()) return numbers;
        std::vector<Document> documents;
        for (const ReceivableLine& r : rows) documents.push_back({r.account, r.document});
        const auto found = this->lines(rows.front().company, documents);
        for (size_t i = 1; i < rows.size(); ++i)
            if (rows[i].company != rows.front().company)
                throw ReceivableError(Refusal::BadReceipt, "The lines are of one company.");
        db::Session::SettingsGuard guard(session_);
        session_.setExact(false);
        session_.setDeleted(true);
        // The document lines stay locked while the numbers are taken; the
        // locks go when the lines are written.
        db::UnlockOnExit release(*items_);
        std::map<std::pair<std::string, std::string>, int> last;
        std::vector<std::vector<Value>> values;
        for (size_t i = 0; i < rows.size(); ++i) {
            ReceivableLine& row = rows[i];
            const auto key = std::make_pair(row.account, row.document);
            auto at = last.find(key);
            if (at == last.end()) {
                if (found[i].empty())
                    throw ReceivableError(
                        Refusal::DocumentNotOpen,
                        "Document " + row.document + " of " + row.account + " is not open.");
                const ReceivableLine& first = found[i].front();
                if (lineNumberOf(first.line) == kDocumentLineNumber) {
                    items_->go(first.recno);
                    if (!items_->lock())
                        throw ReceivableError(Refusal::InUse, "Document " + row.document + " of " +
                                                                  row.account +
                                                                  " is in use by another user.");
                }
                int n = -1;
                for (const ReceivableLine& l : found[i]) n = std::max(n, lineNumberOf(l.line));
                at = last.emplace(key, n).first;
            }
            if (at->second >= kLastLineNumber)
                throw ReceivableError(
                    Refusal::LineLimit,
                    "Document " + row.document + " of " + row.account +
                        " has its last line \"999\"; no further line can be added.");
            row.line = lineNumberText(++at->second);
            numbers.push_back(row.line);
            std::vector<Value> v;
            v.reserve(kLineFieldCount);
            for (auto& [name, value] : detail::lineValues(row, false)) v.push_back(value);
            values.push_back(std::move(v));
        }
        items_->appendRows(values);
        return numbers;
    });
}

int OpenItems::close_invoices_to_history(std::string_view company,
                                         const std::vector<Document>& documents) {
    const std::string c = detail::checkedCompany(company);
    std::vector<Document> once;
    std::set<std::pair<std::string, std::string>> seen;
    for (const Document& d : documents) {
        const DocumentKey k = checkedKey(c, d.account, d.document);
        if (seen.insert({k.account, k.document}).second) once.push_back({k.account, k.document});
    }
    return detail::inUnit(session_, [&] {
        std::vector<std::vector<Value>> rows;
        std::vector<long long> recnos;
        for (const auto& lines : lines(c, once))
            for (const ReceivableLine& l : lines) {
                std::vector<Value> row;
                row.reserve(kLineFieldCount);
                for (auto& [name, value] : detail::lineValues(l, true)) row.push_back(value);
                rows.push_back(std::move(row));
                recnos.push_back(l.recno);
            }
        if (recnos.empty()) return 0;
        db::Session::SettingsGuard guard(session_);
        session_.setExact(false);
        session_.setDeleted(true);
        history_->appendRows(rows);
        items_->replaceInRows(recnos,
                              {{"ar100", Value::character(std::string(kCompanyWidth, ' '))}});
        db::markDeletedRows(*items_, recnos);
        return static_cast<int>(recnos.size());
    });
}

}  // namespace torq::receivables

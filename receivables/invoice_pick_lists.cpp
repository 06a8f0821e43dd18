// The invoice pick lists: building, sorting, deleting, the selector result.
#include "receivables/invoice_pick_lists.h"

#include <algorithm>
#include <map>

#include "customers/commission_records.h"
#include "ledger/invoice_picks.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_error.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "shell/code_condition.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

constexpr size_t kDeleteNameWidth = 40;
constexpr size_t kSelectorNameWidth = 60;

struct Customer {
    std::string vin, number, first, last, company;
};

// The company's customers by customer number.
std::map<std::string, Customer> customersOf(db::Session& session, const std::string& company) {
    std::map<std::string, Customer> found;
    ScopedTable cu001(session, "cu001", "CU001E");
    const std::string key = padded(company, kCompanyWidth);
    if (!cu001->seek(key)) return found;
    cu001->scan({{}, [&](const db::Cursor& c) { return c.padded("cu100") == key; }, true},
                [&](db::Cursor& c) {
                    const std::string number = c.text("cu1d9");
                    if (found.count(number)) return;
                    found[number] = {c.text("cu101"), number, trimmed(c.text("cu102")),
                                     trimmed(c.text("cu104")), trimmed(c.text("cu105"))};
                });
    return found;
}

using DocumentLines = ledger::PickDocumentLines;

// The company's open (or history) lines by customer + document.
std::map<std::string, DocumentLines> linesOf(db::Session& session, const std::string& company,
                                             bool history) {
    std::map<std::string, DocumentLines> found;
    ScopedTable lines(session, history ? "ar002" : "ar001", history ? "AR002A" : "AR001A");
    const std::string key = padded(company, kCompanyWidth);
    const std::string companyField = lineField(0, history);
    if (!lines->seek(key)) return found;
    const std::string account = lineField(1, history), document = lineField(2, history),
                      number = lineField(3, history), reference = lineField(9, history);
    lines->scan({{}, [&](const db::Cursor& c) { return c.padded(companyField) == key; }, true},
                [&](db::Cursor& c) {
                    DocumentLines& d = found[c.padded(account) + c.padded(document)];
                    ++d.count;
                    if (c.padded(number) == lineNumberText(0)) {
                        d.firstRecno = c.recno();
                        d.reference = c.text(reference);
                    }
                });
    return found;
}

std::string cut(std::string text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

std::string deleteName(const Customer& c) {
    if (!c.company.empty()) return cut(c.company, kDeleteNameWidth);
    std::string name = c.first;
    if (!c.last.empty()) name += (name.empty() ? "" : " ") + c.last;
    return cut(name, kDeleteNameWidth);
}

std::string selectorName(const Customer& c) {
    std::string name = c.first.empty() ? "" : c.first + " ";
    if (c.last.empty())
        name += c.company;
    else
        name += c.last + (c.company.empty() ? "" : " [" + c.company + "]");
    return cut(name, kSelectorNameWidth);
}

}  // namespace

std::vector<PickRow> pickRows(db::Session& session, std::string_view company, PickList list) {
    const std::string c = detail::checkedCompany(company);
    const bool selector = list == PickList::Selector;
    const auto customers = customersOf(session, c);
    const auto open = linesOf(session, c, false);
    const auto history = selector ? linesOf(session, c, true) : decltype(open){};
    std::vector<PickRow> rows;
    ScopedTable ar003(session, "ar003", "AR003B");
    const std::string key = padded(c, kCompanyWidth);
    if (!ar003->seek(key)) return rows;
    ar003->scan({{}, [&](const db::Cursor& r) { return r.padded("ar300") == key; }, true},
                [&](db::Cursor& r) {
                    if (r.text("ar323") == "*") return;
                    const std::string posted = r.text("ar322");
                    if (!selector && posted == "*") return;
                    const std::string document = r.padded("ar301") + r.padded("ar302");
                    const auto o = open.find(document);
                    PickRow row;
                    if (!selector) {
                        if (o == open.end() || o->second.count != 1 || o->second.firstRecno == 0)
                            return;
                    }
                    if (o != open.end() && o->second.firstRecno != 0) {
                        row.openRecno = o->second.firstRecno;
                        row.reference = o->second.reference;
                    } else if (selector) {
                        const auto h = history.find(document);
                        if (h != history.end() && h->second.firstRecno != 0) {
                            row.historyRecno = h->second.firstRecno;
                            row.reference = h->second.reference;
                        }
                    }
                    const std::string customer = r.text("ar301");
                    const auto found = customers.find(customer);
                    if (found != customers.end()) {
                        row.vin = trimmed(found->second.vin).empty() ? found->second.number
                                                                     : found->second.vin;
                        row.name =
                            selector ? selectorName(found->second) : deleteName(found->second);
                        row.customer = found->second.number;
                    } else {
                        row.customer = customer;
                    }
                    row.document = r.text("ar302");
                    row.date = r.date("ar303");
                    row.total = r.decimal("ar309");
                    row.currency = r.text("ar310");
                    row.registerRecno = r.recno();
                    row.salesperson = r.text("ar324");
                    row.posted = posted;
                    rows.push_back(std::move(row));
                });
    std::sort(rows.begin(), rows.end(),
              [](const PickRow& a, const PickRow& b) { return a.registerRecno > b.registerRecno; });
    return rows;
}

namespace {

// The register's rows of the list: the company's rows, void placeholders
// left out, and for the delete list the posted ones too. Tested on each
// row read: the reads walk the register by record number from the newest,
// which a condition the database tests would have it sort first (it takes
// the company's key for an index).
// Whether register row `r` belongs to the list of the company of `key`
// (padded): not void, and for the delete list not posted.
bool inRegisterList(const db::Cursor& r, const std::string& key, bool selector) {
    return r.padded("ar300") == key && r.text("ar323") != "*" &&
           (selector || r.text("ar322") != "*");
}

db::Condition registerTest(const std::string& company, PickList list) {
    const bool selector = list == PickList::Selector;
    const std::string key = padded(company, kCompanyWidth);
    return db::Condition(
        [key, selector](const db::Cursor& r) { return inRegisterList(r, key, selector); });
}

// The same as a condition the database tests, for the count.
db::Condition registerCondition(const std::string& company, PickList list) {
    std::string rest = " AND NOT (ar323 == '*')";
    if (list != PickList::Selector) rest += " AND NOT (ar322 == '*')";
    return shell::exactCodeCondition("ar300", company, rest, registerTest(company, list));
}

// Reads the list from the register a stretch of rows at a time, the
// stretch's customers and document lines found together by their keys (a
// few statements a stretch, not a few a row, which on the server are each
// a round trip).
class WindowReader {
  public:
    WindowReader(db::Session& session, const std::string& company, PickList list)
        : selector_(list == PickList::Selector),
          key_(padded(company, kCompanyWidth)),
          ar003_(session, "ar003"),
          cu001_(session, "cu001", "CU001E"),
          ar001_(session, "ar001", "AR001A") {
        // The walk tests each row itself (the rows it passes over count
        // toward its limit).
        if (selector_) ar002_.emplace(session, "ar002", "AR002A");
        customerWidth_ = width(*cu001_, "cu1d9");
    }

    db::Cursor& reg() { return *ar003_; }

    // The register row `r` stands on, with the key of its document's lines.
    struct Held {
        PickRow row;
        std::string document;
    };
    Held here(const db::Cursor& r) const {
        Held held;
        PickRow& row = held.row;
        row.customer = r.text("ar301");
        row.document = r.text("ar302");
        row.date = r.date("ar303");
        row.total = r.decimal("ar309");
        row.currency = r.text("ar310");
        row.registerRecno = r.recno();
        row.salesperson = r.text("ar324");
        row.posted = r.text("ar322");
        held.document = key_ + r.padded("ar301") + r.padded("ar302");
        return held;
    }
    // Takes a register row into the stretch.
    void add(Held held) {
        documents_.push_back(std::move(held.document));
        taken_.push_back(std::move(held.row));
    }
    // Takes the register row the cursor stands on into the stretch.
    void take() { add(here(*ar003_)); }
    size_t taken() const { return taken_.size(); }

    // The rows of the stretch the list keeps, in the order taken, and an
    // empty stretch.
    std::vector<PickRow> finish() {
        std::vector<PickRow> out;
        if (taken_.empty()) return out;
        const ledger::PickStretchLines found =
            ledger::pickStretchLines(*ar001_, fieldsOf(false), ar002_ ? &**ar002_ : nullptr,
                                     fieldsOf(true), documents_, selector_);
        const std::vector<DocumentLines>& open = found.open;
        const std::vector<DocumentLines>& history = found.history;
        // The rows the list leaves out are dropped before their customers
        // are looked up.
        std::vector<PickRow> kept;
        for (size_t i = 0; i < taken_.size(); ++i) {
            PickRow& row = taken_[i];
            const DocumentLines& o = open[i];
            if (!selector_ && (o.count != 1 || o.firstRecno == 0)) continue;
            if (o.firstRecno != 0) {
                row.openRecno = o.firstRecno;
                row.reference = o.reference;
            } else if (selector_ && history[i].firstRecno != 0) {
                row.historyRecno = history[i].firstRecno;
                row.reference = history[i].reference;
            }
            kept.push_back(std::move(row));
        }
        taken_ = std::move(kept);
        const std::vector<std::optional<Customer>> customers = customersOf();
        for (size_t i = 0; i < taken_.size(); ++i) {
            PickRow& row = taken_[i];
            if (const std::optional<Customer>& found = customers[i]) {
                row.vin = trimmed(found->vin).empty() ? found->number : found->vin;
                row.name = selector_ ? selectorName(*found) : deleteName(*found);
                row.customer = found->number;
            }
            out.push_back(std::move(row));
        }
        taken_.clear();
        documents_.clear();
        return out;
    }

  private:
    static size_t width(const db::Cursor& c, std::string_view field) {
        return size_t(c.structure().fields[size_t(c.fieldIndex(field))].width);
    }

    // The line table's fields a pick list reads.
    static ledger::PickLineFields fieldsOf(bool history) {
        return {lineField(0, history), lineField(1, history), lineField(2, history),
                lineField(3, history), lineField(9, history)};
    }

    // The stretch's customers by number, read together.
    std::vector<std::optional<Customer>> customersOf() {
        std::vector<std::optional<Customer>> out(taken_.size());
        std::vector<Value> keys;
        std::vector<size_t> at;
        for (size_t i = 0; i < taken_.size(); ++i) {
            const std::string& number = taken_[i].customer;
            if (number.empty() || utf8::charCount(number) > customerWidth_) continue;
            keys.push_back(Value::character(key_ + padded(number, customerWidth_)));
            at.push_back(i);
        }
        if (keys.empty()) return out;
        const auto found = cu001_->seekEach(keys, {"cu101", "cu1d9", "cu102", "cu104", "cu105"});
        const auto text = [](const Value& v) { return std::string(utf8::trimRight(v.asString())); };
        for (size_t k = 0; k < found.size(); ++k) {
            if (found[k].recno == 0) continue;
            const std::vector<Value>& v = found[k].values;
            const std::string& number = taken_[at[k]].customer;
            if (text(v[1]) != number) continue;
            out[at[k]] = Customer{text(v[0]), number, trimmed(text(v[2])), trimmed(text(v[3])),
                                  trimmed(text(v[4]))};
        }
        return out;
    }

    bool selector_;
    std::string key_;
    ScopedTable ar003_, cu001_, ar001_;
    std::optional<ScopedTable> ar002_;
    size_t customerWidth_ = 0;
    std::vector<PickRow> taken_;
    std::vector<std::string> documents_;
};

using ledger::kPickStretch;

// The register rows the list can hold, in record order: for the delete
// list found from the open document lines (a run of AR001L) and their
// documents' register rows (AR003B); for the selector, whose rows need no
// line, the company's run of AR003B.
std::optional<std::vector<long long>> candidates(db::Session& session, const std::string& company,
                                                 bool selector) {
    const std::string key = padded(company, kCompanyWidth);
    ScopedTable ar003(session, "ar003", "AR003B");
    const ledger::PickRegisterFields fields{"ar301", "ar302", "ar322", "ar323"};
    if (selector) return ledger::pickRegisterRows(*ar003, {key}, fields, true);
    ScopedTable ar001(session, "ar001", "AR001L");
    return ledger::pickListCandidates(
        {{&*ar001,
          key + lineNumberText(0),
          {lineField(0, false), lineField(1, false), lineField(2, false), lineField(3, false),
           lineField(9, false)}}},
        *ar003, fields, false,
        [&](const std::string&, const std::string& document) { return key + document; });
}

// Reads on from the register row `from` toward the oldest (`step` -1) or
// the newest (+1), keeping the rows of the list, up to `n`.
std::vector<PickRow> readWindow(db::Session& session, std::string_view company, PickList list,
                                long long from, int step, int n) {
    if (n <= 0) return {};
    const std::string c = detail::checkedCompany(company);
    const bool selector = list == PickList::Selector;
    WindowReader reader(session, c, list);
    const std::string key = padded(c, kCompanyWidth);
    return ledger::readPickListWindow<PickRow>(
        reader.reg(), from, step, n, reader,
        [&](const db::Cursor& r) { return inRegisterList(r, key, selector); },
        [&] { return candidates(session, c, selector); });
}

// The register's index that gives a sort's order, or null: by date the
// index of date and invoice number, by invoice number that of the number.
const char* sortIndex(PickSort sort) {
    switch (sort) {
        case PickSort::Date:
            return "AR003A";
        case PickSort::Document:
            return "AR003B";
        default:
            return nullptr;
    }
}

// The beginning of the index key a sort's column fills: the rows of one
// value (a date, an invoice number) are one run of the index.
std::string runKey(const std::string& company, PickSort sort, Date date,
                   std::string_view document) {
    return company + (sort == PickSort::Date ? date.toDtos() : padded(document, kDocumentWidth));
}

// Reads the list sorted by `sort` through its index from the row `from`
// (null: from the first or the last row) toward the end (`step` +1) or the
// beginning (-1), keeping up to `n` rows. The index is walked one run of
// equal values at a time; a run goes newest first (oldest first walking
// back), so the rows and their order are those of the stable sort of the
// register's newest-first list.
std::vector<PickRow> readSortedWindow(db::Session& session, std::string_view company, PickList list,
                                      PickSort sort, const PickRow* from, int step, int n) {
    std::vector<PickRow> out;
    const char* tag = sortIndex(sort);
    if (n <= 0 || !tag) return out;
    const std::string c = detail::checkedCompany(company);
    const std::string key = padded(c, kCompanyWidth);
    const bool selector = list == PickList::Selector;
    WindowReader reader(session, c, list);
    ScopedTable ar003(session, "ar003");
    db::Cursor& r = *ar003;
    // Walking back is walking the index's descending order on.
    r.setOrder(tag, step < 0);
    const std::string fromRun = from ? runKey(key, sort, from->date, from->document) : key;
    const long long fromRecno = from ? from->registerRecno : 0;
    db::Session::SettingsGuard settings(session);
    session.setExact(false);
    session.setNear(true);
    r.seek(fromRun);
    long long stretch = std::min<long long>(n, kPickStretch);
    const auto finish = [&] {
        for (PickRow& row : reader.finish()) {
            if ((long long)out.size() == n) break;
            out.push_back(std::move(row));
        }
        stretch = std::min(stretch * 2, kPickStretch);
    };
    const auto inList = [&](const db::Cursor& row) {
        return row.text("ar323") != "*" && (selector || row.text("ar322") != "*");
    };
    const auto runOf = [&](const db::Cursor& row) {
        return runKey(key, sort, row.date("ar303"), row.text("ar302"));
    };
    while ((long long)out.size() < n && !r.eof() && !r.bof() && r.padded("ar300") == key) {
        const std::string run = runOf(r);
        const bool first = from && run == fromRun;
        std::vector<WindowReader::Held> held;
        for (; !r.eof() && !r.bof() && r.padded("ar300") == key && runOf(r) == run; r.skip(1)) {
            if (!inList(r)) continue;
            if (first && (step > 0 ? r.recno() >= fromRecno : r.recno() <= fromRecno)) continue;
            held.push_back(reader.here(r));
        }
        std::sort(held.begin(), held.end(), [step](const auto& a, const auto& b) {
            return step > 0 ? a.row.registerRecno > b.row.registerRecno
                            : a.row.registerRecno < b.row.registerRecno;
        });
        for (WindowReader::Held& h : held) {
            reader.add(std::move(h));
            if ((long long)reader.taken() >= stretch) finish();
            if ((long long)out.size() == n) break;
        }
    }
    if ((long long)out.size() < n) finish();
    return out;
}

}  // namespace

bool pickSortIndexed(PickSort sort) {
    return sortIndex(sort) != nullptr;
}

std::vector<PickRow> pickRowsSortedAfter(db::Session& session, std::string_view company,
                                         PickList list, PickSort sort, const PickRow* after,
                                         int n) {
    return readSortedWindow(session, company, list, sort, after, +1, n);
}

std::vector<PickRow> pickRowsSortedBefore(db::Session& session, std::string_view company,
                                          PickList list, PickSort sort, const PickRow* before,
                                          int n) {
    return readSortedWindow(session, company, list, sort, before, -1, n);
}

std::vector<PickRow> pickRowsAfter(db::Session& session, std::string_view company, PickList list,
                                   long long afterRecno, int n) {
    return readWindow(session, company, list, afterRecno, -1, n);
}

std::vector<PickRow> pickRowsBefore(db::Session& session, std::string_view company, PickList list,
                                    long long beforeRecno, int n) {
    return readWindow(session, company, list, beforeRecno, +1, n);
}

std::optional<long long> pickRowCount(db::Session& session, std::string_view company,
                                      PickList list) {
    if (list != PickList::Selector) return std::nullopt;
    const std::string c = detail::checkedCompany(company);
    ScopedTable ar003(session, "ar003");
    ar003->setFilter(registerCondition(c, list));
    return ar003->count();
}

void sortPickRows(std::vector<PickRow>& rows, PickSort sort) {
    switch (sort) {
        case PickSort::Amount:
            return ledger::stableSortBy(rows, &PickRow::total);
        case PickSort::Document:
            return ledger::stableSortBy(rows, &PickRow::document);
        case PickSort::Date:
            return ledger::stableSortBy(rows, &PickRow::date);
        case PickSort::Name:
            return ledger::stableSortBy(rows, &PickRow::name);
        case PickSort::Reference:
            return ledger::stableSortBy(rows, &PickRow::reference);
    }
}

PickDeleteResult deletePickedInvoices(db::Session& session, std::string_view company,
                                      const std::vector<PickRow>& rows) {
    const std::string c = detail::checkedCompany(company);
    PickDeleteResult result;
    detail::inUnit(session, [&] {
        ScopedTable ar003(session, "ar003");
        ScopedTable ar001(session, "ar001", "AR001A");
        for (const PickRow& row : rows) {
            if (!row.ticked) continue;
            bool removable = row.registerRecno >= 1 && row.registerRecno <= ar003->recordCount();
            if (removable) {
                ar003->go(row.registerRecno);
                removable = ar003->lock() && ar003->text("ar300") == c &&
                            ar003->text("ar302") == row.document && ar003->text("ar322").empty() &&
                            ar003->text("ar323").empty();
            }
            std::string customer, document, salesperson;
            if (removable) {
                customer = ar003->text("ar301");
                document = ar003->text("ar302");
                salesperson = ar003->text("ar324");
                const auto lines = document_lines(session, c, customer, document);
                removable = lines.size() == 1 && lines[0].line == lineNumberText(0);
                if (removable) {
                    ar001->go(lines[0].recno);
                    removable = ar001->lock();
                }
            }
            if (!removable) {
                result.kept.push_back(row.document);
                continue;
            }
            ar001->replace("ar100", "");
            ar001->markDeleted();
            ar003->replace("ar300", "");
            ar003->markDeleted();
            if (!salesperson.empty())
                customers::remove_commission_record(session, c, salesperson, document);
            result.deleted.push_back(document);
        }
    });
    return result;
}

std::string keptInvoicesMessage(const std::vector<std::string>& kept) {
    return ledger::keptInvoicesNotice(kept);
}

std::string selectorResult(const PickRow* row) {
    if (!row) return ledger::pickRecordNumbers(0, 0, 0) + std::string(77, ' ');
    return ledger::pickRecordNumbers(row->registerRecno, row->historyRecno, row->openRecno) +
           utf8::padRight(cut(row->customer, 17), 17) +
           utf8::padRight(cut(row->name, kSelectorNameWidth), kSelectorNameWidth);
}

std::string selectorCaption(std::string_view mode) {
    return "Invoice Entry -  " + (mode.empty() ? std::string("Inquire") : std::string(mode));
}

}  // namespace torq::receivables

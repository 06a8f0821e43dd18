// The payable invoice pick lists: building, sorting, the selector result
// and the delete.
#include "payables/invoice_pick_lists.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>

#include "framework/marlock.h"
#include "ledger/invoice_picks.h"
#include "ledger/open_item_line.h"
#include "payables/payable_access.h"
#include "payables/payable_lines.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/index_reads.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;
using detail::trimmedRight;

constexpr size_t kNameWidth = 45;

using DocumentLines = ledger::PickDocumentLines;

// The line table's fields a pick list reads.
ledger::PickLineFields fieldsOf(bool history) {
    return {lineField(0, history), lineField(1, history), lineField(2, history),
            lineField(3, history), lineField(9, history)};
}

// Reads the list from the register a stretch of rows at a time, the
// stretch's suppliers and document lines found together by their keys (a
// few statements a stretch, not a few a row, which on the server are each
// a round trip).
class WindowReader {
  public:
    WindowReader(db::Session& session, const std::string& company, InvoicePickList list)
        : selector_(list == InvoicePickList::Selector),
          key_(padded(company, kCompanyWidth)),
          pa003_(session, "pa003"),
          su001_(session, "su001", "SU001A"),
          pa001_(session, "pa001", "PA001A"),
          pa002_(session, "pa002", "PA002A") {}

    db::Cursor& reg() { return *pa003_; }

    // Takes the register row the cursor stands on into the stretch.
    void take() { take(*pa003_, pa003_->recno()); }
    // The same for a row of the register's fields read elsewhere (`r` holds
    // pa301, pa302, pa303, pa309, pa310 and pa322), register row `recno`.
    void take(const db::Cursor& r, long long recno) {
        InvoicePickRow row;
        row.registerSupplier = r.text("pa301");
        row.control = r.text("pa302");
        row.date = r.date("pa303");
        row.total = r.decimal("pa309");
        row.currency = r.text("pa310");
        row.registerRecno = recno;
        row.posted = r.text("pa322");
        keys_.push_back(key_ + r.padded("pa301") + r.padded("pa302"));
        taken_.push_back(std::move(row));
    }
    // A row read elsewhere, its supplier and control number as stored, with
    // the document's lines already read (`open` and, for the selector,
    // `history`): the stretch reads no lines of its own.
    void take(InvoicePickRow row, const std::string& supplier, const std::string& control,
              DocumentLines open, DocumentLines history) {
        keys_.push_back(key_ + padded(supplier, kSupplierWidth) + padded(control, kDocumentWidth));
        taken_.push_back(std::move(row));
        open_.push_back(std::move(open));
        history_.push_back(std::move(history));
    }
    size_t taken() const { return taken_.size(); }

    // The rows of the stretch the list keeps, in the order taken, and an
    // empty stretch.
    std::vector<InvoicePickRow> finish() {
        std::vector<InvoicePickRow> out;
        if (taken_.empty()) return out;
        ledger::PickStretchLines found;
        if (open_.size() == taken_.size()) {
            found.open = std::move(open_);
            found.history = std::move(history_);
        } else {
            found = ledger::pickStretchLines(*pa001_, fieldsOf(false), &*pa002_, fieldsOf(true),
                                             keys_, selector_);
        }
        const std::vector<DocumentLines>& lines = found.open;
        const std::vector<DocumentLines>& history = found.history;
        // The rows the list leaves out are dropped before their suppliers
        // are looked up.
        std::vector<size_t> kept;
        for (size_t i = 0; i < taken_.size(); ++i) {
            InvoicePickRow& row = taken_[i];
            const DocumentLines& o = lines[i];
            if (!selector_ && (o.count != 1 || o.firstRecno == 0)) continue;
            if (o.firstRecno != 0) {
                row.openRecno = o.firstRecno;
                row.reference = o.reference;
            } else {
                const DocumentLines& h = history[i];
                if (h.firstRecno == 0) continue;
                row.historyRecno = h.firstRecno;
                row.reference = h.reference;
            }
            kept.push_back(i);
        }
        // The suppliers not met in an earlier stretch, read as one set.
        std::vector<Value> unknown;
        std::vector<Names::const_iterator> nameOf;  // each kept row's supplier
        nameOf.reserve(kept.size());
        for (size_t i : kept) {
            const auto [at, added] =
                names_.emplace(keys_[i].substr(0, kCompanyWidth + kSupplierWidth), std::nullopt);
            if (added) unknown.push_back(Value::character(at->first));
            nameOf.push_back(at);
        }
        if (!unknown.empty()) {
            const auto read = su001_->seekEach(unknown, {"su101", "su102"});
            for (size_t u = 0; u < unknown.size(); ++u)
                if (read[u].recno != 0)
                    names_[unknown[u].asString()] =
                        std::pair(std::string(utf8::trimRight(read[u].values[0].asString())),
                                  std::string(utf8::trimRight(read[u].values[1].asString())));
        }
        for (size_t k = 0; k < kept.size(); ++k) {
            InvoicePickRow& row = taken_[kept[k]];
            if (const auto& name = nameOf[k]->second) {
                row.supplier = name->first;
                row.name = name->second;
            }
            out.push_back(std::move(row));
        }
        taken_.clear();
        keys_.clear();
        open_.clear();
        history_.clear();
        return out;
    }

  private:
    bool selector_;
    std::string key_;
    ScopedTable pa003_, su001_, pa001_, pa002_;
    std::vector<InvoicePickRow> taken_;
    std::vector<std::string> keys_;
    std::vector<DocumentLines> open_, history_;
    // Company and supplier code (padded) to the supplier's code and name;
    // nullopt for a supplier not on file.
    using Names = std::map<std::string, std::optional<std::pair<std::string, std::string>>>;
    Names names_;
};

// Whether register row `r` belongs to the list of the company of `key`
// (padded) as far as the register tells: not void, and for the delete list
// not posted (the document's lines tell the rest).
bool inRegisterList(const db::Cursor& r, const std::string& key, bool selector) {
    return r.padded("pa300") == key && r.text("pa323") != "*" &&
           (selector || r.text("pa322") != "*");
}

// The register rows the list can hold, in record order: found from the
// company's document lines, open (a run of PA001L) and for the selector in
// history (of PA002L), and their documents' register rows (PA003A).
std::optional<std::vector<long long>> candidates(db::Session& session, const std::string& key,
                                                 bool selector) {
    ScopedTable pa001(session, "pa001", kOpenItemLineOrder);
    std::optional<ScopedTable> pa002;
    ScopedTable pa003(session, "pa003", "PA003A");
    const std::string prefix = key + lineNumberText(0);
    std::vector<ledger::PickLineRun> runs = {{&*pa001, prefix, fieldsOf(false)}};
    if (selector) {
        pa002.emplace(session, "pa002", kHistoryLineOrder);
        runs.push_back({&**pa002, prefix, fieldsOf(true)});
    }
    return ledger::pickListCandidates(runs, *pa003, {"pa301", "pa302", "pa322", "pa323"}, selector,
                                      [&](const std::string& supplier, const std::string& control) {
                                          return key + supplier + control;
                                      });
}

// Reads on from the register row `from` toward the oldest (`step` -1) or
// the newest (+1), keeping the rows of the list, up to `n`.
std::vector<InvoicePickRow> readWindow(db::Session& session, std::string_view company,
                                       InvoicePickList list, long long from, int step,
                                       long long n) {
    if (n <= 0) return {};
    const std::string c = detail::checkedCompany(company);
    const bool selector = list == InvoicePickList::Selector;
    WindowReader reader(session, c, list);
    const std::string key = padded(c, kCompanyWidth);
    return ledger::readPickListWindow<InvoicePickRow>(
        reader.reg(), from, step, n, reader,
        [&](const db::Cursor& r) { return inRegisterList(r, key, selector); },
        [&] { return candidates(session, key, selector); });
}

long long numberAt(std::string_view text, size_t from) {
    if (text.size() <= from) return 0;
    const std::string part = trimmed(text.substr(from, 10));
    long long n = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), n);
    if (error != std::errc() || end != part.data() + part.size()) return 0;
    return n;
}

// The first line of the document that is the company's, of the supplier
// and control number, in `ve002` or `ve003` (by `VE002C` / `VE003C`).
bool seekCostLine(db::Cursor& lines, const std::string& p, const std::string& control,
                  const std::string& supplier) {
    if (!lines.seek(padded(control, kDocumentWidth))) return false;
    for (; !lines.eof(); lines.skip(1)) {
        if (trimmed(lines.text(p + "08")) != control) return false;
        if (trimmed(lines.text(p + "04")) == supplier) return true;
    }
    return false;
}

}  // namespace

// The register rows a stretch of the whole list reads at most.
constexpr size_t kWholeListStretch = 5000;

std::vector<InvoicePickRow> invoicePickRows(db::Session& session, std::string_view company,
                                            InvoicePickList list) {
    const std::string c = detail::checkedCompany(company);
    const bool selector = list == InvoicePickList::Selector;
    // Supplier and document number, trimmed, to a document line.
    using Documents = std::unordered_map<std::string, DocumentLines>;
    const auto documentKey = [](const Value& supplier, const Value& document) {
        return trimmedRight(supplier.asString()) + '\n' + trimmedRight(document.asString());
    };
    Documents open, history;
    struct Listed {
        InvoicePickRow row;
        std::string supplier, control;
    };
    std::vector<Listed> listed;
    {
        // Each read is one query whose rows are taken as they come.
        db::Session::SettingsGuard guard(session);
        session.setExact(true);
        session.setDeleted(true);
        // The company's document lines, open and (for the selector) in
        // history, in whatever order the database reads them quickest: a
        // document line written twice is taken by its first record, as a
        // look-up by its key finds it. The delete list keeps
        // the documents whose only line is the document line, so it reads
        // every open line and counts them (up to two) by document.
        const auto documentLines = [&](bool inHistory, bool counted, Documents& into) {
            const auto f = [&](int n) { return lineField(n, inHistory); };
            const std::string documentLine = lineNumberText(0);
            db::Query q(session);
            q.from(inHistory ? "pa002" : "pa001")
                .where(f(0), db::CompareOp::Equal, Value::character(c));
            if (!counted) q.where(f(3), db::CompareOp::Equal, Value::character(documentLine));
            q.select(f(1)).select(f(2)).select(f(3)).select(f(9)).selectRecordNumber("recno").each(
                [&](const std::vector<Value>& v) {
                    DocumentLines& d = into[documentKey(v[0], v[1])];
                    if (d.count < 2) ++d.count;
                    const long long recno = v[4].asDecimal().scaled(0);
                    if ((d.firstRecno != 0 && d.firstRecno < recno) ||
                        trimmedRight(v[2].asString()) != trimmedRight(documentLine))
                        return;
                    d.firstRecno = recno;
                    d.reference = trimmedRight(v[3].asString());
                });
        };
        documentLines(false, !selector, open);
        if (selector) documentLines(true, false, history);
        // The live register rows of the list with the fields it shows only
        // (the wide register rows are never read), put newest first below.
        db::Query q(session);
        q.from("pa003")
            .where("pa300", db::CompareOp::Equal, Value::character(c))
            .where("pa323", db::CompareOp::NotEqual, Value::character("*"));
        if (!selector) q.where("pa322", db::CompareOp::NotEqual, Value::character("*"));
        for (const char* f : {"pa301", "pa302", "pa303", "pa309", "pa310", "pa322"}) q.select(f);
        q.selectRecordNumber("recno").each([&](const std::vector<Value>& v) {
            Listed l;
            l.supplier = v[0].asString();
            l.control = v[1].asString();
            l.row.registerSupplier = trimmedRight(l.supplier);
            l.row.control = trimmedRight(l.control);
            l.row.date = v[2].asDate();
            l.row.total = v[3].asDecimal();
            l.row.currency = trimmedRight(v[4].asString());
            l.row.posted = trimmedRight(v[5].asString());
            l.row.registerRecno = v[6].asDecimal().scaled(0);
            listed.push_back(std::move(l));
        });
    }
    std::vector<InvoicePickRow> out;
    WindowReader reader(session, c, list);
    const auto linesOf = [](const Documents& documents, const std::string& key) {
        const auto it = documents.find(key);
        return it == documents.end() ? DocumentLines{} : it->second;
    };
    std::vector<size_t> newestFirst(listed.size());
    for (size_t i = 0; i < listed.size(); ++i) newestFirst[i] = i;
    std::sort(newestFirst.begin(), newestFirst.end(), [&](size_t a, size_t b) {
        return listed[a].row.registerRecno > listed[b].row.registerRecno;
    });
    for (size_t i : newestFirst) {
        Listed& l = listed[i];
        const std::string key = trimmedRight(l.supplier) + '\n' + trimmedRight(l.control);
        reader.take(std::move(l.row), l.supplier, l.control, linesOf(open, key),
                    selector ? linesOf(history, key) : DocumentLines{});
        if (reader.taken() < kWholeListStretch) continue;
        for (InvoicePickRow& row : reader.finish()) out.push_back(std::move(row));
    }
    for (InvoicePickRow& row : reader.finish()) out.push_back(std::move(row));
    return out;
}

std::vector<InvoicePickRow> invoicePickRowsAfter(db::Session& session, std::string_view company,
                                                 InvoicePickList list, long long afterRecno,
                                                 int n) {
    return readWindow(session, company, list, afterRecno, -1, n);
}

std::vector<InvoicePickRow> invoicePickRowsBefore(db::Session& session, std::string_view company,
                                                  InvoicePickList list, long long beforeRecno,
                                                  int n) {
    return readWindow(session, company, list, beforeRecno, +1, n);
}

void sortInvoicePickRows(std::vector<InvoicePickRow>& rows, InvoicePickSort sort) {
    using R = InvoicePickRow;
    switch (sort) {
        case InvoicePickSort::Amount:
            return ledger::stableSortBy(rows, &R::total);
        case InvoicePickSort::Control:
            return ledger::stableSortBy(rows, &R::control);
        case InvoicePickSort::Date:
            return ledger::stableSortBy(rows, &R::date);
        case InvoicePickSort::Name:
            return ledger::stableSortBy(rows, &R::name);
        case InvoicePickSort::Reference:
            return ledger::stableSortBy(rows, &R::reference);
    }
}

std::string invoiceSelectorResult(const InvoicePickRow* row) {
    if (!row)
        return ledger::pickRecordNumbers(0, 0, 0) + std::string(kSupplierWidth + kNameWidth, ' ');
    return ledger::pickRecordNumbers(row->registerRecno, row->historyRecno, row->openRecno) +
           utf8::padRight(utf8::leftChars(row->supplier, kSupplierWidth), kSupplierWidth) +
           utf8::padRight(utf8::leftChars(row->name, kNameWidth), kNameWidth);
}

std::string invoiceSelectorCaption(std::string_view mode) {
    return "Invoice Entry - " + (mode.empty() ? std::string("Inquire") : std::string(mode));
}

InvoicePick parseInvoicePick(std::string_view result) {
    InvoicePick p;
    p.registerRecno = numberAt(result, 0);
    p.historyRecno = numberAt(result, 10);
    p.openRecno = numberAt(result, 20);
    if (result.size() > 30) p.supplier = trimmed(utf8::midChars(result, 30, kSupplierWidth));
    if (result.size() > 35) p.name = trimmed(utf8::midChars(result, 35, kNameWidth));
    return p;
}

InvoiceDeleteResult deletePickedPayables(db::Session& session, std::string_view company,
                                         std::string_view vehicleInventory,
                                         const std::vector<InvoicePickRow>& rows) {
    const std::string c = detail::checkedCompany(company);
    const std::string inventory(vehicleInventory);
    InvoiceDeleteResult result;
    detail::inUnit(session, [&] {
        ScopedTable pa003(session, "pa003");
        for (const InvoicePickRow& row : rows) {
            if (!row.ticked) continue;
            result.refresh = true;
            db::Cursor& r = *pa003;
            bool removable = row.registerRecno >= 1 && row.registerRecno <= r.recordCount();
            if (removable) {
                r.go(row.registerRecno);
                removable = !r.isDeleted() && r.text("pa300") == c &&
                            r.text("pa301") == row.registerSupplier &&
                            r.text("pa302") == row.control && r.text("pa322").empty() &&
                            r.text("pa323").empty() && r.lock();
            }
            std::string supplier, control;
            if (removable) {
                supplier = r.text("pa301");
                control = r.text("pa302");
                const auto lines = document_lines(session, c, supplier, control);
                removable = lines.size() == 1 && lines[0].line == lineNumberText(0);
            }
            if (!removable) {
                result.kept.push_back(row.control);
                continue;
            }
            r.markDeleted();
            remove_document_lines(session, c, supplier, control);
            for (const char* table : {"ve002", "ve003"}) {
                const std::string p = std::string("ve") + table[4];
                const bool stock = p == "ve2";
                ScopedTable lines(session, inventory + table, stock ? "VE002C" : "VE003C");
                while (seekCostLine(*lines, p, control, supplier)) {
                    framework::marlock(*lines);
                    const std::string vehicle = lines->text(p + "00");
                    const Decimal amount = lines->decimal(p + "05");
                    lines->replace(p + "08", Value::character(""));
                    lines->markDeleted();
                    if (!stock || trimmed(vehicle).empty()) continue;
                    ScopedTable stockRows(session, inventory + "ve001", "VE001A");
                    if (!stockRows->seek(padded(vehicle, 15))) continue;
                    framework::marlock(*stockRows);
                    stockRows->replace("ve126", (stockRows->decimal("ve126") - amount).rounded(2));
                }
            }
            result.deleted.push_back(control);
        }
    });
    return result;
}

std::string keptPayablesMessage(const std::vector<std::string>& kept) {
    return ledger::keptInvoicesNotice(kept);
}

}  // namespace torq::payables

// What the invoice pick lists of the receivables and the payables share:
// the walk over a register a window at a time, the stable sorts of the
// lists' orders, and the texts and keys the screens hand on.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/db/cursor.h"

namespace torq::ledger {

// Reads on over register `r` from its row `from` toward the oldest (`step`
// -1) or the newest (+1), keeping up to `n` rows. `reader` takes the row
// the cursor stands on (`take()`), says how many it holds (`taken()`), and
// makes the rows of those it holds (`finish()`, the list leaving some out),
// so that their look-ups go together a stretch at a time: the first stretch
// is what the window asks for, a list leaving rows out reads on in longer
// ones, up to `longest`. A `from` of 0 starts at the newest (or oldest) row;
// one past the last record (a pack took rows away) finds every row older.
// A `limit` above 0 stops the walk once that many register rows were read
// (the rows the reader passes over count): fewer than `n` rows come back
// with the cursor short of either end, which tells the caller the walk
// gave up rather than the register ended.
template <class Row, class Reader>
std::vector<Row> readRegisterWindow(db::Cursor& r, long long from, int step, long long n,
                                    Reader& reader, long long longest, long long limit = 0) {
    std::vector<Row> out;
    if (n <= 0) return out;
    const long long rows = r.recordCount();
    if (from <= 0) {
        if (step < 0)
            r.goBottom();
        else
            r.goTop();
    } else if (from > rows) {
        if (step > 0) return out;
        r.goBottom();
    } else {
        r.go(from);
        r.skip(step);
    }
    long long stretch = std::min(n, longest);
    long long walked = 0;
    while ((long long)out.size() < n && !r.eof() && !r.bof() && (limit <= 0 || walked < limit)) {
        for (; !r.eof() && !r.bof() && (long long)reader.taken() < stretch &&
               (limit <= 0 || walked < limit);
             r.skip(step), ++walked)
            reader.take();
        for (Row& row : reader.finish()) {
            if ((long long)out.size() == n) break;
            out.push_back(std::move(row));
        }
        stretch = std::min(stretch * 2, longest);
    }
    return out;
}

// The register rows a stretch of a pick list reads at most: enough for a
// screenful, and few enough statements for the whole list.
inline constexpr long long kPickStretch = 500;
// The register rows a pick list walks for a window before it reads its
// candidates instead (a few stretches: a thin list costs no more than that).
inline constexpr long long kPickWalkLimit = 4 * kPickStretch;

// Reads a pick list's window as readRegisterWindow does, over register `r`
// without a filter: a walk from `from` that tests each row with `inList(r)`
// (the rows it passes over count toward the walk's limit), since a list
// that holds a fair share of the register fills its window within a few
// stretches, whatever the register's size. Only a list thinner than that
// reads the register rows `candidates()` names (the rows the list can hold,
// in record order, found through an index that holds them together; each
// is taken as it stands), so that its cost follows the rows it can hold,
// not the size of the register; where they cannot be named (nullopt) the
// walk goes on to the list's end.
template <class Row, class Reader, class InList, class Candidates>
std::vector<Row> readPickListWindow(db::Cursor& r, long long from, int step, long long n,
                                    Reader& reader, InList inList, Candidates candidates) {
    struct Walk {
        Reader& reader;
        db::Cursor& r;
        InList& inList;
        void take() {
            if (inList(r)) reader.take();
        }
        size_t taken() const { return reader.taken(); }
        std::vector<Row> finish() { return reader.finish(); }
    } walk{reader, r, inList};
    std::vector<Row> walked =
        readRegisterWindow<Row>(r, from, step, n, walk, kPickStretch, kPickWalkLimit);
    if ((long long)walked.size() == n || r.eof() || r.bof()) return walked;
    const std::optional<std::vector<long long>> found = candidates();
    if (!found) return readRegisterWindow<Row>(r, from, step, n, walk, kPickStretch);
    std::vector<Row> out;
    // From 0: from the newest (or the oldest); else past `from` only.
    std::vector<long long> order;
    for (const long long recno : *found)
        if (from <= 0 || (step < 0 ? recno < from : recno > from)) order.push_back(recno);
    if (step < 0) std::reverse(order.begin(), order.end());
    long long stretch = std::min<long long>(n, kPickStretch);
    for (size_t i = 0; i < order.size() && (long long)out.size() < n;) {
        for (; i < order.size() && (long long)reader.taken() < stretch; ++i) {
            r.go(order[i]);
            reader.take();
        }
        for (Row& row : reader.finish()) {
            if ((long long)out.size() == n) break;
            out.push_back(std::move(row));
        }
        stretch = std::min(stretch * 2, kPickStretch);
    }
    return out;
}

// Orders `rows` by `key`, rows of equal keys staying in the list's order.
template <class Row, class Key>
void stableSortBy(std::vector<Row>& rows, Key Row::*key) {
    std::stable_sort(rows.begin(), rows.end(),
                     [key](const Row& a, const Row& b) { return a.*key < b.*key; });
}

// What a pick list reads of one document's lines: how many there are
// (counted up to two: a list only asks whether there is more than one),
// the record number of its document line "  0" and that line's reference.
struct PickDocumentLines {
    int count = 0;
    long long firstRecno = 0;
    std::string reference;
};

// The names of a line table's fields a pick list reads.
struct PickLineFields {
    std::string company, account, document, number, reference;
};

// Each document's lines through `lines` (a cursor of the open items or of
// history in their key order), read together; each of `documents` is the
// key of a document's lines (company, account and document, each padded).
// `documentLineOnly` (the selector): only the document line is sought, by
// its whole key, in one statement.
std::vector<PickDocumentLines> pickDocumentLines(db::Cursor& lines, const PickLineFields& fields,
                                                 const std::vector<std::string>& documents,
                                                 bool documentLineOnly);

// A stretch's documents' lines: in the open items, and for the selector,
// those with no open document line in history (`history` a cursor of it;
// the delete list keeps open documents alone and reads no history).
struct PickStretchLines {
    std::vector<PickDocumentLines> open, history;
};
PickStretchLines pickStretchLines(db::Cursor& open, const PickLineFields& openFields,
                                  db::Cursor* history, const PickLineFields& historyFields,
                                  const std::vector<std::string>& documents, bool selector);

// The register's fields a pick list tests.
struct PickRegisterFields {
    std::string account, document, posted, voided;
};

// The register rows whose key in `reg`'s order (a plain index) begins with
// one of `prefixes`, neither void nor, but for the selector, posted, in
// record order; with `documents`, only the rows of those documents
// (account and document, each padded to the register's widths). A few
// statements, however many prefixes. nullopt when the index cannot be read
// so.
std::optional<std::vector<long long>> pickRegisterRows(
    const db::Cursor& reg, const std::vector<std::string>& prefixes,
    const PickRegisterFields& fields, bool selector,
    const std::set<std::string>* documents = nullptr);

// A run of a line table's index that holds all of a company's document
// lines: `lines` is ordered by a plain index whose key begins with
// `prefix` for each of them (company and line number; other lines in the
// run are passed over).
struct PickLineRun {
    const db::Cursor* lines;
    std::string prefix;
    PickLineFields fields;
};

// The register rows a pick list can hold, in record order: those of the
// documents with a document line in one of `runs` (the open lines; for the
// selector, history's too), found as pickRegisterRows finds them, `reg`
// ordered by an index whose key begins with what `registerKey(account,
// document)` gives for a document (both padded to the register's widths).
// nullopt when an index cannot be read so.
std::optional<std::vector<long long>> pickListCandidates(
    const std::vector<PickLineRun>& runs, const db::Cursor& reg,
    const PickRegisterFields& registerFields, bool selector,
    const std::function<std::string(const std::string& account, const std::string& document)>&
        registerKey);

// The rows a pick list kept, one document number a line under the notice.
std::string keptInvoicesNotice(const std::vector<std::string>& kept);

// The three record numbers a selector hands back first: register, history
// and open line, each right-aligned in ten places.
std::string pickRecordNumbers(long long registerRecno, long long historyRecno, long long openRecno);

}  // namespace torq::ledger

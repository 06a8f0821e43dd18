// The texts and keys the invoice pick lists hand on.
#include "ledger/invoice_picks.h"

#include <set>

#include "ledger/open_item_line.h"
#include "platform/db/index_reads.h"
#include "platform/value/utf8.h"

namespace torq::ledger {
namespace {

std::string rightAligned(long long n) {
    return utf8::padLeft(std::to_string(n), 10);
}

// One document's lines by a walk along the key: for a backend without the
// read of many key prefixes at once.
PickDocumentLines walkDocumentLines(db::Cursor& lines, const PickLineFields& f,
                                    const std::string& key) {
    PickDocumentLines d;
    if (!lines.seek(key)) return d;
    for (; !lines.eof(); lines.skip(1)) {
        if (lines.padded(f.company) + lines.padded(f.account) + lines.padded(f.document) != key)
            break;
        ++d.count;
        if (lines.padded(f.number) == items::lineNumberText(0)) {
            d.firstRecno = lines.recno();
            d.reference = lines.text(f.reference);
        }
        if (d.count > 1) break;
    }
    return d;
}

}  // namespace

std::vector<PickDocumentLines> pickDocumentLines(db::Cursor& lines, const PickLineFields& fields,
                                                 const std::vector<std::string>& documents,
                                                 bool documentLineOnly) {
    std::vector<PickDocumentLines> out(documents.size());
    if (documents.empty()) return out;
    if (documentLineOnly) {
        // The document line alone: found by its whole key, the document's
        // and its number, in one statement.
        std::vector<Value> keys;
        for (const std::string& d : documents)
            keys.push_back(Value::character(d + items::lineNumberText(0)));
        const auto found = lines.seekEach(keys, {fields.reference});
        for (size_t i = 0; i < documents.size(); ++i) {
            if (found[i].recno == 0) continue;
            out[i].count = 1;
            out[i].firstRecno = found[i].recno;
            out[i].reference = std::string(utf8::trimRight(found[i].values[0].asString()));
        }
        return out;
    }
    // Two lines tell whether a document has more than its document line.
    const auto found = db::rowsOfPrefixes(lines, documents, {fields.number, fields.reference}, 2);
    for (size_t i = 0; i < documents.size(); ++i) {
        PickDocumentLines& d = out[i];
        if (!found) {
            d = walkDocumentLines(lines, fields, documents[i]);
            continue;
        }
        for (const db::Cursor::KeyedRow& line : (*found)[i]) {
            ++d.count;
            if (utf8::trimRight(line.values[0].asString()) ==
                utf8::trimRight(items::lineNumberText(0))) {
                d.firstRecno = line.recno;
                d.reference = std::string(utf8::trimRight(line.values[1].asString()));
            }
            if (d.count > 1) break;
        }
    }
    return out;
}

PickStretchLines pickStretchLines(db::Cursor& open, const PickLineFields& openFields,
                                  db::Cursor* history, const PickLineFields& historyFields,
                                  const std::vector<std::string>& documents, bool selector) {
    PickStretchLines s;
    s.open = pickDocumentLines(open, openFields, documents, selector);
    s.history.resize(documents.size());
    if (!selector || !history) return s;
    std::vector<std::string> closed;
    std::vector<size_t> closedAt;
    for (size_t i = 0; i < documents.size(); ++i)
        if (s.open[i].firstRecno == 0) {
            closed.push_back(documents[i]);
            closedAt.push_back(i);
        }
    const std::vector<PickDocumentLines> found =
        pickDocumentLines(*history, historyFields, closed, true);
    for (size_t h = 0; h < found.size(); ++h) s.history[closedAt[h]] = found[h];
    return s;
}

namespace {

size_t widthOf(const db::Cursor& c, std::string_view field) {
    return size_t(c.structure().fields[size_t(c.fieldIndex(field))].width);
}

std::string paddedText(const Value& v, size_t width) {
    return utf8::padRight(utf8::trimRight(v.asString()), width);
}

}  // namespace

std::optional<std::vector<long long>> pickRegisterRows(const db::Cursor& reg,
                                                       const std::vector<std::string>& prefixes,
                                                       const PickRegisterFields& fields,
                                                       bool selector,
                                                       const std::set<std::string>* documents) {
    std::vector<long long> out;
    if (prefixes.empty()) return out;
    const size_t accountWidth = widthOf(reg, fields.account),
                 documentWidth = widthOf(reg, fields.document);
    const auto rows = db::rowsOfPrefixes(
        reg, prefixes, {fields.account, fields.document, fields.posted, fields.voided});
    if (!rows) return std::nullopt;
    const auto marked = [](const Value& v) { return utf8::trimRight(v.asString()) == "*"; };
    for (const auto& run : *rows)
        for (const db::Cursor::KeyedRow& r : run) {
            if (marked(r.values[3]) || (!selector && marked(r.values[2]))) continue;
            if (documents && !documents->count(paddedText(r.values[0], accountWidth) +
                                               paddedText(r.values[1], documentWidth)))
                continue;
            out.push_back(r.recno);
        }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::optional<std::vector<long long>> pickListCandidates(
    const std::vector<PickLineRun>& runs, const db::Cursor& reg,
    const PickRegisterFields& registerFields, bool selector,
    const std::function<std::string(const std::string& account, const std::string& document)>&
        registerKey) {
    const size_t accountWidth = widthOf(reg, registerFields.account),
                 documentWidth = widthOf(reg, registerFields.document);
    const std::string documentLine(utf8::trimRight(items::lineNumberText(0)));
    std::set<std::string> documents, keys;
    for (const PickLineRun& run : runs) {
        const PickLineFields& f = run.fields;
        const auto found =
            db::rowsOfPrefixes(*run.lines, {run.prefix}, {f.account, f.document, f.number});
        if (!found) return std::nullopt;
        for (const db::Cursor::KeyedRow& line : (*found)[0]) {
            if (utf8::trimRight(line.values[2].asString()) != documentLine) continue;
            const std::string account = paddedText(line.values[0], accountWidth),
                              document = paddedText(line.values[1], documentWidth);
            documents.insert(account + document);
            keys.insert(registerKey(account, document));
        }
    }
    return pickRegisterRows(reg, {keys.begin(), keys.end()}, registerFields, selector, &documents);
}

std::string keptInvoicesNotice(const std::vector<std::string>& kept) {
    std::string text = "THESE INVOICES CHANGED SINCE THE LIST WAS BUILT AND WERE NOT DELETED:";
    for (const std::string& k : kept) text += "\n" + k;
    return text;
}

std::string pickRecordNumbers(long long registerRecno, long long historyRecno,
                              long long openRecno) {
    return rightAligned(registerRecno) + rightAligned(historyRecno) + rightAligned(openRecno);
}

}  // namespace torq::ledger

// One pass over the journal, grouped by document number and control number.
#include "service/invoice_journal_lines.h"

#include <algorithm>

#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::service {
namespace {

constexpr size_t kCompanyWidth = 5;
constexpr std::string_view kBeforeNumber = " - ";
constexpr const char* kWork = "vfy_gl003";

}  // namespace

// All documents must be added before read(), which sorts the lines by the keys registered here.
// The index is the size before the new entry, so the first document is 0. Two documents with the
// same number or stock number share a key, and each receives its lines.
void JournalLines::addDocument(std::string_view number, std::string_view stockNumber) {
    const size_t doc = lines_.size();
    lines_.emplace_back();
    const std::string n(utf8::trimRight(number));
    if (!n.empty()) {
        byNumber_[n].push_back(doc);
        longestNumber_ = std::max(longestNumber_, n.size());
    }
    const std::string stock(utf8::trimRight(stockNumber));
    // A blank stock number must not become a key, or journal lines with an empty control number
    // would be given to this document.
    if (!utf8::trim(stock).empty()) byStock_[stock].push_back(doc);
}

void JournalLines::add(const std::vector<size_t>& docs, const std::string& account,
                       long long cents) {
    // Each document gets its own copy of the line.
    for (size_t doc : docs) lines_[doc].push_back({account, cents});
}

void JournalLines::read(db::Session& session, std::string_view company) {
    // Without documents no line could be kept, so the journal is not queried at all.
    if (lines_.empty()) return;
    // The company is a bound value compared whole, so that it cannot be
    // taken as the prefix of a longer code.
    db::Session::SettingsGuard keep(session);
    session.setDeleted(true);
    session.setExact(true);
    db::Cursor& work = db::Query(session)
                           .from("gl003")
                           .where("gl300", db::CompareOp::Equal,
                                  Value::character(utf8::padRight(company, kCompanyWidth)))
                           .select("gl301")
                           .select("gl306")
                           .select("gl307")
                           .select("gl311")
                           .into(kWork);
    try {
        work.scan([&](db::Cursor& c) {
            const std::string description = c.text("gl306");
            const std::string control = c.text("gl311");
            const auto stock = byStock_.find(control);
            const bool byDescription = description.find(kBeforeNumber) != std::string::npos;
            // Most of the work is avoided here: a line with neither a known control number nor a "
            // - " is dropped before its account and amount are read.
            if (stock == byStock_.end() && !byDescription) return;
            const std::string account = c.text("gl301");
            const long long cents = c.decimal("gl307").scaled(2);
            if (stock != byStock_.end()) add(stock->second, account, cents);
            // Each " - " may be followed by a document number: the text up
            // to a blank or the end, of any length up to the longest number.
            for (size_t at = description.find(kBeforeNumber); at != std::string::npos;
                 at = description.find(kBeforeNumber, at + 1)) {
                // The 3 is the length of " - ". In "RO - 123 - 45" the first pass looks at "123 -
                // 45" and the second at "45", so either number can be found.
                const std::string_view rest = std::string_view(description).substr(at + 3);
                // Every length is tried rather than stopping at the first blank, since a number
                // may hold a blank itself: "12 A" is looked up as "12" and as "12 A" when the
                // longest number has four characters or more. With no numbers registered the
                // longest is 0 and nothing is tried.
                for (size_t n = 1; n <= std::min(longestNumber_, rest.size()); ++n) {
                    // A candidate must end at a blank or at the end of the text, so "1234" is not
                    // taken for document 123.
                    if (n < rest.size() && rest[n] != ' ') continue;
                    const auto found = byNumber_.find(std::string(rest.substr(0, n)));
                    // A document matched by stock number and by description receives the line
                    // twice. That does not alter the answers, because has() asks whether a line is
                    // present and does not count or add up.
                    if (found != byNumber_.end()) add(found->second, account, cents);
                }
            }
        });
    } catch (...) {
        // The work cursor has a fixed name, so it is closed on failure as well as after a full
        // pass.
        session.close(kWork);
        throw;
    }
    session.close(kWork);
}

// `doc` must be the index of an added document. Amounts are compared as whole cents with their
// sign, so a debit of 10.00 (1000) does not match a credit of 10.00 (-1000).
bool JournalLines::has(size_t doc, const PostedLine& line) const {
    const std::string account(utf8::trimRight(line.account));
    const long long cents = line.amount.scaled(2);
    const std::vector<Line>& lines = lines_[doc];
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.cents == cents && l.account == account; });
}

// Zero amounts count as present. An expectation with a zero receivable and no taxes therefore
// holds even for a document without lines.
bool JournalLines::holds(size_t doc, const JournalExpectation& expected) const {
    if (!expected.receivable.amount.isZero() && !has(doc, expected.receivable)) return false;
    return std::all_of(expected.taxes.begin(), expected.taxes.end(),
                       [&](const PostedLine& tax) { return tax.amount.isZero() || has(doc, tax); });
}

}  // namespace torq::service

// The journal lines of many repair orders and invoices at once, for the
// invoice verification: the company's current-year lines (`gl003`) are
// read in one pass and grouped by the document number that follows " - "
// in their description and by their control number, so that a run over
// thousands of documents reads the journal once instead of once each.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::service {

// A line as the posting writes it: account and amount, debit positive.
struct PostedLine {
    std::string account;
    Decimal amount;
};

// What the journal must hold for one document: its receivable line (none
// to look for when its amount is zero, since a zero is never posted) and
// each of its non-zero tax lines.
struct JournalExpectation {
    PostedLine receivable;
    std::vector<PostedLine> taxes;
};

class JournalLines {
  public:
    // Adds a document; documents are numbered from 0 in the order added.
    // Its lines will be those whose description holds " - " followed by
    // the document number (trailing blanks dropped; the number is a literal,
    // and the description must go on with a blank or end after it, as the
    // blank-padded number would match), and, when `stockNumber` is not
    // blank, those whose control number is that stock number.
    void addDocument(std::string_view number, std::string_view stockNumber);
    // Reads the live lines of `company` in `gl003` once (read-only, no lock).
    void read(db::Session& session, std::string_view company);
    // Whether document `doc`'s lines hold the receivable line and every tax
    // line of `expected`, each by account and exact cents.
    bool holds(size_t doc, const JournalExpectation& expected) const;

  private:
    struct Line {
        std::string account;
        long long cents;
    };
    void add(const std::vector<size_t>& docs, const std::string& account, long long cents);
    bool has(size_t doc, const PostedLine& line) const;

    std::unordered_map<std::string, std::vector<size_t>> byNumber_, byStock_;
    std::vector<std::vector<Line>> lines_;
    size_t longestNumber_ = 0;
};

}  // namespace torq::service

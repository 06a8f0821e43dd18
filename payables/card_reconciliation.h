// The card accounts ("****1" to "****9") and their reconciliation
// (misc/cc_srch and misc/gl210pa): the company's card accounts, a card
// account's open lines, the tick that marks a line "+" and the clear that
// turns the ticked lines "*". Only the mark `pa120` is ever written; a
// cleared line keeps its mark.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "payables/payable_lines.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

struct CardAccount {
    std::string code;  // "****1" to "****9"
    std::string name;  // su102
};
// The company's card accounts on file, by code.
std::vector<CardAccount> card_accounts(db::Session& session, std::string_view company);

// The open lines of a card account, in key order (document, line).
std::vector<PayableLine> card_open_lines(db::Session& session, std::string_view company,
                                         std::string_view card);
// A window of them: up to `n` lines after the line at record number `from`
// in key order (0: from the first), or before it (0: from the last),
// nearest first. Each window is read from the index, whatever lies before
// it; a line gone meanwhile ends the window.
std::vector<PayableLine> card_open_lines_after(db::Session& session, std::string_view company,
                                               std::string_view card, long long from, int n);
std::vector<PayableLine> card_open_lines_before(db::Session& session, std::string_view company,
                                                std::string_view card, long long from, int n);

// Ticks (`on`: mark "+") or unticks (mark blank) the card account's open
// line at record number `recno`, under its row lock, in one unit. Returns
// false, writing nothing, when the row is no longer an open line of that
// card account or is cleared ("*").
bool tick_card_line(db::Session& session, std::string_view company, std::string_view card,
                    long long recno, bool on);

// Turns every ticked line ("+") of the card account into a cleared one
// ("*"), in one unit; returns the lines cleared.
int clear_card_lines(db::Session& session, std::string_view company, std::string_view card);

}  // namespace torq::payables

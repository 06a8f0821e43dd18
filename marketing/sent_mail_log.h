// The sent e-mail log em002: one row per message the program sent, written
// by the letter e-mail and the deal-form e-mail once the send succeeded.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::marketing {

// The schema step that added em002.
inline constexpr int kSentMailStep = 16;

// Declares em002 in the company database: em200 company C(5), em201 key of
// what was sent (a customer number or a form code) C(17), em204 date sent,
// em205 user id C(30), em206 To, em207 Cc and em208 Bcc addresses C(254),
// em209 subject C(254), em210 message text as typed (memo), em211 and
// em212 C(100) (left empty by both senders), em213 path of the attached
// main file C(254), em225 recipient name C(100); tag EM002A = company +
// em201 + date sent. Throws DbError 24 when it is declared already.
void declareSentMailLog(db::Catalogue& catalogue);

}  // namespace torq::marketing

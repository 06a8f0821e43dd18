// The letters' tables: the service letter templates le001, the sales and
// advertising letter templates le002, a letter run's export rows TRANS00
// and e-mail rows EM001, and the company's e-mail letter queue.
#pragma once

#include <string>

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::marketing {

// The schema step that added the letters' tables.
inline constexpr int kLetterTablesStep = 25;

// The font names of the letter layouts and their layouts LE100 to LE105.
inline constexpr const char* kLetterFonts[] = {"ARIAL",  "ARIAL NARROW", "COMIC SANS MS",
                                               "IMPACT", "SNAP ITC",     "TEMPUS SANS ITC"};

// Declares, in the company database:
// - le001: le100 company C(5), le101 letter code C(3), le102 make and model
//   type C(5) (cu150; blank = any make), le103 language C(2), le104 template
//   text (memo, placeholders: letter_merge.h), le105 font name C(30), le106
//   font size C(2); unique tag LE001A = company + code + type + language.
// - le002: le200 company C(5), le201 letter code C(3), le202 description
//   C(30), le203 language C(2), le204 template text (memo), le205 font name
//   C(30), le206 font size C(2); unique tag LE002A = company + code +
//   language.
// - TRANS00, the export rows of a letter run, all text, in the order the
//   export writes them: TRAN001 company C(5), TRAN002 customer number C(17),
//   TRAN003 addressee C(60), TRAN005x company name C(45), TRAN006 and
//   TRAN007 address lines C(45), TRAN008 city C(20), TRAN009 province C(3),
//   TRAN010 postal code C(11), TRAN011 country C(3), TRAN012 VIN C(17),
//   TRAN013 vehicle (year, make, model) C(50), TRAN014 letter code C(3),
//   TRAN015 due date C(10) (YYYY-MM-DD), TRAN018 language C(2), TRAN020
//   e-mail address C(40), TRAN029x user C(30). Its record 1 holds the
//   columns' captions, the first row of every export file; a column
//   narrower than its caption is declared as wide as the caption.
// - EM001, the e-mail rows of a letter run: em100 company C(5), em101
//   customer number C(17), em102 addressee C(60), em103 e-mail address
//   C(40), em104 VIN C(17), em105 letter code C(3), em106 the letter (memo),
//   em107 user C(30).
// - emq001, the company's e-mail letter queue that the outside mailer reads:
//   emq100 company C(5), email C(40), letter (memo), emq101 user C(30); rows
//   are only appended.
// Throws DbError 24 when one is declared already.
void declareLetterTables(db::Catalogue& catalogue);

// Writes TRANS00's record 1, the captions of its columns, when the table
// holds no row; an existing record 1 is kept. Joins the caller's unit.
void ensureExportCaptions(db::Session& session);

// The description le202 of the first le002 template of the company and
// letter code, in LE002A order (any language); "" when there is none.
std::string salesLetterDescription(db::Session& session, const std::string& company,
                                   const std::string& code);

}  // namespace torq::marketing

// The service operations sr001: their declaration (descriptions, price and
// labour, the six month-and-distance pairs of their repeat rule, the price
// kind and the twenty make & model type slots), and the two printed lists,
// progs/sr100 (the operations by code) and progs/sr200 (with their repeat
// rule as text and the names of their types).
#pragma once

#include <string>
#include <vector>

namespace torq::framework {
class RunProgress;
}
namespace torq::db {
class Catalogue;
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::marketing {

// The schema step that completes sr001 with sr104, sr105, sr110, sr116 to
// sr148.
inline constexpr int kServiceOperationsStep = 32;

// Declares sr001 in the company database: sr100 company C(5), sr101 group
// C(10), sr102 code C(3), sr103 to sr105 description memos, sr107 L (the
// inspection master's star), sr110 C(20), sr111 price N(9,2), sr112 labour
// N(6,2), sr116 to sr127 the repeat pairs (months N(3), distance N(7):
// start, include, end, special, exclude, other), sr128 C(4) ("FROM": a
// starting price), sr129 to sr148 type codes C(5). SR001A = company + group
// + code (the built screens), SR001B = company + code + group (code order).
void declareServiceOperations(db::Catalogue& catalogue);

// The type slots sr129 to sr148, in order.
const std::vector<std::string>& operationTypeFields();

// The report cursor both lists fill.
inline constexpr const char* kOperationList = "results";

// One pair of an operation's repeat rule as sr200 prints it: "6 MONTHS/ 8000
// KMS" (" MILES" for a "USA" company); a pair of zeros reads "0 MONTHS/ 0 KMS".
std::string repeatText(long long months, long long distance, bool usa);

// progs/sr100's cursor: the company's live operations in code order, with
// sr102, sr103, sr104, sr105, sr110, sr111 and sr112; and header1 (rpt100
// "SERVICE OPERATIONS", rpt101 the company name). Returns the rows; with
// none, no cursor is left open. `progress`, when given, is told of the
// operations read and its Cancel stops the list: -1, no cursor left open.
long long buildSr100(db::Session& session, const std::string& company,
                     const std::string& companyName, framework::RunProgress* progress = nullptr);

// progs/sr200's cursor: the company's live operations in code order (SR001B)
// with sr101 to sr112, xmodel (per non-blank type slot naming a live type of
// the company: a bullet, two blanks, its trimmed description and a carriage
// return) and the six texts mstart, minclude, mend, mspecial, mexclude and
// mother; and header1 (rpt100 "SERVICE OPERATIONS BY TYPE"). `progress` as
// buildSr100's.
long long buildSr200(db::Session& session, const std::string& company,
                     const std::string& companyName, bool usa,
                     framework::RunProgress* progress = nullptr);

// Closes the lists' cursors (results and header1) when open.
void closeOperationList(db::Session& session);

// The mark that begins an operation's line in the lists and the booklets
// (the bullet).
inline constexpr const char* kOperationMark = "\u2022";

}  // namespace torq::marketing

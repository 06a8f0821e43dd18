// Renaming and merging an account code. The code lives in `gl001` and in
// every field that a table's owner declares as holding an account code
// (`FieldDecl::asAccountCode`), in the rows of its company
// (`TableDecl::companyField`); the rewrite walks those marks and keeps no
// list of tables of its own.
//
// A rename or merge is one unit of work under the company database's write
// lock, taken when the unit starts: the duplicate test, the change of
// `gl001` and the whole rewrite. Postings wait until it ends, and one that
// names the old code afterwards finds no such account and is refused, so
// no line lands under the old code. A refusal or a failure leaves every
// table as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger_messages.h"

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::ledger {

// One marked field of a company table.
struct AccountCodeField {
    std::string table;         // lower case
    std::string companyField;  // the table's company field
    std::string field;
    int width = 8;

    friend bool operator==(const AccountCodeField&, const AccountCodeField&) = default;
};

// Every marked field of the company database's tables: tables in name
// order, fields in their declared order. A marked field of a table without
// a company field is left out (it cannot be matched to a company).
std::vector<AccountCodeField> accountCodeFields(const db::Catalogue& catalogue);

// `rename_glcode`: in every marked field of the company's live rows (rows
// marked deleted and rows of other companies keep their code), a value
// equal to `oldCode` with trailing blanks ignored becomes `newCode`. A
// field narrower than the old code cannot hold it and is not compared.
// Joins the caller's unit of work (it must be in one). Returns the number
// of fields rewritten.
//
// Refused, with nothing written by it, when a field narrower than the new
// code holds the old one: the code is never cut. `tooNarrow` then names the
// first such field.
struct RewriteResult {
    long long rewritten = 0;
    bool refused = false;
    AccountCodeField tooNarrow;
};
RewriteResult rename_glcode(db::Session& session, std::string_view company,
                            std::string_view oldCode, std::string_view newCode);

// What a rename or merge came to; the screen shows `message` unless it is
// Done or Nothing.
enum class AccountChangeOutcome {
    Done,
    Nothing,      // blank code, no target, the target is the account itself
    Exists,       // rename: an account of the company has the new code
    TypeDiffers,  // merge: the target's type is not the shown one
    TooNarrow,    // a marked field could not hold the new code
    SumTooWide,   // merge: a sum does not fit its field
    Gone,         // the shown account was removed meanwhile
};
struct AccountChange {
    AccountChangeOutcome outcome = AccountChangeOutcome::Nothing;
    LedgerMessage message;
    std::string newCode;  // padded to 8, when renamed
};

// Gives account row `recno` of `gl001` the code `typed` (trimmed on both
// sides, fitted to 8 characters) and rewrites every reference to its old
// code, in one unit.
AccountChange renameAccount(db::Session& session, std::string_view company, long long recno,
                            std::string_view typed);

// The type test of a merge, before its question: Nothing when the target is
// the source itself, TypeDiffers when its type (trimmed) is not
// `shownType`, Done when the merge may go on.
AccountChange checkMerge(db::Session& session, std::string_view company, long long sourceRecno,
                         long long targetRecno, std::string_view shownType);

// Merges account row `sourceRecno` into `targetRecno`, in one unit: the
// source row is marked deleted with its company code blanked, its 127
// amounts and counters (brought-forward balance, period totals and budgets
// of the five years, `gl153`, `gl154`) are added exactly to the target's,
// and every reference to the source code names the target's code.
AccountChange mergeAccount(db::Session& session, std::string_view company, long long sourceRecno,
                           long long targetRecno);

// The 127 fields a merge adds, in field order.
std::vector<std::string> mergedAmountFields();

// The messages.
LedgerMessage codeExistsMessage();
LedgerMessage typeDiffersMessage();
LedgerMessage fieldTooNarrowMessage(const AccountCodeField& field, std::string_view newCode);
LedgerMessage sumTooWideMessage(std::string_view field);
// "ALL GENERAL LEDGER TRANSACTIONS and/or RECORDS WILL BE TRANSFERRED TO G/L
// CODE: [<target>]." and the question, for the merge's Yes/No box.
std::string mergeQuestion(std::string_view targetCode);

}  // namespace torq::ledger

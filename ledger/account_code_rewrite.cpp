// Renaming and merging an account code.
#include "ledger/account_code_rewrite.h"

#include <algorithm>
#include <map>

#include "ledger/fiscal_year.h"
#include "ledger/table_access.h"
#include "platform/db/catalogue.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::ledger {

namespace {

using detail::padded;
using detail::ScopedCursor;
using detail::trimmed;
using detail::trimmedRight;

// Changes an account code wherever a company's rows hold it, for a rename or a merge. ChangeUnit
// opens the transaction and takes the write lock; renameAccount and mergeAccount then alter gl001,
// pass both codes to rename_glcode, and commit only if it did not refuse. rename_glcode gets its
// fields from the catalogue's marks, checks for fields that are too narrow, and only then writes.
// Refusals return without a commit, which is what drops the gl001 changes already made. checkMerge
// runs before the lock is held, so mergeAccount looks at both rows again.
constexpr size_t kCodeWidth = 8;

std::string upper(std::string_view name) {
    std::string text(name);
    utf8::toUpper(text);
    return text;
}

// The marked fields grouped by table, tables in name order.
std::map<std::string, std::vector<AccountCodeField>> byTable(
    const std::vector<AccountCodeField>& fields) {
    std::map<std::string, std::vector<AccountCodeField>> tables;
    // The fields of one table keep the order they came in, which decides the field named in a
    // refusal.
    for (const AccountCodeField& f : fields) tables[f.table].push_back(f);
    return tables;
}

// A tag of `table` whose key starts with the company field and then `field`
// ("gl300+gl301+..."), so the rows of one company and code can be sought.
std::string seekableTag(const db::TableDecl& table, const std::string& companyField,
                        const std::string& field) {
    const std::string prefix = utf8::lowerAscii(companyField + "+" + field);
    for (const db::TagDecl& tag : table.tags) {
        std::string key = utf8::lowerAscii(tag.key);
        key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
        // The plus sign after the prefix keeps a longer field name from matching: for gl300 and
        // gl301, the key "GL300 + GL301 + GL302" fits, but "gl300+gl3011" does not.
        if (key == prefix || key.rfind(prefix + "+", 0) == 0) return tag.name;
    }
    // An empty name tells rowsHolding to read the table without a tag.
    return {};
}

// The live rows of the company in `table` where one of `fields` holds the
// code, by record number.
std::vector<long long> rowsHolding(db::Cursor& cursor, const db::TableDecl& decl,
                                   const std::string& companyKey,
                                   const std::vector<AccountCodeField>& fields,
                                   const std::string& code) {
    std::vector<AccountCodeField> comparable;
    // A field shorter than the code cannot hold it: an 8-character code is not looked for in a
    // field 6 wide.
    for (const AccountCodeField& f : fields)
        if (code.size() <= size_t(f.width)) comparable.push_back(f);
    // Record numbers are gathered before the caller writes anything, because replacing a key field
    // while walking its tag would move the row within the walk.
    std::vector<long long> rows;
    if (comparable.empty()) return rows;
    // The fields must all come from the table the cursor is on, as the company field of the first
    // stands for them all.
    const std::string& companyField = fields.front().companyField;
    const auto holds = [&](const db::Cursor& row) {
        // One match is enough, so a row that holds the code in two fields is listed once.
        for (const AccountCodeField& f : comparable)
            if (trimmedRight(row.padded(f.field)) == code) return true;
        return false;
    };
    // One marked field with a tag over company and field: seek its range.
    if (comparable.size() == 1) {
        const AccountCodeField& f = comparable.front();
        const std::string tag = seekableTag(decl, companyField, f.field);
        if (!tag.empty()) {
            cursor.setOrder(tag);
            const std::string key = companyKey + padded(code, size_t(f.width));
            // The key is the start of the tag's key: a prefix seek.
            db::Session::SettingsGuard guard(cursor.session());
            // rename_glcode has exact matching on, under which a key shorter than the tag's whole
            // key would not match. The guard confines the change to this block.
            cursor.session().setExact(false);
            if (!cursor.seek(key)) return rows;
            // Company and code head the tag's key, so the matching rows lie next to each other,
            // starting at the row just sought.
            const db::Condition same([&](const db::Cursor& row) {
                return row.padded(companyField) == companyKey &&
                       row.padded(f.field) == padded(code, size_t(f.width));
            });
            cursor.scan({{}, same, true}, [&](db::Cursor& row) { rows.push_back(row.recno()); });
            // The tag gives rows in key order; sorting brings them into the record order the
            // caller is promised.
            std::sort(rows.begin(), rows.end());
            return rows;
        }
    }
    cursor.clearOrder();
    cursor.scan({[&](const db::Cursor& row) {
                     return row.padded(companyField) == companyKey && holds(row);
                 },
                 {},
                 false},
                [&](db::Cursor& row) { rows.push_back(row.recno()); });
    return rows;
}

// Blanks on both sides go before padding, so " 4000" and "4000 " both become "4000" followed by
// four blanks and compare equal to a stored code.
std::string fitted(std::string_view code) {
    return utf8::padRight(utf8::trim(code), kCodeWidth);
}

// Opens the unit for a change of an account code: the write lock first, so
// the duplicate test and every read after it see no other writer.
struct ChangeUnit {
    explicit ChangeUnit(db::Session& s) : session(s), unit(s), guard(s) {
        // Members are built in declared order, so the transaction is already open when the lock is
        // taken, and the guard was set up before the two settings change.
        db::holdWriteLock(session, "gl001");
        session.setExact(true);
        session.setDeleted(true);
    }
    db::Session& session;
    // Callers must commit explicitly. Each early return relies on an uncommitted unit leaving the
    // tables as they were.
    db::Session::Transaction unit;
    db::Session::SettingsGuard guard;
};

// The company's live account with `code`, or 0.
long long accountWithCode(db::Session& session, const std::string& companyKey,
                          const std::string& code) {
    ScopedCursor accounts(session, "gl001");
    accounts->setOrder("GL001A");
    // Record numbers start at 1, which leaves 0 free to mean that no account was found.
    return accounts->seek(companyKey + padded(code, kCodeWidth)) ? accounts->recno() : 0;
}

bool liveAccountRow(db::Cursor& accounts, long long recno, const std::string& companyKey) {
    // The number comes from the caller and may be stale, so its range is tested before the cursor
    // is moved. On success the cursor stays on the row, and callers read its fields straight
    // after.
    if (recno <= 0 || recno > accounts.recordCount()) return false;
    accounts.go(recno);
    return !accounts.isDeleted() && accounts.padded("gl100") == companyKey;
}

// Builds the result for any outcome, Done included, despite the name.
AccountChange refusal(AccountChangeOutcome outcome, LedgerMessage message = {}) {
    AccountChange change;
    change.outcome = outcome;
    change.message = std::move(message);
    return change;
}

}  // namespace

std::vector<AccountCodeField> accountCodeFields(const db::Catalogue& catalogue) {
    std::vector<AccountCodeField> fields;
    std::vector<const db::TableDecl*> tables;
    for (const db::TableDecl& t : catalogue.tables(db::DatabaseKind::Company)) tables.push_back(&t);
    std::sort(tables.begin(), tables.end(),
              [](const db::TableDecl* a, const db::TableDecl* b) { return a->name < b->name; });
    for (const db::TableDecl* t : tables) {
        if (t->companyField.empty()) continue;
        for (const db::FieldDecl& f : t->fields)
            if (f.accountCode) fields.push_back({t->name, t->companyField, f.name, f.width});
    }
    return fields;
}

RewriteResult rename_glcode(db::Session& session, std::string_view company,
                            std::string_view oldCode, std::string_view newCode) {
    // Many rows in several tables are replaced one by one, so a failure halfway could not be
    // undone without a surrounding transaction.
    if (!session.inTransaction())
        throw db::DbError(db::err::kStorageError, "an account code is rewritten inside a unit");
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    RewriteResult result;
    const std::string from = trimmedRight(oldCode);
    const std::string to = trimmedRight(newCode);
    // An empty old code would match the blank fields of rows that name no account, so it changes
    // nothing.
    if (from.empty() || from == to) return result;
    const std::string companyKey = padded(company, detail::kCompanyWidth);
    const db::Catalogue& catalogue = session.location().companyDatabase()->catalogue();
    const auto tables = byTable(accountCodeFields(catalogue));

    // A field that holds the old code but cannot hold the new one refuses
    // the whole change before anything is written.
    for (const auto& [name, fields] : tables) {
        std::vector<AccountCodeField> narrow;
        for (const AccountCodeField& f : fields)
            if (to.size() > size_t(f.width) && from.size() <= size_t(f.width)) narrow.push_back(f);
        if (narrow.empty()) continue;
        const db::TableDecl* decl = catalogue.find(db::DatabaseKind::Company, name);
        ScopedCursor cursor(session, name);
        for (const AccountCodeField& f : narrow) {
            // Each field is searched alone, so the refusal can name the one that holds the code,
            // and a suitable tag can serve the search.
            if (!rowsHolding(*cursor, *decl, companyKey, {f}, from).empty()) {
                // Only this function's own writes are ruled out here. A caller that has already
                // changed gl001 must leave its unit uncommitted.
                result.refused = true;
                result.tooNarrow = f;
                return result;
            }
        }
    }

    // The narrow-field pass has finished for all tables by now, so each field found holding the
    // old code has room for the new one.
    for (const auto& [name, fields] : tables) {
        const db::TableDecl* decl = catalogue.find(db::DatabaseKind::Company, name);
        ScopedCursor cursor(session, name);
        for (long long recno : rowsHolding(*cursor, *decl, companyKey, fields, from)) {
            cursor->go(recno);
            for (const AccountCodeField& f : fields) {
                if (from.size() > size_t(f.width)) continue;
                // The row was listed because at least one field matches, so each field is tested
                // again; otherwise a different account's code in the same row would be
                // overwritten.
                if (trimmedRight(cursor->padded(f.field)) != from) continue;
                cursor->replace(f.field, Value::character(to));
                // Counts fields, not rows: a row with the code in two fields adds 2.
                ++result.rewritten;
            }
        }
    }
    return result;
}

std::vector<std::string> mergedAmountFields() {
    std::vector<std::string> fields;
    // Each year gives 1 balance, 12 totals and 12 budgets, so five years make 125 fields and the
    // two below bring the list to 127. A merge pairs amounts by position in this list.
    for (FiscalYear y : {FiscalYear::Current, FiscalYear::Previous, FiscalYear::SecondBack,
                         FiscalYear::ThirdBack, FiscalYear::FourthBack}) {
        fields.push_back(broughtForwardField(y));
        for (int p = 1; p <= 12; ++p) {
            fields.push_back(periodTotalField(y, p));
            fields.push_back(budgetField(y, p));
        }
    }
    fields.push_back("gl153");
    fields.push_back("gl154");
    return fields;
}

AccountChange renameAccount(db::Session& session, std::string_view company, long long recno,
                            std::string_view typed) {
    const std::string newCode = fitted(typed);
    // The fitted code is padded, so a blank entry is eight blanks rather than an empty string and
    // must be trimmed for the test. Returning here avoids taking the write lock for nothing.
    if (trimmed(newCode).empty()) return refusal(AccountChangeOutcome::Nothing);
    const std::string companyKey = padded(company, detail::kCompanyWidth);
    ChangeUnit change(session);
    // Tested under the write lock, so no other writer can add the same code between this test and
    // the commit.
    if (accountWithCode(session, companyKey, newCode) != 0)
        return refusal(AccountChangeOutcome::Exists, codeExistsMessage());
    ScopedCursor accounts(session, "gl001");
    if (!liveAccountRow(*accounts, recno, companyKey)) return refusal(AccountChangeOutcome::Gone);
    // Read before the replace below, since afterwards the row no longer tells which code its
    // references carry.
    const std::string oldCode = accounts->padded("gl101");
    if (trimmed(oldCode).empty()) return refusal(AccountChangeOutcome::Nothing);
    if (oldCode == newCode) return refusal(AccountChangeOutcome::Nothing);
    accounts->replace("gl101", Value::character(newCode));
    const RewriteResult rewrite = rename_glcode(session, company, oldCode, newCode);
    // The account row already has its new code at this point; returning without the commit takes
    // that back too.
    if (rewrite.refused)
        return refusal(AccountChangeOutcome::TooNarrow,
                       fieldTooNarrowMessage(rewrite.tooNarrow, newCode));
    change.unit.commit();
    AccountChange done = refusal(AccountChangeOutcome::Done);
    done.newCode = newCode;
    return done;
}

AccountChange checkMerge(db::Session& session, std::string_view company, long long sourceRecno,
                         long long targetRecno, std::string_view shownType) {
    // No target was chosen, so there is nothing to look up.
    if (targetRecno <= 0) return refusal(AccountChangeOutcome::Nothing);
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    const std::string companyKey = padded(company, detail::kCompanyWidth);
    ScopedCursor accounts(session, "gl001");
    if (!liveAccountRow(*accounts, targetRecno, companyKey))
        return refusal(AccountChangeOutcome::Nothing);
    // Compares with the type the caller passes as shown, not with the source row's stored type.
    if (trimmed(accounts->padded("gl103")) != trimmed(shownType))
        return refusal(AccountChangeOutcome::TypeDiffers, typeDiffersMessage());
    if (targetRecno == sourceRecno) return refusal(AccountChangeOutcome::Nothing);
    // Copied now because the same cursor moves to the source row next.
    const std::string target = accounts->padded("gl101");
    if (!liveAccountRow(*accounts, sourceRecno, companyKey))
        return refusal(AccountChangeOutcome::Gone);
    if (accounts->padded("gl101") == target) return refusal(AccountChangeOutcome::Nothing);
    return refusal(AccountChangeOutcome::Done);
}

AccountChange mergeAccount(db::Session& session, std::string_view company, long long sourceRecno,
                           long long targetRecno) {
    const std::string companyKey = padded(company, detail::kCompanyWidth);
    ChangeUnit change(session);
    ScopedCursor accounts(session, "gl001");
    // The target is checked first and the source second, so that the cursor ends on the source
    // row, whose code and amounts are read next.
    if (!liveAccountRow(*accounts, targetRecno, companyKey))
        return refusal(AccountChangeOutcome::Nothing);
    const std::string targetCode = accounts->padded("gl101");
    if (!liveAccountRow(*accounts, sourceRecno, companyKey) || sourceRecno == targetRecno)
        return refusal(AccountChangeOutcome::Gone);
    const std::string sourceCode = accounts->padded("gl101");
    if (sourceCode == targetCode) return refusal(AccountChangeOutcome::Nothing);

    const std::vector<std::string> fields = mergedAmountFields();
    std::vector<Decimal> taken;
    // The amounts are saved before the cursor leaves for the target; taken[i] belongs to
    // fields[i].
    for (const std::string& f : fields) taken.push_back(accounts->decimal(f));
    // With its company blanked, the row fails the company comparison as well as the deleted test
    // in liveAccountRow.
    accounts->replace("gl100", Value::character(""));
    accounts->markDeleted();

    accounts->go(targetRecno);
    // Declared before the lock is tried, so that the return and throw paths below all pass through
    // its release.
    const db::UnlockOnExit unlockTarget(*accounts);
    if (!accounts->lock())
        throw db::DbError(db::err::kRecordInUse, "gl001 " + trimmedRight(targetCode));
    db::FieldValues sums;
    // All sums are worked out before anything is written: 100.00 in the target and 25.50 from the
    // source gives 125.50. They then go to the row in one replace.
    for (size_t i = 0; i < fields.size(); ++i)
        sums.emplace_back(fields[i], Value::numeric(accounts->decimal(fields[i]) + taken[i]));
    try {
        accounts->replace(sums);
    } catch (const db::DbError& e) {
        // Only an overflow becomes a refusal the user can read; other database errors go on to the
        // caller.
        if (e.number() != db::err::kNumericOverflow) throw;
        // The field whose sum does not fit, for the message.
        const db::TableDecl& decl = accounts->structure();
        for (const auto& [name, value] : sums) {
            const db::FieldDecl& f = decl.fields[size_t(decl.fieldIndex(name))];
            // Repeats the width test field by field in list order, so the first sum that does not
            // fit is the one named. If none is found, the message below goes out without a field
            // name.
            if (!value.asDecimal().fitsIn(f.width, f.decimals))
                return refusal(AccountChangeOutcome::SumTooWide, sumTooWideMessage(name));
        }
        return refusal(AccountChangeOutcome::SumTooWide, sumTooWideMessage(""));
    }
    // References move only after the sums have been stored. The source row itself is passed over,
    // being marked deleted and without its company.
    const RewriteResult rewrite = rename_glcode(session, company, sourceCode, targetCode);
    if (rewrite.refused)
        return refusal(AccountChangeOutcome::TooNarrow,
                       fieldTooNarrowMessage(rewrite.tooNarrow, targetCode));
    // The amounts, the removal of the source and the rewritten references take effect together
    // here.
    change.unit.commit();
    return refusal(AccountChangeOutcome::Done);
}

LedgerMessage codeExistsMessage() {
    return {"You have entered a G/L CODE that already exists.\nPlease VERIFY your MASTER RECORDS."};
}

LedgerMessage typeDiffersMessage() {
    return {
        "Unable to RENAME the G/L CODE due to difference in GENERAL LEDGER TYPE\n"
        "  (Change GENERAL LEDGER TYPE prior to executing RENAME function)"};
}

LedgerMessage fieldTooNarrowMessage(const AccountCodeField& field, std::string_view newCode) {
    // Table and field are shown in capitals: gl301 of gl300 with width 6 reads "GL300.GL301 holds
    // the old code and is only 6 characters wide".
    return {"Unable to change the G/L CODE: " + upper(field.table) + "." + upper(field.field) +
            " holds the old code and is only " + std::to_string(field.width) +
            " characters wide, too narrow for " + trimmedRight(newCode) +
            ".\nNothing has been changed."};
}

LedgerMessage sumTooWideMessage(std::string_view field) {
    return {"Unable to MERGE the G/L CODE: the total of " + upper(field) +
            " is too large for the account.\nNothing has been changed."};
}

std::string mergeQuestion(std::string_view targetCode) {
    return "ALL GENERAL LEDGER TRANSACTIONS and/or RECORDS WILL BE TRANSFERRED TO G/L CODE: [" +
           trimmed(targetCode) + "].\nARE YOU SURE YOU WANT TO PROCEED WITH MERGE?";
}

}  // namespace torq::ledger

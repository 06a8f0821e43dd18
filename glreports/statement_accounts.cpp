// The statements' settings, rows and order.
#include "glreports/statement_accounts.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <unordered_set>

#include "glreports/posting_override.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::glreports {

using ledger::FiscalYear;

// --- arguments ------------------------------------------------------------------

QVariant StatementArguments::at(int n) const {
    // Positions count from 1, so n = 1 reads values_[0]. Zero, a negative n or one past the end
    // gives an invalid QVariant, which fails every type test below and so leads to the fallback.
    return n >= 1 && n <= values_.size() ? values_[n - 1] : QVariant();
}

// Tests the stored type, not whether a conversion would work: the text "12" and a logical true are
// not numbers here, though QVariant could turn both into one.
bool isNumberArgument(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

bool StatementArguments::isNumber(int n) const {
    return isNumberArgument(at(n));
}

bool StatementArguments::isText(int n) const {
    return at(n).typeId() == QMetaType::QString;
}

int StatementArguments::number(int n, int fallback) const {
    return isNumber(n) ? at(n).toInt() : fallback;
}

std::string StatementArguments::text(int n, const std::string& fallback) const {
    return isText(n) ? at(n).toString().toStdString() : fallback;
}

bool StatementArguments::logical(int n) const {
    // The type is tested first because toBool alone would also take a non-zero number as true.
    return at(n).typeId() == QMetaType::Bool && at(n).toBool();
}

// --- settings ---------------------------------------------------------------------

std::optional<FiscalYear> statementYear(std::string_view code) {
    const auto year = ledger::fiscalYearFromCode(code);
    // The ledger knows more years than a statement can show, so a code it accepts can still end as
    // nullopt here, just like an unknown one.
    if (!year || *year == FiscalYear::FourthBack || *year == FiscalYear::Future)
        return std::nullopt;
    return year;
}

std::optional<std::string> statementYearRefusal(std::string_view yearCode, int period) {
    // The year is tested before the period, so when both are wrong the refusal names the year.
    if (!statementYear(yearCode))
        return "YEAR CODE " + std::string(yearCode) + " IS NOT ONE OF CY, LY, 2X, 3X";
    if (period < 1 || period > 12)
        return "PERIOD " + std::to_string(period) + " IS NOT ONE OF 1 TO 12";
    return std::nullopt;
}

int summaryLength(std::string_view code) {
    const std::string c = utf8::trimmed(code);
    // "B" gives 2 + 1 = 3. Case matters: "b" falls through to 4, as do a blank and any longer
    // text.
    if (c.size() == 1 && c[0] >= 'A' && c[0] <= 'E') return 2 + (c[0] - 'A');
    return 4;
}

// The position of a field in this list is also its index in a merged row, which is how the field
// numbers of StatementAccounts are used.
std::vector<db::FieldDecl> accountFields(db::Session& session) {
    db::TableDecl decl;
    if (!session.location().companyDatabase()->findTable("gl001", decl))
        throw db::DbError(db::err::kFileNotFound, "gl001");
    return decl.fields;
}

namespace {

std::string firstRowText(db::Session& session, const char* table, const char* field) {
    // A separate alias keeps this short look-up, and the close after it, apart from a work area
    // opened under the table's own name.
    const std::string alias = std::string("stmt_") + table;
    db::Cursor& c = session.use(table, alias);
    c.goTop();
    std::string text = c.eof() ? std::string() : c.text(field);
    session.close(alias);
    return text;
}

}  // namespace

// --- rows ---------------------------------------------------------------------------

std::string_view StatementAccounts::text(const std::vector<Value>& row, int field) {
    // A field number of -1 reads as empty text instead of indexing the row. The result is a view,
    // so use it only while the row is there and unchanged.
    return field >= 0 ? utf8::trimRight(row[size_t(field)].asString()) : std::string_view();
}

std::string_view StatementAccounts::type(const std::vector<Value>& row) const {
    return utf8::trim(text(row, typeField));
}

std::string StatementAccounts::code(const std::vector<Value>& row) const {
    return utf8::trimmed(text(row, codeField));
}

StatementAccounts readStatementAccounts(db::Session& connected, const StatementSource& source,
                                        framework::RunProgress* progress) {
    const auto calendar = shell::FiscalCalendar::ofCompany(connected);
    if (!calendar)
        throw std::invalid_argument(
            "The company's fiscal year-end month and current fiscal year are not set: set "
            "them in the company settings first.");
    StatementAccounts a;
    a.calendar = *calendar;
    a.company = utf8::trimmed(firstRowText(connected, "de001", "de100"));
    a.summaryLength = summaryLength(firstRowText(connected, "de002", "de2i0"));

    std::optional<PostingOverride> prepared;
    if (source.postingOverride)
        prepared = prepareOverride(connected, a.calendar, source.year, source.period, a.company);

    const std::vector<db::FieldDecl> fields = accountFields(connected);
    const auto field = [&](const char* name) {
        for (size_t i = 0; i < fields.size(); ++i)
            if (utf8::equalsNoCase(fields[i].name, name)) return int(i);
        // A name not found gives -1, which text() turns into "", so the sort treats all rows as
        // equal on that field.
        return -1;
    };
    a.codeField = field("gl101");
    a.nameField = field("gl102");
    a.typeField = field("gl103");
    a.departmentField = field("gl158");

    // The override's adjustments reach each account once, into the first
    // merged row that carries it, however many locations hold it.
    std::unordered_set<std::string> adjusted;
    StatementMergeSteps steps;
    // The step is set only when an override was prepared and the caller gave a way to apply it. It
    // holds references to `prepared`, `adjusted` and `a`, so it must not outlive this function.
    if (prepared && source.applyOverride)
        steps.perRow = [&](const LocationRead&, const std::vector<Value>& read,
                           std::vector<Value>& merged) {
            const std::string account = a.code(read);
            // insert reports true only for a code not seen before: an account read from three
            // locations is adjusted at the first and passed over at the other two.
            if (adjusted.insert(account).second) source.applyOverride(*prepared, account, merged);
        };
    steps.perLocation = source.perLocation;
    a.merged = statementMerge(connected, source.locations, a.company, source.department, steps,
                              progress);

    // Only row numbers are sorted; merged.rows keeps the order of the merge, and row(n) goes
    // through `order`.
    a.order.resize(a.merged.rows.size());
    std::iota(a.order.begin(), a.order.end(), size_t(0));
    const auto& rows = a.merged.rows;
    // Stable, so rows equal on every key keep their merge order.
    std::stable_sort(a.order.begin(), a.order.end(), [&](size_t l, size_t r) {
        const std::string_view lt = a.type(rows[l]), rt = a.type(rows[r]);
        if (lt != rt) return lt < rt;
        // With account 4000 in department 02 and 4100 in 01, both of one type, the complete format
        // puts 4100 first and the summary 4000.
        if (!source.summary) {
            const std::string_view ld = StatementAccounts::text(rows[l], a.departmentField),
                                   rd = StatementAccounts::text(rows[r], a.departmentField);
            if (ld != rd) return ld < rd;
        }
        return StatementAccounts::text(rows[l], a.codeField) <
               StatementAccounts::text(rows[r], a.codeField);
    });
    return a;
}

}  // namespace torq::glreports

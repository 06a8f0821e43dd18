// The payment adjustments journal: its print and its host on the journal panel.
#include "payables/adjustments_journal.h"

#include <set>

#include "ledger/adjustment_rows.h"
#include "ledger/integration_record.h"
#include "payables/payable_access.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::payables {
namespace {

using F = db::FieldDecl;
using detail::trimmed;

// The columns of the print's detail, `pa601` to `pa608` as in the table, plus the supplier's code
// and name. `cname` is 50 wide, the same cut print_pa600 makes of the name, so the two change
// together.
std::vector<db::FieldDecl> detailFields() {
    return {F::character("pa601", 17), F::character("vin", 5),     F::character("pa602", 7),
            F::date("pa603"),          F::numeric("pa604", 10, 2), F::character("pa605", 3),
            F::character("pa606", 30), F::character("pa607", 8),   F::character("pa608", 8),
            F::character("cname", 50)};
}

// Blank unless both dates are given, the same test by which the rows are limited: a heading with a
// range stands only over rows read by that range. The settings are a local copy, so the four-digit
// year does not stay on in the session.
std::string rangeText(db::Session& session, Date start, Date end) {
    if (start.isEmpty() || end.isEmpty()) return {};
    ValueSettings settings = session.valueSettings();
    settings.century = true;
    return "Between " + dtoc(start, settings) + " AND " + dtoc(end, settings);
}

}  // namespace

// An empty date passes through as it is and so widens the print to every row; a date held as text
// is not parsed but gives today.
Date pa600Date(const Value& parameter, Date today) {
    return parameter.type() == Type::Date ? parameter.asDate() : today;
}

// The two early exits, a blank company code and no rows, leave `*printed` untouched, so the caller
// sets its own starting value.
std::optional<long long> print_pa600(db::Session& session, const ledger::JournalCompany& company,
                                     Date start, Date end,
                                     const ledger::AdjustmentsPreview& preview,
                                     long long* printed) {
    const std::string code = trimmed(company.code);
    if (code.empty()) return std::nullopt;
    // Taken before the rows are read: a row added meanwhile has a higher number and stays out, so
    // the returned bound covers just what was printed.
    const long long bound = ledger::documentBound(session, "pa006");
    const std::vector<AdjustmentRow> rows = adjustment_rows(session, code, bound, start, end);
    if (rows.empty()) return std::nullopt;

    const std::map<std::string, std::string> names = supplier_names(session, code, rows);
    ledger::AdjustmentsPrint print;
    print.layout = "PA600";
    print.title = "PAYMENT ADJUSTMENTS AND DISCOUNTS";
    print.companyName = company.name;
    print.address = company.address;
    print.range = rangeText(session, start, end);
    print.fields = detailFields();
    const ledger::AdjustmentDefaults defaults = ledger::adjustmentDefaults(session, paymentAdjustments(), code);
    print.controlDefault = defaults.control;
    print.offsetDefault = defaults.offset;
    print.rows.reserve(rows.size());
    for (const AdjustmentRow& r : rows) {
        // A supplier not on file leaves the name column blank here, while the posting lines fall
        // back on the code.
        const auto name = names.find(r.party);
        const bool found = name != names.end();
        print.rows.push_back(ledger::adjustmentPrintRow(
            paymentAdjustments(), r, r.party,
            found ? std::string(utf8::leftChars(name->second, 50)) : std::string()));
    }
    if (printed) *printed = static_cast<long long>(print.rows.size());
    ledger::printAdjustmentsJournal(session, print, preview);
    return bound;
}

namespace {

// The lock test's accounts, once for the scope's unposted rows: gl521,
// gl523 and each distinct G/L code the rows carry.
void lockTestAccounts(db::Session& session, const std::string& company,
                      const std::vector<AdjustmentRow>& rows,
                      const ledger::JournalSteps::AccountVisit& visit) {
    const auto record = ledger::readIntegrationRecord(session, trimmed(company));
    std::vector<std::string> accounts = {record ? record->account("gl521") : std::string(),
                                         record ? record->account("gl523") : std::string()};
    // Seeded with gl521 and gl523, so a G/L code equal to either is not added again. With gl521
    // "4100", gl523 "2100" and rows carrying "4100", "5200", "5200", the visit gets "4100",
    // "2100", "5200". Without an integration record the first two are blank but keep their places.
    std::set<std::string> seen(accounts.begin(), accounts.end());
    for (const AdjustmentRow& r : rows)
        if (!r.offsetAccount.empty() && seen.insert(r.offsetAccount).second)
            accounts.push_back(r.offsetAccount);
    visit(accounts);
}

// The posting lines of claimed rows, each described by its supplier's name.
std::vector<ledger::EntryLine> postingLines(db::Session& session, const std::string& company,
                                            const std::vector<AdjustmentRow>& rows) {
    return adjustment_entry_lines(supplier_names(session, company, rows), rows);
}

}  // namespace

// The print runs long after this constructor has returned, so the lambda holds its own copies of
// `company` and `preview`; references would dangle. The row count is not asked for: the panel gets
// the bound alone.
PaymentAdjustmentsJournalHost::PaymentAdjustmentsJournalHost(ledger::JournalCompany company,
                                                             ledger::AdjustmentsPreview preview)
    : ledger::AdjustmentsJournalHost(
          {paymentAdjustments(), company.code,
           [company, preview](db::Session& s, const ledger::ListingRequest& r) {
               return print_pa600(s, company, r.start, r.end, preview);
           },
           &lockTestAccounts, &postingLines}) {}

}  // namespace torq::payables

// Document counters: the `bc001` declaration, the table of every code's first
// number and wrap, and the draw, give-back and cheque-number rules on the
// shared counter primitive of the table engine.
#include "shell/counters.h"

#include <stdexcept>
#include <string>

#include "platform/db/catalogue.h"
#include "platform/db/counter.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::shell {
namespace {

// The table declaration and the key built in counterRow share these widths; they must stay equal
// or lookups by key would miss their rows.
constexpr int kCompanyWidth = 5;
constexpr int kCodeWidth = 3;
constexpr const char* kChequeCode = "023";

// What the draw stores and hands out, from what is stored.
long long nextNumber(const CounterRule& rule, std::optional<long long> stored) {
    if (!stored) return rule.first;
    // The wrap is tested on the stored number, so the maximum itself is still handed out and the
    // draw after it restarts. With "002" at 999999 a journal entry gets 10000 and other screens
    // 10001; the value returned is also the one stored, so the next draw goes on from there.
    if (rule.maximum != 0 && *stored == rule.maximum)
        return rule.restartHandedOut ? rule.restart : rule.restart + 1;
    return *stored + 1;
}

}  // namespace

db::CounterRow counterRow(std::string_view company, std::string_view code) {
    // Both parts are padded before they are joined, so the key lines up with the columns of the
    // tag: company "01" and code "009" give "01", three blanks, then "009".
    const std::string c = utf8::padBytesWhole(company, kCompanyWidth);
    const std::string k = utf8::padBytesWhole(code, kCodeWidth);
    return {"bc001",
            "BC001A",
            c + k,
            {{"bc100", Value::character(c)}, {"bc101", Value::character(k)}},
            "bc102"};
}

void declareCounterTables(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    db::TableDecl bc001{
        "bc001",
        {F::character("bc100", kCompanyWidth, "Company"),
         F::character("bc101", kCodeWidth, "Counter"), F::numeric("bc102", 10, 0, "Last number")},
        {{"BC001A", "bc100+bc101", "", true}}};
    bc001.caption = "Document counters";
    catalogue.declare(db::DatabaseKind::Company, std::move(bc001));
}

CounterRule counterRule(std::string_view code, Drawer drawer) {
    // first number, maximum (0: none), restart value, restart handed out
    if (code == "002")
        return {10000, 999999, 10000,
                drawer == Drawer::JournalEntry || drawer == Drawer::PayrollRegisterUpdate};
    if (code == "001" || code == "003") return {1000000, 0, 0, false};
    // The restart differs from the first number here: numbering begins at 1, but the draw after
    // 999999 gives 100001.
    if (code == "004") return {1, 999999, 100000, false};
    if (code == "005" || code == "006" || code == "007") return {1, 0, 0, false};
    if (code == "009" || code == "010" || code == "011") return {1000000, 9999999, 1000000, false};
    if (code == "013" || code == "014") return {100000, 999999, 100000, false};
    if (code == "015" || code == "016") return {100000, 999999, 100000, true};
    if (code == "017") return {10000, 99999, 10000, true};
    if (code == "021" || code == "022" || code == "025") return {1, 9999999, 1, false};
    throw std::invalid_argument("no draw rule for counter \"" + std::string(code) + "\"");
}

long long draw_counter(db::Session& session, std::string_view company, std::string_view code,
                       Drawer drawer) {
    // The rule is looked up first, so a code without one throws before the counter row is touched.
    return draw_counter(session, company, code, counterRule(code, drawer));
}

long long draw_counter(db::Session& session, std::string_view company, std::string_view code,
                       const CounterRule& rule) {
    // The new number is worked out inside the callback from the stored value it is given, not from
    // an earlier read. nextNumber has a result for a missing row too, so this callback never
    // declines.
    return *db::changeCounter(
        session, counterRow(company, code),
        [&](std::optional<long long> stored) { return nextNumber(rule, stored); });
}

long long nextCounterNumber(db::Session& session, std::string_view company, std::string_view code,
                            Drawer drawer) {
    // Uses the same rule and calculation as the draw, so first number and wrap agree when the same
    // drawer is passed.
    return nextNumber(counterRule(code, drawer),
                      db::readCounter(session, counterRow(company, code)));
}

bool giveBackCounter(db::Session& session, std::string_view company, std::string_view code,
                     long long number) {
    if (code != "009" && code != "011")
        throw std::invalid_argument("counter \"" + std::string(code) + "\" gives no number back");
    bool givenBack = false;
    db::changeCounter(session, counterRow(company, code),
                      [&](std::optional<long long> stored) -> std::optional<long long> {
                          // Returning nullopt leaves the counter alone. With 1000005 stored,
                          // giving back 1000005 stores 1000004 and the next draw hands out 1000005
                          // again; giving back 1000003 changes nothing, since lowering the counter
                          // would hand out later numbers twice.
                          if (!stored || *stored != number) return std::nullopt;
                          givenBack = true;
                          return number - 1;
                      });
    return givenBack;
}

long long chequeCounter(db::Session& session, std::string_view company) {
    return *db::changeCounter(session, counterRow(company, kChequeCode),
                              [](std::optional<long long> stored) -> std::optional<long long> {
                                  if (stored) return std::nullopt;
                                  return 1;
                              });
}

void setChequeCounter(db::Session& session, std::string_view company, long long lastPrinted) {
    // The stored number is ignored on purpose of the rule that printing decides: last printed 250
    // stores 251 even when the counter held 300. Unlike the drawn counters, this one holds the
    // next number, not the last.
    db::changeCounter(
        session, counterRow(company, kChequeCode),
        [&](std::optional<long long>) -> std::optional<long long> { return lastPrinted + 1; });
}

long long raiseChequeCounter(db::Session& session, std::string_view company,
                             long long highestEntered) {
    const long long wanted = highestEntered + 1;
    const std::optional<long long> after = db::changeCounter(
        session, counterRow(company, kChequeCode),
        [&](std::optional<long long> current) -> std::optional<long long> {
            // An equal or higher counter is left as it is: holding 120, a highest entry of 110
            // changes nothing, while 130 raises it to 131.
            if (current && *current >= wanted) return std::nullopt;
            return wanted;
        });
    if (after) return *after;
    // Reached when the change gave no number back; the counter is then read, and the wanted number
    // answers if no row is found.
    return db::readCounter(session, counterRow(company, kChequeCode)).value_or(wanted);
}

}  // namespace torq::shell

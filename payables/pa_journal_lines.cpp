// The split of a payable invoice into its ledger lines and its description.
#include "payables/pa_journal_lines.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "payables/payable_access.h"
#include "payables/payable_lines.h"
#include "payables/payable_tables.h"
#include "payables/vehicle_lines.h"
#include "platform/db/cursor.h"
#include "platform/db/index_reads.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/sales_tax.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

constexpr int kVehicleOption = 79;
constexpr int kRestrictedOption = 138;
constexpr size_t kDescriptionWidth = 100;
constexpr size_t kControlWidth = 15;
// From this many invoices on, the open items are read in one pass.
constexpr size_t kOnePassRows = 200;

std::string firstChars(std::string_view text, size_t n) {
    return std::string(utf8::leftChars(text, n));
}

}  // namespace

const char* roleField(PaLineRole role) {
    switch (role) {
        case PaLineRole::Distribution:
            return "";
        case PaLineRole::Remainder:
        case PaLineRole::Purchases:
            return "gl520";
        case PaLineRole::Payable:
            return "gl523";
        case PaLineRole::Discount:
            return "gl521";
        case PaLineRole::Freight:
            return "gl522";
        case PaLineRole::Gst:
            return "gl510";
        case PaLineRole::Pst:
            return "gl511";
        case PaLineRole::SalesTax:
            return "gl513";
    }
    return "";
}

struct PaInvoiceSplitter::State {
    State(db::Session& session, PaJournalSetup s)
        : setup(std::move(s)),
          suppliers(session, "su001", "SU001A"),
          open(session, "pa001", kOpenItemOrder),
          history(session, "pa002", kHistoryOrder) {
        vehicleRule = receivables::companyOption(setup.companyOptions, kVehicleOption);
        restricted = receivables::companyOption(setup.companyOptions, kRestrictedOption);
        if (vehicleRule) vehicles.emplace(session, setup.company, setup.vehicleInventory);
        company = padded(trimmed(setup.company), kCompanyWidth);
    }

    std::string keyOf(const RegisterRow& r) const {
        return company + padded(r.supplier, kSupplierWidth) + padded(r.control, kDocumentWidth);
    }
    // " - " and the reference, and " - " and the remark when there is one,
    // of the line "  0" at the cursor (prefix "pa1" or "pa2"); none without
    // a reference.
    static std::optional<std::string> referenceText(const db::Cursor& items, const std::string& f) {
        return referenceText(items.text(f + "09"), items.text(f + "10"));
    }
    static std::optional<std::string> referenceText(std::string_view reference,
                                                    std::string_view remarkText) {
        const std::string ref = trimmed(reference);
        if (ref.empty()) return std::nullopt;
        std::string text = " - " + ref;
        const std::string remark = trimmed(remarkText);
        if (!remark.empty()) text += " - " + remark;
        return text;
    }
    // The reference text of the document's line "  0" in `items`.
    std::optional<std::string> reference(db::Cursor& items, const char* p, const RegisterRow& r) {
        const std::string key = keyOf(r);
        const std::string f(p);
        for (bool found = items.seek(key); found && !items.eof(); items.skip()) {
            if (items.padded(f + "00") + items.padded(f + "01") + items.padded(f + "02") != key)
                break;
            if (items.padded(f + "03") == lineNumberText(kDocumentLineNumber))
                return referenceText(items, f);
        }
        return std::nullopt;
    }
    std::optional<std::string> openReference(const RegisterRow& r) {
        if (!openRead) return reference(*open, "pa1", r);
        const auto at = openLines.find(keyOf(r));
        return at == openLines.end() ? std::nullopt : at->second;
    }
    std::string supplierName(const RegisterRow& r) {
        const std::string code = padded(r.supplier, kSupplierWidth);
        auto at = names.find(code);
        if (at == names.end()) {
            std::string name = suppliers->seek(company + code) ? trimmed(suppliers->text("su102"))
                                                               : "{" + code + "}";
            at = names.emplace(code, std::move(name)).first;
        }
        return at->second;
    }
    std::optional<std::string> historyReference(const RegisterRow& r) {
        if (!historyRead) return reference(*history, "pa2", r);
        const auto at = historyLines.find(keyOf(r));
        return at == historyLines.end() ? std::nullopt : at->second;
    }

    std::string account(const char* field) const { return setup.accounts.account(field); }

    PaJournalSetup setup;
    ScopedTable suppliers, open, history;
    std::map<std::string, std::string> names;  // supplier code -> its part of the text
    // The company's open document lines "  0" read in one pass, by key.
    bool openRead = false;
    std::map<std::string, std::optional<std::string>> openLines;
    // The same of the rows' settled documents none of the open lines holds.
    bool historyRead = false;
    std::map<std::string, std::optional<std::string>> historyLines;
    std::optional<VehicleLineResolver> vehicles;
    bool vehicleRule = false;
    bool restricted = false;
    std::string company;
};

PaInvoiceSplitter::PaInvoiceSplitter(db::Session& session, PaJournalSetup setup)
    : s_(std::make_unique<State>(session, std::move(setup))) {}

PaInvoiceSplitter::~PaInvoiceSplitter() = default;

void PaInvoiceSplitter::readOpenItems(const std::vector<RegisterRow>& rows) {
    if (s_->vehicles) {
        size_t entries = 0;
        for (const RegisterRow& r : rows)
            for (int n = 1; n <= kVehicleLines; ++n) entries += !trimmed(r.line(n).vin).empty();
        s_->vehicles->readAll(entries);
    }
    if (rows.size() < kOnePassRows) return;
    // The documents' open lines "  0" sought together (a walk of the
    // company's open items grew with the ledger).
    std::set<std::string> wanted;
    for (const RegisterRow& r : rows) wanted.insert(s_->keyOf(r));
    const std::string zero = lineNumberText(kDocumentLineNumber);
    std::vector<Value> lineKeys;
    lineKeys.reserve(wanted.size());
    for (const std::string& key : wanted) lineKeys.push_back(Value::character(key + zero));
    {
        const std::vector<db::Cursor::KeyedRow> found =
            s_->open->seekEach(lineKeys, {"pa109", "pa110"});
        size_t i = 0;
        for (const std::string& key : wanted) {
            if (found[i].recno != 0)
                s_->openLines.try_emplace(key,
                                          State::referenceText(found[i].values[0].asString(),
                                                               found[i].values[1].asString()));
            ++i;
        }
    }
    s_->openRead = true;
    // The suppliers' names, and the settled documents' lines "  0", each
    // read together: a seek each was a round trip on a server, several for
    // every invoice of a long journal.
    std::vector<std::string> codes;
    for (const RegisterRow& r : rows) {
        std::string code = padded(r.supplier, kSupplierWidth);
        if (!s_->names.count(code)) codes.push_back(std::move(code));
    }
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    std::vector<Value> keys;
    keys.reserve(codes.size());
    for (const std::string& code : codes) keys.push_back(Value::character(s_->company + code));
    const std::vector<db::Cursor::KeyedRow> found = s_->suppliers->seekEach(keys, {"su102"});
    for (size_t i = 0; i < codes.size(); ++i)
        s_->names.emplace(codes[i], found[i].recno != 0 ? trimmed(found[i].values[0].asString())
                                                         : "{" + codes[i] + "}");
    std::vector<std::string> settled;
    for (const std::string& key : wanted) {
        const auto open = s_->openLines.find(key);
        if (open == s_->openLines.end() || !open->second) settled.push_back(key);
    }
    const auto lines = db::rowsOfPrefixes(*s_->history, settled, {"pa203", "pa209", "pa210"});
    if (!lines) return;
    for (size_t i = 0; i < settled.size(); ++i)
        for (const db::Cursor::KeyedRow& line : (*lines)[i])
            if (padded(line.values[0].asString(), zero.size()) == zero) {
                s_->historyLines.try_emplace(settled[i],
                                             State::referenceText(line.values[1].asString(),
                                                                  line.values[2].asString()));
                break;
            }
    s_->historyRead = true;
}

std::string PaInvoiceSplitter::description(const RegisterRow& r) {
    std::string text = s_->supplierName(r);
    std::optional<std::string> ref = s_->openReference(r);
    if (!ref) ref = s_->historyReference(r);
    text += ref ? *ref : " - " + trimmed(r.control);
    if (!trimmed(r.description).empty()) text = trimmed(text) + " : " + r.description;
    return firstChars(text, kDescriptionWidth);
}

std::vector<PaLedgerLine> PaInvoiceSplitter::split(const RegisterRow& r) {
    const State& s = *s_;
    const Decimal& a = r.amount;
    const Decimal rr = s.restricted ? r.itcRestricted : Decimal();
    const Decimal d = r.distributed();
    bool anyAccount = false;
    for (const DistributionEntry& e : r.lines)
        anyAccount = anyAccount || !trimmed(e.account).empty();
    const bool testA = d == a && !a.isZero();
    const Decimal carried = a + rr + r.pst;
    const bool testB = d == carried && !carried.isZero();
    const Decimal base = testB ? carried : a;
    const Decimal gst = r.gst - rr;
    const Decimal pst = testB ? Decimal() : r.pst;
    // The restricted part no line carries: to purchases, so the lines net to zero.
    const Decimal uncarried = testB ? Decimal() : rr;
    const std::string supplier = r.supplier;

    std::vector<PaLedgerLine> lines;
    const auto add = [&](std::string account, const Decimal& amount, PaLineRole role,
                         int number = 0, std::string control = {}, std::string field = {}) {
        if (field.empty()) field = roleField(role);
        lines.push_back({detail::trimmedRight(account), amount, role, number,
                         control.empty() ? supplier : std::move(control), std::move(field)});
    };
    if (testA || testB || anyAccount) {
        Decimal sum;
        for (int n = 1; n <= kDistributionLines; ++n) {
            const DistributionEntry& e = r.line(n);
            if (trimmed(e.account).empty()) continue;
            sum += e.amount;
            std::string account = e.account;
            std::string control, field;
            if (n <= kVehicleLines && !trimmed(e.vin).empty()) {
                control = firstChars(e.vin, kControlWidth);
                const bool exempt = !e.amount.isZero() && trimmed(r.journalMark) == "*";
                if (s.vehicleRule && !exempt) {
                    const std::string id = s_->vehicles->vehicleId(e.vin);
                    if (!s_->vehicles->invoiceCostMarked(id, r.supplier, r.control, r.date)) {
                        account = s.account("gl530");
                        field = "gl530";
                    }
                }
            }
            add(account, e.amount, PaLineRole::Distribution, n, control, field);
        }
        const Decimal remainder = base - sum + uncarried;
        if (!remainder.isZero()) add(s.account("gl520"), remainder, PaLineRole::Remainder);
    } else {
        add(s.account("gl520"), a + uncarried, PaLineRole::Purchases);
    }
    const auto nonZero = [&](const char* field, const Decimal& amount, PaLineRole role) {
        if (!amount.isZero()) add(s.account(field), amount, role);
    };
    nonZero("gl523", -r.total, PaLineRole::Payable);
    nonZero("gl521", -r.discount, PaLineRole::Discount);
    nonZero("gl522", r.freight, PaLineRole::Freight);
    const std::string country = trimmed(s.setup.country);
    if (country == "CAN") {
        nonZero("gl510", gst, PaLineRole::Gst);
        nonZero("gl511", pst, PaLineRole::Pst);
    } else if (country == "USA") {
        nonZero("gl513", gst + pst, PaLineRole::SalesTax);
    }
    return lines;
}

}  // namespace torq::payables

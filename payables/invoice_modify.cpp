// Inquire, Modify and Copy of a saved payable invoice.
#include "payables/invoice_modify.h"

#include "framework/marlock.h"
#include "payables/payable_access.h"
#include "payables/payable_error.h"
#include "payables/payable_lines.h"
#include "payables/payable_lines_io.h"
#include "payables/payable_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::payables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

const Decimal kHundred = Decimal::fromInt(100);
const Decimal kOne = Decimal::fromInt(1);

Decimal cents(const Decimal& d) {
    return d.rounded(2);
}

// A record number of 0 means the pick names no line in that table, and one past the last record is
// refused before `go`. Neither the deletion mark nor the document's key is checked here, so the
// caller gets whatever row stands at that number.
std::optional<PayableLine> lineAt(db::Session& session, bool history, long long recno) {
    if (recno <= 0) return std::nullopt;
    ScopedTable lines(session, history ? "pa002" : "pa001");
    if (recno > lines->recordCount()) return std::nullopt;
    lines->go(recno);
    return detail::readLine(*lines, history);
}

// The lines of a document key in `table` read from the highest key down.
void referencesOf(db::Session& session, bool history, const std::string& key, size_t limit,
                  std::vector<std::string>& out) {
    ScopedTable lines(session, history ? "pa002" : "pa001");
    // Descending order makes the seek land on the supplier's highest control number, so a limited
    // list holds the latest keys first.
    lines->setOrder(history ? "PA002A" : "PA001A", true);
    if (!lines->seek(key)) return;
    const std::string company = lineField(0, history), supplier = lineField(1, history),
                      number = lineField(3, history), reference = lineField(9, history);
    for (; !lines->eof(); lines->skip(1)) {
        // `key` is company plus supplier at full padded width, so the first row that differs ends
        // the supplier's run.
        if (lines->padded(company) + lines->padded(supplier) != key) return;
        // `out` is shared by the open and the history pass, so the limit counts both together.
        // Blank references are not added and use up none of it.
        if (limit != 0 && out.size() >= limit) return;
        if (lines->padded(number) != lineNumberText(0)) continue;
        const std::string r = trimmed(lines->text(reference));
        if (!r.empty()) out.push_back(r);
    }
}

}  // namespace

// Works on amounts already in shown sign. Example: amount 1000, discount 100 and freight 100 give
// a subtotal of 1000, so a GST of 50 yields 5.00 percent.
void derivePercents(InvoiceFigures& f, std::string_view companyProvince) {
    const Decimal zero = Decimal::fromScaled(0, 2);
    const Decimal subtotal = f.amount - f.discount + f.freight;
    for (auto [value, percent] : {std::pair{&f.gst, &f.gstPercent}, {&f.itc, &f.itcPercent}}) {
        if (f.amount.isZero()) {
            // With no amount there is nothing to divide by, so the percent box keeps what it held
            // and the tax is cleared. When the percent is 0 as well, the tax value stays as
            // loaded.
            if (!percent->isZero()) *value = zero;
        } else {
            *percent = subtotal.isZero() ? zero : cents(*value / subtotal * kHundred);
        }
    }
    // A zero subtotal under a nonzero amount goes to the other branch here: the PST percent is
    // kept and its amount cleared, whereas GST and ITC get a percent of 0.
    if (!f.amount.isZero() && !subtotal.isZero()) {
        // PST is taken on the subtotal plus GST here, so the loop above must have set the GST
        // percent first. Example: subtotal 1000, GST 5 percent and PST 105 give 105 x 100 / (1000
        // x 1.05) = 10.00.
        if (trimmed(companyProvince) == "PEI" && !f.gstPercent.isZero())
            f.pstPercent = cents(f.pst * kHundred / (subtotal * (kOne + f.gstPercent / kHundred)));
        else
            f.pstPercent = cents(f.pst * kHundred / subtotal);
    } else if (!f.pstPercent.isZero()) {
        f.pst = zero;
    }
}

std::optional<ShownInvoice> shownInvoice(db::Session& session, const InvoicePick& pick,
                                         const InvoiceFigures& percents,
                                         std::string_view companyProvince) {
    if (pick.registerRecno <= 0) return std::nullopt;
    std::optional<RegisterRow> row = register_row_at(session, pick.registerRecno);
    if (!row) return std::nullopt;
    ShownInvoice s;
    {
        // The row is opened a second time just for its deletion mark. A deleted row is still
        // returned with the flag set, leaving the decision to the caller.
        ScopedTable reg(session, "pa003");
        reg->go(pick.registerRecno);
        s.deleted = reg->isDeleted();
    }
    s.stored = *row;
    // The open line wins over the history line where the pick names both.
    std::optional<PayableLine> line = lineAt(session, false, pick.openRecno);
    if (!line) line = lineAt(session, true, pick.historyRecno);
    if (line) {
        s.type = line->type;
        s.reference = line->reference;
    }
    // Without a document line the type keeps its default "INV", so the figures are then shown with
    // their stored sign.
    s.kind = trimmed(s.type) == "C/N" ? DocumentKind::CreditNote : DocumentKind::Invoice;
    const RegisterRow& r = s.stored;
    InvoiceFigures& f = s.figures;
    // The percents must be in place before `derivePercents` runs, because it keeps the earlier
    // percent where the amount is zero. Figures not assigned below also keep the values passed in.
    f = percents;
    const bool credit = s.kind == DocumentKind::CreditNote;
    // The inverse of `stored` in `accept_modify`: a credit note held as -250.00 shows as 250.00. A
    // field negated in one place must be negated in the other, or its sign flips on each save.
    const auto shown = [credit](const Decimal& d) { return credit ? -d : d; };
    f.amount = shown(r.amount);
    f.discount = shown(r.discount);
    f.freight = shown(r.freight);
    f.gst = shown(r.gst);
    f.pst = shown(r.pst);
    f.total = shown(r.total);
    f.itc = shown(r.itcRestricted);
    f.termDiscount = shown(r.termsAmount);
    f.termPercent = r.termsPercent;  // pa326, not the line's percent
    f.currency = r.currency;
    f.invoiceDate = r.date;
    f.dueDate = r.due;
    f.discountDate = r.discountDate;
    Decimal sum;
    for (size_t i = 0; i < f.lines.size(); ++i) {
        f.lines[i] = shown(r.lines[i].amount);
        sum += f.lines[i];
    }
    f.distributionTotal = sum;
    derivePercents(f, companyProvince);
    return s;
}

std::vector<std::string> supplierReferences(db::Session& session, std::string_view company,
                                            std::string_view supplier, size_t limit) {
    // Both parts are padded to their column widths because `referencesOf` compares this text with
    // the padded fields of each row.
    const std::string key = padded(detail::checkedCompany(company), kCompanyWidth) +
                            padded(detail::checkedSupplier(supplier), kSupplierWidth);
    std::vector<std::string> out;
    referencesOf(session, false, key, limit, out);
    referencesOf(session, true, key, limit, out);
    return out;
}

std::string historyText(const std::vector<std::string>& references) {
    std::string text;
    // The last reference gets a carriage return too: "A" and "B" become "A\rB\r", and an empty
    // list gives an empty text.
    for (const std::string& r : references) text += r + "\r";
    return text;
}

bool isDuplicateReferenceElsewhere(db::Session& session, std::string_view company,
                                   std::string_view supplier, std::string_view reference,
                                   std::string_view ownControl) {
    const std::string r = detail::upper(detail::trimmedRight(reference));
    if (trimmed(r).empty()) return false;
    // A reference wider than the column cannot be stored whole, so no line can match it. The width
    // is counted in characters, not bytes.
    if (utf8::charCount(r) > kReferenceWidth) return false;
    const std::string key = padded(detail::checkedCompany(company), kCompanyWidth) +
                            padded(detail::checkedSupplier(supplier), kSupplierWidth);
    const std::string own = trimmed(ownControl);
    for (bool history : {false, true}) {
        ScopedTable t(session, history ? "pa002" : "pa001", history ? "PA002B" : "PA001B");
        db::Session::SettingsGuard exact(session);
        // Exact matching keeps the seek from accepting a row that agrees with just the beginning
        // of the key.
        session.setExact(true);
        if (!t->seek(key + padded(r, kReferenceWidth))) continue;
        const std::string companyField = lineField(0, history),
                          supplierField = lineField(1, history),
                          documentField = lineField(2, history),
                          referenceField = lineField(9, history);
        // Several documents can share the reference, so the whole run of equal keys is walked past
        // the invoice's own lines. Leaving the run ends this table alone, and history is still
        // searched after the open lines.
        for (; !t->eof(); t->skip(1)) {
            if (t->padded(companyField) + t->padded(supplierField) != key ||
                detail::upper(t->text(referenceField)) != detail::trimmedRight(r))
                break;
            if (trimmed(t->text(documentField)) != own) return true;
        }
    }
    return false;
}

ModifyOutcome accept_modify(db::Session& session, const ModifyValues& v) {
    const std::string company = detail::checkedCompany(v.company);
    const bool credit = v.kind == DocumentKind::CreditNote;
    // Turns a shown amount back into its stored sign and rounds it to two decimals, so 12.50 on a
    // credit note is written as -12.50.
    const auto stored = [credit](const Decimal& d) { return cents(credit ? -d : d); };
    // All widths and amounts are checked before the unit of work starts, so a refusal leaves both
    // tables untouched.
    detail::checkWidth(v.currency, 3, "The currency");
    detail::checkWidth(v.province, 3, "The province");
    detail::checkWidth(v.reference, kReferenceWidth, "The reference");
    detail::checkWidth(v.job, 10, "The job control number");
    detail::checkAmount(v.termsPercent, "The terms discount percent", 6, 2);
    detail::checkAmount(v.termsAmount, "The terms discount amount");
    for (const DistributionLine& l : distributionLines()) {
        // Distribution lines are numbered from 1 and the array from 0.
        const DistributionEntry& e = v.lines[size_t(l.number - 1)];
        const std::string n = std::to_string(l.number);
        detail::checkWidth(e.account, kGlAccountWidth, ("The account of line " + n).c_str());
        detail::checkAmount(e.amount, ("The amount of line " + n).c_str());
        if (l.hasVehicle()) detail::checkWidth(e.vin, kVinWidth, ("The VIN of line " + n).c_str());
    }
    return detail::inUnit(session, [&] {
        ScopedTable reg(session, "pa003");
        db::Cursor& r = *reg;
        if (v.registerRecno < 1 || v.registerRecno > r.recordCount())
            return ModifyOutcome::NotFound;
        r.go(v.registerRecno);
        // The record number alone does not prove this is still the loaded invoice, so company,
        // supplier and control number are compared too.
        if (r.isDeleted() || r.text("pa300") != company || r.text("pa301") != v.supplier ||
            r.text("pa302") != v.control)
            return ModifyOutcome::NotFound;
        if (r.text("pa323") == "*") return ModifyOutcome::Void;
        // The lock has to come before `pa322` is read. Read earlier, the mark could change before
        // the write, and the lines of a posted invoice would be overwritten.
        framework::marlock(r);
        const bool postedNow = !r.text("pa322").empty();
        // Lines, job and VINs are written just when the invoice was unposted at loading and still
        // is now.
        const bool lines = !v.loadedPosted && !postedNow;
        db::FieldValues values = {{"pa303", Value::date(v.date)},
                                  {"pa310", Value::character(v.currency)},
                                  {"pa311", Value::character(v.province)},
                                  {"pa324", Value::date(v.due)},
                                  {"pa325", Value::date(v.discountDate)},
                                  {"pa326", Value::numeric(cents(v.termsPercent))},
                                  {"pa327", Value::numeric(stored(v.termsAmount))}};
        if (lines) {
            values.emplace_back("pa3b6", Value::character(v.job));
            for (const DistributionLine& l : distributionLines()) {
                const DistributionEntry& e = v.lines[size_t(l.number - 1)];
                values.emplace_back(l.account, Value::character(e.account));
                values.emplace_back(l.amount, Value::numeric(stored(e.amount)));
                if (l.hasVehicle()) values.emplace_back(l.vin, Value::character(e.vin));
            }
        }
        r.replace(values);
        // The register row is written even when no document line is found; the terms and dates
        // then change there alone.
        if (const std::optional<PayableLine> line =
                find_document_line(session, company, v.supplier, v.control)) {
            // The line may have moved to history since the pick was made, so the table found now
            // decides the field names used below.
            const bool history = line->table == "pa002";
            ScopedTable items(session, history ? "pa002" : "pa001");
            items->go(line->recno);
            framework::marlock(*items);
            const auto f = [history](int position) { return lineField(position, history); };
            items->replace({{f(5), Value::date(v.date)},
                            {f(7), Value::character(v.currency)},
                            {f(9), Value::character(detail::trimmedRight(v.reference))},
                            {f(15), Value::date(v.due)},
                            {f(16), Value::date(v.discountDate)},
                            {f(17), Value::numeric(cents(v.termsPercent))},
                            {f(18), Value::numeric(stored(v.termsAmount))}});
        }
        // An invoice already posted when loaded returns Written, since its lines were never open
        // to change. HeaderOnly is left for one loaded unposted and found posted here, which is
        // when `postedMeanwhileMessage` applies.
        return lines || v.loadedPosted ? ModifyOutcome::Written : ModifyOutcome::HeaderOnly;
    });
}

std::string postedMeanwhileMessage(std::string_view control) {
    return "INVOICE " + trimmed(control) +
           " WAS POSTED BY ANOTHER USER WHILE IT WAS BEING MODIFIED\n( ITS G/L LINES, JOB CONTROL "
           "NO. AND VEHICLES WERE KEPT )";
}

}  // namespace torq::payables

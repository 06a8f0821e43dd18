// The commission adjustment entry's rules: people, the windowed list, the
// sign test and the saves.
#include "customers/commission_adjustments.h"

#include <algorithm>
#include <optional>

#include "customers/commission_records.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::customers {
namespace {

// Pages through one company's commission rows for up to two people, and checks and writes the
// adjustments made to them. Reading goes through rowsFrom, which walks CM001A one person's code
// after another and looks up each row's customer on the way. The record number in a listed row is
// what a caller hands back, either as the start of the next window or as the row to change. Saves
// test the signs first and write through the commission records module inside db::inUnit,
// answering with an AdjustmentSave value when a rule refuses them.
constexpr size_t kCompanyWidth = 5;
constexpr size_t kPersonWidth = 5;
constexpr const char* kListAlias = "commission_list";
constexpr const char* kCustomerAlias = "commission_list_customers";

std::string padded(std::string_view s, size_t width) {
    return utf8::padRight(utf8::trimRight(s), width);
}

// The chosen people's codes, padded, in CM001A order, each once.
std::vector<std::string> chosenCodes(const CommissionListScope& scope) {
    std::vector<std::string> codes;
    // A blank code chooses nobody. Padding to five gives the codes the form of cm101 as padded()
    // reads it, which rowsFrom compares them with.
    for (const std::string& code : {scope.manager, scope.salesperson})
        if (!utf8::trimRight(code).empty()) codes.push_back(padded(code, kPersonWidth));
    std::sort(codes.begin(), codes.end());
    // Sorting brings equal codes together for unique: a manager and a salesperson sharing one code
    // would otherwise have their rows listed twice.
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

std::string customerName(const db::Cursor& cu) {
    const std::string company = cu.text("cu105");
    if (!company.empty()) return company;
    // A part left blank leaves no blank at either end.
    return utf8::trimmed(utf8::trimmed(cu.text("cu102")) + " " + utf8::trimmed(cu.text("cu103")) +
                         " " + utf8::trimmed(cu.text("cu104")));
}

std::string vehicleText(const db::Cursor& cu) {
    const long long year = cu.integer("cu145");
    const std::string shown =
        year == 0 ? std::string(4, ' ') : utf8::padLeft(std::to_string(year), 4, "0");
    // Year 0 with no make or model is all blanks here, and the trim turns it into an empty text.
    return std::string(utf8::trimRight(shown + " " + utf8::trimmed(cu.text("cu146")) + " " +
                                       utf8::trimmed(cu.text("cu147"))));
}

CommissionListRow listRow(const db::Cursor& cm, db::Cursor& cu) {
    CommissionListRow r;
    r.voided = cm.text("cm117");
    r.invoice = cm.text("cm102");
    r.transtype = cm.text("cm105");
    r.transdate = cm.date("cm106");
    r.invamount = cm.decimal("cm111");
    r.discount = cm.decimal("cm112");
    r.freight = cm.decimal("cm113");
    r.gst = cm.decimal("cm114");
    r.pst = cm.decimal("cm115");
    r.totalamount = cm.decimal("cm107");
    r.currencycd = commission_currency_text(cm.text("cm108"));
    r.commission = cm.decimal("cm110");
    r.seq = cm.padded("cm103");
    r.xrecno = cm.recno();
    // The key is the five characters of the company and the seventeen of the customer number. When
    // no customer is found, the three customer texts stay empty and the row is still listed.
    if (cu.seek(cm.padded("cm100") + cm.padded("cm104"))) {
        r.xcustname = customerName(cu);
        r.xstockno = cu.text("cu1a7");
        r.xvehicle = vehicleText(cu);
    }
    return r;
}

std::vector<CommissionListRow> rowsFrom(db::Session& session, const CommissionListScope& scope,
                                        long long from, int n, bool backward) {
    std::vector<CommissionListRow> rows;
    std::vector<std::string> codes = chosenCodes(scope);
    if (n <= 0 || codes.empty()) return rows;
    // Both directions share the loop below. The table is opened with the backward flag and the
    // codes are turned round to match, so front() is the last person in code order.
    if (backward) std::reverse(codes.begin(), codes.end());
    const std::string company = padded(scope.company, kCompanyWidth);
    const std::string wanted = scope.history ? "*" : "";
    db::ScopedTable cm(session, "cm001", kListAlias, "CM001A", backward);
    db::ScopedTable cu(session, "cu001", kCustomerAlias, "CU001E");
    size_t at = 0;
    try {
        if (from <= 0) {
            cm->seek(company + codes.front());
        } else {
            if (from > cm->recordCount()) return rows;
            cm->go(from);
            // The starting row must still be live and belong to this company and a chosen person;
            // otherwise there is no place to go on from and the window is empty.
            if (cm->eof() || cm->isDeleted() || cm->padded("cm100") != company) return rows;
            const auto code = std::find(codes.begin(), codes.end(), cm->padded("cm101"));
            if (code == codes.end()) return rows;
            at = size_t(code - codes.begin());
            // The starting row itself is not part of the window.
            cm->skip();
        }
        while (int(rows.size()) < n) {
            const std::string key = company + codes[at];
            // Leaving one person's rows moves on to the next code. With "12" and "40" chosen, the
            // end of 12's rows seeks 40; if 40 has none, this test fails again, `at` reaches 2 and
            // the walk ends. Each code is sought at most once more, so the loop cannot circle.
            if (cm->eof() || cm->bof() || cm->padded("cm100") + cm->padded("cm101") != key) {
                if (++at == codes.size()) break;
                cm->seek(company + codes[at]);
                continue;
            }
            if (cm->text("cm119") == wanted) rows.push_back(listRow(*cm, *cu));
            cm->skip();
        }
    } catch (const db::DbError&) {
        // A row gone meanwhile (a pack) ends the window here.
    }
    return rows;
}

}  // namespace

std::vector<CommissionPerson> commission_people(db::Session& session, std::string_view company,
                                                PersonTable table, bool activeOnly) {
    const bool managers = table == PersonTable::Managers;
    db::ScopedTable people(session, managers ? "sp001" : "sp002", "commission_people",
                           managers ? "SP001A" : "SP002A");
    const char* companyField = managers ? "sp100" : "sp200";
    const char* codeField = managers ? "sp101" : "sp201";
    const char* nameField = managers ? "sp102" : "sp202";
    const char* inactiveField = managers ? "sp113" : "sp224";
    const std::string key = padded(company, kCompanyWidth);
    std::vector<CommissionPerson> out;
    // The result of the seek is not needed: with nobody on file for the company, the loop's own
    // test fails at once and the list is empty.
    for (people->seek(key); !people->eof() && people->padded(companyField) == key; people->skip()) {
        if (activeOnly && people->logical(inactiveField)) continue;
        out.push_back({people->text(codeField), people->text(nameField)});
    }
    return out;
}

std::vector<CommissionListRow> commission_rows_after(db::Session& session,
                                                     const CommissionListScope& scope,
                                                     long long from, int n) {
    return rowsFrom(session, scope, from, n, false);
}

std::vector<CommissionListRow> commission_rows_before(db::Session& session,
                                                      const CommissionListScope& scope,
                                                      long long from, int n) {
    return rowsFrom(session, scope, from, n, true);
}

std::string commission_currency_text(std::string_view currency) {
    const std::string code = utf8::trimmed(currency);
    if (code.empty()) return "    ";
    return utf8::padLeft(code, 3) + "$";
}

Decimal commission_total(const Decimal& amount, const Decimal& discount, const Decimal& freight,
                         const Decimal& gst, const Decimal& pst) {
    // adjustment_record works out the stored cm107 with the same sum, so a change here must be
    // made there too, or the total tested would differ from the one written. 100.00 - 10.00 + 5.00
    // + 4.75 + 7.60 gives 107.35.
    return amount - discount + freight + gst + pst;
}

bool commission_sign_fits(std::string_view type, const Decimal& value) {
    // Zero fits both kinds.
    return utf8::trimRight(type) == "C/N" ? value.sign() <= 0 : value.sign() >= 0;
}

bool commission_control_fits(std::string_view control) {
    if (utf8::charCount(control) != 7) return false;
    // The offset is in bytes, so a first character of several bytes is skipped whole. "A000123"
    // passes; " 000123" fails on its blank and "A00123" on its length.
    const size_t digits = utf8::byteOffset(control, 1);
    if (control.substr(0, digits) == " ") return false;
    return std::all_of(control.begin() + long(digits), control.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

AdjustmentSave save_commission_adjustment(db::Session& session, const CommissionAdjustment& e) {
    const Decimal total = commission_total(e.amount, e.discount, e.freight, e.gst, e.pst);
    // Total and commission are each held to the type: a "C/N" totalling -50.00 with a commission
    // of 5.00 is refused. These tests come before the unit, so a refusal writes nothing.
    if (!commission_sign_fits(e.type, total) || !commission_sign_fits(e.type, e.commission))
        return AdjustmentSave::WrongSign;
    if (!commission_control_fits(e.control)) return AdjustmentSave::NoControl;
    db::inUnit(session, [&] {
        append_commission_record(
            session, adjustment_record(e.company, utf8::trimRight(e.person), e.control, e.type,
                                       e.date, e.currency, e.commission, e.amount, e.discount,
                                       e.freight, e.gst, e.pst));
    });
    return AdjustmentSave::Saved;
}

AdjustmentSave save_commission_change(db::Session& session, long long recno,
                                      const Decimal& commission) {
    return db::inUnit(session, [&] {
        const std::optional<CommissionRecord> row = read_commission_record(session, recno);
        // read_commission_record does not look at the deleted mark. A removed row shows itself by
        // its company, which is blanked on removal.
        if (!row || row->company.empty()) return AdjustmentSave::Gone;
        // The total is worked out again from the row's parts; the stored cm107 is not consulted.
        const Decimal total =
            commission_total(row->amount, row->discount, row->freight, row->gst, row->pst);
        if (!commission_sign_fits(row->type, total) || !commission_sign_fits(row->type, commission))
            return AdjustmentSave::WrongSign;
        // change_commission positions on the row afresh, so one removed since the read above also
        // answers Gone.
        return change_commission(session, recno, commission) ? AdjustmentSave::Saved
                                                             : AdjustmentSave::Gone;
    });
}

bool void_commission_row(db::Session& session, long long recno, bool voided) {
    // False means the row is gone; a row whose lock cannot be had raises a DbError in the records
    // module instead.
    return db::inUnit(session, [&] { return set_commission_void(session, recno, voided); });
}

}  // namespace torq::customers

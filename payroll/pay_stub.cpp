// The pay stub: the line and its counted history rows into the 33 slots,
// the four totals, the payee block, the stub memo and the stub table.
#include "payroll/pay_stub.h"

#include <QString>
#include <utility>

#include "framework/app_globals.h"
#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_history.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

const Decimal kOneAndHalf = Decimal::parse("1.5");
const Decimal kTwo = Decimal::fromInt(2);
const Decimal kTwoAndHalf = Decimal::parse("2.5");

// An amount without a width: two decimals, no blanks, a leading minus.
std::string money(const Decimal& v) {
    return utf8::trimmed(str(v, 30, 2));
}
// An amount right-aligned in `width` with two decimals.
std::string money(const Decimal& v, int width) {
    return str(v, width, 2);
}

// Text cut or widened to `width` characters.
std::string field(std::string_view text, int width) {
    return utf8::padRight(text, size_t(width));
}

// The overtime earnings and the 1.0 x earnings with the salary remainder:
// the four add up to the salary.
void earnings(StubSlots& s, const Decimal& rate, const Decimal& salary) {
    // The hour slots must be filled before this is called. The products are left unrounded, and
    // the 1.0 x slot takes the rest of the salary: at a rate of 20 with 4 hours at 1.5 and 2 at
    // 2.0, a salary of 1000 splits into 120, 80 and 800. With a rate of zero the whole salary
    // stays in the 1.0 x slot.
    s[kSlotEarnings15] = kOneAndHalf * s[kSlotHours15] * rate;
    s[kSlotEarnings20] = kTwo * s[kSlotHours20] * rate;
    s[kSlotEarnings25] = kTwoAndHalf * s[kSlotHours25] * rate;
    s[kSlotEarnings10] = salary - s[kSlotEarnings15] - s[kSlotEarnings20] - s[kSlotEarnings25];
}

// Collects the text line by line and joins it at the end, so one set of lines can give both the
// full memo and a tail of it. An entry may itself contain carriage returns, as the piece work
// table does.
class Memo {
  public:
    void line(std::string text) { lines_.push_back(std::move(text)); }
    // Also the index the next line will get, which is how memo() marks the salary line.
    size_t size() const { return lines_.size(); }
    // Lines `from` on, joined by a carriage return alone.
    std::string joined(size_t from = 0) const {
        std::string out;
        for (size_t i = from; i < lines_.size(); ++i) {
            // The separator goes between lines only, so the text ends without one unless the last
            // line is empty. A `from` at or past the end gives an empty text.
            if (i > from) out += '\r';
            out += lines_[i];
        }
        return out;
    }

  private:
    std::vector<std::string> lines_;
};

// "   " + label + amount, when the amount is not zero.
void item(std::string& line, const char* label, const Decimal& v) {
    if (!v.isZero()) line += std::string("   ") + label + money(v);
}

void payee(const PayStubInput& in, PayStub& stub) {
    // An employee without a master record leaves the name and the address at their defaults, and
    // the stub is still built.
    if (!in.employee) return;
    const PayStubEmployee& e = *in.employee;
    stub.payeeName = printedName(e.py102, e.py103, e.py104);
    const std::string cityProvince = utf8::trimmed(e.py107) + ", " + utf8::trimmed(e.py108);
    const std::string first(utf8::trimRight(e.py105));
    // The address block is filled with three entries. A second address line takes the place of
    // py109, which buildStatement, having a fourth column, can still print.
    if (utf8::trim(e.py106).empty())
        stub.payeeAddress = {first, cityProvince, std::string(utf8::trimRight(e.py109))};
    else
        stub.payeeAddress = {first, std::string(utf8::trimRight(e.py106)), cityProvince};
}

bool showsHourlyRate(const PayStubInput& in) {
    if (in.line.py404.isZero() || !in.employee) return false;
    const PayStubEmployee& e = *in.employee;
    // Either py124 says "H", or the record has an amount in py127 and none in py128. With another
    // code, 18.50 in py127 and zero in py128 the rate is shown; once py128 has an amount it is
    // not.
    return utf8::trimmed(e.py124) == "H" || (e.py128.isZero() && !e.py127.isZero());
}

// Writes the stub text from the line and from what build_pay_stub has already put into `stub`: the
// name, the totals and the balances must be final by now. `salaryLine` returns the index at which
// the register's shorter memo starts.
void memo(const PayStubInput& in, PayStub& stub, Memo& m, size_t& salaryLine) {
    const PayStubLine& l = in.line;
    const PayStubOptions& o = in.options;
    ValueSettings dates;
    dates.century = true;
    dates.dateFormat = in.dateFormat;

    m.line("  EMPLOYEE: (" + utf8::trimmed(l.py402) + ")  " + stub.payeeName);
    // A file created without its internal number has no pay period to
    // print: the caption is left out rather than shown over nothing.
    m.line("PAY ENDING: " + dtoc(in.file.py305, dates) +
           (utf8::trimmed(in.file.py308).empty() ? std::string()
                                                  : "  PAY PERIOD: " + in.file.py308));
    m.line("      DATE: " + dtoc(in.file.py306, dates));
    m.line("");
    {
        std::string hours;
        if (o.option108) {
            // The single total prints even at zero. Without option 108 only rates with hours are
            // listed, yet the line itself is added in both cases, empty or not.
            hours = " HOURS: " + money(l.py403 + l.py410 + l.py411 + l.py412);
        } else {
            const std::pair<const char*, const Decimal*> each[] = {{" HOURS: 1.0 x ", &l.py403},
                                                                   {" HOURS: 1.5 x ", &l.py410},
                                                                   {" HOURS: 2.0 x ", &l.py411},
                                                                   {" HOURS: 2.5 x ", &l.py412}};
            for (const auto& [label, v] : each)
                if (!v->isZero()) hours += label + money(*v);
        }
        m.line(hours);
    }
    // Taken just before the salary line is added, so the employee, the dates and the hours stay
    // out of `registerMemo`. Lines put in above this point do not reach that text; lines below do.
    salaryLine = m.size();
    {
        // The salary prints whatever its amount, whereas vacation and holiday drop out at zero.
        std::string t = "SALARY: $" + money(l.py405);
        item(t, "VACATION: $", l.py432);
        item(t, "HOLIDAY: $", l.py433);
        // A plain stub keeps the advance on the salary line and mentions a repayment only under
        // the totals. A statement gives both a line of their own as soon as one has an amount:
        // with 200 advanced and 50 repaid the salary line is closed and "ADVANCE: $200.00
        // ADVANCE, RE-PAYMENT: $50.00" follows.
        if (!in.statement) {
            item(t, "ADVANCE: $", l.py457);
        } else if (!l.py457.isZero() || !l.py445.isZero()) {
            m.line(t);
            t.clear();
            item(t, "ADVANCE: $", l.py457);
            item(t, "ADVANCE, RE-PAYMENT: $", l.py445);
        }
        // Goes at the end of whichever line is open: the salary line, or on a statement with
        // advances the line after it.
        if (showsHourlyRate(in)) t += "   HOURLY RATE: $" + utf8::trimmed(str(l.py404, 6, 2));
        m.line(t);
    }
    // One amount among the four is enough for this line. The severance mark depends on it too, and
    // appears only when the stub is built for a statement.
    if (!l.py406.isZero() || !l.py407.isZero() || !l.py437.isZero() || !l.py438.isZero()) {
        std::string t;
        item(t, "COMMISSION: $", l.py406);
        item(t, "TAXABLE BENEFIT: $", l.py437);
        item(t, "BONUS: $", l.py438);
        item(t, "OTHER: $", l.py407);
        if (in.statement && in.statement->severance) t += "   {SEVERANCE PAY}";
        m.line(t);
    }
    m.line("");
    {
        std::string t;
        // The combined figure is printed even when no tax was withheld. The separate figures are
        // left out at zero, and the line then remains as an empty one.
        if (o.option111) {
            t = "   TAX: $" + money(l.py415 + l.py416 + l.py424 + l.py425);
        } else {
            item(t, "FEDERAL TAX: $", l.py415 + l.py424);
            item(t, "PROVINCIAL TAX: $", l.py416 + l.py425);
        }
        m.line(t);
    }
    // Each pension is the sum of two columns of the line, the same sums lineSlots puts into its
    // pension slots, so the printed amounts agree with the deductions total.
    const Decimal federalPension = l.py417 + l.py458, provincialPension = l.py418 + l.py459;
    if (!federalPension.isZero() || !provincialPension.isZero()) {
        std::string t;
        if (o.option112) {
            t = "   PENSION PLAN: $" + money(federalPension + provincialPension);
        } else {
            item(t, "FEDERAL PENSION PLAN: $", federalPension);
            item(t, "PROVINCIAL PENSION PLAN: $", provincialPension);
        }
        m.line(t);
    }
    if (!l.py419.isZero()) m.line("   EMPLOYMENT INSURANCE: $" + money(l.py419));
    if (!l.py444.isZero()) m.line("   PARENTAL INSURANCE PLAN: $" + money(l.py444));
    {
        // Amounts made of two columns are combined as in lineSlots: 50.00 in py429 and 20.00 in
        // py455 print as a health fund of 30.00. A change to one of these sums belongs in both
        // places, or the list no longer matches the total below it.
        const std::pair<const char*, Decimal> others[] = {{"UNION FEES: $", l.py421},
                                                          {"INSURANCE: $", l.py422 + l.py423},
                                                          {"RRSP: $", l.py426},
                                                          {"GARNISHEED: $", l.py439},
                                                          {"DONATIONS: $", l.py427},
                                                          {"SAVINGS BONDS: $", l.py428},
                                                          {"HEALTH FUND: $", l.py429 - l.py455},
                                                          {"DEDUCTIONS: $", l.py430},
                                                          {"OTHER: $", l.py440}};
        std::string t;
        for (const auto& [label, v] : others) item(t, label, v);
        // Unlike the hours and tax lines, this one is left out altogether when it has nothing to
        // show.
        if (!t.empty()) m.line(t);
    }
    m.line("");
    m.line("GROSS EARNINGS: $" + money(stub.sr1a));
    m.line("LESS DEDUCTIONS: $" + money(stub.sr1c));
    // Repaid advances are not among the listed deductions, so they get their own line between the
    // deductions and the net pay.
    if (!l.py445.isZero()) m.line("LESS ADVANCES: $" + money(l.py445));
    // The direct deposit remark follows from the company option alone; nothing about the employee
    // is checked.
    m.line("NET PAY: $" + money(stub.netPay) + (o.option109 ? "   *PAID BY DIRECT DEPOSIT*" : ""));
    // The amount is already part of the deductions total; it is shown again here for information
    // and does not change the net pay printed above.
    if (!l.py441.isZero()) {
        m.line("");
        m.line("EMPLOYEE STOCK PURCHASE PLAN: $" + money(l.py441));
    }
    // Shown when either the period's amount or the running balance is there, so a period without a
    // contribution still reports the balance.
    if (!l.py442.isZero() || !stub.medicalBalance.isZero()) {
        m.line("");
        m.line("COMPANY MEDICAL PLAN: $" + money(stub.medicalBalance) + "   [PERIOD: $" +
               money(l.py442) + "]");
    }
    // build_pay_stub leaves the balance at zero unless py435 is "A", so the option and a balance
    // other than zero decide within that group.
    if (utf8::trimmed(l.py435) == "A" && o.option68 && !stub.vacationBalance.isZero()) {
        m.line("");
        m.line("VACATION ACCRUED: $" + money(stub.vacationBalance));
    }
    if (in.statement) {
        // The file's message comes first, then the line's, each after an empty line; a blank
        // message takes its empty line with it.
        for (const std::string* message : {&in.statement->fileMessage, &in.statement->lineMessage})
            if (!utf8::trimmed(*message).empty()) {
                m.line("");
                m.line(utf8::trimmed(*message));
            }
    }
}

// Sets the period beside the year to date in fixed columns, which line up only in a fixed-width
// font. The totals come from `stub`, so this runs after they are computed.
std::string table(const PayStubInput& in, const PayStub& stub) {
    const PayStubLine& l = in.line;
    const StubSlots& y = stub.ytd;
    const Decimal periodHours = l.py403 + l.py410 + l.py411 + l.py412;
    const Decimal ytdHours = y[kSlotHours10] + y[kSlotHours15] + y[kSlotHours20] + y[kSlotHours25];
    // Three columns of 13. The net is worked out from the two figures beside it, so each row adds
    // up across.
    auto amounts = [](const Decimal& gross, const Decimal& less) {
        return money(gross, 13) + money(less, 13) + money(gross - less, 13);
    };
    Memo m;
    if (in.options.option108) {
        m.line("        .....HOURS....       GROSS      (LESS)               ");
        m.line("        PAYCHECK TOTAL    $EARNINGS  $DEDUCTIONS     $NET PAY");
        // The eight characters of the caption, five blanks and a nine-wide total end at column 22,
        // under the last letter of TOTAL. A change of a width here needs the same change in the
        // header lines.
        m.line("PERIOD: " + std::string(5, ' ') + money(periodHours, 9) +
               amounts(stub.sr1a, stub.sr1c));
        m.line(" Y-T-D: " + std::string(5, ' ') + money(ytdHours, 9) +
               amounts(stub.sr1b, stub.sr1d));
    } else {
        m.line(
            "        ..................HOURS..................       GROSS      (LESS)     "
            "          ");
        m.line(
            "            1.0x    1.5x    2.0x    2.5x    TOTAL    $EARNINGS  $DEDUCTIONS     "
            "$NET PAY");
        // Four columns of eight after the caption bring the 2.5x hours to column 40 and the
        // nine-wide total to column 49, where the header has them.
        m.line("PERIOD: " + money(l.py403, 8) + money(l.py410, 8) + money(l.py411, 8) +
               money(l.py412, 8) + money(periodHours, 9) + amounts(stub.sr1a, stub.sr1c));
        m.line(" Y-T-D: " + money(y[kSlotHours10], 8) + money(y[kSlotHours15], 8) +
               money(y[kSlotHours20], 8) + money(y[kSlotHours25], 8) + money(ytdHours, 9) +
               amounts(stub.sr1b, stub.sr1d));
    }
    m.line("");
    const std::string pieceWork = pieceWorkTable(in.pieceWork, in.dateFormat);
    // Without piece work the empty line above is the last one, so the text then ends in a carriage
    // return.
    if (!pieceWork.empty()) m.line(pieceWork);
    return m.joined();
}

}  // namespace

// Used by the stub table and by buildStatement for `tmemox`. No entries give an empty text,
// without the header, which callers can test for.
std::string pieceWorkTable(const std::vector<PayStubPieceWork>& entries, DateFormat dateFormat) {
    if (entries.empty()) return {};
    ValueSettings dates;
    dates.century = true;
    dates.dateFormat = dateFormat;
    Memo m;
    m.line(
        "   DATE    SERIAL NO.        DESCRIPTION             HOURS $PIECEWORK    $EARNED "
        "      $PAY");
    Decimal hours, piece, earned, pay;
    for (const PayStubPieceWork& p : entries) {
        // An entry has four hour columns that are shown and totalled as one figure.
        const Decimal h = p.py805 + p.py806 + p.py807 + p.py808;
        m.line(dtoc(p.py804, dates) + " " + field(p.py812, 17) + " " + field(p.py813, 20) + "  " +
               money(h, 7) + " " + money(p.py809, 10) + " " + money(p.py810, 10) + " " +
               money(p.py811, 10));
        // The totals add the stored values, not the printed texts.
        hours += h;
        piece += p.py809;
        earned += p.py810;
        pay += p.py811;
    }
    // The 51 blanks are the columns ahead of the hours: a date of ten characters, a blank, 17 for
    // the serial number, a blank, 20 for the description and two blanks. The rules and the totals
    // shift if one of these widths changes.
    m.line(std::string(51, ' ') + "======= ========== ========== ==========");
    m.line(std::string(51, ' ') + money(hours, 7) + " " + money(piece, 10) + " " +
           money(earned, 10) + " " + money(pay, 10));
    return m.joined();
}

// Looks up the company options once and keeps them as plain flags, so the code that builds the
// stub does not need the option string.
PayStubOptions payStubOptions(std::string_view companyOptions) {
    const QString o = QString::fromStdString(std::string(companyOptions));
    PayStubOptions p;
    p.option68 = framework::optionAllowed(o, 68);
    p.option70 = framework::optionAllowed(o, 70);
    p.option108 = framework::optionAllowed(o, 108);
    p.option109 = framework::optionAllowed(o, 109);
    p.option111 = framework::optionAllowed(o, 111);
    p.option112 = framework::optionAllowed(o, 112);
    return p;
}

// Spreads a line over the slots historySlots uses for a history row, so that build_pay_stub can
// add the two index by index. The advance py457 and the medical amount py442 have no slot and are
// carried separately by the callers.
StubSlots lineSlots(const PayStubLine& l) {
    StubSlots s{};
    s[kSlotHours10] = l.py403;
    s[kSlotHours15] = l.py410;
    s[kSlotHours20] = l.py411;
    s[kSlotHours25] = l.py412;
    // Has to follow the four hour slots, from which it prices the overtime.
    earnings(s, l.py404, l.py405);
    s[kSlotVacation] = l.py432;
    s[kSlotHoliday] = l.py433;
    s[kSlotCommission] = l.py406;
    s[kSlotOtherEarnings] = l.py407;
    s[kSlotFurtherDeduction] = l.py431;
    s[kSlotFederalTax] = l.py415 + l.py424;
    s[kSlotProvincialTax] = l.py416 + l.py425;
    s[kSlotFederalPension] = l.py417 + l.py458;
    s[kSlotProvincialPension] = l.py418 + l.py459;
    s[kSlotEmploymentInsurance] = l.py419;
    // Kept in its slot but passed over by slotsDeductions, so it does not lower the net pay.
    s[kSlotHealthPlan] = l.py420;
    s[kSlotUnionFees] = l.py421;
    s[kSlotInsurance] = l.py422 + l.py423;
    s[kSlotRrsp] = l.py426;
    s[kSlotDonations] = l.py427;
    s[kSlotSavingsBonds] = l.py428;
    // The fund is net of py455, and historySlots does the same with py534 and py582.
    s[kSlotHealthFund] = l.py429 - l.py455;
    s[kSlotDeductions] = l.py430;
    s[kSlotTaxableBenefit] = l.py437;
    s[kSlotBonus] = l.py438;
    s[kSlotGarnishee] = l.py439;
    s[kSlotOtherDeductions] = l.py440;
    s[kSlotStockPurchase] = l.py441;
    s[kSlotParental] = l.py444;
    s[kSlotAdvancesRepaid] = l.py445;
    return s;
}

// The counterpart of lineSlots for a row of the history table. The two must put the same kind of
// amount into the same slot, because a mismatch shows only as a wrong year-to-date figure.
StubSlots historySlots(const db::Cursor& r) {
    auto d = [&](const char* f) { return r.decimal(f); };
    StubSlots s{};
    s[kSlotHours10] = d("py513");
    s[kSlotHours15] = d("py516");
    s[kSlotHours20] = d("py517");
    s[kSlotHours25] = d("py518");
    // Uses the rate and salary stored in the row itself, so overtime from before a raise stays
    // priced at the old rate.
    earnings(s, d("py514"), d("py515"));
    s[kSlotVacation] = d("py544");
    s[kSlotHoliday] = d("py545");
    s[kSlotCommission] = d("py506");
    s[kSlotOtherEarnings] = d("py507");
    s[kSlotFurtherDeduction] = d("py542");
    s[kSlotFederalTax] = d("py539") + d("py529");
    s[kSlotProvincialTax] = d("py540") + d("py530");
    s[kSlotFederalPension] = d("py536") + d("py585");
    s[kSlotProvincialPension] = d("py537") + d("py586");
    s[kSlotEmploymentInsurance] = d("py535");
    s[kSlotHealthPlan] = d("py538");
    s[kSlotUnionFees] = d("py526");
    s[kSlotInsurance] = d("py527") + d("py528");
    s[kSlotRrsp] = d("py531");
    s[kSlotDonations] = d("py532");
    s[kSlotSavingsBonds] = d("py533");
    s[kSlotHealthFund] = d("py534") - d("py582");
    s[kSlotDeductions] = d("py541");
    s[kSlotTaxableBenefit] = d("py546");
    s[kSlotBonus] = d("py547");
    s[kSlotGarnishee] = d("py549");
    s[kSlotOtherDeductions] = d("py550");
    s[kSlotStockPurchase] = d("py577");
    s[kSlotParental] = d("py579");
    s[kSlotAdvancesRepaid] = d("py580");
    return s;
}

Decimal slotsGross(const StubSlots& s) {
    Decimal sum;
    // Depends on the order of the slot constants: a slot inserted between these two becomes part
    // of the gross. The four earnings slots add up to the salary, so the overtime split does not
    // affect the result.
    for (size_t i = kSlotEarnings10; i <= kSlotOtherEarnings; ++i) sum += s[i];
    // The taxable benefit and the bonus are numbered among the deductions, outside the range
    // above, and are therefore added by name.
    return sum + s[kSlotTaxableBenefit] + s[kSlotBonus];
}

Decimal slotsDeductions(const StubSlots& s) {
    Decimal sum;
    for (size_t i = kSlotFederalTax; i <= kSlotStockPurchase; ++i)
        if (i != kSlotHealthPlan && i != kSlotTaxableBenefit && i != kSlotBonus) sum += s[i];
    return sum + s[kSlotParental];
}

// Works from the input alone, without a database. The order matters: the payee and the slots, then
// the totals, then the balances, and only after these the texts, which print what the earlier
// steps stored.
PayStub build_pay_stub(const PayStubInput& in) {
    const PayStubLine& l = in.line;
    PayStub stub;
    payee(in, stub);

    const StubSlots period = lineSlots(l);
    // The year starts with the line itself and the history rows are added to it. `in.history` must
    // not contain the row of this same line, or its amounts would count twice.
    stub.ytd = period;
    for (const StubSlots& row : in.history)
        for (size_t i = 0; i < kStubSlotCount; ++i) stub.ytd[i] += row[i];

    // Includes the advance paid out, py457, which the slots and so `sr1b` do not have. A salary of
    // 1000, vacation of 40 and an advance of 200 make 1240 here.
    stub.sr1a = l.py405 + l.py432 + l.py433 + l.py406 + l.py437 + l.py438 + l.py407 + l.py457;
    stub.sr1b = slotsGross(stub.ytd);
    stub.sr1c = slotsDeductions(period);
    stub.sr1d = slotsDeductions(stub.ytd);
    if (in.statement) {
        // Only a statement adds the medical amount to the deductions. With a gross of 1000,
        // deductions of 250, medical of 30 and a repayment of 50, its net is 670 under option 70
        // and 700 without it.
        if (in.options.option70) stub.sr1c += l.py442;
        stub.netPay = stub.sr1a - stub.sr1c - l.py445;
    } else {
        // A plain stub under option 70 prints the net pay stored in the line, since its deductions
        // total leaves the medical amount out; otherwise it is worked out like a statement's.
        stub.netPay = in.options.option70 ? l.py408 : stub.sr1a - stub.sr1c - l.py445;
    }
    stub.medicalBalance = in.medicalBalance;
    // For other lines the balance keeps its default, which the memo and buildStatement treat as
    // nothing to show.
    if (utf8::trimmed(l.py435) == "A") stub.vacationBalance = in.vacationBalance;

    Memo m;
    size_t salaryLine = 0;
    memo(in, stub, m, salaryLine);
    stub.mmemo = m.joined();
    // The same lines from the salary on; memo() has set the index by now.
    stub.registerMemo = m.joined(salaryLine);
    stub.mmemox = table(in, stub);
    return stub;
}

// Copies the row into plain values, so the line stays usable after the cursor moves. An amount
// used by the stub has to be read here as well, or it keeps its default without any error.
PayStubLine payStubLine(const db::Cursor& r) {
    PayStubLine l;
    l.py402 = r.text("py402");
    l.py435 = r.text("py435");
    auto d = [&](const char* f) { return r.decimal(f); };
    l.py403 = d("py403");
    l.py410 = d("py410");
    l.py411 = d("py411");
    l.py412 = d("py412");
    l.py404 = d("py404");
    l.py405 = d("py405");
    l.py406 = d("py406");
    l.py407 = d("py407");
    l.py408 = d("py408");
    l.py415 = d("py415");
    l.py416 = d("py416");
    l.py417 = d("py417");
    l.py418 = d("py418");
    l.py419 = d("py419");
    l.py420 = d("py420");
    l.py421 = d("py421");
    l.py422 = d("py422");
    l.py423 = d("py423");
    l.py424 = d("py424");
    l.py425 = d("py425");
    l.py426 = d("py426");
    l.py427 = d("py427");
    l.py428 = d("py428");
    l.py429 = d("py429");
    l.py430 = d("py430");
    l.py431 = d("py431");
    l.py432 = d("py432");
    l.py433 = d("py433");
    l.py437 = d("py437");
    l.py438 = d("py438");
    l.py439 = d("py439");
    l.py440 = d("py440");
    l.py441 = d("py441");
    l.py442 = d("py442");
    l.py444 = d("py444");
    l.py445 = d("py445");
    l.py455 = d("py455");
    l.py457 = d("py457");
    l.py458 = d("py458");
    l.py459 = d("py459");
    return l;
}

PayStubFile payStubFile(const db::Cursor& h) {
    PayStubFile f;
    f.py300 = h.text("py300");
    f.py301 = h.text("py301");
    f.py305 = h.date("py305");
    f.py306 = h.date("py306");
    f.py307 = h.text("py307");
    f.py308 = h.padded("py308");
    return f;
}

// Gathers all that build_pay_stub needs: employee, history, balances and piece work. It leaves
// `statement` unset, which readStatementInput fills in afterwards. `open` is passed to each read
// so that a run over many lines can share its tables.
PayStubInput readPayStubInput(db::Session& session, const PayStubFile& file,
                              const PayStubLine& line, std::string_view companyOptions,
                              bool privateHistory, OpenTables* open) {
    PayStubInput in;
    in.file = file;
    in.line = line;
    in.options = payStubOptions(companyOptions);
    in.dateFormat = session.settings().dateFormat;
    const std::string company(utf8::trimRight(file.py300));
    const std::string employee(utf8::trimRight(line.py402));
    {
        TableForRead master(session, open, "py001", "PY001A", "pay_stub_employee");
        // When the employee is not found `in.employee` stays empty, and the stub then has no name,
        // address or hourly rate.
        if (seekEmployee(*master, company, employee)) {
            PayStubEmployee e;
            e.py101 = master->text("py101");
            e.py1f4 = master->text("py1f4");
            e.py102 = master->text("py102");
            e.py103 = master->text("py103");
            e.py104 = master->text("py104");
            e.py105 = master->text("py105");
            e.py106 = master->text("py106");
            e.py107 = master->text("py107");
            e.py108 = master->text("py108");
            e.py109 = master->text("py109");
            e.py124 = master->text("py124");
            e.py127 = master->decimal("py127");
            e.py128 = master->decimal("py128");
            in.employee = std::move(e);
        }
    }
    // yearToDateRows decides which rows count, from the file's date, its register number and the
    // right to see private rows. Those it admits are added up later without a further test.
    forEachHistoryRow(
        session, company, employee, yearToDateRows(file.py306, file.py307, privateHistory),
        [&](const db::Cursor& r) {
            in.history.push_back(historySlots(r));
            // The medical amount has no slot and is summed beside them; buildStatement adds the
            // line's own py442 to it.
            in.historyMedical += r.decimal("py578");
        },
        open);
    in.medicalBalance = medical_plan_balance(session, company, employee, open);
    // Looked up only for lines marked "A", the same test under which build_pay_stub uses the
    // balance.
    if (utf8::trimmed(line.py435) == "A")
        in.vacationBalance = vacation_owed(session, company, employee, open);
    {
        TableForRead entries(session, open, "py008", "PY008A", "pay_stub_piece_work");
        // Company, payroll number and employee, each at its full width, in the order in which
        // py800, py801 and py803 are joined for the comparison below.
        const std::string k =
            utf8::padRightWhole(company, kCompanyWidth) +
            utf8::padRightWhole(utf8::trimRight(file.py301), kPayrollNumberWidth) +
            utf8::padRightWhole(employee, kEmployeeWidth);
        // The seek finds the first entry of the key and the scan stops at the first row with
        // another one. No match leaves `pieceWork` empty, and the table is then omitted.
        if (entries->seek(k))
            entries->scan({{},
                           db::Condition([&](const db::Cursor& r) {
                               return r.padded("py800") + r.padded("py801") + r.padded("py803") ==
                                      k;
                           }),
                           true},
                          [&](db::Cursor& r) {
                              PayStubPieceWork p;
                              p.py804 = r.date("py804");
                              p.py812 = r.text("py812");
                              p.py813 = r.text("py813");
                              p.py805 = r.decimal("py805");
                              p.py806 = r.decimal("py806");
                              p.py807 = r.decimal("py807");
                              p.py808 = r.decimal("py808");
                              p.py809 = r.decimal("py809");
                              p.py810 = r.decimal("py810");
                              p.py811 = r.decimal("py811");
                              in.pieceWork.push_back(std::move(p));
                          });
    }
    return in;
}

PayStub payStubFor(db::Session& session, const PayStubFile& file, const PayStubLine& line,
                   std::string_view companyOptions) {
    // With no memo set, build_pay_stub takes the plain stub's way through the advances, the
    // medical amount and the net pay.
    return build_pay_stub(readPayStubInput(session, file, line, companyOptions));
}

}  // namespace torq::payroll

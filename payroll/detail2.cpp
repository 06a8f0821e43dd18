// DETAIL2: one payroll line's contributions, premiums, income tax by the
// annualised method of the payroll deductions formulas, plan amounts and
// net pay.
#include "payroll/detail2.h"

#include <algorithm>

namespace torq::payroll {

namespace {

const Decimal kZero;
const Decimal kHundred = Decimal::fromInt(100);
const Decimal kCent = Decimal::parse("0.01");

// Cut, not rounded, to whole cents.
Decimal cutToCents(const Decimal& v) {
    return ((v * kHundred).truncated() / kHundred).rounded(2);
}

Decimal atLeastZero(const Decimal& v) {
    return v.sign() < 0 ? kZero : v;
}

bool on(const std::string& flag) {
    return !flag.empty() && (flag[0] == 'Y' || flag[0] == 'y');
}

std::string trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

int payPeriods(const std::string& py443) {
    const std::string code = trimmed(py443);
    if (code == "B") return 26;
    if (code == "S") return 24;
    if (code == "M") return 12;
    return 52;
}

const TaxBracket& bracketOf(const std::vector<TaxBracket>& brackets, const Decimal& income) {
    for (const TaxBracket& b : brackets)
        if (!b.upTo || income <= *b.upTo) return b;
    return brackets.back();
}

// A contribution capped by the year's maximum less what the year holds.
Decimal capped(const Decimal& amount, const Decimal& yearToDate, const Decimal& maximum) {
    return yearToDate + amount > maximum ? maximum - yearToDate : amount;
}

// The second pension contribution: its rate of the earnings between the
// year's maximum pensionable earnings and the additional maximum, the
// year's earlier earnings counted first.
Decimal secondContribution(const Decimal& earlier, const Decimal& base, const Decimal& ympe,
                           const Decimal& rate, const Decimal& maximum, const Decimal& yearToDate) {
    const Decimal floor = std::max(earlier, ympe);
    const Decimal above = earlier + base - floor;
    if (above.sign() <= 0) return kZero;
    return std::min(cents(above * rate), atLeastZero(maximum - yearToDate));
}

struct TaxPass {
    Decimal py415, py416;
    Detail2Factors factors{};
    Decimal t4, k4p, k5p;
};

}  // namespace

Decimal cents(const Decimal& v) {
    return v.rounded(2);
}

Decimal medicalPlanEarnings(const PayLine& in, bool option73, bool option74) {
    const Decimal pay = !option73 && !in.py404.isZero() ? cents(in.py403 * in.py404) : in.py405;
    return pay + in.py432 + in.py433 + in.py406 + in.py407 + in.py457 +
           (option74 ? in.py438 : kZero);
}

Detail2Result detail2(const PayLine& in, const PayEmployee& employee, const PayFileHeader& header,
                      const PayHistorySums& history, const PaySettings& settings,
                      const Detail2Arguments& arguments, const TaxYearSection& section) {
    Detail2Result result;
    result.line = in;
    if (!header.py306.isEmpty() && header.py306.year() != section.effective.year()) {
        result.refused = NoPayrollTaxTable(header.py306.year()).what();
        return result;
    }
    const TaxYearSection& s = section;
    const bool quebec = trimmed(employee.py167) == "QC";
    const ProvinceTaxTable* province = quebec ? nullptr : s.province(employee.py167);
    if (trimmed(employee.py167).empty()) {
        result.refused = "EMPLOYEE " + trimmed(in.py402) +
                         " HAS NO PROVINCE OF EMPLOYMENT: set it on the Taxes page of the "
                         "Employee Master File.";
        return result;
    }
    if ((!quebec && !province) || (quebec && !s.hasQuebec)) {
        result.refused = "NO PAYROLL TAX TABLE FOR PROVINCE \"" + employee.py167 +
                         "\" OF EMPLOYEE " + trimmed(in.py402);
        return result;
    }
    if (!s.hasQuebec && on(employee.py158)) {
        result.refused = "NO QUEBEC PENSION PLAN FIGURES FOR " +
                         std::to_string(s.effective.year()) + " OF EMPLOYEE " +
                         trimmed(in.py402);
        return result;
    }
    PayLine& l = result.line;
    const int periods = payPeriods(in.py443);
    const Decimal P = Decimal::fromInt(periods);
    // The exemption of a pay period cut to the cent, as Revenu Quebec's own
    // table gives it (12 pays 291.66, 24 145.83, 26 134.61, 52 67.30).
    const Decimal exemption = cutToCents(s.pensionExemption / P);
    const Decimal eiRate = quebec ? s.eiQuebecRate : s.eiRate;
    const Decimal eiMaximum = quebec ? s.eiQuebecMaximum : s.eiMaximum;
    const Decimal qpipMaximum = quebec ? s.qpipMaximum : kZero;
    const Decimal& e = in.py405;
    const Decimal earnings = e + in.py432 + in.py433 + in.py406 + in.py437 + in.py438 + in.py407;
    const Decimal benefits = employee.py155 + employee.py156 + employee.py157;

    // Pension plans, the second contributions with them.
    const Decimal cppBase = earnings + (quebec ? kZero : employee.py132) + benefits;
    const Decimal qppBase = earnings + (quebec ? employee.py133 : kZero) + benefits;
    if (on(employee.py137)) {
        Decimal c =
            P * cppBase < s.pensionExemption ? kZero : cents((cppBase - exemption) * s.cppRate);
        c = capped(c, employee.py163, s.cppMaximum);
        if (!arguments.keepCpp) l.py417 = c;
        if (!arguments.keepCpp2)
            l.py458 = secondContribution(history.pensionableEarnings, cppBase, s.ympe, s.cpp2Rate,
                                         s.cpp2Maximum, employee.py1g5);
    }
    if (on(employee.py158)) {
        // Quebec's regulation on QPP contributions (R-9, r. 2, ss. 7 and
        // 7.1): a fraction of a cent under one-half is dropped, any other
        // counts as a cent, and pay above the exemption pays at least one.
        Decimal c = kZero;
        if (P * qppBase >= s.pensionExemption) {
            c = cents((qppBase - exemption) * s.qppRate);
            if (qppBase > exemption && c < kCent) c = kCent;
        }
        c = capped(c, employee.py164, s.qppMaximum);
        if (!arguments.keepQpp) l.py418 = c;
        if (!arguments.keepQpp2)
            l.py459 = secondContribution(history.pensionableEarnings, qppBase, s.ympe, s.qpp2Rate,
                                         s.qpp2Maximum, employee.py1g6);
    }

    // Employment insurance, health insurance, parental insurance.
    const Decimal quebecInsured = earnings + employee.py133 + employee.py155 + employee.py157;
    if (on(employee.py138)) {
        const Decimal base = quebec ? quebecInsured : earnings + employee.py132 + benefits;
        const Decimal premium = capped(cents(base * eiRate), employee.py165, eiMaximum);
        if (!arguments.keepEi) l.py419 = premium;
    }
    if (on(employee.py139)) {
        const Decimal base = earnings + employee.py133 + benefits;
        const Decimal rate = quebec ? settings.py702 : settings.py701;
        if (!arguments.keepHealth) l.py420 = cutToCents(base * rate / kHundred);
    }
    if (on(employee.py1e2)) {
        const Decimal premium = quebec ? cents(quebecInsured * s.qpipRate) : kZero;
        if (!arguments.keepEi) l.py444 = capped(premium, employee.py1e4, qpipMaximum);
    }

    // Income tax. The enhanced share of the pension contributions and the
    // second contributions come off the income; the credits take the base
    // share only. The deduction is split between the regular pay and the
    // bonus by their shares of the pensionable earnings.
    const Decimal pensionMaximum = quebec ? s.qppMaximum : s.cppMaximum;
    const Decimal baseShare = quebec ? s.qppBaseRate / s.qppRate : s.cppBaseRate / s.cppRate;
    const Decimal baseMaximum = quebec ? s.qppBaseMaximum : s.cppBaseMaximum;
    const Decimal qppEnhanced =
        s.hasQuebec ? l.py418 * (s.qppRate - s.qppBaseRate) / s.qppRate : kZero;
    const Decimal enhanced =
        l.py417 * (s.cppRate - s.cppBaseRate) / s.cppRate + qppEnhanced + l.py458 + l.py459;
    const Decimal pensionable = quebec ? qppBase : cppBase;
    const Decimal enhancedOnBonus =
        pensionable.isZero() ? kZero : enhanced * in.py438 / pensionable;
    const Decimal enhancedOnPay = enhanced - enhancedOnBonus;

    const Decimal E = e + in.py432 + in.py433 + in.py437 + in.py407 - in.py421 - in.py426;
    const Decimal PE = P * E;
    const bool flatCommission = !employee.py130.isZero() || !employee.py131.isZero();
    const Decimal fedLow = s.federalLowestRate();

    const Decimal C = history.pension + l.py417 + l.py418 > pensionMaximum
                          ? pensionMaximum - history.pension
                          : l.py417 + l.py418;
    const Decimal EI =
        history.insurance + l.py419 > eiMaximum ? eiMaximum - history.insurance : l.py419;
    const Decimal Q =
        history.parental + l.py444 > qpipMaximum ? qpipMaximum - history.parental : l.py444;
    // A contribution whose maximum the year's earlier pays have already
    // reached, by the history or by the employee's year to date, is
    // credited at its maximum, as the agency's formulas do, not at the
    // nothing this pay contributes.
    auto reached = [](const Decimal& history, const Decimal& yearToDate, const Decimal& maximum) {
        return maximum.sign() > 0 && (history >= maximum || yearToDate >= maximum);
    };
    const Decimal pensionCredited =
        reached(history.pension, quebec ? employee.py164 : employee.py163, pensionMaximum)
            ? baseMaximum
            : std::min(P * C * baseShare, baseMaximum);
    const Decimal insuranceCredited = reached(history.insurance, employee.py165, eiMaximum)
                                          ? eiMaximum
                                          : std::min(P * EI, eiMaximum);
    const Decimal parentalCredited = reached(history.parental, employee.py1e4, qpipMaximum)
                                         ? qpipMaximum
                                         : std::min(P * Q, qpipMaximum);

    auto pass = [&](bool withBonus) {
        TaxPass t;
        const Decimal bonus = withBonus ? in.py438 : kZero;
        Decimal A = PE + bonus;
        if (PE.isZero()) {
            Decimal normal = employee.py128;
            if (normal.isZero()) normal = (employee.py1a9 + employee.py1b0) * P;
            if (normal.isZero()) normal = employee.py126 * employee.py127 * P;
            A = bonus + normal;
        }
        if (!flatCommission) {
            if (PE.isZero() && !in.py406.isZero())
                A = P * in.py406 + bonus;
            else if (!PE.isZero())
                A = A + P * in.py406;
        }
        if (!on(employee.py1a1)) A = A - P * employee.py149;
        A = A - P * enhancedOnPay - (withBonus ? enhancedOnBonus : kZero);
        A = atLeastZero(A);

        const Decimal K1 = fedLow * employee.py135;
        const Decimal K2 = fedLow * pensionCredited + fedLow * insuranceCredited +
                           fedLow * parentalCredited;
        const Decimal K3 = in.py427;
        const Decimal K4 = std::min(fedLow * A, fedLow * s.federalEmploymentAmount);
        Detail2Factors& f = t.factors;
        f[kP] = P;
        f[kC] = C;
        f[kEI] = EI;
        f[kK1] = K1;
        f[kK2] = K2;
        f[kK3] = K3;
        f[kK4] = K4;
        Decimal T1, T2;
        if (quebec) {
            const Decimal quebecIncome = A + P * employee.py156;
            const TaxBracket& qb = bracketOf(s.quebecBrackets, quebecIncome);
            const Decimal Y = atLeastZero(qb.rate * quebecIncome - qb.constant -
                                          s.quebecPersonalCreditRate * employee.py136);
            t.py416 = arguments.keepProvincial ? l.py416 : cents(Y / P);
            const Decimal federalIncome = A + P * employee.py132;
            const TaxBracket& fb = bracketOf(s.federalBrackets, federalIncome);
            const Decimal T3 =
                atLeastZero(fb.rate * federalIncome - fb.constant - K1 - K2 - K3 - K4);
            T1 = atLeastZero(T3 - s.quebecAbatement * T3);
            f[kA] = federalIncome;
            f[kK] = fb.constant;
            f[kKP] = qb.constant;
            f[kK1P] = employee.py136;
            f[kY] = Y;
            f[kT3] = T3;
        } else {
            const TaxBracket& fb = bracketOf(s.federalBrackets, A);
            const Decimal T3 = atLeastZero(fb.rate * A - fb.constant - K1 - K2 - K3 - K4);
            T1 = T3;
            const ProvinceTaxTable& p = *province;
            const TaxBracket& pb = bracketOf(p.brackets, A);
            const Decimal L = p.lowestRate();
            const Decimal K1P = L * employee.py136;
            const Decimal K2P = L * pensionCredited + L * insuranceCredited;
            const Decimal K4P =
                p.employmentAmount ? std::min(L * A, L * *p.employmentAmount) : kZero;
            const Decimal K5P =
                p.supplementalCredit
                    ? atLeastZero((K1P + K2P - p.supplementalCredit->threshold) *
                                  p.supplementalCredit->factor)
                    : kZero;
            const Decimal T4 =
                atLeastZero(pb.rate * A - pb.constant - K1P - K2P - K4P - K5P);
            Decimal V1, V2, S;
            if (p.lowIncomeReduction) {
                const LowIncomeReduction& r = *p.lowIncomeReduction;
                if (A <= r.threshold)
                    S = std::min(T4, r.amount);
                else if (A <= r.end)
                    S = atLeastZero(std::min(T4, r.amount - (A - r.threshold) * r.rate));
            }
            for (const SurtaxStep& step : p.surtax)
                if (T4 > step.threshold) V1 = V1 + step.rate * (T4 - step.threshold);
            for (const PremiumStep& step : p.healthPremium)
                if (A > step.threshold)
                    V2 = std::min(step.cap, step.base + step.rate * (A - step.threshold));
            if (p.taxReduction) S = atLeastZero(std::min(T4 + V1, *p.taxReduction - (T4 + V1)));
            T2 = T4 + V1 + V2 - S;
            t.py416 = arguments.keepProvincial ? l.py416 : kZero;
            f[kA] = A;
            f[kK] = fb.constant;
            f[kKP] = pb.constant;
            f[kK1P] = K1P;
            f[kK2P] = K2P;
            f[kV] = pb.rate;
            f[kV1] = V1;
            f[kV2] = V2;
            f[kS] = S;
            f[kT3] = T3;
            t.t4 = T4;
            t.k4p = K4P;
            t.k5p = K5P;
        }
        f[kT1] = T1;
        f[kT2] = T2;
        t.py415 = arguments.keepFederal ? l.py415 : cents((T1 + T2) / P);
        return t;
    };

    const TaxPass withBonus = pass(true);
    const TaxPass withoutBonus = pass(false);
    l.py415 = withoutBonus.py415;
    l.py416 = withoutBonus.py416;
    const Decimal regular =
        e + in.py432 + in.py433 + in.py406 + in.py437 + in.py407 - in.py421 - in.py426;
    if ((!flatCommission && (P * regular).isZero()) || (flatCommission && PE.isZero())) {
        if (!arguments.keepFederal) l.py415 = kZero;
        if (!arguments.keepProvincial) l.py416 = kZero;
    }
    if (!arguments.keepFederal) {
        l.py415 = l.py415 + cents(P * (withBonus.py415 - withoutBonus.py415));
        l.py415 = l.py415 + cents(in.py406 * employee.py130 / kHundred);
    }
    if (!arguments.keepProvincial) {
        l.py416 = l.py416 + cents(P * (withBonus.py416 - withoutBonus.py416));
        l.py416 = l.py416 + cents(in.py406 * employee.py131 / kHundred);
    }
    result.factors = withoutBonus.factors;
    result.t4 = withoutBonus.t4;
    result.k4p = withoutBonus.k4p;
    result.k5p = withoutBonus.k5p;

    // Plans, net pay, health fund share, percentage garnishee.
    const Decimal medicalPay =
        !settings.option73 && !in.py404.isZero() ? cents(in.py403 * in.py404) : e;
    const Decimal medicalBonus = settings.option74 ? in.py438 : kZero;
    l.py441 = cents((e + in.py432 + in.py433 + in.py406 + in.py407 + in.py438) * employee.py1d7 /
                    kHundred);
    const Decimal medicalBase = medicalPay + in.py432 + in.py433 + in.py406 + in.py407;
    l.py442 = cents((medicalBase + medicalBonus) * employee.py1d9 / kHundred);
    l.py439 = l.py439 - in.garnisheePercentPart;
    Decimal net = (e + in.py432 + in.py433 + in.py406 + in.py437 + in.py438 + in.py407 + in.py457) -
                  (l.py415 + l.py416 + l.py417 + l.py418 + l.py419 + l.py421 + l.py422 + l.py423 +
                   l.py424 + l.py425 + l.py426 + l.py427 + l.py428 + l.py429 + l.py430 + l.py439 +
                   l.py440 + l.py441 + l.py444 + l.py458 + l.py459) -
                  l.py445;
    if (settings.option70)
        net = net - cents(medicalPlanEarnings(in, settings.option73, settings.option74) *
                          employee.py1d9 / kHundred);
    l.py455 = settings.de2c1.isZero() ? kZero : cents(l.py429 * settings.de2c1 / kHundred);
    net = net + l.py455;
    l.garnisheePercentPart = kZero;
    if (!employee.py1f9.isZero()) {
        const Decimal garnishee = cents(net * employee.py1f9 / kHundred);
        l.py439 = l.py439 + garnishee;
        l.garnisheePercentPart = garnishee;
        net = net - garnishee;
    }
    l.py408 = cents(net);
    return result;
}

}  // namespace torq::payroll

// DETAIL2 over the figures of the program's file: the examples of the
// deduction calculation over 2024's, each with its working, the later
// editions' against the agency's own worked examples, the accumulation of
// the second pension contributions over a year, the garnishee counted once
// and the refusals.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "payroll/detail2.h"
#include "payroll/tax_year_table.h"
#include "platform/testing/program_files.h"

namespace torq::payroll {
namespace {

// Amounts are parsed from text so that each expected value is the exact decimal written, with no
// binary rounding on the way.
Decimal d(const char* text) {
    return Decimal::parse(text);
}

// The table is read from the program's own data file at first use and kept for the whole run.
// Tests share it, and the sections taken from it stay valid because it is never destroyed between
// them.
const TaxYearTable& shippedTable() {
    static const TaxYearTable table =
        TaxYearTable::load(torq::testing::programFiles() / "tax" / "payroll_deductions.txt");
    return table;
}

// The deposit date picks the section. It is the same day as kHeader's, and must at least share its
// year, because detail2 refuses a pay dated outside the section's year.
const TaxYearSection& figures2024() {
    return shippedTable().forDeposit(Date::fromYmd(2024, 3, 15));
}

const PayFileHeader kHeader{Date::fromYmd(2024, 3, 15)};

// A weekly employee of `province` paid `salary`, with the claims 15000 and
// 12000 and no switch on.
struct Pay {
    PayLine line;
    PayEmployee employee;
    PayHistorySums history;
    PaySettings settings;
    Detail2Arguments arguments;
};

// Province codes are three positions wide, so Ontario is "ON " with a trailing blank. The salary
// goes in as the regular earnings of one pay, and the pay code W makes 52 pays a year.
Pay weekly(const char* province, const char* salary) {
    Pay p;
    // This employee number appears in the refusal messages that the last test compares word for
    // word.
    p.line.py402 = "00042";
    p.line.py443 = "W";
    p.line.py405 = d(salary);
    p.employee.py167 = province;
    p.employee.py135 = d("15000");
    p.employee.py136 = d("12000");
    // These switch on the first pension plan, EI, the Quebec plan, health insurance and QPIP, in
    // that order. With all at N nothing but tax is worked out, and a case turns on just those it
    // needs.
    p.employee.py137 = p.employee.py138 = p.employee.py158 = p.employee.py139 = p.employee.py1e2 =
        "N";
    return p;
}

// Runs on the 2024 figures whatever the case; pays of other years go through runOn.
Detail2Result run(const Pay& p) {
    return detail2(p.line, p.employee, kHeader, p.history, p.settings, p.arguments, figures2024());
}

// What a case checks: a line field, a factor, or the basic provincial tax
// and Yukon's employment credit.
struct Expect {
    std::string what;
    Decimal value;
};

// Looks a name up among the line's fields, then among the factors, and last among the three values
// the result holds apart from them. An unknown name fails the test instead of quietly comparing a
// zero.
Decimal pick(const Detail2Result& r, const std::string& what) {
    const PayLine& l = r.line;
    // Pointers to members let one table, built once, serve the line of whichever result is passed
    // in.
    static const std::vector<std::pair<std::string, Decimal PayLine::*>> fields = {
        {"py408", &PayLine::py408}, {"py415", &PayLine::py415}, {"py416", &PayLine::py416},
        {"py417", &PayLine::py417}, {"py418", &PayLine::py418}, {"py419", &PayLine::py419},
        {"py420", &PayLine::py420}, {"py439", &PayLine::py439}, {"py441", &PayLine::py441},
        {"py442", &PayLine::py442}, {"py444", &PayLine::py444}, {"py455", &PayLine::py455},
        {"py458", &PayLine::py458}, {"py459", &PayLine::py459}};
    for (const auto& [name, field] : fields)
        if (name == what) return l.*field;
    // The names stand in the order of the result's factor array, as the position found here is the
    // index used there. A factor added or moved in the calculation needs the same change in this
    // list, or values get compared under the wrong name.
    static const char* factors[] = {"P",   "A",  "C",   "EI", "K",   "KP", "K1",
                                    "K1P", "K2", "K2P", "K3", "K3P", "K4", "V",
                                    "V1",  "V2", "S",   "Y",  "T1",  "T2", "T3"};
    for (int i = 0; i < kFactorCount; ++i)
        if (what == factors[i]) return r.factors[i];
    if (what == "T4") return r.t4;
    if (what == "K4P") return r.k4p;
    if (what == "K5P") return r.k5p;
    ADD_FAILURE() << "no such value " << what;
    return {};
}

struct Case {
    const char* example;
    // The working is printed with the trace when a case fails and takes no part in the comparison,
    // so it must be kept in step with the expected values by hand.
    const char* working;
    // Runs after weekly has filled in the province and salary, so a case can override either, for
    // instance to clear the regular earnings.
    std::function<void(Pay&)> setUp;
    const char* province;
    const char* salary;
    std::vector<Expect> expected;
    int decimals = 2;  // the values compared at this many decimals
};

// Each case isolates one rule of the calculation under the 2024 figures. A rate or maximum quoted
// in a working is that year's, so a change to the 2024 section of the data file shows up here.
TEST(Detail2, TheExamplesComeOutAsWorked) {
    const std::vector<Case> cases = {
        {"ON weekly 1000.00, CPP and EI, claims 15000/12000",
         "CPP (1000 - 67.30) x 5.95% = 55.49565 -> 55.50; EI 1000 x 1.66% = 16.60. "
         "F5 = 55.50 x 1/5.95 = 9.327731; A = 52 x (1000 - 9.327731) = 51514.958. "
         "K2 = 0.15 x (52 x 55.50 x 4.95/5.95 = 2400.958) + 0.15 x 863.20 = 489.624; "
         "T3 = 0.15 A - 2250 - 489.624 - 214.95 = 4772.670. ON: V 9.15% KP 2109, K1P 606, "
         "K2P 0.0505 x 3264.158 = 164.840, T4 = 1833.778, V2 600, S 0, T2 2433.778. "
         "py415 = 7206.448 / 52 = 138.59; net 1000 - 55.50 - 16.60 - 138.59 = 789.31",
         [](Pay& p) { p.employee.py137 = p.employee.py138 = "Y"; },
         "ON ",
         "1000.00",
         {{"py417", d("55.50")},
          {"py419", d("16.60")},
          {"py415", d("138.59")},
          {"py416", d("0.00")},
          {"py408", d("789.31")}}},
        {"the factors of the ON weekly 1000.00 example",
         "as above, the pass without the bonus: P 52, C 55.50, EI 16.60, K 0, KP 2109, K1 2250, "
         "K1P 606, K3 0, K3P 0, K4 214.95, V 0.0915, V1 0, S 0, Y 0",
         [](Pay& p) { p.employee.py137 = p.employee.py138 = "Y"; },
         "ON ",
         "1000.00",
         {{"P", d("52")},         {"A", d("51514.9580")}, {"C", d("55.50")},
          {"EI", d("16.60")},     {"K", d("0")},          {"KP", d("2109")},
          {"K1", d("2250")},      {"K1P", d("606")},      {"K2", d("489.6237")},
          {"K2P", d("164.8400")}, {"K3", d("0")},         {"K3P", d("0")},
          {"K4", d("214.95")},    {"V", d("0.0915")},     {"V1", d("0")},
          {"V2", d("600")},       {"S", d("0")},          {"Y", d("0")},
          {"T1", d("4772.6700")}, {"T2", d("2433.7787")}, {"T3", d("4772.6700")}},
         4},
        {"BC weekly 500.00, CPP and EI, claims 15000/12000",
         "CPP (500 - 67.30) x 5.95% = 25.74565 -> 25.75; EI 500 x 1.66% = 8.30. "
         "F5 = 25.75/5.95 = 4.327731; A = 52 x 495.672269 = 25774.958. "
         "K2 = 0.15 x (52 x 25.75 x 4.95/5.95 = 1113.958) + 0.15 x 431.60 = 231.834; "
         "T3 = 3866.244 - 2250 - 231.834 - 214.95 = 1169.460. BC: V 5.06%, K1P 607.20, "
         "K2P 0.0506 x 1545.558 = 78.205, T4 = 1304.213 - 607.20 - 78.205 = 618.808; "
         "S = min(618.808, 547 - (25774.958 - 24338) x 3.56% = 495.844) = 495.844; "
         "T2 = 122.964; py415 = 1292.424 / 52 = 24.85",
         [](Pay& p) { p.employee.py137 = p.employee.py138 = "Y"; },
         "BC ",
         "500.00",
         {{"py417", d("25.75")}, {"py419", d("8.30")}, {"py415", d("24.85")}}},
        {"weekly 67.30 pays no CPP",
         "52 x 67.30 = 3499.60 is below the 3500.00 exemption",
         [](Pay& p) { p.employee.py137 = "Y"; },
         "ON ",
         "67.30",
         {{"py417", d("0.00")}}},
        {"py163 at 3867.50 pays no CPP",
         "55.50 more would pass the 3867.50 maximum: 3867.50 - 3867.50 = 0",
         [](Pay& p) {
             p.employee.py137 = "Y";
             // py163 is what the employee has paid into the pension plan so far this year. The
             // deduction is the smaller of the week's contribution and what is left to the
             // maximum, here nothing.
             p.employee.py163 = d("3867.50");
         },
         "ON ",
         "1000.00",
         {{"py417", d("0.00")}}},
        {"ON weekly 1000.00 with py163 at 3850.00",
         "CPP 3867.50 - 3850.00 = 17.50; F5 = 17.50/5.95 = 2.941176, A = 52 x 997.058824 = "
         "51847.059; K2 = 0.15 x (52 x 17.50 x 4.95/5.95 = 757.059) + 0.15 x 863.20 = 243.039; "
         "T3 = 7777.059 - 2250 - 243.039 - 214.95 = 5069.070; T4 = 4744.006 - 2109 - 606 - "
         "0.0505 x 1620.259 = 1947.183; T2 = 2547.183; py415 = 7616.253 / 52 = 146.47",
         [](Pay& p) {
             // EI is switched on too because this case also checks the tax, which depends on the
             // EI credit. The smaller pension contribution raises the tax twice: less is taken off
             // the income and less is credited.
             p.employee.py137 = p.employee.py138 = "Y";
             p.employee.py163 = d("3850.00");
         },
         "ON ",
         "1000.00",
         {{"py417", d("17.50")}, {"py415", d("146.47")}}},
        {"ON weekly 4000.00 without contributions",
         "A = 208000; T3 = 0.29 x 208000 - 14414 - 2250 - 214.95 = 43441.05; Ontario's "
         "bracket up to 220000: T4 = 0.1216 x 208000 - 5677 - 606 = 19009.80; V1 = 0.20 x "
         "13455.80 + 0.36 x 11901.80 = 6975.808; V2 900; S 0; T2 = 26885.608; "
         "py415 = 70326.658 / 52 = 1352.44",
         [](Pay&) {},
         "ON ",
         "4000.00",
         {{"A", d("208000")},
          {"T4", d("19009.80")},
          {"V1", d("6975.808")},
          {"V2", d("900")},
          {"S", d("0")},
          {"py415", d("1352.44")}},
         3},
        {"Yukon weekly 1000.00, claims 15000/15000, no contributions",
         "A 52000; T3 = 7800 - 2250 - 214.95 = 5335.05; K4P = min(0.064 x 52000, 0.064 x 1433) "
         "= 91.712; T4 = 3328 - 960 - 91.712 = 2276.288 = T2; py415 = 7611.338 / 52 = 146.37",
         [](Pay& p) { p.employee.py136 = d("15000"); },
         "YUK",
         "1000.00",
         {{"T2", d("2276.288")}, {"K4P", d("91.712")}, {"py415", d("146.37")}},
         3},
        {"A of 55867.00 falls in the lower bracket",
         "a line without regular earnings is taxed on the annual pay py128 55867: federal "
         "bracket 15% with K 0, Ontario 9.15% with KP 2109; the zero-earnings rule clears the tax",
         [](Pay& p) {
             p.line.py405 = Decimal();
             // The amount sits exactly on the bracket's limit, which still belongs to the lower
             // bracket. Taxed at 20.5% with K 3073 the same pay would give a T3 of 5914.785 in
             // place of 5915.10, so the case tells the two apart.
             p.employee.py128 = d("55867");
         },
         "ON ",
         "0",
         {{"A", d("55867")}, {"K", d("0")}, {"T3", d("5915.10")}, {"py415", d("0.00")}}},
        {"flat commission percents 10 and 5",
         "commission 1000 stays out of A: A 52000, T3 5335.05, T4 4758 - 2109 - 606 = 2043, "
         "V2 600, T2 2643, (5335.05 + 2643) / 52 = 153.42; py415 153.42 + 100.00, py416 "
         "0 + 50.00",
         [](Pay& p) {
             p.line.py406 = d("1000.00");
             // The two flat percents go to separate fields. The provincial one lands in py416 even
             // in Ontario, where the ordinary provincial tax is part of py415.
             p.employee.py130 = d("10");
             p.employee.py131 = d("5");
         },
         "ON ",
         "1000.00",
         {{"py415", d("253.42")}, {"py416", d("50.00")}}},
        {"the health fund share",
         "Alberta, claims 100000/100000 leave no tax; py429 50.00 x 40% = 20.00 goes back "
         "into the net pay: 1000 - 50 + 20",
         [](Pay& p) {
             // Claims this high wipe out the tax, so the net pay shows the one amount under test
             // and nothing else. The advance, option 70 and garnishee cases use the same device.
             p.employee.py135 = p.employee.py136 = d("100000");
             p.line.py429 = d("50.00");
             p.settings.de2c1 = d("40");
         },
         "AB ",
         "1000.00",
         {{"py455", d("20.00")}, {"py408", d("970.00")}}},
        {"an advance of 100.00 raises the net pay by 100.00",
         "Alberta without tax: 1000 + 100 paid out",
         [](Pay& p) {
             p.employee.py135 = p.employee.py136 = d("100000");
             // The advance is neither earnings nor a deduction: it leaves the income for tax alone
             // and is simply paid out on top.
             p.line.py457 = d("100.00");
         },
         "AB ",
         "1000.00",
         {{"py408", d("1100.00")}}},
        {"option 70 takes 2.00 more than py442",
         "medical 2%: py442 = 2% x 1000 = 20.00, kept out of the net pay; option 70 takes "
         "2% x (1000 + advance 100) = 22.00: 1100 - 22",
         [](Pay& p) {
             p.employee.py135 = p.employee.py136 = d("100000");
             // The advance is what sets the two figures apart. 2% of its 100.00 is the extra 2.00;
             // without it both the field and the amount taken would be 20.00.
             p.line.py457 = d("100.00");
             p.employee.py1d9 = d("2");
             p.settings.option70 = true;
         },
         "AB ",
         "1000.00",
         {{"py442", d("20.00")}, {"py408", d("1078.00")}}},
        {"argument 4 keeps EI and QPIP",
         "the line's 1.23 and 4.56 stay; QPP is still computed: (2000 - 134.61) x 6.40% "
         "= 119.38496 -> 119.38",
         [](Pay& p) {
             p.line.py443 = "B";
             p.employee.py158 = p.employee.py138 = p.employee.py1e2 = "Y";
             // Neither value could come from the calculation, which would give 26.40 and 9.88 on
             // this pay, so finding them afterwards proves they were left alone. The one argument
             // covers both fields but not the pension contribution.
             p.line.py419 = d("1.23");
             p.line.py444 = d("4.56");
             p.arguments.keepEi = true;
         },
         "QC ",
         "2000.00",
         {{"py419", d("1.23")}, {"py444", d("4.56")}, {"py418", d("119.38")}}},
        {"QC bi-weekly 2000.00, QPP, EI and QPIP, claims 15000/17000",
         "QPP (2000 - 134.61) x 6.40% = 119.38496 -> 119.38; EI 2000 x 1.32% = 26.40; "
         "QPIP 2000 x 0.494% = 9.88. F5 = 119.38/6.40 = 18.653125; A = 26 x 1981.346875 = "
         "51515.019; Y = 0.14 x 51515.019 - 0.20 x 17000 = 3812.103, py416 = 146.62; "
         "K2 = 0.15 x (26 x 119.38 x 5.40/6.40 = 2618.899) + 0.15 x 686.40 + 0.15 x 256.88 "
         "= 534.327; T3 = 7727.253 - 2250 - 534.327 - 214.95 = 4727.976; T1 = 0.835 T3 = "
         "3947.860; py415 = 151.84; net 2000 - 119.38 - 26.40 - 9.88 - 151.84 - 146.62",
         [](Pay& p) {
             // Pay code B makes 26 pays, so the yearly exemption of 3500.00 is 134.61 a pay.
             // Quebec's own tax goes to py416, whereas the other provinces' tax is added to the
             // federal in py415.
             p.line.py443 = "B";
             p.employee.py158 = p.employee.py138 = p.employee.py1e2 = "Y";
             p.employee.py136 = d("17000");
         },
         "QC ",
         "2000.00",
         {{"py418", d("119.38")},
          {"py419", d("26.40")},
          {"py444", d("9.88")},
          {"py416", d("146.62")},
          {"py415", d("151.84")},
          {"py408", d("1545.88")},
          {"Y", d("3812.10")},
          {"T1", d("3947.86")}}},
        {"ON weekly 1000.00 with a bonus of 5000.00",
         "CPP (6000 - 67.30) x 5.95% = 352.99565 -> 353.00, EI 99.60. F5 = 353/5.95 = "
         "59.327731, 5000/6000 of it on the bonus (49.439776), 9.887955 on the pay. Pass 2: "
         "A = 52 x 990.112045 = 51485.826, K2 = 0.15 x 3217.50 + 0.15 x 1049.12 = 639.993 "
         "(both capped), T3 4617.932, T4 0.0915 A - 2109 - 606 - 0.0505 x 4266.62 = "
         "1780.345, T2 2380.345, 134.58; pass 1: A + 5000 - 49.439776 = 56436.386, "
         "T3 = 0.205 x 56436.386 - 3073 - 2250 - 639.993 - 214.95 = 5391.516, T4 = "
         "2233.137, V2 600, T2 2833.137, 158.17; py415 = 134.58 + 52 x 23.59 = 1361.26",
         [](Pay& p) {
             p.employee.py137 = p.employee.py138 = "Y";
             // The tax on a bonus is the yearly difference it makes: the weekly tax with the bonus
             // in the annual income, less the tax without, times 52. Contributions are credited
             // only to the yearly maximum, so 52 x 99.60 = 5179.20 of EI counts as 1049.12.
             p.line.py438 = d("5000.00");
         },
         "ON ",
         "1000.00",
         {{"py417", d("353.00")}, {"py419", d("99.60")}, {"py415", d("1361.26")}}},
        {"only a bonus of 5000.00 with the annual pay 52000, CPP and EI",
         "CPP (5000 - 67.30) x 5.95% = 293.49565 -> 293.50, EI 83.00; F5 = 293.50/5.95 = "
         "49.327731, all of it on the bonus. K2 = 0.15 x 3217.50 + 0.15 x 1049.12 = 639.993 "
         "(both capped). Pass 2 on the annual pay, A 52000: T3 = 7800 - 2250 - 639.993 - "
         "214.95 = 4695.057, T4 = 4758 - 2109 - 606 - 0.0505 x 4266.62 = 1827.536, V2 600, "
         "136.97. Pass 1, A = 57000 - 49.327731 = 56950.672: T3 = 0.205 A - 3073 - 2250 - "
         "639.993 - 214.95 = 5496.945, T4 = 0.0915 A - 2930.464 = 2280.522, V2 600, 161.11. "
         "The zero-earnings rule clears 136.97, leaving 52 x 24.14 = 1255.28",
         [](Pay& p) {
             p.employee.py137 = p.employee.py138 = "Y";
             p.line.py405 = Decimal();
             p.line.py438 = d("5000.00");
             // With no regular earnings the annual pay py128 gives the income on which the bonus
             // is stacked. It decides the bracket only: the tax on that pay itself is cleared, and
             // the tax the bonus adds remains.
             p.employee.py128 = d("52000");
         },
         "ON ",
         "0",
         {{"py417", d("293.50")}, {"py419", d("83.00")}, {"py415", d("1255.28")}}},
        // Quebec's regulation (R-9, r. 2, s. 7): a fraction of a cent of
        // one-half or more counts as a cent. The QPP was cut, a cent short
        // on about one pay in four.
        {"the Quebec plan rounds a half cent up, as its regulation says",
         "QC weekly 1000.10: (1000.10 - 67.30) x 6.40% = 59.6992 -> 59.70",
         [](Pay& p) { p.employee.py158 = "Y"; },
         "QC ",
         "1000.10",
         {{"py418", d("59.70")}}},
        {"a fraction under one-half is dropped",
         "QC bi-weekly 2000.00, Revenu Quebec's exemption of 26 pays 134.61: (2000 - 134.61) x "
         "6.40% = 119.38496 -> 119.38",
         [](Pay& p) {
             // The counterpart of the case before it. The part beyond 119.38 is 0.496 of a cent,
             // just under the half that would round it up, while 59.6992 has 0.92 of a cent and
             // goes up.
             p.line.py443 = "B";
             p.employee.py158 = "Y";
         },
         "QC ",
         "2000.00",
         {{"py418", d("119.38")}}},
        {"pay above the exemption pays at least a cent (s. 7.1)",
         "QC weekly 67.31: (67.31 - 67.30) x 6.40% = 0.00064 -> 0.01",
         [](Pay& p) { p.employee.py158 = "Y"; },
         "QC ",
         "67.31",
         {{"py418", d("0.01")}}},
        {"pay codes H and O count 52 periods",
         "P of \"H\" is 52",
         [](Pay& p) { p.line.py443 = "H"; },
         "ON ",
         "1000.00",
         {{"P", d("52")}}},
        {"arguments 8 and 9 keep py458 and py459",
         "3000 a week with the year's earlier earnings at 69000: CPP2 would be 4% of 3000 = "
         "120.00, QPP2 likewise; the line's 7.00 and 8.00 stay",
         [](Pay& p) {
             p.employee.py137 = p.employee.py158 = "Y";
             // The year's earnings are already past the 68500 where second contributions begin, so
             // the whole 3000.00 would count and an unheeded argument would show as 120.00.
             p.history.pensionableEarnings = d("69000");
             p.line.py458 = d("7.00");
             p.line.py459 = d("8.00");
             p.arguments.keepCpp2 = p.arguments.keepQpp2 = true;
         },
         "ON ",
         "3000.00",
         {{"py458", d("7.00")}, {"py459", d("8.00")}}},
        {"health insurance at 1.95% of a pay outside Quebec",
         "1234.56 x 1.95% = 24.07392, cut to 24.07",
         [](Pay& p) {
             p.employee.py139 = "Y";
             p.settings.py701 = d("1.95");
             // Both rates are set so that a wrong choice shows: 4.26% of 1234.56 would be 52.59.
             // Outside Quebec the pay takes py701.
             p.settings.py702 = d("4.26");
         },
         "ON ",
         "1234.56",
         {{"py420", d("24.07")}}},
        {"NU weekly 1000.00, CPP and EI, claims 15000/12000",
         "as the ON example federally: T3 4772.670. NU: V 4%, KP 0, K1P 0.04 x 12000 = 480, "
         "K2P 0.04 x 3264.158 = 130.566, T4 = 0.04 x 51514.958 - 610.566 = 1450.032, no "
         "specifics; py415 = 6222.702 / 52 = 119.67",
         [](Pay& p) { p.employee.py137 = p.employee.py138 = "Y"; },
         "NU ",
         "1000.00",
         {{"py415", d("119.67")}, {"T2", d("1450.032")}, {"K1P", d("480")}},
         3},
        {"the history of the year caps the pension credit",
         "history pension 3860.00: C = 3867.50 - 3860.00 = 7.50",
         [](Pay& p) {
             p.employee.py137 = "Y";
             // The year's pension comes from two places. The deduction goes by the employee's
             // total py163, which is still zero, so 55.50 is taken. The factor C goes by the
             // history sum, and only 7.50 is left there.
             p.history.pension = d("3860.00");
         },
         "ON ",
         "1000.00",
         {{"py417", d("55.50")}, {"C", d("7.50")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.example) + ": " + c.working);
        // Each case gets a fresh pay, so nothing that one case sets can reach the next.
        Pay p = weekly(c.province, c.salary);
        c.setUp(p);
        const Detail2Result r = run(p);
        // The refusal text is read only when the check fails, which is exactly when there is one.
        // A refusal ends the whole test, so later cases are then not tried.
        ASSERT_FALSE(r.refused) << *r.refused;
        // Values are compared as text at the case's number of decimals, because factors carry more
        // digits than a working gives. The expected value goes through the same formatting.
        for (const Expect& e : c.expected)
            EXPECT_EQ(e.value.toString(c.decimals), pick(r, e.what).toString(c.decimals)) << e.what;
    }
}

// A full year is played week by week, carrying the totals forward as posting would. Both plans run
// through the same loop and differ only in the fields they read and write.
TEST(Detail2, SecondPensionContributionsFollowTheFirstToTheirMaxima) {
    // 3000.00 a week all year: the first contribution stops at its maximum,
    // the second runs on the earnings above 68500 up to 188.00.
    for (const char* province : {"ON ", "QC "}) {
        SCOPED_TRACE(province);
        const bool quebec = std::string(province) == "QC ";
        Pay p = weekly(province, "3000.00");
        (quebec ? p.employee.py158 : p.employee.py137) = "Y";
        Decimal first, second;
        int weekSecondStarted = 0;
        // The maxima are reached by about the middle of the year. The remaining weeks prove that
        // nothing more is taken once they are.
        for (int week = 1; week <= 52; ++week) {
            // Working on a copy keeps each week's line clean; only the earnings and the two
            // contribution totals pass from one week to the next.
            Pay w = p;
            // These are the earnings before this pay: zero in week 1 and 66000 in week 23.
            // Counting the current pay here as well would start the second contributions a week
            // early.
            w.history.pensionableEarnings = d("3000.00") * Decimal::fromInt(week - 1);
            (quebec ? w.employee.py164 : w.employee.py163) = first;
            (quebec ? w.employee.py1g6 : w.employee.py1g5) = second;
            const Detail2Result r = run(w);
            ASSERT_FALSE(r.refused);
            // In Ontario 22 weeks of 174.50 make 3839.00 and week 23 adds the last 28.50. In
            // Quebec 22 weeks of 187.69 make 4129.18 and week 23 adds 30.82.
            first += quebec ? r.line.py418 : r.line.py417;
            const Decimal two = quebec ? r.line.py459 : r.line.py458;
            if (!two.isZero() && !weekSecondStarted) weekSecondStarted = week;
            second += two;
            // The employee is in one plan only, so the other plan's second contribution must stay
            // at zero all year.
            EXPECT_TRUE((quebec ? r.line.py458 : r.line.py459).isZero());
        }
        EXPECT_EQ(quebec ? d("4160.00") : d("3867.50"), first);
        // The second contributions come in three pays: 500 x 4% = 20.00 in week 23, 3000 x 4% =
        // 120.00 in week 24, and the last 48.00 in week 25.
        EXPECT_EQ(d("188.00"), second);
        // 22 weeks make 66000; the 23rd passes 68500 by 500, the 4% of which
        // is the first second contribution.
        EXPECT_EQ(23, weekSecondStarted);
    }
}

TEST(Detail2, SecondContributionsFollowThePensionSwitches) {
    Pay p = weekly("ON ", "3000.00");
    // With 69000 earned so far, a second contribution of 120.00 would fall due if either plan were
    // on. Both switches are at N, so the zeros come from them and not from the earnings.
    p.history.pensionableEarnings = d("69000");
    const Detail2Result r = run(p);
    EXPECT_TRUE(r.line.py458.isZero());
    EXPECT_TRUE(r.line.py459.isZero());
}

// The line's garnishee field holds the fixed amount and the percentage part together once
// calculated, so a recalculation has to know which part it added itself.
TEST(Detail2, APercentageGarnisheeCountsOnceHoweverOftenTheLineIsCalculated) {
    Pay p = weekly("AB ", "1000.00");
    p.employee.py135 = p.employee.py136 = d("100000");
    p.employee.py1f9 = d("10");
    p.line.py439 = d("25.00");  // the employee's fixed garnishee
    Detail2Result r = run(p);
    // 10% of the net pay 1000 - 25 = 975
    EXPECT_EQ(d("122.50"), r.line.py439);
    EXPECT_EQ(d("877.50"), r.line.py408);
    for (int again = 0; again < 2; ++again) {
        // The finished line is fed back in, as happens when a user saves it again. Taking the
        // 122.50 as the fixed amount would add 10% of 877.50, or 87.75, and give 210.25. Two
        // rounds show that the figures have settled.
        p.line = r.line;
        r = run(p);
        EXPECT_EQ(d("122.50"), r.line.py439);
        EXPECT_EQ(d("877.50"), r.line.py408);
    }
}

// A weekly employee of the later editions, paid on `deposit` by the section
// in force then.
Detail2Result runOn(const Pay& p, Date deposit) {
    // The header and the section come from the same date, so their years cannot disagree here. The
    // refusal test calls detail2 directly when it wants them to.
    return detail2(p.line, p.employee, PayFileHeader{deposit}, p.history, p.settings,
                   p.arguments, shippedTable().forDeposit(deposit));
}

struct DatedCase {
    const char* example;
    const char* working;
    // Picks the section of the data file as well as the pay's date, so one case can sit in the
    // second half of a year whose figures changed in July.
    Date deposit;
    std::function<void(Pay&)> setUp;
    const char* province;
    const char* salary;
    std::vector<Expect> expected;
};

// The expected amounts come from outside the program wherever a case names such a source, which
// checks the figures in the data file as much as the calculation. The loop differs from the 2024
// one only in the deposit date and in comparing at two decimals throughout.
TEST(Detail2, TheLaterEditionsComeOutAsTheAgencyWorksThem) {
    // Shared by the three Ontario cases with claim code 1. It sets only the switches and claims,
    // so a case adds what is special to it afterwards.
    auto ontario2026 = [](Pay& p) {
        p.employee.py137 = p.employee.py138 = "Y";
        p.employee.py135 = d("16452");  // claim code 1, 2026
        p.employee.py136 = d("12989");
    };
    const std::vector<DatedCase> cases = {
        {"the agency's Ontario tables of January 2026, step-by-step example 1: weekly 1300.00, "
         "RRSP 80.00 at source, claim code 1",
         "CPP 0.0595 x (1300 - 3500/52) = 73.35; EI 0.0163 x 1300 = 21.19; federal credits "
         "0.14 x (16452 + 3173.04 + 1101.88 + 1501) = 3111.91 (K1 2303.28, K2 598.49, K4 210.14); "
         "Ontario credits 0.0505 x (12989 + 3173.04 + 1101.88) = 871.83; health premium 600; "
         "annual tax 9222.11, 177.35 a week. (The example rounds the enhanced CPP share to 12.33 "
         "and the base share to 61.02 before annualizing, A 62798.84 and K2 598.49; unrounded "
         "they are 62798.96 and 598.51, the same to the cent a week.)",
         Date::fromYmd(2026, 3, 13),
         [&](Pay& p) {
             ontario2026(p);
             // The contribution taken at source lowers the income before tax, together with the
             // enhanced pension share: 52 x (1300 - 80 - 12.33) = 62798.84. It does not lower the
             // base for the pension or EI.
             p.line.py426 = d("80.00");
         },
         "ON ",
         "1300.00",
         {{"py417", d("73.35")},
          {"py419", d("21.19")},
          {"K1", d("2303.28")},
          {"K4", d("210.14")},
          {"V2", d("600.00")},
          {"py415", d("177.35")}}},
        {"the same tables, step-by-step example 2: weekly 1600.00 with the CPP and EI maxima "
         "reached, 24.00 of CPP2 and 75200.00 of pensionable earnings so far",
         "CPP2 = min(416.00 - 24.00, (75200 + 1600 - 75200) x 0.04) = 64.00; A = 52 x 1536 = "
         "79872.00; the credits take the reached maxima: federal 0.14 x (16452 + 3519.45 + "
         "1123.07 + 1501) = 3163.37, T1 = 16373.76 - 3804 - 3163.37 = 9406.39; Ontario "
         "7308.29 - 2210 - 0.0505 x (12989 + 3519.45 + 1123.07) = 4207.90, health premium 750, "
         "T2 4957.90; 14364.29 / 52 = 276.24",
         Date::fromYmd(2026, 10, 2),
         [&](Pay& p) {
             ontario2026(p);
             // The employee's totals stand at the year's maxima, so neither the first contribution
             // nor EI is taken, yet both are credited in full against the tax.
             p.employee.py163 = d("4230.45");
             p.employee.py165 = d("1123.07");
             p.employee.py1g5 = d("24.00");
             // The earnings so far equal the point where second contributions begin, so all
             // 1600.00 of this pay counts. The 392.00 still open under the yearly maximum is not
             // the limit here.
             p.history.pensionableEarnings = d("75200.00");
         },
         "ON ",
         "1600.00",
         {{"py417", d("0.00")},
          {"py419", d("0.00")},
          {"py458", d("64.00")},
          {"A", d("79872.00")},
          {"T1", d("9406.39")},
          {"T2", d("4957.90")},
          {"py415", d("276.24")}}},
        {"Ontario, weekly 1000.00 in 2026, claim code 1, as a published comparison with the "
         "agency's online calculator gives it: federal 81.61, Ontario 45.80",
         "CPP 55.50, EI 16.30; A = 52 x (1000 - 55.50/5.95) = 51514.958; federal 0.14 A - "
         "2303.28 - 0.14 x (2400.958 + 847.60) - 210.14 = 4243.876 (81.61); Ontario 0.0505 A - "
         "655.9445 - 0.0505 x 3248.558 + 600 = 2381.509 (45.80); py415 127.41",
         Date::fromYmd(2026, 5, 8),
         ontario2026,
         "ON ",
         "1000.00",
         {{"py417", d("55.50")}, {"py419", d("16.30")}, {"py415", d("127.41")}}},
        {"the same pay on 31 December 2026 with both claims left at 0 (claim code 0): the "
         "federal and Ontario tax together in py415, nothing in py416 outside Quebec",
         "A 51514.958 as above; federal 0.14 A - 0 - 0.14 x 3248.558 - 210.14 = 6547.156; "
         "Ontario 0.0505 A - 0 - 0.0505 x 3248.558 = 2437.453, surtax 0 (under 5818), health "
         "premium 600 (450 + 25 % over 48000, at most 600), reduction 600 - 2437.453 below 0 "
         "so 0: T2 3037.453; 9584.609 / 52 = 184.32",
         Date::fromYmd(2026, 12, 31),
         [](Pay& p) {
             p.employee.py137 = p.employee.py138 = "Y";
             // A claim of zero is a real claim, not a missing one, and no basic amount may be put
             // in its place. It removes the credits K1 and K1P, (2303.28 + 655.94) / 52, which is
             // the 56.91 a week between this tax and the 127.41 of the case before.
             p.employee.py135 = p.employee.py136 = d("0");
         },
         "ON ",
         "1000.00",
         {{"py417", d("55.50")},
          {"py419", d("16.30")},
          {"T3", d("6547.16")},
          {"T4", d("2437.45")},
          {"V2", d("600.00")},
          {"S", d("0.00")},
          {"T2", d("3037.45")},
          {"py415", d("184.32")},
          {"py416", d("0.00")}}},
        {"Alberta from July 2025: the 6 % first bracket and the supplemental credit, weekly "
         "3000.00, claims 16129 and 70000",
         "CPP 174.50, EI 49.20, credited at their maxima 3356.10 and 1077.48; A = 52 x (3000 - "
         "174.50/5.95) = 154474.958. Federal at 26 %, K 10041, credits at 14 %: K1 2258.06, K2 "
         "620.7012, K4 205.94, T3 27037.788. Alberta at 12 %, K 5425, credits at 6 %: K1P 4200, "
         "K2P 266.0148, K5P (4466.0148 - 3600) x 0.04/0.06 = 577.3432, T4 8068.637; "
         "35106.425 / 52 = 675.12",
         Date::fromYmd(2025, 9, 12),
         [](Pay& p) {
             p.employee.py137 = p.employee.py138 = "Y";
             p.employee.py135 = d("16129");
             // A claim this high is needed to bring out K5P, which counts only the part of the
             // provincial credits above 3600. Here 0.06 x 70000 = 4200 passes that even before the
             // contributions are credited.
             p.employee.py136 = d("70000");
         },
         "AB ",
         "3000.00",
         {{"py417", d("174.50")},
          {"py419", d("49.20")},
          {"K5P", d("577.34")},
          {"T4", d("8068.64")},
          {"py415", d("675.12")}}},
    };
    for (const DatedCase& c : cases) {
        SCOPED_TRACE(std::string(c.example) + ": " + c.working);
        Pay p = weekly(c.province, c.salary);
        c.setUp(p);
        const Detail2Result r = runOn(p, c.deposit);
        ASSERT_FALSE(r.refused) << *r.refused;
        for (const Expect& e : c.expected)
            EXPECT_EQ(e.value.toString(2), pick(r, e.what).toString(2)) << e.what;
    }
}

// A refusal must name the employee and the missing table and leave the line as it came in, so that
// a pay without figures is not half calculated.
TEST(Detail2, AProvinceOrYearWithoutATableIsRefusedAndNothingIsWritten) {
    const struct {
        const char* province;
        Date deposit;
        // Turns on the Quebec plan beside the first one. In the last case this alone causes the
        // refusal: Ontario has a table for 2027, but the Quebec plan has no figures for it.
        bool quebecPension;
        const char* message;
    } cases[] = {
        // A blank province names the box it is set in.
        {"   ", Date::fromYmd(2024, 3, 15), false,
         "EMPLOYEE 00042 HAS NO PROVINCE OF EMPLOYMENT: set it on the Taxes page of the "
         "Employee Master File."},
        // British Columbia's July 2026 reduction is not in the file.
        {"BC ", Date::fromYmd(2026, 8, 14), false,
         "NO PAYROLL TAX TABLE FOR PROVINCE \"BC \" OF EMPLOYEE 00042"},
        // Quebec's own figures of 2027 are not in the file.
        {"QC ", Date::fromYmd(2027, 1, 15), true,
         "NO PAYROLL TAX TABLE FOR PROVINCE \"QC \" OF EMPLOYEE 00042"},
        {"ON ", Date::fromYmd(2027, 1, 15), true,
         "NO QUEBEC PENSION PLAN FIGURES FOR 2027 OF EMPLOYEE 00042"},
    };
    for (const auto& c : cases) {
        Pay p = weekly(c.province, "1000.00");
        p.employee.py137 = p.employee.py138 = "Y";
        if (c.quebecPension) p.employee.py158 = "Y";
        // A tax the calculation would not arrive at, put in beforehand. Finding 9.99 afterwards
        // shows the field was not touched, and the zeros in py417 and py408 show that no
        // contribution or net pay was written either.
        p.line.py415 = d("9.99");
        const Detail2Result r = runOn(p, c.deposit);
        ASSERT_TRUE(r.refused) << c.province;
        EXPECT_EQ(c.message, *r.refused);
        EXPECT_EQ(d("9.99"), r.line.py415);
        EXPECT_TRUE(r.line.py417.isZero());
        EXPECT_TRUE(r.line.py408.isZero());
    }
    // A pay whose deposit year is not the section's.
    Pay p = weekly("ON ", "1000.00");
    // The 2024 section is handed over with a 2040 date, a pairing that runOn cannot produce. The
    // message names the year of the deposit, not that of the section.
    const Detail2Result r = detail2(p.line, p.employee, PayFileHeader{Date::fromYmd(2040, 1, 5)},
                                    p.history, p.settings, p.arguments, figures2024());
    ASSERT_TRUE(r.refused);
    EXPECT_EQ("NO PAYROLL TAX TABLE FOR 2040", *r.refused);
    // Outside Quebec, an employee paying no QPP is paid in 2027.
    Pay ontario = weekly("ON ", "1000.00");
    // The same province and year as the last refusal above, but without the Quebec plan switch, so
    // the figures it lacks are not needed and the pay goes through.
    ontario.employee.py137 = ontario.employee.py138 = "Y";
    const Detail2Result paid = runOn(ontario, Date::fromYmd(2027, 1, 15));
    ASSERT_FALSE(paid.refused) << *paid.refused;
    // (1000 - 67.30) x 5.75 % = 53.63025; 1000 x 1.64 %
    EXPECT_EQ(d("53.63"), paid.line.py417);
    EXPECT_EQ(d("16.40"), paid.line.py419);
}

}  // namespace
}  // namespace torq::payroll

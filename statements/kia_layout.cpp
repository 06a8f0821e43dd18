// The KIA layout of the statistics: 162 fields on the six pages in the KIA
// arrangement, and the KIA sales account map of four-digit accounts.
#include <string>

#include "statements/layout_builder.h"
#include "statements/statistics_layout.h"

namespace torq::statements {

namespace {

using detail::headings;
using detail::LayoutBuilder;
using K = FigureKind;
using C = Calculation;
using R = StatementReading;

// A department of pages 5 and 6: its lines and, line by line, the account
// that counts in the line's field.
struct DepartmentLine {
    const char* account;
    int number;
    const char* caption;
};

StatisticsLayout buildKia() {
    LayoutBuilder b("KIA");
    // Page 1 "Assets".
    const int inventories =
        b.block({.page = 1,
                 .heading = "INVENTORIES",
                 .columnHeadings = headings({"CAR", "TRUCK"}),
                 .lines = {"Demos", "New Vehicles", "Total New Vehicles", "Used Vehicles"}});
    b.box(103, inventories, 0, 0, K::Units, C::Counted, R::Point);
    b.box(105, inventories, 0, 1, K::Units, C::Counted, R::Point);
    b.box(104, inventories, 1, 0, K::Units, C::Counted, R::Point);
    b.box(106, inventories, 1, 1, K::Units, C::Counted, R::Point);
    for (int i = 0; i < 2; ++i) {
        StatisticsField& total =
            b.box(107 + i, inventories, 2 + i, 0, K::Units, C::Counted, R::Point);
        total.before = {"Total UNITS", "("};
        total.after = {")"};
        total.name = i == 0 ? "INVENTORIES, Total New Vehicles, Total UNITS"
                            : "INVENTORIES, Used Vehicles, Total UNITS";
    }
    const int units =
        b.block({.page = 1, .heading = "UNITS", .lines = {"Lease Vehicles", "Rental Vehicles"}});
    b.box(109, units, 0, 0, K::Units, C::Typed, R::Point);
    b.box(110, units, 1, 0, K::Units, C::Typed, R::Point);
    const int payable =
        b.block({.page = 1,
                 .side = 1,
                 .heading = "ACCOUNTS PAYABLE",
                 .lines = {"Unabsorbed Overhead Current Month", "Unabsorbed Overhead YTD",
                           "Net Working Capital Requirement", "Actual Working Capital",
                           "Absorption Current Month", "Absorption YTD"},
                 .note = "(Working Capital = Current Assets - Current Liabilities & Long Term "
                         "Debt)"});
    // The statement prints 121 to 124 on line 165, whose c and d are the
    // month's and the year's absorption (worked out there when both are 0),
    // and 125 and 126 on line 167: the boxes keep the form's order of the
    // six figures and go to those fields.
    const int fields[] = {125, 126, 121, 122, 123, 124};
    for (int i = 0; i < 6; ++i) {
        StatisticsField& f =
            b.box(fields[i], payable, i, 0, i < 4 ? K::Amount : K::Percent, C::Typed, R::Point);
        if (i < 4)
            f.before = {"$"};
        else
            f.after = {"%"};
    }

    // Page 2 "Liabilities".
    const int debt =
        b.block({.page = 2,
                 .heading = "LONG TERM DEBT",
                 .columnHeadings = headings({"AMT. DUE < 1 YEAR"}),
                 .lines = {"Notes - Capital Loans", "Mortgages Payable", "Other Notes & Contracts",
                           "Owners / Officers", "(memo) Amt. Due < 1 Yr."}});
    for (int i = 0; i < 5; ++i) b.box(127 + i, debt, i, 0, K::Amount, C::Typed, R::Point);
    const int months = b.block({.page = 2,
                                .side = 1,
                                .heading = "CURRENT EARNINGS BEFORE TAX",
                                .columnHeadings = {{{"RETAIL", 3}},
                                                   {{"NEW UNITS", 2}, {"", 1}},
                                                   {{"CAR"}, {"TRUCK"}, {"USED"}}},
                                .lines = detail::monthLines()});
    for (int m = 0; m < 12; ++m)
        for (int c = 0; c < 3; ++c)
            b.box(132 + 12 * c + m, months, m, c, K::Units, C::Typed, R::Point);

    // Page 3 "Personnel & Labour Rates".
    const int personnel = b.block(
        {.page = 3,
         .heading = "PERSONNEL SUMMARY",
         .columnHeadings = headings({"NEW", "USED", "F&I", "SERVICE", "PARTS", "BODY", "L&R"}),
         .lines = {"Dealer(s)", "Salespersons", "Managers", "Technicians", "Clerical", "Other"}});
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            b.box(168 + 6 * c + r, personnel, r, c, K::Headcount, C::Typed, R::Point);
    const int rates = b.block({.page = 3,
                               .heading = "LABOUR RATES",
                               .columnHeadings = headings({"MECH.", "BODY"}),
                               .lines = {"Customer Selling Rate", "Warranty Selling Rate",
                                         "Internal Selling Rate", "Average Technician Wage"}});
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            b.box(210 + 4 * c + r, rates, r, c, K::Rate, C::Typed, R::Point);

    // Page 4 "Inventory".
    detail::addAgingPage(b, 218, R::Point);

    // Pages 5 "Sales (Departments)" and 6 "F&I Department": each line's
    // units, counted through the map; the map is these lines in order.
    const auto department = [&](int page, int side, const char* heading, const char* column,
                                std::vector<DepartmentLine> lines) {
        std::vector<std::string> captions;
        for (const DepartmentLine& l : lines) captions.push_back(l.caption);
        const int block = b.block({.page = page,
                                   .side = side,
                                   .heading = heading,
                                   .columnHeadings = headings({column}),
                                   .lines = std::move(captions)});
        for (size_t i = 0; i < lines.size(); ++i) {
            b.box(lines[i].number, block, int(i), 0, K::Units, C::Map, R::Period);
            b.account(lines[i].account, lines[i].number);
        }
    };
    department(5, 0, "NEW VEHICLE DEPARTMENT", "UNITS",
               {{"4000 ", 234, "Rio 4-Door"},
                {"4005 ", 235, "Spectra 4-Door"},
                {"4020 ", 236, "Rio 5-Door"},
                {"4025 ", 237, "Spectra 5-Door"},
                {"4030 ", 238, "Magentis"},
                {"4040 ", 239, "Sportage"},
                {"4050 ", 240, "Sedona"},
                {"4060 ", 241, "\"BL\" - SUV"},
                {"4200 ", 299, "Fleet"}});
    department(
        5, 0, "USED VEHICLE DEPARTMENT", "UNITS",
        {{"4300 ", 242, "Used Vehicles - Retail"}, {"4320 ", 243, "Used Vehicles - Wholesale"}});
    department(5, 1, "SERVICE DEPARTMENT", "UNITS",
               {{"4400 ", 247, "Customer Mechanical Labour"},
                {"4420 ", 248, "Internal Mechanical Labour"},
                {"4430 ", 249, "Warranty Claims Labour"},
                {"4440 ", 250, "Sublet Repairs"},
                {"4450 ", 251, "Miscellaneous Labour"}});
    department(5, 1, "PARTS DEPARTMENT", "UNITS",
               {{"4500 ", 252, "P&A - R.O. - Mechanical"},
                {"4510 ", 253, "P&A - R.O. - Internal"},
                {"4520 ", 254, "P&A - Warranty Claims"},
                {"4530 ", 255, "P&A - R.O. - Body Shop"},
                {"4540 ", 256, "P&A - Counter Retail"},
                {"4550 ", 257, "P&A - Wholesale"},
                {"4560 ", 258, "Tires"},
                {"4570 ", 259, "Oil & Lubricants"},
                {"4580 ", 260, "Miscellaneous"}});
    department(5, 1, "BODY SHOP", "UNITS",
               {{"4600 ", 261, "Customer Body Shop Labour"},
                {"4610 ", 262, "Internal Body Shop Labour"},
                {"4620 ", 263, "Warranty Claims Labour"},
                {"4640 ", 264, "Sublet Repairs"},
                {"4650 ", 265, "Body Shop Materials"}});
    department(5, 0, "LEASE & RENTAL DEPARTMENT", "UNITS",
               {{"4700 ", 244, "Lease Income"},
                {"4750 ", 245, "Rental Income"},
                {"4780 ", 246, "Lease & Rental Disposal Income"}});
    department(6, 0, "F&I DEPARTMENT", "CONTRACTS",
               {{"4800 ", 266, "After Market Products - New"},
                {"4810 ", 267, "Service Contrats - New"},
                {"6820 ", 268, "Finance Income - New"},
                {"6830 ", 269, "Insurance Income - New"},
                {"4850 ", 270, "After Market Products - Used"},
                {"4860 ", 271, "Service Contracts - Used"},
                {"6870 ", 272, "Finance Income - Used"},
                {"6880 ", 273, "Insurance Income Used"}});
    return b.take();
}

}  // namespace

const StatisticsLayout& kiaLayout() {
    static const StatisticsLayout layout = buildKia();
    return layout;
}

}  // namespace torq::statements

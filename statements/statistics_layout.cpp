// The standard and MAZDA layouts of the statistics, the look-ups every
// layout shares, and integratefield.
#include "statements/statistics_layout.h"

#include <algorithm>
#include <stdexcept>

#include "platform/value/utf8.h"
#include "statements/layout_builder.h"

namespace torq::statements {

namespace detail {

std::vector<std::vector<HeadingSpan>> headings(std::initializer_list<const char*> texts) {
    std::vector<HeadingSpan> row;
    for (const char* t : texts) row.push_back({t, 1});
    return {row};
}

int LayoutBuilder::block(StatisticsBlock block) {
    layout_.blocks.push_back(std::move(block));
    return int(layout_.blocks.size()) - 1;
}

StatisticsField& LayoutBuilder::box(int number, int block, int line, int column, FigureKind kind,
                                    Calculation calculation, StatementReading reading) {
    StatisticsField f;
    f.number = number;
    f.block = block;
    f.line = line;
    f.column = column;
    f.kind = kind;
    f.calculation = calculation;
    f.reading = reading;
    layout_.fields.push_back(std::move(f));
    return layout_.fields.back();
}

StatisticsLayout LayoutBuilder::take() {
    const auto place = [this](const StatisticsField& f) {
        const StatisticsBlock& b = layout_.blocks[size_t(f.block)];
        return std::pair(b.page, b.side);
    };
    std::stable_sort(
        layout_.fields.begin(), layout_.fields.end(),
        [&](const StatisticsField& a, const StatisticsField& b) { return place(a) < place(b); });
    return std::move(layout_);
}

void addAgingPage(LayoutBuilder& b, int first, StatementReading reading) {
    const int aging =
        b.block({.page = 4,
                 .heading = "INVENTORY AGING",
                 .columnHeadings = {{{"NEW VEHICLES", 2}, {"USED VEHICLES", 2}},
                                    {{"UNITS"}, {"DOLLARS"}, {"UNITS"}, {"DOLLARS"}}},
                 .lines = {"0 - 30 Days", "31 - 60 Days", "61 - 90 Days", "Over 90 Days"}});
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            b.box(first + 4 * c + r, aging, r, c, c % 2 ? FigureKind::Amount : FigureKind::Units,
                  Calculation::Counted, reading);
}

std::vector<std::string> monthLines() {
    return {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}

}  // namespace detail

namespace {

using detail::headings;
using detail::LayoutBuilder;
using K = FigureKind;
using C = Calculation;
using R = StatementReading;

// The heading of the column `column` in a block's last row of headings.
std::string columnHeading(const StatisticsBlock& block, int column) {
    if (block.columnHeadings.empty()) return {};
    int at = 0;
    for (const HeadingSpan& h : block.columnHeadings.back()) {
        if (column < at + h.columns) return h.text;
        at += h.columns;
    }
    return {};
}

// The heading spanning `column` in the rows above the last, top first.
std::vector<std::string> groupHeadings(const StatisticsBlock& block, int column) {
    std::vector<std::string> out;
    for (size_t r = 0; r + 1 < block.columnHeadings.size(); ++r) {
        int at = 0;
        for (const HeadingSpan& h : block.columnHeadings[r]) {
            if (column < at + h.columns) {
                if (!h.text.empty()) out.push_back(h.text);
                break;
            }
            at += h.columns;
        }
    }
    return out;
}

// The standard layout's pages; MAZDA changes captions and the map of it.
StatisticsLayout buildStandard(const char* maker) {
    LayoutBuilder b(maker);
    // Page 1 "Assets".
    const int inventories =
        b.block({.page = 1,
                 .section = "WORKING ASSETS",
                 .heading = "INVENTORIES",
                 .columnHeadings = headings({"CAR", "TRUCK"}),
                 .lines = {"New - Standard", "New - Other", "Demonstrators - Standard",
                           "Demonstrators - Other"}});
    b.box(103, inventories, 0, 0, K::Units, C::Counted, R::Point);
    b.box(104, inventories, 0, 1, K::Units, C::Counted, R::Point);
    b.box(116, inventories, 1, 0, K::Units, C::Zeroed, R::Point);
    b.box(117, inventories, 1, 1, K::Units, C::Zeroed, R::Point);
    b.box(118, inventories, 2, 0, K::Units, C::Counted, R::Point);
    b.box(119, inventories, 2, 1, K::Units, C::Counted, R::Point);
    b.box(120, inventories, 3, 0, K::Units, C::Typed, R::Point);
    b.box(121, inventories, 3, 1, K::Units, C::Typed, R::Point);
    // The new-vehicle units by model, four boxes a line.
    const int models = b.block({.page = 1,
                                .section = "WORKING ASSETS",
                                .lines = {"", "", ""},
                                .captionsAbove = true,
                                .continues = true});
    for (int i = 0; i < 11; ++i)
        b.box(105 + i, models, i / 4, i % 4, K::Units, C::Typed, R::Point).name =
            "INVENTORIES, model " + std::to_string(i + 1);
    const int used =
        b.block({.page = 1,
                 .side = 1,
                 .section = "WORKING ASSETS",
                 .heading = "USED VEHICLES",
                 .columnHeadings = headings({"CAR", "TRUCK"}),
                 .lines = {"Used Vehicles", "Used +30 Days $", "Units", "Company Vehicles"}});
    b.box(122, used, 0, 0, K::Units, C::Counted, R::Point);
    b.box(123, used, 0, 1, K::Units, C::Zeroed, R::Point);
    b.box(124, used, 1, 0, K::Amount, C::Counted, R::Point);
    b.box(125, used, 2, 0, K::Units, C::Counted, R::Point);
    b.box(128, used, 3, 0, K::Units, C::Typed, R::Point);
    b.box(129, used, 3, 1, K::Units, C::Typed, R::Point);
    const int fixed = b.block({.page = 1,
                               .side = 1,
                               .section = "FIXED ASSETS",
                               .lines = {"Lease and Rental Units", "L&R Accum. Write Down"}});
    b.box(126, fixed, 0, 0, K::Units, C::Typed, R::Point);
    b.box(127, fixed, 1, 0, K::Amount, C::Typed, R::Point);

    // Page 2 "Liabilities".
    const int months =
        b.block({.page = 2,
                 .columnHeadings = {{{"NEW UNITS", 2}, {"USED UNITS", 2}},
                                    {{"Retail"}, {"Fleet"}, {"Retail"}, {"Wholesale"}}},
                 .lines = detail::monthLines()});
    for (int m = 0; m < 12; ++m)
        for (int c = 0; c < 4; ++c)
            b.box(132 + 12 * c + m, months, m, c, K::Units, C::Typed, R::Point);
    const int notes = b.block({.page = 2,
                               .side = 1,
                               .heading = "NOTES PAYABLE",
                               .columnHeadings = headings({"Banks & Finance Co."}),
                               .lines = {"OPERATING LINE $"}});
    b.box(275, notes, 0, 0, K::Amount, C::Typed, R::Point);
    const int summary =
        b.block({.page = 2,
                 .side = 1,
                 .heading = "PROFIT OR LOSS SUMMARY",
                 .lines = {"Return on Operating\nInvestment (%)", "Net Profit as % of Sales",
                           "Wholesale Credit Line", "Used to New Trading\nRatio"}});
    b.box(276, summary, 0, 0, K::Percent, C::Typed, R::Point);
    b.box(277, summary, 1, 0, K::Percent, C::Typed, R::Point);
    b.box(278, summary, 2, 0, K::Amount, C::Typed, R::Point);
    b.box(279, summary, 3, 0, K::Ratio, C::Typed, R::Point).after = {":1"};
    const int capital = b.block(
        {.page = 2, .side = 1, .heading = "NET WORKING CAPITAL", .lines = {"GUIDE", "ACTUAL"}});
    b.box(130, capital, 0, 0, K::Amount, C::Typed, R::Point);
    b.box(131, capital, 1, 0, K::Amount, C::Typed, R::Point);

    // Page 3 "Personnel & Labour Rates".
    const int personnel =
        b.block({.page = 3,
                 .heading = "PERSONNEL SUMMARY",
                 .columnHeadings = headings({"1", "2", "3", "4", "5", "6"}),
                 .lines = {"Owners", "Sales Representatives", "Managers", "Advisors",
                           "Technicians / Apprentices", "", "Clerical / Other"}});
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 7; ++r) {
            StatisticsField& f =
                b.box(180 + 7 * c + r, personnel, r, c, K::Headcount, C::Typed, R::Point);
            if (r == 4 || r == 5)
                f.name = std::string("PERSONNEL SUMMARY, ") +
                         (r == 4 ? "Technicians" : "Apprentices") + ", " + std::to_string(c + 1);
        }
    const int rates =
        b.block({.page = 3,
                 .heading = "LABOUR RATES",
                 .columnHeadings = {{{"HOURLY LABOUR RATES", 2}, {"TECHNICIAN WAGE", 2}},
                                    {{"Mechanical"}, {"Body"}, {"Mechanical"}, {"Body"}}},
                 .lines = {"Customer", "Warranty", "Internal"}});
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            b.box(222 + 3 * c + r, rates, r, c, K::Rate, C::Typed, R::NotRead);

    // Page 4 "Inventory".
    detail::addAgingPage(b, 234, R::NotRead);

    // Page 5 "Sales (Departments)".
    const auto department = [&](int side, const char* heading, std::vector<std::string> lines) {
        return b.block({.page = 5,
                        .side = side,
                        .heading = heading,
                        .columnHeadings = headings({"UNITS"}),
                        .lines = std::move(lines)});
    };
    const int newVehicles =
        department(0, "NEW VEHICLE DEPARTMENT",
                   {"-", "-", "-", "-", "-", "-", "Demos - Cars", "-", "-", "-", "-",
                    "Demos - Trucks", "Cars - Fleet", "Trucks - Fleet", "Other"});
    for (int i = 0; i < 12; ++i)
        b.box(250 + i, newVehicles, i, 0, K::Units, i < 7 ? C::Map : C::Zeroed, R::Period);
    b.box(262, newVehicles, 12, 0, K::Units, C::Map, R::Period);
    b.box(263, newVehicles, 13, 0, K::Units, C::Map, R::Period);
    b.box(299, newVehicles, 14, 0, K::Units, C::Map, R::Period);
    const int usedVehicles = department(0, "USED VEHICLE DEPARTMENT",
                                        {"Used Vehicle - Retail", "Reconditioning - Retail",
                                         "Used Vehicle - Wholesale", "Reconditioning - Wholesale"});
    for (int i = 0; i < 4; ++i) b.box(264 + i, usedVehicles, i, 0, K::Units, C::Map, R::Period);
    const int service = department(
        1, "SERVICE DEPARTMENT",
        {"Customer Labor -  Mechanical", "Internal Labor - Mechanical",
         "Warranty Labor - Mechanical", "-", "Sublet Repairs", "Gas, Oil & Grease", "-"});
    for (int i = 0; i < 7; ++i) b.box(268 + i, service, i, 0, K::Units, C::Map, R::Period);
    // Nine lines and three boxes; the third stands beside the first line
    // after the department's subtotal.
    const int parts =
        department(1, "PARTS DEPARTMENT",
                   {"Parts - R.O. Mechanical", "Parts - Warranty", "Parts - R.O. Body",
                    "Parts - Internal", "Parts - Retail Counter", "Parts - Wholesale", "-",
                    "Parts - Inventory Adj.", "Parts - Other"});
    b.box(280, parts, 4, 0, K::Units, C::Map, R::Period);
    b.box(281, parts, 5, 0, K::Units, C::Map, R::Period);
    b.box(283, parts, 7, 0, K::Units, C::Map, R::Period);
    const int body =
        department(1, "BODY SHOP",
                   {"Customer Labour - Body", "Internal Labour - Body", "Warranty Labour - Body"});
    for (int i = 0; i < 3; ++i) b.box(284 + i, body, i, 0, K::Units, C::Map, R::Period);

    // Page 6 "F&I Department".
    const int fi = b.block(
        {.page = 6,
         .heading = "F&I DEPARTMENT",
         .columnHeadings = headings({"CONTRACTS"}),
         .lines = {"Insurance Revenue - New", "Chemical Revenue - New", "Finance Revenue - New",
                   "Ext. Service Contracts - New", "Other F&I Revenue - New",
                   "Insurance Revenue - Used", "Chemical Revenue - Used", "Finance Revenue - Used",
                   "Ext. Service Contracts - Used", "Other F&I Revenue - Used"}});
    for (int i = 0; i < 10; ++i) b.box(289 + i, fi, i, 0, K::Units, C::Map, R::Period);
    return b.take();
}

StatisticsBlock& blockHeaded(StatisticsLayout& layout, int page, const std::string& heading) {
    for (StatisticsBlock& b : layout.blocks)
        if (b.page == page && b.heading == heading) return b;
    throw std::logic_error("no block " + heading);
}

StatisticsField& fieldOf(StatisticsLayout& layout, int number) {
    for (StatisticsField& f : layout.fields)
        if (f.number == number) return f;
    throw std::logic_error("no box fs" + std::to_string(number));
}

StatisticsLayout buildMazda() {
    StatisticsLayout layout = buildStandard("MAZDA");
    StatisticsBlock& inventories = blockHeaded(layout, 1, "INVENTORIES");
    inventories.lines[0] = "New - Mazda";
    inventories.lines[2] = "Demonstrators - Mazda";
    const char* models[] = {"PROTEGE", "MIATA", "626", "MILLENIA", "TRUCK", "MPV", "SUV"};
    for (int i = 0; i < 7; ++i) {
        StatisticsField& f = fieldOf(layout, 105 + i);
        f.caption = models[i];
        f.name = std::string("INVENTORIES, ") + models[i];
    }
    // Labour rates and wages are read by the MAZDA statement.
    for (int n = 222; n <= 233; ++n) fieldOf(layout, n).reading = R::Point;
    blockHeaded(layout, 5, "NEW VEHICLE DEPARTMENT").lines = {"-",
                                                              "Miata",
                                                              "Protege",
                                                              "-",
                                                              "626",
                                                              "Millenia",
                                                              "Demos - Cars",
                                                              "Trucks - 4x2",
                                                              "Trucks - 4x4",
                                                              "MPV",
                                                              "SUV",
                                                              "Demos - Trucks",
                                                              "Cars - Fleet",
                                                              "Trucks - Fleet",
                                                              "Other"};
    for (int n = 257; n <= 261; ++n) fieldOf(layout, n).calculation = C::Map;
    blockHeaded(layout, 5, "USED VEHICLE DEPARTMENT").lines = {
        "Used Vehicles - Retail", "Reconditioning", "Used Vehicles - Wholesale",
        "Inventory Adj. Used Vehicles"};
    blockHeaded(layout, 5, "SERVICE DEPARTMENT").lines = {"Customer Labour -  Mechanical",
                                                          "Internal Labour - Mechanical",
                                                          "Warranty Labour - Mechanical",
                                                          "MAP Labour - Mechanical",
                                                          "Labour - Other",
                                                          "Sublet Repairs",
                                                          "Gas, Oil & Grease"};
    blockHeaded(layout, 5, "PARTS DEPARTMENT").lines = {
        "Parts - R.O. Mechanical", "Parts - Warranty",       "Parts - R.O. Body",
        "Parts - Internal",        "Parts - R.O. MAP",       "Parts - Retail Counter",
        "Parts - Wholesale",       "Parts - Inventory Adj.", "Parts - Other"};
    fieldOf(layout, 280).line = 5;
    fieldOf(layout, 281).line = 6;
    fieldOf(layout, 283).line = 7;
    StatisticsBlock& fi = blockHeaded(layout, 6, "F&I DEPARTMENT");
    fi.lines[3] = "Ext. Service Cont. MAP - New";
    fi.lines[8] = "Ext. Service Cont. MAP - Used";
    layout.salesAccounts = {
        {"300", 250}, {"307", 251}, {"306", 252}, {"303", 253}, {"301", 254}, {"312", 255},
        {"304", 256}, {"308", 257}, {"309", 258}, {"310", 259}, {"311", 260}, {"305", 261},
        {"313", 262}, {"314", 263}, {"316", 299}, {"317", 289}, {"318", 290}, {"319", 291},
        {"320", 292}, {"321", 293}, {"324", 264}, {"491", 265}, {"326", 266}, {"492", 267},
        {"323", 294}, {"325", 295}, {"328", 296}, {"329", 297}, {"327", 298}, {"330", 268},
        {"331", 269}, {"332", 270}, {"338", 271}, {"335", 272}, {"340", 273}, {"341", 274},
        {"354", 280}, {"355", 281}, {"360", 283}, {"380", 284}, {"381", 285}, {"382", 286}};
    return layout;
}

StatisticsLayout buildStandardLayout() {
    StatisticsLayout layout = buildStandard("standard");
    layout.salesAccounts = {{"300", 250}, {"301", 251}, {"302", 252}, {"303", 253}, {"304", 254},
                            {"307", 255}, {"308", 256}, {"313", 262}, {"314", 263}, {"316", 299},
                            {"317", 289}, {"318", 290}, {"319", 291}, {"320", 292}, {"321", 293},
                            {"324", 264}, {"491", 265}, {"326", 266}, {"492", 267}, {"323", 294},
                            {"325", 295}, {"327", 296}, {"328", 297}, {"329", 298}, {"330", 268},
                            {"331", 269}, {"332", 270}, {"333", 271}, {"340", 272}, {"341", 273},
                            {"342", 274}, {"354", 280}, {"355", 281}, {"360", 283}, {"380", 284},
                            {"381", 285}, {"382", 286}};
    return layout;
}

}  // namespace

const StatisticsField* StatisticsLayout::field(int number) const {
    for (const StatisticsField& f : fields)
        if (f.number == number) return &f;
    return nullptr;
}

std::string StatisticsLayout::boxName(const StatisticsField& f) const {
    if (!f.name.empty()) return f.name;
    const StatisticsBlock& b = blocks.at(size_t(f.block));
    std::vector<std::string> parts;
    if (!b.heading.empty()) parts.push_back(b.heading);
    for (const std::string& g : groupHeadings(b, f.column)) parts.push_back(g);
    std::string line = b.captionsAbove ? f.caption : b.lines.at(size_t(f.line));
    std::replace(line.begin(), line.end(), '\n', ' ');
    if (line.empty() || line == "-") line = "line " + std::to_string(f.line + 1);
    parts.push_back(line);
    const std::string column = columnHeading(b, f.column);
    if (!column.empty()) parts.push_back(column);
    std::string name;
    for (const std::string& p : parts) name += (name.empty() ? "" : ", ") + p;
    return name;
}

const std::vector<std::string>& statisticsPageCaptions() {
    static const std::vector<std::string> captions = {
        "Assets",    "Liabilities",         "Personnel & Labour Rates",
        "Inventory", "Sales (Departments)", "F&I Department"};
    return captions;
}

const StatisticsLayout& standardLayout() {
    static const StatisticsLayout layout = buildStandardLayout();
    return layout;
}

const StatisticsLayout& mazdaLayout() {
    static const StatisticsLayout layout = buildMazda();
    return layout;
}

std::optional<int> integratefield(const StatisticsLayout& layout, std::string_view account) {
    const std::string_view wanted = utf8::trimRight(account);
    for (const SalesAccount& row : layout.salesAccounts)
        if (utf8::trimRight(row.account) == wanted) return row.number;
    return std::nullopt;
}

}  // namespace torq::statements

// The inventory report layouts. Variants that print the same columns share
// one definition: the family picks the leading column, the variant the
// columns of price, cost and gross profit.
#include "vehicles/ui/inventory_layouts.h"

#include <QString>

#include "platform/report/layout_file.h"

namespace torq::vehicles::ui {

namespace {

using report::Calc;
using report::Column;
using report::Layout;

constexpr const char* kMoney = "@Z 999,999.99";

Column col(const char* field, const char* heading, int width, const char* picture = "",
           std::optional<Calc> total = std::nullopt) {
    return Column{std::string("Inventory_Report.") + field, heading, width, picture, total, 0};
}

Layout base(const std::string& name, bool landscape, double fontSize) {
    Layout l;
    l.name = name;
    l.kind = report::LayoutKind::Columnar;
    l.font = report::FontSpec{"Courier New", fontSize};
    if (landscape) std::swap(l.page.width, l.page.height);
    return l;
}

// The column that leads a family's list.
Column leading(char family) {
    switch (family) {
        case '2':
            return col("t104", "M&M", 5);
        case '3':
            return col("t107", "V.I.N.", 17);
        case '7':
            return col("t114", "Lot", 4);
        default:
            return col("t100", "Stock No.", 15);
    }
}

// VE100 ... VE701bt.
Layout familyLayout(const std::string& name, char family, const std::string& variant) {
    const bool landscape = variant.empty();
    Layout l = base(name, landscape, landscape ? 7 : 6);
    l.columns.push_back(leading(family));
    if (family != '1') l.columns.push_back(col("t100", "Stock No.", 15));
    l.columns.push_back(col("t117", "Type", 4));
    l.columns.push_back(col("t101", "Year", 4));
    l.columns.push_back(col("t102", "Make", 12));
    l.columns.push_back(col("t103", "Model", 12));
    if (family != '3')
        l.columns.push_back(col("t107", variant == "01bt" ? "Hull No." : "V.I.N.", 17));
    if (variant == "00c" || variant == "00p") {
        l.columns.push_back(col("t106", "Colour", 10));
        l.columns.push_back(col("t113", "Odometer", 8, "@Z 9999999"));
        l.columns.push_back(col("t112", "Status", 12));
        if (variant == "00c") l.columns.push_back(col("t111", "Price", 11, kMoney));
        return l;
    }
    l.columns.push_back(col("t118", "Received", 10));
    l.columns.push_back(col("t122", "Days", 5, "@Z 9999"));
    l.columns.push_back(col("t108", "Cost", 11, kMoney, Calc::Sum));
    l.columns.push_back(col("t109", "Carrying", 10, kMoney, Calc::Sum));
    l.columns.push_back(col("t110", "Total Cost", 11, kMoney, Calc::Sum));
    if (variant != "01c") {
        l.columns.push_back(col("t111", "Price", 11, kMoney, Calc::Sum));
        l.columns.push_back(col("t123", "GP%", 6, "@Z 9999.9"));
    }
    if (landscape) l.columns.push_back(col("t112", "Status", 12));
    return l;
}

Layout stockList() {
    Layout l = base("VE400", true, 7);
    l.columns = {col("t100", "Stock No.", 15),
                 col("t117", "Type", 4),
                 col("t101", "Year", 4),
                 col("t102", "Make", 14),
                 col("t103", "Model", 14),
                 col("t107", "V.I.N.", 17),
                 col("t122", "Days", 5, "@Z 9999"),
                 col("t111", "Price", 11, kMoney),
                 col("t115", "Description / Options", 70)};
    return l;
}

Layout brochure() {
    Layout l = base("VE500", false, 8);
    l.columns = {col("t101", "Year", 4),
                 col("t102", "Make", 14),
                 col("t103", "Model", 14),
                 col("t105", "Series", 12),
                 col("t106", "Colour", 10),
                 col("t113", "Odometer", 8, "@Z 9999999"),
                 col("t113a", "", 3),
                 col("t119", "Trans", 5),
                 col("t111", "Price", 11, kMoney)};
    return l;
}

Layout agedList() {
    Layout l = base("VE900", false, 7);
    l.columns = {col("t129", "Age", 3),
                 col("t100", "Stock No.", 15),
                 col("t117", "Type", 4),
                 col("t101", "Year", 4),
                 col("t102", "Make", 12),
                 col("t103", "Model", 12),
                 col("t107", "V.I.N.", 17),
                 col("t118", "In-Stock", 10),
                 col("t122", "Days", 5, "@Z 9999"),
                 col("t110", "Total Cost", 11, kMoney, Calc::Sum),
                 col("t111", "Price", 11, kMoney, Calc::Sum)};
    report::Group g;
    g.name = "age";
    g.key = "Inventory_Report.t129";
    l.groups.push_back(g);
    return l;
}

}  // namespace

report::Layout inventoryLayout(const std::string& name) {
    const QString n = QString::fromStdString(name).toUpper();
    if (n == "VE400") return stockList();
    if (n == "VE500") return brochure();
    if (n == "VE900") return agedList();
    static const char* const kVariants[] = {"00", "01", "01BT", "01C", "00C", "00P"};
    for (char family : {'1', '2', '3', '7'}) {
        for (const char* v : kVariants) {
            if (n == QString("VE%1%2").arg(QChar(family)).arg(v)) {
                const std::string variant = QString(v).toLower().toStdString();
                return familyLayout(name, family, variant == "00" ? "" : variant);
            }
        }
    }
    throw report::LayoutError(name, 0, "no such inventory layout");
}

}  // namespace torq::vehicles::ui

// Declarations of the parts stock tables.
#include "parts/parts_tables.h"

#include "parts/purchase_orders.h"

#include <vector>

namespace torq::parts {
namespace {

using F = db::FieldDecl;

// Quantities are whole numbers and may go below zero, which the items filter of the reports allows
// for.
F quantity(const std::string& name, const char* caption) {
    return F::numeric(name, 10, 0, caption);
}
F unitCost(const std::string& name, const char* caption) {
    // Declares a field and is not the cost calculation of the same name in parts_report.h; the
    // argument types tell them apart. Costs carry three decimals where prices carry two.
    return F::numeric(name, 10, 3, caption);
}
// A price means nothing below zero: a credit is a return or a discount.
F price(const char* name, const char* caption) {
    return F::numeric(name, 12, 2, caption).notNegative();
}

// The count state and five count slots of one warehouse, from field `first`.
void countBlock(std::vector<F>& fields, int first, const char* warehouse) {
    // Takes six field numbers in a row: from 139, pt139 is the state and pt140 to pt144 are the
    // five slots. The next field of the layout has to start after them.
    fields.push_back(
        F::character("pt" + std::to_string(first), 1, std::string("Count state ") + warehouse));
    for (int slot = 1; slot <= 5; ++slot)
        fields.push_back(quantity("pt" + std::to_string(first + slot),
                                  ("Count " + std::to_string(slot) + " " + warehouse).c_str()));
}

// On hand, on order, allocated and available of one warehouse.
void warehouseBlock(std::vector<F>& fields, int first, const char* warehouse) {
    // The order of these words fixes the field numbers: from 121, pt121 is on hand, pt122 on
    // order, pt123 allocated and pt124 available. The report scan reads the on-hand fields by
    // name, so "On hand" must stay first.
    const char* what[] = {"On hand", "On order", "Allocated", "Available"};
    for (int i = 0; i < 4; ++i)
        fields.push_back(quantity("pt" + std::to_string(first + i),
                                  (std::string(what[i]) + " " + warehouse).c_str()));
}

db::TableDecl receiptsHistory() {
    std::vector<F> fields = {F::character("pt300", kCompanyWidth, "Company"),
                             F::character("pt301", kPartNumberWidth, "Part number")};
    // Quantities pt303 to pt350, values pt352 to pt399: month m of year
    // offset k at m + 2 + 12k and m + 51 + 12k.
    for (int n = 3; n <= 50; ++n)
        fields.push_back(quantity("pt3" + std::string(n < 10 ? "0" : "") + std::to_string(n),
                                  "Quantity received"));
    // Four years of twelve months make 48 fields: the last month of year offset 3 is 12 + 51 + 36
    // = 99. pt351 is left undeclared between the quantities and the values, and numbers from 52 up
    // need no leading zero.
    for (int n = 52; n <= 99; ++n)
        fields.push_back(F::numeric("pt3" + std::to_string(n), 16, 3, "Value received"));
    // The unique tag allows one row for each company and part number, which lets a report seek a
    // part's history and expect a single answer. Rows with a blank company stay outside the tag
    // and cannot collide.
    db::TableDecl table{"pt003",
                        std::move(fields),
                        {{"PT003A", "pt300+pt301", "!EMPTY(pt300)", true}},
                        kPartsTablesStep};
    table.caption = "Parts receipts history";
    table.companyField = "pt300";
    // A row is written again and again: each receipt adds to its month,
    // the year-end rolls it back a year, the recalculation rebuilds it.
    // Half of each page is kept for the new versions, so that its figures,
    // which no tag reads, are written beside it without new keys.
    table.roomForUpdates = 50;
    return table;
}

// pt002, the sales history: the twin of pt003 under the prefix pt2, sold
// quantities pt203 to pt250 and amounts pt252 to pt299.
db::TableDecl salesHistory() {
    // Unlike pt003, this table does declare the two numbers around the quantities, pt202 and
    // pt251, as unused fields. The month fields still follow the same arithmetic in both tables.
    std::vector<F> fields = {F::character("pt200", kCompanyWidth, "Company"),
                             F::character("pt201", kPartNumberWidth, "Part number"),
                             quantity("pt202", "Unused")};
    // The added zero keeps every name at five characters: 3 gives pt203 and 12 gives pt212. Month
    // 3 of year offset 1 is 3 + 2 + 12 = 17, so pt217.
    for (int n = 3; n <= 50; ++n)
        fields.push_back(
            quantity("pt2" + std::string(n < 10 ? "0" : "") + std::to_string(n), "Quantity sold"));
    fields.push_back(F::numeric("pt251", 16, 3, "Unused"));
    // The amount lies 49 numbers above its quantity: pt217 goes with pt266. Code that moves or
    // clears a month has to treat the two as a pair.
    for (int n = 52; n <= 99; ++n)
        fields.push_back(F::numeric("pt2" + std::to_string(n), 16, 3, "Amount sold"));
    // This table has a step constant of its own, not the kPartsTablesStep that its twin pt003
    // carries.
    db::TableDecl table{"pt002",
                        std::move(fields),
                        {{"PT002A", "pt200+pt201", "!EMPTY(pt200)", true}},
                        kPartsSalesStep};
    table.caption = "Parts sales history";
    table.companyField = "pt200";
    table.roomForUpdates = 50;  // written again as the receipts history is
    return table;
}

// One row is one movement of a part. The tag is not unique, since a part can move several times in
// a day, and DTOS writes the date as year, month, day, so that the text order of the key is also
// date order within a part.
db::TableDecl journal() {
    db::TableDecl table{"pt007",
                        {F::character("pt700", kCompanyWidth, "Company"),
                         F::character("pt701", kPartNumberWidth, "Part number"),
                         F::date("pt702", "Date"),
                         F::character("pt703", 3, "Transaction type"),
                         F::character("pt704", 45, "Description"),
                         quantity("pt705", "Quantity in"),
                         quantity("pt706", "Quantity out"),
                         F::numeric("pt707", 7, 0, "Repair order"),
                         F::numeric("pt708", 7, 0, "Purchase order"),
                         F::character("pt709", 6, "Batch number"),
                         unitCost("pt710", "Unit cost"),
                         F::character("pt711", 3, "Unit of measure"),
                         quantity("pt712", "Layer total"),
                         F::character("pt713", 17, "Reference"),
                         F::character("pt714", 7, "Customer order"),
                         F::character("pt715", 45, "Customer name"),
                         F::character("pt716", 1, "Matched"),
                         F::character("pt717", 30, "User"),
                         F::character("pt718", 5, "Warehouse"),
                         F::character("pt719", 5, "To warehouse"),
                         quantity("pt720", "Quantity entered")},
                        {{"PT007A", "pt700+pt701+DTOS(pt702)"}},
                        kPartsTablesStep};
    table.caption = "Parts journal";
    table.companyField = "pt700";
    return table;
}

// The tag is on the part number alone and is not unique, so a part can have several alternates,
// read one after another. Both numbers have the same width, so an alternate can itself serve as a
// part number key.
db::TableDecl alternates() {
    db::TableDecl table{"pt005",
                        {F::character("pt500", kCompanyWidth, "Company"),
                         F::character("pt501", kPartNumberWidth, "Part number"),
                         F::character("pt502", kPartNumberWidth, "Alternate part number")},
                        {{"PT005A", "pt500+pt501"}},
                        kPartsTablesStep};
    table.caption = "Alternate part numbers";
    table.companyField = "pt500";
    return table;
}

// The make has 20 characters, as `pt104` has in the parts master, so a make from this list fits a
// part without being cut.
db::TableDecl boatMakes() {
    db::TableDecl table{"mt005",
                        {F::character("mt500", kCompanyWidth, "Company"),
                         F::character("mt501", 20, "Make"), F::logical("mt502", "Listed")},
                        {{"MT005A", "mt500+mt501"}},
                        kPartsTablesStep};
    table.caption = "Boat makes";
    table.companyField = "mt500";
    return table;
}

// The components of a kit part: a part number that stands for a set of
// other parts.
db::TableDecl kitComponents() {
    // Each component of a kit is a row of its own, and the tag is not unique, so a seek on company
    // and kit number reaches the first and the others follow. Two decimals allow part quantities,
    // such as 0.50 of a component in one kit.
    db::TableDecl table{"pt006",
                        {F::character("pt600", kCompanyWidth, "Company"),
                         F::character("pt601", kPartNumberWidth, "Kit part number"),
                         F::character("pt602", kPartNumberWidth, "Component part number"),
                         F::numeric("pt603", 9, 2, "Quantity in one kit")},
                        {{"PT006A", "pt600+pt601"}},
                        kPartKitsStep};
    table.caption = "Kit components";
    table.companyField = "pt600";
    return table;
}

}  // namespace

// A part leaves `pt001` by the removal convention (deleted, company code
// blanked), so the unique `PT001A` refuses only a second live row of one
// company and part number.
db::TableDecl partsMasterLayout(const std::string& name) {
    // Both pt001 and pt001h are built from this one list, so a field added or changed here reaches
    // both tables. The numbers have gaps, pt137, pt146 and pt148 among them, so code must not step
    // through them as if they were continuous.
    std::vector<F> fields = {F::character("pt100", kCompanyWidth, "Company"),
                             F::character("pt101", kPartNumberWidth, "Part number"),
                             F::character("pt102", 45, "Description"),
                             F::character("pt103", 2, "U/M"),
                             F::character("pt104", 20, "Make"),
                             F::character("pt105", 10, "Class"),
                             F::character("pt106", 10, "Status"),
                             price("pt107", "List price"),
                             price("pt108", "Wholesale price"),
                             price("pt109", "Warranty price"),
                             price("pt110", "Component price")};
    for (int layer = 1; layer <= 5; ++layer) {
        // Quantity and cost alternate: layer 1 gives pt111 and pt112, layer 5 gives pt119 and
        // pt120. The main warehouse follows directly at pt121, so a sixth layer would run into its
        // fields.
        const int q = 109 + 2 * layer;
        fields.push_back(quantity("pt" + std::to_string(q),
                                  ("Layer " + std::to_string(layer) + " quantity").c_str()));
        fields.push_back(unitCost("pt" + std::to_string(q + 1),
                                  ("Layer " + std::to_string(layer) + " cost").c_str()));
    }
    warehouseBlock(fields, 121, "Main");
    for (const char* bin : {"pt125", "pt126", "pt127"})
        fields.push_back(F::character(bin, 8, "Bin"));
    const char* levels[][2] = {{"pt128", "Low stock level"},
                               {"pt129", "High stock level"},
                               {"pt130", "Order point"},
                               {"pt131", "Floor"}};
    // The four levels and pt132 below carry kStockLevelsStep, while the table itself carries
    // kPartsTablesStep. A field that joins the layout later needs its own step in the same way.
    for (const auto& level : levels)
        fields.push_back(quantity(level[0], level[1]).addedIn(kStockLevelsStep));
    fields.push_back(F::numeric("pt132", 4, 0, "Number with unit").addedIn(kStockLevelsStep));
    fields.push_back(F::date("pt133", "History date"));
    fields.push_back(F::date("pt134", "Last sale"));
    fields.push_back(F::date("pt135", "Last receipt"));
    fields.push_back(F::date("pt136", "Price date"));
    fields.push_back(F::character("pt138", 1, "In count"));
    // Fills pt139 to pt144, just short of the tag number at pt145.
    countBlock(fields, 139, "Main");
    fields.push_back(F::numeric("pt145", 8, 0, "Tag number"));
    fields.push_back(F::numeric("pt147", 7, 2, "Mark-up percent"));
    // Each of these four numbers has its own tag below (PT001C, PT001L, PT001M, PT001N), so a part
    // can be found by any of them. They are as wide as `pt101`, which lets one padded key serve
    // for all.
    for (const char* other : {"pt149", "pt150", "pt151", "pt152"})
        fields.push_back(F::character(other, kPartNumberWidth, "Other part number"));
    fields.push_back(unitCost("pt153", "Last receipt cost"));
    fields.push_back(F::numeric("pt154", 10, 2, "Freight per unit"));
    fields.push_back(F::numeric("pt155", 10, 2, "Crating per unit"));
    fields.push_back(F::numeric("pt156", 10, 2, "Brokerage per unit"));
    fields.push_back(F::numeric("pt157", 10, 2, "Miscellaneous per unit"));
    fields.push_back(F::numeric("pt158", 16, 8, "Exchange factor"));
    // The three other warehouses run on without a gap: pt163 to pt166, pt167 to pt170 and pt171 to
    // pt174. Their count blocks follow from pt175 to pt192 in the same warehouse order.
    warehouseBlock(fields, 163, "ALT-1");
    warehouseBlock(fields, 167, "ALT-2");
    warehouseBlock(fields, 171, "ALT-3");
    countBlock(fields, 175, "ALT-1");
    countBlock(fields, 181, "ALT-2");
    countBlock(fields, 187, "ALT-3");
    fields.push_back(F::logical("pt194", "Inactive"));
    // Every key starts with the company, so a seek stays within one company's parts. STR(pt145,8)
    // right-aligns the tag number, which puts 9 before 10 as text. PT001F and PT001G leave out the
    // first five or six characters of the part number and both end at character 25. PT001K gives
    // the make and part number order that scanParts walks; changing its key would change the order
    // of the reports and break the company loop if `pt100` were no longer first.
    db::TableDecl table{name,
                        std::move(fields),
                        {{"PT001A", "pt100+pt101", "!EMPTY(pt100)", true},
                         {"PT001B", "pt100+STR(pt145,8)"},
                         {"PT001C", "pt100+pt149"},
                         {"PT001D", "pt100+pt105"},
                         {"PT001E", "pt100+pt102"},
                         {"PT001F", "pt100+SUBSTR(pt101,6,20)"},
                         {"PT001G", "pt100+SUBSTR(pt101,7,19)"},
                         {"PT001H", "pt100+pt125"},
                         {"PT001I", "pt100+pt126"},
                         {"PT001J", "pt100+pt127"},
                         {"PT001K", "pt100+pt104+pt101"},
                         {"PT001L", "pt100+pt150"},
                         {"PT001M", "pt100+pt151"},
                         {"PT001N", "pt100+pt152"}},
                        kPartsTablesStep};
    table.caption = "Parts master";
    table.companyField = "pt100";
    return table;
}

void declareTables(db::Catalogue& catalogue) {
    // Held in a variable because one of its tags has to be changed before the table is declared.
    db::TableDecl master = partsMasterLayout("pt001");
    // The look-up's contains-match of the description reads through this tag.
    db::TagDecl& description = master.tags[size_t(master.tagIndex("PT001E"))];
    // `description` refers to the tag inside `master`, so this assignment changes the table
    // itself. It has to come before the move into the catalogue on the next line, and it finds the
    // tag by name, so PT001E must keep its name in the layout.
    description = description.asSearched();
    catalogue.declare(db::DatabaseKind::Company, std::move(master));
    catalogue.requireVersion(db::DatabaseKind::Company, kPartDescriptionSearchStep);
    // A second table with the master's fields and tags, under its own name and caption. Its
    // description tag stays an ordinary one, as the change above was made to `master` alone.
    db::TableDecl history = partsMasterLayout("pt001h");
    history.caption = "Parts history";
    catalogue.declare(db::DatabaseKind::Company, std::move(history));
    catalogue.declare(db::DatabaseKind::Company, receiptsHistory());
    catalogue.declare(db::DatabaseKind::Company, journal());
    catalogue.declare(db::DatabaseKind::Company, alternates());
    catalogue.declare(db::DatabaseKind::Company, boatMakes());
    // The purchase order tables are declared by their own function into the same catalogue.
    declarePurchaseOrderTables(catalogue);
    catalogue.declare(db::DatabaseKind::Company, kitComponents());
    catalogue.declare(db::DatabaseKind::Company, salesHistory());
    catalogue.requireVersion(db::DatabaseKind::Company, kPartsHistoryRoomStep);
}

}  // namespace torq::parts

// The repair-order entry rules and its save in one unit of work.
#include "service/ro_entry.h"

#include <QString>
#include <algorithm>
#include <set>

#include "framework/marlock.h"
#include "framework/query_conditions.h"
#include "parts/stock.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "service/appointment_book.h"
#include "service/opened_table.h"
#include "service/repair_orders.h"
#include "service/service_tables.h"
#include "shell/counter_sales.h"
#include "vehicles/vehicle_stock.h"

namespace torq::service {
namespace {

using utf8::trimmed;

Value text(std::string s) {
    return Value::character(std::move(s));
}

// The look-ups of one check or one totalling: each table opened once under
// an alias of its own, deleted rows hidden and keys compared exactly; the
// caller's settings and selected alias come back at the end.
class Lookups {
  public:
    Lookups(db::Session& session, std::string_view company)
        : session_(session), company_(utf8::padRight(company, kCompanyWidth)), keep_(session) {
        selected_ = session.hasSelected() ? session.selected().alias() : std::string();
        session.setDeleted(true);
        session.setExact(true);
    }
    ~Lookups() {
        try {
            for (const auto& [table, alias] : aliases_) session_.close(alias);
            if (!selected_.empty() && session_.isOpen(selected_)) session_.select(selected_);
        } catch (...) {
        }
    }
    Lookups(const Lookups&) = delete;
    Lookups& operator=(const Lookups&) = delete;

    // Whether a live row of `table` under `tag` has key company + `code`.
    bool onFile(const char* table, const char* tag, std::string_view code, size_t codeWidth) {
        const std::string key = company_ + utf8::padRight(code, codeWidth);
        const std::string seen = std::string(table) + "|" + key;
        if (const auto it = known_.find(seen); it != known_.end()) return it->second;
        db::Cursor& c = open(table, tag);
        const bool found = c.seek(key) && !c.isDeleted();
        known_[seen] = found;
        return found;
    }
    LabourClass labourClass(std::string_view code) {
        return labourClassOn(open("op001", "OP001A"), company_, code);
    }

  private:
    db::Cursor& open(const char* table, const char* tag) {
        auto it = aliases_.find(table);
        if (it == aliases_.end()) {
            static long long next = 0;
            it = aliases_.emplace(table, std::string("roe_") + table + "_" + std::to_string(++next))
                     .first;
            session_.use(table, it->second).setOrder(tag);
        }
        return session_.cursor(it->second);
    }

    db::Session& session_;
    std::string company_;
    db::Session::SettingsGuard keep_;
    std::string selected_;
    std::map<std::string, std::string> aliases_;
    std::map<std::string, bool> known_;
};

const Value& fieldOf(const EntryRow& row, const std::string& field) {
    static const Value blank = Value::character("");
    const auto it = row.find(field);
    return it == row.end() ? blank : it->second;
}
std::string textOf(const EntryRow& row, const std::string& field) {
    const Value& v = fieldOf(row, field);
    return v.isText() ? trimmed(v.asString()) : std::string();
}
Decimal decimalOf(const EntryRow& row, const std::string& field) {
    const Value& v = fieldOf(row, field);
    return v.isNumber() ? v.asDecimal() : Decimal();
}
bool logicalOf(const EntryRow& row, const std::string& field) {
    const Value& v = fieldOf(row, field);
    return v.type() == Type::Logical && v.asBool();
}
int lineOf(const EntryRow& row, const std::string& field) {
    return static_cast<int>(decimalOf(row, field).scaled(0));
}

// The row the cursor stands on without its first two fields (company and
// document number).
EntryRow rowOf(const db::Cursor& c) {
    EntryRow row;
    const auto& fields = c.structure().fields;
    for (size_t i = 2; i < fields.size(); ++i) row[fields[i].name] = c.value(fields[i].name);
    return row;
}

const char* tableOf(RoTable t) {
    static const char* names[] = {"oe001", "oe002", "oe003", "oe004"};
    return names[static_cast<int>(t)];
}

std::vector<EntryLine>& linesOf(EntryDocument& d, RoTable t) {
    return t == RoTable::Labour ? d.labour : t == RoTable::Parts ? d.parts : d.products;
}

constexpr RoTable kLineTables[] = {RoTable::Labour, RoTable::Parts, RoTable::Products};

// The payables mark of each line table.
const char* payablesMark(RoTable t) {
    return t == RoTable::Labour ? "oe225" : t == RoTable::Parts ? "oe320" : "oe421";
}

std::optional<EntryDocument> readDocument(RepairOrderStore& store) {
    db::Cursor& h = store.header();
    if (h.eof() || h.isDeleted() || h.padded("oe100") != store.company()) return std::nullopt;
    EntryDocument d;
    d.recno = h.recno();
    d.number = h.text("oe101");
    d.header = rowOf(h);
    for (RoTable t : kLineTables)
        store.eachLine(t, d.number, [&](db::Cursor& line) {
            if (!line.isDeleted()) linesOf(d, t).push_back({line.recno(), rowOf(line)});
        });
    Decimal lineDiscounts;
    for (const EntryLine& l : d.labour) lineDiscounts += decimalOf(l.fields, "oe216");
    for (const EntryLine& l : d.parts)
        lineDiscounts += (decimalOf(l.fields, "oe307") * decimalOf(l.fields, "oe316")).rounded(2);
    for (const EntryLine& l : d.products)
        lineDiscounts += (decimalOf(l.fields, "oe407") * decimalOf(l.fields, "oe417")).rounded(2);
    d.typedDiscount = decimalOf(d.header, "oe167") - lineDiscounts;
    return d;
}

bool sameLines(const std::vector<EntryLine>& a, const std::vector<EntryLine>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].recno != b[i].recno || a[i].fields != b[i].fields) return false;
    return true;
}

bool sameDocument(const EntryDocument& a, const EntryDocument& b) {
    return a.header == b.header && sameLines(a.labour, b.labour) && sameLines(a.parts, b.parts) &&
           sameLines(a.products, b.products);
}

std::string captionOf(const db::TableDecl& decl, const std::string& field) {
    for (const db::FieldDecl& f : decl.fields)
        if (f.name == field) return f.caption.empty() ? field : f.caption;
    return field;
}

std::optional<EntryProblem> problem(const db::TableDecl& decl, const std::string& field,
                                    const std::string& what) {
    // The message names the field as the user knows it, never by its
    // internal name.
    return EntryProblem{field, captionOf(decl, field) + ": " + what};
}

// A text wider than its field, a number that does not fit, in `row`.
std::optional<EntryProblem> tooWide(const db::TableDecl& decl, const EntryRow& row) {
    for (const db::FieldDecl& f : decl.fields) {
        const auto it = row.find(f.name);
        if (it == row.end()) continue;
        const Value& v = it->second;
        if (f.type == Type::Character && v.isText() &&
            utf8::charCount(utf8::trimRight(v.asString())) > size_t(f.width))
            return problem(decl, f.name,
                           "at most " + std::to_string(f.width) + " characters are kept");
        if (f.type == Type::Numeric && v.isNumber() &&
            !v.asDecimal().rounded(f.decimals).fitsIn(f.width, f.decimals))
            return problem(decl, f.name, "the value is too large");
    }
    return std::nullopt;
}

bool isWholeAboveZero(const Decimal& q) {
    return q.sign() > 0 && q == q.truncated();
}

// The fields of a line that lineValueProblem checks, in the order a save
// names the first fault.
struct LineAmounts {
    const char *quantity, *price, *discount;
    std::vector<const char*> notNegative;  // besides the price
};
const LineAmounts& lineAmounts(RoTable table) {
    static const LineAmounts labour{nullptr, "oe205", "oe216", {"oe206", "oe207", "oe214"}};
    static const LineAmounts parts{"oe307", "oe308", "oe316", {"oe314"}};
    static const LineAmounts products{"oe407", "oe408", "oe417", {"oe415"}};
    return table == RoTable::Labour ? labour : table == RoTable::Parts ? parts : products;
}

// Stock is counted on every document but a credit, a parts return and a
// warranty credit.
bool countsStock(const EntryRow& header) {
    const std::string type = textOf(header, "oe146");
    return type != "CR" && type != "RT" && !logicalOf(header, "oe1f7");
}

}  // namespace

// --- the argument and the body ----------------------------------------------------

EntryArgument parseEntryArgument(std::string_view argument, std::string_view formName) {
    EntryArgument out;
    const std::string arg(argument);
    if (arg == "A0000000000") {
        out.mode = EntryMode::Add;
        out.documentType = trimmed(formName) == "OE_PART" ? "PT" : "RO";
        return out;
    }
    if (arg == "A-WARRANTY-") {
        out.mode = EntryMode::Add;
        out.documentType = "CR";
        out.warrantyCredit = true;
        return out;
    }
    if (arg.size() < 9) return out;
    const std::string digits = trimmed(arg.substr(1, 8));
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return out;
    const char letter = arg[0];
    if (letter == 'N' || letter == 'O' || letter == '0')
        out.mode = EntryMode::Edit;
    else if (letter == 'H' || letter == '1' || letter == 'V')
        out.mode = EntryMode::ReadOnly;
    else
        return out;
    out.recno = std::stoll(digits);
    out.filter = trimmed(arg.substr(9));
    return out;
}

const std::vector<std::string>& entryFormNames() {
    static const std::vector<std::string> names = {"OEFORM", "OEFORMRV", "OE_AUTO",
                                                   "OE_RV",  "OE_BOAT",  "OE_PART"};
    return names;
}

EntryBody entryBody(std::string_view documentType, std::string_view dealerType) {
    const std::string type = trimmed(documentType), dealer = trimmed(dealerType);
    return {type == "PT" || type == "RT", dealer == "RV" || dealer == "MA"};
}

std::vector<std::string> allowedDocumentTypes(std::string_view formName) {
    if (trimmed(formName) == "OE_PART") return {"PT", "RT"};
    std::vector<std::string> types;
    for (const shell::DocumentType& t : shell::counterSalesDocumentTypes()) types.push_back(t.code);
    types.push_back("PT");
    types.push_back("RT");
    return types;
}

bool closesAtEntry(std::string_view documentType) {
    const std::string type = trimmed(documentType);
    return type == "PT" || type == "RT" || type == "IN";
}

std::string stockVehicleSearch(std::string_view dealerType) {
    const std::string dealer = trimmed(dealerType);
    return dealer == "RV" || dealer == "MA" ? "ve300rv" : "ve300";
}

// --- the document ------------------------------------------------------------------

std::optional<EntryDocument> loadEntryDocument(db::Session& session, std::string_view company,
                                               long long recno) {
    RepairOrderStore store(session, company, Generation::current());
    db::Cursor& h = store.header();
    if (recno < 1 || recno > h.recordCount()) return std::nullopt;
    h.go(recno);
    return readDocument(store);
}

std::optional<EntryDocument> loadEntryDocumentByNumber(db::Session& session,
                                                       std::string_view company,
                                                       std::string_view number) {
    RepairOrderStore store(session, company, Generation::current());
    if (!store.find(number)) return std::nullopt;
    return readDocument(store);
}

bool isClosedDocument(const EntryDocument& document) {
    return textOf(document.header, "oe147") == "H";
}

EntryDocument newEntryDocument(db::Session& session, const OrderContext& context,
                               std::string_view documentType, bool warrantyCredit) {
    EntryDocument d;
    // "IN PROGRESS" is the work status of an order made from an appointment;
    // a document begun here has none.
    for (auto& [field, value] : orderHeaderDefaults(session, context))
        if (field != "oe100" && field != "oe101" && field != "oe1j0") d.header[field] = value;
    if (const std::string advisor = userAdvisor(session, context); !advisor.empty())
        d.header["oe133"] = text(advisor);
    d.header["oe146"] = text(trimmed(documentType));
    d.header["oe1f7"] = Value::logical(warrantyCredit);
    return d;
}

const std::vector<std::string>& specialAccounts() {
    static const std::vector<std::string> accounts = {"[INTERNAL]", "[C.I.A.]", "[C.O.D.]",
                                                      "[OTHER]"};
    return accounts;
}

namespace {

// Puts `value` into header field `field`, a text cut to the field's width.
void putHeader(EntryRow& header, const db::TableDecl& layout, const std::string& field,
               const Value& value) {
    for (const db::FieldDecl& f : layout.fields) {
        if (f.name != field) continue;
        if (value.isText() && f.type == Type::Character)
            header[field] =
                Value::character(std::string(utf8::leftChars(value.asString(), size_t(f.width))));
        else
            header[field] = value;
        return;
    }
}

}  // namespace

std::vector<CustomerRecord> customerRecords(db::Session& session, const OrderContext& context,
                                            std::string_view number, bool otherCompany) {
    std::vector<CustomerRecord> out;
    const std::string wanted = trimmed(number);
    if (wanted.empty()) return out;
    OpenedTable cu001(session, (otherCompany ? context.stockPrefix : std::string()) + "cu001",
                      "roe_cu001");
    cu001->setOrder("CU001E");
    const std::string key =
        utf8::padRight(context.company, kCompanyWidth) + utf8::padRight(wanted, 17);
    for (bool found = cu001->seek(key);
         found && !cu001->eof() && cu001->padded("cu100") + cu001->padded("cu1d9") == key;
         cu001->skip()) {
        if (cu001->isDeleted()) continue;
        CustomerRecord r;
        r.recno = cu001->recno();
        r.vin = cu001->text("cu101");
        r.year = trimmed(cu001->value("cu145").asDecimal().toString(0));
        r.make = trimmed(cu001->text("cu146"));
        r.model = trimmed(cu001->text("cu147"));
        r.plate = trimmed(cu001->text("cu152"));
        out.push_back(std::move(r));
    }
    return out;
}

bool fillFromCustomerRecord(db::Session& session, const OrderContext& context, long long recno,
                            bool otherCompany, EntryRow& header) {
    const std::string prefix = otherCompany ? context.stockPrefix : std::string();
    OpenedTable cu001(session, prefix + "cu001", "roe_cu001");
    if (recno < 1 || recno > cu001->recordCount()) return false;
    cu001->go(recno);
    if (cu001->eof() || cu001->isDeleted() ||
        cu001->padded("cu100") != utf8::padRight(context.company, kCompanyWidth))
        return false;
    EntryRow mirror;
    copyCustomerMirror(session, *cu001, mirror);
    const std::pair<const char*, const char*> more[] = {
        {"oe104", "cu102"}, {"oe105", "cu103"}, {"oe106", "cu104"}, {"oe107", "cu105"},
        {"oe114", "cu112"}, {"oe115", "cu113"}, {"oe116", "cu114"}, {"oe103", "cu101"},
        {"oe119", "cu145"}, {"oe120", "cu146"}, {"oe121", "cu147"}, {"oe122", "cu148"},
        {"oe123", "cu149"}};
    for (const auto& [to, from] : more)
        if (cu001->fieldIndex(from) >= 0) mirror[to] = cu001->value(from);
    {
        OpenedTable cu003(session, prefix + "cu003", "roe_cu003");
        cu003->setOrder("CU003A");
        if (cu003->seek(cu001->padded("cu100") + cu001->padded("cu1d9")) && !cu003->isDeleted()) {
            const std::pair<const char*, const char*> words[] = {{"oe1d1", "cu3n4"},
                                                                 {"oe1d2", "cu3n5"},
                                                                 {"oe1d6", "cu3n6"},
                                                                 {"oe1d4", "cu3p0"},
                                                                 {"oe1d5", "cu3p1"}};
            for (const auto& [to, from] : words)
                if (cu003->fieldIndex(from) >= 0) mirror[to] = cu003->value(from);
        }
    }
    // A counter sale of parts is made to the customer, not on a vehicle: the
    // V.I.N. box holds the customer number, as on a record without one.
    if (const auto type = header.find("oe146");
        type != header.end() && (trimmed(type->second.asString()) == "PT" ||
                                 trimmed(type->second.asString()) == "RT")) {
        for (const char* vehicle : {"oe119", "oe120", "oe121", "oe122", "oe123", "oe124", "oe125",
                                    "oe126", "oe1d1", "oe1d2", "oe1d6"})
            mirror.erase(vehicle);
        mirror["oe103"] = cu001->value("cu1d9");
    }
    const db::TableDecl layout = repairOrderLayout(RoTable::Header, "oe001");
    for (const auto& [field, value] : mirror) putHeader(header, layout, field, value);
    return true;
}

CustomerEntry enterCustomer(db::Session& session, const OrderContext& context,
                            EntryDocument& document, std::string_view typed) {
    const std::string entry = trimmed(typed);
    if (entry.empty()) return CustomerEntry::NotFound;
    if (entry == "?") return CustomerEntry::NewCustomer;
    if (entry[0] == '+')
        return fillFromStockVehicleId(session, context, entry.substr(1), document.header)
                   ? CustomerEntry::Internal
                   : CustomerEntry::NotFound;
    const auto& special = specialAccounts();
    if (std::find(special.begin(), special.end(), entry) != special.end()) {
        document.header["oe154"] = text(entry);
        return CustomerEntry::Special;
    }
    const bool otherCompany = entry[0] == '!';
    const std::vector<CustomerRecord> records =
        customerRecords(session, context, otherCompany ? entry.substr(1) : entry, otherCompany);
    if (records.empty()) return CustomerEntry::NotFound;
    if (records.size() > 1) return CustomerEntry::Several;
    return fillFromCustomerRecord(session, context, records.front().recno, otherCompany,
                                  document.header)
               ? CustomerEntry::Customer
               : CustomerEntry::NotFound;
}

VehiclePick enterPickedVehicle(db::Session& session, const OrderContext& context,
                               EntryDocument& document, std::string_view answer) {
    if (answer.size() < 2) return VehiclePick::None;
    const std::string id = trimmed(answer.substr(1));
    if (id.empty()) return VehiclePick::None;
    if (answer[0] != 'H')
        return fillFromStockVehicleId(session, context, id, document.header) ? VehiclePick::Internal
                                                                             : VehiclePick::None;
    OpenedTable ve001h(session, "roe_ve001h",
                       stockTableOpener(session, context.stockPrefix, "VE001H"));
    ve001h->setOrder("VE001A");
    if (!ve001h->seek(utf8::padRight(id, 15)) || ve001h->isDeleted() ||
        trimmed(ve001h->text("ve100")) != id)
        return VehiclePick::None;
    const std::pair<const char*, const char*> fromVehicle[] = {
        {"oe103", "ve107"}, {"oe119", "ve101"}, {"oe120", "ve102"}, {"oe121", "ve103"},
        {"oe122", "ve104"}, {"oe123", "ve105"}, {"oe124", "ve113"}, {"oe125", "ve106"},
        {"oe1b6", "ve148"}, {"oe1d4", "ve189"}, {"oe1d5", "ve190"}, {"oe184", "ve111"},
        {"oe1e0", "ve100"}};
    const db::TableDecl layout = repairOrderLayout(RoTable::Header, "oe001");
    for (const auto& [to, from] : fromVehicle)
        if (ve001h->fieldIndex(from) >= 0)
            putHeader(document.header, layout, to, ve001h->value(from));
    return VehiclePick::Vehicle;
}

int nextLineNumber(const std::vector<EntryLine>& lines, const char* field,
                   std::optional<int> labourLine) {
    int highest = 0;
    for (const EntryLine& l : lines) {
        if (labourLine && lineOf(l.fields, "oe302") != *labourLine) continue;
        highest = std::max(highest, lineOf(l.fields, field));
    }
    return highest + 1;
}

void removeLabourLine(EntryDocument& document, int line) {
    std::erase_if(document.labour,
                  [&](const EntryLine& l) { return lineOf(l.fields, "oe202") == line; });
    std::erase_if(document.parts,
                  [&](const EntryLine& l) { return lineOf(l.fields, "oe302") == line; });
}

void priceLabourLine(EntryRow& line, const Decimal& headerRate, const Decimal& labourCostRate,
                     std::optional<Decimal> typedAmount) {
    const Decimal hours = decimalOf(line, "oe206");
    Decimal rate = decimalOf(line, "oe207");
    if (rate.isZero()) rate = headerRate;
    line["oe207"] = Value::numeric(rate);
    const Decimal byHours = (hours * rate).rounded(2);
    const Decimal amount = typedAmount ? typedAmount->rounded(2) : byHours;
    line["oe208"] = Value::numeric(byHours);
    line["oe205"] = Value::numeric(amount);
    line["oe210"] = Value::logical(amount != byHours);
    if (decimalOf(line, "oe214").isZero())
        line["oe214"] = Value::numeric((hours * labourCostRate).rounded(2));
}

void describeLabourLine(db::Session& session, std::string_view company, EntryRow& line) {
    if (!textOf(line, "oe204").empty()) return;
    const std::string code = textOf(line, "oe203");
    if (code.empty()) return;
    OpenedTable op001(session, "op001", "roe_op001");
    op001->setOrder("OP001A");
    if (op001->seek(utf8::padRight(company, kCompanyWidth) + utf8::padRight(code, 20)) &&
        !op001->isDeleted())
        line["oe204"] = text(op001->text("op102"));
}

Decimal operationHours(db::Session& session, std::string_view company, std::string_view code) {
    const Decimal one = Decimal::fromInt(1);
    if (trimmed(code).empty()) return one;
    OpenedTable op001(session, "op001", "roe_op001");
    op001->setOrder("OP001A");
    if (!op001->seek(utf8::padRight(company, kCompanyWidth) + utf8::padRight(code, 20)) ||
        op001->isDeleted())
        return one;
    const Decimal stored = op001->decimal("op161");
    return stored.sign() > 0 ? stored : one;
}

Decimal defaultLabourRate(db::Session& session, const Decimal& headerRate) {
    if (!headerRate.isZero()) return headerRate;
    OpenedTable de001(session, "de001", "roe_de001");
    de001->goTop();
    return de001->eof() ? Decimal() : de001->decimal("de1c3");
}

void pricePartsLine(db::Session& session, const OrderContext& context, RoTable table,
                    EntryRow& line, std::string_view documentType, std::string_view payType,
                    std::optional<Decimal> typedPrice) {
    const bool parts = table == RoTable::Parts;
    const std::string part = textOf(line, parts ? "oe304" : "oe404");
    const PartPricing pricing = partPricing(session, context, part, documentType, payType);
    const char* price = parts ? "oe308" : "oe408";
    const char* defaultPrice = parts ? "oe309" : "oe409";
    const char* overridden = parts ? "oe311" : "oe411";
    const char* cost = parts ? "oe314" : "oe415";
    const char* description = parts ? "oe305" : "oe405";
    const char* unit = parts ? "oe306" : "oe406";
    const Decimal chosen = typedPrice ? typedPrice->rounded(2) : pricing.price;
    line[defaultPrice] = Value::numeric(pricing.price);
    line[price] = Value::numeric(chosen);
    line[overridden] = Value::logical(chosen != pricing.price);
    line[cost] = Value::numeric(pricing.cost);
    if (textOf(line, description).empty() && pricing.onFile)
        line[description] = text(pricing.description);
    if (textOf(line, unit).empty() && pricing.onFile) line[unit] = text(pricing.unit);
}

Decimal onHandLessLine(db::Session& session, std::string_view company, std::string_view partNumber,
                       const Decimal& lineQuantity) {
    OpenedTable pt001(session, "pt001", "roe_onhand");
    pt001->setOrder("PT001A");
    if (!pt001->seek(utf8::padRight(company, kCompanyWidth) + utf8::padRight(partNumber, 25)) ||
        pt001->isDeleted())
        return Decimal();
    return pt001->decimal(parts::onHandField(parts::Warehouse::Main)) - lineQuantity;
}

void markStockedLines(EntryDocument& document) {
    const bool counts = countsStock(document.header);
    for (EntryLine& l : document.parts)
        l.fields["oe321"] = Value::logical(counts && !logicalOf(l.fields, "oe317"));
    for (EntryLine& l : document.products)
        l.fields["oe423"] = Value::logical(counts && !logicalOf(l.fields, "oe418"));
}

// --- totals ---------------------------------------------------------------------

RoLines entryLines(db::Session& session, std::string_view company, const EntryDocument& document) {
    Lookups lookups(session, company);
    RoLines lines;
    for (const EntryLine& l : document.labour)
        lines.labour.push_back({lineOf(l.fields, "oe202"),
                                lookups.labourClass(textOf(l.fields, "oe203")),
                                payShareOf(textOf(l.fields, "oe217")), decimalOf(l.fields, "oe205"),
                                decimalOf(l.fields, "oe216")});
    for (const EntryLine& l : document.parts)
        lines.parts.push_back({lineOf(l.fields, "oe302"), decimalOf(l.fields, "oe307"),
                               decimalOf(l.fields, "oe308"), decimalOf(l.fields, "oe316")});
    for (const EntryLine& l : document.products)
        lines.products.push_back({decimalOf(l.fields, "oe407"), decimalOf(l.fields, "oe408"),
                                  decimalOf(l.fields, "oe417")});
    return lines;
}

EntryTotals recalcEntry(db::Cursor& headerBuffer, const RoLines& lines,
                        std::string_view documentType, std::string_view internalMark,
                        const Decimal& typedDiscount, const RoTaxCompany& company) {
    EntryTotals out;
    out.header = headerTotals(lines, documentType, internalMark, typedDiscount);
    applyHeaderTotals(headerBuffer, out.header);
    out.taxes = recalc_payment(readRoTaxHeader(headerBuffer), company);
    return out;
}

// --- checks ---------------------------------------------------------------------

std::string lineValueProblem(RoTable table, std::string_view field, const Value& value,
                             const EntryRow& line) {
    if (table == RoTable::Header || !value.isNumber()) return {};
    const LineAmounts& a = lineAmounts(table);
    const Decimal v = value.asDecimal();
    const bool labour = table == RoTable::Labour;
    if (a.quantity && field == a.quantity) {
        if (isWholeAboveZero(v)) return {};
        return v.sign() < 0 ? "a whole number above 0 is required: parts taken back are a "
                              "return, entered on a credit memo or a parts return"
                            : "a whole number above 0 is required";
    }
    if (field == a.price) {
        if (v.sign() < 0)
            return std::string("below 0 is refused: a lower ") + (labour ? "amount" : "price") +
                   " is a discount on the line, money owed back a credit memo";
        const Decimal discount = decimalOf(line, a.discount);
        if (v < discount) return "below the line's discount of " + discount.toString(2);
        return {};
    }
    if (field == a.discount) {
        if (v.sign() < 0) return "below 0";
        if (v > decimalOf(line, a.price))
            return labour ? "above the line's amount" : "above the line's price";
        return {};
    }
    for (const char* f : a.notNegative)
        if (field == f) return v.sign() < 0 ? "below 0 is refused" : std::string();
    return {};
}

std::optional<EntryProblem> checkEntryDocument(db::Session& session, std::string_view company,
                                               std::string_view formName,
                                               const EntryDocument& document) {
    const db::TableDecl header = repairOrderLayout(RoTable::Header, "oe001");
    const db::TableDecl labour = repairOrderLayout(RoTable::Labour, "oe002");
    const db::TableDecl parts = repairOrderLayout(RoTable::Parts, "oe003");
    const db::TableDecl products = repairOrderLayout(RoTable::Products, "oe004");
    const EntryRow& h = document.header;
    Lookups lookups(session, company);

    if (textOf(h, "oe154").empty() && textOf(h, "oe106").empty() && textOf(h, "oe107").empty())
        return problem(header, "oe154", "a customer is required");
    const std::vector<std::string> types = allowedDocumentTypes(formName);
    if (std::find(types.begin(), types.end(), textOf(h, "oe146")) == types.end())
        return problem(header, "oe146",
                       "\"" + textOf(h, "oe146") + "\" is not a type this screen takes");
    if (auto p = tooWide(header, h)) return p;
    const Decimal in = decimalOf(h, "oe127"), out = decimalOf(h, "oe128");
    if (!out.isZero() && out < in) return problem(header, "oe128", "below the mileage in");
    if (document.typedDiscount.sign() < 0) return problem(header, "oe167", "below 0");
    if (const std::string advisor = textOf(h, "oe133");
        !advisor.empty() && !lookups.onFile("sp003", "SP003A", advisor, 5))
        return problem(header, "oe133", advisor + " is not on file");
    for (const char* account :
         {"oe1e6", "oe1e7", "oe1e8", "oe1e9", "oe1f0", "oe1f1", "oe1f3", "oe1f4", "oe1f5"})
        if (const std::string code = textOf(h, account);
            !code.empty() && !lookups.onFile("gl001", "GL001A", code, 8))
            return problem(header, account, code + " is not on file");

    // The line's amounts by the rule the grid's cells apply.
    const auto amountProblem = [](const db::TableDecl& decl, RoTable table,
                                  const EntryRow& line) -> std::optional<EntryProblem> {
        const LineAmounts& a = lineAmounts(table);
        std::vector<const char*> fields;
        if (a.quantity) fields.push_back(a.quantity);
        fields.push_back(a.price);
        fields.insert(fields.end(), a.notNegative.begin(), a.notNegative.end());
        fields.push_back(a.discount);
        // A price below its discount names the discount, the field a save
        // puts the fault on.
        EntryRow undiscounted = line;
        undiscounted.erase(a.discount);
        for (const char* f : fields) {
            const auto it = line.find(f);
            const Value v = it == line.end() ? Value::numeric(Decimal()) : it->second;
            const EntryRow& rest = std::string_view(f) == a.price ? undiscounted : line;
            if (const std::string why = lineValueProblem(table, f, v, rest); !why.empty())
                return problem(decl, f, why);
        }
        return std::nullopt;
    };
    for (const EntryLine& l : document.labour) {
        if (auto p = tooWide(labour, l.fields)) return p;
        if (auto p = amountProblem(labour, RoTable::Labour, l.fields)) return p;
        for (const char* tech : {"oe211", "oe212"})
            if (const std::string code = textOf(l.fields, tech);
                !code.empty() && !lookups.onFile("sp004", "SP004A", code, 5))
                return problem(labour, tech, code + " is not on file");
    }
    struct PartFields {
        const db::TableDecl& decl;
        RoTable table;
        const std::vector<EntryLine>& lines;
        const char *part, *nonInventory, *supplier;
    };
    const PartFields partTables[] = {
        {parts, RoTable::Parts, document.parts, "oe304", "oe317", "oe318"},
        {products, RoTable::Products, document.products, "oe404", "oe418", "oe419"}};
    for (const PartFields& t : partTables)
        for (const EntryLine& l : t.lines) {
            if (auto p = tooWide(t.decl, l.fields)) return p;
            if (auto p = amountProblem(t.decl, t.table, l.fields)) return p;
            const std::string part = textOf(l.fields, t.part);
            if (!logicalOf(l.fields, t.nonInventory) &&
                !lookups.onFile("pt001", "PT001A", part, 25))
                return problem(t.decl, t.part,
                               part + " is not on file: enter it as a non-inventory line");
            if (const std::string code = textOf(l.fields, t.supplier);
                !code.empty() && !lookups.onFile("su001", "SU001A", code, 5))
                return problem(t.decl, t.supplier, code + " is not on file");
        }
    return std::nullopt;
}

// --- the browse filter -----------------------------------------------------------

BrowseFilter checkBrowseFilter(std::string_view condition, const db::Cursor& oe001) {
    BrowseFilter out;
    const std::string typed = trimmed(condition);
    if (typed.empty()) return out;
    const framework::CheckedCondition checked = framework::checkCondition(toQt(typed), oe001, true);
    if (!checked) {
        out.error = toStd(checked.error);
        return out;
    }
    out.text = typed;
    return out;
}

std::optional<std::string> lastNameSearch(std::string_view typed) {
    const std::optional<QString> literal =
        framework::quoteText(toQt(std::string(utf8::trimRight(typed))).toUpper());
    if (!literal) return std::nullopt;
    return "UPPER(LEFT(oe106, " + std::to_string(utf8::charCount(utf8::trimRight(typed))) +
           ")) == " + toStd(*literal);
}

// --- the save -----------------------------------------------------------------------

EntrySave saveEntryDocument(db::Session& session, const OrderContext& context,
                            std::string_view formName, const EntryDocument* original,
                            const EntryDocument& editedIn, bool force) {
    EntrySave out;
    EntryDocument edited = editedIn;
    // Parts lines follow their labour line out.
    std::set<int> labourLines;
    for (const EntryLine& l : edited.labour) labourLines.insert(lineOf(l.fields, "oe202"));
    std::erase_if(edited.parts, [&](const EntryLine& l) {
        return !labourLines.count(lineOf(l.fields, "oe302"));
    });
    markStockedLines(edited);
    if (auto p = checkEntryDocument(session, context.company, formName, edited)) {
        out.problem = *p;
        return out;
    }

    const std::string company = utf8::padRight(context.company, kCompanyWidth);
    db::Session::SettingsGuard keep(session);
    session.setDeleted(true);
    RepairOrderStore store(session, context.company, Generation::current());
    db::Cursor& header = store.header();
    db::UnlockOnExit release(header);  // after the unit has ended
    db::Session::Transaction unit(session);

    std::string number;
    std::optional<EntryDocument> stored;
    if (edited.recno > 0) {
        if (edited.recno > header.recordCount()) {
            out.kind = EntrySave::Kind::Gone;
            out.problem = {"", kGoneMeanwhileMessage};
            return out;
        }
        header.go(edited.recno);
        framework::marlock(header);
        header.refresh();
        stored = readDocument(store);
        if (!stored || (!edited.number.empty() && stored->number != edited.number)) {
            out.kind = EntrySave::Kind::Gone;
            out.problem = {"", kGoneMeanwhileMessage};
            return out;
        }
        if (isClosedDocument(*stored)) {
            out.kind = EntrySave::Kind::Closed;
            out.problem = {"", kClosedMeanwhileMessage};
            return out;
        }
        if (original && !force && !sameDocument(*original, *stored)) {
            out.kind = EntrySave::Kind::Conflict;
            return out;
        }
        number = stored->number;
        // A line updated to payables stays as it is.
        for (RoTable t : kLineTables) {
            const db::TableDecl decl = repairOrderLayout(t, tableOf(t));
            for (const EntryLine& was : linesOf(*stored, t)) {
                if (!logicalOf(was.fields, payablesMark(t))) continue;
                const auto now =
                    std::find_if(linesOf(edited, t).begin(), linesOf(edited, t).end(),
                                 [&](const EntryLine& l) { return l.recno == was.recno; });
                if (now == linesOf(edited, t).end() || now->fields != was.fields) {
                    out.problem = *problem(decl, payablesMark(t),
                                           "the line is updated to payables and cannot change");
                    return out;
                }
            }
        }
    } else {
        number = get_ro_number(session, context.company);
    }

    // The header.
    EntryRow headerRow = edited.header;
    headerRow.erase("oe100");
    headerRow.erase("oe101");
    if (edited.recno > 0) {
        for (const auto& [field, value] : headerRow)
            if (const auto was = stored->header.find(field);
                was == stored->header.end() || was->second != value)
                header.replace(field, value);
    } else {
        db::FieldValues values = {{"oe100", text(context.company)}, {"oe101", text(number)}};
        for (const auto& [field, value] : headerRow) values.push_back({field, value});
        header.append(values);
    }

    // The lines: changed ones replaced, new ones appended, missing ones
    // removed with their company code blanked.
    for (RoTable t : kLineTables) {
        db::Cursor& c = store.cursor(t);
        const std::string prefix = "oe" + std::to_string(static_cast<int>(t) + 1);
        const std::string companyField = prefix + "00", numberField = prefix + "01";
        std::set<long long> kept;
        for (const EntryLine& l : linesOf(edited, t)) {
            const EntryLine* was = nullptr;
            if (stored && l.recno > 0)
                for (const EntryLine& s : linesOf(*stored, t))
                    if (s.recno == l.recno) was = &s;
            if (was) {
                kept.insert(l.recno);
                if (was->fields == l.fields) continue;
                c.go(l.recno);
                for (const auto& [field, value] : l.fields) c.replace(field, value);
                continue;
            }
            db::FieldValues values = {{companyField, text(context.company)},
                                      {numberField, text(number)}};
            for (const auto& [field, value] : l.fields)
                if (field != companyField && field != numberField) values.push_back({field, value});
            c.append(values);
        }
        if (stored)
            for (const EntryLine& was : linesOf(*stored, t))
                if (!kept.count(was.recno)) {
                    c.go(was.recno);
                    c.markDeleted();
                    c.replace(companyField, "");
                }
    }

    // The totals of what is stored now.
    if (!store.find(number) || header.padded("oe100") != company)
        throw db::DbError(4, "the saved header was not found again");
    applyHeaderTotals(
        header, headerTotals(entryLines(session, context.company, edited), header.text("oe146"),
                             header.text("oe1i0"), edited.typedDiscount));
    const long long recno = header.recno();
    unit.commit();
    out.kind = EntrySave::Kind::Saved;
    out.number = number;
    out.recno = recno;
    return out;
}

}  // namespace torq::service

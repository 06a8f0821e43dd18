// The sales and F&I gross reports' rows. The companion tables, the people
// and the vehicles a run needs are read once each, through a session of
// the run's own so that the deals can be read as they come while their rows
// are written; the rows are then put in the report's order by the database.
#include "customers/cu200a.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "customers/deal_gross.h"
#include "framework/run_progress.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::customers {

namespace {

using F = db::FieldDecl;
using utf8::padRight;
using utf8::trimmed;

// The working cursor: the result columns plus a sort key and a sequence number. GrossRun fills it
// unsorted, copies it in order into the cursors the layouts print, then closes it.
constexpr const char* kRows = "cu200a_rows";
// Rows are appended to the working cursor in lots of this size, and the progress is asked after
// each full lot, so a Cancel takes effect between two lots.
constexpr size_t kBatch = 1000;
constexpr int kNoteWidth = 50;
constexpr int kNoteLines = 10;

// The cu001 fields the deal columns copy, then the cu002 ones, in their
// column order (columns 14 to 101).
constexpr const char* kDealFields[] = {
    "cu101", "cu106", "cu107", "cu108", "cu109", "cu111", "cu112", "cu113", "cu114", "cu117",
    "cu144", "cu145", "cu146", "cu147", "cu148", "cu150", "cu159", "cu160", "cu174", "cu177",
    "cu179", "cu181", "cu188", "cu190", "cu191", "cu192", "cu193", "cu195", "cu196", "cu1a4",
    "cu1a6", "cu1a7", "cu1a8", "cu1b0", "cu1b2", "cu1c0", "cu1c4", "cu1c5", "cu1c6", "cu1c7",
    "cu1c8", "cu1c9", "cu1d0", "cu1d1", "cu1d2", "cu1d3", "cu1d4", "cu1d5", "cu1d6", "cu1d7",
    "cu1d9", "cu1e0", "cu1e5", "cu1e7", "cu1f0", "cu1g0", "cu1g1", "cu1g2", "cu1g3", "cu1g4",
    "cu1g5", "cu1g6", "cu1g7", "cu1h4", "cu1h5", "cu1i5", "cu1k3", "cu1k4", "cu1k5", "cu1k6",
    "cu1k7", "cu1k8", "cu1l1", "cu1l3", "cu1l5", "cu1m3", "cu1m4", "cu1m5", "cu1m6", "cu1m7",
    "cu1m9", "cu1n0", "cu1p5"};
// dealColumns reads these from the packed cu002 row, so each name must stand in kSecondFields too;
// one that is missing there would come out as 0 without an error.
constexpr const char* kSecondColumns[] = {"cu2n0", "cu2n5", "cu2n6", "cu2o1", "cu2o2"};
// Further cu001 fields the selection, the texts and the people read.
constexpr const char* kMoreDealFields[] = {"cu100", "cu102", "cu104", "cu105", "cu169",
                                           "cu171", "cu172", "cu178", "cu1l8"};
// What the figures and the model code read of cu002 and cu003.
constexpr const char* kSecondFields[] = {
    "cu2n0", "cu2n5", "cu2n6", "cu2o1", "cu2o2", "cu242", "cu244", "cu246", "cu265",
    "cu273", "cu205", "cu209", "cu213", "cu217", "cu221", "cu225", "cu2l8", "cu2m0",
    "cu2m1", "cu2m2", "cu2m3", "cu2m4", "cu229", "cu234", "cu239"};
constexpr const char* kThirdFields[] = {"cu355", "cu3i0", "cu3i6", "cu3i7",
                                        "cu3l7", "cu3n4", "cu3n5", "cu3n6"};

// The computed columns 106 to 121 and their declarations. The amounts are
// wider than the figures' own N(10,2), the age and the percentage too, so
// that no figure of any deal is cut.
std::vector<F> figureColumns() {
    const auto money = [](const char* n) { return F::numeric(n, 14, 2); };
    return {F::memo("description"),
            F::character("lot_no", 4),
            money("sale_price"),
            money("freight"),
            money("fees"),
            money("dealer_reserve"),
            money("finance_amount"),
            money("gross"),
            money("profit"),
            money("ro_cost"),
            F::numeric("ro_qty", 5),
            money("carry_cost"),
            money("total_cost"),
            money("acv_tradein"),
            F::numeric("vehicle_age", 7),
            F::numeric("commission_pct", 16, 1)};
}

std::string cut(std::string_view s, size_t width) {
    return std::string(utf8::leftChars(s, width));
}
Value text(std::string_view s, size_t width) {
    return Value::character(cut(s, width));
}
Value number(const Decimal& d) {
    return Value::numeric(d);
}

// substr stops at the end of `s`, so a text shorter than the prefix compares unequal and nothing
// is read past its end.
bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Lookup by a plain text key, heterogeneous so that no key text is made.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using ColumnMap = std::unordered_map<std::string, int, TextHash, std::equal_to<>>;

// Rows of a companion table held compactly: numbers, dates and logicals as
// whole numbers (N at their decimals), texts as texts.
class PackedTable {
  public:
    // Gives each field its place in one of two arrays, counted separately in field order: a text,
    // a number and a text get text 0, number 0 and text 1. pack() appends in the same order, which
    // is what keeps these indexes right.
    explicit PackedTable(std::vector<F> fields) : fields_(std::move(fields)) {
        for (size_t i = 0; i < fields_.size(); ++i) {
            const bool isText = fields_[i].type == Type::Character || fields_[i].type == Type::Memo;
            slots_.emplace(fields_[i].name, Slot{isText, isText ? texts_++ : numbers_++, i});
        }
    }
    struct Row {
        std::vector<long long> numbers;
        std::vector<std::string> texts;
    };
    // `values` must hold one value per field, in the order of the declarations given to the
    // constructor; neither the count nor the types are checked.
    Row pack(const std::vector<Value>& values) const {
        Row row;
        row.numbers.reserve(size_t(numbers_));
        row.texts.reserve(size_t(texts_));
        for (size_t i = 0; i < fields_.size(); ++i) {
            const Value& v = values[i];
            switch (fields_[i].type) {
                case Type::Character:
                case Type::Memo:
                    row.texts.emplace_back(utf8::trimRight(v.asString()));
                    break;
                case Type::Date:
                    row.numbers.push_back(v.asDate().dayNumber());
                    break;
                case Type::Logical:
                    row.numbers.push_back(v.asBool() ? 1 : 0);
                    break;
                default:
                    // Stored as a whole number at the field's decimals: 12.34 in an N(10,2) field
                    // becomes 1234. PackedRow::number uses the same declaration to turn it back.
                    row.numbers.push_back(v.asDecimal().scaled(fields_[i].decimals));
            }
        }
        return row;
    }
    struct Slot {
        bool text;
        int index;
        size_t field;
    };
    // Null for a name that was not packed; PackedRow turns that into a zero, an empty text, an
    // empty date or false.
    const Slot* slot(std::string_view name) const {
        const auto at = slots_.find(name);
        return at == slots_.end() ? nullptr : &at->second;
    }
    const F& field(const Slot& s) const { return fields_[s.field]; }
    const std::vector<F>& fields() const { return fields_; }

  private:
    std::vector<F> fields_;
    std::unordered_map<std::string, Slot, TextHash, std::equal_to<>> slots_;
    int numbers_ = 0;
    int texts_ = 0;
};

// A view on one packed row that answers like any other deal row. It holds references only, so the
// table and the row must outlive it. A field that is unknown, or a text where a number is asked
// for, gives the empty value and no error.
class PackedRow : public DealRow {
  public:
    PackedRow(const PackedTable& table, const PackedTable::Row& row) : table_(table), row_(row) {}
    Decimal number(const char* field) const override {
        const PackedTable::Slot* s = table_.slot(field);
        if (!s || s->text) return Decimal::fromScaled(0, 2);
        return Decimal::fromScaled(row_.numbers[size_t(s->index)], table_.field(*s).decimals);
    }
    std::string text(const char* field) const override {
        const PackedTable::Slot* s = table_.slot(field);
        return s && s->text ? row_.texts[size_t(s->index)] : std::string();
    }
    Date date(const char* field) const override {
        const PackedTable::Slot* s = table_.slot(field);
        // Dates share the number array with amounts and logicals, so the declared type is tested
        // as well; otherwise an amount would be read as a day number.
        if (!s || s->text || table_.field(*s).type != Type::Date) return Date();
        return Date::fromDayNumber(static_cast<int32_t>(row_.numbers[size_t(s->index)]));
    }
    bool flag(const char* field) const override {
        const PackedTable::Slot* s = table_.slot(field);
        return s && !s->text && row_.numbers[size_t(s->index)] != 0;
    }

  private:
    const PackedTable& table_;
    const PackedTable::Row& row_;
};

// The declarations of `names` in `table`.
std::vector<F> declarations(db::Session& session, const std::string& table,
                            const std::vector<std::string>& names) {
    // The table is opened under an alias of its own just to copy its structure, and closed before
    // the names are looked up, so the exception below leaves nothing open.
    const std::string alias = "cu200a_decl";
    if (session.isOpen(alias)) session.close(alias);
    const db::TableDecl structure = session.use(table, alias).structure();
    session.close(alias);
    std::vector<F> out;
    for (const std::string& name : names) {
        const int at = structure.fieldIndex(name);
        // A wrong field name ends the run here, by name, instead of showing up later as an empty
        // column.
        if (at < 0) throw std::runtime_error(table + " has no field " + name);
        out.push_back(structure.fields[size_t(at)]);
    }
    return out;
}

template <size_t N>
std::vector<std::string> names(const char* const (&list)[N]) {
    return std::vector<std::string>(list, list + N);
}

// A companion table's rows of the company, by customer number.
struct Companions {
    // Reads all rows of the company in one query, so that each deal later costs a lookup in memory
    // and no query. `packed` is built first because the rows are packed by its declarations.
    Companions(db::Session& reader, const std::string& table, const std::string& companyField,
               const std::string& customerField, const std::vector<std::string>& fields,
               const std::string& company)
        : packed(declarations(reader, table, fields)) {
        db::Query q(reader);
        q.from(table, "t").select("t." + customerField);
        for (const std::string& f : fields) q.select("t." + f);
        q.where("t." + companyField, db::CompareOp::Equal, Value::character(company));
        std::vector<Value> values(fields.size());
        q.each([&](const std::vector<Value>& row) {
            // Column 0 is the customer number, the fields follow from 1. `values` is one buffer
            // used again for each row, sized to the field list.
            std::copy(row.begin() + 1, row.end(), values.begin());
            // emplace keeps the row that came first when a customer number occurs twice. Trailing
            // blanks are cut, so the key sought must come without them.
            rows.emplace(std::string(utf8::trimRight(row[0].asString())), packed.pack(values));
        });
    }
    // Null when the customer has no row in this table; the callers then put a MissingRow in its
    // place. The pointer leads into `rows`, which is not changed once the constructor is done.
    const PackedTable::Row* find(std::string_view customer) const {
        const auto at = rows.find(customer);
        return at == rows.end() ? nullptr : &at->second;
    }
    PackedTable packed;
    std::unordered_map<std::string, PackedTable::Row, TextHash, std::equal_to<>> rows;
};

// The vehicles the run's deals name, read once: cards and line sums of the
// stock and of the history, and the stock ids of pending VINs.
class PreloadedVehicles : public VehicleLookup {
  public:
    struct Wanted {
        std::unordered_set<std::string> stockIds, historyIds, vins;
    };
    // `wanted` is taken by value because it grows here: the pending VINs are resolved first and
    // add their stock ids, and only then are the stock cards and lines read. With the order turned
    // round, the vehicles found by VIN would have neither card nor costs.
    PreloadedVehicles(db::Session& reader, const std::string& prefix, Wanted wanted) {
        if (!wanted.vins.empty()) {
            db::Query q(reader);
            q.from(prefix + "ve001", "v")
                .selectRecordNumber("rn")
                .select("v.ve107")
                .select("v.ve100");
            // Record order together with emplace makes the lowest record number win where a VIN
            // stands on several cards.
            q.orderBy("rn");
            q.each([&](const std::vector<Value>& row) {
                std::string vin(utf8::trimRight(row[1].asString()));
                // The table is read in one pass and filtered here against the wanted set, which
                // takes the place of one query per vehicle.
                if (!wanted.vins.count(vin)) return;
                const std::string id = trimmed(row[2].asString());
                // A VIN whose first card has a blank id is remembered as blank; a later card with
                // the same VIN does not replace it.
                if (byVin_.emplace(vin, id).second && !id.empty()) wanted.stockIds.insert(id);
            });
        }
        readCards(reader, prefix + "ve001", wanted.stockIds, stockCards_);
        readCards(reader, prefix + "ve001h", wanted.historyIds, historyCards_);
        readLines(reader, prefix + "ve002", "ve2", wanted.stockIds, stockLines_);
        readLines(reader, prefix + "ve003", "ve3", wanted.historyIds, soldLines_);
    }

    // An empty text means that no stock card carries the VIN, or that its first card has no id.
    std::string stockIdOfVin(const std::string& vin) override {
        const auto at = byVin_.find(std::string(utf8::trimRight(vin)));
        return at == byVin_.end() ? std::string() : at->second;
    }
    // The id is looked up as given while the keys were trimmed, so it must come without
    // surrounding blanks. An id that was not wanted or not on file gives an empty card.
    VehicleCard vehicle(bool stock, const std::string& id) override {
        const auto& cards = stock ? stockCards_ : historyCards_;
        const auto at = cards.find(id);
        return at == cards.end() ? VehicleCard{} : at->second;
    }
    CostLines costLines(bool stock, const std::string& id, bool countMarked) override {
        const auto& lines = stock ? stockLines_ : soldLines_;
        const auto at = lines.find(id);
        if (at == lines.end()) return {};
        // The caller decides whether lines marked "*" count; both sums were formed when the lines
        // were read, so the choice costs nothing here.
        return countMarked ? at->second.all : at->second.unmarked;
    }

  private:
    struct Sums {
        CostLines all, unmarked;
    };
    static void readCards(db::Session& reader, const std::string& table,
                          const std::unordered_set<std::string>& ids,
                          std::unordered_map<std::string, VehicleCard>& cards) {
        // With no id wanted the table is not opened at all.
        if (ids.empty()) return;
        db::Query q(reader);
        q.from(table, "v")
            .selectRecordNumber("rn")
            .select("v.ve100")
            .select("v.ve109")
            .select("v.ve121");
        // As with the VINs, the first record by number stands for an id that occurs more than
        // once.
        q.orderBy("rn");
        q.each([&](const std::vector<Value>& row) {
            const std::string id = trimmed(row[1].asString());
            if (!ids.count(id)) return;
            cards.emplace(id, VehicleCard{std::string(utf8::trimRight(row[2].asString())),
                                          std::string(utf8::trimRight(row[3].asString()))});
        });
    }
    static void readLines(db::Session& reader, const std::string& table, const std::string& p,
                          const std::unordered_set<std::string>& ids,
                          std::unordered_map<std::string, Sums>& sums) {
        if (ids.empty()) return;
        db::Query q(reader);
        // The database adds up the lines by id and mark, so an id arrives as one row per mark
        // value and the rows are joined here. Lines of 100 and 25 without a mark and 50 marked "*"
        // give 175 from 3 lines in `all` and 125 from 2 in `unmarked`.
        q.from(table, "l")
            .select("l." + p + "00", "id")
            .select("l." + p + "12", "mark")
            .select(db::Aggregate::Sum, "l." + p + "05", "amount")
            .select(db::Aggregate::Count, "l." + p + "00", "lines")
            .groupBy("l." + p + "00")
            .groupBy("l." + p + "12");
        q.each([&](const std::vector<Value>& row) {
            const std::string id = trimmed(row[0].asString());
            if (!ids.count(id)) return;
            const Decimal amount = row[2].asDecimal();
            const int lines = int(row[3].asDecimal().scaled(0));
            Sums& s = sums[id];
            s.all.amount += amount;
            s.all.lines += lines;
            if (trimmed(row[1].asString()) != "*") {
                s.unmarked.amount += amount;
                s.unmarked.lines += lines;
            }
        });
    }

    std::unordered_map<std::string, std::string> byVin_;
    std::unordered_map<std::string, VehicleCard> stockCards_, historyCards_;
    std::unordered_map<std::string, Sums> stockLines_, soldLines_;
};

// The people of the company by code: the sales managers' and the
// salespeople's names.
std::map<std::string, std::string> peopleNames(db::Session& reader, const char* table,
                                               const char* companyField, const char* codeField,
                                               const char* nameField, const std::string& company) {
    // Filled in record order, so the first record keeps its name where a code occurs twice. Codes
    // are trimmed here, and the deals' codes must be trimmed too before nameOf is asked.
    std::map<std::string, std::string> out;
    db::Query q(reader);
    q.from(table, "p")
        .selectRecordNumber("rn")
        .select(std::string("p.") + codeField)
        .select(std::string("p.") + nameField);
    q.where(std::string("p.") + companyField, db::CompareOp::Equal, Value::character(company));
    q.orderBy("rn");
    q.each([&](const std::vector<Value>& row) {
        out.emplace(trimmed(row[1].asString()), std::string(utf8::trimRight(row[2].asString())));
    });
    return out;
}

std::string nameOf(const std::map<std::string, std::string>& people, const std::string& code) {
    // A blank code never gets a name, even if the people table holds a record without a code.
    if (code.empty()) return {};
    const auto at = people.find(code);
    return at == people.end() ? std::string() : at->second;
}

constexpr const char* kSoldMark = kDealSoldMark;
constexpr const char* kDeliveredMark = kDealDeliveredMark;

// The deal states a report takes: a deal is taken when it is in any of them.
struct StatusRule {
    bool sold = false, pending = false, delivered = false, updated = false;
};

// The status condition of step 2 or 3.
StatusRule statusRule(const SalesReportParameters& p) {
    // These four listings override the report type and take sold deals only. The GL listing is not
    // named here because taken() tests its deals by a condition of its own.
    if (p.addressListing || p.emailListing || p.byPaymentMethod || p.byVehicleMake)
        return {.sold = true};
    switch (p.reportType) {
        case 0:
        case 3:
        case kSummaryWithContactsType:
            // Pending deals come into these types only by the includePending choice, whereas type
            // 9 takes them regardless.
            return {.sold = true, .pending = p.includePending};
        case 1:
        case 2:
        case 4:
        case 7:
        case 8:
        case 10:
        case 11:
            return {.sold = true};
        case 5:
            return {.delivered = true};
        case 6:
            return {.updated = true};
        case 9:
            return {.sold = true, .pending = true, .delivered = true, .updated = true};
        default:
            // A type not listed takes no deal in any state.
            return {};
    }
}

bool statusTaken(const SalesReportParameters& p, bool sold, bool pending, bool delivered,
                 bool updated) {
    const StatusRule r = statusRule(p);
    return (r.sold && sold) || (r.pending && pending) || (r.delivered && delivered) ||
           (r.updated && updated);
}

// The types whose rows follow the Sort choice of manager or salesperson. OrderKey and resultRow
// both ask this, so that the people columns of a row fit the order it is printed in.
bool personOrdered(int type) {
    return type == 1 || (type >= 5 && type <= 11);
}

const char* subtitle(int type) {
    switch (type) {
        case 1:
        case 7:
        case 8:
        case 10:
        case 11:
            return "(SOLD VEHICLES)";
        case 5:
            return "(DELIVERED VEHICLES)";
        case 6:
            return "(UPDATED VEHICLES)";
        case 9:
            return "(ALL PENDING,SOLD,DELIVERED and UPDATED DEALS)";
        default:
            return "";
    }
}

// A number as a text that sorts as the number does.
std::string sortableNumber(const Decimal& d) {
    // Flipping the top bit turns signed order into unsigned order, and the padding makes text
    // order follow it: -1.00 becomes 09223372036854775708, 0 becomes 09223372036854775808 and 1.00
    // becomes 09223372036854775908. Twenty digits hold the largest 64-bit value.
    const long long cents = d.scaled(2);
    const unsigned long long biased =
        static_cast<unsigned long long>(cents) ^ (1ULL << 63);  // negatives first
    return utf8::padLeft(std::to_string(biased), 20, "0");
}

std::string sortableDate(Date d) {
    // Eight blanks keep the width of a written date, so the key parts after it stay in place, and
    // they sort before any digit.
    return d.isEmpty() ? std::string(8, ' ') : d.toDtos();
}

// The four-character year of the "YEAR" sort: right-aligned.
std::string yearText(const Decimal& year) {
    return utf8::padLeft(std::to_string(year.truncated().scaled(0)), 4);
}

// What the texts of step 4 and the people columns need of a run.
struct RunTexts {
    std::string company, address, subtitle, sortHeading, period;
};

RunTexts runTexts(db::Session& session, const SalesReportParameters& p,
                  const SalesReportCompany& c) {
    RunTexts t;
    t.company = trimmed(c.dealerName);
    t.address = trimmed(c.address);
    std::string sub = subtitle(p.reportType);
    // Each choice is put in front of what is there, so with both set the line reads department,
    // bank, state of the deals. The trim at the end removes the blanks left over when the type has
    // no text of its own.
    if (!trimmed(p.bank).empty()) sub = "BANK: " + trimmed(p.bank) + "  " + sub;
    if (!trimmed(p.salesDepartment).empty())
        sub = "SALES DEPARTMENT: " + trimmed(p.salesDepartment) + "  " + sub;
    t.subtitle = trimmed(sub);
    if (p.reportType == 4) {
        t.sortHeading = trimmed(p.sort);
        // The sort value of "MAKE&MODEL" is cu150, the same field the sales department choice is
        // compared with; for dealer type "MA" the heading names it so.
        if (t.sortHeading == "MAKE&MODEL" && trimmed(c.dealerType) == "MA")
            t.sortHeading = "DEPARTMENT";
    }
    // A copy of the settings, so that the four-digit years hold for this text only and the session
    // keeps its own date form.
    ValueSettings dates = session.valueSettings();
    dates.century = true;
    const std::string customerType = trimmed(p.customerType);
    const std::string vehicleType = trimmed(p.vehicleType);
    t.period = "From " + dtoc(p.from, dates) + " To " + dtoc(p.to, dates) +
               " , Customer Type: " + (customerType.empty() ? "All" : customerType) +
               " , Vehicle Type: " + (vehicleType.empty() ? "All" : vehicleType);
    return t;
}

// The declarations of `results`: the 124 columns.
std::vector<F> resultColumns(db::Session& reader) {
    // resultRow pushes its values by position, so a column added, dropped or moved here needs the
    // same change there.
    std::vector<F> columns = {
        F::character("rpt101", 45),  F::character("rpt102", 100), F::character("rpt103", 100),
        F::character("rpt104", 25),  F::character("rpt104x", 25), F::character("period", 100),
        F::character("sp101", 5),    F::character("sp102", 45),   F::character("sp201", 5),
        F::character("sp202", 45),   F::character("sp201alt", 5), F::character("sp202alt", 45),
        F::character("custname", 45)};
    for (F f : declarations(reader, "cu001", names(kDealFields))) {
        // The other product's price and cost take two further products in.
        if (f.name == "cu1g7" || f.name == "cu1m7") f = F::numeric(f.name, 14, 2);
        columns.push_back(f);
    }
    for (const F& f : declarations(reader, "cu002", names(kSecondColumns))) columns.push_back(f);
    columns.push_back(F::character("misc_commenta", 100));
    columns.push_back(F::logical("vehicle_data"));
    columns.push_back(F::numeric("ve191", 5));
    columns.push_back(F::numeric("ve192", 5));
    for (const F& f : figureColumns()) columns.push_back(f);
    for (const char* yn : {"yn_sold", "yn_delivered", "yn_updated"})
        columns.push_back(F::character(yn, 3));
    for (F& f : columns) f.caption.clear();
    return columns;
}

// The order of the rows (steps 2, 3 and 6) as one text per row.
class OrderKey {
  public:
    // Keeps a reference to the parameters, which therefore have to live as long as the key
    // builder.
    explicit OrderKey(const SalesReportParameters& p) : p_(p) {}
    std::string operator()(const DealRow& deal, const std::string& custname) const {
        // Each part is padded to a fixed width so that joined parts compare one by one; unpadded,
        // "AB" + "C" and "A" + "BC" would be the same key.
        const auto t = [&](const char* f, size_t w) { return padRight(deal.text(f), w); };
        // 8 + 45 + 20 = 73 characters, 78 with a code of 5 in front, which fits the 120 of the
        // sortkey column. A longer key would be cut by resultRow and its last parts would no
        // longer sort.
        const std::string person =
            sortableDate(deal.date("cu160")) + padRight(custname, 45) + t("cu147", 20);
        if (p_.glUpdatedListing || p_.emailListing || p_.addressListing || p_.byPaymentMethod ||
            p_.byVehicleMake) {
            // Several listings may be ticked but the rows have one order: the GL listing decides
            // first, then the make, then the payment method; the address and e-mail listings go by
            // customer name.
            if (p_.glUpdatedListing) return padRight(custname, 45);
            if (p_.byVehicleMake)
                return t("cu146", 20) + t("cu147", 20) + sortableNumber(deal.number("cu190"));
            if (p_.byPaymentMethod) return t("cu191", 12) + t("cu1a7", 15);
            return padRight(custname, 45);
        }
        // Within a salesperson, manager or department, the deals keep the
        // person order.
        const std::string sort = trimmed(p_.sort);
        switch (p_.reportType) {
            case 0:
            case kSummaryWithContactsType:
                return t("cu171", 5) + person;
            case 2:
                return person;
            case 3:
                return t("cu169", 5) + person;
            case 4:
                return t("cu150", 5) + person;
            default:
                if (!personOrdered(p_.reportType)) return {};
                if (sort == "SALES MANAGER") return t("cu169", 5) + person;
                if (sort == "SALESPERSON") return t("cu171", 5) + person;
                // With neither person chosen as the sort, the deals run straight through by
                // delivery date, customer name and model.
                return person;
        }
    }

  private:
    const SalesReportParameters& p_;
};

}  // namespace

const std::vector<std::string> kGrossMemoColumns = {"cu177", "description"};

// Ticked listings add one layout each, so there may be several, and the report type is then not
// looked at. Without a listing the type gives exactly one layout, or none when it is unknown;
// run() uses that empty answer to set knownType.
std::vector<GrossLayout> grossReportLayouts(const SalesReportParameters& p) {
    std::vector<GrossLayout> out;
    const std::pair<bool, const char*> listings[] = {{p.addressListing, "CU200l"},
                                                     {p.emailListing, "CU200l_1"},
                                                     {p.byPaymentMethod, "CU200j"},
                                                     {p.byVehicleMake, "CU200m"},
                                                     {p.glUpdatedListing, "CU200k"}};
    for (const auto& [on, layout] : listings)
        if (on) out.push_back({layout, kGrossResults});
    if (!out.empty()) return out;
    const char* layout = nullptr;
    switch (p.reportType) {
        case 0:
            layout = "CU200f";
            break;
        case kSummaryWithContactsType:
            layout = "CU200f_1";
            break;
        case 1:
        case 5:
        case 6:
            layout = "CU200i";
            break;
        case 2:
            layout = "CU200d";
            break;
        case 3:
            layout = p.extended ? "CU200eX" : "CU200e";
            break;
        case 4:
            // The one type that prints from the second cursor, the copy that order() sorts by the
            // sort value first.
            return {{"CU200h", kGrossSelected}};
        case 7:
            layout = "CU200i_1";
            break;
        case 8:
            layout = "CU200i_2";
            break;
        case 9:
            layout = "CU200q";
            break;
        case 10:
            layout = "CU200i_3";
            break;
        case 11:
            layout = "CU200t";
            break;
        default:
            return {};
    }
    return {{layout, kGrossResults}};
}

std::string noDealSelected(const SalesReportParameters& p, ValueSettings dates) {
    const StatusRule r = statusRule(p);
    std::vector<std::string> states;
    if (r.sold) states.push_back("sold");
    if (r.delivered) states.push_back("delivered");
    if (r.updated) states.push_back("updated");
    if (r.pending) states.push_back("pending");
    std::string kind;
    // Joins the states as a sentence does: two give "sold or pending", four give "sold, delivered,
    // updated or pending".
    for (size_t i = 0; i < states.size(); ++i)
        kind += (i == 0 ? "" : i + 1 == states.size() ? " or " : ", ") + states[i];
    dates.century = true;
    return "no " + (kind.empty() ? std::string() : kind + " ") + "deal with a delivery date from " +
           dtoc(p.from, dates) + " to " + dtoc(p.to, dates) +
           " matches the choices; nothing was printed.";
}

// Wraps the note as a 50-character memo would show it, just to count its lines. Up to ten lines
// the note is returned unchanged, line breaks included; beyond that the first ten are joined by
// blanks and end in " ....".
std::string dealNoteText(const std::string& note) {
    std::vector<std::string> lines;
    size_t start = 0;
    bool more = true;
    // One line more than the limit settles the question, so a very long note is not wrapped to its
    // end.
    while (more && lines.size() <= size_t(kNoteLines)) {
        size_t end = note.find_first_of("\r\n", start);
        more = end != std::string::npos;
        std::string_view paragraph(note.data() + start, (more ? end : note.size()) - start);
        // A carriage return with its line feed counts as one break, either of them alone as one
        // too.
        if (more) start = end + (note.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        // A break at the very end of the note opens no further line. Empty lines inside the note
        // do count.
        if (!more && paragraph.empty() && !lines.empty()) break;
        // The paragraph wrapped at the memo width, at a blank where there
        // is one.
        do {
            if (utf8::charCount(paragraph) <= size_t(kNoteWidth)) {
                lines.emplace_back(utf8::trimRight(paragraph));
                break;
            }
            // One character more than the width is looked at, so a word that ends exactly at the
            // 50th character, with its blank at the 51st, stays on the line.
            const std::string_view head = utf8::leftChars(paragraph, kNoteWidth + 1);
            size_t blank = head.find_last_of(' ');
            // Without a blank, or with one only at the very start, the text is cut at the width: a
            // word of 120 characters gives lines of 50, 50 and 20. The prefix is removed by the
            // byte length of the characters taken, so none is split.
            if (blank == std::string_view::npos || blank == 0) {
                const std::string_view line = utf8::leftChars(paragraph, kNoteWidth);
                lines.emplace_back(line);
                paragraph.remove_prefix(line.size());
            } else {
                lines.emplace_back(utf8::trimRight(paragraph.substr(0, blank)));
                paragraph.remove_prefix(blank);
                // The blanks at the break belong to neither line. If nothing else was left, the
                // paragraph is now empty and the loop ends.
                paragraph = utf8::trimLeft(paragraph);
            }
        } while (!paragraph.empty());
    }
    if (lines.size() <= size_t(kNoteLines)) return note;
    std::string out;
    for (int i = 0; i < kNoteLines; ++i) out += (i ? " " : "") + lines[size_t(i)];
    return out + " ....";
}

// Runs before each report to clear the cursors of the last one, and after a stopped or failed run,
// so any of the three may be open or not.
void close_gross_report(db::Session& session) {
    for (const char* alias : {kGrossResults, kGrossSelected, kRows})
        if (session.isOpen(alias)) session.close(alias);
}

namespace {

// Thrown to end a run the progress told to stop.
struct Stopped {};

// One run of the report, used once: the sequence number and the payment method sums only ever
// grow. run() creates the working cursor, collect() fills it, and order() turns it into the
// printed cursors.
class GrossRun {
  public:
    GrossRun(db::Session& session, const SalesReportParameters& p, const SalesReportCompany& c,
             framework::RunProgress* progress)
        : session_(session),
          reader_(session.location()),
          p_(p),
          c_(c),
          progress_(progress),
          order_(p) {
        reader_.setSettings(session.settings());
        reader_.setDeleted(true);
        reader_.setExact(true);
    }

    GrossReportResult run() {
        GrossReportResult result;
        result.knownType = !grossReportLayouts(p_).empty();
        close_gross_report(session_);
        const std::vector<F> columns = resultColumns(reader_);
        std::vector<F> work = columns;
        // The two columns go last, so the positions of the printed ones stay as resultColumns
        // gives them; order() leaves them out by selecting the printed names only.
        work.push_back(F::character("sortkey", 120));
        work.push_back(F::numeric("seq", 10));
        session_.createCursor(kRows, db::TableDecl{kRows, work});
        // With an unknown type or a period that ends before it starts no deal is read, but order()
        // still runs, so the caller finds an empty results cursor and not a missing one.
        if (result.knownType && !(p_.to < p_.from)) collect();
        order(columns, result);
        return result;
    }

  private:
    // One unit of the stretch done; a Cancel ends the run here.
    void done(long long units) {
        // Without a progress object the run cannot be stopped. The exception is meant to pass
        // through the query callbacks up to cu200a.
        if (progress_ && !progress_->progressed(units)) throw Stopped{};
    }
    void begin(const char* units, long long total) {
        if (progress_) progress_->begin(units, total);
    }

    // The deals of the run's selection, read as the query gives them:
    // `each` sees the ones taken.
    template <typename Each>
    void deals(const std::vector<std::string>& fields, Each each) {
        db::Query q(reader_);
        q.from("cu001", "a").selectRecordNumber("rn");
        for (const std::string& f : fields) q.select("a." + f);
        q.where("a.cu100", db::CompareOp::Equal, Value::character(c_.company));
        // The GL listing takes pending deals whatever their delivery date, so for it the period
        // cannot be part of the query; taken() applies it to the sold deals.
        if (!p_.glUpdatedListing)
            q.whereBetween("a.cu160", Value::date(p_.from), Value::date(p_.to));
        q.orderBy("rn");
        ValuesRow::Columns names;
        // The record number is column 0, so field i is found at i + 1.
        for (size_t i = 0; i < fields.size(); ++i) names.emplace(fields[i], int(i) + 1);
        q.each([&](const std::vector<Value>& values) {
            // The row object lives for this one call; `each` must copy what it wants to keep.
            const ValuesRow deal(values, names);
            if (taken(deal)) each(deal, values[0].asDecimal().scaled(0));
        });
    }

    // Step 1 and the status conditions (steps 2 and 3).
    bool taken(const DealRow& d) const {
        const bool sold = d.flag(kSoldMark);
        const bool pending = !trimmed(d.text("cu1i5")).empty();
        const Date delivered = d.date("cu160");
        // Both ends of the period belong to it.
        const bool inPeriod = !(delivered < p_.from) && !(p_.to < delivered);
        if (p_.glUpdatedListing) {
            // For this listing a pending deal passes with any date, a sold one only within the
            // period. The bank and department choices are not applied to it, the customer and
            // vehicle types below are.
            if (!((sold && inPeriod) || pending)) return false;
        } else {
            // Outside the GL listing only customer numbers that begin with "S-" are deals to
            // report.
            if (!startsWith(d.text("cu1d9"), "S-") || !inPeriod) return false;
            const std::string department = trimmed(p_.salesDepartment);
            if (!department.empty() && trimmed(d.text("cu150")) != department) return false;
            const std::string bank = trimmed(p_.bank);
            if (!bank.empty() && trimmed(d.text("cu1l8")) != bank) return false;
            if (!statusTaken(p_, sold, pending, d.flag(kDeliveredMark), d.flag("cu144"))) return false;
        }
        const std::string customerType = trimmed(p_.customerType);
        if (!customerType.empty() && trimmed(d.text("cu178")) != customerType) return false;
        const std::string vehicleType = trimmed(p_.vehicleType);
        if (!vehicleType.empty() && trimmed(d.text("cu179")) != vehicleType) return false;
        return true;
    }

    void collect() {
        {
            db::Cursor& deals = reader_.use("cu001", "cu200a_count");
            // Counts the records of all companies, because the progress of the second pass is
            // given as record numbers of the table and not as deals found.
            tableRows_ = deals.recordCount();
            reader_.close("cu200a_count");
        }
        begin("Companion records read", 4);
        managers_ = peopleNames(reader_, "sp001", "sp100", "sp101", "sp102", c_.company);
        salespeople_ = peopleNames(reader_, "sp002", "sp200", "sp201", "sp202", c_.company);
        // The codes linked to the user matter only when he did not choose a salesperson;
        // included() reads the set under the same condition.
        if (p_.reportUser == 1 && trimmed(p_.salesperson).empty())
            for (const std::string& code : linkedSalespeople(reader_, c_.company, c_.userId))
                userCodes_.insert(trimmed(code));
        // Both companion tables have to be in memory before the first pass over the deals, which
        // already needs the cu002 row to find a deal's vehicles.
        second_.emplace(reader_, "cu002", "cu200", "cu201", names(kSecondFields), c_.company);
        done(1);
        third_.emplace(reader_, "cu003", "cu300", "cu301", names(kThirdFields), c_.company);
        done(2);
        company_ = readGrossCompany(reader_, c_.options, c_.country, c_.today);

        // The vehicles the taken deals name.
        PreloadedVehicles::Wanted wanted;
        const MissingRow missing;
        // The first of two passes over the same selection: it only gathers the vehicles, so that
        // they can be read in bulk before any figure is worked out. The list must name each field
        // taken() tests as well as those that lead to the vehicles.
        deals({"cu101", "cu1d9", "cu1k3", "cu1i5", "cu160", "cu150", "cu1l8", "cu188", "cu1k4",
               "cu144", "cu178", "cu179"},
              [&](const DealRow& deal, long long) {
                  const PackedTable::Row* s = second_->find(deal.text("cu1d9"));
                  const std::optional<PackedRow> second =
                      s ? std::optional<PackedRow>(PackedRow(second_->packed, *s)) : std::nullopt;
                  // The same rules as in resultRow, so that the vehicles gathered here are the
                  // ones the figures will ask for.
                  const DealVehicles v =
                      dealVehicles(deal, second ? static_cast<const DealRow&>(*second) : missing,
                                   kSalesGrossRules);
                  auto& ids = v.stock ? wanted.stockIds : wanted.historyIds;
                  if (!v.id.empty()) ids.insert(v.id);
                  // A pending VIN is not yet a stock id; the PreloadedVehicles constructor looks
                  // it up and adds the id to the wanted ones.
                  if (!v.pendingVin.empty()) wanted.vins.insert(v.pendingVin);
                  for (const std::string& id : v.further) ids.insert(id);
              });
        done(3);
        vehicles_.emplace(reader_, c_.vehicleInventory, std::move(wanted));
        done(4);

        std::vector<std::string> fields = names(kDealFields);
        for (const char* f : kMoreDealFields) fields.push_back(f);
        texts_ = runTexts(session_, p_, c_);
        db::Cursor& rows = session_.cursor(kRows);
        std::vector<std::vector<Value>> batch;
        batch.reserve(kBatch);
        // The rows of cu001 passed: the deals are read in record order.
        begin("Deals read", tableRows_);
        // The second pass writes the rows. The record number can serve as progress because the
        // query delivers the deals in that order.
        deals(fields, [&](const DealRow& deal, long long recno) {
            if (std::optional<std::vector<Value>> row = resultRow(deal)) {
                batch.push_back(std::move(*row));
                if (batch.size() == kBatch) {
                    rows.appendRows(batch);
                    batch.clear();
                    done(recno);
                }
            }
        });
        // The last lot is rarely full, so the rest is written here and the progress is brought to
        // its total by hand.
        if (!batch.empty()) rows.appendRows(batch);
        done(tableRows_);
    }

    // Steps 7 and 8 for one deal: its row of `results` with the order key
    // and sequence, or none when the deal is not listed.
    std::optional<std::vector<Value>> resultRow(const DealRow& deal) {
        const MissingRow missing;
        const std::string customer = deal.text("cu1d9");
        const PackedTable::Row* s = second_->find(customer);
        const PackedTable::Row* t = third_->find(customer);
        // Declared outside the tests below because `second` and `third` refer into them until the
        // row is finished.
        std::optional<PackedRow> secondRow, thirdRow;
        if (s) secondRow.emplace(second_->packed, *s);
        if (t) thirdRow.emplace(third_->packed, *t);
        const DealRow& second = secondRow ? static_cast<const DealRow&>(*secondRow) : missing;
        const DealRow& third = thirdRow ? static_cast<const DealRow&>(*thirdRow) : missing;
        // Tested before the figures are worked out, so a deal that is not listed costs no
        // calculation, takes no sequence number and does not enter the payment method sums.
        if (!included(deal, second, s != nullptr)) return std::nullopt;

        const DealGross g =
            deal_gross_figures(deal, second, third, company_, kSalesGrossRules, *vehicles_);
        std::string custname = trimmed(deal.text("cu105"));
        if (custname.empty())
            custname = trimmed(deal.text("cu104")) + ", " + trimmed(deal.text("cu102"));
        custname = cut(custname, 45);

        // The people columns (step 7c).
        std::string manager = trimmed(deal.text("cu169"));
        std::string first = trimmed(deal.text("cu171"));
        std::string secondPerson = trimmed(deal.text("cu172"));
        const std::string sort = trimmed(p_.sort);
        const std::string chosen = trimmed(p_.salesperson);
        const bool personType = personOrdered(p_.reportType);
        // When neither a sort by person nor a chosen salesperson asks for people, the codes are
        // blanked, so all rows carry the same blank group and no names.
        if (personType && sort != "SALES MANAGER" && sort != "SALESPERSON" && chosen.empty())
            manager = first = secondPerson = std::string();
        std::string groupCode = manager;
        std::string groupName = nameOf(managers_, manager);
        const std::string firstName = nameOf(salespeople_, first);
        const std::string secondName = nameOf(salespeople_, secondPerson);
        if (personType && sort == "SALESPERSON") {
            // A deal with two salespeople is printed under the first unless that code is blank or
            // the second is the one chosen: with codes A1 and B2 and B2 chosen, the group is B2.
            // The columns for the first and second person keep their own values.
            const bool takeSecond = first.empty() || (!chosen.empty() && chosen == secondPerson);
            groupCode = takeSecond ? secondPerson : first;
            groupName = takeSecond ? secondName : firstName;
        }

        // The sort value (step 7b).
        std::string sortValue;
        // Only type 4 sorts by this value, but the column is filled for each type. A sort choice
        // not named here, such as "SALESPERSON", leaves it blank.
        if (sort == "YEAR")
            sortValue = yearText(deal.number("cu145"));
        else if (sort == "TYPE")
            sortValue = deal.text("cu148");
        else if (sort == "MAKE")
            sortValue = deal.text("cu146");
        else if (sort == "MODEL")
            sortValue = deal.text("cu147");
        else if (sort == "MAKE&MODEL")
            sortValue = deal.text("cu150");
        else if (sort == "MANUFACTURER")
            sortValue = third.text("cu3n4");
        else if (sort == "SERIES")
            sortValue = third.text("cu3n5");
        else if (sort == "CLASS")
            sortValue = third.text("cu3n6");

        std::vector<Value> row;
        // Two more than the printed columns, for the sort key and the sequence number pushed last.
        row.reserve(size_t(kGrossColumns) + 2);
        row.push_back(text(texts_.company, 45));
        row.push_back(text(texts_.address, 100));
        row.push_back(text(texts_.subtitle, 100));
        row.push_back(text(texts_.sortHeading, 25));
        row.push_back(text(sortValue, 25));
        row.push_back(text(texts_.period, 100));
        row.push_back(text(groupCode, 5));
        row.push_back(text(groupName, 45));
        row.push_back(text(first, 5));
        row.push_back(text(firstName, 45));
        row.push_back(text(secondPerson, 5));
        row.push_back(text(secondName, 45));
        row.push_back(text(custname, 45));
        dealColumns(row, deal, second, g);
        row.push_back(text("", 100));
        row.push_back(Value::logical(p_.vehicleInventory));
        // ve191 and ve192 are 0 in each row; the two values hold the places of these columns so
        // that the ones after them stay in line.
        row.push_back(number(Decimal::fromInt(0)));
        row.push_back(number(Decimal::fromInt(0)));
        row.push_back(Value::memo(g.description));
        row.push_back(text(g.lot, 4));
        // Pushed in the order of figureColumns, by position and not by name: the column called
        // freight takes g.firstGross.
        for (const Decimal& d : {g.salePrice, g.firstGross, g.fees, g.reserve, g.financeAmount,
                                 g.gross, g.profit, g.roCost})
            row.push_back(number(d));
        row.push_back(number(Decimal::fromInt(g.roLines)));
        for (const Decimal& d : {g.carryingCost, g.totalCost, g.acvTradeIn})
            row.push_back(number(d));
        row.push_back(number(Decimal::fromInt(g.vehicleAge)));
        row.push_back(number(g.commissionPct));
        const bool sold = deal.flag(kSoldMark);
        const bool delivered = deal.flag(kDeliveredMark);
        const bool updated = deal.flag("cu144");
        row.push_back(text(sold ? "YES" : "   ", 3));
        row.push_back(text(delivered ? "YES" : "   ", 3));
        // An updated deal shows "YES" only if it is delivered too; cu144 alone leaves the column
        // blank.
        row.push_back(text(delivered && updated ? "YES" : "   ", 3));
        row.push_back(text(order_(deal, custname), 120));
        // Numbers the listed deals as they are read, so rows with equal sort keys keep record
        // order.
        row.push_back(number(Decimal::fromInt(++sequence_)));
        summarise(deal, g);
        return row;
    }

    bool listing() const {
        return p_.addressListing || p_.emailListing || p_.byPaymentMethod || p_.byVehicleMake ||
               p_.glUpdatedListing;
    }

    // Columns 14 to 101.
    void dealColumns(std::vector<Value>& row, const DealRow& deal, const DealRow& second,
                     const DealGross& g) const {
        // The cast holds because deals() always hands over a ValuesRow. It is needed for raw(),
        // which gives the stored value with its type; calling this with another kind of row would
        // be undefined behaviour.
        const auto& values = static_cast<const ValuesRow&>(deal);
        for (const char* field : kDealFields) {
            const std::string_view f(field);
            if (f == "cu177") {
                row.push_back(Value::memo(dealNoteText(values.raw(field).asString())));
            } else if (f == "cu1g7") {
                row.push_back(number(g.otherProductCost));
            } else if (f == "cu1m7") {
                row.push_back(number(g.otherProductPrice));
            } else if (std::find(kExcludableProducts.begin(), kExcludableProducts.end(), f) !=
                           kExcludableProducts.end() &&
                       productExcluded(second, field)) {
                // A product that the deal's cu002 row excludes is shown as 0, whatever amount is
                // stored.
                row.push_back(number(Decimal::fromScaled(0, 2)));
            } else {
                row.push_back(values.raw(field));
            }
        }
        for (const char* field : kSecondColumns) row.push_back(number(second.number(field)));
    }

    // Step 8.
    bool included(const DealRow& deal, const DealRow& second, bool withSecond) const {
        const std::string method = trimmed(deal.text("cu191"));
        const std::pair<const char*, bool> methods[] = {{"CASH", p_.cash},
                                                        {"FINANCE", p_.finance},
                                                        {"LEASE", p_.lease},
                                                        {"DEALER TRADE", p_.dealerTrade},
                                                        {"WHOLESALE", p_.wholesale}};
        // Stays false for a blank or unknown payment method, so such a deal is not listed even
        // with all five methods ticked, and a run with none ticked lists nothing.
        bool listed = false;
        for (const auto& [name, on] : methods)
            if (method == name) listed = on;
        if (!listed) return false;

        const std::string salesperson = trimmed(p_.salesperson);
        const std::string manager = trimmed(p_.salesManager);
        const std::string first = trimmed(deal.text("cu171"));
        const std::string secondPerson = trimmed(deal.text("cu172"));
        const bool hisDeal =
            !salesperson.empty() && (first == salesperson || secondPerson == salesperson);
        const bool managersDeal = !manager.empty() && trimmed(deal.text("cu169")) == manager;
        // With both a salesperson and a manager chosen, a deal of either is enough; it need not
        // belong to both. The salesperson may be the first or the second on the deal.
        if (!salesperson.empty() && !manager.empty()) {
            if (!hisDeal && !managersDeal) return false;
        } else if (!salesperson.empty()) {
            if (!hisDeal) return false;
        } else if (!manager.empty()) {
            if (!managersDeal) return false;
        }

        if (p_.reportUser == 1 && salesperson.empty()) {
            // A user without linked codes sees only deals that name no first salesperson; one with
            // codes sees the deals where either salesperson is among them.
            if (userCodes_.empty()) {
                if (!first.empty()) return false;
            } else if (!userCodes_.count(first) && !userCodes_.count(secondPerson)) {
                return false;
            }
        }
        // The GL listing leaves out a deal once all three flags are set; with one of them missing
        // it stays listed.
        if (p_.glUpdatedListing && deal.flag("cu188") && deal.flag("cu1k4") && deal.flag("cu144"))
            return false;
        const std::string model = trimmed(p_.modelCode);
        if (!model.empty()) {
            bool matches = trimmed(deal.text("cu147")) == model;
            // The model may be that of the deal's own vehicle or of one of the three further ones
            // in cu002, which are looked at only if the customer has such a row.
            if (withSecond)
                for (const char* further : {"cu229", "cu234", "cu239"})
                    matches = matches || trimmed(second.text(further)) == model;
            if (!matches) return false;
        }
        return true;
    }

    // Step 10: the gross by payment method's two groups.
    void summarise(const DealRow& deal, const DealGross& g) {
        // included() has already limited the deals to these five methods, so each listed deal
        // falls in one of the two groups. The sums are kept for each report type but written only
        // for the payment method listing.
        const std::string method = trimmed(deal.text("cu191"));
        Group* group = method == "CASH" || method == "FINANCE" || method == "LEASE" ? &retail_
                       : method == "DEALER TRADE" || method == "WHOLESALE"          ? &wholesale_
                                                                                    : nullptr;
        if (!group) return;
        // For a cu190 of 30,000, a cu1d0 of 8,000 and a trade-in value of 7,000 the selling price
        // is 29,000; with a total cost of 26,000 the deal adds 3,000 to the gross profit.
        const Decimal selling = deal.number("cu190") - deal.number("cu1d0") + g.acvTradeIn;
        group->count += 1;
        // The repair order cost is taken out of the total cost, so vehicle cost and repair order
        // cost add up to the total again.
        group->vehicleCost += g.totalCost - g.roCost;
        group->roCost += g.roCost;
        group->totalCost += g.totalCost;
        group->selling += selling;
        group->grossProfit += selling - g.totalCost;
    }

    // The order of step 6 (and type 4's copy by sort value), then the
    // summary of the gross by payment method.
    void order(const std::vector<F>& columns, GrossReportResult& result) {
        // Copies the working cursor into `alias` in print order, without the sort key and the
        // sequence number although it is sorted by them.
        const auto into = [&](const char* alias, bool bySortValue) {
            db::Query q(session_);
            q.from(kRows, "w");
            for (const F& f : columns) q.select("w." + f.name);
            if (bySortValue) q.orderBy("rpt104x");
            q.orderBy("sortkey").orderBy("seq");
            return &q.into(alias);
        };
        db::Cursor* results = into(kGrossResults, false);
        result.rows = results->recordCount();
        // Skipped when a listing is ticked, in step with grossReportLayouts, which then ignores
        // the type. This also keeps the name free for writeSummary, since the payment method
        // listing is one of them.
        if (p_.reportType == 4 && !listing()) into(kGrossSelected, true);
        // Both copies read from the working cursor, so it can be closed only now.
        session_.close(kRows);
        if (p_.byPaymentMethod) writeSummary();
        // Done last because the steps before create further cursors: the caller finds the results
        // selected and at their first row.
        session_.select(kGrossResults);
        session_.cursor(kGrossResults).goTop();
        // An empty run returns no layouts, so there is nothing for the caller to print.
        if (result.rows > 0) result.layouts = grossReportLayouts(p_);
    }

    struct Group {
        long long count = 0;
        Decimal vehicleCost, roCost, totalCost, selling, grossProfit;
    };

    void writeSummary() {
        std::vector<F> fields;
        std::vector<Value> values;
        // Both groups go into a single row, told apart by the column prefix, as in s1_count and
        // s2_count. Fields and values are pushed in pairs, which keeps the two lists in step.
        for (const auto& [prefix, g] : {std::pair<const char*, const Group*>{"s1_", &retail_},
                                        std::pair<const char*, const Group*>{"s2_", &wholesale_}}) {
            const std::string p = prefix;
            fields.push_back(F::numeric(p + "count", 5));
            values.push_back(number(Decimal::fromInt(g->count)));
            const std::pair<const char*, Decimal> sums[] = {{"vehiclecost", g->vehicleCost},
                                                            {"ro_cost", g->roCost},
                                                            {"total_cost", g->totalCost},
                                                            {"sellingprice", g->selling},
                                                            {"grossprofit", g->grossProfit}};
            for (const auto& [name, sum] : sums) {
                fields.push_back(F::numeric(p + name, 14, 2));
                values.push_back(number(sum.rounded(2)));
            }
            for (const auto& [name, sum] : sums) {
                fields.push_back(F::numeric(p + name + "average", 14, 2));
                // Averages are taken from the unrounded sums: 1,000.00 over 3 deals gives 333.33.
                // A group without deals gets 0.00, which avoids dividing by zero.
                values.push_back(number(g->count ? (sum / Decimal::fromInt(g->count)).rounded(2)
                                                 : Decimal::fromScaled(0, 2)));
            }
        }
        db::Cursor& summary =
            session_.createCursor(kGrossSelected, db::TableDecl{kGrossSelected, fields});
        summary.appendValues(values);
        summary.goTop();
    }

    db::Session& session_;
    db::Session reader_;
    // Parameters and company are references to the caller's objects and must outlive the run.
    const SalesReportParameters& p_;
    const SalesReportCompany& c_;
    framework::RunProgress* progress_;
    OrderKey order_;
    long long tableRows_ = 0;
    long long sequence_ = 0;
    std::map<std::string, std::string> managers_, salespeople_;
    std::set<std::string> userCodes_;
    // Empty until collect() builds them. resultRow and the vehicle pass use them without a test,
    // so collect() must have filled each before the pass that needs it.
    std::optional<Companions> second_, third_;
    std::optional<PreloadedVehicles> vehicles_;
    GrossCompany company_;
    RunTexts texts_;
    Group retail_, wholesale_;
};

}  // namespace

GrossReportResult cu200a(db::Session& session, const SalesReportParameters& p,
                         const SalesReportCompany& company, framework::RunProgress* progress) {
    // Taken before the two settings are changed, so that what it holds are the caller's own.
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    session.setExact(true);
    try {
        GrossRun run(session, p, company, progress);
        return run.run();
    } catch (const Stopped&) {
        // By now the run object is gone, and its reading session with it; what is left to close
        // are the cursors in the caller's session. The fresh result carries no rows and no
        // layouts.
        close_gross_report(session);
        GrossReportResult stopped;
        stopped.stopped = true;
        return stopped;
    } catch (...) {
        // Any other failure closes the cursors in the same way but goes on to the caller.
        close_gross_report(session);
        throw;
    }
}

}  // namespace torq::customers

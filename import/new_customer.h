// What the dealer-system import's pipelines share to make a new customer
// record: the company's settings read once per run, the new record's
// values cut to their fields, its defaults and fixed values, its person,
// address and vehicle fields, and the unit of work whole rows share, with
// its customer numbers and deal rows.
#pragma once

#include <array>
#include <initializer_list>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "customers/customer_master.h"
#include "import/import_tables.h"
#include "import/sales_pipeline.h"
#include "marketing/company_filters.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "platform/value/value.h"
#include "vehicles/deal_rows.h"

namespace torq::import {

// One data row of a work table, read through a member's columns: input i
// is in column `columns[i]` (0: not in the file, read empty).
template <class Input, size_t N>
class WorkRow {
  public:
    WorkRow(const std::string& workTable, const std::array<int, N>& columns, const db::Cursor& work)
        : work_(work) {
        const WorkTableDecl& decl = dealerWorkTable(workTable);
        for (size_t i = 0; i < N; ++i) {
            const int column = columns[i];
            fields_[i] = column > 0 && column <= decl.columns() ? decl.field(column) : "";
        }
    }
    std::string text(Input input) const {
        const std::string& f = fields_[size_t(input)];
        if (f.empty()) return {};
        const Value v = work_.value(f);
        return v.type() == Type::Character ? work_.text(f) : std::string();
    }
    Date date(Input input) const {
        const std::string& f = fields_[size_t(input)];
        return f.empty() ? Date() : work_.date(f);
    }
    Decimal number(Input input) const {
        const std::string& f = fields_[size_t(input)];
        return f.empty() ? Decimal() : work_.decimal(f);
    }

  private:
    const db::Cursor& work_;
    std::array<std::string, N> fields_;
};

// A member's columns as data: input -> column, the others 0.
template <size_t N, class Input>
std::array<int, N> columnsOf(std::initializer_list<std::pair<Input, int>> columns) {
    std::array<int, N> out{};
    for (const auto& [input, column] : columns) out[size_t(input)] = column;
    return out;
}

// A make & model type taken by model year: the "PR-" rows of mt001.
struct ModelYearType {
    std::string code;  // mt101, trimmed
    Value type;        // mt101 as stored
    db::FieldValues followUp;  // cu133 .. cu142 from mt103 .. mt112
};

// The settings the pipeline reads once per run.
struct CompanySettings {
    std::string salesTelephone;  // de108
    db::FieldValues defaults;    // cu118, cu133 .. cu142, cu143, cu158, cu1g8, cu1h2
    std::vector<ModelYearType> modelTypes;
    marketing::CompanyFilters filters;
    bool makeTest = false;
};

// Reads de001's settings row of `company` (a company without one reads
// blanks and zeros), its "PR-" make & model types, its filters and whether
// company option 64's make test applies (`companyOptions`,
// gccompaccessoptions). `country` is gccountry.
CompanySettings loadSettings(db::Session& session, const std::string& company,
                             const std::string& country, const std::string& companyOptions);


// The make & model type of a model year: "PR-99" up to 1999, "PR-00" to
// "PR-10" up to 2000 to 2010; the first in code order that matches.
const ModelYearType* modelTypeFor(const std::vector<ModelYearType>& types, long long year);

// Whether the make test of company option 64 keeps `make` in (always when
// the test does not apply).
bool makeKept(const CompanySettings& settings, std::string_view make);


// The values of one new row (of cu001, or a history table), each cut to
// its field.
class NewRecord {
  public:
    explicit NewRecord(const db::TableDecl& table) : table_(table) {}
    void set(const std::string& field, const Value& value) {
        Value v = value;
        const int index = table_.fieldIndex(field);
        if (index < 0) throw std::logic_error(table_.name + " has no " + field);
        const db::FieldDecl& f = table_.fields[size_t(index)];
        if (f.type == Type::Character && v.type() == Type::Character)
            v = Value::character(std::string(utf8::leftChars(v.asString(), size_t(f.width))));
        if (f.type == Type::Numeric && v.isNumber() && !v.asDecimal().fitsIn(f.width, f.decimals))
            v = Value::numeric(Decimal());
        for (auto& [name, old] : values_)
            if (name == field) {
                old = v;
                return;
            }
        values_.emplace_back(field, std::move(v));
    }
    void text(const std::string& field, std::string_view value) {
        set(field, Value::character(std::string(value)));
    }
    const db::FieldValues& values() const { return values_; }

  private:
    const db::TableDecl& table_;
    db::FieldValues values_;
};

// The time of day as cu176 holds it, "hh:mm:ss".
std::string clockTime();

// A new record's first values: the company, `number` in cu101 and cu1d9,
// the company's defaults, the make & model type of `modelYear`, and the
// fixed values of the day `today` and `timeOfDay` (empty: the clock's).
void startNewCustomer(NewRecord& record, const CompanySettings& settings,
                      const std::string& company, const std::string& number, long long modelYear,
                      Date today, const std::string& timeOfDay);

// The person, address, telephone and vehicle inputs of a new record as a
// file gives them.
struct CustomerInputs {
    std::string salutation;
    bool business = false;
    std::string companyName, firstName, lastName;
    std::string vin;
    std::string address1, address2, city, province, postalCode;
    std::string country;  // gccountry
    std::string email;
    std::string homeTelephone, businessTelephone, otherTelephone;
    long long modelYear = 0;
    std::string make, model1, model2;
    // The telephones also read "NULL" (any case) and "0" as none.
    bool nullTelephones = false;
    // The telephones are given as the record holds them (three-part ones).
    bool telephonesGiven = false;
    // cu114 is written; a file without an other telephone leaves it.
    bool hasOtherTelephone = true;
    // A postal code of three characters gets "00" in front.
    bool shortPostalCode = false;
    // A person's first name, `initial` and last name are given apart, each
    // written upper-cased as it comes (neither trimmed nor split).
    bool namesGiven = false;
    std::string initial;
    // cu115, written only when the file has one.
    std::optional<std::string> furtherTelephone;
    // cu105 as it comes besides a person's name, for a file whose rows
    // carry both.
    std::optional<std::string> companyBesideName;
};
// A person's first name and initial (the initial rule, unless given) and
// last name as the record holds them.
FirstName personName(const CustomerInputs& in);
std::string personLastName(const CustomerInputs& in);
// A telephone of `in` as the record holds it.
std::string customerTelephone(const CustomerInputs& in, std::string_view text,
                              std::string_view salesTelephone);
// Writes them: cu1i8; a business's cu105, a person's cu102 and cu103 by the
// initial rule and cu104; cu101, cu106 to cu111 trimmed and upper-cased;
// cu117; cu145 to cu147 by the model choice; cu112 to cu114 (and cu115
// when given) in the telephone format.
void mapCustomerInputs(NewRecord& record, const CustomerInputs& in, std::string_view salesTelephone);

// Which of many keys an order of a table holds, read together in a few
// statements (seekEach) instead of a seek each: a key that no row had when
// read, and that the run has not added since, needs no seek. A key found,
// or one not read, is sought as before.
class KeysOnFile {
  public:
    KeysOnFile(db::Cursor& table, std::string order) : table_(table), order_(std::move(order)) {}

    // Forgets what was read before.
    void clear() { found_.clear(); }
    // Reads `keys` (the order is set on the table; its pointer may move).
    void read(const std::vector<std::string>& keys) {
        std::vector<Value> values;
        values.reserve(keys.size());
        for (const std::string& k : keys) values.push_back(Value::character(k));
        table_.setOrder(order_);
        const std::vector<db::Cursor::KeyedRow> rows = table_.seekEach(values, {});
        for (size_t i = 0; i < rows.size(); ++i) {
            bool& f = found_[keys[i]];
            f = f || rows[i].recno > 0;
        }
    }
    // False only when no row had the key when it was read and the run has
    // not added one since.
    bool mayHave(const std::string& key) const {
        const auto it = found_.find(key);
        return it == found_.end() || it->second;
    }
    void added(const std::string& key) { found_[key] = true; }

  private:
    db::Cursor& table_;
    std::string order_;
    std::unordered_map<std::string, bool> found_;
};

// The unit of work the run's rows share: opened by the first row after a
// commit, committed after a few hundred rows or a tenth of a second, and
// before that the deal rows of its new customers written and the customer
// counter brought up to the numbers it handed out. Rolled back when it goes
// uncommitted (a fault: the rows of the unit in hand are undone).
class SharedUnit {
  public:
    SharedUnit(db::Session& session, const std::string& company)
        : numbers(session, company), session_(session), company_(company) {}

    void open() {
        if (unit_) return;
        unit_.emplace(session_);
        started_ = std::chrono::steady_clock::now();
        rows_ = 0;
        ++generation_;
    }
    // Counts the units opened: what was read under one unit's locks holds
    // while its generation stays.
    long long generation() const { return generation_; }
    // The unit is open with rows done in it.
    bool holdsRows() const { return unit_ && rows_ > 0; }
    // A row is done and whole: the unit may commit now.
    void rowDone() {
        if (++rows_ >= kRows || std::chrono::steady_clock::now() - started_ >= kTime) commit();
    }
    // Undoes the unit's rows; the next row opens a new one.
    void rollback() {
        deals.clear();
        numbers.forget();
        unit_.reset();
    }
    bool isOpen() const { return unit_.has_value(); }
    void commit() {
        if (!unit_) return;
        vehicles::writeDealRecords(session_, company_, deals);
        deals.clear();
        numbers.finish();
        unit_->commit();
        unit_.reset();
    }

    customers::CustomerNumberDraws numbers;
    std::vector<vehicles::DealRowValues> deals;

  private:
    static constexpr int kRows = 250;
    static constexpr auto kTime = std::chrono::milliseconds(100);

    db::Session& session_;
    std::string company_;
    std::optional<db::Session::Transaction> unit_;
    std::chrono::steady_clock::time_point started_;
    int rows_ = 0;
    long long generation_ = 0;
};

}  // namespace torq::import

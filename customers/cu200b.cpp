// The activity and productivity reports' cursors. The small tables are read
// first, through a session of the run's own; the customer records are then
// read as they come: a listing writes its rows into a work cursor that the
// database puts in the report's order, a summary counts them as they pass.
#include "customers/cu200b.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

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

constexpr const char* kWork = "cu200b_rows";
constexpr size_t kBatch = 1000;
constexpr long long kProgressEvery = 2000;
constexpr char kCr = '\r';

// The history rows a listing shows.
constexpr const char* kShownHistory[] = {"BOK", "THK", "APP", "REM", "PLC", "LET"};

// The cu001 columns of `results`, in their order.
constexpr const char* kListingFields[] = {
    "cu101", "cu1d9", "cu106", "cu107", "cu108", "cu109", "cu111", "cu1a7", "cu159", "cu160",
    "cu175", "cu178", "cu112", "cu113", "cu145", "cu146", "cu147", "cu172", "cu174", "cu182",
    "cu183", "cu184", "cu185", "cu186", "cu187", "cu188", "cu1k4", "cu1p1", "cu1p2", "cu1p3",
    "cu1d0", "cu177", "cu1b0", "cu1b1", "cu1b2", "cu181", "cu1e5", "cu1e6", "cu1e7", "cu1f0"};
// What the selection reads beside them.
constexpr const char* kSelectionFields[] = {"cu171", "cu150", "cu1l8", "cu179",
                                            "cu102", "cu104", "cu105", "cu1p4"};

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

std::string cut(std::string_view s, size_t width) {
    return std::string(utf8::leftChars(s, width));
}

std::string sortableDate(Date d) {
    return d.isEmpty() ? std::string(8, ' ') : d.toDtos();
}

// Thrown to end a run the progress told to stop.
struct Stopped {};

// A row of the salesperson list tmpSP002.
struct ListedPerson {
    std::string company, code, name;  // trimmed
};

// A row of a query, by field name.
class Row {
  public:
    Row(const std::vector<Value>& values, const std::unordered_map<std::string, int>& at)
        : values_(values), at_(at) {}
    const Value& raw(const std::string& f) const { return values_[size_t(at_.at(f))]; }
    std::string text(const std::string& f) const { return trimmed(raw(f).asString()); }
    Date date(const std::string& f) const { return raw(f).asDate(); }
    bool flag(const std::string& f) const { return raw(f).asBool(); }

  private:
    const std::vector<Value>& values_;
    const std::unordered_map<std::string, int>& at_;
};

// The counters of one summary.
struct Counts {
    std::vector<long long> typeUps, typeSold;  // per customer type
    long long ups = 0, sold = 0;               // the group's, of the listed types
    long long upTypeUps[5] = {}, upTypeSold[5] = {};
    long long steps[10] = {};
    std::vector<long long> sources;
    long long sourceTotal = 0;
    std::string code, name;
    bool named = false;
};

// The three columns of a block, line by line.
struct Trio {
    std::string caption, count, share;
    void line(const std::string& a, const std::string& b, const std::string& c) {
        caption += a + kCr;
        count += b + kCr;
        share += c + kCr;
    }
    void empty() { line("", "", ""); }
};

class ActivityRun {
  public:
    ActivityRun(db::Session& session, const SalesReportParameters& p, const SalesReportCompany& c,
                framework::RunProgress* progress)
        : session_(session), reader_(session.location()), p_(p), c_(c), progress_(progress) {
        reader_.setSettings(session.settings());
        reader_.setDeleted(true);
        reader_.setExact(true);
        dates_ = session.valueSettings();
        dates_.century = true;
    }

    ActivityReportResult run() {
        ActivityReportResult result;
        close_activity_report(session_);
        type_ = p_.reportType;
        if (type_ < 0 || type_ > 3) {
            result.none = ActivityNoReport::UnknownType;
            return result;
        }
        begin("Tables read", 5);
        // Step 1.
        period_ = "From " + dtoc(p_.from, dates_) + " To " + dtoc(p_.to, dates_);
        readSettings();
        done(1);
        readSalespeople();
        done(2);
        for (SalesReportRow& r : salesReportList(reader_, SalesReportList::CustomerTypes,
                                                 c_.company)) {
            if (r.size() < 2 || trimmed(r[0]).empty()) continue;
            // A type kept without a description is named by its code.
            const std::string description = trimmed(r[1]);
            types_.push_back({trimmed(r[0]), description.empty() ? trimmed(r[0]) : description});
        }
        for (size_t i = 0; i < types_.size(); ++i) typeAt_.emplace(types_[i].first, i);
        done(3);
        if (types_.empty()) {
            result.none = ActivityNoReport::NoCustomerTypes;
            return result;
        }
        readSources();
        done(4);
        if (sources_.empty()) {
            result.none = ActivityNoReport::NoSources;
            return result;
        }
        if (p_.reportUser == 1 && trimmed(p_.salesperson).empty())
            for (const std::string& code : linkedSalespeople(reader_, c_.company, c_.userId))
                if (!trimmed(code).empty()) linked_.insert(trimmed(code));
        done(5);
        result.layout = activityReportLayout(p_);
        if (type_ == 0 || type_ == 3) {
            listing(result);
        } else {
            summaries(result);
        }
        if (result.none == ActivityNoReport::None) {
            session_.select(result.cursor);
            session_.cursor(result.cursor).goTop();
        } else {
            result.layout.clear();
        }
        return result;
    }

  private:
    void done(long long units) {
        if (progress_ && !progress_->progressed(units)) throw Stopped{};
    }
    void begin(const char* units, long long total) {
        if (progress_) progress_->begin(units, total);
    }

    std::string basisField() const {
        if (p_.purchaseDate) return "cu160";
        if (p_.inServiceDate) return "cu159";
        return "cu175";
    }

    void readSettings() {
        db::Query q(reader_);
        q.from("de001", "d").selectRecordNumber("rn").select("d.de100").select("d.de1h0");
        q.orderBy("rn");
        q.each([&](const std::vector<Value>& row) {
            if (hasSettings_ || trimmed(row[1].asString()) != c_.company) return;
            hasSettings_ = true;
            labelSet_ = trimmed(row[2].asString());
        });
    }

    // Step 1.3.
    void readSalespeople() {
        const std::string chosen = trimmed(p_.salesperson);
        const bool all = type_ == 1 || chosen.empty();
        if (all) people_.push_back({c_.company, "", ""});
        db::Query q(reader_);
        q.from("sp002", "s")
            .selectRecordNumber("rn")
            .select("s.sp200")
            .select("s.sp201")
            .select("s.sp202");
        q.orderBy("rn");
        std::vector<ListedPerson> rows;
        q.each([&](const std::vector<Value>& row) {
            rows.push_back({trimmed(row[1].asString()), trimmed(row[2].asString()),
                            trimmed(row[3].asString())});
        });
        // In the order of the tag SP002A: company and code.
        std::stable_sort(rows.begin(), rows.end(), [](const ListedPerson& a, const ListedPerson& b) {
            return std::tie(a.company, a.code) < std::tie(b.company, b.code);
        });
        const bool ownOnly = type_ != 1 && chosen.empty() && p_.reportUser == 1;
        for (const ListedPerson& r : rows) {
            if (!all && r.code != chosen) continue;
            if (ownOnly && !r.code.empty()) continue;
            people_.push_back(r);
        }
        for (const ListedPerson& r : people_)
            if (r.company == c_.company) byCode_.emplace(r.code, &r);
    }

    void readSources() {
        db::Query q(reader_);
        q.from("as001", "s").selectRecordNumber("rn").select("s.as101");
        q.orderBy("rn");
        // Each name with its key in the tag AS001A, in record order.
        std::vector<std::pair<std::string, std::string>> rows;
        q.each([&](const std::vector<Value>& row) {
            const std::string name = row[1].asString();
            rows.emplace_back(padRight(name, 17), name);
        });
        // In the order of the tag AS001A.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [key, s] : rows) sources_.push_back(trimmed(s));
        for (size_t i = 0; i < sources_.size(); ++i) sourceAt_.emplace(sources_[i], i);
    }

    // Step 2.1 and 2.7: the list row a record pairs with, or none.
    const ListedPerson* pairedWith(const Row& r) const {
        if (!hasSettings_) return nullptr;
        if (!linked_.empty()) {
            if (!linked_.count(r.text("cu171")) && !linked_.count(r.text("cu172"))) return nullptr;
            // Every record pairs with the list's blank row, once.
            const auto blank = byCode_.find("");
            return blank == byCode_.end() ? nullptr : blank->second;
        }
        const auto at = byCode_.find(r.text("cu171"));
        return at == byCode_.end() ? nullptr : at->second;
    }

    // Steps 2.3 to 2.5.
    bool filtered(const Row& r) const {
        if (type_ == 0 || type_ == 3) {
            const std::string customerType = trimmed(p_.customerType);
            if (!customerType.empty() && r.text("cu178") != customerType) return false;
            const std::string vehicleType = trimmed(p_.vehicleType);
            if (!vehicleType.empty() && r.text("cu179") != vehicleType) return false;
        }
        const std::string department = trimmed(p_.salesDepartment);
        if (!department.empty() && r.text("cu150") != department) return false;
        const std::string bank = trimmed(p_.bank);
        if (!bank.empty() && r.text("cu1l8") != bank) return false;
        if ((type_ == 1 || type_ == 2) && !r.flag("cu1p4")) return false;
        return true;
    }

    // The customer records of the company, the period's on the date basis
    // unless `all`, each with its values by name.
    template <typename Each>
    void records(const std::vector<std::string>& fields, bool all, Each each) {
        long long total = 0;
        {
            db::Cursor& c = reader_.use("cu001", "cu200b_count");
            total = c.recordCount();
            reader_.close("cu200b_count");
        }
        begin("Customer records read", total);
        db::Query q(reader_);
        q.from("cu001", "a").selectRecordNumber("rn");
        std::unordered_map<std::string, int> at;
        for (size_t i = 0; i < fields.size(); ++i) {
            q.select("a." + fields[i]);
            at.emplace(fields[i], int(i) + 1);
        }
        q.where("a.cu100", db::CompareOp::Equal, Value::character(c_.company));
        if (!all) q.whereBetween("a." + basisField(), Value::date(p_.from), Value::date(p_.to));
        q.orderBy("rn");
        long long passed = 0;
        q.each([&](const std::vector<Value>& values) {
            const Row row(values, at);
            each(row);
            const long long recno = values[0].asDecimal().scaled(0);
            if (++passed % kProgressEvery == 0) done(std::min(recno, total));
        });
        done(total);
    }

    // --- the listings (types 0 and 3) -------------------------------------

    struct History {
        std::vector<ContactLine> shown;  // in the order recorded
        long long lettersInPeriod = 0;   // "LET" rows processed in the period
    };

    static std::string historyKey(const std::string& vin, const std::string& customer) {
        return vin + '\x1f' + customer;
    }

    // The shown history rows of the company, by VIN and customer number,
    // and the letter templates' descriptions.
    void readHistory() {
        std::map<std::string, std::string> descriptions;
        {
            db::Query q(reader_);
            q.from("le002", "l").selectRecordNumber("rn").select("l.le201").select("l.le202");
            q.orderBy("rn");
            q.each([&](const std::vector<Value>& row) {
                descriptions.emplace(trimmed(row[1].asString()), trimmed(row[2].asString()));
            });
        }
        begin("History rows read", 0);
        db::Query q(reader_);
        q.from("hi001", "h")
            .selectRecordNumber("rn")
            .select("h.hi101")
            .select("h.hi131")
            .select("h.hi106")
            .select("h.hi107")
            .select("h.hi108");
        q.where("h.hi100", db::CompareOp::Equal, Value::character(c_.company));
        std::vector<Value> kinds;
        for (const char* k : kShownHistory) kinds.push_back(Value::character(k));
        q.whereIn("h.hi106", kinds);
        q.orderBy("rn");
        long long read = 0;
        q.each([&](const std::vector<Value>& row) {
            const std::string kind = trimmed(row[3].asString());
            History& h = history_[historyKey(trimmed(row[1].asString()), trimmed(row[2].asString()))];
            const std::string code = trimmed(row[4].asString());
            const Date processed = row[5].asDate();
            const auto description = descriptions.find(code);
            h.shown.push_back(
                {processed, code, description == descriptions.end() ? "" : description->second});
            if (kind == "LET" && !processed.isEmpty() && !(processed < p_.from) &&
                !(p_.to < processed))
                ++h.lettersInPeriod;
            if (++read % (kProgressEvery * 10) == 0) done(read);
        });
    }

    std::vector<F> listingColumns() {
        std::vector<F> columns = {F::character("rpt101", 45), F::character("rpt102", 100),
                                  F::character("Period", 100), F::character("CustName", 45),
                                  F::character("SP201", 5), F::character("SP202", 45)};
        const std::string alias = "cu200b_decl";
        const db::TableDecl structure = reader_.use("cu001", alias).structure();
        reader_.close(alias);
        for (const char* name : kListingFields) {
            const int at = structure.fieldIndex(name);
            if (at < 0) throw std::runtime_error(std::string("cu001 has no field ") + name);
            columns.push_back(structure.fields[size_t(at)]);
        }
        columns.push_back(F::character("DE1H0", 10));
        columns.push_back(F::memo("Mailing"));
        for (F& f : columns) f.caption.clear();
        return columns;
    }

    void listing(ActivityReportResult& result) {
        result.cursor = kActivityRows;
        readHistory();
        period_ += " , Customer Type: " +
                   (trimmed(p_.customerType).empty() ? std::string("All") : p_.customerType) +
                   " , Vehicle Type: " +
                   (trimmed(p_.vehicleType).empty() ? std::string("All") : p_.vehicleType);
        const std::vector<F> columns = listingColumns();
        std::vector<F> work = columns;
        work.push_back(F::character("sortkey", 120));
        work.push_back(F::numeric("seq", 10));
        db::Cursor& rows = session_.createCursor(kWork, db::TableDecl{kWork, work});
        std::vector<std::string> fields(std::begin(kListingFields), std::end(kListingFields));
        for (const char* f : kSelectionFields) fields.push_back(f);
        const std::string basis = basisField();
        const std::string company = cut(trimmed(c_.dealerName), 45);
        const std::string address = cut(trimmed(c_.address), 100);
        long long selected = 0, sequence = 0;
        std::vector<std::vector<Value>> batch;
        batch.reserve(kBatch);
        records(fields, type_ == 3, [&](const Row& r) {
            const ListedPerson* person = pairedWith(r);
            if (!person || !filtered(r)) return;
            const std::string customer = r.text("cu1d9");
            const auto h = history_.find(historyKey(r.text("cu101"), customer));
            long long copies = 1;
            if (type_ == 3) copies = h == history_.end() ? 0 : h->second.lettersInPeriod;
            if (copies == 0) return;
            selected += copies;
            // Step 3.1.
            const bool kept = type_ == 0
                                  ? startsWith(customer, "Q-") || startsWith(customer, "S-")
                                  : startsWith(customer, "S-") && !r.flag(kDealSoldMark);
            if (!kept) return;
            std::string name = r.text("cu105");
            if (name.empty()) name = r.text("cu104") + ", " + r.text("cu102");
            name = cut(name, 45);
            std::vector<Value> row;
            row.reserve(work.size());
            row.push_back(Value::character(company));
            row.push_back(Value::character(address));
            row.push_back(Value::character(cut(period_, 100)));
            row.push_back(Value::character(name));
            row.push_back(Value::character(person->code));
            row.push_back(Value::character(cut(person->name, 45)));
            for (const char* f : kListingFields) row.push_back(r.raw(f));
            row.push_back(Value::character(cut(labelSet_, 10)));
            row.push_back(Value::memo(
                h == history_.end() ? std::string() : contactHistoryText(h->second.shown, dates_)));
            const std::string date = sortableDate(r.date(basis));
            const std::string key = type_ == 0
                                        ? date + padRight(r.text("cu178"), 2) + padRight(name, 45)
                                        : padRight(person->code, 5) +
                                              padRight(cut(person->name, 45), 45) + date;
            row.push_back(Value::character(key));
            for (long long i = 0; i < copies; ++i) {
                std::vector<Value> copy = row;
                copy.push_back(Value::numeric(Decimal::fromInt(++sequence)));
                batch.push_back(std::move(copy));
                if (batch.size() == kBatch) {
                    rows.appendRows(batch);
                    batch.clear();
                }
            }
        });
        if (!batch.empty()) rows.appendRows(batch);
        if (selected == 0) {
            session_.close(kWork);
            result.none = ActivityNoReport::NothingSelected;
            return;
        }
        db::Query q(session_);
        q.from(kWork, "w");
        for (const F& f : columns) q.select("w." + f.name);
        q.orderBy("sortkey").orderBy("seq");
        result.rows = q.into(kActivityRows).recordCount();
        session_.close(kWork);
    }

    // --- the summaries (types 1 and 2) ------------------------------------

    Counts fresh(const std::string& code, const std::string& name) const {
        Counts c;
        c.typeUps.assign(types_.size(), 0);
        c.typeSold.assign(types_.size(), 0);
        c.sources.assign(sources_.size(), 0);
        c.code = code;
        c.name = name;
        return c;
    }

    // Step 4 for one record. A type or source listed twice is counted at
    // its first place.
    void count(Counts& c, const Row& r) const {
        const bool sold = !r.date("cu160").isEmpty();
        const auto type = typeAt_.find(r.text("cu178"));
        if (type != typeAt_.end()) {
            const size_t i = type->second;
            ++c.typeUps[i];
            ++c.ups;
            if (sold) ++c.typeSold[i], ++c.sold;
        }
        const std::string up = r.text("cu1p3");
        for (size_t i = 0; i < kUpTypes.size(); ++i) {
            if (kUpTypes[i] != up) continue;
            ++c.upTypeUps[i];
            if (sold) ++c.upTypeSold[i];
            break;
        }
        for (size_t i = 0; i < kActivityStepFields.size(); ++i)
            if (r.flag(kActivityStepFields[i])) ++c.steps[i];
        const auto source = sourceAt_.find(r.text("cu174"));
        if (source != sourceAt_.end()) {
            ++c.sources[source->second];
            ++c.sourceTotal;
        }
    }

    // The ups logged in the period, by salesperson code.
    std::map<std::string, long long> loggedUps() {
        std::map<std::string, long long> out;
        db::Query q(reader_);
        q.from("sp006", "u").select("u.sp601").select("u.sp603");
        q.where("u.sp600", db::CompareOp::Equal, Value::character(c_.company));
        q.whereBetween("u.sp602", Value::date(p_.from), Value::date(p_.to));
        q.each([&](const std::vector<Value>& row) {
            out[trimmed(row[0].asString())] += row[1].asDecimal().truncated().scaled(0);
        });
        return out;
    }

    void summaries(ActivityReportResult& result) {
        result.cursor = kProductivityRows;
        const std::map<std::string, long long> logged = loggedUps();
        std::vector<std::string> fields = {"cu171", "cu172", "cu160", "cu178", "cu150",
                                           "cu1l8", "cu1p4", "cu1p3", "cu174"};
        if (basisField() != "cu160") fields.push_back(basisField());
        for (const std::string& f : kActivityStepFields) fields.push_back(f);
        Counts one = fresh("", "");
        // Type 2: the groups by salesperson code, named by the first record
        // in the order of code and name.
        std::map<std::string, Counts> groups;
        long long selected = 0;
        records(fields, false, [&](const Row& r) {
            const ListedPerson* person = pairedWith(r);
            if (!person || !filtered(r)) return;
            ++selected;
            if (type_ == 1) {
                count(one, r);
                return;
            }
            const std::string key = padRight(person->code, 5);
            auto at = groups.find(key);
            if (at == groups.end())
                at = groups.emplace(key, fresh(person->code, person->name)).first;
            else if (padRight(person->name, 45) < padRight(at->second.name, 45))
                at->second.name = person->name;
            count(at->second, r);
        });
        std::vector<Counts> summaries;
        std::vector<long long> ups;
        if (type_ == 1) {
            long long all = 0;
            for (const auto& [code, n] : logged) all += n;
            summaries.push_back(std::move(one));
            ups.push_back(all);
        } else {
            if (selected == 0) {
                // One empty summary per salesperson of the company: the blank
                // row first, then by code and name.
                std::vector<const ListedPerson*> listed;
                for (const ListedPerson& r : people_)
                    if (r.company == c_.company) listed.push_back(&r);
                std::stable_sort(listed.begin(), listed.end(),
                                 [](const ListedPerson* a, const ListedPerson* b) {
                                     return std::make_pair(padRight(a->code, 5),
                                                           padRight(a->name, 45)) <
                                            std::make_pair(padRight(b->code, 5),
                                                           padRight(b->name, 45));
                                 });
                for (const ListedPerson* r : listed) summaries.push_back(fresh(r->code, r->name));
            } else {
                for (auto& [key, c] : groups) summaries.push_back(std::move(c));
            }
            for (const Counts& c : summaries) {
                const auto at = logged.find(c.code);
                ups.push_back(at == logged.end() ? 0 : at->second);
            }
        }
        writeSummaries(summaries, ups);
        result.rows = static_cast<long long>(summaries.size());
    }

    void writeSummaries(const std::vector<Counts>& summaries, const std::vector<long long>& logged) {
        std::vector<F> fields;
        if (type_ == 2) fields.push_back(F::numeric("rptid", 4));
        fields.push_back(F::character("rpt101_a", 45));
        fields.push_back(F::character("rpt102_a", 100));
        fields.push_back(F::character("period_a", 40));
        if (type_ == 2) {
            fields.push_back(F::character("scode", 5));
            fields.push_back(F::character("sname", 45));
        }
        for (const std::string& memo : kActivityMemoColumns) fields.push_back(F::memo(memo));
        db::Cursor& out =
            session_.createCursor(kProductivityRows, db::TableDecl{kProductivityRows, fields});
        const std::vector<std::string> captions = activityCaptions(labelSet_);
        std::vector<std::vector<Value>> rows;
        for (size_t g = 0; g < summaries.size(); ++g) {
            const Counts& c = summaries[g];
            const long long total = c.ups + logged[g];
            const auto n = [](long long v) { return std::to_string(v); };
            Trio customers, sales, steps, referred;
            for (size_t i = 0; i < types_.size(); ++i) {
                customers.line(types_[i].second + ":", n(c.typeUps[i]), " ");
                sales.line(types_[i].second + ":", n(c.typeSold[i]),
                           activityPercent(c.typeSold[i], c.typeUps[i]));
            }
            customers.empty();
            sales.empty();
            customers.line("TOTAL UPS:", n(total), " ");
            sales.line("TOTAL SOLD:", n(c.sold), activityPercent(c.sold, total));
            customers.empty();
            sales.empty();
            for (size_t i = 0; i < kUpTypes.size(); ++i) {
                customers.line("  " + kUpTypes[i] + ":", n(c.upTypeUps[i]), "  ");
                sales.line("  " + kUpTypes[i] + ":", n(c.upTypeSold[i]),
                           activityPercent(c.upTypeSold[i], c.upTypeUps[i]));
            }
            for (size_t i = 0; i < captions.size(); ++i)
                steps.line(captions[i], n(c.steps[i]), activityPercent(c.steps[i], c.ups));
            for (size_t i = 0; i < sources_.size(); ++i)
                referred.line(sources_[i], n(c.sources[i]),
                              activityPercent(c.sources[i], c.sourceTotal));
            std::vector<Value> row;
            if (type_ == 2) row.push_back(Value::numeric(Decimal::fromInt(static_cast<long long>(g) + 1)));
            row.push_back(Value::character(cut(trimmed(c_.dealerName), 45)));
            row.push_back(Value::character(cut(trimmed(c_.address), 100)));
            row.push_back(Value::character(cut(period_, 40)));
            if (type_ == 2) {
                row.push_back(Value::character(cut(c.code, 5)));
                row.push_back(Value::character(cut(c.name, 45)));
            }
            for (const Trio* t : {&customers, &steps, &sales, &referred}) {
                row.push_back(Value::memo(t->caption));
                row.push_back(Value::memo(t->count));
                row.push_back(Value::memo(t->share));
            }
            rows.push_back(std::move(row));
        }
        if (!rows.empty()) out.appendRows(rows);
    }

    db::Session& session_;
    db::Session reader_;
    const SalesReportParameters& p_;
    const SalesReportCompany& c_;
    framework::RunProgress* progress_;
    ValueSettings dates_;
    int type_ = 0;
    std::string period_;
    bool hasSettings_ = false;
    std::string labelSet_;
    std::vector<ListedPerson> people_;
    std::map<std::string, const ListedPerson*> byCode_;
    std::vector<std::pair<std::string, std::string>> types_;  // code, description
    std::vector<std::string> sources_;
    // The first place of each code in types_ and of each name in sources_.
    std::unordered_map<std::string, size_t> typeAt_, sourceAt_;
    std::set<std::string> linked_;
    std::unordered_map<std::string, History> history_;
};

}  // namespace

const std::vector<std::string> kUpTypes = {"WALK IN", "OWNER UP", "BE BACK", "REFERRAL",
                                           "PHONE UP"};
// The sold and delivered steps read the deal page's two boxes.
const std::vector<std::string> kActivityStepFields = {
    "cu182", "cu183", "cu184", "cu185", "cu186", "cu187", "cu1p1", "cu1p2",
    kDealSoldMark, kDealDeliveredMark};

const std::vector<std::string> kActivityMemoColumns = {
    "cust_type",  "cust_type2",  "cust_type3",  "activities", "activities2", "activities3",
    "sales",      "sales2",      "sales3",      "referred",   "referred2",   "referred3",
    "Mailing"};

std::vector<std::string> activityCaptions(const std::string& labelSet) {
    const bool b = trimmed(labelSet) == "B";
    return {"MEET & GREET:",
            "PRODUCT PRESENTATION:",
            "DEMO DRIVE:",
            "SERVICE WALK:",
            b ? "PREFERRED CUSTOMER CARD:" : "FOLLOW-UP:",
            "WRITE UP:",
            "MANAGER TURNOVER:",
            b ? "--:" : "OFFER:",
            "SOLD:",
            "DELIVERY:"};
}

std::string activityPercent(long long count, long long divisor) {
    if (divisor == 0) return "0%";
    const Decimal share =
        (Decimal::fromInt(count) * Decimal::fromInt(100) / Decimal::fromInt(divisor)).rounded(0);
    return std::to_string(share.scaled(0)) + "%";
}

std::string contactHistoryText(const std::vector<ContactLine>& lines, ValueSettings dates) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += kCr;
        out += dtoc(lines[i].processed, dates) + " - (" + trimmed(lines[i].code) + ") " +
               lines[i].description;
    }
    return out;
}

std::string activityReportLayout(const SalesReportParameters& p) {
    switch (p.reportType) {
        case 0:
            return p.purchaseDate || p.inServiceDate ? "CU200l" : "CU200a";
        case 1:
            return "CU200b";
        case 2:
            return "CU200c";
        case 3:
            return "CU200g";
        default:
            return {};
    }
}

void close_activity_report(db::Session& session) {
    for (const char* alias : {kActivityRows, kProductivityRows, kWork})
        if (session.isOpen(alias)) session.close(alias);
}

ActivityReportResult cu200b(db::Session& session, const SalesReportParameters& p,
                            const SalesReportCompany& company, framework::RunProgress* progress) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    session.setExact(true);
    try {
        ActivityRun run(session, p, company, progress);
        return run.run();
    } catch (const Stopped&) {
        close_activity_report(session);
        ActivityReportResult stopped;
        stopped.stopped = true;
        return stopped;
    } catch (...) {
        close_activity_report(session);
        throw;
    }
}

}  // namespace torq::customers

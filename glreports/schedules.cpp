// The schedules' merging pass, their columns, descriptions and cursors, and
// the clearing of settled control numbers.
#include "glreports/schedules.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "ledger/fiscal_year.h"
#include "platform/db/catalogue.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"
#include "vehicles/vehicle_stock.h"

namespace torq::glreports {

namespace {

// Table indexes run from 0, the current year, through 1, the previous year, to 9, with the older
// years from 2 on. Every array per table here has this size, and an index means the same year in
// each of them.
constexpr int kTables = 10;
constexpr size_t kCompanyWidth = 5;
constexpr size_t kControlWidth = 15;
constexpr size_t kCustomerWidth = 17;
constexpr size_t kCodeWidth = 5;  // supplier, sales manager and salesperson codes
constexpr size_t kScheduleWidth = 30;  // gl160
constexpr size_t kDescriptionWidth = 100;
// A long read looks for Cancel once in this many rows rather than on each row.
constexpr long long kRowsBetweenPolls = 4096;

// Table 0 has its own field prefix, and the nine others share one. The numbers used below mean the
// same in both: 0 company, 1 account, 2 period, 3 sequence, 4 date, 5 type, 6 description, 7
// amount, 8 batch, 11 control number, 13 the cleared flag.
std::string field(int table, int n) {
    return ledger::letteredField(table == 0 ? "gl3" : "gl4", n);
}

// The index is not checked, so callers keep it within 0 to kTables - 1.
const std::string& tableOf(int table) {
    return ledger::keptJournalTables()[size_t(table)];
}

std::string trimRight(std::string_view s) {
    return std::string(utf8::trimRight(s));
}

// Where each kind's control numbers are named from.
struct Sources {
    // More than one flag may be set. Describer tries them in the order they stand here, and a
    // later source that finds its record replaces the text of an earlier one.
    bool vehicleFromDeal = false;  // V from the deal
    bool nameFromDeal = false;     // N from the deal
    bool customer = false;         // C
    bool vehicleFile = false;      // V from the vehicle file
    bool supplier = false;         // E
    bool employee = false;         // S, then P
    bool any() const {
        return vehicleFromDeal || nameFromDeal || customer || vehicleFile || supplier || employee;
    }
};

// The kind must match letter for letter once its trailing blanks are off. A kind not named here
// leaves every flag false, and its control numbers then get no description and no table is opened
// for them.
Sources sourcesOf(std::string_view kind) {
    static const std::vector<std::string> vehicleKinds = {
        "VEHICLE RECEIVABLES",      "VEHICLE INVENTORY",        "VEHICLE INVENTORY {NEW}",
        "VEHICLE INVENTORY {USED}", "VEHICLE INVENTORY {DEMO}", "LOANS ON NEW VEHICLES",
        "LOANS ON USED VEHICLES",   "VEHICLE TAXES PAYABLE",    "{RMV} REGISTRY PAYABLE"};
    const std::string k = trimRight(kind);
    Sources s;
    // Both flags are set on purpose: the deal gives a text first and the vehicle file overrides it
    // when it holds the vehicle, so a vehicle found in just one of the two is still described.
    if (std::find(vehicleKinds.begin(), vehicleKinds.end(), k) != vehicleKinds.end())
        s.vehicleFromDeal = s.vehicleFile = true;
    // For these two the customer's name from the deal is only the fallback: a vehicle found in the
    // vehicle file replaces it.
    if (k == "CONSIGNMENT VEHICLES" || k == "LEASED VEHICLES")
        s.nameFromDeal = s.vehicleFile = true;
    if (k == "FINANCE RESERVE" || k == "LIEN PAYOFFS") s.nameFromDeal = true;
    if (k == "PARTS & SERVICE RECEIVABLES") s.customer = true;
    if (k == "ACCOUNTS PAYABLE") s.supplier = true;
    if (k == "EMPLOYEE RECEIVABLES") s.employee = true;
    return s;
}

// "1998 FORD F150": the year as four places, the make and the model.
std::string vehicleText(const Decimal& year, std::string_view make, std::string_view model) {
    // A blank make or model still leaves its separating space inside the text: 1998 with no make
    // and model F150 gives "1998  F150", with two spaces.
    return utf8::trimmed(utf8::padLeft(std::to_string(year.scaled(0)), 4) + " " +
                         utf8::trimmed(make) + " " + utf8::trimmed(model));
}

// Gives, for example, "[ 1998 FORD F150  {VIN} ]". The deal and the vehicle file both go through
// here, so their texts look alike.
std::string vehicleForm(const std::string& text, std::string_view vin) {
    return "[ " + text + "  {" + utf8::trimmed(vin) + "} ]";
}

// A company name in cu105 wins outright. Without one the three name parts are joined by single
// spaces and blank parts are skipped, so a missing middle part leaves no double space. The result
// is empty when all four fields are blank.
std::string customerName(const db::Cursor& deal) {
    const std::string company = utf8::trimmed(deal.text("cu105"));
    if (!company.empty()) return company;
    std::string name;
    for (const char* f : {"cu102", "cu103", "cu104"}) {
        const std::string part = utf8::trimmed(deal.text(f));
        if (part.empty()) continue;
        if (!name.empty()) name += " ";
        name += part;
    }
    return name;
}

std::string bracketed(std::string_view text) {
    return "[ " + utf8::trimmed(text) + " ]";
}

// The look-up tables of one run, opened as a kind needs them and closed
// with it.
class Describer {
  public:
    // The session and the request are kept by reference and must outlive the describer. The
    // company is padded once here because it leads most of the look-up keys, which are of fixed
    // width.
    Describer(db::Session& session, const ScheduleRequest& request)
        : session_(session),
          request_(request),
          sources_(sourcesOf(request.kind)),
          company_(utf8::padRight(utf8::trimmed(request.company), kCompanyWidth)) {}
    // Only the vehicle table needs closing by hand, as the others belong to their ScopedTable. The
    // alias is recorded before the table is opened, hence the isOpen test, and exceptions are
    // swallowed because a destructor must not throw.
    ~Describer() {
        if (!vehicleAlias_.empty()) {
            try {
                if (session_.isOpen(vehicleAlias_)) session_.close(vehicleAlias_);
            } catch (...) {
            }
        }
    }
    Describer(const Describer&) = delete;
    Describer& operator=(const Describer&) = delete;

    // Each source that finds a record overwrites the text, and one that finds nothing leaves the
    // earlier text standing. The result is empty when the control number is blank, when the kind
    // has no source or when no source finds it.
    std::string describe(const std::string& control) {
        if (utf8::trimmed(control).empty() || !sources_.any()) return {};
        const std::string key15 = utf8::padRight(control, kControlWidth);
        // Supplier and staff codes are the first five characters of the control number, so
        // "AB123456" is looked up as "AB123".
        const std::string key5(utf8::leftChars(key15, kCodeWidth));
        std::string text;
        if (sources_.vehicleFromDeal || sources_.nameFromDeal) {
            db::Cursor& deals = open(byStock_, "cu001", "CU001N");
            if (deals.seek(company_ + key15)) {
                const std::string vehicle =
                    vehicleText(deals.decimal("cu145"), deals.text("cu146"), deals.text("cu147"));
                // With the name from the deal the vehicle takes the place of the VIN in braces: "[
                // NAME  {1998 FORD F150} ]".
                text = sources_.vehicleFromDeal
                           ? vehicleForm(vehicle, deals.text("cu101"))
                           : "[ " + customerName(deals) + "  {" + vehicle + "} ]";
            }
        }
        if (sources_.customer) {
            db::Cursor& customers = open(byCustomer_, "cu001", "CU001E");
            // The customer order is sought with the control number padded to 17 places, not the 15
            // of the deal's stock order, so key15 would not do here.
            if (customers.seek(company_ + utf8::padRight(control, kCustomerWidth)))
                text = bracketed(customerName(customers));
        }
        if (sources_.vehicleFile) {
            db::Cursor& stock = vehicles();
            // The vehicle file is sought by the control number alone. The company is not part of
            // this key; the file itself is chosen by the request's vehicle prefix.
            if (stock.seek(key15))
                text = vehicleForm(
                    vehicleText(stock.decimal("ve101"), stock.text("ve102"), stock.text("ve103")),
                    stock.text("ve107"));
        }
        if (sources_.supplier) {
            db::Cursor& suppliers = open(supplier_, "su001", "SU001A");
            if (suppliers.seek(company_ + key5)) text = bracketed(suppliers.text("su102"));
        }
        if (sources_.employee) {
            // Managers are tried first and salespeople second, so a code held by both shows the
            // salesperson's name.
            db::Cursor& managers = open(manager_, "sp001", "SP001A");
            if (managers.seek(company_ + key5)) text = bracketed(managers.text("sp102"));
            db::Cursor& salespeople = open(salesperson_, "sp002", "SP002A");
            if (salespeople.seek(company_ + key5)) text = bracketed(salespeople.text("sp202"));
        }
        // Cut to the width of gl311x, the field that takes this text in the detail cursor.
        return std::string(utf8::leftChars(text, kDescriptionWidth));
    }

  private:
    // The first call for a slot opens the table, and later calls give back the same cursor, so a
    // run over many control numbers opens each table once. cu001 has two slots because it is
    // sought in two different orders.
    db::Cursor& open(std::unique_ptr<db::ScopedTable>& slot, const char* table, const char* tag) {
        if (!slot)
            slot = std::make_unique<db::ScopedTable>(
                session_, table, db::ScopedTable::privateAlias("schedule_"), tag);
        return **slot;
    }
    db::Cursor& vehicles() {
        // An empty alias means the table has not been opened yet. The order is set only on the
        // first call and stays in force for the later seeks.
        if (vehicleAlias_.empty()) {
            vehicleAlias_ = db::ScopedTable::privateAlias("schedule_ve");
            db::Cursor& stock =
                vehicles::openStockTable(session_, request_.vehiclePrefix, "VE001", vehicleAlias_);
            stock.setOrder("VE001C");
            return stock;
        }
        return session_.cursor(vehicleAlias_);
    }

    db::Session& session_;
    const ScheduleRequest& request_;
    Sources sources_;
    std::string company_;
    std::unique_ptr<db::ScopedTable> byStock_, byCustomer_, supplier_, manager_, salesperson_;
    std::string vehicleAlias_;
};

// The six column slots of a run: not reset per group.
class Columns {
  public:
    // Gives an account its column, 0 to 5, in the order accounts are first met. The first five
    // keep a column each and all later ones share the sixth. With accounts A to G, A to E take 0
    // to 4, F takes 5 under its own heading, and G also gets 5, which turns the heading into the
    // shared one.
    int of(const std::string& account) {
        for (int i = 0; i < 5; ++i) {
            if (slots_[size_t(i)] == account) return i;
            if (slots_[size_t(i)].empty()) {
                slots_[size_t(i)] = account;
                return i;
            }
        }
        std::string& last = slots_[5];
        // Once the shared heading stands it stays: it is neither empty nor equal to an account
        // code, so a return of the sixth account sets it again rather than restoring the code.
        last = last.empty() || last == account ? account : kSharedColumnHeading;
        return 5;
    }
    // The headings as known so far. They grow while the pass runs and are complete only after the
    // last group.
    const std::array<std::string, kScheduleColumns>& headings() const { return slots_; }

  private:
    std::array<std::string, kScheduleColumns> slots_;
};

// Which lines each year table gives.
enum class Selection { Schedule, Clearing };

// For the current year both selections take all ten tables. For the previous year table 0 is left
// out, and the clearing leaves out table 1 as well, so it then works on the older years alone.
bool takesTable(const ScheduleRequest& r, Selection selection, int table) {
    if (table == 0) return r.currentYear;
    if (table == 1) return r.currentYear || selection == Selection::Schedule;
    return true;
}

// The period limit of a table, none when it is taken whole.
std::optional<int> periodLimit(const ScheduleRequest& r, Selection selection, int table) {
    if (table == 0) return r.period;
    if (table == 1 && !r.currentYear && selection == Selection::Schedule) return r.period;
    return std::nullopt;
}

// The accounts of the company whose schedule kind is the chosen one.
std::vector<Value> kindAccounts(db::Session& session, const ScheduleRequest& r) {
    std::vector<Value> codes;
    const std::string kind = trimRight(r.kind);
    // A blank kind gives no accounts. Without this test it would be compared with the blank gl160
    // of accounts that have no schedule.
    if (utf8::trimmed(kind).empty()) return codes;
    db::Query query(session);
    query.from("gl001")
        .where("gl100", db::CompareOp::Equal,
               Value::character(utf8::padRight(utf8::trimmed(r.company), kCompanyWidth)))
        // The kind is compared in the query too: a chart's other accounts
        // are never read into the program.
        .where("gl160", db::CompareOp::Equal,
               Value::character(utf8::padRight(kind, kScheduleWidth)))
        .select("gl101")
        .select("gl160")
        .orderBy("gl101");
    query.each([&](const std::vector<Value>& v) {
        // The kind is tested again here by exact comparison, so the outcome does not hang on how
        // the server compares texts.
        const std::string k = trimRight(v[1].asString());
        if (!utf8::trimmed(k).empty() && k == kind)
            codes.push_back(Value::character(trimRight(v[0].asString())));
    });
    return codes;
}

// The query of one table's lines taken by the selection, with `more` added.
db::Query linesQuery(db::Session& session, const ScheduleRequest& r, Selection selection, int table,
                     const std::vector<Value>& accounts) {
    // The count, the read and the recheck before marking must all take the same lines. A condition
    // added here therefore also belongs in groupLinesNow, or the clearing would see a difference
    // in groups that nobody touched.
    db::Query query(session);
    query.from(tableOf(table))
        .where(field(table, 0), db::CompareOp::Equal,
               Value::character(utf8::padRight(utf8::trimmed(r.company), kCompanyWidth)))
        .whereIn(field(table, 1), accounts)
        .where(field(table, 13), db::CompareOp::Equal, Value::logical(false));
    // The limit is inclusive: the chosen period itself is taken.
    if (const auto limit = periodLimit(r, selection, table))
        query.where(field(table, 2), db::CompareOp::LessEqual,
                    Value::numeric(Decimal::fromInt(*limit)));
    return query;
}

// The order of the fields here fixes the positions lineOf reads: 0 is the account, 8 the control
// number and 9 the record number. Change the two together.
void selectLine(db::Query& query, int table) {
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 11}) query.select(field(table, n));
    query.selectRecordNumber("recno");
}

ScheduleLine lineOf(int table, const std::vector<Value>& v) {
    ScheduleLine l;
    l.table = table;
    // Account and control number lose their trailing blanks here, so that codes differing only in
    // padding fall in one group and one column, and match the trimmed codes from kindAccounts.
    l.account = trimRight(v[0].asString());
    l.period = int(v[1].asDecimal().scaled(0));
    l.sequence = int(v[2].asDecimal().scaled(0));
    l.date = v[3].asDate();
    l.type = v[4].asString();
    l.description = v[5].asString();
    l.amount = v[6].asDecimal();
    l.batch = v[7].asString();
    l.control = trimRight(v[8].asString());
    // The record number is what later lets the clearing find this same row again and mark it.
    l.recno = static_cast<long long>(v[9].asDecimal().scaled(0));
    return l;
}

// The work cursors: each table's taken lines by control number, period,
// date, account and sequence. A table counted empty is not queried.
using WorkCursors = std::array<std::vector<ScheduleLine>, kTables>;

// Reads the taken lines of all ten tables into memory, each table sorted on its own; Merge then
// joins them. Both callers run it inside a snapshot, so the count and the read that follows it see
// the same rows.
WorkCursors readCursors(db::Session& session, const ScheduleRequest& r, Selection selection,
                        const std::vector<Value>& accounts, RunUnits& units) {
    WorkCursors cursors;
    for (int t = 0; t < kTables; ++t) {
        // A table that is not taken still counts as a unit done, so the progress reaches its total
        // of ten. Testing for no accounts here also keeps an empty list from reaching whereIn.
        if (!takesTable(r, selection, t) || accounts.empty()) {
            units.done();
            continue;
        }
        db::Query count = linesQuery(session, r, selection, t, accounts);
        count.select(db::Aggregate::Count, field(t, 1), "lines");
        long long lines = 0;
        count.each([&](const std::vector<Value>& v) { lines = v[0].asDecimal().scaled(0); });
        if (lines > 0) {
            std::vector<ScheduleLine>& into = cursors[size_t(t)];
            into.reserve(size_t(lines));
            db::Query query = linesQuery(session, r, selection, t, accounts);
            selectLine(query, t);
            long long read = 0;
            query.each([&](const std::vector<Value>& v) {
                if (++read % kRowsBetweenPolls == 0) units.poll();
                into.push_back(lineOf(t, v));
            });
            // Sorted here rather than by the server, whose collation may
            // order texts otherwise than the pass compares them.
            std::sort(into.begin(), into.end(), [](const ScheduleLine& a, const ScheduleLine& b) {
                // The control number must lead, as Merge looks only at the front line of each
                // table. The record number comes last so that lines equal in all else still have
                // one fixed order.
                if (a.control != b.control) return a.control < b.control;
                if (a.period != b.period) return a.period < b.period;
                if (a.date != b.date) return a.date < b.date;
                if (a.account != b.account) return a.account < b.account;
                if (a.sequence != b.sequence) return a.sequence < b.sequence;
                return a.recno < b.recno;
            });
        }
        units.done();
    }
    return cursors;
}

// The merging pass over the ten work cursors.
class Merge {
  public:
    // Keeps a reference to the cursors and hands out pointers into them, so the vectors must not
    // grow or shrink while a merge or its lines are in use.
    explicit Merge(WorkCursors& cursors) : cursors_(cursors) {}
    using Positions = std::array<size_t, kTables>;

    // The cursor to read next: the smallest control number; on a tie the
    // oldest year, the current year only when it alone holds the smallest.
    // -1 when all are at their ends.
    int next() const {
        int best = -1;
        const std::string* smallest = nullptr;
        // Walking upward with "<=" lets the higher index, the older year, win a tie. If tables 0,
        // 1 and 3 all stand at control number A100, the lines of 3 come first, then those of 1 and
        // last those of 0.
        for (int t = 1; t < kTables; ++t) {
            if (at_[size_t(t)] >= cursors_[size_t(t)].size()) continue;
            const std::string& c = cursors_[size_t(t)][at_[size_t(t)]].control;
            if (!smallest || c <= *smallest) {
                best = t;
                smallest = &c;
            }
        }
        if (at_[0] < cursors_[0].size()) {
            const std::string& c = cursors_[0][at_[0]].control;
            // Strictly smaller, unlike the test above: on a tie the current year waits until the
            // older tables have moved past this control number.
            if (!smallest || c < *smallest) best = 0;
        }
        return best;
    }
    // The next line of control number `control`, or null past the group.
    ScheduleLine* nextOf(const std::string& control) {
        // The table is chosen anew for each line, which is how a group runs on from one year's
        // table into the next. A line of another control number is not consumed and opens the next
        // group.
        const int t = next();
        if (t < 0) return nullptr;
        ScheduleLine& line = cursors_[size_t(t)][at_[size_t(t)]];
        if (line.control != control) return nullptr;
        ++at_[size_t(t)];
        return &line;
    }
    ScheduleLine* peek() {
        const int t = next();
        return t < 0 ? nullptr : &cursors_[size_t(t)][at_[size_t(t)]];
    }
    // The positions are the whole state of the pass, so saving and restoring them is enough to
    // read a group twice.
    Positions positions() const { return at_; }
    void restore(const Positions& p) { at_ = p; }

  private:
    WorkCursors& cursors_;
    Positions at_{};
};

// Sums a group ahead (its columns given out on the way) and tells whether
// it nets to zero on each account; the pass stands past the group after.
bool groupIsZero(Merge& merge, Columns& columns, const std::string& control) {
    std::map<std::string, Decimal> sums;
    while (ScheduleLine* line = merge.nextOf(control)) {
        // The columns are given out before it is known whether the group will be listed, so an
        // account met only in groups left out still takes a column and a heading.
        columns.of(line->account);
        sums[line->account] += line->amount;
    }
    return std::all_of(sums.begin(), sums.end(), [](const auto& s) { return s.second.isZero(); });
}

// The pass: `group` hears each group listed, its lines in order.
void eachGroup(WorkCursors& cursors, Columns& columns, bool zeroTest, bool keepZero,
               const RunUnits& units,
               const std::function<void(std::vector<ScheduleLine*>&)>& group) {
    Merge merge(cursors);
    long long groups = 0;
    std::vector<ScheduleLine*> lines;
    while (ScheduleLine* first = merge.peek()) {
        if (++groups % 256 == 0) units.poll();
        const std::string control = first->control;
        if (zeroTest) {
            const Merge::Positions start = merge.positions();
            const bool zero = groupIsZero(merge, columns, control);
            if (zero != keepZero) continue;  // the pass already stands past it
            // The test has consumed the group, so the pass goes back to its first line to read it
            // again for listing.
            merge.restore(start);
        }
        lines.clear();
        while (ScheduleLine* line = merge.nextOf(control)) {
            line->column = columns.of(line->account);
            // Each line takes a copy of the headings as they stand after its own account got a
            // column, so earlier rows may show fewer headings than later ones.
            line->headings = columns.headings();
            lines.push_back(line);
        }
        // The pass already stands beyond these lines, so the callback may move them out of the
        // cursors. The list is reused for the next group, and the callback must not keep it.
        group(lines);
    }
}

}  // namespace

// The cast to unsigned char matters: toupper is undefined for negative values, which a plain char
// may hold.
std::string scheduleTableName(int table) {
    std::string name = tableOf(table);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return name;
}

// Names a single control number outside a run. Its tables are opened for this call and closed
// again with the describer, so many numbers are better served by one describer, as computeSchedule
// does.
std::string scheduleDescription(db::Session& session, const ScheduleRequest& request,
                                const std::string& control) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    Describer describer(session, request);
    return describer.describe(trimRight(control));
}

Schedule computeSchedule(db::Session& session, const ScheduleRequest& request,
                         framework::RunProgress* progress) {
    Schedule schedule;
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    // Accounts, lines and descriptions are all read within one snapshot, so a posting made during
    // the run cannot show in one table and be absent from another.
    db::inSnapshot(session, [&] {
        RunUnits units(progress, "Journal tables read", kTables);
        const std::vector<Value> accounts = kindAccounts(session, request);
        WorkCursors cursors = readCursors(session, request, Selection::Schedule, accounts, units);
        Columns columns;
        Describer describer(session, request);
        eachGroup(cursors, columns, !request.includeZero, false, units,
                  [&](std::vector<ScheduleLine*>& lines) {
                      // The text is looked up once per group and copied to its lines. A listed
                      // group has at least one line, since peek found it, so front() and back()
                      // below have something to give.
                      const std::string text = describer.describe(lines.front()->control);
                      const size_t first = schedule.lines.size();
                      for (ScheduleLine* line : lines) {
                          line->controlText = text;
                          schedule.lines.push_back(std::move(*line));
                      }
                      // The group's first row ends with its last headings.
                      schedule.lines[first].headings = schedule.lines.back().headings;
                  });
        // Taken after the pass, when every account has been met; this is the final set that goes
        // into the headings cursor.
        schedule.headings = columns.headings();
    });
    return schedule;
}

// Gives, for example, "Current Year to period 6, with the older years".
std::string scheduleSelectionText(const ScheduleRequest& request) {
    return std::string(request.currentYear ? "Current Year" : "Previous Year") + " to period " +
           std::to_string(request.period) + ", with the older years";
}

std::string scheduleLayout(const ScheduleRequest& request) {
    return request.summary ? "GL301A" : "GL301";
}

void fillScheduleCursors(db::Session& session, const ScheduleRequest& request,
                         const Schedule& schedule) {
    // Cursors left from an earlier fill are closed first, so that the same aliases can be created
    // anew.
    closeScheduleCursors(session);
    using F = db::FieldDecl;
    db::TableDecl header{"header1",
                         {F::character("rpt100", 60), F::character("rpt101", 45),
                          F::character("rpt102", 120), F::character("rpt103", 60)}};
    db::Cursor& head = session.createCursor("header1", header);
    head.appendValues({Value::character("Schedule: " + utf8::trimmed(request.kind)),
                       Value::character(request.dealerName), Value::character(request.address),
                       Value::character(scheduleSelectionText(request))});
    head.goTop();

    std::vector<F> headingFields;
    // Columns count from 1 in the field names, t101x to t106x, but from 0 in ScheduleLine and
    // Columns.
    for (int c = 1; c <= kScheduleColumns; ++c)
        headingFields.push_back(F::character("t10" + std::to_string(c) + "x", 8));
    db::Cursor& headings =
        session.createCursor(kScheduleHeadings, db::TableDecl{kScheduleHeadings, headingFields});
    std::vector<Value> final;
    for (const std::string& h : schedule.headings) final.push_back(Value::character(h));
    headings.appendValues(final);
    headings.goTop();

    // The values of each row below are built by position, so the fields here and the row must keep
    // the same order, with amount and heading alternating for each column at the end.
    std::vector<F> fields = {F::character("gl301", 8),   F::numeric("gl302", 2, 0),
                             F::numeric("gl303", 5, 0),  F::date("gl304"),
                             F::character("gl305", 3),   F::character("gl306", 100),
                             F::numeric("gl307", 13, 2), F::character("gl308", 6),
                             F::character("gl311", 15),  F::character("gl311x", 100)};
    for (int c = 1; c <= kScheduleColumns; ++c) {
        fields.push_back(F::numeric("t10" + std::to_string(c), 13, 2));
        fields.push_back(F::character("t10" + std::to_string(c) + "x", 8));
    }
    std::vector<std::vector<Value>> rows;
    rows.reserve(schedule.lines.size());
    for (const ScheduleLine& l : schedule.lines) {
        std::vector<Value> row = {Value::character(l.account),
                                  Value::numeric(Decimal::fromInt(l.period)),
                                  Value::numeric(Decimal::fromInt(l.sequence)),
                                  Value::date(l.date),
                                  Value::character(l.type),
                                  Value::character(l.description),
                                  Value::numeric(l.amount),
                                  Value::character(l.batch),
                                  Value::character(l.control),
                                  Value::character(l.controlText)};
        for (int c = 0; c < kScheduleColumns; ++c) {
            // A line's amount appears in its own column and the others get zero: 150.00 in column
            // 2 goes to t103. The column totals can thus be summed straight from the rows.
            row.push_back(Value::numeric(c == l.column ? l.amount : Decimal()));
            row.push_back(Value::character(l.headings[size_t(c)]));
        }
        rows.push_back(std::move(row));
    }
    db::Cursor& results = session.createCursor(kScheduleRows, db::TableDecl{kScheduleRows, fields});
    results.appendRows(rows);
    results.goTop();
    // Selected last, so that the detail rows are the current cursor on return whatever was created
    // before them.
    session.select(kScheduleRows);
}

// Aliases that are not open are passed over, so this may be called before the first fill or twice
// in a row.
void closeScheduleCursors(db::Session& session) {
    for (const char* alias : {"header1", kScheduleHeadings, kScheduleRows})
        if (session.isOpen(alias)) session.close(alias);
}

namespace {

// A group's lines in one table as they stand now: recno, account, amount.
struct Found {
    long long recno;
    std::string account;
    Decimal amount;
    // Equality takes in the account and the amount as well, so a row changed in place since the
    // scan counts as different. The ordering below needs only the record number, which is unique
    // within a table.
    bool operator==(const Found&) const = default;
    bool operator<(const Found& o) const { return recno < o.recno; }
};

// The cursor of table `t` the clearing reads and marks through, opened
// once in control-number order (company, control number, cheque number).
db::Cursor& clearingCursor(db::Session& session, int t, std::array<std::string, kTables>& aliases) {
    // An empty alias means the table is not open yet. The aliases belong to clearSchedules, which
    // closes them at the end, so the tables stay open from one group to the next.
    if (aliases[size_t(t)].empty()) {
        aliases[size_t(t)] = db::ScopedTable::privateAlias("schedule_clear");
        session.use(tableOf(t), aliases[size_t(t)]).setOrder(t == 0 ? "GL003B" : "GL004B");
    }
    return session.cursor(aliases[size_t(t)]);
}

// The lines of table `t` that linesQuery takes for the clearing, of the
// control number `control`, as they stand now: read through the
// control-number order, so that a group costs its own lines, not a pass of
// the table.
std::vector<Found> groupLinesNow(db::Session& session, const ScheduleRequest& r,
                                 const std::set<std::string>& accounts, int t,
                                 const std::string& control,
                                 std::array<std::string, kTables>& aliases) {
    db::Cursor& c = clearingCursor(session, t, aliases);
    // Both parts are padded to full width, 20 characters in all, so that control number A1 does
    // not also take in A10.
    const std::string key = utf8::padRight(utf8::trimmed(r.company), kCompanyWidth) +
                            utf8::padRight(control, kControlWidth);
    const std::optional<int> limit = periodLimit(r, Selection::Clearing, t);
    std::vector<Found> now;
    bool found = false;
    {
        // The order's key goes on with the cheque number, which is not given here, so the seek
        // must accept a match on the leading part. The guard confines that setting to this one
        // seek.
        db::Session::SettingsGuard prefix(session);
        session.setExact(false);
        found = c.seek(key);
    }
    // Rows of one key stand together in this order, so the loop ends at the first row of another
    // company or control number.
    for (; found && !c.eof() && c.padded(field(t, 0)) + c.padded(field(t, 11)) == key; c.skip()) {
        // This test and the two after it repeat the conditions of linesQuery: not yet cleared, an
        // account of the kind, and within the period limit.
        if (c.logical(field(t, 13))) continue;
        std::string account = trimRight(c.text(field(t, 1)));
        if (!accounts.count(account)) continue;
        if (limit && c.decimal(field(t, 2)) > Decimal::fromInt(*limit)) continue;
        now.push_back({c.recno(), std::move(account), c.decimal(field(t, 7))});
    }
    // The rows came in cheque order, while markGroup compares the lists element by element, so
    // both sides are brought to record number order.
    std::sort(now.begin(), now.end());
    return now;
}

// Marks the group when its lines are still exactly those scanned; true
// when it marked them.
bool markGroup(db::Session& session, const ScheduleRequest& r,
               const std::set<std::string>& accounts, const std::vector<ScheduleLine*>& lines,
               std::array<std::string, kTables>& aliases) {
    // The group is split by table, because a record number identifies a row only within its own
    // table.
    std::array<std::vector<Found>, kTables> scanned;
    for (const ScheduleLine* l : lines)
        scanned[size_t(l->table)].push_back({l->recno, l->account, l->amount});
    const std::string control = lines.front()->control;
    return db::inUnit(
        session,
        [&] {
            // Every table is checked before any row is marked, so a difference in the last table
            // still leaves the whole group unmarked. If a group of +100.00 and -100.00 has since
            // gained a line of 50.00, three lines are found against two and it is passed over.
            for (int t = 0; t < kTables; ++t) {
                // Tables outside the selection are skipped in the check too. Their lines were not
                // in the scan, so finding them would look like a change.
                if (!takesTable(r, Selection::Clearing, t)) continue;
                // The tables postings reach, and those the group lies in.
                if (t > 3 && scanned[size_t(t)].empty()) continue;
                std::vector<Found>& before = scanned[size_t(t)];
                std::sort(before.begin(), before.end());
                if (groupLinesNow(session, r, accounts, t, control, aliases) != before)
                    return false;
            }
            for (int t = 0; t < kTables; ++t) {
                if (scanned[size_t(t)].empty()) continue;
                std::vector<long long> recnos;
                for (const Found& f : scanned[size_t(t)]) recnos.push_back(f.recno);
                // The flag set here is the one linesQuery requires to be false, so marked lines
                // drop out of later schedules and clearings.
                clearingCursor(session, t, aliases)
                    .replaceInRows(recnos, {{field(t, 13), Value::logical(true)}});
            }
            return true;
        },
        tableOf(0));
}

}  // namespace

std::string lastScheduleAccount(db::Session& session, const std::string& company,
                                const std::string& kind) {
    ScheduleRequest r;
    r.company = company;
    r.kind = kind;
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    std::string last;
    // The highest code is found by comparing here instead of taking the last row, since the
    // server's order may differ from this comparison. The result is empty when no account has the
    // kind.
    for (const Value& code : kindAccounts(session, r))
        if (last.empty() || code.asString() > last) last = code.asString();
    return last;
}

void clearSchedules(db::Session& session, const ScheduleRequest& request, ClearingCount& count,
                    framework::RunProgress* progress) {
    // Reset before anything can throw, then raised after each marked group, so a run that is
    // stopped leaves the caller the count of what was really marked.
    count = {};
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    std::vector<Value> accounts;
    WorkCursors cursors;
    // The list of zero groups: their lines, in the order of the pass.
    std::vector<std::vector<ScheduleLine>> groups;
    {
        RunUnits units(progress, "Journal tables read", kTables);
        // The snapshot covers only the scan. The marking comes after it, when others may have
        // posted, and that is why markGroup reads each group again.
        db::inSnapshot(session, [&] {
            accounts = kindAccounts(session, request);
            cursors = readCursors(session, request, Selection::Clearing, accounts, units);
        });
        Columns columns;
        eachGroup(cursors, columns, true, true, units, [&](std::vector<ScheduleLine*>& lines) {
            std::vector<ScheduleLine> group;
            group.reserve(lines.size());
            // The lines are moved out into lists of their own, as the cursors are emptied once the
            // pass is over.
            for (ScheduleLine* l : lines) group.push_back(std::move(*l));
            groups.push_back(std::move(group));
        });
    }
    // Only the zero groups are needed from here on, so the memory of all the other scanned lines
    // is given back before the marking starts.
    cursors = {};
    std::array<std::string, kTables> aliases;
    struct Close {
        db::Session& session;
        std::array<std::string, kTables>& aliases;
        // Runs on every way out, including a stop or an error midway. Each alias has its own try,
        // so a failure to close one table does not keep the rest open.
        ~Close() {
            for (const std::string& a : aliases)
                if (!a.empty()) try {
                        if (session.isOpen(a)) session.close(a);
                    } catch (...) {
                    }
        }
    } close{session, aliases};
    std::set<std::string> kind;
    for (const Value& a : accounts) kind.insert(a.asString());
    RunUnits units(progress, "Control numbers cleared", static_cast<long long>(groups.size()));
    // Each control number is a unit of its own, whole, and the ones before
    // it stay marked; they need not each wait for the disk, the end of the
    // run makes them all as lasting (a machine that fails meanwhile loses
    // at most the latest, as a run stopped there would).
    db::Session::DeferredSync deferred(session);
    for (const std::vector<ScheduleLine>& group : groups) {
        std::vector<ScheduleLine*> lines;
        // markGroup takes the pointer list that the pass uses, hence the cast; it only reads the
        // lines through it.
        for (const ScheduleLine& l : group) lines.push_back(const_cast<ScheduleLine*>(&l));
        if (markGroup(session, request, kind, lines, aliases)) {
            ++count.groups;
            count.lines += static_cast<long long>(group.size());
        }
        // A group passed over because its lines changed still counts as a unit done, though not in
        // the count of cleared groups.
        units.done();
    }
    deferred.end();
}

}  // namespace torq::glreports

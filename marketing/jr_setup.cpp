// The service journals' web pages and their erasing.
#include "marketing/jr_setup.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <unordered_map>

#include "marketing/journal_page.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::marketing {

namespace {

using utf8::trimmed;

// Positions count from 1, so position 28 reads options[27]; a string shorter than that counts as
// the option being off. Position 0 must not be passed.
bool optionOn(const std::string& options, size_t position) {
    return options.size() >= position && options[position - 1] == '1';
}

// One journal row of the company as the pages need it.
struct JournalRow {
    long long recno = 0;
    std::string type;
    // Points into the `found` vector of writeServiceJournalPages, so that vector must stay
    // unchanged for as long as the rows are used.
    const db::Cursor::KeyedRow* customer = nullptr;  // its cu001 row, null when not on file
    // Indexes both `keys` and the results of seekEach, which are taken as one entry per key in the
    // same order; rows of one customer share the value.
    size_t key = 0;                                  // its customer's place in the keys read
    std::string makeModel;   // cu150
    std::string ownSalesperson, ownAdvisor;  // cu171, cu173
    std::string staffCode, staffName;        // jr106, jr107
    Date serviceDate;                        // jr108
    bool changed = false;
};

struct Kind {
    const char* type;
    const char* code;
    const char* english;
    const char* spanish;
};
// What the pages read of a row's customer.
constexpr const char* kCustomerFields[] = {
    "cu101", "cu102", "cu103", "cu104", "cu105", "cu106", "cu107", "cu108", "cu109", "cu111",
    "cu112", "cu114", "cu117", "cu145", "cu146", "cu147", "cu150", "cu153", "cu154", "cu155",
    "cu156", "cu157", "cu160", "cu171", "cu173", "cu1c0", "cu1d9"};

// The place in this table matters: pageColumns, pageRow and the loops below test for kind 0
// (salespeople, purchase columns) and kind 3 (previous step). Reordering the entries means
// changing those tests too.
constexpr Kind kKinds[] = {{"2A", "013", "{Enrolments}", "{Matriculas}"},
                           {"2B", "014", "{Appointments}", "{Citas}"},
                           {"2C", "015", "{Reminders}", "{Recordatorios}"},
                           {"2D", "016", "{Potential Lost}", "{Posible Perdida}"}};

// The company's history rows by vehicle (hi100 + hi131 + hi101) as HI001B
// orders them, of the vehicles in `wanted` only: each row's schedule step
// and event date.
struct Step {
    Decimal months, distance;  // hi104, hi105
    Date date;                 // hi103
};
// Each key is the padded company, hi131 and hi101 run together, the same form the `vehicle` lambda
// builds from cu1d9 and cu101. A vehicle's steps stay in the cursor's order, on which
// previousStepDate relies.
std::unordered_map<std::string, std::vector<Step>> stepsByVehicle(
    db::Cursor& history, const std::string& company, const std::set<std::string>& wanted) {
    std::unordered_map<std::string, std::vector<Step>> steps;
    if (wanted.empty() || !history.seek(company)) return steps;
    for (; !history.eof() && history.padded("hi100") == company; history.skip()) {
        std::string key = company + history.padded("hi131") + history.padded("hi101");
        if (!wanted.count(key)) continue;
        steps[std::move(key)].push_back(
            {history.decimal("hi104"), history.decimal("hi105"), history.date("hi103")});
    }
    return steps;
}

// The event date of the vehicle's last history row (any code) at the
// customer's previous schedule step; empty when none matches.
Date previousStepDate(const std::vector<Step>* steps, const Decimal& months,
                      const Decimal& distance) {
    // Both months and distance must match, and a later match overwrites an earlier one. With steps
    // (6, 6000, 1 March), (12, 12000, 5 May) and (6, 6000, 9 June), asking for 6 and 6000 gives 9
    // June.
    Date last;
    if (steps)
        for (const Step& step : *steps)
            if (step.months == months && step.distance == distance) last = step.date;
    return last;
}

// The columns must line up one for one with pageRow's cells: the number, the customer cells, then
// three of the kind's own. Enrolments have no months, so an untitled column holds that place.
std::vector<PageColumn> pageColumns(int kind, bool spanish) {
    std::vector<PageColumn> columns = {{"-", 30, true}};
    for (PageColumn& c : customerColumns(spanish)) columns.push_back(c);
    if (kind == 0) {
        columns.push_back({"-", 50, true});
        columns.push_back({spanish ? "Millas" : "Mileage", 60, true});
        columns.push_back({spanish ? "Fecha del Compra" : "Purchase Date", 70, true});
    } else {
        columns.push_back({spanish ? "Mes" : "Months", 50, true});
        columns.push_back({spanish ? "Millas" : "Mileage", 60, true});
        columns.push_back({spanish ? "Dia de Proxima Visita" : "Next Due Date", 70, true});
    }
    return columns;
}

// `c` must already stand on the row's customer, and is null when there is none; numbers then come
// from an empty Decimal and dates from an empty Date.
std::vector<std::string> pageRow(int kind, long long number, const db::Cursor* c,
                                 const JournalRow& row) {
    std::vector<std::string> cells = {std::to_string(number), vinCell(c), nameAddressCell(c),
                                      telephoneCell(c), vehicleCell(c)};
    const auto n = [&](const char* f, int places) {
        return placesNumber(c ? c->decimal(f) : Decimal(), places);
    };
    if (kind == 0) {
        cells.push_back(" ");
        cells.push_back(n("cu1c0", 7));
        cells.push_back(pageDate(c ? c->date("cu160") : Date()));
    } else if (kind == 3) {
        // Potential-lost rows show the previous step (cu153, cu154) with the date found in the
        // history, while kinds 1 and 2 show cu155 and cu156 with cu157.
        cells.push_back(n("cu153", 3));
        cells.push_back(n("cu154", 7));
        cells.push_back(pageDate(row.serviceDate));
    } else {
        cells.push_back(n("cu155", 3));
        cells.push_back(n("cu156", 7));
        cells.push_back(pageDate(c ? c->date("cu157") : Date()));
    }
    return cells;
}

}  // namespace

const std::vector<std::string>& serviceJournalTypes() {
    static const std::vector<std::string> types = {"2A", "2B", "2C", "2D", "2E", "5 ", "6 ", "7 "};
    return types;
}

std::vector<StaffEntry> staffList(db::Session& session, const std::string& company,
                                  bool advisors) {
    // Both tables have the same shape under different prefixes, so the field names are composed:
    // sp200, sp201 and sp202 for salespeople, sp300, sp301 and sp302 for advisors, holding
    // company, code and name.
    const char* table = advisors ? "sp003" : "sp002";
    const char* p = advisors ? "sp30" : "sp20";
    db::ScopedTable staff(session, table, "jr_setup_staff", advisors ? "SP003A" : "SP002A");
    std::vector<StaffEntry> out;
    const std::string key = utf8::padRight(utf8::trim(company), 5);
    if (staff->seek(key))
        for (; !staff->eof() && staff->padded(std::string(p) + "0") == key; staff->skip())
            out.push_back({staff->text(std::string(p) + "1"), staff->text(std::string(p) + "2")});
    return out;
}

// Works in stages: reads the journal, joins customers and history, assigns staff, builds the pages
// in memory, then commits the row changes and writes the files last. Nothing is stored before
// mayCommit agrees, so the stages must keep this order.
JournalPagesDone writeServiceJournalPages(db::Session& session, const ServiceJournals& r,
                                          const std::filesystem::path& internet,
                                          framework::RunProgress& progress) {
    const std::string company = utf8::padRight(utf8::trim(r.company), 5);
    const Date today = r.today.isEmpty() ? Date::today() : r.today;
    // Both stay empty when the company has no de001 row; the pages are then in English.
    std::string prefix, language;
    {
        db::ScopedTable de001(session, "de001", "jr_setup_de001", "DE001A");
        if (de001->seek(company)) {
            prefix = de001->text("de1g2");
            language = trimmed(de001->text("de115"));
        }
    }
    const bool spanish = language == "SP";
    const bool option28 = optionOn(r.options, 28), option16 = optionOn(r.options, 16),
               option35 = optionOn(r.options, 35);
    const std::vector<StaffEntry> salespeople =
        option28 ? staffList(session, company, false) : std::vector<StaffEntry>();
    // Despite its name this list holds salespeople when option 16 is on, and option 16 wins when
    // 35 is on as well. With neither it is empty, and kinds 1 to 3 keep their stored staff.
    const std::vector<StaffEntry> advisors =
        option16 ? staffList(session, company, false)
                 : option35 ? staffList(session, company, true) : std::vector<StaffEntry>();

    db::ScopedTable journal(session, "jr001", "jr_setup_jr001", "JR001A");
    db::ScopedTable customers(session, "cu001", "jr_setup_cu001", "CU001E");
    std::vector<JournalRow> rows;
    std::vector<Value> keys;
    JournalPagesDone out;
    progress.begin(QStringLiteral("Journal rows"), 0);
    {
        // Gives each distinct customer key one place in `keys`, so a customer is looked up once.
        // Journal keys A, B, A give `keys` A, B and row.key values 0, 1, 0.
        std::unordered_map<std::string, size_t> keyIndex;
        if (journal->seek(company))
            for (; !journal->eof() && journal->padded("jr100") == company; journal->skip()) {
                if (progress.stopRequested()) break;
                JournalRow row;
                row.recno = journal->recno();
                row.type = journal->padded("jr101");
                row.staffCode = journal->text("jr106");
                row.staffName = journal->text("jr107");
                const bool kind = row.type == "2A" || row.type == "2B" || row.type == "2C" ||
                                  row.type == "2D";
                if (kind) {
                    const std::string key = company + journal->padded("jr109");
                    const auto [at, added] = keyIndex.emplace(key, keys.size());
                    if (added) keys.push_back(Value::character(key));
                    row.key = at->second;
                    rows.push_back(std::move(row));
                }
                progress.unitDone();
            }
    }
    // A stop leaves `rows` incomplete, so the partial list has to be dropped here, before staff
    // are assigned from it.
    if (progress.stopRequested()) {
        out.result = {framework::RunProgress::cancelledBeforeCommit(), true, {}};
        return out;
    }

    // The rows' customers read together, and the history of the vehicles
    // whose potential-lost rows want their previous step's date.
    std::vector<std::string> fields(std::begin(kCustomerFields), std::end(kCustomerFields));
    const std::vector<db::Cursor::KeyedRow> found =
        keys.empty() ? std::vector<db::Cursor::KeyedRow>() : customers->seekEach(keys, fields);
    // `f` must be one of kCustomerFields: the values lie in the order of `fields`, and an unlisted
    // name would index past their end.
    const auto at = [&](const db::Cursor::KeyedRow& c, const char* f) -> const Value& {
        return c.values[size_t(std::find(fields.begin(), fields.end(), f) - fields.begin())];
    };
    const auto vehicle = [&](const db::Cursor::KeyedRow& c) {
        return company + at(c, "cu1d9").asString() + at(c, "cu101").asString();
    };
    std::set<std::string> lostVehicles;
    for (JournalRow& row : rows) {
        // A key without a cu001 record comes back with no positive record number; the row's
        // customer then stays null, which the later steps test for.
        if (found[row.key].recno > 0) row.customer = &found[row.key];
        if (row.customer && row.type == "2D") lostVehicles.insert(vehicle(*row.customer));
    }
    std::unordered_map<std::string, std::vector<Step>> steps;
    {
        db::ScopedTable history(session, "hi001", "jr_setup_hi001", "HI001B");
        steps = stepsByVehicle(*history, company, lostVehicles);
    }
    for (JournalRow& row : rows) {
        if (const db::Cursor::KeyedRow* c = row.customer) {
            const auto text = [&](const char* f) {
                return std::string(utf8::trimRight(at(*c, f).asString()));
            };
            row.makeModel = text("cu150");
            row.ownSalesperson = text("cu171");
            row.ownAdvisor = text("cu173");
            // A potential-lost row's date stays empty when its vehicle has no history or no step
            // fits; the other three kinds take cu157 as it stands.
            if (row.type == "2D") {
                const auto s = steps.find(vehicle(*c));
                row.serviceDate =
                    previousStepDate(s == steps.end() ? nullptr : &s->second,
                                     at(*c, "cu153").asDecimal(), at(*c, "cu154").asDecimal());
            } else {
                row.serviceDate = at(*c, "cu157").asDate();
            }
        }
        // Set for rows without a customer too, whose empty service date then goes into jr108.
        row.changed = true;
    }

    // The turn of each kind over its staff list.
    for (int k = 0; k < 4; ++k) {
        const std::vector<StaffEntry>& list = k == 0 ? salespeople : advisors;
        // An empty list leaves the staff read from the journal as they are, and keeps the modulo
        // below from dividing by zero.
        if (list.empty()) continue;
        size_t p = 0;
        for (JournalRow& row : rows) {
            if (row.type != kKinds[k].type) continue;
            row.staffCode = k == 0 ? row.ownSalesperson : row.ownAdvisor;
            if (trimmed(row.staffCode).empty()) {
                row.staffCode = list[p].code;
                row.staffName = list[p].name;
            } else {
                for (const StaffEntry& e : list)
                    if (trimmed(e.code) == trimmed(row.staffCode)) row.staffName = e.name;
            }
            // The turn passes on after each row of the kind, even one whose customer has staff of
            // their own. With the list A, B, C and three rows, the second already belonging to B,
            // the rows get A, B and C.
            p = (p + 1) % list.size();
        }
    }

    // The pages, made before anything is written: first which rows each
    // page takes, then their cells, the rows' customers lined up in the
    // order the pages take them.
    struct Page {
        std::filesystem::path path;
        JournalPage page;
        int kind = 0;
        // Pointers into the outer `rows`, which must not grow or be reordered once pages exist.
        std::vector<const JournalRow*> rows;
    };
    std::vector<Page> pages;
    const std::string makeModel = trimmed(r.makeModel);
    for (int k = 0; k < 4; ++k) {
        std::vector<const JournalRow*> ofKind;
        for (const JournalRow& row : rows)
            if (row.type == kKinds[k].type) ofKind.push_back(&row);
        if (ofKind.empty()) continue;
        const bool split = k == 0 ? option28 : (option16 || option35);
        const std::vector<StaffEntry>& list = k == 0 ? salespeople : advisors;
        // An unsplit kind gets one entry without a person, so the loop below runs once and makes a
        // shared page.
        std::vector<std::optional<StaffEntry>> people;
        if (split)
            for (const StaffEntry& e : list) people.emplace_back(e);
        else
            people.emplace_back();
        for (const auto& person : people) {
            Page p;
            p.kind = k;
            for (const JournalRow* row : ofKind) {
                if (person && trimmed(row->staffCode) != trimmed(person->code)) continue;
                // With a make & model asked for, a row without a customer is left off. The filter
                // only narrows the pages: staff and date changes are still written for the rows it
                // leaves out.
                if (!makeModel.empty() && (!row->customer || row->makeModel != makeModel))
                    continue;
                p.rows.push_back(row);
            }
            if (p.rows.empty()) continue;
            p.page.companyName = r.companyName;
            p.page.spanish = spanish;
            p.page.width = 790;
            p.page.caption = spanish ? kKinds[k].spanish : kKinds[k].english;
            p.page.columns = pageColumns(k, spanish);
            if (person) p.page.staff = PageStaff{person->code, person->name};
            p.path = journalPagePath(internet, prefix, kKinds[k].code, today,
                                     person ? person->code : std::string());
            pages.push_back(std::move(p));
        }
    }
    {
        // One entry per printed row, repeats included, in exactly the order the loops below visit
        // the pages; rows without a customer have no entry.
        std::vector<const db::Cursor::KeyedRow*> taken;
        for (const Page& p : pages)
            for (const JournalRow* row : p.rows)
                if (row->customer) taken.push_back(row->customer);
        constexpr const char* kLinedUp = "jr_setup_customers";
        db::Cursor& c = lineUpCustomers(session, *customers, kLinedUp, fields, taken);
        for (Page& p : pages) {
            long long number = 0;
            for (const JournalRow* row : p.rows) {
                p.page.rows.push_back(pageRow(p.kind, ++number, row->customer ? &c : nullptr, *row));
                // The cursor moves only for rows that have an entry in `taken`. For rows X, Y, Z
                // with Y lacking a customer, X uses the first record, Y gets null and Z uses the
                // second; skipping at Y too would give Z the wrong record.
                if (row->customer) c.skip();
            }
        }
        session.close(kLinedUp);
    }

    // The last point at which the run can be cancelled; rows and pages are both still unwritten,
    // so turning back needs no undoing.
    if (!progress.mayCommit(QStringLiteral("The journal pages are being written."))) {
        out.result = {framework::RunProgress::cancelledBeforeCommit(), true, {}};
        return out;
    }
    {
        std::vector<std::pair<long long, db::FieldValues>> changes;
        for (const JournalRow& row : rows)
            if (row.changed)
                changes.push_back({row.recno,
                                   {{"jr106", Value::character(row.staffCode)},
                                    {"jr107", Value::character(row.staffName)},
                                    {"jr108", Value::date(row.serviceDate)}}});
        // The journal rows are committed before the first page is written, so a page that fails
        // later leaves the stored assignments in place.
        db::Session::Transaction unit(session);
        journal->replaceEach(changes);
        unit.commit();
    }
    progress.begin(QStringLiteral("Pages"), static_cast<long long>(pages.size()));
    for (const Page& p : pages) {
        writeJournalPage(p.path, p.page);
        out.pages.push_back(p.path);
        progress.unitDone();
    }
    out.result.note = pages.empty()
                          ? QStringLiteral("No journal page to write.")
                          : QStringLiteral("Journal pages written: %1 in %2.")
                                .arg(framework::RunProgress::count(
                                         static_cast<long long>(pages.size())),
                                     QString::fromStdString(internet.string()));
    return out;
}

// Matching rows are collected first and then deleted in a single transaction, so the walk along
// JR001A is not disturbed by its own deletions.
long long eraseServiceJournals(db::Session& session, const ServiceJournals& r) {
    const std::string company = utf8::padRight(utf8::trim(r.company), 5);
    const std::string user = trimmed(r.user);
    const std::string makeModel = trimmed(r.makeModel);
    db::ScopedTable journal(session, "jr001", "jr_erase_jr001", "JR001A");
    db::ScopedTable customers(session, "cu001", "jr_erase_cu001", "CU001E");
    std::vector<long long> doomed;
    for (const std::string& typeText : r.types) {
        // The search key is five characters of company and two of type, so a type given as "5"
        // becomes "5 ". Each type should be named once, since a repeat would list its rows twice.
        const std::string type = utf8::padRight(typeText, 2);
        const std::string key = company + type;
        if (!journal->seek(key)) continue;
        for (; !journal->eof() && journal->padded("jr100") + journal->padded("jr101") == key;
             journal->skip()) {
            if (trimmed(journal->text("jr103")) != user) continue;
            // The customer is looked up only when a make & model is given; a row whose customer is
            // not on file is then kept.
            if (!makeModel.empty() &&
                (!customers->seek(company + journal->padded("jr109")) ||
                 trimmed(customers->text("cu150")) != makeModel))
                continue;
            doomed.push_back(journal->recno());
        }
    }
    if (doomed.empty()) return 0;
    db::Session::Transaction unit(session);
    for (long long recno : doomed) {
        journal->go(recno);
        journal->markDeleted();
    }
    unit.commit();
    return static_cast<long long>(doomed.size());
}

}  // namespace torq::marketing

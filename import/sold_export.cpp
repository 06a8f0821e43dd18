// The file of sold vehicles and its export mark.
#include "import/sold_export.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/text/delimited_file.h"
#include "platform/value/utf8.h"
#include "shell/browse.h"
#include "vehicles/deal_rows.h"

namespace torq::import {

namespace {

// The customer table walked by VIN for one export; closed when it goes
// (with the work cursors of the export), the session's settings put back.
class CustomerWalk {
  public:
    // The guard takes the session's settings before the constructor changes them, so both a throw
    // and the normal end put them back.
    explicit CustomerWalk(db::Session& session) : session_(session), guard_(session) {
        // From here rows marked deleted stay out of the walk and of the export's queries; only
        // heldByDeletedRows lifts this, for its own query.
        session.setDeleted(true);
        walk_ = &session.use("cu001", "sold_walk");
        // A throwing constructor never reaches the destructor, so the cursor opened just above has
        // to be closed here by hand.
        try {
            walk_->setOrder("CU001A");
        } catch (...) {
            closeAll();
            throw;
        }
    }
    // The cursors close in the destructor body, before guard_ is destroyed, so they go while the
    // export's settings still hold.
    ~CustomerWalk() { closeAll(); }
    CustomerWalk(const CustomerWalk&) = delete;
    CustomerWalk& operator=(const CustomerWalk&) = delete;

    db::Cursor& walk() { return *walk_; }

  private:
    // The list also names the work aliases of the helper functions, which close their own cursor
    // only on the normal path; one left open by an exception is closed here. Each alias has its
    // own try, because this runs in a destructor and one failing close must neither escape nor
    // keep the others open.
    void closeAll() {
        for (const char* alias :
             {"sold_walk", "sold_linked", "sold_cu002", "sold_cu003", "sold_create", "sold_held"}) {
            try {
                if (session_.isOpen(alias)) session_.close(alias);
            } catch (...) {
            }
        }
    }

    // guard_ must stay a member built before the constructor body runs, since the body already
    // changes settings.
    db::Session& session_;
    db::Session::SettingsGuard guard_;
    db::Cursor* walk_ = nullptr;
};

// The fields of a further vehicle of cu002: VIN, year, make, model, type
// or series, class.
struct FurtherVehicle {
    const char *vin, *year, *make, *model, *type, *kind;
};
// Each row follows the member order of FurtherVehicle, and its index is also the index in
// Record2::further. The names within a row do not rise in order: the type field comes before make
// and model in number but after them here.
constexpr std::array<FurtherVehicle, 3> kFurther = {{
    {"cu241", "cu226", "cu228", "cu229", "cu227", "cu230"},
    {"cu243", "cu231", "cu233", "cu234", "cu232", "cu235"},
    {"cu245", "cu236", "cu238", "cu239", "cu237", "cu240"},
}};

// What a line takes from a deal's cu002 row: its record number, the mark,
// the deal date and the further vehicles (VIN, year, make, model, type,
// class, each text cut to its column).
struct Record2 {
    // A default Record2 also stands for a customer without a cu002 row: number 0 until createRows
    // has made the row, not marked, an empty deal date and no further vehicles.
    long long recno = 0;
    // Read from cu2g2, the field markExportedDeals sets; an export without a date range leaves
    // such deals out.
    bool marked = false;
    Value dealDate = Value::date(Date());
    struct Vehicle {
        // Kept at full length, unlike the texts beside it, because the export compares it with the
        // deal's own VIN before cutting it to 17 for the line.
        std::string vin;
        Value year, make, model, type, kind;
    };
    std::array<Vehicle, 3> further;
};

// What a line takes from cu003: manufacturer, series, class.
struct Record3 {
    // Empty texts rather than unset values, so a customer without a cu003 row still gives three
    // blank character columns.
    Value manufacturer = Value::character(""), series = Value::character(""),
          kind = Value::character("");
};

// The deal's own fields of columns 12 to 37 (0-based 11 to 36), a text
// with its column's width or another type with 0; column 14 comes from
// cu002.
struct DealColumn {
    const char* field;
    // 0 means the value is written with its own type through value(); a positive width means the
    // text is cut to that many characters.
    int width;
};
// The position decides the output column: entry i goes to line[11 + i], so the fourth entry,
// cu102, lands in line[14], which is column 15. Entries cannot be added, dropped or moved without
// shifting the columns behind them. The third entry only keeps the place of column 14; its field
// is not read from cu001.
constexpr std::array<DealColumn, 26> kDealColumns = {{
    {"cu159", 0},  {"cu160", 0},  {"cu258", 0},  {"cu102", 20}, {"cu103", 5}, {"cu104", 20},
    {"cu105", 45}, {"cu106", 45}, {"cu107", 45}, {"cu108", 20}, {"cu109", 3}, {"cu110", 3},
    {"cu111", 11}, {"cu191", 12}, {"cu1a1", 6},  {"cu150", 5},  {"cu189", 0}, {"cu1e0", 0},
    {"cu1c3", 0},  {"cu190", 0},  {"cu117", 40}, {"cu119", 1},  {"cu161", 0}, {"cu169", 5},
    {"cu171", 5},  {"cu172", 5},
}};

Value cut(const std::string& text, int width) {
    return Value::character(std::string(utf8::leftChars(text, size_t(width))));
}

// The company's live cu002 rows by customer number (padded), read in one
// query.
std::unordered_map<std::string, Record2> readRecords2(db::Session& session,
                                                      const std::string& company) {
    db::Query q(session);
    q.from("cu002").where("cu200", db::CompareOp::Equal, Value::character(company));
    q.selectRecordNumber("recno");
    for (const char* f : {"cu201", "cu2g2", "cu258"}) q.select(f);
    for (const FurtherVehicle& v : kFurther)
        for (const char* f : {v.vin, v.year, v.make, v.model, v.type, v.kind}) q.select(f);
    db::Cursor& rows = q.into("sold_cu002");
    std::unordered_map<std::string, Record2> out;
    out.reserve(size_t(rows.count()));
    for (rows.goTop(); !rows.eof(); rows.skip()) {
        Record2 r;
        r.recno = rows.integer("recno");
        r.marked = rows.logical("cu2g2");
        r.dealDate = rows.value("cu258");
        for (size_t i = 0; i < kFurther.size(); ++i) {
            const FurtherVehicle& v = kFurther[i];
            r.further[i] = {rows.text(v.vin),           rows.value(v.year),
                            cut(rows.text(v.make), 20), cut(rows.text(v.model), 20),
                            cut(rows.text(v.type), 15), cut(rows.text(v.kind), 10)};
        }
        // emplace keeps the first row read when a customer number occurs twice; a later one is
        // dropped. The padded key matches walk.padded("cu1d9") in the export.
        out.emplace(rows.padded("cu201"), std::move(r));
    }
    session.close("sold_cu002");
    return out;
}

// The company's live cu003 rows by customer number (padded).
std::unordered_map<std::string, Record3> readRecords3(db::Session& session,
                                                      const std::string& company) {
    db::Cursor& rows = db::Query(session)
                           .from("cu003")
                           .where("cu300", db::CompareOp::Equal, Value::character(company))
                           .select("cu301")
                           .select("cu3n4")
                           .select("cu3n5")
                           .select("cu3n6")
                           .into("sold_cu003");
    std::unordered_map<std::string, Record3> out;
    out.reserve(size_t(rows.count()));
    for (rows.goTop(); !rows.eof(); rows.skip())
        out.emplace(rows.padded("cu301"),
                    Record3{cut(rows.text("cu3n4"), 25), cut(rows.text("cu3n5"), 20),
                            cut(rows.text("cu3n6"), 10)});
    session.close("sold_cu003");
    return out;
}

// The linked codes by customer number (padded): of the company's live
// records with one customer number, the first appended (the one a seek by
// company and customer number finds), when its VIN begins with ".".
std::unordered_map<std::string, std::string> linkedCodes(db::Session& session,
                                                         const std::string& company) {
    db::Cursor& rows = db::Query(session)
                           .from("cu001")
                           .where("cu100", db::CompareOp::Equal, Value::character(company))
                           .selectRecordNumber("recno")
                           .select("cu1d9")
                           .select("cu101")
                           .into("sold_linked");
    std::unordered_map<std::string, std::pair<long long, std::string>> first;
    first.reserve(size_t(rows.count()));
    for (rows.goTop(); !rows.eof(); rows.skip()) {
        const long long recno = rows.integer("recno");
        auto [at, added] = first.try_emplace(rows.padded("cu1d9"), recno, rows.padded("cu101"));
        // The query asks for no order, so the record numbers are compared instead of trusting that
        // the first row read is the oldest.
        if (!added && recno < at->second.first) at->second = {recno, rows.padded("cu101")};
    }
    session.close("sold_linked");
    std::unordered_map<std::string, std::string> codes;
    for (const auto& [customer, row] : first)
        if (row.second.rfind('.', 0) == 0)
            codes.emplace(customer, std::string(utf8::trimRight(row.second)));
    return codes;
}

// The customer numbers (padded) of the company's rows of `table` ("cu002"
// or "cu003") that are marked deleted and have no live row beside them in
// `live`: their key is held, so no row can be made for them.
template <typename Live>
std::unordered_set<std::string> heldByDeletedRows(db::Session& session, const char* table,
                                                  const std::string& company, const Live& live) {
    const bool second = std::string_view(table) == "cu002";
    db::Session::SettingsGuard keep(session);
    // Makes the deleted rows visible. The query then returns live and deleted rows alike, and the
    // test against `live` leaves the customers that have deleted rows only. The guard hides
    // deleted rows again on return.
    session.setDeleted(false);
    db::Cursor& rows =
        db::Query(session)
            .from(table)
            .where(second ? "cu200" : "cu300", db::CompareOp::Equal, Value::character(company))
            .select(second ? "cu201" : "cu301", "customer")
            .into("sold_held");
    std::unordered_set<std::string> held;
    for (rows.goTop(); !rows.eof(); rows.skip())
        if (!live.count(rows.padded("customer"))) held.insert(rows.padded("customer"));
    session.close("sold_held");
    return held;
}

// The rows made for missing deal records: record numbers by customer
// (when asked) and how many were appended.
struct MadeRows {
    std::unordered_map<std::string, long long> recnos;
    long long appended = 0;
};

// Appends the rows of `customers` (padded, each once) to `table` ("cu002"
// or "cu003") with the company and customer number only; when another user
// made one of them meanwhile, each is taken when there or made in turn.
MadeRows createRows(db::Session& session, const std::string& table, const std::string& company,
                    const std::vector<std::string>& customers, bool recnos) {
    MadeRows made;
    if (customers.empty()) return made;
    const bool second = table == "cu002";
    const std::string customerField = second ? "cu201" : "cu301";
    std::vector<std::vector<Value>> rows;
    rows.reserve(customers.size());
    for (const std::string& customer : customers)
        rows.push_back({Value::character(company), Value::character(customer)});
    try {
        db::Cursor& created = session.use(table, "sold_create");
        created.appendRows(rows);
        session.close("sold_create");
        made.appended = (long long)customers.size();
    } catch (const db::DbError& e) {
        // The alias must be free before the table can be opened under it again for the seeks.
        if (session.isOpen("sold_create")) session.close("sold_create");
        // Only a key that is already there can be resolved by looking up the row; every other
        // database error goes on to the caller and ends the export.
        if (e.number() != db::err::kUniquenessViolated) throw;
        db::Cursor& existing = session.use(table, "sold_create");
        existing.setOrder(second ? "CU002A" : "CU003A");
        for (const std::string& customer : customers) {
            // The key is the company padded to five characters followed by the padded customer
            // number, so both parts have to arrive at full width.
            if (existing.seek(company + customer)) {
                // On this path the record numbers are collected whether or not `recnos` asks for
                // them, and a row found here does not count as appended.
                made.recnos.emplace(customer, existing.recno());
                continue;
            }
            const vehicles::DealRows r = vehicles::ensureDealRecords(
                session, company, customer,
                second ? vehicles::DealRecords::Cu002 : vehicles::DealRecords::Cu003);
            made.recnos.emplace(customer, second ? r.cu002 : r.cu003);
            ++made.appended;
        }
        session.close("sold_create");
        return made;
    }
    if (!recnos) return made;
    // The batch append yields no record numbers here, so the company's rows are read once more and
    // picked by customer, one query instead of a seek for each row.
    std::unordered_set<std::string> wanted(customers.begin(), customers.end());
    db::Cursor& found =
        db::Query(session)
            .from(table)
            .where(second ? "cu200" : "cu300", db::CompareOp::Equal, Value::character(company))
            .selectRecordNumber("recno")
            .select(customerField, "customer")
            .into("sold_create");
    for (found.goTop(); !found.eof(); found.skip())
        if (wanted.count(found.padded("customer")))
            made.recnos.emplace(found.padded("customer"), found.integer("recno"));
    session.close("sold_create");
    return made;
}

}  // namespace

SoldExportResult exportSoldVehicles(db::Session& session, const SoldExportRequest& request) {
    SoldExportResult result;
    std::error_code ec;
    // An existing file is refused before any table is opened, so this outcome leaves the database
    // and the session's settings untouched. The error_code form reports a failing test without
    // throwing.
    if (std::filesystem::exists(request.file, ec)) {
        result.refusal = "THE FILE EXISTS ALREADY: " + request.file.string();
        return result;
    }
    CustomerWalk tables(session);
    db::Cursor& walk = tables.walk();
    // Cut and padded to exactly five characters, "AB" becoming "AB" and three blanks, because the
    // loop compares it with the padded cu100 and createRows puts it in front of the customer
    // number as a seek key.
    const std::string company = utf8::padRight(utf8::leftChars(request.company, 5), 5);
    // The deal records and, once a deal names a group, the linked codes are
    // read whole first (texts compared whole); the walk seeks the company
    // as a prefix.
    session.setExact(true);
    std::unordered_map<std::string, Record2> records2 = readRecords2(session, company);
    std::unordered_map<std::string, Record3> records3 = readRecords3(session, company);
    const std::unordered_set<std::string> held2 =
        heldByDeletedRows(session, "cu002", company, records2);
    const std::unordered_set<std::string> held3 =
        heldByDeletedRows(session, "cu003", company, records3);
    std::optional<std::unordered_map<std::string, std::string>> linked;
    // The walk seeks with the company alone, which is only the front part of the index key; under
    // exact comparison that shorter text would not match.
    session.setExact(false);
    const bool ranged = request.ranged();
    const long long records = walk.recordCount();
    long long position = 0;
    // Starts below any real percentage so that 0% is reported as well.
    long long shown = -1;
    // The customers whose rows are to be made, in walk order, and those of
    // the deals written.
    std::vector<std::string> missing2, missing3, written;

    // Declared after `tables`, so on an exception the unit of work ends before the cursors are
    // closed and the settings put back.
    db::Session::Transaction unit(session);
    shell::writeReplacing(request.file, [&](const std::filesystem::path& file) {
        text::DelimitedWriter out(file, '\t');
        std::vector<Value> line(kSoldColumns);
        if (request.run) request.run->begin(QStringLiteral("Records"), records);
        // The index keeps a company's rows together, so the loop can end at the first row of
        // another company.
        for (walk.seek(company); !walk.eof() && walk.padded("cu100") == company; walk.skip()) {
            ++position;
            // Stands before the filters, so a stop request is noticed even through a long stretch
            // of rows that yield no line.
            if (request.run && position % 100 == 0) {
                framework::stopIfRequested(request.run);
                request.run->progressed(position);
            }
            if (!walk.logical("cu188")) continue;
            const Date delivered = walk.date("cu160");
            // With a range, both bounds are inclusive, an empty bound is open, and cu1k4 plays no
            // part. Without one, cu1k4 must be set and the delivery date is not looked at.
            if (ranged ? (!request.from.isEmpty() && delivered < request.from) ||
                             (!request.to.isEmpty() && request.to < delivered)
                       : !walk.logical("cu1k4"))
                continue;
            if ((request.progress || request.run) && records > 0) {
                // Whole percent, rounded down: row 1234 of 5000 gives 24. The words go out only
                // when that number changes, and only on rows that passed the filters above.
                const long long percent = position * 100 / records;
                if (percent != shown) {
                    shown = percent;
                    const std::string words = "Percent complete: " + std::to_string(percent) + "%";
                    if (request.progress) request.progress(words);
                    if (request.run) request.run->setStatus(QString::fromStdString(words));
                }
            }
            const std::string customer = walk.padded("cu1d9");
            const bool lacks2 = !records2.count(customer), lacks3 = !records3.count(customer);
            if ((lacks2 && held2.count(customer)) || (lacks3 && held3.count(customer))) {
                result.passedOver.push_back(
                    {std::string(utf8::trim(walk.text("cu101"))), std::string(utf8::trim(customer)),
                     lacks2 && held2.count(customer) ? "ITS DEAL RECORD IS DELETED"
                                                     : "ITS DEAL RECORD (SECOND PART) IS DELETED"});
                continue;
            }
            auto found2 = records2.find(customer);
            if (found2 == records2.end()) {
                found2 = records2.emplace(customer, Record2{}).first;
                missing2.push_back(customer);
            }
            auto found3 = records3.find(customer);
            if (found3 == records3.end()) {
                found3 = records3.emplace(customer, Record3{}).first;
                missing3.push_back(customer);
            }
            const Record2& deal2 = found2->second;
            const Record3& deal3 = found3->second;
            // Only the export without a range respects the mark; a range writes marked deals
            // again. The missing rows are already noted at this point, so a marked deal without a
            // cu003 row still has one made.
            if (!ranged && deal2.marked) continue;

            const std::string group(utf8::leftChars(walk.padded("cu1a0"), 17));
            std::string code;
            if (!utf8::trim(group).empty()) {
                // Read at the first deal that names a group, then kept for the rest of the walk.
                // Exact comparison is switched on just for that query and off again for the walk.
                if (!linked) {
                    session.setExact(true);
                    linked = linkedCodes(session, company);
                    session.setExact(false);
                }
                // The map's keys are padded customer numbers, so the group is brought to 17
                // characters before the lookup; a group without a linked code leaves the first
                // column empty.
                const auto at = linked->find(utf8::padRight(group, 17));
                if (at != linked->end()) code = at->second;
            }
            const std::string vin = walk.text("cu101");
            line[0] = Value::character(code);
            line[1] = cut(walk.text("cu1d9"), 17);
            line[2] = cut(vin, 17);
            line[3] = cut(walk.text("cu1a7"), 15);
            line[4] = walk.value("cu145");
            line[5] = cut(walk.text("cu146"), 20);
            line[6] = cut(walk.text("cu147"), 20);
            line[7] = cut(walk.text("cu148"), 15);
            line[8] = deal3.manufacturer;
            line[9] = deal3.series;
            line[10] = deal3.kind;
            for (size_t i = 0; i < kDealColumns.size(); ++i) {
                const DealColumn& c = kDealColumns[i];
                // Index 2 is column 14, the deal date, which comes from the cu002 row, or is empty
                // for a customer without one.
                line[11 + i] = i == 2        ? deal2.dealDate
                               : c.width > 0 ? cut(walk.text(c.field), c.width)
                                             : walk.value(c.field);
            }
            out.write(line);
            ++result.lines;
            for (const Record2::Vehicle& v : deal2.further) {
                // An empty slot, or one repeating the deal's own VIN, gives no line. A deal with
                // two further VINs, one of them its own, therefore writes two lines and still
                // counts as one deal.
                if (v.vin.empty() || v.vin == vin) continue;
                // The line buffer still holds the deal's values, and only the vehicle columns are
                // replaced; the code, customer number, line[3] and columns 12 to 37 repeat on each
                // further line. The next deal refills what is overwritten here.
                line[2] = cut(v.vin, 17);
                line[4] = v.year;
                line[5] = v.make;
                line[6] = v.model;
                line[7] = v.type;
                line[8] = Value::character("");
                line[9] = Value::character("");
                line[10] = v.kind;
                out.write(line);
                ++result.lines;
            }
            ++result.deals;
            // Collected as customer numbers, since a missing cu002 row has no record number yet.
            // For a range the list stays empty, so there is nothing to mark afterwards.
            if (!ranged) written.push_back(customer);
            if (request.afterDeal) request.afterDeal(walk.recno());
        }
        // The file is finished before the missing rows are made and committed, so a failure to
        // write it leaves nothing committed.
        out.close();
        session.setExact(true);
        const MadeRows made2 = createRows(session, "cu002", company, missing2, !ranged);
        for (const auto& [customer, recno] : made2.recnos) records2[customer].recno = recno;
        result.createdCu002 = made2.appended;
        result.createdCu003 = createRows(session, "cu003", company, missing3, false).appended;
        if (request.beforeCommit) request.beforeCommit();
        // The last point at which the run can still be stopped; the throw leaves the callback
        // before the commit, so the new rows do not stay.
        if (request.run && !request.run->mayCommit(QStringLiteral("The deals are being written.")))
            throw framework::RunStopped();
        unit.commit();
    });
    for (const std::string& customer : written) result.written.push_back(records2[customer].recno);
    // Several walk rows can share a customer number and thus a cu002 row, so the numbers are
    // sorted and each is kept once.
    std::sort(result.written.begin(), result.written.end());
    result.written.erase(std::unique(result.written.begin(), result.written.end()),
                         result.written.end());
    return result;
}

// Takes cu002 record numbers such as exportSoldVehicles returns in `written`; the export itself
// sets no mark. The result counts the distinct numbers given, so 7, 3, 7 returns 2.
long long markExportedDeals(db::Session& session, std::vector<long long> cu002Recnos) {
    std::sort(cu002Recnos.begin(), cu002Recnos.end());
    cu002Recnos.erase(std::unique(cu002Recnos.begin(), cu002Recnos.end()), cu002Recnos.end());
    if (cu002Recnos.empty()) return 0;
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    db::Cursor& cu002 = session.use("cu002", "sold_mark");
    // Closes the cursor on every way out. Being declared before the transaction, it is destroyed
    // after it, so the unit of work has ended by the time the cursor goes; the settings guard
    // follows last.
    struct Closing {
        db::Session& s;
        ~Closing() {
            try {
                s.close("sold_mark");
            } catch (...) {
            }
        }
    } closing{session};
    db::Session::Transaction unit(session);
    cu002.replaceInRows(cu002Recnos, {{"cu2g2", Value::logical(true)}});
    unit.commit();
    return (long long)cu002Recnos.size();
}

}  // namespace torq::import

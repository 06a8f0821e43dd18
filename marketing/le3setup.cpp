// The journal preview's selection, its list cursors, its CSV file and its
// web pages.
#include "marketing/le3setup.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "marketing/journal_page.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/prefix_reads.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/text/delimited_file.h"
#include "platform/value/utf8.h"
#include "shell/browse.h"
#include "shell/fmt_date.h"

namespace torq::marketing {

namespace {

using F = db::FieldDecl;
using utf8::trimmed;

constexpr const char* kHeader = "header1";
constexpr const char* kResults = "results";
constexpr const char* kSheet = "resultsx";
constexpr const char* kExport = "export_table";

// Indexed by kind less one, like kKindTexts: kind 5 is "4E" here and "VEHICLE" there. The two
// tables must keep the same order.
constexpr const char* kPreviewTypes[] = {"4A", "4B", "4C", "4D", "4E", "4F"};
constexpr const char* kKindTexts[] = {"THK", "APP", "REM", "PLC", "VEHICLE", "BIRTHDAY"};
constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Positions count from 1, so position must not be 0. A text shorter than the position reads as
// off.
bool optionOn(const std::string& options, size_t position) {
    return options.size() >= position && options[position - 1] == '1';
}

// Looks at the first character alone, so a value that begins with a blank counts as blank whatever
// follows it.
bool firstBlank(const db::Cursor& c, const char* field) {
    const std::string t = c.padded(field);
    return t.empty() || t[0] == ' ';
}

// Both end days belong to the window, so a window with equal ends takes that one day.
bool inside(Date d, Date from, Date to) {
    return d.dayNumber() >= from.dayNumber() && d.dayNumber() <= to.dayNumber();
}

// An empty date gives 0, which matches no month from 1 to 12, so customers without a purchase or
// birth date stay out of kinds 5 and 6.
int monthOf(Date d) {
    return d.isEmpty() ? 0 : d.month();
}

// Whether the record passes kind k (1 to 6) of the current mode.
bool passes(int k, const db::Cursor& c, const JournalPreview& p) {
    const bool noCode = trimmed(c.text("cu1b9")).empty();
    // Used by kinds 5 and 6 only. With active ticked, customers with a blank cu1b9 pass; with
    // inactive ticked, those whose code is END. Both ticked take both groups, neither ticked takes
    // nobody, and a customer with any other code never passes.
    const bool clientRule = (noCode && p.active) || (trimmed(c.text("cu1b9")) == "END" && p.inactive);
    switch (k) {
        case 1:
            return c.logical("cu136") && firstBlank(c, "cu1b6") && noCode;
        case 2:
            return c.logical("cu137") && firstBlank(c, "cu1b7") && noCode &&
                   inside(c.date("cu157"), p.from[0], p.to[0]);
        case 3:
            // rfind with position 0 tests only the start of the text. Kind 2 wants the first
            // character of cu1b7 blank and this kind wants a star there, so one record can't be
            // both an appointment and a reminder.
            return c.logical("cu139") && c.padded("cu1b7").rfind('*', 0) == 0 &&
                   firstBlank(c, "cu1b8") && noCode && inside(c.date("cu157"), p.from[1], p.to[1]);
        case 4:
            // Tests neither cu1b6, cu1b7 nor cu1b8, so a record can pass here as well as under
            // kind 2 or 3 when its cu157 lies in both windows.
            return c.logical("cu141") && noCode && inside(c.date("cu157"), p.from[2], p.to[2]);
        case 5:
            return monthOf(c.date("cu160")) == p.month && clientRule;
        case 6:
            return monthOf(c.date("cu161")) == p.month && clientRule;
    }
    return false;
}

// Kinds 5 and 6 share the one special box and fall to the default.
bool ticked(int k, const JournalPreview& p) {
    switch (k) {
        case 1: return p.thankYou;
        case 2: return p.appointments;
        case 3: return p.reminders;
        case 4: return p.potentialLost;
        default: return p.special;
    }
}

void tellPercent(framework::RunProgress& progress, long long visited, long long all) {
    // The cast cuts the fraction off, so 2 of 3 shows 66. An empty table shows 100 instead of
    // dividing by zero.
    const long long percent =
        all > 0 ? static_cast<long long>(100.0 * double(visited) / double(all)) : 100;
    progress.setStatus(QStringLiteral("Percent complete: %1%").arg(percent));
}

std::string window(const char* what, Date from, Date to) {
    return std::string(what) + "  From: " + pageDate(from) + " To: " + pageDate(to);
}

// The customer's name and address as the list shows them.
std::string listName(const db::Cursor* c) {
    // A null cursor stands for a history row whose customer is not on file; it gets an empty name.
    if (!c) return {};
    const std::string company = trimmed(c->text("cu105"));
    if (!company.empty()) return company;
    return trimmed(trimmed(c->text("cu102")) + " " + trimmed(c->text("cu103"))) + " " +
           trimmed(c->text("cu104"));
}

std::string listAddress(const db::Cursor* c) {
    if (!c) return {};
    const auto t = [&](const char* f) { return trimmed(c->text(f)); };
    // The trim takes away the blank that an empty second address line would leave before the
    // comma.
    return trimmed(t("cu106") + " " + t("cu107")) + ", " + t("cu108") + ", " + t("cu109") + "  " +
           t("cu111");
}

struct SheetField {
    const char* name;
    int width;
};
// One list with three uses in buildPreviewCursors: the columns of resultsx, the fields asked of
// forEachPreviewRow, and the copying of each row. A field added here reaches all three.
const std::vector<SheetField>& sheetFields() {
    static const std::vector<SheetField> fields = {
        {"cu101", 17}, {"cu102", 20}, {"cu103", 5},  {"cu104", 20}, {"cu105", 45},
        {"cu106", 45}, {"cu107", 45}, {"cu108", 20}, {"cu109", 3},  {"cu110", 3},
        {"cu111", 11}, {"cu112", 17}, {"cu113", 17}, {"cu114", 17}, {"cu115", 17},
        {"cu116", 17}, {"cu117", 40}, {"cu118", 2},  {"cu119", 1}};
    return fields;
}

// Rows for a work cursor, appended together in a few statements.
class Batch {
  public:
    // Holds only a reference, so the cursor must outlive the batch. Nothing is written when a
    // batch goes out of scope; whoever fills it must call flush at the end or lose the rows still
    // held.
    explicit Batch(db::Cursor& cursor) : cursor_(cursor) {}
    void add(const db::FieldValues& values) {
        std::vector<Value> row;
        row.reserve(cursor_.structure().fields.size());
        // Every column starts with the empty value of its type, so a caller may leave fields out.
        // The named values are then placed by field index, which makes their order in `values`
        // irrelevant.
        for (const db::FieldDecl& f : cursor_.structure().fields) row.push_back(Value::empty(f.type));
        for (const auto& [field, value] : values) row[size_t(cursor_.fieldIndex(field))] = value;
        rows_.push_back(std::move(row));
        // Bounds the rows held in memory on a long run; the last, partly filled batch is left to
        // the caller's flush.
        if (rows_.size() >= 10000) flush();
    }
    void flush() {
        if (!rows_.empty()) cursor_.appendRows(rows_);
        rows_.clear();
    }

  private:
    db::Cursor& cursor_;
    std::vector<std::vector<Value>> rows_;
};

// The export rows, held until their customers' last service dates (the
// latest closing date of their repair orders on file) are read for a
// batch of customers together: a seek per row would cost a round trip
// each on a server.
class ExportBatch {
  public:
    // `company` is joined directly to the customer number to form order keys, so it must arrive
    // already padded to its full width.
    ExportBatch(db::Cursor& cursor, db::Cursor& orders, std::string company)
        : cursor_(cursor),
          orders_(orders),
          company_(std::move(company)),
          idWidth_(size_t(orders.structure().fields[size_t(orders.fieldIndex("oe154"))].width)) {}
    void add(db::FieldValues values, const db::Cursor& customer) {
        // The number is taken now because the customer cursor moves on before flush runs. It is
        // padded to the width of oe154 so that it compares equal to the map keys made from the
        // orders. ids_ and rows_ grow together, and entry i of one belongs to entry i of the
        // other.
        ids_.push_back(utf8::padRight(customer.text("cu1d9"), idWidth_));
        rows_.push_back(std::move(values));
        if (rows_.size() >= 10000) flush();
    }
    void flush() {
        if (rows_.empty()) return;
        // Keys are held without their trailing blanks, so each number is
        // read as a prefix and its own rows kept; a blank number (whose
        // prefix would take every order of the company) is sought alone.
        std::vector<std::string> prefixes;
        // The prefix for "12" also brings in the orders of "123". They do no harm, since take
        // files each order under its own full number and flush looks up only the numbers of its
        // rows.
        for (const std::string& id : ids_)
            if (!trimmed(id).empty())
                prefixes.push_back(company_ + std::string(utf8::trimRight(id)));
        std::unordered_map<std::string, Date> last;
        const auto take = [&](const std::string& id, const std::string& type, Date closed) {
            // The entry is made even for an order that is not an RO, and then keeps an empty date.
            // Since only a later date replaces the one held, orders may come in any sequence, or
            // more than once, with the same result.
            Date& d = last[id];
            if (trimmed(type) == "RO" && closed.dayNumber() > d.dayNumber()) d = closed;
        };
        if (!prefixes.empty())
            for (const db::Cursor::KeyedRow& r :
                 db::readKeyPrefixes(orders_, prefixes, {"oe154", "oe146", "oe132"}))
                take(utf8::padRight(r.values[0].asString(), idWidth_), r.values[1].asString(),
                     r.values[2].asDate());
        const std::string blank(idWidth_, ' ');
        // The seek and walk are made once for the batch, however many of its customers have a
        // blank number.
        if (std::find(ids_.begin(), ids_.end(), blank) != ids_.end() &&
            orders_.seek(company_ + blank))
            for (; !orders_.eof() &&
                   orders_.padded("oe100") + orders_.padded("oe154") == company_ + blank;
                 orders_.skip())
                take(blank, orders_.text("oe146"), orders_.date("oe132"));
        Batch out(cursor_);
        for (size_t i = 0; i < rows_.size(); ++i) {
            const auto at = last.find(ids_[i]);
            // The column left out by add is filled in here: a customer with no order found gets an
            // empty date.
            rows_[i].push_back({"xsrvdate", Value::date(at == last.end() ? Date() : at->second)});
            out.add(rows_[i]);
        }
        // The local batch must be emptied before rows_ and ids_ are cleared for the next round.
        out.flush();
        rows_.clear();
        ids_.clear();
    }

  private:
    db::Cursor& cursor_;
    db::Cursor& orders_;
    std::string company_;
    size_t idWidth_;
    std::vector<db::FieldValues> rows_;
    std::vector<std::string> ids_;  // cu1d9 of each row, padded as oe154
};

}  // namespace

JournalPreview openingPreview(Date today) {
    JournalPreview p;
    p.today = today;
    for (int w = 0; w < 3; ++w) {
        // Each window uses a neighbouring pair of fmt_date codes: 4 and 5 for appointments, 6 and
        // 7 for reminders, 8 and 9 for potential lost.
        p.from[w] = shell::fmt_date(4 + 2 * w, today);
        p.to[w] = shell::fmt_date(5 + 2 * w, today);
    }
    return p;
}

bool windowsInOrder(const JournalPreview& p) {
    // All three windows are checked, also those whose box is not ticked. A window of a single day
    // is in order.
    for (int w = 0; w < 3; ++w)
        if (p.from[w].dayNumber() > p.to[w].dayNumber()) return false;
    return true;
}

// Gives each selected row to `row` as it is found, with the kind and a cursor standing on the
// customer, or null when a reprint finds no customer. The cursor moves on afterwards, so the
// callback must take what it needs at once. False means the run was stopped; rows may already have
// been given by then, and the callers throw them away.
bool forEachPreviewRow(db::Session& session, const JournalPreview& p,
                       framework::RunProgress& progress, const std::vector<std::string>& fields,
                       const PreviewRow& row) {
    // Padded to five characters because it is compared with the padded cu100 and hi100 and also
    // begins the customer keys of a reprint.
    const std::string company = utf8::padRight(utf8::trim(p.company), 5);
    db::ScopedTable customers(session, "cu001", "le3setup_cu001",
                              p.reprint ? "CU001E" : "CU001A");
    if (!p.reprint) {
        // The count covers the whole table while only this company's records are visited, so the
        // percentage may end below 100: 500 of 2000 records end at 25.
        const long long all = customers->recordCount();
        progress.begin(QStringLiteral("Customer records"), 0);
        long long visited = 0;
        if (customers->seek(company))
            for (; !customers->eof() && customers->padded("cu100") == company; customers->skip()) {
                if (progress.stopRequested()) return false;
                tellPercent(progress, ++visited, all);
                const std::string vin = customers->padded("cu101");
                // VINs beginning with "S-" or "D-" are passed over here, though not on a reprint.
                // Any other customer is tested against all six kinds and is given once for each
                // that fits, so the rows can outnumber the customers.
                if (vin.rfind("S-", 0) != 0 && vin.rfind("D-", 0) != 0)
                    for (int k = 1; k <= 6; ++k)
                        if (ticked(k, p) && passes(k, *customers, p)) row(k, &*customers);
                progress.unitDone();
            }
        // Asked once more after the loop, so a stop requested during the last record still counts.
        return !progress.stopRequested();
    }
    // The history rows of the windows in order, then their customers read
    // together (one seek per row would cost a round trip each on a server)
    // into a work copy the rows are given from.
    struct Match {
        int kind;
        size_t customer;  // index into `keys`
    };
    std::vector<Match> matches;
    // Each customer key is held once, however many history rows name it.
    std::vector<Value> keys;
    {
        std::unordered_map<std::string, size_t> keyIndex;
        db::ScopedTable history(session, "hi001", "le3setup_hi001", "HI001A");
        const long long all = history->recordCount();
        progress.begin(QStringLiteral("History rows"), 0);
        long long visited = 0;
        constexpr const char* codes[] = {"APP", "REM", "PLC"};
        // Codes, boxes and windows share the index w, and w + 2 is the kind: APP is 2, REM 3 and
        // PLC 4. The thank you and special boxes are not looked at, so a reprint never gives kinds
        // 1, 5 or 6.
        const bool boxes[] = {p.appointments, p.reminders, p.potentialLost};
        if (history->seek(company))
            for (; !history->eof() && history->padded("hi100") == company; history->skip()) {
                if (progress.stopRequested()) return false;
                tellPercent(progress, ++visited, all);
                const std::string code = trimmed(history->text("hi106"));
                for (int w = 0; w < 3; ++w) {
                    if (!boxes[w] || code != codes[w] ||
                        !inside(history->date("hi103"), p.from[w], p.to[w]))
                        continue;
                    const std::string key = company + history->padded("hi131");
                    // emplace returns the existing position when the key is known. History rows
                    // for customers X, Y and X leave two keys and the positions 0, 1 and 0.
                    const auto [at, added] = keyIndex.emplace(key, keys.size());
                    if (added) keys.push_back(Value::character(key));
                    matches.push_back({w + 2, at->second});
                }
                progress.unitDone();
            }
    }
    if (progress.stopRequested()) return false;
    // The caller's fields of each customer found, lined up in the order of
    // the rows.
    const std::vector<db::Cursor::KeyedRow> found =
        keys.empty() ? std::vector<db::Cursor::KeyedRow>() : customers->seekEach(keys, fields);
    std::vector<const db::Cursor::KeyedRow*> uses;
    // These point into `found`, which must not change while they are in use. A customer with
    // several history rows appears several times.
    for (const Match& m : matches) uses.push_back(&found[m.customer]);
    constexpr const char* kFound = "le3setup_found";
    db::Cursor& copy = lineUpCustomers(session, *customers, kFound, fields, uses);
    for (const Match& m : matches) {
        if (progress.stopRequested()) break;
        // The work copy moves on only for customers on file, so it must hold a row for each of
        // those and none for the others. Skipping it on a missing customer would put every later
        // row beside the wrong name.
        const bool onFile = found[m.customer].recno > 0;
        row(m.kind, onFile ? &copy : nullptr);
        if (onFile) copy.skip();
    }
    // The loop above breaks rather than returns on a stop, so the work copy is closed on that path
    // too.
    session.close(kFound);
    return !progress.stopRequested();
}

std::vector<std::string> previewHeaderLines(const JournalPreview& p) {
    // Lines close up: with only reminders ticked, the reminder window is line one.
    std::vector<std::string> lines;
    if (p.appointments) lines.push_back(window("Appointments:", p.from[0], p.to[0]));
    if (p.reminders) lines.push_back(window("Reminders:", p.from[1], p.to[1]));
    if (p.potentialLost) lines.push_back(window("Potential Lost:", p.from[2], p.to[2]));
    // Left out on a reprint, which has no anniversary or birthday rows.
    if (p.special && !p.reprint)
        lines.push_back(std::string("Birthday & Vehicle Anniversary:  Month: ") +
                        (p.month >= 1 && p.month <= 12 ? kMonths[p.month - 1] : ""));
    // At most four lines were added, so this only fills up with empty ones; buildPreviewCursors
    // reads entries 0 to 3 without checking.
    lines.resize(4);
    return lines;
}

long long buildPreviewCursors(db::Session& session, const JournalPreview& p,
                              framework::RunProgress& progress) {
    // The cursors of an earlier preview go first, as the same aliases are created again below.
    closePreviewCursors(session);
    db::Cursor& header = session.createCursor(
        kHeader, db::TableDecl(kHeader, {F::character("xline1", 50), F::character("xline2", 50),
                                         F::character("xline3", 50), F::character("xline4", 50),
                                         F::character("rpt101", 45)}));
    const std::vector<std::string> lines = previewHeaderLines(p);
    header.append({{"xline1", Value::character(lines[0])}, {"xline2", Value::character(lines[1])},
                   {"xline3", Value::character(lines[2])}, {"xline4", Value::character(lines[3])},
                   {"rpt101", Value::character(std::string(utf8::leftChars(trimmed(p.companyName), 45)))}});
    db::Cursor& results = session.createCursor(
        kResults, db::TableDecl(kResults, {F::character("xvin", 17), F::character("xname", 50),
                                           F::character("xaddress", 125),
                                           F::character("jr101", 3)}));
    std::vector<F> sheet;
    for (const SheetField& f : sheetFields()) sheet.push_back(F::character(f.name, f.width));
    sheet.push_back(F::character("xtype", 8));
    db::Cursor& resultsx = session.createCursor(kSheet, db::TableDecl(kSheet, sheet));
    // Stays null on a reprint and serves as the flag for the steps that concern the export.
    db::Cursor* exportTable = nullptr;
    if (!p.reprint)
        exportTable = &session.createCursor(
            kExport,
            db::TableDecl(kExport,
                          {F::character("xfirst", 20), F::character("xmiddle", 5),
                           F::character("xlast", 20), F::character("xcompany", 45),
                           F::character("xaddressi", 45), F::character("xaddressii", 45),
                           F::character("xcity", 20), F::character("xstate", 3),
                           F::character("xcountry", 3), F::character("xpostal", 11),
                           F::character("xtelhome", 17), F::character("xemail", 40),
                           F::character("xyear", 4), F::character("xmake", 20),
                           F::character("xmodel", 20), F::character("xtype", 15),
                           F::date("xsrvdate"), F::character("xid", 17)}));
    const std::string company = utf8::padRight(utf8::trim(p.company), 5);
    std::optional<db::ScopedTable> orders;
    // The repair orders are needed only for the last service date of the export. exportRows keeps
    // a reference to this table's cursor, so it must stay open until the last flush.
    if (exportTable) orders.emplace(session, "oe001h", "le3setup_oe001h", "OE001B");

    Batch resultRows(results), sheetRows(resultsx);
    std::optional<ExportBatch> exportRows;
    if (exportTable) exportRows.emplace(*exportTable, **orders, company);
    long long rows = 0;
    // Runs once per selected row and writes the same row into each cursor's batch, so results and
    // resultsx keep the same order and number of rows. On a null customer both still get a row,
    // holding only its type.
    const PreviewRow add = [&](int k, const db::Cursor* c) {
        ++rows;
        resultRows.add({{"xvin", Value::character(c ? c->text("cu101") : "")},
                         {"xname", Value::character(std::string(utf8::leftChars(listName(c), 50)))},
                         {"xaddress",
                          Value::character(std::string(utf8::leftChars(listAddress(c), 125)))},
                         {"jr101", Value::character(kPreviewTypes[k - 1])}});
        db::FieldValues copy;
        for (const SheetField& f : sheetFields())
            copy.push_back({f.name, Value::character(
                                        c ? std::string(utf8::leftChars(c->text(f.name), f.width))
                                          : std::string())});
        copy.push_back({"xtype", Value::character(kKindTexts[k - 1])});
        sheetRows.add(copy);
        if (exportTable && c) {
            const auto t = [&](const char* f) { return Value::character(c->text(f)); };
            exportRows->add({{"xfirst", t("cu102")},
                             {"xmiddle", t("cu103")},
                             {"xlast", t("cu104")},
                             {"xcompany", t("cu105")},
                             {"xaddressi", t("cu106")},
                             {"xaddressii", t("cu107")},
                             {"xcity", t("cu108")},
                             {"xstate", t("cu109")},
                             {"xcountry", t("cu110")},
                             {"xpostal", t("cu111")},
                             {"xtelhome", t("cu112")},
                             {"xemail", t("cu117")},
                             {"xyear", Value::character(placesNumber(c->decimal("cu145"), 4))},
                             {"xmake", t("cu146")},
                             {"xmodel", t("cu147")},
                             {"xtype", t("cu148")},
                             {"xid", t("cu1d9")}},
                            *c);
        }
    };
    // On a reprint the customer cursor is asked for these fields alone. The export also reads
    // fields outside this list, such as cu145 to cu148, which works because it is built only when
    // the customer table itself is walked.
    std::vector<std::string> fields;
    for (const SheetField& f : sheetFields()) fields.push_back(f.name);
    const bool whole = forEachPreviewRow(session, p, progress, fields, add);
    if (whole) {
        // Each batch still holds its rows since the last full 10000; without these calls they
        // would be missing from the cursors.
        resultRows.flush();
        sheetRows.flush();
        if (exportRows) exportRows->flush();
    }
    if (!whole) {
        orders.reset();
        closePreviewCursors(session);
        // Tells a stopped run from one that found nothing, which returns 0 and leaves its empty
        // cursors open.
        return -1;
    }
    // The cursors were filled by appending; this puts each back on its first row for the reader.
    for (db::Cursor* c : {&header, &results, &resultsx}) c->goTop();
    if (exportTable) exportTable->goTop();
    return rows;
}

void closePreviewCursors(db::Session& session) {
    for (const char* alias : {kHeader, kResults, kSheet, kExport})
        if (session.isOpen(alias)) session.close(alias);
}

std::filesystem::path previewCsvPath(db::Session& session, const JournalPreview& p,
                                     const std::filesystem::path& internet) {
    std::string prefix;
    db::ScopedTable de001(session, "de001", "le3setup_de001", "DE001A");
    // A company without a de001 row leaves the prefix empty.
    if (de001->seek(utf8::padRight(utf8::trim(p.company), 5))) prefix = de001->text("de1g2");
    const Date today = p.today.isEmpty() ? Date::today() : p.today;
    // Without a prefix the name starts with "006", never with a bare hyphen.
    const std::string lead = fileNamePart(prefix);
    return internet / (lead + (lead.empty() ? "006" : "-006") + dateStamp(today) + ".CSV");
}

// Needs export_table open, so it must follow a buildPreviewCursors that was not a reprint and
// ended without a stop. The cursor is left at its end.
void writePreviewCsv(db::Session& session, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    db::Cursor& rows = session.cursor(kExport);
    shell::writeReplacing(path, [&](const std::filesystem::path& temporary) {
        text::DelimitedWriter out(temporary, ',');
        for (rows.goTop(); !rows.eof(); rows.skip()) out.write(rows.rowValues());
        // Closed inside the callback, so that the temporary file is complete when writeReplacing
        // gets control back.
        out.close();
    });
}

JournalPagesDone writePreviewPages(db::Session& session, const JournalPreview& p,
                                   const std::filesystem::path& internet,
                                   framework::RunProgress& progress) {
    const std::string company = utf8::padRight(utf8::trim(p.company), 5);
    const Date today = p.today.isEmpty() ? Date::today() : p.today;
    std::string prefix, language;
    {
        db::ScopedTable de001(session, "de001", "le3setup_de001", "DE001A");
        if (de001->seek(company)) {
            prefix = de001->text("de1g2");
            language = trimmed(de001->text("de115"));
        }
    }
    // Any other language, and a company without a de001 row, gives English pages.
    const bool spanish = language == "SP";
    const int year = today.year();
    // The three columns added here head the three cells that the lambda below adds for the same
    // kind; a change to one branch needs the same change in the other. For kinds 5 and 6 these
    // three are in English on Spanish pages as well.
    const auto columns = [&](int k) {
        std::vector<PageColumn> cols = customerColumns(spanish);
        if (k == 1) {
            cols.push_back({"-", 50, true});
            cols.push_back({spanish ? "Millas" : "Mileage", 60, true});
            cols.push_back({spanish ? "Fecha del Compra" : "Purchase Date", 70, true});
        } else if (k <= 4) {
            cols.push_back({spanish ? "Mes" : "Months", 50, true});
            cols.push_back({spanish ? "Millas" : "Mileage", 60, true});
            cols.push_back({spanish ? "Dia de Proxima Visita" : "Next Due Date", 70, true});
        } else {
            cols.push_back({"-", 50, true});
            cols.push_back({"Year", 60, true});
            cols.push_back({k == 5 ? "Purchase Date" : "Birth Date", 70, true});
        }
        return cols;
    };
    const auto cells = [&](int k, const db::Cursor* c) {
        std::vector<std::string> row = {vinCell(c), nameAddressCell(c), telephoneCell(c),
                                        vehicleCell(c)};
        const auto n = [&](const char* f, int places) {
            // A missing customer gives the default number, and the date helper below an empty
            // date, so such a row still has as many cells as the others.
            return placesNumber(c ? c->decimal(f) : Decimal(), places);
        };
        const auto d = [&](const char* f) { return c ? c->date(f) : Date(); };
        if (k == 1) {
            row.insert(row.end(), {" ", n("cu1c0", 7), pageDate(d("cu160"))});
        } else if (k <= 4) {
            row.insert(row.end(), {n("cu155", 3), n("cu156", 7), pageDate(d("cu157"))});
        } else {
            // The middle cell is the difference of the calendar years, whatever the month: a
            // purchase in 2015 on a page made in 2020 gives 5. Without a date it is four blanks.
            const Date on = d(k == 5 ? "cu160" : "cu161");
            row.insert(row.end(),
                       {" ",
                        on.isEmpty() ? std::string(4, ' ')
                                     : placesNumber(Decimal::fromInt(year - on.year()), 4),
                        pageDate(on)});
        }
        return row;
    };
    // The selected rows by kind, each with its cells and its customer's
    // salesperson (none when the customer is not on file), made as the rows
    // come so no customer is gone to again.
    struct Row {
        std::vector<std::string> cells;
        std::optional<std::string> salesperson;
    };
    // Indexed by the kind itself, 1 to 6; entry 0 stays empty.
    std::vector<Row> byKind[7];
    // On a reprint the cursor is asked for these fields only, so a field newly read by a cell, or
    // for the salesperson, must be added here too.
    static const std::vector<std::string> fields = {
        "cu101", "cu102", "cu103", "cu104", "cu105", "cu106", "cu107", "cu108",
        "cu109", "cu111", "cu112", "cu114", "cu117", "cu145", "cu146", "cu147",
        "cu155", "cu156", "cu157", "cu160", "cu161", "cu171", "cu1c0"};
    JournalPagesDone out;
    if (!forEachPreviewRow(session, p, progress, fields, [&](int k, const db::Cursor* c) {
            byKind[k].push_back(
                {cells(k, c),
                 c ? std::optional<std::string>(trimmed(c->text("cu171"))) : std::nullopt});
        })) {
        // No page has been written at this point, so a stop leaves the folder as it was.
        out.result = {framework::RunProgress::cancelledBeforeCommit(), true, {}};
        return out;
    }

    struct Page {
        std::filesystem::path path;
        JournalPage page;
    };
    std::vector<Page> pages;
    static const char* const english[] = {"",           "{Enrolments}",     "{Appointments}",
                                           "{Reminders}", "{Potential Lost}", "{Vehicle Anniversary}",
                                           "{Customer Birthday Anniversary}"};
    static const char* const spanishCaptions[] = {"",
                                                  "{Matriculas}",
                                                  "{Citas}",
                                                  "{Recordatorios}",
                                                  "{Posible Perdida}",
                                                  "{Vehicle Anniversary}",
                                                  "{Customer Birthday Anniversary}"};
    const std::vector<StaffEntry> salespeople = staffList(session, company, false);
    for (int k = 1; k <= 6; ++k) {
        if (byKind[k].empty()) continue;
        // Kinds 1 to 4 give "013" to "016".
        std::string code = k <= 4 ? "01" + std::to_string(2 + k) : std::string();
        // Inactive decides the code even when active is ticked as well; kind 6 follows the same
        // rule.
        if (k == 5) code = p.inactive ? "008" : "007";
        if (k == 6) code = p.inactive ? "010" : "009";
        // Only the anniversary and birthday kinds can be split by salesperson, each by its own
        // option. The others give one page.
        const bool split = (k == 5 && optionOn(p.options, 39)) || (k == 6 && optionOn(p.options, 40));
        std::vector<std::optional<StaffEntry>> people;
        if (split)
            for (const StaffEntry& e : salespeople) people.emplace_back(e);
        else
            people.emplace_back();
        // An empty entry stands for the single page that takes every row of the kind, those
        // without a customer included.
        for (const auto& person : people) {
            JournalPage page;
            page.companyName = p.companyName;
            page.spanish = spanish;
            page.width = 760;
            page.caption = spanish ? spanishCaptions[k] : english[k];
            page.columns = columns(k);
            if (person) page.staff = PageStaff{person->code, person->name};
            // On a split page the trimmed codes must be equal. A row without a customer has no
            // salesperson value, which differs even from a blank code.
            for (const Row& row : byKind[k])
                if (!person || row.salesperson == trimmed(person->code))
                    page.rows.push_back(row.cells);
            // A salesperson with no rows gets no page, so no file is written for them.
            if (page.rows.empty()) continue;
            pages.push_back({journalPagePath(internet, prefix, code, today,
                                             person ? person->code : std::string()),
                             std::move(page)});
        }
    }
    // The last point at which the run can be cancelled. All pages are ready in memory by now, and
    // the writing loop below does not ask for a stop, so a cancelled run writes none of them.
    if (!progress.mayCommit(QStringLiteral("The journal pages are being written."))) {
        out.result = {framework::RunProgress::cancelledBeforeCommit(), true, {}};
        return out;
    }
    progress.begin(QStringLiteral("Pages"), static_cast<long long>(pages.size()));
    for (const Page& pg : pages) {
        writeJournalPage(pg.path, pg.page);
        out.pages.push_back(pg.path);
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

}  // namespace torq::marketing

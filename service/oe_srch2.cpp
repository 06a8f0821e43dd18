// The history search: modes, the year's table set, the two passes, the
// payables view and the result text.
#include "service/oe_srch2.h"

#include <QString>
#include <algorithm>
#include <set>

#include "framework/query_conditions.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/expr/expr.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "service/opened_table.h"

namespace torq::service {
namespace {

// The statuses the company's rows of a header table hold, highest first:
// the walk takes the date tag's blocks in this order.
std::vector<std::string> statusBlocks(db::Session& session, const std::string& table,
                                      std::string_view company) {
    // The rows are read through a temporary result cursor under this alias; the statuses are
    // copied out before it is closed, so nothing returned depends on it.
    const std::string alias = "oesrch2_status";
    db::Cursor& c = db::Query(session)
                        .from(table, "h")
                        .select("h.oe147", "st")
                        .distinct()
                        .where("h.oe100 == " + ro_search::literal(company))
                        .into(alias);
    std::vector<std::string> out;
    // The padded form keeps each status at its column width, which the walk needs when it joins
    // company and status into a seek key and compares it with the padded fields.
    for (c.goTop(); !c.eof(); c.skip()) out.push_back(c.padded("st"));
    session.close(alias);
    // Sorting through the reverse iterators gives descending order, the direction in which the
    // walk sets its date tag.
    std::sort(out.rbegin(), out.rend());
    return out;
}

// Sets a tag the key seeks; false when the table has none (an archive set
// made before the tag existed), which is then walked.
bool hasOrder(db::Cursor& h, const char* tag) {
    // The failed setOrder is itself the answer, so a DbError ends here as false. On success the
    // tag stays set, and the VIN branch of taggedHits seeks on it straight away.
    try {
        h.setOrder(tag);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

// The rows of the company that the VIN's last eight characters, or the last
// name with the company names, take from their tags instead of a walk over
// every document of the set. A tag only narrows: each row passes the same
// test as a walked row, and the rows come back in the walk's order (status,
// then the basis date, newest entry first). None when a tag is missing.
std::optional<std::vector<long long>> taggedHits(db::Cursor& h, SearchKey key,
                                                 const std::string& company, const std::string& t,
                                                 const expr::BoundExpression& test,
                                                 const std::string& dateField) {
    struct Hit {
        std::string status, date;
        long long recno;
    };
    std::vector<Hit> hits;
    // A document can be reached through both the last-name tag and the company-name tag; its
    // record number lets it in once.
    std::set<long long> seen;
    const auto take = [&] {
        // The test judges the row the cursor stands on, so this must run before the next skip.
        // Status, date and record number are kept because the tags deliver rows in name or VIN
        // order and the walk's order has to be rebuilt afterwards.
        if (seen.insert(h.recno()).second && test.test())
            hits.push_back({h.padded("oe147"), h.date(dateField).toDtos(), h.recno()});
    };
    const auto ofCompany = [&] { return h.padded("oe100") == company; };
    if (key == SearchKey::Vin8) {
        if (!hasOrder(h, "OE001V")) return std::nullopt;
        // The seek's result is not looked at: the loop ends at once when the cursor is at the end,
        // on another company, or on a VIN whose tail does not begin with the text.
        h.seek(company + t);
        for (; !h.eof() && ofCompany(); h.skip()) {
            // Counting from zero, 8 characters from position 9 are the tail of a 17-character VIN.
            // A typed "1234" keeps the tail "12345678" and stops at "12350000"; since the tag is
            // sorted, no later row of the company can match.
            if (ro_search::upper(std::string(utf8::midChars(h.padded("oe103"), 9, 8)))
                    .compare(0, t.size(), t) != 0)
                break;
            take();
        }
    } else {
        // The last name begins the text, or the text lies in a company name:
        // the name tag gives the first, the company-name tag (over rows with
        // a company name only) the second.
        if (!hasOrder(h, "OE001C")) return std::nullopt;
        // Both tags are tried before a row is taken, so a set lacking either one gives nullopt and
        // the full walk, never half of the hits. This leaves OE001M set, hence the return to
        // OE001C on the next line.
        if (!hasOrder(h, "OE001M")) return std::nullopt;
        h.setOrder("OE001C");
        if (h.seek(company + t))
            for (; !h.eof() && ofCompany() && ro_search::upper(h.padded("oe106")).starts_with(t);
                 h.skip())
                take();
        h.setOrder("OE001M");
        // The text may lie anywhere in a company name, so there is no prefix at which to stop:
        // each of the company's rows in this tag goes through the test.
        if (h.seek(company))
            for (; !h.eof() && ofCompany(); h.skip()) take();
    }
    // Descending on all three parts: status block, then date as sortable text, then record number,
    // where the higher number is the later entry. This must stay in step with the descending walk
    // in runHistorySearch, or the same search would list differently with and without the tags.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.status != b.status) return a.status > b.status;
        if (a.date != b.date) return a.date > b.date;
        return a.recno > b.recno;
    });
    std::vector<long long> out;
    out.reserve(hits.size());
    for (const Hit& hit : hits) out.push_back(hit.recno);
    return out;
}

// One table set to search and the mark its rows carry. An empty flag means the set the user chose,
// "H" the archive of the year before; historyResult later turns that mark back into a year.
struct Pass {
    Generation set;
    std::string flag;
};

}  // namespace

// --- modes --------------------------------------------------------------------

HistorySearchMode historySearchMode(const std::optional<std::string>& argument) {
    // The caption and heading set here are the defaults; the branches below change only what
    // differs. Names are compared whole and with their case.
    HistorySearchMode m;
    m.mode = argument ? *argument : std::string("OEFORM");
    m.caption = "R.O. History Inquiry Look-Up";
    m.vinHeading = "VIN";
    const auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (m.mode == n) return true;
        return false;
    };
    // The empty branch is needed: these modes keep the defaults, and without it they would fall
    // through to the last branch and its caption.
    if (!argument || is({"COUNTER_SALES_TABLE", "COUNTER_SALES_TABLEx", "WARRANTY_CREDIT_TABLE",
                         "WARRANTY_CREDIT_TABLEx", "OEFORM"})) {
    } else if (is({"PARTS_SALES_TABLE", "PARTS_SALES_TABLEx"})) {
        m.caption = "Invoice History Inquiry Look-Up";
        m.vinHeading = "Customer Number";
        m.partsKeysOff = true;
    } else if (is({"HISTORY_FIND"})) {
        m.caption = "History Invoice Inquiry Look-Up";
        m.typeBoxesEnabled = false;
    } else if (is({"OE2FORM"})) {
        m.caption = "History Invoice Inquiry Look-Up";
        m.vinHeading = "Customer Number";
    } else if (is({"OE2FORM_FIND"})) {
        m.caption = "History Invoice Inquiry Look-Up";
        m.vinHeading = "Customer Number";
        m.partsTicked = true;
        m.typeBoxesEnabled = false;
    } else {
        // Any text not named above ends here with the "VIN" heading kept, including "HISTORY" and
        // "OPEN", which historyResult does tell apart.
        m.caption = "Counter Sales Search";
    }
    return m;
}

bool historyKeyEnabled(SearchKey key, const HistorySearchMode& mode) {
    return !mode.partsKeysOff || !ro_search::isVehicleKey(key);
}

// The current year maps to the history set without a check that it exists. Any other year must
// both name an archive and have its tables present; nullopt covers either failure.
std::optional<Generation> historySearchSet(db::Session& session, int year, int currentYear) {
    if (year == currentYear) return Generation::history();
    const auto archive = ArchiveYear::of(year, currentYear);
    if (!archive) return std::nullopt;
    const Generation set = Generation::archive(*archive);
    if (!generationExists(session, set)) return std::nullopt;
    return set;
}

std::string missingHistoryYearMessage(int year) {
    // The year always fills at least four places: 987 becomes "0987", and zero or a negative year
    // becomes four blanks.
    const std::string y = year > 0 ? utf8::padLeft(std::to_string(year), 4, "0") : "    ";
    return "   :MESSAGE:\n" + y +
           " HISTORY FILE is empty and/or non-existant. The System Administrator requires to "
           "perform a MONTH-END before proceeding";
}

// --- the search -----------------------------------------------------------------

std::string historyNameText(const db::Cursor& h) {
    return ro_search::customerText(h);
}

// Looks through the labour, parts and product lines of one document, counting only those with the
// supplier flag. The answer is false only when at least one such line is updated and none is
// pending; a mix gives true, and so does a document without supplier lines.
bool nonpostedinvoices(db::Session& session, const Generation& set, std::string_view companyIn,
                       std::string_view numberIn) {
    // Trimming and then padding to 5 and 7 characters lets callers pass trimmed or padded text.
    // The key has to equal the two padded fields joined, because the loop below compares them that
    // way.
    const std::string key = utf8::padRight(utf8::trimRight(companyIn), 5) +
                            utf8::padRight(utf8::trimRight(numberIn), 7);
    struct Line {
        RoTable table;
        const char *tag, *company, *number, *supplier, *updated;
    };
    static const Line lines[] = {{RoTable::Labour, "OE002A", "oe200", "oe201", "oe222", "oe225"},
                                 {RoTable::Parts, "OE003A", "oe300", "oe301", "oe317", "oe320"},
                                 {RoTable::Products, "OE004A", "oe400", "oe401", "oe418", "oe421"}};
    bool updated = false, pending = false;
    for (const Line& l : lines) {
        // The table is held for one round of the loop, so the three line tables can use the same
        // alias one after another.
        OpenedTable t(session, set.table(l.table), "oesrch2_ap");
        session.setDeleted(true);
        t->setOrder(l.tag);
        if (!t->seek(key)) continue;
        for (; !t->eof() && t->padded(l.company) + t->padded(l.number) == key; t->skip()) {
            if (!t->logical(l.supplier)) continue;
            (t->logical(l.updated) ? updated : pending) = true;
        }
    }
    return !(updated && !pending);
}

HistorySearchOutcome runHistorySearch(db::Session& session, const HistorySearchContext& context,
                                      const HistorySearchRequest& requestIn) {
    HistorySearchRequest request = requestIn;
    // DISPLAY ALL lists the closed documents.
    std::vector<std::string> rows = {request.parts ? ro_search::kPartsRows
                                                   : ro_search::kCounterRows};
    if (request.displayAll) rows.push_back("oe147 == \"H\"");
    const ro_search::Prepared p =
        ro_search::prepare(request, std::move(rows), "", context.company, context.today);
    HistorySearchOutcome out;
    out.text = p.text;
    out.range = p.range;
    const std::string& t = p.t;
    const std::string& company = p.company;

    // The chosen set comes first, so its rows precede last year's in the outcome. Last year's
    // archive is added only when the current year was chosen outside the payables view: with 2024
    // current, that is the 2023 set.
    std::vector<Pass> passes = {{context.set, ""}};
    if (context.currentYearChosen && !request.payablesView)
        if (const auto last = ArchiveYear::of(context.currentYear - 1, context.currentYear)) {
            const Generation set = Generation::archive(*last);
            if (generationExists(session, set)) passes.push_back({set, "H"});
        }

    for (const Pass& pass : passes) {
        std::set<std::string> references;
        // The references are gathered once per set, since the line tables belong to the set; each
        // header row then costs one lookup in take.
        if (p.byReference)
            references =
                ro_search::documentsWithReference(session, pass.set, company, t, "oesrch2_refs");
        const std::string table = pass.set.table(RoTable::Header);
        // Held in an optional so that the open can fail inside the try while the table stays open
        // for the rest of the pass.
        std::optional<OpenedTable> oe001;
        try {
            oe001.emplace(session, table, "oesrch2_oe001");
        } catch (const db::DbError&) {
            if (pass.flag.empty()) throw;
            break;  // last year's set gone since it was looked for
        }
        session.setDeleted(true);
        // Counts the chosen set's whole header table, whatever the company or condition; last
        // year's rows are not added.
        if (pass.flag.empty()) out.total = (*oe001)->recordCount();
        const expr::Expression parsed = expr::Expression::parse(p.condition, (*oe001)->settings());
        const expr::BoundExpression test = parsed.bind(**oe001);

        // Applies what the condition does not cover, the reference and the payables view, and
        // copies the row. Callers must have tested the condition already and left the cursor on
        // the row. The payables check opens line tables for each row, so it runs last and only in
        // that view.
        auto take = [&](db::Cursor& h) {
            if (p.byReference && !references.count(h.text("oe101"))) return;
            if (request.payablesView &&
                !nonpostedinvoices(session, pass.set, company, h.text("oe101")))
                return;
            HistorySearchRow r;
            ro_search::readFound(r, h);
            r.paymethod = h.text("oe137");
            r.glupdate = h.text("oe185");
            r.histFlag = pass.flag;
            out.rows.push_back(std::move(r));
        };

        db::Cursor& h = **oe001;
        if (p.byNumber) {
            // A number names at most one document of the company.
            const std::string number = ro_search::numberKey(t);
            h.setOrder("OE001A");
            // The number must fill all 7 characters before the seek, and the row found must still
            // pass the condition, so a document of another kind is not listed merely because its
            // number fits. The search then goes on to the next pass, where last year's set may
            // hold the same number.
            if (utf8::charCount(number) == 7 && h.seek(company + number) &&
                h.padded("oe101") == number && test.test())
                take(h);
            continue;
        }
        if (!p.ranged && !t.empty() &&
            (request.key == SearchKey::Vin8 || request.key == SearchKey::LastName)) {
            // An empty list is a full answer and skips the walk; only nullopt, for a tag the set
            // lacks, falls through to it.
            if (const auto hits = taggedHits(h, request.key, company, t, test, p.dateField)) {
                for (const long long recno : *hits) {
                    // take reads from the cursor, so it is moved back to each hit. The condition
                    // was already tested while the hits were gathered.
                    h.go(recno);
                    take(h);
                }
                continue;
            }
        }
        h.setOrder(p.dateTag, true);
        if (!p.ranged) {
            // Without a range the database applies the test; the walk keeps
            // the tag's order.
            h.setFilter(db::Condition(p.condition));
            if (h.seek(company))
                for (; !h.eof() && h.padded("oe100") == company; h.skip()) take(h);
            h.clearFilter();
            continue;
        }
        // A ranged walk takes each status block newest first and leaves it
        // at the first row dated before the start.
        for (const std::string& status : statusBlocks(session, table, company)) {
            if (!h.seek(company + status)) continue;
            for (; !h.eof() && h.padded("oe100") + h.padded("oe147") == company + status;
                 h.skip()) {
                const Date d = h.date(p.dateField);
                // Order matters here: a row before the start ends the block, while one after today
                // is only passed over, as older rows follow it. With a range of 1 to 10 March,
                // rows dated 12, 8 and 1 March and 27 February give: skipped, tested, tested,
                // stop.
                if (p.beforeStart(d)) break;
                if (p.afterToday(d)) continue;
                if (!test.test()) continue;
                take(h);
            }
        }
    }
    return out;
}

void sortHistoryRows(std::vector<HistorySearchRow>& rows, int column) {
    // The shared sort reports whether it handled the column. Column 4 is added here, and any other
    // column leaves the rows as they were.
    if (ro_search::sortFoundColumn(rows, column)) return;
    if (column == 4) ro_search::sortBy(rows, &HistorySearchRow::paymethod, false);
}

// For example, record 1234 with the "H" flag, year 2024, mode "HISTORY" and parts false gives "H",
// "    1234", "**" and "2023" joined. Mode "OPEN" changes only the letter, to "O"; modes outside
// both groups return the right-aligned number alone.
std::string historyResult(const HistorySearchMode& mode, const HistorySearchRow& row, bool parts,
                          int year) {
    const std::string recno = utf8::padLeft(std::to_string(row.recnum), 8);
    const std::string& m = mode.mode;
    const bool history = m == "COUNTER_SALES_TABLE" || m == "COUNTER_SALES_TABLEx" ||
                         m == "WARRANTY_CREDIT_TABLE" || m == "WARRANTY_CREDIT_TABLEx" ||
                         m == "PARTS_SALES_TABLE" || m == "PARTS_SALES_TABLEx" || m == "HISTORY";
    if (!history && m != "OPEN") return recno;
    // Rows from the second pass lie in the archive one year back, so the text must name that year
    // for the record number to point into the right set.
    const int y = row.histFlag == "H" ? year - 1 : year;
    const std::string yearText = y > 0 ? utf8::padLeft(std::to_string(y), 4, "0") : "    ";
    return std::string(history ? "H" : "O") + recno + (parts ? "PT" : "**") + yearText;
}

}  // namespace torq::service

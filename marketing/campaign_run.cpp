// The advertising runs: selection by a saved search and the customer
// kinds, and the recording of a campaign or of advertising labels.
#include "marketing/campaign_run.h"

#include <algorithm>
#include <unordered_set>

#include "framework/app_globals.h"
#include "framework/dictionary/search_fields.h"
#include "framework/run_registry.h"
#include "marketing/customer_search.h"
#include "marketing/la200.h"
#include "marketing/le300.h"
#include "marketing/letter_tables.h"
#include "marketing/marketing_searches.h"
#include "marketing/mk100.h"
#include "marketing/saved_queries.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/bulk_rows.h"
#include "shell/followup_rows.h"

namespace torq::marketing {

namespace {

using utf8::trimmed;

}  // namespace

// Only the four kind flags reach the text; `includeCompanies` leaves no trace in it. With just
// sales and parts ticked the result is "SALES-PARTS", and with no kind ticked it is empty.
std::string CustomerKinds::text() const {
    std::string out;
    const auto add = [&out](bool on, const char* word) {
        if (!on) return;
        if (!out.empty()) out += '-';
        out += word;
    };
    add(prospects, "PROSPECT");
    add(sales, "SALES");
    add(service, "SERVICE");
    add(parts, "PARTS");
    return out;
}

// The text built here is the `own` condition that selectCustomers takes. Prospects and sales share
// the "S-" beginning of cu1d9, so cu101 alone tells them apart and a record can match one of the
// two, not both.
QString kindsCondition(const CustomerKinds& k) {
    QStringList kinds;
    if (k.prospects) kinds << QStringLiteral("(LEFT(cu1d9,2) == \"S-\" AND LEFT(cu101,2) == \"S-\")");
    if (k.sales)
        kinds << QStringLiteral("(LEFT(cu1d9,2) == \"S-\" AND NOT LEFT(cu101,2) == \"S-\")");
    if (k.service) kinds << QStringLiteral("LEFT(cu1d9,2) == \"V-\"");
    if (k.parts) kinds << QStringLiteral("LEFT(cu1d9,2) == \"P-\"");
    // This returns before the fixed exclusions are added, so no kind ticked gives an empty text.
    // selectCustomers reads an empty `own` as no restriction, which is why getlabels tests
    // `kinds.any()` before it comes here.
    if (kinds.isEmpty()) return {};
    // The kinds are wrapped in their own parentheses because AND binds tighter than OR. Without
    // them the exclusions after it would apply to the last ticked kind only.
    QString out = QStringLiteral("(") + kinds.join(QStringLiteral(" OR ")) +
                  QStringLiteral(") AND NOT \"[\" $ cu1d9 AND NOT \"]\" $ cu1d9 AND NOT "
                                 "LEFT(cu101,2) == \"D-\"");
    // A record drops out only when cu105 is filled and cu102, cu103 and cu104 are all empty. One
    // with cu105 and cu103 filled stays, and so does one with all four empty.
    if (!k.includeCompanies)
        out += QStringLiteral(" AND (EMPTY(cu105) OR NOT EMPTY(cu102) OR NOT EMPTY(cu103) OR NOT "
                              "EMPTY(cu104))");
    return out;
}

SavedSearch savedSearch(db::Session& session, const QString& description) {
    SavedSearch out;
    out.description = description.trimmed();
    // A blank description ends here before any table is read, with `condition` and `offered` both
    // empty. selectCustomers then skips the search and walks the whole company.
    if (out.description.isEmpty()) {
        out.found = true;
        return out;
    }
    out.offered = withFixedFields(dictionary::allSearchFields(
        session, {QString::fromLatin1(kSearchTable), QString::fromLatin1(kHistoryTable)}));
    // Both sides are trimmed and put in capitals, so " Spring sale" finds a row stored as "SPRING
    // SALE ".
    const QString wanted = out.description.toUpper();
    constexpr const char* kAlias = "saved_search_read";
    db::Cursor& c = session.use(kSavedQueryTable, kAlias, db::OpenMode::ReadOnly);
    db::Cursor::ScanOptions options;
    options.forCondition = db::Condition([&wanted](const db::Cursor& row) {
        return hasQueryName(row, QString::fromLatin1(kSearchFormKey)) &&
               toQt(row.text("cdescript")).trimmed().toUpper() == wanted;
    });
    // Holds the texts of the first matching row. Should several rows carry the same description,
    // the later ones are passed over because `memos` is filled once.
    std::optional<std::pair<QString, QString>> memos;
    c.scan(options, [&memos](db::Cursor& row) {
        if (!memos) memos.emplace(toQt(row.text("mcode")), toQt(row.text("menglish")));
    });
    // The two texts were taken during the scan, so the cursor can be closed here, ahead of every
    // return that follows.
    session.close(kAlias);
    if (!memos) return out;
    // Conditions that cannot be read leave `found` false, just like a missing row. selectCustomers
    // therefore gives the same kSearchNotOnFile message for both.
    const auto rows = readArrays(memos->first, memos->second, out.offered, session.valueSettings());
    if (!rows) return out;
    // Rows with a blank code are left out so that the join makes no " AND " without a condition
    // beside it. If all are blank, `condition` stays empty and the search counts as found without
    // conditions.
    QStringList codes;
    for (const framework::BuiltCondition& r : *rows)
        if (!r.code.trimmed().isEmpty()) codes << r.code.trimmed();
    out.condition = codes.join(QStringLiteral(" AND "));
    out.found = true;
    return out;
}

// Works in two passes: the saved search, if it has conditions, yields a set of record numbers, and
// a walk over the customer table then keeps the company's records in that set and picks up the
// requested fields. The rows are sorted in memory at the end.
CustomerSelection selectCustomers(db::Session& session, const std::string& company,
                                  const SavedSearch& search, const QString& own,
                                  framework::RunProgress* progress,
                                  const std::vector<std::string>& fields) {
    CustomerSelection out;
    if (!search.found) {
        out.error = QString::fromLatin1(kSearchNotOnFile);
        return out;
    }
    // Without conditions of the search, the program's own condition goes
    // straight to the walk below.
    const bool searched = !search.condition.trimmed().isEmpty();
    SearchRun run;
    if (searched) {
        // `own` is handed over together with the search's conditions, so the record numbers that
        // come back already satisfy it and the walk below does not apply it again.
        run = runCustomerSearch(session, search.condition, search.offered, own, progress);
        if (!run.read) {
            out.error = run.error;
            return out;
        }
    }
    // Set before the Cancel test because a cancelled run is not a refused one.
    // CampaignOutcome::result looks at `read` first and would otherwise report an empty error text
    // in place of the cancellation.
    out.read = true;
    if (run.cancelled) {
        out.cancelled = true;
        return out;
    }
    const std::string code = trimmed(company);
    if (progress) progress->begin(QStringLiteral("Customers read"), 0);
    // Read in record order and put in the tag's order here: a window in the
    // order of cu101 would have the database sort every customer again for
    // each window. The company is tested here for the same reason.
    struct Read {
        std::string order;  // cu101 as stored, without its trailing blanks
        SelectedCustomer customer;
    };
    std::vector<Read> found;
    const bool read = shell::readInRecordOrder(
        session, kSearchTable,
        [&](db::Query& q) {
            // Applies only when no search was run; otherwise `run.customers` does the filtering.
            if (!searched && !own.trimmed().isEmpty()) q.where(own.toStdString());
            // The order of these columns fixes the indexes used below: the record number arrives
            // in row[0], these three in row[1] to row[3], and the requested fields from row[4] on.
            // A column added here shifts them all.
            q.select("cu100").select("cu101").select("cu1d9");
            // Under names of their own: a field may be one of the three above.
            for (size_t f = 0; f < fields.size(); ++f)
                q.select(fields[f], "asked_" + std::to_string(f));
        },
        [&](const std::vector<Value>& row) {
            if (trimmed(row[1].asString()) != code) return;
            const long long recno = row[0].asDecimal().scaled(0);
            if (searched && !run.customers.contains(recno)) return;
            const std::string& vin = row[2].asString();
            // The sort key loses only its trailing blanks, while the `vin` handed to callers is
            // trimmed on both sides. A value stored with a leading blank therefore still sorts by
            // that blank.
            found.push_back({std::string(utf8::trimRight(vin)),
                             {recno, trimmed(vin), trimmed(row[3].asString()),
                              std::vector<Value>(row.begin() + 4, row.end())}});
        },
        progress);
    // On a cancelled walk the rows gathered so far are dropped, so callers never see a partial
    // selection.
    if (!read) {
        out.cancelled = true;
        return out;
    }
    // Equal V.I.N.s keep their record order.
    std::stable_sort(found.begin(), found.end(),
                     [](const Read& a, const Read& b) { return a.order < b.order; });
    out.customers.reserve(found.size());
    for (Read& r : found) out.customers.push_back(std::move(r.customer));
    return out;
}

// A refusal takes precedence over a cancellation, and that over the count. A run that selected
// nobody is a normal result and reads "Customers recorded: 0."
framework::RunResult CampaignOutcome::result() const {
    framework::RunResult r;
    r.cancelled = cancelled;
    if (!read) {
        r.problems << error;
        r.note = error;
    } else if (cancelled) {
        r.note = framework::RunProgress::cancelledBeforeCommit();
    } else {
        r.note = QStringLiteral("Customers recorded: %1.").arg(framework::RunProgress::count(recorded));
    }
    return r;
}

// Gathers the rows of every table in memory first and writes them afterwards in one transaction.
// An exception on the way leaves before the commit.
CampaignOutcome recordCampaign(db::Session& session, const CampaignRecording& r,
                               const std::vector<SelectedCustomer>& customers,
                               framework::RunProgress* progress) {
    CampaignOutcome out;
    out.read = true;
    const std::string company = trimmed(r.company);
    const std::string user = trimmed(r.user);
    const std::string letter = trimmed(r.letter);
    const Date today = r.today.isEmpty() ? Date::today() : r.today;
    // Decides between the two kinds of history row. Labels without a journal give a label row,
    // journal and labels together give a letter row, and `labelRun` forces the label row even when
    // a journal is written.
    const bool labelHistory = r.labelRun || (r.labels && !r.journal);
    const std::string description =
        labelHistory ? std::string() : salesLetterDescription(session, company, letter);
    // The last point at which Cancel is obeyed. Nothing has been written yet, so returning here
    // needs no undoing.
    if (progress && !progress->mayCommit(QStringLiteral("The customers are being recorded."))) {
        out.cancelled = true;
        return out;
    }
    // An empty selection is a success with zero recorded. Leaving here also keeps `total` above
    // zero for the percentage further down, since each customer adds one history event.
    if (customers.empty()) return out;
    if (progress) progress->begin(QStringLiteral("Customers"), static_cast<long long>(customers.size()));
    // A customer whose advertising label already waits in the user's queue
    // (a campaign run queued it) gets no second one: the labels printed next
    // hold each customer once.
    const std::set<std::string> waiting =
        r.labelRun ? waitingLabels(session, company, user, kAdvertisingType)
                   : std::set<std::string>();
    // Each table's rows go in one append of many rows, the vehicles' next
    // sequences read in one pass: a statement or more per customer and
    // table, a round trip each on a server, made the recording grow with
    // the customers times the tables.
    std::vector<db::FieldValues> memberships;
    std::vector<shell::QueueEntry> journals, labels;
    std::vector<shell::HistoryEvent> events;
    const std::string campaign(utf8::leftChars(trimmed(r.description), 50));
    for (const SelectedCustomer& c : customers) {
        if (r.membership)
            memberships.push_back({{"mk100", Value::character(company)},
                                   {"mk101", Value::character(campaign)},
                                   {"mk102", Value::date(today)},
                                   {"mk103", Value::character(c.vin)}});
        // One entry serves both queues. A label already waiting holds back only the label row; the
        // journal, membership and history rows of that customer are still made.
        const shell::QueueEntry entry{company, kAdvertisingType, c.vin, user, c.customer, ""};
        if (r.journal) journals.push_back(entry);
        if (r.labels && !waiting.count(c.vin)) labels.push_back(entry);
        db::FieldValues further;
        if (labelHistory) {
            further.push_back({"hi132", Value::character("{LABEL}")});
        } else {
            further.push_back({"hi107", Value::character(letter)});
            further.push_back({"hi132", Value::character(std::string(utf8::leftChars(description, 50)))});
        }
        // The event carries two dates: the run date, which the caller may have set, and the system
        // date.
        events.push_back(
            {company, c.vin, c.customer,
             labelHistory ? shell::history_event::kLabel : shell::history_event::kLetter, today,
             Date::today(), user, std::move(further)});
    }
    const size_t total = memberships.size() + journals.size() + labels.size() + events.size();
    size_t written = 0;
    // Adding half of `total` rounds to the nearest percent: 2 rows of 3 give (200 + 1) / 3 = 67.
    // With 10 customers and all four tables, `total` is 40 and the memberships alone bring it to
    // 25%.
    const auto wrote = [&](size_t rows) {
        written += rows;
        if (progress)
            progress->setStatus(
                QStringLiteral("Percent complete: %1%").arg((written * 100 + total / 2) / total));
    };
    // Opened before the first append and committed after the last, so the four tables change
    // together or not at all.
    db::Session::Transaction unit(session);
    shell::FollowUpRows rows(session);
    if (r.membership) {
        db::ScopedTable members(session, "mk001", "torq11_mk001", "MK001A");
        std::vector<std::vector<Value>> values;
        // appendRows takes bare values, so rowByPosition first turns each list of named fields
        // into a row in the order of the table's columns.
        values.reserve(memberships.size());
        for (const db::FieldValues& m : memberships)
            values.push_back(shell::rowByPosition(*members, m));
        members->appendRows(values);
        wrote(memberships.size());
    }
    rows.journals(journals);
    wrote(journals.size());
    rows.labels(labels);
    wrote(labels.size());
    rows.histories(events);
    wrote(events.size());
    unit.commit();
    // Counts customers, not rows, and is set only once the commit has gone through. A customer
    // whose label was held back still counts.
    out.recorded = static_cast<long long>(customers.size());
    if (progress) progress->progressed(out.recorded);
    return out;
}

// The description does double duty: it names the saved search to run and is also stored as the
// campaign's name in mk101.
CampaignOutcome torq11(db::Session& session, const CampaignRecording& recording,
                       framework::RunProgress* progress) {
    const SavedSearch search = savedSearch(session, QString::fromStdString(recording.description));
    const CustomerSelection selection =
        selectCustomers(session, recording.company, search, QString(), progress);
    CampaignOutcome out;
    out.read = selection.read;
    out.error = selection.error;
    out.cancelled = selection.cancelled;
    // Without this return a refused selection would go on as an empty one, and recordCampaign
    // would report it as a successful run of zero customers.
    if (!selection.read || selection.cancelled) return out;
    // Works on a copy so that `membership` and `labelRun` can be fixed here whatever the caller
    // passed; the journal and label flags remain the caller's.
    CampaignRecording r = recording;
    r.membership = true;
    r.labelRun = false;
    return recordCampaign(session, r, selection.customers, progress);
}

CampaignOutcome getlabels(db::Session& session, const std::string& company,
                          const std::string& user, bool journal, const QString& search,
                          const CustomerKinds& kinds, Date today,
                          framework::RunProgress* progress) {
    CampaignOutcome out;
    // With no kind ticked the condition would be empty and select the whole company, so the run
    // ends here as a success with nothing recorded.
    if (!kinds.any()) {
        out.read = true;
        return out;
    }
    const CustomerSelection selection = selectCustomers(
        session, company, savedSearch(session, search), kindsCondition(kinds), progress);
    out.read = selection.read;
    out.error = selection.error;
    out.cancelled = selection.cancelled;
    if (!selection.read || selection.cancelled) return out;
    CampaignRecording r;
    r.company = company;
    r.user = user;
    r.journal = journal;
    r.labels = true;
    r.membership = false;
    // Besides the label history row, this flag makes recordCampaign look up the labels already
    // waiting in the user's queue.
    r.labelRun = true;
    r.description = search.toStdString();
    r.today = today;
    return recordCampaign(session, r, selection.customers, progress);
}

// Each entry pairs a name and caption with a function that takes the company and user from the
// globals and runs with fixed settings instead of a screen's choices.
void registerCampaignRuns(framework::RunRegistry& runs) {
    runs.add({"campaign_run", QString::fromLatin1(kCampaignRunCaption),
              "Marketing > Campaign Run (misc/mk_run), no saved search, journal and labels, Run",
              [](framework::RunStart& s) {
                  // The description stays blank, so torq11 selects every record of the company.
                  // The letter code stays blank too.
                  CampaignRecording r;
                  r.company = s.globals.gcdealercode.trimmed().toStdString();
                  r.user = s.globals.gcid.trimmed().toStdString();
                  r.journal = r.labels = true;
                  return torq11(s.session, r, &s.progress).result();
              }});
    runs.add({"advertising_labels", QString::fromLatin1(kAdvertisingLabelsCaption),
              "Marketing > Advertising Labels (misc/la2setup MARKETING), no saved search, Preview",
              [](framework::RunStart& s) {
                  // The empty date makes recordCampaign use the system date, and the default kinds
                  // tick all four while leaving out records with a company name alone.
                  return getlabels(s.session, s.globals.gcdealercode.trimmed().toStdString(),
                                   s.globals.gcid.trimmed().toStdString(), true, QString(),
                                   CustomerKinds{}, {}, &s.progress)
                      .result();
              }});
    runs.add({"campaign_result", QString::fromLatin1(kCampaignResultCaption),
              "Marketing > Advertising Analysis (misc/mksetup), the newest campaign, Preview",
              [](framework::RunStart& s) {
                  const std::string company = s.globals.gcdealercode.trimmed().toStdString();
                  const std::vector<Campaign> newest = campaigns(s.session, company, 0, 1);
                  CampaignReport r;
                  r.company = company;
                  r.companyName = s.globals.gcdealername.toStdString();
                  // With no campaign on file the description and run date stay empty, and the
                  // report is still run.
                  if (!newest.empty()) {
                      r.description = newest.front().description;
                      r.runDate = newest.front().runDate;
                  }
                  r.from = r.runDate;
                  // The period ends 30 days after the run date, so a campaign of March 1 is
                  // reported through March 31. An empty run date is passed on unchanged, with no
                  // days added.
                  r.to = r.runDate.isEmpty() ? r.runDate : r.runDate.addDays(30);
                  const long long rows = mk100(s.session, r, &s.progress);
                  closeCampaignResults(s.session);
                  framework::RunResult result;
                  // mk100 signals a cancelled run by a negative row count, which the note below
                  // raises to zero.
                  result.cancelled = rows < 0;
                  result.note = QStringLiteral("Grouping values reported: %1.")
                                    .arg(framework::RunProgress::count(std::max(rows, 0LL)));
                  return result;
              }});
    runs.add({"customer_list", "Customer List",
              "Marketing > Advertising Labels (misc/la2setup MARKETING), no saved search, List",
              [](framework::RunStart& s) {
                  CustomerListRequest r;
                  r.company = s.globals.gcdealercode.trimmed().toStdString();
                  r.companyName = s.globals.gcdealername.toStdString();
                  r.condition = kindsCondition(CustomerKinds{});
                  const CustomerList list = le300(s.session, r, &s.progress);
                  // The list's cursors are closed even after a cancellation; the row count and the
                  // flag used below are in `list`.
                  closeCustomerList(s.session);
                  framework::RunResult result;
                  result.cancelled = list.cancelled;
                  result.note = QStringLiteral("Customers listed: %1.")
                                    .arg(framework::RunProgress::count(list.rows));
                  return result;
              }});
}

}  // namespace torq::marketing

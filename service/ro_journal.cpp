// The repair-order journal: selection, reading, sheet lines, posting and
// the close-out after it.
#include "service/ro_journal.h"

#include <algorithm>
#include <unordered_map>

#include "framework/app_globals.h"
#include "ledger/glupdate_journal.h"
#include "ledger/integration_record.h"
#include "ledger/journal_hosts.h"
#include "ledger/post_gl_batch.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/oe100.h"
#include "service/opened_table.h"
#include "service/ro_register.h"
#include "shell/de_tables.h"

namespace torq::service {

// Takes the repair orders of a selection from reading to the ledger and on to close-out. Documents
// are read up to a bound, a DistributionContext gathers the look-ups they share in one go, and
// each document then becomes account lines, which serve either the sheet or the ledger batch.
// clear_journal posts the batch and marks the headers inside one transaction; the close-out runs
// only after that commit, so a failed move cannot undo a posting. RoJournalHost connects these
// steps to the general journal screens, and the company values copied here from the globals are
// what the steps work from.
RoJournalCompany roJournalCompanyOf(const framework::AppGlobals& g) {
    RoJournalCompany c;
    c.currentYear = Date::today().year();
    c.code = g.gcdealercode.toStdString();
    c.name = g.gcdealername.trimmed().toStdString();
    c.address = g.gcaddress.trimmed().toStdString();
    c.country = g.gccountry.trimmed().toStdString();
    c.province = g.gcprovince.trimmed().toStdString();
    c.options = g.gccompaccessoptions.toStdString();
    c.userId = g.gcid.trimmed().toStdString();
    c.dealerType = g.gcdealertype.toStdString();
    c.vehicleInventory = g.gcvehicleinventory.toStdString();
    return c;
}
namespace {

constexpr int kStopIcon = 16;
// The widths of the keys the look-ups seek: company, customer number and
// stock number.
constexpr size_t kCompanyWidth = 5;
constexpr size_t kCustomerWidth = 17;
// The same 15 characters to which the documents' stock numbers are cut before they are looked up.
constexpr size_t kStockWidth = 15;

using utf8::trimmed;

// Options are counted from 1: option 56 is the character at index 55, and a string of 55
// characters or fewer leaves it off.
bool optionOn(const std::string& options, int n) {
    return n >= 1 && static_cast<size_t>(n) <= options.size() && options[n - 1] == '1';
}

// The vehicle kinds of the stock numbers found in `table` (the first row
// of each), looked up together in its stock-number order, so that the
// look-up costs the numbers asked, not a pass of the table for each few
// hundred of them; a table that cannot be opened finds none.
void vehicleKinds(db::Session& session, const std::string& table, std::vector<std::string>& wanted,
                  std::map<std::string, std::string>& kinds) {
    // Leaves before the table is opened, so a second table costs nothing when the first has
    // answered everything.
    if (wanted.empty()) return;
    try {
        db::ScopedTable vehicles(session, table,
                                 db::ScopedTable::privateAlias("oe_journal_vehicles"), "VE001C");
        std::vector<Value> keys;
        // Keys are built in the order of `wanted`, since the answers are matched back by position:
        // found[i] belongs to wanted[i].
        for (const std::string& stock : wanted)
            keys.push_back(Value::character(utf8::padRight(stock, kStockWidth)));
        const std::vector<db::Cursor::KeyedRow> found = vehicles->seekEach(keys, {"ve124"});
        for (size_t i = 0; i < wanted.size(); ++i)
            if (found[i].recno != 0)
                kinds.emplace(wanted[i],
                              std::string(utf8::trimRight(found[i].values[0].asString())));
    } catch (const db::DbError&) {
    }
    // Numbers found are taken off the list, so the next table is asked only for the rest and the
    // first table that knows a number decides its kind.
    std::erase_if(wanted, [&](const std::string& s) { return kinds.count(s) > 0; });
}

ledger::LedgerMessage refusal(const std::string& text) {
    return {" :GENERAL LEDGER: \n" + text, kStopIcon, "Warning", true};
}

// The accounts of the company's chart, without trailing blanks.
std::set<std::string> chartAccounts(db::Session& session, const std::string& company) {
    std::set<std::string> accounts;
    db::Query q(session);
    q.from("gl001").select("gl101").where("gl100", db::CompareOp::Equal, Value::character(company));
    db::Cursor& found = q.into("oe_journal_chart");
    for (found.goTop(); !found.eof(); found.skip()) accounts.insert(found.text("gl101"));
    session.close("oe_journal_chart");
    return accounts;
}

}  // namespace

// Works from the prepared context alone and reads no table, so it can be called once per document
// at little cost.
Distribution DistributionContext::of(const RoDocument& d) const {
    // Stands when the document has no stock number or when neither vehicle table knows it.
    std::string kind = kNewVehicle;
    if (!d.stockNumber.empty()) {
        // The number must be cut and trimmed exactly as distributionContext did when it filled the
        // map, or the look-up would miss.
        const auto at = vehicleKinds.find(trimmed(utf8::leftChars(d.stockNumber, 15)));
        if (at != vehicleKinds.end()) kind = at->second;
    }
    return distribute(d, codes, setup, customers.count(trimmed(d.customer)) > 0, kind);
}

// Must be given every document that `of` will be asked about: the customers and vehicle kinds are
// looked up for these documents only.
DistributionContext distributionContext(db::Session& session, const RoJournalCompany& company,
                                        const std::vector<RoDocument>& documents) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    DistributionContext c;
    const std::string code = trimmed(company.code);
    c.codes = readOperationCodes(session, code);
    // Without an integration record the defaults stay empty and the work goes on; clear_journal
    // later refuses lines whose needed default account is not named.
    if (const auto record = ledger::readIntegrationRecord(session, code))
        for (const auto& [field, account] : record->accounts) c.setup.defaults[field] = account;
    c.setup.tax = {company.country, company.province, company.options};
    c.setup.customerControlNumbers = optionOn(company.options, 56);

    // Sets, so that forty documents of one customer cost a single key in the look-up.
    std::set<std::string> customers, stock;
    for (const RoDocument& d : documents) {
        if (!trimmed(d.customer).empty()) customers.insert(trimmed(d.customer));
        if (!d.stockNumber.empty()) stock.insert(trimmed(utf8::leftChars(d.stockNumber, 15)));
    }
    // The documents' customers on file, looked up together in the
    // customer-number order.
    const std::vector<std::string> wantedCustomers(customers.begin(), customers.end());
    if (!wantedCustomers.empty()) {
        db::ScopedTable numbers(session, "cu001",
                                db::ScopedTable::privateAlias("oe_journal_customers"), "CU001E");
        // Both parts are padded to full width, making a 22-character key: company "AB" takes five
        // places, so customer "1234" begins at the sixth. Unpadded, the number would slide into
        // the company's part.
        std::vector<Value> keys;
        for (const std::string& number : wantedCustomers)
            keys.push_back(Value::character(utf8::padRight(code, kCompanyWidth) +
                                            utf8::padRight(number, kCustomerWidth)));
        // No fields are asked for, because a record number other than 0 already tells that the
        // customer is on file.
        const std::vector<db::Cursor::KeyedRow> found = numbers->seekEach(keys, {});
        for (size_t i = 0; i < wantedCustomers.size(); ++i)
            if (found[i].recno != 0) c.customers.insert(wantedCustomers[i]);
    }
    std::vector<std::string> wanted(stock.begin(), stock.end());
    // The order of the two calls matters: a stock number present in both tables takes its kind
    // from `ve001`, and `ve001h` sees only what is left. The inventory code is the front part of
    // both table names.
    vehicleKinds(session, company.vehicleInventory + "ve001", wanted, c.vehicleKinds);
    vehicleKinds(session, company.vehicleInventory + "ve001h", wanted, c.vehicleKinds);
    return c;
}

// Needs both the ledger switch and a country of exactly "CAN" or "USA"; a blank country turns the
// integration off even with the switch on.
bool journalIntegrationOn(db::Session& session, const RoJournalCompany& company) {
    if (!shell::ledgerIntegrationOn(session)) return false;
    const std::string country = trimmed(company.country);
    return country == "CAN" || country == "USA";
}

std::vector<ledger::SheetLine> roSheetLines(db::Session& session, const RoJournalCompany& company,
                                            const RoSelection& selection, long long bound) {
    std::vector<ledger::SheetLine> lines;
    if (selection.history) return lines;
    const std::vector<RoDocument> documents = readDocuments(
        session, journalFamily(session, selection, company.currentYear), company.code, bound,
        [&](const RoDocument& d) { return selected(selection, SelectionUse::Sheet, d); });
    const DistributionContext context = distributionContext(session, company, documents);
    for (const RoDocument& d : documents) {
        const Distribution shared = context.of(d);
        // The fourth value is true when the sign disagrees with the line's column: a debit-column
        // line of -25.00 or a credit-column line of 25.00. A debit of 25.00 and a credit of -25.00
        // give false; zero counts as a debit amount.
        for (const DistributionLine& l : shared.lines)
            lines.push_back({l.account, shared.description, l.amount,
                             l.debitColumn != (l.amount.sign() >= 0), l.field});
    }
    return lines;
}

std::vector<std::string> closeOutClosed(db::Session& session, const RoJournalCompany& company,
                                        std::vector<ledger::LedgerMessage>& messages) {
    std::vector<std::string> numbers;
    {
        db::Session::SettingsGuard guard(session);
        session.setDeleted(true);
        db::Query q(session);
        // Chosen by company and status alone, not by the documents just posted, so a closed
        // document left behind by an earlier run is tried again.
        q.from("oe001")
            .select("oe101")
            .where("oe100", db::CompareOp::Equal, Value::character(trimmed(company.code)))
            .where("oe147", db::CompareOp::Equal, Value::character("H"))
            .orderBy("oe101");
        // The numbers are collected in full and the cursor closed before the first move, so that
        // moving documents cannot disturb the walk.
        db::Cursor& closed = q.into("oe_journal_closed");
        for (closed.goTop(); !closed.eof(); closed.skip()) numbers.push_back(closed.text("oe101"));
        session.close("oe_journal_closed");
    }
    std::vector<std::string> moved;
    CloseOut closeOut(session, {trimmed(company.code), company.currentYear});
    for (const std::string& number : numbers) {
        // The try stands inside the loop so that a database error costs one document: it yields a
        // message and the next number is still tried.
        try {
            const CloseOutResult r = closeOut.run(number, 0);
            if (r.outcome == CloseOutOutcome::Moved) moved.push_back(number);
        } catch (const db::DbError& e) {
            messages.push_back(
                refusal("REPAIR ORDER " + number +
                        " COULD NOT BE MOVED TO HISTORY AND STAYS OPEN: " + e.what()));
        }
    }
    return moved;
}

// Every refusal returns before the commit, so neither marks nor close-out follow it.
RoPosting clear_journal(db::Session& session, const RoJournalCompany& company,
                        const RoSelection& selection, const ledger::JournalPosting& posting) {
    RoPosting out;
    const std::string code = trimmed(company.code);
    {
        db::Session::Transaction unit(session);
        const std::string batch =
            ledger::get_batch_number(session, code, shell::Drawer::OtherScreen);
        out.result.batchNumber = batch;
        const Generation family = journalFamily(session, selection, company.currentYear);
        const std::string table = family.table(RoTable::Header);
        // Held before the documents are read, so that the headers chosen are still the same when
        // they are marked below.
        db::holdWriteLock(session, table);
        // A register over an empty table leaves no row to post.
        const long long bound = posting.scope.bound > 0 ? posting.scope.bound : kNoRows;
        const std::vector<RoDocument> documents = readDocuments(
            session, family, code, bound,
            [&](const RoDocument& d) { return selected(selection, SelectionUse::Posting, d); });
        out.integration = journalIntegrationOn(session, company);

        // With the integration off the ledger part is skipped, yet the documents are still marked
        // and count as posted.
        if (out.integration && !documents.empty()) {
            const DistributionContext context = distributionContext(session, company, documents);
            const std::set<std::string> chart = chartAccounts(session, code);
            ledger::GlBatch gl;
            gl.year = posting.year();
            gl.period = posting.period;
            gl.batchNumber = batch;
            // Runs parallel to `documents` by index; `every` holds the same lines flat, for the
            // one check across the whole run.
            std::vector<Distribution> distributions;
            std::vector<DistributionLine> every;
            for (const RoDocument& d : documents) {
                distributions.push_back(context.of(d));
                every.insert(every.end(), distributions.back().lines.begin(),
                             distributions.back().lines.end());
            }
            // A default account the lines need and not named refuses the run
            // by its name before anything else.
            if (const std::vector<std::string> unnamed = ledger::unnamedFields(every);
                !unnamed.empty()) {
                out.result.messages = {ledger::integrationAccountsMissingMessage(unnamed)};
                return out;
            }
            // One message per account and role: an account missing in the same role on three
            // documents is reported once, with the first document's number.
            std::set<std::string> named;
            for (size_t i = 0; i < documents.size(); ++i) {
                const RoDocument& d = documents[i];
                const Distribution& dist = distributions[i];
                for (const DistributionLine& l : dist.lines) {
                    if (l.account.empty() || !chart.count(l.account)) {
                        const std::string key = l.account + "|" + roleName(l.role);
                        if (named.insert(key).second)
                            out.result.messages.push_back(
                                refusal("ACCOUNT [" + l.account + "] (" + roleName(l.role) +
                                        ") OF DOCUMENT " + d.number +
                                        " IS NOT IN THE CHART OF ACCOUNTS - NOTHING WAS POSTED"));
                        continue;
                    }
                    ledger::EntryLine e;
                    e.date = d.closed;
                    e.type = "INV";
                    e.description = std::string(utf8::leftChars(dist.description, 100));
                    e.controlNumber = dist.controlNumber;
                    // The side follows the sign alone and amounts are stored without it: -120.50
                    // becomes a credit of 120.50. A zero amount lands on the credit side.
                    if (l.amount.sign() > 0) {
                        e.debitAccount = l.account;
                        e.debitAmount = l.amount;
                    } else {
                        e.creditAccount = l.account;
                        e.creditAmount = -l.amount;
                    }
                    gl.lines.push_back(std::move(e));
                }
            }
            // All missing accounts are gathered first, so one run shows the full list, and the
            // batch is never handed over with lines left out.
            if (!out.result.messages.empty()) return out;
            ledger::PostingContext context2 = posting.context;
            context2.company = code;
            context2.userId = trimmed(company.userId);
            context2.integrationOn = true;
            context2.drawer = shell::Drawer::OtherScreen;
            ledger::PostingChecks checks;
            checks.integration = false;  // tested above, the journal's own way
            checks.closedPeriod = true;
            checks.accountLocks = true;
            const ledger::PostingResult posted =
                ledger::post_gl_batch(session, context2, gl, checks);
            if (!posted.posted) {
                out.result.messages = posted.messages;
                return out;
            }
            out.result.journalLines = posted.journalLines;
        }

        // The marks, in one pass of the claimed rows.
        {
            db::Session::SettingsGuard guard(session);
            session.setDeleted(true);
            OpenedTable headers(session, table, "oe_journal_marks");
            for (const RoDocument& d : documents) out.result.documents.push_back(d.recno);
            // The star is set in either case; the batch number is written only when the ledger
            // part applies.
            db::FieldValues marks = {{"oe185", Value::character("*")}};
            if (out.integration) marks.push_back({"oe1e5", Value::character(batch)});
            headers->replaceInRows(out.result.documents, marks);
        }
        // Ledger entries and marks become final together, so a document is not marked without its
        // entries.
        unit.commit();
        out.result.posted = true;
        // Tells of the ledger switch only. A company outside the two countries can have
        // `integration` false and this false as well.
        out.result.integrationOff = !shell::ledgerIntegrationOn(session);
    }
    // Runs even when no document was selected. Its messages join a result already posted, so
    // messages alone do not mean that the posting failed.
    out.closedOut = closeOutClosed(session, company, out.result.messages);
    return out;
}

RoJournalHost::RoJournalHost(RoJournalCompany company, RoPreview preview)
    : company_(std::move(company)), preview_(std::move(preview)) {}

// Choice 1 prints the detail form, any other choice the summary.
std::optional<long long> RoJournalHost::listing(db::Session& session,
                                                const ledger::ListingRequest& request) {
    const RoSelection s =
        selectionOf(request.types, request.history, request.nonUpdated, request.start, request.end);
    return print_invoice_register(
        session, company_, s, request.choice == 1 ? RegisterForm::Detail : RegisterForm::Summary,
        preview_, &listedNothing_);
}

std::vector<ledger::SheetLine> RoJournalHost::sheetLines(db::Session& session,
                                                         const ledger::DocumentScope& scope) {
    const RoSelection s =
        selectionOf(scope.types, scope.history, scope.nonUpdated, scope.start, scope.end);
    return roSheetLines(session, company_, s, scope.bound);
}

std::optional<bool> RoJournalHost::sheetIntegration(db::Session& session) {
    return journalIntegrationOn(session, company_);
}

ledger::JournalPostingResult RoJournalHost::post(db::Session& session,
                                                 const ledger::JournalPosting& posting) {
    const ledger::DocumentScope& scope = posting.scope;
    // History and non-updated are fixed to false here, whatever the scope says.
    const RoSelection s = selectionOf(scope.types, false, false, scope.start, scope.end);
    RoPosting done = clear_journal(session, company_, s, posting);
    // Kept on the host because the returned result does not carry the numbers; a refused run
    // leaves the list empty.
    closedOut_ = done.closedOut;
    return done.result;
}

}  // namespace torq::service

// The customer statements run: selection, totals per statement and lines.
#include "receivables/ar_statement_run.h"

#include <map>
#include <set>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout.h"
#include "platform/report/session_data.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_lines_io.h"
#include "receivables/receivable_tables.h"
#include "receivables/receivable_texts.h"

namespace torq::receivables {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;
using detail::trimmedRight;

namespace {

// The same width as the `vin` field of `detail_rpt`, where a group's name takes the place of a
// VIN.
constexpr size_t kGroupKeyWidth = 17;

// How many lines are read or worked between two words to the progress:
// often enough that the screen paints and takes a Cancel throughout, the
// progress window itself holding back its repaints to its own pace.
constexpr long long kLinesBetweenTelling = 16;

// Tells `progress` (when there is one) that the `done`-th unit of its
// stretch is finished, every kLinesBetweenTelling units; false when the
// run is to stop.
bool told(framework::RunProgress* progress, long long done) {
    // Without a progress there is nothing to cancel, so the work always goes on.
    if (!progress) return true;
    // Units 16, 32 and so on are reported; those between only ask for a stop, so Cancel is noticed
    // at the next unit and not after up to sixteen.
    if (done % kLinesBetweenTelling == 0) return progress->progressed(done);
    return !progress->stopRequested();
}

// Reads all of a company's lines of one kind. `read` belongs to the caller, so the count runs on
// from the open items into the history. After a Cancel the list may be cut short, and the caller
// must check for that before using it.
std::vector<ReceivableLine> companyLines(db::Session& session, const std::string& company,
                                         bool history, framework::RunProgress* progress,
                                         long long& read) {
    std::vector<ReceivableLine> lines;
    ScopedTable table(session, lineTable(history), history ? kHistoryOrder : kOpenItemOrder);
    const std::string key = padded(company, kCompanyWidth);
    if (trimmed(company).empty() || !table->seek(key)) return lines;
    const std::string companyField = lineField(0, history);
    const db::Condition same([&](const db::Cursor& c) {
        // The stop is part of the condition, which is why the result of `told` can be ignored in
        // the scan below.
        return c.padded(companyField) == key && !(progress && progress->stopRequested());
    });
    table->scan({{}, same, true}, [&](db::Cursor& c) {
        lines.push_back(detail::readLine(c, history));
        told(progress, ++read);
    });
    return lines;
}

// Fixed widths make the text comparison go by customer first and by invoice second, and keep one
// number from running into the other. Both tables must be read in this same order for the merge to
// work.
std::string mergeKey(const ReceivableLine& l) {
    return padded(l.account, kAccountWidth) + padded(l.document, 7);
}

// The result is used as an index into arrays of four buckets, the request's as well as the
// totals'.
int bucketOf(Date asOf, Date date) {
    return int(ledger::ageBucket(ageInDays(asOf, date)));
}

struct Customer {
    bool found = false;
    std::string group;
    std::string key;  // cu101, or cu1d9 without a VIN
    NameFields name;
};

// Customers by number, each looked up once. A run that meets many
// customers reads the company's whole directory once instead of seeking
// each one, which a database server answers far faster.
class Customers {
  public:
    Customers(db::Session& session, const std::string& company, framework::RunProgress* progress)
        : table_(session, "cu001", "CU001E"),
          company_(padded(company, kCompanyWidth)),
          progress_(progress) {}
    // The reference stays good while further customers are looked up, because a map does not move
    // its entries on insertion. Numbers not on file are remembered too, with `found` false, so
    // they are not sought again.
    const Customer& find(const std::string& number) {
        auto it = known_.find(number);
        if (it != known_.end()) return it->second;
        // Only numbers not yet known are counted: the first 64 are sought one by one, and the 65th
        // sets off the full read. The flag is set before the read, so it is tried just once.
        if (!loadedAll_ && ++seeks_ > kSeeksBeforeReadingAll) {
            loadedAll_ = true;
            if (table_->seek(company_)) {
                // The directory is read under the stretch under way, its
                // count kept: the screen paints and Cancel stops the read.
                long long read = 0;
                const db::Condition same([&](const db::Cursor& r) {
                    return r.padded("cu100") == company_ &&
                           !(progress_ && progress_->stopRequested());
                });
                table_->scan({{}, same, true}, [&](db::Cursor& r) {
                    // Leaves entries that are already known alone, so references handed out
                    // earlier keep their contents. The trimmed customer number is the key that
                    // `find` is asked for.
                    known_.try_emplace(trimmedRight(r.text("cu1d9")), describe(r));
                    if (progress_ && ++read % kLinesBetweenTelling == 0)
                        progress_->progressed(progress_->completed());
                });
            }
            it = known_.find(number);
            if (it != known_.end()) return it->second;
        }
        Customer c;
        // After the full read a number still missing counts as not on file without another seek.
        if (!loadedAll_ && table_->seek(company_ + padded(number, kAccountWidth)))
            c = describe(*table_);
        return known_.emplace(number, std::move(c)).first->second;
    }

  private:
    static constexpr int kSeeksBeforeReadingAll = 64;

    static Customer describe(const db::Cursor& r) {
        Customer c;
        c.found = true;
        c.group = r.text("cu1a0");
        // A customer without a VIN is identified by number, so the statement still has a key to be
        // grouped by.
        c.key = trimmed(r.text("cu101")).empty() ? r.text("cu1d9") : r.text("cu101");
        c.name = {r.text("cu102"), r.text("cu103"), r.text("cu104"),
                  r.text("cu105"), r.text("cu106"), r.text("cu107"),
                  r.text("cu108"), r.text("cu109"), r.text("cu111")};
        return c;
    }

    ScopedTable table_;
    std::string company_;
    framework::RunProgress* progress_;
    std::map<std::string, Customer> known_;
    int seeks_ = 0;
    bool loadedAll_ = false;
};

// The totals and the invoice list of one statement over `rows`.
struct Totals {
    Decimal owning, buckets[4];
    std::string invoiceList;
};

// Sums the rows per invoice first and ages each invoice as a whole afterwards, since its earliest
// date is known only once all rows have been seen.
Totals totalsOf(const std::vector<const ReceivableLine*>& rows, const StatementRunRequest& r) {
    struct Invoice {
        Date date;
        Decimal balance;
    };
    // Keeps the invoices as first met in `rows`, because the map sorts them by text and the
    // invoice list is to follow the rows.
    std::vector<std::string> order;
    std::map<std::string, Invoice> invoices;
    for (const ReceivableLine* l : rows) {
        auto [it, added] = invoices.try_emplace(l->document, Invoice{l->date, Decimal()});
        if (added) order.push_back(l->document);
        // An empty date never replaces a real one, and a real one replaces an empty one, so a
        // single undated row does not decide an invoice's age.
        if (!l->date.isEmpty() && (it->second.date.isEmpty() || l->date < it->second.date))
            it->second.date = l->date;
        it->second.balance += l->amount;
    }
    Totals t;
    std::set<std::string> listed;
    for (const std::string& number : order) {
        const Invoice& i = invoices[number];
        const int b = bucketOf(r.asOf, i.date);
        // An invoice in a bucket that was not asked for counts neither in the amount owing nor in
        // the invoice list. With only the oldest bucket chosen, 50.00 current and 70.00 at 95 days
        // give 70.00 owing.
        if (!r.buckets[size_t(b)]) continue;
        t.buckets[b] += i.balance;
        t.owning += i.balance;
        if (r.asOf == r.today && listed.insert(number).second)
            t.invoiceList += "[ ]" + padded(number, 7) + "  ";
    }
    return t;
}

}  // namespace

// Works in stretches: read, merge, select, total, then build lines. No line is added before the
// totals are complete, as whether a line is kept depends on them. Without an as-of date, only the
// header is filled.
Statement statementRun(db::Session& session, const StatementRunRequest& r,
                       framework::RunProgress* progress) {
    Statement out;
    StatementHeader& h = out.header;
    h.dealerName = r.dealerName;
    h.asOf = r.asOf;
    readStatementLetterhead(session, h);
    if (r.asOf.isEmpty()) return out;

    // Selection: the open rows, merged with history unless as of today.
    long long read = 0;
    if (progress) progress->begin(QStringLiteral("Lines"), 0);
    const std::vector<ReceivableLine> open =
        companyLines(session, r.company, false, progress, read);
    const std::vector<ReceivableLine> history =
        r.asOf == r.today ? std::vector<ReceivableLine>()
                          : companyLines(session, r.company, true, progress, read);
    if (progress && progress->stopRequested()) return out;
    // Every stretch below tells its progress too, and stops on Cancel with
    // no line kept: the run prints nothing of a selection cut short.
    std::vector<const ReceivableLine*> merged;
    for (size_t i = 0, j = 0; i < open.size() || j < history.size();) {
        // History goes first only when its key is strictly smaller, so open rows lead on equal
        // keys. The pointers refer into `open` and `history`, which must stay unchanged until the
        // end of the run.
        if (j == history.size() || (i < open.size() && !(mergeKey(history[j]) < mergeKey(open[i]))))
            merged.push_back(&open[i++]);
        else
            merged.push_back(&history[j++]);
    }
    Customers customers(session, r.company, progress);
    const std::string group = trimmedRight(r.group);
    std::vector<const ReceivableLine*> selected;  // AR001x
    if (progress)
        progress->begin(QStringLiteral("Lines selected"), static_cast<long long>(merged.size()));
    long long worked = 0;
    for (const ReceivableLine* l : merged) {
        if (!told(progress, ++worked)) return out;
        if (l->date > r.asOf) continue;
        const std::string_view number = l->account;
        // `rfind` with position 0 tests the start of the number only: "S-104" is in the sales
        // class, "104S-" is not. With `all`, numbers with no such prefix are taken as well.
        const bool inClass = r.all || (r.sales && number.rfind("S-", 0) == 0) ||
                             (r.service && number.rfind("V-", 0) == 0) ||
                             (r.parts && number.rfind("P-", 0) == 0);
        if (!inClass) continue;
        if (!group.empty()) {
            // The customer is looked up only when a group was asked for; otherwise the file is not
            // read until the lines are built.
            const Customer& c = customers.find(l->account);
            if (!c.found || trimmedRight(c.group) != group) continue;
        }
        selected.push_back(l);
    }
    // Catches a Cancel during the last lookup, which would otherwise leave a selection based on an
    // incomplete directory.
    if (progress && progress->stopRequested()) return out;

    // Totals per customer, or once over the whole group.
    std::map<std::string, Totals> totals;
    std::map<std::string, std::string> statementOf;  // customer -> customer whose totals apply
    if (!group.empty()) {
        if (!selected.empty()) {
            // A group has one set of totals, kept under the customer of the first selected row.
            // Every member points to it, so that customer's name block also stands on the group's
            // lines.
            totals[selected.front()->account] = totalsOf(selected, r);
            for (const ReceivableLine* l : selected)
                statementOf[l->account] = selected.front()->account;
        }
    } else {
        std::map<std::string, std::vector<const ReceivableLine*>> byCustomer;
        for (const ReceivableLine* l : selected) byCustomer[l->account].push_back(l);
        for (auto& [number, rows] : byCustomer) {
            totals[number] = totalsOf(rows, r);
            statementOf[number] = number;
        }
    }
    std::map<std::pair<std::string, std::string>, Decimal> balances;
    // Summed over every selected row whatever its age, so an invoice counts as settled by its full
    // balance and not by the buckets chosen.
    for (const ReceivableLine* l : selected) balances[{l->account, l->document}] += l->amount;

    const std::string typed = trimmedRight(r.customer);
    if (progress)
        progress->begin(QStringLiteral("Statement lines"), static_cast<long long>(selected.size()));
    worked = 0;
    for (const ReceivableLine* l : selected) {
        if (!told(progress, ++worked)) {
            out.lines.clear();
            return out;
        }
        // The typed customer limits only the lines, after the totals are made, so within a group
        // the figures still cover all its members.
        if (!typed.empty() && l->account != typed) continue;
        // Here the row's own date decides, while totalsOf ages an invoice by its earliest date.
        if (!r.buckets[size_t(bucketOf(r.asOf, l->date))]) continue;
        if (balances[{l->account, l->document}].isZero()) continue;
        const std::string& owner = statementOf[l->account];
        const Totals& t = totals[owner];
        // Statements that owe nothing or are in credit are left out of a general run, but a
        // customer asked for by number gets one regardless.
        if (typed.empty() && t.owning <= Decimal()) continue;
        const Customer& c = customers.find(owner);
        StatementLine s;
        // All lines of a group share its name as their key, so statementEnds takes them as one
        // statement.
        s.vin = group.empty() ? c.key : std::string(utf8::leftChars(group, kGroupKeyWidth));
        s.invoice = l->document;
        s.transtype = l->type;
        s.transdate = l->date;
        s.transmemo = memoText(*l);
        s.amount = amountText(l->type, l->amount);
        s.currencycd = currencyText(l->currency);
        s.remarks = l->remarks;
        s.name = c.found ? statementNameBlock(c.name) : NameBlock{};
        s.owning = t.owning;
        s.current = t.buckets[0];
        s.over30days = t.buckets[1];
        s.over60days = t.buckets[2];
        s.over90days = t.buckets[3];
        s.invoicelist = t.invoiceList;
        out.lines.push_back(std::move(s));
    }
    return out;
}

namespace {

// Where each statement of `lines` ends: the index after its last line.
std::vector<size_t> statementEnds(const std::vector<StatementLine>& lines) {
    // Goes by a change of `vin` between neighbours, so a statement's lines must stand together.
    // Keys A, A, B give the ends 2 and 3; no lines give no ends.
    std::vector<size_t> ends;
    for (size_t i = 1; i <= lines.size(); ++i)
        if (i == lines.size() || lines[i].vin != lines[i - 1].vin) ends.push_back(i);
    return ends;
}

QString statementsText(long long n) {
    return framework::RunProgress::count(n) + (n == 1 ? " statement" : " statements");
}

}  // namespace

void closeStatementCursors(db::Session& session) {
    for (const char* alias : {"header1", "detail_rpt"})
        if (session.isOpen(alias)) session.close(alias);
}

// Builds the lines, fills the cursors and renders them, counting whole statements rather than
// rows. On Cancel during the render, the statements finished so far are kept and rendered anew.
PrintedStatements renderStatementRun(db::Session& session, const StatementRunRequest& request,
                                     const report::Layout& layout,
                                     const report::RenderOptions& options,
                                     framework::RunProgress& progress) {
    PrintedStatements out;
    Statement statement = statementRun(session, request, &progress);
    // Checked before the empty test, because a cancelled run has no lines either and would be
    // reported as having nothing to list.
    if (progress.stopRequested()) {
        out.result = {framework::RunProgress::cancelledNote(0, 0, "statements printed"), true, {}};
        return out;
    }
    if (statement.lines.empty()) {
        out.result.note = QStringLiteral("Nothing to list");
        return out;
    }
    const std::vector<size_t> ends = statementEnds(statement.lines);
    out.statements = static_cast<long long>(ends.size());
    // A statement is finished once the row after its last line has been
    // read (the render places a row's band only as the next one comes). A
    // layout that numbers its pages of a total reads the rows twice: the
    // first run lays the statements out, the second prints them.
    const long long rows = static_cast<long long>(statement.lines.size());
    size_t finished = 0, laidOut = 0;
    bool printing = false;
    report::RenderOptions watched = options;
    watched.keepGoing = [&](long long done, long long total) {
        // A total above the row count means two passes with one running count. With 3 rows and a
        // total of 6, counts 0 to 2 lay out, and from 3 on the printing counts again from 0.
        const bool second = total > rows && done >= rows;
        if (second || total <= rows) {
            // Starts the printing stretch just once, although this is called again and again.
            if (!printing) {
                progress.begin(QStringLiteral("Statements"), out.statements);
                finished = 0;
                printing = true;
            }
        } else if (done == 0) {
            progress.begin(QStringLiteral("Statements laid out"), out.statements);
        }
        const long long at = second ? done - rows : done;
        // The two passes are counted apart, so a Cancel while laying out leaves `finished` at 0
        // and nothing is printed. With ends 2 and 3, the first statement counts at 3, not at 2.
        size_t& reached = printing ? finished : laidOut;
        while (reached < ends.size() && at > static_cast<long long>(ends[reached])) ++reached;
        return progress.progressed(static_cast<long long>(reached));
    };
    buildStatementCursors(session, statement);
    try {
        report::SessionData data(session, "detail_rpt");
        out.document = report::renderDocument(layout, data, watched);
        // The callback cannot count the last statement, as no row follows it; a render that
        // returns has finished them all.
        out.printed = out.statements;
    } catch (const report::RenderCancelled&) {
        // The finished statements alone, rendered again whole.
        out.printed = static_cast<long long>(finished);
        out.document = report::Document();
        if (finished > 0) {
            // Cuts the lines at the end of the last finished statement: with ends 2, 5 and 6 and
            // two finished, the first five rows remain. The cursors are then rebuilt to match.
            statement.lines.resize(ends[finished - 1]);
            buildStatementCursors(session, statement);
            report::SessionData data(session, "detail_rpt");
            // Uses the caller's options, not `watched`, whose callback would see the stop still
            // requested and break off this render as well.
            out.document = report::renderDocument(layout, data, options);
        }
        out.result = {framework::RunProgress::cancelledNote(out.printed, out.statements,
                                                            "statements printed"),
                      true,
                      {}};
        return out;
    } catch (...) {
        // Any other error closes the cursors before it is passed on; after a finished or cancelled
        // render they are left open.
        closeStatementCursors(session);
        throw;
    }
    out.result.note = statementsText(out.printed) + " printed.";
    return out;
}

}  // namespace torq::receivables

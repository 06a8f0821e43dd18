// The commission records: declaration, append, look-up and removal, and
// the deal rows with their share of the deal's commission.
#include "customers/commission_records.h"

#include "customers/customer_tables.h"
#include "framework/app_globals.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::customers {
namespace {

using F = db::FieldDecl;

// Declares the cm001 table and holds the reads and writes made on its rows. A row can start as a
// typed adjustment or as one slot of a deal, and its one-character marks then steer it: "+" in
// cm118 offers it to payroll, "*" there says a pay run took it, "*" in cm119 says it is cleared,
// and "*" in cm120 protects a commission set by hand. The functions open the table under one
// shared alias and close it on leaving, so one that calls another must first let its own table go.
// Writes to existing rows take the lock first and throw kRecordInUse when it is refused; no
// function here opens a unit of work, which is left to the caller.
constexpr const char* kAlias = "commission_records";

// The one shape shared by the money columns of cm001: width 10 with two decimals.
F amount(std::string name, std::string caption) {
    return F::numeric(std::move(name), 10, 2, std::move(caption));
}

// The table under this module's alias, closed again when the scope ends.
class CommissionTable : public db::ScopedTable {
  public:
    // Opens in CM001A order, by company, person, document and sequence. A caller that needs the
    // rows of one customer switches to CM001B itself.
    explicit CommissionTable(db::Session& session)
        : ScopedTable(session, "cm001", kAlias, "CM001A") {}
};

// Builds the full twenty-character CM001A key, 5 + 5 + 7 + 3. Parts are padded on the right, so
// the sequence must be passed as stored: "  1" finds the row, while "1" would become "1  " and
// miss it.
std::string key(std::string_view company, std::string_view salesperson, std::string_view document,
                std::string_view sequence) {
    return utf8::padRight(std::string(company), 5) + utf8::padRight(std::string(salesperson), 5) +
           utf8::padRight(std::string(document), 7) + utf8::padRight(std::string(sequence), 3);
}

CommissionRecord current(const db::Cursor& c) {
    CommissionRecord r;
    r.company = c.text("cm100");
    r.salesperson = c.text("cm101");
    r.document = c.text("cm102");
    r.sequence = c.text("cm103");
    r.customer = c.text("cm104");
    r.type = c.text("cm105");
    r.date = c.date("cm106");
    r.total = c.decimal("cm107");
    r.currency = c.text("cm108");
    r.province = c.text("cm109");
    r.commission = c.decimal("cm110");
    r.amount = c.decimal("cm111");
    r.discount = c.decimal("cm112");
    r.freight = c.decimal("cm113");
    r.gst = c.decimal("cm114");
    r.pst = c.decimal("cm115");
    r.posted = c.text("cm116");
    r.voided = c.text("cm117");
    r.payroll = c.text("cm118");
    r.cleared = c.text("cm119");
    r.adjusted = c.text("cm120");
    r.role = c.text("cm121");
    r.dealText = c.text("cm122");
    r.dealDate = c.date("cm123");
    r.dealAmount = c.decimal("cm124");
    r.payRun = c.text("cm125");
    r.employee = c.text("cm126");
    r.recno = c.recno();
    return r;
}

}  // namespace

void declareCommissionTables(db::Catalogue& catalogue) {
    db::TableDecl table{
        "cm001",
        {F::character("cm100", 5, "Company"), F::character("cm101", 5, "Salesperson"),
         F::character("cm102", 7, "Document"), F::character("cm103", 3, "Sequence"),
         F::character("cm104", 17, "Customer number"), F::character("cm105", 3, "Type"),
         F::date("cm106", "Date"), amount("cm107", "Total"), F::character("cm108", 3, "Currency"),
         F::character("cm109", 3, "Province"), amount("cm110", "Commission"),
         amount("cm111", "Amount"), amount("cm112", "Discount"), amount("cm113", "Freight"),
         amount("cm114", "GST"), amount("cm115", "PST"),
         F::character("cm116", 1, "Posted to the ledger")},
        {{"CM001A", "cm100+cm101+cm102+cm103"}, {"CM001B", "cm100+cm104+cm101+cm121"}},
        kCustomerTablesStep};
    // These ten fields carry kCommissionStep, while the table itself carries kCustomerTablesStep.
    // Moving one into the list above would lose that difference.
    for (const F& f : {F::character("cm117", 1, "Void"), F::character("cm118", 1, "Payroll state"),
                       F::character("cm119", 1, "Cleared"), F::character("cm120", 1, "Adjusted"),
                       F::character("cm121", 5, "Role"), F::character("cm122", 7, "Deal number"),
                       F::date("cm123", "Deal date"), amount("cm124", "Deal amount"),
                       F::character("cm125", 6, "Payroll number"),
                       F::character("cm126", 6, "Employee number")})
        table.fields.push_back(f.addedIn(kCommissionStep));
    table.caption = "Commission records";
    table.companyField = "cm100";
    catalogue.declare(db::DatabaseKind::Company, table);
}

// Writes the record as given and returns the new row's number. It neither checks the figures nor
// looks for a row with the same key, so callers do that beforehand, as save_commission_adjustment
// does with the signs.
long long append_commission_record(db::Session& session, const CommissionRecord& r) {
    CommissionTable cm001(session);
    cm001->append({{"cm100", Value::character(r.company)},
                   {"cm101", Value::character(r.salesperson)},
                   {"cm102", Value::character(r.document)},
                   {"cm103", Value::character(r.sequence)},
                   {"cm104", Value::character(r.customer)},
                   {"cm105", Value::character(r.type)},
                   {"cm106", Value::date(r.date)},
                   {"cm107", Value::numeric(r.total)},
                   {"cm108", Value::character(r.currency)},
                   {"cm109", Value::character(r.province)},
                   {"cm110", Value::numeric(r.commission)},
                   {"cm111", Value::numeric(r.amount)},
                   {"cm112", Value::numeric(r.discount)},
                   {"cm113", Value::numeric(r.freight)},
                   {"cm114", Value::numeric(r.gst)},
                   {"cm115", Value::numeric(r.pst)},
                   {"cm116", Value::character(r.posted)},
                   {"cm117", Value::character(r.voided)},
                   {"cm118", Value::character(r.payroll)},
                   {"cm119", Value::character(r.cleared)},
                   {"cm120", Value::character(r.adjusted)},
                   {"cm121", Value::character(r.role)},
                   {"cm122", Value::character(r.dealText)},
                   {"cm123", Value::date(r.dealDate)},
                   {"cm124", Value::numeric(r.dealAmount)},
                   {"cm125", Value::character(r.payRun)},
                   {"cm126", Value::character(r.employee)}});
    return cm001->recno();
}

std::optional<CommissionRecord> find_commission_record(db::Session& session,
                                                       std::string_view company,
                                                       std::string_view salesperson,
                                                       std::string_view document,
                                                       std::string_view sequence) {
    CommissionTable cm001(session);
    if (!cm001->seek(key(company, salesperson, document, sequence))) return std::nullopt;
    return current(*cm001.operator->());
}

bool remove_commission_record(db::Session& session, std::string_view company,
                              std::string_view salesperson, std::string_view document,
                              std::string_view sequence) {
    CommissionTable cm001(session);
    if (!cm001->seek(key(company, salesperson, document, sequence))) return false;
    // Set up before the lock is tried, so the row is released on every way out, including a throw
    // from the writes below.
    db::UnlockOnExit release(*cm001.operator->());
    if (!cm001->lock()) throw db::DbError(db::err::kRecordInUse, "cm001");
    // Both index keys begin with cm100, so blanking it takes the row out of its company's group in
    // either order. It also tells readers by record number that the row is gone, since
    // read_commission_record returns such a row with an empty company.
    cm001->replace("cm100", "");
    cm001->markDeleted();
    return true;
}

std::optional<CommissionRecord> read_commission_record(db::Session& session, long long recno) {
    CommissionTable cm001(session);
    if (recno <= 0 || recno > cm001->recordCount()) return std::nullopt;
    cm001->go(recno);
    // The cursor must have landed on the very row asked for. The deleted mark is not tested, so a
    // caller has to treat an empty company as a removed row.
    if (cm001->eof() || cm001->recno() != recno) return std::nullopt;
    return current(*cm001.operator->());
}

// Fills a record in memory and writes nothing. The fields for role, deal and payroll are not set
// here and keep the record's defaults.
CommissionRecord adjustment_record(std::string_view company, std::string_view person,
                                   std::string_view control, std::string_view type, Date date,
                                   std::string_view currency, const Decimal& commission,
                                   const Decimal& amount, const Decimal& discount,
                                   const Decimal& freight, const Decimal& gst, const Decimal& pst) {
    CommissionRecord r;
    r.company = std::string(company);
    r.salesperson = std::string(person);
    r.document = std::string(control);
    r.sequence = "  1";
    r.customer = "V-0000000";
    r.type = std::string(type);
    r.date = date;
    // Must stay the same sum as commission_total, which the entry uses for its sign test.
    r.total = amount - discount + freight + gst + pst;
    r.currency = std::string(currency);
    r.province = "ON";
    r.commission = commission;
    r.amount = amount;
    r.discount = discount;
    r.freight = freight;
    r.gst = gst;
    r.pst = pst;
    // The mark that change_commission also sets; write_deal_commission_rows leaves cm110 alone on
    // rows that carry it.
    r.adjusted = "*";
    return r;
}

namespace {

// Positions the table on a live row under its lock and rewrites `values`.
bool rewrite(db::Session& session, long long recno, const db::FieldValues& values) {
    CommissionTable cm001(session);
    if (recno <= 0 || recno > cm001->recordCount()) return false;
    cm001->go(recno);
    // A deleted row counts as gone here, unlike in read_commission_record.
    if (cm001->eof() || cm001->recno() != recno || cm001->isDeleted()) return false;
    db::UnlockOnExit release(*cm001.operator->());
    // A refused lock throws, so that false keeps the single meaning of no such live row.
    if (!cm001->lock()) throw db::DbError(db::err::kRecordInUse, "cm001");
    cm001->replace(values);
    return true;
}

// Takes a row out of the table as shared rows leave it.
void removeCurrent(db::Cursor& cm001) {
    db::UnlockOnExit release(cm001);
    if (!cm001.lock()) throw db::DbError(db::err::kRecordInUse, "cm001");
    // The same two steps as in remove_commission_record, for a cursor already standing on the row;
    // the two must stay alike.
    cm001.replace("cm100", "");
    cm001.markDeleted();
}

}  // namespace

bool change_commission(db::Session& session, long long recno, const Decimal& commission) {
    // Changes the commission and its hand-made mark together. Without the mark, the next
    // write_deal_commission_rows would put the deal's computed share back.
    return rewrite(session, recno,
                   {{"cm110", Value::numeric(commission)}, {"cm120", Value::character("*")}});
}

bool set_commission_void(db::Session& session, long long recno, bool voided) {
    // A recalled row gets a blank, which reads back as empty text. That is what readyForPayroll
    // looks for, so a void row stays out of payroll until it is recalled.
    return rewrite(session, recno, {{"cm117", Value::character(voided ? "*" : " ")}});
}

void mark_commissions_cleared(db::Session& session, const std::vector<long long>& recnos,
                              bool posted) {
    db::FieldValues marks{{"cm119", Value::character("*")}};
    if (posted) marks.push_back({"cm116", Value::character("*")});
    // With nothing to mark, the table is not even opened.
    if (recnos.empty()) return;
    // The rows together: one lock call and a few statements however many
    // the journal marks.
    CommissionTable cm001(session);
    // lockRows answers with the rows it could not lock. A single one stops the call before the
    // first mark is written, so the journal's rows are marked together or not at all.
    if (!cm001->lockRows(recnos).empty()) throw db::DbError(db::err::kRecordInUse, "cm001");
    cm001->replaceInRows(recnos, marks);
}

int give_back_payroll_commissions(db::Session& session, std::string_view company,
                                  std::string_view payRun, std::string_view employee) {
    // Payroll rows are recognised by pay run and employee; with either blank there is nothing to
    // tell them by, so no row is touched.
    if (utf8::trimRight(payRun).empty() || utf8::trimRight(employee).empty()) return 0;
    std::vector<long long> imported;
    {
        // The settings hold for the query alone and are put back at the end of this block, before
        // the rewrites. Exact comparison keeps pay run "12" from matching "123".
        db::Session::SettingsGuard keep(session);
        session.setExact(true);
        session.setDeleted(true);
        db::Query q(session);
        q.from("cm001")
            .selectRecordNumber("recno")
            .where("cm100", db::CompareOp::Equal, Value::character(std::string(company)))
            .where("cm118", db::CompareOp::Equal, Value::character("*"))
            .where("cm125", db::CompareOp::Equal, Value::character(std::string(payRun)))
            .where("cm126", db::CompareOp::Equal, Value::character(std::string(employee)));
        // The numbers are gathered first and the rows changed afterwards, because the change
        // clears the very fields this query selects on.
        q.each([&](const std::vector<Value>& row) {
            imported.push_back(std::stoll(row[0].asDecimal().toString(0)));
        });
    }
    int given = 0;
    // "+" makes the row ready for payroll again and the emptied fields cut its tie to the old pay
    // run. A row that has gone since the query is passed over and not counted.
    for (long long recno : imported)
        if (rewrite(session, recno,
                    {{"cm118", Value::character("+")},
                     {"cm125", Value::character("")},
                     {"cm126", Value::character("")}}))
            ++given;
    return given;
}

namespace {

bool readyForPayroll(const db::Cursor& c, Date first, Date last) {
    if (c.isDeleted() || !c.text("cm117").empty() || c.text("cm118") != "+") return false;
    const Date date = c.date("cm106");
    // Both ends of the period count: a row dated on `first` or on `last` is ready. A row without a
    // date is not, whatever the period.
    return !date.isEmpty() && !(date < first) && !(last < date);
}

}  // namespace

std::vector<CommissionRecord> ready_payroll_commissions(db::Session& session,
                                                        std::string_view company,
                                                        std::string_view salesperson, Date first,
                                                        Date last) {
    std::vector<CommissionRecord> ready;
    if (utf8::trimRight(company).empty() || utf8::trimRight(salesperson).empty()) return ready;
    db::Session::SettingsGuard keep(session);
    // The seek below gives ten characters of a twenty-character key, so it needs partial matching.
    // The guard restores the caller's setting on return.
    session.setExact(false);
    session.setDeleted(true);
    CommissionTable cm001(session);
    const std::string prefix = utf8::padRight(std::string(utf8::trimRight(company)), 5) +
                               utf8::padRight(std::string(utf8::trimRight(salesperson)), 5);
    if (!cm001->seek(prefix)) return ready;
    // Ends at the first row of another company or person. Rows that are not ready lie between the
    // others in this order, so they are skipped without ending the walk.
    for (; !cm001->eof() && cm001->padded("cm100") + cm001->padded("cm101") == prefix;
         cm001->skip())
        if (readyForPayroll(*cm001.operator->(), first, last))
            ready.push_back(current(*cm001.operator->()));
    return ready;
}

PayrollCommissionMarks mark_payroll_commissions(db::Session& session, std::string_view company,
                                                std::string_view salesperson, Date first,
                                                Date last, std::string_view payRun,
                                                std::string_view employee) {
    PayrollCommissionMarks marks;
    // Starts as 0.00, so a period without ready rows still gives a total with two decimals.
    marks.total = Decimal::fromScaled(0, 2);
    // This list is taken without locks and serves as a list of candidates; each row is judged
    // again below. The call also closes its table before this function opens the same alias.
    const std::vector<CommissionRecord> ready =
        ready_payroll_commissions(session, company, salesperson, first, last);
    if (ready.empty()) return marks;
    CommissionTable cm001(session);
    for (const CommissionRecord& r : ready) {
        cm001->go(r.recno);
        if (cm001->eof() || cm001->recno() != r.recno) continue;
        // Made anew for each row, so the lock is given up at the end of the pass and also on the
        // `continue` below.
        db::UnlockOnExit release(*cm001.operator->());
        if (!cm001->lock()) throw db::DbError(db::err::kRecordInUse, "cm001");
        // Read again under the lock: another import may have taken it.
        if (!readyForPayroll(*cm001.operator->(), first, last) ||
            cm001->text("cm101") != r.salesperson || cm001->text("cm100") != r.company)
            continue;
        // give_back_payroll_commissions finds the rows by exactly these three values, so the two
        // functions must change together.
        cm001->replace({{"cm118", Value::character("*")},
                        {"cm125", Value::character(std::string(payRun))},
                        {"cm126", Value::character(std::string(employee))}});
        marks.recnos.push_back(r.recno);
        // The amount is read from the locked row, not from the earlier list, so a commission
        // changed in between is counted at its new value. Rows skipped above add nothing.
        marks.total += cm001->decimal("cm110");
    }
    return marks;
}

DealCommissionShare deal_commission_share(db::Session& session, const db::Cursor& deal,
                                          std::string_view companyOptions) {
    DealCommissionShare share;
    share.commission = deal.decimal("cu1a6");
    // The view need not end in a zero byte, so its length is passed along.
    share.byHeadCount = framework::optionAllowed(
        QString::fromUtf8(companyOptions.data(), static_cast<qsizetype>(companyOptions.size())),
        140);
    db::ScopedTable cu002(session, "cu002", "commission_cu002", "CU002A");
    // When the deal has no live cu002 row, `split` and the percentages keep the defaults of
    // DealCommissionShare.
    if (cu002->seek(deal.padded("cu100") + deal.padded("cu1d9")) && !cu002->isDeleted()) {
        share.split = cu002->logical("cu2p3");
        const char* percents[] = {"cu2o6", "cu2o7", "cu2o8"};
        for (int i = 0; i < 3; ++i) share.percents[i] = cu002->decimal(percents[i]);
    }
    return share;
}

std::vector<Decimal> slot_commissions(const DealCommissionSlots& deal,
                                      const DealCommissionShare& share) {
    const Decimal zero = Decimal::fromScaled(0, 2);
    std::vector<Decimal> shares(3, zero);
    // The order salesperson 1, salesperson 2, manager is shared with share.percents and with the
    // roles in write_deal_commission_rows, which pair up by index.
    const bool filled[] = {!utf8::trimRight(deal.salesperson1).empty(),
                           !utf8::trimRight(deal.salesperson2).empty(),
                           !utf8::trimRight(deal.manager).empty()};
    const Decimal total = share.commission.rounded(2);
    // Without a split the whole commission goes to the first salesperson. If that slot is blank
    // nobody receives it, even when the others are filled.
    if (!share.split) {
        if (filled[0]) shares[0] = total;
        return shares;
    }
    int count = 0;
    int last = -1;
    for (int i = 0; i < 3; ++i)
        if (filled[i]) {
            ++count;
            last = i;
        }
    // Needed before the last line: with no slot filled `last` is still -1 and would index outside
    // the vector.
    if (count == 0) return shares;
    Decimal given = zero;
    // Stops short of the last filled slot, whose own percentage is therefore not used. By head
    // count, 100.00 among three gives 33.33 and 33.33 here and leaves 33.34. By percentages,
    // 1000.00 with 60 and 30 in two filled slots gives 600.00 here and leaves 400.00.
    for (int i = 0; i < last; ++i) {
        if (!filled[i]) continue;
        shares[i] = share.byHeadCount
                        ? (total / Decimal::fromInt(count)).rounded(2)
                        : (total * share.percents[i] / Decimal::fromInt(100)).rounded(2);
        given += shares[i];
    }
    // The last filled slot takes the rest, so the shares add up to the
    // deal's commission whatever the rounding or the percentages leave.
    shares[last] = (total - given).rounded(2);
    return shares;
}

int write_deal_commission_rows(db::Session& session, const DealCommissionSlots& deal,
                               const DealCommissionShare& share) {
    if (utf8::trimRight(deal.company).empty() || utf8::trimRight(deal.customer).empty()) return 0;
    struct Slot {
        const char* role;
        const char* sequence;
        std::string person;
    };
    // The sequence keeps the CM001A keys apart when one person fills two slots of the same deal,
    // since company, person and document are then equal.
    const Slot roles[] = {{"SMAN1", "  1", deal.salesperson1},
                          {"SMAN2", "  2", deal.salesperson2},
                          {"-MGR-", "  3", deal.manager}};
    // Cut to seven characters, the width of cm102 and cm122, which both receive it.
    const std::string stock(utf8::leftChars(utf8::trimRight(deal.stockNumber), 7));
    const std::string prefix = utf8::padRight(deal.company, 5) + utf8::padRight(deal.customer, 17);
    const std::vector<Decimal> commissions = slot_commissions(deal, share);
    int appended = 0;
    for (size_t k = 0; k < std::size(roles); ++k) {
        const Slot& slot = roles[k];
        const std::string person(utf8::trimRight(slot.person));
        bool kept = false;
        {
            // This block closes the table before append_commission_record below opens it again
            // under the same alias.
            CommissionTable cm001(session);
            cm001->setOrder("CM001B");
            // Rows are sorted into two lists during the walk and changed after it. Removing one
            // blanks cm100, the head of the CM001B key being walked, and would shift the row under
            // the cursor.
            std::vector<long long> stale;
            std::vector<long long> mine;
            for (cm001->seek(prefix);
                 !cm001->eof() && cm001->padded("cm100") + cm001->padded("cm104") == prefix;
                 cm001->skip()) {
                // Rows with another role, such as those of the other two slots, are left for their
                // own pass or left alone.
                if (cm001->text("cm121") != slot.role) continue;
                const bool uncleared = cm001->text("cm119").empty();
                if (!person.empty() && cm001->text("cm101") == person) {
                    // A cleared row of the same person also counts as kept: it is not rewritten,
                    // but it prevents a second row for the slot. A cleared row of a former person
                    // stays as it is and the new person gets a row of their own.
                    kept = true;
                    if (uncleared) mine.push_back(cm001->recno());
                } else if (uncleared) {
                    stale.push_back(cm001->recno());
                }
            }
            // Uncleared rows of someone no longer in the slot go, and so do all uncleared rows of
            // the role when the slot is now blank.
            for (long long recno : stale) {
                cm001->go(recno);
                removeCurrent(*cm001.operator->());
            }
            for (long long recno : mine) {
                cm001->go(recno);
                db::UnlockOnExit release(*cm001.operator->());
                if (!cm001->lock()) throw db::DbError(db::err::kRecordInUse, "cm001");
                db::FieldValues values{{"cm102", Value::character(stock)},
                                       {"cm106", Value::date(deal.delivered)},
                                       {"cm122", Value::character(stock)},
                                       {"cm123", Value::date(deal.delivered)},
                                       {"cm124", Value::numeric(deal.sellingPrice)}};
                // A commission changed by hand on the adjustment entry stays.
                if (cm001->text("cm120") != "*")
                    values.push_back({"cm110", Value::numeric(commissions[k])});
                cm001->replace(values);
            }
        }
        // A blank slot needs no row, and a kept one has been dealt with above.
        if (person.empty() || kept) continue;
        CommissionRecord r;
        r.company = deal.company;
        r.salesperson = person;
        r.document = stock;
        r.sequence = slot.sequence;
        r.customer = deal.customer;
        r.type = "INV";
        r.date = deal.delivered;
        r.posted = "*";
        r.commission = commissions[k];
        r.role = slot.role;
        r.dealText = stock;
        r.dealDate = deal.delivered;
        r.dealAmount = deal.sellingPrice;
        append_commission_record(session, r);
        // The count covers new rows; updated and removed ones are not in it, so 0 does not mean
        // that nothing changed.
        ++appended;
    }
    return appended;
}

}  // namespace torq::customers

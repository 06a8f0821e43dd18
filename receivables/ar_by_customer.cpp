// The receivables by customer as of a date.
#include "receivables/ar_by_customer.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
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

namespace {

// What the report shows of a customer; all blank but the number when the
// customer is not on file.
struct CustomerDescription {
    // Separates a customer whose fields are blank from one that is not on file; the funding test
    // relies on it.
    bool found = false;
    std::string number, vin, stockno, name, address, restel, bustel, paymentMethod;
};

// First "A", initial "B", last "C" and company "D" print as "A B C [D]". The company stands
// without brackets only when all three personal parts are blank.
std::string printedName(const db::Cursor& c) {
    const std::string first = trimmed(c.text("cu102")), initial = trimmed(c.text("cu103")),
                      last = trimmed(c.text("cu104")), company = trimmed(c.text("cu105"));
    if (first.empty() && initial.empty() && last.empty() && !company.empty()) return company;
    std::string name = trimmed(first + " " + initial) + " " + last;
    if (!company.empty()) name += " [" + company + "]";
    return name;
}

// The separators are written even around blank parts, so a customer on file without an address
// still gets a text that is not empty.
std::string addressOf(const db::Cursor& c) {
    return trimmed(c.text("cu106")) + " " + trimmed(c.text("cu107")) + ", " +
           trimmed(c.text("cu108")) + ", " + trimmed(c.text("cu109")) + "   " +
           trimmed(c.text("cu111"));
}

// Customers by number, from the connected company's table or, for an
// inter-company line, the second company's; each looked up once. A report
// that meets many customers reads the company's whole directory once
// instead of seeking each one, which a database server answers far faster.
class Customers {
  public:
    // Keeps references to the session and the request, so both must outlive this object.
    Customers(db::Session& session, const CustomerReportRequest& request)
        : session_(session), request_(request) {}

    // The returned reference stays valid while this object lives, since map entries do not move
    // when others are added. Callers depend on this when they hold a description across further
    // lookups.
    const CustomerDescription& of(const std::string& number, bool away) {
        // Without a second company's prefix, inter-company customers are looked up at home too.
        away = away && !request_.interCompanyPrefix.empty();
        const int side = away ? 1 : 0;
        auto& known = known_[side];
        auto it = known.find(number);
        if (it != known.end()) return it->second;
        db::Cursor& c = table(side);
        // The same company number is used as the key in either table; only the table name differs.
        const std::string companyKey = padded(request_.company, kCompanyWidth);
        // The first 64 numbers not yet known are sought one by one; the 65th triggers the full
        // read. Each side counts separately, so a few inter-company customers do not cause a read
        // of the second directory.
        if (!loadedAll_[side] && ++seeks_[side] > kSeeksBeforeReadingAll) {
            // Set before the seek, so a table without rows for the company is not tried again.
            loadedAll_[side] = true;
            if (c.seek(companyKey)) {
                const db::Condition same(
                    [&](const db::Cursor& r) { return r.padded("cu100") == companyKey; });
                c.scan({{}, same, true}, [&](db::Cursor& r) {
                    // An entry already present is kept, which leaves references handed out earlier
                    // unchanged. Where two rows share a number, the first in index order counts.
                    known.try_emplace(detail::trimmedRight(r.text("cu1d9")), describe(r));
                });
            }
            it = known.find(number);
            if (it != known.end()) return it->second;
        }
        CustomerDescription d;
        d.number = number;
        // After a full read, a number that is still unknown is not on file, so no seek is made and
        // the description carries the number alone.
        if (!loadedAll_[side] && c.seek(companyKey + padded(number, kAccountWidth)))
            d = describe(c);
        // Misses are stored as well, so a missing customer costs one search however many lines
        // name it.
        return known.emplace(number, std::move(d)).first->second;
    }

  private:
    static constexpr int kSeeksBeforeReadingAll = 64;

    // Opened at the first lookup and kept open after it, so the second company's table is not
    // touched unless a line calls for it.
    db::Cursor& table(int side) {
        std::optional<ScopedTable>& t = tables_[side];
        if (!t) t.emplace(session_, (side ? request_.interCompanyPrefix : "") + "cu001", "CU001E");
        return **t;
    }

    static CustomerDescription describe(const db::Cursor& c) {
        CustomerDescription d;
        d.found = true;
        d.number = trimmed(c.text("cu1d9"));
        d.vin = trimmed(c.text("cu101"));
        // A customer without this value shows its number in its place, so the column is blank only
        // when both are.
        if (d.vin.empty()) d.vin = d.number;
        d.stockno = trimmed(c.text("cu1a7"));
        d.name = printedName(c);
        d.address = addressOf(c);
        d.restel = trimmed(c.text("cu112"));
        d.bustel = trimmed(c.text("cu113"));
        d.paymentMethod = trimmed(c.text("cu191"));
        return d;
    }

    db::Session& session_;
    const CustomerReportRequest& request_;
    std::optional<ScopedTable> tables_[2];
    // Index 0 is the connected company and index 1 the second one, as in the other arrays. The
    // same number may stand for different customers on the two sides, so they must not share a
    // map.
    std::map<std::string, CustomerDescription> known_[2];
    int seeks_[2] = {0, 0};
    bool loadedAll_[2] = {false, false};
};

// The group's account of each member that is not its group's first
// customer: the first customer of each group name in index order, equal
// names in the order in which they were added.
std::map<std::string, std::string> groupAccounts(db::Session& session, const std::string& company) {
    // The record number breaks ties between equal group names, which makes the choice of first
    // customer repeatable.
    struct Member {
        std::string group, number;
        long long recno;
    };
    std::vector<Member> members;
    ScopedTable table(session, "cu001", "CU001D");
    const std::string key = padded(company, kCompanyWidth);
    if (table->seek(key)) {
        const db::Condition same([&](const db::Cursor& c) { return c.padded("cu100") == key; });
        table->scan({{}, same, true}, [&](db::Cursor& c) {
            // Customers without a group name stay out, or all of them would fall into one nameless
            // group.
            const std::string group = trimmed(c.text("cu1a0"));
            if (!group.empty()) members.push_back({group, trimmed(c.text("cu1d9")), c.recno()});
        });
    }
    // Brings each group together with its earliest record in front, which the backward walk below
    // needs.
    std::stable_sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
        return std::tie(a.group, a.recno) < std::tie(b.group, b.recno);
    });
    std::map<std::string, std::string> accounts;
    for (size_t i = 0; i < members.size(); ++i) {
        // Walks back to the start of the member's group. If "100" at record 5 and "200" at record
        // 9 share a group, the result holds only "200" to "100"; a customer that is absent from
        // the result keeps its own number.
        size_t first = i;
        while (first > 0 && members[first - 1].group == members[i].group) --first;
        if (first != i && members[i].number != members[first].number)
            accounts.emplace(members[i].number, members[first].number);
    }
    return accounts;
}

// The lines of the merged work list: every open line of the company that
// passes the line test, then each history invoice's passing lines when they
// do not sum to 0.00; with a group name a member's lines under the group's
// account. Visited in table order.
template <class Visit>
void selectLines(db::Session& session, const CustomerReportRequest& request, Customers& customers,
                 Visit&& visit) {
    // A blank company or an empty date selects nothing, so callers get an empty result and no
    // error.
    if (trimmed(request.company).empty() || request.asOf.isEmpty()) return;
    const std::string account = trimmed(request.account);
    const auto passes = [&](const ReceivableLine& l) {
        // A line dated on the as-of date itself still counts; only later ones are left out.
        if (l.date > request.asOf) return false;
        if (!account.empty() && trimmed(l.receivableAccount) != account) return false;
        if (request.funding) {
            // The lookup uses the line's own customer number, because grouping comes after this
            // test. A member is therefore judged by its own payment method, not by that of the
            // group's first customer.
            const CustomerDescription& c = customers.of(trimmed(l.account), l.interCompany);
            if (!c.found || c.paymentMethod != "FINANCE" || l.funding != "**") return false;
        }
        return true;
    };
    std::map<std::string, std::string> groups;
    if (request.groupName) groups = groupAccounts(session, request.company);
    // Changes the account alone; the inter-company flag stays, and it still decides in which table
    // the new number is looked up.
    const auto regroup = [&](ReceivableLine& l) {
        if (groups.empty()) return;
        auto it = groups.find(trimmed(l.account));
        if (it != groups.end()) l.account = it->second;
    };
    const std::string key = padded(request.company, kCompanyWidth);
    for (bool history : {false, true}) {
        if (history && request.history == CustomerReportRequest::History::None) continue;
        // With this set, history invoices are passed on even when their lines sum to 0.00.
        const bool settledToo = request.history == CustomerReportRequest::History::All;
        ScopedTable table(session, lineTable(history), history ? kHistoryOrder : kOpenItemOrder);
        if (!table->seek(key)) continue;
        const std::string companyField = lineField(0, history);
        const db::Condition same(
            [&](const db::Cursor& c) { return c.padded(companyField) == key; });
        // History lines wait here until their invoice is complete, since whether any of them
        // counts depends on the sum of all.
        std::vector<ReceivableLine> invoice;
        Decimal sum;
        // The sum covers only lines that passed the test. An invoice of 500.00 with a later
        // payment of -500.00 sums to 500.00 at a date between the two and is passed on; once the
        // as-of date reaches the payment it sums to 0.00 and is dropped.
        const auto flush = [&] {
            if (settledToo || !sum.isZero())
                for (ReceivableLine& l : invoice) {
                    // Grouping waits until here because the scan recognises an invoice by its
                    // original account. Changed earlier, the stored account would no longer match
                    // the next line's, and the invoice would be split.
                    regroup(l);
                    visit(l);
                }
            invoice.clear();
            sum = Decimal();
        };
        table->scan({{}, same, true}, [&](db::Cursor& c) {
            ReceivableLine l = detail::readLine(c, history);
            // Open items need no sum and are passed on one at a time.
            if (!history) {
                if (!passes(l)) return;
                regroup(l);
                visit(l);
                return;
            }
            // Runs before the line test, so a line that is itself rejected still closes the
            // invoice before it.
            if (!invoice.empty() &&
                (invoice.front().account != l.account || invoice.front().document != l.document))
                flush();
            if (!passes(l)) return;
            sum += l.amount;
            invoice.push_back(std::move(l));
        });
        // The last invoice has no following line to close it.
        if (history) flush();
    }
}

// The line's customer under its number after grouping.
const CustomerDescription& describe(Customers& customers, const ReceivableLine& l) {
    // After grouping this finds the group's first customer, so all of the group's lines show one
    // name and one address.
    return customers.of(trimmed(l.account), l.interCompany);
}

std::string shownVin(const CustomerDescription& c, bool groupName) {
    // With grouping on, the value is shown only if its second character is a hyphen: "A-123"
    // stays, while "1234" becomes blank.
    if (groupName && (c.vin.size() < 2 || c.vin[1] != '-')) return std::string();
    return c.vin;
}

bool byName(const std::string& aName, const std::string& aNumber, const std::string& bName,
            const std::string& bNumber) {
    // The number decides between customers who print the same name, which keeps their rows apart
    // in the sorted list.
    return std::tie(aName, aNumber) < std::tie(bName, bNumber);
}

}  // namespace

std::vector<CustomerSummaryRow> receivablesByCustomer(db::Session& session,
                                                      const CustomerReportRequest& request) {
    Customers customers(session, request);
    std::vector<CustomerSummaryRow> rows;
    // Holds row positions, not pointers, because `rows` may move its elements as it grows.
    std::map<std::pair<std::string, std::string>, size_t> byCurrency;
    const auto rowFor = [&](const CustomerDescription& c, const std::string& currency) {
        CustomerSummaryRow r;
        r.customerno = c.number;
        r.vin = shownVin(c, request.groupName);
        r.stockno = c.stockno;
        r.cname = c.name;
        r.ccustaddress = c.address;
        r.ccurrency = currency;
        // The row is moved in and its position returned; amounts are added by the caller.
        rows.push_back(std::move(r));
        return rows.size() - 1;
    };
    selectLines(session, request, customers, [&](const ReceivableLine& l) {
        const CustomerDescription& c = describe(customers, l);
        const std::string currency = trimmed(l.currency);
        // The zero is a placeholder, replaced at once when the key is new. One lookup thus serves
        // both the first line of a customer and currency and all later ones.
        auto [it, added] = byCurrency.try_emplace(std::make_pair(c.number, currency), 0);
        if (added) it->second = rowFor(c, currency);
        rows[it->second].amounts.add(l.amount, request.asOf, l.date, request.buckets);
    });
    // The company is tested again because this part does not go through the line selection.
    if (request.undeposited && !trimmed(request.company).empty()) {
        ScopedTable payments(session, "ar004", "AR004A");
        const std::string key = padded(request.company, kCompanyWidth);
        if (payments->seek(key)) {
            const db::Condition same([&](const db::Cursor& c) { return c.padded("ar400") == key; });
            struct Payment {
                std::string customer, currency;
                Date date;
                Decimal amount;
            };
            // Payments are gathered first and matched afterwards, so no customer lookup happens in
            // the middle of the scan.
            std::vector<Payment> found;
            payments->scan({{}, same, true}, [&](db::Cursor& c) {
                // A payment with anything in this field is passed over.
                if (!trimmed(c.text("ar407")).empty()) return;
                found.push_back({trimmed(c.text("ar401")), trimmed(c.text("ar404")),
                                 c.value("ar402").asDate(), c.value("ar403").asDecimal()});
            });
            for (const Payment& p : found) {
                // Payments are looked up on the inter-company side, which falls back to the home
                // table when no prefix is set.
                const CustomerDescription& c = customers.of(p.customer, true);
                const std::string vin = shownVin(c, request.groupName);
                auto it = std::find_if(rows.begin(), rows.end(), [&](const CustomerSummaryRow& r) {
                    return r.customerno == c.number && r.vin == vin && r.stockno == c.stockno;
                });
                // A customer with payments but no selected lines gets a row of its own. It is not
                // entered in `byCurrency`; later payments find it through the search above.
                const size_t at =
                    it != rows.end() ? size_t(it - rows.begin()) : rowFor(c, p.currency);
                rows[at].amounts.add(p.amount, request.asOf, p.date, request.buckets);
            }
        }
    }
    // Must follow the payments, since they can bring a total to zero or away from it. Positions
    // held in `byCurrency` are no longer valid after this.
    std::erase_if(rows, [](const CustomerSummaryRow& r) { return r.amounts.totaldue.isZero(); });
    // Rows equal in name and number, such as one customer in two currencies, keep the order in
    // which they were created.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CustomerSummaryRow& a, const CustomerSummaryRow& b) {
                         return byName(a.cname, a.customerno, b.cname, b.customerno);
                     });
    return rows;
}

CustomerDetailReport receivablesByCustomerDetail(db::Session& session,
                                                 const CustomerReportRequest& request) {
    Customers customers(session, request);
    std::vector<ReceivableLine> lines;
    selectLines(session, request, customers, [&](const ReceivableLine& l) { lines.push_back(l); });
    // Brings open items and history together, which the selection delivers one table after the
    // other. With grouping on, the lines of a group's members mix by document under the shared
    // account.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const ReceivableLine& a, const ReceivableLine& b) {
                         return std::tie(a.company, a.account, a.document, a.line) <
                                std::tie(b.company, b.account, b.document, b.line);
                     });
    CustomerDetailReport report;
    for (const ReceivableLine& l : lines) {
        const CustomerDescription& c = describe(customers, l);
        CustomerDetailRow r;
        r.customerno = c.number;
        r.vin = shownVin(c, request.groupName);
        r.custname = c.name;
        r.restel = c.restel;
        r.bustel = c.bustel;
        r.invoice = l.document;
        r.transtype = l.type;
        r.transdate = l.date;
        r.transmemo = memoText(l);
        r.remarks = l.remarks;
        r.aracct = l.receivableAccount;
        r.artype = l.funding;
        r.amount = amountText(l.type, l.amount);
        r.currencycd = currencyText(l.currency);
        r.amounts.add(l.amount, request.asOf, l.date, request.buckets);
        // A row whose columns add up to zero is left out before the totals, so the totals match
        // the rows listed.
        if (r.amounts.totaldue.isZero()) continue;
        // Must come before the next statement, which moves the row away.
        report.totals += r.amounts;
        report.rows.push_back(std::move(r));
    }
    // The stable sort keeps the invoice and line order set above within each customer.
    std::stable_sort(report.rows.begin(), report.rows.end(),
                     [](const CustomerDetailRow& a, const CustomerDetailRow& b) {
                         return byName(a.custname, a.customerno, b.custname, b.customerno);
                     });
    return report;
}

AgedAmounts receivableTotalsAsOf(db::Session& session, const CustomerReportRequest& request) {
    // Used only by the funding test here; without that option no customer is looked up.
    Customers customers(session, request);
    AgedAmounts totals;
    selectLines(session, request, customers, [&](const ReceivableLine& l) {
        // Nothing is dropped by line, as a line whose columns add up to zero would not change the
        // sums.
        totals.add(l.amount, request.asOf, l.date, request.buckets);
    });
    return totals;
}

std::string customerReportSelection(bool detail, Date asOf, const std::string& account) {
    ValueSettings settings;
    settings.century = true;
    std::string text = std::string(detail ? "Detail" : "Summary") +
                       " Listing  AsOf: " + toText(Value::date(asOf), settings);
    if (!trimmed(account).empty()) text += "  for G/L Account: " + trimmed(account);
    return text;
}

namespace {

// Cuts by characters and not bytes, so a multi-byte character at the limit is not split.
Value textOf(std::string_view t, size_t width) {
    return Value::character(std::string(utf8::leftChars(t, width)));
}

void buildHeader(db::Session& session, const CustomerReportHeader& header) {
    using F = db::FieldDecl;
    // Closes the cursors of both reports, because `summary_rpt` has a different layout in each. It
    // also means that a summary built after a detail leaves no old `detail_rpt` open.
    for (const char* alias : {"header1", "summary_rpt", "detail_rpt"})
        if (session.isOpen(alias)) session.close(alias);
    db::Cursor& h = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 120), F::character("rpt103", 120),
                                  F::character("rpt104", 120)}));
    h.append({{"rpt100", textOf(header.title, 60)},
              {"rpt101", textOf(header.dealerName, 45)},
              {"rpt102", textOf(header.address, 120)},
              {"rpt103", textOf(header.selection, 120)},
              {"rpt104", textOf(header.second, 120)}});
}

}  // namespace

void buildCustomerSummaryCursors(db::Session& session, const CustomerReportHeader& header,
                                 const std::vector<CustomerSummaryRow>& rows) {
    using F = db::FieldDecl;
    // Must run before `summary_rpt` is created, as it closes any cursor of that name.
    buildHeader(session, header);
    std::vector<db::FieldDecl> fields = {F::character("customerno", 17), F::character("vin", 17),
                                         F::character("stockno", 15), F::character("cname", 45)};
    for (db::FieldDecl& f : ledger::agedAmountFields()) fields.push_back(std::move(f));
    fields.push_back(F::character("ccurrency", 3));
    fields.push_back(F::character("ccustaddress", 100));
    db::Cursor& s = session.createCursor("summary_rpt", db::TableDecl("summary_rpt", fields));
    for (const CustomerSummaryRow& r : rows) {
        db::FieldValues values = {{"customerno", textOf(r.customerno, 17)},
                                  {"vin", textOf(r.vin, 17)},
                                  {"stockno", textOf(r.stockno, 15)},
                                  {"cname", textOf(r.cname, 45)}};
        // The empty prefix must agree with the field names declared above; the detail's totals use
        // "t" in both places instead.
        ledger::addAgedAmounts(values, "", r.amounts);
        values.push_back({"ccurrency", textOf(r.ccurrency, 3)});
        values.push_back({"ccustaddress", textOf(r.ccustaddress, 100)});
        s.append(values);
    }
    // Appending leaves the cursor on the last row, and a reader expects to start at the first.
    s.goTop();
}

void buildCustomerDetailCursors(db::Session& session, const CustomerReportHeader& header,
                                const CustomerDetailReport& report) {
    using F = db::FieldDecl;
    buildHeader(session, header);
    // Here `summary_rpt` holds the totals alone. The "t" prefix keeps its column names apart from
    // those of `detail_rpt`.
    db::Cursor& t = session.createCursor(
        "summary_rpt", db::TableDecl("summary_rpt", ledger::agedAmountFields("t")));
    db::FieldValues totals;
    ledger::addAgedAmounts(totals, "t", report.totals);
    // Appended even when the report has no rows, so there is one row of totals in every case.
    t.append(totals);
    std::vector<db::FieldDecl> fields = {
        F::character("customerno", 17), F::character("vin", 17),
        F::character("invoice", 7),     F::character("transtype", 3),
        F::date("transdate"),           F::character("transmemo", 15),
        F::character("amount", 13),     F::character("currencycd", 4),
        F::character("remarks", 20),    F::character("aracct", 8),
        F::character("artype", 2),      F::character("custname", 45),
        F::character("restel", 17),     F::character("bustel", 17)};
    for (db::FieldDecl& f : ledger::agedAmountFields()) fields.push_back(std::move(f));
    db::Cursor& d = session.createCursor("detail_rpt", db::TableDecl("detail_rpt", fields));
    for (const CustomerDetailRow& r : report.rows) {
        // The widths repeat those of the declaration above; a change to one must be made in the
        // other.
        db::FieldValues values = {
            {"customerno", textOf(r.customerno, 17)}, {"vin", textOf(r.vin, 17)},
            {"invoice", textOf(r.invoice, 7)},        {"transtype", textOf(r.transtype, 3)},
            {"transdate", Value::date(r.transdate)},  {"transmemo", textOf(r.transmemo, 15)},
            {"amount", textOf(r.amount, 13)},         {"currencycd", textOf(r.currencycd, 4)},
            {"remarks", textOf(r.remarks, 20)},       {"aracct", textOf(r.aracct, 8)},
            {"artype", textOf(r.artype, 2)},          {"custname", textOf(r.custname, 45)},
            {"restel", textOf(r.restel, 17)},         {"bustel", textOf(r.bustel, 17)}};
        ledger::addAgedAmounts(values, "", r.amounts);
        d.append(values);
    }
    // Both cursors are rewound, as each was left on its last appended row.
    t.goTop();
    d.goTop();
}

}  // namespace torq::receivables

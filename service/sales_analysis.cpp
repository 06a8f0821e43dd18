// The service sales analysis builders: one ordered read, groups in memory.
#include "service/sales_analysis.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "service/opened_table.h"

namespace torq::service {

using F = db::FieldDecl;

namespace {

// One report type's texts, with the header or line field its rows are grouped by.
struct TypeTexts {
    const char* heading;
    const char* field;
    const char* title;
    const char* column;
};

// The position in this table is the report type itself. The switch in sa100 and the limits in
// saType and saHeading rely on this order, so a moved row changes which key is built for a type.
const std::array<TypeTexts, 7> kTypes = {{
    {"Sales by Postal Code", "oe113", "SALES BY POSTAL CODE", "POSTAL CODE"},
    {"Sales by Vehicle Year", "oe119", "SALES BY VEHICLE YEAR", "VEHICLE YEAR"},
    {"Sales by Vehicle Make", "oe120", "SALES BY VEHICLE MAKE", "VEHICLE MAKE"},
    {"Sales by Vehicle Model", "oe121", "SALES BY VEHICLE MODEL", "VEHICLE MODEL"},
    {"Sales by Vehicle Mileage", "oe128", "SALES BY VEHICLE MILEAGE", "VEHICLE MILEAGE"},
    {"Sales by Service Advisor", "oe133", "SALES BY SERVICE ADVISOR", "SERVICE ADVISOR"},
    {"Sales by Operation Code", "oe203", "SALES BY OPERATION CODE", "OPERATION CODE"},
}};

// The same width as the column tmp100, which takes the key in the detail cursor.
constexpr size_t kKeyWidth = 20;

bool usa(std::string_view country) {
    return utf8::trim(country) == "USA";
}

// Cuts long texts and pads short ones, so keys can be compared as whole strings. Two values that
// agree in their first 20 characters fall into one group.
std::string key20(std::string_view text) {
    return utf8::padRight(utf8::leftChars(text, kKeyWidth), kKeyWidth);
}

// The accounts the analysis leaves out.
bool specialAccount(std::string_view customer) {
    const std::string_view c = utf8::trim(customer);
    return c == "[C.I.A.]" || c == "[C.O.D.]" || c == "[INTERNAL]" || c == "[OTHER]";
}

// The values serve as indexes into Figures::sums and Figures::counts, so their order must stay
// customer pay, warranty, internal.
enum class Kind { CustomerPay, Warranty, Internal };
Kind kindOf(std::string_view code) {
    // A blank or unknown code counts as customer pay. sa100 passes the document type oe146 here,
    // sa200 the pay type oe217 of the line.
    const std::string_view c = utf8::trim(code);
    if (c == "WR") return Kind::Warranty;
    if (c == "IN") return Kind::Internal;
    return Kind::CustomerPay;
}

// Amounts are added up in cents: every amount read has two decimals.
using Cents = long long;
Cents cents(const Value& amount) {
    return amount.asDecimal().scaled(2);
}
Decimal money(Cents c) {
    return Decimal::fromScaled(c, 2);
}

// A count of 0 gives 0 whatever the sum is, which avoids a division by zero. A sum of 1000 cents
// over 3 gives 3.33.
Decimal average(Cents sum, long long count) {
    if (count == 0) return Decimal();
    return (money(sum) / Decimal::fromInt(count)).rounded(2);
}

// The figures of one group, and of the whole run.
struct Figures {
    // Documents of the chosen period in sa100, but labour lines in sa200.
    long long visits = 0;
    Cents sums[3] = {0, 0, 0};  // customer pay, warranty, internal
    // Only rows of that kind are counted, while in sa100 a sum can also take amounts from
    // documents of another kind. The customer-pay average divides sums[0] by counts[0].
    long long counts[3] = {0, 0, 0};
    // The comparison period keeps customer-pay money only, as the reports show nothing but its
    // average.
    Cents compareSum = 0;
    long long compareCount = 0;
    void clear() { *this = Figures(); }
};

// Reports the share of rows read when its whole percentage changes.
class Progress {
  public:
    // Keeps a reference to the callback, so the callback must outlive this object.
    Progress(const ProgressText& out, long long total) : out_(out), total_(total) {}
    void read(long long n) {
        // Without a callback nothing is reported, and a total of 0 leaves before the division
        // below.
        if (!out_ || total_ <= 0) return;
        const int percent = int(n * 100 / total_);
        // With 300 rows, row 1 reports 0%, row 2 is silent and row 3 reports 1%. Starting last_ at
        // -1 is what lets the first 0% through.
        if (percent == last_) return;
        last_ = percent;
        out_("Percent complete: " + std::to_string(percent) + "%", percent);
    }

  private:
    const ProgressText& out_;
    long long total_;
    int last_ = -1;
};

// The report cursors, the header filled.
void createCursors(db::Session& session, const SaRequest& request, int type, const Figures& all) {
    const bool operation = type == kSaOperationCode;
    std::string title = kTypes[size_t(type)].title;
    std::string column = kTypes[size_t(type)].column;
    // Matches saPostalKey, which groups by five characters for the USA and by three elsewhere.
    if (type == 0 && usa(request.country)) {
        title = "SALES BY ZIP CODE";
        column = "ZIP CODE";
    }
    db::TableDecl header{kSaHeader,
                         {F::character("rpt100", 60), F::character("rpt101", 45),
                          F::character("rpt102", 120), F::character("rpt103", 15)}};
    // Added before the remaining fields so that the description heading stands right after the key
    // heading rpt103.
    if (operation) header.fields.push_back(F::character("rpt103a", 45));
    for (const F& f : {F::character("rpt104", 20), F::character("rpt105", 50),
                       F::numeric("rpt106", 12, 2), F::numeric("rpt107", 12, 2)})
        header.fields.push_back(f);
    ValueSettings dates;
    dates.century = true;
    dates.dateFormat = request.dateFormat;
    // The last two figures are averages over the whole run, so `all` must be complete before this
    // call. For a reversed period it is still empty and both averages are 0.
    db::FieldValues row = {{"rpt100", Value::character(title)},
                           {"rpt101", Value::character(request.dealerName)},
                           {"rpt102", Value::character(request.address)},
                           {"rpt103", Value::character(column)},
                           {"rpt104", Value::character("UserID")},
                           {"rpt105", Value::character("From: " + dtoc(request.from, dates) +
                                                       "  To: " + dtoc(request.to, dates))},
                           {"rpt106", Value::numeric(average(all.sums[0], all.counts[0]))},
                           {"rpt107", Value::numeric(average(all.compareSum, all.compareCount))}};
    if (operation) row.push_back({"rpt103a", Value::character("DESCRIPTION")});
    session.createCursor(kSaHeader, header).append(row);

    db::TableDecl detail{kSaDetail, {F::character("tmp100", 20)}};
    if (operation) detail.fields.push_back(F::character("tmp100a", 40));
    // The sums of a busy group pass 999,999.99 within a year: the money
    // columns are wide enough for any sum of the history's amounts.
    for (const F& f :
         {F::numeric("tmp101", 8), F::numeric("tmp102", 14, 2), F::numeric("tmp103", 14, 2),
          F::numeric("tmp104", 14, 2), F::numeric("tmp105", 12, 2), F::numeric("tmp106", 12, 2)})
        detail.fields.push_back(f);
    // Left without rows here; writeGroups fills it.
    session.createCursor(kSaDetail, detail);
}

// One closed group: its row unless every figure is 0.
struct GroupRow {
    std::string key, description;
    Figures figures;
};

// The visits are tested on their own because amounts can cancel out: a group with one document of
// 0.00 is still written. A group seen only in the comparison period has no visits or sums, so it
// stays only if its comparison average is not 0.
bool hasFigures(const Figures& f, const Decimal& avg, const Decimal& compareAvg) {
    return f.visits != 0 || f.sums[0] != 0 || f.sums[1] != 0 || f.sums[2] != 0 || !avg.isZero() ||
           !compareAvg.isZero();
}

// Needs the detail cursor that createCursors opens. Returns the number of rows written, which can
// be less than the number of groups.
int writeGroups(db::Session& session, const std::vector<GroupRow>& groups, bool operation) {
    db::Cursor& detail = session.cursor(kSaDetail);
    int written = 0;
    for (const GroupRow& g : groups) {
        const Figures& f = g.figures;
        const Decimal avg = average(f.sums[0], f.counts[0]);
        const Decimal compareAvg = average(f.compareSum, f.compareCount);
        if (!hasFigures(f, avg, compareAvg)) continue;
        db::FieldValues row = {{"tmp100", Value::character(g.key)},
                               {"tmp101", Value::numeric(Decimal::fromInt(f.visits))},
                               {"tmp102", Value::numeric(money(f.sums[0]))},
                               {"tmp103", Value::numeric(money(f.sums[1]))},
                               {"tmp104", Value::numeric(money(f.sums[2]))},
                               {"tmp105", Value::numeric(avg)},
                               {"tmp106", Value::numeric(compareAvg)}};
        if (operation) row.push_back({"tmp100a", Value::character(g.description)});
        detail.append(row);
        ++written;
    }
    // Leaves the detail cursor selected and on its first row.
    session.select(kSaDetail);
    detail.goTop();
    return written;
}

// The walk over the ordered source rows: a new group whenever the key's
// first 20 characters change.
class GroupWalk {
  public:
    explicit GroupWalk(std::vector<GroupRow>& groups) : groups_(groups) {}
    // Compares with the last group only, so the rows must come sorted by key; otherwise one key
    // would open several groups. The reference returned holds only until the next call, since
    // adding a group can move the vector's elements.
    Figures& at(const std::string& key) {
        if (!open_ || key != groups_.back().key) {
            groups_.push_back({key, {}, {}});
            open_ = true;
        }
        return groups_.back().figures;
    }

  private:
    std::vector<GroupRow>& groups_;
    bool open_ = false;
};

struct Selection {
    SaPeriods periods;
    std::string company;
};

Selection selection(const SaRequest& request) {
    // The company is padded to five characters because sa100 compares it with the padded oe100 and
    // puts it at the front of its seek keys.
    return {saPeriods(request.from, request.to), utf8::padRight(utf8::trim(request.company), 5)};
}

}  // namespace

int saType(int reportType) {
    // A type outside the table falls back to 0, so the result can be used as an index into kTypes.
    return reportType >= 0 && reportType <= 6 ? reportType : 0;
}

std::string saHeading(int reportType) {
    // Unlike saType, an unknown type gets a general heading here instead of that of type 0.
    if (reportType < 0 || reportType > 6) return "Service Reports";
    return kTypes[size_t(reportType)].heading;
}

// The comparison period ends the day before `from` and is three times as long as the chosen one.
// For 1 to 10 June the length is 10 days, so it runs from 2 May to 31 May, 30 days.
SaPeriods saPeriods(Date from, Date to) {
    const long long days = to.dayNumber() - from.dayNumber() + 1;
    return {from, to, from.addDays(-3 * days), from.addDays(-1)};
}

// For the USA "90210-1234" gives "90210"; for other countries "K1A 0B1" gives "K1A". Both are then
// padded to the key width.
std::string saPostalKey(std::string_view postal, std::string_view country) {
    return key20(utf8::leftChars(postal, usa(country) ? 5 : 3));
}

// The key is the lower end of the band. A mileage of 12345 gives 12345 / 5000 = 2.469, cut to 2,
// so 10000; with the USA band of 3000 it gives 4 x 3000 = 12000.
std::string saMileageKey(const Decimal& mileage, std::string_view country) {
    const Decimal band = Decimal::fromInt(usa(country) ? 3000 : 5000);
    return key20(str((mileage / band).truncated() * band, 7));
}

SaResult sa100(db::Session& session, const SaRequest& request, const ProgressText& progress) {
    // This builder reads document headers only, and an operation code belongs to a line. That type
    // is therefore run as type 0 here, and sa200 does the grouping by code.
    const int type =
        saType(request.reportType) == kSaOperationCode ? 0 : saType(request.reportType);
    closeSalesAnalysis(session);
    SaResult result{0, "SA100"};
    Figures all;
    // A reversed period reads nothing but still creates both report cursors, so the caller finds a
    // header row and an empty detail.
    if (request.to < request.from) {
        createCursors(session, request, type, all);
        return result;
    }
    const Selection sel = selection(request);
    const char* field = kTypes[size_t(type)].field;
    // The order is fixed by the sums over v below: four sets of total, warranty and internal, then
    // four charges that are added and two amounts that are taken off.
    static const char* const amounts[] = {"oe150", "oe195", "oe1b8", "oe151", "oe196", "oe1b9",
                                          "oe152", "oe197", "oe1c0", "oe186", "oe198", "oe1c1",
                                          "oe189", "oe139", "oe141", "oe138", "oe167", "oe199"};
    // The documents by their group key, sorted in memory (byte order, the
    // same on every backend); equal keys keep the order read.
    struct Document {
        std::string key;
        bool compared;
        Kind kind;
        Cents cp, wp, ip, ch;
    };
    std::vector<Document> documents;
    {
        // One read of the period in closing-date order, status by status:
        // the cursor fetches only the fields read here.
        OpenedTable table(session, "oe001h", kSaSource);
        session.setDeleted(true);
        // A date with no document must not end the search: the seek then stops on the next key in
        // order, and the loops check whether it still belongs to the company and status.
        session.setNear(true);
        session.setExact(false);
        db::Cursor& c = *table;
        c.setOrder("OE001H");
        const std::string from = sel.periods.compareFrom.toDtos(), to = request.to.toDtos();
        // The field positions are looked up once, ahead of the loop: 0 to 2 are closing date,
        // customer and document type, 3 is the group field, and 4 to 21 are the amounts.
        int fields[22];
        fields[0] = c.fieldIndex("oe132");
        fields[1] = c.fieldIndex("oe154");
        fields[2] = c.fieldIndex("oe146");
        fields[3] = c.fieldIndex(field);
        for (int i = 0; i < 18; ++i) fields[4 + i] = c.fieldIndex(amounts[i]);
        // Counts the whole table, not just the rows of the period, so the share reported while
        // reading may stay well below 100%. The closing call after the loops brings it there.
        const long long total = c.recordCount();
        Progress shown(progress, total);
        long long read = 0;
        c.seek(sel.company);
        while (!c.eof() && c.padded("oe100") == sel.company) {
            // Within one status the rows lie in closing-date order, so each status is read as a
            // block of its own, from the start of the comparison period.
            const std::string status = c.padded("oe147");
            const std::string block = sel.company + status;
            c.seek(block + from);
            for (; !c.eof() && c.padded("oe100") == sel.company && c.padded("oe147") == status;
                 c.skip()) {
                const Date closed = c.value(fields[0]).asDate();
                // The rows that follow in this status are later still, so the block is done.
                if (closed > request.to) break;
                shown.read(++read);
                // Skipped after the progress call, so these rows count as read but reach no group
                // and no average.
                if (specialAccount(c.value(fields[1]).asString())) continue;
                const Value keyValue = c.value(fields[3]);
                std::string key;
                switch (type) {
                    case 0:
                        key = saPostalKey(keyValue.asString(), request.country);
                        break;
                    case 1:
                        key = key20(str(keyValue.asDecimal(), 4));
                        break;
                    case 4:
                        key = saMileageKey(keyValue.asDecimal(), request.country);
                        break;
                    default:
                        key = key20(keyValue.asString());
                        break;
                }
                Cents v[18];
                for (int i = 0; i < 18; ++i) v[i] = cents(c.value(fields[4 + i]));
                // In each category the customer part is the total less warranty and internal.
                // Labour of 100.00 with 20.00 warranty and 10.00 internal adds 70.00 here, 20.00
                // to wp and 10.00 to ip.
                const Cents cp = (v[0] - v[1] - v[2]) + (v[3] - v[4] - v[5]) +
                                 (v[6] - v[7] - v[8]) + (v[9] - v[10] - v[11]);
                const Cents wp = v[1] + v[4] + v[7] + v[10];
                const Cents ip = v[2] + v[5] + v[8] + v[11];
                // Charges less discount and adjustment, so this can be negative. It is not split:
                // the grouping below gives it whole to the document's own kind.
                const Cents ch = v[12] + v[13] + v[14] + v[15] - v[16] - v[17];
                documents.push_back({std::move(key), closed < request.from,
                                     kindOf(c.value(fields[2]).asString()), cp, wp, ip, ch});
            }
            // The next status of the company ("A" sorts after every date).
            c.seek(block + "A");
        }
        shown.read(total);
    }
    // GroupWalk needs equal keys side by side, and the table was read by status and date.
    std::stable_sort(documents.begin(), documents.end(),
                     [](const Document& a, const Document& b) { return a.key < b.key; });
    std::vector<GroupRow> groups;
    GroupWalk walk(groups);
    for (const Document& d : documents) {
        Figures& g = walk.at(d.key);
        if (d.compared) {
            // Only customer-pay documents raise the count and bring in their charges, while the
            // customer part of every compared document is added below. A warranty document with
            // 50.00 customer pay adds 50.00 to the sum and nothing to the count.
            if (d.kind == Kind::CustomerPay) {
                g.compareCount += 1;
                g.compareSum += d.ch;
                all.compareCount += 1;
                all.compareSum += d.ch;
            }
            g.compareSum += d.cp;
            all.compareSum += d.cp;
            continue;
        }
        g.visits += 1;
        // A warranty document with cp 30.00, wp 100.00 and ch 5.00 adds 105.00 to the warranty sum
        // and 30.00 to customer pay, and raises only the warranty count.
        g.sums[int(d.kind)] += d.ch;
        g.counts[int(d.kind)] += 1;
        g.sums[0] += d.cp;
        g.sums[1] += d.wp;
        g.sums[2] += d.ip;
        // The run's figures take customer pay alone, because the header row shows no other
        // averages.
        if (d.kind == Kind::CustomerPay) {
            all.counts[0] += 1;
            all.sums[0] += d.ch;
        }
        all.sums[0] += d.cp;
    }
    // Comes after the grouping because the header row is filled with the averages in `all`.
    createCursors(session, request, type, all);
    result.groups = writeGroups(session, groups, false);
    return result;
}

// Groups labour lines by operation code, where sa100 groups documents. The amounts are the lines'
// own, so header charges and the header discount play no part.
SaResult sa200(db::Session& session, const SaRequest& request, const ProgressText& progress) {
    closeSalesAnalysis(session);
    SaResult result{0, "SA200"};
    Figures all;
    if (request.to < request.from) {
        createCursors(session, request, kSaOperationCode, all);
        return result;
    }
    const Selection sel = selection(request);
    {
        db::Session::SettingsGuard keep(session);
        session.setExact(true);
        session.setDeleted(true);
        // One query covers the comparison and the chosen period, which follow each other without a
        // gap. The inner join gives a row per labour line: a document with three lines counts
        // three visits, and one without lines none.
        db::Query(session)
            .from("oe001h", "h")
            .join(db::JoinKind::Inner, "oe002h", "l", "l.oe200 == h.oe100 AND l.oe201 == h.oe101")
            .select("h.oe132", "closed")
            .select("h.oe154", "customer")
            .select("l.oe203", "code")
            .select("l.oe205", "amount")
            .select("l.oe216", "discount")
            .select("l.oe217", "paytype")
            .where("h.oe100", db::CompareOp::Equal, Value::character(sel.company))
            .whereBetween("h.oe132", Value::date(sel.periods.compareFrom), Value::date(request.to))
            .into(kSaSource);
    }
    // The descriptions of the company's operation codes, read once.
    std::map<std::string, std::string> descriptions;
    {
        db::Session::SettingsGuard keep(session);
        session.setExact(true);
        session.setDeleted(true);
        db::Cursor& ops = db::Query(session)
                              .from("op001", "o")
                              .select("o.op101", "code")
                              .select("o.op102", "description")
                              .where("o.op100", db::CompareOp::Equal, Value::character(sel.company))
                              .into("sa200_op001");
        // If a code occurs twice, emplace keeps the first description read. Trailing blanks are
        // cut so that the padded group key, trimmed the same way, finds its entry.
        for (ops.goTop(); !ops.eof(); ops.skip())
            descriptions.emplace(std::string(utf8::trimRight(ops.value(0).asString())),
                                 std::string(utf8::trimRight(ops.value(1).asString())));
        session.close("sa200_op001");
    }
    db::Cursor& c = session.cursor(kSaSource);
    // The lines by operation code, sorted in memory as sa100's documents.
    struct Line {
        std::string key;
        bool compared;
        Kind kind;
        Cents amount;
    };
    std::vector<Line> lines;
    // One entry per row at most, since the special accounts are left out.
    lines.reserve(size_t(c.recordCount()));
    Progress shown(progress, c.recordCount());
    long long read = 0;
    // The column numbers below follow the order of the select calls: 0 closed, 1 customer, 2 code,
    // 3 amount, 4 discount, 5 pay type.
    for (c.goTop(); !c.eof(); c.skip()) {
        shown.read(++read);
        if (specialAccount(c.value(1).asString())) continue;
        // The amount is net of the line's discount: 120.00 less 15.00 is kept as 10500 cents.
        lines.push_back({key20(c.value(2).asString()), c.value(0).asDate() < request.from,
                         kindOf(c.value(5).asString()), cents(c.value(3)) - cents(c.value(4))});
    }
    // The lines hold their own copies, so the source can go before the sorting.
    session.close(kSaSource);
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.key < b.key; });
    std::vector<GroupRow> groups;
    GroupWalk walk(groups);
    for (const Line& l : lines) {
        Figures& g = walk.at(l.key);
        // Warranty and internal lines of the comparison period add nothing, though walk.at has
        // already opened their group. If nothing else falls into it, all its figures stay 0 and
        // writeGroups leaves it out.
        if (l.compared) {
            if (l.kind == Kind::CustomerPay) {
                g.compareCount += 1;
                g.compareSum += l.amount;
                all.compareCount += 1;
                all.compareSum += l.amount;
            }
            continue;
        }
        g.visits += 1;
        // Each line has a single pay type, so its whole amount goes to one sum, and sum and count
        // cover the same lines.
        g.sums[int(l.kind)] += l.amount;
        g.counts[int(l.kind)] += 1;
        if (l.kind == Kind::CustomerPay) {
            all.counts[0] += 1;
            all.sums[0] += l.amount;
        }
    }
    // The description of the code of each group's rows (the key is the
    // whole code, so its last row's code is the key).
    for (GroupRow& g : groups) {
        const auto d = descriptions.find(std::string(utf8::trimRight(g.key)));
        // A code without an entry in op001 keeps its row, with a blank description.
        g.description = d == descriptions.end() ? std::string() : d->second;
    }
    createCursors(session, request, kSaOperationCode, all);
    result.groups = writeGroups(session, groups, true);
    return result;
}

// Closes only what is open, so it can be called before the first run or twice in a row. Both
// builders begin with it, so that the cursors of an earlier run are gone before new ones take the
// same names.
void closeSalesAnalysis(db::Session& session) {
    for (const char* alias : {kSaSource, kSaHeader, kSaDetail})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::service

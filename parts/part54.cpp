// The re-order, available-to-sell and back-order report and its recount.
#include "parts/part54.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "framework/error_handler_errors.h"
#include "framework/marlock.h"
#include "parts/lookup.h"
#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/lock_manager.h"
#include "platform/db/prefix_reads.h"
#include "platform/db/query.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/period_end.h"

namespace torq::parts {
namespace {

constexpr const char* kDetail = "reorder";

const char* const kOnOrder[4] = {"pt122", "pt164", "pt168", "pt172"};
const char* const kAllocated[4] = {"pt123", "pt165", "pt169", "pt173"};
const char* const kOnHand[4] = {"pt121", "pt163", "pt167", "pt171"};
const char* const kAvailable[4] = {"pt124", "pt166", "pt170", "pt174"};

std::string padded(std::string_view text, size_t width) {
    return utf8::padRight(utf8::trimRight(text), width);
}

// The warehouse index of a document's or order's code; none for a code
// that is none of the four.
std::optional<size_t> warehouseIndex(std::string_view code) {
    const std::optional<Warehouse> w = warehouseOf(code);
    if (!w) return std::nullopt;
    return size_t(*w);
}

Decimal whole(long long n) {
    return Decimal::fromInt(n);
}

long long roundedWhole(const Decimal& d) {
    return d.rounded(0).scaled(0);
}

// The tables the recount reads, open for a whole run.
class Recounter {
  public:
    explicit Recounter(db::Session& session)
        : documents_(session, "oe001", "part54_oe001", "OE001A"),
          partsLines_(session, "oe003", "part54_oe003", "OE003C"),
          otherLines_(session, "oe004", "part54_oe004", "OE004B"),
          orders_(session, "po001", "part54_po001", "PO001A"),
          orderLines_(session, "po002", "part54_po002", "PO002B") {}

    // What the recount needs to know of each part it counts: its number
    // (padded) and whether it may have open document lines or order lines
    // to read.
    struct Wanted {
        std::string partKey;
        bool anyLine = true, anyOrder = true;
    };

    // The counts of each part of `parts`, in their order, read together: a
    // few statements however many parts.
    std::vector<OrderCounts> count(const std::string& companyKey,
                                   const std::vector<Wanted>& parts) {
        std::map<std::string, size_t> at;
        std::vector<std::string> withLines, withOrders;
        for (size_t i = 0; i < parts.size(); ++i) {
            at.emplace(parts[i].partKey, i);
            if (parts[i].anyLine) withLines.push_back(parts[i].partKey);
            if (parts[i].anyOrder) withOrders.push_back(parts[i].partKey);
        }
        std::vector<std::array<Decimal, 4>> allocated(parts.size());
        allocate(companyKey, withLines, [&](const std::string& part, size_t w, Decimal q) {
            allocated[at.at(part)][w] += q;
        });
        std::vector<OrderCounts> counts(parts.size());
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t w = 0; w < 4; ++w) counts[i].allocated[w] = roundedWhole(allocated[i][w]);
        order(companyKey, withOrders, [&](const std::string& part, size_t w, long long q) {
            counts[at.at(part)].onOrder[w] += q;
        });
        return counts;
    }

  private:
    // Each open document line of the parts, with its warehouse and its
    // quantity signed by its document ("CR" and "RT" subtract; a line
    // without a document in Main, an unknown warehouse code nowhere).
    void allocate(const std::string& companyKey, const std::vector<std::string>& partKeys,
                  const std::function<void(const std::string&, size_t, Decimal)>& add) {
        std::vector<OpenDocumentLine> lines;
        forEachOpenLine(*partsLines_, *otherLines_, companyKey, partKeys,
                        [&](const OpenDocumentLine& line) { lines.push_back(line); });
        std::vector<Value> keys;
        for (const OpenDocumentLine& line : lines)
            keys.push_back(Value::character(companyKey + padded(line.document, 7)));
        const std::vector<db::Cursor::KeyedRow> documents =
            documents_->seekEach(keys, {"oe146", "oe1d9"});
        for (size_t l = 0; l < lines.size(); ++l) {
            size_t w = 0;
            Decimal quantity = lines[l].quantity;
            if (documents[l].recno != 0) {
                const std::string type(utf8::trim(documents[l].values[0].asString()));
                if (type == "CR" || type == "RT") quantity = -quantity;
                const std::optional<size_t> known =
                    warehouseIndex(documents[l].values[1].asString());
                if (!known) continue;
                w = *known;
            }
            add(lines[l].part, w, quantity);
        }
    }

    // Each line of the parts on an open order (status blank), in the
    // order's warehouse: the quantity ordered while nothing is received,
    // else the quantity back-ordered.
    void order(const std::string& companyKey, const std::vector<std::string>& partKeys,
               const std::function<void(const std::string&, size_t, long long)>& add) {
        if (partKeys.empty()) return;
        std::vector<std::string> prefixes;
        for (const std::string& part : partKeys) prefixes.push_back(companyKey + part);
        const std::vector<db::Cursor::KeyedRow> lines = db::readKeyPrefixes(
            *orderLines_, prefixes, {"po203", "po201", "po206", "po207", "po208"});
        const int numberWidth =
            orderLines_->structure().fields[size_t(orderLines_->fieldIndex("po201"))].width;
        std::vector<Value> keys;
        for (const db::Cursor::KeyedRow& line : lines)
            keys.push_back(Value::character(
                companyKey + padded(line.values[1].asString(), size_t(numberWidth))));
        const std::vector<db::Cursor::KeyedRow> orders =
            orders_->seekEach(keys, {"po133", "po159"});
        for (size_t l = 0; l < lines.size(); ++l) {
            if (orders[l].recno == 0 || !utf8::trim(orders[l].values[0].asString()).empty())
                continue;
            const std::optional<size_t> w = warehouseIndex(orders[l].values[1].asString());
            if (!w) continue;
            const std::vector<Value>& v = lines[l].values;
            add(padded(v[0].asString(), kPartNumberWidth), *w,
                roundedWhole(v[3].asDecimal().isZero() ? v[2].asDecimal() : v[4].asDecimal()));
        }
    }

    db::ScopedTable documents_, partsLines_, otherLines_, orders_, orderLines_;
};

// The twelve-month sales of each part of `keys` (company + part number),
// read together; 0 for a part without a sales history row.
std::vector<long long> salesOf(db::Cursor& history, const std::vector<Value>& keys,
                               const std::array<HistoryMonth, 12>& window) {
    std::vector<std::string> fields;
    for (const HistoryMonth& m : window)
        fields.push_back(salesQuantityField(m.month, m.yearOffset));
    std::vector<long long> sales;
    for (const db::Cursor::KeyedRow& row : history.seekEach(keys, fields)) {
        long long sum = 0;
        if (row.recno != 0)
            for (const Value& q : row.values) sum += roundedWhole(q.asDecimal());
        sales.push_back(sum);
    }
    return sales;
}

const char* titleOf(ReorderList list) {
    switch (list) {
        case ReorderList::AvailableToSell:
            return "AVAILABLE TO SELL REPORT";
        case ReorderList::BackOrder:
            return "BACKORDER REPORT";
        case ReorderList::Reorder:
            break;
    }
    return "RE-ORDER REPORT";
}

// The list's name as the screen's report boxes call it.
const char* nameOf(ReorderList list) {
    switch (list) {
        case ReorderList::AvailableToSell:
            return "Available to Sell Report";
        case ReorderList::BackOrder:
            return "BackOrder Report";
        case ReorderList::Reorder:
            break;
    }
    return "Re-Order Report";
}

// A part's figures after its recount.
struct Totals {
    long long onHand = 0, onOrder = 0, allocated = 0, available = 0;
};

// The fresh totals of a part's row and its recount.
Totals totalsOf(const db::Cursor& row, const OrderCounts& counts) {
    Totals totals;
    for (size_t w = 0; w < 4; ++w) {
        totals.onHand += roundedWhole(row.decimal(kOnHand[w]));
        totals.available += roundedWhole(row.decimal(kAvailable[w]));
        totals.onOrder += counts.onOrder[w];
        totals.allocated += counts.allocated[w];
    }
    return totals;
}

// The part another user held past the wait: the run stops there.
struct HeldPart {
    std::string number;
};

// The most parts a unit of the recount holds: the parts read ahead
// together (their stored figures, sales and counts) and written in one
// unit. A unit's commit is a round trip and a wait on a server; a unit of
// this size is still well under a second, so Cancel stops the run soon.
constexpr size_t kLargestUnit = 2048;

// The part numbers (padded) of the company's live rows in `table`, whose
// company and part number are the fields named, read in one pass: the
// parts that may have lines there, each walked when it is reached.
std::set<std::string> partsWithRows(db::Session& session, const char* table,
                                    const char* companyField, const char* partField,
                                    const std::string& companyKey) {
    db::Session::SettingsGuard settings(session);
    session.setExact(true);
    session.setDeleted(true);
    std::set<std::string> found;
    db::Query(session)
        .from(table)
        .where(companyField, db::CompareOp::Equal, Value::character(companyKey))
        .select(partField)
        .distinct()
        .each([&](const std::vector<Value>& row) {
            found.insert(padded(row[0].asString(), kPartNumberWidth));
        });
    return found;
}

}  // namespace

OrderCounts recountOrders(db::Session& session, std::string_view company,
                          std::string_view partNumber) {
    Recounter recounter(session);
    return recounter.count(padded(company, kCompanyWidth), {{padded(partNumber, kPartNumberWidth)}})
        .front();
}

long long twelveMonthSales(db::Session& session, std::string_view company,
                           std::string_view partNumber, Date today) {
    db::ScopedTable history(session, "pt002", "part54_pt002", "PT002A");
    const Value key =
        Value::character(padded(company, kCompanyWidth) + padded(partNumber, kPartNumberWidth));
    return salesOf(*history, {key}, twelveMonthWindow(today)).front();
}

long long leadTimeDemand(long long sales, int leadTime) {
    if (leadTime == 0 || sales == 0) return 0;
    return roundedWhole(whole(leadTime) * whole(sales) / whole(365));
}

long long buyQuantity(long long available, long long sales, int leadTime,
                      const std::array<long long, 4>& levels) {
    const auto [low, high, orderPoint, floor] = levels;
    const long long projected = available - leadTimeDemand(sales, leadTime);
    if (!(projected < orderPoint || projected < low)) return 0;
    long long buy = roundedWhole(whole(low + high) / whole(2)) - projected;
    if (orderPoint != 0 && buy < orderPoint - projected) buy = orderPoint - projected;
    if (orderPoint != 0 && available + buy < orderPoint) buy = orderPoint - available;
    if (floor != 0 && available + buy < floor) buy = floor - available;
    return buy < 0 ? 0 : buy;
}

std::string reorderSelection(std::string_view make, int leadTime) {
    std::string text;
    if (!utf8::trim(make).empty()) text = "Make: " + std::string(utf8::trimRight(make)) + ", ";
    return text + "Lead Time: " + std::to_string(leadTime) + " Days";
}

ReportRun part54(db::Session& session, const ReorderRequest& request,
                 framework::RunProgress* progress) {
    db::Session::SettingsGuard settings(session);
    session.setDeleted(true);
    const std::string companyKey = padded(request.company, kCompanyWidth);
    const std::array<HistoryMonth, 12> window = twelveMonthWindow(request.today);
    const bool reorder = request.list == ReorderList::Reorder;
    const char* layout = reorder ? "PART54a" : "PART54b";

    // Each unit is whole and the units before it stay recounted, so the
    // units need not each wait for the disk: the run's end makes them all
    // as lasting, and a machine that fails meanwhile loses at most the
    // latest units, as a run stopped there would.
    db::Session::DeferredSync deferred(session);
    Recounter recounter(session);
    db::ScopedTable history(session, "pt002", "part54_pt002", "PT002A");
    db::ScopedTable write(session, "pt001", "part54_write", "PT001A");
    std::vector<std::string> storedFields;
    for (const char* const* group : {kOnHand, kOnOrder, kAllocated, kAvailable})
        for (size_t w = 0; w < 4; ++w) storedFields.push_back(group[w]);

    // The parts with open lines or order lines when the run starts; a part
    // that gets its first line while the run goes on counts from the next run.
    std::set<std::string> lines = partsWithRows(session, "oe003", "oe300", "oe304", companyKey);
    for (const std::string& k : partsWithRows(session, "oe004", "oe400", "oe404", companyKey))
        lines.insert(k);
    const std::set<std::string> orders =
        partsWithRows(session, "po002", "po200", "po203", companyKey);

    TextRows rows;
    long long recounted = 0;
    std::vector<PartRecord> pending;

    // Writes one part's recount in a unit of its own under the part's lock:
    // the counts `countNow` gives once the lock is held, and the available
    // quantities from the on hand as it stands then. The part's fresh
    // totals; none when it was removed or renumbered meanwhile.
    const auto writeCounts = [&](const PartRecord& part,
                                 const std::function<OrderCounts()>& countNow,
                                 OrderCounts& counts) -> std::optional<Totals> {
        const std::string partKey = padded(part.number, kPartNumberWidth);
        db::Session::Transaction unit(session);
        db::Cursor& row = *write;
        row.go(part.recno);
        db::UnlockOnExit release(row);
        try {
            framework::marlock(row);
        } catch (const framework::OperationAbandoned&) {
            throw HeldPart{part.number};
        } catch (const db::LockError&) {
            throw HeldPart{part.number};
        }
        // Removed, or not this part any more, while it was waited for.
        if (row.isDeleted() || row.padded("pt100") != companyKey || row.padded("pt101") != partKey)
            return std::nullopt;
        counts = countNow();
        db::FieldValues values;
        for (size_t w = 0; w < 4; ++w) {
            values.emplace_back(kOnOrder[w], Value::numeric(whole(counts.onOrder[w])));
            values.emplace_back(kAllocated[w], Value::numeric(whole(counts.allocated[w])));
        }
        row.replace(values);
        recomputeAvailable(row);
        const Totals totals = totalsOf(row, counts);
        unit.commit();
        return totals;
    };

    // Tests one recounted part for the list and lists it.
    const auto list = [&](const PartRecord& part, const Totals& totals, long long sales) {
        long long buy = 0;
        switch (request.list) {
            case ReorderList::Reorder:
                buy = buyQuantity(totals.available, sales, request.leadTime, part.stockLevels);
                if (buy <= 0) return;
                break;
            case ReorderList::AvailableToSell:
                if (totals.onHand == 0 && totals.onOrder == 0 && totals.allocated == 0 &&
                    totals.available == 0)
                    return;
                break;
            case ReorderList::BackOrder:
                if (totals.available >= 0) return;
                break;
        }
        const auto n = [](long long v) { return std::to_string(v); };
        rows.push_back({part.make, part.number, part.description, part.unit, n(part.unitCount),
                        n(buy), n(part.stockLevels[0]), n(part.stockLevels[1]),
                        n(part.stockLevels[2]), n(totals.onHand), n(totals.onOrder),
                        n(totals.allocated), n(totals.available)});
    };

    // Writes the recounts of the parts `due` (places in `pending`, with
    // their counts) in one unit: their rows locked together, their on hand
    // read again under the locks, and their figures written together, as
    // writeCounts writes each. False, with nothing written, when another
    // user holds any of them. A part removed or renumbered meanwhile, or not
    // the row its number finds, is left to `alone`, for writeCounts.
    const auto writeUnit = [&](const std::vector<size_t>& due, const std::vector<Value>& keys,
                               const std::vector<OrderCounts>& counts,
                               std::vector<std::optional<Totals>>& totals,
                               std::vector<size_t>& alone) -> bool {
        if (due.empty()) return true;
        std::vector<long long> recnos;
        std::vector<Value> dueKeys;
        for (size_t i : due) {
            recnos.push_back(pending[i].recno);
            dueKeys.push_back(keys[i]);
        }
        db::Session::Transaction unit(session);
        if (!write->lockRows(recnos).empty()) return false;
        const std::vector<db::Cursor::KeyedRow> now =
            write->seekEach(dueKeys, {kOnHand[0], kOnHand[1], kOnHand[2], kOnHand[3]});
        std::vector<std::pair<long long, db::FieldValues>> rows;
        std::vector<std::pair<size_t, Totals>> written;
        for (size_t k = 0; k < due.size(); ++k) {
            const size_t i = due[k];
            if (now[k].recno != pending[i].recno) {
                alone.push_back(i);
                continue;
            }
            db::FieldValues values;
            Totals t;
            for (size_t w = 0; w < 4; ++w) {
                const Decimal onHand = now[k].values[w].asDecimal();
                const Decimal available = onHand - whole(counts[i].allocated[w]);
                values.emplace_back(kOnOrder[w], Value::numeric(whole(counts[i].onOrder[w])));
                values.emplace_back(kAllocated[w], Value::numeric(whole(counts[i].allocated[w])));
                values.emplace_back(kAvailable[w], Value::numeric(available));
                t.onHand += roundedWhole(onHand);
                t.available += roundedWhole(available);
                t.onOrder += counts[i].onOrder[w];
                t.allocated += counts[i].allocated[w];
            }
            rows.emplace_back(pending[i].recno, std::move(values));
            written.emplace_back(i, t);
        }
        write->replaceEach(rows);
        unit.commit();
        for (const auto& [i, t] : written) totals[i] = t;
        return true;
    };

    // The parts read so far: their stored figures, sales and counts read
    // together, then the parts whose figures are not their counts written
    // in one unit (each in a unit of its own, under the wait for its lock,
    // when another user holds one of them); then the counts of the parts
    // written are read again, and a part whose lines moved meanwhile is
    // recounted once more, read inside its unit under its lock. Each part
    // is listed with its last figures.
    const auto flush = [&] {
        if (pending.empty()) return;
        std::vector<Recounter::Wanted> wanted;
        std::vector<Value> fullKeys;
        for (const PartRecord& p : pending) {
            const std::string key = padded(p.number, kPartNumberWidth);
            wanted.push_back({key, lines.count(key) > 0, orders.count(key) > 0});
            fullKeys.push_back(Value::character(companyKey + key));
        }
        const std::vector<db::Cursor::KeyedRow> stored = write->seekEach(fullKeys, storedFields);
        const std::vector<long long> sales = reorder ? salesOf(*history, fullKeys, window)
                                                     : std::vector<long long>(wanted.size(), 0);
        std::vector<OrderCounts> counts = recounter.count(companyKey, wanted);
        std::vector<std::optional<Totals>> totals(pending.size());
        std::vector<size_t> written;
        const auto checkWritten = [&] {
            std::vector<Recounter::Wanted> again;
            for (size_t i : written) again.push_back(wanted[i]);
            const std::vector<OrderCounts> now = recounter.count(companyKey, again);
            for (size_t k = 0; k < written.size(); ++k) {
                const size_t i = written[k];
                if (!totals[i] || now[k] == counts[i]) continue;
                totals[i] = writeCounts(
                    pending[i], [&] { return recounter.count(companyKey, {wanted[i]}).front(); },
                    counts[i]);
            }
        };
        // A part whose stored figures are its counts already keeps them: no
        // write, so no lock. Its totals are those figures.
        const auto keeps = [&](size_t i) -> std::optional<Totals> {
            const auto storedAt = [&](size_t group, size_t w) {
                return roundedWhole(stored[i].values[group * 4 + w].asDecimal());
            };
            bool same = stored[i].recno == pending[i].recno;
            for (size_t w = 0; w < 4 && same; ++w)
                same = storedAt(1, w) == counts[i].onOrder[w] &&
                       storedAt(2, w) == counts[i].allocated[w] &&
                       storedAt(3, w) == storedAt(0, w) - counts[i].allocated[w];
            if (!same) return std::nullopt;
            Totals t;
            for (size_t w = 0; w < 4; ++w) {
                t.onHand += storedAt(0, w);
                t.available += storedAt(3, w);
                t.onOrder += counts[i].onOrder[w];
                t.allocated += counts[i].allocated[w];
            }
            return t;
        };
        const auto writeAlone = [&](size_t i) {
            const OrderCounts ahead = counts[i];
            totals[i] = writeCounts(
                pending[i], [&] { return ahead; }, counts[i]);
            written.push_back(i);
        };
        try {
            std::vector<size_t> due, alone;
            for (size_t i = 0; i < pending.size(); ++i) {
                totals[i] = keeps(i);
                if (!totals[i]) due.push_back(i);
            }
            if (writeUnit(due, fullKeys, counts, totals, alone)) {
                for (size_t i : due)
                    if (totals[i]) written.push_back(i);
                for (size_t i : alone) writeAlone(i);
            } else {
                // Another user holds one of them: part by part, in order,
                // each waited for, and the run stops at a part still held.
                totals.assign(pending.size(), std::nullopt);
                for (size_t i = 0; i < pending.size(); ++i) {
                    totals[i] = keeps(i);
                    if (!totals[i]) writeAlone(i);
                }
            }
        } catch (const HeldPart&) {
            // The parts before the one held stay recounted.
            checkWritten();
            for (const std::optional<Totals>& t : totals) recounted += t ? 1 : 0;
            throw;
        }
        checkWritten();
        for (size_t i = 0; i < pending.size(); ++i)
            if (totals[i]) {
                ++recounted;
                list(pending[i], *totals[i], sales[i]);
            }
        pending.clear();
    };

    bool scanned = false;
    std::optional<HeldPart> held;
    // The first units small, so that the first recounts are written soon.
    shell::GrowingUnits units(kLargestUnit);
    size_t unitSize = units.next();
    try {
        scanned = scanParts(
            session, request.company,
            [&](const PartRecord& part) {
                if (!makePasses(request.make, part.make) || part.inactive) return;
                pending.push_back(part);
                if (pending.size() < unitSize) return;
                flush();
                unitSize = units.next();
            },
            progress);
        if (scanned) flush();
    } catch (const HeldPart& stop) {
        held = stop;
    }
    deferred.end();
    const std::string done = framework::RunProgress::count(recounted).toStdString();
    if (held) {
        ReportRun run = stoppedRun(kDetail, layout);
        run.note = "Parts recounted: " + done + "; part \"" + held->number +
                   "\" is in use by another user, and the recount stopped there.";
        return run;
    }
    if (!scanned) {
        ReportRun run = stoppedRun(kDetail, layout);
        run.note = framework::RunProgress::cancelledNote(
                       recounted, progress ? progress->total() : 0, "parts recounted")
                       .toStdString();
        return run;
    }

    createHeader1(session, titleOf(request.list), request.heading,
                  reorderSelection(request.make, request.leadTime), "", {});
    const std::vector<TextColumn> columns = {
        reorder ? TextColumn{"pt104", 20} : TextColumn{"pt105", 10},
        {"tmp100", 25},
        {"tmp101", 45},
        {"tmp102", 3},
        {"tmp103", 4},
        {"tmp104", 10},
        {"tmp105", 10},
        {"tmp106", 10},
        {"tmp107", 10},
        {"tmp108", 10},
        {"tmp109", 10},
        {"tmp110", 10},
        {"tmp111", 10}};
    ReportRun run = listedRun(session, kDetail, layout, columns, rows);
    run.note = "Parts recounted: " + done;
    run.title = nameOf(request.list);
    return run;
}

}  // namespace torq::parts

// The vehicle picker's views, list, deal test, average days and key search.
#include "vehicles/vehicle_picker.h"

#include <map>
#include <memory>
#include <set>

#include "platform/db/cursor.h"
#include "platform/db/cursor_position.h"
#include "platform/db/cursor_window.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "vehicles/vehicle_stock.h"

namespace torq::vehicles {

namespace {

using utf8::trimmed;

// Decides which vehicles the picker lists in a view, and finds a vehicle or customer record by
// stock number or VIN. A whole fill and the windowed list share one path: passesFilters first,
// then passesDeals, which asks DealTest about the customer records. The average days count the
// vehicles that pass the first step only. Much of the code borrows the caller's cursor or session,
// so exact matching is switched on under a guard and a changed order is put back. Text is compared
// without its trailing blanks here, since fields and keys come padded.
bool same(std::string_view a, std::string_view b) {
    return utf8::trimRight(a) == utf8::trimRight(b);
}

bool blank(std::string_view text) {
    return utf8::trim(text).empty();
}

// The result has exactly `width` characters: "AB" cut to 6 becomes "AB" and four blanks, and
// longer text loses its end.
std::string cut(const std::string& text, size_t width) {
    return std::string(utf8::leftChars(utf8::padRight(text, width), width));
}

std::string vinPart(const std::string& vin, KeyKind kind) {
    // Padding first gives a short VIN a full-length part too, with blanks where it has no
    // characters. Both partial cuts reach the same end: 9 + 8 and 11 + 6 are both 17.
    const std::string full = utf8::padRight(vin, 17);
    switch (kind) {
        case KeyKind::Vin8:
            return std::string(utf8::midChars(full, 9, 8));
        case KeyKind::Vin6:
            return std::string(utf8::midChars(full, 11, 6));
        default:
            return full;
    }
}

// The list's deal test, with the answers per key kept for one fill.
class DealTest {
  public:
    DealTest(db::Session& session, const PickerContext& context)
        : session_(session),
          company_(utf8::padRight(context.company, 5)),
          prefix_(context.customerPrefix),
          alias_(freeAlias(session, "ve300_cu001")) {
        cu001_ = &session.use(prefix_ + "cu001", alias_);
    }
    // An exception leaving a destructor would end the program, so a failed close is swallowed.
    ~DealTest() {
        try {
            session_.close(alias_);
            if (cu002_) session_.close(cu002Alias_);
        } catch (...) {
        }
    }
    // A copy would close the same aliases a second time.
    DealTest(const DealTest&) = delete;
    DealTest& operator=(const DealTest&) = delete;

    // The latest deal of vehicle `id` (CU001R, the last added first)
    // exists and its vehicle cost is not posted.
    bool openDeal(const std::string& id) {
        // The order is set on each call because heldByKey puts the same cursor on CU001N.
        // Descending order makes the seek stop at the newest deal.
        cu001_->setOrder("CU001R", true);
        const std::string key = company_ + utf8::padRight(id, 15);
        // A vehicle without a deal gives false. The seek has to come first, as cu144 is read from
        // the record it lands on.
        return seekExact(key) && !cu001_->logical("cu144");
    }

    // A customer record with stock number `stock` whose second record
    // holds its stock vehicle. For a whole fill the stock numbers so held
    // are read once, in one query, rather than one look-up per listed
    // vehicle; a window of the list looks up its own rows by key instead.
    bool held(const std::string& stock) {
        if (byKey_) return heldByKey(utf8::padRight(stock, 15));
        // The set is read at the first question and kept, so later changes to the customers are
        // not seen by this object.
        if (!heldRead_) readHeld();
        return held_.count(utf8::padRight(stock, 15)) > 0;
    }

    // Looks up each vehicle's customers by key (CU001N, then CU002A).
    void lookUpByKey() { byKey_ = true; }

  private:
    bool seekExact(const std::string& key) {
        db::Session::SettingsGuard guard(session_);
        // The key must match in full; with exact matching off, a seek may accept a record whose
        // key merely begins with the text sought.
        session_.setExact(true);
        return cu001_->seek(key);
    }

    bool heldByKey(const std::string& stock) {
        // Negative answers are kept as well. They last as long as this object, which for
        // PickerRows is the life of the list.
        if (const auto it = heldByKey_.find(stock); it != heldByKey_.end()) return it->second;
        db::Session::SettingsGuard guard(session_);
        session_.setExact(true);
        if (!cu002_) {
            cu002Alias_ = freeAlias(session_, "ve300_cu002");
            cu002_ = &session_.use(prefix_ + "cu002", cu002Alias_);
            cu002_->setOrder("CU002A");
        }
        const int width = cu002_->structure().fields[size_t(cu002_->fieldIndex("cu201"))].width;
        bool held = false;
        cu001_->setOrder("CU001N");
        if (cu001_->seek(company_ + stock)) {
            std::vector<std::string> numbers;
            // The records of one company and stock number stand together in CU001N, so the first
            // one that differs ends the run.
            for (; !cu001_->eof() && cu001_->padded("cu100") == company_ &&
                   cu001_->padded("cu1a7") == stock;
                 cu001_->skip())
                numbers.push_back(cu001_->text("cu1d9"));
            // One customer with cu2p4 set is enough. A stock number without customers skips this
            // and is remembered as not held.
            for (const std::string& number : numbers)
                if (cu002_->seek(company_ + utf8::padRight(number, size_t(width))) &&
                    cu002_->logical("cu2p4")) {
                    held = true;
                    break;
                }
        }
        heldByKey_[stock] = held;
        return held;
    }

    void readHeld() {
        heldRead_ = true;
        db::Session::SettingsGuard guard(session_);
        session_.setExact(true);
        // The join starts from the second records with cu2p4 set and fetches the stock number from
        // the matching first record. Several customers on one stock number give a single row.
        db::Cursor& rows = db::Query(session_)
                               .from(prefix_ + "cu002", "h")
                               .join(db::JoinKind::Inner, prefix_ + "cu001", "c",
                                     "c.cu100 == h.cu200 AND c.cu1d9 == h.cu201")
                               .where("h.cu200", db::CompareOp::Equal, Value::character(company_))
                               .where("h.cu2p4", db::CompareOp::Equal, Value::logical(true))
                               .select("c.cu1a7", "stock")
                               .distinct()
                               .into("ve300_held");
        rows.scan([&](db::Cursor& row) { held_.insert(row.padded("stock")); });
        session_.close("ve300_held");
    }

    // An alias not open yet: a window of the list and a whole fill may be
    // open at once.
    static std::string freeAlias(db::Session& session, const std::string& base) {
        // With "ve300_cu001" already open the next try is "ve300_cu001_2", then "ve300_cu001_3".
        std::string alias = base;
        for (int n = 2; session.isOpen(alias); ++n) alias = base + "_" + std::to_string(n);
        return alias;
    }

    db::Session& session_;
    std::string company_;
    std::string prefix_;
    std::string alias_;
    db::Cursor* cu001_ = nullptr;
    bool heldRead_ = false;
    std::set<std::string> held_;
    bool byKey_ = false;
    std::string cu002Alias_;
    db::Cursor* cu002_ = nullptr;
    std::map<std::string, bool> heldByKey_;
};

PickerRow listRow(const db::Cursor& v) {
    PickerRow r;
    readListedVehicle(v, r);
    r.safety = v.date("ve1a5");
    r.status = listedStatus(v.text("ve119"));
    r.yard = v.padded("ve121");
    r.price = v.decimal("ve116");
    r.id = v.padded("ve100");
    return r;
}

}  // namespace

const char* viewTable(PickerView view) {
    return view == PickerView::History ? "VE001H" : "VE001";
}

const char* defaultOrderTag(long long de1o1) {
    // Any number outside 2 to 6, such as 0 or 1, falls back to VE001F.
    switch (de1o1) {
        case 2:
            return "VE001B";
        case 3:
            return "VE001G";
        case 4:
            return "VE001C";
        case 5:
            return "VE001H";
        case 6:
            return "VE001I";
        default:
            return "VE001F";
    }
}

bool inView(const db::Cursor& v, const PickerFilter& filter) {
    const bool sold = !blank(v.text("ve110"));
    // A filled ve110 marks a vehicle as sold. The history view takes only sold vehicles and the
    // other views only unsold ones, so a row is refused when the two sides differ.
    if ((filter.view == PickerView::History) != sold) return false;
    if (!filter.inactive && stockStatus(v.text("ve119")) == StockStatus::Inactive) return false;
    if (filter.view == PickerView::Pending && !v.logical("ve128")) return false;
    if (!blank(filter.modelCode) && !modelCodeMatches(v.text("ve196"), filter.modelCode))
        return false;
    return true;
}

db::Condition viewFilter(const PickerFilter& filter) {
    // A model code is matched by a function, so this case tests each row through inView. The
    // filter is captured by value, so the condition does not depend on the caller's object.
    if (!blank(filter.modelCode))
        return db::Condition([filter](const db::Cursor& row) { return inView(row, filter); });
    // This text has to say the same as inView. The pending view without inactive vehicles gives
    // "EMPTY(ve110) .AND. !(ALLTRIM(ve119) == '{INACTIVE}') .AND. ve128". A rule changed in one
    // place must change in the other.
    std::string test = filter.view == PickerView::History ? "!EMPTY(ve110)" : "EMPTY(ve110)";
    if (!filter.inactive) test += " .AND. !(ALLTRIM(ve119) == '{INACTIVE}')";
    if (filter.view == PickerView::Pending) test += " .AND. ve128";
    return db::Condition(test);
}

namespace {

// Whether the vehicle the cursor stands on passes the list's filters before
// the deal test (the rows the average days count).
bool passesFilters(const db::Cursor& v, const PickerFilter& filter) {
    // A blank make or model sets no limit. allInStock lifts only these two; wholesaler, yard and
    // the view's own rules still apply.
    if (!filter.allInStock && ((!blank(filter.make) && !same(filter.make, v.text("ve102"))) ||
                               (!blank(filter.model) && !same(filter.model, v.text("ve103")))))
        return false;
    if (!blank(filter.wholesaler) && !same(filter.wholesaler, v.text("ve142"))) return false;
    if (!blank(filter.yard) && !same(filter.yard, v.text("ve121"))) return false;
    return inView(v, filter);
}

// Whether the vehicle that passed the filters also passes the deal test.
bool passesDeals(const db::Cursor& v, const PickerFilter& filter, DealTest& deals) {
    // For a repair order only the history view looks at deals and wants an open one; the other
    // views pass every vehicle. Without a repair order, a vehicle whose stock number a customer
    // holds is left out in each view.
    if (filter.repairOrderDeal)
        return filter.view != PickerView::History || deals.openDeal(v.padded("ve100"));
    return !deals.held(v.padded("ve111"));
}

// Visits the rows of `v` not sold (a blank ve110), found by a seek on
// VE001M rather than a walk over the sold ones, until `visit` returns
// false. The cursor's filter is set aside meanwhile: a seek under a filter
// no row passes would walk the whole tag. The cursor's order, filter and
// pointer are put back.
template <class Visit>
void eachUnsold(db::Cursor& v, Visit&& visit) {
    // This is destroyed after restore() has run, so the pointer goes back under the caller's own
    // order and filter.
    db::CursorPosition back(v);
    const std::string order = v.order();
    const bool descending = v.isDescending();
    const db::Condition filter = v.filter();
    // An empty filter or order means that none was set, so it is cleared rather than set to an
    // empty one.
    const auto restore = [&] {
        if (filter.empty())
            v.clearFilter();
        else
            v.setFilter(filter);
        if (order.empty())
            v.clearOrder();
        else
            v.setOrder(order, descending);
    };
    try {
        db::Session& session = v.session();
        db::Session::SettingsGuard guard(session);
        session.setExact(true);
        v.clearFilter();
        v.setOrder("VE001M");
        const size_t width = size_t(v.structure().fields[size_t(v.fieldIndex("ve110"))].width);
        // The key is as many blanks as ve110 is wide, to match in full under exact matching.
        // Unsold rows stand together in the tag, so the first filled ve110 ends the walk. `visit`
        // must leave the cursor on its row, because the skip goes on from there.
        for (bool hit = v.seek(std::string(width, ' ')); hit && !v.eof() && blank(v.text("ve110"));
             v.skip())
            if (!visit(v)) break;
    } catch (...) {
        // The settings guard has already been undone when this runs; the cursor is put back before
        // the error goes on to the caller.
        restore();
        throw;
    }
    restore();
}

// Whether the view of `filter` may list a row of `v`: the inventory and
// pending views list only vehicles not sold, and a table without one lists
// nothing, known from the tag without reading the table.
bool mayList(db::Cursor& v, const PickerFilter& filter) {
    if (filter.view == PickerView::History) return true;
    bool any = false;
    eachUnsold(v, [&](db::Cursor&) {
        // The first unsold row settles the question, so the visit stops there. True promises no
        // listed row, as the filters and the deal test are still to come.
        any = true;
        return false;
    });
    return any;
}

}  // namespace

PickerList fillPicker(db::Cursor& vehicles, const PickerFilter& filter, db::Session& session,
                      const PickerContext& context, Date today) {
    PickerList list;
    // Made anew for each fill, so the customer records are read afresh.
    DealTest deals(session, context);
    long long sum = 0, count = 0;
    const bool sold = filter.view == PickerView::History;
    vehicles.scan([&](db::Cursor& v) {
        // A vehicle dropped later by the deal test still counts in the average, so the count can
        // exceed the number of rows listed.
        if (!passesFilters(v, filter)) return;
        if (!sold) {
            const Date since = v.date("ve1i0");
            // A vehicle without this date is listed, but would distort the average.
            if (!since.isEmpty()) {
                sum += today.dayNumber() - since.dayNumber();
                ++count;
            }
        }
        if (passesDeals(v, filter, deals)) list.rows.push_back(listRow(v));
    });
    // Without a dated vehicle there is no average, and the test avoids a division by zero. Ages of
    // 10, 11 and 13 days give 34 / 3 = 11.33, shown as 11.
    if (count > 0)
        list.averageDays = (Decimal::fromInt(sum) / Decimal::fromInt(count)).rounded(0).scaled(0);
    return list;
}

// DealTest is local to this source file; this named type lets PickerRows own one through a
// pointer.
struct PickerRows::Deals : DealTest {
    using DealTest::DealTest;
};

PickerRows::PickerRows(db::Cursor& vehicles, PickerFilter filter, db::Session& session,
                       const PickerContext& context)
    : vehicles_(vehicles),
      filter_(std::move(filter)),
      deals_(std::make_unique<Deals>(session, context)),
      window_(
          vehicles, [this](db::Cursor& v) { return passes(v); }, listRow) {
    deals_->lookUpByKey();
}

// Defined here because deleting the deal test needs its complete type, which only this source file
// has.
PickerRows::~PickerRows() = default;

bool PickerRows::passes(db::Cursor& v) const {
    return passesFilters(v, filter_) && passesDeals(v, filter_, *deals_);
}

std::vector<PickerRow> PickerRows::after(long long afterRecno, int n) {
    // Asked on every call and not remembered, so a vehicle put in stock between two calls is
    // noticed.
    if (!mayList(vehicles_, filter_)) return {};
    return window_.after(afterRecno, n);
}

std::vector<PickerRow> PickerRows::before(long long beforeRecno, int n) {
    if (!mayList(vehicles_, filter_)) return {};
    return window_.before(beforeRecno, n);
}

std::optional<PickerRow> PickerRows::listed(long long recno) {
    return window_.listed(recno);
}

std::optional<long long> PickerRows::averageDays(Date today) {
    if (filter_.view == PickerView::History) return std::nullopt;
    long long sum = 0, count = 0;
    eachUnsold(vehicles_, [&](db::Cursor& v) {
        // Every path returns true, since false would end the walk early. The deal test is left out
        // as in fillPicker; the two have to count alike to show the same average.
        if (!passesFilters(v, filter_)) return true;
        const Date since = v.date("ve1i0");
        if (since.isEmpty()) return true;
        sum += today.dayNumber() - since.dayNumber();
        ++count;
        return true;
    });
    if (count == 0) return std::nullopt;
    return (Decimal::fromInt(sum) / Decimal::fromInt(count)).rounded(0).scaled(0);
}

std::string searchKey(const std::string& input, KeyKind kind) {
    std::string key = trimmed(input);
    utf8::toUpper(key);
    switch (kind) {
        case KeyKind::StockNo:
            // The key is trimmed and in capitals before it is padded: " ab12 " as a Vin6 key
            // becomes "AB12" and two blanks.
            return cut(key, 15);
        case KeyKind::Vin17:
            return cut(key, 17);
        case KeyKind::Vin8:
            return cut(key, 8);
        case KeyKind::Vin6:
            return cut(key, 6);
    }
    return key;
}

// Each tag has to sort by the same text that findVehicle compares, because its walk stops at the
// first row with another key.
const char* keyTag(KeyKind kind) {
    switch (kind) {
        case KeyKind::StockNo:
            return "VE001C";
        case KeyKind::Vin17:
            return "VE001F";
        case KeyKind::Vin8:
            return "VE001H";
        case KeyKind::Vin6:
            return "VE001I";
    }
    return "VE001C";
}

bool rowHasKey(const PickerRow& row, KeyKind kind, const std::string& key) {
    if (kind == KeyKind::StockNo) return same(row.stock, key);
    return same(vinPart(row.vin, kind), key);
}

std::optional<long long> findVehicle(db::Cursor& vehicles, const PickerFilter& filter, KeyKind kind,
                                     const std::string& key) {
    const std::string order = vehicles.order();
    const bool descending = vehicles.isDescending();
    db::Session& session = vehicles.session();
    std::optional<long long> found;
    {
        db::Session::SettingsGuard guard(session);
        session.setExact(true);
        vehicles.setOrder(keyTag(kind));
        // Several vehicles can share a key, above all a partial VIN. Those outside the view are
        // passed over until one fits or the key changes; if none fits, nothing is returned.
        for (bool hit = vehicles.seek(key); hit && !vehicles.eof(); vehicles.skip()) {
            const std::string held = kind == KeyKind::StockNo
                                         ? vehicles.padded("ve111")
                                         : vinPart(vehicles.padded("ve107"), kind);
            if (!same(held, key)) break;
            if (inView(vehicles, filter)) {
                found = vehicles.recno();
                break;
            }
        }
    }
    // Only the order is put back, not the record pointer, so a caller should go by the returned
    // record number.
    if (order.empty())
        vehicles.clearOrder();
    else
        vehicles.setOrder(order, descending);
    return found;
}

std::optional<long long> findCustomer(db::Session& session, const std::string& company,
                                      KeyKind kind, const std::string& key) {
    const char* tags[] = {"CU001N", "CU001A", "CU001O", "CU001P"};
    db::Cursor& cu001 = session.use("cu001", "ve300_customer");
    // The tags stand in the order of KeyKind, whose values must start at 1: kind 1 takes CU001N. A
    // new kind needs its tag at the matching place.
    cu001.setOrder(tags[int(kind) - 1]);
    // The tags begin with the company in five characters, so the walk also has to stop when the
    // company changes.
    const std::string sought = utf8::padRight(company, 5) + key;
    std::optional<long long> best;
    Date latest;
    {
        db::Session::SettingsGuard guard(session);
        session.setExact(true);
        for (bool hit = cu001.seek(sought); hit && !cu001.eof(); cu001.skip()) {
            const std::string held = kind == KeyKind::StockNo
                                         ? cu001.padded("cu1a7")
                                         : vinPart(cu001.padded("cu101"), kind);
            if (!same(cu001.padded("cu100"), utf8::padRight(company, 5)) || !same(held, key)) break;
            const Date delivered = cu001.date("cu160");
            // The first match is taken even without a date. On equal dates the later one in tag
            // order wins: with deliveries on 3 May, 1 June and 1 June, the third record is
            // returned.
            if (!best || delivered >= latest) {
                best = cu001.recno();
                latest = delivered;
            }
        }
    }
    session.close("ve300_customer");
    return best;
}

}  // namespace torq::vehicles

// The to-do memo and the appointment book prints.
#include "service/app_prints.h"

#include "framework/marlock.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/opened_table.h"

namespace torq::service {
namespace {

using F = db::FieldDecl;

// Prepares the appointment, repair-order and to-do prints as a one-row header cursor and a detail
// cursor, and keeps the monthly to-do memos. Each print function writes the header, creates the
// detail cursor, copies the matching rows and returns how many there are; closeAppPrint drops both
// cursors afterwards. Memos are stored under a company and a seven-character key such as MAR2025,
// which splitKey and makeKey translate through this string of three-letter month names. The
// schedule prints share one detail layout, and StockNumbers fills in its stock number.
constexpr std::string_view kMonths = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

using utf8::trimmed;

// MAR2025 gives month 3 and year 2025: MAR is found at offset 6, and 6 / 3 + 1 is 3. A key shorter
// than seven characters gives January of the current year. An unknown month name in a longer key
// also gives January, but with the year from the key. Names match in capitals only.
void splitKey(std::string_view key, int& month, int& year) {
    const std::string k = trimmed(key);
    month = 1;
    year = Date::today().year();
    if (k.size() < 7) return;
    const size_t at = kMonths.find(k.substr(0, 3));
    // A find can also hit across two names, as ANF does at offset 1; only offsets divisible by 3
    // are the start of a month.
    if (at != std::string_view::npos && at % 3 == 0) month = int(at / 3) + 1;
    year = std::atoi(k.substr(3, 4).c_str());
}

// The month must be 1 to 12, so callers wrap it beforehand. The year is not padded, so the key has
// its seven characters only for a four-digit year.
std::string makeKey(int month, int year) {
    return std::string(kMonths.substr(size_t(month - 1) * 3, 3)) + std::to_string(year);
}

void writeHeader(db::Session& session, const AppPrintContext& ctx, const std::string& title,
                 const std::string& selection) {
    db::TableDecl header{kHeaderCursor,
                         {F::character("rpt100", 60), F::character("rpt101", 45),
                          F::character("rpt102", 120), F::character("rpt103", 120)}};
    session.createCursor(kHeaderCursor, header)
        .append({{"rpt100", Value::character(title)},
                 {"rpt101", Value::character(ctx.dealerName)},
                 {"rpt102", Value::character(ctx.address)},
                 {"rpt103", Value::character(selection)}});
}

// The columns carry the names of the ap002 fields they are copied from. Repair-order rows leave
// ap202, ap203, ap218 to ap220 and ap222 unset.
db::Cursor& scheduleDetail(db::Session& session) {
    db::TableDecl detail{
        kDetailCursor,
        {F::character("ap200", 5),  F::date("ap201"),          F::numeric("ap202", 2),
         F::character("ap203", 5),  F::character("ap204", 17), F::character("ap205", 20),
         F::character("ap206", 5),  F::character("ap207", 20), F::character("ap208", 45),
         F::character("ap209", 17), F::character("ap210", 17), F::character("ap211", 17),
         F::numeric("ap212", 4),    F::character("ap213", 20), F::character("ap214", 20),
         F::character("ap215", 15), F::numeric("ap216", 2),    F::character("ap217", 120),
         F::numeric("ap218", 8),    F::numeric("ap219", 4),    F::numeric("ap220", 7),
         F::character("ap221", 17), F::logical("ap222"),       F::character("ap223", 15)}};
    return session.createCursor(kDetailCursor, detail);
}

// Uses the same cursor name as the schedule layout, so what the detail cursor contains depends on
// which print was run last.
db::Cursor& memoDetail(db::Session& session) {
    db::TableDecl detail{kDetailCursor,
                         {F::character("ap400", 5), F::character("ap401", 7), F::memo("ap402")}};
    return session.createCursor(kDetailCursor, detail);
}

// The stock number a printed row carries: the stored one, else, for a
// customer number with "-" as its second character, the customer's
// vehicle stock number from the own or the vehicle-inventory company's
// customers.
class StockNumbers {
  public:
    // Two customer tables are opened under aliases of their own, the second with the context's
    // prefix before its name. Both need the order CU001E, because the lookups search by company
    // and customer.
    StockNumbers(db::Session& session, const AppPrintContext& ctx)
        : own_(session, "cu001", "app_prt_cu001"),
          other_(session, ctx.stockPrefix + "cu001", "app_prt_cu001x"),
          company_(utf8::padRight(ctx.company, 5)) {
        own_->setOrder("CU001E");
        other_->setOrder("CU001E");
    }
    // A stored number is returned as it is. Otherwise a customer such as S-000010 is looked up,
    // while a number without the dash in second place keeps the blank. With otherCompany set, only
    // the prefixed table is asked.
    std::string of(const std::string& stored, const std::string& customer, bool otherCompany) {
        if (!trimmed(stored).empty()) return stored;
        if (customer.size() < 2 || customer[1] != '-') return stored;
        // Five characters of company and seventeen of customer, the padding the index key is
        // searched with.
        const std::string key = company_ + utf8::padRight(customer, 17);
        std::string found = stored;
        if (otherCompany) {
            if (other_->seek(key)) found = other_->text("cu1a7");
            return found;
        }
        if (own_->seek(key)) found = own_->text("cu1a7");
        // Searched second, so when both tables know the customer, the value from the prefixed one
        // is returned.
        if (other_->seek(key)) found = other_->text("cu1a7");
        return found;
    }

  private:
    OpenedTable own_, other_;
    std::string company_;
};

// Copies fields by name, grouped by type, so a new column has to be added both to scheduleDetail
// and to the right list here. The stock number is not copied but resolved, with ap224 choosing
// which company's customers are searched.
void appendAppointment(db::Cursor& detail, const db::Cursor& ap, StockNumbers& stock) {
    db::FieldValues values;
    for (const char* f : {"ap200", "ap203", "ap204", "ap205", "ap206", "ap207", "ap208", "ap209",
                          "ap210", "ap211", "ap213", "ap214", "ap215", "ap217", "ap221"})
        values.push_back({f, Value::character(ap.padded(f))});
    for (const char* f : {"ap202", "ap212", "ap216", "ap218", "ap219", "ap220"})
        values.push_back({f, Value::numeric(ap.decimal(f))});
    values.push_back({"ap201", Value::date(ap.date("ap201"))});
    values.push_back({"ap222", Value::logical(ap.logical("ap222"))});
    values.push_back({"ap223", Value::character(stock.of(ap.text("ap223"), ap.text("ap221"),
                                                         ap.logical("ap224")))});
    detail.append(values);
}

}  // namespace

// JAN2025 gives DEC2024. A key too short to read counts as January of this year and so gives
// December of last year.
std::string todoPreviousKey(std::string_view key) {
    int month = 0, year = 0;
    splitKey(key, month, year);
    if (--month < 1) month = 12, --year;
    return makeKey(month, year);
}

// DEC2024 gives JAN2025; the year moves only when the month passes 12.
std::string todoNextKey(std::string_view key) {
    int month = 0, year = 0;
    splitKey(key, month, year);
    if (++month > 12) month = 1, ++year;
    return makeKey(month, year);
}

// Keeps one memo per company and month, creating the row on first use. An empty text is stored as
// an empty memo; the row is not removed.
void storeTodoMemo(db::Session& session, std::string_view company, std::string_view key,
                   std::string_view text) {
    OpenedTable ap004(session, "ap004", "app_memo");
    ap004->setOrder("AP004A");
    // Begun before the search, so that a newly added row and its text are committed together.
    db::Session::Transaction unit(session);
    // Both paths leave the cursor on the memo's row, the found one or the one just appended, and
    // the lock and replace below act on that row.
    if (!ap004->seek(utf8::padRight(company, 5) + utf8::padRight(key, 7)))
        ap004->append({{"ap400", Value::character(std::string(company))},
                       {"ap401", Value::character(std::string(key))}});
    // Set up before the lock is taken, so the lock is released on every way out, including an
    // exception from replace.
    db::UnlockOnExit release(*ap004);
    framework::marlock(*ap004);
    ap004->replace("ap402", Value::memo(std::string(text)));
    unit.commit();
}

// The rows are record numbers of ap002 and are printed in the order given. Bay 0 takes every bay.
// The date is only printed in the header and does not select anything.
int printDaySchedule(db::Session& session, const AppPrintContext& ctx,
                     const std::vector<long long>& rows, int bay, std::string_view printDate) {
    writeHeader(session, ctx, "APPOINTMENT SCHEDULE by DATE & TIME",
                "For: " + std::string(printDate));
    db::Cursor& detail = scheduleDetail(session);
    OpenedTable ap002(session, "ap002", "ap002x");
    StockNumbers stock(session, ctx);
    for (long long row : rows) {
        // A number outside the table is skipped, so go is called only with a record that exists.
        if (row < 1 || row > ap002->recordCount()) continue;
        ap002->go(row);
        // Going to a record by its number can land on a deleted one, so this is tested separately.
        if (ap002->isDeleted()) continue;
        if (bay != 0 && ap002->integer("ap202") != bay) continue;
        appendAppointment(detail, *ap002, stock);
    }
    return int(detail.recordCount());
}

// Prints the company's appointments whose ap222 is not set, for one bay or, with bay 0, for all of
// them.
int printOpenAppointments(db::Session& session, const AppPrintContext& ctx, int bay) {
    writeHeader(session, ctx, "APPOINTMENTS: SCHEDULE by DATE & TIME", "For: OPEN");
    db::Cursor& detail = scheduleDetail(session);
    OpenedTable ap002(session, "ap002", "ap002x");
    StockNumbers stock(session, ctx);
    // Padded to the field's width, because the loop compares it with a padded field: ABC without
    // its two blanks would never be equal and nothing would print.
    const std::string company = utf8::padRight(ctx.company, 5);
    // This order keeps a company's rows together, so the loop starts at the first match and ends
    // at the first other company.
    ap002->setOrder("AP002B");
    if (ap002->seek(company))
        for (; !ap002->eof() && ap002->padded("ap200") == company; ap002->skip()) {
            if (ap002->logical("ap222")) continue;
            if (bay != 0 && ap002->integer("ap202") != bay) continue;
            appendAppointment(detail, *ap002, stock);
        }
    return int(detail.recordCount());
}

// Walks the labour lines and not the orders, so an order with three matching lines prints three
// rows, each with the same header data and its own oe204 text. A blank technician takes every
// line.
int printOpenRepairOrders(db::Session& session, const AppPrintContext& ctx,
                          std::string_view technician) {
    writeHeader(session, ctx, "REPAIR ORDERS: SCHEDULE by DATE & TIME",
                "Technician: " + utf8::padRight(technician, 5));
    db::Cursor& detail = scheduleDetail(session);
    OpenedTable headers(session, "oe001", "oe001x");
    OpenedTable labour(session, "oe002", "oe002x");
    StockNumbers stock(session, ctx);
    const std::string company = utf8::padRight(ctx.company, 5);
    const std::string tech = trimmed(technician);
    headers->setOrder("OE001A");
    labour->setOrder("OE002A");
    if (labour->seek(company))
        for (; !labour->eof() && labour->padded("oe200") == company; labour->skip()) {
            // Either of the two technician fields may match; a line that names the same technician
            // in both still prints once.
            if (!tech.empty() && trimmed(labour->text("oe211")) != tech &&
                trimmed(labour->text("oe212")) != tech)
                continue;
            // A line whose order has no header is printed all the same, with blank texts, zero
            // numbers and an empty date.
            const bool found = headers->seek(company + labour->padded("oe201"));
            // Both helpers read whatever row headers stands on, so they must be used before the
            // next search moves it.
            const auto head = [&](const char* f) {
                return Value::character(found ? headers->padded(f) : std::string());
            };
            const auto number = [&](const char* f) {
                return Value::numeric(found ? headers->decimal(f) : Decimal());
            };
            const std::string customer = found ? headers->text("oe154") : std::string();
            const std::string stockNo = found ? headers->text("oe184") : std::string();
            detail.append({{"ap200", Value::character(company)},
                           {"ap201", Value::date(found ? headers->date("oe102") : Date())},
                           {"ap204", head("oe103")},
                           {"ap205", head("oe104")},
                           {"ap206", head("oe105")},
                           {"ap207", head("oe106")},
                           {"ap208", head("oe107")},
                           {"ap209", head("oe114")},
                           {"ap210", head("oe115")},
                           {"ap211", head("oe116")},
                           {"ap212", number("oe119")},
                           {"ap213", head("oe120")},
                           {"ap214", head("oe121")},
                           {"ap215", head("oe122")},
                           {"ap216", number("oe123")},
                           {"ap217", Value::character(labour->padded("oe204"))},
                           {"ap221", Value::character(customer)},
                           {"ap223", Value::character(stock.of(
                                         stockNo, customer, found && headers->logical("oe1h9")))}});
        }
    return int(detail.recordCount());
}

// The key is used as given, without passing through splitKey, so it must be written as it was
// stored. A month without a memo gives a header, no detail row and the result 0.
int printTodoMonth(db::Session& session, const AppPrintContext& ctx, std::string_view key) {
    writeHeader(session, ctx, "APPOINTMENT SCHEDULE by MONTH", "For: " + std::string(key));
    db::Cursor& detail = memoDetail(session);
    OpenedTable ap004(session, "ap004", "ap004x");
    ap004->setOrder("AP004A");
    if (ap004->seek(utf8::padRight(ctx.company, 5) + utf8::padRight(key, 7)))
        detail.append({{"ap400", Value::character(ap004->padded("ap400"))},
                       {"ap401", Value::character(ap004->padded("ap401"))},
                       {"ap402", Value::memo(ap004->text("ap402"))}});
    return int(detail.recordCount());
}

// Only the year of the key counts: MAR2025 prints the memos from JAN2025 to DEC2025.
int printTodoYear(db::Session& session, const AppPrintContext& ctx, std::string_view key) {
    int month = 0, year = 0;
    splitKey(key, month, year);
    writeHeader(session, ctx, "APPOINTMENT SCHEDULE by YEAR", "For: " + std::to_string(year));
    db::Cursor& detail = memoDetail(session);
    OpenedTable ap004(session, "ap004", "ap004x");
    ap004->setOrder("AP004A");
    // Searching month by month gives calendar order, whereas reading along the text keys would put
    // APR before JAN. Months without a memo are passed over.
    for (int m = 1; m <= 12; ++m)
        if (ap004->seek(utf8::padRight(ctx.company, 5) + makeKey(m, year)))
            detail.append({{"ap400", Value::character(ap004->padded("ap400"))},
                           {"ap401", Value::character(ap004->padded("ap401"))},
                           {"ap402", Value::memo(ap004->text("ap402"))}});
    return int(detail.recordCount());
}

// Each cursor is tested first, so this can be called when no print has been made or after the
// cursors are already closed.
void closeAppPrint(db::Session& session) {
    for (const char* alias : {kHeaderCursor, kDetailCursor})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::service

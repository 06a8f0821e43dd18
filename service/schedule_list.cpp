// The month calendar and the appointment list.
#include "service/schedule_list.h"

#include "framework/marlock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "service/opened_table.h"

namespace torq::service {
namespace {

using utf8::trimmed;

std::string rightAligned(long long n, int width) {
    std::string digits = std::to_string(n);
    if (int(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), ' ');
    return digits;
}

constexpr const char* kDaysBefore = "  0 31 59 90120151181212243273304334";
constexpr const char* kMonthDays = "312831303130313130313031";
constexpr const char* kMonthNames[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                       "MAY",       "JUNE",     "JULY",     "AUGUST",
                                       "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};

int numberAt(const char* table, int index, int width) {
    return std::stoi(std::string(table + index * width, size_t(width)));
}

std::string vehicleText(long long year, const std::string& make, const std::string& model,
                        const std::string& series) {
    return rightAligned(year, 4).substr(2, 2) + " " + trimmed(make) + " " + trimmed(model) + " " +
           trimmed(series);
}

}  // namespace

bool calendarLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || (year - 1200) % 400 == 0);
}

int calendarFirstWeekday(int month, int year) {
    // Days counted from a fixed Sunday of the Gregorian reform's years.
    long long n = ((long long)(year - 1582) * 1461 + 1) / 4 + 293 - (year - 1501) / 100 +
                  (year - 1201) / 400 + numberAt(kDaysBefore, month - 1, 3);
    if (month > 2 && calendarLeapYear(year)) ++n;
    const int w = int(n % 7);
    return w <= 0 ? w + 7 : w;
}

int calendarMonthLength(int month, int year) {
    return numberAt(kMonthDays, month - 1, 2) + (month == 2 && calendarLeapYear(year) ? 1 : 0);
}

CalendarMonth calc_calendar(int month, int year) {
    CalendarMonth out;
    out.monthName = kMonthNames[month - 1];
    out.year = std::to_string(year);
    const int first = calendarFirstWeekday(month, year);
    const int length = calendarMonthLength(month, year);
    for (int i = 0; i < 42; ++i) {
        const int day = i - (first - 1) + 1;
        out.cells[size_t(i)] = day >= 1 && day <= length ? rightAligned(day, 2) + " " : "   ";
    }
    return out;
}

void calendarPreviousMonth(int& month, int& year) {
    if (--month < 1) {
        month = 12;
        --year;
    }
}

void calendarNextMonth(int& month, int& year) {
    if (++month > 12) {
        month = 1;
        ++year;
    }
}

Date calendarCellDate(std::string_view caption, int month, int year) {
    const std::string t = trimmed(caption);
    int day = 0;
    for (char c : t) {
        if (c < '0' || c > '9') break;
        day = day * 10 + (c - '0');
    }
    if (day == 0) return {};
    return Date::tryYmd(year, month, day);
}

const char* listModeWord(ListMode mode) {
    switch (mode) {
        case ListMode::Open:
            return "OPEN";
        case ListMode::Closed:
            return "CLOSED";
        case ListMode::Day:
            break;
    }
    return "DAY";
}

std::vector<ScheduleLine> get_schedule_list(db::Session& session, const ScheduleListContext& ctx,
                                            const std::vector<Bay>& bays, Date day,
                                            std::string_view mode) {
    std::vector<ScheduleLine> lines;
    const std::string company = utf8::padRight(ctx.company, 5);
    const std::string key = company + day.toDtos();
    OpenedTable ap002(session, "ap002", "sch_ap002");
    ap002->setOrder("AP002B");
    if (!ap002->seek(key)) return lines;
    OpenedTable ownCustomers(session, "cu001", "sch_cu001");
    OpenedTable otherCustomers(session, ctx.stockPrefix + "cu001", "sch_cu001x");
    OpenedTable ownDeals(session, "cu004", "sch_cu004");
    OpenedTable otherDeals(session, ctx.stockPrefix + "cu004", "sch_cu004x");
    for (db::Cursor* c : {&*ownCustomers, &*otherCustomers}) c->setOrder("CU001E");
    for (db::Cursor* c : {&*ownDeals, &*otherDeals}) c->setOrder("CU004A");
    ValueSettings dates;
    dates.century = true;
    dates.dateFormat = ctx.dateFormat;
    for (; !ap002->eof() && ap002->padded("ap200") + ap002->date("ap201").toDtos() == key;
         ap002->skip()) {
        if (ap002->isDeleted()) continue;
        const bool closed = ap002->logical("ap222");
        if ((mode == "OPEN" && closed) || (mode == "CLOSED" && !closed)) continue;
        const long long bay = ap002->integer("ap202");
        if (bay < 1 || bay > static_cast<long long>(bays.size())) continue;
        if (!bayOffered(bays[size_t(bay - 1)], ctx.userLocation)) continue;

        const long long row = ap002->recno();
        const bool other = ap002->logical("ap224");
        db::Cursor& customers = other ? *otherCustomers : *ownCustomers;
        db::Cursor& deals = other ? *otherDeals : *ownDeals;
        const std::string customer = utf8::padRight(ap002->text("ap221"), 17);
        std::string vehicle, delivery;
        if (customers.seek(company + customer)) {
            vehicle = vehicleText(customers.integer("cu145"), customers.text("cu146"),
                                  customers.text("cu147"), customers.text("cu148"));
            const Date delivered = customers.date("cu160");
            if (!delivered.isEmpty()) {
                delivery = "Delivery ON: " + dtoc(delivered, dates);
                if (deals.seek(company + customer)) {
                    const std::string code = trimmed(deals.text("cu413"));
                    if (code == "A") delivery += " (Morning)";
                    if (code == "B") delivery += " (Afternoon)";
                    if (code == "C") delivery += " (Evening)";
                }
            }
        } else {
            vehicle = vehicleText(ap002->integer("ap212"), ap002->text("ap213"),
                                  ap002->text("ap214"), ap002->text("ap215"));
        }
        const std::string stock = trimmed(ap002->text("ap223"));
        const std::string first = stock.empty()
                                      ? trimmed(ap002->text("ap205") + " " + ap002->text("ap206")) +
                                            " " + trimmed(ap002->text("ap207"))
                                      : trimmed(ap002->text("ap204")) + " - " + stock;
        lines.push_back({ap002->text("ap203"), first, row});
        lines.push_back({"", vehicle, row});
        const std::string comments = trimmed(ap002->text("ap217"));
        if (!comments.empty()) lines.push_back({"", comments, row});
        if (!delivery.empty()) lines.push_back({"", delivery, row});
        lines.push_back({"", "", 0});
    }
    return lines;
}

std::string toggleQuestion(bool closed) {
    return closed ? "DO YOU WISH TO CHANGE SERVICE APPOINTMENT AS OPEN?"
                  : "DO YOU WISH TO CHANGE SERVICE APPOINTMENT AS CLOSED?";
}

bool setAppointmentClosed(db::Session& session, long long row, bool closed) {
    OpenedTable ap002(session, "ap002", "sch_toggle");
    if (row < 1 || row > ap002->recordCount()) return false;
    ap002->go(row);
    db::UnlockOnExit release(*ap002);
    framework::marlock(*ap002);
    ap002->refresh();
    if (ap002->isDeleted() || trimmed(ap002->text("ap200")).empty()) return false;
    ap002->replace("ap222", closed);
    return true;
}

}  // namespace torq::service

// The payables benches' filled company.
#include "ap_company_fill.h"

#include <algorithm>

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::payables::bench {

namespace {

constexpr int kChunk = 50000;

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

}  // namespace

std::string fillSupplier(int n) {
    return "S" + digits(n, 4);
}

void fillLines(db::Session& session, const std::string& company, const char* table,
               const std::string& p, int n, int big, Date today) {
    const Value code = Value::character(company);
    for (int from = 0; from < n; from += kChunk) {
        db::Session::Transaction unit(session);
        db::Cursor& c = session.use(table, "fill");
        for (int i = from; i < std::min(n, from + kChunk); ++i) {
            const int supplier = i < big ? 0 : 1 + i % (kFillSuppliers - 1);
            const bool payment = i % 2 == 1;
            const int cheque = i / 6;
            const Date date = today.addDays(-(payment ? cheque : i / 2) % 900);
            c.append({{p + "00", code},
                      {p + "01", Value::character(fillSupplier(supplier))},
                      {p + "02", Value::character(digits(1000000 + i / 2, 7))},
                      {p + "03", Value::character(payment ? "  1" : "  0")},
                      {p + "04", Value::character(payment ? "PAY" : "INV")},
                      {p + "05", Value::date(date)},
                      {p + "06", Value::numeric(Decimal::fromInt(payment ? -50 - i % 7 : 100))},
                      {p + "07", Value::character("CAN")},
                      {p + "08", Value::character(payment ? digits(cheque % 100000, 6) : "")},
                      {p + "09", Value::character(payment ? "" : "REF" + digits(i % 99991, 5))},
                      {p + "19", Value::numeric(Decimal::fromInt(payment ? 1 + cheque : 0))}});
        }
        session.close("fill");
        unit.commit();
    }
}

void fillApplications(db::Session& session, const std::string& company, int n, Date today) {
    const Value code = Value::character(company);
    for (int from = 0; from < n; from += kChunk) {
        db::Session::Transaction unit(session);
        db::Cursor& c = session.use("pa005", "fill");
        for (int i = from; i < std::min(n, from + kChunk); ++i)
            c.append({{"pa500", code},
                      {"pa501", Value::character(fillSupplier(i % kFillSuppliers))},
                      {"pa502", Value::character(digits(1000000 + i, 7))},
                      {"pa503", Value::date(today.addDays(-(i % 900)))},
                      {"pa504", Value::numeric(Decimal::fromInt(50))},
                      {"pa505", Value::character("CAN")},
                      {"pa506", Value::character(digits(i % 100000, 6))},
                      {"pa507", Value::numeric(Decimal::fromInt(1 + i))}});
        session.close("fill");
        unit.commit();
    }
}

}  // namespace torq::payables::bench

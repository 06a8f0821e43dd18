// Speed of the quick quote from stock from the vehicle picker's answer to
// the recalculated quote, as the screen does it after the pick: the answer
// read, the stock table opened under the vehicle-inventory prefix, the
// vehicle sought by its id, its list price taken and the reduced
// recalculation run, the table closed again. Over 1,000,000 vehicles in
// stock, prints the median milliseconds as
//   vehicle_to_quote_ms    (target 50)
// on SQLite, then with TORQ_TEST_PG naming a server as pg_vehicle_to_quote_ms.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "customers/financial_recalc.h"
#include "customers/stock_quote.h"
#include "customers/tests/support/customer_company.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "vehicles/vehicle_stock.h"

namespace {

using namespace torq;
using namespace torq::customers;

const int kVehicles = torq::testing::benchSize(1000000, 2000);
constexpr int kRuns = 51;

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

bool measure(const char* prefix, customers::testing::CustomerCompany& company) {
    db::Session& session = company.session();
    {
        db::Session::Transaction unit(session);
        db::Cursor& ve = session.use("ve001", "ve");
        for (int i = 0; i < kVehicles; ++i)
            ve.append({{"ve100", Value::character(digits(i + 1, 15))},
                       {"ve107", Value::character("1BENCH" + digits(i, 11))},
                       {"ve111", Value::character("STK" + digits(i, 7))},
                       {"ve116", Value::numeric(Decimal::fromInt(10000 + i % 50000))},
                       {"ve141", Value::character("1101101011")}});
        unit.commit();
        session.closeAll();
    }
    QuoteSettings settings;
    settings.country = "CAN";
    settings.province = "ON";
    settings.gst = Decimal::parse("5");
    settings.pst = Decimal::parse("8");
    settings.paymentDays = 45;
    QuoteValues values;
    values.financeRate = Decimal::parse("6.00");
    values.gstBox = values.pstBox = true;
    Decimal payment;
    const double ms = torq::testing::medianMs(kRuns, [&](int run) {
        const std::string answer = " " + digits(1 + (run * 7919L) % kVehicles, 15);
        const std::optional<PickedVehicle> picked = readVehiclePick(answer);
        db::Cursor& stock = vehicles::openStockTable(session, "", "VE001", "bench_vehicle");
        stock.setOrder("VE001A");
        if (picked && stock.seek(picked->id)) values.msrPrice = stock.decimal("ve116");
        session.close("bench_vehicle");
        payment = financial_recalc(values, settings, QuoteMode::Stock).payments[9];
    });
    std::printf("%svehicles: %d\n", prefix, kVehicles);
    std::printf("%svehicle_to_quote_ms: %.2f\n", prefix, ms);
    std::printf("%slast_60_month_payment: %s\n", prefix, payment.toString(2).c_str());
    return true;
}

bool report(const char* prefix, const char* backend) {
    setenv("TORQ_TEST_BACKEND", backend, 1);
    std::filesystem::path root;
    bool measured = false;
    {
        customers::testing::CustomerCompany company;
        root = company.root();
        measured = measure(prefix, company);
    }
    torq::testing::removeBenchInstallation(root, backend);
    return measured;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}

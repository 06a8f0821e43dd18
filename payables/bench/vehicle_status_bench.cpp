// The direct cheque's vehicle checks over a large stock and customer file.
#include "vehicle_status_bench.h"

#include <algorithm>
#include <cstdio>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "vehicles/vehicle_status.h"

namespace torq::payables::bench {
namespace {

constexpr int kRuns = 21;

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

std::string stockVin(int i) {
    return "1STOCK000" + digits(i, 8);
}
std::string stockNumber(int i) {
    return "S" + digits(i, 7);
}
std::string customerVin(int i) {
    return "2CUSTO000" + digits(i, 8);
}
// Every tenth customer record is a deal of a vehicle sold from stock.
std::string dealStock(int i) {
    return "D" + digits(i, 7);
}

}  // namespace

VehicleStatusFigures vehicleStatus(db::Session& session, const std::string& company,
                                   int stockVehicles, int customerRecords) {
    {
        db::Session::Transaction unit(session);
        db::Cursor& stock = session.use("ve001");
        for (int i = 0; i < stockVehicles; ++i)
            stock.append({{"ve100", Value::character("Q" + digits(i, 9))},
                          {"ve107", Value::character(stockVin(i))},
                          {"ve111", Value::character(stockNumber(i))}});
        db::Cursor& customers = session.use("cu001");
        const Value c = Value::character(company);
        for (int i = 0; i < customerRecords; ++i) {
            const bool deal = i % 10 == 0;
            customers.append({{"cu100", c},
                              {"cu101", Value::character(customerVin(i))},
                              {"cu1a7", Value::character(deal ? dealStock(i) : "")},
                              {"cu1k3", Value::character(deal ? "Q" + digits(i, 9) : "")}});
        }
        unit.commit();
        session.close("ve001");
        session.close("cu001");
    }
    VehicleStatusFigures figures{stockVehicles, customerRecords, 0};
    int wrong = 0;
    const auto expect = [&](char expected, char got) { wrong += expected != got; };
    figures.statusMs = torq::testing::medianMs(kRuns, [&](int run) {
        const int s = (run * 4099 + 17) % std::max(1, stockVehicles);
        const int d = ((run * 7919 + 3) % std::max(1, customerRecords / 10)) * 10;
        expect('A', vehicles::vehicle_status_by_stock(session, company, "", stockNumber(s)));
        expect('B', vehicles::vehicle_status_by_stock(session, company, "", dealStock(d)));
        expect('X', vehicles::vehicle_status_by_stock(session, company, "", "NOSUCH"));
        expect('A', vehicles::vehicle_status_by_vin(session, company, "", stockVin(s)));
        expect('A', vehicles::vehicle_status_by_vin(session, company, "", stockNumber(s)));
        expect('B', vehicles::vehicle_status_by_vin(session, company, "", customerVin(d)));
        expect('B', vehicles::vehicle_status_by_vin(session, company, "", dealStock(d)));
        expect('X', vehicles::vehicle_status_by_vin(session, company, "", "9NOSUCH0000000001"));
    });
    if (wrong) std::printf("vehicle_status: %d checks gave another letter\n", wrong);
    return figures;
}

void printVehicleStatus(const char* p, const VehicleStatusFigures& f) {
    std::printf("%svehicle_status_stock: %d\n", p, f.stockVehicles);
    std::printf("%svehicle_status_customers: %d\n", p, f.customerRecords);
    std::printf("%svehicle_status_ms: %.2f\n", p, f.statusMs);
    std::fflush(stdout);
}

}  // namespace torq::payables::bench

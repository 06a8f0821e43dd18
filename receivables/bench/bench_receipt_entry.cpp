// Speed of the receipt entry over a company of 20,000 customers and 200,000
// open lines, one of whose customers has 10,000 open items: prints the
// median milliseconds of opening the customer list (its first screenful;
// the whole list under `_full_ms`), of listing that
// customer's open items with their ageing, and of saving one receipt over
// 1,000 of its invoices (each paid off and moved to history), on SQLite;
// then, with TORQ_TEST_PG naming a server, the same with "pg_". Targets:
// 1,000, 300 and 2,000 milliseconds.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "receivables/receipt_entry_list.h"
#include "receivables/receipt_save.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "shell/counters.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kCustomers = torq::testing::benchSize(20000, 200);
const int kOpenLines = torq::testing::benchSize(200000, 2000);
const int kBigOpen = torq::testing::benchSize(10000, 400);  // kRuns receipts of kPerReceipt
const int kPerReceipt = torq::testing::benchSize(1000, 100);
constexpr int kRuns = 3;
const char* const kCompany = "BENCH";

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

std::string customerOf(int n) {
    return "S-" + digits(n, 6);
}

// The big customer's 10,000 one-line invoices of 100.00, then two lines to a
// document over the other customers.
void fill(db::Cursor& lines) {
    const Value company = Value::character(kCompany);
    const Date base = Date::fromYmd(2024, 1, 1);
    for (int i = 0; i < kOpenLines; ++i) {
        const bool big = i < kBigOpen;
        const int rest = i - kBigOpen;
        const int customer = big ? 0 : 1 + (rest / 2) % (kCustomers - 1);
        const int line = big ? 0 : rest % 2;
        const long long document = big ? 1000000 + i : 2000000 + rest / 2;
        lines.append({{"ar100", company},
                      {"ar101", Value::character(customerOf(customer))},
                      {"ar102", Value::character(digits(document, 7))},
                      {"ar103", Value::character(receivables::lineNumberText(line))},
                      {"ar104", Value::character(line == 0 ? "INV" : "REC")},
                      {"ar105", Value::date(base.addDays(i % 365))},
                      {"ar106", Value::numeric(Decimal::fromInt(line == 0 ? 100 : -10))},
                      {"ar107", Value::character("CAN")},
                      {"ar109", Value::character("REF" + digits(i % 100000, 5))},
                      {"ar112", Value::character("1200")}});
    }
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-receipt", backend, catalogue);
        db::Location& location = bench.location;
        db::Session session(location);
        {
            db::Session::Transaction unit(session);
            db::Cursor& cu = session.use("cu001");
            for (int c = 0; c < kCustomers; ++c)
                cu.append({{"cu100", Value::character(kCompany)},
                           {"cu1d9", Value::character(customerOf(c))},
                           {"cu102", Value::character("FIRST" + digits(c % 700, 3))},
                           {"cu104", Value::character("LAST" + digits(c % 3000, 4))}});
            fill(session.use("ar001"));
            unit.commit();
        }
        // The customer list opens on its first screenful; the whole list
        // is timed too.
        size_t customers = 0, firstCustomers = 0;
        const double list = torq::testing::medianMs(kRuns, [&](int) {
            firstCustomers =
                receivables::receipt_customers_after(session, kCompany, std::nullopt, 64).size();
        });
        const double fullList = torq::testing::medianMs(kRuns, [&](int) {
            customers = receivables::receipt_customers(session, kCompany).size();
        });

        receivables::OpenItemQuery query;
        query.company = kCompany;
        query.account = customerOf(0);
        query.today = Date::fromYmd(2024, 12, 31);
        receivables::OpenItemList items;
        const double open = torq::testing::medianMs(
            kRuns, [&](int) { items = receivables::receipt_open_items(session, query); });

        receivables::ReceiptPostingCompany company;
        company.company = kCompany;
        company.userId = "CLERK";
        company.country = "CAN";
        bool stored = true;
        const double save = torq::testing::medianMs(kRuns, [&](int run) {
            receivables::ReceiptEntryValues v;
            v.company = kCompany;
            v.userId = "CLERK";
            v.account = customerOf(0);
            v.date = Date::fromYmd(2024, 12, 31);
            v.currency = "CAN";
            v.payment = "CHQ" + std::to_string(run);
            v.bankAccount = "1010";
            v.receivableAccount = "1200";
            for (int i = 0; i < kPerReceipt; ++i) {
                receivables::ReceiptItem item = items.rows[size_t(run * kPerReceipt + i)].item;
                item.ticked = true;
                item.applied = Decimal::fromInt(100);
                v.items.push_back(item);
                v.amount = v.amount + item.applied;
            }
            const auto r =
                receivables::save_receipt(session, v, company, [](const auto&) { return true; });
            stored = stored && r.outcome == receivables::ReceiptSaveOutcome::Stored &&
                     r.closed.size() == size_t(kPerReceipt);
        });
        std::printf("%scustomers_listed: %zu\n", p, customers);
        std::printf("%sopen_items_listed: %zu\n", p, items.rows.size());
        std::printf("%sreceipts_stored: %d\n", p, stored ? 1 : 0);
        std::printf("%scustomers_first_screenful: %zu\n", p, firstCustomers);
        std::printf("%scustomer_list_ms: %.1f\n", p, list);
        std::printf("%scustomer_list_full_ms: %.1f\n", p, fullList);
        std::printf("%sopen_items_ms: %.1f\n", p, open);
        std::printf("%ssave_1000_ms: %.1f\n", p, save);
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}

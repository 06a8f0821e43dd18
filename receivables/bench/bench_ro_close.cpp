// Closing speed: one repair order of 50 parts lines, each a different part,
// closed with its receivable, its parts through their cost layers, the
// month figures, the journal and the close-out, in a company of 100,000
// parts and 50,000 documents in the history. Prints the median of five
// closings, close_50_lines_ms (target 300 or less), then, with TORQ_TEST_PG
// naming a server, the same with "pg_".
#include <unistd.h>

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
#include "platform/value/utf8.h"
#include "receivables/receivable_tables.h"
#include "receivables/ro_close_receivable.h"
#include "service/ro_close.h"
#include "shell/counters.h"
#include "shell/lookup_tables.h"
#include "shell/de_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kParts = torq::testing::benchSize(100000, 1000);
const int kHistory = torq::testing::benchSize(50000, 500);
constexpr int kLines = 50;
constexpr int kRuns = 5;
const char* const kCompany = "BENCH";
const char* const kVin = "1HGCM82633A000001";

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
Value cents(long long c) {
    return Value::numeric(Decimal::fromScaled(c, 2));
}
std::string partOf(int n) {
    return "PART-" + utf8::padLeft(std::to_string(n), 6, "0");
}
std::string numberOf(int n) {
    return utf8::padLeft(std::to_string(n), 7, "0");
}

void fill(db::Session& session) {
    {
        db::Cursor& parts = session.use("pt001");
        for (int d = 0; d < kParts; d += 5000) {
            db::Session::Transaction unit(session);
            for (int n = d; n < d + 5000; ++n)
                parts.append({{"pt100", text(kCompany)},
                              {"pt101", text(partOf(n))},
                              {"pt111", whole(40)},
                              {"pt112", Value::numeric(Decimal::parse("5.000"))},
                              {"pt113", whole(40)},
                              {"pt114", Value::numeric(Decimal::parse("6.000"))},
                              {"pt121", whole(80)},
                              {"pt124", whole(80)}});
            unit.commit();
        }
        session.close("pt001");
    }
    db::Cursor& header = session.use("oe001h");
    db::Cursor& lines = session.use("oe003h");
    for (int d = 1; d <= kHistory; d += 5000) {
        db::Session::Transaction unit(session);
        for (int n = d; n < d + 5000 && n <= kHistory; ++n) {
            header.append({{"oe100", text(kCompany)},
                           {"oe101", text(numberOf(n))},
                           {"oe146", text("RO")},
                           {"oe147", text("H")},
                           {"oe154", text("C" + std::to_string(n % 700))},
                           {"oe132", Value::date(Date::fromYmd(2024, 1 + n % 12, 2))},
                           {"oe150", cents(10000 + n)}});
            for (int i = 1; i <= 2; ++i)
                lines.append({{"oe300", text(kCompany)},
                              {"oe301", text(numberOf(n))},
                              {"oe302", whole(1)},
                              {"oe303", whole(i)},
                              {"oe304", text(partOf((n * 7 + i) % kParts))},
                              {"oe307", whole(1)},
                              {"oe308", cents(1999)}});
        }
        unit.commit();
    }
    session.close("oe001h");
    session.close("oe003h");
    db::Session::Transaction unit(session);
    session.use("gl005").append({{"gl500", text(kCompany)}, {"gl528", text("1200")},
                                 {"gl576", text("1001")}});
    session.use("de001").append({{"de1o4", Value::logical(false)}});
    session.use("cu001").append(
        {{"cu100", text(kCompany)}, {"cu1d9", text("S-1")}, {"cu101", text(kVin)}});
    unit.commit();
}

// An open order of 50 parts lines, on parts spread over the file.
void openOrder(db::Session& session, int n) {
    const std::string number = numberOf(kHistory + 1 + n);
    db::Session::Transaction unit(session);
    session.use("oe001", "b_oe001")
        .append({{"oe100", text(kCompany)},      {"oe101", text(number)},
                 {"oe146", text("RO")},          {"oe154", text("S-1")},
                 {"oe103", text(kVin)},          {"oe127", whole(10)},
                 {"oe128", whole(20)},           {"oe131", Value::date(Date::fromYmd(2024, 5, 2))},
                 {"oe168", text("CAN")},         {"oe106", text("DOE")}});
    db::Cursor& lines = session.use("oe003", "b_oe003");
    for (int i = 1; i <= kLines; ++i)
        lines.append({{"oe300", text(kCompany)},
                      {"oe301", text(number)},
                      {"oe302", whole(1)},
                      {"oe303", whole(i)},
                      {"oe304", text(partOf((n * 977 + i * 1999) % kParts))},
                      {"oe306", text("EA")},
                      {"oe307", whole(2)},
                      {"oe308", cents(1999)}});
    unit.commit();
    session.close("b_oe001");
    session.close("b_oe003");
}

bool report(const char* p, const char* backend) {
    bool closed = true;
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-ro-close", backend, catalogue);
        db::Location& location = bench.location;
        db::Session session(location);
        fill(session);
        const service::ClosingContext context{kCompany, {"CAN", "ON ", std::string(120, '0')}};
        const service::ClosingSteps steps = receivables::repairOrderClosingSteps();
        for (int n = 0; n < kRuns; ++n) openOrder(session, n);
        service::ClosingPayment invoice;
        invoice.ticked.fill(false);
        invoice.ticked[static_cast<int>(service::PaymentBox::Invoice)] = true;
        invoice.kind = service::paymentKind(service::PaymentBox::Invoice);
        std::vector<service::ClosingDocument> loaded;
        for (int n = 0; n < kRuns; ++n)
            if (auto d = service::loadClosingDocument(session, context, numberOf(kHistory + 1 + n)))
                loaded.push_back(*d);
        if (loaded.size() != size_t(kRuns)) return false;
        const double ms = testing::medianMs(kRuns, [&](int n) {
            closed = closed &&
                     service::closeRepairOrder(session, context, loaded[size_t(n)], invoice, steps)
                         .closed;
        });
        long long journal = 0;
        {
            db::Cursor& c = session.use("pt007", "b_pt007");
            for (c.goTop(); !c.eof(); c.skip()) ++journal;
            session.close("b_pt007");
        }
        closed = closed && journal == kRuns * kLines;
        std::printf("%sclosed_whole: %d\n", p, closed ? 1 : 0);
        std::printf("%sclose_50_lines_ms: %.1f\n", p, ms);
        std::fflush(stdout);
    }
    return closed;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}

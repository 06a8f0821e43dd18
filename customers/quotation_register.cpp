// The quotation register's rows and its export file.
#include "customers/quotation_register.h"

#include <algorithm>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::customers {

namespace {

using F = db::FieldDecl;

constexpr const char* kCustomers = "quote_cu001";
constexpr const char* kSalespeople = "quote_sp002";

using utf8::trimmed;

// The columns taken from the cu001 row as they are (columns 9 to 27).
constexpr const char* kCopied[] = {"cu101", "cu106", "cu107", "cu108", "cu109", "cu111", "cu112",
                                   "cu113", "cu114", "cu117", "cu145", "cu146", "cu147", "cu148",
                                   "cu150", "cu160", "cu175", "cu176", "cu1d9"};

struct Kept {
    std::string sp201;
    std::string sp201alt;
    std::string custname;
    std::vector<Value> copied;  // kCopied, in order
    Date asOf;
    std::string asOfTime;
};

// The name of salesperson `code` in sp002, blank for a blank code, a code
// that is not there and a deleted row.
std::string salespersonName(db::Cursor& sp002, const std::string& company,
                            const std::string& code) {
    if (trimmed(code).empty()) return {};
    if (!sp002.seek(utf8::padRight(company, 5) + utf8::padRight(trimmed(code), 5))) return {};
    if (trimmed(sp002.text("sp201")) != trimmed(code) || sp002.isDeleted()) return {};
    return sp002.text("sp202");
}

}  // namespace

db::TableDecl quotationResultsLayout() {
    return db::TableDecl{kQuotationResults,
                         {F::character("period", 100),
                          F::character("sp101", 5),
                          F::character("sp102", 45),
                          F::character("sp201", 5),
                          F::character("sp202", 45),
                          F::character("sp201alt", 5),
                          F::character("sp202alt", 45),
                          F::character("custname", 45),
                          F::character("cu101", 17),
                          F::character("cu106", 45),
                          F::character("cu107", 45),
                          F::character("cu108", 20),
                          F::character("cu109", 3),
                          F::character("cu111", 11),
                          F::character("cu112", 17),
                          F::character("cu113", 17),
                          F::character("cu114", 17),
                          F::character("cu117", 40),
                          F::numeric("cu145", 4, 0),
                          F::character("cu146", 20),
                          F::character("cu147", 20),
                          F::character("cu148", 15),
                          F::character("cu150", 5),
                          F::date("cu160"),
                          F::date("cu175"),
                          F::character("cu176", 5),
                          F::character("cu1d9", 17)}};
}

long long buildQuotationRegister(db::Session& session, const std::string& company, Date from,
                                 Date to, const RegisterProgress& progress) {
    const std::string code = utf8::padRight(trimmed(company), 5);
    ValueSettings dates = session.valueSettings();
    dates.century = true;
    const std::string period = "From: " + dtoc(from, dates) + " To: " + dtoc(to, dates);

    // 2. to 5. the company's rows in key order, the quotations of the range kept
    std::vector<Kept> kept;
    {
        db::Cursor& cu001 = session.use("cu001", kCustomers);
        struct Close {
            db::Session& s;
            ~Close() { s.close(kCustomers); }
        } close{session};
        const long long records = cu001.recordCount();
        cu001.setOrder("CU001A");
        long long count = 1;
        if (cu001.seek(code)) {
            for (; !cu001.eof() && cu001.padded("cu100") == code; cu001.skip(), ++count) {
                if (cu001.isDeleted() || cu001.text("cu1d9").rfind("Q-", 0) != 0) continue;
                const Date asOf = cu001.date("cu175");
                if (asOf < from || asOf > to) continue;
                if (progress)
                    progress("Percent complete: " +
                             std::to_string(records > 0 ? count * 100 / records : 0) + "%");
                Kept k;
                k.sp201 = cu001.text("cu171");
                k.sp201alt = cu001.text("cu172");
                k.custname =
                    trimmed(cu001.text("cu105")).empty()
                        ? trimmed(cu001.text("cu104")) + ", " + trimmed(cu001.text("cu102"))
                        : cu001.text("cu105");
                for (const char* field : kCopied) k.copied.push_back(cu001.value(field));
                k.asOf = asOf;
                k.asOfTime = cu001.padded("cu176");
                kept.push_back(std::move(k));
            }
        }
    }
    // 6. in the order the quotations were taken
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        return a.asOf < b.asOf || (a.asOf == b.asOf && a.asOfTime < b.asOfTime);
    });

    // 7. the salespeople, then the rows
    if (session.isOpen(kQuotationResults)) session.close(kQuotationResults);
    db::Cursor& results = session.createCursor(kQuotationResults, quotationResultsLayout());
    db::Cursor& sp002 = session.use("sp002", kSalespeople);
    struct Close {
        db::Session& s;
        ~Close() { s.close(kSalespeople); }
    } close{session};
    sp002.setOrder("SP002A");
    for (const Kept& k : kept) {
        const std::string first = salespersonName(sp002, code, k.sp201);
        const std::string second = salespersonName(sp002, code, k.sp201alt);
        const bool firstBlank = trimmed(k.sp201).empty();
        db::FieldValues values = {
            {"period", Value::character(period)},
            {"sp101", Value::character(firstBlank ? k.sp201alt : k.sp201)},
            {"sp102", Value::character(firstBlank ? second : first)},
            {"sp201", Value::character(k.sp201)},
            {"sp202", Value::character(first)},
            {"sp201alt", Value::character(k.sp201alt)},
            {"sp202alt", Value::character(second)},
            {"custname", Value::character(std::string(utf8::leftChars(k.custname, 45)))}};
        for (size_t i = 0; i < std::size(kCopied); ++i) values.push_back({kCopied[i], k.copied[i]});
        results.append(values);
    }
    results.goTop();
    return static_cast<long long>(kept.size());
}

void writeQuotationExport(db::Session& session, const std::string& path) {
    db::Cursor& results = session.cursor(kQuotationResults);
    results.goTop();
    report::SessionData rows(session, kQuotationResults);
    report::writeXlsx(rows, path);
}

}  // namespace torq::customers

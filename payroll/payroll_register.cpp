// The register number of counter "016" and the files that take it.
#include "payroll/payroll_register.h"

#include <algorithm>

#include "ledger/open_item_access.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_tables.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

constexpr const char* kRegisterCounter = "016";

// Positions `headers` on the file `recno` when it is a live, open,
// unregistered file of the company.
bool freeFile(db::Cursor& headers, const std::string& company, long long recno) {
    if (recno <= 0 || recno > headers.recordCount()) return false;
    headers.go(recno);
    if (headers.eof() || headers.isDeleted()) return false;
    return headers.text("py300") == company && headers.text("py303") != "*" &&
           headers.text("py307").empty();
}

}  // namespace

std::string get_register_no(db::Session& session, std::string_view company) {
    ledger::items::ScopedTable headers(session, "py003", "PY003A", "register_number");
    const std::string c = std::string(utf8::trimRight(company));
    return drawFreeNumber(session, company, kRegisterCounter, [&](const std::string& number) {
        bool held = false;
        headers->seek(utf8::padRightWhole(c, kCompanyWidth));
        headers->scan({db::Condition([&](const db::Cursor& h) { return h.text("py307") == number; }),
                       db::Condition([&](const db::Cursor& h) { return h.text("py300") == c; }),
                       true},
                      [&](db::Cursor&) { held = true; });
        return held;
    });
}

bool anyFileUnregistered(db::Session& session, std::string_view company,
                         const std::vector<long long>& files) {
    ledger::items::ScopedTable headers(session, "py003", "", "register_free");
    const std::string c(utf8::trimRight(company));
    return std::any_of(files.begin(), files.end(),
                       [&](long long recno) { return freeFile(*headers, c, recno); });
}

std::optional<RegisterCreated> createPayrollRegister(db::Session& session,
                                                     std::string_view company,
                                                     const std::vector<long long>& files) {
    db::Session::Transaction unit(session);
    db::holdWriteLock(session, "py003");
    ledger::items::ScopedTable headers(session, "py003", "", "register_create");
    const std::string c(utf8::trimRight(company));
    std::vector<long long> ordered = files;
    std::sort(ordered.begin(), ordered.end());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    std::vector<std::pair<std::string, long long>> free;  // payroll number, record
    for (long long recno : ordered)
        if (freeFile(*headers, c, recno)) free.emplace_back(headers->text("py301"), recno);
    if (free.empty()) return std::nullopt;
    std::sort(free.begin(), free.end());
    RegisterCreated created;
    created.number = get_register_no(session, company);
    std::vector<std::pair<long long, db::FieldValues>> marks;
    for (const auto& [number, recno] : free) {
        created.payrolls.push_back(number);
        marks.push_back({recno, {{"py307", Value::character(created.number)}}});
    }
    headers->replaceEach(marks);
    unit.commit();
    return created;
}

}  // namespace torq::payroll

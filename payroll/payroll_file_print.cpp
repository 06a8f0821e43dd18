// The payroll file print's cursors and its piece-work text.
#include "payroll/payroll_file_print.h"

#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

using F = db::FieldDecl;
using ledger::items::ScopedTable;

std::string amount(const Decimal& v, int width) {
    return str(v, width, 2);
}

std::string hours(const Decimal& v) {
    return v.isZero() ? std::string(7, ' ') : amount(v, 7);
}

constexpr const char* kHeading =
    "   DATE     1.0 x  1.5 x  2.0 x  2.5 x  TOTAL  PIECE WORK     EARNED  ACTUAL PAY";
constexpr const char* kRule =
    "           ====== ====== ====== ====== ======  ========== ==========  ==========";

// The empList columns besides the name, the numbers and the piece work.
const char* const kAmounts[] = {"py403", "py404", "py405", "py406", "py407",
                                "py408", "py410", "py411", "py412"};
const char* const kDeductions[] = {"py419", "py420", "py421", "py422", "py423", "py424", "py425",
                                   "py426", "py427", "py428", "py429", "py430", "py432", "py433"};
const char* const kOthers[] = {"py437", "py438", "py439", "py440",
                               "py441", "py444", "py445", "py457"};

std::vector<F> empListFields() {
    std::vector<F> f = {F::character("py301", kPayrollNumberWidth), F::character("cname", 50),
                        F::character("py402", 7)};
    for (const char* n : kAmounts) f.push_back(F::numeric(n, 10, 2));
    f.push_back(F::numeric("py413", 5, 1));
    f.push_back(F::numeric("py414", 5, 1));
    for (const char* n : {"py415", "py416", "py417", "py418"}) f.push_back(F::numeric(n, 10, 2));
    for (const char* n : kDeductions) f.push_back(F::numeric(n, 10, 2));
    f.push_back(F::character("py435", 1));
    for (const char* n : kOthers) f.push_back(F::numeric(n, 10, 2));
    f.push_back(F::memo("cpiecework"));
    return f;
}

Value text(std::string_view t, size_t width) {
    return Value::character(std::string(utf8::leftChars(t, width)));
}

}  // namespace

std::string pieceWorkText(const std::vector<PieceWorkEntry>& entries) {
    std::vector<std::string> lines = {kHeading};
    PieceWorkEntry total;
    for (const PieceWorkEntry& e : entries) {
        const Decimal sum = e.at10 + e.at15 + e.at20 + e.at25;
        lines.push_back(utf8::padRight(e.date, 10) + hours(e.at10) + hours(e.at15) + hours(e.at20) +
                        hours(e.at25) + amount(sum, 7) + " " + amount(e.pieceWork, 11) +
                        amount(e.earned, 11) + " " + amount(e.actual, 11));
        total.at10 += e.at10;
        total.at15 += e.at15;
        total.at20 += e.at20;
        total.at25 += e.at25;
        total.pieceWork += e.pieceWork;
        total.earned += e.earned;
        total.actual += e.actual;
    }
    lines.push_back(kRule);
    lines.push_back(std::string(10, ' ') + amount(total.at10, 7) + amount(total.at15, 7) +
                    amount(total.at20, 7) + amount(total.at25, 7) +
                    amount(total.at10 + total.at15 + total.at20 + total.at25, 7) + " " +
                    amount(total.pieceWork, 11) + amount(total.earned, 11) + " " +
                    amount(total.actual, 11));
    lines.push_back(kRule);
    lines.push_back("");
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\r" : "") + lines[i];
    return out;
}

long long buildPayrollFilePrint(db::Session& session, std::string_view company,
                                std::string_view number, std::string_view companyName,
                                std::string_view address) {
    bool pieceWork = false;
    {
        ScopedTable settings(session, "de001", "", "payroll_print_settings");
        settings->goTop();
        if (!settings->eof()) pieceWork = settings->logical("de1b5");
    }
    for (const char* alias : {"header1", "empList"})
        if (session.isOpen(alias)) session.close(alias);
    db::Cursor& header = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 100), F::character("rpt103", 100)}));
    header.append({{"rpt100", Value::character("PAYROLL FILE")},
                   {"rpt101", text(companyName, 45)},
                   {"rpt102", text(address, 100)}});
    db::Cursor& rows = session.createCursor("empList", db::TableDecl("empList", empListFields()));

    const std::string fileKey = utf8::padRightWhole(utf8::trimRight(company), kCompanyWidth) +
                                utf8::padRightWhole(utf8::trimRight(number), kPayrollNumberWidth);
    ScopedTable headers(session, "py003", "PY003A", "payroll_print_header");
    if (utf8::trimmed(number).empty() || !headers->seek(fileKey)) return 0;
    ScopedTable lines(session, "py004", "PY004A", "payroll_print_lines");
    ScopedTable employees(session, "py001", "PY001A", "payroll_print_names");
    ScopedTable entries(session, "py008", "PY008A", "payroll_print_entries");
    ValueSettings dates = session.valueSettings();
    dates.century = true;
    long long n = 0;
    if (!lines->seek(fileKey)) return 0;
    lines->scan(
        {{},
         db::Condition(
             [&](const db::Cursor& l) { return l.padded("py400") + l.padded("py401") == fileKey; }),
         true},
        [&](db::Cursor& l) {
            const std::string employee = l.text("py402");
            db::FieldValues v = {{"py301", Value::character(std::string(number))},
                                 {"py402", Value::character(employee)}};
            if (seekEmployee(*employees, company, employee))
                v.push_back({"cname", text(printedName(*employees), 50)});
            for (const char* f : kAmounts) v.push_back({f, Value::numeric(l.decimal(f))});
            v.push_back({"py413", Value::numeric(l.decimal("py413"))});
            v.push_back({"py414", Value::numeric(l.decimal("py414"))});
            v.push_back({"py415", Value::numeric(l.decimal("py415"))});
            v.push_back({"py416", Value::numeric(l.decimal("py416"))});
            v.push_back({"py417", Value::numeric(l.decimal("py417") + l.decimal("py458"))});
            v.push_back({"py418", Value::numeric(l.decimal("py418") + l.decimal("py459"))});
            for (const char* f : kDeductions) v.push_back({f, Value::numeric(l.decimal(f))});
            v.push_back({"py435", Value::character(l.text("py435"))});
            for (const char* f : kOthers) v.push_back({f, Value::numeric(l.decimal(f))});
            if (pieceWork) {
                std::vector<PieceWorkEntry> found;
                const std::string entryKey =
                    fileKey + utf8::padRightWhole(utf8::trimRight(employee), kEmployeeWidth);
                if (entries->seek(entryKey))
                    entries->scan(
                        {{},
                         db::Condition([&](const db::Cursor& e) {
                             return e.padded("py800") + e.padded("py801") + e.padded("py803") ==
                                    entryKey;
                         }),
                         true},
                        [&](db::Cursor& e) {
                            found.push_back({dtoc(e.date("py804"), dates), e.decimal("py805"),
                                             e.decimal("py806"), e.decimal("py807"),
                                             e.decimal("py808"), e.decimal("py809"),
                                             e.decimal("py810"), e.decimal("py811")});
                        });
                v.push_back({"cpiecework", Value::memo(pieceWorkText(found))});
            }
            rows.append(v);
            ++n;
        });
    return n;
}

}  // namespace torq::payroll

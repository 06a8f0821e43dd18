// The pay statements: the lines of a register, the statement row of each
// from its pay stub, and the cursors the statement layouts print.
#include "payroll/pay_statements.h"

#include <QString>
#include <filesystem>

#include "framework/app_globals.h"
#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_history.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"
#include "shell/report_mail.h"

namespace torq::payroll {

namespace {

using ledger::items::ScopedTable;

// The name and address columns share this width: statementFields declares them with it and
// appendStatement pads t1 to t5 to it, so both follow a change made here.
constexpr int kNameWidth = 40;
// Ten places with two decimals hold up to 9999999.99 in a numeric column of `EmpList`.
constexpr int kAmountWidth = 10;

const Decimal kOneAndHalf = Decimal::parse("1.5");
const Decimal kTwo = Decimal::fromInt(2);
const Decimal kTwoAndHalf = Decimal::parse("2.5");

// Builds one part of an index key. Trailing blanks go first, so "A" and "A  " give the same part,
// and the padding then keeps the next part of a joined key at its fixed position.
std::string key(std::string_view text, int width) {
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

std::string money(const Decimal& v) {
    // Formatted thirty wide and then trimmed, so the text carries no padding; zero comes out as
    // "0.00".
    return utf8::trimmed(str(v, 30, 2));
}

// "   " + label + amount, when the amount is not zero.
void item(std::string& line, const char* label, const Decimal& v) {
    if (!v.isZero()) line += std::string("   ") + label + money(v);
}

// The year-to-date summary `tsummarymemoytd`.
std::string ytdSummary(const StatementInput& in, const StubSlots& y, const StatementRow& row) {
    // Reads t66, t70 and t74 out of the row, so buildStatement has to fill the amounts before it
    // calls this. The sections follow the order of the period memo built in pay_stub.cpp, with a
    // carriage return as the line break.
    const PayStubOptions& o = in.stub.options;
    std::string out = "\r";
    if (o.option108) {
        // Under option 108 the four hour slots print as one total, even a total of zero. 40
        // regular and 3.5 overtime hours read " HOURS: 43.50".
        out += " HOURS: " + money(y[kSlotHours10] + y[kSlotHours15] + y[kSlotHours20] +
                                  y[kSlotHours25]);
    } else {
        const std::pair<const char*, size_t> hours[] = {{" HOURS: 1.0 x ", kSlotHours10},
                                                        {" HOURS: 1.5 x ", kSlotHours15},
                                                        {" HOURS: 2.0 x ", kSlotHours20},
                                                        {" HOURS: 2.5 x ", kSlotHours25}};
        // Here a rate without hours leaves no trace, so an employee with regular hours alone gets
        // the 1.0 x entry and nothing else.
        for (const auto& [label, slot] : hours)
            if (!y[slot].isZero()) out += label + money(y[slot]);
    }
    out += "\r";
    item(out, "VACATION: $", y[kSlotVacation]);
    item(out, "HOLIDAY: $", y[kSlotHoliday]);
    out += "\r";
    // The line and its carriage return are written only when one of the four amounts is there. The
    // severance mark sits on this line and therefore does not appear in this text when all four
    // are zero.
    if (!y[kSlotCommission].isZero() || !y[kSlotOtherEarnings].isZero() ||
        !y[kSlotTaxableBenefit].isZero() || !y[kSlotBonus].isZero()) {
        item(out, "COMMISSION: $", y[kSlotCommission]);
        item(out, "TAXABLE BENEFIT: $", y[kSlotTaxableBenefit]);
        item(out, "BONUS: $", y[kSlotBonus]);
        item(out, "OTHER: $", y[kSlotOtherEarnings]);
        if (in.stub.statement && in.stub.statement->severance) out += "   {SEVERANCE PAY}";
        out += "\r";
    }
    out += "\r";
    // The combined tax prints even at zero, as "TAX: $0.00", while the separate taxes each drop
    // out at zero and can leave an empty line.
    if (o.option111) {
        out += "   TAX: $" + money(y[kSlotFederalTax] + y[kSlotProvincialTax]);
    } else {
        item(out, "FEDERAL TAX: $", y[kSlotFederalTax]);
        item(out, "PROVINCIAL TAX: $", y[kSlotProvincialTax]);
    }
    out += "\r";
    // Each pension is tested by itself, not their sum, so two amounts that cancel out still get
    // their line.
    if (!y[kSlotFederalPension].isZero() || !y[kSlotProvincialPension].isZero()) {
        if (o.option112) {
            out += "   PENSION PLAN: $" + money(y[kSlotFederalPension] + y[kSlotProvincialPension]);
        } else {
            item(out, "FEDERAL PENSION PLAN: $", y[kSlotFederalPension]);
            item(out, "PROVINCIAL PENSION PLAN: $", y[kSlotProvincialPension]);
        }
        out += "\r";
    }
    if (!y[kSlotEmploymentInsurance].isZero())
        out += "   EMPLOYMENT INSURANCE: $" + money(y[kSlotEmploymentInsurance]) + "\r";
    // The parental insurance counts in the year's deductions: it is listed
    // with them, in the stub's words, so that the list adds up to its total.
    if (!y[kSlotParental].isZero())
        out += "   PARENTAL INSURANCE PLAN: $" + money(y[kSlotParental]) + "\r";
    {
        const std::pair<const char*, size_t> others[] = {
            {"UNION FEES: $", kSlotUnionFees}, {"INSURANCE: $", kSlotInsurance},
            {"RRSP: $", kSlotRrsp},            {"GARNISHEED: $", kSlotGarnishee},
            {"DONATIONS: $", kSlotDonations},  {"SAVINGS BONDS: $", kSlotSavingsBonds},
            {"HEALTH FUND: $", kSlotHealthFund}, {"DEDUCTIONS: $", kSlotDeductions},
            {"OTHER: $", kSlotOtherDeductions}};
        // Collected apart from the output first, so that no empty line is added when none of these
        // deductions has an amount.
        std::string t;
        for (const auto& [label, slot] : others) item(t, label, y[slot]);
        if (!t.empty()) out += t + "\r";
    }
    // The four figures add up in print because t66 already contains the advance balance. With slot
    // earnings of 1000.00, deductions of 300.00 and an advance balance of 100.00 they read gross
    // 1100.00, deductions 300.00, advances 100.00, net 700.00. at() throws for a name that is not
    // in the map.
    out += "\rGROSS EARNINGS: $" + money(row.amounts.at("t66"));
    out += "\rLESS DEDUCTIONS: $" + money(row.amounts.at("t70"));
    if (!in.advanceBalance.isZero()) out += "\rLESS ADVANCES: $" + money(in.advanceBalance);
    out += "\rNET PAY: $" + money(row.amounts.at("t74"));
    if (!y[kSlotStockPurchase].isZero())
        out += "\r\rEMPLOYEE STOCK PURCHASE PLAN: $" + money(y[kSlotStockPurchase]);
    return out;
}

// The vacation days text `tmemo`.
std::string vacationDays(const std::vector<StatementVacationDays>& rows, DateFormat format) {
    // Gives one line per row, in the order received, with no carriage return after the last. No
    // rows give an empty text.
    ValueSettings dates;
    dates.century = true;
    dates.dateFormat = format;
    std::string out;
    for (const StatementVacationDays& r : rows) {
        if (!out.empty()) out += '\r';
        out += "PAYROLL #" + r.py906 + "  DAYS: ";
        // The range prints as soon as one of its two ends is set. The three single dates that
        // follow are written in every case, empty ones too, and carry no label.
        if (!r.py908.isEmpty() || !r.py909.isEmpty())
            out += dtoc(r.py908, dates) + " to " + dtoc(r.py909, dates) + "  ";
        out += dtoc(r.py910, dates) + " " + dtoc(r.py911, dates) + " " + dtoc(r.py912, dates);
    }
    return out;
}

// The columns of `EmpList`, built on the first call and shared after that. The names have to match
// those appendStatement writes, including the names buildStatement uses as keys of `amounts`.
const std::vector<db::FieldDecl>& statementFields() {
    using F = db::FieldDecl;
    static const std::vector<F> fields = [] {
        std::vector<F> f;
        f.push_back(F::character("tpayroll", kPayrollNumberWidth));
        for (int n = 1; n <= 5; ++n) f.push_back(F::character("t" + std::to_string(n), kNameWidth));
        f.push_back(F::character("t6", kEmployeeWidth));
        f.push_back(F::character("t7", kNameWidth));
        // t8 to t91 are numeric except t16 and t77, the two dates. These gaps are why the pairs in
        // buildStatement start at 17 and jump from 75 to 78.
        for (int n = 8; n <= 91; ++n) {
            const std::string name = "t" + std::to_string(n);
            if (n == 16 || n == 77)
                f.push_back(F::date(name));
            else
                f.push_back(F::numeric(name, kAmountWidth, 2));
        }
        f.push_back(F::character("t92", kNameWidth));
        for (const char* memo : {"tmemo", "tmemox", "tsummarymemo", "tsummarymemoytd"})
            f.push_back(F::memo(memo));
        return f;
    }();
    return fields;
}

}  // namespace

// Turns the gathered input into one `EmpList` row without touching the database. build_pay_stub
// supplies the name, the totals, the balances and the period memo; this method adds the split of
// the overtime, the year-to-date partners and the texts. It expects `in.stub.statement` to be set,
// as readStatementInput does, since that decides how the stub computes deductions and net pay.
StatementRow buildStatement(const StatementInput& in) {
    const PayStub stub = build_pay_stub(in.stub);
    const PayStubLine& l = in.stub.line;
    const StubSlots& y = stub.ytd;
    const bool option70 = in.stub.options.option70;
    StatementRow r;
    r.tpayroll = in.stub.file.py301;
    r.t1 = stub.payeeName;
    // Without an employee record t2 to t5 stay empty, and so does the name, which build_pay_stub
    // takes from the same record.
    if (in.stub.employee) {
        const PayStubEmployee& e = *in.stub.employee;
        const std::string cityProvince = utf8::trimmed(e.py107) + ", " + utf8::trimmed(e.py108);
        r.t2 = utf8::trimRight(e.py105);
        // A blank second address line is closed up: the city moves to t3 and py109 to t4, so the
        // printed block has no gap and t5 stays empty.
        if (utf8::trim(e.py106).empty()) {
            r.t3 = cityProvince;
            r.t4 = utf8::trimRight(e.py109);
        } else {
            r.t3 = utf8::trimRight(e.py106);
            r.t4 = cityProvince;
            r.t5 = utf8::trimRight(e.py109);
        }
    }
    r.t6 = l.py402;
    // t7 is the payee name again, cut to 36 characters, with the padding of shorter names taken
    // off afterwards.
    r.t7 = utf8::padRight(r.t1, 36);
    r.t7 = utf8::trimRight(r.t7);
    r.t16 = in.stub.file.py306;
    r.t77 = in.stub.file.py305;
    if (in.stub.statement && in.stub.statement->severance) r.t92 = "SEVERANCE PAY";

    auto& a = r.amounts;
    // Each overtime amount is rounded to cents by itself, since it is printed in a column of its
    // own. 3.5 hours at 15.55 give 1.5 x 3.5 x 15.55 = 81.6375, which becomes 81.64.
    const Decimal p15 = (kOneAndHalf * l.py410 * l.py404).rounded(2);
    const Decimal p20 = (kTwo * l.py411 * l.py404).rounded(2);
    const Decimal p25 = (kTwoAndHalf * l.py412 * l.py404).rounded(2);
    a["t8"] = l.py403 + l.py410 + l.py411 + l.py412;
    a["t9"] = l.py404;
    // Salary, vacation, holiday and the advance paid out; commission, taxable benefit, bonus and
    // other earnings have t11 to t14 to themselves.
    a["t10"] = l.py405 + l.py432 + l.py433 + l.py457;
    a["t11"] = l.py406;
    a["t12"] = l.py437;
    a["t13"] = l.py438;
    a["t14"] = l.py407;
    a["t15"] = l.py408;
    // Each pair: the period and the year to date.
    const auto pair = [&](int n, const Decimal& period, const Decimal& ytd) {
        a["t" + std::to_string(n)] = period;
        a["t" + std::to_string(n + 1)] = ytd;
    };
    pair(17, l.py403, y[kSlotHours10]);
    // Regular earnings are what the salary leaves after the rounded overtime, so the four printed
    // amounts add up to py405 exactly. A salary of 703.64 with 81.64 of overtime at 1.5 gives
    // 622.00.
    pair(19, l.py405 - p15 - p20 - p25, y[kSlotEarnings10]);
    pair(21, l.py415 + l.py424, y[kSlotFederalTax]);
    pair(23, l.py410, y[kSlotHours15]);
    pair(25, p15, y[kSlotEarnings15]);
    pair(27, l.py416 + l.py425, y[kSlotProvincialTax]);
    pair(29, l.py411, y[kSlotHours20]);
    pair(31, p20, y[kSlotEarnings20]);
    pair(33, l.py412, y[kSlotHours25]);
    pair(35, p25, y[kSlotEarnings25]);
    pair(37, l.py417 + l.py458, y[kSlotFederalPension]);
    pair(39, l.py418 + l.py459, y[kSlotProvincialPension]);
    pair(41, l.py432, y[kSlotVacation]);
    pair(43, l.py433, y[kSlotHoliday]);
    pair(45, l.py419, y[kSlotEmploymentInsurance]);
    pair(47, l.py406, y[kSlotCommission]);
    pair(49, l.py421, y[kSlotUnionFees]);
    pair(51, l.py437, y[kSlotTaxableBenefit]);
    pair(53, l.py422 + l.py423, y[kSlotInsurance]);
    pair(55, l.py438, y[kSlotBonus]);
    pair(57, l.py426, y[kSlotRrsp]);
    pair(59, l.py407, y[kSlotOtherEarnings]);
    pair(61, l.py427, y[kSlotDonations]);
    pair(63, l.py428, y[kSlotSavingsBonds]);
    // The medical amount has no slot, so its year to date is put together here from the line and
    // the py578 total of the history rows.
    const Decimal ytdMedical = l.py442 + in.stub.historyMedical;
    // The slots hold no advances, so the balance is added to the gross here and taken off again in
    // the net pay at t74. Changing one without the other would move the year-to-date net.
    const Decimal ytdGross = slotsGross(y) + in.advanceBalance;
    // Under option 70 the medical amount counts as a deduction. build_pay_stub has already added
    // the period's share to `sr1c` for a statement, so t69 and t70 are on the same footing.
    const Decimal ytdDeductions = slotsDeductions(y) + (option70 ? ytdMedical : Decimal());
    pair(65, stub.sr1a, ytdGross);
    pair(67, l.py429 - l.py455, y[kSlotHealthFund]);
    pair(69, stub.sr1c, ytdDeductions);
    pair(71, l.py430, y[kSlotDeductions]);
    pair(73, stub.netPay, ytdGross - ytdDeductions - in.advanceBalance);
    // The deductions once more without the stock purchase plan, for the period and for the year.
    pair(75, stub.sr1c - l.py441, ytdDeductions - y[kSlotStockPurchase]);
    pair(78, l.py439, y[kSlotGarnishee]);
    pair(80, l.py440, y[kSlotOtherDeductions]);
    pair(82, l.py441, y[kSlotStockPurchase]);
    pair(84, l.py442, ytdMedical);
    a["t86"] = stub.medicalBalance;
    // Two conditions meet here: the option, and build_pay_stub filling the balance only for a line
    // whose py435 is "A". Otherwise the column is zero.
    a["t87"] = in.stub.options.option68 ? stub.vacationBalance : Decimal();
    a["t88"] = l.py445;
    a["t89"] = in.advanceBalance;
    pair(90, option70 ? l.py442 : Decimal(), option70 ? ytdMedical : Decimal());

    r.tmemo = vacationDays(in.vacationDays, in.stub.dateFormat);
    r.tmemox = pieceWorkTable(in.stub.pieceWork, in.stub.dateFormat);
    // The file's message comes before the line's, each set off by an empty line. Blank messages
    // add nothing, so the piece work table is not followed by stray line breaks.
    if (in.stub.statement)
        for (const std::string* m : {&in.stub.statement->fileMessage, &in.stub.statement->lineMessage})
            if (!utf8::trimmed(*m).empty()) r.tmemox += "\r\r" + utf8::trimmed(*m);
    r.tsummarymemo = stub.mmemo;
    // Comes last because the summary looks up t66, t70 and t74 in the finished amounts.
    r.tsummarymemoytd = ytdSummary(in, y, r);
    return r;
}

std::vector<StatementLine> statementLines(db::Session& session, const StatementRequest& request) {
    std::vector<StatementLine> out;
    const std::string company = key(request.company, kCompanyWidth);
    ScopedTable headers(session, "py003", "PY003A", "statement_files");
    // A blank payroll number ends the run before a key is built from blanks, and a number that is
    // not on file gives no lines either.
    if (utf8::trimmed(request.payrollNumber).empty() ||
        !headers->seek(company + key(request.payrollNumber, kPayrollNumberWidth)))
        return out;
    // The chosen file only supplies the register number. Whether its own lines are taken is
    // decided in the scan below, by the same tests as for the other files of the register.
    const std::string reg = headers->padded("py307");
    // A file without a register number would otherwise be grouped with every other file whose
    // number is blank.
    if (utf8::trimmed(reg).empty()) return out;
    const std::string employee = utf8::trimmed(request.employee);
    ScopedTable lines(session, "py004", "PY004A", "statement_lines");
    // The first seek left the table on the chosen file. Going back to the start of the company
    // brings in files of the register that sort ahead of it.
    headers->seek(company);
    headers->scan(
        {db::Condition([&](const db::Cursor& h) {
             // The register test passes over other files, while the company test below ends the
             // scan. Private files, marked by py309, are for a payroll manager only.
             return h.padded("py307") == reg && (request.payrollManager || !h.logical("py309"));
         }),
         db::Condition([&](const db::Cursor& h) { return h.padded("py300") == company; }), true},
        [&](db::Cursor& h) {
            const std::string fileKey = company + key(h.text("py301"), kPayrollNumberWidth);
            // `lines` is one open table positioned anew for each file; a file without lines adds
            // nothing.
            if (!lines->seek(fileKey)) return;
            // Read once per file and then copied into each of its lines, so a line can be used
            // after the header table has moved on.
            const PayStubFile file = payStubFile(h);
            const std::string message = h.text("py310");
            lines->scan({db::Condition([&](const db::Cursor& l) {
                             return employee.empty() || utf8::trimmed(l.text("py402")) == employee;
                         }),
                         db::Condition([&](const db::Cursor& l) {
                             // The key comparison keeps the scan inside this file. The employee
                             // test above it only skips rows, so one employee's lines are found
                             // wherever they stand among the others.
                             return l.padded("py400") + l.padded("py401") == fileKey;
                         }),
                         true},
                        [&](db::Cursor& l) {
                            out.push_back({file, message, l.recno(), payStubLine(l),
                                           l.logical("py454"), l.text("py456")});
                        });
        });
    return out;
}

StatementInput readStatementInput(db::Session& session, const StatementRequest& request,
                                  const StatementLine& line, OpenTables* open) {
    const PayStubLine& stubLine = line.line;
    PayStatementMemo memo;
    memo.fileMessage = line.fileMessage;
    memo.severance = line.severance;
    memo.lineMessage = line.lineMessage;
    StatementInput in;
    in.lineRecno = line.lineRecno;
    in.stub = readPayStubInput(session, line.file, stubLine, request.companyOptions,
                               request.payrollManager, open);
    // Set after the read, which replaces `in.stub` as a whole. The presence of the memo, even with
    // blank messages, is what makes build_pay_stub treat the stub as a statement.
    in.stub.statement = std::move(memo);
    const std::string company(utf8::trimRight(line.file.py300));
    const std::string employee(utf8::trimRight(stubLine.py402));
    in.advanceBalance = advance_balance(session, company, employee, open);
    // The vacation days go by the year of the pay ending, py305, whereas the history rows are
    // selected with py306. A period ending December 30 and dated January 4 lists the days of the
    // old year.
    const int year = line.file.py305.year();
    TableForRead ledger(session, open, "py009", "PY009A", "statement_vacation");
    const std::string k = key(company, kCompanyWidth) + key(employee, kEmployeeWidth);
    // The year's rows are picked among the employee's, not by a FOR
    // condition of the scan: that would search past the employee's rows,
    // through the rest of the ledger, for the next row of the year.
    const auto ofTheYear = [&](const db::Cursor& v) {
        // An undated row is refused before its year is compared. A dated row also needs at least
        // one of the five day columns, as it would print a number without a day.
        if (v.date("py902").isEmpty() || v.date("py902").year() != year) return false;
        for (const char* d : {"py908", "py909", "py910", "py911", "py912"})
            if (!v.date(d).isEmpty()) return true;
        return false;
    };
    if (ledger->seek(k))
        ledger->scan({{},
                      db::Condition([&](const db::Cursor& v) {
                          return v.padded("py900") + v.padded("py901") == k;
                      }),
                      true},
                     [&](db::Cursor& v) {
                         if (!ofTheYear(v)) return;
                         in.vacationDays.push_back({v.padded("py906"), v.date("py908"),
                                                    v.date("py909"), v.date("py910"),
                                                    v.date("py911"), v.date("py912")});
                     });
    return in;
}

void createStatementCursors(db::Session& session, const std::string& dealerName,
                            const std::string& address) {
    // Both aliases are fixed, so cursors left from an earlier run are closed before new ones are
    // created under the same names.
    closeStatementCursors(session);
    using F = db::FieldDecl;
    db::Cursor& header = session.createCursor(
        "header1", db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                             F::character("rpt102", 120),
                                             F::character("rpt103", 120)}));
    // The texts are fitted to the declared widths of 45 and 120 characters, so a longer name or
    // address is cut here.
    header.append({{"rpt100", Value::character(kStatementTitle)},
                   {"rpt101", Value::character(utf8::padRight(dealerName, 45))},
                   {"rpt102", Value::character(utf8::padRight(address, 120))}});
    session.createCursor("EmpList", db::TableDecl("EmpList", statementFields()));
}

void appendStatement(db::Session& session, const StatementRow& r) {
    // `EmpList` must have been created by createStatementCursors beforehand.
    db::Cursor& c = session.cursor("EmpList");
    db::FieldValues v = {{"tpayroll", Value::character(r.tpayroll)},
                         {"t1", Value::character(utf8::padRight(r.t1, kNameWidth))},
                         {"t2", Value::character(utf8::padRight(r.t2, kNameWidth))},
                         {"t3", Value::character(utf8::padRight(r.t3, kNameWidth))},
                         {"t4", Value::character(utf8::padRight(r.t4, kNameWidth))},
                         {"t5", Value::character(utf8::padRight(r.t5, kNameWidth))},
                         {"t6", Value::character(r.t6)},
                         {"t7", Value::character(r.t7)},
                         {"t16", Value::date(r.t16)},
                         {"t77", Value::date(r.t77)},
                         {"t92", Value::character(r.t92)},
                         {"tmemo", Value::memo(r.tmemo)},
                         {"tmemox", Value::memo(r.tmemox)},
                         {"tsummarymemo", Value::memo(r.tsummarymemo)},
                         {"tsummarymemoytd", Value::memo(r.tsummarymemoytd)}};
    // The map keys are the column names, so a new amount needs a matching column in
    // statementFields. The dates t16 and t77 are not in the map and are written above.
    for (const auto& [name, amount] : r.amounts) v.push_back({name, Value::numeric(amount)});
    c.append(v);
}

long long fillStatements(db::Session& session, const StatementRequest& request,
                         framework::RunProgress* progress) {
    long long n = 0;
    // The full list is made first, so that the progress knows its total before the first statement
    // is built.
    const std::vector<StatementLine> lines = statementLines(session, request);
    if (progress) progress->begin(QStringLiteral("Statements"), static_cast<long long>(lines.size()));
    // Outlives the loop, so the tables one statement opened are at hand for the next; they are
    // released on return and also when a stop is thrown.
    OpenTables open(session);
    for (const StatementLine& line : lines) {
        // Checked between statements, so a stop leaves whole rows in `EmpList`: those appended so
        // far remain.
        framework::stopIfRequested(progress);
        appendStatement(session, buildStatement(readStatementInput(session, request, line, &open)));
        ++n;
        if (progress) progress->unitDone();
    }
    // Appending leaves the cursor at its end; readers start from the first row. The check covers a
    // request without lines, for which `EmpList` need not have been open.
    if (session.isOpen("EmpList")) session.cursor("EmpList").goTop();
    return n;
}

void closeStatementCursors(db::Session& session) {
    for (const char* alias : {"header1", "EmpList"})
        if (session.isOpen(alias)) session.close(alias);
}

std::string statementLayout(bool registerDetails, std::string_view companyOptions) {
    // The register details win over the company option, which is not looked at in that case.
    if (registerDetails) return "PY501";
    return framework::optionAllowed(QString::fromStdString(std::string(companyOptions)), 130)
               ? "PY500"
               : "PY500a";
}

std::string statementAddressWarning(std::string_view employee, std::string_view first,
                                    std::string_view middle, std::string_view last) {
    // The inner trim removes the blank a missing middle name would leave: "Ann", "" and "Lee" give
    // "Ann Lee", not two blanks in between.
    const std::string names =
        utf8::trimmed(utf8::trimmed(first) + " " + utf8::trimmed(middle)) + " " +
        utf8::trimmed(last);
    return "E-MAIL ADDRESS missing and/or non-recognizable for\nEmployee No: (" +
           utf8::trimmed(employee) + ")  " + names;
}

mail::Message statementMessage(const StatementMail& m) {
    mail::Message message;
    const std::string user = utf8::trimmed(m.userId);
    message.from = {user, utf8::trimmed(m.senderAddress)};
    // The addresses go as they are: the user's name is the sender's.
    message.to = {{"", utf8::trimmed(m.employeeAddress)}};
    // The typed address is an additional recipient, not a replacement for the employee's.
    if (!utf8::trimmed(m.typedAddress).empty())
        message.to.push_back({"", utf8::trimmed(m.typedAddress)});
    message.subject = utf8::trimmed(m.dealerName) + " - " + kStatementSubject;
    message.textBody = shell::plainLineEnds(m.body);
    // Escaped before its carriage returns become breaks: no stored text
    // adds markup to the HTML body.
    std::string html = "<HTML><BODY><P>" + utf8::trimmed(mail::htmlLineBreaks(mail::htmlEscaped(m.body))) +
                       "</P><P><IMG SRC=\"CID:CONTENT_IDx1\" /></P>";
    // The identifier has to equal the one after "CID:" in the HTML above, or the picture is not
    // shown in its place.
    message.addInlinePicture(m.picture, "CONTENT_IDx1");
    std::error_code missing;
    // The overload with an error code does not throw: a path that cannot be examined counts as no
    // signature. The picture and its HTML reference are added together, so the body never points
    // to a part that was left out.
    if (!m.signature.empty() && std::filesystem::is_regular_file(m.signature, missing)) {
        message.addInlinePicture(m.signature, "CONTENT_ID");
        html += "<P><IMG SRC=\"CID:CONTENT_ID\" /></P>";
    }
    message.htmlBody = html + "</BODY></HTML>";
    message.addAttachment(m.attachment);
    return message;
}

}  // namespace torq::payroll

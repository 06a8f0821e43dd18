// The payroll cheque runs' test company.
#include "cheque_fixture.h"

#include "platform/db/cursor.h"

namespace torq::payroll::testing {

// Adds three employees to those RegisterTest::SetUp has already made, so that fiveLines() has an
// employee behind each of its lines. It posts nothing: a test calls postFile() or postFiveLines()
// before it plans a run.
void ChequeRunTest::SetUp() {
    RegisterTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // rows would be appended to a half-built fixture.
    if (HasFatalFailure()) return;
    const struct {
        const char* number;
        const char* first;
        const char* last;
    } more[] = {{kThird, "CARL", "DION"}, {kFourth, "DORA", "EVANS"}, {kFifth, "ERIC", "FOX"}};
    for (const auto& e : more)
        append("py001", {{"py100", Value::character(kCompany)},
                         {"py101", Value::character(e.number)},
                         {"py102", Value::character(e.first)},
                         {"py104", Value::character(e.last)},
                         {"py123", Value::character("Y")},
                         {"py124", Value::character("B")},
                         {"py125", Value::character(kSalary)}});
}

std::vector<TestLine> ChequeRunTest::fiveLines() {
    std::vector<TestLine> lines;
    int n = 0;
    for (const char* e : {kFirst, kSecond, kThird, kFourth, kFifth}) {
        // The post-increment gives kFirst 101.00 and kFifth 105.00, so an amount tells which
        // employee's line it came from.
        const std::string net = std::to_string(101 + n++) + ".00";
        lines.push_back({e, {{"py405", amount(net.c_str())}, {"py408", amount(net.c_str())}}});
    }
    return lines;
}

void ChequeRunTest::postFile(const std::string& number, const std::string& reg,
                             const std::vector<TestLine>& lines, Date payEnding, Date deposit) {
    addRegisterFile(number, reg, payEnding, deposit, lines);
    // The qualifier is needed because this class's own run(), which plans and updates cheques,
    // hides the base's.
    RegisterUpdateRun r = RegisterTest::run(reg);
    // The run carries the same two dates as the file added above, also when a caller passes its
    // own.
    r.payEnding = payEnding;
    r.deposit = deposit;
    const RegisterUpdateResult posted = post_payroll_register(*session_, r);
    ASSERT_TRUE(posted.posted) << (posted.messages.empty() ? "" : posted.messages[0].text);
}

void ChequeRunTest::postFiveLines() {
    postFile(kChequeFile, kChequeRegister, fiveLines());
}

ChequeRunRequest ChequeRunTest::request(const std::string& start, const std::string& end,
                                        const std::string& file) const {
    ChequeRunRequest r;
    r.company = kCompany;
    r.payrollNumber = file;
    r.start = start;
    r.end = end;
    return r;
}

// Nothing is sorted here: the order is that of rowsWhere(). A line of kThird numbered 5002 reads
// "000103=5002".
std::vector<std::string> ChequeRunTest::lineNumbers(const std::string& file) {
    std::vector<std::string> out;
    for (const auto& l : rowsWhere("py004", "py401", file))
        out.push_back(textOf(l.at("py402")) + "=" + textOf(l.at("py436")));
    return out;
}

long long ChequeRunTest::placeholders(const std::string& table) {
    return numbered(table, ".Payroll");
}

long long ChequeRunTest::numbered(const std::string& table, const std::string& number) {
    // The field prefix follows the table, so gl003 is matched on gl312 and gl004 on gl412. Any
    // other name falls through to gl7.
    const std::string p = table == "gl003" ? "gl3" : table == "gl004" ? "gl4" : "gl7";
    long long n = 0;
    for (const auto& l : rows(table))
        if (textOf(l.at(p + "12")) == number) ++n;
    return n;
}

}  // namespace torq::payroll::testing

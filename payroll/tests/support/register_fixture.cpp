// The register update's test company.
#include "register_fixture.h"

#include "platform/db/cursor.h"

namespace torq::payroll::testing {

Value amount(const char* text) {
    return Value::numeric(money(text));
}

void RegisterTest::SetUp() {
    PayrollTest::SetUp();
    if (HasFatalFailure()) return;
    addEmployees();
    append("de001", {{"de100", Value::character(kCompany)}, {"de1g9", Value::logical(true)}});
    append("gl005", {{"gl500", Value::character(kCompany)},
                     {"gl501", Value::numeric(Decimal::fromInt(3))},
                     {"gl502", Value::character(kRetained)}});
    {
        db::Cursor& flags = session_->use("gl008", "fixture_flags");
        flags.goTop();
        if (flags.eof()) flags.appendBlank();
        session_->close("fixture_flags");
    }
    for (const char* code : {kBank, kAdvances}) addAccount(code, "CURRENT ASSETS");
    for (const char* code : {kFederal, kProvincial, kPension, kInsurance, kAccrued, kClassA})
        addAccount(code, "LIABILITIES");
    addAccount(kRetained, "SHAREHOLDER'S EQUITY");
    addAccount(kSalary, "EXPENSE");
    append("py006", {{"py600", Value::character(kCompany)}});
    for (const auto& [field, code] : std::vector<std::pair<const char*, const char*>>{
             {"py604", kFederal},
             {"py605", kProvincial},
             {"py610", kPension},
             {"py612", kInsurance},
             {"py614", kBank},
             {"py615", kAccrued},
             {"py619", kAdvances},
             {"py620", kClassA}})
        setPayrollAccount(field, code);
    for (const char* employee : {kFirst, kSecond})
        setEmployee(employee, {{"py125", Value::character(kSalary)}});
}

void RegisterTest::addAccount(const std::string& code, const std::string& type) {
    append("gl001", {{"gl100", Value::character(kCompany)},
                     {"gl101", Value::character(code)},
                     {"gl102", Value::character("ACCOUNT " + code)},
                     {"gl103", Value::character(type)},
                     {"gl153", Value::numeric(Decimal::fromInt(7))},
                     {"gl154", Value::numeric(Decimal::fromInt(12))}});
}

void RegisterTest::setPayrollAccount(const std::string& field, const std::string& code) {
    db::Cursor& c = session_->use("py006", "fixture_accounts");
    c.goTop();
    c.replace(field, Value::character(code));
    session_->close("fixture_accounts");
}

void RegisterTest::setDepositMode() {
    append("py002", {{"py200", Value::character(kCompany)},
                     {"py202", Value::numeric(Decimal::fromInt(1))}});
}

void RegisterTest::setEmployee(const std::string& number, const db::FieldValues& values) {
    db::Cursor& c = session_->use("py001", "fixture_employee");
    for (c.goTop(); !c.eof(); c.skip())
        if (c.text("py100") == kCompany && c.text("py101") == number) c.replace(values);
    session_->close("fixture_employee");
}

long long RegisterTest::addRegisterFile(const std::string& number, const std::string& reg,
                                        Date payEnding, Date deposit,
                                        const std::vector<TestLine>& lines, bool isPrivate) {
    const long long recno = append("py003", {{"py300", Value::character(kCompany)},
                                             {"py301", Value::character(number)},
                                             {"py303", Value::character(" ")},
                                             {"py304", Value::date(Date::fromYmd(2024, 5, 1))},
                                             {"py305", Value::date(payEnding)},
                                             {"py306", Value::date(deposit)},
                                             {"py307", Value::character(reg)},
                                             {"py309", Value::logical(isPrivate)}});
    for (const TestLine& l : lines) {
        db::FieldValues values = {{"py400", Value::character(kCompany)},
                                  {"py401", Value::character(number)},
                                  {"py402", Value::character(l.employee)}};
        values.insert(values.end(), l.values.begin(), l.values.end());
        append("py004", values);
    }
    return recno;
}

RegisterUpdateRun RegisterTest::run(const std::string& reg, int period,
                                    ledger::FiscalYear year) const {
    RegisterUpdateRun r;
    r.company = kCompany;
    r.userId = "CLERK";
    r.registerNumber = reg;
    r.payEnding = payEnding();
    r.deposit = deposit();
    r.period = period;
    r.year = year;
    return r;
}

std::map<std::string, long long> RegisterTest::written() {
    std::map<std::string, long long> counts;
    for (const char* table : {"py005", "py009", "py00b", "py00c", "gl003", "gl004", "gl007"})
        counts[table] = static_cast<long long>(rows(table).size());
    counts["posted files"] = static_cast<long long>(rowsWhere("py003", "py303", "*").size());
    counts["posted lines"] = static_cast<long long>(rowsWhere("py004", "py409", "*").size());
    counts["counter 002"] = counter(kCompany, "002").value_or(0);
    counts["gl153 sum"] = 0;
    for (const auto& account : rowsWhere("gl001", "gl100", kCompany))
        counts["gl153 sum"] += account.at("gl153").asDecimal().scaled(0);
    long long ytd = 0;
    for (const auto& e : rowsWhere("py001", "py100", kCompany))
        ytd += e.at("py163").asDecimal().scaled(2);
    counts["ytd"] = ytd;
    return counts;
}

Value RegisterTest::accountField(const std::string& code, const std::string& field) {
    for (const auto& account : rowsWhere("gl001", "gl101", code))
        if (textOf(account.at("gl100")) == kCompany) return account.at(field);
    return {};
}

}  // namespace torq::payroll::testing

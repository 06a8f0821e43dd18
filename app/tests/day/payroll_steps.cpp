// The day's payroll steps: an employee added and changed on the employee
// master, with a bad social insurance number and province refused at their
// boxes and a deletion refused while a payroll file not yet posted holds a
// line of the employee; then the payroll G/L integration accounts chosen.
#include "day_fixture.h"
#include "payroll/employee_checks.h"

namespace day_test {

void DayTest::employeeMaster(Walk& walk) {
    openFromMainMenu(walk, "Payroll", "Employee Master File", "Employee Master File");
    laidOut(walk, "Employee Master File");
    type(walk, "Employee number", "000101");
    type(walk, "First name", "ANNE");
    type(walk, "Last name", "ROY");
    refusedOnLeaving(walk, "Social insurance number", "123-456-789", "check digit");
    type(walk, "Social insurance number", "046 454 286");
    page(walk, "Taxes");
    refusedOnLeaving(walk, "Province of employment", "PE", "must be one of");
    type(walk, "Province of employment", "ON");
    press(walk, "Save");
    walk.step(
        "the master names the employee saved",
        [&walk] { return walk.window().text().startsWith("Employee 000101 ANNE ROY saved"); },
        [] {}, [&walk] { return "the status bar says \"" + walk.window().text() + "\""; });
    page(walk, "Employee");
    type(walk, "City", "TORONTO");
    press(walk, "Save");
    walk.step(
        "the change is saved", [this] { return employee().value("py107") == "TORONTO"; },
        [this] {
            const auto row = employee();
            EXPECT_EQ("046-454-286", row.value("py112"));
            EXPECT_EQ("ON", row.value("py167"));
        },
        [] { return QString("the city was not saved"); });
    // A payroll file not yet posted holds a line of the employee.
    walk.step("a payroll file takes a line of the employee", [this] {
        db::Session writer(*running->goApp()->formContext().location);
        const std::string company = running->goApp()->globals().gcdealercode.toStdString();
        writer.use("py003").append({{"py300", Value::character(company)},
                                    {"py301", Value::character("100000")},
                                    {"py303", Value::character(" ")}});
        writer.use("py004").append({{"py400", Value::character(company)},
                                    {"py401", Value::character("100000")},
                                    {"py402", Value::character("000101")}});
    });
    expectBox(walk, torq::payroll::kOpenLineMessage);
    press(walk, "Delete");
    boxShown(walk, torq::payroll::kOpenLineMessage);
    walk.step(
        "the employee is still on file", [this] { return !employee().isEmpty(); }, [] {},
        [] { return QString("the employee was deleted"); });
    closeFront(walk);
}

void DayTest::payrollAccounts(Walk& walk) {
    openFromMainMenu(walk, "Payroll", "G/L Integration Accounts", "G/L Integration Accounts");
    laidOut(walk, "G/L Integration Accounts");
    choose(walk, "Federal Tax", "2310");
    choose(walk, "Bank Account {Payroll}", "1010");
    press(walk, "Save");
    walk.step(
        "the accounts are saved", [] { return !day::screenCaptioned("G/L Integration Accounts"); },
        [this] {
            db::Session reader(*running->goApp()->formContext().location);
            db::Cursor& accounts = reader.use("py006");
            accounts.goTop();
            ASSERT_FALSE(accounts.eof());
            EXPECT_EQ("2310", accounts.text("py604"));
            EXPECT_EQ("1010", accounts.text("py614"));
            EXPECT_EQ("", accounts.text("py601"));
            accounts.skip();
            EXPECT_TRUE(accounts.eof()) << "one record for the company";
        },
        [] { return QString("the screen is still open"); });
}

QMap<QString, QString> DayTest::employee() {
    QMap<QString, QString> row;
    db::Session reader(*running->goApp()->formContext().location);
    db::Cursor& employees = reader.use("py001");
    for (employees.goTop(); !employees.eof(); employees.skip())
        if (!employees.isDeleted() && employees.text("py101") == "000101")
            for (const char* field : {"py107", "py112", "py167"})
                row[field] = QString::fromStdString(employees.text(field));
    return row;
}

}  // namespace day_test

// The employee picker: the windowed list of active employees and its buttons.
#include "payroll/ui/py_srch.h"

#include <memory>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/row_source.h"
#include "payroll/employees.h"
#include "payroll/payroll_tables.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using namespace framework::ui;

namespace {

const std::vector<db::FieldDecl>& listFields() {
    static const std::vector<db::FieldDecl> fields = {
        db::FieldDecl::character("number", kEmployeeWidth), db::FieldDecl::character("name", 47)};
    return fields;
}

// The employees' rows: ids are record numbers.
std::vector<ListRow> rowsOf(const std::vector<EmployeePick>& picks) {
    return rowsOfPicks(picks, [](const EmployeePick& p) {
        return std::vector<Value>{Value::character(p.number), Value::character(p.name)};
    });
}

}  // namespace

frmPy_Srch::frmPy_Srch(const FormContext& context, QVariant* argument)
    : cpickerform(context, "frmPy_Srch", "Employee Look-Up", "lstEmployees", 300) {
    // "ALL": every employee of the company, as the employee master finds
    // them; otherwise the active ones, as the pick lists offer them.
    all_ = argument && argument->toString().trimmed().toUpper() == QStringLiteral("ALL");
    lstEmployees = list();
}

bool frmPy_Srch::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    company_ = utf8::trimmed(toStd(application->globals().gcdealercode));
    // The company's employees a window at a time straight from the number order.
    db::Session& s = *session();
    showRows(std::make_shared<WindowedRowSource>(
                 listFields(),
                 [&s, company = company_, all = all_](const ListRow* row, int n, bool backward) {
                     const std::string from = row ? row->values[0].asString() : std::string();
                     if (all)
                         return rowsOf(backward ? employeesBefore(s, company, from, n)
                                                : employeesAfter(s, company, from, n));
                     return rowsOf(backward ? activeEmployeesBefore(s, company, from, n)
                                            : activeEmployeesAfter(s, company, from, n));
                 }),
             {"Employee No.", "Name"});
    lstEmployees->setFocus();
    return true;
}

void registerEmployeePicker(FormRegistry& registry) {
    registry.add<frmPy_Srch>("misc/py_srch");
    // As the employee file finds an employee, the inactive ones too.
    registry.opening("misc/py_srch", "py_frm: ALL", QVariant("ALL"));
}

}  // namespace torq::payroll::ui

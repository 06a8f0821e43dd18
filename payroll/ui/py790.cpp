// The history edit's chooser: the register list, the chosen file's numbers
// and dates, the employees, and "OK".
#include "payroll/ui/py790.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "payroll/employees.h"
#include "payroll/history_edit.h"
#include "payroll/ui/employee_choice.h"
#include "payroll/ui/pay_run_layout.h"
#include "payroll/ui/payroll_rights.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using namespace framework::ui;
namespace mb = framework::mb;

py790frm::py790frm(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("py790frm");
    const char* heading = "Modify Payroll File {History}";
    setWindowTitle(heading);
    setStatusHint(heading);
    auto* title = headingLabel(this, heading);
    auto* panel = new clabel("Control Panel", this);
    auto* hint = instructionLine(this);

    cboRegister = new cgrid(this);
    cboRegister->setObjectName("cboRegister");
    cboRegister->setAccessibleName("Payroll Register No.");
    cboRegister->lmovable = false;
    cboRegister->setMinimumSize(560, 220);
    info = payrollFileInfo(this);

    cboEmployee = new ccombobox(this);
    cboEmployee->setObjectName("cboEmployee");
    cboEmployee->setAccessibleName("Employee");
    cboEmployee->setEditable(false);
    cboEmployee->setColumnCount(2);
    cboEmployee->setMinimumContentsLength(40);
    cboEmployee->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    cmdOk = new ccommandbutton("OK", this);
    cmdOk->setObjectName("cmdOk");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");

    auto* l = new QVBoxLayout(this);
    l->addWidget(title);
    l->addWidget(panel);
    l->addWidget(hint);
    l->addWidget(new clabel("Payroll Register No.", this));
    auto* middle = new QHBoxLayout;
    middle->addWidget(cboRegister, 1);
    middle->addLayout(info.layout);
    l->addLayout(middle);
    auto* employee = new QHBoxLayout;
    employee->addWidget(new clabel("Employee", this));
    employee->addWidget(cboEmployee, 1);
    l->addLayout(employee);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    l->addLayout(buttons);
    setTabOrder(cboRegister, cboEmployee);
    setTabOrder(cboEmployee, cmdOk);
    setTabOrder(cmdOk, cmdCancel);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOkClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

bool py790frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Modify Payroll File {History}")))
        return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    setWindowTitle(g.gcdealername);
    company_ = utf8::trimmed(g.gcdealercode.toStdString());
    rows_ = std::make_shared<RegisterChoiceRows>(
        *session(), PayrollFileList{company_, isPayrollManager(g.gcaccessoptions.toStdString()),
                                    FileSelection::AnyRegistered});
    cboRegister->lcentury = true;
    cboRegister->setRowSource(rows_, registerChoiceColumns(true));
    cboRegister->setreadonly(true);
    // Nothing is chosen until the user chooses: a first row current from
    // the start would take a click without showing its file.
    cboRegister->setCurrentIndex(QModelIndex());
    connect(cboRegister->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showInfo(); });
    cboEmployee->setRowReader(
        activeEmployeeRows([this]() -> db::Session& { return *session(); }, company_));
    return true;
}

void py790frm::choose(int row) {
    cboRegister->setCurrentIndex(cboRegister->model()->index(row, 0));
    showInfo();
}

const ListRow* py790frm::chosenRow() const {
    const QItemSelectionModel* selection = cboRegister->selectionModel();
    if (!selection || !selection->currentIndex().isValid()) return nullptr;
    return cboRegister->currentListRow();
}

void py790frm::showInfo() {
    info.showRegister(chosenRow(), session()->valueSettings());
}

void py790frm::cmdOkClick() {
    if (!framework::isSupervisor(app()->globals().gcid)) return;
    const ListRow* row = chosenRow();
    const std::string employee = utf8::trimmed(cboEmployee->value().toStdString());
    if (!row || employee.empty()) {
        note(!row ? "Choose the payroll register to modify."
                  : "Choose the employee whose pay to modify.");
        return;
    }
    const HistoryChoice choice{
        company_, utf8::trimmed(row->values[RegisterChoiceRows::kPayroll].asString()),
        utf8::trimmed(row->values[RegisterChoiceRows::kRegister].asString()), employee};
    if (!historyEditable(*session(), choice)) {
        messages().messageBox(QString::fromLatin1(kNotInRegisterMessage), mb::kOk | mb::kStop,
                              "Warning");
        return;
    }
    QVariant argument = QVariantList{QString::fromStdString(choice.payrollNumber),
                                     QString::fromStdString(choice.registerNumber),
                                     QString::fromStdString(choice.employee)};
    stepAside([&] { DoForm(context(), "misc/py791", argument); });
    release();
}

void registerPy790Form(FormRegistry& registry) {
    registry.add<py790frm>("misc/py790");
}

}  // namespace torq::payroll::ui

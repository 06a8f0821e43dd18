// The employee ledger screens' shared list, boxes and buttons.
#include "payroll/ui/employee_ledger_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/row_source.h"
#include "ledger/ui/windowed_rows.h"
#include "payroll/ui/employee_choice.h"
#include "payroll/ui/pay_run_layout.h"
#include "payroll/ui/payroll_rights.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using framework::ui::ccombobox;
using framework::ui::ccommandbutton;
using framework::ui::cgrid;
using framework::ui::clabel;
using framework::ui::ListRow;
namespace mb = framework::mb;

namespace {

}  // namespace

EmployeeLedgerForm::EmployeeLedgerForm(const framework::ui::FormContext& context,
                                       const char* name, const char* title)
    : cbaseform(context) {
    setObjectName(name);
    setModalForm(true);
    lAutoCenter = true;
    lUseFormNumbers = false;
    setWindowTitle(title);
    setStatusHint(title);
    build(title);
}

void EmployeeLedgerForm::build(const char* title) {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(headingLabel(this, title));
    auto* top = new QHBoxLayout;
    auto* caption = new clabel("Employee", this);
    cboEmployee = new ccombobox(this);
    cboEmployee->setObjectName("cboEmployee");
    cboEmployee->setAccessibleName("Employee");
    cboEmployee->setEditable(false);
    cboEmployee->setColumnCount(2);
    cboEmployee->setMinimumContentsLength(30);
    caption->setBuddy(cboEmployee);
    lblBalance = new clabel(QString(), this);
    lblBalance->setObjectName("lblBalance");
    top->addWidget(caption);
    top->addWidget(cboEmployee);
    top->addStretch();
    top->addWidget(lblBalance);
    outer->addLayout(top);

    grdRows = new cgrid(this);
    grdRows->setObjectName("grdRows");
    grdRows->setAccessibleName("Rows");
    grdRows->setreadonly(true);
    grdRows->lmovable = false;
    grdRows->setMinimumHeight(200);
    outer->addWidget(grdRows, 1);

    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    // The boxes are laid out by the screen once it is built (buildBoxes is
    // virtual): Init asks for them.
    grid->setObjectName("boxes");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdNew = commandButton(this, "cmdNew", "New");
    cmdSave = commandButton(this, "cmdSave", "Save");
    cmdDelete = commandButton(this, "cmdDelete", "Delete");
    cmdClose = commandButton(this, "cmdClose", "Close");
    for (ccommandbutton* b : {cmdNew, cmdSave, cmdDelete, cmdClose}) buttons->addWidget(b);
    outer->addLayout(buttons);
    notAnEdit(cboEmployee);

    connect(cmdNew, &QPushButton::clicked, this, &EmployeeLedgerForm::newRow);
    connect(cmdSave, &QPushButton::clicked, this, &EmployeeLedgerForm::saveRow);
    connect(cmdDelete, &QPushButton::clicked, this, &EmployeeLedgerForm::deleteRow);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (QueryUnload()) release();
    });
    connect(cboEmployee, &QComboBox::activated, this,
            [this] { chooseEmployee(cboEmployee->value()); });
}

bool EmployeeLedgerForm::Init() {
    if (!openedForPayrollManager(*this, windowTitle())) return false;
    if (!cbaseform::Init() || !session() || !app()) return false;
    const framework::AppGlobals& g = app()->globals();
    company_ = utf8::trimmed(g.gcdealercode.toStdString());
    user_ = utf8::trimmed(g.gcid.toStdString());
    cboEmployee->setRowReader(
        activeEmployeeRows([this]() -> db::Session& { return *session(); }, company_));
    auto* grid = findChild<QGridLayout*>("boxes");
    buildBoxes(grid);
    grdRows->setRowSource(std::make_shared<framework::ui::VectorRowSource>(
                              listFields(), std::vector<ListRow>{}),
                          listColumns());
    connect(grdRows->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!filling_ && current.isValid()) loadRow(current.row());
            });
    chooseEmployee(QString());
    return true;
}

void EmployeeLedgerForm::chooseEmployee(const QString& number) {
    const std::string chosen = utf8::trimmed(number.toStdString());
    if (started_ && chosen == employee_) return;
    if (!mayDropEdits(QString::fromLatin1(kDropLedgerRowQuestion))) {
        filling_ = true;
        cboEmployee->setValue(QString::fromStdString(employee_));
        filling_ = false;
        return;
    }
    stopWatchingEdits();
    started_ = true;
    employee_ = chosen;
    if (cboEmployee->value().trimmed() != number.trimmed()) cboEmployee->setValue(number.trimmed());
    refill(0);
}

void EmployeeLedgerForm::refill(long long recno) {
    filling_ = true;
    const std::vector<db::FieldDecl> fields = listFields();
    const auto read = [this](bool backwards) {
        return [this, backwards](const std::vector<long long>* place, int n) {
            std::vector<ledger::ui::WindowedRowSource::Placed> out;
            if (employee_.empty()) return out;
            for (Listed& l : rows(place && !place->empty() ? place->front() : 0, n, backwards))
                out.push_back({l.recno, std::move(l.values), {l.recno}});
            return out;
        };
    };
    grdRows->setRowSource(
        std::make_shared<ledger::ui::WindowedRowSource>(
            fields, read(false), read(true),
            [this]() -> long long { return employee_.empty() ? 0 : rowCount(); }),
        listColumns());
    const int row = recno ? grdRows->rowOfId(recno) : -1;
    filling_ = false;
    const bool editable = !employee_.empty();
    cmdNew->setEnabled(editable);
    cmdSave->setEnabled(editable);
    lblBalance->setText(editable ? balanceText() : QString());
    if (row >= 0) {
        goToRow(row);
        showRow(recno);
    } else {
        filling_ = true;
        grdRows->setCurrentIndex(QModelIndex());
        grdRows->clearSelection();
        filling_ = false;
        showRow(0);
    }
}

void EmployeeLedgerForm::goToRow(int row) {
    filling_ = true;
    grdRows->setCurrentIndex(grdRows->model()->index(row, 0));
    grdRows->selectRow(row);
    filling_ = false;
}

void EmployeeLedgerForm::showRow(long long recno) {
    stopWatchingEdits();
    shown_ = recno;
    const bool removable = showBoxes(recno);
    cmdDelete->setEnabled(!employee_.empty() && recno != 0 && removable);
    if (!employee_.empty()) watchEdits();
}

void EmployeeLedgerForm::loadRow(int row) {
    const ListRow* r = grdRows->listRow(row);
    if (!r || r->id == shown_) return;
    if (!mayDropEdits(QString::fromLatin1(kDropLedgerRowQuestion))) {
        const int back = shown_ > 0 ? grdRows->rowOfId(shown_) : -1;
        if (back >= 0) {
            goToRow(back);
        } else {
            filling_ = true;
            grdRows->setCurrentIndex(QModelIndex());
            grdRows->clearSelection();
            filling_ = false;
        }
        return;
    }
    showRow(r->id);
}

void EmployeeLedgerForm::newRow() {
    if (employee_.empty() || !mayDropEdits(QString::fromLatin1(kDropLedgerRowQuestion))) return;
    filling_ = true;
    grdRows->setCurrentIndex(QModelIndex());
    grdRows->clearSelection();
    filling_ = false;
    showRow(0);
}

void EmployeeLedgerForm::saveRow() {
    if (employee_.empty() || !boxesValid()) return;
    const Written w = saveBoxes(shown_);
    if (!w.done) {
        messages().messageBox(w.message, mb::kOk + mb::kExclamation, "Warning");
        return;
    }
    stopWatchingEdits();
    refill(w.recno);
    note(w.note);
}

void EmployeeLedgerForm::deleteRow() {
    if (employee_.empty() || shown_ <= 0) return;
    if (messages().messageBox(QString::fromLatin1(kDeleteLedgerRowQuestion),
                              mb::kYesNo + mb::kQuestion + mb::kDefaultSecond,
                              windowTitle()) != mb::kAnswerYes)
        return;
    const Written w = removeRow(shown_);
    if (!w.done) {
        messages().messageBox(w.message, mb::kOk + mb::kExclamation, "Warning");
        return;
    }
    stopWatchingEdits();
    refill(0);
    note(w.note);
}

QList<framework::ui::cgridcolumn> EmployeeLedgerForm::ledgerColumns(
    const std::vector<const char*>& headers) {
    QList<framework::ui::cgridcolumn> columns;
    for (size_t i = 0; i < headers.size(); ++i) {
        framework::ui::cgridcolumn c;
        c.field = QString("t1%1").arg(int(i), 2, 10, QChar('0'));
        c.header = headers[i];
        c.readOnly = true;
        columns << c;
    }
    return columns;
}

void EmployeeLedgerForm::placeBox(QGridLayout* grid, const QString& caption, QWidget* box,
                                  int row, int column) {
    auto* l = new clabel(caption, this);
    l->setBuddy(box);
    grid->addWidget(l, row, column * 2);
    grid->addWidget(box, row, column * 2 + 1);
}

bool EmployeeLedgerForm::QueryUnload() {
    if (isReleased()) return true;
    if (!mayDropEdits(QString::fromLatin1(kDropLedgerRowQuestion))) return false;
    stopWatchingEdits();
    return true;
}

}  // namespace torq::payroll::ui

// The commission import chooser: who is paid, for which code, over which
// dates, and the records the import takes.
#include "payroll/ui/py721c.h"

#include <QSet>

#include <QGridLayout>
#include <QHBoxLayout>

#include "customers/commission_records.h"
#include "customers/commission_report.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/grid_cells.h"
#include "framework/ui/rows_when_opened.h"
#include "payroll/commission_import.h"
#include "payroll/payroll_tables.h"
#include "payroll/ui/employee_choice.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

using F = db::FieldDecl;

clabel* labelFor(const char* caption, QWidget* buddy, QWidget* parent) {
    auto* l = new clabel(caption, parent);
    l->setBuddy(buddy);
    return l;
}

}  // namespace

py721c::py721c(const FormContext& context, QVariant*) : cbaseform(context) {
    setObjectName("py721c");
    setModalForm(true);
    lAutoCenter = true;
    lUseFormNumbers = false;
    setWindowTitle(QStringLiteral("Import Commission Report"));
    setRetVal(QString());
    total_ = Decimal::fromScaled(0, 2);
}

bool py721c::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    company_ = utf8::trimmed(application->globals().gcdealercode.toStdString());

    cmbEmployee = new ccombobox(this);
    cmbEmployee->setObjectName("cmbEmployee");
    cmbEmployee->setAccessibleName("Employee No.");
    cmbEmployee->setEditable(false);
    cmbEmployee->setColumnCount(2);
    cmbEmployee->setMinimumContentsLength(8);
    cmbEmployee->setRowReader(
        activeEmployeeRows([this]() -> db::Session& { return *session(); }, company_));
    cmbSalesperson = new ccombobox(this);
    cmbSalesperson->setObjectName("cmbSalesperson");
    cmbSalesperson->setAccessibleName("Salesperson Code");
    cmbSalesperson->setEditable(false);
    cmbSalesperson->setColumnCount(2);
    cmbSalesperson->setMinimumContentsLength(6);
    // The salespeople, then the sales managers whose codes they do not use,
    // read when the list is first opened.
    cmbSalesperson->setRowReader(framework::ui::rowsWhenOpened(
        [this] {
            QList<QStringList> people;
            QSet<QString> codes;
            for (bool managers : {false, true})
                for (const customers::CommissionPerson& p :
                     customers::active_commission_people(*session(), company_, managers))
                    if (!codes.contains(toQt(p.code))) {
                        codes.insert(toQt(p.code));
                        people << QStringList{toQt(p.code), toQt(p.name)};
                    }
            people << QStringList{QString(), QString()};
            return people;
        },
        2));
    cmbSalesperson->setValue(QString());
    txtFrom = dateBox(this, "txtFrom");
    txtFrom->setAccessibleName("From Date");
    txtTo = dateBox(this, "txtTo");
    txtTo->setAccessibleName("To Date");
    const Date day = today();
    txtFrom->setValue(Value::date(Date::fromYmd(day.year(), day.month(), 1)));
    txtTo->setValue(Value::date(day));

    data->createCursor(kCommissionGrid,
                       db::TableDecl(kCommissionGrid,
                                     {F::logical("xchk"), F::date("cm106"),
                                      F::character("cm102", 7), F::character("cm105", 3),
                                      F::character("cm104", 17), F::character("cm121", 5),
                                      F::numeric("cm110", 10, 2), F::numeric("recno", 10, 0)}));
    grdRecords = new cgrid(this);
    grdRecords->setObjectName("grdRecords");
    grdRecords->setAccessibleName("Commission records ready for payroll");
    grdRecords->lcentury = true;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    grdRecords->setRecordSource(
        &data->cursor(kCommissionGrid),
        {readOnlyColumn("xchk", "", 2), readOnlyColumn("cm106", "Date", 10),
         readOnlyColumn("cm102", "Document", 8), readOnlyColumn("cm105", "Type", 4),
         readOnlyColumn("cm104", "Customer", 17), readOnlyColumn("cm121", "Role", 6),
         readOnlyColumn("cm110", "Commission ", 11, right)});
    grdRecords->setreadonly(true);
    grdRecords->setMinimumSize(620, 260);
    txtTotal = new ctextbox(this);
    txtTotal->setObjectName("txtTotal");
    txtTotal->setAccessibleName("Total Commission");
    txtTotal->setValueType(Type::Numeric, kMoneyWidth, 2);
    txtTotal->setReadOnly(true);
    fitToMask(txtTotal);

    cmdImport = new ccommandbutton("Import", this);
    cmdImport->setObjectName("cmdImport");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    for (ccommandbutton* b : {cmdImport, cmdCancel}) b->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(labelFor("Employee No.", cmbEmployee, this), 0, 0);
    grid->addWidget(cmbEmployee, 0, 1, 1, 3);
    grid->addWidget(labelFor("Salesperson Code", cmbSalesperson, this), 1, 0);
    grid->addWidget(cmbSalesperson, 1, 1, 1, 3);
    grid->addWidget(labelFor("From Date", txtFrom, this), 2, 0);
    grid->addWidget(txtFrom, 2, 1);
    grid->addWidget(labelFor("To Date", txtTo, this), 2, 2);
    grid->addWidget(txtTo, 2, 3);
    grid->addWidget(grdRecords, 3, 0, 1, 5);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(labelFor("Total Commission $", txtTotal, this));
    totals->addWidget(txtTotal);
    grid->addLayout(totals, 4, 0, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 5, 0, 1, 5);
    grid->setColumnStretch(4, 1);

    setTabOrder(cmbEmployee, cmbSalesperson);
    setTabOrder(cmbSalesperson, txtFrom);
    setTabOrder(txtFrom, txtTo);
    setTabOrder(txtTo, grdRecords);
    setTabOrder(grdRecords, txtTotal);
    setTabOrder(txtTotal, cmdImport);
    setTabOrder(cmdImport, cmdCancel);

    connect(cmbSalesperson, &QComboBox::currentIndexChanged, this, [this] { refreshlist(); });
    for (ctextbox* box : {txtFrom, txtTo})
        connect(box, &QLineEdit::editingFinished, this, [this] { refreshlist(); });
    connect(cmdImport, &QPushButton::clicked, this, &py721c::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &py721c::cancel);
    refreshlist();
    cmbEmployee->setFocus();
    watchEdits();
    return true;
}

void py721c::refreshlist() {
    db::Session* data = session();
    if (!data || !grdRecords) return;
    db::Cursor& list = data->cursor(kCommissionGrid);
    list.zap();
    const std::string code = cmbSalesperson->value().trimmed().toStdString();
    const Date first = boxDate(txtFrom);
    const Date last = boxDate(txtTo);
    if (!code.empty() && !first.isEmpty() && !last.isEmpty())
        for (const customers::CommissionRecord& r :
             customers::ready_payroll_commissions(*data, company_, code, first, last))
            list.append({{"xchk", Value::logical(true)},
                         {"cm106", Value::date(r.date)},
                         {"cm102", Value::character(r.document)},
                         {"cm105", Value::character(r.type)},
                         {"cm104", Value::character(r.customer)},
                         {"cm121", Value::character(r.role)},
                         {"cm110", Value::numeric(r.commission)},
                         {"recno", Value::numeric(Decimal::fromInt(r.recno))}});
    list.goTop();
    grdRecords->requery();
    recalculatecost();
}

void py721c::recalculatecost() {
    db::Cursor& list = session()->cursor(kCommissionGrid);
    Decimal total = Decimal::fromScaled(0, 2);
    for (list.goTop(); !list.eof(); list.skip())
        if (list.logical("xchk")) total += list.decimal("cm110");
    list.goTop();
    total_ = total;
    txtTotal->setValue(Value::numeric(total));
}

void py721c::ok() {
    CommissionChoice choice;
    choice.employee = cmbEmployee->value().trimmed().toStdString();
    choice.salesperson = cmbSalesperson->value().trimmed().toStdString();
    choice.first = boxDate(txtFrom);
    choice.last = boxDate(txtTo);
    const auto refuse = [this](const char* text, QWidget* focus) {
        messages().messageBox(QString::fromLatin1(text), mb::kOk + mb::kExclamation, "Warning");
        focus->setFocus();
    };
    if (choice.employee.empty()) return refuse("Please select the employee who is paid.", cmbEmployee);
    if (choice.salesperson.empty())
        return refuse("Please select the salesperson code.", cmbSalesperson);
    if (choice.first.isEmpty()) return refuse("Please enter the first date.", txtFrom);
    if (choice.last.isEmpty() || choice.last < choice.first)
        return refuse("The last date cannot be before the first date.", txtTo);
    refreshlist();
    choice.amount = total_;
    setRetVal(toQt(commissionChoiceText(choice)));
    stopWatchingEdits();
    release();
}

void py721c::cancel() {
    if (!mayDropEdits()) return;
    setRetVal(QString());
    stopWatchingEdits();
    release();
}

bool py721c::QueryUnload() {
    if (isReleased()) return true;
    if (!mayDropEdits()) return false;
    setRetVal(QString());
    stopWatchingEdits();
    return true;
}

void py721c::reject() {
    if (!mayDropEdits()) return;
    setRetVal(QString());
    stopWatchingEdits();
    cbaseform::reject();
}

void registerPy721cForm(FormRegistry& forms) {
    forms.add<py721c>("misc/py721c");
}

}  // namespace torq::payroll::ui

// The employee maintenance screen.
#include "payroll/ui/py_frm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/mdx_controls.h"
#include "payroll/employee_checks.h"
#include "payroll/employees.h"
#include "payroll/ui/payroll_rights.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"
#include "shell/ui/lookup_form.h"

namespace torq::payroll::ui {

using framework::ui::ctextbox;
using framework::ui::FormContext;
namespace result = framework::result;

PY_FRM::PY_FRM(const FormContext& context, QVariant* argument)
    : MasterForm(context, QStringLiteral("Employee Master File")) {
    shell::ui::addLookupObjectClasses();
    cSecurity = QStringLiteral("Employee Master File");
    lAddWhenEmptyTable = true;
    if (argument && argument->typeId() == QMetaType::QString) {
        const QString text = argument->toString();
        if (text.startsWith('N')) recno_ = text.mid(1).trimmed().toLongLong();
    }

    QWidget* employee = addPage(QStringLiteral("Employee"));
    addText(employee, "py101", "Employee number");
    addText(employee, "py102", "First name");
    addText(employee, "py103", "Middle initial");
    addText(employee, "py104", "Last name");
    addText(employee, "py105", "Address");
    addText(employee, "py106", "");
    addText(employee, "py107", "City");
    addText(employee, "py108", "Province");
    addText(employee, "py109", "Postal code");
    addText(employee, "py154", "Country");
    ctextbox* sin = addText(employee, "py112", "Social insurance number");
    ctextbox* bank = addText(employee, "py118", "Bank account (institution-transit-account)");
    addText(employee, "py1f4", "E-Mail address");
    addCombo(employee, "py153", "Language", {{""}, {"ENGLISH"}, {"FRENCH"}});

    QWidget* status = addPage(QStringLiteral("Status"));
    addDate(status, "py114", "Start date");
    addDate(status, "py115", "End date");
    addText(status, "py119", "Department");
    addText(status, "py120", "Punch number");
    addText(status, "py1f1", "Time-clock id");
    addFlag(status, "py123", "Active");
    addFlag(status, "py1f8", "No line in new payroll files");
    addCheck(status, "py1g0", "Non-payroll employee");
    addText(status, "py1a6", "WSIB classification");
    addCheck(status, "py1g4", "Other earnings not assessable for WSIB");

    QWidget* pay = addPage(QStringLiteral("Pay"));
    addText(pay, "py124", "Pay code (H, W, B, S, M, O)");
    addText(pay, "py126", "Standard hours");
    addText(pay, "py127", "Hourly rate");
    addText(pay, "py128", "Annual salary");
    addText(pay, "py1a9", "Salary per period");
    addText(pay, "py1b0", "Commission per period");
    addText(pay, "py129", "Vacation pay %");
    addText(pay, "py168", "Vacation method (A, B, C)");
    addText(pay, "py130", "Federal tax % on commission");
    addText(pay, "py131", "Provincial tax % on commission");
    addText(pay, "py132", "Taxable benefit, federal");
    addText(pay, "py133", "Taxable benefit, Quebec");
    addText(pay, "py155", "Automobile benefit");
    addText(pay, "py156", "Insurance benefit");
    addText(pay, "py157", "Other taxable benefits");

    QWidget* taxes = addPage(QStringLiteral("Taxes"));
    ctextbox* province = addText(taxes, "py167", "Province of employment");
    addText(taxes, "py135", "Federal Exempt $");
    addText(taxes, "py136", "Provincial Exempt $");
    addFlag(taxes, "py137", "Canada Pension Plan");
    addFlag(taxes, "py158", "Quebec Pension Plan");
    addFlag(taxes, "py138", "Employment insurance");
    addFlag(taxes, "py1e2", "Quebec parental insurance");
    addFlag(taxes, "py139", "Provincial health insurance");

    QWidget* deductions = addPage(QStringLiteral("Deductions"));
    addText(deductions, "py144", "Union fees");
    addText(deductions, "py145", "Insurance");
    addText(deductions, "py146", "Second insurance");
    addText(deductions, "py147", "Additional federal tax");
    addText(deductions, "py148", "Additional provincial tax");
    addText(deductions, "py149", "RRSP");
    addFlag(deductions, "py1a1", "RRSP deducted from pay");
    addText(deductions, "py150", "Donations");
    addText(deductions, "py151", "Savings bonds");
    addText(deductions, "py152", "Health fund");
    addText(deductions, "py141", "Deductions $ (loan repayment)");
    addText(deductions, "py142", "Loan balance");
    addText(deductions, "py1a7", "Garnishee");
    addText(deductions, "py1f9", "Garnishee % of net pay");
    addText(deductions, "py1a8", "Other deduction");
    addText(deductions, "py1d7", "Stock purchase plan %");
    addText(deductions, "py1d9", "Medical plan %");

    QWidget* accounts = addPage(QStringLiteral("Accounts"));
    addAccount(accounts, "py125", "Salary");
    addAccount(accounts, "py1b1", "Commission");
    addAccount(accounts, "py1b2", "Taxable benefit");
    addAccount(accounts, "py1b3", "Bonus");
    addAccount(accounts, "py1b4", "Other earnings");
    addAccount(accounts, "py1g2", "Vacation pay");
    addAccount(accounts, "py1g3", "Advances");
    addAccount(accounts, "py159", "Canada Pension Plan expense");
    addAccount(accounts, "py160", "Quebec Pension Plan expense");
    addAccount(accounts, "py161", "Employment insurance expense");
    addAccount(accounts, "py162", "Provincial health insurance expense");
    addAccount(accounts, "py1e3", "Parental insurance expense");
    addAccount(accounts, "py143", "Loan repayments");
    addAccount(accounts, "py1d8", "Stock purchase plan");
    addAccount(accounts, "py1e0", "Medical plan, employer");
    addAccount(accounts, "py1e1", "Medical plan, liability");
    addAccount(accounts, "py1f2", "Other deduction");
    addText(accounts, "py1f7", "Accrued payroll class (A to E)");

    QWidget* splits = addPage(QStringLiteral("Splits"));
    const char* const salary[][2] = {{"py1b5", "py1b6"},
                                     {"py1b7", "py1b8"},
                                     {"py1b9", "py1c0"},
                                     {"py1c1", "py1c2"},
                                     {"py1c3", "py1c4"}};
    for (int n = 0; n < 5; ++n) {
        addAccount(splits, salary[n][0], QString("Salary account %1").arg(n + 1));
        addText(splits, salary[n][1], QString("Salary % %1").arg(n + 1));
    }
    const char* const commission[][2] = {{"py1c5", "py1c6"}, {"py1c7", "py1c8"}};
    for (int n = 0; n < 2; ++n) {
        addAccount(splits, commission[n][0], QString("Commission account %1").arg(n + 1));
        addText(splits, commission[n][1], QString("Commission % %1").arg(n + 1));
    }
    QWidget* bonus = addPage(QStringLiteral("Bonus Splits"));
    const char* const bonuses[][2] = {
        {"py1c9", "py1d0"}, {"py1d1", "py1d2"}, {"py1d3", "py1d4"}, {"py1d5", "py1d6"}};
    for (int n = 0; n < 4; ++n) {
        addAccount(bonus, bonuses[n][0], QString("Bonus account %1").arg(n + 1));
        addText(bonus, bonuses[n][1], QString("Bonus % %1").arg(n + 1));
    }

    QWidget* toDate = addPage(QStringLiteral("To Date"));
    addText(toDate, "py163", "Canada Pension Plan");
    addText(toDate, "py164", "Quebec Pension Plan");
    addText(toDate, "py165", "Employment insurance");
    addText(toDate, "py166", "Provincial health insurance");
    addText(toDate, "py1e4", "Quebec parental insurance");
    addText(toDate, "py1g5", "Second federal pension plan");
    addText(toDate, "py1g6", "Second provincial pension plan");

    QWidget* notes = addPage(QStringLiteral("Notes"));
    addMemo(notes, "py1g1", "Employee Notes");
    for (int line = 169; line <= 173; ++line)
        addText(notes, QString("py%1").arg(line), QString("Text line %1").arg(line - 168));

    QWidget* listed = addPage(QStringLiteral("Listed"));
    addText(listed, "py110", "Listed 1");
    addText(listed, "py111", "Listed 2");
    addDate(listed, "py113", "Listed date 1");
    addDate(listed, "py116", "Listed date 2");
    addDate(listed, "py117", "Listed date 3");
    addText(listed, "py121", "Listed mark 1");
    addText(listed, "py122", "Listed mark 2");
    addText(listed, "py134", "Listed number");
    addText(listed, "py140", "Listed amount");

    // Typed as the rules take them, checked as the box is left; no message
    // quotes what was typed.
    sin->valid = [](ctextbox& box) {
        const auto stored = storedSin(box.text().toStdString());
        if (!stored) {
            box.refuse(kBadSinMessage);
            return false;
        }
        if (box.text().trimmed() != toQt(*stored)) box.setText(toQt(*stored));
        return true;
    };
    bank->valid = [](ctextbox& box) {
        const auto stored = storedBankAccount(box.text().toStdString());
        if (!stored) {
            box.refuse(kBadBankAccountMessage);
            return false;
        }
        if (box.text().trimmed() != toQt(*stored).trimmed()) box.setText(toQt(*stored));
        return true;
    };
    province->setFormat(QStringLiteral("K!"));
    province->valid = [](ctextbox& box) {
        if (isProvinceOfEmployment(box.text().toStdString())) return true;
        box.refuse(kBadProvinceMessage);
        return false;
    };

    setRequired("py101", QStringLiteral("Employee number"));
    setRequired("py104", QStringLiteral("Last name"));
    setRecordName(QStringLiteral("employee"), QStringLiteral("py101"));
    setKeyFixedOnceSaved(true);
    addBrowseButtons();
    // Run from the menu the form holds the main window's toolbar off, so
    // its Delete stands beside Save.
    cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete->setAutoDefault(false);
    for (QHBoxLayout* row : findChildren<QHBoxLayout*>())
        if (const int at = row->indexOf(cmdSave); at >= 0) row->insertWidget(at + 1, cmdDelete);
    connect(cmdDelete, &QPushButton::clicked, this,
            [this] { perform(framework::ui::FormOp::Delete); });
    // Opened from the menu the form starts a new employee; the ones on file
    // are found from here.
    cmdFind = new QPushButton(QStringLiteral("Find..."), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setToolTip(QStringLiteral("Find an employee on file"));
    cmdFind->setAutoDefault(false);
    for (QHBoxLayout* row : findChildren<QHBoxLayout*>())
        if (const int at = row->indexOf(cmdNew); at >= 0) row->insertWidget(at, cmdFind);
    connect(cmdFind, &QPushButton::clicked, this, [this] { findEmployee(); });
    setMinimumWidth(860);  // every page's tab in view
    bound_ = bindTable("PY_Employee", "py001",
                       {{"cDefaultTag", "PY001A"}, {"cCompanyField", "py100"}}, "lookupbizobj");
}

void PY_FRM::addFlag(QWidget* page, const QString& field, const QString& caption) {
    // A "Y" or "N" flag of one character.
    ctextbox* box = addText(page, field, caption + " (Y/N)");
    box->setFormat(QStringLiteral("K!"));
}

void PY_FRM::addAccount(QWidget* page, const QString& field, const QString& caption) {
    ctextbox* box = addText(page, field, caption);
    box->setToolTip(caption + QStringLiteral(": F4 or a double click picks the account"));
    box->installEventFilter(this);
    accountFields_ << field;
    accountCaptions_.insert(field, caption);
}

bool PY_FRM::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Employee Master File"))) return false;
    if (!bound_ || !app()) return false;
    company_ = app()->globals().gcdealercode.toStdString();
    const std::string padded = utf8::padRight(company_, 5);
    db::Cursor* c = cursor();
    // Only the connected company's employees; the filter compares values.
    c->setFilter(
        db::Condition([padded](const db::Cursor& row) { return row.padded("py100") == padded; }));
    c->goTop();
    if (!MasterForm::Init()) return false;
    if (recno_ > 0 && openRecord(recno_)) return true;
    // Without an employee named the form starts a new one: what a clerk
    // types at once never lands in an employee on file.
    if (!c->isAdding()) openNew();
    showRow();
    return true;
}

bool PY_FRM::findEmployee() {
    if (edited() && !askDiscard()) return false;
    // Every employee on file, the inactive ones too.
    QVariant all(QStringLiteral("ALL"));
    const long long chosen = DoForm(context(), "misc/py_srch", all).toLongLong();
    if (chosen <= 0) return false;
    db::Cursor* c = cursor();
    if (c->isAdding()) cancel();
    if (!openRecord(chosen)) {
        if (c->eof() || !c->isAdding()) openNew();
        showRow();
        return false;
    }
    showRow();
    pages()->setCurrentIndex(0);
    if (QWidget* first = control("py102")) first->setFocus();
    note(shownNote());
    return true;
}

long long PY_FRM::recordOfKey(const QString& key) {
    return session() ? employeeRecno(*session(), company_, key.toStdString()) : 0;
}

void PY_FRM::showEvent(QShowEvent* event) {
    MasterForm::showEvent(event);
    if (shown_) return;
    shown_ = true;
    // Opened on a saved employee, the focus waits on New: what a clerk types
    // at once never lands in that employee's boxes.
    const db::Cursor* c = cursor();
    if (c && !c->eof() && !c->isAdding() && cmdNew->isEnabled()) cmdNew->setFocus();
}

bool PY_FRM::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<ctextbox*>(watched);
    if (box && !box->isReadOnly()) {
        const bool f4 = event->type() == QEvent::KeyPress &&
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4;
        if (f4 || event->type() == QEvent::MouseButtonDblClick) {
            for (const QString& field : accountFields_)
                if (control(field) == box) {
                    pickAccount(field);
                    return true;
                }
        }
    }
    return MasterForm::eventFilter(watched, event);
}

bool PY_FRM::pickAccount(const QString& field) {
    auto* box = qobject_cast<ctextbox*>(control(field));
    if (!box || box->isReadOnly() || !session()) return false;
    const long long chosen = DoForm(context(), "GL_SRCH").toLongLong();
    if (chosen <= 0) return false;
    db::Cursor& chart = session()->use("gl001", "py_frm_chart");
    chart.go(chosen);
    const std::string code(utf8::trimRight(chart.text("gl101")));
    session()->close("py_frm_chart");
    if (code.size() > 5) {
        framework::ErrorMsg(
            messages(),
            toQt("Account " + code + " does not fit the five characters of a payroll account."));
        return false;
    }
    box->setFocus();
    box->setText(toQt(code));
    return box->writebuffer();
}

bool PY_FRM::checkRecord() {
    db::Cursor* c = cursor();
    const auto refuse = [this](const char* field, const char* message) {
        if (auto* box = qobject_cast<ctextbox*>(control(field))) {
            for (int p = 0; p < pages()->count(); ++p)
                if (pages()->widget(p)->isAncestorOf(box)) pages()->setCurrentIndex(p);
            box->setFocus();
            box->refuse(message);
        }
        return false;
    };
    const auto sin = storedSin(c->text("py112"));
    if (!sin) return refuse("py112", kBadSinMessage);
    const auto bank = storedBankAccount(c->text("py118"));
    if (!bank) return refuse("py118", kBadBankAccountMessage);
    std::string province;
    if (!isProvinceOfEmployment(c->text("py167"), &province))
        return refuse("py167", kBadProvinceMessage);
    for (const QString& field : accountFields_) {
        const std::string message =
            unknownAccountMessage(*session(), company_, accountCaptions_.value(field).toStdString(),
                                  c->text(field.toStdString()));
        if (!message.empty()) return refuse(field.toLatin1().constData(), message.c_str());
    }
    if (c->isAdding() && employeeRecno(*session(), company_, c->text("py101")) > 0) {
        framework::ErrorMsg(messages(), toQt(employeeOnFileMessage(c->text("py101"))));
        if (QWidget* box = control("py101")) box->setFocus();
        return false;
    }
    const auto keep = [c](const char* field, const std::string& value) {
        if (c->text(field) != value) c->replace(field, Value::character(value));
    };
    keep("py112", *sin);
    keep("py118", *bank);
    keep("py167", province);
    return true;
}

bool PY_FRM::mayDelete() {
    if (!employeeHasOpenLine(*session(), company_, cursor()->text("py101"))) return true;
    framework::ErrorMsg(messages(), QString::fromLatin1(kOpenLineMessage));
    return false;
}

int PY_FRM::deleteRecord() {
    db::Cursor* c = cursor();
    if (readOnlyMode() || !c || c->eof() || c->isAdding()) return MasterForm::deleteRecord();
    if (!mayDelete()) return result::kNothingDone;
    const QString number = toQt(c->text("py101")).trimmed();
    // A removal cannot be taken back: No is the default.
    if (messages().messageBox(
            QStringLiteral("Delete this employee?"),
            framework::mb::kYesNo + framework::mb::kQuestion + framework::mb::kDefaultSecond,
            windowTitle()) != framework::mb::kAnswerYes)
        return result::kNothingDone;
    const EmployeeRemoval removal = removeEmployee(*session(), company_, c->text("py101"));
    if (removal == EmployeeRemoval::OpenLine) {
        framework::ErrorMsg(messages(), QString::fromLatin1(kOpenLineMessage));
        return result::kNothingDone;
    }
    openNew();
    showRow();
    note(QStringLiteral("Employee %1 deleted").arg(number));
    return result::kDone;
}

QString PY_FRM::savedNote() const {
    const db::Cursor* c = cursor();
    if (!c || c->eof()) return MasterForm::savedNote();
    const QString number = toQt(c->text("py101")).trimmed();
    const QString name = toQt(printedName(*c));
    return QStringLiteral("Employee %1%2 saved")
        .arg(number, name.isEmpty() ? QString() : QStringLiteral(" ") + name);
}

void registerPyFrmForm(framework::ui::FormRegistry& forms) {
    forms.add<PY_FRM>("PY_FRM");
}

void addPyFrmScreen(shell::ScreenRegistry& screens) {
    screens.add({"Payroll", "\\<Employee Master File", 0, "PY_FRM"});
}

}  // namespace torq::payroll::ui

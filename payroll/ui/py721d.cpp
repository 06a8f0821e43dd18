// The payroll file editor's memo form.
#include "payroll/ui/py721d.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/ui/py721.h"
#include "payroll/payroll_file_edit.h"

namespace torq::payroll::ui {

using framework::ui::ccommandbutton;
using framework::ui::ceditbox;
namespace mb = framework::mb;

const char* const kDropMemoQuestion = "DISCARD THE CHANGES MADE TO THIS MEMO?";
const char* const kLineGoneMessage = "This payroll line is no longer on file.";

py721d::py721d(const framework::ui::FormContext& context, QVariant* argument) : cbaseform(context) {
    setObjectName("py721d");
    setModalForm(true);
    lUseFormNumbers = false;
    if (argument && argument->canConvert<QStringList>()) {
        const QStringList a = argument->toStringList();
        payroll_ = a.value(0).trimmed().toUpper() != "EMPLOYEE";
        number_ = a.value(1).trimmed().toStdString();
        employee_ = a.value(2).trimmed().toStdString();
    }
    setWindowTitle(payroll_ ? QStringLiteral("Payroll Memo and/or Notes")
                            : QStringLiteral("Employee Memo and/or Special Payroll Manager Notes"));
}

bool py721d::Init() {
    if (!cbaseform::Init() || !session() || !app()) return false;
    company_ = app()->globals().gcdealercode.toStdString();
    const std::optional<std::string> text =
        payroll_ ? payrollFileMessage(*session(), company_, number_)
                 : payrollLineMessage(*session(), company_, number_, employee_);
    if (!text) {
        messages().messageBox(
            QString::fromLatin1(payroll_ ? kSelectPayrollMessage : kLineGoneMessage),
            mb::kOk + mb::kExclamation, "Warning");
        return false;
    }
    auto* outer = new QVBoxLayout(this);
    memo = new ceditbox(this);
    memo->setObjectName("edtMemo");
    memo->setAccessibleName(windowTitle());
    memo->setVisibleRows(8);
    memo->setMinimumWidth(420);
    memo->setPlainText(QString::fromStdString(*text));
    outer->addWidget(memo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new ccommandbutton("Save", this);
    cmdSave->setObjectName("cmdSave");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, &py721d::save);
    connect(cmdCancel, &QPushButton::clicked, this, &py721d::cancel);
    memo->setFocus();
    watchEdits();
    return true;
}

bool py721d::QueryUnload() {
    return isReleased() || mayDropEdits(QString::fromLatin1(kDropMemoQuestion));
}

void py721d::save() {
    const std::string text = memo->toPlainText().toStdString();
    const bool written =
        payroll_ ? writePayrollFileMessage(*session(), company_, number_, text)
                 : writePayrollLineMessage(*session(), company_, number_, employee_, text);
    if (!written) {
        messages().messageBox(
            QString::fromLatin1(payroll_ ? kSelectPayrollMessage : kLineGoneMessage),
            mb::kOk + mb::kExclamation, "Warning");
        return;
    }
    keepNote(payroll_ ? QString("Statement message of payroll file %1 saved.")
                            .arg(QString::fromStdString(number_))
                      : QString("Message of the line of employee %1 saved.")
                            .arg(QString::fromStdString(employee_)));
    stopWatchingEdits();
    release();
}

void py721d::cancel() {
    if (!mayDropEdits(QString::fromLatin1(kDropMemoQuestion))) return;
    stopWatchingEdits();
    release();
}

void registerPy721dForm(framework::ui::FormRegistry& forms) {
    forms.add<py721d>("misc/py721d");
    // As the editor's two memo buttons open it: the payroll file's memo
    // (no employee) and the memo of the employee on the line shown.
    forms.opening("misc/py721d", {"misc/py721: PAYROLL", [](const framework::ui::FormContext& c) {
                      const auto line = firstPayrollLine(c);
                      if (!line) return std::optional<QVariant>();
                      return std::optional<QVariant>(
                          QStringList{"PAYROLL", line->number, QString(5, ' ')});
                  }});
    forms.opening("misc/py721d", {"misc/py721: EMPLOYEE", [](const framework::ui::FormContext& c) {
                      const auto line = firstPayrollLine(c);
                      if (!line) return std::optional<QVariant>();
                      return std::optional<QVariant>(
                          QStringList{"EMPLOYEE", line->number, line->employee});
                  }});
}

}  // namespace torq::payroll::ui

// The payroll period-end screens' shared layout.
#include "payroll/ui/period_end_layout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "shell/ui/messageboxhalvex.h"

namespace torq::payroll::ui {

using framework::ui::ccommandbutton;
using framework::ui::clabel;

PeriodEndButtons layOutPeriodEnd(framework::ui::cbaseform& form,
                                 std::initializer_list<const char*> lines) {
    form.setModalForm(true);
    form.lAutoCenter = true;
    form.lUseFormNumbers = false;
    form.setWindowFlags(form.windowFlags() &
                        ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto* main = new QVBoxLayout(&form);
    int n = 0;
    for (const char* line : lines) {
        auto* l = new clabel(line, &form);
        l->setObjectName(QString("Label%1").arg(++n));
        l->setAlignment(Qt::AlignCenter);
        main->addWidget(l);
    }
    PeriodEndButtons b;
    b.ok = new ccommandbutton("OK", &form);
    b.ok->setObjectName("cmdOK");
    b.cancel = new ccommandbutton("Cancel", &form);
    b.cancel->setObjectName("cmdCancel");
    auto* row = new QHBoxLayout;
    row->addWidget(b.ok);
    row->addWidget(b.cancel);
    main->addLayout(row);
    QObject::connect(b.cancel, &QPushButton::clicked, &form, [&form] { form.release(); });
    form.setFixedWidth(380);
    return b;
}

void showMessage(framework::ui::cbaseform& form, const ledger::LedgerMessage& message) {
    if (message.halvex) {
        shell::ui::MESSAGEBOXHALVEX::show(form.context(), QString::fromStdString(message.text),
                                          message.icon, QString::fromStdString(message.title));
        return;
    }
    form.messages().messageBox(QString::fromStdString(message.text),
                               framework::mb::kOk + message.icon,
                               QString::fromStdString(message.title));
}

}  // namespace torq::payroll::ui

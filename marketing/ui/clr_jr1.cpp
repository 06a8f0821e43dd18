// The sales and advertising journals' erase panel.
#include "marketing/ui/clr_jr1.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/run_progress.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/form_registry.h"
#include "marketing/jr100.h"
#include "marketing/ui/journal_panel.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::marketing::ui {

frm_clr_jr1::frm_clr_jr1(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    const QVariantList values = argument && argument->typeId() == QMetaType::QVariantList
                                    ? argument->toList()
                                    : QVariantList{};
    const auto flag = [&](int i) {
        return values.size() > i && values[i].typeId() == QMetaType::Bool && values[i].toBool();
    };
    llsa1 = flag(0);
    llsa2 = flag(1);
    if (values.size() > 2 && values[2].typeId() == QMetaType::QString)
        module = utf8::trimmed(values[2].toString().toStdString());
    auto* root = new QVBoxLayout(this);
    addPanelHead(*this, *root, "picturc.bmp", QString::fromStdString(journalModuleTitle(module)),
                 QStringLiteral("Check off the appropriate boxes for the items you wish to clear "
                                "and/or update"));
    auto* question = new QHBoxLayout;
    question->addWidget(new QLabel(QStringLiteral("Do you wish to ERASE Journals?")));
    Check1 = new QCheckBox(QStringLiteral("YES"));
    Check1->setObjectName("Check1");
    question->addWidget(Check1);
    question->addStretch();
    root->addLayout(question);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = new QPushButton(QStringLiteral("OK"));
    Command1->setObjectName("Command1");
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName("cmdCancel");
    for (QPushButton* b : {Command1, cmdCancel}) buttons->addWidget(b);
    root->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

bool frm_clr_jr1::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    setWindowTitle(app()->globals().gcdealername.trimmed());
    return true;
}

void frm_clr_jr1::ok() {
    if (app() && session() && Check1->isChecked() && (llsa1 || llsa2)) {
        const framework::AppGlobals& g = app()->globals();
        const long long erased =
            eraseModuleJournal(*session(), g.gcdealercode.trimmed().toStdString(),
                               g.gcid.trimmed().toStdString(), module);
        note(QStringLiteral("Journal rows erased: %1.").arg(framework::RunProgress::count(erased)));
    }
    release();
}

void registerClrJr1Form(framework::ui::FormRegistry& forms) {
    forms.add<frm_clr_jr1>("misc/clr_jr1");
    // Each journal listing offers to erase its module's journal once printed.
    for (const char* module : {"SALES", "MARKETING"})
        forms.opening("misc/clr_jr1", QStringLiteral("misc/jr2setup: ") + module,
                      QVariant(QVariantList{true, false, QString::fromLatin1(module)}));
}

}  // namespace torq::marketing::ui

// The card-account look-up: the list and its two buttons.
#include "payables/ui/cc_srch.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payables/card_reconciliation.h"
#include "platform/value/utf8.h"

namespace torq::payables::ui {

using namespace framework::ui;

namespace {
constexpr const char* kExit = "EXIT";
}  // namespace

frmCC_Search::frmCC_Search(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("frmCC_Search");
    setWindowTitle("Credit Card Accounts");
    if (argument && argument->typeId() == QMetaType::QString)
        mode = argument->toString().toStdString();
    lstCards = new QTreeWidget(this);
    lstCards->setObjectName("lstCards");
    lstCards->setAccessibleName("Credit card accounts");
    lstCards->setColumnCount(2);
    lstCards->setHeaderLabels({"Code", "Name"});
    lstCards->setRootIsDecorated(false);
    lstCards->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    lstCards->setMinimumSize(420, 220);
    cmdSelect = new ccommandbutton("Select", this);
    cmdSelect->setObjectName("cmdSelect");
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    for (ccommandbutton* b : {cmdSelect, cmdExit}) b->setAutoDefault(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lstCards);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdExit);
    l->addLayout(buttons);
    setRetVal(QString(kExit));
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelectClick(); });
    connect(lstCards, &QTreeWidget::itemDoubleClicked, this, [this] { cmdSelectClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        setRetVal(QString(kExit));
        release();
    });
}

bool frmCC_Search::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const std::string company(utf8::trim(application->globals().gcdealercode.toStdString()));
    for (const CardAccount& a : card_accounts(*session(), company)) {
        auto* item = new QTreeWidgetItem(lstCards);
        item->setText(0, QString::fromStdString(a.code));
        item->setText(1, QString::fromStdString(a.name));
    }
    if (lstCards->topLevelItemCount() > 0) lstCards->setCurrentItem(lstCards->topLevelItem(0));
    cmdSelect->setEnabled(lstCards->topLevelItemCount() > 0);
    return true;
}

void frmCC_Search::cmdSelectClick() {
    const QTreeWidgetItem* item = lstCards->currentItem();
    if (!item) return;
    setRetVal(item->text(0));
    release();
}

void registerCardAccountLookup(FormRegistry& registry) {
    registry.add<frmCC_Search>("misc/cc_srch");
}

}  // namespace torq::payables::ui

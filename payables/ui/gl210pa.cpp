// The card-account reconciliation: the lines, their ticks and "Clear".
#include "payables/ui/gl210pa.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "payables/card_reconciliation.h"
#include "payables/payable_lines.h"
#include "platform/value/utf8.h"

namespace torq::payables::ui {

using namespace framework::ui;

namespace {

enum Column { kTick, kDocument, kLine, kType, kDate, kAmount, kRemark, kMark };

QString q(const std::string& t) {
    return QString::fromStdString(t);
}

}  // namespace

frmGL_CardReconcile::frmGL_CardReconcile(const FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("frmGL_CardReconcile");
    setWindowTitle("Credit Card Reconciliation");
    if (argument && argument->typeId() == QMetaType::QString)
        card = std::string(utf8::trim(argument->toString().toStdString()));
    lblAccount = new clabel(q(card), this);
    lblAccount->setObjectName("lblAccount");
    lstLines = new QTreeWidget(this);
    lstLines->setObjectName("lstLines");
    lstLines->setAccessibleName("Card account lines");
    lstLines->setColumnCount(8);
    lstLines->setHeaderLabels({"", "Document", "Line", "Type", "Date", "Amount", "Name", "Mark"});
    lstLines->setRootIsDecorated(false);
    lstLines->header()->setSectionResizeMode(kRemark, QHeaderView::Stretch);
    lstLines->setMinimumSize(700, 280);
    cmdClear = new ccommandbutton("Clear", this);
    cmdClear->setObjectName("cmdClear");
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    for (ccommandbutton* b : {cmdClear, cmdExit}) b->setAutoDefault(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblAccount);
    l->addWidget(lstLines);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdExit);
    l->addLayout(buttons);
    connect(lstLines, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) { itemChanged(item, column); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClearClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool frmGL_CardReconcile::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    company_ = std::string(utf8::trim(application->globals().gcdealercode.toStdString()));
    // Opened with anything but a card account, it lists nothing.
    if (isCardAccount(card)) refreshlist();
    cmdClear->setEnabled(isCardAccount(card));
    return true;
}

void frmGL_CardReconcile::refreshlist() {
    filling_ = true;
    lstLines->clear();
    for (const PayableLine& l : card_open_lines(*session(), company_, card)) {
        auto* item = new QTreeWidgetItem(lstLines);
        item->setData(kTick, Qt::UserRole, l.recno);
        const bool cleared = l.mark == "*";
        Qt::ItemFlags flags = item->flags() & ~Qt::ItemIsEditable;
        if (cleared)
            flags &= ~Qt::ItemIsUserCheckable;
        else
            flags |= Qt::ItemIsUserCheckable;
        item->setFlags(flags);
        item->setCheckState(kTick, l.mark == "+" || cleared ? Qt::Checked : Qt::Unchecked);
        item->setText(kDocument, q(l.document));
        item->setText(kLine, q(l.line));
        item->setText(kType, q(l.type));
        item->setText(kDate, l.date.isEmpty() ? QString()
                                              : QString("%1/%2/%3")
                                                    .arg(l.date.month(), 2, 10, QChar('0'))
                                                    .arg(l.date.day(), 2, 10, QChar('0'))
                                                    .arg(l.date.year()));
        item->setText(kAmount, q(l.amount.toString(2)));
        item->setTextAlignment(kAmount, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(kRemark, q(l.remark));
        item->setText(kMark, q(l.mark));
    }
    filling_ = false;
}

void frmGL_CardReconcile::itemChanged(QTreeWidgetItem* item, int column) {
    if (filling_ || column != kTick) return;
    const long long recno = item->data(kTick, Qt::UserRole).toLongLong();
    const bool on = item->checkState(kTick) == Qt::Checked;
    // The item stays (the list is not rebuilt under its own signal): its
    // mark follows, or its box goes back when the line was changed meanwhile.
    filling_ = true;
    if (tick_card_line(*session(), company_, card, recno, on))
        item->setText(kMark, on ? "+" : "");
    else
        item->setCheckState(kTick, on ? Qt::Unchecked : Qt::Checked);
    filling_ = false;
}

void frmGL_CardReconcile::tick(int row, bool on) {
    QTreeWidgetItem* item = lstLines->topLevelItem(row);
    if (item) item->setCheckState(kTick, on ? Qt::Checked : Qt::Unchecked);
}

void frmGL_CardReconcile::cmdClearClick() {
    const int cleared = clear_card_lines(*session(), company_, card);
    refreshlist();
    if (FormHost* host = context().host)
        host->setStatusText(QString("%1 %2 cleared on %3")
                                .arg(cleared)
                                .arg(cleared == 1 ? "line" : "lines")
                                .arg(q(card)));
}

void registerCardReconciliation(FormRegistry& registry) {
    registry.add<frmGL_CardReconcile>("misc/gl210pa");
}

}  // namespace torq::payables::ui

// The database utility.
#include "framework/ui/frm_dbmanage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/message_service.h"
#include "framework/object_registry.h"
#include "framework/string_table.h"
#include "framework/table_pack.h"
#include "framework/ui/form_operations.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::framework::ui {

namespace {

QCheckBox* check(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

frmQVXDBManage::frmQVXDBManage(const FormContext& context, QVariant*) : cbasemodalform(context) {
    setWindowTitle(QStringLiteral("Manage Data"));
    lstTables = new QListWidget(this);
    lstTables->setObjectName(QStringLiteral("lstTables"));
    lstTables->setSelectionMode(QAbstractItemView::MultiSelection);
    lstTables->setSortingEnabled(true);
    chkPack = check(this, "chkPack", QStringLiteral("Pack"));
    chkPackMemo = check(this, "chkPackMemo", QStringLiteral("Pack Memo"));
    chkReindex = check(this, "chkReindex", QStringLiteral("Reindex"));
    chkAllFiles = check(this, "chkAllFiles", QStringLiteral("All files"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* actions = new QGroupBox(QStringLiteral(" Actions "), this);
    auto* actionLayout = new QVBoxLayout(actions);
    for (QCheckBox* box : {chkPack, chkPackMemo, chkReindex}) actionLayout->addWidget(box);
    auto* side = new QVBoxLayout;
    side->addWidget(actions);
    side->addWidget(chkAllFiles);
    side->addStretch();
    side->addWidget(cmdOK);
    side->addWidget(cmdCancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lstTables, 1);
    layout->addLayout(side);

    connect(chkPack, &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            chkPackMemo->setChecked(true);
            chkReindex->setChecked(true);
        }
        chkPackMemo->setEnabled(!on);
        chkReindex->setEnabled(!on);
        refreshChoices();
    });
    connect(chkAllFiles, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            lstTables->selectAll();
        else
            lstTables->clearSelection();
        lstTables->setEnabled(!on);
        refreshChoices();
    });
    for (QCheckBox* box : {chkPackMemo, chkReindex})
        connect(box, &QCheckBox::clicked, this, [this] { refreshChoices(); });
    connect(lstTables, &QListWidget::itemSelectionChanged, this, [this] { refreshChoices(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        doactions();
        release();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

bool frmQVXDBManage::Init() {
    if (!cbasemodalform::Init() || !session()) return false;
    session()->closeAll();
    if (!objectRegistry().create(cDataEnvironment, QStringLiteral("oDataEnvironment"), this))
        return false;
    // The string tables are not offered.
    for (const char* table : {"appincl", "strings"})
        if (session()->isOpen(table)) session()->close(table);
    if (context().host) context().host->setStatusText(QStringLiteral("Loading table list..."));
    {
        WaitPointer wait;
        for (const std::string& alias : session()->aliases())
            lstTables->addItem(QString::fromStdString(alias));
    }
    if (context().host) context().host->setStatusText(QString());
    return true;
}

void frmQVXDBManage::refreshChoices() {
    const ScreenLock lock(context());
    const bool action = chkPack->isChecked() || chkPackMemo->isChecked() || chkReindex->isChecked();
    const bool tables = chkAllFiles->isChecked() || !lstTables->selectedItems().isEmpty();
    cmdOK->setEnabled(action && tables);
}

void frmQVXDBManage::doactions() {
    const QString title = applicationName();
    if (messages().messageBox(getstring(QStringLiteral("TAKELONG_LOC")) + QLatin1Char(' ') +
                                  getstring(QStringLiteral("AREYOUSURE_LOC")),
                              mb::kYesNo + mb::kQuestion, title) != mb::kAnswerYes)
        return;
    const bool pack = chkPack->isChecked();
    const bool packMemo = chkPackMemo->isChecked();
    const bool reindex = chkReindex->isChecked();
    QStringList chosen;
    for (int i = 0; i < lstTables->count(); ++i)
        if (chkAllFiles->isChecked() || lstTables->item(i)->isSelected())
            chosen << lstTables->item(i)->text();
    WaitPointer wait;
    db::Session& data = *session();
    for (const QString& alias : chosen) {
        const std::string name = alias.toStdString();
        if (!data.isOpen(name)) continue;
        std::string table = data.cursor(name).tableName();
        if (!data.cursor(name).isExclusive()) {
            data.close(name);
            if (!openExclusive(data, table, name)) {
                messages().messageBox(alias.trimmed() + getstring(QStringLiteral("FILEINUSE_LOC")) +
                                          QStringLiteral("\r\n\r\n") +
                                          getstring(QStringLiteral("NOTMANAGED_LOC")),
                                      mb::kExclamation, title);
                continue;
            }
        }
        // A pack rebuilds the tags after it; otherwise each chosen step.
        PackSteps steps;
        steps.pack = pack;
        steps.packMemo = !pack && packMemo;
        steps.reindex = pack || reindex;
        packOpenTable(data.cursor(name), steps);
        data.close(name);
    }
}

}  // namespace torq::framework::ui

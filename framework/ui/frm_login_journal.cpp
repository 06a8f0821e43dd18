// The login journal form.
#include "framework/ui/frm_login_journal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_users.h"
#include "framework/application.h"
#include "framework/login_journal.h"
#include "framework/message_service.h"
#include "framework/string_table.h"

namespace torq::framework::ui {

namespace {

QString shown(const DateTime& time) {
    if (time.isEmpty()) return QString();
    const QString sortable = QString::fromStdString(time.toSortable());
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(sortable.mid(0, 4), sortable.mid(4, 2), sortable.mid(6, 2), sortable.mid(8, 2),
             sortable.mid(10, 2), sortable.mid(12, 2));
}

}  // namespace

frmLoginJournal::frmLoginJournal(const FormContext& context, QVariant*) : cbaseform(context) {
    setWindowTitle(QStringLiteral("Login Journal"));
    grdLogins = new QTableWidget(0, 6, this);
    grdLogins->setObjectName(QStringLiteral("grdLogins"));
    grdLogins->setHorizontalHeaderLabels({QStringLiteral("User ID"), QStringLiteral("Workstation"),
                                          QStringLiteral("Process"), QStringLiteral("Login"),
                                          QStringLiteral("Logout"), QStringLiteral("Status")});
    grdLogins->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLogins->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLogins->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLogins->horizontalHeader()->setStretchLastSection(true);
    cmdRefresh = new QPushButton(QStringLiteral("Re&fresh"), this);
    cmdRemove = new QPushButton(QStringLiteral("&Remove"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdRemove);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdLogins);
    layout->addLayout(buttons);
    resize(640, 320);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmLoginJournal::requery);
    connect(cmdRemove, &QPushButton::clicked, this, &frmLoginJournal::removeEntry);
    connect(cmdClose, &QPushButton::clicked, this, [this] { release(); });
}

bool frmLoginJournal::Init() {
    if (!cbaseform::Init()) return false;
    if (!mayManageUsers(app() ? app()->oSecurity() : nullptr) || !context().location) {
        messages().messageBox(QString::fromLatin1(kAccessDenied), mb::kStop, applicationName());
        return false;
    }
    requery();
    return true;
}

void frmLoginJournal::requery() {
    grdLogins->setRowCount(0);
    recnos_.clear();
    for (const LoginEntry& entry : loginEntries(*context().location)) {
        const int r = grdLogins->rowCount();
        grdLogins->insertRow(r);
        const QStringList cells = {
            entry.userId,
            entry.host,
            QString::number(entry.processId),
            shown(entry.login),
            shown(entry.logout),
            entry.refused  ? QStringLiteral("Refused")
            : entry.active ? QStringLiteral("Active")
                           : QStringLiteral("Ended")};
        for (int c = 0; c < cells.size(); ++c)
            grdLogins->setItem(r, c, new QTableWidgetItem(cells[c]));
        recnos_ << entry.recno;
    }
    if (grdLogins->rowCount() > 0) grdLogins->selectRow(0);
}

void frmLoginJournal::removeEntry() {
    const int row = grdLogins->currentRow();
    if (row < 0 || row >= recnos_.size()) return;
    if (!removeLoginEntry(*context().location, recnos_[row])) {
        messages().messageBox(QStringLiteral("This sign-in is still active and cannot be removed."),
                              mb::kExclamation, applicationName());
        return;
    }
    requery();
}

}  // namespace torq::framework::ui

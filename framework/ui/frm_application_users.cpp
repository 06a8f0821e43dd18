// The users and rights form.
#include "framework/ui/frm_application_users.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_users.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/security.h"
#include "framework/security_tables.h"
#include "framework/string_table.h"

namespace torq::framework::ui {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

template <class Widget>
Widget* named(QWidget* parent, const char* name) {
    auto* w = new Widget(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

frmApplicationUsers::frmApplicationUsers(const FormContext& context, QVariant*)
    : cbaseform(context) {
    setWindowTitle(QStringLiteral("Users and Rights"));
    lstUsers = named<QListWidget>(this, "lstUsers");
    txtUserId = named<QLineEdit>(this, "txtUserId");
    chkAdministrator = new QCheckBox(QStringLiteral("Administrator"), this);
    chkAdministrator->setObjectName(QStringLiteral("chkAdministrator"));
    chkGroupManager = new QCheckBox(QStringLiteral("Group manager"), this);
    chkGroupManager->setObjectName(QStringLiteral("chkGroupManager"));
    txtOptions = named<QLineEdit>(this, "txtOptions");
    txtWarehouse = named<QLineEdit>(this, "txtWarehouse");
    txtPassword = named<QLineEdit>(this, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtConfirm = named<QLineEdit>(this, "txtConfirm");
    txtConfirm->setEchoMode(QLineEdit::Password);
    grdRights = new QTableWidget(0, 3, this);
    grdRights->setObjectName(QStringLiteral("grdRights"));
    grdRights->setHorizontalHeaderLabels(
        {QStringLiteral("Resource"), QStringLiteral("Description"), QStringLiteral("Rights")});
    grdRights->horizontalHeader()->setStretchLastSection(true);
    cmdNew = button(this, "cmdNew", QStringLiteral("&New"));
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"));
    cmdRemove = button(this, "cmdRemove", QStringLiteral("&Remove"));
    cmdClose = button(this, "cmdClose", QStringLiteral("&Close"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("User ID"), txtUserId);
    fields->addRow(QString(), chkAdministrator);
    fields->addRow(QString(), chkGroupManager);
    fields->addRow(QStringLiteral("Access options"), txtOptions);
    fields->addRow(QStringLiteral("Warehouse"), txtWarehouse);
    fields->addRow(QStringLiteral("Password"), txtPassword);
    fields->addRow(QStringLiteral("Confirm password"), txtConfirm);
    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(grdRights);
    auto* top = new QHBoxLayout;
    top->addWidget(lstUsers, 1);
    top->addLayout(right, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdSave, cmdRemove}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(lstUsers, &QListWidget::currentRowChanged, this, [this] { showUser(); });
    connect(cmdNew, &QPushButton::clicked, this, &frmApplicationUsers::newUser);
    connect(cmdSave, &QPushButton::clicked, this, &frmApplicationUsers::saveUser);
    connect(cmdRemove, &QPushButton::clicked, this, &frmApplicationUsers::removeUser);
    connect(cmdClose, &QPushButton::clicked, this, [this] { release(); });
}

bool frmApplicationUsers::Init() {
    if (!cbaseform::Init()) return false;
    const csecurity* security = app() ? app()->oSecurity() : nullptr;
    if (!mayManageUsers(security) || !context().location) {
        messages().messageBox(QString::fromLatin1(kAccessDenied), mb::kStop, applicationName());
        return false;
    }
    // The window goes by its lower-case name, which the logout lets stay.
    setObjectName(objectName().toLower());
    // Only an administrator makes administrators.
    chkAdministrator->setEnabled(security->lAdministrator());
    loadUsers(QString());
    return true;
}

void frmApplicationUsers::loadUsers(const QString& current) {
    const UserAdministration admin(*context().location, *app()->oSecurity(), PasswordHasher());
    const QSignalBlocker block(lstUsers);
    lstUsers->clear();
    int row = 0;
    for (const AppUser& user : admin.users()) {
        if (user.userId.compare(current, Qt::CaseInsensitive) == 0) row = lstUsers->count();
        lstUsers->addItem(user.userId);
    }
    grdRights->setRowCount(0);
    for (const AppName& name : admin.names()) {
        const int r = grdRights->rowCount();
        grdRights->insertRow(r);
        auto* resource = new QTableWidgetItem(name.resource);
        resource->setFlags(resource->flags() & ~Qt::ItemIsEditable);
        auto* description = new QTableWidgetItem(name.description);
        description->setFlags(description->flags() & ~Qt::ItemIsEditable);
        grdRights->setItem(r, 0, resource);
        grdRights->setItem(r, 1, description);
        grdRights->setItem(r, 2, new QTableWidgetItem(QString()));
    }
    if (lstUsers->count() > 0) lstUsers->setCurrentRow(row);
    showUser();
}

void frmApplicationUsers::showUser() {
    const UserAdministration admin(*context().location, *app()->oSecurity(), PasswordHasher());
    QListWidgetItem* item = lstUsers->currentItem();
    const std::optional<AppUser> user = item ? admin.user(item->text()) : std::nullopt;
    const AppUser shown = user.value_or(AppUser{});
    txtUserId->setText(shown.userId);
    txtUserId->setReadOnly(user.has_value());
    chkAdministrator->setChecked(shown.administrator);
    chkGroupManager->setChecked(shown.groupManager);
    txtOptions->setText(shown.options);
    txtWarehouse->setText(shown.warehouse);
    txtPassword->clear();
    txtConfirm->clear();
    for (int r = 0; r < grdRights->rowCount(); ++r) {
        const QString resource = grdRights->item(r, 0)->text().toUpper();
        grdRights->item(r, 2)->setText(shown.rights.contains(resource)
                                           ? QString::number(shown.rights.value(resource))
                                           : QString());
    }
}

void frmApplicationUsers::newUser() {
    const QSignalBlocker block(lstUsers);
    lstUsers->setCurrentRow(-1);
    lstUsers->clearSelection();
    showUser();
    txtUserId->setReadOnly(false);
    txtOptions->setText(QString(kAccessOptionsWidth, QLatin1Char('0')));
    txtWarehouse->setText(QStringLiteral("Main"));
    txtUserId->setFocus();
}

void frmApplicationUsers::saveUser() {
    AppUser user;
    user.userId = txtUserId->text().trimmed();
    user.administrator = chkAdministrator->isChecked();
    user.groupManager = chkGroupManager->isChecked();
    user.options = txtOptions->text();
    user.warehouse = txtWarehouse->text();
    for (int r = 0; r < grdRights->rowCount(); ++r) {
        const QString level = grdRights->item(r, 2)->text().trimmed();
        if (level.isEmpty()) continue;
        bool number = false;
        const int value = level.toInt(&number);
        user.rights.insert(grdRights->item(r, 0)->text(), number ? value : -1);
    }
    UserAdministration admin(*context().location, *app()->oSecurity(), PasswordHasher());
    const QString refusal = admin.save(user, txtPassword->text(), txtConfirm->text());
    txtPassword->clear();
    txtConfirm->clear();
    if (!refusal.isEmpty()) {
        messages().messageBox(refusal, mb::kExclamation, applicationName());
        return;
    }
    loadUsers(user.userId);
}

void frmApplicationUsers::removeUser() {
    const QString id = txtUserId->text().trimmed();
    if (id.isEmpty()) return;
    if (messages().messageBox(QStringLiteral("Remove the user %1?").arg(id),
                              mb::kYesNo + mb::kQuestion, applicationName()) != mb::kAnswerYes)
        return;
    UserAdministration admin(*context().location, *app()->oSecurity(), PasswordHasher());
    const QString refusal = admin.remove(id);
    if (!refusal.isEmpty()) {
        messages().messageBox(refusal, mb::kExclamation, applicationName());
        return;
    }
    loadUsers(QString());
}

}  // namespace torq::framework::ui

// The password change form.
#include "framework/ui/frm_change_password.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "framework/app_users.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/password_hash.h"
#include "framework/security.h"
#include "framework/string_table.h"

namespace torq::framework::ui {

namespace {

QLineEdit* passwordBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEchoMode(QLineEdit::Password);
    return box;
}

}  // namespace

frmChangePassword::frmChangePassword(const FormContext& context, QVariant*)
    : cbasemodalform(context) {
    setWindowTitle(QStringLiteral("Change Password"));
    txtOldPassword = passwordBox(this, "txtOldPassword");
    txtNewPassword = passwordBox(this, "txtNewPassword");
    txtConfirm = passwordBox(this, "txtConfirm");
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Old password"), txtOldPassword);
    form->addRow(QStringLiteral("New password"), txtNewPassword);
    form->addRow(QStringLiteral("Confirm new password"), txtConfirm);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    form->addRow(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmChangePassword::save);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

bool frmChangePassword::Init() {
    if (!cbasemodalform::Init()) return false;
    return app() && app()->oSecurity() && context().location;
}

void frmChangePassword::save() {
    const QString refusal =
        changePassword(*context().location, app()->oSecurity()->cUserId(), txtOldPassword->text(),
                       txtNewPassword->text(), txtConfirm->text(), PasswordHasher());
    txtOldPassword->clear();
    txtNewPassword->clear();
    txtConfirm->clear();
    if (!refusal.isEmpty()) {
        messages().messageBox(refusal, mb::kExclamation, applicationName());
        txtOldPassword->setFocus();
        return;
    }
    messages().messageBox(QStringLiteral("Your password has been changed."), mb::kInformation,
                          applicationName());
    release();
}

}  // namespace torq::framework::ui

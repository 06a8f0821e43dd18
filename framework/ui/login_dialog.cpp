// The login dialogs.
#include "framework/ui/login_dialog.h"

#include "framework/ui/window_placement.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "framework/string_table.h"

namespace torq::framework::ui {

namespace {

// Builds the two password dialogs and runs them modally for the login prompt. DialogLoginPrompt
// creates a dialog on the stack, centres it on its owner, fills in the message and, for a login,
// the user id, then waits in exec(). The OK and Cancel buttons from okCancel() end that wait, and
// only an accepted dialog has its fields read back as plain text. Nothing here checks what was
// typed; that is left to the caller.
QLineEdit* passwordBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    // This has to follow setEchoMode(), since QLineEdit sets the same attribute itself when the
    // echo mode changes. With it off, keys reach the box directly instead of through an input
    // method.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    return box;
}

QDialogButtonBox* okCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

LoginDialog::LoginDialog(QWidget* parent)
    : QDialog(parent),
      message_(new QLabel(this)),
      userId_(new QLineEdit(this)),
      password_(passwordBox(this, "txtPassword")) {
    setObjectName("LoginDialog");
    setWindowTitle(applicationName() + " Login");
    userId_->setObjectName("txtUserId");
    // The limit also holds for setText(), so an id longer than 30 characters handed to setUserId()
    // is cut to its first 30.
    userId_->setMaxLength(30);
    message_->setObjectName("lblMessage");
    auto* form = new QFormLayout;
    form->addRow("User ID:", userId_);
    form->addRow("Password:", password_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message_);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
    message_->hide();
}

void LoginDialog::setMessage(const QString& message) {
    message_->setText(message);
    // An empty message hides the label, so that it takes no room in the layout.
    message_->setVisible(!message.isEmpty());
}

// The cursor goes to the first box still to be filled: the password when an id is given, otherwise
// the user id.
void LoginDialog::setUserId(const QString& userId) {
    userId_->setText(userId);
    (userId.isEmpty() ? userId_ : password_)->setFocus();
}

LoginPrompt::Credentials LoginDialog::credentials() const {
    return {userId_->text(), password_->text()};
}

NewPasswordDialog::NewPasswordDialog(const QString& userId, QWidget* parent)
    : QDialog(parent),
      message_(new QLabel(this)),
      password_(passwordBox(this, "txtPassword")),
      confirmation_(passwordBox(this, "txtConfirmation")) {
    setObjectName("NewPasswordDialog");
    setWindowTitle(applicationName());
    message_->setObjectName("lblMessage");
    auto* intro = new QLabel("Set the password of the user " + userId + ".", this);
    auto* form = new QFormLayout;
    form->addRow("Password:", password_);
    form->addRow("Again:", confirmation_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(message_);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
    message_->hide();
}

void NewPasswordDialog::setMessage(const QString& message) {
    message_->setText(message);
    message_->setVisible(!message.isEmpty());
}

// Both entries are returned as typed, even when they differ or are empty; they are not compared
// here.
LoginPrompt::NewPassword NewPasswordDialog::passwords() const {
    return {password_->text(), confirmation_->text()};
}

std::optional<LoginPrompt::Credentials> DialogLoginPrompt::askLogin(const QString& message,
                                                                    const QString& userId) {
    LoginDialog dialog(parent_);
    dialog.adjustSize();
    centreOnOwner(dialog, parent_);
    dialog.setMessage(message);
    dialog.setUserId(userId);
    // Cancel, Esc and the title bar's close button all end as nullopt. OK with empty boxes is
    // still an answer and returns empty strings, so a caller has to tell the two apart.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.credentials();
}

std::optional<LoginPrompt::NewPassword> DialogLoginPrompt::askNewPassword(const QString& userId,
                                                                          const QString& message) {
    NewPasswordDialog dialog(userId, parent_);
    dialog.adjustSize();
    centreOnOwner(dialog, parent_);
    dialog.setMessage(message);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.passwords();
}

}  // namespace torq::framework::ui

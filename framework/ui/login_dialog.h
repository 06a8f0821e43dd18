// The login dialogs: user id and password, and the new password typed twice
// that the first start asks for. Passwords are typed hidden and kept only
// for the call.
#pragma once

#include <QDialog>

#include "framework/security.h"

class QLabel;
class QLineEdit;

namespace torq::framework::ui {

class LoginDialog : public QDialog {
    Q_OBJECT

  public:
    explicit LoginDialog(QWidget* parent = nullptr);
    void setMessage(const QString& message);
    void setUserId(const QString& userId);
    LoginPrompt::Credentials credentials() const;

  private:
    QLabel* message_;
    QLineEdit* userId_;
    QLineEdit* password_;
};

class NewPasswordDialog : public QDialog {
    Q_OBJECT

  public:
    explicit NewPasswordDialog(const QString& userId, QWidget* parent = nullptr);
    void setMessage(const QString& message);
    LoginPrompt::NewPassword passwords() const;

  private:
    QLabel* message_;
    QLineEdit* password_;
    QLineEdit* confirmation_;
};

// The prompt the running program uses: the dialogs above, modal.
class DialogLoginPrompt : public LoginPrompt {
  public:
    explicit DialogLoginPrompt(QWidget* parent = nullptr) : parent_(parent) {}
    std::optional<Credentials> askLogin(const QString& message, const QString& userId) override;
    std::optional<NewPassword> askNewPassword(const QString& userId,
                                              const QString& message) override;

  private:
    QWidget* parent_;
};

}  // namespace torq::framework::ui

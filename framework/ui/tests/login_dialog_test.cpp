// The login dialogs hand back what was typed, hidden, and nothing when
// cancelled.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include "framework/ui/testing/printers.h"

#include "framework/ui/login_dialog.h"

using namespace torq::framework;
using namespace torq::framework::ui;

namespace {

// Once the modal dialog is up, fills its boxes and accepts or cancels it.
void answerDialog(const std::map<QString, QString>& typed, bool accept, QStringList* echoModes) {
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog);
        for (const auto& [name, text] : typed) {
            auto* box = dialog->findChild<QLineEdit*>(name);
            ASSERT_NE(nullptr, box) << name.toStdString();
            box->setText(text);
            if (echoModes) *echoModes << QString::number(box->echoMode());
        }
        accept ? dialog->accept() : dialog->reject();
    });
}

}  // namespace

TEST(LoginDialog, HandsBackTheUserAndHiddenPassword) {
    DialogLoginPrompt prompt;
    QStringList echo;
    answerDialog({{"txtUserId", "ANNE"}, {"txtPassword", "s3cret"}}, true, &echo);
    const auto given = prompt.askLogin(QString(), "SUPERVISOR");
    ASSERT_TRUE(given.has_value());
    EXPECT_EQ(QString("ANNE"), given->userId);
    EXPECT_EQ(QString("s3cret"), given->password);
    EXPECT_EQ(
        (QStringList{QString::number(QLineEdit::Password), QString::number(QLineEdit::Normal)}),
        echo);
}

TEST(LoginDialog, CancellingGivesNothing) {
    DialogLoginPrompt prompt;
    answerDialog({}, false, nullptr);
    EXPECT_FALSE(prompt.askLogin("Please try again.", "ANNE").has_value());
    answerDialog({}, false, nullptr);
    EXPECT_FALSE(prompt.askNewPassword("SUPERVISOR", QString()).has_value());
}

TEST(LoginDialog, NewPasswordIsTypedTwiceHidden) {
    DialogLoginPrompt prompt;
    QStringList echo;
    answerDialog({{"txtPassword", "one"}, {"txtConfirmation", "two"}}, true, &echo);
    const auto chosen = prompt.askNewPassword("SUPERVISOR", QString());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QString("one"), chosen->password);
    EXPECT_EQ(QString("two"), chosen->confirmation);
    EXPECT_EQ(
        (QStringList{QString::number(QLineEdit::Password), QString::number(QLineEdit::Password)}),
        echo);
}

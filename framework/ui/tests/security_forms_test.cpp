// The users and rights form, the password change and the login journal,
// signed in on the main window: who may manage whom, a new user signing in
// with the rights given, refusals that write nothing, and the journal's rows
// of running and ended sign-ins.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "framework/app_users.h"
#include "framework/login_journal.h"
#include "framework/password_hash.h"
#include "framework/security.h"
#include "framework/security_qvx.h"
#include "framework/ui/framework_forms.h"
#include "framework/ui/frm_application_users.h"
#include "framework/ui/frm_change_password.h"
#include "framework/ui/frm_login_journal.h"
#include "framework/ui/testing/when_shown.h"
#include "framework/ui/tests/support/menu_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"

using namespace torq;
using namespace torq::framework;
using namespace torq::framework::ui;
using namespace torq::framework::testing;

namespace {

// A signed-in user as the rules see it.
class FixedUser : public csecurity {
  public:
    FixedUser(QString id, bool administrator, bool groupManager)
        : id_(std::move(id)), administrator_(administrator), groupManager_(groupManager) {}
    QString cUserId() const override { return id_; }
    bool lAdministrator() const override { return administrator_; }
    bool lGroupManager() const override { return groupManager_; }
    // Every name is allowed at this level, so the refusals these users meet come from their id and
    // the two flags, not from a level on some resource.
    int GetPermission(const QString&) const override { return security::kAllowed; }
    void SetSecurity(QObject*) const override {}
    void Logout() override {}

  private:
    QString id_;
    bool administrator_;
    bool groupManager_;
};

// Tests here act either through a full sign-in with signIn, or directly on UserAdministration,
// changePassword and the journal functions. Both work on the tables at location, so a test can
// read back with storedHash, storedRows or loginEntries what a form wrote.
class SecurityFormsTest : public MenuFixture {
  protected:
    // The base set-up runs first because registry and location are used right after it. The two
    // APPNAMES rows are the secured names of these tests: they give the rights grid its two rows,
    // and a right on another name, such as NOSUCH, is refused.
    void SetUp() override {
        MenuFixture::SetUp();
        registerFrameworkForms(registry);
        db::Session session(*location);
        db::Cursor& names = session.use("APPNAMES");
        names.append({{"cresource", Value::character("PAYROLL")},
                      {"cdescript", Value::character("Payroll screens")}});
        names.append({{"cresource", Value::character("LEDGER")},
                      {"cdescript", Value::character("General ledger")}});
    }

    // The user must already be on file. The CUSERID order is searched with the id in upper case
    // and padded to 30 characters. A failed ASSERT leaves only this helper, not the calling test,
    // though the test is still marked as failed.
    void setGroupManager(const QString& id) {
        db::Session session(*location);
        db::Cursor& users = session.use("APPUSERS");
        users.setOrder("CUSERID");
        ASSERT_TRUE(users.seek(id.toUpper().leftJustified(30).toStdString()));
        users.replace("lGroupManager", Value::logical(true));
    }

    // Every stored column of APPUSERS and APPRITES, to show nothing changed.
    QStringList storedRows() {
        // Each entry is the table name followed by its values, as in APPUSERS|value|value, so
        // comparing two lists shows an added, dropped or changed row in either table.
        QStringList rows;
        db::Session session(*location);
        for (const char* table : {"APPUSERS", "APPRITES"}) {
            db::Cursor& c = session.use(table);
            for (c.goTop(); !c.eof(); c.skip(1)) {
                QString row = table;
                for (const auto& field : c.structure().fields)
                    row +=
                        "|" + QString::fromStdString(toText(c.value(field.name), ValueSettings()));
                rows << row;
            }
        }
        return rows;
    }

    // The id may be given in either case. An unknown user gives an empty string, which no check
    // for a hash prefix or a password would accept.
    QString storedHash(const QString& id) {
        db::Session session(*location);
        db::Cursor& users = session.use("APPUSERS");
        users.setOrder("CUSERID");
        if (!users.seek(id.toUpper().leftJustified(30).toStdString())) return {};
        return QString::fromStdString(users.text("cpassword"));
    }

    // Hashing at the minimum cost keeps the tests that save or check many passwords quick.
    PasswordHasher hasher{PasswordCost::minimum()};
};

}  // namespace

// The form writes the user inside the sign-in, and a separate login afterwards reads it back, so
// the rights are proved by what was stored and not by what the form still holds.
TEST_F(SecurityFormsTest, AnAdministratorAddsAUserWhoSignsInHoldingTheRightsGiven) {
    auto app = makeApp(true);
    const QString password = "Clerk-Pass-77";
    signIn(*app, "SUPERVISOR", [&] {
        // The cast gives null if another form, or none, was opened. The ASSERT then leaves the
        // lambda before the pointer is used, and the code after signIn still runs.
        auto* form = dynamic_cast<frmApplicationUsers*>(open(*app, "frmApplicationUsers"));
        ASSERT_NE(nullptr, form);
        EXPECT_TRUE(form->objectName().startsWith("frmapplicationusers"));
        form->cmdNew->click();
        form->txtUserId->setText("CLERK");
        form->txtPassword->setText(password);
        form->txtConfirm->setText(password);
        ASSERT_EQ(2, form->grdRights->rowCount());
        // The row is looked up by its name, so the test does not depend on the grid's order. Only
        // PAYROLL gets level 2, which the login below reports as kReadOnly; LEDGER is left alone
        // and must come out as kAllowed.
        for (int r = 0; r < 2; ++r)
            if (form->grdRights->item(r, 0)->text() == "PAYROLL")
                form->grdRights->item(r, 2)->setText("2");
        form->cmdSave->click();
        // A refused save would have shown a message, so an empty list means the save went through.
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(2, form->lstUsers->count());
        form->release();
    });
    const QString hash = storedHash("CLERK");
    EXPECT_TRUE(hash.startsWith("$argon2id$"));
    EXPECT_FALSE(hash.contains(password));
    EXPECT_TRUE(PasswordHasher().verify(hash, password));

    prompt.logins.push_back(LoginPrompt::Credentials{"CLERK", password});
    auto clerk = QVXSECURITY::login(*location, prompt, messages, PasswordHasher());
    ASSERT_NE(nullptr, clerk);
    EXPECT_FALSE(clerk->lAdministrator());
    // The name is stored as PAYROLL and asked for as Payroll: the lookup must not depend on case.
    EXPECT_EQ(security::kReadOnly, clerk->GetPermission("Payroll"));
    EXPECT_EQ(security::kAllowed, clerk->GetPermission("Ledger"));
    clerk->Logout();
}

TEST_F(SecurityFormsTest, RefusedChangesToUsersWriteNothing) {
    addUser("ADMIN2", true);
    addUser("CLERK");
    addUser("BOSS");
    setGroupManager("BOSS");
    const FixedUser administrator("SUPERVISOR", true, false);
    const FixedUser groupManager("BOSS", false, true);
    const FixedUser plain("CLERK", false, false);
    // For a case with remove set, only user.userId is used; the passwords count for saves alone.
    // The refusal is compared as a whole text, not as a part of one.
    struct Case {
        const char* what;
        const csecurity* actor;
        AppUser user;
        QString password, confirmation;
        bool remove;
        QString refusal;
    };
    AppUser newClerk{"CLERK2", false, false, "0", "Main", {}};
    // CLERK is a plain user on file, so this refusal must come from the administrator flag in the
    // data being saved.
    AppUser madeAdmin{"CLERK", true, false, "0", "Main", {}};
    // The reverse of madeAdmin: ADMIN2 is an administrator on file but is passed with the flag
    // off. The refusal must therefore rest on the stored row, or a group manager could demote an
    // administrator just by saving.
    AppUser admin2{"ADMIN2", false, false, "0", "Main", {}};
    AppUser badRight{"CLERK", false, false, "0", "Main", {{"NOSUCH", 1}}};
    AppUser badLevel{"CLERK", false, false, "0", "Main", {{"PAYROLL", 4}}};
    // The acting administrator is SUPERVISOR itself, so its removal breaks two rules, and the
    // expected text shows that the SUPERVISOR rule answers before the one on the signed-in user.
    // That second rule is tried with BOSS removing BOSS.
    const Case cases[] = {
        {"a plain user", &plain, newClerk, "pw-1", "pw-1", false, "Access denied!"},
        {"a group manager makes an administrator", &groupManager, madeAdmin, "", "", false,
         "Only an administrator can grant administrator rights."},
        {"a group manager changes an administrator", &groupManager, admin2, "", "", false,
         "Only an administrator can change an administrator."},
        {"a group manager removes an administrator", &groupManager, admin2, "", "", true,
         "Only an administrator can change an administrator."},
        {"SUPERVISOR removed",
         &administrator,
         {"SUPERVISOR"},
         "",
         "",
         true,
         "SUPERVISOR cannot be removed."},
        {"the signed-in user removed",
         &groupManager,
         {"BOSS"},
         "",
         "",
         true,
         "The signed-in user cannot be removed."},
        {"a new user without a password", &administrator, newClerk, "", "", false,
         "A new user needs a password."},
        {"differing passwords", &administrator, newClerk, "pw-1", "pw-2", false,
         "The two passwords are not the same."},
        {"a right on an unknown name", &administrator, badRight, "", "", false,
         "NOSUCH is not a secured name."},
        {"a level out of range", &administrator, badLevel, "", "", false,
         "The rights of PAYROLL must be 1, 2 or 3."},
        {"an empty id",
         &administrator,
         {"  "},
         "pw-1",
         "pw-1",
         false,
         "The user ID cannot be empty."},
    };
    // Taken once all users are set up and compared after each case, so a write is reported under
    // the case that made it.
    const QStringList before = storedRows();
    for (const Case& c : cases) {
        UserAdministration admin(*location, *c.actor, hasher);
        const QString refusal =
            c.remove ? admin.remove(c.user.userId) : admin.save(c.user, c.password, c.confirmation);
        EXPECT_EQ(c.refusal, refusal) << c.what;
        EXPECT_EQ(before, storedRows()) << c.what;
    }
    // What a group manager may do: manage a plain user, rights included.
    UserAdministration managed(*location, groupManager, hasher);
    AppUser clerk{"CLERK", false, false, "1", "East", {{"PAYROLL", 3}}};
    // An empty string means success. Empty passwords are accepted here because CLERK is already on
    // file; the same entry for the new CLERK2 was refused above.
    EXPECT_EQ(QString(), managed.save(clerk, "", ""));
    // The lower-case id must find the user saved as CLERK. The optional is read without a check,
    // which relies on the save above having succeeded.
    EXPECT_EQ(3, managed.user("clerk")->rights.value("PAYROLL"));
    EXPECT_EQ(QString("East"), managed.user("clerk")->warehouse);
    EXPECT_EQ(QString(), managed.remove("CLERK"));
    EXPECT_FALSE(managed.user("CLERK").has_value());
}

TEST_F(SecurityFormsTest, TheUsersFormAndTheJournalRefuseAPlainUserEvenByName) {
    addUser("CLERK");
    auto app = makeApp(true);
    signIn(*app, "CLERK", [&] {
        for (const char* form : {"frmApplicationUsers", "frmLoginJournal"}) {
            const int before = int(window.openForms().size());
            // The answer is queued before DoForm, since the refusal is shown while that call runs.
            messages.expect("Access denied!", mb::kAnswerOk);
            DoForm(app->formContext(), form);
            // Qt destroys an object given to deleteLater only when its DeferredDelete event is
            // handled. Sending those events now keeps a form already on its way out from being
            // counted as open.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(before, int(window.openForms().size())) << form;
        }
    });
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(SecurityFormsTest, APasswordChangeWithABadEntryWritesNothing) {
    addUser("CLERK");
    const QString good = kPassword;
    struct Case {
        QString old, fresh, confirmation, refusal;
    };
    // Each case spoils one entry: a wrong old password, a differing confirmation, an empty new
    // password, an empty old one. The hash is compared after each, so a write cannot hide behind a
    // later case.
    const Case cases[] = {
        {"wrong", "New-Pass-1", "New-Pass-1", "The old password is not correct."},
        {good, "New-Pass-1", "New-Pass-2", "The two new passwords are not the same."},
        {good, "", "", "The new password cannot be empty."},
        {"", "New-Pass-1", "New-Pass-1", "The old password is not correct."},
    };
    const QString before = storedHash("CLERK");
    for (const Case& c : cases) {
        EXPECT_EQ(c.refusal,
                  changePassword(*location, "CLERK", c.old, c.fresh, c.confirmation, hasher))
            << c.refusal.toStdString();
        EXPECT_EQ(before, storedHash("CLERK"));
    }
    // The lower-case id must change the row of CLERK. Afterwards the new password has to verify
    // and the old one has to fail.
    EXPECT_EQ(QString(),
              changePassword(*location, "clerk", good, "New-Pass-1", "New-Pass-1", hasher));
    EXPECT_TRUE(hasher.verify(storedHash("CLERK"), "New-Pass-1"));
    EXPECT_FALSE(hasher.verify(storedHash("CLERK"), good));
}

TEST_F(SecurityFormsTest, TheChangePasswordFormKeepsAWrongOldPasswordOutAndStaysOpen) {
    addUser("CLERK");
    const QString before = storedHash("CLERK");
    auto app = makeApp(true);
    // Starts as false so that the test also fails if the form is never shown and the block below
    // never runs.
    bool stayedOpen = false;
    signIn(*app, "CLERK", [&] {
        // Set up before DoForm, because the block needs the form that DoForm shows.
        whenShown<frmChangePassword>([&](frmChangePassword& form) {
            form.txtOldPassword->setText("not it");
            form.txtNewPassword->setText("New-Pass-1");
            form.txtConfirm->setText("New-Pass-1");
            messages.expect("The old password is not correct.", mb::kAnswerOk);
            form.cmdOK->click();
            // Read between the two clicks: after the refusal and before the good entry that may
            // close the form.
            stayedOpen = form.isVisible() && !form.isReleased();
            // The refusal must clear the old password, so the second try fills in the fields
            // again.
            EXPECT_TRUE(form.txtOldPassword->text().isEmpty());
            form.txtOldPassword->setText(kPassword);
            form.txtNewPassword->setText("New-Pass-1");
            form.txtConfirm->setText("New-Pass-1");
            messages.expect("Your password has been changed.", mb::kAnswerOk);
            form.cmdOK->click();
        });
        DoForm(app->formContext(), "frmChangePassword");
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_NE(before, storedHash("CLERK"));
    EXPECT_TRUE(PasswordHasher().verify(storedHash("CLERK"), "New-Pass-1"));
}

TEST_F(SecurityFormsTest, TheJournalShowsTheOpenSignInAndKeepsItUntilItIsOver) {
    auto app = makeApp(true);
    signIn(*app, "SUPERVISOR", [&] {
        auto* form = dynamic_cast<frmLoginJournal*>(open(*app, "frmLoginJournal"));
        ASSERT_NE(nullptr, form);
        // The one row is the sign-in this test is running under, which is why its process id is
        // that of the test program.
        ASSERT_EQ(1, form->grdLogins->rowCount());
        EXPECT_EQ(QString("SUPERVISOR"), form->grdLogins->item(0, 0)->text());
        EXPECT_EQ(QString::number(QCoreApplication::applicationPid()),
                  form->grdLogins->item(0, 2)->text());
        EXPECT_TRUE(form->grdLogins->item(0, 4)->text().isEmpty());
        EXPECT_EQ(QString("Active"), form->grdLogins->item(0, 5)->text());
        // The running sign-in cannot be removed.
        form->grdLogins->selectRow(0);
        // The row is selected first so that cmdRemove has one to act on. The refusal must be shown
        // and the row must still be in the grid.
        messages.expect("still active", mb::kAnswerOk);
        form->cmdRemove->click();
        EXPECT_EQ(1, form->grdLogins->rowCount());
        form->release();
    });
    EXPECT_TRUE(messages.allAnswered());
    // The logout closed the row and let it go: now it may be removed.
    std::vector<LoginEntry> entries = loginEntries(*location);
    ASSERT_EQ(1u, entries.size());
    EXPECT_FALSE(entries[0].active);
    EXPECT_FALSE(entries[0].logout.isEmpty());
    EXPECT_TRUE(removeLoginEntry(*location, entries[0].recno));
    EXPECT_TRUE(loginEntries(*location).empty());
}

TEST_F(SecurityFormsTest, ASignInWhoseHolderIsGoneMayBeRemovedWhileALiveOneMayNot) {
    // Held by pointer so that this sign-in stays open until close is called further down, while
    // the other one ends at once with its block.
    auto live = std::make_unique<LoginJournal>(*location, "CLERK");
    // A sign-in that ended without its logout: its lock went with it and
    // its logout time was never written.
    { LoginJournal gone(*location, "GONE"); }
    db::Session session(*location);
    db::Cursor& logins = session.use("APPLOGIN");
    // Record 2 is GONE, as the journal rows were added in the order live, gone. Emptying its
    // logout time leaves a row that looks unfinished though nobody holds it.
    logins.go(2);
    logins.replace("tlogout", DateTime());
    session.closeAll();
    const std::vector<LoginEntry> entries = loginEntries(*location);
    ASSERT_EQ(2u, entries.size());
    EXPECT_TRUE(entries[0].active);
    // An empty logout time alone does not make a sign-in active: this row has none and still
    // counts as ended.
    EXPECT_FALSE(entries[1].active);
    EXPECT_TRUE(entries[1].logout.isEmpty());
    EXPECT_FALSE(removeLoginEntry(*location, entries[0].recno));
    EXPECT_TRUE(removeLoginEntry(*location, entries[1].recno));
    // A record number that is not in the journal gives false.
    EXPECT_FALSE(removeLoginEntry(*location, 99));
    live->close();
    // The same row was refused while live was open. Its record number was read before the other
    // row was removed and must still lead to it.
    EXPECT_TRUE(removeLoginEntry(*location, entries[0].recno));
}

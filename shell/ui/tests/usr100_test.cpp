// The two lists of authorised users: their order, the users they leave out,
// the CONNECT message of an installation without a location list, and
// that typing into them changes nothing, and usr100's double click that
// opens the chosen user's salespeople.
#include <gtest/gtest.h>

#include <QTest>

#include "framework/ui/testing/printers.h"
#include "framework/ui/testing/scripted_answer.h"

#include "framework/message_service.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/ui/usr100.h"
#include "support/company_screens.h"

namespace torq::shell::ui {
namespace {

namespace mb = framework::mb;

class UserListsTest : public testing::CompanyScreensTest {
  protected:
    UserListsTest() {
        db::Session writer(*context.location);
        db::Cursor& users = writer.use("appusers");
        for (const char* id : {"zoe", "SUPERVISOR", "Bob", "GONE", "adam"})
            users.append({{"cuserid", Value::character(id)}});
        users.go(4);
        users.markDeleted();
    }

    // Opens a list through DoForm (modeless: it stays in the form area).
    frm_users* open(const char* className) {
        framework::ui::DoForm(context, className);
        for (framework::ui::cbaseform* form : window.openForms())
            if (form->formClass() == QString(className).toUpper())
                return static_cast<frm_users*>(form);
        return nullptr;
    }

    static QStringList names(frm_users& form) {
        QStringList out;
        QAbstractItemModel& model = *form.grid()->model();
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.index(row, 0).data().toString().trimmed();
        return out;
    }
};

TEST_F(UserListsTest, BothListTheUndeletedUsersAlphabeticallyUnderOneReadOnlyColumn) {
    const QStringList expected = {"adam", "Bob", "SUPERVISOR", "zoe"};
    for (const char* className : {"misc/usr110", "misc/usr100"}) {
        frm_users* form = open(className);
        ASSERT_NE(nullptr, form) << className;
        EXPECT_FALSE(form->isModalForm());
        EXPECT_EQ(QString("List of Authorized Users"), form->windowTitle().section(':', 0, 0));
        EXPECT_EQ(1, form->grid()->columnCount());
        EXPECT_EQ(QString("Username"), form->grid()->column(1).header);
        EXPECT_EQ(expected, names(*form)) << className;
        // Typing into the grid edits nothing.
        form->grid()->setCurrentIndex(form->grid()->model()->index(0, 0));
        EXPECT_FALSE(form->grid()->model()->flags(form->grid()->model()->index(0, 0)) &
                     Qt::ItemIsEditable);
        QTest::keyClicks(form->grid(), "XYZ");
        EXPECT_EQ(expected, names(*form)) << className;
        form->release();
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UserListsTest, WithoutALocationListUsr100GivesTheConnectMessageAndStillOpens) {
    {
        db::Session writer(*context.location);
        db::Cursor& setup = writer.use("de_setup", "zap", db::OpenMode::Exclusive);
        setup.zap();
    }
    messages.expect("Please ensure that your CONNECT information in SETUP is properly defined",
                    mb::kAnswerOk);
    frm_users* form = open("misc/usr100");
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(4, form->grid()->model()->rowCount());
}

TEST_F(UserListsTest, ADoubleClickOnAUserOpensTheSalespeopleThatUserActsFor) {
    QStringList opened;
    registry.add("misc/sa100", framework::testing::answering(
                                   [&opened](QVariant* argument) -> std::optional<QVariant> {
                                       opened << framework::testing::argumentText(argument);
                                       return QVariant();
                                   }));
    frm_users* form = open("misc/usr100");
    ASSERT_NE(nullptr, form);
    for (int row : {2, 0}) {
        const QModelIndex cell = form->grid()->model()->index(row, 0);
        form->grid()->setCurrentIndex(cell);
        emit form->grid()->doubleClicked(cell);
    }
    EXPECT_EQ((QStringList{"SUPERVISOR", "adam"}), opened);
}

}  // namespace
}  // namespace torq::shell::ui

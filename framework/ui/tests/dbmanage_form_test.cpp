// The database utility and the about box: which choices make OK available,
// No touching nothing, Pack removing deleted rows while the tags still find
// the rest, a table held elsewhere reported and skipped while the others
// are processed; the about box's texts and its height.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "framework/string_table.h"
#include "framework/ui/framework_forms.h"
#include "framework/ui/frm_about.h"
#include "framework/ui/frm_dbmanage.h"
#include "framework/ui/testing/when_shown.h"
#include "framework/ui/tests/support/menu_fixture.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

using namespace torq;
using namespace torq::framework;
using namespace torq::framework::ui;
using namespace torq::framework::testing;

namespace {

// Runs the database utility and the about box as a signed-in user would, against two small company
// tables. SetUp fills both tables with three rows each and marks the second deleted; a test then
// signs in, opens a form, clicks its controls from a callback and answers the expected messages.
// Afterwards the tables are reopened through new sessions to see what was changed on disk.
// Expected messages have to be queued before the click that raises them.
class DbManageFormTest : public MenuFixture {
  protected:
    // Two company tables of the utility's environment.
    void declareTables(db::Catalogue& catalogue) override {
        for (const char* name : {"co001", "ct001"}) {
            db::TableDecl table;
            table.name = name;
            table.fields = {db::FieldDecl::character("ccode", 6), db::FieldDecl::memo("mnote")};
            table.tags = {{"CCODE", "ccode"}};
            catalogue.declare(db::DatabaseKind::Company, table);
        }
    }
    // The base SetUp comes first, before the registry and location are used here. The session is
    // local and ends with SetUp, so it does not hold the tables when a test packs them.
    void SetUp() override {
        MenuFixture::SetUp();
        registerFrameworkForms(registry);
        db::Session session(*location);
        for (const char* name : {"co001", "ct001"}) {
            db::Cursor& table = session.use(name);
            for (const char* code : {"A1", "B2", "C3"})
                table.append({{"ccode", Value::character(code)}, {"mnote", Value::memo(code)}});
            // Rows are appended in the order A1, B2, C3, so record 2 is B2. It is only marked and
            // still counts: the record count stays 3 until a pack.
            table.go(2);
            table.markDeleted();
        }
    }
    long long rowsOf(const char* table) {
        db::Session session(*location);
        return session.use(table).recordCount();
    }
    // Seeks through the CCODE tag instead of scanning the rows, so a hit also shows that the tag
    // still leads to the row after a pack.
    bool finds(const char* table, const char* code) {
        db::Session session(*location);
        db::Cursor& c = session.use(table);
        c.setOrder("CCODE");
        return c.seek(code);
    }
    // The steps are handed over before DoForm opens the form. The flag matters because steps that
    // never ran would make no checks, and the test would pass without testing anything.
    void withForm(qvxapplication& app, const std::function<void(frmQVXDBManage&)>& steps) {
        bool shown = false;
        whenShown<frmQVXDBManage>([&](frmQVXDBManage& form) {
            shown = true;
            steps(form);
            // Steps that press OK may already have released the form, as answering No does, so it
            // is released here only if still open.
            if (!form.isReleased()) form.release();
        });
        DoForm(app.formContext(), "frmQVXDBManage");
        EXPECT_TRUE(shown);
    }
};

}  // namespace

TEST_F(DbManageFormTest, OkNeedsAnActionAndATableAndPackTakesTheOtherActionsWithIt) {
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        withForm(*app, [&](frmQVXDBManage& form) {
            EXPECT_EQ(QString("Manage Data"), form.windowTitle());
            // ASSERT, because item(0) on an empty list is null and the next line dereferences it.
            // It leaves only this callback, not the whole test.
            ASSERT_EQ(2, form.lstTables->count());
            EXPECT_EQ(QString("co001"), form.lstTables->item(0)->text());
            EXPECT_FALSE(form.cmdOK->isEnabled());
            form.chkReindex->click();
            EXPECT_FALSE(form.cmdOK->isEnabled());
            form.chkAllFiles->click();
            EXPECT_TRUE(form.cmdOK->isEnabled());
            EXPECT_FALSE(form.lstTables->isEnabled());
            EXPECT_EQ(2, form.lstTables->selectedItems().size());
            // Unticking all files clears the selection and unlocks the list, so OK goes off again
            // although Reindex is still ticked.
            form.chkAllFiles->click();
            EXPECT_TRUE(form.lstTables->selectedItems().isEmpty());
            EXPECT_TRUE(form.lstTables->isEnabled());
            EXPECT_FALSE(form.cmdOK->isEnabled());
            form.lstTables->item(1)->setSelected(true);
            EXPECT_TRUE(form.cmdOK->isEnabled());
            // The opposite half of the rule: a table is selected but no action is left.
            form.chkReindex->click();
            EXPECT_FALSE(form.cmdOK->isEnabled());
            form.chkPack->click();
            // Reindex was unticked just above, so its tick can only come from Pack, which also
            // locks both boxes.
            EXPECT_TRUE(form.chkPackMemo->isChecked() && form.chkReindex->isChecked());
            EXPECT_FALSE(form.chkPackMemo->isEnabled() || form.chkReindex->isEnabled());
            EXPECT_TRUE(form.cmdOK->isEnabled());
            form.chkPack->click();
            EXPECT_TRUE(form.chkPackMemo->isEnabled() && form.chkReindex->isEnabled());
            // Unticking Pack gives the two boxes back but keeps their ticks.
            EXPECT_TRUE(form.chkPackMemo->isChecked() && form.chkReindex->isChecked());
        });
    });
}

TEST_F(DbManageFormTest, NoLeavesEveryTableAsItWasAndClosesTheUtility) {
    auto app = makeApp(false);
    bool released = false;
    signIn(*app, "", [&] {
        withForm(*app, [&](frmQVXDBManage& form) {
            form.chkPack->click();
            form.chkAllFiles->click();
            messages.expect(getstring("TAKELONG_LOC") + " " + getstring("AREYOUSURE_LOC"),
                            mb::kAnswerNo);
            form.cmdOK->click();
            // Read inside the callback, while the form can still be reached, and before withForm
            // would release it itself.
            released = form.isReleased();
        });
    });
    EXPECT_TRUE(released);
    EXPECT_TRUE(messages.allAnswered());
    // Three rows include the marked B2; a pack would have left two.
    EXPECT_EQ(3, rowsOf("co001"));
    EXPECT_EQ(3, rowsOf("ct001"));
}

TEST_F(DbManageFormTest, PackRemovesDeletedRowsKeepsTheTagsAndSkipsATableHeldElsewhere) {
    // Lives until the end of the test, so ct001 is in use while the utility runs. rowsOf can still
    // open it alongside.
    db::Session elsewhere(*location);
    elsewhere.use("ct001");
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        withForm(*app, [&](frmQVXDBManage& form) {
            form.chkPack->click();
            form.chkAllFiles->click();
            messages.expect("Packing", mb::kAnswerYes);
            // The held table is reported by name and acknowledged with OK, and the run still has
            // to pack co001.
            messages.expect(
                "ct001" + getstring("FILEINUSE_LOC") + "\r\n\r\n" + getstring("NOTMANAGED_LOC"),
                mb::kAnswerOk);
            form.cmdOK->click();
        });
    });
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(2, rowsOf("co001"));
    // Packing moves C3 from record 3 to record 2, so finding it needs a tag that matches the new
    // positions.
    EXPECT_TRUE(finds("co001", "C3"));
    EXPECT_FALSE(finds("co001", "B2"));
    EXPECT_EQ(3, rowsOf("ct001"));
}

TEST_F(DbManageFormTest, TheAboutBoxNamesTheProgramAndItsUserAndStartsNothing) {
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        bool shown = false;
        whenShown<frmQVXAppAbout>([&](frmQVXAppAbout& form) {
            shown = true;
            // ABOUT_LOC comes from the default string table, the program's own texts from
            // kAppInclTable.
            EXPECT_EQ(getstring("ABOUT_LOC") + " " + getstring("APPNAME_LOC", kAppInclTable),
                      form.windowTitle());
            EXPECT_EQ(getstring("APPNAME_LOC", kAppInclTable) + " " +
                          getstring("VERSION_LOC", kAppInclTable),
                      form.lblName->text());
            EXPECT_EQ(getstring("COMPANYNAME_LOC", kAppInclTable), form.lblCompany->text());
            EXPECT_EQ(systemUserName(), form.lblUserName->text());
            EXPECT_EQ(175, form.height());
            // findChildren searches nested widgets too, so OK is the only push button anywhere in
            // the box and there is none to start something else.
            EXPECT_EQ(1, form.findChildren<QPushButton*>().size());
            form.cmdOK->click();
        });
        DoForm(app->formContext(), "frmQVXAppAbout");
        EXPECT_TRUE(shown);
    });
}

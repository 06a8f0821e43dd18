// The G/L account integration: the company's accounts in code order with
// their statement account codes, a code typed in its cell stored in that
// account alone and said on the status bar, and a code too long for the
// field refused at its cell with nothing written.
#include <gtest/gtest.h>

#include <QTest>

#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "statements/ui/gl610.h"
#include "statements/ui/tests/support/statistics_form_fixture.h"

namespace torq::statements::ui {
namespace {

using namespace testing;
using framework::ui::cgrid;

// The tests type into the real cell editor with key events and then read the table through a
// session of their own, so a code counts as stored only when it is in gl001.
class IntegrationFormTest : public StatisticsFormTest {
  protected:
    IntegrationFormTest() {
        registerGl610Form(forms);
        db::Session s(location_);
        db::Cursor& gl001 = s.use("gl001");
        // Adds one account; the last argument is the statement account code, empty for an account
        // not yet given one.
        const auto add = [&](const char* company, const char* code, const char* name,
                             const char* type, const char* statement) {
            gl001.append({{"gl100", Value::character(company)},
                          {"gl101", Value::character(code)},
                          {"gl102", Value::character(name)},
                          {"gl103", Value::character(type)},
                          {"gl1d6", Value::character(statement)}});
        };
        // The accounts are appended out of code order, so the order on the screen has to come from
        // the form and not from the table.
        add(kCompany, "4000", "NEW CAR SALES", "INCOME", "4000");
        // The other company has an account with the same code 1050. It shows whether both the list
        // and the storing go by company and code together.
        add("00002", "1050", "OTHER COMPANY CASH", "ASSET", "");
        add(kCompany, "1050", "CASH", "ASSET", "");
        add(kCompany, "2100", "PAYABLES", "LIABILITY", "105A");
    }
    gl_frm610* screen() { return dynamic_cast<gl_frm610*>(startForm("misc/gl610")); }
    // Reads a column as the grid displays it, top to bottom, with blanks at the ends cut so that
    // padded fields compare equal to the plain text.
    std::vector<std::string> column(cgrid* grid, int c) {
        std::vector<std::string> out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out.push_back(grid->model()->index(r, c).data().toString().trimmed().toStdString());
        return out;
    }
    // Types over the whole content of the statement account cell and leaves it with Tab, which is
    // what stores the code. Column 3 is the one that can be edited.
    void typeIntoCell(cgrid* grid, int row, const QString& typed) {
        auto* model = grid->model();
        // Going to column 0 first makes the step to column 3 a real change of cell, even when the
        // grid already stood there.
        grid->setCurrentIndex(model->index(row, 0));
        grid->setCurrentIndex(model->index(row, 3));
        ASSERT_TRUE(model->flags(model->index(row, 3)) & Qt::ItemIsEditable);
        grid->edit(model->index(row, 3));
        framework::ui::ctextbox* box = grid->getactivecontrol();
        ASSERT_NE(nullptr, box);
        // With everything selected, the first key replaces the old code instead of adding to it.
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Tab);
        // Work the grid has put off to the event loop is done here, before the caller looks at the
        // table.
        QCoreApplication::processEvents();
    }
    // Gives "(none)" when the account does not exist, which keeps a missing account apart from one
    // whose code is empty.
    std::string storedCode(const char* company, const char* code) {
        db::Session s(location_);
        db::Cursor& gl001 = s.use("gl001");
        for (gl001.goTop(); !gl001.eof(); gl001.skip())
            if (gl001.text("gl100") == company && gl001.text("gl101") == code)
                return gl001.text("gl1d6");
        return "(none)";
    }
};

// The list holds three of the four accounts in the table, as the other company's 1050 is left out.
TEST_F(IntegrationFormTest, TheCompanysAccountsShowInCodeOrderWithTheirStatementAccounts) {
    gl_frm610* form = screen();
    ASSERT_NE(nullptr, form);
    EXPECT_TRUE(form->isModalForm());
    cgrid* grid = form->grdAccounts;
    EXPECT_EQ((std::vector<std::string>{"1050", "2100", "4000"}), column(grid, 0));
    EXPECT_EQ((std::vector<std::string>{"CASH", "PAYABLES", "NEW CAR SALES"}), column(grid, 1));
    EXPECT_EQ((std::vector<std::string>{"ASSET", "LIABILITY", "INCOME"}), column(grid, 2));
    EXPECT_EQ((std::vector<std::string>{"", "105A", "4000"}), column(grid, 3));
    // Only the statement account is typed into.
    for (int c = 0; c < 3; ++c)
        EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, c)) & Qt::ItemIsEditable);
}

TEST_F(IntegrationFormTest, ACodeTypedIsStoredInItsAccountAloneAndATooLongOneIsRefused) {
    gl_frm610* form = screen();
    ASSERT_NE(nullptr, form);
    cgrid* grid = form->grdAccounts;
    // Row 0 is account 1050, since the rows follow the code order and not the order of appending.
    typeIntoCell(grid, 0, "105B");
    EXPECT_EQ("105B", storedCode(kCompany, "1050"));
    // The same code in the other company must stay empty; an update by code alone would change
    // both.
    EXPECT_EQ("", storedCode("00002", "1050"));
    EXPECT_EQ("Account 1050: statement account 105B stored.", host.status);
    // Nine characters do not fit: the cell takes no ninth, and the code
    // left unfinished with Esc changes nothing.
    auto* model = grid->model();
    grid->setCurrentIndex(model->index(1, 3));
    grid->edit(model->index(1, 3));
    framework::ui::ctextbox* box = grid->getactivecontrol();
    ASSERT_NE(nullptr, box);
    box->selectAll();
    QTest::keyClicks(box, "123456789");
    // The box stops at the field's eight characters, so "123456789" stands in it as "12345678".
    EXPECT_EQ("12345678", box->text().toStdString());
    QTest::keyClick(box, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ("105A", storedCode(kCompany, "2100"));
    // Esc gives the code up without a question, unlike leaving the whole screen.
    EXPECT_TRUE(messages.shown.empty());
}

// A code typed past the field's eight characters is refused whole as the
// cell is left: the message names the length, the cell keeps the focus with
// the stored code, and nothing is written or said stored.
TEST_F(IntegrationFormTest, ACodeCutAsItWasTypedIsRefusedInItsCellAndNothingIsStored) {
    struct Case {
        const char* name;
        const char* typed;
        // Return and Tab both leave the cell, and the refusal has to hold for each.
        Qt::Key leave;
    };
    const Case cases[] = {
        {"one over, Return", "ABCDEFGHI", Qt::Key_Return},
        {"far over, Return", "ABCDEFGHIJKLMNOP", Qt::Key_Return},
        {"far over, Tab", "ABCDEFGHIJKLMNOP", Qt::Key_Tab},
    };
    gl_frm610* form = screen();
    ASSERT_NE(nullptr, form);
    cgrid* grid = form->grdAccounts;
    auto* model = grid->model();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Status and notices last from case to case. Without this, the notice of the case before
        // could satisfy the checks below.
        host.status.clear();
        messages.notices.clear();
        grid->setCurrentIndex(model->index(1, 3));
        grid->edit(model->index(1, 3));
        framework::ui::ctextbox* box = grid->getactivecontrol();
        ASSERT_NE(nullptr, box);
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        QTest::keyClick(box, c.leave);
        QCoreApplication::processEvents();
        // The same editor is still active, so the key did not move on to another cell.
        EXPECT_EQ(box, grid->getactivecontrol());
        // This has to stop the test when it fails, because last() must not be called on an empty
        // list.
        ASSERT_FALSE(messages.notices.isEmpty());
        EXPECT_EQ(QString("The text is longer than the 8 characters the field holds."),
                  messages.notices.last());
        // The box shows the stored code again and not the first eight letters "ABCDEFGH": a cut
        // code is not offered as if it had been typed that way.
        EXPECT_EQ("105A", box->text().trimmed().toStdString());
        EXPECT_EQ("105A", storedCode(kCompany, "2100"));
        EXPECT_FALSE(host.status.contains("stored")) << host.status.toStdString();
        // The cell is still being edited after the refusal, so Esc closes the editor before the
        // next case opens it again.
        QTest::keyClick(box, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ("105A", storedCode(kCompany, "2100"));
    }
    // The refusal is a notice and not a message box, so nothing waits for an answer.
    EXPECT_TRUE(messages.shown.empty());
}

// Leaving the screen with a code typed in its cell and not yet stored asks
// whether to store it; a cell left as it was asks nothing.
TEST_F(IntegrationFormTest, LeavingWithACodeTypedAndNotStoredAsksWhetherToStoreIt) {
    struct Case {
        const char* name;
        const char* typed;
        int answer;  // 0: no question is asked
        bool leaves;
        const char* stored;
    };
    const Case cases[] = {
        {"Yes stores it", "105C", framework::mb::kAnswerYes, true, "105C"},
        {"No drops it", "105D", framework::mb::kAnswerNo, true, "105A"},
        {"Cancel stays", "105E", framework::mb::kAnswerCancel, false, "105A"},
        {"unchanged asks nothing", "105A", 0, true, "105A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The Yes case leaves 105C in the table, so each case first puts 105A back. The
            // session closes with the block, before the form reads the accounts.
            db::Session s(location_);
            db::Cursor& gl001 = s.use("gl001");
            for (gl001.goTop(); !gl001.eof(); gl001.skip())
                if (gl001.text("gl100") == kCompany && gl001.text("gl101") == "2100")
                    gl001.replace("gl1d6", Value::character("105A"));
        }
        gl_frm610* form = screen();
        ASSERT_NE(nullptr, form);
        cgrid* grid = form->grdAccounts;
        auto* model = grid->model();
        grid->setCurrentIndex(model->index(1, 3));
        grid->edit(model->index(1, 3));
        framework::ui::ctextbox* box = grid->getactivecontrol();
        ASSERT_NE(nullptr, box);
        box->selectAll();
        // No key leaves the cell here, so the code is still only in the editor when QueryUnload is
        // called.
        QTest::keyClicks(box, c.typed);
        // The list of messages is not emptied between cases; the count is taken beforehand and
        // compared with the one after.
        const std::size_t asked = messages.shown.size();
        if (c.answer) messages.expect("Save your changes", c.answer);
        // QueryUnload tells whether the screen may close: true after Yes, No or no question, false
        // after Cancel.
        EXPECT_EQ(c.leaves, form->QueryUnload());
        EXPECT_EQ(asked + (c.answer ? 1 : 0), messages.shown.size());
        EXPECT_EQ(c.stored, storedCode(kCompany, "2100"));
        if (!c.leaves) {
            // After Cancel the user is still in the same editor and can go on with the code.
            EXPECT_EQ(box, grid->getactivecontrol());
        }
        // QueryUnload only answers and does not close the form, so it is released in each case,
        // after Cancel too.
        form->release();
        QCoreApplication::processEvents();
    }
}

}  // namespace
}  // namespace torq::statements::ui

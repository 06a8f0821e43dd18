// The screens around the account master: the account picker, the new-code
// prompt and the sub-account scheme, opened by name as their callers do.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/ui/testing/printers.h"

#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/testing/scripted_answer.h"
#include "ledger/ui/gl800.h"
#include "ledger/ui/gl_frm1.h"
#include "ledger/ui/gl_srch.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/chart_form_test.h"

namespace torq::ledger::ui {
namespace {

using namespace chart_testing;
using framework::ui::DoForm;

// Drives the account screens through their own controls and checks what they return or show. The
// screens run modally, so each test first hands whenShown a script that types, clicks and closes
// the screen, and then makes the call that opens it; values the script captures are valid only
// once that call has returned. Accounts are added through the fixture's company, which gives back
// the record number that the picker is expected to return.
class ChartScreens : public ChartFormTest {
  protected:
    // Registers the picker by name before any test body runs, since the tests reach it through
    // GL_SRCH::pick and through the Modify button.
    ChartScreens() { registry.add<GL_SRCH>("GL_SRCH"); }
};

TEST_F(ChartScreens, ThePickerOffersTheCompanysAccountsAndReturnsTheChosenRow) {
    company.account(kOtherCompany, "2000", "NOT OURS", "CURRENT ASSETS");
    const long long payables = company.account(kCompany, "2000", "PAYABLES", "CURRENT LIABILITIES");
    const long long cash = company.account(kCompany, "1000", "CASH", "CURRENT ASSETS");
    const long long idle = company.account(kCompany, "1500", "IDLE", "CURRENT ASSETS", "",
                                           {{"gl1d8", Value::logical(true)}});
    const long long gone = company.account(kCompany, "1600", "GONE", "CURRENT ASSETS");
    {
        // The account is deleted in a session of its own, found by the record number that adding
        // it returned. The picker must then leave it out.
        auto other = company.newSession();
        db::Cursor& c = other->use("gl001");
        c.go(gone);
        c.markDeleted();
    }
    // "20" finds code 2000 and "pay" finds PAYABLES by description, whatever the case. "15" shows
    // that an account with gl1d8 set is still offered. "9" matches nothing, so the first row,
    // 1000, stays chosen, and Cancel gives 0 even after a match.
    struct Case {
        const char* typed;  // empty: the first row
        bool select;        // Select, or Cancel
        long long chosen;
    } cases[] = {{"", true, cash},   {"20", true, payables}, {"pay", true, payables},
                 {"15", true, idle}, {"20", false, 0},       {"9", true, cash}};
    for (const Case& c : cases) {
        int rows = 0;
        whenShown<GL_SRCH>([&](GL_SRCH& picker) {
            // Counted before anything is typed: three of the five accounts remain, without the
            // other company's and the deleted one.
            rows = picker.grdAccounts->model()->rowCount();
            if (*c.typed) QTest::keyClicks(picker.txtSearch, c.typed);
            picker.findChild<QPushButton*>(c.select ? "cmdSelect" : "cmdCancel")->click();
        });
        // The script runs inside pick, so `rows` is filled only after this line.
        EXPECT_EQ(c.chosen, GL_SRCH::pick(context)) << c.typed;
        EXPECT_EQ(3, rows);
    }
}

// The picker reads the chart a window at a time: its rows are the whole
// list's, in code order whatever the order the accounts were added in, and
// a search finds an account well past the first window.
TEST_F(ChartScreens, ThePickerListsTheCompanysAccountsInCodeOrderPastItsFirstWindow) {
    std::vector<std::string> codes;
    std::map<std::string, long long> recnos;
    // The codes run from 1000 to 1299: i = 1 gives 1007 and i = 43 gives 1001, since 301 leaves 1
    // over 300.
    for (int i = 0; i < 300; ++i) {
        // 7 and 300 have no common factor: every code once, out of order.
        const std::string code = std::to_string(1000 + (i * 7) % 300);
        recnos[code] = company.account(kCompany, code.c_str(), "ACCOUNT", "CURRENT ASSETS");
        codes.push_back(code);
        // Six accounts of the other company reuse codes of this one, so if one leaked into the
        // list it would show as a duplicate and break the comparison.
        if (i % 50 == 0) company.account(kOtherCompany, code.c_str(), "NOT OURS", "CURRENT ASSETS");
    }
    // Sorting as text equals sorting by number here because every code has four digits.
    std::sort(codes.begin(), codes.end());
    std::vector<std::string> shown;
    whenShown<GL_SRCH>([&](GL_SRCH& picker) {
        // The chart is counted once the grid has painted: read to its end.
        picker.grdAccounts->fetchAll();
        const QAbstractItemModel* model = picker.grdAccounts->model();
        for (int row = 0; row < model->rowCount(); ++row)
            shown.push_back(model->index(row, 0).data().toString().trimmed().toStdString());
        // 1287 comes from i = 41, as 41 times 7 is 287, and stands near the end of the sorted
        // list, at row 287 counted from 0.
        QTest::keyClicks(picker.txtSearch, "1287");
        picker.findChild<QPushButton*>("cmdSelect")->click();
    });
    EXPECT_EQ(recnos.at("1287"), GL_SRCH::pick(context));
    EXPECT_EQ(codes, shown);
}

// Uses long texts in all three columns and measures them in the grid's own font. Each must be
// narrower than its column, or the end of it would be cut off.
TEST_F(ChartScreens, ThePickerShowsCodesDescriptionsAndTypesInFull) {
    company.account(kCompany, "1234ABCD", "ACCUMULATED DEPRECIATION - SERVICE SHOP EQUIPMENT",
                    "OTHER NON-CURRENT LIABILITIES");
    whenShown<GL_SRCH>([&](GL_SRCH& picker) {
        const framework::ui::cgrid* grid = picker.grdAccounts;
        const QFontMetrics metrics(grid->font());
        for (int column = 0; column < 3; ++column) {
            const QString shown = grid->model()->index(0, column).data().toString();
            EXPECT_LT(metrics.horizontalAdvance(shown), grid->columnWidth(column))
                << shown.toStdString();
        }
        picker.cancel();
    });
    GL_SRCH::pick(context);
}

TEST_F(ChartScreens, ModifyShowsTheAccountChosenInThePicker) {
    company.account(kCompany, "1000", "CASH", "CURRENT ASSETS");
    const long long sales = company.account(kCompany, "4000", "SALES", "INCOME", "OTHER INCOME");
    GL_FRM& f = open();
    // The script has to be in place before Modify is clicked, because the click returns only when
    // the picker has closed. Return in the grid chooses the row that the typed "sal" found,
    // without the Select button.
    whenShown<GL_SRCH>([](GL_SRCH& picker) {
        QTest::keyClicks(picker.txtSearch, "sal");
        QTest::keyClick(picker.grdAccounts, Qt::Key_Return);
    });
    f.cmdModify->click();
    EXPECT_EQ(sales, f.nrecno);
    EXPECT_EQ(GL_FRM::State::Edit, f.state());
    EXPECT_EQ(QString("SALES"), f.txtGl001Gl102->text());
    EXPECT_EQ(QString("OTHER INCOME"), GL_FRM::valueOf(f.cmbGl001Gl157));
}

// The leading blank of " 4100" is kept, Cancel gives an empty text even though a code was typed,
// and the ten letters are cut to the first eight.
TEST_F(ChartScreens, TheNewCodePromptReturnsTheCodeAsTypedOrABlank) {
    struct Case {
        const char* typed;
        bool ok;
        const char* returned;
    } cases[] = {{" 4100", true, " 4100"}, {"4100", false, ""}, {"ABCDEFGHIJ", true, "ABCDEFGH"}};
    for (const Case& c : cases) {
        whenShown<gl_frm1>([&](gl_frm1& prompt) {
            QTest::keyClicks(prompt.txtNewCode, c.typed);
            prompt.findChild<QPushButton*>(c.ok ? "cmdOK" : "cmdCancel")->click();
        });
        EXPECT_EQ(QString(c.returned), gl_frm1::ask(context)) << c.typed;
    }
}

// Three makers have a box of their own; another maker, a blank one and a missing de001 row all
// lead to cntOther. Only the DAEWOO scheme names letter C differently.
TEST_F(ChartScreens, TheSubAccountSchemeFollowsTheCompanysMaker) {
    struct Case {
        const char* maker;  // null: de001 has no row
        const char* shown;
        const char* letterC;
    } cases[] = {
        {"KIA", "cntKIA", "SERVICE DEPARTMENT"},     {"MAZDA", "cntMazda", "SERVICE DEPARTMENT"},
        {"DAEWOO", "cntDaewoo", "LEASE AND RENTAL"}, {"SUZUKI", "cntOther", "SERVICE DEPARTMENT"},
        {"OTHER", "cntOther", "SERVICE DEPARTMENT"}, {"", "cntOther", "SERVICE DEPARTMENT"},
        {nullptr, "cntOther", "SERVICE DEPARTMENT"}};
    for (const Case& c : cases) {
        // Each case gets its own company, so no maker is left over from the case before. The
        // context points into `fresh`, so the screen must be opened within this pass of the loop.
        ChartCompany fresh;
        context.location = &fresh.location();
        if (c.maker) fresh.add("de001", {{"de100", text(kCompany)}, {"de1g4", text(c.maker)}});
        QStringList visible;
        QStringList rows;
        whenShown<gl800_frm>([&](gl800_frm& screen) {
            EXPECT_EQ(QString("G/L Sub-Account Maintenance"), screen.windowTitle());
            // Visibility is read while the screen is open, since a child of a closed window no
            // longer counts as visible. Collecting every visible box also shows that the other
            // three are hidden.
            for (framework::ui::ccontainer* box :
                 {screen.cntKIA, screen.cntMazda, screen.cntDaewoo, screen.cntOther})
                if (box->isVisible()) visible << box->objectName();
            for (QLabel* label : screen.findChild<QWidget*>(c.shown)->findChildren<QLabel*>())
                rows << label->text();
            screen.release();
        });
        DoForm(context, "misc/gl800");
        EXPECT_EQ(QStringList{c.shown}, visible) << (c.maker ? c.maker : "no row");
        EXPECT_EQ(QString("G/L Code"), rows.value(0));
        // Each row: the account number, the letter, the department.
        EXPECT_EQ((QStringList{"####", "A", "NEW VEHICLE DEPARTMENT"}), rows.mid(1, 3));
        // After the heading at index 0 the labels come in threes: A at 1 to 3, B at 4 to 6 and C
        // at 7 to 9.
        EXPECT_EQ((QStringList{"####", "C", c.letterC}), rows.mid(7, 3));
    }
}

TEST_F(ChartScreens, FileOpensTheDepartmentMasterAndComesBack) {
    int opened = 0;
    bool withoutArgument = false;
    // The department master is answered by a script that counts the calls and notes whether an
    // argument came with them, so its real screen is not needed.
    registry.add("misc/dp_frm",
                 framework::testing::answering([&](QVariant* argument) -> std::optional<QVariant> {
                     ++opened;
                     withoutArgument = argument == nullptr;
                     return QVariant();
                 }));
    bool stillOpen = false;
    whenShown<gl800_frm>([&](gl800_frm& screen) {
        screen.cmdFile->click();
        // Taken right after the click, when the department master has already answered, and before
        // the script itself releases the screen.
        stillOpen = !screen.isReleased() && screen.isVisible();
        screen.release();
    });
    DoForm(context, "misc/gl800");
    EXPECT_EQ(1, opened);
    EXPECT_TRUE(withoutArgument);
    EXPECT_TRUE(stillOpen);
}

}  // namespace
}  // namespace torq::ledger::ui

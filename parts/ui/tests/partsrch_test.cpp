// The parts look-up driven offscreen over a small parts file: the modes with
// their buttons and results, the opening defaults, the status boxes acting as
// one choice, the list with its stock net of open repair orders, the count
// label, alternates, Add, History with the restore, and one run through
// DoForm in which the look-up steps aside for the parts master form.
#include "parts/ui/partsrch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/cursor.h"
#include "support/parts_fixture.h"

namespace torq::parts::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::FormContext;
using testing::kCompany;

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

class PartsrchTest : public testing::PartsTest {
  protected:
    // The base set-up comes first, since the lines below already use the session and the location
    // it provides.
    void SetUp() override {
        testing::PartsTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealertype = "NV";
        registerPartsForms(registry);
        registry.add("misc/pt_frm", framework::testing::answering(
                                        [this](QVariant* argument) -> std::optional<QVariant> {
                                            // A call without an argument is noted as an empty
                                            // text, so the call itself still shows in the list.
                                            opened << (argument ? argument->toString() : QString());
                                            return QString();
                                        }));
        registry.add(
            "misc/pt_hist",
            framework::testing::answering([this](QVariant* argument) -> std::optional<QVariant> {
                opened << (argument ? argument->toString() : QString());
                // Read when the form is called, not when it is registered, so a test can change
                // the answer after SetUp.
                return historyAnswer;
            }));
        // The context holds plain pointers to members of this fixture, so it must not be used
        // after the fixture has gone.
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        // The look-up starts by description, and "OTHER" is not one of the makes set up below, so
        // the make box opens blank.
        settings(2, "OTHER");
        db::Cursor& parts = session_->use("pt001", "setup");
        const struct {
            const char *number, *description, *status, *make;
            long long main, alt1;
        } rows[] = {{"12-34", "Brake pad", "STANDARD", "FORD", 10, 2},
                    {"BR-2", "Brake disc", "STANDARD", "GM", 1, 0},
                    {"NS-1", "Brake fluid", "NON-STOCK", "FORD", 4, 0},
                    {"ALT-A", "Brake pad, other maker", "ALTERNATE", "FORD", 6, 0}};
        // The order of these rows fixes the record numbers that the tests expect. A new row
        // belongs at the end, and the tests that count four parts change with it.
        for (const auto& r : rows)
            parts.append({{"pt100", text(kCompany)},
                          {"pt101", text(r.number)},
                          {"pt102", text(r.description)},
                          {"pt104", text(r.make)},
                          {"pt106", text(r.status)},
                          {"pt121", whole(r.main)},
                          {"pt163", whole(r.alt1)},
                          {"pt111", whole(r.main + r.alt1)}});
        session_->close("setup");
        db::Cursor& lines = session_->use("oe003", "setup");
        // One repair order line holds 4 of part 12-34. Its stock of 10 + 2 = 12 is therefore
        // listed as 8, while parts without a line show their full stock.
        lines.append({{"oe300", text(kCompany)},
                      {"oe301", text("0000001")},
                      {"oe304", text("12-34")},
                      {"oe307", whole(4)},
                      {"oe321", Value::logical(true)}});
        session_->close("setup");
        db::Cursor& alternates = session_->use("pt005", "setup");
        // The link is stored for 12-34 only, with ALT-A as its alternate.
        alternates.append(
            {{"pt500", text(kCompany)}, {"pt501", text("12-34")}, {"pt502", text("ALT-A")}});
        session_->close("setup");
        db::Cursor& models = session_->use("mt002", "setup");
        // Two makes, which with the blank give the three entries expected in the opened make list.
        for (const char* make : {"FORD", "GM"})
            models.append({{"mt200", text(kCompany)},
                           {"mt201", text(make)},
                           {"mt203", Value::logical(true)}});
        session_->close("setup");
    }

    // The screen is destroyed before the base class takes down what the screen works on.
    void TearDown() override {
        form.reset();
        testing::PartsTest::TearDown();
    }

    // Writes the default search and the car maker into the first settings row, adding the row if
    // the table is empty, so it can be called repeatedly. Call it before open(), because the tests
    // see the defaults on a newly opened look-up.
    void settings(int defaultSearch, const char* carMaker) {
        db::Cursor& de001 = session_->use("de001", "setup");
        de001.goTop();
        if (de001.eof()) de001.append({{"de100", text(kCompany)}});
        de001.replace("de1k0", whole(defaultSearch));
        de001.replace("de1g4", text(carMaker));
        session_->close("setup");
    }

    // Without an argument the form gets a null pointer, which is a different case from an argument
    // that is not a text, and the modes test tries both.
    PARTSRCH& open(std::optional<QVariant> argument) {
        QVariant value = argument.value_or(QVariant());
        // The new form is built before the old one is destroyed by the assignment. References from
        // an earlier open() are dead afterwards.
        form = std::make_unique<PARTSRCH>(context, argument ? &value : nullptr);
        form->setFormClass("misc/partsrch");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }

    // Setting the text does not search by itself here: the Return key sent to the box does.
    void search(const QString& key) {
        form->txtSearchKey->setFocus();
        form->txtSearchKey->setText(key);
        QTest::keyClick(form->txtSearchKey, Qt::Key_Return);
    }

    // Gives each row as number=stock from columns 2 and 4, such as "12-34=8". Only rows the model
    // has read so far are included, which is enough for the short lists it is used on.
    QStringList listed(QAbstractItemView* list) const {
        QStringList out;
        const QAbstractItemModel* m = list->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 2).data().toString().trimmed() + "=" +
                       m->index(r, 4).data().toString().trimmed();
        return out;
    }

    // Selects the row and then emits the signal itself. No mouse position is involved, so the row
    // need not be visible, as with row 250 of the long list.
    void doubleClickRow(QTableView* list, int row) {
        list->selectRow(row);
        emit list->doubleClicked(list->model()->index(row, 2));
    }

    // The return value counts only once the look-up has closed, so that is checked along with it.
    QVariant result() const {
        EXPECT_TRUE(form->isReleased());
        return form->uRetVal();
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    QStringList opened;
    QString historyAnswer = "EXIT";
    // Declared last, so it is also destroyed before the context, registry and messages it was
    // built with.
    std::unique_ptr<PARTSRCH> form;
};

// For each mode: which buttons are offered, and whether a double click hands the part to the
// caller or opens another form with it. In the second case the caller gets "EXIT".
TEST_F(PartsrchTest, ModesGiveTheirButtonsAndResults) {
    // By part number, so that "12-3" finds 12-34, which is record 1. That is the 1 in "N1" and
    // "H1" below.
    settings(1, "OTHER");  // by part number
    const struct {
        std::optional<QVariant> mode;
        bool add, history;
        // What the caller gets back, and the argument of the form opened on the way. An empty
        // opened means that no form was opened.
        QString result, opened;
    } cases[] = {
        {QVariant("PARTS_FIND"), false, true, "N1", ""},
        {QVariant("PARTSx"), false, true, "N1", ""},
        {QVariant("PARTS"), true, true, "EXIT", "N1"},
        {std::nullopt, false, true, "EXIT", "H1"},
        {QVariant(42), false, true, "EXIT", "H1"},  // not a text: the inquiry
        {QVariant("SOMETHING"), false, false, "EXIT", "H1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode ? c.mode->toString().toStdString() : "no mode");
        opened.clear();
        PARTSRCH& f = open(c.mode);
        EXPECT_EQ(QString("Parts Look-Up"), f.windowTitle());
        // The two buttons are withheld in different ways: Add is hidden, while History stays
        // visible but disabled.
        EXPECT_EQ(c.add, !f.cmdAdd->isHidden());
        EXPECT_EQ(c.history, f.cmdHistory->isEnabled());
        search("12-3");
        doubleClickRow(f.lstParts, 0);
        EXPECT_EQ(QVariant(c.result), result());
        // No form opened must give an empty list. A list holding one empty text would instead mean
        // a form called without an argument.
        EXPECT_EQ(c.opened.isEmpty() ? QStringList() : QStringList{c.opened}, opened);
    }
}

// Opens the look-up under two sets of company settings, since the default search, the make and the
// ALL box are taken up when it opens.
TEST_F(PartsrchTest, OpensOnTheCompanysDefaultsAndListsStockNetOfRepairOrders) {
    PARTSRCH& f = open(QVariant("PARTS_FIND"));
    EXPECT_EQ(2, f.optSearch->value());  // Description
    EXPECT_EQ(QString(" "), f.cmbMake->currentText());
    EXPECT_EQ(1, f.cmbMake->count());  // the list is read when first opened
    f.cmbMake->showPopup();
    f.cmbMake->hidePopup();
    // The blank, FORD and GM. Reading the list must not move the choice away from the blank, which
    // the next line checks.
    EXPECT_EQ(3, f.cmbMake->count());
    EXPECT_EQ(QString(" "), f.cmbMake->currentText());
    EXPECT_FALSE(f.chkAll->isChecked());
    EXPECT_TRUE(f.chkStandard->isChecked());
    EXPECT_EQ(QString("4 Records on file"), f.lblCount->text());
    search("Brake");
    // "Brake disc" sorts before "Brake pad". The stock of 12-34 is 10 + 2 less the 4 on the repair
    // order. NS-1 and ALT-A also begin with "Brake" but are left out because only the Standard box
    // is ticked.
    EXPECT_EQ((QStringList{"BR-2=1", "12-34=8"}), listed(f.lstParts));  // by description
    EXPECT_EQ(QString("2 of 4 Records"), f.lblCount->text());
    EXPECT_TRUE(f.lstParts->selectionModel()->selectedRows().isEmpty());
    f.close();

    settings(1, "GM");
    // Sets the 67th character of the option string, after 66 zeros. With it the next look-up opens
    // with chkAll ticked, where the first had it off.
    app.appGlobals.gccompaccessoptions = QString(66, '0') + "1";
    PARTSRCH& g = open(QVariant("PARTS_FIND"));
    EXPECT_EQ(1, g.optSearch->value());
    EXPECT_EQ(QString("GM"), g.cmbMake->currentText());
    EXPECT_TRUE(g.chkAll->isChecked());
    search("BR2");  // ALL: the hyphen is looked through
    EXPECT_EQ((QStringList{"BR-2=1"}), listed(g.lstParts));
    g.close();
}

// The count says what the list shows: the parts on file before any search,
// then what Search ALL or a search lists of them. The "of N" holds parts no
// list shows (deleted, inactive, another company's), so a Search ALL that
// lists none says on the status bar why.
TEST_F(PartsrchTest, TheCountSaysWhatTheListShowsAndAnEmptySearchAllSaysWhy) {
    // Stands in for the main window's status bar. It is local to this test, so the context lets go
    // of it at the end.
    framework::testing::StatusBarHost bar;
    context.host = &bar;
    const auto everyPart = [&](const std::function<void(db::Cursor&)>& change) {
        db::Cursor& parts = session_->use("pt001", "change");
        for (parts.goTop(); !parts.eof(); parts.skip()) change(parts);
        session_->close("change");
    };
    const QString inactiveHint =
        "Only inactive parts are on file: tick \"Include ALL Part Numbers Active and/or "
        "InActive\" to list them.";
    // This hint names the menu because Add is hidden in the PARTS_FIND mode. The last case runs in
    // PARTS, where Add is offered, and so expects a hint that points to the button.
    const QString noneHint =
        "No part of this company is on file yet: parts are added in Parts > Parts Master File.";
    const struct {
        const char* name;
        // The changes build on each other, so each case first undoes the one before: "another
        // company's" makes the parts active again, and "deleted" gives them back to the company.
        // The order of the cases therefore matters.
        std::function<void(db::Cursor&)> change;  // done to every part first, over the case before
        QString mode;
        int listedByAll;
        QString hint;  // the status bar after Search ALL (empty: the title)
    } cases[] = {
        {"as set up", nullptr, "PARTS_FIND", 4, ""},
        {"inactive", [](db::Cursor& c) { c.replace("pt194", Value::logical(true)); }, "PARTS_FIND",
         0, inactiveHint},
        {"another company's",
         [](db::Cursor& c) {
             c.replace("pt194", Value::logical(false));
             c.replace("pt100", text("OTHER"));
         },
         "PARTS_FIND", 0, noneHint},
        {"deleted",
         [](db::Cursor& c) {
             c.replace("pt100", text(kCompany));
             c.markDeleted();
         },
         "PARTS", 0, "No part of this company is on file yet: Add makes one."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.change) everyPart(c.change);
        PARTSRCH& f = open(QVariant(c.mode));
        QApplication::setActiveWindow(&f);
        // Activation arrives through the event loop, so the test waits for it before going on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_EQ(0, f.lstParts->model()->rowCount());
        EXPECT_EQ(QString("4 Records on file"), f.lblCount->text());
        QTest::mouseClick(f.cmdSearchAll, Qt::LeftButton);
        EXPECT_EQ(c.listedByAll, f.lstParts->model()->rowCount());
        EXPECT_EQ(QString("%1 of 4 Records").arg(c.listedByAll), f.lblCount->text());
        // With parts listed there is nothing to explain, and the bar shows the form's title.
        EXPECT_EQ(c.hint.isEmpty() ? QString("Parts Look-Up") : c.hint, bar.status);
        // A search that finds nobody lists none of the four, and says no more.
        search("NOBODY");
        EXPECT_EQ(0, f.lstParts->model()->rowCount());
        EXPECT_EQ(QString("0 of 4 Records"), f.lblCount->text());
        EXPECT_EQ(QString("Parts Look-Up"), bar.status);
        if (c.hint == inactiveHint) {
            f.chkInactive->click();  // searches again: the key still finds none
            // Search ALL clears the key "NOBODY", and with inactive parts now included all four
            // are listed and the hint goes away.
            QTest::mouseClick(f.cmdSearchAll, Qt::LeftButton);
            EXPECT_EQ(QString("4 of 4 Records"), f.lblCount->text());
            EXPECT_EQ(QString("Parts Look-Up"), bar.status);
        }
        f.close();
    }
    // The context is a member and outlives the local bar, so it must not keep pointing to it.
    context.host = nullptr;
}

// Each click on a status box moves the single choice and repeats the search with the key still in
// the box, so the list changes without another Return.
TEST_F(PartsrchTest, StatusBoxesActAsOneChoiceAndEachChangeSearchesAgain) {
    PARTSRCH& f = open(QVariant("PARTS_FIND"));
    search("Brake");
    f.chkNonStock->click();
    EXPECT_FALSE(f.chkStandard->isChecked());
    EXPECT_EQ((QStringList{"NS-1=4"}), listed(f.lstParts));
    f.chkNonStock->click();  // clicking the ticked one leaves it ticked
    EXPECT_TRUE(f.chkNonStock->isChecked());
    f.chkAlternate->click();
    EXPECT_FALSE(f.chkNonStock->isChecked());
    EXPECT_EQ((QStringList{"ALT-A=6"}), listed(f.lstParts));
    // Search ALL: every part whatever its status, the key and make cleared.
    QTest::mouseClick(f.cmdSearchAll, Qt::LeftButton);
    EXPECT_TRUE(f.txtSearchKey->text().isEmpty());
    // This is part number order, although the look-up searches by description. By description
    // BR-2, "Brake disc", would come first.
    EXPECT_EQ((QStringList{"12-34=8", "ALT-A=6", "BR-2=1", "NS-1=4"}), listed(f.lstParts));
    // Apostrophes leave the box.
    f.chkStandard->click();
    // The apostrophe is taken out of the box itself, so what the user sees is the key that was
    // searched for.
    search("Br'ake");
    EXPECT_EQ(QString("Brake"), f.txtSearchKey->text());
    f.close();
}

// The alternates list depends on the row selected in the parts list, and its stock is reduced by
// the orders of that selected part.
TEST_F(PartsrchTest, AlternatesNeedASelectedPartAndDeductWhatItsOrdersHold) {
    PARTSRCH& f = open(QVariant("PARTS_FIND"));
    // ALT-A's description begins with the same words, but its status keeps it out, so row 0 is
    // 12-34.
    search("Brake pad");
    // A search leaves no row selected, so this press finds no part: the heading stays without a
    // number and the list stays empty.
    QTest::mouseClick(f.cmdAlternates, Qt::LeftButton);
    EXPECT_EQ(QString("Alternate Part Numbers"), f.lblAlternates->text());
    EXPECT_EQ(0, f.lstAlternates->rowCount());
    f.lstParts->selectRow(0);
    QTest::mouseClick(f.cmdAlternates, Qt::LeftButton);
    EXPECT_EQ(QString("Alternate Part Numbers for:  12-34"), f.lblAlternates->text());
    // ALT-A has 6 in stock and no orders of its own. The 4 held for 12-34 are taken off, which
    // leaves 2.
    EXPECT_EQ((QStringList{"ALT-A=2"}), listed(f.lstAlternates));
    doubleClickRow(f.lstAlternates, 0);
    // A double click on an alternate picks that part, record 4, and not the part it replaces.
    EXPECT_EQ(QVariant("N4"), result());
}

// Add and History both close the look-up with "EXIT". After History, a part chosen there must be
// found by the next look-up.
TEST_F(PartsrchTest, AddAndHistoryCloseWithExitAndHistoryRestores) {
    PARTSRCH& f = open(QVariant("PARTS"));
    QTest::mouseClick(f.cmdAdd, Qt::LeftButton);
    EXPECT_EQ(QStringList{"A0000000000"}, opened);
    EXPECT_EQ(QVariant("EXIT"), result());

    db::Cursor& history = session_->use("pt001h", "setup");
    history.append({{"pt100", text(kCompany)},
                    {"pt101", text("OLD-9")},
                    {"pt102", text("Restored part")},
                    {"pt106", text("STANDARD")}});
    session_->close("setup");
    opened.clear();
    historyAnswer = "N1";
    // Opened in PARTS_FIND, yet the caller still gets "EXIT" and not the part chosen in History.
    PARTSRCH& g = open(QVariant("PARTS_FIND"));
    QTest::mouseClick(g.cmdHistory, Qt::LeftButton);
    EXPECT_EQ(QStringList{"PARTSx"}, opened);
    EXPECT_EQ(QVariant("EXIT"), result());
    PARTSRCH& h = open(QVariant("PARTS_FIND"));
    search("Restored");
    EXPECT_EQ((QStringList{"OLD-9=0"}), listed(h.lstParts));
    h.close();
}

// Through DoForm, as a caller opens it: the look-up hides for the parts
// master form without ending its own modal loop, then closes with "EXIT".
TEST_F(PartsrchTest, ThroughDoFormTheLookUpStepsAsideForTheMasterForm) {
    // DoForm does not return until the look-up closes, so the user's actions are queued beforehand
    // and run once its modal loop is turning.
    QTimer::singleShot(0, [this] {
        auto* f = qobject_cast<PARTSRCH*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, f);
        // DoForm creates this form itself. The fixture's form is not set, and its search() helper
        // cannot be used here.
        f->txtSearchKey->setText("Brake disc");
        QTest::keyClick(f->txtSearchKey, Qt::Key_Return);
        f->lstParts->selectRow(0);
        emit f->lstParts->doubleClicked(f->lstParts->model()->index(0, 2));
    });
    QVariant argument("PARTS");
    // Returning at all is part of the check: the look-up has to end its own loop after the master
    // form has answered.
    const QVariant answer = framework::ui::DoForm(context, "misc/partsrch", argument);
    EXPECT_EQ(QVariant("EXIT"), answer);
    // "Brake disc" is part BR-2, the second record.
    EXPECT_EQ(QStringList{"N2"}, opened);
}

// A contains-match longer than a window shows its first rows, reads on as
// the user scrolls, counts the list once read to its end and picks the row
// chosen far down.
TEST_F(PartsrchTest, ALongContainsMatchReadsOnAsTheUserScrollsAndPicksTheRowChosen) {
    db::Cursor& parts = session_->use("pt001", "more");
    // More rows than one window holds. The numbers run from 1000 to 1299, so each description
    // contains "set 1".
    constexpr int kMany = 300;
    for (int i = kMany - 1; i >= 0; --i)  // appended out of description order
        parts.append({{"pt100", text(kCompany)},
                      {"pt101", text("G-" + std::to_string(1000 + i))},
                      {"pt102", text("Gasket set " + std::to_string(1000 + i))},
                      {"pt106", text("STANDARD")}});
    session_->close("more");
    PARTSRCH& f = open(QVariant("PARTS_FIND"));
    // With ALL ticked the key may stand anywhere in the description. "SET 1" is in the middle of
    // "Gasket set 1000", and the case of the letters does not matter.
    f.chkAll->setChecked(true);
    search("SET 1");
    QAbstractItemModel* m = f.lstParts->model();
    // Only the first rows have been read, so a total shown now could not be right, and the label
    // stays empty.
    EXPECT_LT(m->rowCount(), kMany);
    EXPECT_TRUE(f.lblCount->text().isEmpty());  // not known yet
    f.lstParts->scrollToBottom();
    // Reads whatever scrolling to the end has not yet brought in, so that the count can be checked
    // exactly.
    f.lstParts->fetchAll();
    ASSERT_EQ(kMany, m->rowCount());
    // 300 listed of 304: the four parts from SetUp are on file but do not match.
    EXPECT_EQ(QString("%1 of %2 Records").arg(kMany).arg(kMany + 4), f.lblCount->text());
    // First, middle and last row. G-1000 was appended last but must be listed first, which shows
    // the order holds across windows.
    for (int row : {0, kMany / 2, kMany - 1})
        EXPECT_EQ(QString("G-%1=0").arg(1000 + row),
                  m->index(row, 2).data().toString().trimmed() + "=" +
                      m->index(row, 4).data().toString().trimmed());
    // Appended from the last number down: row 250 is record 300 - 250 + 4.
    doubleClickRow(f.lstParts, 250);
    // Row 250 is G-1250, the 50th of the new rows to be appended. After the four from SetUp that
    // makes record 54, so "N54".
    EXPECT_EQ(QVariant(QString("N%1").arg(kMany - 250 + 4)), result());
}

// Builds the expected list by walking the index directly, then compares it row by row with what
// the real picker shows and returns.
TEST_F(PartsrchTest, TheHistoryPickerListsTheCompanysHistoryInPartOrderAWindowAtATime) {
    // Out of part-number order, other companies' rows between, a few rows
    // deleted: the list is the rows of the company in part-number order,
    // as a walk of the index finds them.
    db::Cursor& history = session_->use("pt001h", "more");
    constexpr int kMany = 300;
    for (int i = kMany - 1; i >= 0; --i) {
        // Companies before and after the one shown.
        const char* company = i % 7 == 3 ? "OTHER" : i % 13 == 6 ? "ZED" : kCompany;
        history.append({{"pt100", text(company)},
                        {"pt101", text("H-" + std::to_string(1000 + i))},
                        {"pt102", text("Hose " + std::to_string(i))},
                        {"pt104", text(i % 2 ? "FORD" : "GM")}});
        if (i % 11 == 5) history.markDeleted();
    }
    std::vector<QStringList> expected;
    std::vector<long long> recnos;
    {
        // Puts the session's settings back at the end of this block, so the picker does not run
        // under the changed ones.
        db::Session::SettingsGuard keep(*session_);
        session_->setDeleted(true);
        history.setOrder("PT001A");
        // The seek lands on the company's first row, and the walk stops at the first row of
        // another company. It relies on the index keeping a company's rows together.
        for (history.seek(std::string(kCompany));
             !history.eof() && history.text("pt100") == kCompany; history.skip()) {
            expected.push_back({QString::fromStdString(history.text("pt101")),
                                QString::fromStdString(history.text("pt102")),
                                QString::fromStdString(history.text("pt104"))});
            // Kept in step with expected, so a row of the list leads to the record its pick must
            // return.
            recnos.push_back(history.recno());
        }
    }
    session_->close("more");
    // Of the 300 rows, 43 go to "OTHER", 20 to "ZED" and 21 of the rest are deleted, which leaves
    // 216. The check makes sure the list stays long enough to need more than one window.
    ASSERT_GT(expected.size(), 200u);

    PT_HIST picker(context, nullptr);
    picker.setFormClass("misc/pt_hist");
    ASSERT_TRUE(picker.start());
    picker.show();
    QAbstractItemModel* m = picker.lstHistory->model();
    // Counted once the first rows have painted: the paint, then the count.
    QApplication::processEvents();
    QApplication::processEvents();
    // The full count is known before any scrolling, unlike the contains search above, which knows
    // its count only at the end.
    EXPECT_EQ(int(expected.size()), m->rowCount());
    picker.lstHistory->scrollToBottom();
    picker.lstHistory->fetchAll();
    ASSERT_EQ(int(expected.size()), m->rowCount());
    for (int row = 0; row < m->rowCount(); ++row) {
        QStringList shown;
        for (int c = 0; c < 3; ++c) shown << m->index(row, c).data().toString().trimmed();
        EXPECT_EQ(expected[size_t(row)], shown) << row;
    }
    // The last row but one, far below the first window, so its record number has to come from rows
    // read later.
    const int chosen = int(expected.size()) - 2;
    doubleClickRow(picker.lstHistory, chosen);
    EXPECT_TRUE(picker.isReleased());
    // The number is the record in the history table, and not the row in the list.
    EXPECT_EQ(QVariant(QString("N%1").arg(recnos[size_t(chosen)])), picker.uRetVal());
}

}  // namespace
}  // namespace torq::parts::ui

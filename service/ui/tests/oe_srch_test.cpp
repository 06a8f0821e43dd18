// The repair-order search screen: the mode on the screen, the first search,
// the double-click with and without a selection, the entry form opened from
// "OPEN" browsing the search's orders of every warehouse, Add with and
// without the user right, the question before "All", and the registers.
#include "service/ui/oe_srch.h"

#include <gtest/gtest.h>
#include <QHeaderView>
#include <QScrollBar>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <optional>

#include "customers/customer_tables.h"
#include "framework/errorlog.h"
#include "framework/security_tables.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "service/service_tables.h"
#include "service/ui/oeform.h"
#include "service/ui/tests/support/service_company.h"
#include "shell/counters.h"
#include "shell/screen_registry.h"
#include "shell/shell_tables.h"
#include "shell/ui/torqmenus.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service::ui {
namespace {

// Orders are filed under this company or the second one. Rows of the second must stay out of every
// result list, yet they still count in the "of N Records" total, which covers the whole header
// table.
constexpr const char* kCompany = "SVC";
constexpr const char* kOther = "SVCX";
// One fixed day is used both as the date of each order made by order() and as the form's own
// today, so the date ranges give the same result whenever the tests run.
const Date kToday = Date::fromYmd(2024, 3, 15);

Value text(const std::string& s) {
    return Value::character(s);
}

// Each test files its orders with order(), builds the screen with open(), drives it through its
// public methods or simulated keys and clicks, then reads the list, the labels or result(). Forms
// the screen would call can be replaced by fake(), whose calls gather in log. Opening again closes
// the previous screen first, so a test may go through several modes.
class OeSrchFormTest : public ::testing::Test, protected testing::ServiceCompany {
  protected:
    OeSrchFormTest()
        : ServiceCompany(
              {&parts::declareTables, &ledger::declareTables,
               &torq::testing::declareRoom<torq::testing::RoomTables::Payables>,
               &customers::declareTables, &vehicles::declareTables, &service::declareTables},
              kCompany) {
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gcdealertype = "NV";
        // The user's warehouse decides which orders the first search lists, so it must be set
        // before open().
        app.appGlobals.gcwhcode = "Main";
        // Every right starts as '0'. The string is long enough for the Add test to switch the
        // single position 88.
        app.appGlobals.gcaccessoptions = QString(200, '0');
        app.appGlobals.gccompaccessoptions = QString(200, '0');
        registerRoSearchForms(forms);
        db::Session writer(*location);
        writer.use("de001").append({});
        writer.use("de002").append({});
    }
    // The screen is closed before the database location and the installation are reset, so no form
    // outlives the data it was opened on.
    ~OeSrchFormTest() override {
        close();
        location.reset();
        installation.reset();
    }
    // Files one order dated kToday and returns its record number, which tests compare with the
    // screen's answer. The defaults give a repair order of kCompany with a blank warehouse. The
    // session ends with the call, before the screen reads the row.
    long long order(const char* number, const char* warehouse = "", const char* company = kCompany,
                    const char* type = "RO") {
        db::Session writer(*location);
        db::Cursor& c = writer.use("oe001");
        c.append({{"oe100", text(company)},
                  {"oe101", text(number)},
                  {"oe146", text(type)},
                  {"oe1d9", text(warehouse)},
                  {"oe106", text(std::string("NAME") + number)},
                  {"oe102", Value::date(kToday)}});
        return c.recno();
    }
    // Registers a form that only logs its name and argument and gives no answer back. A call
    // without an argument is logged as the name and a trailing space.
    void fake(const QString& name) {
        forms.add(name, framework::testing::answering(
                            [this, name](QVariant* a) -> std::optional<QVariant> {
                                log << name + " " + (a ? a->toString() : QString());
                                return std::optional<QVariant>();
                            }));
    }
    // An absent mode passes a null argument pointer, which is a different case from an empty
    // string. Returns false, with the form already deleted, when start() refuses.
    bool open(const std::optional<QString>& mode) {
        close();
        QVariant arg(mode.value_or(QString()));
        form = new OE_SRCH(context, mode ? &arg : nullptr);
        // Must come before start(), because the first search runs while the screen opens.
        form->today = kToday;
        if (!form->start()) {
            delete form.data();
            return false;
        }
        form->show();
        return true;
    }
    // A form already released by a choice is not released twice. Sending the pending deferred
    // deletions lets Qt destroy it now; the QPointer is then null and the delete does nothing,
    // otherwise the delete removes what is left.
    void close() {
        if (form && !form->isReleased()) form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete form.data();
    }
    // Clearing first leaves exactly one row selected. The row must exist, since topLevelItem()
    // gives null beyond the end of the list.
    void select(int row) {
        form->lstResults->clearSelection();
        form->lstResults->topLevelItem(row)->setSelected(true);
    }
    // Read it before the next open() or close(), which destroy the form that holds the answer.
    QString result() const { return form->uRetVal().toString(); }

    // Turns null by itself when Qt deletes the form, which is what lets close() delete it without
    // freeing it twice.
    QPointer<OE_SRCH> form;
    QStringList log;
};

TEST_F(OeSrchFormTest, TheModeSetsTheScreenAndTheFirstSearchListsTheUsersWarehouse) {
    order("0000001", "");
    order("0000002", "ALT-1");
    order("0000003", "Main");
    order("0000004", "", kOther);
    order("0000005", "", kCompany, "PT");
    struct Case {
        std::optional<QString> mode;
        const char* caption;
        bool add, appointments;
        const char* third;
        int rows;
    };
    // With the user in "Main", the repair-order modes list 0000001 (blank warehouse) and 0000003,
    // but not 0000002 of ALT-1, 0000004 of the other company or 0000005 of type PT. The parts mode
    // lists 0000005 alone.
    const Case cases[] = {
        {QString("COUNTER_SALES_TABLE"), "R.O. Inquiry Look-Up", true, true, "VIN", 2},
        {QString("WARRANTY_CREDIT_TABLEx"), "R.O. Inquiry Look-Up", false, false, "VIN", 0},
        {QString("PARTS_SALES_TABLE"), "Invoice Inquiry Look-Up", true, true, "Customer Number", 1},
        {std::nullopt, "R.O. Inquiry Look-Up", false, true, "VIN", 2},
        {QString("open"), "Counter Sales Search", false, true, "VIN", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.value_or("(none)").toStdString());
        ASSERT_TRUE(open(c.mode));
        EXPECT_EQ(c.caption, form->windowTitle().toStdString());
        EXPECT_EQ(c.add, !form->cmdAdd->isHidden());
        EXPECT_EQ(c.appointments, form->cmdAppointments->isEnabled());
        EXPECT_EQ(c.third, form->lstResults->headerItem()->text(2).toStdString());
        EXPECT_EQ(c.rows, form->lstResults->topLevelItemCount());
        EXPECT_EQ(DateRange::All, form->range());
        // The last range box stands for All, the range every mode opens with.
        EXPECT_TRUE(form->checks[6]->isChecked());
        EXPECT_EQ(QString("%1 of 5 Records").arg(c.rows), form->lblRecCount->text());
        // No heading is cut by its column.
        for (int column = 0; column < 7; ++column)
            EXPECT_GE(form->lstResults->columnWidth(column),
                      form->lstResults->header()->sectionSizeHint(column))
                << form->lstResults->headerItem()->text(column).toStdString();
        // At the size the screen opens with, and narrower, every shown
        // column lies within the list: no scroll bar across it.
        for (const int width : {form->width(), 781}) {
            form->resize(width, form->height());
            // Lets the layout react to the new size before the column widths are read.
            QApplication::processEvents();
            int columns = 0;
            for (int column = 0; column < 7; ++column) {
                columns += form->lstResults->columnWidth(column);
                EXPECT_GE(form->lstResults->columnWidth(column),
                          form->lstResults->header()->sectionSizeHint(column));
            }
            EXPECT_LE(columns, form->lstResults->viewport()->width()) << width;
            EXPECT_FALSE(form->lstResults->horizontalScrollBar()->isVisible()) << width;
        }
    }
    ASSERT_TRUE(open(QString("PARTS_SALES_TABLE")));
    EXPECT_FALSE(form->optSearch[6]->isEnabled());  // V.I.N. (8-Digits)
    EXPECT_TRUE(form->optSearch[0]->isEnabled());
}

// The screen searches as it opens, so its count always says what a search
// listed of the header rows on file (every company's): the first search,
// DISPLAY ALL, and a search that finds nobody.
TEST_F(OeSrchFormTest, TheCountSaysWhatEachSearchListedOfTheOrdersOnFile) {
    order("0000001");
    order("0000002");
    order("0000003", "", kOther);
    ASSERT_TRUE(open(QString("COUNTER_SALES_TABLE")));
    EXPECT_EQ(2, form->lstResults->topLevelItemCount());
    EXPECT_EQ(QString("2 of 3 Records"), form->lblRecCount->text());
    form->optSearch[3]->setChecked(true);  // RO Number
    form->txtSearch->setText("0000099");
    // Enter is the search alone, not also the window's default button
    // (DISPLAY ALL), which listed every order after it.
    QTest::keyClick(form->txtSearch, Qt::Key_Return);
    EXPECT_EQ(QString("0000099"), form->txtSearch->text());
    EXPECT_EQ(0, form->lstResults->topLevelItemCount());
    EXPECT_EQ(QString("0 of 3 Records"), form->lblRecCount->text());
    // Enter on a blank key does nothing.
    form->txtSearch->clear();
    // The list is empty at this point, so a DISPLAY ALL set off by mistake would show up as two
    // rows.
    QTest::keyClick(form->txtSearch, Qt::Key_Return);
    EXPECT_EQ(0, form->lstResults->topLevelItemCount());
    EXPECT_EQ(QString("0 of 3 Records"), form->lblRecCount->text());
    form->txtSearch->setFocus();
    // The short key is enough to find one order, without typing the leading zeros.
    form->txtSearch->setText("1");
    QTest::keyClick(form->txtSearch, Qt::Key_Return);
    EXPECT_EQ(1, form->lstResults->topLevelItemCount());
    EXPECT_EQ(QString("1 of 3 Records"), form->lblRecCount->text());
    // Brings back both orders of the company; the third on file belongs to the other one and
    // appears only in the total.
    QTest::mouseClick(form->Command3, Qt::LeftButton);
    EXPECT_EQ(2, form->lstResults->topLevelItemCount());
    EXPECT_EQ(QString("2 of 3 Records"), form->lblRecCount->text());
}

TEST_F(OeSrchFormTest, ADoubleClickReturnsTheChoiceOrExit) {
    const long long recno = order("0000001", "Main");
    ASSERT_TRUE(open(QString("OE300")));
    form->chooseResult();  // nothing selected
    EXPECT_EQ("EXIT", result());
    ASSERT_TRUE(open(QString("OE300")));
    select(0);
    form->chooseResult();
    // This mode answers with the bare record number, right-aligned to eight characters: record 1
    // gives seven blanks and "1".
    EXPECT_EQ(QString("%1").arg(recno, 8), result());
    ASSERT_TRUE(open(QString("COUNTER_SALES_TABLE")));
    select(0);
    form->chooseResult();
    // Here the same number stands between the letter N and the text " EMPTY(oe147)".
    EXPECT_EQ(QString("N%1 EMPTY(oe147)").arg(recno, 8), result());
    ASSERT_TRUE(open(QString("ADJUSTMENT")));
    // Closing the window without a choice gives the same answer as a double-click with nothing
    // selected.
    form->close();
    EXPECT_EQ("EXIT", result());
}

TEST_F(OeSrchFormTest, OpenOpensTheEntryFormThatBrowsesTheSearchsOrdersOfEveryWarehouse) {
    registerRoEntryForms(forms);
    order("0000001", "Main");
    order("0000002", "ALT-1");
    const long long third = order("0000003", "Main");
    order("0000004", "Main", kOther);
    ASSERT_TRUE(open(QString("OPEN")));
    ASSERT_EQ(2, form->lstResults->topLevelItemCount());  // the user's warehouse
    // The first row is 0000003, the order filed last, as the answer checked at the end confirms.
    select(0);
    std::vector<std::string> seen;
    // Queued before chooseResult(), because that call returns only after the entry form has
    // closed. The timer fires while the entry form is waiting, walks its documents and releases
    // it.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* entry = qobject_cast<OEFORM*>(w);
            if (!entry || entry->isReleased()) continue;
            seen.push_back(entry->currentDocument().number);
            while (entry->priorDocument()) seen.push_back(entry->currentDocument().number);
            while (entry->nextDocument()) seen.push_back(entry->currentDocument().number);
            entry->release();
        }
    });
    form->chooseResult();
    // From 0000003 the walk goes back to 0000001 and forward again. It passes 0000002, which the
    // list left out for its warehouse, and never meets 0000004 of the other company.
    EXPECT_EQ((std::vector<std::string>{"0000003", "0000002", "0000001", "0000002", "0000003"}),
              seen);
    EXPECT_EQ(QString("O%1 EMPTY(oe147)").arg(third, 8), result());
}

TEST_F(OeSrchFormTest, AddOpensTheNewDocumentScreenUnlessTheUserRightIsOn) {
    fake("OE_AUTO");
    ASSERT_TRUE(open(QString("COUNTER_SALES_TABLE")));
    // The right works as a bar: '1' makes add() do nothing and leaves the screen open, '0' lets it
    // go on.
    app.appGlobals.gcaccessoptions[88] = '1';
    form->add();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(form->isReleased());
    app.appGlobals.gcaccessoptions[88] = '0';
    form->add();
    // The new-document form is called with the letter A and ten zeros. It gives no answer, so the
    // search itself ends with EXIT.
    EXPECT_EQ(QStringList{"OE_AUTO A0000000000"}, log);
    EXPECT_EQ("EXIT", result());
}

TEST_F(OeSrchFormTest, AllAsksFirstAboveFifteenHundredRows) {
    {
        // The rows belong to the other company, so the limit is shown to depend on the size of the
        // whole table and not on what the search would list.
        db::Session writer(*location);
        db::Cursor& c = writer.use("oe001");
        for (int i = 0; i < 1500; ++i)
            c.append({{"oe100", text(kOther)}, {"oe101", text(std::to_string(i))}});
    }
    ASSERT_TRUE(open(QString("OPEN")));
    form->optSearch[0]->setChecked(true);  // "RO Number" would force "All"
    form->clickRange(DateRange::Today);
    EXPECT_EQ(DateRange::Today, form->range());
    form->clickRange(DateRange::All);  // 1,500 rows: no question
    EXPECT_EQ(DateRange::All, form->range());
    // Row 1,501 takes the table over the limit, so the next change to All must ask.
    order("0000001");
    form->clickRange(DateRange::Today);
    messages.expect("ARE YOU SURE YOU WANT TO DISPLAY ALL?", framework::mb::kAnswerNo);
    form->clickRange(DateRange::All);
    // After a No the range stays as it was, and the box for Today is checked again.
    EXPECT_EQ(DateRange::Today, form->range());
    EXPECT_TRUE(form->checks[0]->isChecked());
    messages.expect("ARE YOU SURE YOU WANT TO DISPLAY ALL?", framework::mb::kAnswerYes);
    // The DISPLAY ALL path asks the same question. After a Yes it lists one row, since the 1,500
    // others are not this company's.
    form->displayAll();
    EXPECT_EQ(DateRange::All, form->range());
    EXPECT_EQ(1, form->lstResults->topLevelItemCount());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(OeSrchFormTest, TheRegistersPreviewOnlyWhenTheyHoldRows) {
    std::vector<std::string> previewed;
    ASSERT_TRUE(open(QString("OPEN")));
    // Records the layout name in place of a preview, so the test can tell whether a register was
    // started.
    form->previewRegister = [&](const std::string& layout) { previewed.push_back(layout); };
    form->salesRegister();
    form->partsReceived();
    EXPECT_TRUE(previewed.empty());
    order("0000001", "Main");
    // The order was filed after the screen opened, so the search has to run again before the
    // register can hold it.
    form->searchrecords();
    form->salesRegister();
    EXPECT_EQ(std::vector<std::string>{"OE100"}, previewed);
    EXPECT_FALSE(form->isReleased());
}

TEST_F(OeSrchFormTest, TheMenuLookUpsOpenTheSearchAndAnNAnswerInTheEntryForm) {
    shell::ScreenRegistry screens;
    addRoSearchScreens(screens);
    QStringList captions;
    for (const shell::ScreenEntry& e : screens.entries(shell::MenuFamily::Kovi, "Service"))
        captions << e.caption + "=" + e.argument;
    EXPECT_EQ((QStringList{"R.O. Look-Up=COUNTER_SALES_TABLE",
                           "Parts Invoice Look-Up=PARTS_SALES_TABLE", "Open Invoice Inquiry=OPEN"}),
              captions);
    EXPECT_EQ(4u, screens.entries(shell::MenuFamily::Main, "Service").size());
    fake("OEFORM");
    // The first answer is a choice and must reach the entry form unchanged; the second must open
    // nothing further.
    for (const char* answer : {"N      12 EMPTY(oe147)", "EXIT"}) {
        // Adding the same name again replaces the earlier form, so each pass gets its own answer.
        forms.add("misc/oe_srch", framework::testing::answering(
                                      [this, answer](QVariant* a) -> std::optional<QVariant> {
                                          log << "misc/oe_srch " + (a ? a->toString() : QString());
                                          return QString(answer);
                                      }));
        const shell::ScreenEntry lookUp = screens.entries(shell::MenuFamily::Kovi, "Service")[0];
        // Opens the search as the menu does and hands its answer to the entry's onChoice, which
        // decides whether OEFORM follows.
        shell::ui::openScreen(context, lookUp.formClass, lookUp.argument, lookUp.onChoice);
    }
    EXPECT_EQ((QStringList{"misc/oe_srch COUNTER_SALES_TABLE", "OEFORM N      12 EMPTY(oe147)",
                           "misc/oe_srch COUNTER_SALES_TABLE"}),
              log);
}

}  // namespace
}  // namespace torq::service::ui

// The history screens: the history search with its year selector, the two
// passes and the choice; the history look-up's grid, copy and listing; the
// invoice reprint's list and double-click; the menu's history search.
#include "service/ui/ro_history_forms.h"
#include "platform/testing/room_tables.h"
#include "service/ui/oe500.h"
#include "service/ui/oe700.h"
#include "service/ui/oe_srch2.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <optional>

#include "customers/customer_tables.h"
#include "framework/errorlog.h"
#include "framework/security_tables.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "service/oe600.h"
#include "service/service_tables.h"
#include "service/ui/tests/support/service_company.h"
#include "shell/counters.h"
#include "shell/screen_registry.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service::ui {
namespace {

// Every row the fixture adds under this code belongs to the company the forms work for. The tests
// add rows under "SVCX" to show that a longer code beginning with the same letters is not taken
// for it.
constexpr const char* kCompany = "SVC";
constexpr const char* kVin = "1FTFW1E50MFA00001";
// The search form gets this fixed date as its day, so the year box opens on 2024 whatever the date
// of the run.
const Date kToday = Date::fromYmd(2024, 3, 15);

Value text(const std::string& s) {
    return Value::character(s);
}
Value num(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
Date day(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}
// The result of ArchiveYear::of is dereferenced without a test, so the year must be one it accepts
// for the given current year.
Generation archive(int year, int current = 2024) {
    return Generation::archive(*ArchiveYear::of(year, current));
}

// One call of the preview hook. The title is filled only for a printed copy; for the listing it
// stays empty.
struct Shown {
    std::string layout, number, title;
};

// Fixture with one service company on a test database. It keeps at most one form open at a time:
// search and lookUp close the earlier form first, so a pointer from an earlier call must not be
// used after the next.
class RoHistoryFormsTest : public ::testing::Test, protected testing::ServiceCompany {
  protected:
    RoHistoryFormsTest()
        : ServiceCompany(
              {&parts::declareTables, &ledger::declareTables,
               &torq::testing::declareRoom<torq::testing::RoomTables::Payables>,
               &customers::declareTables, &vehicles::declareTables, &service::declareTables},
              kCompany) {
        app.appGlobals.gcdealername = "TORQ MOTORS";
        app.appGlobals.gcaddress = "1 MAIN ST";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcprovince = "ON";
        app.appGlobals.gcaccessoptions = QString(200, '0');
        app.appGlobals.gccompaccessoptions = QString(200, '0');
        registerRoHistoryForms(forms);
        db::Session writer(*location);
        writer.use("de001").append({{"de100", text(kCompany)}});
        // The row is blank, but it has to exist: with de_setup empty the reprint screen opens with
        // a warning about the CONNECT information, which one test below provokes on purpose.
        writer.use("de_setup").append({});
    }
    // The form goes first, while the databases its session was opened on are still there; only
    // then are location and installation let go.
    ~RoHistoryFormsTest() override {
        closeForm();
        location.reset();
        installation.reset();
    }
    // Appends one row through a session of its own, which ends with the call, so the row is
    // written before a form opens. The record number returned is what the tests expect to find
    // inside a search answer.
    long long put(const std::string& table, const db::FieldValues& values) {
        db::Session writer(*location);
        db::Cursor& c = writer.use(table);
        c.append(values);
        return c.recno();
    }
    // Has to run before a document is put into an archive generation, because put opens the year's
    // tables by name.
    void archiveSet(int year, int current = 2024) {
        db::Session writer(*location);
        ensureArchiveSet(writer, *ArchiveYear::of(year, current));
    }
    // A closed document of the VIN with one labour line.
    long long document(const Generation& g, const char* number, Date date,
                       db::FieldValues more = {}) {
        db::FieldValues v = {
            {"oe100", text(kCompany)},    {"oe101", text(number)},  {"oe102", Value::date(date)},
            {"oe132", Value::date(date)}, {"oe103", text(kVin)},    {"oe146", text("RO")},
            {"oe147", text("H")},         {"oe106", text("SMITH")}, {"oe150", num("60.00")}};
        // Fields in more replace a default of the same name or are added behind the defaults. For
        // example {"oe106", "MACKAY"} overwrites SMITH, while {"oe154", "P-100"} has no default
        // and is appended, so no field is given twice.
        for (auto& f : more) {
            auto it = std::find_if(v.begin(), v.end(), [&](auto& e) { return e.first == f.first; });
            if (it != v.end())
                it->second = f.second;
            else
                v.push_back(f);
        }
        // The header's record number is kept before the labour line is written, since the answers
        // of the search refer to the header row.
        const long long recno = put(g.table(RoTable::Header), v);
        put(g.table(RoTable::Labour), {{"oe200", text(kCompany)},
                                       {"oe201", text(number)},
                                       {"oe202", Value::numeric(Decimal::fromInt(1))},
                                       {"oe203", text("OIL")},
                                       {"oe205", num("60.00")}});
        return recno;
    }
    // Starts and shows a form. A form that refuses to start is deleted here and the result is
    // null, so callers test the result before using it; a started form is remembered in form and
    // ended by closeForm.
    template <class Form>
    Form* start(Form* f) {
        if (!f->start()) {
            delete f;
            return nullptr;
        }
        f->show();
        form = f;
        return f;
    }
    // Releases the form if it has not released itself, then runs the pending deferred deletes. If
    // one of them destroyed the form, the QPointer is already null and the last delete does
    // nothing; otherwise it destroys the form here.
    void closeForm() {
        if (form && !form->isReleased()) form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete form.data();
    }
    // No mode means the form gets a null argument pointer, which is not the same as an empty
    // string. The argument is a local that lives until start has returned.
    frm_oesrch2* search(const std::optional<QString>& mode) {
        closeForm();
        QVariant arg(mode.value_or(QString()));
        auto* f = new frm_oesrch2(context, mode ? &arg : nullptr);
        // Set before start, because the form runs its first search while it opens and needs the
        // year by then.
        f->today = kToday;
        return start(f);
    }
    // Opens the look-up with a list of arguments. The year is fixed at 2024 to match the archive
    // sets the tests create, and the preview hook is replaced so that nothing reaches a real
    // preview.
    frm_oe700* lookUp(const QVariantList& args) {
        closeForm();
        QVariant arg(args);
        auto* f = new frm_oe700(context, &arg);
        f->currentYear = 2024;
        f->preview = recorder();
        return start(f);
    }
    // Builds the hook that stands in for the preview. It reads the cursors at the moment of the
    // call, because the forms close their print cursors as soon as the printing is over.
    LayoutPreview recorder() {
        return [this](const std::string& layout, const std::string& alias) {
            // Chosen when the hook is called, not when it is made, so the recorder can be handed
            // to a form before start has stored it in form. The menu test has no form and sets
            // recordOn instead.
            db::Session& data = recordOn ? *recordOn : *form->session();
            Shown s{layout, "", ""};
            if (alias == kPrintDetail) {
                s.number = data.cursor("header1x").text("number");
                s.title = data.cursor("header1x").text("title");
                EXPECT_FALSE(data.cursor(alias).eof());
            } else {
                // A listing has no header cursor, so the number comes from the row the alias
                // stands on, which for the look-up's listing is the oldest document.
                s.number = data.cursor(alias).text("oe101");
            }
            shown.push_back(s);
        };
    }
    // The texts of one column from top to bottom, so a comparison checks the order as well as the
    // content. The number is in column 0 of the search and reprint lists but in column 8 of the
    // look-up's grid.
    static std::vector<std::string> listed(QTreeWidget* list, int column = 0) {
        std::vector<std::string> out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out.push_back(list->topLevelItem(i)->text(column).toStdString());
        return out;
    }
    // QComboBox emits activated only when the user picks an entry, so the form's own method is
    // called after the index is set. The text must match an entry exactly, or findText gives -1.
    void chooseYear(frm_oesrch2* f, const QString& year) {
        f->cmbYear->setCurrentIndex(f->cmbYear->findText(year));
        f->chooseYear(f->cmbYear->currentIndex());
    }

    // A QPointer turns null when the form is destroyed elsewhere, which is what lets closeForm
    // delete it without doing so twice.
    QPointer<framework::ui::cbaseform> form;
    std::vector<Shown> shown;
    // Not owned. It points to a session local to a test and must be set back to null before that
    // session ends.
    db::Session* recordOn = nullptr;
};

// --- misc/oe_srch2 ---------------------------------------------------------------

// As the repair-order search, the history search searches as it opens and
// counts what each search listed of the current history's header rows.
TEST_F(RoHistoryFormsTest, TheHistoryCountSaysWhatEachSearchListedOfTheRowsOnFile) {
    document(Generation::history(), "0000010", day(2024, 2, 1));
    document(Generation::history(), "0000011", day(2024, 3, 1));
    auto* f = search(QString("HISTORY"));
    ASSERT_TRUE(f);
    // The first figure is the number of rows listed, the second the number of header rows in the
    // current history.
    EXPECT_EQ("2 of 2 Records", f->lblRecCount->text().toStdString());
    f->optSearch[3]->setChecked(true);  // RO Number
    f->txtSearch->setText("0000099");
    QTest::keyClick(f->txtSearch, Qt::Key_Return);
    EXPECT_EQ(0, f->lstResults->topLevelItemCount());
    EXPECT_EQ("0 of 2 Records", f->lblRecCount->text().toStdString());
    // Command3 drops the search for 0000099 and brings the full list back, so the count returns
    // from 0 of 2 to 2 of 2.
    QTest::mouseClick(f->Command3, Qt::LeftButton);
    EXPECT_EQ(2, f->lstResults->topLevelItemCount());
    EXPECT_EQ("2 of 2 Records", f->lblRecCount->text().toStdString());
}

TEST_F(RoHistoryFormsTest, TheHistorySearchListsLastYearAfterTheCurrentRowsAndReturnsItsYear) {
    archiveSet(2023);
    document(Generation::history(), "0000010", day(2024, 2, 1));
    // This row of another company goes in ahead of the wanted one. It must not be listed, and it
    // keeps the record number of 0000005 from being the same as its place among the company's own
    // rows.
    put(archive(2023).table(RoTable::Header),
        {{"oe100", text("SVCX")}, {"oe101", text("0000001")}});
    const long long recno = document(archive(2023), "0000005", day(2023, 6, 1));
    auto* f = search(QString("HISTORY"));
    ASSERT_TRUE(f);
    EXPECT_EQ(22, f->cmbYear->count());
    EXPECT_EQ("2024", f->cmbYear->currentText().toStdString());
    EXPECT_EQ((std::vector<std::string>{"0000010", "0000005"}), listed(f->lstResults));
    // The total counts the current history alone, here one row, while the list also holds the row
    // from the 2023 set. That is how the first figure can be larger than the second.
    EXPECT_EQ("2 of 1 Records", f->lblRecCount->text().toStdString());
    EXPECT_TRUE(f->chkCounter->isChecked());
    f->lstResults->topLevelItem(1)->setSelected(true);
    f->chooseResult();
    // The answer is H, the record number right-aligned in eight places, two stars and the year of
    // the set the row came from. For record 2 this gives "H       2**2023", though the year box
    // still shows 2024.
    EXPECT_EQ(QString("H%1**2023").arg(recno, 8), f->uRetVal().toString());

    // An earlier year reads only its set and carries its year.
    f = search(QString("COUNTER_SALES_TABLEx"));
    chooseYear(f, "2023");
    EXPECT_EQ(archive(2023), f->tableSet());
    EXPECT_EQ((std::vector<std::string>{"0000005"}), listed(f->lstResults));
    f->lstResults->topLevelItem(0)->setSelected(true);
    f->chooseResult();
    EXPECT_EQ(QString("H%1**2023").arg(recno, 8), f->uRetVal().toString());

    // HISTORY_FIND answers the record number alone; no selection "EXIT".
    f = search(QString("HISTORY_FIND"));
    // With HISTORY_FIND the choice of document type is closed.
    EXPECT_FALSE(f->chkPart->isEnabled());
    f->lstResults->topLevelItem(0)->setSelected(true);
    f->chooseResult();
    // Seven blanks and a 1: the first row is record 1 of the current history, and the answer has
    // neither the leading H nor the stars and year.
    EXPECT_EQ(QString("%1").arg(1, 8), f->uRetVal().toString());
    f = search(std::nullopt);
    f->chooseResult();
    EXPECT_EQ("EXIT", f->uRetVal().toString());
}

TEST_F(RoHistoryFormsTest, AMissingYearWarnsAndSearchesTheCurrentHistory) {
    document(Generation::history(), "0000010", day(2024, 2, 1));
    // The set for 2021 exists and holds a document, while there is none for 2022. If the search
    // fell back to a neighbouring year, 0000002 would turn up in the list.
    archiveSet(2021);
    document(archive(2021), "0000002", day(2021, 2, 1));
    auto* f = search(QString("COUNTER_SALES_TABLE"));
    ASSERT_TRUE(f);
    // The answer has to be queued before the year is chosen, because the message appears during
    // that call.
    messages.expect("2022 HISTORY FILE is empty and/or non-existant", framework::mb::kAnswerOk);
    chooseYear(f, "2022");
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(framework::mb::kStop, messages.shown.back().type);
    EXPECT_EQ("Warning", messages.shown.back().title.toStdString());
    // After the warning the box is set back to 2024, so the year shown agrees again with the set
    // that is searched.
    EXPECT_EQ("2024", f->cmbYear->currentText().toStdString());
    EXPECT_EQ(Generation::history(), f->tableSet());
    EXPECT_EQ((std::vector<std::string>{"0000010"}), listed(f->lstResults));
    // The blank entry: the current history alone, no warning.
    chooseYear(f, "    ");
    // The blank entry is four spaces, as wide as a year. Since allAnswered still holds and only
    // one message was queued, this choice brought up no second one.
    EXPECT_EQ((std::vector<std::string>{"0000010"}), listed(f->lstResults));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(RoHistoryFormsTest, TheTypeBoxesFlipTogetherAndPartsShowCustomerNumbers) {
    document(Generation::history(), "0000010", day(2024, 2, 1));
    document(Generation::history(), "0000011", day(2024, 2, 2),
             {{"oe146", text("PT")}, {"oe154", text("P-100")}});
    auto* f = search(QString("PARTS_SALES_TABLE"));
    ASSERT_TRUE(f);
    EXPECT_EQ("Invoice History Inquiry Look-Up", f->windowTitle().toStdString());
    EXPECT_FALSE(f->optSearch[6]->isEnabled());
    // Even when opened for PARTS_SALES_TABLE the form first lists the RO document; the PT document
    // appears only once the parts box is ticked.
    EXPECT_EQ((std::vector<std::string>{"0000010"}), listed(f->lstResults));
    // One click changes five things: the other box is cleared, the third column gets a new
    // heading, the window title changes, the search runs again and the list now holds PT documents
    // only.
    f->chkPart->click();
    EXPECT_TRUE(f->chkPart->isChecked());
    EXPECT_FALSE(f->chkCounter->isChecked());
    EXPECT_EQ("Customer Number", f->lstResults->headerItem()->text(2).toStdString());
    EXPECT_EQ("R.O. History Inquiry Look-Up", f->windowTitle().toStdString());
    EXPECT_EQ((std::vector<std::string>{"0000011"}), listed(f->lstResults));
    EXPECT_EQ((std::vector<std::string>{"P-100"}), listed(f->lstResults, 2));
    f->lstResults->topLevelItem(0)->setSelected(true);
    f->chooseResult();
    // For a parts document PT takes the place of the two stars. The 2 is the record number of the
    // second row in the current history, and 2024 is the current year.
    EXPECT_EQ("H       2PT2024", f->uRetVal().toString().toStdString());
}

// --- misc/oe700 --------------------------------------------------------------------

TEST_F(RoHistoryFormsTest, TheLookUpShowsTheHistoryAndReprintsFromTheRowsSet) {
    archiveSet(2023);
    put("cu001", {{"cu100", text(kCompany)},
                  {"cu101", text(kVin)},
                  {"cu102", text("JOHN")},
                  {"cu104", text("SMITH")}});
    document(Generation::history(), "0000010", day(2024, 2, 1));
    document(archive(2023), "0000005", day(2023, 6, 1));
    closeForm();
    // Built by hand and not through lookUp, because the argument here is a QStringList and lookUp
    // wraps a QVariantList; the form has to read both.
    QVariant arg(QStringList{"C1", kVin, "VIN"});  // as the appointment book hands them
    auto* f = new frm_oe700(context, &arg);
    f->currentYear = 2024;
    f->preview = recorder();
    ASSERT_TRUE(start(f));
    // The name comes from the cu001 row whose cu101 is the VIN, put together from cu102 and cu104;
    // the SMITH in the documents has no first name.
    EXPECT_EQ("JOHN SMITH", f->windowTitle().toStdString());
    EXPECT_EQ(std::string("{VIN: ") + kVin + "}", f->customervin());
    EXPECT_EQ((std::vector<std::string>{"0000010", "0000005"}), listed(f->Grid1, 8));
    EXPECT_EQ((std::vector<std::string>{"60.00", "60.00"}), listed(f->Grid1, 7));

    // The second row comes from the 2023 set, so the reprint has to look for the document there
    // and not in the current history.
    f->Grid1->setCurrentItem(f->Grid1->topLevelItem(1));
    f->cmdPrintClick();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("OE200B", shown[0].layout);
    EXPECT_EQ("0000005", shown[0].number);
    EXPECT_EQ("DUPLICATE COPY", shown[0].title);
    // The working cursor of the print is closed afterwards. The recorder could read it only
    // because it ran during the print.
    EXPECT_FALSE(f->session()->isOpen("header1x"));
    // The grid keeps its rows and position.
    EXPECT_EQ(1, f->Grid1->indexOfTopLevelItem(f->Grid1->currentItem()));

    // The listing: everything oldest first; From after To shows nothing.
    f->cmdListClick();
    // shown is never emptied within a test, so the listing is the second entry, after the copy
    // printed above.
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ("OE700", shown[1].layout);
    EXPECT_EQ("0000005", shown[1].number);
    EXPECT_FALSE(f->session()->isOpen("detail1"));
    f->txtDate1->setText("03/01/2024");
    f->txtDate2->setText("02/01/2024");
    f->cmdListClick();
    // With From on March 1 and To on February 1 the count stays at 2, and the last check shows
    // that the form says nothing about it.
    EXPECT_EQ(2u, shown.size());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RoHistoryFormsTest, AnEmptyLookUpPrintsNothingAndAFolderWithoutADatabaseIsRefused) {
    // An empty VIN still opens the form; the title and the grid are empty, and both print commands
    // end without output or message.
    auto* f = lookUp({QString("C1"), QString(), QString("VIN")});
    ASSERT_TRUE(f);
    EXPECT_EQ("", f->windowTitle().toStdString());
    EXPECT_EQ(0, f->Grid1->topLevelItemCount());
    f->cmdPrintClick();
    f->cmdListClick();
    EXPECT_TRUE(shown.empty());

    // The folder is read when a look-up starts, so it is changed only now, after the first form
    // has opened with the valid one.
    app.appGlobals.gcserviceros = "NOWHERE\\";
    closeForm();
    messages.expect("holds no company database", framework::mb::kAnswerOk);
    QVariant arg(QVariantList{QString("C1"), QString(kVin), QString("VIN")});
    auto* refused = new frm_oe700(context, &arg);
    // start is called directly and the form deleted here, because the helper of the same name
    // would delete a refused form itself and leave nothing to check.
    EXPECT_FALSE(refused->start());
    delete refused;
    EXPECT_TRUE(messages.allAnswered());
}

// --- misc/oe500 --------------------------------------------------------------------

TEST_F(RoHistoryFormsTest, TheReprintScreenListsTheCompanysClosedDocumentsAndStaysOpen) {
    document(Generation::history(), "0000044", day(2024, 1, 1), {{"oe106", text("MACKAY")}});
    document(Generation::history(), "0000045", day(2024, 1, 2), {{"oe106", text("Macdonald")}});
    document(Generation::history(), "0000046", day(2024, 1, 3), {{"oe147", text("")}});
    document(Generation::history(), "0000047", day(2024, 1, 4), {{"oe106", text("DOMAC")}});
    document(Generation::history(), "0000050", day(2024, 1, 5), {{"oe100", text("SVCX")}});
    closeForm();
    auto* f = new frmInvoiceList(context, nullptr);
    f->preview = recorder();
    ASSERT_TRUE(start(f));
    EXPECT_EQ("Invoice Reprint", f->windowTitle().toStdString());
    // Three of five documents are listed, highest number first. 0000046 is missing because its
    // oe147 is empty, and 0000050 because it belongs to SVCX.
    EXPECT_EQ((std::vector<std::string>{"0000047", "0000045", "0000044"}), listed(f->grdInvoices));
    f->txtNumber->setText("45");
    f->searchByNumber();
    // The typed 45 stands for 0000045, and the list runs down to that number: 0000047 and 0000045
    // stay, 0000044 drops out.
    EXPECT_EQ((std::vector<std::string>{"0000047", "0000045"}), listed(f->grdInvoices));
    f->txtLastName->setText("mac");
    f->searchByName();
    EXPECT_EQ("", f->txtNumber->text().toStdString());
    // The name is compared from its start and without regard to case: "mac" finds MACKAY and
    // Macdonald but not DOMAC. The search also empties the number field.
    EXPECT_EQ((std::vector<std::string>{"0000045", "0000044"}), listed(f->grdInvoices));
    // Leaving a field that holds text empties the other.
    f->txtNumber->setText("44");
    // editingFinished is emitted by hand in place of moving the focus out of the field.
    f->txtNumber->editingFinished();
    EXPECT_EQ("", f->txtLastName->text().toStdString());
    f->txtLastName->setText("DOM");
    f->txtLastName->editingFinished();
    EXPECT_EQ("", f->txtNumber->text().toStdString());
    // Rows count from 0. Leaving the fields did not search again, so the list is still 0000045,
    // 0000044 and row 1 is 0000044; a search for DOM would have left one row.
    f->reprintRow(1);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("0000044", shown[0].number);
    EXPECT_FALSE(f->isReleased());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RoHistoryFormsTest, WithoutALocationRowTheReprintScreenWarnsAndGoesOn) {
    {
        db::Session writer(*location);
        // zap needs the table opened exclusively. The session sits in a block of its own so that
        // this hold ends before the form opens the table.
        db::Cursor& setup = writer.use("de_setup", "zap", db::OpenMode::Exclusive);
        setup.zap();
    }
    document(Generation::history(), "0000044", day(2024, 1, 1));
    messages.expect("Please ensure that your CONNECT information in SETUP is properly defined",
                    framework::mb::kAnswerOk);
    closeForm();
    auto* f = new frmInvoiceList(context, nullptr);
    // The warning does not stop the form: start succeeds and the list is filled as usual.
    ASSERT_TRUE(start(f));
    EXPECT_EQ((std::vector<std::string>{"0000044"}), listed(f->grdInvoices));
    EXPECT_TRUE(messages.allAnswered());
}

// --- the menu --------------------------------------------------------------------

TEST_F(RoHistoryFormsTest, TheMenusHistorySearchPrintsTheCopyOfItsAnswer) {
    shell::ScreenRegistry screens;
    addRoHistoryScreens(screens);
    std::vector<std::string> captions;
    for (const auto& e : screens.entries(shell::MenuFamily::Kovi, "Service"))
        captions.push_back(e.caption.toStdString() + "=" + e.formClass.toStdString());
    EXPECT_EQ((std::vector<std::string>{"Invoice Reprint=misc/oe500",
                                        "R.O. History Search=misc/oe_srch2_copy",
                                        "Invoice Copies=misc/oe300", "Invoice Void=misc/oe400"}),
              captions);

    // The years follow the date of the run, and the same value is passed to the look-up of each
    // answer, so the test does not age.
    const int current = Date::today().year();
    {
        db::Session writer(*location);
        ensureArchiveSet(writer, *ArchiveYear::of(current - 1, current));
    }
    document(Generation::history(), "0000010", day(current, 1, 2));
    const Generation last = archive(current - 1, current);
    // These become records 1 and 2 of last year's set, while 0000010 is record 1 of the current
    // history. The same record number therefore leads to different documents depending on the year
    // in the answer.
    document(last, "0000005", day(current - 1, 6, 1));
    document(last, "0000006", day(current - 1, 6, 2), {{"oe146", text("PT")}});
    db::Session reader(*location);
    // No form is open in this test, so the recorder has to be told which session holds the print
    // cursors.
    recordOn = &reader;
    const ReprintSettings settings =
        reprintSettings(reader, kCompany, "NV", std::string(200, '0'), {"CAN", "ON", ""});
    // Gives the name of the layout printed, or an empty string when the answer leads to no copy.
    auto copy = [&](const QString& answer) {
        return reprintSearchAnswer(reader, settings, answer.toStdString(), current, recorder());
    };
    const QString lastYear = QString::number(current - 1);
    EXPECT_EQ("OE200B", copy("H       1**" + lastYear));
    EXPECT_EQ("OE200", copy("H       2PT" + lastYear));
    EXPECT_EQ("OE200B", copy("H       1**" + QString::number(current)));
    // A blank year means the current history, as the current year does.
    EXPECT_EQ("OE200B", copy("H       1**    "));
    // Nothing is printed for a year without a set, for a type other than the stars or PT, for
    // EXIT, or for a bare record number without the leading H.
    EXPECT_EQ("", copy("H       1**1985"));
    EXPECT_EQ("", copy("H       1XX    "));
    EXPECT_EQ("", copy("EXIT"));
    EXPECT_EQ("", copy("      1"));
    recordOn = nullptr;
    ASSERT_EQ(4u, shown.size());
    // Four of the eight answers printed. The last one, with the blank year, repeats the document
    // before it and is taken off before the rest are compared.
    shown.pop_back();
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ("0000005", shown[0].number);
    EXPECT_EQ("OE200", shown[1].layout);
    EXPECT_EQ("0000006", shown[1].number);
    EXPECT_EQ("0000010", shown[2].number);
}

}  // namespace
}  // namespace torq::service::ui

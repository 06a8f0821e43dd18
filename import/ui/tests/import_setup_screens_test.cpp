// The two vehicle import setup screens driven offscreen: the administrator
// right, captions, instructions and defaults per mode; the column-number
// and position checks as boxes are left; Save, Delete and the list; the
// refusals before an import; a completed import that says what it did and
// closes; a refused one that leaves the screen as it was; the question
// before unsaved changes are dropped.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <fstream>
#include <memory>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "import/tests/support/import_company.h"
#include "import/ui/frm_ve_export.h"
#include "import/ui/frm_ve_imp_fixed.h"
#include "import/ui/frm_ve_import.h"
#include "import/ui/import_forms.h"
#include "import/vehicle_layouts.h"

namespace torq::import::ui {
namespace {

using testing::ImportCompany;
namespace mb = framework::mb;

// The context holds plain pointers to app, messages and the company's location, so those members
// must outlive the forms built on it. Tests share one message script and one company, which lets
// two screens in a test see the same saved data.
class ImportSetupScreensTest : public ::testing::Test {
  protected:
    ImportSetupScreensTest() {
        // Screens start under this user; the first test swaps it for a clerk to see start() fail.
        app.appGlobals.gcid = "SUPERVISOR";
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
    }

    // A null mode opens the form without an argument, which differs from passing an empty string.
    // The form receives a pointer to a local copy, so that pointer is good only until open()
    // returns. A failed start() marks the test as failed but does not stop it.
    template <class Form>
    Form& open(const QVariant* mode) {
        QVariant value = mode ? *mode : QVariant();
        auto form = std::make_unique<Form>(context, mode ? &value : nullptr);
        Form& f = *form;
        EXPECT_TRUE(f.start());
        f.show();
        // Moving the unique_ptr leaves the form at its address, so the returned reference stays
        // good even when the vector grows during later open() calls.
        forms.push_back(std::move(form));
        return f;
    }
    frm_ve_import& comma(const char* mode = "DELIMITED") {
        const QVariant m{QString(mode)};
        return open<frm_ve_import>(&m);
    }
    frm_ve_imp_fixed& fixed() { return open<frm_ve_imp_fixed>(nullptr); }

    // Types `value` into `box` and leaves it; false when it kept the focus.
    static bool enter(framework::ui::ctextbox* box, const QString& value) {
        // validate() plays the part of leaving the box. Tests that call setText() alone put a
        // value in place without asking for that check, which is how they build half-filled or
        // invalid screens.
        box->setText(value);
        return box->validate();
    }
    static QString shown(framework::ui::ctextbox* box) { return box->text().trimmed(); }

    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormContext context;
    ImportCompany company;
    // Declared last so that it is destroyed first: the forms go before the company, context,
    // application and messages they point to.
    std::vector<std::unique_ptr<framework::ui::cbaseform>> forms;
};

TEST_F(ImportSetupScreensTest, OnlyAnAdministratorOpensThem) {
    app.appGlobals.gcid = "CLERK";
    // The forms are built directly because open() expects start() to succeed. A message is
    // scripted in each pass, since both screens refuse on their own.
    for (int screen = 0; screen < 2; ++screen) {
        messages.expect("ONLY AN ADMINISTRATOR", mb::kAnswerOk);
        QVariant mode(QString("DELIMITED"));
        std::unique_ptr<framework::ui::cbaseform> f;
        if (screen == 0)
            f = std::make_unique<frm_ve_import>(context, &mode);
        else
            f = std::make_unique<frm_ve_imp_fixed>(context, &mode);
        EXPECT_FALSE(f->start());
    }
}

TEST_F(ImportSetupScreensTest, CaptionsInstructionsAndDefaultsFollowTheMode) {
    struct Case {
        const char* mode;  // null: no argument
        const char* caption;
        const char* instructionsStart;
    } cases[] = {
        {"DELIMITED", "Vehicle Import Setup - Delimited by Comma",
         "The import file must be in a delimited format.\n"},
        {nullptr, "Vehicle Import Setup - Delimited by Comma",
         "The import file must be in a delimited format.\n"},
        {"TAB", "Vehicle Import Setup - Delimited by Tab",
         "The import file must be in a tab delimited format.\n"},
        {"OTHER", "Vehicle Import Setup", "The import file must be in a delimited format.\n"},
    };
    for (const Case& c : cases) {
        const QVariant m(QString(c.mode ? c.mode : ""));
        // With a null mode the QVariant above goes unused and the form gets no argument at all;
        // the outcome must match DELIMITED.
        frm_ve_import& f = c.mode ? open<frm_ve_import>(&m) : open<frm_ve_import>(nullptr);
        EXPECT_EQ(QString(c.caption), f.windowTitle());
        EXPECT_TRUE(f.edtInstructions->toPlainText().startsWith(c.instructionsStart))
            << f.edtInstructions->toPlainText().toStdString();
        // Boxes are indexed by field number minus one. The defaults place VIN, year, make and
        // model in columns 1 to 4, matching the order of the example line in the instructions.
        EXPECT_EQ("1", shown(f.Text[kVinField - 1]));
        EXPECT_EQ("2", shown(f.Text[0]));
        EXPECT_EQ("3", shown(f.Text[1]));
        EXPECT_EQ("4", shown(f.Text[2]));
        EXPECT_EQ("", shown(f.Text[8]));
        EXPECT_EQ("", shown(f.txtFileLocator));
        EXPECT_EQ(QString("Import data into Vehicle database"), f.cmdImport->toolTip());
    }
    EXPECT_TRUE(comma("TAB").edtInstructions->toPlainText().endsWith(
        "For Example:  JT4WL44UHV9105587\t1997\tToyota\tCorolla"));
    EXPECT_TRUE(comma().edtInstructions->toPlainText().endsWith(
        "For Example:  \"JT4WL44UHV9105587\",1997,\"Toyota\",\"Corolla\""));

    frm_ve_imp_fixed& f = fixed();
    EXPECT_EQ(QString("Vehicle Import Setup - Fixed Length"), f.windowTitle());
    EXPECT_EQ(QString("The import file must be in a fixed length format.  There is a 254 "
                      "character limitation per record. \nMutilple imports are required if the "
                      "record size is greater than 254 characters.  It is an ASCII text file in "
                      "which each record ends with a carriage return and linefeed.   Field "
                      "contents are by default assumed to be appended to each other, and "
                      "character field values are not to be delimited by double quotation "
                      "marks.\nFor Example:  JT4WL44UHV91055871997Toyota              Corolla"),
              f.edtInstructions->toPlainText());
    // Rows are field, start, end, with both ends inclusive: 1 to 17 is a 17-character VIN, 18 to
    // 21 a four-digit year, then 20 characters each for make and model. Each start is the previous
    // end plus one, so the fields leave no gap.
    const int defaults[][3] = {{kVinField, 1, 17}, {1, 18, 21}, {2, 22, 41}, {3, 42, 61}};
    for (const auto& [n, s, e] : defaults) {
        EXPECT_EQ(QString::number(s), shown(f.Text[size_t(n - 1)]));
        EXPECT_EQ(QString::number(e), shown(f.Te[size_t(n - 1)]));
    }
    QStringList labels;
    // The labels are found through the widget tree, and only their presence is checked, not where
    // they stand or how often they occur.
    for (QLabel* l : f.findChildren<QLabel*>()) labels << l->text();
    for (const char* l : {"Instructions:", "Import Filename (TXT file)",
                          "Zero or Blank value denotes a field not used during import", "Start",
                          "End", "Vehicle Year", "In-Service Date"})
        EXPECT_TRUE(labels.contains(l)) << l;
}

TEST_F(ImportSetupScreensTest, AColumnBelongsToOneFieldAndAboveThirtyIsBlanked) {
    frm_ve_import& f = comma();
    // These are field numbers counted from 1, hence the minus one at each box.
    constexpr int kMake = 2, kStock = 9;
    // 31 is one above the highest column, so the box keeps the focus and is emptied rather than
    // left with the bad value.
    EXPECT_FALSE(enter(f.Text[kStock - 1], "31"));
    EXPECT_EQ("", shown(f.Text[kStock - 1]));
    EXPECT_TRUE(enter(f.Text[kStock - 1], "5"));
    // Column 5 already belongs to the stock field. The later entry wins: make keeps 5 and the
    // stock box is blanked, with no refusal.
    EXPECT_TRUE(enter(f.Text[kMake - 1], "5"));
    EXPECT_EQ("5", shown(f.Text[kMake - 1]));
    EXPECT_EQ("", shown(f.Text[kStock - 1]));
    EXPECT_EQ("1", shown(f.Text[kVinField - 1]));  // others keep theirs
}

TEST_F(ImportSetupScreensTest, FixedBoxesAreCheckedAndFilledAsTheyAreLeft) {
    frm_ve_imp_fixed& f = fixed();
    // The year starts inside the VIN: refused.
    f.Te[0]->setText("");
    // The VIN covers 1 to 17 inclusive, so 17 overlaps it by one position and 18 is the first
    // start that passes. The end was cleared first, so the refusal rests on the start alone.
    EXPECT_FALSE(enter(f.Text[0], "17"));
    EXPECT_EQ("", shown(f.Text[0]));
    // A start with a blank end gets the proposed length.
    EXPECT_TRUE(enter(f.Text[0], "18"));
    // Four positions from 18 end at 21, that is 18 + 4 - 1.
    EXPECT_EQ("21", shown(f.Te[0]));
    // A record holds at most 254 characters, so 255 is the first position past its end.
    EXPECT_FALSE(enter(f.Text[8], "255"));
    EXPECT_EQ("", shown(f.Text[8]));
    // An end with a blank start.
    EXPECT_TRUE(enter(f.Te[8], "76"));
    // The range 62 to 76 is 15 positions long and begins directly after the model, which ends at
    // 61.
    EXPECT_EQ("62", shown(f.Text[8]));
}

TEST_F(ImportSetupScreensTest, SaveDeleteAndTheListKeepTheLayoutsOfTheScreensType) {
    frm_ve_import& f = comma();
    // A layout is stored under its description, so saving without one gives a notice and writes no
    // row.
    f.save();
    EXPECT_EQ(QStringList{"Please enter DESCRIPTION for this file import setup"}, messages.notices);
    EXPECT_EQ(0, company.count("io001"));

    f.txtFileLocator->setText("DEALER FEED");
    f.txtFileName->setText("/data/feed.csv");
    enter(f.Text[12], "5");
    enter(f.Text[0], "0");
    f.save();
    // The second save with the same description replaces the row; the count of 1 below would be 2
    // if it inserted another.
    f.save();
    EXPECT_EQ(1, company.count("io001"));
    ASSERT_EQ(1, f.cmbImportDesc->count());
    EXPECT_EQ(QString("DEALER FEED"), f.cmbImportDesc->itemText(0));
    // Saving clears the changed state, so a close right after it would have nothing to ask about.
    EXPECT_FALSE(f.changed());
    // The tab screen does not list it.
    EXPECT_EQ(0, comma("TAB").cmbImportDesc->count());

    // A fresh screen shows that the values come back from the database and not from boxes still
    // filled in the first one.
    frm_ve_import& g = comma();
    ASSERT_EQ(1, g.cmbImportDesc->count());
    // Choosing an entry loads it into the boxes. Nothing on this screen has been edited yet, so no
    // question comes first.
    g.cmbImportDesc->setCurrentIndex(0);
    EXPECT_EQ("DEALER FEED", shown(g.txtFileLocator));
    EXPECT_EQ("/data/feed.csv", shown(g.txtFileName));
    EXPECT_EQ("5", shown(g.Text[12]));
    EXPECT_EQ("0", shown(g.Text[0]));  // 0: the field is not in the file

    g.deleteLayout();
    EXPECT_EQ(0, g.cmbImportDesc->count());
    EXPECT_EQ("", shown(g.txtFileLocator));
    EXPECT_EQ("2", shown(g.Text[0]));  // the defaults again
    // Looks past the screen at the stored layouts: the row must be gone, not just its list entry.
    EXPECT_FALSE(findLayout(company.session(), kCommaImport, "DEALER FEED"));
}

TEST_F(ImportSetupScreensTest, TheImportIsRefusedBeforeItStarts) {
    frm_ve_import& f = comma();
    // No column at all: nothing happens.
    for (auto* box : f.Text) box->setText("");
    f.txtFileName->setText("/nowhere.csv");
    f.import();
    EXPECT_TRUE(messages.notices.isEmpty());

    enter(f.Text[1], "2");
    // The file named here does not exist either, yet the notice is about the VIN, so the column
    // check comes before the file is looked at.
    f.import();
    f.Text[kVinField - 1]->setText("1");
    f.txtFileName->setText("");
    f.import();
    // A name is given now, so the refusal comes from the file itself and has to carry its name.
    f.txtFileName->setText((company.root() / "missing.csv").c_str());
    f.import();
    ASSERT_EQ(3, messages.notices.size());
    EXPECT_EQ(QString("VIN is a MANDATORY field"), messages.notices[0]);
    EXPECT_EQ(QString("Please select IMPORT FILE before starting"), messages.notices[1]);
    EXPECT_TRUE(messages.notices[2].contains("missing.csv"));
    EXPECT_FALSE(f.isReleased());

    frm_ve_imp_fixed& g = fixed();
    // An end without a start is refused as an incomplete range. The file name is blank as well,
    // but the positions are checked first.
    g.Te[8]->setText("70");  // a half-set range
    g.import();
    g.Te[8]->setText("");
    g.Text[kVinField - 1]->setText("");
    g.Te[kVinField - 1]->setText("");
    g.import();
    // Indexes go on from 3 because both screens report into the same message list.
    EXPECT_EQ(QString("Please check the STARTING and ENDING position before IMPORTING"),
              messages.notices[3]);
    EXPECT_EQ(QString("VIN is a mandatory field"), messages.notices[4]);
    EXPECT_FALSE(g.isReleased());
    EXPECT_EQ(0, company.count("ve001"));
}

TEST_F(ImportSetupScreensTest, ACompletedImportSaysWhatItDidAndCloses) {
    // The VIN equals the one in the file's first record, so that record updates this vehicle while
    // the second adds a new one.
    company.vehicle("000000000000001", "JT4WL44UHV9105587", "S1");
    company.lastId(1);
    // Both records follow the default positions: 17 characters of VIN, 4 of year, make padded to
    // 20, then the model. They end well before position 62, so the cost range set below finds no
    // characters, and the import still completes.
    const auto file = company.file("feed.txt",
                                   "JT4WL44UHV91055871997Toyota              Corolla\r\n"
                                   "NEWVIN00000000001" "2001Ford                Focus\r\n");
    frm_ve_imp_fixed& f = fixed();
    f.txtFileName->setText(file.c_str());
    enter(f.Text[12], "62");  // cost 62 to 70
    // The order matters to the script: the result is shown first, then the import closes the
    // screen, and that close raises the question about unsaved changes. Without the second answer
    // the screen could not be released.
    messages.expect("1 UPDATED, 1 ADDED", mb::kAnswerOk);
    messages.expect("", mb::kAnswerYes);  // the unsaved boxes
    f.import();
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ(2, company.count("ve001"));
    EXPECT_EQ("Toyota", company.vehicles("JT4WL44UHV9105587").front().at("ve102").asString());
    EXPECT_EQ("Focus", company.vehicles("NEWVIN00000000001").front().at("ve103").asString());
}

TEST_F(ImportSetupScreensTest, APostedCostIsNamedInTheClosingNotice) {
    company.vehicle("000000000000001", "POSTED", "STK9",
                    {{"ve115", testing::money("9000.00")}, {"ve171", testing::text("*")}});
    const auto file = company.file("in.csv", "POSTED,1997,Toyota,Corolla,12500\r\n");
    frm_ve_import& f = comma();
    f.txtFileName->setText(file.c_str());
    enter(f.Text[12], "5");
    // The notice identifies the vehicle by its stock number, not by the VIN that matched it.
    messages.expect("STK9", mb::kAnswerOk);
    messages.expect("Discard", mb::kAnswerYes);
    f.import();
    EXPECT_TRUE(f.isReleased());
    // The closing notice is the first message shown, ahead of the discard question. The posted
    // cost does not stop the import; it is only listed as left alone.
    EXPECT_NE(-1, messages.shown.front().text.indexOf("NOT CHANGED:\nSTK9"));
}

TEST_F(ImportSetupScreensTest, ARefusedFileNamesItsLinesAndLeavesTheScreen) {
    // The first record is good and the second has a word where the year belongs. The vehicle count
    // of 0 below shows that one bad line keeps the whole file out, the good record included.
    const auto file = company.file("in.csv", "VIN1,1997\r\nVIN2,year\r\n");
    frm_ve_import& f = comma();
    f.txtFileName->setText(file.c_str());
    // Lines and columns are counted from 1, and the field is named so the user can find it on the
    // screen.
    messages.expect("line 2, column 2 (Vehicle Year)", mb::kAnswerOk);
    f.import();
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ(0, company.count("ve001"));
    EXPECT_EQ("2", shown(f.Text[0]));
}

TEST_F(ImportSetupScreensTest, WhileAnotherUserImportsTheUserIsAskedToTryAgain) {
    const auto file = company.file("in.csv", "VIN1,1997\r\n");
    frm_ve_import& f = comma();
    f.txtFileName->setText(file.c_str());
    auto other = ImportCompany::reopen(company.root());
    // A second session on the same company holds the staging table. The object's lifetime is the
    // hold: while it exists the screen's import cannot proceed.
    auto held = std::make_unique<StagingTable>(*other);
    // Answering no ends the attempt, leaving the screen open with its file name, so the same form
    // can import later.
    messages.expect("Another user is importing", mb::kAnswerNo);
    f.import();
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ(0, company.count("ve001"));
    // Ends the other user's hold; the next import() then succeeds with nothing re-entered.
    held.reset();
    messages.expect("1 ADDED", mb::kAnswerOk);
    // The file name is the one thing edited here, so it alone counts as an unsaved change.
    messages.expect("Discard", mb::kAnswerYes);
    f.import();
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ(1, company.count("ve001"));
}

TEST_F(ImportSetupScreensTest, UnsavedChangesAreDroppedOnlyWhenTheUserAgrees) {
    VehicleLayout saved;
    saved.type = kCommaImport;
    saved.description = "SAVED";
    // Column 9 differs from the default of 1, so a loaded layout can be told apart from an
    // untouched screen.
    saved.first[kVinField - 1] = 9;
    // Stored before the screens open, so that their lists already contain it.
    saveLayout(company.session(), saved);

    frm_ve_import& f = comma();
    f.close();  // nothing changed: no question
    EXPECT_TRUE(f.isReleased());

    frm_ve_import& g = comma();
    enter(g.Text[8], "7");
    messages.expect("Discard", mb::kAnswerNo);
    // Choosing a layout would overwrite the edited box, so the question comes before the load. On
    // no, the edit stays and the list returns to index -1.
    g.cmbImportDesc->setCurrentIndex(0);
    EXPECT_EQ("7", shown(g.Text[8]));  // kept, and the list shows no choice
    EXPECT_EQ(-1, g.cmbImportDesc->currentIndex());
    messages.expect("Discard", mb::kAnswerNo);
    g.close();
    EXPECT_FALSE(g.isReleased());
    messages.expect("Discard", mb::kAnswerYes);
    // Because the refusal put the index back to -1, setting 0 is a change again; a combo box
    // reports nothing when set to the index it already has.
    g.cmbImportDesc->setCurrentIndex(0);
    EXPECT_EQ("9", shown(g.Text[kVinField - 1]));
    // Loading a layout leaves nothing unsaved, so this close needs no answer.
    g.close();
    EXPECT_TRUE(g.isReleased());
}

TEST_F(ImportSetupScreensTest, TheExportScreenFollowsItsModeAndListsItsLots) {
    struct Case {
        const char* mode;
        const char* caption;
        const char* vin;
    } cases[] = {
        {"DELIMITED", "Vehicle Export Setup - Delimited by Comma", "1"},
        {"TAB", "Vehicle Export Setup - Delimited by Tab", "1"},
        {"FIXED", "Vehicle Export Setup - Fixed Length", "1"},
        {"WEB", "Vehicle Export Setup - Web List", ""},
        {"OTHER", "Vehicle Export Setup - Delimited by Comma", "1"},
    };
    // An unknown mode falls back to the comma caption here, whereas the import screen shows a
    // caption without a format. The web list starts with a blank VIN box.
    for (const Case& c : cases) {
        const QVariant m{QString(c.mode)};
        frm_ve_export& f = open<frm_ve_export>(&m);
        EXPECT_EQ(QString(c.caption), f.windowTitle());
        EXPECT_EQ(c.vin, shown(f.Text[kVinField - 1])) << c.mode;
    }
    const QVariant m{QString("DELIMITED")};
    frm_ve_export& f = open<frm_ve_export>(&m);
    EXPECT_EQ(QString("} "), f.lblMultiple2->text());
    // Lots are upper-cased, and repeats and blanks are dropped, so four entries leave 0001 and A2
    // in the order first typed. The box is emptied after an entry, ready for the next lot.
    for (const char* lot : {"0001", "a2", "0001", ""}) enter(f.txtLotNo, lot);
    EXPECT_EQ((QStringList{"0001", "A2"}), f.lots());
    EXPECT_EQ(QString("} 0001,A2"), f.lblMultiple2->text());
    EXPECT_EQ("", shown(f.txtLotNo));
    EXPECT_EQ(3, f.cmbVehicleStatus->count());
    EXPECT_EQ(QString("Export data from Vehicle database"), f.cmdExport->toolTip());
}

TEST_F(ImportSetupScreensTest, AnExportIsCheckedAsksBeforeReplacingAndSaysWhatItWrote) {
    company.vehicle("000000000000001", "VIN1", "S1", {{"ve102", testing::text("Toyota")}});
    const QVariant comma{QString("DELIMITED")};
    frm_ve_export& f = open<frm_ve_export>(&comma);
    f.Text[kVinField - 1]->setText("");
    // A blank VIN column is reported before the missing file name, so the two calls give two
    // different notices.
    f.exportFile();
    f.Text[kVinField - 1]->setText("1");
    f.exportFile();
    ASSERT_EQ(2, messages.notices.size());
    EXPECT_EQ(QString("VIN is a mandatory field"), messages.notices[0]);
    EXPECT_EQ(QString("Please select EXPORT FILE before starting"), messages.notices[1]);

    const auto out = company.file("out.txt", "OLD");
    f.txtFileName->setText(out.c_str());
    // No leaves the screen open, so the same export can be asked for again. The question returns
    // on the second call because the file is still there.
    messages.expect("REPLACE THE EXISTING FILE?", mb::kAnswerNo);
    f.exportFile();
    EXPECT_FALSE(f.isReleased());
    messages.expect("REPLACE THE EXISTING FILE?", mb::kAnswerYes);
    messages.expect("Discard", mb::kAnswerYes);
    f.exportFile();
    EXPECT_TRUE(f.isReleased());
    EXPECT_TRUE(messages.notices.back().startsWith("VEHICLES EXPORTED: 1 TO"));
    // Binary mode keeps the carriage return, so the comparison covers the exact line ending.
    std::ifstream in(out, std::ios::binary);
    // Text is quoted and numbers are not: the unset year comes out as 0 and the unset model as an
    // empty pair of quotes, so the columns keep their places.
    EXPECT_EQ("\"VIN1\",0,\"Toyota\",\"\"\r\n", std::string(std::istreambuf_iterator<char>(in), {}));

    // The web list needs no VIN; a file name without extension gets ".TXT".
    const QVariant web{QString("WEB")};
    frm_ve_export& g = open<frm_ve_export>(&web);
    // Make is the only field given a column, so the record holds it alone and the VIN is left out
    // without a refusal.
    enter(g.Text[1], "1");
    g.txtFileName->setText((company.root() / "list").c_str());
    messages.expect("Discard", mb::kAnswerYes);
    g.exportFile();
    EXPECT_TRUE(g.isReleased());
    // The added extension is in capitals, which matters where file names are case-sensitive.
    std::ifstream list(company.root() / "list.TXT", std::ios::binary);
    EXPECT_EQ("\"Toyota\"\r\n", std::string(std::istreambuf_iterator<char>(list), {}));
}

TEST_F(ImportSetupScreensTest, AnExportWhoseTotalDoesNotFitNamesTheVehicleAndStaysOpen) {
    // The two amounts come to 1000899.00, one digit longer before the point than either alone.
    company.vehicle("000000000000001", "HUGE", "BIG7",
                    {{"ve115", testing::money("999999.00")}, {"ve162", testing::money("900.00")}});
    const QVariant m{QString("DELIMITED")};
    frm_ve_export& f = open<frm_ve_export>(&m);
    f.txtFileName->setText((company.root() / "out.txt").c_str());
    messages.expect("BIG7", mb::kAnswerOk);
    f.exportFile();
    EXPECT_FALSE(f.isReleased());
    // The failed export must leave no file behind, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(company.root() / "out.txt"));
}

TEST_F(ImportSetupScreensTest, TheRegistryOpensBothScreensByName) {
    framework::ui::FormRegistry registry;
    registerImportForms(registry);
    // Menus and callers reach the screens through these keys, so renaming one breaks this test. No
    // form is built here.
    EXPECT_TRUE(registry.contains("FRM_VE_IMPORT"));
    EXPECT_TRUE(registry.contains("MISC/VE400C"));
    EXPECT_TRUE(registry.contains("FRM_VE_EXPORT"));
    EXPECT_TRUE(registry.contains("IMPVEHICLE_FRM"));
}

}  // namespace
}  // namespace torq::import::ui

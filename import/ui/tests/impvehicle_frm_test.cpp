// The vehicle import/export panel driven offscreen: its caption and
// starting state, the ticking table, "Execute" opening the setup screens in
// their modes with the panel hidden meanwhile, the external import with
// its file pick, question, message and closing, and the sold-vehicles file
// with its refusal, questions and marks.
#include "import/ui/impvehicle_frm.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "import/tests/support/import_company.h"

namespace torq::import::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::ccheckbox;
using framework::ui::FormContext;
using testing::ImportCompany;
namespace mb = framework::mb;

// Tests drive the panel through its own buttons while its surroundings are replaced. The
// registered screens and both file dialogs record how they were called, messages plays back the
// answers a test has queued, and company holds the tables and files. A test therefore queues its
// answers and sets picked before it clicks Execute. The panel is declared after the objects that
// context points to, so it is destroyed before them.
class ImpVehicleFrmTest : public ::testing::Test {
  protected:
    ImpVehicleFrmTest() {
        app.appGlobals.gcid = "SUPERVISOR";
        app.appGlobals.gcdealername = "NORTH MOTORS  ";
        // The three setup screens are replaced by recorders, so a test learns which screen was
        // opened, with which argument, and whether the panel could be seen at that moment.
        for (const char* name : {"frm_ve_import", "misc/ve400c", "frm_ve_export"})
            registry.add(
                name,
                framework::testing::answering([this, name](
                                                  QVariant* argument) -> std::optional<QVariant> {
                    // An entry reads like "frm_ve_import(TAB)". A "-" in the brackets means that
                    // no argument was passed at all, which differs from an empty one, and " shown"
                    // is added if the panel was still visible during the call.
                    opened << QString(name) + "(" +
                                  (argument ? argument->toString() : QString("-")) + ")" +
                                  (panel && panel->isVisible() ? " shown" : "");
                    return std::optional<QVariant>();
                }));
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &registry;
        // The dialog hooks are shared by the whole process and the replacements capture this
        // fixture, so the former ones are kept here and put back in the destructor. Otherwise
        // later tests would call into a destroyed object.
        saved = framework::ui::chooserDialogs();
        framework::ui::chooserDialogs().file = [this](QWidget*, const QString&,
                                                      const QString& filter, const QString&) {
            filters << filter;
            return picked;
        };
        framework::ui::chooserDialogs().save = [this](QWidget*, const QString&,
                                                      const QString& filter) {
            filters << filter;
            return picked;
        };
    }
    ~ImpVehicleFrmTest() override { framework::ui::chooserDialogs() = saved; }

    // Starts and shows a fresh panel. It must be shown, because the recorders look at its
    // visibility. A second call destroys the earlier panel, so a reference returned before is no
    // longer valid.
    ImpVehicle_frm& open() {
        panel = std::make_unique<ImpVehicle_frm>(context, nullptr);
        EXPECT_TRUE(panel->start());
        panel->show();
        return *panel;
    }

    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry registry;
    FormContext context;
    ImportCompany company;
    std::unique_ptr<ImpVehicle_frm> panel;
    QStringList opened;
    // The answer both file dialogs give. Left empty, it stands for a cancelled dialog.
    QString picked;
    QStringList filters;
    framework::ui::ChooserDialogs saved;
};

TEST_F(ImpVehicleFrmTest, ItStartsWithNothingTickedUnderTheCompanysName) {
    ImpVehicle_frm& f = open();
    // The dealer name was set with two trailing blanks, so this also checks that the caption is
    // trimmed.
    EXPECT_EQ(QString("NORTH MOTORS"), f.windowTitle());
    for (ccheckbox* b : f.findChildren<ccheckbox*>()) EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(f.chkExportFile->isEnabled());
    EXPECT_TRUE(f.chkImportFile->isEnabled());
    EXPECT_TRUE(f.chkExternalFile->isEnabled());
    // Boxes that belong to a group are disabled until the group is ticked. Later tests click the
    // group first for this reason, as a click on a disabled button does nothing.
    EXPECT_FALSE(f.chkCommaEXPORT->isEnabled());
    EXPECT_FALSE(f.txtStart->isEnabled());
    EXPECT_FALSE(f.chkTabIMPORT->isEnabled());
    EXPECT_FALSE(f.chkPLXdata->isEnabled());
    EXPECT_EQ(QString("Execute"), f.cmdOK->text());
    EXPECT_EQ(QString("Exit"), f.cmdExit->text());
}

// The steps form one continuous sequence: each expected list is the state left by all clicks so
// far, so moving or removing a step changes what the following ones must expect.
TEST_F(ImpVehicleFrmTest, EachClickFollowsTheTickingTable) {
    ImpVehicle_frm& f = open();
    // Collects the names of the ticked boxes. They are sorted because the order of the child
    // widgets is of no interest here, so the expected lists in the table must be in alphabetical
    // order too.
    const auto ticked = [&f] {
        QStringList names;
        for (ccheckbox* b : f.findChildren<ccheckbox*>())
            if (b->isChecked()) names << b->objectName();
        names.sort();
        return names;
    };
    struct Step {
        // A pointer to member lets the table name a box without holding a widget. It is resolved
        // against the open panel in the loop.
        ccheckbox* ImpVehicle_frm::*box;
        QStringList expected;
    } steps[] = {
        {&ImpVehicle_frm::chkExportFile, {"chkExportFile"}},
        {&ImpVehicle_frm::chkExportFile, {"chkExportFile"}},  // a ticked box stays ticked
        {&ImpVehicle_frm::chkTabEXPORT, {"chkExportFile", "chkTabEXPORT"}},
        {&ImpVehicle_frm::chkSOLDvehicles, {"chkExportFile", "chkSOLDvehicles"}},
        {&ImpVehicle_frm::chkImportFile, {"chkImportFile"}},
        {&ImpVehicle_frm::chkFixedIMPORT, {"chkFixedIMPORT", "chkImportFile"}},
        {&ImpVehicle_frm::chkCommaIMPORT, {"chkCommaIMPORT", "chkImportFile"}},
        {&ImpVehicle_frm::chkExternalFile, {"chkExternalFile"}},
        {&ImpVehicle_frm::chkPLXdata, {"chkExternalFile", "chkPLXdata"}},
        {&ImpVehicle_frm::chkPLXdata, {"chkExternalFile", "chkPLXdata"}},
        {&ImpVehicle_frm::chkExportFile, {"chkExportFile"}},
    };
    // Set before the clicks so that the check after the loop can show that changing groups
    // disables the date box without emptying it.
    f.txtStart->setText("01/02/2025");
    for (const Step& s : steps) {
        (f.*s.box)->click();
        EXPECT_EQ(s.expected, ticked()) << (f.*s.box)->objectName().toStdString();
    }
    f.chkImportFile->click();
    EXPECT_FALSE(f.txtStart->isEnabled());
    EXPECT_EQ("01/02/2025", f.txtStart->text().trimmed().toStdString());  // kept while disabled
    EXPECT_FALSE(f.chkCommaEXPORT->isEnabled());
    EXPECT_TRUE(f.chkCommaIMPORT->isEnabled());
    f.chkExternalFile->click();
    EXPECT_FALSE(f.chkCommaIMPORT->isEnabled());
    EXPECT_TRUE(f.chkPLXdata->isEnabled());
}

TEST_F(ImpVehicleFrmTest, ExecuteOpensTheSetupScreensInTheirModesWithThePanelHidden) {
    ImpVehicle_frm& f = open();
    // Both refusals are checked together: first with no group ticked, then with a group but no
    // format below it. The list of opened screens must still be empty after the second click.
    f.cmdOK->click();  // nothing ticked: nothing runs
    f.chkImportFile->click();
    f.cmdOK->click();  // no import box ticked
    EXPECT_TRUE(opened.isEmpty());
    struct Case {
        // The group is clicked before the box, since that click is what enables the box. The cases
        // share one panel, so they also show that it can be used again after a setup screen
        // returns.
        ccheckbox* ImpVehicle_frm::*group;
        ccheckbox* ImpVehicle_frm::*box;
        const char* opened;
    } cases[] = {
        {&ImpVehicle_frm::chkImportFile, &ImpVehicle_frm::chkCommaIMPORT, "frm_ve_import(DELIMITED)"},
        {&ImpVehicle_frm::chkImportFile, &ImpVehicle_frm::chkTabIMPORT, "frm_ve_import(TAB)"},
        {&ImpVehicle_frm::chkImportFile, &ImpVehicle_frm::chkFixedIMPORT, "misc/ve400c(-)"},
        {&ImpVehicle_frm::chkExportFile, &ImpVehicle_frm::chkCommaEXPORT, "frm_ve_export(DELIMITED)"},
        {&ImpVehicle_frm::chkExportFile, &ImpVehicle_frm::chkTabEXPORT, "frm_ve_export(TAB)"},
        {&ImpVehicle_frm::chkExportFile, &ImpVehicle_frm::chkFixedEXPORT, "frm_ve_export(FIXED)"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the comparison below also proves that exactly one screen was
        // opened by this click.
        opened.clear();
        (f.*c.group)->click();
        (f.*c.box)->click();
        f.cmdOK->click();
        EXPECT_EQ(QStringList{c.opened}, opened);  // not " shown": the panel was hidden
        EXPECT_TRUE(f.isVisible()) << c.opened;
        EXPECT_FALSE(f.isReleased());
    }
}

// The file mixes one known vehicle with two new ones. INSTOCK is updated in place, while NEW1 and
// NEW2 are added, and just the added ones are named in the closing message.
TEST_F(ImpVehicleFrmTest, TheExternalImportAsksImportsNamesTheNewVehiclesAndCloses) {
    company.vehicle("000000000000001", "INSTOCK", "S1");
    company.lastId(1);
    picked = QString::fromStdString(
        company.file("ext.csv", "\"\",\"\",\"INSTOCK\",\"S1\",\"toyota\"\r\n"
                                "\"\",\"\",\"NEW1\",\"n1\"\r\n"
                                "\"\",\"\",\"NEW2\",\"n2\"\r\n")
            .string());
    ImpVehicle_frm& f = open();
    f.chkExternalFile->click();
    // A queued text may be a mere part of the message shown: the full wording with the path is
    // checked once here, and the shorter "ARE YOU SURE" answers the same question further down.
    messages.expect("ARE YOU SURE YOU WANT TO IMPORT?\n  FILE: " + picked, mb::kAnswerNo);
    f.cmdOK->click();
    EXPECT_EQ(QStringList{"*.csv"}, filters);
    EXPECT_FALSE(f.isReleased());
    // Answering No leaves the single vehicle that was set up, and the panel stays open for another
    // try.
    EXPECT_EQ(1, company.count("ve001"));

    messages.expect("ARE YOU SURE", mb::kAnswerYes);
    // The file has the stock numbers as n1 and n2, and the message lists them in capitals.
    messages.expect(":NEW VEHICLES ADDED: {STOCK NUMBERS}\nN1  N2", mb::kAnswerOk);
    f.cmdOK->click();
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ(mb::kOk + mb::kStop, messages.shown.back().type);
    // One vehicle from the setup plus two added rows make 3. A count of 4 would mean that INSTOCK
    // had been added again instead of updated.
    EXPECT_EQ(3, company.count("ve001"));
    EXPECT_EQ("TOYOTA", company.vehicles("INSTOCK").front().at("ve102").asString());
}

TEST_F(ImpVehicleFrmTest, AFileThatAddsNothingShowsNoMessageAndThePanelStillCloses) {
    company.vehicle("000000000000001", "INSTOCK", "S1");
    picked = QString::fromStdString(
        company.file("ext.csv", "\"\",\"\",\"INSTOCK\",\"S1\",\"ford\"\r\n").string());
    ImpVehicle_frm& f = open();
    f.chkExternalFile->click();
    messages.expect("ARE YOU SURE", mb::kAnswerYes);
    f.cmdOK->click();
    EXPECT_TRUE(f.isReleased());
    // The question is the one message shown. The update itself still took place, as the next check
    // of the stored value shows.
    EXPECT_EQ(1u, messages.shown.size());
    EXPECT_EQ("FORD", company.vehicles("INSTOCK").front().at("ve102").asString());
}

TEST_F(ImpVehicleFrmTest, ACancelledPickOrAMissingFileImportsNothing) {
    ImpVehicle_frm& f = open();
    f.chkExternalFile->click();
    // An empty pick ends the command silently, whereas a path with no file behind it gives a
    // notice. Neither gets as far as the import question.
    picked.clear();
    f.cmdOK->click();
    picked = QString::fromStdString((company.root() / "none.csv").string());
    f.cmdOK->click();
    EXPECT_TRUE(messages.shown.empty());
    // Exactly one notice after two attempts shows that the cancelled one gave none. The check is
    // an ASSERT because the next line reads the first element.
    ASSERT_EQ(1, messages.notices.size());
    EXPECT_TRUE(messages.notices[0].contains("none.csv"));
    EXPECT_FALSE(f.isReleased());
}

TEST_F(ImpVehicleFrmTest, AWebPageGoesWhereTheUserChoseAndThePanelCloses) {
    company.vehicle("000000000000001", "INSTOCK", "S1", {{"ve102", testing::text("Toyota")}});
    const auto existing = company.file("page.htm", "OLD");
    picked = QString::fromStdString(existing.string());
    ImpVehicle_frm& f = open();
    f.chkExportFile->click();
    f.chkWebPage2->click();
    // With No the existing page must stay as it was and the panel open, which the reading of "OLD"
    // below confirms.
    messages.expect("REPLACE THE EXISTING FILE?", mb::kAnswerNo);
    f.cmdOK->click();
    EXPECT_EQ(QStringList{"*.htm *.html"}, filters);
    EXPECT_FALSE(f.isReleased());
    std::ifstream old(existing);
    EXPECT_EQ("OLD", std::string(std::istreambuf_iterator<char>(old), {}));

    // A path that does not exist yet needs no question, so no answer is queued for this second
    // click.
    picked = QString::fromStdString((company.root() / "new.htm").string());
    f.cmdOK->click();
    EXPECT_TRUE(f.isReleased());
    ASSERT_EQ(1, messages.notices.size());
    EXPECT_TRUE(messages.notices[0].startsWith("WEB PAGE WRITTEN: 1 VEHICLES IN"));
    std::ifstream page(company.root() / "new.htm");
    const std::string html(std::istreambuf_iterator<char>(page), {});
    EXPECT_NE(std::string::npos, html.find("<td>Toyota</td>"));
    EXPECT_NE(std::string::npos, html.find("<th>Description</th>"));
}

// A reversed range is refused at whichever box is being left, and that box is emptied. Leaving
// "from" with 03/01/2025 against 02/01/2025 clears "from"; leaving "to" with the same dates clears
// "to". Equal dates and a range with one open end are accepted.
TEST_F(ImpVehicleFrmTest, AFromDateAfterTheToDateEmptiesTheBoxLeft) {
    ImpVehicle_frm& f = open();
    f.chkExportFile->click();
    struct Case {
        const char* from;
        const char* to;
        bool leavingFrom;
        bool kept;
    } cases[] = {
        {"03/01/2025", "02/01/2025", true, false},
        {"03/01/2025", "02/01/2025", false, false},
        {"01/01/2025", "02/01/2025", true, true},
        {"02/01/2025", "02/01/2025", false, true},
        {"03/01/2025", "", true, true},
    };
    for (const Case& c : cases) {
        f.txtStart->setText(c.from);
        f.txtEnd->setText(c.to);
        framework::ui::ctextbox* left = c.leavingFrom ? f.txtStart : f.txtEnd;
        EXPECT_EQ(c.kept, left->validate()) << c.from << " " << c.to;
        // The slashes are removed first, so a box that holds nothing but date separators counts as
        // empty.
        EXPECT_EQ(c.kept, !left->text().trimmed().remove('/').isEmpty()) << c.from << " " << c.to;
    }
}

// The sold and delivered deal "SOLDVIN" of customer S-1, delivered on
// 10 March 2025.
void soldDeal(ImportCompany& company) {
    // No cu002 row is added here. The export run makes that row itself, which exportMark relies on
    // when it looks for exactly one.
    company.add("cu001", {{"cu100", testing::text(testing::kCompany)},
                          {"cu101", testing::text("SOLDVIN")},
                          {"cu1d9", testing::text("S-1")},
                          {"cu188", Value::logical(true)},
                          {"cu1k4", Value::logical(true)},
                          {"cu160", Value::date(Date::fromYmd(2025, 3, 10))}});
}

// Reads the mark through a session of its own, so it sees what was stored and not what the panel
// holds. False means either that there is not exactly one row or that the row is unmarked.
bool exportMark(ImportCompany& company) {
    db::Session reader(company.location());
    db::Cursor& c = reader.use("cu002", "read_mark");
    // The count is tested first so that an empty table is never read, and goTop moves to the row
    // before its field is taken.
    return c.count() == 1 && (c.goTop(), c.logical("cu2g2"));
}

// Binary mode keeps the line ends as they were written. A file that cannot be opened gives an
// empty string.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Execute is clicked three times on the same panel: the file exists, the export is declined, and
// the export is accepted but the marking declined. Only the third click closes the panel.
TEST_F(ImpVehicleFrmTest, TheSoldVehiclesFileRefusesAnExistingFileAsksAndLeavesTheMarkOnNo) {
    app.appGlobals.gcdealercode = testing::kCompany;
    soldDeal(company);
    ImpVehicle_frm& f = open();
    f.chkExportFile->click();
    f.chkSOLDvehicles->click();
    picked = QString::fromStdString(company.file("old.txt", "OLD").string());
    messages.expect("THE FILE EXISTS ALREADY: " + picked, mb::kAnswerOk);
    f.cmdOK->click();
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ("OLD", fileText(picked.toStdString()));

    const std::filesystem::path sold = company.root() / "sold.txt";
    picked = QString::fromStdString(sold.string());
    messages.expect("ARE YOU SURE YOU WANT TO EXPORT ALL SOLD VEHICLES?\n  FILE: " + picked,
                    mb::kAnswerNo);
    f.cmdOK->click();
    EXPECT_EQ(QString("Export?"), messages.shown.back().title);
    // The second button, No, is the default, so pressing Enter by habit does not start the export.
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown.back().type);
    EXPECT_FALSE(f.isReleased());
    EXPECT_FALSE(std::filesystem::exists(sold));

    messages.expect("ARE YOU SURE YOU WANT TO EXPORT ALL SOLD VEHICLES?", mb::kAnswerYes);
    messages.expect("DO YOU WISH TO 'UPDATE' SOLD & DELIVERED VEHICLE RECORDS?\n"
                    "[ NOTE: RECORDS WILL BE MARKED AND CAN'T BE RE-EXPORTED ]",
                    mb::kAnswerNo);
    f.cmdOK->click();
    EXPECT_EQ(QString("Warning"), messages.shown.back().title);
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ((QStringList{"*.txt", "*.txt", "*.txt"}), filters);
    // Position 0 means that the row opens the file with no heading line before it. Its fields are
    // quoted and separated by tabs, and the first one is empty.
    EXPECT_EQ(0u, fileText(sold).find("\"\"\t\"S-1\"\t\"SOLDVIN\""));
    EXPECT_FALSE(exportMark(company));  // the row is made, the mark is not set
    // The percentage goes to the run's progress window, not to notices.
    EXPECT_FALSE(messages.notices.contains("Percent complete: 100%"));
}

TEST_F(ImpVehicleFrmTest, TheSoldVehiclesFileMarksOnYesAndAsksNothingWithARange) {
    app.appGlobals.gcdealercode = testing::kCompany;
    soldDeal(company);
    picked = QString::fromStdString((company.root() / "first.txt").string());
    {
        // The block ends the use of this reference before open is called again below and destroys
        // the first panel.
        ImpVehicle_frm& f = open();
        f.chkExportFile->click();
        f.chkSOLDvehicles->click();
        messages.expect("ARE YOU SURE", mb::kAnswerYes);
        messages.expect("DO YOU WISH TO 'UPDATE'", mb::kAnswerYes);
        f.cmdOK->click();
        EXPECT_TRUE(f.isReleased());
        EXPECT_TRUE(exportMark(company));
    }
    // A range writes the marked deal again and asks no marking question.
    picked = QString::fromStdString((company.root() / "range.txt").string());
    ImpVehicle_frm& f = open();
    f.chkExportFile->click();
    f.chkSOLDvehicles->click();
    // Just the start is filled in, and the delivery on 10 March 2025 lies after it. One question
    // is queued, as a run with a range does not ask about marking.
    f.txtStart->setText("01/01/2020");
    messages.expect("ARE YOU SURE", mb::kAnswerYes);
    f.cmdOK->click();
    EXPECT_TRUE(f.isReleased());
    EXPECT_NE(std::string::npos, fileText(company.root() / "range.txt").find("\"SOLDVIN\""));
}

// Two deals qualify, but the cu002 row of S-2 is deleted. That deal must be left out of the file
// and named to the user, while S-1 is written as usual.
TEST_F(ImpVehicleFrmTest, TheSoldVehiclesFileListsTheDealsPassedOverAndSaysHowManyItWrote) {
    app.appGlobals.gcdealercode = testing::kCompany;
    soldDeal(company);
    company.add("cu001", {{"cu100", testing::text(testing::kCompany)},
                          {"cu101", testing::text("GONEVIN")},
                          {"cu1d9", testing::text("S-2")},
                          {"cu188", Value::logical(true)},
                          {"cu1k4", Value::logical(true)}});
    {
        // The session is confined to this block, so it is closed before the panel works on the
        // same table.
        db::Session writer(company.location());
        db::Cursor& cu002 = writer.use("cu002", "deleted_deal");
        cu002.append(
            {{"cu200", testing::text(testing::kCompany)}, {"cu201", testing::text("S-2")}});
        cu002.markDeleted();
    }
    const std::filesystem::path sold = company.root() / "sold.txt";
    picked = QString::fromStdString(sold.string());
    ImpVehicle_frm& f = open();
    f.chkExportFile->click();
    f.chkSOLDvehicles->click();
    messages.expect("ARE YOU SURE", mb::kAnswerYes);
    // The listing comes after the export question and before the marking question, so the user
    // knows what was passed over when deciding whether to mark.
    messages.expect("SOLD VEHICLES WRITTEN: 1 IN " + picked +
                        "\nPASSED OVER, NOT WRITTEN:\nGONEVIN  CUSTOMER S-2: ITS DEAL RECORD IS "
                        "DELETED",
                    mb::kAnswerOk);
    messages.expect("DO YOU WISH TO 'UPDATE'", mb::kAnswerNo);
    f.cmdOK->click();
    // Confirms that each queued message really appeared. Without it, a listing that was never
    // shown would go unnoticed.
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(f.isReleased());
    EXPECT_NE(std::string::npos, fileText(sold).find("\"SOLDVIN\""));
    EXPECT_EQ(std::string::npos, fileText(sold).find("GONEVIN"));
    EXPECT_TRUE(messages.notices.contains("SOLD VEHICLES WRITTEN: 1 IN " + picked));
}

TEST_F(ImpVehicleFrmTest, OnlyAnAdministratorOpensIt) {
    app.appGlobals.gcid = "CLERK";
    messages.expect("ONLY AN ADMINISTRATOR", mb::kAnswerOk);
    // Built directly and not through open, which expects start to succeed.
    ImpVehicle_frm f(context, nullptr);
    EXPECT_FALSE(f.start());
}

}  // namespace
}  // namespace torq::import::ui

// The dealer-system import panel driven offscreen: its caption, choices and
// starting state, the check boxes' click rule, the range fields' check, an
// import with its pick, question, record counter and closing, each dealer
// system's files imported from it, the refusals that leave it open (a
// cancelled pick, a missing file, a No, a work table in use), and the
// exports with their range checks and replace question.
#include "import/ui/imp_frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <fstream>
#include <memory>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/qt_message_service.h"
#include "framework/ui/run_progress_dialog.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "import/address_change.h"
#include "import/customer_export.h"
#include "import/dealer_import_runs.h"
#include "import/dealer_source_runs.h"
#include "import/staging.h"
#include "import/tests/support/import_company.h"
#include "import/tests/support/python_csv.h"

namespace torq::import::ui {
namespace {

using framework::ui::FormContext;
using testing::ImportCompany;
using testing::text;
namespace mb = framework::mb;

constexpr const char* kDealer = "00001";

class ImpFrmTest : public ::testing::Test {
  protected:
    ImpFrmTest() {
        app.appGlobals.gcid = "SUPERVISOR";
        app.appGlobals.gcdealername = "NORTH MOTORS  ";
        app.appGlobals.gcdealercode = kDealer;
        app.appGlobals.gccountry = "CAN";
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &registry;
        saved = framework::ui::chooserDialogs();
        framework::ui::chooserDialogs().file = [this](QWidget*, const QString&,
                                                      const QString& filter,
                                                      const QString& title) {
            filters << filter;
            titles << title;
            return picks.isEmpty() ? QString() : picks.takeFirst();
        };
        framework::ui::chooserDialogs().save = [this](QWidget*, const QString& start,
                                                      const QString& filter) {
            filters << filter;
            starts << start;
            return picks.isEmpty() ? QString() : picks.takeFirst();
        };
    }
    ~ImpFrmTest() override { framework::ui::chooserDialogs() = saved; }

    IMP_FRM& open() {
        panel = std::make_unique<IMP_FRM>(context, nullptr);
        EXPECT_TRUE(panel->start());
        panel->show();
        return *panel;
    }
    void choose(IMP_FRM& f, const QString& choice) {
        f.cmbIMPORTFILE->setCurrentIndex(f.cmbIMPORTFILE->findText(choice));
        ASSERT_EQ(choice, f.cmbIMPORTFILE->currentText());
    }
    QString salesFile(long long rows) {
        const auto path = company.root() / "sales.csv";
        writeReferenceSalesFile(path, rows, 5001);
        return QString::fromStdString(path.string());
    }
    void addCustomer(const char* number) {
        company.add("cu001", {{"cu100", text(kDealer)},
                              {"cu1d9", text(number)},
                              {"cu101", text(number)},
                              {"cu104", text("DOE")}});
    }

    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry registry;
    FormContext context;
    ImportCompany company;
    std::unique_ptr<IMP_FRM> panel;
    QStringList picks, filters, starts, titles;
    framework::ui::ChooserDialogs saved;
};

TEST_F(ImpFrmTest, ItStartsWithTheChoicesAndTheInternetExportTicked) {
    IMP_FRM& f = open();
    EXPECT_EQ(QString("NORTH MOTORS"), f.windowTitle());
    QStringList choices;
    for (int i = 0; i < f.cmbIMPORTFILE->count(); ++i) choices << f.cmbIMPORTFILE->itemText(i);
    EXPECT_EQ((QStringList{"SALES - Reynolds & Reynolds File", "SALES - ADP File",
                           "SALES - Wendrova File", "SALES - Auto Soft File",
                           "SERVICE - Reynolds & Reynolds File", "SERVICE - ADP File (2-files)",
                           "SERVICE - Wendrova File", "SERVICE - Auto Soft File"}),
              choices);
    EXPECT_EQ(15, f.cmbIMPORTFILE->maxVisibleItems());
    EXPECT_TRUE(f.cmbIMPORTFILE->currentText().isEmpty());
    EXPECT_TRUE(f.chk_internet_exp->isChecked());
    EXPECT_FALSE(f.chk_mailing_exp->isChecked());
    EXPECT_FALSE(f.chk_internet_imp->isEnabled());
    EXPECT_FALSE(f.lblRecord->isVisible());
    EXPECT_EQ(QString("Execute"), f.cmdOK->text());
}

TEST_F(ImpFrmTest, OnlyAnAdministratorOpensIt) {
    app.appGlobals.gcid = "CLERK";
    messages.expect("ONLY AN ADMINISTRATOR", mb::kAnswerOk);
    IMP_FRM f(context, nullptr);
    EXPECT_FALSE(f.start());
}

TEST_F(ImpFrmTest, ClickingAnExportBoxUnticksTheOthersAndClearsTheChoice) {
    IMP_FRM& f = open();
    choose(f, "SALES - ADP File");
    EXPECT_TRUE(f.chk_internet_exp->isChecked());  // choosing leaves the boxes
    f.chk_mailing_exp->click();
    EXPECT_TRUE(f.chk_mailing_exp->isChecked());
    EXPECT_FALSE(f.chk_internet_exp->isChecked());
    EXPECT_TRUE(f.cmbIMPORTFILE->currentText().isEmpty());
    f.chk_mailing_exp->click();  // unticking follows the same rule
    EXPECT_FALSE(f.chk_mailing_exp->isChecked());
    EXPECT_FALSE(f.chk_internet_exp->isChecked());
}

TEST_F(ImpFrmTest, LeavingARangeFieldPastItsOtherEndEmptiesIt) {
    IMP_FRM& f = open();
    const struct {
        const char* start;
        const char* end;
        bool leaveStart;
        bool kept;
    } cases[] = {{"9", "5", true, false},  {"9", "", true, true},  {"3", "5", true, true},
                 {"9", "5", false, false}, {"", "5", false, true}, {"5", "5", false, true}};
    const std::pair<framework::ui::ctextbox*, framework::ui::ctextbox*> pairs[] = {
        {f.txt_sStart, f.txt_sEnd}, {f.txt_vStart, f.txt_vEnd}, {f.txt_fromRO, f.txt_toRO}};
    for (const auto& [start, end] : pairs) {
        for (const auto& c : cases) {
            start->setText(c.start);
            end->setText(c.end);
            framework::ui::ctextbox& left = c.leaveStart ? *start : *end;
            const QString before = left.text();
            EXPECT_EQ(c.kept, f.checkfield(left)) << c.start << " " << c.end;
            EXPECT_EQ(c.kept ? before : QString(), left.text()) << c.start << " " << c.end;
        }
    }
}

TEST_F(ImpFrmTest, ASalesImportRunsAfterItsQuestionAndClosesThePanel) {
    const QString file = salesFile(3);
    IMP_FRM& f = open();
    choose(f, "SALES - Reynolds & Reynolds File");
    picks = {file};
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?\n  IMPORT: " + file, mb::kAnswerNo);
    f.cmdOK->click();
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ(0, company.count("trans01"));
    EXPECT_EQ(QStringList{"*.csv"}, filters);

    picks = {file};
    messages.expect("ARE YOU SURE", mb::kAnswerYes);
    f.cmdOK->click();
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ(file, f.txtimportfilename);
    EXPECT_EQ(3, company.count("cu001"));
    EXPECT_EQ(4, company.count("trans01"));  // the header row is loaded too
    EXPECT_EQ(QString("RECORD: 4:5003"), f.lblRecord->text());
    ASSERT_FALSE(messages.notices.isEmpty());
    EXPECT_TRUE(messages.notices.back().contains("customers added: 3")) << messages.notices.back().toStdString();
}

// A service file with a change of address: the panel's question, then the
// change's, each answered from the script; the change is logged and the
// repair order imported.
TEST_F(ImpFrmTest, AServiceImportAsksTheChangeOfAddressAndImportsTheRepairOrder) {
    company.add("cu001", {{"cu100", text(kDealer)}, {"cu101", text("V1")},
                          {"cu1d9", text("S-0000001")}, {"cu104", text("DOE")},
                          {"cu106", text("1 OLD RD")}, {"cu1b9", text("CAN")}});
    std::string header, row;
    for (int n = 1; n <= 41; ++n) {
        header += (n > 1 ? "," : "") + std::string("C") + std::to_string(n);
        row += n > 1 ? "," : "";
    }
    // R.O. 123 of V1 at 2 NEW ST: columns 1, 4, 7, 20, 21, 34, 36 and 37.
    row = "123,,,DOE,,,2 NEW ST,,,,,,,,,,,,,V1,04/10/2024,,15000,,,,,100,30,50,,AB,,C,T9,LOF,"
          "OIL CHANGE,,,,";
    const auto path = company.file("service.csv", header + "\r\n" + row + "\r\n");
    IMP_FRM& f = open();
    choose(f, "SERVICE - Reynolds & Reynolds File");
    picks = {QString::fromStdString(path.string())};
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    messages.expect("DO YOU WISH TO CHANGE AND UPDATE THE ADDRESS?\n  (PLUS, RE-ACTIVATE CUSTOMER)\n",
                    mb::kAnswerYes);
    f.cmdOK->click();
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ(1, company.count(kChangeOfAddressTable));
    EXPECT_EQ(1, company.count("oe001h"));
    EXPECT_EQ(QString("RECORD: 2:123"), f.lblRecord->text());
    ASSERT_FALSE(messages.notices.isEmpty());
    EXPECT_TRUE(messages.notices.back().contains("imported: 1")) << messages.notices.back().toStdString();
    EXPECT_TRUE(messages.notices.back().contains("changes of address: 1"));
}

// Messages that press the run's Cancel while the change-of-address question
// is answered, as a clerk does who stops a long file there.
class CancellingMessages : public framework::testing::ScriptedMessages {
  public:
    int messageBox(const QString& text, int type, const QString& title) override {
        if (text.contains("DO YOU WISH TO CHANGE AND UPDATE THE ADDRESS?"))
            if (framework::ui::RunProgressDialog* run = framework::ui::RunProgressDialog::current())
                run->requestStop();
        return ScriptedMessages::messageBox(text, type, title);
    }
};

// A service import cancelled part way says so first, with what to do next,
// in the status bar and in its notice alike.
TEST_F(ImpFrmTest, ACancelledServiceImportSaysCancelledAndWhatToDoNextFirst) {
    CancellingMessages cancelling;
    framework::testing::StatusBarHost host;
    context.messages = &cancelling;
    context.host = &host;
    company.add("cu001", {{"cu100", text(kDealer)}, {"cu101", text("V1")},
                          {"cu1d9", text("S-0000001")}, {"cu104", text("DOE")},
                          {"cu106", text("1 OLD RD")}});
    std::string header, blank;
    for (int n = 1; n <= 41; ++n) {
        header += (n > 1 ? "," : "") + std::string("C") + std::to_string(n);
        blank += n > 1 ? "," : "";
    }
    auto ro = [](const char* number) {
        return std::string(number) +
               ",,,DOE,,,2 NEW ST,,,,,,,,,,,,,V1,04/10/2024,,15000,,,,,100,30,50,,AB,,C,T9,LOF,"
               "OIL CHANGE,,,,";
    };
    const auto path =
        company.file("service.csv", header + "\r\n" + ro("123") + "\r\n" + ro("124") + "\r\n");
    IMP_FRM& f = open();
    choose(f, "SERVICE - Reynolds & Reynolds File");
    picks = {QString::fromStdString(path.string())};
    cancelling.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes);
    cancelling.expect("DO YOU WISH TO CHANGE AND UPDATE THE ADDRESS?", mb::kAnswerYes);
    f.cmdOK->click();
    EXPECT_TRUE(cancelling.allAnswered());
    EXPECT_EQ(1, company.count("oe001h"));  // the first repair order, whole
    const QString first =
        "Cancelled: the repair orders imported are whole; run the file again to import the rest. ";
    EXPECT_TRUE(host.status.startsWith(first)) << host.status.toStdString();
    EXPECT_TRUE(host.status.contains("imported: 1")) << host.status.toStdString();
    ASSERT_FALSE(cancelling.notices.isEmpty());
    EXPECT_TRUE(cancelling.notices.back().startsWith(first))
        << cancelling.notices.back().toStdString();
    EXPECT_TRUE(cancelling.notices.back().contains("imported: 1"));
}

// Each other dealer system's file, chosen on the panel, picked (the two
// files of the two-file choice in turn), confirmed and imported.
TEST_F(ImpFrmTest, TheOtherDealerSystemsFilesImportFromThePanel) {
    const auto path = [&](const char* name) { return company.root() / name; };
    writeReferenceAdpSalesFile(path("adp.csv"), 3, 500);
    writeReferenceWendrovaSalesFile(path("wendrova.csv"), 3, 600);
    writeReferenceAutoSoftSalesFile(path("autosoft.csv"), 3, 700);
    writeReferenceAdpServiceFiles(path("ro.csv"), path("lines.csv"), 3, 7, 800);
    writeReferenceAutoSoftServiceFile(path("as.csv"), 3, 900);
    writeReferenceWendrovaServiceFile(path("ws.csv"), 3, 950);
    const struct {
        const char* choice;
        std::vector<const char*> files;
        const char* record;
        const char* done;
        const char* table;
        long long rows;
    } cases[] = {
        {"SALES - ADP File", {"adp.csv"}, "RECORD: 4:1AD00000000000502", "customers added: 3",
         "cu001", 3},
        {"SALES - Wendrova File", {"wendrova.csv"}, "RECORD: 6:1WE00000000000602",
         "customers added: 3", "cu001", 6},
        {"SALES - Auto Soft File", {"autosoft.csv"}, "RECORD: 4:702", "customers added: 3",
         "cu001", 9},
        {"SERVICE - ADP File (2-files)", {"ro.csv", "lines.csv"}, "RECORD: 4:802", "imported: 3",
         "oe001h", 3},
        {"SERVICE - Auto Soft File", {"as.csv"}, "RECORD: 4:902", "imported: 3", "oe001h", 6},
        {"SERVICE - Wendrova File", {"ws.csv"}, "RECORD: 7:952", "imported: 3", "oe001h", 9}};
    for (const auto& c : cases) {
        IMP_FRM& f = open();
        choose(f, c.choice);
        QString question = "ARE YOU SURE YOU WANT TO UPDATE?";
        picks.clear();
        for (const char* file : c.files) {
            picks << QString::fromStdString(path(file).string());
            question += "\n  IMPORT: " + picks.back();
        }
        messages.expect(question, mb::kAnswerYes);
        f.cmdOK->click();
        EXPECT_TRUE(f.isReleased()) << c.choice;
        EXPECT_EQ(c.rows, company.count(c.table)) << c.choice;
        EXPECT_EQ(QString(c.record), f.lblRecord->text()) << c.choice;
        ASSERT_FALSE(messages.notices.isEmpty());
        EXPECT_TRUE(messages.notices.back().contains(c.done))
            << c.choice << ": " << messages.notices.back().toStdString();
    }
}

TEST_F(ImpFrmTest, TheTwoFilePickersSayWhichFileAndASwappedPairImportsNothing) {
    const auto ro = company.root() / "ro.csv", lines = company.root() / "lines.csv";
    writeReferenceAdpServiceFiles(ro, lines, 3, 7, 800);
    IMP_FRM& f = open();
    choose(f, "SERVICE - ADP File (2-files)");
    picks << QString::fromStdString(lines.string()) << QString::fromStdString(ro.string());
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE?", mb::kAnswerYes)
        .expect("THE FILE WAS NOT IMPORTED: 2 LINES CANNOT BE READ\n\nlines.csv, line 2: 12 "
                "columns, as in the R.O. line file: the R.O. file (28 columns) is picked first",
                mb::kAnswerOk);
    f.cmdOK->click();
    EXPECT_EQ((QStringList{"Open the R.O. file", "Open the R.O. line file"}), titles);
    EXPECT_TRUE(messages.shown.back().text.contains("ro.csv, line 2: 28 columns, not those of "
                                                    "the R.O. line file"));
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ(0, company.count("oe001h"));
    EXPECT_EQ(0, company.count("trans04"));

    // A one-file choice's picker keeps its plain title.
    titles.clear();
    choose(f, "SERVICE - Auto Soft File");
    f.cmdOK->click();
    EXPECT_EQ(QStringList{"Open"}, titles);
}

// The change-of-address question with every field at its full width, in
// wide letters, as the program's message box shows it: whole, inside a
// 1024 x 768 screen.
TEST_F(ImpFrmTest, TheLongestChangeOfAddressQuestionShowsWholeOnTheSmallestScreen) {
    db::Session reader(company.location());
    const db::TableDecl& cu001 = reader.use("cu001", "widths").structure();
    AddressCustomer customer;
    customer.code = "END";
    AddressValues wanted;
    for (int n = 0; n < kAddressFields; ++n) {
        const int width = cu001.fields[size_t(cu001.fieldIndex(addressField(n)))].width;
        customer.values[size_t(n)] = std::string(size_t(width), 'W');
        wanted[size_t(n)] = std::string(size_t(width), 'M');
    }
    const std::optional<AddressChange> change = proposedChange(customer, wanted);
    ASSERT_TRUE(change.has_value());
    // Asked again after another user's edit: its longest form.
    const QString question = QString::fromStdString(change->question(true));

    QStringList faults;
    QString shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        watch.stop();
        shown = box->text();
        faults = framework::testing::layoutFaultsOnScreen(box, QSize(1024, 768));
        box->done(QMessageBox::No);
    });
    watch.start(10);
    framework::ui::QtMessageService boxes;
    boxes.messageBox(question, mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, "Warning");
    EXPECT_EQ(question, shown);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

TEST_F(ImpFrmTest, ACancelledPickOrAMissingFileLeaveItOpen) {
    IMP_FRM& f = open();
    choose(f, "SALES - Reynolds & Reynolds File");
    f.cmdOK->click();  // the pick cancelled: nothing asked
    picks = {QString::fromStdString((company.root() / "none.csv").string())};
    messages.expect("IMPORT FILE NOT FOUND: ", mb::kAnswerOk);
    f.cmdOK->click();
    EXPECT_TRUE(messages.shown.back().text.contains("none.csv"));
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ(0, company.count("cu001"));
}

TEST_F(ImpFrmTest, AWorkTableInUseIsSaidAndGivingUpImportsNothing) {
    const QString file = salesFile(2);
    auto other = ImportCompany::reopen(company.root());
    StagingTable held(*other, "trans01");
    IMP_FRM& f = open();
    choose(f, "SALES - Reynolds & Reynolds File");
    picks = {file};
    messages.expect("ARE YOU SURE", mb::kAnswerYes);
    messages.expect("Another user is importing this file", mb::kAnswerNo);
    f.cmdOK->click();
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ(0, company.count("cu001"));
}

TEST_F(ImpFrmTest, AMailingExportNeedsWholeRangesAndAsksBeforeReplacing) {
    addCustomer("S-1000000");
    addCustomer("S-1000001");
    addCustomer("V-1000002");
    IMP_FRM& f = open();
    f.chk_mailing_exp->click();
    f.txt_sStart->setText("1000000");
    f.cmdOK->click();  // the sales range has no end: nothing happens
    EXPECT_FALSE(f.isReleased());
    EXPECT_TRUE(starts.isEmpty());

    f.txt_sEnd->setText("1000001");
    const QString path = QString::fromStdString((company.root() / "out" / "MAIL.txt").string());
    std::filesystem::create_directories(company.root() / "out");
    std::ofstream(path.toStdString()) << "EARLIER";
    picks = {path};
    messages.expect("REPLACE THE EXISTING FILE?\n  FILE: " + path, mb::kAnswerNo);
    f.cmdOK->click();
    EXPECT_FALSE(f.isReleased());
    ASSERT_EQ(1, starts.size());
    EXPECT_TRUE(starts[0].endsWith("internet/MAIL.txt")) << starts[0].toStdString();

    picks = {path};
    messages.expect("REPLACE THE EXISTING FILE?", mb::kAnswerYes);
    f.cmdOK->click();
    EXPECT_TRUE(f.isReleased());
    EXPECT_TRUE(messages.notices.contains("Export in Progress..."));
    const auto rows = testing::pythonRows(path.toStdString(), ',');
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("S-1000000", rows[0][0]);
    EXPECT_EQ("S-1000001", rows[1][0]);
}

TEST_F(ImpFrmTest, NothingChosenAndNoBoxTickedClosesThePanel) {
    IMP_FRM& f = open();
    f.chk_internet_exp->click();  // unticked
    f.cmdOK->click();
    EXPECT_TRUE(f.isReleased());
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace torq::import::ui

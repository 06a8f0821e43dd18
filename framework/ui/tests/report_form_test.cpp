// The report list over the installation's repolist: the kinds it lists,
// runs of a fixture layout to the preview, a PDF printer and a text file,
// the refusals of a missing layout or a stem that is no plain file name,
// and an empty list that opens no form.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include "framework/report_list.h"
#include "framework/string_table.h"
#include "framework/ui/creportform.h"
#include "framework/ui/framework_forms.h"
#include "framework/ui/testing/when_shown.h"
#include "framework/ui/tests/support/menu_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/output.h"
#include "platform/report/preview_dialog.h"
#include "platform/testing/read_back.h"

using namespace torq;
using namespace torq::framework;
using namespace torq::framework::ui;
using namespace torq::framework::testing;

namespace {

// Drives the report list form from a signed-in application over a temporary installation. SetUp
// writes one layout, STOCK, into REPORTS and makes a separate work folder current, so a text file
// from a run lands apart from the layouts. Repolist rows are added before the form opens, because
// the form fills its list from them. withForm then opens the form modally and runs the test's
// steps inside that modal call, while answers to the expected messages are queued before the click
// that raises them.
const char* kLayout =
    "[report]\n"
    "kind = columnar\n"
    "font = Courier New 8\n"
    "\n"
    "[columns]\n"
    "creqname | Report | 10\n";

class ReportFormTest : public MenuFixture {
  protected:
    void declareTables(db::Catalogue& catalogue) override { declareReportListTable(catalogue); }
    // The base set-up comes first, as the lines after it use its registry and folder. STOCK is the
    // one stem among the test rows that has a layout file here.
    void SetUp() override {
        MenuFixture::SetUp();
        registerFrameworkForms(registry);
        QDir(dir.path()).mkpath("REPORTS");
        QFile layout(dir.path() + "/REPORTS/STOCK.lay");
        ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
        layout.write(kLayout);
        layout.close();
        // The current folder belongs to the whole process, so it is remembered here and put back
        // in TearDown; later tests would otherwise start in this test's work folder.
        previous = QDir::currentPath();
        QDir(dir.path()).mkpath("work");
        QDir::setCurrent(dir.path() + "/work");
    }
    void TearDown() override {
        // Leaves the work folder before the base fixture tears down, since Windows refuses to
        // remove a folder that is some process's current one.
        QDir::setCurrent(previous);
        MenuFixture::TearDown();
    }
    // Appends one repolist row through a session of its own, which closes on return. The type,
    // LIST or REPO, decides under which option the form lists the row; the stem names the layout
    // file without its extension.
    void addReport(const char* type, const char* name, const char* stem) {
        db::Session session(*location);
        session.use("repolist")
            .append({{"ctype", Value::character(type)},
                     {"cfullname", Value::character(name)},
                     {"cdosname", Value::character(stem)}});
    }
    // The two kinds are mixed so that a filter which lets a wrong row through shows up. "Vendor
    // listing" shares the STOCK layout with "Stock report", NOSUCH has no file, and "../STOCK" is
    // not a plain file name.
    void addReports() {
        addReport("LIST", "Customer listing", "CUSTL");
        addReport("REPO", "Stock report", "STOCK");
        addReport("REPO", "Missing layout", "NOSUCH");
        addReport("LIST", "Vendor listing", "STOCK");
        addReport("REPO", "Outside the folder", "../STOCK");
    }
    // Gives the names in display order, so comparing the result checks the order of the rows as
    // well as their presence.
    static QStringList listed(const creportform& form) {
        QStringList names;
        for (int i = 0; i < form.lstReport->count(); ++i) names << form.lstReport->item(i)->text();
        return names;
    }
    // Opens the report list through DoForm and runs `steps` on it.
    void withForm(qvxapplication& app, const std::function<void(creportform&)>& steps) {
        // If the form never appeared, the steps and their expectations would be skipped without a
        // failure; this flag turns that into one.
        bool shown = false;
        // Registered before DoForm, which does not return until the form is released; the release
        // at the end of the steps is what lets it go on.
        whenShown<creportform>([&](creportform& form) {
            shown = true;
            steps(form);
            form.release();
        });
        DoForm(app.formContext(), "frmQVXReportForm");
        EXPECT_TRUE(shown);
    }
    void choose(creportform& form, const QString& name) {
        const QList<QListWidgetItem*> items = form.lstReport->findItems(name, Qt::MatchExactly);
        // Fails if the name is filtered out or listed twice. ASSERT leaves just this function, so
        // the caller's steps go on with whichever row was current.
        ASSERT_EQ(1, items.size()) << name.toStdString();
        form.lstReport->setCurrentItem(items.first());
    }

    QString previous;
};

}  // namespace

TEST_F(ReportFormTest, ItOpensOnTheReportsAndListingsShowsOnlyTheListRows) {
    addReports();
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        withForm(*app, [&](creportform& form) {
            EXPECT_EQ(QString("Print"), form.windowTitle());
            EXPECT_TRUE(form.optReports->isChecked());
            // No destination is chosen at the start, which the run at the end of this test relies
            // on.
            EXPECT_FALSE(form.optPreview->isChecked() || form.optPrinter->isChecked() ||
                         form.optFile->isChecked());
            EXPECT_EQ((QStringList{"Stock report", "Missing layout", "Outside the folder"}),
                      listed(form));
            EXPECT_EQ(0, form.lstReport->currentRow());
            // click() emits clicked as well as toggled, as a user's press does. Refilling the list
            // selects its first row again, hence row 0 below.
            form.optListings->click();
            EXPECT_EQ((QStringList{"Customer listing", "Vendor listing"}), listed(form));
            EXPECT_EQ(0, form.lstReport->currentRow());
            // Without a destination a run does nothing.
            choose(form, "Vendor listing");
            // The chosen row has a layout that exists, so the missing destination is the one thing
            // that holds the run back. No message at all means neither a result nor an error was
            // reported.
            form.cmdRun->click();
            EXPECT_TRUE(messages.shown.empty());
        });
    });
}

TEST_F(ReportFormTest, AReportRunsToATextFileNamedAfterItsStemAndShowsItsPath) {
    addReports();
    auto app = makeApp(false);
    // A bare file name goes to the current folder, which is the work folder from SetUp.
    const QString path = QDir::current().absoluteFilePath("STOCK.TXT");
    signIn(*app, "", [&] {
        withForm(*app, [&](creportform& form) {
            choose(form, "Stock report");
            form.optFile->setChecked(true);
            messages.expect(getstring("FILESAVEDAS_LOC") + path, mb::kAnswerOk);
            form.cmdRun->click();
            // The form stays open for another run.
            EXPECT_FALSE(form.isReleased());
            // The run's cursor is closed once the run ends, though the form and its session live
            // on.
            EXPECT_FALSE(form.session()->isOpen("AppReports"));
        });
    });
    EXPECT_TRUE(messages.allAnswered());
    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // The layout's one column is creqname, which holds the stem during a run, so this text shows
    // that the row's data reached the file.
    EXPECT_TRUE(QString::fromUtf8(text.readAll()).contains("STOCK"));
}

TEST_F(ReportFormTest, AReportRunsToThePreviewAndToAPdfPrinterWithItsRunCursorOpen) {
    addReports();
    auto app = makeApp(false);
    const QString pdf = QDir::current().absoluteFilePath("printed.pdf");
    QString seenName;
    bool previewed = false;
    signIn(*app, "", [&] {
        withForm(*app, [&](creportform& form) {
            choose(form, "Stock report");
            form.optPreview->setChecked(true);
            // Registered before the click, because the preview is modal and the click does not
            // return until it is closed.
            whenShown<report::PreviewDialog>([&](report::PreviewDialog& preview) {
                previewed = true;
                preview.close();
            });
            form.cmdRun->click();
            EXPECT_TRUE(previewed);

            // Stands in for the printer step: it gets the finished document and answers whether it
            // was printed. AppReports is still open here and holds one record, for the chosen
            // report, not the whole repolist.
            form.toPrinter = [&](const report::Document& document) {
                db::Cursor& run = form.session()->cursor("AppReports");
                EXPECT_EQ(1, run.recordCount());
                run.go(1);
                seenName = QString::fromStdString(run.text("creqname"));
                QPrinter printer(QPrinter::HighResolution);
                // PDF output to a named file needs no installed printer.
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                report::printDocument(document, printer);
                return true;
            };
            form.optPrinter->setChecked(true);
            // Enter in the list runs the report as the Run button does.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // sendEvent delivers the key at once, so the run has finished with the first toPrinter
            // before the next line replaces it.
            QCoreApplication::sendEvent(form.lstReport, &enter);

            // An answer of false is reported to the user as the printer not being ready.
            form.toPrinter = [](const report::Document&) { return false; };
            messages.expect(getstring("PRINTERNOTREADY_LOC"), mb::kAnswerOk);
            form.cmdRun->click();
        });
    });
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(QString("STOCK"), seenName);
    EXPECT_TRUE(
        QString::fromStdString(torq::testing::pdfText(pdf.toStdString())).contains("STOCK"));
}

TEST_F(ReportFormTest, AMissingLayoutOrAStemOutsideTheFolderIsNotFound) {
    addReports();
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        withForm(*app, [&](creportform& form) {
            // The two causes give the same message, so the user is not told which of them applied.
            for (const char* name : {"Missing layout", "Outside the folder"}) {
                choose(form, name);
                form.optFile->setChecked(true);
                messages.expect(getstring("REPORTNOTFOUND_LOC"), mb::kAnswerOk);
                form.cmdRun->click();
            }
        });
    });
    EXPECT_TRUE(messages.allAnswered());
    // A refused run leaves no text file behind, not even an empty one.
    EXPECT_TRUE(QDir::current().entryList(QDir::Files).isEmpty());
    // Letters, digits, underscore and hyphen pass; an empty stem, a dot, a slash, a colon or a
    // space is refused.
    for (const char* stem : {"STOCK", "A_1-b"}) EXPECT_TRUE(isPlainReportStem(stem)) << stem;
    for (const char* stem : {"", "../STOCK", "a/b", "C:X", "a b", "x.lay"})
        EXPECT_FALSE(isPlainReportStem(stem)) << stem;
}

TEST_F(ReportFormTest, AnEmptyReportListOpensNoForm) {
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        messages.expect(getstring("NOREPORTSAVAILABLE_LOC"), mb::kAnswerOk);
        DoForm(app->formContext(), "creportform");
        // The message takes the form's place: DoForm has returned and no modal window is left
        // open.
        EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    });
    EXPECT_TRUE(messages.allAnswered());
}

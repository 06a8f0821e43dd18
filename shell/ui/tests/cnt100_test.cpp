// The credit-request forms: which layout the argument picks, what Print and
// Preview produce and leave open, and the buttons that only close.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>

#include "framework/ui/testing/printers.h"

#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/when_shown.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"
#include "shell/ui/cnt100.h"
#include "support/company_screens.h"

namespace torq::shell::ui {
namespace {

using framework::testing::whenShown;

// The printer dialog answered with a PDF file, so the print can be read back.
class PdfPrinter : public report::OutputPrompts {
  public:
    // Read when the dialog is asked, not before, so a test can change it between two prints.
    std::string file;
    // Counts the dialogs, which lets a test prove that a button printed nothing.
    int asked = 0;
    std::string askFileName(const std::string&) override { return {}; }
    bool askPrinter(QPrinter& printer) override {
        // Sets the printer to write a PDF and returns true, as a user pressing OK would. The text
        // can then be read back from the file.
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file));
        return true;
    }
};

// Gives the company a name and address to print and puts PdfPrinter in the place of the printer
// dialog for the length of a test.
class CreditRequestTest : public testing::CompanyScreensTest {
  protected:
    CreditRequestTest() {
        setFirstRow("de001", {{"de101", Value::character("MAPLE LEAF MOTORS")},
                              {"de102", Value::character("12 KING STREET")},
                              {"de104", Value::character("OTTAWA")}});
        app.appGlobals.gcdealername = "MAPLE LEAF MOTORS";
        // The printer already exists here although it is declared last: member initializers run
        // before the constructor's body.
        printer->file = dir.filePath("print.pdf").toStdString();
        report::setOutputPrompts(printer);
    }
    // The prompts are set for the whole program, so they are taken back or the next test would
    // still use this printer.
    ~CreditRequestTest() override { report::setOutputPrompts(nullptr); }

    // A null argument means that the form is called without one. Null comes back when start()
    // refuses.
    std::unique_ptr<cnt100> open(QVariant* argument) {
        auto form = std::make_unique<cnt100>(context, argument);
        if (!form->start()) return nullptr;
        return form;
    }

    // True while the form's session has de001 open; a released form's
    // session is gone with every table it had.
    static bool holdsSettings(cnt100& form) {
        // The session is tested first because a released form may have none.
        return form.session() && form.session()->isOpen("de001");
    }

    QString printedText() const {
        return QString::fromStdString(torq::testing::pdfText(printer->file));
    }

    std::shared_ptr<PdfPrinter> printer = std::make_shared<PdfPrinter>();
};

TEST_F(CreditRequestTest, TheArgumentPicksTheCompanyOrTheConsumerRequest) {
    struct Case {
        const char* argument;  // nullptr: none
        const char* layout;
    };
    // CR100 is picked by COMPANY alone, whatever its case and surrounding blanks; no argument and
    // an unknown one both fall back to CR101.
    for (const Case& c :
         {Case{nullptr, "CR101"}, Case{"CONSUMER", "CR101"}, Case{"COMPANY", "CR100"},
          Case{" company ", "CR100"}, Case{"OTHER", "CR101"}}) {
        QVariant argument = c.argument ? QVariant(QString(c.argument)) : QVariant();
        auto form = open(c.argument ? &argument : nullptr);
        ASSERT_NE(nullptr, form);
        EXPECT_EQ(QString(c.layout), form->layoutName()) << (c.argument ? c.argument : "none");
        // Takes the part of the title before its first colon, which is the company name.
        EXPECT_EQ(QString("MAPLE LEAF MOTORS"), form->windowTitle().section(':', 0, 0));
        form->release();
    }
}

TEST_F(CreditRequestTest, PrintPrintsTheCompanyNameAboveTheFormThenClosesEverything) {
    for (const char* argument : {"COMPANY", "CONSUMER"}) {
        // The braces matter: with round ones this line would declare a function named value.
        QVariant value(QString{argument});
        auto form = open(&value);
        ASSERT_NE(nullptr, form);
        form->cmdPrint()->click();
        EXPECT_TRUE(form->isReleased()) << argument;
        EXPECT_FALSE(holdsSettings(*form)) << argument;
        // Both passes print to the same file, so the text is read before the next print replaces
        // it.
        const QString text = printedText();
        EXPECT_TRUE(text.contains("MAPLE LEAF MOTORS")) << argument;
        EXPECT_TRUE(text.contains("12 KING STREET")) << argument;
        EXPECT_TRUE(text.contains(QString(argument) + " CREDIT APPLICATION")) << argument;
    }
    // One dialog for each of the two prints.
    EXPECT_EQ(2, printer->asked);
}

TEST_F(CreditRequestTest, PreviewShowsOnePageAndClosesTheFormAfterIt) {
    auto form = open(nullptr);
    ASSERT_NE(nullptr, form);
    int pages = 0;
    bool openWhileShown = false;
    // Set up before the click, because the click returns only when the preview is closed. Whether
    // de001 is open has to be noted in here, as the form is released afterwards.
    whenShown<report::PreviewDialog>([&](report::PreviewDialog& preview) {
        pages = preview.pageCount();
        openWhileShown = form->session()->isOpen("de001");
        preview.close();
    });
    form->cmdPreview()->click();
    EXPECT_EQ(1, pages);
    EXPECT_TRUE(openWhileShown);
    EXPECT_TRUE(form->isReleased());
    EXPECT_FALSE(holdsSettings(*form));
}

TEST_F(CreditRequestTest, FaxAndCancelOnlyClose) {
    for (bool fax : {true, false}) {
        auto form = open(nullptr);
        ASSERT_NE(nullptr, form);
        (fax ? form->cmdFax() : form->cmdCancel())->click();
        EXPECT_TRUE(form->isReleased());
    }
    // Neither button may reach the printer dialog, Fax included.
    EXPECT_EQ(0, printer->asked);
}

TEST_F(CreditRequestTest, EachCreditFormProgramPreviewsItsOwnLayout) {
    for (const char* program : {"progs/cnt100", "progs/cnt200", "progs/cnt300"}) {
        int pages = 0;
        whenShown<report::PreviewDialog>([&](report::PreviewDialog& preview) {
            pages = preview.pageCount();
            preview.close();
        });
        EXPECT_EQ(QVariant(true), framework::ui::DoForm(context, program));
        EXPECT_EQ(1, pages) << program;
    }
    // The layouts are titled with their names.
    for (const char* name : {"CNT100", "CNT200", "CNT300"}) {
        // A file for each layout, so a name found in the text can only come from that layout's own
        // print.
        printer->file = dir.filePath(QString(name) + ".pdf").toStdString();
        report::OutputRequest request;
        request.destination = report::Destination::Printer;
        // The data has no fields, so the name looked for must come from the layout itself.
        report::MemoryData page({report::MemoryTable{"page", {}, {{}}}}, "page");
        report::runReport(
            report::LayoutStore(framework::layoutFolders(context.location)).load(name), page,
            request);
        EXPECT_TRUE(printedText().contains(name)) << name;
    }
}

}  // namespace
}  // namespace torq::shell::ui

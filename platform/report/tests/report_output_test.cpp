// The output choice of report screens, answered through test prompts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <iterator>

#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "support/report_test_support.h"

namespace torq::report {
namespace {

using namespace testing;

class ScriptedPrompts : public OutputPrompts {
  public:
    std::vector<std::string> answers;
    std::vector<std::string> asked;
    std::vector<std::string> offered;  // the names suggested, one per question
    std::string printToFile;  // empty: the print dialog is cancelled
    std::string askFileNameFor(const std::string& extension,
                               const std::string& suggested) override {
        offered.push_back(suggested);
        return askFileName(extension);
    }
    std::string askFileName(const std::string& extension) override {
        asked.push_back(extension);
        if (answers.empty()) return std::string();
        std::string a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    bool askPrinter(QPrinter& printer) override {
        if (printToFile.empty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(printToFile));
        return true;
    }
};

class ReportOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        prompts = std::make_shared<ScriptedPrompts>();
        setOutputPrompts(prompts);
        setMessageHook([this](MessageIcon icon, const std::string& title, const std::string& text) {
            messages.push_back({icon, title, text});
        });
        setStatusHook([this](const std::string& text) { status.push_back(text); });
    }
    void TearDown() override {
        setOutputPrompts(nullptr);
        setMessageHook(nullptr);
        setStatusHook(nullptr);
        setPrinterCheck(nullptr);
    }
    MemoryData data(int rows) {
        MemoryTable d{"detail1",
                      {{"gl101", Type::Character, 8, 0},
                       {"gl102", Type::Character, 50, 0},
                       {"gl103", Type::Character, 30, 0},
                       {"amount", Type::Numeric, 13, 2}},
                      {}};
        for (int i = 0; i < rows; ++i)
            d.rows.push_back(
                {text(std::to_string(1000 + i)), text("CASH"), text("ASSET"), number("10.50")});
        return MemoryData({header1("LISTING"), d}, "detail1");
    }
    struct Message {
        MessageIcon icon;
        std::string title, text;
    };
    std::shared_ptr<ScriptedPrompts> prompts;
    std::vector<Message> messages;
    std::vector<std::string> status;
    TempFolder folder;
};

TEST_F(ReportOutput, AsksAgainWhileTheNameHasABlankThenAnnouncesTheFile) {
    struct Case {
        Destination destination;
        const char* extension;
        const char* file;
        const char* kind;
    } cases[] = {{Destination::Pdf, "PDF", "out.pdf", ".PDF"},
                 {Destination::Spreadsheet, "XLSX", "out.xlsx", ".XLS"},
                 {Destination::Csv, "CSV", "out.csv", ".CSV"}};
    for (const Case& c : cases) {
        prompts->asked.clear();
        messages.clear();
        const std::string good = folder.file(c.file);
        prompts->answers = {folder.file("with blank") + c.file, good};
        MemoryData d = data(2);
        OutputRequest request;
        request.destination = c.destination;
        EXPECT_EQ(OutputResult::Done, runReport(fixtureLayout("chart_listing"), d, request));
        EXPECT_EQ((std::vector<std::string>{c.extension, c.extension}), prompts->asked);
        EXPECT_TRUE(std::filesystem::exists(good)) << good;
        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ(MessageIcon::Information, messages[0].icon);
        EXPECT_EQ("Information", messages[0].title);
        EXPECT_EQ(std::string("MESSAGE: CREATION OF ") + c.kind +
                      " FILE HAS BEEN COMPLETED SUCCESSFULLY\n   (FILE: " + good + ") ",
                  messages[0].text);
    }
}

// The save question offers the report's name as the file's, made fit for a
// file name; the name asked without a suggestion offers none.
TEST_F(ReportOutput, TheFileQuestionOffersTheReportsNameAsTheFileName) {
    const struct {
        const char* name;
        const char* offered;
    } names[] = {{"AR100", "AR100"},
                 {"  Trial Balance ", "Trial_Balance"},
                 {"gl/100:a*b", "gl_100_a_b"},
                 {"part21.v2-x_y", "part21.v2-x_y"},
                 {"", ""}};
    for (const auto& n : names) EXPECT_EQ(n.offered, suggestedFileName(n.name)) << n.name;

    const Layout layout = fixtureLayout("chart_listing");
    prompts->answers = {folder.file("listing.pdf")};
    MemoryData d = data(2);
    OutputRequest request;
    request.destination = Destination::Pdf;
    EXPECT_EQ(OutputResult::Done, runReport(layout, d, request));
    EXPECT_EQ((std::vector<std::string>{suggestedFileName(layout.name)}), prompts->offered);
    EXPECT_FALSE(layout.name.empty());
    prompts->offered.clear();
    EXPECT_EQ("", askReportFileName("CSV"));
    EXPECT_EQ((std::vector<std::string>{""}), prompts->offered);
}

// A file dialog cancelled is said on the status line, by the report's name
// when there is one, and by the kind as its box calls it.
TEST_F(ReportOutput, ACancelledFileDialogSaysNoFileWasWritten) {
    const struct {
        const char* name;
        const char* extension;
        const char* said;
    } cases[] = {
        {"Trial Balance", "PDF", "Trial Balance: no .PDF file written: the file box was cancelled."},
        {" AR100 ", "XLS", "AR100: no .XLS file written: the file box was cancelled."},
        {"AR100", "XLSX", "AR100: no .XLS file written: the file box was cancelled."},
        {"", "CSV", "No .CSV file written: the file box was cancelled."},
    };
    for (const auto& c : cases) {
        status.clear();
        EXPECT_EQ(c.said, fileBoxCancelled(c.name, c.extension));
        EXPECT_EQ("", askReportFileName(c.extension, c.name));
        EXPECT_EQ(std::vector<std::string>{c.said}, status) << c.name;
    }
    // A name chosen says nothing here: the run that writes the file does.
    status.clear();
    prompts->answers = {folder.file("chosen.pdf")};
    EXPECT_EQ(folder.file("chosen.pdf"), askReportFileName("PDF", "Trial Balance"));
    EXPECT_TRUE(status.empty());
}

// The preview's PDF... offers the report's title as the file's name, as
// Bank Deposits' listing has it; its Cancel says on the status line that no
// file was written, and the window stays open to be written or closed.
TEST_F(ReportOutput, ThePreviewsPdfButtonOffersTheTitleAndItsCancelIsSaid) {
    const std::string pdf = folder.file("kept.pdf");
    std::string title;
    std::vector<std::string> saidWhileOpen;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog);
        title = dialog->windowTitle().toStdString();
        auto* button = dialog->findChild<QPushButton*>("pdf");
        ASSERT_NE(nullptr, button);
        button->click();  // no answer: the dialog is cancelled
        saidWhileOpen = status;
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ("", dialog->writtenFile());
        prompts->answers = {pdf};
        button->click();
        EXPECT_EQ(pdf, dialog->writtenFile());
        dialog->findChild<QPushButton*>("close")->click();
    });
    MemoryData d = data(2);
    OutputRequest request;
    request.destination = Destination::Preview;
    EXPECT_EQ(OutputResult::Done, runReport(fixtureLayout("chart_listing"), d, request));
    ASSERT_FALSE(title.empty());
    EXPECT_EQ((std::vector<std::string>{suggestedFileName(title), suggestedFileName(title)}),
              prompts->offered);
    EXPECT_EQ(std::vector<std::string>{fileBoxCancelled(title, "PDF")}, saidWhileOpen);
    EXPECT_TRUE(std::filesystem::exists(pdf));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(completionMessage(Destination::Pdf, pdf), messages[0].text);
}

// Every screen asks through askReportFileName: a name typed without its
// ending is written and announced with the ending of the chosen output.
TEST_F(ReportOutput, ANameTypedWithoutItsEndingGetsTheEndingOfItsKind) {
    struct Case {
        const char* extension;
        const char* typed;
        const char* written;
    } cases[] = {{"PDF", "gross", "gross.pdf"},      {"CSV", "rows", "rows.csv"},
                 {"XLSX", "sheet", "sheet.xlsx"},    {"XLS", "sheet", "sheet.xlsx"},
                 {"PDF", "KEPT.PDF", "KEPT.PDF"},    {"CSV", "rows.Csv", "rows.Csv"},
                 {"XLS", "ar.xls", "ar.xlsx"},       {"XLS", "AR.XLS", "AR.XLSX"},
                 {"XLS", "ar.xlsx", "ar.xlsx"},      {"PDF", "gross.csv", "gross.csv.pdf"},
                 {"PDF", "year.2024", "year.2024.pdf"}};
    for (const Case& c : cases) {
        prompts->answers = {folder.file(c.typed)};
        EXPECT_EQ(folder.file(c.written), askReportFileName(c.extension))
            << c.extension << " " << c.typed;
    }
    prompts->answers = {};
    EXPECT_EQ("", askReportFileName("PDF"));

    // The run that asks writes and announces the name with its ending.
    const Destination destinations[] = {Destination::Pdf, Destination::Spreadsheet,
                                        Destination::Csv};
    const char* endings[] = {".pdf", ".xlsx", ".csv"};
    for (int i = 0; i < 3; ++i) {
        messages.clear();
        status.clear();
        prompts->answers = {folder.file("typed") + std::to_string(i)};
        MemoryData d = data(2);
        OutputRequest request;
        request.destination = destinations[i];
        ASSERT_EQ(OutputResult::Done, runReport(fixtureLayout("chart_listing"), d, request));
        const std::string written = folder.file("typed") + std::to_string(i) + endings[i];
        EXPECT_TRUE(std::filesystem::exists(written)) << written;
        EXPECT_FALSE(std::filesystem::exists(folder.file("typed") + std::to_string(i)));
        ASSERT_EQ(1u, messages.size());
        EXPECT_NE(std::string::npos, messages[0].text.find("(FILE: " + written + ")"));
        ASSERT_FALSE(status.empty());
        EXPECT_NE(std::string::npos, status.back().find("written to " + written + "."));
    }
}

TEST_F(ReportOutput, ACancelledDialogOrAnEmptyCursorWritesAndAnnouncesNothing) {
    MemoryData some = data(2);
    OutputRequest request;
    request.destination = Destination::Pdf;
    EXPECT_EQ(OutputResult::Cancelled, runReport(fixtureLayout("chart_listing"), some, request));
    // The status line says no file was written, not an earlier run's word.
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(fileBoxCancelled(fixtureLayout("chart_listing").name, "PDF"), status.back());
    MemoryData none = data(0);
    request.fileName = folder.file("empty.pdf");
    EXPECT_EQ(OutputResult::Empty, runReport(fixtureLayout("chart_listing"), none, request));
    EXPECT_FALSE(std::filesystem::exists(request.fileName));
    request.destination = Destination::Printer;
    EXPECT_EQ(OutputResult::Cancelled, runReport(fixtureLayout("chart_listing"), some, request));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReportOutput, AFailedWriteIsNeverAnnounced) {
    MemoryData d = data(1);
    OutputRequest request;
    request.destination = Destination::Csv;
    request.fileName = "/nonexistent-folder/out.csv";
    EXPECT_THROW(runReport(fixtureLayout("chart_listing"), d, request), OutputError);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReportOutput, PrintsThroughThePrintDialogsChoice) {
    prompts->printToFile = folder.file("printed.pdf");
    MemoryData d = data(3);
    OutputRequest request;
    request.destination = Destination::Printer;
    EXPECT_EQ(OutputResult::Done, runReport(fixtureLayout("chart_listing"), d, request));
    std::vector<std::string> pages = pdfPages(prompts->printToFile);
    ASSERT_EQ(1u, pages.size());
    EXPECT_TRUE(hasPhrase(pages[0], "1002 CASH ASSET 10.50"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReportOutput, TheStatusLineSaysWhatWasPrintedOrThatThereWasNothingToList) {
    const Layout layout = fixtureLayout("chart_listing");
    const std::string name = layout.name;
    const struct {
        Destination destination;
        int rows;
        int copies;
        bool printerChosen;
        std::string said;
    } cases[] = {
        {Destination::Printer, 3, 1, true, name + ": 1 page printed."},
        {Destination::Printer, 3, 1, false, name + ": not printed."},
        {Destination::Printer, 0, 1, true, name + ": nothing to list."},
        {Destination::Pdf, 2, 1, true, name + ": written to " + folder.file("said.pdf") + "."},
        {Destination::Pdf, 0, 1, true, name + ": nothing to list."},
    };
    for (const auto& c : cases) {
        status.clear();
        prompts->printToFile = c.printerChosen ? folder.file("printed.pdf") : std::string();
        MemoryData d = data(c.rows);
        OutputRequest request;
        request.destination = c.destination;
        request.copies = c.copies;
        if (c.destination == Destination::Pdf) request.fileName = folder.file("said.pdf");
        runReport(layout, d, request);
        EXPECT_EQ(std::vector<std::string>{c.said}, status) << c.said;
    }
    EXPECT_EQ("LISTING: 12 pages printed, 2 copies.",
              outputStatus("LISTING", Destination::DefaultPrinter, OutputResult::Done, 12, 2, ""));
    EXPECT_EQ("LISTING: 1 page shown.",
              outputStatus("LISTING", Destination::Preview, OutputResult::Done, 1, 1, ""));
}

TEST_F(ReportOutput, APrinterThatIsNotThereIsAnError) {
    MemoryData d = data(1);
    OutputRequest request;
    request.destination = Destination::DefaultPrinter;
    request.printerName = "NO SUCH PRINTER";
    EXPECT_THROW(runReport(fixtureLayout("chart_listing"), d, request), OutputError);
}

// A print to the default printer on a computer without one said "There is
// no default printer." and ended the program. It shows the preview, which
// says why Print is not offered and writes the report to a PDF file.
TEST_F(ReportOutput, WithoutAPrinterAPrintIsPreviewedAndWrittenToAPdfFile) {
    setPrinterCheck([] { return false; });
    EXPECT_FALSE(printerInstalled());
    const std::string pdf = folder.file("instead.pdf");
    prompts->answers = {pdf};
    bool printOffered = true;
    QString why;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog);
        printOffered = dialog->findChild<QPushButton*>("print")->isEnabled();
        auto* note = dialog->findChild<QLabel*>("noPrinter");
        ASSERT_NE(nullptr, note);
        why = note->toolTip();
        dialog->findChild<QPushButton*>("pdf")->click();
        dialog->findChild<QPushButton*>("close")->click();
    });
    MemoryData d = data(3);
    OutputRequest request;
    request.destination = Destination::DefaultPrinter;
    EXPECT_EQ(OutputResult::Done, runReport(fixtureLayout("chart_listing"), d, request));
    EXPECT_FALSE(printOffered);
    EXPECT_EQ(QString(kNoPrinterReason), why);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_TRUE(hasPhrase(pdfPages(pdf).at(0), "1002 CASH ASSET 10.50"));
    ASSERT_EQ(1u, status.size());
    EXPECT_EQ(fixtureLayout("chart_listing").name +
                  ": 1 page shown. No printer is installed on this computer.",
              status[0]);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(completionMessage(Destination::Pdf, pdf), messages[0].text);
    // The preview's PDF file is said in the information box the report
    // screens use, not a stop box.
    EXPECT_EQ(MessageIcon::Information, messages[0].icon);
    EXPECT_EQ(std::string(kCompletionTitle), messages[0].title);
}

TEST_F(ReportOutput, AStackedPictureHoldsEveryPageOneUnderTheOther) {
    // Two pages of 72 x 36 points, each with a filled box in its own place.
    Document document;
    document.width = 72;
    document.height = 36;
    for (double y : {0.0, 18.0}) {
        Page page;
        PageItem box;
        box.kind = ItemKind::Box;
        box.x = 0;
        box.y = y;
        box.w = 72;
        box.h = 18;
        box.penWidth = 18;
        page.items.push_back(box);
        document.pages.push_back(std::move(page));
    }
    const std::string file = folder.file("stacked.png");
    writeStackedPicture(document, file, 72);
    const QImage image(QString::fromStdString(file));
    ASSERT_EQ(QSize(72, 72), image.size());
    // The first page's box at its top, the second page's at its bottom.
    EXPECT_GT(qGray(image.pixel(36, 30)), 128);
    EXPECT_LT(qGray(image.pixel(36, 4)), 128);
    EXPECT_LT(qGray(image.pixel(36, 66)), 128);
    EXPECT_THROW(writeStackedPicture(document, folder.file("stacked.txt")), OutputError);
}

// A report to file stopped part way (its keepGoing, or the watcher the
// program's progress window sets, answering false) writes nothing under
// the chosen name, leaves a file there before as it was and no partial
// file beside it, announces nothing and says it was not printed.
TEST_F(ReportOutput, AReportToFileCancelledPartWayLeavesNoFile) {
    struct Case {
        Destination destination;
        const char* file;
        bool byWatcher;
    } cases[] = {{Destination::Pdf, "out.pdf", false},      {Destination::Spreadsheet, "out.xlsx", false},
                 {Destination::Csv, "out.csv", false},      {Destination::Pdf, "kept.pdf", true},
                 {Destination::Spreadsheet, "kept.xlsx", true}, {Destination::Csv, "kept.csv", true}};
    struct StopAt : RenderWatch {
        std::vector<long long>* seen;
        bool rows(long long done, long long total) override {
            seen->push_back(total);
            return done < 3;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        OutputRequest request;
        request.destination = c.destination;
        request.fileName = folder.file(c.file);
        if (c.byWatcher) {
            std::ofstream before(request.fileName);
            before << "an earlier file";
        }
        std::vector<long long> totals;
        if (c.byWatcher) {
            setRenderWatcher([&](const std::string& name) -> std::unique_ptr<RenderWatch> {
                EXPECT_FALSE(name.empty());
                auto watch = std::make_unique<StopAt>();
                watch->seen = &totals;
                return watch;
            });
        } else {
            request.render.keepGoing = [&](long long done, long long total) {
                totals.push_back(total);
                return done < 3;
            };
        }
        MemoryData d = data(50);
        status.clear();
        EXPECT_EQ(OutputResult::Cancelled, runReport(fixtureLayout("chart_listing"), d, request));
        setRenderWatcher({});
        ASSERT_FALSE(totals.empty());
        // The rows there are to read: twice the rows for a layout that prints
        // its number of pages, once for the CSV copy of the rows.
        EXPECT_EQ(c.destination == Destination::Csv ? 50 : 100, totals.back());
        if (c.byWatcher) {
            std::ifstream after(request.fileName);
            std::string kept((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>());
            EXPECT_EQ("an earlier file", kept);
        } else {
            EXPECT_FALSE(std::filesystem::exists(request.fileName));
        }
        EXPECT_TRUE(messages.empty());
        ASSERT_EQ(1u, status.size());
        EXPECT_NE(std::string::npos, status[0].find("not printed")) << status[0];
    }
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(3, files);  // the earlier files, and nothing partial
}

// Run to its end, the watched report writes its file whole and the watch
// is told every row.
TEST_F(ReportOutput, AWatchedReportRunToItsEndWritesItsFile) {
    long long last = -1;
    OutputRequest request;
    request.destination = Destination::Pdf;
    request.fileName = folder.file("whole.pdf");
    request.render.keepGoing = [&](long long done, long long) {
        last = done;
        return true;
    };
    MemoryData d = data(50);
    EXPECT_EQ(OutputResult::Done, runReport(fixtureLayout("chart_listing"), d, request));
    EXPECT_EQ(100, last);
    EXPECT_TRUE(std::filesystem::exists(request.fileName));
}

// A file written whole keeps the rights of the file it replaces (an
// attachment reserved owner-only stays so), a new name gets the usual
// rights, and a link standing at the partial file's name is removed, never
// written through.
TEST_F(ReportOutput, AFileWrittenWholeKeepsTheRightsOfTheFileItReplaces) {
    namespace fs = std::filesystem;
    const fs::perms usual = [&] {
        const std::string probe = folder.file("probe");
        std::ofstream(probe) << "x";
        return fs::status(probe).permissions();
    }();
    struct Case {
        Destination destination;
        const char* file;
        bool reserved;
    } cases[] = {{Destination::Pdf, "mail.pdf", true},   {Destination::Spreadsheet, "mail.xlsx", true},
                 {Destination::Csv, "mail.csv", true},   {Destination::Pdf, "new.pdf", false},
                 {Destination::Spreadsheet, "new.xlsx", false}};
    const std::string outside = folder.file("outside.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ofstream(outside) << "not to be written";
        OutputRequest request;
        request.destination = c.destination;
        request.fileName = folder.file(c.file);
        if (c.reserved) {
            std::ofstream(request.fileName).close();
            fs::permissions(request.fileName, fs::perms::owner_read | fs::perms::owner_write);
        }
        fs::create_symlink(outside, folder.file(std::string(".") + c.file + ".partial"));
        MemoryData d = data(5);
        EXPECT_EQ(OutputResult::Done, runReport(fixtureLayout("chart_listing"), d, request));
        EXPECT_GT(fs::file_size(request.fileName), 0u);
        EXPECT_EQ(c.reserved ? fs::perms::owner_read | fs::perms::owner_write : usual,
                  fs::status(request.fileName).permissions());
        std::ifstream after(outside);
        std::string kept((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>());
        EXPECT_EQ("not to be written", kept);
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder.file(std::string(".") + c.file + ".partial"))));
    }
}

// The report's own boxes (a file written, a report with nothing to print)
// come up over the window in front, not alone in the middle of the screen.
TEST(ReportMessage, ABoxBelongsToTheWindowInFront) {
    QWidget window;
    window.setGeometry(20, 40, 320, 240);
    window.show();
    QApplication::setActiveWindow(&window);
    QWidget* parent = &window;  // not null: a box that is not seen is a fault
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, box);
        parent = box->parentWidget();
        box->accept();
    });
    showMessage(MessageIcon::Information, "Information", "The file has been written.");
    EXPECT_EQ(&window, parent);
}

}  // namespace
}  // namespace torq::report

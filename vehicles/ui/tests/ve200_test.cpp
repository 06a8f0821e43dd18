// The option sheets screen driven offscreen over a small stock: the list and
// its orders, the inactive box, the price choices, the message buttons and
// the message editor, the logo kept across a reopening, the double-click
// with and without a row, the layout letter, and the sheet written to a PDF
// and read back.
#include "vehicles/ui/ve200.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>

#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "vehicles/company_texts.h"
#include "vehicles/tests/support/vehicle_company.h"
#include "vehicles/ui/ms200.h"

namespace torq::vehicles::ui {
namespace {

using namespace vehicles::testing;
using framework::ui::cbaseform;
using framework::ui::FormContext;
namespace fs = std::filesystem;

// Writes the table out as the small picture file the logo test picks. Binary mode keeps the
// runtime from translating line-end bytes where it would do so. The length comes from sizeof on
// the array itself, because the zeros inside would end a C string early; were the table passed in
// as a pointer, sizeof would give the pointer's size.
void writeBmp(const fs::path& path) {
    const unsigned char bytes[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0,   54,  0,   0, 0,  40,
                                   0,   0,   0,  1, 0, 0, 0, 1, 0, 0,   0,   1,   0, 24, 0,
                                   0,   0,   0,  0, 4, 0, 0, 0, 0, 0,   0,   0,   0, 0,  0,
                                   0,   0,   0,  0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

using torq::testing::pdfText;

// Fixture for the screen tests. The form reaches the application, the messages, the company folder
// and the registry through pointers in `context`. Members are destroyed in reverse order, so
// `form` is declared last and goes before everything it points to.
class Ve200Test : public ::testing::Test {
  protected:
    // Wires the context and keeps a copy of the chooser dialogs. Those are shared state that
    // outlives one test, so a test may put its own function in their place only because the copy
    // is restored afterwards.
    Ve200Test() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gccountry = "CAN";
        registerVe200Forms(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &registry;
        saved = framework::ui::chooserDialogs();
    }
    // The logo test's chooser holds references to locals of its own body, which are gone by the
    // time this runs. Left in place, it would hand the next test dangling references.
    ~Ve200Test() override { framework::ui::chooserDialogs() = saved; }

    // Adds the company row, with `more` appended behind the three base fields. The tests call it
    // before open(), so that values such as de1o1 or de1o3 are in place when the screen starts.
    void settings(db::FieldValues more = {}) {
        db::FieldValues v = {{"de100", text(kCompany)},
                             {"de101", text("MAPLE MOTORS")},
                             {"de102", text("12 KING ST")}};
        v.insert(v.end(), more.begin(), more.end());
        company.add("de001", v);
    }

    // Builds, starts and shows a new screen that `form` owns. A second call destroys the earlier
    // screen, so a reference from the first call must not be used after it. The start is checked
    // with EXPECT because a gtest ASSERT returns without a value and does not compile in a
    // function that returns a reference.
    VE200& open() {
        form = std::make_unique<VE200>(context, nullptr);
        form->setFormClass("misc/ve200");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }

    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        for (const SheetRow& r : form->listedRows()) out.push_back(r.stock);
        return out;
    }

    // Selects the row, then emits the signal by hand instead of simulating two clicks. Directly
    // connected slots run inside the emit, so a modal preview opened by them holds this call until
    // it is closed.
    void doubleClickRow(int row) {
        form->lstVehicles->selectRow(row);
        emit form->lstVehicles->doubleClicked(form->lstVehicles->model()->index(row, 1));
    }

    // Double-clicks `row` (-1: no row) and returns the pages previewed (0:
    // no preview). The watch for the preview ends with the call.
    int printRow(int row, std::function<void()> whilePreviewed = {}) {
        int pages = 0;
        QTimer watch;
        watch.setInterval(5);
        // The preview is modal and holds up the emit further down, so it has to be reached from a
        // timer that ticks in its event loop. A tick that finds no preview does nothing and waits
        // for the next one.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget())) {
                // Stopped before the callback runs, so that events handled in there cannot bring a
                // second tick in for the same dialog.
                watch.stop();
                pages = d->pageCount();
                // Called before reject(), while the print is still under way: the logo test reads
                // a cursor here that belongs to the running print.
                if (whilePreviewed) whilePreviewed();
                d->reject();
            }
        });
        watch.start();
        // A negative row plays a double-click beside the rows, with nothing selected and an
        // invalid index. When no preview comes up, the timer finds nothing and `pages` keeps its
        // 0.
        if (row < 0) {
            form->lstVehicles->clearSelection();
            emit form->lstVehicles->doubleClicked(QModelIndex());
        } else {
            doubleClickRow(row);
        }
        return pages;
    }

    VehicleCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    framework::ui::ChooserDialogs saved;
    std::unique_ptr<VE200> form;
};

// The stock holds one vehicle for each reason to be left out: S1 is inactive and S0 is sold. With
// de1o1 at 9 the order is VE001F, which here runs by VIN: VINA (S3), VINB (S2) and, with the box
// ticked, VINC (S1).
TEST_F(Ve200Test, TheListFollowsTheCompanyOrderAndTheInactiveBoxDropsAChosenOrder) {
    settings({{"de1o1", number(9)}});
    company.vehicle("1", "VINC", "S1", {{"ve119", text("{INACTIVE}")}});
    company.vehicle("2", "VINA", "S3");
    company.vehicle("3", "VINB", "S2");
    company.vehicle("4", "VIN0", "S0", {{"ve110", text("SOLD")}});
    VE200& f = open();
    EXPECT_EQ(QString("Vehicle Option Sheets"), f.windowTitle());
    EXPECT_EQ("VE001F", f.currentOrder());
    EXPECT_EQ((std::vector<std::string>{"S3", "S2"}), listed());
    EXPECT_FALSE(f.chkInActive->isChecked());
    EXPECT_EQ(QString("Display {InActive} Vehicles"), f.chkInActive->toolTip());
    ASSERT_EQ(6u, f.orderButtons.size());
    QTest::mouseClick(f.orderButtons[3], Qt::LeftButton);  // "Stock No."
    EXPECT_EQ("VE001C", f.currentOrder());
    EXPECT_EQ((std::vector<std::string>{"S2", "S3"}), listed());
    // Ticking the box does two things: it adds S1, and it returns from the chosen VE001C to the
    // company's VE001F. S0 stays out, since the box concerns inactive vehicles and not sold ones.
    f.chkInActive->click();
    EXPECT_EQ("VE001F", f.currentOrder());
    EXPECT_EQ((std::vector<std::string>{"S3", "S2", "S1"}), listed());
    // Another order is chosen so that unticking can be seen to drop it too, not just ticking.
    QTest::mouseClick(f.orderButtons[1], Qt::LeftButton);  // "Vehicle Year"
    EXPECT_EQ("VE001B", f.currentOrder());
    f.chkInActive->click();
    EXPECT_EQ("VE001F", f.currentOrder());
    EXPECT_EQ((std::vector<std::string>{"S3", "S2"}), listed());
    EXPECT_EQ(QString("VINA"), f.lstVehicles->item(0, 1)->text());
}

TEST_F(Ve200Test, ThePriceChoicesActAsOneGroup) {
    settings();
    VE200& f = open();
    ASSERT_EQ(5u, f.priceButtons.size());
    EXPECT_TRUE(f.priceButtons[0]->isChecked());
    EXPECT_EQ(QString("KELLY BLUE\nBOOK PRICE"), f.priceButtons[2]->text());
    f.priceButtons[3]->click();
    EXPECT_EQ(PriceChoice::BlackBook, f.priceChoice());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(i == 3, f.priceButtons[size_t(i)]->isChecked()) << i;
    // A second click on the chosen button must leave it on. A button outside an exclusive group
    // could switch itself off here and leave no price chosen.
    f.priceButtons[3]->click();
    EXPECT_TRUE(f.priceButtons[3]->isChecked());
    EXPECT_EQ(PriceChoice::BlackBook, f.priceChoice());
}

// Follows the vehicle's fields into the header: ve101 to ve103 are joined with blanks in rpt112,
// ve116 arrives in rpt115, and ve187 becomes the bracketed line in rpt117 although no price button
// is pressed.
TEST_F(Ve200Test, ADoubleClickPreviewsTheSheetOfTheVehicleAndTheHeaderKeepsIt) {
    settings({{"de1j4", money("299.00")}});
    company.vehicle("1", "VINA", "S1",
                    {{"ve101", number(2022)},
                     {"ve102", text("MAKER")},
                     {"ve103", text("WAGON")},
                     {"ve116", money("25000")},
                     {"ve187", money("21000")},
                     {"ve141", text("1")}});
    VE200& f = open();
    // The double-click without a row comes first, while the header is still blank, so the empty
    // rpt113 below shows that it filled nothing.
    EXPECT_EQ(0, printRow(-1));
    db::Cursor& header = f.session()->cursor("header1");
    EXPECT_EQ("", header.text("rpt113"));
    EXPECT_EQ(1, printRow(0));
    EXPECT_EQ("VINA", header.text("rpt113"));
    EXPECT_EQ("2022 MAKER WAGON", header.text("rpt112"));
    EXPECT_EQ("VEHICLE", header.text("rpt110"));
    EXPECT_EQ(Decimal::parse("25000"), header.decimal("rpt115"));
    EXPECT_EQ("[ BLACK BOOK PRICE:  $21,000.00 ]", header.text("rpt117"));
    // The single "1" in ve141 sets the first option flag, whose name lands in option1.
    EXPECT_EQ("Cassette", header.text("option1"));
    // The picture cursor is closed once the preview has ended, while header1 stays open and can
    // still be read.
    EXPECT_FALSE(f.session()->isOpen("VehiclePicture"));
    // Both message rows exist now.
    EXPECT_EQ("", companyText(company.session(), kCompany, "05").message);
}

TEST_F(Ve200Test, ALayoutLetterOtherThanBlankOrAPrintsNothing) {
    settings({{"de1o3", text("C")}});
    company.vehicle("1", "VINA", "S1");
    open();
    EXPECT_EQ(0, printRow(0));
    // The header holds the vehicle although no page was previewed: the letter stops the print, not
    // the filling. This sets the case apart from a double-click without a row, which leaves rpt113
    // empty.
    EXPECT_EQ("VINA", form->session()->cursor("header1").text("rpt113"));
}

TEST_F(Ve200Test, TheMessageButtonsOpenTheEditorWithTheirCode) {
    settings();
    QStringList opened;
    // A scripted answer takes the editor's place, so no window waits for input. It notes the
    // argument it is opened with and returns no value. `opened` is captured by reference and has
    // to outlive both clicks.
    registry.add("misc/ms200",
                 framework::testing::answering([&](QVariant* argument) -> std::optional<QVariant> {
                     opened << (argument ? argument->toString() : QString());
                     return std::optional<QVariant>();
                 }));
    VE200& f = open();
    QTest::mouseClick(f.cmdTopMessage, Qt::LeftButton);
    QTest::mouseClick(f.cmdBottomMessage, Qt::LeftButton);
    // The codes come in the order of the clicks: 04 for the top message, 05 for the bottom one.
    // Row 04 also carries the name of the logo in its picture field.
    EXPECT_EQ((QStringList{"04", "05"}), opened);
    EXPECT_EQ(1.0, f.windowOpacity());
}

TEST_F(Ve200Test, TheEditorWritesTheMessageOfItsCodeAndCancelLeavesIt) {
    settings();
    // Saving has to come before cancelling. The other way round, the saved text would overwrite a
    // wrongly stored "DISCARDED" and the check after the loop would not notice.
    for (bool save : {true, false}) {
        QVariant code("05");
        // The editor gets the address of `code`, which is declared first and so outlives it. Being
        // on the stack, the editor can still be asked whether it was released after its button
        // closed it.
        MS200 editor(context, &code);
        editor.setFormClass("misc/ms200");
        ASSERT_TRUE(editor.start());
        editor.edtMessage->setPlainText(save ? "FIRST LINE\nSECOND LINE" : "DISCARDED");
        QTest::mouseClick(save ? editor.cmdOK : editor.cmdCancel, Qt::LeftButton);
        EXPECT_TRUE(editor.isReleased());
    }
    // The line break typed as \n is stored as a single \r.
    EXPECT_EQ("FIRST LINE\rSECOND LINE", companyText(company.session(), kCompany, "05").message);
    // The editor shows the stored text again with its line break.
    QVariant code("05");
    MS200 again(context, &code);
    ASSERT_TRUE(again.start());
    EXPECT_EQ(QString("FIRST LINE\nSECOND LINE"), again.edtMessage->toPlainText());
}

TEST_F(Ve200Test, TheChosenLogoIsKeptInThePictureFolderAndSurvivesAReopening) {
    settings();
    company.vehicle("1", "VINA", "S1");
    const fs::path outside = company.root() / "pictures";
    fs::create_directories(outside);
    writeBmp(outside / "LOGO.BMP");
    QString answer;
    QString prompt, caption;
    // The lambda captures `answer` by reference and returns what it holds at the moment of the
    // click, so each step below only changes the variable. An empty answer plays a cancelled
    // dialog.
    framework::ui::chooserDialogs().file = [&](QWidget*, const QString& p, const QString&,
                                               const QString& c) {
        prompt = p;
        caption = c;
        return answer;
    };
    VE200& f = open();
    EXPECT_TRUE(f.imgLogo->isHidden());
    answer = QString::fromStdString((outside / "LOGO.BMP").string());
    QTest::mouseClick(f.cmdChooseLogo, Qt::LeftButton);
    EXPECT_EQ(QString("Filename:"), prompt);
    EXPECT_EQ(QString("Select"), caption);
    EXPECT_EQ("LOGO.BMP", f.logoName());
    EXPECT_FALSE(f.imgLogo->isHidden());
    // The file is looked for under its own name in the company's picture folder, while the row of
    // code 04 holds the bare name without a path.
    EXPECT_TRUE(fs::is_regular_file(companyPictureFolder(company.location()) / "LOGO.BMP"));
    EXPECT_EQ("LOGO.BMP", companyText(company.session(), kCompany, "04").picture);
    std::string logoBytes;
    // The logo's bytes are taken during the preview through the callback, since the print's
    // picture cursors are not kept for later reading.
    EXPECT_EQ(1, printRow(0, [&] {
                  logoBytes = f.session()->cursor("CompanyLogo").text("picturefield");
              }));
    EXPECT_FALSE(logoBytes.empty());
    EXPECT_EQ("*", f.session()->cursor("header1").text("rpt109"));
    f.close();

    // Reopened, the screen shows the same logo; a cancelled dialog keeps it.
    VE200& g = open();
    EXPECT_EQ("LOGO.BMP", g.logoName());
    EXPECT_FALSE(g.imgLogo->isHidden());
    answer.clear();
    QTest::mouseClick(g.cmdChooseLogo, Qt::LeftButton);
    EXPECT_EQ("LOGO.BMP", g.logoName());
    // A file that is no picture is not taken.
    std::ofstream(outside / "NOTES.BMP") << "text";
    // The file exists and has the right extension, so the refusal can only come from its content.
    answer = QString::fromStdString((outside / "NOTES.BMP").string());
    QTest::mouseClick(g.cmdChooseLogo, Qt::LeftButton);
    EXPECT_EQ("LOGO.BMP", g.logoName());
    // "Untitled" clears it, and so does the clear button.
    answer = "C:/Untitled.bmp";
    // The test writes no file of this name, so clearing the logo does not depend on a readable
    // picture.
    QTest::mouseClick(g.cmdChooseLogo, Qt::LeftButton);
    EXPECT_EQ("", g.logoName());
    EXPECT_TRUE(g.imgLogo->isHidden());
    EXPECT_EQ("", companyText(company.session(), kCompany, "04").picture);
    // The logo is chosen once more so that the clear button has something to clear; without this
    // step the checks below would pass before it is pressed.
    answer = QString::fromStdString((outside / "LOGO.BMP").string());
    QTest::mouseClick(g.cmdChooseLogo, Qt::LeftButton);
    QTest::mouseClick(g.cmdClearLogo, Qt::LeftButton);
    EXPECT_EQ("", g.logoName());
    EXPECT_TRUE(g.imgLogo->isHidden());
    EXPECT_EQ("", companyText(company.session(), kCompany, "04").picture);
}

TEST(OptionSheetPdf, TheSheetShowsTheCompanyMessagesDescriptionPriceAndOptionsInOrder) {
    // Swallows the report's messages. The hook is set through a free function and outlasts the
    // test body, which is why it is taken off at the end.
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    VehicleCompany company;
    db::Session& s = company.session();
    company.add("de001", {{"de101", text("MAPLE MOTORS")},
                          {"de102", text("12 KING STREET")},
                          {"de104", text("OTTAWA")},
                          {"de108", text("613-555-0100")},
                          {"de1e6", text("R123456789")}});
    setCompanyMessage(s, kCompany, "04", "WELCOME TO MAPLE");
    setCompanyMessage(s, kCompany, "05", "PRICES PLUS TAXES");
    std::string flags(33, '0');
    // Option numbers count from 1 and string positions from 0, so option 14 sets flags[13]. The
    // order of the numbers in the list has no effect on the string.
    for (int n : {1, 14, 30, 15, 31, 20}) flags[size_t(n - 1)] = '1';
    const long long recno = company.vehicle("1", "1FTVIN0000000042", "S42",
                                            {{"ve101", number(2021)},
                                             {"ve102", text("MAKER")},
                                             {"ve103", text("SEDAN")},
                                             {"ve116", money("18995")},
                                             {"ve141", text(flags)},
                                             {"ve133", number(1)}});
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    // Each layout starts afresh with a newly opened header, and the vehicle is reached again by
    // its record number. The file name carries the layout's name, so the second PDF does not
    // replace the first.
    for (const char* layout : {"INV100", "INV101"}) {
        SCOPED_TRACE(layout);
        openSheetHeader(s, {kCompany, "CAN"});
        db::Cursor& v = s.use("ve001", "sheet");
        v.go(recno);
        fillSheet(s, v, PriceChoice::NoHaggle, {kCompany, "CAN"}, "", "");
        // The vehicle can be closed before the report runs because the report reads from header1,
        // which is selected next.
        s.close("sheet");
        s.select("header1");
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = (company.root() / (std::string(layout) + ".pdf")).string();
        {
            // The inner block ends the life of `rows` before the picture cursors are closed, so no
            // reader is left on the session by then.
            report::SessionData rows(s, "header1");
            ASSERT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(layout), rows, request));
        }
        closeSheetPictures(s);
        const std::string pdf = pdfText(request.fileName);
        for (const char* phrase :
             {"MAPLE MOTORS", "12 KING STREET", "R123456789", "WELCOME TO MAPLE",
              "PRICES PLUS TAXES", "2021 MAKER SEDAN", "1FTVIN0000000042", "NO HAGGLE PRICE",
              "$18,995.00", "Automatic"})
            EXPECT_NE(std::string::npos, pdf.find(phrase)) << phrase << "\n" << pdf;
        size_t at = 0;
        // Each search starts where the previous option was found, so an option printed too early
        // counts as missing. After a miss `at` stays put, and the remaining options are still
        // checked from the last one found.
        for (const char* option : {"Cassette", "Rear Air Conditioning", "Climate Control",
                                   "Cruise Control", "Digital Info Center", "Sunroof"}) {
            const size_t found = pdf.find(option, at);
            EXPECT_NE(std::string::npos, found) << option << "\n" << pdf;
            if (found != std::string::npos) at = found;
        }
    }
    report::setMessageHook(nullptr);
}

}  // namespace
}  // namespace torq::vehicles::ui

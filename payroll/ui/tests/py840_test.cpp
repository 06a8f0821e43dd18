// "Print Federal T4s" driven headless: the start values and ties of its
// choices, the margins remembered per company, the laser slips previewed or
// printed, the continuous forms, the PDF, spreadsheet and CSV files read
// back, and the slips mailed over STARTTLS leaving no file; within 1024 x 768.
#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <QTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "framework/message_service.h"
#include "framework/testing/cancel_after.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/run_progress_dialog.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/test_mail_globals.h"
#include "payroll/ui/py840.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"
#include "platform/value/utf8.h"
#include "shell/de_tables.h"
#include "platform/db/cursor.h"
#include "support/payroll_screen_fixture.h"
#include "support/t4_slip_fixture.h"

namespace torq::payroll::testing {
namespace {

namespace mb = framework::mb;
using torq::testing::hasPhrase;
using torq::testing::pdfPages;
using torq::testing::pdfText;

using framework::testing::CancelAfter;
using framework::testing::CancelInPause;

// Most tests hand slips made in memory straight to print_laserreport or print_dotreport, so the
// outcome does not hang on what the tables hold. Both return the number of slips put out, or -1
// when the run is refused before it starts. Printer, preview and continuous forms are turned into
// PDF files in `dir`, where they can be read back, and the last tests run the file and mail jobs
// without the screen to stop them at an exact point.
class Py840Test : public PayrollScreenTest<PayrollTest> {
  protected:
    void SetUp() override {
        PayrollScreenTest::SetUp();
        ui::registerPy840Form(registry);
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcprovince = "ON";
        // Slips for the mail are written to this folder before they are sent, so slipFilesLeft can
        // look here for any that stayed behind.
        app.appGlobals.gcusertempfiles = dir.path() + "/";
        // The report layer's own messages are swallowed. The hook is set by a free function and
        // would outlast the test, so TearDown clears it.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        // The employer every slip names: its business number and address.
        append("py002", {{"py200", Value::character(kCompany)},
                         {"py208", Value::character("123456789RP0001")}});
        append("de001", {{"de101", Value::character("MAPLE MOTORS")},
                         {"de102", Value::character("1 MAIN ST")},
                         {"de104", Value::character("TORONTO")},
                         {"de105", Value::character("ON")},
                         {"de107", Value::character("M5V 2T6")}});
    }
    void TearDown() override {
        report::setMessageHook({});
        PayrollScreenTest::TearDown();
    }
    std::string file(const char* name) const { return dir.filePath(name).toStdString(); }
    // The company's margin rows, the top of form's unless `withTopOfForm` is false.
    void addMargins(bool withTopOfForm = true) {
        // shown() calls this each time, but the rows must be added once. A test that calls
        // addMargins(false) first therefore keeps shown() from adding "009" later.
        if (marginsAdded_) return;
        marginsAdded_ = true;
        // The values are filled with blanks on the left, the way the screen itself stores a
        // margin.
        for (auto [key, value] : {std::pair{"009", "              2"}, {"010", "              1"}})
            if (withTopOfForm || std::string(key) != "009")
                append("de000", {{"dedealer", Value::character(kCompany)},
                                 {"dekey", Value::character(key)},
                                 {"dedata", Value::character(value)}});
    }
    // Opens the form ready for a test: margins in the table, outputs led to files, no pause
    // between messages, and the year 2024. What a test wants otherwise, such as a pause, must be
    // set after this call.
    ui::py840frm* shown() {
        addMargins();
        auto* f = open<ui::py840frm>("misc/py840");
        if (!f) return nullptr;
        // The pairs hold pointers to the form's own requests, so the loop changes the form and not
        // copies.
        for (auto [request, name] : {std::pair{&f->destinations.printer, "printer.pdf"},
                                     {&f->destinations.preview, "preview.pdf"},
                                     {&f->destinations.continuous, "continuous.pdf"}}) {
            request->destination = report::Destination::Pdf;
            request->fileName = file(name);
        }
        app.appGlobals.gcmailpause = 0;
        f->graphicsFolder = dir.path();
        // A fixed year keeps the results the same whatever the day the tests run on.
        f->spnYr->setValue(2024);
        f->show();
        return f;
    }
    // Trims on the right alone, so the blanks in front of a stored margin can be checked. "(none)"
    // means that the row does not exist.
    std::string stored(const char* key) {
        const std::optional<std::string> text = shell::keyedSetting(*session_, kCompany, key);
        return text ? std::string(utf8::trimRight(*text)) : "(none)";
    }
    // Files of the e-mail left in the temporary folder.
    int slipFilesLeft() const {
        // A file counts when its name contains "-T4.", as in the attachment names made of date,
        // employee number and "-T4.PDF".
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path().toStdString()))
            if (e.path().filename().string().find("-T4.") != std::string::npos) ++n;
        return n;
    }
    // Three slips with a purpose each: the first is the sample itself, the second has an address
    // that cannot be mailed to and a larger amount, and the third shows that a run goes on after
    // the second.
    static std::vector<T4Slip> threeSlips() {
        T4Slip paul = sampleT4Slip("2024", kSecond);
        paul.employee.py102 = "PAUL";
        paul.employee.py103 = "";
        paul.employee.py104 = "LEE";
        paul.employee.py1f4 = "paul.example";  // no at sign
        paul.t4.pya07 = Decimal::parse("98500.00");
        T4Slip wendy = sampleT4Slip("2024", kWeekly);
        wendy.employee.py102 = "WENDY";
        wendy.employee.py104 = "WEEKS";
        return {sampleT4Slip("2024", kFirst), paul, wendy};
    }

    // QTemporaryDir removes the folder with its contents when the fixture is destroyed.
    QTemporaryDir dir;

  private:
    bool marginsAdded_ = false;
};

TEST_F(Py840Test, OpensWithItsStartValuesAndTiesTheSlipKindsToThePaper) {
    ui::py840frm* f = shown();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("MAPLE MOTORS", f->windowTitle().toStdString());
    EXPECT_EQ("", framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768))
                      .join("\n")
                      .toStdString());
    EXPECT_TRUE(f->chkT4->isChecked());
    EXPECT_FALSE(f->chkT4A->isChecked());
    EXPECT_FALSE(f->chkDotMatrix->isChecked());
    EXPECT_TRUE(f->chkT4form3->isChecked());
    EXPECT_EQ("MAPLE MOTORS", f->txtCompanyName->text().toStdString());
    EXPECT_EQ("2", f->txtPrint1->text().trimmed().toStdString());
    EXPECT_EQ("1", f->txtPrint2->text().trimmed().toStdString());
    const QDate today = QDate::currentDate();
    // Opened without shown(), which would set the year to 2024, so that the form's own start year
    // can be seen. In January and February it is the year before: February 2025 gives 2024, March
    // 2025 gives 2025.
    ui::py840frm* fresh = open<ui::py840frm>("misc/py840");
    EXPECT_EQ(today.month() <= 2 ? today.year() - 1 : today.year(), int(fresh->spnYr->value()));
    f = shown();

    // T4A goes out on continuous forms, so choosing it ticks that box and clears the three kinds
    // of laser paper.
    f->chkT4A->click();
    EXPECT_FALSE(f->chkT4->isChecked());
    EXPECT_TRUE(f->chkDotMatrix->isChecked());
    for (auto* paper : {f->chkT4form1, f->chkT4form2, f->chkT4form3})
        EXPECT_FALSE(paper->isChecked());
    f->chkT4->click();
    EXPECT_FALSE(f->chkT4A->isChecked());
    EXPECT_TRUE(f->chkT4form1->isChecked()) << "T4 without paper ticks the pre-printed forms";
    f->chkT4A->click();
    // Choosing a paper while T4A is ticked brings T4 back with that very paper, not with the
    // pre-printed forms that a click on T4 itself would tick.
    f->chkT4form2->click();
    EXPECT_TRUE(f->chkT4->isChecked());
    EXPECT_FALSE(f->chkT4A->isChecked());
    EXPECT_FALSE(f->chkT4form1->isChecked());

    // Tab reaches every control.
    QWidget* w = f->spnYr;
    std::set<QWidget*> reached;
    // Forty steps can pass the starting control again; the set takes the repeats without harm.
    for (int i = 0; i < 40; ++i, w = w->nextInFocusChain()) reached.insert(w);
    for (QWidget* c : std::initializer_list<QWidget*>{
             f->spnYr, f->chkT4, f->chkT4A, f->chkDotMatrix, f->txtPrint1, f->txtPrint2,
             f->chkT4form1, f->chkT4form2, f->chkT4form3, f->cboEmpNo, f->txtCompanyName,
             f->cmbPy001Py123, f->cmdPrint, f->cmdDisplay, f->cmdEmail, f->chkXLS, f->chkPDF,
             f->chkCSV, f->cmdXml, f->cmdExit})
        EXPECT_TRUE(reached.count(c)) << c->objectName().toStdString();
}

// The slips came out with a blank box 54 and no employer's address.
TEST_F(Py840Test, WithoutTheBusinessNumberOrAddressNoSlipIsMadeAndTheScreenThatSetsItIsNamed) {
    {
        // A number cut short is refused like a missing one. It is changed before the form opens.
        db::Cursor& c = session_->use("py002", "no_number");
        c.goTop();
        c.replace("py208", Value::character("12345"));
        session_->close("no_number");
    }
    ui::py840frm* f = shown();
    ASSERT_NE(nullptr, f);
    f->chkT4->setChecked(true);
    messages.expect("correct it in the \"Employer Business Number\" box of Bank File Originators",
                    mb::kAnswerOk);
    // -1 says that the run was refused. It differs from 0, which says that the run went ahead and
    // had no slip to put out.
    EXPECT_EQ(-1, f->print_laserreport(threeSlips(), 0, 0, ui::T4Output::Display));
    EXPECT_FALSE(std::filesystem::exists(file("preview.pdf")));
    {
        // The number is put right again so that the missing city is the one cause left for the
        // second refusal.
        db::Cursor& c = session_->use("py002", "number_again");
        c.goTop();
        c.replace("py208", Value::character("123456789RP0001"));
        session_->close("number_again");
        db::Cursor& d = session_->use("de001", "no_city");
        d.goTop();
        d.replace("de104", Value::character(""));
        session_->close("no_city");
    }
    ui::py840frm* again = shown();
    ASSERT_NE(nullptr, again);
    messages.expect("The employer's address lacks its city: enter it on the \"Company\" page of "
                    "Company Settings (System menu).",
                    mb::kAnswerOk);
    // The continuous forms check the employer's data just as the laser slips do, and leave no file
    // either.
    EXPECT_EQ(-1, again->print_dotreport(threeSlips()));
    EXPECT_FALSE(std::filesystem::exists(file("continuous.pdf")));
    EXPECT_TRUE(messages.allAnswered());
}

// The slip PDF came out with box 45 blank and no word, where the return
// refused it: every laser output of a year with box 45 refuses it alike,
// naming the employee and where the code is set; a year before the box
// was on the slip is not asked for it.
TEST_F(Py840Test, ASlipWithoutItsBox45CodeGoesOutOnNoLaserOutputAsTheReturnRefusesIt) {
    // One slip of three lacks its code, and still the whole run is refused; the two good slips do
    // not go out without it.
    std::vector<T4Slip> slips = threeSlips();
    slips[1].t4.pya50 = " ";
    // One entry for each output tried. The mail has no file name, as there is no output file to
    // look for afterwards.
    const struct {
        ui::T4Output kind;
        const char* file;
    } kinds[] = {{ui::T4Output::Display, "preview.pdf"},
                 {ui::T4Output::Print, "printer.pdf"},
                 {ui::T4Output::Email, nullptr},
                 {ui::T4Output::Pdf, "slips.pdf"},
                 {ui::T4Output::Csv, "slips.csv"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(int(k.kind));
        ui::py840frm* f = shown();
        ASSERT_NE(nullptr, f);
        messages.expect(
            "THE T4 SLIPS WERE NOT MADE:\nEMPLOYEE 000102 PAUL LEE: BOX 45 (DENTAL "
            "BENEFITS) IS NOT SET\n" +
                QString::fromStdString(kBox45Where),
            mb::kAnswerOk);
        // The first `file` is the fixture's method, which puts the folder in front; k.file is the
        // bare name from the table.
        EXPECT_EQ(-1, f->print_laserreport(slips, 0, 0, k.kind, k.file ? file(k.file) : ""));
        EXPECT_TRUE(messages.allAnswered());
        if (k.file) {
            EXPECT_FALSE(std::filesystem::exists(file(k.file)));
        }
        // The status bar gives the same cause as the box, on one line and without the advice on
        // where to set the code.
        EXPECT_EQ(
            "No T4 slips for 2024: EMPLOYEE 000102 PAUL LEE: BOX 45 (DENTAL BENEFITS) IS NOT "
            "SET.",
            host.status.toStdString());
        // Released so that the next output starts from a form of its own.
        f->release();
    }

    // The plain-paper slip of 2022 has no box 45.
    ui::py840frm* f = shown();
    ASSERT_NE(nullptr, f);
    // The form's year must agree with the slip's, since it decides whether box 45 is asked for.
    f->spnYr->setValue(2022);
    T4Slip old = sampleT4Slip("2022");
    old.t4.pya50 = "";
    messages.expect("MESSAGE: CREATION OF .PDF FILE", mb::kAnswerOk);
    // With the code empty, one slip is still written, because 2022 does not ask for it.
    EXPECT_EQ(1, f->print_laserreport({old}, 0, 0, ui::T4Output::Pdf, file("2022.pdf")));
    EXPECT_TRUE(messages.allAnswered());
}

// Plain paper printed box 54 without its program letters "RP".
TEST_F(Py840Test, ThePlainPaperSlipPrintsTheBusinessNumberAsItsBoxHoldsIt) {
    ui::py840frm* f = shown();
    ASSERT_NE(nullptr, f);
    // The rest holds for plain paper, so the start value it relies on is asserted first.
    ASSERT_TRUE(f->chkT4form3->isChecked());
    EXPECT_EQ(3, f->print_laserreport(threeSlips(), 0, 0, ui::T4Output::Display));
    const std::string text = pdfText(file("preview.pdf"));
    EXPECT_TRUE(hasPhrase(text, "123456789RP0001")) << text;
}

TEST_F(Py840Test, MarginsAreStoredOnLeavingTheirBoxAndRefusedOutside0To99) {
    ui::py840frm* f = shown();
    ASSERT_NE(nullptr, f);
    // typeInto tells whether the box took the text. The table is read right afterwards, so the
    // value must have been stored on leaving the box and not on printing.
    EXPECT_TRUE(typeInto(f->txtPrint1, "7"));
    EXPECT_EQ("              7", stored("009"));
    EXPECT_TRUE(typeInto(f->txtPrint2, "12"));
    EXPECT_EQ("             12", stored("010"));
    // 100 is one past the upper limit. The box refuses it, and the 12 stored before stays.
    EXPECT_FALSE(typeInto(f->txtPrint2, "100"));
    EXPECT_EQ("             12", stored("010"));
    // The lower limit is tried the same way: -1 is refused and the 7 stays.
    EXPECT_FALSE(typeInto(f->txtPrint1, "-1"));
    EXPECT_EQ("              7", stored("009"));
}

TEST_F(Py840Test, AMarginWithoutItsRowIsNeitherReadNorStored) {
    // Must come before shown(), which would otherwise add both rows.
    addMargins(false);
    ui::py840frm* f = shown();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("0", f->txtPrint1->text().trimmed().toStdString());
    // The box takes the 5, yet no row is made for it: a margin is kept only where its row exists
    // already.
    EXPECT_TRUE(typeInto(f->txtPrint1, "5"));
    EXPECT_EQ("(none)", stored("009"));
}

TEST_F(Py840Test, TypedMarginsServeTheFormsAndPlainPaperPrintsWithoutThem) {
    ui::py840frm* f = shown();
    ASSERT_NE(nullptr, f);
    // The boxes hold 2 and 1 from the table, but plain paper is ticked, so the margins in use are
    // 0 and 0.
    EXPECT_EQ((std::pair{0, 0}), f->margins());
    f->chkT4form1->click();
    EXPECT_EQ((std::pair{2, 1}), f->margins());
    f->chkT4form2->click();
    EXPECT_EQ((std::pair{2, 1}), f->margins());
    // The top of form moves every element of the slip down by its lines.
    const report::Layout flush = t4SlipLayoutFor(nullptr, "PY840", 0);
    // The last argument is the top of form in lines: 3 lines move an element down by 36, which is
    // 12 for a line.
    const report::Layout lowered = t4SlipLayoutFor(nullptr, "PY840", 3);
    // The loop indexes both lists by the same number, so their sizes must agree first.
    ASSERT_EQ(flush.detail.elements.size(), lowered.detail.elements.size());
    for (size_t i = 0; i < flush.detail.elements.size(); ++i)
        EXPECT_DOUBLE_EQ(flush.detail.elements[i].y + 36, lowered.detail.elements[i].y);
}

TEST_F(Py840Test, PrintAsksForThePreviewOnceAndPrintsOrPreviewsEverySlip) {
    for (int answer : {mb::kAnswerNo, mb::kAnswerYes}) {
        // Files of the pass before are removed, so that a file found below was written in this
        // one.
        std::filesystem::remove(file("printer.pdf"));
        std::filesystem::remove(file("preview.pdf"));
        ui::py840frm* f = shown();
        ASSERT_NE(nullptr, f);
        messages.expect("DO YOU WISH TO PREVIEW T4s PRIOR TO PRINTING ?", answer);
        // The answer sends the run one way or the other: Yes gives the preview and no print, No
        // gives the print and no preview.
        EXPECT_EQ(3, f->print_laserreport(threeSlips(), 0, 0, ui::T4Output::Print));
        EXPECT_TRUE(messages.allAnswered());
        const bool previewed = answer == mb::kAnswerYes;
        EXPECT_EQ(previewed, std::filesystem::exists(file("preview.pdf")));
        EXPECT_EQ(!previewed, std::filesystem::exists(file("printer.pdf")));
        // The printer's last form is the run's last slip; the preview shows
        // the whole run, a slip a page.
        const std::string text = pdfText(file(previewed ? "preview.pdf" : "printer.pdf"));
        EXPECT_TRUE(hasPhrase(text, "WEEKS, WENDY B")) << text;
        if (previewed) {
            const std::vector<std::string> pages = pdfPages(file("preview.pdf"));
            // Asserted before pages[0] is used; a shorter list would be read past its end.
            ASSERT_EQ(3u, pages.size());
            EXPECT_TRUE(hasPhrase(pages[0], "ROY, ANNE B")) << pages[0];
        }
        EXPECT_EQ(std::string("3 T4 slips ") + (previewed ? "shown" : "printed") + " for 2024.",
                  host.status.toStdString());
    }
}

TEST_F(Py840Test, AYearWithoutMaximaIsRefusedAndAT4ARunPrintsNoLaserSlip) {
    ui::py840frm* f = shown();
    ASSERT_NE(nullptr, f);
    // A year for which no tax table exists is refused with a box and -1, before any file is made.
    f->spnYr->setValue(2040);
    messages.expect("NO PAYROLL TAX TABLE FOR 2040", mb::kAnswerOk);
    EXPECT_EQ(-1, f->print_laserreport({sampleT4Slip("2040")}, 0, 0, ui::T4Output::Display));
    EXPECT_FALSE(std::filesystem::exists(file("preview.pdf")));
    f->spnYr->setValue(2024);
    // With T4A chosen the laser run does nothing and returns 0, with no box: it is not an error,
    // there is just no laser slip of that kind.
    f->chkT4A->click();
    EXPECT_EQ(0, f->print_laserreport(threeSlips(), 0, 0, ui::T4Output::Display));
    EXPECT_FALSE(std::filesystem::exists(file("preview.pdf")));
}

TEST_F(Py840Test, ContinuousFormsPrintT4AndT4ASlipsOneAfterTheOther) {
    ui::py840frm* f = shown();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(3, f->print_dotreport(threeSlips()));
    // Four pages in the file: one for the opening line and one for each of the three slips. Hence
    // the 1 taken off.
    EXPECT_EQ(3u, pdfPages(file("continuous.pdf")).size() - 1) << "the opening line's page";
    EXPECT_TRUE(hasPhrase(pdfText(file("continuous.pdf")), "MAPLE MOTORS"))
        << pdfText(file("continuous.pdf"));
    EXPECT_EQ("3 T4 slips printed on continuous forms for 2024.", host.status.toStdString());
    f->chkT4A->click();
    // The second run goes to the same file name, so the text read next is that of the T4A slip.
    EXPECT_EQ(1, f->print_dotreport({sampleT4Slip()}));
    EXPECT_TRUE(hasPhrase(pdfText(file("continuous.pdf")), "52000.00")) << "E less box 20 of the T4A";
    EXPECT_EQ("1 T4A slip printed on continuous forms for 2024.", host.status.toStdString());
}

TEST_F(Py840Test, FileRunsWriteEverySlipWithoutMarginOrSayNoneWasFound) {
    ui::py840frm* f = shown();
    ASSERT_NE(nullptr, f);
    f->chkT4form1->click();  // the paper choice plays no part in the files
    messages.expect("MESSAGE: CREATION OF .PDF FILE HAS BEEN COMPLETED SUCCESSFULLY", mb::kAnswerOk);
    // The slips count 3 although the second has no usable e-mail address; that matters to the mail
    // alone.
    EXPECT_EQ(3, f->print_laserreport(threeSlips(), 5, 5, ui::T4Output::Pdf, file("t4.pdf")));
    const std::vector<std::string> pages = pdfPages(file("t4.pdf"));
    ASSERT_EQ(3u, pages.size());
    EXPECT_TRUE(hasPhrase(pages[0], "ROY, ANNE B"));
    // The plain paper's amounts read as amounts, with their point.
    EXPECT_TRUE(hasPhrase(pages[0], "53500.00")) << pages[0];  // box 14
    // The digits set apart are meant for the boxes of pre-printed forms. Finding them here would
    // mean that the paper ticked above had reached the file.
    EXPECT_FALSE(hasPhrase(pages[0], "5 3 5 0 0 0 0")) << pages[0];
    EXPECT_TRUE(hasPhrase(pages[1], "LEE, PAUL"));
    EXPECT_TRUE(hasPhrase(pages[1], "100000.00")) << pages[1];  // the large box
    EXPECT_TRUE(hasPhrase(pages[2], "WEEKS, WENDY B"));
    EXPECT_TRUE(hasPhrase(pages[0], "T4 Statement of Remuneration Paid")) << "PY842x23";
    EXPECT_TRUE(hasPhrase(pages[0], "188.00")) << "box 16A from 2024 on";
    // The employer's address under its name.
    EXPECT_TRUE(hasPhrase(pages[0], "1 MAIN ST")) << pages[0];
    EXPECT_TRUE(hasPhrase(pages[0], "TORONTO, ON")) << pages[0];
    EXPECT_TRUE(hasPhrase(pages[2], "M5V 2T6")) << pages[2];

    messages.expect("MESSAGE: CREATION OF .CSV FILE", mb::kAnswerOk);
    EXPECT_EQ(3, f->print_laserreport(threeSlips(), 5, 5, ui::T4Output::Csv, file("t4.csv")));
    std::ifstream in(file("t4.csv"));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // One line of headings and one for each of the three slips.
    ASSERT_EQ(4u, lines.size());
    // find returning 0 means that the line begins with this text. In the CSV the year keeps its
    // digits set apart.
    EXPECT_EQ(0u, lines[1].find("\"\",\"MAPLE MOTORS\",\"\",\"\",\"2 0 2 4\","));
    // The file holds pay data, so it must be readable and writable by its owner and by nobody
    // else.
    EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
              std::filesystem::status(file("t4.csv")).permissions());

    messages.expect("MESSAGE: CREATION OF .XLS FILE", mb::kAnswerOk);
    EXPECT_EQ(3, f->print_laserreport(threeSlips(), 0, 0, ui::T4Output::Xls, file("t4.xlsx")));
    EXPECT_FALSE(torq::testing::xlsxCells(file("t4.xlsx")).empty());

    // The slips given are T4 slips, so with T4A ticked none is left to write. The user gets a box,
    // the count is 0, and no empty file is left behind.
    f->chkT4A->click();
    messages.expect("NO T4 SLIPS WERE FOUND FOR 2024", mb::kAnswerOk);
    EXPECT_EQ(0, f->print_laserreport(threeSlips(), 0, 0, ui::T4Output::Pdf, file("none.pdf")));
    EXPECT_FALSE(std::filesystem::exists(file("none.pdf")));
    EXPECT_EQ("No T4 slip written for 2024.", host.status.toStdString());
}

TEST_F(Py840Test, TheYear2022WritesThePlainLayoutOfItsYear) {
    ui::py840frm* f = shown();
    ASSERT_NE(nullptr, f);
    f->spnYr->setValue(2022);
    messages.expect("MESSAGE: CREATION OF .PDF FILE", mb::kAnswerOk);
    EXPECT_EQ(1, f->print_laserreport({sampleT4Slip("2022")}, 0, 0, ui::T4Output::Pdf,
                                      file("2022.pdf")));
    const std::string text = pdfText(file("2022.pdf"));
    EXPECT_TRUE(hasPhrase(text, "ROY, ANNE B")) << text;
    // The counterpart of the 2024 check above: the layout follows the slip's year, and a box that
    // came later must not appear on an older slip.
    EXPECT_FALSE(hasPhrase(text, "16A")) << "PY842x has no box 16A";
    EXPECT_TRUE(hasPhrase(text, "TORONTO, ON")) << text;
}

TEST_F(Py840Test, EachEmployeeIsMailedTheirSlipOverStartTlsAndNoFileIsLeft) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port());
    // The signature picture goes into the folder that shown() sets as graphicsFolder, which is
    // where the mail finds it for the HTML part.
    framework::testing::writeTestSignature(dir.path());
    ui::py840frm* f = shown();
    ASSERT_NE(nullptr, f);
    // The second slip's address has no at sign. Its box is shown, that employee is passed over,
    // and the run goes on to the third, which makes 2 sent out of 3.
    messages.expect("E-MAIL ADDRESS missing and/or non-recognizable for\nEmployee No: (000102)  PAUL LEE",
                    mb::kAnswerOk);
    EXPECT_EQ(2, f->print_laserreport(threeSlips(), 0, 0, ui::T4Output::Email));
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ("(000101)  ANNE B ROY", messages.notices.value(0).toStdString());
    const auto got = server.messages();
    // The messages are indexed from here on, so the count must be right first.
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ("MAPLE MOTORS - Employee T4", got[0]["subject"].toString().toStdString());
    EXPECT_EQ("anne@example.com", got[0]["to"].toString().toStdString());
    EXPECT_EQ("Employee No: (000101)  ANNE B ROY",
              got[0]["text"].toString().trimmed().toStdString());
    // The message has two parts at the top: the body and the attached PDF.
    const QJsonArray top = got[0]["structure"].toObject()["parts"].toArray();
    ASSERT_EQ(2, top.size());
    // The name is made of today's date, the employee number and the suffix, as in
    // 20240315-000101-T4.PDF for 15 March 2024.
    const QString expectedName = QDate::currentDate().toString("yyyyMMdd") + "-000101-T4.PDF";
    EXPECT_EQ(expectedName, top[1].toObject()["filename"].toString());
    // Down through the body: part 0 at the top holds the plain text and then the HTML branch, and
    // that branch holds the HTML and the signature picture.
    const QJsonArray related = top[0].toObject()["parts"].toArray()[1].toObject()["parts"].toArray();
    ASSERT_EQ(2, related.size());
    QString id = related[1].toObject()["contentId"].toString();
    // A Content-ID stands in angle brackets, but a CID link names it without them. For "<abc>" of
    // 5 characters, mid(1, 3) gives "abc".
    id = id.mid(1, id.size() - 2);
    EXPECT_EQ("<HTML><BODY><P>Employee No: (000101)  ANNE B ROY</P><P><IMG SRC=\"CID:" + id +
                  "\" /></P></BODY></HTML>",
              got[0]["html"].toString().trimmed());
    // The PDF was needed only for the sending, so it must be gone once the run is over.
    EXPECT_EQ(0, slipFilesLeft());
    EXPECT_EQ("2 T4 slips sent for 2024.", host.status.toStdString());
}

TEST_F(Py840Test, ARefusedLoginSendsNothingAndLeavesNoFile) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port(), "office@dealer.example",
                                          "wrong-password");
    ui::py840frm* f = shown();
    ASSERT_NE(nullptr, f);
    messages.expect("", mb::kAnswerOk);  // the mail layer's error
    // A login the server turns down counts as 0 sent and not as -1, because the run had already
    // begun.
    EXPECT_EQ(0, f->print_laserreport({sampleT4Slip()}, 0, 0, ui::T4Output::Email));
    EXPECT_TRUE(server.messages().empty());
    // The slip's file has to be removed on this path too, not just after a message was sent.
    EXPECT_EQ(0, slipFilesLeft());
}

TEST_F(Py840Test, TheEmailQuestionAnsweredNoLeavesTheFormOpen) {
    ui::py840frm* f = shown();
    ASSERT_NE(nullptr, f);
    messages.expect(" [E-MAIL] \nARE YOU SURE YOU WISH TO PROCEED AND E-MAIL T4s TO EMPLOYEES?",
                    mb::kAnswerNo);
    f->cmdEmail->click();
    // No keeps the form open, so the same button can be clicked a second time below.
    EXPECT_FALSE(f->isReleased());
    messages.expect("ARE YOU SURE", mb::kAnswerYes);
    f->cmdEmail->click();
    EXPECT_TRUE(f->isReleased());
}

TEST_F(Py840Test, ASlipThatCouldNotBeWrittenIsNotSent) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port());
    // The test never makes this folder, so the slip's PDF cannot be written. It is set before the
    // form opens.
    app.appGlobals.gcusertempfiles = dir.path() + "/missing/";
    ui::py840frm* f = shown();
    ASSERT_NE(nullptr, f);
    messages.expect("could not be written: nothing was sent", mb::kAnswerOk);
    EXPECT_EQ(0, f->print_laserreport({sampleT4Slip()}, 0, 0, ui::T4Output::Email));
    // With no PDF to attach, the message must not go out at all, not even without its attachment.
    EXPECT_TRUE(server.messages().empty());
    EXPECT_EQ("0 T4 slips sent for 2024.", host.status.toStdString());
}

TEST_F(Py840Test, DisplayWithT4AChosenPrintsOnTheContinuousFormsAndCloses) {
    ui::py840frm* f = shown();
    ASSERT_NE(nullptr, f);
    f->chkT4A->click();
    // The button is not handed any slips by the test, and the run reports 0. With T4A ticked,
    // Display leads to the continuous forms instead of the laser preview.
    f->cmdDisplay->click();
    EXPECT_EQ("0 T4A slips printed on continuous forms for 2024.", host.status.toStdString());
    EXPECT_TRUE(f->isReleased());
}

TEST_F(Py840Test, TheFileRunCancelledWritesNoFileAndToItsEndSaysWhatItWrote) {
    // The job is called without the screen, so a test progress can cancel it at an exact count.
    T4SlipRun run;
    run.slips = threeSlips();
    run.year = 2024;
    run.setup = t4SlipSetup(*session_, kCompany, 2024, false);
    // An empty refusal is the condition for the rest: with a refused setup the job would not reach
    // the points where it is to be cancelled.
    ASSERT_EQ("", run.setup.refusal);
    run.companyName = "MAPLE MOTORS";
    const struct {
        T4File kind;
        const char* name;
    } kinds[] = {{T4File::Pdf, "t4.pdf"}, {T4File::Xls, "t4.xlsx"}, {T4File::Csv, "t4.csv"}};
    // The count and the wording pick the moment of the cancel. A run first reports the slips it
    // takes in and then, under other words, the slips written, so the stops fall before the first
    // slip, after two, and during the writing.
    const struct {
        long long after;
        const char* units;
    } stops[] = {{0, "T4 slips"}, {2, "T4 slips"}, {1, "T4 slips written"}};
    for (const auto& k : kinds) {
        const std::string path = file(k.name);
        for (const auto& stop : stops) {
            // CSV has no step of writing slip by slip, so this stop would never be reached.
            if (k.kind == T4File::Csv && stop.after == 1) continue;  // written in one go
            SCOPED_TRACE(std::string(k.name) + " after " + std::to_string(stop.after));
            { std::ofstream(path) << "before"; }
            // The file already holds "before". Finding that text again shows that a cancelled run
            // leaves an earlier file untouched, which is more than not making a new one.
            CancelAfter progress(stop.after, stop.units);
            const framework::RunResult result = writeT4SlipsFile(run, k.kind, path, progress);
            EXPECT_TRUE(result.cancelled);
            EXPECT_EQ("Cancelled: no file was written.", result.note.toStdString());
            EXPECT_EQ("before", torq::testing::readFile(path));
        }
        // The plain progress is never cancelled, so this run goes to its end and replaces the old
        // contents.
        framework::RunProgress progress;
        const framework::RunResult result = writeT4SlipsFile(run, k.kind, path, progress);
        EXPECT_FALSE(result.cancelled);
        EXPECT_EQ("3 T4 slips written for 2024 to " + path + ".", result.note.toStdString());
        EXPECT_NE("before", torq::testing::readFile(path));
    }
    // The PDF is still the one from the first kind's full run, as the later kinds write under
    // other names.
    EXPECT_EQ(3u, pdfPages(file("t4.pdf")).size());
}

TEST_F(Py840Test, TheMailRunCancelledBetweenMessagesKeepsWhatItSentAndSaysSo) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port());
    framework::testing::writeTestSignature(dir.path());
    T4MailRun mail;
    mail.slips.slips = threeSlips();
    mail.slips.year = 2024;
    mail.slips.setup = t4SlipSetup(*session_, kCompany, 2024, false);
    mail.slips.companyName = "MAPLE MOTORS";
    mail.graphicsFolder = dir.path().toStdString();
    app.appGlobals.gcmailpause = 0;
    // Starts at -1, a value no run gives, so that a 0 below must have been set by the run.
    int sent = -1;
    {
        // Cancelled at a count of 0, before the first message, so the server must have received
        // nothing.
        CancelAfter progress(0, "Messages");
        const framework::RunResult result =
            mailT4Slips(mail, app.appGlobals, messages, progress, sent);
        EXPECT_TRUE(result.cancelled);
        EXPECT_EQ("Cancelled: 0 of 3 T4 slips sent; nothing of the rest was sent.",
                  result.note.toStdString());
        EXPECT_EQ(0, sent);
        EXPECT_TRUE(server.messages().empty());
    }
    {
        // Anne's message goes; Paul's box and Wendy's message do not come.
        CancelAfter progress(1, "Messages");
        const framework::RunResult result =
            mailT4Slips(mail, app.appGlobals, messages, progress, sent);
        EXPECT_TRUE(result.cancelled);
        EXPECT_EQ("Cancelled: 1 of 3 T4 slips sent; nothing of the rest was sent.",
                  result.note.toStdString());
        EXPECT_EQ(1, sent);
        // The server keeps its messages through the whole test. This is the first of them, as the
        // block above sent none.
        EXPECT_EQ(1u, server.messages().size());
    }
    {
        // The company's pause of 10 s between two messages ends on Cancel.
        app.appGlobals.gcmailpause = 10;
        // Cancels from within the wait between two messages, so the test does not sit through the
        // 10 seconds.
        CancelInPause progress;
        const framework::RunResult result =
            mailT4Slips(mail, app.appGlobals, messages, progress, sent);
        EXPECT_EQ(1, progress.pauses);
        EXPECT_TRUE(result.cancelled);
        EXPECT_EQ(1, sent);
        // One message from the block before and one from this: the total is 2 although this run
        // sent 1.
        EXPECT_EQ(2u, server.messages().size());
    }
    EXPECT_EQ(0, slipFilesLeft());
    EXPECT_TRUE(messages.allAnswered());
}

// A mail server gone in mid-run (stopped in the pause after the first
// message) ends the run at the first message it cannot take: the slip sent
// stays sent, the rest are not tried, and the run says why in the mail
// layer's words, as a Cancel would leave it.
TEST_F(Py840Test, AMailServerGoneInMidRunStopsTheRunAtTheFirstMessageItCannotTake) {
    // Held in an optional so that it can be destroyed while the run is under way.
    std::optional<mail::testing::TestSmtpServer> server;
    server.emplace();
    // Copied while the server exists, since the message expected later names the port after the
    // server is gone.
    const int port = server->port();
    framework::testing::useTestMailServer(app.appGlobals, port);
    framework::testing::writeTestSignature(dir.path());
    T4MailRun mail;
    mail.slips.slips = threeSlips();
    // A fourth slip with a good address, placed after the one that fails. Without it, stopping at
    // the failure could not be told from simply reaching the end.
    mail.slips.slips.push_back(sampleT4Slip("2024", kFirst));
    mail.slips.year = 2024;
    mail.slips.setup = t4SlipSetup(*session_, kCompany, 2024, false);
    mail.slips.companyName = "MAPLE MOTORS";
    mail.graphicsFolder = dir.path().toStdString();
    // Anything above 0 makes the run call wait() between messages. The override below does not
    // sleep, so no second is lost.
    app.appGlobals.gcmailpause = 1;
    // Uses the pause as the moment to take the server away. Only the first pause does so; later
    // ones would merely be counted.
    struct ServerStopsInPause : framework::RunProgress {
        std::function<void()> stop;
        int pauses = 0;
        void wait(int) override {
            if (++pauses == 1) stop();
        }
    } progress;
    progress.stop = [&] { server.reset(); };
    const std::string unreachable =
        "The mail server 127.0.0.1:" + std::to_string(port) + " cannot be reached.";
    // The boxes come in this order: the second slip's bad address is reported first, then the
    // third slip finds the server gone. The fourth brings no box, because it is not tried.
    messages.expect("E-MAIL ADDRESS missing", mb::kAnswerOk)
        .expect(QString::fromStdString(unreachable), mb::kAnswerOk);
    int sent = -1;
    const framework::RunResult result = mailT4Slips(mail, app.appGlobals, messages, progress, sent);
    EXPECT_EQ(1, sent);
    // One pause, after the message that was sent. The slip without an address and the failed one
    // add none.
    EXPECT_EQ(1, progress.pauses);
    // The run counts as cancelled although nobody pressed Cancel, so a caller treats both early
    // ends alike.
    EXPECT_TRUE(result.cancelled);
    // An index of 0 means that the note begins with this text; more may follow it.
    EXPECT_EQ(0,
              result.note.indexOf("Stopped: 1 of 4 T4 slips sent; the rest were not sent because "
                                  "the mail server could not be used: " +
                                  QString::fromStdString(unreachable)))
        << result.note.toStdString();
    EXPECT_EQ(0, slipFilesLeft());
    EXPECT_TRUE(messages.allAnswered());
}

// The screen's e-mail run keeps the company's pause between two employees
// under its progress window, and Cancel pressed there ends the run at once.
TEST_F(Py840Test, CancelPressedInThePauseBetweenEmployeesEndsTheMailRunThere) {
    mail::testing::TestSmtpServer server;
    framework::testing::useTestMailServer(app.appGlobals, server.port());
    ui::py840frm* f = shown();
    ASSERT_NE(nullptr, f);
    // Set after shown(), which puts the pause back to 0.
    app.appGlobals.gcmailpause = 60;
    QString status;
    // print_laserreport does not return until the run ends, so the click has to come from a timer
    // that fires while the progress window handles events.
    QTimer cancel;
    cancel.setInterval(20);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        auto* d = f->findChild<framework::ui::RunProgressDialog*>();
        // Looks again every 20 ms until the window is up and one message is done. An earlier click
        // would end the run before the pause.
        if (!d || !d->isVisible() || d->completed() < 1) return;
        // Read before the click, which may change the text.
        status = d->lblStatus->text();
        d->cmdCancel->click();
        // Stopped so that Cancel is pressed once.
        cancel.stop();
    });
    cancel.start();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(1, f->print_laserreport(threeSlips(), 0, 0, ui::T4Output::Email));
    // Well under the 60 seconds of the pause, so the run cannot have waited it out.
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_EQ(1u, server.messages().size());
    EXPECT_EQ("Messages: 1 of 3", status.toStdString());
    EXPECT_EQ(0, slipFilesLeft());
    EXPECT_EQ("Cancelled: 1 of 3 T4 slips sent; nothing of the rest was sent.",
              host.status.toStdString());
}

}  // namespace
}  // namespace torq::payroll::testing

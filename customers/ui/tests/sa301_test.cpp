// The quick quote from stock offscreen: the picker each dealer type opens
// and what its answer finds in the stock or the history, the reduced
// recalculation on the screen, the bold captions of the full view, the
// print's layout with and without a vehicle and with a missing picture, the
// equipment lines read back from PDF, and the layout of each face.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "customers/tests/support/customer_company.h"
#include "customers/ui/sa301.h"
#include "customers/ui/tests/support/deal_form_fixture.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "shell/ui/lookup_form.h"

namespace torq::customers::ui {

// Starts the stock quote against a small company with known rows and checks what it shows, what it
// leaves in its session and what it prints. The fixture puts one vehicle in ve001 and another in
// ve001h and replaces both pickers with scripted ones, so a test chooses the vehicle through the
// answer it registers. That has to happen before quote(), which already runs the picker. Output is
// checked by two routes: printed() presses the print button and reads the last status line, while
// pdfOf() fills the tables itself and runs a layout straight to PDF.
void registerDealForms(framework::ui::FormRegistry& forms);

namespace {

namespace fs = std::filesystem;
using namespace customers::testing;
using framework::testing::answering;
using framework::ui::ctextbox;

// Drops the thousands commas, so a box reading "20,000.00" compares equal to "20000.00" and the
// expected amounts can be written plainly.
std::string shown(const ctextbox* box) {
    return box->text().trimmed().remove(',').toStdString();
}

class StockQuoteScreen : public testing::DealFormTest {
  protected:
    StockQuoteScreen() {
        // The dealer type decides which picker opens. NV leads to misc/ve300; the test of the
        // dealer types overwrites it before each quote.
        app.appGlobals.gcdealertype = "NV";
        // The 5 and 8 in de1b1 and de1b2 are the tax percentages behind the expected payments:
        // both are taken on the price itself, so 20000.00 becomes 22600.00 and not the 22680.00 of
        // a tax on a tax.
        company.add("de001", {{"de100", text(kCompany)},
                              {"de101", text("MAPLE MOTORS")},
                              {"de104", text("TORONTO")},
                              {"de105", text("ON")},
                              {"de108", text("905-555-1234")},
                              {"de111", text("905-555-9999")},
                              {"de1b1", money("5")},
                              {"de1b2", money("8")},
                              {"de1c1", money("30")}});
        // The two vehicles differ in table, price and flags, so a figure on the screen or in the
        // print tells which row it was read from.
        company.add("ve001", vehicle("000000000000011", "20000.00", std::string(20, '1')));
        company.add("ve001h", vehicle("000000000000022", "15500.00", "11", 4));
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        // The hook holds this fixture's address and is not owned by it, which is why the
        // destructor must take it off again; a later status line would otherwise be written to a
        // destroyed list.
        report::setStatusHook([this](const std::string& text) { statuses.push_back(text); });
    }
    ~StockQuoteScreen() override {
        report::setStatusHook({});
        report::setMessageHook({});
    }

    // The stock number and the VIN end in the last three of the id's fifteen digits:
    // "000000000000011" gives STK011 and VIN011. Keep ids at least twelve characters long, since
    // substr(12) throws on a shorter one.
    static db::FieldValues vehicle(const std::string& id, const char* price,
                                   const std::string& flags, long long drive = 0) {
        return {{"ve100", text(id)},
                {"ve107", text("VIN" + id.substr(12))},
                {"ve111", text("STK" + id.substr(12))},
                {"ve116", money(price)},
                {"ve141", text(flags)},
                {"ve132", number(drive)}};
    }

    // The pickers answer `answer` and note what opened them.
    void pickerAnswers(const QString& answer) {
        // Both pickers are registered whatever the dealer type, and the noted name shows which one
        // the form chose. The name and the answer are captured by value because the callback runs
        // after this function has returned.
        for (const char* name : {"misc/ve300", "misc/VE300RV"}) {
            const QString picker = name;
            forms.add(name, answering([this, picker, answer](QVariant* argument) {
                          picked << picker + ":" + framework::testing::argumentText(argument);
                          // An empty answer is still returned as a value inside the optional, so
                          // it reaches the form as an empty pick rather than as no result at all.
                          return std::optional<QVariant>(answer);
                      }));
        }
    }

    // Creates, starts and shows the form, giving nullptr when it cannot be created, does not start
    // or is of another type; callers assert on the result before using it. The form class is set
    // before start(), and the form joins the opened list before start() too, so one that fails to
    // start is still listed.
    sa301form* quote() {
        QVariant argument;
        framework::ui::cbaseform* form = forms.create("misc/sa301", context, &argument);
        EXPECT_NE(nullptr, form);
        if (!form) return nullptr;
        form->setFormClass("misc/sa301");
        opened << form;
        if (!form->start()) return nullptr;
        form->move(0, 0);
        form->show();
        // The typing helper moves the focus, which needs an active window, so the form is
        // activated and the pending events are run before a test touches it.
        QApplication::setActiveWindow(form);
        (void)QTest::qWaitForWindowActive(form);
        QCoreApplication::processEvents();
        return dynamic_cast<sa301form*>(form);
    }

    // setText() does not emit editingFinished, so the signal is sent by hand; without it the form
    // would not hear that an entry is complete and would not recalculate.
    static void type(ctextbox* box, const QString& value) {
        box->setFocus();
        box->setText(value);
        emit box->editingFinished();
    }

    // Prints and gives the status line of the preview.
    std::string printed(sa301form* f) {
        // Old lines are cleared first, so the line returned belongs to this print; an empty result
        // means that the print reported nothing. The preview's closing is arranged before the
        // click, because the preview comes up while the click is still being handled.
        statuses.clear();
        framework::testing::whenShown<report::PreviewDialog>(
            [](report::PreviewDialog& preview) { preview.reject(); });
        f->cmdPrint->click();
        return statuses.empty() ? std::string() : statuses.back();
    }

    // Runs the named layout without the button or the preview, so the caller chooses the layout
    // instead of printLayout(). It writes the PDF into the company's own folder and returns the
    // text read back from it.
    std::string pdfOf(sa301form* f, const char* name) {
        f->fillResults();
        const fs::path pdf = company.root() / (std::string(name) + ".pdf");
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = pdf.string();
        {
            // The reader lives in a block of its own so that it is gone before the tables it reads
            // are closed below.
            report::SessionData rows(*f->session(), "tmpResults");
            EXPECT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(name), rows, request));
        }
        // fillResults() leaves its tables open, and on this route no print closes them, so they
        // are closed here.
        for (const char* alias : {"tmpResults", "options", "header1"}) f->session()->close(alias);
        return torq::testing::pdfText(pdf.string());
    }

    QStringList picked;
    std::vector<std::string> statuses;
};

TEST_F(StockQuoteScreen, EachDealerTypeOpensItsPickerWithSearchAndAnyOtherNone) {
    pickerAnswers(QString());
    const std::vector<std::pair<QString, QString>> cases = {{"NV", "misc/ve300:SEARCH"},
                                                            {"CY", "misc/ve300:SEARCH"},
                                                            {"RV", "misc/VE300RV:SEARCH"},
                                                            {"MA", "misc/VE300RV:SEARCH"},
                                                            {"XX", ""}};
    for (const auto& [type, expected] : cases) {
        picked.clear();
        app.appGlobals.gcdealertype = type;
        sa301form* f = quote();
        ASSERT_NE(nullptr, f);
        // The picks are joined with commas, so a second picker opened by the same start would fail
        // the comparison as well as a wrong one.
        EXPECT_EQ(expected.toStdString(), picked.join(",").toStdString()) << type.toStdString();
        EXPECT_TRUE(f->vehicle_id.isEmpty());
        f->release();
    }
}

TEST_F(StockQuoteScreen, APickedVehicleGivesTheMsrPriceAndTheReducedRecalculation) {
    // The first character of an answer tells the table and the rest is the vehicle's id: a blank
    // stands for the stock, an H for the history. The blank must not end up in vehicle_id.
    pickerAnswers(" 000000000000011");
    sa301form* f = quote();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("000000000000011", f->vehicle_id.toStdString());
    EXPECT_FALSE(f->vehicleInHistory);
    EXPECT_EQ("20000.00", shown(f->txtCAL1));
    EXPECT_EQ("20000.00", shown(f->txtCAL3));
    EXPECT_EQ("20000.00", shown(f->txtCAL8));
    // The rate 0 until one is typed: the principal over each term.
    EXPECT_EQ("1666.67", shown(f->txtFinance[1]));
    EXPECT_EQ(nullptr, f->txtCAL10);
    f->GST_Check->click();
    f->PST_Check->click();
    type(f->txtFinanceRate, "6.00");
    // Both taxes raise the principal to 20000.00 x 1.13 = 22600.00. At 6% a year, or 0.5% a month,
    // that is 1945.10 over the 12 months of index 1 and 330.15 over the 84 months of index 13.
    EXPECT_EQ("1945.10", shown(f->txtFinance[1]));
    EXPECT_EQ("330.15", shown(f->txtFinance[13]));
    // The Finance Balance never holds the taxes.
    EXPECT_EQ("20000.00", shown(f->txtCAL8));
}

TEST_F(StockQuoteScreen, AnEmptyOrUnknownPickKeepsZerosAndPrintsTheQuoteWithoutAVehicle) {
    // The second answer is well formed but its id is in neither table; it must end like a
    // cancelled pick, with no vehicle, zero amounts and no message.
    for (const QString& answer : {QString(), QString(" 000000000000099")}) {
        pickerAnswers(answer);
        sa301form* f = quote();
        ASSERT_NE(nullptr, f);
        EXPECT_TRUE(f->vehicle_id.isEmpty());
        for (ctextbox* box : {f->txtCAL1, f->txtCAL3, f->txtCAL8, f->txtFinance[1]})
            EXPECT_EQ("0.00", shown(box)) << box->objectName().toStdString();
        EXPECT_EQ("FN300", f->printLayout().toStdString());
        EXPECT_EQ("Quick Quote: 1 page shown.", printed(f));
        // The print has to close its own working tables, as the next fill uses the same aliases.
        for (const char* alias : {"tmpResults", "options", "header1"})
            EXPECT_FALSE(f->session()->isOpen(alias)) << alias;
        f->release();
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StockQuoteScreen, AHistoryVehiclePrintsTheQuoteFromStockWithItsEquipment) {
    pickerAnswers("H000000000000022");
    sa301form* f = quote();
    ASSERT_NE(nullptr, f);
    EXPECT_TRUE(f->vehicleInHistory);
    EXPECT_EQ("15500.00", shown(f->txtCAL1));
    EXPECT_EQ("FN300B", f->printLayout().toStdString());
    f->fillResults();
    db::Session& data = *f->session();
    db::Cursor& header = data.cursor("header1");
    header.goTop();
    // The first two flags are set, which gives two equipment lines in one field, parted by a
    // carriage return. The drive value 4 comes out separately as 4WD.
    EXPECT_EQ("Cassette\rAM/FM", header.text("option1"));
    EXPECT_EQ("4WD", header.text("option2"));
    db::Cursor& options = data.cursor("options");
    options.goTop();
    EXPECT_EQ("STK022", options.text("ve111"));
    db::Cursor& results = data.cursor("tmpResults");
    EXPECT_EQ("MAPLE MOTORS", results.text("rpt101"));
    EXPECT_EQ("TORONTO, ON", results.text("rpt102"));
    EXPECT_EQ("Tel: 905-555-1234   Fax: 905-555-9999", results.text("rpt103"));
    EXPECT_EQ(45, results.structure().fields[0].width);
    EXPECT_EQ(60, results.structure().fields[2].width);
    // The tables of the direct fill are closed first, so the check after the print speaks only of
    // what the print itself left open.
    for (const char* alias : {"tmpResults", "options", "header1"}) data.close(alias);
    EXPECT_EQ("Quick Quote from Stock: 1 page shown.", printed(f));
    for (const char* alias : {"tmpResults", "options", "header1"})
        EXPECT_FALSE(data.isOpen(alias)) << alias;
}

TEST_F(StockQuoteScreen, APictureIsPrintedOnlyFromAReadablePictureFile) {
    const fs::path png = company.root() / "car.png";
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(png.string())));
    const fs::path notPicture = company.root() / "notes.png";
    { std::ofstream(notPicture) << "not a picture"; }
    struct Case {
        std::string path;
        bool picture;
    };
    // Only the first path leads to an image that can be decoded. The others cover a file that does
    // not exist, a .png holding plain text, a folder and a vehicle without a path; each must still
    // print its page, without a message.
    const std::vector<Case> cases = {{png.string(), true},
                                     {(company.root() / "missing.png").string(), false},
                                     {notPicture.string(), false},
                                     {company.root().string(), false},
                                     {"", false}};
    pickerAnswers(" 000000000000011");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The path is written through the company's own session and the table closed again before
        // the quote opens, so the form's session reads the row as stored for this case.
        db::Cursor& stock = company.session().use("ve001", "fixture_ve001");
        stock.goTop();
        stock.replace("ve108", Value::character(c.path));
        company.session().close("fixture_ve001");
        sa301form* f = quote();
        ASSERT_NE(nullptr, f);
        f->fillResults();
        db::Cursor& picture = f->session()->cursor("VehiclePicture");
        picture.goTop();
        EXPECT_EQ(c.picture, !picture.text("picturefield").empty());
        for (const char* alias : {"tmpResults", "options", "header1"}) f->session()->close(alias);
        EXPECT_EQ("Quick Quote from Stock: 1 page shown.", printed(f));
        f->release();
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StockQuoteScreen, ThePrintedQuoteFromStockShowsTheVehiclesEquipmentLines) {
    pickerAnswers(" 000000000000011");
    sa301form* f = quote();
    ASSERT_NE(nullptr, f);
    const std::string text = pdfOf(f, "FN300B");
    using torq::testing::hasPhrase;
    EXPECT_TRUE(hasPhrase(text, "MAPLE MOTORS")) << text;
    EXPECT_TRUE(hasPhrase(text, "TORONTO, ON")) << text;
    EXPECT_TRUE(hasPhrase(text, "VEHICLE EQUIPMENT")) << text;
    EXPECT_TRUE(hasPhrase(text, "STK011")) << text;
    // This vehicle has twenty flags set, so equipment from along the whole list must appear, not
    // only the first entries.
    for (const char* line : {"Cassette", "Passenger AirBag", "Rear Air Conditioning", "ABS Brakes",
                             "Navigation", "Remote Entry", "Sunroof"})
        EXPECT_TRUE(hasPhrase(text, line)) << line << "\n" << text;
    EXPECT_TRUE(hasPhrase(text, "20,000.00")) << text;
}

TEST_F(StockQuoteScreen, TheFullViewShowsAllTermsWithTheTwelveTwentyFourAndEightyFourInBold) {
    pickerAnswers(QString());
    sa301form* f = quote();
    ASSERT_NE(nullptr, f);
    int shownTerms = 0;
    // isVisibleTo() asks whether the box itself is hidden within the form, so the count does not
    // depend on the form being on the screen.
    for (ctextbox* box : f->txtFinance) shownTerms += box->isVisibleTo(f) ? 1 : 0;
    EXPECT_EQ(7, shownTerms);
    f->chkToggleOnOff->click();
    for (int k = 0; k < kQuoteTerms; ++k) {
        const int months = quoteTermMonths(k);
        const bool bold = months == 12 || months == 24 || months == 84;
        EXPECT_TRUE(f->txtFinance[k]->isVisibleTo(f)) << months;
        EXPECT_EQ(bold, f->lblFinance[k]->font().bold()) << months;
        EXPECT_EQ(bold, f->txtFinance[k]->font().bold()) << months;
    }
    f->chkToggleOnOff->click();
    // Index 1 is the 12 month term, bold in the full view; switching back must take the bold off
    // again.
    EXPECT_FALSE(f->lblFinance[1]->font().bold());
}

TEST_F(StockQuoteScreen, EachFaceFitsA1024x768ScreenWithoutThePlainQuotesExtraControls) {
    pickerAnswers(QString());
    sa301form* f = quote();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Quick Quote", f->windowTitle().toStdString());
    for (const char* absent : {"txtCAL10", "txtEffectiveRate", "cmbTerm", "txtFirstPayment",
                               "txtBuyout", "chkSelectCustomer", "cmdEXPANDscreen", "optForms"})
        EXPECT_EQ(nullptr, f->findChild<QWidget*>(absent)) << absent;
    // The form is moved back to the corner before each measurement because the faults are taken
    // against a fixed 1024x768 area, and the events are run so that a change of face has settled.
    // The faults come back as text, so a failure lists them.
    const auto faults = [&] {
        f->move(0, 0);
        QCoreApplication::processEvents();
        return framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n");
    };
    EXPECT_EQ("", faults().toStdString()) << "compact";
    f->chkToggleOnOff->click();
    EXPECT_EQ("", faults().toStdString()) << "full";
    f->cmdOptions->click();
    EXPECT_EQ("", faults().toStdString()) << "options";
}

TEST_F(StockQuoteScreen, TheLeaseSwitchClosesTheQuoteWhenTheBreakdownIsClosedByItsWindow) {
    pickerAnswers(QString());
    // The answer of the breakdown decides the quote's fate: after 1 it stays open with the typed
    // price, after 0 it is released. The second registration below has to take the place of this
    // one.
    forms.add("misc/sa310", answering(QVariant(1)));
    sa301form* f = quote();
    ASSERT_NE(nullptr, f);
    type(f->txtCAL1, "12000.00");
    f->cmdType->click();
    EXPECT_FALSE(f->isReleased());
    EXPECT_EQ("12000.00", shown(f->txtCAL1));
    forms.add("misc/sa310", answering(QVariant(0)));
    f->cmdType->click();
    EXPECT_TRUE(f->isReleased());
}

}  // namespace
}  // namespace torq::customers::ui

// The quick quote's dealership forms offscreen: the form-level Print
// previews the chosen form from cursors built afresh for each print and
// closed after it, says on the status bar what it showed, lists no empty
// schedule, prints without a missing header picture, and each form's
// wording and figures read back from PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <sstream>

#include "customers/quote_forms.h"
#include "customers/tests/support/customer_company.h"
#include "customers/ui/sa300.h"
#include "customers/ui/tests/support/deal_form_fixture.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/render.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "shell/ui/lookup_form.h"

namespace torq::customers::ui {

void registerDealForms(framework::ui::FormRegistry& forms);

namespace {

namespace fs = std::filesystem;
using namespace customers::testing;
using framework::ui::ctextbox;
using torq::testing::hasPhrase;

const char* const kCursors[] = {kFormCompany, kFormSchedule, kFormCustomer, kFormPicture};

class QuickQuoteForms : public testing::DealFormTest {
  protected:
    QuickQuoteForms() {
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaddress = "12 KING STREET, TORONTO";
        company.add("de001", {{"de100", text(kCompany)},
                              {"de1b1", money("5.000")},
                              {"de1b2", money("8.000")},
                              {"de1c1", money("30")},
                              {"de108", text("905-555-1234")},
                              {"de111", text("905-555-9999")}});
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        report::setStatusHook([this](const std::string& line) { statuses.push_back(line); });
    }
    ~QuickQuoteForms() override {
        report::setStatusHook({});
        report::setMessageHook({});
        if (form && !form->isReleased()) form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete form.data();
    }

    sa3form* quote() {
        QVariant argument;
        framework::ui::cbaseform* created = forms.create("misc/sa300", context, &argument);
        if (!created) return nullptr;
        created->setFormClass("misc/sa300");
        form = created;
        if (!created->start()) return nullptr;
        created->move(0, 0);
        created->show();
        QApplication::setActiveWindow(created);
        (void)QTest::qWaitForWindowActive(created);
        QCoreApplication::processEvents();
        return dynamic_cast<sa3form*>(created);
    }

    static void type(ctextbox* box, const QString& value) {
        box->setFocus();
        box->setText(value);
        emit box->editingFinished();
    }

    // 20000.00 at 6 % over the chosen term; GST and PST when `taxed`.
    sa3form* quoteOf20000(bool taxed, const QString& term = "12") {
        sa3form* f = quote();
        if (!f) return nullptr;
        f->cmbTerm->setValue(term);
        if (taxed) {
            f->GST_Check->setChecked(true);
            f->PST_Check->setChecked(true);
        }
        type(f->txtCAL1, "20000.00");
        type(f->txtFinanceRate, "6.00");
        return f;
    }

    void picturePath(const std::string& path) {
        db::Cursor& de001 = company.session().use("de001", "fixture_de001");
        de001.goTop();
        de001.replace("de1p2", text(path));
        company.session().close("fixture_de001");
    }

    // The form of `option` as the screen would print it, written to PDF
    // through the report engine and read back.
    std::string formText(sa3form* f, int option) {
        db::Session& data = *f->session();
        buildDealershipFormCursors(data, f->formInput());
        const fs::path pdf = company.root() / (dealershipFormLayout(option) + ".pdf");
        const report::LayoutStore store({torq::testing::programFiles() / "output"});
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = pdf.string();
        {
            report::SessionData rows(data,
                                     option == kAmortizationForm ? kFormSchedule : kFormCompany);
            EXPECT_EQ(report::OutputResult::Done,
                      report::runReport(store.load(dealershipFormLayout(option)), rows, request));
        }
        closeDealershipFormCursors(data);
        return torq::testing::pdfText(pdf.string());
    }

    // What the preview of the next print holds: its pages and the row counts
    // of the cursors while it is shown.
    struct Shown {
        int pages = 0;
        long long scheduleRows = -1;
        int companyColumns = 0;
        bool allOpen = false;
    };
    Shown printAndWatch(sa3form* f, QPushButton* button) {
        Shown shown;
        framework::testing::whenShown<report::PreviewDialog>([&](report::PreviewDialog& preview) {
            db::Session& data = *f->session();
            shown.pages = preview.pageCount();
            shown.allOpen = true;
            for (const char* alias : kCursors) shown.allOpen = shown.allOpen && data.isOpen(alias);
            if (data.isOpen(kFormSchedule)) shown.scheduleRows = data.cursor(kFormSchedule).count();
            shown.companyColumns = data.cursor(kFormCompany).fieldCount();
            preview.reject();
        });
        button->click();
        return shown;
    }

    QPointer<framework::ui::cbaseform> form;
    std::vector<std::string> statuses;
};

TEST_F(QuickQuoteForms, PrintPreviewsEachChosenFormSaysSoAndClosesItsCursors) {
    sa3form* f = quoteOf20000(false);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(1, f->optForms->value());
    EXPECT_TRUE(f->cmdPrintForm->isEnabled());
    for (int option = 1; option <= kDealershipForms; ++option) {
        f->optForms->setValue(option);
        statuses.clear();
        const Shown shown = printAndWatch(f, f->cmdPrintForm);
        EXPECT_EQ(1, shown.pages) << option;
        EXPECT_TRUE(shown.allOpen) << option;
        EXPECT_EQ(12, shown.scheduleRows) << option;
        ASSERT_EQ(1u, statuses.size()) << option;
        EXPECT_EQ(dealershipFormCaption(option) + ": 1 page shown.", statuses.front());
        for (const char* alias : kCursors) EXPECT_FALSE(f->session()->isOpen(alias)) << alias;
    }
    EXPECT_TRUE(messages.shown.empty());
    // Printing read the screen, never changed it.
    EXPECT_EQ("20000.00", f->txtCAL8->text().trimmed().toStdString());
    EXPECT_EQ(7, f->optForms->value());
}

TEST_F(QuickQuoteForms, AQuotePrintThenTwoFormPrintsEachGetTheirOwnFreshCursors) {
    sa3form* f = quoteOf20000(false, "96");
    ASSERT_NE(nullptr, f);
    printAndWatch(f, f->cmdPrint);
    f->optForms->setValue(kAmortizationForm);
    const Shown schedule = printAndWatch(f, f->cmdPrintForm);
    EXPECT_EQ(96, schedule.scheduleRows);
    EXPECT_EQ(3, schedule.companyColumns);
    EXPECT_LT(1, schedule.pages);
    f->cmbTerm->setValue("06");
    emit f->cmbTerm->activated(0);
    f->optForms->setValue(7);
    const Shown payout = printAndWatch(f, f->cmdPrintForm);
    EXPECT_EQ(6, payout.scheduleRows);
    EXPECT_EQ(3, payout.companyColumns);
    ASSERT_EQ(3u, statuses.size());
    EXPECT_EQ("Quick Quote: 1 page shown.", statuses[0]);
    EXPECT_EQ("Amortization Table {Contract}: " + std::to_string(schedule.pages) + " pages shown.",
              statuses[1]);
    EXPECT_EQ("Contract Payout Quotation: 1 page shown.", statuses[2]);
}

TEST_F(QuickQuoteForms, AScheduleWithoutRowsIsNotShownAndTheStatusBarSaysNothingToList) {
    sa3form* f = quoteOf20000(false);
    ASSERT_NE(nullptr, f);
    f->cmbTerm->setRows({});  // a list holding no term
    f->optForms->setValue(kAmortizationForm);
    // A preview, were one shown, is noted and closed; the watch ends with
    // the test.
    bool previewed = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* preview =
                qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget())) {
            previewed = true;
            preview->reject();
        }
    });
    watch.start();
    f->cmdPrintForm->click();
    QTest::qWait(30);
    watch.stop();
    EXPECT_FALSE(previewed);
    ASSERT_EQ(1u, statuses.size());
    EXPECT_EQ("Amortization Table {Contract}: nothing to list.", statuses.front());
    EXPECT_TRUE(messages.shown.empty());
    for (const char* alias : kCursors) EXPECT_FALSE(f->session()->isOpen(alias)) << alias;
}

TEST_F(QuickQuoteForms, TheHeaderPictureDrawsFromAReadableFileAndAMissingOneIsLeftOut) {
    const fs::path logo = company.root() / "header.png";
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(QString::fromStdString(logo.string())));
    struct Case {
        std::string path;
        int pictures;
    } cases[] = {{logo.string(), 1}, {(company.root() / "gone.png").string(), 0}, {"", 0}};
    sa3form* f = quoteOf20000(false);
    ASSERT_NE(nullptr, f);
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    for (const Case& c : cases) {
        picturePath(c.path);
        buildDealershipFormCursors(*f->session(), f->formInput());
        report::Document doc;
        {
            report::SessionData rows(*f->session(), kFormCompany);
            doc = report::renderDocument(store.load("FN400a"), rows);
        }
        ASSERT_EQ(1u, doc.pages.size()) << c.path;
        int pictures = 0;
        for (const report::PageItem& item : doc.pages.front().items)
            if (item.kind == report::ItemKind::Picture && item.image) ++pictures;
        EXPECT_EQ(c.pictures, pictures) << c.path;
        closeDealershipFormCursors(*f->session());
    }
    // The screen's print goes on without the missing picture.
    picturePath((company.root() / "gone.png").string());
    statuses.clear();
    EXPECT_EQ(1, printAndWatch(f, f->cmdPrintForm).pages);
    ASSERT_EQ(1u, statuses.size());
    EXPECT_EQ("Check List for In-House Deals: 1 page shown.", statuses.front());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(QuickQuoteForms, TheAmortizationTableWithTaxesEndsAtZeroBeforeItsLastRow) {
    sa3form* f = quoteOf20000(true);
    ASSERT_NE(nullptr, f);
    const std::string pdf = formText(f, kAmortizationForm);
    EXPECT_TRUE(hasPhrase(pdf, "Amortization Table {Contract}")) << pdf;
    EXPECT_TRUE(hasPhrase(pdf, "MAPLE MOTORS")) << pdf;
    EXPECT_TRUE(hasPhrase(pdf, "Page 1 of 1")) << pdf;
    // The schedule's rows: the payment number and four amounts.
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(pdf);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
        if (w.size() == 5 && w[0] == std::to_string(rows.size() + 1)) rows.push_back(w);
    }
    ASSERT_EQ(12u, rows.size()) << pdf;
    EXPECT_EQ("100.00", rows[0][2]);  // the first month's interest on 20000.00
    EXPECT_EQ("0.00", rows[10][4]);   // paid off at the eleventh payment
    EXPECT_NE("0.00", rows[10][1]);
    EXPECT_EQ((std::vector<std::string>{"12", "0.00", "0.00", "0.00", "0.00"}), rows[11]);
}

TEST_F(QuickQuoteForms, ThePayoutQuotationPrintsTheSixFigures) {
    sa3form* f = quoteOf20000(false);
    ASSERT_NE(nullptr, f);
    // Finance Due and the penalty fee at 0.
    const DealershipFormInput in = f->formInput();
    const PayoutQuotation q =
        payoutQuotation(in.financeBalance, in.financeRate, in.financeDue, in.buyout, in.penaltyFee);
    EXPECT_EQ(Decimal::parse("100.00"), q.monthlyInterest);
    const std::string pdf = formText(f, 7);
    for (const char* phrase : {"Contract Payout Quotation", "Daily Interest $3.29",
                               "Per Diem Charge (15 days) $49.35", "Payout (Finance Due) $0.00",
                               "Payments Due $0.00", "Penalty Fee $0.00", "Total Payout $49.35"})
        EXPECT_TRUE(hasPhrase(pdf, phrase)) << phrase << "\n" << pdf;
}

TEST_F(QuickQuoteForms, EachFormPrintsItsWordingTheCompanyAndTheChosenCustomer) {
    company.customer("C100", "2HGFA16588H512345",
                     {{"cu102", text("JANE")},
                      {"cu104", text("DOE")},
                      {"cu106", text("4 ELM ROAD")},
                      {"cu108", text("GUELPH")},
                      {"cu109", text("ON")},
                      {"cu111", text("N1H 2K3")},
                      {"cu112", text("519-555-0112")},
                      {"cu115", text("519-555-0115")},
                      {"cu145", number(2019)},
                      {"cu146", text("HONDA")},
                      {"cu147", text("CIVIC")}});
    sa3form* f = quoteOf20000(false);
    ASSERT_NE(nullptr, f);
    f->txtSALESaccount = "C100";
    const std::vector<std::vector<const char*>> wording = {
        {"Documents received before delivery", "JANE DOE", "2019 HONDA CIVIC", "2HGFA16588H512345"},
        {"I, JANE DOE, authorize my employer", "MAPLE MOTORS my employment", "519-555-0112"},
        {"Loss payee", "2HGFA16588H512345", "4 ELM ROAD", "GUELPH ON N1H 2K3"},
        {"Reference 1", "Reference 4", "JANE DOE", "519-555-0112"},
        {"Employment and income", "Further tel. 519-555-0115", "Last name DOE", "Make HONDA"},
        {"Payment No.", "Customer JANE DOE", "Page 1 of 1"},
        {"Total Payout", "JANE DOE", "2HGFA16588H512345", "$3.29"},
    };
    for (int option = 1; option <= kDealershipForms; ++option) {
        const std::string pdf = formText(f, option);
        EXPECT_TRUE(hasPhrase(pdf, dealershipFormCaption(option))) << option << "\n" << pdf;
        EXPECT_TRUE(hasPhrase(pdf, "MAPLE MOTORS")) << option;
        EXPECT_TRUE(hasPhrase(pdf, "12 KING STREET, TORONTO")) << option;
        EXPECT_TRUE(hasPhrase(pdf, "Tel: 905-555-1234 Fax: 905-555-9999")) << option;
        for (const char* phrase : wording[size_t(option - 1)])
            EXPECT_TRUE(hasPhrase(pdf, phrase)) << option << ": " << phrase << "\n" << pdf;
    }
}

TEST_F(QuickQuoteForms, WithoutACustomerTheFormsPrintBlankCustomerFieldsAndThePayoutFigures) {
    company.customer("C100", "2HGFA16588H512345", {{"cu104", text("DOE")}});
    sa3form* f = quoteOf20000(false);
    ASSERT_NE(nullptr, f);
    for (int option : {1, 5, 7}) {
        const std::string pdf = formText(f, option);
        EXPECT_EQ(std::string::npos, pdf.find("DOE")) << option;
        EXPECT_EQ(std::string::npos, pdf.find("2HGFA16588H512345")) << option;
        EXPECT_TRUE(hasPhrase(pdf, dealershipFormCaption(option))) << option;
        if (option == 7) {
            EXPECT_TRUE(hasPhrase(pdf, "Daily Interest $3.29")) << pdf;
        }
    }
}

}  // namespace
}  // namespace torq::customers::ui

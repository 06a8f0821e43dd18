// The look-up's quotation register and chart buttons driven offscreen: Print
// previews, Export asks for a name until it has no blank, writes exactly
// that file and closes the look-up, Import does nothing, and the chart
// buttons write their pictures into the user's temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <memory>

#include "customers/tests/support/customer_company.h"
#include "customers/ui/cu_srch.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/printers.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/report/tests/support/report_test_support.h"

namespace torq::customers::ui {
namespace {

using namespace customers::testing;
namespace fs = std::filesystem;
namespace mb = framework::mb;

// File names answered in turn; empty once they run out (cancelled).
class ScriptedNames : public report::OutputPrompts {
  public:
    explicit ScriptedNames(std::deque<std::string> names) : names_(std::move(names)) {}
    // The extension is recorded before the answers are checked, so a cancelled request still
    // counts in kinds. Each call uses up one answer: with two names queued, a third request would
    // get the empty string.
    std::string askFileName(const std::string& extension) override {
        kinds.push_back(extension);
        if (names_.empty()) return {};
        std::string next = names_.front();
        names_.pop_front();
        return next;
    }
    bool askPrinter(QPrinter&) override { return false; }
    std::vector<std::string> kinds;

  private:
    std::deque<std::string> names_;
};

// Each test gets its own company data, folders and form. A test enters its records first, queues
// any file names, then opens the form and clicks.
class CuSrchRegister : public ::testing::Test {
  protected:
    CuSrchRegister() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE RIDGE MOTORS";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        // The folder setting ends in a slash and two blanks. The chart test still finds the
        // pictures directly in this folder, so the form has to cope with the padding.
        app.appGlobals.gcusertempfiles = QString::fromStdString(temp.path().string()) + "/  ";
        registerCuSrchForm(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &registry;
        company.add("de001", {{"de100", text(kCompany)}, {"de101", text("MAPLE RIDGE MOTORS")}});
        company.add("de002", {});
    }
    // The prompts are installed through a free function rather than held by the fixture, so
    // without this reset one test's scripted names would still be in place for the next.
    ~CuSrchRegister() override { report::setOutputPrompts(nullptr); }

    // Dates count back from today, so the distance to the form's date range stays the same
    // whenever the tests run.
    void quote(const std::string& number, int daysAgo) {
        company.customer(number, "",
                         {{"cu175", Value::date(Date::today().addDays(-daysAgo))},
                          {"cu176", text("10:00")},
                          {"cu104", text("SMITH")},
                          {"cu171", text("AB")}});
    }

    // The fixture owns the form, and a second call destroys the previous one, so references from
    // earlier calls must not be used afterwards. A failed start is reported but does not stop the
    // test.
    CU_SRCH& open(const QString& mode) {
        QVariant argument = mode;
        form = std::make_unique<CU_SRCH>(context, &argument);
        form->setFormClass("cu_srch");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }

    // The caller may drop the returned pointer; it is only needed to read which extensions were
    // asked for.
    std::shared_ptr<ScriptedNames> names(std::deque<std::string> answers) {
        auto prompts = std::make_shared<ScriptedNames>(std::move(answers));
        report::setOutputPrompts(prompts);
        return prompts;
    }

    std::vector<std::string> files(const fs::path& folder) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder))
            out.push_back(e.path().filename().string());
        // Directory iteration has no guaranteed order, so sorting is what lets tests compare
        // against a literal list.
        std::sort(out.begin(), out.end());
        return out;
    }

    CustomerCompany company;
    // Pictures go to one folder and exported registers to the other, so each listing can be
    // checked exactly.
    report::testing::TempFolder temp;
    report::testing::TempFolder exports;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    // Declared last so that it is destroyed first, while the context and the application, messages
    // and registry it points to still exist.
    std::unique_ptr<CU_SRCH> form;
};

TEST_F(CuSrchRegister, ExportAsksAgainWhileTheNameHasABlankThenWritesItAndCloses) {
    quote("Q-0000001", 10);
    quote("Q-0000002", 400);  // outside the year the range starts with
    const std::string file = exports.file("quotes.CSV");
    auto prompts = names({exports.file("my quotes.CSV"), file});
    CU_SRCH& f = open("SHOWROOMQUOTE");
    f.cmdExport->click();
    EXPECT_EQ((std::vector<std::string>{"CSV", "CSV"}), prompts->kinds);
    EXPECT_EQ((std::vector<std::string>{"quotes.CSV"}), files(exports.path()));
    const auto cells = report::testing::xlsxCells(file);
    // One row precedes the single quotation in range; the one from 400 days ago would have made
    // three. The assertion also guards the access to cells[1], where index 26 is the 27th column.
    ASSERT_EQ(2u, cells.size());
    EXPECT_EQ("Q-0000001", cells[1][26]);
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ(QVariant(QString("EXIT")), f.uRetVal());
    EXPECT_TRUE(f.lcprintername.isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CuSrchRegister, ACancelledDialogWritesNothingAndTheLookUpStays) {
    quote("Q-0000001", 10);
    names({});
    CU_SRCH& f = open("SHOWROOMQUOTEx");
    f.cmdExport->click();
    EXPECT_FALSE(f.isReleased());
    EXPECT_TRUE(files(exports.path()).empty());
}

TEST_F(CuSrchRegister, NoQuotationInTheRangeWritesNoFileAndStillCloses) {
    quote("Q-0000001", 10);
    names({exports.file("quotes.xls")});
    CU_SRCH& f = open("SHOWROOMQUOTE");
    // Moving the start to 5 days ago leaves the quotation from 10 days ago outside the range.
    f.txtDate1->setValue(Value::date(Date::today().addDays(-5)));
    f.cmdExport->click();
    EXPECT_TRUE(files(exports.path()).empty());
    EXPECT_TRUE(f.isReleased());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CuSrchRegister, AFileThatCannotBeWrittenShowsTheWritersError) {
    quote("Q-0000001", 10);
    names({(exports.path() / "missing" / "quotes.xls").string()});
    CU_SRCH& f = open("SHOWROOMQUOTE");
    // The answer has to be queued before the click, because the message appears while the click is
    // being handled.
    messages.expect("cannot be written", mb::kAnswerOk);
    f.cmdExport->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(fs::exists(exports.path() / "missing"));
}

TEST_F(CuSrchRegister, PrintPreviewsTheRegisterAndImportDoesNothing) {
    quote("Q-0000001", 10);
    CU_SRCH& f = open("SHOWROOMQUOTE");
    // Minus one stands for no preview seen, which keeps it distinct from a preview with zero
    // pages.
    int pages = -1;
    // The click does not return while the modal preview is open, so the timer is set beforehand
    // and fires inside the preview's event loop, where it reads the page count and closes it.
    // Without it the test would hang.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget());
        if (preview) {
            pages = preview->pageCount();
            preview->reject();
        }
    });
    f.cmdPrint->click();
    EXPECT_EQ(1, pages);
    EXPECT_FALSE(f.isReleased());
    EXPECT_FALSE(f.session()->isOpen("results"));
    // nothing in the range: no preview at all
    f.txtDate2->setValue(Value::date(Date::today().addDays(-20)));
    // The range now ends 20 days ago, so the quotation from 10 days ago is too recent for it.
    bool previewed = false;
    QTimer::singleShot(0, [&] {
        if (auto* w = QApplication::activeModalWidget(); qobject_cast<report::PreviewDialog*>(w)) {
            previewed = true;
            static_cast<QDialog*>(w)->reject();
        }
    });
    f.cmdPrint->click();
    // With no dialog running an event loop, the timer is still pending here. Processing events
    // fires it before the check, and while the captured flag is still in scope.
    QApplication::processEvents();
    EXPECT_FALSE(previewed);
    f.cmdImport->click();
    EXPECT_FALSE(f.isReleased());
    EXPECT_TRUE(files(exports.path()).empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CuSrchRegister, TheChartButtonsWriteTheirPicturesInEveryMode) {
    // The code AB matches cu171 of the customer below, which ties the two records together.
    company.add("sp002",
                {{"sp200", text(kCompany)}, {"sp201", text("AB")}, {"sp202", text("ANNE BAKER")}});
    company.customer("S-0000001", "VIN1",
                     {{"cu175", Value::date(Date::today())},
                      {"cu160", Value::date(Date::today())},
                      {"cu171", text("AB")}});
    for (const char* mode : {"SALESEDIT", "AR INQUIRE"}) {
        CU_SRCH& f = open(mode);
        for (auto* b : {f.Command7, f.Command8, f.Command9}) {
            EXPECT_TRUE(b->isEnabled()) << mode;
            EXPECT_TRUE(b->text().isEmpty());
            EXPECT_EQ(Qt::NoFocus, b->focusPolicy());
        }
        f.close();
    }
    CU_SRCH& f = open("SALESEDIT");
    // Stops the test before any button is clicked unless exactly one row is there to chart.
    ASSERT_EQ(1u, f.shownRows().size());
    for (auto* b : {f.Command7, f.Command8, f.Command9}) b->click();
    EXPECT_EQ(
        (std::vector<std::string>{"BarChartWithTextLabels.png", "ComboChart.png", "PieChart.png"}),
        files(temp.path()));
    // An image that is missing or unreadable loads as a null QImage of size 0 by 0, so this also
    // proves that the file is a valid picture.
    EXPECT_EQ(QSize(1000, 600), QImage(QString::fromStdString(temp.file("ComboChart.png"))).size());
    EXPECT_EQ(QSize(900, 600), QImage(QString::fromStdString(temp.file("PieChart.png"))).size());
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace torq::customers::ui

// Receipts by date offscreen: the two filter lists, a missing date doing
// nothing, the date check emptying a reversed range, and Preview then OK
// deleting only the printed applications of the chosen sales department.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QComboBox>
#include <filesystem>

#include "customers/customer_tables.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/testing/program_files.h"
#include "platform/testing/test_database.h"
#include "receivables/receivable_tables.h"
#include "receivables/ui/ar400_frm.h"
#include "receivables/ui/tests/support/screen_company.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/lookup_tables.h"

namespace torq::receivables::ui {
namespace {

namespace fs = std::filesystem;
using framework::testing::whenShown;
using framework::ui::ccheckbox;
using framework::ui::ccommandbutton;
using framework::ui::ctextbox;

constexpr const char* kCompany = "ABC";

Value text(const char* t) {
    return Value::character(t);
}

// Each test gets a fresh company with one receipt in each of two departments. The forms are built
// inside the test bodies and borrow the pointers that SetUp puts in context, so the fixture's
// members outlive them.
class ReceiptsByDateScreen : public screen_testing::ScreenCompanyTest {
  protected:
    ReceiptsByDateScreen()
        : ScreenCompanyTest("torq-ar400", {shell::declareCounterTables,
                                           shell::declareSettingsTables, shell::declareLookupTables,
                                           customers::declareTables, ledger::declareTables,
                                           service::declareTables, receivables::declareTables}) {}
    void SetUp() override {
        // The base must have succeeded first: the rows below need its database, and location_ is
        // dereferenced further down.
        ASSERT_NO_FATAL_FAILURE(ScreenCompanyTest::SetUp());
        add("de001", {{"de100", text(kCompany)},
                      {"de1g6", Value::numeric(Decimal::fromInt(12))},
                      {"de1g7", Value::numeric(Decimal::fromInt(2024))}});
        // One mt001 row and one sp003 row are added here, yet the first test expects two entries
        // in each list, with the added row's code at index 0.
        add("mt001", {{"mt100", text(kCompany)}, {"mt101", text("CAR")}, {"mt102", text("Cars")}});
        add("sp003", {{"sp300", text(kCompany)}, {"sp301", text("JB")}, {"sp302", text("Jon")}});
        add("cu001", {{"cu100", text(kCompany)}, {"cu1d9", text("S-1")}, {"cu150", text("CAR")}});
        // S-2 differs from S-1 in department, TRK against CAR. The receipts below share date and
        // amount, so the department is what tells them apart when one is deleted.
        add("cu001", {{"cu100", text(kCompany)}, {"cu1d9", text("S-2")}, {"cu150", text("TRK")}});
        // The third character of the customer number picks the document: "S-1" gets 0000101 and
        // "S-2" gets 0000102.
        for (const char* customer : {"S-1", "S-2"})
            add("ar005", {{"ar500", text(kCompany)},
                          {"ar501", text(customer)},
                          {"ar502", text(customer[2] == '1' ? "0000101" : "0000102")},
                          {"ar503", Value::date(Date::fromYmd(2024, 3, 20))},
                          {"ar504", Value::numeric(Decimal::parse("10.00"))}});
        // copy_file does not create directories, so the output folder has to exist before the
        // report layout is copied into it.
        fs::create_directories(root_ / "output");
        fs::copy_file(torq::testing::programFiles() / "output/ar400.lay",
                      root_ / "output" / "ar400.lay");
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcid = "CLERK";
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        // The hook is process-wide. An empty one keeps report messages from opening a box that
        // nobody would answer.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    }
    void TearDown() override {
        // Cleared so that the next fixture does not inherit this one's hook.
        report::setMessageHook(nullptr);
        ScreenCompanyTest::TearDown();
    }
    // Lists the document numbers still in ar005, in cursor order. The "count" alias is closed
    // again before returning, and an empty table gives an empty vector.
    std::vector<std::string> remaining() {
        std::vector<std::string> out;
        db::Cursor& c = session_->use("ar005", "count");
        for (c.goTop(); !c.eof(); c.skip()) out.push_back(c.text("ar502"));
        session_->close("count");
        return out;
    }
    // Sets each text and then calls the box's leave handler directly, since no focus moves here.
    // The start goes first because leaving the end compares it with the start.
    void setDates(ar400frm& f, const char* start, const char* end) {
        f.findChild<ctextbox*>("txtStart")->setText(start);
        f.leaveStart();
        f.findChild<ctextbox*>("txtEnd")->setText(end);
        f.leaveEnd();
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
};

TEST_F(ReceiptsByDateScreen, PreviewThenOkDeletesThePrintedDepartmentsApplications) {
    ar400frm f(context);
    f.setFormClass("misc/ar400");
    ASSERT_TRUE(f.start());
    EXPECT_EQ("MAPLE MOTORS", f.windowTitle().toStdString());
    // The lists are read as they are first opened, not with the screen.
    EXPECT_EQ(0, f.cmbSalesDepartment->count());
    EXPECT_EQ(0, f.cmbServiceAdvisor->count());
    // Opening the popup is what fills a list; hiding it at once keeps it from staying open over
    // the rest of the test.
    for (QComboBox* box : {f.cmbSalesDepartment, f.cmbServiceAdvisor}) {
        box->showPopup();
        box->hidePopup();
    }
    ASSERT_EQ(2, f.cmbSalesDepartment->count());
    EXPECT_EQ("CAR", f.cmbSalesDepartment->itemData(0).toString().toStdString());
    // Filling the list selects nothing, so no department is chosen until the user picks one.
    EXPECT_EQ(-1, f.cmbSalesDepartment->currentIndex());
    EXPECT_EQ(2, f.cmbServiceAdvisor->count());
    EXPECT_EQ("JB", f.cmbServiceAdvisor->itemData(0).toString().toStdString());
    // Opened again, the list is not read twice.
    f.cmbSalesDepartment->showPopup();
    f.cmbSalesDepartment->hidePopup();
    EXPECT_EQ(2, f.cmbSalesDepartment->count());
    auto* print = f.findChild<ccommandbutton*>("cmdPrint");

    // A missing date: Preview does nothing.
    setDates(f, "03/01/2024", "");
    f.clickPrint();
    // The button's caption tells the phase: it turns to "OK" after a preview, so "Preview" here
    // shows that none took place.
    EXPECT_EQ("Preview", print->text().toStdString());
    // An end before the start is emptied.
    setDates(f, "03/01/2024", "02/01/2024");
    EXPECT_TRUE(f.findChild<ctextbox*>("txtEnd")->text().trimmed().isEmpty());

    setDates(f, "03/01/2024", "03/31/2024");
    f.findChild<ccheckbox*>("chkDeleteJournal")->setChecked(true);
    f.cmbSalesDepartment->setCurrentIndex(0);
    int previews = 0;
    // Registered before the click, because the preview opens while clickPrint is running. Closing
    // it from here lets the test go on.
    whenShown<report::PreviewDialog>([&](report::PreviewDialog& p) {
        ++previews;
        p.close();
    });
    f.clickPrint();
    EXPECT_EQ(1, previews);
    EXPECT_EQ("OK", print->text().toStdString());
    // The department is locked after the preview, so the OK that follows deletes for the same
    // choice that was printed.
    EXPECT_FALSE(f.cmbSalesDepartment->isEnabled());
    EXPECT_EQ("N/A", f.findChild<framework::ui::clabel*>("lbl_period")->text().toStdString());
    f.findChild<ccheckbox*>("Check1")->setChecked(true);
    f.clickPrint();
    // Both receipts lie within March, so 0000102 survives through its department TRK, not through
    // its date.
    EXPECT_EQ((std::vector<std::string>{"0000102"}), remaining());
}

// A range without receipts lists nothing: the screen says so and stays
// open with its dates, ready for another range.
TEST_F(ReceiptsByDateScreen, ARangeWithoutReceiptsSaysNothingToListAndStaysOpen) {
    ar400frm f(context);
    f.setFormClass("misc/ar400");
    ASSERT_TRUE(f.start());
    // Both receipts are dated 2024-03-20, so January matches neither.
    setDates(f, "01/01/2024", "01/31/2024");
    messages.expect("Nothing to list", framework::mb::kAnswerOk);
    f.clickPrint();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(f.isReleased());
    // Without a preview the button does not move on to "OK", so the next click previews again
    // instead of deleting.
    EXPECT_EQ("Preview", f.findChild<ccommandbutton*>("cmdPrint")->text().toStdString());
    EXPECT_EQ("01/31/2024", f.findChild<ctextbox*>("txtEnd")->text().trimmed().toStdString());
}

}  // namespace
}  // namespace torq::receivables::ui

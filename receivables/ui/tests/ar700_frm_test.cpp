// The customer statements screen offscreen: its starting boxes, the class
// boxes, OK without a bucket, a number typed without its letter, and the
// preview of the run's statements.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "customers/customer_tables.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/ui/tests/support/report_screen_harness.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/preview_dialog.h"
#include "platform/testing/test_database.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "receivables/ui/ar700_frm.h"
#include "receivables/ui/tests/support/screen_company.h"
#include "shell/de_tables.h"

namespace torq::receivables::ui {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCompany = "ABC";

class StatementsScreen : public screen_testing::ScreenCompanyTest,
                         public ledger::testing::ReportScreenHarness {
  protected:
    StatementsScreen()
        : ScreenCompanyTest("torq-ar700", {shell::declareSettingsTables, customers::declareTables,
                                           receivables::declareTables}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ScreenCompanyTest::SetUp());
        wireContext(*location_, kCompany);
        for (const char* number : {"S-1000001", "V-1000001"}) {
            session_->use("cu001", "fixture")
                .append(
                    {{"cu100", Value::character(kCompany)}, {"cu1d9", Value::character(number)}});
            session_->close("fixture");
            db::Cursor& c = session_->use("ar001", "fixture");
            c.append({{"ar100", Value::character(kCompany)},
                      {"ar101", Value::character(number)},
                      {"ar102", Value::character("0000001")},
                      {"ar103", Value::character(lineNumberText(0))},
                      {"ar104", Value::character("INV")},
                      {"ar105", Value::date(today.addDays(-3))},
                      {"ar106", Value::numeric(Decimal::parse("25.00"))}});
            session_->close("fixture");
        }
    }
    void TearDown() override {
        form.reset();
        ScreenCompanyTest::TearDown();
    }

    ar700frm& open() { return openScreen(form, "misc/ar700"); }

    // Clicks OK; the statements' keys (vin) when a preview opened, else "-".
    std::string ok() {
        std::string keys = "-";
        // The run lets the screen take its events while it works: the
        // preview is looked for until it shows.
        QTimer look;
        look.setInterval(1);
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (auto* p = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget())) {
                keys.clear();
                db::Cursor& c = form->session()->cursor("detail_rpt");
                for (c.goTop(); !c.eof(); c.skip())
                    keys += (keys.empty() ? "" : "|") + c.text("vin");
                p->close();
            }
        });
        look.start();
        form->Command1->click();
        QApplication::processEvents();
        return keys;
    }

    std::unique_ptr<ar700frm> form;
};

TEST_F(StatementsScreen, StartsWithEveryBucketAndAllCustomersAndTheFileBoxesDisabled) {
    ar700frm& f = open();
    EXPECT_EQ("MAPLE MOTORS", f.windowTitle().toStdString());
    for (auto* b : {f.Check1, f.Check2, f.Check3, f.Check4, f.chkALL}) EXPECT_TRUE(b->isChecked());
    for (auto* b : {f.chkXLS, f.chkPDF}) EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(std::optional<Value>(Value::date(today)), f.txtAsOfDate->value());
    f.chkSales->click();
    EXPECT_FALSE(f.chkALL->isChecked());
    f.chkService->click();
    f.chkALL->click();
    EXPECT_TRUE(f.chkALL->isChecked());
    EXPECT_FALSE(f.chkSales->isChecked());
    EXPECT_FALSE(f.chkService->isChecked());
    f.chkALL->click();
    EXPECT_TRUE(f.chkALL->isChecked());
}

TEST_F(StatementsScreen, OkPrintsTheChosenStatementsAndCloses) {
    const struct {
        const char* name;
        const char* customer;
        bool sales;
        const char* keys;  // "-": no preview
    } cases[] = {
        {"every customer", "", false, "S-1000001|V-1000001"},
        {"sales customers", "", true, "S-1000001"},
        {"one number", "V-1000001", false, "V-1000001"},
        {"digits without the letter", " -1000001", false, "S-1000001|V-1000001"},
        {"a number not on the statements", "P-1000001", false, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ar700frm& f = open();
        f.txtCustomer->setText(c.customer);
        if (c.sales) f.chkSales->click();
        // Nothing listed: the screen says so and stays with what was chosen.
        const bool nothing = std::string(c.keys) == "-";
        if (nothing) messages.expect("Nothing to list", framework::mb::kAnswerOk);
        EXPECT_EQ(c.keys, ok());
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(!nothing, f.isReleased());
        if (nothing) {
            EXPECT_EQ(QString(c.customer), f.txtCustomer->text());
        }
    }
    // No bucket ticked: nothing, and the screen stays.
    ar700frm& f = open();
    for (auto* b : {f.Check1, f.Check2, f.Check3, f.Check4}) b->click();
    const size_t said = messages.shown.size();
    EXPECT_EQ("-", ok());
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ(said, messages.shown.size());
}

TEST_F(StatementsScreen, TheNumberTakesItsMaskAndTheGroupNameIsSelectedOnEntry) {
    ar700frm& f = open();
    QApplication::setActiveWindow(&f);
    (void)QTest::qWaitForWindowActive(&f);
    f.txtCustomer->setFocus();
    QApplication::processEvents();
    // A letter, the "-" in place, then digits only, seven at most.
    QTest::keyClicks(f.txtCustomer, "Vx10ab000019");
    EXPECT_EQ("V-1000001", f.txtCustomer->text().toStdString());
    f.txtGroupName->setText("ROTARY CLUB");
    // The typing cut at the width is said once more as the box is first
    // left, the focus staying; left again, it keeps the shorter number.
    f.txtGroupName->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.txtCustomer, QApplication::focusWidget());
    EXPECT_FALSE(f.txtGroupName->hasSelectedText());
    f.txtGroupName->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.txtGroupName, QApplication::focusWidget());
    EXPECT_EQ("ROTARY CLUB", f.txtGroupName->selectedText().toStdString());
    f.txtGroupName->clear();
    EXPECT_EQ("V-1000001", ok());

    // A partial number names no customer on file: nothing is printed, and
    // the screen says so and keeps the number.
    ar700frm& g = open();
    QApplication::setActiveWindow(&g);
    (void)QTest::qWaitForWindowActive(&g);
    g.txtCustomer->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(g.txtCustomer, "V10");
    messages.expect("Nothing to list", framework::mb::kAnswerOk);
    EXPECT_EQ("-", ok());
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(g.isReleased());
    EXPECT_EQ("V-10", g.txtCustomer->text().trimmed().toStdString());
}

// Once a number was typed the box could not be cleared back to every
// customer: the mask's "-" stayed and OK answered "Nothing to list".
TEST_F(StatementsScreen, ANumberDeletedByKeysPrintsEveryCustomerAgain) {
    const struct {
        const char* how;
        std::function<void(QWidget*)> clear;
    } cases[] = {
        {"selected and deleted",
         [](QWidget* box) {
             QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(box, Qt::Key_Delete);
         }},
        {"backspaced from its end",
         [](QWidget* box) {
             QTest::keyClick(box, Qt::Key_End);
             for (int i = 0; i < 12; ++i) QTest::keyClick(box, Qt::Key_Backspace);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ar700frm& f = open();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f);
        f.txtCustomer->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(f.txtCustomer, "V1000001");
        ASSERT_EQ("V-1000001", f.txtCustomer->text().toStdString());
        c.clear(f.txtCustomer);
        QTest::keyClick(f.txtCustomer, Qt::Key_Tab);
        EXPECT_EQ("S-1000001|V-1000001", ok());
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(f.isReleased());
    }
}

// The screen stays responsive while the run works: Cancel pressed as the
// run reads and lays out the statements stops it at its next unit; with no
// statement finished nothing is previewed and the screen stays open with
// the choices made, else the finished ones are previewed; the status bar
// says what the run did.
TEST_F(StatementsScreen, CancelPressedWhileTheRunWorksStopsItAndTheScreenStays) {
    constexpr int kMore = 3000;
    {
        db::Cursor& customers = session_->use("cu001", "fixture");
        db::Cursor& lines = session_->use("ar001", "fixture_lines");
        for (int n = 0; n < kMore; ++n) {
            const std::string number = "S-2" + std::to_string(100000 + n);
            customers.append(
                {{"cu100", Value::character(kCompany)}, {"cu1d9", Value::character(number)}});
            lines.append({{"ar100", Value::character(kCompany)},
                          {"ar101", Value::character(number)},
                          {"ar102", Value::character("0000001")},
                          {"ar103", Value::character(lineNumberText(0))},
                          {"ar104", Value::character("INV")},
                          {"ar105", Value::date(today.addDays(-3))},
                          {"ar106", Value::numeric(Decimal::parse("25.00"))}});
        }
        session_->close("fixture");
        session_->close("fixture_lines");
    }
    framework::testing::StatusBarHost host;
    context.host = &host;
    ar700frm& f = open();
    QTimer cancel;
    cancel.setInterval(1);
    QString pressedDuring;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        framework::ui::RunProgressDialog* d = framework::ui::RunProgressDialog::current();
        if (!d) return;
        pressedDuring = d->units();
        d->cmdCancel->click();
        cancel.stop();
    });
    cancel.start();
    const std::string previewed = ok();
    EXPECT_FALSE(pressedDuring.isEmpty());
    // Where the press lands depends on the machine's load: before the first
    // statement is finished, or some statements in. Either way the run stops
    // at a whole statement and previews exactly the finished ones.
    const QRegularExpressionMatch said =
        QRegularExpression(
            "^Cancelled: ([0-9,]+)(?: of 3,002)? statements printed; nothing of the "
            "rest was written\\.$")
            .match(host.status);
    ASSERT_TRUE(said.hasMatch()) << host.status.toStdString();
    const int finished = said.captured(1).remove(',').toInt();
    ASSERT_LT(finished, 3002);
    if (finished == 0) {
        EXPECT_EQ("-", previewed);
        EXPECT_FALSE(f.isReleased());
    } else {
        EXPECT_EQ(finished,
                  static_cast<int>(std::count(previewed.begin(), previewed.end(), '|')) + 1)
            << previewed;
    }
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace torq::receivables::ui

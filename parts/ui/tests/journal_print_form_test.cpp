// The parts journal print dialogs driven offscreen: the three check boxes
// and their fields, what "OK" prints for each choice, read back from the
// previewed pages printed to PDF, and nothing shown when a choice is empty.
#include "parts/ui/journal_print_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <QTimer>
#include <memory>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "parts/stock.h"
#include "platform/db/cursor.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/report/tests/support/report_test_support.h"
#include "support/parts_fixture.h"
#include "support/preview_capture.h"

namespace torq::parts::ui {
namespace {

using framework::ui::FormContext;
using testing::kCompany;
using testing::kOtherCompany;
using testing::layers;

class JournalPrintFormTest : public testing::PartsTest {
  protected:
    void SetUp() override {
        testing::PartsTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "TEST DEALER";
        app.appGlobals.gcaddress = "1 MAIN ST";
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        session_->setCentury(true);
        db::Cursor& settings = session_->use("de001", "setup");
        settings.append({{"de101", Value::character("RETURNS HOUSE")},
                         {"de104", Value::character("OTTAWA")},
                         {"de105", Value::character("ON")}});
        session_->close("setup");
        for (const char* company : {kCompany, kOtherCompany}) {
            testing::PartSetup p;
            p.company = company;
            p.number = "A-1";
            p.layers = layers({{20, "1.000"}});
            addPart(p);
            book(company, "REC", 7, Date::fromYmd(2026, 3, 1));
            book(company, "RET", 8, Date::fromYmd(2026, 3, 10));
            Adjustment a;
            a.quantity = 15;
            a.onHandSeen = 19;
            a.cost = Decimal::parse("1.000");
            a.warehouse = "ALT-1";
            a.date = Date::fromYmd(2026, 3, 20);
            a.batch = 9;
            a.description = std::string("COUNT OF ") + company;
            adjust_parts(*session_, company, "A-1", a);
        }
        printer = std::make_shared<testing::PdfPrinter>();
        report::setOutputPrompts(printer);
    }
    void TearDown() override {
        form.reset();
        report::setOutputPrompts(nullptr);
        testing::PartsTest::TearDown();
    }

    void book(const char* company, const char* type, long long batch, Date date) {
        Movement m;
        m.type = type;
        m.quantity = 1;
        m.cost = Decimal::parse("1.000");
        m.date = date;
        m.batch = batch;
        m.description = std::string(type) + " OF " + company;
        update_parts(*session_, company, "A-1", m);
    }

    JournalPrintForm& open(JournalKind kind, const QString& batch) {
        form = std::make_unique<JournalPrintForm>(context, kind, batch);
        form->setFormClass("misc/part52b");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }

    // Clicks "OK"; the text of every page previewed, one string per preview.
    std::vector<std::string> ok() { return testing::previewsOfClick(form->cmdOK, *printer, root_); }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    std::shared_ptr<testing::PdfPrinter> printer;
    std::unique_ptr<JournalPrintForm> form;
};

TEST_F(JournalPrintFormTest, EachBoxClearsTheOthersAndOpensOnlyItsOwnFields) {
    JournalPrintForm& f = open(JournalKind::ReceiptsAndWithdrawals, "not a number");
    EXPECT_EQ(QString("TEST DEALER"), f.windowTitle());
    EXPECT_EQ(0, f.currentBatch());
    EXPECT_TRUE(f.chkCurrent->isChecked());
    EXPECT_FALSE(f.txtBatch->isEnabled());
    EXPECT_FALSE(f.txtFrom->isEnabled());
    f.chkPrevious->click();
    EXPECT_FALSE(f.chkCurrent->isChecked());
    EXPECT_TRUE(f.txtBatch->isEnabled());
    EXPECT_FALSE(f.txtTo->isEnabled());
    f.txtBatch->setText("12");
    f.chkAll->click();
    EXPECT_FALSE(f.chkPrevious->isChecked());
    EXPECT_TRUE(f.txtBatch->text().isEmpty());
    EXPECT_FALSE(f.txtBatch->isEnabled());
    EXPECT_TRUE(f.txtFrom->isEnabled());
    EXPECT_TRUE(f.txtTo->isEnabled());
    f.txtFrom->setText("03/01/2026");
    f.chkCurrent->click();
    EXPECT_FALSE(f.chkAll->isChecked());
    EXPECT_TRUE(f.txtFrom->text().isEmpty());
    EXPECT_FALSE(f.txtFrom->isEnabled());
    // Cancel prints nothing.
    f.cmdCancel->click();
    EXPECT_TRUE(f.isReleased());
}

TEST_F(JournalPrintFormTest, OkPreviewsEachTickedChoiceOfTheCompanyAndNothingWhenEmpty) {
    using K = JournalKind;
    const struct {
        const char* what;
        K kind;
        const char* batch;                 // handed over by the screen
        int box;                           // 0 current, 1 previous, 2 all
        const char* typed;                 // the batch field, or "from|to"
        std::vector<const char*> phrases;  // empty: nothing previewed
    } cases[] = {
        {"no batch accepted", K::ReceiptsAndWithdrawals, "", 0, "", {}},
        {"the current batch",
         K::ReceiptsAndWithdrawals,
         "7",
         0,
         "",
         {"PARTS RECEIPTS & WITHDRAWALS", "TEST DEALER", "1 MAIN ST", "REC OF PRT", "03/01/2026"}},
        {"a previous batch of returns",
         K::Returns,
         "7",
         1,
         "8",
         {"PARTS RETURN ENTRY", "RETURNS HOUSE", "OTTAWA, ON", "RET OF PRT"}},
        {"a previous batch left empty", K::Adjustments, "9", 1, "", {}},
        {"all batches up to a date",
         K::ReceiptsAndWithdrawals,
         "",
         2,
         "|03/05/2026",
         {"Up To 03/05/2026", "REC OF PRT"}},
        {"all batches from a date",
         K::Adjustments,
         "",
         2,
         "03/15/2026|",
         {"INVENTORY ADJUSTMENT ENTRY", "From 03/15/2026", "COUNT OF PRT", "ALT-1"}},
        {"all batches between dates with none", K::Returns, "", 2, "03/11/2026|03/31/2026", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JournalPrintForm& f = open(c.kind, c.batch);
        framework::ui::ccheckbox* boxes[] = {f.chkCurrent, f.chkPrevious, f.chkAll};
        if (c.box != 0) boxes[c.box]->click();
        const QStringList typed = QString(c.typed).split('|');
        if (c.box == 1) f.txtBatch->setText(typed[0]);
        if (c.box == 2) {
            f.txtFrom->setText(typed[0]);
            f.txtTo->setText(typed.value(1));
        }
        const std::vector<std::string> previews = ok();
        EXPECT_TRUE(f.isReleased());
        if (c.phrases.empty()) {
            EXPECT_TRUE(previews.empty());
            continue;
        }
        ASSERT_EQ(1u, previews.size());
        for (const char* phrase : c.phrases)
            EXPECT_TRUE(report::testing::hasPhrase(previews[0], phrase)) << phrase << "\n"
                                                                         << previews[0];
        EXPECT_FALSE(report::testing::hasPhrase(previews[0], kOtherCompany)) << previews[0];
        EXPECT_FALSE(session_->isOpen("BATCH_RPT"));
    }
}

}  // namespace
}  // namespace torq::parts::ui

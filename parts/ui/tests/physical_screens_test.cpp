// The physical inventory panels driven offscreen: the make choice, "OK"
// without the box ticked, each pass run through its panel with its
// progress message, the in-progress warning that keeps the panel open, the
// update's "AsOf Date", and the exception report read back from PDF.
#include "parts/ui/physical_screens.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <memory>

#include "framework/ui/ccontrls.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "parts/physical_inventory.h"
#include "parts/stock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/report/tests/support/report_test_support.h"
#include "support/parts_fixture.h"
#include "support/preview_capture.h"

namespace torq::parts::ui {
namespace {

using framework::ui::FormContext;
using testing::kCompany;
using testing::layers;

// The texts a label showed on screen, one per paint.
struct PaintedTexts : QObject {
    QStringList texts;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const QString text = static_cast<QLabel*>(watched)->text();
            if (texts.isEmpty() || texts.back() != text) texts << text;
        }
        return false;
    }
};

class PhysicalScreensTest : public testing::PartsTest {
  protected:
    void SetUp() override {
        testing::PartsTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "TEST DEALER";
        app.appGlobals.gcaddress = "1 MAIN ST";
        app.appGlobals.gcdealertype = "NV";
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        session_->setCentury(true);
        db::Cursor& models = session_->use("mt002", "setup");
        for (const char* make : {"FORD", "KIA"})
            models.append({{"mt200", Value::character(kCompany)},
                           {"mt201", Value::character(make)},
                           {"mt203", Value::logical(true)}});
        session_->close("setup");
        // Three KIA parts and two others, each 5 at 2.000 and 5 at 4.000.
        for (const char* n : {"K-1", "K-2", "K-3", "F-1", "F-2"}) {
            addPart({.number = n, .layers = layers({{5, "2.000"}, {5, "4.000"}})});
            set(n, {{"pt104", Value::character(n[0] == 'K' ? "KIA" : "FORD")}});
        }
        printer = std::make_shared<testing::PdfPrinter>();
        report::setOutputPrompts(printer);
        report::setMessageHook([this](report::MessageIcon, const std::string&,
                                      const std::string& text) { reportMessages.push_back(text); });
    }
    void TearDown() override {
        form.reset();
        report::setOutputPrompts(nullptr);
        report::setMessageHook(nullptr);
        testing::PartsTest::TearDown();
    }

    void set(const std::string& number, const db::FieldValues& values) {
        db::Cursor& part = session_->use("pt001", "set_part");
        part.setOrder("PT001A");
        ASSERT_TRUE(part.seek(pad(kCompany, 5) + pad(number, 25))) << number;
        part.replace(values);
        session_->close("set_part");
    }
    long long whole(const std::string& number, const char* field) {
        db::Cursor& part = session_->use("pt001", "get_part");
        part.setOrder("PT001A");
        long long v = -1;
        if (part.seek(pad(kCompany, 5) + pad(number, 25))) v = part.decimal(field).scaled(0);
        session_->close("get_part");
        return v;
    }
    static std::string pad(std::string s, size_t n) {
        s.resize(n, ' ');
        return s;
    }

    PhysicalScreen& open(PhysicalPass pass) {
        form = std::make_unique<PhysicalScreen>(context, pass);
        EXPECT_TRUE(form->start());
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        painted.texts.clear();
        form->lblProgress->installEventFilter(&painted);
        return *form;
    }

    // Clicks "OK"; the text of every page previewed, one string per preview.
    std::vector<std::string> ok() { return testing::previewsOfClick(form->cmdOK, *printer, root_); }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    std::shared_ptr<testing::PdfPrinter> printer;
    std::unique_ptr<PhysicalScreen> form;
    std::vector<std::string> reportMessages;
    PaintedTexts painted;
};

TEST(PhysicalScreenWords, TheStatusBarSaysWhatThePassDid) {
    const struct {
        PhysicalPass pass;
        long long parts;
        const char* text;
    } cases[] = {
        {PhysicalPass::Initialise, 12, "Physical inventory started: 12 parts tagged."},
        {PhysicalPass::Update, 1, "Physical inventory updated: 1 part updated."},
        {PhysicalPass::Update, 0, "Physical inventory updated: 0 parts updated."},
        {PhysicalPass::Cancel, 0, "Physical inventory cancelled."},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, physicalPassText(c.pass, c.parts).toStdString());
}

TEST_F(PhysicalScreensTest, EachPanelOpensWithTheControlPanelHeadingAndItsOwn) {
    const struct {
        PhysicalPass pass;
        QStringList labels;
    } cases[] = {
        {PhysicalPass::Initialise,
         {"Control Panel", "Physical Inventory", "Initialization", "Vehicle Make"}},
        {PhysicalPass::ExceptionReport, {"Control Panel", "Exception Report", "NO Inventory"}},
        {PhysicalPass::Cancel,
         {"Control Panel", "Physical Inventory", "Cancel Physical Inventory"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.labels[1].toStdString());
        PhysicalScreen& f = open(c.pass);
        QStringList labels;
        for (auto* label : f.findChildren<framework::ui::clabel*>(Qt::FindDirectChildrenOnly))
            if (label != f.lblProgress) labels << label->text();
        EXPECT_EQ(c.labels, labels);
        const auto notes = f.findChildren<framework::ui::ctextbox*>(Qt::FindDirectChildrenOnly);
        ASSERT_FALSE(notes.isEmpty());
        EXPECT_EQ(QString("Check off the appropriate boxes for the items you wish to clear and/or "
                          "update"),
                  notes.front()->text());
        EXPECT_FALSE(notes.front()->isEnabled());
    }
}

TEST_F(PhysicalScreensTest, InitialiseTagsTheChosenMakeAndASecondRunKeepsThePanelOpen) {
    PhysicalScreen& f = open(PhysicalPass::Initialise);
    EXPECT_EQ(QString("TEST DEALER"), f.windowTitle());
    EXPECT_FALSE(f.cmbMake->isEnabled());
    EXPECT_TRUE(f.cmbMake->currentText().trimmed().isEmpty());
    f.chkMake->click();
    EXPECT_TRUE(f.cmbMake->isEnabled());
    f.cmbMake->setValue("KIA");
    f.chkMake->click();  // clearing the tick blanks the list again
    EXPECT_FALSE(f.cmbMake->isEnabled());
    EXPECT_TRUE(f.cmbMake->currentText().trimmed().isEmpty());

    // "OK" without "Initialize" ticked only closes the panel.
    f.cmdOK->click();
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ(0, whole("K-1", "pt145"));

    PhysicalScreen& g = open(PhysicalPass::Initialise);
    g.chkMake->click();
    g.cmbMake->setValue("KIA");
    g.chkAct->click();
    g.cmdOK->click();
    EXPECT_TRUE(g.isReleased());
    EXPECT_EQ(1, whole("K-1", "pt145"));
    EXPECT_EQ(2, whole("K-2", "pt145"));
    EXPECT_EQ(3, whole("K-3", "pt145"));
    EXPECT_EQ(0, whole("F-1", "pt145"));
    // Shown tag by tag as the pass runs, against the 5 rows stored.
    EXPECT_EQ((QStringList{" 20% Completed", " 40% Completed", " 60% Completed"}), painted.texts);

    messages.expect("There is a PHYSICAL INVENTORY currently in PROGRESS",
                    framework::mb::kAnswerOk);
    PhysicalScreen& h = open(PhysicalPass::Initialise);
    h.chkAct->click();
    h.cmdOK->click();
    EXPECT_FALSE(h.isReleased());
    EXPECT_EQ(QString("Warning"), messages.shown.back().title);
    EXPECT_EQ(0, whole("F-1", "pt145"));
}

TEST_F(PhysicalScreensTest, UpdateDatesTheJournalAsOfTheEndOfLastMonthOrTheTypedDate) {
    ASSERT_EQ(5, initialisePhysical(*session_, kCompany, ""));
    set("K-1", {{"pt139", Value::character("1")}, {"pt140", Value::numeric(Decimal::fromInt(8))}});
    PhysicalScreen& f = open(PhysicalPass::Update);
    const Date today = Date::today();
    const Date lastMonthEnd = Date::fromYmd(today.year(), today.month(), 1).addDays(-1);
    EXPECT_EQ(framework::ui::dateEntryText(lastMonthEnd, session_->settings().dateFormat, true),
              f.txtAsOf->text());
    EXPECT_TRUE(f.chkNil->isChecked());
    f.chkNil->click();
    EXPECT_TRUE(f.chkNil->isChecked());
    f.chkAct->click();
    f.cmdOK->click();
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ(8, whole("K-1", "pt121"));
    EXPECT_EQ(0, whole("K-2", "pt121"));  // uncounted: set to nil
    const std::vector<JournalRow> rows = journalOf("K-1");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ("PHY", rows.back().type);
    EXPECT_EQ(lastMonthEnd, rows.back().date);
    EXPECT_EQ(2, rows.back().quantityOut);
    EXPECT_EQ((QStringList{" 20% Completed", " 40% Completed", " 60% Completed", " 80% Completed",
                           "100% Completed"}),
              painted.texts);

    // An emptied date dates a later count's row today; the rerun takes
    // only the part counted again.
    set("K-2", {{"pt139", Value::character("1")}, {"pt140", Value::numeric(Decimal::fromInt(3))}});
    const size_t k1Rows = rows.size(), k2Rows = journalOf("K-2").size();
    PhysicalScreen& g = open(PhysicalPass::Update);
    g.txtAsOf->clear();
    g.chkAct->click();
    g.cmdOK->click();
    const std::vector<JournalRow> k2 = journalOf("K-2");
    ASSERT_EQ(k2Rows + 1, k2.size());
    EXPECT_EQ(3, k2.back().quantityIn);
    EXPECT_EQ(3, whole("K-2", "pt121"));
    EXPECT_EQ(k1Rows, journalOf("K-1").size());
    EXPECT_EQ(today, k2.back().date);
}

TEST_F(PhysicalScreensTest, CancelEndsTheCountOnlyWhenTicked) {
    ASSERT_EQ(5, initialisePhysical(*session_, kCompany, ""));
    PhysicalScreen& f = open(PhysicalPass::Cancel);
    f.cmdOK->click();
    EXPECT_TRUE(f.isReleased());
    EXPECT_EQ(1, whole("F-1", "pt145"));  // make, then part number
    PhysicalScreen& g = open(PhysicalPass::Cancel);
    g.chkAct->click();
    g.cmdOK->click();
    EXPECT_TRUE(g.isReleased());
    for (const char* n : {"K-1", "K-2", "K-3", "F-1", "F-2"}) EXPECT_EQ(0, whole(n, "pt145")) << n;
    EXPECT_FALSE(inventoryInProgress(*session_, kCompany));
}

TEST_F(PhysicalScreensTest, TheExceptionReportPreviewsTheUncountedPartsOrNothing) {
    ASSERT_EQ(5, initialisePhysical(*session_, kCompany, ""));
    for (const char* n : {"K-1", "K-2", "F-1"})
        set(n, {{"pt139", Value::character("1")}, {"pt140", Value::numeric(Decimal::fromInt(1))}});
    set("K-3", {{"pt121", Value::numeric(Decimal::fromInt(0))}});  // no Main stock
    open(PhysicalPass::ExceptionReport);
    std::vector<std::string> previews = ok();
    ASSERT_EQ(1u, previews.size());
    EXPECT_NE(std::string::npos, previews[0].find("EXCEPTION REPORT"));
    EXPECT_NE(std::string::npos, previews[0].find("TEST DEALER"));
    EXPECT_NE(std::string::npos, previews[0].find("F-2"));
    EXPECT_EQ(std::string::npos, previews[0].find("K-3"));
    EXPECT_EQ(std::string::npos, previews[0].find("K-1"));

    PhysicalScreen& g = open(PhysicalPass::ExceptionReport);
    g.chkAct->click();  // with "NO Inventory"
    previews = ok();
    ASSERT_EQ(1u, previews.size());
    EXPECT_NE(std::string::npos, previews[0].find("K-3"));

    set("F-2", {{"pt139", Value::character("1")}});
    set("K-3", {{"pt139", Value::character("1")}});
    open(PhysicalPass::ExceptionReport);
    EXPECT_TRUE(ok().empty());
    EXPECT_TRUE(form->isReleased());
    EXPECT_TRUE(reportMessages.empty());
}

}  // namespace
}  // namespace torq::parts::ui

// The exception report screen driven offscreen: its six boxes of which at
// most one is on, the dates of the current month, the guards that leave it
// open, and what OK previews.
#include <gtest/gtest.h>

#include "framework/run_progress.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/scripted_answer.h"
#include "ledger/ui/box_values.h"
#include "parts/ui/purchase_order_screens.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/read_back.h"
#include "shell/fmt_date.h"
#include "support/report_screen_fixture.h"

namespace torq::parts::ui {
namespace {

using testing::kCompany;
using testing::PartsReportScreenTest;

class ExceptionScreenTest : public PartsReportScreenTest {
  protected:
    void SetUp() override {
        PartsReportScreenTest::SetUp();
        // An open customer order with a line of no cost, and a received one
        // of March 2024 with a line of no product number.
        const struct {
            const char *number, *status;
            Date date;
        } orders[] = {{"P1", " ", Date::today()}, {"H1", "H", Date::fromYmd(2024, 3, 10)}};
        for (const auto& o : orders) {
            session_->use("po001", "setup").append({{"po100", Value::character(kCompany)},
                                                    {"po101", Value::character(o.number)},
                                                    {"po102", Value::date(o.date)},
                                                    {"po132", Value::character("CO")},
                                                    {"po133", Value::character(o.status)},
                                                    {"po139", Value::character("ACME LTD")}});
            session_->close("setup");
            session_->use("po002", "setup")
                .append({{"po200", Value::character(kCompany)},
                         {"po201", Value::character(o.number)},
                         {"po202", Value::numeric(Decimal::fromInt(1))},
                         {"po203", Value::character(std::string("PART-") + o.number)},
                         {"po209", Value::numeric(Decimal::parse(o.status[0] == 'H' ? "1" : "0"))},
                         {"po210", Value::character("RO1")}});
            session_->close("setup");
        }
    }
};

TEST_F(ExceptionScreenTest, AtMostOneBoxIsOnAndTheDatesAreTheCurrentMonths) {
    auto& f = openAs<ExceptionReportScreen>("misc/part81");
    EXPECT_EQ(QString("Exception Report"), f.Label2->text());
    EXPECT_EQ(QString("Enter the appropriate date range to generate the report"), f.Text1->text());
    EXPECT_FALSE(f.chkAll_Make);
    EXPECT_FALSE(f.chk_Item1);
    for (auto* b : f.Check) EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(QString("Missing Vendor Product No."), f.Check[4]->text());
    EXPECT_EQ(shell::fmt_date(0), ledger::ui::boxDate(f.txtStart));
    EXPECT_EQ(shell::fmt_date(1), ledger::ui::boxDate(f.txtEnd));

    f.Check[0]->click();
    f.Check[5]->click();  // history cost after current RO number: only it
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(i == 5, f.Check[i]->isChecked()) << i;
    f.Check[5]->click();  // off again: none on
    EXPECT_FALSE(f.kind());

    // No box on: nothing happens and the screen stays open.
    EXPECT_TRUE(ok().empty());
    EXPECT_FALSE(f.isReleased());
    // A history box with the start after the end, or a date left empty: the same.
    f.Check[4]->click();
    f.txtStart->setValue(Value::date(Date::fromYmd(2024, 3, 31)));
    f.txtEnd->setValue(Value::date(Date::fromYmd(2024, 3, 1)));
    EXPECT_TRUE(ok().empty());
    EXPECT_FALSE(f.isReleased());
    f.txtEnd->setValue(Value::date(Date()));
    EXPECT_TRUE(ok().empty());
    EXPECT_FALSE(f.isReleased());
    // The same wrong dates with a current box run the report.
    f.txtEnd->setValue(Value::date(Date::fromYmd(2024, 3, 1)));
    f.Check[2]->click();
    const std::vector<std::string> previews = ok();
    ASSERT_EQ(1u, previews.size());
    EXPECT_TRUE(torq::testing::hasPhrase(previews[0], "EXCEPTION REPORT")) << previews[0];
    EXPECT_NE(std::string::npos, previews[0].find("PART-P1")) << previews[0];
    EXPECT_EQ(std::string::npos, previews[0].find("PART-H1")) << previews[0];
    EXPECT_TRUE(f.isReleased());
}

TEST_F(ExceptionScreenTest, AHistoryBoxListsTheReceivedOrdersOfTheRangeAndAnEmptyOneCloses) {
    auto& f = openAs<ExceptionReportScreen>("misc/part81");
    f.Check[4]->click();
    f.txtStart->setValue(Value::date(Date::fromYmd(2024, 3, 1)));
    f.txtEnd->setValue(Value::date(Date::fromYmd(2024, 3, 31)));
    const std::vector<std::string> previews = ok();
    ASSERT_EQ(1u, previews.size());
    EXPECT_NE(std::string::npos, previews[0].find("PART-H1")) << previews[0];
    EXPECT_EQ(std::string::npos, previews[0].find("PART-P1")) << previews[0];
    EXPECT_TRUE(f.isReleased());
    form.reset();

    auto& empty = openAs<ExceptionReportScreen>("misc/part81");
    empty.Check[5]->click();  // no received order of this month lacks its cost
    EXPECT_TRUE(ok().empty());
    EXPECT_TRUE(empty.isReleased());
    ASSERT_FALSE(status.empty());
    EXPECT_NE(std::string::npos, status.back().find("nothing to list")) << status.back();
}

}  // namespace
}  // namespace torq::parts::ui

namespace torq::parts::ui {
namespace {

class RegisterScreenTest : public testing::PartsReportScreenTest {
  protected:
    void SetUp() override {
        PartsReportScreenTest::SetUp();
        const struct {
            const char *number, *type, *supplier;
        } orders[] = {{"O1", "SO", "SUPA"}, {"O2", "CO", "SUPB"}, {"O3", "EO", "SUPA"}};
        for (const auto& o : orders) {
            session_->use("po001", "setup").append({{"po100", Value::character(kCompany)},
                                                    {"po101", Value::character(o.number)},
                                                    {"po103", Value::character(o.supplier)},
                                                    {"po132", Value::character(o.type)},
                                                    {"po133", Value::character(" ")}});
            session_->close("setup");
            session_->use("po002", "setup")
                .append({{"po200", Value::character(kCompany)},
                         {"po201", Value::character(o.number)},
                         {"po202", Value::numeric(Decimal::fromInt(1))},
                         {"po203", Value::character(std::string("F-1") + o.number)},
                         {"po206", Value::numeric(Decimal::fromInt(5))}});
            session_->close("setup");
        }
        // A receipt and a return of March 2024.
        for (const char* type : {"REC", "RET"}) {
            session_->use("pt007", "setup")
                .append({{"pt700", Value::character(kCompany)},
                         {"pt701", Value::character("F-100")},
                         {"pt702", Value::date(Date::fromYmd(2024, 3, 12))},
                         {"pt703", Value::character(type)},
                         {"pt704", Value::character(std::string(type) + " OF F-100")},
                         {"pt709", Value::character("     4")}});
            session_->close("setup");
        }
        registry.add("su_srch", framework::testing::answering([this](QVariant* argument) {
                         lookups.push_back(framework::testing::argumentText(argument));
                         return std::optional<QVariant>(QVariant(supplierPick));
                     }));
        registry.add("misc/partsrch", framework::testing::answering([this](QVariant* argument) {
                         lookups.push_back(framework::testing::argumentText(argument));
                         return std::optional<QVariant>(QVariant(partPick));
                     }));
        registry.add("misc/GL206pt", framework::testing::answering([this](QVariant*) {
                         return std::optional<QVariant>(QVariant(++analyses < 3));
                     }));
    }
    // The record number of the part `number` of the company, as "N" and ten digits.
    QString partRecord(const char* number) {
        db::Cursor& c = session_->use("pt001", "find");
        long long recno = 0;
        for (c.goTop(); !c.eof(); c.skip())
            if (c.text("pt101") == number && c.text("pt100") == kCompany) recno = c.recno();
        session_->close("find");
        return QString("N%1").arg(recno, 10);
    }
    QString supplierPick = "EXIT";
    QString partPick = "EXIT";
    std::vector<QString> lookups;
    int analyses = 0;
};

TEST_F(RegisterScreenTest, TheBoxesStartAsTheyShouldAndClearEachOtherAsTheyAreTicked) {
    auto& f = openAs<PurchaseOrderRegisterScreen>("misc/part57");
    EXPECT_EQ(QString("Purchase Order Register"), f.Label2->text());
    for (auto* b : f.Check) EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
    for (auto* b : f.Journal) EXPECT_FALSE(b->isChecked());
    EXPECT_FALSE(f.Check1A->isChecked());
    EXPECT_FALSE(f.Check1B->isChecked());
    EXPECT_EQ(QString("Customer Backorder"), f.Check[3]->text());
    EXPECT_EQ(QString("Adjustments"), f.Journal[3]->text());
    EXPECT_EQ(shell::fmt_date(0), ledger::ui::boxDate(f.txtStart));
    EXPECT_EQ(Qt::NoFocus, f.cmdAnalysis->focusPolicy());

    // "Receipts" clears the order types and the sort boxes.
    f.Check1B->click();  // the part look-up, closed without a pick
    f.Journal[0]->click();
    for (auto* b : f.Check) EXPECT_FALSE(b->isChecked());
    EXPECT_FALSE(f.Check1B->isChecked());
    EXPECT_TRUE(f.Journal[0]->isChecked());
    f.Journal[2]->click();  // the journal boxes may be on together
    EXPECT_TRUE(f.Journal[0]->isChecked());
    // "Supplier" after "Receipts" leaves it on; any order type clears it.
    f.Check1A->click();
    EXPECT_TRUE(f.Journal[0]->isChecked());
    EXPECT_TRUE(f.Check1A->isChecked());
    f.Check[1]->click();
    for (auto* b : f.Journal) EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(f.Check1A->isChecked());
    // Turning a box off does nothing more.
    f.Check1A->click();
    EXPECT_FALSE(f.Check1A->isChecked());
    EXPECT_TRUE(f.Check[1]->isChecked());
    EXPECT_EQ((std::vector<QString>{"PARTS_FIND", "PO_REGISTER"}), lookups);
}

TEST_F(RegisterScreenTest, OkPrintsTheReceiptsAndStaysOrTheRegisterAndCloses) {
    auto& f = openAs<PurchaseOrderRegisterScreen>("misc/part57");
    // The receipts report: the returns of March 2024; the screen stays.
    f.Journal[2]->click();
    f.txtStart->setValue(Value::date(Date::fromYmd(2024, 3, 1)));
    f.txtEnd->setValue(Value::date(Date::fromYmd(2024, 3, 31)));
    std::vector<std::string> previews = ok();
    ASSERT_EQ(1u, previews.size());
    EXPECT_TRUE(torq::testing::hasPhrase(previews[0], "PURCHASE RECEIPTS, WITHDRAWALS & RETURNS"))
        << previews[0];
    EXPECT_TRUE(torq::testing::hasPhrase(previews[0], "From 03/01/2024 To 03/31/2024"));
    EXPECT_NE(std::string::npos, previews[0].find("RET OF F-100"));
    EXPECT_EQ(std::string::npos, previews[0].find("REC OF F-100"));
    EXPECT_FALSE(f.isReleased());
    EXPECT_TRUE(f.Journal[2]->isChecked());
    // An empty date: nothing happens.
    f.txtEnd->setValue(Value::date(Date()));
    EXPECT_TRUE(ok().empty());
    EXPECT_FALSE(f.isReleased());
    // No box at all: nothing happens.
    f.Journal[2]->click();
    EXPECT_TRUE(ok().empty());
    EXPECT_FALSE(f.isReleased());

    // The register of one supplier, then the screen closes.
    supplierPick = "SUPA";
    f.Check[0]->click();
    f.Check[5]->click();  // stock orders and emergency backorders only
    f.Check[2]->setChecked(false);
    f.Check1A->click();
    EXPECT_EQ(QString("SUPA"), f.supplierFilter());
    previews = ok();
    ASSERT_EQ(1u, previews.size());
    EXPECT_TRUE(torq::testing::hasPhrase(previews[0], "PURCHASE ORDER REGISTER")) << previews[0];
    EXPECT_NE(std::string::npos, previews[0].find("F-1O1"));
    EXPECT_EQ(std::string::npos, previews[0].find("F-1O2"));  // SUPB
    EXPECT_TRUE(f.isReleased());
}

// The register screen whose receipts run the user cancels once the first
// window of journal rows is read.
class CancelledRegister : public PurchaseOrderRegisterScreen {
  public:
    using PurchaseOrderRegisterScreen::PurchaseOrderRegisterScreen;

  protected:
    ReportRun runProcedure(framework::RunProgress&) override {
        struct StopOnRows : framework::RunProgress {
            void changed() override {
                if (completed() > 0) requestStop();
            }
        } progress;
        return PurchaseOrderRegisterScreen::runProcedure(progress);
    }
};

TEST_F(RegisterScreenTest, CancelPartWayThroughTheReceiptsPrintsNothingAndKeepsTheChoices) {
    {
        db::Session::Transaction unit(*session_);
        db::Cursor& rows = session_->use("pt007", "setup");
        for (int r = 0; r < 2500; ++r)
            rows.append({{"pt700", Value::character(kCompany)},
                         {"pt701", Value::character("F-100")},
                         {"pt702", Value::date(Date::fromYmd(2024, 3, 1 + r % 31))},
                         {"pt703", Value::character("REC")},
                         {"pt709", Value::character("     7")}});
        session_->close("setup");
        unit.commit();
    }
    form = std::make_unique<CancelledRegister>(context);
    form->setFormClass("misc/part57");
    ASSERT_TRUE(form->start());
    form->show();
    auto& f = static_cast<PurchaseOrderRegisterScreen&>(*form);
    f.Journal[0]->click();
    f.txtStart->setValue(Value::date(Date::fromYmd(2024, 3, 1)));
    f.txtEnd->setValue(Value::date(Date::fromYmd(2024, 3, 31)));
    EXPECT_TRUE(ok().empty());
    EXPECT_FALSE(f.isReleased());
    EXPECT_TRUE(f.Journal[0]->isChecked());
    EXPECT_EQ(Date::fromYmd(2024, 3, 31), ledger::ui::boxDate(f.txtEnd));
    EXPECT_EQ(QString("Cancelled: 2,000 journal rows read; nothing was printed."), host.status);
    EXPECT_TRUE(status.empty());
    EXPECT_FALSE(f.session()->isOpen("BATCH_RPT"));
    EXPECT_FALSE(f.session()->isOpen("header1"));
}

TEST_F(RegisterScreenTest, APartPickedNarrowsTheRegisterToItsLines) {
    auto& f = openAs<PurchaseOrderRegisterScreen>("misc/part57");
    // The part look-up answers with the record of F-100; then of nothing.
    partPick = partRecord("F-100");
    f.Check1B->click();
    EXPECT_EQ(QString("F-100"), f.partFilter());
    partPick = "EXIT";
    f.Check1B->click();
    f.Check1B->click();
    EXPECT_EQ(QString("EXIT"), f.partFilter());
    EXPECT_TRUE(f.Check1B->isChecked());
    const std::vector<std::string> previews = ok();
    ASSERT_EQ(1u, previews.size());
    for (const char* part : {"F-1O1", "F-1O2", "F-1O3"})
        EXPECT_NE(std::string::npos, previews[0].find(part)) << part << previews[0];
}

TEST_F(RegisterScreenTest, AnalysisOpensForTheRightAndAgainWhileItAnswersTrue) {
    auto& f = openAs<PurchaseOrderRegisterScreen>("misc/part57");
    app.appGlobals.gcid = "CLERK";
    app.appGlobals.gcaccessoptions = QString(60, '0');
    f.cmdAnalysis->click();
    EXPECT_EQ(0, analyses);
    app.appGlobals.gcaccessoptions[39] = '1';
    f.cmdAnalysis->click();
    EXPECT_EQ(3, analyses);  // true, true, then false
    app.appGlobals.gcaccessoptions = QString(60, '0');
    app.appGlobals.gcid = "SUPERVISOR";
    f.cmdAnalysis->click();
    EXPECT_EQ(4, analyses);
    EXPECT_FALSE(f.isReleased());
}

}  // namespace
}  // namespace torq::parts::ui

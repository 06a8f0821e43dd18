// The vehicle master forms offscreen over the vehicle fixture with scripted
// message boxes: a new vehicle appended with its sequence id and found by
// the picker, a VIN already in stock refused with a message naming it, the
// VIN changed only through the VIN dialog, and a vehicle opened by record
// number.
#include "vehicles/ui/ve_auto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "vehicles/tests/support/vehicle_company.h"
#include "vehicles/ui/ve300.h"
#include "vehicles/ui/vehicle_forms.h"
#include "vehicles/vehicle_stock.h"

namespace torq::vehicles::ui {
namespace {

using namespace vehicles::testing;
using framework::ui::cbaseform;
using framework::ui::ctextbox;
using framework::ui::FormContext;
using framework::ui::FormOp;
namespace mb = framework::mb;
namespace result = framework::result;

class VeAutoTest : public ::testing::Test {
  protected:
    VeAutoTest() {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        registerVehicleForms(registry);
        registry.add(
            "misc/vin_frm",
            framework::testing::answering([this](QVariant* argument) -> std::optional<QVariant> {
                vinOpened << (argument ? argument->toString() : QString());
                return vinAnswer;
            }));
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &registry;
        company.add("de001", {{"de100", text(kCompany)}});
    }
    ~VeAutoTest() override {
        for (QPointer<cbaseform>& f : forms)
            if (f && !f->isReleased()) f->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <class Form = VE_AUTO>
    Form* open(const QString& name, const QVariant& argument) {
        QVariant a = argument;
        cbaseform* f = registry.create(name, context, &a);
        EXPECT_NE(nullptr, f);
        if (!f) return nullptr;
        forms << f;
        EXPECT_TRUE(f->start());
        f->show();
        return dynamic_cast<Form*>(f);
    }
    VE_AUTO* vehicleForm(long long recno) {
        return open("VE_AUTO", "C" + QString::number(recno).rightJustified(10));
    }

    static void type(VE_AUTO& form, const QString& field, const QString& value) {
        auto* box = qobject_cast<ctextbox*>(form.control(field));
        ASSERT_NE(nullptr, box) << field.toStdString();
        box->setFocus();
        box->setText(value);
        ASSERT_TRUE(box->writebuffer()) << field.toStdString();
    }

    long long rows(const char* field, const std::string& value) {
        db::Session reader(company.location());
        db::Cursor& c = reader.use("ve001");
        return c.count([&](const db::Cursor& row) { return row.text(field) == value; });
    }
    std::string stored(long long recno, const char* field) {
        db::Session reader(company.location());
        db::Cursor& c = reader.use("ve001");
        c.go(recno);
        return c.text(field);
    }

    VehicleCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    QList<QPointer<cbaseform>> forms;
    QStringList vinOpened;
    QString vinAnswer;
};

// "New, used or demo" typed by keys is saved as the word of an initial, as
// the stock's type is "NEW", "USED" or "DEMO" wherever it is read or printed.
TEST_F(VeAutoTest, TheTypeBoxTakesAnInitialForItsWord) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"n", "NEW"}, {"U", "USED"}, {"d", "DEMO"}, {"demo", "DEMO"}, {"CPO", "CPO"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        VE_AUTO* f = open("VE_AUTO", QString("A0000000000"));
        ASSERT_NE(nullptr, f);
        const std::string stock = std::string("T-") + c.typed;
        type(*f, "ve111", QString::fromStdString(stock));
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        f->pages()->setCurrentIndex(1);  // Status
        auto* box = qobject_cast<ctextbox*>(f->control("ve124"));
        ASSERT_NE(nullptr, box);
        box->setFocus();
        QTest::keyClicks(box, c.typed);
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
        EXPECT_EQ(QString(c.kept), qobject_cast<ctextbox*>(f->control("ve124"))->text().trimmed());
        db::Session reader(company.location());
        db::Cursor& v = reader.use("ve001");
        EXPECT_EQ(1, v.count([&](const db::Cursor& row) {
                      return row.text("ve111") == stock && row.text("ve124") == c.kept;
                  }));
        f->release();
    }
}

TEST_F(VeAutoTest, ANewVehicleIsAppendedWithItsSequenceIdAndThePickerFindsIt) {
    VE_AUTO* f = open("VE_AUTO", QString("A0000000000"));
    ASSERT_NE(nullptr, f);
    type(*f, "ve107", "1FTPW14V88FA00001");
    type(*f, "ve111", "N1001");
    type(*f, "ve102", "FORD");
    type(*f, "ve116", "41995.50");
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    ASSERT_EQ(1, rows("ve111", "N1001"));
    const std::string id = f->cursor()->text("ve100");
    EXPECT_FALSE(id.empty());
    EXPECT_EQ("N1001", f->cursor()->text("ve111"));
    EXPECT_EQ(Decimal::parse("41995.50"), f->cursor()->decimal("ve116"));
    // The form stays on the vehicle it appended, now with the VIN closed.
    EXPECT_TRUE(qobject_cast<ctextbox*>(f->control("ve107"))->isReadOnly());
    f->release();
    // A second vehicle draws the next id.
    VE_AUTO* g = open("VE_AUTO", QString("A0000000000"));
    type(*g, "ve111", "N1002");
    ASSERT_EQ(result::kDone, g->perform(FormOp::Save));
    EXPECT_NE(id, g->cursor()->text("ve100"));
    g->release();
    VE300* picker = open<VE300>("misc/ve300", QString("SEARCH"));
    ASSERT_NE(nullptr, picker);
    picker->optKeyKind->setValue(1);
    picker->txtSearchKey->setFocus();
    picker->txtSearchKey->setText("N1001");
    QTest::keyClick(picker->txtSearchKey, Qt::Key_Return);
    EXPECT_EQ(QVariant(" " + QString::fromStdString(id)), picker->uRetVal());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(VeAutoTest, AVinAlreadyInStockIsRefusedWithAMessageNamingItAndItsStockNumber) {
    company.vehicle("000000000000001", "2HGCM82633A000001", "U500");
    // sold vehicles no longer hold their VIN
    company.vehicle("000000000000002", "3VWFE21C04M000002", "U501", {{"ve110", text("SOLD")}});
    VE_AUTO* f = open("VE_AUTO", QString("A0000000000"));
    type(*f, "ve107", "2HGCM82633A000001");
    type(*f, "ve111", "N2000");
    messages.expect("V.I.N. 2HGCM82633A000001 is already on stock number U500.", mb::kAnswerOk);
    EXPECT_EQ(result::kNothingDone, f->perform(FormOp::Save));
    EXPECT_EQ(0, rows("ve111", "N2000"));
    type(*f, "ve107", "3VWFE21C04M000002");
    EXPECT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ(1, rows("ve111", "N2000"));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(VeAutoTest, TheVinOfAVehicleOnFileChangesOnlyThroughTheVinDialog) {
    const long long mine = company.vehicle("000000000000001", "VIN-MINE", "S1");
    company.vehicle("000000000000002", "VIN-OTHER", "S2");
    VE_AUTO* f = vehicleForm(mine);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("S1", qobject_cast<ctextbox*>(f->control("ve111"))->text().trimmed());
    EXPECT_TRUE(qobject_cast<ctextbox*>(f->control("ve107"))->isReadOnly());
    const struct {
        const char* answer;
        const char* message;  // null: none
        const char* stored;
    } cases[] = {
        {"", nullptr, "VIN-MINE"},                   // the window closed
        {"                 ", nullptr, "VIN-MINE"},  // Cancel
        {"VIN-OTHER", "V.I.N. VIN-OTHER is already on stock number S2.", "VIN-MINE"},
        {"VIN-NEW", nullptr, "VIN-NEW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        vinOpened.clear();
        vinAnswer = c.answer;
        if (c.message) messages.expect(c.message, mb::kAnswerOk);
        f->cmdChangeVin->click();
        ASSERT_EQ(1, vinOpened.size());
        ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
        EXPECT_EQ(c.stored, stored(mine, "ve107"));
    }
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(VeAutoTest, AStockSharedByCompaniesIsTheOneTheFormWorksOn) {
    app.appGlobals.gcvehicleinventory = kSharedStock;
    VE_AUTO* f = open("VE_AUTO", QString("A0000000000"));
    ASSERT_NE(nullptr, f);
    type(*f, "ve111", "SHARED-1");
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ(0, rows("ve111", "SHARED-1"));
    db::Cursor& shared = openStockTable(company.session(), kSharedStock, "VE001", "shared");
    EXPECT_EQ(1,
              shared.count([](const db::Cursor& row) { return row.text("ve111") == "SHARED-1"; }));
    company.session().close("shared");
}

TEST_F(VeAutoTest, ARecordNumberThatIsNoVehicleIsToldAndTheFormCloses) {
    messages.expect("The vehicle record was not found.", mb::kAnswerOk);
    VE_AUTO* f = vehicleForm(7);
    ASSERT_NE(nullptr, f);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->isReleased());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(VeAutoTest, TheMenusNewVehicleOpensTheMasterOnANewVehicleOfAnEmptyStock) {
    ASSERT_EQ(0, rows("ve111", "N2001"));
    framework::testing::whenShown<VE_AUTO>([this](VE_AUTO& f) {
        type(f, "ve107", "1FTPW14V88FA00009");
        type(f, "ve111", "N2001");
        EXPECT_EQ(result::kDone, f.perform(FormOp::Save));
        f.release();
    });
    framework::ui::DoForm(context, kNewVehicleProgram);
    EXPECT_EQ(1, rows("ve111", "N2001"));
    // A dealer type without a vehicle master says so instead of doing nothing.
    app.appGlobals.gcdealertype = "ZZ";
    messages.expect("no vehicle master for the dealer type \"ZZ\"", mb::kAnswerOk);
    framework::ui::DoForm(context, kNewVehicleProgram);
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(VeAutoTest, ANewVehicleClosedUntouchedLeavesNoRow) {
    VE_AUTO* f = open("VE_AUTO", QString("A"));
    ASSERT_NE(nullptr, f);
    EXPECT_TRUE(f->QueryUnload());
    db::Session reader(company.location());
    EXPECT_EQ(0, reader.use("ve001").count([](const db::Cursor&) { return true; }));
}

// A cost, list price or commission below zero means nothing: typed on the
// Cost and Price page, each is refused as its box is left, by Tab or by a
// click into another box, the reason said and the focus kept on the box;
// nothing of it is stored. A mended value goes through.
TEST_F(VeAutoTest, AnAmountBelowZeroIsRefusedOnTheCostAndPricePage) {
    VE_AUTO* f = open("VE_AUTO", QString("A0000000000"));
    ASSERT_NE(nullptr, f);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    type(*f, "ve107", "1FTPW14V88FA00003");
    type(*f, "ve111", "S200");
    for (int page = 0; page < f->pages()->count(); ++page)
        if (f->pages()->tabText(page) == "Cost and Price")
            QTest::mouseClick(f->pages()->tabBar(), Qt::LeftButton, {},
                              f->pages()->tabBar()->tabRect(page).center());
    auto* other = qobject_cast<ctextbox*>(f->control("ve115"));
    for (const char* field : {"ve123", "ve116", "ve115"}) {
        auto* box = qobject_cast<ctextbox*>(f->control(field));
        ASSERT_NE(nullptr, box) << field;
        if (box == other) other = qobject_cast<ctextbox*>(f->control("ve123"));
        for (bool click : {false, true}) {
            SCOPED_TRACE(std::string(field) + (click ? ", left by a click" : ", left by Tab"));
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
            box->selectAll();
            const qsizetype before = messages.notices.size();
            QTest::keyClicks(box, "-300");
            if (click)
                QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(5, 5));
            else
                QTest::keyClick(box, Qt::Key_Tab);
            QTest::qWait(20);
            EXPECT_EQ(box, QApplication::focusWidget());
            EXPECT_TRUE(messages.notices.mid(before).join(" | ").contains(
                "\"-300\" is less than 0."))
                << messages.notices.mid(before).join(" | ").toStdString();
            EXPECT_TRUE(f->cursor()->decimal(field).isZero());
        }
        box->selectAll();
        QTest::keyClicks(box, "400");
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::qWait(20);
        EXPECT_NE(box, QApplication::focusWidget()) << field;
    }
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    for (const char* field : {"ve123", "ve116", "ve115"})
        EXPECT_EQ(Decimal::fromInt(400), f->cursor()->decimal(field)) << field;
    f->release();
}

}  // namespace
}  // namespace torq::vehicles::ui

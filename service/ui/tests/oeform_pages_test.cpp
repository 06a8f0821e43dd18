// The repair-order entry's page frame: each tab shows its own page, Tab
// walks the shown page's boxes in order, and typed text lands in the box the
// user sees, on a new order and on a stored one alike.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>
#include <vector>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "customers/customer_tables.h"
#include "framework/ui/pgfqvx.h"
#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/room_tables.h"
#include "platform/value/utf8.h"
#include "service/service_tables.h"
#include "service/ui/oeform.h"
#include "service/ui/tests/support/service_company.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service::ui {
namespace {

constexpr const char* kCompany = "SVC";

class OeFormPagesTest : public ::testing::Test, protected testing::ServiceCompany {
  protected:
    OeFormPagesTest()
        : ServiceCompany(
              {&parts::declareTables, &ledger::declareTables,
               &torq::testing::declareRoom<torq::testing::RoomTables::Payables>,
               &customers::declareTables, &vehicles::declareTables, &service::declareTables},
              kCompany) {
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcprovince = "ON";
        app.appGlobals.gccompaccessoptions = QString(200, '0');
        registerRoEntryForms(forms);
        db::Session writer(*location);
        writer.use("de001").append({});
        writer.use("de002").append({});
    }
    ~OeFormPagesTest() override {
        close();
        location.reset();
        installation.reset();
    }

    // The entry form on a new order, or on one saved first.
    void open(bool stored) {
        close();
        form = new OEFORM(context, nullptr);
        form->setFormClass("OEFORM");
        ASSERT_TRUE(form->start());
        // Shown as the main window shows it: in a sub-window of its form
        // area, fitted into the room there.
        area = std::make_unique<QMdiArea>();
        area->resize(1024, 690);
        area->show();
        QMdiSubWindow* sub = area->addSubWindow(form);
        sub->show();
        form->fitInto(area->viewport()->size() - (sub->size() - form->size()));
        if (stored) {
            form->session()->cursor("oe001").replace("oe106", "WALKIN");
            ASSERT_TRUE(form->saveDocument());
        }
        QApplication::setActiveWindow(area.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(area.get()));
        pages = form->findChild<QTabWidget*>("pgfCounter_Sales_Master");
        ASSERT_NE(nullptr, pages);
    }
    void close() {
        if (form && !form->isReleased()) form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete form.data();
        area.reset();
    }
    // A click on the tab captioned `caption`, as the user gives it.
    void clickTab(const QString& caption) {
        QTabBar* bar = pages->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabText(i) != caption) continue;
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            QApplication::processEvents();
            return;
        }
        ADD_FAILURE() << "no tab " << caption.toStdString();
    }
    QLineEdit* box(const char* field) const {
        return form->findChild<QLineEdit*>(QStringLiteral("txtoe001") + field);
    }
    std::string focusName() const {
        QApplication::processEvents();
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName().toStdString() : std::string("(none)");
    }
    // The focus is on the page shown, or outside the page frame.
    ::testing::AssertionResult focusOnShownPage() const {
        QWidget* w = QApplication::focusWidget();
        if (!w || !pages->isAncestorOf(w) || pages->currentWidget()->isAncestorOf(w) ||
            pages->tabBar() == w)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "focus on " << w->objectName().toStdString()
                                             << " behind the page shown";
    }
    std::string stored(const char* field) const {
        const Value v = form->session()->cursor("oe001").value(field);
        return v.type() == Type::Numeric ? v.asDecimal().toString(0)
                                         : std::string(utf8::trim(v.asString()));
    }

    std::unique_ptr<QMdiArea> area;
    QPointer<OEFORM> form;
    QTabWidget* pages = nullptr;
};

// The page frame opens on its first page; a tab clicked, or chosen by the
// tab bar's keys, shows that page, and the focus stays on the page shown.
TEST_F(OeFormPagesTest, EachTabShowsItsOwnPage) {
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "stored" : "new");
        open(saved);
        QApplication::processEvents();
        EXPECT_EQ(0, pages->currentIndex());
        EXPECT_TRUE(focusOnShownPage());
        QTabBar* bar = pages->tabBar();
        for (const bool byClick : {true, false}) {
            // Left to right, then back again.
            std::vector<int> order;
            for (int i = 0; i < bar->count(); ++i) order.push_back(i);
            for (int i = bar->count() - 2; i >= 0; --i) order.push_back(i);
            for (const int i : order) {
                const QString caption = bar->tabText(i);
                SCOPED_TRACE(caption.toStdString());
                if (byClick)
                    clickTab(caption);
                else
                    bar->setCurrentIndex(i);
                QApplication::processEvents();
                EXPECT_EQ(i, pages->currentIndex());
                EXPECT_TRUE(pages->widget(i)->isVisible());
                EXPECT_TRUE(focusOnShownPage());
            }
        }
    }
}

// The container takes the focus when it is clicked or reached by Tab; it
// hands it to a box of the page shown, never to one on a page behind.
TEST_F(OeFormPagesTest, TheContainerGivesTheFocusToTheShownPage) {
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "stored" : "new");
        open(saved);
        for (int i = 0; i < pages->count(); ++i) {
            SCOPED_TRACE(pages->tabText(i).toStdString());
            pages->setCurrentIndex(i);
            form->cntCounter_Sales_Master->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            EXPECT_EQ(i, pages->currentIndex());
            EXPECT_TRUE(focusOnShownPage());
        }
    }
}

// The walk of a user giving the mileage: Vehicle Info clicked, Mileage In
// clicked, a figure, Tab, a figure. Both land in the mileage fields, the page
// stays, and Tab walks the page's boxes in their order from the top.
TEST_F(OeFormPagesTest, MileageTypedOnTheVehiclePageLandsInItsBoxes) {
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "stored" : "new");
        open(saved);
        clickTab("Vehicle Info");
        QWidget* vehicle = form->cntCounter_Sales_Master->page("Vehicle Info");
        ASSERT_EQ(vehicle, pages->currentWidget());

        QLineEdit* number = nullptr;
        for (QLineEdit* n : form->findChildren<QLineEdit*>("txtoe001oe101"))
            if (vehicle->isAncestorOf(n)) number = n;
        ASSERT_NE(nullptr, number);
        number->setFocus();
        for (const char* next : {"oe124", "oe125", "oe126", "oe127", "oe128"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ("txtoe001" + std::string(next), focusName());
            EXPECT_EQ(vehicle, pages->currentWidget());
        }

        clickTab("Main");
        clickTab("Vehicle Info");
        QLineEdit* in = box("oe127");
        ASSERT_NE(nullptr, in);
        QTest::mouseClick(in, Qt::LeftButton);
        ASSERT_EQ("txtoe001oe127", focusName());
        QTest::keyClicks(QApplication::focusWidget(), "1000");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ("txtoe001oe128", focusName());
        QTest::keyClicks(QApplication::focusWidget(), "1012");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(vehicle, pages->currentWidget());
        EXPECT_EQ("1000", stored("oe127"));
        EXPECT_EQ("1012", stored("oe128"));
        for (const char* account :
             {"oe1e6", "oe1e7", "oe1e8", "oe1e9", "oe1f0", "oe1f1", "oe1f3", "oe1f4", "oe1f5"})
            EXPECT_EQ("", stored(account)) << account;
    }
}

}  // namespace
}  // namespace torq::service::ui

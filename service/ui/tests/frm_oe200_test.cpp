// The invoice override register panel offscreen: its first values, the
// box rules, OK with no type, and OK running the override register, the
// non-inventory list or a verification, each previewing its layout only
// when it has rows and closing the panel.
#include "service/ui/frm_oe200.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <optional>

#include "customers/customer_tables.h"
#include "framework/errorlog.h"
#include "framework/security_tables.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "service/service_tables.h"
#include "service/ui/tests/support/service_company.h"
#include "shell/counters.h"
#include "shell/fmt_date.h"
#include "shell/screen_registry.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service::ui {
namespace {

constexpr const char* kCompany = "SVC";

Value text(const std::string& s) {
    return Value::character(s);
}

class FrmOe200Test : public ::testing::Test, protected testing::ServiceCompany {
  protected:
    FrmOe200Test()
        : ServiceCompany(
              {&ledger::declareTables, &customers::declareTables, &vehicles::declareTables,
               &torq::testing::declareRoom<torq::testing::RoomTables::Receivables>,
               &service::declareTables},
              kCompany) {
        app.appGlobals.gcdealername = "TORQ MOTORS";
        app.appGlobals.gcaddress = "1 MAIN ST";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcprovince = "ON";
        app.appGlobals.gcaccessoptions = QString(200, '0');
        app.appGlobals.gccompaccessoptions = QString(200, '0');
        registerOverrideRegisterForm(forms);
    }
    ~FrmOe200Test() override {
        closeForm();
        location.reset();
        installation.reset();
    }
    void put(const std::string& table, const db::FieldValues& values) {
        db::Session writer(*location);
        writer.use(table).append(values);
    }
    // A document of this month with one overridden labour line.
    void document(const char* number, const char* status, const char* table = "oe001h") {
        put(table, {{"oe100", text(kCompany)},
                    {"oe101", text(number)},
                    {"oe146", text("RO")},
                    {"oe147", text(status)},
                    {"oe102", Value::date(shell::fmt_date(0))},
                    {"oe150", Value::numeric(Decimal::parse("50.00"))}});
        put(std::string(table).replace(4, 1, "2"),
            {{"oe200", text(kCompany)},
             {"oe201", text(number)},
             {"oe202", Value::numeric(Decimal::fromInt(1))},
             {"oe203", text("DIAG")},
             {"oe205", Value::numeric(Decimal::parse("50.00"))},
             {"oe210", Value::logical(true)}});
    }
    frm_oe200* open() {
        closeForm();
        auto* f = new frm_oe200(context, nullptr);
        if (!f->start()) {
            delete f;
            return nullptr;
        }
        f->preview = [this, f](const std::string& layout, const std::string& cursor) {
            db::Cursor& c = f->session()->cursor(cursor);
            shown.push_back(layout + " " + c.text("oe101") + " " +
                            f->session()->cursor("header1").text("rpt100"));
        };
        f->show();
        form = f;
        return f;
    }
    void closeForm() {
        if (form && !form->isReleased()) form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete form.data();
    }

    QPointer<framework::ui::cbaseform> form;
    std::vector<std::string> shown;
};

TEST_F(FrmOe200Test, OpensWithTheCompanyCaptionTheMonthAndEveryTypeTicked) {
    frm_oe200* f = open();
    ASSERT_TRUE(f);
    EXPECT_EQ("TORQ MOTORS", f->windowTitle().toStdString());
    EXPECT_EQ(Value::date(shell::fmt_date(0)), f->txtDate1->value());
    EXPECT_EQ(Value::date(shell::fmt_date(1)), f->txtDate2->value());
    EXPECT_EQ(10, f->txtDate1->text().trimmed().size());  // a four-digit year
    for (auto* b : f->types) {
        EXPECT_TRUE(b->isChecked()) << b->text().toStdString();
        EXPECT_EQ(Qt::NoFocus, b->focusPolicy());
    }
    for (auto* b : {f->chkUpdate, f->chkNullSupplier, f->chkVerify1, f->chkVerify2})
        EXPECT_FALSE(b->isChecked()) << b->text().toStdString();
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMinMaxButtonsHint);
}

TEST_F(FrmOe200Test, NonUpdatedDisablesTheDatesAndTheVerificationsExcludeEachOther) {
    frm_oe200* f = open();
    ASSERT_TRUE(f);
    f->chkUpdate->click();
    EXPECT_FALSE(f->txtDate1->isEnabled());
    EXPECT_FALSE(f->txtDate2->isEnabled());
    f->chkUpdate->click();
    EXPECT_TRUE(f->txtDate1->isEnabled());
    f->chkVerify1->click();
    f->chkVerify2->click();
    EXPECT_FALSE(f->chkVerify1->isChecked());
    EXPECT_TRUE(f->chkVerify2->isChecked());
    f->chkVerify1->click();
    EXPECT_TRUE(f->chkVerify1->isChecked());
    EXPECT_FALSE(f->chkVerify2->isChecked());
}

TEST_F(FrmOe200Test, OkWithoutATypeDoesNothingAndStaysOpen) {
    document("0000001", "H");
    frm_oe200* f = open();
    ASSERT_TRUE(f);
    for (auto* b : f->types) b->setChecked(false);
    f->Command1->click();
    EXPECT_FALSE(f->isReleased());
    EXPECT_TRUE(shown.empty());
}

TEST_F(FrmOe200Test, OkPreviewsTheChosenListingWhenItHasRowsAndCloses) {
    document("0000001", "H");
    document("0000002", "", "oe001");
    struct Case {
        const char* name;
        bool nonUpdated, noSupplier, verify1;
        std::vector<std::string> shown;
        bool reversed = false;
    } cases[] = {
        {"override register of the history",
         false,
         false,
         false,
         {"OE400 0000001 INVOICE OVERRIDE REGISTER"}},
        {"open documents", true, false, false, {"OE400 0000002 INVOICE OVERRIDE REGISTER"}},
        {"no non-inventory line: nothing shown", false, true, false, {}},
        {"a verification wins over the non-inventory box",
         false,
         true,
         true,
         {"OE400a 0000001 VERIFY: INVOICES WITH RECEIVABLES"}},
        {"From later than To: nothing shown", false, false, false, {}, true},
    };
    for (const Case& c : cases) {
        shown.clear();
        frm_oe200* f = open();
        ASSERT_TRUE(f);
        if (c.nonUpdated) f->chkUpdate->click();
        if (c.noSupplier) f->chkNullSupplier->click();
        if (c.verify1) f->chkVerify1->click();
        if (c.reversed) {
            f->txtDate1->setValue(Value::date(shell::fmt_date(1)));
            f->txtDate2->setValue(Value::date(shell::fmt_date(0)));
        }
        f->Command1->click();
        EXPECT_EQ(c.shown, shown) << c.name;
        EXPECT_TRUE(f->isReleased()) << c.name;
        EXPECT_FALSE(f->session() && f->session()->isOpen("header1")) << c.name;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FrmOe200Test, TheServiceMenuOpensThePanel) {
    shell::ScreenRegistry screens;
    addOverrideRegisterScreen(screens);
    const auto entries = screens.entries(shell::MenuFamily::Main, "Service");
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ("Invoice Override Register", entries.front().caption.toStdString());
    EXPECT_EQ("misc/oe200", entries.front().formClass.toStdString());
    EXPECT_TRUE(forms.contains("misc/oe200"));
}

}  // namespace
}  // namespace torq::service::ui

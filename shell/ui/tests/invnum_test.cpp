// The "Invoice Numbers" form over the counter rows of two companies: what
// opening creates and shows, what leaving a field puts back, what "Exit"
// stores and what every other way out leaves alone.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "framework/ui/testing/printers.h"
#include "platform/testing/test_database.h"

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "shell/counters.h"
#include "shell/ui/invnum.h"
#include "shell/ui/shared_forms.h"

namespace torq::shell::ui {
namespace {

using framework::testing::ScriptedMessages;
using framework::testing::TestApplication;
using framework::testing::whenShown;
using framework::ui::ctextbox;

// The form runs as kCompany. Rows of kOther use the same counter codes, so a seek or write that
// ignored the company would show up in them.
constexpr const char* kCompany = "00001";
constexpr const char* kOther = "00002";

// A counter row in bc001 holds in bc102 the last number given out, while the form shows the next
// one, bc102 + 1. The helpers read and write the rows through sessions of their own, so a test
// sees what is stored, not what the form holds, and can play another workstation while the form is
// open.
class InvoiceNumbers : public ::testing::Test {
  protected:
    void SetUp() override {
        auto catalogue = std::make_shared<db::Catalogue>();
        declareCounterTables(*catalogue);
        db::DatabaseOptions options =
            torq::testing::databaseOptions(dir.path().toStdString(), true);
        installation.emplace(dir.path().toStdString(), catalogue, options);
        location.emplace(*installation, "COMPANY", true);
        // The form has no parameter for the company; it is set here, before a form is opened.
        app.appGlobals.gcdealercode = kCompany;
        registerSharedForms(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location;
        context.forms = &registry;
        // Another company's counters, which the form must never touch.
        setStored(kOther, "007", 50);
        setStored(kOther, "006", 60);
    }

    // The stored bc102 of a counter; -1 when the row is missing.
    long long stored(const char* company, const char* code) const {
        db::Session s(*location);
        // The key is company and code run together, "00001" + "007" giving "00001007". Exact
        // comparison makes the seek match the whole key and not just its beginning.
        s.setExact(true);
        db::Cursor& c = s.use("bc001");
        c.setOrder("BC001A");
        const std::string key = std::string(company) + code;
        return c.seek(key) ? c.integer("bc102") : -1;
    }

    // Replaces the number where the row exists and appends the row otherwise, so repeated calls
    // for one counter do not pile up duplicate rows.
    void setStored(const char* company, const char* code, long long number) const {
        db::Session s(*location);
        s.setExact(true);
        db::Cursor& c = s.use("bc001");
        c.setOrder("BC001A");
        if (c.seek(std::string(company) + code))
            c.replace("bc102", number);
        else
            c.append({{"bc100", Value::character(company)},
                      {"bc101", Value::character(code)},
                      {"bc102", Value::numeric(Decimal::fromInt(number))}});
    }

    // Opens the form; `act` drives it once it is shown.
    void run(std::function<void(frm_InvoiceNumbers&)> act) {
        // The action is registered before DoForm because DoForm returns after the form has closed.
        // The action must therefore close the form itself, or the test would not get past DoForm.
        whenShown<frm_InvoiceNumbers>([act](frm_InvoiceNumbers& form) {
            QApplication::setActiveWindow(&form);
            (void)QTest::qWaitForWindowActive(&form);
            act(form);
        });
        // The result is true whichever way the form was closed, so it does not tell a stored exit
        // from an abandoned one; the tests look at the counter rows for that.
        EXPECT_EQ(QVariant(true), framework::ui::DoForm(context, "misc/invnum"));
    }

    QTemporaryDir dir;
    std::optional<db::Installation> installation;
    std::optional<db::Location> location;
    TestApplication app;
    ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
};

// Reads the box's value and not its text, so padding or formatting plays no part in the
// comparison. The box must hold a value.
long long shown(const ctextbox* box) {
    return box->value()->asDecimal().scaled(0);
}

// Types `number` over the box's contents and leaves it for `next`.
void typeAndLeave(ctextbox* box, QWidget* next, const char* number) {
    box->setFocus();
    // Selecting the contents makes the first key replace them; without it the digits would be
    // added to the number already shown.
    box->selectAll();
    QTest::keyClicks(box, number);
    // Moving the focus is what sets off the check on the field being left, so `next` must be
    // another control that can take the focus.
    next->setFocus();
}

TEST_F(InvoiceNumbers, OpeningACompanyWithoutRowsCreatesBothAtOneAndShowsTwo) {
    // The numbers are copied out while the form is open and checked after run returns, when the
    // form is closed.
    long long ro = 0;
    long long po = 0;
    QString caption;
    run([&](frm_InvoiceNumbers& form) {
        caption = form.windowTitle();
        ro = shown(form.txtROnumber());
        po = shown(form.txtPOnumber());
        form.close();
    });
    EXPECT_EQ(QString("Invoice Numbers"), caption);
    EXPECT_EQ(2, ro);
    EXPECT_EQ(2, po);
    // Opening alone stores the new rows, since this form is closed without "Exit": bc102 is 1 in
    // both, which the form shows as 2.
    EXPECT_EQ(1, stored(kCompany, "007"));
    EXPECT_EQ(1, stored(kCompany, "006"));
    EXPECT_EQ(50, stored(kOther, "007"));
    EXPECT_EQ(60, stored(kOther, "006"));
}

TEST_F(InvoiceNumbers, ALowerNumberIsPutBackAndExitStoresTheOneBeforeTheTypedNumber) {
    setStored(kCompany, "007", 1199);
    setStored(kCompany, "006", 40);
    long long afterLow = 0;
    long long afterOwnNumber = 0;
    run([&](frm_InvoiceNumbers& form) {
        // 1199 is stored, so 1200 is the lowest number the box takes. 500 is below it and the box
        // goes back to 1200.
        typeAndLeave(form.txtROnumber(), form.txtPOnumber(), "500");
        afterLow = shown(form.txtROnumber());
        typeAndLeave(form.txtROnumber(), form.txtPOnumber(), "1500");
        typeAndLeave(form.txtPOnumber(), form.txtROnumber(), "41");  // the number shown
        afterOwnNumber = shown(form.txtPOnumber());
        form.cmdExit()->click();
    });
    EXPECT_EQ(1200, afterLow);
    EXPECT_EQ(41, afterOwnNumber);
    // "Exit" stores one less than the typed number, 1500 - 1 = 1499, so that the next draw hands
    // out 1500 itself. The untouched 41 comes out as 40 again.
    EXPECT_EQ(1499, stored(kCompany, "007"));
    EXPECT_EQ(40, stored(kCompany, "006"));  // as it was
    db::Session drawing(*location);
    EXPECT_EQ(1500, draw_counter(drawing, kCompany, "007"));
    EXPECT_EQ(50, stored(kOther, "007"));
}

TEST_F(InvoiceNumbers, ClosingByAnyOtherWayThanExitWritesNothing) {
    const std::pair<const char*, std::function<void(frm_InvoiceNumbers&)>> ways[] = {
        {"close box", [](frm_InvoiceNumbers& f) { f.close(); }},
        {"Esc", [](frm_InvoiceNumbers& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
    };
    for (const auto& [name, leave] : ways) {
        // The rows are set again for each way of closing, so a write in the first round could not
        // hide in the second.
        setStored(kCompany, "007", 1199);
        setStored(kCompany, "006", 40);
        // A structured binding cannot be captured by a C++17 lambda as it stands, so `leave` is
        // copied into the capture under its own name.
        run([&, leave = leave](frm_InvoiceNumbers& form) {
            // 5000 and 900 are above the lowest numbers allowed, 1200 and 41. The fields accept
            // them, so what is tested is the way of closing and not the check on leaving a field.
            typeAndLeave(form.txtROnumber(), form.txtPOnumber(), "5000");
            typeAndLeave(form.txtPOnumber(), form.txtROnumber(), "900");
            leave(form);
        });
        EXPECT_EQ(1199, stored(kCompany, "007")) << name;
        EXPECT_EQ(40, stored(kCompany, "006")) << name;
    }
}

TEST_F(InvoiceNumbers, OtherUsersDrawsAreReadAgainWhenAFieldIsLeftAndAtExit) {
    setStored(kCompany, "007", 1199);
    setStored(kCompany, "006", 40);
    long long putBack = 0;
    run([&](frm_InvoiceNumbers& form) {
        // Another workstation draws repair-order numbers up to 1250.
        setStored(kCompany, "007", 1250);
        // 1210 would have passed against the 1199 the form opened with. It is put back because the
        // counter is read again: 1250 is stored by now, so the lowest number is 1251.
        typeAndLeave(form.txtROnumber(), form.txtPOnumber(), "1210");
        putBack = shown(form.txtROnumber());
        typeAndLeave(form.txtROnumber(), form.txtPOnumber(), "1300");
        typeAndLeave(form.txtPOnumber(), form.txtROnumber(), "45");
        // Before "Exit" it draws past the typed 1300.
        setStored(kCompany, "007", 1350);
        form.cmdExit()->click();
    });
    EXPECT_EQ(1251, putBack);
    // The typed 1300 would store 1299, below the 1350 already given out, so the repair-order row
    // is left alone. The other field is judged by itself and its 45 is stored as 44.
    EXPECT_EQ(1350, stored(kCompany, "007"));
    EXPECT_EQ(44, stored(kCompany, "006"));
}

}  // namespace
}  // namespace torq::shell::ui

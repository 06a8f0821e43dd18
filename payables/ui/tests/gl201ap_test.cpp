// The bank reconciliation's payable side offscreen: the payments and
// applications of a deleted cheque's number (none of another number or
// company, none for an empty number), and the payment take-back opened on
// the list the highlighted entry is in.
#include "payables/ui/gl201ap.h"

#include <gtest/gtest.h>

#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/stand_in.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/ui/tests/support/sub_ledger_rows.h"
#include "payables/payment_records.h"
#include "support/payment_fixture.h"

namespace torq::payables::ui {
namespace {

using framework::ui::FormContext;
using testing::kCompany;
using testing::kSupplier;
using testing::money;

// Fixture for the payable side of the reconciliation, built on the payment fixture's database.
// `context` holds the addresses of the other members and of the base's `location_`, so the screen
// in `form` must not outlive any of them.
class ApSubLedgerScreen : public testing::PaymentTest {
  protected:
    // The base goes first, since `session_` and `location_`, used below, come from it.
    void SetUp() override {
        testing::PaymentTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        context.host = &host;
        registerGl201apForm(registry);
        framework::testing::registerStandIn(registry, "misc/pa5b_frm", {}, opened);
        // Cheque 102 waiting (sync 5), posted earlier as 101 (sync 4);
        // another company's 102.
        write_payment_row(*session_, {kCompany, kSupplier, testing::day(2025, 3, 12),
                                      money("119.75"), "CAN", "102", 5, ""});
        write_application(*session_, {kCompany, kSupplier, "0000001", testing::day(2025, 3, 12),
                                      money("119.75"), "CAN", "102", 5, "INV-1", ""});
        write_application(*session_, {kCompany, kSupplier, "0000002", testing::day(2025, 3, 5),
                                      money("480.25"), "CAN", "101", 4, "INV-2", ""});
        write_application(*session_, {"ABCD", kSupplier, "0000001", testing::day(2025, 3, 12),
                                      money("9.00"), "CAN", "102", 5, "INV-1", ""});
    }
    // The form is destroyed before the base's TearDown, while the location its context refers to
    // is still there.
    void TearDown() override {
        form.reset();
        testing::PaymentTest::TearDown();
    }
    // Starts the screen as its caller would, with the cheque's number as the argument. `form` owns
    // the result, so a second call destroys the earlier screen and a reference kept from the first
    // call is no longer valid.
    frmGL201ap& open(const QString& text) {
        QVariant argument = text;
        form = std::make_unique<frmGL201ap>(context, &argument);
        form->setFormClass("misc/GL201ap");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }
    // The list as plain strings, one for a row, such as "POSTED APPLICATION 0000002 480.25", so
    // that a test compares content and order in one step.
    std::vector<std::string> listed() { return ledger::ui::testing::subLedgerRows(*form); }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::testing::StatusBarHost host;
    FormContext context;
    QStringList opened;
    std::unique_ptr<frmGL201ap> form;
};

TEST_F(ApSubLedgerScreen, ListsTheChequesPaymentsAndOpensTheTakeBackOnTheirList) {
    const struct {
        const char* cheque;  // as the bank reconciliation passes it: ten places
        std::vector<std::string> rows;
        QStringList opened;  // by the first row
    } cases[] = {
        {"102       ",
         {"WAITING PAYMENT  119.75", "WAITING APPLICATION 0000001 119.75"},
         {"misc/pa5b_frm CURRENT"}},
        {"101       ", {"POSTED APPLICATION 0000002 480.25"}, {"misc/pa5b_frm HISTORY"}},
        {"103       ", {}, {}},
        {"", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cheque);
        opened.clear();
        frmGL201ap& f = open(c.cheque);
        EXPECT_EQ(QString("A/P Sub-Ledger {Delete}"), f.windowTitle());
        EXPECT_EQ(c.rows, listed());
        // The button is enabled exactly when something is listed. For 103 and the empty number the
        // click falls on a disabled button, which Qt ignores, so `opened` must stay empty.
        EXPECT_EQ(!c.rows.empty(), f.cmdReverse->isEnabled());
        f.cmdReverse->click();
        EXPECT_EQ(c.opened, opened);
    }
    // After four openings and clicks pa004 still holds a single row: opening the take-back does
    // not by itself take the payment back.
    EXPECT_EQ(1u, rows("pa004").size());
}

// A cheque's applications among many of other cheques, one of them "10"
// (which begins the number asked for), come in record order.
TEST_F(ApSubLedgerScreen, ACheckAmongManyOthersListsItsOwnApplicationsInRecordOrder) {
    // The waiting payment comes ahead of the applications, whatever their number.
    std::vector<std::string> expected = {"WAITING PAYMENT  119.75"};
    // Document numbers fall from 8000000 to 7999961 while the records are added, so record order
    // and document order differ and a list sorted by document would fail. Sync 9 belongs to no
    // payment row of the fixture, and these applications are listed as POSTED.
    for (int i = 0; i < 40; ++i) {
        const std::string document = std::to_string(8000000 - i);
        // Of the forty, ten go to "102" (i = 0, 4, 8 ...), ten to "10" and twenty to "1020". One
        // neighbour is a beginning of the number asked for and the other continues it, so a
        // comparison of only the leading characters would list too much.
        const std::string cheque = i % 4 == 0 ? "102" : (i % 4 == 1 ? "10" : "1020");
        write_application(*session_, {kCompany, kSupplier, document, testing::day(2025, 3, 12),
                                      money("1.00"), "CAN", cheque, 9, "INV-3", ""});
        // The application from SetUp was written before the loop's, so it is expected ahead of
        // document 8000000.
        if (i == 0) expected.push_back("WAITING APPLICATION 0000001 119.75");
        if (i % 4 == 0) expected.push_back("POSTED APPLICATION " + document + " 1.00");
    }
    open("102       ");
    EXPECT_EQ(expected, listed());
    // Asked the other way round, "10" must find its own ten applications and none of those of 102
    // or 1020, which begin with the same two characters.
    open("10        ");
    EXPECT_EQ(10u, listed().size());
}

}  // namespace
}  // namespace torq::payables::ui

// A parts invoice entered for a parts customer, closed from the parts
// invoice screen through the cashier's screen, paid in cash, and then the
// repair-order journal over it: the layers it empties, the receivable and
// receipt on the parts receivable and the cash account, and the batch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

#include "framework/errorlog.h"
#include "framework/security_tables.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/testing/room_tables.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_tables.h"
#include "receivables/ui/oe600frm.h"
#include "service/invoice_verify.h"
#include "service/ro_entry.h"
#include "service/tests/support/journal_company.h"
#include "service/ui/oeform.h"

namespace torq::service::ui {
namespace {

// The cashier's screens are the receivables'.
using receivables::ui::oe600frm;
using receivables::ui::registerClosingForm;

using namespace service::journal_testing;

std::string trimmed(const std::string& s) {
    return std::string(utf8::trim(s));
}

// A company with one parts customer and two stocked parts, plus the application state the screens
// need to run without a user. The context points at app, messages, forms and the location inside
// co, so those members are declared before it and outlive it.
class PartsInvoiceScreenTest : public ::testing::Test {
  protected:
    PartsInvoiceScreenTest()
        : co([](db::Catalogue& c) {
              // The extra tables join the catalogue while co is being built, ahead of the records
              // the constructor body stores in it.
              framework::declareSystemTables(c);
              framework::declareErrorLogTable(c);
              torq::testing::declareRoomTables(c, {torq::testing::RoomTables::Payables});
              receivables::declareTables(c);
          }) {
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "SUNRISE MOTORS";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcprovince = "ON";
        app.appGlobals.gccompaccessoptions = QString(200, '0');
        // Both kinds of form go into the one registry the context carries, because closing the
        // parts invoice has to bring up the cashier's screen as well.
        registerRoEntryForms(forms);
        registerClosingForm(forms);
        context.app = &app;
        context.messages = &messages;
        context.location = &co.location();
        context.forms = &forms;
        co.add("cu001", {{"cu100", text(kCompany)},
                         {"cu1d9", text("P-200")},
                         {"cu101", text("P-200")},
                         {"cu105", text("CITY GARAGE")}});
        // Part A has two cost layers, 5 at 10.000 and 10 at 11.000, and pt121 and pt124 both carry
        // their sum, 15. Part B has a single layer of 3 at 4.000. Change a layer and these sums
        // must change with it.
        co.add("pt001", {{"pt100", text(kCompany)}, {"pt101", text("A")},
                         {"pt111", whole(5)},       {"pt112", money("10.000")},
                         {"pt113", whole(10)},      {"pt114", money("11.000")},
                         {"pt121", whole(15)},      {"pt124", whole(15)}});
        co.add("pt001", {{"pt100", text(kCompany)}, {"pt101", text("B")},
                         {"pt111", whole(3)},       {"pt112", money("4.000")},
                         {"pt121", whole(3)},       {"pt124", whole(3)}});
    }
    // Releases a form that a failed assertion left open, then runs the deletes Qt has deferred.
    // The QPointer turns null if one of those destroys the form, so the last delete acts only on a
    // form that still exists. The members the context points at are destroyed after this body.
    ~PartsInvoiceScreenTest() override {
        if (form && !form->isReleased()) form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete form.data();
    }

    // The parts invoice as the entry screen stores it, dated in May 2024
    // with GST 5 and PST 0; its header record.
    long long enter() {
        auto writer = co.newSession();
        OrderContext c;
        c.company = kCompany;
        c.options = std::string(200, '0');
        c.today = day(2024, 5, 14);
        EntryDocument doc = newEntryDocument(*writer, c, "PT");
        doc.header["oe154"] = text("P-200");
        doc.header["oe103"] = text("P-200");
        doc.header["oe107"] = text("CITY GARAGE");
        doc.header["oe111"] = text("ON");
        doc.header["oe131"] = Value::date(day(2024, 5, 14));
        doc.header["oe132"] = Value::date(day(2024, 5, 14));
        doc.header["oe143"] = money("5");
        doc.header["oe144"] = money("0");
        // Five of A at 15.00 and one of B at 6.00 make 81.00; GST of 5 percent adds 4.05, for a
        // total of 85.05. The costs in oe415 make 50.00 + 4.00 = 54.00. The amounts expected in
        // the test all follow from these two lines.
        doc.products = {
            {0,
             {{"oe402", whole(1)}, {"oe404", text("A")}, {"oe407", whole(5)},
              {"oe408", money("15.00")}, {"oe415", money("10.00")}}},
            {0,
             {{"oe402", whole(2)}, {"oe404", text("B")}, {"oe407", whole(1)},
              {"oe408", money("6.00")}, {"oe415", money("4.00")}}}};
        const EntrySave s = saveEntryDocument(*writer, c, "OE_PART", nullptr, doc);
        EXPECT_EQ(EntrySave::Kind::Saved, s.kind) << s.problem.message;
        return s.recno;
    }
    // Lists the layers that still hold stock as quantity@cost, with a blank after each one, the
    // last included. Five field pairs are read, pt111/pt112 up to pt119/pt120; k = 1 gives pt113
    // and pt114. A layer at zero is left out, so an emptied layer shows by its absence.
    std::string layers(const char* part) {
        auto s = co.newSession();
        db::Cursor& c = s->use("pt001");
        c.setOrder("PT001A");
        // The key is fixed in width, 5 for the company and 25 for the part, so short codes are
        // padded before the seek.
        EXPECT_TRUE(c.seek(utf8::padRight(kCompany, 5) + utf8::padRight(part, 25)));
        std::string out;
        for (int k = 0; k < 5; ++k)
            if (const long long q = c.integer("pt1" + std::to_string(11 + 2 * k)); q != 0)
                out += std::to_string(q) + "@" +
                       c.decimal("pt1" + std::to_string(12 + 2 * k)).toString(3) + " ";
        return out;
    }
    // Gives one line for each record of the table, unfiltered, so a record too many fails a
    // comparison just as a missing one does. Numbers are written with two decimals and text is
    // trimmed.
    std::vector<std::string> rows(const char* table, std::vector<std::string> fields) {
        auto s = co.newSession();
        db::Cursor& c = s->use(table);
        std::vector<std::string> out;
        for (c.goTop(); !c.eof(); c.skip()) {
            std::string line;
            for (const std::string& f : fields) {
                const Value v = c.value(f);
                line += (line.empty() ? "" : " ") +
                        (v.isNumber() ? v.asDecimal().toString(2) : trimmed(v.asString()));
            }
            out.push_back(line);
        }
        return out;
    }
    static std::string acct(const char* field) { return exampleDefaults().at(field); }

    JournalCompany co;
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    QPointer<OEFORM> form;
};

TEST_F(PartsInvoiceScreenTest, ClosedFromTheScreenPaidInCashItReachesTheBooks) {
    const long long recno = enter();
    // The form is told its record as N and eight digits filled with zeros: record 12 becomes
    // N00000012.
    QVariant argument(QString("N%1").arg(recno, 8, 10, QChar('0')));
    form = new OEFORM(context, &argument);
    form->setFormClass("OE_PART");
    ASSERT_TRUE(form->start());
    form->show();
    // The number is read now because closing releases the form.
    const std::string number = form->currentDocument().number;

    // The question, then no print: no mileage is asked of it.
    messages.expect("", framework::mb::kAnswerYes);
    messages.expect("DO YOU WANT TO PRINT THE INVOICE?", framework::mb::kAnswerNo);
    bool opened = false;
    // This must be queued before the click, which does not return until the cashier's screen has
    // been dealt with. The timer fires from the event loop running inside the click and works the
    // screen from there. Released forms are passed over, since a widget can stay listed until it
    // is deleted.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* cashier = dynamic_cast<oe600frm*>(w); cashier && !cashier->isReleased()) {
                opened = true;
                EXPECT_EQ(Decimal::parse("85.05"), cashier->txtinvoicetotal());
                cashier->chkCash->click();
                cashier->cmdUpdate->click();
                return;
            }
    });
    form->cmdClose->click();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(form->isReleased());

    // The 5 sold use up A's first layer exactly and leave the 11.000 layer whole; B drops from 3
    // to 2.
    EXPECT_EQ("10@11.000 ", layers("A"));
    EXPECT_EQ("2@4.000 ", layers("B"));
    const std::string r = acct("gl529");
    // The receipt stands on the same account as the invoice with the opposite sign, so the
    // receivable comes to zero.
    EXPECT_EQ((std::vector<std::string>{number + " INV 85.05 " + r, number + " REC -85.05 " + r}),
              rows("ar002", {"ar202", "ar204", "ar206", "ar212"}));
    EXPECT_EQ((std::vector<std::string>{"85.05 CASH " + acct("gl576")}),
              rows("ar004", {"ar403", "ar405", "ar408"}));
    EXPECT_EQ((std::vector<std::string>{number + " PT H"}),
              rows("oe001h", {"oe101", "oe146", "oe147"}));

    const RoPosting done = clear_journal(co.session(), co.company(), may(),
                                         posting(ledger::documentBound(co.session(), "oe001h")));
    ASSERT_TRUE(done.result.posted);
    std::vector<std::string> journal;
    for (const JournalLine& l : co.journal()) journal.push_back(l.account + " " + l.amount);
    // The batch adds up to zero: -81.00 + 54.00 - 54.00 + 85.05 - 4.05. The 54.00 is the cost of
    // both lines, and 2300 takes the GST.
    EXPECT_EQ((std::vector<std::string>{acct("gl592") + " -81.00", acct("gl590") + " 54.00",
                                        acct("gl516") + " -54.00", r + " 85.05", "2300 -4.05"}),
              journal);

    VerifyRequest v;
    v.selection.company = kCompany;
    v.selection.from = day(2024, 5, 1);
    v.selection.to = day(2024, 5, 31);
    v.heading = {"SUNRISE MOTORS", "1 MAIN STREET"};
    v.tax = {"CAN", "ON", ""};
    // Both verifications run over May in the same session, so each is closed before the next one
    // opens.
    for (Verification kind : {Verification::Receivables, Verification::Ledger}) {
        v.kind = kind;
        EXPECT_EQ(0, calc_report2(co.session(), v));
        closeVerification(co.session());
    }
}

}  // namespace
}  // namespace torq::service::ui

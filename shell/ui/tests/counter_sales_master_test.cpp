// The counter sales container in a small host form: its pages, lists and
// the payment blocks driven by clicks, then the row saved and read back.
#include "shell/ui/counter_sales_master.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "framework/errorlog.h"
#include "framework/security_tables.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/pgfqvx.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
#include "shell/shell_tables.h"

namespace torq::shell::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::ctextbox;
using M = PaymentMethod;

// Takes the amount as text, so that a value such as 65.5 is an exact decimal and never passes
// through a binary fraction.
Decimal d(const char* s) {
    return Decimal::parse(s);
}

// The repair-order entry form as far as the container needs one: a
// customer-pay total that ro_recalc sets, the two method-text boxes and the
// rate and level items.
class HostForm : public cbaseform, public CounterSalesHost {
  public:
    explicit HostForm(const framework::ui::FormContext& context) : cbaseform(context) {}
    bool Init() override {
        cbaseform::Init();
        // The container and the boxes are created with a Qt parent, which deletes them with the
        // form. The raw pointers below therefore own nothing.
        cnt = new counter_sales_master(this);
        cnt->resize(900, 700);
        // The host's own content of the line and posting pages.
        for (const char* caption : {"Product {Details}", "Posting"})
            new ctextbox(cnt->page(caption));
        // Pages are looked up by caption, so this text must match the container's page title
        // exactly, braces included. The boxes are placed before start() runs.
        QWidget* payment = cnt->page("Payment {Method}");
        text137 = new ctextbox(payment);
        text137->setObjectName("txtoe001oe137");
        text1b2 = new ctextbox(payment);
        text1b2->setObjectName("txtoe001oe1b2");
        if (!cnt->start(this)) return false;
        // The form itself never opens oe001. It asks for the cursor only after the container has
        // started, and then binds its two boxes to the same row that the container works on.
        db::Cursor& oe001 = session()->cursor("oe001");
        text137->setControlSource(&oe001, "oe001.oe137");
        text1b2->setControlSource(&oe001, "oe001.oe1b2");
        return true;
    }
    // The new total becomes visible only through this call. A test sets nextTotal, clicks, and can
    // tell from the amount whether the container recalculated before it read the total.
    void ro_recalc() override {
        ++recalcs;
        total = nextTotal;
    }
    Decimal txttotalcp() const override { return total; }
    ctextbox* txtoe001oe137() const override { return text137; }
    ctextbox* txtoe001oe1b2() const override { return text1b2; }
    // The items carry two decimals. A stored rate of 65.5 has to be brought to "65.50" before it
    // matches an entry.
    QStringList labourRateItems() const override { return {"55.00", "65.50", "80.00"}; }
    QStringList priceLevelItems() const override { return {"1", "2", "3"}; }

    counter_sales_master* cnt = nullptr;
    ctextbox* text137 = nullptr;
    ctextbox* text1b2 = nullptr;
    Decimal total, nextTotal;
    int recalcs = 0;
};

class CounterSalesMasterTest : public ::testing::Test {
  protected:
    // Builds the tables, writes one row, and only then opens the form on it. If the form does not
    // start, the constructor still finishes and the tests stop at their check of started.
    CounterSalesMasterTest() {
        auto catalogue = std::make_shared<db::Catalogue>();
        framework::declareSystemTables(*catalogue);
        framework::declareErrorLogTable(*catalogue);
        shell::declareTables(*catalogue);
        torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Service});
        torq::testing::declareRoomTables(
            *catalogue, {torq::testing::RoomTables::Ledger});  // the countries' list reads cr001
        const std::string root = dir.path().toStdString();
        installation.emplace(root, catalogue, torq::testing::databaseOptions(root, true));
        location.emplace(*installation, "COMPANY", true);
        {
            // The writing session lives only in this block, so it has ended before the form opens
            // a session of its own on the same table.
            db::Session writer(*location);
            // Both payment blocks begin on Invoice: oe183 marks it for block 1 and oe1b1 for block
            // 2, with the matching texts in oe137 and oe1b2.
            writer.use("oe001").append({{"oe100", Value::character("AAAAA")},
                                        {"oe101", Value::character("R000001")},
                                        {"oe135", Value::numeric(d("65.5"))},
                                        {"oe183", Value::logical(true)},
                                        {"oe1b1", Value::logical(true)},
                                        {"oe137", Value::character("INVOICE")},
                                        {"oe1b2", Value::character("INVOICE")}});
        }
        // The context holds bare pointers into this fixture, so the members they refer to must
        // outlive the form.
        context.app = &app;
        context.messages = &messages;
        context.location = &*location;
        context.forms = &forms;
        form = new HostForm(context);
        started = form->start();
        form->show();
        QApplication::setActiveWindow(form);
        (void)QTest::qWaitForWindowActive(form);
        // The cursor is moved to the row first, because showRow() presents the record the cursor
        // stands on.
        if (started) form->session()->cursor("oe001").goTop();
        if (started) form->cnt->showRow();
    }
    // The form goes first, since it works on the location. Sending the deferred deletes carries
    // out a pending deleteLater(). If that has destroyed the form, the QPointer is null and the
    // delete does nothing. The location is closed before the installation it was built from.
    ~CounterSalesMasterTest() override {
        if (form && !form->isReleased()) form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete form.data();
        location.reset();
        installation.reset();
    }

    // A click on a method box as the user gives it.
    void click(int block, M method) {
        // Tests number the blocks from 1 and the array counts from 0. The method's enum value is
        // the index of its box.
        QCheckBox* box = form->cnt->blocks[size_t(block - 1)].methods[size_t(method)];
        // click() flips the box and emits clicked(), as a mouse click does. setChecked() would not
        // emit clicked().
        box->click();
    }
    bool ticked(int block, M method) const {
        return form->cnt->blocks[size_t(block - 1)].methods[size_t(method)]->isChecked();
    }
    Decimal amount(int block) const {
        return form->cnt->blocks[size_t(block - 1)].amount->value()->asDecimal();
    }
    // Reads through a fresh session, so the result is what the table holds and not what the form
    // has in its own cursor. The first row is the only one in the table.
    Value stored(const char* field) const {
        db::Session reader(*location);
        db::Cursor& c = reader.use("oe001");
        c.goTop();
        return c.value(field);
    }

    // Declared first and so destroyed last, which keeps the folder in place until the members that
    // use its files are gone.
    QTemporaryDir dir;
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    std::optional<db::Installation> installation;
    std::optional<db::Location> location;
    // Becomes null by itself when Qt deletes the form, which the destructor depends on.
    QPointer<HostForm> form;
    bool started = false;
};

TEST_F(CounterSalesMasterTest, PagesListsAndTheStartingState) {
    ASSERT_TRUE(started);
    auto* pages = form->cnt->pgfCounter_Sales_Master;
    const QStringList captions = {"Main",         "Op Code {Details}", "Product {Details}",
                                  "Vehicle Info", "Invoice {Totals}",  "Payment {Method}",
                                  "Posting"};
    ASSERT_EQ(captions.size(), pages->count());
    // Captions are counted from 1 in pageCaption(), hence i + 1 against the list's index i.
    for (int i = 0; i < captions.size(); ++i) EXPECT_EQ(captions[i], pages->pageCaption(i + 1));
    auto* types = qobject_cast<framework::ui::ccombobox*>(form->cnt->control("oe146"));
    ASSERT_NE(nullptr, types);
    ASSERT_EQ(6, types->rows().size());
    EXPECT_EQ((QStringList{"RO", "REPAIR ORDER"}), types->rows().first());
    EXPECT_EQ((QStringList{"IN", "INTERNAL SALE"}), types->rows().last());
    auto* salutations = qobject_cast<framework::ui::ccombobox*>(form->cnt->control("oe153"));
    ASSERT_EQ(9, salutations->rows().size());
    // The first salutation is ten blanks and not an empty string, so the comparison has to use the
    // full width.
    EXPECT_EQ(QString(10, ' '), salutations->rows().first().first());
    EXPECT_NE(nullptr, form->cnt->control("oe125"));
    // The stored "Invoice" row: every detail box disabled.
    for (int b = 1; b <= 2; ++b) {
        EXPECT_TRUE(ticked(b, M::Invoice));
        EXPECT_FALSE(form->cnt->blocks[size_t(b - 1)].amount->isEnabled());
        EXPECT_FALSE(form->cnt->blocks[size_t(b - 1)].card->isEnabled());
    }
    // The stored labour rate 65.5 shows as "65.50" in its list.
    EXPECT_EQ("65.50", form->cnt->cboLabourRate->value());
}

TEST_F(CounterSalesMasterTest, PaymentClicksThroughTheContainerAndTheSavedRow) {
    ASSERT_TRUE(started);
    // The total is still zero at this point. Block 1 can only come to 120.00 if the click
    // recalculates first and then takes over the new total.
    form->nextTotal = d("120.00");
    click(1, M::Visa);
    EXPECT_EQ(1, form->recalcs);
    EXPECT_TRUE(ticked(1, M::Visa));
    EXPECT_FALSE(ticked(1, M::Invoice));
    EXPECT_EQ(d("120.00"), amount(1));
    const auto& b1 = form->cnt->blocks[0];
    EXPECT_TRUE(b1.card->isEnabled());
    EXPECT_TRUE(b1.expiry->isEnabled());
    EXPECT_TRUE(b1.amount->isEnabled());
    // A card method opens the card, expiry and amount boxes but leaves the number box closed. The
    // number box is opened by Check further down.
    EXPECT_FALSE(b1.number->isEnabled());
    EXPECT_EQ("VISA", form->text137->text().trimmed());

    // 100.00 typed in block 1, then Cash in block 2 defaults to the rest.
    b1.amount->setText("100.00");
    // Block 1 has to hold the typed amount before block 2 is clicked, because the default there is
    // what remains: 120.00 - 100.00 = 20.00.
    ASSERT_TRUE(b1.amount->writebuffer());
    click(2, M::Cash);
    EXPECT_EQ(d("20.00"), amount(2));
    EXPECT_EQ("CASH", form->text1b2->text().trimmed());
    EXPECT_TRUE(ticked(1, M::Visa));  // the other block is not touched

    // The ticked box clicked again stays ticked and still recalculates.
    const int before = form->recalcs;
    // Qt clears a ticked box on the second click, so the container has to tick it again. The
    // amount is worked out afresh and stays 20.00 instead of growing or falling to zero.
    click(2, M::Cash);
    EXPECT_TRUE(ticked(2, M::Cash));
    EXPECT_EQ(before + 1, form->recalcs);
    EXPECT_EQ(d("20.00"), amount(2));

    // "Check" writes "CHEQUE".
    click(2, M::Check);
    EXPECT_EQ("CHEQUE", form->text1b2->text().trimmed());
    EXPECT_TRUE(form->cnt->blocks[1].number->isEnabled());

    // A card typed in block 1: its field keeps the last four digits only.
    b1.card->setText("4111111111111234");
    b1.expiry->setText("12/29");
    // Read from the form's own cursor before any save: of the sixteen digits typed, the field
    // already holds just the last four.
    ASSERT_EQ("1234", std::string(utf8::trim(form->session()->cursor("oe001").text("oe173"))));

    // Level "3" chosen in its list stores 3.
    form->cnt->cboPriceLevel->setCurrentIndex(2);
    // Qt emits activated() only when a user chooses an item. Setting the index in code does not,
    // so the signal is sent by hand. Index 2 is the third item, "3".
    emit form->cnt->cboPriceLevel->activated(2);
    EXPECT_EQ(d("3"), form->cnt->txtPriceLevel->value()->asDecimal());

    ASSERT_NE(nullptr, form->cnt->bizobj());
    // A result of 0 from save() means success. The checks that follow read the table through a
    // session of their own.
    ASSERT_EQ(0, form->cnt->bizobj()->save());
    EXPECT_EQ("1234", std::string(utf8::trim(stored("oe173").asString())));
    // A character field comes back at its full width, so an empty oe174 is compared with five
    // blanks and not with an empty string.
    EXPECT_EQ(std::string(5, ' '), stored("oe174").asString());
    EXPECT_TRUE(stored("oe179").asBool());
    // This flag was true in the row as first written. The click on Visa has cleared it and set
    // oe179, so the block does not end up with two methods.
    EXPECT_FALSE(stored("oe183").asBool());
    EXPECT_TRUE(stored("oe1a5").asBool());
    EXPECT_FALSE(stored("oe1a4").asBool());
    EXPECT_EQ(d("3"), stored("oe136").asDecimal());
    EXPECT_EQ("CHEQUE", stored("oe1b2").asString().substr(0, 6));

    // "Invoice" empties and disables the details without recalculating.
    const int recalcs = form->recalcs;
    click(1, M::Invoice);
    EXPECT_EQ(recalcs, form->recalcs);
    EXPECT_EQ(Decimal(), amount(1));
    EXPECT_FALSE(b1.amount->isEnabled());
    EXPECT_FALSE(b1.card->isEnabled());
    EXPECT_EQ("INVOICE", form->text137->text().trimmed());
}

TEST_F(CounterSalesMasterTest, AShownRowEnablesTheBoxesOfItsStoredMethod) {
    ASSERT_TRUE(started);
    db::Cursor& oe001 = form->session()->cursor("oe001");
    // The method is changed in the row and not by a click. The boxes therefore follow from
    // showRow() alone, without the click handling.
    oe001.replace({{"oe183", Value::logical(false)}, {"oe177", Value::logical(true)}});
    form->cnt->showRow();
    EXPECT_TRUE(form->cnt->blocks[0].number->isEnabled());
    EXPECT_TRUE(form->cnt->blocks[0].amount->isEnabled());
    EXPECT_FALSE(form->cnt->blocks[0].card->isEnabled());
    // The second block's flags were not touched. It is still on Invoice and must stay closed
    // although the first block has opened.
    EXPECT_FALSE(form->cnt->blocks[1].amount->isEnabled());
}

}  // namespace
}  // namespace torq::shell::ui

// The direct cheque screen offscreen: the bank check at opening, the date
// window and the remembered date, the period label and the year boxes, the
// balance rule, the line editor and its messages, VOID, the payee books,
// the customer box, the supplier's default split, the vehicle checks and
// questions under company option 4, and "Re-Start".
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>
#include <filesystem>

#include "customers/customer_tables.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/stand_in.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/ledger_tables.h"
#include "payables/cheque_split.h"
#include "payables/payable_tables.h"
#include "payables/ui/gl700.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "receivables/receivable_tables.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/postal_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::payables::ui {
namespace {

namespace fs = std::filesystem;
namespace mb = framework::mb;
using framework::ui::FormContext;

// The codes here are shared by the rows SetUp appends and by the tests. A test picks an account by
// its code, and the combo finds it only because a gl001 row with the same code was there when the
// screen opened.
constexpr const char* kCompany = "ABC";
constexpr const char* kBank = "1000";
constexpr const char* kRent = "4000";
constexpr const char* kFees = "4010";
// Besides its gl001 row this account stands in gl531 of the integration row, as kGst stands in
// gl510. The test of company option 4 uses the two to get different treatment for their lines.
constexpr const char* kUsedStock = "1410";
constexpr const char* kGst = "2310";
constexpr const char* kStockNumber = "S100";
constexpr const char* kStockVin = "1HGCM82633A004352";
constexpr const char* kDealVin = "3HGCM82633A004354";  // a deal without a sold stock vehicle
constexpr const char* kSupplier = "SUP1";

Value text(const std::string& t) {
    return Value::character(t);
}
// Takes the amount as text, so a value such as 1.35 is written here without passing through a
// binary floating-point literal.
Value money(const char* a) {
    return Value::numeric(Decimal::parse(a));
}

class DirectChequeScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, which is why the path is kept in a
        // writable string and passed through data(). The directory is new for each test, so no
        // rows carry over from one test to the next.
        std::string pattern = (fs::temp_directory_path() / "torq-gl700-XXXXXX").string();
        // A fatal failure here leaves SetUp and skips the test body, but TearDown still runs.
        // root_ is assigned only after this check, so it is then still empty and names no
        // directory to remove.
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root_ = pattern;
        // The modules declare their tables into one shared catalogue, and all of them do so before
        // the installation is built on it. A test that needs a table from another module needs
        // that module's declaration added here.
        auto catalogue = std::make_shared<db::Catalogue>();
        shell::declareCounterTables(*catalogue);
        shell::declareSettingsTables(*catalogue);
        shell::declarePostalCodeTables(*catalogue);
        customers::declareTables(*catalogue);
        ledger::declareTables(*catalogue);
        service::declareTables(*catalogue);
        vehicles::declareTables(*catalogue);
        payables::declareTables(*catalogue);
        torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Payroll});
        receivables::declareTables(*catalogue);
        installation_.emplace(root_, catalogue, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<db::Session>(*location_);

        // Each table is opened under the same alias, "setup", and closed again before the next one
        // takes that alias. A cursor reference should not be used after its close.
        db::Cursor& gl001 = session_->use("gl001", "setup");
        // These rows are what the account list offers. 3900 has no constant because no test
        // chooses it; it is there for gl502 in the integration row below.
        for (const char* account : {kBank, kRent, kFees, kUsedStock, kGst, "3900"})
            gl001.append({{"gl100", text(kCompany)},
                          {"gl101", text(account)},
                          {"gl102", text(std::string("ACCOUNT ") + account)},
                          {"gl103", text("CURRENT ASSETS")}});
        session_->close("setup");
        db::Cursor& gl005 = session_->use("gl005", "setup");
        // The single integration row. Its gl503 names the bank, and emptying that field is how the
        // first test keeps the screen from opening.
        gl005.append({{"gl500", text(kCompany)},
                      {"gl501", Value::numeric(Decimal::fromInt(3))},
                      {"gl502", text("3900")},
                      {"gl503", text(kBank)},
                      {"gl531", text(kUsedStock)},
                      {"gl510", text(kGst)}});
        session_->close("setup");
        // The period labels the tests expect go with these numbers and the 3 in gl501: the screen
        // opens on MAR'24, and period 12 reads DEC'24. Change one and the expected labels must
        // change too.
        session_->use("de001", "setup")
            .append({{"de100", text(kCompany)},
                     {"de1g6", Value::numeric(Decimal::fromInt(12))},
                     {"de1g7", Value::numeric(Decimal::fromInt(2024))}});
        session_->close("setup");
        db::Cursor& de000 = session_->use("de000", "setup");
        // The two rows in which the screen remembers things: 005 holds the last accepted date and
        // 012 the last bank. Both start without data, so a test that wants something remembered
        // must write it or let the screen do so.
        for (const char* key : {"005", "012"})
            de000.append({{"dedealer", text(kCompany)}, {"dekey", text(key)}});
        session_->close("setup");
        db::Cursor& cr = session_->use("cr001", "setup");
        // Two rows, because the opening test counts two currencies and the payee test needs a
        // country other than CAN to find in the list.
        cr.append({{"cr100", text(kCompany)},
                   {"cr101", text("CAN")},
                   {"cr102", money("1.00")},
                   {"cr103", text("CANADA")}});
        cr.append({{"cr100", text(kCompany)},
                   {"cr101", text("USA")},
                   {"cr102", money("1.35")},
                   {"cr103", text("UNITED STATES")}});
        session_->close("setup");
        db::Cursor& cu = session_->use("cu001", "setup");
        // A customer with name parts and no cu105, so the payee name has to be put together from
        // the parts: ANNA, M and BERG become "ANNA M BERG".
        cu.append({{"cu100", text(kCompany)},
                   {"cu1d9", text("S-000010")},
                   {"cu102", text("ANNA")},
                   {"cu103", text("M")},
                   {"cu104", text("BERG")},
                   {"cu106", text("12 MAIN ST")},
                   {"cu108", text("TORONTO")},
                   {"cu110", text("CAN")}});
        // This customer has cu105 as well as name parts, and the tests expect "BUYER LTD" rather
        // than "BOB BUYER". It has no address, which shows that a pick empties the boxes. Its VIN
        // has no ve001 row, as the vehicle question needs.
        cu.append({{"cu100", text(kCompany)},
                   {"cu1d9", text("S-000020")},
                   {"cu105", text("BUYER LTD")},
                   {"cu102", text("BOB")},
                   {"cu104", text("BUYER")},
                   {"cu101", text(kDealVin)}});
        session_->close("setup");
        session_->use("ve001", "setup")
            .append({{"ve100", text("V100")},
                     {"ve107", text(kStockVin)},
                     {"ve111", text(kStockNumber)}});
        session_->close("setup");
        // The two blanks before the name are deliberate data: the payee box is expected to show
        // "ACME WHOLESALE" without them. This is the only supplier row, which setDefaults relies
        // on when it goes to the top of the table.
        session_->use("su001", "setup")
            .append({{"su100", text(kCompany)},
                     {"su101", text(kSupplier)},
                     {"su102", text("  ACME WHOLESALE")},
                     {"su103", text("1 DEPOT RD")},
                     {"su105", text("OTTAWA")},
                     {"su107", text("USA")},
                     {"su108", text("K1A 0B1")}});
        session_->close("setup");
        session_->use("gl00a", "setup")
            .append({{"gla00", text(kCompany)},
                     {"gla01", text("ONE TIME PAYEE")},
                     {"gla04", text("HULL")},
                     {"gla06", text("CAN")}});
        session_->close("setup");
        // One blank row, so the third payee book has something to pick whose name, city and
        // country all come out empty.
        session_->use("py001", "setup").appendBlank();
        session_->close("setup");

        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        registerDirectChequeForm(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
    }
    // Takes things down in the reverse order of their use: the form first, since it still points
    // at the location, then the session, the location and the installation. The directory goes
    // last, when nothing above holds its files any more.
    void TearDown() override {
        form.reset();
        session_.reset();
        location_.reset();
        installation_.reset();
        std::error_code ec;
        // The overload with an error code does not throw, so a directory that cannot be removed
        // does not fail the test.
        fs::remove_all(root_, ec);
    }
    void standIn(const QString& name, QVariant answer = QVariant()) {
        framework::testing::registerStandIn(registry, name, answer, opened);
    }
    // Options are counted from 1 in a string of '0' and '1'. A short string is first filled up
    // with '0': option(93, true) on an empty one makes 93 characters and sets the one at index 92.
    // n must be at least 1. The tests call it before opening the screen.
    void option(int n, bool on) {
        QString& options = app.appGlobals.gccompaccessoptions;
        while (options.size() < n) options += '0';
        options[n - 1] = on ? '1' : '0';
    }
    // Reads the remembered value straight from the table, not from the screen. The whole table is
    // walked, so the last row with the key would win. A missing row and an empty dedata both give
    // an empty string.
    std::string setting(const char* key) {
        db::Cursor& de000 = session_->use("de000", "read");
        std::string value;
        for (de000.goTop(); !de000.eof(); de000.skip())
            if (de000.text("dekey") == key) value = de000.text("dedata");
        session_->close("read");
        return value;
    }
    // Writes the supplier's default split as up to five pairs, account and percentage at the same
    // index in the two arrays; su118 is the first account although its number lies apart from the
    // rest. Unused slots are emptied: after three pairs, a set of two must not leave the third
    // behind. Pairs past the fifth are ignored.
    void setDefaults(std::vector<std::pair<const char*, const char*>> defaults) {
        const char* accounts[] = {"su118", "su158", "su159", "su160", "su161"};
        const char* percents[] = {"su162", "su163", "su164", "su165", "su166"};
        db::Cursor& su = session_->use("su001", "setup");
        su.goTop();
        for (size_t i = 0; i < 5; ++i) {
            su.replace(accounts[i], text(i < defaults.size() ? defaults[i].first : ""));
            su.replace(percents[i], money(i < defaults.size() ? defaults[i].second : "0"));
        }
        session_->close("setup");
    }

    // Opens the screen the way most tests need it. The new form is built and only then replaces
    // the one held, so for a moment both exist. Tests that depend on what the old form leaves
    // behind call form.reset() first. The check on start() is an EXPECT because an ASSERT cannot
    // be used in a function that returns a value.
    gl700_frm& open() {
        form = std::make_unique<gl700_frm>(context);
        form->setFormClass("misc/gl700");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }
    // Setting the index from code does not emit activated, which Qt sends only for a choice by the
    // user, so the signal is sent by hand for the screen to react. A code that is not in the list
    // gives index -1, which means nothing chosen. An empty code finds the blank account row.
    void chooseCombo(QComboBox* box, const char* code) {
        box->setCurrentIndex(box->findData(QString(code)));
        box->activated(box->currentIndex());
    }
    // Runs one line through New, the boxes and Accept. The control number is only set as text, so
    // the check made on leaving that box does not run; tests that want it call controlNumberLeft
    // themselves. Any message Accept raises must have been queued beforehand.
    void addLine(const char* account, const char* description, const char* amount,
                 const char* control = "") {
        gl700_frm& f = *form;
        f.cmdNew->click();
        chooseCombo(f.cmb103, account);
        f.txt102->setText(description);
        f.txt110->setText(control);
        f.txt104->setValue(Value::numeric(Decimal::parse(amount)));
        f.cmdAccept->click();
    }
    // Sets the cheque amount and calls recall_totals itself, so the balance and the posting
    // buttons are up to date without the focus having to leave the box.
    void setTotal(const char* amount) {
        form->txtTotalAmt->setValue(Value::numeric(Decimal::parse(amount)));
        form->recall_totals();
    }
    // Rows count from 0 in the order of the list, which the tests take to be the order of
    // tmp_listing.
    void select(int row) { form->lstResults->setCurrentItem(form->lstResults->topLevelItem(row)); }
    // Print, Save and the copies box are expected to change together, so every call also checks
    // that the three agree. The answer returned is that of Print.
    bool postingEnabled() {
        const bool on = form->cmdPrint->isEnabled();
        EXPECT_EQ(on, form->cmdPreview->isEnabled());
        EXPECT_EQ(on, form->cmbCopies->isEnabled());
        return on;
    }
    // A payee, a bank and a number: lines may be accepted.
    gl700_frm& ready() {
        // Only bank and payee are set here. The cheque number that Accept also asks for is already
        // in its box, filled from the counter when the screen opened.
        gl700_frm& f = open();
        chooseCombo(f.cmbBank, kBank);
        f.txtName->setText("JOHN PAYEE");
        return f;
    }
    // The supplier picked from the supplier file.
    gl700_frm& supplierPicked() {
        standIn("su_srch", QString(kSupplier));
        gl700_frm& f = ready();
        f.cmdSearch->click();
        return f;
    }
    std::vector<std::string> amounts() {
        std::vector<std::string> out;
        for (const auto& l : form->tmp_listing) out.push_back(l.t104.toString(2));
        return out;
    }

    fs::path root_;
    // The installation, the location and the session are built in SetUp once the directory exists,
    // hence the optionals and the pointer. Each is built on the one before it.
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    QStringList opened;
    // Declared last so that it is also destroyed first, before the context and the other members
    // it points at.
    std::unique_ptr<gl700_frm> form;
};

TEST_F(DirectChequeScreen, WithoutAnyBankInTheIntegrationRecordTheScreenDoesNotOpen) {
    db::Cursor& gl005 = session_->use("gl005", "setup");
    gl005.goTop();
    gl005.replace("gl503", text(""));
    session_->close("setup");
    messages.expect("Banks required to be defined in Integration File", mb::kAnswerOk);
    // Built directly rather than through open(), which expects start() to succeed.
    gl700_frm f(context);
    EXPECT_FALSE(f.start());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(DirectChequeScreen, TheOpeningStateTakesTheCounterTheListsAndTheRememberedBank) {
    db::Cursor& de000 = session_->use("de000", "setup");
    // Writes the bank under key 012 before the screen opens, which is what the check of the Bank
    // box below depends on.
    for (de000.goTop(); !de000.eof(); de000.skip())
        if (de000.text("dekey") == "012") de000.replace("dedata", text(kBank));
    session_->close("setup");
    gl700_frm& f = open();
    EXPECT_EQ(QString("Check Printing"), f.windowTitle());
    EXPECT_EQ("EXIT", f.lcexit);
    EXPECT_EQ(QString("1"), f.txtCheque->text());
    // The box already shows number 1 while the counter still reads 1: opening the screen only
    // shows the number and does not use it up.
    EXPECT_EQ(1, shell::chequeCounter(*session_, kCompany));
    EXPECT_EQ(QString(kBank), f.cmbBank->currentData().toString());
    EXPECT_EQ(QString("CAN"), f.cmbCurrency->currentData().toString());
    EXPECT_EQ(-1, f.cmbCountry->currentIndex());
    EXPECT_EQ(2, f.cmbCurrency->count());
    EXPECT_EQ(1, f.Optiongroup1->value());
    EXPECT_EQ("MAR'24", f.lbl_period->text().toStdString());
    // The blank account row is chosen and the line boxes are locked: a line can be typed only
    // after New.
    EXPECT_EQ(QString(""), f.cmb103->currentData().toString());
    EXPECT_FALSE(f.cmb103->isEnabled());
    EXPECT_FALSE(f.cmdAccept->isEnabled());
    EXPECT_FALSE(f.cmdModify->isEnabled());
    EXPECT_TRUE(f.cmdNew->isEnabled());
    EXPECT_TRUE(f.cmdHistory->isEnabled());
    EXPECT_FALSE(f.chkCost->isEnabled());
    // No lines under a cheque of 0.00 agree.
    EXPECT_EQ("$0.00", f.txtBalance->text().toStdString());
    EXPECT_TRUE(postingEnabled());
    EXPECT_EQ(QString("1"), f.cmbCopies->currentData().toString());
}

// The cases sit on both sides of each limit. Forward, 365 days is the last accepted day for both
// users. Backward, CLERK stops at 60 days, while SUPERVISOR may go back as far as 1 January 1980.
TEST_F(DirectChequeScreen, TheDateWindowDependsOnTheUserAndAnAcceptedDateIsRemembered) {
    const Date today = Date::today();
    struct Case {
        const char* user;
        Date date;
        bool accepted;
    } cases[] = {
        {"CLERK", today.addDays(365), true},
        {"CLERK", today.addDays(366), false},
        {"SUPERVISOR", today.addDays(366), false},
        {"CLERK", today.addDays(-60), true},
        {"CLERK", today.addDays(-61), false},
        {"SUPERVISOR", today.addDays(-61), true},
        {"SUPERVISOR", Date::fromYmd(1980, 1, 1), true},
        {"SUPERVISOR", Date::fromYmd(1979, 12, 31), false},
    };
    for (const Case& c : cases) {
        app.appGlobals.gcid = c.user;
        gl700_frm& f = open();
        // Setting the value from code does not leave the box, so validate() is called directly to
        // run the check and, when it passes, to remember the date.
        f.txtDate->setValue(Value::date(c.date));
        EXPECT_EQ(c.accepted, f.txtDate->validate()) << c.user << " " << c.date.toDtos();
        // The first form must be gone before the next one opens, since that one takes its date
        // from what was remembered.
        form.reset();
        // The next opening starts at the last accepted date.
        gl700_frm& again = open();
        // After a refused date there is nothing new to compare: what stays remembered comes from
        // an earlier case.
        if (c.accepted) {
            EXPECT_EQ(c.date, again.txtDate->value()->asDate()) << c.date.toDtos();
        }
        form.reset();
    }
    // An empty box is remembered as well, but it is no date to start on:
    // the next opening offers today. Option 93 opens on today whatever is
    // remembered.
    gl700_frm& f = open();
    f.txtDate->setValue(Value::date(Date()));
    EXPECT_TRUE(f.txtDate->validate());
    EXPECT_EQ("", setting("005"));
    form.reset();
    EXPECT_EQ(today, open().txtDate->value()->asDate());
    form.reset();
    option(93, true);
    EXPECT_EQ(today, open().txtDate->value()->asDate());
}

// The opening label is MAR'24. The previous year gives 23; ticking the future year unticks the
// other box and gives 25; a second click on it returns to 24, so period 12 then reads DEC'24.
TEST_F(DirectChequeScreen, TheYearBoxesExcludeEachOtherAndMoveTheLabel) {
    gl700_frm& f = open();
    f.chkPreviousYear->click();
    EXPECT_EQ("MAR'23", f.lbl_period->text().toStdString());
    f.chkFutureYear->click();
    EXPECT_FALSE(f.chkPreviousYear->isChecked());
    EXPECT_EQ("MAR'25", f.lbl_period->text().toStdString());
    f.chkFutureYear->click();
    f.spn_period->setValue(12);
    EXPECT_EQ("DEC'24", f.lbl_period->text().toStdString());
}

TEST_F(DirectChequeScreen, SaveAndPrintFollowTheBalanceShownRedWhenTheLinesExceedTheCheque) {
    gl700_frm& f = ready();
    // The cheque is 100.00 and there are no lines yet, so the whole amount is still open and
    // nothing can be posted.
    setTotal("100.00");
    EXPECT_FALSE(postingEnabled());
    EXPECT_EQ("$100.00", f.txtBalance->text().toStdString());
    addLine(kRent, "RENT", "60.00");
    addLine(kFees, "FEES", "40.00");
    EXPECT_EQ("$0.00", f.txtBalance->text().toStdString());
    EXPECT_TRUE(f.txtBalance->styleSheet().contains("black"));
    EXPECT_TRUE(postingEnabled());
    EXPECT_EQ("100.00", f.txtAmt1->text().toStdString());
    // The lines now come to 105.00 against a cheque of 100.00. The difference is shown without a
    // sign as $5.00, and only the red colour tells that the lines are over rather than under.
    addLine(kFees, "EXTRA", "5.00");
    EXPECT_EQ("$5.00", f.txtBalance->text().toStdString());
    EXPECT_TRUE(f.txtBalance->styleSheet().contains("red"));
    EXPECT_FALSE(postingEnabled());
    // t104x is the amount as text, filled with blanks on the left, unlike the plain number in
    // t104.
    EXPECT_EQ("         5.00", f.tmp_listing.back().t104x);
    // VOID enables them whatever the lines; unticked the totals decide again.
    f.chkVOID->click();
    EXPECT_TRUE(postingEnabled());
    f.chkVOID->click();
    EXPECT_FALSE(postingEnabled());
}

TEST_F(DirectChequeScreen, IdsAreNeverGivenTwiceAndModifyKeepsTheId) {
    gl700_frm& f = ready();
    addLine(kRent, "ONE", "1.00");
    addLine(kRent, "TWO", "2.00");
    addLine(kRent, "THREE", "3.00");
    // Row 1 is the second line, id 2. Two lines are left after the delete, so an id taken from the
    // number of lines would give 3 a second time; the next line is expected to get 4.
    select(1);
    f.cmdDelete->click();
    addLine(kFees, "FOUR", "4.00");
    std::vector<int> ids;
    for (const auto& l : f.tmp_listing) ids.push_back(l.tid);
    EXPECT_EQ((std::vector<int>{1, 3, 4}), ids);
    select(0);
    // While a line is being modified New is locked, and so is posting, since the totals do not yet
    // include what is in the boxes.
    f.cmdModify->click();
    EXPECT_FALSE(f.cmdNew->isEnabled());
    EXPECT_FALSE(postingEnabled());
    f.txt104->setValue(Value::numeric(Decimal::parse("9.00")));
    f.cmdAccept->click();
    EXPECT_EQ(1, f.tmp_listing[0].tid);
    EXPECT_EQ("9.00", f.tmp_listing[0].t104.toString(2));
    // Deleting every line leaves Modify and Delete as they were.
    while (!f.tmp_listing.empty()) {
        // The first row is selected anew for each delete, because the handler works on the
        // selected line and the rows move up after each one.
        select(0);
        f.cmdDelete->click();
    }
    EXPECT_TRUE(f.cmdDelete->isEnabled());
    EXPECT_EQ("0.00", f.txtAmt1->text().toStdString());
}

TEST_F(DirectChequeScreen, AcceptNeedsAccountPayeeNumberAndBankInThatOrder) {
    struct Case {
        const char* account;
        const char* name;
        const char* number;
        const char* bank;
        const char* message;
    } cases[] = {
        {"", "PAYEE", "7", kBank, "G/L Account field must be filled out before proceeding"},
        {kRent, "", "7", kBank, "Supplier Name field must be filled out before proceeding"},
        {kRent, "PAYEE", "", kBank, "Check Number field must be filled out before proceeding"},
        {kRent, "PAYEE", "7", "", "Bank field must be filled out before proceeding"},
    };
    // Each case leaves one of the four entries empty and fills the other three, so the message
    // shown can only be about that entry. A fresh screen per case keeps a line left in the boxes
    // from reaching the next one.
    for (const Case& c : cases) {
        gl700_frm& f = open();
        f.txtName->setText(c.name);
        f.txtCheque->setText(c.number);
        // The bank chosen by the case before is remembered.
        if (*c.bank)
            chooseCombo(f.cmbBank, c.bank);
        else
            f.cmbBank->setCurrentIndex(-1);
        f.cmdNew->click();
        chooseCombo(f.cmb103, c.account);
        messages.expect(c.message, mb::kAnswerOk);
        f.cmdAccept->click();
        EXPECT_TRUE(f.tmp_listing.empty()) << c.message;
        // A refused Accept adds nothing and stays enabled, so the clerk can fill in what is
        // missing and accept the same line again.
        EXPECT_TRUE(f.cmdAccept->isEnabled()) << c.message;
        EXPECT_EQ(QString("Warning"), messages.shown.back().title);
        form.reset();
    }
    // The number may be emptied once the lines are accepted; a zero line is accepted.
    gl700_frm& f = ready();
    addLine(kRent, "RENT", "0.00");
    f.txtCheque->setText("");
    EXPECT_EQ(1u, f.tmp_listing.size());
    messages.expect("Please select an item before modifying", mb::kAnswerOk);
    // The handler is called directly, so that its check for a missing selection runs whatever
    // state the button is in. The line just added is not selected.
    f.cmdModifyClick();
    messages.expect("Please select an item before deleting", mb::kAnswerOk);
    f.cmdDeleteClick();
    EXPECT_EQ(1u, f.tmp_listing.size());
    // VOID wants the number too, and stays unticked.
    messages.expect("Check Number field must be filled out before proceeding", mb::kAnswerOk);
    f.chkVOID->click();
    EXPECT_FALSE(f.chkVOID->isChecked());
    EXPECT_TRUE(messages.allAnswered());
}

// The box is offered the description of the last line added through New. Changing the first line
// to "RENT MARCH" comes later but is not an addition, so the next new line still recalls "FEES".
// descriptionEnter is called directly in place of moving the focus.
TEST_F(DirectChequeScreen, EnterRecallsTheLastNewLinesDescriptionEvenAfterAModifiedOne) {
    gl700_frm& f = ready();
    addLine(kRent, "RENT", "1.00");
    f.cmdNew->click();
    f.descriptionEnter();
    EXPECT_EQ(QString("RENT"), f.txt102->text());
    f.cmdCancel->click();
    addLine(kFees, "FEES", "2.00");
    select(0);
    f.cmdModify->click();
    f.txt102->setText("RENT MARCH");
    f.cmdAccept->click();
    f.cmdNew->click();
    f.descriptionEnter();
    EXPECT_EQ(QString("FEES"), f.txt102->text());
}

TEST_F(DirectChequeScreen, ThePayeeBooksFillTheBoxes) {
    standIn("su_srch", QString(kSupplier));
    standIn("cu_srch", QString("S-000010"));
    // These two look-ups answer with a number instead of a code. Their tables, py001 and gl00a,
    // hold one row each here: the blank one and ONE TIME PAYEE.
    standIn("misc/py_srch", 1);
    standIn("misc/su_extra", 1);
    struct Case {
        int book;
        const char* customer;  // the customer look-up's answer, when it is the book
        const char* name;
        const char* city;
        const char* country;
        const char* opened;
    } cases[] = {
        {1, nullptr, "ACME WHOLESALE", "OTTAWA", "USA", "su_srch GL-CHEQUES"},
        {2, "S-000010", "ANNA M BERG", "TORONTO", "CAN", "cu_srch GL-CHEQUES"},
        {2, "S-000020", "BUYER LTD", "", "", "cu_srch GL-CHEQUES"},
        {3, nullptr, "", "", "", "misc/py_srch "},
        {4, nullptr, "ONE TIME PAYEE", "HULL", "CAN", "misc/su_extra "},
    };
    for (const Case& c : cases) {
        if (c.customer) standIn("cu_srch", QString(c.customer));
        opened.clear();
        gl700_frm& f = open();
        // A country is chosen before the pick so that the books with no country must clear it.
        // Without this, a box that was simply left alone would pass as empty.
        f.cmbCountry->setCurrentIndex(f.cmbCountry->findData("USA"));
        f.Optiongroup1->setValue(c.book);
        f.cmdSearch->click();
        EXPECT_EQ(QStringList{c.opened}, opened);
        EXPECT_EQ(std::string(c.name), f.txtName->text().toStdString()) << c.opened;
        EXPECT_EQ(std::string(c.city), f.txtCity->text().toStdString()) << c.opened;
        EXPECT_EQ(QString(c.country), f.cmbCountry->currentData().toString()) << c.opened;
        EXPECT_FALSE(f.cmdHistory->isEnabled()) << c.opened;
        // Only the supplier file leaves a supplier code behind; the default split offered by New
        // belongs to that supplier. For the other books the code must stay empty.
        EXPECT_EQ(c.book == 1 ? kSupplier : "", f.lcsupplier);
        form.reset();
    }
    // Leaving a book without a choice fills nothing.
    standIn("su_srch", QString("EXIT"));
    gl700_frm& f = open();
    f.cmdSearch->click();
    EXPECT_EQ(QString(""), f.txtName->text());
    EXPECT_TRUE(f.cmdHistory->isEnabled());
}

// After a pick the focus waits in the date box, which holds a date the
// clerk did not type: a click into the box and the date typed replace it,
// never mix with it.
TEST_F(DirectChequeScreen, ADateTypedAfterAClickIntoTheFilledDateBoxReplacesIt) {
    standIn("su_srch", QString(kSupplier));
    gl700_frm& f = open();
    // Focus and typed keys depend on the window being active, so it is activated explicitly here
    // and again after the look-up. The result of the wait is ignored; the ASSERT on the focus
    // widget below is the real check.
    QApplication::setActiveWindow(&f);
    (void)QTest::qWaitForWindowActive(&f);
    f.cmdSearch->click();
    QApplication::setActiveWindow(&f);
    (void)QTest::qWaitForWindowActive(&f);
    ASSERT_EQ(f.txtDate, QApplication::focusWidget());
    // Lets events still waiting from the change of focus run before the click, so they cannot
    // alter the selection afterwards.
    QApplication::processEvents();
    // Yesterday is within the window for CLERK, and it differs from the opening date, so digits
    // mixed with the old ones would show in the comparison.
    const QString typed = QDate::currentDate().addDays(-1).toString("MM/dd/yyyy");
    QTest::mouseClick(f.txtDate, Qt::LeftButton, {}, f.txtDate->rect().center());
    QTest::keyClicks(f.txtDate, typed);
    EXPECT_EQ(typed, f.txtDate->text());
    // A second click places the cursor as a click does.
    QTest::mouseClick(f.txtDate, Qt::LeftButton, {}, f.txtDate->rect().center());
    EXPECT_FALSE(f.txtDate->hasSelectedText());
}

// The bank list opened by a click on the blank Bank box shows a bank
// highlighted over the box; a click on Check Amount then takes that bank,
// as the list showed it, and the amount typed next lands in Check Amount.
// Esc still leaves the box blank.
TEST_F(DirectChequeScreen, TheBankHighlightedInTheOpenListIsTakenWhenTheListIsLeftByAClick) {
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "left by Esc" : "left by a click on Check Amount");
        gl700_frm& f = open();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f);
        // The box is emptied explicitly, since the first round takes a bank and a remembered bank
        // could fill the box when the second round opens.
        f.cmbBank->setCurrentIndex(-1);
        QTest::mouseClick(f.cmbBank, Qt::LeftButton, {}, f.cmbBank->rect().center());
        // The list lives in a separate top-level window of its own; the view's window is what
        // appears and disappears.
        QWidget* popup = f.cmbBank->view()->window();
        ASSERT_TRUE(popup->isVisible());
        const int row = f.cmbBank->findData(QString(kBank));
        ASSERT_GE(row, 0);
        // The pointer rests on the bank: the list highlights it.
        f.cmbBank->view()->setCurrentIndex(f.cmbBank->model()->index(row, 0));
        if (esc) {
            QTest::keyClick(f.cmbBank->view(), Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_FALSE(popup->isVisible());
            EXPECT_EQ(-1, f.cmbBank->currentIndex());
            continue;
        }
        // Pressed where the screen shows Check Amount, as the pointer does:
        // the open list takes the press first.
        ASSERT_NE(nullptr, f.windowHandle());
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {},
                          f.txtTotalAmt->mapTo(&f, f.txtTotalAmt->rect().center()));
        QApplication::processEvents();
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(QString(kBank), f.cmbBank->currentData().toString());
        QApplication::setActiveWindow(&f);
        // The form's own focus widget is asked for and then typed into, so the test follows the
        // place where the clerk's keys would go after the list closes.
        ASSERT_EQ(f.txtTotalAmt, f.focusWidget());
        QTest::keyClicks(f.focusWidget(), "120");
        // Tab leaves the box, which completes the entry: "120" typed becomes "120.00".
        QTest::keyClick(f.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ("120.00", f.txtTotalAmt->text().trimmed().toStdString());
    }
}

// The account list ends with its blank row, the one chosen as a line
// starts; opened, the list still drops down below the box, not up over
// the menu bar.
TEST_F(DirectChequeScreen, TheAccountListDropsDownBelowItsBoxWithTheBlankRowChosen) {
    gl700_frm& f = open();
    QApplication::setActiveWindow(&f);
    (void)QTest::qWaitForWindowActive(&f);
    f.cmdNew->click();
    ASSERT_TRUE(f.cmb103->isEnabled());
    f.cmb103->setCurrentIndex(f.cmb103->count() - 1);
    f.cmb103->showPopup();
    QWidget* popup = f.cmb103->view()->window();
    ASSERT_TRUE(popup->isVisible());
    const int below = f.cmb103->mapToGlobal(QPoint(0, f.cmb103->height())).y();
    // Compares screen coordinates: the top of the list against the lower edge of the box. Two
    // pixels of overlap are allowed for the frames.
    EXPECT_GE(popup->geometry().top(), below - 2);
    f.cmb103->hidePopup();
}

TEST_F(DirectChequeScreen, TheMasterFileBoxTicksOnlyUnderTheSupplierFileAndOther) {
    gl700_frm& f = open();
    for (int book : {1, 2, 3, 4}) {
        f.Optiongroup1->button(book)->click();
        f.chkAddMasterFile->click();
        EXPECT_EQ(book == 1 || book == 4, f.chkAddMasterFile->isChecked()) << book;
        if (f.chkAddMasterFile->isChecked()) {
            // Moves from a book that allows the tick to one that does not, from 1 to 2 and from 4
            // to 3, and the tick must go with it.
            f.Optiongroup1->button(book == 1 ? 2 : 3)->click();
            EXPECT_FALSE(f.chkAddMasterFile->isChecked()) << book;
        }
        // Starts the next book unticked, whatever this one left, because click() toggles the box.
        f.chkAddMasterFile->setChecked(false);
    }
}

TEST_F(DirectChequeScreen, TheCustomerBoxTakesTheAccountOrUnticks) {
    standIn("cu_srch", QString("S-000020"));
    gl700_frm& f = open();
    f.chkApplyPaymentCustomer->click();
    EXPECT_EQ(QStringList{"cu_srch AR-RECEIPT"}, opened);
    // The account goes into the box and the name beside it after a dash. A second click unticks
    // and empties the account, and leaving the look-up without a choice takes the tick back.
    EXPECT_EQ(QString("S-000020"), f.txtRECaccount->text());
    EXPECT_EQ(QString("-  BUYER LTD"), f.lblRECaccount->text());
    f.chkApplyPaymentCustomer->click();
    EXPECT_EQ(QString(""), f.txtRECaccount->text());
    standIn("cu_srch", QString("EXIT"));
    f.chkApplyPaymentCustomer->click();
    EXPECT_FALSE(f.chkApplyPaymentCustomer->isChecked());
    EXPECT_EQ(QString(""), f.lblRECaccount->text());
}

// Each default line takes its percentage of the cheque, but no more than is left. In the first
// case 60% of 100.00 is 60.00, and 50% would be 50.00 with only 40.00 left, so the second line
// gets 40.00. Three times 33.33 makes 99.99; the missing cent is not spread, stays as the balance
// and blocks posting. A cheque of 0.00 still gives its lines, each of zero, and balances.
TEST_F(DirectChequeScreen, TheSupplierSplitSpreadsTheChequeOnTheFirstNewOnly) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> defaults;
        const char* total;
        std::vector<std::string> amounts;
        const char* balance;
        bool posting;
    } cases[] = {
        {{{kRent, "60"}, {kFees, "50"}}, "100.00", {"60.00", "40.00"}, "$0.00", true},
        {{{kRent, "33.33"}, {kFees, "33.33"}, {kGst, "33.33"}},
         "100.00",
         {"33.33", "33.33", "33.33"},
         "$0.01",
         false},
        {{{kRent, "60"}, {kFees, "40"}}, "0.00", {"0.00", "0.00"}, "$0.00", true},
    };
    for (const Case& c : cases) {
        setDefaults(c.defaults);
        // The small window for the split hands back description and control number packed into one
        // text by gl700xText. Both are expected on the lines it creates.
        standIn("GL700x", QString::fromStdString(gl700xText("MARCH RENT", "C-1")));
        gl700_frm& f = supplierPicked();
        setTotal(c.total);
        f.cmdNew->click();
        EXPECT_EQ(c.amounts, amounts()) << c.total;
        EXPECT_EQ(c.balance, f.txtBalance->text().toStdString());
        EXPECT_EQ(c.posting, postingEnabled());
        EXPECT_EQ("MARCH RENT", f.tmp_listing[0].t102);
        EXPECT_EQ("C-1", f.tmp_listing[0].t110);
        // The split puts finished lines straight into the list, so New stays available, with no
        // line waiting in the boxes to be accepted.
        EXPECT_TRUE(f.cmdNew->isEnabled());
        EXPECT_TRUE(f.cmdDelete->isEnabled());
        // Even with every default line deleted, the next New opens a blank line.
        while (!f.tmp_listing.empty()) {
            select(0);
            f.cmdDelete->click();
        }
        f.cmdNew->click();
        EXPECT_TRUE(f.tmp_listing.empty());
        EXPECT_TRUE(f.cmdAccept->isEnabled());
        // The description given for the split counts as the last new one and is recalled for the
        // next line, even though the split lines are deleted by now.
        f.descriptionEnter();
        EXPECT_EQ(QString("MARCH RENT"), f.txt102->text());
        form.reset();
    }
}

TEST_F(DirectChequeScreen, ACancelledSplitOrASupplierWithoutDefaultsOpensABlankLine) {
    setDefaults({{kRent, "100"}});
    // Empty description and control number stand for a cancelled window. New then falls back to a
    // blank line instead of creating split lines.
    standIn("GL700x", QString::fromStdString(gl700xText("", "")));
    gl700_frm& f = supplierPicked();
    setTotal("50.00");
    f.cmdNew->click();
    EXPECT_TRUE(f.tmp_listing.empty());
    EXPECT_TRUE(f.cmdAccept->isEnabled());
    f.cmdCancel->click();
    // Offered again until a line exists.
    standIn("GL700x", QString::fromStdString(gl700xText("RENT", "")));
    f.cmdNew->click();
    EXPECT_EQ((std::vector<std::string>{"50.00"}), amounts());
    form.reset();
    setDefaults({});
    opened.clear();
    gl700_frm& g = supplierPicked();
    g.cmdNew->click();
    // The list holds the supplier look-up and nothing else, which shows that the split window was
    // not opened for a supplier without defaults.
    EXPECT_EQ(QStringList{"su_srch GL-CHEQUES"}, opened);
    EXPECT_TRUE(g.cmdAccept->isEnabled());
}

TEST_F(DirectChequeScreen, UnderOptionFourStockNumbersFillVehicleLinesAndTaxLinesAsk) {
    // Set before the screen opens, since the cost box is enabled only under this option.
    option(4, true);
    gl700_frm& f = ready();
    EXPECT_TRUE(f.chkCost->isEnabled());
    // A used-stock line fills vehicle line 1, a second line 2.
    for (size_t line : {0u, 1u}) {
        f.cmdNew->click();
        chooseCombo(f.cmb103, kUsedStock);
        f.txt104->setValue(Value::numeric(Decimal::parse("250.00")));
        f.txt110->setText(kStockNumber);
        // Stands for leaving the control number box, which setText does not do. The amount is set
        // before it because the check copies it to the vehicle line along with the stock number.
        EXPECT_TRUE(f.controlNumberLeft());
        EXPECT_EQ(QString(kStockNumber), f.txtVIN[line]->text());
        EXPECT_EQ("250.00", f.txtAMOUNT[line]->value()->asDecimal().toString(2));
        // The question comes at Accept, and No leaves the cost box unticked. That is why it is
        // expected again for the second line.
        messages.expect("APPLICATION TO VEHICLE (ACV) IS CURRENTLY SET TO [OFF]", mb::kAnswerNo);
        f.cmdAccept->click();
    }
    // A GST line fills none and asks the question once accepted; Yes ticks
    // the box and leaves the vehicle lines enabled.
    f.cmdNew->click();
    chooseCombo(f.cmb103, kGst);
    f.txt110->setText(kStockNumber);
    EXPECT_TRUE(f.controlNumberLeft());
    EXPECT_EQ(QString(""), f.txtVIN[2]->text());
    messages.expect("APPLICATION TO VEHICLE (ACV) IS CURRENTLY SET TO [OFF]", mb::kAnswerYes);
    f.cmdAccept->click();
    EXPECT_TRUE(f.chkCost->isChecked());
    EXPECT_TRUE(f.txtVIN[0]->isEnabled());
    f.chkCost->click();
    EXPECT_TRUE(f.txtVIN[0]->isEnabled());
    // A tick made by hand locks the vehicle lines, while the tick set by answering Yes above left
    // them open.
    f.chkCost->click();
    EXPECT_FALSE(f.txtVIN[0]->isEnabled());
    // An unknown control number asks; No empties the box and keeps the focus.
    f.cmdNew->click();
    chooseCombo(f.cmb103, kRent);
    f.txt110->setText("NOSUCH");
    messages.expect("VEHICLE DOES NOT EXIST IN CURRENT INVENTORY", mb::kAnswerNo);
    // False tells the caller that the box may not be left, so the clerk stays at the emptied
    // control number.
    EXPECT_FALSE(f.controlNumberLeft());
    EXPECT_EQ(QString(""), f.txt110->text());
    EXPECT_TRUE(messages.allAnswered());
}

// The VIN is on a customer row but on no ve001 row, so leaving the box asks. Yes keeps the number
// as typed and lets the focus go on.
TEST_F(DirectChequeScreen, AVehicleLineOfADealWithoutASoldStockVehicleAsksWhetherItExists) {
    gl700_frm& f = open();
    messages.expect("VEHICLE DOES NOT EXIST IN CURRENT INVENTORY", mb::kAnswerYes);
    f.txtVIN[0]->setText(kDealVin);
    EXPECT_TRUE(f.vinLeft(0));
    EXPECT_EQ(QString(kDealVin), f.txtVIN[0]->text());
    // A stock VIN passes silently; the picker fills the stock number unchecked.
    f.txtVIN[1]->setText(kStockVin);
    EXPECT_TRUE(f.vinLeft(1));
    // The picker's answer is the key in ve100 with a blank in front, not a stock number. The
    // screen must find that row and put its stock number, S100, in the box.
    standIn("misc/ve300", QString(" V100"));
    // The buttons and the boxes share the index, so Command[2] fills the third vehicle line.
    f.Command[2]->click();
    EXPECT_EQ(QString(kStockNumber), f.txtVIN[2]->text());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(DirectChequeScreen, ReStartHandsBackInitAndAsksBeforeDroppingLines) {
    standIn("misc/gl720");
    standIn("misc/gl730");
    standIn("misc/gl721");
    gl700_frm& f = open();
    for (auto* b : {f.cmdHistory, f.cmdRemove, f.cmdRegister}) b->click();
    // The three windows are opened without an argument, so each entry ends in the blank that
    // separates name and argument.
    EXPECT_EQ((QStringList{"misc/gl720 ", "misc/gl730 ", "misc/gl721 "}), opened);
    chooseCombo(f.cmbBank, kBank);
    f.txtName->setText("JOHN PAYEE");
    addLine(kRent, "RENT", "1.00");
    // The question is raised because a line exists. No must leave the form unreleased with its
    // cheque; only Yes lets it go.
    messages.expect("Discard this cheque and start a new one?", mb::kAnswerNo);
    f.cmdExit->click();
    EXPECT_FALSE(f.isReleased());
    messages.expect("Discard this cheque and start a new one?", mb::kAnswerYes);
    f.cmdExit->click();
    EXPECT_TRUE(f.isReleased());
    // lcexit was "EXIT" from the opening on. The change to "INIT", handed back through uRetVal,
    // tells the caller that a new cheque is wanted rather than the end of the screen.
    EXPECT_EQ("INIT", f.lcexit);
    EXPECT_EQ(QVariant(QString("INIT")), f.uRetVal());
    EXPECT_TRUE(messages.allAnswered());
}

// Esc while a line is in the boxes (new or modified) drops that line as
// Cancel does and leaves the cheque open; with no line open it offers to
// close the screen as before.
TEST_F(DirectChequeScreen, EscDropsTheLineBeingTypedAndOnlyThenOffersToClose) {
    gl700_frm& f = ready();
    addLine(kRent, "RENT", "10.00");
    f.activateWindow();
    struct Case {
        const char* name;
        // How the case gets a line into the boxes; the Esc steps and checks after it are the same
        // for both.
        std::function<void()> start;
    };
    const Case cases[] = {
        {"new line", [&] { f.cmdNew->click(); }},
        {"modified line",
         [&] {
             select(0);
             f.cmdModify->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        ASSERT_TRUE(f.cmdCancel->isEnabled());
        f.txt102->setFocus();
        // Typed into the box so that there is something to lose. In the modified case the list
        // must still say "RENT" afterwards, which shows that the boxes are apart from the line
        // until Accept.
        QTest::keyClicks(f.txt102, " HALF TYPED");
        QTest::keyClick(f.txt102, Qt::Key_Escape);
        EXPECT_FALSE(f.isReleased());
        EXPECT_FALSE(f.txt102->isEnabled());
        EXPECT_FALSE(f.cmdAccept->isEnabled());
        EXPECT_TRUE(f.cmdNew->isEnabled());
        ASSERT_EQ(1u, f.tmp_listing.size());
        EXPECT_EQ("RENT", f.tmp_listing[0].t102);
        EXPECT_EQ((std::vector<std::string>{"10.00"}), amounts());
    }
    EXPECT_TRUE(messages.allAnswered()) << "no question while a line was open";
    messages.expect("Discard your changes and close?", mb::kAnswerNo);
    // Sent to New because the line boxes are locked by now and no line is open. The accepted line
    // still counts as a change, hence the question.
    QTest::keyClick(f.cmdNew, Qt::Key_Escape);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(f.isReleased());
}

// The address boxes under "Pay" and the two lists beside the city are named
// for the reader and for assistive tools; the lists name themselves while
// nothing is chosen.
TEST_F(DirectChequeScreen, TheAddressBoxesAndTheirListsAreNamed) {
    gl700_frm& f = open();
    const std::pair<QWidget*, const char*> named[] = {
        {f.txtAddr1, "Address"},       {f.txtAddr2, "Address"},   {f.txtCity, "City"},
        {f.cmbProv, "Province/State"}, {f.cmbCountry, "Country"}, {f.txtPostal, "Postal Code/ZIP"},
    };
    for (const auto& [box, name] : named) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(QString(name), box->accessibleName());
    }
    // With nothing chosen a list has no text of its own to show, so its placeholder has to carry
    // the same words as its accessible name.
    for (QComboBox* list : {f.cmbProv, f.cmbCountry}) {
        EXPECT_EQ(-1, list->currentIndex());
        EXPECT_EQ(list->accessibleName(), list->placeholderText());
    }
    QStringList buddies;
    // Collects each label tied to a box as "box=caption", so one comparison covers both the link
    // and the words.
    for (QLabel* l : f.findChildren<QLabel*>())
        if (l->buddy()) buddies << l->buddy()->objectName() + "=" + l->text();
    for (const char* caption : {"txtAddr1=Address", "txtCity=City", "txtPostal=Postal Code/ZIP"})
        EXPECT_TRUE(buddies.contains(caption)) << caption;
}

// In the form area of a 1024x768 screen the cheque may scroll up and down,
// never sideways.
TEST_F(DirectChequeScreen, TheScreenFitsTheWidthOfASmallScreensFormArea) {
    gl700_frm& f = open();
    // The space left for a form on such a screen, smaller than 1024x768. The test without
    // scrolling further down uses the same numbers.
    const QSize room(1008, 621);
    f.fitInto(room);
    f.resize(room);
    QApplication::processEvents();
    // There may be no scroll area at all, in which case only the width of the form is checked.
    // Otherwise the layout is brought up to date first, as the scroll range would still belong to
    // the old size.
    if (QScrollArea* area = f.scrollArea()) {
        area->widget()->layout()->activate();
        QApplication::processEvents();
        // A maximum of 0 means the bar has no way to go, so nothing lies off to the side.
        EXPECT_EQ(0, area->horizontalScrollBar()->maximum())
            << "needs " << area->widget()->minimumSizeHint().width() << " px, has "
            << area->viewport()->width();
    }
    EXPECT_LE(f.width(), room.width());
    f.hide();  // the date box left while the screen is whole: leaving it writes the date
}

// The screen opens on today's date, which lies outside the fixture's
// fiscal periods: Print and Save both stop on it and keep the cheque.
TEST_F(DirectChequeScreen, PrintAndSaveStopOnADateOutsideThePeriod) {
    gl700_frm& f = open();
    // No lines under a cheque of 0.00 balance, so both buttons are live. Without that, the clicks
    // would do nothing and the date check would not be reached.
    ASSERT_TRUE(postingEnabled());
    messages.expect("CONFLICTS WITH FISCAL", mb::kAnswerOk);
    f.cmdPrint->click();
    messages.expect("CONFLICTS WITH FISCAL", mb::kAnswerOk);
    f.cmdPreview->click();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(f.isReleased());
}

// Tab runs as the screen reads, from the payee down to the cheque amount
// and on into the line boxes, the vehicle block and the bottom row; the
// line list is not in it.
TEST_F(DirectChequeScreen, TabFollowsTheReadingOrderOfTheScreen) {
    gl700_frm& f = open();
    std::vector<std::string> chain;
    QWidget* w = f.Optiongroup1->button(1);
    // The focus chain is a ring. The walk ends when it is back at the first payee button, and the
    // guard stops it after 500 steps should that button not come round again.
    for (int guard = 0; w && guard < 500; ++guard) {
        // Keeps only widgets of this window that Tab can stop at and that have a name; the chain
        // also holds labels, containers and inner parts of controls.
        if (w->window() == &f && (w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
            chain.push_back(w->objectName().toStdString());
        w = w->nextInFocusChain();
        if (w == f.Optiongroup1->button(1)) break;
    }
    // These names must turn up in this order, but others may stand between them. Of the vehicle
    // block, for instance, only the first and the seventh line are listed.
    const std::vector<std::string> expected = {
        "txtName",          "cmdSearch",   "txtAddr1",    "txtAddr2",
        "txtCity",          "cmbProv",     "cmbCountry",  "txtPostal",
        "chkAddMasterFile", "txtDate",     "spn_period",  "chkPreviousYear",
        "chkFutureYear",    "cmbBank",     "cmbCurrency", "txtCheque",
        "chkVOID",          "txtTotalAmt", "txtMemo",     "chkApplyPaymentCustomer",
        "cmb103",           "txt102",      "txt110",      "txt104",
        "cmdNew",           "cmdAccept",   "cmdCancel",   "cmdModify",
        "cmdDelete",        "chkCost",     "txtVIN1",     "Command1",
        "txtAMOUNT1",       "txtVIN7",     "Command7",    "txtAMOUNT7",
        "cmbCopies",        "cmdPreview",  "cmdPrint",    "cmdHistory",
        "cmdRemove",        "cmdRegister", "cmdExit"};
    size_t at = 0;
    std::string seen;
    for (const std::string& name : chain) {
        seen += name + " ";
        // Moves on only when the next expected name is met. If cmbBank came before txtDate, it
        // would be passed over while txtDate is awaited, the count would stop at cmbBank, and the
        // message would name it.
        if (at < expected.size() && name == expected[at]) ++at;
    }
    EXPECT_EQ(expected.size(), at)
        << "missing or out of order: " << expected[std::min(at, expected.size() - 1)]
        << "\nchain: " << seen;
    EXPECT_EQ(std::string::npos, seen.find("lstResults"));
}

// A form destroyed while the date is being typed checks nothing as the
// focus leaves: the remembered date stays and no message is shown.
TEST_F(DirectChequeScreen, DestroyingTheFormWithTheFocusInTheDateChecksNothing) {
    const Date today = Date::today();
    {
        // A first form accepts today's date, so that there is a remembered value to compare with
        // afterwards.
        gl700_frm& f = open();
        f.txtDate->setValue(Value::date(today));
        ASSERT_TRUE(f.txtDate->validate());
        form.reset();
    }
    const std::string remembered = setting("005");
    gl700_frm& f = open();
    f.activateWindow();
    f.txtDate->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Five days back is a date the check would accept and remember. If the check ran while the
    // form is destroyed, the stored value would change and the comparison at the end would fail.
    const Date typed = today.addDays(-5);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", typed.month(), typed.day(), typed.year());
    // Selecting everything first makes the typed date replace the one in the box.
    f.txtDate->selectAll();
    QTest::keyClicks(f.txtDate, text);
    ASSERT_EQ(f.txtDate, QApplication::focusWidget());
    // Destroys the form while the focus is still in the date box. The events left over are then
    // run, so that a late check would also be caught before the comparison.
    form.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(remembered, setting("005"));
    EXPECT_TRUE(messages.allAnswered());
}

// In the form area of a 1024x768 screen the whole cheque, its buttons among
// them, stands with every control at its readable size: nothing scrolls.
TEST_F(DirectChequeScreen, TheScreenFitsASmallScreensFormAreaWithoutScrolling) {
    // Built directly and not shown, because open() would show it at its own size. The needed size
    // is asked of the form after start(), when its lists are filled.
    gl700_frm f(context);
    f.setFormClass("misc/gl700");
    ASSERT_TRUE(f.start());
    const QSize room(1008, 621);
    const QSize needed = f.neededSize();
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height());
    // False means that the form was not given a scroll area to fit the room, which goes further
    // than the test above, where scrolling up and down is allowed.
    EXPECT_FALSE(f.fitInto(room));
}

}  // namespace
}  // namespace torq::payables::ui

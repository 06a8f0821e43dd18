// The bank deposit screen offscreen over a company with the three receipt
// kinds and two banks: its panel choices, the pick list the Preview fills
// (ticks, total, timer, Enable and Disable), the deposit listing, the OK
// that posts, the print of every waiting receipt and the cash receipts
// journal of the service reports.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "customers/customer_tables.h"
#include "framework/app_globals.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "platform/report/preview_dialog.h"
#include "ledger/gl_update_panel.h"
#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/report_output.h"
#include "platform/testing/program_files.h"
#include "platform/testing/test_database.h"
#include "receivables/receipt_records.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"
#include "service/oe600.h"
#include "service/ro_generations.h"
#include "service/service_tables.h"
#include "service/ui/oe610frm.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/lookup_tables.h"
#include "vehicles/vehicle_tables.h"
#include "shell/ui/shared_forms.h"

namespace torq::service::ui {
namespace {

namespace fs = std::filesystem;
using framework::ui::ccheckbox;
using framework::ui::ccombobox;
using framework::ui::ccommandbutton;
using framework::ui::ctextbox;

// The company of every row written below and of the application globals; the two must agree for
// the screen to find the rows.
constexpr const char* kCompany = "ABC";

Value text(const char* t) {
    return Value::character(t);
}

// A company in a temporary directory with six ledger accounts, one customer and a remembered bank.
// One session is shared by the set-up, the receipts and the checks, while the screen works through
// a session of its own.
class Oe610FrmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so it is given a writable string, and the
        // root is taken from that string afterwards.
        std::string pattern = (fs::temp_directory_path() / "torq-oe610-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root_ = pattern;
        auto catalogue = std::make_shared<db::Catalogue>();
        shell::declareCounterTables(*catalogue);
        shell::declareSettingsTables(*catalogue);
        customers::declareTables(*catalogue);
        ledger::declareTables(*catalogue);
        receivables::declareTables(*catalogue);
        service::declareTables(*catalogue);
        shell::declareLookupTables(*catalogue);
        vehicles::declareTables(*catalogue);
        installation_.emplace(root_, catalogue, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<db::Session>(*location_);
        db::Cursor& gl001 = session_->use("gl001", "setup");
        // These are the six accounts that the gl005 row below refers to, so each one it names
        // exists in the chart.
        for (const char* account : {"1000", "1010", "1020", "1090", "1200", "3900"})
            gl001.append({{"gl100", text(kCompany)},
                          {"gl101", text(account)},
                          {"gl102", Value::character(std::string("ACCOUNT ") + account)},
                          {"gl103", text("CURRENT ASSETS")}});
        // The alias is closed after each table, because the next one is opened under the same
        // name.
        session_->close("setup");
        session_->use("gl005", "setup")
            .append({{"gl500", text(kCompany)},
                     {"gl501", Value::numeric(Decimal::fromInt(5))},
                     {"gl502", text("3900")},
                     {"gl503", text("1000")},
                     {"gl524", text("1020")},
                     {"gl576", text("1010")},
                     {"gl505", text("1200")},
                     {"gl5f2", text("1090")}});
        session_->close("setup");
        session_->use("gl008", "setup").appendBlank();
        session_->close("setup");
        session_->use("de001", "setup")
            .append({{"de100", text(kCompany)},
                     {"de1g6", Value::numeric(Decimal::fromInt(12))},
                     {"de1g7", Value::numeric(Decimal::fromInt(2024))},
                     {"de1g9", Value::logical(true)}});
        session_->close("setup");
        // The bank remembered from an earlier use of the screen. The first test expects the panel
        // to open on this 1020 and then to write over it.
        session_->use("de000", "setup")
            .append({{"dedealer", text(kCompany)}, {"dekey", text("011")}, {"dedata", text("1020")}});
        session_->close("setup");
        session_->use("cu001", "setup")
            .append({{"cu100", text(kCompany)},
                     {"cu1d9", text("S-0000042")},
                     {"cu101", text("VIN42")},
                     {"cu105", text("SMITH AUTO")}});
        session_->close("setup");

        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "MAPLE MOTORS";
        app.appGlobals.gcaddress = "12 KING STREET";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        shell::ui::registerSharedForms(registry);
        registerBankDepositForms(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        // Report messages go to a hook that does nothing; TearDown takes it off again.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        // The layouts are looked for under the root of the installation. The directory has to be
        // there first, as copy_file creates none.
        fs::create_directories(root_ / "output");
        const fs::path programFiles = torq::testing::programFiles();
        for (const char* name : {"gl900.lay", "AR410.lay", "AR400.lay"})
            fs::copy_file(programFiles / "output" / name, root_ / "output" / name,
                          fs::copy_options::overwrite_existing);
    }
    // Takes things down in the reverse order of SetUp: the form before the sessions and the
    // location it works on, and the directory last, when nothing holds its files.
    void TearDown() override {
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset();
        // The hook is static and would outlive the test, while the lambda set by the journal test
        // refers to that test's locals.
        oe610prg::previewHook = nullptr;
        report::setMessageHook(nullptr);
        session_.reset();
        location_.reset();
        installation_.reset();
        std::error_code ec;
        // With an error code the removal doesn't throw, so a leftover file can't fail a test that
        // has passed.
        fs::remove_all(root_, ec);
    }

    // A receipt through the receipt writer: "X" for a closing, else a
    // receivable receipt; its invoice is written open first.
    void receipt(receivables::ReceiptWriter writer, const char* invoice, const char* amount,
                 const char* bank, Date date) {
        receivables::NewReceipt r;
        r.writer = writer;
        r.company = kCompany;
        r.date = date;
        r.amount = Decimal::parse(amount);
        r.currency = "CAN";
        r.bankAccount = bank;
        // A receipt from no customer pays no invoice: its application has an empty document, and
        // account 1200 stands in the fourth place instead of the fifth.
        if (writer == receivables::ReceiptWriter::NonCustomer) {
            r.account = "[OTHER]";
            r.payment = "CHECK";
            r.name = "PETTY CASH";
            r.batch = "010500";
            r.applications = {{"[OTHER]", "", r.amount, "1200", ""}};
        } else {
            r.account = "S-0000042";
            // A closing is paid by "CASH"; the receipt screen's kind carries a number here
            // instead.
            r.payment = writer == receivables::ReceiptWriter::RepairOrderClosing ? "CASH" : "5555";
            receivables::ReceivableLine line;
            line.company = kCompany;
            line.account = "S-0000042";
            line.document = invoice;
            // The line number is right-aligned in three characters, so the blanks are part of the
            // value.
            line.line = "  0";
            line.type = "INV";
            line.date = date;
            line.amount = Decimal::parse(amount);
            line.receivableAccount = "1200";
            receivables::add_document_line(*session_, line);
            // The receipt pays the invoice in full, as both take the same amount.
            r.applications = {{"S-0000042", invoice, r.amount, "", "1200"}};
        }
        receivables::append_receipt(*session_, r);
    }
    // Each receipt has its own bank and date, so a test can tell them apart. They appear in the
    // pick list in this order, rows 0 to 2, and their amounts add up to 370.88 + 100.00 + 40.00 =
    // 510.88.
    void threeKinds() {
        receipt(receivables::ReceiptWriter::RepairOrderClosing, "0000123", "370.88", "1010",
                Date::fromYmd(2024, 5, 14));
        receipt(receivables::ReceiptWriter::ReceiptScreen, "0000124", "100.00", "1020",
                Date::fromYmd(2024, 5, 15));
        receipt(receivables::ReceiptWriter::NonCustomer, "", "40.00", "1000",
                Date::fromYmd(2024, 5, 16));
    }

    // Returns null when the form declines to start, so callers assert on the result before they
    // touch form_.
    oe610frm* open() {
        form_ = std::make_unique<oe610frm>(context);
        if (!form_->start()) form_.reset();
        if (form_)
            form_->previewReport = [this](const std::string& layout, const std::string& alias) {
                // A preview is noted as layout and row count, so "AR410:2" means that the listing
                // was asked for with two receipts. The count is taken at once, while the form's
                // session still has the cursor.
                previews.push_back(layout + ":" +
                                   std::to_string(form_->session()->cursor(alias).recordCount()));
            };
        return form_.get();
    }
    // The panel and the pick list may both have a control of the same name. The one that sits
    // directly on cntPickList is preferred, otherwise the first match is kept. With no match a
    // failure is recorded and null returned.
    template <class W>
    W* child(const char* name) const {
        W* w = nullptr;
        for (W* candidate : form_->findChildren<W*>(name))
            if (!w || candidate->parent()->objectName() == "cntPickList") w = candidate;
        EXPECT_NE(nullptr, w) << name;
        return w;
    }
    // Setting the text moves no focus, so the handlers for leaving a field are called by hand,
    // each after its own date. The button is taken as the first match, since child() would prefer
    // one on the pick list.
    void preview() {
        child<ctextbox>("txtStart")->setText("05/01/2024");
        form_->leaveStart();
        child<ctextbox>("txtEnd")->setText("05/31/2024");
        form_->leaveEnd();
        form_->findChildren<ccommandbutton*>("cmdPrint").front()->click();
    }
    QTableWidget* grid() const { return form_->findChild<QTableWidget*>("Grid1"); }
    // Reads the value behind the box and formats it to two decimals, so the comparisons don't hang
    // on how the box displays it.
    std::string total() const {
        return form_->findChild<ctextbox*>("txtTotal")->value()->asDecimal().toString(2);
    }
    // Works on the session shared with the test, so the changed setting sits under a guard and the
    // table is opened under an alias of its own, closed again before the return.
    long long rows(const char* table) {
        db::Session::SettingsGuard guard(*session_);
        session_->setDeleted(true);
        db::Cursor& c = session_->use(table, "count");
        long long n = 0;
        for (c.goTop(); !c.eof(); c.skip()) ++n;
        session_->close("count");
        return n;
    }

    // Declared first and so destroyed last: no widget may outlive the application object.
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    fs::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
    framework::testing::StatusBarHost bar;  // outlives the form
    std::unique_ptr<oe610frm> form_;
    std::vector<std::string> previews;
    // Not owned: it points at a local of the journal test, for the use of the preview hook.
    oe610prg* journalSession_ = nullptr;
};

TEST_F(Oe610FrmTest, ThePanelCarriesTheBanksTheRememberedBankAndTheSortBoxes) {
    ASSERT_NE(nullptr, open());
    EXPECT_EQ("Bank Deposits", form_->windowTitle());
    // The list holds four entries, and DEFAULT is at index 3, which the other tests rely on when
    // they pick it by position.
    auto* bank = form_->findChildren<ccombobox*>("cmbBank").front();
    ASSERT_EQ(4, bank->count());
    EXPECT_EQ("1020", bank->value());  // remembered
    EXPECT_TRUE(child<ccheckbox>("chkUpdateMethod")->isChecked());
    auto* byDate = child<ccheckbox>("chkDate");
    auto* byAmount = child<ccheckbox>("chkAmount");
    EXPECT_TRUE(byDate->isChecked());
    // The two sort boxes exclude each other: ticking the amount clears the date, and the sort the
    // host works with follows.
    byAmount->click();
    EXPECT_FALSE(byDate->isChecked());
    EXPECT_TRUE(byAmount->isChecked());
    EXPECT_EQ(DepositSort::ByAmount, form_->host().sort);
    // Choosing DEFAULT is remembered at once.
    bank->setCurrentIndex(3);
    EXPECT_EQ("DEFAULT", bank->getcolumnvalue(2));
    // Setting the index alone isn't the user's choice; this call acts on it and saves it.
    form_->chooseBank();
    db::Cursor& de000 = session_->use("de000", "check");
    de000.goTop();
    // DEFAULT is remembered as a blank, so the 1020 from the set-up must be gone.
    EXPECT_EQ("", de000.text("dedata"));
    session_->close("check");
}

TEST_F(Oe610FrmTest, PreviewFillsThePickListAndOkPostsTheTickedReceipts) {
    threeKinds();
    // The form is built from the context, so the status bar has to be in place before open().
    context.host = &bar;
    ASSERT_NE(nullptr, open());
    form_->findChildren<ccombobox*>("cmbBank").front()->setCurrentIndex(3);  // DEFAULT
    form_->chooseBank();
    preview();
    ASSERT_TRUE(form_->pickListShown());
    // With DEFAULT chosen the receipts of all three banks are listed, not those of one.
    ASSERT_EQ(3, grid()->rowCount());
    EXPECT_EQ(13, grid()->columnCount());
    EXPECT_EQ("SMITH AUTO", grid()->item(0, 1)->text());
    EXPECT_EQ("0000123", grid()->item(0, 7)->text());
    EXPECT_FALSE(grid()->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ("0.00", total());

    // A tick that reaches no handler is in the total by the next second.
    grid()->blockSignals(true);
    // Ticked with the grid's signals blocked, so that no handler can add it up and the timer has
    // to.
    grid()->item(0, 0)->setCheckState(Qt::Checked);
    grid()->blockSignals(false);
    // A little over the one second of the timer, so that at least one tick falls within the wait.
    QTest::qWait(1200);
    EXPECT_EQ("370.88", total());
    child<ccommandbutton>("cmdEnable")->click();
    // Enable ticks every row: 370.88 + 100.00 + 40.00 = 510.88. Disable clears them all again.
    EXPECT_EQ("510.88", total());
    child<ccommandbutton>("cmdDisable")->click();
    EXPECT_EQ("0.00", total());
    grid()->item(0, 0)->setCheckState(Qt::Checked);
    grid()->item(1, 0)->setCheckState(Qt::Checked);
    // The first two rows, 370.88 + 100.00. Here the handlers run, so the total is right without a
    // wait.
    EXPECT_EQ("470.88", total());

    // A deposit date more than 60 days back is refused for a clerk; the
    // supervisor may go back to 1980.
    messages.expect("ABILITY TO OVERRIDE", framework::mb::kAnswerOk);
    child<ccommandbutton>("cmdExit")->click();
    EXPECT_TRUE(form_->pickListShown());
    EXPECT_TRUE(previews.empty());
    // The form is already open and still takes the new user, because it reads the globals through
    // the context at the time of the click.
    app.appGlobals.gcid = "SUPERVISOR";

    // The listing of the ticked receipts, then back to the panel; with no
    // deposit bank chosen the status bar says where each goes.
    child<ccommandbutton>("cmdExit")->click();
    EXPECT_FALSE(form_->pickListShown());
    // Two of the three receipts were ticked. The clerk's refused click has added nothing, so this
    // is the single listing so far.
    EXPECT_EQ(std::vector<std::string>{"AR410:2"}, previews);
    EXPECT_FALSE(session_->isOpen("Receipts"));
    EXPECT_EQ("The deposit goes: 370.88 to bank 1010, the receipt's own; 100.00 to bank 1020, "
              "the receipt's own.",
              bar.status.toStdString());

    form_->findChild<ccheckbox*>("Check1")->setChecked(true);
    std::vector<std::string> sheets;
    // Has to be arranged before the click: the preview dialog holds the click until it is closed,
    // which is done here once its title is noted.
    framework::testing::whenShown<report::PreviewDialog>([&](report::PreviewDialog& p) {
        sheets.push_back(p.windowTitle().toStdString());
        p.close();
    });
    // The same button that preview() presses to fill the list; with the pick already made, this
    // click posts it.
    form_->findChildren<ccommandbutton*>("cmdPrint").front()->click();
    EXPECT_EQ(1u, sheets.size());
    EXPECT_TRUE(form_->isReleased());
    // Asserted first, because the lines below read through it and there is nothing to read when no
    // posting was made.
    ASSERT_TRUE(form_->host().lastPosting());
    EXPECT_TRUE(form_->host().lastPosting()->posted);
    EXPECT_EQ("010001", form_->host().lastPosting()->batchNumber);
    // Three receipts less the two posted leaves one.
    EXPECT_EQ(1, rows("ar004"));  // the non-customer receipt waits
    EXPECT_EQ(4, rows("gl003"));
    EXPECT_EQ(2, rows("gl006"));
}

// The window, shown where growing to the list's width would take it past
// the screen's right edge, grows about its centre and stays on the screen.
TEST_F(Oe610FrmTest, TheWindowGrownForThePickListStaysWithinTheScreen) {
    threeKinds();
    ASSERT_NE(nullptr, open());
    form_->show();
    // Lets the window system settle the frame, so that the sizes read next are the real ones.
    QApplication::processEvents();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const int narrow = form_->width();
    // The test needs a window that still has room to grow; were it as wide as this already,
    // nothing below would show the growth.
    ASSERT_LT(form_->frameGeometry().width(), std::min(900, available.width()));
    // Puts the right edge of the frame about ten pixels from that of the screen. With a screen
    // edge at 1919 and a frame 600 wide, the window starts at 1309, so growth to the right alone
    // would leave the screen.
    form_->move(available.right() - form_->frameGeometry().width() - 10, available.top() + 20);
    QApplication::processEvents();
    form_->findChildren<ccombobox*>("cmbBank").front()->setCurrentIndex(3);  // DEFAULT
    form_->chooseBank();
    preview();
    ASSERT_TRUE(form_->pickListShown());
    QApplication::processEvents();
    EXPECT_GT(form_->width(), narrow);
    // The frame is compared, not the inner widget, so the borders and the title bar must be on the
    // screen as well.
    EXPECT_TRUE(available.contains(form_->frameGeometry()))
        << form_->frameGeometry().x() << "," << form_->frameGeometry().y() << " "
        << form_->frameGeometry().width() << "x" << form_->frameGeometry().height();
}

TEST_F(Oe610FrmTest, ThePrintOfWaitingReceiptsAndTheCashReceiptsJournal) {
    threeKinds();
    ASSERT_NE(nullptr, open());
    form_->findChildren<ccombobox*>("cmbBank").front()->setCurrentIndex(3);
    // No dates are entered and no list is filled first: the print takes all three waiting
    // receipts, whatever their dates.
    child<ccommandbutton>("cmdReceiptPrint")->click();
    EXPECT_EQ(std::vector<std::string>{"AR410:3"}, previews);
    EXPECT_TRUE(form_->isReleased());
    // Printing posts nothing, so the receipts are still there and the journal below finds them.
    EXPECT_EQ(3, rows("ar004"));

    std::vector<std::string> journal;
    // The hook is set before the program exists, so it reaches the program's session through the
    // member, which is filled in before start().
    oe610prg::previewHook = [&](const std::string& layout, const std::string& alias) {
        journal.push_back(layout + ":" +
                          std::to_string(journalSession_->session()->cursor(alias).recordCount()));
    };
    oe610prg program(context);
    journalSession_ = &program;
    // False here means that no form stays open, not that the journal failed; the count comes back
    // through result().
    EXPECT_FALSE(program.start());
    // The cursor behind the layout has a single row, although the journal covers three receipts,
    // as the result shows.
    EXPECT_EQ(std::vector<std::string>{"AR400:1"}, journal);
    EXPECT_EQ(3, program.result().toLongLong());
}

TEST_F(Oe610FrmTest, TheReprintPreparesEachTickedInvoiceFromTheHistory) {
    // Two closed documents are written straight to the history tables: repair order 0000777 with
    // one labour line of 60.00, and 0000778 of type PT with two wipers at 9.50.
    session_->use(Generation::history().table(RoTable::Header), "setup")
        .append({{"oe100", text(kCompany)}, {"oe101", text("0000777")},
                 {"oe146", text("RO")}, {"oe147", text("H")}});
    session_->close("setup");
    session_->use(Generation::history().table(RoTable::Labour), "setup")
        .append({{"oe200", text(kCompany)}, {"oe201", text("0000777")},
                 {"oe202", Value::numeric(Decimal::fromInt(1))}, {"oe203", text("OIL")},
                 {"oe205", Value::numeric(Decimal::parse("60.00"))}});
    session_->close("setup");
    session_->use(Generation::history().table(RoTable::Header), "setup")
        .append({{"oe100", text(kCompany)}, {"oe101", text("0000778")},
                 {"oe146", text("PT")}, {"oe147", text("H")}});
    session_->close("setup");
    session_->use(Generation::history().table(RoTable::Products), "setup")
        .append({{"oe400", text(kCompany)}, {"oe401", text("0000778")},
                 {"oe402", Value::numeric(Decimal::fromInt(1))}, {"oe404", text("WIPER")},
                 {"oe407", Value::numeric(Decimal::fromInt(2))},
                 {"oe408", Value::numeric(Decimal::parse("9.50"))}});
    session_->close("setup");
    std::vector<PickRow> rows(5);
    // Read together with the ticks below: two good invoices, a repeat that isn't ticked, a ticked
    // number with no document in the history, and a ticked row with no invoice. So two rows at
    // most can be printed.
    const char* invoices[] = {"0000777", "0000778", "0000777", "0000999", ""};
    const bool ticks[] = {true, true, false, true, true};
    for (int i = 0; i < 5; ++i) {
        rows[i].invoice = invoices[i];
        rows[i].ticked = ticks[i];
    }
    const struct {
        const char* dealerType;
        std::vector<std::string> previews;
    } cases[] = {{"NV", {"OE200B", "OE200"}}, {"RV", {"OE200F", "OE200"}}, {"ZZ", {"OE200"}}};
    for (const auto& c : cases) {
        ReprintCompany company;
        company.code = kCompany;
        company.dealerType = c.dealerType;
        std::vector<std::string> shown;
        // The result must equal the number of copies handed to the callback, so the rows passed
        // over count for nothing.
        EXPECT_EQ(int(c.previews.size()),
                  reprintInternalCopies(*session_, company, rows, [&](const std::string& layout) {
                      shown.push_back(layout);
                  }));
        EXPECT_EQ(c.previews, shown) << c.dealerType;
        // The detail cursor must be closed after each run, as the next case uses the same session.
        EXPECT_FALSE(session_->isOpen(kPrintDetail));
    }
}

TEST_F(Oe610FrmTest, TheDateChangeNeedsADateAndThenClosesTheScreen) {
    threeKinds();
    ASSERT_NE(nullptr, open());
    form_->findChildren<ccombobox*>("cmbBank").front()->setCurrentIndex(3);
    form_->chooseBank();
    preview();
    ASSERT_TRUE(form_->pickListShown());
    // Only the middle receipt, dated 15 May, is ticked; its neighbours show below whether the
    // change stays with the ticked rows.
    grid()->item(1, 0)->setCheckState(Qt::Checked);
    auto* change = child<ccommandbutton>("cmdModifyDate");
    EXPECT_FALSE(change->isEnabled());
    // Controls are found by their exact object name, so this spelling has to match the form's.
    child<ccheckbox>("chkModifuyDate")->setChecked(true);
    EXPECT_TRUE(change->isEnabled());
    child<ctextbox>("txtModifyDate")->setText("");
    messages.expect("THIS IS REQUIRED TO BE FILLED-IN PRIOR TO UPDATE", framework::mb::kAnswerOk);
    change->click();
    // The refusal leaves the screen open with the tick in place, so the second click works on the
    // same receipt.
    EXPECT_FALSE(form_->isReleased());
    child<ctextbox>("txtModifyDate")->setValue(Value::date(Date::fromYmd(2024, 6, 3)));
    change->click();
    EXPECT_TRUE(form_->isReleased());
    db::Cursor& ar004 = session_->use("ar004", "check");
    std::vector<std::string> dates;
    // Read in table order, the order threeKinds() wrote them, so the second date is that of the
    // ticked receipt.
    for (ar004.goTop(); !ar004.eof(); ar004.skip()) dates.push_back(ar004.date("ar402").toDtos());
    session_->close("check");
    EXPECT_EQ((std::vector<std::string>{"20240514", "20240603", "20240516"}), dates);
    // Changing a date is no posting: the ledger stays empty.
    EXPECT_EQ(0, rows("gl003"));
}

TEST_F(Oe610FrmTest, NothingToListSaysSoAndKeepsTheScreenWithItsDates) {
    ASSERT_NE(nullptr, open());
    form_->findChildren<ccombobox*>("cmbBank").front()->setCurrentIndex(3);  // DEFAULT
    form_->chooseBank();
    messages.expect("Nothing to list", framework::mb::kAnswerOk);
    // There are no receipts yet, so the Preview ends in the box, and the pick list isn't expected.
    preview();
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_FALSE(form_->isReleased());
    EXPECT_EQ("05/01/2024", child<ctextbox>("txtStart")->text().toStdString());
    EXPECT_EQ("05/31/2024", child<ctextbox>("txtEnd")->text().toStdString());
    // No empty listing may be printed either.
    EXPECT_TRUE(previews.empty());
    // Receipts added meanwhile are listed by the next Preview.
    threeKinds();
    // The same open screen is used again, so its Preview must read the tables afresh and not keep
    // the empty result.
    preview();
    ASSERT_TRUE(form_->pickListShown());
    EXPECT_EQ(3, grid()->rowCount());
    // Still the one box from the first try; the second Preview found receipts and said nothing.
    EXPECT_EQ(1u, messages.shown.size());
}

}  // namespace
}  // namespace torq::service::ui

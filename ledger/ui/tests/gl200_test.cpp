// The bank reconciliation screen headless, over the reconciliation
// fixture's company: it opens on the remembered choices with its figures,
// each trigger recomputes and stores what it should, the filters and the
// bank change rebuild the list, the buttons that need a bank do nothing
// without one, New opens the entry box, and the statement reaches its PDF
// and its spreadsheet whole.
#include "ledger/ui/gl200.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <deque>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/when_shown.h"
#include "ledger/ui/gl205.h"
#include "ledger/ui/sub_ledger_delete.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/adjustment_entry.h"
#include "ledger/integration_record.h"
#include "ledger/reconciliation_statement.h"
#include "ledger/tests/support/bank_rec_company.h"
#include "ledger/ui/tests/support/bank_screen.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "platform/value/utf8.h"
#include "shell/ui/shared_forms.h"

namespace torq::ledger::ui {
namespace {

using namespace bank_testing;
using framework::ui::FormContext;

// Answers the file dialog from a script and counts the questions.
class ScriptedFiles : public report::OutputPrompts {
  public:
    // Hands out the scripted names in order and counts every call, including those made once the
    // script has run out. An empty answer then stands for a dialog the user cancelled, which is
    // how the export test ends.
    std::string askFileName(const std::string&) override {
        ++asked;
        if (names.empty()) return {};
        std::string n = names.front();
        names.pop_front();
        return n;
    }
    // Declines the printer, so no test can end up waiting on a print dialog. The tests that run a
    // report name a PDF file themselves.
    bool askPrinter(QPrinter&) override { return false; }
    std::deque<std::string> names;
    int asked = 0;
};

// Opens the screen for each test on a known set of remembered choices, with the file questions and
// report messages caught. Tests act on the form's own controls, then read the result back in three
// ways: figures() for the totals, rows() for the list and remembered() for what was written to the
// table.
class Gl200Screen : public testing::BankScreenTest {
  protected:
    // The base set-up runs first because the lines after it use the registry and the session it
    // prepares. The table-driven tests also call this by hand, paired with TearDown, to begin a
    // case on a fresh company.
    void SetUp() override {
        BankScreenTest::SetUp();
        registerGl200Form(registry);
        shell::ui::registerSharedForms(registry);
        files = std::make_shared<ScriptedFiles>();
        report::setOutputPrompts(files);
        // Swallows what the report code would tell the user, so an export or print cannot stop a
        // headless run on a message.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        // 001 is the bank, 002 the statement balance, 004 the as-of date and 008 the period. The
        // stored text keeps the width the screen writes: the balance is right-aligned in fifteen
        // characters and the period in two. Later comparisons depend on those leading blanks.
        remember("001", "1000");
        remember("002", "        9228.15");
        remember("004", "2025-03-31");
        remember("008", " 3");
    }
    // The prompts and the message hook are set through free functions and so outlive the fixture
    // unless they are taken out here. They go before the base tear-down, in the reverse of the
    // order they were put in.
    void TearDown() override {
        report::setOutputPrompts(nullptr);
        report::setMessageHook(nullptr);
        BankScreenTest::TearDown();
    }
    // Starts the form the way the application would, with its class name set before start(), and
    // gives ownership to the test. The checks here are EXPECT because ASSERT can be used only in
    // functions that return void.
    std::unique_ptr<gl_frm3> open() {
        auto form = std::make_unique<gl_frm3>(context, nullptr);
        form->setFormClass("misc/gl200");
        EXPECT_TRUE(form->start());
        form->show();
        return form;
    }
    // Overwrites a remembered choice that the fixture company already has, and does not add one: a
    // key with no record fails the seek and is reported. The key is the company, two blanks and
    // the three digits. Call it before open() if the form is to start from the new text.
    void remember(const char* key, const char* text) {
        db::Cursor& c = session_->use("de000", "look");
        c.setOrder("DEINDEX");
        ASSERT_TRUE(c.seek(std::string(kCompany) + "  " + key));
        c.replace("dedata", text);
        session_->close("look");
    }
    // Reads the choice from the table and not from the form, so a test sees what was really
    // stored. The cursor is closed again at once, which leaves the alias free for the next call.
    std::string remembered(const char* key) {
        db::Cursor& c = session_->use("de000", "look");
        c.setOrder("DEINDEX");
        c.seek(std::string(kCompany) + "  " + key);
        // Trims on the right only. The leading blanks are part of the stored format, so a balance
        // comes back as "        9230.00" and a change in its alignment would fail the test.
        const std::string text(utf8::trimRight(c.padded("dedata")));
        session_->close("look");
        return text;
    }
    // Gives a box's number with two decimals, or "?" when the box holds nothing or something that
    // is not a number. A bad value then shows up as a failed comparison instead of a crash.
    static std::string shown(const framework::ui::ctextbox* box) {
        const auto v = box->value();
        return v && v->isNumber() ? v->asDecimal().rounded(2).toString(2) : "?";
    }
    // Book, cheques, deposits, added and deducted, difference.
    static std::string figures(const gl_frm3& f) {
        // The statement balance is not in this string, but it enters the last figure. The
        // difference is (statement balance + deposits - cheques) - (book balance + added and
        // deducted), so a positive one means the bank's side is the higher.
        return shown(f.txtBookBalance) + " " + shown(f.txtOutstandingChecks) + " " +
               shown(f.txtDepositsInTransit) + " " + shown(f.txtAddedDeducted) + " " +
               shown(f.txtDifference);
    }
    // The list's rows as "kind amount", in the order shown.
    static std::vector<std::string> rows(const gl_frm3& f) {
        // Column 1 of a listed row is the kind and column 5 the amount. Both the order and the
        // number of rows matter to the callers, which compare the whole vector.
        std::vector<std::string> out;
        for (int r = 0; r < f.listed(); ++r) {
            const framework::ui::ListRow* row = f.lstResults->listRow(r);
            // A row that cannot be fetched ends the walk. The result is then shorter than listed()
            // says, and the caller's comparison fails without a null pointer being followed.
            if (!row) break;
            out.push_back(std::string(utf8::trimRight(row->values[1].asString())) + " " +
                          row->values[5].asDecimal().toString(2));
        }
        return out;
    }
    // setText alone only changes what the box shows. It is validate(), the step a user causes by
    // leaving the box, that makes the screen recompute and store. The filter test depends on this
    // gap between typed and validated.
    static void typeAndLeave(framework::ui::ctextbox* box, const QString& text) {
        box->setText(text);
        box->validate();
    }

    // Shared with the report code. The test keeps its own share so that it can script names and
    // read the count while the screen is using it.
    std::shared_ptr<ScriptedFiles> files;
};

TEST_F(Gl200Screen, OpensOnTheRememberedChoicesWithTheFigures) {
    auto f = open();
    EXPECT_EQ(QString(kBank), f->cmbBank->value());
    EXPECT_EQ(3, int(f->spn_period->value()));
    // The adjusted sides agree. The bank's is 9228.15 + 1250.00 - 600.00 = 9878.15. The book's is
    // 10000.00 - 121.85 = 9878.15, where -121.85 is the interest of 3.15 less the charges of 25.00
    // and the transfer of 100.00.
    EXPECT_EQ("10000.00 600.00 1250.00 -121.85 0.00", figures(*f));
    // The list holds seven items although the cheque total covers just two of the three cheques:
    // 480.25 + 119.75 = 600.00. The third, of 300.00, enters the figures at a later as-of date.
    EXPECT_EQ(7, f->listed());
    EXPECT_EQ(4, f->Optiongroup1->value());
    EXPECT_TRUE(f->cmdDelete->isEnabled());
    EXPECT_TRUE(f->cmdNew->isEnabled());
    // Accept and the entry fields stay closed until New is pressed, while New and Delete can be
    // used straight away.
    EXPECT_FALSE(f->cmdAccept->isEnabled());
    EXPECT_FALSE(f->txt100->isEnabled());
    EXPECT_EQ(2, f->cmbBank->count());
    // This is the bank an item would be moved to by Modify. It starts unchosen, and Modify does
    // nothing until it is set.
    EXPECT_EQ(-1, f->cmbBankX->currentIndex());
    EXPECT_EQ(10, f->cmb101->count());
    EXPECT_FALSE(f->chkPreviousYear->isChecked());
    EXPECT_FALSE(f->chkFutureYear->isChecked());
}

TEST_F(Gl200Screen, AMissingOrEmptyChoiceStartsFromItsDefault) {
    // An empty date falls back to today and a period of zero to the company's own period. Both
    // have to be remembered before the form opens, since it reads them as it starts.
    remember("004", "");
    remember("008", " 0");
    auto f = open();
    EXPECT_EQ(Date::today(), f->choice().asOf);
    EXPECT_EQ(3, int(f->spn_period->value()));  // gl501
}

TEST_F(Gl200Screen, EachTriggerRecomputesTheFiguresAndStoresItsChoice) {
    auto f = open();
    // The steps run one after another on the same form, so each expected row of figures includes
    // the changes of the steps above it. Reordering them, or adding one in the middle, changes the
    // numbers that follow. For the two year boxes the stored text is the period, which has to
    // survive the click unchanged.
    const struct {
        const char* what;
        std::function<void(gl_frm3&)> act;
        const char* figures;
        const char* key;
        const char* stored;
    } steps[] = {
        {"bank balance", [](gl_frm3& g) { typeAndLeave(g.txtBankBalance, "9230.00"); },
         "10000.00 600.00 1250.00 -121.85 1.85", "002", "        9230.00"},
        {"as-of date",
         [](gl_frm3& g) {
             // Setting the value does not trigger anything, so validate() has to follow. Moving
             // the date on to April 5 brings in the cheque of 300.00, which takes the cheques from
             // 600.00 to 900.00. The difference becomes (9230.00 + 1250.00 - 900.00) - (10050.00 -
             // 121.85) = -348.15.
             g.txtAsOfDate->setValue(Value::date(day("2025-04-05")));
             g.txtAsOfDate->validate();
         },
         "10050.00 900.00 1250.00 -121.85 -348.15", "004", "2025-04-05"},
        {"period", [](gl_frm3& g) { g.spn_period->setValue(2); },
         "9500.00 900.00 1250.00 -121.85 201.85", "008", " 2"},
        {"future year", [](gl_frm3& g) { g.chkFutureYear->click(); },
         "10210.00 900.00 1250.00 -121.85 -508.15", "008", " 2"},
        {"previous year unticks the future one", [](gl_frm3& g) { g.chkPreviousYear->click(); },
         "5112.00 900.00 1250.00 -121.85 4589.85", "008", " 2"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(*f);
        EXPECT_EQ(s.figures, figures(*f));
        // The table is read after each step, so a choice that is stored late, for instance when
        // the form closes, would fail here.
        EXPECT_EQ(s.stored, remembered(s.key));
    }
    // The last step clicked just the previous-year box. The future-year box was ticked one step
    // earlier, so finding it clear shows that the two exclude each other.
    EXPECT_TRUE(f->chkPreviousYear->isChecked());
    EXPECT_FALSE(f->chkFutureYear->isChecked());
    EXPECT_EQ(7, f->listed());  // the as-of date changes the figures, not the list
}

TEST_F(Gl200Screen, BadInputIsRefusedInItsBoxAndNothingIsStoredOrRecomputed) {
    auto f = open();
    messages.escapeUnexpected = true;
    // Each text is refused for a different reason: nine digits before the point are one more than
    // the statement balance takes, and February has no 30th. Each stored value is the one SetUp
    // wrote, so any write at all would show.
    const struct {
        const char* what;
        framework::ui::ctextbox* box;
        QString text;
        const char* key;
        const char* stored;
    } cases[] = {
        {"a balance beyond the mask", f->txtBankBalance, "123456789.00", "002", "        9228.15"},
        {"a date that is no date", f->txtAsOfDate, "02/30/2025", "004", "2025-03-31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.box->setText(c.text);
        // A false result is the refusal itself. The figures must also stay at those of the
        // opening, since recomputing from a refused value would move the difference away from
        // 0.00.
        EXPECT_FALSE(c.box->validate());
        EXPECT_EQ(c.stored, remembered(c.key));
        EXPECT_EQ("10000.00 600.00 1250.00 -121.85 0.00", figures(*f));
    }
}

TEST_F(Gl200Screen, TheKindFiltersNarrowTheListAndOnlyAllRecomputes) {
    auto f = open();
    // This serves as a marker. A filter that recomputed would pick up 1.00 and change the
    // difference. Buttons 1 to 3 have to leave it at 0.00, while button 4 gives (1.00 + 1250.00 -
    // 600.00) - 9878.15 = -9227.15.
    f->txtBankBalance->setText("1.00");  // typed, not validated yet
    // Button 1 lists deposits, 2 cheques, 3 the remaining kinds and 4 everything. Button 4 has to
    // come last, because once it has recomputed, the old difference that the other three are
    // tested for is gone.
    const struct {
        int button;
        std::vector<std::string> rows;
        const char* figures;
    } cases[] = {
        {1, {"DEPOSIT RECEIVED BY BANK 1250.00"}, "10000.00 600.00 1250.00 -121.85 0.00"},
        {2,
         {"OUTSTANDING CHECK 480.25", "OUTSTANDING CHECK 119.75", "OUTSTANDING CHECK 300.00"},
         "10000.00 600.00 1250.00 -121.85 0.00"},
        {3,
         {"SERVICE CHARGES 25.00", "TRANSFERS -100.00", "EARNED INTEREST 3.15"},
         "10000.00 600.00 1250.00 -121.85 0.00"},
        {4,
         {"OUTSTANDING CHECK 480.25", "OUTSTANDING CHECK 119.75", "SERVICE CHARGES 25.00",
          "TRANSFERS -100.00", "DEPOSIT RECEIVED BY BANK 1250.00", "EARNED INTEREST 3.15",
          "OUTSTANDING CHECK 300.00"},
         "10000.00 600.00 1250.00 -121.85 -9227.15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        f->Optiongroup1->button(c.button)->click();
        EXPECT_EQ(c.rows, rows(*f));
        EXPECT_EQ(c.figures, figures(*f));
    }
}

TEST_F(Gl200Screen, ABankChangeListsByChequeNumberAndRemembersTheBank) {
    // Added after the fixture's own items, yet expected ahead of the 50.00 cheque. That order can
    // come only from sorting, not from the order in which the records were written.
    item(kCompany, "OUTSTANDING CHECK", "2025-03-01", "10.00", kSecondBank, "", "", "099");
    auto f = open();
    // Narrows the list to deposits first, so that finding option 4 chosen afterwards shows that
    // the bank change itself resets the filter.
    f->Optiongroup1->button(1)->click();
    // Changing the index from code does not raise activated, which Qt keeps for a choice made by
    // the user. The signal is therefore sent by hand, and without it the screen would not react.
    f->cmbBank->setCurrentIndex(1);
    emit f->cmbBank->activated(1);
    EXPECT_EQ((std::vector<std::string>{"DEPOSIT RECEIVED BY BANK 75.00", "OUTSTANDING CHECK 10.00",
                                        "OUTSTANDING CHECK 50.00"}),
              rows(*f));
    EXPECT_EQ(4, f->Optiongroup1->value());
    // The second bank has no book balance here. Its cheques are 10.00 + 50.00 and its deposit
    // 75.00, while the statement balance is still the remembered one: 9228.15 + 75.00 - 60.00 =
    // 9243.15.
    EXPECT_EQ("0.00 60.00 75.00 0.00 9243.15", figures(*f));
    EXPECT_EQ(kSecondBank, remembered("001"));
}

// Analysis pressed with no bank chosen did nothing and said nothing: each
// button that needs a bank does nothing without one and says why on the
// status bar, with the focus put on Bank; that goes once a bank is chosen.
TEST_F(Gl200Screen, WithoutABankTheButtonsThatNeedOneDoNothingAndSayWhy) {
    // Declared before the form, so it is destroyed after it, and the form's host pointer stays
    // valid for as long as the form lives.
    framework::testing::ReadableStatusBarHost bar;
    // Has to be set before open(), which builds the form from this context.
    context.host = &bar;
    remember("001", "");
    auto f = open();
    EXPECT_EQ("", f->cmbBank->value().toStdString());
    // With no bank chosen the items of both banks are counted: cheques 600.00 + 50.00 and deposits
    // 1250.00 + 75.00. The book balance is zero, so the difference is (9228.15 + 1325.00 - 650.00)
    // - (0.00 - 121.85) = 10025.00. The list likewise has the seven items of one bank and the two
    // of the other.
    EXPECT_EQ("0.00 650.00 1325.00 -121.85 10025.00", figures(*f));
    EXPECT_EQ(9, f->listed());
    const struct {
        framework::ui::ccommandbutton* button;
        const char* said;
    } cases[] = {
        {f->cmdPrint, "Preview needs a bank account: choose one in the Bank list."},
        {f->cmdExport, "Export needs a bank account: choose one in the Bank list."},
        {f->cmdReconcile, "Reconcile needs a bank account: choose one in the Bank list."},
        {f->cmdAnalysis, "Analysis needs a bank account: choose one in the Bank list."},
        {f->cmdNew, "New needs a bank account: choose one in the Bank list."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // The bar is cleared and the focus moved to another box before each press. Otherwise the
        // text or the focus left by the previous button could satisfy the checks.
        bar.status.clear();
        f->txtAsOfDate->setFocus();
        c.button->click();
        EXPECT_EQ(QString(c.said), bar.status);
        EXPECT_EQ(f->cmbBank, f->focusWidget());
    }
    // The reason is given on the bar and not in a box. Export stopped before asking for a file,
    // New did not open the entry fields, and no button closed the form.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(0, files->asked);
    EXPECT_FALSE(f->txt100->isEnabled());
    EXPECT_TRUE(f->isVisible());
    // Choosing a bank has to remove the last complaint from the bar. As in the bank-change test,
    // the signal is sent by hand because setting the index does not send it.
    f->cmbBank->setCurrentIndex(0);
    emit f->cmbBank->activated(0);
    EXPECT_EQ(QString("Bank Reconciliation"), bar.status);
}

// The walk: on a new company with no bank yet, Balance per Bank Statement
// 1234567.89 and Tab, Analysis, Esc. The screen closed saying "Changes
// discarded", the note a repair order closed earlier had left, yet the
// balance came back when it was opened again: it is a remembered choice.
// Analysis says why it did nothing, and the closing says the balance is
// kept, never that anything was discarded.
TEST_F(Gl200Screen, EscAfterTypingTheStatementBalanceSaysItIsKeptNotDiscarded) {
    framework::testing::ReadableStatusBarHost bar;
    context.host = &bar;
    {
        // Blanks the three company fields so that the bank list comes up empty, which the count of
        // zero checked below confirms. This has to be done before the form opens and fills its
        // list.
        db::Cursor& gl005 = session_->use("gl005", "setup");
        gl005.setOrder("GL005A");
        ASSERT_TRUE(gl005.seek(std::string(kCompany) + "  "));
        for (const char* field : {"gl503", "gl524", "gl576"}) gl005.replace(field, "");
        session_->close("setup");
    }
    remember("001", "");
    remember("002", "           0.00");
    // A screen before it closed with a note of its own.
    struct EarlierScreen : framework::ui::cbaseform {
        // A minimal modal form that stands for any screen closed earlier. The using-declaration in
        // it makes keepNote callable from the test.
        explicit EarlierScreen(const FormContext& c) : cbaseform(c) {
            setModalForm(true);
            setWindowTitle("Repair Order");
        }
        using cbaseform::keepNote;
    };
    // The bar's resting text. The second visit has to end on it, which shows that neither screen's
    // note has been left behind.
    bar.setText("Ready");
    {
        EarlierScreen order(context);
        ASSERT_TRUE(order.start());
        order.show();
        QApplication::setActiveWindow(&order);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&order));
        // The note is handed over before the form is released and shows on the bar once the form
        // is gone. The assertion that follows makes sure the old note is really there, since
        // without it the later checks would prove nothing.
        order.keepNote("Changes discarded");
        order.release();
    }
    ASSERT_EQ(QString("Changes discarded"), bar.status);

    // Opens the form and waits until it is the active window. The Tab pressed below has to move
    // the keyboard focus, and Qt gives a widget the focus only inside the active window.
    const auto openActive = [&] {
        auto f = open();
        QApplication::setActiveWindow(f.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    };
    auto f = openActive();
    ASSERT_EQ(0, f->cmbBank->count());
    EXPECT_EQ(QString(kEmptyBankListHint), bar.status);
    f->txtBankBalance->setFocus();
    // Selects the old 0.00 so that the typed digits replace it and are not inserted into it.
    f->txtBankBalance->selectAll();
    QTest::keyClicks(f->txtBankBalance, "1234567.89");
    // Leaving the box by Tab validates it and so stores the balance. The text read back is again
    // fifteen characters wide: five blanks and the ten of 1234567.89.
    QTest::keyClick(f->txtBankBalance, Qt::Key_Tab);
    EXPECT_EQ("1234567.89", shown(f->txtBankBalance));
    EXPECT_EQ("     1234567.89", remembered("002"));
    QTest::mouseClick(f->cmdAnalysis, Qt::LeftButton);
    // With no bank to choose from, telling the user to pick one would not help. The sentence
    // therefore ends with the same hint the screen showed when it opened.
    EXPECT_EQ(QString("Analysis needs a bank account. ") + kEmptyBankListHint, bar.status);
    // Escape has to close the screen without a question, because a stored balance is not an
    // unsaved edit. The bar then names the amount that was kept.
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_FALSE(f->isVisible());
    EXPECT_EQ(QString("Balance per Bank Statement 1234567.89 kept for the next reconciliation."),
              bar.status);
    // Destroys the first form before the second is opened, so the balance shown there can have
    // come only from the table.
    f.reset();

    auto again = openActive();
    EXPECT_EQ("1234567.89", shown(again->txtBankBalance));
    QTest::keyClick(again.get(), Qt::Key_Escape);
    // Nothing stored anew: the closing says nothing of this visit's own,
    // and none of the notes of the screens before it.
    ASSERT_FALSE(again->isVisible());
    EXPECT_NE(QString("Changes discarded"), bar.status);
    EXPECT_EQ(QString("Ready"), bar.status);
}

TEST_F(Gl200Screen, TheScreensNotBuiltYetSayThatTheyAreNotAvailable) {
    auto f = open();
    // An item another user adds meanwhile shows after Reconcile only, which
    // rebuilds the list as it comes back.
    const struct {
        framework::ui::ccommandbutton* button;
        int listed;
    } cases[] = {{f->Command1, 7}, {f->Command2, 7}, {f->cmdReconcile, 8}};
    // Written after the form was opened, so the open list does not know of it. The first two
    // buttons leave the count at 7. Reconcile comes last because it rebuilds the list and takes
    // the count to 8 for good.
    item(kCompany, "NSF CHECKS", "2025-03-29", "45.00", kBank);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        messages.expect("not available", framework::mb::kAnswerOk);
        c.button->click();
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(c.listed, f->listed());
    }
}

// Analysis opens the analysis of the reconciliation on the same six
// values: the figures of the screen worked out to its difference, each
// side to its adjusted balance; Exit comes back to the screen unchanged.
TEST_F(Gl200Screen, AnalysisWorksTheFiguresOutToTheSameDifference) {
    // SetUp registers this screen and the shared forms but not the analysis, so a test that wants
    // the real one adds it before pressing the button.
    registerGl205Form(registry);
    auto f = open();
    // Gives a difference that is not zero: 9300.00 + 1250.00 - 600.00 - 9878.15 = 71.85. The
    // verdict is then expected to say "higher by", where equal sides would give "Reconciled".
    f->txtBankBalance->setValue(Value::numeric(Decimal::parse("9300.00")));
    f->txtBankBalance->validate();
    const std::string before = figures(*f);
    std::vector<std::string> seen;
    // Set up before the click, because the click does not return until the analysis has been
    // closed. The callback reads the window while it is up and then presses Exit, without which
    // the test would hang.
    framework::testing::whenShown<frm_gl205>([&](frm_gl205& analysis) {
        seen.push_back(analysis.txtBank->text().trimmed().toStdString());
        for (framework::ui::ctextbox* box : analysis.amounts) seen.push_back(shown(box));
        seen.push_back(shown(analysis.txtDifference));
        seen.push_back(analysis.lblVerdict->text().toStdString());
        analysis.cmdExit->click();
    });
    f->cmdAnalysis->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(before, figures(*f));
    const std::string difference = shown(f->txtDifference);
    // The ten entries are the bank, seven amounts, the difference and the verdict. The positions
    // used below follow from that: 1 is the statement balance, 5 the book balance, 8 the
    // difference and 9 the verdict. The size is asserted first so that none of these indexes can
    // run past the end.
    ASSERT_EQ(10u, seen.size());
    EXPECT_EQ(kBank, seen[0]);
    EXPECT_EQ("9300.00", seen[1]);
    EXPECT_EQ(shown(f->txtBookBalance), seen[5]);
    EXPECT_EQ(difference, seen[8]);
    EXPECT_NE(std::string::npos, seen[9].find(difference == "0.00" ? "Reconciled" : "higher by"))
        << seen[9];
}

// The analysis at the smallest size its layout lets it take, and so at
// any screen it fits: every figure shows whole in its box, the whole window
// fits the form area of a 1024x768 screen, and the deposits' line speaks
// of them as the screen does, "Deposits Received by Bank".
TEST_F(Gl200Screen, TheAnalysisShowsEveryFigureWholeAtItsSmallestSize) {
    registerGl205Form(registry);
    auto f = open();
    // Eight digits before the point are as many as this box takes, for nine are refused in the
    // bad-input test. It gives the amounts that depend on it a long text to fit.
    f->txtBankBalance->setValue(Value::numeric(Decimal::parse("12345678.90")));
    f->txtBankBalance->validate();
    QStringList faults, captions;
    // Starts as a fault, so if the window never came up the comparison with an empty text fails.
    // The list of faults alone would be empty in that case and would pass.
    QString shortfall = "not shown";
    framework::testing::whenShown<frm_gl205>([&](frm_gl205& analysis) {
        // Shrinks the window to the least its layout asks for, then lets the pending events run so
        // that the boxes have their final sizes before they are measured.
        analysis.resize(analysis.minimumSizeHint());
        QCoreApplication::processEvents();
        std::vector<framework::ui::ctextbox*> boxes = analysis.amounts;
        boxes.push_back(analysis.txtDifference);
        for (framework::ui::ctextbox* box : boxes)
            if (const QString fault = framework::testing::cutTextFault(box); !fault.isEmpty())
                faults << fault;
        for (QLabel* label : analysis.findChildren<QLabel*>()) captions << label->text();
        shortfall = framework::testing::formAreaShortfall(analysis);
        // Closes the analysis by the keyboard from inside the callback, which lets the key press
        // that opened it return to the test.
        QTest::keyClick(analysis.cmdExit, Qt::Key_Space);
    });
    QTest::keyClick(f->cmdAnalysis, Qt::Key_Space);
    EXPECT_EQ("", faults.join("\n").toStdString());
    EXPECT_EQ("", shortfall.toStdString());
    EXPECT_TRUE(captions.contains("Add: Deposits Received by Bank, not yet Cleared"))
        << captions.join(" | ").toStdString();
}

TEST_F(Gl200Screen, NewOpensTheEntryBoxAndClosingAsksBeforeDroppingIt) {
    auto f = open();
    f->cmdNew->click();
    EXPECT_EQ(Value::date(Date::today()), *f->txt100->value());
    // The cheque-number box is enabled together with the rest but starts read-only, since no
    // cheque kind has been chosen yet.
    for (QWidget* w : std::initializer_list<QWidget*>{f->txt100, f->cmb101, f->txt102, f->txt105,
                                                      f->cmbGLaccount, f->txt104})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f->txt104->isReadOnly());
    EXPECT_FALSE(f->txt103->isEnabled());
    EXPECT_TRUE(f->cmdAccept->isEnabled());
    EXPECT_TRUE(f->cmdCancel->isEnabled());
    EXPECT_FALSE(f->cmdNew->isEnabled());
    EXPECT_EQ(-1, f->cmbGLaccount->currentIndex());

    // Picking the cheque kind opens the cheque-number box; another closes it.
    f->cmb101->setCurrentIndex(1);
    emit f->cmb101->activated(1);
    EXPECT_FALSE(f->txt104->isReadOnly());
    // A number is typed so that the change of kind has something to clear. Leaving it would put a
    // cheque number on an item that is not a cheque.
    f->txt104->setText("123");
    f->cmb101->setCurrentIndex(2);
    emit f->cmb101->activated(2);
    EXPECT_TRUE(f->txt104->isReadOnly());
    EXPECT_EQ("", f->txt104->text().trimmed().toStdString());

    EXPECT_EQ("0.00", shown(f->txt105));

    // A typed description is enough to count as an edit, and from here on each attempt to close
    // has to ask first.
    QTest::keyClicks(f->txt102, "BANK FEE");
    messages.expect("", framework::mb::kAnswerNo);
    // Answering No keeps the form, whether the question comes from QueryUnload directly or from
    // Escape. Only the Yes to the third question releases it, so the order of the scripted answers
    // matters.
    EXPECT_FALSE(f->QueryUnload());
    messages.expect("", framework::mb::kAnswerNo);
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isReleased());
    messages.expect("", framework::mb::kAnswerYes);
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(f->isReleased());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(Gl200Screen, ALaterNewStartsFromTheLastAcceptedItemAndEnterRecallsItsTexts) {
    auto f = open();
    // Set directly, so that the recall can be tested without posting anything.
    f->accepted = {day("2025-03-15"), "SERVICE CHARGES", "MONTHLY FEE", "", kExpense};
    // The click handler is called directly because the New button is disabled while the entry is
    // open, and this test needs it twice. The first call ignores the last accepted item and starts
    // from today. The second takes its date and account but leaves the kind and the description
    // blank.
    f->cmdNewClick();
    EXPECT_EQ(Value::date(Date::today()), *f->txt100->value()) << "the first New takes today";
    EXPECT_EQ(-1, f->cmbGLaccount->currentIndex());
    f->cmdNewClick();
    EXPECT_EQ(Value::date(day("2025-03-15")), *f->txt100->value());
    EXPECT_EQ(QString(kExpense), f->cmbGLaccount->value());
    EXPECT_EQ(-1, f->cmb101->currentIndex());
    EXPECT_EQ("", f->txt102->text().trimmed().toStdString());

    // Enter in an empty box brings back the text of the last accepted item, one box at a time, so
    // the user can accept either or type something else.
    QTest::keyClick(f->cmb101, Qt::Key_Return);
    EXPECT_EQ("SERVICE CHARGES", f->cmb101->value().toStdString());
    QTest::keyClick(f->txt102, Qt::Key_Return);
    EXPECT_EQ("MONTHLY FEE", f->txt102->text().trimmed().toStdString());
    // Typing after the recalled text makes the box non-empty. A second Enter has to leave "MONTHLY
    // FEEX" alone, where another recall would lose the X.
    QTest::keyClicks(f->txt102, "X");
    QTest::keyClick(f->txt102, Qt::Key_Return);
    EXPECT_EQ("MONTHLY FEEX", f->txt102->text().trimmed().toStdString()) << "only an empty box";
}

// The account box reads the chart when it opens: until then it holds the
// recalled account alone; then the accounts the entry offers, in their
// order, the recalled one still chosen.
TEST_F(Gl200Screen, TheAccountBoxOffersTheEntrysAccountsInOrderOnceOpened) {
    auto f = open();
    f->accepted = {day("2025-03-15"), "SERVICE CHARGES", "MONTHLY FEE", "", kExpense};
    f->cmdNewClick();
    f->cmdNewClick();
    ASSERT_EQ(QString(kExpense), f->cmbGLaccount->value());
    EXPECT_EQ(1, f->cmbGLaccount->rows().size());
    // Opening the popup is what fills the list. It is closed again at once, since just the rows
    // are needed.
    f->cmbGLaccount->showPopup();
    f->cmbGLaccount->hidePopup();
    QList<QStringList> whole;
    // The expected rows come from the same function that supplies the entry's accounts, so the
    // test follows the chart of the fixture and does not fix its own copy.
    for (const AccountChoice& c : adjustment_gl_codes(*session_, kCompany))
        whole << QStringList{QString::fromStdString(c.account),
                             QString::fromStdString(c.description)};
    // With fewer rows the comparison of the order would prove little.
    ASSERT_GT(whole.size(), 2);
    EXPECT_EQ(whole, f->cmbGLaccount->rows());
    EXPECT_EQ(QString(kExpense), f->cmbGLaccount->value());
    // A blank account is a valid choice, which matters when integration is off. One that is not on
    // the list is refused by a false result.
    EXPECT_TRUE(f->cmbGLaccount->setValue(""));
    EXPECT_FALSE(f->cmbGLaccount->setValue("NOSUCH"));
}

TEST_F(Gl200Screen, TheStatementPrintsBothSidesOnTheirPages) {
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    // The ledger side is on page 1 and the bank side on page 2. At 9228.15 both end on 9878.15 and
    // no difference is printed. At 9230.00 the bank side becomes 9230.00 + 1250.00 - 600.00 =
    // 9880.00, and a difference of 1.85 follows. The long payee name has to print cut to 28
    // characters, so its full form is among the absent texts.
    const struct {
        const char* balance;
        std::vector<std::string> page1, page2, absent;
    } cases[] = {
        {"9228.15",
         {"BANK RECONCILIATION", "MAPLE MOTORS", "PETERBOROUGH, ON", "AsOf Date: 03/31/2025",
          "BALANCE PER GENERAL LEDGER", "10000.00", "ADD:", "EARNED INTEREST", "31 Mar 2025",
          "3.15", "DEDUCT:", "SERVICE CHARGES", "TRANSFERS", "TO SAVINGS", "125.00",
          "RECONCILED BALANCE", "9878.15", "Page 1 of 2"},
         {"BALANCE PER BANK STATEMENT", "9228.15", "DEPOSITS RECEIVED BY BANK",
          "CASH RECEIPTS AND DEPOSITS", "1250.00", "OUTSTANDING CHECKS", "102", "119.75",
          "NORTHERN PARTS SUPPLY LIMITE", "480.25", "600.00", "RECONCILED BALANCE", "9878.15",
          "Page 2 of 2"},
         {"DIFFERENCE", "NORTHERN PARTS SUPPLY LIMITED"}},
        {"9230.00", {"RECONCILED BALANCE", "9878.15"}, {"9880.00", "DIFFERENCE", "1.85"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        // A session of its own for each balance, so the statement cursors of one case cannot reach
        // the next report.
        auto s = newSession();
        ReconciliationChoice choice;
        choice.bank = kBank;
        choice.period = 3;
        choice.asOf = day("2025-03-31");
        // Makes dates print with four-digit years, as "03/31/2025" on the first page needs.
        s->setCentury(true);
        fillStatementCursors(*s,
                             calc_reconciliation(*s, kCompany, choice, Decimal::parse(c.balance)));
        report::SessionData rows(*s, "rept");
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = (root_ / (std::string("GL200-") + c.balance + ".pdf")).string();
        ASSERT_EQ(report::OutputResult::Done,
                  report::runReport(store.load("GL200"), rows, request));
        const std::vector<std::string> pages = torq::testing::pdfPages(request.fileName);
        // Stops here on a wrong page count, since both pages are then read by index.
        ASSERT_EQ(2u, pages.size());
        for (const std::string& p : c.page1)
            EXPECT_NE(std::string::npos, pages[0].find(p)) << p << "\n" << pages[0];
        for (const std::string& p : c.page2)
            EXPECT_NE(std::string::npos, pages[1].find(p)) << p << "\n" << pages[1];
        for (const std::string& p : c.absent)
            EXPECT_EQ(std::string::npos, (pages[0] + pages[1]).find(p)) << p;
    }
}

TEST_F(Gl200Screen, TheBatchViewPrintsAPostedBatchThroughTheJournalListingsLayout) {
    // One entry line naming the bank and the sales account, marked as a deposit. It is posted for
    // real, so the listing is tested on what the posting wrote and not on made-up rows.
    EntryLine deposit = line(kBank, kSales, "125.50", "COUNTER SALES");
    deposit.deposit = true;
    deposit.date = day("2025-03-20");
    GlBatch batch;
    batch.year = FiscalYear::Current;
    batch.period = 3;
    batch.lines = {deposit};
    const PostingResult posted = post_gl_batch(*session_, BankRecCompany::context(), batch, {});
    ASSERT_TRUE(posted.posted);
    // The listing is built in another session than the one that posted, so it has to find the
    // batch in the tables.
    auto s = newSession();
    // The single entry line comes back as two journal lines, one for each of its accounts.
    ASSERT_EQ(2, ledger::display_glbatch(*s, kCompany, {"MAPLE MOTORS", "12 KING STREET"},
                                         posted.batchNumber, "tmp_listing"));
    report::SessionData rows(*s, "tmp_listing");
    report::OutputRequest request;
    request.destination = report::Destination::Pdf;
    request.fileName = (root_ / "batch.pdf").string();
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    ASSERT_EQ(report::OutputResult::Done, report::runReport(store.load("gl100"), rows, request));
    const std::string text = torq::testing::pdfText(request.fileName);
    for (const std::string& p :
         {std::string("General Transaction List"), std::string("MAPLE MOTORS"), posted.batchNumber,
          std::string("COUNTER SALES"), std::string("125.50")})
        EXPECT_NE(std::string::npos, text.find(p)) << p << "\n" << text;
}

TEST_F(Gl200Screen, TheExportWritesTheFourColumnsRowForRowAfterANameWithoutBlanks) {
    auto f = open();
    const std::string file = (root_ / "statement.xlsx").string();
    // The first name has a blank in it and is refused, so the screen asks again and takes the
    // second. That is why the count is 2 after a single press.
    files->names = {(root_ / "my statement.xlsx").string(), file};
    f->cmdExport->click();
    EXPECT_EQ(2, files->asked);
    EXPECT_EQ(QString("Reconciliation statement of 1000 written to %1.")
                  .arg(QString::fromStdString(file)),
              host.status);
    const std::vector<std::vector<std::string>> cells = torq::testing::xlsxCells(file);
    // The expected statement is worked out afresh from the form's own choice and the remembered
    // balance, then compared with the file line by line.
    auto s = newSession();
    const ReconciliationStatement expected =
        calc_reconciliation(*s, kCompany, f->choice(), Decimal::parse("9228.15"));
    // One row more than the statement has lines, for the column names at the top. Asserting it
    // first keeps the row indexes below within range.
    ASSERT_EQ(expected.lines.size() + 1, cells.size());
    EXPECT_EQ((std::vector<std::string>{"col1", "col2", "col3", "pg"}),
              std::vector<std::string>(cells[0].begin(), cells[0].begin() + 4));
    for (size_t i = 0; i < expected.lines.size(); ++i) {
        SCOPED_TRACE(i);
        const StatementLine& l = expected.lines[i];
        // A cell holds its text without the blanks around it.
        std::vector<std::string> row = cells[i + 1];
        // Brings the row to exactly four cells: trailing empty ones missing from the file are
        // filled in and further ones dropped, so the comparison covers just the four named
        // columns.
        row.resize(4);
        EXPECT_EQ((std::vector<std::string>{utf8::trimmed(l.col1), utf8::trimmed(l.col2),
                                            utf8::trimmed(l.col3), std::to_string(l.pg)}),
                  row);
    }

    // With the script empty, the next question is answered as a cancel. The count rises to 3 and
    // not further, so a cancelled dialog is not asked again as a refused name is.
    files->names = {};
    f->cmdExport->click();  // cancelled: nothing more is written
    EXPECT_EQ(3, files->asked);
}

// The entry box filled with a service charge of 25.00 on 2025-03-14 against
// the expense account.
void fillEntry(gl_frm3& f, const char* description = "BANK FEES") {
    // Has to come first, since New resets and opens the fields that are filled next.
    f.cmdNewClick();
    f.txt100->setValue(Value::date(Date::fromYmd(2025, 3, 14)));
    f.cmb101->setValue("SERVICE CHARGES");
    f.txt102->setValue(Value::character(description));
    f.txt105->setText("25.00");
    // The amount is set as typed text, so it has to be validated before the entry holds 25.00 as
    // its value.
    f.txt105->validate();
    f.cmbGLaccount->setValue(kExpense);
}

// Adds what the accepting tests need to tell a full posting from a partial one: the integration
// switch, and counts of the bank items in gl006 and of the ledger lines in gl003.
class Gl200Accept : public Gl200Screen {
  protected:
    // Changes the switch in the first record of de001. Tests call it before opening the form.
    void setIntegration(bool on) {
        db::Cursor& c = session_->use("de001", "setup");
        c.goTop();
        c.replace("de1g9", Value::logical(on));
        session_->close("setup");
    }
    // The base class has to be named here, because the static rows() of Gl200Screen hides the
    // inherited one of the same name.
    size_t itemCount() { return CompanyTest::rows("gl006", true).size(); }
    size_t lineCount() { return CompanyTest::rows("gl003").size(); }
    std::vector<std::map<std::string, Value>> batchLines(const char* batch) {
        return rowsWhere("gl003", "gl308", batch);
    }
};

TEST_F(Gl200Accept, AcceptAddsAndPostsTheItemClosesTheBoxAndSaysSo) {
    setIntegration(true);
    auto f = open();
    // Counted relative to the fixture, so the test does not depend on how many items the company
    // starts with.
    const size_t before = itemCount();
    fillEntry(*f);
    f->cmdAccept->click();
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(before + 1, itemCount());
    // The item carries its batch number in gl603, which ties it to the journal lines that are
    // looked up by the same number below.
    const auto added = rowsWhere("gl006", "gl603", "010000");
    ASSERT_EQ(1u, added.size());
    EXPECT_EQ("SERVICE CHARGES", ledger::testing::textOf(added[0].at("gl601")));
    EXPECT_EQ("1", ledger::testing::textOf(added[0].at("gl609")));
    const auto lines = batchLines("010000");
    // A charge raises the expense by 25.00 and lowers the bank by 25.00, so the two lines balance
    // to zero.
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(std::string(kExpense), ledger::testing::textOf(lines[0].at("gl301")));
    EXPECT_EQ("25.00", ledger::testing::textOf(lines[0].at("gl307")));
    EXPECT_EQ(std::string(kBank), ledger::testing::textOf(lines[1].at("gl301")));
    EXPECT_EQ("-25.00", ledger::testing::textOf(lines[1].at("gl307")));
    EXPECT_EQ(8, f->listed());
    // The book balance falls by the posted charge, 10000.00 - 25.00, which shows that the screen
    // recomputed after the posting.
    EXPECT_EQ("9975.00", shown(f->txtBookBalance));
    EXPECT_FALSE(f->cmdAccept->isEnabled());
    EXPECT_FALSE(f->cmdCancel->isEnabled());
    EXPECT_FALSE(f->txt102->isEnabled());
    EXPECT_TRUE(f->cmdNew->isEnabled());
    EXPECT_FALSE(f->hasEdits());
    // Kept on the form so that the next New and the Enter key can recall it.
    EXPECT_EQ("SERVICE CHARGES", f->accepted.kind);
    EXPECT_EQ("BANK FEES", f->accepted.description);
    EXPECT_EQ(std::string(kExpense), f->accepted.account);
    EXPECT_EQ(QString("SERVICE CHARGES 25.00 added to bank 1000 and posted in batch 010000: 2 "
                      "journal lines."),
              host.status);
}

TEST_F(Gl200Accept, ARefusedEntryKeepsTheBoxOpenAndWritesNothing) {
    // Each case stops at a different check. The last one answers Yes to the integration question
    // and is still refused, which shows that the bank's lock is tested even when no ledger lines
    // would be written.
    const struct {
        const char* what;
        bool integration;
        const char* flag;  // a closed period
        bool lockBank;     // the bank locked to period 3
        const char* description;
        int answer;  // to the integration-off question; 0 none asked
        std::vector<QString> shown;
    } cases[] = {
        {"blank description", true, nullptr, false, " ", 0, {}},
        {"closed period",
         true,
         "gl803",
         false,
         "BANK FEES",
         0,
         {"   :SYSTEM MESSAGE:\nFISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED AND CAN'T BE "
          "MODIFIED"}},
        {"locked bank",
         true,
         nullptr,
         true,
         "BANK FEES",
         0,
         {"[ SYSTEM INTEGRITY ]\nUNABLE to UPDATE JOURNAL with G/L CODE: 1000\nG/L CODE is "
          "LOCKED from PERIOD:01 to PERIOD:03"}},
        {"integration off, answered No",
         false,
         nullptr,
         false,
         "BANK FEES",
         framework::mb::kAnswerNo,
         {"G/L INTEGRATION IS CURRENTLY [OFF], TRANSACTION WILL NOT UPDATE THE GENERAL "
          "LEDGER.\nDO YOU WANT TO INCLUDE THIS ENTRY IN THE BANK RECONCILIATION?"}},
        {"integration off, lock still tested",
         false,
         nullptr,
         true,
         "BANK FEES",
         framework::mb::kAnswerYes,
         {"G/L INTEGRATION IS CURRENTLY [OFF], TRANSACTION WILL NOT UPDATE THE GENERAL "
          "LEDGER.\nDO YOU WANT TO INCLUDE THIS ENTRY IN THE BANK RECONCILIATION?",
          "[ SYSTEM INTEGRITY ]\nUNABLE to UPDATE JOURNAL with G/L CODE: 1000\nG/L CODE is "
          "LOCKED from PERIOD:01 to PERIOD:03"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the company for each case, as a closed period or a locked bank from one case
        // would otherwise decide the next. The calls stay balanced, because the framework has
        // already run SetUp once and will run TearDown once more.
        TearDown();
        SetUp();
        setIntegration(c.integration);
        if (c.flag) {
            db::Cursor& g = session_->use("gl008", "setup");
            g.goTop();
            g.replace(c.flag, Value::logical(true));
            session_->close("setup");
        }
        // Locks the bank's account through period 3, which the message words as period 01 to 03.
        if (c.lockBank) setAccountField(kCompany, kBank, "gl1d9", num("3"));
        auto f = open();
        const size_t before = itemCount();
        const size_t linesBefore = lineCount();
        fillEntry(*f, c.description);
        host.status.clear();
        // Only the first message can be the integration question, so it alone takes the case's
        // answer. The others are plain notices closed with OK.
        for (size_t n = 0; n < c.shown.size(); ++n)
            messages.expect("", n == 0 && c.answer ? c.answer : framework::mb::kAnswerOk);
        f->cmdAccept->click();
        std::vector<QString> texts;
        for (const auto& m : messages.shown) texts.push_back(m.text);
        EXPECT_EQ(c.shown, texts);
        // A refusal has to leave no trace: no item, no ledger line, and no number taken from
        // either counter. A number used up by a refused entry would leave a gap.
        EXPECT_EQ(before, itemCount());
        EXPECT_EQ(linesBefore, lineCount());
        EXPECT_FALSE(counter(kCompany, "002").has_value());
        EXPECT_FALSE(counter(kCompany, "021").has_value());
        // The entry stays open with what was typed, so the user can correct it and accept again.
        EXPECT_TRUE(f->cmdAccept->isEnabled());
        EXPECT_EQ("25.00", shown(f->txt105));
        EXPECT_EQ(QString(kExpense), f->cmbGLaccount->value());
        EXPECT_FALSE(host.status.contains("added")) << host.status.toStdString();
        messages.shown.clear();
    }
}

TEST_F(Gl200Accept, WithIntegrationOffAYesAddsTheItemWithoutLedgerLines) {
    setIntegration(false);
    auto f = open();
    const size_t before = itemCount();
    const size_t linesBefore = lineCount();
    fillEntry(*f);
    // No ledger line is going to be written, so Accept must not insist on an account.
    f->cmbGLaccount->setCurrentIndex(-1);  // may stay blank
    messages.expect("INTEGRATION IS CURRENTLY [OFF]", framework::mb::kAnswerYes);
    f->cmdAccept->click();
    EXPECT_TRUE(messages.allAnswered());
    ASSERT_EQ(before + 1, itemCount());
    // The item's counter has moved to 1, while the batch counter was never started because nothing
    // was posted.
    EXPECT_EQ(1, counter(kCompany, "021"));
    EXPECT_FALSE(counter(kCompany, "002").has_value());
    EXPECT_EQ(linesBefore, lineCount());
    EXPECT_FALSE(f->cmdAccept->isEnabled());
    EXPECT_EQ(QString("SERVICE CHARGES 25.00 added to bank 1000 without ledger lines: "
                      "general-ledger integration is off."),
              host.status);
}

TEST_F(Gl200Accept, AnAmountBeyondThirteenTwoIsRefusedInTheBoxAndAcceptWritesNothing) {
    setIntegration(true);
    auto f = open();
    messages.escapeUnexpected = true;
    const size_t before = itemCount();
    fillEntry(*f);
    // Eleven digits before the point make fourteen characters with the decimals, one beyond the
    // width of thirteen. The negative amount makes sure the limit is tested in both directions.
    for (const char* text : {"12345678901.00", "-12345678901.00"}) {
        SCOPED_TRACE(text);
        f->txt105->setText(text);
        EXPECT_FALSE(f->txt105->validate());
        // Accept is pressed with the refused text still in the box. It must neither store the
        // amount nor take an item number, and the entry has to remain open.
        f->cmdAccept->click();
        EXPECT_EQ(before, itemCount());
        EXPECT_FALSE(counter(kCompany, "021").has_value());
        EXPECT_TRUE(f->cmdAccept->isEnabled());
    }
    // The same open entry accepts a smaller amount afterwards, so the earlier refusals have not
    // left it stuck. The stored value is looked up whole to show that no digit was lost.
    f->txt105->setText("123456789.12");
    EXPECT_TRUE(f->txt105->validate());
    f->cmdAccept->click();
    ASSERT_EQ(before + 1, itemCount());
    EXPECT_EQ(1u, rowsWhere("gl006", "gl605", "123456789.12").size());
}

TEST_F(Gl200Accept, CancelResetsAndClosesTheBoxWritingNothing) {
    auto f = open();
    const size_t before = itemCount();
    fillEntry(*f);
    // Unlike Escape with a started entry, Cancel asks nothing. It puts the fields back to their
    // starting values and closes them, after which the form no longer counts as edited.
    f->cmdCancel->click();
    EXPECT_EQ(before, itemCount());
    EXPECT_EQ(Value::date(Date::today()), *f->txt100->value());
    EXPECT_EQ(-1, f->cmb101->currentIndex());
    EXPECT_EQ("", f->txt102->text().trimmed().toStdString());
    EXPECT_EQ("0.00", shown(f->txt105));
    EXPECT_EQ(-1, f->cmbGLaccount->currentIndex());
    EXPECT_FALSE(f->cmdAccept->isEnabled());
    EXPECT_FALSE(f->cmdCancel->isEnabled());
    EXPECT_TRUE(f->cmdNew->isEnabled());
    EXPECT_FALSE(f->hasEdits());
    EXPECT_TRUE(messages.shown.empty());
}

// A form another screen opens, standing in for it: it records what it was
// handed and closes at once.
class OpenedForm : public framework::ui::cbaseform {
  public:
    OpenedForm(const FormContext& context, QVariant* argument) : cbaseform(context) {
        setModalForm(true);
        setAttribute(Qt::WA_DontShowOnScreen);
        // The argument may be absent, a list or a single value, and all three are turned into one
        // text. A list reads "CY|3|000007|CY", a single reference "000012", and no argument an
        // empty text.
        const QVariantList values = !argument ? QVariantList{}
                                    : argument->typeId() == QMetaType::QVariantList
                                        ? argument->toList()
                                        : QVariantList{*argument};
        QStringList texts;
        for (const QVariant& v : values) texts << v.toString();
        opened.push_back(texts.join("|").toStdString());
    }
    bool Init() override {
        if (!cbaseform::Init()) return false;
        QTimer::singleShot(0, this, [this] { release(); });
        return true;
    }
    // Static because the test never holds these forms, which are created and gone within one
    // button press. It therefore has to be cleared between cases.
    static inline std::vector<std::string> opened;
};

class Gl200Changes : public Gl200Accept {
  protected:
    void SetUp() override {
        Gl200Accept::SetUp();
        for (const char* form : {"misc/gl110", "misc/GL201ar", "misc/GL201ap"})
            registry.add(form, [form](const FormContext& c, QVariant* a) {
                OpenedForm* f = new OpenedForm(c, a);
                // The constructor has just added its arguments at the back, so putting the form's
                // name before them gives one entry such as "misc/gl110 CY|3|000007|CY". The
                // entries keep the order in which the forms were opened.
                OpenedForm::opened.back().insert(0, std::string(form) + " ");
                return f;
            });
        // The record is shared by all tests and all cases, so each start has to empty it.
        OpenedForm::opened.clear();
    }
    // A live CY line of batch `batch` on the bank in `period`.
    void batchLine(const char* batch, int period, bool removed = false) {
        db::Cursor& c = session_->use("gl003", "setup");
        c.append({{"gl300", Value::character(kCompany)},
                  {"gl301", Value::character(kBank)},
                  {"gl302", Value::numeric(Decimal::fromInt(period))},
                  {"gl308", Value::character(batch)},
                  {"gl313", Value::logical(removed)}});
        session_->close("setup");
    }
    // Selects the listed item of `amount`; its record number.
    static long long select(gl_frm3& f, const char* amount) {
        for (int r = 0; r < f.listed(); ++r) {
            const framework::ui::ListRow* row = f.lstResults->listRow(r);
            if (row && row->values[5].asDecimal().toString(2) == amount) {
                // Sets both the current row and the selection, so the choice holds whichever of
                // the two the screen looks at.
                f.lstResults->setCurrentIndex(f.lstResults->model()->index(r, 0));
                f.lstResults->selectRow(r);
                return row->values[6].asDecimal().scaled(0);
            }
        }
        // Reports the missing item and goes on, because ASSERT cannot be used in a function that
        // returns a value.
        ADD_FAILURE() << "no item of " << amount;
        return 0;
    }
    // The item's bank, or "gone" when it was taken away.
    std::string bankOf(long long recno) {
        // The guard is taken before the setting is changed, so the session gets its old setting
        // back when the function returns. With the setting off, a deleted record can still be
        // reached and be told from one that has merely moved to another bank.
        db::Session::SettingsGuard guard(*session_);
        session_->setDeleted(false);
        db::Cursor& c = session_->use("gl006", "look");
        c.go(recno);
        const std::string bank =
            c.isDeleted() ? "gone" : std::string(utf8::trimRight(c.padded("gl607")));
        session_->close("look");
        return bank;
    }
};

TEST_F(Gl200Changes, DeleteAsksWhatItsBatchCallsForAndOpensTheLedgerAndSubLedger) {
    // The closed period is a plain stop that is closed with OK and nothing is deleted. The other
    // three are questions, and the item goes only on a Yes.
    const char* closed =
        "G/L INTEGRATION IS CURRENTLY [ON], BUT FISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED AND "
        "CAN'T BE MODIFIED.\n    NOTE: FISCAL PERIOD REQUIRES TO BE RE-OPENED PRIOR TO "
        "PERFORMING THIS FUNCTION. [ BATCH #000007 ]";
    const char* missing =
        "G/L INTEGRATION IS CURRENTLY [ON], BUT [G/L BATCH=MISSING], TRANSACTION WILL NOT UPDATE "
        "THE GENERAL LEDGER.\nDO YOU WANT TO DELETE THIS ENTRY FROM THE BANK RECONCILIATION?";
    const char* locked =
        "G/L INTEGRATION IS CURRENTLY [ON], BUT [G/L BATCH=LOCKED], TRANSACTION WILL NOT UPDATE "
        "THE GENERAL LEDGER.\nDO YOU WANT TO DELETE THIS ENTRY FROM THE BANK RECONCILIATION?";
    const char* off =
        "G/L INTEGRATION IS CURRENTLY [OFF], TRANSACTION WILL NOT UPDATE THE GENERAL LEDGER.\nDO "
        "YOU WANT TO DELETE THIS ENTRY FROM THE BANK RECONCILIATION?";
    // The ledger opens when integration is on and the batch has a line, even a locked one once the
    // user says Yes. The sub-ledger follows the kind of item: a cheque opens the payables form, a
    // deposit the receivables form and a service charge neither. With integration off just the
    // sub-ledger form opens.
    const struct {
        const char* what;
        const char* amount;  // the item chosen
        bool integration = true;
        int batchPeriod = 0;  // a CY line of the item's Ref #, 0 none
        bool removed = false;
        bool closedPeriod = false;
        std::vector<std::pair<const char*, int>> asked;  // text, answer
        bool deleted = true;
        std::vector<std::string> opened;
    } cases[] = {
        {"open batch",
         "119.75",
         true,
         3,
         false,
         false,
         {},
         true,
         {"misc/gl110 CY|3|000007|CY", "misc/GL201ap 102       "}},
        {"closed period",
         "119.75",
         true,
         3,
         false,
         true,
         {{closed, framework::mb::kAnswerOk}},
         false,
         {}},
        {"locked batch, No",
         "119.75",
         true,
         3,
         true,
         false,
         {{locked, framework::mb::kAnswerNo}},
         false,
         {}},
        {"locked batch, Yes",
         "119.75",
         true,
         3,
         true,
         false,
         {{locked, framework::mb::kAnswerYes}},
         true,
         {"misc/gl110 CY|3|000007|CY", "misc/GL201ap 102       "}},
        {"blank Ref #, No",
         "25.00",
         true,
         0,
         false,
         false,
         {{missing, framework::mb::kAnswerNo}},
         false,
         {}},
        {"blank Ref #, Yes",
         "25.00",
         true,
         0,
         false,
         false,
         {{missing, framework::mb::kAnswerYes}},
         true,
         {}},
        {"batch not found: no question",
         "1250.00",
         true,
         0,
         false,
         false,
         {},
         true,
         {"misc/GL201ar 000012"}},
        {"integration off, No",
         "1250.00",
         false,
         0,
         false,
         false,
         {{off, framework::mb::kAnswerNo}},
         false,
         {}},
        {"integration off, Yes",
         "119.75",
         false,
         3,
         false,
         false,
         {{off, framework::mb::kAnswerYes}},
         true,
         {"misc/GL201ap 102       "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        setIntegration(c.integration);
        // Without this line the item's Ref # leads to no batch. That is a case of its own, in
        // which the item is deleted without a question.
        if (c.batchPeriod) batchLine("000007", c.batchPeriod, c.removed);
        if (c.closedPeriod) {
            db::Cursor& g = session_->use("gl008", "setup");
            g.goTop();
            g.replace("gl803", Value::logical(true));
            session_->close("setup");
        }
        auto f = open();
        // The record number is taken while the item is still listed, since after the deletion the
        // list can no longer give it.
        const long long recno = select(*f, c.amount);
        for (const auto& [text, answer] : c.asked) messages.expect(text, answer);
        f->cmdDelete->click();
        std::vector<std::string> texts;
        for (const auto& m : messages.shown) texts.push_back(m.text.toStdString());
        std::vector<std::string> expected;
        for (const auto& [text, answer] : c.asked) expected.push_back(text);
        // Compared as whole texts and in order, so an extra message or a changed word is caught.
        EXPECT_EQ(expected, texts);
        EXPECT_EQ(c.opened, OpenedForm::opened);
        EXPECT_EQ(c.deleted ? "gone" : std::string(kBank), bankOf(recno));
        EXPECT_EQ(c.deleted ? 6 : 7, f->listed());
        messages.shown.clear();
    }
}

// The state the boxes speak of is the company's switch, as the journals
// read it: a company that has not named its retained-earnings account is
// still integrated, so Delete asks no "[OFF]" question and Accept posts.
TEST_F(Gl200Changes, WithTheSwitchOnAndNoRetainedEarningsAccountTheIntegrationIsOn) {
    setIntegration(true);
    {
        db::Cursor& c = session_->use("gl005", "setup");
        // Blanks the account in each record of the table, so no other row can supply one.
        for (c.goTop(); !c.eof(); c.skip()) c.replace("gl502", Value::character(""));
        session_->close("setup");
    }
    auto f = open();
    const long long recno = select(*f, "1250.00");
    messages.escapeUnexpected = true;
    f->cmdDelete->click();
    // The text after << is put together only when the check fails. There is then at least one
    // message, so front() is not reached on an empty list.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    EXPECT_EQ("gone", bankOf(recno));
    EXPECT_EQ(std::vector<std::string>{"misc/GL201ar 000012"}, OpenedForm::opened);

    // The second half of the same rule: Accept has to see the integration as on too, and so posts
    // two ledger lines without asking.
    fillEntry(*f);
    f->cmdAccept->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(2u, batchLines("010000").size());
    EXPECT_TRUE(host.status.contains("posted in batch 010000")) << host.status.toStdString();
}

// The sub-ledger window a deleted deposit opens by itself says what it is
// for: the item is gone from the reconciliation only, the entries listed
// carry its Ref #, Reverse... and Exit do what they say.
TEST_F(Gl200Changes, TheSubLedgerWindowADeleteOpensSaysWhatItIsFor) {
    registry.add("misc/GL201ar", [](const FormContext& c, QVariant* a) -> framework::ui::cbaseform* {
        SubLedgerDeleteSetup setup;
        setup.formName = "frmGL201ar";
        setup.caption = "A/R Sub-Ledger {Delete}";
        setup.referenceLabel = "Ref #";
        setup.accountHeader = "Customer";
        setup.entries = [](db::Session&, const std::string&, const std::string&) {
            SubLedgerEntry history;
            history.where = "HISTORY";
            history.amount = Decimal::parse("-1250.00");
            return std::vector<SubLedgerEntry>{history};
        };
        return new SubLedgerDeleteForm(c, a, setup);
    });
    setIntegration(true);
    auto f = open();
    const long long recno = select(*f, "1250.00");
    QStringList said;
    // Starts as true so that the check fails if the window never came up, as it also does when
    // Reverse is offered for the history entry.
    bool reverseOffered = true;
    framework::testing::whenShown<SubLedgerDeleteForm>(
        [&](SubLedgerDeleteForm& window) {
            // Gathers only the labels a user can see. They are joined into one text, so the
            // explanation may be spread over several of them.
            for (QLabel* label : window.findChildren<QLabel*>())
                if (label->isVisible()) said << label->text();
            reverseOffered = window.cmdReverse->isEnabled();
            QTest::keyClick(window.cmdExit, Qt::Key_Space);
        });
    f->cmdDelete->click();
    EXPECT_EQ("gone", bankOf(recno));
    const QString all = said.join(" ");
    for (const char* part : {"Ref # 000012 is deleted from the bank reconciliation only",
                             "entries that carry it are listed", "Reverse...", "Exit goes back"})
        EXPECT_TRUE(all.contains(part)) << part << " in: " << all.toStdString();
    EXPECT_FALSE(reverseOffered);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(Gl200Changes, ModifyMovesTheItemThenTellsOrOpensTheLedger) {
    const std::string note = "    NOTE: GENERAL LEDGER REQUIRES TO BE MODIFIED ACCORDINGLY.";
    const std::string question =
        "DO YOU WANT TO CHANGE THE BANK RECONCILIATION ENTRY TO:\n   BANK: "
        "1010?";
    // A Yes moves the item in every case, and the batch decides only what follows. The ledger
    // opens for a live batch. A notice appears when integration is off, the Ref # is blank, the
    // batch is locked or the period is closed. A closed period therefore stops Delete but not
    // Modify. A Ref # with no batch behind it moves the item silently.
    const struct {
        const char* what;
        const char* amount;
        bool integration = true;
        int batchPeriod = 0;
        bool removed = false;
        bool closedPeriod = false;
        int answer = framework::mb::kAnswerYes;
        std::string told;  // the stop message after the move; "" none
        std::string bank;
        std::vector<std::string> opened;
    } cases[] = {
        {"answered No", "119.75", true, 3, false, false, framework::mb::kAnswerNo, "", kBank, {}},
        {"open batch",
         "119.75",
         true,
         3,
         false,
         false,
         framework::mb::kAnswerYes,
         "",
         kSecondBank,
         {"misc/gl110 CY|3|000007|CY"}},
        {"integration off",
         "119.75",
         false,
         0,
         false,
         false,
         framework::mb::kAnswerYes,
         "G/L INTEGRATION IS CURRENTLY [OFF], TRANSACTION WILL ONLY UPDATE THE BANK "
         "RECONCILIATION FILES.\n" +
             note + " [ BATCH #000007 ]",
         kSecondBank,
         {}},
        {"blank Ref #",
         "25.00",
         true,
         0,
         false,
         false,
         framework::mb::kAnswerYes,
         "G/L INTEGRATION IS CURRENTLY [ON], BUT [G/L BATCH=MISSING], TRANSACTION WILL ONLY "
         "UPDATE THE BANK RECONCILIATION FILES.\n" +
             note,
         kSecondBank,
         {}},
        {"locked batch",
         "119.75",
         true,
         3,
         true,
         false,
         framework::mb::kAnswerYes,
         "G/L INTEGRATION IS CURRENTLY [ON], BUT [G/L BATCH=LOCKED], TRANSACTION WILL ONLY "
         "UPDATE THE BANK RECONCILIATION FILES.\n" +
             note + " [ BATCH #000007 ]",
         kSecondBank,
         {}},
        {"closed period",
         "119.75",
         true,
         3,
         false,
         true,
         framework::mb::kAnswerYes,
         "G/L INTEGRATION IS CURRENTLY [ON], BUT FISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED "
         "AND CAN'T BE MODIFIED. TRANSACTION WILL ONLY UPDATE THE BANK RECONCILIATION FILES.\n" +
             note + " [ BATCH #000007 ]",
         kSecondBank,
         {}},
        {"batch not found",
         "1250.00",
         true,
         0,
         false,
         false,
         framework::mb::kAnswerYes,
         "",
         kSecondBank,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        setIntegration(c.integration);
        if (c.batchPeriod) batchLine("000007", c.batchPeriod, c.removed);
        if (c.closedPeriod) {
            db::Cursor& g = session_->use("gl008", "setup");
            g.goTop();
            g.replace("gl803", Value::logical(true));
            session_->close("setup");
        }
        auto f = open();
        const long long recno = select(*f, c.amount);
        // Without a target bank nothing happens.
        f->cmdModify->click();
        // The first press came before a target bank was chosen, so even the question must not
        // appear.
        EXPECT_TRUE(messages.shown.empty());
        f->cmbBankX->setValue(kSecondBank);
        messages.expect(QString::fromStdString(question), c.answer);
        // The notice is scripted second because the screen gives it after the question has been
        // answered and the item moved.
        if (!c.told.empty())
            messages.expect(QString::fromStdString(c.told), framework::mb::kAnswerOk);
        f->cmdModify->click();
        std::vector<std::string> texts;
        for (const auto& m : messages.shown) texts.push_back(m.text.toStdString());
        std::vector<std::string> expected{question};
        if (!c.told.empty()) expected.push_back(c.told);
        EXPECT_EQ(expected, texts);
        // Read from the record itself, which shows that the same item now belongs to the other
        // bank and was not deleted and added again.
        EXPECT_EQ(c.bank, bankOf(recno));
        EXPECT_EQ(c.opened, OpenedForm::opened);
        messages.shown.clear();
    }
}

}  // namespace
}  // namespace torq::ledger::ui

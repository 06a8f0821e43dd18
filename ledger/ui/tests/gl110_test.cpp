// The general transaction entry screen driven as a user would: typing and
// accepting lines, the totals and the balance rule, the date window, closed
// periods, posting, modifying a posted batch (watched from another running
// copy of the program while it is saved), cancelling, and a vehicle cost
// line.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <set>

#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/post_gl_batch.h"
#include "ledger/ui/gl110.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/report/preview_dialog.h"
#include "platform/testing/program_files.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"
#include "shell/ui/calc_dt.h"
#include "shell/ui/shared_forms.h"
#include "support/journal_company.h"

namespace torq::ledger::testing {
namespace {

using framework::testing::ScriptedMessages;
using framework::testing::TestApplication;
using framework::ui::ccheckbox;
using framework::ui::ccombobox;
using framework::ui::cgrid;
using framework::ui::ctextbox;
using ui::gl_frm2;
namespace mb = framework::mb;

// The codes the scripted customer and supplier searches answer with. The tests that press those
// buttons add a cu001 or su001 record under the same code, so the two must be changed together.
inline constexpr char kCustomerNumber[] = "C-100";
inline constexpr char kSupplierCode[] = "S1";

// What one line of the data entry box holds.
struct Line {
    // Tests fill these by position and leave off the tail, so the order of the fields matters and
    // a new one belongs at the end. The amounts are text because type() passes them through
    // amount(); an unused side is "0" rather than empty.
    Date date;
    const char* debit = "";
    const char* debitAmount = "0";
    const char* credit = "";
    const char* creditAmount = "0";
    const char* description = "TEST LINE";
    const char* chequeNumber = "";
    const char* control = "";
    const char* kind = "";
    const char* type = "J/E";
};

// The account and amount of each live line of a batch, as text.
using BatchState = std::multiset<std::string>;

// Another running copy of the program: a child process that reads the
// company's live lines of one batch in gl003 over and over through its own
// installation, and reports each state that differs from the one before.
class BatchWatcher {
  public:
    // Forks the reader and then waits until its first whole line has come back. A test that starts
    // its save after this constructor therefore knows that the state before the save has been
    // read. If a pipe cannot be made, pid_ stays -1 and running() is false.
    BatchWatcher(const std::filesystem::path& root, std::shared_ptr<const db::Catalogue> catalogue,
                 const std::string& batch) {
        // Two one-way pipes: `out` carries the states from the child to the test, `stop` carries
        // the request to finish the other way.
        int out[2], stop[2];
        if (pipe(out) != 0 || pipe(stop) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            ::close(out[0]);
            ::close(stop[1]);
            // _exit ends the child at once: its copies of the fixture's objects are not destroyed
            // and the rest of the test does not run a second time in it.
            _exit(watch(root, std::move(catalogue), batch, out[1], stop[0]));
        }
        ::close(out[1]);
        ::close(stop[0]);
        // With the parent's copy of the writing end closed, the child holds the last one, so the
        // parent's read meets end of file when the child exits. The loop in stop() depends on that
        // to finish.
        out_ = out[0];
        stop_ = stop[1];
        // The first state reported: the reader is running.
        while (pid_ > 0 && seen_.find('\n') == std::string::npos && readSome()) {
        }
    }
    ~BatchWatcher() { stop(); }

    // A forked process is not enough: a child that failed to open the installation ends without
    // writing a line, and that counts as not running.
    bool running() const { return pid_ > 0 && seen_.find('\n') != std::string::npos; }

    // Stops the reader and returns every state it reported, in order.
    std::vector<BatchState> stop() {
        // The test calls stop() itself and the destructor calls it again. Every descriptor and the
        // process id go back to -1 once used, so the second call closes and waits for nothing.
        if (stop_ >= 0) {
            (void)!write(stop_, "x", 1);
            ::close(stop_);
            stop_ = -1;
        }
        // The pipe is drained to end of file before the child is waited for. A child blocked on a
        // full pipe would not exit, and waiting for it first could hang both processes.
        while (out_ >= 0 && readSome()) {
        }
        if (out_ >= 0) ::close(out_);
        out_ = -1;
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
        pid_ = -1;
        // Turns the text back into states: one line is one state, and each entry in it ends with a
        // semicolon. For example "1200    75.00;1200    75.00;" becomes two equal entries, which a
        // multiset keeps and a set would merge. An empty line is a state too: a batch with no live
        // lines.
        std::vector<BatchState> states;
        size_t from = 0;
        for (size_t end; (end = seen_.find('\n', from)) != std::string::npos; from = end + 1) {
            BatchState state;
            const std::string line = seen_.substr(from, end - from);
            size_t at = 0;
            for (size_t semi; (semi = line.find(';', at)) != std::string::npos; at = semi + 1)
                state.insert(line.substr(at, semi - at));
            states.push_back(std::move(state));
        }
        return states;
    }

  private:
    // Blocks until the child writes something. It gives false both at end of file and on an error,
    // which ends the loops that call it. A chunk may stop in the middle of a line, so callers look
    // for the newline in seen_ and not in what one read returned.
    bool readSome() {
        char buffer[4096];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        seen_.append(buffer, static_cast<size_t>(n));
        return true;
    }

    // The child's loop; one more read after the stop is asked, so that the
    // state after the save is seen.
    static int watch(const std::filesystem::path& root,
                     std::shared_ptr<const db::Catalogue> catalogue, const std::string& batch,
                     int out, int stop) {
        // Nothing may be thrown out of here, because the frames above belong to the copied test
        // program. A failure becomes the child's exit status instead.
        try {
            // The child opens an installation of its own on the same folder instead of using the
            // objects copied by the fork, so it meets the parent's save as a separate program
            // would.
            db::Installation installation(root, std::move(catalogue),
                                          torq::testing::databaseOptions(root, false));
            db::Location location(installation, "LOC1");
            // No state can equal "-", since a state is either empty or ends with a semicolon. The
            // first read is therefore reported whatever it finds, and the constructor is waiting
            // for that report.
            std::string last = "-";
            for (bool stopping = false;;) {
                // The stop is looked for before the table is read, without waiting and without
                // taking the byte out of the pipe. When it is seen in one round, that round's read
                // and the next both start after the request, and the loop ends after the second.
                // The parent closing its end wakes the poll as well, so the child does not outlive
                // a test that has gone.
                pollfd p{stop, POLLIN, 0};
                const bool stopAsked = poll(&p, 1, 0) > 0;
                std::string state;
                {
                    // One statement reads the batch, so what it sees is one
                    // moment of the table: a walk in blocks may straddle a
                    // commit without any unit being half written.
                    db::Session session(location);
                    db::Query(session)
                        .from("gl003")
                        .where("gl308", db::CompareOp::Equal, Value::character(batch))
                        .select("gl301")
                        .select("gl307")
                        .into("seen")
                        .scan([&](db::Cursor& r) {
                            // The account keeps its full field width and the amount has two
                            // decimals, the same text the test builds from gl301 and gl307 for its
                            // comparison.
                            state += r.padded("gl301") + r.decimal("gl307").toString(2) + ";";
                        });
                }
                // Repeats are dropped because nobody empties the pipe while the parent is busy
                // saving: writing the same state over and over would fill it and stall the reader.
                if (state != last) {
                    const std::string line = state + "\n";
                    (void)!write(out, line.data(), line.size());
                    last = state;
                }
                if (stopping) return 0;
                stopping = stopAsked;
            }
        } catch (...) {
            return 1;
        }
    }

    // -1 stands for "none" in all three, and stop() relies on it, also after a constructor that
    // returned early.
    pid_t pid_ = -1;
    int out_ = -1;
    int stop_ = -1;
    // All text received so far. It is not shortened as it is read, so stop() can parse it from the
    // beginning and the first state is still there.
    std::string seen_;
};

// Drives the screen through its named controls and then checks the tables. form_ owns the screen
// under test: a posted or cancelled form marks itself released but the object stays, which is why
// tests ask isReleased() after cmdUpdate or cmdCancel.
class Gl110Test : public JournalCompany {
  protected:
    Gl110Test() {
        // The registry holds the real screen and the shared forms, but the two searches are
        // replaced by scripted answers, so cmdCustomer and cmdSupplier get a fixed code without a
        // dialog to operate.
        ui::registerGl110Form(registry);
        shell::ui::registerSharedForms(registry);
        registry.add("cu_srch", framework::testing::answering(QString(kCustomerNumber)));
        registry.add("su_srch", framework::testing::answering(QString(kSupplierCode)));
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "TEST MOTORS";
        app.appGlobals.gccountry = "CAN";
        app.appGlobals.gcdealertype = "NV";
        // A clerk without rights is the starting point. Tests that need the supervisor's freedom
        // or a control account right sign in again.
        signIn("CLERK");
        context.app = &app;
        context.messages = &messages;
        context.location = &location();
        context.forms = &registry;
    }
    // The form is released here, while the database, the messages and the context it works with
    // still exist.
    ~Gl110Test() override { close(); }

    // May be called while a screen is open: the context points at this same app, so the form sees
    // the new user or rights at its next check. `rights` is a string of flags by position; callers
    // often pass the text of a temporary string, which is gone after the call.
    void signIn(const char* user, const char* rights = "") {
        app.appGlobals.gcid = user;
        app.appGlobals.gcaccessoptions = rights;
    }

    // Creates and starts the screen as DoForm does, without its modal loop.
    gl_frm2* open(const QVariantList& parameters) {
        // A test may open several screens in turn, so the one before is released first. A test
        // that needs two at once must move form_ away beforehand.
        close();
        QVariant argument = parameters;
        form_.reset(static_cast<gl_frm2*>(registry.create("misc/gl110", context, &argument)));
        // A screen that refuses to start is destroyed here and nullptr is returned; the tests of
        // refused openings look for exactly that.
        if (!form_->start()) form_.reset();
        return form_.get();
    }
    // A year code and a period alone begin a new batch. To modify a posted one, tests call open()
    // with two more parameters, the batch number and a year code.
    gl_frm2* openNew() { return open({"CY", currentPeriod()}); }

    // A form that has posted or cancelled is already released, so release() is called just for one
    // still open. Calling this with no form does nothing.
    void close() {
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset();
    }

    // Finds a control of the open form by its object name, so renaming a control in the form
    // breaks the tests here. A missing one is reported with the name asked for.
    template <class W>
    W* child(const char* name) const {
        W* w = form_->findChild<W*>(name);
        EXPECT_NE(nullptr, w) << name;
        return w;
    }
    // Gives text the way a fixed-width character field returns it: padded("000777", 8) adds two
    // blanks. The text must not be longer than the width, because the difference is unsigned.
    static std::string padded(const std::string& text, size_t width) {
        return text + std::string(width - text.size(), ' ');
    }
    ctextbox* box(const char* name) const { return child<ctextbox>(name); }
    ccombobox* combo(const char* name) const { return child<ccombobox>(name); }
    bool enabled(const char* name) const { return child<QWidget>(name)->isEnabled(); }
    void click(const char* name) const { child<QPushButton>(name)->click(); }
    QString text(const char* name) const { return box(name)->text().trimmed(); }

    // Types a line into the data entry box; `accept` clicks "Accept".
    void type(const Line& l, bool accept = true) {
        // cmdNew comes first, as it opens the box for a new line. The values are set directly and
        // not by keystrokes; tests about typing, pasting or focus work on the controls themselves.
        // Accept may refuse the line, so a test that cares checks listed() afterwards.
        click("cmdNew");
        box("txtDate")->setValue(Value::date(l.date));
        combo("cboType")->setValue(l.type);
        box("txtDescription")->setValue(Value::character(l.description));
        combo("cboDebit")->setValue(l.debit);
        box("txtDebitAmount")->setValue(Value::numeric(amount(l.debitAmount)));
        combo("cboCredit")->setValue(l.credit);
        box("txtCreditAmount")->setValue(Value::numeric(amount(l.creditAmount)));
        box("txtCheckNo")->setValue(Value::character(l.chequeNumber));
        box("txtControlNo")->setValue(Value::character(l.control));
        combo("cboAs")->setValue(l.kind);
        if (accept) click("cmdAccept");
    }

    // Counts entry lines, not journal lines: one entry with both accounts is one row here and two
    // in gl003. A grid without a model counts as empty.
    int listed() const {
        const cgrid* grid = child<cgrid>("grdListing");
        return grid->model() ? grid->model()->rowCount() : 0;
    }

    void selectAll() { child<cgrid>("grdListing")->selectAll(); }
    void selectRow(int row) { child<cgrid>("grdListing")->selectRow(row); }

    // The company's live lines of a batch in gl003.
    std::vector<Row> batchLines(const std::string& batch) const {
        // Keeps the order of the table, which several tests use to pick a line by its index. The
        // batch number is compared as whole text.
        std::vector<Row> out;
        for (const Row& r : rows("gl003"))
            if (r.at("gl308").asString() == batch) out.push_back(r);
        return out;
    }

    // The account record has a separate total for every year and period, so the name of the field
    // is worked out from the current period first. Debits raise the total and credits lower it.
    Decimal periodTotal(const char* code) const {
        return account(code, periodTotalField(FiscalYear::Current, currentPeriod())).asDecimal();
    }

    // A batch of the current period posted as CLERK, through the screen:
    // a sale of 250.00 banked and an expense paid by cheque 000777.
    std::string postThreeLines() {
        // Three entries make four journal lines, since the sale has both accounts: 250.00,
        // -250.00, 80.00 and -80.00, which add up to zero. The number returned is that of the
        // first batch in a new company, so a test that posts a second one must read the number
        // from gl003.
        openNew();
        type({Date::today(), kBank, "250.00", kSales, "250.00", "CASH SALE"});
        type({Date::today(), kExpense, "80.00", "", "0", "OFFICE SUPPLIES"});
        type({Date::today(), "", "0", kBank, "80.00", "OFFICE SUPPLIES", "000777"});
        click("cmdUpdate");
        EXPECT_TRUE(form_->isReleased());
        return "010000";
    }

    // form_ is declared last and so destroyed first; the objects the context points to outlive the
    // form.
    TestApplication app;
    ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    std::unique_ptr<gl_frm2> form_;
};

TEST_F(Gl110Test, ABalancedBatchOfTodayPostsExactlyItsLinesAndTotals) {
    // The bank's total is compared as a change from this value, while sales and expense are
    // expected to start at zero.
    const Decimal bankBefore = periodTotal(kBank);
    openNew();
    EXPECT_EQ(QString("General Transaction Entry - Current Year on Period %1").arg(currentPeriod()),
              form_->windowTitle());
    EXPECT_EQ("010000", text("txtBatch"));
    // With no lines there is nothing to change, print or post, and with no entry begun there is
    // nothing to accept.
    for (const char* name : {"cmdModify", "cmdDelete", "cmdReCall", "cmdPrint", "cmdUpdate",
                             "cmdAccept", "cmdCustomer", "cmdSupplier"})
        EXPECT_FALSE(enabled(name)) << name;

    // A bank account as debit account ticks "Deposit".
    type({Date::today(), kBank, "250.00", kSales, "250.00", "CASH SALE"}, false);
    EXPECT_TRUE(child<ccheckbox>("chkDeposit")->isChecked());
    click("cmdAccept");
    type({Date::today(), kExpense, "80.00", "", "0", "OFFICE SUPPLIES"});
    // Debits are now 330.00 against credits of 250.00, and the 80.00 between them keeps a clerk
    // from posting.
    EXPECT_EQ("$80.00", text("txtBalance"));
    EXPECT_FALSE(enabled("cmdUpdate"));
    // A bank account as credit account ticks "Check No.": Accept waits for
    // the cheque number.
    type({Date::today(), "", "0", kBank, "80.00", "OFFICE SUPPLIES"});
    EXPECT_TRUE(child<ccheckbox>("chkCheck")->isChecked());
    EXPECT_EQ(2, listed());
    EXPECT_TRUE(enabled("cmdAccept"));
    // The refused Accept left the line in the box, so the number alone completes it and the same
    // line is accepted now.
    box("txtCheckNo")->setValue(Value::character("000777"));
    click("cmdAccept");
    EXPECT_EQ(3, listed());
    EXPECT_EQ("$0.00", text("txtBalance"));
    EXPECT_EQ(QColor(Qt::black), box("txtBalance")->palette().color(QPalette::Text));
    EXPECT_TRUE(enabled("cmdUpdate"));
    EXPECT_TRUE(enabled("cmdPrint"));

    click("cmdUpdate");
    EXPECT_TRUE(form_->isReleased());
    // A balanced batch dated today posts without a question or a warning.
    EXPECT_TRUE(messages.shown.empty());
    const std::vector<Row> lines = batchLines("010000");
    ASSERT_EQ(4u, lines.size());
    // What one posted line must hold. A debit is stored as a positive amount and a credit as a
    // negative one.
    struct Expected {
        const char* account;
        const char* amount;
        bool deposit;
        bool cheque;
        const char* chequeNumber;
    };
    const Expected expected[] = {{kBank, "250.00", true, false, ""},
                                 // the marks are the entry line's: both sides carry them
                                 {kSales, "-250.00", true, false, ""},
                                 {kExpense, "80.00", false, false, ""},
                                 {kBank, "-80.00", false, true, "000777"}};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const Row& l = lines[i];
        // The test accounts have four characters in a wider, blank-padded field, so just the code
        // is compared.
        EXPECT_EQ(expected[i].account, l.at("gl301").asString().substr(0, 4));
        EXPECT_EQ(amount(expected[i].amount), l.at("gl307").asDecimal());
        EXPECT_EQ(Decimal::fromInt(currentPeriod()), l.at("gl302").asDecimal());
        EXPECT_EQ(Date::today(), l.at("gl304").asDate());
        EXPECT_EQ("J/E", l.at("gl305").asString());
        EXPECT_EQ(expected[i].deposit, l.at("gl310").asBool());
        EXPECT_EQ(expected[i].cheque, l.at("gl309").asBool());
        EXPECT_EQ(padded(expected[i].chequeNumber, 8), l.at("gl312").asString());
        EXPECT_EQ("CLERK", l.at("gl319").asString().substr(0, 5));
        // gl314 must be the same on all the lines of one posting.
        EXPECT_EQ(l.at("gl314"), lines[0].at("gl314"));
    }
    // gl303 does not count rows: there are four lines, yet it goes up by one from the first to the
    // last.
    EXPECT_EQ(lines[0].at("gl303").asDecimal() + Decimal::fromInt(1),
              lines[3].at("gl303").asDecimal());
    // 250.00 banked less the cheque of 80.00.
    EXPECT_EQ(bankBefore + amount("170.00"), periodTotal(kBank));
    EXPECT_EQ(amount("-250.00"), periodTotal(kSales));
    EXPECT_EQ(amount("80.00"), periodTotal(kExpense));
    // Bank items come from the bank account's own sides. The sales line carries the deposit mark
    // too but makes no item, so four lines give two. The cheque's item holds 80.00 without the
    // minus sign of its journal line.
    const std::vector<Row> bank = rows("gl006");
    ASSERT_EQ(2u, bank.size());
    EXPECT_EQ(padded("DEPOSIT RECEIVED BY BANK", 30), bank[0].at("gl601").asString());
    EXPECT_EQ(amount("250.00"), bank[0].at("gl605").asDecimal());
    EXPECT_EQ(padded("OUTSTANDING CHECK", 30), bank[1].at("gl601").asString());
    EXPECT_EQ(amount("80.00"), bank[1].at("gl605").asDecimal());
    EXPECT_EQ(padded("000777", 8), bank[1].at("gl606").asString());
}

// At 1024x768 the form area is 1008x621: the batch editor opens there
// whole, its button row in view without scrolling, every control readable.
TEST_F(Gl110Test, TheScreenFitsASmallScreensFormAreaWithEveryControlWhole) {
    gl_frm2* f = openNew();
    ASSERT_NE(nullptr, f);
    const QSize room(1008, 621);
    const QSize needed = f->neededSize();
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height());
    EXPECT_FALSE(f->fitInto(room));
    // The form gets exactly the size it says it needs, not the whole room, so a size reported too
    // small shows up as a layout fault.
    f->resize(needed);
    f->move(0, 0);
    f->show();
    // Lets Qt finish showing and laying out the form before its controls are measured.
    QApplication::processEvents();
    const QStringList faults = framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768));
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

TEST_F(Gl110Test, APostedBatchSaysInTheStatusBarWhatItPosted) {
    framework::ui::MainWindow window;
    // The window must be in the context before the screen is created. It lives just as long as
    // this test, so the form is closed and the host cleared again at the end, before the fixture's
    // own clean-up.
    context.host = &window;
    postThreeLines();
    // The count is of journal lines written, four, and not of the three entries typed.
    EXPECT_EQ(QString("Batch 010000 posted: 4 journal lines."), window.text());
    close();
    context.host = nullptr;
}

// Opened from another screen, the entry's note outlives that screen coming
// forward again and closing: the bar said "Ready" once both had gone.
TEST_F(Gl110Test, WhatAPostedBatchSaysStaysAfterTheScreenItWasOpenedFromCloses) {
    framework::ui::MainWindow window;
    // A known text to start from: if a closing screen put back what the bar said before, the
    // checks below would read "Ready".
    window.setText("Ready");
    context.host = &window;
    // Moves between screens as a user does, by making the window active and giving the change time
    // to arrive.
    const auto forward = [](QWidget* w) {
        w->show();
        QApplication::setActiveWindow(w);
        (void)QTest::qWaitForWindowActive(w);
    };
    // A bare form is enough for the opener, since only its coming forward and its closing matter.
    auto opener = std::make_unique<framework::ui::cbaseform>(context);
    ASSERT_TRUE(opener->start());
    forward(opener.get());
    openNew();
    ASSERT_NE(nullptr, form_);
    forward(form_.get());
    type({Date::today(), kBank, "250.00", kSales, "250.00", "CASH SALE"});
    type({Date::today(), kExpense, "80.00", "", "0", "OFFICE SUPPLIES"});
    type({Date::today(), "", "0", kBank, "80.00", "OFFICE SUPPLIES", "000777"});
    click("cmdUpdate");
    ASSERT_TRUE(form_->isReleased());
    const QString said("Batch 010000 posted: 4 journal lines.");
    EXPECT_EQ(said, window.text());
    forward(opener.get());
    EXPECT_EQ(said, window.text());
    opener->release();
    EXPECT_EQ(said, window.text());
    close();
    context.host = nullptr;
}

TEST_F(Gl110Test, TextsTypedPastTheirFieldsStopAtTheWidthALongerPasteIsRefusedAndTheBatchPosts) {
    openNew();
    // The line is left open so that the three text boxes can be filled by keyboard and clipboard.
    // It balances at 12.00 on both sides, so the batch can post later.
    type({Date::today(), kExpense, "12.00", kBank, "12.00", ""}, false);
    // 120 characters in two letters: the limit of 100 must leave sixty D and forty E, which shows
    // that the end was cut and not the beginning.
    const QString description = QString(60, 'D') + QString(60, 'E');
    box("txtDescription")->setValue(Value::character(""));
    box("txtDescription")->setFocus();
    QTest::keyClicks(box("txtDescription"), description);
    // The width counts characters and not bytes. The cheque number "ÉÉ12345678" has 10 characters,
    // and its first 8, "ÉÉ123456", must fit although they take 10 bytes in UTF-8.
    struct Pasted {
        const char* box;
        QString text;
        int width;
    } pasted[] = {{"txtControlNo", "CONTROL-NUMBER-TOO-LONG", 17},
                  {"txtCheckNo", QString::fromUtf8("ÉÉ12345678"), 8}};
    for (const Pasted& p : pasted) {
        box(p.box)->setValue(Value::character(""));
        box(p.box)->setFocus();
        QApplication::clipboard()->setText(p.text);
        box(p.box)->paste();
        // Refused whole, not cut: what was pasted is not what would be kept.
        EXPECT_EQ(QString(), box(p.box)->text()) << p.box;
        // The same text cut to the exact width is taken whole, so the limit itself is still
        // allowed: 17 characters give "CONTROL-NUMBER-TO".
        QApplication::clipboard()->setText(p.text.left(p.width));
        box(p.box)->paste();
        EXPECT_EQ(p.text.left(p.width), box(p.box)->text()) << p.box;
    }
    EXPECT_EQ(description.left(100), box("txtDescription")->text());
    click("cmdAccept");
    ASSERT_EQ(1, listed());

    click("cmdUpdate");
    EXPECT_TRUE(form_->isReleased());
    EXPECT_TRUE(messages.shown.empty());
    const std::vector<Row> lines = batchLines("010000");
    ASSERT_EQ(2u, lines.size());
    for (const Row& line : lines) {
        EXPECT_EQ(description.left(100).toStdString(), line.at("gl306").asString());
        // The cheque number is checked on the bank line; both lines carry the cut description.
        if (line.at("gl301").asString().starts_with(kBank)) {
            EXPECT_EQ(QString::fromUtf8("ÉÉ123456").toStdString(), line.at("gl312").asString());
        }
    }
}

TEST_F(Gl110Test, ZeroAndNegativeAmountsPostAsTypedAndALineWithoutAccountsPostsNothing) {
    openNew();
    type({Date::today(), kExpense, "0", "", "0", "NOTHING YET"});
    type({Date::today(), kExpense, "-20.00", kSales, "-20.00", "REVERSED"});
    type({Date::today(), "", "0", "", "0", "A NOTE"});
    EXPECT_EQ(3, listed());
    EXPECT_EQ("$0.00", text("txtBalance"));
    click("cmdUpdate");
    ASSERT_TRUE(form_->isReleased());
    EXPECT_TRUE(messages.shown.empty());

    const std::vector<Row> lines = batchLines("010000");
    // Three entries make three lines, but not one each: the zero expense gives one, the reversed
    // sale two, the note without accounts none.
    ASSERT_EQ(3u, lines.size());
    const std::pair<const char*, const char*> expected[] = {
        {kExpense, "0.00"}, {kExpense, "-20.00"}, {kSales, "20.00"}};
    // Signs carry through: a credit of -20.00 is stored as 20.00, as a debit would be.
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].first, lines[i].at("gl301").asString().substr(0, 4));
        EXPECT_EQ(amount(expected[i].second), lines[i].at("gl307").asDecimal());
    }
    EXPECT_EQ(amount("-20.00"), periodTotal(kExpense));
    EXPECT_EQ(amount("20.00"), periodTotal(kSales));
}

TEST_F(Gl110Test, AnUnbalancedBatchIsRefusedToAClerkAndPostedForTheSupervisor) {
    // The clerk's pass writes nothing, so the supervisor's batch in the second pass still gets the
    // first number.
    for (const char* user : {"CLERK", "SUPERVISOR"}) {
        SCOPED_TRACE(user);
        signIn(user);
        openNew();
        type({Date::today(), kBank, "100.00", "", "0", "DEPOSIT"});
        type({Date::today(), "", "0", kSales, "120.00", "SALE"});
        // The difference is shown without a sign: debits of 100.00 less credits of 120.00 read
        // $20.00, and the red text says the batch is out of balance.
        EXPECT_EQ("$20.00", text("txtBalance"));
        EXPECT_EQ(QColor(Qt::red), box("txtBalance")->palette().color(QPalette::Text));
        EXPECT_FALSE(enabled("cmdPrint"));
        const bool supervisor = std::string(user) == "SUPERVISOR";
        EXPECT_EQ(supervisor, enabled("cmdUpdate"));
        if (!supervisor) {
            messages.expect("BATCH is NOT IN-BALANCE. DEBITs and CREDITs are NOT EQUAL",
                            mb::kAnswerOk);
            // The button is disabled for a clerk, so the method is called directly: the posting
            // must refuse by itself and not count on the button.
            form_->updateBatch();
            EXPECT_FALSE(form_->isReleased());
            EXPECT_TRUE(rows("gl003").empty());
            ASSERT_EQ(1u, messages.shown.size());
            EXPECT_EQ(mb::kOk + mb::kStop, messages.shown[0].type);
            EXPECT_EQ("Warning", messages.shown[0].title);
            continue;
        }
        click("cmdUpdate");
        EXPECT_TRUE(form_->isReleased());
        EXPECT_EQ(2u, batchLines("010000").size());
    }
}

TEST_F(Gl110Test, ADateTypedInTheUsersDateFormatIsTakenOrRefusedWithTheReason) {
    // The cases use the running year, because a supervisor's date from an earlier fiscal year
    // would bring up a question of its own.
    const QString y = QString::number(Date::today().year());
    // One typed date under one date setting. The same digits can differ by setting: 13/01 is
    // refused as month 13 in the American order and is 13 January in the British one.
    struct Case {
        const char* setDate;
        QString typed;
        Date date;           // when taken
        const char* reason;  // part of the notice when refused
    } cases[] = {
        {"AMERICAN", "02/28/" + y, Date::fromYmd(y.toInt(), 2, 28), ""},
        {"AMERICAN", "0228" + y, Date::fromYmd(y.toInt(), 2, 28), ""},
        {"AMERICAN", "02/30/" + y, Date(), "is not a date: February"},
        {"AMERICAN", "0230" + y, Date(), "is not a date: February"},
        {"AMERICAN", "13/01/" + y, Date(), "is not a date: there is no month 13."},
        {"BRITISH", "13/01/" + y, Date::fromYmd(y.toInt(), 1, 13), ""},
        {"BRITISH", "01/13/" + y, Date(), "there is no month 13."},
        {"GERMAN", "28.02." + y, Date::fromYmd(y.toInt(), 2, 28), ""},
        {"GERMAN", "31.04." + y, Date(), "has 30 days."},
        {"JAPAN", y + "/02/28", Date::fromYmd(y.toInt(), 2, 28), ""},
        {"USA", "12-31-" + y, Date::fromYmd(y.toInt(), 12, 31), ""},
    };
    // A clerk is held to the current month, and these dates fall in several months.
    signIn("SUPERVISOR");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setDate) + " " + c.typed.toStdString());
        // The setting is changed before the screen is opened, so each case gets a date box made
        // under its own format.
        app.settings.set("Preferences", "SetDate", c.setDate);
        openNew();
        form_->show();
        QApplication::setActiveWindow(form_.get());
        (void)QTest::qWaitForWindowActive(form_.get());
        click("cmdNew");
        // Notices gather over the cases; clearing them here makes the count below belong to this
        // one.
        messages.notices.clear();
        ctextbox* date = box("txtDate");
        date->setFocus();
        date->selectAll();
        QTest::keyClicks(date, c.typed);
        // Leaving the box is what makes it check the date.
        box("txtDescription")->setFocus();
        QCoreApplication::processEvents();
        if (*c.reason) {
            // A refused date gets the focus back with the typed text unchanged, so the user can
            // correct it.
            EXPECT_TRUE(date->hasFocus());
            EXPECT_EQ(c.typed, date->text());
            ASSERT_EQ(1, messages.notices.size());
            EXPECT_TRUE(messages.notices[0].contains(c.reason))
                << messages.notices[0].toStdString();
        } else {
            EXPECT_FALSE(date->hasFocus());
            EXPECT_TRUE(messages.notices.isEmpty());
            ASSERT_TRUE(date->value().has_value());
            EXPECT_EQ(c.date, date->value()->asDate());
        }
    }
}

TEST_F(Gl110Test, ADateOutsideTheWindowIsRefused) {
    const Date today = Date::today();
    // Taking away the day of the month gives the last day of the month before: on the 15th, 15
    // days back.
    const Date lastMonth = today.addDays(-today.day());
    openNew();
    // Scripted messages are matched by a part of their text; the beginning of this one is compared
    // separately below.
    messages.expect(QString("REQUIRED MONTH-YEAR: %1-%2")
                        .arg(today.month(), 2, 10, QChar('0'))
                        .arg(today.year()),
                    mb::kAnswerOk);
    type({lastMonth, kBank, "10.00", kSales, "10.00"});
    EXPECT_EQ(0, listed());
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(0, messages.shown[0].text.indexOf(
                     "[ SYSTEM INTEGRITY ]\nYOU MAY ONLY PROCEED AFTER SPECIFIC MONTH AND YEAR "
                     "IS ENTERED, UNLESS YOU ARE [USER-ID = SUPERVISOR]\n\n"));
    EXPECT_EQ(mb::kOk + mb::kStop, messages.shown[0].type);
    EXPECT_TRUE(enabled("cmdAccept"));  // the line stays in the box

    // Leaving the date box refuses it the same way.
    messages.expect("REQUIRED MONTH-YEAR", mb::kAnswerOk);
    EXPECT_FALSE(box("txtDate")->validate());

    // Before 2000 and after next year no user may go, and no message says so.
    signIn("SUPERVISOR");
    openNew();
    // The nearest dates outside the limits: the last day of 1999 and the first day of the year
    // after next.
    for (const Date bad : {Date::fromYmd(1999, 12, 31), Date::fromYmd(today.year() + 2, 1, 1)}) {
        type({bad, kBank, "10.00", kSales, "10.00"});
        EXPECT_EQ(0, listed());
        // The refused line is still in the box and is dropped before the next date is tried.
        click("cmdEntryCancel");
    }
    // Last month, in January, is in the fiscal year before: asked about.
    const bool earlier = lastMonth.year() < today.year();
    if (earlier) messages.expect("Keep this date?", mb::kAnswerYes);
    type({lastMonth, kBank, "10.00", kSales, "10.00"});
    EXPECT_EQ(1, listed());
    // Messages add up over both screens: two refusals for the clerk, from Accept and from the date
    // box, plus the question when last month lies in the year before.
    EXPECT_EQ(earlier ? 3u : 2u, messages.shown.size());
}

TEST_F(Gl110Test, ASupervisorsDateOfAnEarlierFiscalYearIsAskedAboutOnce) {
    const Date today = Date::today();
    // Mid December of last year lies before the 01/01 start of the fiscal year on whatever day the
    // test runs.
    const Date earlier = Date::fromYmd(today.year() - 1, 12, 15);
    signIn("SUPERVISOR");
    openNew();
    // No: the line stays in the box, nothing is listed.
    messages.expect("Keep this date?", mb::kAnswerNo);
    type({earlier, kBank, "10.00", kSales, "10.00"});
    EXPECT_EQ(0, listed());
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(0, messages.shown[0].text.indexOf(
                     QString("The date 12/15/%1 is before 01/01/%2, the start of the fiscal year")
                         .arg(today.year() - 1)
                         .arg(today.year())));
    // The second button is the default, so a hasty Enter answers No.
    EXPECT_EQ(mb::kYesNo + mb::kQuestion + mb::kDefaultSecond, messages.shown[0].type);
    // Yes: taken, and the same date is not asked about again.
    messages.expect("Keep this date?", mb::kAnswerYes);
    // The date box asks this time, not Accept. The Yes is remembered for this date, so the click
    // that follows brings no third message.
    EXPECT_TRUE(box("txtDate")->validate());
    click("cmdAccept");
    EXPECT_EQ(1, listed());
    EXPECT_EQ(2u, messages.shown.size());
    // This year's dates are not asked about.
    type({today, kBank, "10.00", kSales, "10.00"});
    EXPECT_EQ(2, listed());
    EXPECT_EQ(2u, messages.shown.size());
}

TEST_F(Gl110Test, ACompanyWithoutItsOwnIntegrationRecordIsRefusedWhenTheScreenOpens) {
    // The folder's only integration record belongs to another company.
    change("gl005", 1, {{"gl500", Value::character("ZZZ")}});
    messages.expect(
        " :GENERAL LEDGER: \nYOU MAY NOT PROCEED DUE TO {INTEGRATION=OFF}\n"
        "VERIFY INTEGRATION FLAG and/or DEFAULT ACCOUNTS DEFINED IN INTEGRATION MASTER FILE",
        mb::kAnswerOk);
    EXPECT_EQ(nullptr, openNew());
    EXPECT_EQ(1u, messages.shown.size());
}

TEST_F(Gl110Test, AClosedPeriodIsRefusedWhenTheScreenOpensAndWhenTheBatchIsPosted) {
    // Every period has its own closed flag, so the field name follows from the current period.
    const std::string flag = closedFlagField(FiscalYear::Current, currentPeriod());
    change("gl008", 1, {{flag, Value::logical(true)}});
    const QString closed = QString(
                               "   :SYSTEM MESSAGE:\nFISCAL PERIOD #%1 HAS BEEN PERMANENTLY "
                               "CLOSED AND CAN'T BE MODIFIED")
                               .arg(currentPeriod());
    messages.expect(closed, mb::kAnswerOk);
    EXPECT_EQ(nullptr, openNew());

    // The flag is lifted while the screen opens and a balanced line is entered. The second refusal
    // can then come only from a fresh look at the flag during posting, not from a value kept since
    // opening.
    change("gl008", 1, {{flag, Value::logical(false)}});
    openNew();
    type({Date::today(), kBank, "10.00", kSales, "10.00"});
    change("gl008", 1, {{flag, Value::logical(true)}});  // the month-end ran meanwhile
    messages.expect(closed, mb::kAnswerOk);
    click("cmdUpdate");
    EXPECT_FALSE(form_->isReleased());
    // The refusal comes before anything is written, and the form stays open with its lines.
    EXPECT_TRUE(rows("gl003").empty());
    EXPECT_EQ(closed, messages.shown.back().text);
}

TEST_F(Gl110Test, ReCallAndDeleteWorkOnTheListOnly) {
    openNew();
    type({Date::today(), kBank, "10.00", kSales, "10.00"});
    type({Date::today(), kExpense, "5.00", kBank, "5.00", "", "000001"});
    EXPECT_EQ(2, listed());
    messages.expect("DO YOU WISH TO *RECALL* ALL CHANGES MADE TO THIS BATCH", mb::kAnswerNo);
    click("cmdReCall");
    EXPECT_EQ(2, listed());
    messages.expect("DO YOU WISH TO *RECALL* ALL CHANGES MADE TO THIS BATCH", mb::kAnswerYes);
    click("cmdReCall");
    EXPECT_EQ(0, listed());
    EXPECT_EQ(mb::kYesNo + mb::kQuestion + mb::kDefaultSecond, messages.shown.back().type);

    // After a recall the emptied screen goes on working: two new lines are entered without
    // reopening it.
    type({Date::today(), kBank, "10.00", kSales, "10.00"});
    type({Date::today(), kExpense, "7.00", kSales, "7.00"});
    selectRow(0);
    messages.expect(" [G/L BATCH] \nARE YOU SURE YOU WANT TO DELETE and RE-START?", mb::kAnswerYes);
    click("cmdDelete");
    // Only the selected first line goes. The totals follow at once, from 17.00 to the 7.00 of the
    // line left.
    EXPECT_EQ(1, listed());
    EXPECT_EQ("$0.00", text("txtBalance"));
    EXPECT_EQ(amount("7.00"), box("txtDebitTotal")->value()->asDecimal());
    EXPECT_TRUE(rows("gl003").empty());
}

TEST_F(Gl110Test, ModifyTakesTheLastSelectedRowIntoTheBoxAndAcceptReplacesIt) {
    openNew();
    type({Date::today(), kBank, "10.00", kSales, "10.00", "FIRST"});
    type({Date::today(), kExpense, "7.00", kBank, "7.00", "SECOND", "000002"});
    selectAll();
    click("cmdModify");
    EXPECT_EQ("SECOND", text("txtDescription"));
    EXPECT_TRUE(child<ccheckbox>("chkCheck")->isChecked());
    EXPECT_EQ("000002", text("txtCheckNo"));
    // While a listed line is in the box the batch cannot be posted, printed or added to, so
    // nothing can happen to a list whose line is half changed. Accept gives cmdNew back.
    for (const char* name :
         {"cmdModify", "cmdDelete", "cmdPrint", "cmdUpdate", "cmdReCall", "cmdNew"})
        EXPECT_FALSE(enabled(name)) << name;
    box("txtDebitAmount")->setValue(Value::numeric(amount("9.00")));
    box("txtCreditAmount")->setValue(Value::numeric(amount("9.00")));
    click("cmdAccept");
    EXPECT_EQ(2, listed());
    // The changed line counts once, with its new amount: 10.00 and 9.00 make 19.00, not 26.00.
    EXPECT_EQ(amount("19.00"), box("txtDebitTotal")->value()->asDecimal());
    EXPECT_TRUE(enabled("cmdNew"));
}

TEST_F(Gl110Test, SavingAModificationReplacesTheBatchInOneStepForAnotherRunningCopy) {
    const std::string batch = postThreeLines();
    // Kept for the end: a modification must not add a second bank item for a cheque that already
    // has one.
    const size_t bankItems = rows("gl006").size();
    // A set is enough here because the four texts differ. They are built exactly as the watcher
    // builds its entries: the account at field width, then the amount with two decimals.
    std::set<std::string> before;
    for (const Row& r : batchLines(batch))
        before.insert(r.at("gl301").asString() + r.at("gl307").asDecimal().toString(2));

    signIn("EDITOR");
    open({"CY", currentPeriod(), QString::fromStdString(batch), "CY"});
    ASSERT_NE(nullptr, form_);
    // A posted batch comes back as one row for each journal line, so the sale that was typed as
    // one entry now takes rows 0 and 1.
    EXPECT_EQ(4, listed());
    EXPECT_TRUE(enabled("cmdCancel"));
    selectRow(2);  // the expense of 80.00
    click("cmdModify");
    box("txtDebitAmount")->setValue(Value::numeric(amount("95.00")));
    click("cmdAccept");
    selectRow(3);  // its cheque
    click("cmdModify");
    // A cheque that is already posted comes back as a carried mark and not as a new cheque. The
    // mark stays on the line, while the bank item made at the first posting is left alone.
    EXPECT_TRUE(child<ccheckbox>("chkCarriedCheck")->isChecked());
    EXPECT_FALSE(child<ccheckbox>("chkCheck")->isChecked());
    box("txtCreditAmount")->setValue(Value::numeric(amount("95.00")));
    click("cmdAccept");
    // The expected batch: the expense and its cheque go from 80.00 to 95.00 and the two sides of
    // the sale stay as they were.
    std::set<std::string> after = before;
    after.erase(std::string(kExpense) + "    80.00");
    after.erase(std::string(kBank) + "    -80.00");
    after.insert(std::string(kExpense) + "    95.00");
    after.insert(std::string(kBank) + "    -95.00");

    // Another copy of the program reads the batch over and over while this
    // one saves; every state it sees is the old batch or the new one.
    BatchWatcher watcher(root(), catalogue(), batch);
    ASSERT_TRUE(watcher.running());
    click("cmdUpdate");
    EXPECT_TRUE(form_->isReleased());
    const std::vector<BatchState> states = watcher.stop();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(BatchState(before.begin(), before.end()), states.front());
    EXPECT_EQ(BatchState(after.begin(), after.end()), states.back());
    // An empty batch, or a mixture of 80.00 and 95.00 lines, would mean that the old lines went
    // and the new ones came in separate steps.
    for (const BatchState& state : states)
        EXPECT_TRUE(state == BatchState(before.begin(), before.end()) ||
                    state == BatchState(after.begin(), after.end()))
            << "a state that is neither the old batch nor the new one";

    const std::vector<Row> lines = batchLines(batch);
    ASSERT_EQ(4u, lines.size());
    EXPECT_TRUE(lines[3].at("gl309").asBool());  // the carried cheque mark
    EXPECT_EQ(bankItems, rows("gl006").size());  // and no new bank item for it
    EXPECT_EQ("EDITOR", lines[0].at("gl320").asString().substr(0, 6));
    // The old 80.00 is taken back before the new amount counts; otherwise the total would be
    // 175.00.
    EXPECT_EQ(amount("95.00"), periodTotal(kExpense));
}

TEST_F(Gl110Test, ModifyingALineWhoseAccountIsNowInactiveKeepsBothSides) {
    for (const char* user : {"CLERK", "SUPERVISOR"}) {
        SCOPED_TRACE(user);
        signIn("CLERK");
        postThreeLines();
        // The second pass posts another batch while the first remains, so the number is read from
        // the last line of the table and not taken from what postThreeLines() returns.
        const std::string batch = rows("gl003").back().at("gl308").asString();
        const std::vector<Row> chart = rows("gl001");
        // The record number of the sales account; 0 means it was not found. Records are counted
        // from 1 and the vector from 0, hence the r + 1.
        long long sales = 0;
        for (size_t r = 0; r < chart.size(); ++r)
            if (chart[r].at("gl101").asString().substr(0, 4) == kSales) sales = r + 1;
        ASSERT_NE(0, sales);
        change("gl001", sales, {{"gl1d8", Value::logical(true)}});

        signIn(user);
        open({"CY", currentPeriod(), QString::fromStdString(batch), "CY"});
        ASSERT_NE(nullptr, form_);
        selectRow(1);  // the sale's credit side, on the sales account
        click("cmdModify");
        EXPECT_EQ(QString(kSales), combo("cboCredit")->value());
        box("txtDescription")->setValue(Value::character("CASH SALE, CORRECTED"));
        click("cmdAccept");
        // A new line is offered active accounts only.
        click("cmdNew");
        // The inactive account is accepted for the line that already uses it, but a new line
        // cannot choose it.
        EXPECT_FALSE(combo("cboCredit")->setValue(kSales));
        click("cmdEntryCancel");
        click("cmdUpdate");
        EXPECT_TRUE(form_->isReleased());

        const std::vector<Row> lines = batchLines(batch);
        ASSERT_EQ(4u, lines.size());
        // If the inactive account had been lost from its line, the credit of 250.00 would be
        // missing and the sum would not be zero.
        Decimal net;
        for (const Row& line : lines) net += line.at("gl307").asDecimal();
        EXPECT_EQ(amount("0.00"), net);
        EXPECT_EQ(std::string(kSales), lines[1].at("gl301").asString().substr(0, 4));
        EXPECT_EQ(amount("-250.00"), lines[1].at("gl307").asDecimal());
        EXPECT_EQ("CASH SALE, CORRECTED", lines[1].at("gl306").asString().substr(0, 20));
        // Active again, because the next pass posts a new sale to this account.
        change("gl001", sales, {{"gl1d8", Value::logical(false)}});
    }
}

TEST_F(Gl110Test, CancellingAModificationLeavesTheOriginalBatchUntouched) {
    const std::string batch = postThreeLines();
    // Taken before the screen opens, and compared whole at the end, so a change to any field of
    // the lines or accounts is noticed.
    const std::vector<Row> lines = rows("gl003", true);
    const std::vector<Row> accounts = rows("gl001");
    open({"CY", currentPeriod(), QString::fromStdString(batch), "CY"});
    selectAll();
    messages.expect("ARE YOU SURE YOU WANT TO DELETE and RE-START?", mb::kAnswerYes);
    click("cmdDelete");
    EXPECT_EQ(0, listed());
    // The list was emptied, but the saved batch must survive: both the deletion and the cancel
    // concern the screen alone.
    messages.expect(
        " [G/L BATCH] \nARE YOU SURE YOU WANT TO CANCEL and EXIT?\n*WARNING*  ALL "
        "BATCH ENTRIES WILL BE LOST!",
        mb::kAnswerYes);
    click("cmdCancel");
    EXPECT_TRUE(form_->isReleased());
    EXPECT_EQ(lines, rows("gl003", true));
    EXPECT_EQ(accounts, rows("gl001"));
}

TEST_F(Gl110Test, PostingAModificationEmptiedOfItsLinesRemovesTheBatch) {
    const Decimal bankBefore = periodTotal(kBank);
    const std::string batch = postThreeLines();
    open({"CY", currentPeriod(), QString::fromStdString(batch), "CY"});
    ASSERT_NE(nullptr, form_);
    selectAll();
    messages.expect("ARE YOU SURE YOU WANT TO DELETE and RE-START?", mb::kAnswerYes);
    click("cmdDelete");
    EXPECT_EQ(0, listed());
    // An empty new batch cannot be posted, but an emptied modification can: posting it is how a
    // whole batch is removed.
    ASSERT_TRUE(enabled("cmdUpdate"));
    click("cmdUpdate");
    EXPECT_TRUE(form_->isReleased());
    EXPECT_TRUE(batchLines(batch).empty());
    // The totals must return to what they were before the batch was first posted, for each of its
    // three accounts.
    EXPECT_EQ(bankBefore, periodTotal(kBank));
    EXPECT_EQ(amount("0.00"), periodTotal(kSales));
    EXPECT_EQ(amount("0.00"), periodTotal(kExpense));
}

TEST_F(Gl110Test, ABatchOpenForModificationCannotBeOpenedBySecondUser) {
    const std::string batch = postThreeLines();
    open({"CY", currentPeriod(), QString::fromStdString(batch), "CY"});
    ASSERT_NE(nullptr, form_);
    // Taken out of form_ because open() releases the form it finds there, and the batch would then
    // no longer be held when the second copy asks for it.
    std::unique_ptr<gl_frm2> first = std::move(form_);
    messages.expect("G/L BATCH # 010000 IS BEING MODIFIED BY ANOTHER USER", mb::kAnswerOk);
    EXPECT_EQ(nullptr, open({"CY", currentPeriod(), QString::fromStdString(batch), "CY"}));
    first->release();
}

TEST_F(Gl110Test, ACostLineWithAStockNumberAddsTheCostToThatVehicle) {
    // su115 is 10 for this supplier. Added to the vehicle's ve114 of 5 January 2024 it gives 15
    // January 2024, the pa115 expected on the supplier's document.
    add("su001", {{"su100", Value::character(kCompany)},
                  {"su101", Value::character("FM1")},
                  {"su102", Value::character("FLEET MOTORS")},
                  {"su115", Value::numeric(Decimal::fromInt(10))}});
    // The vehicle names FM1 as its supplier in ve145, so the document is offered for FM1 although
    // cmdSupplier is not pressed. Both ve115 and ve181 start at 12,000.00 and must each grow by
    // the 500.00 of the line.
    const long long car = addVehicle("000000000000017", "U1234", "1HGCM82633A004352",
                                     {{"ve115", Value::numeric(amount("12000.00"))},
                                      {"ve181", Value::numeric(amount("12000.00"))},
                                      {"ve174", Value::logical(true)},
                                      {"ve145", Value::character("FM1")},
                                      {"ve114", Value::date(Date::fromYmd(2024, 1, 5))}});
    openNew();
    type({Date::today(), kUsedCars, "500.00", kPayables, "500.00", "RECONDITIONING", "", "U1234",
          "VEHICLE COST"},
         false);
    EXPECT_TRUE(box("txtControlNo")->validate());  // a stock number: no warning
    // The payables control account asks to be confirmed first.
    signIn("CLERK", std::string(46, '1').c_str());
    messages.expect(
        "ARE YOU SURE YOU WANT TO UPDATE THE ABOVE (RECEIVABLE/PAYABLE) LEDGER ACCOUNT?",
        mb::kAnswerYes);
    click("cmdAccept");
    EXPECT_EQ(1, listed());
    EXPECT_TRUE(enabled("cmdSupplier"));
    messages.expect(
        "DO YOU WISH TO UPDATE ACCOUNTS PAYABLE ?\n\n  SUPPLIER: (FM1) FLEET MOTORS\n"
        "  TYPE: D/N",
        mb::kAnswerYes);
    click("cmdUpdate");
    EXPECT_TRUE(form_->isReleased());
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown.back().type);
    const Row vehicle = row("ve001", car);
    EXPECT_EQ(amount("12500.00"), vehicle.at("ve115").asDecimal());
    EXPECT_EQ(amount("12500.00"), vehicle.at("ve181").asDecimal());
    // One document, although the line has two journal sides: only the payables side concerns the
    // supplier.
    const std::vector<Row> notes = rows("pa001");
    ASSERT_EQ(1u, notes.size());
    EXPECT_EQ("D/N", notes[0].at("pa104").asString());
    EXPECT_EQ(amount("500.00"), notes[0].at("pa106").asDecimal());
    EXPECT_EQ(Date::fromYmd(2024, 1, 15), notes[0].at("pa115").asDate());
    EXPECT_EQ(2u, batchLines("010000").size());
}

TEST_F(Gl110Test, AControlNumberNoVehicleHasIsWarnedAboutAndKept) {
    openNew();
    type({Date::today(), kExpense, "5.00", kBank, "5.00", "", "000009", "NO-SUCH-CAR"}, false);
    messages.expect(
        "The CONTROL NO. is NON-EXISTANT as [ V.I.N. or STOCK NO. ] in Vehicle "
        "Inventory Master File\nPlease VERIFY your entry prior to proceeding.",
        mb::kAnswerOk);
    // The warning does not hold the user back: the box counts as valid and the number typed stays.
    EXPECT_TRUE(box("txtControlNo")->validate());
    EXPECT_EQ("NO-SUCH-CAR", text("txtControlNo"));
    click("cmdAccept");
    EXPECT_EQ(1, listed());
}

TEST_F(Gl110Test, AControlAccountLineNeedsTheRightAndItsCustomerGetsTheDocument) {
    // The customer found by the number the scripted search answers with. The fields feed the
    // information text below: name, street, town with province and postal code, the vehicle's
    // year, make and model, and the purchase date.
    add("cu001", {{"cu100", Value::character(kCompany)},
                  {"cu101", Value::character("1FTFW1E50PFA00001")},
                  {"cu1d9", Value::character("C-100")},
                  {"cu102", Value::character("JANE")},
                  {"cu104", Value::character("DOE")},
                  {"cu106", Value::character("12 MAIN ST")},
                  {"cu108", Value::character("OTTAWA")},
                  {"cu109", Value::character("ON")},
                  {"cu110", Value::character("CAN")},
                  {"cu111", Value::character("K1A 0B1")},
                  {"cu145", Value::numeric(Decimal::fromInt(2023))},
                  {"cu146", Value::character("FORD")},
                  {"cu147", Value::character("F-150")},
                  {"cu160", Value::date(Date::fromYmd(2023, 6, 30))}});
    openNew();
    messages.expect(
        "[ SYSTEM INTEGRITY ]\nSUB-LEDGER ACCOUNT WILL NOT BE IN-BALANCE AND REQUIRES "
        "TO BE VERIFIED\nUNLESS CUSTOMER and/or SUPPLIER CODES ARE SELECTED TO "
        "ENSURE INTEGRITY\n\n[ USER-ID: CLERK ]",
        mb::kAnswerOk);
    // Refused for want of the right, before any question is asked; the line stays in the box and
    // is accepted further down without being typed again.
    type({Date::today(), kReceivable, "75.00", kSales, "75.00", "LATE PAYMENT CHARGE"});
    EXPECT_EQ(0, listed());
    EXPECT_FALSE(enabled("cmdCustomer"));

    // Forty-four zeros and then a one: position 45 alone is set, which is the right for the
    // receivable control account.
    signIn("CLERK", (std::string(44, '0') + "1").c_str());
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE THE ABOVE", mb::kAnswerYes);
    click("cmdAccept");
    EXPECT_EQ(1, listed());
    ASSERT_TRUE(enabled("cmdCustomer"));
    click("cmdCustomer");
    EXPECT_EQ("JANE DOE", text("txtCustomerName"));
    EXPECT_EQ("C-100", text("txtCustomerNumber"));
    EXPECT_EQ(
        "JANE DOE\n12 MAIN ST\nOTTAWA, ON   K1A 0B1\n2023 FORD F-150\nPURCHASE DATE: 06/30/2023",
        child<QPlainTextEdit>("edtCustomerInfo")->toPlainText());
    click("cmdUpdate");
    EXPECT_TRUE(form_->isReleased());
    const std::vector<Row> items = rows("ar001");
    // The chosen customer gets one debit note for the receivable side, filed under that account's
    // code at its full width of eight.
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ("D/N", items[0].at("ar104").asString());
    EXPECT_EQ(amount("75.00"), items[0].at("ar106").asDecimal());
    EXPECT_EQ("1200    ", items[0].at("ar112").asString());
}

TEST_F(Gl110Test, TheChosenSupplierGetsTheDocumentOfThePayablesControlLine) {
    add("su001", {{"su100", Value::character(kCompany)},
                  {"su101", Value::character("S1")},
                  {"su102", Value::character("PARTS WAREHOUSE")},
                  {"su107", Value::character("USA")}});
    // Position 46 alone is set: the payables right without the receivable one beside it.
    signIn("CLERK", (std::string(45, '0') + "1").c_str());
    openNew();
    messages.expect("ARE YOU SURE YOU WANT TO UPDATE THE ABOVE", mb::kAnswerYes);
    type({Date::today(), kExpense, "60.00", kPayables, "60.00", "FREIGHT INVOICE 4471"});
    // The account of the line decides which button opens: a payables line asks for a supplier, not
    // for a customer.
    EXPECT_FALSE(enabled("cmdCustomer"));
    ASSERT_TRUE(enabled("cmdSupplier"));
    click("cmdSupplier");
    EXPECT_EQ("PARTS WAREHOUSE", text("txtSupplierName"));
    click("cmdUpdate");
    EXPECT_TRUE(form_->isReleased());
    const std::vector<Row> items = rows("pa001");
    ASSERT_EQ(1u, items.size());
    // The supplier code comes back at its field width of five.
    EXPECT_EQ("S1   ", items[0].at("pa101").asString());
    EXPECT_EQ("D/N", items[0].at("pa104").asString());
    EXPECT_EQ(amount("60.00"), items[0].at("pa106").asDecimal());
    EXPECT_EQ("USA", items[0].at("pa107").asString());
    // The document's description is shorter than the journal's: 15 characters remain, so "4471" is
    // cut off.
    EXPECT_EQ("FREIGHT INVOICE", items[0].at("pa109").asString());
}

TEST_F(Gl110Test, PrintShowsTheBatchListUnderTheNumberThePostingKeeps) {
    namespace fs = std::filesystem;
    const fs::path programFiles = torq::testing::programFiles();
    // The report layout is looked for in the company's own folder, which has to be given a copy
    // first.
    fs::create_directories(root() / "output");
    fs::copy_file(programFiles / "output" / "gl100.lay", root() / "output" / "gl100.lay");
    openNew();
    type({Date::today(), kBank, "10.00", kSales, "10.00", "FIRST"});
    type({Date::today(), kExpense, "7.00", kBank, "7.00", "SECOND", "000002"});
    int pages = 0;
    // The click on cmdPrint does not return while the preview is open, so the work on the preview
    // is queued beforehand and runs inside its event loop. Closing it lets the click return.
    QTimer::singleShot(0, [&] {
        if (auto* preview =
                qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget())) {
            pages = preview->pageCount();
            preview->close();
        }
    });
    click("cmdPrint");
    // `pages` stays 0 if no preview came up, so this also shows that one did.
    EXPECT_EQ(1, pages);
    EXPECT_EQ("010000", text("txtBatch"));
    // Another user posts meanwhile: the batch keeps the number it printed under.
    EXPECT_EQ("010001", get_batch_number(*newSession(), kCompany));
    click("cmdUpdate");
    EXPECT_TRUE(form_->isReleased());
    // The posting uses the number already printed, although the next one has been handed out in
    // between.
    EXPECT_EQ(4u, batchLines("010000").size());
}

TEST_F(Gl110Test, TheParametersChooseYearAndPeriodAndAnythingElseMeansCurrentYearPeriodOne) {
    struct Case {
        QVariantList parameters;
        const char* caption;
    };
    // The year and the period fall back separately: "4X" is no known year but keeps its period 7,
    // and "CY" keeps its year when period 13 is out of range. A period given as text is not
    // converted, so "5" leads to period 1.
    const Case cases[] = {
        {{"LY", 3}, "General Transaction Entry - Previous Year on Period 3"},
        {{"FY", 12}, "General Transaction Entry - Future Year on Period 12"},
        {{"2X", 1}, "General Transaction Entry - 2xPrevious Year on Period 1"},
        {{"3X", 7}, "General Transaction Entry - 3xPrevious Year on Period 7"},
        {{"4X", 7}, "General Transaction Entry - Current Year on Period 7"},
        {{42, "5"}, "General Transaction Entry - Current Year on Period 1"},
        {{"CY", 13}, "General Transaction Entry - Current Year on Period 1"},
        {{}, "General Transaction Entry - Current Year on Period 1"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, open(c.parameters));
        EXPECT_EQ(c.caption, form_->windowTitle());
    }
}

TEST_F(Gl110Test, ANewLineRecallsTheLastAcceptedValues) {
    openNew();
    type({Date::today(), kBank, "10.00", kSales, "10.00", "WEEKLY DEPOSIT", "", "S-1234"});
    click("cmdNew");
    EXPECT_EQ(Date::today(), box("txtDate")->value()->asDate());
    // The date is offered again at once, but the description starts blank; Return in the empty box
    // brings back the last accepted text.
    EXPECT_EQ("", text("txtDescription"));
    QTest::keyClick(box("txtDescription"), Qt::Key_Return);
    EXPECT_EQ("WEEKLY DEPOSIT", text("txtDescription"));
    QTest::keyClick(box("txtControlNo"), Qt::Key_Return);
    EXPECT_EQ("S-1234", text("txtControlNo"));
    QTest::keyClick(combo("cboType"), Qt::Key_Return);
    EXPECT_EQ("J/E", combo("cboType")->value());

    // A right click on the date opens the date picker; what it gives
    // replaces the date, a cancelled picker leaves it.
    const Date chosen = Date::today().addDays(1 - Date::today().day());
    for (const bool cancel : {false, true}) {
        // Queued before the picker opens, because the request below does not return until the
        // picker has closed.
        QTimer::singleShot(0, [&] {
            auto* picker = qobject_cast<shell::ui::calc_dt*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, picker);
            EXPECT_EQ("GENERAL TRANSACTION ENTRY", picker->windowTitle());
            if (cancel) {
                picker->cancel();
                return;
            }
            picker->calendar()->setSelectedDate(QDate(chosen.year(), chosen.month(), chosen.day()));
            picker->choose();
        });
        // The signal a right click leads to is sent directly. After the second pass the date must
        // still be the one chosen in the first.
        emit box("txtDate")->customContextMenuRequested({});
        EXPECT_EQ(chosen, box("txtDate")->value()->asDate());
    }
}

TEST_F(Gl110Test, DatesShowFourDigitYearsAndTheListingEightLinesWithItsAmountsToTheRight) {
    openNew();
    // The form has to be shown before widths and heights can be measured.
    form_->show();
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    click("cmdNew");
    EXPECT_EQ(today, text("txtDate"));
    type({Date::today(), kBank, "1234.50", kSales, "1234.50", "OPENING CASH FROM OWNER"});
    const cgrid* grid = child<cgrid>("grdListing");
    const QAbstractItemModel* listing = grid->model();
    EXPECT_EQ(today, listing->index(0, 0).data().toString());
    // Columns 4 and 6 hold the debit and the credit amount.
    for (int column : {4, 6}) {
        EXPECT_EQ("1234.50", listing->index(0, column).data().toString().trimmed());
        // The alignment value may hold a vertical flag as well, so the right flag is picked out
        // and not compared whole.
        EXPECT_TRUE(listing->index(0, column).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    }
    const QString description = listing->index(0, 2).data().toString().trimmed();
    EXPECT_LE(grid->fontMetrics().horizontalAdvance(description), grid->columnWidth(2));
    // Room for eight rows is measured on the viewport, which leaves out the header and the frame.
    EXPECT_GE(grid->viewport()->height(), 8 * grid->verticalHeader()->defaultSectionSize());
}

// The account lists are made when first wanted: an account chosen before
// then is the whole list's row, and the whole list is the company's active
// accounts by code, then the blank row.
TEST_F(Gl110Test, AnAccountChosenBeforeTheListIsMadeIsTheWholeListsRow) {
    // An inactive account whose code would sort among the others, to show that it is left out of
    // the list and cannot be chosen.
    add("gl001", {{"gl100", Value::character(kCompany)},
                  {"gl101", Value::character("0500")},
                  {"gl102", Value::character("PETTY CASH")},
                  {"gl1d8", Value::logical(true)}});
    QList<QStringList> whole;
    std::vector<std::pair<std::string, std::string>> active;
    // The expected list is built from the table itself, so it follows the test company's chart. A
    // row shows the code padded to eight, two blanks and the name, and has the bare code as its
    // value.
    for (const Row& r : rows("gl001"))
        if (utf8::trimRight(r.at("gl100").asString()) == kCompany && !r.at("gl1d8").asBool())
            active.emplace_back(std::string(utf8::trimRight(r.at("gl101").asString())),
                                std::string(utf8::trimRight(r.at("gl102").asString())));
    std::sort(active.begin(), active.end());
    for (const auto& [code, name] : active)
        whole << QStringList{QString::fromStdString(utf8::padRight(code, 8) + "  " + name),
                             QString::fromStdString(code)};
    whole << QStringList{QString(), QString()};
    // Guards the comparison itself: with next to no accounts the loops below would prove little.
    ASSERT_GT(whole.size(), 3);
    openNew();
    click("cmdNew");
    for (const char* name : {"cboDebit", "cboCredit"}) {
        SCOPED_TRACE(name);
        ccombobox* box = combo(name);
        EXPECT_FALSE(box->setValue("0500"));  // inactive
        EXPECT_FALSE(box->setValue("999999"));
        // All of this runs before the list is opened for the first time. Each choice must already
        // give the same text and code as the full list will.
        for (const QStringList& row : whole) {
            ASSERT_TRUE(box->setValue(row[1])) << row[1].toStdString();
            EXPECT_EQ(row, box->rows().value(box->currentIndex()));
        }
        // Opening the list is what fills it; closing it again leaves the rows to be compared,
        // order included.
        box->showPopup();
        box->hidePopup();
        EXPECT_EQ(whole, box->rows());
    }
}

TEST_F(Gl110Test, KeysStepThroughAClosedAccountBoxAndAChoiceInTheListMovesToTheAmount) {
    openNew();
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    click("cmdNew");
    ccombobox* debit = combo("cboDebit");
    debit->setFocus();
    // Home goes to the first account and Down to the second, with the list closed. The focus
    // stays, since a user stepping with the keys may want to go on.
    QTest::keyClick(debit, Qt::Key_Home);
    QTest::keyClick(debit, Qt::Key_Down);
    EXPECT_EQ(QString(kReceivable), debit->value());
    EXPECT_TRUE(debit->hasFocus());
    EXPECT_TRUE(enabled("txtDebitAmount"));

    ccombobox* credit = combo("cboCredit");
    credit->setFocus();
    credit->showPopup();
    QAbstractItemView* list = credit->view();
    // The row's text is the code followed by the name, so the account is found by how the text
    // begins.
    const QModelIndex expense =
        list->model()->index(credit->findText(kExpense, Qt::MatchStartsWith), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(expense).center());
    EXPECT_EQ(QString(kExpense), credit->value());
    // Picking from the open list counts as a finished choice, so the focus goes straight to the
    // amount.
    EXPECT_EQ(box("txtCreditAmount"), form_->focusWidget());
}

TEST_F(Gl110Test, ReachingAcceptWithoutTheChequeNumberOfACheckLineMovesToTheNumber) {
    openNew();
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    type({Date::today(), kExpense, "80.00", kBank, "80.00", "OFFICE SUPPLIES"}, false);
    ASSERT_TRUE(child<ccheckbox>("chkCheck")->isChecked());
    QWidget* accept = child<QWidget>("cmdAccept");
    accept->setFocus();
    // Accept passes the focus on to the missing number, so the user need not press the button to
    // learn what is lacking.
    EXPECT_EQ(box("txtCheckNo"), form_->focusWidget());

    // With its number the line may be accepted from the button.
    box("txtCheckNo")->setValue(Value::character("000778"));
    accept->setFocus();
    EXPECT_EQ(accept, form_->focusWidget());
    // Space presses the button that has the focus, so this also shows that Accept really kept it.
    QTest::keyClick(accept, Qt::Key_Space);
    EXPECT_EQ(1, listed());
}

// Cancel on a new batch with nothing in it leaves without a question; with
// a description typed into a line it asks first, and No stays.
TEST_F(Gl110Test, TheScreenOpensThroughDoFormAndCancelLeavesIt) {
    for (bool typed : {false, true}) {
        if (typed) {
            // Two answers for two clicks on cmdCancel: the first No keeps the screen, the Yes then
            // closes it.
            messages.expect("ARE YOU SURE YOU WANT TO CANCEL and EXIT?", mb::kAnswerNo);
            messages.expect("ARE YOU SURE YOU WANT TO CANCEL and EXIT?", mb::kAnswerYes);
        }
        bool shown = false;
        bool stayed = false;
        // DoForm does not return until the screen has closed, so everything done to the screen is
        // queued before the call.
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<gl_frm2*>(QApplication::activeModalWidget());
            shown = form != nullptr;
            if (!form) return;
            auto* cancel = form->findChild<QPushButton*>("cmdCancel");
            if (typed) {
                form->findChild<QPushButton*>("cmdNew")->click();
                // The text is typed by keystrokes, as a user would enter it. The line is not
                // accepted, and still counts as something that would be lost.
                QTest::keyClicks(form->findChild<QLineEdit*>("txtDescription"), "RENT");
                cancel->click();
                stayed = !form->isReleased();
            }
            cancel->click();
        });
        // With no parameters the screen opens on the current year and period one.
        const QVariant result = framework::ui::DoForm(context, "misc/gl110");
        EXPECT_TRUE(shown);
        // `stayed` is set only in the typed pass, after the No; in the other pass it must remain
        // false.
        EXPECT_EQ(typed, stayed);
        // No scripted answer may be left over, so the typed pass really did ask twice.
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_TRUE(rows("gl003").empty());
        (void)result;
    }
}

}  // namespace
}  // namespace torq::ledger::testing

// The journal entry setup driven headless: what it opens with, the batch box,
// and OK opening the entry for a new batch, modifying a batch with its
// questions, or deleting it.
#include "ledger/ui/gl100.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "ledger/fiscal_year.h"
#include "ledger/post_gl_batch.h"
#include "platform/report/preview_dialog.h"
#include "platform/testing/program_files.h"
#include "shell/screen_registry.h"
#include "support/journal_company.h"

namespace torq::ledger::testing {
namespace {

namespace mb = framework::mb;
using framework::testing::ScriptedMessages;
using framework::testing::TestApplication;
using framework::ui::ccheckbox;
using framework::ui::ctextbox;
using ui::gl100;

// Drives the journal entry setup form without a user: a test prepares rows, rights and scripted
// answers, opens the form, sets its controls and calls ok(), then looks at what followed. The
// outcome is read from the recorded openings of the entry screen, the messages shown, the rows
// left in the journal tables, the pages of a preview and whether the form has released itself.
// Rights and company records have to be set before open(), and an answer has to be scripted before
// the step that asks for it. The form works through pointers to the fixture's own members, so it
// must be gone before they are.
class Gl100Test : public JournalCompany {
  protected:
    Gl100Test() {
        ui::registerGl100Form(registry);
        // The entry screen is only watched: what it is opened with.
        registry.add("misc/gl110",
                     [this](const framework::ui::FormContext&,
                            QVariant* argument) -> framework::ui::cbaseform* {
                         // An opening without an argument is kept as an empty list, so it still
                         // counts as one. Returning no form means there is no entry screen to
                         // close afterwards.
                         entries.push_back(argument ? argument->toList() : QVariantList{});
                         return nullptr;
                     });
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealername = "TEST MOTORS";
        // Twenty-seven zeros and a one: position 28 is the only right granted, and it is the one
        // that allows modifying and deleting.
        signIn("CLERK", std::string(27, '0') + "1");
        context.app = &app;
        context.messages = &messages;
        context.location = &location();
        context.forms = &registry;
    }
    // `entries` is declared after form_ and would be destroyed before it. Closing here ends the
    // form while every member is still alive.
    ~Gl100Test() override { close(); }

    void signIn(const char* user, const std::string& rights) {
        app.appGlobals.gcid = user;
        app.appGlobals.gcaccessoptions = QString::fromStdString(rights);
    }

    // Closes any form still open, so a test can open repeatedly. Returns null when start()
    // refuses. The pointer belongs to form_ and holds until the next open() or close().
    gl100* open() {
        close();
        form_.reset(static_cast<gl100*>(registry.create("misc/gl100", context, nullptr)));
        if (!form_->start()) form_.reset();
        return form_.get();
    }
    // A form that has released itself is not released twice. It stays allocated until the reset
    // here, which is what lets a test ask isReleased() after ok().
    void close() {
        if (form_ && !form_->isReleased()) form_->release();
        form_.reset();
    }

    // The name must belong to a child of type W or of a class derived from it; otherwise the
    // failure names the child that was not found.
    template <class W>
    W* child(const char* name) const {
        W* w = form_->findChild<W*>(name);
        EXPECT_NE(nullptr, w) << name;
        return w;
    }
    ccheckbox* check(const char* name) const { return child<ccheckbox>(name); }

    // Batch mode with a batch number typed and left.
    void chooseBatch(const QString& batch) {
        check("chkEditOptions")->setChecked(true);
        child<ctextbox>("txtBatch")->setText(batch);
        form_->leaveBatch();
    }

    // Posts through post_gl_batch, unlike addUnbalancedLine, and returns the number the batch was
    // given. Its one entry of 100.00 becomes two rows, a debit and a credit, hence the 2 that the
    // tests expect from liveLines. Current-year rows are looked for in gl003, previous-year rows
    // in gl004.
    std::string post(FiscalYear year, int period) {
        GlBatch b;
        b.year = year;
        b.period = period;
        b.lines = {batchLine(kExpense, kBank, "100.00")};
        const PostingResult r = post_gl_batch(session(), postingContext(), b);
        EXPECT_TRUE(r.posted);
        return r.batchNumber;
    }
    // One value serves both sides, so the entry always balances.
    static EntryLine batchLine(const char* debit, const char* credit, const char* value) {
        EntryLine l;
        l.date = Date::today();
        l.description = "TEST";
        l.debitAccount = debit;
        l.debitAmount = amount(value);
        l.creditAccount = credit;
        l.creditAmount = amount(value);
        return l;
    }
    // The batch column is gl308 in gl003 and gl408 otherwise, so this serves gl003 and gl004 only.
    size_t liveLines(const std::string& table, const std::string& batch) const {
        size_t n = 0;
        for (const Row& r : rows(table))
            if (r.at(table == "gl003" ? "gl308" : "gl408").asString() == batch) ++n;
        return n;
    }

    // The listings' layouts in the installation's output folder.
    void installLayouts() const {
        namespace fs = std::filesystem;
        // Needed before any step that shows a preview. Copying over existing files lets it be
        // repeated on the same folder.
        const fs::path programFiles = torq::testing::programFiles();
        fs::create_directories(root() / "output");
        for (const char* name : {"gl100.lay", "gl100a.lay", "gl100b.lay", "gl300x.lay"})
            fs::copy_file(programFiles / "output" / name, root() / "output" / name,
                          fs::copy_options::overwrite_existing);
    }
    // The pages of the preview that `action` shows, closed at once; 0 when
    // none is shown.
    static int previewPages(const std::function<void()>& action) {
        // A modal preview keeps `action` from returning, so its closing is arranged beforehand:
        // the timer fires in the preview's own event loop, takes the page count and closes it, and
        // `action` can go on.
        int pages = 0;
        QTimer::singleShot(0, [&] {
            if (auto* preview =
                    qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget())) {
                pages = preview->pageCount();
                preview->close();
            }
        });
        action();
        // When no preview came up the timer may still be waiting. It has to run now, since it
        // writes to `pages`, which ends with this function.
        QApplication::processEvents();
        return pages;
    }
    // A journal line of the current year written as posted, debit only.
    void addUnbalancedLine(const char* batch, int period) const {
        // Written past the posting, with 7.25 on the debit side and no row against it. The period
        // is the caller's choice.
        add("gl003", {{"gl300", Value::character(kCompany)},
                      {"gl301", Value::character(kExpense)},
                      {"gl302", Value::numeric(Decimal::fromInt(period))},
                      {"gl307", Value::numeric(amount("7.25"))},
                      {"gl308", Value::character(batch)}});
    }

    TestApplication app;
    ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    // Holds plain pointers to app, messages and registry, and is filled once in the constructor
    // for every form opened.
    framework::ui::FormContext context;
    std::unique_ptr<gl100> form_;
    // One list for each opening of the entry screen: the year code and the period, followed for a
    // modified batch by its number and the code of the year it was posted in.
    std::vector<QVariantList> entries;
};

TEST_F(Gl100Test, OpeningTakesItsPeriodFromTheCompanysOwnRecord) {
    const struct {
        int stored;
        int shown;
    } cases[] = {{7, 7}, {12, 12}, {13, 1}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        change("gl005", 1, {{"gl501", Value::numeric(Decimal::fromInt(c.stored))}});
        ASSERT_NE(nullptr, open());
        EXPECT_EQ("TEST MOTORS", form_->windowTitle());
        EXPECT_EQ(c.shown, child<framework::ui::cspinner>("spn_period")->value());
        EXPECT_EQ("CURRENT YEAR", form_->yearText());
    }
}

TEST_F(Gl100Test, ACompanyWithoutItsOwnIntegrationRecordIsRefused) {
    // Gives the one integration record to another company, so none is left for the signed-in one.
    // start() then fails and open() returns null.
    change("gl005", 1, {{"gl500", Value::character("ZZZ")}});
    messages.expect("YOU MAY NOT PROCEED DUE TO {INTEGRATION=OFF}", mb::kAnswerOk);
    EXPECT_EQ(nullptr, open());
}

TEST_F(Gl100Test, TheOlderYearsAreTheSupervisorsAndChangesNeedPosition28) {
    const struct {
        const char* user;
        std::string rights;
        bool olderYears;
        bool changes;
    } cases[] = {{"CLERK", std::string(27, '1') + "0", false, false},
                 {"CLERK", std::string(27, '0') + "1", false, true},
                 {"SUPERVISOR", "", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user + c.rights);
        signIn(c.user, c.rights);
        ASSERT_NE(nullptr, open());
        EXPECT_EQ(c.olderYears, child<QRadioButton>("Option1")->isEnabled());
        EXPECT_EQ(c.olderYears, child<QRadioButton>("Option2")->isEnabled());
        EXPECT_EQ(c.changes, check("chkModify")->isEnabled());
        EXPECT_EQ(c.changes, check("chkDelete")->isEnabled());
    }
}

TEST_F(Gl100Test, TheLabelAndYearTextFollowTheYearOption) {
    ASSERT_NE(nullptr, open());
    form_->changePeriod(3);
    // Always two digits, so 2005 gives "05". The neighbouring years are formed before the
    // remainder is taken: the year before 2000 gives 99, not -1.
    const QString yy = QString::number(Date::today().year() % 100).rightJustified(2, '0');
    const QString last = QString::number((Date::today().year() - 1) % 100).rightJustified(2, '0');
    const QString next = QString::number((Date::today().year() + 1) % 100).rightJustified(2, '0');
    EXPECT_EQ("MAR'" + yy, form_->periodLabel());
    form_->chooseYear(2);
    EXPECT_EQ("MAR'" + last, form_->periodLabel());
    EXPECT_EQ("PREVIOUS YEAR x1", form_->yearText());
    form_->chooseYear(3);
    EXPECT_EQ("MAR'" + next, form_->periodLabel());
    // The future year has no text of its own. Later tests use this: while the text is empty, OK on
    // the not-in-balance box does nothing.
    EXPECT_EQ("", form_->yearText());
}

TEST_F(Gl100Test, ABatchNumberOfOtherThanSixDigitsIsEmptied) {
    const struct {
        const char* typed;
        // What is left after leaving the box. "12 456" has six characters but one is a blank, so
        // it goes; "012345" keeps its leading zero, as the number is handled as text.
        const char* kept;
    } cases[] = {{"12345", ""}, {"12A456", ""}, {"12 456", ""}, {"012345", "012345"}, {"", ""}};
    ASSERT_NE(nullptr, open());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        chooseBatch(c.typed);
        EXPECT_EQ(c.kept, child<ctextbox>("txtBatch")->text());
    }
    // A wrong number is emptied without a message.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Gl100Test, OkWithoutABatchOpensTheEntryUnlessThePeriodIsClosed) {
    // The flag that closes period 3; period 4 is left alone and must still open.
    change("gl008", 1, {{"gl803", Value::logical(true)}});
    ASSERT_NE(nullptr, open());
    form_->changePeriod(3);
    messages.expect("FISCAL PERIOD #3 HAS BEEN PERMANENTLY CLOSED", mb::kAnswerOk);
    form_->ok();
    EXPECT_TRUE(entries.empty());
    // The refusal leaves the form open, so the same form can be tried again with period 4.
    EXPECT_FALSE(form_->isReleased());
    form_->changePeriod(4);
    form_->ok();
    ASSERT_EQ(1u, entries.size());
    // Two items only: a new batch has no number or year of its own to hand over.
    EXPECT_EQ((QVariantList{"CY", 4}), entries[0]);
    EXPECT_TRUE(form_->isReleased());
}

TEST_F(Gl100Test, APreviousYearBatchModifiedUnderTheCurrentYearAsksTheYearQuestion) {
    const std::string batch = post(FiscalYear::Previous, 5);
    ASSERT_NE(nullptr, open());
    // The period agrees with the batch, so the year is the only thing left to ask about.
    form_->changePeriod(5);
    chooseBatch(QString::fromStdString(batch));
    check("chkModify")->setChecked(true);
    messages.expect("FISCAL YEAR OF BATCH DOES NOT MATCH SELECTED FISCAL YEAR.", mb::kAnswerNo);
    form_->ok();
    // Answering No neither opens the entry nor closes the form, so OK can be pressed a second
    // time.
    EXPECT_TRUE(entries.empty());
    messages.expect("ARE YOU SURE YOU WANT TO MODIFY BATCH TO DIFFERENT FISCAL YEAR?",
                    mb::kAnswerYes);
    form_->ok();
    ASSERT_EQ(1u, entries.size());
    // The selected year and period come first, as the target; the batch and "LY", the year it was
    // posted in, say where it is to be fetched from.
    EXPECT_EQ((QVariantList{"CY", 5, QString::fromStdString(batch), "LY"}), entries[0]);
    // The second button is the default, so a bare Enter answers No.
    EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, messages.shown[0].type);
}

TEST_F(Gl100Test, ABatchInTwoPeriodsAsksThePeriodQuestionEvenFromOneOfThem) {
    const std::string batch = post(FiscalYear::Current, 5);
    // Record 2 is the credit row of the batch. Moved to period 6, it leaves the debit row in 5, so
    // the batch lies in both periods.
    change("gl003", 2, {{"gl302", Value::numeric(Decimal::fromInt(6))}});
    ASSERT_NE(nullptr, open());
    form_->changePeriod(5);
    chooseBatch(QString::fromStdString(batch));
    check("chkModify")->setChecked(true);
    messages.expect("FISCAL PERIOD OF BATCH DOES NOT MATCH SELECTED FISCAL PERIOD.",
                    mb::kAnswerYes);
    form_->ok();
    ASSERT_EQ(1u, entries.size());
    // The period handed over is the selected one, 5, although one of the rows lies in 6.
    EXPECT_EQ((QVariantList{"CY", 5, QString::fromStdString(batch), "CY"}), entries[0]);
}

TEST_F(Gl100Test, DeletingAsksFirstAndABatchOfAnotherYearIsDeletedThere) {
    const std::string current = post(FiscalYear::Current, 5);
    const std::string previous = post(FiscalYear::Previous, 5);
    ASSERT_NE(nullptr, open());
    form_->changePeriod(5);
    chooseBatch(QString::fromStdString(current));
    check("chkDelete")->setChecked(true);
    messages.expect("ARE YOU SURE YOU WANT TO DELETE?", mb::kAnswerNo);
    form_->ok();
    // No leaves both rows in place and the form open for the next try.
    EXPECT_EQ(2u, liveLines("gl003", current));
    messages.expect("ARE YOU SURE YOU WANT TO DELETE?", mb::kAnswerYes);
    form_->ok();
    EXPECT_EQ(0u, liveLines("gl003", current));
    EXPECT_EQ("Update Warning", messages.shown.back().title);
    EXPECT_TRUE(form_->isReleased());

    // The deletion released the form, so the second batch needs a new one.
    ASSERT_NE(nullptr, open());
    form_->changePeriod(5);
    chooseBatch(QString::fromStdString(previous));
    check("chkDelete")->setChecked(true);
    // For a batch of another year the mismatch and the confirmation come as a single question, so
    // one answer is enough.
    messages.expect(
        "FISCAL YEAR OF BATCH DOES NOT MATCH SELECTED FISCAL YEAR.\nARE YOU SURE YOU "
        "WANT TO DELETE?",
        mb::kAnswerYes);
    form_->ok();
    // The form still stands on the current year, yet the rows go from gl004, where the batch was
    // posted.
    EXPECT_EQ(0u, liveLines("gl004", previous));
    EXPECT_TRUE(entries.empty());
}

TEST_F(Gl100Test, OkTestsTheRightAgainBeforeItDeletes) {
    const std::string batch = post(FiscalYear::Current, 5);
    ASSERT_NE(nullptr, open());
    form_->changePeriod(5);
    chooseBatch(QString::fromStdString(batch));
    check("chkDelete")->setChecked(true);
    // The Delete box was enabled and checked while the right was still there, so only a test made
    // within ok() can notice the loss. It stops without a question.
    app.appGlobals.gcaccessoptions = QString(28, '0');  // taken away meanwhile
    form_->ok();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(2u, liveLines("gl003", batch));
}

// The main menu opens the setup for a new batch and, under a caption of
// their own, for its listings of the posted journal lines.
TEST_F(Gl100Test, TheMainMenuOpensTheSetupForEntryAndForTheListings) {
    shell::ScreenRegistry screens;
    ui::registerGl100Screen(screens);
    const std::vector<shell::ScreenEntry> found =
        screens.entries(shell::MenuFamily::Kovi, "Accounting");
    // Two menu entries lead to the same form class and differ in their captions.
    ASSERT_EQ(2u, found.size());
    EXPECT_EQ("General \\<Transaction Entry", found[0].caption);
    EXPECT_EQ("G/L Journal \\<Listings", found[1].caption);
    for (const shell::ScreenEntry& e : found) EXPECT_EQ("misc/gl100", e.formClass);
}

TEST_F(Gl100Test, OkWithABatchAloneReprintsItAndStaysOpen) {
    installLayouts();
    const std::string batch = post(FiscalYear::Current, 5);
    ASSERT_NE(nullptr, open());
    form_->changePeriod(5);
    // Neither Modify nor Delete is checked, which makes OK a reprint.
    chooseBatch(QString::fromStdString(batch));
    EXPECT_EQ(1, previewPages([&] { form_->ok(); }));
    EXPECT_FALSE(form_->isReleased());
    // The reprint's cursor must be closed again, as the form stays open and may build it anew for
    // the next batch.
    EXPECT_FALSE(session().isOpen("tmp_listing"));
    // A batch without lines shows nothing and says nothing.
    chooseBatch("999999");
    EXPECT_EQ(0, previewPages([&] { form_->ok(); }));
    EXPECT_FALSE(form_->isReleased());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(entries.empty());
    // Reprinting only reads: both rows of the batch are still there.
    EXPECT_EQ(2u, liveLines("gl003", batch));
}

TEST_F(Gl100Test, TheNotInBalanceBoxListsThePeriodAndClosesUnlessTheYearTextIsEmpty) {
    installLayouts();
    addUnbalancedLine("000042", 5);
    ASSERT_NE(nullptr, open());
    form_->chooseYear(3);  // "Future Year": no year text, nothing happens
    check("chkNOTinBalance")->setChecked(true);
    // The unbalanced line exists, but with the empty year text OK lists nothing and leaves the
    // form open.
    EXPECT_EQ(0, previewPages([&] { form_->ok(); }));
    EXPECT_FALSE(form_->isReleased());
    // Brings the year text back, and with it the listing.
    form_->chooseYear(1);
    form_->changePeriod(5);
    check("chkNOTinBalance")->setChecked(true);
    EXPECT_EQ(1, previewPages([&] { form_->ok(); }));
    EXPECT_TRUE(form_->isReleased());
    EXPECT_TRUE(entries.empty());
}

TEST_F(Gl100Test, FillingOneChoiceClearsTheOthers) {
    ASSERT_NE(nullptr, open());
    // Set without leaving the box, so the six-digit test does not run and the text is there to be
    // cleared by the next choice.
    child<ctextbox>("txtBatch")->setText("12345");
    check("chkModify")->setChecked(true);
    check("chkNOTinBalance")->setChecked(true);
    EXPECT_EQ("", child<ctextbox>("txtBatch")->text());
    EXPECT_FALSE(check("chkModify")->isChecked());
    // Delete clears the not-in-balance box, and the year text goes with it, which leaves the box
    // disabled.
    check("chkDelete")->setChecked(true);
    EXPECT_FALSE(check("chkNOTinBalance")->isChecked());
    EXPECT_EQ("", form_->yearText());
    EXPECT_FALSE(check("chkNOTinBalance")->isEnabled());

    // Choosing the year again makes the box available for the second half of the test.
    form_->chooseYear(1);
    check("chkNOTinBalance")->setChecked(true);
    chooseBatch("12345");  // not six digits: emptied, the box stays
    EXPECT_TRUE(check("chkNOTinBalance")->isChecked());
    // Six digits count as a choice: the box is cleared and the year text emptied, as with Delete.
    chooseBatch("123456");
    EXPECT_FALSE(check("chkNOTinBalance")->isChecked());
    EXPECT_EQ("", form_->yearText());
}

TEST_F(Gl100Test, TheExceptionBoxAsksFirstAndClosesAfterEitherAnswer) {
    installLayouts();
    // In period 2 while the form stands on 5: the search is not held to the selected period.
    addUnbalancedLine("000042", 2);
    for (const int answer : {mb::kAnswerNo, mb::kAnswerYes}) {
        SCOPED_TRACE(answer);
        ASSERT_NE(nullptr, open());
        form_->changePeriod(5);
        messages.expect("DO YOU WISH TO SEARCH FOR ALL JOURNAL ENTRYs WHERE DEBITs<>CREDITs?",
                        answer);
        // Drops the notices of earlier steps, so a "100%" found below comes from this click alone.
        messages.notices.clear();
        // The box acts on being clicked, without OK, so the click itself is what may show the
        // preview.
        EXPECT_EQ(answer == mb::kAnswerYes ? 1 : 0,
                  previewPages([&] { check("chkVerify")->click(); }));
        EXPECT_TRUE(form_->isReleased());
        EXPECT_EQ(answer == mb::kAnswerYes, messages.notices.contains("Percent complete: 100%"));
        EXPECT_EQ(QString("Warning"), messages.shown.back().title);
    }
}

TEST_F(Gl100Test, UnderTheFutureYearTheExceptionBoxDoesNothing) {
    installLayouts();
    addUnbalancedLine("000042", 2);
    ASSERT_NE(nullptr, open());
    form_->chooseYear(3);
    EXPECT_EQ(0, previewPages([&] { check("chkVerify")->click(); }));
    EXPECT_TRUE(messages.shown.empty());
    // The click does not leave the box checked either, so the form is as it was before.
    EXPECT_FALSE(check("chkVerify")->isChecked());
    EXPECT_FALSE(form_->isReleased());
}

TEST_F(Gl100Test, RangeModeWithNothingFilledOpensTheEntry) {
    ASSERT_NE(nullptr, open());
    check("chkRePrintOptions")->setChecked(true);
    // The form need not be on screen here. isVisibleTo() tells whether the child would show if the
    // form were, which isVisible() could not.
    EXPECT_TRUE(child<QWidget>("cntJournal")->isVisibleTo(form_.get()));
    EXPECT_FALSE(child<QWidget>("optiongroup1")->isVisibleTo(form_.get()));
    form_->ok();
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ("CY", entries[0][0].toString());
}

TEST_F(Gl100Test, TheRangeBoundsStayOrdered) {
    struct Case {
        const char* first;
        const char* last;
        // The bound that is left wins and the other one follows it. With 000009 and 000003,
        // leaving the first raises the last to 000009, and leaving the last lowers the first to
        // 000003. Bounds in order stay as they are, and an empty last bound takes the first, so
        // 000005 alone becomes 000005 to 000005.
        bool leaveFirst;
        const char* firstAfter;
        const char* lastAfter;
    };
    const Case cases[] = {
        {"000009", "000003", true, "000009", "000009"},
        {"000009", "000003", false, "000003", "000003"},
        {"000002", "000003", true, "000002", "000003"},
        {"000005", "", true, "000005", "000005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "-" + c.last);
        ASSERT_NE(nullptr, open());
        check("chkRePrintOptions")->setChecked(true);
        child<ctextbox>("txtBatch1")->setText(c.first);
        child<ctextbox>("txtBatch2")->setText(c.last);
        c.leaveFirst ? form_->leaveFirstBound() : form_->leaveLastBound();
        EXPECT_EQ(c.firstAfter, child<ctextbox>("txtBatch1")->text());
        EXPECT_EQ(c.lastAfter, child<ctextbox>("txtBatch2")->text());
    }
}

TEST_F(Gl100Test, TheJournalListClearsTheOtherChoicesAndClosesAfterItsPreview) {
    installLayouts();
    const std::string batch = post(FiscalYear::Current, 5);
    ASSERT_NE(nullptr, open());
    form_->changePeriod(5);
    check("chkRePrintOptions")->setChecked(true);
    child<ctextbox>("txtBatch")->setText("123456");
    check("chkNOTinBalance")->setChecked(true);
    // Checked after the batch and the not-in-balance box are filled, so that there is something
    // for it to clear.
    check("chkPeriod")->setChecked(true);
    EXPECT_EQ("", child<ctextbox>("txtBatch")->text());
    EXPECT_FALSE(check("chkNOTinBalance")->isChecked());
    // The year text is emptied here too, but unlike the not-in-balance listing the journal list
    // still runs on OK.
    EXPECT_EQ("", form_->yearText());
    EXPECT_EQ(1, previewPages([&] { form_->ok(); }));
    EXPECT_TRUE(form_->isReleased());
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(2u, liveLines("gl003", batch));
}

}  // namespace
}  // namespace torq::ledger::testing

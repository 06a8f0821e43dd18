// Payments by date: the print of the company's applications of a range by
// date then control number, the removal within the printed count, and the
// screen's two presses on the journal panel; another company's rows are
// never listed nor removed.
#include <gtest/gtest.h>

#include <filesystem>

#include "ledger/gl_update_panel.h"
#include "ledger/journal_hosts.h"
#include "payables/payments_by_date.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "support/pa_journal_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

// Rows go into pa005 through application(), and the tests then follow the value that ties the two
// steps together: print() hands back what pa400 found, and clear_payments_by_date takes it as the
// limit of what may be removed. The panel tests drive the same pair through PaymentsByDateHost,
// with the first press printing and the second removing. Printed output is read back from the ui's
// previews, stored rows from the table itself.
class PaymentsByDateTest : public PaJournalTest {
  protected:
    // Appends one pa005 row. The defaults give an application of kCompany to kVendor with a cheque
    // number, so a test names just the part it varies. An empty cheque stands for one still
    // queued, and the reference is built from the document, so 1000002 carries REF-1000002.
    long long application(const char* document, Date date, const char* amount,
                          const char* cheque = "1001", const std::string& company = kCompany,
                          const char* supplier = kVendor) {
        db::Cursor& a = session_->use("pa005", "setup");
        a.append({{"pa500", Value::character(company)},
                  {"pa501", Value::character(supplier)},
                  {"pa502", Value::character(document)},
                  {"pa503", Value::date(date)},
                  {"pa504", Value::numeric(money(amount))},
                  {"pa505", Value::character("CAN")},
                  {"pa506", Value::character(cheque)},
                  {"pa507", Value::numeric(Decimal::fromInt(7))},
                  {"pa508", Value::character(std::string("REF-") + document)},
                  {"pa509", Value::character("1010")}});
        // Read while the cursor is still open on the new row.
        const long long recno = a.recno();
        session_->close("setup");
        return recno;
    }
    // The documents of the live applications of `company`, in row order.
    std::vector<std::string> remaining(const std::string& company = kCompany) {
        std::vector<std::string> out;
        // Filtering on pa500 also drops removed rows, because the removal blanks that field.
        for (const auto& r : rows("pa005"))
            if (textOf(r.at("pa500")) == company) out.push_back(textOf(r.at("pa502")));
        return out;
    }
    // Empty when a date is missing or the company has no application in the range. Otherwise the
    // value is the bound to pass to the removal.
    std::optional<long long> print(Date start, Date end) {
        return pa400(*session_, company(), start, end, ui.listingPreview());
    }
    // Control numbers in the order the latest PA400 preview listed them, so a comparison checks
    // the sorting as well as the selection.
    std::vector<std::string> printed() {
        std::vector<std::string> out;
        for (const auto& r : ui.last("PA400").rows) out.push_back(r.at("pa502"));
        return out;
    }
    static Date june(int d) { return day(2024, 6, d); }
};

// The rows are entered as 1000003, 1000001, 1000002, so the expected 1000002, 1000003, 1000001
// matches neither entry order nor plain control number order. Both ends of the range count: 4 and
// 5 June are listed, while 1000008 on 6 June falls one day outside.
TEST_F(PaymentsByDateTest, ThePrintListsTheCompanysRangeByDateThenControlNumber) {
    application("1000003", june(4), "30.00");
    application("1000001", june(5), "10.00", "", kCompany, "GHOST");
    application("1000002", june(4), "20.00", "");
    application("1000009", june(4), "99.00", "1001", kOtherCompany);
    application("1000008", june(6), "88.00");
    ASSERT_TRUE(print(june(4), june(5)));
    EXPECT_EQ((std::vector<std::string>{"1000002", "1000003", "1000001"}), printed());
    const Shown shown = ui.last("PA400");
    EXPECT_EQ("PAYMENTS BY DATE", shown.header.at("rpt100"));
    EXPECT_EQ("MAPLE MOTORS", shown.header.at("rpt101"));
    EXPECT_EQ("Between 06/04/2024 AND 06/05/2024", shown.header.at("rpt103"));
    EXPECT_EQ("ACME SUPPLY", shown.rows[0].at("cname"));
    EXPECT_EQ(kVendor, shown.rows[0].at("vin"));
    EXPECT_EQ("", shown.rows[0].at("pa506"));  // a queued cheque: no number yet
    EXPECT_EQ("REF-1000002", shown.rows[0].at("pa508"));
    // A supplier not on file: its own code, no name.
    EXPECT_EQ("GHOST", shown.rows[2].at("vin"));
    EXPECT_EQ("", shown.rows[2].at("cname"));
}

TEST_F(PaymentsByDateTest, OneDayEmptyDatesAndAnEmptyRange) {
    application("1000001", june(4), "10.00");
    application("1000002", june(5), "20.00");
    ASSERT_TRUE(print(june(5), june(5)));
    EXPECT_EQ((std::vector<std::string>{"1000002"}), printed());
    // Forgets the preview of the one-day print, so that the closing check speaks for the empty
    // prints alone.
    ui.previews.clear();
    // An empty date is not an open end: with either one missing nothing is selected, although both
    // stored rows would fit an unbounded range.
    EXPECT_FALSE(print(Date(), june(5)));
    EXPECT_FALSE(print(june(5), Date()));
    EXPECT_FALSE(print(june(10), june(20)));
    // Only the other company has rows in the range: nothing for this one.
    application("1000003", june(15), "30.00", "1001", kOtherCompany);
    EXPECT_FALSE(print(june(10), june(20)));
    EXPECT_TRUE(ui.previews.empty());
}

// Each row left out of the removal has its own reason: 1000003 lies after the end date, 1000004
// belongs to the other company, and 1000005 is in range but was entered after the print.
TEST_F(PaymentsByDateTest, TheRemovalTakesThePrintedRowsOnly) {
    application("1000001", june(4), "10.00", "");
    application("1000002", june(5), "20.00");
    application("1000003", june(9), "30.00");
    application("1000004", june(4), "40.00", "1001", kOtherCompany);
    const auto bound = print(june(4), june(5));
    ASSERT_TRUE(bound);
    // Saved by another user after the report: beyond the count.
    application("1000005", june(4), "50.00");
    // The returned 2 stands for 1000001 and 1000002. Dates alone would also take 1000005, so the
    // bound from the print is what spares it.
    EXPECT_EQ(2, clear_payments_by_date(*session_, kCompany, june(4), june(5), *bound));
    EXPECT_EQ((std::vector<std::string>{"1000003", "1000005"}), remaining());
    EXPECT_EQ((std::vector<std::string>{"1000004"}), remaining(kOtherCompany));
    // A removed row keeps no company code.
    int blanked = 0;
    // The removed rows can still be read from the table, so they are counted by their blank pa500.
    // The number must agree with the count the removal returned.
    for (const auto& r : rows("pa005", true))
        if (textOf(r.at("pa500")).empty()) ++blanked;
    EXPECT_EQ(2, blanked);
}

TEST_F(PaymentsByDateTest, ThePanelRemovesAtOkOnlyWithUpdateJournalTicked) {
    struct Case {
        bool deleteJournal, updateJournal;
        // Survivors among the two applications entered before the first press. The one entered
        // between the presses is added at the comparison.
        size_t left;
    };
    // With neither box ticked, the first press prints and closes the panel. With the first box
    // alone, the second press closes it and removes nothing. With both, the second press removes
    // the two printed rows.
    for (const Case c : {Case{false, false, 2}, Case{true, false, 2}, Case{true, true, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.deleteJournal << c.updateJournal);
        application("1000001", june(4), "10.00");
        application("1000002", june(5), "20.00", "");
        PaymentsByDateHost host(company(), ui.listingPreview());
        ledger::GlUpdatePanel panel(*session_, ledger::journalHost("misc/pa400"), host, ui,
                                    panelCompany());
        panel.setStart(june(1));
        panel.setEnd(june(30));
        panel.setDeleteJournal(c.deleteJournal);
        panel.firstClick(0);
        if (c.deleteJournal) {
            ASSERT_EQ(ledger::GlUpdatePanel::Stage::Panel, panel.stage());
            EXPECT_EQ("N/A", panel.periodLabel());
            // 6 June lies inside the panel's range of 1 to 30 June, so this row stays because of
            // the bound kept from the first press, not because of its date.
            application("1000003", june(6), "30.00");  // after the report: stays
            panel.setUpdateJournal(c.updateJournal);
            panel.secondClick();
        }
        EXPECT_EQ(ledger::GlUpdatePanel::Stage::Closed, panel.stage());
        const size_t live = remaining().size();
        // The three cases give 2 + 0 = 2, 2 + 1 = 3 and 0 + 1 = 1.
        EXPECT_EQ(c.left + (c.deleteJournal ? 1 : 0), live);
        db::Cursor& a = session_->use("pa005", "wipe");
        // Every case reuses the same control numbers in the same table, so what is left must go
        // before the next one, or its rows would be counted again.
        for (a.goTop(); !a.eof(); a.skip()) a.markDeleted();
        session_->close("wipe");
    }
}

// Zero has a sentence of its own, one takes the singular, and more take the plural. No fixture is
// needed, since the text depends on the number alone.
TEST(PaymentsByDateText, TheStatusBarSaysHowManyApplicationsWereRemoved) {
    const struct {
        long long removed;
        const char* said;
    } cases[] = {{0, "Nothing removed."},
                 {1, "1 payment application removed from the journal."},
                 {3, "3 payment applications removed from the journal."}};
    for (const auto& c : cases) EXPECT_EQ(c.said, removedApplicationsText(c.removed));
}

// The end date is left unset. The press must leave the panel open, so the missing date can still
// be entered, and it neither prints nor shows a message.
TEST_F(PaymentsByDateTest, ThePanelDoesNothingWithoutBothDates) {
    application("1000001", june(4), "10.00");
    PaymentsByDateHost host(company(), ui.listingPreview());
    ledger::GlUpdatePanel panel(*session_, ledger::journalHost("misc/pa400"), host, ui,
                                panelCompany());
    panel.setStart(june(1));
    panel.setDeleteJournal(true);
    panel.firstClick(0);
    EXPECT_NE(ledger::GlUpdatePanel::Stage::Closed, panel.stage());
    EXPECT_TRUE(ui.previews.empty());
    EXPECT_TRUE(ui.messages.empty());
}

// The field being left is the one that is checked and emptied. The first half has a start of 10
// June against an end of 5 June, and the start goes. The second has an end of 1 May against a
// start of 1 June, and the end goes while the start is kept.
TEST_F(PaymentsByDateTest, ADatePairOutOfOrderIsCleared) {
    PaymentsByDateHost host(company(), ui.listingPreview());
    ledger::GlUpdatePanel panel(*session_, ledger::journalHost("misc/pa400"), host, ui,
                                panelCompany());
    panel.setEnd(june(5));
    panel.setStart(june(10));
    EXPECT_FALSE(panel.leaveStart());
    EXPECT_TRUE(panel.start().isEmpty());
    panel.setStart(june(1));
    panel.setEnd(june(10));
    EXPECT_TRUE(panel.leaveEnd());
    panel.setEnd(Date::fromYmd(2024, 5, 1));
    EXPECT_FALSE(panel.leaveEnd());
    EXPECT_TRUE(panel.end().isEmpty());
    EXPECT_EQ(june(1), panel.start());
}

TEST_F(PaymentsByDateTest, ThePdfShowsTheTitleTheRangeAndTheLines) {
    application("1000001", june(4), "12.34", "");
    // Same day as the first row, so its company is the one thing that can keep it out of the file.
    application("1000002", june(4), "99.99", "1001", kOtherCompany);
    const std::string pdf = (root_ / "pa400.pdf").string();
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    std::string shown;
    report::setMessageHook([&](report::MessageIcon, const std::string& title,
                               const std::string& m) { shown += title + ": " + m + "\n"; });
    // This callback takes the place of the preview the other tests use. It loads the layout pa400
    // names from the program's output folder and feeds it the rows behind the given alias, so the
    // real layout and the PDF writer are both exercised.
    const auto found =
        pa400(*session_, company(), june(1), june(30),
              [&](db::Session& s, const std::string& layout, const std::string& alias) {
                  report::OutputRequest request;
                  request.destination = report::Destination::Pdf;
                  request.fileName = pdf;
                  report::SessionData rows(s, alias);
                  EXPECT_EQ(report::OutputResult::Done,
                            report::runReport(store.load(layout), rows, request));
              });
    // The hook refers to the local string, so it is taken off before the assertion below, which
    // leaves the test at once when it fails.
    report::setMessageHook(nullptr);
    ASSERT_TRUE(found) << shown;
    const std::string text = torq::testing::pdfText(pdf);
    for (const char* phrase :
         {"PAYMENTS BY DATE", "MAPLE MOTORS", "Between 06/01/2024 AND 06/30/2024", "1000001",
          "ACME SUPPLY", "REF-1000001", "12.34"})
        EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
    EXPECT_EQ(std::string::npos, text.find("1000002")) << text;
}

}  // namespace
}  // namespace torq::payables

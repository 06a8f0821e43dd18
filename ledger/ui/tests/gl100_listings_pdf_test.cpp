// The four journal listings of the journal entry setup over their layouts,
// written to a PDF and read back: each shows its title, the company and its
// rows; the batch listing shows every amount whole.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>

#include "ledger/exception_listing.h"
#include "ledger/not_in_balance_listing.h"
#include "ledger/reprint_batchno.h"
#include "ledger/reprint_journal.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "support/journal_company.h"

namespace torq::ledger::ui {
namespace {

using namespace testing;

using torq::testing::pdfText;

// Checks the printed text of the journal listings, from table rows to the words of a PDF. A test
// writes gl003 rows, has a builder fill a cursor in a fresh session, selects that cursor, wraps it
// in SessionData and runs the layout over it, then searches what pdfText reads back. That order
// matters: the builder must have made the cursor before it is selected and read. Amounts, batches
// and texts are picked so that a phrase found in the PDF points to one row or one total.
class Gl100ListingsPdf : public JournalCompany {
  protected:
    void SetUp() override {
        // An empty hook takes the report messages during a test. It is installed through a free
        // function rather than on an object of this fixture, so TearDown must take it out again or
        // it would outlive the test.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    }
    void TearDown() override { report::setMessageHook(nullptr); }

    // Writes one gl003 row straight into the table, without posting, so nothing stops a batch from
    // being out of balance. The period is fixed at 4, which is why the builders here are called
    // with 4. A positive value is a debit and a negative one a credit. Without a description,
    // batch 000010 gives "LINE OF 000010", and its control text is "CTL000010".
    void addLine(const std::string& account, const std::string& batch, const char* value,
                 const std::string& description = {}) {
        add("gl003", {{"gl300", Value::character(kCompany)},
                      {"gl301", Value::character(account)},
                      {"gl302", Value::numeric(Decimal::fromInt(4))},
                      {"gl306", Value::character(description.empty() ? "LINE OF " + batch
                                                                      : description)},
                      {"gl307", Value::numeric(amount(value))},
                      {"gl308", Value::character(batch)},
                      {"gl311", Value::character("CTL" + batch)}});
    }
};

TEST_F(Gl100ListingsPdf, EachListingShowsItsTitleTheCompanyAndItsRows) {
    // Batch 000010 comes to 12.50 - 12.50 = 0 and batch 000020 to 7.25. The last two listings are
    // therefore checked for 000020 alone, while the journal list must show both.
    addLine(kExpense, "000010", "12.50");
    addLine(kBank, "000010", "-12.50");
    addLine(kExpense, "000020", "7.25");  // out of balance

    const ListingCompany company{kCompany, "MAPLE RIDGE MOTORS", "12 KING STREET EAST"};
    struct Case {
        std::string layout;
        // The cursor the builder leaves in the session: tmp_listing for the batch listing, detail1
        // for the others. It must agree with what `build` makes, as it is selected by this name.
        std::string alias;
        // Returns the number of rows built; zero or less ends the test before a report is run.
        std::function<long long(db::Session&)> build;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"gl100",
         "tmp_listing",
         [&](db::Session& s) {
             return reprint_batchno(s, company, FiscalYear::Current, 4, "000010");
         },
         {"General Transaction List", "000010", "LINE OF 000010", "12.50"}},
        {"gl100a",
         "detail1",
         [&](db::Session& s) {
             // Period 4 with both texts left empty: lines of batch 000010 and of batch 000020 are
             // expected, so neither text narrows the list here.
             return reprint_journal(s, company, FiscalYear::Current, {4, "", "", true});
         },
         {"Journal Entry List", "For PERIOD", "LINE OF 000010", "LINE OF 000020", "7.25"}},
        {"gl100b",
         "detail1",
         [&](db::Session& s) {
             return buildNotInBalanceListing(s, company, FiscalYear::Current, 4);
         },
         {"Not-In-Balance Listing", "[ CURRENT YEAR ]", "000020", "7.25"}},
        {"gl300x",
         "detail1",
         [&](db::Session& s) { return buildExceptionListing(s, company, FiscalYear::Current, 4); },
         {"Exception Listing", "Current Fiscal Year", "000020", "7.25", "CTL000020"}},
    };
    const report::LayoutStore store(
        {torq::testing::programFiles() / "output"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // Three of the four cases use the alias detail1, so each gets its own session and cannot
        // read the cursor of the case before it.
        auto s = newSession();
        // An ASSERT leaves the whole test, not just this turn of the loop: after a failed build
        // the remaining layouts are not tried.
        ASSERT_LT(0, c.build(*s));
        s->select(c.alias);
        report::SessionData rows(*s, c.alias);
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        // Named after the layout, so the four PDFs stand side by side under root() and none
        // replaces another.
        request.fileName = (root() / (c.layout + ".pdf")).string();
        ASSERT_EQ(report::OutputResult::Done,
                  report::runReport(store.load(c.layout), rows, request));
        const std::string text = pdfText(request.fileName);
        EXPECT_NE(std::string::npos, text.find(company.name)) << text;
        for (const std::string& phrase : c.shown)
            EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
    }
}

// The journal list ends with its debits and its credits totalled, each
// under its own column, so that a period is checked without adding by hand.
TEST_F(Gl100ListingsPdf, TheJournalEntryListTotalsItsDebitsAndItsCredits) {
    // The debits come to 12.50 + 7.25 = 19.75 and the credits to 12.50 + 1000.00 = 1012.50. Since
    // the two totals differ from each other and from every single amount, finding one of them
    // cannot be due to a line or to the other total.
    addLine(kExpense, "000010", "12.50");
    addLine(kBank, "000010", "-12.50");
    addLine(kExpense, "000020", "7.25");
    addLine(kBank, "000030", "-1000.00");
    const ListingCompany company{kCompany, "MAPLE RIDGE MOTORS", "12 KING STREET EAST"};
    auto s = newSession();
    // One row for each of the four lines written; the totals are not counted among them.
    ASSERT_EQ(4, reprint_journal(*s, company, FiscalYear::Current, {4, "", "", true}));
    s->select("detail1");
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    report::SessionData rows(*s, "detail1");
    report::OutputRequest request;
    request.destination = report::Destination::Pdf;
    request.fileName = (root() / "gl100a-totals.pdf").string();
    ASSERT_EQ(report::OutputResult::Done, report::runReport(store.load("gl100a"), rows, request));
    const std::string text = pdfText(request.fileName);
    // The first two are the totals, the last two amounts of single lines. Neither line amount is
    // contained in a total, so the plain text search does not mistake one for the other.
    for (const char* phrase : {"19.75", "1012.50", "7.25", "1000.00"})
        EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
    // A line's other side stays empty: no 0.00 beside an amount.
    EXPECT_EQ(std::string::npos, text.find(" 0.00")) << text;
}

// Each text of the journal listings stays inside its column, with room
// before the next one: pdftotext then reads every column as its own word,
// and a description that fills its column (a supplier's name and a
// document number) or is longer than it, or an account's long name, never
// reads as one with the account or the amount beside it.
TEST_F(Gl100ListingsPdf, EachTextStaysInsideItsColumn) {
    // The accounts get names of 39 and 38 characters, long enough that the journal list may cut
    // them; the expected words allow for that with their '*'.
    add("gl001", {{"gl100", Value::character(kCompany)},
                  {"gl101", Value::character("5210")},
                  {"gl102", Value::character("ADJUSTMENTS AND ALLOWANCES ON PURCHASES")}});
    add("gl001", {{"gl100", Value::character(kCompany)},
                  {"gl101", Value::character("2010")},
                  {"gl102", Value::character("NORTHERN PARTS PAYABLE - TRADE ACCOUNT")}});
    // The longer text starts with this one. A cut that left just these 28 characters would still
    // pass as a start of the longer text.
    const std::string filling = "NORTHERN PARTS LTD - 1000001";
    const std::string longer =
        "NORTHERN PARTS LTD - 1000001 - CREDIT NOTE FOR THE RETURNED BRAKE PADS AND ROTORS OF N-701";
    // Four rows, a debit and a credit for each description, in the order the expected lines are
    // given in. Each pair comes to 25.00 - 25.00 = 0, so batch 000040 balances and stays out of
    // the not-in-balance listing. These rows carry a date and "ADJ", which addLine leaves unset.
    for (const std::string& description : {filling, longer})
        for (const auto& [account, value] : {std::pair{"5210", "25.00"}, {"2010", "-25.00"}})
            add("gl003", {{"gl300", Value::character(kCompany)},
                          {"gl301", Value::character(account)},
                          {"gl302", Value::numeric(Decimal::fromInt(4))},
                          {"gl304", Value::date(Date::fromYmd(2024, 4, 15))},
                          {"gl305", Value::character("ADJ")},
                          {"gl306", Value::character(description)},
                          {"gl307", Value::numeric(amount(value))},
                          {"gl308", Value::character("000040")},
                          {"gl311", Value::character("CTL000040")}});
    // Has no "ADJ", so the marker of the journal list passes over it. It is the one line expected
    // in the not-in-balance listing.
    addLine("5210", "000050", "7.25");  // out of balance
    const ListingCompany company{kCompany, "MAPLE RIDGE MOTORS", "12 KING STREET EAST"};
    // The words the lines holding `marker` must read as, in order, after
    // the date when `dated`; a word ending in '*' is a text cut at its
    // column, read as any start of it.
    using Words = std::vector<std::string>;
    struct Case {
        std::string layout;
        std::string alias;
        std::function<long long(db::Session&)> build;
        std::string marker;
        bool dated;
        std::vector<Words> lines;
    };
    const std::string names[] = {"ADJUSTMENTS AND ALLOWANCES ON PURCHASES*",
                                 "NORTHERN PARTS PAYABLE - TRADE ACCOUNT*"};
    const std::vector<Case> cases = {
        {"gl100a",
         "detail1",
         [&](db::Session& s) {
             return reprint_journal(s, company, FiscalYear::Current, {4, "", "", true});
         },
         " ADJ ",
         true,
         {{"ADJ", filling, "5210", names[0], "25.00", "000040", "CTL000040"},
          {"ADJ", filling, "2010", names[1], "25.00", "000040", "CTL000040"},
          {"ADJ", longer + "*", "5210", names[0], "25.00", "000040", "CTL000040"},
          {"ADJ", longer + "*", "2010", names[1], "25.00", "000040", "CTL000040"}}},
        {"gl100",
         "tmp_listing",
         [&](db::Session& s) {
             // The batch listing has a debit side and a credit side, each with account and amount.
             // The side a line does not use is filled with eight and thirteen asterisks, so a
             // debit reads 5210, 25.00, asterisks and a credit has the asterisks first.
             return reprint_batchno(s, company, FiscalYear::Current, 4, "000040");
         },
         " ADJ ",
         true,
         {{"ADJ", filling, "5210", "25.00", "********", "*************", "CTL000040"},
          {"ADJ", filling, "********", "*************", "2010", "25.00", "CTL000040"},
          {"ADJ", longer + "*", "5210", "25.00", "********", "*************", "CTL000040"},
          {"ADJ", longer + "*", "********", "*************", "2010", "25.00", "CTL000040"}}},
        {"gl100b",
         "detail1",
         [&](db::Session& s) {
             return buildNotInBalanceListing(s, company, FiscalYear::Current, 4);
         },
         "000050",
         false,
         {{"000050", "7.25", "4", "[ CURRENT YEAR ]"}}},
    };
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        auto s = newSession();
        ASSERT_LT(0, c.build(*s));
        s->select(c.alias);
        report::SessionData rows(*s, c.alias);
        report::OutputRequest request;
        request.destination = report::Destination::Pdf;
        request.fileName = (root() / (c.layout + "-columns.pdf")).string();
        ASSERT_EQ(report::OutputResult::Done,
                  report::runReport(store.load(c.layout), rows, request));
        const std::string text = pdfText(request.fileName);
        // The detail lines, cut into words at every run of two blanks or more.
        std::vector<Words> printed;
        // Single blanks inside a description keep it one word. Two columns with fewer than two
        // blanks between them would come out as one word too, and the line would then have a word
        // less than expected.
        for (const QString& line : QString::fromStdString(text).split('\n')) {
            if (!line.contains(QString::fromStdString(c.marker))) continue;
            Words words;
            for (const QString& w : line.split(QRegularExpression(" {2,}"), Qt::SkipEmptyParts))
                words.push_back(w.trimmed().toStdString());
            // The date comes first on these lines and is not compared, only dropped.
            if (c.dated && !words.empty()) words.erase(words.begin());
            printed.push_back(words);
        }
        // Must hold before the loop below, which reads printed[i] for each expected line.
        ASSERT_EQ(c.lines.size(), printed.size()) << text;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const Words& want = c.lines[i];
            const Words& got = printed[i];
            // With equal sizes established first, got[k] is valid for every k of `want`; a
            // difference in size skips the loop altogether.
            bool same = want.size() == got.size();
            for (size_t k = 0; same && k < want.size(); ++k) {
                const std::string& w = want[k];
                // For a word with a final '*', the printed text must be a start of it: "NORTHERN
                // PARTS LTD" passes for the longer description, "PARTS LTD" does not. The two runs
                // of asterisks also end in '*' but are real printed text, so they are compared
                // exactly.
                same = w.size() > 1 && w.back() == '*' && w != "********" && w != "*************"
                           ? !got[k].empty() && w.compare(0, got[k].size(), got[k]) == 0
                           : got[k] == w;
            }
            // The brackets show in the failure message where the line was split, which tells
            // merged columns from wrong text.
            std::string shown;
            for (const std::string& w : got) shown += "[" + w + "]";
            EXPECT_TRUE(same) << "line " << i << ": " << shown << "\n" << text;
        }
    }
}

TEST_F(Gl100ListingsPdf, TheBatchListingShowsEachLinesAmountWhole) {
    // Amounts padded to their thirteen characters, the widest among them,
    // and the asterisks of the other side, each on its own line.
    const struct {
        // Also the key by which the printed line is found again, so no description may be
        // contained in another.
        const char* description;
        const char* account;
        const char* value;
        // The amount as printed: a credit of -90.00 appears as 90.00, its side telling the sign.
        const char* shown;
    } lines[] = {{"LABOUR AND PARTS", kExpense, "115.00", "115.00"},
                 {"LABOUR SALES", kBank, "-90.00", "90.00"},
                 {"PARTS SALES", kBank, "-25.00", "25.00"},
                 {"A WIDE DEBIT", kExpense, "123456789.12", "123456789.12"},
                 {"A WIDE CREDIT", kBank, "-123456789.12", "123456789.12"}};
    // The batch balances: 115.00 - 90.00 - 25.00 = 0, and the two wide amounts cancel out.
    for (const auto& l : lines) addLine(l.account, "000030", l.value, l.description);
    const ListingCompany company{kCompany, "MAPLE RIDGE MOTORS", "12 KING STREET EAST"};
    auto s = newSession();
    ASSERT_LT(0, reprint_batchno(*s, company, FiscalYear::Current, 4, "000030"));
    s->select("tmp_listing");
    report::SessionData rows(*s, "tmp_listing");
    report::OutputRequest request;
    request.destination = report::Destination::Pdf;
    request.fileName = (root() / "gl100_amounts.pdf").string();
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    ASSERT_EQ(report::OutputResult::Done, report::runReport(store.load("gl100"), rows, request));
    const QStringList listed = QString::fromStdString(pdfText(request.fileName)).split('\n');
    for (const auto& l : lines) {
        SCOPED_TRACE(l.description);
        QString line;
        for (const QString& t : listed)
            if (t.contains(l.description)) line = t;
        ASSERT_FALSE(line.isEmpty());
        // The amount whole, followed by a blank or the line's end.
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        // Compares with whole words of the line. An amount cut to "23456789.12", or run together
        // with the asterisks beside it, is not found.
        EXPECT_TRUE(words.contains(l.shown)) << line.toStdString();
        EXPECT_TRUE(words.contains("*************")) << line.toStdString();
    }
}

}  // namespace
}  // namespace torq::ledger::ui

// The receipt's print row: the amount in words and its cents, the marks of
// the payment kind, the vehicle lines and the receipt numbers of counter
// "010".
#include "platform/testing/program_files.h"
#include "service/ro_receipt.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "service/oe600.h"
#include "shell/counters.h"
#include "support/service_fixture.h"

namespace torq::service {
namespace {

using testing::kCompany;

// Fixture for the tests that print a receipt: facts() supplies one complete sample, and the column
// readers look at the row that fillReceipt or prepareReceipt leaves on the session's
// kReceiptCursor. They can therefore be called only between such a fill and closeReceipt.
class RoReceipt : public testing::ServiceTest {
  protected:
    ReceiptFacts facts(const char* amount) {
        ReceiptFacts f;
        f.company = kCompany;
        f.dealerName = "MAPLE MOTORS";
        f.address = "1 KING ST";
        // The trailing blanks are deliberate: the heading built from this must read "Tel: 555-1000
        // Fax: 555-2000", with the padding gone and two blanks between the parts.
        f.telephone = "555-1000   ";
        f.fax = "555-2000";
        f.document = "0000123";
        f.customerName = "JOHN DOE";
        f.amount = Decimal::parse(amount);
        f.modelYear = "2021";
        f.makeModel = "FORD F150";
        f.vin = "1FTFW1E50MFA00001";
        f.userId = "CLERK";
        f.printed = Date::fromYmd(2025, 3, 14);
        return f;
    }
    // Keeps the column's padding, for the amount in words, whose leading and trailing blanks are
    // part of the expected value.
    std::string column(const char* name) {
        return session_->cursor(kReceiptCursor).padded(name);
    }
    std::string trimmedColumn(const char* name) {
        return session_->cursor(kReceiptCursor).text(name);
    }
};

TEST_F(RoReceipt, TheAmountPrintsInWordsCentsAndFigures) {
    struct Case {
        const char* amount;
        const char* words;
        const char* cents;
        const char* figure;
    };
    // Whole cents of zero print as "XX", others as two digits. In the words, "and" stands between
    // hundreds and tens inside a group, so 7777777.77 has it twice, once in the thousands and once
    // in the units. Zero is the exception to the leading blank: "ZERO" starts the column.
    const Case cases[] = {
        {"1234.05", " ONE THOUSAND TWO HUNDRED and THIRTY FOUR ", "05", "1234.05"},
        {"250.00", " TWO HUNDRED and FIFTY ", "XX", "250.00"},
        {"0.00", "ZERO  ", "XX", "0.00"},
        {"7777777.77",
         " SEVEN MILLION SEVEN HUNDRED and SEVENTY SEVEN THOUSAND SEVEN HUNDRED and SEVENTY SEVEN ",
         "77", "7777777.77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        fillReceipt(*session_, facts(c.amount), 1000000);
        // Only the prefix as long as the expected text is compared, since the padded column may
        // run on with further blanks.
        EXPECT_EQ(std::string(c.words), column("rpt113").substr(0, std::string(c.words).size()));
        EXPECT_EQ(c.cents, trimmedColumn("rpt114"));
        EXPECT_EQ(c.figure, trimmedColumn("rpt115"));
        closeReceipt(*session_);
    }
}

TEST_F(RoReceipt, TheRowCarriesTheMarksVehicleAndCompany) {
    ReceiptFacts f = facts("10.00");
    // Index 3 puts the star in rpt107; rpt104 is read as well to show that another kind's mark
    // stays empty.
    f.paidBy[3] = true;  // Visa
    fillReceipt(*session_, f, 1234567);
    EXPECT_EQ("Tel: 555-1000  Fax: 555-2000", trimmedColumn("rpt102"));
    EXPECT_EQ("", trimmedColumn("rpt104"));
    EXPECT_EQ("*", trimmedColumn("rpt107"));
    EXPECT_EQ("1234567", trimmedColumn("rpt117"));
    // One column holds both vehicle lines, parted by a lone carriage return without a line feed.
    EXPECT_EQ("VEHICLE:  2021 FORD F150\rV.I.N.:  1FTFW1E50MFA00001", trimmedColumn("rpt116"));
    EXPECT_EQ("", trimmedColumn("rpt119"));
    closeReceipt(*session_);
}

TEST_F(RoReceipt, EachPrintTakesTheNextNumberAndTooLargeAnAmountTakesNone) {
    // A company with no counter yet starts at 1000000.
    EXPECT_EQ(1000000, prepareReceipt(*session_, facts("1234.05")));
    EXPECT_EQ("1000000", trimmedColumn("rpt117"));
    EXPECT_EQ(1000001, prepareReceipt(*session_, facts("1234.05")));
    // The amount is refused before the counter moves: the print after the exception gets 1000002,
    // directly after 1000001, so no number is lost.
    EXPECT_THROW(prepareReceipt(*session_, facts("100000000.00")), ValueError);
    EXPECT_EQ(1000002, prepareReceipt(*session_, facts("1.00")));
    // The stored value is replaced whatever it was. From 9999999 the numbering stays at seven
    // digits and starts over, and the next receipt is 1000001, not 1000000.
    db::changeCounter(*session_, shell::counterRow(kCompany, "010"),
                      [](std::optional<long long>) { return std::optional<long long>(9999999); });
    EXPECT_EQ(1000001, prepareReceipt(*session_, facts("1.00")));
    closeReceipt(*session_);
}

// A free function because the child process has no fixture. The company must be the same in both
// children, or they would draw from different counters.
ReceiptFacts childFacts() {
    ReceiptFacts f;
    f.company = kCompany;
    f.amount = Decimal::parse("10.00");
    return f;
}

// Opens the database on the root it is given and answers "print <n>" with
// the numbers of n receipts, one after the other, separated by blanks.
TORQ_CHILD(RoReceiptChild) {
    // Each child opens its own installation, location and session on the shared folder, so the two
    // compete through the database itself and not through objects in one process.
    db::Installation installation(folder, testing::serviceCatalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    using torq::testing::reply;
    // Sent only once the database is open, so the parent can wait for both children before giving
    // either one work.
    reply("ready");
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        int n = 0;
        // An unknown command or a missing count gets no reply at all; a parent waiting for one
        // would run into its timeout.
        if (command != "print" || !(words >> n)) return;
        std::string numbers;
        for (int i = 0; i < n; ++i)
            numbers += std::to_string(prepareReceipt(session, childFacts())) + " ";
        // The receipt is closed once after the loop, and the reply carries the whole batch in one
        // answer.
        closeReceipt(session);
        reply(numbers);
    });
}

TEST_F(RoReceipt, TwoCopiesPrintingAtOnceNeverShareANumber) {
    // The fixture's session is given up before the children open the same root, so nothing below
    // may use session_.
    session_.reset();
    const std::string helperFolder = root_.string();
    std::set<long long> numbers;
    size_t printed = 0;
    {
        torq::testing::ChildProcess first =
            torq::testing::startChild("RoReceiptChild", helperFolder);
        torq::testing::ChildProcess second =
            torq::testing::startChild("RoReceiptChild", helperFolder);
        ASSERT_EQ("ready", first.answer(std::chrono::seconds(60)));
        ASSERT_EQ("ready", second.answer(std::chrono::seconds(60)));
        // Both commands go out before either answer is read. Waiting for the first answer before
        // posting the second would run the batches one after the other, and the test would no
        // longer show anything about simultaneous printing.
        first.post("print 200");
        second.post("print 200");
        for (torq::testing::ChildProcess* child : {&first, &second}) {
            std::istringstream in(child->answer(std::chrono::seconds(240)));
            // The count grows with every number read, the set only with new ones, so a shared
            // number shows as a set smaller than 400.
            for (long long n; in >> n; ++printed) numbers.insert(n);
        }
    }
    EXPECT_EQ(400u, printed);
    EXPECT_EQ(400u, numbers.size());
    EXPECT_EQ(1000000, *numbers.begin());
    // With 400 distinct numbers, a lowest of 1000000 and a highest of 1000399 also prove that the
    // sequence has no gap.
    EXPECT_EQ(1000399, *numbers.rbegin());
}

TEST(InvoiceLayout, ByDealerTypeDraftFormsAndOption61) {
    const struct {
        const char* type;
        bool draft;
        bool option61;
        // For NV, UV and CY the draft form wins over option 61, as UV with both set gives OE200D.
        // RV and MA keep one layout whatever the flags. Blanks around the type are ignored, and an
        // unknown or empty type gives an empty name.
        const char* layout;
    } cases[] = {
        {"NV", false, false, "OE200B"}, {"UV", false, true, "OE200Bx"}, {"CY", false, false, "OE200B"},
        {"NV", true, false, "OE200D"},  {"UV", true, true, "OE200D"},   {"RV", false, true, "OE200F"},
        {"RV", true, false, "OE200F"},  {"MA", true, true, "OE200H"},   {"MA", false, false, "OE200H"},
        {"XX", false, false, ""},       {"", true, false, ""},          {" NV ", false, false, "OE200B"},
    };
    const std::filesystem::path output = torq::testing::programFiles() / "output";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string layout = invoiceLayout(c.type, c.draft, c.option61);
        EXPECT_EQ(c.layout, layout);
        if (!layout.empty()) {
            // The name must also match a .lay file in the program's output folder, so renaming a
            // layout on one side only fails here.
            EXPECT_TRUE(std::filesystem::exists(output / (layout + ".lay")));
        }
    }
}

TEST(PrintFilter, OnlyTheStrictFormIsTaken) {
    // The accepted form has 15 characters: "H" or a blank, the record number right-aligned in
    // eight, two blanks, then a four-digit year or four blanks. "H      37  2019" gives 37 and
    // 2019; without a year the result is 0. A number shifted one place left, a zero, a letter
    // among the digits or a character in the gap refuses the whole filter.
    const struct {
        const char* filter;
        long long recno;
        int year;  // -1: refused
    } cases[] = {
        {"H      37      ", 37, 0},  {"       37      ", 37, 0},  {"H      37    2019", -1, -1},
        {"H      37  2019", 37, 2019}, {"H     37       ", -1, -1}, {"X      37      ", -1, -1},
        {"H      3A      ", -1, -1}, {"H       0      ", -1, -1},  {"H      37  20A9", -1, -1},
        {"H      37 X    ", -1, -1}, {"", -1, -1},                 {"H12345678      ", 12345678, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        const auto parsed = parsePrintFilter(c.filter);
        if (c.year < 0) {
            EXPECT_FALSE(parsed);
            continue;
        }
        // Stops the test here on a refusal, because the next lines dereference the result.
        ASSERT_TRUE(parsed);
        EXPECT_EQ(c.recno, parsed->recno);
        EXPECT_EQ(c.year, parsed->year);
    }
}

}  // namespace
}  // namespace torq::service

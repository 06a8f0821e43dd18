// The payee book and the "+" suppliers of direct cheques: the code each
// addition takes, one book row per name with the latest address, and the
// picker's window of names.
#include "payables/payee_book.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

// Runs the payee functions against the fixture's database and reads the tables back to check what
// was written. A direct cheque payee can go two ways: add_to_supplier_file makes a new su001 row
// under the next plus code each time, while add_to_payee_book looks for the company and name in
// gl00a and writes over the row it finds. The picker tests fill the book first and then page
// through it with payeesAfter and payeesBefore, handing back the last row of one window to get the
// next. Several tests put rows under a second company to prove that the companies stay apart.
PayeeAddress payee(const std::string& name, const std::string& city = "TORONTO") {
    return {name, "12 KING ST", "SUITE 4", city, "ON", "CAD", "M5V 1A1"};
}

class PayeeBookTest : public PayableTest {
  protected:
    // Writes the row directly, with nothing but company and code, so a case can start from codes
    // that the addition itself would not hand out, such as +12AB.
    void addSupplier(const std::string& company, const std::string& code) {
        session_->use("su001", "add")
            .append({{"su100", Value::character(company)}, {"su101", Value::character(code)}});
        session_->close("add");
    }
    // Keeps the order of the rows, so comparing the names also checks the sorting.
    std::vector<std::string> namesOf(const std::vector<PayeeRow>& rows) {
        std::vector<std::string> out;
        for (const PayeeRow& r : rows) out.push_back(r.name);
        return out;
    }
};

TEST_F(PayeeBookTest, TheSupplierFileAdditionTakesTheNextPlusCode) {
    // The next code is one above the highest plus code made of digits. After +0001, +0002 and
    // +0007 comes +0008, so gaps are not filled; +12AB and +ABCD do not count as numbers.
    const struct {
        std::vector<const char*> codes;
        const char* added;
    } cases[] = {
        {{}, "+0001"},
        {{"+0001", "+0002", "+0007"}, "+0008"},
        {{"+12AB", "+ABCD"}, "+0001"},
        {{"+0003", "+12AB", "+ABCD", "ACME", "****1"}, "+0004"},
        {{"+9998"}, "+9999"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case in a company of its own, beside a neighbour's higher code.
        const std::string company = "P" + std::to_string(++n);
        SCOPED_TRACE(company);
        for (const char* code : c.codes) addSupplier(company, code);
        // The neighbour's company code begins with this one's. A lookup that compared only the
        // beginning would see +0500 and answer +0501 in the first case.
        addSupplier(company + "X", "+0500");
        const SupplierAddition added = add_to_supplier_file(*session_, company, payee("JOHN DOE"));
        EXPECT_EQ(c.added, added.code);
        EXPECT_EQ("", added.message);
        // Several cases end in the same code under different companies, so the rows found by code
        // are narrowed to this company before counting.
        int rowsOfCode = 0;
        for (const auto& row : rowsWhere("su001", "su101", c.added))
            rowsOfCode += textOf(row.at("su100")) == company;
        EXPECT_EQ(1, rowsOfCode);
    }
}

TEST_F(PayeeBookTest, ThePayeeGoesIntoTheSupplierRowWithEveryOtherFieldEmpty) {
    const SupplierAddition added =
        add_to_supplier_file(*session_, kCompany, payee("O'BRIEN & SONS"));
    ASSERT_EQ("+0001", added.code);
    const auto rows = rowsWhere("su001", "su101", "+0001");
    ASSERT_EQ(1u, rows.size());
    const std::map<std::string, std::string> expected = {
        {"su100", kCompany},     {"su101", "+0001"},   {"su102", "O'BRIEN & SONS"},
        {"su103", "12 KING ST"}, {"su104", "SUITE 4"}, {"su105", "TORONTO"},
        {"su106", "ON"},         {"su107", "CAD"},     {"su108", "M5V 1A1"}};
    // Walks every field of the stored row and not just the expected ones, so a value written to
    // some other column fails the test.
    for (const auto& [field, value] : rows[0]) {
        if (field == "_deleted") continue;
        const auto it = expected.find(field);
        if (it != expected.end())
            EXPECT_EQ(it->second, textOf(value)) << field;
        else
            EXPECT_TRUE(value.isEmpty()) << field << " [" << textOf(value) << "]";
    }
}

// The supplier file is not searched by name, unlike the payee book, so the same payee twice means
// two rows and two codes.
TEST_F(PayeeBookTest, ASupplierPayeeAddedAgainGetsANewCode) {
    EXPECT_EQ("+0001", add_to_supplier_file(*session_, kCompany, payee("ACME")).code);
    EXPECT_EQ("+0002", add_to_supplier_file(*session_, kCompany, payee("ACME")).code);
    EXPECT_EQ(2u, rowsWhere("su001", "su102", "ACME").size());
}

TEST_F(PayeeBookTest, TheLastCodeTakenRefusesWithAMessageAndAddsNothing) {
    addSupplier(kCompany, "+9999");
    const SupplierAddition added = add_to_supplier_file(*session_, kCompany, payee("LATE"));
    // An empty code is the sign of refusal and the message goes with it. The single row left is
    // the one the test put there.
    EXPECT_EQ("", added.code);
    EXPECT_NE("", added.message);
    EXPECT_EQ(1u, rows("su001").size());
}

TEST_F(PayeeBookTest, ThePayeeBookKeepsOneRowPerNameWithTheLatestAddress) {
    const long long first = add_to_payee_book(*session_, kCompany, payee("JOHN DOE", "OTTAWA"));
    const long long again = add_to_payee_book(*session_, kCompany, payee("JOHN DOE", "KINGSTON"));
    // The same record number from both calls means the second one wrote over the first row.
    EXPECT_EQ(first, again);
    // Another name, and the same name in the other company, are rows of their own.
    add_to_payee_book(*session_, kCompany, payee("JOHN DOES"));
    add_to_payee_book(*session_, kOtherCompany, payee("JOHN DOE"));
    const auto all = rows("gl00a");
    ASSERT_EQ(3u, all.size());
    const auto doe = rowsWhere("gl00a", "gla01", "JOHN DOE");
    ASSERT_EQ(2u, doe.size());
    for (const auto& row : doe) {
        // The other company's JOHN DOE still has the default city, so only this company's row is
        // checked for the latest address.
        if (textOf(row.at("gla00")) != kCompany) continue;
        EXPECT_EQ("12 KING ST", textOf(row.at("gla02")));
        EXPECT_EQ("SUITE 4", textOf(row.at("gla03")));
        EXPECT_EQ("KINGSTON", textOf(row.at("gla04")));
        EXPECT_EQ("ON", textOf(row.at("gla05")));
        EXPECT_EQ("CAD", textOf(row.at("gla06")));
        EXPECT_EQ("M5V 1A1", textOf(row.at("gla07")));
    }
}

TEST_F(PayeeBookTest, ANameIsComparedWholeAndCutTo45) {
    const std::string long46(46, 'N');
    const long long cut = add_to_payee_book(*session_, kCompany, payee(long46));
    // The name has to be cut before the search as well as before the write; searching for all 46
    // letters would miss the stored 45.
    EXPECT_EQ(cut, add_to_payee_book(*session_, kCompany, payee(std::string(45, 'N'))));
    // A name that is a prefix of another is not that one; a quote is a letter.
    add_to_payee_book(*session_, kCompany, payee("SMITH"));
    add_to_payee_book(*session_, kCompany, payee("SMITH'; DELETE FROM gl00a; --"));
    add_to_payee_book(*session_, kCompany, payee("SMITH"));
    // The three rows are the long name, SMITH and the name with the quote; the last SMITH found
    // its earlier row.
    EXPECT_EQ(3u, rows("gl00a").size());
}

TEST_F(PayeeBookTest, AWithdrawnRowIsNotFoundAgain) {
    add_to_payee_book(*session_, kCompany, payee("GONE"));
    db::Cursor& book = session_->use("gl00a", "del");
    book.goTop();
    // The row loses its company and is also marked deleted, so the count by company below can find
    // only the row written by the second addition.
    book.replace("gla00", Value::character(""));
    book.markDeleted();
    session_->close("del");
    add_to_payee_book(*session_, kCompany, payee("GONE"));
    EXPECT_EQ(1u, rowsWhere("gl00a", "gla00", kCompany).size());
}

TEST_F(PayeeBookTest, ThePickerReadsTheCompanysNamesAWindowAtATime) {
    // The names go in unsorted, and the other company's AARDVARK would come first in the window if
    // the company were not checked.
    for (const char* name : {"DELTA", "ALPHA", "CHARLIE", "BRAVO", "ALPINE", "ECHO"})
        add_to_payee_book(*session_, kCompany, payee(name));
    add_to_payee_book(*session_, kOtherCompany, payee("AARDVARK"));
    // A null row starts at the end of the list that the direction begins from, and the last
    // argument limits the window. Passing a row continues just past it, so ALPINE is not repeated
    // in the next call.
    const auto first = payeesAfter(*session_, kCompany, "", nullptr, 2);
    EXPECT_EQ((std::vector<std::string>{"ALPHA", "ALPINE"}), namesOf(first));
    EXPECT_EQ((std::vector<std::string>{"BRAVO", "CHARLIE", "DELTA", "ECHO"}),
              namesOf(payeesAfter(*session_, kCompany, "", &first.back(), 10)));
    // Reading backwards returns the names in descending order, nearest to the starting point
    // first.
    const auto last = payeesBefore(*session_, kCompany, "", nullptr, 2);
    EXPECT_EQ((std::vector<std::string>{"ECHO", "DELTA"}), namesOf(last));
    EXPECT_EQ((std::vector<std::string>{"CHARLIE", "BRAVO", "ALPINE", "ALPHA"}),
              namesOf(payeesBefore(*session_, kCompany, "", &last.back(), 10)));
    // A record number the picker gives back reads the row.
    db::Cursor& book = session_->use("gl00a", "read");
    book.go(first.front().recno);
    EXPECT_EQ("ALPHA", textOf(book.value("gla01")));
    session_->close("read");
}

TEST_F(PayeeBookTest, ThePickersSearchKeepsTheNamesBeginningWithIt) {
    for (const char* name : {"ALPHA", "ALPINE", "ALPS", "BRAVO", "AL"})
        add_to_payee_book(*session_, kCompany, payee(name));
    // Both directions must find the same names in opposite order. The search is case-sensitive, AL
    // itself does not match ALP, and a quote in the search is matched as plain text.
    const struct {
        const char* search;
        std::vector<std::string> after, before;
    } cases[] = {
        {"ALP", {"ALPHA", "ALPINE", "ALPS"}, {"ALPS", "ALPINE", "ALPHA"}},
        {"AL", {"AL", "ALPHA", "ALPINE", "ALPS"}, {"ALPS", "ALPINE", "ALPHA", "AL"}},
        {"B", {"BRAVO"}, {"BRAVO"}},
        {"Z", {}, {}},
        {"alp", {}, {}},
        {"' OR 1=1", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(c.after, namesOf(payeesAfter(*session_, kCompany, c.search, nullptr, 10)));
        EXPECT_EQ(c.before, namesOf(payeesBefore(*session_, kCompany, c.search, nullptr, 10)));
    }
    // The search still holds when a window is continued: after ALPHA come ALPINE and ALPS, but not
    // BRAVO.
    const auto one = payeesAfter(*session_, kCompany, "ALP", nullptr, 1);
    EXPECT_EQ((std::vector<std::string>{"ALPINE", "ALPS"}),
              namesOf(payeesAfter(*session_, kCompany, "ALP", &one.back(), 10)));
}

}  // namespace
}  // namespace torq::payables

// The change of address of the service import: the value rules and the
// four files' values as tables of cases; the texts and the question; the
// customer found by VIN; an accepted change logged, written and
// re-activating a held customer with a fresh next service date; a record
// changed by another user since the question left alone.
#include "import/address_change.h"

#include <gtest/gtest.h>

#include <map>

#include "import/import_tables.h"
#include "import/sales_pipeline.h"
#include "import/tests/support/import_company.h"
#include "marketing/next_due_date.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"

namespace torq::import {
namespace {

using testing::ImportCompany;
using testing::number;
using testing::text;

constexpr const char* kDealer = "00001";
const char* const kMask = kEmptyTelephone;
// The empty mask as a field reads it back, without its trailing blanks: the
// values are those the record will hold.
const char* const kMaskRead = "   -   -";

// Each rule is tried alone on its edge cases, so a failure here points to the rule, and one in
// EachFileGivesItsValues to the way a file's fields are joined to the rules.
TEST(AddressRules, TheNamedRules) {
    // Only the upper-case word counts as no value: "null" is upper-cased and kept as the text
    // "NULL". Everything else is trimmed and upper-cased.
    const std::pair<const char*, const char*> nulls[] = {
        {"NULL", ""}, {" NULL ", ""}, {"null", "NULL"}, {" 1 Main ", "1 MAIN"}, {"", ""}};
    for (const auto& [in, out] : nulls) EXPECT_EQ(out, nullRule(in)) << in;

    // A comma marks a person written last name first, and each side is trimmed. A name without a
    // comma is taken as a company.
    const CommaName person = commaNameRule(" SMITH , JOHN A ");
    EXPECT_FALSE(person.company);
    EXPECT_EQ("SMITH", person.last);
    EXPECT_EQ("JOHN A", person.first);
    EXPECT_TRUE(commaNameRule("ACME MOTORS").company);
    // Here a name without a comma is a person with a first name only, where commaNameRule would
    // make it a company. With a comma the last name again comes first.
    const CommaName twoFile = twoFileNameRule(" JOHN ");
    EXPECT_FALSE(twoFile.company);
    EXPECT_EQ("JOHN", twoFile.first);
    EXPECT_EQ("", twoFile.last);
    EXPECT_EQ("DOE", twoFileNameRule("DOE,JANE").last);

    // Exactly three characters get two zeros in front; four or two stay as they are, so this is no
    // general padding to five.
    const std::pair<const char*, const char*> postal[] = {
        {"123", "00123"}, {"1234", "1234"}, {"12", "12"}, {"", ""}};
    for (const auto& [in, out] : postal) EXPECT_EQ(out, shortPostalCode(in)) << in;

    // "NULL" in either case, "0" and the empty text give the empty mask. Seven digits borrow the
    // area code of the second argument, 514, while ten digits keep their own.
    const std::pair<const char*, const char*> phones[] = {
        {"NULL", kMask}, {"null", kMask}, {"0", kMask}, {"(514) 555-1234", "514-555-1234"},
        {"555-1234", "514-555-1234"}, {"", kMask}};
    for (const auto& [in, out] : phones) EXPECT_EQ(out, twoFileTelephone(in, "514-555-0000")) << in;

    // Short parts are filled with zeros on the left and long ones cut on the right: "5" gives 005,
    // "51499" gives 514 and "123456" gives 1234. Parts that are all zero or all empty give the
    // mask, not 000-000-0000.
    const struct {
        const char *a, *b, *c, *out;
    } parts[] = {{"514", "555", "1234", "514-555-1234"},
                 {"5", "55", "123", "005-055-0123"},
                 {"51499", "5551", "123456", "514-555-1234"},
                 {"0", "0", "0", kMask},
                 {"", "", "", kMask}};
    for (const auto& p : parts) EXPECT_EQ(p.out, threePartTelephone(p.a, p.b, p.c)) << p.a;
}

// One work-table row per file: the fields each branch reads.
AddressValues valuesOf(AddressSource source, const std::map<std::string, std::string>& row) {
    // Stands in for the work table: a field missing from the row reads as empty, so a case names
    // only what it needs. "CAN" is the country the values fall back on, and the telephone lends
    // its area code to seven-digit numbers.
    return newAddressValues(
        source,
        [&](const std::string& field) {
            const auto it = row.find(field);
            return it == row.end() ? std::string() : it->second;
        },
        "CAN", "514-555-0000");
}

TEST(AddressRules, EachFileGivesItsValues) {
    // Each case feeds one file's fields through newAddressValues. In the first, "john a" splits
    // into JOHN and "A.", and "5551111" becomes 514-555-1111. In the two-file case "nUlL" empties
    // the company, yet "null" as the street survives as "NULL". In the last two, the flag "I"
    // alone leaves a person, but "INTERNAL" in tran103 makes a company.
    const struct {
        const char* what;
        AddressSource source;
        std::map<std::string, std::string> row;
        // Only the positions listed are compared, so a value left out of a case is not tested
        // there. Position n is the field n places after cu102: 4 is cu106 and 15 is cu117.
        std::map<int, std::string> expected;  // by position, cu102 = 0
    } cases[] = {
        {"Reynolds person",
         AddressSource::Reynolds,
         {{"tran203", "john a"}, {"tran204", " smith "}, {"tran207", "2 new st"},
          {"tran209", "laval"}, {"tran210", "qc"}, {"tran211", "h7a 1a1"},
          {"tran212", "5551111"}, {"tran213", "(450) 555-1234"}, {"tran214", " Me@Example.com"},
          {"tran238", "n/a"}},
         {{0, "JOHN"}, {1, "A."}, {2, "SMITH"}, {3, ""}, {4, "2 NEW ST"}, {5, ""}, {6, "LAVAL"},
          {7, "QC"}, {8, "CAN"}, {9, "H7A 1A1"}, {10, "450-555-1234"}, {11, "514-555-1111"},
          {12, kMaskRead}, {13, ""}, {14, ""}, {15, " Me@Example.com"}}},
        {"Reynolds business",
         AddressSource::Reynolds,
         {{"tran203", "JOHN"}, {"tran204", "acme motors"}, {"tran205", "B"}},
         {{0, ""}, {2, ""}, {3, "ACME MOTORS"}}},
        {"two-file NULLs",
         AddressSource::TwoFile,
         {{"tran404", "DOE, JANE B"}, {"tran405", "nUlL"}, {"tran406", "null"},
          {"tran407", "NULL"}, {"tran410", "NULL"}, {"tran411", "0"}, {"tran413", "5145550001"},
          {"tran414", "NULL"}},
         {{0, "JANE"}, {1, "B."}, {2, "DOE"}, {3, ""}, {4, "NULL"}, {6, ""}, {10, kMaskRead},
          {11, kMaskRead}, {13, "514-555-0001"}, {15, ""}}},
        {"two-file company kept as written",
         AddressSource::TwoFile,
         {{"tran404", "JANE"}, {"tran405", " Acme "}},
         {{0, "JANE"}, {2, ""}, {3, " Acme"}}},
        {"Wendrova comma name",
         AddressSource::Wendrova,
         {{"tran101", "smith, john"}, {"tran102a", "1 a st"}, {"tran102b", "apt 2"},
          {"tran105", "123"}, {"tran106", "5145551234"}},
         {{0, "JOHN"}, {2, "SMITH"}, {3, ""}, {4, "1 A ST"}, {5, "APT 2"}, {9, "00123"},
          {10, "514-555-1234"}, {12, ""}, {15, ""}}},
        {"Wendrova company",
         AddressSource::Wendrova,
         {{"tran101", "acme motors"}},
         {{0, ""}, {3, "ACME MOTORS"}}},
        {"Auto Soft person, not trimmed",
         AddressSource::AutoSoft,
         {{"tran100a", "john "}, {"tran100b", "smith"}, {"tran100c", "a"}, {"tran100d", "I"},
          {"tran103", "ignored"}, {"tran109", "514"}, {"tran110", "555"}, {"tran111", "1234"},
          {"tran108", "x@y.ca"}},
         {{0, "JOHN"}, {1, "A"}, {2, "SMITH"}, {3, ""}, {10, "514-555-1234"}, {11, kMaskRead},
          {15, "x@y.ca"}}},
        {"Auto Soft internal is a company",
         AddressSource::AutoSoft,
         {{"tran100a", "JOHN"}, {"tran100d", "I"}, {"tran103", "our INTERNAL"}},
         {{0, ""}, {3, "OUR INTERNAL"}}},
    };
    // The message carries the case and the field name, because a failed comparison inside the loop
    // would otherwise not tell which file's rule broke.
    for (const auto& c : cases) {
        const AddressValues v = valuesOf(c.source, c.row);
        for (const auto& [n, value] : c.expected)
            EXPECT_EQ(value, v[size_t(n)]) << c.what << ", " << addressField(n);
    }
}

// The address text is both what the user reads and what decides whether to ask, so its exact
// spacing matters here.
TEST(AddressRules, TextsAndTheQuestion) {
    AddressValues v{};
    v[0] = "JOHN";
    v[1] = "A.";
    v[2] = "SMITH";
    v[4] = "1 OLD RD";
    v[6] = "MONTREAL";
    v[7] = "QC";
    v[9] = "H3B 1A1";
    v[10] = "514-555-1234";
    v[15] = "me@example.com";
    // The second address line v[5] is empty, yet the blank after "1 OLD RD" stays; the expected
    // text has to hold it.
    EXPECT_EQ("JOHN A. SMITH\n1 OLD RD \nMONTREAL, QC   H3B 1A1\nTEL: 514-555-1234   EMAIL: me@example.com",
              addressText(v));
    // With a company name the first line shows it in place of the person's name, though the
    // person's fields are still filled.
    AddressValues business = v;
    business[3] = "ACME";
    EXPECT_EQ("ACME", addressText(business).substr(0, addressText(business).find('\n')));

    // A customer with a code in `code` is a held one, so the question also offers to re-activate.
    // The same change is asked again below with the code empty.
    AddressCustomer held;
    held.code = "CAN";
    held.values = v;
    AddressValues moved = v;
    moved[4] = "2 NEW ST";
    const std::optional<AddressChange> change = proposedChange(held, moved);
    ASSERT_TRUE(change);
    EXPECT_EQ("DO YOU WISH TO CHANGE AND UPDATE THE ADDRESS?\n  (PLUS, RE-ACTIVATE CUSTOMER)\n\n"
              "  FROM: " + addressText(v) + "\n\n  TO: " + addressText(moved),
              change->question());
    held.code = "";
    // Position 0 means that the question begins with this text: the blank line follows the first
    // sentence at once, with no re-activation line between them.
    EXPECT_EQ(0u, proposedChange(held, moved)->question().find(
                      "DO YOU WISH TO CHANGE AND UPDATE THE ADDRESS?\n\n  FROM: "));

    // Equal texts ask nothing; the business telephone, the further ones and
    // the country take no part; letter case does.
    AddressValues others = v;
    // Positions 8, 11 and 14 do not appear in the address text, so a change in them alone gives no
    // question.
    others[8] = "USA";
    others[11] = "514-555-9999";
    others[14] = "514-555-8888";
    EXPECT_FALSE(proposedChange(held, others));
    AddressValues lower = v;
    // The texts are compared as they stand, so "Smith" against "SMITH" is a change and is asked
    // about.
    lower[2] = "Smith";
    EXPECT_TRUE(proposedChange(held, lower));
}

// Every test gets a fresh company with the dealer's opening days and service steps, which the next
// service date is worked out from; each test adds the customers it needs itself.
class AddressChangeTest : public ::testing::Test {
  protected:
    // A fixed day keeps the computed and logged dates the same whenever the tests run.
    const Date kToday = Date::fromYmd(2024, 3, 1);

    void SetUp() override {
        db::FieldValues de = {{"de100", text(kDealer)}};
        for (const char* day : {"de143", "de144", "de145", "de146", "de147", "de148"})
            de.emplace_back(day, Value::logical(true));
        de.emplace_back("de149", Value::logical(false));  // closed on Sundays
        company.add("de001", de);
        // Three service steps for type T1 in language EN, at 12, 24 and 36 months. customer() uses
        // the same T1 and EN, so that its record finds these steps.
        for (const auto& [months, km] : {std::pair{12, 20000}, {24, 40000}, {36, 60000}})
            company.add("in001", {{"in100", text(kDealer)}, {"in101", text("T1")},
                                  {"in102", text("EN")}, {"in103", number(months)},
                                  {"in104", number(km)}});
    }

    // The held customer of VIN V1.
    long long customer(const std::string& code = "CAN") {
        // `code` goes into cu1b9: by default the customer is held, and an empty text makes it
        // active. The marks in cu1b7 and cu1b8 and the telephone in cu116 are there so that the
        // tests can see whether they are cleared.
        const long long recno = company.add(
            "cu001", {{"cu100", text(kDealer)}, {"cu101", text("V1")}, {"cu1d9", text("S-0000001")},
                      {"cu102", text("JOHN")}, {"cu104", text("SMITH")}, {"cu106", text("1 OLD RD")},
                      {"cu110", text("CAN")}, {"cu116", text("514-555-7777")},
                      {"cu118", text("EN")}, {"cu133", text("AAA")}, {"cu150", text("T1")},
                      {"cu158", number(20000)}, {"cu1c0", number(100)},
                      {"cu160", Value::date(Date::fromYmd(2024, 1, 10))}, {"cu1b9", text(code)},
                      {"cu1b7", text("*")}, {"cu1b8", text("*")}});
        // The deal record shares the customer number S-0000001, and through it the change finds
        // this row; its date and text in cu2g6 and cu2g7 should be empty after a re-activation.
        company.add("cu002", {{"cu200", text(kDealer)}, {"cu201", text("S-0000001")},
                              {"cu2g6", Value::date(Date::fromYmd(2024, 2, 1))},
                              {"cu2g7", text("ADDRESS")}});
        return recno;
    }
    // The new street in position 4 is what raises the question. Position 14 (cu116) is emptied as
    // well: it never shows in the question, but proves that a blank overwrites the old telephone.
    AddressValues moved(const AddressCustomer& c) {
        AddressValues v = c.values;
        v[4] = "2 NEW ST";
        v[14] = "";
        return v;
    }
    // Reads through a cursor of its own and closes it again, so the position of the cursor under
    // test is not moved.
    Value field(long long recno, const std::string& name) {
        db::Cursor& c = company.session().use("cu001", "check");
        c.go(recno);
        Value v = c.value(name);
        // A character value is fetched again through text(), the form in which the expected values
        // are written.
        if (v.type() == Type::Character) v = Value::character(c.text(name));
        company.session().close("check");
        return v;
    }

    ImportCompany company;
};

// Goes through the choice of record step by step: none, one of two, the earlier one once the later
// is deleted, and none again when the latest is sold.
TEST_F(AddressChangeTest, TheLastLiveRecordOfTheVinIsCompared) {
    db::Cursor& cu001 = company.session().use("cu001", "imp");
    EXPECT_FALSE(addressCustomer(cu001, kDealer, "V1"));
    customer();
    // Two live records now share the VIN and differ in customer number; the one added later is
    // expected.
    const long long second = company.add(
        "cu001", {{"cu100", text(kDealer)}, {"cu101", text("V1")}, {"cu1d9", text("S-0000002")}});
    EXPECT_EQ(second, addressCustomer(cu001, kDealer, "V1")->recno);
    cu001.go(second);
    // With the later record deleted the search must step back to the first one, not give up.
    cu001.markDeleted();
    EXPECT_EQ("S-0000001", addressCustomer(cu001, kDealer, "V1")->customer);
    EXPECT_FALSE(addressCustomer(cu001, kDealer, ""));  // a blank VIN is no key
    // The newest record carries the code SOL, and the answer is no customer at all: the search
    // does not fall back to the live record S-0000001 behind it.
    company.add("cu001", {{"cu100", text(kDealer)}, {"cu101", text("V1")}, {"cu1b9", text("SOL")}});
    EXPECT_FALSE(addressCustomer(cu001, kDealer, "V1"));
}

// The whole path of an accepted change: find the customer, form the question, write in a unit of
// work, then read back the customer, the deal record and the log.
TEST_F(AddressChangeTest, AYesLogsReplacesAndReactivatesWithAFreshDueDate) {
    const long long recno = customer();
    db::Cursor& cu001 = company.session().use("cu001", "imp");
    const AddressCustomer found = *addressCustomer(cu001, kDealer, "V1");
    const AddressChange change = *proposedChange(found, moved(found));
    EXPECT_TRUE(change.reactivates());
    marketing::DueDateSettings settings{kDealer, false, false, kToday};
    // The write needs the engine because this customer is held: re-activating it calls for a new
    // next service date.
    const marketing::DueDateEngine engine(company.session(), settings);
    {
        // The block ends the unit of work before the checks, so they read what was committed.
        db::Session::Transaction unit(company.session());
        EXPECT_EQ(AddressWrite::Written,
                  writeAddressChange(company.session(), cu001, change, {kDealer, kToday, &engine}));
        unit.commit();
    }
    EXPECT_EQ("2 NEW ST", field(recno, "cu106").asString());
    EXPECT_EQ("", field(recno, "cu116").asString());  // all sixteen replaced, blanks too
    EXPECT_EQ("", field(recno, "cu1b9").asString());
    EXPECT_EQ("", field(recno, "cu1b7").asString());
    EXPECT_EQ("", field(recno, "cu1b8").asString());
    // The 12-month step: 2024-01-10 + 365 days, a Thursday.
    EXPECT_EQ(Date::fromYmd(2025, 1, 9), field(recno, "cu157").asDate());
    // cu155 holds the months of the step that gave the date: 12, the first of the three set up,
    // counted from the delivery on 2024-01-10.
    EXPECT_EQ(Decimal::fromInt(12), field(recno, "cu155").asDecimal());
    db::Cursor& cu002 = company.session().use("cu002", "deal");
    // The test made one deal record, so the top row is that of the customer.
    cu002.goTop();
    EXPECT_TRUE(cu002.date("cu2g6").isEmpty());
    EXPECT_EQ("", cu002.text("cu2g7"));

    // An assertion that stops the test, since the reads below need a row to stand on.
    ASSERT_EQ(1, company.count(kChangeOfAddressTable));
    db::Cursor& cx = company.session().use(kChangeOfAddressTable, "log");
    cx.goTop();
    // The log keeps both sides of each field: the new value under the plain name and the old one
    // under the name with "i" added, so cx106 has the new street and cx106i the old.
    EXPECT_EQ("V1", cx.text("cx101"));
    EXPECT_EQ("2 NEW ST", cx.text("cx106"));
    EXPECT_EQ("1 OLD RD", cx.text("cx106i"));
    // A value that was wiped is logged too: blank as the new telephone, with 514-555-7777 kept as
    // the old.
    EXPECT_EQ("", cx.text("cx116"));
    EXPECT_EQ("514-555-7777", cx.text("cx116i"));
    EXPECT_EQ(kToday, cx.date("cxdate"));
}

// The counterpart of the test above: the same new address for a customer without a hold code
// writes the address and leaves the follow-up fields alone.
TEST_F(AddressChangeTest, AnActiveCustomerKeepsItsFollowUp) {
    // The empty code makes the customer active, so the change does not re-activate and can be
    // written without a due date engine.
    const long long recno = customer("");
    db::Cursor& cu001 = company.session().use("cu001", "imp");
    const AddressCustomer found = *addressCustomer(cu001, kDealer, "V1");
    const AddressChange change = *proposedChange(found, moved(found));
    EXPECT_FALSE(change.reactivates());
    db::Session::Transaction unit(company.session());
    EXPECT_EQ(AddressWrite::Written,
              writeAddressChange(company.session(), cu001, change, {kDealer, kToday, nullptr}));
    unit.commit();
    EXPECT_EQ("2 NEW ST", field(recno, "cu106").asString());
    // cu157 was never filled and stays empty, and cu1b7 keeps its "*": both would have changed if
    // the customer had been re-activated.
    EXPECT_TRUE(field(recno, "cu157").asDate().isEmpty());
    EXPECT_EQ("*", field(recno, "cu1b7").asString());
}

// The user may take a while to answer, so the write compares the record with what the question
// showed and refuses when they differ.
TEST_F(AddressChangeTest, ARecordChangedSinceTheQuestionIsLeftAlone) {
    const long long recno = customer();
    db::Cursor& cu001 = company.session().use("cu001", "imp");
    const AddressCustomer found = *addressCustomer(cu001, kDealer, "V1");
    const AddressChange change = *proposedChange(found, moved(found));
    {
        // A second session on the same company folder plays the other user; it ends with the
        // block, before the write is tried.
        auto other = ImportCompany::reopen(company.root());
        db::Cursor& c = other->use("cu001");
        c.go(recno);
        // The last name is not what the change was about, but it is one of the values held since
        // the question, so it is enough to stop the write.
        c.replace("cu104", "SMYTHE");
    }
    db::Session::Transaction unit(company.session());
    EXPECT_EQ(AddressWrite::Changed,
              writeAddressChange(company.session(), cu001, change, {kDealer, kToday, nullptr}));
    // Committing shows that nothing was left pending: the old street, the other user's SMYTHE and
    // an empty log are what remains.
    unit.commit();
    EXPECT_EQ("1 OLD RD", field(recno, "cu106").asString());
    EXPECT_EQ("SMYTHE", field(recno, "cu104").asString());
    EXPECT_EQ(0, company.count(kChangeOfAddressTable));
    // Read again, the record gives the question its new texts.
    const AddressCustomer again = *addressCustomer(cu001, kDealer, "V1");
    // Reading the customer again is the way forward after Changed: the new question shows the
    // other user's name as the old text.
    EXPECT_NE(std::string::npos, proposedChange(again, moved(again))->oldText.find("SMYTHE"));
}

// The customer and the log row have to be written together, so the call refuses to run when no
// Transaction is open, as is the case here.
TEST_F(AddressChangeTest, AChangeNeedsAUnitOfWork) {
    customer();
    db::Cursor& cu001 = company.session().use("cu001", "imp");
    const AddressCustomer found = *addressCustomer(cu001, kDealer, "V1");
    EXPECT_THROW(writeAddressChange(company.session(), cu001, *proposedChange(found, moved(found)),
                                    {kDealer, kToday, nullptr}),
                 db::DbError);
}

}  // namespace
}  // namespace torq::import

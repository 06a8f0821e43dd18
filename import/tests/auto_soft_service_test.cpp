// The Auto Soft service file (`importfile08`) over a small company: a
// fixture file written from the work table's fields imported end to end:
// one row and one "OP CODE" operation per repair order with the closing
// lines at 2, the person-marker name rule, the three-part telephones
// without the company's area code, the three-number delivery date, the
// advisor by code or name (a generated code for a new name), the other
// charge and the warranties, an internal repair order kept out.
#include <gtest/gtest.h>

#include "framework/run_progress.h"
#include "import/import_choices.h"
#include "import/service_pipeline.h"
#include "import/tests/support/dealer_reads.h"
#include "import/tests/support/import_company.h"

namespace torq::import {
namespace {

using testing::customerRecord;
using testing::DealerFile;
using testing::dealField;
using testing::ImportCompany;
using testing::tableRows;
using testing::text;

// Both the request and the seeded de001 and sp003 rows carry this code, so the run finds the
// company's own row and advisor.
constexpr const char* kDealer = "00001";
const Date kToday = Date::fromYmd(2024, 4, 15);
// A telephone whose three parts are missing reads back as this text, not as an empty string:
// repair order 602 has at(9) to at(11) erased and oe114 must equal it.
constexpr const char* kMask = "   -   -";

std::string str(const Value& v) { return v.asString(); }
// Scaling by 2 gives whole hundredths, so 40.00 compares as 4000 and no floating point enters the
// checks.
long long cents(const Value& v) { return v.asDecimal().scaled(2); }

// The file's column of field tran1nn: the four name fields stand first.
int at(int n) { return n + 4; }

// R.O. 601 of VIN VAS1 by the work table's fields.
std::map<int, std::string> repairOrder() {
    // The keys are file columns counted from 1, and at(39) is column 43, the width given to
    // DealerFile. A new map is returned at each call, so a test can change or erase columns for
    // one row without touching the others.
    return {{1, "john a"},        {2, "smith"},         {3, "b"},          {4, "I"},
            {at(1), "601"},       {at(2), "04/10/2024"}, {at(3), "SMITH JOHN"},
            {at(4), "12 main st"}, {at(5), "ottawa"},   {at(6), "on"},     {at(7), "k1a 0b1"},
            {at(8), "j@example.com"}, {at(9), "613"},   {at(10), "555"},   {at(11), "1234"},
            {at(12), "0"},        {at(13), "555"},      {at(14), "1234"},  {at(18), "C"},
            {at(19), "JANE DOE"}, {at(20), "2019"},     {at(21), "FORD"},  {at(22), "F150"},
            {at(23), "BLUE"},     {at(24), "VAS1"},     {at(25), "3"},     {at(26), "7"},
            {at(27), "5"},        {at(28), "15000"},    {at(32), "Used"},  {at(33), "5"},
            {at(34), "6"},        {at(36), "50"},       {at(37), "30"},    {at(38), "15"},
            {at(39), "120"}};
}

class AutoSoftServiceTest : public ::testing::Test {
  protected:
    // The import looks these rows up, so they must stand before run() is called. "JANE DOE" in the
    // file has to resolve to the code JD, and the 514 of the company's telephone must not replace
    // the area code "0" of the second telephone, which is expected as 000-555-1234.
    void SetUp() override {
        company.add("de001", {{"de100", text(kDealer)}, {"de108", text("514-555-0000")}});
        company.add("sp003", {{"sp300", text(kDealer)}, {"sp301", text("JD")},
                              {"sp302", text("JANE DOE")}});
    }
    // The file is written to disk first and then imported, so staging and import are both
    // exercised. The result carries the staging outcome and the counts separately, and the counts
    // mean something once staged.ok() holds.
    ServiceFileResult run(const DealerFile& file) {
        ServiceImportRequest r;
        r.company = kDealer;
        r.country = "CAN";
        r.today = kToday;
        r.timeOfDay = "10:00:00";
        r.user = "TESTER";
        framework::RunProgress quiet;
        return importServiceFile(company.session(), importfile08Member(), file.write("as.csv"), r,
                                 quiet);
    }
    // Reads the whole table and keeps the rows whose field equals the value as text. at() throws
    // on a field name the row does not have, so a misspelt name fails the test instead of matching
    // nothing.
    std::vector<std::map<std::string, Value>> rowsOf(const std::string& table,
                                                     const std::string& field,
                                                     const std::string& value) {
        std::vector<std::map<std::string, Value>> out;
        for (auto& row : tableRows(company.location(), table))
            if (str(row.at(field)) == value) out.push_back(row);
        return out;
    }
    // The number must be given in its stored form of seven digits: "601" in the file becomes
    // "0000601". An empty map means that no such repair order was written, which is how the order
    // kept out is checked.
    std::map<std::string, Value> header(const char* ro) {
        const auto rows = rowsOf("oe001h", "oe101", ro);
        return rows.empty() ? std::map<std::string, Value>{} : rows[0];
    }
    ImportCompany company;
};

TEST_F(AutoSoftServiceTest, TheFixtureFileImportsByItsFields) {
    auto internalAccount = repairOrder();
    internalAccount[at(1)] = "602";
    internalAccount[at(3)] = " internal account ";
    internalAccount[at(3)] = "INTERNAL ACCOUNT";
    internalAccount[at(24)] = "VAS2";
    // The code in at(18) decides oe146: "C" gives RO and "W" gives WR, while "I" keeps the repair
    // order out.
    internalAccount[at(18)] = "W";
    internalAccount[at(19)] = "NEW ADVISOR";
    internalAccount[at(27)] = "2005";  // a four-digit year: no delivery date
    internalAccount.erase(at(9));
    internalAccount.erase(at(10));
    internalAccount.erase(at(11));
    auto noMarker = repairOrder();
    noMarker[at(1)] = "603";
    // With an empty marker the name in at(3) is taken whole as a company and capitalised into
    // oe107, although columns 1 to 3 still hold the person's name parts.
    noMarker[4] = "";
    noMarker[at(3)] = "acme motors";
    noMarker[at(24)] = "VAS3";
    // The same unknown name as on repair order 602, so that the second use must find the advisor
    // the first one added.
    noMarker[at(19)] = "NEW ADVISOR";
    auto internal = repairOrder();
    internal[at(1)] = "604";
    internal[at(24)] = "VAS4";
    internal[at(18)] = "I";
    auto continuation = repairOrder();
    // A row without a repair order number is read but counts as no repair order of its own.
    continuation[at(1)] = "";
    DealerFile file(43);
    file.add(repairOrder()).add(internalAccount).add(noMarker).add(internal).add(continuation);
    const ServiceFileResult r = run(file);
    ASSERT_TRUE(r.staged.ok());
    // Five rows give four numbered repair orders: the row without a number is not counted. Of the
    // four, 604 is internal and is counted but not imported, which leaves three.
    EXPECT_EQ(4, r.imported.repairOrders);
    EXPECT_EQ(3, r.imported.imported);
    EXPECT_TRUE(header("0000604").empty());

    auto h = header("0000601");
    ASSERT_FALSE(h.empty());
    // The header keeps the address as the file has it, "12 main st", while the customer record
    // below holds it in capitals.
    const std::pair<const char*, const char*> headerTexts[] = {
        {"oe104", "JOHN A"},  {"oe105", "B"},       {"oe106", "SMITH"},  {"oe107", ""},
        {"oe108", "12 main st"}, {"oe109", ""},     {"oe114", "613-555-1234"},
        {"oe115", "000-555-1234"}, {"oe116", ""},   {"oe121", "F150"},   {"oe146", "RO"},
        {"oe133", "JD"},      {"oe142", ""}};
    for (const auto& [field, value] : headerTexts) EXPECT_EQ(value, str(h[field])) << field;
    // No column holds 40.00. It equals the 120 of at(39) less the 50 of at(36) and the 30 of
    // at(37); the 15 of at(38) is not taken off and stands by itself in oe141.
    EXPECT_EQ(4000, cents(h["oe139"]));
    EXPECT_EQ(1500, cents(h["oe141"]));
    EXPECT_EQ(500, cents(h["oe195"]));
    EXPECT_EQ(600, cents(h["oe196"]));
    EXPECT_EQ(5000, cents(h["oe150"]));
    EXPECT_EQ(3000, cents(h["oe151"]));
    EXPECT_EQ(12000, cents(h["oe175"]));

    const auto lines = rowsOf("oe002h", "oe201", "0000601");
    // Asserted, not expected, because the checks below index both lines.
    ASSERT_EQ(2, lines.size());
    EXPECT_EQ("OP CODE", str(lines[0].at("oe203")));
    EXPECT_EQ("", str(lines[0].at("oe204")));
    EXPECT_EQ("000", str(lines[0].at("oe211")));
    EXPECT_EQ("CP", str(lines[0].at("oe217")));
    EXPECT_EQ("LABOR", str(lines[1].at("oe203")));
    // The closing labor line is numbered 2, after the operation line, and the parts row below
    // carries the same number in oe302.
    EXPECT_EQ(2, lines[1].at("oe202").asDecimal().scaled(0));
    EXPECT_EQ(5000, cents(lines[1].at("oe205")));
    const auto parts = rowsOf("oe003h", "oe301", "0000601");
    ASSERT_EQ(1, parts.size());
    EXPECT_EQ(2, parts[0].at("oe302").asDecimal().scaled(0));
    EXPECT_EQ(3000, cents(parts[0].at("oe308")));

    // The header's oe154 holds the customer's number, and the customer and deal records are
    // reached through it.
    auto c = customerRecord(company.location(), str(h["oe154"]));
    const std::pair<const char*, const char*> customerTexts[] = {
        {"cu102", "JOHN A"}, {"cu103", "B"},        {"cu104", "SMITH"},    {"cu105", ""},
        {"cu106", "12 MAIN ST"}, {"cu107", ""},     {"cu117", "j@example.com"},
        {"cu112", "613-555-1234"}, {"cu113", "000-555-1234"}, {"cu114", ""},
        {"cu147", "F150"},   {"cu151", "BLUE"},     {"cu179", "USED"},     {"cu1i8", ""}};
    for (const auto& [field, value] : customerTexts) EXPECT_EQ(value, str(c[field])) << field;
    const Date delivered = Date::fromYmd(2005, 3, 7);  // 03/07/05, month first
    EXPECT_EQ(delivered, c["cu159"].asDate());
    EXPECT_EQ(delivered, c["cu160"].asDate());
    EXPECT_EQ(delivered, dealField(company.location(), "cu002", str(h["oe154"]), "cu258").asDate());

    // INTERNAL in the name: a company whatever the marker; a warranty line.
    auto company602 = header("0000602");
    EXPECT_EQ("INTERNAL ACCOUNT", str(company602["oe107"]));
    EXPECT_EQ("", str(company602["oe104"]));
    EXPECT_EQ("WR", str(company602["oe146"]));
    EXPECT_EQ(kMask, str(company602["oe114"]));
    auto c602 = customerRecord(company.location(), str(company602["oe154"]));
    EXPECT_EQ("INTERNAL ACCOUNT", str(c602["cu105"]));
    // The year "2005" is not taken as a two-digit year, so cu159 stays empty and cu160 falls back
    // to the repair order's date in at(2).
    EXPECT_TRUE(c602["cu159"].asDate().isEmpty());
    EXPECT_EQ(Date::fromYmd(2024, 4, 10), c602["cu160"].asDate());
    // A new advisor name gets a generated code, and the next repair order
    // finds it by name.
    EXPECT_EQ("*0000", str(company602["oe133"]));
    auto company603 = header("0000603");
    EXPECT_EQ("ACME MOTORS", str(company603["oe107"]));
    EXPECT_EQ("*0000", str(company603["oe133"]));
    const auto advisors = rowsOf("sp003", "sp301", "*0000");
    ASSERT_EQ(1, advisors.size());
    EXPECT_EQ("NEW ADVISOR", str(advisors[0].at("sp302")));

    // "OP CODE" is added to the operation codes once.
    EXPECT_EQ(1, rowsOf("op001", "op101", "OP CODE").size());
    EXPECT_TRUE(rowsOf("sp004", "sp400", kDealer).empty());
}

TEST(DealerChoices, TheAutoSoftServiceChoiceRunsItsMember) {
    const ImportChoice* choice = findImportChoice("SERVICE - Auto Soft File");
    ASSERT_NE(nullptr, choice);
    // Compares addresses: the choice must point to the very member that importfile08Member()
    // returns, not to an equal copy.
    EXPECT_EQ(&importfile08Member(), choice->service);
}

}  // namespace
}  // namespace torq::import

// The dealer-system service import over small companies: the reference
// repair order with its change of address, its history rows, staff, codes
// and follow-up step, and its rerun; the mileage bound and visit
// statistics; operation lines, continued codes, the R.O. type and the
// advisor rule; new "V-" customers, blank VINs, internal and filtered
// repair orders; long R.O. numbers refusing the file.
#include "import/service_pipeline.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "framework/run_progress.h"
#include "import/import_tables.h"
#include "import/tests/support/import_company.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"

namespace torq::import {
namespace {

using testing::ImportCompany;
using testing::number;
using testing::text;

// The one company code the fixture rows, the requests and the checks share. It has to be the same
// in de100, cu100 and the request, or the import would not find the rows a test has put in place.
constexpr const char* kDealer = "00001";
// A fixed day instead of the clock, five days after the 04/10/2024 in column 21 of the reference
// row, so that nothing a test expects shifts with the day it is run.
const Date kToday = Date::fromYmd(2024, 4, 15);

// Builds one CSV row of 41 columns, numbered from 1 as in the tests. A number missing from the map
// gives an empty field without quotes, while an empty string in the map gives a quoted empty one.
// {1: 123, 3: JOHN} becomes "123",,"JOHN" followed by 38 commas. Values go in unescaped, so they
// must not hold a double quote, and a key outside 1 to 41 is dropped silently.
std::string line(const std::map<int, std::string>& values) {
    std::string out;
    for (int n = 1; n <= 41; ++n) {
        if (n > 1) out += ",";
        const auto it = values.find(n);
        if (it != values.end()) out += "\"" + it->second + "\"";
    }
    return out + "\r\n";
}

std::string header() {
    std::map<int, std::string> names;
    for (int n = 1; n <= 41; ++n) names[n] = "COLUMN " + std::to_string(n);
    return line(names);
}

// R.O. 123 of V1: a change of address, one oil change by advisor AB and
// technician T9, neither on file.
std::map<int, std::string> reference() {
    // The amounts are chosen to leave a remainder: 100.00 in column 28 less 30.00 in column 29 and
    // 50.00 in column 30 is 20.00, which the reference test expects as TAXES. Tests copy this map
    // and overwrite single columns, so a changed value here moves the expectations of many of
    // them.
    return {{1, "123"},        {3, "JOHN"},      {4, "SMITH"},      {7, "2 NEW ST"},
            {20, "V1"},        {21, "04/10/2024"}, {23, "15000"},   {28, "100.00"},
            {29, "30.00"},     {30, "50.00"},    {32, "AB"},        {34, "C"},
            {35, "T9"},        {36, "LOF"},      {37, "OIL CHANGE"}};
}

class ServiceImportTest : public ::testing::Test {
  protected:
    // Gives the company its open days and three service intervals before each test. The interval
    // rows carry T1 and EN, the same values v1() puts in cu150 and cu118. Without matching rows
    // there would be nothing for the due date checked in the reference test to come from.
    void SetUp() override {
        db::FieldValues de = {{"de100", text(kDealer)}};
        for (const char* day : {"de143", "de144", "de145", "de146", "de147", "de148"})
            de.emplace_back(day, Value::logical(true));
        de.emplace_back("de149", Value::logical(false));  // closed on Sundays
        company.add("de001", de);
        for (const auto& [months, km] : {std::pair{12, 20000}, {24, 40000}, {36, 60000}})
            company.add("in001", {{"in100", text(kDealer)}, {"in101", text("T1")},
                                  {"in102", text("EN")}, {"in103", number(months)},
                                  {"in104", number(km)}});
    }

    // The held customer of V1.
    void v1() {
        // The address differs from the 2 NEW ST of the reference row, which is what makes the
        // import ask. CAN in cu1b9 and ADDRESS in cu2g7 are there to be cleared when the answer is
        // yes. The number S-0000001 ties this row to its cu002 row, so both must be changed
        // together.
        company.add("cu001",
                    {{"cu100", text(kDealer)}, {"cu101", text("V1")}, {"cu1d9", text("S-0000001")},
                     {"cu102", text("JOHN")}, {"cu104", text("SMITH")}, {"cu106", text("1 OLD RD")},
                     {"cu110", text("CAN")}, {"cu118", text("EN")}, {"cu133", text("AAA")},
                     {"cu150", text("T1")}, {"cu158", number(20000)}, {"cu1c0", number(100)},
                     {"cu160", Value::date(Date::fromYmd(2024, 1, 10))}, {"cu1b9", text("CAN")}});
        company.add("cu002", {{"cu200", text(kDealer)}, {"cu201", text("S-0000001")},
                              {"cu2g6", Value::date(Date::fromYmd(2024, 2, 1))},
                              {"cu2g7", text("ADDRESS")}});
    }

    ServiceImportRequest request() {
        ServiceImportRequest r;
        r.company = kDealer;
        r.country = "CAN";
        r.today = kToday;
        r.timeOfDay = "10:00:00";
        r.user = "TESTER";
        // Stands in for the operator: it records each question and gives back `answer` as it is at
        // the moment of asking, so a test may set it before or after building the request. The
        // lambda captures the fixture, so the request must not outlive the test.
        r.ask = [this](const std::string& question) {
            questions.push_back(question);
            return answer;
        };
        return r;
    }
    ServiceFileResult run(const std::string& lines, const ServiceImportRequest& r) {
        framework::RunProgress quiet;
        // The heading is put in front here, so callers pass data rows alone. Each run uses the
        // same file name, so a rerun in a test differs from the first run only by what the tables
        // already hold.
        const auto path = company.file("service.csv", header() + lines);
        return importServiceFile(company.session(), importfile02Member(), path, r, quiet);
    }
    ServiceFileResult run(const std::string& lines) { return run(lines, request()); }

    // The live rows of `table` whose `field` is `value`, texts trimmed.
    std::vector<std::map<std::string, Value>> rows(const std::string& table, const std::string& field,
                                                   const std::string& value) {
        // Reads through a session of its own and not through the one the import used, so the
        // checks do not lean on cursors or positions the import left behind. It scans the whole
        // table and returns the rows in scan order, which is what checks such as labour[0] and
        // labour[1] rely on.
        db::Session reader(company.location());
        db::Cursor& c = reader.use(table, "read_rows");
        std::vector<std::map<std::string, Value>> out;
        c.scan([&](db::Cursor& r) {
            if (r.isDeleted() || r.text(field) != value) return;
            std::map<std::string, Value> row;
            for (const db::FieldDecl& f : r.structure().fields)
                row[f.name] = f.type == Type::Character ? Value::character(r.text(f.name))
                                                        : r.value(f.name);
            out.push_back(std::move(row));
        });
        return out;
    }
    // Adds the counter up over the company's rows of that day, so the result is the same whether
    // the count sits in one row or is spread over several. A day without a row gives 0.
    long long statistic(Date day, const std::string& counter) {
        long long n = 0;
        for (const auto& r : rows(kStatisticsTable, "fix00", kDealer))
            if (r.at("fix01").asDate() == day) n += r.at(counter).asDecimal().scaled(0);
        return n;
    }
    static std::string str(const Value& v) { return v.asString(); }
    static Decimal money(const char* text) { return Decimal::parse(text); }

    ImportCompany company;
    std::vector<std::string> questions;
    // The reply to address questions, yes unless a test changes it. GoogleTest builds a new
    // fixture for each test, so a no set in one does not carry over to the next.
    bool answer = true;
};

TEST_F(ServiceImportTest, TheReferenceRepairOrderWithAChangeOfAddress) {
    v1();
    const ServiceFileResult r = run(line(reference()));
    ASSERT_TRUE(r.staged.ok());
    EXPECT_EQ(1, r.imported.imported);
    EXPECT_EQ(1, r.imported.addressChanges);
    ASSERT_EQ(1u, questions.size());
    EXPECT_NE(std::string::npos, questions[0].find("(PLUS, RE-ACTIVATE CUSTOMER)"));
    EXPECT_NE(std::string::npos, questions[0].find("  TO: JOHN SMITH\n2 NEW ST"));

    // The change of address and the re-activation.
    EXPECT_EQ(1u, rows(kChangeOfAddressTable, "cx101", "V1").size());
    const auto customer = rows("cu001", "cu1d9", "S-0000001").at(0);
    EXPECT_EQ("2 NEW ST", str(customer.at("cu106")));
    EXPECT_EQ("", str(customer.at("cu1b9")));
    // The test does not fix the exact due date, only that there is one and that it avoids the
    // closed day. In this numbering 1 is Sunday, the day SetUp marks as closed in de149.
    const Date due = customer.at("cu157").asDate();
    EXPECT_FALSE(due.isEmpty());
    EXPECT_NE(1, due.dayOfWeek()) << "the department is closed on Sundays";
    EXPECT_EQ("", str(rows("cu002", "cu201", "S-0000001").at(0).at("cu2g7")));
    EXPECT_EQ("AB", str(customer.at("cu173")));

    // The history.
    const auto headers = rows("oe001h", "oe101", "0000123");
    ASSERT_EQ(1u, headers.size());
    const auto& h = headers[0];
    EXPECT_EQ("RO", str(h.at("oe146")));
    EXPECT_EQ("H", str(h.at("oe147")));
    EXPECT_EQ("*", str(h.at("oe185")));
    // What is left of the total: 100.00 less 30.00 for parts and 50.00 for labour.
    EXPECT_EQ(money("20.00"), h.at("oe139").asDecimal());
    EXPECT_EQ("TAXES", str(h.at("oe140")));
    EXPECT_EQ("AB", str(h.at("oe133")));
    EXPECT_EQ("S-0000001", str(h.at("oe154")));
    EXPECT_EQ(Date::fromYmd(2024, 4, 10), h.at("oe132").asDate());
    EXPECT_EQ(money("15000"), h.at("oe128").asDecimal());
    const auto labour = rows("oe002h", "oe201", "0000123");
    // One row for the operation and a closing LABOR row for the money. The closing row is number 2
    // in oe202 and carries the 50.00 of column 30, so a repair order with n operations ends up
    // with n + 1 rows.
    ASSERT_EQ(2u, labour.size());
    EXPECT_EQ("LOF", str(labour[0].at("oe203")));
    EXPECT_EQ("T9", str(labour[0].at("oe211")));
    EXPECT_EQ("CP", str(labour[0].at("oe217")));
    EXPECT_EQ("LABOR", str(labour[1].at("oe203")));
    EXPECT_EQ(money("50.00"), labour[1].at("oe205").asDecimal());
    EXPECT_EQ(Decimal::fromInt(2), labour[1].at("oe202").asDecimal());
    const auto parts = rows("oe003h", "oe301", "0000123");
    ASSERT_EQ(1u, parts.size());
    EXPECT_EQ("PART", str(parts[0].at("oe304")));
    EXPECT_EQ(money("30.00"), parts[0].at("oe308").asDecimal());
    // Neither code was on file, so the import has to add the advisor, the technician and the
    // operation itself, once each.
    EXPECT_EQ(1u, rows("sp003", "sp301", "AB").size());
    EXPECT_EQ(1u, rows("sp004", "sp401", "T9").size());
    EXPECT_EQ(1u, rows("op001", "op101", "LOF").size());
    // The follow-up step recorded the visit.
    const auto visits = rows("hi001", "hi101", "V1");
    ASSERT_EQ(1u, visits.size());
    EXPECT_EQ("SRV", str(visits[0].at("hi106")));
    EXPECT_EQ(Date::fromYmd(2024, 4, 10), visits[0].at("hi103").asDate());
    EXPECT_EQ(money("100.00"), visits[0].at("hi120").asDecimal());
    EXPECT_EQ("C", str(visits[0].at("hi124")));
    EXPECT_EQ("AB", str(visits[0].at("hi125")));
    EXPECT_EQ("S-0000001", str(visits[0].at("hi131")));
    EXPECT_EQ("TESTER", str(visits[0].at("hi118")));

    // A rerun writes only fix10, and asks nothing: the texts are equal now.
    const ServiceFileResult again = run(line(reference()));
    EXPECT_EQ(0, again.imported.imported);
    EXPECT_EQ(1, again.imported.duplicates);
    EXPECT_EQ(1u, questions.size());
    EXPECT_EQ(1, statistic(Date::fromYmd(2024, 4, 10), "fix10"));
    EXPECT_EQ(1u, rows("oe001h", "oe101", "0000123").size());
    EXPECT_EQ(2u, rows("oe002h", "oe201", "0000123").size());
    EXPECT_EQ(1u, rows("hi001", "hi101", "V1").size());
    EXPECT_EQ(1u, rows(kChangeOfAddressTable, "cx101", "V1").size());
}

TEST_F(ServiceImportTest, ANoChangesNothingOfTheCustomerAndTheNextRepairOrderAsksAgain) {
    v1();
    // A no leaves the stored address different from the file, so the second repair order for the
    // same VIN meets the same difference and asks again. Both are imported all the same: the
    // answer decides about the customer, not about the repair order.
    answer = false;
    auto second = reference();
    second[1] = "124";
    const ServiceFileResult r = run(line(reference()) + line(second));
    EXPECT_EQ(2, r.imported.imported);
    EXPECT_EQ(2u, questions.size());
    EXPECT_EQ(0u, rows(kChangeOfAddressTable, "cx101", "V1").size());
    const auto customer = rows("cu001", "cu1d9", "S-0000001").at(0);
    EXPECT_EQ("1 OLD RD", str(customer.at("cu106")));
    EXPECT_EQ("CAN", str(customer.at("cu1b9")));
}

TEST_F(ServiceImportTest, TheMileageBound) {
    const struct {
        // Both ends of the range are allowed: 0 and 3500000 are imported, while -1 and 3500001 are
        // not.
        const char* mileage;
        bool imported;
    } cases[] = {{"3500000", true}, {"3500001", false}, {"-1", false}, {"0", true}};
    int ro = 200;
    for (const auto& c : cases) {
        auto row = reference();
        // Each case gets a number of its own, 201 to 204. With one number for all, the last case
        // would be turned away as a duplicate and not judged by its mileage.
        row[1] = std::to_string(++ro);
        row[23] = c.mileage;
        const ServiceFileResult r = run(line(row));
        EXPECT_EQ(c.imported ? 1 : 0, r.imported.imported) << c.mileage;
    }
    // The two refused rows are counted under the service date of the row, 04/10/2024, not under
    // the day of the import.
    EXPECT_EQ(2, statistic(Date::fromYmd(2024, 4, 10), "fix14"));
}

TEST_F(ServiceImportTest, LinesContinuedCodesTypesAndTheAdvisorRule) {
    company.add("sp003", {{"sp300", text(kDealer)}, {"sp301", text("CD")}});
    auto first = reference();
    first[20] = "V7";
    first[32] = "AB";
    first[34] = "C";
    first[36] = "OIL";
    first[37] = "OIL CHANGE";
    // This row and the two after it leave column 1 empty, which makes them part of the repair
    // order above. All four rows together therefore count as one import.
    const std::map<int, std::string> brakes = {
        {32, "ZZ"}, {34, "W"}, {35, "T1"}, {36, "BRK"}, {37, "BRAKES"}};
    // A code without a description or any other value is not an operation of its own: it is joined
    // to the code before it, so BRK and PADS become BRKPADS. Four file rows thus give three
    // operations, and the LABOR row makes four.
    const std::map<int, std::string> continued = {{36, "PADS"}};
    const std::map<int, std::string> byCd = {
        {32, "CD"}, {34, "W"}, {35, "T1"}, {36, "ALN"}, {37, "ALIGNMENT"}};
    const ServiceFileResult r = run(line(first) + line(brakes) + line(continued) + line(byCd));
    ASSERT_EQ(1, r.imported.imported);
    const auto lines = rows("oe002h", "oe201", "0000123");
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ("OIL", str(lines[0].at("oe203")));
    EXPECT_EQ("BRKPADS", str(lines[1].at("oe203")));
    EXPECT_EQ("WR", str(lines[1].at("oe217")));
    EXPECT_EQ("ALN", str(lines[2].at("oe203")));
    EXPECT_EQ("LABOR", str(lines[3].at("oe203")));
    EXPECT_EQ("CP", str(lines[3].at("oe217")));  // C then W: the type stays CP
    const auto h = rows("oe001h", "oe101", "0000123").at(0);
    EXPECT_EQ("RO", str(h.at("oe146")));
    EXPECT_EQ("CD", str(h.at("oe133")));  // a later advisor on file replaces AB
    // AB is added when the first row names it, since no advisor is chosen yet, and stays on file
    // even though CD takes its place in the header.
    EXPECT_EQ(1u, rows("sp003", "sp301", "AB").size());
    EXPECT_EQ(0u, rows("sp003", "sp301", "ZZ").size());  // not on file, one chosen already
    EXPECT_EQ(1u, rows("sp004", "sp401", "T1").size());
    // V7 is not on file, so the import makes a customer for it and gives it the first number of
    // the "V-" series.
    EXPECT_EQ("V-1000000", str(h.at("oe154")));
}

TEST_F(ServiceImportTest, ABlankAdvisorTakesTheLowestFreeGeneratedCode) {
    // The gap at *0002 tells the lowest free code from the one after the highest, which would be
    // *0004. Technicians are numbered on their own: their table is empty, so theirs begins at
    // *0000.
    for (const char* code : {"*0000", "*0001", "*0003"})
        company.add("sp003", {{"sp300", text(kDealer)}, {"sp301", text(code)}});
    auto row = reference();
    row[20] = "V8";
    row[32] = "";
    row[35] = "";
    run(line(row));
    EXPECT_EQ(1u, rows("sp003", "sp301", "*0002").size());
    EXPECT_EQ(1u, rows("sp004", "sp401", "*0000").size());
    EXPECT_EQ("*0002", str(rows("oe001h", "oe101", "0000123").at(0).at("oe133")));
}

TEST_F(ServiceImportTest, ACodeOfTheGeneratedFormFromTheFileIsNotHandedOutAgain) {
    for (const char* code : {"*0000", "*0001", "*0003"})
        company.add("sp003", {{"sp300", text(kDealer)}, {"sp301", text(code)}});
    // Three repair orders in one unit of work: the first and the last leave
    // advisor and technician blank, the second names codes of the generated
    // form that are not on file.
    const struct {
        const char* number;
        const char* advisor;
        const char* technician;
        const char* advisorGiven;
        const char* technicianGiven;
    } cases[] = {{"123", "", "", "*0002", "*0000"},
                 {"124", "*0004", "*0001", "*0004", "*0001"},
                 {"125", "", "", "*0005", "*0002"}};
    std::string lines;
    for (const auto& c : cases) {
        auto row = reference();
        row[1] = c.number;
        row[20] = std::string("V") + c.number;
        row[32] = c.advisor;
        row[35] = c.technician;
        lines += line(row);
    }
    const ServiceFileResult r = run(lines);
    EXPECT_EQ(3, r.imported.imported) << r.imported.note();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const std::string ro = "0000" + std::string(c.number);
        ASSERT_EQ(1u, rows("oe001h", "oe101", ro).size());
        EXPECT_EQ(c.advisorGiven, str(rows("oe001h", "oe101", ro).at(0).at("oe133")));
        EXPECT_EQ(c.technicianGiven, str(rows("oe002h", "oe201", ro).at(0).at("oe211")));
        // Exactly one row per code shows that no code was handed out a second time.
        EXPECT_EQ(1u, rows("sp003", "sp301", c.advisorGiven).size());
        EXPECT_EQ(1u, rows("sp004", "sp401", c.technicianGiven).size());
    }
}

TEST_F(ServiceImportTest, NewCustomersBlankVinsInternalOrdersAndWarrantyFollowUps) {
    // The last record of V9 was sold: a new "V-" customer.
    company.add("cu001", {{"cu100", text(kDealer)}, {"cu101", text("V9")}, {"cu1d9", text("S-0000005")},
                          {"cu1b9", text("SOL")}});
    auto sold = reference();
    sold[20] = "V9";
    // With column 22 blank, the 03/01/2024 of column 33 is the date that reaches cu160 of the new
    // customer. The N in column 25 is what cu134 is checked against further down.
    sold[22] = "";
    sold[33] = "03/01/2024";
    sold[25] = "N";
    auto blank = reference();
    blank[1] = "300";
    blank[20] = "";
    auto internal = reference();
    internal[1] = "301";
    internal[20] = "V10";
    internal[34] = "I";
    auto warranty = reference();
    warranty[1] = "302";
    warranty[20] = "V9";
    warranty[34] = "W";
    const ServiceFileResult r =
        run(line(sold) + line(blank) + line(internal) + line(warranty));
    // Of the four rows, the sold VIN and the warranty order are imported. The internal one is the
    // single not imported, and the blank VIN is listed by its number, apart from that count, so
    // that the note can name it.
    EXPECT_EQ(2, r.imported.imported);
    EXPECT_EQ(1, r.imported.notImported);
    ASSERT_EQ(1u, r.imported.blankVin.size());
    EXPECT_EQ("300", r.imported.blankVin[0]);
    EXPECT_NE(std::string::npos, r.imported.note().find("300"));
    const auto created = rows("cu001", "cu1d9", "V-1000000");
    ASSERT_EQ(1u, created.size());
    EXPECT_EQ("V9", str(created[0].at("cu101")));
    EXPECT_EQ(Date::fromYmd(2024, 3, 1), created[0].at("cu160").asDate());  // the last-service date
    EXPECT_FALSE(created[0].at("cu134").asBool());
    const auto deal = rows("cu002", "cu201", "V-1000000");
    ASSERT_EQ(1u, deal.size());
    EXPECT_TRUE(deal[0].at("cu258").asDate().isEmpty());
    EXPECT_TRUE(deal[0].at("cu2h0").asBool());
    EXPECT_EQ(1u, rows("cu003", "cu301", "V-1000000").size());
    EXPECT_EQ(0u, rows("oe001h", "oe101", "0000301").size());  // internal: not imported
    EXPECT_EQ(0u, rows("cu001", "cu101", "V10").size());
    // The warranty order of a known customer without a due date runs the
    // follow-up step even with option 60 off.
    EXPECT_EQ("WR", str(rows("oe001h", "oe101", "0000302").at(0).at("oe146")));
    // One visit comes from the order that created the customer and one from the warranty order.
    // The latter has to find the customer made earlier in the same run.
    EXPECT_EQ(2u, rows("hi001", "hi101", "V9").size());
}

TEST_F(ServiceImportTest, LongRepairOrderNumbersInTheRangeRefuseTheFile) {
    auto longer = reference();
    // Eight digits do not fit the seven of the history number.
    longer[1] = "12345678";
    const ServiceFileResult r = run(line(reference()) + line(longer));
    ASSERT_EQ(1, r.staged.badLineCount);
    EXPECT_EQ(3, r.staged.badLines[0].line);
    EXPECT_EQ(0u, rows("oe001h", "oe100", kDealer).size());
    // Outside the range it is passed over.
    ServiceImportRequest ranged = request();
    // With an upper limit of 200, 123 is in the range and 12345678 is not, so the long number is
    // no longer an error and the good row goes in.
    ranged.toRo = 200;
    const ServiceFileResult inRange = run(line(reference()) + line(longer), ranged);
    EXPECT_TRUE(inRange.staged.ok());
    EXPECT_EQ(1, inRange.imported.imported);
}

// Pauses the run for good once the fourth repair order's row is read.
// Repair orders share a unit of work that commits once a tenth of a second
// has passed: the wait when the second is read has it commit the first two,
// and the third, in a unit of its own, is in hand when the run is killed.
class StopAtFourth : public framework::RunProgress {
  protected:
    void changed() override {
        if (completed() == 2) std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (completed() != 4) return;
        torq::testing::reply("stopped");
        // pause() returns after a handled signal, so it is called in a loop. The process stays
        // here until the parent kills it, with the unit of work still open.
        for (;;) ::pause();
    }
};

TORQ_CHILD(ServiceImportHelper) {
    // The request has no `ask`, which fits the test using this helper: its VINs are all new, so
    // there is no held address to differ from. The file name is read as one word and must not
    // contain a blank.
    torq::testing::serveCommands([&](const std::string&, std::istringstream& words) {
        std::string file;
        words >> file;
        auto session = ImportCompany::reopen(folder);
        ServiceImportRequest r;
        r.company = kDealer;
        r.country = "CAN";
        r.today = kToday;
        StopAtFourth progress;
        importServiceFile(*session, importfile02Member(), file, r, progress);
        torq::testing::reply("finished");
    });
}

TEST_F(ServiceImportTest, AKilledImportLeavesWholeRepairOrdersAndARerunImportsTheRest) {
    std::string lines;
    for (int n = 0; n < 5; ++n) {
        auto row = reference();
        row[1] = std::to_string(500 + n);
        row[20] = "VK" + std::to_string(n);
        lines += line(row);
    }
    const auto file = company.file("killed.csv", header() + lines);
    {
        torq::testing::ChildProcess helper =
            torq::testing::startChild("ServiceImportHelper", company.root().string());
        helper.post("import " + file.string());
        ASSERT_EQ("stopped", helper.answer(std::chrono::seconds(60)));
        helper.killHard();
    }
    // Two of the repair orders were committed, and the third, although in hand, has left nothing
    // in any table. The counts of lines, parts and customers must agree with the two headers; a
    // higher one would mean that half a repair order was kept.
    EXPECT_EQ(2u, rows("oe001h", "oe100", kDealer).size());
    EXPECT_EQ(4u, rows("oe002h", "oe200", kDealer).size());  // each: its line and LABOR
    EXPECT_EQ(2u, rows("oe003h", "oe300", kDealer).size());
    EXPECT_EQ(2u, rows("cu001", "cu100", kDealer).size());
    EXPECT_EQ(2u, rows("cu002", "cu200", kDealer).size());
    const ServiceFileResult rest = run(lines);
    EXPECT_EQ(3, rest.imported.imported);
    EXPECT_EQ(2, rest.imported.duplicates);
    EXPECT_EQ(5u, rows("oe001h", "oe100", kDealer).size());
    EXPECT_EQ(5u, rows("cu001", "cu100", kDealer).size());
    // Five new customers are numbered V-1000000 to V-1000004. Finding the last of these with just
    // five customers in the table shows that the kill left no gap in the series.
    EXPECT_FALSE(rows("cu001", "cu1d9", "V-1000004").empty());
}

// Asks the run to stop once `after` rows are read.
class StopAfter : public framework::RunProgress {
  public:
    explicit StopAfter(long long after) : after_(after) {}

  protected:
    void changed() override {
        // The comparison is "at least", not "equal", so a count that moves past the limit still
        // stops the run. The request is then simply repeated on later calls.
        if (completed() >= after_) requestStop();
    }

  private:
    long long after_;
};

TEST_F(ServiceImportTest, ACancelInASharedUnitLeavesWholeRepairOrdersAndARerunImportsTheRest) {
    // Five repair orders of two, three, two, three and two rows: each row a
    // line of its own.
    const std::vector<int> rowsOf = {2, 3, 2, 3, 2};
    std::string lines;
    for (size_t n = 0; n < rowsOf.size(); ++n) {
        auto first = reference();
        first[1] = std::to_string(700 + n);
        first[20] = "VC" + std::to_string(n);
        lines += line(first);
        for (int k = 1; k < rowsOf[n]; ++k)
            lines += line({{34, "C"}, {35, "T9"}, {36, "OP" + std::to_string(k)}, {37, "MORE WORK"}});
    }
    // The stop is seen between repair orders: the one whose rows are being
    // read when it comes is imported whole.
    const struct {
        long long afterRows;
        // The repair orders end at rows 2, 5, 7, 10 and 12. A stop after row 3 falls inside the
        // second, which covers rows 3 to 5, so two are imported. A stop after row 9 falls inside
        // the fourth, so four are.
        long long imported;
    } cases[] = {{1, 1}, {3, 2}, {6, 3}, {9, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stopped after row " + std::to_string(c.afterRows));
        // Each case needs a company without earlier imports, or the second case would find the
        // repair orders of the first as duplicates. The rows added by SetUp are in `company`, not
        // in this one.
        ImportCompany fresh;
        const auto path = fresh.file("service.csv", header() + lines);
        StopAfter stop(c.afterRows);
        const ServiceFileResult first =
            importServiceFile(fresh.session(), importfile02Member(), path, request(), stop);
        EXPECT_TRUE(first.imported.cancelled);
        EXPECT_EQ(c.imported, first.imported.imported);
        EXPECT_EQ(c.imported, fresh.count("oe001h"));
        EXPECT_EQ(c.imported, fresh.count("oe003h"));
        EXPECT_EQ(c.imported, fresh.count("cu001"));
        EXPECT_EQ(c.imported, fresh.count("hi001"));
        long long lineRows = 0;
        // One row per file row and one LABOR row per repair order. For two imported ones that is
        // (2 + 1) + (3 + 1) = 7.
        for (long long n = 0; n < c.imported; ++n) lineRows += rowsOf[size_t(n)] + 1;  // and LABOR
        EXPECT_EQ(lineRows, fresh.count("oe002h"));
        framework::RunProgress quiet;
        const ServiceFileResult rest =
            importServiceFile(fresh.session(), importfile02Member(), path, request(), quiet);
        EXPECT_FALSE(rest.imported.cancelled);
        EXPECT_EQ(c.imported, rest.imported.duplicates);
        EXPECT_EQ(5 - c.imported, rest.imported.imported);
        EXPECT_EQ(5, fresh.count("oe001h"));
        // Twelve file rows and five LABOR rows: the stopped run and the rerun together leave what
        // one full run would.
        EXPECT_EQ(12 + 5, fresh.count("oe002h"));
    }
}

// A known customer's record held by another user stops the run before its
// repair order writes anything; the repair order before it in the same unit
// stays whole, and a rerun imports the rest.
TEST_F(ServiceImportTest, ACustomerHeldByAnotherUserStopsTheRunWithTheRepairOrdersBeforeItWhole) {
    v1();
    answer = false;  // the change of address is declined
    auto other = ImportCompany::reopen(company.root());
    // The lock has to belong to another session to stand for another user. The V1 customer is the
    // only row in cu001 at this point, so goTop() lands on it.
    db::Cursor& held = other->use("cu001", "held");
    held.goTop();
    ASSERT_TRUE(held.lock());
    auto first = reference();
    first[1] = "122";
    first[20] = "VQ1";
    const ServiceFileResult r = run(line(first) + line(reference()));
    EXPECT_EQ(1, r.imported.imported);
    EXPECT_NE(std::string::npos, r.imported.stoppedBecause.find("in use")) << r.imported.stoppedBecause;
    EXPECT_EQ(1u, rows("oe001h", "oe101", "0000122").size());
    EXPECT_EQ(0u, rows("oe001h", "oe101", "0000123").size());
    // cu173 would hold AB had the stopped repair order reached the customer. Still empty, it shows
    // that the held record was not touched, and the rerun after unlock() fills it.
    EXPECT_EQ("", str(rows("cu001", "cu1d9", "S-0000001").at(0).at("cu173")));
    held.unlock();
    const ServiceFileResult rerun = run(line(first) + line(reference()));
    EXPECT_EQ(1, rerun.imported.imported);
    EXPECT_EQ(1, rerun.imported.duplicates);
    EXPECT_EQ("AB", str(rows("cu001", "cu1d9", "S-0000001").at(0).at("cu173")));
}

// Changes the held customer's first address line in a process of its own
// while the import waits on its question.
TORQ_CHILD(CustomerEditHelper) {
    torq::testing::serveCommands([&](const std::string&, std::istringstream& words) {
        std::string address;
        // Takes the rest of the line, so an address with blanks such as 9 OTHER AVE arrives whole.
        // The command word has already been taken off.
        std::getline(words >> std::ws, address);
        auto session = ImportCompany::reopen(folder);
        db::Cursor& cu001 = session->use("cu001", "edit");
        bool found = false;
        for (cu001.goTop(); !cu001.eof(); cu001.skip())
            if (cu001.text("cu1d9") == "S-0000001") {
                found = true;
                break;
            }
        if (!found) {
            torq::testing::reply("no customer");
            return;
        }
        db::Session::Transaction unit(*session);
        cu001.replace("cu106", Value::character(address));
        // The commit comes before the reply. Once the test reads "edited", the new address is
        // stored, and the import still waiting for its answer is certain to meet it.
        unit.commit();
        torq::testing::reply("edited");
    });
}

TEST_F(ServiceImportTest, ACustomerEditedByAnotherUserWhileTheQuestionWaitsIsReadAgainAndAsked) {
    v1();
    torq::testing::ChildProcess editor =
        torq::testing::startChild("CustomerEditHelper", company.root().string());
    ServiceImportRequest r = request();
    r.ask = [&](const std::string& question) {
        questions.push_back(question);
        // The first time, another user moves the customer meanwhile.
        if (questions.size() == 1) {
            editor.post("edit 9 OTHER AVE");
            EXPECT_EQ("edited", editor.answer(std::chrono::seconds(60)));
        }
        return true;
    };
    const ServiceFileResult result = run(line(reference()), r);
    ASSERT_TRUE(result.staged.ok());
    EXPECT_EQ(1, result.imported.imported);
    ASSERT_EQ(2u, questions.size());
    EXPECT_NE(std::string::npos, questions[0].find("1 OLD RD"));
    // A position of 0 means that the text begins with these words: the first question has no
    // notice in front of it, the second must have one.
    EXPECT_EQ(0u, questions[0].find("DO YOU WISH TO CHANGE AND UPDATE THE ADDRESS?\n"));
    // Asked again with what the other user wrote, before anything changed,
    // saying first why it is asked again.
    EXPECT_EQ(0u, questions[1].find("ANOTHER USER CHANGED THIS CUSTOMER MEANWHILE: NOTHING WAS "
                                    "WRITTEN. ASKED AGAIN WITH THE CUSTOMER AS IT IS NOW:\n\n"
                                    "DO YOU WISH TO CHANGE AND UPDATE THE ADDRESS?\n"))
        << questions[1];
    EXPECT_EQ(std::string::npos, questions[1].find("1 OLD RD"));
    EXPECT_NE(std::string::npos, questions[1].find("9 OTHER AVE"));
    EXPECT_NE(std::string::npos, questions[1].find("  TO: JOHN SMITH\n2 NEW ST"));
    const auto changes = rows(kChangeOfAddressTable, "cx101", "V1");
    // The first yes was given for an address no longer on file and must not leave a row of its
    // own. One change is recorded, for the second answer.
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ("2 NEW ST", str(rows("cu001", "cu1d9", "S-0000001").at(0).at("cu106")));
    editor.killHard();
}

}  // namespace
}  // namespace torq::import

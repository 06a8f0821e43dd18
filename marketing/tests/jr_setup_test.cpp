// The service journals' web pages: the service dates, the assignment turn
// over the staff list of the company's options, the pages per person or one
// per kind against golden files, and the erasing of one user's rows.
#include "marketing/jr_setup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QTemporaryDir>

#include "marketing/journal_page.h"
#include "marketing/tests/support/followup_company.h"
#include "platform/db/cursor.h"

namespace torq::marketing {
namespace {

namespace fs = std::filesystem;
using testing::kCompany;
using testing::number;
using testing::text;
using testing::ymd;

// A fixed day, since it is part of the page names: 5 March 2026 becomes MAR202605, that is month,
// year, day.
const Date kDay = ymd(2026, 3, 5);

// Read as bytes, so that line ends count in the golden comparison. A file that is not there reads
// as an empty text, not as an error.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The page against its golden file (written afresh with TORQ_WRITE_GOLDEN).
void expectGolden(const std::string& name, const fs::path& page) {
    const std::string golden = std::string(TORQ_MARKETING_GOLDEN) + "/" + name;
    // With the variable set, the golden file is replaced first and the comparison then reads the
    // new one, so such a run accepts the page as it is. The unnamed stream closes at the end of
    // the statement, which puts the text on disk before it is read.
    if (std::getenv("TORQ_WRITE_GOLDEN")) std::ofstream(golden, std::ios::binary) << fileText(page);
    EXPECT_EQ(fileText(golden), fileText(page)) << name;
}

// The VINs a page lists, in order.
std::vector<std::string> vins(const fs::path& page) {
    std::vector<std::string> out;
    const std::string t = fileText(page);
    // The VIN is found by its cell's width, so a change of that column's width in the pages must
    // be made here too. A row without a customer has the cell but no text, and gives an empty
    // string.
    const std::string mark = "<td width=\"100\">";
    for (size_t at = t.find(mark); at != std::string::npos; at = t.find(mark, at + 1)) {
        const size_t from = at + mark.size();
        out.push_back(t.substr(from, t.find("</td>", from) - from));
    }
    return out;
}

// A company with three salespeople and five customers, each customer with an enrolment row (type
// 2A) in the journal. A few customers differ in one field, which a later test turns on.
class JrSetupTest : public ::testing::Test {
  protected:
    JrSetupTest() {
        // The blanks around ABC are on purpose: the page names must begin with the bare "ABC".
        settings({{"de1g2", text(" ABC ")}, {"de115", text("EN")}});
        for (const char* code : {"A", "B", "C"})
            company.add("sp002", {{"sp200", text(kCompany)}, {"sp201", text(code)},
                                  {"sp202", text(std::string("Sales ") + code)}});
        // Another company's salesperson, whose code "0" sorts before A. If the staff list were not
        // limited to the company, this one would take the first turn.
        company.add("sp002", {{"sp200", text("OTHER")}, {"sp201", text("0")},
                              {"sp202", text("Elsewhere")}});
        // Five customers, VINs rising in row order; the second has salesperson C.
        for (int i = 1; i <= 5; ++i) {
            // The exceptions: customer 1 has markup in cu105, 2 has salesperson C, 3 has year 0, 4
            // has the code X9 in cu173, which is on no staff list, and 5 is a TRUCK where the
            // others are CAR.
            const std::string n = std::to_string(i);
            company.customer("N" + n, "VIN" + n,
                             {{"cu102", text("First" + n)}, {"cu104", text("Last" + n)},
                              {"cu106", text(n + " Main St")}, {"cu108", text("Town")},
                              {"cu109", text("ON")}, {"cu111", text("K1A 0B" + n)},
                              {"cu112", text("555-000" + n)}, {"cu114", text("555-100" + n)},
                              {"cu117", text("c" + n + "@example.com")},
                              {"cu145", number(i == 3 ? 0 : 2018 + i)},
                              {"cu146", text("MAKE")}, {"cu147", text("MODEL" + n)},
                              {"cu150", text(i == 5 ? "TRUCK" : "CAR")},
                              {"cu1c0", number(10 * i)},
                              {"cu160", Value::date(ymd(2025, i, 10))},
                              {"cu155", number(6)}, {"cu156", number(8000)},
                              {"cu153", number(12)}, {"cu154", number(16000)},
                              {"cu157", Value::date(ymd(2026, 4, i))},
                              {"cu171", text(i == 2 ? "C" : "")},
                              {"cu173", text(i == 4 ? "X9" : "")},
                              {"cu105", text(i == 1 ? "<b>Lee & Sons</b>" : "")}});
        }
        // One row belongs to BOB although the requests come from ANNE. The pages show it all the
        // same, while erasing must leave it alone.
        for (int i = 1; i <= 5; ++i)
            journal("2A", i, i == 3 ? "BOB" : "ANNE");
        // The folder itself is not made here: the tests expect pages in it without creating it.
        // The cancel test makes it, because it needs a file there beforehand.
        internet = fs::path(folder.path().toStdString()) / "internet";
    }
    // Changes the given fields of the first company row and leaves the others, so a test can
    // switch the language and keep the ABC prefix.
    void settings(const db::FieldValues& values) {
        db::Cursor& de = company.session().use("de001", "fixture_de");
        de.goTop();
        de.replace(values);
        company.session().close("fixture_de");
    }
    // The number gives both the VIN and the customer number. One above 5 makes a row whose
    // customer is not on file.
    void journal(const char* type, int customer, const char* user) {
        const std::string n = std::to_string(customer);
        shell::appendJournalRow(company.session(),
                                {kCompany, type, "VIN" + n, user, "N" + n, ""});
    }
    // No types and no make or model are set, so a test that needs them adds them to the returned
    // request.
    ServiceJournals request(const std::string& options) const {
        ServiceJournals r;
        r.company = kCompany;
        r.companyName = "Best Motors ";
        r.user = "ANNE";
        r.options = options;
        r.today = kDay;
        return r;
    }
    // The options are a text of 60 digits, with option n at index n - 1: option({28}) sets s[27].
    // The numbers must lie from 1 to 60, as the index is not checked.
    static std::string option(std::initializer_list<int> on) {
        std::string s(60, '0');
        for (int n : on) s[n - 1] = '1';
        return s;
    }
    // jr106 of the journal rows of `type`, in tag order.
    std::vector<std::string> assigned(const char* type) {
        // Each row gives "code/name", so one nobody has been assigned to reads as "/". A code that
        // is on no list reads as the code and a bare slash, such as "X9/".
        std::vector<std::string> out;
        db::Cursor& jr = company.session().use("jr001", "fixture_jr");
        jr.setOrder("JR001A");
        jr.scan([&](db::Cursor& c) {
            if (c.text("jr101") == type) out.push_back(c.text("jr106") + "/" + c.text("jr107"));
        });
        company.session().close("fixture_jr");
        return out;
    }
    // The path comes from the same function the pages are written with, so these checks alone
    // would not notice a changed name. The enrolment test therefore compares one name as plain
    // text.
    fs::path page(const char* code, const char* staff = "") const {
        return journalPagePath(internet, "ABC", code, kDay, staff);
    }
    QTemporaryDir folder;
    fs::path internet;
    testing::FollowUpCompany company;
};

TEST_F(JrSetupTest, Option28AssignsEnrolmentsInTurnAndWritesAPagePerSalesperson) {
    framework::RunProgress progress;
    const JournalPagesDone done =
        writeServiceJournalPages(company.session(), request(option({28})), internet, progress);
    // The turn goes A, B, C and round again, and a customer with a salesperson still uses up a
    // turn. Customer 1 gets A, customer 2 keeps C in B's turn, 3 gets C, 4 gets A and 5 gets B.
    EXPECT_EQ((std::vector<std::string>{"A/Sales A", "C/Sales C", "C/Sales C", "A/Sales A",
                                        "B/Sales B"}),
              assigned("2A"));
    // The pages follow the order of the staff codes, not the order in which the rows were
    // assigned.
    EXPECT_EQ((std::vector<fs::path>{page("013", "A"), page("013", "B"), page("013", "C")}),
              done.pages);
    EXPECT_EQ((std::vector<std::string>{"VIN1", "VIN4"}), vins(page("013", "A")));
    EXPECT_EQ((std::vector<std::string>{"VIN5"}), vins(page("013", "B")));
    EXPECT_EQ((std::vector<std::string>{"VIN2", "VIN3"}), vins(page("013", "C")));
    EXPECT_EQ("ABC013MAR202605A.htm", page("013", "A").filename().string());
    expectGolden("enrolments_per_salesperson.htm", page("013", "A"));
    expectGolden("enrolments_salesperson_c.htm", page("013", "C"));
    const std::string a = fileText(page("013", "A"));
    // Customer text must be escaped, or a name with markup would change the page. The second check
    // makes sure that the raw form is not there as well.
    EXPECT_NE(std::string::npos, a.find("&lt;b&gt;Lee &amp; Sons&lt;/b&gt;"));
    EXPECT_EQ(std::string::npos, a.find("<b>Lee"));
    EXPECT_FALSE(done.result.cancelled);
}

TEST_F(JrSetupTest, WithoutOptionsEachKindGetsOnePageWithoutStaffBand) {
    // With the enrolments this makes three kinds, and each gets its own page number: 2A is 013, 2B
    // is 014 and 2D is 016. There are no 2C rows, so page 015 is not expected.
    journal("2B", 2, "BOB");
    journal("2D", 4, "ANNE");
    company.history("VIN4", "N4", "APP", ymd(2025, 6, 1));
    framework::RunProgress progress;
    const JournalPagesDone done =
        writeServiceJournalPages(company.session(), request(option({})), internet, progress);
    EXPECT_EQ((std::vector<fs::path>{page("013"), page("014"), page("016")}), done.pages);
    EXPECT_EQ((std::vector<std::string>{"VIN1", "VIN2", "VIN3", "VIN4", "VIN5"}),
              vins(page("013")));
    expectGolden("enrolments_one_page.htm", page("013"));
    // The band with the salesperson's name has this height, and a page that is not split by staff
    // must not have it.
    EXPECT_EQ(std::string::npos, fileText(page("013")).find("height=30"));
    // Untouched assignment, the due date as service date.
    EXPECT_EQ((std::vector<std::string>{"/"}), assigned("2B"));
}

TEST_F(JrSetupTest, EachRowShowsItsOwnCustomerAroundOnesNotOnFileAndRepeatedOnes) {
    // Between VIN2 and VIN3 in the journal's order: customer 2 again, and
    // one not on file.
    journal("2A", 2, "ANNE");
    // "VIN25" sorts after "VIN2" and before "VIN3", which puts the missing customer right between
    // two that are on file.
    journal("2A", 25, "ANNE");
    framework::RunProgress progress;
    writeServiceJournalPages(company.session(), request(option({})), internet, progress);
    EXPECT_EQ((std::vector<std::string>{"VIN1", "VIN2", "VIN2", "", "VIN3", "VIN4", "VIN5"}),
              vins(page("013")));
    const std::string t = fileText(page("013"));
    // The customer not on file still has a row, with an empty VIN cell. The row must not show the
    // customer read before it, so customer 2's telephone may not appear from here on.
    const size_t missing = t.find("<td width=\"100\"></td>");
    ASSERT_NE(std::string::npos, missing);
    // The row after it has the third customer's telephone, not another's.
    const size_t third = t.find("555-0003");
    EXPECT_GT(third, missing);
    EXPECT_EQ(std::string::npos, t.find("555-0002", missing));
}

TEST_F(JrSetupTest, PotentialLostTakesTheLastHistoryRowOfThePreviousStep) {
    journal("2D", 4, "ANNE");
    const auto event = [&](Date on, int months, int distance) {
        shell::appendHistoryRow(company.session(),
                                {kCompany, "VIN4", "N4", "APP", on, on, "ZED",
                                 {{"hi104", number(months)}, {"hi105", number(distance)}}});
    };
    // The first two events have 12 and 16000, the same as the customer's cu153 and cu154, and the
    // later of them is the one wanted. The September event is the latest of all but has 18 and
    // 24000, so it must be passed over.
    event(ymd(2025, 5, 1), 12, 16000);
    event(ymd(2025, 7, 1), 12, 16000);
    event(ymd(2025, 9, 1), 18, 24000);
    framework::RunProgress progress;
    writeServiceJournalPages(company.session(), request(option({})), internet, progress);
    const std::string t = fileText(page("016"));
    EXPECT_NE(std::string::npos, t.find("<td align=\"center\" width=\"70\">07/01/2025</td>"));
    EXPECT_NE(std::string::npos, t.find("<td align=\"center\" width=\"50\"> 12</td>"));
    db::Cursor& jr = company.session().use("jr001", "check");
    jr.setOrder("JR001A");
    // The key begins with the company filled with blanks to five characters, then the type. The
    // rest of the key is left off, which finds the first 2D row. The date shown on the page must
    // also be stored in the journal row.
    ASSERT_TRUE(jr.seek(std::string("CUS  2D")));
    EXPECT_EQ(ymd(2025, 7, 1), jr.date("jr108"));
}

TEST_F(JrSetupTest, SpanishPageHasTheSpanishTitleCaptionAndHeads) {
    // Only the language changes. The prefix stays ABC, so page() still finds the file.
    settings({{"de115", text("SP")}});
    journal("2B", 2, "BOB");
    framework::RunProgress progress;
    writeServiceJournalPages(company.session(), request(option({})), internet, progress);
    expectGolden("appointments_spanish.htm", page("014"));
    const std::string t = fileText(page("014"));
    for (const char* s : {" Citas Control Diario</TITLE>", "   {Citas}", "Dia de Proxima Visita",
                          "Nombre y Direccion de la Cliente"})
        EXPECT_NE(std::string::npos, t.find(s)) << s;
}

TEST_F(JrSetupTest, AdvisorsByOptions16And35) {
    company.add("sp003", {{"sp300", text(kCompany)}, {"sp301", text("S1")},
                          {"sp302", text("Advisor One")}});
    // Customers 1 and 3 have no advisor and take turns, while customer 4 keeps X9.
    for (int i : {1, 3, 4}) journal("2C", i, "ANNE");
    struct Case {
        std::initializer_list<int> options;
        std::vector<std::string> rows;
    };
    // With 16 and 35 the turn runs over the salespeople, giving A then B. With 35 alone it runs
    // over the advisors, of whom there is one, so S1 comes twice. The second run meets rows the
    // first has filled in and must assign them anew, not keep A and B.
    for (const Case& c : {Case{{16, 35}, {"A/Sales A", "B/Sales B", "X9/"}},
                          Case{{35}, {"S1/Advisor One", "S1/Advisor One", "X9/"}}}) {
        framework::RunProgress progress;
        const JournalPagesDone done =
            writeServiceJournalPages(company.session(), request(option(c.options)), internet, progress);
        EXPECT_EQ(c.rows, assigned("2C"));
        // X9 is on no list: its row is on no page.
        for (const fs::path& p : done.pages)
            if (p.filename().string().rfind("ABC015", 0) == 0) {
                // Only the advisors' pages are looked at, since customer 4 is rightly listed on
                // the enrolment page of the same run.
                for (const std::string& v : vins(p)) EXPECT_NE("VIN4", v);
            }
    }
}

TEST_F(JrSetupTest, AMakeAndModelTypeKeepsItsCustomersOnThePages) {
    ServiceJournals r = request(option({}));
    // TRUCK is customer 5's cu150, so the four customers with CAR drop off the page.
    r.makeModel = "TRUCK";
    framework::RunProgress progress;
    writeServiceJournalPages(company.session(), r, internet, progress);
    EXPECT_EQ((std::vector<std::string>{"VIN5"}), vins(page("013")));
}

TEST_F(JrSetupTest, CancelWritesNoPageAndChangesNoRow) {
    fs::create_directories(internet);
    // A page from an earlier run, under a name this run would use. A cancelled run must leave its
    // text as it was.
    std::ofstream(page("013", "A"), std::ios::binary) << "earlier";
    testing::CancelAfter cancel(2);
    const JournalPagesDone done =
        writeServiceJournalPages(company.session(), request(option({28})), internet, cancel);
    EXPECT_TRUE(done.result.cancelled);
    EXPECT_TRUE(done.pages.empty());
    EXPECT_EQ("earlier", fileText(page("013", "A")));
    // All five rows are still unassigned, so the cancelled run has not stored part of a turn.
    EXPECT_EQ((std::vector<std::string>(5, "/")), assigned("2A"));
}

TEST_F(JrSetupTest, ErasingTakesOnlyTheUsersRowsOfTheTickedTypes) {
    journal("2B", 1, "JO");
    journal("2B", 2, "JOHN");
    journal("2C", 1, "JO");
    journal("2B", 5, " JO ");
    ServiceJournals r = request("");
    r.user = "JO";
    r.types = {"2B"};
    // The two are customer 1's row and the one stored as " JO ", whose blanks do not count. JOHN's
    // row and JO's 2C row stay, as do the five enrolments.
    EXPECT_EQ(2, eraseServiceJournals(company.session(), r));
    EXPECT_EQ(1, company.count("jr001", "jr103", "JOHN"));
    EXPECT_EQ(1, company.count("jr001", "jr101", "2C"));
    EXPECT_EQ(5, company.count("jr001", "jr101", "2A"));
    r.user = "ANNE";
    r.types = serviceJournalTypes();
    r.makeModel = "TRUCK";
    // ANNE has the enrolments of customers 1, 2, 4 and 5. With every type ticked, the make and
    // model still limits the erasing to customer 5, which leaves three.
    EXPECT_EQ(1, eraseServiceJournals(company.session(), r));
    EXPECT_EQ(3, company.count("jr001", "jr103", "ANNE"));
}

}  // namespace
}  // namespace torq::marketing

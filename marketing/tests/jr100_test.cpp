// The journal listings: each user's rows only, the columns of the cursor
// shapes, the past services and service visits, the sales and advertising
// journals' joins, a listing printed and read back, and the module erase.
#include "marketing/jr100.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "marketing/tests/support/followup_company.h"
#include "platform/db/cursor.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/print_fonts.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"

namespace torq::marketing {
namespace {

using testing::kCompany;
using testing::number;
using testing::text;
using testing::ymd;

// Three customers are on file for each test, and the helpers add the journal and visit rows a test
// needs. The names and the due dates both sort V3, V2, V1 or V2, V3, V1, with V1 last either way,
// so the expected orders below fit a sort on either.
class Jr100Test : public ::testing::Test {
  protected:
    Jr100Test() {
        // A second company's row, so that a lookup of the company's name and town has a wrong row
        // to find.
        company.add("de001", {{"de100", text("OTHER")}});
        db::Cursor& de = company.session().use("de001", "fixture_de");
        // The replace writes to the row the cursor stands on. The listings later show these values
        // for kCompany, so the first row must be that company's.
        de.goTop();
        de.replace({{"de101", text("Best Motors")}, {"de104", text("Ottawa")}, {"de105", text("ON")}});
        company.session().close("fixture_de");
        // The telephone has an extension, which one column shape drops and another keeps. V2's
        // year of 0 shows that an unset year is printed as 0, not left out.
        customer("V1", "Ann", "", "Zed", 2020, "555-123-4567 x99", ymd(2025, 3, 1));
        customer("V2", "Bob", "Q", "Young", 0, "555-0002", ymd(2025, 2, 1));
        customer("V3", "Cy", "", "Xu", 2019, "555-0003", ymd(2025, 2, 1));
    }
    void customer(const char* vin, const char* first, const char* initial, const char* last,
                  int year, const char* phone, Date due) {
        // The customer number is "N" and the VIN. journal() and visit() build it the same way, so
        // rows for one VIN meet on both keys.
        company.customer(std::string("N") + vin, vin,
                         {{"cu102", text(first)}, {"cu103", text(initial)}, {"cu104", text(last)},
                          {"cu145", number(year)}, {"cu146", text("FORD")},
                          {"cu147", text("F150")}, {"cu112", text(phone)},
                          {"cu157", Value::date(due)}, {"cu150", text("CAR")},
                          {"cu111", text(std::string("K0") + vin)}});
    }
    // The letter code ends up in jr105, where the tests read it back. A VIN without a customer may
    // be given, to make a row that joins to nothing.
    void journal(const char* type, const char* vin, const char* user, const char* letter = "") {
        shell::appendJournalRow(company.session(),
                                {kCompany, type, vin, user, std::string("N") + vin, letter});
    }
    // The one date fills both date places, and the one amount goes to hi120 and hi112 alike, so an
    // expected amount does not tell which of the two a listing reads.
    void visit(const char* vin, Date on, const char* amount, const char* user) {
        shell::appendHistoryRow(company.session(),
                                {kCompany, vin, std::string("N") + vin, "SRV", on, on, user,
                                 {{"hi120", customers::testing::money(amount)},
                                  {"hi112", customers::testing::money(amount)},
                                  {"hi110", text("RO1")}}});
    }
    // The listing's rows, each as the given columns joined by "|".
    std::vector<std::string> rows(const JournalListing& l, std::initializer_list<const char*> fields) {
        std::vector<std::string> out;
        // A listing without rows may have no alias and so no cursor to read. It gives an empty
        // list here, before the lookup by alias.
        if (l.alias.empty()) return out;
        db::Cursor& c = company.session().cursor(l.alias);
        for (c.goTop(); !c.eof(); c.skip()) {
            std::string r;
            for (const char* f : fields) {
                const Value v = c.value(f);
                // The bar goes in once the text holds something, so an empty first column leaves
                // no leading bar. Values are written by type: a date as 20250101, a number as its
                // decimal text such as 10.00, a memo as its string, the rest through text().
                r += (r.empty() ? "" : "|") +
                     (v.type() == Type::Date ? v.asDate().toDtos()
                      : v.type() == Type::Numeric ? v.asDecimal().toString()
                      : v.type() == Type::Memo    ? v.asString()
                                                  : c.text(f));
            }
            out.push_back(r);
        }
        // Reading uses the listing up: its cursor is closed here, so a test can build the next
        // listing in the same session. Call this once for each listing.
        closeJournalListing(company.session(), l);
        return out;
    }
    testing::FollowUpCompany company;
};

// The user must match as a whole: JO is the beginning of JOHN, yet neither sees the other's rows.
// Blanks around the stored name do not count, so " JO " belongs to JO.
TEST_F(Jr100Test, EachUserPrintsOnlyTheirOwnRows) {
    journal("2B", "V1", "JO");
    journal("2B", "V2", "JOHN");
    journal("2B", "V3", " JO ");
    // The row is JO's and of the right type, but V9 has no customer, so it is missing from the
    // list expected next.
    journal("2B", "V9", "JO");  // no record on file
    EXPECT_EQ((std::vector<std::string>{"V3", "V1"}),
              rows(buildJr100(company.session(), kCompany, "JO", "2B"), {"cu101"}));
    EXPECT_EQ((std::vector<std::string>{"V2"}),
              rows(buildJr100(company.session(), kCompany, "JOHN", "2B"), {"cu101"}));
    // JOE has no rows, although JO is a beginning of the name. An empty result must also leave no
    // cursor open under the listing's alias.
    const JournalListing none = buildJr100(company.session(), kCompany, "JOE", "2B");
    EXPECT_EQ(0, none.rows);
    EXPECT_FALSE(company.session().isOpen("RESULTSx"));
    EXPECT_EQ(0, buildJr100(company.session(), kCompany, "JO", "9Z").rows);
}

// The past services are put together into one text for each customer, whoever the visit's user
// was: OTHER's visit of 2024 stands beside JO's.
TEST_F(Jr100Test, ShapeAColumnsAndPastServicesOfEveryUser) {
    journal("2C", "V1", "JO");
    journal("2C", "V2", "JO");
    visit("V1", ymd(2025, 3, 15), "245.50", "JO");
    visit("V1", ymd(2024, 1, 2), "10", "OTHER");
    const JournalListing l = buildJr100(company.session(), kCompany, "JO", "2C");
    EXPECT_EQ("JR002B", l.layout);
    // The visits run from the latest to the oldest, each followed by a comma and two blanks, the
    // last one too. V2 has no visits, so its text is empty and the row ends in the bar. The
    // telephone here stops before "x99", and 10 is written as $10.00.
    EXPECT_EQ((std::vector<std::string>{
                  "REMINDER JOURNAL|Young, Bob Q|0 FORD F150|555-0002|",
                  "REMINDER JOURNAL|Zed, Ann|2020 FORD F150|555-123-4567|"
                  "03/15/2025 [$245.50],  01/02/2024 [$10.00],  "}),
              rows(l, {"rpt100", "xname", "xvehicle", "cu112", "xservices"}));
}

// Three column shapes in turn, each with journal rows of its own type, so the earlier rows do not
// show up in the later listings.
TEST_F(Jr100Test, ShapesBCAndDTakeTheirColumnsWhole) {
    journal("2A", "V1", "JO");
    journal("2A", "V2", "JO");
    // Unlike the 2C listing, the name runs first to last and the telephone keeps its extension.
    EXPECT_EQ((std::vector<std::string>{"Bob Q Young|0 FORD F150|555-0002",
                                        "Ann Zed|2020 FORD F150|555-123-4567 x99"}),
              rows(buildJr100(company.session(), kCompany, "JO", "2A"),
                   {"name", "vehicle", "cu112"}));
    // The type is stored as "6" and a blank but asked for as "6", and it also reads back without
    // the blank. The town line is de104 and de105 with a comma between them.
    journal("6 ", "V3", "JO", "BIR");
    EXPECT_EQ((std::vector<std::string>{"Cy Xu|6|BIR|Best Motors|Ottawa, ON"}),
              rows(buildJr100(company.session(), kCompany, "JO", "6"),
                   {"name", "jr101", "jr105", "rpt101", "rpt102"}));

    // This listing has a row for each visit, not for each customer: one journal row gives three.
    // The visits are added out of order and must come out oldest first, and ZED's is left out,
    // where the 2C listing would show it.
    journal("2E", "V1", "JO");
    visit("V1", ymd(2025, 5, 1), "30", "JO");
    visit("V1", ymd(2025, 1, 1), "10", "JO");
    visit("V1", ymd(2025, 3, 1), "20", "JO");
    visit("V1", ymd(2025, 2, 1), "99", "ZED");
    EXPECT_EQ((std::vector<std::string>{"20250101|10.00", "20250301|20.00", "20250501|30.00"}),
              rows(buildJr100(company.session(), kCompany, "JO", "2E"), {"hi103", "hi112"}));
}

// The code asked for is not the stored type: 1S reads the rows stored as "1 ", and 3D those stored
// as "3 ".
TEST_F(Jr100Test, SalesAndAdvertisingJournalsJoinTemplatesAndCampaigns) {
    for (const char* language : {"EN", "FR"})
        company.add("le002", {{"le200", text(kCompany)}, {"le201", text("NEW")},
                              {"le202", text(std::string("THANKS ") + language)},
                              {"le203", text(language)}});
    // NEW has a template in two languages, so V1's single journal row is listed twice. OLD has no
    // template, yet V2 stays in the list with an empty le202.
    journal("1 ", "V1", "JO", "NEW");
    journal("1 ", "V2", "JO", "OLD");
    journal("3 ", "V1", "JO");
    journal("3 ", "V2", "JO");
    journal("3 ", "V3", "JO");  // in no campaign
    // Here a customer without a match is dropped, so V3 is not expected. V1 is in two campaigns
    // and is listed under both, with the campaigns in alphabetical order.
    for (auto [campaign, vin] : {std::pair{"SPRING", "V1"}, {"AUTUMN", "V1"}, {"AUTUMN", "V2"}})
        company.add("mk001", {{"mk100", text(kCompany)}, {"mk101", text(campaign)},
                              {"mk103", text(vin)}});
    EXPECT_EQ((std::vector<std::string>{"Ann  Zed|NEW|THANKS EN", "Ann  Zed|NEW|THANKS FR",
                                        "Bob Q Young|OLD|"}),
              rows(buildJr200(company.session(), kCompany, "JO", "1S"), {"name", "jr105", "le202"}));
    EXPECT_EQ((std::vector<std::string>{"AUTUMN|K0V1|V1|ADVERTISING JOURNALS",
                                        "AUTUMN|K0V2|V2|ADVERTISING JOURNALS",
                                        "SPRING|K0V1|V1|ADVERTISING JOURNALS"}),
              rows(buildJr200(company.session(), kCompany, "JO", "3D"),
                   {"mk101", "cu111", "cu101", "rpt100"}));
    // The rows of this test have the types "1 " and "3 ", so a type 2 listing finds nothing.
    EXPECT_EQ(0, buildJr200(company.session(), kCompany, "JO", "2S").rows);
}

// A campaign run and then the advertising labels' update on the same
// search each write an advertising journal row for a customer: the journal
// lists the customer once under that search, and a second search's mailing
// once more under its own description.
TEST_F(Jr100Test, TheAdvertisingJournalListsACustomerOncePerCampaign) {
    // Two journal rows for each customer. Joined plainly to the campaign rows below, V1 would give
    // 2 x 2 = 4 rows and V2, twice in HONDA OWNERS, 4 more. The listing must bring these 8 down to
    // 3.
    for (const char* vin : {"V1", "V2", "V1", "V2"}) journal("3 ", vin, "JO");
    // Two runs of one search on a day are one campaign.
    for (auto [campaign, vin] :
         {std::pair{"HONDA OWNERS", "V1"}, {"HONDA OWNERS", "V2"}, {"HONDA OWNERS", "V2"},
          {"SPRING", "V1"}})
        company.add("mk001", {{"mk100", text(kCompany)}, {"mk101", text(campaign)},
                              {"mk103", text(vin)}});
    EXPECT_EQ((std::vector<std::string>{"HONDA OWNERS|V1", "HONDA OWNERS|V2", "SPRING|V1"}),
              rows(buildJr200(company.session(), kCompany, "JO", "3S"), {"mk101", "cu101"}));
}

TEST_F(Jr100Test, AListingPrintsItsRowsOnPagesWithTheCompany) {
    // The fonts must be loaded before the rendering. Without them the text checks below would mean
    // little, so the test stops here.
    ASSERT_TRUE(report::loadPrintFonts());
    journal("2D", "V1", "JO");
    visit("V1", ymd(2025, 3, 15), "245.50", "JO");
    // The listing is not read through rows(), because that would close the cursor the report still
    // has to read.
    const JournalListing l = buildJr100(company.session(), kCompany, "JO", "2D");
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    QTemporaryDir folder;
    const std::string pdf = (folder.path() + "/journal.pdf").toStdString();
    // The report data reads the open cursor by its alias, so the listing has to stay open until
    // renderPdf is done.
    report::SessionData data(company.session(), l.alias);
    report::renderPdf(store.load(l.layout), data, pdf);
    // Runs of blanks are reduced to one, so the gaps the layout puts between words cannot break a
    // phrase.
    const std::string t = torq::testing::singleSpaced(torq::testing::pdfText(pdf));
    for (const char* phrase : {"Best Motors", "POTENTIAL LOST CUSTOMER JOURNAL", "Zed, Ann",
                               "Page 1 of 1", "03/15/2025 [$245.50]"})
        EXPECT_TRUE(torq::testing::hasPhrase(t, phrase)) << phrase << "\n" << t;
}

TEST_F(Jr100Test, TheModuleEraseTakesTheUsersRowsOfItsTypeOnly) {
    journal("1 ", "V1", "JO");
    journal("3 ", "V1", "JO");
    journal("1 ", "V2", "JOHN");
    struct Case {
        const char* module;
        long long erased;
    };
    // The cases share one journal, so their order counts: "?" is no module and takes nothing, the
    // first SALES takes V1's "1 " row, the second finds none left, and MARKETING takes the "3 "
    // row.
    for (const Case& c : {Case{"?", 0}, Case{"SALES", 1}, Case{"SALES", 0}, Case{"MARKETING", 1}})
        EXPECT_EQ(c.erased, eraseModuleJournal(company.session(), kCompany, "JO", c.module))
            << c.module;
    // JOHN's row has the type SALES erases, and his name begins with JO, but it must survive.
    EXPECT_EQ(1, company.count("jr001", "jr103", "JOHN"));
    EXPECT_EQ("Journals for Sales Letters", journalModuleTitle("SALES"));
    EXPECT_EQ("{Journals}", journalModuleTitle("?"));
}

}  // namespace
}  // namespace torq::marketing

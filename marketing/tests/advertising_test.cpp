// The marketing customer list, the advertising letters and the campaign
// result report: the list's titles, order and company; the letters'
// placeholders, line rules, dates by language and layouts by font name;
// the report's letters, visits, retention and amounts per grouping value;
// and each layout read back from its PDF.
#include <gtest/gtest.h>

#include "marketing/advertising_letters.h"
#include "marketing/campaign_run.h"
#include "marketing/le300.h"
#include "marketing/letter_rows.h"
#include "marketing/mk100.h"
#include "marketing/testing/query_fixture.h"
#include "marketing/tests/support/followup_company.h"
#include "platform/db/cursor.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"
#include "shell/followup_rows.h"

namespace torq::marketing {
namespace {

using testing::kCompany;
using testing::QueryFixture;
using Names = std::vector<std::string>;

// Runs the marketing code against temporary databases and compares rows, strings and PDF text with
// fixed expectations. AdvertisingTest gives each test a QueryFixture of its own, so no row carries
// over from one test to the next; its helpers add customers, visits and campaign members. The list
// and the campaign report leave their rows in named cursors of the session, which the tests read
// back and pdfOf() prints, so a cursor has to be filled before it is printed and closed only
// afterwards. The plain TEST cases need no database or build their own company.
constexpr const char* kCo = "C1";

Value t(const std::string& s) {
    return Value::character(s);
}
Date ymd(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}

// The layout over the rows of `alias`, as a PDF's text with single blanks.
std::string pdfOf(db::Session& session, const std::filesystem::path& folder, const char* layout,
                  const std::string& alias) {
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    report::OutputRequest out;
    out.destination = report::Destination::Pdf;
    // The file is named after the layout, so printing one layout twice into the same folder
    // replaces the first file.
    out.fileName = (folder / (std::string(layout) + ".pdf")).string();
    report::SessionData data(session, alias);
    // The hook swallows the messages a report raises, so that a run needs no one to answer them.
    // It is cleared right after the run, or it would stay in force for later tests of this
    // process.
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    // EXPECT and not ASSERT, since ASSERT returns without a value and can't be used in a function
    // that returns a string.
    EXPECT_EQ(report::OutputResult::Done, report::runReport(store.load(layout), data, out));
    report::setMessageHook({});
    return torq::testing::singleSpaced(torq::testing::pdfText(out.fileName));
}

class AdvertisingTest : public ::testing::Test {
  protected:
    AdvertisingTest() {
        // The one company record is kCo's. Tests that add rows for C2 do so without a company
        // record behind them.
        fixture.add("de001", {{"de100", t(kCo)}, {"de101", t("MAPLE MOTORS")},
                              {"de104", t("Markham")}, {"de105", t("ON")},
                              {"de108", t("905-555-0101")}});
    }
    db::Session& s() { return fixture.session(); }
    void customer(const char* company, const char* number, const char* vin, const char* last,
                  const char* postal, db::FieldValues more = {}) {
        // Name, city and province are fixed: hence "Al adams" in the printed list and the single
        // "Toronto, ON" group in the report by city. Further columns, such as the model year
        // cu145, come in through more.
        db::FieldValues v = {{"cu100", t(company)}, {"cu1d9", t(number)}, {"cu101", t(vin)},
                             {"cu102", t("Al")},    {"cu104", t(last)},   {"cu111", t(postal)},
                             {"cu108", t("Toronto")}, {"cu109", t("ON")}};
        for (auto& m : more) v.push_back(m);
        fixture.add("cu001", v);
    }
    void visit(const char* vin, Date on, const char* amount, const char* code = "SRV") {
        // No event number is passed here. The last-contact test relies on the tenth event of VA
        // carrying 10 in hi102. The amount is parsed from text, so its cents are exact.
        shell::appendHistoryRow(s(), {kCo, vin, "", code, on, on, "TEST",
                                      {{"hi112", Value::numeric(Decimal::parse(amount))}}});
    }
    void member(const char* vin, const char* description = "SPRING SERVICE",
                Date run = ymd(2025, 3, 1), const char* company = kCo) {
        // The defaults are the description and run date that report() asks for, so member(vin)
        // alone joins the reported campaign, and changing either one puts the row into another
        // campaign.
        fixture.add("mk001", {{"mk100", t(company)}, {"mk101", t(description)},
                              {"mk102", Value::date(run)}, {"mk103", t(vin)}});
    }
    // The results rows as label -> {letters, visits, retention, amount}.
    std::map<std::string, std::vector<std::string>> report(int type, Date from = ymd(2025, 3, 1),
                                                           Date to = ymd(2025, 3, 31)) {
        CampaignReport r;
        r.company = kCo;
        r.companyName = "MAPLE MOTORS";
        r.type = type;
        r.from = from;
        r.to = to;
        r.description = "SPRING SERVICE";
        r.runDate = ymd(2025, 3, 1);
        std::map<std::string, std::vector<std::string>> out;
        // Without rows the cursor isn't touched and the map stays empty, so a comparison with
        // expected rows fails with a readable difference.
        if (mk100(s(), r) <= 0) return out;
        // The map sorts by label and keeps one entry for each, so these comparisons say nothing
        // about the cursor's row order, and a repeated label would show only its last row.
        db::Cursor& c = s().cursor(kCampaignResults);
        for (c.goTop(); !c.eof(); c.skip())
            out[c.text("tmp100")] = {c.value("tmp101").asDecimal().toString(0),
                                     c.value("tmp102").asDecimal().toString(0),
                                     c.value("tmp103").asDecimal().toString(0),
                                     c.value("tmp104").asDecimal().toString(2)};
        return out;
    }
    std::string pdf(const char* layout, const std::string& alias) {
        return pdfOf(s(), fixture.root(), layout, alias);
    }
    QueryFixture fixture;
};

// --- the customer list ------------------------------------------------------

TEST(CustomerListTitle, TheKindsNameTheTitle) {
    // One or two kinds are named in the title. PROSPECT outweighs whatever stands beside it:
    // PROSPECT-SALES gets the same title as all three kinds together, and so does an empty text.
    const struct {
        const char *kinds, *title;
    } cases[] = {
        {"SALES", "ALL SALES CUSTOMERS"},
        {"SERVICE", "ALL SERVICE CUSTOMERS"},
        {"PARTS", "ALL PARTS CUSTOMERS"},
        {"SALES-SERVICE", "ALL SALES and SERVICE CUSTOMERS"},
        {"SALES-PARTS", "ALL SALES and PARTS CUSTOMERS"},
        {"SERVICE-PARTS", "ALL SERVICE and PARTS CUSTOMERS"},
        {"PROSPECT", "ALL SALES, SERVICE and PARTS CUSTOMERS"},
        {"PROSPECT-SALES", "ALL SALES, SERVICE and PARTS CUSTOMERS"},
        {"SALES-SERVICE-PARTS", "ALL SALES, SERVICE and PARTS CUSTOMERS"},
        {"", "ALL SALES, SERVICE and PARTS CUSTOMERS"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.title, le300Title(c.kinds)) << c.kinds;
}

TEST_F(AdvertisingTest, TheListTakesTheCompanysRecordsInTheChosenOrder) {
    // The values make the three orders differ. Order 1 goes by V.I.N.; order 2 by last name
    // without regard to case, as a plain byte comparison would put "adams" after "Young"; order 3
    // by postal code, K1A, L4B, M5V, which gives VC, VA, VB.
    customer(kCo, "V-1", "VB", "Young", "M5V 2T6");
    customer(kCo, "V-2", "VA", "adams", "L4B 1A1");
    customer(kCo, "V-3", "VC", "Baker", "K1A 0B1");
    customer("C2", "V-4", "VD", "Other", "A1A 1A1");
    CustomerListRequest r;
    r.company = kCo;
    r.companyName = "MAPLE MOTORS";
    r.condition = kindsCondition(CustomerKinds{});
    // This text gives the title looked for in the PDF. The records are picked by the condition,
    // which is set apart from it, so the two can differ as they do here.
    r.kinds = "SERVICE";
    const struct {
        int order;
        Names vins;
    } cases[] = {{1, {"VA", "VB", "VC"}}, {2, {"VA", "VC", "VB"}}, {3, {"VC", "VA", "VB"}}};
    for (const auto& c : cases) {
        r.order = c.order;
        const CustomerList list = le300(s(), r);
        ASSERT_EQ(3, list.rows);
        EXPECT_EQ("3 record(s) match the specified conditions!", list.message().toStdString());
        Names vins;
        db::Cursor& rows = s().cursor(kCustomerList);
        for (rows.goTop(); !rows.eof(); rows.skip()) vins.push_back(rows.text("cu101"));
        EXPECT_EQ(c.vins, vins) << c.order;
        // The rows are the same in each order, so one print will do. It has to happen before
        // closeCustomerList, as the layout reads that cursor.
        if (c.order == 3) {
            const std::string text = pdf("LE300", kCustomerList);
            EXPECT_TRUE(torq::testing::hasPhrase(text, "ALL SERVICE CUSTOMERS")) << text;
            EXPECT_TRUE(torq::testing::hasPhrase(text, "MAPLE MOTORS")) << text;
            EXPECT_TRUE(torq::testing::hasPhrase(text, "Al adams")) << text;
            EXPECT_TRUE(torq::testing::hasPhrase(text, "Page 1 of 1")) << text;
        }
        closeCustomerList(s());
    }
    // A search name that isn't stored gives an error, which is different from a search that finds
    // nothing. It is cleared again below so that the next call goes by the condition.
    r.search = "NOT ON FILE";
    EXPECT_EQ(kSearchNotOnFile, le300(s(), r).error.toStdString());
    r.search.clear();
    // None of the records carries what this single kind asks for, so the list comes out empty
    // without an error.
    r.condition = kindsCondition(CustomerKinds{true, false, false, false});
    const CustomerList none = le300(s(), r);
    EXPECT_EQ(0, none.rows);
    EXPECT_EQ("No records match the specified conditions! Filter not set.",
              none.message().toStdString());
    // An empty list leaves no cursor behind, so a caller must look at rows before reading
    // kCustomerList.
    EXPECT_FALSE(s().isOpen(kCustomerList));
}

TEST_F(AdvertisingTest, EachRowShowsItsVehiclesLastContactAmongTheLiveHistoryRows) {
    customer(kCo, "V-1", "VA", "Adams", "M5V 2T6");
    customer(kCo, "V-2", "VB", "Baker", "L4B 1A1");
    customer("C2", "V-3", "VA", "Other", "K1A 0B1");
    // Ten events of VA: the tenth is the last, though "10" reads before "9"
    // as a plain text.
    const char* codes[] = {"APP", "REM", "THK", "SRV", "LET"};
    // The code is codes[i % 5] and the day is i: event 9 is LET on 9 January, event 10 is APP on
    // 10 January. Neighbouring events differ in both, so a wrong pick shows.
    for (int i = 1; i <= 10; ++i) visit("VA", ymd(2025, 1, i), "10.00", codes[i % 5]);
    // Another company's later event of the same V.I.N. is not VA's here.
    shell::appendHistoryRow(s(),
                            {"C2", "VA", "", "BOK", ymd(2025, 6, 1), ymd(2025, 6, 1), "TEST", {}});
    CustomerListRequest r;
    r.company = kCo;
    r.condition = kindsCondition(CustomerKinds{});
    // Builds the list afresh on each call and closes it again, so the second call sees the history
    // as changed in between.
    const auto lastContacts = [&] {
        std::map<std::string, std::pair<Date, std::string>> out;
        EXPECT_EQ(2, le300(s(), r).rows);
        db::Cursor& rows = s().cursor(kCustomerList);
        for (rows.goTop(); !rows.eof(); rows.skip())
            out[rows.text("cu101")] = {rows.value("hi103").asDate(), rows.text("hi106")};
        closeCustomerList(s());
        return out;
    };
    using Contacts = std::map<std::string, std::pair<Date, std::string>>;
    // VB has no history at all and still keeps its row, with an empty date and code.
    EXPECT_EQ((Contacts{{"VA", {ymd(2025, 1, 10), "APP"}}, {"VB", {Date(), ""}}}), lastContacts());
    // The last event marked deleted: the one before it is the last.
    db::Cursor& h = s().use("hi001", "probe_hi");
    // The company check keeps C2's events out, and hi102 is compared as a number. A marked row
    // stays in the table, so the list itself has to pass over it.
    for (h.goTop(); !h.eof(); h.skip())
        if (h.text("hi100") == kCo && h.value("hi102").asDecimal().scaled(0) == 10) h.markDeleted();
    s().close("probe_hi");
    EXPECT_EQ((Contacts{{"VA", {ymd(2025, 1, 9), "LET"}}, {"VB", {Date(), ""}}}), lastContacts());
}

// --- the advertising letters -----------------------------------------------

TEST(AdvertisingLetter, PlaceholdersLineRulesAndDates) {
    // The one-digit day would reveal a leading zero in a date form. The cases also show that the
    // language code may be in small letters and that PT, which has no form of its own, gets the
    // English date.
    const Date march5 = Date::fromYmd(2024, 3, 5);
    // The blanks around the dealer's name are there to be trimmed: {Dealer Name} must give "MAPLE
    // MOTORS" without them.
    const std::map<std::string, std::string> company = {{"de101", " MAPLE MOTORS "},
                                                        {"de142", "Pat"}};
    Addressee full{"Ann", "Q", "Zed", "ACME", "1 Main St", "Unit 4", "Toronto", "ON",
                   "CANADA", "M5V 2T6", "VIN1"};
    // Initials made up of blanks count as empty, so {Customer Name} gives "Ann Zed" with one blank
    // between the names.
    Addressee bare = full;
    bare.initials = "     ";
    bare.companyName = bare.address2 = "";
    // Both address lines are empty here, so two lines in a row have to close up.
    Addressee noAddress = bare;
    noAddress.address1 = "";
    // A line whose only placeholder is empty goes together with its break, be it \r\n or \r alone,
    // while "A {Company Name} B" has other text and stays, with two blanks. With options set, a
    // break is added at the end: an empty second address line above the postal code gives "M5V
    // 2T6\r\n", not "M5V 2T6". With both address lines empty it is still one break.
    const struct {
        const char* text;
        Addressee a;
        const char* language;
        bool options;
        const char* letter;
    } cases[] = {
        {"{Date}", full, "fr", false, "Le 5 Mars 2024"},
        {"{Date}", full, "SP", false, "5 de Marzo del 2024"},
        {"{Date}", full, "IT", false, "5 Marzo 2024"},
        {"{Date}", full, "PT", false, "March 5, 2024"},
        {"{Customer Name}|{First Name}|{Middle Initials}|{Last Name}", full, "EN", false,
         "Ann Q Zed|Ann|Q|Zed"},
        {"{Customer Name}", bare, "EN", false, "Ann Zed"},
        {"{Company Name}\r\n{Address Line I}\r\n{Address Line II}\r\n{City}", bare, "EN", false,
         "1 Main St\r\nToronto"},
        {"A {Company Name} B", bare, "EN", false, "A  B"},
        {"{Address Line II}\r{City}, {Province} {State} {Country}", bare, "EN", false,
         "Toronto, ON ON CANADA"},
        {"{Address Line II}\r\n{Postal Code}", bare, "EN", false, "M5V 2T6"},
        {"{Address Line II}\r\n{Postal Code}", bare, "EN", true, "M5V 2T6\r\n"},
        {"{Address Line I}\r\n{Address Line II}\r\n{ZIP}", noAddress, "EN", true, "M5V 2T6\r\n"},
        {"{Address Line II}\r\n{ZIP}", full, "EN", true, "Unit 4\r\nM5V 2T6"},
        {"{Dealer Name} {Parts Assistant} {VIN} {Unknown}", full, "EN", false,
         "MAPLE MOTORS Pat VIN1 {Unknown}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.letter, advertisingLetter(c.text, c.a, company, c.language, march5, c.options))
            << c.text;
    // A value is never read again for placeholders.
    Addressee tricky = full;
    tricky.city = "{Last Name}";
    // If the filled-in text were searched once more, {City} would first become {Last Name} and
    // then "Zed".
    EXPECT_EQ("{Last Name}", advertisingLetter("{City}", tricky, company, "EN", march5, false));
}

TEST(AdvertisingLetter, TheLayoutFollowsTheFontNameAsStored) {
    // The comparison is exact, case included: "ARIAL NARROW" gives LE101, but "Arial Narrow" falls
    // back to LE100, as do an unlisted font and an empty name.
    const struct {
        const char *font, *layout;
    } cases[] = {{"ARIAL", "LE100"},        {"ARIAL NARROW", "LE101"}, {"COMIC SANS MS", "LE102"},
                 {"IMPACT", "LE103"},       {"SNAP ITC", "LE104"},     {"TEMPUS SANS ITC", "LE105"},
                 {"Arial Narrow", "LE100"}, {"VERDANA", "LE100"},      {"", "LE100"}};
    for (const auto& c : cases) EXPECT_EQ(c.layout, advertisingLayout(c.font)) << c.font;
}

TEST(AdvertisingLetters, TheCompanysMarketingRowsMakeALetterEach) {
    testing::FollowUpCompany company;
    db::Session& session = company.session();
    {
        // The block ends the life of the reference along with the cursor it names, so settings
        // can't be used after the close.
        db::Cursor& settings = session.use("de001", "probe_de001");
        settings.goTop();
        settings.replace("de101", t("MAPLE MOTORS"));
        session.close("probe_de001");
    }
    // The font chosen here decides the layout: IMPACT leads to LE103, which is checked on the
    // result and again in the callback.
    company.add("le002", {{"le200", t(kCompany)}, {"le201", t("ADV")}, {"le202", t("Spring")},
                          {"le203", t("EN")}, {"le204", Value::memo("Dear {Customer Name},\r\n{Dealer Name}")},
                          {"le205", t("IMPACT")}, {"le206", t("12")}});
    // Returns the record number, so that a row can be found again and marked deleted. The V.I.N.
    // is made from the first name, which tells whose letter a result row is.
    const auto row = [&](const char* code, const char* first) {
        return company.add("mk003", {{"mk300", t(code)}, {"mk302", t(first)},
                                     {"mk304", t("Lee")}, {"mk317", t("VIN-" + std::string(first))}});
    };
    row(kCompany, "Ann");
    row("C2", "Bob");  // another company's: no letter
    const long long gone = row(kCompany, "Cal");
    row(kCompany, "Dee");
    db::Cursor& list = session.use("mk003", "probe_mk003");
    list.go(gone);
    list.markDeleted();
    session.close("probe_mk003");
    // An empty letter code and an unknown one both give no rows, even though the company has
    // marketing rows.
    EXPECT_TRUE(le4setupLetters(session, kCompany, "", false, "").rows.empty());
    EXPECT_TRUE(le4setupLetters(session, kCompany, "ZZZ", false, "").rows.empty());
    const AdvertisingLetters letters = le4setupLetters(session, kCompany, "ADV", false, "", ymd(2024, 3, 5));
    EXPECT_EQ("LE103", letters.layout);
    // Ann and Dee remain of the four rows, as Bob belongs to C2 and Cal is marked deleted. ASSERT
    // stops the test before the indexes below could run past the end.
    ASSERT_EQ(2u, letters.rows.size());
    EXPECT_EQ("Dear Ann Lee,\r\nMAPLE MOTORS", letters.rows[0].letter);
    EXPECT_EQ("VIN-Dee", letters.rows[1].vin);
    std::string text;
    // Printing happens inside the callback, which is given the layout to use. If it were never
    // called, text would stay empty and the check after it would fail.
    forEachLetterLayout(session, letters.rows, false, letters.picture, [&](const std::string& layout) {
        EXPECT_EQ("LE103", layout);
        text = pdfOf(session, company.root(), "LE103", kResults);
    });
    EXPECT_TRUE(torq::testing::hasPhrase(text, "Dear Dee Lee,")) << text;
}

// --- the campaign result report ---------------------------------------------

TEST(CampaignReportTypes, NamesGiveTheirTypes) {
    // Names match without regard to case, both city names share type 5, and an unknown name gives
    // 0, the same as BY POSTAL CODE.
    const struct {
        const char* name;
        int type;
    } cases[] = {{"BY POSTAL CODE", 0}, {"BY VEHICLE YEAR", 1}, {"BY VEHICLE MAKE", 2},
                 {"BY VEHICLE MODEL", 3}, {"BY DATE", 4},      {"by date", 4},
                 {"BY CITY, PROVINCE", 5}, {"BY CITY, STATE", 5}, {"BY OP CODE", 6},
                 {"ANYTHING", 0}};
    for (const auto& c : cases) EXPECT_EQ(c.type, getreporttype(c.name)) << c.name;
    // The flag only swaps STATE for PROVINCE in the name that comes first; both lead back to the
    // same type through getreporttype.
    EXPECT_EQ("BY CITY, STATE", reportTypeNames(true).front());
    EXPECT_EQ("BY CITY, PROVINCE", reportTypeNames(false).front());
}

// The same three vehicles are grouped in turn by postal area, model year, city and date. In the
// report by date V2's visit of 5 April gets a row with one letter but no visit and no amount,
// because the window ends on 31 March.
TEST_F(AdvertisingTest, TheCampaignsLettersVisitsRetentionAndAmountsByPostalArea) {
    customer(kCo, "V-1", "V1", "One", "L4B 1A1", {{"cu145", Value::numeric(Decimal::fromInt(2020))}});
    customer(kCo, "V-2", "V2", "Two", "L4B 2C3", {{"cu145", Value::numeric(Decimal::fromInt(0))}});
    customer(kCo, "V-3", "V3", "Three", "M5V 2T6", {{"cu145", Value::numeric(Decimal::fromInt(2020))}});
    visit("V1", ymd(2025, 3, 10), "250.00");
    visit("V2", ymd(2025, 4, 5), "80.00");
    visit("V3", ymd(2025, 3, 20), "100.00");
    visit("V3", ymd(2025, 3, 25), "50.00");
    visit("V3", ymd(2025, 3, 22), "999.00", "APP");  // not a visit
    for (const char* vin : {"V1", "V2", "V3"}) member(vin);
    member("V1", "SPRING SERVICE", ymd(2025, 2, 1));  // another campaign
    member("V3", "AUTUMN");
    using Rows = std::map<std::string, std::vector<std::string>>;
    // L4B has two letters, but V2 came only in April, so one visit counts: 1 / 2 is 50 percent. V3
    // came twice on one letter, which makes 200, as retention isn't capped at 100. Its amount is
    // 100.00 + 50.00; the 999.00 of the APP row stays out.
    EXPECT_EQ((Rows{{"L4B", {"2", "1", "50", "250.00"}}, {"M5V", {"1", "2", "200", "150.00"}}}),
              report(0));
    // A window that holds no visit: none, 0.00 and retention 0.
    EXPECT_EQ((Rows{{"L4B", {"2", "0", "0", "0.00"}}, {"M5V", {"1", "0", "0", "0.00"}}}),
              report(0, ymd(2025, 5, 1), ymd(2025, 5, 31)));
    // Model year 0 shows blank.
    EXPECT_EQ((Rows{{"", {"1", "0", "0", "0.00"}}, {"2020", {"2", "3", "150", "400.00"}}}),
              report(1));
    // All three customers share one city, so this row is the total: 3 letters, 1 + 2 visits,
    // 250.00 + 150.00.
    EXPECT_EQ((Rows{{"Toronto, ON", {"3", "3", "100", "400.00"}}}), report(5));
    // By date: every visit day of the campaign's vehicles, whatever the window.
    EXPECT_EQ((Rows{{"20250310", {"1", "1", "100", "250.00"}},
                    {"20250320", {"1", "1", "100", "100.00"}},
                    {"20250325", {"1", "1", "100", "50.00"}},
                    {"20250405", {"1", "0", "0", "0.00"}}}),
              report(4));
    const std::vector<Campaign> list = campaigns(s(), kCo);
    // A campaign is a description together with a run date, so SPRING SERVICE counts twice, once
    // for 1 February and once for 1 March. The three vehicles of the March run make one entry.
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ("AUTUMN", list[0].description);  // newest first
    EXPECT_EQ("SPRING SERVICE", list[1].description);
    EXPECT_EQ(ymd(2025, 2, 1), list[2].runDate);
    EXPECT_EQ(1u, campaigns(s(), kCo, 1, 1).size());
    // The layout shows its texts.
    report(0);
    // The layout prints whatever kCampaignResults holds. The last comparison left the rows by date
    // there, hence the fresh run by postal code just before.
    const std::string text = pdf("MK100", kCampaignResults);
    for (const char* phrase : {"ADVERTISING ANALYSIS BY POSTAL CODE", "SPRING SERVICE",
                               "FROM 03/01/2025 TO 03/31/2025", "MAPLE MOTORS", "Page 1 of 1"})
        EXPECT_TRUE(torq::testing::hasPhrase(text, phrase)) << phrase << "\n" << text;
    closeCampaignResults(s());
}

// Three visits to eight letters are 37.5 percent, shown as 38, so halves go up. After the added
// row it is 4 to 9, or 44.4, shown as 44.
TEST_F(AdvertisingTest, RetentionRoundsToAWholeNumber) {
    for (int i = 1; i <= 8; ++i) {
        const std::string vin = "R" + std::to_string(i);
        customer(kCo, ("V-" + vin).c_str(), vin.c_str(), "R", "K1A 0B1");
        member(vin.c_str());
        if (i <= 3) visit(vin.c_str(), ymd(2025, 3, 5), "10.00");
    }
    using Rows = std::map<std::string, std::vector<std::string>>;
    EXPECT_EQ((Rows{{"K1A", {"8", "3", "38", "30.00"}}}), report(0));
    // Two runs of one search on one day are one campaign: each visit
    // counts once per row of its vehicle.
    member("R1");
    // R1 now has two rows in the campaign, so its single visit counts twice: 9 letters, 4 visits
    // and 40.00, though only three visits are on file.
    EXPECT_EQ((Rows{{"K1A", {"9", "4", "44", "40.00"}}}), report(0));
}

TEST_F(AdvertisingTest, AnAmountPastTheMillionsIsKeptWhole) {
    customer(kCo, "V-1", "V1", "One", "L4B 1A1");
    member("V1");
    // The sum, 1500000.00, has one digit more before the point than either amount, and the cents
    // carry over into it: .99 + .01. A result column too narrow for seven digits, or a rounded
    // sum, would show here.
    visit("V1", ymd(2025, 3, 10), "999999.99");
    visit("V1", ymd(2025, 3, 11), "500000.01");
    using Rows = std::map<std::string, std::vector<std::string>>;
    EXPECT_EQ((Rows{{"L4B", {"1", "2", "200", "1500000.00"}}}), report(0));
}

}  // namespace
}  // namespace torq::marketing

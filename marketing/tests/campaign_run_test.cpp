// The advertising runs on a company of a dozen customers of every kind:
// the label queue turned into label sheets from a start position and
// erased per user and kind, the customer kinds and fixed conditions of the
// marketing labels, the saved search read back by its description (or
// refused when it is not on file), and the campaign run's membership,
// journal, label and history rows by its two flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "marketing/campaign_run.h"
#include "marketing/followup_tables.h"
#include "marketing/la200.h"
#include "marketing/saved_queries.h"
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

using testing::QueryFixture;
using Names = std::vector<std::string>;

constexpr const char* kCo = "C1";
const Date kRunDay = Date::fromYmd(2025, 3, 1);

Value t(const std::string& s) {
    return Value::character(s);
}

class CampaignRunTest : public ::testing::Test {
  protected:
    CampaignRunTest() {
        // The saved searches can only use fields that are on offer, here the customer number and
        // the history event.
        fixture.offer("cu001", "cu1d9", "C", 17, 0, "Customer Number", 20);
        fixture.offer("hi001", "hi106", "C", 3, 0, "Event", 21);
        struct Row {
            const char *company, *number, *vin, *first, *initial, *last, *firm;
        };
        // The rows differ in the shape of the number and VIN and in which names are filled,
        // because that is what the kinds and fixed conditions look at. Eleven belong to C1 and one
        // to C2, hence the 11 in the campaign tests.
        const Row rows[] = {
            {kCo, "S-1", "S-1", "Pam", "", "Prospect", ""},
            {kCo, "S-2", "VS2", "Sam", "Q", "Sales", ""},
            {kCo, "V-3", "VV3", "Val", "", "Service", ""},
            {kCo, "P-4", "P-4", "Pat", "", "Parts", ""},
            {kCo, "[C.I.A.]", "X-5", "", "", "Cash", ""},
            {kCo, "V-6", "D-6", "Dan", "", "Deal", ""},
            {kCo, "V-7", "VV7", "", "", "", "ACME GARAGE"},
            {kCo, "V-8", "VV8", "", "", "Boss", "BETA LTD"},
            {"C2", "V-9", "VV9", "Oth", "", "Other", ""},
            {kCo, "V-10", "VV10", "Zoe", "", "Zed", ""},
            {kCo, "V]11", "VV11", "Bea", "", "Bracket", ""},
            {kCo, "V-12", "VV12", "Yan", "", "Young", ""},
        };
        for (const Row& r : rows)
            fixture.add("cu001", {{"cu100", t(r.company)},
                                  {"cu1d9", t(r.number)},
                                  {"cu101", t(r.vin)},
                                  {"cu102", t(r.first)},
                                  {"cu103", t(r.initial)},
                                  {"cu104", t(r.last)},
                                  {"cu105", t(r.firm)},
                                  {"cu106", t("1 Main St")},
                                  {"cu108", t("Toronto")},
                                  {"cu109", t("ON")},
                                  {"cu111", t("M5V 2T6")}});
        // VV3 starts with four history rows and VV10 with one. These five are the count that a
        // refused or cancelled run must leave, and the four decide the next sequence number for
        // VV3.
        for (int i = 0; i < 4; ++i) history("VV3", "V-3", "SRV");
        history("VV10", "V-10", "APP");
        fixture.add("le002", {{"le200", t(kCo)},
                              {"le201", t("SPR")},
                              {"le202", t("Spring letter")},
                              {"le203", t("EN")}});
    }
    // The rows are written by the user TEST, which keeps them out of runHistory, where only ANNE's
    // count.
    void history(const char* vin, const char* customer, const char* code) {
        shell::appendHistoryRow(s(), {kCo, vin, customer, code, kRunDay, kRunDay, "TEST", {}});
    }
    db::Session& s() { return fixture.session(); }
    void save(const char* description, const char* condition) {
        saveQuery(s(), kSearchFormKey, description, "ANNE",
                  {{condition, "a condition", "Yes"}}, [] { return true; });
    }
    // The last names (or company names) a selection gives, in its order.
    Names selected(const CustomerKinds& kinds, const QString& search = {}) {
        // The result is collected as VINs, which name a record without doubt where names may be
        // empty. The order is that of text, so VV10 and VV12 come before VV3.
        const CustomerSelection sel =
            selectCustomers(s(), kCo, savedSearch(s(), search), kindsCondition(kinds));
        EXPECT_TRUE(sel.read) << sel.error.toStdString();
        Names out;
        for (const SelectedCustomer& c : sel.customers) out.push_back(c.vin);
        return out;
    }
    // Opens the table under its own alias and closes it again, so the count doesn't move a cursor
    // that a run or test is using.
    long long count(const char* table, const std::function<bool(const db::Cursor&)>& when) {
        db::Cursor& c = s().use(table, "probe_count");
        const long long n = c.count(db::Condition(when));
        s().close("probe_count");
        return n;
    }
    long long rows(const char* table) {
        return count(table, [](const db::Cursor&) { return true; });
    }
    // The history rows written on the run day by the user ANNE, by VIN.
    std::map<std::string, std::map<std::string, std::string>> runHistory() {
        // There is one entry per VIN, and a later row replaces an earlier one, so after several
        // runs the map shows what the last of them wrote.
        std::map<std::string, std::map<std::string, std::string>> out;
        db::Cursor& c = s().use("hi001", "probe_hi");
        for (c.goTop(); !c.eof(); c.skip()) {
            if (c.text("hi118") != "ANNE") continue;
            out[c.text("hi101")] = {{"hi102", c.value("hi102").asDecimal().toString(0)},
                                    {"hi106", c.text("hi106")},
                                    {"hi107", c.text("hi107")},
                                    {"hi132", c.text("hi132")},
                                    {"hi131", c.text("hi131")}};
            if (c.value("hi103").asDate() != kRunDay) out[c.text("hi101")]["hi103"] = "other";
        }
        s().close("probe_hi");
        return out;
    }
    // The letter is set whatever the flags are, which lets the tests show when a run uses it and
    // when it leaves it out.
    CampaignRecording campaign(bool journal, bool labels, const char* description = "") {
        CampaignRecording r;
        r.company = kCo;
        r.user = "ANNE";
        r.journal = journal;
        r.labels = labels;
        r.letter = "SPR";
        r.description = description;
        r.today = kRunDay;
        return r;
    }
    QueryFixture fixture;
};

TEST_F(CampaignRunTest, CustomerKindsAndTheFixedConditionsSelectTheRecords) {
    const auto kinds = [](bool p, bool sa, bool sv, bool pa, bool companies = false) {
        CustomerKinds k;
        k.prospects = p;
        k.sales = sa;
        k.service = sv;
        k.parts = pa;
        k.includeCompanies = companies;
        return k;
    };
    // S-1 is a prospect because its VIN is its number; S-2 has a VIN of its own and counts as
    // sales. VV7 has only a company name and needs includeCompanies, while VV8 has a last name
    // beside its company and is taken without it.
    const struct {
        CustomerKinds kinds;
        Names vins;
    } cases[] = {
        {kinds(true, false, false, false), {"S-1"}},
        {kinds(false, true, false, false), {"VS2"}},
        // No system account, no "D-" record, no bracket, no company alone.
        {kinds(false, false, true, false), {"VV10", "VV12", "VV3", "VV8"}},
        {kinds(false, false, true, false, true), {"VV10", "VV12", "VV3", "VV7", "VV8"}},
        {kinds(false, false, false, true), {"P-4"}},
        {kinds(true, true, true, true), {"P-4", "S-1", "VS2", "VV10", "VV12", "VV3", "VV8"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.vins, selected(c.kinds)) << c.kinds.text();
    // With no kind ticked there is no condition text. That must not be read as "no restriction":
    // the labels run further down records 0 customers in that case.
    EXPECT_EQ("", kindsCondition(kinds(false, false, false, false)).toStdString());
}

// All four kinds are ticked in a new CustomerKinds, so the tests switch off what they don't want.
TEST_F(CampaignRunTest, TheKindsTextJoinsTheTickedWordsInTheirOrder) {
    CustomerKinds all;
    EXPECT_EQ("PROSPECT-SALES-SERVICE-PARTS", all.text());
    CustomerKinds service;
    service.prospects = service.sales = service.parts = false;
    EXPECT_EQ("SERVICE", service.text());
    CustomerKinds salesService = all;
    salesService.prospects = salesService.parts = false;
    EXPECT_EQ("SALES-SERVICE", salesService.text());
}

TEST_F(CampaignRunTest, ASavedSearchIsReadByItsDescriptionOrRefused) {
    save("Visited", "hi001.hi106 = \"SRV\"");
    CustomerKinds all;
    all.includeCompanies = true;
    // VV3 has four matching history rows and still comes out once.
    EXPECT_EQ(Names({"VV3"}), selected(all, "visited"));  // capitals aside
    // Seven records from all four kinds, and VV7 as the one that includeCompanies adds.
    EXPECT_EQ(7u + 1u, selected(all, "").size());          // no search: no condition
    const SavedSearch missing = savedSearch(s(), "No Such Search");
    EXPECT_FALSE(missing.found);
    // A search that isn't on file has to be refused. Treated like an empty one, it would set no
    // condition and select every customer.
    const CustomerSelection refused = selectCustomers(s(), kCo, missing, kindsCondition(all));
    EXPECT_FALSE(refused.read);
    EXPECT_EQ(kSearchNotOnFile, refused.error.toStdString());
    const CampaignOutcome run = getlabels(s(), kCo, "ANNE", true, "No Such Search", all, kRunDay);
    EXPECT_FALSE(run.read);
    // The refusal comes before anything is written: no labels, no journal, and the history still
    // at the five rows of the fixture.
    EXPECT_EQ(0, rows("la001"));
    EXPECT_EQ(0, rows("jr001"));
    EXPECT_EQ(5, rows("hi001"));
}

// The same run is made twice, first without and then with the journal. History rows are added each
// time, but a label that still waits isn't queued again.
TEST_F(CampaignRunTest, AdvertisingLabelsWriteLabelHistoryRowsAndTheJournalOnYes) {
    CustomerKinds service;
    service.prospects = service.sales = service.parts = false;
    for (bool journal : {false, true}) {
        const CampaignOutcome run = getlabels(s(), kCo, "ANNE", journal, "", service, kRunDay);
        ASSERT_TRUE(run.read);
        EXPECT_EQ(4, run.recorded);
        EXPECT_EQ(journal ? 4 : 0, rows("jr001"));
        const auto h = runHistory();
        ASSERT_EQ(4u, h.size());
        EXPECT_EQ("LAB", h.at("VV3").at("hi106"));
        EXPECT_EQ("{LABEL}", h.at("VV3").at("hi132"));
        EXPECT_EQ("", h.at("VV3").at("hi107"));
        // Numbers run per VIN: VV3 goes on from its four fixture rows to 5 and then 6, while VV12
        // had none and gets 1 and 2.
        EXPECT_EQ(journal ? "6" : "5", h.at("VV3").at("hi102"));  // after 1 to 4, then 5
        EXPECT_EQ(journal ? "2" : "1", h.at("VV12").at("hi102"));
        EXPECT_EQ("V-3", h.at("VV3").at("hi131"));
    }
    // The second run finds the first run's labels still waiting: no second
    // label per customer.
    EXPECT_EQ(4, count("la001", [](const db::Cursor& c) {
                  return c.text("la101") == "3" && c.text("la103") == "ANNE";
              }));
    CustomerKinds none;
    none.prospects = none.sales = none.service = none.parts = false;
    EXPECT_EQ(0, getlabels(s(), kCo, "ANNE", true, "", none, kRunDay).recorded);
}

// The campaign queues a label for each of its 11 records, so the labels run that follows should
// add one only where ANNE has none waiting.
TEST_F(CampaignRunTest, AdvertisingLabelsAfterACampaignWithLabelsPrintEachCustomerOnce) {
    CustomerKinds service;
    service.prospects = service.sales = service.parts = false;
    ASSERT_EQ(11, torq11(s(), campaign(true, true)).recorded);
    s().use("la001", "drop_vv10");
    s().cursor("drop_vv10").locate(db::Condition([](const db::Cursor& c) {
        return c.text("la102") == "VV10";
    }));
    // Marking the row as deleted takes it out of the waiting labels, so VV10 is the one customer
    // who needs a new label.
    s().cursor("drop_vv10").markDeleted();  // VV10's campaign label was erased
    s().close("drop_vv10");
    // Another user's waiting label is that user's: ANNE's run still queues one.
    shell::appendLabelRow(s(), {kCo, kAdvertisingType, "VV10", "BOB", "V-10", ""});
    const CampaignOutcome run = getlabels(s(), kCo, "ANNE", false, "", service, kRunDay);
    ASSERT_TRUE(run.read);
    EXPECT_EQ(4, run.recorded);
    // VV7 isn't among the four customers of this run, since it has only a company name, but it
    // keeps the label from the campaign.
    for (const char* vin : {"VV3", "VV7", "VV8", "VV10", "VV12"})
        EXPECT_EQ(1, count("la001", [vin](const db::Cursor& c) {
                      return c.text("la103") == "ANNE" && c.text("la102") == vin;
                  })) << vin;
    // 11 from the campaign, less the erased one, plus the new one for VV10.
    EXPECT_EQ(11, count("la001", [](const db::Cursor& c) { return c.text("la103") == "ANNE"; }));
    EXPECT_EQ("LAB", runHistory().at("VV12").at("hi106"));  // recorded as labelled all the same
}

TEST_F(CampaignRunTest, TheCampaignRunRecordsEachRecordByItsFlags) {
    // Labels without the journal are recorded as "LAB" with no letter; the other flag pairs give
    // "LET" with the letter's code and description. The row counts add up over the cases. The
    // third case brings the labels from 11 to 22, so a campaign queues again even where a label
    // already waits, unlike the advertising labels.
    const struct {
        bool journal, labels;
        long long journals, labelRows;
        const char *event, *letter, *description;
    } cases[] = {
        {false, false, 0, 0, "LET", "SPR", "Spring letter"},
        {false, true, 0, 11, "LAB", "", "{LABEL}"},
        {true, true, 11, 22, "LET", "SPR", "Spring letter"},
    };
    // Membership is written whatever the flags are, so it grows by 11 in every case.
    long long members = 0;
    for (const auto& c : cases) {
        const CampaignOutcome run = torq11(s(), campaign(c.journal, c.labels));
        ASSERT_TRUE(run.read) << run.error.toStdString();
        EXPECT_EQ(11, run.recorded);  // every record of the company, the other one's not
        members += 11;
        EXPECT_EQ(members, rows("mk001"));
        EXPECT_EQ(c.journals, rows("jr001"));
        EXPECT_EQ(c.labelRows, rows("la001"));
        // The map keeps the last row per VIN, so each case sees its own run here and not the one
        // before.
        const auto h = runHistory();
        EXPECT_EQ(0u, h.count("VV9"));
        EXPECT_EQ(c.event, h.at("S-1").at("hi106"));
        EXPECT_EQ(c.letter, h.at("S-1").at("hi107"));
        EXPECT_EQ(c.description, h.at("S-1").at("hi132"));
    }
    EXPECT_EQ("Customers recorded: 11.",
              torq11(s(), campaign(false, false)).result().note.toStdString());
}

TEST_F(CampaignRunTest, TheCampaignRunTakesTheSearchAndItsDescription) {
    save("SPRING SERVICE", "hi001.hi106 = \"SRV\"");
    ASSERT_EQ(1, torq11(s(), campaign(false, false, "SPRING SERVICE")).recorded);
    db::Cursor& m = s().use("mk001", "probe_mk");
    // The search matches only VV3, so the first record is the only one.
    m.goTop();
    EXPECT_EQ("SPRING SERVICE", m.text("mk101"));
    EXPECT_EQ(kRunDay, m.value("mk102").asDate());
    EXPECT_EQ("VV3", m.text("mk103"));
    s().close("probe_mk");
    // A letter code without a template: "LET" rows with a blank description.
    CampaignRecording unknown = campaign(false, false, "SPRING SERVICE");
    // No template has this code. The run still goes through and the history row only loses its
    // description.
    unknown.letter = "ZZZ";
    torq11(s(), unknown);
    EXPECT_EQ("", runHistory().at("VV3").at("hi132"));
    // A search that is not on file writes nothing.
    const CampaignOutcome refused = torq11(s(), campaign(true, true, "AUTUMN"));
    EXPECT_FALSE(refused.read);
    EXPECT_EQ(kSearchNotOnFile, refused.result().note.toStdString());
    // One row each from the two runs that were accepted, and none from the refused one.
    EXPECT_EQ(2, rows("mk001"));
    EXPECT_EQ(0, rows("jr001"));
}

// The run is stopped at its first check, with both flags set so that every table would have been
// written. The history must stay at the five fixture rows.
TEST_F(CampaignRunTest, CancelBeforeTheCommitLeavesNothing) {
    testing::CancelAfter stop(0);
    const CampaignOutcome run = torq11(s(), campaign(true, true), &stop);
    EXPECT_TRUE(run.cancelled);
    EXPECT_EQ(0, rows("mk001"));
    EXPECT_EQ(0, rows("la001"));
    EXPECT_EQ(5, rows("hi001"));
}

// --- the label sheets --------------------------------------------------------

class LabelSheetTest : public CampaignRunTest {
  protected:
    // The two last fields of the label row stay empty; the tests below still get names and
    // addresses, which shows that these come from the customer record found by the VIN.
    void queue(const char* type, const char* vin, const char* user = "ANNE",
               const char* company = kCo) {
        shell::appendLabelRow(s(), {company, type, vin, user, "", ""});
    }
    LabelRequest request(const char* type, int start = 1) {
        LabelRequest r;
        r.company = kCo;
        r.user = "ANNE";
        r.dealerName = "Maple Motors";
        r.type = type;
        r.start = start;
        return r;
    }
    Names names(const LabelSheet& sheet) {
        Names out;
        // An empty alias means that the run made no sheet, and then there is no cursor to read.
        if (sheet.alias.empty()) return out;
        db::Cursor& c = s().cursor(sheet.alias);
        for (c.goTop(); !c.eof(); c.skip()) out.push_back(c.text("fullname"));
        return out;
    }
};

// Six rows are queued for 2C, but only three belong to ANNE and C1 and have a customer record. The
// sheet lists them by VIN, so VS2 comes before VV3 although it was queued later.
TEST_F(LabelSheetTest, TheUsersLabelsOfOneTypeFollowTheBlankPositions) {
    queue("2C", "VV3");
    queue("2C", "VS2");
    queue("2C", "VV8");
    queue("2C", "NOSUCH");      // no customer record: no label
    queue("2C", "VV12", "BOB");  // another user's
    queue("2C", "VV9", "ANNE", "C2");  // another company's
    queue("2B", "VV10");
    // A start at 5 puts four empty records in front, so the sheet has seven records while its
    // label count is 3.
    LabelSheet sheet = la200(s(), request("2C", 5));
    EXPECT_EQ("LA100", sheet.layout);
    EXPECT_EQ(3, sheet.labels);
    // The company name alone; first name, initial and last name.
    EXPECT_EQ(Names({"", "", "", "", "Sam Q Sales", "Val Service", "BETA LTD"}), names(sheet));
    db::Cursor& c = s().cursor(kAddressLabels);
    // Record 5 is the first real label, after the four empty ones.
    c.go(5);
    EXPECT_EQ("1 Main St", c.text("address1"));
    EXPECT_EQ("", c.text("address2"));
    EXPECT_EQ("Toronto, ON  M5V 2T6", c.text("address3"));
    EXPECT_FALSE(s().isOpen(kMakerLabels));
    closeLabels(s());
    // Nothing queued: nothing printed, not even the empty positions.
    EXPECT_EQ("", la200(s(), request("2D", 5)).layout);
    EXPECT_FALSE(s().isOpen(kAddressLabels));
}

// One queued row serves all three cases, as making a sheet leaves the queue as it was. Types A and
// B each have a layout, and C has none and gives no sheet.
TEST_F(LabelSheetTest, ManufacturerLabelsTakeTheirTypesLayout) {
    queue("2A", "VV3");
    const struct {
        const char* type;
        const char* layout;
    } cases[] = {{"A", "LA100pr1"}, {"B", "LA100pr2"}, {"C", ""}};
    for (const auto& c : cases) {
        LabelRequest r = request("2A");
        r.manufacturer = true;
        r.makerType = c.type;
        const LabelSheet sheet = la200(s(), r);
        EXPECT_EQ(c.layout, sheet.layout) << c.type;
        if (!sheet.alias.empty()) {
            db::Cursor& m = s().cursor(kMakerLabels);
            m.goTop();
            // The dealer's name is printed in capitals, though the request has it in mixed case.
            EXPECT_EQ("MAPLE MOTORS", m.text("xdealer"));
            EXPECT_EQ("VV3", m.text("xvin"));
        }
        // The label cursors are closed before the next type builds its own.
        closeLabels(s());
    }
}

// Only the first of the four rows matches company, user and kind together; each of the others
// differs in one of them. The second erase returns 0, so rows already erased aren't counted again.
TEST_F(LabelSheetTest, TheErasesTakeTheUsersRowsOfTheKindsOnly) {
    queue("2C", "VV3");
    queue("2C", "VV12", "BOB");
    queue("2B", "VV10");
    queue("2C", "VV9", "ANNE", "C2");
    EXPECT_EQ(1, eraseLabels(s(), kCo, "ANNE", {"2C"}));
    EXPECT_EQ(3, rows("la001"));
    EXPECT_EQ(0, eraseLabels(s(), kCo, "ANNE", {"2C"}));
}

TEST_F(LabelSheetTest, AStartAtFiveShowsFourEmptyPositionsBeforeTheLabels) {
    // Sorted by VIN the labels are VS2, VV12 and VV3, which gives Sam and Yan at positions 5 and 6
    // and Val at 7. With three labels to a row, that is the second and third column of row two and
    // the first of row three.
    for (const char* vin : {"VV3", "VS2", "VV12"}) queue("2C", vin);
    const LabelSheet sheet = la200(s(), request("2C", 5));
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    report::OutputRequest out;
    out.destination = report::Destination::Pdf;
    out.fileName = (fixture.root() / "LA100.pdf").string();
    {
        report::SessionData data(s(), sheet.alias);
        // An empty hook takes the messages of the output run, so the test doesn't wait on a
        // dialog. It is reset afterwards because the hook is shared by the whole program.
        report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
        EXPECT_EQ(report::OutputResult::Done, report::runReport(store.load("LA100"), data, out));
        report::setMessageHook({});
    }
    closeLabels(s());
    const std::vector<std::string> pages = torq::testing::pdfPages(out.fileName);
    ASSERT_EQ(1u, pages.size());
    // Positions 1 to 4 (the first row and the first label of the second)
    // are empty: the first names stand on one line from the second column
    // on, the third label under them in the first column.
    std::vector<std::string> lines;
    // Lines with nothing but blanks or form feeds are dropped, so the first line kept is the first
    // that has print on it.
    std::istringstream text(pages[0]);
    for (std::string line; std::getline(text, line);)
        if (line.find_first_not_of(" \f") != std::string::npos) lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    const std::string& first = lines.front();
    EXPECT_NE(std::string::npos, first.find("Sam Q Sales")) << pages[0];
    EXPECT_LT(first.find("Sam Q Sales"), first.find("Yan Young")) << pages[0];
    // More than 20 blanks in front show that the first column of this row was left empty.
    EXPECT_GT(first.find_first_not_of(' '), 20u) << pages[0];
    const auto val = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("Val Service") != std::string::npos;
    });
    ASSERT_NE(lines.end(), val) << pages[0];
    EXPECT_LT(val->find("Val Service"), 10u) << pages[0];
    // Two rows of labels.
    EXPECT_EQ(2, std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
                  return l.find("Toronto, ON") != std::string::npos;
              })) << pages[0];
}

}  // namespace
}  // namespace torq::marketing

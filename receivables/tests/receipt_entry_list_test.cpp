// The receipt entry's lists: customers with open items (a record needed,
// other companies left out), the open items of an account with included
// pseudo-accounts, credit rows, the shown reference, and the ageing.
#include <gtest/gtest.h>

#include <tuple>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/receipt_entry_list.h"
#include "receivables/receivable_lines.h"
#include "support/invoice_company.h"

namespace torq::receivables {
namespace {

using namespace testing;

constexpr const char* kSecondCustomer = "S-000011";

class ReceiptEntryListTest : public InvoiceTest {
  protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        db::Cursor& cu001 = session_->use("cu001", "setup");
        cu001.append({{"cu100", Value::character(kCompany)},
                      {"cu1d9", Value::character(kSecondCustomer)},
                      {"cu102", Value::character("ANNA")},
                      {"cu104", Value::character("BERG")},
                      {"cu105", Value::character("BERG LTD")}});
        session_->close("setup");
    }

    // The list read a window of `n` at a time, forward or from the end.
    std::vector<ReceiptCustomerRow> windowed(std::string_view prefix, int n, bool forward) {
        std::vector<ReceiptCustomerRow> out;
        std::optional<std::string> from;
        while (true) {
            const auto page = forward
                                  ? receipt_customers_after(*session_, kCompany, from, n, prefix)
                                  : receipt_customers_before(*session_, kCompany, from, n, prefix);
            if (forward)
                out.insert(out.end(), page.begin(), page.end());
            else
                out.insert(out.begin(), page.rbegin(), page.rend());
            if (int(page.size()) < n) return out;
            from = page.back().ccode;
        }
    }
    // Every window size either way gives the whole list.
    void expectWindowsGiveTheWholeList(std::string_view prefix) {
        const auto whole = receipt_customers(*session_, kCompany, prefix);
        for (int n : {1, 2, 50})
            for (bool forward : {true, false}) {
                SCOPED_TRACE(std::to_string(n) + (forward ? " forward" : " backward"));
                EXPECT_EQ(whole, windowed(prefix, n, forward));
            }
    }

    OpenItemQuery query(std::vector<std::string> include = {}) const {
        OpenItemQuery q;
        q.company = kCompany;
        q.account = kInvoiceCustomer;
        q.include = std::move(include);
        q.today = day(2024, 6, 29);
        return q;
    }
};

TEST_F(ReceiptEntryListTest, TheCustomerListHoldsAccountsWithOpenItemsAndARecord) {
    addDocument(kCompany, kSecondCustomer, "0000201", {{"INV", "10.00"}, {"REC", "-5.00"}});
    addDocument(kCompany, kInvoiceCustomer, "0000101", {{"INV", "10.00"}});
    addDocument(kCompany, kInvoiceCustomer, "0000102", {{"INV", "20.00"}});
    addDocument(kCompany, "[C.O.D.]", "0000301", {{"INV", "20.00"}});
    addDocument(kOtherCompany, "S-000099", "0000401", {{"INV", "20.00"}});
    const auto rows = receipt_customers(*session_, kCompany);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(kInvoiceCustomer, rows[0].ccode);
    EXPECT_EQ(kSecondCustomer, rows[1].ccode);
    EXPECT_EQ("ANNA BERG [BERG LTD]", rows[1].cname);
    expectWindowsGiveTheWholeList("");
    // Reading on from an account that is not listed (or gone) goes on from its place.
    EXPECT_EQ(std::vector<ReceiptCustomerRow>{rows[1]},
              receipt_customers_after(*session_, kCompany, std::string("S-000010A"), 5));
    EXPECT_EQ(std::vector<ReceiptCustomerRow>{rows[0]},
              receipt_customers_before(*session_, kCompany, std::string("S-000010A"), 5));
}

TEST_F(ReceiptEntryListTest, ACompanyWhoseCodeBeginsWithThisOnesKeepsItsCustomersOffTheList) {
    // Codes compare without exact comparison, as the screens leave it.
    session_->setExact(false);
    db::Cursor& cu001 = session_->use("cu001", "neighbour");
    cu001.append({{"cu100", Value::character(kOtherCompany)},
                  {"cu1d9", Value::character("S-000099")},
                  {"cu102", Value::character("NED")}});
    session_->close("neighbour");
    addDocument(kOtherCompany, "S-000099", "0000401", {{"INV", "20.00"}});
    addDocument(kCompany, kSecondCustomer, "0000201", {{"INV", "10.00"}});
    const auto rows = receipt_customers(*session_, kCompany);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(kSecondCustomer, rows[0].ccode);
    expectWindowsGiveTheWholeList("");
}

TEST_F(ReceiptEntryListTest, AWindowReadsOnToANumberThatBeginsWithTheLastOneShown) {
    session_->setExact(false);
    db::Cursor& cu001 = session_->use("cu001", "longer");
    cu001.append({{"cu100", Value::character(kCompany)},
                  {"cu1d9", Value::character("S-000011A")},
                  {"cu102", Value::character("ANNA")}});
    session_->close("longer");
    addDocument(kCompany, kSecondCustomer, "0000201", {{"INV", "10.00"}});
    addDocument(kCompany, "S-000011A", "0000202", {{"INV", "10.00"}});
    const auto rows = receipt_customers(*session_, kCompany);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("S-000011A", rows[1].ccode);
    expectWindowsGiveTheWholeList("");
}

TEST_F(ReceiptEntryListTest, WindowsStepOverAccountsWithoutARecordAndCustomersWithoutItems) {
    // Runs of accounts without a customer record and of customers without
    // open items, before, between and after the listed ones; "S-1" begins
    // "S-10" and "S-100"; the other company's records and items, a deleted
    // record and deleted items count for nothing.
    for (const auto& [company, account, deleted] :
         std::initializer_list<std::tuple<const char*, const char*, bool>>{
             {kCompany, "A-0", false},
             {kCompany, "S-1", false},
             {kCompany, "S-100", false},
             {kCompany, "S-2", true},
             {kCompany, "S-3", false},
             {kCompany, "S-4", false},
             {kCompany, "S-5", false},
             {kCompany, "S-7", false},
             {kOtherCompany, "S-6", false},
             {kCompany, "Z-9", false}}) {
        db::Cursor& cu001 = session_->use("cu001", "more");
        cu001.append({{"cu100", Value::character(company)},
                      {"cu1d9", Value::character(account)},
                      {"cu105", Value::character(std::string("FIRM ") + account)}});
        if (deleted) cu001.markDeleted();
        session_->close("more");
    }
    int document = 500;
    for (const auto& [company, account] :
         std::initializer_list<std::pair<const char*, const char*>>{{kCompany, "A-1"},
                                                                    {kCompany, "A-2"},
                                                                    {kCompany, "S-1"},
                                                                    {kCompany, "S-10"},
                                                                    {kCompany, "S-100"},
                                                                    {kCompany, "S-2"},
                                                                    {kCompany, "S-5"},
                                                                    {kCompany, "S-5"},
                                                                    {kCompany, "S-6"},
                                                                    {kCompany, "S-7"},
                                                                    {kCompany, "S-8"},
                                                                    {kCompany, "Y-1"},
                                                                    {kOtherCompany, "S-3"},
                                                                    {kOtherCompany, "S-4"}})
        addDocument(company, account, std::to_string(++document), {{"INV", "10.00"}});
    // S-7's only items are deleted.
    {
        db::Cursor& ar001 = session_->use("ar001", "gone");
        for (ar001.goTop(); !ar001.eof(); ar001.skip())
            if (ar001.text("ar101") == "S-7") ar001.markDeleted();
        session_->close("gone");
    }
    const auto codes = [](const std::vector<ReceiptCustomerRow>& rows) {
        std::vector<std::string> out;
        for (const ReceiptCustomerRow& r : rows) out.push_back(r.ccode + "|" + r.cname);
        return out;
    };
    const std::vector<std::string> listed = {"S-1|FIRM S-1", "S-100|FIRM S-100", "S-5|FIRM S-5"};
    // Reading on from a place between the listed accounts.
    const struct {
        const char* from;
        std::vector<std::string> after, before;
    } places[] = {
        {"A-0", {listed[0]}, {}},           {"S-1", {listed[1]}, {}},
        {"S-10", {listed[1]}, {listed[0]}}, {"S-3", {listed[2]}, {listed[1]}},
        {"S-5", {}, {listed[1]}},           {"Z-9", {}, {listed[2]}},
    };
    for (const bool exact : {false, true}) {
        SCOPED_TRACE(exact ? "exact" : "not exact");
        session_->setExact(exact);
        EXPECT_EQ(listed, codes(receipt_customers(*session_, kCompany)));
        expectWindowsGiveTheWholeList("");
        for (const auto& p : places) {
            SCOPED_TRACE(p.from);
            EXPECT_EQ(p.after,
                      codes(receipt_customers_after(*session_, kCompany, std::string(p.from), 1)));
            EXPECT_EQ(p.before,
                      codes(receipt_customers_before(*session_, kCompany, std::string(p.from), 1)));
        }
    }
}

TEST_F(ReceiptEntryListTest, InterCompanyAccountsAreNamedFromTheOtherMasterOnlyWithItsFolder) {
    db::Location second(*installation_, "LOC2", true);
    {
        db::Session other(second);
        db::Cursor& cu = other.use("cu001", "setup");
        for (const auto& [number, last] : {std::pair{kInvoiceCustomer, "AWAY"}, {"S-000012", "FAR"}})
            cu.append({{"cu100", Value::character(kCompany)},
                       {"cu1d9", Value::character(number)},
                       {"cu102", Value::character("OTTO")},
                       {"cu104", Value::character(last)}});
        other.close("setup");
    }
    // S-000010 has a record in both masters; its first line is flagged.
    ReceivableLine first = line(kCompany, kInvoiceCustomer, "0000101", "INV", "10.00");
    first.interCompany = true;
    add_document_line(*session_, first);
    addDocument(kCompany, kInvoiceCustomer, "0000102", {{"INV", "20.00"}});
    // S-000011: a flagged line that is not its first stays at home.
    addDocument(kCompany, kSecondCustomer, "0000201", {{"INV", "10.00"}});
    ReceivableLine later = line(kCompany, kSecondCustomer, "0000202", "INV", "5.00");
    later.interCompany = true;
    add_document_line(*session_, later);
    // S-000012 has no record at home, S-000013 none in either master.
    for (const char* account : {"S-000012", "S-000013"}) {
        ReceivableLine l = line(kCompany, account, "0000301", "INV", "1.00");
        l.interCompany = true;
        add_document_line(*session_, l);
    }
    const auto shown = [&](std::string_view prefix) {
        std::vector<std::string> out;
        for (const ReceiptCustomerRow& r : receipt_customers(*session_, kCompany, prefix))
            out.push_back(r.ccode + " " + r.cname + " [" + r.ccompany + "]");
        return out;
    };
    EXPECT_EQ((std::vector<std::string>{"S-000010 OTTO AWAY [X]", "S-000011 ANNA BERG [BERG LTD] []",
                                        "S-000012 OTTO FAR [X]"}),
              shown("LOC2/"));
    const std::vector<std::string> home = shown("");
    ASSERT_EQ(2u, home.size());
    EXPECT_EQ(0u, home[0].find("S-000010 "));
    EXPECT_EQ(std::string::npos, home[0].find("[X]"));
    EXPECT_EQ("OTTO AWAY", receipt_customer_name(*session_, kCompany, kInvoiceCustomer, "LOC2/"));
    bool found = true;
    EXPECT_EQ("", receipt_customer_name(*session_, kCompany, "S-000013", "LOC2/", &found));
    EXPECT_FALSE(found);
    expectWindowsGiveTheWholeList("LOC2/");
    expectWindowsGiveTheWholeList("");
}

TEST_F(ReceiptEntryListTest, OpenItemsShowCreditsIncludedAccountsAndTheirAgeing) {
    // 45 days old with a later receipt: its whole balance is "30 Days".
    ReceivableLine inv = line(kCompany, kInvoiceCustomer, "0000101", "INV", "100.00");
    inv.date = day(2024, 5, 15);
    add_document_line(*session_, inv);
    ReceivableLine rec = line(kCompany, kInvoiceCustomer, "0000101", "REC", "-30.00");
    rec.date = day(2024, 6, 28);
    add_line(*session_, rec);
    ReceivableLine cn = line(kCompany, kInvoiceCustomer, "0000103", "C/N", "-50.00");
    cn.date = day(2024, 6, 20);
    add_document_line(*session_, cn);
    ReceivableLine cod = line(kCompany, "[C.O.D.]", "0000301", "INV", "20.00");
    cod.date = day(2024, 3, 1);
    add_document_line(*session_, cod);

    OpenItemList list = receipt_open_items(*session_, query());
    ASSERT_EQ(2u, list.rows.size());
    EXPECT_EQ("0000101", list.rows[0].item.document);
    EXPECT_EQ(money("70.00"), list.rows[0].shown);
    EXPECT_FALSE(list.rows[0].credit);
    EXPECT_EQ("0000103", list.rows[1].item.document);
    EXPECT_TRUE(list.rows[1].credit);
    EXPECT_EQ(money("50.00"), list.rows[1].shown);
    EXPECT_EQ(money("-50.00"), list.rows[1].balance);
    EXPECT_FALSE(list.rows[1].item.ticked);
    EXPECT_EQ(money("70.00"), list.ageing.over30days);
    EXPECT_EQ(money("-50.00"), list.ageing.current);
    EXPECT_EQ(money("20.00"), list.ageing.totaldue);

    list = receipt_open_items(*session_, query({"[C.O.D.]"}));
    ASSERT_EQ(3u, list.rows.size());
    EXPECT_EQ(money("20.00"), list.ageing.over90days);
    EXPECT_EQ(money("40.00"), list.ageing.totaldue);
    EXPECT_EQ("[C.O.D.]", list.rows[2].item.account);
}

TEST_F(ReceiptEntryListTest, ASearchByNameListsMatchingCustomersAndAgesOnlyOther) {
    addDocument(kCompany, kSecondCustomer, "0000201", {{"INV", "10.00"}});
    addDocument(kCompany, kInvoiceCustomer, "0000101", {{"INV", "20.00"}});
    addDocument(kCompany, "[OTHER]", "0000301", {{"INV", "30.00"}});
    OpenItemQuery q = query();
    q.account = "[OTHER]";
    q.name = " berg";
    OpenItemList list = receipt_open_items(*session_, q);
    ASSERT_EQ(2u, list.rows.size());
    EXPECT_EQ(kSecondCustomer, list.rows[0].item.account);
    EXPECT_EQ("[OTHER]", list.rows[1].item.account);
    EXPECT_EQ(money("30.00"), list.ageing.totaldue);
    q.name = "";
    EXPECT_EQ(1u, receipt_open_items(*session_, q).rows.size());  // an empty name matches none
    q.everyName = true;
    EXPECT_EQ(3u, receipt_open_items(*session_, q).rows.size());
}

TEST_F(ReceiptEntryListTest, AnRONumberFindsTheAccountOfItsOpenDocumentInTheCompany) {
    addDocument(kOtherCompany, "S-000001", "0000123", {{"INV", "10.00"}});
    EXPECT_EQ("", open_document_account(*session_, kCompany, "0000123"));
    addDocument(kCompany, kSecondCustomer, "0000123", {{"INV", "10.00"}});
    EXPECT_EQ(kSecondCustomer, open_document_account(*session_, kCompany, "0000123"));
}

TEST_F(ReceiptEntryListTest, PicksAreRememberedOnlyInTheCompanysExistingRow) {
    EXPECT_FALSE(remember_account(*session_, kCompany, kRememberedBankKey, "1010"));
    db::Cursor& de = session_->use("de000", "setup");
    for (const char* company : {kCompany, kOtherCompany})
        de.append({{"dedealer", Value::character(company)},
                   {"dekey", Value::character(kRememberedBankKey)},
                   {"dedata", Value::character("1000    AND MORE")}});
    session_->close("setup");
    EXPECT_EQ("1000", remembered_account(*session_, kCompany, kRememberedBankKey));
    EXPECT_TRUE(remember_account(*session_, kCompany, kRememberedBankKey, "1010"));
    EXPECT_EQ("1010", remembered_account(*session_, kCompany, kRememberedBankKey));
    EXPECT_EQ("1000", remembered_account(*session_, kOtherCompany, kRememberedBankKey));
    EXPECT_EQ("", remembered_account(*session_, kCompany, kRememberedReceivableKey));
}

TEST_F(ReceiptEntryListTest, TheCashAccountIsTheBankOnlyWhenAllSevenKindsShareIt) {
    EXPECT_EQ("", common_cash_account(*session_, kCompany));
    for (int n = 576; n <= 582; ++n) setIntegrationAccount("gl" + std::to_string(n), "1010");
    EXPECT_EQ("1010", common_cash_account(*session_, kCompany));
    setIntegrationAccount("gl580", "1020");
    EXPECT_EQ("", common_cash_account(*session_, kCompany));
}

TEST_F(ReceiptEntryListTest, TheReceivableBoxFollowsTheDealerTypeAndThePlusBoxes) {
    setIntegrationAccount("gl508", kReceivable);  // named twice: listed once
    setIntegrationAccount("gl528", "1299");       // not in the chart: left out
    {
        db::Cursor& gl001 = session_->use("gl001", "setup");
        gl001.setOrder("GL001A");
        ASSERT_TRUE(gl001.seek(std::string(kCompany) + std::string(5 - std::string(kCompany).size(), ' ') +
                               "2400"));
        gl001.markDeleted();  // a deleted account is never listed
        session_->close("setup");
    }
    const auto shown = [&](const char* dealerType, bool expense, bool income) {
        std::string out;
        bool first = true;
        for (const AccountChoice& c :
             receipt_receivable_choices(*session_, kCompany, dealerType, expense, income)) {
            out += (first ? "" : ",") + c.account;
            first = false;
        }
        return out;
    };
    const struct {
        const char* dealerType;
        bool expense, income;
        const char* listed;
    } cases[] = {
        {"NV", false, false, ",1200,2300,2310,2320,2330"},
        {"NV", true, false, ",1200,2300,2310,2320,2330,6400,6500"},
        {"NV", true, true, ",1200,2300,2310,2320,2330,4000,4010,4100,4500,4900,6400,6500"},
        {"AU", false, false, ",1200"},
        {"AU", true, true, ",1200,6400,6500,4000,4010,4100,4500,4900"},
        {"AU", false, true, ",1200,4000,4010,4100,4500,4900"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dealerType) + (c.expense ? " expense" : "") +
                     (c.income ? " income" : ""));
        EXPECT_EQ(c.listed, shown(c.dealerType, c.expense, c.income));
    }
    EXPECT_EQ("ACCOUNT 1200",
              receipt_receivable_choices(*session_, kCompany, "AU", false, false)[1].description);
    // One account sought alone gives the row the whole list shows for it,
    // or none: listed, deleted, of another type, named by the integration
    // record outside the chart, unknown, and the blank row.
    for (const auto& c : cases)
        for (const char* account : {"1200", "2300", "2400", "4000", "6400", "1299", "9999", ""}) {
            SCOPED_TRACE(std::string(c.dealerType) + (c.expense ? " expense" : "") +
                         (c.income ? " income" : "") + " " + account);
            std::optional<AccountChoice> expected;
            for (const AccountChoice& a :
                 receipt_receivable_choices(*session_, kCompany, c.dealerType, c.expense, c.income))
                if (!expected && !a.account.empty() && a.account == account) expected = a;
            const std::optional<AccountChoice> found = receipt_receivable_choice(
                *session_, kCompany, c.dealerType, c.expense, c.income, account);
            ASSERT_EQ(expected.has_value(), found.has_value());
            if (found) {
                EXPECT_EQ(expected->account, found->account);
                EXPECT_EQ(expected->description, found->description);
            }
        }
}

TEST_F(ReceiptEntryListTest, TheBankBoxListsEachChartAccountOnceCashFirst) {
    db::Cursor& gl001 = session_->use("gl001", "setup");
    for (const char* account : {"1005", "1010", "1020"})
        gl001.append({{"gl100", Value::character(kCompany)},
                      {"gl101", Value::character(account)},
                      {"gl102", Value::character(std::string("BANK ") + account)},
                      {"gl103", Value::character("CURRENT ASSETS")}});
    session_->close("setup");
    const auto shown = [&] {
        std::string out;
        for (const AccountChoice& c : receipt_bank_choices(*session_, kCompany))
            out += (out.empty() ? "" : ",") + c.account;
        return out;
    };
    setIntegrationAccount("gl576", "1010");
    setIntegrationAccount("gl503", "1010");  // the cash account is a bank: once
    setIntegrationAccount("gl524", "1030");  // not in the chart
    setIntegrationAccount("gl504", "1020");
    setIntegrationAccount("gl546", "1020");
    EXPECT_EQ("1010,1020", shown());
    setIntegrationAccount("gl576", "1005");
    EXPECT_EQ("1005,1010,1020", shown());
    EXPECT_EQ("BANK 1005", receipt_bank_choices(*session_, kCompany)[0].description);
}

TEST(ReceiptEntryReference, FollowsTheOptionsThenTheNoteAndRemarks) {
    const struct {
        const char* type;
        const char* note;
        const char* remarks;
        bool option94, option196;
        const char* shown;
    } cases[] = {
        {"INV", "RO 55", "REMARK", true, true, "0000101"},
        {"INV", "RO 55", "REMARK", false, true, "RO 55"},
        {"INV", "1234567*", "REMARK", false, false, "1234567*"},
        {"INV", "RO 55", "REMARK", false, false, "REMARK"},
        {"INV", "RO 55", "", false, false, "RO 55"},
        {"INV", "", "", false, false, "0000101"},
        {"O/A", "", "", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ReceivableLine l;
        l.document = "0000101";
        l.type = c.type;
        l.reference = c.note;
        l.remarks = c.remarks;
        EXPECT_EQ(c.shown, shownReference(l, c.option94, c.option196));
    }
}

}  // namespace
}  // namespace torq::receivables

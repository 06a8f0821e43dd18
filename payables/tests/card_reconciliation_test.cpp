// The card accounts and the marks of their reconciliation: a tick marks a
// line "+", a clear turns the ticked lines "*", a cleared line keeps its
// mark, and a reconciled debit note leaves the card take-back list.
#include "payables/card_reconciliation.h"

#include <gtest/gtest.h>

#include "payables/payable_error.h"
#include "platform/db/cursor.h"
#include "support/payment_reversal_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

class CardReconciliation : public PaymentReversalTest {
  protected:
    void addSupplierRow(const std::string& code, const std::string& name,
                        const std::string& company = kCompany) {
        session_->use("su001", "setup")
            .append({{"su100", Value::character(company)},
                     {"su101", Value::character(code)},
                     {"su102", Value::character(name)}});
        session_->close("setup");
    }
    // "document=mark" of the card account's open lines.
    std::string marks() {
        std::string out;
        for (const PayableLine& l : card_open_lines(*session_, kCompany, kCardAccount))
            out += (out.empty() ? "" : ";") + l.document + "=" + (l.mark.empty() ? "_" : l.mark);
        return out;
    }
    std::vector<long long> recnos() {
        std::vector<long long> out;
        for (const PayableLine& l : card_open_lines(*session_, kCompany, kCardAccount))
            out.push_back(l.recno);
        return out;
    }
};

TEST_F(CardReconciliation, TheCompanysCardAccountsAreListedByCode) {
    addSupplierRow("****3", "COMPANY AMEX");
    addSupplierRow("****", "NOT A CARD ACCOUNT");
    const std::vector<CardAccount> accounts = card_accounts(*session_, kCompany);
    ASSERT_EQ(2u, accounts.size());
    EXPECT_EQ(kCardAccount, accounts[0].code);
    EXPECT_EQ("COMPANY VISA", accounts[0].name);
    EXPECT_EQ("****3", accounts[1].code);
    EXPECT_TRUE(card_accounts(*session_, kOtherCompany).empty());
}

TEST_F(CardReconciliation, ACompanyWhoseCodeBeginsWithThisOnesKeepsItsCardAccounts) {
    // Codes compare without exact comparison, as the screens leave it.
    session_->setExact(false);
    addSupplierRow("****7", "NEIGHBOUR VISA", testing::kOtherCompany);
    std::string codes;
    for (const CardAccount& a : card_accounts(*session_, kCompany)) codes += a.code + " ";
    EXPECT_EQ(std::string(kCardAccount) + " ", codes);
    ASSERT_EQ(1u, card_accounts(*session_, testing::kOtherCompany).size());
}

TEST_F(CardReconciliation, ATickMarksAClearFixesAndAClearedLineStaysCleared) {
    invoice(kVendor, "1000001", "100.00");
    invoice(kVendor, "1000002", "100.00");
    invoice(kVendor, "1000003", "100.00");
    for (const char* document : {"1000001", "1000002", "1000003"})
        pay({.cheque = "VISA", .documents = {{document, "10.00"}}, .card = kCardAccount});
    const std::vector<long long> lines = recnos();
    ASSERT_EQ(3u, lines.size());
    const std::string first = card_open_lines(*session_, kCompany, kCardAccount)[0].document;
    ASSERT_EQ(3u, list(ReversalMode::Card).size());

    EXPECT_TRUE(tick_card_line(*session_, kCompany, kCardAccount, lines[0], true));
    EXPECT_TRUE(tick_card_line(*session_, kCompany, kCardAccount, lines[1], true));
    EXPECT_TRUE(tick_card_line(*session_, kCompany, kCardAccount, lines[1], false));
    EXPECT_EQ(2u, list(ReversalMode::Card).size()) << "a ticked debit note is not taken back";
    EXPECT_EQ(1, clear_card_lines(*session_, kCompany, kCardAccount));
    EXPECT_FALSE(tick_card_line(*session_, kCompany, kCardAccount, lines[0], false))
        << "a cleared line keeps its mark";
    EXPECT_EQ(0, clear_card_lines(*session_, kCompany, kCardAccount));
    const std::string m = marks();
    EXPECT_EQ(first + "=*", m.substr(0, first.size() + 2)) << m;
    EXPECT_EQ(2u, std::count(m.begin(), m.end(), '_')) << m;
}

TEST_F(CardReconciliation, ALineOfAnotherAccountOrAnOrdinarySupplierIsRefused) {
    invoice(kVendor, "1000001", "100.00");
    pay({.cheque = "VISA", .documents = {{"1000001", "10.00"}}, .card = kCardAccount});
    long long supplierLine = 0;
    {
        db::Cursor& pa001 = session_->use("pa001", "find");
        for (pa001.goTop(); !pa001.eof(); pa001.skip())
            if (pa001.text("pa101") == kVendor) supplierLine = pa001.recno();
        session_->close("find");
    }
    EXPECT_FALSE(tick_card_line(*session_, kCompany, kCardAccount, supplierLine, true));
    EXPECT_FALSE(tick_card_line(*session_, kCompany, kCardAccount, 999, true));
    EXPECT_FALSE(tick_card_line(*session_, kCompany, "****2", recnos().at(0), true));
    EXPECT_THROW(card_open_lines(*session_, kCompany, kVendor), PayableError);
    for (const auto& row : rows("pa001")) EXPECT_EQ("", textOf(row.at("pa120")));
}

// The windows read the account's lines in key order from either end and
// on from any line, stopping at the account's edges whatever lies beside it.
TEST_F(CardReconciliation, TheLinesAreReadAWindowAtATimeFromEitherEnd) {
    addSupplierRow("****3", "COMPANY AMEX");
    for (const char* document : {"1000001", "1000002", "1000003", "1000004", "1000005"}) {
        invoice(kVendor, document, "100.00");
        pay({.cheque = "VISA", .documents = {{document, "10.00"}}, .card = kCardAccount});
    }
    invoice(kVendor, "1000006", "100.00");
    pay({.cheque = "AMEX", .documents = {{"1000006", "10.00"}}, .card = "****3"});
    const std::vector<long long> all = recnos();
    ASSERT_EQ(5u, all.size());
    const auto ids = [](const std::vector<PayableLine>& lines) {
        std::vector<long long> out;
        for (const PayableLine& l : lines) out.push_back(l.recno);
        return out;
    };
    const struct {
        bool after;
        long long from;
        int n;
        std::vector<long long> expected;
    } cases[] = {
        {true, 0, 2, {all[0], all[1]}},
        {true, all[1], 2, {all[2], all[3]}},
        {true, all[3], 5, {all[4]}},
        {true, all[4], 5, {}},
        {false, 0, 2, {all[4], all[3]}},
        {false, all[3], 2, {all[2], all[1]}},
        {false, all[0], 5, {}},
        {true, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.after ? "after " : "before ") + std::to_string(c.from));
        EXPECT_EQ(c.expected,
                  ids(c.after ? card_open_lines_after(*session_, kCompany, kCardAccount, c.from, c.n)
                              : card_open_lines_before(*session_, kCompany, kCardAccount, c.from,
                                                       c.n)));
    }
    // A line of another account is no place to read on from.
    const std::vector<PayableLine> amex = card_open_lines(*session_, kCompany, "****3");
    ASSERT_EQ(1u, amex.size());
    EXPECT_TRUE(
        card_open_lines_after(*session_, kCompany, kCardAccount, amex[0].recno, 5).empty());
}

}  // namespace
}  // namespace torq::payables

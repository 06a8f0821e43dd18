// The supplier master's rules: new codes checked, deletion refused while
// other tables hold the supplier (and the message saying what holds it),
// deletion by the removal convention, and the account number kept as its
// last four characters for a card account.
#include <gtest/gtest.h>

#include "payables/payable_error.h"
#include "payables/supplier_master.h"
#include "payables/supplier_rules.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

// For a text of blanks find_last_not_of() returns npos, and npos + 1 wraps to 0, so the result is
// empty; "ACME  " gives "ACME".
std::string trimmedCode(const std::string& text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

class SupplierMasterTest : public PayableTest {
  protected:
    // ACME is held by an open invoice and CHEQ by a cheque and a payment; DECOR and this company's
    // IDLE are free. IDLE exists in both companies, and the invoice belongs to the other one, so a
    // check that forgot the company would refuse to delete it here.
    void SetUp() override {
        PayableTest::SetUp();
        for (const char* code : {"ACME", "DECOR", "IDLE", "****1", "CHEQ"}) add(kCompany, code);
        add(kOtherCompany, "IDLE");
        writeDocument(kCompany, "ACME", "1000001", {{"INV", "100.00"}});
        // The other company's rows never hold this company's supplier.
        writeDocument(kOtherCompany, "IDLE", "1000002", {{"INV", "100.00"}});
        session_->use("pa008", "cheque")
            .append({{"pa800", Value::character(kCompany)}, {"pa801", Value::character("CHEQ")}});
        session_->close("cheque");
        session_->use("pa004", "payment")
            .append({{"pa400", Value::character(kCompany)}, {"pa401", Value::character("CHEQ")}});
        session_->close("payment");
    }
    void add(const char* company, const char* code) {
        session_->use("su001", "add")
            .append({{"su100", Value::character(company)},
                     {"su101", Value::character(code)},
                     {"su102", Value::character(code)}});
        session_->close("add");
    }
};

TEST_F(SupplierMasterTest, NewCodesAreCheckedWithAMessage) {
    const struct {
        const char* code;
        bool accepted;
        const char* message;  // a part of it
    } cases[] = {{"NEW", true, ""},
                 {"****2", true, ""},
                 {"+0009", false, "direct cheques"},
                 {"+12", true, ""},
                 {"ACME", false, "already on file"},
                 {"ACME  ", false, "already on file"},
                 {"TOOLONG", false, "at most five"},
                 {"   ", false, "Enter a supplier code"},
                 {"****1", false, "already on file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // An accepted code comes back trimmed. A code that should be refused but is not fails on
        // the accepted flag, and one refused by mistake fails in the handler, so both directions
        // are covered.
        try {
            EXPECT_EQ(trimmedCode(c.code), checkNewSupplierCode(*session_, kCompany, c.code));
            EXPECT_TRUE(c.accepted);
        } catch (const PayableError& e) {
            EXPECT_FALSE(c.accepted);
            EXPECT_EQ(Refusal::BadCode, e.refusal());
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.message)) << e.what();
        }
    }
    // Another company's code is free here.
    EXPECT_EQ("NEW", checkNewSupplierCode(*session_, kOtherCompany, "NEW"));
}

TEST_F(SupplierMasterTest, ASupplierHeldByOtherTablesIsNotDeletedAndTheMessageSaysWhy) {
    // An empty text means nothing holds the supplier. Where several tables do, the message joins
    // their reasons, as for CHEQ, and delete_supplier() throws that same text.
    const struct {
        const char* code;
        const char* held;
    } cases[] = {
        {"ACME", "Supplier ACME cannot be deleted: it has open items."},
        {"CHEQ", "Supplier CHEQ cannot be deleted: it has payments and cheques of this year."},
        {"IDLE", ""},
        {"DECOR", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(c.held, supplierHolds(*session_, kCompany, c.code)) << c.code;
    try {
        delete_supplier(*session_, kCompany, "ACME");
        // Reached only if the deletion went through without throwing.
        ADD_FAILURE() << "deleted";
    } catch (const PayableError& e) {
        EXPECT_EQ(Refusal::Held, e.refusal());
        EXPECT_EQ(std::string(cases[0].held), e.what());
    }
    EXPECT_TRUE(find_supplier(*session_, kCompany, "ACME"));
    delete_supplier(*session_, kCompany, "IDLE");
    EXPECT_FALSE(find_supplier(*session_, kCompany, "IDLE"));
    EXPECT_TRUE(find_supplier(*session_, kOtherCompany, "IDLE"));
    // The removed row stays in the table, marked deleted, with its company blanked and its code
    // kept. That is why rows() is asked for deleted rows too and the search goes by the code.
    bool blanked = false;
    for (const auto& r : rows("su001", true))
        blanked |= r.at("_deleted").asBool() && textOf(r.at("su100")).empty() &&
                   textOf(r.at("su101")) == "IDLE";
    EXPECT_TRUE(blanked);
    // A second deletion finds no such supplier and is refused, not passed over in silence.
    EXPECT_THROW(delete_supplier(*session_, kCompany, "IDLE"), PayableError);
}

TEST_F(SupplierMasterTest, ACardAccountsNumberIsWrittenAsItsLastFourCharacters) {
    // The card's number is cut to "1111", while DECOR, an ordinary supplier, keeps its number
    // whole. An unknown supplier gives false rather than an exception.
    EXPECT_TRUE(set_supplier_account_number(*session_, kCompany, "****1", "4111 1111 1111 1111"));
    EXPECT_TRUE(set_supplier_account_number(*session_, kCompany, "DECOR", "ACCT-41111111"));
    EXPECT_FALSE(set_supplier_account_number(*session_, kCompany, "NONE", "1"));
    EXPECT_EQ("1111", find_supplier(*session_, kCompany, "****1")->accountNumber);
    EXPECT_EQ("ACCT-41111111", find_supplier(*session_, kCompany, "DECOR")->accountNumber);
    try {
        set_supplier_account_number(*session_, kCompany, "DECOR", std::string(21, '7'));
        ADD_FAILURE() << "a number wider than su169";
    } catch (const PayableError& e) {
        // The number is one character too many for the field, and the refusal must not repeat it:
        // four sevens in a row in the message would show that it does.
        EXPECT_EQ(std::string::npos, std::string(e.what()).find("7777"));
    }
}

}  // namespace
}  // namespace torq::payables

// The save of a new invoice from the entry screen's values: the checks in
// their order with the questions asked and the answers given, the register
// row and "  0" line of a taxed invoice, a total of 0.00 closed to history,
// the vehicle costs of lines 1 to 15 in stock and on deals, and a save
// that fails half-way writing nothing.
#include "payables/invoice_save.h"

#include <gtest/gtest.h>

#include "customers/customer_tables.h"
#include "ledger/ledger_tables.h"
#include "receivables/receivable_tables.h"
#include "payables/invoice_entry_checks.h"
#include "parts/parts_tables.h"
#include "payables/payable_error.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "support/payable_fixture.h"
#include "vehicles/vehicle_tables.h"

namespace torq::payables {
namespace {

using namespace testing;

constexpr const char* kVendor = "ACME1";
// The VIN and the stock number below belong to the same vehicle, SEQ1, and an invoice line may
// name it by either.
constexpr const char* kStockVin = "1HGCM82633A004352";
constexpr const char* kStockNumber = "ST100";
// A sold vehicle: it appears in the deals of cu001 and not in the stock of ve001.
constexpr const char* kDealVin = "3VWDEAL0000000001";
constexpr const char* kInventory = "1400";
// Stored in the company's gl005 row as gl599, the account whose lines access 6 skips.
constexpr const char* kRoCost = "6500";

Value text(const char* t) {
    return Value::character(t);
}

// Fixture for the save of a new invoice. It stores one company, one vehicle in stock and one sold
// vehicle with two deals, and invoice() gives a valid entry that a test then changes. Some tests
// call TearDown and SetUp for each case, so SetUp must build everything the cases count on.
class InvoiceSaveTest : public PayableTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = payableCatalogue();
        ledger::declareTables(*catalogue);
        customers::declareTables(*catalogue);
        vehicles::declareTables(*catalogue);
        parts::declareTables(*catalogue);
        receivables::declareTables(*catalogue);
        return catalogue;
    }

    void SetUp() override {
        PayableTest::SetUp();
        session_->use("gl005", "setup")
            .append({{"gl500", text(kCompany)}, {"gl530", text(kInventory)},
                     {"gl599", text(kRoCost)}});
        session_->close("setup");
        // The starting amounts behind the expected figures below: a cost of 20000.00 in ve115 and
        // an R.O. cost of 100.00 in ve126.
        db::Cursor& stock = session_->use("ve001", "setup");
        stock.append({{"ve100", text("SEQ1")},
                      {"ve107", text(kStockVin)},
                      {"ve111", text(kStockNumber)},
                      {"ve115", Value::numeric(money("20000.00"))},
                      {"ve126", Value::numeric(money("100.00"))}});
        session_->close("setup");
        // Two deals for one VIN with the same amount, so a test can tell which of them a save has
        // changed.
        db::Cursor& deals = session_->use("cu001", "setup");
        for (const char* sold : {"SEQ8", "SEQ9"})  // the last record decides
            deals.append({{"cu100", text(kCompany)},
                          {"cu101", text(kDealVin)},
                          {"cu1k3", text(sold)},
                          {"cu1a4", Value::numeric(money("15000.00"))}});
        session_->close("setup");
        settings_.inventoryAccounts = {kInventory, "", "", "", ""};
    }

    // ACME1's invoice INV-778 of 2024-05-10: 1000.00 with GST 50.00 and
    // PST 80.00, distributed on 6200.
    InvoiceEntryValues invoice() {
        InvoiceEntryValues v;
        RegisterRow& r = v.document.row;
        r.company = kCompany;
        r.supplier = kVendor;
        // Each call takes a number from the company's counter, whether or not the invoice is
        // saved. In a fresh fixture the first is 1000000.
        r.control = get_invoice_number(*session_, kCompany);
        r.date = day(2024, 5, 10);
        r.amount = money("1000.00");
        r.gst = money("50.00");
        r.pst = money("80.00");
        r.total = money("1130.00");
        r.currency = "CAN";
        r.province = "ON";
        // Amount plus PST, 1000.00 + 80.00, is distributed. The GST of 50.00 isn't, though it is
        // part of the total of 1130.00.
        r.line(1) = {"6200", money("1080.00"), ""};
        v.document.reference = "INV-778";
        v.supplierName = "ACME SUPPLY";
        return v;
    }
    // Lines 1 and 2 on vehicles, 150.00 and 250.00, the rest on 6200.
    InvoiceEntryValues vehicleInvoice(const char* first, const char* second) {
        InvoiceEntryValues v = invoice();
        // 680.00 + 150.00 + 250.00 is again 1080.00, so the invoice stays balanced.
        v.document.row.line(1) = {"6200", money("680.00"), ""};
        v.document.row.line(2) = {kRoCost, money("150.00"), first};
        v.document.row.line(3) = {kRoCost, money("250.00"), second};
        return v;
    }
    Decimal stockField(const char* field) {
        return rowsWhere("ve001", "ve100", "SEQ1").at(0).at(field).asDecimal();
    }
    // Everything the fixture's save may touch, as text.
    std::string everything() {
        // Joins every field of every row into one string, so a test can take it before a failed
        // save and compare it afterwards.
        std::string out;
        for (const char* table : {"pa003", "pa001", "pa002", "ve001", "ve002", "ve003", "cu001"})
            for (const auto& row : rows(table, true))
                for (const auto& [field, value] : row) out += field + "=" + textOf(value) + ";";
        return out;
    }

    InvoiceSaveSettings settings_;
};

TEST_F(InvoiceSaveTest, ATaxedInvoiceStoresItsRegisterRowAndItsOpenLine) {
    const InvoiceEntryValues v = invoice();
    // No question or message handler is passed, since a valid invoice calls for neither.
    ASSERT_TRUE(check_invoice_save(*session_, v, settings_, {}, {}).passed);
    save_invoice(*session_, v, settings_);
    const auto reg = rows("pa003");
    ASSERT_EQ(1u, reg.size());
    EXPECT_EQ("1000000", textOf(reg[0].at("pa302")));
    EXPECT_EQ(kVendor, textOf(reg[0].at("pa301")));
    EXPECT_EQ(money("1130.00"), reg[0].at("pa309").asDecimal());
    EXPECT_EQ(money("1080.00"), reg[0].at("pa313").asDecimal());
    EXPECT_EQ("6200", textOf(reg[0].at("pa312")));
    const auto open = rows("pa001");
    ASSERT_EQ(1u, open.size());
    // Line numbers are right-justified in three characters. asString is used here because the
    // leading blanks are part of the value.
    EXPECT_EQ("  0", open[0].at("pa103").asString().substr(0, 3));
    EXPECT_EQ("INV", textOf(open[0].at("pa104")));
    // The open line owes the full total with taxes, while the register's first distribution line
    // above holds 1080.00 without the GST.
    EXPECT_EQ(money("1130.00"), open[0].at("pa106").asDecimal());
    EXPECT_EQ(money("50.00"), open[0].at("pa112").asDecimal());
    EXPECT_EQ(money("80.00"), open[0].at("pa113").asDecimal());
    EXPECT_EQ("INV-778", textOf(open[0].at("pa109")));
    EXPECT_TRUE(rows("ve002").empty());
}

TEST_F(InvoiceSaveTest, TheChecksStopInTheirOrderAndAskWhatTheyMust) {
    // Each case changes the invoice and scripts the answers; the questions
    // asked and the messages shown are recorded in order.
    using Change = std::function<void(InvoiceEntryValues&, InvoiceSaveSettings&)>;
    // answers is the script for the questions, asked and told are the exact texts expected in
    // order, and focus is the field the screen should return to.
    const struct {
        const char* name;
        Change change;
        std::vector<bool> answers;
        bool passed;
        SaveFocus focus;
        std::vector<std::string> asked;
        std::vector<std::string> told;
    } cases[] = {
        {"a clean invoice", [](auto&, auto&) {}, {}, true, SaveFocus::None, {}, {}},
        {"a negative amount, before the duplicate",
         [](auto& v, auto&) {
             // Both faults are set at once. The expected focus is the amount, which shows that it
             // is checked before the duplicate reference.
             v.document.row.amount = money("-1.00");
             v.duplicateReference = true;
         },
         {}, false, SaveFocus::Amount, {}, {}},
        {"a duplicate reference", [](auto& v, auto&) { v.duplicateReference = true; }, {}, false,
         SaveFocus::Reference, {}, {}},
        {"lines short of amount and PST", [](auto& v, auto&) {
             // 1000.00 is distributed, but amount plus PST requires 1080.00.
             v.document.row.line(1).amount = money("1000.00");
         },
         {}, false, SaveFocus::FirstAccount, {},
         {"The G/L application totals 1000.00 but must equal the invoice's amount plus its PST, "
          "1080.00. Correct the G/L application lines; the invoice was not saved."}},
        {"lines short of the amount in Quebec",
         [](auto& v, auto& s) {
             s.province = "QC";
             // In Quebec the target is the amount alone, so 900.00 is measured against 1000.00 and
             // the PST of 80.00 is left out.
             v.document.row.line(1).amount = money("900.00");
         },
         {}, false, SaveFocus::FirstAccount, {},
         {"The G/L application totals 900.00 but must equal the invoice's amount, 1000.00. "
          "Correct the G/L application lines; the invoice was not saved."}},
        {"lines past amount, PST and ITC under option 138",
         [](auto& v, auto& s) {
             s.option138 = true;
             v.document.row.itcRestricted = money("20.00");
             // Lines of 1080.00 + 30.00 make 1110.00, against 1000.00 + 80.00 + 20.00 = 1100.00.
             // Too much is refused just as too little is.
             v.document.row.line(2) = {"6210", money("30.00"), ""};
         },
         {}, false, SaveFocus::FirstAccount, {},
         {"The G/L application totals 1110.00 but must equal the invoice's amount plus its PST and "
          "ITC-restricted amount, 1100.00. Correct the G/L application lines; the invoice was not "
          "saved."}},
        {"in Quebec the PST is not distributed",
         [](auto& v, auto& s) {
             s.province = "QC";
             // The same 1000.00 that falls short in the default province is exact here.
             v.document.row.line(1).amount = money("1000.00");
         },
         {}, true, SaveFocus::None, {}, {}},
        {"option 138 distributes the ITC amount",
         [](auto& v, auto& s) {
             s.option138 = true;
             v.document.row.itcRestricted = money("20.00");
             // With option 138 the ITC-restricted 20.00 joins the target: 1080.00 + 20.00 matches
             // 1100.00.
             v.document.row.line(2) = {"6210", money("20.00"), ""};
         },
         {}, true, SaveFocus::None, {}, {}},
        {"a cheque without a number",
         [](auto& v, auto&) {
             v.payment = "Check";
             // The bank is filled in, so the missing cheque number is the one thing that can stop
             // the save.
             v.bank = "1010";
         },
         {}, false, SaveFocus::ChequeNumber, {},
         {"A payment by cheque needs its cheque number: type it in Cheque #; the invoice was "
          "not saved."}},
        {"a cheque without its bank",
         [](auto& v, auto&) {
             v.payment = "Check";
             v.chequeNumber = "1234";
         },
         {}, false, SaveFocus::Bank, {},
         {"A payment by cheque needs the bank it is drawn on: choose it in Bank; the invoice "
          "was not saved."}},
        {"a card without its account", [](auto& v, auto&) { v.payment = "Visa"; }, {}, false,
         SaveFocus::CardAccount, {},
         {"A payment by Visa needs its card account: choose it in Card; the invoice was not "
          "saved."}},
        {"a payment on a total of 0.00",
         [](auto& v, auto&) {
             RegisterRow& r = v.document.row;
             r.amount = r.gst = r.pst = r.total = money("0.00");
             r.line(1).amount = money("0.00");
             v.payment = "Cash";
             // The two questions about 0.00 come first and are answered Yes. The payment is then
             // refused with a message, and the question about an included payment isn't reached.
             v.amountPaid = money("200.00");
         },
         {true, true}, false, SaveFocus::AmountPaid,
         {"Update Warning|DO YOU WISH TO PROCEEED WITH THE UPDATE?\n   ( G/L APPLICATION = "
          "$0.00 )",
          "Update Warning|DO YOU WISH TO PROCEEED WITH THE UPDATE?\n   ( PAYABLE TOTAL = $0.00 )"},
         {"A payment of 200.00 cannot be taken on an invoice whose payable total is 0.00: clear "
          "the payment's Amount; the invoice was not saved."}},
        {"a payment in cash asks once",
         [](auto& v, auto&) {
             v.payment = "Cash";
             v.amountPaid = money("200.00");
         },
         {true}, true, SaveFocus::None,
         {"Update Warning|DO YOU WISH TO PROCEEED WITH THE UPDATE?\n   ( INVOICE, INCLUDES "
          "PAYMENT )"},
         {}},
        {"lines on 0.00 and a total of 0.00: both questions",
         [](auto& v, auto&) {
             RegisterRow& r = v.document.row;
             r.amount = r.gst = r.pst = r.total = money("0.00");
             r.line(1).amount = money("0.00");
         },
         {true, true}, true, SaveFocus::None,
         {"Update Warning|DO YOU WISH TO PROCEEED WITH THE UPDATE?\n   ( G/L APPLICATION = "
          "$0.00 )",
          "Update Warning|DO YOU WISH TO PROCEEED WITH THE UPDATE?\n   ( PAYABLE TOTAL = $0.00 )"},
         {}},
        {"No to the payable total",
         [](auto& v, auto&) {
             RegisterRow& r = v.document.row;
             r.amount = r.gst = r.pst = r.total = money("0.00");
             // The distribution and the total are asked about separately. Yes to the first doesn't
             // settle the second, and No there sends the user back to the first account.
             r.line(1).amount = money("0.00");
         },
         {true, false}, false, SaveFocus::FirstAccount,
         {"Update Warning|DO YOU WISH TO PROCEEED WITH THE UPDATE?\n   ( G/L APPLICATION = "
          "$0.00 )",
          "Update Warning|DO YOU WISH TO PROCEEED WITH THE UPDATE?\n   ( PAYABLE TOTAL = $0.00 )"},
         {}},
        {"a stock vehicle on an expense account: others stopped",
         [](auto& v, auto&) { v.document.row.line(1).vin = kStockNumber; }, {}, false,
         SaveFocus::None, {},
         {"G/L ACCOUNT {6200} DOES NOT CORRESPOND TO VEHICLE INVENTORY\n  ( CHANGE G/L ACCOUNT "
          "TO VEHICLE INVENTORY )"}},
        {"a missing vehicle on an inventory account: the supervisor says Yes",
         [](auto& v, auto& s) {
             s.supervisor = true;
             // No such vehicle exists, yet the account is an inventory account. With the
             // supervisor setting on, this is a question that can be answered Yes.
             v.document.row.line(1) = {kInventory, money("1080.00"), "NOSUCH"};
         },
         {true}, true, SaveFocus::None,
         {"Warning|VEHICLE {NOSUCH} DOES NOT EXIST IN CURRENT INVENTORY\nARE YOU SURE YOU WANT "
          "TO ACCEPT AND CONTINUE?"},
         {}},
        {"a stock vehicle on the inventory account passes",
         [](auto& v, auto&) {
             // Account and vehicle agree, so no question is asked even though the supervisor
             // setting is off.
             v.document.row.line(1) = {kInventory, money("1080.00"), kStockVin};
         },
         {}, true, SaveFocus::None, {}, {}},
        {"option 79: two inventory lines ask twice, No to the second",
         [](auto& v, auto& s) {
             s.option79 = true;
             s.supervisor = true;
             v.document.row.line(1) = {kInventory, money("540.00"), "ANY1"};
             // Two lines of 540.00 keep the distribution at 1080.00, so the account questions are
             // what is tested. Each line asks its own, and the second answer decides.
             v.document.row.line(2) = {kInventory, money("540.00"), "ANY2"};
         },
         {true, false}, false, SaveFocus::None,
         {"Warning|G/L ACCOUNT {1400} IS CONSISTENT WITH THE VEHICLE INVENTORY\nARE YOU SURE YOU "
          "WANT TO ACCEPT AND CONTINUE?",
          "Warning|G/L ACCOUNT {1400} IS CONSISTENT WITH THE VEHICLE INVENTORY\nARE YOU SURE YOU "
          "WANT TO ACCEPT AND CONTINUE?"},
         {}},
        {"line 15 is not checked",
         [](auto& v, auto&) {
             v.document.row.line(1).amount = money("1000.00");
             v.document.row.line(15) = {"6200", money("80.00"), kStockNumber};
         },
         {}, true, SaveFocus::None, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceEntryValues v = invoice();
        InvoiceSaveSettings s = settings_;
        c.change(v, s);
        std::vector<std::string> asked, told;
        size_t answer = 0;
        const SaveCheck check = check_invoice_save(
            *session_, v, s,
            [&](const std::string& title, const std::string& question) {
                asked.push_back(title + "|" + question);
                // Gives the scripted answers in turn and then No. An unexpected question is thus
                // refused and also appears in asked.
                return answer < c.answers.size() && c.answers[answer++];
            },
            [&](const std::string& message) { told.push_back(message); });
        EXPECT_EQ(c.passed, check.passed);
        EXPECT_EQ(c.focus, check.focus);
        EXPECT_EQ(c.asked, asked);
        EXPECT_EQ(c.told, told);
    }
    // The check by itself stores nothing, even in the cases that pass.
    EXPECT_TRUE(rows("pa003").empty());
}

TEST_F(InvoiceSaveTest, ATotalOfZeroLandsInHistory) {
    InvoiceEntryValues v = invoice();
    RegisterRow& r = v.document.row;
    r.amount = r.gst = r.pst = r.total = money("0.00");
    r.line(1).amount = money("0.00");
    save_invoice(*session_, v, settings_);
    EXPECT_EQ(1u, rows("pa003").size());
    EXPECT_TRUE(rows("pa001").empty());
    // With nothing owed, the line goes straight to history. The register row is written all the
    // same.
    ASSERT_EQ(1u, rows("pa002").size());
}

TEST_F(InvoiceSaveTest, VehicleLinesRaiseTheVehicleOrItsDealAndWriteTheirCostLines) {
    // Two lines on one stock vehicle, by VIN and by stock number: 400.00.
    InvoiceEntryValues v = vehicleInvoice(kStockVin, kStockNumber);
    v.codes[1] = 'A';
    v.codes[2] = 'X';
    save_invoice(*session_, v, settings_);
    // 100.00 + 150.00 + 250.00. The second raise must build on the first, although the lines name
    // the vehicle in different ways.
    EXPECT_EQ(money("500.00"), stockField("ve126"));
    // The vehicle cost switch is off, so the purchase cost in ve115 doesn't move.
    EXPECT_EQ(money("20000.00"), stockField("ve115"));
    const auto lines = rows("ve002");
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(money("150.00"), lines[0].at("ve205").asDecimal());
    EXPECT_EQ(money("250.00"), lines[1].at("ve205").asDecimal());
    EXPECT_EQ("SEQ1", textOf(lines[0].at("ve200")));
    EXPECT_EQ("INV-778", textOf(lines[0].at("ve201")));
    EXPECT_EQ("RO", textOf(lines[0].at("ve203")));
    EXPECT_EQ(kVendor, textOf(lines[0].at("ve204")));
    EXPECT_EQ("ACME SUPPLY", textOf(lines[0].at("ve206")));  // no description
    EXPECT_EQ("1000000", textOf(lines[0].at("ve208")));
    EXPECT_EQ(kRoCost, textOf(lines[0].at("ve211")));
    EXPECT_EQ("", textOf(lines[0].at("ve212")));
    EXPECT_EQ("*", textOf(lines[1].at("ve212")));
}

TEST_F(InvoiceSaveTest, TheCostTargetsBySwitchKindAndAccess) {
    // Each case gives the amounts and row counts expected after one line of 150.00. The credit
    // note takes ve126 from 100.00 to -50.00, and the switch takes ve115 to 20150.00 or the deal
    // to 15150.00 without writing a cost line.
    const struct {
        const char* name;
        DocumentKind kind;
        bool vehicleCost, access6;
        const char* entry;
        const char* ve115;
        const char* ve126;
        size_t ve002, ve003;
        const char* cu1a4;  // of the last deal
    } cases[] = {
        {"a credit note lowers the R.O. cost", DocumentKind::CreditNote, false, false, kStockVin,
         "20000.00", "-50.00", 1, 0, "15000.00"},
        {"the switch raises the vehicle's cost", DocumentKind::Invoice, true, false, kStockVin,
         "20150.00", "100.00", 0, 0, "15000.00"},
        {"a sold vehicle gets a ve003 line", DocumentKind::Invoice, false, false, kDealVin,
         "20000.00", "100.00", 0, 1, "15000.00"},
        {"the switch raises the deal's cost", DocumentKind::Invoice, true, false, kDealVin,
         "20000.00", "100.00", 0, 0, "15150.00"},
        {"access 6 skips a line on gl599", DocumentKind::Invoice, false, true, kStockVin,
         "20000.00", "100.00", 0, 0, "15000.00"},
        {"found nowhere: nothing", DocumentKind::Invoice, false, false, "NOSUCH", "20000.00",
         "100.00", 0, 0, "15000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the database for each case, so the amounts start at the fixture's figures and
        // not at what the last case left.
        TearDown();
        SetUp();
        InvoiceEntryValues v = invoice();
        v.document.kind = c.kind;
        v.vehicleCost = c.vehicleCost;
        // 930.00 here and 150.00 on the vehicle line keep the distribution at 1080.00.
        v.document.row.line(1) = {"6200", money("930.00"), ""};
        v.document.row.line(2) = {kRoCost, money("150.00"), c.entry};
        InvoiceSaveSettings s = settings_;
        s.access6 = c.access6;
        save_invoice(*session_, v, s);
        EXPECT_EQ(money(c.ve115), stockField("ve115"));
        EXPECT_EQ(money(c.ve126), stockField("ve126"));
        const auto ve002 = rows("ve002");
        EXPECT_EQ(c.ve002, ve002.size());
        if (!ve002.empty()) {
            // The cost line carries the same sign as the change to the vehicle, so a credit note
            // writes -150.00.
            EXPECT_EQ(c.kind == DocumentKind::CreditNote ? money("-150.00") : money("150.00"),
                      ve002[0].at("ve205").asDecimal());
        }
        const auto ve003 = rows("ve003");
        ASSERT_EQ(c.ve003, ve003.size());
        if (!ve003.empty()) {
            // SEQ9 is the later of the two deals for this VIN.
            EXPECT_EQ("SEQ9", textOf(ve003[0].at("ve300")));
        }
        EXPECT_EQ(money(c.cu1a4), rows("cu001").back().at("cu1a4").asDecimal());
        // The earlier deal keeps its amount in every case, including the one that raises the later
        // deal.
        EXPECT_EQ(money("15000.00"), rows("cu001").front().at("cu1a4").asDecimal());
    }
}

TEST_F(InvoiceSaveTest, ASaveThatFailsHalfWayWritesNothing) {
    const std::string before = everything();
    // The second line's cost does not fit the vehicle's field.
    InvoiceEntryValues v = vehicleInvoice(kStockVin, kStockVin);
    v.document.row.line(3).amount = money("999999.00");
    v.document.row.line(1).amount = money("-999069.00");
    EXPECT_THROW(save_invoice(*session_, v, settings_), db::DbError);
    EXPECT_EQ(before, everything());
    // Another user holds the vehicle's row.
    std::unique_ptr<db::Session> other = newSession();
    db::Cursor& held = other->use("ve001");
    held.goTop();
    // While the other session holds this lock, the save can't update the vehicle and has to give
    // up as a whole.
    ASSERT_TRUE(held.lock());
    EXPECT_THROW(save_invoice(*session_, vehicleInvoice(kStockVin, "NOSUCH"), settings_),
                 db::DbError);
    EXPECT_EQ(before, everything());
    // Released here, because the last save of this test updates the same row.
    held.unlock();
    // A card payment without a card account fails after the register row:
    // that row goes with it.
    InvoiceEntryValues paid = invoice();
    paid.payment = "Visa";
    paid.cardAccount = "";
    paid.amountPaid = money("500.00");
    // Written out instead of EXPECT_THROW so that the reason carried by the exception can be
    // checked too.
    try {
        save_invoice(*session_, paid, settings_);
        ADD_FAILURE() << "saved";
    } catch (const PayableError& e) {
        EXPECT_EQ(Refusal::BadPayment, e.refusal());
    }
    EXPECT_EQ(before, everything());
    // Then the same save goes through whole.
    save_invoice(*session_, vehicleInvoice(kStockVin, "NOSUCH"), settings_);
    // 100.00 + 150.00. The 250.00 for NOSUCH finds no vehicle, and none of the failed attempts has
    // left anything behind.
    EXPECT_EQ(money("250.00"), stockField("ve126"));
}

TEST_F(InvoiceSaveTest, AnInvoicedPurchaseOrderAndItsPartsRowsAreMarked) {
    // Orders 1 and 2 belong to the company, one with "H" and one with "P", and order 3 to another
    // company. Parts rows 1 to 3 are the company's and row 4 is the other's.
    const auto fill = [&] {
        db::Cursor& orders = session_->use("po001", "setup");
        orders.append({{"po100", text(kCompany)}, {"po101", text("P1")}, {"po133", text("H")}});
        orders.append({{"po100", text(kCompany)}, {"po101", text("P2")}, {"po133", text("P")}});
        orders.append({{"po100", text(kOtherCompany)}, {"po101", text("P3")},
                       {"po133", text("H")}});
        session_->close("setup");
        db::Cursor& journal = session_->use("pt007", "setup");
        for (const char* company : {kCompany, kCompany, kCompany, kOtherCompany})
            journal.append({{"pt700", text(company)}, {"pt701", text("PART")}});
        session_->close("setup");
    };
    // One character for each record: three orders, a blank, four parts rows. "I.. *.*." means that
    // order 1 and parts rows 1 and 3 are marked.
    const auto marks = [&] {
        std::string out;
        for (const auto& row : rows("po001")) out += row.at("po160").asBool() ? "I" : ".";
        out += " ";
        for (const auto& row : rows("pt007")) out += textOf(row.at("pt716")).empty() ? "." : "*";
        return out;
    };
    // Twelve characters. A pricing result is one flag character, this subtotal, then record
    // numbers of ten digits each, so thirteen characters is a result that names no parts row.
    const std::string subtotal = "000000100.00";
    // An order is marked when the flag is "*" and the order itself has "H", while the parts rows
    // are marked regardless of either. With order 0 nothing is marked, and a number that is out of
    // range or unreadable is passed over without stopping the save.
    const struct {
        const char* name;
        long long order;
        std::string result;
        const char* marks;
    } cases[] = {
        {"received in full", 1, "*" + subtotal + "0000000001" + "0000000003", "I.. *.*."},
        {"not received in full", 2, "*" + subtotal + "0000000002", "... .*.."},
        {"not priced in full", 1, " " + subtotal + "0000000002", "... .*.."},
        {"no order chosen", 0, "*" + subtotal + "0000000001", "... ...."},
        {"a result of thirteen characters", 1, "*" + subtotal, "I.. ...."},
        {"no result", 1, "", "... ...."},
        {"another company's rows", 3, "*" + subtotal + "0000000004", "... ...."},
        {"a number out of range or not a number", 1, "*" + subtotal + "0000000009" + "00000000x1",
         "I.. ...."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        fill();
        InvoiceEntryValues v = invoice();
        v.purchaseOrder = c.order;
        v.pricingResult = c.result;
        save_invoice(*session_, v, settings_);
        EXPECT_EQ(c.marks, marks());
    }
}

// Adds a supplier record with an address for the cheque and 1000.00 paid to date, so the payment
// tests can follow what a payment does to the supplier as well as to the invoice.
class InvoicePaymentTest : public InvoiceSaveTest {
  protected:
    void SetUp() override {
        // The base class has to go first, as it opens the session used below.
        InvoiceSaveTest::SetUp();
        session_->use("su001", "setup")
            .append({{"su100", text(kCompany)},
                     {"su101", text(kVendor)},
                     {"su102", text("ACME SUPPLY")},
                     {"su103", text("1 MAIN ST")},
                     {"su105", text("TORONTO")},
                     {"su106", text("ON")},
                     {"su108", text("M5V 1A1")},
                     {"su167", Value::numeric(money("1000.00"))}});
        session_->close("setup");
    }
    // An invoice of 500.00 on 6200, paid as asked.
    InvoiceEntryValues paid(const char* kind, const char* amount, const char* cheque = "") {
        InvoiceEntryValues v = invoice();
        RegisterRow& r = v.document.row;
        r.amount = r.total = money("500.00");
        // Without taxes the amount, the total and the one line are all 500.00, so a payment of
        // 500.00 settles the invoice in full.
        r.gst = r.pst = money("0.00");
        r.line(1) = {"6200", money("500.00"), ""};
        v.payment = kind;
        v.amountPaid = money(amount);
        v.chequeNumber = cheque;
        v.bank = "1010";
        return v;
    }
    // One string for each line: number, type, amount and payment reference. The number keeps its
    // leading blanks, and a line without a reference ends in a blank, as in "  0 INV 500.00 ".
    std::vector<std::string> lines(const char* table) {
        std::vector<std::string> out;
        const std::string p = std::string(table) == "pa001" ? "pa1" : "pa2";
        for (const auto& row : rows(table))
            out.push_back(row.at(p + "03").asString() + " " + textOf(row.at(p + "04")) + " " +
                          textOf(row.at(p + "06")) + " " + textOf(row.at(p + "08")));
        return out;
    }
    Decimal paidToDate() { return rows("su001").at(0).at("su167").asDecimal(); }
};

TEST_F(InvoicePaymentTest, AChequeForTheWholeInvoiceClosesItAndLeavesEveryRow) {
    save_invoice(*session_, paid("Check", "500.00", "1234"), settings_);
    // Paid in full, the invoice leaves the open table, and its document line and payment line
    // stand together in history.
    EXPECT_TRUE(rows("pa001").empty());
    EXPECT_EQ((std::vector<std::string>{"  0 INV 500.00 ", "  1 PAY -500.00 1234"}),
              lines("pa002"));
    const auto payment = rows("pa004");
    ASSERT_EQ(1u, payment.size());
    EXPECT_EQ(money("500.00"), payment[0].at("pa403").asDecimal());
    EXPECT_EQ("1234", textOf(payment[0].at("pa405")));
    EXPECT_EQ("0", textOf(payment[0].at("pa406")));
    EXPECT_EQ("1010", textOf(payment[0].at("pa407")));
    const auto application = rows("pa005");
    ASSERT_EQ(1u, application.size());
    EXPECT_EQ("1000000", textOf(application[0].at("pa502")));
    EXPECT_EQ(money("500.00"), application[0].at("pa504").asDecimal());
    EXPECT_EQ("1234", textOf(application[0].at("pa506")));
    EXPECT_EQ("INV-778", textOf(application[0].at("pa508")));
    // 1000.00 from the fixture plus the 500.00 paid.
    EXPECT_EQ(money("1500.00"), paidToDate());
    const auto cheques = rows("pa008");
    ASSERT_EQ(1u, cheques.size());
    EXPECT_EQ("1234", textOf(cheques[0].at("pa802")));
    EXPECT_EQ("ACME SUPPLY", textOf(cheques[0].at("pa804")));
    EXPECT_EQ("1 MAIN ST", textOf(cheques[0].at("pa805")));
    // Put together from the supplier's city, province and postal code, with a comma after the city
    // and three blanks before the code.
    EXPECT_EQ("TORONTO, ON   M5V 1A1", textOf(cheques[0].at("pa806")));
    EXPECT_EQ("", textOf(cheques[0].at("pa807")));
    EXPECT_EQ(money("500.00"), cheques[0].at("pa808").asDecimal());
    // One line of the cheque's list of invoices, set in fixed columns. It is compared with its
    // blanks, so a shift in any column fails.
    EXPECT_EQ("1000000   INV    05/10/2024 $     500.00 CAN (INV-778)",
              cheques[0].at("pa811").asString());
    EXPECT_EQ("1010", textOf(cheques[0].at("pa813")));
    // A cheque also leaves one outstanding item for the bank, with the cheque's number, amount and
    // bank account.
    const auto bank = rows("gl006");
    ASSERT_EQ(1u, bank.size());
    EXPECT_EQ("OUTSTANDING CHECK", textOf(bank[0].at("gl601")));
    EXPECT_EQ(money("500.00"), bank[0].at("gl605").asDecimal());
    EXPECT_EQ("1234", textOf(bank[0].at("gl606")));
    EXPECT_EQ("1010", textOf(bank[0].at("gl607")));
    EXPECT_EQ("ACME SUPPLY", textOf(bank[0].at("gl604")));
}

TEST_F(InvoicePaymentTest, CashCreditNotesAndNoPaymentWriteWhatTheyMust) {
    // payments is the count for pa004 and also for pa005. Cash moves the paid-to-date from 1000.00
    // to 1200.00 and writes neither cheque nor bank item, while a credit note paid by cheque
    // lowers it to 800.00.
    const struct {
        const char* name;
        DocumentKind kind;
        const char* payment;
        const char* amount;
        const char* cheque;
        std::vector<std::string> open;
        size_t payments, cheques, bankItems;
        const char* paidToDate;
    } cases[] = {
        {"part in cash", DocumentKind::Invoice, "Cash", "200.00", "",
         {"  0 INV 500.00 ", "  1 PAY -200.00 CASH"}, 1, 0, 0, "1200.00"},
        {"Invoice ticked: no payment", DocumentKind::Invoice, "Invoice", "0.00", "",
         {"  0 INV 500.00 "}, 0, 0, 0, "1000.00"},
        {"a credit note paid by cheque", DocumentKind::CreditNote, "Check", "200.00", "77",
         {"  0 C/N -500.00 ", "  1 PAY 200.00 77"}, 1, 1, 1, "800.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        InvoiceEntryValues v = paid(c.payment, c.amount, c.cheque);
        v.document.kind = c.kind;
        save_invoice(*session_, v, settings_);
        // All three cases leave a balance, so the document line stays in the open table with its
        // payment, if any, beside it.
        EXPECT_EQ(c.open, lines("pa001"));
        EXPECT_EQ(c.payments, rows("pa004").size());
        EXPECT_EQ(c.payments, rows("pa005").size());
        EXPECT_EQ(c.cheques, rows("pa008").size());
        EXPECT_EQ(c.bankItems, rows("gl006").size());
        EXPECT_EQ(money(c.paidToDate), paidToDate());
        if (c.kind == DocumentKind::CreditNote) {
            // Negated in the payment rows, as typed on the cheque and the bank item.
            EXPECT_EQ(money("-200.00"), rows("pa004").at(0).at("pa403").asDecimal());
            EXPECT_EQ(money("200.00"), rows("pa008").at(0).at("pa808").asDecimal());
            EXPECT_EQ(money("200.00"), rows("gl006").at(0).at("gl605").asDecimal());
        }
        if (std::string(c.payment) == "Cash") {
            EXPECT_EQ("CASH", textOf(rows("pa004").at(0).at("pa405")));
        }
    }
}

TEST_F(InvoicePaymentTest, ACardPaymentMovesTheDebtToTheCardAccount) {
    // history and open are the lines expected in each table. Payment in full moves the invoice to
    // history and leaves just the card account's note open. Paying 200.00 of 1130.00 keeps the
    // invoice open next to a note for 200.00, which carries no GST.
    const struct {
        const char* name;
        DocumentKind kind;
        bool taxed;
        const char* amount;
        std::vector<std::string> history;
        std::vector<std::string> open;
        const char* gst;
    } cases[] = {
        {"Visa on ****2 for the whole invoice", DocumentKind::Invoice, false, "500.00",
         {"  0 INV 500.00 ", "  1 PAY -500.00 VISA"}, {"  0 D/N 500.00 "}, "0.00"},
        {"the whole taxed invoice: the note carries its taxes", DocumentKind::Invoice, true,
         "1130.00", {"  0 INV 1130.00 ", "  1 PAY -1130.00 VISA"}, {"  0 D/N 1130.00 "}, "50.00"},
        {"part of the taxed invoice: the amount paid, no taxes", DocumentKind::Invoice, true,
         "200.00", {}, {"  0 INV 1130.00 ", "  1 PAY -200.00 VISA", "  0 D/N 200.00 "}, "0.00"},
        {"a credit note", DocumentKind::CreditNote, false, "500.00",
         {"  0 C/N -500.00 ", "  1 PAY 500.00 VISA"}, {"  0 C/N -500.00 "}, "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The taxed case uses the full invoice of 1130.00, which has no payment of its own, so the
        // payment fields are set for both kinds below.
        InvoiceEntryValues v = c.taxed ? invoice() : paid("Visa", c.amount);
        v.payment = "Visa";
        v.amountPaid = money(c.amount);
        v.cardAccount = "****2";
        v.document.kind = c.kind;
        // Of the whole card number, the register keeps the last four digits, as the pa329 check
        // below shows.
        v.document.row.card = "4111 1111 1111 1234";
        save_invoice(*session_, v, settings_);
        EXPECT_EQ(c.history, lines("pa002"));
        EXPECT_EQ(c.open, lines("pa001"));
        // The note is filed under the card account as its supplier, and the original supplier's
        // name goes into pa110.
        const auto notes = rowsWhere("pa001", "pa101", "****2");
        ASSERT_EQ(1u, notes.size());
        EXPECT_EQ("1000001", textOf(notes[0].at("pa102")));  // its own number
        EXPECT_EQ("ACME SUPPLY", textOf(notes[0].at("pa110")));
        EXPECT_EQ(money(c.gst), notes[0].at("pa112").asDecimal());
        EXPECT_EQ("1234", textOf(rows("pa003").at(0).at("pa329")));
        // The debt has moved and nothing has been paid out yet, so there are no payment rows and
        // the supplier's paid-to-date stays the same.
        EXPECT_TRUE(rows("pa004").empty());
        EXPECT_TRUE(rows("pa005").empty());
        EXPECT_EQ(money("1000.00"), paidToDate());
    }
    // The database is rebuilt for each case, so this is the last case's count: one number for the
    // invoice and one for its note.
    EXPECT_EQ(1000001, counter(kCompany, "011"));
}

TEST_F(InvoiceSaveTest, ACreditNoteAppliedToReceivablesStandsOnTheCustomersAccount) {
    // An empty document means that no receivable item is expected. Without a stored counter the
    // number is *100000, and a counter at 999999 starts over within six digits at *100001.
    const struct {
        const char* name;
        DocumentKind kind;
        const char* customer;
        std::optional<long long> counter013;
        const char* document;
    } cases[] = {
        {"the first on-account number", DocumentKind::CreditNote, "S-1234567", std::nullopt,
         "*100000"},
        {"after 999999", DocumentKind::CreditNote, "S-1234567", 999999, "*100001"},
        {"no customer chosen", DocumentKind::CreditNote, "", std::nullopt, ""},
        {"an invoice never", DocumentKind::Invoice, "S-1234567", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Left alone when the case has no value, so that the save meets a company without this
        // counter.
        if (c.counter013) setCounter(kCompany, "013", *c.counter013);
        InvoiceEntryValues v = invoice();
        RegisterRow& r = v.document.row;
        r.amount = r.total = money("300.00");
        r.gst = r.pst = money("0.00");
        r.line(1) = {"1250", money("300.00"), ""};
        v.document.kind = c.kind;
        v.receivableCustomer = c.customer;
        save_invoice(*session_, v, settings_);
        const auto items = rows("ar001");
        // Tests the first character of the text, so "" takes this branch and the field checks
        // below are skipped.
        if (!*c.document) {
            EXPECT_TRUE(items.empty());
            continue;
        }
        ASSERT_EQ(1u, items.size());
        EXPECT_EQ("S-1234567", textOf(items[0].at("ar101")));
        EXPECT_EQ(c.document, textOf(items[0].at("ar102")));
        EXPECT_EQ("O/A", textOf(items[0].at("ar104")));
        EXPECT_EQ(money("-300.00"), items[0].at("ar106").asDecimal());
        EXPECT_EQ("*TSFR-CR", textOf(items[0].at("ar108")));
        EXPECT_EQ("1", textOf(items[0].at("ar113")));
        // The credit note keeps its own open line for the full -300.00 in payables as well. The
        // item on the customer's account is written in addition to it.
        EXPECT_EQ(money("-300.00"), rows("pa001").at(0).at("pa106").asDecimal());
        EXPECT_EQ("C/N", textOf(rows("pa001").at(0).at("pa104")));
    }
}

}  // namespace
}  // namespace torq::payables

// Payables that the ledger leaves, a debit note of General Transaction Entry
// and one of a vehicle cost, are paid in full, in part and with a discount
// at Payment Entry and the rest by the automatic run exactly as the same
// invoices saved at Invoice Entry: the same lines, payments, applications
// and discounts, the same payment journal lines, and supplier figures that
// are the sum of their open items.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ledger/journal_entry.h"
#include "ledger/ui/tests/support/journal_company.h"
#include "ledger/vehicle_cost.h"
#include "payables/auto_payment.h"
#include "payables/pa_journal_host.h"
#include "payables/payable_register.h"
#include "payables/payment_entry.h"
#include "payables/payment_journal_host.h"
#include "payables/payment_save.h"
#include "platform/db/cursor.h"
#include "platform/value/utf8.h"
#include "shell/grid_cells.h"

namespace torq::ledger::testing {
namespace {

constexpr const char* kJournal = "JE";  // the supplier of the journal entry's notes
constexpr const char* kVehicle = "VC";  // the supplier a stock vehicle was bought from
constexpr const char* kInvoice = "IE";  // the supplier of Invoice Entry's invoices
const char* const kAmounts[] = {"300.00", "100.00", "80.00"};

std::string trimmed(const Value& v) {
    return std::string(utf8::trim(v.asString()));
}

class LedgerPayablesTest : public JournalCompany {
  protected:
    void SetUp() override {
        for (const char* code : {kJournal, kVehicle, kInvoice})
            add("su001", {{"su100", Value::character(kCompany)},
                          {"su101", Value::character(code)},
                          {"su102", Value::character(std::string(code) + " SUPPLY")},
                          {"su107", Value::character("CAN")}});
        addVehicle("000000000000017", "U1234", "1HGCM82633A004352",
                   {{"ve174", Value::logical(true)},
                    {"ve145", Value::character(kVehicle)},
                    {"ve114", Value::date(today())}});
    }
    Date today() const { return Date::today(); }

    // The three documents of a supplier, in the order written.
    std::vector<std::string> journalNotes() {
        std::vector<std::string> out;
        for (const char* value : kAmounts) {
            JournalEntry entry;
            entry.period = currentPeriod();
            entry.rows = {batchRow(kExpense, kPayables, value, today(), "FREIGHT")};
            entry.supplier = kJournal;
            const JournalEntryResult r =
                postJournalEntry(session(), postingContext(), vehicleContext(), accounts(), entry);
            EXPECT_TRUE(r.posted);
            out.insert(out.end(), r.payableDocuments.begin(), r.payableDocuments.end());
        }
        return out;
    }
    std::vector<std::string> vehicleNotes() {
        std::vector<std::string> out;
        for (const char* value : kAmounts) {
            CostSide side;
            side.account = kUsedCars;
            side.amount = amount(value);
            side.controlNumber = "U1234";
            side.kind = CostKind::VehicleCost;
            side.date = today();
            side.description = "RECONDITIONING";
            out.push_back(
                apply_vehicle_cost(session(), vehicleContext(), side, true).payablesDocument);
        }
        return out;
    }
    std::vector<std::string> invoices() {
        std::vector<std::string> out;
        int control = 2000001;
        for (const char* value : kAmounts) {
            payables::RegisterDocument d;
            d.row.company = kCompany;
            d.row.supplier = kInvoice;
            d.row.control = std::to_string(control++);
            d.row.date = today();
            d.row.amount = amount(value);
            d.row.total = amount(value);
            d.row.currency = "CAN";
            d.row.province = "ON";
            d.row.line(1) = {kExpense, amount(value), ""};
            d.reference = "FREIGHT";
            payables::add_register_document(session(), d);
            out.push_back(d.row.control);
        }
        return out;
    }

    // Payment Entry: the first document in full, the second in part (the
    // rest left owing), the third, and a discount on the payment.
    void payAtEntry(const std::string& supplier, const std::vector<std::string>& documents) {
        std::vector<payables::PaymentItem> items =
            payables::payment_open_items(session(), kCompany, supplier, today(), false).rows;
        ASSERT_EQ(3u, items.size()) << supplier;
        const std::map<std::string, const char*> typed = {
            {documents[0], nullptr}, {documents[1], "40.00"}, {documents[2], nullptr}};
        for (payables::PaymentItem& i : items) {
            shell::PaymentRow r{true, i.amount, i.balance, i.discount, i.offered, i.dirty};
            shell::pa5SelectChanged(r);
            if (const char* a = typed.at(i.document)) {
                // The rest stays owing: the discount the amount offers is
                // typed over with 0.00.
                shell::pa5AmountLeft(r, amount(a));
                r.c11 = Decimal();
            }
            i.selected = true;
            i.amount = r.c8;
            i.discount = r.c11;
            i.dirty = r.dirty;
        }
        payables::PaymentEntryValues v;
        v.company = kCompany;
        v.supplier = supplier;
        v.date = today();
        v.currency = "CAN";
        v.bank = kBank;
        v.discount = amount("5.00");
        v.payee.name = supplier + " SUPPLY";
        v.items = std::move(items);
        const payables::PaymentSaveResult r = payables::save_payment(
            session(), v,
            [&](const LedgerMessage& m) {
                ADD_FAILURE() << supplier << " asked: " << m.text;
                return true;
            },
            [](const LedgerMessage&) {});
        EXPECT_EQ(payables::PaymentSaveOutcome::Stored, r.outcome) << supplier << r.refusal;
    }

    // The automatic run over every supplier's documents due in a year.
    void payByTheRun() {
        payables::AutoPaymentRun run;
        run.company = kCompany;
        run.country = "CAN";
        run.bank = kBank;
        run.today = today();
        run.rows = payables::auto_payment_list(session(), kCompany, today().addDays(365));
        const payables::AutoPaymentResult r = payables::execute_auto_payment(session(), run);
        EXPECT_TRUE(r.refused.empty());
    }

    // What the payables hold of a supplier's documents: each document's
    // lines, open and in history, as "table type amount" (the document
    // line's type as "DOC", being the one thing the writers differ in),
    // then its payments, applications and discounts by amount.
    std::vector<std::string> trail(const std::string& supplier,
                                   const std::vector<std::string>& documents) {
        std::vector<std::string> out;
        for (size_t n = 0; n < documents.size(); ++n)
            for (const char* table : {"pa001", "pa002"}) {
                const std::string p = std::string("pa") + table[4];
                for (const Row& r : rows(table)) {
                    if (trimmed(r.at(p + "01")) != supplier ||
                        trimmed(r.at(p + "02")) != documents[n])
                        continue;
                    const std::string line = trimmed(r.at(p + "03"));
                    out.push_back(std::string(table) + " #" + std::to_string(n) + " " + line + " " +
                                  (line == "0" ? "DOC" : trimmed(r.at(p + "04"))) + " " +
                                  r.at(p + "06").asDecimal().toString(2));
                }
            }
        for (const auto& [table, field, amountField] :
             {std::tuple{"pa004", "pa401", "pa403"}, std::tuple{"pa005", "pa501", "pa504"},
              std::tuple{"pa006", "pa601", "pa604"}, std::tuple{"pa007", "pa701", "pa708"}})
            for (const Row& r : rows(table))
                if (trimmed(r.at(field)) == supplier)
                    out.push_back(std::string(table) + " " +
                                  r.at(amountField).asDecimal().toString(2));
        return out;
    }

    // The supplier's figures as Payment Entry shows them (owing, then the
    // four ageing columns), and the sum of its open lines.
    std::pair<std::string, std::string> balances(const std::string& supplier) {
        Decimal open;
        for (const Row& r : rows("pa001"))
            if (trimmed(r.at("pa101")) == supplier) open = open + r.at("pa106").asDecimal();
        const payables::PaymentAgeing a =
            payables::payment_open_items(session(), kCompany, supplier, today(), false).ageing;
        std::string shown = a.owing.toString(2);
        for (const Decimal& d : {a.current, a.days30, a.days60, a.days90})
            shown += " " + d.toString(2);
        return {shown, open.toString(2) + " " + open.toString(2) + " 0.00 0.00 0.00"};
    }

    // The payment journal over every waiting payment; the lines it posted
    // for `supplier` (its control number) as "account amount".
    std::string postPayments() {
        payables::PaJournalCompany company;
        company.code = kCompany;
        company.country = "CAN";
        company.userId = "CLERK";
        company.dealerType = "NV";
        JournalPosting posting;
        posting.period = currentPeriod();
        posting.context = postingContext();
        posting.context.integrationOn = true;
        const JournalPostingResult r = payables::postPaymentJournal(session(), company, posting);
        std::string said;
        for (const LedgerMessage& m : r.messages) said += m.text + "\n";
        EXPECT_TRUE(r.posted) << said;
        return r.batchNumber;
    }
    std::vector<std::string> postedLines(const std::string& batch, const std::string& supplier) {
        std::vector<std::string> out;
        for (const Row& r : rows("gl003"))
            if (trimmed(r.at("gl308")) == batch && trimmed(r.at("gl311")) == supplier)
                out.push_back(trimmed(r.at("gl301")) + " " + r.at("gl307").asDecimal().toString(2));
        return out;
    }
};

TEST_F(LedgerPayablesTest, ANoteTheLedgerWritesIsPaidAsAnInvoiceOfInvoiceEntryIs) {
    const std::vector<std::string> byInvoice = invoices();
    const std::vector<std::string> byJournal = journalNotes();
    const std::vector<std::string> byVehicle = vehicleNotes();
    ASSERT_EQ(3u, byJournal.size());
    ASSERT_EQ(3u, byVehicle.size());
    for (const auto& [supplier, documents] :
         {std::pair{kInvoice, byInvoice}, {kJournal, byJournal}, {kVehicle, byVehicle}}) {
        payAtEntry(supplier, documents);
        const auto [shown, open] = balances(supplier);
        EXPECT_EQ(open, shown) << supplier;
    }
    const std::vector<std::string> afterEntry = trail(kInvoice, byInvoice);
    EXPECT_EQ(afterEntry, trail(kJournal, byJournal));
    EXPECT_EQ(afterEntry, trail(kVehicle, byVehicle));

    payByTheRun();
    const std::vector<std::string> afterRun = trail(kInvoice, byInvoice);
    EXPECT_NE(afterEntry, afterRun);  // the run paid what was left
    EXPECT_EQ(afterRun, trail(kJournal, byJournal));
    EXPECT_EQ(afterRun, trail(kVehicle, byVehicle));
    for (const char* supplier : {kInvoice, kJournal, kVehicle}) {
        const auto [shown, open] = balances(supplier);
        EXPECT_EQ(open, shown) << supplier;
    }

    // The payment journal posts each supplier's two payments alike.
    const std::string batch = postPayments();
    const std::vector<std::string> posted = postedLines(batch, kInvoice);
    EXPECT_EQ(4u, posted.size());
    EXPECT_EQ(posted, postedLines(batch, kJournal));
    EXPECT_EQ(posted, postedLines(batch, kVehicle));
    EXPECT_TRUE(rows("pa004").empty());
}

}  // namespace
}  // namespace torq::ledger::testing

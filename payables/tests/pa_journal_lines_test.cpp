// The split of a payable invoice into its ledger lines: the line tests,
// the remainder, the purchases line, the control, discount, freight and
// tax lines, the restricted GST, the country, the vehicle rule and the
// description, as a table over small register rows.
#include "payables/pa_journal_lines.h"

#include <gtest/gtest.h>

#include <functional>

#include "payables/vehicle_lines.h"
#include "platform/db/cursor.h"
#include "support/pa_journal_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

class PaJournalLines : public PaJournalTest {
  protected:
    std::vector<PaLedgerLine> split(const RegisterRow& row) {
        PaInvoiceSplitter splitter(*session_, setup());
        return splitter.split(row);
    }
    void costRow(const char* table, const char* id, const char* mark) {
        const std::string p = std::string(table) == "ve002" ? "ve2" : "ve3";
        session_->use(table, "setup")
            .append({{p + "00", Value::character(id)},
                     {p + "02", Value::date(day(2024, 3, 12))},
                     {p + "03", Value::character("RO")},
                     {p + "04", Value::character(kVendor)},
                     {p + "08", Value::character("1000000")},
                     {p + "12", Value::character(mark)}});
        session_->close("setup");
    }
};

RegisterRow negated(RegisterRow r) {
    for (Decimal* d :
         {&r.amount, &r.discount, &r.freight, &r.gst, &r.pst, &r.total, &r.itcRestricted})
        *d = -*d;
    for (DistributionEntry& e : r.lines) e.amount = -e.amount;
    return r;
}

TEST_F(PaJournalLines, EachInvoiceSplitsIntoItsLinesInTheirOrder) {
    const struct Case {
        const char* what;
        std::string country;
        std::string options;
        std::function<void(RegisterRow&)> change;
        const char* lines;
    } cases[] = {
        {"D = A + P: the lines carry the PST, no PST line", "CAN", "",
         [](RegisterRow& r) {
             r.line(1) = {kExpense, money("64.20"), ""};
             r.line(2) = {kOtherExpense, money("42.80"), ""};
         },
         "6200=64.20;6300=42.80;2000=-112.00;2310=5.00"},
        {"D = A: a PST line of P", "CAN", "",
         [](RegisterRow& r) {
             r.line(1) = {kExpense, money("60.00"), ""};
             r.line(2) = {kOtherExpense, money("40.00"), ""};
         },
         "6200=60.00;6300=40.00;2000=-112.00;2310=5.00;2320=7.00"},
        {"no distribution: one purchases line of A", "CAN", "",
         [](RegisterRow& r) {
             r.line(1) = {"", money("10.00"), ""};
         },
         "5000=100.00;2000=-112.00;2310=5.00;2320=7.00"},
        {"no distribution of a zero amount: a purchases line of 0.00", "CAN", "",
         [](RegisterRow& r) { r.amount = r.gst = r.pst = r.total = Decimal(); }, "5000=0.00"},
        {"a line of 0.00 with an account stands, the rest to purchases", "CAN", "",
         [](RegisterRow& r) {
             r.line(1) = {kExpense, money("60.00"), ""};
             r.line(3) = {kOtherExpense, money("0.00"), ""};
         },
         "6200=60.00;6300=0.00;5000=40.00;2000=-112.00;2310=5.00;2320=7.00"},
        {"lines above A leave a negative remainder", "CAN", "",
         [](RegisterRow& r) {
             r.line(1) = {kExpense, money("120.00"), ""};
         },
         "6200=120.00;5000=-20.00;2000=-112.00;2310=5.00;2320=7.00"},
        {"a credit note reverses every sign", "CAN", "",
         [](RegisterRow& r) {
             r.line(1) = {kExpense, money("60.00"), ""};
             r.line(2) = {kOtherExpense, money("40.00"), ""};
             r = negated(r);
         },
         "6200=-60.00;6300=-40.00;2000=112.00;2310=-5.00;2320=-7.00"},
        {"discount and freight", "CAN", "",
         [](RegisterRow& r) {
             r.discount = money("10.00");
             r.freight = money("4.00");
             r.total = money("106.00");
             r.line(1) = {kExpense, money("100.00"), ""};
         },
         "6200=100.00;2000=-106.00;4900=-10.00;5100=4.00;2310=5.00;2320=7.00"},
        {"option 138, R carried: the GST line is G - R", "CAN", std::string(137, '0') + "1",
         [](RegisterRow& r) {
             r.itcRestricted = money("2.00");
             r.line(1) = {kExpense, money("109.00"), ""};
         },
         "6200=109.00;2000=-112.00;2310=3.00"},
        {"option 138, R not carried: R to purchases", "CAN", std::string(137, '0') + "1",
         [](RegisterRow& r) {
             r.itcRestricted = money("2.00");
             r.line(1) = {kExpense, money("100.00"), ""};
         },
         "6200=100.00;5000=2.00;2000=-112.00;2310=3.00;2320=7.00"},
        {"option 138, nothing distributed: R with the purchases line", "CAN",
         std::string(137, '0') + "1", [](RegisterRow& r) { r.itcRestricted = money("2.00"); },
         "5000=102.00;2000=-112.00;2310=3.00;2320=7.00"},
        {"without option 138 R is ignored", "CAN", "",
         [](RegisterRow& r) {
             r.itcRestricted = money("2.00");
             r.line(1) = {kExpense, money("100.00"), ""};
         },
         "6200=100.00;2000=-112.00;2310=5.00;2320=7.00"},
        {"a U.S. company: one sales-tax line", "USA", "",
         [](RegisterRow& r) {
             r.line(1) = {kExpense, money("100.00"), ""};
         },
         "6200=100.00;2000=-112.00;2330=12.00"},
        {"another country: no tax line", "MEX", "",
         [](RegisterRow& r) {
             r.line(1) = {kExpense, money("100.00"), ""};
         },
         "6200=100.00;2000=-112.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        country_ = c.country;
        options_ = c.options;
        RegisterRow r = plain();
        c.change(r);
        const std::vector<PaLedgerLine> lines = split(r);
        EXPECT_EQ(c.lines, linesText(lines));
        if (c.country != "MEX") {
            Decimal net;
            for (const PaLedgerLine& l : lines) net += l.amount;
            EXPECT_TRUE(net.isZero()) << net.toString(2);
        }
    }
}

TEST_F(PaJournalLines, UnderOption79AVehicleLineGoesToInventoryUnlessItsCostIsMarked) {
    costRow("ve002", "SEQ1", "*");  // the stock vehicle's cost of this invoice, marked
    costRow("ve003", "SEQ9", "");   // the deal's vehicle: not marked
    const struct Case {
        const char* what;
        std::string options;
        const char* vin;
        const char* journalMark;
        const char* amount;
        const char* account;
    } cases[] = {
        {"marked RO row of this invoice", std::string(78, '0') + "1", kStockVin, "", "100.00",
         kExpense},
        {"by stock number", std::string(78, '0') + "1", "S1001", "", "100.00", kExpense},
        {"unmarked row on the deal's vehicle", std::string(78, '0') + "1", kDealVin, "", "100.00",
         kInventory},
        {"a vehicle found nowhere", std::string(78, '0') + "1", kNowhereVin, "", "100.00",
         kInventory},
        {"pa368 exempts a line with an amount", std::string(78, '0') + "1", kNowhereVin, "*",
         "100.00", kExpense},
        {"pa368 does not exempt a line of 0.00", std::string(78, '0') + "1", kNowhereVin, "*",
         "0.00", kInventory},
        {"without option 79 every line keeps its account", "", kNowhereVin, "", "100.00", kExpense},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options_ = c.options;
        RegisterRow r = plain();
        r.journalMark = c.journalMark;
        r.line(1) = {kExpense, money(c.amount), c.vin};
        const std::vector<PaLedgerLine> lines = split(r);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(c.account, lines[0].account);
        EXPECT_EQ(std::string(c.vin).substr(0, 15), lines[0].control);
        for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(kVendor, lines[i].control);
    }
}

TEST_F(PaJournalLines, TheResolverReadingEverythingAtOnceFindsWhatItsSeeksFind) {
    costRow("ve002", "SEQ1", "*");
    costRow("ve003", "SEQ9", "*");
    costRow("ve003", "SEQ9", "");
    session_->use("ve001", "setup")
        .append(
            {{"ve100", Value::character("SEQ2")},
             {"ve107", Value::character(kStockVin)},  // a second row with the VIN: the first wins
             {"ve111", Value::character("S1002")}});
    session_->close("setup");
    const std::vector<std::string> entries = {kStockVin, "S1001",     "S1002",
                                              kDealVin,  kNowhereVin, "  S1001"};
    const auto answers = [&](bool readAll) {
        VehicleLineResolver resolver(*session_, kCompany, "");
        if (readAll) resolver.readAll(1000);
        std::vector<std::string> out;
        for (const std::string& e : entries) {
            const std::string id = resolver.vehicleId(e);
            out.push_back(id + (resolver.invoiceCostMarked(id, kVendor, "1000000", day(2024, 3, 12))
                                    ? " marked"
                                    : ""));
        }
        return out;
    };
    const std::vector<std::string> expected = {
        "SEQ1 marked", "SEQ1 marked", "SEQ2", "SEQ9 marked", "", ""};
    EXPECT_EQ(expected, answers(false));
    EXPECT_EQ(expected, answers(true));
}

TEST_F(PaJournalLines, TheDescriptionNamesTheSupplierAndTheReference) {
    RegisterRow r = acme();
    invoice(r, "INV-778");
    RegisterRow unknown = plain("1000001");
    unknown.supplier = "ZED";
    invoice(unknown, "");
    RegisterRow described = plain("1000002");
    described.description = "SHOP SUPPLIES";
    invoice(described, "INV-9");
    // Paid off: the document line in history.
    RegisterRow settled = plain("1000003");
    invoice(settled, "INV-OLD");
    {
        db::Cursor& open = session_->use("pa001", "move");
        db::Cursor& history = session_->use("pa002", "history");
        for (open.goTop(); !open.eof(); open.skip()) {
            if (textOf(open.value("pa102")) != "1000003") continue;
            db::FieldValues values;
            for (const db::FieldDecl& f : open.structure().fields)
                values.push_back({"pa2" + f.name.substr(3), open.value(f.name)});
            history.append(values);
            open.markDeleted();
        }
        session_->close("move");
        session_->close("history");
    }
    PaInvoiceSplitter splitter(*session_, setup());
    EXPECT_EQ("ACME SUPPLY - INV-778", splitter.description(r));
    EXPECT_EQ("{ZED  } - 1000001", splitter.description(unknown));
    EXPECT_EQ("ACME SUPPLY - INV-9 : SHOP SUPPLIES", splitter.description(described));
    EXPECT_EQ("ACME SUPPLY - INV-OLD", splitter.description(settled));
}

}  // namespace
}  // namespace torq::payables

// Reading the registers for the cheque screens: the history list's company,
// sorts, search and payroll mask; one supplier's three lists; the reprint's
// source with its void refusal; and the register of history cheques with
// its ranges, cheque numbers compared as numbers.
#include <gtest/gtest.h>

#include "cheques/cheque_history.h"
#include "platform/db/cursor.h"
#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using namespace cheques;
using namespace testing;

struct Cheque {
    const char* table;  // "pa007", "pa008", "pa009"
    const char* company;
    const char* supplier;
    const char* number;
    Date date;
    const char* amount;
    const char* payee;
    const char* address3 = "";
    const char* stub = "INV 1001";
    const char* printed = "Y";
};

class ChequeHistoryTest : public PayableTest {
  protected:
    void add(const Cheque& c) {
        const std::string p = std::string("pa") + c.table[4];
        session_->use(c.table, "add")
            .append({{p + "00", Value::character(c.company)},
                     {p + "01", Value::character(c.supplier)},
                     {p + "02", Value::character(c.number)},
                     {p + "03", Value::date(c.date)},
                     {p + "04", Value::character(c.payee)},
                     {p + "07", Value::character(c.address3)},
                     {p + "08", Value::numeric(money(c.amount))},
                     {p + "09", Value::character("CAN")},
                     {p + "10", Value::character(c.printed)},
                     {p + "11", Value::memo(c.stub)},
                     {p + "14", Value::character("000042")}});
        session_->close("add");
    }
    static std::vector<std::string> numbers(const std::vector<ChequeListRow>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r.number);
        return out;
    }
};

TEST_F(ChequeHistoryTest, TheHistoryListSortsSearchesAndMasksPayrollCheques) {
    add({"pa008", kCompany, "ACME", "000120", day(2026, 3, 1), "100.00", "NORTHERN PARTS", "HAMILTON ON"});
    add({"pa008", kCompany, "", "000121", day(2026, 3, 2), "900.00", "JANE DOE", "", "SALARY 900.00\rNET PAY 900.00"});
    add({"pa008", kCompany, "BOLT", "000119", day(2026, 3, 3), "1000.00", "BOLT FASTENERS"});
    add({"pa008", kOtherCompany, "ACME", "000999", day(2026, 3, 4), "5.00", "NORTHERN PARTS"});

    const auto byDate = currentYearCheques(*session_, kCompany, ChequeOrder::Date, "", {});
    EXPECT_EQ((std::vector<std::string>{"000119", "000121", "000120"}), numbers(byDate));
    EXPECT_EQ("(BOLT) BOLT FASTENERS", byDate[0].payee);
    EXPECT_EQ("* PAYROLL *", byDate[1].payee);
    EXPECT_EQ(0, byDate[1].recno);
    EXPECT_TRUE(byDate[1].amount.isZero());
    EXPECT_EQ((std::vector<std::string>{"000121", "000120", "000119"}),
              numbers(currentYearCheques(*session_, kCompany, ChequeOrder::Number, "", {})));
    EXPECT_EQ((std::vector<std::string>{"000121", "000120", "000119"}),
              numbers(currentYearCheques(*session_, kCompany, ChequeOrder::Supplier, "", {})));

    for (PayrollView view : {PayrollView{true, false, false}, PayrollView{false, true, false},
                             PayrollView{false, false, true}}) {
        const auto shown = currentYearCheques(*session_, kCompany, ChequeOrder::Date, "", view);
        EXPECT_EQ("JANE DOE", shown[1].payee);
        EXPECT_NE(0, shown[1].recno);
    }
    // The key is plain text in any case, found in the payee or an address line.
    EXPECT_EQ((std::vector<std::string>{"000120"}),
              numbers(currentYearCheques(*session_, kCompany, ChequeOrder::Date, " hamilton ", {})));
    EXPECT_EQ((std::vector<std::string>{"000120"}),
              numbers(currentYearCheques(*session_, kCompany, ChequeOrder::Date, "northern", {})));
    EXPECT_TRUE(currentYearCheques(*session_, kCompany, ChequeOrder::Date, "') OR 1=1 --", {}).empty());
    EXPECT_TRUE(currentYearCheques(*session_, kCompany, ChequeOrder::Date, "*", {}).empty());
}

TEST_F(ChequeHistoryTest, TheSearchFindsTheKeyAcrossTheJoinedTextsAndWithAnyQuotes) {
    add({"pa008", kCompany, "ACME", "000130", day(2026, 3, 1), "1.00", "O'HARA \"BIG\" [CO]", "TORONTO"});
    add({"pa008", kCompany, "BOLT", "000131", day(2026, 3, 2), "2.00", "BOLT", "hamilton on"});
    add({"pa008", kOtherCompany, "ACME", "000132", day(2026, 3, 3), "3.00", "O'HARA \"BIG\" [CO]", "TORONTO"});
    const struct {
        const char* key;
        std::vector<std::string> found;
    } cases[] = {
        {"o'hara", {"000130"}},
        {"\"big\"", {"000130"}},
        {"[co]", {"000130"}},
        {"'HARA \"BIG\" [CO", {"000130"}},     // every kind of quote
        {"Hamilton On", {"000131"}},            // the address, case aside
        {"BOLT|||HAM", {"000131"}},             // payee | address 1 | address 2 | address 3
        {"[CO]|", {"000130"}},
        {"|||TORONTO", {"000130"}},
        {"BOLT||HAM", {}},                      // a bar short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.found,
                  numbers(currentYearCheques(*session_, kCompany, ChequeOrder::Date, c.key, {})));
    }
}

TEST_F(ChequeHistoryTest, TheListsComeInTheOrderOfTheRegistersTagsTiesIncluded) {
    const char* suppliers[] = {"ACME", "BOLT", "", "ACME"};
    for (int i = 0; i < 24; ++i)
        add({"pa008", i % 5 == 0 ? kOtherCompany : kCompany, suppliers[i % 4],
             i % 3 == 0 ? "000500" : (std::string("0004") + char('0' + i % 7)).c_str(),
             day(2026, 1 + i % 2, 1 + i % 3), "1.00", "PAYEE"});
    for (const auto& [order, tag, descending] :
         {std::tuple{ChequeOrder::Supplier, "PA008A", false}, std::tuple{ChequeOrder::Number, "PA008B", true},
          std::tuple{ChequeOrder::Date, "PA008C", true}}) {
        SCOPED_TRACE(tag);
        db::Cursor& walk = session_->use("pa008", "walk");
        walk.setOrder(tag, descending);
        std::vector<long long> expected;
        for (walk.goTop(); !walk.eof(); walk.skip())
            if (textOf(walk.value("pa800")) == kCompany) expected.push_back(walk.recno());
        session_->close("walk");
        std::vector<long long> listed;
        for (const auto& r : currentYearCheques(*session_, kCompany, order, "", {true, false, false}))
            listed.push_back(r.recno);
        EXPECT_EQ(expected, listed);
    }
}

TEST_F(ChequeHistoryTest, TheListHoldsTheCompanysLiveRowsUnderEitherDeletedSetting) {
    for (int i = 0; i < 9; ++i)
        add({"pa008", i % 4 == 3 ? kOtherCompany : kCompany, "ACME",
             ("00070" + std::to_string(i)).c_str(), day(2026, 2, 1 + i), "1.00", "PAYEE"});
    {
        db::Cursor& mark = session_->use("pa008", "mark");
        mark.go(2);
        mark.markDeleted();
        session_->close("mark");
    }
    db::Cursor& walk = session_->use("pa008", "walk");
    std::vector<long long> expected;
    for (walk.goTop(); !walk.eof(); walk.skip())
        if (textOf(walk.value("pa800")) == kCompany) expected.push_back(walk.recno());
    session_->close("walk");
    ASSERT_EQ(6u, expected.size());
    // The list leaves deleted rows out whatever the session's setting.
    for (bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "deleted hidden" : "deleted shown");
        db::Session::SettingsGuard guard(*session_);
        session_->setDeleted(deleted);
        std::vector<long long> listed;
        for (const auto& r :
             currentYearCheques(*session_, kCompany, ChequeOrder::Supplier, "", {true, false, false}))
            listed.push_back(r.recno);
        EXPECT_EQ(expected, listed);
    }
}

// The list read a window at a time (windows of 1, 2 and 5 rows) holds the
// whole list's rows in its order: every sort, with and without a key, the
// payroll mask, a deleted row, blank suppliers, ties, and the rows of a
// company whose code begins with this one's (ABCD) and of one whose code
// sorts before it, left out.
TEST_F(ChequeHistoryTest, TheWindowedListHoldsTheWholeListsRowsInItsOrder) {
    const char* suppliers[] = {"ACME", "", "BOLT", "ACME", "AC"};
    for (int i = 0; i < 30; ++i) {
        const char* company = i % 6 == 0 ? kOtherCompany : i % 7 == 0 ? "AB" : kCompany;
        const std::string number =
            i % 4 == 0 ? "000500" : std::string("0004") + char('0' + i % 9);
        add({"pa008", company, suppliers[i % 5], number.c_str(), day(2026, 1 + i % 3, 1 + i % 4),
             "1.00", i % 3 == 0 ? "NORTHERN PARTS" : "BOLT FASTENERS",
             i % 2 ? "HAMILTON ON" : "", i % 5 == 1 ? "SALARY 1.00\rNET PAY 1.00" : "INV 1"});
    }
    {
        db::Cursor& mark = session_->use("pa008", "mark");
        mark.go(9);
        mark.markDeleted();
        session_->close("mark");
    }
    const auto ids = [](const std::vector<ChequeListRow>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows)
            out.push_back(std::to_string(r.place) + " " + r.number + " " + r.payee + " " +
                          r.amount.toString(2));
        return out;
    };
    for (ChequeOrder order : {ChequeOrder::Supplier, ChequeOrder::Number, ChequeOrder::Date})
        for (const char* key : {"", "northern", "hamilton", "nobody"})
            for (PayrollView view : {PayrollView{}, PayrollView{true, false, false}})
                for (int n : {1, 2, 5}) {
                    SCOPED_TRACE(std::to_string(int(order)) + " '" + key + "' " +
                                 (view.companyOption ? "payroll seen" : "payroll masked") +
                                 " by " + std::to_string(n));
                    const auto whole = currentYearCheques(*session_, kCompany, order, key, view);
                    std::vector<ChequeListRow> windows;
                    for (;;) {
                        const auto next = currentYearChequesAfter(
                            *session_, kCompany, order, key, view,
                            windows.empty() ? nullptr : &windows.back(), n);
                        windows.insert(windows.end(), next.begin(), next.end());
                        if (static_cast<int>(next.size()) < n) break;
                    }
                    EXPECT_EQ(ids(whole), ids(windows));
                }
}

TEST_F(ChequeHistoryTest, OneSuppliersChequesInTheQueueAndBothRegisters) {
    add({"pa007", kCompany, "ACME", "E-TRANSFER", day(2026, 4, 1), "10.00", "NORTHERN", "", "", " "});
    add({"pa007", kCompany, "ACME", "000130", day(2026, 4, 2), "20.00", "NORTHERN", "", "", "Y"});
    add({"pa007", kCompany, "ACME", "", day(2026, 4, 3), "30.00", "NORTHERN", "", "", " "});
    add({"pa008", kCompany, "ACME", "000130", day(2026, 4, 2), "20.00", "NORTHERN"});
    add({"pa008", kCompany, "ACME", "000099", day(2026, 4, 5), "21.00", "NORTHERN"});
    add({"pa008", kCompany, "BOLT", "000131", day(2026, 4, 2), "22.00", "BOLT"});
    add({"pa009", kCompany, "ACME", "000050", day(2025, 1, 2), "40.00", "NORTHERN"});
    add({"pa009", kCompany, "ACME", "000070", day(2024, 1, 2), "50.00", "NORTHERN"});
    add({"pa009", kOtherCompany, "ACME", "000071", day(2024, 1, 2), "50.00", "NORTHERN"});

    const SupplierCheques byNumber = supplierCheques(*session_, kCompany, "ACME", ChequeOrder::Number);
    EXPECT_EQ((std::vector<std::string>{"E-TRANSFER", ""}), numbers(byNumber.pending));
    EXPECT_EQ((std::vector<std::string>{"000130", "000099"}), numbers(byNumber.currentYear));
    EXPECT_EQ((std::vector<std::string>{"000070", "000050"}), numbers(byNumber.earlierYears));
    const SupplierCheques byDate = supplierCheques(*session_, kCompany, "ACME", ChequeOrder::Date);
    EXPECT_EQ((std::vector<std::string>{"E-TRANSFER", ""}), numbers(byDate.pending));
    EXPECT_EQ((std::vector<std::string>{"000099", "000130"}), numbers(byDate.currentYear));
    EXPECT_EQ((std::vector<std::string>{"000050", "000070"}), numbers(byDate.earlierYears));
    EXPECT_EQ("(ACME) NORTHERN", byDate.currentYear[0].payee);
    const SupplierCheques none = supplierCheques(*session_, kCompany, "ZZZ", ChequeOrder::Date);
    EXPECT_TRUE(none.pending.empty() && none.currentYear.empty() && none.earlierYears.empty());
}

TEST_F(ChequeHistoryTest, OneSuppliersListsTakeItsLiveRowsAloneAndKeepEqualKeysInRecordOrder) {
    // Rows of a supplier whose code begins with this one's, of a company
    // whose code begins with this one's, and a deleted row are left out;
    // equal keys stay in record order (reversed in the newest-first sorts).
    for (const char* table : {"pa007", "pa008", "pa009"}) {
        add({table, kCompany, "ACME", "000201", day(2026, 6, 1), "1.00", "N", "", "", " "});
        add({table, kCompany, "ACMEX", "000202", day(2026, 6, 1), "1.00", "N", "", "", " "});
        add({table, kOtherCompany, "ACME", "000203", day(2026, 6, 1), "1.00", "N", "", "", " "});
        add({table, kCompany, "ACME", "000204", day(2026, 6, 1), "1.00", "N", "", "", " "});
        add({table, kCompany, "ACME", "000205", day(2026, 6, 1), "1.00", "N", "", "", " "});
        add({table, kCompany, "ACME", "000206", day(2026, 6, 1), "1.00", "N", "", "", " "});
        db::Cursor& mark = session_->use(table, "mark");
        mark.go(5);
        mark.markDeleted();
        session_->close("mark");
    }
    session_->setDeleted(false);
    const std::vector<std::string> recordOrder = {"000201", "000204", "000206"};
    const std::vector<std::string> reversed = {"000206", "000204", "000201"};
    for (ChequeOrder order : {ChequeOrder::Supplier, ChequeOrder::Date}) {
        SCOPED_TRACE(int(order));
        const SupplierCheques lists = supplierCheques(*session_, kCompany, "ACME", order);
        EXPECT_EQ(recordOrder, numbers(lists.pending));
        const auto& expected = order == ChequeOrder::Supplier ? recordOrder : reversed;
        EXPECT_EQ(expected, numbers(lists.currentYear));
        EXPECT_EQ(expected, numbers(lists.earlierYears));
    }
    EXPECT_FALSE(session_->settings().deleted);
}

TEST_F(ChequeHistoryTest, AReprintTakesTheRegisterRowAndRefusesOnlyAVoidOfZero) {
    add({"pa008", kCompany, "ACME", "000140", day(2026, 5, 1), "0.00", "{VOID} - NORTHERN"});
    add({"pa008", kCompany, "ACME", "000141", day(2026, 5, 1), "75.00", "{VOID} - NORTHERN"});
    add({"pa008", kCompany, "ACME", "000142", day(2026, 5, 1), "1000.00", "NORTHERN"});
    EXPECT_FALSE(reprintSource(*session_, 1));
    ASSERT_TRUE(reprintSource(*session_, 2));  // a payment void keeps its amount
    const auto source = reprintSource(*session_, 3);
    ASSERT_TRUE(source);
    EXPECT_EQ("000042", source->batch);
    EXPECT_EQ("$****1,000.00", chequeRow(*source, ValueSettings{}, true).namountx);
    EXPECT_FALSE(reprintSource(*session_, 0));
    EXPECT_FALSE(reprintSource(*session_, 99));
}

TEST(ChequeNumbers, NumbersCompareAsNumbersWhenBothAreDigits) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    for (const Case& c : {Case{"1500", "200", 1}, Case{"100", "1500", -1}, Case{"000150", "150", 0},
                          Case{"A100", "A2", -1}, Case{"150", "A1", -1}, Case{"0", "000", 0}}) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        EXPECT_EQ(c.order, compareChequeNumbers(c.a, c.b));
    }
}

TEST_F(ChequeHistoryTest, TheRegisterListsEarlierYearsFirstWithinTheRanges) {
    add({"pa008", kCompany, "ACME", "150", day(2026, 6, 1), "10.00", "NORTHERN"});
    add({"pa008", kCompany, "ACME", "1500", day(2026, 6, 2), "11.00", "NORTHERN"});
    add({"pa008", kCompany, "", "160", day(2026, 6, 3), "12.00", "JANE DOE", "", "SALARY\rNET PAY"});
    add({"pa009", kCompany, "ACME", "120", day(2025, 6, 1), "13.00", "NORTHERN"});
    add({"pa009", kOtherCompany, "ACME", "121", day(2025, 6, 1), "14.00", "NORTHERN"});
    auto listed = [&](const RegisterRange& range) {
        std::vector<std::string> out;
        for (const auto& l : historyRegisterLines(*session_, kCompany, range)) out.push_back(l.cheque.number);
        return out;
    };
    EXPECT_EQ((std::vector<std::string>{"120", "150", "1500"}), listed({}));
    RegisterRange payroll;
    payroll.payroll = true;
    EXPECT_EQ((std::vector<std::string>{"120", "150", "1500", "160"}), listed(payroll));
    RegisterRange numbers;
    numbers.numberFrom = "100";
    numbers.numberTo = "200";
    EXPECT_EQ((std::vector<std::string>{"120", "150"}), listed(numbers));
    RegisterRange dates;
    dates.from = day(2026, 6, 1);
    dates.to = day(2026, 6, 2);
    EXPECT_EQ((std::vector<std::string>{"150", "1500"}), listed(dates));
    RegisterRange onlyTo;
    onlyTo.to = day(2025, 12, 31);
    EXPECT_EQ((std::vector<std::string>{"120"}), listed(onlyTo));
}

TEST(ChequeRegisterHeader, TheRangeTextNamesTheDatesGiven) {
    const ValueSettings settings;
    const Date a = Date::fromYmd(2026, 1, 1), b = Date::fromYmd(2026, 1, 31);
    EXPECT_EQ("From: 01/01/2026  To: 01/31/2026", registerRangeText(a, b, settings));
    EXPECT_EQ("To: 01/31/2026", registerRangeText(Date(), b, settings));
    EXPECT_EQ("From: 01/01/2026", registerRangeText(a, Date(), settings));
    EXPECT_EQ("", registerRangeText(Date(), Date(), settings));
}

}  // namespace
}  // namespace torq::payables

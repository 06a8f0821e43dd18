// The history edit on a posted register of three employees: a save moves
// the row, the line and the year-to-date totals by what was typed and no
// more, the pairing of a line with its row, and the saves refused (another
// user, a row changed or voided meanwhile, a second editor).
#include "payroll/history_edit.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/audit_values.h"
#include "payroll/payroll_history.h"
#include "payroll/register_print.h"
#include "platform/db/cursor.h"
#include "platform/value/utf8.h"
#include "support/history_edit_fixture.h"

namespace torq::payroll::testing {
namespace {

TEST_F(HistoryEditTest, OpeningAndSavingWithoutAChangeWritesNothing) {
    // kSecond's line carries a company medical plan taken off its net pay
    // (option 70): its net pay is not the plain rule's, and must stay.
    for (const char* employee : {kFirst, kSecond, kWeekly}) {
        SCOPED_TRACE(employee);
        const auto before = snapshot();
        const HistoryEdit opened = readHistoryEdit(*session_, choice(employee));
        ASSERT_TRUE(opened.found);
        EXPECT_EQ(before, snapshot()) << "opening wrote";
        const HistorySaveResult saved = saveHistoryEdit(*session_, choice(employee), opened,
                                                        opened.amounts, "SUPERVISOR", deposit());
        EXPECT_TRUE(saved.saved);
        EXPECT_TRUE(saved.changed.empty());
        EXPECT_EQ(before, snapshot()) << "an unchanged save wrote";
    }
    EXPECT_EQ(money("1110.00"), lineField(kSecond, "py408"));
}

TEST_F(HistoryEditTest, LoweringThePensionRaisesTheNetPayByAsMuch) {
    const auto otherLines = rowsWhere("py004", "py402", kSecond);
    const HistorySaveResult saved = edit(kFirst, {{"py536", "40.00"}});
    ASSERT_TRUE(saved.saved) << saved.message;
    EXPECT_EQ(kJournalEntryNote, saved.message);
    EXPECT_EQ(money("40.00"), historyField(kFirst, "py536"));
    EXPECT_EQ(money("40.00"), lineField(kFirst, "py417"));
    EXPECT_EQ(money("540.00"), employeeField(kFirst, "py163"));  // 500 + 50 posted - 10
    EXPECT_EQ(money("810.00"), lineField(kFirst, "py408"));
    EXPECT_EQ(money("810.00"), historyField(kFirst, "py505"));
    EXPECT_EQ(money("1000.00"), historyField(kFirst, "py504"));
    EXPECT_EQ(otherLines, rowsWhere("py004", "py402", kSecond));
}

// A row of an earlier year corrected: its own year's totals were settled
// by the year-end, so this year's totals (the caps of this year's
// contributions) stay as they are.
TEST_F(HistoryEditTest, AnEarlierYearsRowMovesNoneOfThisYearsTotals) {
    const Decimal pension = employeeField(kFirst, "py163");
    const Decimal insurance = employeeField(kFirst, "py165");
    const Decimal parental = employeeField(kFirst, "py1e4");
    const HistoryEdit opened = readHistoryEdit(*session_, choice(kFirst));
    ASSERT_TRUE(opened.found);
    const HistorySaveResult saved =
        saveHistoryEdit(*session_, choice(kFirst), opened,
                        typed(opened, {{"py536", "40.00"}, {"py535", "30.00"}, {"py579", "9.00"}}),
                        "SUPERVISOR", Date::fromYmd(deposit().year() + 1, 1, 15));
    ASSERT_TRUE(saved.saved) << saved.message;
    EXPECT_FALSE(saved.totalsMoved);
    EXPECT_EQ(pension, employeeField(kFirst, "py163"));
    EXPECT_EQ(insurance, employeeField(kFirst, "py165"));
    EXPECT_EQ(parental, employeeField(kFirst, "py1e4"));
    // The row and the line are corrected all the same.
    EXPECT_EQ(money("40.00"), historyField(kFirst, "py536"));
    EXPECT_EQ(money("40.00"), lineField(kFirst, "py417"));
    EXPECT_EQ(money("796.00"), lineField(kFirst, "py408"));
    // The same correction in the row's own year moves them.
    const HistoryEdit again = readHistoryEdit(*session_, choice(kFirst));
    ASSERT_TRUE(saveHistoryEdit(*session_, choice(kFirst), again,
                                typed(again, {{"py536", "45.00"}}), "SUPERVISOR", deposit())
                    .totalsMoved);
    EXPECT_EQ(pension + money("5.00"), employeeField(kFirst, "py163"));
}

// Each kind of amount: how much the line field, the year-to-date total and
// the net pay move when the history amount rises by 10.00.
TEST_F(HistoryEditTest, EachAmountMovesItsLineFieldTotalAndNetPayAsThePostingDid) {
    struct Case {
        const char* history;
        const char* typed;  // from the posted amount
        const char* line;
        const char* total;
        const char* totalAfter;
        const char* netAfter;
    };
    const Case cases[] = {
        {"py579", "15.00", "py444", "py1e4", "65.00", "790.00"},   // QPIP 5 -> 15
        {"py541", "35.00", "py430", "py142", "265.00", "790.00"},  // loan 25 -> 35
        {"py538", "20.00", "py420", "py166", "120.00", "800.00"},  // levy 10 -> 20
        {"py582", "10.00", "py455", nullptr, nullptr, "810.00"},   // employer share
        {"py580", "10.00", "py445", nullptr, nullptr, "790.00"},   // advance repaid
        {"py506", "10.00", "py406", nullptr, nullptr, "810.00"},   // commission
        {"py521", "10.00", nullptr, nullptr, nullptr, "800.00"},   // taxable benefit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.history);
        const auto before = snapshot();
        const Decimal totalBefore = c.total ? employeeField(kFirst, c.total) : Decimal();
        ASSERT_TRUE(edit(kFirst, {{c.history, c.typed}}).saved);
        EXPECT_EQ(money(c.typed), historyField(kFirst, c.history));
        if (c.line) {
            EXPECT_EQ(money(c.typed), lineField(kFirst, c.line));
        }
        if (c.total) {
            EXPECT_EQ(money(c.totalAfter), employeeField(kFirst, c.total));
        }
        EXPECT_EQ(money(c.netAfter), lineField(kFirst, "py408"));
        if (!c.line) {
            // Only the history row (and the audit) changed.
            auto after = snapshot();
            EXPECT_EQ(before.at("py004"), after.at("py004"));
            EXPECT_EQ(before.at("py001"), after.at("py001"));
        }
        // Back to the posted amounts for the next case.
        const HistoryEdit opened = readHistoryEdit(*session_, choice(kFirst));
        HistoryAmounts back = opened.amounts;
        const auto original = before.at("py005");
        for (const auto& row : original)
            if (row.at("py502") == kFirst)
                back[size_t(historyAmountIndex(c.history))] = Decimal::parse(row.at(c.history));
        ASSERT_TRUE(
            saveHistoryEdit(*session_, choice(kFirst), opened, back, "SUPERVISOR", deposit())
                .saved);
        if (c.total) {
            EXPECT_EQ(totalBefore, employeeField(kFirst, c.total));
        }
        EXPECT_EQ(money("800.00"), lineField(kFirst, "py408"));
    }
}

TEST_F(HistoryEditTest, ARowOfRateZeroShowsNoHourAmountsButKeepsTheLinesSalary) {
    const HistoryEdit second = readHistoryEdit(*session_, choice(kSecond));
    ASSERT_TRUE(second.found);
    for (const Decimal& h : second.hourAmounts) EXPECT_EQ(Decimal(), h);
    const HistoryTotals shown = recalc_totals(second.amounts, second.hourAmounts);
    EXPECT_EQ(Decimal(), shown.gross);
    EXPECT_EQ(money("60.00"), shown.deductions);
    ASSERT_TRUE(edit(kSecond, {{"py536", "50.00"}}).saved);
    EXPECT_EQ(money("1120.00"), lineField(kSecond, "py408"));
    EXPECT_EQ(money("1120.00"), historyField(kSecond, "py505"));

    const HistoryEdit weekly = readHistoryEdit(*session_, choice(kWeekly));
    EXPECT_EQ(money("1000.00"), weekly.hourAmounts[0]);
    const HistoryTotals totals = recalc_totals(weekly.amounts, weekly.hourAmounts);
    EXPECT_EQ(money("1000.00"), totals.gross);
    EXPECT_EQ(money("955.00"), totals.net);
}

TEST_F(HistoryEditTest, TheTotalsLeaveOutTheLevyAndTakeOffTheEmployersShare) {
    HistoryAmounts a{};
    const auto set = [&](const char* field, const char* value) {
        a[size_t(historyAmountIndex(field))] = money(value);
    };
    set("py544", "100.00");  // vacation
    set("py584", "50.00");   // advance paid
    set("py539", "30.00");   // federal tax
    set("py538", "7.00");    // levy: not a deduction
    set("py534", "20.00");   // health fund
    set("py582", "5.00");    // of which the employer's share
    set("py580", "12.00");   // advance repaid, after the net
    set("py523", "99.00");   // taxable benefit: nowhere
    const HistoryTotals t = recalc_totals(a, {money("10.005"), {}, {}, {}});
    EXPECT_EQ(money("160.01"), t.gross);
    EXPECT_EQ(money("45.00"), t.deductions);
    EXPECT_EQ(money("103.01"), t.net);
}

TEST_F(HistoryEditTest, AFileNotPostedOrAnEmployeeWithoutARowCannotBeEdited) {
    // A second file of the same register, registered but not posted: its
    // line has the net pay of kFirst's posted row, which must not pair.
    addRegisterFile("700011", kEditRegister, payEnding(), deposit(),
                    {{kFirst, {{"py405", amount("800.00")}, {"py408", amount("800.00")}}}});
    EXPECT_FALSE(historyEditable(*session_, choice(kFirst, "700011")));
    EXPECT_FALSE(historyEditable(*session_, choice(kFirst, kEditFile, "200001")));
    EXPECT_FALSE(historyEditable(*session_, choice("000999")));
    EXPECT_TRUE(historyEditable(*session_, choice(kFirst)));
    const HistoryEdit missing = readHistoryEdit(*session_, choice(kFirst, "700011"));
    const auto before = snapshot();
    const HistorySaveResult r = saveHistoryEdit(*session_, choice(kFirst, "700011"), missing,
                                                missing.amounts, "SUPERVISOR", deposit());
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(before, snapshot());
}

TEST_F(HistoryEditTest, OnlyTheSupervisorSaves) {
    const HistoryEdit opened = readHistoryEdit(*session_, choice(kFirst));
    const auto before = snapshot();
    const HistorySaveResult r = saveHistoryEdit(
        *session_, choice(kFirst), opened, typed(opened, {{"py536", "1.00"}}), "CLERK", deposit());
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(kSupervisorOnlyMessage, r.message);
    EXPECT_EQ(before, snapshot());
}

// Amounts that would leave the pay below zero, or a total too wide for its
// field, are refused with nothing written (the second once ended the program).
TEST_F(HistoryEditTest, ANetPayBelowZeroOrATotalTooWideIsRefused) {
    std::string earning;
    for (const HistoryAmount& f : historyAmountFields())
        if (f.net == NetEffect::earning && *f.line) {
            earning = f.history;
            break;
        }
    ASSERT_FALSE(earning.empty());
    const struct {
        std::string field, amount;
        const char* message;
    } cases[] = {{"py536", "900.00", kNegativeNetPayMessage},
                 {"py536", "1234567.67", kNegativeNetPayMessage},
                 {earning, "9999999.99", kAmountTooLargeMessage}};
    for (const auto& c : cases) {
        const HistoryEdit opened = readHistoryEdit(*session_, choice(kFirst));
        const auto before = snapshot();
        const HistorySaveResult r = saveHistoryEdit(
            *session_, choice(kFirst), opened, typed(opened, {{c.field.c_str(), c.amount.c_str()}}),
            "SUPERVISOR", deposit());
        EXPECT_FALSE(r.saved) << c.field << " " << c.amount;
        EXPECT_EQ(c.message, r.message) << c.field << " " << c.amount;
        EXPECT_EQ(before, snapshot()) << c.field << " " << c.amount;
    }
}

TEST_F(HistoryEditTest, TheSecondOfTwoEditorsIsRefused) {
    auto other = newSession();
    const HistoryEdit mine = readHistoryEdit(*session_, choice(kFirst));
    const HistoryEdit theirs = readHistoryEdit(*other, choice(kFirst));
    ASSERT_TRUE(saveHistoryEdit(*other, choice(kFirst), theirs, typed(theirs, {{"py539", "90.00"}}),
                                "SUPERVISOR", deposit())
                    .saved);
    const auto before = snapshot();
    const HistorySaveResult r =
        saveHistoryEdit(*session_, choice(kFirst), mine, typed(mine, {{"py536", "40.00"}}),
                        "SUPERVISOR", deposit());
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(kHistoryChangedMessage, r.message);
    EXPECT_EQ(before, snapshot());
    EXPECT_EQ(money("810.00"), lineField(kFirst, "py408"));
}

TEST_F(HistoryEditTest, ARowVoidedSinceOpeningRefusesTheSave) {
    const HistoryEdit opened = readHistoryEdit(*session_, choice(kFirst));
    {
        db::Cursor& h = session_->use("py005", "void_it");
        h.go(opened.historyRecno);
        h.replace("py548", Value::character("*"));
        session_->close("void_it");
    }
    const auto before = snapshot();
    const HistorySaveResult r =
        saveHistoryEdit(*session_, choice(kFirst), opened, typed(opened, {{"py536", "40.00"}}),
                        "SUPERVISOR", deposit());
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(before, snapshot());
    EXPECT_FALSE(historyEditable(*session_, choice(kFirst)));
}

// A pay already paid by cheque or deposit: a correction that changes its
// net pay is saved only when confirmed, since the history then no longer
// matches what was paid; one that leaves the net pay is not asked.
TEST_F(HistoryEditTest, ANetPayChangeOfAPaidPayIsSavedOnlyWhenConfirmed) {
    const struct {
        const char* employee;
        const char* reference;
        const char* question;
        const char* netAfter;
    } cases[] = {
        {kFirst, "1001",
         "This pay was paid by cheque 1001. The correction changes its net pay from 800.00 to "
         "810.00, so the payroll history will no longer match what the cheque paid. Save the "
         "correction?",
         "810.00"},
        {kWeekly, "PAY12A",
         "This pay was paid by deposit PAY12A. The correction changes its net pay from 955.00 "
         "to 960.00, so the payroll history will no longer match what the deposit paid. Save "
         "the correction?",
         "960.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.employee);
        payBy(c.employee, c.reference);
        const HistoryEdit opened = readHistoryEdit(*session_, choice(c.employee));
        ASSERT_EQ(c.reference, opened.paidBy);
        // Neither the employer's levy nor a taxable benefit moves the net pay.
        const HistoryAmounts sameNet =
            typed(opened, {{"py538", "3.00"}, {"py521", "4.00"}});
        EXPECT_EQ("", paidNetChangeQuestion(opened, sameNet));
        const HistoryAmounts lower = typed(opened, {{"py536", "40.00"}});
        EXPECT_EQ(c.question, paidNetChangeQuestion(opened, lower));
        EXPECT_EQ(money(c.netAfter), correctedNet(opened, lower));

        const auto before = snapshot();
        const HistorySaveResult refused =
            saveHistoryEdit(*session_, choice(c.employee), opened, lower, "SUPERVISOR", deposit());
        EXPECT_FALSE(refused.saved);
        EXPECT_EQ(kPaidNetUnconfirmedMessage, refused.message);
        EXPECT_EQ(before, snapshot());

        const HistorySaveResult saved = saveHistoryEdit(*session_, choice(c.employee), opened,
                                                        lower, "SUPERVISOR", deposit(), true);
        ASSERT_TRUE(saved.saved) << saved.message;
        EXPECT_EQ(money(c.netAfter), historyField(c.employee, "py505"));
        EXPECT_EQ(money(c.netAfter), lineField(c.employee, "py408"));
        const HistoryEdit again = readHistoryEdit(*session_, choice(c.employee));
        EXPECT_TRUE(saveHistoryEdit(*session_, choice(c.employee), again,
                                    typed(again, {{"py538", "3.00"}}), "SUPERVISOR", deposit())
                        .saved);
    }
    // A pay not yet paid asks nothing.
    const HistoryEdit unpaid = readHistoryEdit(*session_, choice(kSecond));
    EXPECT_EQ("", unpaid.paidBy);
    EXPECT_EQ("", paidNetChangeQuestion(unpaid, typed(unpaid, {{"py536", "1.00"}})));
}

// The cheque update numbered the row while the editor had it open: the
// save refuses, so the user opens it again and is asked.
TEST_F(HistoryEditTest, ARowPaidSinceOpeningRefusesTheSave) {
    const HistoryEdit opened = readHistoryEdit(*session_, choice(kFirst));
    payBy(kFirst, "1001");
    const auto before = snapshot();
    const HistorySaveResult r =
        saveHistoryEdit(*session_, choice(kFirst), opened, typed(opened, {{"py521", "1.00"}}),
                        "SUPERVISOR", deposit(), true);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(kHistoryChangedMessage, r.message);
    EXPECT_EQ(before, snapshot());
}

TEST_F(HistoryEditTest, TheAuditRowNamesTheUserAndEveryChangedAmount) {
    ASSERT_TRUE(edit(kFirst, {{"py536", "40.00"}, {"py523", "12.50"}}).saved);
    const auto audit = rows("APPAUDIT");
    ASSERT_EQ(1u, audit.size());
    const auto& row = audit[0];
    EXPECT_EQ("py005", textOf(row.at("ccursor")));
    EXPECT_EQ("SUPERVISOR", textOf(row.at("cuserid")));
    EXPECT_EQ("CHANGE", textOf(row.at("caction")));
    // As the audit viewer shows it: field, new, old.
    const QList<QStringList> shown =
        framework::auditValues(QString::fromStdString(row.at("mvalue").asString()));
    EXPECT_EQ((QList<QStringList>{{"py536", "40.00", "50.00"},
                                  {"py523", "12.50", "0.00"},
                                  {"py505", "810.00", "800.00"}}),
              shown);
}

// Two files of one register pay the employee the same: the line without a
// cheque pairs with the first such row, a numbered line with its cheque's
// row, and a void row with neither.
TEST_F(HistoryEditTest, ALinePairsWithItsChequesRowElseTheFirstOfEqualNetPay) {
    const auto row = [&](const char* cheque, const char* net, const char* mark) {
        return append("py005", {{"py500", Value::character(kCompany)},
                                {"py501", Value::character("300000")},
                                {"py502", Value::character(kSecond)},
                                {"py503", Value::character(cheque)},
                                {"py505", amount(net)},
                                {"py548", Value::character(mark)}});
    };
    const long long voided = row("", "500.00", "*");
    const long long numbered = row("1234", "500.00", "");
    const long long first = row("", "500.00", "");
    row("", "500.00", "");
    const auto pair = [&](const char* cheque, const char* net) {
        return pairedHistoryRow(*session_, kCompany, kSecond, "300000", cheque, money(net));
    };
    EXPECT_EQ(first, pair("", "500.00"));
    EXPECT_EQ(numbered, pair("1234", "500.00"));
    EXPECT_EQ(numbered, pair("1234   ", "1.00"));
    EXPECT_EQ(std::nullopt, pair("9999", "500.00"));
    EXPECT_EQ(std::nullopt, pair("", "499.99"));
    EXPECT_EQ(std::nullopt,
              pairedHistoryRow(*session_, kOtherCompany, kSecond, "300000", "", money("500.00")));
    EXPECT_NE(voided, pair("", "500.00"));
}

// A register reprinted after a correction: its G/L update sheet is built
// from the corrected line, as the register's own figures are, and still
// balances.
TEST_F(HistoryEditTest, AReprintedRegistersUpdateSheetFollowsTheCorrection) {
    RegisterPrintRequest r;
    r.company = kCompany;
    r.registerNumber = kEditRegister;
    r.payEnding = payEnding();
    r.deposit = deposit();
    r.payrollManager = true;
    r.companyOptions = std::string(69, '0') + "1";
    // The sheet's entries of the pay ending date: account and amount,
    // credits negative; and the register line of kFirst.
    const auto sheet = [&](std::string* firstLine) {
        std::map<std::string, Decimal> entries;
        bool inSheet = false, payEndingEntries = false;
        for (const RegisterLine& l : registerPrintLines(*session_, r)) {
            if (l.text.rfind(kFirst, 0) == 0 && firstLine) *firstLine = l.text;
            if (l.text == "* GENERAL LEDGER UPDATE SHEET *") inSheet = true;
            if (!inSheet) continue;
            if (l.text.rfind("AsOf ", 0) == 0) {
                payEndingEntries = !payEndingEntries && entries.empty();
                continue;
            }
            if (!payEndingEntries || l.text.size() < 77) continue;
            const std::string account(utf8::trimRight(l.text.substr(0, 8)));
            const std::string debit = utf8::trimmed(l.text.substr(64, 13));
            const std::string credit = l.text.size() > 77 ? utf8::trimmed(l.text.substr(77)) : "";
            entries[account] += debit.empty() ? -Decimal::parse(credit) : Decimal::parse(debit);
        }
        return entries;
    };
    std::string before, after;
    const std::map<std::string, Decimal> posted = sheet(&before);
    ASSERT_EQ(money("-100.00"), posted.at(kFederal));
    ASSERT_TRUE(edit(kFirst, {{"py539", "110.00"}}).saved);
    const std::map<std::string, Decimal> corrected = sheet(&after);
    EXPECT_EQ(money("-110.00"), corrected.at(kFederal));
    EXPECT_NE(before, after);
    Decimal balance;
    for (const auto& [account, amount] : corrected) balance += amount;
    EXPECT_EQ(Decimal(), balance);
}

}  // namespace
}  // namespace torq::payroll::testing

// Declarations of the ledger tables. The account record and the journal
// layouts are generated from the field-name rule, so a field's name, type
// and caption come from one place.
#include "ledger/ledger_tables.h"

#include <string>
#include <vector>

#include "ledger/fiscal_year.h"
#include "platform/db/catalogue.h"

namespace torq::ledger {
namespace {

using F = db::FieldDecl;

constexpr int kAmountWidth = 13;
constexpr int kAmountDecimals = 2;
constexpr int kRateWidth = 12;
constexpr int kRateDecimals = 6;

F amount(const std::string& name, const std::string& caption) {
    return F::numeric(name, kAmountWidth, kAmountDecimals, caption);
}

// The caption of an amount field of `gl001` by its number, from the year
// groups of the field-name rule.
std::string accountAmountCaption(int number) {
    for (FiscalYear y : {FiscalYear::Current, FiscalYear::Previous, FiscalYear::SecondBack,
                         FiscalYear::ThirdBack, FiscalYear::FourthBack}) {
        const std::string code(fiscalYearCode(y));
        if (broughtForwardField(y) == accountField(number)) return code + " brought forward";
        for (int p = 1; p <= 12; ++p) {
            if (periodTotalField(y, p) == accountField(number))
                return code + " period " + std::to_string(p);
            if (budgetField(y, p) == accountField(number))
                return code + " budget " + std::to_string(p);
        }
    }
    return {};
}

db::TableDecl accountTable() {
    std::vector<F> fields = {
        F::character("gl100", 5, "Company"), F::character("gl101", 8, "Account"),
        F::character("gl102", 50, "Account name"), F::character("gl103", 30, "Account type")};
    const auto amounts = [&](int from, int to) {
        for (int n = from; n <= to; ++n)
            fields.push_back(amount(accountField(n), accountAmountCaption(n)));
    };
    amounts(4, 52);
    fields.push_back(F::numeric("gl153", 5, 0, "CY line counter"));
    fields.push_back(F::numeric("gl154", 5, 0, "Prior years line counter"));
    amounts(55, 55);
    fields.push_back(F::character("gl156", 3, "Currency"));
    fields.push_back(F::character("gl157", 30, "Profit and loss code"));
    fields.push_back(F::character("gl158", 2, "Department"));
    fields.push_back(F::character("gl159", 2, "Classification"));
    fields.push_back(F::character("gl160", 30, "Schedule"));
    amounts(61, 135);
    fields.push_back(F::character("gl1d6", 8, "Statement account"));
    fields.push_back(F::character("gl1d7", 8, "Cost-of-sale account").asAccountCode());
    fields.push_back(F::logical("gl1d8", "Inactive"));
    fields.push_back(F::numeric("gl1d9", 2, 0, "CY locked to period"));
    fields.push_back(F::numeric("gl1e0", 2, 0, "Prior years locked to period"));
    fields.push_back(F::character("gl1e1", 34, "Tax class"));
    // GL001S finds the accounts of a schedule, its leading blanks aside.
    db::TableDecl table{
        "gl001", std::move(fields), {{"GL001A", "gl100+gl101"}, {"GL001S", "gl100+LTRIM(gl160)"}}};
    table.caption = "G/L accounts";
    table.companyField = "gl100";
    return table;
}

db::TableDecl journalTableDecl(FiscalYear year, const std::string& name, bool withTags) {
    const auto f = [&](int n) { return journalField(year, n); };
    std::vector<F> fields = {F::character(f(0), 5, "Company"),
                             F::character(f(1), 8, "Account").asAccountCode(),
                             F::numeric(f(2), 2, 0, "Period"),
                             F::numeric(f(3), 5, 0, "Sequence"),
                             F::date(f(4), "Date"),
                             F::character(f(5), 3, "Type"),
                             F::character(f(6), 100, "Description"),
                             amount(f(7), "Amount"),
                             F::character(f(8), 6, "Batch"),
                             F::logical(f(9), "Cheque"),
                             F::logical(f(10), "Deposit"),
                             F::character(f(11), 15, "Control number"),
                             F::character(f(12), 8, "Cheque number"),
                             F::logical(f(13), "Off schedule"),
                             F::numeric(f(14), 7, 0, "Sync id"),
                             F::character(f(15), 15, "Project"),
                             F::character(f(16), 15, "Document"),
                             F::character(f(17), 10),
                             F::character(f(18), 10),
                             F::character(f(19), 30, "Entered by"),
                             F::character(f(20), 30, "Changed by")};
    std::vector<db::TagDecl> tags;
    if (withTags) {
        // C browses an account's lines in the order their batches were
        // posted; keyed on the batch, a posting adds at the end of each
        // account's range instead of all over it.
        const std::string t = year == FiscalYear::Current ? "GL003" : "GL004";
        tags = {{t + "A", f(0) + "+" + f(1) + "+STR(" + f(2) + ",2)+STR(" + f(3) + ",5)"},
                {t + "B", f(0) + "+" + f(11) + "+" + f(12)},
                {t + "C", f(0) + "+" + f(1) + "+" + f(8)},
                {t + "D", f(0) + "+" + f(8)}};
    } else {
        tags = {{"GL007D", f(0) + "+" + f(8)}};
    }
    db::TableDecl table{name, std::move(fields), std::move(tags)};
    table.caption = "Journal lines";
    table.companyField = f(0);
    return table;
}

db::TableDecl integrationTable() {
    std::vector<F> fields = {F::character("gl500", 5, "Company"),
                             F::numeric("gl501", 2, 0, "Current period").asFiscalMonth(),
                             F::character("gl502", 8, "Retained earnings").asAccountCode()};
    for (int n = 3; n <= 161; ++n) {
        const std::string name = letteredField("gl5", n);
        fields.push_back(n == 158 ? F::numeric(name, 6, 2, "Percentage")
                                  : F::character(name, 8, "Default account").asAccountCode());
    }
    db::TableDecl table{"gl005", std::move(fields), {{"GL005A", "gl500"}}};
    table.caption = "G/L integration";
    table.companyField = "gl500";
    return table;
}

db::TableDecl bankItemTable() {
    db::TableDecl table{
        "gl006",
        {F::character("gl600", 5, "Company"), F::character("gl601", 30, "Kind"),
         F::date("gl602", "Date"), F::character("gl603", 6, "Batch"),
         F::character("gl604", 50, "Description"), amount("gl605", "Amount"),
         F::character("gl606", 8, "Cheque number"),
         F::character("gl607", 8, "Bank account").asAccountCode(),
         F::character("gl608", 1, "State"), F::numeric("gl609", 7, 0, "Sync id"),
         F::date("gl611", "Closed on")},
        {{"GL006A", "gl600+gl607+DTOS(gl602)"},
         {"GL006B", "gl600+gl608+gl607+DTOS(gl602)"},
         // The reconciliation's list after a bank change: by cheque number.
         {"GL006C", "gl600+gl608+gl607+gl606+DTOS(gl602)+gl601"}}};
    table.caption = "Bank items";
    table.companyField = "gl600";
    // Each item is written again after it is appended: the posting of its
    // payment stamps the batch, the reconciliation ticks and clears it.
    // Half of each page is kept for the new versions, so that a stamp,
    // which no tag reads, is written beside its row without new keys.
    table.roomForUpdates = 50;
    return table;
}

// One row per closed reconciliation of a bank account.
db::TableDecl bankHistoryTable() {
    db::TableDecl table{
        "gl006h",
        {F::character("gl600", 5, "Company"),
         F::character("gl601", 8, "Bank account").asAccountCode(), F::date("gl602", "As of"),
         F::numeric("gl603", 2, 0, "Period"), amount("gl604", "Bank statement balance"),
         amount("gl605", "General ledger balance")},
        {{"GL006A", "gl600+gl601+DTOS(gl602)"}}};
    table.caption = "Closed bank reconciliations";
    table.companyField = "gl600";
    return table;
}

db::TableDecl closedPeriodTable() {
    std::vector<F> fields;
    for (int n = 1; n <= 24; ++n)
        fields.push_back(F::logical(letteredField("gl8", n),
                                    (n <= 12 ? "CY period " : "LY period ") +
                                        std::to_string(n <= 12 ? n : n - 12) + " closed"));
    db::TableDecl table{"gl008", std::move(fields)};
    table.caption = "Closed periods";
    return table;
}

db::TableDecl currencyTable() {
    std::vector<F> fields = {F::character("cr100", 5, "Company"),
                             F::character("cr101", 3, "Currency"),
                             F::numeric("cr102", kRateWidth, kRateDecimals, "Current rate"),
                             F::character("cr103", 30, "Currency name")};
    static const char* const kBlocks[] = {"CY", "LY", "2X", "3X", "4X"};
    for (int n = 104; n <= 163; ++n)
        fields.push_back(F::numeric(
            "cr" + std::to_string(n), kRateWidth, kRateDecimals,
            std::string(kBlocks[(n - 104) / 12]) + " rate " + std::to_string((n - 104) % 12 + 1)));
    db::TableDecl table{"cr001", std::move(fields), {{"CR001A", "cr100+cr101"}}};
    table.caption = "Currencies";
    return table;
}

}  // namespace

void declareTables(db::Catalogue& catalogue) {
    using db::DatabaseKind;
    catalogue.declare(DatabaseKind::Company, accountTable());
    catalogue.declare(DatabaseKind::Company, journalTableDecl(FiscalYear::Current, "gl003", true));
    catalogue.declare(DatabaseKind::Company, journalTableDecl(FiscalYear::Previous, "gl004", true));
    for (int back = 2; back <= 9; ++back)
        catalogue.declare(
            DatabaseKind::Company,
            journalTableDecl(FiscalYear::Previous, "gl004x" + std::to_string(back), true));
    catalogue.declare(DatabaseKind::Company, journalTableDecl(FiscalYear::Future, "gl007", false));
    catalogue.declare(DatabaseKind::Company, integrationTable());
    catalogue.declare(DatabaseKind::Company, bankItemTable());
    catalogue.requireVersion(DatabaseKind::Company, kBankItemRoomStep);
    catalogue.requireVersion(DatabaseKind::Company, kBankChequeOrderStep);
    catalogue.declare(DatabaseKind::Company, bankHistoryTable());
    catalogue.requireVersion(DatabaseKind::Company, kBankHistoryStep);
    catalogue.declare(DatabaseKind::Company, closedPeriodTable());
    catalogue.declare(DatabaseKind::Company, currencyTable());
}

}  // namespace torq::ledger

// Renaming and merging account codes over the ledger fixture plus a table
// of this test's own, whose marked fields (one eight wide, one five wide, as
// payroll keeps them) take part without the rewrite knowing the table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "ledger/account_code_rewrite.h"
#include "ledger/fiscal_year.h"
#include "ledger/post_gl_batch.h"
#include "ledger/totals_check.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/ledger_fixture.h"

namespace torq::ledger {
namespace {

using testing::amount;
using testing::kBank;
using testing::kCompany;
using testing::kExpense;
using testing::kOtherCompany;
using testing::kRetained;
using testing::kSales;

Value text(const std::string& s) {
    return Value::character(s);
}

class AccountCodeRewriteTest : public testing::LedgerTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto catalogue = testing::ledgerCatalogue();
        using F = db::FieldDecl;
        db::TableDecl zz{"zz001",
                         {F::character("zz100", 5), F::character("zz101", 8).asAccountCode(),
                          F::character("zz102", 5).asAccountCode(), F::character("zz103", 8)}};
        zz.companyField = "zz100";
        if (refuseLastTable_) {
            auto rules = std::make_shared<db::TableRules>();
            rules->triggers.push_back(
                {db::TriggerKind::Update, [](const db::RowValues&) { return false; }});
            zz.rules = rules;
        }
        catalogue->declare(db::DatabaseKind::Company, std::move(zz));
        return catalogue;
    }

    long long recnoOf(const std::string& company, const std::string& code) {
        db::Session s(*location_);
        db::Cursor& c = s.use("gl001");
        c.setOrder("GL001A");
        s.setExact(true);
        return c.seek(company + std::string(5 - company.size(), ' ') + code +
                      std::string(8 - code.size(), ' '))
                   ? c.recno()
                   : 0;
    }

    long long addRow(const std::string& table, const db::FieldValues& values,
                     bool deleted = false) {
        db::Cursor& c = session_->use(table, "add");
        c.append(values);
        const long long recno = c.recno();
        if (deleted) c.markDeleted();
        session_->close("add");
        return recno;
    }

    std::string stored(const std::string& table, long long recno, const std::string& field) {
        db::Session s(*location_);
        s.setDeleted(false);
        db::Cursor& c = s.use(table);
        c.go(recno);
        std::string t = c.padded(field);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    }

    void post(FiscalYear year, const std::string& debit, const std::string& credit,
              const char* sum) {
        GlBatch batch;
        batch.year = year;
        batch.period = 3;
        batch.lines.push_back(line(debit, credit, sum));
        ASSERT_TRUE(post_gl_batch(*session_, context(), batch, {}).posted);
    }

    bool refuseLastTable_ = false;
};

TEST_F(AccountCodeRewriteTest, MarkedFieldsAreFoundTableByTableInNameOrder) {
    const std::vector<AccountCodeField> fields = accountCodeFields(*catalogue_);
    std::vector<std::string> tables;
    for (const AccountCodeField& f : fields)
        if (tables.empty() || tables.back() != f.table) tables.push_back(f.table);
    const std::vector<std::string> expected = {
        "gl001",   "gl003",   "gl004",   "gl004x2", "gl004x3", "gl004x4", "gl004x5", "gl004x6",
        "gl004x7", "gl004x8", "gl004x9", "gl005",   "gl006",   "gl006h",  "gl007",   "zz001"};
    EXPECT_EQ(expected, tables);
    size_t integration = 0;
    for (const AccountCodeField& f : fields)
        if (f.table == "gl005") {
            ++integration;
            EXPECT_NE("gl501", f.field);
            EXPECT_NE("gl5f8", f.field);
        }
    EXPECT_EQ(159u, integration);
    EXPECT_EQ((AccountCodeField{"zz001", "zz100", "zz102", 5}), fields.back());
}

TEST_F(AccountCodeRewriteTest, ARenameRewritesTheCompanysLiveRowsAndNothingElse) {
    addAccount(kCompany, "4010", "INCOME");
    addAccount(kOtherCompany, "4010", "INCOME");
    setAccountField(kCompany, kBank, "gl1d7", text("4010"));
    setAccountField(kOtherCompany, kBank, "gl1d7", text("4010"));
    post(FiscalYear::Current, kBank, "4010", "10.00");
    post(FiscalYear::Previous, "4010", kBank, "2.50");
    const long long other =
        addRow("gl003", {{"gl300", text(kOtherCompany)}, {"gl301", text("4010")}});
    const long long gone =
        addRow("gl003", {{"gl300", text(kCompany)}, {"gl301", text("4010")}}, true);
    const long long ours = addRow("zz001", {{"zz100", text(kCompany)},
                                            {"zz101", text("4010")},
                                            {"zz102", text("4010")},
                                            {"zz103", text("4010")}});
    {
        db::Cursor& gl005 = session_->use("gl005", "edit");
        gl005.goTop();
        gl005.replace({{"gl502", text("4010")}, {"gl503", text("4010")}});
        session_->close("edit");
    }

    const AccountChange change =
        renameAccount(*session_, kCompany, recnoOf(kCompany, "4010"), "  4010A ");
    ASSERT_EQ(AccountChangeOutcome::Done, change.outcome);
    EXPECT_EQ("4010A   ", change.newCode);
    EXPECT_NE(0, recnoOf(kCompany, "4010A"));
    EXPECT_EQ(0, recnoOf(kCompany, "4010"));
    EXPECT_NE(0, recnoOf(kOtherCompany, "4010"));
    EXPECT_EQ("4010A", accountField(kCompany, kBank, "gl1d7").asString().substr(0, 5));
    EXPECT_EQ("4010    ", accountField(kOtherCompany, kBank, "gl1d7").asString());
    EXPECT_EQ("4010", stored("gl003", other, "gl301"));
    EXPECT_EQ("4010", stored("gl003", gone, "gl301"));
    EXPECT_EQ("4010A", stored("zz001", ours, "zz101"));
    EXPECT_EQ("4010A", stored("zz001", ours, "zz102"));  // five wide: fits
    EXPECT_EQ("4010", stored("zz001", ours, "zz103"));   // not marked
    db::Cursor& gl005 = session_->use("gl005", "check");
    gl005.goTop();
    EXPECT_EQ("4010A   ", gl005.padded("gl502"));
    EXPECT_EQ("4010A   ", gl005.padded("gl503"));
    EXPECT_EQ(1, gl005.integer("gl501"));
    session_->close("check");
    // Every journal line of the company's account moved, the totals with it.
    EXPECT_TRUE(checkPeriodTotals(*session_, kCompany, FiscalYear::Current, kRetained).clean());
    EXPECT_TRUE(checkPeriodTotals(*session_, kCompany, FiscalYear::Previous).periods.empty());
    // The same pair again finds nothing left to change.
    db::Session::Transaction unit(*session_);
    EXPECT_EQ(0, rename_glcode(*session_, kCompany, "4010", "4010A").rewritten);
}

TEST_F(AccountCodeRewriteTest, FiveCharacterFieldsTakeOnlyCodesTheyCanHold) {
    struct Case {
        const char* oldCode;
        const char* newCode;
        const char* narrowBefore;
        AccountChangeOutcome outcome;
        const char* narrowAfter;
    };
    const Case cases[] = {
        {"4011", "4011B", "4011", AccountChangeOutcome::Done, "4011B"},
        {"401200", "4012", "40120", AccountChangeOutcome::Done, "40120"},  // never held it
        {"4013", "401300", "4013", AccountChangeOutcome::TooNarrow, "4013"},
        {"4014", "401400", "", AccountChangeOutcome::Done, ""},  // no narrow field holds it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldCode);
        addAccount(kCompany, c.oldCode, "INCOME");
        post(FiscalYear::Current, kBank, c.oldCode, "1.00");
        const long long row = addRow("zz001", {{"zz100", text(kCompany)},
                                               {"zz101", text(c.oldCode)},
                                               {"zz102", text(c.narrowBefore)}});
        const auto before = rows("gl003");
        const AccountChange change =
            renameAccount(*session_, kCompany, recnoOf(kCompany, c.oldCode), c.newCode);
        EXPECT_EQ(c.outcome, change.outcome);
        EXPECT_EQ(c.narrowAfter, stored("zz001", row, "zz102"));
        if (c.outcome == AccountChangeOutcome::TooNarrow) {
            EXPECT_NE(std::string::npos, change.message.text.find("ZZ001.ZZ102"));
            EXPECT_EQ(before, rows("gl003"));
            EXPECT_NE(0, recnoOf(kCompany, c.oldCode));
            EXPECT_EQ(c.oldCode, stored("zz001", row, "zz101"));
        } else {
            EXPECT_EQ(c.newCode, stored("zz001", row, "zz101"));
        }
    }
}

TEST_F(AccountCodeRewriteTest, RenameRefusesAnExistingCodeAndTakesOneOnlyADeletedRowHas) {
    addAccount(kCompany, "6000", "EXPENSE");
    const long long expense = recnoOf(kCompany, kExpense);
    const AccountChange exists = renameAccount(*session_, kCompany, expense, kBank);
    EXPECT_EQ(AccountChangeOutcome::Exists, exists.outcome);
    EXPECT_EQ(codeExistsMessage(), exists.message);
    EXPECT_EQ(AccountChangeOutcome::Nothing,
              renameAccount(*session_, kCompany, expense, "   ").outcome);
    {
        db::Cursor& gl001 = session_->use("gl001", "edit");
        gl001.go(recnoOf(kCompany, "6000"));
        gl001.markDeleted();
        session_->close("edit");
    }
    EXPECT_EQ(AccountChangeOutcome::Done,
              renameAccount(*session_, kCompany, expense, "6000").outcome);
    EXPECT_EQ(expense, recnoOf(kCompany, "6000"));
}

TEST_F(AccountCodeRewriteTest, AMergeAddsTheAmountsAndMovesTheLines) {
    addAccount(kCompany, "5100", "EXPENSE");
    post(FiscalYear::Current, "5100", kBank, "7.00");
    post(FiscalYear::Current, kExpense, kBank, "3.00");
    post(FiscalYear::Previous, "5100", kBank, "1.25");
    setAccountField(kCompany, "5100", "gl129", Value::numeric(amount("100.00")));  // a budget
    setAccountField(kCompany, kExpense, "gl129", Value::numeric(amount("50.00")));
    setAccountField(kCompany, "5100", "gl1d9", Value::numeric(Decimal::fromInt(4)));
    const long long source = recnoOf(kCompany, "5100");
    const long long target = recnoOf(kCompany, kExpense);
    const auto before = snapshot();

    EXPECT_EQ(
        AccountChangeOutcome::TypeDiffers,
        checkMerge(*session_, kCompany, source, recnoOf(kCompany, kSales), "EXPENSE").outcome);
    EXPECT_EQ(AccountChangeOutcome::Nothing,
              checkMerge(*session_, kCompany, source, source, "EXPENSE").outcome);
    EXPECT_EQ(AccountChangeOutcome::Done,
              checkMerge(*session_, kCompany, source, target, " EXPENSE").outcome);
    ASSERT_EQ(AccountChangeOutcome::Done,
              mergeAccount(*session_, kCompany, source, target).outcome);

    const auto after = snapshot();
    const std::string s = std::string(kCompany) + "  5100    ";
    const std::string t = std::string(kCompany) + "  " + kExpense + "    ";
    ASSERT_TRUE(after.count(t));
    EXPECT_FALSE(after.count(s));
    for (const std::string& f : mergedAmountFields())
        EXPECT_EQ(before.at(t).at(f).asDecimal() + before.at(s).at(f).asDecimal(),
                  after.at(t).at(f).asDecimal())
            << f;
    EXPECT_EQ(before.at(t).at("gl1d9"), after.at(t).at("gl1d9"));  // descriptive fields stay
    EXPECT_EQ(127u, mergedAmountFields().size());
    EXPECT_TRUE(checkPeriodTotals(*session_, kCompany, FiscalYear::Current).periods.empty());
    EXPECT_TRUE(checkPeriodTotals(*session_, kCompany, FiscalYear::Previous).periods.empty());
    // The source row is removed with its company blanked; its code is free again.
    db::Session reader(*location_);
    reader.setDeleted(false);
    db::Cursor& gl001 = reader.use("gl001");
    gl001.go(source);
    EXPECT_TRUE(gl001.isDeleted());
    EXPECT_EQ("     ", gl001.padded("gl100"));
    addAccount(kCompany, "5100", "EXPENSE");
    EXPECT_NE(0, recnoOf(kCompany, "5100"));
}

TEST_F(AccountCodeRewriteTest, AMergeWhoseSumDoesNotFitChangesNothing) {
    addAccount(kCompany, "5100", "EXPENSE");
    setAccountField(kCompany, "5100", "gl105", Value::numeric(amount("9999999999.00")));
    setAccountField(kCompany, kExpense, "gl105", Value::numeric(amount("1.00")));
    const auto before = snapshot();
    const AccountChange change =
        mergeAccount(*session_, kCompany, recnoOf(kCompany, "5100"), recnoOf(kCompany, kExpense));
    EXPECT_EQ(AccountChangeOutcome::SumTooWide, change.outcome);
    EXPECT_NE(std::string::npos, change.message.text.find("GL105"));
    EXPECT_EQ(before, snapshot());
}

class FailingLastTableTest : public AccountCodeRewriteTest {
  protected:
    void SetUp() override {
        refuseLastTable_ = true;
        AccountCodeRewriteTest::SetUp();
    }
};

TEST_F(FailingLastTableTest, AFailureAtTheLastTableLeavesEveryTableAsItWas) {
    post(FiscalYear::Current, kExpense, kBank, "3.00");
    addRow("zz001", {{"zz100", text(kCompany)}, {"zz101", text(kExpense)}});
    const auto accounts = snapshot();
    const auto lines = rows("gl003");
    const auto integration = rows("gl005");
    try {
        renameAccount(*session_, kCompany, recnoOf(kCompany, kExpense), "5999");
        ADD_FAILURE() << "the refusing trigger did not stop the rename";
    } catch (const db::DbError& e) {
        EXPECT_EQ(1539, e.number());
    }
    EXPECT_FALSE(session_->inTransaction());
    EXPECT_EQ(accounts, snapshot());
    EXPECT_EQ(lines, rows("gl003"));
    EXPECT_EQ(integration, rows("gl005"));
}

// The helper's side of the race: "post <n>" posts n one-line batches to the
// account 4010 and answers how many were posted.
TORQ_CHILD(RenameRaceChild) {
    auto catalogue = testing::ledgerCatalogue();
    db::Installation installation(folder, catalogue, torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1", false);
    db::Session session(location);
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        int n = 0;
        if (command != "post" || !(words >> n)) return;
        int posted = 0;
        for (int i = 0; i < n; ++i) {
            GlBatch batch;
            batch.year = FiscalYear::Current;
            batch.period = 3;
            EntryLine l;
            l.date = Date::fromYmd(2024, 3, 1);
            l.type = "J/E";
            l.description = "RACE";
            l.debitAccount = "4010";
            l.debitAmount = amount("1.00");
            l.creditAccount = kBank;
            l.creditAmount = amount("1.00");
            batch.lines.push_back(l);
            PostingContext context;
            context.company = kCompany;
            context.userId = "CLERK";
            context.dealerType = "NV";
            context.retainedEarnings = kRetained;
            try {
                if (post_gl_batch(session, context, batch, {}).posted) ++posted;
            } catch (const db::DbError&) {
                // Waited too long for the rename's lock: not posted.
            }
        }
        torq::testing::reply(std::to_string(posted));
    });
}

TEST_F(AccountCodeRewriteTest, APostingRacingARenameEndsRenamedOrRefused) {
    addAccount(kCompany, "4010", "INCOME");
    for (int i = 0; i < 20; ++i) post(FiscalYear::Current, kBank, "4010", "1.00");
    torq::testing::ChildProcess child =
        torq::testing::startChild("RenameRaceChild", root_.string());
    child.post("post 40");
    const AccountChange change =
        renameAccount(*session_, kCompany, recnoOf(kCompany, "4010"), "4020");
    ASSERT_EQ(AccountChangeOutcome::Done, change.outcome);
    const int posted = std::stoi(child.answer());
    ASSERT_EQ("0", child.send("post 5"));  // afterwards every posting is refused
    EXPECT_TRUE(child.finish());
    int underNew = 0;
    for (const auto& row : rows("gl003")) {
        if (row.at("gl300").asString() != "ABC  ") continue;
        EXPECT_NE("4010    ", row.at("gl301").asString());
        if (row.at("gl301").asString() == "4020    ") ++underNew;
    }
    EXPECT_EQ(20 + posted, underNew);
    EXPECT_TRUE(checkPeriodTotals(*session_, kCompany, FiscalYear::Current).periods.empty());
}

}  // namespace
}  // namespace torq::ledger

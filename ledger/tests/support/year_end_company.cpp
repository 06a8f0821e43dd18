// The three-company folder of the month-end and year-end tests.
#include "year_end_company.h"

#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "ledger/ledger_tables.h"
#include "ledger/post_gl_batch.h"
#include "platform/db/cursor.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace torq::ledger::year_end_testing {

namespace fs = std::filesystem;

// Declares each table that build() fills and dump() lists. A table added to either needs its
// declaration here first.
std::shared_ptr<db::Catalogue> yearEndCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    shell::declareSettingsTables(*catalogue);
    torq::testing::declareRoomTables(
        *catalogue, {torq::testing::RoomTables::Vehicles, torq::testing::RoomTables::Payables,
                     torq::testing::RoomTables::Statements});
    return catalogue;
}

Decimal amount(const char* text) {
    return Decimal::parse(text);
}

// Pads on the right with blanks up to `width`; a longer text comes back whole, never cut.
// Character fields are compared and sought at full width here, so "ABC" becomes "ABC  " for a
// company of five places and no longer matches the start of "ABCD ".
std::string padded(const std::string& text, size_t width) {
    std::string out = text;
    if (out.size() < width) out.resize(width, ' ');
    return out;
}

// The order matters: the installation needs the folder and the catalogue, the location needs the
// installation, and the session needs the location.
void YearEndTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "torq-year-end-XXXXXX").string();
    // mkdtemp writes the final name over the X's in `pattern`, so root_ may be set only after it.
    // If it fails, the assertion leaves SetUp with the members still empty, which TearDown copes
    // with.
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    root_ = pattern;
    catalogue_ = yearEndCatalogue();
    installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, true));
    location_.emplace(*installation_, "LOC1", true);
    session_ = std::make_unique<db::Session>(*location_);
}

// Lets go in the reverse order of SetUp, and removes the folder only once nothing of the fixture
// is open on it.
void YearEndTest::TearDown() {
    session_.reset();
    location_.reset();
    installation_.reset();
    // With an error code a folder that cannot be removed does not throw, so it does not fail the
    // test.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

// The caller owns the session, which works on the same location_ as session_. TearDown knows
// nothing of it, so it should be gone before the test body ends.
std::unique_ptr<db::Session> YearEndTest::newSession() const {
    return std::make_unique<db::Session>(*location_);
}

// The date is fixed, not the clock's, and is the one YearEndChild uses, so a run in this process
// and one in the child work with the same day.
PeriodEndContext YearEndTest::context(const std::string& user, const std::string& access) const {
    PeriodEndContext c;
    c.company = kCompany;
    c.userId = user;
    c.accessOptions = access;
    c.today = Date::fromYmd(2025, 1, 3);
    return c;
}

// Opens and closes the table under the alias "fixture" for each row, so no caller may hold that
// alias open across a call. markDeleted relies on the cursor standing on the row just appended.
void YearEndTest::append(const std::string& table, const db::FieldValues& values, bool deleted) {
    db::Cursor& c = session_->use(table, "fixture");
    c.append(values);
    if (deleted) c.markDeleted();
    session_->close("fixture");
}

namespace {

// Text keeps its decimals through parse; whole numbers take the overload below. A literal 0 would
// fit both overloads equally and not compile.
Value num(const char* text) {
    return Value::numeric(Decimal::parse(text));
}
Value num(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
Value chr(const std::string& text) {
    return Value::character(text);
}

// Gives the amount to each side whose account is named; an empty account leaves that side's amount
// unset. The date is in May 2024 whatever year and period the batch has, so those two come from
// the batch alone.
EntryLine entry(const std::string& debit, const std::string& credit, const char* value, int day) {
    EntryLine l;
    l.date = Date::fromYmd(2024, 5, day);
    l.type = "J/E";
    l.description = "FIXTURE LINE";
    l.debitAccount = debit;
    l.creditAccount = credit;
    if (!debit.empty()) l.debitAmount = amount(value);
    if (!credit.empty()) l.creditAmount = amount(value);
    return l;
}

}  // namespace

// Settings, charts and rates go in first because the postings further down need the accounts. Rows
// that no posting produces are written straight into their tables after that. Call it once per
// test: nothing here clears earlier rows.
void YearEndTest::build(const FixtureShape& shape) {
    // The only row of de001, which fiscalYear() reads back through de1g7.
    append("de001", {{"de100", chr(kCompany)}, {"de1g6", num(12)}, {"de1g7", num(kFiscalYear)}});
    std::vector<std::string> companies = {kCompany, kOtherCompanies[0], kOtherCompanies[1]};
    for (const std::string& company : companies) {
        // The type of kSales has a blank on either side, unlike the other types, so a comparison
        // with "INCOME" that does not trim would miss the account.
        const struct {
            const char* code;
            const char* type;
        } chart[] = {{kBank, "CURRENT ASSETS"},
                     {kRetained, "SHAREHOLDER'S EQUITY"},
                     {kSales, " INCOME "},
                     {kExpense, "EXPENSE"},
                     {kEven, "EXPENSE"}};
        // The connected company's numbers differ from those of the other two (7 against 40, 12
        // against 45), and the five amounts from 77.00 down to 33.00 are all different, so a value
        // that lands in the wrong row or field can be told by its figure.
        for (const auto& a : chart)
            append("gl001", {{"gl100", chr(company)},
                             {"gl101", chr(a.code)},
                             {"gl102", chr(std::string("ACCOUNT ") + a.code)},
                             {"gl103", chr(a.type)},
                             {"gl153", num(company == kCompany ? 7 : 40)},
                             {"gl154", num(company == kCompany ? 12 : 45)},
                             {"gl1d9", num(company == kCompany ? 3 : 2)},
                             {"gl1e0", num(1)},
                             {"gl129", num("77.00")},
                             {"gl141", num("66.00")},
                             {"gl174", num("55.00")},
                             {"gl199", num("44.00")},
                             {"gl1c4", num("33.00")},
                             {"gl156", chr("CAN")}});
        // gl501 is what period() reads, and gl502 names the same account that the postings below
        // get as retained earnings.
        append("gl005", {{"gl500", chr(company)}, {"gl501", num(12)}, {"gl502", chr(kRetained)}});
        for (const char* currency : {"CAN", "USA"}) {
            db::FieldValues rate = {{"cr100", chr(company)},
                                    {"cr101", chr(currency)},
                                    {"cr102", num(currency[0] == 'C' ? "1.000000" : "1.350000")}};
            // Each rate carries its field number and its currency: cr104 is 0.104001 for CAN and
            // 0.104002 for USA, and cr163 of USA is 0.163002. A rate copied one field too far, or
            // from the other currency, therefore shows.
            for (int n = 104; n <= 163; ++n)
                rate.emplace_back("cr" + std::to_string(n),
                                  Value::numeric(Decimal::fromScaled(
                                      n * 1000 + (currency[0] == 'C' ? 1 : 2), 6)));
            append("cr001", rate);
        }
        append("su001", {{"su100", chr(company)}, {"su101", chr("S1")}, {"su167", num("123.45")}});
    }
    db::FieldValues flags;
    // The names run from gl801 to gl824, hence the zero put before numbers below 10. Only 1, 2, 13
    // and 20 are true.
    for (int n = 1; n <= 24; ++n)
        flags.emplace_back("gl8" + std::string(n < 10 ? "0" : "") + std::to_string(n),
                           Value::logical(n == 1 || n == 2 || n == 13 || n == 20));
    append("gl008", flags);

    // Statistics: period 1 with its last-year row, period 2 without.
    const auto statistics = [&](const std::string& company, const char* year, int p,
                                const char* v) {
        append("fs000", {{"fs100", chr(company)},
                         {"fs101", chr(year)},
                         {"fs102", num(p)},
                         {"fs103", num(v)},
                         {"fs299", num(v)}});
    };
    // The four values differ, so a row still tells where it came from after its year code has
    // changed. The third company gets no statistics at all.
    statistics(kCompany, "TY", 1, "11.00");
    statistics(kCompany, "LY", 1, "5.00");
    statistics(kCompany, "TY", 2, "22.00");
    statistics(kOtherCompanies[0], "TY", 1, "33.00");

    // Postings: last year and this year for the company, last year (and
    // this year, unless the reversal is to be possible) for the others.
    for (const std::string& company : companies) {
        // One context per company: the same batches go to all three ledgers, and only `company`
        // tells them apart.
        PostingContext poster;
        poster.company = company;
        poster.userId = "CLERK";
        poster.dealerType = "NV";
        poster.retainedEarnings = kRetained;
        poster.integrationOn = true;
        const auto post = [&](FiscalYear year, int period, std::vector<EntryLine> lines) {
            GlBatch batch;
            batch.year = year;
            batch.period = period;
            batch.lines = std::move(lines);
            const PostingResult r = post_gl_batch(*session_, poster, batch);
            // The assertion leaves only this lambda. A refused batch fails the test and names the
            // company, but build() carries on with the next one.
            ASSERT_TRUE(r.posted) << company;
        };
        // Without extra lines last year's income and expense net to 120.00 - 300.00 = -180.00,
        // credits being negative, and the bank gains the matching 180.00.
        post(FiscalYear::Previous, 3, {entry(kBank, kSales, "300.00", 1)});
        post(FiscalYear::Previous, 4, {entry(kExpense, kBank, "120.00", 2)});
        // The extra lines go round periods 9 to 12: i = 0 gives 9, i = 3 gives 12 and i = 4 gives
        // 9 again. Each is a batch of its own, so the time to build grows with the number asked
        // for.
        for (int i = 0; i < shape.extraLinesPerYear; ++i) {
            post(FiscalYear::SecondBack, 9 + i % 4, {entry(kBank, kSales, "1.25", 3)});
            post(FiscalYear::Previous, 9 + i % 4, {entry(kExpense, kBank, "2.50", 3)});
        }
        const bool current = company == kCompany || shape.futureAndOtherCurrent;
        if (current) {
            post(FiscalYear::Current, 5, {entry(kBank, kSales, "1000.00", 4)});
            post(FiscalYear::Current, 6, {entry(kExpense, kBank, "250.00", 5)});
            // Debited in period 7 and credited in period 8, kEven has two period totals that are
            // not zero and a year that is.
            post(FiscalYear::Current, 7, {entry(kEven, kBank, "10.00", 6)});
            post(FiscalYear::Current, 8, {entry(kBank, kEven, "10.00", 7)});
            for (int i = 0; i < shape.extraLinesPerYear; ++i)
                post(FiscalYear::Current, 9 + i % 4, {entry(kBank, kSales, "3.75", 8)});
        }
        // Inside the company loop, so all three companies get a future line when the flag is set.
        if (shape.futureAndOtherCurrent)
            post(FiscalYear::Future, 2, {entry(kBank, kSales, "50.00", 9)});
    }
    // No chart has kUnknown, so this line is written directly and its 25.00 is in no account's
    // totals.
    if (shape.futureAndOtherCurrent)
        append("gl007", {{"gl700", chr(kCompany)},
                         {"gl701", chr(kUnknown)},
                         {"gl702", num(1)},
                         {"gl704", Value::date(Date::fromYmd(2025, 1, 2))},
                         {"gl705", chr("J/E")},
                         {"gl706", chr("ACCOUNT NOBODY HAS")},
                         {"gl707", num("25.00")},
                         {"gl708", chr("000777")}});
    // The fourth year back of the company: a line with its total, so that
    // the chain to the third year holds.
    append("gl004x4", {{"gl400", chr(kCompany)},
                       {"gl401", chr(kBank)},
                       {"gl402", num(6)},
                       {"gl403", num(4)},
                       {"gl406", chr("FOUR YEARS BACK")},
                       {"gl407", num("4.00")}});
    {
        db::Cursor& c = session_->use("gl001", "fixture");
        c.setOrder("GL001A");
        // The key is the company in five places and the account in eight, "ABC  1000    ". The
        // order must be set before the seek, and replace() changes the row the seek found, which
        // the chart above has supplied.
        c.seek(padded(kCompany, 5) + padded(kBank, 8));
        // The two amounts cancel: 4.00 for the line just added and -4.00 against it, so the year
        // passes nothing on.
        c.replace({{"gl1b7", num("4.00")}, {"gl1b1", num("-4.00")}});
        session_->close("fixture");
    }
    // The oldest years: lines that the rollover drops or moves.
    for (const std::string& company : {std::string(kCompany), std::string(kOtherCompanies[0])}) {
        // In these three tables the amount equals the years back (9.00, 8.00, 5.00), so a moved
        // line can still be traced to its old table. They get no account totals, and the third
        // company has none of them.
        append("gl004x9", {{"gl400", chr(company)},
                           {"gl401", chr(kBank)},
                           {"gl402", num(1)},
                           {"gl403", num(1)},
                           {"gl406", chr("NINE YEARS BACK")},
                           {"gl407", num("9.00")}});
        append("gl004x8", {{"gl400", chr(company)},
                           {"gl401", chr(kBank)},
                           {"gl402", num(2)},
                           {"gl403", num(2)},
                           {"gl406", chr("EIGHT YEARS BACK")},
                           {"gl407", num("8.00")}});
        append("gl004x5", {{"gl400", chr(company)},
                           {"gl401", chr(kBank)},
                           {"gl402", num(5)},
                           {"gl403", num(5)},
                           {"gl406", chr("FIVE YEARS BACK")},
                           {"gl407", num("5.00")}});
    }
}

namespace {

// The mark comes first, so a deleted row and a live one with equal fields give different texts.
std::string rowText(const db::Cursor& c) {
    std::ostringstream out;
    out << (c.isDeleted() ? "*" : " ");
    for (int f = 0; f < c.fieldCount(); ++f) out << "|" << c.value(f);
    return out.str();
}

}  // namespace

// Compares by content alone. A table missing from the list below can change without any comparison
// of dumps noticing, so a table newly touched by the runs belongs in it.
DatabaseDump YearEndTest::dump() {
    DatabaseDump out;
    // Puts the session's settings back on leaving, so making deleted rows visible here does not
    // reach later reads of the test.
    db::Session::SettingsGuard guard(*session_);
    session_->setDeleted(false);
    for (const char* table : {"gl001", "gl003", "gl004", "gl004x2", "gl004x3", "gl004x4", "gl004x5",
                              "gl004x6", "gl004x7", "gl004x8", "gl004x9", "gl007", "gl005", "gl008",
                              "de001", "cr001", "su001", "fs000"}) {
        db::Cursor& c = session_->use(table, "dump");
        TableDump rows;
        for (c.goTop(); !c.eof(); c.skip()) rows.push_back(rowText(c));
        // Sorting takes the record order out of the comparison, while duplicates stay, so a row
        // written twice still counts as a difference.
        std::sort(rows.begin(), rows.end());
        out[table] = std::move(rows);
        session_->close("dump");
    }
    return out;
}

// A missing account adds a failure without stopping the test and returns an empty Value. The value
// is taken before the cursor closes.
Value YearEndTest::account(const std::string& company, const std::string& code,
                           const std::string& field) {
    db::Cursor& c = session_->use("gl001", "look");
    c.setOrder("GL001A");
    Value v;
    if (c.seek(padded(company, 5) + padded(code, 8)))
        v = c.value(field);
    else
        ADD_FAILURE() << "no account " << company << " " << code;
    session_->close("look");
    return v;
}

std::vector<std::map<std::string, Value>> YearEndTest::allRows(const std::string& table,
                                                               bool withDeleted) {
    db::Session::SettingsGuard guard(*session_);
    // The setting hides deleted rows when true, hence the negation. The guard above restores it.
    session_->setDeleted(!withDeleted);
    db::Cursor& c = session_->use(table, "rows");
    std::vector<std::map<std::string, Value>> out;
    for (c.goTop(); !c.eof(); c.skip()) {
        auto& row = out.emplace_back();
        for (int f = 0; f < c.fieldCount(); ++f) row[c.structure().fields[f].name] = c.value(f);
    }
    session_->close("rows");
    return out;
}

// Takes the table's first declared field as the company and compares it at its full five places,
// so "ABC" does not pick up rows of "ABCD" or "ABCE". Deleted rows are left out, as allRows() does
// by default.
std::vector<std::map<std::string, Value>> YearEndTest::companyRows(const std::string& table,
                                                                   const std::string& company) {
    std::vector<std::map<std::string, Value>> out;
    db::TableDecl decl;
    location_->companyDatabase()->findTable(table, decl);
    for (auto& row : allRows(table))
        if (row.at(decl.fields[0].name).asString() == padded(company, 5))
            out.push_back(std::move(row));
    return out;
}

// Before build() de001 has no row, and at(0) then throws instead of returning a made-up year.
int YearEndTest::fiscalYear() {
    return static_cast<int>(allRows("de001").at(0).at("de1g7").asDecimal().scaled(0));
}

// Returns from the first gl005 row of the company; 0 means it has none, as before build().
int YearEndTest::period(const std::string& company) {
    for (const auto& row : companyRows("gl005", company))
        return static_cast<int>(row.at("gl501").asDecimal().scaled(0));
    return 0;
}

}  // namespace torq::ledger::year_end_testing

// The document counters: each code's first number, wrap and variant by
// drawer, the give-back on a void, the cheque counter and the numbers shown
// before a draw.
#include "shell/counters.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"

namespace torq::shell {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder with one location and only the counter tables. Tests set a
// counter's last number with store(), draw through the functions under test and read the row back
// with stored(), so both the returned number and what was written are checked.
class CountersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp() replaces the six X characters in place, so it needs a writable buffer of this
        // exact ending. The finished name is then read from the same string.
        std::string pattern = (fs::temp_directory_path() / "torq-counters-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root_ = pattern;
        auto catalogue = std::make_shared<db::Catalogue>();
        declareCounterTables(*catalogue);
        // The order is fixed: the location is built on the installation and the session on the
        // location.
        installation_.emplace(root_, catalogue, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<db::Session>(*location_);
    }
    // Closes in the reverse order of SetUp() and only then removes the folder, so that no open
    // database still uses the files.
    void TearDown() override {
        session_.reset();
        location_.reset();
        installation_.reset();
        fs::remove_all(root_);
    }

    // Sets the stored last number of a counter, creating the row.
    void store(const std::string& company, const std::string& code, long long number) {
        db::Cursor& c = session_->use("bc001", "setup");
        c.setOrder("BC001A");
        if (c.seek(company + code))
            c.replace("bc102", number);
        else
            c.append({{"bc100", Value::character(company)},
                      {"bc101", Value::character(code)},
                      {"bc102", Value::numeric(Decimal::fromInt(number))}});
        // Closes the cursor it opened under a name of its own, so the next call can use that name
        // again.
        session_->close("setup");
    }

    // Reads the row directly, past the counter functions. No row gives nullopt, which tests need
    // to tell apart from a counter that holds a number.
    std::optional<long long> stored(const std::string& company, const std::string& code) {
        db::Cursor& c = session_->use("bc001", "look");
        c.setOrder("BC001A");
        std::optional<long long> out;
        if (c.seek(company + code)) out = c.integer("bc102");
        session_->close("look");
        return out;
    }

    fs::path root_;
    // Optional because these can only be built once SetUp() knows the folder. Each member depends
    // on the one before it, so the order of declaration matters for destruction as well.
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
};

// Runs each code from no row at all. For 002 the number shown is 10000, the draw gives 10000, the
// row then holds 10000, and the next draw gives 10001.
TEST_F(CountersTest, FirstDrawOfEachCodeCreatesItsRowWithTheFirstNumber) {
    const struct {
        const char* code;
        long long first;
    } cases[] = {{"001", 1000000}, {"002", 10000},   {"003", 1000000}, {"004", 1},
                 {"005", 1},       {"006", 1},       {"007", 1},       {"009", 1000000},
                 {"010", 1000000}, {"011", 1000000}, {"013", 100000},  {"014", 100000},
                 {"015", 100000},  {"016", 100000},  {"017", 10000},   {"021", 1},
                 {"022", 1},       {"025", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Shows the number before the draw. The draw after it must return the same one, which
        // proves that looking does not use a number up.
        EXPECT_EQ(c.first, nextCounterNumber(*session_, "AAAAA", c.code));
        EXPECT_EQ(c.first, draw_counter(*session_, "AAAAA", c.code));
        // The row holds the last number drawn, not the next one.
        EXPECT_EQ(c.first, stored("AAAAA", c.code));
        EXPECT_EQ(c.first + 1, draw_counter(*session_, "AAAAA", c.code));
    }
}

// Takes each counter over its upper limit. The number after the wrap differs by code, and for 002
// also by the screen that draws: 10000 for the journal entry and the payroll update, 10001
// elsewhere.
TEST_F(CountersTest, EachCodeWrapsAfterItsMaximum) {
    const struct {
        const char* code;
        Drawer drawer;
        long long maximum;
        // The first number after the maximum. It need not equal the first number of a new counter:
        // 004 starts at 1 but goes on at 100001.
        long long after;
    } cases[] = {
        {"002", Drawer::JournalEntry, 999999, 10000},
        {"002", Drawer::PayrollRegisterUpdate, 999999, 10000},
        {"002", Drawer::OtherScreen, 999999, 10001},
        {"004", Drawer::OtherScreen, 999999, 100001},
        {"009", Drawer::OtherScreen, 9999999, 1000001},
        {"010", Drawer::OtherScreen, 9999999, 1000001},
        {"011", Drawer::OtherScreen, 9999999, 1000001},
        {"013", Drawer::OtherScreen, 999999, 100001},
        {"014", Drawer::OtherScreen, 999999, 100001},
        {"015", Drawer::OtherScreen, 999999, 100000},
        {"016", Drawer::OtherScreen, 999999, 100000},
        {"017", Drawer::OtherScreen, 99999, 10000},
        {"021", Drawer::OtherScreen, 9999999, 2},
        {"022", Drawer::OtherScreen, 9999999, 2},
        {"025", Drawer::OtherScreen, 9999999, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " drawer " + std::to_string(int(c.drawer)));
        // One below the maximum, so the first draw still gives the maximum itself. For 017 the row
        // starts at 99998 and the draws give 99999, 10000 and 10001.
        store("AAAAA", c.code, c.maximum - 1);
        EXPECT_EQ(c.maximum, draw_counter(*session_, "AAAAA", c.code, c.drawer));
        // The number shown must already follow the wrap and the drawer, or a screen would announce
        // a number other than the one it draws.
        EXPECT_EQ(c.after, nextCounterNumber(*session_, "AAAAA", c.code, c.drawer));
        EXPECT_EQ(c.after, draw_counter(*session_, "AAAAA", c.code, c.drawer));
        // One more draw shows that the wrapped number was stored and that counting goes on from
        // there.
        EXPECT_EQ(c.after + 1, draw_counter(*session_, "AAAAA", c.code, c.drawer));
    }
}

// These codes pass the seven-digit limit at which others wrap and simply go on to eight digits.
TEST_F(CountersTest, CountersWithoutMaximumKeepGrowing) {
    for (const char* code : {"001", "003", "005", "006", "007"}) {
        SCOPED_TRACE(code);
        store("AAAAA", code, 9999999);
        EXPECT_EQ(10000000, draw_counter(*session_, "AAAAA", code));
    }
}

// AAAAB and the shorter AAAA have no rows yet and start at 10000. AAAA is also the beginning of
// AAAAA, so the row must be found by the whole company code and not by a prefix.
TEST_F(CountersTest, CompaniesDrawFromRowsOfTheirOwn) {
    store("AAAAA", "002", 20000);
    EXPECT_EQ(10000, draw_counter(*session_, "AAAAB", "002"));
    EXPECT_EQ(10000, draw_counter(*session_, "AAAA", "002"));
    EXPECT_EQ(20001, draw_counter(*session_, "AAAAA", "002"));
}

// Draws take part in the session's transaction. A rollback must undo both kinds of change: the
// raised number in an existing row, and the row created by a first draw.
TEST_F(CountersTest, ARolledBackUnitGivesItsNumbersBack) {
    store("AAAAA", "021", 41);
    session_->begin();
    EXPECT_EQ(42, draw_counter(*session_, "AAAAA", "021"));
    EXPECT_EQ(10000, draw_counter(*session_, "AAAAA", "002"));
    session_->rollback();
    EXPECT_EQ(41, stored("AAAAA", "021"));
    EXPECT_EQ(std::nullopt, stored("AAAAA", "002"));
    // Draws 42 a second time, so the undone document leaves no gap in the numbering.
    EXPECT_EQ(42, draw_counter(*session_, "AAAAA", "021"));
}

// A number can be given back only while it is the last one drawn. With 1000005 stored, voiding
// 1000004 changes nothing, since lowering the counter would hand out 1000005 twice. Voiding
// 1000005 lowers it to 1000004, and the next draw gives 1000005 again.
TEST_F(CountersTest, VoidingTheLastDocumentGivesItsNumberBack) {
    for (const char* code : {"009", "011"}) {
        SCOPED_TRACE(code);
        store("AAAAA", code, 1000005);
        EXPECT_FALSE(giveBackCounter(*session_, "AAAAA", code, 1000004));
        EXPECT_EQ(1000005, stored("AAAAA", code));
        EXPECT_TRUE(giveBackCounter(*session_, "AAAAA", code, 1000005));
        EXPECT_EQ(1000004, stored("AAAAA", code));
        EXPECT_EQ(1000005, draw_counter(*session_, "AAAAA", code));
    }
    // Without a row there is nothing to give back, and the call must not create one.
    EXPECT_FALSE(giveBackCounter(*session_, "BBBBB", "009", 1000000));
    EXPECT_EQ(std::nullopt, stored("BBBBB", "009"));
    // Code 002 has no give-back. This is an error by the caller and so throws, unlike a number
    // that is merely not the last.
    EXPECT_THROW(giveBackCounter(*session_, "AAAAA", "002", 10000), std::invalid_argument);
}

// This counter works the other way round from the drawn ones: its row holds the next number. The
// first read creates the row with 1, and setting it takes the last cheque used, so 4711 makes the
// next one 4712.
TEST_F(CountersTest, ChequeCounterHoldsTheNextChequeToPrint) {
    EXPECT_EQ(1, chequeCounter(*session_, "AAAAA"));
    EXPECT_EQ(1, stored("AAAAA", "023"));
    setChequeCounter(*session_, "AAAAA", 4711);
    EXPECT_EQ(4712, chequeCounter(*session_, "AAAAA"));
    // A lower number is accepted, so the counter can be set back.
    setChequeCounter(*session_, "AAAAA", 99);
    EXPECT_EQ(100, chequeCounter(*session_, "AAAAA"));
    // Beyond the range of 32 bits, which is why the counter has to be handled as a long long
    // throughout.
    setChequeCounter(*session_, "AAAAA", 9999999998LL);
    EXPECT_EQ(9999999999LL, chequeCounter(*session_, "AAAAA"));
}

// The cheque code 023 is refused here because it has functions of its own. The empty and the
// two-character code show that a malformed one is refused too, not filled up or matched in part.
TEST_F(CountersTest, CodesWithoutADrawRuleAreRefused) {
    for (const char* code : {"023", "008", "", "02"}) {
        SCOPED_TRACE(code);
        EXPECT_THROW(draw_counter(*session_, "AAAAA", code), std::invalid_argument);
    }
    // The refusal comes before anything is written, so no row is left behind.
    EXPECT_EQ(std::nullopt, stored("AAAAA", "023"));
}

}  // namespace
}  // namespace torq::shell

// The repair-order entry rules: the screen's argument letters and bodies,
// the line defaults and their override marks, the stocked marks, labour
// deletion, the browse filter, the checks of bad input, the header totals of
// saved documents of every type, and the save in one unit: new numbers,
// the conflict with another user's save, a document closed or removed
// meanwhile, a payables line, and two running copies saving at once or one
// killed during a save.
#include "service/ro_entry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "customers/customer_tables.h"
#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/child_process.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCompany = "SVC";
// A fixed day passed in as today, so results that depend on the date do not change with the clock.
const Date kDay = Date::fromYmd(2025, 3, 14);

Value text(const std::string& s) {
    return Value::character(s);
}
Value num(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
Decimal d(const char* s) {
    return Decimal::parse(s);
}

// Declares the tables that the entry rules, the seeds and the child process open. The fixture and
// the child both build their catalogue here, so the two processes agree on the layout of the files
// they share. A rule that starts using a table of another module needs that module's declaration
// added here.
std::shared_ptr<db::Catalogue> entryCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    customers::declareTables(*catalogue);
    vehicles::declareTables(*catalogue);
    parts::declareTables(*catalogue);
    ledger::declareTables(*catalogue);
    torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Payables});
    // Without a namespace in front this is the service module's own declareTables, the one that
    // adds the tables of this module.
    declareTables(*catalogue);
    return catalogue;
}

// The plain context that tests start from. The options are 200 characters of '0', so every option
// is off until a test sets one; option n sits at index n - 1. The child process uses the same
// context, so both copies save under the same company and rules.
OrderContext entryContext() {
    OrderContext c;
    c.company = kCompany;
    c.userId = "CLERK";
    c.country = "CAN";
    c.province = "ON";
    c.dealerType = "NV";
    c.options = std::string(200, '0');
    c.today = kDay;
    return c;
}

// A labour line with a typed amount and no hours or rate, so the expected totals follow straight
// from the amount given. The pay type is blank unless a test needs a warranty (WR) or internal
// (IN) line.
EntryLine labourLine(int line, const char* code, const char* amount, const char* payType = "",
                     const char* discount = "0") {
    return {0,
            {{"oe202", whole(line)},
             {"oe203", text(code)},
             {"oe205", num(amount)},
             {"oe216", num(discount)},
             {"oe217", text(payType)}}};
}
// oe302 holds the number of the labour line the part belongs to and oe303 its place under that
// line. Numbering, removal and the warranty totals go by this pair, so a part must name a labour
// line of the same document to survive a save. The price and the discount are per unit.
EntryLine partLine(int labour, int line, const char* part, long long quantity, const char* price,
                   const char* discount = "0") {
    return {0,
            {{"oe302", whole(labour)},
             {"oe303", whole(line)},
             {"oe304", text(part)},
             {"oe307", whole(quantity)},
             {"oe308", num(price)},
             {"oe316", num(discount)}}};
}
// A product line hangs on the document itself and names no labour line. Where a part follows the
// pay type of its labour line, a product follows the type of the document.
EntryLine productLine(int line, const char* part, long long quantity, const char* price,
                      const char* discount = "0") {
    return {0,
            {{"oe402", whole(line)},
             {"oe404", text(part)},
             {"oe407", whole(quantity)},
             {"oe408", num(price)},
             {"oe417", num(discount)}}};
}

// Opens a database on `root` and serves "save <number> <lines>" (the labour
// line count of document `number` set to `lines`, one parts line each,
// saved in one unit) and "new" (a new document saved), answering the number
// or the outcome.
TORQ_CHILD(RoEntryChild) {
    // The flag is false here and in reopen() because the folder already holds the database that
    // SetUp made; SetUp alone passes true.
    db::Installation installation(folder, entryCatalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    using torq::testing::reply;
    // Sent once the session is open. The parent waits for it before it posts a command, so the
    // time the child needs to start does not blur what the test measures.
    reply("ready");
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        if (command == "new") {
            EntryDocument doc = newEntryDocument(session, entryContext(), "RO");
            doc.header["oe106"] = text("WALKIN");
            doc.labour.push_back(labourLine(1, "BRAKES", "10.00"));
            // The null pointer says there is no earlier state to compare with. The number is drawn
            // inside the save, which is why the reply takes it from the result and not from doc.
            const EntrySave s = saveEntryDocument(session, entryContext(), "OEFORM", nullptr, doc);
            reply(s.kind == EntrySave::Kind::Saved ? s.number : "refused");
            return;
        }
        if (command == "close") {
            // Closes a document as the closing screen would, under its row lock.
            std::string given;
            words >> given;
            const std::string number = documentNumber(given.substr(0, 7));
            RepairOrderStore store(session, kCompany, Generation::current());
            // The order matters: the header is locked, changed and committed, and only then
            // unlocked. Unlocking before the commit would let another copy read the row as still
            // open and save over the closing.
            db::Session::Transaction unit(session);
            // Leaving here drops the transaction without a commit, and nothing has been written at
            // this point.
            if (!store.find(number)) {
                reply("gone");
                return;
            }
            store.header().lock();
            store.header().replace("oe147", "H");
            unit.commit();
            store.header().unlock();
            reply("closed");
            return;
        }
        std::string number;
        int lines = 0;
        // An unknown command or one without its two words gets no reply, so a parent that waits
        // for one runs into its time limit.
        if (command != "save" || !(words >> number >> lines)) return;
        // Read just before the save and handed over as its starting point, so the child's save is
        // compared with the stored state like that of a user.
        const auto original = loadEntryDocumentByNumber(session, kCompany, number.substr(0, 7));
        if (!original) {
            reply("gone");
            return;
        }
        // A copy, since the original must stay as it was read for the comparison in the save.
        EntryDocument doc = *original;
        doc.labour.clear();
        doc.parts.clear();
        // Every labour line of 10.00 gets one parts line of 2.00. For n lines the header must
        // therefore show 10 x n and 2 x n, and both line tables must hold n records; the test with
        // the killed child relies on this.
        for (int i = 1; i <= lines; ++i) {
            doc.labour.push_back(labourLine(i, "BRAKES", "10.00"));
            doc.parts.push_back(partLine(i, 1, "PAD", 1, "2.00"));
        }
        // Answered before the save starts, so the parent knows from when to count the delay until
        // it kills this process. A second reply follows when the save has come back.
        reply("saving");
        const EntrySave s = saveEntryDocument(session, entryContext(), "OEFORM", &*original, doc);
        reply(s.kind == EntrySave::Kind::Saved ? "saved" : "not saved");
    });
}

// Gives each test a fresh database in its own temporary folder, seeded with a few records, and
// short helpers to save, load and read documents. The database can be closed and opened again in
// the middle of a test, and child processes can work in the same folder.
class RoEntryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "torq-roentry-XXXXXX").string();
        // mkdtemp writes the real name over the X characters in place, so it needs the writable
        // buffer, and pattern holds the folder's path afterwards.
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root_ = pattern;
        catalogue_ = entryCatalogue();
        // The session works on the location and the location on the installation, so they are made
        // in this order and dropped in the opposite one.
        installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<db::Session>(*location_);
        // The defaults that new documents draw on. The 80.00 comes back as the labour rate in
        // oe135 and the 5 as the tax rate in oe143.
        put("de001", {{"de1b1", num("5")},
                      {"de1b2", num("8")},
                      {"de1c3", num("80.00")},
                      {"de1j7", num("30.00")}});
        put("de002", {});
        // Three parts with the same figures: list price 15.00, cost 10.00 and 8 on hand. Any other
        // part code in a test is meant to be unknown.
        for (const char* part : {"PAD", "OIL5", "FILTER"})
            put("pt001", {{"pt100", text(kCompany)},
                          {"pt101", text(part)},
                          {"pt102", text(std::string(part) + " PART")},
                          {"pt103", text("EA")},
                          {"pt107", num("15.00")},
                          {"pt111", whole(2)},
                          {"pt112", num("10.00")},
                          {"pt121", whole(8)}});
        // LOF has a description and no flags. TIRES also has the sublet flag in op104, so its
        // labour counts as sublet although its code does not say so.
        put("op001", {{"op100", text(kCompany)},
                      {"op101", text("LOF")},
                      {"op102", text("OIL AND FILTER CHANGE")}});
        put("op001", {{"op100", text(kCompany)},
                      {"op101", text("TIRES")},
                      {"op102", text("TIRE ROTATION")},
                      {"op104", Value::logical(true)}});
        // One valid advisor, technician, supplier and account. The checks of bad input use these
        // for the good values and codes not seeded here for the bad ones.
        put("sp003", {{"sp300", text(kCompany)}, {"sp301", text("A1")}});
        put("sp004", {{"sp400", text(kCompany)}, {"sp401", text("T1")}});
        put("su001", {{"su100", text(kCompany)}, {"su101", text("NAPA")}});
        put("gl001", {{"gl100", text(kCompany)}, {"gl101", text("4100")}});
        context_ = entryContext();
    }
    void TearDown() override {
        session_.reset();
        location_.reset();
        installation_.reset();
        std::error_code ec;
        // The error code form does not throw, so a folder that cannot be removed does not end the
        // test run.
        fs::remove_all(root_, ec);
    }

    // Adds one record and closes the cursor again, so the alias "seed" is free for the next call.
    void put(const char* table, const db::FieldValues& values) {
        session_->use(table, "seed").append(values);
        session_->close("seed");
    }
    // Drops session, location and installation and opens them again on the same folder. What a
    // test reads afterwards comes from the stored files and not from anything the earlier objects
    // kept. It also works when a test has already reset the session.
    void reopen() {
        session_.reset();
        location_.reset();
        installation_.reset();
        installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, false));
        location_.emplace(*installation_, "LOC1");
        session_ = std::make_unique<db::Session>(*location_);
    }

    // A document of `type` for a walk-in customer.
    EntryDocument document(const char* type = "RO") {
        // A last name alone counts as a customer, so no customer record is needed. Blank oe106 and
        // the save is refused for want of a customer.
        EntryDocument doc = newEntryDocument(*session_, context_, type);
        doc.header["oe106"] = text("WALKIN");
        return doc;
    }
    // Without an original there is nothing to compare with, so no conflict can arise. That suits a
    // new document and also putting an earlier one back, as the removal test does. With an
    // original, force decides whether another user's change since then stops the save.
    EntrySave save(const EntryDocument& doc, const EntryDocument* original = nullptr,
                   const char* form = "OEFORM", bool force = false) {
        return saveEntryDocument(*session_, context_, form, original, doc, force);
    }
    // Saves and reads the document back, so the caller gets the record number, the line records
    // and the computed header fields. It uses EXPECT because the ASSERT macros cannot be used in a
    // function that returns a value; after a failed save the caller gets an empty document.
    EntryDocument saved(EntryDocument doc) {
        const EntrySave s = save(doc);
        EXPECT_EQ(EntrySave::Kind::Saved, s.kind) << s.problem.message;
        auto back = loadEntryDocumentByNumber(*session_, kCompany, s.number);
        EXPECT_TRUE(back.has_value());
        return back ? *back : EntryDocument{};
    }
    // Counts the records of the whole table that are not marked deleted, whatever document they
    // belong to. Comparing the count with one document's lines therefore needs a test that stores
    // no other document.
    long long live(const char* table) {
        db::Cursor& c = session_->use(table, "count");
        long long n = 0;
        c.scan([&](db::Cursor& row) { n += !row.isDeleted(); });
        session_->close("count");
        return n;
    }
    // A field missing from the row reads as zero, so this cannot tell an absent field from a
    // stored 0. Tests that care about absence use count() on the row.
    Decimal field(const EntryRow& row, const char* name) {
        const auto it = row.find(name);
        return it == row.end() ? Decimal() : it->second.asDecimal();
    }
    std::string textOf(const EntryRow& row, const char* name) {
        const auto it = row.find(name);
        // Trimmed because a character field read from a table may be filled with blanks to its
        // width.
        return it == row.end() ? std::string() : std::string(utf8::trim(it->second.asString()));
    }
    bool mark(const EntryRow& row, const char* name) {
        // A missing mark reads as not set.
        const auto it = row.find(name);
        return it != row.end() && it->second.asBool();
    }

    fs::path root_;
    std::shared_ptr<db::Catalogue> catalogue_;
    // Kept in optionals so that reopen() can destroy and rebuild them in place. They stand before
    // session_, which is therefore destroyed first when the fixture goes.
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
    OrderContext context_;
};

// --- the argument and the body --------------------------------------------------

TEST(RoEntryArgument, EachLetterOpensItsWay) {
    struct Case {
        const char* argument;
        const char* form;
        EntryMode mode;
        const char* type;
        bool warrantyCredit;
        long long recno;
        const char* filter;
    };
    // After the first letter of an edit or read-only argument come eight digits of record number,
    // then an optional filter: "O00000007oe106 = 'SMITH'" opens record 7 with the filter oe106 =
    // 'SMITH'. N, O and 0 edit; H, 1 and V only read. For a new document the form picks the type,
    // PT on OE_PART and RO elsewhere, unless the argument asks for the warranty credit. Too few
    // digits, or letters among them, make the argument invalid and leave record 0.
    const Case cases[] = {
        {"A0000000000", "OEFORM", EntryMode::Add, "RO", false, 0, ""},
        {"A0000000000", "OE_RV", EntryMode::Add, "RO", false, 0, ""},
        {"A0000000000", "OE_PART", EntryMode::Add, "PT", false, 0, ""},
        {"A-WARRANTY-", "OEFORM", EntryMode::Add, "CR", true, 0, ""},
        {"N00000012", "OEFORM", EntryMode::Edit, "", false, 12, ""},
        {"O00000007oe106 = 'SMITH'", "OEFORM", EntryMode::Edit, "", false, 7, "oe106 = 'SMITH'"},
        {"000000003", "OE_AUTO", EntryMode::Edit, "", false, 3, ""},
        {"H00000004", "OEFORM", EntryMode::ReadOnly, "", false, 4, ""},
        {"100000005oe146 = 'RO'", "OEFORM", EntryMode::ReadOnly, "", false, 5, "oe146 = 'RO'"},
        {"V00000006", "OE_BOAT", EntryMode::ReadOnly, "", false, 6, ""},
        {"X00000001", "OEFORM", EntryMode::Invalid, "", false, 0, ""},
        {"N0000", "OEFORM", EntryMode::Invalid, "", false, 0, ""},
        {"N0000ABCD", "OEFORM", EntryMode::Invalid, "", false, 0, ""},
        {"", "OEFORM", EntryMode::Invalid, "", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        const EntryArgument a = parseEntryArgument(c.argument, c.form);
        EXPECT_EQ(c.mode, a.mode);
        EXPECT_EQ(c.type, a.documentType);
        EXPECT_EQ(c.warrantyCredit, a.warrantyCredit);
        EXPECT_EQ(c.recno, a.recno);
        EXPECT_EQ(c.filter, a.filter);
    }
}

TEST(RoEntryArgument, TheBodyFollowsTheDocumentTypeAndTheDealerType) {
    struct Case {
        const char *type, *dealer;
        bool partsOnly, vehicleWords;
        const char* search;
    };
    // The two halves of the body depend on different inputs. PT and RT have parts only, whatever
    // the dealer; the dealer types RV and MA bring the vehicle words and the ve300rv search,
    // whatever the document. The row RT with RV has both at once.
    const Case cases[] = {
        {"RO", "NV", false, false, "ve300"},  {"RO", "RV", false, true, "ve300rv"},
        {"WR", "MA", false, true, "ve300rv"}, {"PT", "NV", true, false, "ve300"},
        {"RT", "RV", true, true, "ve300rv"},  {"IN", "UV", false, false, "ve300"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.dealer);
        const EntryBody b = entryBody(c.type, c.dealer);
        EXPECT_EQ(c.partsOnly, b.partsOnly);
        EXPECT_EQ(c.vehicleWords, b.vehicleWords);
        EXPECT_EQ(c.search, stockVehicleSearch(c.dealer));
    }
    EXPECT_EQ((std::vector<std::string>{"PT", "RT"}), allowedDocumentTypes("OE_PART"));
    // The same eight types that the header totals are checked with further down.
    EXPECT_EQ(8u, allowedDocumentTypes("OEFORM").size());
}

// --- the line defaults ------------------------------------------------------------

TEST_F(RoEntryTest, LabourAmountsDefaultFromHoursAndRateAndMarkAnOverride) {
    struct Case {
        const char *hours, *rate;
        std::optional<const char*> typed;
        const char *amount, *byHours, *rateAfter, *cost;
        bool overridden;
    };
    // A rate of 0 takes the default of 80.00, so 1.50 hours give 120.00, at a cost of 1.50 x 30.00
    // = 45.00. A given rate is kept. A typed 99.99 becomes the amount while oe208 still holds the
    // 120.00 by hours, and the difference sets the mark. In the last row the typed 21.45 equals
    // 0.33 x 65.00, so a typed amount is not an override in itself.
    const Case cases[] = {
        {"1.50", "0", std::nullopt, "120.00", "120.00", "80.00", "45.00", false},
        {"1.50", "100.00", std::nullopt, "150.00", "150.00", "100.00", "45.00", false},
        {"1.50", "0", "99.99", "99.99", "120.00", "80.00", "45.00", true},
        {"0.33", "65.00", "21.45", "21.45", "21.45", "65.00", "9.90", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hours) + " x " + c.rate);
        EntryRow line = {{"oe206", num(c.hours)}, {"oe207", num(c.rate)}};
        priceLabourLine(line, d("80.00"), d("30.00"),
                        c.typed ? std::optional<Decimal>(d(*c.typed)) : std::nullopt);
        EXPECT_EQ(d(c.amount), field(line, "oe205"));
        EXPECT_EQ(d(c.byHours), field(line, "oe208"));
        EXPECT_EQ(d(c.rateAfter), field(line, "oe207"));
        EXPECT_EQ(d(c.cost), field(line, "oe214"));
        EXPECT_EQ(c.overridden, mark(line, "oe210"));
    }
}

// An unknown code is allowed on a line, because labour need not have an operation record. Words
// the user has typed win over the description on file.
TEST_F(RoEntryTest, TheOperationDescriptionFillsOnlyAnEmptyOneAndUnknownCodesStay) {
    EntryRow known = {{"oe203", text("LOF")}};
    describeLabourLine(*session_, kCompany, known);
    EXPECT_EQ("OIL AND FILTER CHANGE", known["oe204"].asString());
    EntryRow typed = {{"oe203", text("LOF")}, {"oe204", text("MY OWN WORDS")}};
    describeLabourLine(*session_, kCompany, typed);
    EXPECT_EQ("MY OWN WORDS", typed["oe204"].asString());
    EntryRow unknown = {{"oe203", text("NOSUCH")}};
    describeLabourLine(*session_, kCompany, unknown);
    EXPECT_EQ("NOSUCH", unknown["oe203"].asString());
    // The field is not even added, so the row keeps no empty description.
    EXPECT_EQ(0u, unknown.count("oe204"));
}

TEST_F(RoEntryTest, PartPricesDefaultFromThePartAndMarkAnOverride) {
    struct Case {
        RoTable table;
        const char* payType;
        std::optional<const char*> typed;
        const char *price, *defaultPrice;
        bool overridden;
    };
    // List 15.00, cost 10.00; option 18 puts warranty lines at cost.
    context_.options[17] = '1';
    // The mark depends on the typed price differing from the default, not on its being typed:
    // 15.00 against a default of 15.00 stays unmarked. On the warranty line the option changes the
    // default itself, so both price and default are 10.00 and no override is shown.
    const Case cases[] = {
        {RoTable::Parts, "", std::nullopt, "15.00", "15.00", false},
        {RoTable::Parts, "", "12.50", "12.50", "15.00", true},
        {RoTable::Parts, "", "15.00", "15.00", "15.00", false},
        {RoTable::Parts, "WR", std::nullopt, "10.00", "10.00", false},
        {RoTable::Products, "", std::nullopt, "15.00", "15.00", false},
        {RoTable::Products, "", "9.99", "9.99", "15.00", true},
    };
    for (const Case& c : cases) {
        // Parts and products follow the same rule under different field names, 3xx for parts and
        // 4xx for products; this flag picks the names.
        const bool parts = c.table == RoTable::Parts;
        SCOPED_TRACE(std::string(parts ? "parts " : "product ") + c.payType +
                     (c.typed ? *c.typed : ""));
        EntryRow line = {{parts ? "oe304" : "oe404", text("OIL5")}};
        pricePartsLine(*session_, context_, c.table, line, "RO", c.payType,
                       c.typed ? std::optional<Decimal>(d(*c.typed)) : std::nullopt);
        EXPECT_EQ(d(c.price), field(line, parts ? "oe308" : "oe408"));
        EXPECT_EQ(d(c.defaultPrice), field(line, parts ? "oe309" : "oe409"));
        EXPECT_EQ(c.overridden, mark(line, parts ? "oe311" : "oe411"));
        EXPECT_EQ("OIL5 PART", line[parts ? "oe305" : "oe405"].asString());
    }
}

TEST_F(RoEntryTest, TheLookUpShowsOnHandLessTheLine) {
    EXPECT_EQ(d("8"), onHandLessLine(*session_, kCompany, "PAD", d("0")));
    EXPECT_EQ(d("5"), onHandLessLine(*session_, kCompany, "PAD", d("3")));
    // Not held at zero: 8 on hand less 10 shows -2, which tells the user the line asks for more
    // than there is.
    EXPECT_EQ(d("-2"), onHandLessLine(*session_, kCompany, "PAD", d("10")));
    // An unknown part gives 0 and not -3, so the quantity is taken off only when the part is
    // found.
    EXPECT_EQ(d("0"), onHandLessLine(*session_, kCompany, "NOSUCH", d("3")));
}

TEST_F(RoEntryTest, LineNumbersFollowTheHighestStored) {
    EntryDocument doc = document();
    EXPECT_EQ(1, nextLineNumber(doc.labour, "oe202"));
    // The highest number need not stand last, and gaps are not filled: 1, 7 and 3 give 8, neither
    // 4 nor 2. Using a free lower number again could attach parts to the wrong labour line.
    doc.labour = {labourLine(1, "A", "1"), labourLine(7, "B", "1"), labourLine(3, "C", "1")};
    EXPECT_EQ(8, nextLineNumber(doc.labour, "oe202"));
    doc.parts = {partLine(1, 1, "PAD", 1, "1"), partLine(1, 4, "PAD", 1, "1"),
                 partLine(7, 9, "PAD", 1, "1")};
    EXPECT_EQ(5, nextLineNumber(doc.parts, "oe303", 1));
    EXPECT_EQ(10, nextLineNumber(doc.parts, "oe303", 7));
    EXPECT_EQ(1, nextLineNumber(doc.parts, "oe303", 3));
}

TEST_F(RoEntryTest, StockedMarksOnlyOnDocumentsThatCountStock) {
    struct Case {
        const char* type;
        bool warrantyCredit;
        bool counted;
    };
    // CR and RT take no stock whatever the flag says. The warranty credit flag in oe1f7 also
    // switches the marks off by itself, which the WR row shows.
    const Case cases[] = {{"RO", false, true},  {"IN", false, true},  {"PT", false, true},
                          {"CR", false, false}, {"RT", false, false}, {"CR", true, false},
                          {"WR", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EntryDocument doc = document(c.type);
        doc.header["oe1f7"] = Value::logical(c.warrantyCredit);
        doc.parts = {partLine(1, 1, "PAD", 1, "1")};
        EntryLine nonInventory = partLine(1, 2, "GASKET", 1, "1");
        // oe317 makes the second line a non-inventory one. It must stay unmarked even in the
        // documents whose other lines are marked.
        nonInventory.fields["oe317"] = Value::logical(true);
        doc.parts.push_back(nonInventory);
        doc.products = {productLine(1, "OIL5", 1, "1")};
        markStockedLines(doc);
        EXPECT_EQ(c.counted, mark(doc.parts[0].fields, "oe321"));
        EXPECT_FALSE(mark(doc.parts[1].fields, "oe321"));
        EXPECT_EQ(c.counted, mark(doc.products[0].fields, "oe423"));
    }
}

// --- new documents and totals ---------------------------------------------------------

TEST_F(RoEntryTest, ANewDocumentTakesTheSharedDefaults) {
    // The second advisor carries the user id of the context in sp304, so a new document must pick
    // B2 and not A1, which was seeded first.
    put("sp003", {{"sp300", text(kCompany)}, {"sp301", text("B2")}, {"sp304", text("CLERK")}});
    const EntryDocument doc = newEntryDocument(*session_, context_, "RO");
    EXPECT_EQ("RO", doc.header.at("oe146").asString());
    EXPECT_EQ(kDay, doc.header.at("oe102").asDate());
    EXPECT_EQ(d("80.00"), doc.header.at("oe135").asDecimal());
    EXPECT_EQ(d("5"), doc.header.at("oe143").asDecimal());
    EXPECT_EQ("B2", doc.header.at("oe133").asString());
    // Only an order made from an appointment starts "IN PROGRESS".
    EXPECT_EQ(0u, doc.header.count("oe1j0"));
    // No number yet: the field is absent until the save draws one.
    EXPECT_EQ(0u, doc.header.count("oe101"));
    const EntryDocument credit = newEntryDocument(*session_, context_, "CR", true);
    EXPECT_EQ("CR", credit.header.at("oe146").asString());
    EXPECT_TRUE(credit.header.at("oe1f7").asBool());
}

TEST_F(RoEntryTest, TheCustomerBoxFillsTheMirrorFieldsOrMakesTheDocumentInternal) {
    put("cu001", {{"cu100", text(kCompany)},
                  {"cu1d9", text("C-100")},
                  {"cu102", text("PAT")},
                  {"cu104", text("DOE")},
                  {"cu101", text("1HGCM82633A004352")},
                  {"cu106", text("12 MAIN ST")},
                  {"cu112", text("555-0100")},
                  {"cu117", text("pat@example.com")},
                  {"cu145", whole(2019)},
                  {"cu146", text("HONDA")},
                  {"cu173", text("A1")}});
    // Belongs to another company, so typing C-200 must find nobody although the record is in the
    // same table.
    put("cu001", {{"cu100", text("OTHER")}, {"cu1d9", text("C-200")}});
    put("ve001", {{"ve100", text("000000000000001")},
                  {"ve107", text("STOCKVIN1")},
                  {"ve110", text("SOLD")},
                  {"ve111", text("S1")}});
    struct Case {
        const char* typed;
        CustomerEntry outcome;
        const char *type, *customer, *address, *lastName, *vin;
    };
    // A plus sign asks for a stock vehicle by its id and turns the order into an internal one,
    // with the type IN, the customer [INTERNAL] and the vehicle's V.I.N. An exclamation mark
    // before a number is passed over. A name in brackets goes into oe154 as it stands; [INTERNAL]
    // typed this way leaves the type RO. The other outcomes leave the fields checked below as they
    // were in the new document.
    const Case cases[] = {
        {"C-100", CustomerEntry::Customer, "RO", "C-100", "12 MAIN ST", "DOE", "1HGCM82633A004352"},
        {"+000000000000001", CustomerEntry::Internal, "IN", "[INTERNAL]", "", "Account",
         "STOCKVIN1"},
        // The stock number is not the vehicle's id.
        {"+S1", CustomerEntry::NotFound, "RO", "", "", "", ""},
        {"?", CustomerEntry::NewCustomer, "RO", "", "", "", ""},
        {"!C-100", CustomerEntry::Customer, "RO", "C-100", "12 MAIN ST", "DOE",
         "1HGCM82633A004352"},
        {"[C.O.D.]", CustomerEntry::Special, "RO", "[C.O.D.]", "", "", ""},
        {"[INTERNAL]", CustomerEntry::Special, "RO", "[INTERNAL]", "", "", ""},
        {"C-999", CustomerEntry::NotFound, "RO", "", "", "", ""},
        {"C-200", CustomerEntry::NotFound, "RO", "", "", "", ""},  // another company's
        {"+999", CustomerEntry::NotFound, "RO", "", "", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EntryDocument doc = newEntryDocument(*session_, context_, "RO");
        EXPECT_EQ(c.outcome, enterCustomer(*session_, context_, doc, c.typed));
        EXPECT_EQ(c.type, textOf(doc.header, "oe146"));
        EXPECT_EQ(c.customer, textOf(doc.header, "oe154"));
        EXPECT_EQ(c.address, textOf(doc.header, "oe108"));
        EXPECT_EQ(c.lastName, textOf(doc.header, "oe106"));
        EXPECT_EQ(c.vin, textOf(doc.header, "oe103"));
    }
    EntryDocument doc = newEntryDocument(*session_, context_, "RO");
    ASSERT_EQ(CustomerEntry::Customer, enterCustomer(*session_, context_, doc, "C-100"));
    EXPECT_EQ("PAT", textOf(doc.header, "oe104"));
    EXPECT_EQ("555-0100", textOf(doc.header, "oe114"));
    EXPECT_EQ("HONDA", textOf(doc.header, "oe120"));
    EXPECT_EQ(Decimal::fromInt(2019), doc.header.at("oe119").asDecimal());
}

TEST_F(RoEntryTest, ANumberWithSeveralVehiclesIsFilledFromTheChosenOne) {
    // Each vehicle of a customer is a cu001 record of its own under the same customer number, so
    // two calls make a customer with two vehicles.
    const auto vehicle = [&](const char* vin, const char* make, bool deleted = false) {
        put("cu001", {{"cu100", text(kCompany)},
                      {"cu1d9", text("C-300")},
                      {"cu104", text("ROE")},
                      {"cu101", text(vin)},
                      {"cu146", text(make)}});
        if (deleted) {
            db::Cursor& c = session_->use("cu001", "gone");
            // A new record goes to the end of the table, so the record count is the number of the
            // one just appended.
            c.go(c.recordCount());
            c.markDeleted();
            session_->close("gone");
        }
    };
    vehicle("VIN-ONE", "FORD");
    // Placed between the two live ones, so its record number is that of the first vehicle plus
    // one, which a check below uses.
    vehicle("VIN-GONE", "AUDI", true);
    vehicle("VIN-TWO", "MAZDA");
    // The vehicle words of the customer's second record are wider than the
    // header's fields.
    put("cu003", {{"cu300", text(kCompany)},
                  {"cu301", text("C-300")},
                  {"cu3n4", text("GRAND TOURING EDITION XL")},
                  {"cu3p0", Value::logical(true)}});

    EntryDocument doc = newEntryDocument(*session_, context_, "RO");
    const EntryRow before = doc.header;
    EXPECT_EQ(CustomerEntry::Several, enterCustomer(*session_, context_, doc, "C-300"));
    // With several vehicles nothing is filled until one is chosen, so backing out of the choice
    // leaves the header as it was.
    EXPECT_EQ(before, doc.header);
    const std::vector<CustomerRecord> records =
        customerRecords(*session_, context_, "C-300", false);
    // The deleted vehicle is not offered, so an index in this list is not a record number. The
    // recno in the entry must be used to fill the header.
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ("VIN-ONE", utf8::trim(records[0].vin));
    EXPECT_EQ("MAZDA", records[1].make);

    ASSERT_TRUE(fillFromCustomerRecord(*session_, context_, records[1].recno, false, doc.header));
    EXPECT_EQ("VIN-TWO", textOf(doc.header, "oe103"));
    EXPECT_EQ("MAZDA", textOf(doc.header, "oe120"));
    EXPECT_EQ("C-300", textOf(doc.header, "oe154"));
    // Cut to the 15 characters of the header field: "GRAND TOURING EDITION XL" becomes "GRAND
    // TOURING E". The check of the document refuses a text wider than its field, so without the
    // cut the user would be stopped by words he did not type.
    EXPECT_EQ("GRAND TOURING E", textOf(doc.header, "oe1d1"));
    EXPECT_TRUE(doc.header.at("oe1d4").asBool());
    EXPECT_FALSE(checkEntryDocument(*session_, kCompany, "OEFORM", doc).has_value());
    // A deleted record, or one past the end, fills nothing.
    EntryDocument other = newEntryDocument(*session_, context_, "RO");
    EXPECT_FALSE(
        fillFromCustomerRecord(*session_, context_, records[0].recno + 1, false, other.header));
    EXPECT_FALSE(fillFromCustomerRecord(*session_, context_, 999, false, other.header));
    EXPECT_EQ("", textOf(other.header, "oe154"));
    // A parts invoice takes the same customer without his vehicle: the
    // V.I.N. box holds the customer number, and no vehicle words come.
    EntryDocument parts = newEntryDocument(*session_, context_, "PT");
    ASSERT_TRUE(fillFromCustomerRecord(*session_, context_, records[1].recno, false, parts.header));
    EXPECT_EQ("C-300", textOf(parts.header, "oe154"));
    EXPECT_EQ("C-300", textOf(parts.header, "oe103"));
    EXPECT_EQ("", textOf(parts.header, "oe120"));
    EXPECT_EQ("", textOf(parts.header, "oe1d1"));
}

TEST_F(RoEntryTest, ThePickedVehicleMakesTheOrderInternalOrFillsTheSoldVehicle) {
    // The vehicle in ve001 is in stock and the one in ve001h is history. They have different ids,
    // so a search in the wrong table finds nothing instead of the wrong vehicle.
    put("ve001", {{"ve100", text("000000000000007")},
                  {"ve107", text("STOCKVIN7")},
                  {"ve102", text("GMC")},
                  {"ve111", text("S7")}});
    put("ve001h", {{"ve100", text("000000000000008")},
                   {"ve107", text("SOLDVIN8")},
                   {"ve101", whole(2015)},
                   {"ve102", text("FORD")},
                   {"ve111", text("S8")}});
    struct Case {
        const char* answer;
        VehiclePick pick;
        const char *type, *customer, *vin, *make, *stock, *id;
    };
    // The first character of the answer names the table, a blank for ve001 and H for ve001h, and
    // the rest is the vehicle's id. A stock vehicle makes the order internal and replaces the
    // customer. A history vehicle fills the vehicle fields and leaves type and customer alone. An
    // id looked for in the other table changes nothing.
    const Case cases[] = {
        {" 000000000000007", VehiclePick::Internal, "IN", "[INTERNAL]", "STOCKVIN7", "GMC", "S7",
         "000000000000007"},
        {"H000000000000008", VehiclePick::Vehicle, "RO", "C-1", "SOLDVIN8", "FORD", "S8",
         "000000000000008"},
        {"", VehiclePick::None, "RO", "C-1", "", "", "", ""},
        {" 000000000000008", VehiclePick::None, "RO", "C-1", "", "", "", ""},  // sold: history
        {"H000000000000007", VehiclePick::None, "RO", "C-1", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EntryDocument doc = newEntryDocument(*session_, context_, "RO");
        // Set beforehand so that the test can see whether the pick keeps the customer or replaces
        // him.
        doc.header["oe154"] = text("C-1");
        EXPECT_EQ(c.pick, enterPickedVehicle(*session_, context_, doc, c.answer));
        EXPECT_EQ(c.type, textOf(doc.header, "oe146"));
        EXPECT_EQ(c.customer, textOf(doc.header, "oe154"));
        EXPECT_EQ(c.vin, textOf(doc.header, "oe103"));
        EXPECT_EQ(c.make, textOf(doc.header, "oe120"));
        EXPECT_EQ(c.stock, textOf(doc.header, "oe184"));
        EXPECT_EQ(c.id, textOf(doc.header, "oe1e0"));
    }
}

TEST_F(RoEntryTest, TheWorkedDocumentSavesAndTotalsThroughTheTaxRule) {
    EntryDocument doc = document();
    doc.header["oe189"] = num("12.50");
    doc.header["oe190"] = Value::logical(true);
    doc.header["oe138"] = num("20.00");
    doc.header["oe143"] = num("5");
    doc.header["oe144"] = num("10");
    // Taken off the whole document, apart from discounts on single lines. No line here has one, so
    // the stored oe167 is this 10.00 alone.
    doc.typedDiscount = d("10.00");
    doc.labour = {labourLine(1, "BRAKES", "200.00")};
    doc.parts = {partLine(1, 1, "PAD", 5, "20.00")};
    const EntrySave s = save(doc);
    ASSERT_EQ(EntrySave::Kind::Saved, s.kind) << s.problem.message;

    // From here on the figures come from what was written to disk.
    reopen();
    RepairOrderStore store(*session_, kCompany, Generation::current());
    ASSERT_TRUE(store.find(s.number));
    EXPECT_EQ(d("200.00"), store.header().decimal("oe150"));
    EXPECT_EQ(d("100.00"), store.header().decimal("oe151"));
    EXPECT_EQ(d("10.00"), store.header().decimal("oe167"));
    const auto back = loadEntryDocumentByNumber(*session_, kCompany, s.number);
    ASSERT_TRUE(back);
    const EntryTotals totals =
        recalcEntry(store.header(), entryLines(*session_, kCompany, *back), "RO", "",
                    back->typedDiscount, {"CAN", "ON ", std::string(150, '0')});
    // Labour 200.00 and parts 5 x 20.00 less the discount of 10.00, with the 20.00 of oe138 and
    // the 12.50 of oe189 added, make 322.50. With 5% and 10% of tax that is 370.875, which shows
    // as 370.88.
    EXPECT_EQ(d("370.88"), totals.taxes.invoiceTotal);
    EXPECT_EQ(d("10.00"), back->typedDiscount);
}

TEST_F(RoEntryTest, EveryDocumentTypeKeepsItsHeaderEqualToItsLines) {
    for (const char* type : {"RO", "WR", "WH", "CR", "DR", "IN", "PT", "RT"}) {
        SCOPED_TRACE(type);
        EntryDocument doc = document(type);
        // The four labour lines differ in what sorts them: a plain one, a warranty line whose code
        // names it as lube, an internal one whose operation is sublet, and one with a discount of
        // 5.00. Each of the first three also has a parts line under it.
        doc.labour = {labourLine(1, "BRAKES", "100.00"), labourLine(2, "LUBE OIL", "30.00", "WR"),
                      labourLine(3, "TIRES", "45.00", "IN"),
                      labourLine(4, "DIAG", "60.00", "", "5.00")};
        doc.parts = {partLine(1, 1, "PAD", 2, "20.00"), partLine(2, 1, "OIL5", 5, "6.00", "1.00"),
                     partLine(3, 1, "FILTER", 1, "9.99")};
        doc.products = {productLine(1, "OIL5", 3, "7.25")};
        const EntryDocument back = saved(doc);
        // Quantity times price for parts and products, before discounts: 2 x 20.00, 5 x 6.00, 1 x
        // 9.99 and 3 x 7.25. With the labour this comes to 336.74.
        const Decimal gross = d("100.00") + d("30.00") + d("45.00") + d("60.00") + d("40.00") +
                              d("30.00") + d("9.99") + d("21.75");
        // The four header fields split the gross between them. An amount counted twice or missed
        // would upset the sum, whichever field a line falls into.
        EXPECT_EQ(gross, field(back.header, "oe150") + field(back.header, "oe151") +
                             field(back.header, "oe152") + field(back.header, "oe186"));
        EXPECT_EQ(d("30.00"), field(back.header, "oe152"));  // by its name
        EXPECT_EQ(d("45.00"), field(back.header, "oe186"));  // by its operation's sublet flag
        EXPECT_EQ(d("45.00"), field(back.header, "oe1c1"));
        // Parts their labour line's warranty, products the document's.
        EXPECT_EQ(d(std::string(type) == "WR" ? "51.75" : "30.00"), field(back.header, "oe196"));
        // The line discounts added up: 5.00 on the fourth labour line, and 1.00 on each of five
        // units of oil.
        EXPECT_EQ(d("10.00"), field(back.header, "oe167"));
    }
}

TEST_F(RoEntryTest, OnlyTheWholeOperationCodeTakesItsFlags) {
    EntryDocument doc = document();
    // TIRE is shorter and TIRESX longer than the code on file, so a match on the beginning alone
    // would give them the sublet flag wrongly. SUBLET GLASS has no operation record and is classed
    // by its name.
    doc.labour = {labourLine(1, "TIRES", "10.00"), labourLine(2, "TIRE", "10.00"),
                  labourLine(3, "TIRESX", "10.00"), labourLine(4, "SUBLET GLASS", "10.00")};
    const RoLines lines = entryLines(*session_, kCompany, doc);
    ASSERT_EQ(4u, lines.labour.size());
    EXPECT_EQ(LabourClass::Sublet, lines.labour[0].kind);
    EXPECT_EQ(LabourClass::Labour, lines.labour[1].kind);
    EXPECT_EQ(LabourClass::Labour, lines.labour[2].kind);
    EXPECT_EQ(LabourClass::Sublet, lines.labour[3].kind);
}

// --- removals ----------------------------------------------------------------

TEST_F(RoEntryTest, DeletingALabourLineDeletesItsPartsLines) {
    EntryDocument doc = document();
    doc.labour = {labourLine(1, "BRAKES", "100.00"), labourLine(2, "LOF", "40.00")};
    doc.parts = {partLine(1, 1, "PAD", 2, "20.00"), partLine(2, 1, "OIL5", 5, "6.00"),
                 partLine(2, 2, "FILTER", 1, "9.99")};
    const EntryDocument stored = saved(doc);

    struct Case {
        int removed;
        long long labour, parts;
        const char* partsTotal;
    };
    const Case cases[] = {{2, 1, 1, "40.00"}, {1, 1, 2, "39.99"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        EntryDocument edit = stored;
        removeLabourLine(edit, c.removed);
        EXPECT_EQ(size_t(c.labour), edit.labour.size());
        EXPECT_EQ(size_t(c.parts), edit.parts.size());
        // The save drops the parts of a labour line that is gone even when
        // the caller left them in.
        EntryDocument leftIn = stored;
        std::erase_if(leftIn.labour, [&](const EntryLine& l) {
            return l.fields.at("oe202").asDecimal() == Decimal::fromInt(c.removed);
        });
        // Both ways must end in the same stored state: parts removed along with the line in
        // memory, and parts left for the save to drop.
        for (const EntryDocument* e : {&edit, &leftIn}) {
            // Read again for each save, because the put-back at the end of a round has written the
            // document since stored was loaded.
            const auto before = loadEntryDocumentByNumber(*session_, kCompany, stored.number);
            ASSERT_TRUE(before);
            ASSERT_EQ(EntrySave::Kind::Saved, save(*e, &*before, "OEFORM", true).kind);
            const auto back = loadEntryDocumentByNumber(*session_, kCompany, stored.number);
            ASSERT_TRUE(back);
            EXPECT_EQ(size_t(c.labour), back->labour.size());
            EXPECT_EQ(size_t(c.parts), back->parts.size());
            EXPECT_EQ(d(c.partsTotal), field(back->header, "oe151"));
            // Counted in the tables themselves, so lines that were taken out must not stay behind
            // as live records that no document shows.
            EXPECT_EQ(c.labour, live("oe002"));
            EXPECT_EQ(c.parts, live("oe003"));
            // Put the document back for the next round.
            ASSERT_EQ(EntrySave::Kind::Saved, save(stored, nullptr, "OEFORM", true).kind);
        }
    }
}

// --- bad input -----------------------------------------------------------------

TEST_F(RoEntryTest, BadInputNamesTheFieldAndWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(EntryDocument&)> spoil;
        const char* form;
        const char* field;
    };
    // The limits are tried just past the edge: a labour discount of 100.01 on a line of 100.00,
    // and a parts discount of 20.01 on a unit price of 20.00, not on the line's 40.00. Mileage out
    // may not be below mileage in. The case for the parts screen spoils nothing; there the form
    // itself refuses an RO document. A new check belongs here with one change that breaks it and
    // the field it should name.
    const Case cases[] = {
        {"no customer", [](EntryDocument& e) { e.header["oe106"] = text(""); }, "OEFORM", "oe154"},
        {"type not taken", [](EntryDocument& e) { e.header["oe146"] = text("XX"); }, "OEFORM",
         "oe146"},
        {"service type on the parts screen", [](EntryDocument&) {}, "OE_PART", "oe146"},
        {"too wide", [](EntryDocument& e) { e.header["oe106"] = text(std::string(21, 'W')); },
         "OEFORM", "oe106"},
        {"number too large", [](EntryDocument& e) { e.header["oe127"] = num("12345678"); },
         "OEFORM", "oe127"},
        {"labour discount below 0",
         [](EntryDocument& e) { e.labour[0].fields["oe216"] = num("-1.00"); }, "OEFORM", "oe216"},
        {"labour discount above its line",
         [](EntryDocument& e) { e.labour[0].fields["oe216"] = num("100.01"); }, "OEFORM", "oe216"},
        {"parts discount above its price",
         [](EntryDocument& e) { e.parts[0].fields["oe316"] = num("20.01"); }, "OEFORM", "oe316"},
        {"typed discount below 0", [](EntryDocument& e) { e.typedDiscount = d("-1"); }, "OEFORM",
         "oe167"},
        {"mileage out below in",
         [](EntryDocument& e) {
             e.header["oe127"] = whole(5000);
             e.header["oe128"] = whole(4999);
         },
         "OEFORM", "oe128"},
        {"fractional quantity", [](EntryDocument& e) { e.parts[0].fields["oe307"] = num("1.5"); },
         "OEFORM", "oe307"},
        {"zero quantity", [](EntryDocument& e) { e.products[0].fields["oe407"] = whole(0); },
         "OEFORM", "oe407"},
        {"negative quantity", [](EntryDocument& e) { e.parts[0].fields["oe307"] = whole(-2); },
         "OEFORM", "oe307"},
        {"negative price", [](EntryDocument& e) { e.parts[0].fields["oe308"] = num("-20.00"); },
         "OEFORM", "oe308"},
        {"negative product price",
         [](EntryDocument& e) { e.products[0].fields["oe408"] = num("-7.00"); }, "OEFORM", "oe408"},
        {"negative labour amount",
         [](EntryDocument& e) { e.labour[0].fields["oe205"] = num("-100.00"); }, "OEFORM", "oe205"},
        {"negative hours", [](EntryDocument& e) { e.labour[0].fields["oe206"] = num("-1"); },
         "OEFORM", "oe206"},
        {"negative unit cost", [](EntryDocument& e) { e.parts[0].fields["oe314"] = num("-1"); },
         "OEFORM", "oe314"},
        {"part not on file as a stocked line",
         [](EntryDocument& e) { e.parts[0].fields["oe304"] = text("NOSUCH"); }, "OEFORM", "oe304"},
        {"unknown supplier", [](EntryDocument& e) { e.products[0].fields["oe419"] = text("ACME"); },
         "OEFORM", "oe419"},
        {"unknown technician", [](EntryDocument& e) { e.labour[0].fields["oe212"] = text("T9"); },
         "OEFORM", "oe212"},
        {"unknown advisor", [](EntryDocument& e) { e.header["oe133"] = text("ZZ"); }, "OEFORM",
         "oe133"},
        {"unknown account", [](EntryDocument& e) { e.header["oe1e9"] = text("9999"); }, "OEFORM",
         "oe1e9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EntryDocument doc = document();
        // The document starts out acceptable, with codes that are on file, so the refusal can come
        // from nothing but the one thing the case spoils or from its form.
        doc.header["oe133"] = text("A1");
        doc.header["oe1e6"] = text("4100");
        doc.labour = {labourLine(1, "BRAKES", "100.00")};
        doc.labour[0].fields["oe211"] = text("T1");
        doc.parts = {partLine(1, 1, "PAD", 2, "20.00")};
        doc.parts[0].fields["oe318"] = text("NAPA");
        doc.products = {productLine(1, "OIL5", 1, "7.00")};
        c.spoil(doc);
        const EntrySave s = save(doc, nullptr, c.form);
        EXPECT_EQ(EntrySave::Kind::Refused, s.kind);
        EXPECT_EQ(c.field, s.problem.field);
        // The message names the field by its caption, never its internal name.
        EXPECT_EQ(std::string::npos, s.problem.message.find(c.field)) << s.problem.message;
        // A colon in the first place would mean that the caption in front of it is empty.
        EXPECT_NE(0u, s.problem.message.find(':')) << s.problem.message;
        if (std::string(c.what) == "no customer") {
            EXPECT_EQ("Customer number: a customer is required", s.problem.message);
        }
        // Checked in every round, so a refused save that left a header or a labour line behind
        // shows at the case that caused it.
        EXPECT_EQ(0, live("oe001"));
        EXPECT_EQ(0, live("oe002"));
    }
    // The same document without a fault saves, and a part not on file does
    // as a non-inventory line.
    EntryDocument good = document();
    good.parts = {partLine(1, 1, "NOSUCH", 1, "3.00")};
    // With this flag the unknown part is accepted; the case above with the same code and no flag
    // is refused.
    good.parts[0].fields["oe317"] = Value::logical(true);
    good.labour = {labourLine(1, "BRAKES", "100.00")};
    EXPECT_EQ(EntrySave::Kind::Saved, save(good).kind);
}

// --- the browse filter ----------------------------------------------------------

TEST_F(RoEntryTest, TheBrowseFilterTakesOnlyTheHeadersOwnFields) {
    db::Cursor& oe001 = session_->use("oe001", "filter_oe001");
    struct Case {
        const char* condition;
        bool accepted;
    };
    // A condition may use fields of oe001 and functions of the date and of text. It is refused
    // when it reaches into another table, with or without the table's name in front, when its
    // result is a number and not a yes or no, as with oe150 + 1, and when it breaks off. An empty
    // condition is accepted and means no filter.
    const Case cases[] = {{"oe146 = 'RO'", true},
                          {"oe118 >= DATE() AND oe102 <= DATE()", true},
                          {"oe102 >= DATE() - 30", true},  // dates relative to today
                          {"oe102 >= DATE() - DOW(DATE()) + 1", true},
                          {"oe102 >= GOMONTH(DATE(YEAR(DATE()), MONTH(DATE()), 1), -1)", true},
                          {"'FORD F' $ UPPER(ALLTRIM(oe120) + ' ' + ALLTRIM(oe121))", true},
                          {"oe102 - 30 >= cu001.cu159", false},
                          {"oe106 = 'SMITH' AND oe147 # 'H'", true},
                          {"", true},
                          {"cu001.cu106 = 'X'", false},
                          {"pt101 = 'PAD'", false},
                          {"oe150 + 1", false},
                          {"oe146 = ", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        const BrowseFilter f = checkBrowseFilter(c.condition, oe001);
        EXPECT_EQ(c.accepted, f.error.empty()) << f.error;
        // A refused condition comes back as empty text, so the wrong condition cannot be applied
        // by a caller that looks at the text alone.
        EXPECT_EQ(c.accepted ? c.condition : "", f.text);
    }
    session_->close("filter_oe001");
}

TEST_F(RoEntryTest, NextStaysInsideTheBrowseFilter) {
    // Saved in this order the documents take the numbers 1 to 5, so the three RO documents are 1,
    // 3 and 5, with others lying between them to be skipped.
    for (const char* type : {"RO", "IN", "RO", "WR", "RO"})
        saved([&] {
            EntryDocument doc = document(type);
            doc.labour = {labourLine(1, "BRAKES", "1.00")};
            return doc;
        }());
    db::Cursor& oe001 = session_->use("oe001", "browse");
    const BrowseFilter f = checkBrowseFilter("oe146 = 'RO'", oe001);
    ASSERT_TRUE(f.error.empty()) << f.error;
    oe001.setFilter(db::Condition(f.text));
    oe001.setOrder("OE001A");
    std::vector<std::string> seen;
    // goTop comes after the filter and the order are set, so the walk starts at the first record
    // that passes the filter, in the order of the numbers.
    for (oe001.goTop(); !oe001.eof(); oe001.skip()) seen.push_back(oe001.text("oe101"));
    EXPECT_EQ((std::vector<std::string>{"0000001", "0000003", "0000005"}), seen);
    session_->close("browse");
}

TEST(RoEntrySearch, TypedTextBecomesOneQuotedLiteral) {
    // The text is put in capitals and compared over as many characters as were typed, five here,
    // so the beginning of a name is enough.
    EXPECT_EQ("UPPER(LEFT(oe106, 5)) == \"SMITH\"", lastNameSearch("smith").value_or("?"));
    // An apostrophe does no harm inside double quotes. It must not end the literal, or the rest of
    // the name would be read as part of the expression.
    const std::string quoted = lastNameSearch("O'NEIL").value_or("?");
    EXPECT_EQ("UPPER(LEFT(oe106, 6)) == \"O'NEIL\"", quoted);
    // With both kinds of quotes in the text, square brackets are left to enclose it.
    const std::string both = lastNameSearch("A\"B'C").value_or("?");
    EXPECT_EQ("UPPER(LEFT(oe106, 5)) == [A\"B'C]", both);
    // This text holds a double quote, an apostrophe and a closing bracket, so no way of quoting is
    // left and no search is made.
    EXPECT_FALSE(lastNameSearch("A\"B'C]D[").has_value());
}

// --- the save ---------------------------------------------------------------------

TEST_F(RoEntryTest, NewDocumentsTakeTheirNumberFromTheCounterOnlyWhenSaved) {
    EntryDocument bad = document();
    bad.header["oe106"] = text("");
    // The refusal must come before a number is drawn; otherwise the next document would be 0000002
    // and the series would have a gap.
    EXPECT_EQ(EntrySave::Kind::Refused, save(bad).kind);
    EXPECT_EQ("0000001", save(document()).number);
    // The parts invoice from the other form continues the same series, so document types share one
    // counter.
    EXPECT_EQ("0000002", save(document("PT"), nullptr, "OE_PART").number);
    EXPECT_EQ(2, live("oe001"));
}

TEST_F(RoEntryTest, ASecondSaveFromTheSameStartIsAConflict) {
    EntryDocument doc = document();
    doc.labour = {labourLine(1, "BRAKES", "100.00")};
    const EntryDocument start = saved(doc);

    // Two users who opened the same document. The first save changes the stored state, so the
    // start that the second still holds no longer matches it.
    EntryDocument first = start, second = start;
    first.header["oe106"] = text("FIRST");
    second.header["oe106"] = text("SECOND");
    ASSERT_EQ(EntrySave::Kind::Saved, save(first, &start).kind);
    EXPECT_EQ(EntrySave::Kind::Conflict, save(second, &start).kind);
    // The refused save must have left the first user's name in place.
    auto back = loadEntryDocumentByNumber(*session_, kCompany, start.number);
    EXPECT_EQ("FIRST", textOf(back->header, "oe106"));
    // "No" keeps the edit: saving it over the other's goes by force.
    ASSERT_EQ(EntrySave::Kind::Saved, save(second, &start, "OEFORM", true).kind);
    back = loadEntryDocumentByNumber(*session_, kCompany, start.number);
    EXPECT_EQ("SECOND", textOf(back->header, "oe106"));
}

TEST_F(RoEntryTest, ADocumentClosedOrRemovedMeanwhileRefusesTheSave) {
    EntryDocument doc = document();
    doc.labour = {labourLine(1, "BRAKES", "100.00")};
    const EntryDocument start = saved(doc);
    EntryDocument edit = start;
    edit.header["oe106"] = text("CHANGED");

    db::Cursor& c = session_->use("oe001", "other");
    // The cursor stays on this record through the first save, so the same header can be reopened
    // and then removed below.
    c.go(start.recno);
    c.replace("oe147", "H");
    // Force overrides another user's edit but not a closing, so this is refused although force is
    // set.
    EntrySave s = save(edit, &start, "OEFORM", true);
    EXPECT_EQ(EntrySave::Kind::Closed, s.kind);
    EXPECT_EQ(kClosedMeanwhileMessage, s.problem.message);

    // Opened again first, so that the next refusal is due to the removal and not to the mark of a
    // closed document.
    c.replace("oe147", "");
    c.markDeleted();
    c.replace("oe100", "");
    session_->close("other");
    s = save(edit, &start, "OEFORM", true);
    EXPECT_EQ(EntrySave::Kind::Gone, s.kind);
    EXPECT_FALSE(loadEntryDocument(*session_, kCompany, start.recno).has_value());
    // The refused save neither added lines nor deleted any; the one labour line of the original is
    // still live.
    EXPECT_EQ(1, live("oe002"));
}

TEST_F(RoEntryTest, ALineUpdatedToPayablesCannotChange) {
    EntryDocument doc = document();
    doc.labour = {labourLine(1, "BRAKES", "100.00"), labourLine(2, "LOF", "40.00")};
    // Marks the first line as updated to payables. It is set before the first save, so the mark is
    // already part of the stored start that later saves are compared with.
    doc.labour[0].fields["oe225"] = Value::logical(true);
    const EntryDocument start = saved(doc);
    ASSERT_EQ(2u, start.labour.size());

    EntryDocument changed = start;
    changed.labour[0].fields["oe205"] = num("90.00");
    // The problem names the mark oe225 as the reason, not the amount that was changed.
    EXPECT_EQ("oe225", save(changed, &start).problem.field);
    EntryDocument removed = start;
    removeLabourLine(removed, 1);
    // Taking the line out counts as a change too.
    EXPECT_EQ(EntrySave::Kind::Refused, save(removed, &start).kind);
    // The other line may change.
    EntryDocument other = start;
    other.labour[1].fields["oe205"] = num("45.00");
    EXPECT_EQ(EntrySave::Kind::Saved, save(other, &start).kind);
}

// --- two running copies -------------------------------------------------------------

class RoEntryCopiesTest : public RoEntryTest {
  protected:
    std::string helperFolder() const { return root_.string(); }
};

TEST_F(RoEntryCopiesTest, TwoCopiesSavingNewDocumentsDrawDistinctNumbers) {
    // The parent gives up its own session, so the two children are the ones working on the
    // counter.
    session_.reset();
    std::set<std::string> numbers;
    {
        torq::testing::ChildProcess first =
            torq::testing::startChild("RoEntryChild", helperFolder());
        torq::testing::ChildProcess second =
            torq::testing::startChild("RoEntryChild", helperFolder());
        ASSERT_EQ("ready", first.answer(std::chrono::seconds(60)));
        ASSERT_EQ("ready", second.answer(std::chrono::seconds(60)));
        for (int i = 0; i < 10; ++i) {
            // Both commands are posted before either answer is read, so the two saves run at the
            // same time and compete for the counter. Waiting after each post would make them take
            // turns.
            first.post("new");
            second.post("new");
            numbers.insert(first.answer(std::chrono::seconds(60)));
            numbers.insert(second.answer(std::chrono::seconds(60)));
        }
    }
    // Ten rounds with two answers each. A number drawn twice would go into the set once and make
    // it smaller.
    EXPECT_EQ(20u, numbers.size());
    // Needed as well, because a single refusal would be a distinct text and the set would still
    // count twenty.
    EXPECT_EQ(0u, numbers.count("refused"));
}

TEST_F(RoEntryCopiesTest, TheOtherCopysSaveMakesOursAConflict) {
    EntryDocument doc = document();
    doc.labour = {labourLine(1, "BRAKES", "100.00")};
    const EntryDocument start = saved(doc);
    {
        torq::testing::ChildProcess other =
            torq::testing::startChild("RoEntryChild", helperFolder());
        ASSERT_EQ("ready", other.answer(std::chrono::seconds(60)));
        other.post("save " + start.number + " 3");
        // The replies come in this order. Waiting for the second one makes sure that the other
        // copy's save is complete before ours begins.
        ASSERT_EQ("saving", other.answer(std::chrono::seconds(60)));
        ASSERT_EQ("saved", other.answer(std::chrono::seconds(60)));
    }
    EntryDocument mine = start;
    // The other copy changed the lines and this edit changes a name, yet it is still a conflict:
    // the document is compared as a whole and the two edits are not merged.
    mine.header["oe106"] = text("MINE");
    EXPECT_EQ(EntrySave::Kind::Conflict, save(mine, &start).kind);
    // "Yes" reverts: the document read again is the other's.
    const auto reverted = loadEntryDocumentByNumber(*session_, kCompany, start.number);
    ASSERT_TRUE(reverted);
    EXPECT_EQ(3u, reverted->labour.size());
    EXPECT_EQ("WALKIN", textOf(reverted->header, "oe106"));
}

TEST_F(RoEntryCopiesTest, ASaveAfterTheOtherCopyClosedTheDocumentIsRefused) {
    EntryDocument doc = document();
    doc.labour = {labourLine(1, "BRAKES", "100.00")};
    const EntryDocument start = saved(doc);
    {
        torq::testing::ChildProcess other =
            torq::testing::startChild("RoEntryChild", helperFolder());
        ASSERT_EQ("ready", other.answer(std::chrono::seconds(60)));
        // The child closes the document in a process of its own, so our copy can learn of it only
        // from the stored header.
        ASSERT_EQ("closed", other.send("close " + start.number, std::chrono::seconds(60)));
    }
    EntryDocument mine = start;
    mine.labour[0].fields["oe205"] = num("150.00");
    // Even by force, the closed document takes no change.
    const EntrySave s = save(mine, &start, "OEFORM", true);
    EXPECT_EQ(EntrySave::Kind::Closed, s.kind);
    const auto back = loadEntryDocumentByNumber(*session_, kCompany, start.number);
    ASSERT_TRUE(back);
    // The amount from before the edit, so the refused save did not touch the line either.
    EXPECT_EQ(d("100.00"), field(back->labour[0].fields, "oe205"));
}

// A child is killed at varying moments of a save, and each time the stored document must be
// entirely the old one or entirely the new one: the header totals, the labour lines and the parts
// lines have to agree. The next round goes on from whatever state the last one left.
TEST_F(RoEntryCopiesTest, AKilledSaveLeavesTheDocumentWholeOrUnchanged) {
    EntryDocument doc = document();
    for (int i = 1; i <= 40; ++i) {
        doc.labour.push_back(labourLine(i, "BRAKES", "10.00"));
        doc.parts.push_back(partLine(i, 1, "PAD", 1, "2.00"));
    }
    const EntryDocument start = saved(doc);
    session_.reset();
    // A fixed seed gives the same delays on every run, though where in the save a kill falls still
    // depends on the machine.
    std::mt19937 random(6262);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        // Alternates between 120 and 40 lines, so a save that is completed usually changes the
        // count, and one that is cut short would show a number in between.
        const int lines = round % 2 ? 40 : 120;
        {
            torq::testing::ChildProcess child =
                torq::testing::startChild("RoEntryChild", helperFolder());
            ASSERT_EQ("ready", child.answer(std::chrono::seconds(60)));
            child.post("save " + start.number + " " + std::to_string(lines));
            ASSERT_EQ("saving", child.answer(std::chrono::seconds(60)));
            // Between 0 and 39 milliseconds after the child said it was about to save, so the kill
            // can fall before, during or after the writing.
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
            child.killHard();
        }
        // Opens the files afresh, as the next user would after a crash, and reads what the killed
        // process left.
        reopen();
        const auto back = loadEntryDocumentByNumber(*session_, kCompany, start.number);
        ASSERT_TRUE(back);
        const size_t n = back->labour.size();
        // Both counts are allowed in every round: the kill may come before the commit or after it,
        // and the state before the round may itself be either one.
        EXPECT_TRUE(n == 40 || n == 120) << n;
        EXPECT_EQ(n, back->parts.size());
        EXPECT_EQ(Decimal::fromInt(10 * long(n)), field(back->header, "oe150"));
        EXPECT_EQ(Decimal::fromInt(2 * long(n)), field(back->header, "oe151"));
        // No live labour lines may remain from the save that was cut short or from the document it
        // was replacing.
        EXPECT_EQ(long(n), live("oe002"));
        // Closed before the next child starts, so that the child works without a session of the
        // parent open beside it.
        session_.reset();
    }
    reopen();
}

}  // namespace
}  // namespace torq::service

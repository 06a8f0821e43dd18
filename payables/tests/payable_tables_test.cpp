// The thirteen payables and payroll bank tables: every field written and
// read back after a restart, the account marks and the secret bank account,
// the distribution line table against the register's fields, and the
// upgrade of a company database of the earlier layout with its rows kept.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <exception>
#include <set>

#include "framework/error_handler.h"
#include "framework/errorlog.h"
#include "framework/message_service.h"
#include "payables/distribution_lines.h"
#include "payables/payable_error.h"
#include "payables/payable_register.h"
#include "payables/payable_tables.h"
#include "payables/supplier_lookup.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/testing/test_database.h"
#include "platform/testing/full_values.h"
#include "shell/counters.h"
#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

// The two loops of the first test run over these names. A table added to the payables is not
// written and read back there until it is listed here.
const std::vector<std::string> kThirteen = {"su001", "pa001", "pa002",  "pa003", "pa004",
                                            "pa005", "pa006", "pa001h", "pa007", "pa008",
                                            "pa009", "gl00a", "py002"};

using torq::testing::fullValue;

// Adds nothing to the shared fixture; TEST_F takes the class name as the name of the test group,
// which keeps these tests apart from the register's.
class PayableTablesTest : public PayableTest {};

// The fields come from the catalogue and not from a list, so a field added to a declaration is
// covered without a change here.
TEST_F(PayableTablesTest, EveryFieldOfTheThirteenTablesComesBackAfterARestart) {
    std::map<std::string, db::FieldValues> written;
    for (const std::string& name : kThirteen) {
        const db::TableDecl* decl = catalogue_->find(db::DatabaseKind::Company, name);
        // This has to stop the test, because the declaration is used through the pointer in the
        // lines below.
        ASSERT_NE(nullptr, decl) << name;
        db::FieldValues values;
        int position = 0;
        // The position goes into each value along with the field, which helps to tell apart
        // neighbouring fields of the same type.
        for (const db::FieldDecl& f : decl->fields)
            values.emplace_back(f.name, fullValue(f, position++));
        session_->use(name, "write").append(values);
        // The alias is closed for each table, so that the next one can be opened under the same
        // name.
        session_->close("write");
        written[name] = values;
    }
    // From here on the values in the map are compared with what the reopened database returns, not
    // with anything the first session still held.
    reopen();
    for (const auto& [name, values] : written) {
        SCOPED_TRACE(name);
        db::Cursor& c = session_->use(name, "read");
        // One row is expected, so goTop() lands on the row written above. More or fewer rows would
        // make the field checks below meaningless, so the test stops.
        ASSERT_EQ(1, c.recordCount());
        c.goTop();
        for (const auto& [field, value] : values) EXPECT_EQ(value, c.value(field)) << field;
        session_->close("read");
    }
}

TEST_F(PayableTablesTest, TheTablesHaveTheirKeysAndTheBankAccountIsSecret) {
    // Keys that contain numbers turn them into text of a fixed width, so that text order follows
    // number order. With su115 at 30, STR(su115+100,4) gives " 130"; at -5 it gives "  95", which
    // sorts before it.
    const std::map<std::string, std::vector<std::pair<std::string, std::string>>> tags = {
        {"su001",
         {{"SU001A", "su100+su101"},
          {"SU001B", "su100+su102"},
          {"SU001T", "su100+IIF(su157,'1','0')+STR(su115+100,4)"}}},
        {"pa001",
         {{"PA001A", "pa100+pa101+pa102+pa103"},
          {"PA001B", "pa100+pa101+UPPER(pa109)"},
          {"PA001D", "pa100+pa101+UPPER(pa108)"},
          {"PA001S", "pa100+STR(pa119,7)"},
          {"PA001L", "pa100+pa103+pa101+pa102"},
          {"PA001U", "pa100+pa103+DTOS(pa115)+DTOS(pa105)"},
          {"PA001V", "pa100+pa103+DTOS(pa116)"}}},
        {"pa002",
         {{"PA002A", "pa200+pa201+pa202+pa203"},
          {"PA002B", "pa200+pa201+UPPER(pa209)"},
          {"PA002D", "pa200+pa201+UPPER(pa208)"},
          {"PA002S", "pa200+STR(pa219,7)"},
          {"PA002L", "pa200+pa203+pa201+pa202"}}},
        {"pa003", {{"PA003A", "pa300+pa301+pa302"}}},
        {"pa001h", {{"PA001A", "pa100+pa101+pa102"}}},
        {"pa007", {}},
        {"pa008", {{"PA008A", "pa800+pa801"}, {"PA008B", "pa802"}, {"PA008C", "DTOS(pa803)"}}},
        {"pa009", {{"PA009A", "pa900+pa901"}, {"PA009B", "pa902"}, {"PA009C", "DTOS(pa903)"}}},
        {"gl00a", {{"GL00AX1", "gla00+gla01"}}},
        {"py002", {{"PY002A", "py200"}}}};
    for (const auto& [table, expected] : tags) {
        const db::TableDecl* decl = catalogue_->find(db::DatabaseKind::Company, table);
        ASSERT_NE(nullptr, decl) << table;
        // The tags are collected in the order of their declaration and compared as whole lists, so
        // a missing, extra, renamed or moved tag fails. For pa007 the empty list states that it
        // has no tag.
        std::vector<std::pair<std::string, std::string>> have;
        for (const db::TagDecl& t : decl->tags) have.emplace_back(t.name, t.key);
        EXPECT_EQ(expected, have) << table;
    }
    const db::TableDecl* su001 = catalogue_->find(db::DatabaseKind::Company, "su001");
    // The check works both ways: su181 must be marked secret, and no other field of the supplier
    // table may be.
    for (const db::FieldDecl& f : su001->fields) EXPECT_EQ(f.name == "su181", f.secret) << f.name;
    // pa002 is pa001 under pa2 names, field for field.
    const db::TableDecl* pa001 = catalogue_->find(db::DatabaseKind::Company, "pa001");
    const db::TableDecl* pa002 = catalogue_->find(db::DatabaseKind::Company, "pa002");
    // Both counts must hold before the loop, which uses one index for the two field lists.
    ASSERT_EQ(size_t(kLineFieldCount), pa001->fields.size());
    ASSERT_EQ(pa001->fields.size(), pa002->fields.size());
    for (size_t i = 0; i < pa001->fields.size(); ++i) {
        // lineField gives the name for a position, in pa001 by default and in pa002 with true. A
        // field put into one table only, or at another position, breaks this pairing. Type, width
        // and decimals must agree as well, or a line could not go into history unchanged.
        EXPECT_EQ(lineField(int(i)), pa001->fields[i].name);
        EXPECT_EQ(lineField(int(i), true), pa002->fields[i].name);
        EXPECT_EQ(pa001->fields[i].type, pa002->fields[i].type);
        EXPECT_EQ(pa001->fields[i].width, pa002->fields[i].width);
        EXPECT_EQ(pa001->fields[i].decimals, pa002->fields[i].decimals);
    }
}

// Answers every box as closed and keeps its text.
class KeepBoxes : public framework::MessageService {
  public:
    // Returning an answer at once lets the error handler run to its end without a user in front of
    // it.
    int messageBox(const QString& text, int, const QString&) override {
        texts << text;
        return framework::mb::kAnswerCancel;
    }
    void notice(const QString& text, int) override { texts << text; }
    void beep() override {}
    // Boxes and notices share this list, so the test can search every text that was meant for the
    // user.
    QStringList texts;
};

// Provokes a real write error on the row that holds the account, passes it to the error handler,
// and then searches both outputs, the stored log and the shown texts, for parts of the number.
TEST_F(PayableTablesTest, TheBankAccountOfTheCurrentSupplierReachesNeitherTheErrorLogNorAMessage) {
    const std::string bank = "003-12345-987654321098";
    db::Cursor& su001 = session_->use("su001");
    su001.append({{"su100", Value::character(kCompany)},
                  {"su101", Value::character(kSupplier)},
                  {"su102", Value::character("ACME CO")},
                  {"su181", Value::character(bank)}});
    KeepBoxes boxes;
    // The handler gets the test's message service and the location whose error log is read further
    // down.
    framework::ErrorHandler::Setup setup;
    setup.messages = &boxes;
    setup.location = &*location_;
    framework::ErrorHandler handler(setup);
    // The row holding the account is current when a write to it fails:
    // the new text is wider than the field and carries the account too.
    framework::ErrorInfo info;
    // Declared outside the try block because the error is described inside the handler of the
    // exception but used after it.
    try {
        // The text joins the 22 characters of the account twice with a separator, 47 in all. A
        // careless error text that quoted the refused value would therefore reveal the account.
        su001.replace("su181", Value::character(bank + " / " + bank));
        ADD_FAILURE() << "a text wider than su181 was taken";
    } catch (const std::exception&) {
        // std::current_exception() gives the exception only while it is being handled, so the
        // description has to be made inside this block.
        info = framework::describeError(std::current_exception());
    }
    // The session and the cursor give the handler access to the current row, and so to the account
    // stored there. Without them the test would leave out the harder case.
    info.session = session_.get();
    info.cursor = &su001;
    handler.handleerror(info, false);
    // The refused write must leave the old value whole, neither cut off nor partly replaced.
    EXPECT_EQ(bank, su001.text("su181"));
    // The log is read through a session of its own, so what is checked is what was really stored.
    db::Session reader(*location_);
    db::Cursor& log = reader.use(framework::kErrorLogTable);
    ASSERT_EQ(1, log.recordCount());
    log.goTop();
    // The fields come from the structure of the log, so a text field added to it later is searched
    // too.
    for (const db::FieldDecl& f : log.structure().fields) {
        const Value v = log.value(f.name);
        if (!v.isText()) continue;
        // Two separate parts are looked for, so an account that was only partly hidden, or broken
        // up by other text, is still noticed.
        for (const char* part : {"987654321098", "12345"})
            EXPECT_EQ(std::string::npos, v.asString().find(part)) << f.name << ": " << v.asString();
    }
    for (const QString& text : boxes.texts)
        EXPECT_FALSE(text.contains("987654321098")) << text.toStdString();
}

TEST(DistributionLineTable, TheLinesPairTheirAccountAmountAndVehicleFields) {
    const struct {
        int line;
        const char* account;
        const char* amount;
        const char* vin;
        LinePanel panel;
        const char* label;
    } cases[] = {
        {1, "pa312", "pa313", "pa342", LinePanel::Ledger, "1."},
        {5, "pa320", "pa321", "pa350", LinePanel::Ledger, "5."},
        {6, "pa343", "pa333", "pa332", LinePanel::Ledger, "6."},
        {10, "pa351", "pa341", "pa340", LinePanel::Ledger, "10."},
        {11, "pa353", "pa354", "pa355", LinePanel::Ledger, "11."},
        {15, "pa365", "pa366", "pa367", LinePanel::Ledger, "15."},
        {16, "pa369", "pa370", "", LinePanel::LedgerPlus, "1."},
        {30, "pa397", "pa398", "", LinePanel::LedgerPlus, "15."},
        {31, "pa399", "pa3a0", "", LinePanel::LedgerPlus, "16."},
        {32, "pa3a1", "pa3a2", "", LinePanel::LedgerPlus, "17."},
        {38, "pa3b3", "pa3b4", "", LinePanel::LedgerPlus, "23."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const DistributionLine& l = distributionLine(c.line);
        EXPECT_EQ(c.line, l.number);
        // The table holds plain C strings, so the contents have to be compared; EXPECT_EQ would
        // compare the pointers.
        EXPECT_STREQ(c.account, l.account);
        EXPECT_STREQ(c.amount, l.amount);
        EXPECT_STREQ(c.vin, l.vin);
        EXPECT_EQ(c.panel, l.panel);
        EXPECT_STREQ(c.label, l.rowLabel);
    }
    EXPECT_EQ(AccountList::WithEquity, distributionLine(15).list);
    // The control name is the prefix followed by the field name in capitals, so pa3a1 becomes
    // cmbPA3A1.
    EXPECT_EQ("cmbPA3A1", controlName("cmb", distributionLine(32).account));
    EXPECT_STREQ("su161", distributionLine(5).defaultAccount);
    EXPECT_STREQ("su166", distributionLine(5).defaultPercent);
    // A line without a default from the supplier has an empty text here and not a null pointer, so
    // callers can test the first character.
    EXPECT_STREQ("", distributionLine(6).defaultAccount);
    // The number is used to reach into a table, so a bad one must be refused first. -1 is tried as
    // well as the two neighbours of the range.
    for (int outside : {0, 39, -1}) {
        try {
            distributionLine(outside);
            ADD_FAILURE() << outside;
        } catch (const PayableError& e) {
            EXPECT_EQ(Refusal::BadLine, e.refusal());
        }
    }
}

// Compares the line table with the declaration of the register. Two lines sharing a field would
// overwrite each other's value without an error, which is why repeated names are caught here.
TEST(DistributionLineTable, EveryLineFieldIsARegisterFieldOfItsKindAndNoneIsUsedTwice) {
    const db::TableDecl pa003 = registerTable();
    std::set<std::string> seen;
    int vehicles = 0;
    for (const DistributionLine& l : distributionLines()) {
        for (const char* f : {l.account, l.amount, l.vin}) {
            // An empty name means that the line has no vehicle field. It must not go into the set,
            // where the second such line would count as a repeat.
            if (!*f) continue;
            EXPECT_TRUE(seen.insert(f).second) << f;
            // A missing field gives a negative index. It has to stop the test here, since the cast
            // to size_t below would turn it into a huge position.
            ASSERT_GE(pa003.fieldIndex(f), 0) << f;
        }
        const auto& account = pa003.fields[size_t(pa003.fieldIndex(l.account))];
        EXPECT_EQ(Type::Character, account.type);
        EXPECT_EQ(8, account.width);
        EXPECT_TRUE(account.accountCode);
        const auto& amount = pa003.fields[size_t(pa003.fieldIndex(l.amount))];
        EXPECT_EQ(Type::Numeric, amount.type);
        EXPECT_EQ(10, amount.width);
        EXPECT_EQ(2, amount.decimals);
        if (l.hasVehicle()) {
            ++vehicles;
            EXPECT_EQ(17, pa003.fields[size_t(pa003.fieldIndex(l.vin))].width);
            // Vehicles appear only on the first panel, so a line moved to the other one must lose
            // its VIN field.
            EXPECT_EQ(LinePanel::Ledger, l.panel);
        }
    }
    EXPECT_EQ(kVehicleLines, vehicles);
    // A cross-check on the loop: 38 lines give 76 account and amount names, and the vehicle names
    // come on top of these.
    EXPECT_EQ(size_t(2 * kDistributionLines + kVehicleLines), seen.size());
}

// The layout of the earlier step: the journal entry's supplier and open
// item fields, the account fields and the vehicle cost's register fields.
std::shared_ptr<db::Catalogue> earlierCatalogue() {
    using F = db::FieldDecl;
    // The layout is written out by hand and not derived from today's declarations, because it has
    // to stay as it was when those change.
    auto c = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*c);
    db::TableDecl su001{
        "su001",
        {F::character("su100", 5), F::character("su101", 5), F::character("su102", 45),
         F::character("su107", 3), F::numeric("su115", 3, 0), F::character("su118", 8).addedIn(3),
         F::character("su158", 8).addedIn(3), F::character("su159", 8).addedIn(3),
         F::character("su160", 8).addedIn(3), F::character("su161", 8).addedIn(3),
         F::numeric("su167", 12, 2).addedIn(3), F::character("su106", 3).addedIn(4)},
        {{"SU001A", "su100+su101"}}};
    c->declare(db::DatabaseKind::Company, su001);
    db::TableDecl pa001{
        "pa001",
        {F::character("pa100", 5), F::character("pa101", 5), F::character("pa102", 7),
         F::character("pa103", 3), F::character("pa104", 3), F::date("pa105"),
         F::numeric("pa106", 10, 2), F::character("pa107", 3), F::character("pa109", 15),
         F::date("pa115"), F::character("pa108", 10).addedIn(4)},
        {{"PA001A", "pa100+pa101+pa102+pa103"}}};
    c->declare(db::DatabaseKind::Company, pa001);
    db::TableDecl pa002{"pa002", {}, {{"PA002A", "pa200+pa201+pa202+pa203"}}, 4};
    // The history table is made from pa001's fields by changing the front of the name: "pa109"
    // keeps its "09" and becomes "pa209".
    for (F f : pa001.fields) {
        f.name = "pa2" + f.name.substr(3);
        // The table itself arrives at step 4, with all its fields at once. A copied mark such as
        // the 4 on pa108 would describe the field in pa001, so it is reset.
        f.since = 1;
        pa002.fields.push_back(f);
    }
    c->declare(db::DatabaseKind::Company, pa002);
    db::TableDecl pa003{"pa003", {F::character("pa300", 5)}, {}, 3};
    for (const char* n :
         {"pa312", "pa314", "pa316", "pa318", "pa320", "pa343", "pa345", "pa347", "pa349", "pa351"})
        pa003.fields.push_back(F::character(n, 8));
    // pa342 is 15 characters wide here, while today's register gives a VIN field 17. The upgrade
    // therefore has to widen a field that already holds data as well as add new ones.
    for (F f : {F::character("pa301", 5), F::character("pa302", 7), F::date("pa303"),
                F::numeric("pa304", 10, 2), F::numeric("pa309", 10, 2), F::character("pa310", 3),
                F::numeric("pa313", 10, 2), F::character("pa322", 1), F::character("pa342", 15)})
        pa003.fields.push_back(f.addedIn(4));
    pa003.tags = {{"PA003A", "pa300+pa301+pa302"}};
    c->declare(db::DatabaseKind::Company, pa003);
    for (const char* t : {"pa004", "pa006", "pa007", "pa008", "pa009"}) {
        // The fifth character of the table name is its digit, so "pa004" gives the prefix "pa4"
        // and the fields pa400 and pa407, and "pa007" gives pa700 and pa713.
        const std::string p = std::string("pa") + t[4];
        std::vector<F> fields = {F::character(p + "00", 5)};
        if (t == std::string("pa006")) {
            fields.push_back(F::character("pa607", 8));
            fields.push_back(F::character("pa608", 8));
        } else {
            fields.push_back(F::character(p + (t == std::string("pa004") ? "07" : "13"), 8));
        }
        c->declare(db::DatabaseKind::Company, {t, fields, {}, 3});
    }
    // Puts the version just below the payables step, so that this step is still to be run when the
    // database is opened with today's catalogue.
    c->requireVersion(db::DatabaseKind::Company, kPayablesStep - 1);
    return c;
}

// Builds a company in the earlier layout, closes it, and opens the same directory with today's
// catalogue. The old rows are then read through the current payables functions, which also shows
// that the new tags cover rows written before the tags existed.
TEST(PayableSchema, ACompanyOfTheEarlierStepOpensUpgradedWithItsRowsKept) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    const std::vector<std::string> accounts = {"5100", "5110", "5120", "5130", "5140",
                                               "5150", "5160", "5170", "5180", "5190"};
    // Says which register line each of the ten accounts belongs to. The accounts are written by
    // field name and read back by line number, so a change in the line table shows as an account
    // on the wrong line.
    const std::vector<int> lineOfAccount = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    {
        // The inner block ends the session, the location and the installation before the second
        // opening, which needs the files with nothing of the first still open.
        db::Installation installation(root, earlierCatalogue(),
                                      torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        db::Cursor& pa003 = session.use("pa003");
        for (const char* control : {"1000001", "1000002"}) {
            db::FieldValues v = {{"pa300", Value::character(kCompany)},
                                 {"pa301", Value::character(kSupplier)},
                                 {"pa302", Value::character(control)},
                                 {"pa303", Value::date(day(2024, 2, 3))},
                                 {"pa304", Value::numeric(money("550.00"))},
                                 {"pa309", Value::numeric(money("550.00"))},
                                 {"pa310", Value::character("CAN")},
                                 {"pa313", Value::numeric(money("55.00"))},
                                 {"pa342", Value::character("STOCK-1234")}};
            for (size_t i = 0; i < accounts.size(); ++i)
                v.emplace_back(distributionLine(lineOfAccount[i]).account,
                               Value::character(accounts[i]));
            pa003.append(v);
        }
        session.use("su001").append({{"su100", Value::character(kCompany)},
                                     {"su101", Value::character(kSupplier)},
                                     {"su102", Value::character("ACME CO")},
                                     {"su115", Value::numeric(Decimal::fromInt(30))},
                                     {"su118", Value::character("5100")}});
        // The reference is stored in lower case, and this layout has no tag on it. Finding it
        // later by "ABC123" depends on the upgrade building PA001B over the existing row.
        session.use("pa001").append({{"pa100", Value::character(kCompany)},
                                     {"pa101", Value::character(kSupplier)},
                                     {"pa102", Value::character("1000001")},
                                     {"pa103", Value::character("  0")},
                                     {"pa104", Value::character("INV")},
                                     {"pa106", Value::numeric(money("550.00"))},
                                     {"pa109", Value::character("abc123")}});
        session.use("pa002").append({{"pa200", Value::character(kCompany)},
                                     {"pa201", Value::character(kSupplier)},
                                     {"pa202", Value::character("0999999")},
                                     {"pa203", Value::character("  0")},
                                     {"pa204", Value::character("INV")},
                                     {"pa208", Value::character("chq-77")},
                                     {"pa209", Value::character("old-ref")}});
        session.use("pa004").append(
            {{"pa400", Value::character(kCompany)}, {"pa407", Value::character("1000")}});
    }
    auto now = payableCatalogue();
    // The payables' last step is the supplier name's search; the payroll
    // tables of the same catalogue have had steps of their own since, so the
    // upgrade runs past the payables' own steps with their rows in place.
    EXPECT_LT(kSupplierNameSearchStep, now->version(db::DatabaseKind::Company));
    db::Installation installation(root, now, torq::testing::databaseOptions(root, false));
    db::Location location(installation, "LOC1");
    // Opening the location is what runs the upgrade; no separate call is made. The stored version
    // must then be that of the catalogue.
    EXPECT_EQ(now->version(db::DatabaseKind::Company), location.companyDatabase()->schemaVersion());
    db::Session session(location);
    for (const char* control : {"1000001", "1000002"}) {
        SCOPED_TRACE(control);
        const auto row = find_register_row(session, kCompany, kSupplier, control);
        ASSERT_TRUE(row);
        EXPECT_EQ(money("550.00"), row->total);
        EXPECT_EQ(day(2024, 2, 3), row->date);
        for (size_t i = 0; i < accounts.size(); ++i)
            EXPECT_EQ(accounts[i], row->line(lineOfAccount[i]).account) << i;
        EXPECT_EQ(money("55.00"), row->line(1).amount);
        EXPECT_EQ("STOCK-1234", row->line(1).vin);
        // Fields that the earlier layout lacked read as empty in the old rows, so an old document
        // does not look like a void placeholder.
        EXPECT_EQ("", row->voidMark);
        EXPECT_EQ("", row->line(38).account);
    }
    // The open item answers the new reference and cheque tags.
    const auto found = find_by_reference(session, kCompany, kSupplier, "ABC123");
    ASSERT_TRUE(found);
    EXPECT_EQ("1000001", found->document);
    // The old "  0" line is still counted, so the next payment on this document gets "  1" and not
    // the number of the document line.
    EXPECT_EQ("  1", next_line_number(session, kCompany, kSupplier, "1000001"));
    // The history rows kept answer the tags the step added.
    const auto settled = find_by_reference(session, kCompany, kSupplier, "Old-Ref");
    ASSERT_TRUE(settled);
    EXPECT_EQ("0999999", settled->document);
    EXPECT_EQ("pa002", settled->table);
    {
        db::Session::SettingsGuard guard(session);
        // With exact off, "CHQ-77" may match the start of the cheque field, which is wider. The
        // stored text is "chq-77", and the match comes from UPPER in the tag's key.
        session.setExact(false);
        db::Cursor& byCheque = session.use("pa002", "by_cheque");
        byCheque.setOrder("PA002D");
        EXPECT_TRUE(byCheque.seek(std::string("ABC  ACME CHQ-77")));
        session.close("by_cheque");
    }
    db::Cursor& su001 = session.use("su001");
    su001.goTop();
    EXPECT_EQ("ACME CO", su001.text("su102"));
    EXPECT_EQ("5100", su001.text("su118"));
    EXPECT_EQ("", su001.text("su181"));
    // The name tag the step made searched finds the name by a text inside it.
    const auto named = search_suppliers(session, kCompany, SupplierSearchBy::Name, "me c", false);
    // "me c" spans the end of one word and the start of the next in "ACME CO" and is in the other
    // case, so neither a search from the start of the name nor one by whole words would find it.
    ASSERT_EQ(1u, named.size());
    EXPECT_EQ(kSupplier, named[0].supplier);
    db::Cursor& pa004 = session.use("pa004");
    pa004.goTop();
    EXPECT_EQ("1000", pa004.text("pa407"));
    // A number field added by the upgrade reads as 0 in a row that was there before.
    EXPECT_EQ(0, pa004.integer("pa406"));
    // Apart from pa002, the earlier layout above does not declare these tables, so opening them
    // shows that the upgrade made them. Each gets an alias of its own because they stay open
    // together.
    for (const char* table : {"pa002", "pa005", "pa001h", "gl00a", "py002"})
        EXPECT_NO_THROW(session.use(table, std::string("probe_") + table)) << table;
    // The upgraded register takes a whole new document, every line filled.
    RegisterDocument d;
    d.row.company = kCompany;
    d.row.supplier = kSupplier;
    d.row.control = "1000003";
    // The total agrees with the lines filled below: 38 x 19.50 = 741.00.
    d.row.amount = d.row.total = money("741.00");
    for (const DistributionLine& l : distributionLines()) {
        d.row.line(l.number).account = "7" + std::to_string(100 + l.number);
        d.row.line(l.number).amount = money("19.50");
        if (l.hasVehicle())
            d.row.line(l.number).vin = "VIN000000000000" + std::to_string(10 + l.number);
    }
    d.reference = "NEW-1";
    const long long recno = add_register_document(session, d);
    // The same comparison as for a newly made register, now on an upgraded one: old and new fields
    // must take and return a full row alike.
    const auto back = register_row_at(session, recno);
    ASSERT_TRUE(back);
    RegisterRow expected = storedRow(d);
    expected.recno = recno;
    EXPECT_EQ(expected, *back);
}

}  // namespace
}  // namespace torq::payables

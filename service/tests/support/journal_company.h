// Test support for the repair-order journal: a company with the ledger, the
// customers, the vehicles and the service tables, its chart of the worked
// example's accounts, an integration record whose every required default
// is set, the operation code "TUNE" and writers of the worked example's
// repair order. Header-only, so the screen tests share it.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "customers/customer_tables.h"
#include "ledger/journal_host.h"
#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "service/repair_orders.h"
#include "service/ro_journal.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service::journal_testing {

// Provides a ready company in a temporary folder for tests of the repair-order journal.
// Constructing a JournalCompany opens the database and fills in accounts, defaults and a customer;
// the test then adds what else it needs, stores documents with write, and takes the journal's
// inputs from company, may and posting. Results come back through journal and field, which open
// sessions of their own, while the setup helpers share the member session. The account codes, the
// year and the customer recur in several helpers and must agree among them.
inline constexpr const char* kCompany = "SRV";
inline constexpr int kYear = 2024;

inline Value text(const std::string& s) {
    return Value::character(s);
}
inline Value money(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
inline Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
inline Date day(int y, int m, int d) {
    return Date::fromYmd(y, m, d);
}

// The worked example's accounts by integration field, and the fillers of
// every other required default.
inline std::map<std::string, std::string> exampleDefaults() {
    // These six accounts are also created by name in setUpLedger, so a code changed here must be
    // changed there too.
    std::map<std::string, std::string> d = {{"gl528", "1200"}, {"gl584", "4500"},
                                            {"gl587", "4590"}, {"gl519", "4510"},
                                            {"gl506", "2300"}, {"gl507", "2305"}};
    // The remaining fields get consecutive codes from 9000, one account per field, so an amount on
    // a filler account tells which default was used. The 19 names below take 9000 to 9018 and the
    // loop's 16 take 9019 to 9034.
    int filler = 9000;
    std::vector<std::string> others = {
        "gl509", "gl516", "gl517", "gl518", "gl529", "gl535", "gl536", "gl548", "gl550", "gl5b0",
        "gl5b8", "gl5b9", "gl5c0", "gl5c1", "gl5c2", "gl5c3", "gl5c4", "gl5c5", "gl5c6"};
    // Fields 584 and 587 already hold 4500 and 4590; without the exclusion the next loop would
    // overwrite them with fillers.
    for (int n = 576; n <= 593; ++n)
        if (n != 584 && n != 587) others.push_back("gl" + std::to_string(n));
    for (const std::string& f : others) d[f] = std::to_string(filler++);
    return d;
}

// The register selection of May 2024.
inline RoSelection may() {
    RoSelection s;
    // The worked example is opened on 10 May and closed on 14 May, so both of its dates lie well
    // inside these bounds.
    s.from = day(2024, 5, 1);
    s.to = day(2024, 5, 31);
    return s;
}

// An OK of the panel: period 5 of the current year over `bound`.
inline ledger::JournalPosting posting(long long bound, int period = 5) {
    ledger::JournalPosting p;
    p.period = period;
    p.scope.bound = bound;
    p.context.company = kCompany;
    p.context.userId = "CLERK";
    p.context.integrationOn = true;
    // Must stay the account that setUpLedger creates and stores in gl502.
    p.context.retainedEarnings = "3900";
    return p;
}

// One line of a journal table as read back.
struct JournalLine {
    // journal fills this struct by position, so the order of the members must match the order of
    // the values in its braces.
    std::string account;
    // Kept as text with two decimals, so a test compares strings such as "370.88" and not numbers.
    std::string amount;
    int period = 0;
    long long sequence = 0;
    Date date;
    std::string type, description, batch, control;
};

inline std::shared_ptr<db::Catalogue> journalCatalogue(
    const std::function<void(db::Catalogue&)>& more = {}) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    ledger::declareTables(*catalogue);
    customers::declareTables(*catalogue);
    vehicles::declareTables(*catalogue);
    parts::declareTables(*catalogue);
    declareTables(*catalogue);
    // The default argument is an empty function, and calling that would throw
    // std::bad_function_call. The caller's tables are declared after the built-in ones.
    if (more) more(*catalogue);
    return catalogue;
}

// A plain class and not a gtest fixture, so a test can create one as a local object or a fixture
// can hold it as a member. The constructor leaves the ledger usable, but the "TUNE" code, the
// counter and the documents are up to the test.
class JournalCompany {
  public:
    // `more` declares tables beyond the journal's own.
    explicit JournalCompany(const std::function<void(db::Catalogue&)>& more = {}) {
        root_ = dir_.path().toStdString();
        installation_.emplace(root_, journalCatalogue(more),
                              torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, root_ / "COMPANY", true);
        session_ = std::make_unique<db::Session>(*location_);
        session_->setDeleted(true);
        // Comes last because it writes its rows through session_.
        setUpLedger();
    }
    // Closes the session before the location and the installation it was built on. The temporary
    // folder goes only after this body, when dir_ is destroyed.
    ~JournalCompany() {
        session_.reset();
        location_.reset();
        installation_.reset();
    }

    db::Session& session() { return *session_; }
    const db::Location& location() const { return *location_; }
    const std::filesystem::path& root() const { return root_; }
    std::unique_ptr<db::Session> newSession() const {
        auto s = std::make_unique<db::Session>(*location_);
        s->setDeleted(true);
        return s;
    }

    // The values match the other helpers: the province is that of the example's header in oe111,
    // and the user is the one posting names.
    RoJournalCompany company() const {
        RoJournalCompany c;
        c.code = kCompany;
        c.name = "SUNRISE MOTORS";
        c.address = "1 MAIN STREET";
        c.country = "CAN";
        c.province = "ON";
        c.userId = "CLERK";
        c.dealerType = "NV";
        c.currentYear = kYear;
        return c;
    }

    // The record number is read before the alias is closed, because the cursor belongs to that
    // alias. Closing it each time leaves the name free for the next call.
    long long add(const std::string& table, const db::FieldValues& values) {
        db::Cursor& c = session_->use(table, "fixture_add");
        c.append(values);
        const long long row = c.recno();
        session_->close("fixture_add");
        return row;
    }
    // The constructor has already added the example's accounts and the fillers, so a test needs
    // this only for further codes.
    void account(const std::string& code, const char* type = "CURRENT ASSETS") {
        add("gl001", {{"gl100", text(kCompany)},
                      {"gl101", text(code)},
                      {"gl102", text("ACCOUNT " + code)},
                      {"gl103", text(type)}});
    }
    // Changes the top record of gl005, which is the one setUpLedger adds as long as a test adds no
    // other.
    void setDefault(const std::string& field, const std::string& account) {
        db::Cursor& c = session_->use("gl005", "fixture_set");
        c.goTop();
        c.replace(field, text(account));
        session_->close("fixture_set");
    }
    // Changes the stored flag, which setUpLedger sets to true. The integrationOn flag that posting
    // fills in is separate and stays as it was.
    void setIntegration(bool on) {
        db::Cursor& c = session_->use("de001", "fixture_set");
        c.goTop();
        c.replace("de1g9", on);
        session_->close("fixture_set");
    }
    // Adds a row and does not look for an earlier one. The "002" in bc101 is the key by which
    // counter finds it.
    void setCounter(long long last) {
        add("bc001", {{"bc100", text(kCompany)}, {"bc101", text("002")}, {"bc102", whole(last)}});
    }
    // Reads the whole table without stopping at a match, so the last matching row decides. The
    // result is 0 when no row matches, the same as for a stored 0.
    long long counter() {
        db::Cursor& c = session_->use("bc001", "fixture_get");
        long long n = 0;
        for (c.goTop(); !c.eof(); c.skip())
            if (c.text("bc100") == kCompany && c.text("bc101") == "002") n = c.integer("bc102");
        session_->close("fixture_get");
        return n;
    }

    // The "TUNE" code with roles 1 to 6 of the worked example.
    void tuneCode() {
        // The six accounts in op108 to op113 are all in the chart that setUpLedger writes. The
        // constructor does not add this code, although the labour line of example names it.
        add("op001", {{"op100", text(kCompany)},
                      {"op101", text("TUNE")},
                      {"op108", text("4100")},
                      {"op109", text("6100")},
                      {"op110", text("1300")},
                      {"op111", text("4200")},
                      {"op112", text("5200")},
                      {"op113", text("1400")}});
    }

    // The worked example: "RO" 0000123 closed on 14 May 2024, Ontario, GST 5
    // and PST 10, "TUNE" 200.00 at cost 80.00 with 5 x 20.00 of a part
    // costing 5.00, taxable shop supplies 12.50, discount 10.00, freight
    // 20.00: total 370.88.
    static db::FieldValues exampleHeader() {
        // The total arises as 200.00 + 100.00 + 12.50 - 10.00 + 20.00 = 322.50; taxes of 5 and 10
        // percent add 48.375, and 370.875 rounds to 370.88. The sums in oe150 and oe151 repeat the
        // lines of example, so change both together.
        return {{"oe146", text("RO")},
                {"oe147", text("H")},
                {"oe102", Value::date(day(2024, 5, 10))},
                {"oe132", Value::date(day(2024, 5, 14))},
                {"oe154", text("C-100")},
                {"oe106", text("SMITH")},
                {"oe104", text("JOHN")},
                {"oe111", text("ON")},
                {"oe143", money("5")},
                {"oe144", money("10")},
                {"oe150", money("200.00")},
                {"oe151", money("100.00")},
                {"oe189", money("12.50")},
                {"oe190", Value::logical(true)},
                {"oe167", money("10.00")},
                {"oe138", money("20.00")}};
    }
    // The rows leave out company and number, since write puts both in front of them.
    struct Document {
        std::string number;
        db::FieldValues header;
        std::vector<db::FieldValues> labour, parts, products;
    };
    static Document example(const std::string& number = "0000123") {
        Document d;
        d.number = number;
        d.header = exampleHeader();
        d.labour = {{{"oe202", whole(1)},
                     {"oe203", text("TUNE")},
                     {"oe205", money("200.00")},
                     {"oe214", money("80.00")},
                     {"oe206", money("1.5")}}};
        d.parts = {{{"oe302", whole(1)},
                    {"oe303", whole(1)},
                    {"oe304", text("PLUG")},
                    {"oe307", money("5")},
                    {"oe308", money("20.00")},
                    {"oe314", money("5.00")}}};
        return d;
    }
    // Writes documents into a generation in one unit; returns their header
    // record numbers.
    std::vector<long long> write(const std::vector<Document>& docs,
                                 Generation generation = Generation::history(),
                                 db::Session* into = nullptr) {
        // A caller can pass another session, such as one from newSession, to write beside the
        // member session.
        db::Session& s = into ? *into : *session_;
        std::vector<long long> recnos;
        db::Session::Transaction unit(s);
        // Indexed by the numeric value of RoTable, so the order has to be header, labour, parts,
        // products.
        const char* aliases[] = {"w1", "w2", "w3", "w4"};
        for (RoTable t : kRoTables) s.use(generation.table(t), aliases[static_cast<int>(t)]);
        for (const Document& d : docs) {
            const auto put = [&](int table, const std::vector<db::FieldValues>& rows) {
                // The table's position gives the field prefix: table 0 has its keys in oe100 and
                // oe101, table 1 in oe200 and oe201.
                const std::string prefix = "oe" + std::to_string(table + 1);
                db::Cursor& c = s.cursor(aliases[table]);
                for (const db::FieldValues& row : rows) {
                    db::FieldValues values = {{prefix + "00", text(kCompany)},
                                              {prefix + "01", text(documentNumber(d.number))}};
                    values.insert(values.end(), row.begin(), row.end());
                    c.append(values);
                    // Only header rows are reported, so the result has one number per document, in
                    // the order of `docs`.
                    if (table == 0) recnos.push_back(c.recno());
                }
            };
            // The header is wrapped in a list of one and goes through the same path as the lines;
            // an empty list of lines writes nothing.
            put(0, {d.header});
            put(1, d.labour);
            put(2, d.parts);
            put(3, d.products);
        }
        unit.commit();
        for (const char* a : aliases) s.close(a);
        return recnos;
    }

    // The current year's journal lines in record order.
    std::vector<JournalLine> journal(const char* table = "gl003") {
        std::vector<JournalLine> lines;
        auto s = newSession();
        db::Cursor& c = s->use(table);
        // The fifth character of the table name gives the prefix: "gl003" leads to "gl3" and so to
        // gl301 or gl307. Another table passed here must have its digit in that place.
        const std::string p = "gl" + std::string(1, table[4]);
        for (c.goTop(); !c.eof(); c.skip())
            lines.push_back({c.text(p + "01"), c.decimal(p + "07").toString(2),
                             static_cast<int>(c.integer(p + "02")), c.integer(p + "03"),
                             c.date(p + "04"), c.text(p + "05"), c.text(p + "06"), c.text(p + "08"),
                             c.text(p + "11")});
        return lines;
    }
    // A field of a row of `table`, without trailing blanks.
    std::string field(const std::string& table, long long recno, const std::string& name) {
        auto s = newSession();
        db::Cursor& c = s->use(table);
        c.go(recno);
        return c.text(name);
    }

  private:
    void setUpLedger() {
        const auto defaults = exampleDefaults();
        for (const char* a : {"1200", "1300", "1400", "2300", "2305", "3900"}) account(a);
        for (const char* a : {"4100", "4200", "4500", "4510", "4590"}) account(a, "INCOME");
        for (const char* a : {"5200", "6100"}) account(a, "EXPENSE");
        // Compares text, which works because the codes are all four digits long. It picks the
        // fillers alone; the example's accounts were added above and would otherwise be added
        // twice.
        for (const auto& [field, code] : defaults)
            if (code >= "9000") account(code);
        db::FieldValues gl005 = {
            {"gl500", text(kCompany)}, {"gl501", whole(5)}, {"gl502", text("3900")}};
        for (const auto& [field, code] : defaults) gl005.push_back({field, text(code)});
        add("gl005", gl005);
        db::Cursor& gl008 = session_->use("gl008", "fixture_add");
        gl008.appendBlank();
        session_->close("fixture_add");
        // The year in de1g7 is written out and must stay equal to kYear.
        add("de001",
            {{"de1g9", Value::logical(true)}, {"de1g6", whole(12)}, {"de1g7", whole(2024)}});
        // The customer's number and names are those in oe154, oe104 and oe106 of the example's
        // header.
        add("cu001", {{"cu100", text(kCompany)},
                      {"cu1d9", text("C-100")},
                      {"cu102", text("JOHN")},
                      {"cu104", text("SMITH")}});
    }

    // Declared first and therefore destroyed last: QTemporaryDir deletes its folder in its
    // destructor, when the members that work in it are already gone.
    QTemporaryDir dir_;
    std::filesystem::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
};

}  // namespace torq::service::journal_testing

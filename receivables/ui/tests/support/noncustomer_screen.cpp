// The non-customer receipt screens' test company.
#include "noncustomer_screen.h"

#include <unistd.h>

#include "customers/customer_tables.h"
#include "framework/ui/testing/stand_in.h"
#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "receivables/receivable_tables.h"
#include "receivables/ui/receivable_forms.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/postal_tables.h"
#include "shell/ui/shared_forms.h"
#include "vehicles/vehicle_tables.h"

namespace torq::receivables::ui::testing {
namespace {

namespace fs = std::filesystem;

// Builds a throwaway company in a temporary directory for the receipt screens and reads its tables
// back as text. SetUp declares the tables, opens installation, location and session in that order,
// writes the rows, and then points the form context at the fixture's own members. Each seeded
// table passes through session_ under the alias setup and is closed before the next one is opened.
// The helpers standIn and option change the registry and the globals the context refers to, while
// rows and count look at what a screen has written.
Value text(const char* t) {
    return Value::character(t);
}
Value money(const char* a) {
    return Value::numeric(Decimal::parse(a));
}

}  // namespace

void NonCustomerScreenTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "torq-ar5b-XXXXXX").string();
    // mkdtemp replaces the X characters inside pattern itself, so root_ can only be taken from it
    // afterwards. A failed assertion leaves SetUp at once, with the installation, location and
    // session still empty.
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    root_ = pattern;
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*catalogue);
    shell::declareSettingsTables(*catalogue);
    shell::declarePostalCodeTables(*catalogue);
    customers::declareTables(*catalogue);
    ledger::declareTables(*catalogue);
    service::declareTables(*catalogue);
    vehicles::declareTables(*catalogue);
    torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Payables});
    declareTables(*catalogue);
    // Each of the three objects is built from the one before it, which is why TearDown resets them
    // in the opposite order.
    installation_.emplace(root_, catalogue, torq::testing::databaseOptions(root_, true));
    location_.emplace(*installation_, "LOC1", true);
    session_ = std::make_unique<db::Session>(*location_);

    db::Cursor& gl001 = session_->use("gl001", "setup");
    // The accounts that the gl005 record below refers to (3900, kBank, kGst and kNewStock) all get
    // a chart row here. Account 1000 is described as ACCOUNT 1000.
    for (const char* account : {kBank, kRent, kFees, kNewStock, kGst, "3900"})
        gl001.append({{"gl100", text(kCompany)},
                      {"gl101", text(account)},
                      {"gl102", Value::character(std::string("ACCOUNT ") + account)},
                      {"gl103", text("CURRENT ASSETS")}});
    // The alias is taken again by the next table, so the reference gl001 must not be used past
    // this point.
    session_->close("setup");
    session_->use("gl005", "setup")
        .append({{"gl500", text(kCompany)},
                 {"gl501", Value::numeric(Decimal::fromInt(3))},
                 {"gl502", text("3900")},
                 {"gl503", text(kBank)},
                 {"gl506", text(kGst)},
                 {"gl530", text(kNewStock)}});
    session_->close("setup");
    // Only the presence of a row matters here; its fields are left blank.
    session_->use("gl008", "setup").appendBlank();
    session_->close("setup");
    session_->use("de001", "setup")
        .append({{"de100", text(kCompany)},
                 {"de1g6", Value::numeric(Decimal::fromInt(12))},
                 {"de1g7", Value::numeric(Decimal::fromInt(2024))}});
    session_->close("setup");
    db::Cursor& cu = session_->use("cu001", "setup");
    cu.append({{"cu100", text(kCompany)},
               {"cu1d9", text(kCustomer)},
               {"cu102", text("ANNA")},
               {"cu103", text("M")},
               {"cu104", text("BERG")},
               {"cu106", text("12 MAIN ST")},
               {"cu108", text("TORONTO")}});
    // Unlike ANNA M BERG above, this customer is named in cu105 alone, and its row carries the
    // sold vehicle's VIN and stock number.
    cu.append({{"cu100", text(kCompany)},
               {"cu1d9", text("S-000020")},
               {"cu105", text("BUYER LTD")},
               {"cu101", text(kSoldVin)},
               {"cu1a7", text(kSoldStock)},
               {"cu1k3", text("V200")},
               {"cu1a4", money("15000.00")}});
    session_->close("setup");
    session_->use("ve001", "setup")
        .append({{"ve100", text("V100")},
                 {"ve107", text(kStockVin)},
                 {"ve111", text(kStockNumber)},
                 {"ve115", money("20000.00")},
                 {"ve181", money("20000.00")}});
    session_->close("setup");
    session_->use("su001", "setup")
        .append({{"su100", text(kCompany)},
                 {"su101", text(kSupplier)},
                 {"su102", text("ACME WHOLESALE")}});
    session_->close("setup");

    // This must be the same code as in gl100, de100, cu100 and su100 above, since those rows
    // belong to that company.
    app.appGlobals.gcdealercode = kCompany;
    app.appGlobals.gcdealername = "TORQ MOTORS";
    app.appGlobals.gccountry = "CAN";
    app.appGlobals.gcdealertype = "NV";
    app.appGlobals.gcid = "CLERK";
    registerReceivableForms(registry);
    shell::ui::registerSharedForms(registry);
    context.app = &app;
    context.messages = &messages;
    // This is a raw pointer into the optional, so a form using the context has to be gone before
    // TearDown resets location_.
    context.location = &*location_;
    context.forms = &registry;
}

void NonCustomerScreenTest::TearDown() {
    session_.reset();
    location_.reset();
    installation_.reset();
    // The error_code overload keeps a directory that cannot be removed from throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void NonCustomerScreenTest::standIn(const QString& name, QVariant answer) {
    framework::testing::registerStandIn(registry, name, answer, opened);
}

// Options count from 1, so n must be at least 1. A string that is too short is first filled with
// 0: on an empty string, option(3, true) gives 001, and digits already set elsewhere are kept.
void NonCustomerScreenTest::option(int n, bool on) {
    QString& options = app.appGlobals.gccompaccessoptions;
    while (options.size() < n) options += '0';
    options[n - 1] = on ? '1' : '0';
}

// Goes through rows, so deleted records are not counted.
size_t NonCustomerScreenTest::count(const char* table) {
    return rows(table).size();
}

// Text and numbers are converted; a value of another kind, such as a date or a logical, comes back
// as an empty string under its field name. An empty table gives an empty vector.
std::vector<std::map<std::string, std::string>> NonCustomerScreenTest::rows(const char* table) {
    std::vector<std::map<std::string, std::string>> out;
    // Puts the session's settings back on return, so hiding deleted rows here does not carry over
    // into the test.
    db::Session::SettingsGuard guard(*session_);
    session_->setDeleted(true);
    db::Cursor& c = session_->use(table, "count");
    for (c.goTop(); !c.eof(); c.skip()) {
        std::map<std::string, std::string> row;
        for (int i = 0; i < c.fieldCount(); ++i) {
            const Value v = c.value(i);
            row[c.structure().fields[size_t(i)].name] =
                v.isText()     ? c.text(c.structure().fields[size_t(i)].name)
                : v.isNumber() ? v.asDecimal().toString()
                               : "";
        }
        out.push_back(std::move(row));
    }
    session_->close("count");
    return out;
}

}  // namespace torq::receivables::ui::testing

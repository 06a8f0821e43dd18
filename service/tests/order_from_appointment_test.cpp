// A repair order made from an appointment: the header's fields from the
// settings, the appointment, the customer and a stock vehicle; the labour
// lines and the kit's parts lines with their costs and prices; the
// open-order check and the refusals that take no number; and two running
// copies ordering one appointment, and a copy killed during the order.
#include "service/order_from_appointment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "customers/customer_tables.h"
#include "framework/marlock.h"
#include "parts/parts_tables.h"
#include "parts/stock.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "platform/value/utf8.h"
#include "service/appointment_book.h"
#include "service/oe600.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/shell_tables.h"
#include "vehicles/company_texts.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service {
namespace {

namespace fs = std::filesystem;

// Three characters long. The key built in header() pads it with two spaces to five, so a company
// code of another length needs other padding there.
constexpr const char* kCompany = "SVC";
// Four days after the `today` of baseContext(), so a check of oe102 against this date proves that
// the order takes the appointment's day and not the current one.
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

// Holds the tables of all the modules that an order reads or writes. The fixture and the helper
// process both build theirs here, so the two sides open the same folder with the same table
// definitions. The unqualified call is this namespace's own declareTables.
std::shared_ptr<db::Catalogue> orderCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    customers::declareTables(*catalogue);
    vehicles::declareTables(*catalogue);
    parts::declareTables(*catalogue);
    declareTables(*catalogue);
    return catalogue;
}

// Options are numbered from 1 but stored from index 0: optionsWith({146}) sets options[145]. A
// number must lie between 1 and 200, since operator[] does not check the index.
std::string optionsWith(std::initializer_list<int> on) {
    std::string options(200, '0');
    for (int n : on) options[size_t(n) - 1] = '1';
    return options;
}

// The starting point that tests change one member at a time. The province is ONT while the seeded
// customer has QC, so a header with QC shows which of the two won. The `administrator` member is
// left at its default, and a test that needs the override sets it.
OrderContext baseContext() {
    OrderContext c;
    c.company = kCompany;
    c.userId = "CLERK";
    c.country = "CAN";
    c.province = "ONT";
    c.dealerType = "NV";
    c.warehouse = "Main";
    c.options = optionsWith({});
    c.today = Date::fromYmd(2025, 3, 10);
    return c;
}

// Gives each test a database of its own in a temporary folder, seeded with one settings row in
// each of two tables, one customer, one part and one kit. Tests that loop over cases call
// TearDown() and SetUp() themselves to start each case from this state, so the two must stay
// repeatable and anything a case adds has to be put again.
class OrderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "torq-order-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs the string's own
        // writable buffer, and `pattern` holds the real folder name only after this call.
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root_ = pattern;
        catalogue_ = orderCatalogue();
        installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<db::Session>(*location_);
        // The three rates differ on purpose: 5 and 8 are expected in oe143 and oe144 of a Canadian
        // order, 7.5 in oe145 of a USA order, so a mix-up of fields shows. The 30.00 in de1j7 is
        // expected again in oe214 of the labour line.
        put("de001", {{"de1b1", num("5")},
                      {"de1b2", num("8")},
                      {"de1b3", num("7.5")},
                      {"de1c3", num("80.00")},
                      {"de1j7", num("30.00")}});
        // Default technicians for two bays: T03 is expected for bay 3 and T12 for bay 12. Bay 17
        // has none here and must give an empty text.
        put("de002", {{"de2j2", text("T03")}, {"de2k1", text("T12")}});
        // The values expected to reach the header: province QC in oe111, address in oe108 and
        // advisor A1 in oe133.
        put("cu001", {{"cu100", text(kCompany)},
                      {"cu1d9", text("V-000200")},
                      {"cu109", text("QC")},
                      {"cu106", text("12 MAIN ST")},
                      {"cu173", text("A1")}});
        // Two stock layers, 2 at 10.00 and 1 at 13.00, give an average cost of (20.00 + 13.00) / 3
        // = 11.00. The list price is 15.00, so a line priced at cost can be told from one priced
        // at list.
        put("pt001", {{"pt100", text(kCompany)},
                      {"pt101", text("OIL5")},
                      {"pt102", text("OIL 5W30")},
                      {"pt103", text("LT")},
                      {"pt107", num("15.00")},
                      {"pt111", whole(2)},
                      {"pt112", num("10.00")},
                      {"pt113", whole(1)},
                      {"pt114", num("13.00")}});
        // Five of the part for each LOF line. Its parts total is therefore 5 x 15.00 = 75.00.
        kit("LOF", "OIL5", "5");
        context_ = baseContext();
    }
    void TearDown() override {
        // Released from the inside out: the session was built on the location and the location on
        // the installation. A test may have reset the session already; resetting it again does
        // nothing.
        session_.reset();
        location_.reset();
        installation_.reset();
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        fs::remove_all(root_, ec);
    }

    // The alias is closed after each row, so the next call can use the same alias for another
    // table and no seed cursor stays open while the order is made.
    void put(const char* table, const db::FieldValues& values) {
        session_->use(table, "seed").append(values);
        session_->close("seed");
    }
    // `price` matters when `kitPrice` is true. With the defaults the parts line takes its price
    // from the part, as the 15.00 for OIL5 shows.
    void kit(const char* code, const char* part, const char* quantity, bool kitPrice = false,
             const char* price = "0") {
        put("op002", {{"op200", text(kCompany)},
                      {"op201", text(code)},
                      {"op202", text(part)},
                      {"op203", num(quantity)},
                      {"op204", num(price)},
                      {"op205", Value::logical(kitPrice)}});
    }
    // Sets a cost but no stock quantities. The average then falls back to the first layer's cost,
    // so the line's cost is `cost` itself, rounded to cents.
    void part(const char* number, const char* cost, const char* list = "0") {
        put("pt001", {{"pt100", text(kCompany)},
                      {"pt101", text(number)},
                      {"pt107", num(list)},
                      {"pt112", num(cost)}});
    }

    // Books the appointment of bay `bay` at 09:00 with its lines.
    void book(int bay = 3, db::FieldValues extra = {},
              std::vector<OperationLine> lines = {
                  {0, 0, "LOF", "OIL CHANGE", "", d("0.75"), d("80.00"), d("60.00")}}) {
        SaveRequest r;
        r.company = kCompany;
        r.date = kDay;
        r.bay = bay;
        r.start = "09:00";
        r.fields = {{"ap204", text("V1")}, {"ap205", text("JOHN")},     {"ap207", text("SMITH")},
                    {"ap219", whole(45)},  {"ap221", text("V-000200")}, {"ap217", text("NOISE")}};
        // An extra field replaces the default of the same name or is added at the end, so no field
        // is sent twice. book(3, {{"ap221", text("")}}) thus blanks the customer number and keeps
        // the other defaults.
        for (const auto& f : extra) {
            bool replaced = false;
            // The comma joins both assignments into one statement, so `replaced` is set under the
            // same condition as the value.
            for (auto& g : r.fields)
                if (g.first == f.first) g.second = f.second, replaced = true;
            if (!replaced) r.fields.push_back(f);
        }
        // The operation lines are stored under the number that this draws, which is why they are
        // saved after the appointment and with s.number.
        r.drawNumber = true;
        const StoreResult s = saveAppointment(*session_, r);
        // A failure here returns from book() but not from the test that called it; the lines are
        // then not saved and bay_ keeps its old value.
        ASSERT_TRUE(s.stored) << s.message;
        saveOperationLines(*session_, kCompany, s.number, lines);
        // Remembered so that request() asks for the bay just booked. Build the request after
        // book(), or it still names the previous bay.
        bay_ = bay;
    }

    OrderRequest request(const std::string& vin = "V1") const {
        OrderRequest r;
        r.date = kDay;
        r.bay = bay_;
        r.time = "09:00";
        r.vin = vin;
        return r;
    }

    // `answer` is the reply to any question the order asks. `asked` receives the question's text
    // and stays untouched when none is asked, so an empty string after the call means no question
    // came up.
    OrderOutcome order(const OrderRequest& r, bool answer = false, std::string* asked = nullptr) {
        return createRepairOrder(*session_, context_, r, [&](const std::string& q) {
            if (asked) *asked = q;
            return answer;
        });
    }

    // Leaves the alias "check_oe001" open with the cursor on the order, so the returned reference
    // is good until the caller closes that alias. A missing order is reported but does not stop
    // the test.
    db::Cursor& header(const std::string& number) {
        db::Cursor& c = session_->use("oe001", "check_oe001");
        c.setOrder("OE001A");
        // The key is the company padded to five characters and then the seven digits: "SVC
        // 0000001".
        EXPECT_TRUE(c.seek(std::string(kCompany) + "  " + number)) << number;
        return c;
    }
    // Returns the order's parts lines in the sequence of index OE003A, so the expected lists in
    // the tests depend on that index as well as on the values.
    std::vector<std::vector<std::string>> partLines(const std::string& number,
                                                    std::initializer_list<const char*> fields) {
        std::vector<std::vector<std::string>> out;
        db::Cursor& c = session_->use("oe003", "check_oe003");
        c.setOrder("OE003A");
        c.goTop();
        for (; !c.eof(); c.skip()) {
            if (c.text("oe301") != number) continue;
            std::vector<std::string> row;
            for (const char* f : fields) {
                // Numbers are written with two decimals and other values as text, so a line number
                // 1 compares as "1.00".
                const Value v = c.value(f);
                row.push_back(v.isNumber() ? v.asDecimal().toString(2) : c.text(f));
            }
            out.push_back(row);
        }
        session_->close("check_oe003");
        return out;
    }
    long long count(const char* table) {
        db::Cursor& c = session_->use(table, "count");
        long long n = 0;
        // Rows marked as deleted are left out; the comparison adds 1 for a live row and 0 for a
        // deleted one.
        c.scan([&](db::Cursor& row) { n += !row.isDeleted(); });
        session_->close("count");
        return n;
    }
    bool appointmentClosed() {
        db::Cursor& c = session_->use("ap002", "check_ap002");
        // Looks at the first row and no other, so it answers correctly while the test has booked a
        // single appointment.
        c.goTop();
        const bool closed = c.logical("ap222");
        session_->close("check_ap002");
        return closed;
    }
    // Makes a live order of `vin` directly.
    void existingOrder(const char* number, const char* vin) {
        // Written straight to the table, without drawing a number. The counter therefore does not
        // move, and the next order made by the code under test still gets 0000001.
        put("oe001", {{"oe100", text(kCompany)}, {"oe101", text(number)}, {"oe103", text(vin)}});
    }

    fs::path root_;
    std::shared_ptr<db::Catalogue> catalogue_;
    // The order of these members matters: C++ destroys them in reverse, so the session goes before
    // the location and the location before the installation it was built on.
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
    OrderContext context_;
    // Matches the default bay of book(), so request() also fits when nothing has been booked yet.
    int bay_ = 3;
};

// The full path with the seeded data: one labour line at 60.00 and one kit part. It checks the
// header, then the lines, then that the appointment is closed and cannot be ordered again.
TEST_F(OrderTest, TheAppointmentBecomesAnOpenRepairOrderWithItsLinesAndIsClosed) {
    book();
    const OrderOutcome r = order(request());
    ASSERT_EQ(OrderOutcome::Kind::Created, r.kind) << r.message;
    EXPECT_EQ("0000001", r.number);
    db::Cursor& h = header("0000001");
    EXPECT_EQ("RO", h.text("oe146"));
    EXPECT_EQ(kDay, h.date("oe102"));
    EXPECT_EQ("V-000200", h.text("oe154"));
    EXPECT_EQ("V1", h.text("oe103"));
    EXPECT_EQ(kDay, h.date("oe1i1"));
    EXPECT_EQ(3, h.integer("oe1i2"));
    EXPECT_EQ("09:00", h.text("oe1i3"));
    EXPECT_EQ("IN PROGRESS", h.text("oe1j0"));
    // 5 and 8 come from the settings row. The third rate, 7.5, stays out because the context's
    // country is CAN.
    EXPECT_EQ(d("5"), h.decimal("oe143"));
    EXPECT_EQ(d("8"), h.decimal("oe144"));
    EXPECT_EQ(d("0"), h.decimal("oe145"));
    EXPECT_EQ("QC", h.text("oe111"));  // the customer's province replaces the company's
    EXPECT_EQ("A1", h.text("oe133"));  // no advisor of the user: the customer's stays
    EXPECT_EQ("NOISE", h.text("oe148"));
    EXPECT_TRUE(h.logical("oe1d4"));
    EXPECT_EQ("", h.text("oe147"));
    // The header holds the totals of its lines.
    EXPECT_EQ(d("60.00"), h.decimal("oe150"));
    // Five of OIL5 at the list price of 15.00.
    EXPECT_EQ(d("75.00"), h.decimal("oe151"));
    session_->close("check_oe001");

    db::Cursor& l = session_->use("oe002", "lines");
    l.goTop();
    ASSERT_FALSE(l.eof());
    EXPECT_EQ(1, l.integer("oe202"));
    EXPECT_EQ("LOF", l.text("oe203"));
    EXPECT_EQ("T03", l.text("oe211"));  // the bay's default technician
    EXPECT_EQ(d("60.00"), l.decimal("oe205"));
    EXPECT_EQ(d("0.75"), l.decimal("oe206"));
    // Multiplied by the line's 0.75 hours it would be 22.50.
    EXPECT_EQ(d("30.00"), l.decimal("oe214"));  // the setting itself, not times the hours
    session_->close("lines");

    const std::vector<std::vector<std::string>> expected = {
        {"1.00", "1.00", "OIL5", "OIL 5W30", "5.00", "15.00", "15.00", "11.00"}};
    EXPECT_EQ(expected, partLines("0000001", {"oe302", "oe303", "oe304", "oe305", "oe307", "oe308",
                                              "oe309", "oe314"}));
    EXPECT_TRUE(appointmentClosed());
    // A closed appointment gives no second order.
    EXPECT_EQ(OrderOutcome::Kind::AlreadyOrdered, order(request(), true).kind);
    EXPECT_EQ(1, count("oe001"));
}

// The request names no technician, so the bay's default applies. Bay 12 is used because its
// default differs from that of bay 3, which the first test covers.
TEST_F(OrderTest, TechniciansTheDefaultOfTheBayOnlyWhenBothBoxesAreEmpty) {
    book(12);
    OrderRequest r = request();
    ASSERT_EQ(OrderOutcome::Kind::Created, order(r).kind);
    EXPECT_EQ("T12", defaultTechnician(*session_, 12));
    // A bay without a default gives an empty text, not another bay's technician.
    EXPECT_EQ("", defaultTechnician(*session_, 17));
    db::Cursor& l = session_->use("oe002", "lines");
    l.goTop();
    EXPECT_EQ("T12", l.text("oe211"));
    session_->close("lines");
}

// Goes through the outcomes in turn on one appointment: refused, refused again, declined, created.
// This works because a stop must leave the appointment open and the counter where it was.
TEST_F(OrderTest, OpenOrdersOnTheVinRefuseOrAskBeforeANumberIsTaken) {
    book();
    existingOrder("0000009", "V1");
    existingOrder("0000004", "V1");
    existingOrder("0000005", "V2");
    // The orders were added as 9, 4, 5; the list must come back in ascending order and without
    // 0000005, which belongs to V2.
    EXPECT_EQ("RO #0000004 #0000009", openOrdersList(openOrdersOnVin(*session_, kCompany, "V1")));

    // With option 146 open orders refuse the new one. The yes passed with the request must not
    // change that.
    context_.options = optionsWith({146});
    OrderOutcome r = order(request(), true);
    EXPECT_EQ(OrderOutcome::Kind::Refused, r.kind);
    EXPECT_EQ(
        "THERE ARE CURRENTLY REPAIR ORDER(S) OPEN (RO #0000004 #0000009) WITH THIS V.I.N.\n\n"
        "SYSTEM WILL NOT PERMIT YOU TO CONTINUE AND CREATE R.O.\n"
        "[ USER-ID: {SUPERVISOR} HAS OVERRIDE OPTION ]",
        r.message);
    // A user who only calls himself the administrator has no override.
    context_.userId = "SUPERVISOR";
    EXPECT_EQ(OrderOutcome::Kind::Refused, order(request(), true).kind);

    // The flag, not the user's name, turns the refusal into a question that can be answered yes or
    // no.
    context_.administrator = true;
    std::string asked;
    EXPECT_EQ(OrderOutcome::Kind::Declined, order(request(), false, &asked).kind);
    EXPECT_EQ(
        "THERE ARE CURRENTLY REPAIR ORDER(S) OPEN (RO #0000004 #0000009) WITH THIS V.I.N.\n\n"
        "DO YOU WISH TO CONTINUE AND CREATE R.O.?",
        asked);
    // The three orders put in by the test itself; none of the stops has added a header.
    EXPECT_EQ(3, count("oe001"));
    EXPECT_FALSE(appointmentClosed());
    r = order(request(), true);
    ASSERT_EQ(OrderOutcome::Kind::Created, r.kind);
    EXPECT_EQ("0000001", r.number);  // the stops took no number
}

// Two different stops: an empty V.I.N. in the request, and an appointment that lacks its customer
// number or cannot be found. Neither may leave a header or use a number.
TEST_F(OrderTest, EmptyVinAndMissingDataStopWithoutANumber) {
    book(3, {{"ap221", text("")}});
    // The appointment lacks its customer too, so this also fixes the order of the checks: the
    // empty V.I.N. is reported first.
    EXPECT_EQ(OrderOutcome::Kind::EmptyVin, order(request("")).kind);
    const OrderOutcome r = order(request());
    EXPECT_EQ(OrderOutcome::Kind::MissingData, r.kind);
    EXPECT_EQ(
        "NON-VALID and/or MISSING DATA IN APPOINTMENT MASTER FILES\nPLEASE CREATE R.O. MANUALLY",
        r.message);
    OrderRequest other = request();
    other.time = "10:00";  // no appointment there
    EXPECT_EQ(OrderOutcome::Kind::MissingData, order(other).kind);
    EXPECT_EQ(0, count("oe001"));
    // The function returns the next number, so 0000001 here means that the three attempts above
    // took none. It comes last so that it cannot disturb them.
    EXPECT_EQ("0000001", get_ro_number(*session_, kCompany));  // no number was used
}

// Adds vehicles in stock to the order fixture. An internal order is expected when the vehicle is
// unsold, and it changes the header's type, names and tax rates.
class OrderVehicleTest : public OrderTest {
  protected:
    // An empty `sold` stands for an unsold vehicle; otherwise it holds the buyer's customer
    // number. LOT2 is expected in oe1j4 of an order made on the vehicle.
    void stockVehicle(const char* stock, const char* vin, const char* sold) {
        put("ve001", {{"ve100", text("SEQ-" + std::string(stock))},
                      {"ve107", text(vin)},
                      {"ve110", text(sold)},
                      {"ve111", text(stock)},
                      {"ve121", text("LOT2")}});
    }
};

// The appointment carries the text [INTERNAL] in place of a V.I.N. and a stock number. The header
// must take the vehicle's V.I.N. from stock, while the text moves to oe154, where an ordinary
// order has the customer's number.
TEST_F(OrderVehicleTest, AStockVehicleMakesAnUntaxedInternalOrderOnIt) {
    stockVehicle("S100", "STOCKVIN1", "");
    book(3, {{"ap204", text("[INTERNAL]")}, {"ap223", text("S100")}});
    existingOrder("0000007", "[INTERNAL]");
    existingOrder("0000008", "STOCKVIN1");
    // No option is set, so the open order leads to a question instead of a refusal, and the yes
    // lets the order go on.
    std::string asked;
    const OrderOutcome r = order(request("[INTERNAL]"), true, &asked);
    ASSERT_EQ(OrderOutcome::Kind::Created, r.kind);
    // The check looks for the box's text, not for the vehicle's V.I.N.
    EXPECT_NE(std::string::npos, asked.find("(RO #0000007)"));
    db::Cursor& h = header(r.number);
    EXPECT_EQ("IN", h.text("oe146"));
    EXPECT_EQ("STOCKVIN1", h.text("oe103"));
    EXPECT_EQ("[INTERNAL]", h.text("oe154"));
    EXPECT_EQ("Internal", h.text("oe104"));
    EXPECT_EQ("Account", h.text("oe106"));
    EXPECT_EQ("S100", h.text("oe184"));
    EXPECT_EQ("LOT2", h.text("oe1j4"));
    // The settings hold 5 and 8; an internal order carries neither.
    EXPECT_EQ(d("0"), h.decimal("oe143"));
    EXPECT_EQ(d("0"), h.decimal("oe144"));
    EXPECT_EQ("12 MAIN ST", h.text("oe108"));  // the customer's address stays
}

// The same vehicle and request in both cases; whether it is sold decides. Unsold gives an internal
// order at rate 0, sold to V-000200 an ordinary one at 5. The stock number is recorded either way.
TEST_F(OrderVehicleTest, TheCustomersStockNumberCountsOnlyWhileTheVehicleIsUnsold) {
    const struct {
        const char* sold;
        const char* type;
        const char* gst;
    } cases[] = {{"", "IN", "0"}, {"V-000200", "RO", "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sold);
        // A fresh database for each case, so that one S200 row exists and the appointment is open
        // again.
        TearDown();
        SetUp();
        stockVehicle("S200", "V1", c.sold);
        book();
        OrderRequest r = request();
        // Here the stock number comes with the request; the test above had it in the appointment's
        // ap223.
        r.stockLabel = "S200";
        const OrderOutcome o = order(r);
        ASSERT_EQ(OrderOutcome::Kind::Created, o.kind);
        db::Cursor& h = header(o.number);
        EXPECT_EQ(c.type, h.text("oe146"));
        EXPECT_EQ(d(c.gst), h.decimal("oe143"));
        EXPECT_EQ("S200", h.text("oe184"));
        session_->close("check_oe001");
    }
}

// Four orders are made from one appointment in one database. The warehouse's own province applies
// when the warehouse is ALT-2 and option 30 is on; without the option the settings' rates stay.
TEST_F(OrderTest, TaxRatesByCountryAndByTheWarehouseProvince) {
    // Rates of 6 and 9 for NB, unlike the 5 and 8 of the settings, so the result shows which
    // source was used.
    put("cp002",
        {{"cp200", text("NB")}, {"cp202", num("6")}, {"cp203", num("9")}, {"cp204", num("0")}});
    put("de002", {});  // only the first row counts
    {
        // goTop() is needed because the table now has two rows; the province and country must go
        // into the first one.
        db::Cursor& de002 = session_->use("de002", "de");
        de002.goTop();
        de002.replace("de272", "NB");
        de002.replace("de273", "CAN");
        session_->close("de");
    }
    const struct {
        const char* name;
        const char* country;
        const char* warehouse;
        std::string options;
        const char* gst;
        const char* pst;
        const char* sales;
        bool miles;
    } cases[] = {
        {"Canada", "CAN", "Main", optionsWith({}), "5", "8", "0", false},
        {"USA", "USA", "Main", optionsWith({}), "0", "0", "7.5", true},
        {"ALT-2 with option 30", "CAN", "ALT-2", optionsWith({30}), "6", "9", "0", false},
        {"ALT-2 without", "CAN", "ALT-2", optionsWith({}), "5", "8", "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The previous case closed the appointment, and a closed one gives no further order.
            // On the first pass the table is empty, hence the check for the end.
            db::Cursor& ap = session_->use("ap002", "reopen");
            ap.goTop();
            if (!ap.eof()) ap.replace("ap222", false);
            session_->close("reopen");
        }
        // Books on the first pass; later passes reuse the reopened appointment.
        if (count("ap002") == 0) book();
        context_.country = c.country;
        context_.warehouse = c.warehouse;
        context_.options = c.options;
        // From the second case on, earlier orders on V1 are still open and raise the question, so
        // the answer has to be yes.
        const OrderOutcome o = order(request(), true);
        ASSERT_EQ(OrderOutcome::Kind::Created, o.kind);
        db::Cursor& h = header(o.number);
        EXPECT_EQ(d(c.gst), h.decimal("oe143"));
        EXPECT_EQ(d(c.pst), h.decimal("oe144"));
        EXPECT_EQ(d(c.sales), h.decimal("oe145"));
        EXPECT_EQ(c.miles, h.logical("oe1d5"));
        EXPECT_EQ("QC", h.text("oe111"));  // the customer's province at the end
        session_->close("check_oe001");
    }
}

// A weighted average rounded to cents at the end. In the third case (1 x 1.00 + 2 x 1.005) / 3 =
// 1.0033 gives 1.00; rounding 1.005 to 1.01 first would give 1.01.
TEST(OrderCosts, TheAverageLayerCostInCents) {
    // The first and last cases have quantities that add up to zero. Both must give the first
    // layer's cost, 10.46 and 2.00, and not divide by zero.
    const struct {
        parts::Layers layers;
        const char* cost;
    } cases[] = {
        {{{{0, d("10.456")}, {0, d("0")}, {0, d("0")}, {0, d("0")}, {0, d("0")}}}, "10.46"},
        {{{{2, d("10.00")}, {1, d("13.00")}, {0, d("0")}, {0, d("0")}, {0, d("0")}}}, "11.00"},
        {{{{1, d("1.00")}, {2, d("1.005")}, {0, d("0")}, {0, d("0")}, {0, d("0")}}}, "1.00"},
        {{{{3, d("2.00")}, {-3, d("9.00")}, {0, d("0")}, {0, d("0")}, {0, d("0")}}}, "2.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(d(c.cost), parts::averageLayerCostInCents(c.layers));
}

// First the cost of a single kit part with and without its components, then a whole order whose
// three labour lines cover warranty pricing, a part that is not on file, a kit price and an
// operation without a kit.
TEST_F(OrderTest, KitPricesCostsComponentsAndWarrantyBands) {
    // A kit part at 4.00 with two components: 2 at 1.50 and 1 at 3.00.
    part("KIT1", "4.00", "20.00");
    part("COMP1", "1.50");
    part("COMP2", "3.00");
    part("GONE", "9.00");
    put("pt006", {{"pt600", text(kCompany)},
                  {"pt601", text("KIT1")},
                  {"pt602", text("COMP1")},
                  {"pt603", num("2")}});
    put("pt006", {{"pt600", text(kCompany)},
                  {"pt601", text("KIT1")},
                  {"pt602", text("COMP2")},
                  {"pt603", num("1")}});
    // This component has no part row. Its quantity of 5 must add nothing and must not stop the
    // sum.
    put("pt006", {{"pt600", text(kCompany)},
                  {"pt601", text("KIT1")},
                  {"pt602", text("MISSING")},
                  {"pt603", num("5")}});
    EXPECT_EQ(d("4.00"), kitLineCost(*session_, kCompany, "KIT1", false));
    // Own cost plus components: 4.00 + 2 x 1.50 + 1 x 3.00 = 10.00. With false the components are
    // left out and 4.00 remains.
    EXPECT_EQ(d("10.00"), kitLineCost(*session_, kCompany, "KIT1", true));
    // An unknown part costs 0 and is no error, which lets the order keep a line for it.
    EXPECT_EQ(d("0"), kitLineCost(*session_, kCompany, "NOPART", true));

    part("W40", "40.00", "99.00");
    kit("BRAKE", "W40", "1");
    kit("BRAKE", "NOPART", "2");
    kit("KITOP", "KIT1", "1");
    kit("KITOP", "OIL5", "1", true, "12.50");
    {
        db::Cursor& de002 = session_->use("de002", "de");
        de002.goTop();
        // Two bands that overlap at the cost of 40.00. The first would add 20 percent and give
        // 48.00, the second 10 percent and 44.00. The list price of 99.00 must not appear on the
        // warranty line.
        de002.replace("de219", num("50"));
        de002.replace("de220", num("20"));
        de002.replace("de221", num("30"));
        de002.replace("de222", num("10"));
        session_->close("de");
    }
    context_.options = optionsWith({44});
    // The first line is a warranty line by its pay type WR. NOKIT has no kit rows, so it yields a
    // labour line without parts: three rows in oe002 but four in oe003.
    book(3, {},
         {{0, 0, "BRAKE", "BRAKES", "WR", d("1"), d("80"), d("80")},
          {0, 0, "KITOP", "KIT", "", d("1"), d("80"), d("80")},
          {0, 0, "NOKIT", "NO PARTS", "", d("1"), d("80"), d("80")}});
    const OrderOutcome o = order(request());
    ASSERT_EQ(OrderOutcome::Kind::Created, o.kind);
    // Each row is the labour line, the part's number within it, the part, the price and the cost.
    const std::vector<std::vector<std::string>> expected = {
        // warranty: both bands apply, the second wins: 40 + 4.00
        {"1.00", "1.00", "W40", "44.00", "40.00"},
        // a missing part: price and cost 0, still a line
        {"1.00", "2.00", "NOPART", "0.00", "0.00"},
        // numbered from 1 again; the kit part's cost with its components
        {"2.00", "1.00", "KIT1", "20.00", "10.00"},
        // the kit price when the kit says so
        {"2.00", "2.00", "OIL5", "12.50", "11.00"},
    };
    EXPECT_EQ(expected, partLines(o.number, {"oe302", "oe303", "oe304", "oe308", "oe314"}));
    EXPECT_EQ(3, count("oe002"));
}

// One LOF line is ordered under different options and pay types. The price is 15.00 at list or
// 11.00 at average cost, and oe218 shows whether the hours came from the operation code.
TEST_F(OrderTest, OptionsSeventeenAndEighteenPriceAtCostAndOption147TakesTheCodesHours) {
    put("op001", {{"op100", text(kCompany)},
                  {"op101", text("LOF")},
                  {"op161", num("0.5")},
                  {"op162", text("EXTRA")}});
    // Option 17 acts on IN lines and option 18 on WR lines; the fourth case makes sure that 17
    // does not spill over to warranty.
    const struct {
        const char* name;
        std::string options;
        const char* payType;
        const char* price;
        const char* hours;
    } cases[] = {
        {"list price", optionsWith({}), "", "15.00", "0"},
        {"internal line at cost", optionsWith({17}), "IN", "11.00", "0"},
        {"warranty line at cost", optionsWith({18}), "WR", "11.00", "0"},
        {"17 leaves warranty", optionsWith({17}), "WR", "15.00", "0"},
        {"hours of the code", optionsWith({147}), "", "15.00", "0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Has to be put in each pass, because SetUp() has just started an empty database that
        // seeds no operation codes.
        put("op001", {{"op100", text(kCompany)},
                      {"op101", text("LOF")},
                      {"op161", num("0.5")},
                      {"op162", text("EXTRA")}});
        context_.options = c.options;
        book(3, {}, {{0, 0, "LOF", "OIL CHANGE", c.payType, d("0.75"), d("80"), d("60")}});
        const OrderOutcome o = order(request());
        ASSERT_EQ(OrderOutcome::Kind::Created, o.kind);
        EXPECT_EQ(std::vector<std::vector<std::string>>{{c.price}}, partLines(o.number, {"oe308"}));
        db::Cursor& l = session_->use("oe002", "lines");
        l.goTop();
        // With option 147 this is the code's 0.5, not the 0.75 hours booked on the line; without
        // it the field stays 0.
        EXPECT_EQ(d(c.hours), l.decimal("oe218"));
        session_->close("lines");
    }
}

// Advisors are matched by the user id in sp304. With two matches the choice is open, so the
// customer's A1 stays, just as with no match.
TEST_F(OrderTest, TheUsersAdvisorOnlyWhenExactlyOneMatches) {
    const struct {
        int advisors;
        const char* expected;
    } cases[] = {{0, "A1"}, {1, "B1"}, {2, "A1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.advisors);
        TearDown();
        SetUp();
        for (int i = 1; i <= c.advisors; ++i)
            put("sp003", {{"sp300", text(kCompany)},
                          {"sp301", text("B" + std::to_string(i))},
                          {"sp304", text("CLERK")}});
        // An advisor of another user, present in each case. If the match ignored the user, the
        // case with one advisor would see two.
        put("sp003", {{"sp300", text(kCompany)}, {"sp301", text("Z9")}, {"sp304", text("OTHER")}});
        book();
        const OrderOutcome o = order(request());
        ASSERT_EQ(OrderOutcome::Kind::Created, o.kind);
        EXPECT_EQ(c.expected, header(o.number).text("oe133"));
        session_->close("check_oe001");
    }
}

// A draft wins over the letter: B gives PS7114 normally but OE200C as a draft. A blank or unknown
// letter falls back to OE200A.
TEST(OrderPrint, TheInternalCopysLayoutByDraftFormsAndLetter) {
    const struct {
        bool draft;
        const char* letter;
        const char* layout;
    } cases[] = {{false, "A", "PS7102"}, {false, "B", "PS7114"}, {false, "C", "PS7115"},
                 {false, " ", "OE200A"}, {false, "X", "OE200A"}, {true, "B", "OE200C"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.layout, internalCopyLayout(c.draft, c.letter)) << c.draft << c.letter;
}

// Prepares the same order's print several times with one change between runs: a picture file, a
// closing mark, an unknown number. Each oe600() is followed by closeOe600(), so each run starts
// without the cursors of the last.
TEST_F(OrderTest, ThePrintPreparationGivesTheOrdersCursorsAndAmounts) {
    put("ms002", {{"ms200", text(kCompany)}, {"ms201", text("06")}, {"ms203", text("logo.png")}});
    // The second operation has no kit, so the detail must show it without a parts row.
    book(3, {},
         {{0, 0, "LOF", "OIL CHANGE", "", d("0.75"), d("80.00"), d("60.00")},
          {0, 0, "ROT", "TIRE ROTATION", "", d("0.5"), d("80.00"), d("40.00")}});
    const OrderOutcome o = order(request());
    ASSERT_EQ(OrderOutcome::Kind::Created, o.kind);
    {
        // Totals as the entry screen would store them, for the amounts.
        db::Cursor& h = header(o.number);
        // Labour of 60.00 + 40.00, and below it five of OIL5 at 15.00. Together they make the
        // 175.00 on which the taxes are worked out.
        h.replace("oe150", num("100.00"));
        h.replace("oe151", num("75.00"));
        session_->close("check_oe001");
    }
    Oe600Request r;
    r.company = kCompany;
    r.number = o.number;
    r.title = "INTERNAL COPY";
    r.word = "R.O.";
    r.history = "N";
    r.taxCompany = {"CAN", "ONT", optionsWith({})};
    Oe600Amounts amounts;
    oe600(*session_, r, amounts);
    EXPECT_EQ(d("8.75"), amounts.gst);   // 5 % of 175.00
    EXPECT_EQ(d("14.00"), amounts.pst);  // 8 %
    // 175.00 + 8.75 + 14.00.
    EXPECT_EQ(d("197.75"), amounts.customerTotal);
    EXPECT_EQ(d("0"), amounts.warrantyTotal);
    EXPECT_EQ("IN PROGRESS", utf8::trimmed(session_->cursor("header1x").text("status")));
    EXPECT_EQ("logo.png", session_->cursor("companypicture").text("picture"));
    // No such picture in the company's folder: nothing to draw.
    EXPECT_EQ("", session_->cursor("companypicture").text("haslogo"));
    closeOe600(*session_);

    // A readable picture of that name is handed over as its bytes.
    {
        // The folder depends on the location, so it is asked for and not spelled out here; it may
        // not exist yet in a new database.
        const std::filesystem::path folder = vehicles::companyPictureFolder(session_->location());
        std::filesystem::create_directories(folder);
        const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0,   54,  0,   0, 0,  40,
                                     0,   0,   0,  1, 0, 0, 0, 1, 0, 0,   0,   1,   0, 24, 0,
                                     0,   0,   0,  0, 4, 0, 0, 0, 0, 0,   0,   0,   0, 0,  0,
                                     0,   0,   0,  0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before oe600() reads it.
        std::ofstream(folder / "logo.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    }
    oe600(*session_, r, amounts);
    EXPECT_EQ("*", session_->cursor("companypicture").text("haslogo"));
    EXPECT_FALSE(session_->cursor("companypicture").text("picturefield").empty());
    // oe600() leaves the detail cursor selected, which callers may rely on; the alias check below
    // confirms it.
    db::Cursor& detail = session_->selected();
    EXPECT_EQ(kPrintDetail, detail.alias());
    std::vector<std::string> kinds;
    for (detail.goTop(); !detail.eof(); detail.skip())
        kinds.push_back(detail.text("kind") + detail.text("code"));
    // L marks labour and P parts. A part follows its own labour line, so OIL5 stands between LOF
    // and ROT and not at the end.
    EXPECT_EQ((std::vector<std::string>{"LLOF", "POIL5", "LROT"}), kinds);
    detail.goTop();

    closeOe600(*session_);
    EXPECT_FALSE(session_->isOpen("header1x"));
    EXPECT_FALSE(session_->isOpen(kPrintDetail));

    // Closed, its copy no longer says the work is in progress.
    {
        db::Cursor& h = header(o.number);
        // A new order has an empty oe147; any run before this one therefore printed IN PROGRESS.
        h.replace("oe147", text("H"));
        session_->close("check_oe001");
    }
    oe600(*session_, r, amounts);
    EXPECT_EQ("", utf8::trimmed(session_->cursor("header1x").text("status")));
    closeOe600(*session_);

    // An order that is not there leaves an empty detail cursor at its end.
    r.number = "0000099";
    // The detail cursor is opened even for an unknown order, so a caller can loop over it without
    // a special case.
    oe600(*session_, r, amounts);
    EXPECT_TRUE(session_->selected().eof());
    closeOe600(*session_);
}

// --- two running copies ----------------------------------------------------

// The helper's side: on "order [bay vin]" it orders the appointment of the
// bay (3 unless given) at 09:00 and answers with the new number or "none".
TORQ_CHILD(OrderChild) {
    // Opens the parent's folder through an installation of its own, in its own process, so the two
    // sides meet in the files and share no memory.
    db::Installation installation(folder, orderCatalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    using torq::testing::reply;
    // Sent once the database is open. The parent waits for it, which keeps the start-up time out
    // of the race and out of the kill delays.
    reply("ready");
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        if (command != "order") return;
        int bay = 3;
        // Room for 17 characters and the terminating zero, in step with the %17s below; change the
        // two together.
        char vin[18] = "V1";
        // words.str() gives the whole command whatever has been read from the stream so far. Where
        // a word is missing, sscanf leaves the variable as it was, so a bare "order" means bay 3
        // and V1.
        std::sscanf(words.str().c_str(), "order %d %17s", &bay, vin);
        OrderRequest r;
        r.date = kDay;
        r.bay = bay;
        r.time = "09:00";
        r.vin = vin;
        // Questions are answered yes, so "none" in the two-copies test cannot come from a declined
        // question.
        const OrderOutcome o =
            createRepairOrder(session, baseContext(), r, [](const std::string&) { return true; });
        reply(o.kind == OrderOutcome::Kind::Created ? o.number : "none");
    });
}

// Either copy may win, so the test counts the answers and does not say whose is whose. Afterwards
// the tables must hold one header, one labour line and one parts line.
TEST_F(OrderTest, TwoCopiesOrderingOneAppointmentMakeOneRepairOrder) {
    book();
    // The fixture's session is given up first, so the two helpers compete with each other and not
    // with the test.
    session_.reset();
    const std::string helperFolder = root_.string();
    {
        torq::testing::ChildProcess first = torq::testing::startChild("OrderChild", helperFolder);
        torq::testing::ChildProcess second = torq::testing::startChild("OrderChild", helperFolder);
        ASSERT_EQ("ready", first.answer(std::chrono::seconds(60)));
        ASSERT_EQ("ready", second.answer(std::chrono::seconds(60)));
        // Both commands go out before either answer is read, so that the two orders can overlap.
        first.post("order");
        second.post("order");
        const std::string x = first.answer(std::chrono::seconds(60));
        const std::string y = second.answer(std::chrono::seconds(60));
        EXPECT_EQ(1, (x == "0000001") + (y == "0000001")) << x << " " << y;
        EXPECT_EQ(1, (x == "none") + (y == "none")) << x << " " << y;
    }
    db::Installation installation(root_, catalogue_, torq::testing::databaseOptions(root_, false));
    db::Location location(installation, "LOC1");
    // The session is a member but is built on a local location, which is gone at the end of the
    // test. It must therefore be reset before the test returns.
    session_ = std::make_unique<db::Session>(location);
    EXPECT_EQ(1, count("oe001"));
    EXPECT_EQ(1, count("oe002"));
    EXPECT_EQ(1, count("oe003"));
    session_.reset();
}

// Checks that an order is all or nothing. Helpers are killed at different moments, then the tables
// are compared: appointment closed and order complete, or appointment open and no trace of lines
// or of a used number.
TEST_F(OrderTest, ACopyKilledDuringTheOrderLeavesTheWholeOrderOrNothing) {
    // A long order: forty labour lines of five parts each.
    for (int i = 0; i < 4; ++i) kit("LOF", "OIL5", "1");
    // With the kit row of SetUp() and the four added above, each line brings five parts: 40 labour
    // lines and 200 parts lines in an order.
    std::vector<OperationLine> lines;
    for (int i = 0; i < 40; ++i)
        lines.push_back({0, 0, "LOF", "OIL CHANGE", "", d("0.25"), d("80"), d("20")});
    const int rounds = 8;
    for (int round = 0; round < rounds; ++round) {
        SaveRequest r;
        r.company = kCompany;
        r.date = kDay;
        // Each round has its own bay, 1 to 8, and its own V.I.N., V0 to V7. No round meets an open
        // order of another, and the V.I.N. links order and appointment in the check below.
        r.bay = 1 + round;
        r.start = "09:00";
        r.fields = {{"ap204", text("V" + std::to_string(round))},
                    {"ap219", whole(30)},
                    {"ap221", text("V-000200")}};
        r.drawNumber = true;
        const StoreResult s = saveAppointment(*session_, r);
        ASSERT_TRUE(s.stored);
        saveOperationLines(*session_, kCompany, s.number, lines);
    }
    session_.reset();
    const std::string helperFolder = root_.string();
    int killedMidway = 0;
    for (int round = 0; round < rounds; ++round) {
        torq::testing::ChildProcess child = torq::testing::startChild("OrderChild", helperFolder);
        ASSERT_EQ("ready", child.answer(std::chrono::seconds(60)));
        child.post("order " + std::to_string(1 + round) + " V" + std::to_string(round));
        // The wait grows from 2 ms in the first round to 2 + 12 x 7 = 86 ms in the last, so the
        // kills are spread over the course of the order.
        const std::string answer = child.answer(std::chrono::milliseconds(2 + 12 * round));
        if (answer == "timeout") ++killedMidway;
        // The helper is killed even if it has answered, so a finished order must survive the kill
        // too.
        child.killHard();
    }
    db::Installation installation(root_, catalogue_, torq::testing::databaseOptions(root_, false));
    db::Location location(installation, "LOC1");
    session_ = std::make_unique<db::Session>(location);
    // Every order is whole with its appointment closed, or absent with it open.
    long long orders = 0;
    db::Cursor& ap = session_->use("ap002", "rounds");
    for (ap.goTop(); !ap.eof(); ap.skip()) {
        db::Cursor& h = session_->use("oe001", "orders");
        h.setOrder("OE001B");
        long long found = 0;
        std::string number;
        for (h.goTop(); !h.eof(); h.skip())
            if (h.text("oe103") == ap.text("ap204")) ++found, number = h.text("oe101");
        // Compares both directions at once: a closed appointment needs exactly one order, an open
        // one must have none.
        EXPECT_EQ(ap.logical("ap222") ? 1 : 0, found) << ap.text("ap204");
        if (found) {
            ++orders;
            // 200 parts lines / 5 = 40. The division would hide a few surplus lines; the exact
            // total over all orders below does not.
            EXPECT_EQ(40u, partLines(number, {"oe304"}).size() / 5);
        }
        session_->close("orders");
    }
    session_->close("rounds");
    // Counts over the whole tables, so lines left behind without a header would also show up here.
    EXPECT_EQ(orders * 40, count("oe002"));
    EXPECT_EQ(orders * 200, count("oe003"));
    // The counter moved once for each order made, and not for a killed one.
    EXPECT_EQ(sevenDigits(orders + 1), get_ro_number(*session_, kCompany));
    // For information, not a check: how many helpers had not answered in time depends on the speed
    // of the machine.
    std::printf("killed midway %d of %d\n", killedMidway, rounds);
    // Must come before the local location and installation go out of scope, since this session was
    // built on them.
    session_.reset();
}

}  // namespace
}  // namespace torq::service

// The repair-order search's registers: the counter sales register from the
// list with each technician once, sorted by type and number; the parts
// received register's on-hand rules, kit components, dated product lines
// and returns; both printed through their layouts and read back as text.
#include "service/oe_registers.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>

#include "customers/customer_tables.h"
#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::service {
namespace {

namespace fs = std::filesystem;

// The other company's code begins with this one, so a key compared without its padding would
// wrongly match both.
constexpr const char* kCompany = "SVC";
constexpr const char* kOther = "SVCX";
const Date kDay = Date::fromYmd(2024, 3, 15);

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

// Fixture that builds a database of its own in a temporary directory for each test, with a small
// parts master. Tests write documents through the helpers, run a register and then read the cursor
// detail1, either directly or printed to PDF.
class OeRegistersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "torq-oereg-XXXXXX").string();
        // mkdtemp replaces the X characters in the buffer it is given, so the pattern must be a
        // writable string, and root_ is set from it only afterwards.
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root_ = pattern;
        auto catalogue = std::make_shared<db::Catalogue>();
        shell::declareTables(*catalogue);
        shell::declareCounterTables(*catalogue);
        customers::declareTables(*catalogue);
        vehicles::declareTables(*catalogue);
        parts::declareTables(*catalogue);
        ledger::declareTables(*catalogue);
        torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Payables});
        // The unqualified name is the service module's own function. All tables are declared
        // before the installation is built from the catalogue.
        declareTables(*catalogue);
        installation_.emplace(root_, catalogue, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, "LOC1", true);
        session_ = std::make_unique<db::Session>(*location_);
        ctx_ = {kCompany, "TORQ MOTORS", "1 MAIN ST", "NV"};
        // Parts master: FILTER 5 on hand, PAD 0, the kit KIT with two
        // components, one of them not on file.
        part("FILTER", "OIL FILTER", 5);
        part("PAD", "BRAKE PAD", 0);
        part("KIT", "BRAKE KIT", 0);
        // Each KIT needs two FILTER, so two kits on a document ask for 4 of the 5 on hand.
        put("pt006", {{"pt600", text(kCompany)}, {"pt601", text("KIT")}, {"pt602", text("FILTER")},
                      {"pt603", whole(2)}});
        put("pt006", {{"pt600", text(kCompany)}, {"pt601", text("KIT")}, {"pt602", text("NOSUCH")},
                      {"pt603", whole(1)}});
    }
    void TearDown() override {
        // Runs after every test, including those that have closed the register themselves or never
        // opened one, so closeRegister has to accept being called with nothing open.
        closeRegister(*session_);
        // Taken down in the reverse of the order in SetUp, since the session was built on the
        // location and the location on the installation. The files go last, when nothing uses them
        // any more.
        session_.reset();
        location_.reset();
        installation_.reset();
        std::error_code ec;
        // The error code form does not throw, so a failed clean-up cannot turn into a test
        // failure.
        fs::remove_all(root_, ec);
    }
    // Uses an alias of its own, so seeding does not disturb a cursor the register has open. The
    // record number is read before the close, while the cursor still stands on the new row.
    long long put(const char* table, const db::FieldValues& values) {
        db::Cursor& c = session_->use(table, "seed");
        c.append(values);
        const long long recno = c.recno();
        session_->close("seed");
        return recno;
    }
    void part(const char* number, const char* description, long long onHand) {
        put("pt001", {{"pt100", text(kCompany)}, {"pt101", text(number)},
                      {"pt102", text(description)}, {"pt103", text("EA")},
                      {"pt121", whole(onHand)}});
    }
    // Extra fields are appended after the fixed ones. The returned record number lets a search row
    // point at the order.
    long long order(const char* number, const char* type = "RO", db::FieldValues more = {},
                    const char* company = kCompany) {
        db::FieldValues v = {{"oe100", text(company)}, {"oe101", text(number)},
                             {"oe146", text(type)}, {"oe102", Value::date(kDay)}};
        v.insert(v.end(), more.begin(), more.end());
        return put("oe001", v);
    }
    void labour(const char* number, int line, const char* t1, const char* t2) {
        put("oe002", {{"oe200", text(kCompany)}, {"oe201", text(number)}, {"oe202", whole(line)},
                      {"oe211", text(t1)}, {"oe212", text(t2)}});
    }
    // The part number is also written as the description, so a row that prints "KIT" twice took
    // its text from the document line and not from the parts master.
    void partLine(const char* number, int line, const char* part, long long qty) {
        put("oe003", {{"oe300", text(kCompany)}, {"oe301", text(number)}, {"oe302", whole(1)},
                      {"oe303", whole(line)}, {"oe304", text(part)}, {"oe305", text(part)},
                      {"oe306", text("EA")}, {"oe307", whole(qty)}});
    }
    // The description is written out on the line so it can be told from the parts master's, and an
    // empty date makes an undated line.
    void productLine(const char* number, int line, const char* part, long long qty, Date d) {
        put("oe004", {{"oe400", text(kCompany)}, {"oe401", text(number)}, {"oe402", whole(line)},
                      {"oe404", text(part)}, {"oe405", text(std::string(part) + " DESCRIPTION")},
                      {"oe406", text("EA")}, {"oe407", whole(qty)}, {"oe422", Value::date(d)}});
    }
    // The layout printed to PDF and read back with pdftotext.
    std::string printed(const char* layoutName) {
        // A register must have been built first, because the layout reads its rows from detail1.
        const report::LayoutStore store{{torq::testing::programFiles() / "output"}};
        report::OutputRequest out;
        out.destination = report::Destination::Pdf;
        out.fileName = (root_ / (std::string(layoutName) + ".pdf")).string();
        std::vector<std::string> messages;
        report::setMessageHook([&](report::MessageIcon, const std::string&, const std::string& t) {
            messages.push_back(t);
        });
        {
            session_->select("detail1");
            report::SessionData rows(*session_, "detail1");
            EXPECT_EQ(report::OutputResult::Done, report::runReport(store.load(layoutName), rows, out));
        }
        // The hook holds a reference to the local messages, so it is removed before they go out of
        // scope.
        report::setMessageHook({});
        return torq::testing::pdfText(out.fileName);
    }
    std::vector<std::string> column(const char* field) {
        std::vector<std::string> out;
        db::Cursor& c = session_->cursor("detail1");
        for (c.goTop(); !c.eof(); c.skip()) out.push_back(c.text(field));
        return out;
    }

    fs::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
    RegisterContext ctx_;
};

TEST_F(OeRegistersTest, TechniciansAreListedOnceInOrderOfFirstAppearance) {
    labour("0000001", 1, "T2", "T1");
    labour("0000001", 2, "T1", "");
    labour("0000001", 3, "", "T3");
    labour("0000001", 4, "T2", "T3");
    EXPECT_EQ("T2, T1, T3", technicianList(*session_, kCompany, "0000001"));
    EXPECT_EQ("", technicianList(*session_, kCompany, "0000002"));
}

TEST_F(OeRegistersTest, TheSalesRegisterPrintsTheListSortedByTypeAndNumber) {
    std::vector<SearchRow> rows;
    // Makes an order and the search row that refers to it. The advisor is stored only on the
    // order, so the register can show it only by following recnum.
    const auto listed = [&](const char* number, const char* type, const char* advisor) {
        SearchRow r;
        r.ro = number;
        r.type = type;
        r.date = kDay;
        r.first = std::string("CUSTOMER ") + number;
        r.recnum = order(number, type, {{"oe133", text(advisor)}});
        rows.push_back(r);
    };
    // Entered as 3, 1, 2, so the order in the list cannot pass for the sorted one. RO comes before
    // WR, which puts 0000001 last despite its lower number.
    listed("0000003", "RO", "A1");
    listed("0000001", "WR", "A2");
    listed("0000002", "RO", "A1");
    labour("0000002", 1, "TECH7", "TECH7");
    labour("0000002", 2, "TECH8", "TECH7");
    EXPECT_EQ(3, printCounterSalesRegister(*session_, ctx_, rows, DateRange::ThisWeek, false));
    EXPECT_EQ((std::vector<std::string>{"0000002", "0000003", "0000001"}), column("ro"));
    EXPECT_EQ((std::vector<std::string>{"A1", "A1", "A2"}), column("advisor"));
    const std::string pdf = printed(kSalesRegisterLayout);
    for (const char* phrase : {"COUNTER SALES REGISTER", "TORQ MOTORS", "{This Week}", "VIN",
                               "TECH7, TECH8", "CUSTOMER 0000003"})
        EXPECT_NE(std::string::npos, pdf.find(phrase)) << phrase << "\n" << pdf;
    // The first and last occurrence are the same place, so TECH7 is printed once although the
    // labour lines name it three times.
    EXPECT_EQ(pdf.find("TECH7"), pdf.rfind("TECH7")) << pdf;
    closeRegister(*session_);
    // An empty list gives a count of 0 and no failure.
    EXPECT_EQ(0, printCounterSalesRegister(*session_, ctx_, {}, DateRange::All, true));
}

TEST_F(OeRegistersTest, ThePartsRegisterListsDocumentsWithSomethingOnHand) {
    order("0000001");  // FILTER 3 of 5 on hand
    partLine("0000001", 1, "FILTER", 3);
    order("0000002");  // PAD 1 of 0: nothing on hand
    partLine("0000002", 1, "PAD", 1);
    order("0000003");  // only a kit component on hand (2 x 2 FILTER of 5)
    partLine("0000003", 1, "KIT", 2);
    order("0000004");  // a return of PAD: on hand with 0 in stock
    partLine("0000004", 1, "PAD", -1);
    order("0000005");  // a dated product line, and a part not on file
    productLine("0000005", 1, "FILTER", 1, Date::fromYmd(2024, 2, 29));
    productLine("0000005", 2, "UNKNOWN", 1, kDay);
    order("0000006", "PT", {{"oe154", text("C100")}});  // parts invoice
    productLine("0000006", 1, "FILTER", 1, Date());
    order("0000007", "CR", {{"oe1f7", Value::logical(true)}});  // warranty credit
    partLine("0000007", 1, "FILTER", 1);
    order("0000008", "RO", {{"oe147", text("H")}});  // closed: still listed
    partLine("0000008", 1, "FILTER", 1);
    order("0000009", "RO", {}, kOther);

    // Four of the nine are missing: 2 has nothing on hand, 6 is a parts invoice, 7 a warranty
    // credit and 9 another company's. The rest are listed from the highest number down.
    EXPECT_EQ(5, printPartsReceivedRegister(*session_, ctx_, false, false));
    EXPECT_EQ((std::vector<std::string>{"0000008", "0000005", "0000004", "0000003", "0000001"}),
              column("ro"));
    db::Cursor& detail = session_->cursor("detail1");
    detail.goBottom();
    // Here recnum numbers the register's own rows: the bottom row is 0000001, the order appended
    // first, yet it holds 5. The record numbers used below therefore follow the listed order, 4
    // being 0000003 and 2 being 0000005.
    EXPECT_EQ(5, detail.integer("recnum"));
    detail.go(4);
    // Part number in 21, description in 38 (28 and the date on a dated
    // product line), the quantity in 10, the unit and the on-hand mark.
    const auto pad = [](const std::string& t, size_t n) { return t + std::string(n - t.size(), ' '); };
    const auto right = [](const std::string& t) { return std::string(10 - t.size(), ' ') + t; };
    // The kit line itself has no mark, as KIT has none in stock, but its component does: 2 kits of
    // 2 FILTER make 4. The prefix "<bom> " takes 6 places and the number 15, which together fill
    // the 21 of an ordinary part number. A component not on file shows only its number.
    EXPECT_EQ(pad("KIT", 21) + " " + pad("KIT", 38) + right("2") + " EA \r" +
                  "<bom> " + pad("FILTER", 15) + " " + pad("OIL FILTER", 38) + right("4") +
                  " EA [ON HAND]\r" + "<bom> " + pad("NOSUCH", 15) + " \r",
              detail.value("parts").asString());
    detail.go(2);
    // The date in brackets takes 10 places, so with 28 for the description it fills the usual 38
    // and the quantities stay aligned. UNKNOWN, dated on the order's own day and not on file,
    // prints with neither date nor mark.
    EXPECT_EQ(pad("FILTER", 21) + " " + pad("FILTER DESCRIPTION", 28) + "(29FEB'24)" + right("1") +
                  " EA [ON HAND]\r" + pad("UNKNOWN", 21) + " " + pad("UNKNOWN DESCRIPTION", 38) +
                  right("1") + " EA \r",
              detail.value("parts").asString());
    const std::string pdf = printed(kPartsReceivedLayout);
    for (const char* phrase : {"PARTS RECEIVED REGISTER", "{PARTS = ON HAND}", "<bom> FILTER",
                               "(29FEB'24)", "-1 EA [ON HAND]"})
        EXPECT_NE(std::string::npos, pdf.find(phrase)) << phrase << "\n" << pdf;
    closeRegister(*session_);

    // With the first flag set, the parts invoice left out above is the only one listed.
    EXPECT_EQ(1, printPartsReceivedRegister(*session_, ctx_, true, false));
    // For a parts invoice the vin column holds the customer code from oe154.
    EXPECT_EQ((std::vector<std::string>{"C100"}), column("vin"));
    closeRegister(*session_);
}

}  // namespace
}  // namespace torq::service

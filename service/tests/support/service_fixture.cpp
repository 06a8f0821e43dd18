// The service test installation and its document writers.
#include "service_fixture.h"

#include <unistd.h>

#include "platform/db/cursor.h"
#include "platform/testing/test_database.h"
#include "service/repair_orders.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/lookup_tables.h"

namespace torq::service::testing {

namespace fs = std::filesystem;

// Sets up a temporary service installation, writes repair orders into it and reports where their
// rows lie. closedDocument builds a document in memory, writeDocuments adds the company and number
// keys and appends the rows to the four tables of one generation, and census counts them again
// across the generations. The writers and census take the session as an argument, so a test can
// write through one session and count through another, or after reopen. Both sides derive the key
// fields from the table's position, oe1 for headers up to oe4 for products.
std::shared_ptr<db::Catalogue> serviceCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    shell::declareLookupTables(*catalogue);  // the makes and models
    return catalogue;
}

namespace {

// Kept in an unnamed namespace because company_fixture.cpp defines text and whole with the same
// signatures in the same outer namespace; with external linkage the two would clash when linked
// together.
Value text(const std::string& s) {
    return Value::character(s);
}
Value number(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

}  // namespace

TestDocument closedDocument(const std::string& number_, Date closed, bool posted, int lines) {
    TestDocument doc;
    doc.number = number_;
    // With an empty `closed`, oe132 stays empty and the opening date falls back to 1 January 2020;
    // otherwise both dates are the same day.
    doc.header = {{"oe146", text("RO")},
                  {"oe147", text("H")},
                  {"oe185", text(posted ? "*" : "")},
                  {"oe102", Value::date(closed.isEmpty() ? Date::fromYmd(2020, 1, 1) : closed)},
                  {"oe132", Value::date(closed)},
                  {"oe106", text("DOE")},
                  {"oe150", number("120.00")},
                  {"oe148", Value::memo("COMMENTS OF " + number_)}};
    // The default of two lines at 60.00 adds up to the header's fixed 120.00; another count leaves
    // the header as it is. Zero lines gives a header alone.
    for (int i = 1; i <= lines; ++i) {
        doc.labour.push_back({{"oe202", whole(i)},
                              {"oe203", text("OP" + std::to_string(i))},
                              {"oe205", number("60.00")}});
        doc.parts.push_back({{"oe302", whole(1)},
                             {"oe303", whole(i)},
                             {"oe304", text("PART-" + std::to_string(i))},
                             {"oe307", whole(i)}});
        doc.products.push_back({{"oe402", whole(i)}, {"oe404", text("ITEM-" + std::to_string(i))}});
    }
    return doc;
}

void writeDocument(db::Session& session, const TestDocument& doc, Generation generation,
                   const std::string& company) {
    writeDocuments(session, {doc}, generation, company);
}

void writeDocuments(db::Session& session, const std::vector<TestDocument>& docs,
                    Generation generation, const std::string& company) {
    db::Session::Transaction unit(session);
    // Remembers the caller's selected alias, so that opening and closing the writer aliases leaves
    // the selection as it was. An empty string stands for no selection.
    const std::string selected = session.hasSelected() ? session.selected().alias() : "";
    const char* aliases[] = {"writer1", "writer2", "writer3", "writer4"};
    for (RoTable t : kRoTables) session.use(generation.table(t), aliases[static_cast<int>(t)]);
    for (const TestDocument& doc : docs) {
        const auto put = [&](RoTable table, const std::vector<db::FieldValues>& rows) {
            const std::string prefix = "oe" + std::to_string(static_cast<int>(table) + 1);
            db::Cursor& c = session.cursor(aliases[static_cast<int>(table)]);
            for (const db::FieldValues& row : rows) {
                db::FieldValues values = {{prefix + "00", text(company)},
                                          {prefix + "01", text(documentNumber(doc.number))}};
                values.insert(values.end(), row.begin(), row.end());
                c.append(values);
            }
        };
        put(RoTable::Header, {doc.header});
        put(RoTable::Labour, doc.labour);
        put(RoTable::Parts, doc.parts);
        put(RoTable::Products, doc.products);
    }
    for (const char* alias : aliases) session.close(alias);
    unit.commit();
    if (!selected.empty()) session.select(selected);
}

Census census(db::Session& session, int currentYear, const std::string& company) {
    Census out;
    std::vector<Generation> generations = {Generation::current(), Generation::history()};
    // The current year itself has no archive here: for 2024 the last one is 2023. The optional
    // from ArchiveYear::of is dereferenced untested, so the loop must stay within the years it
    // accepts.
    for (int year = kFirstArchiveYear; year < currentYear; ++year)
        generations.push_back(Generation::archive(*ArchiveYear::of(year, currentYear)));
    db::TableDecl decl;
    for (const Generation& g : generations) {
        for (RoTable t : kRoTables) {
            const std::string table = g.table(t);
            // An archive year may have no tables, and a missing one is passed over before it is
            // opened.
            if (!session.location().companyDatabase()->findTable(table, decl)) continue;
            db::Cursor& c = session.use(table, "census");
            const std::string prefix = "oe" + std::to_string(static_cast<int>(t) + 1);
            c.scan([&](db::Cursor& row) {
                // Compares the whole code, so rows of "SRVX" are not counted for "SRV".
                if (row.text(prefix + "00") != company) return;
                // The entry is created by this access, so a document appears only under
                // generations that hold at least one of its rows.
                Presence& p = out[row.text(prefix + "01")][g.describe()];
                // The order must follow the values of RoTable, which index it.
                int* counts[] = {&p.headers, &p.labour, &p.parts, &p.products};
                ++*counts[static_cast<int>(t)];
            });
            session.close("census");
        }
    }
    return out;
}

std::map<std::string, Presence> whereIs(db::Session& session, const std::string& number,
                                        int currentYear, const std::string& company) {
    // documentNumber brings the number into the form in which the writers stored it. A document
    // found nowhere gives an empty map.
    return census(session, currentYear, company)[documentNumber(number)];
}

void ServiceTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "torq-service-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    root_ = pattern;
    catalogue_ = serviceCatalogue();
    installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, true));
    location_.emplace(*installation_, "LOC1", true);
    session_ = std::make_unique<db::Session>(*location_);
}

void ServiceTest::TearDown() {
    session_.reset();
    location_.reset();
    installation_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::unique_ptr<db::Session> ServiceTest::newSession() const {
    // Works on the same folder and catalogue but shares no installation with the fixture's
    // session. SetUp passes true for the first opening of the folder; here it already holds its
    // databases.
    db::Installation installation(root_, catalogue_, torq::testing::databaseOptions(root_, false));
    db::Location location(installation, "LOC1");
    return std::make_unique<db::Session>(location);
}

// Closes from the session down to the installation, then builds up again from the unchanged root_
// and catalogue_, so stored rows are still there. References to the old session or its cursors are
// invalid afterwards.
void ServiceTest::reopen() {
    session_.reset();
    location_.reset();
    installation_.reset();
    installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, false));
    location_.emplace(*installation_, "LOC1");
    session_ = std::make_unique<db::Session>(*location_);
}

CloseOutContext ServiceTest::context() const {
    return {kCompany, kCurrentYear};
}

}  // namespace torq::service::testing

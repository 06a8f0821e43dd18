// The parts test installation and its part readers and writers.
#include "parts_fixture.h"

#include <unistd.h>

#include <ostream>

#include "ledger/ledger_tables.h"
#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/lookup_tables.h"

namespace torq::parts {
void PrintTo(const Layer& layer, std::ostream* os) {
    *os << '(' << layer.quantity << ", " << layer.cost << ')';
}
}  // namespace torq::parts

namespace torq::parts::testing {

namespace fs = std::filesystem;

std::shared_ptr<db::Catalogue> partsCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    declareTables(*catalogue);
    ledger::declareTables(*catalogue);  // the currency rates
    shell::declareCounterTables(*catalogue);
    torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Service});
    shell::declareSettingsTables(*catalogue);
    shell::declareLookupTables(*catalogue);  // the makes and models
    return catalogue;
}

Layers layers(std::initializer_list<std::pair<long long, const char*>> list) {
    Layers out{};
    int k = 0;
    for (const auto& [quantity, cost] : list) out[k++] = {quantity, Decimal::parse(cost)};
    return out;
}

void PrintTo(const Quantities& q, std::ostream* os) {
    *os << "on hand";
    for (long long n : q.onHand) *os << ' ' << n;
    *os << ", available";
    for (long long n : q.available) *os << ' ' << n;
}

void PartsTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "torq-parts-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(pattern.data()));
    root_ = pattern;
    catalogue_ = partsCatalogue();
    installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, true));
    location_.emplace(*installation_, "LOC1", true);
    session_ = std::make_unique<db::Session>(*location_);
}

void PartsTest::TearDown() {
    session_.reset();
    location_.reset();
    installation_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::unique_ptr<db::Session> PartsTest::newSession() const {
    db::Installation installation(root_, catalogue_, torq::testing::databaseOptions(root_, false));
    db::Location location(installation, "LOC1");
    return std::make_unique<db::Session>(location);
}

namespace {

Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

long long wholeOf(const Decimal& d) {
    return d.scaled(0);
}

const char* const kOnHand[] = {"pt121", "pt163", "pt167", "pt171"};
const char* const kAllocated[] = {"pt123", "pt165", "pt169", "pt173"};
const char* const kAvailable[] = {"pt124", "pt166", "pt170", "pt174"};

}  // namespace

void PartsTest::addPart(const PartSetup& setup) {
    db::Cursor& part = session_->use("pt001", "setup_part");
    part.append({{"pt100", Value::character(setup.company)},
                 {"pt101", Value::character(setup.number)},
                 {"pt102", Value::character("PART " + setup.number)},
                 {"pt103", Value::character("EA")}});
    writeLayers(part, setup.layers);
    for (int w = 0; w < 3; ++w) part.replace(kOnHand[w + 1], whole(setup.alternateOnHand[w]));
    for (int w = 0; w < 4; ++w) part.replace(kAllocated[w], whole(setup.allocated[w]));
    recomputeWarehouses(part);
    session_->close("setup_part");
}

namespace {

// Stands a cursor on the live part row; fails the test when there is none.
bool findPart(db::Session& session, db::Cursor& part, const std::string& number,
              const std::string& company) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    part.setOrder("PT001A");
    std::string key = company;
    key.resize(5, ' ');
    std::string padded = number;
    padded.resize(25, ' ');
    return part.seek(key + padded);
}

}  // namespace

Layers PartsTest::layersOf(const std::string& number, const std::string& company) {
    db::Cursor& part = session_->use("pt001", "read_part");
    Layers out{};
    if (findPart(*session_, part, number, company))
        out = readLayers(part);
    else
        ADD_FAILURE() << "no part " << number;
    session_->close("read_part");
    return out;
}

Quantities PartsTest::quantitiesOf(const std::string& number, const std::string& company) {
    db::Cursor& part = session_->use("pt001", "read_part");
    Quantities out;
    if (findPart(*session_, part, number, company)) {
        for (int w = 0; w < 4; ++w) {
            out.onHand[w] = wholeOf(part.decimal(kOnHand[w]));
            out.available[w] = wholeOf(part.decimal(kAvailable[w]));
        }
    } else {
        ADD_FAILURE() << "no part " << number;
    }
    session_->close("read_part");
    return out;
}

int PartsTest::receiptsRows(const std::string& number) {
    db::Cursor& history = session_->use("pt003", "read_history");
    int rows = 0;
    for (history.goTop(); !history.eof(); history.skip())
        rows += !history.isDeleted() && history.text("pt300") == kCompany &&
                history.text("pt301") == number;
    session_->close("read_history");
    return rows;
}

Decimal PartsTest::receiptsValue(const std::string& field, const std::string& number) {
    db::Cursor& history = session_->use("pt003", "read_history");
    Decimal value;
    for (history.goTop(); !history.eof(); history.skip())
        if (history.text("pt300") == kCompany && history.text("pt301") == number)
            value = history.decimal(field);
    session_->close("read_history");
    return value;
}

std::vector<JournalRow> PartsTest::journalOf(const std::string& number) {
    db::Cursor& journal = session_->use("pt007", "read_journal");
    std::vector<JournalRow> rows;
    for (journal.goTop(); !journal.eof(); journal.skip()) {
        if (journal.text("pt701") != number) continue;
        JournalRow row;
        row.company = journal.text("pt700");
        row.partNumber = journal.text("pt701");
        row.date = journal.date("pt702");
        row.type = journal.text("pt703");
        row.description = journal.text("pt704");
        row.quantityIn = wholeOf(journal.decimal("pt705"));
        row.quantityOut = wholeOf(journal.decimal("pt706"));
        row.batch = journal.padded("pt709");
        row.unitCost = journal.decimal("pt710");
        row.unit = journal.text("pt711");
        row.layerTotal = wholeOf(journal.decimal("pt712"));
        row.reference = journal.text("pt713");
        row.user = journal.text("pt717");
        row.warehouse = journal.text("pt718");
        row.toWarehouse = journal.text("pt719");
        row.quantityEntered = wholeOf(journal.decimal("pt720"));
        rows.push_back(row);
    }
    session_->close("read_journal");
    return rows;
}

}  // namespace torq::parts::testing

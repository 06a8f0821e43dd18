// The saved-query fixture's installation and dictionary.
#include "marketing/testing/query_fixture.h"

#include <unistd.h>

#include <stdexcept>

#include "customers/customer_tables.h"
#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metadata_tables.h"
#include "framework/errorlog.h"
#include "framework/security_tables.h"
#include "marketing/followup_tables.h"
#include "platform/db/cursor.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"

namespace torq::marketing::testing {

namespace {

// Sets up a throwaway installation on disk and seeds its dictionary, so that tests work on real
// tables. The constructor declares the tables in one shared catalogue, opens installation,
// location and session in that order, then writes the dictionary rows through offer(). kProbe and
// kCustomer feed both those rows and the SearchField lists handed to tests, which keeps the two
// alike in content and order numbers. Rows go in through short-lived cursors of the single
// session, and teardown runs in the reverse order of opening.
std::shared_ptr<db::Catalogue> queryCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    framework::declareSystemTables(*catalogue);
    framework::declareErrorLogTable(*catalogue);
    shell::declareTables(*catalogue);
    customers::declareTables(*catalogue);
    declareTables(*catalogue);
    dictionary::declareDictionaryTables(*catalogue);
    using db::FieldDecl;
    // The columns are described twice: here for the database and in kProbe for the dictionary. A
    // changed name, size, type or prompt has to be changed in both.
    catalogue->declare(
        db::DatabaseKind::Company,
        db::TableDecl(kProbeTable,
                      {FieldDecl::character("fc", 254, "Code"), FieldDecl::memo("fm", "Notes"),
                       FieldDecl::numeric("fn", 8, 2, "Amount"), FieldDecl::integer("fi", "Count"),
                       FieldDecl::date("fd", "Birth Date"), FieldDecl::dateTime("ft", "Stamp"),
                       FieldDecl::logical("fl", "Active")}));
    return catalogue;
}

struct Offered {
    const char* table;
    const char* field;
    const char* type;
    int size;
    int decimals;
    const char* prompt;
};

const Offered kProbe[] = {
    {"qt001", "fc", "C", 254, 0, "Code"},     {"qt001", "fm", "M", 10, 0, "Notes"},
    {"qt001", "fn", "N", 8, 2, "Amount"},     {"qt001", "fi", "I", 4, 0, "Count"},
    {"qt001", "fd", "D", 8, 0, "Birth Date"}, {"qt001", "ft", "T", 8, 0, "Stamp"},
    {"qt001", "fl", "L", 1, 0, "Active"}};
// These follow kProbe in the numbering: seven probe fields take orders 1 to 7, so these take 8, 9
// and 10.
const Offered kCustomer[] = {{"cu001", "cu101", "C", 17, 0, "V.I.N."},
                             {"cu001", "cu102", "C", 20, 0, "First Name"},
                             {"cu001", "cu104", "C", 20, 0, "Last Name"}};

framework::SearchField fieldOf(const Offered& o, int order) {
    framework::SearchField f;
    f.table = QString::fromLatin1(o.table);
    f.field = QString::fromLatin1(o.field);
    f.type = QString::fromLatin1(o.type);
    f.size = o.size;
    f.decimals = o.decimals;
    f.prompt = QString::fromLatin1(o.prompt);
    f.order = order;
    return f;
}

}  // namespace

QueryFixture::QueryFixture() {
    // mkdtemp overwrites the six X in place, so the pattern has to be a writable string. Each
    // fixture gets a folder of its own, and tests running side by side don't meet.
    std::string pattern = (std::filesystem::temp_directory_path() / "torq-qxquery-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    root_ = pattern;
    catalogue_ = queryCatalogue();
    // Only this first opening passes true here and to the location. reopen() passes false and
    // leaves the location's flag at its default.
    installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, true));
    location_.emplace(*installation_, "LOC1", true);
    session_ = std::make_unique<db::Session>(*location_);
    // One counter runs through both loops, so the stored norder values equal those that
    // probeFields() and customerFields() return.
    int order = 1;
    for (const Offered& o : kProbe)
        offer(o.table, o.field, o.type, o.size, o.decimals, o.prompt, order++);
    for (const Offered& o : kCustomer)
        offer(o.table, o.field, o.type, o.size, o.decimals, o.prompt, order++);
}

QueryFixture::~QueryFixture() {
    // The members would be destroyed only after this body, too late for the folder removal below,
    // so they are closed by hand, the dependent ones first.
    session_.reset();
    location_.reset();
    installation_.reset();
    // With an error code remove_all reports a failure without throwing, which in a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::unique_ptr<db::Session> QueryFixture::reopened() const {
    db::Installation installation(root_, catalogue_, torq::testing::databaseOptions(root_, false));
    db::Location location(installation, "LOC1");
    return std::make_unique<db::Session>(location);
}

// The session is a new object afterwards, so a reference taken from session() before this call
// must not be used again.
void QueryFixture::reopen() {
    session_.reset();
    location_.reset();
    installation_.reset();
    installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, false));
    location_.emplace(*installation_, "LOC1");
    session_ = std::make_unique<db::Session>(*location_);
}

void QueryFixture::offer(const char* table, const char* field, const char* type, int size,
                         int decimals, const char* prompt, int order, bool searchable) {
    // Taken once for both rows, as the shared iid is what ties them together. The counter outlives
    // reopen(), so ids don't repeat within a fixture.
    const long long id = nextId_++;
    db::Cursor& core = session_->use(dictionary::kCoreMetaTable, "fixture_core");
    core.append({{"iid", Value::integer(id)},
                 {"crectype", Value::character("F")},
                 {"ccursor", Value::character(table)},
                 {"cfield", Value::character(field)},
                 {"ctype", Value::character(type)},
                 {"nsize", Value::numeric(Decimal::fromInt(size))},
                 {"ndecimals", Value::numeric(Decimal::fromInt(decimals))},
                 {"cdlgprompt", Value::character(prompt)}});
    session_->close("fixture_core");
    db::Cursor& meta = session_->use(dictionary::kFrameworkMetaTable, "fixture_meta");
    meta.append({{"iid", Value::integer(id)},
                 {"norder", Value::numeric(Decimal::fromInt(order))},
                 {"lsearch", Value::logical(searchable)}});
    session_->close("fixture_meta");
}

QList<framework::SearchField> QueryFixture::probeFields() {
    QList<framework::SearchField> out;
    int order = 1;
    for (const Offered& o : kProbe) out << fieldOf(o, order++);
    return out;
}

QList<framework::SearchField> QueryFixture::customerFields() {
    QList<framework::SearchField> out;
    int order = int(std::size(kProbe)) + 1;
    for (const Offered& o : kCustomer) out << fieldOf(o, order++);
    return out;
}

long long QueryFixture::add(const char* table, const db::FieldValues& values) {
    db::Cursor& c = session_->use(table, "fixture_add");
    c.append(values);
    // Read before the close, because c refers to a cursor that the session closes on the next
    // line.
    const long long recno = c.recno();
    session_->close("fixture_add");
    return recno;
}

}  // namespace torq::marketing::testing

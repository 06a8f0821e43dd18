// Opening, creating and upgrading database files; the installation's
// databases; resolving table names of a location.
#include "platform/db/database.h"

#include <algorithm>
#include <map>

#include "platform/db/backend.h"
#include "platform/db/database_impl.h"
#include "platform/db/db_error.h"
#include "platform/db/pending_work_impl.h"
#include "platform/db/schema.h"
#include "platform/db/table_writes.h"
#include "platform/value/utf8.h"

namespace torq::db {

void Database::Impl::reloadRecorded() {
    recorded = schema::recordedTables(*meta);
}

Database::Database(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Database::~Database() = default;

std::shared_ptr<Database> Database::open(const std::filesystem::path& path, DatabaseKind kind,
                                         std::shared_ptr<const Catalogue> catalogue,
                                         const DatabaseOptions& options,
                                         const std::string& storageName) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->name = storageName.empty() ? path.string() : storageName;
    impl->kind = kind;
    impl->catalogue = std::move(catalogue);
    impl->backend = backend::backendFor(options);
    if (!options.create && !impl->backend->exists(impl->name))
        throw DbError(err::kFileNotFound, path.string());
    auto c = impl->backend->open(impl->name, options.create);
    schema::Stamp stamp = schema::readStamp(*c);
    const Catalogue& cat = *impl->catalogue;
    if (!stamp.present) {
        // Only a new (or empty) database is made into one of ours, and only when asked.
        int64_t existing = c->tableCount();
        if (existing > 0 || !options.create)
            throw DbError(err::kFileAccessDenied,
                          path.string() + ": not a database of this program");
        c->begin();
        try {
            if (!schema::readStamp(*c).present)
                schema::createDatabase(*c, *impl->backend, cat, kind);
            c->commit();
        } catch (...) {
            c->rollback();
            throw;
        }
        stamp = schema::readStamp(*c);
    }
    if (stamp.kind != kind)
        throw DbError(err::kFileAccessDenied, path.string() + ": a database of another kind");
    if (stamp.version > cat.version(kind))
        throw DbError(err::kNewerDatabase,
                      path.string() + " is at step " + std::to_string(stamp.version) +
                          ", this program knows " + std::to_string(cat.version(kind)));
    if (schema::needsUpgrade(*c, cat, kind, stamp)) {
        c->begin();
        try {
            schema::Stamp again = schema::readStamp(*c);
            if (again.version > cat.version(kind))
                throw DbError(err::kNewerDatabase, path.string());
            if (schema::needsUpgrade(*c, cat, kind, again))
                schema::upgrade(*c, *impl->backend, cat, kind, again);
            c->commit();
        } catch (...) {
            c->rollback();
            throw;
        }
        stamp = schema::readStamp(*c);
    }
    impl->version = stamp.version;
    impl->layout = schema::readLayout(*c);
    impl->meta = std::move(c);
    impl->reloadRecorded();
    return std::shared_ptr<Database>(new Database(std::move(impl)));
}

const std::filesystem::path& Database::path() const {
    return impl_->path;
}
DatabaseKind Database::kind() const {
    return impl_->kind;
}
const Catalogue& Database::catalogue() const {
    return *impl_->catalogue;
}
const backend::Backend& Database::backend() const {
    return *impl_->backend;
}
std::string Database::serverSchema() const {
    return impl_->backend->schemaName(impl_->name);
}

int Database::schemaVersion() const {
    return impl_->version;
}

bool Database::findTable(std::string_view name, TableDecl& out) const {
    std::string key = utf8::lowerAscii(name);
    auto it = impl_->recorded.find(key);
    if (it == impl_->recorded.end()) {
        // Made since the list was read (by another copy, say): that one
        // row is read, not the whole list again, as most misses are names
        // another database of the location holds.
        TableDecl made;
        if (!schema::recordedTable(*impl_->meta, key, made)) return false;
        it = impl_->recorded.emplace(key, std::move(made)).first;
    }
    const TableDecl* declared = impl_->catalogue->find(impl_->kind, key);
    // A declared table keeps the fields added to its file at run time.
    if (declared && it->second.fields.size() > declared->fields.size())
        out = schema::withExtraFields(*declared, it->second);
    else
        out = declared ? *declared : it->second;
    return true;
}

// --- ServerAddress -----------------------------------------------------------

namespace {

bool isLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

// A libpq keyword value in single quotes, with quotes and backslashes escaped.
std::string connValue(const std::string& value) {
    std::string out = "'";
    for (char c : value) {
        if (c == '\\' || c == '\'') out += '\\';
        out += c;
    }
    return out + "'";
}

}  // namespace

std::string ServerAddress::effectiveSslMode() const {
    if (!sslMode.empty()) return sslMode;
    if (!host.empty() && host.front() == '/') return "disable";
    if (host.empty() || isLoopback(host)) return "prefer";
    return "verify-full";
}

std::string ServerAddress::conninfo() const {
    std::string out;
    auto add = [&](const char* key, const std::string& value) {
        if (value.empty()) return;
        out += (out.empty() ? "" : " ") + std::string(key) + "=" + connValue(value);
    };
    add("host", host);
    add("port", std::to_string(port));
    add("dbname", database);
    add("user", user);
    add("sslmode", effectiveSslMode());
    add("application_name", application);
    add("connect_timeout", "10");
    return out;
}

std::string ServerAddress::display() const {
    return (host.empty() ? std::string("localhost") : host) + ":" + std::to_string(port) + "/" +
           database;
}

// --- Installation ----------------------------------------------------------

struct Installation::Impl {
    std::filesystem::path root;
    std::shared_ptr<const Catalogue> catalogue;
    DatabaseOptions options;
    std::shared_ptr<Database> installation;
    std::shared_ptr<Database> system;
    std::map<std::filesystem::path, std::shared_ptr<Database>> companies;

    std::shared_ptr<Database> open(const std::filesystem::path& file, DatabaseKind kind,
                                   bool create) const;
};

Installation::Installation(const std::filesystem::path& root,
                           std::shared_ptr<const Catalogue> catalogue,
                           const DatabaseOptions& options)
    : impl_(std::make_shared<Impl>()) {
    impl_->root = std::filesystem::absolute(root);
    impl_->catalogue = std::move(catalogue);
    impl_->options = options;
    if (options.create) std::filesystem::create_directories(impl_->root / "QVXDATA");
    impl_->installation =
        impl_->open(impl_->root / "install.db", DatabaseKind::Installation, options.create);
    impl_->system =
        impl_->open(impl_->root / "QVXDATA" / "system.db", DatabaseKind::System, options.create);
}

std::shared_ptr<Database> Installation::Impl::open(const std::filesystem::path& file,
                                                   DatabaseKind kind, bool create) const {
    DatabaseOptions o = options;
    o.create = create;
    std::string name;
    if (o.backend != "sqlite") {
        // A server knows the database by its place in the installation.
        std::filesystem::path relative = file.lexically_relative(root);
        bool inside = !relative.empty() && relative.begin()->string() != "..";
        name = (inside ? relative : file).generic_string();
    }
    return Database::open(file, kind, catalogue, o, name);
}

const DatabaseOptions& Installation::options() const {
    return impl_->options;
}

Installation::~Installation() = default;
Installation::Installation(const Installation&) = default;
Installation& Installation::operator=(const Installation&) = default;

const std::filesystem::path& Installation::root() const {
    return impl_->root;
}
std::shared_ptr<Database> Installation::installationDatabase() const {
    return impl_->installation;
}
std::shared_ptr<Database> Installation::systemDatabase() const {
    return impl_->system;
}

std::shared_ptr<Database> Installation::companyDatabase(const std::filesystem::path& folder,
                                                        bool create) const {
    std::filesystem::path dir = folder.is_absolute() ? folder : impl_->root / folder;
    dir = dir.lexically_normal();
    if (!dir.empty() && !dir.has_filename()) dir = dir.parent_path();
    if (utf8::lowerAscii(dir.filename().string()) != "template") dir /= "TEMPLATE";
    std::filesystem::path file = dir / "AUTO.db";
    auto it = impl_->companies.find(file);
    if (it != impl_->companies.end()) return it->second;
    if (create) std::filesystem::create_directories(dir);
    auto db = impl_->open(file, DatabaseKind::Company, create);
    impl_->companies.emplace(file, db);
    return db;
}

Location Installation::location(const std::filesystem::path& folder, bool create) const {
    return Location(*this, folder, create);
}

Installation Installation::apart() const {
    DatabaseOptions options = impl_->options;
    options.create = false;
    return Installation(impl_->root, impl_->catalogue, options);
}

// --- Location --------------------------------------------------------------

Location::Location(const Installation& installation, const std::filesystem::path& folder,
                   bool create)
    : installation_(installation),
      folder_(folder),
      company_(installation.companyDatabase(folder, create)) {
    pending::finishLeftOver(*this);
}

TableRef Location::resolve(std::string_view name) const {
    std::string text(name);
    std::replace(text.begin(), text.end(), '\\', '/');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    std::string prefix;
    size_t slash = text.rfind('/');
    if (slash != std::string::npos) {
        prefix = text.substr(0, slash);
        text = text.substr(slash + 1);
    }
    std::string table = utf8::lowerAscii(text);
    if (table.size() > 4 && table.compare(table.size() - 4, 4, ".dbf") == 0)
        table.resize(table.size() - 4);
    TableDecl decl;
    if (!prefix.empty()) {
        auto db =
            installation_.companyDatabase(prefix.empty() ? "/" : std::filesystem::path(prefix));
        if (!db->findTable(table, decl)) throw DbError(err::kFileNotFound, std::string(name));
        return {db, table};
    }
    for (const auto& db :
         {company_, installation_.systemDatabase(), installation_.installationDatabase()})
        if (db->findTable(table, decl)) return {db, table};
    throw DbError(err::kFileNotFound, std::string(name));
}

std::uint64_t writeCount(const Database& database, std::string_view table) {
    const auto& writes = database.impl().writes;
    const auto at = writes.find(utf8::lowerAscii(table));
    return at == writes.end() ? 0 : at->second;
}

}  // namespace torq::db

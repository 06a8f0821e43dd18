// The connection tables, the first start and the Connect form's Save.
#include "shell/company_setup.h"

#include <QDir>
#include <algorithm>
#include <cstring>

#include "platform/db/catalogue.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::shell {

namespace {

using db::FieldDecl;

// Keeps which company folder the application works with, and opens it at start. de_setup holds
// five named locations, the additional lists hold further paths with a chosen entry, and appdirs
// holds the data folder that results from the choice. saveConnection checks a new choice and
// writes these tables in one transaction; connect reads appdirs at the next start and opens that
// folder. The small functions between them turn a typed location into its stored form, a full path
// or a data folder.
constexpr std::array<const char*, kLocationCount> kNameFields = {
    "comp_desc", "comp_desc2", "comp_desc3", "comp_desc4", "comp_desc5"};
// Index n here and in kNameFields belongs to the same location, numbered n + 1 in the `company`
// field, so both arrays must keep their order.
constexpr std::array<const char*, kLocationCount> kPathFields = {
    "local_path", "net_path", "net_path2", "net_path3", "net_path4"};
constexpr std::array<const char*, kLocationCount> kRoman = {"I", "II", "III", "IV", "V"};
// dataFolderFor appends this text and desetup cuts it off again, with the slash at its end counted
// in both.
constexpr const char* kTemplate = "TEMPLATE/";
constexpr std::array<const char*, 6> kCommonFolders = {"MISC",  "INCLUDE",  "LIBS",
                                                       "PROGS", "GRAPHICS", "OUTPUT"};

std::string entryField(int entry) {
    // Entries count from 1 and take two digits: 7 gives "comp07path" and 12 gives "comp12path".
    const std::string n = std::to_string(entry);
    return "comp" + std::string(n.size() < 2 ? "0" : "") + n + "path";
}

QString text(const db::Cursor& c, const std::string& field) {
    return QString::fromStdString(c.text(field)).trimmed();
}

// True when a location or data folder fits the fields that keep it; a longer
// one would be cut as it is stored and name another folder.
bool fitsPathField(const QString& folder) {
    // Counts characters and not bytes, so an accented letter in the UTF-8 text counts once.
    return utf8::charCount(folder.toStdString()) <= size_t(kPathWidth);
}

Value character(const QString& s, int width = kPathWidth) {
    // A longer text is cut without a word, so saveConnection tests its paths with fitsPathField
    // before they get here.
    return Value::character(s.left(width).toStdString());
}

// Opens `table` under `alias` at its first row, appending the row when the
// table has none.
db::Cursor& firstRow(db::Session& session, const char* table, const char* alias) {
    db::Cursor& c = session.use(table, alias);
    c.goTop();
    // The caller gets the cursor open and closes the alias itself.
    if (c.eof()) c.appendBlank();
    return c;
}

// Sets a field of a table's first row (appended when missing).
void setFirstRow(db::Session& session, const char* table, const std::string& field,
                 const Value& value) {
    firstRow(session, table, "first_row").replace(field, value);
    // The alias is the same for every call, so it is closed here before the next table is opened
    // under it.
    session.close("first_row");
}

QString cleaned(const std::filesystem::path& p) {
    // Works on the text alone and does not look at the disk. A slash at the end is dropped, so
    // "/app/" and "/app" compare equal.
    return QDir::cleanPath(QString::fromStdString(p.lexically_normal().string()));
}

bool isListTable(const QString& table) {
    // The functions that take a list table's name from their caller ask here first, so that no
    // other table is opened or written through them.
    for (const char* name : kAdditionalLists)
        if (table.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

void declareConnectionTables(db::Catalogue& catalogue) {
    db::TableDecl setup;
    setup.name = "de_setup";
    setup.caption = "Company locations";
    // One digit is enough for 1 to 5; 0 says that no location is ticked and an additional list may
    // name the company.
    setup.fields.push_back(FieldDecl::numeric("company", 1, 0, "Connected location"));
    for (int n = 0; n < kLocationCount; ++n) {
        const std::string number = std::to_string(n + 1);
        setup.fields.push_back(FieldDecl::character(kNameFields[n], 45, "Name " + number));
        setup.fields.push_back(
            FieldDecl::character(kPathFields[n], kPathWidth, "Location " + number));
    }
    catalogue.declare(db::DatabaseKind::Installation, setup);

    for (int list = 0; list < int(kAdditionalLists.size()); ++list) {
        db::TableDecl t;
        // The table is declared in lower case, while isListTable accepts the name in any case.
        t.name = QString(kAdditionalLists[list]).toLower().toStdString();
        t.caption = "Additional companies #" + std::to_string(list + 1);
        t.fields.push_back(FieldDecl::numeric("company", 2, 0, "Chosen entry"));
        for (int e = 1; e <= kListEntryCount; ++e)
            t.fields.push_back(
                FieldDecl::character(entryField(e), kPathWidth, "Location " + std::to_string(e)));
        catalogue.declare(db::DatabaseKind::Installation, t);
    }

    db::TableDecl dirs;
    dirs.name = "appdirs";
    dirs.caption = "Application folders";
    dirs.fields = {FieldDecl::character("mappdbfdir", kPathWidth, "Company data folder")};
    catalogue.declare(db::DatabaseKind::System, dirs);
}

LocationList readLocationList(db::Session& session) {
    LocationList list;
    db::Cursor& c = session.use("de_setup", "read_de_setup");
    c.goTop();
    list.company = int(c.integer("company"));
    for (int n = 0; n < kLocationCount; ++n) {
        list.names[n] = text(c, kNameFields[n]);
        list.paths[n] = text(c, kPathFields[n]);
    }
    session.close("read_de_setup");
    return list;
}

AdditionalList readAdditionalList(db::Session& session, const QString& table) {
    AdditionalList list;
    // An unknown name gives an empty list and no error.
    if (!isListTable(table)) return list;
    db::Cursor& c = session.use(table.toStdString(), "read_co_list");
    c.goTop();
    list.company = int(c.integer("company"));
    for (int e = 1; e <= kListEntryCount; ++e) list.paths[e - 1] = text(c, entryField(e));
    session.close("read_co_list");
    return list;
}

void setAdditionalChoice(db::Session& session, const QString& table, int entry) {
    // Entry 0 is accepted here, since it clears the choice; setAdditionalPath starts at 1, because
    // a path needs a field to go into.
    if (!isListTable(table) || entry < 0 || entry > kListEntryCount) return;
    db::Session::Transaction unit(session);
    setFirstRow(session, table.toStdString().c_str(), "company",
                Value::numeric(Decimal::fromInt(entry)));
    unit.commit();
}

void setAdditionalPath(db::Session& session, const QString& table, int entry, const QString& path) {
    if (!isListTable(table) || entry < 1 || entry > kListEntryCount) return;
    // The transaction covers both the row that may have to be appended and the field set in it.
    db::Session::Transaction unit(session);
    setFirstRow(session, table.toStdString().c_str(), entryField(entry),
                character(locationText(path)));
    unit.commit();
}

QString locationText(const QString& folder) {
    QString s = QDir::fromNativeSeparators(folder.trimmed());
    // An empty text stays empty, as it stands for the application folder; a lone slash would name
    // the root of the file system.
    if (!s.isEmpty() && !s.endsWith('/')) s += '/';
    return s;
}

std::filesystem::path locationFolder(const db::Installation& installation,
                                     const QString& location) {
    const QString s = location.trimmed();
    if (s.isEmpty()) return installation.root();
    std::filesystem::path p = s.toStdString();
    // A relative location hangs under the application folder: with the root "/app", "north/" means
    // "/app/north/".
    return p.is_absolute() ? p : installation.root() / p;
}

QString storedLocation(const db::Installation& installation, const QString& folder) {
    const QString s = locationText(folder);
    // With the sqlite backend the location is kept as locationText gives it. The other backends
    // store a folder inside the application folder relative to it.
    if (installation.options().backend == "sqlite" || s.isEmpty()) return s;
    const std::filesystem::path chosen = cleaned(locationFolder(installation, s)).toStdString();
    const std::filesystem::path root = cleaned(installation.root()).toStdString();
    if (chosen == root) return "./";
    const std::filesystem::path relative = chosen.lexically_relative(root);
    // With the root "/app", "/app/data/north" gives "data/north" and is stored as "data/north/".
    // "/srv/north" gives a path that begins with "..", so it is stored in full.
    if (relative.empty() || relative.begin()->string() == "..") return s;
    return locationText(QString::fromStdString(relative.generic_string()));
}

bool holdsCompany(const db::Installation& installation, const QString& location) {
    try {
        // Opening the database is the test itself, so the result is dropped. Only a DbError means
        // no; other exceptions go on to the caller.
        installation.companyDatabase(locationFolder(installation, location) / "TEMPLATE");
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

std::optional<LocationCompany> readLocationCompany(const db::Installation& installation,
                                                   const QString& location) {
    if (!holdsCompany(installation, location)) return std::nullopt;
    // A database that opens may still fail when de001 is read, so a DbError here also gives no
    // company.
    try {
        db::Location there(installation, locationFolder(installation, location) / "TEMPLATE");
        db::Session session(there);
        db::Cursor& de001 = session.use("de001", "location_de001");
        de001.goTop();
        return LocationCompany{text(de001, "de101"), text(de001, "de1p2")};
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

QString dataFolderFor(const db::Installation& installation, const QString& location) {
    const QString s = locationText(location);
    // Both sides are cleaned first, so "./" and the full path of the application folder count as
    // the same place and give the short relative form. Another location such as "/srv/north" gives
    // "/srv/north/TEMPLATE/".
    if (s.isEmpty() || cleaned(locationFolder(installation, s)) == cleaned(installation.root()))
        return kTemplate;
    return s + kTemplate;
}

QString connectedDataFolder(db::Session& session) {
    db::Cursor& c = session.use("appdirs", "read_appdirs");
    c.goTop();
    const QString folder = text(c, "mappdbfdir");
    session.close("read_appdirs");
    return folder;
}

QString desetup(db::Session& session) {
    QString folder = locationText(connectedDataFolder(session));
    // Undoes dataFolderFor: "/srv/north/TEMPLATE/" becomes "/srv/north/", and "TEMPLATE/" alone
    // becomes empty, which names the application folder. A folder with another ending is returned
    // whole.
    if (folder.endsWith(kTemplate, Qt::CaseInsensitive)) folder.chop(int(strlen(kTemplate)));
    return folder;
}

QString searchPath(db::Session& session) {
    QStringList folders;
    for (const char* common : kCommonFolders) folders << QString("COMMONPATH/") + common;
    db::Cursor& c = session.use("appdirs", "path_appdirs");
    c.goTop();
    // Goes through the fields as the open table has them, so a folder field added to appdirs joins
    // the path without a change here.
    for (const db::FieldDecl& f : c.structure().fields) {
        const QString value = text(c, f.name);
        if (!value.isEmpty()) folders << value;
    }
    session.close("path_appdirs");
    return folders.join(", ");
}

Connection connect(const db::Installation& installation, const CompanyPreparer& prepare,
                   const NewCompany& first) {
    // The application folder's own company always exists: the connection
    // tables are reached through it, and an empty location names it.
    Connection result;
    db::Location home(installation, installation.root(), true);
    {
        db::Session session(home);
        db::Cursor& setup = session.use("de_setup", "first_de_setup");
        setup.goTop();
        // An empty de_setup is the sign of a first start; later starts skip this whole block.
        if (setup.eof()) {
            ensureCompanySettings(session, first);
            db::Cursor& de001 = session.use("de001", "first_de001");
            de001.goTop();
            const QString root = QString::fromStdString(installation.root().string());
            db::Session::Transaction unit(session);
            // Another copy started at the same moment may have made the
            // first rows meanwhile: looked at again under the write lock.
            db::holdWriteLock(session, "de_setup");
            setup.goTop();
            if (setup.eof()) {
                setup.append({{"company", Value::numeric(Decimal::fromInt(1))},
                              {"comp_desc", Value::character(de001.text("de101"))},
                              {"local_path", character(storedLocation(installation, root))}});
                for (const char* list : kAdditionalLists)
                    setFirstRow(session, list, "company", Value::numeric(Decimal::fromInt(0)));
                setFirstRow(session, "appdirs", "mappdbfdir", Value::character(kTemplate));
                // Set only by the copy that wrote the rows; one that finds them already there
                // leaves it false.
                result.firstStart = true;
            }
            unit.commit();
        }
        session.closeAll();
    }

    db::Session homeSession(home);
    QString folder = connectedDataFolder(homeSession);
    // An empty appdirs entry falls back on the application folder's own company.
    if (folder.isEmpty()) folder = kTemplate;
    std::filesystem::path data = folder.toStdString();
    if (!data.is_absolute()) data = installation.root() / data;
    // Called for its error: a folder without a company database throws here, before a Location is
    // made for it.
    installation.companyDatabase(data);
    result.location = std::make_unique<db::Location>(installation, data);
    result.searchPath = searchPath(homeSession);

    db::Session session(*result.location);
    ensureCompanySettings(session);
    // `prepare` may be empty. When given, it runs after the settings are ensured, and its session
    // ends with this function, so it must not keep a reference to it.
    if (prepare) prepare(session);
    return result;
}

QString locationRefusal(int location) {
    return QString("The COMPANY %1 DIRECTORY does not contain the DATABASE")
        .arg(kRoman[std::clamp(location, 1, kLocationCount) - 1]);
}

ConnectOutcome saveConnection(db::Session& session, const ConnectRequest& request) {
    const db::Installation& installation = session.location().installation();
    ConnectOutcome outcome;
    // All five locations are checked, not just the ticked one, and before anything is written, so
    // a refusal leaves the tables as they were. An empty path passes when the application folder
    // holds a company.
    for (int n = 0; n < kLocationCount; ++n) {
        if (!fitsPathField(request.paths[n]) || !holdsCompany(installation, request.paths[n])) {
            outcome.message = locationRefusal(n + 1);
            return outcome;
        }
    }
    // A number outside 1 to 5 counts as nothing ticked.
    const int company =
        request.ticked >= 1 && request.ticked <= kLocationCount ? request.ticked : 0;
    QString chosen = company ? request.paths[company - 1].trimmed() : QString();
    std::array<AdditionalList, kAdditionalLists.size()> lists;
    for (size_t l = 0; l < lists.size(); ++l) {
        lists[l] = readAdditionalList(session, kAdditionalLists[l]);
        // The loop does not stop at the first choice, so the last list with a chosen entry wins.
        // With no choice in any list `chosen` stays empty and means the application folder.
        if (company == 0 && lists[l].company >= 1 && lists[l].company <= kListEntryCount)
            chosen = lists[l].paths[lists[l].company - 1];
    }
    const QString dataFolder = dataFolderFor(installation, chosen);
    // A data folder too long for AppDirs could not be found again at the
    // next start: the location counts as one without a database.
    if ((company == 0 && !holdsCompany(installation, chosen)) || !fitsPathField(dataFolder)) {
        outcome.message = company ? locationRefusal(company)
                                  : "The DIRECTORY selected does not contain the DATABASE";
        return outcome;
    }
    outcome.dataFolder = dataFolder;

    // The locations, the list choices and the data folder change together or not at all; otherwise
    // the next start could open a folder that de_setup does not name.
    db::Session::Transaction unit(session);
    db::Cursor& setup = firstRow(session, "de_setup", "save_de_setup");
    db::FieldValues values = {{"company", Value::numeric(Decimal::fromInt(company))}};
    for (int n = 0; n < kLocationCount; ++n) {
        values.push_back({kNameFields[n], character(request.names[n], 45)});
        values.push_back({kPathFields[n], character(request.paths[n])});
    }
    setup.replace(values);
    session.close("save_de_setup");
    if (company != 0) {
        // A ticked location clears the choice in each list, so two choices never stand side by
        // side.
        for (const char* list : kAdditionalLists)
            setFirstRow(session, list, "company", Value::numeric(Decimal::fromInt(0)));
    }
    setFirstRow(session, "appdirs", "mappdbfdir", character(outcome.dataFolder));
    unit.commit();
    // Read after appdirs has been changed, so the path holds the new data folder.
    outcome.searchPath = searchPath(session);
    outcome.saved = true;
    return outcome;
}

}  // namespace torq::shell

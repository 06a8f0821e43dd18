// The company connection: the installation's numbered locations (DE_SETUP)
// and additional lists (CO_SETUP, CO1SETUP, CO2SETUP), the connected data
// folder in AppDirs, the first start that creates the installation with its
// first company, and the Save of the Connect form. A location is a folder
// (text ending in "/"; empty = the application folder, which is the
// installation's root); its company database lies in its "TEMPLATE/" folder.
#pragma once

#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "shell/de_tables.h"

namespace torq::db {
class Catalogue;
class Installation;
class Location;
class Session;
}  // namespace torq::db

namespace torq::shell {

inline constexpr int kLocationCount = 5;
inline constexpr int kListEntryCount = 25;
inline constexpr int kPathWidth = 254;
// The additional lists #1 to #3, by table name.
inline constexpr std::array<const char*, 3> kAdditionalLists = {"CO_SETUP", "CO1SETUP", "CO2SETUP"};

// Declares DE_SETUP and the three additional lists in the installation
// database and AppDirs in the system database.
void declareConnectionTables(db::Catalogue& catalogue);

// --- locations ---------------------------------------------------------------

// The row of DE_SETUP: the stored choice (1 to 5 a numbered location, 0 the
// default location or an entry of an additional list) and the names and
// locations 1 to 5 (local_path, net_path, net_path2, net_path3, net_path4).
struct LocationList {
    int company = 0;
    std::array<QString, kLocationCount> names;
    std::array<QString, kLocationCount> paths;  // trimmed
};
// Reads the first row; an empty list when there is none.
LocationList readLocationList(db::Session& session);

// One additional list: the chosen entry (1 to 25, 0 none) and the
// locations of its entries.
struct AdditionalList {
    int company = 0;
    std::array<QString, kListEntryCount> paths;  // trimmed
};
// `table` is one of kAdditionalLists; an empty list when it has no row.
AdditionalList readAdditionalList(db::Session& session, const QString& table);
// Stores the chosen entry (0 to 25) of a list, creating its row when missing.
void setAdditionalChoice(db::Session& session, const QString& table, int entry);
// Stores the location of entry 1 to 25 of a list, creating its row when missing.
void setAdditionalPath(db::Session& session, const QString& table, int entry, const QString& path);

// A folder as the folder picker gives it, in the form locations are kept:
// forward slashes and a final "/"; empty stays empty.
QString locationText(const QString& folder);
// The folder of a location: the installation's root for an empty one,
// relative locations taken from the root.
std::filesystem::path locationFolder(const db::Installation& installation, const QString& location);
// True when the location's "TEMPLATE/" folder holds a company database of
// this program that opens (an older one is upgraded as it opens).
bool holdsCompany(const db::Installation& installation, const QString& location);
// A chosen folder as a location to store. On a server installation a folder
// inside the installation's root is kept relative to it ("./" for the root
// itself), so every workstation, whose root is its own, names the same
// company database; in a folder installation the folder is kept as chosen.
QString storedLocation(const db::Installation& installation, const QString& folder);

// What the Connect form shows of a location's company: the name de101 and
// the header picture de1p2 of its settings record. Nullopt when the
// location holds no company database.
struct LocationCompany {
    QString name;
    QString picture;
};
std::optional<LocationCompany> readLocationCompany(const db::Installation& installation,
                                                   const QString& location);

// The data folder of a chosen location, as AppDirs keeps it: "TEMPLATE/"
// when the location is empty or is the application folder itself, else the
// location + "TEMPLATE/".
QString dataFolderFor(const db::Installation& installation, const QString& location);

// --- the connection in force ------------------------------------------------

// mappdbfdir of AppDirs: the connected data folder; empty when not set.
QString connectedDataFolder(db::Session& session);
// The connected location: the folder above the data folder's "TEMPLATE/",
// ending in "/"; empty when the data folder is the application folder's
// "TEMPLATE/".
QString desetup(db::Session& session);
// The search path text (gcdirectorypathdata): the common folders
// "COMMONPATH/MISC" ... "COMMONPATH/OUTPUT", then every non-empty field of
// AppDirs in field order, joined by ", ".
QString searchPath(db::Session& session);

// Runs for the connected company at every start, after the settings rows
// are in place: a subsystem adds the rows it needs when they are missing.
using CompanyPreparer = std::function<void(db::Session& session)>;

// The company the program works in.
struct Connection {
    std::unique_ptr<db::Location> location;  // the connected company's data folder
    QString searchPath;                      // for gcdirectorypathdata
    bool firstStart = false;                 // the installation got its first company now
};

// Opens the connected company of an installation. When the installation
// has no connection yet (no DE_SETUP row), it is given one: the first
// company in the application folder (`first`), location 1 naming it, the
// additional lists with no choice and AppDirs pointing at it. The default
// location's company database is created when missing. The connected
// company's settings rows are then made complete and `prepare` runs. Throws
// DbError when the connected data folder holds no company database that
// opens; nothing is written then.
Connection connect(const db::Installation& installation, const CompanyPreparer& prepare,
                   const NewCompany& first = {});

// --- the Save of the Connect form --------------------------------------------

// What the Connect form holds when Save is pressed. `ticked`: 1 to 5 a
// numbered location, 0 the default box, -1 no box (an additional list's
// entry was chosen).
struct ConnectRequest {
    std::array<QString, kLocationCount> names;
    std::array<QString, kLocationCount> paths;
    int ticked = 0;
};
struct ConnectOutcome {
    bool saved = false;
    QString message;     // the refusal, when not saved
    QString dataFolder;  // the new mappdbfdir
    QString searchPath;  // the new gcdirectorypathdata
};
// Checks that each of the five locations (empty = the application folder)
// holds a company database and refuses at the first that does not ("The
// COMPANY III DIRECTORY does not contain the DATABASE"), writing nothing.
// Otherwise, in one unit of work: stores the names, locations and choice
// in DE_SETUP (creating its row when missing), forgets the additional
// choices when a numbered location is chosen or takes the location of the
// last list holding a choice when none is, and writes the data folder of
// the chosen location into AppDirs. A chosen additional entry whose
// location holds no company database is refused as well ("The DIRECTORY
// selected does not contain the DATABASE"), and so is a location or data
// folder longer than its field (kPathWidth characters), which could not be
// stored whole.
ConnectOutcome saveConnection(db::Session& session, const ConnectRequest& request);

// The refusal for numbered location n (1 to 5).
QString locationRefusal(int location);

}  // namespace torq::shell

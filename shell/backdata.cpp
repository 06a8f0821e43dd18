// The data backup's rules and run.
#include "shell/backdata.h"

#include <QStringList>
#include <fstream>
#include <vector>

#include "platform/db/backup.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"

namespace torq::shell {

namespace fs = std::filesystem;

namespace {

bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Files of the data folder that belong to a running database, not to its data.
bool runtimeFile(const std::string& name) {
    for (const char* end : {"-wal", "-shm", "-journal", ".locks"})
        if (endsWith(name, end)) return true;
    return name == ".locks";
}

std::vector<fs::path> filesOf(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

}  // namespace

bool backupAllowed(db::Session& session, const QString& gcid) {
    db::Session::SettingsGuard keep(session);
    session.setExact(true);
    session.setDeleted(true);
    db::Cursor& users = session.use("appusers", "backdata_appusers", db::OpenMode::ReadOnly);
    users.setOrder("CUSERID");
    const bool allowed = !gcid.trimmed().isEmpty() &&
                         users.seek(gcid.trimmed().toUpper().toStdString()) &&
                         users.logical("ladministrator");
    session.close("backdata_appusers");
    return allowed;
}

std::optional<fs::path> findBackupFolder(const fs::path& root, const QString& settingFolder) {
    std::vector<fs::path> candidates = {root / "backup"};
    if (!settingFolder.trimmed().isEmpty())
        candidates.push_back(fs::path(settingFolder.trimmed().toStdString()));
    for (const fs::path& folder : candidates) {
        std::error_code ignored;
        if (fs::is_regular_file(folder / kBackupStampFile, ignored)) return folder;
    }
    return std::nullopt;
}

BackupStamp readBackupStamp(const fs::path& folder) {
    BackupStamp stamp;
    std::ifstream in(folder / kBackupStampFile);
    std::string line;
    if (!std::getline(in, line)) return stamp;
    const QString text = QString::fromStdString(line).trimmed();
    const qsizetype comma = text.indexOf(',');
    if (comma < 0) return stamp;
    const QStringList ymd = text.left(comma).trimmed().split('-');
    if (ymd.size() == 3) stamp.date = Date::tryYmd(ymd[0].toInt(), ymd[1].toInt(), ymd[2].toInt());
    stamp.time = text.mid(comma + 1).trimmed().left(8);
    return stamp;
}

void writeBackupStamp(const fs::path& folder, const DateTime& when) {
    const Date d = when.date();
    const int s = when.secondsOfDay();
    char line[32];
    std::snprintf(line, sizeof line, "%04d-%02d-%02d,%02d:%02d:%02d\r\n", d.year(), d.month(),
                  d.day(), s / 3600, s / 60 % 60, s % 60);
    std::ofstream out(folder / kBackupStampFile, std::ios::binary | std::ios::trunc);
    out << line;
    out.close();
    if (!out) throw std::runtime_error("Cannot write " + (folder / kBackupStampFile).string());
}

QString backupQuestion(const BackupStamp& stamp, ValueSettings settings) {
    QString text =
        "NOTE: The application will shutdown to perform the backup and\n"
        "        will restart with the login screen after it is completed\n\n";
    if (!stamp.time.isEmpty()) {
        settings.century = true;
        text += "LAST BACKUP:     Date: " + QString::fromStdString(dtoc(stamp.date, settings)) +
                "     Time: " + stamp.time +
                "\n\nDo you wish to DELETE the LAST BACKUP and PROCEED?";
    } else {
        text += "Do you wish to BEGIN the BACKUP PROCEDURE?";
    }
    return text;
}

std::string runBackup(const db::Location& location, const fs::path& folder, const DateTime& when,
                      const BackupHooks& hooks) {
    const std::shared_ptr<db::Database> database = location.companyDatabase();
    const fs::path source = database->path().parent_path();
    const fs::path copy = folder.parent_path() / ("." + folder.filename().string() + ".new");
    std::error_code ignored;
    try {
        fs::remove_all(copy);
        fs::create_directories(copy);
        const bool file = database->serverSchema().empty();
        const fs::path databaseCopy =
            copy / (file ? database->path().filename() : database->path().stem().concat(".sql"));
        db::backupDatabase(*database, databaseCopy);
        std::error_code missing;
        if (fs::is_directory(source, missing)) {
            for (const fs::path& path : filesOf(source)) {
                const std::string name = path.filename().string();
                if (runtimeFile(name) || (file && path.filename() == database->path().filename()))
                    continue;
                fs::copy_file(path, copy / path.filename());
            }
        }
        if (hooks.afterCopy) hooks.afterCopy(copy);
        const std::string failure = db::verifyBackup(*database, databaseCopy);
        if (!failure.empty()) throw std::runtime_error(failure);
        // The runtime files a check may leave beside the copy are not part of it.
        for (const fs::path& path : filesOf(copy))
            if (runtimeFile(path.filename().string())) fs::remove(path);
    } catch (const std::exception& e) {
        fs::remove_all(copy, ignored);
        return e.what();
    }
    try {
        for (const fs::path& path : filesOf(folder)) fs::remove(path);
        for (const fs::path& path : filesOf(copy)) fs::rename(path, folder / path.filename());
        writeBackupStamp(folder, when);
    } catch (const std::exception& e) {
        fs::remove_all(copy, ignored);
        return e.what();
    }
    fs::remove_all(copy, ignored);
    return {};
}

}  // namespace torq::shell

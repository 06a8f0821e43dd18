// The data folder's storage.ini: which backend holds the installation.
#include "framework/storage_file.h"

#include <QFile>
#include <QSettings>
#include <QString>

#include "platform/db/db_error.h"

namespace torq::framework {

namespace {

QString fileOf(const std::filesystem::path& dataFolder) {
    return QString::fromStdString((dataFolder / kStorageFile).string());
}

}  // namespace

db::DatabaseOptions storageOf(const std::filesystem::path& dataFolder) {
    db::DatabaseOptions options;
    const QString path = fileOf(dataFolder);
    if (!QFile::exists(path)) return options;
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup("server");
    db::ServerAddress server;
    server.host = file.value("host").toString().trimmed().toStdString();
    server.database = file.value("database").toString().trimmed().toStdString();
    server.user = file.value("user").toString().trimmed().toStdString();
    server.sslMode = file.value("sslmode").toString().trimmed().toStdString();
    const QString installation = file.value("installation").toString().trimmed();
    if (!installation.isEmpty()) server.installation = installation.toStdString();
    const QString port = file.value("port").toString().trimmed();
    file.endGroup();
    if (file.status() != QSettings::NoError)
        throw db::DbError(db::err::kFileAccessDenied, path.toStdString() + ": cannot be read");
    if (server.host.empty() && server.database.empty()) return options;
    if (server.database.empty())
        throw db::DbError(db::err::kFileAccessDenied,
                          path.toStdString() + ": the [server] section names no database");
    if (!port.isEmpty()) {
        bool ok = false;
        int n = port.toInt(&ok);
        if (!ok || n < 1 || n > 65535)
            throw db::DbError(db::err::kFileAccessDenied,
                              path.toStdString() + ": the port is not a number from 1 to 65535");
        server.port = n;
    }
    options.backend = "postgres";
    options.server = server;
    return options;
}

bool writeStorage(const std::filesystem::path& dataFolder, const db::ServerAddress& server) {
    const QString path = fileOf(dataFolder);
    {
        QSettings file(path, QSettings::IniFormat);
        file.beginGroup("server");
        file.setValue("host", QString::fromStdString(server.host));
        file.setValue("port", server.port);
        file.setValue("database", QString::fromStdString(server.database));
        file.setValue("user", QString::fromStdString(server.user));
        file.setValue("sslmode", QString::fromStdString(server.sslMode));
        file.setValue("installation", QString::fromStdString(server.installation));
        file.endGroup();
        file.sync();
        if (file.status() != QSettings::NoError) return false;
    }
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace torq::framework

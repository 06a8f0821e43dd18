// Runs the Python SMTP server and openssl for the mail tests.
#include "test_smtp_server.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <stdexcept>

namespace torq::mail::testing {
namespace {

// Has openssl write a self-signed certificate and an unencrypted key (-nodes, so the server can
// load it without a passphrase) to stem.crt and stem.key in dir. The host names go into
// subjectAltName, where TLS clients look for them. cert and key receive the paths, and only after
// openssl has succeeded.
void makeCertificate(const QString& dir, const QString& stem, const QString& names,
                     std::string& cert, std::string& key) {
    QString c = dir + "/" + stem + ".crt", k = dir + "/" + stem + ".key";
    QProcess p;
    p.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                        "-nodes", "-days", "2", "-subj", "/CN=" + stem, "-addext",
                        "subjectAltName=" + names, "-keyout", k, "-out", c});
    // waitForFinished is also false when openssl cannot be started, so a machine without it ends
    // here too, with an empty error text.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        throw std::runtime_error("openssl could not make a test certificate: " +
                                 p.readAllStandardError().toStdString());
    cert = c.toStdString();
    key = k.toStdString();
}

}  // namespace

const TestCertificates& testCertificates() {
    // The folder is a static built before certs, so it exists when the lambda writes into it and
    // lasts until the program exits. If the lambda throws, certs stays uninitialised and the next
    // call tries again.
    static QTemporaryDir dir;
    static TestCertificates certs = [] {
        TestCertificates t;
        makeCertificate(dir.path(), "localhost", "IP:127.0.0.1,DNS:localhost", t.certFile,
                        t.keyFile);
        makeCertificate(dir.path(), "mail.example.invalid", "DNS:mail.example.invalid",
                        t.otherCertFile, t.otherKeyFile);
        return t;
    }();
    return certs;
}

TestSmtpServer::TestSmtpServer(const ServerOptions& o) {
    const auto& certs = testCertificates();
    QStringList args{TORQ_SMTP_TEST_SERVER,
                     "--out",
                     dir_.path(),
                     "--lifetime",
                     QString::number(o.lifetimeSeconds),
                     "--user",
                     QString::fromStdString(o.user),
                     "--password",
                     QString::fromStdString(o.password),
                     "--refuse-first",
                     QString::number(o.refuseFirst),
                     "--hang-up-after",
                     QString::number(o.hangUpAfter),
                     "--drop-at",
                     QString::number(o.dropAt),
                     "--drop-at-mail",
                     QString::number(o.dropAtMail)};
    if (o.rawOnly) args << "--raw-only";
    if (!o.startTls) {
        args << "--no-starttls";
    } else {
        args << "--cert"
             << QString::fromStdString(o.matchingCertificate ? certs.certFile : certs.otherCertFile)
             << "--key"
             << QString::fromStdString(o.matchingCertificate ? certs.keyFile : certs.otherKeyFile);
    }
    // Only the error channel is forwarded to the test's own output; standard output stays readable
    // here for the PORT line.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start("/usr/bin/python3", args);
    // Waits at most about ten seconds, 100 rounds of 100 ms, for a line such as "PORT 40123",
    // which sets port_ to 40123. Other lines are skipped, and a process that has exited ends the
    // wait early.
    for (int i = 0; i < 100 && port_ == 0; ++i) {
        if (process_.state() == QProcess::NotRunning) break;
        if (!process_.canReadLine()) process_.waitForReadyRead(100);
        while (process_.canReadLine()) {
            QByteArray line = process_.readLine().trimmed();
            if (line.startsWith("PORT ")) port_ = line.mid(5).toInt();
        }
    }
    if (port_ == 0) throw std::runtime_error("the test SMTP server did not start");
}

TestSmtpServer::~TestSmtpServer() {
    // Closing the server's standard input comes first, then up to five seconds to exit before the
    // kill. process_ is declared after dir_, so it is destroyed before the folder is removed.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

std::vector<QJsonObject> TestSmtpServer::messages() const {
    std::vector<QJsonObject> out;
    // Files are numbered from 1 without gaps; the first missing number ends the list. A file that
    // does not parse gives an empty object.
    for (int n = 1;; ++n) {
        QFile f(dir_.path() + QString("/%1.json").arg(n));
        if (!f.open(QIODevice::ReadOnly)) break;
        out.push_back(QJsonDocument::fromJson(f.readAll()).object());
    }
    return out;
}

std::string TestSmtpServer::cleartext() const {
    QFile f(dir_.path() + "/cleartext.log");
    // A log that does not exist reads as empty text.
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

int TestSmtpServer::connections() const {
    QFile f(dir_.path() + "/connections.log");
    // Counts finished lines, so a last line without its line feed is not included.
    return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count('\n')) : 0;
}

std::string TestSmtpServer::rawMessage(int n) const {
    QFile f(dir_.path() + QString("/%1.eml").arg(n));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

}  // namespace torq::mail::testing

// The mail tests' SMTP server: the Python server beside this file, run on
// 127.0.0.1 for one test and stopped when the object goes, with the
// certificates made for this test run by openssl.
#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace torq::mail::testing {

// Certificates made once per test program in a temporary folder: one for
// 127.0.0.1 and one for another host name. Each is its own trust anchor.
struct TestCertificates {
    std::string certFile, keyFile;            // names 127.0.0.1 and localhost
    std::string otherCertFile, otherKeyFile;  // names mail.example.invalid only
};
const TestCertificates& testCertificates();

struct ServerOptions {
    bool startTls = true;
    bool matchingCertificate = true;
    std::string user = "clerk";
    std::string password = "s3cret-Pa55";
    // The first messages this many are refused after their data (554).
    int refuseFirst = 0;
    // The connection is closed once this message (counted from 1) is taken.
    int hangUpAfter = 0;
    // The connection is dropped when this message's text has arrived: no
    // answer, the message not taken.
    int dropAt = 0;
    // The connection is dropped when this MAIL command (counted from 1)
    // arrives: the message's text not yet given.
    int dropAtMail = 0;
    // The server stops by itself after this long.
    int lifetimeSeconds = 60;
    // Messages kept as their raw text alone (rawMessage), not parsed back
    // for messages(): a bench's server, which should cost the client nothing.
    bool rawOnly = false;
};

class TestSmtpServer {
  public:
    explicit TestSmtpServer(const ServerOptions& options = {});
    ~TestSmtpServer();
    int port() const { return port_; }
    // The messages received so far, parsed back (see smtp_test_server.py).
    std::vector<QJsonObject> messages() const;
    // Every byte a client sent before TLS began.
    std::string cleartext() const;
    // How many connections clients opened.
    int connections() const;
    std::string rawMessage(int n) const;

  private:
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
};

}  // namespace torq::mail::testing

// The mail globals of a test application pointed at the local test mail
// server, and the signature picture a report's mail embeds. Header only:
// a test target that uses it compiles
// platform/mail/tests/support/test_smtp_server.cpp.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "framework/app_globals.h"
#include "platform/mail/tests/support/test_smtp_server.h"

namespace torq::framework::testing {

// STARTTLS to 127.0.0.1 on `port` with the test certificate, the test
// server's login (`password` may be another to see a refused login) and
// `sender` as the company's address.
inline void useTestMailServer(AppGlobals& g, int port,
                              const QString& sender = "office@dealer.example",
                              const char* password = "s3cret-Pa55") {
    g.gchostname = "127.0.0.1";
    g.gcportnumber = port;
    g.gcsmtpusername = "clerk";
    g.gcsmtppassword = password;
    g.gcemailaddress = sender;
    g.gcmailcafile = QString::fromStdString(mail::testing::testCertificates().certFile);
}

// A stand-in SIGNATURE.JPG in `folder`.
inline void writeTestSignature(const QString& folder) {
    QFile picture(folder + "/SIGNATURE.JPG");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(QByteArray(600, '\xd8'));
}

}  // namespace torq::framework::testing

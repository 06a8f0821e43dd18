// Sending a message over SMTP: the connection, the login rule of the
// company's mail settings, and the send itself through libcurl.
#pragma once

#include <string>

#include "platform/mail/message.h"

namespace torq::mail {

// Where and how to send. The server's certificate and host name are always
// verified against the system's certificate store; `caFile` adds the
// certificates of one PEM file (a private server's), it never turns
// verification off. With neither TLS mode nothing is sent: neither
// credentials nor messages cross the network in the clear.
struct Connection {
    std::string host;
    int port = 587;
    std::string login;  // empty: no login
    std::string password;
    bool startTls = true;      // STARTTLS required: a server that does not offer it gets nothing
    bool implicitTls = false;  // TLS from the first byte (smtps, port 465)
    std::string caFile;
    int connectTimeoutSeconds = 15;
    int transferTimeoutSeconds = 40;  // the whole send, connection included
};

// The six mail settings of a company, as the start-up globals hold them
// (gchostname, gcportnumber, gcsmtpusername, gcsmtppassword, gcemailaddress,
// gcemailpassword); texts may carry the blanks of their fields.
struct MailSettings {
    std::string hostName;
    int portNumber = 0;
    std::string smtpUserName;
    std::string smtpPassword;
    std::string emailAddress;
    std::string emailPassword;
};

// The connection every sending screen uses: host and port from the
// settings; the trimmed SMTP pair as login when either of it is set; the
// trimmed sender pair in its place when both of it are set; STARTTLS on,
// implicit TLS off. A login whose name is empty means no login.
Connection connectionFor(const MailSettings& settings, const std::string& caFile = {});

// What send() says when the settings name no mail server, and where the
// administrator sets one.
inline constexpr const char* kNoMailServerMessage =
    "No mail server is set. The administrator sets it on the \"Mail\" page of Company Settings "
    "(System menu).";

// How what send() says begins when the mail server refused the message
// itself, its answer following in brackets: "The mail server refused the
// message (554 5.6.0 ...)."
inline constexpr const char* kMessageRefused = "The mail server refused the message";
// True when `error`, as send() gave it, is the server's refusal of the
// message (not of the login, nor a server that cannot be reached).
inline bool refusedByServer(const std::string& error) {
    return error.rfind(kMessageRefused, 0) == 0;
}

// Sends the message. Empty on success; otherwise the error text the screens
// show. Nothing is sent when the message is refused (validateMessage), a file
// cannot be read, STARTTLS is not offered, the certificate does not verify or
// the login fails. Blocks for at most the connection's transfer timeout.
// One message on a connection of its own; a run of messages uses a Sender.
std::string send(const Connection& connection, const Message& message);

// The messages of one run over one connection to the mail server: the
// handshake, TLS and login are done once, the next message goes on the
// connection the last one left open (closed with QUIT when the sender
// goes). A connection that has sat idle for two minutes, or that the server
// has closed, is replaced by a new one. When the connection breaks while a
// message is being given to the server, that message is sent again on a new
// connection only if the server cannot have taken it (its text was not all
// given); otherwise it fails with the reason, and the next message starts a
// new connection. Each send() answers as mail::send does.
class Sender {
  public:
    explicit Sender(Connection connection);
    ~Sender();
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;

    std::string send(const Message& message);
    // True when the last send() failed on the mail server or its settings
    // rather than on its message: no mail server is set or its name, port or
    // encryption cannot be used; no connection to it could be made (refused,
    // no such host) or it did not answer in time; its encrypted connection
    // failed (no STARTTLS offered, a certificate that does not verify or a
    // certificate file that cannot be read, a failed TLS handshake). The
    // next message would fail the same way: a run of messages stops there.
    // A refused message or login, or a connection broken under a message,
    // is not such a failure.
    bool serverUnusable() const { return unusable_; }
    // How many connections were opened so far.
    int connections() const { return connections_; }

  private:
    Connection connection_;
    bool unusable_ = false;
    void* curl_ = nullptr;  // the kept handle, its connection in its cache
    int connections_ = 0;
};

}  // namespace torq::mail

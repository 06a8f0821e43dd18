// SMTP through libcurl: TLS required and verified, bounded in time, the
// MIME text uploaded from memory.
#include "platform/mail/smtp.h"

#include <curl/curl.h>

#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/value/utf8.h"

namespace torq::mail {
namespace {

struct Upload {
    const std::string* text;
    size_t sent = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* up = static_cast<Upload*>(user);
    size_t n = std::min(size * count, up->text->size() - up->sent);
    std::memcpy(buffer, up->text->data() + up->sent, n);
    up->sent += n;
    return n;
}

bool blank(const std::string& s) {
    return utf8::trim(s).empty();
}

// The server's answers, as the connection reads them: the last one is
// what a refusal says. Only the server's lines are kept, never what the
// program sent (the login among it).
int onTrace(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    if (type != CURLINFO_HEADER_IN) return 0;
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (!line.empty()) *static_cast<std::string*>(user) = std::move(line);
    return 0;
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

Connection connectionFor(const MailSettings& s, const std::string& caFile) {
    Connection c;
    c.host = std::string(utf8::trim(s.hostName));
    c.port = s.portNumber;
    if (!blank(s.smtpUserName) || !blank(s.smtpPassword)) {
        c.login = std::string(utf8::trim(s.smtpUserName));
        c.password = std::string(utf8::trim(s.smtpPassword));
    }
    if (!blank(s.emailAddress) && !blank(s.emailPassword)) {
        c.login = std::string(utf8::trim(s.emailAddress));
        c.password = std::string(utf8::trim(s.emailPassword));
    }
    c.startTls = true;
    c.implicitTls = false;
    c.caFile = caFile;
    return c;
}

namespace {

// Why a connection's settings send nothing; empty when they may.
std::string refusal(const Connection& c) {
    if (c.host.empty()) return kNoMailServerMessage;
    if (c.host.find_first_of("/?#@ \r\n") != std::string::npos)
        return "The mail server name \"" + c.host + "\" is not valid.";
    if (c.port <= 0 || c.port > 65535) return "The mail server port is not valid.";
    if (!c.startTls && !c.implicitTls)
        return "The connection to the mail server must be encrypted (STARTTLS or TLS).";
    return {};
}

struct Attempt {
    CURLcode rc = CURLE_OK;
    std::string error;
    bool reused = false;         // on a connection an earlier message opened
    bool allGiven = false;       // the whole text was handed over
    bool serverRefused = false;  // the server answered with a refusal
    std::string reply;           // the server's last answer
};

Attempt perform(CURL* curl, const Connection& c, const Message& message, const std::string& text) {
    char error[CURL_ERROR_SIZE] = {};
    std::string url =
        std::string(c.implicitTls ? "smtps://" : "smtp://") + c.host + ":" + std::to_string(c.port);
    Upload upload{&text};
    curl_slist* rcpt = nullptr;
    for (const auto& r : message.recipients())
        rcpt = curl_slist_append(rcpt, ("<" + r + ">").c_str());
    std::string from = "<" + message.from.address + ">";

    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(c.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(c.transferTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_MAXAGE_CONN, 120L);
    if (c.startTls && !c.implicitTls) curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!c.caFile.empty()) {
        // The file's certificates beside the system's store, not instead.
        curl_easy_setopt(curl, CURLOPT_CAINFO, c.caFile.c_str());
        curl_easy_setopt(curl, CURLOPT_CAPATH, "/etc/ssl/certs");
    }
    if (!c.login.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, c.login.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, c.password.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    Attempt a;
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, onTrace);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &a.reply);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);

    a.rc = curl_easy_perform(curl);
    curl_slist_free_all(rcpt);
    long made = 0, code = 0;
    curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &made);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, nullptr);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, nullptr);
    a.reused = made == 0;
    a.allGiven = upload.sent >= text.size();
    a.serverRefused = code >= 400;
    a.error = *error ? error : curl_easy_strerror(a.rc);
    return a;
}

std::string described(const Attempt& a, const Connection& c) {
    std::string why;
    switch (a.rc) {
        case CURLE_USE_SSL_FAILED:
            why = "The mail server does not offer an encrypted connection (STARTTLS).";
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
            why = "The mail server's certificate could not be verified.";
            break;
        case CURLE_SSL_CONNECT_ERROR:
            why = "The encrypted connection to the mail server failed.";
            break;
        case CURLE_SSL_CACERT_BADFILE:
            why = "The certificate file of the mail server (" + c.caFile + ") could not be read.";
            break;
        case CURLE_LOGIN_DENIED:
            why = "The mail server refused the login name or password.";
            break;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
            why =
                "The mail server " + c.host + ":" + std::to_string(c.port) + " cannot be reached.";
            break;
        case CURLE_OPERATION_TIMEDOUT:
            why = "The mail server did not answer in time.";
            break;
        default:
            // A refusal of the message itself says it in the server's words.
            if (a.serverRefused && !a.reply.empty())
                return std::string(kMessageRefused) + " (" + a.reply + ").";
            why = "The message could not be sent.";
    }
    return why + " (" + a.error + ")";
}

// The connection went away under the message, rather than the server
// answering no to it.
bool connectionBroke(const Attempt& a) {
    if (a.serverRefused) return false;
    return a.rc == CURLE_SEND_ERROR || a.rc == CURLE_RECV_ERROR || a.rc == CURLE_GOT_NOTHING;
}

// The server, or the way to it, failed rather than the message: every
// message after it would fail the same way.
bool serverFailed(const Attempt& a) {
    switch (a.rc) {
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_USE_SSL_FAILED:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
            return true;
        default:
            return false;
    }
}

}  // namespace

Sender::Sender(Connection connection) : connection_(std::move(connection)) {}

Sender::~Sender() {
    // Ends the kept connection with QUIT.
    if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

std::string Sender::send(const Message& message) {
    unusable_ = false;
    if (std::string refused = refusal(connection_); !refused.empty()) {
        unusable_ = true;  // the settings send no message at all
        return refused;
    }
    std::string text;
    try {
        text = buildMime(message);
    } catch (const std::exception& e) {
        return e.what();
    }
    static CurlGlobal global;
    for (int attempt = 0;; ++attempt) {
        if (curl_)
            curl_easy_reset(static_cast<CURL*>(curl_));  // keeps its open connection
        else if (!(curl_ = curl_easy_init()))
            return "The mail component could not start.";
        const Attempt a = perform(static_cast<CURL*>(curl_), connection_, message, text);
        if (!a.reused) ++connections_;
        if (a.rc == CURLE_OK) return {};
        // After any failure the next message starts on a new connection.
        curl_easy_cleanup(static_cast<CURL*>(curl_));
        curl_ = nullptr;
        // A kept connection that broke before the server could have taken
        // the message: the message again, once, on a new one.
        if (attempt == 0 && a.reused && !a.allGiven && connectionBroke(a)) continue;
        unusable_ = serverFailed(a);
        return described(a, connection_);
    }
}

std::string send(const Connection& c, const Message& message) {
    Sender sender(c);
    return sender.send(message);
}

}  // namespace torq::mail

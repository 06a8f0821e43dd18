// argon2id password hashes on libsodium.
#include "framework/password_hash.h"

#include <sodium.h>

#include <QByteArray>
#include <QRegularExpression>
#include <mutex>
#include <stdexcept>

namespace torq::framework {

namespace {

void initSodium() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0) throw std::runtime_error("the cryptography library cannot start");
    });
}

// The password as UTF-8 bytes, wiped when the holder goes.
class SecretBytes {
  public:
    explicit SecretBytes(const QString& text) : bytes_(text.toUtf8()) {}
    ~SecretBytes() {
        if (!bytes_.isEmpty()) sodium_memzero(bytes_.data(), std::size_t(bytes_.size()));
    }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    const char* data() const { return bytes_.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }

  private:
    QByteArray bytes_;
};

}  // namespace

PasswordCost PasswordCost::interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::moderate() {
    return {crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE};
}

PasswordCost PasswordCost::minimum() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

PasswordHasher::PasswordHasher(PasswordCost cost) : cost_(cost) {
    initSodium();
}

QString PasswordHasher::hash(const QString& password) const {
    const SecretBytes clear(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, clear.data(), clear.size(), cost_.opsLimit, cost_.memLimit) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool PasswordHasher::verify(const QString& storedHash, const QString& password) const {
    const QByteArray stored = storedHash.toLatin1();
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES) return false;
    const SecretBytes clear(password);
    return crypto_pwhash_str_verify(stored.constData(), clear.data(), clear.size()) == 0;
}

bool PasswordHasher::needsRehash(const QString& storedHash) const {
    const QByteArray stored = storedHash.toLatin1();
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES) return true;
    return crypto_pwhash_str_needs_rehash(stored.constData(), cost_.opsLimit, cost_.memLimit) != 0;
}

std::optional<PasswordCost> storedHashCost(const QString& storedHash) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\$argon2id\\$v=\\d+\\$m=(\\d+),t=(\\d+),p=\\d+\\$[^$]+\\$[^$]+$"));
    const QRegularExpressionMatch m = pattern.match(storedHash);
    if (!m.hasMatch()) return std::nullopt;
    // The hash writes memory in KiB.
    return PasswordCost{m.captured(2).toULongLong(),
                        std::size_t(m.captured(1).toULongLong()) * 1024};
}

}  // namespace torq::framework

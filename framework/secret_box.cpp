// The installation's secret box: key file handling and libsodium's
// XSalsa20-Poly1305 secretbox.
#include "framework/secret_box.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <stdexcept>

namespace torq::framework {
namespace {

// Seals texts under a 32-byte key that the constructor reads from a file, creating that file first
// when asked. seal() and open() share one layout, base64 of nonce, then authentication tag and
// ciphertext, so a change to one must be made in the other. The key stays in memory for the
// object's life and is wiped at its end.
void startSodium() {
    if (sodium_init() < 0) throw std::runtime_error("the cryptography library cannot start");
}

}  // namespace

std::filesystem::path SecretBox::keyFileOf(const std::filesystem::path& root) {
    return root / "secret.key";
}

SecretBox::SecretBox(const std::filesystem::path& keyFile, bool create) {
    static_assert(crypto_secretbox_KEYBYTES == 32);
    startSodium();
    const std::string name = keyFile.string();
    if (create) {
        // O_EXCL keeps an existing key from being overwritten, which would make everything sealed
        // under it unreadable. EEXIST is therefore no error: the code goes on to read the key
        // already there.
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            randombytes_buf(key_.data(), key_.size());
            bool ok = ::write(fd, key_.data(), key_.size()) == ssize_t(key_.size());
            // fsync stands first in the condition so that it runs even after a short write.
            ok = ::fsync(fd) == 0 && ok;
            ::close(fd);
            // Wiped because the key is read back below, so a new file passes the same checks as an
            // old one.
            sodium_memzero(key_.data(), key_.size());
            if (!ok) {
                ::unlink(name.c_str());
                throw std::runtime_error("the key file " + name + " cannot be written");
            }
        } else if (errno != EEXIST) {
            throw std::runtime_error("the key file " + name + " cannot be made");
        }
    }
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) throw std::runtime_error("the key file " + name + " cannot be read");
    struct stat st {};
    // Checks the open descriptor, so the file tested is the file read. Mode 0600 passes; 0640
    // fails on its group bit.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 077) != 0 ||
        st.st_uid != ::geteuid()) {
        ::close(fd);
        throw std::runtime_error("the key file " + name + " may be read by others");
    }
    // One byte more is tried so that a file of 33 bytes is refused as well as one of 31.
    unsigned char extra = 0;
    bool ok =
        ::read(fd, key_.data(), key_.size()) == ssize_t(key_.size()) && ::read(fd, &extra, 1) == 0;
    ::close(fd);
    if (!ok) {
        // The destructor does not run when a constructor throws, so the wipe is done here.
        sodium_memzero(key_.data(), key_.size());
        throw std::runtime_error("the key file " + name + " holds no key");
    }
}

SecretBox::~SecretBox() {
    sodium_memzero(key_.data(), key_.size());
}

QString SecretBox::seal(const QString& plain) const {
    if (plain.isEmpty()) return {};
    QByteArray message = plain.toUtf8();
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), 0);
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    // A fresh random nonce for each call: reusing one under the same key would break the
    // encryption. It is stored in front, as open() needs it.
    randombytes_buf(bytes, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(bytes + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          message.size(), bytes, key_.data());
    sodium_memzero(message.data(), message.size());
    return QString::fromLatin1(out.toBase64());
}

std::optional<QString> SecretBox::open(const QString& sealed) const {
    // Matches seal(), which turns an empty text into an empty one; nullopt is kept for failures.
    if (sealed.trimmed().isEmpty()) return QString();
    auto decoded = QByteArray::fromBase64Encoding(sealed.trimmed().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    const QByteArray& box = *decoded;
    // Without this, a box shorter than nonce and tag would give a negative size below.
    if (box.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    QByteArray plain(box.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(box.constData());
    // Fails when the key differs or any byte was altered.
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(plain.data()), bytes + crypto_secretbox_NONCEBYTES,
            box.size() - crypto_secretbox_NONCEBYTES, bytes, key_.data()) != 0)
        return std::nullopt;
    QString text = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), plain.size());
    return text;
}

}  // namespace torq::framework

// Secrets the program must read back (the mail passwords), kept encrypted
// with an authenticated secret-key box under a key file of the installation
// that no database holds. The file is 32 random bytes, mode 0600.
#pragma once

#include <QString>
#include <array>
#include <filesystem>
#include <optional>

namespace torq::framework {

class SecretBox {
  public:
    // The key file of an installation rooted at `root` (its data folder).
    static std::filesystem::path keyFileOf(const std::filesystem::path& root);

    // Reads the key file; with `create`, makes it first when it is missing
    // (owner read and write only). Throws std::runtime_error when the file
    // is missing (without `create`), is not a key, or may be read by anyone
    // but its owner.
    SecretBox(const std::filesystem::path& keyFile, bool create);
    ~SecretBox();
    SecretBox(const SecretBox&) = delete;
    SecretBox& operator=(const SecretBox&) = delete;

    // The sealed text of `plain`: base64 of a fresh nonce and the box,
    // 56 + 4/3 of the UTF-8 length characters; "" for "".
    QString seal(const QString& plain) const;
    // The clear text of a sealed text; "" for "". Nullopt when the text was
    // sealed under another key or changed since.
    std::optional<QString> open(const QString& sealed) const;

  private:
    std::array<unsigned char, 32> key_{};
};

}  // namespace torq::framework

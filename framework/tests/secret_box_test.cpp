// The installation's secret box: sealed texts open only under their key,
// and the key file is its owner's alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <fstream>

#include "framework/secret_box.h"

using torq::framework::SecretBox;

namespace {

std::filesystem::path keyIn(const QTemporaryDir& dir) {
    return SecretBox::keyFileOf(dir.path().toStdString());
}

}  // namespace

TEST(SecretBox, SealedTextOpensUnderTheSameKeyFileAndHidesTheText) {
    QTemporaryDir dir;
    const QString secret = QString::fromUtf8("Pa55-wörd €");
    QString sealed;
    {
        SecretBox box(keyIn(dir), true);
        sealed = box.seal(secret);
        EXPECT_NE(sealed, box.seal(secret));  // a fresh nonce each time
        EXPECT_FALSE(sealed.contains("Pa55"));
        EXPECT_EQ(QString(), box.seal(QString()));
        EXPECT_EQ(QString(), box.open(QString()).value());
    }
    SecretBox again(keyIn(dir), false);
    EXPECT_EQ(secret, again.open(sealed).value());
}

TEST(SecretBox, KeyFileIsMadeOnceForItsOwnerOnly) {
    QTemporaryDir dir;
    QString sealed = SecretBox(keyIn(dir), true).seal("x");
    struct stat st {};
    ASSERT_EQ(0, stat(keyIn(dir).c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
    EXPECT_EQ(32, st.st_size);
    // A second creating open keeps the key that is there.
    EXPECT_EQ("x", SecretBox(keyIn(dir), true).open(sealed).value());
}

TEST(SecretBox, AnotherKeyOrAChangedTextDoesNotOpen) {
    QTemporaryDir one, two;
    SecretBox a(keyIn(one), true);
    SecretBox b(keyIn(two), true);
    QString sealed = a.seal("secret");
    EXPECT_FALSE(b.open(sealed).has_value());
    QByteArray bytes = QByteArray::fromBase64(sealed.toLatin1());
    bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 1);
    EXPECT_FALSE(a.open(QString::fromLatin1(bytes.toBase64())).has_value());
    EXPECT_FALSE(a.open("not base64 !").has_value());
    EXPECT_FALSE(a.open("AAAA").has_value());
}

TEST(SecretBox, UnusableKeyFilesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const std::vector<Case> cases = {
        {"missing", [](const std::filesystem::path&) {}},
        {"readable by the group",
         [](const std::filesystem::path& p) {
             SecretBox(p, true);
             chmod(p.c_str(), 0640);
         }},
        {"too short",
         [](const std::filesystem::path& p) {
             std::ofstream(p) << "short";
             chmod(p.c_str(), 0600);
         }},
        {"too long",
         [](const std::filesystem::path& p) {
             std::ofstream(p) << std::string(33, 'k');
             chmod(p.c_str(), 0600);
         }},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        c.make(keyIn(dir));
        EXPECT_THROW(SecretBox(keyIn(dir), false), std::runtime_error) << c.what;
    }
}

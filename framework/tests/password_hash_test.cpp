// Stored passwords: salted argon2id hashes that never hold the password,
// verify only the right one, and cost at least the interactive limits.
#include <gtest/gtest.h>

#include "framework/password_hash.h"

namespace torq::framework {
namespace {

TEST(PasswordHash, HashNeverEqualsOrContainsThePasswordAndIsSalted) {
    const PasswordHasher hasher(PasswordCost::minimum());
    const QString password = "Tr0ub4dor&3";
    const QString first = hasher.hash(password);
    const QString second = hasher.hash(password);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(password, first);
    EXPECT_FALSE(first.contains(password));
    EXPECT_FALSE(first.contains(QString::fromLatin1(password.toUtf8().toBase64())));
    EXPECT_TRUE(first.startsWith("$argon2id$"));
    EXPECT_NE(first, second);
}

TEST(PasswordHash, VerifyAcceptsOnlyTheRightPassword) {
    const PasswordHasher hasher(PasswordCost::minimum());
    const QString stored = hasher.hash("Ölwechsel-2024");
    struct Case {
        QString password;
        bool accepted;
    };
    const Case cases[] = {{"Ölwechsel-2024", true},
                          {"ölwechsel-2024", false},
                          {"Ölwechsel-2024 ", false},
                          {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.accepted, hasher.verify(stored, c.password)) << c.password.toStdString();
    EXPECT_FALSE(hasher.verify("Ölwechsel-2024", "Ölwechsel-2024"));  // a clear text is no hash
    EXPECT_FALSE(hasher.verify("", ""));
}

TEST(PasswordHash, AnEmptyPasswordStillHashesAndVerifies) {
    const PasswordHasher hasher(PasswordCost::minimum());
    const QString stored = hasher.hash("");
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_TRUE(hasher.verify(stored, ""));
    EXPECT_FALSE(hasher.verify(stored, " "));
}

TEST(PasswordHash, DefaultCostIsAtLeastTheInteractiveLimits) {
    const PasswordHasher hasher;
    EXPECT_EQ(PasswordCost::interactive(), hasher.cost());
    const std::optional<PasswordCost> cost = storedHashCost(hasher.hash("secret"));
    ASSERT_TRUE(cost.has_value());
    EXPECT_GE(cost->opsLimit, 2u);
    EXPECT_GE(cost->memLimit, std::size_t(64) * 1024 * 1024);
    EXPECT_EQ(PasswordCost::interactive(), *cost);
}

TEST(PasswordHash, HashesOfAnotherCostNeedRehashing) {
    const PasswordHasher weak(PasswordCost::minimum());
    const PasswordHasher strong(PasswordCost{3, PasswordCost::minimum().memLimit * 2});
    const QString stored = weak.hash("secret");
    EXPECT_FALSE(weak.needsRehash(stored));
    EXPECT_TRUE(strong.needsRehash(stored));
    EXPECT_TRUE(strong.verify(stored, "secret"));  // still verifies with its own cost
    EXPECT_TRUE(weak.needsRehash("plain text"));
    EXPECT_FALSE(storedHashCost("plain text").has_value());
}

}  // namespace
}  // namespace torq::framework

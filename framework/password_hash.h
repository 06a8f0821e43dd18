// Password hashing for the user table: salted, deliberately slow argon2id
// hashes, so a stored password can be checked but never read back. The
// clear password is held only for the call, and our copies of it are wiped.
#pragma once

#include <QString>
#include <cstddef>
#include <optional>

namespace torq::framework {

// The work one hash costs: passes over memory and memory in bytes.
struct PasswordCost {
    unsigned long long opsLimit = 0;
    std::size_t memLimit = 0;

    // The library's interactive limits (about 64 MiB, 2 passes): the least
    // the program signs users in with.
    static PasswordCost interactive();
    // Stronger limits for passwords that guard more (about 256 MiB).
    static PasswordCost moderate();
    // The smallest the library accepts; for tests only.
    static PasswordCost minimum();

    friend bool operator==(const PasswordCost&, const PasswordCost&) = default;
};

class PasswordHasher {
  public:
    explicit PasswordHasher(PasswordCost cost = PasswordCost::interactive());

    const PasswordCost& cost() const { return cost_; }

    // The stored form: an ASCII text that carries the algorithm, the cost,
    // a random salt and the hash ("$argon2id$v=19$m=65536,t=2,p=1$..."). Two
    // hashes of one password differ. Empty when the memory for the cost
    // cannot be had.
    QString hash(const QString& password) const;
    // True when `password` is the one `storedHash` was made from; false for
    // any other password and for a stored text that is not such a hash.
    bool verify(const QString& storedHash, const QString& password) const;
    // True when `storedHash` was made with another cost or algorithm than
    // this hasher's (hash the password again after a successful verify), and
    // for a stored text that is not a hash at all.
    bool needsRehash(const QString& storedHash) const;

  private:
    PasswordCost cost_;
};

// The cost written in a stored hash, or nothing when it is not an argon2id
// hash. Lets a caller check the strength of what is stored.
std::optional<PasswordCost> storedHashCost(const QString& storedHash);

}  // namespace torq::framework

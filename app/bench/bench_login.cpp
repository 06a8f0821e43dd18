// How long a login's password check takes with the cost the program uses:
// prints the time to hash a new password and to verify one, in
// milliseconds. The check is meant to be slow; this shows how slow.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "framework/password_hash.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const torq::framework::PasswordHasher hasher(torq::framework::PasswordCost::interactive());
    const QString password = "correct horse battery staple";
    constexpr int kRounds = 5;

    QElapsedTimer timer;
    timer.start();
    QString stored;
    for (int i = 0; i < kRounds; ++i) stored = hasher.hash(password);
    const double hashMs = double(timer.nsecsElapsed()) / 1e6 / kRounds;

    timer.restart();
    int verified = 0;
    for (int i = 0; i < kRounds; ++i) verified += hasher.verify(stored, password) ? 1 : 0;
    const double verifyMs = double(timer.nsecsElapsed()) / 1e6 / kRounds;

    timer.restart();
    const bool wrong = hasher.verify(stored, "correct horse battery stapler");
    const double refuseMs = double(timer.nsecsElapsed()) / 1e6;

    std::printf("password_hash_ms: %.1f\n", hashMs);
    std::printf("password_verify_ms: %.1f\n", verifyMs);
    std::printf("password_refuse_ms: %.1f\n", refuseMs);
    std::printf("verified: %d of %d, wrong accepted: %d\n", verified, kRounds, wrong ? 1 : 0);
    return 0;
}

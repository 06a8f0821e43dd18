// Unique names: their form, and no repeat within a process or between two
// copies of the program taking names at the same time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include "framework/unique_name.h"

using torq::framework::uniqueName;

namespace {

constexpr int kNames = 50000;
const char* const kOutput = "TORQ_UNIQUE_NAME_OUTPUT";

}  // namespace

// Run by the test below as a second program: writes its names to a file.
TEST(UniqueName, WritesItsNamesForAnotherProcess) {
    const QString path = qEnvironmentVariable(kOutput);
    if (path.isEmpty()) GTEST_SKIP() << "started by TwoProcessesNeverShareAName";
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    for (int i = 0; i < kNames; ++i) out.write((uniqueName() + '\n').toLatin1());
}

TEST(UniqueName, IsAnUnderscoreAndNineLettersOrDigits) {
    for (int i = 0; i < 1000; ++i) {
        const QString name = uniqueName();
        ASSERT_EQ(10, name.size());
        ASSERT_EQ(QLatin1Char('_'), name[0]);
        for (int k = 1; k < 10; ++k)
            ASSERT_TRUE(name[k].isDigit() || (name[k] >= 'A' && name[k] <= 'Z'))
                << name.toStdString();
    }
}

TEST(UniqueName, TwoProcessesNeverShareAName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QList<QProcess*> copies;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kOutput, dir.filePath(QString("names%1").arg(i)));
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=UniqueName.WritesItsNamesForAnotherProcess"});
        copies << p;
    }
    QSet<QString> seen;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(copies[i]->waitForFinished(60000));
        EXPECT_EQ(0, copies[i]->exitCode());
        delete copies[i];
        QFile in(dir.filePath(QString("names%1").arg(i)));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        int read = 0;
        while (!in.atEnd()) {
            seen.insert(QString::fromLatin1(in.readLine()).trimmed());
            ++read;
        }
        EXPECT_EQ(kNames, read);
    }
    // And this process's own names meet neither.
    for (int i = 0; i < kNames; ++i) seen.insert(uniqueName());
    EXPECT_EQ(3 * kNames, seen.size());
}

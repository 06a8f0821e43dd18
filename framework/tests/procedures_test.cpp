// The shared procedures that format values, file names, address lines and
// ageing headings.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "framework/message_service.h"
#include "framework/procedures.h"
#include "platform/value/value.h"

namespace torq::framework {
namespace {

// Records what the procedures show.
class RecordingMessages : public MessageService {
  public:
    int messageBox(const QString& text, int type, const QString&) override {
        shown.append(text);
        return mb::escapeAnswer(type);
    }
    void notice(const QString& text, int milliseconds) override {
        shown.append(text);
        noticeTime = milliseconds;
    }
    void beep() override { ++beeps; }
    QStringList shown;
    int noticeTime = 0;
    int beeps = 0;
};

TEST(Procedures, IsAbstractRefusesOnlyTheAbstractClassItself) {
    RecordingMessages messages;
    EXPECT_FALSE(IsAbstract("cinifile", "csystemsetting", messages));
    EXPECT_FALSE(IsAbstract("ccollections", "ccollection", messages));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(0, messages.beeps);

    EXPECT_TRUE(IsAbstract(" CCollection ", "ccollection", messages));
    EXPECT_EQ(QStringList{"Cannot instantiate class 'CCollection' directly!"}, messages.shown);
    EXPECT_EQ(2000, messages.noticeTime);
    EXPECT_EQ(1, messages.beeps);
}

TEST(Procedures, ConvertToCharWritesEachTypeAsALiteral) {
    struct Case {
        Value value;
        const char* expected;
    };
    const Case cases[] = {
        {Value::character("abc"), "'abc'"},
        {Value::character("it's"), "\"it's\""},
        {Value::character("it's \"new\""), "[it's \"new\"]"},
        {Value::character("'\"["), ""},
        {Value::character("AB   "), "'AB   '"},
        {Value::memo("notes"), "'notes'"},
        {Value::numeric(Decimal::parse("3.7")), "         4"},
        {Value::numeric(Decimal::parse("-2.5")), "        -3"},
        {Value::numeric(Decimal::parse("0.49")), "         0"},
        {Value::integer(42), "        42"},
        {Value::numeric(Decimal::parse("12345678901")), "12345678901"},
        {Value::logical(true), ".T."},
        {Value::logical(false), ".F."},
        {Value::date(Date::fromYmd(2024, 1, 15)), "20240115"},
        {Value::date(Date()), "        "},
    };
    const ValueSettings settings;
    for (const Case& c : cases)
        EXPECT_EQ(QString(c.expected), ConvertToChar(c.value, settings)) << c.expected;

    const Value stamp = Value::dateTime(DateTime(Date::fromYmd(2024, 1, 15), 13 * 3600 + 45 * 60));
    EXPECT_EQ("01/15/24 01:45:00 PM", ConvertToChar(stamp, settings));
}

TEST(Procedures, NoPathAndNoExtCutFileNames) {
    struct Case {
        const char* name;
        const char* noPath;
        const char* noExt;
    };
    const Case cases[] = {
        {"  customer.dbf ", "customer.dbf", "customer"},
        {"C:\\DATA\\cu001.dbf", "cu001.dbf", "C:\\DATA\\cu001"},
        {"/var/torq/out/report.frx", "report.frx", "/var/torq/out/report"},
        {"noext", "noext", "noext"},
        {"my.dir\\file", "file", "my"},
        {"a.b.c", "a.b.c", "a.b"},
        {"folder/", "", "folder/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QString(c.noPath), NoPath(c.name)) << c.name;
        EXPECT_EQ(QString(c.noExt), NoExt(c.name)) << c.name;
    }
}

TEST(Procedures, CszJoinsCityStateAndZip) {
    struct Case {
        const char* city;
        const char* state;
        const char* zip;
        const char* expected;
    };
    const Case cases[] = {
        {"Springfield ", "IL", "62704", "Springfield, IL 62704"},
        {"Springfield", "IL", "627041234", "Springfield, IL 62704-1234"},
        {"Springfield", "IL", "62704    ", "Springfield, IL 62704"},
        {"", "IL", "62704", " IL 62704"},
        {"   ", "IL", "62704", " IL 62704"},
        {"Springfield", "IL", "", "Springfield, IL  "},
        {"Springfield", "IL ", "62704", "Springfield, IL  62704"},
        {"Ottawa", "ON", "K1A 0B1", "Ottawa, ON K1A 0B1"},
        {"Ottawa", "ON", "K1A 0B1  ", "Ottawa, ON K1A 0B1"},
        {"Beverly Hills", "CA", "90210-1234", "Beverly Hills, CA 90210-1234"},
    };
    for (const Case& c : cases) EXPECT_EQ(QString(c.expected), CSZ(c.city, c.state, c.zip));
}

TEST(Procedures, ArColHeadPutsEachBoundInTheLowerBucket) {
    struct Case {
        int days;
        const char* heading;
    };
    const Case cases[] = {{-1, "Future "}, {0, "Current"},  {30, "Current"},
                          {31, "Over30 "}, {60, "Over30 "}, {61, "Over60 "},
                          {90, "Over60 "}, {91, "Over90 "}, {10000, "Over90 "}};
    for (const Case& c : cases) {
        EXPECT_EQ(QString(c.heading), ARColHead(c.days)) << c.days;
        EXPECT_EQ(7, ARColHead(c.days).size());
    }
}

TEST(Procedures, FileSizeOfFilesOnly) {
    QTemporaryDir dir;
    QFile file(dir.filePath("five.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();
    EXPECT_EQ(5, FileSize(dir.filePath("five.txt")));
    EXPECT_EQ(-1, FileSize(dir.filePath("missing.txt")));
    EXPECT_EQ(-1, FileSize(dir.path()));
}

TEST(Procedures, MessageClassFallsBackToCMessage) {
    EXPECT_EQ("CMessage", GetMessageClass());
    EXPECT_EQ("CMessage", GetMessageClass("  "));
    EXPECT_EQ("cwaitmessage", GetMessageClass("cwaitmessage"));
}

}  // namespace
}  // namespace torq::framework

// The text layer over small files: delimited records with quotes,
// separators, line breaks and every line end, the encodings, the faults
// named by line and column, fixed-length lines, and the written forms read
// back value for value by Python's csv module and by the readers.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <fstream>

#include "platform/testing/read_back.h"
#include "platform/text/delimited_file.h"
#include "platform/text/fixed_file.h"

namespace torq::text {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Checks the text layer from both sides: bytes written to a temporary folder are read into
// records, and records written by the writers are compared with expected text or read back. The
// fixture's file makes the input, readDelimited and pythonRows turn a file into rows of the same
// shape, and contents gives its bytes. Most cases stand in tables whose name is added to the
// failure message, so one loop serves many inputs. The last test needs no file and checks the HTML
// byte conversion alone.
class TextFileTest : public ::testing::Test {
  protected:
    // Binary mode keeps CR, LF and odd bytes just as the case spells them. The stream closes on
    // return, so the whole text is in the file when a reader opens it. A second call with the same
    // name replaces the earlier file.
    std::filesystem::path file(const std::string& bytes, const char* name = "in.txt") {
        const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / name;
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        return path;
    }
    // Reads to the end of the file and, when asked, collects the line each record begins on. A
    // TextError passes through to the caller, which the tests of faulty files rely on.
    static Rows readDelimited(const std::filesystem::path& path, char separator,
                              std::vector<long long>* lines = nullptr) {
        DelimitedReader reader(path, separator);
        Rows rows;
        Record record;
        while (reader.next(record)) {
            rows.push_back(record.values);
            if (lines) lines->push_back(record.line);
        }
        return rows;
    }
    // The rows Python's csv module reads from `path`.
    static Rows pythonRows(const std::filesystem::path& path, char separator) {
        return torq::testing::csvRows(path.string(), separator);
    }
    static std::string contents(const std::filesystem::path& path) {
        // Binary again, so that the CR LF the writer puts at each record's end is compared as it
        // stands.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Removes the folder with its files when the fixture goes; GoogleTest makes a new fixture for
    // each test, so tests do not see each other's files.
    QTemporaryDir dir;
};

TEST_F(TextFileTest, DelimitedRecordsKeepQuotedSeparatorsQuotesAndLineBreaks) {
    struct Case {
        const char* name;
        std::string bytes;
        char separator;
        Rows rows;
        std::vector<long long> lines;
    } cases[] = {
        {"a quoted comma", "\"JT2,VK\",1997,\"Toyota\"\r\n", ',', {{"JT2,VK", "1997", "Toyota"}}, {1}},
        {"a doubled quote", "\"say \"\"hi\"\"\",x\r\n", ',', {{"say \"hi\"", "x"}}, {1}},
        {"a line break in quotes",
         "\"two\r\nlines\",b\r\nnext,c\r\n",
         ',',
         {{"two\r\nlines", "b"}, {"next", "c"}},
         {1, 3}},
        {"LF line ends", "a,b\nc,d\n", ',', {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"CR line ends", "a,b\rc,d\r", ',', {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"CR LF line ends", "a,b\r\nc,d\r\n", ',', {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"no line end after the last record", "a,b\r\nc", ',', {{"a", "b"}, {"c"}}, {1, 2}},
        {"empty values and an empty line",
         ",,\r\n\r\n\"\",x\r\n",
         ',',
         {{"", "", ""}, {""}, {"", "x"}},
         {1, 2, 3}},
        {"a byte-order mark", "\xEF\xBB\xBF\"VIN\",1\r\n", ',', {{"VIN", "1"}}, {1}},
        {"tabs keep commas", "a,b\t\"c\td\"\r\n", '\t', {{"a,b", "c\td"}}, {1}},
        {"UTF-8 text", "\"\xC3\x89mile\",1\r\n", ',', {{"\xC3\x89mile", "1"}}, {1}},
        {"Latin-1 text", "\"\xC9mile\",\x80\r\n", ',', {{"\xC3\x89mile", "\xE2\x82\xAC"}}, {1}},
    };
    for (const Case& c : cases) {
        std::vector<long long> lines;
        EXPECT_EQ(c.rows, readDelimited(file(c.bytes), c.separator, &lines)) << c.name;
        EXPECT_EQ(c.lines, lines) << c.name;
    }
}

TEST_F(TextFileTest, TheEncodingIsUtf8UnlessTheFileIsNotValidUtf8) {
    EXPECT_EQ(Encoding::Utf8, detectEncoding(file("plain\r\n\xC3\x89\r\n")));
    EXPECT_EQ(Encoding::Latin1, detectEncoding(file("plain\r\n\xC9\r\n")));
    // A character cut at the end of the file is no UTF-8.
    EXPECT_EQ(Encoding::Latin1, detectEncoding(file("plain\xC3")));
    // One bad byte far into a file makes the whole file Latin-1, its first
    // lines included.
    std::string big = "\xC3\xA9\r\n";
    // The filler puts the bad byte 200,000 characters behind the valid start, so a check of the
    // first part of the file alone would answer UTF-8.
    big += std::string(200000, 'x') + "\xE9\r\n";
    const auto path = file(big);
    EXPECT_EQ(Encoding::Latin1, detectEncoding(path));
    FixedReader reader(path);
    Record r;
    ASSERT_TRUE(reader.next(r));
    // The bytes C3 A9 would be one character in UTF-8; as Latin-1 they are two, and each comes
    // back as two bytes of UTF-8.
    EXPECT_EQ("\xC3\x83\xC2\xA9", r.values[0]);
}

TEST_F(TextFileTest, AFaultyFileIsRefusedNamingLineAndColumn) {
    struct Case {
        const char* name;
        std::string bytes;
        long long line;
        // Counts values from 1, not characters: in the second case the open quote is the 20th
        // character of its line but stands in value 4. The NUL case gives its length, 13, because
        // a string made from the bare literal would end at the NUL.
        long long column;
    } cases[] = {
        // Named by the value it stands in, not by its character.
        {"an unterminated quote on line 3", "a,b\r\nc,d\r\ne,\"open\r\nf,g\r\n", 3, 2},
        {"an unterminated quote after long values", "1234,5678,abcdefgh,\"x,y\r\n", 1, 4},
        {"a quote inside an unquoted value", "a,b\"c\r\n", 1, 2},
        {"text after a closing quote", "x\r\n\"ab\"c,d\r\n", 2, 1},
        {"a NUL", std::string("ab,c\r\nd,e\0f\r\n", 13), 2, 2},
        {"a form feed", "a\x0C", 1, 1},
        {"a C1 control in UTF-8", "\xC3\xA9\xC2\x85", 1, 1},
        {"an unassigned Latin-1 byte", "\xE9\x81", 1, 1},
    };
    for (const Case& c : cases) {
        try {
            readDelimited(file(c.bytes), ',');
            // Reached only when nothing was thrown; unlike FAIL it lets the remaining cases run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const TextError& e) {
            EXPECT_EQ(c.line, e.line()) << c.name << ": " << e.what();
            EXPECT_EQ(c.column, e.column()) << c.name << ": " << e.what();
        }
    }
    try {
        readDelimited(file("a,b\r\nc,d\r\ne,\"open\r\n"), ',');
        FAIL();
    } catch (const TextError& e) {
        // The value e is already finished, which makes the open one number 2, and the line is that
        // of the opening quote.
        EXPECT_EQ(std::string("line 3, column 2: a quoted value is not closed"), e.what());
    }
    // The path leads below a plain file, not a folder, so nothing can be opened there.
    EXPECT_THROW(DelimitedReader(file("") / "none", ','), TextError);
}

TEST_F(TextFileTest, FixedLinesAreReadWholeWithTheirLineNumbers) {
    FixedReader reader(file("JT2VK11FXN00054391997Toyota  \"q\",x\r\n\r\nlast"));
    Rows rows;
    std::vector<long long> lines;
    Record r;
    while (reader.next(r)) {
        rows.push_back(r.values);
        lines.push_back(r.line);
    }
    // Quotes and the comma stay in the line as ordinary characters, the empty line is a record of
    // its own, and the last line counts without a line end.
    EXPECT_EQ((Rows{{"JT2VK11FXN00054391997Toyota  \"q\",x"}, {""}, {"last"}}), rows);
    EXPECT_EQ((std::vector<long long>{1, 2, 3}), lines);
    EXPECT_THROW(
        {
            FixedReader bad(file("ok\r\nbad\x01"));
            while (bad.next(r)) {
            }
        },
        TextError);
}

// One value of each type that both written forms accept, apart from memo. The amount comes as text
// so that its decimals are the ones given: 12500.00 keeps both zeros.
std::vector<Value> sampleRow(const std::string& text, const char* amount, Date date) {
    return {Value::character(text), Value::numeric(Decimal::parse(amount)), Value::date(date),
            Value::integer(42)};
}

TEST_F(TextFileTest, WrittenFormsHoldQuotedTextsPlainNumbersAndCompactDates) {
    const Date march = Date::fromYmd(2005, 3, 1);
    // The blanks after Toyota are dropped inside the quotes, while the amount keeps its two
    // decimals.
    EXPECT_EQ("\"Toyota\",12500.00,20050301,42",
              delimitedLine(sampleRow("Toyota      ", "12500.00", march), ','));
    // With a tab as separator the comma is plain text; the empty date leaves nothing between two
    // tabs.
    EXPECT_EQ("\"a \"\"b\"\", c\"\t-1.5\t\t42",
              delimitedLine(sampleRow("a \"b\", c", "-1.5", Date()), '\t'));
    // Toyota is filled up to 8 on the right, 12.50 and 42 are filled on the left to 8 and 4, and
    // the empty date still takes its eight blanks, so later fields would keep their positions.
    EXPECT_EQ("Toyota  " "   12.50" "20050301" "  42" "        ",
              fixedLine({Value::character("Toyota"), Value::numeric(Decimal::parse("12.50")),
                         Value::date(march), Value::integer(42), Value::date(Date())},
                        {8, 8, 8, 4, 8}));
    EXPECT_EQ("ab cd", fixedLine({Value::character("ab\ncdef")}, {5}));
    // The number has eight characters with its decimals, one more than the width, and must be
    // refused rather than cut.
    EXPECT_THROW(fixedLine({Value::numeric(Decimal::parse("12345.00"))}, {7}),
                 std::invalid_argument);
    EXPECT_THROW(delimitedLine({Value::logical(true)}, ','), std::invalid_argument);
}

TEST_F(TextFileTest, WrittenFilesAreReadBackByPythonAndByTheReaders) {
    const std::vector<std::vector<Value>> rows = {
        sampleRow("JT2VK11FXN0005439", "12500.00", Date::fromYmd(1997, 12, 31)),
        sampleRow("a, \"quoted\"\r\nvalue", "-0.05", Date()),
        sampleRow("\xC3\x89mile", "0", Date::fromYmd(2024, 2, 29)),
    };
    // What both readers must return: the quoting is gone, the line break inside the second text is
    // kept, the empty date is an empty value and numbers are the text that was written.
    const Rows expected = {{"JT2VK11FXN0005439", "12500.00", "19971231", "42"},
                           {"a, \"quoted\"\r\nvalue", "-0.05", "", "42"},
                           {"\xC3\x89mile", "0", "20240229", "42"}};
    for (char separator : {',', '\t'}) {
        const auto path = file("", separator == ',' ? "out.csv" : "out.tab");
        DelimitedWriter writer(path, separator);
        for (const auto& row : rows) writer.write(row);
        // The file is read back only after this, since before it the records may not have reached
        // the file.
        writer.close();
        EXPECT_EQ(expected, pythonRows(path, separator)) << separator;
        EXPECT_EQ(expected, readDelimited(path, separator)) << separator;
    }
    const auto fixed = file("", "out.fix");
    // The first text has 17 characters and gets 3 blanks, and 12500.00 gets one in front to fill
    // 9. The accented text has 5 characters in 6 bytes and gets 15 blanks, which shows that widths
    // count characters, not bytes.
    FixedWriter writer(fixed, {20, 9, 8, 3});
    writer.write(rows[0]);
    writer.write(rows[2]);
    writer.close();
    EXPECT_EQ("JT2VK11FXN0005439" + std::string(3, ' ') + " 12500.00" + "19971231" + " 42\r\n" +
                  "\xC3\x89mile" + std::string(15, ' ') + std::string(8, ' ') + "0" + "20240229" +
                  " 42\r\n",
              contents(fixed));
}

TEST_F(TextFileTest, AWriterThatCannotCreateItsFileSaysSo) {
    // The folder "no" would have to lie inside a plain file, so creating the file must fail in the
    // constructor, before any write.
    EXPECT_THROW(DelimitedWriter(file("") / "no" / "such.txt", ','), TextError);
    EXPECT_THROW(FixedWriter(file("") / "no" / "such.txt", {1}), TextError);
}

// Text goes in as UTF-8 and comes out as single bytes where the code page holds the character,
// otherwise as a decimal reference: C4 8C is character 268 and becomes its reference. An entity
// already in the text passes unchanged, and each of the two faulty bytes in the last case gives
// the replacement character, 65533.
TEST(Windows1252Html, HeldCharactersBecomeTheirBytesOthersNumericReferences) {
    struct Case {
        const char* utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"Lee &amp; Sons", "Lee &amp; Sons"},
        {"Caf\xC3\xA9 \xC3\x91", "Caf\xE9 \xD1"},                // Latin-1 range
        {"\xE2\x82\xAC 5 \xE2\x80\x94 \xC5\x92", "\x80 5 \x97 \x8C"},  // the 0x80 row
        {"\xC4\x8C\xE6\x9D\xB1\xF0\x9F\x98\x80", "&#268;&#26481;&#128512;"},
        {"\xC2\x81", "&#129;"},          // a C1 control the code page leaves unassigned
        {"a\xFF" "b\xC3", "a&#65533;b&#65533;"},  // no UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(c.bytes, windows1252Html(c.utf8)) << c.utf8;
}

}  // namespace
}  // namespace torq::text

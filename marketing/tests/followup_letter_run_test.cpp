// The follow-up letter run's pieces: the letter types, the potential-lost
// line, the export names and files read back, the export tables emptied at
// a run's start, the company's run lock, and the recording by letter code.
#include "marketing/followup_letter_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "marketing/journal_page.h"
#include "marketing/letter_rows.h"
#include "marketing/letter_tables.h"
#include "marketing/tests/support/followup_company.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/text/delimited_file.h"
#include "platform/value/utf8.h"

namespace torq::marketing {
namespace {

using namespace testing;

// Reads in binary, since a text-mode stream on Windows may turn the CR LF pairs of an export into
// bare line feeds, and the check on the export's last two bytes would then fail.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class FollowUpLetterRunTest : public ::testing::Test {
  protected:
    FollowUpCompany company;

    // Adds one row to TRANS00 and returns its record number. On an empty table the captions are
    // written first, with the cursor closed and then opened again under the same alias; the row is
    // therefore added through a cursor looked up afresh, not through the reference taken before
    // the close.
    long long exportRow(const std::string& owner, const std::string& name, const char* due) {
        db::Cursor& c = company.session().use("TRANS00", "add");
        if (c.recordCount() == 0) {
            company.session().close("add");
            ensureExportCaptions(company.session());
            company.session().use("TRANS00", "add");
        }
        db::Cursor& rows = company.session().cursor("add");
        // The vehicle number takes the first letter of the name, so JOHN gets VINJ. An empty due
        // stays an empty text, which the export test reads back as an empty column.
        rows.append({{"TRAN001", text(owner)}, {"TRAN003", text(name)},
                     {"TRAN012", text("VIN" + name.substr(0, 1))}, {"TRAN014", text("APP")},
                     {"TRAN015", text(due)}});
        const long long recno = rows.recno();
        company.session().close("add");
        return recno;
    }
    long long mailRow(const std::string& owner, const std::string& address) {
        return company.add("EM001", {{"em100", text(owner)}, {"em103", text(address)},
                                     {"em106", text("Dear customer,\nyour car is due.")}});
    }
    void prefix(const char* value) {
        db::Cursor& c = company.session().use("de001", "de");
        c.goTop();
        c.replace("de1g2", value);
        company.session().close("de");
    }
};

TEST_F(FollowUpLetterRunTest, TheLetterTypesSetCodeHeadingWindowAndDisabledControls) {
    struct Case {
        const char* type;
        bool isText;
        const char* code;
        const char* heading;
        int from, to;
        bool dates, reprint;
    } cases[] = {
        {"2 ", true, "BOK", "", 0, 1, false, false},
        {"2A", true, "THK", "Thank-You Letters", 0, 1, true, true},
        {"2B", true, "APP", "Appointment Letters", 4, 5, false, false},
        {"2C", true, "REM", "Reminder Letters", 6, 7, false, false},
        {"2F", true, "***", "Follow-Up Letters", 10, 11, false, false},
        {"2Z", true, "APP", "Appointment Letters", 4, 5, false, true},
        {"", false, "APP", "Appointment Letters", 4, 5, false, true},
    };
    // The trailing blank of "2 " belongs to the type. Two cases take the fallback: the unlisted
    // "2Z" and an answer that is no text. Both get the appointment values with reprinting
    // disabled, unlike "2B", which leaves it enabled.
    for (const Case& k : cases) {
        const FollowUpLetterType t = followUpLetterType(k.type, k.isText);
        EXPECT_EQ(k.code, t.code) << k.type;
        EXPECT_EQ(k.heading, t.heading) << k.type;
        EXPECT_EQ(k.from, t.fromCode) << k.type;
        EXPECT_EQ(k.to, t.toCode) << k.type;
        EXPECT_EQ(k.dates, t.datesDisabled) << k.type;
        EXPECT_EQ(k.reprint, t.reprintDisabled) << k.type;
    }
    // Both ends move back 14 days, from 15 and 21 March to 1 and 7 March. The caller supplies the
    // date format; this one cuts 20250301 into 03/01/2025.
    EXPECT_EQ("From: 03/01/2025  To: 03/07/2025",
              potentialLostLine(ymd(2025, 3, 15), ymd(2025, 3, 21), [](Date d) {
                  const std::string s = d.toDtos();
                  return s.substr(4, 2) + "/" + s.substr(6, 2) + "/" + s.substr(0, 4);
              }));
}

TEST_F(FollowUpLetterRunTest, TheExportNamesByCodeKindAndDay) {
    struct Case {
        const char* code;
        bool email;
        const char* name;
    } cases[] = {{"APP", false, "ABC-APPMAR202405.CSV"}, {"THK", false, "ABC-THKMAR202405.CSV"},
                 {"REM", true, "ABC-eREMMAR202405.CSV"}, {"BOK", false, "ABC-000MAR202405.CSV"},
                 {"BOK", true, "ABC-e000MAR202405.CSV"}, {"***", false, "ABC-000MAR202405.CSV"}};
    // " ABC " is trimmed and joined by a hyphen, then come the kind, the month, the year and the
    // two-digit day: 5 March 2024 ends in MAR202405. "BOK" and "***" both become 000, and a mail
    // export has an e before the kind.
    for (const Case& k : cases)
        EXPECT_EQ(k.name, letterExportName(" ABC ", k.code, k.email, ymd(2024, 3, 5))) << k.code;
    // A company without a prefix: the name begins with the kind.
    EXPECT_EQ("APPDEC202531.CSV", letterExportName("", "APP", false, ymd(2025, 12, 31)));
    EXPECT_EQ("eTHKDEC202531.CSV", letterExportName("  ", "THK", true, ymd(2025, 12, 31)));
    // A prefix from the data cannot lead out of the folder.
    EXPECT_EQ("etc-APPMAR202405.CSV", letterExportName("../etc", "APP", false, ymd(2024, 3, 5)));
}

TEST_F(FollowUpLetterRunTest, ExportsQueueAndJournalPagesShareTheCompanysOneInternetFolder) {
    // The data folder as the company screens keep it ("LOC1/TEMPLATE/"), and
    // as a location is opened by its folder or its TEMPLATE folder.
    const std::filesystem::path root = company.location().installation().root();
    const std::filesystem::path expected = root / "LOC1" / "TEMPLATE" / "internet";
    // The three spellings must come to one folder: TEMPLATE is added to the first and not doubled
    // for the others, and the closing slash makes no difference.
    for (const char* folder : {"LOC1", "LOC1/TEMPLATE", "LOC1/TEMPLATE/"}) {
        db::Location location(company.location().installation(), folder);
        db::Session session(location);
        EXPECT_EQ(expected, letterInternetFolder(location)) << folder;
        EXPECT_EQ(expected, internetFolder(session)) << folder;
        EXPECT_EQ(expected, letterQueueFile(location, kCompany).parent_path()) << folder;
    }
}

TEST_F(FollowUpLetterRunTest, TheExportIsRecordOneAndTheCompanysRowsReadBack) {
    prefix("ABC");
    exportRow(kCompany, "JOHN \"JACK\" SMITH", "2024-03-20");
    exportRow("OTHER", "SOMEONE ELSE", "2024-03-21");
    exportRow(kCompany, "ANNE LEE", "");
    const std::filesystem::path path =
        letterExportPath(company.session(), kCompany, "APP", false, ymd(2024, 3, 5));
    EXPECT_EQ("ABC-APPMAR202405.CSV", path.filename().string());
    // The three records are the captions and the two rows of kCompany; the row of OTHER is not
    // counted.
    EXPECT_EQ(3, writeLetterExport(company.session(), kCompany, false, path));
    const std::string raw = fileText(path);
    // A quote inside a value is doubled in the raw file, and the date stored as 2024-03-20 goes
    // out as 20240320. SMITH followed by blanks would mean that padding had been written along.
    EXPECT_NE(std::string::npos, raw.find("\"JOHN \"\"JACK\"\" SMITH\""));
    EXPECT_NE(std::string::npos, raw.find(",20240320,"));
    EXPECT_EQ(std::string::npos, raw.find("SOMEONE"));
    EXPECT_EQ(std::string::npos, raw.find("SMITH   "));
    EXPECT_EQ("\r\n", raw.substr(raw.size() - 2));

    text::DelimitedReader reader(path, ',');
    text::Record record;
    std::vector<std::vector<std::string>> lines;
    while (reader.next(record)) {
        lines.push_back(record.values);
    }
    ASSERT_EQ(3u, lines.size());
    // Columns are counted by their place in the record, not by the field's number: TRAN003 comes
    // back at index 2 but TRAN015 at index 13.
    for (const auto& line : lines) EXPECT_EQ(17u, line.size());
    EXPECT_EQ(kCompany, lines[1][0]);
    EXPECT_EQ("JOHN \"JACK\" SMITH", lines[1][2]);
    EXPECT_EQ("20240320", lines[1][13]);
    EXPECT_EQ("ANNE LEE", lines[2][2]);
    EXPECT_EQ("", lines[2][13]);
    // Record 1, the captions, leads.
    EXPECT_NE(kCompany, lines[0][0]);
    EXPECT_FALSE(lines[0][0].empty());
}

TEST_F(FollowUpLetterRunTest, TheEmailExportHoldsEveryColumnOrIsNotWritten) {
    // Without a row for the company the count is 0 and no file is created. The mail export has no
    // captions record: one row gives a count of 1, and that row is the first one read. The line
    // feed in its body must come back inside one value and not start a second record.
    const std::filesystem::path path = company.root() / "mail.csv";
    EXPECT_EQ(0, writeLetterExport(company.session(), kCompany, true, path));
    EXPECT_FALSE(std::filesystem::exists(path));
    mailRow(kCompany, "anne@example.com");
    mailRow("OTHER", "other@example.com");
    EXPECT_EQ(1, writeLetterExport(company.session(), kCompany, true, path));
    text::DelimitedReader reader(path, ',');
    text::Record record;
    ASSERT_TRUE(reader.next(record));
    EXPECT_EQ(8u, record.values.size());
    EXPECT_EQ("anne@example.com", record.values[3]);
    EXPECT_EQ("Dear customer,\nyour car is due.", record.values[6]);
    EXPECT_FALSE(reader.next(record));
}

TEST_F(FollowUpLetterRunTest, ARunStartsWithTheCompanysExportRowsGoneAndRecordOneKept) {
    exportRow(kCompany, "JOHN", "");
    exportRow("OTHER", "SOMEONE", "");
    mailRow(kCompany, "anne@example.com");
    mailRow("OTHER", "other@example.com");
    clearLetterExports(company.session(), kCompany);
    // The captions record counts for whichever company asks, so kCompany still has 1 after the
    // clearing and OTHER has 2 with its own row. EM001 has no such record, hence 0 and 1.
    EXPECT_EQ(1, letterExportRows(company.session(), kCompany, false));
    EXPECT_EQ(0, letterExportRows(company.session(), kCompany, true));
    EXPECT_EQ(2, letterExportRows(company.session(), "OTHER", false));
    EXPECT_EQ(1, letterExportRows(company.session(), "OTHER", true));
    // An empty table gets its captions row.
    FollowUpCompany fresh;
    clearLetterExports(fresh.session(), kCompany);
    EXPECT_EQ(1, letterExportRows(fresh.session(), kCompany, false));
}

TEST_F(FollowUpLetterRunTest, OneLetterRunPerCompany) {
    auto other = company.newSession();
    {
        // The lock lasts as long as the object. While it stands, the second session is refused for
        // the same company but gets the lock for OTHER. When the block ends both are released, and
        // the last line can take the lock again; a throw there would fail the test.
        LetterRunLock running(company.session(), kCompany);
        EXPECT_THROW(LetterRunLock(*other, kCompany), LetterRunBusy);
        try {
            LetterRunLock second(*other, kCompany);
        } catch (const LetterRunBusy& e) {
            EXPECT_STREQ(kLetterRunBusy, e.what());
        }
        LetterRunLock elsewhere(*other, "OTHER");
    }
    LetterRunLock after(*other, kCompany);
}

TEST_F(FollowUpLetterRunTest, TheRecordingGoesByTheLetterCode) {
    // These values make both vehicles due for the booklet, the thank-you and the appointment at
    // once, 5 February lying within 3 to 9 February. The code passed to recordPrintedLetters then
    // decides which letter is recorded.
    const db::FieldValues all = {{"cu134", Value::logical(true)}, {"cu136", Value::logical(true)},
                                 {"cu157", Value::date(ymd(2025, 2, 5))}};
    const long long a = company.vehicle("CU-1", "VINA", all);
    const long long b = company.vehicle("CU-2", "VINB", all);
    FollowUpRecording r;
    r.settings = company.settings();
    r.user = "ANNE";
    r.from = ymd(2025, 2, 3);
    r.to = ymd(2025, 2, 9);
    r.journal = r.labels = true;
    framework::RunProgress progress;
    const auto mark = [&](long long recno) {
        return std::string(utf8::trim(company.field(recno, "cu1b5").asString()));
    };
    r.customer = "CU-1";
    EXPECT_EQ(1, recordPrintedLetters(company.session(), "BOK", r, progress).letters);
    EXPECT_EQ("*", mark(a));
    EXPECT_EQ("", mark(b));
    // An empty customer means the whole company. The count is 1 and not 2, because CU-1 already
    // carries the booklet mark from the run before.
    r.customer.clear();
    EXPECT_EQ(1, recordPrintedLetters(company.session(), "BOK", r, progress).letters);
    EXPECT_EQ("*", mark(b));
    // A booklet run with journals and labels wanted writes neither.
    EXPECT_EQ(0, company.count("jr001", "jr100", kCompany));
    EXPECT_EQ(0, company.count("la001", "la100", kCompany));
    EXPECT_EQ(2, recordPrintedLetters(company.session(), "APP", r, progress).letters);
    EXPECT_EQ(2, company.count("jr001", "jr101", "2B"));
    EXPECT_EQ(2, recordPrintedLetters(company.session(), "THK", r, progress).letters);
    EXPECT_EQ(0, recordPrintedLetters(company.session(), "***", r, progress).letters);
}

}  // namespace
}  // namespace torq::marketing

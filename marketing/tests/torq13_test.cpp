// The follow-up journal export: the line's name, VIN and VIN digits, the
// rows it takes, the company's lines replaced by each export, and a Cancel
// that leaves table and file as they were.
#include "marketing/torq13.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QTemporaryDir>

#include "marketing/journal_tables.h"
#include "marketing/tests/support/followup_company.h"
#include "platform/db/cursor.h"
#include "shell/followup_rows.h"

namespace torq::marketing {
namespace {

using customers::testing::kOtherCompany;
using testing::kCompany;
using testing::text;

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(JournalExportLine, NameVinAndDigitsStandInTheirWidths) {
    struct Case {
        const char* first;
        const char* initial;
        const char* last;
        const char* vin;
        std::string name, digits;
    };
    const Case cases[] = {
        {"John", "", "Smith", "1A0Z 5", "JOHN SMITH", "112010450015" + std::string(22, '0')},
        {" mary ", " q ", " o'neil ", "2Hz9-", "MARY Q O'NEIL", "12270019" + std::string(26, '0')},
        {"Bartholomew-Alexander", "J", "Featherstonehaugh-Smythe", "WVWZZZ1KZ6W000001",
         "BARTHOLOMEW-ALEXANDER J FEATHERSTONEHAUGH-SMY", "4241424545451130451642101010101011"},
    };
    for (const Case& c : cases) {
        const std::string line = journalExportLine(c.first, c.initial, c.last, c.vin);
        ASSERT_EQ(96u, line.size()) << c.last;
        EXPECT_EQ(c.name + std::string(45 - c.name.size(), ' '), line.substr(0, 45)) << c.last;
        EXPECT_EQ(std::string(c.vin) + std::string(17 - std::string(c.vin).size(), ' '),
                  line.substr(45, 17))
            << c.last;
        EXPECT_EQ(c.digits, line.substr(62)) << c.last;
        EXPECT_EQ(c.digits, vinDigits(c.vin)) << c.last;
    }
}

class Torq13Test : public ::testing::Test {
  protected:
    Torq13Test() {
        company.customer("C1", "1A0Z 5", {{"cu102", text("John")}, {"cu104", text("Smith")}});
        company.customer("C2", "2B", {{"cu102", text("Ann")}, {"cu103", text("M")},
                                      {"cu104", text("Lee")}});
        company.customer("C3", "3C", {{"cu102", text("Gone")}, {"cu104", text("Away")}});
        company.customer("X1", "4D", {{"cu102", text("Other")}, {"cu104", text("Firm")}},
                         kOtherCompany);
        journal(kCompany, "5 ", "1A0Z 5", "ANNE");
        journal(kCompany, "2B", "2B", "ANNE");      // another journal
        journal(kCompany, "5 ", "2B", "BOB");       // any user's row
        journal(kCompany, "5 ", "9Z", "ANNE");      // no record on file
        journal(kOtherCompany, "5 ", "4D", "ANNE");  // another company
        file = std::filesystem::path(folder.path().toStdString()) / "calls.txt";
    }
    void journal(const char* co, const char* type, const char* vin, const char* user) {
        shell::appendJournalRow(company.session(), {co, type, vin, user, "", ""});
    }
    QTemporaryDir folder;
    std::filesystem::path file;
    testing::FollowUpCompany company;
};

TEST_F(Torq13Test, ExportsTheCompanysFollowUpRowsWithRecordsOnFile) {
    framework::RunProgress progress;
    const JournalExport out = torq13(company.session(), kCompany, file, progress);
    EXPECT_EQ(2, out.lines);
    EXPECT_FALSE(out.result.cancelled);
    const std::string expected =
        journalExportLine("John", "", "Smith", "1A0Z 5") + "\r\n" +
        journalExportLine("Ann", "M", "Lee", "2B") + "\r\n";
    EXPECT_EQ(expected, fileText(file));
    EXPECT_EQ(0u, fileText(file).find("JOHN SMITH" + std::string(35, ' ') + "1A0Z 5"));
    EXPECT_EQ("Percent complete: 80%", progress.text().toStdString());
    EXPECT_EQ(2, company.count("jr002", "jr200", kCompany));
    EXPECT_EQ(5, company.count("jr001", "jr100", kCompany) + company.count("jr001", "jr100", kOtherCompany));
}

TEST_F(Torq13Test, ASecondExportHoldsOnlyItsOwnLines) {
    framework::RunProgress progress;
    torq13(company.session(), kOtherCompany, file, progress);
    torq13(company.session(), kCompany, file, progress);
    journal(kCompany, "5 ", "3C", "ANNE");
    const JournalExport second = torq13(company.session(), kCompany, file, progress);
    EXPECT_EQ(3, second.lines);
    const std::string expected =
        journalExportLine("John", "", "Smith", "1A0Z 5") + "\r\n" +
        journalExportLine("Ann", "M", "Lee", "2B") + "\r\n" +
        journalExportLine("Gone", "", "Away", "3C") + "\r\n";
    EXPECT_EQ(expected, fileText(file));
    EXPECT_EQ(3, company.count("jr002", "jr200", kCompany));
    EXPECT_EQ(1, company.count("jr002", "jr200", kOtherCompany));
}

TEST_F(Torq13Test, AnExportOfThousandsOfRowsKeepsTheirOrderAndTheirRepeats) {
    // More follow-up rows than are looked up together, over the records
    // on file and one that is not (first in the order), each repeated.
    const char* const vins[] = {"2B", "0X", "1A0Z 5", "3C"};
    std::vector<shell::QueueEntry> rows;
    for (int n = 0; n < 4500; ++n) rows.push_back({kCompany, "5 ", vins[n % 4], "ANNE", "", ""});
    shell::FollowUpRows(company.session()).journals(rows);
    framework::RunProgress progress;
    const JournalExport out = torq13(company.session(), kCompany, file, progress);
    // JR001A: the rows of one VIN together, in VIN order, the three first.
    const std::string john = journalExportLine("John", "", "Smith", "1A0Z 5") + "\r\n";
    const std::string ann = journalExportLine("Ann", "M", "Lee", "2B") + "\r\n";
    const std::string gone = journalExportLine("Gone", "", "Away", "3C") + "\r\n";
    std::string expected;
    for (int n = 0; n < 1 + 1125; ++n) expected += john;
    for (int n = 0; n < 1 + 1125; ++n) expected += ann;
    for (int n = 0; n < 1125; ++n) expected += gone;
    EXPECT_EQ(3377, out.lines);
    EXPECT_TRUE(expected == fileText(file)) << fileText(file).size();
    EXPECT_EQ(3377, company.count("jr002", "jr200", kCompany));
}

TEST_F(Torq13Test, NothingToExportLeavesTheFileAlone) {
    std::ofstream(file, std::ios::binary) << "earlier";
    framework::RunProgress progress;
    const JournalExport out = torq13(company.session(), "NONE", file, progress);
    EXPECT_EQ(0, out.lines);
    EXPECT_EQ("earlier", fileText(file));
}

TEST_F(Torq13Test, CancelWritesNeitherTableNorFile) {
    std::ofstream(file, std::ios::binary) << "earlier";
    testing::CancelAfter cancel(1);
    const JournalExport out = torq13(company.session(), kCompany, file, cancel);
    EXPECT_TRUE(out.result.cancelled);
    EXPECT_EQ(0, out.lines);
    EXPECT_EQ("earlier", fileText(file));
    EXPECT_EQ(0, company.count("jr002", "jr200", kCompany));
}

}  // namespace
}  // namespace torq::marketing

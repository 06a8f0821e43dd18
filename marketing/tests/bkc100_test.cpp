// The booklet customer pages: the address lines closed up, the records
// taken, and the page printed and read back.
#include "marketing/bkc100.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "marketing/tests/support/followup_company.h"
#include "platform/db/cursor.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/print_fonts.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"

namespace torq::marketing {
namespace {

using testing::kCompany;
using testing::number;
using testing::text;

// Checks the booklet pages from the inside out: first the address lines as a plain function, then
// the records chosen, then the printed page. Bkc100Test holds a fresh company for each test, and
// due() adds a vehicle that qualifies unless the test changes a field. buildBkc100 leaves its
// pages in the kCustomerPages cursor, which column() reads and the layout prints, so it has to run
// before either.
TEST(BookletAddress, GapsCloseLineByLine) {
    using Lines = std::array<std::string, 6>;
    struct Case {
        const char* name;
        std::array<const char*, 9> in;  // first, initial, last, company, a1, a2, city, prov, postal
        Lines out;
    };
    // The result always has six lines, with the unused ones empty at the end. An empty company or
    // second address line closes up, but an empty first address line stays as a gap when the
    // second is filled, as in "Ann Lee", "", "Unit 2". The comma between city and province is
    // written even when both are empty.
    const Case cases[] = {
        {"no company name",
         {"Ann", "Q", "Lee", "", "1 Main St", "", "Ottawa", "ON", "K1A 0B1"},
         {"Ann Q Lee", "1 Main St", "Ottawa, ON", "K1A 0B1", "", ""}},
        {"a company without personal names",
         {"", "", "", "Acme Ltd", "1 Main St", "Unit 2", "Ottawa", "ON", "K1A 0B1"},
         {"Acme Ltd", "1 Main St", "Unit 2", "Ottawa, ON", "K1A 0B1", ""}},
        {"name and company, no address lines",
         {"Ann", "", "Lee", "Acme Ltd", "", "", "Ottawa", "ON", "K1A 0B1"},
         {"Ann Lee", "Acme Ltd", "Ottawa, ON", "K1A 0B1", "", ""}},
        {"name, no company, only the second address line",
         {"Ann", "", "Lee", "", "", "Unit 2", "Ottawa", "ON", "K1A 0B1"},
         {"Ann Lee", "", "Unit 2", "Ottawa, ON", "K1A 0B1", ""}},
        {"a last name alone follows a blank",
         {"", "", "Lee", "", "1 Main St", "", "", "", ""},
         {" Lee", "1 Main St", ", ", "", "", ""}},
    };
    for (const Case& c : cases) {
        const auto& i = c.in;
        EXPECT_EQ(c.out, bookletAddress(i[0], i[1], i[2], i[3], i[4], i[5], i[6], i[7], i[8]))
            << c.name;
    }
}

class Bkc100Test : public ::testing::Test {
  protected:
    long long due(const std::string& customer, const std::string& vin, db::FieldValues more = {}) {
        db::FieldValues v = {{"cu134", Value::logical(true)}, {"cu102", text("Ann")},
                             {"cu104", text("Lee")},          {"cu106", text("1 Main St")},
                             {"cu108", text("Ottawa")},       {"cu109", text("ON")},
                             {"cu146", text("Acme")},         {"cu147", text("Roadster")},
                             {"cu163", number(36)},           {"cu164", number(60000)}};
        // The extra values go in behind the defaults. VIN5 passes cu134 a second time and counts
        // on the later value winning.
        v.insert(v.end(), more.begin(), more.end());
        return company.vehicle(customer, vin, v);
    }
    // Keeps the cursor's row order, so comparing the result checks the sorting as well.
    std::vector<std::string> column(const char* field) {
        std::vector<std::string> out;
        db::Cursor& c = company.session().cursor(kCustomerPages);
        for (c.goTop(); !c.eof(); c.skip()) out.push_back(c.text(field));
        return out;
    }
    testing::FollowUpCompany company;
};

TEST_F(Bkc100Test, OnlyRecordsDueForABookletGetAPage) {
    // VIN1 is added first but has the higher cu111, K2 against K1, so its page must come second.
    // VIN3 to VIN5 each change one field of a qualifying record, and the last record has a V.I.N.
    // equal to its customer number.
    due("V-1", "VIN1", {{"cu111", text("K2")}, {"cu145", number(2024)}});
    due("V-2", "VIN2", {{"cu111", text("K1")}});
    due("V-3", "VIN3", {{"cu1b5", text("*")}});
    due("V-4", "VIN4", {{"cu1b9", text("HLD")}});
    due("V-5", "VIN5", {{"cu134", Value::logical(false)}});
    due("S-6", "S-6");
    EXPECT_EQ(2, buildBkc100(company.session(), kCompany));
    EXPECT_EQ((std::vector<std::string>{"VIN2", "VIN1"}), column("vin"));
    // Without a model year the text begins with the make, with no 0 or blank in front.
    EXPECT_EQ((std::vector<std::string>{"Acme Roadster", "2024 Acme Roadster"}), column("vehicle"));
    // Two pages were built but only one such row is written, so it stands for the run and not for
    // a page.
    EXPECT_EQ(1, company.count("ms002", "ms201", "06"));
    closeBkc100(company.session());
    // The earlier cursor was closed first, so the check below shows that a run without pages opens
    // none.
    EXPECT_EQ(0, buildBkc100(company.session(), "NONE"));
    EXPECT_FALSE(company.session().isOpen(kCustomerPages));
}

TEST_F(Bkc100Test, ThePagePrintsTheCursorsTexts) {
    ASSERT_TRUE(report::loadPrintFonts());
    due("V-1", "VIN1", {{"cu145", number(2024)}});
    // ASSERT, because without a page there is no cursor for the layout to read.
    ASSERT_EQ(1, buildBkc100(company.session(), kCompany));
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    // The folder is deleted when the test ends, so the PDF has to be read back before that.
    QTemporaryDir folder;
    const std::string pdf = (folder.path() + "/BKC100.pdf").toStdString();
    report::SessionData data(company.session(), kCustomerPages);
    report::renderPdf(store.load("BKC100"), data, pdf);
    const std::string t = torq::testing::singleSpaced(torq::testing::pdfText(pdf));
    // The last phrase joins cu163 and cu164 as due() sets them, 36 and 60000.
    for (const char* phrase : {"Ann Lee", "1 Main St", "Ottawa, ON", "2024 Acme Roadster", "VIN1",
                               "16000", "36 Months / 60000"})
        EXPECT_TRUE(torq::testing::hasPhrase(t, phrase)) << phrase << "\n" << t;
}

}  // namespace
}  // namespace torq::marketing

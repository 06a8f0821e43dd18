// The company texts and pictures: a missing row is appended once, a row
// another user created is used; messages and pictures survive a reopening; a chosen
// picture is copied into the company's picture folder and only a bare name
// of a readable picture there is used; two running copies appending the
// same row at once leave one.
#include "vehicles/company_texts.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/db/session.h"
#include "platform/testing/child_process.h"
#include "support/vehicle_company.h"

namespace torq::vehicles {
namespace {

using namespace vehicles::testing;
namespace fs = std::filesystem;

// The smallest BMP there is: one white pixel.
void writeBmp(const fs::path& path) {
    const unsigned char bytes[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0,   54,  0,   0, 0,  40,
                                   0,   0,   0,  1, 0, 0, 0, 1, 0, 0,   0,   1,   0, 24, 0,
                                   0,   0,   0,  0, 4, 0, 0, 0, 0, 0,   0,   0,   0, 0,  0,
                                   0,   0,   0,  0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

long long rows(db::Session& s, const std::string& company, const std::string& code) {
    db::Cursor& c = s.use("ms002", "rows");
    const long long n = c.count(db::Condition([&](const db::Cursor& r) {
        return r.text("ms200") == company && r.text("ms201") == code;
    }));
    s.close("rows");
    return n;
}

TEST(CompanyTexts, AMissingRowIsAppendedOnceWithOnlyItsKey) {
    VehicleCompany company;
    db::Session& s = company.session();
    EXPECT_EQ("", companyText(s, kCompany, "04").message);
    EXPECT_EQ("", companyText(s, kCompany, "04").picture);
    EXPECT_EQ(1, rows(s, kCompany, "04"));
    EXPECT_EQ(0, rows(s, kCompany, "05"));
    // Another company's row is its own.
    companyText(s, "OTHER", "04");
    EXPECT_EQ(1, rows(s, kCompany, "04"));
    EXPECT_EQ(1, rows(s, "OTHER", "04"));
}

TEST(CompanyTexts, AnotherUsersRowIsWrittenNotAppendedAgain) {
    VehicleCompany company;
    auto other = VehicleCompany::reopen(company.root());
    db::Session& s = company.session();
    // The other user creates the row inside a unit of work of his own.
    other->begin();
    companyText(*other, kCompany, "05");
    other->commit();
    setCompanyMessage(s, kCompany, "05", "FIRST");
    EXPECT_EQ("FIRST", companyText(*other, kCompany, "05").message);
    EXPECT_EQ(1, rows(s, kCompany, "05"));
}

TEST(CompanyTexts, AMessageAndAPictureSurviveAReopening) {
    VehicleCompany company;
    setCompanyMessage(company.session(), kCompany, "04", "LINE 1\rLINE 2");
    setCompanyPicture(company.session(), kCompany, "04", "LOGO.BMP");
    setCompanyMessage(company.session(), kCompany, "05", "BOTTOM");
    auto again = VehicleCompany::reopen(company.root());
    const CompanyText top = companyText(*again, kCompany, "04");
    EXPECT_EQ("LINE 1\rLINE 2", top.message);
    EXPECT_EQ("LOGO.BMP", top.picture);
    EXPECT_EQ("BOTTOM", companyText(*again, kCompany, "05").message);
    EXPECT_EQ(1, rows(*again, kCompany, "04"));
}

TEST(CompanyTexts, ADeletedRowIsTakenBackRatherThanDuplicated) {
    VehicleCompany company;
    db::Session& s = company.session();
    setCompanyMessage(s, kCompany, "04", "OLD");
    {
        db::Cursor& c = s.use("ms002", "del");
        c.goTop();
        c.markDeleted();
        s.close("del");
    }
    setCompanyMessage(s, kCompany, "04", "NEW");
    EXPECT_EQ("NEW", companyText(s, kCompany, "04").message);
    db::Cursor& c = s.use("ms002", "all");
    EXPECT_EQ(1, c.recordCount());
}

TEST(CompanyPictures, AChosenPictureIsCopiedIntoTheCompanyFolder) {
    VehicleCompany company;
    const fs::path outside = company.root() / "elsewhere";
    fs::create_directories(outside);
    writeBmp(outside / "LOGO.BMP");
    std::ofstream(outside / "NOTES.BMP") << "not a picture";

    const auto kept = keepCompanyPicture(company.location(), outside / "LOGO.BMP");
    ASSERT_TRUE(kept);
    EXPECT_EQ("LOGO.BMP", *kept);
    const fs::path folder = companyPictureFolder(company.location());
    EXPECT_TRUE(fs::is_regular_file(folder / "LOGO.BMP"));
    EXPECT_EQ(folder / "LOGO.BMP", companyPictureFile(company.location(), "LOGO.BMP"));
    // Choosing it again from the folder itself keeps it.
    EXPECT_EQ("LOGO.BMP", keepCompanyPicture(company.location(), folder / "LOGO.BMP"));

    EXPECT_FALSE(keepCompanyPicture(company.location(), outside / "NOTES.BMP"));
    EXPECT_FALSE(keepCompanyPicture(company.location(), outside / "MISSING.BMP"));
    for (const std::string& name :
         std::vector<std::string>{"", "MISSING.BMP", "../LOGO.BMP", (outside / "LOGO.BMP").string(),
                                  "..", "sub/LOGO.BMP"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(companyPictureFile(company.location(), name));
    }
    EXPECT_FALSE(pictureBytes(outside / "LOGO.BMP").empty());
    EXPECT_TRUE(pictureBytes(outside / "NOTES.BMP").empty());
}

// --- two running copies ------------------------------------------------------

// The helper's side.
//   open <root>              the installation at root, location LOC1
//   text <company> <code>    reads the row, appending it when missing; "ok"
TORQ_CHILD(CompanyTextsHelper) {
    using torq::testing::reply;
    std::optional<torq::testing::OpenedCompany> opened;
    db::Session* session = nullptr;
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        std::string a, b;
        words >> a >> b;
        if (command == "open") {
            session = &opened.emplace(a, vehicleCatalogue()).session;
            reply("ok");
        } else if (command == "text") {
            companyText(*session, a, b);
            reply("ok");
        } else {
            reply("error unknown command " + command);
        }
    });
}

class Helper : public torq::testing::ChildProcess {
  public:
    Helper() : ChildProcess(torq::testing::ChildSteps{"CompanyTextsHelper"}) {}
};

TEST(CompanyTexts, TwoCopiesAppendingTheSameMissingRowAtOnceLeaveOneRow) {
    VehicleCompany company;
    Helper first, second;
    for (Helper* h : {&first, &second}) ASSERT_EQ("ok", h->send("open " + company.root().string()));
    for (int round = 0; round < 5; ++round) {
        const std::string owner = "R000" + std::to_string(round);
        first.post("text " + owner + " 04");
        second.post("text " + owner + " 04");
        EXPECT_EQ("ok", first.answer());
        EXPECT_EQ("ok", second.answer());
        EXPECT_EQ(1, rows(company.session(), owner, "04")) << owner;
    }
}

}  // namespace
}  // namespace torq::vehicles

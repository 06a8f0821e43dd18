// The deal-form catalogue's rules: which rows' offsets the catalogue screen
// may change, the offsets a user prints with, the shipped rows added once and
// unmarked, the catalogue screen's cell writes, and a company of the step
// before opening upgraded with its forms kept.
#include "customers/deal_form_catalogue.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "customers/deal_form_programs.h"
#include "customers/tests/support/customer_company.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"

namespace torq::customers {
namespace {

using namespace customers::testing;

TEST(DealFormCatalogue, OnlyPageCodeStarMakesTheOffsetsEditable) {
    const struct {
        const char* code;
        bool editable;
    } cases[] = {{"*", true},  {"", false},  {" ", false}, {"+", false}, {"A", false},
                 {"a", false}, {"D", false}, {"x", false}, {"?", false}};
    for (const auto& c : cases) EXPECT_EQ(c.editable, offsetsEditable(c.code)) << c.code;
    EXPECT_EQ('A', pageCode("a"));
    EXPECT_EQ(' ', pageCode(""));
}

class UserOffsetsTest : public ::testing::Test {
  protected:
    CustomerCompany company;
    void own(const char* user, const char* form, int top, int left, const char* company_ = kCompany,
             bool deleted = false) {
        db::Cursor& c = company.session().use("ps001x", "own");
        c.append({{"ps100", text(company_)},
                  {"ps1a0", text(user)},
                  {"ps101", text(form)},
                  {"ps109", number(top)},
                  {"ps110", number(left)}});
        if (deleted) c.markDeleted();
        company.session().close("own");
    }
};

TEST_F(UserOffsetsTest, AUsersRowReplacesBothCatalogueOffsetsUnlessBothAreZero) {
    own("CLERK", "Transfer Form - Deal Vehicle", 0, 0);
    own("SALES", "Transfer Form - Deal Vehicle", 5, 0);
    own("LEFTY", "Transfer Form - Deal Vehicle", 0, 3);
    own("GONE", "Transfer Form - Deal Vehicle", 7, 7, kCompany, true);
    own("OTHER", "Transfer Form - Deal Vehicle", 9, 9, kOtherCompany);
    own("SALES", "Vehicle Identification Strip", 1, 1);
    const FormOffsets catalogue{2, 4};
    const struct {
        const char* user;
        const char* company;
        FormOffsets expected;
    } cases[] = {
        {"CLERK", kCompany, {2, 4}},   // 0 and 0 leave the catalogue's
        {"SALES", kCompany, {5, 0}},   // 5 lines down, no indent
        {"LEFTY", kCompany, {0, 3}},   // a 0 of a used row is kept
        {"GONE", kCompany, {2, 4}},    // deleted
        {"NOBODY", kCompany, {2, 4}},  // no row
        {"OTHER", kCompany, {2, 4}},   // another company's row
        {"OTHER", kOtherCompany, {9, 9}},
    };
    auto other = company.newSession();
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, userFormOffsets(*other, c.company, c.user,
                                              "Transfer Form - Deal Vehicle  ", catalogue))
            << c.user << " " << c.company;
    EXPECT_EQ((FormOffsets{2, 4}),
              userFormOffsets(*other, kCompany, "SALES", "Transfer Form", catalogue));
}

// ps104 of every live or deleted row of ps001, in record order.
std::vector<std::string> programs(db::Session& session, bool marked = false) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(false);
    db::Cursor& c = session.use("ps001", "programs");
    std::vector<std::string> names;
    for (long long r = 1; r <= c.recordCount(); ++r) {
        c.go(r);
        if (!marked || c.logical("ps102")) names.push_back(c.text("ps104"));
    }
    session.close("programs");
    return names;
}

TEST(ShippedForms, TheShippedFormsAreAddedOnceUnmarkedWithTheirCodesAndFlags) {
    CustomerCompany company;
    ASSERT_EQ(6, addShippedForms(company.session()));
    EXPECT_EQ(0, addShippedForms(company.session()));
    auto other = company.newSession();
    EXPECT_EQ(registeredDealForms(), programs(*other));
    EXPECT_TRUE(programs(*other, true).empty());
    db::Cursor& c = other->use("ps001");
    const struct {
        long long recno;
        const char* name;
        const char* type;
        const char* page;
        const char* flags;
    } rows[] = {
        {1, "Purchase Agreement", "Purchase Agreement", "", ""},
        {2, "Vehicle Identification Strip", "Other", "*", ""},
        {3, "Transfer Form - Deal Vehicle", "Other", "*", ""},
        {4, "Transfer Form - Trade-In 1", "Other", "*", ""},
        {5, "Transfer Form - Trade-In 2", "Other", "*", ""},
        {6, "Purchase Agreement by E-Mail", "Purchase Agreement", "D", "PLUS, E-MAIL OPTION"},
    };
    for (const auto& r : rows) {
        c.go(r.recno);
        EXPECT_EQ(r.name, c.text("ps101"));
        EXPECT_EQ(r.type, c.text("ps103"));
        EXPECT_EQ(r.page, c.text("ps106"));
        EXPECT_EQ(r.flags, c.text("ps108"));
        EXPECT_EQ(0, c.integer("ps109"));
        EXPECT_EQ(0, c.integer("ps110"));
    }
}

TEST(ShippedForms, AFormTheCompanyRenamedOrRemovedIsNotAddedAgain) {
    CustomerCompany company;
    company.add("ps001", {{"ps101", text("Our strip")}, {"ps104", text(" ps6010.prg ")}});
    const long long removed = company.add("ps001", {{"ps104", text("PS6011.PRG")}});
    {
        db::Cursor& c = company.session().use("ps001", "remove");
        c.go(removed);
        c.markDeleted();
        company.session().close("remove");
    }
    EXPECT_EQ(4, addShippedForms(company.session()));
    EXPECT_EQ((std::vector<std::string>{" ps6010.prg", "PS6011.PRG", "PS1000", "PS6012.PRG",
                                        "PS6013.PRG", "PS6020.PRG"}),
              programs(company.session()));
}

TEST(CatalogueCells, TheMarkIsWrittenOnEveryRowAndTheOffsetsOnlyOnPageCodeStar) {
    CustomerCompany company;
    const struct {
        const char* page;
        bool offsets;
    } rows[] = {{"*", true}, {"", false}, {"+", false}, {"A", false}, {"d", false}};
    for (const auto& r : rows) {
        const long long recno = company.add("ps001", {{"ps106", text(r.page)}});
        db::Cursor& ps001 = company.session().use("ps001", "screen");
        EXPECT_EQ(shell::SharedRowWrite::Written,
                  writeCatalogueCell(ps001, recno, "ps102", Value::logical(true)));
        const auto expected =
            r.offsets ? shell::SharedRowWrite::Written : shell::SharedRowWrite::Changed;
        EXPECT_EQ(expected, writeCatalogueCell(ps001, recno, "ps109", number(3))) << r.page;
        EXPECT_EQ(expected, writeCatalogueCell(ps001, recno, "PS110", number(4))) << r.page;
        EXPECT_EQ(shell::SharedRowWrite::Changed,
                  writeCatalogueCell(ps001, recno, "ps106", text("*")));
        EXPECT_FALSE(ps001.isLocked());
        company.session().close("screen");

        auto other = company.newSession();
        db::Cursor& back = other->use("ps001");
        back.go(recno);
        EXPECT_TRUE(back.logical("ps102"));
        EXPECT_EQ(r.offsets ? 3 : 0, back.integer("ps109")) << r.page;
        EXPECT_EQ(r.offsets ? 4 : 0, back.integer("ps110")) << r.page;
        EXPECT_EQ(r.page, back.text("ps106"));
    }
}

TEST(CatalogueCells, ARowAnotherUserDeletedIsNotWritten) {
    CustomerCompany company;
    const long long recno = company.add("ps001", {{"ps106", text("*")}});
    db::Cursor& ps001 = company.session().use("ps001", "screen");
    {
        auto other = company.newSession();
        db::Cursor& c = other->use("ps001");
        c.go(recno);
        c.markDeleted();
    }
    EXPECT_EQ(shell::SharedRowWrite::Gone, writeCatalogueCell(ps001, recno, "ps109", number(3)));
    EXPECT_EQ(shell::SharedRowWrite::Gone,
              writeCatalogueCell(ps001, 99, "ps102", Value::logical(true)));
}

TEST(DealFormSchema, ACompanyOfTheStepBeforeKeepsItsFormsAndGainsTheNewFieldsAndOffsets) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    db::Catalogue full;
    declareTables(full);
    {
        auto before = std::make_shared<db::Catalogue>();
        for (db::TableDecl table : full.tables(db::DatabaseKind::Company)) {
            if (table.since >= kDealFormsStep) continue;
            std::erase_if(table.fields,
                          [](const db::FieldDecl& f) { return f.since >= kDealFormsStep; });
            // Nor the tags over a later step's fields (the commission tag,
            // the catalogue's order by form name).
            std::erase_if(table.tags, [&table](const db::TagDecl& t) {
                for (const char* later : {"cm121", "ps101"})
                    if (t.key.find(later) != std::string::npos && table.fieldIndex(later) < 0)
                        return true;
                return false;
            });
            before->declare(db::DatabaseKind::Company, table);
        }
        before->requireVersion(db::DatabaseKind::Company, kDealFormsStep - 1);
        db::Installation installation(root, before, torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        db::Cursor& ps001 = session.use("ps001");
        EXPECT_EQ(-1, ps001.fieldIndex("ps104"));
        ps001.append({{"ps102", Value::logical(true)},
                      {"ps103", text("<Wholesale Agreement>")},
                      {"ps109", number(3)},
                      {"ps110", number(5)}});
    }
    auto now = customerCatalogue();
    const auto reopen = [&](const std::function<void(db::Session&)>& body) {
        db::Installation installation(root, now, torq::testing::databaseOptions(root, false));
        db::Location location(installation, "LOC1");
        db::Session session(location);
        body(session);
    };
    reopen([](db::Session& session) {
        db::Cursor& ps001 = session.use("ps001");
        ASSERT_EQ(1, ps001.count());
        ps001.goTop();
        EXPECT_TRUE(ps001.logical("ps102"));
        EXPECT_EQ("<Wholesale Agreement>", ps001.text("ps103"));
        EXPECT_EQ(3, ps001.integer("ps109"));
        EXPECT_EQ(5, ps001.integer("ps110"));
        for (const char* f : {"ps101", "ps104", "ps106", "ps108", "ps111", "ps112"})
            EXPECT_EQ("", ps001.text(f)) << f;
        ps001.replace({{"ps101", text("Wholesale Agreement")}, {"ps104", text("PS6011.PRG")}});
        db::Cursor& offsets = session.use("ps001x");
        EXPECT_EQ(0, offsets.count());
        offsets.append({{"ps100", text(kCompany)},
                        {"ps1a0", text("SALES")},
                        {"ps101", text("Wholesale Agreement")},
                        {"ps109", number(1)}});
    });
    reopen([](db::Session& session) {
        db::Cursor& ps001 = session.use("ps001");
        ps001.goTop();
        EXPECT_EQ("Wholesale Agreement", ps001.text("ps101"));
        EXPECT_EQ("PS6011.PRG", ps001.text("ps104"));
        EXPECT_EQ((FormOffsets{1, 0}),
                  userFormOffsets(session, kCompany, "SALES", "Wholesale Agreement", {3, 5}));
    });
}

}  // namespace
}  // namespace torq::customers

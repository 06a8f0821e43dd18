// The salesperson links' rules over a company with four salespeople: the
// default mark through adds, changes and removals, the refusals that write
// nothing, the numbering from counter "003", and the list that shows only
// links to salespeople on file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "customers/salesperson_links.h"
#include "customers/tests/support/customer_company.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/counters.h"

namespace torq::customers {
namespace {

using namespace customers::testing;

constexpr const char* kUser = "CLERK";

// The company and the helpers every case uses.
struct Links {
    Links() : company([](db::Catalogue& c) { shell::declareCounterTables(c); }) {
        for (const char* code : {"AL", "BO", "CY", "DI"})
            company.add("sp002", {{"sp200", text(kCompany)},
                                  {"sp201", text(code)},
                                  {"sp202", text(std::string(code) + " NAME")},
                                  {"sp203", text("FLOOR")}});
    }
    // The user's links as code and mark, read by another session.
    std::vector<std::pair<std::string, std::string>> marks(const std::string& user = kUser) {
        auto reader = company.newSession();
        std::vector<std::pair<std::string, std::string>> out;
        for (const SalespersonLink& l : salesperson_links(*reader, user))
            out.emplace_back(l.code, l.mark);
        return out;
    }
    long long numberOf(const std::string& code) {
        for (const SalespersonLink& l : salesperson_links(company.session(), kUser))
            if (l.code == code) return l.number;
        return 0;
    }
    LinkRefusal add(const char* code, bool isDefault = false) {
        return accept_new_link(company.session(), kCompany, kUser, code, isDefault);
    }

    CustomerCompany company;
};

class SalespersonLinks : public ::testing::Test, public Links {};

TEST_F(SalespersonLinks, TheDefaultMarkFollowsTheRulesOfEachStep) {
    using Marks = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        std::function<void(Links&)> steps;
        Marks expected;
    };
    const std::vector<Case> cases{
        {"the first link is the default without the tick",
         [](Links& t) { t.add("BO"); },
         {{"BO", "X"}}},
        {"a second link ticked takes the mark from the first",
         [](Links& t) {
             t.add("AL");
             t.add("BO", true);
         },
         {{"AL", ""}, {"BO", "X"}}},
        {"a second link unticked leaves the default where it is",
         [](Links& t) {
             t.add("AL");
             t.add("BO");
         },
         {{"AL", "X"}, {"BO", ""}}},
        {"changing the only link unticked keeps its mark",
         [](Links& t) {
             t.add("AL");
             accept_changed_link(t.company.session(), kUser, t.numberOf("AL"), "CY", false);
         },
         {{"CY", "X"}}},
        {"unticking the default of two links leaves no default",
         [](Links& t) {
             t.add("AL");
             t.add("BO");
             accept_changed_link(t.company.session(), kUser, t.numberOf("AL"), "AL", false);
         },
         {{"AL", ""}, {"BO", ""}}},
        {"a change ticked clears the other marks",
         [](Links& t) {
             t.add("AL");
             t.add("BO");
             accept_changed_link(t.company.session(), kUser, t.numberOf("BO"), "BO", true);
         },
         {{"AL", ""}, {"BO", "X"}}},
        {"removing the default marks the first link added of the others",
         [](Links& t) {
             t.add("DI");
             t.add("BO");
             t.add("CY");
             delete_link(t.company.session(), kCompany, kUser, t.numberOf("DI"));
         },
         {{"BO", "X"}, {"CY", ""}}},
        {"removing a link that is not the default moves no mark",
         [](Links& t) {
             t.add("AL");
             t.add("BO");
             t.add("CY", true);
             delete_link(t.company.session(), kCompany, kUser, t.numberOf("AL"));
         },
         {{"BO", ""}, {"CY", "X"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Links fresh;
        c.steps(fresh);
        EXPECT_EQ(c.expected, fresh.marks());
    }
}

TEST_F(SalespersonLinks, RefusalsWriteNothing) {
    ASSERT_EQ(LinkRefusal::None, add("AL"));
    ASSERT_EQ(LinkRefusal::None, add("BO"));
    const long long al = numberOf("AL");
    struct Case {
        const char* name;
        std::function<LinkRefusal()> act;
        LinkRefusal expected;
    };
    const std::vector<Case> cases{
        {"a new link without a code", [&] { return add("", true); }, LinkRefusal::NoCode},
        {"a new link of blanks", [&] { return add("   "); }, LinkRefusal::NoCode},
        {"a new link the user has", [&] { return add("BO", true); }, LinkRefusal::Duplicate},
        {"a change without a code",
         [&] { return accept_changed_link(company.session(), kUser, al, "", true); },
         LinkRefusal::NoCode},
        {"a change to another link's code",
         [&] { return accept_changed_link(company.session(), kUser, al, "BO", true); },
         LinkRefusal::Duplicate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.act());
        EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"AL", "X"}, {"BO", ""}}),
                  marks());
    }
    // A change may keep its own code.
    EXPECT_EQ(LinkRefusal::None, accept_changed_link(company.session(), kUser, al, "AL", true));
    EXPECT_EQ(2, company.session().use("sa001", "all").recordCount());
    EXPECT_EQ(1000001, shell::nextCounterNumber(*company.newSession(), kCompany, "003") - 1);
}

TEST_F(SalespersonLinks, LinksAreNumberedFromTheCounterStartingAtAMillion) {
    add("AL");
    add("BO");
    EXPECT_EQ(1000000, numberOf("AL"));
    EXPECT_EQ(1000001, numberOf("BO"));
    EXPECT_EQ(1000002, get_seqno(company.session(), kCompany));
    EXPECT_EQ(1000000, get_seqno(company.session(), kOtherCompany));
}

TEST_F(SalespersonLinks, TheListShowsTheUsersLinksToSalespeopleOnFileByCode) {
    add("DI");
    add("AL");
    accept_new_link(company.session(), kCompany, "OTHER", "BO", false);
    company.add("sa001", {{"sa100", text(kCompany)},
                          {"sa101", text(kUser)},
                          {"sa102", text("ZZ")},
                          {"sa104", number(5)}});
    auto reader = company.newSession();
    const std::vector<SalespersonLink> links = salesperson_links(*reader, kUser);
    ASSERT_EQ(2u, links.size());
    EXPECT_EQ((SalespersonLink{kCompany, "AL", "", "AL NAME", "FLOOR", 1000001}), links[0]);
    EXPECT_EQ((SalespersonLink{kCompany, "DI", "X", "DI NAME", "FLOOR", 1000000}), links[1]);
    const std::vector<SalespersonLink> other = salesperson_links(*reader, "OTHER");
    ASSERT_EQ(1u, other.size());
    EXPECT_EQ("X", other[0].mark);
}

TEST_F(SalespersonLinks, ADeleteRemovesOnlyTheNumberedLinkOfTheUser) {
    add("AL");
    add("BO");
    EXPECT_FALSE(delete_link(company.session(), kCompany, "OTHER", numberOf("AL")));
    EXPECT_FALSE(delete_link(company.session(), kCompany, kUser, 42));
    EXPECT_TRUE(delete_link(company.session(), kCompany, kUser, numberOf("AL")));
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"BO", "X"}}), marks());
    db::Cursor& sa001 = company.session().use("sa001", "gone");
    sa001.go(1);
    EXPECT_TRUE(sa001.isDeleted());
    EXPECT_NE(kUser, sa001.text("sa101"));
}

}  // namespace
}  // namespace torq::customers

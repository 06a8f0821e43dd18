// The sales letter run recorder: the journal, label and history rows of
// each letter of the run's selection, as the flags say, every customer type
// included, all or nothing.
#include "marketing/torq10.h"

#include <gtest/gtest.h>

#include "marketing/tests/support/followup_company.h"
#include "platform/db/cursor.h"

namespace torq::marketing {
namespace {

using testing::kCompany;
using testing::text;
using testing::ymd;

class Torq10Test : public ::testing::Test {
  protected:
    Torq10Test() {
        company.add("le002", {{"le200", text(kCompany)}, {"le201", text("NEW")},
                              {"le202", text("NEW CAR THANKS")}, {"le203", text("EN")}});
        const auto record = [&](const char* number, const char* type, const char* salesperson,
                                Date on) {
            company.customer(number, number, {{"cu175", Value::date(on)}, {"cu178", text(type)},
                                              {"cu171", text(salesperson)}});
        };
        record("S-1", "RT", "S1", ymd(2025, 2, 10));
        record("S-2", "FL", "S2", ymd(2025, 2, 11));
        record("S-3", "RT", "S1", ymd(2025, 3, 1));
        company.customer("V-4", "VEHICLE4", {{"cu175", Value::date(ymd(2025, 2, 10))}});
    }
    SalesLetterRecording recording() const {
        SalesLetterRecording r;
        r.company = kCompany;
        r.user = "ANNE";
        r.journal = true;
        r.code = "NEW";
        r.from = ymd(2025, 2, 1);
        r.to = ymd(2025, 2, 28);
        r.today = testing::kToday;
        return r;
    }
    testing::FollowUpCompany company;
};

TEST_F(Torq10Test, EachLetterLeavesTheRowsItsFlagsAskFor) {
    struct Case {
        bool journal, labels;
        const char* salesperson;
        const char* vin;
        long long letters, journalRows, labelRows;
    };
    long long journals = 0, labels = 0, history = 0;
    for (const Case& c : {Case{true, false, "", "", 2, 2, 0}, Case{false, true, "", "", 2, 0, 2},
                          Case{true, true, "S2", "", 1, 1, 1}, Case{true, true, "", "S-3", 1, 1, 1},
                          Case{false, false, "", "", 0, 0, 0}}) {
        SalesLetterRecording r = recording();
        r.journal = c.journal;
        r.labels = c.labels;
        r.salesperson = c.salesperson;
        r.vin = c.vin;
        EXPECT_EQ(c.letters, torq10(company.session(), r)) << c.salesperson << c.vin;
        journals += c.journalRows;
        labels += c.labelRows;
        history += c.letters;
        EXPECT_EQ(journals, company.count("jr001", "jr101", "1")) << c.salesperson << c.vin;
        EXPECT_EQ(labels, company.count("la001", "la101", "1")) << c.salesperson << c.vin;
        EXPECT_EQ(history, company.count("hi001", "hi106", "LET")) << c.salesperson << c.vin;
    }
    db::Cursor& hi = company.session().use("hi001", "history");
    hi.goTop();
    EXPECT_EQ("S-1", hi.text("hi101"));
    EXPECT_EQ("NEW", hi.text("hi107"));
    EXPECT_EQ("NEW CAR THANKS", hi.text("hi132"));
    EXPECT_EQ("ANNE", hi.text("hi118"));
    EXPECT_EQ(testing::kToday, hi.date("hi103"));
    company.session().close("history");
    db::Cursor& jr = company.session().use("jr001", "journal");
    jr.goTop();
    EXPECT_EQ("NEW", jr.text("jr105"));
    EXPECT_EQ("S-1", jr.text("jr109"));
    EXPECT_EQ("ANNE", jr.text("jr103"));
    company.session().close("journal");
}

TEST_F(Torq10Test, ARunInTheCallersUnitIsUndoneWithIt) {
    company.session().begin();
    EXPECT_EQ(2, torq10(company.session(), recording()));
    company.session().rollback();
    EXPECT_EQ(0, company.count("jr001", "jr105", "NEW"));
    EXPECT_EQ(0, company.count("hi001", "hi106", "LET"));
}

}  // namespace
}  // namespace torq::marketing

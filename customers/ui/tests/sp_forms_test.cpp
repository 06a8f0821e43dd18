// The people files offscreen: a sales manager or salesperson typed and
// saved lands in a row of the company in its table, with the e-mail
// address and the inactive flag.
#include <gtest/gtest.h>

#include "customers/ui/sp_forms.h"
#include "framework/result_codes.h"
#include "framework/ui/ccontrls.h"
#include "support/deal_form_fixture.h"

namespace torq::customers::ui {
namespace {

using namespace testing;

class PeopleFiles : public DealFormTest {};

TEST_F(PeopleFiles, APersonSavedOnEitherFileKeepsTheEMailAndTheInactiveFlag) {
    struct Case {
        const char* form;
        const char* table;
        const char* company;
        const char* code;
        const char* name;
        const char* mail;
        const char* inactive;
    };
    for (const Case& c : {Case{"sp1form", "sp001", "sp100", "sp101", "sp102", "sp114", "sp113"},
                          Case{"sp2form", "sp002", "sp200", "sp201", "sp202", "sp218", "sp224"}}) {
        SCOPED_TRACE(c.form);
        framework::ui::cbaseform* f = open<framework::ui::cbaseform>(c.form, QVariant());
        ASSERT_NE(nullptr, f);
        auto* file = dynamic_cast<shell::ui::LookupForm*>(f);
        ASSERT_NE(nullptr, file);
        if (!file->new_record) {
            ASSERT_EQ(framework::result::kDone, file->New());
        }
        const auto type = [&](const char* field, const char* value) {
            auto* box = qobject_cast<framework::ui::ctextbox*>(file->control(field));
            ASSERT_NE(nullptr, box) << field;
            box->setFocus();
            box->setText(value);
            ASSERT_TRUE(box->writebuffer()) << field;
        };
        type(c.code, "AL");
        type(c.name, "AL KING");
        type(c.mail, "al@dealer.example");
        auto* box = qobject_cast<framework::ui::ccheckbox*>(file->control(c.inactive));
        ASSERT_NE(nullptr, box);
        box->setFocus();
        box->click();
        ASSERT_TRUE(box->writebuffer());
        ASSERT_EQ(framework::result::kDone, file->perform(framework::ui::FormOp::Save));
        auto reader = company.newSession();
        db::Cursor& people = reader->use(c.table);
        ASSERT_EQ(1, people.recordCount());
        people.goTop();
        EXPECT_EQ(kCompany, people.text(c.company));
        EXPECT_EQ("AL", people.text(c.code));
        EXPECT_EQ("AL KING", people.text(c.name));
        EXPECT_EQ("al@dealer.example", people.text(c.mail));
        EXPECT_TRUE(people.logical(c.inactive));
    }
}

}  // namespace
}  // namespace torq::customers::ui

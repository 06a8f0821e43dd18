// The people files offscreen: a sales manager or salesperson typed and
// saved lands in a row of the company in its table, with the e-mail
// address and the inactive flag; two copies saving one salesperson meet at
// the second save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "customers/ui/sp_forms.h"
#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/string_table.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/testing/printers.h"
#include "framework/ui/testing/status_bar.h"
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

// Two copies of the program with the same salesperson open: the first saves
// its Remark, then the second saves another. The second is asked whether to
// discard and reload: No keeps its edit on the screen, unsaved; Yes shows
// the stored record at once, leaves nothing to discard and says so.
TEST_F(PeopleFiles, ASaveMeetingAnotherCopysSaveReloadsOnYesAndKeepsTheEditOnNo) {
    namespace mb = framework::mb;
    framework::testing::StatusBarHost bar;
    context.host = &bar;
    company.add("sp002",
                {{"sp200", text(kCompany)}, {"sp201", text("JS")}, {"sp202", text("JOHN SMITH")}});
    const auto remark = [](shell::ui::LookupForm& form) {
        return qobject_cast<framework::ui::ctextbox*>(form.control("sp203"))->text().trimmed();
    };
    // Into Remark by keys, over what it held; then File > Save (Ctrl+W).
    const auto typeAndSave = [&](shell::ui::LookupForm& form, const QString& typed) {
        QApplication::setActiveWindow(&form);
        QWidget* box = form.control("sp203");
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, typed);
        return form.perform(framework::ui::FormOp::Save);
    };
    const auto storedRemark = [&] {
        auto reader = company.newSession();
        db::Cursor& people = reader->use("sp002");
        people.goTop();
        return QString::fromStdString(people.text("sp203")).trimmed();
    };
    for (const int answer : {mb::kAnswerNo, mb::kAnswerYes}) {
        SCOPED_TRACE(answer == mb::kAnswerYes ? "Yes" : "No");
        auto* one = open<shell::ui::LookupForm>("sp2form", QVariant());
        auto* two = open<shell::ui::LookupForm>("sp2form", QVariant());
        ASSERT_NE(nullptr, one);
        ASSERT_NE(nullptr, two);
        const QString first = QStringLiteral("FROM ONE %1").arg(answer);
        ASSERT_EQ(framework::result::kDone, typeAndSave(*one, first));
        messages.expect(framework::getstring("UPDATECONFLICTNO_LOC"), answer);
        EXPECT_EQ(framework::result::kEngineError, typeAndSave(*two, "FROM TWO"));
        EXPECT_EQ(first, storedRemark());
        QWidget* box = two->control("sp203");
        if (answer == mb::kAnswerNo) {
            EXPECT_EQ("FROM TWO", remark(*two));
            messages.expect("DISCARD THE CHANGES MADE TO THIS RECORD?", mb::kAnswerYes);
        } else {
            EXPECT_EQ(first, remark(*two));
            EXPECT_EQ(
                "Another user had saved this record: it is shown as they saved it; your changes "
                "were discarded.",
                bar.status);
        }
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_TRUE(two->isReleased());
        EXPECT_TRUE(messages.allAnswered());
        EXPECT_EQ(first, storedRemark());
        one->release();
    }
    context.host = nullptr;
}

}  // namespace
}  // namespace torq::customers::ui

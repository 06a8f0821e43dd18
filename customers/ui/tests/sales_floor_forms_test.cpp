// The sources and logged-ups files offscreen: a row typed and saved lands
// in its table (the logged ups under the company's code); a row the form's
// checks refuse is not written.
#include <gtest/gtest.h>

#include "customers/ui/sales_floor_forms.h"
#include "framework/result_codes.h"
#include "framework/ui/ccontrls.h"
#include "platform/value/utf8.h"
#include "support/deal_form_fixture.h"

namespace torq::customers::ui {
namespace {

using namespace testing;

// Saves rows through the real sources and logged-ups forms and then reads the tables in a session
// of their own, so a check sees what was stored and not what a form still holds. start() brings a
// form to a new record, type() fills its fields one by one, and the test then performs Save. The
// salesperson AL is put on file beforehand because the logged ups accept only a known code or a
// blank one.
class SalesFloorFiles : public DealFormTest {
  protected:
    SalesFloorFiles() {
        registerSalesFloorForms(forms);
        company.add(
            "sp002",
            {{"sp200", text(kCompany)}, {"sp201", text("AL")}, {"sp202", text("ALICE ADAMS")}});
    }
    // New() is called only when the form did not already open on a new record, so both kinds of
    // opening end in the same state.
    shell::ui::LookupForm* start(const char* name) {
        auto* file = open<shell::ui::LookupForm>(name, QVariant());
        EXPECT_NE(nullptr, file) << name;
        if (file && !file->new_record) {
            EXPECT_EQ(framework::result::kDone, file->New());
        }
        return file;
    }
    static void type(shell::ui::LookupForm* file, const char* field, const char* value) {
        auto* box = qobject_cast<framework::ui::ctextbox*>(file->control(field));
        ASSERT_NE(nullptr, box) << field;
        box->setFocus();
        box->setText(value);
        // Setting the text changes only the box; writebuffer() hands the value on, so that Save
        // finds it.
        box->writebuffer();
    }
};

TEST_F(SalesFloorFiles, ASourceIsSavedWithItsText) {
    shell::ui::LookupForm* file = start("as1form");
    ASSERT_NE(nullptr, file);
    type(file, "as101", "RADIO");
    ASSERT_EQ(framework::result::kDone, file->perform(framework::ui::FormOp::Save));
    auto reader = company.newSession();
    db::Cursor& sources = reader->use("as001");
    ASSERT_EQ(1, sources.recordCount());
    sources.goTop();
    EXPECT_EQ("RADIO", utf8::trimmed(sources.text("as101")));
}

TEST_F(SalesFloorFiles, LoggedUpsAreSavedUnderTheCompanyForASalespersonOnFile) {
    struct Case {
        const char* code;
        const char* date;
        const char* ups;
        bool saved;
    } cases[] = {
        {"ZZ", "04/10/2026", "3", false},  // not on file
        {"AL", "", "3", false},            // no date
        {"AL", "04/10/2026", "-1", false},
        {"AL", "04/10/2026", "3", true},
        {"", "04/11/2026", "2", true},  // the ups of no salesperson
    };
    // The expected count runs over all cases, 0, 0, 0, 1, 2, so a refused row that was written
    // after all shows up at once.
    long long rows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.date + " " + c.ups);
        shell::ui::LookupForm* file = start("sp6form");
        ASSERT_NE(nullptr, file);
        type(file, "sp601", c.code);
        type(file, "sp602", c.date);
        type(file, "sp603", c.ups);
        messages.shown.clear();
        // The expected question is set before Save, since it is answered while Save runs. An
        // accepted case expects none, and the message is chosen by the one field that is wrong in
        // that case.
        if (!c.saved) messages.expect(c.code == std::string("ZZ") ? "Salesperson Code is not on file"
                                      : *c.date == 0 ? "Date must be entered before proceeding"
                                                     : "Ups may not be negative",
                                      framework::mb::kAnswerOk);
        file->perform(framework::ui::FormOp::Save);
        auto reader = company.newSession();
        db::Cursor& ups = reader->use("sp006");
        if (c.saved) ++rows;
        EXPECT_EQ(rows, ups.recordCount());
        EXPECT_TRUE(messages.allAnswered());
        if (c.saved) {
            // The row just saved is the last one, so the second accepted case is not compared with
            // the first one's row.
            ups.goBottom();
            EXPECT_EQ(kCompany, utf8::trimmed(ups.text("sp600")));
            EXPECT_EQ(c.code, utf8::trimmed(ups.text("sp601")));
        }
        file->release();
    }
}

}  // namespace
}  // namespace torq::customers::ui

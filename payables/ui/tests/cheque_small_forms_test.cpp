// The direct cheque's two small forms opened by name as the cheque screen
// opens them: the default-distribution dialog's text after OK, Cancel and
// closing, and the payee-book picker's record number or 0, with its search.
#include <gtest/gtest.h>

#include <QTest>

#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/row_source.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "payables/cheque_split.h"
#include "payables/payee_book.h"
#include "payables/ui/gl700x.h"
#include "payables/ui/su_extra.h"
#include "support/payable_fixture.h"

namespace torq::payables::ui {
namespace {

using framework::testing::whenShown;
using framework::ui::DoForm;
using namespace testing;

class ChequeSmallFormsTest : public PayableTest {
  protected:
    void SetUp() override {
        PayableTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        registerDefaultSplitDialog(registry);
        registerPayeeBookPicker(registry);
        context.app = &app;
        context.location = &*location_;
        context.forms = &registry;
    }
    PayeeAddress payee(const std::string& name) { return {name, "", "", "OTTAWA", "", "", ""}; }

    framework::testing::TestApplication app;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
};

TEST_F(ChequeSmallFormsTest, TheDialogGivesItsBoxesOnOkAndBlanksOtherwise) {
    const struct {
        const char* what;
        std::function<void(GL700x&)> play;
        std::optional<std::pair<std::string, std::string>> read;
    } cases[] = {
        {"OK with both",
         [](GL700x& f) {
             f.txtDescription->setText("RENT FOR MAY");
             f.txtControl->setText("ST100");
             f.cmdOK->click();
         },
         {{"RENT FOR MAY", "ST100"}}},
        {"OK with the control number alone",
         [](GL700x& f) {
             f.txtDescription->clear();
             f.txtControl->setText("ST100");
             f.cmdOK->click();
         },
         {{"", "ST100"}}},
        {"OK with both blank",
         [](GL700x& f) {
             f.txtDescription->clear();
             f.cmdOK->click();
         },
         std::nullopt},
        {"Cancel",
         [](GL700x& f) {
             f.txtDescription->setText("RENT");
             f.cmdCancel->click();
         },
         std::nullopt},
        {"closed", [](GL700x& f) { f.close(); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString shownDescription;
        whenShown<GL700x>([&](GL700x& f) {
            shownDescription = f.txtDescription->text();
            c.play(f);
        });
        QVariant arguments =
            QVariantList{QString("OFFICE RENT") + QString(89, ' '), QString(15, ' ')};
        const QString back = DoForm(context, "GL700x", arguments).toString();
        EXPECT_EQ("OFFICE RENT", shownDescription);
        EXPECT_EQ(115, back.size());
        const auto read = readGl700xText(back.toStdString());
        ASSERT_EQ(c.read.has_value(), read.has_value());
        if (!read) continue;
        EXPECT_EQ(c.read->first, read->description);
        EXPECT_EQ(c.read->second, read->control);
    }
}

TEST_F(ChequeSmallFormsTest, ThePickerGivesTheChosenPayeesRecordNumberOrZero) {
    for (const char* name : {"DELTA", "ALPHA", "BRAVO", "ALPINE"})
        add_to_payee_book(*session_, kCompany, payee(name));
    add_to_payee_book(*session_, kOtherCompany, payee("AARDVARK"));
    const long long bravo = add_to_payee_book(*session_, kCompany, payee("BRAVO"));

    std::vector<std::string> listed;
    const auto names = [&](frmSu_Extra& f) {
        listed.clear();
        for (int r = 0; const framework::ui::ListRow* row = f.lstPayees->listRow(r); ++r)
            listed.push_back(row->values[0].asString());
    };
    whenShown<frmSu_Extra>([&](frmSu_Extra& f) {
        names(f);
        f.txtSearch->setText("B");
        f.cmdSelectClick();
    });
    EXPECT_EQ(bravo, DoForm(context, "misc/su_extra").toLongLong());
    EXPECT_EQ((std::vector<std::string>{"ALPHA", "ALPINE", "BRAVO", "DELTA"}), listed);

    whenShown<frmSu_Extra>([&](frmSu_Extra& f) {
        f.txtSearch->setText("ALP");
        names(f);
        f.lstPayees->selectRow(1);
        f.cmdSelect->click();
    });
    const long long alpine = DoForm(context, "misc/su_extra").toLongLong();
    EXPECT_EQ((std::vector<std::string>{"ALPHA", "ALPINE"}), listed);
    ASSERT_LT(0, alpine);
    EXPECT_EQ("ALPINE", textOf([&] {
                  db::Cursor& book = session_->use("gl00a", "read");
                  book.go(alpine);
                  const Value v = book.value("gla01");
                  session_->close("read");
                  return v;
              }()));

    for (const auto& play : std::vector<std::function<void(frmSu_Extra&)>>{
             [](frmSu_Extra& f) { f.cmdExit->click(); }, [](frmSu_Extra& f) { f.close(); },
             [](frmSu_Extra& f) {
                 f.txtSearch->setText("ZULU");
                 f.cmdSelectClick();
                 f.cmdExit->click();
             }}) {
        whenShown<frmSu_Extra>(play);
        EXPECT_EQ(0, DoForm(context, "misc/su_extra").toLongLong());
    }
}

}  // namespace
}  // namespace torq::payables::ui

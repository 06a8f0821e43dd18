// The salesperson links screen offscreen with scripted message boxes: the
// caption for a given user and for none, the code list with its blank
// entry, New and Accept through the default rules, Modify and Delete with
// and without a selected row, the refusals' messages that write nothing,
// Cancel, the buttons of each state, and the question before an entry not
// accepted is dropped.
#include "customers/ui/sa100.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "customers/salesperson_links.h"
#include "customers/tests/support/customer_company.h"
#include "customers/ui/deal_subform.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "shell/counters.h"
#include "shell/ui/lookup_form.h"

namespace torq::customers::ui {
namespace {

using namespace customers::testing;
namespace mb = framework::mb;

class Sa100Test : public ::testing::Test {
  protected:
    Sa100Test() : company([](db::Catalogue& c) { shell::declareCounterTables(c); }) {
        app.appGlobals.gcdealercode = kCompany;
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &forms;
        shell::ui::addLookupObjectClasses();
        registerDealForms(forms);
        for (const char* code : {"AL", "BO"})
            company.add("sp002", {{"sp200", text(kCompany)},
                                  {"sp201", text(code)},
                                  {"sp202", text(std::string(code) + " NAME")}});
    }
    ~Sa100Test() override {
        for (QPointer<framework::ui::cbaseform>& f : opened)
            if (f && !f->isReleased()) f->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QPointer<framework::ui::cbaseform>& f : opened) delete f.data();
    }
    sa_frm100* open(QVariant argument = QVariant()) {
        framework::ui::cbaseform* form = forms.create("misc/sa100", context, &argument);
        EXPECT_NE(nullptr, form);
        if (!form) return nullptr;
        opened << form;
        if (!form->start()) return nullptr;
        form->show();
        return dynamic_cast<sa_frm100*>(form);
    }
    std::vector<std::pair<std::string, std::string>> stored(const std::string& user) {
        auto reader = company.newSession();
        std::vector<std::pair<std::string, std::string>> out;
        for (const SalespersonLink& l : salesperson_links(*reader, user))
            out.emplace_back(l.code, l.mark);
        return out;
    }
    static void enter(sa_frm100& f, const char* code, bool isDefault) {
        f.cboCode->setValue(code);
        f.chkDefault->setChecked(isDefault);
    }
    // New, Modify, Delete, Accept, Cancel, code list: enabled or not.
    static std::vector<bool> enabled(const sa_frm100& f) {
        return {f.cmdNew->isEnabled(),    f.cmdModify->isEnabled(), f.cmdDelete->isEnabled(),
                f.cmdAccept->isEnabled(), f.cmdCancel->isEnabled(), f.cboCode->isEnabled()};
    }

    CustomerCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry forms;
    framework::ui::FormContext context;
    QList<QPointer<framework::ui::cbaseform>> opened;
};

TEST_F(Sa100Test, TheCaptionNamesTheUserAndTheCodeListEndsWithABlankEntry) {
    for (const auto& [argument, title, user] :
         {std::tuple{QVariant(), "Salesperson(s) assigned to User ID: SUPERVISOR", "SUPERVISOR"},
          std::tuple{QVariant(QString("clerk  ")), "Salesperson(s) assigned to User ID: clerk",
                     "clerk"}}) {
        sa_frm100* f = open(argument);
        ASSERT_NE(nullptr, f);
        // The framework numbers the window of each copy after the caption.
        EXPECT_TRUE(f->windowTitle().startsWith(title)) << f->windowTitle().toStdString();
        EXPECT_EQ(user + std::string(30 - std::string(user).size(), ' '), f->user());
        ASSERT_EQ(3, f->cboCode->count());
        EXPECT_EQ("", f->cboCode->itemText(2).trimmed().toStdString());
        f->release();
    }
}

TEST_F(Sa100Test, NewAndAcceptStoreLinksByTheDefaultRulesAndTheButtonsFollowTheState) {
    sa_frm100* f = open(QString("CLERK"));
    ASSERT_NE(nullptr, f);
    EXPECT_EQ((std::vector<bool>{true, false, false, false, false, false}), enabled(*f));
    f->cmdNew->click();
    EXPECT_EQ((std::vector<bool>{false, false, false, true, true, true}), enabled(*f));
    enter(*f, "BO", false);
    f->cmdAccept->click();
    EXPECT_EQ((std::vector<bool>{true, true, true, false, false, false}), enabled(*f));
    f->cmdNew->click();
    enter(*f, "AL", true);
    f->cmdAccept->click();
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"AL", "X"}, {"BO", ""}}),
              stored("CLERK"));
    EXPECT_EQ(2, f->listed());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Sa100Test, RefusalsShowTheirWarningAndWriteNothing) {
    sa_frm100* f = open(QString("CLERK"));
    ASSERT_NE(nullptr, f);
    messages.expect("Please select an item before modifying", mb::kAnswerOk);
    f->cmdModifyClick();
    messages.expect("Please select an item before deleting", mb::kAnswerOk);
    f->cmdDeleteClick();
    f->cmdNew->click();
    enter(*f, "", false);
    messages.expect("Salesperson Code must be entered before proceeding", mb::kAnswerOk);
    f->cmdAccept->click();
    enter(*f, "AL", false);
    f->cmdAccept->click();
    f->cmdNew->click();
    enter(*f, "AL", true);
    messages.expect("Salesperson Code selected is a DUPLICATE, please select another.",
                    mb::kAnswerOk);
    f->cmdAccept->click();
    EXPECT_TRUE(f->cmdAccept->isEnabled());
    EXPECT_TRUE(messages.allAnswered());
    for (const auto& shown : messages.shown) {
        EXPECT_EQ("Warning", shown.title.toStdString());
        EXPECT_EQ(mb::kOk + mb::kStop, shown.type);
    }
    f->cmdCancel->click();
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"AL", "X"}}), stored("CLERK"));
}

TEST_F(Sa100Test, ModifyAndDeleteActOnTheSelectedLink) {
    accept_new_link(company.session(), kCompany, "CLERK", "AL", false);
    sa_frm100* f = open(QString("CLERK"));
    ASSERT_NE(nullptr, f);
    f->cmdModify->click();
    EXPECT_EQ("AL", f->cboCode->value().toStdString());
    EXPECT_TRUE(f->chkDefault->isChecked());
    EXPECT_EQ((std::vector<bool>{false, false, false, true, true, true}), enabled(*f));
    enter(*f, "BO", false);
    f->cmdAccept->click();
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"BO", "X"}}), stored("CLERK"));
    f->cmdModify->click();
    f->cmdCancel->click();
    EXPECT_EQ((std::vector<bool>{true, true, true, false, false, false}), enabled(*f));
    f->cmdDelete->click();
    EXPECT_TRUE(stored("CLERK").empty());
    EXPECT_EQ((std::vector<bool>{true, false, false, false, false, false}), enabled(*f));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Sa100Test, AnEntryNotAcceptedIsAskedAboutBeforeTheScreenCloses) {
    sa_frm100* f = open(QString("CLERK"));
    ASSERT_NE(nullptr, f);
    f->cmdNew->click();
    f->chkDefault->setFocus();
    f->chkDefault->click();
    messages.expect("", mb::kAnswerNo);
    EXPECT_FALSE(f->close());
    EXPECT_FALSE(f->isReleased());
    messages.expect("", mb::kAnswerYes);
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(stored("CLERK").empty());
}

}  // namespace
}  // namespace torq::customers::ui

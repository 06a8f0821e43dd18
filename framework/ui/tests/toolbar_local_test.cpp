// The local form toolbar: Find, List and Print follow the caption of the
// form active at each refresh and run only what that form provides; its
// navigation buttons stay enabled at every row.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include "framework/ui/testing/printers.h"

#include "framework/ui/cbaseform.h"
#include "framework/ui/tests/support/menu_fixture.h"
#include "framework/ui/toolbar_local.h"
#include "platform/db/session.h"

using namespace torq;
using namespace torq::framework;
using namespace torq::framework::ui;
using namespace torq::framework::testing;

namespace {

class LocalToolbarTest : public MenuFixture {
  protected:
    tbrlocal* toolbarOf(cbaseform* form) { return qobject_cast<tbrlocal*>(form->oToolbar); }

    // Find, List, Print as shown.
    QString shown(const tbrlocal* toolbar) {
        return QString("%1%2%3")
            .arg(toolbar->cmdFind->isshown() ? "F" : "-")
            .arg(toolbar->Cmdlist1->isshown() ? "L" : "-")
            .arg(toolbar->cmdPrint->isshown() ? "P" : "-");
    }

    // The toolbar as it looks: "b" for a shown member, "|" for a shown separator.
    static QString looks(const tbrlocal* toolbar) {
        QString out;
        for (QAction* action : toolbar->actions())
            if (action->isVisible()) out += action->isSeparator() ? "|" : "b";
        return out;
    }
};

}  // namespace

TEST_F(LocalToolbarTest, FindListAndPrintFollowTheActiveFormAtEveryRefresh) {
    QList<FormOp> finding = allOperations();
    finding << FormOp::GetRecord << FormOp::PrintReport;
    struct Case {
        const char* caption;
        bool finds;  // provides GetRecord and PrintReport
        const char* shown;
    } cases[] = {
        {"Customer File - Smith", true, "F-P"},
        {"Price Level Codes", true, "-L-"},
        {"Customer File Form", true, "FL-"},
        {"Parts File", true, "F--"},
        {"Supplier File", true, "F-P"},
        {"Supplier File", false, "---"},  // nothing to find or print with
        {"customer file - smith", true, "-L-"},
    };
    auto app = makeApp(false);
    QList<cbaseform*> forms;
    for (const Case& c : cases) {
        const QString name = QString("LOCAL%1").arg(forms.size());
        addRowsForm(name, c.caption, "tbrlocal", 3, c.finds ? finding : allOperations());
        forms << open(*app, name);
        tbrlocal* toolbar = toolbarOf(forms.last());
        ASSERT_NE(nullptr, toolbar);
        EXPECT_EQ(QString(c.shown), shown(toolbar)) << c.caption;
        // Hidden buttons leave no empty bars behind: no separator at either
        // end or beside another.
        const QString bar = looks(toolbar);
        EXPECT_FALSE(bar.contains("||") || bar.startsWith('|') || bar.endsWith('|'))
            << c.caption << ": " << bar.toStdString();
    }
    // Going back to an earlier form shows its buttons again.
    activate(forms.first());
    EXPECT_EQ(QString("F-P"), shown(toolbarOf(forms.first())));
    EXPECT_TRUE(looks(toolbarOf(forms.first())).contains("|b"));  // Print after its bar
    activate(forms[1]);
    EXPECT_EQ(QString("-L-"), shown(toolbarOf(forms[1])));
    for (cbaseform* form : forms) form->release();
}

TEST_F(LocalToolbarTest, TheButtonsRunOnlyWhatTheActiveFormProvides) {
    QList<FormOp> finding = allOperations();
    finding << FormOp::GetRecord << FormOp::PrintReport;
    addRowsForm("CUSTOMERS", "Customer File - Smith", "tbrlocal", 3, finding);
    addRowsForm("CODES", "Price Level Codes", "tbrlocal", 3, {FormOp::Save});
    auto app = makeApp(false);
    auto* customers = static_cast<RowsForm*>(open(*app, "CUSTOMERS"));
    tbrlocal* toolbar = toolbarOf(customers);
    for (ctoolbarbutton* button :
         {toolbar->cmdFind, toolbar->Cmdlist1, toolbar->cmdDelete, toolbar->cmdPrint})
        button->Click();
    EXPECT_EQ((QList<FormOp>{FormOp::GetRecord, FormOp::List, FormOp::Delete, FormOp::PrintReport}),
              customers->ran);

    auto* codes = static_cast<RowsForm*>(open(*app, "CODES"));
    for (ctoolbarbutton* button :
         {toolbar->cmdFind, toolbar->Cmdlist1, toolbar->cmdDelete, toolbar->cmdPrint})
        EXPECT_EQ(formresult::kNothingDone, button->Click());
    EXPECT_TRUE(codes->ran.isEmpty());
    codes->release();
    customers->release();
}

TEST_F(LocalToolbarTest, TheNavigationStaysEnabledAtEveryRowAndTextsCompareExactly) {
    addRowsForm("CODES", "Price Level Codes", "tbrlocal", 3);
    auto app = makeApp(false);
    auto* form = static_cast<RowsForm*>(open(*app, "CODES"));
    tbrlocal* toolbar = toolbarOf(form);
    const cnavbuttons* nav = toolbar->cntNavButtons;
    for (int row : {1, 2, 3}) {
        form->row = row;
        toolbar->refresh();
        for (const ctoolbarbutton* button :
             {nav->cmdFirst, nav->cmdPrior, nav->cmdNext, nav->cmdLast})
            EXPECT_TRUE(button->isEnabled()) << row << " " << button->objectName().toStdString();
    }
    ASSERT_NE(nullptr, form->session());
    EXPECT_TRUE(form->session()->settings().exact);
    EXPECT_EQ(QString("graphics/new.png"), toolbar->cmdNew->picture());
    form->release();
}

// A form run as a dialog of its own holds the main window off while it is
// open, its toolbar there too: the arrows of that toolbar are off, whichever
// toolbar the form names, while arrows inside the form itself stay on; a
// form within the main window keeps its arrows.
TEST_F(LocalToolbarTest, ArrowsTheActiveFormsDialogHoldsOffAreOff) {
    const QStringList toolbars = {"tbrlocal", "cnavtoolbar"};
    for (const QString& toolbarClass : toolbars) {
        registry.add("MODAL" + toolbarClass, [=](const FormContext& c, QVariant*) -> cbaseform* {
            auto* form = new RowsForm(c, "Deal Form Catalogue", toolbarClass, 3);
            form->operations = allOperations();
            form->row = 2;
            form->setModalForm(true);
            return form;
        });
        addRowsForm("CODES" + toolbarClass, "Price Level Codes", toolbarClass, 3);
    }
    auto app = makeApp(false);
    const auto arrowsOn = [](const cnavbuttons* nav) {
        QString on;
        for (const ctoolbarbutton* b : {nav->cmdFirst, nav->cmdPrior, nav->cmdNext, nav->cmdLast})
            on += b->isEnabled() ? "+" : "-";
        return on;
    };
    for (const QString& toolbarClass : toolbars) {
        SCOPED_TRACE(toolbarClass.toStdString());
        auto* inWindow = static_cast<RowsForm*>(open(*app, "CODES" + toolbarClass));
        ASSERT_NE(nullptr, inWindow);
        inWindow->row = 2;
        auto* bar = qobject_cast<cnavtoolbar*>(inWindow->oToolbar);
        ASSERT_NE(nullptr, bar);
        bar->refresh();
        EXPECT_EQ(QString("++++"), arrowsOn(bar->cntNavButtons));

        bool checked = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<cbaseform*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, dialog);
            auto* held = qobject_cast<cnavtoolbar*>(dialog->oToolbar);
            ASSERT_NE(nullptr, held);
            EXPECT_FALSE(dialog->isAncestorOf(held));
            // As the window system makes it the active window.
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            EXPECT_EQ(QString("----"), arrowsOn(held->cntNavButtons));
            // Arrows of the dialog's own reach it.
            auto* own = new cnavbuttons(dialog);
            own->refresh();
            EXPECT_EQ(QString("++++"), arrowsOn(own));
            checked = true;
            dialog->release();
        });
        DoForm(app->formContext(), "MODAL" + toolbarClass);
        EXPECT_TRUE(checked);
        inWindow->release();
    }
}

// Keys in the main window's form area: Ctrl+W belongs to File > Save, so a
// form's window binds no shortcut of its own to it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include "framework/ui/cbaseform.h"
#include "framework/ui/main_window.h"
#include "framework/ui/testing/scripted_messages.h"

using namespace torq::framework::ui;

// Hosts one form in a shown main window whose own action holds Ctrl+W, sends that key to the form
// and counts how often the action fires. A count of one, with the subwindow still listed, shows
// that the key reached the main window without closing the form.
TEST(FormAreaKeys, CtrlWReachesTheMainWindowsActionAndLeavesTheFormOpen) {
    torq::framework::testing::ScriptedMessages messages;
    MainWindow window;
    window.resize(800, 600);
    int saves = 0;
    auto* save = new QAction("Save", &window);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    QObject::connect(save, &QAction::triggered, [&] { ++saves; });
    window.addAction(save);
    window.show();

    FormContext context;
    context.messages = &messages;
    context.host = &window;
    auto* form = new cbaseform(context);
    form->setWindowTitle("Orders");
    window.adoptForm(form);
    auto* sub = qobject_cast<QMdiSubWindow*>(form->formWindow());
    ASSERT_NE(nullptr, sub);
    sub->show();
    window.formArea()->setActiveSubWindow(sub);
    QApplication::setActiveWindow(&window);
    form->setFocus();

    // Qt emits triggeredAmbiguously instead of triggered when two enabled actions in reach share a
    // key, so a system menu entry bound to Ctrl+W could leave saves at 0.
    for (QAction* action : sub->systemMenu()->actions())
        EXPECT_FALSE(action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
            << action->text().toStdString();
    QTest::keyClick(form, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(1, saves);
    EXPECT_EQ(1, window.formArea()->subWindowList().size());
    window.formArea()->closeAllSubWindows();
}

// The ways out of every master form, on the signed-in program's new company:
// an untouched new row closed or cancelled writes nothing and asks nothing; a blank required field
// refuses Save and X with its message and writes nothing; Esc on an edit
// asks, No keeps editing and Yes drops it; Ctrl+W saves and the status bar
// says so; the first field that takes input has the focus on open.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <type_traits>

#include "app/startup.h"
#include "app/velcaro.h"
#include "framework/app_globals.h"
#include "framework/message_service.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "framework/ui/master_form.h"
#include "framework/ui/toolbar_base.h"
#include "framework/ui/window_placement.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/startup_fixture.h"

using namespace torq;
using namespace torq::framework;
using torq::app::Startup;

namespace {

const QString kPassword = "Tr0ub4dor&3";

struct Master {
    const char* form;
    QVariant argument;
    const char* table;
    const char* first;     // the field focused on open
    const char* field;     // a field typed that is not the required one
    const char* required;  // the required field, and its caption
    const char* caption;
    const char* noun;  // in the discard question and the saved note
};

const Master kMasters[] = {
    {"VE_AUTO", QString("A"), "ve001", "ve107", "ve102", "ve111", "Stock number", "vehicle"},
    {"misc/pt_frm", QString("A"), "pt001", "pt101", "pt102", "pt101", "Part number", "part"},
    {"SUFORM", QString(), "su001", "su101", "su102", "su101", "Supplier code", "supplier"},
    {"misc/op_frm", QString(), "op001", "op101", "op102", "op101", "Operation code",
     "operation code"},
    {"SH_FRM", QStringList{"", "", "C-1"}, "sh001", "sh103", "sh104", "sh103", "Name",
     "ship-to address"},
    {"CU_AUTOX", QStringList{"00000", "SALESADD"}, "cu001", "cu102", "cu102", "cu104",
     "Last name", "customer"},
    {"PY_FRM", QString(), "py001", "py101", "py104", "py101", "Employee number", "employee"},
};

class MasterFormsTest : public app::testing::StartupFixture {
  protected:
    MasterFormsTest() : StartupFixture(600000) {}

    // `modal`: as the menu runs it, holding off the main window.
    ui::MasterForm* open(const Master& m, bool modal = false) {
        const ui::FormContext context = running->goApp()->formContext();
        QVariant argument = m.argument;
        const ui::FormRegistry& forms = context.forms ? *context.forms : ui::FormRegistry::global();
        auto* f = dynamic_cast<ui::MasterForm*>(forms.create(m.form, context, &argument));
        EXPECT_NE(nullptr, f) << m.form;
        if (!f) return nullptr;
        EXPECT_TRUE(f->start()) << m.form;
        if (modal) f->setWindowModality(Qt::ApplicationModal);
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f)) << m.form;
        return f;
    }

    // Types `text` into the field's box as keys; it is written when the
    // box is left or the form saves.
    static void type(ui::MasterForm& f, const char* field, const QString& text) {
        auto* box = qobject_cast<QLineEdit*>(f.control(field));
        ASSERT_NE(nullptr, box) << field;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    static QString shown(ui::MasterForm& f, const char* field) {
        auto* box = qobject_cast<QLineEdit*>(f.control(field));
        return box ? box->text().trimmed() : QString();
    }

    long long rows(const Master& m) {
        db::Session reader(*running->goApp()->formContext().location);
        std::string table = m.table;
        if (table == "ve001")
            table = running->goApp()->globals().gcvehicleinventory.toStdString() + table;
        return reader.use(table).count([](const db::Cursor&) { return true; });
    }

    static void closeAll(ui::MasterForm* f) {
        if (f && !f->isReleased()) f->release();
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(MasterFormsTest, EveryMasterKeepsToTheChecksOnEachWayOut) {
    Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    whenSignedIn([&](int) {
        ui::MainWindow& window = startup.mainWindow();
        for (const Master& m : kMasters) {
            SCOPED_TRACE(m.form);
            const long long before = rows(m);
            const QString question =
                QString("DISCARD THE CHANGES MADE TO THIS %1?").arg(QString(m.noun).toUpper());
            const QString refusal = QString(m.caption) + " is required.";

            // Opened on a new row, the first field that takes input has the
            // focus; closed untouched, nothing is written and nothing asked.
            ui::MasterForm* f = open(m);
            if (!f) continue;
            EXPECT_EQ(f->control(m.first), f->focusWidget());
            EXPECT_TRUE(f->cmdSave->isVisible() && f->cmdCancel->isVisible());
            // Every page's tab shows whole, none behind scroll arrows.
            if (auto* pages = f->findChild<QTabWidget*>("pgfMaster")) {
                EXPECT_GE(pages->tabBar()->width(), pages->tabBar()->sizeHint().width());
            }
            // A check box beside its row's caption does not say it again,
            // and is still known by it.
            for (QCheckBox* box : f->findChildren<QCheckBox*>()) {
                auto* form = qobject_cast<QFormLayout*>(
                    box->parentWidget() ? box->parentWidget()->layout() : nullptr);
                auto* label = form ? qobject_cast<QLabel*>(form->labelForField(box)) : nullptr;
                if (!label) continue;
                EXPECT_TRUE(box->text().isEmpty())
                    << label->text().toStdString() << " [ ] " << box->text().toStdString();
                EXPECT_EQ(label->text(), box->accessibleName());
            }
            EXPECT_TRUE(f->close());
            EXPECT_EQ(before, rows(m));
            closeAll(f);

            // Cancel on a row nobody typed in asks nothing, whatever the form
            // filled in for the new row; after typing it asks.
            f = open(m);
            f->cmdCancel->click();
            EXPECT_TRUE(f->isReleased());
            closeAll(f);
            f = open(m);
            type(*f, m.field, "TYPED");
            messages.expect(question, mb::kAnswerYes);
            f->cmdCancel->click();
            EXPECT_TRUE(messages.allAnswered());
            EXPECT_TRUE(f->isReleased());
            EXPECT_EQ(before, rows(m));
            closeAll(f);

            // A blank required field refuses Save and X with its message.
            f = open(m);
            type(*f, m.field, "TYPED");
            messages.expect(refusal, mb::kAnswerOk);
            f->cmdSave->click();
            messages.expect(refusal, mb::kAnswerOk);
            EXPECT_FALSE(f->close());
            EXPECT_TRUE(messages.allAnswered());
            EXPECT_FALSE(f->isReleased());
            EXPECT_EQ(f->control(m.required), f->focusWidget());
            EXPECT_EQ(before, rows(m));

            // Esc on the edit asks; No keeps editing, Yes drops it.
            type(*f, m.required, "KEYX");
            messages.expect(question, mb::kAnswerNo);
            QTest::keyClick(f->control(m.required), Qt::Key_Escape);
            EXPECT_FALSE(f->isReleased());
            EXPECT_EQ("KEYX", shown(*f, m.required));
            messages.expect(question, mb::kAnswerYes);
            QTest::keyClick(f->control(m.required), Qt::Key_Escape);
            EXPECT_TRUE(messages.allAnswered());
            EXPECT_TRUE(f->isReleased());
            EXPECT_EQ(before, rows(m));
            closeAll(f);

            // Ctrl+W saves, and the status bar says so.
            f = open(m);
            type(*f, m.field, "SAVED");
            type(*f, m.required, "KEYW");
            QTest::keyClick(f->control(m.required), Qt::Key_W, Qt::ControlModifier);
            EXPECT_EQ(before + 1, rows(m));
            EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(
                QString(m.noun).left(1).toUpper() + QString(m.noun).mid(1)))
                << window.statusBar()->currentMessage().toStdString();
            EXPECT_TRUE(f->close());
            EXPECT_EQ(before + 1, rows(m));
            closeAll(f);
        }
        EXPECT_TRUE(messages.allAnswered());
        messages.expect("Exit Torq?", mb::kAnswerYes);
        window.close();
    });
    EXPECT_EQ(0, startup.run());
}

// A master run from the menu is modal, so the main window's toolbar is out
// of reach while it is open: its own New (the button, or Ctrl+N as File >
// New) starts a blank row after a saved one, within the window, and the
// second row saves beside the first.
// The customer master opened as a strip 386 px wide that scrolled down its
// sixteen buyer fields: a page with more fields than one column holds on a
// 1024 x 768 screen (13) stands in two columns side by side, the first half
// on the left; Tab still runs down the first column before the second, and
// every master lies within the form area (1008 x 621 less the window frame).
TEST_F(MasterFormsTest, ALongPageStandsInTwoColumnsAndEveryMasterFitsTheFormArea) {
    Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    whenSignedIn([&](int) {
        ui::MainWindow& window = startup.mainWindow();
        int paged = 0;  // the long pages seen
        for (const Master& m : kMasters) {
            SCOPED_TRACE(m.form);
            ui::MasterForm* f = open(m);
            if (!f) continue;
            // The size it is laid out at: where the test's screen is too
            // small and the form scrolls, the size of what scrolls.
            const QScrollArea* scroll = f->scrollArea();
            const QSize needed =
                (scroll ? scroll->widget()->minimumSize() : f->layout()->minimumSize()) +
                ui::frameAllowance(*f);
            EXPECT_LE(needed.width(), 1008);
            EXPECT_LE(needed.height(), 621);
            for (int i = 0; i < f->pages()->count(); ++i) {
                QWidget* page = f->pages()->widget(i);
                SCOPED_TRACE(f->pages()->tabText(i).toStdString());
                f->pages()->setCurrentIndex(i);
                QApplication::processEvents();
                QList<QWidget*> order;  // the fields, column by column
                int rows = 0;
                const QList<QFormLayout*> columns = page->findChildren<QFormLayout*>();
                for (QFormLayout* column : columns) {
                    rows += column->rowCount();
                    for (int r = 0; r < column->rowCount(); ++r)
                        if (QLayoutItem* item = column->itemAt(r, QFormLayout::FieldRole))
                            if (item->widget() && item->widget()->focusPolicy() & Qt::TabFocus)
                                order << item->widget();
                }
                if (rows > 13) {
                    ++paged;
                    EXPECT_EQ(2, columns.size());
                    if (columns.size() == 2) {
                        EXPECT_GT(columns[1]->geometry().left(), columns[0]->geometry().right());
                        EXPECT_EQ(columns[0]->geometry().top(), columns[1]->geometry().top());
                        EXPECT_LE(columns[1]->rowCount(), columns[0]->rowCount());
                    }
                } else {
                    EXPECT_EQ(1, columns.size());
                }
                // Tab from each field reaches the next of the column order.
                for (int k = 0; k + 1 < order.size(); ++k) {
                    QWidget* next = order[k]->nextInFocusChain();
                    while (next && next != order[k + 1] && !order.contains(next))
                        next = next->nextInFocusChain();
                    EXPECT_EQ(order[k + 1], next) << order[k]->objectName().toStdString();
                }
            }
            closeAll(f);
        }
        EXPECT_GT(paged, 0);
        messages.expect("Exit Torq?", mb::kAnswerYes);
        window.close();
    });
    EXPECT_EQ(0, startup.run());
}

TEST_F(MasterFormsTest, EveryMasterStartsASecondRowWithinItsOwnWindow) {
    Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    whenSignedIn([&](int) {
        ui::MainWindow& window = startup.mainWindow();
        for (const Master& m : kMasters) {
            SCOPED_TRACE(m.form);
            const long long before = rows(m);
            ui::MasterForm* f = open(m, true);
            if (!f) continue;
            ASSERT_NE(nullptr, f->cmdNew);
            EXPECT_TRUE(f->cmdNew->isVisible() && f->cmdNew->isEnabled());
            for (const bool byKey : {true, false}) {
                SCOPED_TRACE(byKey ? "Ctrl+N" : "New");
                const QString key = byKey ? "KEYA" : "KEYB";
                type(*f, m.field, "ROW " + key);
                type(*f, m.required, key);
                QTest::keyClick(f->control(m.required), Qt::Key_W, Qt::ControlModifier);
                ASSERT_EQ(before + (byKey ? 1 : 2), rows(m));
                EXPECT_EQ(key, shown(*f, m.required));
                if (byKey)
                    QTest::keyClick(f->focusWidget() ? f->focusWidget() : f, Qt::Key_N,
                                    Qt::ControlModifier);
                else
                    QTest::mouseClick(f->cmdNew, Qt::LeftButton);
                EXPECT_FALSE(f->isReleased());
                EXPECT_EQ("", shown(*f, m.required));
                if (QString(m.field) != m.required) {
                    EXPECT_EQ("", shown(*f, m.field));
                }
                // A box of the new row that takes input has the focus.
                auto* focused = qobject_cast<QLineEdit*>(f->focusWidget());
                EXPECT_TRUE(focused && f->isAncestorOf(focused) && !focused->isReadOnly());
                EXPECT_EQ(before + (byKey ? 1 : 2), rows(m));
            }
            // The blank row goes untouched with the window, adding nothing.
            EXPECT_TRUE(f->close());
            EXPECT_EQ(before + 2, rows(m));
            closeAll(f);
        }
        EXPECT_TRUE(messages.allAnswered());
        messages.expect("Exit Torq?", mb::kAnswerYes);
        window.close();
    });
    EXPECT_EQ(0, startup.run());
}

// A master shown as its own window keeps the main toolbar while the main
// window is brought forward by the click on it: New starts a blank row on
// the master after a saved one, and Save writes it.
TEST_F(MasterFormsTest, TheToolbarActsOnTheMasterWindowLastWorkedIn) {
    Startup startup(options());
    running = &startup;
    prompt.newPasswords.push_back(LoginPrompt::NewPassword{kPassword, kPassword});
    prompt.logins.push_back(LoginPrompt::Credentials{"SUPERVISOR", kPassword});
    whenSignedIn([&](int) {
        ui::MainWindow& window = startup.mainWindow();
        const Master& m = *std::find_if(std::begin(kMasters), std::end(kMasters),
                                        [](const Master& x) { return QString(x.form) == "SUFORM"; });
        const long long before = rows(m);
        ui::MasterForm* f = open(m);
        ASSERT_NE(nullptr, f);
        type(*f, m.field, "FIRST SUPPLIER");
        type(*f, m.required, "SUP1");
        f->cmdSave->click();
        EXPECT_EQ(before + 1, rows(m));
        EXPECT_EQ("SUP1", shown(*f, m.required));

        auto toolbarButton = [&window](auto* typed) {
            using Button = std::remove_pointer_t<decltype(typed)>;
            for (QPushButton* b : window.findChildren<QPushButton*>())
                if (auto* typed = dynamic_cast<Button*>(b); typed && b->isVisible()) return typed;
            return static_cast<Button*>(nullptr);
        };
        auto* add = toolbarButton(static_cast<ui::cnewbutton*>(nullptr));
        auto* save = toolbarButton(static_cast<ui::csavebutton*>(nullptr));
        ASSERT_NE(nullptr, add);
        ASSERT_NE(nullptr, save);
        // The click brings the main window forward before the button acts.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_TRUE(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        EXPECT_EQ("", shown(*f, m.required));
        EXPECT_EQ("", shown(*f, m.field));

        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        type(*f, m.field, "SECOND SUPPLIER");
        type(*f, m.required, "SUP2");
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_EQ(before + 2, rows(m));
        closeAll(f);
        EXPECT_TRUE(messages.allAnswered());
        messages.expect("Exit Torq?", mb::kAnswerYes);
        window.close();
    });
    EXPECT_EQ(0, startup.run());
}

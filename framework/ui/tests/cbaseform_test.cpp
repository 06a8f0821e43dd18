// The base form: remembered positions, numbered and cascaded instances, the
// shared toolbar, Esc through QueryUnload, and DoForm.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "framework/ui/testing/printers.h"

#include "framework/message_service.h"
#include "framework/object_registry.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "framework/ui/qt_message_service.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/report_data.h"
#include "platform/report/report_output.h"
#include "platform/testing/test_database.h"

using namespace torq::framework;
using namespace torq::framework::ui;
using torq::framework::testing::ScriptedMessages;
using torq::framework::testing::TestApplication;

namespace {

// A plain 400 x 300 form captioned "Vendors" that may refuse to close.
class VendorForm : public cbaseform {
  public:
    VendorForm(const FormContext& c, QVariant*) : cbaseform(c) {
        setWindowTitle("Vendors");
        resize(400, 300);
    }
    bool QueryUnload() override { return allowClose; }
    bool allowClose = true;
};

// A toolbar with the two slots a form calls, doing nothing.
class StandInToolbar : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

  public slots:
    void show() {}
    void refresh() {}
};

// A modal dialog sized by its layout alone, as most screens are, whose
// controls are filled when it starts; wider than two thirds of the screen,
// which a window's own sizing does not go beyond.
class LaidOutForm : public cbaseform {
  public:
    LaidOutForm(const FormContext& c, QVariant*) : cbaseform(c) {
        setModalForm(true);
        setWindowTitle("Laid Out");
        new QVBoxLayout(this);
    }
    bool Init() override {
        if (!cbaseform::Init()) return false;
        auto* body = new QLabel("body", this);
        body->setMinimumSize(700, 300);
        layout()->addWidget(body);
        return true;
    }
};

class FormsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registry.add<VendorForm>("VENDORS");
        registry.add("PICK", torq::framework::testing::answering([](QVariant* argument) {
                         const QString answer =
                             argument ? argument->toString().toUpper() : QString();
                         if (argument) *argument = "changed";
                         return QVariant(answer);
                     }));
        window.formArea()->setFixedSize(1024, 768);
        window.show();
        context.app = &app;
        context.messages = &messages;
        context.host = &window;
        context.forms = &registry;
    }

    VendorForm* open() {
        DoForm(context, "VENDORS");
        return static_cast<VendorForm*>(window.openForms().last());
    }

    // Shows `form` and makes it the active window, starting it first when
    // `start`; false when it did not start or come forward.
    static bool showActive(cbaseform& form, bool start = true) {
        if (start && !form.start()) return false;
        form.show();
        QApplication::setActiveWindow(&form);
        return QTest::qWaitForWindowActive(&form);
    }

    TestApplication app;
    ScriptedMessages messages;
    MainWindow window;
    FormRegistry registry;
    FormContext context;
};

}  // namespace

// A settings dialog closed with Esc had left the status bar blank: with no
// note of its own a form gives back what the bar said before it opened.
TEST_F(FormsTest, AFormClosedWithoutANoteGivesTheStatusBarBackItsEarlierText) {
    class Dialog : public cbaseform {
      public:
        Dialog(const FormContext& c) : cbaseform(c) {
            setModalForm(true);
            setWindowTitle("Company Settings");
        }
        using cbaseform::note;
    };
    const struct {
        const char* note;  // "" for none
        const char* after;
    } cases[] = {{"", "Ready"}, {"Settings saved", "Settings saved"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        window.setText("Ready");
        Dialog form(context);
        ASSERT_TRUE(showActive(form));
        EXPECT_EQ(QString("Company Settings"), window.statusBar()->currentMessage());
        if (*c.note) form.note(c.note);
        form.release();
        EXPECT_EQ(QString(c.after), window.statusBar()->currentMessage());
    }
}

// A dialog form released is only hidden until its caller lets it go; the
// window system may still bring it forward (the focus given back after a
// box over it closed): it says nothing over the note that came after it,
// nor reaches for a host that is gone by then.
TEST_F(FormsTest, AReleasedDialogFormBroughtForwardLeavesItsHostAlone) {
    class Dialog : public cbaseform {
      public:
        Dialog(const FormContext& c) : cbaseform(c) {
            setModalForm(true);
            setWindowTitle("Service Journals");
        }
    };
    auto host = std::make_unique<torq::framework::testing::StatusBarHost>();
    FormContext own = context;
    own.host = host.get();
    Dialog form(own);
    ASSERT_TRUE(showActive(form));
    EXPECT_EQ(QString("Service Journals"), host->status);
    form.release();
    ASSERT_FALSE(form.isVisible());
    host->setStatusText("Journal rows erased: 2.");
    QApplication::setActiveWindow(&window);
    QApplication::setActiveWindow(&form);
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(QString("Journal rows erased: 2."), host->status);
    host.reset();
    QApplication::setActiveWindow(&form);  // the host gone: no use of it
    QApplication::setActiveWindow(&window);
}

// A screen that serves one item at a time closes with what it did and opens
// afresh for the next: the new copy keeps that note on the status bar, where
// another screen opening shows its own caption.
TEST_F(FormsTest, AScreenOpenedAfreshForTheNextItemKeepsTheNoteOfTheLast) {
    class Screen : public cbaseform {
      public:
        Screen(const FormContext& c, const char* formClass) : cbaseform(c) {
            setModalForm(true);
            setFormClass(formClass);
            setWindowTitle(formClass);
        }
        using cbaseform::keepNote;
    };
    const struct {
        const char* next;
        const char* shown;
    } cases[] = {{"misc/gl700", "Check 7 recorded."}, {"misc/gl720", "misc/gl720"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        window.setText("Ready");
        {
            Screen first(context, "misc/gl700");
            ASSERT_TRUE(showActive(first));
            first.keepNote("Check 7 recorded.");
            first.release();
        }
        EXPECT_EQ(QString("Check 7 recorded."), window.statusBar()->currentMessage());
        Screen next(context, c.next);
        ASSERT_TRUE(showActive(next));
        EXPECT_EQ(QString(c.shown), window.statusBar()->currentMessage());
        next.release();
    }
}

// A repair order closed with "Changes discarded"; the bank reconciliation,
// opened next, closed at Esc with no note of its own and gave that note back
// as if it had discarded something. A form closing without a note gives
// back what the bar said before the note's form (or the panel that ran it)
// opened, never the note.
TEST_F(FormsTest, AFormClosingWithoutANoteNeverGivesBackTheNoteAnotherLeft) {
    class Screen : public cbaseform {
      public:
        Screen(const FormContext& c, const char* title) : cbaseform(c) {
            setModalForm(true);
            setFormClass(title);
            setWindowTitle(title);
        }
        using cbaseform::keepNote;
    };
    for (const bool ranByPanel : {false, true}) {
        SCOPED_TRACE(ranByPanel ? "the noting screen ran by a panel" : "the noting screen alone");
        window.setText("Ready");
        {
            Screen panel(context, "R.O. Look-Up");
            if (ranByPanel) {
                ASSERT_TRUE(showActive(panel));
                panel.hide();
            }
            {
                Screen order(context, "Repair Order");
                ASSERT_TRUE(showActive(order));
                order.keepNote("Changes discarded");
                order.release();
            }
            if (ranByPanel) {
                ASSERT_TRUE(showActive(panel, false));
                panel.release();
            }
        }
        ASSERT_EQ(QString("Changes discarded"), window.statusBar()->currentMessage());
        Screen reconciliation(context, "Bank Reconciliation");
        ASSERT_TRUE(showActive(reconciliation));
        EXPECT_EQ(QString("Bank Reconciliation"), window.statusBar()->currentMessage());
        reconciliation.release();
        EXPECT_EQ(QString("Ready"), window.statusBar()->currentMessage());
    }
}

// A panel hides while the screen it ran is open and closes after it: the
// screen's note ("Payroll register 100000 created ...") stays on the status
// bar, where the panel had put back its own earlier "Ready".
TEST_F(FormsTest, APanelClosingAfterItsScreenLeavesTheScreensNote) {
    class Screen : public cbaseform {
      public:
        Screen(const FormContext& c, const char* title) : cbaseform(c) {
            setModalForm(true);
            setWindowTitle(title);
        }
        using cbaseform::note;
    };
    const struct {
        const char* note;  // "" for none
        const char* after;
    } cases[] = {
        {"Register 100000 created for 2 file(s).", "Register 100000 created for 2 file(s)."},
        {"", "Ready"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        window.setText("Ready");
        Screen panel(context, "Control Panel");
        ASSERT_TRUE(showActive(panel));
        panel.hide();
        {
            Screen screen(context, "Create Payroll Register");
            ASSERT_TRUE(showActive(screen));
            EXPECT_EQ(QString("Create Payroll Register"), window.statusBar()->currentMessage());
            if (*c.note) screen.note(c.note);
            screen.release();
        }
        ASSERT_TRUE(showActive(panel, false));
        panel.release();
        EXPECT_EQ(QString(c.after), window.statusBar()->currentMessage());
    }
}

// A list printed to the preview said what it printed on the status bar, and
// the form put its caption back there as it came forward again once the
// preview closed: what a report says is the note of the form that ran it.
TEST_F(FormsTest, WhatAReportSaidStaysWhenItsFormComesForwardAgainAfterThePreview) {
    VendorForm* form = open();
    ASSERT_NE(nullptr, form);
    window.formArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    QApplication::processEvents();
    ASSERT_EQ(form->windowTitle(), window.statusBar()->currentMessage());

    torq::report::Layout layout;
    layout.name = "Stock List";
    torq::report::MemoryData nothing({{"t", {}, {}}}, "t");
    torq::report::OutputRequest request;
    request.destination = torq::report::Destination::Preview;
    torq::report::runReport(layout, nothing, request);
    const QString said = "Stock List: nothing to list.";
    EXPECT_EQ(said, window.statusBar()->currentMessage());

    // The preview stands in the form area over the form, then closes.
    auto* preview = window.formArea()->addSubWindow(new QWidget);
    preview->show();
    window.formArea()->setActiveSubWindow(preview);
    QApplication::processEvents();
    preview->close();
    delete preview;
    window.formArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    QApplication::processEvents();
    EXPECT_EQ(said, window.statusBar()->currentMessage());

    // Another screen opening shows its own caption, and the closing form
    // leaves what it did.
    VendorForm* other = open();
    ASSERT_NE(nullptr, other);
    window.formArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(other->parentWidget()));
    QApplication::processEvents();
    EXPECT_EQ(other->windowTitle(), window.statusBar()->currentMessage());
    other->release();
    form->release();
    QApplication::processEvents();
    EXPECT_EQ(said, window.statusBar()->currentMessage());
}

TEST_F(FormsTest, PositionIsStoredUnderTheCaptionWithoutTheInstanceNumber) {
    VendorForm* form = open();
    EXPECT_EQ(QString("Vendors:1"), form->windowTitle());
    form->setFormPosition(35, 60);
    form->release();
    EXPECT_EQ(QString("35,60"), app.getsetting("Window Positions", "Vendors"));
}

TEST_F(FormsTest, StoredPositionsAreAppliedOrPulledBackOntoTheDisplay) {
    struct Case {
        const char* stored;
        QPoint expected;  // left, top
    } cases[] = {
        {"35,60", {60, 35}},
        {"-20,-5", {0, 0}},
        {"700,900", {0, 0}},  // top 700 is more than 768 - a quarter of the form
        {"x,12", {0, 0}},     // unreadable: the designed place
    };
    for (const Case& c : cases) {
        app.setsetting("Window Positions", "Vendors", c.stored);
        VendorForm* form = open();
        EXPECT_EQ(c.expected, form->formPosition()) << c.stored;
        form->lSavePosition = false;
        form->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A window placed before it has its size is placed by its client area once
// the window system sizes it as it is shown, and creeps by its title bar at
// each opening: it is sized before that, at the size it would have had.
TEST_F(FormsTest, ARememberedPositionIsAppliedToADialogSizedBeforeItIsShown) {
    registry.add<LaidOutForm>("LAIDOUT");
    std::unique_ptr<cbaseform> unplaced(registry.create("LAIDOUT", context, nullptr));
    unplaced->lSavePosition = false;
    ASSERT_TRUE(unplaced->start());
    unplaced->show();
    app.setsetting("Window Positions", "Laid Out", "35,60");
    std::unique_ptr<cbaseform> form(registry.create("LAIDOUT", context, nullptr));
    ASSERT_TRUE(form->start());
    form->show();
    EXPECT_TRUE(form->testAttribute(Qt::WA_Resized));
    EXPECT_EQ(unplaced->size(), form->size());
    EXPECT_GE(form->width(), form->minimumSizeHint().width());
    EXPECT_EQ(QPoint(60, 35), form->formPosition());
    unplaced->release();
    form->lSavePosition = false;
    form->release();
}

// A remembered position may come from another screen of the same caption,
// or from a larger screen: the dialog still opens wholly on this one.
TEST_F(FormsTest, ARememberedPositionPartlyOffTheScreenStillOpensTheDialogOnIt) {
    registry.add<LaidOutForm>("LAIDOUT");
    std::unique_ptr<cbaseform> unplaced(registry.create("LAIDOUT", context, nullptr));
    unplaced->lSavePosition = false;
    ASSERT_TRUE(unplaced->start());
    unplaced->show();
    const QRect available = unplaced->screen()->availableGeometry();
    const QSize size = unplaced->frameGeometry().size();
    unplaced->release();
    // Half the dialog below and right of the screen's edge.
    app.setsetting("Window Positions", "Laid Out",
                   QString("%1,%2")
                       .arg(available.bottom() - size.height() / 2)
                       .arg(available.right() - size.width() / 2));
    std::unique_ptr<cbaseform> form(registry.create("LAIDOUT", context, nullptr));
    ASSERT_TRUE(form->start());
    form->show();
    EXPECT_TRUE(available.contains(form->frameGeometry()))
        << form->frameGeometry().x() << "," << form->frameGeometry().y();
    form->lSavePosition = false;
    form->release();
}

TEST_F(FormsTest, ADialogIsWideEnoughForItsCaption) {
    struct Case {
        const char* caption;
        int designedWidth;
    } cases[] = {{"A Caption Much Longer Than The Few Words Inside This Dialog", 120},
                 {"Short", 600}};
    for (const Case& c : cases) {
        registry.add("NARROW", [&](const FormContext& context, QVariant*) {
            auto* form = new cbaseform(context);
            form->setModalForm(true);
            form->setWindowTitle(c.caption);
            form->resize(c.designedWidth, 80);
            return form;
        });
        std::unique_ptr<cbaseform> form(registry.create("NARROW", context, nullptr));
        ASSERT_TRUE(form->start());
        form->show();
        QFont bold = form->font();
        bold.setBold(true);
        const int caption = QFontMetrics(bold).horizontalAdvance(c.caption);
        EXPECT_GT(form->width(), caption) << c.caption;
        EXPECT_GE(form->width(), c.designedWidth) << c.caption;
        form->lSavePosition = false;
        form->release();
    }
}

TEST_F(FormsTest, AFormClosedMaximizedStoresThatAndOpensNormalNextTime) {
    VendorForm* form = open();
    form->formWindow()->showMaximized();
    form->release();
    EXPECT_EQ(QString("MAXIMIZED"), app.getsetting("Window Positions", "Vendors"));
    VendorForm* again = open();
    EXPECT_FALSE(again->formWindow()->isMaximized());
}

TEST_F(FormsTest, InstancesAreNumberedAndCascaded) {
    VendorForm* first = open();
    first->setFormPosition(10, 20);
    VendorForm* second = open();
    VendorForm* third = open();
    EXPECT_EQ(QString("Vendors:1"), first->windowTitle());
    EXPECT_EQ(QString("Vendors:2"), second->windowTitle());
    EXPECT_EQ(QString("Vendors:3"), third->windowTitle());
    EXPECT_EQ(QPoint(43, 33), second->formPosition());
    EXPECT_EQ(QPoint(66, 56), third->formPosition());
    EXPECT_EQ(QString("VENDORS3"), third->objectName());
}

// A cascaded instance that would reach past the form area's right or bottom
// edge starts again at its top left, the cascade stopped short of the
// display's edge among them; one that fits keeps its cascaded place.
TEST_F(FormsTest, ACascadeThatWouldLeaveTheFormAreaStartsAgainAtItsTopLeft) {
    struct Case {
        const char* name;
        QPoint first;  // left, top of the first instance
        QPoint second;
    } cases[] = {
        {"room for the next step", QPoint(20, 10), QPoint(43, 33)},
        {"past the right edge", QPoint(1024 - 400 - 10, 10), QPoint(0, 0)},
        {"past the bottom edge", QPoint(20, 768 - 300 - 10), QPoint(0, 0)},
        {"stopped short of the display's edge", QPoint(1000, 700), QPoint(0, 0)},
    };
    for (const Case& c : cases) {
        VendorForm* first = open();
        first->setFormPosition(c.first.y(), c.first.x());
        QApplication::processEvents();
        VendorForm* second = open();
        QApplication::processEvents();
        EXPECT_EQ(c.second, second->formPosition()) << c.name;
        EXPECT_TRUE(
            window.formArea()->viewport()->rect().contains(second->formWindow()->geometry()))
            << c.name;
        for (VendorForm* form : {second, first}) {
            form->lSavePosition = false;
            form->release();
        }
        QApplication::processEvents();
    }
}

TEST_F(FormsTest, ANewInstanceFollowsTheLatestOpenInstance) {
    VendorForm* first = open();
    VendorForm* second = open();
    VendorForm* third = open();
    second->release();
    EXPECT_EQ(QString("Vendors:4"), open()->windowTitle());
    (void)first;
    (void)third;
}

TEST_F(FormsTest, ClosingTheLatestInstanceGivesItsNumberAgain) {
    open();
    open();
    VendorForm* third = open();
    third->release();
    EXPECT_EQ(QString("Vendors:3"), open()->windowTitle());
}

TEST_F(FormsTest, AnEmptySeparatorBecomesOneBlank) {
    registry.add("BLANKSEP", [](const FormContext& c, QVariant* a) -> cbaseform* {
        auto* f = new VendorForm(c, a);
        f->cFormNumberSeparator = "";
        return f;
    });
    DoForm(context, "BLANKSEP");
    DoForm(context, "BLANKSEP");
    EXPECT_EQ(QString("Vendors 2"), window.openForms().last()->windowTitle());
    window.openForms().last()->setFormPosition(5, 6);
    window.openForms().last()->release();
    EXPECT_EQ(QString("5,6"), app.getsetting("Window Positions", "Vendors"));
}

TEST_F(FormsTest, EscClosesOnlyWhenQueryUnloadAgrees) {
    VendorForm* form = open();
    form->allowClose = false;
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(form->isReleased());
    EXPECT_EQ(1, window.openForms().size());
    form->allowClose = true;
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_TRUE(form->isReleased());
    EXPECT_TRUE(window.openForms().isEmpty());
    EXPECT_EQ(0, app.oForms()->getobjectcount());
}

TEST_F(FormsTest, ModalDoFormReturnsTheFormsValueAndChangesTheArgument) {
    QVariant argument = "chevrolet";
    const QVariant result = DoForm(context, "PICK", argument);
    EXPECT_EQ(QString("CHEVROLET"), result.toString());
    EXPECT_EQ(QString("changed"), argument.toString());
    // A modal dialog is neither numbered nor kept in the form collection.
    EXPECT_EQ(0, app.oForms()->getobjectcount());
    EXPECT_TRUE(window.openForms().isEmpty());
}

TEST_F(FormsTest, AnUnknownFormShowsTheNotAvailableMessage) {
    messages.expect("not available", mb::kAnswerOk);
    EXPECT_EQ(QVariant(true), DoForm(context, "NO_SUCH_FORM"));
    EXPECT_EQ(48, messages.shown.at(0).type);
}

TEST_F(FormsTest, AFormRefusingToStartIsNotLeftOpen) {
    registry.add("REFUSES", [](const FormContext& c, QVariant* a) -> cbaseform* {
        struct Refuses : VendorForm {
            using VendorForm::VendorForm;
            bool Init() override { return cbaseform::Init() && false; }
        };
        return new Refuses(c, a);
    });
    EXPECT_EQ(QVariant(true), DoForm(context, "REFUSES"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.openForms().isEmpty());
    EXPECT_EQ(0, app.oForms()->getobjectcount());
}

TEST_F(FormsTest, AFormWhoseStartFailsByAnErrorIsNotLeftOpen) {
    // Its tables cannot be opened: the error goes on to the handler's edge,
    // and no hidden half-started form stays behind to block the logout.
    struct Case {
        const char* name;
        bool modal;
    } cases[] = {{"BROKEN", false}, {"BROKENMODAL", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registry.add(c.name, [modal = c.modal](const FormContext& fc, QVariant* a) -> cbaseform* {
            struct Broken : VendorForm {
                using VendorForm::VendorForm;
                bool Init() override {
                    cbaseform::Init();
                    throw std::runtime_error("the vendor table cannot be opened");
                }
            };
            auto* form = new Broken(fc, a);
            form->setModalForm(modal);
            return form;
        });
        EXPECT_THROW(DoForm(context, c.name), std::runtime_error);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.openForms().isEmpty());
        EXPECT_TRUE(window.formArea()->subWindowList().isEmpty());
        EXPECT_EQ(0, app.oForms()->getobjectcount());
        int broken = 0;
        for (QWidget* widget : QApplication::allWidgets())
            if (dynamic_cast<VendorForm*>(widget)) ++broken;
        EXPECT_EQ(0, broken);
    }
}

TEST_F(FormsTest, FormsOfOneToolbarClassShareOneToolbar) {
    objectRegistry().add("TESTTOOLBAR", [](QObject* parent) { return new StandInToolbar(parent); });
    registry.add("WITHBAR", [](const FormContext& c, QVariant* a) -> cbaseform* {
        auto* f = new VendorForm(c, a);
        f->cToolbar = "TESTTOOLBAR";
        return f;
    });
    DoForm(context, "WITHBAR");
    cbaseform* first = window.openForms().last();
    DoForm(context, "WITHBAR");
    cbaseform* second = window.openForms().last();
    ASSERT_NE(nullptr, first->oToolbar);
    EXPECT_EQ(first->oToolbar, second->oToolbar);
    QPointer<QObject> toolbar = first->oToolbar;
    first->release();
    EXPECT_FALSE(toolbar.isNull());
    second->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(toolbar.isNull());
}

TEST_F(FormsTest, ModelessFormsHaveAWindowMenuEntryUnderTheirNumberedCaption) {
    struct Entries : WindowList {
        void addWindow(const QString& caption, const QString& name) override {
            log << "+" + caption + " " + name;
        }
        void removeWindow(const QString& caption) override { log << "-" + caption; }
        QStringList log;
    } entries;
    app.setWindowList(&entries);
    VendorForm* first = open();
    open();
    first->release();
    DoForm(context, "PICK");
    EXPECT_EQ((QStringList{"+Vendors:1 VENDORS1", "+Vendors:2 VENDORS2", "-Vendors:1"}),
              entries.log);
    app.setWindowList(nullptr);
}

TEST_F(FormsTest, WithoutAnApplicationAFormStillOpensAndSkipsItsServices) {
    FormContext bare;
    bare.host = &window;
    bare.forms = &registry;
    app.setsetting("Window Positions", "Vendors", "35,60");
    DoForm(bare, "VENDORS");
    cbaseform* form = window.openForms().last();
    EXPECT_EQ(QString("Vendors"), form->windowTitle());
    EXPECT_FALSE(form->restoreposition());
    EXPECT_FALSE(form->saveposition());
    EXPECT_EQ(0, app.oForms()->getobjectcount());
}

// The busy pointer shows over the form, its controls and the main window,
// for a modeless form in the form area and for a modal dialog alike.
TEST_F(FormsTest, WaitModeSetsTheBusyPointerOnTheFormItsControlsAndTheMainWindow) {
    VendorForm dialog(context, nullptr);
    dialog.setModalForm(true);
    for (cbaseform* form : {static_cast<cbaseform*>(open()), static_cast<cbaseform*>(&dialog)}) {
        auto* control = new QLabel("Vendor", form);
        form->waitmode(true);
        EXPECT_EQ(Qt::WaitCursor, form->cursor().shape()) << form->isModalForm();
        EXPECT_EQ(Qt::WaitCursor, control->cursor().shape()) << form->isModalForm();
        EXPECT_EQ(Qt::WaitCursor, window.cursor().shape()) << form->isModalForm();
        form->waitmode(false);
        EXPECT_EQ(Qt::ArrowCursor, window.cursor().shape()) << form->isModalForm();
    }
}

// A dialog or a form-area window needs room for its controls: one that fits
// is left as it is; one that does not keeps every control at its readable
// size in a scroll area, and its window takes no more than the room there is.
TEST_F(FormsTest, AFormLargerThanTheRoomThereIsScrollsInsteadOfBeingSqueezed) {
    struct Case {
        const char* name;
        QSize needed;  // what the controls need
        QSize room;    // what the window may take
        bool scrolls;
        bool sideways;  // the layout check fails it for scrolling sideways
    } cases[] = {{"fits", {300, 200}, {1024, 768}, false, false},
                 {"too tall", {300, 900}, {1024, 768}, true, false},
                 {"too wide", {1400, 200}, {1024, 768}, true, true},
                 {"both", {1400, 1100}, {1280, 1024}, true, true}};
    for (const Case& c : cases) {
        cbaseform form(context);
        auto* box = new QVBoxLayout(&form);
        auto* first = new QLineEdit(&form);
        box->addWidget(first);
        auto* body = new QLabel("body", &form);
        body->setMinimumSize(c.needed);
        auto* save = new QPushButton("Save", &form);
        auto* hidden = new QPushButton("Hidden", &form);
        hidden->hide();
        auto* scrolled = new QPushButton("Save", &form);  // a Save among the controls
        box->addWidget(body);
        box->addWidget(scrolled);
        box->addWidget(hidden);
        // The row of command buttons, last.
        auto* commands = new QHBoxLayout;
        commands->addWidget(new QPushButton("Print", &form));
        commands->addWidget(save);
        box->addLayout(commands);
        box->addStretch();
        EXPECT_EQ(c.scrolls, form.fitInto(c.room)) << c.name;
        EXPECT_EQ(c.scrolls, form.scrollArea() != nullptr) << c.name;
        form.show();
        QApplication::processEvents();
        if (c.scrolls) {
            EXPECT_LE(form.width(), c.room.width()) << c.name;
            EXPECT_LE(form.height(), c.room.height()) << c.name;
            // The controls keep their size and are still shown, but the
            // one hidden on purpose, and can be scrolled to; the row of
            // command buttons stays in view below them.
            EXPECT_GE(body->width(), c.needed.width()) << c.name;
            EXPECT_GE(body->height(), c.needed.height()) << c.name;
            EXPECT_TRUE(form.scrollArea()->widget()->isAncestorOf(scrolled)) << c.name;
            EXPECT_TRUE(scrolled->isVisible()) << c.name;
            EXPECT_FALSE(hidden->isVisible()) << c.name;
            EXPECT_FALSE(form.scrollArea()->isAncestorOf(save)) << c.name;
            EXPECT_TRUE(save->isVisible()) << c.name;
            EXPECT_TRUE(form.rect().contains(QRect(save->mapTo(&form, QPoint()), save->size())))
                << c.name;
            EXPECT_LE(form.scrollArea()->geometry().bottom(), save->mapTo(&form, QPoint()).y())
                << c.name;
            // The first control takes the focus, not the scroll area.
            QApplication::setActiveWindow(&form);
            (void)QTest::qWaitForWindowActive(&form);
            EXPECT_EQ(first, QApplication::focusWidget()) << c.name;
            // A form fits once.
            EXPECT_FALSE(form.fitInto(c.room)) << c.name;
            // Scrolling up and down passes the layout check; sideways, it
            // fails, naming what the form needs and the room it has.
            QStringList sideways =
                torq::framework::testing::layoutFaults(&form, &form, QRect(QPoint(0, 0), c.room))
                    .filter("scrolls sideways");
            ASSERT_EQ(c.sideways ? 1 : 0, sideways.size()) << c.name;
            if (c.sideways) {
                const int room = form.scrollArea()->viewport()->width();
                const int needed = form.scrollArea()->widget()->width();
                EXPECT_GE(needed, c.needed.width()) << c.name;
                EXPECT_EQ(
                    QString("the form scrolls sideways: it needs %1 px of width and has %2 px")
                        .arg(needed)
                        .arg(room),
                    sideways.front())
                    << c.name;
            }
        } else {
            EXPECT_EQ(&form, save->parentWidget()) << c.name;
        }
        form.lSavePosition = false;
        form.release();
    }
}

// Wherever a form keeps its command buttons (a row below a column or a
// grid, a row wider than the room, a column at the right), they stay in
// view, whole, when the rest of the form scrolls.
TEST_F(FormsTest, TheCommandButtonsOfAScrollingFormStayInViewWhereverTheyStand) {
    const QSize room(600, 400);
    struct Case {
        const char* name;
        std::function<void(cbaseform&, QWidget* body, const QList<QPushButton*>&)> lay;
    } cases[] = {
        {"a row below a column",
         [](cbaseform& f, QWidget* body, const QList<QPushButton*>& buttons) {
             auto* box = new QVBoxLayout(&f);
             box->addWidget(body);
             auto* row = new QHBoxLayout;
             for (QPushButton* b : buttons) row->addWidget(b);
             box->addLayout(row);
         }},
        {"a row in the last row of a grid",
         [](cbaseform& f, QWidget* body, const QList<QPushButton*>& buttons) {
             auto* grid = new QGridLayout(&f);
             grid->addWidget(body, 0, 0);
             grid->addWidget(new QLabel("beside", &f), 0, 1);
             auto* row = new QHBoxLayout;
             for (QPushButton* b : buttons) row->addWidget(b);
             grid->addLayout(row, 1, 0, 1, 2);
         }},
        {"a row wider than the room",
         [](cbaseform& f, QWidget* body, const QList<QPushButton*>& buttons) {
             auto* box = new QVBoxLayout(&f);
             box->addWidget(body);
             auto* row = new QHBoxLayout;
             for (QPushButton* b : buttons) {
                 b->setMinimumWidth(150);
                 row->addWidget(b);
             }
             box->addLayout(row);
         }},
        {"a column at the right",
         [](cbaseform& f, QWidget* body, const QList<QPushButton*>& buttons) {
             auto* box = new QHBoxLayout(&f);
             box->addWidget(body);
             auto* column = new QVBoxLayout;
             for (QPushButton* b : buttons) column->addWidget(b);
             column->addStretch();
             box->addLayout(column);
         }},
    };
    for (const Case& c : cases) {
        cbaseform form(context);
        auto* body = new QLabel("body", &form);
        body->setMinimumSize(900, 700);
        QList<QPushButton*> buttons;
        for (const char* caption : {"Print", "Memory", "Receipt", "Save", "Exit"})
            buttons << new QPushButton(caption, &form);
        c.lay(form, body, buttons);
        ASSERT_TRUE(form.fitInto(room)) << c.name;
        form.show();
        QApplication::processEvents();
        EXPECT_LE(form.width(), room.width()) << c.name;
        EXPECT_LE(form.height(), room.height()) << c.name;
        EXPECT_GE(body->height(), 700) << c.name;
        for (QPushButton* b : buttons) {
            EXPECT_FALSE(form.scrollArea()->isAncestorOf(b))
                << c.name << " " << b->text().toStdString();
            EXPECT_TRUE(b->isVisible()) << c.name;
            EXPECT_TRUE(form.rect().contains(QRect(b->mapTo(&form, QPoint()), b->size())))
                << c.name << " " << b->text().toStdString();
        }
        form.lSavePosition = false;
        form.release();
    }
}

TEST_F(FormsTest, AFormInTheFormAreaOpensWithinItAndScrollsWhenItNeedsMore) {
    window.formArea()->setFixedSize(600, 400);
    QApplication::processEvents();
    registry.add("BIG", [](const FormContext& c, QVariant*) -> cbaseform* {
        auto* form = new cbaseform(c);
        form->setWindowTitle("Big");
        auto* box = new QVBoxLayout(form);
        auto* body = new QLabel("body", form);
        body->setMinimumSize(900, 700);
        box->addWidget(body);
        box->addWidget(new QPushButton("Close", form));
        return form;
    });
    DoForm(context, "BIG");
    QApplication::processEvents();
    cbaseform* form = window.openForms().last();
    QWidget* sub = form->formWindow();
    const QRect area = window.formArea()->viewport()->rect();
    EXPECT_TRUE(area.contains(sub->geometry()))
        << sub->geometry().width() << "x" << sub->geometry().height();
    ASSERT_NE(nullptr, form->scrollArea());
    for (QLabel* label : form->findChildren<QLabel*>())
        if (label->text() == "body") {
            EXPECT_GE(label->height(), 700);
        }
    form->lSavePosition = false;
    form->release();
}

// The edit watch counts what a user does in the form's controls, not what the
// code puts there, and asks before dropping only when there is an edit.
TEST(FormEditWatch, OnlyTheUsersOwnActsAreEditsAndOnlyThenIsTheQuestionAsked) {
    struct Case {
        const char* name;
        std::function<void(QLineEdit*, QComboBox*, QCheckBox*, QCheckBox*)> act;
        bool edited;
    } cases[] = {
        {"nothing done", [](auto*, auto*, auto*, auto*) {}, false},
        {"text set by the code",
         [](QLineEdit* t, QComboBox* c, QCheckBox* k, QCheckBox*) {
             t->setText("SET");
             c->setCurrentIndex(1);
             k->setChecked(true);
         },
         false},
        {"text typed", [](QLineEdit* t, auto*, auto*, auto*) { QTest::keyClicks(t, "TYPED"); },
         true},
        {"an entry picked by keys",
         [](auto*, QComboBox* c, auto*, auto*) { QTest::keyClick(c, Qt::Key_Down); }, true},
        {"a box ticked", [](auto*, auto*, QCheckBox* k, auto*) { k->click(); }, true},
        {"a tick that is no edit", [](auto*, auto*, auto*, QCheckBox* n) { n->click(); }, false},
    };
    TestApplication app;
    for (const Case& c : cases) {
        ScriptedMessages messages;
        FormContext context;
        context.app = &app;
        context.messages = &messages;
        cbaseform form(context);
        auto* text = new QLineEdit(&form);
        auto* list = new QComboBox(&form);
        list->addItems({"ONE", "TWO", "THREE"});
        auto* tick = new QCheckBox(&form);
        auto* filter = new QCheckBox(&form);
        cbaseform::notAnEdit(filter);
        form.show();
        // Nothing counts before the watch starts.
        QTest::keyClicks(text, "BEFORE");
        form.watchEdits();
        c.act(text, list, tick, filter);
        EXPECT_EQ(c.edited, form.hasEdits()) << c.name;
        if (c.edited) {
            messages.expect("Discard your changes and close?", torq::framework::mb::kAnswerNo);
            EXPECT_FALSE(form.mayDropEdits()) << c.name;
            messages.expect("Discard your changes and close?", torq::framework::mb::kAnswerYes);
        }
        EXPECT_TRUE(form.mayDropEdits()) << c.name;
        EXPECT_TRUE(messages.allAnswered()) << c.name;
        // Once the edit is saved or dropped, the watch is off.
        form.stopWatchingEdits();
        QTest::keyClicks(text, "AFTER");
        EXPECT_FALSE(form.hasEdits()) << c.name;
    }
}

// A grid's cells are the user's edits when they are typed into and left or
// ticked; the rows the code writes under the grid, a value typed again as it
// was, and a grid marked as no edit are not.
TEST(FormEditWatch, AGridsCellsTypedOrTickedAreEditsWhatTheCodeWritesIsNot) {
    namespace db = torq::db;
    using torq::Decimal;
    using torq::Value;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path root = dir.path().toStdString();
    db::Installation installation(root, std::make_shared<db::Catalogue>(),
                                  torq::testing::databaseOptions(root, true));
    db::Location location(installation, root / "company", true);
    TestApplication app;
    struct Case {
        const char* name;
        std::function<void(cgrid&, db::Cursor&)> act;
        bool edited;
        bool listOnly = false;  // the grid is marked as no edit
    };
    // Types `text` into cell (row, column) with keys and leaves it by Tab.
    const auto type = [](cgrid& grid, int row, int column, const char* text) {
        const QModelIndex at = grid.model()->index(row, column);
        grid.setCurrentIndex(at);
        QTest::keyClick(&grid, Qt::Key_F2);
        ctextbox* box = grid.getactivecontrol();
        ASSERT_NE(nullptr, box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    };
    const auto space = [](cgrid& grid, int row) {
        grid.setCurrentIndex(grid.model()->index(row, 0));
        QTest::keyClick(&grid, Qt::Key_Space);
    };
    const Case cases[] = {
        {"nothing done", [](cgrid&, db::Cursor&) {}, false},
        {"rows the code writes",
         [](cgrid& grid, db::Cursor& rows) {
             rows.goTop();
             rows.replace(
                 {{"c1", Value::logical(true)}, {"c2", Value::numeric(Decimal::fromInt(9))}});
             rows.append({{"c2", Value::numeric(Decimal::fromInt(3))}});
             grid.requery();
         },
         false},
        {"an amount typed again as it was", [&](cgrid& g, db::Cursor&) { type(g, 0, 1, "5"); },
         false},
        {"an amount typed", [&](cgrid& g, db::Cursor&) { type(g, 1, 1, "12.50"); }, true},
        {"a row ticked with Space", [&](cgrid& g, db::Cursor&) { space(g, 1); }, true},
        {"a refused amount", [&](cgrid& g, db::Cursor&) { type(g, 0, 1, "-1"); }, false},
        {"a list ticked to choose", [&](cgrid& g, db::Cursor&) { space(g, 1); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages messages;
        FormContext context;
        context.app = &app;
        context.messages = &messages;
        context.location = &location;
        cbaseform form(context);
        db::TableDecl decl("rows",
                           {db::FieldDecl::logical("c1"), db::FieldDecl::numeric("c2", 10, 2)});
        db::Cursor& rows = form.session()->createCursor("rows", decl);
        rows.append({{"c2", Value::numeric(Decimal::fromInt(5))}});
        rows.append({{"c2", Value::numeric(Decimal::fromInt(7))}});
        rows.goTop();
        auto* grid = new cgrid(&form);
        QList<cgridcolumn> columns(2);
        columns[0].field = "c1";
        columns[1].field = "c2";
        columns[1].refusal = [](const Value& v) {
            return v.asDecimal().sign() < 0 ? QString("below 0") : QString();
        };
        grid->setRecordSource(&rows, columns);
        if (c.listOnly) cbaseform::notAnEdit(grid);
        (new QVBoxLayout(&form))->addWidget(grid);
        form.show();
        QApplication::setActiveWindow(&form);
        grid->setFocus();
        form.watchEdits();
        c.act(*grid, rows);
        QCoreApplication::processEvents();
        EXPECT_EQ(c.edited, form.hasEdits());
        if (c.edited) {
            messages.expect("Discard your changes and close?", torq::framework::mb::kAnswerNo);
            EXPECT_FALSE(form.mayDropEdits());
        }
        EXPECT_TRUE(messages.allAnswered());
        form.release();
    }
}

#include "cbaseform_test.moc"

// After a name typed past its box's width has been refused, with the form's
// tips turned off, a click into another box takes the focus there and puts
// the notice away; what is typed next goes into the box clicked.
TEST_F(FormsTest, AClickIntoAnotherBoxAfterATooLongTextMovesTheFocusThere) {
    QtMessageService notices;
    context.messages = &notices;
    app.lshowtips = false;
    // Once as typed, and once more after a Tab has held the focus back.
    for (const bool tabbedFirst : {false, true}) {
        SCOPED_TRACE(tabbedFirst ? "after a Tab" : "as typed");
        cbaseform form(context);
        form.setModalForm(true);
        auto* layout = new QVBoxLayout(&form);
        auto* last = new ctextbox(&form);
        auto* first = new ctextbox(&form);
        last->setValueType(torq::Type::Character, 20);
        last->setRefuseOverlong(true);
        first->setValueType(torq::Type::Character, 20);
        layout->addWidget(last);
        layout->addWidget(first);
        ASSERT_TRUE(showActive(form));
        last->setFocus();
        QApplication::processEvents();
        for (const QChar k : QString("MACGILLIVRAY-SOMERSET"))
            QTest::keyClicks(QApplication::focusWidget(), k);
        QApplication::processEvents();
        const auto shownNotice = [&]() -> QLabel* {
            for (QLabel* l : form.findChildren<QLabel*>("fieldNotice"))
                if (l->isVisible()) return l;
            return nullptr;
        };
        ASSERT_NE(nullptr, shownNotice());
        EXPECT_EQ(QString("The text is longer than the 20 characters the field holds."),
                  shownNotice()->text());
        if (tabbedFirst) {
            QTest::keyClick(last, Qt::Key_Tab);
            QApplication::processEvents();
            ASSERT_TRUE(last->hasFocus());
            ASSERT_NE(nullptr, shownNotice());
        }
        QTest::mouseClick(first, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(first->hasFocus());
        EXPECT_EQ(nullptr, shownNotice());
        for (const QChar k : QString("ANNE")) QTest::keyClicks(QApplication::focusWidget(), k);
        QApplication::processEvents();
        EXPECT_EQ(QString("ANNE"), first->text().trimmed());
        EXPECT_EQ(QString("MACGILLIVRAY-SOMERSE"), last->text().trimmed());
    }
    context.messages = &messages;
}

// A form in the main window's form area, beside another, whose Name box
// reaches its right edge between two boxes as wide: a name typed past its
// width is refused with a notice within that form, just beside its box
// and over none round it (over its caption), never over the main window's
// other forms or menus.
TEST_F(FormsTest, ATooLongTextsNoticeStaysWithinItsFormInTheFormArea) {
    QtMessageService notices;
    context.messages = &notices;
    registry.add("SALESPEOPLE", [](const FormContext& c, QVariant*) -> cbaseform* {
        auto* form = new cbaseform(c);
        form->setWindowTitle("Salesperson File");
        auto* grid = new QGridLayout(form);
        int row = 0;
        for (const char* caption : {"Code", "Name", "Remark", "Deal-form number", "E-Mail"}) {
            auto* box = new ctextbox(form);
            box->setObjectName(QString("txt") + caption);
            box->setValueType(torq::Type::Character, 45);
            box->setRefuseOverlong(true);
            grid->addWidget(new QLabel(caption, form), row, 0);
            grid->addWidget(box, row++, 1);
        }
        grid->setRowStretch(row, 1);
        form->resize(620, 460);
        return form;
    });
    DoForm(context, "VENDORS");
    DoForm(context, "SALESPEOPLE");
    cbaseform* form = window.openForms().last();
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    ASSERT_NE(nullptr, frame);
    frame->move(384, 0);
    window.formArea()->setActiveSubWindow(frame);
    auto* name = form->findChild<ctextbox*>("txtName");
    name->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(name, "JOHN SMITH THE VERY LONG NAMED SALESPERSON OF THE NORTH LOT");
    QApplication::processEvents();
    QLabel* notice = nullptr;
    for (QLabel* l : window.findChildren<QLabel*>("fieldNotice"))
        if (l->isVisible()) notice = l;
    ASSERT_NE(nullptr, notice);
    EXPECT_EQ(QString("The text is longer than the 45 characters the field holds."),
              notice->text());
    const QRect inside(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    const QRect shown(notice->pos(), notice->size());
    EXPECT_TRUE(inside.contains(shown))
        << shown.x() << "," << shown.y() << " outside " << inside.x() << "," << inside.y();
    // Just beside the box, never over it nor over the boxes round it: on
    // its row over its caption (wrapped into the captions' column), or just
    // above or below it over its column.
    const QRect box(name->mapToGlobal(QPoint(0, 0)), name->size());
    EXPECT_FALSE(shown.intersects(box));
    const bool onRow = shown.top() <= box.bottom() && shown.bottom() >= box.top();
    if (onRow) {
        EXPECT_LE(std::abs(box.left() - shown.right()), 8)
            << shown.x() << "-" << shown.right() << " beside " << box.x();
    } else {
        EXPECT_LE(std::min(std::abs(box.top() - shown.bottom()),
                           std::abs(shown.top() - box.bottom())),
                  8)
            << shown.y() << "-" << shown.bottom() << " beside " << box.y() << "-" << box.bottom();
        EXPECT_TRUE(shown.left() <= box.right() && shown.right() >= box.left());
    }
    for (const char* other : {"txtCode", "txtRemark"}) {
        const QWidget* w = form->findChild<QWidget*>(other);
        EXPECT_FALSE(shown.intersects(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()))) << other;
    }
    form->release();
    window.openForms().last()->release();
    context.messages = &messages;
}

// Letters typed into a number box are dropped and the entry refused, its
// earlier value back; a click into another box still moves the focus there,
// so that a date typed next lands in the box clicked, not in the number.
TEST_F(FormsTest, AClickIntoAnotherBoxAfterLettersInANumberMovesTheFocusThere) {
    QtMessageService notices;
    context.messages = &notices;
    app.lshowtips = false;
    cbaseform form(context);
    form.setModalForm(true);
    auto* layout = new QVBoxLayout(&form);
    auto* count = new ctextbox(&form);
    auto* other = new ctextbox(&form);
    count->setValueType(torq::Type::Numeric, 3);
    count->setValue(torq::Value::numeric(torq::Decimal()));
    other->setValueType(torq::Type::Character, 20);
    layout->addWidget(count);
    layout->addWidget(other);
    ASSERT_TRUE(showActive(form));
    count->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(count, "abc");
    QTest::mouseClick(other, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "12/01/2026");
    QApplication::processEvents();
    EXPECT_EQ(QString("12/01/2026"), other->text().trimmed());
    EXPECT_EQ(torq::Value::numeric(torq::Decimal()), *count->value());
    context.messages = &messages;
}

// An impossible date is refused as its box is left, by the keyboard or by a
// click into another box alike: the focus stays on the text typed, the reason
// on the status bar, and nothing of it is taken; what is typed next mends it.
// A click on the screen's Cancel still goes through, the typing unwritten.
TEST_F(FormsTest, ARefusedDateKeepsTheFocusWhetherLeftByTheKeyboardOrByAClick) {
    QtMessageService notices;
    context.messages = &notices;
    app.lshowtips = false;
    const struct {
        const char* name;
        const char* typed;
        bool tabbedFirst;  // refused by Tab before the click
        bool click;        // left by a click into the other box, else by Tab
    } cases[] = {
        {"no such day, then a click", "02/30/2027", false, true},
        {"no such month, then a click", "13/01/2027", false, true},
        {"refused by Tab, then a click", "02/30/2027", true, true},
        {"left by Tab", "02/30/2027", false, false},
    };
    for (const auto& c : cases) {
        cbaseform form(context);
        form.setModalForm(true);
        auto* layout = new QVBoxLayout(&form);
        auto* start = new ctextbox(&form);
        auto* end = new ctextbox(&form);
        for (ctextbox* box : {start, end}) {
            box->setValueType(torq::Type::Date);
            box->setCentury(true);
            layout->addWidget(box);
        }
        const torq::Value held = torq::Value::date(torq::Date::fromYmd(2027, 1, 1));
        start->setValue(held);
        end->setValue(held);
        ASSERT_TRUE(showActive(form)) << c.name;
        start->setFocus();
        QApplication::processEvents();
        start->selectAll();
        QTest::keyClicks(start, c.typed);
        if (c.tabbedFirst) {
            QTest::keyClick(start, Qt::Key_Tab);
            QApplication::processEvents();
            ASSERT_TRUE(start->hasFocus()) << c.name;
        }
        if (c.click)
            QTest::mouseClick(end, Qt::LeftButton);
        else
            QTest::keyClick(start, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(start->hasFocus()) << c.name;
        EXPECT_FALSE(end->hasFocus()) << c.name;
        const QString said = window.statusBar()->currentMessage();
        EXPECT_TRUE(said.startsWith(QString("\"%1\" is not a date").arg(c.typed)))
            << c.name << ": " << said.toStdString();
        EXPECT_EQ(QString(c.typed), start->text()) << c.name;
        // The box clicked shows no selection: only the refused box is in use.
        EXPECT_FALSE(end->hasSelectedText()) << c.name;
        // Mended, the click goes where it was aimed.
        start->selectAll();
        QTest::keyClicks(start, "01/31/2027");
        QTest::mouseClick(end, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(end->hasFocus()) << c.name;
        ASSERT_TRUE(start->value()) << c.name;
        EXPECT_EQ(torq::Value::date(torq::Date::fromYmd(2027, 1, 31)), *start->value()) << c.name;
    }
    // The way out is never held up by a refused entry.
    cbaseform form(context);
    form.setModalForm(true);
    auto* layout = new QVBoxLayout(&form);
    auto* date = new ctextbox(&form);
    date->setValueType(torq::Type::Date);
    date->setCentury(true);
    layout->addWidget(date);
    auto* cancel = new QPushButton("Cancel", &form);
    cancel->setObjectName("cmdCancel");
    layout->addWidget(cancel);
    int cancelled = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancelled; });
    ASSERT_TRUE(showActive(form));
    date->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(date, "02/30/2027");
    QTest::mouseClick(cancel, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(1, cancelled);
    EXPECT_FALSE(date->hasFocus());
    context.messages = &messages;
}

// The refusal of a date stays on the status bar while the box holds it and
// goes once the box takes a mended date, unless the bar says something
// else by then; a later word is never cleared by that box again.
TEST_F(FormsTest, ARefusedDatesStatusTextGoesWhenTheBoxIsMended) {
    app.lshowtips = false;
    const struct {
        const char* name;
        const char* saidBetween;  // another word on the bar before the mend; none when null
        const char* saidAfter;    // a word after the mend, the box then left again
        const char* left;         // the bar at the end
    } cases[] = {
        {"mended", nullptr, nullptr, ""},
        {"another word since", "Invoice Journal: 1 page shown.", nullptr,
         "Invoice Journal: 1 page shown."},
        {"cleared once only", nullptr, "Batch 010000 posted.", "Batch 010000 posted."},
    };
    for (const auto& c : cases) {
        window.setStatusText(QString());
        cbaseform form(context);
        form.setModalForm(true);
        auto* layout = new QVBoxLayout(&form);
        auto* start = new ctextbox(&form);
        auto* end = new ctextbox(&form);
        for (ctextbox* box : {start, end}) {
            box->setValueType(torq::Type::Date);
            box->setCentury(true);
            layout->addWidget(box);
        }
        ASSERT_TRUE(showActive(form)) << c.name;
        start->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(start, "01/32/2027");
        QTest::keyClick(start, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_TRUE(start->hasFocus()) << c.name;
        EXPECT_EQ("\"01/32/2027\" is not a date: January 2027 has 31 days.",
                  window.statusBar()->currentMessage().toStdString())
            << c.name;
        if (c.saidBetween) window.setStatusText(c.saidBetween);
        start->selectAll();
        QTest::keyClicks(start, "01/31/2027");
        QTest::keyClick(start, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(end->hasFocus()) << c.name;
        if (c.saidAfter) {
            window.setStatusText(c.saidAfter);
            start->setFocus();
            QApplication::processEvents();
            QTest::keyClick(start, Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_TRUE(end->hasFocus()) << c.name;
        }
        EXPECT_EQ(std::string(c.left), window.statusBar()->currentMessage().toStdString())
            << c.name;
    }
}

// Digits typed past a number box's limit are refused key by key, the box
// keeping what fits; the refusal quotes the number as typed. It stays on
// the status bar while the box holds the amount from before (brought back
// by leaving it, by Tab or by a click into another box) and goes once an
// amount typed over it is taken.
TEST_F(FormsTest, ANumberCutAtItsDigitsIsQuotedAsTypedAndItsRefusalGoesOnceMended) {
    app.lshowtips = false;
    const std::string refusal =
        "\"12345678901234\" does not fit: at most 7 digits before the decimal point; "
        "9999999.99 is the largest value here.";
    const struct {
        const char* name;
        bool byClick;  // the cut amount left by a click into the next box, not by Tab
    } cases[] = {{"left by Tab", false}, {"left by a click", true}};
    for (const auto& c : cases) {
        window.setStatusText(QString());
        cbaseform form(context);
        form.setModalForm(true);
        auto* layout = new QVBoxLayout(&form);
        auto* amount = new ctextbox(&form);
        auto* next = new ctextbox(&form);
        for (ctextbox* box : {amount, next}) {
            box->setValueType(torq::Type::Numeric, 10, 2);
            layout->addWidget(box);
        }
        ASSERT_TRUE(showActive(form)) << c.name;
        amount->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(amount, "12345678901234");
        EXPECT_EQ(refusal, window.statusBar()->currentMessage().toStdString()) << c.name;
        if (c.byClick)
            QTest::mouseClick(next, Qt::LeftButton);
        else
            QTest::keyClick(amount, Qt::Key_Tab);
        QApplication::processEvents();
        // The amount from before is back, and the refusal is still to be read.
        EXPECT_EQ(refusal, window.statusBar()->currentMessage().toStdString()) << c.name;
        if (c.byClick) {
            EXPECT_TRUE(next->hasFocus()) << c.name;
            amount->setFocus();
            QApplication::processEvents();
        }
        ASSERT_TRUE(amount->hasFocus()) << c.name;
        amount->selectAll();
        QTest::keyClicks(amount, "600");
        QTest::keyClick(amount, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(next->hasFocus()) << c.name;
        EXPECT_EQ("", window.statusBar()->currentMessage().toStdString()) << c.name;
    }
}

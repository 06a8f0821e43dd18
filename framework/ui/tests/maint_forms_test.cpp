// The maintenance form family offscreen, over six heads and a view of them
// with one parameter: the query with criteria, the pages' events and the
// list page, the parameter-view entry form, the list form, the multi
// business-object form and the add form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/cursor_procedures.h"
#include "framework/string_table.h"
#include "framework/ui/bizobj_container.h"
#include "framework/ui/cbasemodalform.h"
#include "framework/ui/cbizobjmaintform.h"
#include "framework/ui/cbizobjretvalform.h"
#include "framework/ui/frmbizobjlist.h"
#include "framework/ui/qvxmultibizobjform.h"
#include "framework/ui/testing/when_shown.h"
#include "framework/ui/tests/support/maint_fixture.h"
#include "framework/vbizness.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::framework::ui {
namespace {

using framework::testing::MaintCompany;
using framework::testing::RequeryCounting;
using framework::testing::ScriptedMessages;
using framework::testing::TestApplication;
using framework::testing::whenShown;

std::string trim(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// A stand-in for the program's dialogs: records its title and hands back
// `answer` as soon as it shows.
class ScriptedDialog : public cbasemodalform {
  public:
    ScriptedDialog(const FormContext& c, QVariant* argument) : cbasemodalform(c) {
        if (argument && argument->typeId() == QMetaType::QVariantList) {
            const QVariantList list = argument->toList();
            for (const QVariant& v : list)
                if (v.typeId() == QMetaType::QString) titles << v.toString();
        }
        setRetVal(answer);
    }
    static inline QVariant answer;
    static inline QStringList titles;

  protected:
    void showEvent(QShowEvent* event) override {
        cbasemodalform::showEvent(event);
        QTimer::singleShot(0, this, [this] { hide(); });
    }
};

// The heads' maintenance form: a name criterion on the selection page, the
// view's key and name on the data-entry page with a child object that
// counts its requeries.
class HeadsMaintForm : public cbizobjmaintform {
  public:
    HeadsMaintForm(const FormContext& c, bool selectionPage, bool allowSelectAll)
        : cbizobjmaintform(c) {
        cToolbar.clear();
        lSavePosition = false;
        setWindowTitle("Heads");
        if (selectionPage) {
            criterion = new ctextbox(pgfBizObj->widget(0));
            criterion->setObjectName("txtName");
            criterion->cviewparameter = "pname";
            criterion->move(10, 10);
        }
        QWidget* entry = pgfBizObj->widget(pgfBizObj->getpagenumber("Data Entry") - 1);
        auto* layout = new QVBoxLayout(entry);
        head = new vbizobj(entry);
        head->setObjectName("cntHead");
        layout->addWidget(head);
        auto* inner = new QVBoxLayout(head);
        key = new ctextbox(head);
        inner->addWidget(key);
        child = new vbizobj(head);
        child->setObjectName("cntCounted");
        inner->addWidget(child);
        if (!head->start("vbizobj",
                         {{"cdataenvironment", "MfViewEnv"}, {"lAllowSelectAll", allowSelectAll}}))
            return;
        key->setControlSource(&session()->cursor("v_mf"), "v_mf.mf100");
        child->start("vbizobj",
                     {{"cdataenvironment", "MfHeadOnlyEnv"}, {"cBehavior", "RequeryCounting"}});
        child->bizobj()->lUseKeyMgr = false;
    }
    // A form without a selection page drops it once the captions are set.
    bool Init() override {
        if (!cbizobjmaintform::Init()) return false;
        if (!criterion) pgfBizObj->removePage(1);
        return true;
    }
    ctextbox* criterion = nullptr;
    ctextbox* key = nullptr;
    vbizobj* head = nullptr;
    vbizobj* child = nullptr;
};

class MaintFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        framework::testing::registerMaintClasses();
        company.emplace();
        ScriptedDialog::titles.clear();
        ScriptedDialog::answer = QVariant();
        forms.add("frmLUPicker", [](const FormContext& c, QVariant* a) -> cbaseform* {
            return new ScriptedDialog(c, a);
        });
        forms.add("frmQVXQuery", [](const FormContext& c, QVariant* a) -> cbaseform* {
            return new ScriptedDialog(c, a);
        });
        context.app = &app;
        context.messages = &messages;
        context.location = &company->location();
        context.forms = &forms;
    }
    void TearDown() override {
        for (QPointer<cbaseform>& f : opened)
            if (f && !f->isReleased()) f->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QPointer<cbaseform>& f : opened) delete f.data();
        opened.clear();
        company.reset();
    }
    template <class Form>
    Form* show(Form* form) {
        opened << form;
        EXPECT_TRUE(form->start());
        form->show();
        QApplication::setActiveWindow(form);
        (void)QTest::qWaitForWindowActive(form);
        QCoreApplication::processEvents();
        return form;
    }
    HeadsMaintForm* openMaint(bool selectionPage = true, bool allowSelectAll = false) {
        return show(new HeadsMaintForm(context, selectionPage, allowSelectAll));
    }
    static db::Cursor& viewOf(cbizobjform* form) { return *form->bizCursor(); }
    // Runs the query as the user does: the criterion typed, then Enter.
    static void enterCriterion(HeadsMaintForm* form, const QString& text) {
        form->criterion->setFocus();
        QCoreApplication::processEvents();
        form->criterion->setText(text);
        QTest::keyClick(form->criterion, Qt::Key_Return);
    }

    TestApplication app;
    ScriptedMessages messages;
    std::optional<MaintCompany> company;
    FormRegistry forms;
    FormContext context;
    QList<QPointer<cbaseform>> opened;
};

TEST_F(MaintFormTest, EnterInACriterionRunsTheQueryAndShowsTheFirstRowFound) {
    HeadsMaintForm* form = openMaint();
    ASSERT_EQ(form->selectionPage(), form->activePage());
    enterCriterion(form, "alpha");
    EXPECT_EQ(form->dataEntryPage(), form->activePage());
    EXPECT_EQ(3, viewOf(form).count());
    EXPECT_EQ("H1", trim(viewOf(form).text("mf100")));
    EXPECT_EQ("H1", form->key->text().trimmed().toStdString());
    EXPECT_TRUE(form->lHaveCriteria);
}

TEST_F(MaintFormTest, TheCriterionDecidesWhatIsRead) {
    const struct {
        const char* name;
        const char* typed;
        bool allowSelectAll;
        const char* box;  // the box shown, "" none
        int code;
        long long rows;
        bool onDataEntry;
    } cases[] = {
        {"no criterion", "", false, "MUSTENTERCRITERIA_LOC", -3, 0, false},
        {"blanks are no criterion", "   ", false, "MUSTENTERCRITERIA_LOC", -3, 0, false},
        {"no criterion, select all allowed", "", true, "", -1, 6, true},
        {"a criterion", "beta", false, "", -1, 3, true},
        {"one row", "beta 2", false, "", -5, 1, true},
        {"nothing found", "gamma", false, "NORECORDS_LOC", -4, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadsMaintForm* form = openMaint(true, c.allowSelectAll);
        if (*c.box) messages.expect(getstring(c.box), mb::kAnswerOk);
        form->criterion->setText(c.typed);
        EXPECT_EQ(c.code, form->requery());
        EXPECT_EQ(c.rows, viewOf(form).count());
        EXPECT_EQ(c.onDataEntry ? form->dataEntryPage() : form->selectionPage(),
                  form->activePage());
        EXPECT_TRUE(messages.allAnswered());
        form->release();
    }
}

TEST_F(MaintFormTest, AQueryRunFromTheListPageStaysThere) {
    HeadsMaintForm* form = openMaint(true, true);
    ASSERT_EQ(-1, form->requery());
    form->activatePage(form->listPage());
    ASSERT_EQ(form->listPage(), form->activePage());
    form->criterion->setText("beta");
    EXPECT_EQ(-1, form->requery());
    EXPECT_EQ(form->listPage(), form->activePage());
    EXPECT_EQ(3, viewOf(form).count());
}

TEST_F(MaintFormTest, APickOnTheListRequeriesTheChildrenAndNoPickDoesNot) {
    HeadsMaintForm* form = openMaint(true, true);
    ASSERT_EQ(-1, form->requery());
    form->activatePage(form->listPage());
    RequeryCounting::requeries = 0;
    form->activatePage(form->dataEntryPage());
    EXPECT_EQ(0, RequeryCounting::requeries);

    form->activatePage(form->listPage());
    cgrid* list = form->grdList;
    ASSERT_EQ(6, list->model()->rowCount());
    list->setFocus();
    list->setCurrentIndex(list->model()->index(4, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(form->dataEntryPage(), form->activePage());
    EXPECT_EQ("H5", form->key->text().trimmed().toStdString());
    EXPECT_EQ(1, RequeryCounting::requeries);
}

TEST_F(MaintFormTest, TheListCommandShowsTheListPageAndNoPicker) {
    HeadsMaintForm* form = openMaint(true, true);
    ASSERT_EQ(-1, form->requery());
    form->perform(FormOp::List);
    EXPECT_EQ(form->listPage(), form->activePage());
    EXPECT_TRUE(ScriptedDialog::titles.isEmpty());
}

TEST_F(MaintFormTest, WithoutASelectionPageAnEmptyListGoesBackToPageOne) {
    HeadsMaintForm* form = openMaint(false);
    ASSERT_EQ(0, form->selectionPage());
    ASSERT_EQ(2, form->listPage());
    messages.expect(getstring("NORECORDSTOLIST_LOC"), mb::kAnswerOk);
    form->activatePage(form->listPage());
    EXPECT_EQ(1, form->activePage());
}

TEST_F(MaintFormTest, CancellingTheOnlyNewRowOfAnEmptyViewReturnsToTheSelectionPage) {
    HeadsMaintForm* form = openMaint();
    messages.expect(getstring("NORECORDS_LOC"), mb::kAnswerOk);
    form->criterion->setText("gamma");
    ASSERT_EQ(-4, form->requery());
    ASSERT_EQ(0, form->New());
    EXPECT_EQ(form->dataEntryPage(), form->activePage());
    EXPECT_EQ(0, form->cancel());
    EXPECT_FALSE(form->isReleased());
    EXPECT_EQ(form->selectionPage(), form->activePage());
}

TEST_F(MaintFormTest, TheExecuteButtonComesLastInTheTabOrder) {
    HeadsMaintForm* form = openMaint();
    auto* second = new ctextbox(form->pgfBizObj->widget(0));
    second->cviewparameter = "other";
    messages.expect(getstring("NOCRITERIA_ASKTOADD_LOC"), mb::kAnswerNo);
    form->activatePage(form->dataEntryPage());
    ASSERT_EQ(form->selectionPage(), form->activePage());
    EXPECT_EQ(form->cmdExecuteQuery, second->nextInFocusChain());
}

// --- the parameter-view entry form -----------------------------------------------------

class HeadsEntryForm : public frmqvxparamviewentry {
  public:
    explicit HeadsEntryForm(const FormContext& c) : frmqvxparamviewentry(c) {
        cToolbar.clear();
        lSavePosition = false;
        setWindowTitle("Entry");
        auto* head = new vbizobj(pgfBizObj->widget(1));
        head->setObjectName("cntHead");
        head->start("vbizobj", {{"cdataenvironment", "MfViewEnv"}, {"lAllowSelectAll", true}});
    }
};

TEST_F(MaintFormTest, TheEntryFormHasTwoPagesAndItsListOpensThePicker) {
    auto* form = show(new HeadsEntryForm(context));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(2, form->pgfBizObj->count());
    EXPECT_EQ(0, form->listPage());
    EXPECT_EQ(-1, form->requery());
    EXPECT_EQ(form->dataEntryPage(), form->activePage());
    form->list();
    EXPECT_EQ(QStringList({"Entry - Listing"}), ScriptedDialog::titles);
}

// --- the list form ------------------------------------------------------------------------------

class HeadsListForm : public frmbizobjlist {
  public:
    explicit HeadsListForm(const FormContext& c) : frmbizobjlist(c) {
        cToolbar.clear();
        lSavePosition = false;
        auto* layout = new QVBoxLayout(pagDataEntry);
        auto* head = new vbizobj(pagDataEntry);
        head->setObjectName("cntHead");
        layout->addWidget(head);
        auto* inner = new QVBoxLayout(head);
        name = new ctextbox(head);
        inner->addWidget(name);
        head->start("vbizobj", {{"cdataenvironment", "MfHeadOnlyEnv"}});
        name->setControlSource(&session()->cursor("mf001"), "mf001.mf101");
    }
    ctextbox* name;
};

TEST_F(MaintFormTest, TheListFormAsksToSaveOnEnteringTheList) {
    const struct {
        const char* name;
        const char* typed;
        int answer;
        std::vector<QString> boxes;
        bool onList;
        const char* stored;
        bool pending;
    } cases[] = {
        {"No discards", "renamed", mb::kAnswerNo, {}, true, "alpha 1", false},
        {"Yes saves", "renamed", mb::kAnswerYes, {}, true, "renamed", false},
        {"Yes with a failing save",
         "BAD",
         mb::kAnswerYes,
         {"Name BAD is refused."},
         false,
         "alpha 1",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        company.emplace();
        context.location = &company->location();
        auto* form = show(new HeadsListForm(context));
        form->session()->cursor("mf001").replace("mf101", Value::character(c.typed));
        messages.expect(getstring("SAVECHANGES_LOC"), c.answer);
        for (const QString& box : c.boxes) messages.expect(box, mb::kAnswerOk);
        form->activatePage(form->listPage());
        EXPECT_EQ(c.onList ? form->listPage() : form->dataEntryPage(), form->activePage());
        EXPECT_EQ(c.stored, company->storedName("H1"));
        EXPECT_EQ(c.pending, form->ischanged());
        EXPECT_TRUE(messages.allAnswered());
        if (c.pending) form->session()->cursor("mf001").revertBuffer(db::BufferedRows::All);
        form->release();
        delete form;
    }
}

TEST_F(MaintFormTest, NewFromTheListPageShowsTheDataEntryPageFirst) {
    auto* form = show(new HeadsListForm(context));
    form->activatePage(form->listPage());
    ASSERT_EQ(form->listPage(), form->activePage());
    EXPECT_EQ(0, form->New());
    EXPECT_EQ(form->dataEntryPage(), form->activePage());
    EXPECT_TRUE(IsAdding(*form->session(), "mf001"));
    EXPECT_EQ(0, form->cancel());
}

// --- the multi business-object form ----------------------------------------------------------

class TwoObjectsForm : public qvxmultibizobjform {
  public:
    TwoObjectsForm(const FormContext& c, bool pages) : qvxmultibizobjform(c) {
        cToolbar.clear();
        lSavePosition = false;
        setWindowTitle("Objects");
        cSearchForm = "frmQVXQuery";
        if (!pages) {
            auto* only = new vbizobj(this);
            only->setObjectName("cntHeads");
            only->start("vbizobj", {{"cdataenvironment", "MfHeadOnlyEnv"}});
            return;
        }
        QWidget* first = pgfBusinessObjects->addPage("\\<Heads");
        QWidget* second = pgfBusinessObjects->addPage("\\<Lines");
        heads = new vbizobj(first);
        heads->setObjectName("cntHeads");
        heads->start("vbizobj", {{"cdataenvironment", "MfHeadOnlyEnv"}});
        lines = new vbizobj(second);
        lines->setObjectName("cntLines");
        lines->start("vbizobj", {{"cdataenvironment", "MfLineEnv"}});
    }
    vbizobj* heads = nullptr;
    vbizobj* lines = nullptr;
};

TEST_F(MaintFormTest, SearchIsTitledByThePageInFrontAndFiltersItsCursor) {
    auto* form = show(new TwoObjectsForm(context, true));
    EXPECT_EQ(2, form->bizObjs().size());
    EXPECT_EQ(form->heads->bizobj(), form->currentBizObj());
    form->pgfBusinessObjects->setCurrentIndex(1);
    ASSERT_EQ(form->lines->bizobj(), form->currentBizObj());
    ScriptedDialog::answer = QString("mf200 = '003'");
    form->search();
    EXPECT_EQ(QStringList({"Lines - Search"}), ScriptedDialog::titles);
    EXPECT_EQ(QStringList({"1 Records Found"}), messages.notices);
    EXPECT_EQ(1, form->session()->cursor("mf002").count());
    EXPECT_EQ(6, form->session()->cursor("mf001").count());
}

TEST_F(MaintFormTest, WithoutPagesTheDialogsTakeTheCaptionWithoutItsNumber) {
    auto* form = show(new TwoObjectsForm(context, false));
    ASSERT_EQ(0, form->pgfBusinessObjects->count());
    ASSERT_NE("Objects", form->windowTitle().toStdString());  // numbered
    EXPECT_EQ("Objects", form->getutilitycaption().toStdString());
}

// --- the add form
// ----------------------------------------------------------------------------------

class HeadAddForm : public cbizobjaddform {
  public:
    HeadAddForm(const FormContext& c, QVariant*) : cbizobjaddform(c) {
        lSavePosition = false;
        auto* layout = new QVBoxLayout(this);
        auto* head = new vbizobj(this);
        head->setObjectName("cntHead");
        layout->addWidget(head);
        layout->addWidget(cmdOK);
        layout->addWidget(cmdCancel);
        head->start("vbizobj", {{"cdataenvironment", "MfHeadOnlyEnv"}});
    }
    db::Cursor& heads() { return session()->cursor("mf001"); }
    // The dialog starts its row as it is first activated, which may come
    // after it shows.
    bool waitForNewRow() {
        for (int i = 0; i < 400 && !IsAdding(*session(), "mf001"); ++i) QTest::qWait(5);
        return IsAdding(*session(), "mf001");
    }
    void fill(const char* key, const char* name) {
        heads().replace("mf100", Value::character(key));
        heads().replace("mf101", Value::character(name));
        heads().replace("cid", Value::character(std::string("ID-") + key));
    }
};

TEST_F(MaintFormTest, TheAddFormReturnsTheNewIdEmptyOnCancelAndStaysOnAFailedSave) {
    forms.add("HEADADD", [](const FormContext& c, QVariant* a) -> cbaseform* {
        return new HeadAddForm(c, a);
    });
    whenShown<cbizobjaddform>([](cbizobjaddform& form) {
        auto& f = static_cast<HeadAddForm&>(form);
        EXPECT_TRUE(f.waitForNewRow());
        f.fill("H7", "seven");
        f.cmdOK->click();
    });
    EXPECT_EQ("ID-H7", DoForm(context, "HEADADD").toString().toStdString());
    EXPECT_EQ("seven", company->storedName("H7"));

    whenShown<cbizobjaddform>([](cbizobjaddform& form) {
        auto& f = static_cast<HeadAddForm&>(form);
        EXPECT_TRUE(f.waitForNewRow());
        f.fill("H8", "eight");
        f.cmdCancel->click();
    });
    const QVariant cancelled = DoForm(context, "HEADADD");
    EXPECT_EQ(QMetaType::QString, cancelled.typeId());
    EXPECT_TRUE(cancelled.toString().isEmpty());
    EXPECT_EQ("<none>", company->storedName("H8"));

    // Esc is Cancel: a row typed into is not saved on the way out.
    whenShown<cbizobjaddform>([](cbizobjaddform& form) {
        auto& f = static_cast<HeadAddForm&>(form);
        EXPECT_TRUE(f.waitForNewRow());
        f.fill("H8", "eight");
        f.chg_record = true;
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    EXPECT_TRUE(DoForm(context, "HEADADD").toString().isEmpty());
    EXPECT_EQ("<none>", company->storedName("H8"));

    bool stayed = false;
    whenShown<cbizobjaddform>([this, &stayed](cbizobjaddform& form) {
        auto& f = static_cast<HeadAddForm&>(form);
        EXPECT_TRUE(f.waitForNewRow());
        f.fill("H9", "BAD");
        messages.expect("Name BAD is refused.", mb::kAnswerOk);
        f.cmdOK->click();
        stayed = f.isVisible() && IsAdding(*f.session(), "mf001") &&
                 trim(f.heads().text("mf101")) == "BAD";
        f.heads().replace("mf101", Value::character("nine"));
        f.cmdOK->click();
    });
    EXPECT_EQ("ID-H9", DoForm(context, "HEADADD").toString().toStdString());
    EXPECT_TRUE(stayed);
    EXPECT_EQ("nine", company->storedName("H9"));
}

}  // namespace
}  // namespace torq::framework::ui

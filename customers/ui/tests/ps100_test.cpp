// The deal-form catalogue screen and its two maintenance forms: the rows in
// tag order, offsets editable on page code "*" only, each cell in the shared
// table as it is left, the empty location list's message once, and the
// maintenance forms' choice of program, own rows and discard question.
#include "customers/ui/ps100.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

#include "customers/deal_form_catalogue.h"
#include "customers/deal_form_programs.h"
#include "customers/ui/ps001_maintenance.h"
#include "customers/ui/tests/support/deal_form_fixture.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/testing/layout_check.h"
#include "framework/ui/testing/status_bar.h"
#include "framework/result_codes.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::customers::ui {
namespace {

using namespace customers::ui::testing;
namespace mb = framework::mb;
using framework::ui::cgrid;

// The status bar outlives the forms, which speak to it as they close.
struct StatusBar {
    framework::testing::StatusBarHost status;
};

class CatalogueScreenTest : protected StatusBar, public DealFormTest {
  protected:
    CatalogueScreenTest() {
        registerDealFormCatalogue(forms);
        context.host = &status;
        app.appGlobals.gcid = "SALES";
        company.add("de_setup", {});
    }
    long long form(const char* name, const char* type, const char* page, int top = 0, int left = 0,
                   bool marked = false) {
        return company.add("ps001", {{"ps101", text(name)},
                                     {"ps102", Value::logical(marked)},
                                     {"ps103", text(type)},
                                     {"ps104", text("PS6011.PRG")},
                                     {"ps106", text(page)},
                                     {"ps109", number(top)},
                                     {"ps110", number(left)}});
    }
    std::vector<std::string> column(cgrid* grid, int column) {
        std::vector<std::string> out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out.push_back(
                grid->model()->index(r, column).data().toString().trimmed().toStdString());
        return out;
    }
    bool enter(cgrid* grid, int row, int column) {
        auto* model = grid->model();
        grid->setCurrentIndex(model->index(row, 0));
        grid->setCurrentIndex(model->index(row, column - 1));
        return bool(model->flags(model->index(row, column - 1)) & Qt::ItemIsEditable);
    }
    void typeIntoCell(cgrid* grid, int row, int column, const QString& typed) {
        ASSERT_TRUE(enter(grid, row, column));
        const QModelIndex index = grid->model()->index(row, column - 1);
        grid->edit(index);
        framework::ui::ctextbox* box = grid->getactivecontrol();
        ASSERT_NE(nullptr, box);
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    Value storedAt(const char* table, long long recno, const char* field) {
        auto reader = company.newSession();
        db::Cursor& c = reader->use(table);
        c.go(recno);
        return c.value(field);
    }
};

TEST_F(CatalogueScreenTest, ListsEveryRowInTypeOrderWithItsFiveColumnsAndFitsTheScreen) {
    form("Transfer Form - Deal Vehicle", "Other", "*", 3, 5, true);
    form("Purchase Agreement", "Purchase Agreement", "");
    form("Wholesale", "<Wholesale Agreement>", "*", 1, 2);
    auto* f = open<frm_ps001>("misc/ps100", {});
    ASSERT_NE(nullptr, f);
    EXPECT_EQ("Form Selection", f->windowTitle().toStdString());
    cgrid* g = f->grdForms;
    ASSERT_EQ(5, g->columnCount());
    QStringList headers;
    for (int c = 1; c <= 5; ++c) headers << g->column(c).header;
    EXPECT_EQ(QStringList({"", "Form Name", "Type", "Top of Form", "Left Margin"}), headers);
    EXPECT_EQ((std::vector<std::string>{"Wholesale", "Transfer Form - Deal Vehicle",
                                        "Purchase Agreement"}),
              column(g, 1));
    EXPECT_EQ((std::vector<std::string>{"1", "3", "0"}), column(g, 3));
    EXPECT_EQ(Qt::Checked, g->model()->index(1, 0).data(Qt::CheckStateRole).toInt());
    EXPECT_EQ(Qt::Unchecked, g->model()->index(0, 0).data(Qt::CheckStateRole).toInt());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ("", framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n"));
}

// Opened from the menu the screen only offers forms: it says so where the
// list starts and on the status bar, and where a deal's forms are printed.
TEST_F(CatalogueScreenTest, OpenedFromTheMenuItSaysWhatItsTicksDoAndWhereADealsFormsPrint) {
    form("Purchase Agreement", "Purchase Agreement", "", 0, 0, true);
    auto* f = open<frm_ps001>("misc/ps100", {});
    ASSERT_NE(nullptr, f);
    auto* hint = f->findChild<QLabel*>("lblHint");
    ASSERT_NE(nullptr, hint);
    EXPECT_TRUE(hint->isVisible());
    const QString said =
        "Tick a form to offer it for printing. A deal's forms are printed from the deal: "
        "Sales > Customer and Deal Master File, page Deal, Forms...";
    EXPECT_EQ(said, hint->text());
    EXPECT_EQ(said, status.status);
    EXPECT_EQ("", framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768)).join("\n"));
    EXPECT_EQ(QString(), framework::testing::formAreaShortfall(*f));
}

TEST_F(CatalogueScreenTest, OffsetsAreEditableOnPageCodeStarOnlyAndReadOnlyOnesAreLightYellow) {
    const struct {
        const char* page;
        bool editable;
    } rows[] = {{"*", true}, {"", false}, {"+", false}, {"A", false}, {"d", false}};
    for (const auto& r : rows) form(r.page, "Other", r.page);
    auto* f = open<frm_ps001>("misc/ps100", {});
    ASSERT_NE(nullptr, f);
    cgrid* g = f->grdForms;
    for (int row = 0; row < 5; ++row) {
        const std::string page = column(g, 1)[size_t(row)];
        const bool editable = page == "*";
        for (int c : {4, 5}) {
            EXPECT_EQ(editable, enter(g, row, c)) << "page '" << page << "' column " << c;
            const QColor colour =
                g->model()->index(row, c - 1).data(Qt::BackgroundRole).value<QColor>();
            EXPECT_EQ(editable ? QColor(255, 255, 255) : QColor(255, 255, 192), colour) << page;
        }
        EXPECT_FALSE(enter(g, row, 2));  // the name and type are never typed over
        EXPECT_FALSE(enter(g, row, 3));
    }
}

TEST_F(CatalogueScreenTest, EachCellIsInTheSharedTableAsSoonAsItIsLeftAndTheStatusBarSaysSo) {
    const long long recno = form("Vehicle Identification Strip", "Other", "*");
    auto* f = open<frm_ps001>("misc/ps100", {});
    ASSERT_NE(nullptr, f);
    cgrid* g = f->grdForms;
    typeIntoCell(g, 0, 4, "7");
    EXPECT_EQ(Decimal::fromInt(7), storedAt("ps001", recno, "ps109").asDecimal());
    EXPECT_EQ("Vehicle Identification Strip: top of form 7", status.status.toStdString());
    typeIntoCell(g, 0, 5, "2");
    EXPECT_EQ(Decimal::fromInt(2), storedAt("ps001", recno, "ps110").asDecimal());
    EXPECT_TRUE(g->model()->setData(g->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(storedAt("ps001", recno, "ps102").asBool());
    EXPECT_EQ("Vehicle Identification Strip is offered for printing", status.status.toStdString());
    EXPECT_TRUE(g->model()->setData(g->model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(storedAt("ps001", recno, "ps102").asBool());
    // No row is left locked for the other users.
    auto other = company.newSession();
    db::Cursor& c = other->use("ps001");
    c.go(recno);
    EXPECT_TRUE(c.lock());
}

TEST_F(CatalogueScreenTest, WithAnEmptyLocationListTheMessageIsShownOnceAndTheScreenOpens) {
    {
        auto writer = company.newSession();
        writer->use("de_setup", "zap", db::OpenMode::Exclusive).zap();
    }
    form("Purchase Agreement", "Purchase Agreement", "");
    messages.expect("Please ensure that your CONNECT information in SETUP is properly defined",
                    mb::kAnswerOk);
    auto* f = open<frm_ps001>("misc/ps100", {});
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(1u, messages.shown.size());
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ((std::vector<std::string>{"Purchase Agreement"}), column(f->grdForms, 1));
}

// --- the maintenance forms ---------------------------------------------------------

TEST_F(CatalogueScreenTest, TheCatalogueFormOffersTheKnownProgramsOnlyAndOpensForAnAdministrator) {
    app.appGlobals.gcid = "CLERK";
    messages.expect("Only an administrator may change the deal form catalogue.", mb::kAnswerOk);
    EXPECT_EQ(nullptr, open<PS001FORM>("PS001FORM", {}));
    EXPECT_TRUE(messages.allAnswered());

    app.appGlobals.gcid = "SUPERVISOR";
    addShippedForms(company.session());
    auto* f = open<PS001FORM>("PS001FORM", {});
    ASSERT_NE(nullptr, f);
    auto* program = qobject_cast<QComboBox*>(f->control("ps104"));
    ASSERT_NE(nullptr, program);
    QStringList offered;
    for (int i = 0; i < program->count(); ++i) offered << program->itemText(i);
    QStringList names;
    for (const std::string& n : registeredDealForms()) names << QString::fromStdString(n);
    EXPECT_EQ(names, offered);
    EXPECT_FALSE(program->isEditable());
    EXPECT_EQ(6, f->grdList->model()->rowCount());
    const QStringList faults = framework::testing::layoutFaults(f, f, QRect(0, 0, 1024, 768));
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

TEST_F(CatalogueScreenTest, TheCatalogueFormRefusesAnUnknownProgramAndExtraPagesWithoutOne) {
    app.appGlobals.gcid = "SUPERVISOR";
    const struct {
        const char* program;
        const char* page;
        const char* refusal;  // "" saves
    } cases[] = {
        {"PS6011.PRG", "*", ""},
        {"ps6020.prg", "c", ""},
        {"PS1000", "", ""},
        {"PS1000", "B", "A form with extra pages needs a form program, not a layout."},
        {"../PS6011.PRG", "*", "Choose the form program or layout from the list."},
        {"NOTOURS.PRG", "+", "Choose the form program or layout from the list."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const long long recno = form("A form", "Other", c.page);
        {
            auto writer = company.newSession();
            db::Cursor& ps = writer->use("ps001");
            ps.go(recno);
            ps.replace("ps104", c.program);
        }
        auto* f = open<PS001FORM>("PS001FORM", {});
        ASSERT_NE(nullptr, f);
        ASSERT_TRUE(f->openRecord(recno));
        f->cursor()->replace("ps111", "D-1");
        if (*c.refusal) messages.expect(c.refusal, mb::kAnswerOk);
        EXPECT_EQ(!*c.refusal, f->saveClicked());
        EXPECT_EQ(*c.refusal ? "" : "D-1",
                  utf8::trimmed(storedAt("ps001", recno, "ps111").asString()));
        EXPECT_TRUE(messages.allAnswered());
        f->cancel();
        f->release();
    }
}

TEST_F(CatalogueScreenTest, TheOffsetsFormShowsAndAddsTheUsersOwnRowsOnly) {
    form("Transfer Form - Deal Vehicle", "Other", "*");
    form("Purchase Agreement", "Purchase Agreement", "");
    company.add("ps001x", {{"ps100", text(kCompany)},
                           {"ps1a0", text("OTHER")},
                           {"ps101", text("Transfer Form - Deal Vehicle")},
                           {"ps109", number(9)}});
    company.add("ps001x", {{"ps100", text(kOtherCompany)},
                           {"ps1a0", text("SALES")},
                           {"ps101", text("Transfer Form - Deal Vehicle")},
                           {"ps109", number(8)}});
    auto* f = open<PS001XFORM>("PS001XFORM", {});
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(0, f->grdList->model()->rowCount());
    auto* name = qobject_cast<QComboBox*>(f->control("ps101"));
    ASSERT_NE(nullptr, name);
    name->showPopup();  // the names are read as the list opens
    name->hidePopup();
    ASSERT_EQ(1, name->count());  // the layout without a page code prints without offsets
    EXPECT_EQ("Transfer Form - Deal Vehicle", name->itemText(0).toStdString());
    ASSERT_TRUE(f->cursor()->isAdding());
    f->cursor()->replace("ps101", "Transfer Form - Deal Vehicle");
    f->cursor()->replace("ps109", 5LL);
    f->showRow();
    ASSERT_TRUE(f->saveClicked());
    EXPECT_EQ(1, f->grdList->model()->rowCount());
    auto reader = company.newSession();
    EXPECT_EQ((FormOffsets{5, 0}),
              userFormOffsets(*reader, kCompany, "SALES", "Transfer Form - Deal Vehicle", {1, 1}));
    EXPECT_EQ((FormOffsets{9, 0}),
              userFormOffsets(*reader, kCompany, "OTHER", "Transfer Form - Deal Vehicle", {1, 1}));
    // A second row of the same form is refused.
    ASSERT_TRUE(f->newClicked());
    f->cursor()->replace("ps101", "Transfer Form - Deal Vehicle");
    messages.expect("You have offsets for this form already.", mb::kAnswerOk);
    EXPECT_FALSE(f->saveClicked());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(CatalogueScreenTest, OpeningAnotherListedRowAsksBeforeDroppingAnEdit) {
    app.appGlobals.gcid = "SUPERVISOR";
    const long long first = form("First", "Other", "*");
    const long long second = form("Second", "Other", "*");
    auto* f = open<PS001FORM>("PS001FORM", {});
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(first, f->cursor()->recno());
    auto* box = qobject_cast<QLineEdit*>(f->control("ps111"));
    ASSERT_NE(nullptr, box);
    box->setFocus();
    QTest::keyClicks(box, "D-77");
    messages.expect("DISCARD THE CHANGES MADE TO THIS FORM?", mb::kAnswerNo);
    EXPECT_FALSE(f->openListed(1));
    EXPECT_EQ(first, f->cursor()->recno());
    messages.expect("DISCARD THE CHANGES MADE TO THIS FORM?", mb::kAnswerYes);
    EXPECT_TRUE(f->openListed(1));
    EXPECT_EQ(second, f->cursor()->recno());
    EXPECT_EQ("", utf8::trimmed(storedAt("ps001", first, "ps111").asString()));
    EXPECT_TRUE(messages.allAnswered());
    // Without an edit nothing is asked.
    EXPECT_TRUE(f->openListed(0));
    EXPECT_EQ(first, f->cursor()->recno());
}

// The fields follow the highlighted row however it moves, and the
// highlight follows the fields: a click or an arrow key opens the row
// highlighted; the toolbar's arrows move the highlight with the row; a
// move refused keeps the highlight on the row the fields show. Save then
// stores the row the user sees.
TEST_F(CatalogueScreenTest, TheFieldsFollowTheHighlightedRowWhicheverWayItMoves) {
    app.appGlobals.gcid = "SUPERVISOR";
    const long long first = form("First", "Other", "*");
    const long long second = form("Second", "Other", "*");
    const long long third = form("Third", "Other", "*");
    auto* f = open<PS001FORM>("PS001FORM", {});
    ASSERT_NE(nullptr, f);
    cgrid* list = f->grdList;
    const auto highlighted = [&] { return list->currentListRow() ? list->currentListRow()->id : 0; };
    ASSERT_EQ(first, f->cursor()->recno());
    EXPECT_EQ(first, highlighted());
    // A click, then the arrow key, on the list.
    list->setCurrentIndex(list->model()->index(1, 0));
    EXPECT_EQ(second, f->cursor()->recno());
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(third, f->cursor()->recno());
    EXPECT_EQ(third, highlighted());
    // The toolbar's arrows.
    f->perform(framework::ui::FormOp::First);
    EXPECT_EQ(first, f->cursor()->recno());
    EXPECT_EQ(first, highlighted());
    f->perform(framework::ui::FormOp::Next);
    EXPECT_EQ(second, highlighted());
    // An edit, and No to dropping it: the highlight goes back to its row.
    auto* box = qobject_cast<QLineEdit*>(f->control("ps111"));
    box->setFocus();
    QTest::keyClicks(box, "D-77");
    messages.expect("DISCARD THE CHANGES MADE TO THIS FORM?", mb::kAnswerNo);
    list->setCurrentIndex(list->model()->index(2, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(second, f->cursor()->recno());
    EXPECT_EQ(second, highlighted());
    ASSERT_EQ(framework::result::kDone, f->perform(framework::ui::FormOp::Save));
    EXPECT_EQ("D-77", utf8::trimmed(storedAt("ps001", second, "ps111").asString()));
    EXPECT_EQ("", utf8::trimmed(storedAt("ps001", third, "ps111").asString()));
    EXPECT_EQ(second, highlighted());
}

}  // namespace
}  // namespace torq::customers::ui

// The incremental combo box over an indexed 10,000-row customer table and
// the grid that orders by a column's tag and puts the former order back.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "framework/ui/testing/printers.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/testing/test_database.h"

#include "framework/environment.h"
#include "framework/string_table.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/cifcombobox.h"
#include "framework/ui/csetordergrid.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

using namespace torq;
using namespace torq::framework::ui;
using torq::framework::getstring;
using torq::framework::testing::ScriptedMessages;

namespace {

// cu101 number, cu1020 a field whose name starts with the name field's,
// cu102 name, cu103 unindexed. The tag on cu1020 comes before the name's.
class SearchControlsTest : public ::testing::Test {
  protected:
    // Builds the company's tables once for the whole suite. Nothing puts the rows back between
    // tests, so a test that changes one must not upset what the others read.
    static void SetUpTestSuite() {
        using F = db::FieldDecl;
        auto c = std::make_shared<db::Catalogue>();
        // The third tag is named after the name field but orders by name and then number, so equal
        // names would still have a fixed order. cu103 gets no tag, for the cases that need an
        // unindexed field.
        c->declare(db::DatabaseKind::Company,
                   {"cu001",
                    {F::character("cu101", 6), F::character("cu1020", 10),
                     F::character("cu102", 20), F::character("cu103", 10)},
                    {{"cu101", "cu101"}, {"cu1020", "cu1020"}, {"cu102", "cu102 + cu101"}}});
        c->declare(db::DatabaseKind::Company, {"ro001", {F::character("ro154", 6)}, {}});
        dir = new QTemporaryDir;
        const std::filesystem::path root = dir->path().toStdString();
        installation = new db::Installation(root, c, torq::testing::databaseOptions(root, true));
        location = new db::Location(installation->location(root / "COMPANY", true));
        db::Session seed(*location);
        db::Cursor& cu = seed.use("cu001");
        // One transaction spans the 10,000 appends and the ro001 row, and the commit below ends
        // it.
        db::Session::Transaction unit(seed);
        // Names run backwards against the numbers, so the orders differ.
        for (int i = 1; i <= 10000; ++i) {
            // Zero padding makes character order agree with number order. Row 11 gets number
            // 000011 and name 10001 - 11 = NAME09990; row 10000 gets the first name, NAME00001.
            const std::string number = QString("%1").arg(i, 6, 10, QChar('0')).toStdString();
            const std::string name =
                QString("NAME%1").arg(10001 - i, 5, 10, QChar('0')).toStdString();
            cu.append({{"cu101", Value::character(number)},
                       {"cu1020", Value::character("Z" + number)},
                       {"cu102", Value::character(name)},
                       {"cu103", Value::character(std::to_string(i % 7))}});
        }
        // The stored key that the bound combo starts from; number 100 carries the name NAME09901.
        seed.use("ro001").append({{"ro154", Value::character("000100")}});
        unit.commit();
    }
    static void TearDownTestSuite() {
        // Freed in the reverse of the order they were made: the location came from the
        // installation, and the folder goes last because the database files lie in it.
        delete location;
        delete installation;
        delete dir;
    }

    // A new session for each test starts with no table open and no order set. It is optional
    // because a session needs the location, which is a static made by the suite's set-up.
    void SetUp() override { session.emplace(*location); }

    // A widget gets keyboard focus once its window is active, so tests that type into a combo or
    // rely on leaving it call this before setFocus.
    void activate() {
        page.show();
        QApplication::setActiveWindow(&page);
        (void)QTest::qWaitForWindowActive(&page);
    }

    static QTemporaryDir* dir;
    static db::Installation* installation;
    static db::Location* location;
    std::optional<db::Session> session;
    // Declared after the session and so destroyed before it: controls owned by the page are gone
    // before the session they read from closes.
    QWidget page;
};

QTemporaryDir* SearchControlsTest::dir = nullptr;
db::Installation* SearchControlsTest::installation = nullptr;
db::Location* SearchControlsTest::location = nullptr;

}  // namespace

// init takes the alias from the FROM table and the field from the first column, and looks for a
// tag of that field's name unless ctag gives one, trimmed of blanks. Alias and field are filled in
// even when the tag or the table is missing, but stay empty for a second statement or an empty
// source.
TEST_F(SearchControlsTest, ComboReadsAliasFieldAndTagFromTheRowSource) {
    struct Case {
        const char* rowSource;
        const char* tag;
        bool initialised;
        const char* alias;
        const char* field;
    } cases[] = {
        {"SELECT cu102, cu101 FROM cu001", "", true, "cu001", "cu001.cu102"},
        {"select cu001.cu102,cu101 from cu001 order by cu102", "", true, "cu001", "cu001.cu102"},
        {"SELECT cu101, cu102 FROM cu001", " cu101 ", true, "cu001", "cu001.cu101"},
        {"SELECT cu103, cu101 FROM cu001", "", false, "cu001", "cu001.cu103"},  // no such tag
        {"SELECT cu102, cu101 FROM cu001; DELETE FROM cu001", "", false, "", ""},
        {"SELECT cu102, cu101 FROM nosuch", "", false, "nosuch", "nosuch.cu102"},
        {"", "", false, "", ""},
    };
    for (const Case& c : cases) {
        // Not passed to the combo, yet it collects the combo's notices while it lives. A new one
        // for each case keeps notices from adding up.
        ScriptedMessages messages;
        cifcombobox combo(&page);
        // The row source and tag are set before init, which reads them.
        combo.rowSource = c.rowSource;
        combo.ctag = c.tag;
        EXPECT_EQ(c.initialised, combo.init(&*session)) << c.rowSource;
        EXPECT_EQ(c.initialised, combo.linitialized);
        EXPECT_EQ(QString(c.alias), combo.calias) << c.rowSource;
        EXPECT_EQ(QString(c.field), combo.cfield) << c.rowSource;
        if (QString(c.rowSource) == "SELECT cu103, cu101 FROM cu001") {
            ASSERT_EQ(1, messages.notices.size());
            EXPECT_EQ(getstring("TAGNOTFOUND_LOC") + "\ncu103", messages.notices[0]);
        }
    }
}

TEST_F(SearchControlsTest, ComboFindsByTypedPrefixAndSelectsTheRest) {
    // Owned by the page, which deletes it.
    cifcombobox* combo = new cifcombobox(&page);
    new QLineEdit(&page);
    combo->rowSource = "SELECT cu102, cu101 FROM cu001";
    ASSERT_TRUE(combo->init(&*session));
    activate();
    combo->setFocus();
    // Typed in lower case but searched in upper case, as the names are stored.
    QTest::keyClicks(combo, "name0999");
    EXPECT_EQ("NAME0999", combo->csearchstring);
    EXPECT_EQ("NAME09990", combo->currentText());
    // Ten names start with NAME0999 and the first in name order, NAME09990, is shown. The eight
    // typed letters stay in front of the cursor and the completed "0" is selected, so the next key
    // replaces it.
    EXPECT_EQ("0", combo->lineEdit()->selectedText());
    EXPECT_EQ(8, combo->lineEdit()->cursorPosition());
    EXPECT_EQ("000011", combo->keyValue());  // NAME09990 is number 10001 - 9990

    // Limited to the list: a letter that continues no row changes nothing.
    QTest::keyClick(combo, 'x');
    EXPECT_EQ("NAME0999", combo->csearchstring);
    EXPECT_EQ("NAME09990", combo->currentText());

    // Backspace takes a letter off the search string, not just the selected rest, and searches
    // again: the first name under NAME099 is NAME09900.
    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_EQ("NAME099", combo->csearchstring);
    EXPECT_EQ("NAME09900", combo->currentText());
}

TEST_F(SearchControlsTest, ComboNotLimitedShowsTextThatMatchesNoRow) {
    cifcombobox* combo = new cifcombobox(&page);
    combo->rowSource = "SELECT cu102, cu101 FROM cu001";
    // With the limit off, the "x" is kept though no name starts with NAX. The completion shown for
    // "NA" gives way to the typed text, and with no row found there is no key.
    combo->llimittolist = false;
    ASSERT_TRUE(combo->init(&*session));
    activate();
    combo->setFocus();
    QTest::keyClicks(combo, "nax");
    EXPECT_EQ("NAX", combo->csearchstring);
    EXPECT_EQ("NAX", combo->currentText());
    EXPECT_TRUE(combo->keyValue().isEmpty());
}

TEST_F(SearchControlsTest, BoundComboWritesTheKeyOfTheRowFoundByTyping) {
    db::Cursor& ro = session->use("ro001");
    // Puts the cursor on the table's one record, which the combo then reads and writes.
    ro.goTop();
    cifcombobox* combo = new cifcombobox(&page);
    QLineEdit* next = new QLineEdit(&page);
    combo->rowSource = "SELECT cu102, cu101 FROM cu001";
    ASSERT_TRUE(combo->init(&*session));
    // The list is not filled, yet the stored key shows its row's name.
    combo->setControlSource(&ro, "ro001.ro154");
    EXPECT_EQ("NAME09901", combo->currentText());  // number 100
    EXPECT_EQ("000100", combo->keyValue());
    activate();
    combo->setFocus();
    QTest::keyClicks(combo, "name0999");
    EXPECT_EQ("000011", combo->keyValue());
    next->setFocus();  // leaving the box writes the field
    QApplication::processEvents();
    EXPECT_EQ("000011", ro.text("ro154"));

    // A key of a row chosen from the filled list is written the same way.
    combo->requery();
    combo->setCurrentIndex(0);
    // Qt emits activated for a user's choice, not for setCurrentIndex, so the test emits it to
    // stand for a pick from the list.
    emit combo->activated(0);
    ASSERT_TRUE(combo->writebuffer());
    // Columns count from 1 in the order of the row source, so column 2 is cu101, the key.
    EXPECT_EQ(combo->getcolumnvalue(2), QString::fromStdString(ro.text("ro154")));
    // A stored key that is on no row shows nothing and is kept as it is.
    ro.replace("ro154", Value::character("999999"));
    combo->refresh();
    EXPECT_EQ("", combo->currentText());
    // With no row chosen the write succeeds but leaves the field alone; writing the empty box
    // instead would lose the stored key.
    ASSERT_TRUE(combo->writebuffer());
    EXPECT_EQ("999999", ro.text("ro154"));
}

TEST_F(SearchControlsTest, ComboAddsTypedTextThroughItsForm) {
    // Text that matches no row raises the question, and on Yes the form's answer decides. Key
    // 000042 is on a row, so its name is shown, 10001 - 42 = NAME09959. The number 42 is accepted
    // as "42", which matches no row, so the typed text stays. An empty key, a plain true or the
    // answer No refuses the text and clears the box.
    struct Case {
        int answer;
        QVariant formAnswer;
        bool accepted;
        QString key;
        QString shown;
    } cases[] = {
        {framework::mb::kAnswerYes, QVariant(QString("000042")), true, "000042", "NAME09959"},
        {framework::mb::kAnswerYes, QVariant(42), true, "42", "NEW"},
        {framework::mb::kAnswerYes, QVariant(QString("")), false, "", ""},
        {framework::mb::kAnswerYes, QVariant(true), false, "", ""},  // no form to open
        {framework::mb::kAnswerNo, QVariant(), false, "", ""},
    };
    for (const Case& c : cases) {
        ScriptedMessages messages;
        messages.expect("Would you like to add it?", c.answer);
        cifcombobox combo(&page);
        combo.rowSource = "SELECT cu102, cu101 FROM cu001";
        combo.llimittolist = false;
        combo.cformname = "frmaddcustomer";
        QString opened;
        // Takes the place of opening a real form and records what it was asked for; `opened` stays
        // empty when the answer is No.
        combo.openForm = [&](const QString& form, const QString& typed) {
            opened = form + ":" + typed;
            return c.formAnswer;
        };
        ASSERT_TRUE(combo.init(&*session));
        combo.lineEdit()->setText("NEW");
        EXPECT_EQ(c.accepted, combo.validate());
        EXPECT_EQ(c.answer == framework::mb::kAnswerYes ? "frmaddcustomer:NEW" : "", opened);
        EXPECT_EQ(c.key, combo.keyValue());
        EXPECT_EQ(c.shown, combo.currentText());
        ASSERT_EQ(1u, messages.shown.size());
        EXPECT_EQ(getstring("APPNAME_LOC").trimmed(), messages.shown[0].title);
    }
    // Without an add form the typed text stays, unasked.
    ScriptedMessages none;
    cifcombobox combo(&page);
    combo.rowSource = "SELECT cu102, cu101 FROM cu001";
    ASSERT_TRUE(combo.init(&*session));
    combo.lineEdit()->setText("NEW");
    EXPECT_TRUE(combo.validate());
    EXPECT_EQ("NEW", combo.currentText());
}

// The alias is dropped and case ignored, but the rest of the name must match in full. A search by
// prefix would take cu1020 for cu102, as its tag is declared first.
TEST_F(SearchControlsTest, OrderGridTakesTheTagOfTheColumnsOwnField) {
    struct Case {
        const char* source;
        bool ordered;
        const char* order;
    } cases[] = {
        {"cu001.cu102", true, "cu102"},  // not cu1020, whose tag comes first
        {"cu1020", true, "cu1020"},
        {"CU001.CU101", true, "cu101"},
        {"cu001.cu103", false, ""},  // unindexed
    };
    for (const Case& c : cases) {
        // The cursor stays open in the session from one case to the next, so it is opened on the
        // first pass and fetched after that.
        db::Cursor& cu =
            session->isOpen("cu001") ? session->cursor("cu001") : session->use("cu001");
        // Without this, the order left by the case before would still be set when cu103 is
        // refused, where an empty order is expected.
        cu.clearOrder();
        csetordergrid grid(&page);
        grid.setRecordSource(&cu);
        EXPECT_EQ(c.ordered, grid.setorder(c.source)) << c.source;
        EXPECT_EQ(std::string(c.order), cu.order()) << c.source;
    }
    db::Cursor& cu = session->cursor("cu001");
    csetordergrid grid(&page);
    grid.setRecordSource(&cu);
    ASSERT_TRUE(grid.setorder("cu102"));
    cu.goTop();
    // Shows that the order is in force and not just named: NAME00001 belongs to the row appended
    // last.
    EXPECT_EQ("NAME00001", cu.text("cu102"));
}

// coldorder holds the former order as text: a tag, a tag with DESCENDING, the word for no order,
// or nothing. The cases share one cursor, so the third must also clear the descending direction
// left by the second.
TEST_F(SearchControlsTest, LeavingTheOrderGridPutsTheOldOrderBack) {
    struct Case {
        QString old;
        const char* order;
        bool descending;
    } cases[] = {
        {"cu101", "cu101", false},
        {"cu101 DESCENDING", "cu101", true},
        {getstring("NONE_LOC"), "", false},
        {"", "cu102", false},  // nothing to put back
    };
    db::Cursor& cu = session->use("cu001");
    for (const Case& c : cases) {
        csetordergrid grid(&page);
        grid.setRecordSource(&cu);
        grid.coldorder = c.old;
        ASSERT_TRUE(grid.setorder("cu102"));
        // Disabling the grid stands for leaving it and sets off the return to the old order.
        grid.setEnabled(false);
        EXPECT_EQ(std::string(c.order), cu.order()) << c.old.toStdString();
        EXPECT_EQ(c.descending, cu.isDescending());
    }
}

TEST_F(SearchControlsTest, BoxesAndGridCellsOfAFormShowItsSessionsFormats) {
    framework::testing::TestApplication app;
    ScriptedMessages messages;
    // A reference into the application's own settings, so the changes below reach the form's
    // controls.
    framework::FormatSettings& format = *app.environmentSources().runtime.format;
    format.point = ',';
    format.separator = '.';
    FormContext context;
    context.app = &app;
    context.messages = &messages;
    context.location = location;
    cbaseform form(context);
    form.session()->setDateFormat(DateFormat::British);
    auto* dateBox = new ctextbox(&form);
    dateBox->setValueType(Type::Date);
    auto* amountBox = new ctextbox(&form);
    amountBox->setValueType(Type::Numeric, 10, 2);
    db::TableDecl decl;
    decl.name = "sold";
    decl.fields = {db::FieldDecl::date("so101", "Sold"), db::FieldDecl::numeric("so102", 10, 2)};
    db::Cursor& sold = form.session()->createCursor("sold", decl);
    // 12345 scaled by one decimal is 1234.5, shown with the field's two decimals as "1234,50". No
    // thousands separator appears, though one is set.
    sold.append({{"so101", Value::date(Date::fromYmd(2024, 2, 10))},
                 {"so102", Value::numeric(Decimal::fromScaled(12345, 1))}});
    sold.goTop();
    auto* grid = new cgrid(&form);
    grid->setRecordSource(&sold);
    ASSERT_TRUE(form.start());

    dateBox->setValue(Value::date(Date::fromYmd(2024, 2, 10)));
    amountBox->setValue(Value::numeric(Decimal::fromScaled(12345, 1)));
    EXPECT_EQ("10/02/24", dateBox->text());
    EXPECT_EQ("1234,50", amountBox->text());
    EXPECT_EQ("10/02/24", grid->model()->index(0, 0).data().toString());
    EXPECT_EQ("1234,50", grid->model()->index(0, 1).data().toString());
    // Takes effect without a refresh, because the cell's text is formed when the model is asked
    // for it.
    grid->lcentury = true;
    EXPECT_EQ("10/02/2024", grid->model()->index(0, 0).data().toString());
    form.release();
}

TEST_F(SearchControlsTest, ChoosingFromTheListClearsTheTypedTextAndBringsTheTableToTheRow) {
    cifcombobox* combo = new cifcombobox(&page);
    combo->rowSource = "SELECT cu102, cu101 FROM cu001 ORDER BY cu102";
    ASSERT_TRUE(combo->init(&*session));
    combo->requery();
    ASSERT_EQ(10000, combo->count());
    EXPECT_EQ("NAME00001", combo->itemText(0));
    activate();
    combo->setFocus();
    // Leaves NAME1 as the search string, so the check after the choice has something to find
    // cleared.
    QTest::keyClicks(combo, "name1");
    // Index 41 is the 42nd name, NAME00042, whose number is 10001 - 42 = 9959.
    combo->setCurrentIndex(41);
    emit combo->activated(41);
    EXPECT_TRUE(combo->csearchstring.isEmpty());
    EXPECT_EQ("009959", combo->keyValue());
    // The test never opens cu001 itself; this is the cursor the combo works on, moved to the
    // chosen row.
    EXPECT_EQ("NAME00042", session->cursor("cu001").text("cu102"));
}

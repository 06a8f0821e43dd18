// The lookup-table forms offscreen over two companies: each form adds,
// saves, moves and deletes; a deleted row is invisible to its readers and
// its code free again; Delete on a new row or an empty table; the message
// file's save; the city search over the whole directory; the price
// quotations' service details and their lines going with a deleted header;
// a save that collides with another user's; the look-up combos on a form.
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QToolTip>

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metadata_tables.h"
#include "framework/dictionary/metamgr.h"
#include "framework/errorlog.h"
#include "framework/message_service.h"
#include "framework/query_conditions.h"
#include "framework/result_codes.h"
#include "framework/security_tables.h"
#include "framework/ui/cbizobjform.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/frm_qvx_dialogs.h"
#include "framework/ui/testing/printers.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"
#include "shell/ui/cp1form.h"
#include "shell/ui/lookup_combos.h"
#include "shell/ui/lookup_form.h"
#include "shell/ui/msform.h"
#include "shell/ui/prform.h"
#include "shell/ui/service_child.h"

namespace torq::shell::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::ccombobox;
using framework::ui::ceditbox;
using framework::ui::ctextbox;
using framework::ui::FormContext;
namespace mb = framework::mb;
namespace result = framework::result;

// The fixture connects as kCompany. Rows of kOther often carry the same codes, so a form that
// forgets the company condition picks up or changes one of them.
constexpr const char* kCompany = "AAAAA";
constexpr const char* kOther = "BBBBB";

// Shortens the row literals: a character Value from plain text.
Value text(const std::string& s) {
    return Value::character(s);
}

// Fills the next search dialog with one condition, as a user would, and
// presses OK (Cancel when `field` is null); its caption goes to `caption`.
void answerSearch(const char* field, framework::ConditionOp op, const char* value,
                  QString* caption = nullptr) {
    // This only registers the answer. It must be called before search(), which opens the dialog
    // and waits for it. The lambda copies the pointers and not the texts, so these must live until
    // the dialog has been answered.
    framework::testing::whenShown<framework::ui::frmQVXQuery>(
        [=](framework::ui::frmQVXQuery& query) {
            if (caption) *caption = query.windowTitle();
            if (!field) {
                query.Cancel();
                return;
            }
            query.cboField[0]->setCurrentIndex(query.cboField[0]->findText(field));
            // The operator is chosen by position, so the order of the box's entries has to match
            // the order of ConditionOp.
            query.cboOperator[0]->setCurrentIndex(int(op));
            query.txtValue[0]->setText(value);
            query.OK();
        });
}

// Opens the real lookup forms over a temporary database. A test drives a form through its controls
// and commands, then checks the tables through sessions of its own, which see what has been saved
// and not what the form still buffers. `messages` supplies the scripted answers and records beeps,
// notices and questions.
class LookupFormsTest : public ::testing::Test {
  protected:
    LookupFormsTest() {
        auto catalogue = std::make_shared<db::Catalogue>();
        // The tables are declared before the installation is built on the catalogue. Besides the
        // shell's own they include the system, error log and dictionary tables and two groups of
        // room tables.
        framework::declareSystemTables(*catalogue);
        framework::declareErrorLogTable(*catalogue);
        dictionary::declareDictionaryTables(*catalogue);
        shell::declareTables(*catalogue);
        torq::testing::declareRoomTables(
            *catalogue, {torq::testing::RoomTables::FollowUps, torq::testing::RoomTables::Ledger});
        const std::string root = dir.path().toStdString();
        installation.emplace(root, catalogue, torq::testing::databaseOptions(root, true));
        location.emplace(*installation, "COMPANY", true);
        // The connected company is set before a form is opened, and the forms find it through the
        // context's application object.
        app.appGlobals.gcdealercode = kCompany;
        registerLookupForms(forms);
        framework::ui::registerUtilityForms(forms);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location;
        context.forms = &forms;
    }
    ~LookupFormsTest() override {
        // A test may have released its forms already, or Qt may have deleted them, in which case
        // the QPointer is null. What is left is released here, before the location goes.
        for (QPointer<cbaseform>& f : opened)
            if (f && !f->isReleased()) f->release();
        // No event loop runs at this point, so the deletions that releasing a form has posted are
        // carried out by hand. A form that is still there after that is deleted directly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QPointer<cbaseform>& f : opened) delete f.data();
        // The manager was created on the location, so it is deleted before the location is reset;
        // the pointer is cleared because `app` itself lives on a little longer.
        delete app.oMetaMgr;
        app.oMetaMgr = nullptr;
        location.reset();
        installation.reset();
    }

    template <class Form = LookupForm>
    Form* open(const QString& className) {
        cbaseform* form = forms.create(className, context, nullptr);
        EXPECT_NE(nullptr, form) << className.toStdString();
        if (!form) return nullptr;
        // Noted before start() so that the destructor also cleans up a form whose start fails.
        opened << form;
        EXPECT_TRUE(form->start()) << className.toStdString();
        form->show();
        // Focus changes have an effect only in the active window, and the checks on leaving a
        // field depend on them; the form is therefore activated and the pending events handled
        // before the test goes on.
        QApplication::setActiveWindow(form);
        (void)QTest::qWaitForWindowActive(form);
        QCoreApplication::processEvents();
        // Null when the registered form is not of the class asked for, so callers check the
        // pointer before using it.
        return dynamic_cast<Form*>(form);
    }

    // Stores a row past the forms, as another user would. Fields that are not named stay at their
    // empty value. The session closes at the end of the call.
    void add(const char* table, const db::FieldValues& values) const {
        db::Session writer(*location);
        writer.use(table).append(values);
    }
    // The rows of a table a reader sees (deleted rows hidden), as the
    // given field's trimmed texts in physical order.
    std::vector<std::string> visible(const char* table, const char* field,
                                     const char* companyField = nullptr) const {
        db::Session reader(*location);
        db::Query q(reader);
        q.from(table).select(field);
        // Without a company field the rows of all companies are returned, which lets a test check
        // that another company's row is still there.
        if (companyField) q.where(companyField, db::CompareOp::Equal, text(kCompany));
        db::Cursor& c = q.into("seen");
        std::vector<std::string> out;
        for (c.goTop(); !c.eof(); c.skip()) out.push_back(c.text(field));
        return out;
    }
    // The rows of the connected company, deleted ones included.
    long long ownRows(const char* table, const char* companyField) const {
        db::Session reader(*location);
        // Switches off the hiding of deleted rows for this session, so that a row marked deleted
        // is counted too if it still carries the company's code.
        reader.setDeleted(false);
        db::Cursor& c = reader.use(table);
        return c.count([&](const db::Cursor& row) { return row.text(companyField) == kCompany; });
    }
    // Counts physical records, deleted ones included: after two saves and one delete it gives 2
    // while visible() gives one row.
    long long stored(const char* table) const {
        db::Session reader(*location);
        return reader.use(table).recordCount();
    }

    // The data dictionary of the company's tables, with `property` set to
    // `value` for each named field ("table.field"), as the forms' controls
    // read it when they start.
    void useDictionary(
        const std::vector<std::tuple<const char*, const char*, const char*>>& props) {
        // The steps build on one another: the catalogue and the products are entered, the metadata
        // is filled from them, and the manager is created over the result. Call this before
        // open(), since a control reads its properties as it starts.
        dictionary::syncCatalogue(*location);
        dictionary::addMetadataProducts(*location);
        ASSERT_TRUE(dictionary::fillMetadata(*location, &messages));
        std::unique_ptr<dictionary::MetaMgr> meta =
            dictionary::MetaMgr::create(*location, &messages);
        ASSERT_NE(nullptr, meta);
        using dictionary::Var;
        for (const auto& [field, property, value] : props) {
            // The key is looked up by "table.field"; a positive id means the dictionary knows the
            // field. Setting a property on anything else would test nothing, hence the check.
            const long long id = meta->DBGetDBCKey(Var("AUTO"), Var("Field"), Var(field));
            ASSERT_LT(0, id) << field;
            ASSERT_TRUE(meta->MDXSetProp(Var(property), Var(value), Var(id))) << property;
        }
        // The application gets a bare pointer and the fixture's destructor deletes it. Call this
        // once per test, as a pointer already held there would be overwritten.
        app.oMetaMgr = meta.release();
    }

    // Sets a control's content and writes it to the row's buffer at once, without waiting for the
    // focus to leave. It knows text boxes, edit boxes and combo boxes; for another kind of control
    // it writes nothing. Its ASSERTs return from this function only, so a failure is recorded but
    // the calling test runs on.
    static void type(LookupForm& form, const QString& field, const QString& value) {
        QWidget* w = form.control(field);
        ASSERT_NE(nullptr, w) << field.toStdString();
        w->setFocus();
        if (auto* t = qobject_cast<ctextbox*>(w)) {
            t->setText(value);
            ASSERT_TRUE(t->writebuffer()) << field.toStdString();
        } else if (auto* e = qobject_cast<ceditbox*>(w)) {
            e->setPlainText(value);
            ASSERT_TRUE(e->writebuffer());
        } else if (auto* b = qobject_cast<ccombobox*>(w)) {
            // setValue returns false for a code the combo cannot find, so the row a code refers to
            // must be stored before the code is typed.
            ASSERT_TRUE(b->setValue(value)) << field.toStdString();
            ASSERT_TRUE(b->writebuffer());
        }
    }

    QTemporaryDir dir;
    std::optional<db::Installation> installation;
    std::optional<db::Location> location;
    framework::testing::ScriptedMessages messages;
    framework::testing::TestApplication app;
    framework::ui::FormRegistry forms;
    FormContext context;
    QList<QPointer<cbaseform>> opened;
};

// What a form is driven with: its table, the key field typed first, the
// company field (empty: none) and the other fields a row needs.
struct FormCase {
    const char* form;
    const char* table;
    const char* keyField;
    const char* companyField;
    std::vector<std::pair<const char*, const char*>> more;
};

// The order matters. tb6form, tb8form and tb7form come before tb3form, tb1form and tb4form, which
// look up the tables the first three maintain. The rows looked up are added just before they are
// needed; added earlier, they would leave the first three forms without the empty table the test
// expects.
const FormCase kForms[] = {
    {"ctform", "ct001", "ct101", "ct100", {{"ct102", "Retail"}}},
    {"dtform", "dt001", "dt103", "dt100", {{"dt102", "12/25/2026"}}},
    {"msform", "ms001", "ms105", "ms100", {{"ms104", "30"}}},
    {"plform", "pl001", "pl101", "pl100", {{"pl102", "Wholesale"}}},
    {"cp1form", "cp001", "cp100", "", {{"cp103", "M5V 1A1"}}},
    {"prform", "pr002", "pr203", "pr200", {{"pr201", "01"}, {"pr202", "2027"}}},
    {"tb6form", "tb006", "tb601", "tb600", {{"tb602", "Packages Ltd"}}},
    {"tb8form", "tb008", "tb801", "tb800", {{"tb802", "Insurers Inc"}}},
    {"tb1form", "tb001", "tb102", "tb100", {{"tb101", "MF001"}}},
    {"tb3form", "tb003", "tb302", "tb300", {{"tb301", "PK001"}}},
    {"tb7form", "tb007", "tb701", "tb700", {{"tb702", "Warranties Ltd"}}},
    {"tb4form", "tb004", "tb402", "tb400", {{"tb401", "WC001"}}},
};

}  // namespace

// Takes the forms of kForms through one life: a row started on the empty table, a second one by
// New, both saved, a move between them and a delete. The form is released at the end of its round.
TEST_F(LookupFormsTest, EachFormAddsSavesMovesAndDeletesRowsOfTheConnectedCompany) {
    // The price quotations take their key from the services, so codes "1" and "2" must exist in
    // sr001 before prform's turn.
    add("sr001", {{"sr100", text(kCompany)}, {"sr101", text("MAINT")}, {"sr102", text("1")}});
    add("sr001", {{"sr100", text(kCompany)}, {"sr101", text("MAINT")}, {"sr102", text("2")}});
    for (const FormCase& c : kForms) {
        SCOPED_TRACE(c.form);
        // The insurer and the package company the plan and package forms
        // look up (their own forms have run by then).
        if (std::string(c.form) == "tb1form")
            add("tb008", {{"tb800", text(kCompany)}, {"tb801", text("MF001")}});
        if (std::string(c.form) == "tb3form")
            add("tb006", {{"tb600", text(kCompany)}, {"tb601", text("PK001")}});
        if (std::string(c.form) == "tb4form")
            add("tb007", {{"tb700", text(kCompany)}, {"tb701", text("WC001")}});
        LookupForm* form = open(c.form);
        ASSERT_NE(nullptr, form);
        // An empty table: the form starts a new row at once.
        ASSERT_TRUE(form->new_record);
        // Key "1" goes into the row the form started by itself. Its save ends the new state, so
        // key "2" has to begin with New().
        for (const char* key : {"1", "2"}) {
            if (!form->new_record) {
                ASSERT_EQ(result::kDone, form->New());
            }
            type(*form, c.keyField, key);
            for (const auto& [field, value] : c.more) type(*form, field, value);
            ASSERT_EQ(result::kDone, form->perform(framework::ui::FormOp::Save));
            EXPECT_FALSE(form->new_record);
        }
        const std::vector<std::string> both = {"1", "2"};
        EXPECT_EQ(both, visible(c.table, c.keyField));
        // cp001 has no company field, shown by the empty string in its case, so there the check by
        // company is left out.
        if (*c.companyField) {
            EXPECT_EQ(both, visible(c.table, c.keyField, c.companyField));
        }
        db::Cursor& cursor = *form->bizCursor();
        form->first();
        // The text is copied because the cursor moves on: next() must land on a row with another
        // key.
        const std::string first = cursor.text(c.keyField);
        form->next();
        EXPECT_NE(first, cursor.text(c.keyField));
        // The answer is queued first; the question comes up inside the Delete command.
        messages.expect("Delete the current record?", mb::kAnswerYes);
        ASSERT_EQ(result::kDone, form->perform(framework::ui::FormOp::Delete));
        EXPECT_EQ(1u, visible(c.table, c.keyField).size());
        // Deleting only marks the row. A reader sees one row, but both records are still in the
        // table.
        EXPECT_EQ(2, stored(c.table));
        form->release();
    }
    EXPECT_TRUE(messages.allAnswered());
}

// Closing a form with edits asks: Yes saves the row, No drops it, Cancel
// keeps the form open with the edits; a form without edits closes unasked.
TEST_F(LookupFormsTest, ClosingWithEditsAsksWhetherToSaveThem) {
    struct Case {
        int answer;
        const char* key;
        bool closes;
    };
    // No comes first, then Cancel, then Yes. The first two leave nothing stored, so the single row
    // found at the end must have come from Yes.
    for (const Case& c : {Case{mb::kAnswerNo, "DR", true}, Case{mb::kAnswerCancel, "ST", false},
                          Case{mb::kAnswerYes, "KE", true}}) {
        SCOPED_TRACE(c.key);
        LookupForm* form = open("ctform");
        ASSERT_NE(nullptr, form);
        if (!form->new_record) {
            ASSERT_EQ(result::kDone, form->New());
        }
        type(*form, "ct101", c.key);
        type(*form, "ct102", "Retail");
        messages.expect("SAVE THE CHANGES MADE TO THIS RECORD?", c.answer);
        // The result of Release() tells whether the form closed. After Cancel it is false, and the
        // form can still be used through the same pointer.
        EXPECT_EQ(c.closes, form->Release());
        EXPECT_TRUE(messages.allAnswered());
        if (!c.closes) {
            // Still open with the edits: closing again may drop them.
            EXPECT_EQ(c.key, form->bizCursor()->text("ct101"));
            messages.expect("SAVE THE CHANGES MADE TO THIS RECORD?", mb::kAnswerNo);
            EXPECT_TRUE(form->Release());
        }
    }
    // Only Yes wrote its row; the form opened on it and closed untouched
    // asks nothing.
    EXPECT_EQ(std::vector<std::string>{"KE"}, visible("ct001", "ct101"));
    LookupForm* again = open("ctform");
    ASSERT_NE(nullptr, again);
    // No answer is queued for this call, in keeping with a form that closes without a question
    // when nothing was edited.
    EXPECT_TRUE(again->Release());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(LookupFormsTest, ADeletedRowIsInvisibleAtOnceAndItsCodeCanBeAddedAgain) {
    const struct {
        const char* form;
        const char* table;
        const char* keyField;
        const char* companyField;
        const char* more;
        const char* moreValue;
    } cases[] = {
        {"ctform", "ct001", "ct101", "ct100", "ct102", "Retail"},
        {"dtform", "dt001", "dt103", "dt100", "dt102", "07/01/2027"},
        {"msform", "ms001", "ms105", "ms100", "ms104", "30"},
        {"plform", "pl001", "pl101", "pl100", "pl102", "Level"},
    };
    // A round saves code "7", deletes it and saves it again, with another company's "7" in the
    // table throughout.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // The other company's row of the same code must stay.
        add(c.table, {{c.companyField, text(kOther)}, {c.keyField, text("7")}});
        LookupForm* form = open(c.form);
        ASSERT_NE(nullptr, form);
        // The other company's row keeps the table from being empty, so here the form opens on a
        // row and New() is needed.
        if (!form->new_record) {
            ASSERT_EQ(result::kDone, form->New());
        }
        type(*form, c.keyField, "7");
        type(*form, c.more, c.moreValue);
        ASSERT_EQ(result::kDone, form->perform(framework::ui::FormOp::Save));
        ASSERT_EQ(std::vector<std::string>{"7"}, visible(c.table, c.keyField, c.companyField));
        // The form shows every company's rows: find ours.
        db::Cursor& cursor = *form->bizCursor();
        // Starting from the first row, the loop steps on until the company matches. It ends
        // because the save above has just stored such a row.
        form->first();
        while (cursor.text(c.companyField) != kCompany) form->next();
        messages.expect("Delete the current record?", mb::kAnswerYes);
        ASSERT_EQ(result::kDone, form->perform(framework::ui::FormOp::Delete));
        EXPECT_TRUE(visible(c.table, c.keyField, c.companyField).empty());
        // Read without the company condition, one "7" remains: the other company's row, which the
        // delete must not have touched.
        EXPECT_EQ(std::vector<std::string>({"7"}), visible(c.table, c.keyField));
        // Adding the same code again is the real check: it would fail if the deleted row still
        // held the code.
        ASSERT_EQ(result::kDone, form->New());
        type(*form, c.keyField, "7");
        type(*form, c.more, c.moreValue);
        ASSERT_EQ(result::kDone, form->perform(framework::ui::FormOp::Save));
        EXPECT_EQ(std::vector<std::string>{"7"}, visible(c.table, c.keyField, c.companyField));
        // The deleted row no longer carries the company's code.
        EXPECT_EQ(1, ownRows(c.table, c.companyField));
        form->release();
    }
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(LookupFormsTest, DeleteOnANewRowOnlyCancelsItAndOnAnEmptyTableChangesNothing) {
    add("ct001", {{"ct100", text(kCompany)}, {"ct101", text("01")}});
    LookupForm* form = open("ctform");
    ASSERT_NE(nullptr, form);
    ASSERT_EQ(result::kDone, form->New());
    type(*form, "ct101", "02");
    // The question is asked for an unsaved row too. After Yes the new row is dropped and the form
    // is back on a stored one.
    messages.expect("Delete the current record?", mb::kAnswerYes);
    EXPECT_EQ(result::kDone, form->perform(framework::ui::FormOp::Delete));
    EXPECT_FALSE(form->new_record);
    EXPECT_EQ(std::vector<std::string>{"01"}, visible("ct001", "ct101"));
    // No record was ever appended for "02", so the physical count is 1 and not 2 with one marked
    // deleted.
    EXPECT_EQ(1, stored("ct001"));
    form->release();

    LookupForm* empty = open("plform");
    ASSERT_NE(nullptr, empty);
    // An empty table opens with a new row already started. Cancelling that row leaves the form
    // with no row at all, the state in which Delete has nothing to act on.
    empty->cancel();
    const auto before = messages.shown.size();
    EXPECT_EQ(result::kNothingDone, empty->perform(framework::ui::FormOp::Delete));
    // With nothing to delete the question is not even asked, so the count of messages stays where
    // it was.
    EXPECT_EQ(before, messages.shown.size());
    EXPECT_EQ(0, stored("pl001"));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(LookupFormsTest, AMessageWithoutTextBeepsKeepsTheFieldsAndNewFollowsASave) {
    auto* form = open<msform>("msform");
    ASSERT_NE(nullptr, form);
    ASSERT_TRUE(form->new_record);
    // A new message starts out in language "EN" without the user choosing it.
    EXPECT_EQ("EN", qobject_cast<ccombobox*>(form->control("ms101"))->value());
    type(*form, "ms102", "01/02/2027");
    type(*form, "ms104", "30");
    // ms105 is still empty, so the save is refused with a beep and no message. The row stays new,
    // the typed "30" stays in its box and no record is written.
    EXPECT_EQ(result::kNothingDone, form->perform(framework::ui::FormOp::Save));
    EXPECT_EQ(1, messages.beeps);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(form->new_record);
    EXPECT_EQ("30", qobject_cast<ctextbox*>(form->control("ms104"))->text().trimmed());
    EXPECT_EQ(0, stored("ms001"));
    // Filling in the missing text is enough: the same row can then be saved without retyping the
    // other fields.
    type(*form, "ms105", "Happy new year");
    ASSERT_EQ(result::kDone, form->perform(framework::ui::FormOp::Save));
    EXPECT_EQ(1, stored("ms001"));
    EXPECT_EQ(result::kDone, form->New());
    EXPECT_TRUE(form->new_record);
    // The cursor must agree with the form: both its flag and the adding state say that a new row
    // is open.
    EXPECT_TRUE(form->bizCursor()->isAdding());
}

// Four cities, two of them in ON. The second search is for a city in MA, which is found only if
// the first search's filter is dropped before the second one counts.
TEST_F(LookupFormsTest, ASecondCitySearchCountsOverTheWholeDirectory) {
    const char* const rows[][3] = {{"Toronto", "ON", "M5V"},
                                   {"Ottawa", "ON", "K1A"},
                                   {"Montreal", "QC", "H2X"},
                                   {"Boston", "MA", "02108"}};
    for (const auto& r : rows)
        add("cp001", {{"cp100", text(r[0])}, {"cp101", text(r[1])}, {"cp103", text(r[2])}});
    auto* form = open<cp1form>("cp1form");
    ASSERT_NE(nullptr, form);
    db::Cursor& c = *form->bizCursor();
    using framework::ConditionOp;
    QString caption;
    // The caption is handed back through the pointer while the dialog is up, so it can be compared
    // after search() returns.
    answerSearch("cp101", ConditionOp::Equal, "ON", &caption);
    form->search();
    EXPECT_EQ("City, Province, Postal Code File - Search", caption);
    EXPECT_EQ(QStringList{"2 Records Found"}, messages.notices);
    // The notice and the cursor must agree: after the search the cursor itself is limited to the
    // two ON rows.
    EXPECT_EQ(2, c.count());
    answerSearch("cp100", ConditionOp::BeginsWith, "Bos");
    form->search();
    EXPECT_EQ("1 Records Found", messages.notices.value(1));
    EXPECT_EQ("Boston", c.text("cp100"));
    // No match: the message, the row kept and no filter left.
    messages.expect("No records match the specified criteria.", mb::kAnswerOk);
    answerSearch("cp100", ConditionOp::Equal, "Paris");
    form->search();
    EXPECT_EQ("Boston", c.text("cp100"));
    // A search without a match also ends the "Bos" filter, so the count is back at 4, while the
    // cursor still stands on Boston.
    EXPECT_EQ(4, c.count());
    // A cancelled dialog changes nothing and says nothing.
    answerSearch(nullptr, ConditionOp::Equal, "");
    form->search();
    EXPECT_EQ("Boston", c.text("cp100"));
    // Neither the failed search nor the cancelled one added a "Records Found" notice; the two are
    // those of the first searches.
    EXPECT_EQ(2, messages.notices.size());
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(LookupFormsTest, MovingBetweenQuotationsShowsEachOnesServiceDetails) {
    add("sr001", {{"sr100", text(kCompany)},
                  {"sr101", text("MAINT")},
                  {"sr102", text("OIL")},
                  {"sr103", text("Oil change\nand filter")},
                  {"sr111", Value::numeric(Decimal::parse("29.95"))},
                  {"sr112", Value::numeric(Decimal::parse("0.5"))}});
    add("sr001", {{"sr100", text(kCompany)},
                  {"sr101", text("MAINT")},
                  {"sr102", text("TIR")},
                  {"sr103", text("Tire rotation")},
                  {"sr111", Value::numeric(Decimal::parse("80"))}});
    // The same service code at another company, priced 999. The form must show 80.00 for TIR, so
    // the look-up has to include the company.
    add("sr001", {{"sr100", text(kOther)},
                  {"sr101", text("MAINT")},
                  {"sr102", text("TIR")},
                  {"sr111", Value::numeric(Decimal::parse("999"))}});
    for (const char* code : {"OIL", "TIR"})
        add("pr002", {{"pr200", text(kCompany)},
                      {"pr201", text("01")},
                      {"pr202", text("2027")},
                      {"pr203", text(code)}});
    auto* form = open<prform>("prform");
    ASSERT_NE(nullptr, form);
    form->first();
    // The service's text has two lines and the box shows the first, the part before the line
    // break.
    EXPECT_EQ("Oil change", form->txtDescription->text());
    EXPECT_EQ("29.95", form->txtPrice->text());
    // The stored 0.5 is shown with two decimals, as the price is.
    EXPECT_EQ("0.50", form->txtLabour->text());
    form->next();
    EXPECT_EQ("Tire rotation", form->txtDescription->text());
    EXPECT_EQ("80.00", form->txtPrice->text());
    // A code without a service gives an empty text and not the text of the service read before.
    EXPECT_EQ("", form->getservicedesc("XYZ", "SR001.SR106"));
}

TEST_F(LookupFormsTest, DeletingAQuotationDeletesItsLinesAndAHeaderAddedAgainHasNone) {
    // Two headers for month 03 of 2027. A line belongs to the header with the same company, year,
    // month and code, so both lines added below belong to OIL and neither to TIR.
    for (const char* code : {"OIL", "TIR"})
        add("pr002", {{"pr200", text(kCompany)},
                      {"pr201", text("03")},
                      {"pr202", text("2027")},
                      {"pr203", text(code)}});
    for (const char* supplier : {"Parts Inc", "Oil Ltd"})
        add("pr001", {{"pr100", text(kCompany)},
                      {"pr101", text("2027")},
                      {"pr102", text("03")},
                      {"pr103", text("OIL")},
                      {"pr104", text(supplier)}});
    // A line of another month stays.
    add("pr001", {{"pr100", text(kCompany)},
                  {"pr101", text("2027")},
                  {"pr102", text("04")},
                  {"pr103", text("OIL")},
                  {"pr104", text("Other month")}});
    auto* form = open<prform>("prform");
    ASSERT_NE(nullptr, form);
    messages.expect("Delete the current record?", mb::kAnswerYes);
    // The form starts at the OIL header. Deleting it must take its two lines along and leave the
    // TIR header and the line of month 04.
    form->first();
    EXPECT_EQ(result::kDone, form->perform(framework::ui::FormOp::Delete));
    EXPECT_EQ(std::vector<std::string>{"Other month"}, visible("pr001", "pr104"));
    EXPECT_EQ(std::vector<std::string>{"TIR"}, visible("pr002", "pr203"));
    // Builds a header with the key of the deleted one. If its lines had merely been hidden from
    // the form and not deleted, they would turn up again under it.
    ASSERT_EQ(result::kDone, form->New());
    type(*form, "pr201", "03");
    type(*form, "pr202", "2027");
    {
        db::Cursor& c = *form->bizCursor();
        // The code is written straight to the row and not through its control; no service is
        // stored for it here.
        c.replace("pr203", text("OIL"));
    }
    ASSERT_EQ(result::kDone, form->perform(framework::ui::FormOp::Save));
    EXPECT_EQ(std::vector<std::string>{"Other month"}, visible("pr001", "pr104"));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(LookupFormsTest, ASaveCollidingWithAnotherUsersChangeIsReportedAndOverwritesNothing) {
    add("ct001", {{"ct100", text(kCompany)}, {"ct101", text("01")}, {"ct102", text("Retail")}});
    LookupForm* form = open("ctform");
    ASSERT_NE(nullptr, form);
    // The edit stays in the form's buffer. The order counts: the form has read the row before the
    // other session changes it, so its copy is out of date when it saves.
    type(*form, "ct102", "Mine");
    {
        db::Session other(*location);
        db::Cursor& c = other.use("ct001");
        c.goTop();
        c.replace("ct102", text("Theirs"));
    }
    messages.expect("", mb::kAnswerNo);
    // The save reports an engine error to the caller as well as to the user, and the other user's
    // text stands.
    EXPECT_EQ(result::kEngineError, form->perform(framework::ui::FormOp::Save));
    EXPECT_EQ(std::vector<std::string>{"Theirs"}, visible("ct001", "ct102"));
    EXPECT_TRUE(messages.allAnswered());
}

// Builds three combos on a form that is already open, fills them, and checks that the form's
// session is left as it was found.
TEST_F(LookupFormsTest, TheLookupCombosFillOnAFormAndLeaveItsSettings) {
    add("cp002", {{"cp200", text("ON")}, {"cp201", text("Ontario")}});
    add("cl001", {{"color", text("CHAMPAGNE GOLD METALLIC")}, {"exterior", Value::logical(true)}});
    LookupForm* form = open("ctform");
    ASSERT_NE(nullptr, form);
    db::Session& s = *form->session();
    // Both settings are switched off first and must still be off at the end, so a combo that
    // changes them while reading its list has to put them back.
    s.setExact(false);
    s.setDeleted(false);
    // The alias is copied because filling a list opens further tables; the form's own table must
    // be the selected one afterwards.
    const std::string selected = s.selected().alias();
    auto* province = new cmb_prov(form->container());
    auto* colour = new cmb_exterior_color(form->container());
    auto* sex = new cmb_sex(form->container());
    ASSERT_TRUE(province->Init());
    ASSERT_TRUE(colour->Init());
    ASSERT_TRUE(sex->Init());
    // The province and colour lists are read when they are first wanted.
    const auto wanted = [](framework::ui::ccombobox* box) {
        box->showPopup();
        box->hidePopup();
    };
    wanted(province);
    wanted(colour);
    // One stored province makes two rows: the list ends with a blank row, which lets the user
    // choose no province.
    EXPECT_EQ(2, province->rows().size());
    EXPECT_EQ(QStringList({"", ""}), province->rows().back());
    // The colour is cut to its first 11 characters, "CHAMPAGNE" being nine, then the blank and the
    // G. The cut text is also the value to choose by.
    EXPECT_EQ("CHAMPAGNE G", colour->rows().value(1).value(0));
    // A colour combo is a dictionary combo whose start-up is its own list,
    // and it validates as one.
    colour->start();
    wanted(colour);
    EXPECT_EQ("CHAMPAGNE G", colour->rows().value(1).value(0));
    ASSERT_TRUE(colour->setValue("CHAMPAGNE G"));
    EXPECT_TRUE(colour->Valid());
    EXPECT_EQ(2, sex->columnCount());
    EXPECT_FALSE(s.settings().exact);
    EXPECT_FALSE(s.settings().deleted);
    EXPECT_EQ(selected, s.selected().alias());
    // The province list is read into a cursor named PROV in the form's session, which stays open
    // afterwards.
    EXPECT_TRUE(s.isOpen("PROV"));
}

TEST_F(LookupFormsTest, AProvinceListIsReadWhenWantedAndKeepsAChoiceItDoesNotHold) {
    // Stored as ON, then AB, while the list is expected as AB, ON: it is sorted by code and not by
    // the order of entry.
    for (const char* code : {"ON", "AB"})
        add("cp002",
            {{"cp200", text(code)}, {"cp201", text((std::string("Name ") + code).c_str())}});
    LookupForm* form = open("ctform");
    ASSERT_NE(nullptr, form);
    db::Session& s = *form->session();
    auto* province = new cmb_prov(form->container());
    ASSERT_TRUE(province->Init());
    // Init() reads nothing: there are no rows yet and PROV is not open. The reading is put off
    // until the list is opened.
    EXPECT_TRUE(province->rows().isEmpty());
    EXPECT_FALSE(s.isOpen("PROV"));
    // A chosen entry is read alone; an unknown code is no choice.
    ASSERT_TRUE(province->setValue("ON"));
    // Choosing a code before the list has been read fetches that one row, enough to show the
    // choice.
    EXPECT_EQ((QList<QStringList>{{"ON", "Name ON"}}), province->rows());
    EXPECT_EQ("ON", province->currentText());
    EXPECT_FALSE(province->setValue("XX"));
    // A customer's province of elsewhere stays the choice, at the end of
    // the list once the list is read.
    province->keepChoice("NY");
    EXPECT_EQ("NY", province->value());
    province->showPopup();
    province->hidePopup();
    // Opening the list brings in the table's rows and the blank one, then the kept NY with no
    // name, as the table has none for it. The choice itself does not move.
    EXPECT_EQ((QList<QStringList>{{"AB", "Name AB"}, {"ON", "Name ON"}, {"", ""}, {"NY", ""}}),
              province->rows());
    EXPECT_EQ("NY", province->value());
    EXPECT_TRUE(s.isOpen("PROV"));
    ASSERT_TRUE(province->setValue("AB"));
    // Once kept, NY is a row of the list like the others, so it can be chosen again after a change
    // to AB, although the table does not hold it.
    ASSERT_TRUE(province->setValue("NY"));
}

TEST_F(LookupFormsTest, QuotationLinesFollowTheirHeaderAndSaveAndCancelWithIt) {
    // The headers are OIL, which has one line, and TIR, which has none, so the count of lines
    // shows which header the grid follows.
    for (const char* code : {"OIL", "TIR"})
        add("pr002", {{"pr200", text(kCompany)},
                      {"pr201", text("05")},
                      {"pr202", text("2027")},
                      {"pr203", text(code)}});
    add("pr001", {{"pr100", text(kCompany)},
                  {"pr101", text("2027")},
                  {"pr102", text("05")},
                  {"pr103", text("OIL")},
                  {"pr104", text("Oil Ltd")}});
    auto* form = open<prform>("prform");
    ASSERT_NE(nullptr, form);
    ASSERT_NE(nullptr, form->grdLines);
    ASSERT_NE(nullptr, form->grdLines->recordSource());
    // The reference is used to the end of the test: moving between headers changes which lines
    // this cursor holds, not the cursor itself.
    db::Cursor& lines = *form->grdLines->recordSource();
    form->first();
    EXPECT_EQ(1, lines.count());
    form->next();
    EXPECT_EQ(0, lines.count());
    // A line added under the second header takes its key and lands with
    // the header's save.
    ASSERT_TRUE(form->addLine());
    // addLine() leaves the cursor on the new line, so this writes the supplier there. The key
    // fields were filled by addLine() from the header.
    lines.replace("pr104", text("Tires Inc"));
    EXPECT_EQ("TIR", lines.text("pr103"));
    EXPECT_EQ("2027", lines.text("pr101"));
    // Before the header is saved other sessions do not see the new line; it exists in the form's
    // buffer alone.
    EXPECT_EQ(std::vector<std::string>{"Oil Ltd"}, visible("pr001", "pr104"));
    ASSERT_EQ(result::kDone, form->perform(framework::ui::FormOp::Save));
    EXPECT_EQ(std::vector<std::string>({"Oil Ltd", "Tires Inc"}), visible("pr001", "pr104"));
    // A line added and a line deleted, then the header cancelled: neither
    // change lands.
    ASSERT_TRUE(form->addLine());
    lines.replace("pr104", text("Never saved"));
    // Cancelling the header also drops the unsaved line, which leaves the one saved line of TIR.
    ASSERT_EQ(result::kDone, form->cancel());
    EXPECT_EQ(std::vector<std::string>({"Oil Ltd", "Tires Inc"}), visible("pr001", "pr104"));
    EXPECT_EQ(1, lines.count());
    messages.expect("Delete this line?", mb::kAnswerYes);
    // The deletion is confirmed by the user but is still buffered like an added line, so
    // cancelling the header brings the line back.
    ASSERT_TRUE(form->deleteLine());
    ASSERT_EQ(result::kDone, form->cancel());
    EXPECT_EQ(std::vector<std::string>({"Oil Ltd", "Tires Inc"}), visible("pr001", "pr104"));
    EXPECT_TRUE(messages.allAnswered());
}

// The lines grid shows its header's lines and only them, in the lines' key
// order (equal keys as they were added): a deleted line, and the lines of
// another company, month or code, are left out.
TEST_F(LookupFormsTest, TheLinesGridShowsItsHeadersLinesInTheirOrder) {
    // OI is the beginning of OIL. A comparison that stops at the shorter text would put the OIL
    // lines under the OI header. The headers are stored out of order, and the form is expected to
    // walk them as OI, OIL, TIR.
    for (const char* code : {"TIR", "OIL", "OI"})
        add("pr002", {{"pr200", text(kCompany)},
                      {"pr201", text("06")},
                      {"pr202", text("2027")},
                      {"pr203", text(code)}});
    {
        db::Session writer(*location);
        db::Cursor& c = writer.use("pr001");
        // Takes the parts of the key that vary and the supplier; the year is 2027 for every line.
        // The suppliers are distinct texts that say why a line should or should not appear.
        const auto line = [&](const char* company, const char* month, const char* code,
                              const char* supplier) {
            c.append({{"pr100", text(company)},
                      {"pr101", text("2027")},
                      {"pr102", text(month)},
                      {"pr103", text(code)},
                      {"pr104", text(supplier)}});
        };
        line(kCompany, "06", "OIL", "Oil Ltd");
        line(kCompany, "06", "OI", "Short code");
        line(kOther, "06", "OIL", "Other company");
        line(kCompany, "06", "OIL", "Deleted");
        // The append leaves the cursor on its new row, so this marks the line "Deleted" and no
        // other. It has OIL's key and would be listed if deleted lines were not hidden.
        c.markDeleted();
        line(kCompany, "07", "OIL", "Other month");
        line(kCompany, "06", "TIR", "Tires Inc");
        line(kCompany, "06", "OIL", "Parts Inc");
    }
    auto* form = open<prform>("prform");
    ASSERT_NE(nullptr, form);
    // Reads what the grid shows, row by row through its row source, and not the table. Without a
    // source or without the field the column is -1 and the result is empty, so a comparison fails
    // instead of reading a wrong column.
    const auto shown = [&] {
        std::vector<std::string> out;
        framework::ui::RowSource* source = form->grdLines->rowSource();
        const int supplier = source ? source->fieldIndex("pr104") : -1;
        for (int r = 0; supplier >= 0 && r < form->grdLines->model()->rowCount(); ++r)
            if (const framework::ui::ListRow* row = form->grdLines->listRow(r))
                out.push_back(QString::fromStdString(row->values[size_t(supplier)].asString())
                                  .trimmed()
                                  .toStdString());
        return out;
    };
    form->first();
    EXPECT_EQ(std::vector<std::string>{"Short code"}, shown());
    form->next();
    // Both lines have the same key, so they come in the order they were added, although lines of
    // other keys were stored between them.
    EXPECT_EQ(std::vector<std::string>({"Oil Ltd", "Parts Inc"}), shown());
    form->next();
    EXPECT_EQ(std::vector<std::string>{"Tires Inc"}, shown());
    // Going back must fill the grid again with the earlier header's lines, not keep the ones it
    // showed last.
    form->prior();
    EXPECT_EQ(std::vector<std::string>({"Oil Ltd", "Parts Inc"}), shown());
}

TEST_F(LookupFormsTest, TheServiceMakeAndModelCellListsTheTypesAndLeavesTheOperationsSelected) {
    // The dictionary takes cars only.
    useDictionary({{"sr002.sr201", "QXMINLIST", "'CAR'"}});
    add("mt001", {{"mt100", text(kCompany)}, {"mt101", text("CAR")}, {"mt102", text("Cars")}});
    add("mt001", {{"mt100", text(kCompany)}, {"mt101", text("TRK")}, {"mt102", text("Trucks")}});
    {
        db::Session writer(*location);
        db::Cursor& c = writer.use("mt001");
        // This type exists but is marked deleted on the next line. It must be missing from the
        // list, and the cell must refuse it as an unknown code.
        c.append({{"mt100", text(kCompany)}, {"mt101", text("OLD")}});
        c.markDeleted();
    }
    add("sr001", {{"sr100", text(kCompany)}, {"sr101", text("MAINT")}, {"sr102", text("OIL")}});
    // Registers a small form made for this test, since service_child needs a host bound to the
    // service operations in sr001. It is opened with the helper used for the other forms.
    forms.add("SERVICEHOST", [](const FormContext& c, QVariant*) -> cbaseform* {
        auto* host = new LookupForm(c, "Service operations");
        host->addText("sr102", "Code");
        host->bindTable("Service", "sr001", {});
        return host;
    });
    LookupForm* host = open("SERVICEHOST");
    ASSERT_NE(nullptr, host);
    auto* grid = new service_child(host->container());
    ASSERT_TRUE(grid->start());
    // Both live types are listed although the dictionary accepts CAR alone: the list comes from
    // mt001 and the dictionary is asked when a value is checked.
    EXPECT_EQ((QList<QStringList>{{"CAR", "Cars"}, {"TRK", "Trucks"}}), grid->types());
    // The grid's tip lists them when pointed at.
    QHelpEvent pointed(QEvent::ToolTip, QPoint(5, 5), grid->grdTypes->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(grid->grdTypes, &pointed);
    EXPECT_EQ(QString("The make and model types: CAR (Cars), TRK (Trucks)."), QToolTip::text());
    // Starting the grid opens sr002 in the host's session. The host's own table must be the
    // selected one again afterwards, or its commands would act on the wrong table.
    EXPECT_EQ("sr001", host->session()->selected().alias());
    EXPECT_EQ(5, host->session()->cursor("sr002").buffering());
    // A cell is checked in two steps: `refusal` gives the reason when the code is not a listed
    // type, and `valid` asks the dictionary. The references are used before the form is closed.
    const auto& valid = grid->grdTypes->column(1).valid;
    const auto& refusal = grid->grdTypes->column(1).refusal;
    const struct {
        const char* code;
        const char* refused;  // the cell's word of why, "" when it is listed
        bool accepted;
        // A running total over the cases and not a count per case, so the order of the rows
        // matters.
        int notices;  // the dictionary's refusals shown so far
    } cases[] = {{"CAR", "", true, 0},
                 {"", "", true, 0},
                 {"OLD", "\"OLD\" is not a make and model type of this company. The make and "
                         "model types: CAR (Cars), TRK (Trucks).", false, 0},
                 {"TRK", "", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString reason = refusal(text(c.code));
        EXPECT_EQ(c.refused, reason.toStdString());
        // The dictionary is asked only when there is no reason yet. OLD stops at the first step
        // and leaves the count at 0; TRK is a listed type, goes on to the dictionary and is
        // refused there with the first notice.
        EXPECT_EQ(c.accepted, reason.isEmpty() && valid(text(c.code)));
        EXPECT_EQ(c.notices, messages.notices.size());
    }
}

// Walks a table of forms and checks what the surrounding program reads from them: title, security
// name, toolbar and window buttons.
TEST_F(LookupFormsTest, TheFormsCarryTheirCaptionsSecurityNamesAndWindowButtons) {
    const struct {
        const char* form;
        const char* caption;
        const char* security;
        bool maximise;
    } cases[] = {
        {"prform", "Price Quotation File", "Price Quotation Form", false},
        {"ctform", "Customer Type File", "", false},
        {"dtform", "Holiday File", "", false},
        {"msform", "Message File", "", true},
        {"plform", "Price Level Codes", "", false},
        {"cp1form", "City, Province, Postal Code File", "City_Province_Zip", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        LookupForm* form = open(c.form);
        ASSERT_NE(nullptr, form);
        // Only the beginning is compared, as a form may add to its title after the caption.
        EXPECT_TRUE(form->windowTitle().startsWith(c.caption));
        EXPECT_EQ(QString(c.security), form->cSecurity);
        EXPECT_EQ("tbrlocal", form->cToolbar);
        // msform alone has a maximise button. None of the forms can be resized by its border, so
        // the button is a matter apart from lAllowResize.
        EXPECT_EQ(c.maximise, form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(form->lAllowResize);
        form->release();
    }
    auto* ct = open("ctform");
    EXPECT_EQ("Code", ct->label("ct101")->text());
    auto* pl = open("plform");
    // These two fields do have labels, but without text; the look-up must still return a label for
    // them.
    EXPECT_EQ("", pl->label("pl105")->text());
    EXPECT_EQ("", pl->label("pl108")->text());
}

}  // namespace torq::shell::ui

namespace torq::shell::ui {
namespace {

// A user types a description, saves with the focus still in it, and starts
// a new row: the new row shows and holds no description of the last one.
TEST_F(LookupFormsTest, ANewRowAfterASaveWithTheFocusInAFieldStartsEmpty) {
    LookupForm* form = open("ctform");
    ASSERT_NE(nullptr, form);
    type(*form, "ct101", "WH");
    auto* description = qobject_cast<ctextbox*>(form->control("ct102"));
    ASSERT_NE(nullptr, description);
    description->setFocus();
    QCoreApplication::processEvents();
    // The text is put in the box and, unlike in type(), not written to the row. Save has to fetch
    // it from the box that has the focus, which the stored "WHOLESALE" at the end confirms.
    description->setText("WHOLESALE");
    ASSERT_EQ(result::kDone, form->perform(framework::ui::FormOp::Save));
    ASSERT_EQ(result::kDone, form->New());
    QCoreApplication::processEvents();
    // The box kept the focus through Save and New, so it must be refreshed from the new row even
    // though the user is still in it.
    EXPECT_EQ(QString(), description->text().trimmed());
    db::Cursor& cursor = *form->bizCursor();
    EXPECT_EQ("", cursor.text("ct102"));
    // Leaving the box writes nothing of the last row into the new one.
    form->control("ct101")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ("", cursor.text("ct102"));
    EXPECT_EQ(std::vector<std::string>{"WHOLESALE"}, visible("ct001", "ct102"));
}

}  // namespace
}  // namespace torq::shell::ui

namespace torq::shell::ui {
namespace {

// The fields are the dictionary's controls: its list refuses a value as the
// field is left (the focus stays and nothing reaches the row), its tool tip
// and mask replace the form's, and the caption stays the tool tip elsewhere.
TEST_F(LookupFormsTest, AValueTheDictionaryRefusesKeepsTheFocusAndWritesNothing) {
    // The settings are made before the form is opened: a list of two accepted values and a tool
    // tip, both for ct102.
    useDictionary({{"ct001.ct102", "QXMINLIST", "'Retail','Fleet'"},
                   {"ct001.ct102", "KWMTOOLTIP", "What the type is called"}});
    LookupForm* form = open("ctform");
    ASSERT_NE(nullptr, form);
    auto* code = qobject_cast<framework::ui::txtmdx*>(form->control("ct101"));
    auto* name = qobject_cast<framework::ui::txtmdx*>(form->control("ct102"));
    ASSERT_NE(nullptr, code);
    ASSERT_NE(nullptr, name);
    EXPECT_EQ("What the type is called", name->toolTip());
    // The mask of the code field comes from the dictionary too, though no property was set for
    // ct101 here.
    EXPECT_EQ("XX", code->inputMaskCodes());
    // The labels keep their captions and know their fields for the quick find.
    EXPECT_EQ("Description", form->label("ct102")->text());
    // A positive id ties the label to its dictionary entry; without one the quick find would not
    // know which field was meant.
    EXPECT_LT(0, form->label("ct102")->iMDXId);
    EXPECT_FALSE(code->toolTip().trimmed().isEmpty());
    db::Cursor& cursor = *form->bizCursor();
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"Wholesale", false}, {"Fleet", true}};
    // The refused value comes first. The second round then shows that the user can correct the
    // entry in the same box and leave it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        name->setFocus();
        QCoreApplication::processEvents();
        name->setText(c.typed);
        // Leaving the box starts the check. The events are handled before the result is judged, so
        // that a refused focus change has time to be undone.
        code->setFocus();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(!c.accepted, name->hasFocus());
        // After the refusal the row's field is still empty; the box's text reaches the row only
        // once the dictionary accepts it.
        EXPECT_EQ(c.accepted ? c.typed : "", cursor.text("ct102"));
    }
    // One notice for the one refused value; the accepted one adds none. No record is stored, since
    // the form was not saved.
    EXPECT_EQ(1, messages.notices.size());
    EXPECT_EQ(0, stored("ct001"));
}

// Leaving a changed message without text, by moving to another row, is
// refused as its save is: the bell, no message, the row and its fields stay;
// a new row stays new.
TEST_F(LookupFormsTest, LeavingAMessageWithoutTextBeepsAndKeepsTheRow) {
    for (const char* words : {"First", "Second"})
        add("ms001", {{"ms100", text(kCompany)}, {"ms101", text("EN")}, {"ms105", text(words)}});
    auto* form = open<msform>("msform");
    ASSERT_NE(nullptr, form);
    db::Cursor& cursor = *form->bizCursor();
    form->first();
    ASSERT_EQ(1, cursor.recno());
    // The changed number makes the row one that must be saved on leaving, and the emptied text
    // makes that save impossible.
    type(*form, "ms104", "45");
    type(*form, "ms105", "");
    // The move is refused before the cursor goes anywhere: it is still on record 1 and the box
    // still holds 45.
    EXPECT_EQ(result::kNothingDone, form->next());
    EXPECT_EQ(1, messages.beeps);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(1, cursor.recno());
    EXPECT_EQ("45", qobject_cast<ctextbox*>(form->control("ms104"))->text().trimmed());
    EXPECT_EQ(std::vector<std::string>({"First", "Second"}), visible("ms001", "ms105"));
    // The changes have to be given up before New(), which would otherwise be one more attempt to
    // leave the row.
    ASSERT_EQ(result::kDone, form->cancel());

    ASSERT_EQ(result::kDone, form->New());
    type(*form, "ms102", "03/01/2027");
    // Typing a date is what marks the new row as changed; this is checked first so that the
    // refusal below is known to concern a changed row.
    ASSERT_TRUE(form->chg_record);
    // The same refusal for a row not yet stored. The beep count goes from 1 to 2 and the cursor is
    // still adding.
    EXPECT_EQ(result::kNothingDone, form->first());
    EXPECT_EQ(2, messages.beeps);
    EXPECT_TRUE(form->new_record);
    EXPECT_TRUE(form->chg_record);
    EXPECT_TRUE(cursor.isAdding());
    EXPECT_EQ(2, stored("ms001"));
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace torq::shell::ui

namespace torq::shell::ui {
namespace {

// The look-up combos of the forms list their table's codes, of the
// connected company only where the table is the company's, and take a
// listed code as valid.
TEST_F(LookupFormsTest, TheFormsLookUpCombosListTheirTablesCodes) {
    // The provinces have no company field and are listed for everyone. They are stored as QC, ON,
    // NB and expected back in that order, so these lists are not sorted by code.
    add("cp002", {{"cp200", text("QC")}, {"cp201", text("Quebec")}});
    add("cp002", {{"cp200", text("ON")}, {"cp201", text("Ontario")}});
    // A code stored after blanks lists, and is chosen, as its text alone.
    add("cp002", {{"cp200", text(" NB")}, {"cp201", text("New Brunswick")}});
    add("tb008", {{"tb800", text(kCompany)}, {"tb801", text("MF001")}, {"tb802", text("Ours")}});
    // Other companies' codes must not be listed. In tb006 and tb007 below the other company's row
    // is even stored first, so an unfiltered list would start with it.
    add("tb008", {{"tb800", text(kOther)}, {"tb801", text("XX001")}, {"tb802", text("Theirs")}});
    add("tb006", {{"tb600", text(kOther)}, {"tb601", text("PK999")}});
    add("tb006", {{"tb600", text(kCompany)}, {"tb601", text("PK001")}});
    add("tb007", {{"tb700", text(kOther)}, {"tb701", text("WC999")}});
    add("tb007", {{"tb700", text(kCompany)}, {"tb701", text("WC001")}});
    const struct {
        const char* form;
        const char* field;
        QStringList codes;
    } cases[] = {
        {"cp1form", "cp101", {"QC", "ON", "NB"}}, {"tb6form", "tb606", {"QC", "ON", "NB"}},
        {"tb8form", "tb806", {"QC", "ON", "NB"}}, {"tb1form", "tb101", {"MF001"}},
        {"tb3form", "tb301", {"PK001"}},          {"tb7form", "tb706", {"QC", "ON", "NB"}},
        {"tb4form", "tb401", {"WC001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        LookupForm* form = open(c.form);
        ASSERT_NE(nullptr, form);
        auto* combo = qobject_cast<framework::ui::cbotbllookup*>(form->control(c.field));
        ASSERT_NE(nullptr, combo);
        // Each code is chosen before the list is read (the box may hold
        // that row alone until then) as the whole list holds it.
        for (const QString& code : c.codes) {
            ASSERT_TRUE(combo->setValue(code)) << code.toStdString();
            // Holds the whole row as it looks before the list is read, so that it can be compared,
            // column by column, with the same code's row in the full list.
            const QStringList chosen = combo->rows().value(combo->currentIndex());
            // Opening the popup reads the full list. The chosen code must still be the value
            // afterwards, even if its row has moved to another place.
            combo->showPopup();
            EXPECT_EQ(code, combo->value());
            combo->hidePopup();
            QStringList codes;
            for (const QStringList& row : combo->rows()) {
                codes << row.value(0);
                if (row.value(0) == code) {
                    EXPECT_EQ(chosen, row);
                }
            }
            EXPECT_EQ(c.codes, codes);
            // Puts the box back to the state where the list is yet to be read; without this, later
            // codes would be chosen from the list that is already loaded.
            combo->loadRowsWhenWanted();
        }
        // A code the table does not hold is refused, and the next line shows that the box still
        // takes a listed one.
        EXPECT_FALSE(combo->setValue("ZZ"));
        ASSERT_TRUE(combo->setValue(c.codes.value(0)));
        EXPECT_TRUE(combo->Valid());
        // The column that supplies the value is the last one of the box, while the codes compared
        // above are read from the first.
        EXPECT_EQ(combo->boundColumn, combo->columnCount());
        form->release();
    }
    // None of the codes chosen above was turned down by a dictionary check, which would have left
    // a notice.
    EXPECT_TRUE(messages.notices.isEmpty());
}

}  // namespace
}  // namespace torq::shell::ui

namespace torq::shell::ui {
namespace {

// A code the look-up table holds in rows that read differently is chosen,
// before the list is read, as the first of them in the table's order, the
// row the whole list gives it.
TEST_F(LookupFormsTest, ACodeListedTwiceIsChosenAsTheFirstOfItsRows) {
    // ON is stored first, so QC's rows are not at the top of the list, and a choice that fell back
    // to the first row would show.
    add("cp002", {{"cp200", text("ON")}, {"cp201", text("Ontario")}});
    add("cp002", {{"cp200", text("QC")}, {"cp201", text("Quebec")}});
    add("cp002", {{"cp200", text("QC")}, {"cp201", text("Montreal")}});
    add("cp002", {{"cp200", text("QC")}, {"cp201", text("Levis")}});
    LookupForm* form = open("cp1form");
    ASSERT_NE(nullptr, form);
    auto* combo = qobject_cast<framework::ui::cbotbllookup*>(form->control("cp101"));
    ASSERT_NE(nullptr, combo);
    ASSERT_TRUE(combo->setValue("QC"));
    const QStringList chosen = combo->rows().value(combo->currentIndex());
    // Three rows carry QC. Quebec was stored first and is the one chosen; by name, Levis would
    // have come first.
    EXPECT_EQ("Quebec", chosen.value(1));
    combo->showPopup();
    combo->hidePopup();
    // The rows with equal codes are not merged: all four are listed, and the current one is still
    // Quebec.
    EXPECT_EQ(4, combo->rows().size());
    EXPECT_EQ(chosen, combo->rows().value(combo->currentIndex()));
    form->release();
    EXPECT_TRUE(messages.notices.isEmpty());
}

// A quotation and its lines land in one unit: a line that collides with
// another user's saved change fails the save, which is reported, and the
// line added with it does not land either.
TEST_F(LookupFormsTest, AQuotationWhoseLineCollidesSavesNothing) {
    add("pr002", {{"pr200", text(kCompany)},
                  {"pr201", text("06")},
                  {"pr202", text("2027")},
                  {"pr203", text("OIL")}});
    add("pr001", {{"pr100", text(kCompany)},
                  {"pr101", text("2027")},
                  {"pr102", text("06")},
                  {"pr103", text("OIL")},
                  {"pr104", text("Oil Ltd")}});
    auto* form = open<prform>("prform");
    ASSERT_NE(nullptr, form);
    db::Cursor& lines = *form->grdLines->recordSource();
    // The lines are there as soon as the form has opened, without a move to the header first.
    ASSERT_EQ(1, lines.count());
    // The edit must hit the existing line, so the cursor is put on it first. After addLine() the
    // cursor stands on the new line, which the next edit fills.
    lines.goTop();
    lines.replace("pr104", text("Mine"));
    ASSERT_TRUE(form->addLine());
    lines.replace("pr104", text("New line"));
    {
        db::Session other(*location);
        db::Cursor& c = other.use("pr001");
        // The other session changes the line the form has already edited but not saved. The header
        // and the new line collide with nothing, so what happens to them depends on the save being
        // one unit.
        c.goTop();
        c.replace("pr104", text("Theirs"));
    }
    messages.expect("", mb::kAnswerNo);
    // The collision on one line fails the save of the whole quotation. "Theirs" stays, and the
    // physical count of 1 shows that the added line was not stored.
    EXPECT_EQ(result::kEngineError, form->perform(framework::ui::FormOp::Save));
    EXPECT_EQ(std::vector<std::string>{"Theirs"}, visible("pr001", "pr104"));
    EXPECT_EQ(1, stored("pr001"));
    EXPECT_TRUE(messages.allAnswered());
}

}  // namespace
}  // namespace torq::shell::ui

namespace torq::shell::ui {
namespace {

// A code picked from a company look-up box's open list, by Return or by a
// double click, is the field's value and is what Save stores: the box
// taking the focus back from its list keeps the pick. A saved row passed
// through by the focus keeps its code too.
TEST_F(LookupFormsTest, ACodePickedFromTheOpenListByReturnOrDoubleClickIsSaved) {
    // Each company table gets two codes and the second is picked, so a box that fell back to its
    // first row would be noticed.
    for (const char* code : {"MF001", "MF002"})
        add("tb008", {{"tb800", text(kCompany)}, {"tb801", text(code)}});
    add("tb008", {{"tb800", text(kOther)}, {"tb801", text("XX001")}});
    for (const char* code : {"PK001", "PK002"})
        add("tb006", {{"tb600", text(kCompany)}, {"tb601", text(code)}});
    for (const char* code : {"WC001", "WC002"})
        add("tb007", {{"tb700", text(kCompany)}, {"tb701", text(code)}});
    const struct {
        const char* form;
        const char* table;
        const char* field;
        const char* keyField;
        const char* pick;
    } cases[] = {
        {"tb1form", "tb001", "tb101", "tb102", "MF002"},
        {"tb3form", "tb003", "tb301", "tb302", "PK002"},
        {"tb4form", "tb004", "tb401", "tb402", "WC002"},
    };
    // Reads the code saved under a key through a session of its own. "(no row)" tells a save that
    // stored nothing from one that stored an empty code.
    const auto storedCode = [&](const char* table, const char* keyField, const char* key,
                                const char* field) {
        db::Session reader(*location);
        db::Query q(reader);
        q.from(table).select(field).where(keyField, db::CompareOp::Equal, text(key));
        db::Cursor& c = q.into("seen");
        return c.eof() ? std::string("(no row)") : c.text(field);
    };
    for (const auto& c : cases) {
        // A form is opened once per way of picking. The first round finds an empty table and uses
        // the row the form starts; in the second a row is stored and New() is called.
        for (const bool byMouse : {false, true}) {
            SCOPED_TRACE(std::string(c.form) + (byMouse ? " double click" : " Return"));
            LookupForm* form = open(c.form);
            ASSERT_NE(nullptr, form);
            if (!form->new_record) {
                ASSERT_EQ(result::kDone, form->New());
            }
            auto* combo = qobject_cast<framework::ui::cbotbllookup*>(form->control(c.field));
            ASSERT_NE(nullptr, combo);
            combo->setFocus();
            QCoreApplication::processEvents();
            combo->showPopup();
            // The popup's list is a widget of its own that receives the keys and clicks, so the
            // test sends them there and not to the box.
            QAbstractItemView* list = combo->view();
            ASSERT_TRUE(list->isVisible());
            int row = -1;
            for (int i = 0; i < combo->rows().size(); ++i)
                if (combo->rows()[i].value(0) == c.pick) row = i;
            // The pick must be in the list before its row is used; -1 would give an index that
            // points at nothing.
            ASSERT_LE(0, row);
            const QModelIndex index = list->model()->index(row, 0);
            if (byMouse) {
                // A row scrolled out of sight lies outside the viewport, where a click would miss
                // it, so the row is brought into view before its rectangle is taken.
                list->scrollTo(index);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                                   list->visualRect(index).center());
            } else {
                list->setCurrentIndex(index);
                QTest::keyClick(list, Qt::Key_Return);
            }
            QCoreApplication::processEvents();
            // The clicks after the one that picks reach the list itself
            // here, not what lies under it on a screen.
            if (byMouse) combo->hidePopup();
            EXPECT_FALSE(list->isVisible());
            EXPECT_EQ(QString(c.pick), combo->value());
            db::Cursor& cursor = *form->bizCursor();
            // The pick is already in the row at this point, before another field is touched. The
            // box getting the focus back from its list must not restore the old value.
            EXPECT_EQ(c.pick, cursor.text(c.field));
            // The two rounds save to the same table, so they use keys "1" and "2", and storedCode
            // finds the row of its own round.
            const char* key = byMouse ? "2" : "1";
            type(*form, c.keyField, key);
            ASSERT_EQ(result::kDone, form->perform(framework::ui::FormOp::Save));
            EXPECT_EQ(c.pick, storedCode(c.table, c.keyField, key, c.field));
            // Through the box and out again on the saved row.
            combo->setFocus();
            QCoreApplication::processEvents();
            EXPECT_EQ(QString(c.pick), combo->value());
            // Leaving the box without a change writes its value again or not at all; in both cases
            // the row must still hold the picked code.
            form->control(c.keyField)->setFocus();
            QCoreApplication::processEvents();
            EXPECT_EQ(c.pick, cursor.text(c.field));
            form->release();
        }
    }
    EXPECT_TRUE(messages.notices.isEmpty());
}

}  // namespace
}  // namespace torq::shell::ui

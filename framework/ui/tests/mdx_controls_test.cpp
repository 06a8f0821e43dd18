// The data-dictionary controls on an offscreen form over a filled
// dictionary: configuration by mode, masks and read-only state, the rule
// chains with their texts, look-ups and pickers, the date keys, the label's
// quick find, and the same controls without a meta manager.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/dictionary/dictionary_tables.h"
#include "framework/dictionary/metadata_tables.h"
#include "framework/dictionary/metamgr.h"
#include "framework/dictionary/testing/dictionary_fixture.h"
#include "framework/string_table.h"
#include "framework/ui/cbolookup.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/mdx_controls.h"
#include "framework/ui/mdx_forms.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "framework/utility.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "support/rows_form.h"

namespace torq::framework::ui {
namespace {

using dictionary::Var;
using F = db::FieldDecl;

// Orders oe001 and parts pa001, filled once per run (the first fill of the
// metadata is the slow part); each test puts back the properties it set.
struct Installation {
    // Members are destroyed in reverse order, so the directory, declared first, is removed last,
    // after the location and the installation that work in it are gone.
    QTemporaryDir dir;
    std::filesystem::path root;
    std::optional<db::Installation> installation;
    std::optional<db::Location> location;

    // The order matters: the tables are declared in the catalogue before the installation is built
    // on it, the catalogue is synchronised before the metadata is filled, and the rows come last
    // through a session that ends with the constructor.
    Installation() {
        root = dir.path().toStdString();
        auto c = std::make_shared<db::Catalogue>();
        dictionary::declareDictionaryTables(*c);
        framework::testing::declareRowTables(*c);
        // The captions given here come back in the tests: "Order No" becomes a label's text, and
        // "Quantity", "Price" and "Date" open the rule messages. The widths count as well, since
        // the expected input masks are worked out from them.
        c->declare(db::DatabaseKind::Company,
                   db::TableDecl(
                       "oe001",
                       {F::character("oe101", 8, "Order No"), F::character("oe102", 10),
                        F::numeric("oe103", 5, 0, "Quantity"), F::numeric("oe104", 10, 2, "Price"),
                        F::date("oe105", "Date"), F::logical("oe106", "Posted"),
                        F::memo("oe107", "Notes"), F::numeric("oe109", 3)},
                       {{"OE101", "oe101"}}));
        c->declare(db::DatabaseKind::Company,
                   db::TableDecl("pa001", {F::character("pa101", 6), F::logical("pa102")},
                                 {{"PA101", "pa101"}}));
        // A local and a remote copy of one look-up table.
        for (const char* city : {"lv_city", "rv_city"})
            c->declare(db::DatabaseKind::Company,
                       db::TableDecl(city, {F::character("ci101", 20)}, {{"CI101", "ci101"}}));
        installation.emplace(root, c, torq::testing::databaseOptions(root, true));
        location.emplace(installation->location(root / "COMPANY", true));
        dictionary::syncCatalogue(*location);
        dictionary::addMetadataProducts(*location);
        dictionary::testing::RecordingMessages quiet;
        // A constructor cannot use the ASSERT macros, because they return from the function. A
        // failed fill is therefore reported here and the constructor goes on to the rows.
        EXPECT_TRUE(dictionary::fillMetadata(*location, &quiet));
        db::Session s(*location);
        // bf001 has three rows, bf002 none.
        db::Cursor& heads = s.use("bf001");
        // The quick-find test moves to P2 and the right-click test picks P3, so both keys have to
        // be among these rows.
        for (const char* key : {"P1", "P2", "P3"}) heads.append({{"bf100", Value::character(key)}});
        db::Cursor& parts = s.use("pa001");
        // The two parts differ in pa102 so that the filter "pa102" keeps BOLT and drops NUT. The
        // name lengths, four and three, also serve the look-up that searches by LEN(TRIM(pa101)).
        parts.append({{"pa101", Value::character("BOLT")}, {"pa102", Value::logical(true)}});
        parts.append({{"pa101", Value::character("NUT")}, {"pa102", Value::logical(false)}});
        // Just the key gets a value, so the other fields of the one order start out empty. Tests
        // lean on this: oe103 reads as zero, and oe102 gives the picture control no path.
        s.use("oe001").append({{"oe101", Value::character("A1")}});
    }
};

// The static is built at the first call and lives until the program ends. Data that a test saves
// to these tables would be met by the tests after it, whereas sessions and cursors belong to the
// single test.
Installation& shared() {
    static Installation i;
    return i;
}

// A form that counts its refreshes.
class OrderForm : public cbaseform {
  public:
    explicit OrderForm(const FormContext& c) : cbaseform(c) {}
    // Counts before it hands on to the base class, so a test can tell how often a control asked
    // its form to refresh.
    void refreshform() override {
        ++refreshes;
        cbaseform::refreshform();
    }
    int refreshes = 0;
};

// The picker: hands back `picked` (invalid: cancelled) and remembers what
// the control told it.
struct Picker {
    // Static, because the answering function registered in SetUp captures nothing and has to find
    // its answer here. An invalid QVariant stands for a cancelled picker.
    static inline QVariant picked;
    static inline int opened = 0;
    // Filled when the picker is opened with a control, and not cleared by SetUp. Read them only
    // after `opened` has gone up, or they may still describe a look-up of an earlier test.
    static inline QString table, tag, update;
};

// Gives each test a fresh meta manager, form registry and started form over the shared
// installation. The dictionary itself is shared, so properties are to be changed through set(),
// which notes the old value for TearDown.
class MdxControls : public ::testing::Test {
  protected:
    void SetUp() override {
        framework::testing::registerRowClasses();
        Installation& i = shared();
        // The manager reports to `quiet` and the form to `messages`, so nothing the manager says
        // while it is created can turn up among the notices a test compares.
        meta = dictionary::MetaMgr::create(*i.location, &quiet);
        ASSERT_NE(nullptr, meta);
        m = meta.get();
        // The application holds the manager from here on, and `m` stays as a typed pointer that
        // owns nothing. Releasing it keeps `meta` from deleting the same object a second time.
        app.oMetaMgr = meta.release();
        registry.add("frmLUPicker",
                     framework::testing::answering([](QVariant* a) -> std::optional<QVariant> {
                         if (a)
                             if (QObject* control = a->value<QObject*>()) {
                                 // The control passes itself in the argument as a QObject, and its
                                 // look-up settings are read by property name. This works only
                                 // while they stay declared as Qt properties under these names.
                                 Picker::table = control->property("cLookupCursor").toString();
                                 Picker::tag = control->property("cLookupTagExpr").toString();
                                 Picker::update = control->property("cLookupUpdate").toString();
                             }
                         // Counted even when no control was passed, so `opened` tells whether the
                         // picker was asked at all, whatever it then answers.
                         ++Picker::opened;
                         return Picker::picked;
                     }));
        registerMdxForms(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*i.location;
        context.forms = &registry;
        // The form is built once the context is complete, and started before the session is asked
        // for its cursor. `orders` belongs to that session and must not be used after the form is
        // gone.
        form = std::make_unique<OrderForm>(context);
        ASSERT_TRUE(form->start());
        orders = &form->session()->use("oe001");
        // The picker's state is static, so without this reset an answer or a count from the test
        // before would carry over.
        Picker::picked = QVariant();
        Picker::opened = 0;
    }
    // Properties go back first, while the manager behind `m` still exists. A test that deletes the
    // manager has to empty `restore` itself, as the loop would otherwise call through a dead
    // pointer.
    void TearDown() override {
        // Latest first, so that a property set twice gets its first value back.
        for (auto it = restore.rbegin(); it != restore.rend(); ++it)
            m->MDXSetProp(Var(std::get<1>(*it)), std::get<2>(*it), Var(std::get<0>(*it)));
        form.reset();
        // No event loop runs between tests, so objects waiting in deleteLater would linger.
        // Sending their events here destroys them while the application, messages and registry
        // they may refer to are still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A field of oe001 by its name, any other by "table.field".
    long long id(const char* field) {
        // The dot decides: "oe101" becomes "oe001.oe101", while "bf001.bf100" is taken as it
        // stands.
        const QString name =
            QString(field).contains('.') ? QString(field) : QString("oe001.") + field;
        return m->DBGetDBCKey(Var("AUTO"), Var("Field"), Var(name));
    }
    // Sets a metadata property of a field for this test only.
    void set(const char* field, const char* property, const Var& value) {
        const long long row = id(field);
        // The old value is read before the new one is written. The property name is kept as a bare
        // pointer, so it has to be a string that outlives the test, such as a literal.
        restore.push_back({row, property, m->MDXGetProp(Var(property), Var(row), Var(true))});
        // ASSERT returns from this helper only. The test itself records the failure and carries
        // on.
        ASSERT_TRUE(m->MDXSetProp(Var(property), value, Var(row))) << property;
    }
    // Puts a control on the form, which owns it, and binds it to `orders` without starting it. The
    // test can thus set properties such as lActive first, since start() is what applies the
    // dictionary.
    template <class Control>
    Control* place(const QString& source, Type type = Type::Character, int width = 8,
                   int decimals = 0) {
        auto* c = new Control(form.get());
        // Value type and width exist for text boxes alone, so other controls skip this at compile
        // time and ignore the arguments.
        if constexpr (std::is_base_of_v<ctextbox, Control>) c->setValueType(type, width, decimals);
        c->setControlSource(orders, source);
        return c;
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    dictionary::testing::RecordingMessages quiet;
    std::unique_ptr<dictionary::MetaMgr> meta;
    dictionary::MetaMgr* m = nullptr;
    FormRegistry registry;
    FormContext context;
    std::unique_ptr<OrderForm> form;
    db::Cursor* orders = nullptr;
    // Row, property and former value in the order they were set. Undoing from the back matters
    // when one property is set repeatedly: after "1,2,3" and then "'A','B'" the value saved first
    // is written last.
    std::vector<std::tuple<long long, const char*, Var>> restore;
};

// --- configuration -----------------------------------------------------------------

TEST_F(MdxControls, AControlNeitherActiveNorSensitiveKeepsEverything) {
    set("oe101", "QXLREADONLY", Var(true));
    set("oe101", "KWMTOOLTIP", Var("From the dictionary"));
    // The field has both a tooltip and a read-only mark in the dictionary, so a control that did
    // read it would visibly change. iMDXId staying 0 shows that no field was attached either.
    auto* box = place<txtmdx>("oe001.oe101");
    box->lSensitive = false;
    box->setToolTip("Own");
    box->start();
    EXPECT_EQ(0, box->iMDXId);
    EXPECT_EQ("Own", box->toolTip());
    EXPECT_EQ("", box->inputMaskCodes());
    EXPECT_FALSE(box->isReadOnly());
    EXPECT_TRUE(box->isEnabled());
}

TEST_F(MdxControls, ASensitiveControlFillsOnlyWhatIsEmptyAndKCountsAsEmpty) {
    set("oe106", "KWMTOOLTIP", Var("Posted to the ledger"));
    set("oe101", "QXCFORMAT", Var("!"));
    // The check box has a caption but no tooltip, so the first is kept and the second is filled.
    // The caption is not taken from the field even though the field was found, as iMDXId shows.
    auto* check = new chkmdx("Mine", form.get());
    check->setControlSource(orders, "oe001.oe106");
    check->start();
    EXPECT_EQ("Mine", check->text());
    EXPECT_EQ("Posted to the ledger", check->toolTip());
    EXPECT_EQ(id("oe106"), check->iMDXId);
    auto* box = place<txtmdx>("oe001.oe101");
    // The two settings part ways: the format "K" counts as empty and gives way to the dictionary's
    // "!", while the mask "XX" is a setting of its own and stays.
    box->setFormatCodes("K");
    box->setInputMaskCodes("XX");
    box->start();
    EXPECT_EQ("!", box->format());
    EXPECT_EQ("XX", box->inputMaskCodes());
}

TEST_F(MdxControls, AnActiveBoxTakesMaskAndFormatFromItsField) {
    // The mask is as long as the field. Character 8 gives eight X, numeric 5 gives five 9. For
    // numeric 10 with 2 decimals the point is counted in the width: seven digits, the point and
    // two decimals make ten.
    const struct {
        const char* field;
        Type type;
        int width, decimals;
        const char* mask;
    } cases[] = {{"oe101", Type::Character, 8, 0, "XXXXXXXX"},
                 {"oe103", Type::Numeric, 5, 0, "99999"},
                 {"oe104", Type::Numeric, 10, 2, "9999999.99"}};
    for (const auto& c : cases) {
        auto* box = place<txtmdx>(QString("oe001.") + c.field, c.type, c.width, c.decimals);
        box->lActive = true;
        // An active control does not keep its own format: the "!" is replaced by "K", as these
        // fields have no QXCFORMAT set.
        box->setFormatCodes("!");
        box->start();
        EXPECT_EQ(c.mask, box->inputMaskCodes()) << c.field;
        EXPECT_EQ("K", box->format()) << c.field;
    }
}

TEST_F(MdxControls, ReadOnlyDisablesOutsideAGridOnlyAndNeverTouchesALabel) {
    set("oe101", "QXLREADONLY", Var(true));
    auto* alone = place<txtmdx>("oe001.oe101");
    alone->start();
    EXPECT_TRUE(alone->isReadOnly());
    EXPECT_FALSE(alone->isEnabled());
    // A plain widget whose BaseClass property says "column" is enough for the control to take
    // itself for a grid cell. The cell is read-only like the lone box but stays enabled.
    auto* column = new QWidget(form.get());
    column->setProperty("BaseClass", "column");
    auto* cell = new txtmdx(column);
    cell->setControlSource(orders, "oe001.oe101");
    cell->start();
    EXPECT_TRUE(cell->isReadOnly());
    EXPECT_TRUE(cell->isEnabled());
    auto* label = new lblmdx("Caption", form.get());
    label->cControlSource = "oe001.oe101";
    label->start();  // not active: left alone
    EXPECT_EQ("Caption", label->text());
    EXPECT_EQ(0, label->iMDXId);
    // The same label is started twice. Without lActive the first start left its caption and iMDXId
    // alone; the second takes the field's caption, and the field's read-only mark still does not
    // disable it.
    label->lActive = true;
    label->start();
    EXPECT_EQ("Order No", label->text());
    EXPECT_TRUE(label->isEnabled());
}

TEST_F(MdxControls, TheLookUpDefinitionIsSplitIntoDatabaseAndCursor) {
    set("oe101", "QXNLUTYPE", Var(1));
    set("oe101", "QXCLUTABLE", Var("data!rv_parts"));
    set("oe101", "QXMLUUPDTEXP", Var("LV_parts.pa101"));
    // Traced: "data!rv_parts" is cut at the "!" into "data" and "rv_parts", and the leading r is
    // dropped to give the view name "v_parts". The update expression loses its L in the same way,
    // "LV_parts.pa101" becoming "V_parts.pa101" with its case kept.
    auto* box = place<txtmdx>("oe001.oe101");
    box->start();
    EXPECT_EQ("data", box->cLookupDBC);
    EXPECT_EQ("v_parts", box->cLookupCursor);
    EXPECT_EQ("*", box->cLookupFields);
    EXPECT_EQ("V_parts.pa101", box->cLookupUpdate);
    EXPECT_EQ(1, box->nLookupType);
}

// --- the rules ---------------------------------------------------------------------

TEST_F(MdxControls, TheRulesRefuseWithTheirTexts) {
    // A limit counts only when it starts with "=": "=10" refuses 9, plain "10" does not. A limit
    // that cannot be evaluated, "=10 +", refuses nothing. The limit in the text is formatted for
    // reading: 2.5 appears as 3, a character limit in quotes and a date with a two-digit year. The
    // hint about the right click goes with the character list and not with the numeric one.
    const struct {
        const char* field;
        const char* property;
        const char* rule;
        Value value;
        const char* message;  // "" accepted
    } cases[] = {
        {"oe103", "KWMRANGELO", "=10", Value::numeric(Decimal::fromInt(9)),
         "Quantity is less than the minimum value of 10"},
        {"oe103", "KWMRANGELO", "10", Value::numeric(Decimal::fromInt(9)), ""},
        {"oe104", "KWMRANGEHI", "=2.5", Value::numeric(Decimal::fromInt(7)),
         "Price is greater than the maximum value of 3"},
        {"oe101", "KWMRANGELO", "='A'", Value::character("0"),
         "Order No is less than the minimum value of 'A'"},
        {"oe105", "KWMRANGELO", "={^2024-01-15}", Value::date(Date::fromYmd(2024, 1, 10)),
         "Date is less than the minimum value of 01/15/24"},
        {"oe101", "QXMINLIST", "'A','B'", Value::character("C"),
         "C is not in the list of possible values.\r\nRight click field to select from list."},
        {"oe101", "QXMINLIST", "'A','B'", Value::character("B"), ""},
        {"oe103", "QXMINLIST", "1,2", Value::numeric(Decimal::fromInt(3)),
         "3 is not in the list of possible values."},
        {"oe103", "KWMRANGELO", "=10 +", Value::numeric(Decimal::fromInt(9)), ""},
        {"oe103", "QXMVERIFY", "=oe101 = 'A1'", Value::numeric(Decimal::fromInt(5)), ""},
    };
    for (const auto& c : cases) {
        set(c.field, c.property, Var(c.rule));
        // The box takes its type from the value under test, so the comparison is between values of
        // one kind. Numbers get width 10 with 2 decimals whatever the field's own size.
        auto* box = place<txtmdx>(QString("oe001.") + c.field, c.value.type(),
                                  c.value.isNumber() ? 10 : 8, c.value.isNumber() ? 2 : 0);
        box->start();
        box->setValue(c.value);
        // Cleared just before Valid(), so that the notices compared below come from this check and
        // not from starting or filling the box.
        messages.notices.clear();
        EXPECT_EQ(*c.message == 0, box->Valid()) << c.property << " " << c.rule;
        EXPECT_EQ(c.message, box->cErrorMessage) << c.property << " " << c.rule;
        if (*c.message) {
            EXPECT_EQ(QStringList{c.message}, messages.notices) << c.rule;
        }
        delete box;
        // The properties go back after each case and not just in TearDown, because cases share
        // fields. The list "1,2" left on oe103 would refuse the 5 of the last case, which is there
        // to pass its verify rule.
        for (auto it = restore.rbegin(); it != restore.rend(); ++it)
            m->MDXSetProp(Var(std::get<1>(*it)), std::get<2>(*it), Var(std::get<0>(*it)));
        // Without this TearDown would write the same old values once more, and the next case would
        // undo this one's entries again.
        restore.clear();
    }
}

TEST_F(MdxControls, EmptyValuesPassWhenAllowedAndAreRequiredOtherwise) {
    set("oe103", "KWMRANGELO", Var("=10"));
    set("oe103", "QXMINLIST", Var("1,2"));
    set("oe103", "QXMVERIFY", Var("=.F."));
    // Three rules are set on oe103, and the verify rule "=.F." alone would refuse any value. That
    // the empty box passes shows that emptiness is settled before the rules are asked.
    auto* allowed = place<txtmdx>("oe001.oe103", Type::Numeric, 5);
    allowed->start();
    ASSERT_TRUE(allowed->lAllowEmpty);
    EXPECT_TRUE(allowed->Valid());
    set("oe102", "QXLEMPTY", Var(false));
    set("oe102", "KWCSCXPROMPT", Var(""));
    // With an empty prompt the message falls back on the control source exactly as it was written,
    // which is why the odd capital in "Oe102" is expected in the text.
    auto* required = place<txtmdx>("oe001.Oe102", Type::Character, 10);
    required->start();
    // With nMessageType 2 the text arrives as a message box and not as a notice. The answer to it
    // has to be scripted before Valid() is called, as the call waits for it.
    required->nMessageType = 2;
    messages.expect("oe001.Oe102 must be entered.", mb::kAnswerOk);
    EXPECT_FALSE(required->Valid());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(mb::kExclamation | mb::kOk, messages.shown.back().type);
    // A spinner's empty prompt is kept; zero is its empty value.
    set("oe109", "QXLEMPTY", Var(false));
    set("oe109", "KWCSCXPROMPT", Var(""));
    // Unlike the text box, the spinner does not fall back on its control source. Its message is
    // built with the empty prompt and so begins with a blank.
    auto* spinner = new spnmdx(form.get());
    spinner->setControlSource(orders, "oe001.oe109");
    spinner->start();
    spinner->setValue(0);
    EXPECT_FALSE(spinner->Valid());
    EXPECT_EQ(" must be entered.", spinner->cErrorMessage);
    auto* quantity = new spnmdx(form.get());
    quantity->setControlSource(orders, "oe001.oe103");
    quantity->start();
    quantity->setValue(0);
    EXPECT_TRUE(quantity->Valid());  // empty and allowed: the range is not asked
    // The value 3 breaks all three rules on oe103: it is below 10, not in the list 1,2, and the
    // verify rule is always false. Passing can therefore only come from the read-only state.
    quantity->setReadOnly(true);
    quantity->setValue(3);
    EXPECT_TRUE(quantity->Valid());  // read-only accepts
}

TEST_F(MdxControls, AVerifyFailureNeverShowsAnEarlierMessage) {
    set("oe103", "KWMRANGELO", Var("=10"));
    set("oe103", "QXMVERIFY", Var("=oe101 = 'ZZ'"));
    // First 9 fails the range and leaves its message behind. Then 20 passes the range and fails
    // the verify rule, since the current order is A1 and not ZZ. With no QXMERROR set the general
    // text must appear, and exactly once.
    auto* box = place<txtmdx>("oe001.oe103", Type::Numeric, 5);
    box->start();
    box->setValue(Value::numeric(Decimal::fromInt(9)));
    EXPECT_FALSE(box->Valid());
    box->setValue(Value::numeric(Decimal::fromInt(20)));
    messages.notices.clear();
    EXPECT_FALSE(box->Valid());
    EXPECT_EQ(QStringList{getstring("INVALIDINPUT_LOC")}, messages.notices);
    set("oe103", "QXMERROR", Var("Too few."));
    // The error text was set after the box had started, so ErrorMessage() has to ask the
    // dictionary when it is called and not keep what start() found.
    EXPECT_EQ("Too few.", box->ErrorMessage());
}

TEST_F(MdxControls, ARefusedValueKeepsTheFocusAndWritesNothing) {
    set("oe103", "KWMRANGELO", Var("=10"));
    auto* box = place<txtmdx>("oe001.oe103", Type::Numeric, 5);
    auto* other = new QLineEdit(form.get());
    auto* cancel = new QPushButton("Cancel", form.get());
    // This property marks the button as one that may take the focus without the box being checked.
    cancel->setProperty("lCancel", true);
    auto* layout = new QVBoxLayout(form.get());
    for (QWidget* w :
         {static_cast<QWidget*>(box), static_cast<QWidget*>(other), static_cast<QWidget*>(cancel)})
        layout->addWidget(w);
    box->start();
    // Focus moves only within a window that is shown and active, so the form is brought up before
    // the first setFocus().
    form->show();
    QApplication::setActiveWindow(form.get());
    (void)QTest::qWaitForWindowActive(form.get());
    box->setFocus();
    QCoreApplication::processEvents();
    // setText() changes just the text in the box. The check and the write to the field come when
    // the focus leaves, so 9 is on trial only at the next step.
    box->setText("9");
    other->setFocus();
    QCoreApplication::processEvents();
    // A second round handles what the first one left queued, so that the focus has settled before
    // it is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(Value::numeric(Decimal()), orders->value("oe103"));
    // Cancel leaves without a check and puts the field's value back.
    cancel->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(cancel->hasFocus());
    EXPECT_EQ(Value::numeric(Decimal()), orders->value("oe103"));
    box->setFocus();
    QCoreApplication::processEvents();
    // 12 meets the limit of 10, so the focus moves on and the field is written. This is the
    // counterpart to the 9 above, which left the field at zero.
    box->setText("12");
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(Value::numeric(Decimal::fromInt(12)), orders->value("oe103"));
    form->hide();
}

// --- look-ups ----------------------------------------------------------------------

TEST_F(MdxControls, ALookUpFindsThePartOrAsksThePicker) {
    set("oe101", "QXNLUTYPE", Var(1));
    set("oe101", "QXCLUTABLE", Var("pa001"));
    set("oe101", "QXCLUTAG", Var("PA101"));
    set("oe101", "QXMLUFILTER", Var("pa102"));
    auto* box = place<txtmdx>("oe001.oe101");
    box->start();
    ASSERT_EQ("pa001", box->cLookupCursor);
    int posts = 0;
    // The hook goes into a global registry and refers to a local variable, so it has to be removed
    // before the test returns. Otherwise a later look-up naming it would write to a dead counter.
    LookupHooks::global().add("countposts", [&](QWidget*) { ++posts; });
    box->cLookupPost = "countposts";
    box->setValue(Value::character("BOLT"));
    EXPECT_TRUE(box->Valid());
    EXPECT_EQ(0, Picker::opened);
    // A hit in the table runs the post hook and refreshes the form once each, without opening the
    // picker.
    EXPECT_EQ(1, posts);
    EXPECT_EQ(1, form->refreshes);
    // NUT is filtered out: the picker is asked, and a cancel fails.
    box->setValue(Value::character("NUT"));
    EXPECT_FALSE(box->Valid());
    EXPECT_EQ(getstring("LOOKUPNOTFOUND_LOC"), box->cErrorMessage);
    EXPECT_EQ(1, Picker::opened);
    EXPECT_EQ("pa001", Picker::table);
    EXPECT_EQ("PA101", Picker::tag);
    // Hook and refresh also run after a failed look-up, so both counts stand at two. A hook must
    // not assume that a row was found.
    EXPECT_EQ(2, posts);
    EXPECT_EQ(2, form->refreshes);
    // The control's own text takes the place of the general look-up text once it is set.
    box->cErrorMsg = "No such part.";
    EXPECT_FALSE(box->Valid());
    EXPECT_EQ("No such part.", box->cErrorMessage);
    // A picked value of the box's kind is taken; another kind fails.
    Picker::picked = QVariant(true);
    // A logical cannot go into a character box, so the look-up fails although the picker did
    // answer.
    EXPECT_FALSE(box->Lookup(true));
    Picker::picked = QVariant(QString("BOLT"));
    EXPECT_TRUE(box->Lookup(true));
    EXPECT_EQ(Value::character("BOLT"), *box->value());
    // An unknown hook and an unregistered picker run nothing.
    box->cLookupPost = "nosuchhook";
    // The box now holds BOLT, which the table and the filter would accept. Lookup(true) still
    // fails, so with that argument the picker has the say and a match in the table is not enough.
    box->cPickerForm = "frmNoSuchPicker";
    const int opened = Picker::opened;
    EXPECT_FALSE(box->Lookup(true));
    EXPECT_EQ(opened, Picker::opened);
    LookupHooks::global().remove("countposts");
}

TEST_F(MdxControls, NumericKindsMixInAPickedValue) {
    auto* box = place<txtmdx>("oe001.oe103", Type::Numeric, 5);
    box->nLookupType = 2;
    box->cLookupCursor = "pa001";
    // The tag can be an expression over the look-up table and not just the name of an index. BOLT
    // gives 4, so 4 is found; NUT gives 3, so 9 matches nothing and the picker is asked.
    box->cLookupTagExpr = "LEN(TRIM(pa101))";
    box->lPostLURefresh = false;
    box->setValue(Value::numeric(Decimal::fromInt(4)));
    EXPECT_TRUE(box->Lookup());  // BOLT has four letters
    EXPECT_EQ(0, Picker::opened);
    // The picker hands back an int while the box holds a numeric. The two count as the same kind,
    // and the 7 is stored as a numeric.
    Picker::picked = QVariant(7);
    box->setValue(Value::numeric(Decimal::fromInt(9)));
    EXPECT_TRUE(box->Lookup());
    EXPECT_EQ(Value::numeric(Decimal::fromInt(7)), *box->value());
    EXPECT_EQ(0, form->refreshes);
}

// --- keys, sizing, enabling --------------------------------------------------------

TEST(MdxDateKeys, EachKeyGivesItsDate) {
    // February and March of a leap year are chosen for the month ends: H moves 15 February to the
    // 29th, and on 31 March it changes nothing. M and y go to the first day of the month and of
    // the year, R to the last day of the year.
    const Date feb15 = Date::fromYmd(2024, 2, 15), mar31 = Date::fromYmd(2024, 3, 31);
    // Today is passed in as a fixed date, so the results do not depend on the clock.
    const Date today = Date::fromYmd(2024, 6, 1);
    const struct {
        char key;
        Date from, to;
    } cases[] = {{'+', feb15, Date::fromYmd(2024, 2, 16)},
                 {'=', feb15, Date::fromYmd(2024, 2, 16)},
                 {'-', mar31, Date::fromYmd(2024, 3, 30)},
                 {'_', mar31, Date::fromYmd(2024, 3, 30)},
                 {'t', feb15, today},
                 {'H', feb15, Date::fromYmd(2024, 2, 29)},
                 {'h', mar31, mar31},
                 {'M', mar31, Date::fromYmd(2024, 3, 1)},
                 {'y', mar31, Date::fromYmd(2024, 1, 1)},
                 {'R', feb15, Date::fromYmd(2024, 12, 31)}};
    for (const auto& c : cases) {
        // The letters appear in both cases in the table because the keys ignore case.
        const auto got = dateKeyValue(QChar(c.key), c.from, today);
        ASSERT_TRUE(got.has_value()) << c.key;
        EXPECT_EQ(c.to, *got) << c.key;
    }
    EXPECT_FALSE(dateKeyValue('x', feb15, today));
    // An empty date has no day to move from, so "+" starts at today, 1 June, and gives 2 June.
    EXPECT_EQ(Date::fromYmd(2024, 6, 2), dateKeyValue('+', Date(), today));  // from today
}

TEST_F(MdxControls, DateKeysActAlsoOnAReadOnlyBox) {
    auto* box = new txtmdxdate(form.get());
    box->setControlSource(orders, "oe001.oe105");
    box->setValue(Value::date(Date::fromYmd(2024, 2, 15)));
    box->setReadOnly(true);
    // The event is sent straight to the box, so the form need not be shown or have the focus.
    QKeyEvent h(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier, "H");
    QApplication::sendEvent(box, &h);
    EXPECT_EQ(Value::date(Date::fromYmd(2024, 2, 29)), *box->value());
}

// While a date is being typed, "-" is its separator, not the previous-day
// key: a dashed date reads as typed, an ISO one is no date (refused as the
// box is left), never another day.
TEST_F(MdxControls, ADashTypedInsideADateIsTypedNotADateKey) {
    const struct {
        const char* typed;
        std::optional<Date> read;
    } cases[] = {
        {"12-15-2026", Date::fromYmd(2026, 12, 15)},
        {"2026-12-15", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* box = new txtmdxdate(form.get());
        box->setControlSource(orders, "oe001.oe105");
        // Starting from an empty date matters: the dashes then fall into an unfinished text. On a
        // complete date the same key would step back a day, as the end of the test shows.
        box->setValue(Value::date(Date()));
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(QString::fromLatin1(c.typed), box->text());
        // The box gives no value at all when its text is not a date, which is different from an
        // empty date. "12-15-2026" is read month first.
        const std::optional<Value> read = box->value();
        if (c.read)
            EXPECT_EQ(Value::date(*c.read), read);
        else
            EXPECT_FALSE(read.has_value());
    }
    // On a whole date the key still moves it.
    auto* box = new txtmdxdate(form.get());
    box->setControlSource(orders, "oe001.oe105");
    box->setValue(Value::date(Date::fromYmd(2024, 2, 15)));
    QTest::keyClick(box, '-');
    EXPECT_EQ(Value::date(Date::fromYmd(2024, 2, 14)), *box->value());
}

// A date box is sized for its date with the four-digit year, inside the
// style's frame, whether or not the session shows the century.
TEST_F(MdxControls, ADateBoxSizesItselfToItsFieldWithTheFourDigitYearWhole) {
    for (bool century : {false, true}) {
        SCOPED_TRACE(century);
        auto* box = new txtmdxdate(form.get());
        box->setControlSource(orders, "oe001.oe105");
        box->start();
        EXPECT_EQ(id("oe105"), box->iMDXId);
        EXPECT_TRUE(box->sizeSample().endsWith(QString::number(Date::today().year())));
        // The century is switched after start() has set the size, so the width fixed there must
        // already do for both forms of the date.
        box->setCentury(century);
        box->setValue(Value::date(Date::fromYmd(2025, 12, 30)));
        EXPECT_GE(box->width(), box->minimumSizeHint().width());
    }
}

TEST_F(MdxControls, SetEnabledActsOnlyOnVisibleControlsAndKeepsReadOnlyOnesDisabled) {
    auto* box = place<txtmdx>("oe001.oe101");
    // This is the controls' own setenabled() and not Qt's setEnabled(). It leaves a control that
    // is not visible as it was, so the form has to be shown before the later calls can act.
    box->setenabled(false);  // not shown
    EXPECT_TRUE(box->isEnabled());
    form->show();
    box->setenabled(false);
    EXPECT_FALSE(box->isEnabled());
    box->setReadOnly(true);
    // Enabling gives way to the read-only state: the box stays disabled even when it is asked to
    // be enabled.
    box->setenabled(true);
    EXPECT_FALSE(box->isEnabled());
    form->hide();
}

TEST_F(MdxControls, ABoxWithNoAccessDrawsItsTextInItsBackColour) {
    auto* box = place<txtmdx>("oe001.oe101");
    box->nSecurity = 3;
    // Dictionary settings are switched off for this box, so the hidden text comes from nSecurity
    // alone.
    box->lSensitive = false;
    box->start();
    EXPECT_EQ(box->palette().color(QPalette::Base), box->palette().color(QPalette::Text));
}

// --- quick find --------------------------------------------------------------------

class MdxQuickFind : public MdxControls {
  protected:
    // Builds and starts a business-object form that the fixture owns. A second call destroys the
    // form made before, along with its controls. The pointer returned is good until then or until
    // the fixture goes.
    framework::testing::RowsBizForm* bizForm(const QString& environment, const QString& alias) {
        auto* f = new framework::testing::RowsBizForm(context, environment, alias, {"bf100"});
        // Both are switched off before start(), so that an empty table neither gets a new row nor
        // brings up a message of the form's own. The notice compared in the empty-table test is
        // then the one from QuickFind().
        f->lAddWhenEmptyTable = false;
        f->lDisplayNoRecordsMsg = false;
        owned.reset(f);
        EXPECT_TRUE(f->start());
        return f;
    }
    long long fieldId(const char* field) {
        return m->DBGetDBCKey(Var("AUTO"), Var("Field"), Var(field));
    }
    // Not reset in TearDown, but destroyed with this class before the base fixture's members, so
    // the context, registry and application it was built on still exist.
    std::unique_ptr<framework::testing::RowsBizForm> owned;
};

TEST_F(MdxQuickFind, TheLabelMovesTheBusinessObjectToTheValueFound) {
    auto* f = bizForm("BfRowEnv", "bf001");
    auto* label = new lblmdx("Key", f);
    // Set by hand because the label is never started; QuickFind() needs no more than the field's
    // id and the form the label sits on.
    label->iMDXId = fieldId("bf001.bf100");
    ASSERT_GT(label->iMDXId, 0);
    int finds = 0;
    registry.add(kQuickFindForm, [&](const FormContext& c, QVariant* a) -> cbaseform* {
        auto* finder = new frmQVXQuickFind(c, a);
        // The zero timer fires once the finder's event loop runs, so the answer is given while
        // QuickFind() is waiting. With the finder as its context object, the timer is dropped if
        // the finder dies first.
        QTimer::singleShot(0, finder, [finder, &finds] {
            ++finds;
            EXPECT_EQ("BF001A", finder->tag());
            finder->find(Value::character("P2"));
        });
        return finder;
    });
    label->QuickFind();
    EXPECT_EQ(1, finds);
    EXPECT_EQ("P2", QString::fromStdString(f->bizCursor()->text("bf100")));
    // A form that keeps its record opens nothing; nor does a label without quick find.
    f->refuseClose = true;
    label->QuickFind();
    EXPECT_EQ(1, finds);
    f->refuseClose = false;
    label->lQuickFind = false;
    label->QuickFind();
    EXPECT_EQ(1, finds);
}

TEST_F(MdxQuickFind, AnEmptyTableHasNoRecordsToFind) {
    auto* f = bizForm("BfLineEnv", "bf002");
    auto* label = new lblmdx("Line", f);
    label->iMDXId = fieldId("bf002.bf100");
    ASSERT_GT(label->iMDXId, 0);
    int opened = 0;
    registry.add(kQuickFindForm, [&](const FormContext&, QVariant*) -> cbaseform* {
        // The factory is there to prove that it is not called: the notice has to come before any
        // form is built.
        ++opened;
        return nullptr;
    });
    label->QuickFind();
    EXPECT_EQ(QStringList{"No records to find."}, messages.notices);
    EXPECT_EQ(0, opened);
}

TEST_F(MdxQuickFind, ARightClickOffersTheFieldsListOnBusinessObjectFormsOnly) {
    set("bf001.bf100", "QXMINLIST", Var("'P1','P3'"));
    auto* plain = place<txtmdx>("oe001.oe101");
    // The box gets the id of a field that does have a list, so the kind of form it sits on is what
    // keeps the list from opening.
    plain->iMDXId = id("bf001.bf100");
    int shown = 0;
    framework::testing::whenShown<frmQVXFieldRightClick>([&](frmQVXFieldRightClick&) { ++shown; });
    plain->RightClick();  // not a business-object form
    QCoreApplication::processEvents();
    EXPECT_EQ(0, shown);
    auto* f = bizForm("BfRowEnv", "bf001");
    auto* box = new txtmdx(f);
    box->setControlSource(f->bizCursor(), "bf001.bf100");
    box->start();
    ASSERT_EQ(id("bf001.bf100"), box->iMDXId);
    bool visibleMeanwhile = false;
    QStringList listed;
    // Set up before RightClick(), because that call returns only when the form has closed. The
    // flag has to be read in here for the same reason; afterwards it is false again.
    framework::testing::whenShown<frmQVXFieldRightClick>([&](frmQVXFieldRightClick& form) {
        visibleMeanwhile = box->lRightClickFormVisible;
        for (int i = 0; i < form.lstValues()->count(); ++i)
            listed << form.lstValues()->item(i)->text();
        EXPECT_FALSE(form.cmdLookup()->isVisible());
        // The index counts from zero, so 1 is the second entry, P3.
        form.choose(1);
    });
    box->RightClick();
    EXPECT_TRUE(visibleMeanwhile);
    EXPECT_FALSE(box->lRightClickFormVisible);
    EXPECT_EQ(QStringList({"P1", "P3"}), listed);
    EXPECT_EQ(Value::character("P3"), *box->value());
    // An unregistered right-click form opens nothing.
    box->cRightClickForm = "frmNoSuchForm";
    box->RightClick();
}

// --- other classes -----------------------------------------------------------------

TEST_F(MdxControls, ACheckBoxInAGridColumnLosesItsCaption) {
    for (const bool readOnly : {false, true}) {
        auto* column = new QWidget(form.get());
        column->setProperty("BaseClass", "column");
        // The column's own ReadOnly property disables the check box, with no help from the
        // dictionary, as lSensitive is off. The caption goes in both cases.
        column->setProperty("ReadOnly", readOnly);
        auto* check = new chkmdx("Posted", column);
        check->setControlSource(orders, "oe001.oe106");
        check->lSensitive = false;
        check->start();
        EXPECT_EQ("", check->text());
        EXPECT_EQ(!readOnly, check->isEnabled());
    }
}

TEST_F(MdxControls, OnAFormThatRequiresAnEditTheControlsStartDisabled) {
    // Set after the form has started but before the controls do, which is early enough because
    // they read it in their own start().
    form->setProperty("lRequireEdit", true);
    auto* box = place<txtmdx>("oe001.oe101");
    auto* edit = new edtmdx(form.get());
    auto* label = new lblmdx("Label", form.get());
    box->start();
    edit->start();
    label->start();
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(label->isEnabled());
}

TEST_F(MdxControls, AnEditBoxKeepsAnEmptyPromptAndChecksOnlyRequiredAndVerify) {
    set("oe107", "QXLEMPTY", Var(false));
    set("oe107", "KWCSCXPROMPT", Var(""));
    set("oe107", "QXMINLIST", Var("'A'"));
    auto* edit = new edtmdx(form.get());
    edit->setControlSource(orders, "oe001.oe107");
    edit->start();
    EXPECT_FALSE(edit->Valid());
    EXPECT_EQ(" must be entered.", edit->cErrorMessage);
    // The list holds just 'A', yet this text passes, so an edit box does not consult the list. Its
    // empty prompt is kept as with the spinner, hence the blank at the start of the message above.
    edit->setPlainText("not listed");
    EXPECT_TRUE(edit->Valid());
    edit->setPlainText("");
    edit->setReadOnly(true);
    EXPECT_TRUE(edit->Valid());
}

TEST_F(MdxControls, AMemoCellOpensForReadingAndOtherCellsGoToTheGrid) {
    orders->replace("oe107", "A long note");
    // The cell looks for its surroundings by BaseClass, so plain widgets marked as grid and column
    // stand in for a real grid.
    auto* grid = new QWidget(form.get());
    grid->setProperty("BaseClass", "grid");
    auto* column = new QWidget(grid);
    column->setProperty("BaseClass", "column");
    auto* memo = new txtmdx(column);
    memo->setControlSource(orders, "oe001.oe107");
    QString read;
    bool readOnly = false;
    // Prepared before the double click, as the viewer holds the call until it is closed. The
    // reject() at the end is what lets DblClick() return.
    framework::testing::whenShown<QDialog>([&](QDialog& viewer) {
        const auto* text = viewer.findChild<QPlainTextEdit*>();
        read = text->toPlainText();
        readOnly = text->isReadOnly();
        viewer.reject();
    });
    memo->DblClick();
    EXPECT_EQ("A long note", read);
    EXPECT_TRUE(readOnly);
    auto* alone = place<txtmdx>("oe001.oe107");
    alone->DblClick();  // outside a grid: nothing
}

TEST_F(MdxControls, APictureControlShowsItsPictureOrSaysWhyNot) {
    QTemporaryDir dir;
    const QString file = dir.filePath("car.png");
    QPixmap pixels(4, 4);
    pixels.fill(Qt::red);
    ASSERT_TRUE(pixels.save(file));
    auto* picture = new olemdx(form.get());
    picture->setControlSource(orders, "oe001.oe102");
    picture->start();
    EXPECT_EQ("No picture", picture->statusText());
    // The path needs a field of its own: oe102 holds 10 characters, too few for the path of a
    // temporary file.
    auto* files = &form->session()->createCursor(
        "pictures", db::TableDecl("pictures", {F::character("path", 200)}));
    files->append({{"path", Value::character(file.toStdString())}});
    // Binding to another source shows the new picture at once. A change of the value under the
    // same binding, as below, needs refresh().
    picture->setControlSource(files, "pictures.path");
    EXPECT_EQ("", picture->statusText());
    files->replace("path", Value::character((file + ".gone").toStdString()));
    picture->refresh();
    // The message names the file without its folder.
    EXPECT_EQ("The picture cannot be shown: car.png.gone", picture->statusText());
}

TEST_F(MdxControls, APictureControlSaysOnTheStatusBarThatItIsStarting) {
    // Keeps both the text now shown and each text set, so the test can check the order of changes
    // and not just the final state.
    struct Recording : StatusText {
        QString shown;
        QStringList seen;
        QString text() const override { return shown; }
        void setText(const QString& t) override {
            shown = t;
            seen << t;
        }
    } status;
    ApplicationEnvironment env;
    env.status = &status;
    framework::testing::TestApplication withStatus(env);
    // A copy of the context that differs in its application, so the other form reports to the
    // recording status bar while sharing the session's location and registry settings.
    FormContext c = context;
    c.app = &withStatus;
    OrderForm other(c);
    ASSERT_TRUE(other.start());
    auto* picture = new olemdx(&other);
    // Written to the member and not through setText(), so it does not count as a change. The log
    // is then cleared, so what follows is the control's doing: its own text first, then the one it
    // found.
    status.shown = "Ready";
    status.seen.clear();
    picture->start();
    EXPECT_EQ("Initializing OLE Object|Ready", status.seen.join('|').toStdString());
}

// --- without a meta manager ----------------------------------------------------------

TEST_F(MdxControls, WithoutAMetaManagerControlsKeepTheirDesignAndHaveNoRules) {
    // The manager was released to the application in SetUp, so it is deleted here by hand. `m`
    // points to the same object, and clearing `restore` keeps TearDown from calling through it.
    delete app.oMetaMgr;
    app.oMetaMgr = nullptr;
    m = nullptr;
    restore.clear();
    auto* box = place<txtmdx>("oe001.oe102", Type::Character, 10);
    box->setToolTip("Own");
    box->start();
    EXPECT_EQ(0, box->iMDXId);
    EXPECT_EQ("Own", box->toolTip());
    EXPECT_TRUE(box->Valid());
    box->lAllowEmpty = false;
    EXPECT_FALSE(box->Valid());
    EXPECT_EQ("oe001.oe102 must be entered.", box->cErrorMessage);
    // ErrorMessage() prefers the text of the last check. With that cleared and no dictionary to
    // ask, the general text is left.
    box->cErrorMessage.clear();
    EXPECT_EQ("Invalid entry.", box->ErrorMessage());
    auto* date = new txtmdxdate(form.get());
    date->setControlSource(orders, "oe001.oe105");
    date->start();
    // The sample used for sizing depends on the field found in the dictionary, so without one
    // there is none.
    EXPECT_TRUE(date->sizeSample().isEmpty());
}

// --- combos ------------------------------------------------------------------------

TEST_F(MdxControls, AFixedListEvaluatesEachPieceAfterTheItemsTheComboHas) {
    // Each piece between commas is evaluated and shown as its value. A number comes out
    // right-aligned in ten places, so 1 is nine blanks and the digit. "'A,B','C'" falls into three
    // pieces, of which 'C' alone is a complete text.
    const struct {
        const char* list;
        QStringList items;
    } cases[] = {{"1,2,3", {"Own", "         1", "         2", "         3"}},
                 {"'A','B'", {"Own", "A", "B"}},
                 // A comma inside a text cuts it: neither half is a value.
                 {"'A,B','C'", {"Own", "C"}},
                 {"", {"Own"}}};
    for (const auto& c : cases) {
        set("oe102", "QXMINLIST", Var(c.list));
        auto* box = new cbomdx(form.get());
        // Given before start(), because the list is added behind the rows the combo has at that
        // moment.
        box->setRows({{"Own"}});
        box->setControlSource(orders, "oe001.oe102");
        box->start();
        QStringList items;
        for (const QStringList& row : box->rows()) items << row.value(0);
        EXPECT_EQ(c.items, items) << c.list;
        delete box;
    }
}

// A look-up combo over pa001 (BOLT, NUT), bound to oe001.oe102.
template <class Combo>
Combo* lookupCombo(QWidget* parent, db::Cursor* orders, int type, const QString& tag = "PA101") {
    auto* combo = new Combo(parent);
    combo->setObjectName("cboPart");
    combo->setControlSource(orders, "oe001.oe102");
    combo->nLookupType = type;
    combo->cLookupCursor = "pa001";
    combo->cLookupTagExpr = tag;
    combo->cLookupUpdate = "pa101";
    return combo;
}

TEST_F(MdxControls, AQueryLookUpListsItsFieldsThenTheHiddenBoundAndSortColumns) {
    auto* sorted = lookupCombo<cbomdxlookup>(form.get(), orders, 1);
    sorted->start();
    ASSERT_TRUE(sorted->isEnabled());
    // Two columns for the fields pa101 and pa102, then the bound pa101 and the sort key, both of
    // width 0. boundColumn and nSortColumn count from one, whereas rows() counts from zero, so
    // bound column 3 is index 2.
    EXPECT_EQ(4, sorted->columnCount());
    EXPECT_EQ(4, sorted->nSortColumn);
    EXPECT_EQ(3, sorted->boundColumn);
    const QStringList widths = sorted->ColumnWidths.split(", ");
    ASSERT_EQ(4, widths.size());
    EXPECT_GT(widths[0].toInt(), 0);
    EXPECT_EQ("0", widths[2]);
    EXPECT_EQ("0", widths[3]);
    ASSERT_EQ(2, sorted->rows().size());
    EXPECT_EQ("BOLT", sorted->rows()[0][2]);
    EXPECT_TRUE(sorted->cLookupResult.startsWith("cLU_"));
    EXPECT_EQ(13, sorted->cLookupResult.size());
    EXPECT_TRUE(form->session()->isOpen(sorted->cLookupResult.toStdString()));

    auto* plain = lookupCombo<cbomdxlookup>(form.get(), orders, 2, "");
    plain->ColumnWidths = "30, 40, 0";  // set by the screen: kept
    plain->start();
    // Without a tag there is no sort column: three columns remain and nSortColumn is 0.
    EXPECT_EQ(3, plain->columnCount());
    EXPECT_EQ(0, plain->nSortColumn);
    EXPECT_EQ(3, plain->boundColumn);
    EXPECT_EQ("30, 40, 0", plain->ColumnWidths);
    // Both combos read pa001 in one session, so each result needs a cursor name of its own.
    EXPECT_NE(sorted->cLookupResult, plain->cLookupResult);
}

TEST_F(MdxControls, TheResultCursorClosesWithTheComboOnlyInSharedWorkAreas) {
    auto* own = lookupCombo<cbomdxlookup>(form.get(), orders, 1);
    own->start();
    // The names are copied out because the combos are deleted before the session is asked about
    // them.
    const std::string kept = own->cLookupResult.toStdString();
    auto* shared = lookupCombo<cbomdxlookup>(form.get(), orders, 1);
    shared->lSharedWorkAreas = true;
    shared->start();
    const std::string closed = shared->cLookupResult.toStdString();
    ASSERT_TRUE(form->session()->isOpen(closed));
    delete own;
    delete shared;
    EXPECT_TRUE(form->session()->isOpen(kept));
    EXPECT_FALSE(form->session()->isOpen(closed));
}

TEST_F(MdxControls, ALookUpTableWithABlankOrEmptyNameIsRefused) {
    // The last name has a valid database before the "!", so the blank has to be looked for in the
    // table part as well.
    for (const char* name : {"pa 001", "", "  ", "AUTO!pa 001"}) {
        auto* combo = lookupCombo<cbomdxlookup>(form.get(), orders, 1);
        combo->cLookupCursor = name;
        // Each start() brings up one message, so an answer is scripted anew for every name.
        messages.expect(getstring("CANTOPENLOOKUPCURSOR_LOC"), mb::kAnswerOk);
        combo->start();
        EXPECT_FALSE(combo->isEnabled()) << name;
        EXPECT_FALSE(form->session()->isOpen(combo->cLookupResult.toStdString())) << name;
        delete combo;
    }
}

TEST_F(MdxControls, ADisabledComboTakesTheBackColourOfWhatItSitsOn) {
    auto* panel = new QWidget(form.get());
    QPalette p = panel->palette();
    // The colour is set before the combo starts, under the role the panel itself uses for its
    // background.
    p.setColor(panel->backgroundRole(), QColor(12, 34, 56));
    panel->setPalette(p);
    auto* box = new cbomdx(panel);
    box->setControlSource(orders, "oe001.oe102");
    box->start();
    EXPECT_EQ(QColor(12, 34, 56), box->palette().color(QPalette::Disabled, QPalette::Base));
    EXPECT_EQ(QColor(12, 34, 56), box->palette().color(QPalette::Disabled, QPalette::Button));
}

TEST_F(MdxControls, ALookUpViewOpensItsLocalOrRemoteCopyUnderItsOwnName) {
    const struct {
        bool local;
        const char* table;
    } cases[] = {{true, "lv_city"}, {false, "rv_city"}};
    for (const auto& c : cases) {
        // The switch picks the copy when the cursor is opened: V_CITY leads to lv_city when it is
        // set and to rv_city when not. The alias is v_city in both cases, so callers need not know
        // which one they got.
        app.luselocaldata = c.local;
        cbolookup combo(form.get());
        combo.cLookupCursor = "V_CITY";
        ASSERT_TRUE(combo.OpenLUCursor()) << c.table;
        EXPECT_EQ(c.table, form->session()->cursor("v_city").tableName());
        combo.CloseLUCursor();
        EXPECT_FALSE(form->session()->isOpen("v_city"));
    }
    // Only the program's databases hold look-up tables.
    cbolookup other(form.get());
    // The part before the "!" has to be a database the program knows. The same table is refused
    // under ELSEWHERE and opened under AUTO.
    other.cLookupCursor = "ELSEWHERE!pa001";
    EXPECT_FALSE(other.OpenLUCursor());
    other.cLookupCursor = "AUTO!pa001";
    EXPECT_TRUE(other.OpenLUCursor());
}

TEST_F(MdxControls, ATableLookUpOfTheTableItEditsIsRefused) {
    // The edited table is made the current work area before the start, as in the test after this
    // one. The combo is bound to oe102 of that table and then told to look up in it too.
    form->session()->select("oe001");
    auto* self = lookupCombo<cbotbllookup>(form.get(), orders, 1);
    self->cLookupCursor = "oe001";
    messages.expect(getstring("NOSELFLOOKUP_LOC"), mb::kAnswerOk);
    self->start();
    EXPECT_FALSE(self->isEnabled());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(getstring("APPNAME_LOC"), messages.shown.back().title);
}

TEST_F(MdxControls, AChosenRowIsWrittenAndRefreshedBeforeValid) {
    form->session()->select("oe001");
    auto* combo = lookupCombo<cbotbllookup>(form.get(), orders, 1);
    combo->cLookupUpdate = "pa001.pa101";
    combo->start();
    ASSERT_TRUE(combo->isEnabled());
    // pa101, pa102, then the update field.
    EXPECT_EQ(3, combo->columnCount());
    EXPECT_EQ(3, combo->boundColumn);
    EXPECT_TRUE(combo->ColumnWidths.endsWith(", 0"));
    // The order and filter go on the look-up table at the focus and stay.
    combo->cFilterExpr = "pa102";
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(combo, &in);
    EXPECT_EQ("PA101", form->session()->cursor("pa001").order());
    ASSERT_EQ(1, combo->rows().size());
    EXPECT_EQ("BOLT", combo->rows()[0][2]);

    // Starting and focusing may have refreshed the form already, so the one refresh expected is
    // counted from here.
    const int before = form->refreshes;
    combo->setCurrentIndex(0);
    // Qt emits activated() for a choice by the user and not for setCurrentIndex(), so the signal
    // is sent by hand.
    emit combo->activated(0);
    EXPECT_EQ("BOLT", QString::fromStdString(orders->text("oe102")));
    EXPECT_EQ(before + 1, form->refreshes);
}

TEST_F(MdxControls, AFailedComboLookUpAlwaysSaysTheLookUpText) {
    auto* combo = lookupCombo<cbolookup>(form.get(), orders, 1);
    // The combo takes a value only if a row has it, so ZZZ is put in the list although pa001 does
    // not hold it. The look-up then misses and goes to the picker.
    combo->setRows({{"ZZZ"}});
    combo->start();
    ASSERT_TRUE(combo->setValue("ZZZ"));
    // A text box would show this text in place of the general one; the combo is expected to pass
    // it over for a failed look-up.
    combo->cErrorMsg = "Pick a part.";
    combo->nMessageType = 1;
    EXPECT_FALSE(combo->Valid());  // the picker is cancelled
    EXPECT_EQ(getstring("LOOKUPNOTFOUND_LOC"), combo->ErrorMessage());
}

TEST_F(MdxControls, LookUpSettingsThatAreNoFieldsOrExpressionsRunNothing) {
    // The field list must consist of fields, and the filter must be one whole expression that
    // gives a logical. "pa101" alone is a valid expression, but its value is a character, so it is
    // refused like the others.
    const struct {
        const char* fields;
        const char* filter;
    } cases[] = {{"*", "pa101 = \"X\"; DROP TABLE oe001"},
                 {"pa101) FROM appusers --", ""},
                 {"*", "pa101"}};  // no condition
    for (const auto& c : cases) {
        auto* combo = lookupCombo<cbomdxlookup>(form.get(), orders, 1);
        combo->cLookupFields = c.fields;
        combo->cLookupFilter = c.filter;
        messages.expect(getstring("INVALIDLOOKUPROWSOURCE_LOC"), mb::kAnswerOk);
        combo->start();
        EXPECT_FALSE(combo->isEnabled()) << c.fields << c.filter;
        EXPECT_FALSE(form->session()->isOpen(combo->cLookupResult.toStdString()));
        delete combo;
    }
    // A session of its own reads the shared tables, and the counts are those of the first fill:
    // one order and two parts. A test that saved further rows to them would upset this check.
    db::Session check(*shared().location);
    EXPECT_EQ(1, check.use("oe001").count());
    EXPECT_EQ(2, check.use("pa001").count());
}

// --- grids -------------------------------------------------------------------------

TEST_F(MdxControls, AGridHeadsItsColumnsWithListPromptsAndHidesThoseWithout) {
    set("oe101", "KWCLSTPROMPT", Var("  Order  "));
    set("oe103", "KWCLSTPROMPT", Var(""));
    const QList<cgridcolumn> columns = {
        {"oe101", "a"}, {"oe103", "b"}, {"oe104", "c"}, {"", "Free"}};
    auto* grid = new cgrid(form.get());
    grid->setRecordSource(orders, columns);
    form->show();
    QCoreApplication::processEvents();
    // Without a meta manager nothing changes.
    QObject* const keep = std::exchange(app.oMetaMgr, nullptr);
    auto* plain = new cgrid(form.get());
    plain->setRecordSource(orders, columns);
    plain->show();
    QCoreApplication::processEvents();
    app.oMetaMgr = keep;
    // The prompt is trimmed of its blanks. column() counts from one but isColumnHidden() from
    // zero, so the hidden column 1 is oe103, whose prompt is empty.
    EXPECT_EQ("Order", grid->column(1).header);
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_FALSE(grid->isColumnHidden(2));
    EXPECT_EQ("Free", grid->column(4).header);  // no field: left alone
    EXPECT_EQ("a", plain->column(1).header);
    EXPECT_FALSE(plain->isColumnHidden(1));
    form->hide();
}

TEST_F(MdxControls, AGridCellTheDictionaryMarksReadOnlyStaysSoAndSearchesByItsQuickFindTag) {
    set("oe102", "QXLREADONLY", Var(true));
    set("oe102", "QXCQFINDTAG", Var("OE101"));
    set("oe101", "KWCLSTPROMPT", Var("Order"));
    auto* grid = new cgrid(form.get());
    grid->setRecordSource(orders, {{"oe101", "a"}, {"oe102", "b"}, {"oe103", "c"}});
    form->show();
    QCoreApplication::processEvents();
    // Locking and unlocking the whole grid is the point: the unlock must not open the column that
    // the dictionary marks read-only.
    grid->setreadonly(true);
    grid->setreadonly(false);
    auto editable = [grid](int column) {
        return bool(grid->model()->flags(grid->model()->index(0, column)) & Qt::ItemIsEditable);
    };
    EXPECT_TRUE(editable(0));
    EXPECT_FALSE(editable(1));
    EXPECT_TRUE(editable(2));
    // The read-only cell searches in the order of its quick-find tag.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    // oe102 has no index of its own in this table, so its quick-find tag OE101 supplies the order.
    // searchColumn() counts from one, hence 2 for the cell at index 1.
    EXPECT_EQ(2, grid->searchColumn());
    EXPECT_EQ("OE101", orders->order());
    grid->setreadonly(true);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    EXPECT_EQ(1, grid->searchColumn());  // its own field's tag
    // The single letter is enough to reach A1. The notice names the column by its dictionary
    // prompt "Order" and not by the header "a" given to the grid.
    EXPECT_TRUE(grid->search('A', "A"));
    ASSERT_FALSE(messages.notices.isEmpty());
    EXPECT_EQ("Search for Order = A", messages.notices.back());
    EXPECT_EQ("A1", QString::fromStdString(orders->text("oe101")));
    form->hide();
}

}  // namespace
}  // namespace torq::framework::ui

// The data dictionary's screens, offscreen: the property viewer writing its
// value back whenever the value box loses the focus, the printed property
// listing read back with pdftotext, and the administrator's Data
// Dictionary screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>

#include "framework/dictionary/meta_factory.h"
#include "framework/dictionary/metamgr.h"
#include "framework/dictionary/testing/dictionary_fixture.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/data_dictionary_form.h"
#include "framework/ui/dictionary_viewer.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "framework/ui/testing/when_shown.h"
#include "platform/db/cursor.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"
#include "platform/value/convert.h"

namespace torq::framework::ui {
namespace {

using dictionary::Var;
using dictionary::testing::DictionaryFixture;
using dictionary::testing::TestManagers;

// Prints to a PDF file instead of a printer.
class PdfPrinter : public report::OutputPrompts {
  public:
    explicit PdfPrinter(std::string file) : file_(std::move(file)) {}
    std::string askFileName(const std::string&) override { return {}; }
    // Turns the caller's own QPrinter into a writer of file_, so the pages drawn on it afterwards
    // land in a PDF that pdfText can read back. Answering true stands for a user who accepted the
    // printer dialog.
    bool askPrinter(QPrinter& printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file_));
        ++asked;
        return true;
    }
    // Tells one printing from none or two: the listing must ask for a printer exactly once.
    int asked = 0;

  private:
    std::string file_;
};

// Gives every test a fresh dictionary with one tagged object, the field t1.f1, whose properties
// TAMNOTE and TACPROMPT have known values. A failed ASSERT in SetUp makes gtest skip the test
// body, so the tests use meta without checking it again.
class DictionaryScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        installDataDictionary();
        meta = f.meta();
        ASSERT_NE(nullptr, meta);
        // The key of t1.f1 turns out to be 1 here; that is the 1 the viewer shows for TAIID and
        // the 1 that ends the notice text expected below.
        id = meta->DBGetDBCKey(Var("AUTO"), Var("Field"), Var("t1.f1"));
        ASSERT_TRUE(meta->MDXSetProp(Var("TAMNOTE"), Var("memo text"), Var(id)));
        ASSERT_TRUE(meta->MDXSetProp(Var("TACPROMPT"), Var("Hello"), Var(id)));
        // Writing a property tells the other manager, which adds to this shared log. Cleared last,
        // so that notices() holds only what the test itself caused.
        TestManagers::state().log.clear();
    }
    // Runs after the test body but before the members are destroyed, so the factory is taken away
    // while the fixture's dictionary still stands.
    void TearDown() override { dictionary::removeMetaManagerFactory(); }

    // The viewer over a show-and-print cursor of the row, selected.
    std::unique_ptr<showform> viewer() {
        // The returned text is the name of the cursor with the row's properties. It is selected
        // before the form is built, as the viewer's edits show up in the session's selected
        // cursor. EXPECT is used throughout because ASSERT can't stand in a function that returns
        // a value.
        const Var name = meta->GetPrintOrShowInfo(Var(id));
        EXPECT_TRUE(name.isText());
        meta->session().select(name.text());
        FormContext context;
        context.messages = &messages;
        auto form = std::make_unique<showform>(context, *meta, id);
        EXPECT_TRUE(form->start());
        return form;
    }
    // Finds a property by its exact name in the first column, so the tests don't depend on the
    // order of the rows. Gives -1 when no row has that name.
    int rowOf(showform& form, const QString& property) {
        for (int r = 0; r < form.lstPropNames()->topLevelItemCount(); ++r)
            if (form.lstPropNames()->topLevelItem(r)->text(0) == property) return r;
        return -1;
    }
    // Picks the MDXNotify entries out of the shared log, in the order they came, leaving out the
    // other calls the test managers record.
    QStringList notices() const {
        QStringList out;
        for (const QString& l : TestManagers::state().log)
            if (l.contains("MDXNotify")) out << l;
        return out;
    }
    // Moves the focus from the value box to the Exit button, as a user does.
    void leaveValueBox(showform& form) {
        // A widget has the focus only in the active window, so the form must be shown and
        // activated before this is called. Events are processed after each move so that the focus
        // change is complete before it is checked, and the write it triggers is done when this
        // returns.
        form.edbValue()->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(form.edbValue()->hasFocus());
        form.cmdExit()->setFocus();
        QApplication::processEvents();
        ASSERT_FALSE(form.edbValue()->hasFocus());
    }

    // Declared before meta and so destroyed after it: the tables stay in place until the manager
    // that works on them is gone.
    DictionaryFixture f;
    framework::testing::ScriptedMessages messages;
    // Empty once a test has handed the manager to the application with release(); such a test has
    // to keep a plain pointer if it still needs it.
    std::unique_ptr<dictionary::MetaMgr> meta;
    long long id = 0;
};

// Counts the paint events of the wait window.
class PaintCounter : public QObject {
  public:
    // Installed on the application, it sees the events of every object, so the wait window is told
    // apart by its object name. Returning false lets each event go on to its receiver.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->objectName() == "mdxWaitWindow") ++paints;
        return false;
    }
    int paints = 0;
};

TEST_F(DictionaryScreens, TheWaitWindowIsDrawnAsEachTextComesWhileTheWorkHoldsTheEventLoop) {
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    const QString text = "Checking critical information for AUTO.DBC\rItem 1 Of 3...";
    dictionary::defaultMetaMgrHooks().waitWindow(text);
    // Removed straight after the call and before any event processing, so the paints counted can
    // only have come from inside waitWindow itself.
    qApp->removeEventFilter(&counter);
    QLabel* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "mdxWaitWindow") shown = qobject_cast<QLabel*>(w);
    ASSERT_NE(nullptr, shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(text, shown->text());
    EXPECT_GT(counter.paints, 0);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Whole-pixel centres can be one off in each direction when one size is odd and the other
    // even, hence a tolerance of 1 + 1 = 2.
    EXPECT_LE((shown->geometry().center() - screen.center()).manhattanLength(), 2);
    // An empty text takes the window down. It is hidden and not deleted, as the same pointer is
    // asked for its visibility afterwards.
    dictionary::defaultMetaMgrHooks().waitWindow(QString());
    EXPECT_FALSE(shown->isVisible());
}

TEST_F(DictionaryScreens, TheViewerShowsTheRowsAndItsParts) {
    auto form = viewer();
    EXPECT_EQ("Form", form->windowTitle());
    EXPECT_EQ(14, form->lstPropNames()->topLevelItemCount());
    EXPECT_EQ("TAIID", form->lstPropNames()->topLevelItem(0)->text(0));
    // Numbers are shown right-justified in their field's width, which is why the 1 has blanks
    // before it.
    EXPECT_EQ("         1", form->edbValue()->toPlainText());  // the first entry is chosen
    EXPECT_FALSE(form->txtLongName()->isEnabled());
    EXPECT_EQ(Qt::NoFocus, form->txtLongName()->focusPolicy());
    EXPECT_TRUE(form->cmdExit()->isDefault());
    EXPECT_EQ("Exit", form->cmdExit()->text());
    form->choose(rowOf(*form, "TAMNOTE"));
    EXPECT_EQ("memo text", form->edbValue()->toPlainText());
}

TEST_F(DictionaryScreens, TheValueIsWrittenBackOnEveryFocusLossEvenUnchanged) {
    auto form = viewer();
    form->show();
    // Without an active window the value box would never get the focus, and no focus loss could
    // write anything.
    QApplication::setActiveWindow(form.get());
    form->choose(rowOf(*form, "TAMNOTE"));
    leaveValueBox(*form);
    // Nothing typed: still written, and the other manager told.
    EXPECT_EQ(QStringList{"otestmgrb MDXNotify MdxSetProp OALPHA TAMNOTE memo text 1"}, notices());
    // Read from the extension table itself and not through the manager: the property TAMNOTE is
    // the field mnote of the row in mdxta.
    EXPECT_EQ("memo text", f.extensionText("mdxta", id, "mnote"));
    // Typed values are converted to the property's type.
    const struct {
        const char* property;
        const char* typed;
        Var stored;
    } cases[] = {
        {"TACPROMPT", "Typed prompt", Var("Typed prompt")},
        {"TANSIZE", "12", Var(Value::numeric(Decimal::fromInt(12)))},
        {"TALFLAG", ".T.", Var(true)},
        {"TADDATE", "02/29/24", Var(Date::fromYmd(2024, 2, 29))},
        {"TBCDESC", "Beta's text", Var("Beta's text")},
    };
    // One form serves all the cases, so each choose() also has to load the next property after the
    // write of the one before. The date is a leap day with a two-digit year, 02/29/24 for 29
    // February 2024, and the last text has an apostrophe that must survive the write.
    for (const auto& c : cases) {
        form->choose(rowOf(*form, c.property));
        form->edbValue()->setPlainText(c.typed);
        leaveValueBox(*form);
        EXPECT_EQ(c.stored, meta->MDXGetProp(Var(c.property), Var(id))) << c.property;
    }
    // The cursor holds what was typed.
    db::Cursor& c = meta->session().selected();
    // The last case chose TBCDESC and nothing has moved the cursor since, so mvalue is still that
    // row's value.
    EXPECT_EQ("Beta's text", c.value("mvalue").asString());
    // A text that is no number writes 0: the write still happens.
    form->choose(rowOf(*form, "TANSIZE"));
    form->edbValue()->setPlainText("abc");
    leaveValueBox(*form);
    // TANSIZE held 12 from the cases above, so a zero here proves that the text "abc" was written
    // as 0 and the old value not kept.
    EXPECT_EQ(Var(Value::numeric(Decimal())), meta->MDXGetProp(Var("TANSIZE"), Var(id)));
    form->close();
}

TEST_F(DictionaryScreens, ShowOpensTheViewerModallyWithItsCaption) {
    bool seen = false;
    // Set up before Show is called, because Show is modal and returns only when the viewer closes.
    // The checks run inside that call, and the click on Exit at their end is what lets it return.
    framework::testing::whenShown<showform>([&](showform& form) {
        seen = true;
        EXPECT_EQ("Field t1.f1", form.windowTitle());
        EXPECT_EQ(id, form.ikey);
        EXPECT_EQ(form.window(), meta->loshowform.data());
        form.cmdExit()->click();
    });
    EXPECT_TRUE(meta->Show(Var(id), Var(false), Var("Field t1.f1")));
    // The checks in the callback count for nothing if no viewer ever came up; this makes sure they
    // ran.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(meta->loshowform.isNull());
}

TEST_F(DictionaryScreens, ThePrintedListingShowsEveryPropertyAndItsValue) {
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("listing.pdf").toStdString();
    auto printer = std::make_shared<PdfPrinter>(pdf);
    // The prompts are global to the program, so they are set back to null right after printing.
    // The test keeps its own share of the printer to read its counter later.
    report::setOutputPrompts(printer);
    EXPECT_TRUE(meta->Print(Var(id)));
    report::setOutputPrompts(nullptr);
    EXPECT_EQ(1, printer->asked);
    // Runs of blanks as one: pdftotext widens and narrows the gaps.
    const std::string text = torq::testing::singleSpaced(torq::testing::pdfText(pdf));
    for (const std::string& phrase :
         {std::string("Database Extension Property Listing"), dtoc(Date::today(), ValueSettings{}),
          std::string("Property Name: TACPROMPT\nProperty Value: Hello\n"),
          std::string("Property Name: TAMNOTE\nProperty Value: memo text\n"),
          std::string("Property Name: TBCDESC\n"), std::string("Property Value: .F.")})
        EXPECT_NE(std::string::npos, text.find(phrase)) << phrase << "\n" << text;
    // The listing's lines: title and date centred in 85 characters.
    const Var name = meta->GetPrintOrShowInfo(Var(id), Var(false));
    // The lines are also checked before they are printed, since the exact blanks can't be told
    // from the PDF text.
    const QStringList lines =
        propertyListing(meta->session().cursor(name.text()), meta->session().valueSettings());
    EXPECT_EQ(85, lines[0].size());
    EXPECT_EQ("Database Extension Property Listing", lines[0].trimmed());
    // The title has 35 characters, so centring it in 85 leaves (85 - 35) / 2 = 25 blanks before
    // its first letter.
    EXPECT_EQ(25, lines[0].indexOf('D'));
    EXPECT_EQ("", lines[2]);
    EXPECT_EQ("Property Name:  TAIID", lines[3]);
    EXPECT_EQ("Property Value:           1", lines[4]);
    EXPECT_EQ("", lines[5]);
    // Three heading lines, the title, the date and a blank one, then a name, a value and a blank
    // line for each of the 14 properties: 45 in all.
    EXPECT_EQ(3 + 14 * 3, lines.size());
}

class DataDictionaryScreen : public DictionaryScreens {
  protected:
    // The base comes first, since the context points into the fixture it prepares. The context
    // holds bare pointers to app, messages and registry, all members that last as long as the
    // test.
    void SetUp() override {
        DictionaryScreens::SetUp();
        registerDataDictionaryForm(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &f.location();
        context.forms = &registry;
    }
    // Gives null both when the form can't be created and when its start() refuses, so a test reads
    // null as "the screen did not open". A refused form is deleted here. The cast relies on
    // kDataDictionaryForm being registered for this class.
    std::unique_ptr<frmDataDictionary> open() {
        auto form = std::unique_ptr<frmDataDictionary>(static_cast<frmDataDictionary*>(
            registry.create(kDataDictionaryForm, context, nullptr)));
        if (!form || !form->start()) return nullptr;
        return form;
    }
    framework::testing::TestApplication app;
    FormRegistry registry;
    FormContext context;
};

TEST_F(DataDictionaryScreen, OnlyAnAdministratorMayOpenIt) {
    // The manager is there in both halves, so the user id alone decides between refusal and
    // opening.
    app.oMetaMgr = meta.release();
    app.appGlobals.gcid = "CLERK";
    messages.expect("ONLY AN ADMINISTRATOR MAY USE THE DATA DICTIONARY", mb::kAnswerOk);
    EXPECT_EQ(nullptr, open());
    app.appGlobals.gcid = "SUPERVISOR";
    EXPECT_NE(nullptr, open());
}

TEST_F(DataDictionaryScreen, WithoutAMetaManagerItSaysWhy) {
    app.appGlobals.gcid = "SUPERVISOR";
    // SetUp needed the system record for its own manager, so it is removed only now. That manager
    // is not given to the application, and opening the screen has to report why it has none.
    f.removeSystemRecord();
    messages.expect("The data dictionary is not available.", mb::kAnswerOk);
    messages.expect("The extension registry table is missing the system record.", mb::kAnswerOk);
    EXPECT_EQ(nullptr, open());
}

TEST_F(DataDictionaryScreen, FindsValidatesAndCreatesAndDropsProperties) {
    // Taken before release() empties meta; the test goes on looking into the manager behind the
    // screen's back.
    dictionary::MetaMgr* m = meta.get();
    app.oMetaMgr = meta.release();
    app.appGlobals.gcid = "SUPERVISOR";
    auto form = open();
    ASSERT_NE(nullptr, form);
    // Finding reads only; giving an id tags the object.
    form->cboObjectType->setValue("Table");
    form->txtObjectName->setText("t2");
    // The order matters: 0 shows that t2 has no id yet and that looking didn't give it one. The
    // second call then tags it with 2, as 1 belongs to t1.f1.
    EXPECT_EQ(0, form->findObject(false));
    EXPECT_EQ(2, form->findObject(true));
    EXPECT_EQ(2, static_cast<long long>(form->spnRowId->value()));
    // Validation with the ticked passes; the status texts show meanwhile.
    QStringList status;
    const auto before = m->hooks.waitWindow;
    // The recorder refers to the local list status, so the saved hook has to be put back before
    // that list goes out of scope.
    m->hooks.waitWindow = [&](const QString& t) { status << t; };
    form->chkPass2->setChecked(false);
    form->chkPass3->setChecked(false);
    TestManagers::state().log.clear();
    EXPECT_TRUE(form->validate());
    EXPECT_TRUE(status.contains("Checking critical information for AUTO.DBC\rItem 1 Of 14..."));
    EXPECT_TRUE(status.contains("Performing Custom Extension Validation. Extension 2 Of 2..."));
    EXPECT_EQ("Validation complete.", form->lblStatus->text());
    EXPECT_TRUE(TestManagers::state().log.contains("oAlpha Validate 1"));
    EXPECT_FALSE(m->lshowstatus);
    m->hooks.waitWindow = before;
    // Passes 2 and 3 are still unticked, so this leaves none and validate() must refuse with a
    // message.
    form->chkPass1->setChecked(false);
    messages.expect("Choose at least one pass.", mb::kAnswerOk);
    EXPECT_FALSE(form->validate());
    // A property made and dropped through the screen.
    form->cboPropManager->setValue("otestmgrb");
    form->txtPropName->setText("TBNEWFLAG");
    form->cboPropType->setValue("L");
    EXPECT_TRUE(form->createProperty());
    EXPECT_EQ("Property TBNEWFLAG created.", form->lblStatus->text());
    EXPECT_EQ(Var("L"), m->GetDataType(Var("TBNEWFLAG")));
    bool listed = false;
    for (int r = 0; r < form->lstProperties->topLevelItemCount(); ++r)
        listed = listed || form->lstProperties->topLevelItem(r)->text(0) == "TBNEWFLAG";
    EXPECT_TRUE(listed);
    // The No must leave the property in place, or the drop that follows with Yes would have
    // nothing to remove.
    messages.expect("Drop the property TBNEWFLAG", mb::kAnswerNo);
    EXPECT_FALSE(form->dropProperty());
    messages.expect("Drop the property TBNEWFLAG", mb::kAnswerYes);
    EXPECT_TRUE(form->dropProperty());
    EXPECT_EQ("Property TBNEWFLAG dropped.", form->lblStatus->text());
    EXPECT_FALSE(m->FindProperty(Var("TBNEWFLAG")));
    // In debug mode the dictionary's own messages show.
    form->chkDebug->setChecked(true);
    EXPECT_TRUE(m->ldebugmode);
    messages.expect("Drop the property TBNEWFLAG", mb::kAnswerYes);
    // The manager's own messages go to the fixture's f.messages, the screen's to messages. The
    // property is already gone, so after the Yes the drop fails: the manager names the reason in a
    // box and the screen reports it in lblStatus.
    f.messages.clear();
    EXPECT_FALSE(form->dropProperty());
    EXPECT_EQ(QStringList{"Property name TBNEWFLAG does not exist. Cannot delete."},
              f.messages.messages());
    EXPECT_EQ(QString("MDx Manager"), f.messages.boxes.back().title);
    EXPECT_EQ("Property TBNEWFLAG was not dropped.", form->lblStatus->text());
}

}  // namespace
}  // namespace torq::framework::ui

// The user-preferences form, signed in: OK writes every entry and Cancel
// none, the on/off style of a stored value, the decimal places' range and
// their right-aligned text, the sound file chosen and cancelled, a stored
// hours value the setting does not take, and a change that applies to the
// form at once and to forms opened after OK.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <type_traits>

#include "framework/application.h"
#include "framework/settings_store.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/framework_forms.h"
#include "framework/ui/preference_form.h"
#include "framework/ui/testing/when_shown.h"
#include "framework/ui/tests/support/menu_fixture.h"
#include "platform/db/session.h"

using namespace torq;
using namespace torq::framework;
using namespace torq::framework::ui;
using namespace torq::framework::testing;

namespace {

// These are the entries the form writes on OK. The cancel test reads every one of them, so an
// entry added to the form belongs in this list and in the defaults below.
const QStringList kEntries = {"SetDate",
                              "Date Separator",
                              "Century",
                              "Clock",
                              "Hours",
                              "Currency Symbol",
                              "Place Currency Symbol",
                              "Thousands Separator",
                              "Decimal Separator",
                              "Decimals",
                              "BELL",
                              "Sound",
                              "Show Tips",
                              "Show Splash Screen"};

// Passed as the default when reading an entry, so that an absent entry can be told from one stored
// with some value.
const QString kUnset = "<unset>";

// A preference dialog with one on/off preference.
class OnOffForm : public cpreferencemodalform {
    Q_OBJECT

  public:
    // The second parameter is not used, but the form registry constructs forms with this
    // signature. The preference control is a child of the page, which deletes it.
    OnOffForm(const FormContext& context, QVariant*) : cpreferencemodalform(context) {
        QWidget* page = addPage("Switches");
        pref = new conoffpref(page);
        pref->cpreferencename = "Confirm Deletes";
    }
    // Public so that the steps of a test can click its check box and read its current value.
    conoffpref* pref;
};

// Opens real forms through the registry and reads the results from the settings store. The file
// chooser is shared by the whole program, so the fixture saves it and puts it back.
class PreferenceFormTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        registerFrameworkForms(registry);
        registry.add<OnOffForm>("OnOffForm");
        // A test may replace the chooser with a lambda that refers to its own local variables.
        // Those are gone after the test, so the original has to be restored in TearDown.
        savedFile_ = chooserDialogs().file;
    }
    void TearDown() override {
        chooserDialogs().file = savedFile_;
        MenuFixture::TearDown();
    }
    // Gives kUnset when the entry is absent, which is how the tests recognise that nothing was
    // written.
    QString stored(const QString& entry) { return settings().get("Preferences", entry, kUnset); }

    // Opens the form through DoForm, runs `steps` on it and presses OK
    // (ok true) or Cancel unless a step closed it; returns DoForm's value.
    template <class Form = PreferenceForm>
    QVariant withForm(qvxapplication& app, const QString& className,
                      const std::type_identity_t<std::function<void(Form&)>>& steps, bool ok) {
        // The steps are registered before DoForm, which blocks until the form is closed. The flag
        // shows that they really ran, since otherwise a form that never opened would let the test
        // pass. The parameter type uses type_identity_t so that a lambda converts to std::function
        // without taking part in template deduction.
        bool shown = false;
        whenShown<Form>([&](Form& form) {
            shown = true;
            steps(form);
            // A step may have closed the form itself, and then no button is pressed on it any
            // more.
            if (!form.isReleased()) (ok ? form.cmdOK : form.cmdCancel)->click();
        });
        const QVariant result = DoForm(app.formContext(), className);
        EXPECT_TRUE(shown);
        return result;
    }

    std::function<QString(QWidget*, const QString&, const QString&, const QString&)> savedFile_;
};

}  // namespace

TEST_F(PreferenceFormTest, WithNothingStoredOkWritesEveryEntryAndCancelWritesNone) {
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        // Cancel comes first, while the store is still empty. Two switches are clicked beforehand,
        // so there is a change that Cancel has to discard.
        EXPECT_EQ(QVariant(false), withForm(
                                       *app, "PreferenceForm",
                                       [](PreferenceForm& form) {
                                           form.cntCentury->chkShowCentury->click();
                                           form.cntShowSplash->chkShowSplash->click();
                                       },
                                       false));
        for (const QString& entry : kEntries)
            EXPECT_EQ(kUnset, stored(entry)) << entry.toStdString();

        // No step changes anything here: pressing OK alone writes the defaults. DoForm returns
        // true for OK and false for Cancel.
        EXPECT_EQ(QVariant(true), withForm(
                                      *app, "PreferenceForm", [](PreferenceForm&) {}, true));
    });
    // The number of decimals is stored as text ten characters wide, nine blanks and the digit. The
    // other values are stored as they are.
    const QList<std::pair<QString, QString>> defaults = {{"SetDate", "AMERICAN"},
                                                         {"Date Separator", "/"},
                                                         {"Century", "OFF"},
                                                         {"Clock", "STATUS"},
                                                         {"Hours", "12"},
                                                         {"Currency Symbol", "$"},
                                                         {"Place Currency Symbol", "Left"},
                                                         {"Thousands Separator", ","},
                                                         {"Decimal Separator", "."},
                                                         {"Decimals", "         2"},
                                                         {"BELL", "ON"},
                                                         {"Sound", ""},
                                                         {"Show Tips", "Yes"},
                                                         {"Show Splash Screen", "Yes"}};
    ASSERT_EQ(kEntries.size(), defaults.size());
    // The store reads an empty entry as absent: the sound's empty text shows so.
    for (const auto& [entry, value] : defaults)
        EXPECT_EQ(value, settings().get("Preferences", entry, value.isEmpty() ? "" : kUnset))
            << entry.toStdString();
}

// The stored word decides the pair used: Yes/No stays Yes/No and On/Off stays On/Off. The form
// writes the words in capitals whatever the case before.
TEST_F(PreferenceFormTest, AnOnOffClickKeepsTheStyleOfTheStoredValue) {
    const struct {
        QString stored;
        QString afterOneClick;
        QString afterTwoClicks;
    } cases[] = {
        {"yes", "NO", "YES"},
        {"No", "YES", "NO"},
        {"on", "OFF", "ON"},
        {"OFF", "ON", "OFF"},
    };
    for (const auto& c : cases) {
        // The section is written in lower case here and read back as "Preferences". The check of
        // the box's first state shows that the form found the value.
        ASSERT_TRUE(settings().set("preferences", "Confirm Deletes", c.stored));
        auto app = makeApp(false);
        signIn(*app, "", [&] {
            withForm<OnOffForm>(
                *app, "OnOffForm",
                [&](OnOffForm& form) {
                    EXPECT_EQ(c.stored.toUpper() == "YES" || c.stored.toUpper() == "ON",
                              form.pref->chkPreference->isChecked());
                    form.pref->chkPreference->click();
                    EXPECT_EQ(c.afterOneClick, form.pref->cpreferencevalue);
                    form.pref->chkPreference->click();
                    EXPECT_EQ(c.afterTwoClicks, form.pref->cpreferencevalue);
                    // The third click leaves the value where one click had put it, so a stored
                    // "yes" goes through NO and YES and ends as NO.
                    form.pref->chkPreference->click();
                },
                true);
        });
        EXPECT_EQ(c.afterOneClick, stored("Confirm Deletes")) << c.stored.toStdString();
    }
}

TEST_F(PreferenceFormTest, DecimalPlacesStayWithinZeroToEighteenAndAreStoredRightAligned) {
    ASSERT_TRUE(settings().set("Preferences", "Decimals", "         4"));
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        withForm(
            *app, "PreferenceForm",
            [&](PreferenceForm& form) {
                // The stored text has leading blanks. The spinner and the form's session must both
                // read it as the number 4.
                cspinner* spinner = form.cntDecimals->spnDecimals;
                EXPECT_EQ(4, int(spinner->value()));
                EXPECT_EQ(4, form.sessionFormat().decimals);
                for (const char* typed : {"19", "-1"}) {
                    // Selecting all makes the typed text replace the old number, and Tab leaves
                    // the field so that the entry is taken over.
                    spinner->selectAll();
                    QTest::keyClicks(spinner, typed);
                    QTest::keyClick(spinner, Qt::Key_Tab);
                    // The test does not fix which value replaces an entry out of range. It
                    // requires a number from 0 to 18, and that neither 19 nor -1 becomes the
                    // preference text.
                    EXPECT_LE(0, int(spinner->value())) << typed;
                    EXPECT_GE(18, int(spinner->value())) << typed;
                    EXPECT_NE("        19", form.cntDecimals->cpreferencevalue);
                    EXPECT_NE("        -1", form.cntDecimals->cpreferencevalue);
                }
                // A new value reaches the form's session at once, before OK is pressed.
                spinner->setValue(7);
                EXPECT_EQ(7, form.sessionFormat().decimals);
            },
            true);
    });
    EXPECT_EQ("         7", stored("Decimals"));
}

TEST_F(PreferenceFormTest, ACancelledSoundFileGivesTheDefaultSoundEvenAfterOneWasChosen) {
    const QString wav = dir.filePath("chime.wav");
    {
        // The chosen file really exists on disk. The inner block closes it before the form uses
        // its path.
        QFile file(wav);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }
    // The chooser lambda holds this variable by reference, so changing it later in the test
    // changes what the next choice returns. An empty text stands for a cancelled chooser.
    QString answer = wav;
    chooserDialogs().file = [&](QWidget*, const QString&, const QString&, const QString&) {
        return answer;
    };
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        withForm(
            *app, "PreferenceForm",
            [&](PreferenceForm& form) {
                cntsoundfile* sound = form.cntSoundFile;
                EXPECT_EQ(1, sound->opgSoundFile->value());
                // Choosing button 2 asks for a file. The label shows the bare file name, while the
                // preference value and the program's settings hold the full path.
                sound->opgSoundFile->button(2)->click();
                EXPECT_EQ(2, sound->opgSoundFile->value());
                EXPECT_EQ("chime.wav", sound->lblSoundFile->text());
                EXPECT_EQ(QFileInfo(wav).absoluteFilePath(), sound->cpreferencevalue);
                EXPECT_EQ(QFileInfo(wav).absoluteFilePath(), app->globalSettings().sound);

                answer.clear();
                // Button 2 is already chosen, and clicking it again asks for a file once more. The
                // cancelled choice goes back to button 1 and clears the label, the value and the
                // program's sound, and does not fall back to chime.wav.
                sound->opgSoundFile->button(2)->click();
                EXPECT_EQ(1, sound->opgSoundFile->value());
                EXPECT_EQ("", sound->lblSoundFile->text());
                EXPECT_EQ("", sound->cpreferencevalue);
                EXPECT_EQ("", app->globalSettings().sound);
            },
            true);
    });
    EXPECT_EQ("", settings().get("Preferences", "Sound"));
}

TEST_F(PreferenceFormTest, AStoredHoursValueTheSettingDoesNotTakeIsIgnored) {
    ASSERT_TRUE(settings().set("Preferences", "Hours", "18"));
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        withForm(
            *app, "PreferenceForm",
            [&](PreferenceForm& form) {
                // The stored 18 is no valid setting, so the session keeps 12 and the first button
                // is chosen.
                EXPECT_EQ(12, form.sessionGlobal().hours);
                EXPECT_EQ(1, form.cntHours->opgHours->value());
                // Applying the preference explicitly must not bring the stored 18 into the session
                // either.
                form.cntHours->setpreferencevalue();
                EXPECT_EQ(12, form.sessionGlobal().hours);
                form.cntHours->opgHours->button(2)->click();
                EXPECT_EQ(24, form.sessionGlobal().hours);
                EXPECT_EQ("24", form.cntHours->cpreferencevalue);
                // Hours belong to the form's session, not to the program.
                EXPECT_EQ(12, app->globalSettings().hours);
            },
            false);
    });
    // The form was cancelled, so the stored text stays as it was, although the form did not use
    // it.
    EXPECT_EQ("18", stored("Hours"));
}

TEST_F(PreferenceFormTest, AChangeAppliesToTheFormAtOnceAndToFormsOpenedAfterOk) {
    auto app = makeApp(false);
    signIn(*app, "", [&] {
        // Cancel: the form's own session had the change, the store has none.
        withForm(
            *app, "PreferenceForm",
            [&](PreferenceForm& form) {
                ccombobox* formats = form.cntDatePref->cboDateFormat;
                // Setting the index by code does not emit activated, which Qt keeps for choices
                // made by the user. The test emits it itself so that the form reacts.
                formats->setCurrentIndex(formats->findText("GERMAN"));
                emit formats->activated(formats->currentIndex());
                EXPECT_EQ(DateFormat::German, form.session()->settings().dateFormat);
                EXPECT_TRUE(form.lblSample->text().startsWith("Sample: "));
                // "Sample: " takes positions 0 to 7 and the first two digits of the date 8 and 9,
                // so position 10 holds the date separator. GERMAN makes it a dot.
                EXPECT_EQ(QString("."), form.lblSample->text().mid(10, 1));
            },
            false);
        EXPECT_EQ(kUnset, stored("SetDate"));

        withForm(
            *app, "PreferenceForm",
            [&](PreferenceForm& form) {
                // The form opened after Cancel starts with the default again, so the earlier
                // GERMAN left no trace outside its own session.
                EXPECT_EQ("AMERICAN", form.cntDatePref->cboDateFormat->value());
                ccombobox* formats = form.cntDatePref->cboDateFormat;
                formats->setCurrentIndex(formats->findText("BRITISH"));
                emit formats->activated(formats->currentIndex());
                // The separator is set after the date format, because a format brings its own
                // mark, as GERMAN did above. The sample text follows at once.
                form.cntDateSeparator->cboSeparator->setCurrentText("-");
                EXPECT_EQ(QString("-"), form.lblSample->text().mid(10, 1));
                form.cntCentury->chkShowCentury->click();
                EXPECT_TRUE(form.session()->settings().century);
                QLineEdit* symbol = form.cntCurrencySymbol->txtSymbol;
                symbol->clear();
                // Typed with blanks around it: the session gets the trimmed "EUR". The cursor must
                // stay at the end of the text, or the next letter typed would go into the wrong
                // place.
                QTest::keyClicks(symbol, " EUR ");
                EXPECT_EQ("EUR", form.sessionFormat().currencySymbol);
                EXPECT_EQ(symbol->text().size(), symbol->cursorPosition());
                // Button 2 puts the currency symbol on the right.
                form.cntPlaceSymbol->opgLeftRight->button(2)->click();
                EXPECT_FALSE(form.sessionFormat().currencyLeft);
                // The separator and the decimal point exchange their usual characters, so a mix-up
                // of the two settings would be noticed.
                form.cntThousandsSeparator->txtSeparator->setText(".");
                form.cntDecimalSeparator->txtDecimalSeparator->setText(",");
                EXPECT_EQ(QChar('.'), form.sessionFormat().separator);
                EXPECT_EQ(QChar(','), form.sessionFormat().point);
                // Until OK nothing reaches the program.
                EXPECT_EQ(QString("$"), app->formatSettings().currencySymbol);
                // Tips and clock belong to the program and not to the form's session, so these two
                // change in the application before OK is pressed.
                form.cntShowTips->chkShowTips->click();
                EXPECT_FALSE(app->lshowtips);
                form.cntClock->chkShowClock->click();
                EXPECT_EQ(QString("OFF"), app->globalSettings().clock);
            },
            true);
        EXPECT_EQ("BRITISH", stored("SetDate"));
        // After OK the formats reach the program's settings too, where the currency symbol was
        // still "$" a moment ago.
        EXPECT_EQ(QString("EUR"), app->formatSettings().currencySymbol);
        EXPECT_FALSE(app->formatSettings().currencyLeft);
        EXPECT_EQ(QChar('.'), app->formatSettings().separator);
        EXPECT_EQ(QChar(','), app->formatSettings().point);
        EXPECT_EQ(QString("-"), app->formatSettings().mark);

        // A form opened now takes the stored entries into its own session.
        withForm(
            *app, "PreferenceForm",
            [&](PreferenceForm& form) {
                // The form has a new session, so these values can have come only from what the
                // previous form passed on with OK. The controls must show the same values as the
                // session.
                EXPECT_EQ(DateFormat::British, form.session()->settings().dateFormat);
                EXPECT_TRUE(form.session()->settings().century);
                EXPECT_EQ("BRITISH", form.cntDatePref->cboDateFormat->value());
                EXPECT_EQ("-", form.cntDateSeparator->cboSeparator->currentText());
                EXPECT_EQ("EUR", form.cntCurrencySymbol->txtSymbol->text());
                EXPECT_EQ(2, form.cntPlaceSymbol->opgLeftRight->value());
                EXPECT_EQ(".", form.cntThousandsSeparator->txtSeparator->text());
                EXPECT_FALSE(form.cntShowTips->chkShowTips->isChecked());
                EXPECT_FALSE(form.cntClock->chkShowClock->isChecked());
            },
            false);
    });
}

#include "preference_form_test.moc"

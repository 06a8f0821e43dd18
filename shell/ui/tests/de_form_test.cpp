// The company settings screen: who may open it, what Save writes, what it
// refuses, and that it never writes back a field it did not change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include "framework/ui/testing/printers.h"

#include "framework/app_globals.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "platform/db/cursor.h"
#include "shell/ui/de_form.h"
#include "support/company_screens.h"

namespace torq::shell::ui {
namespace {

namespace mb = framework::mb;
using framework::ui::ctextbox;

// The open() here follows the same rule as in the connect form's tests: a null pointer means that
// start() refused.
class DeFormTest : public testing::CompanyScreensTest {
  protected:
    std::unique_ptr<de_form> open() {
        auto form = std::unique_ptr<de_form>(
            static_cast<de_form*>(registry.create("DE_FORM", context, nullptr)));
        if (!form->start()) return nullptr;
        return form;
    }
    // Controls are found by the name of their field. The cast is unchecked, so the field named
    // must be shown in a text box. The value is set directly, without key presses.
    static void type(de_form& form, const char* field, const Value& value) {
        static_cast<ctextbox*>(form.control(field))->setValue(value);
    }
    // As type(), but for fields shown as a check box. setChecked() with the state the box already
    // has changes nothing.
    static void tick(de_form& form, const char* field, bool on) {
        static_cast<QCheckBox*>(form.control(field))->setChecked(on);
    }
};

Value number(int n) {
    return Value::numeric(Decimal::fromInt(n));
}

TEST_F(DeFormTest, OnlyAnAdministratorMayOpenIt) {
    // The user is changed before the form is created, since the check runs while it starts. The
    // other tests leave the fixture's own user in place.
    app.appGlobals.gcid = "CLERK";
    messages.expect("ONLY AN ADMINISTRATOR MAY CHANGE THE COMPANY SETTINGS", mb::kAnswerOk);
    EXPECT_EQ(nullptr, open());
}

TEST_F(DeFormTest, EveryFieldHasAControlShowingTheStoredValue) {
    auto form = open();
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(13, form->pages()->count());
    EXPECT_EQ(
        QString("NEW COMPANY"),
        QString::fromStdString(static_cast<ctextbox*>(form->control("de101"))->value()->asString())
            .trimmed());
    // One logical field that is stored as true and one stored as false, so a form that showed the
    // same state in all its boxes would fail.
    EXPECT_TRUE(static_cast<QCheckBox*>(form->control("de1g9"))->isChecked());
    EXPECT_FALSE(static_cast<QCheckBox*>(form->control("de149"))->isChecked());
    // A sample of fields from different parts of the record. The field's name is added to the
    // failure text, because the loop would otherwise not tell which control is missing.
    for (const char* field : {"de100", "de1b1", "de1e5", "de1p3", "de151"})
        EXPECT_NE(nullptr, form->control(field)) << field;
}

TEST_F(DeFormTest, TheOpenMainMenuShowsTheNameSaved) {
    framework::ui::DoForm(context, "KOVI_FORM");
    ASSERT_EQ(1, window.openForms().size());
    // The label is looked up before the save and read after it, so the menu that is already open
    // has to change its own label. Opening a new menu would not satisfy the check.
    const auto* heading = window.openForms().first()->findChild<QLabel*>("lblCompany");
    ASSERT_NE(nullptr, heading);
    auto form = open();
    ASSERT_NE(nullptr, form);
    type(*form, "de101", Value::character("Northern Lights Auto"));
    EXPECT_TRUE(form->save());
    EXPECT_EQ(QString("Northern Lights Auto"), heading->text());
}

// At 1024x768: a form opens inside the main window's form area, so the
// window is given that screen's size first.
TEST_F(DeFormTest, NoPageNeedsScrollingSideways) {
    window.resize(1024, 768);
    QApplication::processEvents();
    auto form = open();
    ASSERT_NE(nullptr, form);
    form->show();
    // A page is laid out once it is the current one. Events are processed before the scroll bar is
    // read, so that its range belongs to this page. A maximum of 0 means nothing lies outside the
    // visible width.
    for (int page = 0; page < form->pages()->count(); ++page) {
        form->pages()->setCurrentIndex(page);
        QApplication::processEvents();
        auto* area = form->pages()->widget(page)->findChild<QScrollArea*>();
        ASSERT_NE(nullptr, area);
        EXPECT_EQ(0, area->horizontalScrollBar()->maximum())
            << form->pages()->tabText(page).toStdString();
    }
}

// More pages than a row of tabs holds at 1024 px: every page's title shows
// whole in the list down the side, and choosing one turns to its page.
TEST_F(DeFormTest, EveryPageTitleShowsWholeAndChoosingItTurnsToThePage) {
    auto form = open();
    ASSERT_NE(nullptr, form);
    form->show();
    QApplication::processEvents();
    EXPECT_LE(form->frameGeometry().width(), 1024);
    // The list down the side is found by its object name. It must have one entry for each page, in
    // the same order, because the row number is used as the page number.
    auto* sections = form->findChild<QListWidget*>("lstSections");
    ASSERT_NE(nullptr, sections);
    ASSERT_EQ(form->pages()->count(), sections->count());
    EXPECT_FALSE(sections->horizontalScrollBar()->isVisible());
    for (int page = 0; page < sections->count(); ++page) {
        const QString title = form->pages()->tabText(page);
        SCOPED_TRACE(title.toStdString());
        EXPECT_EQ(title, sections->item(page)->text());
        // The left edge of the entry plus the width of its text in the list's font must fit into
        // the visible width. This catches a title that is cut off even when no scroll bar appears.
        EXPECT_LE(sections->visualItemRect(sections->item(page)).left() +
                      sections->fontMetrics().horizontalAdvance(title),
                  sections->viewport()->width());
        sections->setCurrentRow(page);
        EXPECT_EQ(page, form->pages()->currentIndex());
    }
    // The other direction: turning the page in code must move the selection in the list. The loop
    // has ended on the last page, so going to page 0 is a real change.
    form->pages()->setCurrentIndex(0);
    EXPECT_EQ(0, sections->currentRow());
}

TEST_F(DeFormTest, SaveWritesTheChangesAndRefreshesTheCompanyGlobals) {
    auto form = open();
    ASSERT_NE(nullptr, form);
    type(*form, "de101", Value::character("Northern Lights Auto"));
    type(*form, "de102", Value::character("1 Aurora Rd"));
    // Name, address, rate, numbers and logicals are changed together, so one save has to handle
    // the different field types. The rate has three decimals to show that none is rounded away.
    type(*form, "de1b1", Value::numeric(Decimal::parse("9.975")));
    type(*form, "de1g6", number(3));
    type(*form, "de1g7", number(2026));
    // de1g9 starts out true, so clearing it is a real change. Only changed fields are written, and
    // a value equal to the stored one would prove nothing.
    tick(*form, "de1g9", false);
    tick(*form, "de148", true);
    EXPECT_TRUE(form->save());
    EXPECT_TRUE(form->isReleased());
    // The form's return value tells its caller that the save went through.
    EXPECT_EQ(QVariant(true), form->uRetVal());
    EXPECT_EQ(QString("Northern Lights Auto"), field("de001", "de101"));
    EXPECT_EQ(QString("9.975"), field("de001", "de1b1"));
    EXPECT_EQ(QString("3"), field("de001", "de1g6"));
    EXPECT_EQ(QString("2026"), field("de001", "de1g7"));
    // field() returns logical values as the texts ".T." and ".F.".
    EXPECT_EQ(QString(".F."), field("de001", "de1g9"));
    EXPECT_EQ(QString(".T."), field("de001", "de148"));
    // The globals are filled from the settings and have to be renewed by the save, so that the new
    // name applies without signing in again. For the address only the start is compared.
    EXPECT_EQ(QString("Northern Lights Auto"), app.appGlobals.gcdealername);
    EXPECT_TRUE(app.appGlobals.gcaddress.startsWith("1 Aurora Rd"));
}

TEST_F(DeFormTest, ImpossibleValuesAreRefusedAndNothingIsWritten) {
    struct Case {
        const char* field;
        Value value;
        const char* message;
    };
    // The months 13 and 0 lie just outside the allowed range of 1 to 12 on either side. An empty
    // code is tested as well, since it is refused by a rule of its own.
    const Case cases[] = {
        {"de1g6", number(13), "THE FISCAL YEAR-END MONTH MUST BE FROM 1 TO 12"},
        {"de1g6", number(0), "THE FISCAL YEAR-END MONTH MUST BE FROM 1 TO 12"},
        {"de1g7", number(0), "THE CURRENT FISCAL YEAR IS NOT VALID"},
        {"de100", Value::character(""), "THE COMPANY CODE MAY NOT BE EMPTY"},
    };
    for (const Case& c : cases) {
        auto form = open();
        ASSERT_NE(nullptr, form);
        // A valid change goes in along with the bad value. If Save wrote the fields one after
        // another and stopped at the bad one, the new name would be found in the table.
        type(*form, "de101", Value::character("Not Saved"));
        type(*form, c.field, c.value);
        messages.expect(c.message, mb::kAnswerOk);
        EXPECT_FALSE(form->save()) << c.field;
        EXPECT_FALSE(form->isReleased());
        EXPECT_EQ(QString("NEW COMPANY"), field("de001", "de101"));
    }
    auto form = open();
    ASSERT_NE(nullptr, form);
    // Set as text, because a numeric Value cannot hold "1x". The refusal is a different one from
    // that for 13: the text is no number at all, so the range is never reached.
    static_cast<ctextbox*>(form->control("de1g6"))->setText("1x");
    messages.expect("THE VALUE OF FISCAL YEAR-END MONTH (1-12) IS NOT VALID", mb::kAnswerOk);
    EXPECT_FALSE(form->save());
}

// A tax rate typed below 0 is refused at Save with the reason, its page
// shown and the focus in its box; 0 and above are taken.
TEST_F(DeFormTest, ATaxRateBelowZeroIsRefusedWithTheFocusOnItsBox) {
    struct Case {
        const char* field;
        const char* typed;
        const char* refusal;  // null: saved
    };
    // The order matters. The refused cases check that the stored rate is still zero, so the case
    // that stores 8 has to come after them.
    const Case cases[] = {
        {"de1b2", "-8", "PST RATE % MAY NOT BE BELOW 0"},
        {"de1b1", "-0.5", "GST RATE % MAY NOT BE BELOW 0"},
        {"de1l2", "-1", "QUICK-QUOTE TAX ON THE VEHICLE % MAY NOT BE BELOW 0"},
        {"de1b2", "0", nullptr},
        {"de1b2", "8", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto form = open();
        ASSERT_NE(nullptr, form);
        form->show();
        // Qt gives the keyboard focus only within the active window, and both the typing and the
        // later focus check depend on it.
        QApplication::setActiveWindow(form.get());
        auto* box = static_cast<ctextbox*>(form->control(c.field));
        // Looks for the page that contains the box and turns to it, since a box on a hidden page
        // cannot take the focus.
        for (int p = 0; p < form->pages()->count(); ++p)
            if (form->pages()->widget(p)->isAncestorOf(box)) form->pages()->setCurrentIndex(p);
        box->setFocus();
        // Selects the present content first, so the typed rate replaces it and is not inserted
        // into it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, c.typed);
        // Moves away from the box's page before saving. The refusal then has to bring that page
        // back itself, or the checks for the page and the focus below fail.
        form->pages()->setCurrentIndex(0);
        if (c.refusal) messages.expect(c.refusal, mb::kAnswerOk);
        QTest::mouseClick(form->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
        // Fails if an expected refusal never appeared, which the state of the form alone would not
        // show.
        EXPECT_TRUE(messages.allAnswered());
        if (c.refusal) {
            EXPECT_FALSE(form->isReleased());
            EXPECT_EQ(box, QApplication::focusWidget());
            EXPECT_TRUE(form->pages()->currentWidget()->isAncestorOf(box));
            EXPECT_TRUE(Decimal::parse(field("de001", c.field).toStdString()).isZero());
        } else {
            EXPECT_TRUE(form->isReleased());
            // Both sides are compared as decimals, so "8" equals a stored value written with
            // trailing zeros.
            EXPECT_EQ(Decimal::parse(c.typed),
                      Decimal::parse(field("de001", c.field).toStdString()));
        }
    }
}

// Save says in the status bar what it did, also when there was nothing to save.
TEST_F(DeFormTest, SaveSaysInTheStatusBarWhetherItSaved) {
    // The changing pass must come first. The second pass opens a fresh form and types nothing, and
    // save() still returns true, so the message is the only sign that nothing was written.
    for (bool change : {true, false}) {
        auto form = open();
        ASSERT_NE(nullptr, form);
        if (change) type(*form, "de101", Value::character("Northern Lights Auto"));
        EXPECT_TRUE(form->save());
        EXPECT_EQ(change ? QString("Company settings saved")
                         : QString("Company settings unchanged: nothing to save"),
                  window.statusBar()->currentMessage());
    }
}

TEST_F(DeFormTest, AFieldChangedElsewhereMeanwhileIsNotWrittenBack) {
    // The form has now loaded the old fiscal year and keeps it in its control while the row
    // changes underneath it.
    auto form = open();
    ASSERT_NE(nullptr, form);
    const QString year = field("de001", "de1g7");
    // The G/L year-end of another workstation raises the fiscal year.
    setFirstRow("de001", {{"de1g7", number(year.toInt() + 1)}});
    // Only the name is changed in the form. If the form opened with 2025 and the row was raised to
    // 2026, writing all fields back would return it to 2025. Save must leave the year alone.
    type(*form, "de101", Value::character("Renamed"));
    EXPECT_TRUE(form->save());
    EXPECT_EQ(QString::number(year.toInt() + 1), field("de001", "de1g7"));
    EXPECT_EQ(QString("Renamed"), field("de001", "de101"));
}

TEST_F(DeFormTest, ARowLockedByAnotherUserIsNotWritten) {
    auto form = open();
    ASSERT_NE(nullptr, form);
    // A second session on the same location plays the other workstation. Its lock on the row keeps
    // the form's session from writing.
    db::Session other(session().location());
    db::Cursor& de001 = other.use("de001");
    de001.goTop();
    ASSERT_TRUE(de001.lock());
    type(*form, "de101", Value::character("Blocked"));
    messages.expect("IN USE BY ANOTHER USER", mb::kAnswerOk);
    EXPECT_FALSE(form->save());
    EXPECT_FALSE(form->isReleased());
    // Once the lock is gone the same form saves without the name being typed again, so the refused
    // save has lost nothing.
    de001.unlock();
    EXPECT_EQ(QString("NEW COMPANY"), field("de001", "de101"));
    EXPECT_TRUE(form->save());
    EXPECT_EQ(QString("Blocked"), field("de001", "de101"));
}

TEST_F(DeFormTest, CountryDealerTypeAndProvinceAreChosenFromTheCodesTheSystemKnows) {
    // Two cities share the code ON, which must appear only once in the list. The other codes are
    // entered out of alphabetical order to show that the lists are sorted.
    for (const auto& [city, province, country] : {std::tuple{"TORONTO", "ON", "CAN"},
                                                  {"OTTAWA", "ON", "CAN"},
                                                  {"HALIFAX", "NS", "CAN"},
                                                  {"BUFFALO", "NY", "USA"},
                                                  {"BOSTON", "MA", "USA"}}) {
        db::Cursor& cp001 = session().use("cp001", "fill");
        cp001.append({{"cp100", Value::character(city)},
                      {"cp101", Value::character(province)},
                      {"cp102", Value::character(country)}});
        // The alias is closed on each pass, so that the next use() can open the table again under
        // the same name.
        session().close("fill");
    }
    setFirstRow("de001", {{"de105", Value::character("ON")}, {"de106", Value::character("CAN")}});
    auto form = open();
    ASSERT_NE(nullptr, form);
    // The check for a null list is not fatal, because ASSERT_NE cannot be used in a lambda that
    // returns a value. The loop condition therefore tests the pointer again, and a missing control
    // gives an empty list.
    const auto items = [&](const char* field) {
        auto* list = qobject_cast<framework::ui::ccombobox*>(form->control(field));
        EXPECT_NE(nullptr, list) << field;
        QStringList out;
        for (int i = 0; list && i < list->count(); ++i) out << list->itemText(i);
        return out;
    };
    const auto list = [&](const char* field) {
        return static_cast<framework::ui::ccombobox*>(form->control(field));
    };
    EXPECT_EQ((QStringList{"CAN", "USA"}), items("de106"));
    EXPECT_EQ((QStringList{"NV", "UV", "CY", "RV", "MA"}), items("de1g3"));
    // A blank entry comes first, so a company can be left without a province. After it come the
    // codes of the chosen country, in order.
    EXPECT_EQ((QStringList{"", "NS", "ON"}), items("de105"));
    EXPECT_EQ(QString("ON"), list("de105")->value());

    // Changing the country refills the province list. The province still set, ON, is kept right
    // after the blank although it has no city in the USA, so the stored value does not vanish
    // before the user picks another.
    list("de106")->setValue("USA");
    EXPECT_EQ((QStringList{"", "ON", "MA", "NY"}), items("de105"));
    list("de105")->setValue("NY");
    list("de1g3")->setValue("CY");
    EXPECT_TRUE(form->save());
    EXPECT_EQ(QString("USA"), field("de001", "de106"));
    EXPECT_EQ(QString("NY"), field("de001", "de105"));
    EXPECT_EQ(QString("CY"), field("de001", "de1g3"));
}

// A province entered in the province table is offered before any city of
// it is in the directory, so a new company can be made a Quebec company;
// a code the directory places in the other country stays that country's.
TEST_F(DeFormTest, TheProvinceListAlsoOffersTheProvinceTablesCodes) {
    // The directory holds one city for each country, which places ON in Canada and NY in the USA.
    // QC and BC get no city, so the directory says nothing about them.
    for (const auto& [city, province, country] :
         {std::tuple{"TORONTO", "ON", "CAN"}, {"BUFFALO", "NY", "USA"}}) {
        db::Cursor& cp001 = session().use("cp001", "fill");
        cp001.append({{"cp100", Value::character(city)},
                      {"cp101", Value::character(province)},
                      {"cp102", Value::character(country)}});
        session().close("fill");
    }
    // The codes are stored padded to three characters, while the lists below show them without the
    // blank.
    for (const auto& [code, name] : {std::pair{"QC ", "QUEBEC"}, {"NY ", "NEW YORK"},
                                     {"BC ", "BRITISH COLUMBIA"}, {"ZZ ", "GONE"}}) {
        db::Cursor& cp002 = session().use("cp002", "fill");
        cp002.append({{"cp200", Value::character(code)}, {"cp201", Value::character(name)}});
        // A deleted row stays in the table with a mark. ZZ must therefore be left out when the
        // list is filled.
        if (std::string(code) == "ZZ ") cp002.markDeleted();
        session().close("fill");
    }
    setFirstRow("de001", {{"de105", Value::character("ON")}, {"de106", Value::character("CAN")}});
    auto form = open();
    ASSERT_NE(nullptr, form);
    auto* list = qobject_cast<framework::ui::ccombobox*>(form->control("de105"));
    ASSERT_NE(nullptr, list);
    const auto items = [&] {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
        return out;
    };
    // BC and QC come from the province table and ON from the directory. NY is in the province
    // table too but is left out, because the directory places it in the USA.
    EXPECT_EQ((QStringList{"", "BC", "ON", "QC"}), items());
    list->setValue("QC");
    EXPECT_TRUE(form->save());
    EXPECT_EQ(QString("QC"), field("de001", "de105"));
    // Called directly, the function gives the codes without the blank entry. BC and QC appear for
    // both countries, since no city ties them to one, while ON and NY each stay with their own.
    EXPECT_EQ((QStringList{"BC", "ON", "QC"}), provinceCodes(session(), "CAN"));
    EXPECT_EQ((QStringList{"BC", "NY", "QC"}), provinceCodes(session(), "USA"));
}

TEST_F(DeFormTest, TextLongerThanItsFieldIsRefusedNotCut) {
    auto form = open();
    ASSERT_NE(nullptr, form);
    form->show();
    auto* city = static_cast<ctextbox*>(form->control("de104"));
    city->setFocus();
    const QString before = city->text();
    // The whole text is selected, so the paste would replace it. The 24 characters are then too
    // long by themselves, whatever the box held before.
    city->selectAll();
    QApplication::clipboard()->setText("SAINT-JEAN-SUR-RICHELIEU");  // 24 characters for 20
    city->paste();
    // The paste is refused as a whole. The old text stays, and the first 20 characters are not
    // taken over.
    EXPECT_EQ(before, city->text());
    // The refusal arrives as a notice, which is recorded apart from the questions and warnings
    // that a test has to expect beforehand.
    ASSERT_EQ(1, messages.notices.size());
    EXPECT_EQ(QString("The text is longer than the 20 characters the field holds."),
              messages.notices[0]);
    QApplication::clipboard()->setText("SAINT-JEAN");
    city->selectAll();
    city->paste();
    EXPECT_EQ(QString("SAINT-JEAN"), city->text());
}

TEST_F(DeFormTest, EscapeWithUnsavedChangesAsksWhetherToDiscardThem) {
    struct Case {
        bool change;
        int answer;  // 0: no question
        // The three ways out: nothing changed closes without a question, No keeps the form open,
        // and Yes closes it. The stored name stays the same in all three.
        bool closed;
    } cases[] = {{false, 0, true}, {true, mb::kAnswerNo, false}, {true, mb::kAnswerYes, true}};
    for (const Case& c : cases) {
        auto form = open();
        ASSERT_NE(nullptr, form);
        form->show();
        if (c.change) type(*form, "de101", Value::character("Not Saved"));
        if (c.answer) messages.expect("Discard your changes and close?", c.answer);
        QTest::keyClick(form.get(), Qt::Key_Escape);
        EXPECT_EQ(c.closed, form->isReleased()) << c.change << " " << c.answer;
        EXPECT_EQ(QString("NEW COMPANY"), field("de001", "de101"));
        if (c.answer) {
            // The second button, No, is the default, so pressing Enter without thought keeps the
            // changes.
            EXPECT_EQ(mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                      messages.shown.back().type);
        }
    }
}

TEST_F(DeFormTest, CaptionsShowTheirAmpersandsAndNoFieldNames) {
    auto form = open();
    ASSERT_NE(nullptr, form);
    // What a label shows: with a buddy the toolkit takes "&" for an access
    // key and "&&" for one "&".
    const auto shown = [](const QLabel* label) {
        QString text = label->text();
        if (!label->buddy()) return text;
        text.replace("&&", QString(QChar(0x1)));
        text.remove('&');
        return text.replace(QChar(0x1), '&');
    };
    // Matches a whole word of two small letters, a digit and two more small letters or digits,
    // such as "de133", which is how the settings fields are named.
    const QRegularExpression fieldName("\\b[a-z]{2}[0-9][0-9a-z]{2}\\b");
    const QList<QLabel*> labels = form->findChildren<QLabel*>();
    // Guards the loop below: if no labels were found, it would pass without having checked
    // anything.
    EXPECT_GT(labels.size(), 100);
    for (const QLabel* label : labels)
        EXPECT_FALSE(fieldName.match(shown(label)).hasMatch()) << shown(label).toStdString();
    const QLabel* manager = form->findChild<QLabel*>("lblde133");
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(QString("F&I business manager"), shown(manager));
}

TEST_F(DeFormTest, MailPageKeepsPasswordsSealedShowsThemAsDotsAndReplacesThemOnlyWhenTyped) {
    // Eight dots whatever the length of the password. Those used here have 13 characters, so the
    // placeholder does not give the length away.
    const QString dots(8, QChar(0x2022));
    // The password boxes are ordinary text boxes underneath, so the tests can read their text and
    // placeholder separately.
    auto password = [](de_form& form, const char* field) {
        return static_cast<ctextbox*>(form.control(field));
    };
    {
        // The first form lives only in this block. The forms opened later must take their state
        // from the table and not from this one.
        auto form = open();
        ASSERT_NE(nullptr, form);
        EXPECT_EQ(QString("Mail"), form->pages()->tabText(form->pages()->count() - 1));
        EXPECT_EQ(QLineEdit::Password, password(*form, "smtppass")->echoMode());
        // No password is stored yet, so there are no dots. An empty placeholder is how the user
        // sees that none has been set.
        EXPECT_EQ(QString(), password(*form, "smtppass")->placeholderText());
        type(*form, "mailhost", Value::character("smtp.dealer.example"));
        type(*form, "mailport", number(587));
        type(*form, "smtpuser", Value::character("mailer"));
        type(*form, "mailfrom", Value::character("sales@dealer.example"));
        type(*form, "mailca", Value::character("/etc/torq/private-mail-ca.pem"));
        password(*form, "smtppass")->setText("Smtp-Secret-1");
        password(*form, "mailpass")->setText("Mail-Secret-2");
        EXPECT_TRUE(form->changed());
        EXPECT_TRUE(form->save());
    }
    // The save also renews the mail globals, where the passwords are readable for use. The table
    // is checked separately below.
    EXPECT_EQ(QString("smtp.dealer.example"), app.appGlobals.gchostname);
    EXPECT_EQ(587, app.appGlobals.gcportnumber);
    EXPECT_EQ(QString("/etc/torq/private-mail-ca.pem"), app.appGlobals.gcmailcafile);
    EXPECT_EQ(QString("Smtp-Secret-1"), app.appGlobals.gcsmtppassword);
    EXPECT_EQ(QString("Mail-Secret-2"), app.appGlobals.gcemailpassword);
    // The sealed value must be present but must not contain "Secret", a word that occurs in both
    // passwords.
    EXPECT_FALSE(field("de_mail", "smtppass").isEmpty());
    EXPECT_FALSE(field("de_mail", "smtppass").contains("Secret"));
    EXPECT_FALSE(field("de_mail", "mailpass").contains("Secret"));

    struct Case {
        const char* what;
        const char* typedSmtp;  // nullptr: left alone
        bool clearSender;
        QString smtpAfter, senderAfter;
    } cases[] = {
        {"host changed, passwords left alone", nullptr, false, "Smtp-Secret-1", "Mail-Secret-2"},
        {"SMTP password typed", "Smtp-New-3", false, "Smtp-New-3", "Mail-Secret-2"},
        {"sender password cleared", nullptr, true, "Smtp-New-3", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto form = open();
        ASSERT_NE(nullptr, form);
        // A stored password is never put into the box as text; only the placeholder shows that
        // there is one. The empty box must not count as a change either, or each save would wipe
        // the password.
        EXPECT_EQ(QString(), password(*form, "smtppass")->text()) << c.what;
        EXPECT_EQ(dots, password(*form, "smtppass")->placeholderText()) << c.what;
        EXPECT_FALSE(form->changed()) << c.what;
        // A new host in each case gives Save something to write even when no password is touched,
        // so an untouched password is really carried through a save.
        const QString host = QString("host%1.dealer.example").arg(++n);
        type(*form, "mailhost", Value::character(host.toStdString()));
        if (c.typedSmtp) password(*form, "smtppass")->setText(c.typedSmtp);
        if (c.clearSender) {
            // An empty box means "leave it alone", so removing a password needs a button of its
            // own. The dots go at once, before the save.
            auto* clear = form->findChild<QPushButton*>("cmdClearmailpass");
            ASSERT_NE(nullptr, clear);
            clear->click();
            EXPECT_EQ(QString(), password(*form, "mailpass")->placeholderText());
        }
        EXPECT_TRUE(form->save()) << c.what;
        EXPECT_EQ(host, app.appGlobals.gchostname) << c.what;
        EXPECT_EQ(c.smtpAfter, app.appGlobals.gcsmtppassword) << c.what;
        EXPECT_EQ(c.senderAfter, app.appGlobals.gcemailpassword) << c.what;
    }
    // Opened once more to see that the cleared password is gone from the table as well: no dots
    // are shown for it.
    auto form = open();
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(QString(), password(*form, "mailpass")->placeholderText());
}

}  // namespace
}  // namespace torq::shell::ui

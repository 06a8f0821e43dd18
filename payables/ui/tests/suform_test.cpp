// The supplier master screen driven offscreen: a supplier added and then
// changed, a taken or payee-form code refused with a message, a card
// account's number saved as its last four characters, the search through
// the look-up, and the deletion refused while an open invoice holds the
// supplier.
#include "payables/ui/suform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "payables/supplier_rules.h"
#include "platform/db/cursor.h"
#include "support/payable_fixture.h"

namespace torq::payables::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::ctextbox;
using framework::ui::FormContext;
using framework::ui::FormOp;
using testing::kCompany;
namespace mb = framework::mb;
namespace result = framework::result;

class SuformTest : public testing::PayableTest {
  protected:
    void SetUp() override {
        testing::PayableTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        registerSupplierMaster(registry);
        registry.add("su_srch", framework::testing::answering(
                                    [this](QVariant* argument) -> std::optional<QVariant> {
                                        modes << (argument ? argument->toString() : QString());
                                        return chosen;
                                    }));
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        for (const char* code : {"ACME", "DECOR"}) {
            session_->use("su001", "add")
                .append({{"su100", Value::character(kCompany)},
                         {"su101", Value::character(code)},
                         {"su102", Value::character(code)}});
            session_->close("add");
        }
        writeDocument(kCompany, "ACME", "1000001", {{"INV", "100.00"}});
    }
    void TearDown() override {
        for (cbaseform* f : forms) delete f;
        forms.clear();
        testing::PayableTest::TearDown();
    }
    SUFORM* open(const QVariant& argument = QVariant()) {
        QVariant a = argument;
        cbaseform* f = registry.create("SUFORM", context, argument.isValid() ? &a : nullptr);
        EXPECT_NE(nullptr, f);
        if (!f) return nullptr;
        forms << f;
        EXPECT_TRUE(f->start());
        f->show();
        return dynamic_cast<SUFORM*>(f);
    }
    static void type(SUFORM& form, const QString& field, const QString& value) {
        auto* box = qobject_cast<ctextbox*>(form.control(field));
        ASSERT_NE(nullptr, box) << field.toStdString();
        box->setFocus();
        box->setText(value);
        ASSERT_TRUE(box->writebuffer()) << field.toStdString();
    }
    static QString shown(SUFORM& form, const QString& field) {
        return qobject_cast<ctextbox*>(form.control(field))->text().trimmed();
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    QStringList modes;
    QString chosen = "DECOR";
    QList<cbaseform*> forms;
};

TEST_F(SuformTest, ASupplierIsAddedThenChangedAndACardAccountKeepsFourCharacters) {
    SUFORM* f = open();
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(f->openNew());
    type(*f, "su101", "NEW");
    type(*f, "su102", "NEW SUPPLIER LTD");
    type(*f, "su105", "OTTAWA");
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    auto s = find_supplier(*session_, kCompany, "NEW");
    ASSERT_TRUE(s);
    EXPECT_EQ("NEW SUPPLIER LTD", s->name);
    EXPECT_EQ("OTTAWA", s->city);
    type(*f, "su105", "KINGSTON");
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ("KINGSTON", find_supplier(*session_, kCompany, "NEW")->city);

    ASSERT_TRUE(f->openNew());
    type(*f, "su101", "****3");
    type(*f, "su102", "BANK VISA");
    type(*f, "su169", "4111111111111111");
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ("1111", find_supplier(*session_, kCompany, "****3")->accountNumber);
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(SuformTest, ATakenCodeAndAPayeeCodeAreRefusedWithAMessage) {
    SUFORM* f = open();
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(f->openNew());
    for (const char* code : {"ACME", "+0001"}) {
        SCOPED_TRACE(code);
        type(*f, "su101", code);
        type(*f, "su102", "SOMEONE");
        messages.expect(std::string(code) == "ACME" ? "already on file" : "direct cheques",
                        mb::kAnswerOk);
        EXPECT_EQ(result::kNothingDone, f->perform(FormOp::Save));
    }
    EXPECT_FALSE(find_supplier(*session_, kCompany, "+0001"));
    // The refused row is still being added: a free code saves it.
    type(*f, "su101", "FRESH");
    EXPECT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_EQ("SOMEONE", find_supplier(*session_, kCompany, "FRESH")->name);
    EXPECT_TRUE(messages.allAnswered());
}

// Typing a new code over a saved supplier would rename it and leave its
// invoices behind: the code is typed only on a new row, which the toolbar's
// New starts and shows.
TEST_F(SuformTest, ASavedSuppliersCodeIsReadOnlyAndNewStartsABlankRow) {
    SUFORM* f = open();
    ASSERT_NE(nullptr, f);
    auto* code = qobject_cast<ctextbox*>(f->control("su101"));
    ASSERT_NE(nullptr, code);
    EXPECT_EQ(QString("ACME"), shown(*f, "su101"));
    EXPECT_TRUE(code->isReadOnly());
    EXPECT_FALSE(qobject_cast<ctextbox*>(f->control("su102"))->isReadOnly());

    ASSERT_EQ(result::kDone, f->perform(FormOp::New));
    EXPECT_FALSE(code->isReadOnly());
    EXPECT_EQ(QString(), shown(*f, "su101"));
    EXPECT_EQ(QString(), shown(*f, "su102"));
    type(*f, "su101", "BEST");
    type(*f, "su102", "BEST PARTS");
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    EXPECT_TRUE(code->isReadOnly());
    ASSERT_TRUE(find_supplier(*session_, kCompany, "ACME"));
    EXPECT_EQ("BEST PARTS", find_supplier(*session_, kCompany, "BEST")->name);
    EXPECT_TRUE(messages.allAnswered());
}

// A clerk who opens the master and types at once, or presses New on a later
// page, starts a new supplier instead of typing over the one shown.
TEST_F(SuformTest, OpenedOnASupplierKeysTypedAtOnceMissItAndNewStartsAtTheCode) {
    SUFORM* f = open();
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(QString("ACME"), shown(*f, "su101"));
    const QString name = shown(*f, "su102");
    QWidget* focus = f->focusWidget();
    ASSERT_NE(nullptr, focus);
    EXPECT_EQ(f->cmdNew, focus);
    QTest::keyClicks(focus, "BELL");
    EXPECT_EQ(name, shown(*f, "su102"));

    auto* pages = f->findChild<QTabWidget*>("pgfMaster");
    ASSERT_NE(nullptr, pages);
    for (int page : {2, 0}) {
        pages->setCurrentIndex(page);
        f->cmdNew->click();
        EXPECT_EQ(0, pages->currentIndex()) << page;
        EXPECT_EQ(f->control("su101"), f->focusWidget()) << page;
        EXPECT_EQ(QString(), shown(*f, "su101")) << page;
    }
    EXPECT_TRUE(messages.allAnswered());
}

// The code box is as wide as the five characters the code holds, so the
// limit shows before it is reached; typing past it is refused aloud.
TEST_F(SuformTest, TheCodeBoxShowsItsFiveCharactersAndTypingPastThemIsSaid) {
    SUFORM* f = open();
    ASSERT_NE(nullptr, f);
    f->cmdNew->click();
    auto* code = qobject_cast<ctextbox*>(f->control("su101"));
    ASSERT_NE(nullptr, code);
    const QFontMetrics metrics(code->font());
    EXPECT_LE(metrics.horizontalAdvance("WWWWW"), code->width());
    EXPECT_GT(metrics.horizontalAdvance("WWWWWWW"), code->width());
    EXPECT_LT(code->width(), f->control("su102")->width());
    QTest::keyClicks(code, "ABCDEFG");
    EXPECT_EQ(QString("ABCDE"), code->text().trimmed());
    EXPECT_TRUE(messages.notices.contains(
        "The text is longer than the 5 characters the field holds."));
}

// A code typed past its width, then Tab and the name at once, as a fast
// typist does: the name lands in the name box, the code stays cut.
TEST_F(SuformTest, TheNameTypedOnAfterACodeTooLongLandsInTheNameBox) {
    SUFORM* f = open();
    ASSERT_NE(nullptr, f);
    f->cmdNew->click();
    ASSERT_EQ(f->control("su101"), f->focusWidget());
    // Each key goes where the focus is, as a keyboard's do.
    const auto typeOn = [f](const QString& keys) {
        for (const QChar k : keys) QTest::keyClicks(f->focusWidget(), k);
    };
    typeOn("BELL01");
    QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
    // A keyboard sends Shift on its own before a capital.
    QTest::keyPress(f->focusWidget(), Qt::Key_Shift);
    typeOn("BELL PHONE");
    QTest::keyRelease(f->focusWidget(), Qt::Key_Shift);
    QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
    typeOn("1 MAIN");
    EXPECT_EQ(QString("BELL0"), shown(*f, "su101"));
    EXPECT_EQ(QString("BELL PHONE"), shown(*f, "su102"));
    EXPECT_EQ(QString("1 MAIN"), shown(*f, "su103"));
}

TEST_F(SuformTest, TheSearchOpensTheLookUpAndShowsTheChosenSupplier) {
    SUFORM* f = open();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(QString("ACME"), shown(*f, "su101"));
    QTest::mouseClick(f->cmdSearch, Qt::LeftButton);
    EXPECT_EQ(QStringList{"SUFORM"}, modes);
    EXPECT_EQ(QString("DECOR"), shown(*f, "su101"));
}

TEST_F(SuformTest, ASupplierWithAnOpenInvoiceIsNotDeletedAndOneWithoutIs) {
    SUFORM* f = open();
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(QString("ACME"), shown(*f, "su101"));
    messages.expect("cannot be deleted: it has open items", mb::kAnswerOk);
    EXPECT_EQ(result::kNothingDone, f->perform(FormOp::Delete));
    EXPECT_TRUE(find_supplier(*session_, kCompany, "ACME"));
    QTest::mouseClick(f->cmdSearch, Qt::LeftButton);
    ASSERT_EQ(QString("DECOR"), shown(*f, "su101"));
    messages.expect("Delete", mb::kAnswerYes);
    EXPECT_EQ(result::kDone, f->perform(FormOp::Delete));
    EXPECT_FALSE(find_supplier(*session_, kCompany, "DECOR"));
    EXPECT_TRUE(messages.allAnswered());
}

}  // namespace
}  // namespace torq::payables::ui

// The stand-in modal form of the tests: opened through DoForm it sees the
// caller's argument, hands back its answer and is gone before DoForm returns.
#include <gtest/gtest.h>

#include <QApplication>

#include "framework/object_registry.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/main_window.h"
#include "framework/ui/testing/scripted_answer.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"

namespace torq::framework::testing {
namespace {

class ScriptedAnswerTest : public ::testing::Test {
  protected:
    ScriptedAnswerTest() {
        window.show();
        context.app = &app;
        context.messages = &messages;
        context.host = &window;
        context.forms = &registry;
    }

    // allWidgets covers hidden and parentless widgets too, so a form that was closed but not
    // deleted is still counted.
    int answerForms() const {
        int n = 0;
        for (QWidget* w : QApplication::allWidgets())
            if (dynamic_cast<ScriptedAnswer*>(w)) ++n;
        return n;
    }

    TestApplication app;
    ScriptedMessages messages;
    ui::MainWindow window;
    ui::FormRegistry registry;
    ui::FormContext context;
};

TEST_F(ScriptedAnswerTest, AModalAnswersSeesAndChangesTheArgumentAndCloses) {
    QStringList seen;
    registry.add("PICK", answering([&](QVariant* argument) -> QVariant {
                     // The argument is null when DoForm is called without one, which is why the
                     // second entry in `seen` is empty.
                     seen << argumentText(argument);
                     const QString upper = argument ? argument->toString().toUpper() : "NONE";
                     // Written through the pointer, so the caller's own variable changes; the
                     // upper-case answer was taken before that.
                     if (argument) *argument = "changed";
                     return upper;
                 }));
    QVariant argument = "chevrolet";
    EXPECT_EQ(QVariant("CHEVROLET"), ui::DoForm(context, "PICK", argument));
    EXPECT_EQ(QVariant("changed"), argument);
    EXPECT_EQ(QVariant("NONE"), ui::DoForm(context, "PICK"));
    EXPECT_EQ((QStringList{"chevrolet", ""}), seen);
    // Widgets given to deleteLater go when their deferred delete is handled, and no event loop
    // runs here to do it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(0, answerForms());
    EXPECT_TRUE(window.openForms().isEmpty());
    EXPECT_EQ(0, app.oForms()->getobjectcount());
}

TEST_F(ScriptedAnswerTest, AFixedAnswerAnInvalidOneOrNoneIsWhatDoFormReturns) {
    registry.add("ACME", answering(QVariant("ACME")));
    // An invalid value given as the answer is passed on as it is, unlike giving no answer at all.
    registry.add("INVALID", answering(QVariant()));
    registry.add("NONE", answering());
    EXPECT_EQ(QVariant("ACME"), ui::DoForm(context, "ACME"));
    EXPECT_FALSE(ui::DoForm(context, "INVALID").isValid());
    // No answer leaves the form without a return value: DoForm's true.
    EXPECT_EQ(QVariant(true), ui::DoForm(context, "NONE"));
}

// List items are joined with "|" and an empty item keeps its place, so A, empty, C gives "A||C".
// An invalid value and a null pointer both give empty text.
TEST(ScriptedAnswerArgument, IsShownAsOneText) {
    const struct {
        QVariant argument;
        QString expected;
    } cases[] = {
        {QVariant(), ""},
        {QVariant("K1A"), "K1A"},
        {QVariant(42), "42"},
        {QVariant(QStringList{"A", "", "C"}), "A||C"},
        {QVariant(QVariantList{QVariant("X"), QVariant(7)}), "X|7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, argumentText(&c.argument)) << c.expected.toStdString();
    EXPECT_EQ(QString(), argumentText(nullptr));
}

}  // namespace
}  // namespace torq::framework::testing

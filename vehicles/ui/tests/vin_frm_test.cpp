// The VIN dialog driven offscreen: the starting value and the three ways it
// closes.
#include "vehicles/ui/vin_frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>
#include <optional>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"

namespace torq::vehicles::ui {
namespace {

class VinFrmTest : public ::testing::Test {
  protected:
    VinFrmTest() { context.messages = &messages; }

    VIN_FRM& open(std::optional<QVariant> argument) {
        QVariant value = argument.value_or(QVariant());
        form = std::make_unique<VIN_FRM>(context, argument ? &value : nullptr);
        form->setFormClass("misc/vin_frm");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }

    QVariant result() const {
        EXPECT_TRUE(form->isReleased());
        return form->uRetVal();
    }

    framework::testing::ScriptedMessages messages;
    framework::ui::FormContext context;
    std::unique_ptr<VIN_FRM> form;
};

const QString kVin = "1ABCDEFGH12345678";

TEST_F(VinFrmTest, ShowsItsCaptionTextsAndTheElevenFiles) {
    VIN_FRM& f = open(std::nullopt);
    EXPECT_EQ(QString("VIN"), f.windowTitle());
    QStringList texts;
    for (QLabel* label : f.findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Please enter a Unique V.I.N."));
    const int at = int(texts.indexOf("The Following Files will be Updated:"));
    ASSERT_GE(at, 0);
    EXPECT_EQ((QStringList{"Customer Master File", "Appointment Master File",
                           "Commission Master File", "History Master File", "Journal Master File",
                           "Label Master File", "Marketing Master File",
                           "R.O. & Invoice Master File", "R.O. & Invoice Master File {History}",
                           "History Invoice Master File {By Year}", "Reminder Master File"}),
              texts.mid(at + 1, 11));
    EXPECT_EQ(QString("OK"), f.cmdOK->text());
    EXPECT_EQ(QString("Cancel"), f.cmdCancel->text());
}

TEST_F(VinFrmTest, OkReturnsTheBoxAsItStands) {
    struct Case {
        std::optional<QVariant> argument;
        QString typed;  // null: nothing typed
        QString expected;
    } cases[] = {
        {QVariant(kVin), QString(), kVin},                    // unchanged
        {std::nullopt, QString(), ""},                        // the empty box
        {QVariant(42), QString(), ""},                        // not a text: empty box
        {QVariant(kVin), QString("SHORT"), "SHORT"},          // short passes too
        {std::nullopt, QString("1ABCDEFGH123456789X"), kVin}  // cut at 17
    };
    for (const Case& c : cases) {
        VIN_FRM& f = open(c.argument);
        if (!c.typed.isNull()) {
            f.txtVIN->clear();
            QTest::keyClicks(f.txtVIN, c.typed);
        }
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        EXPECT_EQ(QVariant(c.expected), result()) << c.typed.toStdString();
    }
}

TEST_F(VinFrmTest, CancelGivesSeventeenBlanksAndTheCloseBoxTheEmptyText) {
    VIN_FRM& f = open(QVariant(kVin));
    f.txtVIN->clear();
    QTest::keyClicks(f.txtVIN, "NEWVIN");
    QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(QVariant(QString(17, ' ')), result());

    VIN_FRM& g = open(QVariant(kVin));
    QTest::keyClicks(g.txtVIN, "X");
    g.close();
    EXPECT_EQ(QVariant(QString()), result());
}

TEST_F(VinFrmTest, TheRegistryOpensItAsMiscVinFrm) {
    framework::ui::FormRegistry forms;
    registerVinFrmForm(forms);
    EXPECT_TRUE(forms.contains("MISC/VIN_FRM"));
}

}  // namespace
}  // namespace torq::vehicles::ui

// The parts master form offscreen over the parts fixture with scripted
// message boxes: a part added and found by the look-up, its layers shown
// read-only and moved only by receipts and withdrawals, a second part of one
// number refused, the inquiry read-only, and a deleted part's number free
// again.
#include "parts/ui/pt_frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <optional>

#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "parts/ui/partsrch.h"
#include "platform/db/cursor.h"
#include "support/parts_fixture.h"

namespace torq::parts::ui {
namespace {

using framework::ui::cbaseform;
using framework::ui::ctextbox;
using framework::ui::FormContext;
using framework::ui::FormOp;
using testing::kCompany;
namespace mb = framework::mb;
namespace result = framework::result;

class PtFrmTest : public testing::PartsTest {
  protected:
    void SetUp() override {
        testing::PartsTest::SetUp();
        app.appGlobals.gcdealercode = kCompany;
        app.appGlobals.gcdealertype = "NV";
        app.appGlobals.gcid = "CLERK";
        registerPartsForms(registry);
        context.app = &app;
        context.messages = &messages;
        context.location = &*location_;
        context.forms = &registry;
        db::Cursor& de001 = session_->use("de001", "setup");
        de001.goTop();
        if (de001.eof()) de001.append({{"de100", Value::character(kCompany)}});
        // the look-up searches by description
        de001.replace("de1k0", Value::numeric(Decimal::fromInt(2)));
        de001.replace("de1g4", Value::character("OTHER"));
        session_->close("setup");
    }
    void TearDown() override {
        for (QPointer<cbaseform>& f : forms)
            if (f && !f->isReleased()) f->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testing::PartsTest::TearDown();
    }

    template <class Form = PT_FRM>
    Form* open(const QString& name, const QVariant& argument) {
        QVariant a = argument;
        cbaseform* f = registry.create(name, context, &a);
        EXPECT_NE(nullptr, f);
        if (!f) return nullptr;
        forms << f;
        EXPECT_TRUE(f->start());
        f->show();
        return dynamic_cast<Form*>(f);
    }
    PT_FRM* added(const QString& number, const QString& description) {
        PT_FRM* f = open("misc/pt_frm", QString("A0000000000"));
        type(*f, "pt101", number);
        type(*f, "pt102", description);
        return f;
    }

    static void type(PT_FRM& form, const QString& field, const QString& value) {
        auto* box = qobject_cast<ctextbox*>(form.control(field));
        ASSERT_NE(nullptr, box) << field.toStdString();
        box->setFocus();
        box->setText(value);
        ASSERT_TRUE(box->writebuffer()) << field.toStdString();
    }
    static QString shown(PT_FRM& form, const QString& field) {
        return qobject_cast<ctextbox*>(form.control(field))->text().trimmed();
    }

    long long liveRows(const std::string& number) {
        std::unique_ptr<db::Session> reader = newSession();
        db::Cursor& c = reader->use("pt001");
        return c.count([&](const db::Cursor& row) {
            return !row.isDeleted() && row.text("pt100") == kCompany && row.text("pt101") == number;
        });
    }

    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    FormContext context;
    QList<QPointer<cbaseform>> forms;
};

TEST_F(PtFrmTest, APartAddedIsFoundByTheLookUpAndItsLayersMoveOnlyThroughReceiptsAndWithdrawals) {
    PT_FRM* f = added("BP-100", "Brake pad set");
    type(*f, "pt107", "89.95");
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    ASSERT_EQ(1, liveRows("BP-100"));
    const long long recno = f->cursor()->recno();
    // The layers and quantities cannot be typed.
    for (const char* field : {"pt111", "pt112", "pt119", "pt120", "pt121", "pt163"})
        EXPECT_TRUE(qobject_cast<ctextbox*>(f->control(field))->isReadOnly()) << field;
    // Both pages say where their figures come from.
    const QList<QLabel*> hints = f->findChildren<QLabel*>("lblStockHint");
    ASSERT_EQ(2, hints.size());
    for (QLabel* hint : hints) EXPECT_EQ(QString(kStockHint), hint->text());
    for (const char* field : {"pt121", "pt111"}) {
        auto* box = qobject_cast<ctextbox*>(f->control(field));
        box->setFocus();
        QTest::keyClicks(box, "12");
        EXPECT_NE("12", box->text().trimmed().toStdString()) << field;
    }
    f->release();

    PARTSRCH* lookUp = open<PARTSRCH>("misc/partsrch", QString("PARTS_FIND"));
    lookUp->txtSearchKey->setFocus();
    lookUp->txtSearchKey->setText("Brake pad");
    QTest::keyClick(lookUp->txtSearchKey, Qt::Key_Return);
    ASSERT_EQ(1, lookUp->lstParts->model()->rowCount());
    EXPECT_EQ("BP-100", lookUp->lstParts->model()->index(0, 2).data().toString().trimmed());
    lookUp->release();

    Movement receipt;
    receipt.type = "REC";
    receipt.quantity = 10;
    receipt.cost = Decimal::parse("41.250");
    receipt.date = Date::today();
    receipt.warehouse = "Main";
    receipt.user = "CLERK";
    update_parts(*session_, kCompany, "BP-100", receipt);
    Movement withdrawal = receipt;
    withdrawal.type = "WDL";
    withdrawal.quantity = 4;
    update_parts(*session_, kCompany, "BP-100", withdrawal);
    EXPECT_EQ(testing::layers({{6, "41.250"}}), layersOf("BP-100"));

    PT_FRM* g = open("misc/pt_frm", "N" + QString::number(recno));
    EXPECT_EQ("6", shown(*g, "pt111"));
    EXPECT_EQ("41.250", shown(*g, "pt112"));
    // An edit of the part saves the part and leaves the layers as they were.
    type(*g, "pt102", "Brake pad set, front");
    ASSERT_EQ(result::kDone, g->perform(FormOp::Save));
    EXPECT_EQ(testing::layers({{6, "41.250"}}), layersOf("BP-100"));
    EXPECT_TRUE(qobject_cast<ctextbox*>(g->control("pt101"))->isReadOnly());
    // New from a part on file starts in the part number, which takes one.
    ASSERT_EQ(result::kDone, g->perform(FormOp::New));
    QCoreApplication::processEvents();
    auto* number = qobject_cast<ctextbox*>(g->control("pt101"));
    EXPECT_FALSE(number->isReadOnly());
    EXPECT_EQ(number, g->focusWidget());
    EXPECT_TRUE(messages.allAnswered());
}

// The stock levels the re-order report reads are typed on the Stock page
// and saved with the part.
TEST_F(PtFrmTest, TheReorderLevelsAreTypedAndSavedWithThePart) {
    PT_FRM* f = added("LV-1", "Level part");
    const std::pair<const char*, const char*> levels[] = {
        {"pt128", "5"}, {"pt129", "15"}, {"pt130", "8"}, {"pt131", "2"}};
    for (const auto& [field, value] : levels) {
        auto* box = qobject_cast<ctextbox*>(f->control(field));
        ASSERT_NE(nullptr, box) << field;
        EXPECT_FALSE(box->isReadOnly()) << field;
        type(*f, field, value);
    }
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    std::unique_ptr<db::Session> reader = newSession();
    db::Cursor& c = reader->use("pt001");
    ASSERT_TRUE(c.locate([](const db::Cursor& row) { return row.text("pt101") == "LV-1"; }));
    for (const auto& [field, value] : levels)
        EXPECT_EQ(value, c.value(field).asDecimal().toString()) << field;
}

TEST_F(PtFrmTest, ASecondPartOfOneNumberIsRefusedWithTheDuplicateMessage) {
    PT_FRM* f = added("OF-1", "Oil filter");
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    PT_FRM* g = added("OF-1", "Oil filter again");
    messages.expect("A record with this key already exists.", mb::kAnswerOk);
    EXPECT_NE(result::kDone, g->perform(FormOp::Save));
    EXPECT_EQ(1, liveRows("OF-1"));
    // Without a part number nothing is saved either.
    PT_FRM* h = added("", "No number");
    messages.expect("Part number is required.", mb::kAnswerOk);
    EXPECT_EQ(result::kNothingDone, h->perform(FormOp::Save));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(PtFrmTest, TheInquiryIsReadOnlyAndADeletedPartsNumberCanBeAddedAgain) {
    PT_FRM* f = added("SP-7", "Spark plug");
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    const long long recno = f->cursor()->recno();
    f->release();
    PT_FRM* inquiry = open("misc/pt_frm", "H" + QString::number(recno));
    EXPECT_EQ("Spark plug", shown(*inquiry, "pt102"));
    EXPECT_TRUE(qobject_cast<ctextbox*>(inquiry->control("pt102"))->isReadOnly());
    EXPECT_EQ(result::kDone, inquiry->perform(FormOp::Delete));
    EXPECT_EQ(1, liveRows("SP-7"));
    inquiry->release();
    PT_FRM* g = open("misc/pt_frm", "N" + QString::number(recno));
    messages.expect("Delete", mb::kAnswerYes);
    g->perform(FormOp::Delete);
    EXPECT_EQ(0, liveRows("SP-7"));
    g->release();
    PT_FRM* again = added("SP-7", "Spark plug, new supplier");
    EXPECT_EQ(result::kDone, again->perform(FormOp::Save));
    EXPECT_EQ(1, liveRows("SP-7"));
    EXPECT_TRUE(messages.allAnswered());
}

TEST_F(PtFrmTest, TheLookUpOpensThePartInTheMasterFormToChangeOrOnlyToSee) {
    PT_FRM* f = added("WB-3", "Wiper blade");
    ASSERT_EQ(result::kDone, f->perform(FormOp::Save));
    f->release();
    const struct {
        std::optional<QString> mode;
        bool readOnly;
    } cases[] = {{QString("PARTS"), false}, {std::nullopt, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode.value_or("(none)").toStdString());
        PARTSRCH* lookUp = c.mode ? open<PARTSRCH>("misc/partsrch", *c.mode)
                                  : open<PARTSRCH>("misc/partsrch", QVariant());
        lookUp->txtSearchKey->setFocus();
        lookUp->txtSearchKey->setText("Wiper");
        QTest::keyClick(lookUp->txtSearchKey, Qt::Key_Return);
        ASSERT_EQ(1, lookUp->lstParts->model()->rowCount());
        QString seen;
        bool readOnly = !c.readOnly;
        QTimer::singleShot(0, [&] {
            auto* master = qobject_cast<PT_FRM*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, master);
            seen = shown(*master, "pt102");
            readOnly = qobject_cast<ctextbox*>(master->control("pt102"))->isReadOnly();
            master->release();
        });
        lookUp->lstParts->selectRow(0);
        emit lookUp->lstParts->doubleClicked(lookUp->lstParts->model()->index(0, 2));
        EXPECT_EQ("Wiper blade", seen);
        EXPECT_EQ(c.readOnly, readOnly);
    }
    EXPECT_TRUE(messages.allAnswered());
}

}  // namespace
}  // namespace torq::parts::ui

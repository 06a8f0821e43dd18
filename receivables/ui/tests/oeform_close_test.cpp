// Close on the repair-order entry form: a parts invoice paid and closed at
// the cashier's screen, one without a customer offered the look-up first,
// and one closed by another user meanwhile refused.
#include "receivables/ui/tests/support/oeform_fixture.h"

namespace torq::service::ui {
namespace {

using namespace oeform_testing;

// The cashier's screen as it stands open over the entry screen.
oe600frm* cashiersScreen() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = dynamic_cast<oe600frm*>(w); f && !f->isReleased()) return f;
    return nullptr;
}

class OeFormCloseTest : public OeFormTest {
  protected:
    OeFormCloseTest() {
        registerClosingForm(forms);
        db::Session writer(*location);
        writer.use("cu001").append(
            {{"cu100", text(kCompany)}, {"cu1d9", text("P-200")}, {"cu101", text("P-200")}});
    }
    // A stored parts invoice of one PAD at 20.00 for customer P-200, who
    // has no vehicle, or for the name alone without a customer number; its
    // header record.
    long long partsInvoice(bool withCustomerNumber = true) {
        db::Session writer(*location);
        EntryDocument doc = newEntryDocument(writer, orderContext(), "PT");
        if (withCustomerNumber) {
            doc.header["oe154"] = text("P-200");
            doc.header["oe103"] = text("P-200");
        }
        doc.header["oe107"] = text("CITY GARAGE");
        doc.products = {{0,
                         {{"oe402", whole(1)},
                          {"oe404", text("PAD")},
                          {"oe405", text("BRAKE PAD")},
                          {"oe407", whole(1)},
                          {"oe408", num("20.00")},
                          {"oe415", num("12.00")}}}};
        const EntrySave s = saveEntryDocument(writer, orderContext(), "OE_PART", nullptr, doc);
        EXPECT_EQ(EntrySave::Kind::Saved, s.kind) << s.problem.message;
        return s.recno;
    }
    // Runs `inside` on the cashier's screen once Close has opened it.
    bool closeWith(std::function<void(oe600frm&)> inside) {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            oe600frm* cashier = cashiersScreen();
            opened = cashier != nullptr;
            if (cashier) inside(*cashier);
        });
        const bool closed = form->closeDocument();
        EXPECT_TRUE(opened);
        return closed;
    }
    long long inHistory() {
        db::Session reader(*location);
        db::Cursor& c = reader.use(Generation::history().table(RoTable::Header));
        long long n = 0;
        c.scan(
            [&](db::Cursor& row) { n += !row.isDeleted() && trimmed(row.value("oe147")) == "H"; });
        return n;
    }
    long long onHand(const char* part) {
        db::Session reader(*location);
        db::Cursor& c = reader.use("pt001");
        c.setOrder("PT001A");
        EXPECT_TRUE(c.seek(std::string(kCompany) +
                           std::string(5 - std::string(kCompany).size(), ' ') + part));
        return c.integer("pt111");
    }
};

TEST_F(OeFormCloseTest, ClosePaysAndClosesAPartsInvoiceAtTheCashiersScreen) {
    const long long recno = partsInvoice();
    // A repair order has no Close; an internal sale and a parts invoice have.
    ASSERT_TRUE(open(editArgument('N', stored())));
    EXPECT_FALSE(form->cmdClose->isVisibleTo(form));
    ASSERT_TRUE(open(editArgument('N', stored("IN"))));
    EXPECT_TRUE(form->cmdClose->isVisibleTo(form));
    ASSERT_TRUE(open(editArgument('N', recno), "OE_PART"));
    EXPECT_TRUE(form->cmdClose->isVisibleTo(form));
    const std::string number = form->currentDocument().number;

    // Exit at the cashier's screen: the invoice stays open on the entry
    // screen.
    EXPECT_FALSE(closeWith([](oe600frm& cashier) {
        EXPECT_TRUE(cashier.document());
        EXPECT_LT(0, cashier.txtinvoicetotal().sign());
        cashier.exitForm();
    }));
    EXPECT_FALSE(form->isReleased());
    EXPECT_EQ(number, form->currentDocument().number);
    EXPECT_EQ(0, inHistory());

    // Paid in cash and closed: no mileage is asked; the entry screen goes.
    messages.expect("", framework::mb::kAnswerYes);
    messages.expect("DO YOU WANT TO PRINT THE INVOICE?", framework::mb::kAnswerNo);
    EXPECT_TRUE(closeWith([](oe600frm& cashier) {
        cashier.chkCash->click();
        cashier.cmdUpdate->click();
    }));
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(form->isReleased());
    EXPECT_EQ(1, inHistory());
    EXPECT_EQ(0, onHand("PAD"));
}

TEST_F(OeFormCloseTest, CloseOnAnInvoiceWithoutACustomerOffersTheCustomerLookUpFirst) {
    const long long recno = partsInvoice(false);
    QStringList opened;
    forms.add("misc/cu_srch2",
              framework::testing::answering([&opened](QVariant* a) -> std::optional<QVariant> {
                  opened << "misc/cu_srch2 " + (a ? a->toString() : QString());
                  return QString("P-200");
              }));
    ASSERT_TRUE(open(editArgument('N', recno), "OE_PART"));
    // Close pressed on another page than Main.
    auto* pages = form->findChild<QTabWidget*>("pgfCounter_Sales_Master");
    ASSERT_NE(nullptr, pages);
    QWidget* mainPage = form->cntCounter_Sales_Master->page("Main");
    pages->setCurrentIndex(pages->count() - 1);
    ASSERT_NE(mainPage, pages->currentWidget());
    QApplication::setActiveWindow(form);
    // No: nothing is looked up and the cashier's screen does not open (were
    // it to open, it is closed again, so that the test fails, not waits);
    // the Main page shows, with the focus on the customer's Look-Up.
    bool cashierOpened = false;
    QTimer::singleShot(0, [&cashierOpened] {
        if (oe600frm* cashier = cashiersScreen()) {
            cashierOpened = true;
            cashier->release();
        }
    });
    messages.expect("No customer on this document", framework::mb::kAnswerNo);
    QTest::mouseClick(form->cmdClose, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(cashierOpened);
    EXPECT_FALSE(form->isReleased());
    EXPECT_EQ(mainPage, pages->currentWidget());
    EXPECT_EQ(form->cmdCustomer, form->focusWidget());

    // Yes: the customer picked goes on the invoice, which then closes at
    // the cashier's screen.
    messages.expect("No customer on this document", framework::mb::kAnswerYes);
    messages.expect("", framework::mb::kAnswerYes);
    messages.expect("DO YOU WANT TO PRINT THE INVOICE?", framework::mb::kAnswerNo);
    framework::testing::whenShown<oe600frm>([](oe600frm& cashier) {
        QTest::mouseClick(cashier.chkCash, Qt::LeftButton);
        QTest::mouseClick(cashier.cmdUpdate, Qt::LeftButton);
        if (!cashier.isReleased()) cashier.release();  // a refused closing ends the test
    });
    QTest::mouseClick(form->cmdClose, Qt::LeftButton);
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_EQ(QStringList{"misc/cu_srch2 PARTS_EDITx"}, opened);
    EXPECT_TRUE(form->isReleased());
    EXPECT_EQ(1, inHistory());
    db::Session reader(*location);
    db::Cursor& history = reader.use(Generation::history().table(RoTable::Header));
    history.goTop();
    EXPECT_EQ("P-200", trimmed(history.value("oe154")));
}

TEST_F(OeFormCloseTest, AnInvoiceClosedByAnotherUserMeanwhileIsRefusedAndTheScreenGoes) {
    const long long recno = partsInvoice();
    ASSERT_TRUE(open(editArgument('N', recno), "OE_PART"));
    const std::string number = form->currentDocument().number;
    {
        // Another cashier closes it first.
        db::Session other(*location);
        const ClosingContext context{kCompany, {"CAN", "ON", ""}, "", "MAPLE MOTORS"};
        const auto loaded = loadClosingDocument(other, context, number);
        ASSERT_TRUE(loaded);
        ClosingPayment payment;
        payment.ticked.fill(false);
        payment.ticked[static_cast<int>(PaymentBox::Invoice)] = true;
        payment.kind = paymentKind(PaymentBox::Invoice);
        ASSERT_TRUE(closeRepairOrder(other, context, *loaded, payment,
                                     receivables::repairOrderClosingSteps())
                        .closed);
    }
    messages.expect("HAS ALREADY BEEN CLOSED BY ANOTHER USER", framework::mb::kAnswerOk);
    EXPECT_TRUE(form->closeDocument());
    EXPECT_TRUE(messages.allAnswered());
    EXPECT_TRUE(form->isReleased());
    EXPECT_EQ(1, inHistory());
    EXPECT_EQ(0, onHand("PAD"));
}

}  // namespace
}  // namespace torq::service::ui

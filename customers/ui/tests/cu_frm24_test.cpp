// The warranty figures form offscreen: the four figures under their
// captions and the name of the customer record it was given.
#include <gtest/gtest.h>

#include <QApplication>

#include "customers/tests/support/customer_company.h"
#include "customers/ui/cu_frm24.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"

namespace torq::customers::ui {
namespace {

using namespace customers::testing;

// Fixture for the warranty form. The context holds pointers to the other members, and the form
// works with that context. Members are destroyed in reverse order, so the form must stay declared
// last to go before everything it uses.
class WarrantyForm : public ::testing::Test {
  protected:
    WarrantyForm() {
        app.appGlobals.gcdealercode = kCompany;
        context.app = &app;
        context.messages = &messages;
        context.location = &company.location();
        context.forms = &registry;
    }
    // Creates, starts and shows a form. The assignment destroys the form opened before, so a
    // reference from an earlier call must not be used again. A null argument stands for a form
    // opened without values.
    CU_FRM24& open(QVariant* argument) {
        form = std::make_unique<CU_FRM24>(context, argument);
        form->setFormClass("cu_frm24");
        EXPECT_TRUE(form->start());
        form->show();
        return *form;
    }
    // Collects the boxes with the name first and the four figures after it, so index 0 is the
    // name.
    static QStringList shown(const CU_FRM24& f) {
        QStringList out{f.txtName->text()};
        for (auto* b : f.figures) out << b->text();
        return out;
    }

    CustomerCompany company;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    std::unique_ptr<CU_FRM24> form;
};

TEST_F(WarrantyForm, ShowsTheFourFiguresAndTheCustomersNameReadOnly) {
    company.customer("S-0000001", "", {{"cu102", text("JANE")}, {"cu104", text("DOE")}});
    const long long recno = company.customer("S-0000002", "", {{"cu105", text("ACME LTD")}});
    // The argument holds the four figures as ready text and the customer's record number last,
    // whereas shown() puts the name first. This customer has a company name and no personal name;
    // record 1 is the reverse case.
    QVariant values = QVariantList{"$0.00", "$995.00", "$0.00", "$-205.00", recno};
    CU_FRM24& f = open(&values);
    EXPECT_EQ((QStringList{"ACME LTD", "$0.00", "$995.00", "$0.00", "$-205.00"}), shown(f));
    for (auto* b : f.figures) EXPECT_TRUE(b->isReadOnly());
    QVariant first = QVariantList{"$1.00", "$2.00", "$3.00", "$4.00", 1};
    EXPECT_EQ("JANE DOE", shown(open(&first))[0].toStdString());
    // Without the values, or with a record that is not there, the boxes stay blank.
    EXPECT_EQ((QStringList{"", "", "", "", ""}), shown(open(nullptr)));
    // Only two customers are on file, so 99 finds no record and the name stays blank.
    QVariant missing = QVariantList{"", "", "", "", 99};
    EXPECT_EQ("", shown(open(&missing))[0].toStdString());
    form->cmdOK->click();
    EXPECT_TRUE(form->isReleased());
}

}  // namespace
}  // namespace torq::customers::ui

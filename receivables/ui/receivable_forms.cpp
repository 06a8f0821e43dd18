// Registration of the receivable screens.
#include "receivables/ui/receivable_forms.h"

#include "framework/ui/form_registry.h"
#include "receivables/ui/ar100_frm.h"
#include "receivables/ui/ar1_frm.h"
#include "receivables/ui/ar200_frm.h"
#include "receivables/ui/ar2_frm.h"
#include "receivables/ui/ar3_frm.h"
#include "receivables/ui/ar3a_frm.h"
#include "receivables/ui/ar3b_frm.h"
#include "receivables/ui/ar400_frm.h"
#include "receivables/ui/ar4_frm.h"
#include "receivables/ui/ar5_frm.h"
#include "receivables/ui/ar5a_frm.h"
#include "receivables/ui/ar5b_frm.h"
#include "receivables/ui/ar5c_frm.h"
#include "receivables/ui/ar700_frm.h"
#include "receivables/ui/ar_journal_screens.h"
#include "receivables/ui/gl201ar.h"
#include "shell/screen_registry.h"

namespace torq::receivables::ui {

void registerReceivableForms(framework::ui::FormRegistry& registry) {
    // Both screens carry the object name frmAR_Inquiry; each lives in a
    // namespace of its own.
    registry.add<invoice_entry::frmAR_Inquiry>("misc/ar3_frm");
    registry.add<frm_ar3a>("misc/ar3a_frm");
    registry.add<frm_ar3b>("misc/ar3b_frm");
    // As invoice entry picks a document to modify or to look at.
    registry.opening("misc/ar3b_frm", "misc/ar3_frm: Modify", QVariant("Modify"));
    registry.opening("misc/ar3b_frm", "misc/ar3_frm: Inquire", QVariant("Inquire"));
    customer_inquiry::registerInquiryForm(registry);
    registerAr2Form(registry);
    registerAr700Form(registry);
    registerAr200Form(registry);
    registerAr100Form(registry);
    registerAr5Form(registry);
    registerAr4Form(registry);
    registerAr5aForm(registry);
    registerGl201arForm(registry);
    registerAr5bForm(registry);
    registry.add<ar500frm>("misc/ar500");
    registry.add<ar300frm>("misc/ar300");
    registerReceiptCopiesForm(registry);
    registry.add<ar400frm>("misc/ar400");
}

void registerReceivableScreens(shell::ScreenRegistry& screens) {
    const auto accounting = [&screens](const char* caption, const char* formClass) {
        screens.add({.group = "Accounting", .caption = caption, .formClass = formClass});
    };
    accounting("\\<Invoice Entry", "misc/ar3_frm");
    accounting("Receipt \\<Entry", "misc/ar5_frm");
    accounting("Receivables by \\<Customer", "misc/ar100");
    accounting("Receivables by Invoice \\<Number", "misc/ar200");
    accounting("Customer \\<Statements", "misc/ar700");
    accounting("Invoice \\<Journal", "misc/ar500");
    accounting("\\<Receipt Journal", "misc/ar300");
    accounting("Receipts by \\<Date", "misc/ar400");
    accounting("Receipt Adjustments and Discounts", "misc/ar4_frm");
}

}  // namespace torq::receivables::ui

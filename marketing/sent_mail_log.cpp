// The declaration of the sent e-mail log.
#include "marketing/sent_mail_log.h"

#include "marketing/followup_tables.h"
#include "platform/db/catalogue.h"

namespace torq::marketing {

void declareSentMailLog(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    db::TableDecl log{
        "em002",
        {F::character("em200", 5, "Company"),
         F::character("em201", kCustomerNumberWidth, "Reference"), F::date("em204", "Date sent"),
         F::character("em205", 30, "User"), F::character("em206", 254, "To"),
         F::character("em207", 254, "Cc"), F::character("em208", 254, "Bcc"),
         F::character("em209", 254, "Subject"), F::memo("em210", "Message"),
         F::character("em211", 100), F::character("em212", 100),
         F::character("em213", 254, "Attachment"), F::character("em225", 100, "Recipient name")},
        {{"EM002A", "em200+em201+DTOS(em204)"}},
        kSentMailStep};
    log.caption = "Sent e-mail";
    log.companyField = "em200";
    catalogue.declare(db::DatabaseKind::Company, log);
}

}  // namespace torq::marketing

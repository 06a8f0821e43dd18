// Declarations of hi001, jr001, la001 and sr001.
#include "marketing/followup_tables.h"

#include "marketing/saved_queries.h"
#include "marketing/sent_mail_log.h"

#include "platform/db/catalogue.h"

namespace torq::marketing {

void declareTables(db::Catalogue& catalogue) {
    using db::FieldDecl;
    db::TableDecl history;
    history.name = "hi001";
    history.caption = "Contact and service history";
    history.fields = {
        FieldDecl::character("hi100", 5, "Company"),
        FieldDecl::character("hi101", kVinWidth, "V.I.N."),
        FieldDecl::character("hi131", kCustomerNumberWidth, "Customer number"),
        // "SRV", "APP", "BOK", "REM", "THK", "LET", "PLC", "LAB", "MOD", "DEL"
        FieldDecl::character("hi106", 3, "Event type"),
    };
    history.tags = {{"HI001B", "hi100+hi131+hi101"}};
    catalogue.declare(db::DatabaseKind::Company, history);

    // The journal and the label queue carry the same type codes: "1 " sales
    // letters, "2A".."2E" follow-up letters, "3 " advertising, "4A".."4D"
    // journal previews, "5 " follow-up calls, "6 " birthday, "7 " vehicle
    // anniversary, "A " recalculated due date.
    db::TableDecl journal;
    journal.name = "jr001";
    journal.caption = "Follow-up journal";
    journal.fields = {
        FieldDecl::character("jr101", 2, "Journal type"),
        FieldDecl::character("jr102", kVinWidth, "V.I.N."),
    };
    catalogue.declare(db::DatabaseKind::Company, journal);

    db::TableDecl labels;
    labels.name = "la001";
    labels.caption = "Mailing-label queue";
    labels.fields = {
        FieldDecl::character("la101", 2, "Label type"),
        FieldDecl::character("la102", kVinWidth, "V.I.N."),
    };
    catalogue.declare(db::DatabaseKind::Company, labels);

    // The service operations, as far as the price quotations and the make
    // and model grid read them; the follow-up screens complete the table.
    db::TableDecl services{
        "sr001",
        {FieldDecl::character("sr100", 5, "Company"), FieldDecl::character("sr101", 10, "Group"),
         FieldDecl::character("sr102", 3, "Service Code"), FieldDecl::memo("sr103", "Description"),
         FieldDecl::logical("sr107", "Mark"), FieldDecl::numeric("sr111", 9, 2, "Price"),
         FieldDecl::numeric("sr112", 6, 2, "Labour")},
        {{"SR001A", "sr100+sr101+sr102"}, {"SR001B", "sr100+sr102+sr101"}},
        5};
    services.caption = "Service operations";
    services.companyField = "sr100";
    catalogue.declare(db::DatabaseKind::Company, services);
    declareSavedQueryTable(catalogue);
    declareSentMailLog(catalogue);
}

}  // namespace torq::marketing

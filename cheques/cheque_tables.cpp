// Declarations of the cheque queue and the cheque registers.
#include "cheques/cheque_tables.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/db/catalogue.h"

namespace torq::cheques {
namespace {

using F = db::FieldDecl;

// The schema steps of the company database that laid the tables out: the
// account fields (3), and the rest of their fields (9, the step that
// completed the payables' tables).
constexpr int kAccountsStep = 3;
constexpr int kChequeFieldsStep = 9;
constexpr int s = kChequeFieldsStep;

F amount(std::string name, std::string caption) {
    return F::numeric(std::move(name), kAmountWidth, kAmountDecimals, std::move(caption));
}

db::TableDecl table(std::string name, std::string caption, std::string company,
                    std::vector<F> fields, std::vector<db::TagDecl> tags) {
    db::TableDecl t{std::move(name), std::move(fields), std::move(tags), kAccountsStep};
    t.caption = std::move(caption);
    t.companyField = std::move(company);
    return t;
}

std::vector<F> chequeFields(const std::string& p) {
    return {F::character(p + "00", kCompanyWidth, "Company"),
            F::character(p + "01", kSupplierWidth, "Supplier code").addedIn(s),
            F::character(p + "02", kChequeWidth, "Cheque number").addedIn(s),
            F::date(p + "03", "Cheque date").addedIn(s),
            F::character(p + "04", 50, "Payee").addedIn(s),
            F::character(p + "05", 50, "Address line 1").addedIn(s),
            F::character(p + "06", 50, "Address line 2").addedIn(s),
            F::character(p + "07", 50, "Address line 3").addedIn(s),
            amount(p + "08", "Amount").addedIn(s),
            F::character(p + "09", 3, "Currency").addedIn(s),
            F::character(p + "10", 1, "Printed").addedIn(s),
            F::memo(p + "11", "Stub text").addedIn(s),
            F::numeric(p + "12", kSyncIdWidth, 0, "Sync id").addedIn(s),
            // A G/L account code, which renaming an account rewrites.
            F::character(p + "13", kGlAccountWidth, "Bank account").asAccountCode(),
            F::character(p + "14", 6, "G/L batch").addedIn(s),
            F::character(p + "15", 1, "Void mark").addedIn(s),
            F::character(p + "16", 60, "Memo").addedIn(s)};
}

}  // namespace

db::TableDecl chequeQueueTable() {
    std::vector<F> fields = chequeFields("pa7");
    fields.push_back(F::logical("pa7xx", "Held back").addedIn(s));
    return table("pa007", "Cheque queue", "pa700", std::move(fields), {});
}

db::TableDecl chequeRegisterTable(bool earlierYears) {
    const std::string p = earlierYears ? "pa9" : "pa8";
    const std::string t = earlierYears ? "PA009" : "PA008";
    return table(
        earlierYears ? "pa009" : "pa008",
        earlierYears ? "Cheques of earlier years" : "Cheques of the current year", p + "00",
        chequeFields(p),
        {{t + "A", p + "00+" + p + "01"}, {t + "B", p + "02"}, {t + "C", "DTOS(" + p + "03)"}});
}

void declareTables(db::Catalogue& catalogue) {
    for (db::TableDecl t :
         {chequeQueueTable(), chequeRegisterTable(false), chequeRegisterTable(true)})
        catalogue.declare(db::DatabaseKind::Company, std::move(t));
}

}  // namespace torq::cheques

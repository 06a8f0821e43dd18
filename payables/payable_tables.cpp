// Declarations of the supplier master and the payable open items.
#include "payables/payable_tables.h"

#include <string>
#include <vector>

#include "platform/db/catalogue.h"

namespace torq::payables {

void declareTables(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    db::TableDecl su001{
        "su001",
        {F::character("su100", 5, "Company"), F::character("su101", 5, "Supplier code"),
         F::character("su102", 45, "Supplier name"), F::character("su107", 3, "Currency"),
         F::numeric("su115", 3, 0, "Terms in days"),
         F::character("su118", 8, "Default account, line 1").addedIn(3).asAccountCode(),
         F::character("su158", 8, "Default account, line 2").addedIn(3).asAccountCode(),
         F::character("su159", 8, "Default account, line 3").addedIn(3).asAccountCode(),
         F::character("su160", 8, "Default account, line 4").addedIn(3).asAccountCode(),
         F::character("su161", 8, "Default account, line 5").addedIn(3).asAccountCode(),
         F::numeric("su167", 12, 2, "Paid this year").addedIn(3),
         F::character("su106", 3, "Province").addedIn(4)},
        {{"SU001A", "su100+su101"}}};
    su001.caption = "Suppliers";
    su001.companyField = "su100";
    catalogue.declare(db::DatabaseKind::Company, std::move(su001));

    db::TableDecl pa001{"pa001",
                        {F::character("pa100", 5, "Company"),
                         F::character("pa101", 5, "Supplier code"),
                         F::character("pa102", 7, "Document"),
                         F::character("pa103", 3, "Line"),
                         F::character("pa104", 3, "Type"),
                         F::date("pa105", "Date"),
                         F::numeric("pa106", 10, 2, "Amount"),
                         F::character("pa107", 3, "Currency"),
                         F::character("pa109", 15, "Reference"),
                         F::date("pa115", "Due date"),
                         F::character("pa108", 10, "Cheque number").addedIn(4),
                         F::character("pa110", 45, "Remark").addedIn(4),
                         F::character("pa111", 7, "Kept with the line").addedIn(4),
                         F::numeric("pa112", 10, 2, "GST").addedIn(4),
                         F::numeric("pa113", 10, 2, "PST").addedIn(4),
                         F::numeric("pa114", 10, 2, "Sales tax").addedIn(4),
                         F::date("pa116", "Discount date").addedIn(4),
                         F::numeric("pa117", 6, 2, "Terms discount percent").addedIn(4),
                         F::numeric("pa118", 10, 2, "Terms discount amount").addedIn(4),
                         F::numeric("pa119", 7, 0, "Sync id").addedIn(4)},
                        {{"PA001A", "pa100+pa101+pa102+pa103"}}};
    pa001.caption = "Payable open items";
    pa001.companyField = "pa100";
    catalogue.declare(db::DatabaseKind::Company, pa001);

    // The settled items: pa001's layout under pa2 names, a row copied
    // field for field when its document is settled.
    std::vector<F> settled;
    for (F field : pa001.fields) {
        field.name = "pa2" + field.name.substr(3);
        field.since = 1;
        settled.push_back(std::move(field));
    }
    db::TableDecl pa002{"pa002", std::move(settled), {{"PA002A", "pa200+pa201+pa202+pa203"}}, 4};
    pa002.caption = "Settled payable items";
    pa002.companyField = "pa200";
    catalogue.declare(db::DatabaseKind::Company, std::move(pa002));

    // The account-holding tables of invoices, payments and cheques, with the
    // fields read so far; their screens complete them.
    const auto account = [](const std::string& name, const std::string& caption) {
        return F::character(name, 8, caption).asAccountCode();
    };
    const auto table = [&](const std::string& name, const std::string& caption,
                           std::vector<F> fields) {
        const std::string company = name.substr(0, 2) + name.substr(4, 1) + "00";
        fields.insert(fields.begin(), F::character(company, 5, "Company"));
        db::TableDecl t{name, std::move(fields), {}, 3};
        t.caption = caption;
        t.companyField = company;
        catalogue.declare(db::DatabaseKind::Company, std::move(t));
    };
    std::vector<F> distribution;
    for (const char* n :
         {"pa312", "pa314", "pa316", "pa318", "pa320", "pa343", "pa345", "pa347", "pa349", "pa351"})
        distribution.push_back(account(n, "Distribution account"));
    db::TableDecl pa003{"pa003", {F::character("pa300", 5, "Company")}, {}, 3};
    pa003.fields.insert(pa003.fields.end(), distribution.begin(), distribution.end());
    for (F field :
         {F::character("pa301", 5, "Supplier code"), F::character("pa302", 7, "Control number"),
          F::date("pa303", "Invoice date"), F::numeric("pa304", 10, 2, "Amount"),
          F::numeric("pa305", 10, 2, "Discount"), F::numeric("pa306", 10, 2, "Freight"),
          F::numeric("pa307", 8, 2, "GST or sales tax"), F::numeric("pa308", 8, 2, "PST"),
          F::numeric("pa309", 10, 2, "Payable total"), F::character("pa310", 3, "Currency"),
          F::character("pa311", 3, "Province"),
          F::numeric("pa313", 10, 2, "Distribution amount, line 1"),
          F::character("pa322", 1, "Posted mark"),
          F::character("pa342", 15, "Stock number, line 1")})
        pa003.fields.push_back(field.addedIn(4));
    pa003.tags = {{"PA003A", "pa300+pa301+pa302"}};
    pa003.caption = "Payable invoice register";
    pa003.companyField = "pa300";
    catalogue.declare(db::DatabaseKind::Company, std::move(pa003));
    table("pa004", "Payments", {account("pa407", "Bank account")});
    table("pa006", "Payment adjustments and discounts",
          {account("pa607", "Payable account"), account("pa608", "Adjustment account")});
    table("pa007", "Cheque queue", {account("pa713", "Bank account")});
    table("pa008", "Cheques of the current year", {account("pa813", "Bank account")});
    table("pa009", "Cheques of earlier years", {account("pa913", "Bank account")});
}

}  // namespace torq::payables

// The sources and logged-ups forms.
#include "customers/ui/sales_floor_forms.h"

#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"

namespace torq::customers::ui {

using framework::ui::FormContext;

as1form::as1form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Customer Source File")) {
    touchOnFirstField(addText("as101", "Source"));
    bindTable("Sources", "as001", {{"cDefaultTag", "AS001A"}});
}

bool as1form::checkRow() {
    db::Cursor* r = row();
    if (r && utf8::trimmed(r->text("as101")).empty())
        return refuse("as101", "Source must be entered before proceeding");
    return true;
}

sp6form::sp6form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Logged Ups File")) {
    touchOnFirstField(addText("sp601", "Salesperson"));
    addDate("sp602", "Date");
    addText("sp603", "Ups");
    bindTable("Logged_Ups", "sp006",
              {{"cDefaultTag", "SP006A"},
               {"cCompanyField", "sp600"},
               {"cDeleteKeyField", "sp600"},
               {"nDeleteKeyChars", 5}});
}

bool sp6form::checkRow() {
    db::Cursor* r = row();
    if (!r) return true;
    if (r->value("sp602").asDate().isEmpty())
        return refuse("sp602", "Date must be entered before proceeding");
    if (r->value("sp603").asDecimal() < Decimal::fromInt(0))
        return refuse("sp603", "Ups may not be negative");
    const std::string code = utf8::trimmed(r->text("sp601"));
    if (code.empty()) return true;
    db::Session& s = *session();
    const std::string alias = "sp6form_sp002";
    db::Cursor& people = s.use("sp002", alias);
    bool known = false;
    const std::string company = utf8::trimmed(r->text("sp600"));
    people.scan([&](db::Cursor& p) {
        if (!p.isDeleted() && utf8::trimmed(p.text("sp200")) == company &&
            utf8::trimmed(p.text("sp201")) == code)
            known = true;
    });
    s.close(alias);
    s.select("sp006");
    if (!known) return refuse("sp601", "Salesperson Code is not on file");
    return true;
}

void registerSalesFloorForms(framework::ui::FormRegistry& forms) {
    forms.add<as1form>("as1form");
    forms.add<sp6form>("sp6form");
}

void registerSalesFloorScreens(shell::ScreenRegistry& screens) {
    screens.add({"Maintenance", "Customer Sources", 0, "as1form"});
    screens.add({"Maintenance", "Logged Ups", 0, "sp6form"});
}

}  // namespace torq::customers::ui

// The forms fi1form to fi4form.
#include "marketing/ui/fiform.h"

#include "framework/unique_name.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::marketing::ui {

using framework::ui::FormContext;

namespace {

QVariantHash properties(const char* tag, const char* companyField) {
    return {{"cDefaultTag", tag},
            {"cCompanyField", companyField},
            {"cDeleteKeyField", companyField},
            {"nDeleteKeyChars", 5}};
}

}  // namespace

fi1form::fi1form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Postal Codes to Keep")) {
    touchOnFirstField(addText("fi101", "Postal-Code Prefix"));
    addText("fi102", "Description");
    bindTable("Filter_Postal_Codes", "fi001", properties("FI001A", "fi100"));
}

bool fi1form::checkRow() {
    const db::Cursor* c = row();
    if (c && c->text("fi101").empty())
        return refuse("fi101", QStringLiteral("The postal-code prefix is required."));
    return true;
}

fi2form::fi2form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Names to Drop")) {
    touchOnFirstField(addText("fi201", "Word"));
    addCombo("fi202", "Mode",
             {{"", "A whole word of the company name"},
              {"*", "The company name begins with it"},
              {"F", "The first name begins with it"},
              {"L", "The last name begins with it"},
              {"A", "Every customer with a company name"}});
    bindTable("Filter_Names", "fi002", properties("FI002A", "fi200"));
}

bool fi2form::checkRow() {
    const db::Cursor* c = row();
    if (c && c->text("fi201").empty() && c->text("fi202") != "A")
        return refuse("fi201", QStringLiteral("The word is required."));
    return true;
}

fi3form::fi3form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Telephone Prefixes to Drop")) {
    touchOnFirstField(addText("fi301", "Telephone Prefix"));
    bindTable("Filter_Telephones", "fi003", properties("FI003A", "fi300"));
}

bool fi3form::checkRow() {
    const db::Cursor* c = row();
    if (c && c->text("fi301").empty())
        return refuse("fi301", QStringLiteral("The telephone prefix is required."));
    return true;
}

fi4form::fi4form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Vehicle Limits")) {
    touchOnFirstField(addText("fi401", "Oldest Model Year Kept (0: no limit)"));
    addText("fi402", "Highest Odometer Kept, Sales (0: no limit)");
    addText("fi403", "Highest Odometer Kept, Service (0: no limit)");
    for (int n = 1; n <= 8; ++n)
        addText(QStringLiteral("fi%1").arg(403 + n), QStringLiteral("Make Kept %1").arg(n));
    bindTable("Filter_Vehicles", "fi004", properties("FI004A", "fi400"));
}

bool fi4form::checkRow() {
    const db::Cursor* c = row();
    if (!c || !c->isAdding() || !session()) return true;
    // Another live row of the company is the one the filters read.
    const std::string alias = "fi004" + framework::uniqueName().toStdString();
    db::Cursor& others = session()->use("fi004", alias);
    others.setOrder("FI004A");
    const bool taken = others.seek(c->padded("fi400"));
    session()->close(alias);
    if (c) session()->select(c->alias());
    if (taken)
        return refuse("fi401", QStringLiteral("The company's vehicle limits are kept in one row: "
                                              "change that row."));
    return true;
}

}  // namespace torq::marketing::ui

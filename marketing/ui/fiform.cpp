// The forms fi1form to fi4form.
#include "marketing/ui/fiform.h"

#include <functional>

#include "framework/unique_name.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::marketing::ui {

using framework::ui::FormContext;

namespace {

QVariantHash properties(const char* tag, const char* companyField) {
    return {{"cDefaultTag", tag},
            {"cCompanyField", companyField},
            {"cDeleteKeyField", companyField},
            {"nDeleteKeyChars", 5}};
}

using utf8::trimmed;

std::string upperWord(const db::Cursor& row) {
    std::string word = trimmed(row.text("fi201"));
    utf8::toUpper(word);
    return word;
}

// True when a row of the company in `table` other than the one being saved
// is `same` as it: the filters would read the second only as the first
// again, and the listing would show the entry twice.
bool onFileElsewhere(db::Session& session, const db::Cursor& current, const char* table,
                     const char* tag, const char* companyField,
                     const std::function<bool(const db::Cursor&)>& same) {
    const std::string alias = table + framework::uniqueName().toStdString();
    db::Cursor& others = session.use(table, alias);
    others.setOrder(tag);
    const std::string company = current.padded(companyField);
    bool found = false;
    for (bool at = others.seek(company); at && !others.eof() && !found; others.skip()) {
        if (others.padded(companyField) != company) break;
        found = (current.isAdding() || others.recno() != current.recno()) && same(others);
    }
    session.close(alias);
    session.select(current.alias());
    return found;
}

// A row whose `field`, without surrounding blanks, is already on file.
bool samePrefixOnFile(db::Session& session, const db::Cursor& current, const char* table,
                      const char* tag, const char* companyField, const char* field) {
    const std::string value = trimmed(current.text(field));
    return onFileElsewhere(
        session, current, table, tag, companyField,
        [&](const db::Cursor& other) { return trimmed(other.text(field)) == value; });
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
    if (c && session() && samePrefixOnFile(*session(), *c, "fi001", "FI001A", "fi100", "fi101"))
        return refuse("fi101", QStringLiteral("The postal-code prefix %1 is already on file.")
                                   .arg(QString::fromStdString(trimmed(c->text("fi101")))));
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
    if (!c || !session()) return true;
    // The name filter takes the word in capitals: a second row of the word
    // in the same mode catches nobody the first does not.
    const std::string word = upperWord(*c);
    const std::string mode = c->text("fi202");
    if (onFileElsewhere(*session(), *c, "fi002", "FI002A", "fi200", [&](const db::Cursor& other) {
            return upperWord(other) == word && other.text("fi202") == mode;
        }))
        return refuse("fi201", word.empty()
                                   ? QStringLiteral("A row of this mode is already on file.")
                                   : QStringLiteral("The word %1 is already on file in this mode.")
                                         .arg(QString::fromStdString(word)));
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
    if (c && session() && samePrefixOnFile(*session(), *c, "fi003", "FI003A", "fi300", "fi301"))
        return refuse("fi301", QStringLiteral("The telephone prefix %1 is already on file.")
                                   .arg(QString::fromStdString(trimmed(c->text("fi301")))));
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
    if (onFileElsewhere(*session(), *c, "fi004", "FI004A", "fi400",
                        [](const db::Cursor&) { return true; }))
        return refuse("fi401", QStringLiteral("The company's vehicle limits are kept in one row: "
                                              "change that row."));
    return true;
}

}  // namespace torq::marketing::ui

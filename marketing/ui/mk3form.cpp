// The form mk3form.
#include "marketing/ui/mk3form.h"

#include "platform/db/cursor.h"

namespace torq::marketing::ui {

// Sets up the hand-kept address list as a lookup form: the constructor adds the fields in screen
// order and binds them to table mk003, and checkRow adds this form's own rule for a row.
mk3form::mk3form(const framework::ui::FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Marketing List File")) {
    touchOnFirstField(addText("mk302", "First Name"));
    addText("mk303", "Middle Initials");
    addText("mk304", "Last Name");
    addText("mk305", "Company Name");
    addText("mk309", "Address Line I");
    addText("mk310", "Address Line II");
    addText("mk311", "City");
    addText("mk312", "Province or State");
    addText("mk313", "Country");
    addText("mk314", "Postal or ZIP Code");
    addText("mk317", "V.I.N.");
    bindTable("Marketing_List", "mk003",
              {{"cDefaultTag", "MK003A"},
               {"cCompanyField", "mk300"},
               {"cDeleteKeyField", "mk300"},
               {"nDeleteKeyChars", 5}});
}

// Either name is enough: a row with only mk305 filled passes, and one with both empty is refused
// with mk304 named as the field. Without a current row there is nothing to check, so the result is
// true.
bool mk3form::checkRow() {
    const db::Cursor* c = row();
    if (c && c->text("mk304").empty() && c->text("mk305").empty())
        return refuse("mk304", QStringLiteral("The last name or the company name is required."));
    return true;
}

}  // namespace torq::marketing::ui

// The form msform.
#include "shell/ui/msform.h"

#include "framework/message_service.h"
#include "platform/db/cursor.h"
#include "shell/lookup_lists.h"

namespace torq::shell::ui {

using namespace framework::ui;

msform::msform(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Message File")) {
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    addCombo("ms101", "Language", languageRows());
    touchOnFirstField(addDate("ms102", "Effective Date"));
    addDate("ms103", "Expiry Date");
    addText("ms104", "Renewal Days");
    addEdit("ms105", "Message");
    bindTable("Message", "ms001",
              {{"cDefaultTag", "MS001A"},
               {"cCompanyField", "ms100"},
               {"cDeleteKeyField", "ms100"},
               {"nDeleteKeyChars", 5},
               {"oNewValues", QVariantHash{{"ms101", "EN"}}}});
}

int msform::save(bool tlAllRows, bool tlForce) {
    if (!writebuffer()) return framework::result::kNothingDone;
    db::Cursor* c = bizCursor();
    if (c && !c->eof() && QString::fromStdString(c->text("ms105")).trimmed().isEmpty()) {
        messages().beep();
        return framework::result::kNothingDone;
    }
    return LookupForm::save(tlAllRows, tlForce);
}

}  // namespace torq::shell::ui

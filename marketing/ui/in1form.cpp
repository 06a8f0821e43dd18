// The form in1form.
#include "marketing/ui/in1form.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/lookup_lists.h"

namespace torq::marketing::ui {

using framework::ui::FormContext;

// Builds the entry form for one inspection schedule row and judges that row field by field. The
// constructor names the inputs in101 to in120 and binds the form to its table; checkRow reads the
// same names back from the row, so a renamed field must change in both places.
in1form::in1form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Service Inspection Schedule File")) {
    touchOnFirstField(addText("in101", "Make and Model Type"));
    addCombo("in102", "Language",
             {{"", "Any other language"},
              {"EN", "English"},
              {"FR", "French"},
              {"SP", "Spanish"},
              {"IT", "Italian"},
              {"PT", "Portuguese"}});
    addText("in103", "Months after Delivery");
    addText("in104", "Distance (0: none)");
    // Service 1 is in105 and Service 16 is in120; checkRow counts with the same offset of 104.
    for (int n = 1; n <= 16; ++n)
        addText(QStringLiteral("in%1").arg(104 + n), QStringLiteral("Service %1").arg(n));
    bindTable("Service_Inspection", "in001",
              {{"cDefaultTag", "IN001A"},
               {"cCompanyField", "in100"},
               {"cDeleteKeyField", "in100"},
               {"nDeleteKeyChars", 5}});
}

// The checks run in order and the first failure ends them, so one refusal is raised at a time.
// With no current row there is nothing to refuse and the result is true.
bool in1form::checkRow() {
    const db::Cursor* c = row();
    if (!c) return true;
    if (c->text("in101").empty())
        return refuse("in101", QStringLiteral("The make and model type is required."));
    const long long months = c->integer("in103");
    if (months < 1 || months > 999)
        return refuse("in103", QStringLiteral("Months after delivery must be from 1 to 999."));
    if (c->integer("in104") < 0)
        return refuse("in104", QStringLiteral("The distance cannot be below 0."));
    // A step's codes name service operations: one that names none would be
    // passed over by the booklets and the inspection report without a word.
    const std::string company = c->text("in100");
    for (int n = 1; n <= 16; ++n) {
        const QString field = QStringLiteral("in%1").arg(104 + n);
        const std::string code = c->text(field.toStdString());
        // Any step may be blank, so a gap moves on to the next step instead of ending the loop.
        if (QString::fromStdString(code).trimmed().isEmpty()) continue;
        if (shell::serviceDetails(*session(), company, code).found) continue;
        // The typed code is filled in last, so a percent sign in it is not taken for a place
        // marker.
        return refuse(field, QStringLiteral("Service %1: \"%2\" is not a service operation of "
                                            "this company. Add it in the Service Operation File "
                                            "first, or leave the box blank.")
                                 .arg(n)
                                 .arg(QString::fromStdString(code).trimmed()));
    }
    return true;
}

}  // namespace torq::marketing::ui

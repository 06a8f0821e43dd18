// The form cp1form.
#include "shell/ui/cp1form.h"

#include "framework/message_service.h"
#include "framework/string_table.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/lookup_lists.h"

namespace torq::shell::ui {

using namespace framework::ui;

// Edits the rows of cp001 and filters them by a condition that a separate search form returns. The
// constructor makes the controls and names the table, and Init() then fills the country list from
// the session before the base class starts. A search drops the old filter, counts the rows that
// meet the answer, and sets a new filter only when that count is above zero.
cp1form::cp1form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("City, Province, Postal Code File")) {
    cSecurity = QStringLiteral("City_Province_Zip");
    touchOnFirstField(addText("cp100", "City"));
    addLookup("cp101", "Province or State", "cp002", "cp200,cp201", "cp200", "cp200");
    addCombo("cp102", "Country", {{"CAN"}, {"USA"}});
    txtmdx* postal = addText("cp103", "Postal Code");
    addText("cp104", "Telephone Area Code");
    bindTable("City_Prov_Zip", "cp001",
              {{"cDefaultTag", "CP001A"}, {"cDeleteKeyField", "cp100"}, {"nDeleteKeyChars", 0}});
    // Upper-case input, all text selected on entry, unless the dictionary
    // gives the field a format of its own.
    if (postal->format().trimmed() == QLatin1String("K"))
        postal->setFormatCodes(QStringLiteral("!K"));
}

bool cp1form::Init() {
    if (!session()) return false;
    // The constructor made cp102 with addCombo, so the cast result is used without a null test;
    // the field must remain a combo box there.
    auto* country = qobject_cast<ccombobox*>(control("cp102"));
    country->setRows(countryRows(*session()));
    country->setColumnCount(2);
    return LookupForm::Init();
}

void cp1form::search() {
    if (asktosave() == 2) return;
    framework::MessageService& box = messages();
    const QString title = framework::getstring(QStringLiteral("APPNAME_LOC"));
    if (cSearchForm.trimmed().isEmpty()) {
        box.messageBox(QStringLiteral("Search is not available for this form."),
                       framework::mb::kExclamation, title);
        return;
    }
    db::Cursor* c = bizCursor();
    if (!c) return;
    // From here on the earlier filter is gone: an empty answer or a search without a match leaves
    // the cursor unfiltered.
    c->clearFilter();
    session()->select(c->alias());
    QString caption = windowTitle();
    if (lUseFormNumbers) {
        const QString suffix = cFormNumberSeparator + QString::number(nFormNumber);
        if (caption.endsWith(suffix)) caption.chop(suffix.size());
    }
    // The caption, and this form: the conditions are over its cursor.
    QVariant argument =
        QVariantList{caption + QStringLiteral(" - Search"), QVariant::fromValue<QObject*>(this)};
    const QVariant answer = DoForm(context(), cSearchForm, argument);
    QString condition = answer.typeId() == QMetaType::QString ? answer.toString().trimmed() : "";
    if (condition.isEmpty()) {
        refreshform();
        return;
    }
    // The brackets keep an OR in the answer inside the forced filter: with "A" forced and "B OR C"
    // answered, the condition is "A AND ( B OR C )", whereas without them a row meeting C alone
    // would pass.
    if (!cForceFilter.trimmed().isEmpty())
        condition =
            cForceFilter.trimmed() + QStringLiteral(" AND ( ") + condition + QStringLiteral(" )");
    const db::Condition filter(condition.toStdString());
    const long long found = c->count(filter);
    if (found > 0) {
        c->setFilter(filter);
        c->goTop();
        box.notice(QString::number(found) + QStringLiteral(" Records Found"), 2000);
    } else {
        // At end of file there is no row to return to, so 0 stands for none and the go() below is
        // skipped.
        const long long at = c->eof() ? 0 : c->recno();
        QWidget* main = window();
        const QString mainCaption = context().host
                                        ? dynamic_cast<QWidget*>(context().host)->windowTitle()
                                        : (main ? main->windowTitle() : title);
        box.messageBox(QStringLiteral("No records match the specified criteria."),
                       framework::mb::kExclamation, mainCaption);
        if (at > 0) c->go(at);
    }
    setBOF(false);
    setEOF(false);
    refreshform();
}

}  // namespace torq::shell::ui

// The labour operation codes screen.
#include "service/ui/op_frm.h"

#include <QTimer>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/value/utf8.h"
#include "shell/ui/lookup_form.h"

namespace torq::service::ui {

using framework::ui::FormContext;

namespace {

std::vector<std::string> fields(std::initializer_list<int> numbers) {
    std::vector<std::string> out;
    for (int n : numbers) out.push_back("op" + std::to_string(n));
    return out;
}

const char* const kRoleCaptions[] = {"1 Labour sales",
                                     "2 Labour cost",
                                     "3 Labour cost offset",
                                     "4 Parts sales",
                                     "5 Parts cost of sales",
                                     "6 Parts inventory",
                                     "7 Line receivable",
                                     "8 Role 8",
                                     "9 Role 9",
                                     "10 Role 10",
                                     "11 Role 11",
                                     "12 Role 12"};

}  // namespace

const std::vector<std::string>& operationRoleFields(int set) {
    static const std::vector<std::string> sets[] = {
        fields({108, 109, 110, 111, 112, 113, 115, 114, 116, 117, 121, 122}),
        fields({123, 124, 125, 126, 127, 128, 129, 132, 130, 131, 133, 134}),
        fields({135, 136, 137, 138, 139, 140, 141, 144, 142, 143, 145, 146}),
        fields({147, 148, 149, 150, 151, 152, 153, 156, 154, 155, 157, 158})};
    return sets[set];
}

op_frm::op_frm(const FormContext& context, QVariant* argument)
    : MasterForm(context, QStringLiteral("Labour Operation Codes")) {
    shell::ui::addLookupObjectClasses();
    cSecurity = QStringLiteral("Labour Operation Codes");
    lAddWhenEmptyTable = true;
    if (argument && argument->typeId() == QMetaType::QString) {
        const QString text = argument->toString();
        if (text.startsWith('N')) recno_ = text.mid(1).trimmed().toLongLong();
        // A code longer than its field opens no new row.
        if (text.startsWith('A') && text.mid(1).trimmed().toUtf8().size() <= 20)
            newCode_ = text.mid(1).trimmed();
    }
    QWidget* code = addPage(QStringLiteral("Operation"));
    addText(code, "op101", "Operation code");
    addText(code, "op102", "Description");
    addCheck(code, "op103", "Lube");
    addCheck(code, "op104", "Sublet");
    addCheck(code, "op105", "Imported");
    addCheck(code, "op160", "Skip the import's after-closing step");
    addText(code, "op161", "Working hours");
    addText(code, "op162", "Operation extra");
    const char* pages[] = {"Accounts", "Internal", "Warranty", "Used Vehicle"};
    for (int set = 0; set < 4; ++set) {
        QWidget* page = addPage(QString::fromLatin1(pages[set]));
        const std::vector<std::string>& roles = operationRoleFields(set);
        for (size_t r = 0; r < roles.size(); ++r)
            addText(page, QString::fromStdString(roles[r]), QString::fromLatin1(kRoleCaptions[r]));
    }
    setRequired("op101", QStringLiteral("Operation code"));
    setRecordName(QStringLiteral("operation code"), QStringLiteral("op101"));
    setMinimumWidth(560);  // all five pages' tabs in view
    bound_ = bindTable("Op_Code", "op001",
                       {{"cDefaultTag", "OP001A"},
                        {"cCompanyField", "op100"},
                        {"cDeleteKeyField", "op100"},
                        {"nDeleteKeyChars", 5}},
                       "lookupbizobj");
}

bool op_frm::Init() {
    if (!bound_ || !app()) return false;
    const std::string company = utf8::padRight(app()->globals().gcdealercode.toStdString(), 5);
    db::Cursor* c = cursor();
    // Only the connected company's codes; the filter compares values.
    c->setFilter(
        db::Condition([company](const db::Cursor& row) { return row.padded("op100") == company; }));
    c->goTop();
    if (!MasterForm::Init()) return false;
    if (recno_ > 0 && openRecord(recno_)) return true;
    if (!newCode_.isEmpty() && (c->isAdding() || openNew())) {
        c->replace("op101", Value::character(newCode_.toStdString()));
        showRow();
        if (QWidget* description = control("op102")) description->setFocus();
        return true;
    }
    if (c->eof() && !c->isAdding()) openNew();
    showRow();
    return true;
}

void registerOpFrmForm(framework::ui::FormRegistry& forms) {
    forms.add<op_frm>("misc/op_frm");
    // As a repair order's labour line opens it on a code not on file, to add it.
    forms.opening("misc/op_frm", "oeform: A + a new code", QVariant(QStringLiteral("ANEWOP")));
}

}  // namespace torq::service::ui

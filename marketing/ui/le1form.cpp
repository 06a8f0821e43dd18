// The letter template forms le1form and le2form.
#include "marketing/ui/le1form.h"

#include <algorithm>

#include <QPushButton>

#include "marketing/letter_tables.h"
#include "marketing/ui/letters.h"
#include "platform/db/cursor.h"

namespace torq::marketing::ui {

using framework::ui::FormContext;

LetterTemplateForm::LetterTemplateForm(const FormContext& context, const QString& caption,
                                       const QString& environment, const QString& table,
                                       const QString& prefix, bool described)
    : LookupForm(context, caption), code_(prefix + "1"), size_(prefix + "6") {
    const QList<QStringList> languages = {{"EN", "English"},
                                          {"FR", "French"},
                                          {"SP", "Spanish"},
                                          {"IT", "Italian"},
                                          {"PT", "Portuguese"}};
    QList<QStringList> fonts;
    for (const char* font : kLetterFonts) fonts.append(QStringList{font});
    touchOnFirstField(addText(code_, "Letter Code"));
    addText(prefix + "2", described ? "Description" : "Make and Model Type (blank: any)");
    addCombo(prefix + "3", "Language", languages);
    addCombo(prefix + "5", "Font", fonts, 1);
    // Whole points only: a letter or sign cannot be typed.
    addText(size_, "Font Size")->setInputMaskText(QStringLiteral("99"));
    addEdit(prefix + "4", "Letter");
    cmdSample = new QPushButton(QStringLiteral("Sample"));
    cmdSample->setObjectName("cmdSample");
    cmdSample->setToolTip(QStringLiteral("Preview the letter as it will print"));
    addWide(cmdSample);
    connect(cmdSample, &QPushButton::clicked, this, [this, prefix] {
        const db::Cursor* c = row();
        if (!c) return;
        const auto field = [&](const char* n) { return c->text((prefix + n).toStdString()); };
        le400(*this, field("4"), field("6"), field("5"), "", field("1"));
    });
    bindTable(environment, table,
              {{"cDefaultTag", table.toUpper() + "A"},
               {"cCompanyField", prefix + "0"},
               {"cDeleteKeyField", prefix + "0"},
               {"nDeleteKeyChars", 5},
               // A new template starts in English, in the font and size a
               // letter without a template prints in, as the boxes show.
               {"oNewValues", QVariantHash{{prefix + "3", QStringLiteral("EN")},
                                           {prefix + "5", QStringLiteral("ARIAL")},
                                           {prefix + "6", QStringLiteral("12")}}}});
}

bool LetterTemplateForm::checkRow() {
    const db::Cursor* c = row();
    if (c && c->text(code_.toStdString()).empty())
        return refuse(code_, QStringLiteral("The letter code is required."));
    // The letters are printed in this size, in points: blank, or 1 to 99.
    const QString size =
        c ? QString::fromStdString(c->text(size_.toStdString())).trimmed() : QString();
    const bool digits =
        std::all_of(size.begin(), size.end(), [](QChar ch) { return ch >= '0' && ch <= '9'; });
    if (!size.isEmpty() && (!digits || size.toInt() < 1))
        return refuse(size_, QStringLiteral("The font size must be a whole number from 1 to 99."));
    return true;
}

le1form::le1form(const FormContext& context, QVariant*)
    : LetterTemplateForm(context, QStringLiteral("Service Letter File"),
                         QStringLiteral("Service_Letter"), QStringLiteral("le001"),
                         QStringLiteral("le10"), false) {}

le2form::le2form(const FormContext& context, QVariant*)
    : LetterTemplateForm(context, QStringLiteral("Sales Letter File"),
                         QStringLiteral("Marketing_Letter"), QStringLiteral("le002"),
                         QStringLiteral("le20"), true) {}

}  // namespace torq::marketing::ui

// The letter template forms le1form and le2form.
#include "marketing/ui/le1form.h"

#include <algorithm>

#include <QPushButton>

#include "marketing/letter_tables.h"
#include "marketing/ui/letters.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/result_codes.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::marketing::ui {

using framework::ui::FormContext;

// Keeps letter templates on the lookup form and makes the key boxes act as a way to move between
// templates. When a key box has written its text, controlWrote() queues followKey(), which
// compares the typed key with the stored one from keyOf() and looks the typed one up with
// templateOf(). It then shows the template found or starts a new one, first settling unsaved edits
// with the user. The flag following_ keeps the form's own refreshes during that work from starting
// it again. le1form and le2form differ only in their table, field prefix and whether the second
// field is a description or part of the key.
LetterTemplateForm::LetterTemplateForm(const FormContext& context, const QString& caption,
                                       const QString& environment, const QString& table,
                                       const QString& prefix, bool described)
    : LookupForm(context, caption),
      table_(table),
      prefix_(prefix),
      code_(prefix + "1"),
      size_(prefix + "6") {
    // The code comes first and the language last in both forms; describe() and followKey() depend
    // on that. With prefix "le20" the key is le201 and le203; with "le10" it is le101, le102 and
    // le103.
    keyFields_ = described ? QStringList{code_, prefix + "3"}
                           : QStringList{code_, prefix + "2", prefix + "3"};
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
    // The prefix is captured by value because the handler runs long after the constructor's
    // parameter is gone. The sample is made from the fields of the current row.
    connect(cmdSample, &QPushButton::clicked, this, [this, prefix] {
        const db::Cursor* c = row();
        if (!c) return;
        const auto field = [&](const char* n) { return c->text((prefix + n).toStdString()); };
        if (utf8::trim(field("4")).empty()) {
            note(QStringLiteral("The letter has no text yet: there is nothing to preview."));
            return;
        }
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

// Without a current row both tests pass. The row's code is tested first, so a row with two faults
// is refused for its code.
bool LetterTemplateForm::checkRow() {
    const db::Cursor* c = row();
    if (c && c->text(code_.toStdString()).empty())
        return refuse(code_, QStringLiteral("The letter code is required."));
    // The letters are printed in this size, in points: blank, or 1 to 99.
    const QString size =
        c ? QString::fromStdString(c->text(size_.toStdString())).trimmed() : QString();
    // True for an empty text too, which is why emptiness is tested separately below. "1.5" and
    // "-2" fail here, and "0" fails the lower bound; the upper bound rests on the two-digit mask
    // of the box.
    const bool digits =
        std::all_of(size.begin(), size.end(), [](QChar ch) { return ch >= '0' && ch <= '9'; });
    if (!size.isEmpty() && (!digits || size.toInt() < 1))
        return refuse(size_, QStringLiteral("The font size must be a whole number from 1 to 99."));
    return true;
}

// The base class goes first so that the typed text is in the row before followKey() reads it.
void LetterTemplateForm::controlWrote(QWidget* control) {
    LookupForm::controlWrote(control);
    if (following_) return;
    bool key = false;
    // The parameter hides the member function of the same name, hence this->control().
    for (const QString& field : keyFields_) key = key || control == this->control(field);
    if (!key) return;
    // After the box has finished writing: the row changes under no control
    // that is still writing into it.
    QMetaObject::invokeMethod(this, [this] { followKey(); }, Qt::QueuedConnection);
}

// Gives the key as it was before editing (`stored`) or as it stands now. Without an open table or
// a current row it still returns one empty text per key field, so callers may index the list.
// Trimming lets padded field values compare equal to typed ones.
QStringList LetterTemplateForm::keyOf(bool stored) {
    QStringList key;
    db::Session* s = session();
    const db::Cursor* c = s && s->isOpen(table_.toStdString()) ? &s->cursor(table_.toStdString())
                                                                : nullptr;
    for (const QString& field : keyFields_) {
        const std::string name = field.toStdString();
        const std::string text = !c || c->eof()  ? std::string()
                                 : stored        ? c->oldValue(name).asString()
                                                 : c->text(name);
        key << QString::fromStdString(text).trimmed();
    }
    return key;
}

// The make and model type is named only where it is part of the key and not blank: {"T1", "X",
// "EN"} gives "letter T1 for X in EN", {"T1", "", "EN"} gives "letter T1 in EN".
QString LetterTemplateForm::describe(const QStringList& key) const {
    QString text = QStringLiteral("letter ") + key.first();
    if (keyFields_.size() == 3 && !key[1].isEmpty()) text += QStringLiteral(" for ") + key[1];
    return text + QStringLiteral(" in ") + key.last();
}

// Scans the table under a second alias, so the form's own cursor keeps its place and its unsaved
// edits. The record number found is valid in the form's cursor as well, both being on the same
// table. Needs a session; followKey() calls it only after row() has given one.
long long LetterTemplateForm::templateOf(const QStringList& key) {
    db::Session& s = *session();
    const std::string alias = table_.toStdString() + "_named";
    const std::string company =
        app() ? app()->globals().gcdealercode.trimmed().toStdString() : std::string();
    db::Cursor& rows = s.use(table_.toStdString(), alias);
    long long found = 0;
    rows.scan([&](db::Cursor& r) {
        // The first match wins: once found is set, the remaining rows are passed over.
        if (found || r.isDeleted() ||
            QString::fromStdString(r.text((prefix_ + "0").toStdString())).trimmed().toStdString() !=
                company)
            return;
        for (int i = 0; i < keyFields_.size(); ++i)
            if (QString::fromStdString(r.text(keyFields_[i].toStdString())).trimmed() != key[i])
                return;
        found = r.recno();
    });
    s.close(alias);
    // Makes the form's table the selected one again after the second alias is closed.
    s.select(table_.toStdString());
    return found;
}

// Runs from the event queue, so the form may have been released or lost its row by now.
void LetterTemplateForm::followKey() {
    db::Cursor* c = row();
    if (isReleased() || !c || following_) return;
    following_ = true;
    // Clears the flag on each of the many returns below, and when something throws.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{following_};
    const QStringList key = keyOf(false);
    // A blank code names no template, so nothing is looked up and the row stays as typed.
    if (key.first().isEmpty()) return;
    if (new_record) {
        const long long recno = templateOf(key);
        // The typed name is free, so the new record simply keeps it.
        if (recno <= 0) return;
        // What was typed besides the name would be lost: ask first.
        const bool typed =
            !utf8::trimmed(c->text((prefix_ + "4").toStdString())).empty() ||
            (keyFields_.size() == 2 && !utf8::trimmed(c->text((prefix_ + "2").toStdString())).empty());
        if (typed &&
            messages().messageBox(
                QStringLiteral("THIS LETTER CODE AND LANGUAGE ARE ON FILE. SHOW THAT TEMPLATE AND "
                               "DISCARD WHAT WAS TYPED?"),
                framework::mb::kYesNo + framework::mb::kQuestion + framework::mb::kDefaultSecond,
                windowTitle()) != framework::mb::kAnswerYes)
            return;
        // The unsaved new record is dropped before the move, and the cursor is fetched again
        // afterwards.
        cancel();
        c = &session()->cursor(table_.toStdString());
        c->go(recno);
        refreshform();
        note(windowTitle() + QStringLiteral(": ") + describe(key) + QStringLiteral(" shown"));
        return;
    }
    const QStringList stored = keyOf(true);
    // Also ends a second queued call, once the first has already moved to the typed template.
    if (key == stored) return;
    // The saved template keeps its name; its other edits are saved or
    // dropped as the user says.
    for (const QString& field : keyFields_) {
        const std::string name = field.toStdString();
        c->replace(name, c->oldValue(name));
        c->setFieldState(name, 1);
    }
    // The boxes show the stored name again, so that none writes the typed
    // one back into this row as it is left.
    refreshform();
    // Asked after the key fields are restored, so that a changed name alone does not count as an
    // edit.
    if (ischanged()) {
        const int answer = messages().messageBox(
            QStringLiteral("SAVE THE CHANGES MADE TO ") + describe(stored).toUpper() +
                QLatin1Char('?'),
            framework::mb::kYesNoCancel + framework::mb::kQuestion, windowTitle());
        // Cancel, or a save that does not succeed, stays on the stored template with its other
        // edits still in the row.
        if (answer == framework::mb::kAnswerCancel ||
            (answer == framework::mb::kAnswerYes &&
             LookupForm::save() != framework::result::kDone)) {
            refreshform();
            return;
        }
        if (answer == framework::mb::kAnswerNo) cancel();
    }
    // Looked up only now that the old row is settled, since go() and New() both leave it.
    const long long recno = templateOf(key);
    if (recno > 0) {
        session()->cursor(table_.toStdString()).go(recno);
        refreshform();
        note(windowTitle() + QStringLiteral(": ") + describe(key) + QStringLiteral(" shown"));
        return;
    }
    if (New() != framework::result::kDone) {
        refreshform();
        return;
    }
    db::Cursor& fresh = session()->cursor(table_.toStdString());
    // Writes the typed key over the starting values: a typed "FR" replaces the default "EN".
    for (int i = 0; i < keyFields_.size(); ++i)
        fresh.replace(keyFields_[i].toStdString(), Value::character(key[i].toStdString()));
    chg_record = true;
    refreshform();
    note(windowTitle() + QStringLiteral(": ") + describe(key) +
         QStringLiteral(" is a new template; type its letter and save it"));
}

// The make and model type is part of this key, so one code can have a letter for each type and
// language.
le1form::le1form(const FormContext& context, QVariant*)
    : LetterTemplateForm(context, QStringLiteral("Service Letter File"),
                         QStringLiteral("Service_Letter"), QStringLiteral("le001"),
                         QStringLiteral("le10"), false) {}

// The second field is only a description here, so editing it does not look for another template.
le2form::le2form(const FormContext& context, QVariant*)
    : LetterTemplateForm(context, QStringLiteral("Sales Letter File"),
                         QStringLiteral("Marketing_Letter"), QStringLiteral("le002"),
                         QStringLiteral("le20"), true) {}

}  // namespace torq::marketing::ui

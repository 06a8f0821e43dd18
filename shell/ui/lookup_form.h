// The maintenance form of a lookup table: a business-object form holding
// one container bound to the table's data environment, its fields as
// labelled controls in screen order, the record toolbar "tbrlocal", and a
// business object that gives a new row the connected company's code and
// overwrites the row's first key with a unique text as it deletes it, so
// that a deleted row no longer matches a company key.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "framework/ui/bizobj_container.h"
#include "framework/ui/cbizobjform.h"
#include "framework/ui/cbolookup.h"
#include "framework/ui/mdx_controls.h"
#include "framework/vbizness.h"

class QFormLayout;
class QKeyEvent;
class QShowEvent;
class QLabel;

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::shell::ui {

// The business object of a lookup table.
class lookupbizobj : public framework::vbizobj {
    Q_OBJECT
    Q_PROPERTY(QString cCompanyField MEMBER cCompanyField)
    Q_PROPERTY(QString cDeleteKeyField MEMBER cDeleteKeyField)
    Q_PROPERTY(int nDeleteKeyChars MEMBER nDeleteKeyChars)
    Q_PROPERTY(QVariantHash oNewValues MEMBER oNewValues)
  public:
    explicit lookupbizobj(QObject* parent = nullptr) : framework::vbizobj(parent) {}
    // A new row's company field takes the connected company's code, and
    // the fields of oNewValues their values (texts).
    void onnew() override;
    // The key field takes the last nDeleteKeyChars characters of a unique
    // text (all of it when 0) before the row is deleted; no field changes
    // when cDeleteKeyField is empty.
    int Delete() override;

    QString cCompanyField;
    QString cDeleteKeyField;
    int nDeleteKeyChars = 0;
    QVariantHash oNewValues;

  protected:
    db::Cursor* cursor() const { return mainCursor(); }
};

// Registers lookupbizobj (and the quotation header's object) with the
// program's object registry; safe to call more than once.
void addLookupObjectClasses();

class LookupForm : public framework::ui::cbizobjform {
    Q_OBJECT
  public:
    LookupForm(const framework::ui::FormContext& context, const QString& caption);

    // Controls in screen order: the dictionary's controls, bound and
    // started once bindTable has run. Where the dictionary has an entry
    // for the field, its mask, format and tool tip replace the form's
    // (the caption stays the tool tip otherwise), and its rules run when
    // the field is left: a refused value keeps the focus and writes nothing.
    framework::ui::txtmdx* addText(const QString& field, const QString& caption);
    framework::ui::txtmdx* addDate(const QString& field, const QString& caption);
    framework::ui::edtmdx* addEdit(const QString& field, const QString& caption);
    // A combo of the form's rows (code first, bound to it).
    framework::ui::cbomdx* addCombo(const QString& field, const QString& caption,
                                    const QList<QStringList>& rows, int columns = 2);
    // A combo of the dictionary's value list of the field.
    framework::ui::cbomdx* addValueList(const QString& field, const QString& caption);
    // A look-up combo over `table`: `shown` fields listed, `bound` stored;
    // the value is checked against `key` over the rows passing `filter`
    // (an expression over the table's fields). The dictionary's look-up
    // settings, where it has them, fill what the form leaves empty.
    framework::ui::cbotbllookup* addLookup(const QString& field, const QString& caption,
                                           const QString& table, const QString& shown,
                                           const QString& bound, const QString& key,
                                           const QString& filter = QString());
    framework::ui::spnmdx* addSpinner(const QString& field, const QString& caption);
    // Two text boxes on one row under one caption (a months-and-distance
    // pair): each bound to its field, its tool tip the caption and its own
    // word; the label finds the first field in the dictionary.
    QPair<framework::ui::txtmdx*, framework::ui::txtmdx*> addPair(
        const QString& first, const QString& second, const QString& caption,
        const QString& firstWord, const QString& secondWord);
    framework::ui::chkmdx* addCheck(const QString& field, const QString& caption);
    // A box bound to no field of the container (read-only).
    QWidget* addDisplay(QWidget* box, const QString& caption);
    // A widget across the whole width below the fields (a nested container).
    void addWide(QWidget* widget);

    // Creates the business object of `className` on `environment` with its
    // properties and binds the controls to `alias`. False when it fails.
    bool bindTable(const QString& environment, const QString& alias, const QVariantHash& properties,
                   const QString& className = "lookupbizobj");

    // Refuses to open when the table could not be bound.
    bool Init() override;
    // Every save of a changed row (Save, the toolbar, leaving the row,
    // closing the form) asks checkRow first: a refused row is not written
    // and stays in the form.
    int save(bool tlAllRows = false, bool tlForce = false) override;
    // Closing by the window's close box or the toolbar with edits asks
    // whether to save them: Yes saves, No drops them, Cancel keeps the form
    // open; the status bar says which.
    bool QueryUnload() override;
    // The combos of the form's own rows show no row for a value none of
    // their rows holds (a new row's blank), never the row shown before.
    void refreshform() override;
    // Esc asks before it drops edits: Yes drops them and closes, No keeps
    // the form open with the edits as they are.
    bool cancelClicked();

    framework::ui::vbizobj* container() const { return container_; }
    QWidget* control(const QString& field) const { return controls_.value(field.toLower()); }
    // A field's label: its caption, and a right click opens the
    // dictionary's quick find on the field.
    framework::ui::lblmdx* label(const QString& field) const {
        return labels_.value(field.toLower());
    }

  protected:
    // The form sees Esc before its controls, which would each undo their own
    // typing and let the form close without the question.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Typing not yet written to the row counts: true when leaving would save.
    bool edited();

    // A form's own checks of the row about to be saved; false refuses the
    // save, having told the user why (and focused the control).
    virtual bool checkRow() { return true; }
    // A refusal of checkRow: the message (title the form's caption) and the
    // focus on `field`'s control. Returns false.
    bool refuse(const QString& field, const QString& message);
    // The bound cursor's current row (null without one).
    db::Cursor* row();

    // The company's code as a look-up filter on `field`.
    QString companyFilter(const QString& field) const;
    // The company's rows whose `field` holds `value` (a text without double
    // quotes), where the company's field, `width` characters wide, and
    // `field` begin a tag's key: both compared, and again as the key's
    // beginning, so that the tag's index finds the rows.
    QString companyFilter(const QString& companyField, int width, const QString& field,
                          const QString& value) const;
    // The first field marks the new row as touched when it is validated.
    void touchOnFirstField(framework::ui::ctextbox* box);
    void touchOnFirstField(framework::ui::ccombobox* box);

  private:
    // The company's code when it is letters, digits and blanks, else empty
    // (which filters to nothing), trimmed.
    QString plainCompanyCode() const;
    framework::ui::lblmdx* addRow(const QString& field, const QString& caption, QWidget* control);
    void bindControl(const QString& field, QWidget* control);

    framework::ui::vbizobj* container_ = nullptr;
    bool bound_ok_ = false;
    bool shown_ = false;
    QFormLayout* layout_ = nullptr;
    QList<QPair<QString, QWidget*>> bound_;
    QHash<QString, QWidget*> controls_;
    QList<QPair<QString, framework::ui::cbomdx*>> combos_;
    QHash<QString, framework::ui::lblmdx*> labels_;
};

// Registers the lookup-table forms (prform, ctform, dtform, msform, plform,
// cp1form and the F&I forms tb1form, tb3form, tb4form, tb6form, tb7form,
// tb8form), and their main-menu entries.
void registerLookupForms(framework::ui::FormRegistry& registry);
void registerLookupScreens(ScreenRegistry& screens);

}  // namespace torq::shell::ui

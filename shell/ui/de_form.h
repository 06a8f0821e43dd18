// The company settings screen DE_FORM: the administrator maintains the
// company's settings record de001 — identity and address, telephones,
// defaults of new customers, staff names, open weekdays and service bays,
// taxes and tax numbers, the fiscal year and the G/L switch, gross-profit
// switches, printing, look-ups and the rest — one page per section.
#pragma once

#include <QHash>
#include <QVariant>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "platform/value/value.h"

namespace torq::framework::ui {
class cpageframe;
}

namespace torq::shell::ui {

// Opened modally without an argument; returns true when it saved. Needs
// the administrator right and a context naming the company location;
// without either it shows why and does not open. Each field has a control
// named after it ("de101"): a check box for a logical field, a text box
// for the others.
class de_form : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    de_form(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::cpageframe* pages() const { return pages_; }
    QWidget* control(const QString& field) const { return controls_.value(field.toLower()); }

    // Checks the values and writes the fields changed on the screen into
    // the first de001 row, in one unit of work under the row's lock; fields
    // left alone keep what is stored, so a change another user made
    // meanwhile (the G/L year-end's fiscal year) is not written back. Then
    // reads the company globals again and closes. False when a value is
    // refused or the row is locked by another user (after the message); the
    // form then stays open.
    bool save();

  private:
    struct Field {
        std::string name;
        Type type;
        QString caption;
        QWidget* control;
    };
    std::optional<Value> shown(const Field& field) const;
    void build();
    bool refuse(const QString& message, QWidget* focus);

    framework::ui::cpageframe* pages_;
    std::vector<Field> fields_;
    QHash<QString, QWidget*> controls_;
    std::vector<Value> loaded_;  // the row as the form read it, by field
};

}  // namespace torq::shell::ui

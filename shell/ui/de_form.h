// The company settings screen DE_FORM: the administrator maintains the
// company's settings record de001 — identity and address, telephones,
// defaults of new customers, staff names, open weekdays and service bays,
// taxes and tax numbers, the fiscal year and the G/L switch, gross-profit
// switches, printing, look-ups and the rest — one page per section — and
// the company's mail settings de_mail on the "Mail" page.
#pragma once

#include <QHash>
#include <QVariant>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "platform/value/value.h"
#include "shell/mail_settings.h"

namespace torq::framework::ui {
class cpageframe;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::db {
class Session;
}

namespace torq::shell::ui {

// The provinces or states of `country`, in code order, each once: those the
// postal-code directory cp001 places in the country, and every live row of
// the province table cp002 the directory does not place in another country.
// Read in a session of its own.
QStringList provinceCodes(const db::Session& session, const QString& country);

// Opened modally without an argument; returns true when it saved. Needs
// the administrator right and a context naming the company location;
// without either it shows why and does not open. Each field has a control
// named after it ("de101"): a check box for a logical field, a list of the
// codes the system knows for the country ("CAN", "USA"), the dealer type
// and the province or state (those of the country in the postal-code
// directory cp001), and a text box for the others, which refuses text
// longer than its field instead of cutting it. The "Mail" page has a box
// per mail setting, named after its de_mail field ("mailhost"); a password
// box ("smtppass", "mailpass") starts empty, shows dots as its placeholder
// while a password is stored, replaces the stored one only when something
// is typed in it, and its Clear button ("cmdClearsmtppass") clears it.
class de_form : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    // Without an argument, or with a field ("de1c3") to open on: its page
    // shown and the focus in its box.
    de_form(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    // Closes at once when nothing was changed on the screen; otherwise only
    // when the user agrees to discard the changes.
    bool QueryUnload() override;
    // Whether a control shows another value than the form read.
    bool changed() const;

    framework::ui::cpageframe* pages() const { return pages_; }
    QWidget* control(const QString& field) const { return controls_.value(field.toLower()); }

    // Checks the values and writes the fields changed on the screen into
    // the first de001 row, in one unit of work under the row's lock; fields
    // left alone keep what is stored, so a change another user made
    // meanwhile (the G/L year-end's fiscal year) is not written back. Then
    // reads the company globals again and closes. The mail settings are
    // written in the same unit of work when the Mail page changed. False when a value is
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
    Value loadedValue(const std::string& field) const;
    void fillProvinces();
    void build();
    void buildMailPage();
    std::optional<MailSettingsChange> mailChange() const;
    bool mailChanged() const;
    bool refuse(const QString& message, QWidget* focus);

    framework::ui::cpageframe* pages_;
    std::vector<Field> fields_;
    QHash<QString, QWidget*> controls_;
    std::vector<Value> loaded_;  // the row as the form read it, by field

    struct PasswordBox {
        framework::ui::ctextbox* box = nullptr;
        bool stored = false;   // a password is stored and not cleared
        bool cleared = false;  // Clear was pressed
    };
    MailSettingsView mailLoaded_;
    PasswordBox smtpPassword_, senderPassword_;
    QString openOn_;  // the field whose box has the focus as the screen opens
};

}  // namespace torq::shell::ui

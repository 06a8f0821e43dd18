// The credit-request forms: misc/cnt100 prints or previews the consumer or
// the company credit request over the company settings record, and the
// programs progs/cnt100, progs/cnt200 and progs/cnt300 preview three blank
// credit forms.
#pragma once

#include <QString>
#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccommandbutton;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::shell::ui {

// misc/cnt100: modal, captioned with gcdealername. The argument "COMPANY"
// selects the layout CR100, any other text or none CR101. "Print" (through
// the printer dialog) and "Preview" open de001 shared on its first row, run
// the layout over it, close de001 and close the form; a cancelled printer
// dialog prints nothing and closes all the same. "Fax" and "Cancel" only
// close. No result.
class cnt100 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    cnt100(const framework::ui::FormContext& context, QVariant* argument);

    // "CR100" or "CR101".
    const QString& layoutName() const { return layout_; }
    framework::ui::ccommandbutton* cmdPrint() const { return print_; }
    framework::ui::ccommandbutton* cmdPreview() const { return preview_; }
    framework::ui::ccommandbutton* cmdFax() const { return fax_; }
    framework::ui::ccommandbutton* cmdCancel() const { return cancel_; }

  private:
    void run(bool toPrinter);

    QString layout_;
    framework::ui::ccommandbutton* print_;
    framework::ui::ccommandbutton* preview_;
    framework::ui::ccommandbutton* fax_;
    framework::ui::ccommandbutton* cancel_;
};

// The layout misc/cnt100 prints for its argument: "CR100" for "COMPANY"
// (trimmed, any case), else "CR101".
QString creditRequestLayout(const QVariant* argument);

// Previews the layout `name` (CNT100, CNT200, CNT300) without data: one blank page.
void previewCreditForm(const framework::ui::FormContext& context, const QString& name);

// Adds "misc/cnt100" and the programs "progs/cnt100", "progs/cnt200" and
// "progs/cnt300" (each previews its layout and opens no form).
void registerCreditForms(framework::ui::FormRegistry& registry);

}  // namespace torq::shell::ui

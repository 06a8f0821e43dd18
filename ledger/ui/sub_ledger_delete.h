// The bank reconciliation's sub-ledger screens (misc/GL201ar "A/R
// Sub-Ledger {Delete}", misc/GL201ap "A/P Sub-Ledger {Delete}"), opened
// with one text: the Ref # of a deleted deposit or the number of a
// deleted cheque, or an empty text from the bank reconciliation's own
// buttons. They list the sub-ledger entries that carry the text, read only,
// and open the sub-ledger's reversal screen for the highlighted entry when
// one takes it back, so that the sub-ledger side is undone the standard
// way. Nothing is deleted here. Each sub-ledger gives its caption and its
// entries; the screen is written once here.
#pragma once

#include <QVariant>
#include <functional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "ledger/sub_ledger_entry.h"

namespace torq::framework::ui {
class ccommandbutton;
class clabel;
class cgrid;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::ledger::ui {

struct SubLedgerDeleteSetup {
    QString formName;        // "frmGL201ar"
    QString caption;         // "A/R Sub-Ledger {Delete}"
    QString referenceLabel;  // the box's label: "Ref #", "Check #"
    int referenceWidth = 6;
    QString accountHeader;  // "Customer", "Supplier"
    // The company's entries carrying a reference.
    std::function<std::vector<SubLedgerEntry>(db::Session&, const std::string& company,
                                              const std::string& reference)>
        entries;
};

class SubLedgerDeleteForm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    SubLedgerDeleteForm(const framework::ui::FormContext& context, QVariant* argument,
                        SubLedgerDeleteSetup setup);
    bool Init() override;

    // The text passed, trimmed on the right: the reference listed.
    std::string reference;

    // The reference; another one typed lists its entries when the box is left.
    framework::ui::ctextbox* txtReference = nullptr;
    framework::ui::cgrid* grdEntries = nullptr;
    framework::ui::ccommandbutton *cmdReverse = nullptr, *cmdExit = nullptr;
    // What the window is for and what its buttons do.
    framework::ui::clabel* lblPurpose = nullptr;

    // Lists the entries of the reference in the box.
    void refreshlist();
    // The rows listed.
    int listed() const;
    // The highlighted entry (null with none).
    const SubLedgerEntry* highlighted() const;
    // Opens the highlighted entry's reversal screen, this one hidden
    // meanwhile, then lists again; nothing without one.
    void cmdReverseClick();

  private:
    QString purposeText() const;
    void rowChanged();
    SubLedgerDeleteSetup setup_;
    std::string company_;
    std::vector<SubLedgerEntry> entries_;
};

}  // namespace torq::ledger::ui

// The parts import form OE_FRM5x: opened by the payable invoice entry with
// the arguments "PARTS_IMPORT", "", 0, 0.00, 0.00, 0.00, it lets the clerk
// choose a comma-separated file of the supplier's invoice lines (invoice
// number, part number, quantity, unit cost), shows the lines and their
// subtotal, and gives back the subtotal in 10 characters followed by the
// invoice number; Cancel and the close box give back "". A file refused
// (a malformed line, named by its number, or invoice numbers that differ)
// shows its message and leaves nothing to take; a subtotal too wide for
// its 10 characters is refused, never cut. Only the file chosen is read.
#pragma once

#include <QVariant>
#include <optional>

#include "framework/ui/cbaseform.h"
#include "payables/parts_import.h"

class QTableWidget;

namespace torq::framework::ui {
class clabel;
class ccommandbutton;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payables::ui {

class OE_FRM5x : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    OE_FRM5x(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The file dialog; a file chosen is read at once.
    void chooseFile();
    // Reads `path`: true when its lines are shown; false, with the message
    // shown and nothing left to take, when it is refused.
    bool loadFile(const QString& path);
    // OK: the result, then the form closes; false, the form staying open,
    // when there is nothing to take or the result cannot be built.
    bool cmdOK_click();

    const std::optional<PartsImport>& imported() const { return imported_; }

    framework::ui::ctextbox* txtFile = nullptr;
    QTableWidget* grdLines = nullptr;
    framework::ui::clabel *lblInvoice = nullptr, *lblSubtotal = nullptr;
    framework::ui::ccommandbutton *cmdFile = nullptr, *cmdOK = nullptr, *cmdCancel = nullptr;

  private:
    void showImport(const std::optional<PartsImport>& parts);

    QString mode_;
    std::optional<PartsImport> imported_;
};

// OE_FRM5x in the form registry.
void registerPartsImportForm(framework::ui::FormRegistry& forms);

}  // namespace torq::payables::ui

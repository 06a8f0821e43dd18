// The repair-order and counter-sale entry OEFORM (also opened as OEFORMRV,
// OE_AUTO, OE_RV, OE_BOAT and OE_PART): the counter sales container over
// the header `oe001`, the labour lines, the parts of the current labour line
// and the product lines in grids over work cursors that hold the lines until
// the header is saved, the totals, the posting page and the internal copy.
// The rules it applies, and the save of the whole document in one unit of
// work, live in service/ro_entry.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <string>

#include "framework/ui/cbaseform.h"
#include "framework/ui/form_operations.h"
#include "service/ro_entry.h"
#include "shell/ui/counter_sales_master.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace torq::framework::ui {
class cgrid;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::service::ui {

// Opened with one argument (parseEntryArgument; none: a new document). It
// needs the context's application object (company, user and settings
// globals) and location, or refuses to start. A closed document opens read
// only; a record that is gone gives a message and the form does not open.
//
// Closing keeps edits: X (and File > Close) asks whether to save an edited
// document, Yes saving it as the Save button does (a refused save keeps the
// screen open); a new document nothing was typed into closes unasked. Esc
// and Cancel drop the edit after a question and close the screen. File >
// Save (Ctrl+W) and File > Cancel are the Save and Cancel buttons.
class OEFORM : public framework::ui::cbaseform,
               public shell::ui::CounterSalesHost,
               public framework::ui::FormOperations {
    Q_OBJECT
  public:
    OEFORM(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    bool QueryUnload() override;

    // --- FormOperations: Save and Cancel -------------------------------------
    bool provides(framework::ui::FormOp op) const override;
    int perform(framework::ui::FormOp op) override;

    // --- CounterSalesHost ---------------------------------------------------
    void ro_recalc() override;
    Decimal txttotalcp() const override;
    framework::ui::ctextbox* txtoe001oe137() const override { return txtPayment1; }
    framework::ui::ctextbox* txtoe001oe1b2() const override { return txtPayment2; }
    QStringList labourRateItems() const override;
    QStringList priceLevelItems() const override;

    // --- the screen's commands ------------------------------------------------
    // Saves the document (the checks, the conflict question, the refusals as
    // messages); true when it was saved.
    bool saveDocument();
    // Reads the current document again, dropping the edit.
    void revertDocument();
    // With an edit, asks whether to drop it and then reverts; false when the
    // user keeps the edit. Cancel and Esc close the screen after it.
    bool cancelEdit();
    // File > New: a new document of the screen's type in place of the one
    // shown, after the discard question when it has edits; refused on a
    // screen opened to look only.
    bool startNewDocument();
    // A new row of a lines grid, as Insert or a double-click below its rows
    // asks: a labour line from the operation-code look-up
    // (chooseOperationCode) billing the hours stored on its code, a part or
    // product line from the parts look-up. A code not on file is refused,
    // with the offer to add it on the operation code screen `misc/op_frm`;
    // a code added there is taken.
    bool insertLine(RoTable table);
    // Picks one of the company's operation codes (code, description): the
    // code, or empty for none. The default lists them in a dialog; tests
    // replace it.
    std::function<std::string(const std::vector<std::pair<std::string, std::string>>&)>
        chooseOperationCode;
    // The next or previous document inside the browse filter; false at the
    // end (the current one stays).
    bool nextDocument();
    bool priorDocument();
    // A new labour line (the next number, the header's rate or else the
    // company's: defaultLabourRate), a part on the
    // current labour line, a product line; each priced by the entry rules.
    bool addLabourLine(const std::string& code, const Decimal& hours);
    bool addPartLine(const std::string& part, const Decimal& quantity);
    bool addProductLine(const std::string& part, const Decimal& quantity);
    // The customer look-up `misc/cu_srch2` ("SERVICE_EDITx", "PARTS_EDITx" on
    // a parts invoice): its answer fills the header as typed text in the
    // customer box does (enterCustomer). A number with several records
    // offers them through chooseCustomerRecord; "?" is addCustomer. False
    // when nothing was chosen or found.
    bool lookUpCustomer();
    bool enterCustomerText(const std::string& typed);
    // Opens the service customer master (CU_AUTOX; CU_RVX for dealer types
    // "RV" and "MA"; CU_PART on a parts invoice) on a new record, and takes
    // the customer saved there. False when none was saved.
    bool addCustomer();
    // The vehicle picker (misc/ve300; misc/ve300rv for "RV" and "MA") with
    // the repair-order mark; its answer goes through enterPickedVehicle.
    bool lookUpVehicle();
    // Picks one of the records of a customer number: its index, or -1 for
    // none. The default lists them in a dialog; tests replace it.
    std::function<int(const std::vector<CustomerRecord>&)> chooseCustomerRecord;
    // The parts look-up `misc/partsrch` ("PARTS_FIND"): the part chosen
    // becomes a parts line of the current labour line, or a product line.
    bool lookUpPart(bool productLine, const Decimal& quantity);
    // After a value typed into field `field` of the current line of
    // `table`: a labour line's description (from its code), rate, amount,
    // override mark and cost again by the entry rules, a typed amount kept;
    // a parts or product line's price and cost again when its part or price
    // changed; then the totals.
    void lineEdited(RoTable table, const std::string& field);
    // Deletes the current labour line with its parts, the current part or
    // product line.
    bool deleteLabourLine();
    bool deletePartLine();
    bool deleteProductLine();
    // Prepares the print cursors of the saved document and shows the
    // internal copy through previewInternalCopy.
    void printInternalCopy();
    // Close: a parts invoice, parts return or internal sale (closesAtEntry)
    // without a customer number offers the customer look-up first and stays
    // open (false) when none is taken. It is saved when it was changed, then
    // the cashier's screen `oe600frm`
    // opens on it and takes its payment and its closing. Closed there, or
    // by another user meanwhile, the entry screen releases itself: true.
    // Otherwise it shows the document as it is stored now: false. Left
    // without a customer, the Main page shows with the focus on the
    // customer's Look-Up (showCustomerLookUp).
    bool closeDocument();
    void showCustomerLookUp();

    // The document as the screen holds it now (header buffer and line
    // cursors).
    EntryDocument currentDocument() const;
    bool isReadOnly() const { return readOnly_; }
    const std::string& browseFilter() const { return filter_; }
    // The header's record number of the stored document shown; 0 for a new
    // one. A document already shown by another entry screen of the form
    // area is not opened twice: that screen comes forward and this one does
    // not start.
    long long documentRecno() const { return original_ ? original_->recno : 0; }

    // Shows the internal copy of the prepared print cursors through the
    // layout named; the default previews it. Tests replace it.
    std::function<void(const std::string& layout)> previewInternalCopy;

    shell::ui::counter_sales_master* cntCounter_Sales_Master = nullptr;
    framework::ui::cgrid* grdLabour = nullptr;
    framework::ui::cgrid* grdParts = nullptr;
    framework::ui::cgrid* grdProducts = nullptr;
    framework::ui::ctextbox* txttotalcpBox = nullptr;
    // The customer box: a number, "?", "+" and a vehicle id, or a special
    // account, taken when the box is left.
    framework::ui::ctextbox* txtCustomer = nullptr;
    QComboBox* cboSpecialAccount = nullptr;
    QPushButton* cmdCustomer = nullptr;
    QPushButton* cmdVehicle = nullptr;
    framework::ui::ctextbox* txtPayment1 = nullptr;
    framework::ui::ctextbox* txtPayment2 = nullptr;
    // The labour and parts grids with their captions; hidden on a document
    // of product lines only.
    QWidget* labourSection = nullptr;
    QWidget* partsSection = nullptr;
    // The vehicle words of dealer types "RV" and "MA", bound to oe001.
    QList<std::pair<framework::ui::ctextbox*, const char*>> vehicleWords;
    // The header's own boxes beside the container's, by field: warehouse and
    // internal mark, the vehicle's year, make, model, type and cylinders,
    // the charges, their tax marks, the policy-adjustment account, the
    // alternate parts accounts and the tax exemption, and the account
    // overrides on the posting page. A mark is a check box, the others
    // text boxes.
    QList<std::pair<QWidget*, const char*>> headerBoxes;
    QLabel* lblStatus = nullptr;
    QLabel* lblPosted = nullptr;
    QLabel* lblBatch = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdPrior = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;  // shown for the documents closesAtEntry takes

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Esc and Cancel: the discard question when there is an edit, then the
    // screen closes.
    void escape();
    // The screen sees Esc before any of its controls does.
    void watchEscape();
    // The value being typed into the focused control goes into its field.
    void writePendingControl();
    // The shown document differs from the one the edit began from.
    bool edited() const;
    OrderContext orderContext() const;
    Decimal labourCostRate();
    // The company's operation codes with their descriptions, in code order.
    std::vector<std::pair<std::string, std::string>> operationCodes();
    std::string company() const;
    QWidget* lineSection(QWidget* page, const QString& caption, framework::ui::cgrid*& grid,
                         const std::function<void()>& remove);
    void buildLines();
    void buildPosting(QWidget* page);
    void buildCustomerRow(QWidget* page);
    void buildHeaderBoxes();
    void refreshHeaderBoxes();
    // Puts the header fields of `document` that differ from the screen's
    // into the header buffer and shows them.
    void takeHeader(const EntryDocument& document, const EntryRow& before);
    void openLineCursors();
    // Shows document `document` (the header row under the container and
    // the lines in the work cursors) and keeps it as the edit's start.
    void showDocument(const EntryDocument& document);
    bool openRecord(long long recno);
    void showCurrentLabourParts();
    void setReadOnly(bool readOnly);
    void showPosting();
    bool step(int direction);
    void message(const std::string& text, int icon);

    QString argument_;
    std::optional<EntryDocument> original_;  // the stored document the edit began from
    std::string filter_;
    bool readOnly_ = false;
    bool forcedReadOnly_ = false;  // the argument's letter asked to show only
    Decimal totalcp_;
    std::string documentType_;
};

// Registers OEFORM under its six names.
void registerRoEntryForms(framework::ui::FormRegistry& forms);

// The main menu's entries that add a document: "Counter Sales Entry"
// (OEFORM, a repair order) on the Service page and "Parts Invoice Entry"
// (OE_PART) on the Parts page.
void addRoEntryScreens(shell::ScreenRegistry& screens);

}  // namespace torq::service::ui

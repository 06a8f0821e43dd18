// What the parts batch screens share (the receipts-and-withdrawals and
// returns screens misc/part52 and misc/part58, and the adjustment screen
// misc/part59): the batch header box and its steps (new, cancel, accept),
// the part number with its look-up and check, the line's boxes and buttons
// and their states, the booking of one line with its refusals, the journal
// print and the transaction log. Each screen adds its own line boxes,
// warehouses, prices and booking.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "parts/stock.h"
#include "platform/db/session.h"
#include "platform/value/value.h"

class QGridLayout;
class QGroupBox;
class QTableWidget;
class QVBoxLayout;

namespace torq::db {
class Cursor;
}
namespace torq::framework::ui {
class ctextbox;
class ccombobox;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::parts::ui {

// What tells one batch screen from another in what they share.
struct BatchScreenKind {
    const char* title;
    const char* name;         // the form's object name
    const char* aliasPrefix;  // names its private cursors
    const char* journalForm;  // the journal print dialog
    // The batch type is the screen's one type: it is never chosen, and it
    // stays as it is when a batch is cancelled.
    bool typeFixed = false;
};

// The part as it stood when its number was entered.
struct PartSeen {
    std::string number, description, unit;
    Layers layers{};
};

class StockBatchScreen : public framework::ui::cbaseform {
  public:
    bool badpart = false;

    framework::ui::ctextbox* txtBatch = nullptr;
    framework::ui::ctextbox* txtDate = nullptr;
    framework::ui::ccombobox* cmbType = nullptr;
    framework::ui::ctextbox* txtReference = nullptr;
    framework::ui::ctextbox* txtDescription = nullptr;
    framework::ui::ccommandbutton* cmdNewBatch = nullptr;
    framework::ui::ccommandbutton* cmdAccept = nullptr;
    framework::ui::ccommandbutton* cmdCancelBatch = nullptr;
    framework::ui::ctextbox* txtPartNumber = nullptr;
    framework::ui::ctextbox* txtPartDescription = nullptr;
    framework::ui::ctextbox* txtQuantity = nullptr;
    framework::ui::ctextbox* txtUnit = nullptr;
    framework::ui::ctextbox* txtCost = nullptr;
    framework::ui::ccommandbutton* cmdAddEntry = nullptr;
    framework::ui::ccommandbutton* cmdSaveLine = nullptr;
    framework::ui::ccommandbutton* cmdUndoLine = nullptr;
    framework::ui::ccommandbutton* cmdPartSearch = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;
    QTableWidget* lstLog = nullptr;

    // The batch number accepted, 0 before.
    long long batchNumber() const { return batch_; }

    // --- the steps the screens take alike ------------------------------------
    // "Create NEW Batch": the header to fill, the line and the log emptied.
    virtual void newBatch();
    // The header's CANCEL: no batch, the header emptied and closed.
    virtual void cancelBatch();
    // "Accept BATCH and ENTER PARTS": with a type and a description (and a
    // date that is one) the batch takes its number and lines may be added.
    bool acceptBatch();
    // "Add Entry": an empty line to fill, from the part number.
    void addEntry();
    // The part number box left: the part is checked.
    void partNumberLeft();
    // The quantity box gets the focus.
    virtual void quantityEntered() = 0;
    // The quantity box left: its number written again and, with a part, the
    // screen's price of it.
    void quantityLeft();
    // "SAVE PART NUMBER and QUANTITY": the line booked and logged.
    virtual bool saveLine() = 0;
    // The line's CANCEL: the line emptied and closed.
    void undoLine();
    // "PART NUMBER SEARCH": the look-up misc/partsrch in "PARTS_FIND"; a
    // chosen part's number goes into the part number box and is checked.
    virtual void partSearch();
    // The journal print dialog of the batch (its number, or none).
    virtual void print();
    // Closing with a line typed and not saved asks before dropping it.
    bool QueryUnload() override;

  protected:
    // A modal, centred screen.
    StockBatchScreen(const framework::ui::FormContext& context, const BatchScreenKind& kind);

    // The master box " Data Entry Box - Master " with Batch, Date, Type (of
    // `types`), Reference and Description in its grid's first two columns
    // and "Create NEW Batch" beside the batch; the screen adds its buttons
    // and the box to its layout.
    std::pair<QGroupBox*, QGridLayout*> makeMasterBox(const QList<QStringList>& types);
    // cmdAccept and cmdCancelBatch into the master grid, the master box
    // into `layout`, and the detail box " Data Entry Box - Detail " begun
    // with the part number and its description (read only) in its first
    // two rows.
    std::pair<QGroupBox*, QGridLayout*> makeDetailBox(QVBoxLayout* layout, QGroupBox* master,
                                                      QGridLayout* m);
    // Each box in the detail grid from `row` down, its caption before it.
    static void addCaptioned(QGridLayout* d, int row,
                             std::initializer_list<std::pair<const char*, QWidget*>> rows);
    // "PART NUMBER SEARCH" at the detail grid's cell, and the detail box
    // into `layout`.
    void endDetailBox(QVBoxLayout* layout, QGroupBox* detail, QGridLayout* d, int row, int column);
    // The row of buttons under `layout` (Add Entry, the line's save and
    // cancel named `saveName` and `undoName`, the print button of
    // `printCaption`, Exit), the " Transaction Log " of six columns under
    // it, and the steps wired to the buttons and boxes.
    void addLineButtons(QVBoxLayout* layout, const char* saveName, const char* undoName,
                        const QString& printCaption, const QStringList& logHeadings);
    // A button that starts a batch as "Create NEW Batch" does: enabled and
    // disabled with it.
    void addBatchStarter(framework::ui::ccommandbutton* button);

    // The start of Init: false without the application object or a data
    // session, or when the base form refuses; else the company is read,
    // removed rows stay out of sight and the screen is idle (no header, no
    // line, an empty log).
    bool startBatchScreen();
    // A new batch's header: no number, today's date, the first type, no
    // reference or description.
    void resetBatchHeader();
    // The batch's number drawn and shown; its count of booked lines starts
    // again.
    void takeBatchNumber();
    // The header's buttons closed and lines opened for the batch taken.
    void enterBatch();
    // After acceptBatch has entered the batch, before the focus goes to
    // "Add Entry".
    virtual void batchAccepted() {}
    // The batch type chosen, trimmed.
    QString batchType() const;

    // The part of `number` checked: on file, its description and unit shown
    // and partEntered called; else the description and unit emptied and
    // badpart set.
    bool validatePart(const QString& number);
    // The part just entered, as its row stands.
    virtual void partEntered(const db::Cursor& part) = 0;
    // What the screen presets once the quantity box is left with `quantity`
    // and a part is entered.
    virtual void priceQuantity(long long quantity) = 0;

    // The typed quantity; 0 when it is not a whole number.
    long long quantity() const;
    // The typed cost, to three decimals; 0.000 when blank or no number.
    Decimal lineCost() const;
    // The number typed in `text`; `fallback` when it is blank or none.
    static Decimal typedDecimal(const QString& text, const Decimal& fallback);
    // The date, description, reference, batch and user of a line booked now.
    template <class Line>
    void stampLine(Line& line) {
        line.date = batchDate();
        line.description = headerText(txtDescription);
        line.reference = headerText(txtReference);
        line.batch = batch_;
        line.user = userId();
    }

    // Books a line through `book`: false after a refusal, with the focus on
    // the part number (a part not on file, badpart set) or on the quantity.
    // A booked line is counted and the status bar says what the batch has
    // posted so far ("Batch 12 posted: 3 lines.").
    bool bookLine(const std::function<void()>& book);
    // The booked line at the end of the log (the part's number and
    // description, the two quantity columns as given, the unit and `cost`
    // ten wide), the line closed and the focus on "Add Entry".
    bool logBooked(const QString& third, const QString& fourth, const Decimal& cost);
    // A figure of the log, right-aligned in ten.
    static QString tenWide(const QString& text);

    // The line boxes emptied, and enabled or not; whether the cost may be
    // typed over.
    virtual void clearLine();
    virtual void setLineEnabled(bool on);
    virtual bool mayEditCost() const { return true; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    std::string company_;
    long long batch_ = 0;
    std::optional<PartSeen> seen_;

  private:
    // Whether the header may be accepted: a type (`typeGiven`) and a
    // description, each asked for with its message and the focus on it, and
    // a date typed that is a date.
    bool headerComplete(bool typeGiven);
    // The " Transaction Log " of six columns under `layout`.
    void addLog(QVBoxLayout* layout, const QStringList& headings);
    // The header's boxes the batch steps open and close.
    std::vector<QWidget*> headerControls() const;
    void setBatchStartersEnabled(bool on);
    void wireSteps();
    Date batchDate();
    static std::string headerText(const framework::ui::ctextbox* box);
    std::string userId() const;

    // The part of `number` of the company, read with exact keys under the
    // screen's private alias, closed with the object.
    class PartRead {
      public:
        PartRead(StockBatchScreen& screen, const QString& number);
        ~PartRead();
        PartRead(const PartRead&) = delete;
        PartRead& operator=(const PartRead&) = delete;
        bool found() const { return found_; }
        db::Cursor& operator*() const { return *part_; }

      private:
        StockBatchScreen& screen_;
        db::Session::SettingsGuard settings_;
        std::string alias_;
        db::Cursor* part_ = nullptr;
        bool found_ = false;
    };

    BatchScreenKind kind_;
    std::vector<framework::ui::ccommandbutton*> batchStarters_;
    int bookedLines_ = 0;  // of the batch taken last
};

// What a parts batch has posted, for the status bar: "Batch 12 posted: 1
// line." and "... 3 lines.".
QString postedBatchText(long long batch, int lines);

}  // namespace torq::parts::ui

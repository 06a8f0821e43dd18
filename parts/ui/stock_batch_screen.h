// What the parts batch screens share (the receipts-and-withdrawals and
// returns screens misc/part52 and misc/part58, and the adjustment screen
// misc/part59): the batch header box and its steps, the part number with
// its look-up, the booking of one line with its refusals, and the
// transaction log. Each screen adds its own line boxes, warehouses and
// booking.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <utility>

#include "framework/ui/cbaseform.h"
#include "parts/stock.h"
#include "platform/db/session.h"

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
    framework::ui::ccommandbutton* cmdPartSearch = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;
    QTableWidget* lstLog = nullptr;

    // The batch number accepted, 0 before.
    long long batchNumber() const { return batch_; }

    // "Add Entry": an empty line to fill, from the part number.
    void addEntry();
    // Closing with a line typed and not saved asks before dropping it.
    bool QueryUnload() override;

  protected:
    // A modal, centred screen; `aliasPrefix` names its private cursors.
    StockBatchScreen(const framework::ui::FormContext& context, const char* title, const char* name,
                     const char* aliasPrefix);

    // The master box " Data Entry Box - Master " with Batch, Date, Type (of
    // `types`), Reference and Description in its grid's first two columns;
    // the screen adds its buttons and the box to its layout.
    std::pair<QGroupBox*, QGridLayout*> makeMasterBox(const QList<QStringList>& types);
    // cmdAccept and cmdCancelBatch into the master grid, the master box
    // into `layout`, and the detail box " Data Entry Box - Detail " begun
    // with the part number and its description (read only) in its first
    // two rows.
    std::pair<QGroupBox*, QGridLayout*> makeDetailBox(QVBoxLayout* layout, QGroupBox* master,
                                                      QGridLayout* m);
    // The " Transaction Log " of six columns under `layout`.
    void addLog(QVBoxLayout* layout, const QStringList& headings);
    // A booked line at the end of the log.
    void addLogRow(const QString (&cells)[6]);

    // The start of Init: false without the application object or a data
    // session, or when the base form refuses; else the company is read and
    // removed rows stay out of sight.
    bool startBatchScreen();
    // A new batch's header: no number, today's date, the first type, no
    // reference or description.
    void resetBatchHeader();
    // Whether the header may be accepted: a type (`typeGiven`) and a
    // description, each asked for with its message and the focus on it.
    bool headerComplete(bool typeGiven);
    // The batch's number drawn and shown; its count of booked lines starts
    // again.
    void takeBatchNumber();

    // The part of `number` of the company, read with exact keys under the
    // screen's private alias, closed with the object. A part not on file
    // empties the description and unit and sets badpart.
    class PartRead {
      public:
        PartRead(StockBatchScreen& screen, const QString& number);
        ~PartRead();
        PartRead(const PartRead&) = delete;
        PartRead& operator=(const PartRead&) = delete;
        bool found() const { return found_; }
        db::Cursor& operator*() const { return *part_; }
        db::Cursor* operator->() const { return part_; }

      private:
        StockBatchScreen& screen_;
        db::Session::SettingsGuard settings_;
        std::string alias_;
        db::Cursor* part_ = nullptr;
        bool found_ = false;
    };

    // Books a line through `book`: false after a refusal, with the focus on
    // the part number (a part not on file, badpart set) or on the quantity.
    // A booked line is counted and the status bar says what the batch has
    // posted so far ("Batch 12 posted: 3 lines.").
    bool bookLine(const std::function<void()>& book);
    // "PART NUMBER SEARCH": the look-up misc/partsrch in "PARTS_FIND"; a
    // chosen part's number goes into the part number box and is checked.
    void pickPart();
    // The typed quantity; 0 when it is not a whole number.
    long long quantity() const;
    // The part's number, description, unit and cost layers.
    static void readPart(const db::Cursor& part, std::string& number, std::string& description,
                         std::string& unit, Layers& layers);
    virtual bool validatePart(const QString& number) = 0;
    // The line boxes emptied, and enabled or not.
    virtual void clearLine() = 0;
    virtual void setLineEnabled(bool on) = 0;

    std::string company_;
    long long batch_ = 0;

  private:
    std::string aliasPrefix_;
    int bookedLines_ = 0;  // of the batch taken last
};

// What a parts batch has posted, for the status bar: "Batch 12 posted: 1
// line." and "... 3 lines.".
QString postedBatchText(long long batch, int lines);

}  // namespace torq::parts::ui

// The piece-work screen `misc/py723`, "Piece Work Entry": the time and
// piece-work entries of one employee in one payroll file, listed with their
// earned amount and actual pay at the hourly rate the payroll file editor
// passes, and recorded, changed and removed one at a time.
#pragma once

#include <QVariant>
#include <array>
#include <string>

#include "framework/ui/cbaseform.h"
#include "payroll/piece_work.h"
#include "platform/value/value.h"

namespace torq::framework::ui {
class clabel;
class ccommandbutton;
class cgrid;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

// Modal; its argument is five texts: the label "(number)  name", the
// payroll number, the register number, the employee number and the hourly
// rate. Returns nothing. When it opens, the stored entries are brought to
// the rate passed, so that when it closes each entry's earned amount and
// actual pay are those of that rate. Each Save and Delete is its own unit
// of work and re-reads the file's header: a file registered or posted
// meanwhile refuses it. What is typed and not saved is asked about before
// it is dropped (another row, New, Close, Esc).
class py723 : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    py723(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;
    bool QueryUnload() override;
    void Activate() override;

    void newEntry();     // New: empty boxes for an entry to add
    void saveEntry();    // Save: the boxes stored as the entry shown
    void deleteEntry();  // Delete: the entry shown, after a question
    // Loads the list's row `row` (0-based) into the boxes.
    void loadRow(int row);

    framework::ui::clabel* employeeLabel = nullptr;
    framework::ui::clabel* rateLabel = nullptr;
    framework::ui::cgrid* entries = nullptr;
    framework::ui::ctextbox* date = nullptr;
    std::array<framework::ui::ctextbox*, 4> hours{};  // 1.0 x to 2.5 x
    framework::ui::ctextbox* pieceWork = nullptr;
    framework::ui::ctextbox* serial = nullptr;
    framework::ui::ctextbox* description = nullptr;
    framework::ui::ctextbox* earned = nullptr;  // read only
    framework::ui::ctextbox* actual = nullptr;  // read only
    framework::ui::ccommandbutton* cmdNew = nullptr;
    framework::ui::ccommandbutton* cmdSave = nullptr;
    framework::ui::ccommandbutton* cmdDelete = nullptr;
    framework::ui::ccommandbutton* cmdClose = nullptr;

  private:
    void build();
    void refill(long long current);
    void goToRow(int row);
    void showAmounts();
    TimeEntry entryOnScreen() const;
    void showEntry(const TimeEntry& entry);
    bool refusedWrite(EntryWrite result);

    std::string label_;
    std::string number_;
    std::string employee_;
    Decimal rate_;
    std::string company_;
    long long shown_ = 0;  // recno of the entry in the boxes, 0 for a new one
    bool filling_ = false;
    QString openingNote_;  // what opening did, said once the screen is up
};

inline constexpr const char* kDropEntryQuestion = "DISCARD THE CHANGES MADE TO THIS ENTRY?";
inline constexpr const char* kDeleteEntryQuestion = "DELETE THIS ENTRY?";

void registerPy723Form(framework::ui::FormRegistry& forms);

}  // namespace torq::payroll::ui

// The reminder agenda RE_MAIN, opened from the main toolbar: the notes the
// user may see (his personal ones and everybody's) by date, and the
// buttons that open the reminder form on a new note or on the chosen one.
#pragma once

#include <QVariant>
#include <vector>

#include "customers/reminder_notes.h"
#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class clistbox;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::customers::ui {

// Modal; its three arguments are not read. "CREATE" opens the reminder
// form on a new note; "MODIFY", "DELETE" and "INQUIRY" on the chosen note
// (nothing without one). In "DELETE" the agenda asks, then removes the note
// itself. The list shows re105 and re106 as stored.
class RE_MAIN : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    RE_MAIN(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // Reads the notes again into the list.
    void refreshList();
    // The buttons.
    void create();
    void modify();
    void remove();
    void inquiry();

    const std::vector<ReminderNote>& notes() const { return notes_; }
    // Chooses the list's row `row` (0-based).
    void choose(int row);

    framework::ui::clistbox* lstNotes = nullptr;
    framework::ui::ccommandbutton* cmdCreate = nullptr;
    framework::ui::ccommandbutton* cmdModify = nullptr;
    framework::ui::ccommandbutton* cmdDelete = nullptr;
    framework::ui::ccommandbutton* cmdInquiry = nullptr;
    framework::ui::ccommandbutton* cmdClose = nullptr;

  private:
    // The chosen note's record number, 0 when none is chosen.
    long long chosen() const;
    void openNote(long long recno, const QString& mode);

    std::string company_;
    std::vector<ReminderNote> notes_;
};

void registerReMainForm(framework::ui::FormRegistry& forms);

}  // namespace torq::customers::ui

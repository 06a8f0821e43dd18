// The parts look-up misc/partsrch ("Parts Look-Up"): finds a part by part
// number, description, class, bin or a position inside the part number,
// shows each part's stock net of what open repair orders hold and its
// alternates, and hands the chosen part back ("N" + record number) or opens
// it in the parts master form; from it a part is brought back from the
// parts history file. It reads without locks; only the restore writes.
#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "parts/lookup.h"

class QAbstractItemView;
class QTableWidget;

namespace torq::framework::ui {
class ctextbox;
class clabel;
class ccheckbox;
class ccombobox;
class ccommandbutton;
class coptiongroup;
class cgrid;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::parts::ui {

// Opened modally with one argument, the mode: "PARTS_FIND" and "PARTSx"
// pick a part ("N" + record number, or "EXIT"); "PARTS" opens the part in
// misc/pt_frm with "N" + record number and offers Add; none (or not a text)
// is "PARTS_INQUIRY", which opens it with "H" + record number; any other
// text is an inquiry without History. Returns "EXIT" unless a part was
// picked in "PARTS_FIND" or "PARTSx".
class PARTSRCH : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    PARTSRCH(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    QString lccaller;  // the mode
    QString lcpart;    // the picked value, empty until a pick

    // --- the form's methods ---------------------------------------------
    void searchrecords();  // runs the search when the key is not empty
    void searchAll();      // the magnifier: every part, whatever its status and make
    void searchAlternates();
    void pick(QAbstractItemView* list);
    void addPart();
    void history();

    // The listed part on row `row` (0-based) of the list, read as it stands;
    // nullopt past the list.
    std::optional<PartRow> listedRow(int row) const;
    const std::vector<PartRow>& alternateRows() const { return alternates_; }

    // --- controls ---------------------------------------------------------
    framework::ui::ctextbox* txtSearchKey = nullptr;
    framework::ui::coptiongroup* optSearch = nullptr;
    framework::ui::ccombobox* cmbMake = nullptr;
    framework::ui::ccheckbox* chkAll = nullptr;
    framework::ui::ccheckbox* chkStandard = nullptr;
    framework::ui::ccheckbox* chkNonStock = nullptr;
    framework::ui::ccheckbox* chkAlternate = nullptr;
    framework::ui::ccheckbox* chkInactive = nullptr;
    framework::ui::ccommandbutton* cmdSearchAll = nullptr;
    framework::ui::ccommandbutton* cmdAlternates = nullptr;
    framework::ui::ccommandbutton* cmdAdd = nullptr;
    framework::ui::ccommandbutton* cmdHistory = nullptr;
    framework::ui::clabel* lblCount = nullptr;
    framework::ui::clabel* lblAlternates = nullptr;
    // The listed parts, read a window at a time as the user scrolls.
    framework::ui::cgrid* lstParts = nullptr;
    QTableWidget* lstAlternates = nullptr;

  private:
    void chooseStatus(framework::ui::ccheckbox* box);
    PartStatus status() const;
    void showRows(QTableWidget* list, const std::vector<PartRow>& rows);
    void showParts(std::shared_ptr<PartSearchRows> rows);
    void showCount();
    // After "Search ALL" has listed nothing: why (only inactive parts, or
    // none of the company's); empty while it lists some.
    QString nothingListedReason();
    void clearAlternates();
    void finish(const QString& result);
    bool picks() const;

    std::string company_;
    std::shared_ptr<PartSearchRows> shown_;
    std::vector<PartRow> alternates_;
    long long onFile_ = 0;
};

// The history picker misc/pt_hist: the company's rows of the parts history
// file (part number, description, make); a double-click returns "N" + its
// record number, closing returns "EXIT".
class PT_HIST : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    PT_HIST(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    void pick();

    framework::ui::cgrid* lstHistory = nullptr;
};

// Adds misc/partsrch, misc/pt_hist and the movement screens misc/part52
// and misc/part58.
void registerPartsForms(framework::ui::FormRegistry& forms);

}  // namespace torq::parts::ui

// misc/la_setup, "Labels for Service Letters": the user ticks the label
// kinds, picks the first sheet's starting position and the plain or
// manufacturer labels; each ticked kind is previewed from that position,
// and the user then decides whether the printed kinds are erased. Also the
// one step every label screen takes to show a user's labels of a type.
#pragma once

#include <QVariant>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "marketing/la200.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::marketing::ui {

inline constexpr const char* kEraseLabelsQuestion =
    "DO YOU WISH TO UPDATE THE LABELS?\r[ NOTE: LABELS WILL BE ERASED AND CAN'T BE RE-PRINTED ]";

// progs/la200 on the form's session for the signed-in company, user and
// company name: the labels of `request` previewed (`preview`) or printed
// after the printer dialog, the form stepping aside meanwhile. The label
// cursors are closed however it ends. Returns the labels shown; `printed`,
// when given, is false when the user cancelled the printer dialog.
long long showLabels(framework::ui::cbaseform& form, LabelRequest request, bool preview,
                     bool* printed = nullptr);

class frmLa_setup : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frmLa_setup(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // One box per kind of serviceLabelKinds(), in that order.
    std::vector<QCheckBox*> kinds;
    QComboBox* cmbStart = nullptr;      // "01" to "30"
    QCheckBox* chkManufacturer = nullptr;
    QComboBox* cmbType = nullptr;       // "A", "B"
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // OK: a preview per ticked kind, the erase question, then the form closes.
    void ok();
};

void registerLabelForms(framework::ui::FormRegistry& forms);
void addLabelScreens(shell::ScreenRegistry& screens);

}  // namespace torq::marketing::ui

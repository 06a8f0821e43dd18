// misc/le3setup (frmLetter), "Preview Journals": the kinds, windows, month
// and client boxes of the journal preview, steering each other; Preview
// lists the customers (JR003), writes the spreadsheet and the CSV file, or
// writes the web pages, then closes.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"
#include "marketing/le3setup.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace torq::framework::ui {
class FormRegistry;
class ctextbox;
}  // namespace torq::framework::ui
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::marketing::ui {

// Preview's refusal of the birthday and anniversary box without a month.
inline constexpr const char* kSelectMonthFirst = "SELECT A MONTH FIRST.";

class frmLetter : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frmLetter(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    QCheckBox *chkTHK = nullptr, *chkAPP = nullptr, *chkREM = nullptr, *chkPLC = nullptr;
    QCheckBox *chkSPECIAL = nullptr, *chkActive = nullptr, *chkInActive = nullptr;
    QCheckBox *chkWEBPAGE = nullptr, *chkExcel = nullptr, *chkRePrint = nullptr;
    QComboBox* cmbSPECIAL = nullptr;
    framework::ui::ctextbox* txtDate[6] = {};
    QPushButton *cmdPreview = nullptr, *cmdExit = nullptr;
    // The spreadsheet file chosen with chkExcel; empty when none.
    std::string lcprintername;

    // The preview as the controls stand.
    JournalPreview preview() const;
    // Preview: the window test, the month test, the run, then the form closes.
    void runPreview();

  private:
    void listPath(const JournalPreview& p);
    void excelChanged();
};

void registerLe3SetupForm(framework::ui::FormRegistry& forms);
void addLe3SetupScreen(shell::ScreenRegistry& screens);

}  // namespace torq::marketing::ui

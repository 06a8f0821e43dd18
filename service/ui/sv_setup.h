// misc/sv_setup: the selection screen of the service-visit listings and
// the technician payroll report, opened from the main menu with a report
// code.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <string>

#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "service/sv_report.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::service::ui {

// Modal; the argument is the report code ("1", "1A", "1B", "2" or another),
// nothing is returned. Preview and Print do nothing unless both closing
// dates are given, in order and in one calendar year; otherwise the report
// is computed, shown or printed when it has rows, and the screen closes.
// Refuses to start without the context's application object.
class SV_SETUP : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    SV_SETUP(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    QString cprogram;

    // Checks option 1, 2 or 3 (the others are unchecked), or none with 0.
    void setOption(int option);
    SvOption option() const;
    // A date box left: a From after the given To, or a To before the given
    // From, is blanked and takes the focus again.
    void checkfield(QLineEdit* box);
    void preview();
    void print();
    // The request the screen's controls give.
    SvReportRequest request();

    // Shows or prints the computed report: the layout, the cursor it
    // prints, and true for the preview (replaceable by tests).
    std::function<void(const std::string& layout, const std::string& cursor, bool preview)> output;

    QLineEdit* txtDate1 = nullptr;
    QLineEdit* txtDate2 = nullptr;
    QCheckBox* chkOption01 = nullptr;
    QCheckBox* chkOption02 = nullptr;
    QCheckBox* chkOption03 = nullptr;
    framework::ui::ccombobox* cmbTech = nullptr;
    QCheckBox* chkTechLaborRate = nullptr;
    QCheckBox* chkUpdate = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

  private:
    void optionClicked(QCheckBox* box);
    void run(bool preview);
    Date dateOf(const QLineEdit* box);

    bool setting_ = false;
};

// Adds misc/sv_setup (code as its argument) and one class per menu entry.
void registerServiceReportForms(framework::ui::FormRegistry& forms);
// The service reports' buttons on the main menu's Service page.
void addServiceReportScreens(shell::ScreenRegistry& screens);

}  // namespace torq::service::ui

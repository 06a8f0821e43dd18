// misc/mksetup, "Advertising Analysis": the campaigns of the company (a
// description and its run date, newest first, read a window at a time);
// choosing one sets Run Date, From (the run date) and To (30 days later);
// Preview or Print runs the campaign result report (progs/MK100) of the
// chosen report type, From and To.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

class QComboBox;
class QPushButton;

namespace torq::framework::ui {
class FormRegistry;
class cgrid;
class ctextbox;
}  // namespace torq::framework::ui
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::marketing::ui {

class frmMksetup : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frmMksetup(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::cgrid* cmbQuery = nullptr;  // description and run date
    framework::ui::ctextbox* txtRunDate = nullptr;
    framework::ui::ctextbox* txtDate1 = nullptr;
    framework::ui::ctextbox* txtDate2 = nullptr;
    QComboBox* cmbReportType = nullptr;  // typing allowed
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    // Takes the campaign of the grid's row `row` (0-based).
    void choose(int row);
    void run(bool preview);

  private:
    QString description_;
};

void registerMksetupForm(framework::ui::FormRegistry& forms);

}  // namespace torq::marketing::ui

// misc/sa_setup: the selection screen of the service sales analysis,
// opened from the main menu with the report type; "Preview" and "Print"
// build the analysis (service/sales_analysis) and show or print it.
#pragma once

#include <QVariant>
#include <functional>
#include <string>

#include "framework/ui/cbaseform.h"
#include "service/sales_analysis.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::service::ui {

// Modal; the argument is the report type (a number, or a text holding one;
// anything else counts as 0), nothing is returned. Preview and Print do
// nothing when From is after To; otherwise the analysis is built, shown or
// printed when it has a group, and the screen closes.
class SA_SETUP : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    SA_SETUP(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    int reportType = 0;

    void preview();
    void print();
    SaRequest request();

    // Shows or prints the built report: the layout and true for the
    // preview (replaceable by tests).
    std::function<void(const std::string& layout, bool preview)> output;

    QLabel* lblHeading = nullptr;
    QLineEdit* txtDate1 = nullptr;
    QLineEdit* txtDate2 = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

  private:
    void run(bool preview);
    Date dateOf(const QLineEdit* box);
};

// Adds misc/sa_setup (type as its argument) and misc/sa_setup0 to
// misc/sa_setup6, one per menu entry.
void registerSalesAnalysisForms(framework::ui::FormRegistry& forms);
// One entry per analysis on the main menu's Service page.
void addSalesAnalysisScreens(shell::ScreenRegistry& screens);

}  // namespace torq::service::ui

// creportform ("Print"), also opened as frmQVXReportForm: the reports or the
// listings of the installation's repolist, run from their layouts in the
// installation's REPORTS folder to the preview, the default printer or the
// text file <stem>.TXT in the current folder. While a report runs, the
// one-row cursor AppReports names it in creqname.
#pragma once

#include <functional>

#include "framework/ui/cbasemodalform.h"

class QListWidget;
class QPushButton;
class QRadioButton;

namespace torq::report {
class Document;
}

namespace torq::framework::ui {

class creportform : public cbasemodalform {
    Q_OBJECT

  public:
    creportform(const FormContext& context, QVariant* argument);
    // Refuses to open, after NOREPORTSAVAILABLE_LOC, when repolist holds no
    // row at all.
    bool Init() override;

    // Lists the rows of the chosen kind and chooses the first.
    void refreshList();
    // Runs the chosen report to the chosen destination; nothing without a
    // destination. A stem that is not a plain file name, or a layout that is
    // not there, gives REPORTNOTFOUND_LOC.
    void run();

    // Sends a rendered report to the printer; false when the printer is
    // not ready. The default prints to the default printer without a
    // dialog.
    std::function<bool(const report::Document&)> toPrinter;

    QRadioButton* optReports;
    QRadioButton* optListings;
    QListWidget* lstReport;
    QRadioButton* optPreview;
    QRadioButton* optPrinter;
    QRadioButton* optFile;
    QPushButton* cmdRun;
    QPushButton* cmdClose;

  private:
    QList<long long> recnos_;
};

}  // namespace torq::framework::ui

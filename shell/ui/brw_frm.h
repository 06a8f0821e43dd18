// The form misc/brw_frm, "Browse Utility": opens a table of the company or
// system database by its bare name and shows its rows in a grid, in one of
// its orders, filtered and limited to chosen fields; the administrator may
// also open it exclusively, change its structure or export the rows.
#pragma once

#include <QVariant>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "shell/browse.h"

class QStackedWidget;
class QTableWidget;
class QComboBox;
class QSpinBox;
class QWidget;

namespace torq::framework::ui {
class cgrid;
class ctextbox;
class ccheckbox;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::shell::ui {

// Modal, no argument, no result. Two states: entering (the entry controls,
// normal size) and working (one table open, the form maximised, the grid or
// the structure editor shown). "OK" goes to working: a name with a folder or
// drive is refused with a message; an unknown one puts the focus back in the
// name box; an order number the table does not have, or a refused open with
// one, leaves the form as it was without a message (without one, the open's
// error goes to the error handler); a filter or field list that is not valid
// for the table is shown with its reason and nothing opens. Rows marked
// deleted are shown (with "X" in the row header) and exported. Secret fields
// are never shown, filtered on or exported.
//
// Only an administrator (the right, never a user name) gets the exclusive,
// structure and export boxes and a grid that edits; everyone else browses a
// read-only open. Exports go, in the order spreadsheet, CSV, table file, to
// exp_<table>.xlsx, .csv and .db in the installation folder, each written
// under a temporary name and then renamed; a failure says why and stops the
// exports after it. The structure editor adds fields and removes fields
// added at run time; it never drops or changes a declared field.
class frm_Browse : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frm_Browse(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::ctextbox* txtTableName() const { return tableName_; }
    framework::ui::ctextbox* txtOrder() const { return order_; }
    framework::ui::ctextbox* txtFilter() const { return filter_; }
    framework::ui::ctextbox* txtFields() const { return fields_; }
    framework::ui::ccheckbox* chkEOF() const { return eof_; }
    framework::ui::ccheckbox* chkExclusive() const { return exclusive_; }
    framework::ui::ccheckbox* chkStructure() const { return structure_; }
    framework::ui::ccheckbox* chkExportXLS() const { return exportXls_; }
    framework::ui::ccheckbox* chkExportCSV() const { return exportCsv_; }
    framework::ui::ccheckbox* chkExportDBF() const { return exportDbf_; }
    framework::ui::ccommandbutton* cmdOK() const { return ok_; }
    framework::ui::ccommandbutton* cmdCancel() const { return cancel_; }

    // The working state's grid page.
    framework::ui::cgrid* grid() const { return grid_; }
    framework::ui::ccommandbutton* cmdAppend() const { return append_; }
    framework::ui::ccommandbutton* cmdDeleteRecall() const { return deleteRecall_; }
    framework::ui::ccommandbutton* cmdCloseGrid() const { return closeGrid_; }
    // The structure editor's page.
    QTableWidget* structureList() const { return structureList_; }
    framework::ui::ctextbox* txtNewField() const { return newName_; }
    QComboBox* cboNewType() const { return newType_; }
    QSpinBox* spnNewWidth() const { return newWidth_; }
    QSpinBox* spnNewDecimals() const { return newDecimals_; }
    framework::ui::ccommandbutton* cmdAddField() const { return addField_; }
    framework::ui::ccommandbutton* cmdRemoveField() const { return removeField_; }
    framework::ui::ccommandbutton* cmdCloseStructure() const { return closeStructure_; }

    bool working() const { return working_; }
    bool administrator() const { return administrator_; }

    // "OK".
    void runOk();
    // Ends the working state: closes the table, shows the entry controls
    // and gives the form its normal size.
    void endWork();

  private:
    void buildEntry(QWidget* page);
    void buildGridPage(QWidget* page);
    void buildStructurePage(QWidget* page);
    bool openTable(bool exclusive, int order);
    void showGrid(const std::vector<std::string>& fields);
    void runExports(const std::vector<std::string>& fields);
    void showStructure();
    void fillStructure();
    void addStructureField();
    void removeStructureField();
    // Reopens the table exclusively after a change of its structure; false
    // (and the working state ended) when another user took it meanwhile.
    bool reopenExclusive();
    void enterWork(QWidget* page);
    void message(const QString& text, int type);

    bool administrator_ = false;
    bool working_ = false;
    BrowseTable table_;

    QStackedWidget* pages_;
    QWidget* entry_;
    QWidget* gridPage_;
    QWidget* structurePage_;
    framework::ui::ctextbox* tableName_;
    framework::ui::ctextbox* order_;
    framework::ui::ctextbox* filter_;
    framework::ui::ctextbox* fields_;
    framework::ui::ccheckbox* eof_;
    framework::ui::ccheckbox* exclusive_;
    framework::ui::ccheckbox* structure_;
    framework::ui::ccheckbox* exportXls_;
    framework::ui::ccheckbox* exportCsv_;
    framework::ui::ccheckbox* exportDbf_;
    framework::ui::ccommandbutton* ok_;
    framework::ui::ccommandbutton* cancel_;
    framework::ui::cgrid* grid_ = nullptr;
    framework::ui::ccommandbutton* append_;
    framework::ui::ccommandbutton* deleteRecall_;
    framework::ui::ccommandbutton* closeGrid_;
    QTableWidget* structureList_;
    framework::ui::ctextbox* newName_;
    QComboBox* newType_;
    QSpinBox* newWidth_;
    QSpinBox* newDecimals_;
    framework::ui::ccommandbutton* addField_;
    framework::ui::ccommandbutton* removeField_;
    framework::ui::ccommandbutton* closeStructure_;
};

}  // namespace torq::shell::ui

// frmQVXDBManage ("Manage Data"): packs, packs the memo texts of and
// reindexes the chosen tables of those its data environment opens, each
// opened for exclusive use for the work. A table another user or form holds
// is reported and skipped; the others are still processed.
#pragma once

#include "framework/ui/cbasemodalform.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace torq::framework::ui {

class frmQVXDBManage : public cbasemodalform {
    Q_OBJECT

  public:
    frmQVXDBManage(const FormContext& context, QVariant* argument);
    // Closes what the session holds, opens the environment's tables and
    // lists their aliases sorted.
    bool Init() override;

    // OK is available with at least one action ticked and at least one
    // table chosen (or All files ticked).
    void refreshChoices();
    // Asks, then works on every chosen table in list order; the form then
    // closes, also after No.
    void doactions();

    // The data environment class whose tables are offered.
    QString cDataEnvironment = QStringLiteral("AutoLocalTablesEnvironment");

    QListWidget* lstTables;
    QCheckBox* chkPack;
    QCheckBox* chkPackMemo;
    QCheckBox* chkReindex;
    QCheckBox* chkAllFiles;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

}  // namespace torq::framework::ui

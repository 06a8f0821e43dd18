// The invoice reprint `misc/oe500`: the company's closed documents of the
// history, whose double-click previews the duplicate copy. The rules are
// service/invoice_reprint.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "service/invoice_reprint.h"
#include "service/ui/ro_history_forms.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace torq::service::ui {

// The invoice reprint: the company's closed documents of the history, a
// double-click previews the duplicate copy and the screen stays.
class frmInvoiceList : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frmInvoiceList(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    void searchByNumber();
    void searchByName();
    void reprintRow(int row);

    const std::vector<ReprintListRow>& rows() const { return rows_; }
    LayoutPreview preview;

    QLineEdit* txtNumber = nullptr;
    QLineEdit* txtLastName = nullptr;
    QPushButton* cmdNumber = nullptr;
    QPushButton* cmdName = nullptr;
    QTreeWidget* grdInvoices = nullptr;

  private:
    void buildLayout();
    void showList(ReprintListKey key, const QString& text);

    std::vector<ReprintListRow> rows_;
};

}  // namespace torq::service::ui

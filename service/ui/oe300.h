// The invoice copies `misc/oe300`: the closing-date range, the optional
// VIN, company name and document type, and "OK", which previews the
// duplicate copy of every selected document one after the other and closes
// the screen. The rules are service/invoice_copies.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"
#include "service/invoice_copies.h"
#include "service/ui/ro_history_forms.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace torq::service::ui {

// Modal, no argument, no result. Refuses to start without the context's
// application object.
class frm_oe300 : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    frm_oe300(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The customer look-up for the V.I.N. box and for the Company Name box.
    void searchVin();
    void searchCompany();
    // Nothing when Starting is after Ending; otherwise the copies, then the
    // screen closes.
    void ok();
    CopiesRequest request();

    LayoutPreview preview;

    QLineEdit* txtStart = nullptr;
    QLineEdit* txtEnd = nullptr;
    QLineEdit* txtVin = nullptr;
    QLineEdit* txtCompany = nullptr;
    QPushButton* cmdVin = nullptr;
    QPushButton* cmdCompany = nullptr;
    QComboBox* cmbType = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

  private:
    void buildLayout();
    // The field of the customer the look-up chose, or nothing.
    std::optional<std::string> lookUp(const char* field);
    Date dateOf(const QLineEdit* box);
};

}  // namespace torq::service::ui

// CU_FRM22 and CU_FRM23: the small modal forms that show a pending request
// (a sold vehicle's delivery request, or a stock vehicle's request for
// internal work) and let the service department take it for an
// appointment.
#pragma once

#include <QString>
#include <QVariant>

#include "framework/ui/cbaseform.h"
#include "service/work_in_progress.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace torq::service::ui {

// The request form both share: the customer or stock vehicle, the vehicle,
// the requested work items, the note and the delivery date and time of
// day. "Take" marks the request "*" (taken into an appointment) in one unit
// under the row's lock and closes; "Cancel" closes and leaves it "+".
// Opened with a string list: the key (customer number or vehicle id), "X",
// and " " for the company's own tables or "INTER-COMPANY" for the shared
// folder's. Returns nothing. Refuses to start without the context's
// application object, a key, or a request on file.
class RequestForm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    RequestForm(const framework::ui::FormContext& context, QVariant* argument, bool stock);
    bool Init() override;

    void take();
    void cancel();

    const PendingRequest& request() const { return request_; }

    QLabel* lblCustomer = nullptr;
    QLabel* lblVehicle = nullptr;
    QLabel* lblItems = nullptr;
    QPlainTextEdit* edtNote = nullptr;
    QLabel* lblDelivery = nullptr;
    QPushButton* cmdTake = nullptr;
    QPushButton* cmdCancel = nullptr;

  private:
    bool stock_;
    bool otherCompany_ = false;
    QString key_;
    WipContext ctx_;
    PendingRequest request_;
};

// The delivery request of a sold vehicle's customer.
class CU_FRM22 : public RequestForm {
  public:
    CU_FRM22(const framework::ui::FormContext& context, QVariant* argument)
        : RequestForm(context, argument, false) {}
};

// Adds CU_FRM22 and CU_FRM23.
void registerRequestForms(framework::ui::FormRegistry& forms);

}  // namespace torq::service::ui

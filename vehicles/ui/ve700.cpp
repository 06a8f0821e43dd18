// The customer view of the vehicle picker.
#include "vehicles/ui/ve700.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "framework/ui/ccontrls.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::vehicles::ui {

using namespace framework::ui;

// Takes whatever converts to a number as the record number. A text that is not numeric converts to
// 0, which Init() refuses.
VE700::VE700(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("Customer Vehicle");
    setObjectName("frmVE700");
    lAutoCenter = true;
    lSavePosition = false;
    if (argument && argument->canConvert<long long>()) recno_ = argument->toLongLong();
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    lblName = new clabel(QString(), this);
    lblAddress = new clabel(QString(), this);
    lblVehicle = new clabel(QString(), this);
    lblDelivery = new clabel(QString(), this);
    fields->addRow("Name", lblName);
    fields->addRow("Address", lblAddress);
    fields->addRow("Vehicle", lblVehicle);
    fields->addRow("Delivery Date", lblDelivery);
    layout->addLayout(fields);
    cmdClose = new ccommandbutton("Close", this);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setAutoDefault(false);
    layout->addWidget(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, [this] { release(); });
}

// Reads the row once and copies it into the captions; nothing is written.
bool VE700::Init() {
    db::Session* data = session();
    if (!data || recno_ <= 0) return false;
    if (!cbaseform::Init()) return false;
    db::Cursor& cu001 = data->use("cu001", "ve700_cu001");
    // Stops a number past the end of the table before the cursor moves: with 120 rows, 120 is
    // accepted and 121 refused.
    if (recno_ > cu001.recordCount()) return false;
    cu001.go(recno_);
    const auto t = [&](const char* field) { return toQt(cu001.text(field)); };
    // Drops empty parts before joining, so a blank field leaves no double space: "A", "" and "B"
    // become "A B".
    const auto joined = [](QStringList parts) {
        parts.removeAll(QString());
        return parts.join(' ');
    };
    lblName->setCaption(joined({t("cu102"), t("cu103"), t("cu104")}));
    lblAddress->setCaption(joined({t("cu106"), t("cu107"), t("cu108"), t("cu109"), t("cu111")}));
    // A year of 0 means none is stored; it becomes an empty part, which joined() drops, so no "0"
    // is shown.
    const long long year = cu001.integer("cu145");
    lblVehicle->setCaption(
        joined({year ? QString::number(year) : QString(), t("cu146"), t("cu147"), t("cu101")}));
    // An empty date leaves the caption blank. Otherwise month and day are padded to two digits, so
    // month 3 prints as 03.
    const Date delivered = cu001.date("cu160");
    lblDelivery->setCaption(delivered.isEmpty()
                                ? QString()
                                : QString::asprintf("%04d-%02d-%02d", delivered.year(),
                                                    delivered.month(), delivered.day()));
    // The captions hold their own text, so the cursor can be closed before the user sees the view.
    data->close("ve700_cu001");
    return true;
}

}  // namespace torq::vehicles::ui

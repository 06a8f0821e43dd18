// The shared opening of the deal sub-forms.
#include "customers/ui/deal_subform.h"

#include "framework/message_service.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::customers::ui {

using namespace framework::ui;

// Gives the deal sub-forms their common start. The constructor takes the record number and an
// optional second value from the argument, and openDeal then checks the number, positions cu001 on
// it and sets deal_. The company, customer and openDealRecords methods read through deal_ without
// a null check, so a form may call them only after openDeal has returned true.
const QString DealSubForm::kNoDealMessage =
    QStringLiteral("This form works on one deal. Open it from the deal's customer record.");

// An empty initial adds no second blank: "JANE", "" and "DOE" give "JANE DOE".
QString dealCaption(const QString& designCaption, const db::Cursor& cu001) {
    std::string name = cu001.text("cu102");
    for (const char* field : {"cu103", "cu104"}) {
        const std::string part(utf8::trim(cu001.text(field)));
        if (!part.empty()) name += " " + part;
    }
    return designCaption + " - " + QString::fromStdString(name);
}

DealSubForm::DealSubForm(const FormContext& context, QVariant* argument,
                         const QString& designCaption)
    : cbaseform(context), scaption(designCaption) {
    setModalForm(true);
    lAutoCenter = true;
    setWindowTitle(designCaption);
    if (argument) {
        // A single value becomes a list of one, so 57 and a list starting with 57 both set nrecno
        // to 57.
        const QVariantList list = argument->typeId() == QMetaType::QVariantList
                                      ? argument->toList()
                                      : QVariantList{*argument};
        // A text passes canConvert whatever it holds; one that is no number yields 0, which
        // openDeal refuses.
        if (!list.isEmpty() && list[0].canConvert<long long>()) nrecno = list[0].toLongLong();
        if (list.size() > 1) second_ = list[1];
    }
}

bool DealSubForm::openDeal(const char* alias) {
    db::Session* data = session();
    if (!data) return false;
    db::Cursor& c = data->use("cu001", alias);
    // Checked before go; the 0 of a missing argument and any number on an empty table end here.
    if (nrecno < 1 || nrecno > c.recordCount()) {
        data->close(alias);
        messages().messageBox(kNoDealMessage, framework::mb::kOk + framework::mb::kStop, scaption);
        return false;
    }
    c.go(nrecno);
    deal_ = &c;
    setWindowTitle(dealCaption(scaption, c));
    return true;
}

// Read from the cursor's current record at each call, so moving deal() changes the answer.
std::string DealSubForm::company() const {
    return deal_->padded("cu100");
}

std::string DealSubForm::customer() const {
    return deal_->padded("cu1d9");
}

vehicles::DealRows DealSubForm::openDealRecords(vehicles::DealRecords which,
                                                const std::vector<std::string>& zeroed,
                                                const char* cu002Alias, const char* cu003Alias) {
    db::Session& data = *session();
    const vehicles::DealRows rows =
        vehicles::ensureDealRecords(data, company(), customer(), which, zeroed);
    // With a null alias or row number 0 nothing is opened under that alias; callers can tell from
    // the returned rows.
    if (cu002Alias && rows.cu002) data.use("cu002", cu002Alias).go(rows.cu002);
    if (cu003Alias && rows.cu003) data.use("cu003", cu003Alias).go(rows.cu003);
    return rows;
}

}  // namespace torq::customers::ui

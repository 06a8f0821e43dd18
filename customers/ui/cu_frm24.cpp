// The warranty figures form: four read-only figures and the customer's name.
#include "customers/ui/cu_frm24.h"

#include <QGridLayout>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::customers::ui {

using namespace framework::ui;

namespace {

// Joins the trimmed cu102, cu103 and cu104 with single spaces and skips blank parts, so "Ann ", ""
// and "Lee" give "Ann Lee" with no double space. Only when all three are blank does the trimmed
// cu105 stand in.
std::string customerName(const db::Cursor& c) {
    std::string name;
    for (const char* field : {"cu102", "cu103", "cu104"}) {
        const std::string part(utf8::trim(c.text(field)));
        if (part.empty()) continue;
        if (!name.empty()) name += " ";
        name += part;
    }
    return name.empty() ? std::string(utf8::trim(c.text("cu105"))) : name;
}

}  // namespace

CU_FRM24::CU_FRM24(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    setObjectName("CU_FRM24");
    setWindowTitle("Warranty");
    lAutoCenter = true;
    // An argument of another type, or none, leaves values_ empty; Init() then fills nothing and
    // the boxes stay blank.
    if (argument && argument->typeId() == QMetaType::QVariantList) values_ = argument->toList();
    const auto box = [this](const char* name) {
        auto* b = new ctextbox(this);
        b->setObjectName(name);
        b->setReadOnly(true);
        return b;
    };
    txtName = box("txtName");
    figures = {box("txtWarranty"), box("txtExWarranty"), box("txtWarrantyProfit"),
               box("txtExWarrantyProfit")};
    cmdOK = new ccommandbutton("OK", this);
    cmdOK->setObjectName("cmdOK");
    auto* l = new QGridLayout(this);
    l->addWidget(new clabel("Customer", this), 0, 0);
    l->addWidget(txtName, 0, 1);
    const char* captions[4] = {"Warranty", "Extended Warranty", "Warranty Profit",
                               "Extended Warranty Profit"};
    for (int i = 0; i < 4; ++i) {
        l->addWidget(new clabel(captions[i], this), i + 1, 0);
        l->addWidget(figures[size_t(i)], i + 1, 1);
    }
    l->addWidget(cmdOK, 5, 1, Qt::AlignRight);
    connect(cmdOK, &QPushButton::clicked, this, [this] { release(); });
}

bool CU_FRM24::Init() {
    if (!cbaseform::Init()) return false;
    // Both bounds matter: a list shorter than four fills only the boxes it has values for, and the
    // fifth value is never taken for a figure.
    for (int i = 0; i < 4 && i < values_.size(); ++i)
        figures[size_t(i)]->setText(values_[i].toString());
    db::Session* data = session();
    // The fifth value is the record number. A short list gives 0, as does text that is not a
    // number, and 0 skips the lookup.
    const long long recno = values_.size() > 4 ? values_[4].toLongLong() : 0;
    if (data && recno > 0) {
        db::Cursor& c = data->use("cu001", "cu_frm24");
        // A number past the end of cu001 is filtered out before go(), which leaves the name blank
        // while the figures still show.
        if (recno <= c.recordCount()) {
            c.go(recno);
            txtName->setText(QString::fromStdString(customerName(c)));
        }
        // Closes the alias whether or not a row was found. The reference c belongs to that alias,
        // so the name has to be read before this point.
        data->close("cu_frm24");
    }
    return true;
}

void registerCuFrm24Form(FormRegistry& forms) {
    forms.add<CU_FRM24>("cu_frm24");
}

}  // namespace torq::customers::ui

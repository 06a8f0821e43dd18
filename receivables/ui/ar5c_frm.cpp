// The receipt copies screen.
#include "receivables/ui/ar5c_frm.h"

#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/code_condition.h"

namespace torq::receivables::ui {

using namespace framework::ui;

namespace {

// Builds a modal, read-only grid over receipt rows and fills it from an open cursor on table
// ar007. The constructor lays out the controls and wires Exit; Init opens the cursor under the
// alias below, orders and filters it, then hands it to the grid. Both registered form names open
// this same class.
constexpr const char* kCopies = "ar5c_copies";

}  // namespace

ar5c_frm::ar5c_frm(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setObjectName("ar5c_frm");
    setWindowTitle("Receipt Copies");
    grdCopies = new cgrid(this);
    grdCopies->setObjectName("grdCopies");
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    cmdExit->setAutoDefault(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grdCopies);
    l->addWidget(cmdExit, 0, Qt::AlignRight);
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool ar5c_frm::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    // Both pointers are dereferenced below, so Init gives up here, before the base class has
    // started anything.
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    const std::string company(utf8::trim(application->globals().gcdealercode.toStdString()));
    data->setDeleted(true);
    // The table itself, newest first through its index, read a window at
    // a time as the grid scrolls.
    db::Cursor& copies = data->use("ar007", kCopies);
    copies.setOrder("AR007D", true);
    copies.setFilter(shell::exactCodeCondition("ar700", company));
    // The cursor is placed at the top after the order and the company filter are set, so the top
    // is the first row of that filtered order.
    copies.goTop();
    QList<cgridcolumn> columns;
    const auto add = [&](const char* field, const char* header) {
        cgridcolumn c;
        c.field = field;
        c.header = header;
        c.readOnly = true;
        columns << c;
    };
    add("ar715", "Receipt No.");
    add("ar710", "Date");
    add("ar709", "Received From");
    add("ar713", "Amount");
    add("ar716", "Currency");
    add("ar701", "Payment");
    grdCopies->lcentury = true;
    // The grid gets the cursor's address and not a list of rows, so the cursor has to stay open
    // under its alias while the screen shows.
    grdCopies->setRecordSource(&copies, columns);
    grdCopies->setreadonly(true);
    return true;
}

void registerReceiptCopiesForm(FormRegistry& registry) {
    registry.add<ar5c_frm>("misc/ar5c_frm");
    registry.add<ar5c_frm>("misc/ar5y_frm");
}

}  // namespace torq::receivables::ui

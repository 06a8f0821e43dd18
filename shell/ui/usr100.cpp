// The two lists of authorised users.
#include "shell/ui/usr100.h"

#include <QVBoxLayout>

#include "framework/message_service.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/ui/connect_form.h"
#include "shell/user_lists.h"

namespace torq::shell::ui {

frm_users::frm_users(const framework::ui::FormContext& context) : cbaseform(context) {
    setWindowTitle("List of Authorized Users");
    grid_ = new framework::ui::cgrid(this);
    grid_->setObjectName("grdUsers");
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setreadonly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
}

void frm_users::showUsers(db::Cursor& cursor, const QString& field) {
    framework::ui::cgridcolumn column;
    column.field = field;
    column.header = "Username";
    column.readOnly = true;
    grid_->setRecordSource(&cursor, {column});
}

usr100::usr100(const framework::ui::FormContext& context, QVariant*) : frm_users(context) {
    // A double click on a user opens the salespeople the user acts for.
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] {
        db::Cursor* users =
            session() && session()->isOpen("users") ? &session()->cursor("users") : nullptr;
        if (!users || users->eof()) return;
        QVariant user = QString::fromStdString(users->text("cuserid"));
        framework::ui::DoForm(this->context(), "misc/sa100", user);
    });
}

bool usr100::Init() {
    if (!cbaseform::Init() || !session()) return false;
    warnWithoutCompanyLocation(*this);
    showUsers(session()->useView("users", {}), "cuserid");
    return true;
}

usr110::usr110(const framework::ui::FormContext& context, QVariant*) : frm_users(context) {}

bool usr110::Init() {
    if (!cbaseform::Init() || !session()) return false;
    showUsers(fillUserGrid(*session()), "cusername");
    return true;
}

}  // namespace torq::shell::ui

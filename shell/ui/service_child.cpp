// The service operation's make and model type grid.
#include "shell/ui/service_child.h"

#include <QVBoxLayout>

#include "framework/ui/cbaseform.h"
#include "framework/ui/cgrid.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/lookup_lists.h"

namespace torq::shell::ui {

service_child::service_child(QWidget* parent) : framework::ui::vbizobj(parent) {
    setObjectName(QStringLiteral("service_child"));
    auto* layout = new QVBoxLayout(this);
    grdTypes = new framework::ui::cgrid(this);
    layout->addWidget(grdTypes);
}

bool service_child::start() {
    framework::ui::cbaseform* form = nullptr;
    for (QObject* o = parent(); o && !form; o = o->parent())
        form = qobject_cast<framework::ui::cbaseform*>(o);
    db::Session* session = form ? form->session() : nullptr;
    if (!session || !session->isOpen("sr001")) return false;
    if (session->isOpen("sr002")) session->cursor("sr002").setBuffering(5);
    if (!framework::ui::vbizobj::start(QStringLiteral("vbizobj"), {{"cdataenvironment", "Service2"},
                                                                   {"cDefaultTag", "SR002A"}}))
        return false;
    db::Cursor& types = session->cursor("sr002");
    if (types.buffering() < 4) types.setBuffering(5);
    makeAndModelTypes = makeAndModelTypeRows(*session);
    framework::ui::cgridcolumn column{"sr201", "Make and Model Type"};
    column.valid = [this](const Value& value) {
        const QString code = QString::fromStdString(value.asString()).trimmed();
        if (code.isEmpty()) return true;
        for (const QStringList& row : makeAndModelTypes)
            if (row.value(0) == code) return true;
        return false;
    };
    grdTypes->setRecordSource(&types, {column});
    session->select("sr001");
    return true;
}

}  // namespace torq::shell::ui

// The service operation's make and model type grid.
#include "shell/ui/service_child.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QVBoxLayout>

#include "framework/dictionary/field_rules.h"
#include "framework/dictionary/meta_factory.h"
#include "framework/dictionary/metamgr.h"
#include "framework/message_service.h"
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
                                                                   {"cDefaultTag", "SR002B"}}))
        return false;
    db::Cursor& types = session->cursor("sr002");
    if (types.buffering() < 4) types.setBuffering(5);
    session_ = session;
    typesRead_ = false;
    framework::ui::cgridcolumn column{"sr201", "Make and Model Type"};
    // The cell takes a listed code or a blank, and what the dictionary's
    // rules of the field accept; a refusal says why, as the dictionary's
    // controls do, and keeps the focus in the cell.
    dictionary::MetaMgr* meta = dictionary::metaManagerOf(form->app());
    const long long id =
        meta ? meta->DBGetDBCKey(dictionary::Var(), dictionary::Var("Field"),
                                 dictionary::Var("sr002.sr201"), dictionary::Var(true))
             : 0;
    column.iMDXId = qMax(id, 0LL);
    // A code that is no make and model type of the company is refused with
    // the word of why, and which codes the cell takes; one not in the list as
    // last read is looked for again, as it may have been added since.
    column.refusal = [this](const Value& value) {
        const QString code = QString::fromStdString(value.asString()).trimmed();
        if (code.isEmpty()) return QString();
        const auto listed = [&] {
            for (const QStringList& row : this->types())
                if (row.value(0) == code) return true;
            return false;
        };
        if (listed()) return QString();
        readTypes();
        return listed() ? QString() : unlistedTypeReason(code);
    };
    column.valid = [form, meta, id](const Value& value) {
        if (id <= 0) return true;
        const dictionary::FieldRules rules(meta, form->session());
        dictionary::FieldCheck check;
        check.value = value;
        check.id = id;
        check.controlSource = QStringLiteral("sr002.sr201");
        check.lookup = false;
        QString message;
        if (rules.check(check, message)) return true;
        form->messages().notice(rules.errorMessage(message, id),
                                framework::ui::kRefusalNoticeMilliseconds);
        return false;
    };
    column.width = 24;  // the heading whole, with a code and room to spare
    grdTypes->setRecordSource(&types, {column});
    grdTypes->installEventFilter(this);
    session->select("sr001");
    return true;
}

void service_child::readTypes() {
    if (!session_) return;
    makeAndModelTypes_ = makeAndModelTypeRows(*session_);
    typesRead_ = true;
}

const QList<QStringList>& service_child::types() const {
    if (!typesRead_ && session_) {
        makeAndModelTypes_ = makeAndModelTypeRows(*session_);
        typesRead_ = true;
    }
    return makeAndModelTypes_;
}

bool service_child::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdTypes && event->type() == QEvent::ToolTip) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), typeListTip(), grdTypes);
        return true;
    }
    return framework::ui::vbizobj::eventFilter(watched, event);
}

QString service_child::typeListTip() const {
    if (types().isEmpty()) return noTypesReason();
    QStringList codes;
    for (const QStringList& row : types())
        codes << (row.value(1).trimmed().isEmpty() ? row.value(0)
                                                   : row.value(0) + " (" + row.value(1).trimmed() + ")");
    return QStringLiteral("The make and model types: %1.").arg(codes.join(QStringLiteral(", ")));
}

QString service_child::unlistedTypeReason(const QString& code) const {
    if (types().isEmpty()) return noTypesReason();
    return QStringLiteral("\"%1\" is not a make and model type of this company. %2")
        .arg(code, typeListTip());
}

QString service_child::noTypesReason() {
    return QStringLiteral(
        "This company has no make and model types on file, so no type can be attached to an "
        "operation yet.");
}

}  // namespace torq::shell::ui

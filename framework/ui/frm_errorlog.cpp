// The error log viewer.
#include "framework/ui/frm_errorlog.h"

#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "framework/app_users.h"
#include "framework/application.h"
#include "framework/errorlog.h"
#include "framework/message_service.h"
#include "framework/string_table.h"
#include "framework/ui/bizobj_container.h"
#include "framework/ui/mdx_controls.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::framework::ui {

namespace {

struct FieldPlace {
    const char* caption;
    const char* field;
    bool editBox;
};

const FieldPlace kGeneral[] = {
    {"Error #", "nerror", false},         {"Message", "cmessage", false},
    {"Date & Time", "tdatetime", false},  {"User Id", "cuserid", false},
    {"Method", "cmethod", false},         {"Program", "mprogram", true},
    {"Source", "msource", true},          {"Line #", "nlineno", false},
    {"Error Parameter", "cparam", false},
};
const FieldPlace kObject[] = {
    {"Offending Object", "cobject", false}, {"Object Hierarchy", "mobject", true},
    {"Base Class", "cbaseclass", false},    {"Class", "cclass", false},
    {"Parent Class", "cparentcls", false},
};
const FieldPlace kWholePage[] = {
    {"Memory", "mmemory", true},
    {"Status", "mstatus", true},
    {"Calling Stack", "mcallstack", true},
};

QWidget* fieldPage(QWidget* parent, const FieldPlace* places, int count) {
    auto* page = new QWidget(parent);
    auto* layout = new QFormLayout(page);
    for (int i = 0; i < count; ++i) {
        const FieldPlace& p = places[i];
        auto* label = new lblmdx(QString::fromLatin1(p.caption), page);
        label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(p.field));
        QWidget* box = p.editBox ? static_cast<QWidget*>(new edtmdx(page))
                                 : static_cast<QWidget*>(new txtmdx(page));
        box->setObjectName((p.editBox ? QStringLiteral("edt") : QStringLiteral("txt")) +
                           QString::fromLatin1(p.field));
        layout->addRow(label, box);
    }
    return page;
}

}  // namespace

frmErrorLog::frmErrorLog(const FormContext& context, QVariant*) : cbizobjform(context) {
    setWindowTitle(QStringLiteral("Error Log"));
    cToolbar = QStringLiteral("tbrreadonly");
    lAllowResize = false;
    lAddWhenEmptyTable = false;
    // No list, search or filter form: those commands are not available here.
    cListForm.clear();
    cSearchForm.clear();
    cFilterForm.clear();
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowMaximizeButtonHint);

    auto* layout = new QVBoxLayout(this);
    cntErrogLogObject = new vbizobj(this);
    cntErrogLogObject->setObjectName(QStringLiteral("cntErrogLogObject"));
    layout->addWidget(cntErrogLogObject);
    auto* inner = new QVBoxLayout(cntErrogLogObject);
    pgfErrogLogObject = new QTabWidget(cntErrogLogObject);
    pgfErrogLogObject->setObjectName(QStringLiteral("pgfErrogLogObject"));
    pgfErrogLogObject->addTab(fieldPage(pgfErrogLogObject, kGeneral, std::size(kGeneral)),
                              QStringLiteral("General Info"));
    pgfErrogLogObject->addTab(fieldPage(pgfErrogLogObject, kObject, std::size(kObject)),
                              QStringLiteral("Object Information"));
    for (const FieldPlace& p : kWholePage)
        pgfErrogLogObject->addTab(fieldPage(pgfErrogLogObject, &p, 1),
                                  QString::fromLatin1(p.caption));
    inner->addWidget(pgfErrogLogObject);
    cmdClearErrorLog = new QPushButton(QStringLiteral("Clear Error Log..."), cntErrogLogObject);
    cmdClearErrorLog->setObjectName(QStringLiteral("cmdClearErrorLog"));
    inner->addWidget(cmdClearErrorLog);
    connect(cmdClearErrorLog, &QPushButton::clicked, this, &frmErrorLog::clearErrorLog);
    resize(560, 420);
}

bool frmErrorLog::provides(FormOp op) const {
    switch (op) {
        case FormOp::Search:
        case FormOp::Filter:
        case FormOp::ClearFilter:
        case FormOp::List:
            return false;
        default:
            return cbizobjform::provides(op);
    }
}

bool frmErrorLog::Init() {
    if (!mayManageUsers(app() ? app()->oSecurity() : nullptr) && !(app() && !app()->lsecurity)) {
        messages().messageBox(QString::fromLatin1(kAccessDenied), mb::kStop, applicationName());
        return false;
    }
    if (!cntErrogLogObject->start(
            QStringLiteral("vbizobj"),
            {{QStringLiteral("cdataenvironment"), QStringLiteral("ErrorLogEnvironment")},
             {QStringLiteral("lReadOnly"), true}}))
        return false;
    bindControls();
    return cbizobjform::Init();
}

void frmErrorLog::bindControls() {
    db::Session* data = session();
    if (!data || !data->isOpen(kErrorLogTable)) return;
    db::Cursor* log = &data->cursor(kErrorLogTable);
    for (auto* box : findChildren<txtmdx*>()) {
        box->setControlSource(log,
                              QString::fromLatin1(kErrorLogTable) + "." + box->objectName().mid(3));
        box->setReadOnly(true);
    }
    for (auto* box : findChildren<edtmdx*>()) {
        box->setControlSource(log,
                              QString::fromLatin1(kErrorLogTable) + "." + box->objectName().mid(3));
        box->setReadOnly(true);
    }
    refreshform();
}

void frmErrorLog::clearErrorLog() {
    const QString title = applicationName();
    if (messages().messageBox(getstring(QStringLiteral("CLEARERRORLOG_LOC")),
                              mb::kYesNo + mb::kQuestion, title) != mb::kAnswerYes)
        return;
    db::Session& data = *session();
    detachControls();
    if (data.isOpen(kErrorLogTable)) data.close(kErrorLogTable);
    bool cleared = false;
    try {
        db::Cursor& log = data.use(kErrorLogTable, kErrorLogTable, db::OpenMode::Exclusive);
        log.zap();
        cleared = true;
    } catch (const db::DbError&) {
        cleared = false;
    }
    if (cleared) {
        data.close(kErrorLogTable);
        release();
        return;
    }
    messages().messageBox(getstring(QStringLiteral("ERRORLOGNOTCLEARED_LOC")), mb::kExclamation,
                          title);
    if (!data.isOpen(kErrorLogTable)) data.use(kErrorLogTable, kErrorLogTable);
    bindControls();
}

}  // namespace torq::framework::ui

// The audit trail viewer.
#include "framework/ui/frm_audittrail.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_users.h"
#include "framework/application.h"
#include "framework/audit_values.h"
#include "framework/message_service.h"
#include "framework/security.h"
#include "framework/string_table.h"
#include "framework/ui/bizobj_container.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/mdx_controls.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::framework::ui {

namespace {

constexpr const char* kAlias = "appaudit";
constexpr const char* kCaption = "Audit Trail Information";

struct FieldPlace {
    const char* caption;
    const char* field;
    bool editBox;
};

const FieldPlace kFields[] = {
    {"Table", "ccursor", false},      {"Alias", "malias", true},
    {"Changed By", "cuserid", false}, {"Date/Time", "tchanged", false},
    {"Action", "caction", false},     {"Key Value", "ckeyvalue", false},
};

}  // namespace

frmAuditTrail::frmAuditTrail(const FormContext& context, QVariant*) : cbizobjform(context) {
    setWindowTitle(QString::fromLatin1(kCaption));
    cToolbar = QStringLiteral("tbrreadonly");
    lAddWhenEmptyTable = false;
    auto* layout = new QVBoxLayout(this);
    cntAuditTrailBizObject = new vbizobj(this);
    cntAuditTrailBizObject->setObjectName(QStringLiteral("cntAuditTrailBizObject"));
    layout->addWidget(cntAuditTrailBizObject);
    auto* inner = new QVBoxLayout(cntAuditTrailBizObject);
    auto* fields = new QFormLayout;
    for (const FieldPlace& p : kFields) {
        auto* label = new lblmdx(QString::fromLatin1(p.caption), cntAuditTrailBizObject);
        QWidget* box = p.editBox ? static_cast<QWidget*>(new edtmdx(cntAuditTrailBizObject))
                                 : static_cast<QWidget*>(new txtmdx(cntAuditTrailBizObject));
        box->setObjectName((p.editBox ? QStringLiteral("edt") : QStringLiteral("txt")) +
                           QString::fromLatin1(p.field));
        box->setEnabled(false);
        fields->addRow(label, box);
    }
    inner->addLayout(fields);
    lstAppauditmValues = new QTableWidget(1, 3, cntAuditTrailBizObject);
    lstAppauditmValues->setObjectName(QStringLiteral("lstAppauditmValues"));
    lstAppauditmValues->setHorizontalHeaderLabels(
        {QStringLiteral("Field"), QStringLiteral("Current Value"), QStringLiteral("Prior Value")});
    lstAppauditmValues->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstAppauditmValues->horizontalHeader()->setStretchLastSection(true);
    inner->addWidget(lstAppauditmValues);
    cmdPurge = new QPushButton(QStringLiteral("Purge..."), cntAuditTrailBizObject);
    cmdPurge->setObjectName(QStringLiteral("cmdPurge"));
    inner->addWidget(cmdPurge);
    connect(cmdPurge, &QPushButton::clicked, this, &frmAuditTrail::purge);
    resize(560, 420);
}

bool frmAuditTrail::Init() {
    if (!mayManageUsers(app() ? app()->oSecurity() : nullptr) && !(app() && !app()->lsecurity)) {
        messages().messageBox(QString::fromLatin1(kAccessDenied), mb::kStop, applicationName());
        return false;
    }
    if (!cntAuditTrailBizObject->start(
            QStringLiteral("vbizobj"),
            {{QStringLiteral("cdataenvironment"), QStringLiteral("AuditTrailEnvironment")},
             {QStringLiteral("lReadOnly"), true}}))
        return false;
    setAllowNew(false);
    if (db::Session* data = session(); data && data->isOpen(kAlias)) {
        db::Cursor* audit = &data->cursor(kAlias);
        for (auto* box : findChildren<txtmdx*>())
            box->setControlSource(audit,
                                  QString::fromLatin1(kAlias) + "." + box->objectName().mid(3));
        for (auto* box : findChildren<edtmdx*>())
            box->setControlSource(audit,
                                  QString::fromLatin1(kAlias) + "." + box->objectName().mid(3));
    }
    if (!cbizobjform::Init()) return false;
    refreshValues();
    return true;
}

void frmAuditTrail::refreshform() {
    cbizobjform::refreshform();
    refreshValues();
}

void frmAuditTrail::refreshValues() {
    db::Session* data = session();
    QString stored;
    if (data && data->isOpen(kAlias)) {
        db::Cursor& audit = data->cursor(kAlias);
        if (!audit.eof() && !audit.bof()) stored = QString::fromStdString(audit.text("mvalue"));
    }
    const QList<QStringList> rows = auditValues(stored);
    lstAppauditmValues->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c)
            lstAppauditmValues->setItem(r, c, new QTableWidgetItem(rows[r][c]));
}

QString frmAuditTrail::purgeTitle() {
    return QString::fromLatin1(kCaption) + QStringLiteral(" - Purge Conditions");
}

void frmAuditTrail::purge() {
    const QString title = applicationName();
    const csecurity* security = app() ? app()->oSecurity() : nullptr;
    if (app() && app()->lsecurity && !(security && security->lAdministrator())) {
        messages().messageBox(QString::fromLatin1(kAccessDenied), mb::kStop, title);
        return;
    }
    QVariant condition = purgeTitle();
    const QVariant answer = DoForm(context(), QStringLiteral("frmQVXQuery"), condition);
    if (answer.typeId() != QMetaType::QString) return;
    const QString expression = answer.toString().trimmed();
    if (expression.isEmpty()) return;
    const long long count = countAuditRows(*context().location, expression);
    if (messages().messageBox(
            QString::number(count) + getstring(QStringLiteral("PURGERECORDS_LOC")),
            mb::kYesNo + mb::kQuestion, title) != mb::kAnswerYes)
        return;
    const PurgeResult result = purgeAuditRows(*context().location, expression);
    if (result.locked > 0)
        messages().messageBox(
            QString::number(result.locked) + getstring(QStringLiteral("COULDNOTPROCESS_LOC")),
            mb::kExclamation, title);
    requery();
}

}  // namespace torq::framework::ui

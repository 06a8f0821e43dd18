// The about box.
#include "framework/ui/frm_about.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/string_table.h"

namespace torq::framework::ui {

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QFrame* line(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

}  // namespace

QString systemUserName() {
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString name = qEnvironmentVariable(variable).trimmed();
        if (!name.isEmpty()) return name;
    }
    return QString();
}

frmQVXAppAbout::frmQVXAppAbout(const FormContext& context, QVariant*) : cbasemodalform(context) {
    setWindowTitle(getstring(QStringLiteral("ABOUT_LOC")) + QLatin1Char(' ') +
                   getstring(QStringLiteral("APPNAME_LOC"), kAppInclTable));
    lblName = label(this, "lblName",
                    getstring(QStringLiteral("APPNAME_LOC"), kAppInclTable) + QLatin1Char(' ') +
                        getstring(QStringLiteral("VERSION_LOC"), kAppInclTable));
    lblCompany =
        label(this, "lblCompany", getstring(QStringLiteral("COMPANYNAME_LOC"), kAppInclTable));
    lblUserName = label(this, "lblUserName", systemUserName());
    lblOrganization = label(this, "lblOrganization", QString());
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblName);
    layout->addWidget(lblCompany);
    layout->addWidget(line(this));
    layout->addWidget(label(this, "lblLicensed", QStringLiteral("This product is licensed to:")));
    layout->addWidget(lblUserName);
    layout->addWidget(lblOrganization);
    layout->addWidget(line(this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);
    setFixedHeight(175);
    connect(cmdOK, &QPushButton::clicked, this, [this] { release(); });
}

}  // namespace torq::framework::ui

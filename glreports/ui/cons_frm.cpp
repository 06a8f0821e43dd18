// The company chooser of the consolidated reports.
#include "glreports/ui/cons_frm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "glreports/consolidation.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "shell/company_setup.h"
#include "shell/ui/report_window.h"

namespace torq::glreports::ui {

using namespace framework::ui;

cons_frm::cons_frm(const FormContext& context, QVariant* argument) : cbaseform(context) {
    shell::ui::setUpReportWindow(*this, "cons_frm", "Consolidate Companies");
    if (argument && argument->canConvert<QString>()) given_ = argument->toString();
    setRetVal(given_);

    auto* group = new QGroupBox("Select the companies to consolidate:", this);
    auto* grid = new QGridLayout(group);
    for (int n = 0; n < kLocations; ++n) {
        auto* box =
            new ccheckbox(QString::fromStdString("Company " + locationNumeral(n + 1)), group);
        box->setObjectName(QString("Check%1").arg(n + 1));
        auto* label = new clabel(QString(), group);
        label->setObjectName(QString("lblLocation%1").arg(n + 1));
        chkLocation[size_t(n)] = box;
        lblLocation[size_t(n)] = label;
        grid->addWidget(box, n, 0);
        grid->addWidget(label, n, 1);
    }
    grid->setColumnStretch(1, 1);
    cmdOK = new ccommandbutton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    connect(cmdOK, &QPushButton::clicked, this, [this] { clickOK(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { clickCancel(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(group);
    main->addLayout(buttons);
    for (int n = 0; n + 1 < kLocations; ++n)
        setTabOrder(chkLocation[size_t(n)], chkLocation[size_t(n + 1)]);
    setTabOrder(chkLocation[kLocations - 1], cmdOK);
    setTabOrder(cmdOK, cmdCancel);
}

bool cons_frm::Init() {
    if (!cbaseform::Init() || !session()) return false;
    db::Session& data = *session();
    const shell::LocationList list = shell::readLocationList(data);
    const db::Installation& installation = data.location().installation();
    for (int n = 0; n < kLocations; ++n) {
        const QString path = list.paths[size_t(n)].trimmed();
        const QString name = list.names[size_t(n)].trimmed();
        const bool usable = !path.isEmpty() && shell::holdsCompany(installation, path);
        ccheckbox* box = chkLocation[size_t(n)];
        box->setEnabled(usable);
        box->setChecked(usable && locationChosen(given_.toStdString(), n + 1));
        QString text = name.isEmpty() ? path : name;
        if (path.isEmpty())
            text = "(not set up)";
        else if (!usable)
            text += " (holds no company)";
        lblLocation[size_t(n)]->setText(text);
        box->setAccessibleName(box->text() + " " + text);
    }
    for (ccheckbox* box : chkLocation)
        if (box->isEnabled()) {
            box->setFocus();
            break;
        }
    return true;
}

void cons_frm::clickOK() {
    std::array<bool, kLocations> ticked{};
    for (int n = 0; n < kLocations; ++n)
        ticked[size_t(n)] =
            chkLocation[size_t(n)]->isEnabled() && chkLocation[size_t(n)]->isChecked();
    setRetVal(QString::fromStdString(locationListOf(ticked)));
    release();
}

void cons_frm::clickCancel() {
    setRetVal(given_);
    release();
}

void registerConsFrmForm(FormRegistry& forms) {
    forms.add<cons_frm>("misc/cons_frm");
    // The trial balance and the statements pass the locations chosen so
    // far: none at their first Consolidate. Both register the chooser.
    if (forms.openingsOf("misc/cons_frm").isEmpty())
        forms.opening("misc/cons_frm", "misc/gl400, misc/gl500: no location chosen yet",
                      QVariant(QString()));
}

}  // namespace torq::glreports::ui

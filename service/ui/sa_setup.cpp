// The service sales analysis selection screen.
#include "service/ui/sa_setup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/form_registry.h"
#include "platform/db/session.h"
#include "service/ui/panel_heading.h"
#include "service/ui/ro_history_forms.h"
#include "shell/fmt_date.h"
#include "shell/screen_registry.h"

namespace torq::service::ui {

namespace {

std::string s(const QString& text) {
    return text.trimmed().toStdString();
}

int typeOf(const QVariant* argument) {
    if (!argument) return 0;
    bool ok = false;
    const int n = argument->toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

SA_SETUP::SA_SETUP(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context), reportType(typeOf(argument)) {
    setModalForm(true);
    lAutoCenter = true;
    auto* root = new QVBoxLayout(this);
    lblHeading = screenHeading(QString());
    lblHeading->setObjectName("lblHeading");
    root->addWidget(lblHeading);
    auto* dates = new QGroupBox("R.O. Closed Date");
    auto* dateRow = new QHBoxLayout(dates);
    txtDate1 = new QLineEdit;
    txtDate1->setObjectName("txtDate1");
    txtDate2 = new QLineEdit;
    txtDate2->setObjectName("txtDate2");
    dateRow->addWidget(new QLabel("From"));
    dateRow->addWidget(txtDate1);
    dateRow->addWidget(new QLabel("To"));
    dateRow->addWidget(txtDate2);
    root->addWidget(dates);
    QVBoxLayout* panelRows =
        addControlPanel(root, "Change the appropriate boxes for the items you wish to execute");
    auto* buttons = new QHBoxLayout;
    cmdPreview = new QPushButton("Preview");
    cmdPrint = new QPushButton("Print");
    cmdExit = new QPushButton("Exit");
    for (QPushButton* b : {cmdPreview, cmdPrint, cmdExit}) buttons->addWidget(b);
    panelRows->addLayout(buttons);

    connect(cmdPreview, &QPushButton::clicked, this, [this] { preview(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });

    output = [this, out = reportOutput(this)](const std::string& layout, bool toPreview) {
        out(layout, kSaDetail, toPreview);
    };
}

bool SA_SETUP::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    setWindowTitle(app()->globals().gcdealername.trimmed());
    lblHeading->setText(QString::fromStdString(saHeading(reportType)));
    const DateFormat format = session()->settings().dateFormat;
    txtDate1->setText(framework::ui::dateEntryText(shell::fmt_date(2), format, true));
    txtDate2->setText(framework::ui::dateEntryText(shell::fmt_date(3), format, true));
    return true;
}

Date SA_SETUP::dateOf(const QLineEdit* box) {
    return framework::ui::readDateEntry(box->text().trimmed(), session()->settings().dateFormat)
        .date.value_or(Date());
}

SaRequest SA_SETUP::request() {
    const framework::AppGlobals& g = app()->globals();
    SaRequest r;
    r.reportType = saType(reportType);
    r.from = dateOf(txtDate1);
    r.to = dateOf(txtDate2);
    r.company = s(g.gcdealercode);
    r.dealerName = s(g.gcdealername);
    r.address = s(g.gcaddress);
    r.country = s(g.gccountry);
    r.dateFormat = session()->settings().dateFormat;
    return r;
}

void SA_SETUP::run(bool toPreview) {
    const SaRequest r = request();
    if (r.to < r.from) return;
    db::Session& data = *session();
    const ProgressText progress = [this](const std::string& text, int) {
        messages().notice(QString::fromStdString(text), 0);
    };
    try {
        const SaResult result =
            r.reportType == kSaOperationCode ? sa200(data, r, progress) : sa100(data, r, progress);
        if (result.groups > 0) output(result.layout, toPreview);
    } catch (...) {
        closeSalesAnalysis(data);
        throw;
    }
    closeSalesAnalysis(data);
    release();
}

void SA_SETUP::preview() {
    run(true);
}

void SA_SETUP::print() {
    run(false);
}

void registerSalesAnalysisForms(framework::ui::FormRegistry& forms) {
    forms.add<SA_SETUP>("misc/sa_setup");
    for (int type = 0; type <= 6; ++type)
        forms.add(
            QString("misc/sa_setup%1").arg(type),
            [type](const framework::ui::FormContext& c, QVariant*) -> framework::ui::cbaseform* {
                QVariant argument{type};
                return new SA_SETUP(c, &argument);
            });
}

void addSalesAnalysisScreens(shell::ScreenRegistry& screens) {
    for (int type = 0; type <= 6; ++type)
        screens.add({"Service", QString::fromStdString(saHeading(type)), 0,
                     QString("misc/sa_setup%1").arg(type)});
}

}  // namespace torq::service::ui

// The credit-request forms.
#include "shell/ui/cnt100.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"

namespace torq::shell::ui {

namespace {

using framework::ui::ccommandbutton;
using framework::ui::clabel;

report::Layout loadLayout(const framework::ui::FormContext& context, const QString& name) {
    return report::LayoutStore(framework::layoutFolders(context.location)).load(name.toStdString());
}

ccommandbutton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new ccommandbutton(caption, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

QString creditRequestLayout(const QVariant* argument) {
    const bool company =
        argument && argument->toString().trimmed().compare("COMPANY", Qt::CaseInsensitive) == 0;
    return company ? "CR100" : "CR101";
}

cnt100::cnt100(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context), layout_(creditRequestLayout(argument)) {
    setModalForm(true);
    if (context.app) setWindowTitle(context.app->globals().gcdealername);
    auto* heading = new clabel("Control Panel", this);
    heading->setObjectName("lblHeading");
    auto* title = new clabel("Consumer and/or Company Credit Request", this);
    title->setObjectName("lblTitle");
    auto* warning = new clabel("WARNING:", this);
    warning->setObjectName("lblWarning");
    auto* fax = new clabel("Fax option requires WinFax Software", this);
    fax->setObjectName("lblFaxWarning");
    print_ = button(this, "cmdPrint", "Print");
    preview_ = button(this, "cmdPreview", "Preview");
    fax_ = button(this, "cmdFax", "Fax");
    cancel_ = button(this, "cmdCancel", "Cancel");
    connect(print_, &QPushButton::clicked, this, [this] { run(true); });
    connect(preview_, &QPushButton::clicked, this, [this] { run(false); });
    connect(fax_, &QPushButton::clicked, this, [this] { release(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { release(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(title);
    auto* note = new QHBoxLayout;
    note->addWidget(warning);
    note->addWidget(fax);
    note->addStretch();
    layout->addLayout(note);
    auto* buttons = new QHBoxLayout;
    for (ccommandbutton* b : {print_, preview_, fax_, cancel_}) buttons->addWidget(b);
    layout->addLayout(buttons);
}

void cnt100::run(bool toPrinter) {
    db::Session& data = *session();
    {
        // de001 goes with the page, whatever the report does.
        struct CloseOnExit {
            db::Session& data;
            ~CloseOnExit() {
                if (data.isOpen("de001")) data.close("de001");
            }
        } closing{data};
        const report::Layout layout = loadLayout(context(), layout_);
        data.use("de001", "de001", db::OpenMode::Shared).goTop();
        report::SessionData rows(data, "de001");
        report::OutputRequest request;
        request.destination =
            toPrinter ? report::Destination::Printer : report::Destination::Preview;
        report::runReport(layout, rows, request);
    }
    release();
}

void previewCreditForm(const framework::ui::FormContext& context, const QString& name) {
    const report::Layout layout = loadLayout(context, name);
    // One row without fields: one page of the form.
    report::MemoryData page({report::MemoryTable{"page", {}, {{}}}}, "page");
    report::OutputRequest request;
    request.destination = report::Destination::Preview;
    report::runReport(layout, page, request);
}

void registerCreditForms(framework::ui::FormRegistry& registry) {
    registry.add<cnt100>("misc/cnt100");
    for (const char* name : {"CNT100", "CNT200", "CNT300"}) {
        const QString program = QString("progs/") + QString(name).toLower();
        registry.addProgram(program, [name](const framework::ui::FormContext& context) {
            previewCreditForm(context, name);
        });
    }
}

}  // namespace torq::shell::ui

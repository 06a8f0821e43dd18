// The shared pieces of the T4 screens.
#include "payroll/ui/t4_form_layout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "payroll/t4_amounts.h"
#include "payroll/ui/pay_run_layout.h"
#include "payroll/ui/payroll_report_preview.h"
#include "payroll/ui/payroll_rights.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using namespace framework::ui;

void addT4Heading(QVBoxLayout* layout, QWidget* parent, const QString& title) {
    layout->addWidget(headingLabel(parent, "Control Panel"));
    auto* hint = new clabel("Select the item you wish to report on.", parent);
    hint->setObjectName("lblHint");
    layout->addWidget(hint);
    auto* caption = new clabel(title, parent);
    caption->setObjectName("lblTitle");
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
}

cspinner* t4YearSpinner(QWidget* parent) {
    auto* spinner = new cspinner(parent);
    spinner->setObjectName("spnYr");
    spinner->setAccessibleName("Calendar year");
    spinner->setDecimals(0);
    spinner->setRange(kFirstT4Year, kLastT4Year);
    spinner->setValue(defaultT4Year(Date::today()));
    return spinner;
}

int yearOf(const cspinner* spinner) {
    return int(spinner->value());
}

T4BottomRow t4BottomRow(QWidget* parent) {
    T4BottomRow row;
    row.chkXLS = new ccheckbox(".XLS File", parent);
    row.chkXLS->setObjectName("chkXLS");
    row.chkPDF = new ccheckbox(".PDF File", parent);
    row.chkPDF->setObjectName("chkPDF");
    for (ccheckbox* b : {row.chkXLS, row.chkPDF}) b->setEnabled(false);
    row.cmdOK = new ccommandbutton("OK", parent);
    row.cmdOK->setObjectName("cmdOK");
    row.cmdCancel = new ccommandbutton("Cancel", parent);
    row.cmdCancel->setObjectName("cmdCancel");
    for (ccommandbutton* b : {row.cmdOK, row.cmdCancel}) b->setAutoDefault(false);
    row.layout = new QHBoxLayout;
    row.layout->addWidget(row.chkXLS);
    row.layout->addWidget(row.chkPDF);
    row.layout->addStretch();
    row.layout->addWidget(row.cmdOK);
    row.layout->addWidget(row.cmdCancel);
    return row;
}

T4YearForm::T4YearForm(const FormContext& context, const char* name, const QString& title,
                       const QString& prompt)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName(name);
    setWindowTitle(title);
    layout_ = new QVBoxLayout(this);
    addT4Heading(layout_, this, title);
    spnYr = t4YearSpinner(this);
    auto* label = new clabel(prompt, this);
    label->setBuddy(spnYr);
    auto* year = new QHBoxLayout;
    year->addWidget(label);
    year->addWidget(spnYr);
    year->addStretch();
    layout_->addLayout(year);
    lastInTab_ = spnYr;
}

void T4YearForm::addRow(QWidget* first, QHBoxLayout* row) {
    row->addStretch();
    layout_->addLayout(row);
    setTabOrder(lastInTab_, first);
    lastInTab_ = first;
}

void T4YearForm::finish() {
    const T4BottomRow bottom = t4BottomRow(this);
    chkXLS = bottom.chkXLS;
    chkPDF = bottom.chkPDF;
    cmdOK = bottom.cmdOK;
    cmdCancel = bottom.cmdCancel;
    layout_->addLayout(bottom.layout);
    setTabOrder(lastInTab_, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] { run(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

bool T4YearForm::Init() {
    if (!openedForPayrollManager(*this, windowTitle())) return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    setWindowTitle(g.gcdealername);
    company_ = utf8::trimmed(g.gcdealercode.toStdString());
    spnYr->setFocus();
    return true;
}

const char* previewT4Listing(db::Session& session, const char* layout, const ListingHeader& header,
                             const std::vector<RegisterLine>& lines, int width) {
    report::OutputRequest output;
    output.destination = report::Destination::Preview;
    if (lines.empty()) return outputWord(output, report::OutputResult::Empty);
    struct Closer {
        db::Session& data;
        ~Closer() {
            for (const char* alias : {"header1", "rept"})
                if (data.isOpen(alias)) data.close(alias);
        }
    } closer{session};
    fillListingHeader(session, header);
    fillRegisterCursor(session, "rept", width, lines);
    const report::LayoutStore layouts(framework::layoutFolders(&session.location()));
    const report::Layout loaded = layouts.load(layout);
    session.select("rept");
    report::SessionData rows(session, "rept");
    return outputWord(output, report::runReport(loaded, rows, output));
}

}  // namespace torq::payroll::ui

// The payable analysis by G/L account's selection screen.
#include "payables/ui/pa700_frm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "payables/pa700.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "shell/screen_registry.h"
#include "shell/ui/control_panel.h"

namespace torq::payables::ui {

using namespace framework::ui;

namespace {

}  // namespace

// Builds the selection screen and turns its boxes into one analysis request. The constructor lays
// out the controls and hooks both date boxes to checkfield; Init then needs the application and a
// session, and gives the supplier list its readers. Preview checks the dates, fills the request
// and hands pa700 a callback that prints the rows, after which the form releases itself. The two
// functions at the end tie the form to the key under which the menu opens it.
pa700frm::pa700frm(const FormContext& context, QVariant*) : cbaseform(context) {
    shell::ui::makeControlPanelWindow(*this, "pa700");
    // Takes and returns the widget with its own type, so a control can be created, named and
    // assigned in one expression.
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(shell::ui::controlPanelHead(this, "picturg.bmp",
                                                  "Payable Analysis by G/L Account"));

    auto* grid = new QGridLayout;
    txtStart = named(new ctextbox(this), "txtStart");
    txtEnd = named(new ctextbox(this), "txtEnd");
    for (ctextbox* b : {txtStart, txtEnd}) {
        b->setValueType(Type::Date);
        b->setCentury(true);
        b->setValue(Value::date(Date()));
        // The check always answers true: a wrong date is dealt with by checkfield blanking the
        // box, not by refusing the value here.
        b->valid = [this](ctextbox& box) {
            checkfield(&box);
            return true;
        };
    }
    cmbSupplierCode = named(new ccombobox(this), "cmbSupplierCode");
    cmbSupplierCode->setColumnCount(2);
    chkControlNo =
        named(new ccheckbox("Control# = Supplier's Invoice Number", this), "chkControlNo");
    // With click focus the option is reached by mouse, and Tab passes over it.
    keepOutOfTabOrder(chkControlNo, Qt::ClickFocus);
    grid->addWidget(new clabel("Invoice Date", this), 0, 0);
    grid->addWidget(new clabel("Starting", this), 0, 1);
    grid->addWidget(txtStart, 0, 2);
    grid->addWidget(new clabel("Ending", this), 1, 1);
    grid->addWidget(txtEnd, 1, 2);
    grid->addWidget(new clabel("Supplier Code", this), 2, 0, 1, 2);
    grid->addWidget(cmbSupplierCode, 2, 2);
    grid->addWidget(new clabel("Print-Out Options:", this), 3, 0, 1, 2);
    grid->addWidget(chkControlNo, 3, 2);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdPrint = named(new ccommandbutton("Preview", this), "cmdPrint");
    cmdExit = named(new ccommandbutton("Cancel", this), "cmdExit");
    for (ccommandbutton* b : {cmdPrint, cmdExit}) {
        // In a Qt dialog an auto-default button can answer Enter; with this off, Enter in a date
        // box does not start the preview.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool pa700frm::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    // Both pointers are tested before the base class runs, since the readers below and
    // cmdPrint_click use them without a further test.
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    setWindowTitle(application->globals().gcdealername);
    // The suppliers, read when the list is first wanted.
    const std::string company = toStd(application->globals().gcdealercode);
    // The readers outlive this method, so they hold their own copy of the company code and the
    // session pointer; the session must stay open as long as the list can ask for rows.
    framework::ui::ccombobox::RowReader suppliers;
    suppliers.all = [data, company] {
        QList<QStringList> rows;
        for (const AnalysisSupplier& s : vendor_table(*data, company))
            rows << QStringList{toQt(s.code), toQt(s.name)};
        return rows;
    };
    // Looks up a single code without reading the whole table; a code that is not found gives no
    // row.
    suppliers.one = [data, company](const QString& code) -> std::optional<QStringList> {
        const auto s = vendor_row(*data, company, toStd(code));
        if (!s) return std::nullopt;
        return QStringList{toQt(s->code), toQt(s->name)};
    };
    cmbSupplierCode->setRowReader(suppliers);
    // Starts with no supplier selected.
    cmbSupplierCode->setCurrentIndex(-1);
    txtStart->setFocus();
    return true;
}

// Equal dates pass. With Ending at 31 January, leaving Starting at 1 February blanks Starting;
// leaving Ending with the same pair blanks Ending instead.
void pa700frm::checkfield(ctextbox* field) {
    const Date start = boxDate(txtStart), end = boxDate(txtEnd);
    ctextbox* blanked = nullptr;
    if (field == txtStart && !end.isEmpty() && start > end) blanked = txtStart;
    if (field == txtEnd && !start.isEmpty() && end < start) blanked = txtEnd;
    if (!blanked) return;
    blanked->setValue(Value::date(Date()));
    // The focus is moved once control is back in the event loop, because the box is still being
    // left while this runs. Naming the box as context drops the call if it is destroyed first.
    QTimer::singleShot(0, blanked, [blanked] { blanked->setFocus(); });
}

bool pa700frm::cmdPrint_click() {
    const Date start = boxDate(txtStart), end = boxDate(txtEnd);
    // True when exactly one date is filled; nothing has been built or run yet, so lastResult keeps
    // its earlier value.
    if (start.isEmpty() != end.isEmpty()) return false;
    const framework::AppGlobals& g = app()->globals();
    AnalysisRequest request;
    // After the test above both dates are filled or both empty, so looking at the starting one is
    // enough.
    request.history = !start.isEmpty();
    request.start = start;
    request.end = end;
    request.supplier = toStd(cmbSupplierCode->value().trimmed());
    request.controlNo = chkControlNo->isChecked();
    const AnalysisCompany company{toStd(g.gcdealercode), toStd(g.gcdealername), toStd(g.gcaddress)};
    const std::vector<std::filesystem::path> folders = framework::layoutFolders(context().location);
    // The callback receives the layout name and the alias of the rows from pa700, loads that
    // layout from the program's layout folders and runs the report over the alias.
    lastResult = pa700(*session(), company, request,
                       [&](db::Session& s, const std::string& layout, const std::string& alias) {
                           const report::Layout loaded = report::LayoutStore(folders).load(layout);
                           report::SessionData rows(s, alias);
                           report::runReport(loaded, rows, {});
                       });
    release();
    return true;
}

void registerPayableAnalysis(FormRegistry& forms) {
    // The same key must stand as formClass in the menu entry below, or the menu would ask for a
    // form that is not registered.
    forms.add<pa700frm>("misc/pa700");
}

void addPayableAnalysisScreen(shell::ScreenRegistry& screens) {
    screens.add({.group = "Accounting",
                 .caption = "Payable Analysis by G/L Account",
                 .formClass = "misc/pa700"});
}

}  // namespace torq::payables::ui

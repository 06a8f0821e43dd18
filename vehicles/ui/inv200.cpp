// The wholesale invoice print screen: the number box and its check, the
// search, and the two kinds of invoice.
#include "vehicles/ui/inv200.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "vehicles/ui/ve_srch.h"
#include "vehicles/wholesale_invoice.h"

namespace torq::vehicles::ui {

using namespace framework::ui;

namespace {

// Prints one wholesale invoice chosen by number. The number box is checked whenever it loses the
// focus, and search() can fill it from the search form. ok() then builds the invoice cursors and
// sends them through run(), to the printer for the pre-printed form or to a preview for the plain
// one. Init() must have succeeded first, because it sets the company, name and country that the
// check and both builders use. The work cursors are closed when ok() ends.
constexpr int kNumberWidth = 15;

// Loads the named layout from the folders that belong to the data's location and runs it over the
// detail cursor. That cursor must already be built and open under the given alias.
void run(db::Session& data, const std::string& layoutName, const char* detail,
         report::Destination destination) {
    const report::LayoutStore layouts(framework::layoutFolders(&data.location()));
    const report::Layout layout = layouts.load(layoutName);
    data.select(detail);
    report::SessionData rows(data, detail);
    report::OutputRequest request;
    request.destination = destination;
    report::runReport(layout, rows, request);
}

}  // namespace

INV200::INV200(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setObjectName("frmINV200");
    lAutoCenter = true;
    lSavePosition = false;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new clabel("Control Panel", this));
    auto* note = new ctextbox(this);
    note->setReadOnly(true);
    note->setText("Check off the appropriate boxes for the items you wish to clear and/or update");
    note->setCursorPosition(0);
    layout->addWidget(note);
    layout->addWidget(new clabel("Wholesale Invoice {Print}", this));
    auto* number = new QHBoxLayout;
    number->addWidget(new clabel("Wholesale Invoice No.", this));
    number->addWidget(new clabel("Invoice Number", this));
    txtInvoice = new ctextbox(this);
    txtInvoice->setObjectName("txtInvoice");
    txtInvoice->setMaxLength(kNumberWidth);
    // Routes the box's events through eventFilter(), where leaving the box triggers the number
    // check.
    txtInvoice->installEventFilter(this);
    number->addWidget(txtInvoice);
    cmdSearch = new ccommandbutton("Search Function", this);
    cmdSearch->setObjectName("cmdSearch");
    cmdSearch->setAutoDefault(false);
    number->addWidget(cmdSearch);
    layout->addLayout(number);
    for (const char* t :
         {"Invoice No. must be assigned in", "Customer Master File", "for each Vehicle (V.I.N.)"})
        layout->addWidget(new clabel(t, this));
    layout->addWidget(new clabel("Pre-Printed Form Selection", this));
    chkPrePrinted = new ccheckbox("Wholesale Buyer's Car", this);
    chkPrePrinted->setObjectName("chkPrePrinted");
    chkPrePrinted->setChecked(true);
    layout->addWidget(chkPrePrinted);
    layout->addWidget(new clabel("Order and Agreement", this));
    auto* buttons = new QHBoxLayout;
    cmdOK = new ccommandbutton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    for (ccommandbutton* b : {cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { search(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

// Returns false without an application, a session or a successful base Init(), and leaves the
// company fields unset in that case.
bool INV200::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    company_ = toStd(g.gcdealercode);
    name_ = toStd(g.gcdealername);
    country_ = toStd(g.gccountry);
    setWindowTitle(g.gcdealername);
    data->setDeleted(true);
    txtInvoice->setFocus();
    return true;
}

bool INV200::eventFilter(QObject* watched, QEvent* event) {
    // The box finishes its own handling of leaving first; the check then
    // runs at once, before a click on "OK" that took the focus is handled.
    if (watched == txtInvoice && event->type() == QEvent::FocusOut) {
        // Calling event() directly does not pass through the event filters again, so this cannot
        // recurse. The cast is needed because event() is public in QObject but protected in the
        // widget classes.
        static_cast<QObject*>(txtInvoice)->event(event);
        checkNumber();
        // The box has already handled the event, so it must not be delivered a second time.
        return true;
    }
    return cbaseform::eventFilter(watched, event);
}

// Replaces an unknown number with 15 spaces. ok() trims the text before testing it, so such a box
// counts as empty and nothing is printed.
void INV200::checkNumber() {
    if (!invoiceNumberExists(*session(), company_, toStd(txtInvoice->text())))
        txtInvoice->setText(QString(kNumberWidth, ' '));
}

void INV200::search() {
    // The form is made transparent, not hidden, because hiding a modal Qt dialog ends its modal
    // loop.
    setWindowOpacity(0.0);
    const QString chosen = DoForm(context(), "misc/ve_srch").toString();
    setWindowOpacity(1.0);
    // A blank result keeps the number already in the box. A chosen "W123" is padded with 11 spaces
    // to the full width of 15.
    if (!chosen.trimmed().isEmpty()) txtInvoice->setText(chosen.leftJustified(kNumberWidth));
}

void INV200::ok() {
    const std::string number = toStd(txtInvoice->text());
    if (QString::fromStdString(number).trimmed().isEmpty()) return;
    // The destructor closes the cursors on each way out from here, exceptions included. It uses
    // the form after release() has been called, so the form must still exist until ok() returns.
    struct Cursors {
        INV200& form;
        ~Cursors() { form.closeCursors(); }
    } cursors{*this};
    if (chkPrePrinted->isChecked())
        printForm(number);
    else
        printPlain(number);
    release();
}

void INV200::printPlain(const std::string& number) {
    db::Session& data = *session();
    buildInvoiceHeader(data, {company_, name_, country_});
    // With no invoice rows nothing is previewed, yet ok() still releases the form afterwards.
    if (buildPlainInvoice(data, company_, number) == 0) return;
    const std::string layout = plainInvoiceLayout(country_);
    // An empty layout name means there is no plain invoice to show for this country.
    if (layout.empty()) return;
    run(data, layout, "Inventory_Report", report::Destination::Preview);
}

void INV200::printForm(const std::string& number) {
    db::Session& data = *session();
    const InvoiceCompany company{company_, name_, country_};
    buildInvoiceHeader(data, company);
    buildFormInvoice(data, company, number, Date::today());
    // Only these two countries get the form. For others the cursors are built but nothing is
    // printed, and ok() closes them.
    if (country_ != "CAN" && country_ != "USA") return;
    run(data, "PS3010", "topofform", report::Destination::Printer);
}

// Tests each alias first, since the plain and the form invoice go through different builders and a
// run may end early.
void INV200::closeCursors() {
    db::Session* data = session();
    if (!data) return;
    for (const char* alias : {"header1", "Inventory_Report", "topofform", "rept"})
        if (data->isOpen(alias)) data->close(alias);
}

// The second name must match the one search() passes to DoForm().
void registerInv200Forms(FormRegistry& forms) {
    forms.add<INV200>("misc/inv200");
    forms.add<VE_SRCH>("misc/ve_srch");
}

}  // namespace torq::vehicles::ui

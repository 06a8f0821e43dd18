// The invoice copies screen: range, selection boxes, look-ups and "OK".
#include "service/ui/oe300.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/control_names.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "service/opened_table.h"
#include "service/repair_orders.h"
#include "service/ui/panel_heading.h"
#include "shell/fmt_date.h"

namespace torq::service::ui {

namespace {

// Box text without surrounding blanks, as UTF-8. A box holding only spaces therefore counts as
// empty in request().
std::string s(const QString& text) {
    return text.trimmed().toStdString();
}

}  // namespace

frm_oe300::frm_oe300(const framework::ui::FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    // Set here and read only in ok(), so a caller can put another preview in its place between
    // construction and the OK click.
    preview = reportPreview(this);
}

bool frm_oe300::Init() {
    // The rest of the class uses app() and session() without testing them again, so this refusal
    // is what allows those uses.
    if (!cbaseform::Init() || !app() || !session()) return false;
    setWindowTitle(app()->globals().gcdealername.trimmed());
    buildLayout();
    // The defaults are written in the session's date format because dateOf reads the boxes back
    // with that same format.
    const DateFormat format = session()->settings().dateFormat;
    txtStart->setText(framework::ui::dateEntryText(shell::fmt_date(0), format, true));
    txtEnd->setText(framework::ui::dateEntryText(shell::fmt_date(1), format, true));
    return true;
}

void frm_oe300::buildLayout() {
    auto* root = new QVBoxLayout(this);
    root->addWidget(screenHeading("Invoice Copies"));

    auto* dates = new QGroupBox("R.O. Closed Date");
    auto* dateRow = new QGridLayout(dates);
    txtStart = new QLineEdit;
    txtStart->setObjectName("txtStart");
    txtEnd = new QLineEdit;
    txtEnd->setObjectName("txtEnd");
    dateRow->addWidget(new QLabel("Starting"), 0, 0);
    dateRow->addWidget(txtStart, 0, 1);
    dateRow->addWidget(new QLabel("Ending"), 1, 0);
    dateRow->addWidget(txtEnd, 1, 1);
    root->addWidget(dates);

    auto* select = new QGroupBox("Select, if required");
    auto* grid = new QGridLayout(select);
    txtVin = new QLineEdit;
    txtVin->setObjectName("txtVin");
    txtVin->setMaxLength(17);
    cmdVin = new QPushButton("...");
    cmdVin->setObjectName("cmdVin");
    txtCompany = new QLineEdit;
    txtCompany->setObjectName("txtCompany");
    txtCompany->setMaxLength(45);
    txtCompany->setMinimumWidth(300);
    cmdCompany = new QPushButton("...");
    cmdCompany->setObjectName("cmdCompany");
    cmbType = new QComboBox;
    cmbType->setObjectName("cmbType");
    // The list shows code and text together, while the bare code is kept as the item's data.
    // request() reads the data, so the wording can change without affecting the selection.
    for (const auto& [code, text] : copyDocumentTypes())
        cmbType->addItem(toQt(code + "  " + text), toQt(code));
    // Qt selects the first item added to an empty combo box. Going back to -1 leaves no type
    // chosen, which request() passes on as an empty type.
    cmbType->setCurrentIndex(-1);
    grid->addWidget(new QLabel(" V.I.N. "), 0, 0);
    grid->addWidget(txtVin, 0, 1);
    grid->addWidget(cmdVin, 0, 2);
    grid->addWidget(new QLabel(" Company Name "), 1, 0);
    grid->addWidget(txtCompany, 1, 1);
    grid->addWidget(cmdCompany, 1, 2);
    grid->addWidget(new QLabel("RO Type"), 2, 0);
    grid->addWidget(cmbType, 2, 1);
    for (QPushButton* b : {cmdVin, cmdCompany}) {
        b->setToolTip("Search");
        b->setFixedWidth(32);
    }
    // The Tab key passes over the selection boxes.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtVin, cmdVin, txtCompany, cmdCompany, cmbType})
        framework::ui::keepOutOfTabOrder(w, Qt::ClickFocus);
    root->addWidget(select);

    QVBoxLayout* panelRows = addControlPanel(
        root, "Check off the appropriate boxes for the items you wish to clear and/or update");
    auto* buttons = new QHBoxLayout;
    cmdOk = new QPushButton("OK");
    cmdOk->setObjectName("cmdOk");
    cmdCancel = new QPushButton("Cancel");
    cmdCancel->setObjectName("cmdCancel");
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    panelRows->addLayout(buttons);

    connect(cmdVin, &QPushButton::clicked, this, &frm_oe300::searchVin);
    connect(cmdCompany, &QPushButton::clicked, this, &frm_oe300::searchCompany);
    connect(cmdOk, &QPushButton::clicked, this, &frm_oe300::ok);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

// Runs the customer search as a form of its own, then finds the chosen customer in cu001 and
// returns the one field asked for. The result is empty when the search was left without a choice
// or when no row has the key.
std::optional<std::string> frm_oe300::lookUp(const char* field) {
    QString answer;
    QVariant mode(QStringLiteral("OTHER"));
    // The lambda writes the form's result into the local answer by reference, and the next line
    // tests it.
    stepAside([&] { answer = DoForm(context(), "misc/cu_srch2", mode).toString(); });
    if (answer.trimmed().isEmpty() || answer == "EXIT") return std::nullopt;
    // The key is the company part followed by the customer part of width 17. Both go through
    // keyPart so that they line up with the index.
    const std::string company = keyPart(s(app()->globals().gcdealercode), kCompanyWidth);
    OpenedTable cu001(*session(), "cu001", "oe300_cu001");
    session()->setDeleted(true);
    // The seek below works on the active order, so CU001E has to be chosen first.
    cu001->setOrder("CU001E");
    if (!cu001->seek(company + keyPart(s(answer), 17))) return std::nullopt;
    return cu001->text(field);
}

// The box changes only when a customer was found. Leaving the search keeps what was typed.
void frm_oe300::searchVin() {
    if (const auto vin = lookUp("cu101")) txtVin->setText(toQt(*vin));
}

void frm_oe300::searchCompany() {
    if (const auto name = lookUp("cu105")) txtCompany->setText(toQt(*name));
}

// Text that gives no date becomes an empty Date, so callers need no separate error path.
Date frm_oe300::dateOf(const QLineEdit* box) {
    return framework::ui::readDateEntry(box->text().trimmed(), session()->settings().dateFormat)
        .date.value_or(Date());
}

// Collects the boxes as they stand at the moment of the call. A selection box left blank goes into
// the request as an empty string.
CopiesRequest frm_oe300::request() {
    CopiesRequest r;
    r.company = s(app()->globals().gcdealercode);
    r.from = dateOf(txtStart);
    r.to = dateOf(txtEnd);
    r.vin = s(txtVin->text());
    r.companyName = s(txtCompany->text());
    r.type = cmbType->currentIndex() < 0 ? std::string() : s(cmbType->currentData().toString());
    return r;
}

void frm_oe300::ok() {
    const CopiesRequest r = request();
    // A reversed range ends here without a message and the screen stays open. From 5 March to 4
    // March stops, while 5 March to 5 March goes on and covers the one day.
    if (r.to < r.from) return;
    db::Session& data = *session();
    // The print call is not given the request, so the selection has to run first and on the same
    // session.
    selectInvoiceCopies(data, r);
    printInvoiceCopies(data, companyReprintSettings(*this), preview);
    // Released last, since the settings and the preview above are taken from this form. If
    // printing throws, this is not reached and the screen stays.
    release();
}

}  // namespace torq::service::ui

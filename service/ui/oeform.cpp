// The repair-order entry form and its registration.
#include "service/ui/oeform.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/query_conditions.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "service/oe600.h"
#include "service/service_tables.h"
#include "shell/counter_sales.h"
#include "shell/screen_registry.h"

namespace torq::service::ui {

namespace {

using framework::ui::cgrid;
using framework::ui::ctextbox;

// These cursors hold the lines while they are edited. openLineCursors creates them, showDocument
// fills them and currentDocument reads them back.
constexpr const char* kLabourAlias = "ro_labour";
constexpr const char* kPartsAlias = "ro_parts";
constexpr const char* kProductsAlias = "ro_products";
// An extra column of the line cursors that holds the record number of the stored line, or 0 for a
// line added on the screen. It lets a save tell the two apart.
constexpr const char* kStoredRow = "storedrec";
// The caller mark the vehicle picker knows the repair-order entry by.
constexpr const char* kRepairOrderMark = "OE_FRM.PAGEFRAME1.PAGE2";

// Trims before converting, so values from globals and boxes compare without their padding.
std::string s(const QString& q) {
    return q.trimmed().toStdString();
}

const char* aliasOf(RoTable t) {
    return t == RoTable::Labour ? kLabourAlias : t == RoTable::Parts ? kPartsAlias : kProductsAlias;
}

// The fields of the current row but the first two (company, number) and
// the stored-row mark.
EntryRow rowOf(const db::Cursor& c) {
    EntryRow row;
    const auto& fields = c.structure().fields;
    // Starting at 2 relies on company and number being the first two fields in the header table
    // and in the three line tables alike.
    for (size_t i = 2; i < fields.size(); ++i)
        if (fields[i].name != kStoredRow) row[fields[i].name] = c.value(fields[i].name);
    return row;
}

// Grid columns of fields and their headers.
QList<framework::ui::cgridcolumn> columns(
    std::initializer_list<std::pair<const char*, const char*>> fields) {
    QList<framework::ui::cgridcolumn> out;
    for (const auto& [field, header] : fields) {
        framework::ui::cgridcolumn c;
        c.field = QString::fromUtf8(field);
        c.header = QString::fromUtf8(header);
        out.append(c);
    }
    return out;
}

// The comparison goes by position and includes the stored record number. A line deleted and typed
// in again therefore counts as a change, even when its fields are the same.
bool sameLines(const std::vector<EntryLine>& a, const std::vector<EntryLine>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].recno != b[i].recno || a[i].fields != b[i].fields) return false;
    return true;
}

}  // namespace

// Keeps the argument as text for Init. The pickers and the previewer set here are members, so a
// caller may replace them.
OEFORM::OEFORM(const framework::ui::FormContext& context, QVariant* argument) : cbaseform(context) {
    if (argument && argument->isValid()) argument_ = argument->toString();
    setWindowTitle(QStringLiteral("Repair Order / Counter Sale"));
    // Returns the position of the chosen record, or -1 when the dialog is cancelled.
    // enterCustomerText checks that position against the list before it uses it.
    chooseCustomerRecord = [this](const std::vector<CustomerRecord>& records) {
        QStringList items;
        for (const CustomerRecord& r : records)
            items << toQt(r.vin + "  " + r.year + " " + r.make + " " + r.model + "  " + r.plate);
        bool ok = false;
        const QString chosen = QInputDialog::getItem(
            this, windowTitle(), QStringLiteral("Vehicle of the customer"), items, 0, false, &ok);
        return ok ? int(items.indexOf(chosen)) : -1;
    };
    // The list is editable, so a code that is not in it can be typed. insertLine then offers to
    // add such a code. A cancelled dialog returns an empty code.
    chooseOperationCode = [this](const std::vector<std::pair<std::string, std::string>>& codes) {
        QStringList items;
        for (const auto& [code, description] : codes) items << toQt(code + "  " + description);
        bool ok = false;
        const QString chosen = QInputDialog::getItem(
            this, windowTitle(), QStringLiteral("Operation code"), items, 0, true, &ok);
        if (!ok) return std::string();
        // Keeps what stands before the first two blanks: "OIL  Oil change" gives "OIL". A code
        // typed without a description has no such gap and is returned whole.
        return s(chosen.section(QStringLiteral("  "), 0, 0));
    };
    previewInternalCopy = [this](const std::string& layoutName) {
        db::Session& data = *session();
        const report::LayoutStore layouts(framework::layoutFolders(&data.location()));
        const report::Layout layout = layouts.load(layoutName);
        // The report reads the print cursor that oe600 has built, so this runs before closeOe600.
        data.select(kPrintDetail);
        report::SessionData rows(data, kPrintDetail);
        report::OutputRequest request;
        request.destination = report::Destination::Preview;
        report::runReport(layout, rows, request);
    };
}

std::string OEFORM::company() const {
    return app() ? s(app()->globals().gcdealercode) : std::string();
}

// Collects the globals at each call, so a document is handled with the settings and the date of
// that moment, even on a screen left open overnight. Without an application the defaults are
// returned.
OrderContext OEFORM::orderContext() const {
    OrderContext c;
    if (!app()) return c;
    const auto& g = app()->globals();
    c.company = s(g.gcdealercode);
    c.userId = s(g.gcid);
    // Only the user id "SUPERVISOR", trimmed and in capitals, counts as administrator.
    c.administrator = g.gcid.trimmed() == "SUPERVISOR";
    c.country = s(g.gccountry);
    c.province = s(g.gcprovince);
    c.dealerType = s(g.gcdealertype);
    c.interCompanyPrefix = s(g.gcintercompanyap);
    c.warehouse = s(g.gcwhcode);
    c.location = s(g.gclotno);
    c.stockPrefix = s(g.gcvehicleinventory);
    c.options = s(g.gccompaccessoptions);
    c.today = Date::today();
    return c;
}

// Builds the pages, starts the container, binds the boxes to the header record, and then shows a
// new or a stored document. It returns false when there is no application or session, when the
// document is already open elsewhere, when the container does not start, when the argument is not
// understood, or when the record is gone.
bool OEFORM::Init() {
    if (!cbaseform::Init() || !app() || !session()) return false;
    // Dates with their century, as every other screen shows them.
    session()->setCentury(true);
    // The argument is parsed here, before any widget is built, just to learn which record is
    // wanted. A new document has no record number, so it skips this check and several new ones may
    // be open side by side.
    if (const EntryArgument wanted = parseEntryArgument(
            s(argument_.isEmpty() ? QStringLiteral("A0000000000") : argument_), s(formClass()));
        wanted.recno > 0 && context().host) {
        // A second screen on the same record and location would edit the same document twice. The
        // open one is brought forward instead and this one gives up. The form skips itself and
        // forms that are already released.
        for (framework::ui::cbaseform* open : context().host->openForms()) {
            auto* entry = qobject_cast<OEFORM*>(open);
            if (entry && entry != this && !entry->isReleased() &&
                entry->documentRecno() == wanted.recno &&
                entry->context().location == context().location) {
                entry->bringForward();
                return false;
            }
        }
    }
    auto* layout = new QVBoxLayout(this);
    cntCounter_Sales_Master = new shell::ui::counter_sales_master(this);
    cntCounter_Sales_Master->setObjectName(QStringLiteral("cntCounter_Sales_Master"));
    layout->addWidget(cntCounter_Sales_Master, 1);
    // The pages are filled before the container starts, and the boxes get their fields after it,
    // once the cursor oe001 can be asked for. buildPosting must come before buildHeaderBoxes,
    // which adds its rows to the layout made there.
    buildLines();
    buildPosting(cntCounter_Sales_Master->page(QStringLiteral("Posting")));
    buildCustomerRow(cntCounter_Sales_Master->page(QStringLiteral("Main")));
    buildHeaderBoxes();
    QWidget* payment = cntCounter_Sales_Master->page(QStringLiteral("Payment {Method}"));
    txtPayment1 = new ctextbox(payment);
    txtPayment1->setObjectName(QStringLiteral("txtoe001oe137"));
    txtPayment2 = new ctextbox(payment);
    txtPayment2->setObjectName(QStringLiteral("txtoe001oe1b2"));
    txtPayment1->setAccessibleName(QStringLiteral("Method of the first payment"));
    txtPayment2->setAccessibleName(QStringLiteral("Method of the second payment"));
    // Each below its own payment's boxes, in the page's grid.
    if (auto* grid = qobject_cast<QGridLayout*>(payment->layout())) {
        // rowCount is the first row below the existing ones. It is read once, before either box is
        // added, so that both land in the same row, in columns 1 and 4.
        const int row = grid->rowCount();
        grid->addWidget(txtPayment1, row, 1);
        grid->addWidget(txtPayment2, row, 4);
    }

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Customer pay total"), this));
    txttotalcpBox = new ctextbox(this);
    txttotalcpBox->setObjectName(QStringLiteral("txttotalcp"));
    txttotalcpBox->setReadOnly(true);
    bottom->addWidget(txttotalcpBox);
    cmdPrior = new QPushButton(QStringLiteral("Prior"), this);
    cmdNext = new QPushButton(QStringLiteral("Next"), this);
    cmdPrint = new QPushButton(QStringLiteral("Internal Copy"), this);
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdClose = new QPushButton(QStringLiteral("Close Invoice"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {cmdPrior, cmdNext, cmdPrint, cmdSave, cmdCancel, cmdClose})
        bottom->addWidget(b);
    layout->addLayout(bottom);
    connect(cmdSave, &QPushButton::clicked, this, [this] { saveDocument(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { escape(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { nextDocument(); });
    connect(cmdPrior, &QPushButton::clicked, this, [this] { priorDocument(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { printInternalCopy(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeDocument(); });

    if (!cntCounter_Sales_Master->start(this)) return false;
    db::Cursor& oe001 = session()->cursor("oe001");
    txtPayment1->setControlSource(&oe001, "oe001.oe137");
    txtPayment2->setControlSource(&oe001, "oe001.oe1b2");
    for (const auto& [box, field] : vehicleWords)
        box->setControlSource(&oe001, "oe001." + QString::fromUtf8(field));
    // The list holds check boxes and text boxes under a common base. buildHeaderBoxes makes these
    // two kinds and no other, which is what makes the plain cast below valid.
    for (const auto& [box, field] : headerBoxes) {
        const QString source = "oe001." + QString::fromUtf8(field);
        if (auto* mark = qobject_cast<framework::ui::ccheckbox*>(box))
            mark->setControlSource(&oe001, source);
        else
            static_cast<ctextbox*>(box)->setControlSource(&oe001, source);
    }
    // Typed header values stay in the buffer until a save. The calls of revertBuffer throughout
    // this form rely on that to drop an edit.
    oe001.setBuffering(5);
    // This order decides which document Next and Prior come to, because step skips through this
    // cursor.
    oe001.setOrder("OE001A");
    openLineCursors();

    const QString typed = argument_.isEmpty() ? QStringLiteral("A0000000000") : argument_;
    const EntryArgument argument = parseEntryArgument(s(typed), s(formClass()));
    // An argument that cannot be read is shown in full in the message, because the text came from
    // the screen or menu entry that opened this form.
    if (argument.mode == EntryMode::Invalid) {
        message("THE REPAIR ORDER SCREEN WAS OPENED WITH AN ARGUMENT IT DOES NOT KNOW: " +
                    typed.toStdString(),
                framework::mb::kStop);
        return false;
    }
    // Comes after the last widget is made, because only the widgets that exist at this moment get
    // the filter.
    watchEscape();
    if (argument.mode == EntryMode::Add) {
        // The type is stored first, because showDocument falls back on it when the new header
        // carries none.
        documentType_ = argument.documentType;
        showDocument(newEntryDocument(*session(), orderContext(), argument.documentType,
                                      argument.warrantyCredit));
        return true;
    }
    // This holds for the life of the screen: showDocument applies it again for every document
    // reached with Next or Prior.
    forcedReadOnly_ = argument.mode == EntryMode::ReadOnly;
    const auto document = loadEntryDocument(*session(), company(), argument.recno);
    if (!document) {
        message("THE DOCUMENT IS NO LONGER ON FILE", framework::mb::kExclamation);
        return false;
    }
    // The browse filter over this company's documents; a refused one leaves
    // this document alone.
    const std::optional<QString> quotedCompany = framework::quoteText(toQt(company()));
    const BrowseFilter checked = checkBrowseFilter(argument.filter, oe001);
    // The condition starts with the company in every case, so stepping never leaves it. For a
    // company 01 and a refused filter it becomes the company test AND the document's own number,
    // which leaves Next and Prior nowhere to go.
    std::string condition = "oe100 == " + toStd(quotedCompany.value_or("\"\""));
    if (!checked.error.empty()) {
        message("THE BROWSE FILTER CANNOT BE USED: " + checked.error, framework::mb::kExclamation);
        const std::optional<QString> number = framework::quoteText(toQt(document->number));
        condition += " AND oe101 == " + toStd(number.value_or("\"\""));
    } else if (!checked.text.empty()) {
        // The brackets matter: with a filter of the form A OR B, the company test would otherwise
        // bind to A alone and documents of other companies could match B.
        condition += " AND (" + checked.text + ")";
    }
    filter_ = condition;
    oe001.setFilter(db::Condition(condition));
    showDocument(*document);
    return true;
}

// Puts this form's event filter on each widget below it, so that Esc is seen here before the
// control that has the focus.
void OEFORM::watchEscape() {
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// Builds the caption, a Delete button and the grid as one widget. The grid goes back through the
// reference into its member, and the returned widget lets showDocument hide all three parts
// together.
QWidget* OEFORM::lineSection(QWidget* page, const QString& caption, cgrid*& grid,
                             const std::function<void()>& remove) {
    auto* section = new QWidget(page);
    auto* v = new QVBoxLayout(section);
    v->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, section));
    auto* del = new QPushButton(QStringLiteral("Delete"), section);
    del->setToolTip(QStringLiteral("Delete the line of ") + caption);
    row->addWidget(del);
    v->addLayout(row);
    grid = new cgrid(section);
    grid->setAccessibleName(caption);
    v->addWidget(grid, 1);
    connect(del, &QPushButton::clicked, this, remove);
    return section;
}

void OEFORM::buildLines() {
    // The labour lines and the parts of the current one beside the
    // container's fields of the operation page; the product lines on their
    // own page.
    QWidget* operations = cntCounter_Sales_Master->page(QStringLiteral("Op Code {Details}"));
    auto* grid = qobject_cast<QGridLayout*>(operations->layout());
    // A page that comes without a grid layout gets one here.
    if (!grid) grid = new QGridLayout(operations);
    labourSection = lineSection(operations, QStringLiteral("Labour"), grdLabour,
                                [this] { deleteLabourLine(); });
    partsSection = lineSection(operations, QStringLiteral("Parts of the labour line"), grdParts,
                               [this] { deletePartLine(); });
    // rowCount is asked again for the second section, so the parts land below the labour lines
    // rather than on top of them.
    grid->addWidget(labourSection, grid->rowCount(), 0, 1, 2);
    grid->addWidget(partsSection, grid->rowCount(), 0, 1, 2);
    QWidget* products = cntCounter_Sales_Master->page(QStringLiteral("Product {Details}"));
    auto* v = new QVBoxLayout(products);
    v->addWidget(lineSection(products, QStringLiteral("Products"), grdProducts,
                             [this] { deleteProductLine(); }));
    // Dealers of recreational vehicles and marine craft describe the vehicle
    // in three more words.
    const std::string dealer = app() ? s(app()->globals().gcdealertype) : std::string();
    // The document type is left blank because only the dealer's part of the answer is used here.
    if (entryBody("", dealer).vehicleWords) {
        QWidget* vehicle = cntCounter_Sales_Master->page(QStringLiteral("Vehicle Info"));
        auto* vg = qobject_cast<QGridLayout*>(vehicle->layout());
        if (!vg) vg = new QGridLayout(vehicle);
        const std::pair<const char*, const char*> words[] = {{"oe1d1", "Word before make"},
                                                             {"oe1d2", "Word before model"},
                                                             {"oe1d6", "Further description"}};
        for (const auto& [field, caption] : words) {
            const int row = vg->rowCount();
            vg->addWidget(new QLabel(QString::fromUtf8(caption), vehicle), row, 0);
            auto* box = new ctextbox(vehicle);
            box->setObjectName(QStringLiteral("txtoe001") + field);
            vg->addWidget(box, row, 1);
            // The list is used again by Init to bind the boxes, by refreshHeaderBoxes to show them
            // and by setReadOnly to lock them. A box not listed would be missed by all three.
            vehicleWords.append({box, field});
        }
    }
}

// The stretch at the end keeps the labels at the top. buildHeaderBoxes counts on it being the last
// item and inserts its rows before it.
void OEFORM::buildPosting(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    lblStatus = new QLabel(page);
    lblPosted = new QLabel(page);
    lblBatch = new QLabel(page);
    for (QLabel* l : {lblStatus, lblPosted, lblBatch}) v->addWidget(l);
    v->addStretch(1);
}

void OEFORM::buildCustomerRow(QWidget* page) {
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    if (!grid) grid = new QGridLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Customer"), page));
    txtCustomer = new ctextbox(page);
    txtCustomer->setObjectName(QStringLiteral("txtCustomer"));
    row->addWidget(txtCustomer);
    cmdCustomer = new QPushButton(QStringLiteral("Look-Up..."), page);
    row->addWidget(cmdCustomer);
    cboSpecialAccount = new QComboBox(page);
    cboSpecialAccount->setObjectName(QStringLiteral("cboSpecialAccount"));
    cboSpecialAccount->setAccessibleName(QStringLiteral("Special account"));
    // The first entry is a caption, not an account. That is why the handler below acts on an index
    // above 0 and then puts the selection back to 0.
    cboSpecialAccount->addItem(QStringLiteral("Special account"));
    for (const std::string& account : specialAccounts()) cboSpecialAccount->addItem(toQt(account));
    row->addWidget(cboSpecialAccount);
    cmdVehicle = new QPushButton(QStringLiteral("Stock Vehicle..."), page);
    row->addWidget(cmdVehicle);
    grid->addLayout(row, grid->rowCount(), 0, 1, std::max(2, grid->columnCount()));
    // An entry is taken when the text was changed and is not blank, so passing through with Tab
    // does not enter the same customer again. The check returns true in either case and does not
    // hold the focus in the box.
    txtCustomer->valid = [this](ctextbox& box) {
        if (box.isModified() && !box.text().trimmed().isEmpty()) enterCustomerText(s(box.text()));
        return true;
    };
    // The header's customer number has no caption of its own on the Main
    // page: its name and tip say what it holds and where it is picked.
    if (QWidget* number = cntCounter_Sales_Master->control(QStringLiteral("oe154"))) {
        number->setAccessibleName(QStringLiteral("Customer number"));
        number->setToolTip(
            QStringLiteral("The document's customer number, picked with \"Look-Up...\" beside "
                           "\"Customer\" below"));
    }
    connect(cmdCustomer, &QPushButton::clicked, this, [this] { lookUpCustomer(); });
    connect(cmdVehicle, &QPushButton::clicked, this, [this] { lookUpVehicle(); });
    // Setting the index back from code does not send activated, so the handler is not called again
    // by its own last line.
    connect(cboSpecialAccount, &QComboBox::activated, this, [this](int index) {
        if (index > 0) enterCustomerText(s(cboSpecialAccount->itemText(index)));
        cboSpecialAccount->setCurrentIndex(0);
    });
}

// Adds the header fields that the container's pages lack. Caption and kind come from the
// declaration of the header table, so a changed caption there shows here too.
void OEFORM::buildHeaderBoxes() {
    const std::pair<const char*, std::vector<const char*>> pages[] = {
        {"Main", {"oe1d9", "oe1i0"}},
        {"Vehicle Info", {"oe119", "oe120", "oe121", "oe122", "oe123"}},
        {"Invoice {Totals}",
         {"oe189", "oe190", "oe138", "oe170", "oe171", "oe1e1", "oe1b3", "oe1b4"}},
        {"Posting",
         {"oe1e6", "oe1e7", "oe1e8", "oe1e9", "oe1f0", "oe1f1", "oe1f3", "oe1f4", "oe1f5"}}};
    const db::TableDecl header = repairOrderLayout(RoTable::Header, "oe001");
    for (const auto& [caption, fields] : pages) {
        QWidget* page = cntCounter_Sales_Master->page(QString::fromUtf8(caption));
        auto* grid = qobject_cast<QGridLayout*>(page->layout());
        auto* column = qobject_cast<QVBoxLayout*>(page->layout());
        if (!grid && !column) grid = new QGridLayout(page);
        for (const char* field : fields) {
            // A field that the declaration does not know still gets a box, as a plain text box
            // with an empty label.
            const auto f = std::find_if(header.fields.begin(), header.fields.end(),
                                        [&](const db::FieldDecl& d) { return d.name == field; });
            const QString label = f == header.fields.end() ? QString() : toQt(f->caption);
            QWidget* box = nullptr;
            if (f != header.fields.end() && f->type == Type::Logical) {
                auto* mark = new framework::ui::ccheckbox(label, page);
                // A tick goes into the buffer at once, without waiting for the focus to leave the
                // box, so edited() and a save see it.
                connect(mark, &QCheckBox::toggled, mark, [mark] { mark->writebuffer(); });
                box = mark;
            } else {
                box = new ctextbox(page);
            }
            box->setObjectName(QStringLiteral("txtoe001") + field);
            auto* row = new QHBoxLayout;
            if (!qobject_cast<QCheckBox*>(box)) row->addWidget(new QLabel(label, page));
            row->addWidget(box);
            // In a page with a column layout the row goes before the last item. On the Posting
            // page the three labels and the stretch make four items, so the first row is inserted
            // at index 3 and the stretch stays last.
            if (grid)
                grid->addLayout(row, grid->rowCount(), 0, 1, std::max(2, grid->columnCount()));
            else
                column->insertLayout(column->count() - 1, row);
            headerBoxes.append({box, field});
        }
    }
}

void OEFORM::refreshHeaderBoxes() {
    for (const auto& [box, field] : vehicleWords) box->refresh();
    for (const auto& [box, field] : headerBoxes) {
        if (auto* text = qobject_cast<ctextbox*>(box))
            text->refresh();
        else
            static_cast<framework::ui::ccheckbox*>(box)->refresh();
    }
}

// Creates the three line cursors and ties each to its grid. They follow the layout of the stored
// tables with the stored-row column added. Their index tags are removed, so the lines are not
// sorted by one.
void OEFORM::openLineCursors() {
    for (RoTable t : {RoTable::Labour, RoTable::Parts, RoTable::Products}) {
        db::TableDecl decl = repairOrderLayout(t, aliasOf(t));
        decl.fields.push_back(db::FieldDecl::numeric(kStoredRow, 10, 0, "Stored row"));
        decl.tags.clear();
        session()->createCursor(aliasOf(t), decl);
    }
    db::Cursor& labour = session()->cursor(kLabourAlias);
    grdLabour->setRecordSource(&labour, columns({{"oe202", "Line"},
                                                 {"oe203", "Op. Code"},
                                                 {"oe204", "Description"},
                                                 {"oe206", "Hours"},
                                                 {"oe207", "Rate"},
                                                 {"oe205", "Amount"},
                                                 {"oe211", "Tech"},
                                                 {"oe212", "Tech 2"},
                                                 {"oe217", "Pay"},
                                                 {"oe216", "Discount"},
                                                 {"oe214", "Cost"},
                                                 {"oe222", "Non-Inv."},
                                                 {"oe224", "Vendor Ref"}}));
    grdParts->setRecordSource(&session()->cursor(kPartsAlias), columns({{"oe303", "Line"},
                                                                        {"oe304", "Part"},
                                                                        {"oe305", "Description"},
                                                                        {"oe307", "Qty"},
                                                                        {"oe308", "Price"},
                                                                        {"oe316", "Discount"},
                                                                        {"oe317", "Non-Inv."},
                                                                        {"oe318", "Supplier"},
                                                                        {"oe319", "Vendor Ref"}}));
    grdProducts->setRecordSource(&session()->cursor(kProductsAlias),
                                 columns({{"oe402", "Line"},
                                          {"oe404", "Part"},
                                          {"oe405", "Description"},
                                          {"oe407", "Qty"},
                                          {"oe408", "Price"},
                                          {"oe417", "Discount"},
                                          {"oe418", "Non-Inv."},
                                          {"oe419", "Supplier"},
                                          {"oe420", "Vendor Ref"},
                                          {"oe422", "Added"}}));
    // A typed value reprices its line once the grid has stored it.
    const std::pair<RoTable, std::vector<const char*>> priced[] = {
        {RoTable::Labour, {"oe203", "oe205", "oe206", "oe207", "oe216"}},
        {RoTable::Parts, {"oe304", "oe307", "oe308", "oe316"}},
        {RoTable::Products, {"oe404", "oe407", "oe408", "oe417"}}};
    for (const auto& [table, fields] : priced) {
        cgrid* grid = table == RoTable::Labour  ? grdLabour
                      : table == RoTable::Parts ? grdParts
                                                : grdProducts;
        QList<framework::ui::cgridcolumn> withChecks;
        // Grid columns count from 1. The columns set above are read back, given their checks, and
        // set again as a whole after the loop.
        for (int n = 1; n <= grid->columnCount(); ++n) {
            framework::ui::cgridcolumn column = grid->column(n);
            const std::string field = s(column.field);
            // A plain copy for the two lambdas: before C++20 a structured binding cannot be
            // captured, and these lambdas outlive the loop.
            const RoTable t = table;
            if (std::find(fields.begin(), fields.end(), field) != fields.end()) {
                // Only a changed value: a cell passed through by Tab is no
                // typed amount or price.
                column.valid = [this, t, field](const Value& typed) {
                    // The cursor still holds the old value here. When a quantity goes from 2 to 3,
                    // this reads 2 and the typed value is 3, so repricing is due.
                    const db::Cursor& c = session()->cursor(aliasOf(t));
                    if (!c.eof() && c.value(field) == typed) return true;
                    // The check runs before the grid stores the value. The zero timer puts the
                    // repricing after that, when lineEdited finds the new value in the row.
                    QTimer::singleShot(0, this, [this, t, field] { lineEdited(t, field); });
                    return true;
                };
            }
            // A quantity, price, amount or discount the line cannot hold is
            // refused in its cell, with the reason, before it is stored.
            column.refusal = [this, t, field, header = column.header](const Value& typed) {
                // The check is set on every column, not just the priced ones. It gets the rest of
                // the row as well, and an empty row when the cursor has none. The message starts
                // with the column's header, such as "Qty".
                const db::Cursor& c = session()->cursor(aliasOf(t));
                const std::string why =
                    lineValueProblem(t, field, typed, c.eof() ? EntryRow() : rowOf(c));
                return why.empty() ? QString() : header + ": " + toQt(why);
            };
            withChecks.append(column);
        }
        grid->setRecordSource(&session()->cursor(aliasOf(table)), withChecks);
    }
    // Connected after the last setRecordSource, because a Qt view gets a new selection model when
    // a model is set on it. Moving to another labour line changes the parts shown.
    connect(grdLabour->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCurrentLabourParts(); });
    // Insert in a lines grid, or a double-click below its rows, adds a line.
    for (cgrid* g : {grdLabour, grdParts, grdProducts}) {
        // The keys reach the grid, but the mouse reaches its viewport, so both need the filter.
        g->installEventFilter(this);
        g->viewport()->installEventFilter(this);
    }
}

// Every document comes to the screen through here, whether new, loaded, saved or reverted. It
// fills the header record and the three line cursors, sets the read-only state, works out the
// totals and keeps the document that later edits are compared with.
void OEFORM::showDocument(const EntryDocument& document) {
    db::Session& data = *session();
    db::Cursor& oe001 = data.cursor("oe001");
    // Drops what is left in the buffer first, such as the blank row of a new document that is
    // being replaced.
    oe001.revertBuffer(db::BufferedRows::All);
    // A stored document is read from its own header record. A new one gets a blank row in the
    // buffer, which takes the company first and then the values the document starts with.
    if (document.recno > 0) {
        oe001.go(document.recno);
        oe001.refresh();
    } else {
        oe001.appendBlank();
        oe001.replace("oe100", company());
        for (const auto& [field, value] : document.header) oe001.replace(field, value);
    }
    for (RoTable t : {RoTable::Labour, RoTable::Parts, RoTable::Products}) {
        db::Cursor& c = data.cursor(aliasOf(t));
        // The parts cursor still carries the filter for a labour line of the document shown
        // before.
        c.clearFilter();
        c.zap();
        const std::vector<EntryLine>& lines = t == RoTable::Labour  ? document.labour
                                              : t == RoTable::Parts ? document.parts
                                                                    : document.products;
        for (const EntryLine& l : lines) {
            // The record number travels with the line, so that currentDocument can hand it back
            // and the save can find the stored line.
            db::FieldValues values = {{kStoredRow, Value::numeric(Decimal::fromInt(l.recno))}};
            for (const auto& [field, value] : l.fields) values.push_back({field, value});
            c.append(values);
        }
        c.goTop();
    }
    // Must be set before ro_recalc below, because currentDocument takes the record number, the
    // number and the typed discount from it.
    original_ = document;
    // A header without the type field keeps the type known so far, which for a new document comes
    // from the opening argument.
    documentType_ = s(toQt(document.header.count("oe146") ? document.header.at("oe146").asString()
                                                          : documentType_));
    // A parts invoice or its return has product lines only.
    const bool partsOnly = entryBody(documentType_, "").partsOnly;
    labourSection->setVisible(!partsOnly);
    partsSection->setVisible(!partsOnly);
    // A closed document is locked by its own state, and the next open one reached by stepping can
    // be edited again. A screen opened as read-only stays locked for both.
    setReadOnly(forcedReadOnly_ || isClosedDocument(document));
    cntCounter_Sales_Master->showRow();
    refreshHeaderBoxes();
    grdLabour->requery();
    grdProducts->requery();
    showCurrentLabourParts();
    showPosting();
    ro_recalc();
    // A new document is weighed against what it shows as it opens (every
    // field of its blank row, the totals worked out), so that one nothing
    // was typed into counts as unedited.
    if (document.recno == 0) original_ = currentDocument();
}

// Locks or frees everything that changes the document. Prior, Next and Internal Copy are left
// alone, so a closed document can still be browsed and printed.
void OEFORM::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    cntCounter_Sales_Master->setControlsReadOnly(readOnly);
    for (cgrid* g : {grdLabour, grdParts, grdProducts}) g->setreadonly(readOnly);
    txtPayment1->setReadOnly(readOnly);
    txtPayment2->setReadOnly(readOnly);
    for (const auto& [box, field] : vehicleWords) box->setReadOnly(readOnly);
    for (const auto& [box, field] : headerBoxes) {
        // Text boxes are made read-only, while check boxes are disabled instead.
        if (auto* text = qobject_cast<ctextbox*>(box))
            text->setReadOnly(readOnly);
        else
            box->setEnabled(!readOnly);
    }
    cmdSave->setEnabled(!readOnly);
    cmdCancel->setEnabled(!readOnly);
    // Whether the button shows depends on the document type alone, so documentType_ must be set
    // before this is called. The lock disables it but does not hide it.
    cmdClose->setVisible(closesAtEntry(documentType_));
    cmdClose->setEnabled(!readOnly);
    txtCustomer->setReadOnly(readOnly);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdCustomer, cboSpecialAccount, cmdVehicle})
        w->setEnabled(!readOnly);
}

void OEFORM::showPosting() {
    const db::Cursor& oe001 = session()->cursor("oe001");
    // The mark "H" in oe147 shows as closed and "*" in oe185 as posted. Any other value shows as
    // open or not posted.
    const std::string status = utf8::trim(oe001.text("oe147")) == "H" ? "CLOSED" : "OPEN";
    lblStatus->setText(QStringLiteral("Status: ") + toQt(status));
    lblPosted->setText(QStringLiteral("Posted: ") + (utf8::trim(oe001.text("oe185")) == "*"
                                                         ? QStringLiteral("YES")
                                                         : QStringLiteral("NO")));
    lblBatch->setText(QStringLiteral("Journal batch: ") + toQt(oe001.text("oe1e5")));
}

void OEFORM::showCurrentLabourParts() {
    db::Cursor& labour = session()->cursor(kLabourAlias);
    // With no labour line the filter looks for -1, so that parts are not left showing under a line
    // that is gone.
    const long long line = labour.eof() ? -1 : labour.integer("oe202");
    db::Cursor& parts = session()->cursor(kPartsAlias);
    parts.setFilter(
        db::Condition([line](const db::Cursor& row) { return row.integer("oe302") == line; }));
    parts.goTop();
    grdParts->requery();
}

// Reads the screen's state back out of the cursors, for the totals, the comparison and the save.
// Text still being typed in a control is not in the cursors yet, which is why several callers run
// writePendingControl first.
EntryDocument OEFORM::currentDocument() const {
    db::Session& data = *const_cast<OEFORM*>(this)->session();
    EntryDocument d;
    // These three values have no place in the cursors and are carried over from the document as it
    // was shown.
    if (original_) {
        d.recno = original_->recno;
        d.number = original_->number;
        d.typedDiscount = original_->typedDiscount;
    }
    d.header = rowOf(data.cursor("oe001"));
    for (RoTable t : {RoTable::Labour, RoTable::Parts, RoTable::Products}) {
        db::Cursor& c = data.cursor(aliasOf(t));
        // The filter and the position are put back after the walk, so a call does not move the
        // user off the current line.
        const db::Condition keep = c.filter();
        const long long at = c.eof() ? 0 : c.recno();
        c.clearFilter();
        std::vector<EntryLine>& lines = t == RoTable::Labour  ? d.labour
                                        : t == RoTable::Parts ? d.parts
                                                              : d.products;
        // The walk is unfiltered, so it finds the parts of all the labour lines. Deleted rows are
        // left out: a stored line missing here but present in original_ is how a deletion shows.
        for (c.goTop(); !c.eof(); c.skip())
            if (!c.isDeleted()) lines.push_back({c.integer(kStoredRow), rowOf(c)});
        if (!keep.empty()) c.setFilter(keep);
        if (at > 0) c.go(at);
    }
    return d;
}

// Works the totals out anew from all lines, the document type, the pay type in oe1i0, the typed
// discount and the company's tax settings. Every change of lines or header ends here, so the
// customer total and the container's boxes agree with the lines.
void OEFORM::ro_recalc() {
    db::Session& data = *session();
    const EntryDocument d = currentDocument();
    const auto textOf = [&](const char* field) {
        // A field the header does not have counts as blank.
        const auto it = d.header.find(field);
        return it == d.header.end() ? std::string()
                                    : std::string(utf8::trim(it->second.asString()));
    };
    RoTaxCompany tax;
    if (app()) {
        tax.country = s(app()->globals().gccountry);
        tax.province = s(app()->globals().gcprovince);
        tax.options = s(app()->globals().gccompaccessoptions);
    }
    const EntryTotals totals = recalcEntry(data.cursor("oe001"), entryLines(data, company(), d),
                                           textOf("oe146"), textOf("oe1i0"), d.typedDiscount, tax);
    totalcp_ = totals.taxes.customerTotal;
    txttotalcpBox->setText(toQt(totalcp_.toString(2)));
    cntCounter_Sales_Master->refreshControls();
}

Decimal OEFORM::txttotalcp() const {
    return totalcp_;
}

QStringList OEFORM::labourRateItems() const {
    // The list offers one rate, the one the document itself carries. The cast is needed because
    // this method is const and the session is not reached through a const call.
    const db::Cursor& oe001 = const_cast<OEFORM*>(this)->session()->cursor("oe001");
    return {toQt(shell::labourRateText(oe001.decimal("oe135")))};
}

QStringList OEFORM::priceLevelItems() const {
    return {"1", "2", "3", "4", "5"};
}

void OEFORM::message(const std::string& text, int icon) {
    messages().messageBox(toQt(text), icon, windowTitle());
}

// Returns true only when the document was stored and read back. Every other outcome returns false
// with the screen still open, and the callers that would close the screen or move on rely on that.
bool OEFORM::saveDocument() {
    if (readOnly_) return false;
    // This reads the cursors, so a key or menu command that leaves the focus in a box must write
    // that box first.
    const EntryDocument edited = currentDocument();
    const EntrySave saved = saveEntryDocument(*session(), orderContext(), s(formClass()),
                                              original_ ? &*original_ : nullptr, edited);
    switch (saved.kind) {
        case EntrySave::Kind::Saved:
            break;
        case EntrySave::Kind::Conflict:
            // Yes drops the typed changes and shows the document as it is now stored, while any
            // other answer keeps them on the screen. Neither one saves.
            if (messages().messageBox(toQt(kConflictQuestion),
                                      framework::mb::kYesNo + framework::mb::kQuestion,
                                      windowTitle()) == framework::mb::kAnswerYes)
                revertDocument();
            return false;
        case EntrySave::Kind::Refused:
            message(saved.problem.message, framework::mb::kExclamation);
            // Puts the user on the field that caused the refusal, and what was typed stays.
            cntCounter_Sales_Master->focusField(toQt(saved.problem.field), QStringLiteral("oe001"));
            return false;
        case EntrySave::Kind::Closed:
        case EntrySave::Kind::Gone:
            message(saved.problem.message, framework::mb::kStop);
            return false;
    }
    session()->cursor("oe001").revertBuffer(db::BufferedRows::All);
    // The stored document is loaded again so that original_ matches it and the new lines get their
    // record numbers. Otherwise edited() would still report a change, and a second save would take
    // those lines for new ones.
    if (!openRecord(saved.recno)) return false;
    note(QStringLiteral("Saved as number ") + toQt(original_->number));
    return true;
}

// A shortcut, Esc or a menu command does not take the focus from the box being typed in, so its
// text is not in the buffer yet. This climbs from the focused widget to the first one that can
// write itself, and stops there.
void OEFORM::writePendingControl() {
    for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget()) {
        // A cell editor sits inside its grid, so the climb reaches the grid, which writes the
        // cell.
        if (auto* grid = qobject_cast<cgrid*>(w)) {
            grid->writebuffer();
            return;
        }
        // The method is looked up by name, so different kinds of controls are served without a
        // common base class.
        if (w->metaObject()->indexOfMethod("writebuffer()") >= 0) {
            bool written = true;
            QMetaObject::invokeMethod(w, "writebuffer", Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, written));
            return;
        }
    }
}

// Decides whether the screen may close. A read-only or unchanged document closes without a
// question, and the box being typed in is written first so that its text counts as a change.
bool OEFORM::QueryUnload() {
    keepNote(QString());
    if (readOnly_) return true;
    writePendingControl();
    if (!edited()) return true;
    // Nothing typed goes unasked: Yes saves as the Save button does (a
    // refused save keeps the screen open with its message), No drops the
    // edit, Cancel stays.
    const int answer = messages().messageBox(
        QStringLiteral("SAVE THE CHANGES MADE TO THIS DOCUMENT?"),
        framework::mb::kYesNoCancel + framework::mb::kQuestion, windowTitle());
    if (answer == framework::mb::kAnswerYes) return saveDocument();
    // Anything but a clear No, such as closing the question, counts as staying.
    if (answer != framework::mb::kAnswerNo) return false;
    session()->cursor("oe001").revertBuffer(db::BufferedRows::All);
    keepNote(QStringLiteral("Changes discarded"));
    return true;
}

// Returns true when the document is back to its stored state, and false when it is read-only or
// the user keeps the changes. The second button, No, is the default, so a hasty Enter does not
// discard anything.
bool OEFORM::cancelEdit() {
    if (readOnly_) return false;
    writePendingControl();
    // Noted before the revert, because afterwards there is nothing left to compare.
    const bool hadEdits = edited();
    if (hadEdits &&
        messages().messageBox(QStringLiteral("DISCARD THE CHANGES MADE TO THIS DOCUMENT?"),
                              framework::mb::kYesNo + framework::mb::kQuestion +
                                  framework::mb::kDefaultSecond,
                              windowTitle()) != framework::mb::kAnswerYes)
        return false;
    revertDocument();
    // A document closed untouched discarded nothing, and says nothing.
    if (hadEdits) note(QStringLiteral("Changes discarded"));
    return true;
}

// Opens a blank document of the same type. A closed document does not stop this and asks no
// question, because nothing could be typed into it. A screen opened as read-only refuses.
bool OEFORM::startNewDocument() {
    if (forcedReadOnly_) return false;
    writePendingControl();
    if (!readOnly_ && edited() &&
        messages().messageBox(QStringLiteral("DISCARD THE CHANGES MADE TO THIS DOCUMENT?"),
                              framework::mb::kYesNo + framework::mb::kQuestion +
                                  framework::mb::kDefaultSecond,
                              windowTitle()) != framework::mb::kAnswerYes)
        return false;
    showDocument(newEntryDocument(*session(), orderContext(), documentType_));
    return true;
}

// A read-only screen closes at once. Otherwise the question in cancelEdit must be settled first,
// and by then the document is reverted, so no edit is pending when the screen goes.
void OEFORM::escape() {
    if (!readOnly_ && !cancelEdit()) return;
    release();
}

void OEFORM::keyPressEvent(QKeyEvent* event) {
    // Serves an Esc that reaches the form itself. For its controls the event filter takes the key
    // earlier.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        escape();
        return;
    }
    cbaseform::keyPressEvent(event);
}

bool OEFORM::eventFilter(QObject* watched, QEvent* event) {
    // Esc in a control would undo only that control's typing and then close
    // the screen; the screen takes it first, so that what was typed there
    // counts as an edit and the question comes.
    if (event->type() == QEvent::KeyPress && watched != this) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // The window is compared so that a dialog or popup with a window of its own keeps its Esc.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && widget &&
            widget->window() == window()) {
            escape();
            return true;
        }
    }
    for (cgrid* g : {grdLabour, grdParts, grdProducts}) {
        // Keys come from the grid and clicks from its viewport, so either one tells which table is
        // meant.
        if (!g || (watched != g && watched != g->viewport())) continue;
        const RoTable table = g == grdLabour ? RoTable::Labour
                              : g == grdParts ? RoTable::Parts
                                              : RoTable::Products;
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
            insertLine(table);
            return true;
        }
        // A double-click on a cell is left to the grid. An invalid index means the click fell on
        // no cell.
        if (event->type() == QEvent::MouseButtonDblClick && watched == g->viewport() &&
            !g->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid()) {
            insertLine(table);
            return true;
        }
    }
    return cbaseform::eventFilter(watched, event);
}

bool OEFORM::provides(framework::ui::FormOp op) const {
    return op == framework::ui::FormOp::New || op == framework::ui::FormOp::Save ||
           op == framework::ui::FormOp::Cancel;
}

// Carries out the toolbar or menu operations named by provides and reports whether something was
// done.
int OEFORM::perform(framework::ui::FormOp op) {
    namespace result = framework::ui::formresult;
    if (op == framework::ui::FormOp::Save) {
        // A command from outside leaves the focus in the box, so its text is written before the
        // save reads the cursors.
        writePendingControl();
        return saveDocument() ? result::kDone : result::kNothingDone;
    }
    if (op == framework::ui::FormOp::Cancel) {
        escape();
        // escape returns nothing, so the released state tells whether the user agreed to leave.
        return isReleased() ? result::kDone : result::kNothingDone;
    }
    if (op == framework::ui::FormOp::New)
        return startNewDocument() ? result::kDone : result::kNothingDone;
    return result::kNothingDone;
}

// A labour line starts from an operation code, while a part or product line starts from the parts
// search with a quantity of 1. Returns false when nothing was added.
bool OEFORM::insertLine(RoTable table) {
    if (readOnly_) return false;
    if (table != RoTable::Labour) {
        const bool added = lookUpPart(table == RoTable::Products, Decimal::fromInt(1));
        if (added && table == RoTable::Parts) grdParts->setFocus();
        return added;
    }
    std::vector<std::pair<std::string, std::string>> codes = operationCodes();
    const std::string code = chooseOperationCode ? chooseOperationCode(codes) : std::string();
    if (code.empty()) return false;
    // The lambda reads codes by reference, so the second call below sees the list loaded after the
    // code screen has closed.
    const auto onFile = [&] {
        return std::any_of(codes.begin(), codes.end(),
                           [&](const auto& c) { return c.first == code; });
    };
    if (!onFile()) {
        // The code may be added on its own screen, and the line then takes it.
        if (messages().messageBox(toQt("THE OPERATION CODE " + code + " IS NOT ON FILE.") +
                                      QStringLiteral("\nADD IT IN LABOUR OPERATION CODES?"),
                                  framework::mb::kYesNo + framework::mb::kExclamation,
                                  windowTitle()) != framework::mb::kAnswerYes)
            return false;
        // The argument is the letter A followed by the code, so OIL is passed as "AOIL".
        QVariant argument(QStringLiteral("A") + toQt(code));
        framework::ui::DoForm(context(), QStringLiteral("misc/op_frm"), argument);
        // The answer of that screen is not used. The code counts as added when it is found in the
        // table.
        codes = operationCodes();
        if (!onFile()) return false;
    }
    if (!addLabourLine(code, operationHours(*session(), company(), code))) return false;
    db::Cursor& labour = session()->cursor(kLabourAlias);
    // The new line was appended last. Making it the current one means that parts added next go
    // under it.
    labour.goBottom();
    grdLabour->requery();
    grdLabour->setFocus();
    return true;
}

std::vector<std::pair<std::string, std::string>> OEFORM::operationCodes() {
    std::vector<std::pair<std::string, std::string>> codes;
    db::Session& data = *session();
    // The form's session compares keys exactly; the company's codes are
    // found by the company alone, a prefix of their key.
    db::Session::SettingsGuard keep(data);
    // The guard puts the setting back when the method ends, so other lookups of this session stay
    // exact.
    data.setExact(false);
    // Opened under an alias of its own and closed at the end, so another use of op001 in this
    // session keeps its position.
    db::Cursor& op001 = data.use("op001", "oeform_op001");
    op001.setOrder("OP001A");
    // The key starts with the company, padded to five characters: company 01 is sought with three
    // blanks after it. The walk stops at the first row of another company, which relies on the
    // order keeping a company's codes together.
    for (op001.seek(utf8::padRight(company(), 5)); !op001.eof() && op001.text("op100") == company();
         op001.skip())
        if (!op001.isDeleted())
            codes.emplace_back(std::string(utf8::trim(op001.text("op101"))),
                               std::string(utf8::trim(op001.text("op102"))));
    data.close("oeform_op001");
    return codes;
}

// Returns false with the screen unchanged when the record can no longer be loaded.
bool OEFORM::openRecord(long long recno) {
    const auto document = loadEntryDocument(*session(), company(), recno);
    if (!document) return false;
    showDocument(*document);
    return true;
}

void OEFORM::revertDocument() {
    db::Cursor& oe001 = session()->cursor("oe001");
    oe001.revertBuffer(db::BufferedRows::All);
    // A document that was never stored, or that is gone from the file, falls through to a blank
    // one of the same type.
    if (original_ && original_->recno > 0 && openRecord(original_->recno)) return;
    showDocument(newEntryDocument(*session(), orderContext(), documentType_));
}

// Compares the cursors with the document as it was shown, so a value typed and then typed back is
// no edit. Without a document to compare with, the answer is yes.
bool OEFORM::edited() const {
    if (!original_) return true;
    const EntryDocument now = currentDocument();
    return now.header != original_->header || !sameLines(now.labour, original_->labour) ||
           !sameLines(now.parts, original_->parts) ||
           !sameLines(now.products, original_->products);
}

// Moves to the next or previous document under the browse filter and the cursor's order. A new
// document has no place in that order, so it has no neighbours.
bool OEFORM::step(int direction) {
    if (!original_ || original_->recno == 0) return false;
    // An edit is saved before the screen moves on; a refused save stays.
    if (!readOnly_ && edited() && !saveDocument()) return false;
    db::Cursor& oe001 = session()->cursor("oe001");
    oe001.revertBuffer(db::BufferedRows::All);
    const long long here = original_->recno;
    // Dropping the buffer or saving can move the cursor, so it is put back on the shown record
    // before the skip.
    oe001.go(here);
    oe001.skip(direction);
    // At either end the cursor returns to the shown document and the screen stays as it is.
    if (oe001.eof() || oe001.bof()) {
        oe001.go(here);
        return false;
    }
    return openRecord(oe001.recno());
}

bool OEFORM::nextDocument() {
    return step(1);
}

bool OEFORM::priorDocument() {
    return step(-1);
}

// Reads the rate from the first row of de001, and gives zero when the table has none. The table is
// opened under its own alias and closed again.
Decimal OEFORM::labourCostRate() {
    db::Session& data = *session();
    Decimal rate;
    db::Cursor& de001 = data.use("de001", "oeform_de001");
    de001.goTop();
    if (!de001.eof()) rate = de001.decimal("de1j7");
    data.close("oeform_de001");
    return rate;
}

// Called through the timer after a cell has been stored. By then the screen may be locked or the
// row gone, so both are checked again before anything is written.
void OEFORM::lineEdited(RoTable table, const std::string& field) {
    if (readOnly_) return;
    db::Session& data = *session();
    db::Cursor& c = data.cursor(aliasOf(table));
    if (c.eof()) return;
    // The pricing works on this copy, and put then writes back just the listed fields. The listed
    // names must be fields of the table, because at() throws on a missing one.
    EntryRow line = rowOf(c);
    const auto put = [&](std::initializer_list<const char*> fields) {
        for (const char* f : fields) c.replace(f, line.at(f));
    };
    if (table == RoTable::Labour) {
        // A new operation code brings its own description, so that is fetched before the line is
        // priced.
        if (field == "oe203") describeLabourLine(data, company(), line);
        // A typed amount, or one typed before, stays; otherwise hours x rate.
        std::optional<Decimal> typed;
        // oe210 marks an amount that was typed. If 90 was typed and the hours then go from 2 to 3,
        // the mark is set and 90 is passed on again, so it is not replaced by hours times rate.
        if (field == "oe205" || c.logical("oe210")) typed = c.decimal("oe205");
        priceLabourLine(line, defaultLabourRate(data, data.cursor("oe001").decimal("oe135")),
                        labourCostRate(), typed);
        put({"oe204", "oe205", "oe207", "oe208", "oe210", "oe214"});
    } else {
        const bool parts = table == RoTable::Parts;
        const char* part = parts ? "oe304" : "oe404";
        const char* price = parts ? "oe308" : "oe408";
        // A new quantity or discount leaves the line's own price fields alone and goes straight to
        // the totals below.
        if (field == part || field == price) {
            std::string payType;
            if (parts) {
                // A part is priced by the pay type of the labour line it belongs to, a product by
                // the pay type in the header.
                db::Cursor& labour = data.cursor(kLabourAlias);
                if (!labour.eof()) payType = labour.text("oe217");
            } else {
                payType = data.cursor("oe001").text("oe1i0");
            }
            std::optional<Decimal> typed;
            // A typed price is passed on as it is. After a new part number it is left empty, so
            // the price comes from the pricing rules.
            if (field == price) typed = c.decimal(price);
            pricePartsLine(data, orderContext(), table, line, documentType_, payType, typed);
            if (parts)
                put({"oe305", "oe306", "oe308", "oe309", "oe311", "oe314"});
            else
                put({"oe405", "oe406", "oe408", "oe409", "oe411", "oe415"});
        }
    }
    (table == RoTable::Labour  ? grdLabour
     : table == RoTable::Parts ? grdParts
                               : grdProducts)
        ->requery();
    ro_recalc();
}

// Numbers the line from those already there, adds the description, the price and the cost, and
// appends it to the cursor. Nothing is stored until the document is saved.
bool OEFORM::addLabourLine(const std::string& code, const Decimal& hours) {
    if (readOnly_) return false;
    db::Session& data = *session();
    // Taken before the append, and without deleted lines, so the next number is worked out from
    // the lines that still count.
    const EntryDocument d = currentDocument();
    EntryRow line = {{"oe202", Value::numeric(Decimal::fromInt(nextLineNumber(d.labour, "oe202")))},
                     {"oe203", Value::character(code)},
                     {"oe206", Value::numeric(hours)}};
    describeLabourLine(data, company(), line);
    priceLabourLine(line, defaultLabourRate(data, data.cursor("oe001").decimal("oe135")),
                    labourCostRate(), std::nullopt);
    // A new company bills nothing for labour until its rate is set: said
    // where the rate is set, not left to be found on the invoice.
    if (line.at("oe207").asDecimal().isZero())
        note(QStringLiteral("No labour rate is set: the line bills 0.00 an hour. Set the shop's "
                            "Default labour rate under Service > Service Settings."));
    // A stored-row number of 0 marks the line as new for the save.
    db::FieldValues values = {{kStoredRow, Value::numeric(Decimal())}};
    for (const auto& [field, value] : line) values.push_back({field, value});
    db::Cursor& labour = data.cursor(kLabourAlias);
    labour.append(values);
    grdLabour->requery();
    showCurrentLabourParts();
    ro_recalc();
    return true;
}

// A part belongs to a labour line, so without a current one nothing is added.
bool OEFORM::addPartLine(const std::string& part, const Decimal& quantity) {
    if (readOnly_) return false;
    db::Session& data = *session();
    db::Cursor& labour = data.cursor(kLabourAlias);
    if (labour.eof()) return false;
    const int labourLine = static_cast<int>(labour.integer("oe202"));
    const EntryDocument d = currentDocument();
    EntryRow line = {
        {"oe302", Value::numeric(Decimal::fromInt(labourLine))},
        {"oe303", Value::numeric(Decimal::fromInt(nextLineNumber(d.parts, "oe303", labourLine)))},
        {"oe304", Value::character(part)},
        {"oe307", Value::numeric(quantity)}};
    pricePartsLine(data, orderContext(), RoTable::Parts, line, documentType_, labour.text("oe217"),
                   std::nullopt);
    db::FieldValues values = {{kStoredRow, Value::numeric(Decimal())}};
    for (const auto& [field, value] : line) values.push_back({field, value});
    db::Cursor& parts = data.cursor(kPartsAlias);
    parts.append(values);
    // Sets the filter again and refills the grid, so the new part shows under its labour line.
    showCurrentLabourParts();
    ro_recalc();
    return true;
}

// Product lines hang on the document itself, so they need no labour line, and they carry the date
// on which they were added.
bool OEFORM::addProductLine(const std::string& part, const Decimal& quantity) {
    if (readOnly_) return false;
    db::Session& data = *session();
    const EntryDocument d = currentDocument();
    EntryRow line = {
        {"oe402", Value::numeric(Decimal::fromInt(nextLineNumber(d.products, "oe402")))},
        {"oe404", Value::character(part)},
        {"oe407", Value::numeric(quantity)},
        {"oe422", Value::date(Date::today())}};
    const auto it = d.header.find("oe1i0");
    // Products take the pay type from the header, and a header without that field counts as blank.
    pricePartsLine(data, orderContext(), RoTable::Products, line, documentType_,
                   it == d.header.end() ? std::string() : it->second.asString(), std::nullopt);
    db::FieldValues values = {{kStoredRow, Value::numeric(Decimal())}};
    for (const auto& [field, value] : line) values.push_back({field, value});
    data.cursor(kProductsAlias).append(values);
    grdProducts->requery();
    ro_recalc();
    return true;
}

// Writes back what a customer or vehicle lookup changed in a copy of the header. Fields equal to
// those in before are skipped, so the lookup does not touch the rest of the record.
void OEFORM::takeHeader(const EntryDocument& d, const EntryRow& before) {
    db::Cursor& oe001 = session()->cursor("oe001");
    for (const auto& [field, value] : d.header) {
        const auto was = before.find(field);
        if (was == before.end() || was->second != value) oe001.replace(field, value);
    }
    // The lookup may have changed the document type, and the Close button depends on it.
    documentType_ = std::string(utf8::trim(oe001.text("oe146")));
    cmdClose->setVisible(closesAtEntry(documentType_));
    cntCounter_Sales_Master->showRow();
    refreshHeaderBoxes();
    ro_recalc();
}

// Works on a copy of the document and writes it back through takeHeader at the end. Every path
// that fails returns before that, so the screen keeps its old customer.
bool OEFORM::enterCustomerText(const std::string& typed) {
    if (readOnly_) return false;
    EntryDocument d = currentDocument();
    const EntryRow before = d.header;
    const OrderContext context = orderContext();
    switch (enterCustomer(*session(), context, d, typed)) {
        case CustomerEntry::Customer:
        case CustomerEntry::Internal:
        case CustomerEntry::Special:
            break;
        // addCustomer writes the header itself, so this path does not go on to takeHeader.
        case CustomerEntry::NewCustomer:
            return addCustomer();
        case CustomerEntry::Several: {
            const std::string entry(utf8::trim(typed));
            // A leading "!" asks for a customer of the other company: "!1234" looks for number
            // 1234 there. The mark is cut off before the records are fetched.
            const bool otherCompany = entry[0] == '!';
            const std::string number = otherCompany ? entry.substr(1) : entry;
            const std::vector<CustomerRecord> records =
                customerRecords(*session(), context, number, otherCompany);
            const int chosen = chooseCustomerRecord ? chooseCustomerRecord(records) : -1;
            // The picker can be replaced from outside and returns -1 on cancel, so its answer is
            // checked against the list before it is used as an index.
            if (chosen < 0 || size_t(chosen) >= records.size() ||
                !fillFromCustomerRecord(*session(), context, records[size_t(chosen)].recno,
                                        otherCompany, d.header))
                return false;
            break;
        }
        case CustomerEntry::NotFound:
            return false;
    }
    takeHeader(d, before);
    return true;
}

bool OEFORM::lookUpCustomer() {
    if (readOnly_) return false;
    // The mode follows the document type: one for documents with product lines only, another for
    // the rest.
    QVariant mode(entryBody(documentType_, "").partsOnly ? QStringLiteral("PARTS_EDITx")
                                                         : QStringLiteral("SERVICE_EDITx"));
    const QString answer = framework::ui::DoForm(context(), QStringLiteral("misc/cu_srch2"), mode)
                               .toString()
                               .trimmed();
    if (answer.isEmpty() || answer == QLatin1String("EXIT")) return false;
    // The answer is handled as if it had been typed in the customer box, so a customer with
    // several vehicles still leads to the choice between them.
    return enterCustomerText(s(answer));
}

bool OEFORM::addCustomer() {
    if (readOnly_) return false;
    const std::string dealer = s(app()->globals().gcdealertype);
    // The document type is checked first, so a parts invoice gets the parts customer screen
    // whatever the dealer type is.
    const QString master = entryBody(documentType_, "").partsOnly ? QStringLiteral("CU_PART")
                           : dealer == "RV" || dealer == "MA"     ? QStringLiteral("CU_RVX")
                                                                  : QStringLiteral("CU_AUTOX");
    QVariant argument(QStringList{QStringLiteral("00000"), QStringLiteral("SALESADD")});
    // The master hands back the record number of the customer saved there.
    const QVariant answer = framework::ui::DoForm(context(), master, argument);
    // A screen closed without saving gives no record number, and the document is then left as it
    // was.
    if (answer.typeId() != QMetaType::LongLong || answer.toLongLong() < 1) return false;
    const std::optional<long long> added = answer.toLongLong();
    EntryDocument d = currentDocument();
    const EntryRow before = d.header;
    if (!fillFromCustomerRecord(*session(), orderContext(), *added, false, d.header)) return false;
    takeHeader(d, before);
    return true;
}

bool OEFORM::lookUpVehicle() {
    if (readOnly_) return false;
    const QString picker =
        QStringLiteral("misc/") + toQt(stockVehicleSearch(s(app()->globals().gcdealertype)));
    QVariant argument(QStringList{QStringLiteral("SEARCH"), QString::fromUtf8(kRepairOrderMark)});
    const QString answer = framework::ui::DoForm(context(), picker, argument).toString();
    // The document is read after the picker has closed, and compared with that same state, so only
    // the changes made by the picked vehicle are written.
    EntryDocument d = currentDocument();
    const EntryRow before = d.header;
    if (enterPickedVehicle(*session(), orderContext(), d, answer.toStdString()) ==
        VehiclePick::None)
        return false;
    takeHeader(d, before);
    return true;
}

// The search answers with the letter N and a record number. "N1234" gives record 1234, while
// "EXIT" has neither and adds nothing.
bool OEFORM::lookUpPart(bool productLine, const Decimal& quantity) {
    if (readOnly_) return false;
    QVariant mode(QStringLiteral("PARTS_FIND"));
    const QString answer = framework::ui::DoForm(context(), QStringLiteral("misc/partsrch"), mode)
                               .toString()
                               .trimmed();
    bool number = false;
    const long long recno = answer.mid(1).toLongLong(&number);
    if (!answer.startsWith(QLatin1Char('N')) || !number || recno < 1) return false;
    std::string part;
    {
        db::Cursor& pt001 = session()->use("pt001", "oeform_part");
        // The number is checked against the table size before the move. A deleted part or one of
        // another company leaves the part empty, and no line is added.
        if (recno <= pt001.recordCount()) {
            pt001.go(recno);
            if (!pt001.isDeleted() && pt001.text("pt100") == company()) part = pt001.text("pt101");
        }
        session()->close("oeform_part");
    }
    if (part.empty()) return false;
    // Just the part number is handed on. The line's price comes from the same rules as for a typed
    // part.
    return productLine ? addProductLine(part, quantity) : addPartLine(part, quantity);
}

// The line is only marked as deleted here. currentDocument then leaves it out, and the stored line
// goes with the next save.
bool OEFORM::deleteLabourLine() {
    if (readOnly_) return false;
    db::Cursor& labour = session()->cursor(kLabourAlias);
    if (labour.eof()) return false;
    const long long line = labour.integer("oe202");
    labour.markDeleted();
    // Its parts go with it.
    db::Cursor& parts = session()->cursor(kPartsAlias);
    // The filter is lifted so that the walk covers all the parts, and showCurrentLabourParts sets
    // it again for the line that becomes current.
    parts.clearFilter();
    for (parts.goTop(); !parts.eof(); parts.skip())
        if (!parts.isDeleted() && parts.integer("oe302") == line) parts.markDeleted();
    // Moves off the deleted line before the parts are shown, since they follow the current labour
    // line.
    labour.goTop();
    grdLabour->requery();
    showCurrentLabourParts();
    ro_recalc();
    return true;
}

bool OEFORM::deletePartLine() {
    if (readOnly_) return false;
    db::Cursor& parts = session()->cursor(kPartsAlias);
    if (parts.eof()) return false;
    parts.markDeleted();
    // Also moves the cursor off the deleted part, because it goes to the top of the filtered
    // parts.
    showCurrentLabourParts();
    ro_recalc();
    return true;
}

bool OEFORM::deleteProductLine() {
    if (readOnly_) return false;
    db::Cursor& products = session()->cursor(kProductsAlias);
    if (products.eof()) return false;
    products.markDeleted();
    // Moves off the deleted row, so that a following delete or edit meets another line.
    products.goTop();
    grdProducts->requery();
    ro_recalc();
    return true;
}

// Prints the document as it is stored, looked up by company and number. Changes not yet saved are
// not on the copy, and a document without a number is refused.
void OEFORM::printInternalCopy() {
    if (!original_ || original_->number.empty()) {
        message("SAVE THE DOCUMENT BEFORE ITS COPY IS PRINTED", framework::mb::kExclamation);
        return;
    }
    Oe600Request request;
    request.company = company();
    request.number = original_->number;
    request.title = "INTERNAL COPY";
    request.word = "R.O.";
    request.history = "N";
    if (app()) {
        request.taxCompany.country = s(app()->globals().gccountry);
        request.taxCompany.province = s(app()->globals().gcprovince);
        request.taxCompany.options = s(app()->globals().gccompaccessoptions);
    }
    Oe600Amounts amounts;
    // Fills the print cursor, which must happen before either way of previewing below and before
    // closeOe600.
    oe600(*session(), request, amounts);
    // The layout by the draft-forms setting and the form letter.
    bool draftForms = false;
    std::string letter;
    {
        // Both settings come from the first row of their table. An empty table leaves the
        // defaults: no draft forms and no letter.
        db::Session& data = *session();
        db::Cursor& de001 = data.use("de001", "oeform_de001");
        de001.goTop();
        if (!de001.eof()) draftForms = de001.logical("de1l4");
        data.close("oeform_de001");
        db::Cursor& de002 = data.use("de002", "oeform_de002");
        de002.goTop();
        if (!de002.eof()) letter = de002.text("de2c8");
        data.close("oeform_de002");
    }
    const std::string layout = internalCopyLayout(draftForms, letter);
    // The constructor sets this previewer. The second branch serves a form whose previewer was
    // taken away, and it prints only when the cursor is open and has rows.
    if (previewInternalCopy) {
        previewInternalCopy(layout);
    } else if (session()->isOpen(kPrintDetail) &&
               session()->cursor(kPrintDetail).recordCount() > 0) {
        // The report previewer, as the other print programs show their copies.
        session()->cursor(kPrintDetail).goTop();
        const report::Layout loaded =
            report::LayoutStore(framework::layoutFolders(context().location)).load(layout);
        report::SessionData rows(*session(), kPrintDetail);
        report::runReport(loaded, rows, {});
    }
    // Both ways of previewing come here, so the print cursors do not stay open for the next copy.
    closeOe600(*session());
}

void OEFORM::showCustomerLookUp() {
    // Where a customer is picked: the Look-Up beside "Customer" at the foot
    // of the Main page, in view and with the focus.
    auto* pages = findChild<QTabWidget*>(QStringLiteral("pgfCounter_Sales_Master"));
    // The page is brought forward first, because a button on a hidden page cannot take the focus.
    if (QWidget* main = cntCounter_Sales_Master->page(QStringLiteral("Main")); pages && main)
        pages->setCurrentWidget(main);
    cmdCustomer->setFocus(Qt::OtherFocusReason);
    // Walks up through all the parents, so that nested scroll areas each bring the button into
    // view.
    for (QWidget* w = cmdCustomer->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(cmdCustomer);
}

// Takes the document through three steps: a customer, a save, and the cashier's screen. Returns
// true when the document is closed and this screen is released, and false when it stays open.
bool OEFORM::closeDocument() {
    if (readOnly_ || !closesAtEntry(documentType_)) return false;
    // A document is closed only on a customer: without one the customer
    // look-up comes first, and nothing goes to the cashier until one is taken.
    const EntryRow header = currentDocument().header;
    const auto customer = header.find("oe154");
    if (customer == header.end() || utf8::trim(customer->second.asString()).empty()) {
        const int answer = messages().messageBox(
            QStringLiteral("No customer on this document: it is closed only with one.\n"
                           "Look up the customer now?"),
            framework::mb::kYesNo | framework::mb::kQuestion, windowTitle());
        if (answer != framework::mb::kAnswerYes || !lookUpCustomer()) {
            // Reached when the user says no, and also when the lookup ended without a customer.
            // Either way the user is left at the button that picks one.
            showCustomerLookUp();
            return false;
        }
    }
    // The cashier's screen closes what is stored: a new or changed document
    // is saved first, and a refused save stays on the screen.
    if ((!original_ || original_->recno == 0 || edited()) && !saveDocument()) return false;
    // Taken after the save, which gives a new document its record and number, and before
    // openRecord, which replaces original_.
    const long long recno = original_->recno;
    const std::string number = original_->number;
    QVariant argument(toQt(number));
    framework::ui::DoForm(context(), QStringLiteral("oe600frm"), argument);
    // What is stored decides, whatever the cashier's screen answered: the
    // document still open shows again with the payment saved there; closed
    // here or by another user, it is gone from the current tables and the
    // entry screen releases itself.
    session()->cursor("oe001").revertBuffer(db::BufferedRows::All);
    // The number is compared as well as the record, so another document found at that record is
    // not taken for this one. A document that comes back read-only counts as closed.
    if (openRecord(recno) && original_ && original_->number == number && !readOnly_)
        return false;
    release();
    return true;
}

void registerRoEntryForms(framework::ui::FormRegistry& forms) {
    // One class serves all these names. The name it was opened under, formClass(), goes into the
    // reading of the argument and into the save, and tells them apart.
    for (const std::string& name : entryFormNames()) forms.add<OEFORM>(toQt(name));
}

// Neither entry gives an argument here. Init then uses its default text, and the form name decides
// what kind of document is opened.
void addRoEntryScreens(shell::ScreenRegistry& screens) {
    screens.add({"Service", "Counter Sales Entry", 0, "OEFORM"});
    screens.add({"Parts", "Parts Invoice Entry", 0, "OE_PART"});
}

}  // namespace torq::service::ui

// The supplier inquiry and its payment detail: the start with its argument
// or the look-up, the load of a supplier, the three lists (the open one a
// window at a time), the ageing, the sorts, the drill-downs, the print-outs
// and the rename's field and question.
#include "payables/ui/pa1_frm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/column_fit.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/grid_columns.h"
#include "framework/ui/row_source.h"
#include "framework/utility.h"
#include "ledger/ui/open_item_screen.h"
#include "ledger/ui/windowed_rows.h"
#include "payables/invoice_journal_print.h"
#include "payables/payment_rename.h"
#include "payables/supplier_rules.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"

namespace torq::payables::ui {

using namespace framework::ui;
using F = db::FieldDecl;
using utf8::trimmed;

namespace {

// The nine positions are a contract shared by kFields, kHeadings, kWidths, listFields, valuesOf
// and rowOf. Column numbers are also written out where headings are clicked (0, 5, 6, 8), where
// setGridSource hides columns (3, 4) and in kAmountColumn, so moving a column means changing all
// of these.
constexpr const char* kFields[9] = {"invoice",     "transtype",  "transdate",
                                    "paymentdate", "discount",   "transmemo",
                                    "amount",      "currencycd", "remarks"};
constexpr const char* kHeadings[9] = {"Control #",     "Type",     "Date",
                                      "Payment Terms", "Disc%",    "Invoice #",
                                      "Amount",        "Currency", "Remarks and/or Check No."};
// Widths on the grid, apart from the field lengths in listFields: remarks has 40 here but holds 60
// characters.
constexpr int kWidths[9] = {8, 4, 11, 11, 6, 15, 13, 5, 40};
constexpr int kAmountColumn = 6;

// The payments list keeps a payment's reference in the first field, where the other lists hold a
// control number, so that field grows from 7 to 45 characters.
std::vector<db::FieldDecl> listFields(bool payments) {
    return {F::character("invoice", payments ? 45 : 7),
            F::character("transtype", 3),
            F::date("transdate"),
            F::date("paymentdate"),
            F::character("discount", 6),
            F::character("transmemo", 15),
            F::character("amount", 13),
            F::character("currencycd", 4),
            F::character("remarks", 60)};
}

QList<cgridcolumn> listColumns() {
    QList<cgridcolumn> columns;
    for (int i = 0; i < 9; ++i) {
        cgridcolumn c;
        c.field = kFields[i];
        c.header = kHeadings[i];
        c.readOnly = true;
        c.width = kWidths[i];
        columns << c;
    }
    return columns;
}

// The values stand in the order of listFields, and rowOf reads them back by position. The row's
// syncId is not among them, so a row rebuilt from a grid has lost it; rowAt therefore takes
// payments from summary_ instead.
std::vector<Value> valuesOf(const SupplierInquiryRow& r) {
    return {
        Value::character(r.invoice), Value::character(r.transtype),  Value::date(r.transdate),
        Value::date(r.paymentdate),  Value::character(r.discount),   Value::character(r.transmemo),
        Value::character(r.amount),  Value::character(r.currencycd), Value::character(r.remarks)};
}

// A row of a list as the grid holds it; `exact` keeps the texts as the
// rule made them, else trailing blanks go.
SupplierInquiryRow rowOf(const ListRow& l, bool exact = false) {
    const auto text = [&](size_t i) { return ledger::ui::rowText(l, i, exact); };
    SupplierInquiryRow r;
    r.invoice = text(0);
    r.transtype = text(1);
    r.transdate = l.values[2].asDate();
    r.paymentdate = l.values[3].asDate();
    r.discount = text(4);
    r.transmemo = text(5);
    r.amount = text(6);
    r.currencycd = text(7);
    r.remarks = text(8);
    return r;
}

// The open list read a window at a time through OpenItemWindow; a row's
// id and place are its line's record number.
std::shared_ptr<ledger::ui::WindowedRowSource> openItemSource(db::Session& session,
                                                              const std::string& company,
                                                              const std::string& supplier) {
    using Placed = ledger::ui::WindowedRowSource::Placed;
    // Both readers and the count share this one window through their copies of the pointer, so it
    // lives as long as the row source that holds them.
    auto window = std::make_shared<OpenItemWindow>(session, company, supplier);
    const auto read = [window](bool forward) {
        return [window, forward](const std::vector<long long>* place, int n) {
            // A place here is a single key, the record number. With no place, or one of another
            // size, 0 is handed on as the record number.
            const long long recno = place && place->size() == 1 ? place->front() : 0;
            std::vector<Placed> out;
            for (const OpenItemWindow::Placed& r :
                 forward ? window->after(recno, n) : window->before(recno, n))
                out.push_back({r.recno, valuesOf(r.row), {r.recno}});
            return out;
        };
    };
    return std::make_shared<ledger::ui::WindowedRowSource>(
        listFields(false), read(true), read(false), [window] { return window->count(); });
}

// A document's rows share its first line's record number.
constexpr long long kPartsPerLine = 1000000;

// The history read a window at a time through HistoryWindow; a row's id is
// its document's first line's record number with its part beside it.
std::shared_ptr<ledger::ui::WindowedRowSource> historySource(db::Session& session,
                                                             const std::string& company,
                                                             const std::string& supplier,
                                                             const HistoryOptions& options) {
    using Placed = ledger::ui::WindowedRowSource::Placed;
    // The same options must go to this window and to historySummary, or the history rows and the
    // payments and dates shown beside them would follow different choices.
    auto window = std::make_shared<HistoryWindow>(session, company, supplier, options);
    const auto read = [window](bool forward) {
        return [window, forward](const std::vector<long long>* place, int n) {
            std::optional<HistoryPlace> at;
            // A history place has two keys, the record number and the part within the document;
            // anything else is read as no place, and the window gets a null pointer.
            if (place && place->size() == 2) at = HistoryPlace{(*place)[0], int((*place)[1])};
            std::vector<Placed> out;
            // The row's id packs both keys into one number: record 1234, part 2 becomes
            // 1234000002. Ids stay distinct as long as a part is below kPartsPerLine. The place
            // keeps the two keys apart, so nothing has to be unpacked again.
            for (const HistoryWindow::Placed& r : forward ? window->after(at ? &*at : nullptr, n)
                                                          : window->before(at ? &*at : nullptr, n))
                out.push_back({r.place.recno * kPartsPerLine + r.place.part, valuesOf(r.row),
                               {r.place.recno, r.place.part}});
            return out;
        };
    };
    return std::make_shared<ledger::ui::WindowedRowSource>(
        listFields(false), read(true), read(false), [window] { return window->count(); });
}

// Holds the whole list in memory, with ids 1, 2, 3 in the order given. A grid row number is thus
// also the index into the vector passed in, which rowAt relies on for payments and for the sorted
// open list.
std::shared_ptr<RowSource> vectorSource(const std::vector<SupplierInquiryRow>& rows,
                                        bool payments) {
    std::vector<ListRow> listed;
    listed.reserve(rows.size());
    long long id = 0;
    for (const SupplierInquiryRow& r : rows) {
        ListRow l;
        l.id = ++id;
        l.values = valuesOf(r);
        listed.push_back(std::move(l));
    }
    return std::make_shared<VectorRowSource>(listFields(payments), std::move(listed));
}

// Reads every row of a windowed source, not just those on screen, and keeps the texts exact. Any
// other source, a null one included, gives an empty list, so callers must not use it for a list
// made by vectorSource.
std::vector<SupplierInquiryRow> wholeList(RowSource* source) {
    std::vector<SupplierInquiryRow> out;
    if (auto* window = dynamic_cast<ledger::ui::WindowedRowSource*>(source))
        for (const ListRow& r : window->all()) out.push_back(rowOf(r, true));
    return out;
}

// The one-line address as the screen shows it: the parts that are there,
// with no separator left hanging after the last.
std::string shownAddress(const ChequeAddress& address) {
    // Only the end is trimmed: "Main St, " becomes "Main St", while separators between parts stay.
    // A text of nothing but blanks and commas ends up empty.
    std::string text = addressText(address);
    while (!text.empty() && (text.back() == ' ' || text.back() == ','))
        text.pop_back();
    return text;
}

// Returns the widget with its own type, so a control can be created, named and assigned in one
// expression.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// Several rows can be selected at once, so code that needs one row has to choose among them, as
// selectedPayment does.
cgrid* listGrid(QWidget* parent, const char* name) {
    auto* grid = named(new cgrid(parent), name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setreadonly(true);
    return grid;
}

// An inquiry list's columns within its width, the last stretching and each
// amount whole.
ColumnFit* fitted(cgrid* grid) {
    auto* fit = new ColumnFit(grid);
    fit->keepWhole({kAmountColumn});
    return fit;
}

}  // namespace

// Builds and connects the controls only; the supplier is looked up and loaded in Init.
frmAP_Inquiry::frmAP_Inquiry(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("Supplier Inquiry");
    setObjectName("frmAP_Inquiry");
    lAutoCenter = true;
    // An argument that is not a string is ignored. argument_ then stays null, which makes Init
    // open the supplier look-up.
    if (argument && argument->typeId() == QMetaType::QString) argument_ = *argument;
    // The supplier's texts are a display: nothing lands in them at open.
    const auto box = [&](const char* name, QWidget* parent) {
        auto* b = named(new ctextbox(parent), name);
        b->setReadOnly(true);
        keepOutOfTabOrder(b);
        return b;
    };

    auto* supplier = new QGroupBox(" Supplier ", this);
    txtName = box("txtName", supplier);
    txtAddress = box("txtAddress", supplier);
    txtTel = box("txtTel", supplier);
    txtFax = box("txtFax", supplier);
    {
        auto* l = new QGridLayout(supplier);
        l->addWidget(new clabel("Name", supplier), 0, 0);
        l->addWidget(txtName, 0, 1, 1, 3);
        l->addWidget(new clabel("Address", supplier), 1, 0);
        l->addWidget(txtAddress, 1, 1, 1, 3);
        l->addWidget(new clabel("Tel", supplier), 2, 0);
        l->addWidget(txtTel, 2, 1);
        l->addWidget(new clabel("Fax", supplier), 2, 2);
        l->addWidget(txtFax, 2, 3);
    }

    txtStarting = named(new ctextbox(this), "txtStarting");
    txtEnding = named(new ctextbox(this), "txtEnding");
    for (ctextbox* b : {txtStarting, txtEnding}) {
        b->setValueType(Type::Date);
        b->setCentury(true);
        b->setValue(Value::date(Date()));
        // Returning true lets the clerk leave the box in every case; it is leaveDate that blanks a
        // date out of order and brings the focus back.
        b->valid = [this](ctextbox& box) {
            leaveDate(&box);
            return true;
        };
    }
    auto* dates = new QGroupBox("Invoice Date", this);
    {
        auto* l = new QGridLayout(dates);
        l->addWidget(new clabel("Starting", dates), 0, 0);
        l->addWidget(txtStarting, 0, 1);
        l->addWidget(new clabel("Ending", dates), 1, 0);
        l->addWidget(txtEnding, 1, 1);
    }

    auto* current = new QGroupBox(" Current ", this);
    lstCurrent = listGrid(current, "lstCurrent");
    currentFit_ = fitted(lstCurrent);
    (new QVBoxLayout(current))->addWidget(lstCurrent);
    // The list's own headings sort it: "Control #" reloads it in its own
    // order, "Invoice #", "Amount" and "Remarks and/or Check No." sort.
    lstCurrent->horizontalHeader()->setSectionsClickable(true);
    // The section numbers are positions in kFields. A click on a heading not tested here does
    // nothing.
    connect(lstCurrent->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c == 0) refresh_current();
        if (c == 5) sortCurrent(OpenItemSort::Invoice);
        if (c == 6) sortCurrent(OpenItemSort::Amount);
        if (c == 8) sortCurrent(OpenItemSort::Remarks);
    });
    connect(lstCurrent, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { openInvoice(false, i.row()); });

    auto* summary = new QGroupBox(" Summary ", this);
    // The boxes are created in the order total, current, 30, 60, 90, and refresh_current fills
    // them by index from an array in that same order.
    ledger::ui::addAgeingBoxes(summary, {"txtOwing", "txtCurrent", "txt30", "txt60", "txt90"},
                               {"Owing", "Current", "30 Days", "60 Days", "90+ Days"}, txtAgeing);

    auto* history = new QGroupBox(" History ", this);
    lstHistory = listGrid(history, "lstHistory");
    historyFit_ = fitted(lstHistory);
    (new QVBoxLayout(history))->addWidget(lstHistory);
    connect(lstHistory, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { openInvoice(true, i.row()); });
    // The reference label sits in the payments box but serves both lists, so a click on a history
    // row replaces what a payment row had put there.
    connect(lstHistory, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (auto r = rowAt(lstHistory, i.row())) showReference(*r);
    });

    auto* payments = new QGroupBox(" History (Payment Information) ", this);
    lstPayments = listGrid(payments, "lstPayments");
    paymentsFit_ = fitted(lstPayments);
    lstPayments->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstPayments, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { openPayment(i.row()); });
    connect(lstPayments, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (auto r = rowAt(lstPayments, i.row())) showReference(*r);
    });
    // The position of the menu request is not used: the rename works on the selected payment, not
    // on the row under the pointer.
    connect(lstPayments, &QWidget::customContextMenuRequested, this, [this] { startRename(); });
    lblReferenceCaption = named(new clabel("REFERENCE NO.", payments), "lblReferenceCaption");
    lblReference = named(new clabel("-", payments), "lblReference");
    lblRename = named(new clabel(kRenameFieldCaption, payments), "lblRename");
    txtRename = named(new ctextbox(payments), "txtRename");
    txtRename->setMaxLength(kRenameFieldWidth);
    // The box is hidden except during a rename, and the test keeps finishRename from running at
    // other times. finishRename hides the box before it does anything else with the form, so
    // losing the focus then cannot start it a second time.
    txtRename->valid = [this](ctextbox&) {
        if (txtRename->isVisible()) finishRename();
        return true;
    };
    lblRename->setBuddy(txtRename);
    lblRename->hide();
    txtRename->hide();
    {
        auto* l = new QGridLayout(payments);
        l->addWidget(lstPayments, 0, 0, 1, 4);
        l->addWidget(lblReferenceCaption, 1, 0);
        l->addWidget(lblReference, 1, 1);
        l->addWidget(lblRename, 1, 2);
        l->addWidget(txtRename, 1, 3);
    }

    chkPaymentByInvoice = named(new ccheckbox("PAYMENT BY INVOICE", this), "chkPaymentByInvoice");
    chkExclude = named(new ccheckbox("EXCLUDE INVOICES w/PAYMENTS IN SAME CALENDAR YEAR", this),
                       "chkExclude");
    // The signal is clicked, not toggled: refresh_history may tick chkPaymentByInvoice itself, and
    // setChecked does not emit clicked, so the refresh does not start another one.
    connect(chkPaymentByInvoice, &QCheckBox::clicked, this, [this] { refresh_history(true); });
    // Passing false also ticks PAYMENT BY INVOICE, so the exclusion is applied to a history that
    // lists payments by invoice.
    connect(chkExclude, &QCheckBox::clicked, this, [this] { refresh_history(false); });
    cmdHistoryDisplay =
        named(new ccommandbutton("Display History Invoices w/Payments", this), "cmdHistoryDisplay");
    connect(cmdHistoryDisplay, &QPushButton::clicked, this, [this] {
        refresh_history(false);
        // The message needs both lists empty; payments without history rows, or the reverse, count
        // as something shown.
        if (shownHistory().empty() && shownPayments().empty())
            messages().messageBox(QStringLiteral("Nothing to list"),
                                  framework::mb::kOk + framework::mb::kInformation, windowTitle());
    });
    cmdSearch = named(new ccommandbutton("Inquire", this), "cmdSearch");
    cmdPrint = named(new ccommandbutton("Print", this), "cmdPrint");
    cmdPreview = named(new ccommandbutton("Preview", this), "cmdPreview");
    cmdChecks =
        named(new ccommandbutton("Display History Checks Printed and Mailed", this), "cmdChecks");
    connect(cmdSearch, &QPushButton::clicked, this, [this] { inquire(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { preview(); });
    connect(cmdChecks, &QPushButton::clicked, this, [this] { showCheques(); });
    cmdClose = named(new ccommandbutton("Close", this), "cmdClose");
    cmdClose->setProperty("lCancel", true);
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    for (ccommandbutton* b :
         {cmdHistoryDisplay, cmdSearch, cmdPrint, cmdPreview, cmdChecks, cmdClose})
        b->setAutoDefault(false);
    // Both stay disabled until load_supplier finds a supplier, and are disabled again when a
    // look-up ends without one.
    cmdPrint->setEnabled(false);
    cmdPreview->setEnabled(false);
    txtSearchHistory = named(new ctextbox(this), "txtSearchHistory");
    // The same 15 characters as the transmemo field, which the grid heads "Invoice #".
    txtSearchHistory->setMaxLength(15);
    // The search runs whenever the box is left, with no button of its own.
    txtSearchHistory->valid = [this](ctextbox&) {
        searchHistory();
        return true;
    };
    auto* searchCaption = new clabel("Search and Display History Invoice:", this);
    searchCaption->setBuddy(txtSearchHistory);

    // The history and the payments lists each take the whole width, one
    // over the other: side by side neither has room for its headings.
    auto* top = new QHBoxLayout;
    top->addWidget(supplier, 3);
    top->addWidget(dates, 1);
    top->addWidget(summary, 3);
    auto* options = new QHBoxLayout;
    options->addWidget(chkPaymentByInvoice);
    options->addWidget(chkExclude);
    options->addStretch();
    options->addWidget(searchCaption);
    options->addWidget(txtSearchHistory);
    auto* buttons = new QHBoxLayout;
    for (ccommandbutton* b : {cmdSearch, cmdPrint, cmdPreview, cmdChecks, cmdHistoryDisplay})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(current, 1);
    layout->addLayout(options);
    layout->addWidget(history, 1);
    layout->addWidget(payments, 1);
    layout->addLayout(buttons);
    resize(1000, 720);
}

// Returns false, so that the form does not open, without an application or session, when the base
// class refuses, when the look-up gives back no string, and on "EXIT". A code that finds no
// supplier still returns true: the form opens with Print and Preview disabled.
bool frmAP_Inquiry::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    data->setDeleted(true);
    data->setCentury(true);
    company_ = application->globals().gcdealercode.toStdString();
    // The boxes start at zero because load_supplier fills them only when the supplier is found.
    for (ctextbox* b : txtAgeing) b->setValue(Value::numeric(Decimal()));
    // Opened from the menu there is no argument, so the clerk first picks a supplier. The
    // look-up's answer then takes the same path as a code passed in.
    if (argument_.isNull()) {
        argument_ = openAside("su_srch", QString("AP - INQUIRY"));
        if (argument_.typeId() != QMetaType::QString) return false;
    }
    if (argument_.toString() == "EXIT") return false;
    load_supplier(argument_.toString().toStdString());
    return true;
}

// The other form is run inside stepAside, and its result is carried out through the captured
// variable. Callers test the type of what comes back, since a form need not give back a string.
QVariant frmAP_Inquiry::openAside(const QString& form, QVariant argument) {
    QVariant result;
    stepAside([&] { result = DoForm(context(), form, argument); });
    return result;
}

// Acts only when both dates are filled and the ending one is earlier. With a start on the 10th and
// an end on the 1st, the box just left is emptied and takes the focus again; equal dates are
// accepted, and so is a range open at either end.
void frmAP_Inquiry::leaveDate(ctextbox* box) {
    const Date start = boxDate(txtStarting), end = boxDate(txtEnding);
    if (start.isEmpty() || end.isEmpty() || !(end < start)) return;
    box->setValue(Value::date(Date()));
    box->setFocus();
}

// Moves each bound outwards only. Boxes holding the 5th to the 20th, given the 1st to the 15th,
// become the 1st to the 20th. The open list and the history both pass through here, so the range
// comes to cover both; an empty date given leaves its bound alone.
void frmAP_Inquiry::widenDates(Date earliest, Date latest) {
    const Date start = boxDate(txtStarting), end = boxDate(txtEnding);
    if (!earliest.isEmpty() && (start.isEmpty() || earliest < start))
        txtStarting->setValue(Value::date(earliest));
    if (!latest.isEmpty() && (end.isEmpty() || end < latest))
        txtEnding->setValue(Value::date(latest));
}

void frmAP_Inquiry::load_supplier(const std::string& code) {
    // The dates are blanked first because widenDates never narrows them: otherwise the previous
    // supplier's range would remain part of the new one.
    txtStarting->setValue(Value::date(Date()));
    txtEnding->setValue(Value::date(Date()));
    // Trailing blanks go before the code is stored. Nearly all the form's reads, drill-downs and
    // print-outs take the supplier from lcfilter, so it has to be set before the refresh below.
    lcfilter = csuppliercode = std::string(utf8::trimRight(code));
    // A blank code is not looked up at all and counts as not found.
    const std::optional<Supplier> found =
        lcfilter.empty() ? std::nullopt : find_supplier(*session(), company_, lcfilter);
    if (!found) {
        cmdPrint->setEnabled(false);
        cmdPreview->setEnabled(false);
        return;
    }
    txtName->setText(toQt("(" + lcfilter + ")  " + found->name));
    txtTel->setText(toQt(found->telephone));
    txtFax->setText(toQt(found->fax));
    txtAddress->setText(toQt(shownAddress(ordinaryChequeAddress(*found))));
    // print() does nothing until this is set, which first happens once a supplier has been found.
    shown_ = true;
    // This one call fills all three lists, as refresh_current ends by refreshing the history and
    // the payments.
    refresh_current();
    cmdPrint->setEnabled(true);
    cmdPreview->setEnabled(true);
}

// Gives a grid its rows and columns together. Payment Terms and Disc% are hidden for the history
// and payments lists and shown for the open one. The hiding comes after the source, which brings
// the columns, and the widths are fitted last, once it is settled which columns show.
void frmAP_Inquiry::setGridSource(cgrid* grid, std::shared_ptr<RowSource> source, bool history) {
    grid->setRowSource(std::move(source), listColumns());
    grid->setColumnHidden(3, history);
    grid->setColumnHidden(4, history);
    ColumnFit* fit = grid == lstCurrent   ? currentFit_
                     : grid == lstHistory ? historyFit_
                                          : paymentsFit_;
    fit->takeWidths();
}

// Reloads everything for the supplier in lcfilter: ageing as of today, the date range, the open
// list in its own order, and then the history. It also answers a click on "Control #", which is
// how a sort is undone.
void frmAP_Inquiry::refresh_current() {
    db::Session& data = *session();
    const OpenItemSummary summary = openItemSummary(data, company_, lcfilter, Date::today());
    widenDates(summary.earliest, summary.latest);
    const ledger::AgedAmounts& a = summary.ageing;
    const Decimal figures[5] = {a.totaldue, a.current, a.over30days, a.over60days, a.over90days};
    for (size_t i = 0; i < txtAgeing.size(); ++i)
        txtAgeing[i]->setValue(Value::numeric(figures[i].rounded(2)));
    // The sorted copy must go when the windowed source comes back, since rowAt and shownCurrent
    // prefer it and would answer with rows the grid no longer shows.
    sortedCurrent_.reset();
    // Kept in a member as well as in the grid, because shownCurrent reads the whole list through
    // it.
    currentSource_ = openItemSource(data, company_, lcfilter);
    setGridSource(lstCurrent, currentSource_, false);
    // Passing true leaves the PAYMENT BY INVOICE box as the clerk set it.
    refresh_history(true);
}

// With init false the PAYMENT BY INVOICE box is ticked first if it was clear; with true it is left
// as it is. The options are read from the boxes only after that, so they include the tick.
void frmAP_Inquiry::refresh_history(bool init) {
    if (!init && !chkPaymentByInvoice->isChecked()) chkPaymentByInvoice->setChecked(true);
    HistoryOptions options;
    options.paymentByInvoice = chkPaymentByInvoice->isChecked();
    options.excludeSameYear = chkExclude->isChecked();
    // The summary stays in the form because its payments are the rows behind lstPayments; rowAt
    // indexes them by grid row. It has to be replaced together with that grid's source, as happens
    // here.
    summary_ = historySummary(*session(), company_, lcfilter, options);
    widenDates(summary_.earliest, summary_.latest);
    historySource_ = historySource(*session(), company_, lcfilter, options);
    setGridSource(lstHistory, historySource_, true);
    setGridSource(lstPayments, vectorSource(summary_.payments, true), true);
    // The row whose reference was shown may no longer be listed, so the label goes back to its
    // dash.
    lblReference->setText("-");
    lblReferenceCaption->setText("REFERENCE NO.");
    lblReferenceCaption->show();
    lblReference->show();
}

// The first sort reads the whole open list into memory, and a further one starts from the rows
// already sorted. The grid then runs on that copy, not on the window, until refresh_current drops
// it.
void frmAP_Inquiry::sortCurrent(OpenItemSort sort) {
    std::vector<SupplierInquiryRow> rows = shownCurrent();
    sortedCurrent_ = sortedOpenItems(std::move(rows), sort);
    currentSource_ = vectorSource(*sortedCurrent_, false);
    setGridSource(lstCurrent, currentSource_, false);
}

std::vector<SupplierInquiryRow> frmAP_Inquiry::shownCurrent() const {
    // After a sort currentSource_ is no longer windowed and wholeList would give nothing for it,
    // so the sorted copy has to be tried first.
    if (sortedCurrent_) return *sortedCurrent_;
    return wholeList(currentSource_.get());
}

std::vector<SupplierInquiryRow> frmAP_Inquiry::shownHistory() const {
    return wholeList(historySource_.get());
}

// Finds the row behind a grid line in whichever place holds it: summary_ for payments, the sorted
// copy for a sorted open list, otherwise the grid's own windowed row. A number outside the list,
// or a row the grid does not give, yields nothing, and callers treat that as no click.
std::optional<SupplierInquiryRow> frmAP_Inquiry::rowAt(cgrid* grid, int row) const {
    if (grid == lstPayments) {
        const auto& rows = summary_.payments;
        if (row < 0 || size_t(row) >= rows.size()) return std::nullopt;
        return rows[size_t(row)];
    }
    if (grid == lstCurrent && sortedCurrent_) {
        if (row < 0 || size_t(row) >= sortedCurrent_->size()) return std::nullopt;
        return (*sortedCurrent_)[size_t(row)];
    }
    const ListRow* listed = grid->listRow(row);
    if (!listed) return std::nullopt;
    // Rows taken from the grid lose their trailing blanks here, unlike those read through
    // wholeList.
    return rowOf(*listed);
}

void frmAP_Inquiry::openInvoice(bool history, int row) {
    const std::optional<SupplierInquiryRow> r = rowAt(history ? lstHistory : lstCurrent, row);
    if (r) openInvoiceRow(*r);
}

// Shared by the double-clicks and the history search. A row without a control number opens
// nothing, nor does one whose number is not on the register for this supplier.
void frmAP_Inquiry::openInvoiceRow(const SupplierInquiryRow& row) {
    if (trimmed(row.invoice).empty()) return;
    if (!invoiceOnRegister(*session(), company_, lcfilter, row.invoice)) return;
    openAside("misc/pa3c_frm", toQt(invoiceItemText(lcfilter, row)));
}

void frmAP_Inquiry::searchHistory() {
    // The search covers the history as now listed, so an invoice left out by the check boxes is
    // not found. The position found is an index into this same vector, which is why the list is
    // kept until the row is opened.
    const std::vector<SupplierInquiryRow> history = shownHistory();
    const std::optional<size_t> found =
        historyInvoiceFor(history, txtSearchHistory->text().toStdString());
    if (found) openInvoiceRow(history[*found]);
}

void frmAP_Inquiry::showReference(const SupplierInquiryRow& row) {
    lblReference->setText(toQt(row.remarks));
}

// A new look-up replaces the supplier only when it gives back a string that is neither empty nor
// "EXIT". Otherwise the dates are blanked and both print buttons disabled, while the lists stay on
// screen.
void frmAP_Inquiry::inquire() {
    const QVariant result = openAside("su_srch", QString("AP - INQUIRY"));
    if (result.typeId() == QMetaType::QString && result.toString() != "EXIT" &&
        !result.toString().isEmpty()) {
        load_supplier(result.toString().toStdString());
        return;
    }
    txtStarting->setValue(Value::date(Date()));
    txtEnding->setValue(Value::date(Date()));
    cmdPrint->setEnabled(false);
    cmdPreview->setEnabled(false);
}

void frmAP_Inquiry::print() {
    if (!shown_ || trimmed(lcfilter).empty()) return;
    openAside("misc/pa2_frm", toQt(lcfilter));
}

void frmAP_Inquiry::showCheques() {
    if (trimmed(csuppliercode).empty()) return;
    openAside("misc/pa710", toQt(csuppliercode));
}

// Prints the journal for the supplier and the range in the two date boxes, as loaded or as the
// clerk has changed them. Only an empty result brings a message; other results pass without one.
void frmAP_Inquiry::preview() {
    const framework::AppGlobals& g = app()->globals();
    InvoiceJournalPlace place;
    place.company = company_;
    place.dealerName = g.gcdealername.toStdString();
    place.address = g.gcaddress.toStdString();
    place.country = g.gccountry.toStdString();
    place.layoutFolders = framework::layoutFolders(context().location);
    const report::OutputResult result = print_invoice_journal(
        *session(), place, lcfilter, boxDate(txtStarting), boxDate(txtEnding));
    // As the report panels say it; the inquiry stays open either way.
    if (result == report::OutputResult::Empty)
        messages().messageBox(QStringLiteral("Nothing to list"),
                              framework::mb::kOk + framework::mb::kInformation, windowTitle());
}

// Hands the detail form five values that it reads by position: supplier code, name as shown,
// reference, date as text, sync id. The inquiry does not step aside for this form, unlike for the
// others it opens.
void frmAP_Inquiry::openPayment(int row) {
    const std::optional<SupplierInquiryRow> r = rowAt(lstPayments, row);
    if (!r || trimmed(r->invoice).empty()) return;
    // The detail form turns the date text back with ctod under the same settings; if the two
    // differed, the day and month could be read the wrong way round.
    const ValueSettings dates{false, true, session()->settings().dateFormat};
    QVariant values = QVariantList{toQt(lcfilter), txtName->text(), toQt(r->invoice),
                                   toQt(dtoc(r->transdate, dates)), r->syncId};
    DoForm(context(), "misc/pa1a_frm", values);
}

// Gives the lowest selected row that has a reference. With rows 7, 2 and 4 selected it is row 7,
// or row 4 if the reference on row 7 is blank. The sort is needed because selectedRows promises no
// order.
std::optional<SupplierInquiryRow> frmAP_Inquiry::selectedPayment() const {
    if (!lstPayments->selectionModel()) return std::nullopt;
    QModelIndexList rows = lstPayments->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::optional<SupplierInquiryRow> out;
    for (const QModelIndex& i : rows)
        if (auto r = rowAt(lstPayments, i.row()); r && !trimmed(r->invoice).empty()) out = r;
    return out;
}

// Stops without a word when the user may not rename or no payment is selected. Otherwise the field
// opens with the present reference in it.
void frmAP_Inquiry::startRename() {
    if (!mayRenamePayment(app()->globals().gcid.toStdString())) return;
    const std::optional<SupplierInquiryRow> r = selectedPayment();
    if (!r) return;
    txtRename->setText(toQt(r->invoice));
    lblRename->show();
    txtRename->show();
    // The list is disabled while the name is typed, so the clerk cannot select another payment
    // before finishRename reads the selection again.
    lstPayments->setEnabled(false);
    txtRename->setFocus();
}

void frmAP_Inquiry::finishRename() {
    // The payment and the typed text are taken before the form is changed.
    const std::optional<SupplierInquiryRow> r = selectedPayment();
    const std::string typed = txtRename->text().toStdString();
    txtRename->hide();
    lblRename->hide();
    // Done before any of the returns below, so a rename that is declined or not needed still gives
    // the list back.
    lstPayments->setEnabled(true);
    if (!r || !renameAsked(r->invoice, typed)) return;
    const std::array<std::string, 3> lines = renameQuestion(r->invoice, typed);
    const QString question = toQt(lines[0] + "\n" + lines[1] + "\n" + lines[2]);
    // Only a Yes goes on to the rename; the second button, No, is the default, so pressing Enter
    // at once changes nothing.
    if (messages().messageBox(
            question,
            framework::mb::kYesNo + framework::mb::kExclamation + framework::mb::kDefaultSecond,
            kRenameQuestionTitle) != framework::mb::kAnswerYes)
        return;
    PaymentRenameRequest request;
    request.company = company_;
    request.user = app()->globals().gcid.toStdString();
    request.supplier = lcfilter;
    // The old reference and the date say which payment is meant, beside the company and supplier;
    // the typed text goes in as the clerk entered it.
    request.reference = r->invoice;
    request.date = r->transdate;
    request.typed = typed;
    const PaymentRenameResult result = rename_payment(*session(), request);
    // The lists are read again only when something was renamed. Passing true keeps the clerk's
    // check boxes as they are.
    if (result.outcome == RenameOutcome::Renamed) refresh_history(true);
    const std::string said = renameSummary(result);
    // The outcome goes to the application's status text, if there is one, whether or not the
    // rename took place; an empty summary leaves the old text standing.
    if (!said.empty() && app()->statusText()) app()->statusText()->setText(toQt(said));
}

// --- misc/pa1a_frm -------------------------------------------------------------

frmAP_PaymentDetail::frmAP_PaymentDetail(const FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("Payment Detail");
    setObjectName("frmAP_PaymentDetail");
    lAutoCenter = true;
    // Anything but a list is ignored; values_ then stays empty and Init refuses to open the form.
    if (argument && argument->typeId() == QMetaType::QVariantList) values_ = argument->toList();
    const auto box = [&](const char* name) {
        auto* b = named(new ctextbox(this), name);
        b->setReadOnly(true);
        return b;
    };
    txtName = box("txtName");
    txtReference = box("txtReference");
    txtDate = box("txtDate");
    txtTotal = box("txtTotal");
    txtCheque = box("txtCheque");
    txtChequeDate = box("txtChequeDate");
    txtPayee = box("txtPayee");
    txtChequeAmount = box("txtChequeAmount");
    lstLines = listGrid(this, "lstLines");
    cmdClose = named(new ccommandbutton("Close", this), "cmdClose");
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    auto* head = new QGridLayout;
    head->addWidget(new clabel("Supplier", this), 0, 0);
    head->addWidget(txtName, 0, 1, 1, 3);
    head->addWidget(new clabel("Reference", this), 1, 0);
    head->addWidget(txtReference, 1, 1);
    head->addWidget(new clabel("Date", this), 1, 2);
    head->addWidget(txtDate, 1, 3);
    auto* cheque = new QGroupBox(" Cheque ", this);
    {
        auto* l = new QGridLayout(cheque);
        l->addWidget(new clabel("Cheque #", cheque), 0, 0);
        l->addWidget(txtCheque, 0, 1);
        l->addWidget(new clabel("Date", cheque), 0, 2);
        l->addWidget(txtChequeDate, 0, 3);
        l->addWidget(new clabel("Payee", cheque), 1, 0);
        l->addWidget(txtPayee, 1, 1);
        l->addWidget(new clabel("Amount", cheque), 1, 2);
        l->addWidget(txtChequeAmount, 1, 3);
    }
    auto* foot = new QHBoxLayout;
    foot->addWidget(new clabel("Total", this));
    foot->addWidget(txtTotal);
    foot->addStretch();
    foot->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(lstLines, 1);
    layout->addWidget(cheque);
    layout->addLayout(foot);
    resize(640, 460);
}

// Reads the values by position in the order openPayment builds them. Four are required; the fifth,
// the sync id, may be missing and is then 0.
bool frmAP_PaymentDetail::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data || values_.size() < 4) return false;
    if (!cbaseform::Init()) return false;
    data->setDeleted(true);
    const ValueSettings dates{false, true, data->settings().dateFormat};
    const std::string supplier = values_[0].toString().toStdString();
    const std::string reference = values_[2].toString().toStdString();
    const Date date = ctod(values_[3].toString().toStdString(), dates);
    const long long syncId = values_.size() > 4 ? values_[4].toLongLong() : 0;
    detail_ = paymentDetail(*data, application->globals().gcdealercode.toStdString(), supplier,
                            reference, date, syncId);
    txtName->setText(values_[1].toString());
    txtReference->setText(toQt(reference));
    txtDate->setText(values_[3].toString());
    // The total is shown with its sign turned, so a stored -150.50 reads 150.50. The cheque's
    // amount further down is shown with the sign it has.
    txtTotal->setText(toQt((-detail_.total).rounded(2).toString(2)));
    std::vector<ListRow> rows;
    long long id = 0;
    for (const PaymentDetailLine& l : detail_.lines) {
        ListRow r;
        r.id = ++id;
        // The five values follow the order of the field list below, which in turn gives the names
        // used by the columns; a new column has to be added in all three.
        r.values = {Value::character(l.document), Value::character(l.reference),
                    Value::character(l.type), Value::date(l.date), Value::character(l.amountText)};
        rows.push_back(std::move(r));
    }
    const std::vector<db::FieldDecl> fields = {
        F::character("document", 7), F::character("reference", 15), F::character("type", 3),
        F::date("date"), F::character("amount", 13)};
    const QList<cgridcolumn> columns = shownColumns({{"document", "Control #"},
                                                     {"reference", "Invoice #"},
                                                     {"type", "Type"},
                                                     {"date", "Date"},
                                                     {"amount", "Amount"}});
    lstLines->setRowSource(std::make_shared<VectorRowSource>(fields, std::move(rows)), columns);
    // A payment may have no cheque, and its four boxes then stay blank.
    if (detail_.cheque) {
        txtCheque->setText(toQt(detail_.cheque->number));
        txtChequeDate->setText(toQt(dtoc(detail_.cheque->date, dates)));
        txtPayee->setText(toQt(detail_.cheque->payee));
        txtChequeAmount->setText(toQt(detail_.cheque->amount.rounded(2).toString(2)));
    }
    return true;
}

// Registers both forms, each with an opening that supplies a realistic argument taken from the
// data, in the shape its usual caller would pass.
void registerSupplierInquiry(FormRegistry& registry) {
    registry.add<frmAP_Inquiry>("misc/pa1_frm");
    // As the supplier look-up opens it, on the chosen supplier's code.
    registry.opening("misc/pa1_frm", {"su_srch: a supplier", [](const FormContext& c) {
                                          return firstRowText(c, "su001", "SU001A", "su101");
                                      }});
    registry.add<frmAP_PaymentDetail>("misc/pa1a_frm");
    // As the inquiry's payment list opens it on a payment: the supplier's
    // code and name, the payment's remarks, its date as shown and its sync id
    // (the register's last line stands for the payment picked).
    registry.opening(
        "misc/pa1a_frm",
        {"misc/pa1_frm: a payment", [](const FormContext& c) -> std::optional<QVariant> {
             if (!c.location) return std::nullopt;
             // The opening uses a session of its own that ends with this function, so the list it
             // returns is built from values and keeps no cursor.
             db::Session data(*c.location);
             db::Cursor& lines = data.use("pa001");
             // With the order reversed, goTop lands on the register's last line. An empty
             // register, or a blank supplier on that line, gives no argument.
             lines.setOrder("PA001A", true);
             lines.goTop();
             if (lines.eof() || trimmed(lines.text("pa101")).empty()) return std::nullopt;
             PayableLine line;
             line.cheque = lines.text("pa108");
             line.remark = lines.text("pa110");
             const std::string supplier = lines.text("pa101");
             db::Cursor& suppliers = data.use("su001");
             suppliers.setOrder("SU001A");
             // The key is company and supplier joined at their full field widths, so both parts
             // are padded, not trimmed. A supplier not on file gives an empty name and the opening
             // still goes ahead.
             const QString name = suppliers.seek(lines.padded("pa100") + lines.padded("pa101"))
                                      ? toQt(trimmed(suppliers.text("su102")))
                                      : QString();
             const ValueSettings dates{false, true, data.settings().dateFormat};
             // The same five values in the same order as openPayment passes, with the date written
             // under the same settings, since the detail form cannot tell the two callers apart.
             return QVariantList{toQt(trimmed(supplier)), name, toQt(inquiryRemarks(line)),
                                 toQt(dtoc(lines.date("pa105"), dates)),
                                 qlonglong(lines.integer("pa119"))};
         }});
}

// The menu names the form by the text it is registered under and gives no argument, so the inquiry
// starts with the supplier look-up.
void addSupplierInquiryScreen(shell::ScreenRegistry& screens) {
    screens.add(
        {.group = "Accounting", .caption = "Supplier Inquiry", .formClass = "misc/pa1_frm"});
}

}  // namespace torq::payables::ui

// The customer inquiry: its two containers, the start with its argument or
// the look-up, the load of a customer, the lists and totals, the layouts, the
// drill-down, the receipt details, the sorts and the steps between customers.
#include "receivables/ui/ar1_frm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/row_source.h"
#include "ledger/ui/gl110_print.h"
#include "ledger/ui/windowed_rows.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/convert.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "receivables/ar_integrity.h"
#include "receivables/ar_statement.h"
#include "receivables/ar_summary.h"

namespace torq::receivables::ui::customer_inquiry {

using namespace framework::ui;
using F = db::FieldDecl;

namespace {

// The lists as built use these two aliases. Sorted copies go under aliases of their own in
// clickHeading() and clickSort(), and showWindow() closes whatever cursor still holds one of these
// names.
constexpr const char* kCurrent = "CURRENT";
constexpr const char* kHistory = "HistoryAR";
// Least widths in pixels, one per list column. The index is the column's position and has to agree
// with kHeadings, listLayout(), listColumns() and the loops that run to 8.
constexpr int kWidths[8] = {49, 28, 70, 105, 91, 49, 175, 49};
constexpr const char* kHeadings[8] = {"Invoice #", "Type",     "Date",
                                      "Reference", "Amount",   "Currency",
                                      "Remarks and/or Check Numbers", ""};

// A list column's width: what the layout gives it, or more where its heading
// or the widest value it holds (a seven-digit invoice number, a date with its
// four-digit year, a currency code) needs more in the screen's font.
int columnWidth(int i, const QFontMetrics& fm) {
    // An empty entry means the column has no widest value to guard. It measures 0, so with the
    // padding it asks for 12 pixels, less than the smallest entry of kWidths (28), and the heading
    // or the layout width decides.
    static const char* const widest[8] = {"0000000", "INV", "00/00/0000", "", "", "CAN$", "", "000000"};
    constexpr int padding = 12;
    // The largest of three wins. For the "Type" column with 28 from the layout, if the heading
    // measured 26 and "INV" 20, the candidates would be 28, 38 and 32, and the column would get
    // 38.
    return std::max({kWidths[i], fm.horizontalAdvance(kHeadings[i]) + padding,
                     fm.horizontalAdvance(widest[i]) + padding});
}
// Width of the customer number in the keys of the customer tables. The company code padded to 5
// goes in front, so a full key is 22 characters, and a number that is not padded to this width
// does not form the same key.
constexpr size_t kNumberWidth = 17;

using utf8::trimmed;

// Rounds to cents and prints two decimals, so 12.5 gives "12.50" and a zero total gives "0.00"
// rather than an empty box.
std::string money2(const Decimal& d) {
    return d.rounded(2).toString(2);
}

// The alias merely names the table; windowOf() takes just the fields. The amount is a character
// field because the rows arrive with their amounts already made into text. The field order is a
// contract: valuesOf() writes and rowOf() reads by position.
db::TableDecl listLayout(const char* alias) {
    return db::TableDecl{
        alias,
        {F::character("invoice", 7), F::character("transtype", 3), F::date("transdate"),
         F::character("transmemo", 15), F::character("amount", 13), F::character("currencycd", 4),
         F::character("remarks", 40), F::character("glbatch", 6)}};
}

// The field names have to match listLayout(), as the grid finds its values through them. The order
// here is the order on screen, under the headings of kHeadings.
QList<cgridcolumn> listColumns() {
    QList<cgridcolumn> columns;
    for (const char* field : {"invoice", "transtype", "transdate", "transmemo", "amount",
                              "currencycd", "remarks", "glbatch"}) {
        cgridcolumn column;
        column.field = field;
        column.readOnly = true;
        columns << column;
    }
    return columns;
}

// Values by position, in the field order of listLayout(). A new column has to be added here, in
// listLayout(), listColumns(), rowOf(), showRows() and the width and heading tables together, or
// texts end up under the wrong heading.
std::vector<Value> valuesOf(const InquiryRow& r) {
    return {Value::character(r.invoice),  Value::character(r.transtype),
            Value::date(r.transdate),     Value::character(r.transmemo),
            Value::character(r.amount),   Value::character(r.currencycd),
            Value::character(r.remarks),  Value::character(r.glbatch)};
}

// A row of the list as the grid holds it; `exact` keeps the texts as the
// rule made them (a rebuild's rows), else trailing blanks go.
InquiryRow rowOf(const ListRow& r, bool exact = false) {
    const auto text = [&](size_t i) { return ledger::ui::rowText(r, i, exact); };
    InquiryRow row;
    row.invoice = text(0);
    row.transtype = text(1);
    // The date is taken as a typed value, while the other seven columns pass through rowText().
    // Index 2 is the place of `transdate` in listLayout().
    row.transdate = r.values[2].asDate();
    row.transmemo = text(3);
    row.amount = text(4);
    row.currencycd = text(5);
    row.remarks = text(6);
    row.glbatch = text(7);
    return row;
}

// A document's head row and its later credit notes share its first
// line's record number.
constexpr long long kPartsPerLine = 1000000;

// One list of the inquiry read a window at a time through InquiryRows; a
// row's id is its line's record number, with the history's part beside it.
std::shared_ptr<ledger::ui::WindowedRowSource> windowOf(std::shared_ptr<InquiryRows> rows) {
    using Placed = ledger::ui::WindowedRowSource::Placed;
    // Makes the two fetchers the window needs: one for up to n rows after a place, one for up to n
    // rows before it. Both share the same InquiryRows.
    const auto read = [rows](bool forward) {
        return [rows, forward](const std::vector<long long>* place, int n) {
            // A place is the triple written below for each row: record, line record number, part.
            // A missing place, or one without exactly three numbers, leaves `at` empty and passes
            // a null pointer, which means no row to continue from.
            std::optional<InquiryPlace> at;
            if (place && place->size() == 3)
                at = InquiryPlace{size_t((*place)[0]), (*place)[1], int((*place)[2])};
            const std::vector<PlacedInquiryRow> got = forward
                                                          ? rows->after(at ? &*at : nullptr, n)
                                                          : rows->before(at ? &*at : nullptr, n);
            std::vector<Placed> out;
            out.reserve(got.size());
            for (const PlacedInquiryRow& r : got)
                out.push_back({r.place.recno * kPartsPerLine + r.place.part, valuesOf(r.row),
                               {static_cast<long long>(r.place.record), r.place.recno,
                                static_cast<long long>(r.place.part)}});
            return out;
        };
    };
    // The lambdas hold the shared pointer by value, so the InquiryRows object lives as long as the
    // window that reads through it.
    return std::make_shared<ledger::ui::WindowedRowSource>(
        listLayout("inquiry").fields, read(true), read(false), [rows] { return rows->count(); });
}

// Every row of a list shown a window at a time, as the rebuild gives it.
std::vector<InquiryRow> allRows(RowSource& window) {
    // Reads the whole list through the window, so the cost grows with the number of rows. The cast
    // needs a source made by windowOf(), which is where both window members get theirs.
    std::vector<InquiryRow> out;
    for (const ListRow& r : static_cast<ledger::ui::WindowedRowSource&>(window).all())
        out.push_back(rowOf(r, true));
    return out;
}

}  // namespace

// Creates the widgets and wires their signals without reading any table; the company, the customer
// and the lists come in Init(). The sort boxes, buttons and totals belong to the form, while the
// customer fields and lists exist twice, once in each container.
frmAR_Inquiry::frmAR_Inquiry(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("Customer Inquiry");
    setObjectName("frmAR_Inquiry");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    lAutoCenter = true;
    // Only a string is accepted as the customer number. Init() opens the look-up when argument_ is
    // null.
    if (argument && argument->typeId() == QMetaType::QString) argument_ = *argument;
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };
    // Boxes made through this helper are for display and read-only. The two statement dates are
    // created separately further down because the user types into them.
    const auto box = [&](const char* name, QWidget* parent) {
        auto* b = named(new ctextbox(parent), name);
        b->setReadOnly(true);
        return b;
    };
    // Both containers are filled alike by the load and display methods, and chooseContainer()
    // shows one of them. The second call also creates the address, vehicle and deal boxes that
    // open() and load_data() write to, so both calls have to come before any customer is opened.
    buildContainer(cntAR, false);
    buildContainer(cntAR2, true);

    txtOPENAR = box("txtOPENAR", this);
    txtOPENRO = box("txtOPENRO", this);
    txtSELLINGPRICE = box("txtSELLINGPRICE", this);
    txtTOTALDUE = box("txtTOTALDUE", this);
    auto* totals = new QGridLayout;
    // The side column's longest texts break over two lines, so that the
    // whole screen keeps to the width of a 1024 screen's form area.
    auto* totalsHeading = new clabel("Customer $Receivable$ after ALL Transactions Closed", this);
    totalsHeading->setWordWrap(true);
    totals->addWidget(totalsHeading, 0, 0, 1, 3);
    int row = 1;
    for (auto [caption, target] : {std::pair{"OPEN RECEIVABLES:", txtOPENAR},
                                   {"OPEN R.O.s:", txtOPENRO},
                                   {"VEHICLE SELLING PRICE:", txtSELLINGPRICE},
                                   {"TOTAL DUE:", txtTOTALDUE}}) {
        totals->addWidget(new clabel(caption, this), row, 0);
        totals->addWidget(new clabel("$", this), row, 1);
        totals->addWidget(target, row, 2);
        ++row;
    }

    auto* other = new QGroupBox(" Customer Vehicle(s) - OTHER ", this);
    txtCustomerOther = named(new ceditbox(other), "txtCustomerOther");
    txtCustomerOther->setReadOnly(true);
    txtCustomerSeq = box("txtCustomerSeq", other);
    txtCustomerSeq->setMaxLength(4);
    Command1 = named(new ccommandbutton("", other), "Command1");
    Command2 = named(new ccommandbutton("", other), "Command2");
    // The shared pictures hold no arrows yet: the style's own stand in.
    Command1->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    Command2->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    // Pictures without a caption: each is known by what it does.
    Command1->setAccessibleName("Previous customer");
    Command2->setAccessibleName("Next customer");
    {
        auto* l = new QVBoxLayout(other);
        l->addWidget(txtCustomerOther);
        auto* steps = new QHBoxLayout;
        steps->addWidget(Command1);
        steps->addWidget(txtCustomerSeq);
        steps->addWidget(Command2);
        l->addLayout(steps);
    }
    connect(Command1, &QPushButton::clicked, this, [this] { previousCustomer(); });
    connect(Command2, &QPushButton::clicked, this, [this] { nextCustomer(); });

    lblSortBy = named(new clabel("SORT:", this), "lblSortBy");
    chkByDate = named(new ccheckbox("BY DATE", this), "chkByDate");
    chkByRefNo = named(new ccheckbox("BY REF NO.", this), "chkByRefNo");
    chkByAmount = named(new ccheckbox("BY AMOUNT", this), "chkByAmount");
    chkByChequeNo = named(new ccheckbox("BY REMARKS", this), "chkByChequeNo");
    chkByInvoiceNo = named(new ccheckbox("BY INVOICE NO.", this), "chkByInvoiceNo");
    chkByCustomerName = named(new ccheckbox("BY CUSTOMER NAME", this), "chkByCustomerName");
    chkByCustomerName->setEnabled(false);
    auto* sorts = new QHBoxLayout;
    sorts->addWidget(lblSortBy, 0, Qt::AlignTop);
    // Two rows of three, so that the list keeps to the width of a 1024
    // screen's form area.
    auto* sortBoxes = new QGridLayout;
    int at = 0;
    for (ccheckbox* b :
         {chkByDate, chkByRefNo, chkByAmount, chkByChequeNo, chkByInvoiceNo, chkByCustomerName}) {
        // Three boxes to a row: the fourth, with `at` 3, lands in row 1, column 0, and the sixth
        // in row 1, column 2.
        sortBoxes->addWidget(b, at / 3, at % 3);
        ++at;
        // `clicked` comes from the user's click and not from setChecked(), so clickSort() can
        // clear the other boxes without being called again for each of them.
        connect(b, &QCheckBox::clicked, this, [this, b] { clickSort(b); });
    }
    sorts->addLayout(sortBoxes);
    sorts->addStretch();

    optDisplay = named(new coptiongroup(this), "optDisplay");
    optDisplay->addButton("Current Receivables")->setObjectName("optCurrent");
    optDisplay->addButton("History Receivables")->setObjectName("optHistory");
    optDisplay->addButton("Both")->setObjectName("optBoth");
    // Buttons are numbered from 1 in the order they were added: 1 current, 2 history, 3 both.
    // displaysection() and load_data() rely on these numbers, so a button inserted between them
    // would change their meaning.
    optDisplay->setValue(3);
    for (int i = 1; i <= 3; ++i)
        connect(optDisplay->button(i), &QRadioButton::clicked, this, [this] { displaysection(); });
    cmdHistoryDisplay = named(new ccommandbutton("", this), "cmdHistoryDisplay");
    lblHistoryDisplay =
        named(new clabel("Display History Invoices w/Detail", this), "lblHistoryDisplay");
    lblHistoryDisplay->setWordWrap(true);
    connect(cmdHistoryDisplay, &QPushButton::clicked, this, [this] { historyWithDetail(); });
    chkCONSOLIDATION = named(new ccheckbox("Accounts Receivable\nCONSOLIDATION for Customer", this),
                             "chkCONSOLIDATION");
    chkCONSOLIDATION->setAccessibleName("Accounts Receivable CONSOLIDATION for Customer");
    // The box is read by selection() at the moment of a load, so a change takes effect by reading
    // the figures and both lists again.
    connect(chkCONSOLIDATION, &QCheckBox::clicked, this, [this] { refresh_list(); });
    cmdSearch = named(new ccommandbutton("Inquire", this), "cmdSearch");
    connect(cmdSearch, &QPushButton::clicked, this, [this] { search(); });
    cmdPrint1 = named(new ccommandbutton("Print", this), "cmdPrint1");
    // Stays disabled until load_data() has found a customer record; the same goes for the three
    // buttons disabled further down.
    cmdPrint1->setEnabled(false);
    connect(cmdPrint1, &QPushButton::clicked, this, [this] { printTransactions(); });

    txtAsOfDate = named(new ctextbox(this), "txtAsOfDate");
    txtBFdate = named(new ctextbox(this), "txtBFdate");
    for (ctextbox* b : {txtAsOfDate, txtBFdate}) {
        b->setValueType(Type::Date);
        b->setCentury(true);
    }
    txtAsOfDate->setValue(Value::date(Date::today()));
    txtBFdate->setValue(Value::date(Date()));
    chkByTransaction = named(new ccheckbox("By Transaction", this), "chkByTransaction");
    chkByInvoiceDate = named(new ccheckbox("By Invoice Date", this), "chkByInvoiceDate");
    cmdPrint2 = named(new ccommandbutton("Print", this), "cmdPrint2");
    connect(cmdPrint2, &QPushButton::clicked, this, [this] { printStatement(); });
    cmdSummary = named(new ccommandbutton("Print", this), "cmdSummary");
    connect(cmdSummary, &QPushButton::clicked, this, [this] { printSummary(); });
    cmdWarranty = named(new ccommandbutton("Warranty", this), "cmdWarranty");
    connect(cmdWarranty, &QPushButton::clicked, this, [this] { showWarranty(); });
    // The shared pictures hold no integrity picture yet: the style's warning
    // stands in.
    imgINTEGRITY = named(new ccommandbutton("", this), "imgINTEGRITY");
    imgINTEGRITY->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    imgINTEGRITY->setFlat(true);
    // Hidden until the integrity check at the end of load_data() reports a difference for the
    // loaded number. open() hides it again before each new customer.
    imgINTEGRITY->hide();
    connect(imgINTEGRITY, &QPushButton::clicked, this, [this] { repairIntegrity(); });
    for (ccommandbutton* b : {cmdPrint2, cmdSummary, cmdWarranty}) b->setEnabled(false);
    // The three "Print" buttons are known by the label above each, or by
    // the panel the statement's stands in.
    cmdPrint1->setAccessibleName("Print (Transactions)");
    cmdSummary->setAccessibleName("Print (Summary)");
    cmdPrint2->setAccessibleName("Print (Statement)");
    // Push buttons in a dialog are auto-default in Qt, so Enter pressed in a date box could
    // trigger one of them, for instance a print. Switching that off leaves these buttons to a
    // deliberate click or key press.
    for (ccommandbutton* b : {cmdHistoryDisplay, cmdSearch, cmdPrint1, Command1, Command2,
                              cmdPrint2, cmdSummary, cmdWarranty, imgINTEGRITY})
        b->setAutoDefault(false);

    // Two by two under their labels, so that the side column stays narrow.
    auto* actions = new QGridLayout;
    actions->addWidget(new clabel("NEW SEARCH", this), 0, 0);
    actions->addWidget(cmdSearch, 1, 0);
    actions->addWidget(new clabel("Transactions", this), 0, 1);
    actions->addWidget(cmdPrint1, 1, 1);
    actions->addWidget(new clabel("Summary", this), 2, 0);
    actions->addWidget(cmdSummary, 3, 0);
    actions->addWidget(cmdWarranty, 3, 1);
    actions->addWidget(imgINTEGRITY, 2, 1);
    auto* statement = new QGroupBox(" Statement ", this);
    {
        auto* l = new QGridLayout(statement);
        l->addWidget(new clabel("AsOf Date:", statement), 0, 0);
        l->addWidget(txtAsOfDate, 0, 1);
        l->addWidget(new clabel("B/F Date:", statement), 1, 0);
        l->addWidget(txtBFdate, 1, 1);
        l->addWidget(chkByTransaction, 2, 0, 1, 2);
        l->addWidget(chkByInvoiceDate, 3, 0, 1, 2);
        l->addWidget(cmdPrint2, 4, 1);
    }
    auto* history = new QHBoxLayout;
    history->addWidget(cmdHistoryDisplay);
    history->addWidget(lblHistoryDisplay);
    history->addStretch();

    auto* side = new QVBoxLayout;
    side->addWidget(other, 1);
    side->addLayout(totals);
    side->addWidget(optDisplay);
    side->addLayout(history);
    side->addWidget(chkCONSOLIDATION);
    side->addWidget(statement);
    side->addLayout(actions);
    auto* main = new QVBoxLayout;
    main->addWidget(cntAR.box, 1);
    main->addWidget(cntAR2.box, 1);
    main->addLayout(sorts);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(main, 3);
    layout->addLayout(side, 1);
    // The container with the deal panel starts hidden; chooseContainer() swaps the two when a
    // number starting with "S-" is opened.
    cntAR2.box->hide();
    resize(1100, 720);
}

// Fills one container with the customer box, the two lists and the ageing summary. With `sales` it
// adds address, vehicle and deal boxes. Those are members of the form and not of the Container, so
// a second call with `sales` set would overwrite their pointers.
void frmAR_Inquiry::buildContainer(Container& c, bool sales) {
    c.box = new ccontainer(this);
    c.box->setObjectName(sales ? "cntAR2" : "cntAR");
    QWidget* p = c.box;
    const auto box = [&](const char* name) {
        auto* b = new ctextbox(p);
        b->setObjectName(name);
        b->setReadOnly(true);
        return b;
    };
    // displaysection() casts the container's top layout back to QVBoxLayout to move the summary
    // frame, so this layout has to keep that type and hold the three frames directly.
    auto* layout = new QVBoxLayout(p);
    // The form's own margin is the container's.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* customer = new QGroupBox(" Customer ", p);
    auto* cl = new QGridLayout(customer);
    c.txtName = box("txtName");
    c.txtVIN = box("txtVIN");
    c.txtCustNo = box("txtCustNo");
    c.txtRes = box("txtRes");
    c.txtBus = box("txtBus");
    int row = 0;
    for (auto [caption, target] : {std::pair{"Name", c.txtName},
                                   {"V.I.N.", c.txtVIN},
                                   {"Customer Number", c.txtCustNo},
                                   {"(Res)", c.txtRes},
                                   {"(Bus)", c.txtBus}}) {
        // Two caption and box pairs per grid row. "(Res)" has index 3 and goes to row 1, caption
        // in column 2 and box in column 3; "(Bus)" with index 4 starts row 2.
        cl->addWidget(new clabel(caption, customer), row / 2, (row % 2) * 2);
        cl->addWidget(target, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    layout->addWidget(customer);
    if (sales) {
        txtAddress = box("txtAddress");
        txtCity = box("txtCity");
        // The five pairs above occupy grid rows 0 to 2, so the address and city take row 3.
        // Another pair in the list above still fits beside "(Bus)"; one more would collide with
        // this row.
        cl->addWidget(new clabel("Address", customer), 3, 0);
        cl->addWidget(txtAddress, 3, 1);
        cl->addWidget(new clabel("City", customer), 3, 2);
        cl->addWidget(txtCity, 3, 3);
        auto* vehicle = new QGroupBox(" Description of Vehicle ", p);
        auto* vl = new QHBoxLayout(vehicle);
        txtYr = box("txtYr");
        txtVehicle = box("txtVehicle");
        txtStockNo = box("txtStockNo");
        for (auto [caption, target] :
             {std::pair{"Year", txtYr}, {"Make", txtVehicle}, {"Stock No.", txtStockNo}}) {
            vl->addWidget(new clabel(caption, vehicle));
            vl->addWidget(target);
        }
        layout->addWidget(vehicle);
        auto* deal = new QGroupBox(p);
        auto* dl = new QGridLayout(deal);
        txtPrice = box("txtPrice");
        txtDownPayment = box("txtDownPayment");
        txtPriceDifference = box("txtPriceDifference");
        txtFinance = box("txtFinance");
        txtTotalPrice = box("txtTotalPrice");
        txtNoPayment = box("txtNoPayment");
        txtPaymentAmount = box("txtPaymentAmount");
        txt1stPmt = box("txt1stPmt");
        txtFinalPmt = box("txtFinalPmt");
        dl->addWidget(new clabel("Selling Price", deal), 0, 0, 1, 2);
        int n = 1;
        for (auto [caption, target] : {std::pair{"Vehicle Price", txtPrice},
                                       {"Down Payment", txtDownPayment},
                                       {"Cash Price Difference", txtPriceDifference},
                                       {"Finance Charge", txtFinance},
                                       {"Total", txtTotalPrice},
                                       {"No. of Payments", txtNoPayment},
                                       {"Payment Amount", txtPaymentAmount},
                                       {"1st Payment Due", txt1stPmt},
                                       {"Final Payment Due", txtFinalPmt}}) {
            // Five columns, each caption directly above its box, below the heading in row 0.
            // "Payment Amount" is number 7: (7 - 1) / 5 is 1, so its caption goes to row 3 and its
            // box to row 4, both in column 1.
            dl->addWidget(new clabel(caption, deal), 1 + (n - 1) / 5 * 2, (n - 1) % 5);
            dl->addWidget(target, 2 + (n - 1) / 5 * 2, (n - 1) % 5);
            ++n;
        }
        layout->addWidget(deal);
    }
    // Makes a list and its row of headings, and returns both so that the caller can place them in
    // its own frame. `history` is passed on to clickHeading(), which sorts the list that belongs
    // to the clicked heading.
    const auto list = [&](const char* name, std::array<ccommandbutton*, 3>& headings,
                          bool history) {
        auto* grid = new cgrid(p);
        grid->setObjectName(name);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // The row of labels and buttons above the list replaces the grid's own header. Headings
        // and columns stay aligned because both take their widths from columnWidth().
        grid->horizontalHeader()->hide();
        grid->setreadonly(true);
        connect(grid, &QAbstractItemView::doubleClicked, this, [this, grid] {
            // A view has no selection model until it has been given a model, so a double click on
            // a list that was not yet filled ends here.
            if (!grid->selectionModel()) return;
            QModelIndexList rows = grid->selectionModel()->selectedRows();
            if (rows.isEmpty()) return;
            // Qt does not promise an order for selectedRows(), so the rows are sorted to make the
            // first one the topmost.
            std::sort(rows.begin(), rows.end(),
                      [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
            const std::optional<InquiryRow> row = shownRow(grid, rows.first().row());
            if (!row) return;
            const std::string batch = trimmed(row->glbatch);
            // A row without a batch number has nothing to drill into, and the double click does
            // nothing.
            if (!batch.empty()) display_glbatch(batch);
        });
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid] { receiptPopup(grid); });
        auto* heads = new QHBoxLayout;
        heads->setSpacing(0);
        int h = 0;
        for (int i = 0; i < 8; ++i) {
            QWidget* head;
            // Invoice, reference and amount are the columns that can be clicked; the rest get
            // plain labels. `headings` has room for exactly three buttons, so a further clickable
            // column needs a larger array as well as a case in clickHeading().
            if (i == 0 || i == 3 || i == 4) {
                auto* b = new ccommandbutton(kHeadings[i], p);
                b->setFlat(true);
                b->setAutoDefault(false);
                // The button's number among the clickable headings, not its column: 0 invoice, 1
                // reference, 2 amount. clickHeading() decides by this number.
                const int which = h;
                connect(b, &QPushButton::clicked, this,
                        [this, history, which] { clickHeading(history, which); });
                headings[size_t(h++)] = b;
                head = b;
            } else {
                head = new clabel(kHeadings[i], p);
            }
            head->setFixedWidth(columnWidth(i, head->fontMetrics()));
            heads->addWidget(head);
        }
        heads->addStretch();
        return std::pair{grid, heads};
    };
    c.currentFrame = new QGroupBox(" Current ", p);
    {
        auto [grid, heads] = list("lstResults", c.currentHeadings, false);
        c.lstResults = grid;
        grid->setAccessibleName("Current receivables");
        grid->setParent(c.currentFrame);
        auto* l = new QVBoxLayout(c.currentFrame);
        l->addLayout(heads);
        l->addWidget(grid);
    }
    c.summaryFrame = new QGroupBox(" Summary ", p);
    {
        auto* l = new QHBoxLayout(c.summaryFrame);
        c.txtOwning = box("txtOwning");
        c.txtCurrent = box("txtCurrent");
        c.txt30Days = box("txt30Days");
        c.txt60Days = box("txt60Days");
        c.txt90Days = box("txt90Days");
        for (auto [caption, target] : {std::pair{"Total Due", c.txtOwning},
                                       {"Current", c.txtCurrent},
                                       {"30 Days", c.txt30Days},
                                       {"60 Days", c.txt60Days},
                                       {"90+ Days", c.txt90Days}}) {
            l->addWidget(new clabel(caption, c.summaryFrame));
            l->addWidget(target);
        }
    }
    c.historyFrame = new QGroupBox(" History ", p);
    {
        auto [grid, heads] = list("lstResults2", c.historyHeadings, true);
        c.lstResults2 = grid;
        grid->setAccessibleName("History receivables");
        grid->setParent(c.historyFrame);
        auto* l = new QVBoxLayout(c.historyFrame);
        l->addLayout(heads);
        l->addWidget(grid);
    }
    // This order is the starting point. displaysection() takes the summary frame out and puts it
    // back according to the chosen view; the two lists share the spare height through their
    // stretch factors.
    layout->addWidget(c.currentFrame, 1);
    layout->addWidget(c.summaryFrame);
    layout->addWidget(c.historyFrame, 1);
}

// Returns false when there is no application or session, or when the look-up ends without a
// customer. The session settings and the company come first because the loading that follows
// depends on both: the company is the leading part of each customer key.
bool frmAR_Inquiry::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    data->setDeleted(true);
    data->setCentury(true);
    company_ = application->globals().gcdealercode.toStdString();
    // Puts the figures held so far into the amount boxes before any customer is loaded, so that
    // they are not empty.
    showFigures();
    if (argument_.isNull()) {
        // The look-up hands back a number, a pseudo-account or "EXIT".
        argument_ = openAside("cu_srch", QString("AR INQUIREx"));
        // A look-up closed without a choice hands back something other than a string. The form
        // then does not open, the same as for "EXIT".
        if (argument_.typeId() != QMetaType::QString) return false;
    }
    const QString value = argument_.toString();
    if (value == "EXIT") return false;
    open(value.toStdString());
    // Applies the chosen view to both containers after the load. Setting the option in code does
    // not click a button, so the frames follow only through this call. For an "S-" number
    // load_data() has already switched the option to current.
    displaysection();
    return true;
}

// The form's result is written through the reference captured by the lambda, so it is there once
// stepAside() has returned. A form that gives nothing back leaves the caller with whatever
// DoForm() returned, and the callers test its type.
QVariant frmAR_Inquiry::openAside(const QString& form, QVariant argument) {
    // The inquiry steps aside while the form it opened is open.
    QVariant result;
    stepAside([&] { result = DoForm(context(), form, argument); });
    return result;
}

void frmAR_Inquiry::preview(const char* layout, const char* alias) {
    db::Session& data = *session();
    // An empty cursor gives no preview. The caller has to have built the cursor under this alias
    // beforehand, and it also closes it afterwards.
    if (data.cursor(alias).recordCount() == 0) return;
    data.select(alias);
    const report::Layout loaded =
        report::LayoutStore(framework::layoutFolders(context().location)).load(layout);
    report::SessionData rows(data, alias);
    report::runReport(loaded, rows, {});
}

// Gathers the keys of the loaded customer and the state of the consolidation box into one value.
// The figures, the windows, the full lists and the history detail all take their selection from
// here, which keeps them on the same set of receivables.
InquirySelection frmAR_Inquiry::selection() const {
    InquirySelection s;
    s.company = company_;
    s.number = lcfilter;
    s.group = lcfilterx;
    s.xcompany = lcxcompany;
    s.xlast = lcxlast;
    s.consolidated = chkCONSOLIDATION->isChecked();
    return s;
}

// The common way to a customer for Init(), the look-up and the two step buttons. It sets the
// number, loads the record or empties the screen, and last picks the container.
void frmAR_Inquiry::open(const std::string& number) {
    // The screen is not redrawn while it loads.
    struct Frozen {
        // The destructor turns drawing on again however the method is left, also when a read
        // throws; otherwise the screen would stay frozen.
        QWidget* screen;
        ~Frozen() { screen->setUpdatesEnabled(true); }
    } frozen{this};
    setUpdatesEnabled(false);
    // The number is copied before anything is cleared. The step buttons pass lcprevious or lcnext
    // by reference, and the branch below empties both, which would empty `number` as well.
    lcfilter = std::string(utf8::trimRight(number));
    // Cleared before the search, so that a number without a record does not carry the group of the
    // customer shown before into selection(). load_data() sets it again when a record is found.
    lcfilterx.clear();
    imgINTEGRITY->hide();
    db::Session& data = *session();
    db::Cursor& customers = data.use("cu001", "ar1_cu001");
    customers.setOrder("CU001E");
    // The key is the company padded to 5 followed by the number padded to 17: for company "AB" and
    // number "12345" that is 2 characters and 3 blanks, then 5 characters and 12 blanks. An empty
    // number counts as not found without a search.
    const bool found = !lcfilter.empty() && customers.seek(utf8::padRight(company_, 5) +
                                                           utf8::padRight(lcfilter, kNumberWidth));
    data.close("ar1_cu001");
    if (found) {
        load_data(lcfilter);
    } else {
        // A number without a customer record (a pseudo-account): nothing of
        // the customer shown before stays beside it.
        lcxcompany.clear();
        lcxlast.clear();
        lcprevious.clear();
        lcnext.clear();
        // No record, no deal: the figures of the customer before are gone.
        warranty = {};
        cmdWarranty->setEnabled(false);
        for (Container* c : {&cntAR, &cntAR2}) {
            for (ctextbox* b : {c->txtName, c->txtVIN, c->txtRes, c->txtBus}) b->clear();
            c->txtCustNo->setText(toQt(lcfilter));
        }
        for (ctextbox* b : {txtAddress, txtCity, txtYr, txtVehicle, txtStockNo, txtPrice,
                            txtDownPayment, txtPriceDifference, txtFinance, txtTotalPrice,
                            txtNoPayment, txtPaymentAmount, txt1stPmt, txtFinalPmt, txtCustomerSeq})
            b->clear();
        txtCustomerOther->setPlainText(QString());
        current_.clear();
        history_.clear();
        // Marks the empty lists as complete. Without this, a later sort would make buildLists()
        // read lists for a number that has been shown as empty.
        currentBuilt_ = historyBuilt_ = true;
        figures_ = {};
        showCurrent(kCurrent, current_);
        showHistory(kHistory, history_);
        showFigures();
    }
    // Has to come after both branches, because it decides by the customer number they have put
    // into the box.
    chooseContainer();
}

void frmAR_Inquiry::chooseContainer() {
    // Both containers hold the same number, so looking at one is enough. The sort boxes disappear
    // together with the plain container.
    const bool sales = cntAR.txtCustNo->text().startsWith("S-");
    cntAR2.box->setVisible(sales);
    cntAR.box->setVisible(!sales);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblSortBy, chkByDate, chkByRefNo, chkByAmount,
                                         chkByChequeNo, chkByInvoiceNo, chkByCustomerName})
        w->setVisible(!sales);
}

// Reads the customer record and its companions, fills both containers, then loads lists,
// neighbours and the integrity check. The keys in the members are set first because refresh_list()
// works from them through selection(). A number that is not found returns without changing the
// screen.
void frmAR_Inquiry::load_data(const std::string& number) {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    const std::string dealerType = g.gcdealertype.toStdString();
    db::Cursor& c = data.use("cu001", "ar1_load");
    c.setOrder("CU001E");
    if (!c.seek(utf8::padRight(company_, 5) + utf8::padRight(number, kNumberWidth))) {
        data.close("ar1_load");
        return;
    }
    // Noted while the cursor stands on the customer: customerOther() needs the record number after
    // this cursor has been closed.
    const long long recno = c.recno();
    // These three go into selection() and have to be set before refresh_list() below. The company
    // and last name are also what printSummary() asks for.
    lcfilterx = c.text("cu1a0");
    lcxcompany = c.text("cu105");
    lcxlast = c.text("cu104");
    for (Container* k : {&cntAR, &cntAR2}) {
        k->txtCustNo->setText(toQt(number));
        k->txtVIN->setText(toQt(c.text("cu101")));
        k->txtRes->setText(toQt(c.text("cu112")));
        k->txtBus->setText(toQt(c.text("cu113")));
        k->txtName->setText(
            toQt(customerName(c.text("cu102"), c.text("cu103"), c.text("cu104"), c.text("cu105"))));
    }
    txtAddress->setText(toQt(c.text("cu106")));
    txtCity->setText(toQt(c.text("cu108")));
    txtYr->setText(toQt(utf8::padLeft(std::to_string(c.integer("cu145")), 4)));
    txtStockNo->setText(toQt(trimmed(c.padded("cu1a7"))));
    VehicleFields v;
    v.year = c.integer("cu145");
    v.make = c.text("cu146");
    v.model = c.text("cu147");
    v.type = c.text("cu148");
    {
        db::Cursor& third = data.use("cu003", "ar1_cu003");
        third.setOrder("CU003A");
        // A customer without a record here keeps the default manufacturer, series and class, and
        // the description is then made from the customer record's own fields.
        if (third.seek(utf8::padRight(company_, 5) + utf8::padRight(number, kNumberWidth))) {
            v.manufacturer = third.text("cu3n4");
            v.series = third.text("cu3n5");
            v.vehicleClass = third.text("cu3n6");
        }
        data.close("ar1_cu003");
    }
    const VehicleText vehicle = vehicleText(dealerType, v);
    if (vehicle.known) txtVehicle->setText(toQt(vehicle.description));
    const DealPanel deal = dealPanel(c);
    {
        db::Cursor& second = data.use("cu002", "ar1_cu002");
        second.setOrder("CU002A");
        // `found` guards both flags below: they are read only when the cursor stands on this
        // customer's record, and count as false when there is none.
        const bool found =
            second.seek(utf8::padRight(company_, 5) + utf8::padRight(number, kNumberWidth));
        warranty =
            warrantyFigures(c, found && second.logical("cu2m3"), found && second.logical("cu2m4"));
        data.close("ar1_cu002");
    }
    // The customer cursor stays open until here because the deal panel and the warranty figures
    // read from it. Nothing below may use `c` any more; what is still needed has been copied into
    // `deal`, `warranty` and `recno`.
    data.close("ar1_load");
    txtPrice->setText(toQt(deal.price));
    txtDownPayment->setText(toQt(deal.downPayment));
    txtPriceDifference->setText(toQt(deal.priceDifference));
    txtFinance->setText(toQt(deal.finance));
    txtTotalPrice->setText(toQt(deal.totalPrice));
    txtNoPayment->setText(toQt(deal.payments));
    txtPaymentAmount->setText(toQt(deal.paymentAmount));
    const ValueSettings dates{false, true, data.settings().dateFormat};
    // An empty payment date leaves the box blank instead of showing whatever dtoc() would make of
    // an empty date.
    txt1stPmt->setText(deal.firstPayment.isEmpty() ? QString()
                                                   : toQt(dtoc(deal.firstPayment, dates)));
    txtFinalPmt->setText(deal.finalPayment.isEmpty() ? QString()
                                                     : toQt(dtoc(deal.finalPayment, dates)));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. Such a number switches to current receivables, and displaysection() has to be called
    // because setting the option does not count as a click. Another number leaves the user's
    // choice as it is.
    if (number.rfind("S-", 0) == 0) {
        optDisplay->setValue(1);
        displaysection();
    }
    refresh_list();
    const CustomerOther other = customerOther(data, company_, recno, dealerType);
    txtCustomerOther->setPlainText(toQt(other.text));
    txtCustomerSeq->setText(toQt(other.sequence));
    // Kept for the step buttons. An empty string means there is no customer to step to in that
    // direction.
    lcprevious = other.previous;
    lcnext = other.next;
    cmdPrint1->setEnabled(true);
    for (ccommandbutton* b : {cmdPrint2, cmdSummary, cmdWarranty}) b->setEnabled(true);
    // The check covers the loaded number alone, also for a group.
    imgINTEGRITY->setVisible(historyIntegrityFails(data, company_, lcfilter));
}

// Reads the figures anew and puts both lists back on windows in their basic order. Complete lists,
// including a history with detail, are dropped, so this also undoes any sort. Loading a customer,
// the consolidation box and the invoice heading all end up here.
void frmAR_Inquiry::refresh_list() {
    const framework::AppGlobals& g = app()->globals();
    InquiryCompany company;
    company.options = g.gccompaccessoptions.toStdString();
    company.country = g.gccountry.toStdString();
    company.province = g.gcprovince.toStdString();
    // The grids let go of their sources before anything is read again or replaced, so that none of
    // them draws from a list that is about to go.
    clearShown();
    // The lists show a window of their rows, read by key as the user
    // scrolls; they are built whole only when a sort needs them.
    figures_ = inquiryFigures(*session(), selection(), company, Date::today());
    current_.clear();
    history_.clear();
    // Tells buildLists() that a sort has to read the complete lists first, and tells clickSort()
    // that the invoice order can be shown through a window.
    currentBuilt_ = historyBuilt_ = false;
    showWindow(false);
    showWindow(true);
    showFigures();
    historyToLastRow();
}

void frmAR_Inquiry::buildLists() {
    // The complete lists are built once per load. Later sorts work on the same rows until
    // refresh_list() resets the flags.
    if (currentBuilt_ && historyBuilt_) return;
    const framework::AppGlobals& g = app()->globals();
    InquiryCompany company;
    company.options = g.gccompaccessoptions.toStdString();
    company.country = g.gccountry.toStdString();
    company.province = g.gcprovince.toStdString();
    // The qualified name is needed: the member function of the same name would otherwise hide the
    // free function that builds the lists.
    InquiryLists lists = receivables::refresh_list(*session(), selection(), company, Date::today());
    // Each list is replaced only if it is not built yet. After historyWithDetail() the history is
    // built and the current list may not be; a sort then takes the current list from here and
    // keeps the detailed history.
    if (!currentBuilt_) current_ = std::move(lists.current);
    if (!historyBuilt_) history_ = std::move(lists.history);
    currentBuilt_ = historyBuilt_ = true;
}

// Puts one list on a fresh window, shared by the grids of both containers. The order matters: the
// grids are detached, then the cursor they may have shown is closed, and only then does the new
// source go in.
void frmAR_Inquiry::showWindow(bool history) {
    db::Session& data = *session();
    const char* alias = history ? kHistory : kCurrent;
    for (Container* c : {&cntAR, &cntAR2})
        (history ? c->lstResults2 : c->lstResults)->setRecordSource(nullptr, {});
    if (data.isOpen(alias)) data.close(alias);
    (history ? shownHistory_ : shownCurrent_).clear();
    // The window reads for the selection as it stands now. A change of customer or of the
    // consolidation box therefore needs a new window, not just a redraw.
    auto rows = std::make_shared<InquiryRows>(
        data, selection(), history ? InquiryList::History : InquiryList::OpenItems);
    (history ? windowHistory_ : windowCurrent_) = windowOf(rows);
    for (Container* c : {&cntAR, &cntAR2}) {
        cgrid* grid = history ? c->lstResults2 : c->lstResults;
        grid->setRowSource(history ? windowHistory_ : windowCurrent_, listColumns());
        // Widths are set again after each change of source, so that the columns keep matching the
        // headings above the list.
        for (int i = 0; i < 8; ++i) grid->setColumnWidth(i, columnWidth(i, grid->fontMetrics()));
    }
}

// The window pointer tells how a list is shown: set, the rows come through the window; null, they
// are in the vector. The methods that show a list keep the two in step. With a window, this call
// reads the complete list.
std::vector<InquiryRow> frmAR_Inquiry::shownCurrent() const {
    return windowCurrent_ ? allRows(*windowCurrent_) : shownCurrent_;
}

std::vector<InquiryRow> frmAR_Inquiry::shownHistory() const {
    return windowHistory_ ? allRows(*windowHistory_) : shownHistory_;
}

std::optional<InquiryRow> frmAR_Inquiry::shownRow(cgrid* list, int row) const {
    // The grid alone tells which list is meant, in either container. Any grid other than the two
    // history lists counts as current.
    const bool history = list == cntAR.lstResults2 || list == cntAR2.lstResults2;
    if ((history ? windowHistory_ : windowCurrent_) != nullptr) {
        // The row as the grid holds it, with trailing blanks removed by rowOf(). A row the grid
        // cannot supply gives no value, which callers have to expect.
        const ListRow* listed = list->listRow(row);
        if (!listed) return std::nullopt;
        return rowOf(*listed);
    }
    const std::vector<InquiryRow>& shown = history ? shownHistory_ : shownCurrent_;
    // The negative test comes first because the conversion to size_t would turn -1 into a huge
    // number. The index fits the vector because showRows() appends the rows in the vector's order.
    if (row < 0 || size_t(row) >= shown.size()) return std::nullopt;
    return shown[size_t(row)];
}

void frmAR_Inquiry::clearShown() {
    for (Container* c : {&cntAR, &cntAR2}) {
        c->lstResults->setRecordSource(nullptr, {});
        c->lstResults2->setRecordSource(nullptr, {});
    }
}

// `rows` is taken by value so that a caller can pass current_ itself and still keep it. Dropping
// the window makes shownRow() and shownCurrent() use the vector from here on.
void frmAR_Inquiry::showCurrent(const char* alias, std::vector<InquiryRow> rows) {
    windowCurrent_.reset();
    shownCurrent_ = std::move(rows);
    showRows(alias, shownCurrent_, false);
}

// The counterpart for the history list, with the same rules. historyWithDetail() depends on
// history_ surviving this call, since later sorts start from it.
void frmAR_Inquiry::showHistory(const char* alias, std::vector<InquiryRow> rows) {
    windowHistory_.reset();
    shownHistory_ = std::move(rows);
    showRows(alias, shownHistory_, true);
}

void frmAR_Inquiry::showRows(const char* alias, const std::vector<InquiryRow>& rows, bool history) {
    db::Session& data = *session();
    // The grids may still be showing the cursor of this alias, for instance when the same sort is
    // clicked twice. They are detached before it is closed and created again.
    for (Container* c : {&cntAR, &cntAR2})
        (history ? c->lstResults2 : c->lstResults)->setRecordSource(nullptr, {});
    if (data.isOpen(alias)) data.close(alias);
    db::Cursor& cursor = data.createCursor(alias, listLayout(alias));
    for (const InquiryRow& r : rows)
        cursor.append({{"invoice", Value::character(r.invoice)},
                       {"transtype", Value::character(r.transtype)},
                       {"transdate", Value::date(r.transdate)},
                       {"transmemo", Value::character(r.transmemo)},
                       {"amount", Value::character(r.amount)},
                       {"currencycd", Value::character(r.currencycd)},
                       {"remarks", Value::character(r.remarks)},
                       {"glbatch", Value::character(r.glbatch)}});
    // Appending leaves the cursor at the end, so it is moved back to the first row before the
    // grids receive it.
    cursor.goTop();
    for (Container* c : {&cntAR, &cntAR2}) {
        cgrid* grid = history ? c->lstResults2 : c->lstResults;
        grid->setRecordSource(&cursor, listColumns());
        for (int i = 0; i < 8; ++i) grid->setColumnWidth(i, columnWidth(i, grid->fontMetrics()));
    }
}

// Writes figures_ to the screen and calculates nothing apart from the total due, which figures_
// works out itself. The ageing boxes exist in both containers and the four totals once, so both
// sets are written regardless of which container is visible.
void frmAR_Inquiry::showFigures() {
    const InquiryFigures& f = figures_;
    for (Container* c : {&cntAR, &cntAR2}) {
        c->txtOwning->setText(toQt(money2(f.owing)));
        c->txtCurrent->setText(toQt(money2(f.current)));
        c->txt30Days->setText(toQt(money2(f.days30)));
        c->txt60Days->setText(toQt(money2(f.days60)));
        c->txt90Days->setText(toQt(money2(f.days90)));
    }
    txtOPENAR->setText(toQt(money2(f.openReceivables)));
    txtOPENRO->setText(toQt(money2(f.openRepairOrders)));
    txtSELLINGPRICE->setText(toQt(money2(f.sellingPrice)));
    txtTOTALDUE->setText(toQt(money2(f.totalDue())));
}

void frmAR_Inquiry::historyToLastRow() {
    for (Container* c : {&cntAR, &cntAR2}) {
        cgrid* grid = c->lstResults2;
        // A grid without a model counts as empty. With 120 rows the current row becomes index 119;
        // with none, an index of -1 would be asked for, so the grid is skipped.
        const int rows = grid->model() ? grid->model()->rowCount() : 0;
        if (rows == 0) continue;
        grid->setCurrentIndex(grid->model()->index(rows - 1, 0));
        grid->scrollToBottom();
    }
}

void frmAR_Inquiry::displaysection() {
    const int option = optDisplay->value();
    for (Container* c : {&cntAR, &cntAR2}) {
        // Option 1 shows the current list, 2 the history and 3 both, so each frame is hidden by
        // exactly one value.
        c->currentFrame->setVisible(option != 2);
        c->historyFrame->setVisible(option != 1);
        QVBoxLayout* layout = static_cast<QVBoxLayout*>(c->box->layout());
        // The ageing frame stands between the lists, or below the one list.
        layout->removeWidget(c->summaryFrame);
        // In the plain container the customer box, the current list and the history stay at
        // positions 0, 1 and 2. With both lists the summary goes to 1 + 1 = 2, between them. With
        // one list it goes to position 3, the end, and the hidden list takes up no room.
        layout->insertWidget(option == 3 ? layout->indexOf(c->currentFrame) + 1 : layout->count(),
                             c->summaryFrame);
    }
    cmdHistoryDisplay->setEnabled(option != 1);
    lblHistoryDisplay->setEnabled(option != 1);
    // Showing a frame again does not bring its last row into view, so the history is positioned
    // anew after each change of view.
    historyToLastRow();
}

// Looks up the ledger batch behind a receivable row and sends it to the batch list print. A batch
// without lines ends before any cursor is made. The listing cursor has to stay open until
// printBatchList() has returned.
void frmAR_Inquiry::display_glbatch(const std::string& batch) {
    db::Session& data = *session();
    const GlBatch lines = glBatch(data, company_, batch);
    if (lines.lines.empty()) return;
    // The batch list layout reads its rows under this alias.
    constexpr const char* kListing = "tmp_listing";
    // A listing left from an earlier call would still hold the alias, so it is closed before a new
    // one is created.
    if (data.isOpen(kListing)) data.close(kListing);
    db::Cursor& listing = data.createCursor(
        kListing,
        db::TableDecl{
            kListing,
            {F::date("t100"), F::character("t101", 3), F::character("t102", 100),
             F::character("t103", 8), F::character("t104x", 13), F::character("t105", 8),
             F::character("t106x", 13), F::character("t107", 1), F::character("t108", 1),
             F::numeric("tid", 5, 0), F::numeric("t104", 13, 2), F::numeric("t106", 13, 2),
             F::character("t109", 8), F::character("t110", 15), F::character("t110x", 15)}});
    for (const GlBatchLine& l : lines.lines)
        listing.append({{"t100", Value::date(l.date)},
                        {"t101", Value::character(l.type)},
                        {"t102", Value::character(l.description)},
                        {"t103", Value::character(l.debitAccount)},
                        {"t104x", Value::character(l.debitText)},
                        {"t105", Value::character(l.creditAccount)},
                        {"t106x", Value::character(l.creditText)},
                        {"t107", Value::character(l.cheque)},
                        {"t108", Value::character(l.deposit)},
                        {"t104", Value::numeric(l.debit)},
                        {"t106", Value::numeric(l.credit)},
                        {"t109", Value::character(l.chequeNumber)},
                        {"t110", Value::character(l.control)}});
    listing.goTop();
    const framework::AppGlobals& g = app()->globals();
    ledger::ui::BatchListHeader header;
    header.companyName = g.gcdealername.toStdString();
    header.companyAddress = g.gcaddress.toStdString();
    header.batchNumber = batch;
    header.period = lines.period;
    header.debits = lines.debits;
    header.credits = lines.credits;
    ledger::ui::printBatchList(context(), data, header, kListing);
    // "header1" is also the name the statement and the summary use for their header, so it is
    // released here before another print needs it.
    if (data.isOpen("header1")) data.close("header1");
    if (data.isOpen(kListing)) data.close(kListing);
}

// Works on the selected row, and shows the receipt details when receiptDetails() finds some. Rows
// without details give no message at all.
void frmAR_Inquiry::receiptPopup(cgrid* list) {
    if (!list->selectionModel()) return;
    QModelIndexList rows = list->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    // The list tells which container it belongs to, and that container supplies the customer
    // number for the search and the name for the message title.
    const Container& c = list == cntAR.lstResults || list == cntAR.lstResults2 ? cntAR : cntAR2;
    const ValueSettings dates{false, true, session()->settings().dateFormat};
    const int selected = rows.first().row();
    const std::optional<InquiryRow> row = shownRow(list, selected);
    if (!row) return;
    // The group invoice: the nearest invoice number at or above the row.
    std::string group;
    // Rows below an invoice's first row may leave the number blank. With "1001" in row 4 and
    // blanks in rows 5 and 6, a call on row 6 looks at 6, 5 and 4 and takes "1001". If no row up
    // to the top has a number, the group stays empty. The selected row is already at hand and is
    // not fetched twice.
    for (int r = selected; r >= 0 && group.empty(); --r)
        if (const std::optional<InquiryRow> above = r == selected ? row : shownRow(list, r))
            group = trimmed(above->invoice);
    const std::optional<std::string> text = receiptDetails(
        *session(), company_, c.txtCustNo->text().toStdString(), *row, group, dates);
    if (!text) return;
    messages().messageBox(toQt(*text), framework::mb::kOk + framework::mb::kInformation,
                          c.txtName->text());
}

// Heading 0 reloads both lists in their basic order; the other two sort just the list the heading
// belongs to. The sort boxes differ in that they sort both lists at once.
void frmAR_Inquiry::clickHeading(bool history, int heading) {
    if (heading == 0) {
        refresh_list();
        return;
    }
    const InquirySort sort = heading == 1 ? InquirySort::Reference : InquirySort::Amount;
    buildLists();
    // The sorted rows are a copy shown under an alias of its own. current_ and history_ keep the
    // order they were built in, so each sort starts from the same rows.
    if (history)
        showHistory("AR002GridLSTx", sortedRows(history_, sort));
    else
        showCurrent("AR001GridLSTx", sortedRows(current_, sort));
}

void frmAR_Inquiry::clickSort(ccheckbox* box) {
    for (ccheckbox* b :
         {chkByDate, chkByRefNo, chkByAmount, chkByChequeNo, chkByInvoiceNo, chkByCustomerName})
        if (b != box) b->setChecked(false);
    if (box == chkByCustomerName) return;
    if (box == chkByInvoiceNo) {
        // The lists as last built; a list not built since the rebuild is
        // shown a window at a time again.
        if (currentBuilt_)
            showCurrent(kCurrent, current_);
        else
            showWindow(false);
        if (historyBuilt_)
            showHistory(kHistory, history_);
        else
            showWindow(true);
        return;
    }
    // Name and invoice have returned above, so the remarks box is the only one left for the last
    // case. A further sort box needs a case of its own here, or it would sort by remarks.
    const InquirySort sort = box == chkByDate     ? InquirySort::ByDate
                             : box == chkByRefNo  ? InquirySort::ByRefNo
                             : box == chkByAmount ? InquirySort::ByAmount
                                                  : InquirySort::ByRemarks;
    // The sorts work on the lists as last built (or as rebuilt with detail).
    buildLists();
    // Both lists are shown as sorted copies, so the invoice box can later bring back the order of
    // current_ and history_ without reading again.
    showCurrent("tmp_SORTx1", sortedRows(current_, sort));
    showHistory("tmp_SORTx2", sortedRows(history_, sort));
}

void frmAR_Inquiry::historyWithDetail() {
    history_ = historyDetail(*session(), selection());
    // Marks the detailed history as the complete one, so that buildLists() does not replace it
    // when the user sorts. It lasts until refresh_list() clears the flag.
    historyBuilt_ = true;
    showHistory(kHistory, history_);
    historyToLastRow();
}

void frmAR_Inquiry::search() {
    const QVariant result = openAside("cu_srch", QString("AR INQUIREx"));
    // Leaving the look-up without a choice keeps the present customer on the screen, whereas in
    // Init() it keeps the form from opening.
    if (result.typeId() != QMetaType::QString || result.toString() == "EXIT") return;
    open(result.toString().toStdString());
}

void frmAR_Inquiry::previousCustomer() {
    if (!lcprevious.empty()) open(lcprevious);
}

void frmAR_Inquiry::nextCustomer() {
    if (!lcnext.empty()) open(lcnext);
}

void frmAR_Inquiry::printTransactions() {
    if (trimmed(cntAR.txtCustNo->text().toStdString()).empty()) return;
    // The receiving form gets two texts in this order: the number padded to the 17 characters of
    // the key, and the customer's group, which may be empty.
    openAside("misc/ar2_frm",
              QStringList{toQt(utf8::padRight(lcfilter, kNumberWidth)), toQt(lcfilterx)});
}

void frmAR_Inquiry::printStatement() {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    StatementRequest r;
    r.company = company_;
    r.customer = trimmed(cntAR.txtCustNo->text().toStdString());
    r.dealerName = g.gcdealername.toStdString();
    r.asOf = boxDate(txtAsOfDate);
    r.bfDate = boxDate(txtBFdate);
    r.today = Date::today();
    r.byTransaction = chkByTransaction->isChecked();
    r.byInvoiceDate = chkByInvoiceDate->isChecked();
    const Statement statement = customerStatement(data, r);
    // A customer without statement lines ends here, before any cursor is built, so there is
    // nothing to close either.
    if (statement.lines.empty()) return;
    buildStatementCursors(data, statement);
    preview("ar700", "detail_rpt");
    // Both cursors are closed after the preview so that their names are free again; the summary
    // print builds a "header1" too.
    for (const char* alias : {"header1", "detail_rpt"})
        if (data.isOpen(alias)) data.close(alias);
}

void frmAR_Inquiry::printSummary() {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    SummaryRequest r;
    r.company = company_;
    // The summary goes by the company and last name taken from the customer record, not by the
    // customer number, so it depends on load_data() having set both.
    r.xcompany = lcxcompany;
    r.xlast = lcxlast;
    r.dealerType = g.gcdealertype.toStdString();
    r.dealerName = g.gcdealername.toStdString();
    r.address = g.gcaddress.toStdString();
    const Summary summary = salesSummary(data, r);
    if (summary.rows.empty()) return;
    buildSummaryCursors(data, summary);
    preview("AR101", "detail1");
    for (const char* alias : {"header1", "detail1"})
        if (data.isOpen(alias)) data.close(alias);
}

void frmAR_Inquiry::showWarranty() {
    // The form receives its values by position: the two warranty figures, the two profits, then
    // the record number. The opening registered below for the same form passes the same order, and
    // the two have to change together.
    openAside("cu_frm24", QVariantList{toQt(warranty.warranty), toQt(warranty.extendedWarranty),
                                       toQt(warranty.warrantyProfit),
                                       toQt(warranty.extendedWarrantyProfit), warranty.recno});
}

void frmAR_Inquiry::repairIntegrity() {
    const framework::AppGlobals& g = app()->globals();
    // For a user who is not a supervisor the click has no effect and no message appears.
    if (!framework::isSupervisor(g.gcid)) return;
    const QString question =
        "THERE ARE *INVOICES* IN THE CUSTOMER RECEIVABLES SUB-LEDGER MASTER FILE FOR TBIS "
        "SPECIFIC CUSTOMER THAT CONTAIN CURRENCY AND/OR GENERAL LEDGER POSTING INTEGRITY "
        "DIFFERENCES.\n\n   DO YOU WISH TO CHANGE THE ACCOUNTS RECEIVABLE SUB-LEDGER ENTRY(S) "
        "(YES/NO)?";
    // The second button, No, is the default, so pressing Enter changes nothing. Any answer other
    // than Yes also leaves the ledger entries as they are.
    if (messages().messageBox(
            question,
            framework::mb::kYesNo + framework::mb::kExclamation + framework::mb::kDefaultSecond,
            "Warning") != framework::mb::kAnswerYes)
        return;
    // Repairs the same number that load_data() checked, lcfilter, and not the customer's whole
    // group. The user's id is passed along without surrounding blanks.
    repairHistoryIntegrity(*session(), company_, lcfilter, g.gccountry.toStdString(),
                           g.gcid.trimmed().toStdString());
    imgINTEGRITY->hide();
}

// Makes the form available under its name and describes sample openings for it and for the
// warranty form, each built from a customer record. With no matching record an opening yields no
// argument.
void registerInquiryForm(FormRegistry& registry) {
    registry.add<frmAR_Inquiry>("ar1_frm");
    // As the customer inquiry's look-up opens it: on a customer's receivable
    // account number.
    registry.opening("ar1_frm", {"cu_srch: AR INQUIRE", [](const FormContext& c) {
                                     const auto row =
                                         firstRow(c, "cu001", "CU001E", {"cu1d9"}, true);
                                     // The number is padded to the key width. open() removes the
                                     // trailing blanks again, so the padded and the plain number
                                     // lead to the same customer.
                                     return row ? std::optional<QVariant>(toQt(utf8::padRight(
                                                      row->texts[0].toStdString(), kNumberWidth)))
                                                : std::nullopt;
                                 }});
    // Its Warranty button opens the warranty figures of the customer shown
    // (here the one the opening above shows, neither warranty sold out).
    registry.opening("cu_frm24",
                     {"ar1_frm: a customer's warranty figures",
                      [](const FormContext& c) -> std::optional<QVariant> {
                          const auto row = firstRow(c, "cu001", "CU001E", {"cu1d9"}, true);
                          if (!row) return std::nullopt;
                          // A session of its own, which ends with this function. The figures are
                          // handed on as texts and a record number, so nothing in the result
                          // refers back to the cursor.
                          db::Session data(*c.location);
                          db::Cursor& customer = data.use("cu001");
                          // firstRow() found the record through its own reading; this newly opened
                          // cursor has to be moved to the same record before the figures are
                          // worked out from it.
                          customer.go(row->recno);
                          const WarrantyFigures w = warrantyFigures(customer, false, false);
                          return QVariantList{toQt(w.warranty), toQt(w.extendedWarranty),
                                              toQt(w.warrantyProfit),
                                              toQt(w.extendedWarrantyProfit), w.recno};
                      }});
}

}  // namespace torq::receivables::ui::customer_inquiry

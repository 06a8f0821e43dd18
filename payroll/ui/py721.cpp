// The payroll file editor.
#include "payroll/ui/py721.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "customers/commission_records.h"
#include "customers/commission_report.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/error_handler.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/window_placement.h"
#include "payroll/commission_import.h"
#include "payroll/employees.h"
#include "payroll/payroll_tables.h"
#include "payroll/piece_work.h"
#include "payroll/tax_year_table.h"
#include "payroll/ui/employee_choice.h"
#include "payroll/ui/pay_run_layout.h"
#include "payroll/ui/payroll_line_rows.h"
#include "payroll/ui/payroll_rights.h"
#include "payroll/ui/py721a.h"
#include "payroll/ui/py722.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using framework::ui::ccheckbox;
using framework::ui::ccombobox;
using framework::ui::ccommandbutton;
using framework::ui::ceditbox;
using framework::ui::cgrid;
using framework::ui::clabel;
using framework::ui::ctextbox;
using framework::ui::ListRow;
namespace mb = framework::mb;

// Runs the editor of one payroll file: it lists the file's lines with totals, shows a chosen
// line's earnings and deductions, and lets the clerk add, change, remove or import lines and
// change the file's dates. State_ decides what each action may do: browse is the resting state,
// adding, modifying, inquiring and dates are entered from it, and reset() or endDates() leads
// back. Modify fills the boxes from the stored line and keeps a snapshot in loaded_; accept()
// collects the boxes into a LineEdit and hands both to the save. The preview on screen is worked
// out from the boxes and writes nothing. After a change to the stored file,
// get_payroll_file_details() reads the lock, list and totals again.
const char* const kPayrollMemoTip = "Payroll Memo and/or Notes";
const char* const kEmployeeMemoTip = "Employee Memo and/or Special Payroll Manager Notes";
const char* const kDropLineQuestion = "DISCARD THE CHANGES MADE TO THIS PAYROLL LINE?";

namespace {

// Writes through Value, as numeric, so that the box's own type decides how the amount is shown.
// Setting a box this way does not raise editingFinished, so the preview can write its results back
// without starting itself again.
void setNumber(ctextbox* box, const Decimal& d) {
    box->setValue(Value::numeric(d));
}

// The override boxes' order on the panel and their captions.
const char* const kOverrideCaptions[kOverrideCount] = {"Federal Income Taxes",
                                                       "Provincial Income Taxes",
                                                       "Federal Pension Plan",
                                                       "",
                                                       "Provincial Pension Plan",
                                                       "",
                                                       "Employment Insurance",
                                                       "Provincial Health Insurance Plan",
                                                       "Vacation $",
                                                       "Holiday $"};
// These names build the object names, such as txtEi and chkEi. Captions, names, overrideAmount,
// overrideBox and the pointer arrays in showDetails() and editOnScreen() share one index, so an
// entry moved in one of them has to move in all, or an amount lands under another deduction. The
// two blank captions belong to the second pension contributions, whose texts buildDetails()
// supplies.
const char* const kOverrideNames[kOverrideCount] = {
    "Federal", "Provincial", "Cpp", "Cpp2", "Qpp", "Qpp2", "Ei", "Health", "Vacation", "Holiday"};

// Turns an override into its position in the arrays of kOverrideCount entries. It relies on the
// enumerators' values being those positions: cpp2 has to be 3, where the caption is blank.
constexpr size_t at(Override o) {
    return size_t(o);
}

}  // namespace

// Takes the file's number from a text argument; with no argument, or one of another type, the
// number stays kNoPayrollNumber. The controls do not exist yet: Init() builds them, because they
// need the session and the company.
py721::py721(const framework::ui::FormContext& context, QVariant* argument) : cbaseform(context) {
    setObjectName("py721");
    setModalForm(true);
    lUseFormNumbers = false;
    setWindowTitle(QStringLiteral("Modify Payroll File"));
    number_ = kNoPayrollNumber;
    if (argument && argument->typeId() == QMetaType::QString)
        number_ = toStd(argument->toString().trimmed());
}

// Defined here, where the types the form holds through smart pointers are complete.
py721::~py721() = default;

// Checks the right to the screen before anything else is read. The order after that matters:
// company_ has to be set before build(), which copies it into the employee list's reader, and the
// controls have to exist before the notes, the heading and the rows are put into them. A missing
// file still returns true: the form opens after a warning, with its file actions greyed.
bool py721::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Modify Payroll File"))) return false;
    if (!cbaseform::Init() || !session() || !app()) return false;
    company_ = toStd(app()->globals().gcdealercode);
    // A failure to load the tax figures does not stop the screen, so the lines can still be looked
    // at, removed or redated. The text is kept and shown by lineCalculation() when a calculation
    // is asked for, which then goes no further.
    try {
        figures_ = std::make_unique<TaxYearTable>(TaxYearTable::forSession(*session()));
    } catch (const std::exception& e) {
        figuresRefusal_ = QString::fromUtf8(e.what());
    }
    // Read once on opening; enableDetails() uses it to decide whether the piece work box can be
    // ticked.
    pieceWork_ = pieceWorkOffered(*session());
    build();
    managerNotes->setPlainText(toQt(payrollManagerNotes(*session())));

    const std::optional<PayrollFileHeading> heading =
        payrollFileHeading(*session(), company_, number_);
    // From here on hasFile_, not number_, tells whether there is a file to work on. A number
    // without a heading leaves the number box blank and gives the list an empty number.
    hasFile_ = heading.has_value();
    payrollNo->setValue(Value::character(hasFile_ ? number_ : std::string()));
    if (heading) {
        creationDate->setValue(Value::date(heading->dates.creation));
        depositDate->setValue(Value::date(heading->dates.deposit));
        payEndingDate->setValue(Value::date(heading->dates.payEnding));
    }
    lines->setRowSource(
        std::make_shared<PayrollLineRows>(*session(), company_, hasFile_ ? number_ : std::string()),
        payrollLineColumns());
    // Columns are counted from 1 here and from 0 by the grid, so 12 to 15 hide the indexes 11 to
    // 14. Those are the values v[11] to v[14] that loadRow() reads for rate, pay code, advance
    // repaid and severance: the list carries them without showing them.
    for (int c = 12; c <= 15; ++c) lines->setColumnHidden(c - 1, true);
    // Brings the boxes and buttons to the browse state before the rows are read, so that
    // get_payroll_file_details() has only the lock, list and totals to add.
    reset();
    if (hasFile_) {
        get_payroll_file_details();
    } else {
        messages().messageBox(QString::fromLatin1(kSelectPayrollMessage),
                              mb::kOk + mb::kExclamation, "Warning");
        setBrowseButtons();
    }
    return true;
}

// --- building ------------------------------------------------------------------

namespace {

// The list's column of the first total (Salary): after the number, the
// name and the hours.
constexpr int kFirstTotalColumn = 3;

// A row whose boxes are put by `place` wherever it is sized.
class TotalsStrip : public QWidget {
  public:
    using QWidget::QWidget;
    // Starts as a function that does nothing, since a resize or show can come before build() has
    // assigned the real one, and calling an empty std::function would throw.
    std::function<void()> place = [] {};

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }
    // Showing needs its own call: the list's columns may have taken their final places while the
    // strip was hidden, without a change in the strip's size.
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        place();
    }
};

// The list with the line details panel under it. Hidden while browsing,
// the panel lends the list its room; the two ask for the room both need
// whether the panel shows or not, so showing it on Modify or a look at a
// line grows no window and moves no box below them.
class ListAndDetails : public QWidget {
  public:
    // The list has the stretch and the panel none, so hiding the panel hands its height to the
    // list and showing it takes that height back. Adding the two to this layout also makes them
    // children of this widget, whatever parent they were created with.
    ListAndDetails(QWidget* parent, QWidget* list, QWidget* details, int spacing)
        : QWidget(parent), list_(list), details_(details), spacing_(spacing) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(spacing);
        layout->addWidget(list, 1);
        layout->addWidget(details);
    }
    // Both hints are computed from the two widgets directly. The layout would leave a hidden panel
    // out, and the window's minimum would then jump when the panel appears.
    QSize sizeHint() const override { return both(list_->sizeHint(), details_->sizeHint()); }
    QSize minimumSizeHint() const override {
        return both(list_->minimumSizeHint(), details_->minimumSizeHint());
    }

  private:
    // The widths overlap and the heights add up. With a spacing of 4, a list of 600 by 150 and a
    // panel of 700 by 200 ask for 700 by 354.
    QSize both(QSize list, QSize details) const {
        return {std::max(list.width(), details.width()),
                list.height() + spacing_ + details.height()};
    }
    QWidget* list_;
    QWidget* details_;
    int spacing_;
};

// Makes a numeric box of the given width and decimals; without them it is a money box with two
// decimals. The type is set before the box is fitted, as the fitting goes by the type's mask.
ctextbox* amountBox(QWidget* parent, const QString& name, const QString& accessible,
                    int width = kMoneyWidth, int decimals = 2) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessible);
    box->setValueType(Type::Numeric, width, decimals);
    framework::ui::fitToMask(box);
    return box;
}

// The accessible name does double duty: build() also uses it as the text of the label in front of
// the box.
ctextbox* dateBox(QWidget* parent, const QString& name, const QString& accessible) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessible);
    box->setValueType(Type::Date);
    box->setCentury(true);
    return box;
}

// A tip also becomes the accessible name, so that a button captioned "..." still tells what it
// does. Captions of up to four characters, such as "Memo", get a fixed width of their text plus 24
// pixels; an empty caption is left out of this, because such a button carries an icon and is sized
// by its caller. Auto-default is off so that Enter typed in a box of a dialog does not press a
// button.
ccommandbutton* button(QWidget* parent, const QString& name, const QString& caption,
                       const QString& tip = QString()) {
    auto* b = new ccommandbutton(caption, parent);
    b->setObjectName(name);
    if (!tip.isEmpty()) {
        b->setToolTip(tip);
        b->setAccessibleName(tip);
    }
    b->setAutoDefault(false);
    // A short caption makes a small button.
    if (caption.size() <= 4 && !caption.isEmpty())
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(caption) + 24);
    return b;
}

cgrid* readOnlyList(QWidget* parent, const QString& name, const QString& accessible) {
    auto* list = new cgrid(parent);
    list->setObjectName(name);
    list->setAccessibleName(accessible);
    list->setreadonly(true);
    return list;
}

clabel* label(QWidget* parent, const QString& caption, QWidget* buddy = nullptr) {
    auto* l = new clabel(caption, parent);
    if (buddy) l->setBuddy(buddy);
    return l;
}

}  // namespace

// Creates the controls from top to bottom. The order of creation is also the Tab order, so a
// control made earlier or later changes how the keyboard walks through the form. Signals are
// connected at the end, when the controls they name exist; buildEntryBox() and buildDetails()
// connect those of their own boxes.
void py721::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(4);

    // The header: number, dates, the date button and the imports.
    auto* head = new QHBoxLayout;
    outer->addLayout(head);
    payrollNo = new ctextbox(this);
    payrollNo->setObjectName("txtPayrollNo");
    payrollNo->setValueType(Type::Character, kPayrollNumberWidth);
    payrollNo->setReadOnly(true);
    // Without focus the number is skipped by Tab and by a click, so the keyboard goes straight to
    // boxes that can be used.
    payrollNo->setFocusPolicy(Qt::NoFocus);
    head->addWidget(label(this, "Payroll No.", payrollNo));
    head->addWidget(payrollNo);
    creationDate = dateBox(this, "txtCreationDate", "File Creation Date");
    depositDate = dateBox(this, "txtDepositDate", "Deposit Date");
    payEndingDate = dateBox(this, "txtPayEndingDate", "Pay Ending Date");
    // The dates stay disabled until startDates() opens them. Their check is dateAccepted(), which
    // besides judging the date sets off the storing of all three.
    for (ctextbox* box : {creationDate, depositDate, payEndingDate}) {
        head->addWidget(label(this, box->accessibleName(), box));
        head->addWidget(box);
        box->valid = [this](ctextbox& b) { return dateAccepted(b); };
        box->setEnabled(false);
    }
    cmdDates = button(this, "cmdDates", "Dates", "Change Dates");
    head->addWidget(cmdDates);
    head->addStretch();

    // The list and its totals.
    auto* listing = new QGroupBox(" Payroll File Detail Listing ", this);
    listing->setObjectName("fraListing");
    auto* listLayout = new QVBoxLayout(listing);
    listLayout->setContentsMargins(4, 2, 4, 2);
    listLayout->setSpacing(2);
    lines = readOnlyList(listing, "grdLines", "Payroll file lines");
    // A whole row and just one at a time, since Modify, Delete, the look at a line and the
    // commission print work on the current row.
    lines->setSelectionBehavior(QAbstractItemView::SelectRows);
    lines->setSelectionMode(QAbstractItemView::SingleSelection);
    // A few rows at the least, so that the whole editor, with its line
    // details, notes and advance history, fits a 1024x768 screen; a larger
    // window gives the list the rest.
    lines->setMinimumHeight(64);
    lines->verticalHeader()->setDefaultSectionSize(20);
    listLayout->addWidget(lines, 1);
    // The eight totals stand each under its own column (Salary to Total),
    // following the columns as they are sized and scrolled.
    auto* totalRow = new TotalsStrip(listing);
    totalRow->setObjectName("totalsStrip");
    const char* const totalNames[8] = {"Salary",   "Commission", "Benefit", "Bonus",
                                       "Vacation", "Advance",    "Other",   "Total"};
    for (size_t i = 0; i < totals.size(); ++i) {
        // A text, so that an empty list shows its totals blank.
        totals[i] = new ctextbox(totalRow);
        totals[i]->setObjectName(QString("txtTotal%1").arg(totalNames[i]));
        totals[i]->setAccessibleName(QString("Total %1").arg(totalNames[i]));
        totals[i]->setValueType(Type::Character, 11);
        totals[i]->setAlignment(Qt::AlignRight);
        totals[i]->setReadOnly(true);
        totals[i]->setFocusPolicy(Qt::NoFocus);
    }
    // The total boxes are placed by hand and not by a layout, so the strip has no height of its
    // own; it borrows that of a box.
    totalRow->setFixedHeight(totals[0]->sizeHint().height());
    // Lays each total under its column. Origin is the distance from the strip's left edge to the
    // list's viewport, which frames and a row header push to the right. A column is then cut to
    // the part in sight: at position -30 and 80 wide, it gives left 0 and right 50, a box 50 wide.
    // At -90 right would be -10, which is not beyond left, and the total is hidden.
    totalRow->place = [this, totalRow] {
        QHeaderView* header = lines->horizontalHeader();
        const int seenWidth = lines->viewport()->width();
        const int origin =
            totalRow->mapFromGlobal(lines->viewport()->mapToGlobal(QPoint(0, 0))).x();
        for (size_t i = 0; i < totals.size(); ++i) {
            const int column = kFirstTotalColumn + static_cast<int>(i);
            // The part of the column in sight: a column scrolled out of it
            // hides its total.
            const int left = std::max(header->sectionViewportPosition(column), 0);
            const int right = std::min(
                header->sectionViewportPosition(column) + header->sectionSize(column), seenWidth);
            const bool inView = !header->isSectionHidden(column) && right > left;
            totals[i]->setVisible(inView);
            if (inView) totals[i]->setGeometry(origin + left, 0, right - left, totalRow->height());
        }
    };
    // The strip has to be placed again whenever the columns move under it: a changed header, a
    // resized column and a sideways scroll each do so without resizing the strip itself.
    QHeaderView* header = lines->horizontalHeader();
    connect(header, &QHeaderView::geometriesChanged, totalRow, [totalRow] { totalRow->place(); });
    connect(header, &QHeaderView::sectionResized, totalRow, [totalRow] { totalRow->place(); });
    connect(lines->horizontalScrollBar(), &QScrollBar::valueChanged, totalRow,
            [totalRow] { totalRow->place(); });
    listLayout->addWidget(totalRow);

    // The line details panel under the list, before the data entry box in
    // place and in the Tab order.
    buildDetails();
    // Takes the form's own spacing, so that the gap between list and panel equals the gaps between
    // the other parts and is counted in the size asked for. The panel has to be built first, as it
    // is handed over here.
    auto* listRoom = new ListAndDetails(this, listing, cntDetails, outer->spacing());
    listRoom->setObjectName("listRoom");
    outer->addWidget(listRoom, 1);

    // The data entry box.
    auto* entry = new QGroupBox(" Data Entry Box ", this);
    entry->setObjectName("fraEntry");
    auto* grid = new QGridLayout(entry);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    buildEntryBox(entry, grid);
    outer->addWidget(entry);

    // The notes, the memos, the advance history and the buttons.
    auto* bottom = new QHBoxLayout;
    outer->addLayout(bottom);
    auto* notes = new QGridLayout;
    bottom->addLayout(notes, 1);
    managerNotes = new ceditbox(this);
    managerNotes->setObjectName("edtManagerNotes");
    managerNotes->setAccessibleName("Payroll Manager Notes & Instructions");
    managerNotes->setVisibleRows(2);
    // The filter lets eventFilter() see the focus leave and store the notes. They are marked as no
    // edit because they are saved on their own and not by Accept; the same holds for the employee
    // notes below.
    managerNotes->installEventFilter(this);
    notAnEdit(managerNotes);
    employeeNotes = new ceditbox(this);
    employeeNotes->setObjectName("edtEmployeeNotes");
    employeeNotes->setAccessibleName("Employee Notes");
    employeeNotes->setVisibleRows(2);
    employeeNotes->installEventFilter(this);
    notAnEdit(employeeNotes);
    cmdPayrollMemo = button(this, "cmdPayrollMemo", "Memo", kPayrollMemoTip);
    cmdEmployeeMemo = button(this, "cmdEmployeeMemo", "Memo", kEmployeeMemoTip);
    notes->addWidget(label(this, "Payroll Manager Notes & Instructions", managerNotes), 0, 0);
    notes->addWidget(label(this, "Employee Notes", employeeNotes), 0, 2);
    notes->addWidget(managerNotes, 1, 0);
    notes->addWidget(cmdPayrollMemo, 1, 1, Qt::AlignTop);
    notes->addWidget(employeeNotes, 1, 2);
    notes->addWidget(cmdEmployeeMemo, 1, 3, Qt::AlignTop);

    auto* history = new QGroupBox(" Salary Advance History ", this);
    history->setObjectName("fraAdvances");
    auto* historyLayout = new QGridLayout(history);
    historyLayout->setContentsMargins(4, 2, 4, 2);
    historyLayout->setSpacing(2);
    advanceHistory = readOnlyList(history, "grdAdvances", "Salary advance history");
    advanceHistory->setFixedHeight(62);
    advanceHistory->verticalHeader()->setDefaultSectionSize(18);
    historyLayout->addWidget(advanceHistory, 0, 0, 3, 1);
    historyLayout->addWidget(label(history, "BALANCE OF ADVANCE"), 0, 1);
    advanceBalance = new clabel("$0.00", history);
    advanceBalance->setObjectName("lblAdvanceBalance");
    historyLayout->addWidget(advanceBalance, 1, 1);
    historyLayout->addWidget(label(history, "FOR EMPLOYEE"), 2, 1);
    cmdAdvances = button(history, "cmdAdvances", "", "OUTSTANDING ADVANCES Summary Report");
    cmdAdvances->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdAdvances->setMinimumWidth(32);
    historyLayout->addWidget(cmdAdvances, 0, 2, 3, 1);
    bottom->addWidget(history);
    // Gives the history list its columns and an empty set of rows, so it shows its headings before
    // an employee is chosen. It uses both the list and the balance label, so it comes after them.
    clearAdvances();

    auto* buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    cmdTimeClock = button(this, "cmdTimeClock", "...", "Import Time Clock");
    buttons->addWidget(label(this, "Import Time Clock", cmdTimeClock));
    buttons->addWidget(cmdTimeClock);
    cmdCommissionReport = button(this, "cmdCommissionReport", "...", "Import Commission Report");
    buttons->addWidget(label(this, "Import Commission Report", cmdCommissionReport));
    buttons->addWidget(cmdCommissionReport);
    buttons->addSpacing(8);
    cmdCommissionPrint = button(this, "cmdCommissionPrint", "Print", "Commission Payable File");
    buttons->addWidget(label(this, "Commission\nPayable File", cmdCommissionPrint));
    buttons->addWidget(cmdCommissionPrint);
    buttons->addStretch();
    cmdAccept = button(this, "cmdAccept", "Accept");
    cmdCancel = button(this, "cmdCancel", "Cancel");
    cmdModify = button(this, "cmdModify", "Modify");
    cmdDelete = button(this, "cmdDelete", "Delete");
    cmdClose = button(this, "cmdClose", "Close");
    for (ccommandbutton* b : {cmdAccept, cmdCancel, cmdModify, cmdDelete, cmdClose})
        buttons->addWidget(b);

    connect(cmdNew, &QPushButton::clicked, this, &py721::newLine);
    connect(cmdAccept, &QPushButton::clicked, this, &py721::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &py721::cancel);
    connect(cmdModify, &QPushButton::clicked, this, &py721::modify);
    connect(cmdDelete, &QPushButton::clicked, this, &py721::deleteLine);
    // Close asks in the same way as any other closing: the form is released only when
    // QueryUnload() agrees, so a clerk who wants to keep the changes stays in the line.
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (QueryUnload()) release();
    });
    connect(cmdDates, &QPushButton::clicked, this, &py721::startDates);
    connect(cmdHoliday, &QPushButton::clicked, this, &py721::chooseHoliday);
    connect(cmdAdvances, &QPushButton::clicked, this, &py721::printAdvances);
    connect(cmdPayrollMemo, &QPushButton::clicked, this, [this] { openMemo("PAYROLL"); });
    connect(cmdEmployeeMemo, &QPushButton::clicked, this, [this] { openMemo("EMPLOYEE"); });
    connect(cmdTimeClock, &QPushButton::clicked, this,
            [this] { importTimeClock(*this, company_, number_); });
    connect(cmdCommissionReport, &QPushButton::clicked, this, &py721::importCommissions);
    connect(cmdCommissionPrint, &QPushButton::clicked, this, &py721::printCommissions);
    connect(chkPieceWork, &QCheckBox::clicked, this, &py721::pieceWorkEntry);
    // A move in the list fills the entry box only while browsing or looking at a line. During
    // Modify it would overwrite what was typed; the line being changed is known by the number in
    // cmb101 and not by the current row, so moving the highlight does not change which line Accept
    // stores. The test for a valid index covers a list that has been emptied.
    connect(lines->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && (state_ == State::browse || state_ == State::inquiring))
                    loadRow(current.row());
            });
    connect(lines, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && (state_ == State::browse || state_ == State::inquiring)) inquire();
    });
}

// Builds the entry box on a grid of ten columns, labels in the even ones and boxes in the odd
// ones. The boxes are created in the order they are tabbed through, and placed afterwards.
void py721::buildEntryBox(QWidget* parent, QGridLayout* grid) {
    cmb101 = new ccombobox(parent);
    cmb101->setObjectName("cmb101");
    cmb101->setAccessibleName("Emp No.");
    cmb101->setEditable(false);
    cmb101->setColumnCount(2);
    cmb101->setMinimumContentsLength(8);
    cmb101->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    const std::string company = company_;
    // The session is handed over as a function, asked when the employees are read, while the
    // company is copied. That is why Init() has to set company_ before the controls are built.
    cmb101->setRowReader(activeEmployeeRows([this]() -> db::Session& { return *session(); }, company));
    // Choosing an employee is all that adding a line takes, so the choice itself accepts. The
    // activated signal comes from the user's choice alone; loadRow() and clearEntryBox() set the
    // value without setting off an accept.
    connect(cmb101, &QComboBox::activated, this, [this] {
        if (state_ == State::adding && !cmb101->value().trimmed().isEmpty()) accept();
    });

    employeeName = new ctextbox(parent);
    employeeName->setObjectName("txtEmployeeName");
    employeeName->setAccessibleName("Employee Name");
    employeeName->setValueType(Type::Character, 40);
    employeeName->setMinimumWidth(170);
    hours = amountBox(parent, "txtHours", "Hours", 6, 2);
    salary = amountBox(parent, "txtSalary", "Salary");
    plus = amountBox(parent, "txtPlus", "Vacation and holiday pay");
    commission = amountBox(parent, "txtCommission", "Commission");
    benefit = amountBox(parent, "txtBenefit", "Benefit");
    bonus = amountBox(parent, "txtBonus", "Bonus");
    other = amountBox(parent, "txtOther", "Other");
    rate = amountBox(parent, "txtRate", "Rate");
    payCode = new ccombobox(parent);
    payCode->setObjectName("cboPayCode");
    payCode->setAccessibleName("Pay Code");
    payCode->setEditable(false);
    payCode->setColumnCount(2);
    payCode->setRows({{"H", "HOURLY"},
                      {"W", "WEEKLY"},
                      {"B", "BI-WEEKLY"},
                      {"S", "SEMI-MONTHLY"},
                      {"M", "MONTHLY"},
                      {"O", "OTHER"}});
    advancePaid = amountBox(parent, "txtAdvancePaid", "Salary Advance (if any)");
    advanceRepaid = amountBox(parent, "txtAdvanceRepaid", "Advance DEDUCT");
    vacationShown = amountBox(parent, "txtVacation", "Vacation");
    severance = new ccheckbox("  Severance Pay? ", parent);
    severance->setObjectName("chkSeverance");
    cmdHoliday = button(parent, "cmdHoliday", "...", "Statutory Holiday Pay");
    chkUpdateDetail = new ccheckbox(QString(), parent);
    chkUpdateDetail->setObjectName("chkUpdateDetail");
    chkUpdateDetail->setAccessibleName("Show the factors of the calculation");
    chkUpdateDetail->setToolTip("Show the factors of the calculation");
    notAnEdit(chkUpdateDetail);
    cmdNew = button(parent, "cmdNew", "...", "Add Employee to Payroll File");
    // These show looked-up or computed values. Being read-only, they are also passed over by
    // boxesValid().
    for (ctextbox* b : {employeeName, hours, plus, vacationShown}) {
        b->setReadOnly(true);
    }

    // Puts the label in the given column and the box in the next, so callers step by two: "Hours"
    // at column 6 has its box in 7, and "Salary" follows at 8.
    const auto pair = [&](int row, int column, const QString& caption, QWidget* box) {
        grid->addWidget(label(parent, caption, box), row, column);
        grid->addWidget(box, row, column + 1);
    };
    pair(0, 0, "Emp No.", cmb101);
    grid->addWidget(label(parent, "Employee Name", employeeName), 0, 2);
    grid->addWidget(employeeName, 0, 3, 1, 3);
    pair(0, 6, "Hours", hours);
    pair(0, 8, "Salary", salary);
    pair(1, 0, "+", plus);
    pair(1, 2, "Commission", commission);
    pair(1, 4, "Benefit", benefit);
    pair(1, 6, "Bonus", bonus);
    pair(1, 8, "Other", other);
    pair(2, 0, "Rate", rate);
    pair(2, 2, "Pay Code", payCode);
    pair(2, 4, "Vacation", vacationShown);
    pair(2, 6, "Advance", advancePaid);
    pair(2, 8, "DEDUCT", advanceRepaid);
    auto* lastRow = new QHBoxLayout;
    lastRow->addWidget(severance);
    lastRow->addSpacing(8);
    lastRow->addWidget(label(parent, "Statutory Holiday Pay", cmdHoliday));
    lastRow->addWidget(cmdHoliday);
    lastRow->addSpacing(8);
    lastRow->addWidget(chkUpdateDetail);
    lastRow->addSpacing(8);
    lastRow->addWidget(label(parent, "Add Employee to Payroll File", cmdNew));
    lastRow->addWidget(cmdNew);
    lastRow->addStretch();
    lastRow->addWidget(label(parent, "Salary Advance", advancePaid));
    lastRow->addWidget(label(parent, "(if any)", advancePaid));
    grid->addLayout(lastRow, 3, 0, 1, 10);

    // The amounts are checked against what a line can hold, and leaving one refreshes the preview.
    // The test of the state matters because the signal also comes when a box loses the focus while
    // no line is being changed, where there is nothing to figure.
    for (ctextbox* b : {salary, commission, benefit, bonus, other, rate, advancePaid}) {
        b->valid = [](ctextbox& box) {
            return fitsLineBox(LineBox::amount, framework::ui::boxDecimal(&box));
        };
        connect(b, &QLineEdit::editingFinished, this, [this] {
            if (state_ == State::modifying) updatehours();
        });
    }
    // Checked like the other amounts but without a refresh: the preview's input,
    // earningsOnScreen(), does not include an advance repaid.
    advanceRepaid->valid = [](ctextbox& box) {
        return fitsLineBox(LineBox::amount, framework::ui::boxDecimal(&box));
    };
}

// Builds the panel in four blocks side by side: hours, days and vacation and holiday pay in
// columns 0 to 2, statutory deductions from 3 to 7, typed deductions in 8 and 9, and piece work in
// 10 and 11. The last column takes the stretch, so the blocks keep together at the left.
void py721::buildDetails() {
    cntDetails = new QGroupBox(this);
    cntDetails->setObjectName("cntDetails");
    auto* grid = new QGridLayout(cntDetails);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    QWidget* p = cntDetails;

    // Hours and days.
    const char* const hourCaptions[4] = {"1.0 x", "1.5 x", "2.0 x", "2.5 x"};
    // The index is the rate step: 0 is 1.0 times, 1 is 1.5, 2 is 2.0 and 3 is 2.5.
    // HoursOnScreen(), showDetails() and pieceWorkEntry() count on this order.
    for (size_t i = 0; i < lineHours.size(); ++i) {
        lineHours[i] = amountBox(p, QString("txtHours%1").arg(i + 1),
                                 QString("Hours at %1").arg(hourCaptions[i]));
        grid->addWidget(label(p, hourCaptions[i], lineHours[i]), int(i), 0);
        grid->addWidget(lineHours[i], int(i), 1);
    }
    vacationDays = amountBox(p, "txtVacationDays", "Vacation Days", 5, 1);
    holidayDays = amountBox(p, "txtHolidayDays", "Holiday Days", 5, 1);
    grid->addWidget(label(p, "Vacation Days", vacationDays), 4, 0);
    grid->addWidget(vacationDays, 4, 1);
    grid->addWidget(label(p, "Holiday Days", holidayDays), 5, 0);
    grid->addWidget(holidayDays, 5, 1);
    for (ctextbox* b : {lineHours[0], lineHours[1], lineHours[2], lineHours[3]})
        b->valid = [](ctextbox& box) {
            return fitsLineBox(LineBox::hours, framework::ui::boxDecimal(&box));
        };
    for (ctextbox* b : {vacationDays, holidayDays})
        b->valid = [](ctextbox& box) {
            return fitsLineBox(LineBox::days, framework::ui::boxDecimal(&box));
        };

    // The computed amounts with their override boxes: the vacation and
    // holiday pay under the days, the statutory deductions beside them with
    // the second pension contributions next to their plans.
    for (size_t i = 0; i < kOverrideCount; ++i) {
        // The caption table is blank for the two second contributions because they get no label of
        // their own in the grid; their full names are needed here for the accessible name and the
        // tip.
        const bool second = i == at(Override::cpp2) || i == at(Override::qpp2);
        const QString caption = second
                                    ? (i == at(Override::cpp2) ? "Second Federal Pension Plan"
                                                               : "Second Provincial Pension Plan")
                                    : QString::fromLatin1(kOverrideCaptions[i]);
        overrideAmount[i] = amountBox(p, QString("txt%1").arg(kOverrideNames[i]), caption);
        overrideBox[i] = new ccheckbox(QString(), p);
        overrideBox[i]->setObjectName(QString("chk%1").arg(kOverrideNames[i]));
        overrideBox[i]->setAccessibleName("Override " + caption);
        overrideBox[i]->setToolTip("Override " + caption);
        // Listens to clicked and not to a change of the tick, so that showDetails() and reset()
        // can set the boxes without enabling an amount or starting the preview.
        connect(overrideBox[i], &QCheckBox::clicked, this, [this, i] { overrideClicked(i); });
        overrideAmount[i]->valid = [](ctextbox& box) {
            return fitsLineBox(LineBox::amount, framework::ui::boxDecimal(&box));
        };
    }
    // Fills three neighbouring cells: label, amount and tick. Federal tax at column 3 has its
    // amount in 4 and its tick in 5, which leaves 6 and 7 of the pension rows for the second
    // contributions.
    const auto overrideAt = [&](Override o, int row, int column, bool captioned) {
        const size_t i = at(o);
        if (captioned)
            grid->addWidget(label(p, kOverrideCaptions[i], overrideAmount[i]), row, column);
        grid->addWidget(overrideAmount[i], row, column + 1);
        grid->addWidget(overrideBox[i], row, column + 2);
    };
    grid->addWidget(label(p, "Vacation $", overrideAmount[at(Override::vacation)]), 6, 0);
    overrideAt(Override::vacation, 6, 0, false);
    grid->addWidget(label(p, "Holiday $", overrideAmount[at(Override::holiday)]), 7, 0);
    overrideAt(Override::holiday, 7, 0, false);
    overrideAt(Override::federalTax, 0, 3, true);
    overrideAt(Override::provincialTax, 1, 3, true);
    overrideAt(Override::cpp, 2, 3, true);
    grid->addWidget(overrideAmount[at(Override::cpp2)], 2, 6);
    grid->addWidget(overrideBox[at(Override::cpp2)], 2, 7);
    overrideAt(Override::qpp, 3, 3, true);
    grid->addWidget(overrideAmount[at(Override::qpp2)], 3, 6);
    grid->addWidget(overrideBox[at(Override::qpp2)], 3, 7);
    overrideAt(Override::ei, 4, 3, true);
    // Quebec's parental insurance, beside the insurance whose override keeps it.
    parental = amountBox(p, "txtParental", "Quebec Parental Insurance (QPIP)");
    parental->setToolTip("Quebec Parental Insurance (QPIP): kept with Employment Insurance");
    grid->addWidget(parental, 4, 6);
    grid->addWidget(label(p, "QPIP", parental), 4, 7);
    overrideAt(Override::health, 5, 3, true);
    loan = amountBox(p, "txtLoan", "Deductions $ (ie: Company Loan)");
    net = amountBox(p, "txtNet", "Employee Cheque Amount $");
    grid->addWidget(label(p, "Deductions $\n(ie: Company Loan)", loan), 6, 3);
    grid->addWidget(loan, 6, 4);
    grid->addWidget(label(p, "Employee Cheque Amount  $\n(Amount includes all deductions)", net), 7,
                    3);
    grid->addWidget(net, 7, 4);
    // Results of the calculation: shown, never typed. EnableDetails() keeps them disabled as well.
    for (ctextbox* b : {parental, loan, net}) {
        b->setReadOnly(true);
    }

    // The typed deductions.
    unionFees = amountBox(p, "txtUnionFees", "Union Fees");
    insurance = amountBox(p, "txtInsurance", "Insurance");
    rrsp = amountBox(p, "txtRrsp", "RRSP");
    donations = amountBox(p, "txtDonations", "Donations");
    savingsBonds = amountBox(p, "txtSavingsBonds", "Savings Bonds");
    healthFund = amountBox(p, "txtHealthFund", "Health Fund");
    garnisheed = amountBox(p, "txtGarnisheed", "Garnisheed $");
    otherDeduction = amountBox(p, "txtOtherDeduction", "Other deduction");
    // The order of this table is the order on screen, one row each from 0 to 7. The row is
    // advanced where the box is placed, after its label has used the same number.
    const std::pair<const char*, ctextbox*> typed[] = {
        {"Union Fees", unionFees},    {"Insurance", insurance},        {"RRSP", rrsp},
        {"Donations", donations},     {"Savings Bonds", savingsBonds}, {"Health Fund", healthFund},
        {"Garnisheed $", garnisheed}, {"Other", otherDeduction}};
    int row = 0;
    for (const auto& [caption, box] : typed) {
        grid->addWidget(label(p, caption, box), row, 8);
        grid->addWidget(box, row++, 9);
        box->valid = [](ctextbox& b) {
            return fitsLineBox(LineBox::amount, framework::ui::boxDecimal(&b));
        };
    }
    // Used as a button in the shape of a tick box: pieceWorkEntry() takes the tick off again and
    // opens the entries. It is therefore marked as no edit.
    chkPieceWork = new ccheckbox(QString(), p);
    chkPieceWork->setObjectName("chkPieceWork");
    chkPieceWork->setAccessibleName(" Piece Work Entry ");
    notAnEdit(chkPieceWork);
    grid->addWidget(label(p, " Piece Work Entry ", chkPieceWork), 0, 10);
    grid->addWidget(chkPieceWork, 0, 11);
    grid->addWidget(label(p, " Pre-Defined Amounts "), 1, 10, 1, 2);
    grid->setColumnStretch(12, 1);

    // The preview follows every box that changes what it shows.
    for (ctextbox* b :
         {lineHours[0], lineHours[1], lineHours[2], lineHours[3], vacationDays, holidayDays,
          overrideAmount[at(Override::vacation)], overrideAmount[at(Override::holiday)]})
        connect(b, &QLineEdit::editingFinished, this, [this] {
            if (state_ == State::modifying) updatehours();
        });
    // Connected after the preview's handler and so called after it. By the time the warning is
    // worked out, updatehours() has already put the new vacation amount in the box that
    // vacationLeft() reads.
    for (ctextbox* b : {vacationDays, overrideAmount[at(Override::vacation)]})
        connect(b, &QLineEdit::editingFinished, this, [this] {
            if (state_ == State::modifying) vacationLeft();
        });
    // Browsing starts without the panel; showPanel() brings it up for Modify or a look at a line,
    // and reset() puts it away.
    cntDetails->setVisible(false);
}

// --- the list --------------------------------------------------------------------

void py721::get_payroll_file_details() {
    // Brings the lock, the list, the totals and the buttons in line with the stored file. The rows
    // have to be read before setBrowseButtons(), which looks at the first row to decide whether
    // there is a line to change. The state and the entry box are left as they are, so callers that
    // end an edit call reset() as well.
    if (!hasFile_) return;
    const std::optional<PayrollFileHeading> heading =
        payrollFileHeading(*session(), company_, number_);
    // The lock is read anew each time, since another user may have locked the file meanwhile. A
    // heading that can no longer be found counts as locked, which keeps the actions that change
    // the file greyed.
    locked_ = heading ? heading->locked : true;
    // Why New, Modify, Delete and Dates are greyed on a locked file.
    setStatusHint(heading ? toQt(lockedFileReason(*heading, number_)) : QString());
    lines->requery();
    showTotals();
    setBrowseButtons();
}

// The totals come from the stored file and not from adding up the list. Without a file or without
// totals the pointers stay null and the boxes are blank, which sets nothing to total apart from a
// total of 0.00.
void py721::showTotals() {
    const std::optional<PayrollFileTotals> t =
        hasFile_ ? payrollFileTotals(*session(), company_, number_) : std::nullopt;
    const Decimal* sums[8] = {};
    // The number of each pair is the column after kFirstTotalColumn, following the names in
    // build(): vacation stands before advance and other, and net is shown as the Total.
    if (t)
        for (auto [i, d] : {std::pair<size_t, const Decimal*>{0, &t->salary},
                            {1, &t->commission},
                            {2, &t->benefit},
                            {3, &t->bonus},
                            {4, &t->vacation},
                            {5, &t->advancePaid},
                            {6, &t->other},
                            {7, &t->net}})
            sums[i] = d;
    for (size_t i = 0; i < totals.size(); ++i) {
        totals[i]->setValue(Value::character(sums[i] ? sums[i]->toString(2) : std::string()));
    }
}

// Derives the buttons from three facts: the file can be changed, it has lines, and nothing else is
// in progress. It must run after state_, locked_ or the rows change, or the buttons keep showing
// the earlier situation.
void py721::setBrowseButtons() {
    const bool open = hasFile_ && !locked_;
    const bool rows = hasFile_ && lines->listRow(0) != nullptr;
    const bool browsing = state_ == State::browse;
    cmdNew->setEnabled(open && browsing);
    cmdModify->setEnabled(open && rows && browsing);
    cmdDelete->setEnabled(open && rows && browsing);
    cmdDates->setEnabled(open && browsing);
    // The two imports do not wait for the browse state. With a line open, importCommissions() asks
    // about the unsaved changes itself and then resets.
    cmdTimeClock->setEnabled(open);
    cmdCommissionReport->setEnabled(open);
    // Printing changes nothing, so a locked file allows it too.
    cmdCommissionPrint->setEnabled(hasFile_ && (locked_ || rows) && browsing);
    lines->setEnabled(hasFile_ && state_ != State::dates);
}

// Fills the entry box from a row of the list, without touching the details panel. The name and the
// notes are not in the row and are looked up by the employee's number; an employee who is not
// found leaves both blank. A row number without a row leaves the boxes as they were.
void py721::loadRow(int row) {
    const ListRow* r = lines->listRow(row);
    if (!r) return;
    const auto& v = r->values;
    const std::string employee = v[0].asString();
    cmb101->setValue(toQt(employee).trimmed());
    const std::optional<LineEmployeeView> e = lineEmployee(*session(), company_, employee);
    employeeName->setValue(Value::character(e ? e->name : std::string()));
    setNumber(hours, v[2].asDecimal());
    setNumber(salary, v[3].asDecimal());
    setNumber(commission, v[4].asDecimal());
    setNumber(benefit, v[5].asDecimal());
    setNumber(bonus, v[6].asDecimal());
    setNumber(vacationShown, v[7].asDecimal());
    setNumber(advancePaid, v[8].asDecimal());
    setNumber(other, v[9].asDecimal());
    // Columns 12 to 15: rate, pay code, advance repaid, severance.
    setNumber(rate, v[11].asDecimal());
    payCode->setValue(toQt(v[12].asString()).trimmed());
    setNumber(advanceRepaid, v[13].asDecimal());
    // The list carries severance pay as an asterisk; anything else is unticked.
    severance->setChecked(toQt(v[14].asString()).trimmed() == "*");
    // The list has no column for vacation and holiday pay together; showDetails() fills this box
    // once the line's details have been read.
    plus->setText(QString());
    employeeNotes->setPlainText(e ? toQt(e->notes) : QString());
    // Goes by the state at this moment, so while browsing the notes can be read but not typed in.
    // Modify() sets its state first and enables the notes itself after this call.
    employeeNotes->setEnabled(state_ == State::inquiring);
}

// The number in the combo box is the key used for saving, notes, memos and vacation. It is empty
// when no line is shown, and the callers that write test for that.
std::string py721::shownEmployee() const {
    return toStd(cmb101->value().trimmed());
}

// --- the states ------------------------------------------------------------------

void py721::clearEntryBox() {
    // The number goes first and the notes last. Once the number is blank, writeEmployeeNotes() has
    // no employee to write to, so the emptied notes cannot be stored over the real ones when their
    // box loses the focus.
    cmb101->setValue(QString());
    for (ctextbox* b : {employeeName, hours, salary, plus, commission, benefit, bonus, other, rate,
                        advanceRepaid, vacationShown, advancePaid})
        b->setText(QString());
    payCode->setCurrentIndex(-1);
    severance->setChecked(false);
    employeeNotes->setPlainText(QString());
}

// The second group stays off whatever is asked: the employee of an existing line does not change,
// and the others are computed. NewLine() needs the employee box, so it enables that one after
// calling this.
void py721::enableEntryBox(bool on) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{salary, commission, benefit, bonus, other, rate, payCode,
                                         advanceRepaid, advancePaid, severance, cmdHoliday})
        w->setEnabled(on);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmb101, employeeName, hours, plus, vacationShown})
        w->setEnabled(false);
}

// Besides the typed boxes this enables the override ticks but not their amounts. The piece work
// box also looks at state_, so modify() has to enter its state before calling this.
void py721::enableDetails(bool on) {
    for (ctextbox* b : lineHours) b->setEnabled(on);
    for (ctextbox* b : {vacationDays, holidayDays, unionFees, insurance, rrsp, donations,
                        savingsBonds, healthFund, garnisheed, otherDeduction})
        b->setEnabled(on);
    for (size_t i = 0; i < kOverrideCount; ++i) {
        overrideBox[i]->setEnabled(on);
        // Ticked from the stored marks, an amount still waits for a click.
        overrideAmount[i]->setEnabled(false);
    }
    parental->setEnabled(false);
    loan->setEnabled(false);
    net->setEnabled(false);
    chkPieceWork->setEnabled(on && pieceWork_ && state_ == State::modifying);
}

// Leaves whatever was in progress, without asking or saving; callers put the question first.
// Watching stops before the boxes are emptied, so that the emptying does not count as an edit, and
// the buttons come last because they depend on the new state.
void py721::reset() {
    // Noted before state_ is overwritten below. The panel's visibility is not enough alone, since
    // Qt reports a child as not visible while the form itself is not shown.
    const bool wasOpen = state_ == State::modifying || state_ == State::inquiring;
    stopWatchingEdits();
    chkUpdateDetail->setChecked(false);
    clearEntryBox();
    enableEntryBox(false);
    cmdAccept->setEnabled(false);
    chkUpdateDetail->setEnabled(false);
    cmdCancel->setEnabled(false);
    employeeNotes->setEnabled(false);
    cmdCancel->setCaption("Cancel");
    state_ = State::browse;
    // The snapshot belongs to the line just left; accept() dereferences it while modifying, so it
    // is set by modify() and dropped here together with that state.
    loaded_.reset();
    if (wasOpen || cntDetails->isVisible()) {
        cntDetails->setVisible(false);
        for (ctextbox* b : lineHours) b->setText(QString());
        for (ctextbox* b : {vacationDays, holidayDays, unionFees, insurance, rrsp, donations,
                            savingsBonds, healthFund, garnisheed, otherDeduction, parental, loan,
                            net})
            b->setText(QString());
        for (size_t i = 0; i < kOverrideCount; ++i) {
            overrideAmount[i]->setText(QString());
            overrideBox[i]->setChecked(false);
        }
    }
    enableDetails(false);
    clearAdvances();
    setBrowseButtons();
}

// Adding needs no more than an employee: the amounts show zero and stay disabled, and choosing in
// cmb101 calls accept(), which has the line created. The amounts are then changed with Modify.
void py721::newLine() {
    if (!hasFile_ || locked_ || state_ != State::browse) return;
    state_ = State::adding;
    clearEntryBox();
    for (ctextbox* b : {hours, salary, plus, commission, benefit, bonus, other, rate, advanceRepaid,
                        vacationShown, advancePaid})
        setNumber(b, Decimal());
    enableEntryBox(false);
    cmb101->setEnabled(true);
    cmdAccept->setEnabled(true);
    chkUpdateDetail->setEnabled(true);
    cmdCancel->setEnabled(true);
    employeeNotes->setEnabled(false);
    setBrowseButtons();
    cmb101->setFocus();
}

// Opens the current line for change. The snapshot and the details are read before anything on
// screen changes, so a line that has gone meanwhile merely refreshes the list. The snapshot is
// what acceptPayrollLine() gets to compare with when the line is stored.
void py721::modify() {
    if (state_ != State::browse || !hasFile_ || locked_) return;
    const ListRow* row = lines->currentListRow();
    if (!row) return;
    const std::string employee = PayrollLineRows::employeeOf(*row);
    const std::optional<LineSnapshot> snapshot =
        readLineSnapshot(*session(), company_, number_, employee);
    const std::optional<PayrollLineDetails> details =
        payrollLineDetails(*session(), company_, number_, employee);
    if (!snapshot || !details) {
        get_payroll_file_details();
        return;
    }
    // The state comes before the boxes are filled: loadRow() and enableDetails() both look at it,
    // and the piece work box would stay off without it.
    state_ = State::modifying;
    loadRow(lines->currentIndex().row());
    loaded_ = snapshot;
    enableEntryBox(true);
    cmdAccept->setEnabled(true);
    chkUpdateDetail->setEnabled(true);
    cmdCancel->setEnabled(true);
    employeeNotes->setEnabled(true);
    setBrowseButtons();
    showPanel();
    enableDetails(true);
    // Comes after loadRow() and enableDetails(): it replaces the list's hours, salary and vacation
    // with those of the line itself and leaves the override amounts disabled until their tick is
    // clicked.
    showDetails(*details);
    showAdvances(employee);
    lineHours[0]->setFocus();
    // Begins when all boxes are filled, so that only what happens from here on counts as a change
    // to ask about.
    watchEdits();
}

// Shows a line without letting it be changed. There is no test for a lock, so the lines of a
// locked file can be looked at too, and it may be called again from a line already being looked
// at.
void py721::inquire() {
    const ListRow* row = lines->currentListRow();
    if (!row || (state_ != State::browse && state_ != State::inquiring)) return;
    const std::string employee = PayrollLineRows::employeeOf(*row);
    const std::optional<PayrollLineDetails> details =
        payrollLineDetails(*session(), company_, number_, employee);
    state_ = State::inquiring;
    loadRow(lines->currentIndex().row());
    enableEntryBox(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdModify, cmdDelete, cmdDates, cmdCommissionPrint,
                                         cmdAccept, chkUpdateDetail, cmdNew})
        w->setEnabled(false);
    // The same button leaves this view, under the caption "Return"; reset() gives it back its
    // usual caption.
    cmdCancel->setEnabled(true);
    cmdCancel->setCaption("Return");
    showPanel();
    enableDetails(false);
    if (details) {
        showDetails(*details);
        showAdvances(employee);
    }
    employeeNotes->setEnabled(true);
    cmdCancel->setFocus();
}

// Serves as Cancel for an edit and as Return for a look at a line; only the first may ask. The
// state is remembered before reset() turns it into browse, to decide whether the focus goes back
// to the list.
void py721::cancel() {
    if ((state_ == State::modifying || state_ == State::adding) &&
        !mayDropEdits(QString::fromLatin1(kDropLineQuestion)))
        return;
    const bool returning = state_ == State::inquiring;
    reset();
    if (returning) lines->setFocus();
}

// Answers whether the form may close. Refusing to drop the changes keeps it open and writes
// nothing.
bool py721::QueryUnload() {
    if (isReleased()) return true;
    if (state_ == State::modifying && !mayDropEdits(QString::fromLatin1(kDropLineQuestion)))
        return false;
    // Notes are stored when their box loses the focus. A box that still has it at closing has not
    // reported that, so what was typed last is written here.
    if (employeeNotes->hasFocus()) writeEmployeeNotes();
    if (managerNotes->hasFocus()) writeManagerNotes();
    stopWatchingEdits();
    return true;
}

// --- the line details panel ---------------------------------------------------

void py721::showPanel() {
    // The layout is made to settle at once after the panel appears. Otherwise the scrolling below
    // would go by the list's old height, and the chosen line could end up behind the panel.
    cntDetails->setVisible(true);
    // The list gives the panel its room and keeps the line chosen in view.
    layout()->activate();
    if (lines->currentIndex().isValid()) lines->scrollTo(lines->currentIndex());
    // The window grows to the room the panel needs when it has less.
    const QSize need = layout()->totalMinimumSize();
    // Grows a side only when it is too small and never shrinks one: a window of 1000 by 700 that
    // needs 1020 by 680 becomes 1020 by 700.
    if (height() < need.height() || width() < need.width())
        resize(std::max(width(), need.width()), std::max(height(), need.height()));
    // Grown, it moves up as far as it must to keep its buttons on the screen.
    if (isWindow() && isVisible())
        move(framework::ui::raisedWithin(frameGeometry(), framework::ui::availableArea(*this))
                 .topLeft());
}

// Puts the stored details into the panel and into the boxes of the entry box that depend on them.
// Used after opening a line, after another user's change and after saving.
void py721::showDetails(const PayrollLineDetails& l) {
    // Keeps the line as stored, because the preview and the vacation warning need values that have
    // no box: the vacation percentage, the method and the vacation held.
    shownLine_ = l;
    setNumber(hours, totalHours(l.hours));
    setNumber(salary, l.salary);
    setNumber(plus, l.vacation + l.holiday);
    setNumber(vacationShown, l.vacation);
    setNumber(lineHours[0], l.hours.at10);
    setNumber(lineHours[1], l.hours.at15);
    setNumber(lineHours[2], l.hours.at20);
    setNumber(lineHours[3], l.hours.at25);
    setNumber(vacationDays, l.vacationDays);
    setNumber(holidayDays, l.holidayDays);
    // In the order of the override boxes; a pair swapped here would show one deduction's amount
    // under another's caption.
    const Decimal* amounts[kOverrideCount] = {&l.federalTax, &l.provincialTax, &l.cpp, &l.cpp2,
                                              &l.qpp,        &l.qpp2,          &l.ei,  &l.health,
                                              &l.vacation,   &l.holiday};
    for (size_t i = 0; i < kOverrideCount; ++i) {
        setNumber(overrideAmount[i], *amounts[i]);
        // Setting the boxes from the marks enables no amount.
        overrideBox[i]->setChecked(l.marks[i]);
        overrideAmount[i]->setEnabled(false);
    }
    setNumber(unionFees, l.unionFees);
    setNumber(insurance, l.insurance);
    setNumber(rrsp, l.rrsp);
    setNumber(donations, l.donations);
    setNumber(savingsBonds, l.savingsBonds);
    setNumber(healthFund, l.healthFund);
    setNumber(garnisheed, l.garnisheed);
    setNumber(otherDeduction, l.otherDeduction);
    setNumber(parental, l.parental);
    setNumber(loan, l.loan);
    setNumber(net, l.net);
}

// A tick means the clerk's amount is kept, so its box opens and takes the focus. Taking the tick
// off closes it again. Vacation and holiday pay are part of the preview and are figured afresh at
// once; the other deductions wait for Accept.
void py721::overrideClicked(size_t which) {
    if (state_ != State::modifying) return;
    overrideAmount[which]->setEnabled(overrideBox[which]->isChecked());
    if (overrideBox[which]->isChecked()) overrideAmount[which]->setFocus();
    if (which == at(Override::vacation) || which == at(Override::holiday)) updatehours();
}

LineHours py721::hoursOnScreen() const {
    return {framework::ui::boxDecimal(lineHours[0]), framework::ui::boxDecimal(lineHours[1]),
            framework::ui::boxDecimal(lineHours[2]), framework::ui::boxDecimal(lineHours[3])};
}

// Gathers what the preview needs from two sources: the boxes for what the clerk can type, and
// shownLine_ for the vacation percentage, the method and the vacation held.
LineEarnings py721::earningsOnScreen() const {
    LineEarnings e;
    e.hours = hoursOnScreen();
    e.rate = framework::ui::boxDecimal(rate);
    e.salary = framework::ui::boxDecimal(salary);
    e.commission = framework::ui::boxDecimal(commission);
    e.other = framework::ui::boxDecimal(other);
    e.advancePaid = framework::ui::boxDecimal(advancePaid);
    e.vacationDays = framework::ui::boxDecimal(vacationDays);
    e.holidayDays = framework::ui::boxDecimal(holidayDays);
    e.percent = shownLine_.percent;
    e.method = shownLine_.method;
    e.vacationHeld = shownLine_.vacation;
    return e;
}

// Refreshes the preview from the boxes, without reading or writing the database. An override
// counts only while ticked: with the tick, the typed vacation or holiday amount goes into the
// preview, and without it previewLine() gets no amount and the result replaces what the box shows.
void py721::updatehours() {
    const auto typed = [this](Override o) -> std::optional<Decimal> {
        if (!overrideBox[at(o)]->isChecked()) return std::nullopt;
        return framework::ui::boxDecimal(overrideAmount[at(o)]);
    };
    const LinePreview p =
        previewLine(earningsOnScreen(), typed(Override::holiday), typed(Override::vacation));
    setNumber(hours, p.hours);
    setNumber(salary, p.salary);
    setNumber(overrideAmount[at(Override::holiday)], p.holiday);
    setNumber(overrideAmount[at(Override::vacation)], p.vacation);
    setNumber(vacationShown, p.vacation);
    setNumber(plus, p.plus);
}

// A warning and nothing more: the amount stays in its box and the clerk can go on.
void py721::vacationLeft() {
    const std::optional<std::string> stop =
        vacationOwedStop(*session(), company_, shownEmployee(), shownLine_.method,
                         framework::ui::boxDecimal(overrideAmount[at(Override::vacation)]));
    if (stop) messages().messageBox(toQt(*stop), mb::kOk + mb::kStop, "Warning");
}

namespace {

// The history list's rows: date, amount, register number and the ledger
// row's record number, of which the date and the amount show.
void showHistory(cgrid& list, std::vector<ListRow> rows) {
    using F = db::FieldDecl;
    framework::ui::cgridcolumn date, amount;
    date.field = "t100";
    date.header = "Date";
    date.readOnly = true;
    amount.field = "t101";
    amount.header = "Amount $";
    amount.readOnly = true;
    // The rows carry four values but only two columns are declared, so the register number and the
    // record number travel along unseen. The values in a row have to follow the order of these
    // fields.
    list.setRowSource(std::make_shared<framework::ui::VectorRowSource>(
                          std::vector<F>{F::date("t100"), F::numeric("t101", kMoneyWidth, 2),
                                         F::character("t102", 6), F::numeric("t103", 10, 0)},
                          std::move(rows)),
                      {date, amount});
}

}  // namespace

// Fills the history and the balance from one reading, so that the two agree. The record number
// serves as the row's id.
void py721::showAdvances(const std::string& employee) {
    const AdvanceHistory h = payroll::advanceHistory(*session(), company_, employee);
    std::vector<ListRow> rows;
    for (const AdvanceRow& r : h.rows) {
        ListRow row;
        row.id = r.recno;
        row.values = {Value::date(r.date), Value::numeric(r.amount),
                      Value::character(r.registerNumber),
                      Value::numeric(Decimal::fromInt(r.recno))};
        rows.push_back(std::move(row));
    }
    showHistory(*advanceHistory, std::move(rows));
    advanceBalance->setCaption(toQt(dollars(h.balance)));
}

void py721::clearAdvances() {
    showHistory(*advanceHistory, {});
    advanceBalance->setCaption("$0.00");
}

// --- Accept ----------------------------------------------------------------------

bool py721::boxesValid() {
    // Checks the whole form again, since a box can hold a value that was not left in the usual
    // way. Disabled and read-only boxes are passed over: the clerk could not correct them. It
    // stops at the first refusal and puts the focus there.
    for (ctextbox* b : findChildren<ctextbox*>())
        if (b->isEnabled() && !b->isReadOnly() && !b->validate()) {
            b->setFocus();
            return false;
        }
    return true;
}

// Collects the boxes as the clerk's edit. The computed boxes are not included, as the save figures
// them itself.
LineEdit py721::editOnScreen() const {
    LineEdit e;
    e.employee = shownEmployee();
    e.salary = framework::ui::boxDecimal(salary);
    e.commission = framework::ui::boxDecimal(commission);
    e.benefit = framework::ui::boxDecimal(benefit);
    e.bonus = framework::ui::boxDecimal(bonus);
    e.other = framework::ui::boxDecimal(other);
    e.rate = framework::ui::boxDecimal(rate);
    e.payCode = toStd(payCode->value());
    e.advanceRepaid = framework::ui::boxDecimal(advanceRepaid);
    e.advancePaid = framework::ui::boxDecimal(advancePaid);
    e.severance = severance->isChecked();
    e.hours = hoursOnScreen();
    e.vacationDays = framework::ui::boxDecimal(vacationDays);
    e.holidayDays = framework::ui::boxDecimal(holidayDays);
    e.unionFees = framework::ui::boxDecimal(unionFees);
    e.insurance = framework::ui::boxDecimal(insurance);
    e.rrsp = framework::ui::boxDecimal(rrsp);
    e.donations = framework::ui::boxDecimal(donations);
    e.savingsBonds = framework::ui::boxDecimal(savingsBonds);
    e.healthFund = framework::ui::boxDecimal(healthFund);
    e.garnisheed = framework::ui::boxDecimal(garnisheed);
    e.otherDeduction = framework::ui::boxDecimal(otherDeduction);
    std::optional<Decimal>* typed[kOverrideCount] = {
        &e.federalTax, &e.provincialTax, &e.cpp,      &e.cpp2,   &e.qpp, &e.qpp2,
        &e.ei,         &e.health,        &e.vacation, &e.holiday};
    // An override that is not ticked stays without a value, which is different from zero: a ticked
    // box with 0.00 asks for no deduction, an unticked one leaves the amount to the calculation.
    for (size_t i = 0; i < kOverrideCount; ++i)
        if (overrideBox[i]->isChecked()) *typed[i] = framework::ui::boxDecimal(overrideAmount[i]);
    return e;
}

// Stores what the current state has prepared: a new line when adding, the changed boxes when
// modifying. The calculation is obtained before either, so missing tax figures stop it before
// anything is written, the notes included. A refusal leaves the state as it is, so the clerk can
// correct and try again.
void py721::accept() {
    if (state_ != State::adding && state_ != State::modifying) return;
    const std::string employee = shownEmployee();
    if (employee.empty()) return;
    const std::optional<LineCalculation> figured = lineCalculation(chkUpdateDetail->isChecked());
    if (!figured) return;
    const LineCalculation& calculation = *figured;

    if (state_ == State::adding) {
        const LineSaveResult r =
            addPayrollLine(*session(), company_, number_, employee, calculation);
        if (r.status == LineSaveStatus::refused) {
            messages().messageBox(toQt(r.message), mb::kOk + mb::kExclamation, "Warning");
            return;
        }
        if (r.status != LineSaveStatus::saved) return;
        if (calculation.showFactors) showFactors(r.factors);
        // Back to browse before the list is read again, so that the new rows load and the buttons
        // are judged as in browsing; reset() then clears the employee just chosen.
        state_ = State::browse;
        get_payroll_file_details();
        reset();
        noteSaved(QString("Line of employee %1 added to payroll file %2.")
                      .arg(toQt(employee), toQt(number_)));
        return;
    }

    // Checked for a change only: when adding, the amounts are disabled and the employee is the one
    // input.
    if (!boxesValid()) return;
    // The employee notes are the employee's, written whatever becomes of
    // the line.
    payroll::writeEmployeeNotes(*session(), company_, employee,
                                toStd(employeeNotes->toPlainText()));
    // Hands over the snapshot from modify() together with the edit, so that the save can tell
    // whether the line was changed by someone else in between.
    const LineSaveResult r =
        acceptPayrollLine(*session(), company_, number_, *loaded_, editOnScreen(), calculation);
    // The line is no longer there, so there is nothing left to correct: the list is read again and
    // the edit ends.
    if (r.status == LineSaveStatus::missing) {
        get_payroll_file_details();
        reset();
        return;
    }
    if (r.status == LineSaveStatus::refused) {
        // After most refusals the typed values stay, to be corrected. Just the refusal for a
        // changed line replaces them, and with them the snapshot; with the old snapshot the next
        // Accept would be refused in the same way.
        messages().messageBox(toQt(r.message), mb::kOk + mb::kExclamation, "Warning");
        if (r.message == kLineChangedMessage) {
            // Shown again as the other user left it, to be changed afresh.
            loaded_ = readLineSnapshot(*session(), company_, number_, employee);
            const auto fresh = payrollLineDetails(*session(), company_, number_, employee);
            if (!loaded_ || !fresh) {
                get_payroll_file_details();
                reset();
                return;
            }
            showDetails(*fresh);
            lines->requery();
            // Stopped and started again so that the figures just loaded become the new starting
            // point and do not themselves count as the clerk's changes.
            stopWatchingEdits();
            watchEdits();
        }
        return;
    }
    if (r.status != LineSaveStatus::saved) return;
    stopWatchingEdits();
    lines->requery();
    // The deductions and the cheque amount are figured by the save, so the panel shows them for
    // the first time now. The factors screen or the pause that follows gives time to read them
    // before reset() empties the boxes.
    if (const auto stored = payrollLineDetails(*session(), company_, number_, employee))
        showDetails(*stored);
    if (calculation.showFactors)
        showFactors(r.factors);
    else
        pauseForReading();
    get_payroll_file_details();
    reset();
    noteSaved(QString("Line of employee %1 saved.").arg(toQt(employee)));
}

// Prepares what the line and import calculations need, or shows why the tax figures could not be
// loaded and returns nothing; callers then stop. The result points at the form's own figures and
// does not own them, so it must not outlive the form.
std::optional<LineCalculation> py721::lineCalculation(bool showFactors) {
    if (!figures_) {
        messages().messageBox(figuresRefusal_, mb::kOk + mb::kExclamation, "Warning");
        return std::nullopt;
    }
    LineCalculation calculation;
    calculation.figures = figures_.get();
    calculation.companyOptions = toStd(app()->globals().gccompaccessoptions);
    calculation.showFactors = showFactors;
    return calculation;
}

void py721::showFactors(const Detail2Factors& factors) {
    QVariant argument = factorsArgument(factors);
    framework::ui::DoForm(context(), "misc/py722", argument);
}

// Holds the saved figures on screen for readingPauseMs while painting goes on; zero or less skips
// the wait. It runs its own event loop, so the code after the call continues only when the timer
// or a key ends it.
void py721::pauseForReading() {
    if (readingPauseMs <= 0) return;
    QEventLoop wait;
    QTimer::singleShot(readingPauseMs, &wait, &QEventLoop::quit);
    // A key ends the wait and is spent on it; a click waits with it.
    struct KeyEnds : QObject {
        QEventLoop* loop;
        explicit KeyEnds(QEventLoop* l) : loop(l) {}
        // Returning true swallows the event. Without that, the key that ends the wait would also
        // act on the focused control, and a click made during it could press a button while
        // accept() is still running. Other events, such as painting and timers, pass.
        bool eventFilter(QObject*, QEvent* event) override {
            switch (event->type()) {
                case QEvent::KeyPress:
                    loop->quit();
                    return true;
                case QEvent::KeyRelease:
                case QEvent::MouseButtonPress:
                case QEvent::MouseButtonRelease:
                case QEvent::MouseButtonDblClick:
                    return true;
                default:
                    return false;
            }
        }
    } keys(&wait);
    // Installed on the application, so that it sees keys and clicks for all windows, and taken off
    // as soon as the wait ends, before the filter object goes out of scope.
    qApp->installEventFilter(&keys);
    wait.exec();
    qApp->removeEventFilter(&keys);
}

// --- Piece Work Entry ------------------------------------------------------------

void py721::pieceWorkEntry() {
    // The box works as a button, so the tick comes off at once, also when nothing is done.
    chkPieceWork->setChecked(false);
    if (state_ != State::modifying || !pieceWork_) return;
    // The boxes stand for the line with its entries as they were: take
    // those out, let the clerk change the entries at the rate on screen,
    // then put the entries as they are now stored back in. Nothing is
    // written to the line; Accept stores the boxes.
    const std::string employee = shownEmployee();
    // Uses the entries as stored before the screen opens; taken later, the changed entries would
    // be subtracted from boxes that hold the old ones. If 8 hours on the line include 3 from
    // entries, 5 remain, and entries raised to 4 make it 9.
    const PieceWorkBoxes bare = withoutPieceWork(
        {hoursOnScreen(), framework::ui::boxDecimal(salary), framework::ui::boxDecimal(other)},
        pieceWorkSums(*session(), company_, number_, employee));
    QVariant argument =
        QStringList{"(" + toQt(employee) + ")  " + employeeName->text().trimmed(), toQt(number_),
                    QString(), toQt(employee), toQt(framework::ui::boxDecimal(rate).toString(2))};
    stepAside([&] { framework::ui::DoForm(context(), "misc/py723", argument); });
    // The boxes as they stood are compared with the new figures to tell whether the entries
    // changed the line. The check is needed because values set by code are not typed by the clerk,
    // and noteEdit() has to record them, so that leaving without Accept asks first.
    const PieceWorkBoxes shown{hoursOnScreen(), framework::ui::boxDecimal(salary),
                               framework::ui::boxDecimal(other)};
    const PieceWorkBoxes now =
        withPieceWork(bare, pieceWorkSums(*session(), company_, number_, employee));
    setNumber(lineHours[0], now.hours.at10);
    setNumber(lineHours[1], now.hours.at15);
    setNumber(lineHours[2], now.hours.at20);
    setNumber(lineHours[3], now.hours.at25);
    setNumber(salary, now.salary);
    setNumber(other, now.other);
    // Entries changed in the piece-work screen leave the line to be accepted.
    if (!(now.hours.at10 == shown.hours.at10 && now.hours.at15 == shown.hours.at15 &&
          now.hours.at20 == shown.hours.at20 && now.hours.at25 == shown.hours.at25 &&
          now.salary == shown.salary && now.other == shown.other))
        noteEdit();
    updatehours();
    note(QString("Piece work of employee %1 taken into the line; Accept stores it.")
             .arg(toQt(employee)));
}

void py721::noteSaved(const QString& what) {
    note(what);
}

// --- Delete --------------------------------------------------------------------

void py721::deleteLine() {
    // The button is greyed on a locked file, so the answer fileLocked arises when the file was
    // locked after it was last read. Whatever the result, the list is read again, which brings the
    // screen and the lock up to date.
    if (state_ != State::browse || !hasFile_) return;
    const ListRow* row = lines->currentListRow();
    if (!row) return;
    const std::string employee = PayrollLineRows::employeeOf(*row);
    const LineRemoval r = removePayrollLine(*session(), company_, number_, employee);
    if (r == LineRemoval::fileLocked)
        messages().messageBox(QString::fromLatin1(kFileLockedMessage), mb::kOk + mb::kExclamation,
                              "Warning");
    get_payroll_file_details();
    clearEntryBox();
    if (r == LineRemoval::removed)
        note(QString("Line of employee %1 removed from payroll file %2.")
                 .arg(toQt(employee), toQt(number_)));
}

// --- the dates -------------------------------------------------------------------

void py721::startDates() {
    // Opens the three date boxes and closes the actions that depend on the lines. The list is
    // disabled too, so the focus moves among the dates until endDates() gives the rest back.
    if (!hasFile_ || locked_ || state_ != State::browse) return;
    state_ = State::dates;
    for (ctextbox* b : {creationDate, depositDate, payEndingDate}) b->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdDates, cmdNew, cmdModify, cmdDelete,
                                                      cmdCommissionPrint, lines})
        w->setEnabled(false);
    creationDate->setFocus();
}

// Outside the dates state the boxes hold stored dates, which are accepted as they are. A value
// that cannot be read, or a date that fileDateAllowed() turns down, keeps the focus in the box. An
// accepted one sets off afterDate().
bool py721::dateAccepted(ctextbox& box) {
    if (state_ != State::dates) return true;
    const std::optional<Value> v = box.value();
    if (!v) return false;
    const Date date = v->type() == Type::Date ? v->asDate() : Date();
    if (!fileDateAllowed(date, today(), toStd(app()->globals().gcid))) return false;
    // Put off until the event loop runs again, because this is called while the focus is leaving
    // the box. A focus set by afterDate() at this point could be undone by the move still in
    // progress. With the form as context, the call is dropped if the form has gone by then.
    QTimer::singleShot(0, this, [this, b = &box] { afterDate(*b); });
    return true;
}

// Stores all three dates each time one has been accepted. Leaving the creation or deposit date
// saves and lets the clerk go on; leaving the pay ending date saves and finishes. The state is
// tested again because this runs later and an earlier call may have ended the dates.
void py721::afterDate(ctextbox& box) {
    if (state_ != State::dates) return;
    const FileDates dates{framework::ui::boxDate(creationDate), framework::ui::boxDate(depositDate),
                          framework::ui::boxDate(payEndingDate)};
    // Nothing is stored while a date is missing; the focus goes to the empty box instead.
    if (const std::optional<FileDateBox> empty = emptyDateBox(dates)) {
        ctextbox* target = *empty == FileDateBox::payEnding ? payEndingDate
                           : *empty == FileDateBox::deposit ? depositDate
                                                            : creationDate;
        target->setFocus();
        return;
    }
    if (const auto refusal = writePayrollFileDates(*session(), company_, number_, dates)) {
        messages().messageBox(toQt(*refusal), mb::kOk + mb::kExclamation, "Warning");
        get_payroll_file_details();
        endDates();
        return;
    }
    note(QString("Dates of payroll file %1 stored: created %2, deposit %3, pay ending %4.")
             .arg(toQt(number_), creationDate->text(), depositDate->text(), payEndingDate->text()));
    if (&box == payEndingDate) endDates();
}

// The state changes before setBrowseButtons(), which enables the list only outside the dates
// state, and the focus comes last, since a disabled list could not take it.
void py721::endDates() {
    for (ctextbox* b : {creationDate, depositDate, payEndingDate}) b->setEnabled(false);
    state_ = State::browse;
    setBrowseButtons();
    lines->setFocus();
}

// --- notes, memos and the other screens ------------------------------------------

bool py721::eventFilter(QObject* watched, QEvent* event) {
    // Stores the notes as the focus leaves them, whichever way it leaves. The event is still
    // passed on, so the box handles losing the focus as usual.
    if (event->type() == QEvent::FocusOut) {
        if (watched == managerNotes) writeManagerNotes();
        if (watched == employeeNotes) writeEmployeeNotes();
    }
    return cbaseform::eventFilter(watched, event);
}

void py721::writeManagerNotes() {
    writePayrollManagerNotes(*session(), toStd(managerNotes->toPlainText()));
}

void py721::writeEmployeeNotes() {
    // A disabled box was not typed in, and a blank number means no line is shown; neither may
    // write, or an empty text could replace an employee's notes.
    if (!employeeNotes->isEnabled()) return;
    const std::string employee = shownEmployee();
    if (employee.empty()) return;
    payroll::writeEmployeeNotes(*session(), company_, employee,
                                toStd(employeeNotes->toPlainText()));
}

void py721::openMemo(const QString& kind) {
    // The payroll memo belongs to the file as a whole and passes five blanks in the employee's
    // place. The employee memo needs a number and does not open without one.
    QString employee = "     ";
    if (kind == "EMPLOYEE") {
        employee = toQt(shownEmployee());
        if (employee.isEmpty()) return;
    }
    QVariant argument = QStringList{kind, toQt(number_), employee};
    framework::ui::DoForm(context(), "misc/py721d", argument);
}

// Lets the clerk pick statutory holiday pay at the rate worked out from the boxes, which may
// differ from the stored one. Without a choice the line stays as it was.
void py721::chooseHoliday() {
    if (state_ != State::modifying) return;
    const std::string employee = shownEmployee();
    QVariant answer;
    stepAside([&] {
        QVariant argument =
            QStringList{toQt(employee), toQt(effectiveRate(earningsOnScreen()).toString(2))};
        answer = framework::ui::DoForm(context(), "misc/py721b", argument);
    });
    const std::optional<HolidayChoice> choice =
        parseHolidayChoice(answer.typeId() == QMetaType::QString ? toStd(answer.toString()) : "");
    if (!choice) return;
    setNumber(holidayDays, Decimal::fromInt(choice->days));
    const size_t h = at(Override::holiday);
    setNumber(overrideAmount[h], choice->pay);
    // The chosen pay is entered as an override, as if typed. This has to precede updatehours(),
    // which would otherwise replace it with a figure of its own. Setting the tick by code does not
    // reach overrideClicked(), so the amount is enabled here as well.
    overrideBox[h]->setChecked(true);
    overrideAmount[h]->setEnabled(true);
    noteEdit();
    updatehours();
}

void py721::openNamed(const QString& name) {
    if (!hasFile_) return;
    // An import works on the stored lines: what the entry box holds unsaved
    // is dropped first.
    if (state_ == State::adding || state_ == State::modifying) reset();
    stepAside([&] { framework::ui::DoForm(context(), name); });
    get_payroll_file_details();
}

void py721::importCommissions() {
    if (!hasFile_) return;
    // Read before anything else, because reset() below takes the tick off and the wish to see the
    // factors would be lost.
    const bool factorsShown = chkUpdateDetail->isChecked();
    // The import works on the stored lines: what the entry box holds
    // unsaved is dropped first, once the clerk agrees.
    if (state_ == State::adding || state_ == State::modifying) {
        if (!mayDropEdits(QString::fromLatin1(kDropLineQuestion))) return;
        reset();
    }
    QVariant answer;
    stepAside([&] { answer = framework::ui::DoForm(context(), "misc/py721c"); });
    const std::optional<CommissionChoice> choice = parseCommissionChoice(
        answer.typeId() == QMetaType::QString ? toStd(answer.toString()) : "");
    if (!choice) return;
    // The total is there for the question put to the clerk. The import is handed the choice, not
    // these records. No is the default answer, so a hasty Enter imports nothing.
    Decimal total = Decimal::fromScaled(0, 2);
    for (const customers::CommissionRecord& r : customers::ready_payroll_commissions(
             *session(), company_, choice->salesperson, choice->first, choice->last))
        total += r.commission;
    if (messages().messageBox(toQt(commissionImportQuestion(*choice, total)),
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              kCommissionImportTitle) != mb::kAnswerYes)
        return;
    // Fetched after the clerk agrees and before the import starts, so that missing tax figures end
    // it with nothing written.
    const std::optional<LineCalculation> calculation = lineCalculation(factorsShown);
    if (!calculation) return;
    const CommissionImportResult result =
        payroll::importCommissions(*session(), company_, number_, *choice, *calculation);
    if (result.status == CommissionImportStatus::refused)
        messages().messageBox(toQt(result.message), mb::kOk + mb::kExclamation, "Warning");
    else if (result.lineChanged && factorsShown)
        showFactors(result.factors);
    get_payroll_file_details();
    reset();
    note(toQt(commissionImportNote(*choice, result)));
}

// Prints the commission deals of the current line's employee. The report's data is gathered in
// cursors of the shared session, and the layout is loaded and run only when there are any deals.
void py721::printCommissions() {
    const ListRow* row = lines->currentListRow();
    if (!row || !hasFile_) return;
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    customers::PayrollCommissionSelection selection;
    selection.company = company_;
    selection.payRun = number_;
    selection.employee = PayrollLineRows::employeeOf(*row);
    selection.listedName = PayrollLineRows::nameOf(*row);
    try {
        if (customers::payroll_commission_report(data, selection,
                                                 {toStd(g.gcdealername), toStd(g.gcaddress)}) > 0) {
            const report::Layout layout =
                report::LayoutStore(framework::layoutFolders(context().location)).load("PA303");
            report::SessionData rows(data, customers::kCommissionDeals);
            report::runReport(layout, rows, {});
        }
    } catch (...) {
        // The cursors are closed on both ways out. Left open after an error, they would stay in
        // the session the editor goes on using; the error itself is passed on.
        customers::close_commission_report(data);
        throw;
    }
    customers::close_commission_report(data);
}

void py721::printAdvances() {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    // Closes just the cursors that are open, so it can be called after a failure halfway through
    // filling them as well as after printing.
    const auto closeAll = [&data] {
        for (const char* alias : {"header1", "detail1"})
            if (data.isOpen(alias)) data.close(alias);
    };
    try {
        if (fillOutstandingAdvanceCursors(data, company_, toStd(g.gcdealername),
                                          toStd(g.gcaddress))) {
            const report::Layout layout =
                report::LayoutStore(framework::layoutFolders(context().location)).load("py101");
            report::SessionData rows(data, "detail1");
            report::runReport(layout, rows, {});
        }
    } catch (...) {
        closeAll();
        throw;
    }
    closeAll();
}

// Finds a first payroll line to open a screen with, when no editor is there to supply one. It
// returns nothing without a line or a data location. The values follow the order of the fields
// asked for: the third is the company and the fourth a number, written with two decimals.
std::optional<PayrollLineOpening> firstPayrollLine(const framework::ui::FormContext& context) {
    const auto line = framework::ui::firstRow(context, "py004", "PY004A",
                                              {"py401", "py402", "py400", "py404"});
    if (!line || !context.location) return std::nullopt;
    PayrollLineOpening opening{line->texts[0], {}, line->texts[1], {},
                               toQt(Decimal::parse(toStd(line->texts[3])).toString(2))};
    db::Session data(*context.location);
    const std::string company = toStd(line->texts[2]);
    if (const auto e = lineEmployee(data, company, toStd(opening.employee)))
        opening.name = toQt(utf8::trimmed(e->name));
    db::Cursor& files = data.use("py003");
    files.setOrder("PY003A");
    // The index key is company and file number at fixed widths, so both are padded with blanks; a
    // shorter number would otherwise not match. If the file is not found, the register number
    // stays empty.
    if (files.seek(utf8::padRight(company, kCompanyWidth) +
                   utf8::padRight(toStd(opening.number), kPayrollNumberWidth)))
        opening.registerNumber = toQt(utf8::trimmed(files.text("py307")));
    return opening;
}

void registerPy721Form(framework::ui::FormRegistry& forms) {
    // Makes the form known under the name other screens open it by, together with a way to find an
    // argument for it: the number of the first payroll file.
    forms.add<py721>("misc/py721");
    // As Modify Payroll File opens it on the file picked, and as a new
    // file's creation opens it on that file: a payroll file's number.
    forms.opening("misc/py721",
                  {"misc/py720: a payroll file", [](const framework::ui::FormContext& c) {
                       return framework::ui::firstRowText(c, "py003", "PY003A", "py301");
                   }});
}

}  // namespace torq::payroll::ui

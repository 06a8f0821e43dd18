// The appointment book screen's layout: the board of the day's slots, the
// entry panel with its customer and vehicle boxes, the month calendar, the
// day's list and the buttons, each wired to its handler.
#include "service/ui/app_frm.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QStringList>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/empty_list_hint.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "service/oe600.h"
#include "service/order_from_appointment.h"
#include "service/ui/app_frm1.h"
#include "service/ui/app_frm2.h"
#include "service/ui/code_lists.h"
#include "service/ui/cu_frm22.h"
#include "service/ui/sv_setup.h"
#include "shell/screen_registry.h"
#include "vehicles/vehicle_stock.h"

namespace torq::service::ui {

namespace {

// A slot box that reports a click.
class SlotBox : public QLineEdit {
  public:
    // The callback must not be empty: mousePressEvent calls it without a check, and an empty
    // std::function throws.
    SlotBox(std::function<void()> clicked, QWidget* parent)
        : QLineEdit(parent), clicked_(std::move(clicked)) {
        setReadOnly(true);
        // Without this a click would draw the keyboard focus out of the entry panel, and Tab would
        // run through the whole day's boxes.
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    // Reports on the press, not the release, and for whichever mouse button was used. The base
    // class goes first, so its own handling is finished before the callback runs.
    void mousePressEvent(QMouseEvent* event) override {
        QLineEdit::mousePressEvent(event);
        clicked_();
    }

  private:
    std::function<void()> clicked_;
};

// The model year: its arrows run from 1900 to next year; 0 shows blank.
class YearSpinner : public QSpinBox {
  public:
    explicit YearSpinner(QWidget* parent) : QSpinBox(parent) {
        // The range has to start at 0, not 1900, for a blank year to be held at all; so a typed
        // value such as 25 is accepted too. The upper end is worked out once, when the box is
        // made.
        setRange(0, Date::today().year() + 1);
        // Qt shows this text in place of the minimum, here 0. It is one blank and not an empty
        // string, because an empty string turns the feature off.
        setSpecialValueText(" ");
    }
    // Leaps the gap between blank and 1900. From 0, a step up gives 1900 instead of 1; from 25, a
    // step down gives the maximum. From 1905, ten steps down would give 1895, so the result is put
    // back to 1900. Once the year is at 1900 the arrows cannot make it blank again.
    void stepBy(int steps) override {
        if (value() < 1900) {
            setValue(steps > 0 ? 1900 : maximum());
            return;
        }
        QSpinBox::stepBy(steps);
        if (value() < 1900) setValue(1900);
    }
};

// Made without a parent: the layout it is added to hands it to the page. The caller must therefore
// place it, or nothing owns it.
QPushButton* button(const QString& caption, const QString& tip = QString()) {
    auto* b = new QPushButton(caption);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

// The width is a count of characters, not pixels, and it holds for setText as well as for typing:
// longer text is cut to it.
QLineEdit* field(int width) {
    auto* e = new QLineEdit;
    e->setMaxLength(width);
    return e;
}

// The shorter lists of the entry.
constexpr int kShortListChars = 12;
// The space between the boxes of a row inside the entry's grid, which leaves
// its own rows closer.
constexpr int kBoxSpacing = 6;

}  // namespace

// Must run once, since slotBoxes, timeLabels and calendarCells are appended to and not cleared
// first. The connections come last because connect needs the controls to exist.
void APP_FRM::buildLayout() {
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);

    // The day: half-hour labels beside 68 slot boxes, each as tall as its
    // text needs, in a column of its own that scrolls. A label stands at
    // the top of its two slots, beside the first, so that a click beside
    // "9:00 am" books 9:00.
    auto* day = new QWidget;
    day->setObjectName(QStringLiteral("daySlots"));
    auto* gridBox = new QGridLayout(day);
    gridBox->setSpacing(0);
    gridBox->setContentsMargins(0, 0, 0, 0);
    // Slots count from 1, while the grid rows and slotBoxes count from 0: slot 5 is on row 4 and
    // at slotBoxes[4]. The click handler takes its own copy of n, so it reports its slot and not
    // the loop's last value.
    for (int n = 1; n <= kSlots; ++n) {
        auto* box = new SlotBox([this, n] { slotClicked(n); }, this);
        box->setObjectName(QString("Text%1").arg(n));
        box->setToolTip(toQt(twelveHour(n)));
        slotBoxes.push_back(box);
        gridBox->addWidget(box, n - 1, 1);
    }
    // Label i spans two rows starting at 2 * (i - 1). Label 3 starts on row 4, beside slot 5, and
    // reaches down beside slot 6. With 68 slots there are 34 labels.
    for (int i = 1; i <= kSlots / 2; ++i) {
        auto* label = new QLabel(toQt(halfHourLabel(i)));
        label->setObjectName(QString("Label%1").arg(i));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        timeLabels.push_back(label);
        gridBox->addWidget(label, 2 * (i - 1), 0, 2, 1);
    }
    auto* dayArea = new QScrollArea;
    dayArea->setObjectName(QStringLiteral("dayArea"));
    dayArea->setFrameShape(QFrame::NoFrame);
    dayArea->setFocusPolicy(Qt::NoFocus);
    dayArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dayArea->setWidgetResizable(true);
    dayArea->setWidget(day);
    // With no sideways scroll bar, the column must be wide enough from the start. The size hint is
    // read here, after the boxes and labels are in the grid, and the vertical bar's width is added
    // because the bar takes its room from the viewport.
    dayArea->setMinimumWidth(day->sizeHint().width() +
                             dayArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    auto* left = new QVBoxLayout;
    auto* dayRow = new QHBoxLayout;
    cmdPrevDate = button("<", "Previous Date");
    cmdNextDate = button(">", "Next Date");
    txtDate = new QLineEdit;
    txtDate->setAccessibleName("Date");
    txtDate->setReadOnly(true);
    txtDate->setFocusPolicy(Qt::NoFocus);
    // Wide enough for a date with a four-digit year.
    txtDate->setMinimumWidth(txtDate->fontMetrics().horizontalAdvance(" 00/00/0000 ") + 8);
    dayRow->addWidget(cmdPrevDate);
    dayRow->addWidget(txtDate);
    dayRow->addWidget(cmdNextDate);
    auto* bayRow = new QHBoxLayout;
    cmdPrevBay = button("<", "Previous Bay");
    cmdNextBay = button(">", "Next Bay");
    lblBay = new QLabel("Bay:");
    txtBayDesc = new QLineEdit;
    txtBayDesc->setReadOnly(true);
    bayRow->addWidget(cmdPrevBay);
    bayRow->addWidget(lblBay);
    bayRow->addWidget(txtBayDesc);
    bayRow->addWidget(cmdNextBay);
    left->addLayout(dayRow);
    left->addLayout(bayRow);
    left->addWidget(dayArea, 1);
    root->addLayout(left);

    // Beside the day, one page at a time: the entry of an appointment, the
    // month's calendar with its to-do memo, the day's list with its prints,
    // and the work in progress. The entry's buttons stand under the pages,
    // in view whichever page is in front. Each control is put in its place
    // as it is made, so that Tab runs in the order they are placed.
    auto* side = new QVBoxLayout;
    root->addLayout(side, 1);
    pgfSide = new framework::ui::cpageframe;
    pgfSide->setObjectName("pgfSide");
    side->addWidget(pgfSide, 1);
    const auto caption = [](QGridLayout* grid, const QString& text, int row, int column) {
        grid->addWidget(new QLabel(text), row, column);
    };
    const auto closeRows = [](QGridLayout* grid) {
        grid->setContentsMargins(4, 4, 4, 4);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(2);
    };

    // The entry: three captioned boxes a row.
    auto* panel = new QGridLayout(pgfSide->addPage("\\<Appointment"));
    closeRows(panel);
    // r is the row being filled. The r++ stands in the last placement of a row, so a control added
    // to a row has to go before that placement or it lands one row down.
    int r = 0;
    lblUser = new QLabel;
    lblAdvisor = new QLabel;
    lblTime = new QLabel;
    lblOpenClosed = new QLabel;
    {
        auto* header = new QHBoxLayout;
        header->setSpacing(kBoxSpacing);
        // The row is added to the grid while still empty. Its widgets then become children of the
        // page as they are added, which is what sets their place in the Tab order. The button rows
        // further down are built the same way.
        panel->addLayout(header, r++, 0, 1, 6);
        header->addWidget(new QLabel("USER-ID"));
        header->addWidget(lblUser, 1);
        header->addWidget(new QLabel("ADVISOR"));
        header->addWidget(lblAdvisor, 1);
        header->addWidget(new QLabel("Time Slot Selected:"));
        header->addWidget(lblTime, 1);
        header->addWidget(lblOpenClosed);
    }
    // This box stands in no layout, so the screen is named as its parent here; the entry's other
    // controls get theirs when they are placed.
    txtAppTime = new QLineEdit(this);
    txtAppTime->setMaxLength(5);
    txtAppTime->hide();
    // Filled by the program and not by typing. The limit of 17 also leaves room for the text
    // [INTERNAL], which fillFromStockRequest puts here instead of a number.
    txtVIN = field(17);
    txtVIN->setReadOnly(true);
    txtVIN->installEventFilter(this);
    cmdSearch = button("Search", "Search the customers");
    cmdVehicleSearch = button("Vehicle");
    cmdSearchIC = button("Search", "Search the customers of the other companies");
    caption(panel, "VIN", r, 0);
    panel->addWidget(txtVIN, r, 1);
    {
        auto* searches = new QHBoxLayout;
        searches->setSpacing(kBoxSpacing);
        panel->addLayout(searches, r, 2, 1, 2);
        searches->addWidget(cmdSearch);
        searches->addWidget(cmdVehicleSearch);
        searches->addStretch();
    }
    caption(panel, "INTER-COMPANY", r, 4);
    panel->addWidget(cmdSearchIC, r++, 5, Qt::AlignLeft);
    txtStockNo = field(15);
    txtStockNo->setReadOnly(true);
    lblStockNo = new QLabel;
    caption(panel, "STOCK NO.", r, 0);
    panel->addWidget(txtStockNo, r, 1);
    panel->addWidget(lblStockNo, r++, 2, 1, 2);
    txtFName = field(20);
    txtInitial = field(5);
    txtLName = field(20);
    caption(panel, "First Name", r, 0);
    panel->addWidget(txtFName, r, 1);
    caption(panel, "Initials", r, 2);
    panel->addWidget(txtInitial, r, 3);
    caption(panel, "Last Name", r, 4);
    panel->addWidget(txtLName, r++, 5);
    txtCompany = field(45);
    caption(panel, "Company", r, 0);
    panel->addWidget(txtCompany, r++, 1, 1, 3);
    const auto phone = [] {
        auto* t = new framework::ui::ctextbox;
        t->setInputMaskText("999-999-9999X9999");
        return t;
    };
    txtTelRes = phone();
    txtTelBus = phone();
    txtTelOther = phone();
    caption(panel, "Tel. (Res)", r, 0);
    panel->addWidget(txtTelRes, r, 1);
    caption(panel, "Tel. (Bus)", r, 2);
    panel->addWidget(txtTelBus, r, 3);
    caption(panel, "Tel. (Other)", r, 4);
    panel->addWidget(txtTelOther, r++, 5);
    spnYear = new YearSpinner(nullptr);
    cmbMake = new QComboBox;
    cmbModel = new QComboBox;
    cmbType = new QComboBox;
    cmbCyl = new QComboBox;
    // The cylinder list is filled here. The make, model and type lists are left empty;
    // fillFromStockRequest, for one, calls rebuildMakes and rebuildModels before it picks from
    // them.
    for (const std::string& c : cylinderItems()) cmbCyl->addItem(toQt(c));
    cmbMake->installEventFilter(this);
    caption(panel, "Year", r, 0);
    panel->addWidget(spnYear, r, 1);
    caption(panel, "Make", r, 2);
    panel->addWidget(cmbMake, r, 3);
    caption(panel, "Model", r, 4);
    panel->addWidget(cmbModel, r++, 5);
    caption(panel, "Type", r, 0);
    panel->addWidget(cmbType, r, 1);
    caption(panel, "Cyl.", r, 2);
    panel->addWidget(cmbCyl, r++, 3);
    edtDesc = new QPlainTextEdit;
    // A one-line comment in all but length: Tab goes on to the next box.
    edtDesc->setTabChangesFocus(true);
    // Three lines show the 120 characters a comment holds.
    edtDesc->setFixedHeight(3 * edtDesc->fontMetrics().lineSpacing() +
                            2 * edtDesc->frameWidth() + 8);
    caption(panel, "Comments", r, 0);
    panel->addWidget(edtDesc, r++, 1, 1, 5);
    txtColor = new QLineEdit;
    txtColor->setAccessibleName("Colour");
    txtColor->setReadOnly(true);
    txtColor->setFocusPolicy(Qt::NoFocus);
    cmdColor = button("...", "Choose the colour");
    txtDuration = new QSpinBox;
    // The arrows start at one slot and move by one slot, so from there they keep to whole slots. A
    // number typed in may fall between; durationLeft is called once the editing ends.
    txtDuration->setRange(kSlotMinutes, kMaxDuration);
    txtDuration->setSingleStep(kSlotMinutes);
    caption(panel, "Colour", r, 0);
    {
        // The swatch and its button, under a caption of their own.
        auto* colour = new QHBoxLayout;
        colour->setSpacing(kBoxSpacing);
        panel->addLayout(colour, r, 1);
        colour->addWidget(txtColor, 1);
        colour->addWidget(cmdColor);
    }
    caption(panel, "Duration", r, 2);
    panel->addWidget(txtDuration, r++, 3);
    cmbTechnician01 = new framework::ui::ccombobox;
    cmbTechnician02 = new framework::ui::ccombobox;
    sizeTechnicianList(*cmbTechnician01);
    sizeTechnicianList(*cmbTechnician02);
    cmbTechnician01->setAccessibleName("Technician 1");
    cmbTechnician02->setAccessibleName("Technician 2");
    // Each list two columns wide: wide enough to say whole that no
    // technician is on file.
    caption(panel, "Technician 1", r, 0);
    panel->addWidget(cmbTechnician01, r, 1, 1, 2);
    caption(panel, "Technician 2", r, 3);
    panel->addWidget(cmbTechnician02, r++, 4, 1, 2);
    lstOpCodes = new QTableWidget(0, 5);
    lstOpCodes->setHorizontalHeaderLabels(
        {"Op Code", "Description", "Labor\n(Hrs)", "Labor\n(Rate)", "Price"});
    lstOpCodes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstOpCodes->verticalHeader()->setDefaultSectionSize(lstOpCodes->fontMetrics().height() + 4);
    panel->addWidget(lstOpCodes, r, 0, 1, 6);
    // The op code table's row takes the spare height of the page; r is still its row here and
    // moves on afterwards.
    panel->setRowStretch(r++, 1);
    cmdToggleView1 = button("CUSTOMER\nSALES HISTORY");
    cmdToggleView2 = button("V.I.N.\nSALES HISTORY");
    cmdPartsRequired1 = button("Parts Required");
    framework::ui::keepOutOfTabOrder(cmdToggleView1);
    framework::ui::keepOutOfTabOrder(cmdToggleView2);
    {
        auto* history = new QHBoxLayout;
        history->setSpacing(kBoxSpacing);
        panel->addLayout(history, r++, 0, 1, 6);
        history->addWidget(cmdToggleView1);
        history->addWidget(cmdToggleView2);
        history->addWidget(cmdPartsRequired1);
        history->addStretch();
    }

    // The month calendar above the month's to-do memo.
    auto* month = new QVBoxLayout(pgfSide->addPage("\\<Calendar"));
    month->setContentsMargins(6, 4, 6, 4);
    auto* calendar = new QGridLayout;
    month->addLayout(calendar);
    calendar->setVerticalSpacing(2);
    Command15 = button("<", "Previous Month");
    Command16 = button(">", "Next Month");
    eMONTH = new QLabel;
    eMONTH->setObjectName("eMONTH");
    eYEAR = new QLabel;
    eYEAR->setObjectName("eYEAR");
    calendar->addWidget(Command15, 0, 0);
    calendar->addWidget(eMONTH, 0, 1, 1, 3);
    calendar->addWidget(eYEAR, 0, 4, 1, 2);
    calendar->addWidget(Command16, 0, 6);
    const char* weekdays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    for (int c = 0; c < 7; ++c) {
        QString head = QString(weekdays[c]).left(1) + QString(weekdays[c]).mid(1).toLower();
        calendar->addWidget(new QLabel(head), 1, c);
    }
    // Six weeks of seven days make 42 cells, enough for the longest case: a month of 31 days that
    // starts on a Saturday needs 6 + 31 = 37. The cells have no dates yet; they are told apart by
    // place.
    for (int week = 1; week <= 6; ++week)
        for (int c = 0; c < 7; ++c) {
            auto* cell = new QPushButton("   ");
            cell->setObjectName(QString("e%1%2").arg(weekdays[c]).arg(week));
            cell->setFlat(true);
            cell->setAccessibleName(
                QString("Day of the month, %1, week %2").arg(weekdays[c]).arg(week));
            framework::ui::keepOutOfTabOrder(cell);
            // The cell's place in calendarCells, read before the push_back below. It equals 7 *
            // (week - 1) + c: Tuesday of week 2 is 7 + 2 = 9. calendarDayClicked gets this index
            // and not a date, since the date in a cell depends on the month shown.
            const int index = int(calendarCells.size());
            connect(cell, &QPushButton::clicked, this,
                    [this, index] { calendarDayClicked(index); });
            calendarCells.push_back(cell);
            // Rows 0 and 1 hold the month's heading and the weekday names, so week 1 goes on row
            // 2.
            calendar->addWidget(cell, 1 + week, c);
        }
    auto* todo = new QGridLayout;
    month->addLayout(todo, 1);
    todo->setVerticalSpacing(2);
    // This button, its pair and the print buttons of this page are connected in buildWorkArea, so
    // they have to be made before it is called.
    cmdPrevToDoList = button("<", "Previous month of the To Do List");
    txtToDoList = new QLineEdit;
    txtToDoList->setReadOnly(true);
    cmdNextToDoList = button(">", "Next month of the To Do List");
    caption(todo, "To Do List", 0, 0);
    todo->addWidget(cmdPrevToDoList, 0, 1);
    todo->addWidget(txtToDoList, 0, 2);
    todo->addWidget(cmdNextToDoList, 0, 3);
    edtToDoList = new QPlainTextEdit;
    edtToDoList->installEventFilter(this);
    edtToDoList->setAccessibleName("To Do List");
    todo->addWidget(edtToDoList, 1, 0, 1, 4);
    cmdPrintToDoList = button("Print", "Print the To Do List");
    cmdPrintToDoListYear = button("Print", "Print the To Do List of the year");
    {
        auto* prints = new QHBoxLayout;
        prints->setSpacing(kBoxSpacing);
        todo->addLayout(prints, 2, 0, 1, 4);
        prints->addWidget(cmdPrintToDoList);
        prints->addWidget(new QLabel("Year"));
        prints->addWidget(cmdPrintToDoListYear);
        prints->addStretch();
    }

    // The day's list, the bay its prints are for, and the prints.
    auto* list = new QGridLayout(pgfSide->addPage("Day's \\<List"));
    closeRows(list);
    txtPrintDate = new QLineEdit;
    txtPrintDate->setObjectName("txtPrintDate");
    txtPrintDate->setReadOnly(true);
    cmdDay = button("Day");
    cmdOpen = button("Open", "The open appointments of the day");
    cmdClosed = button("Closed");
    list->addWidget(txtPrintDate, 0, 0);
    list->addWidget(cmdDay, 0, 1);
    list->addWidget(cmdOpen, 0, 2);
    list->addWidget(cmdClosed, 0, 3);
    lstResults = new QTableWidget(0, 3);
    lstResults->setObjectName("lstResults");
    lstResults->setHorizontalHeaderLabels({"Time", "Appointment", "recnum"});
    lstResults->setColumnHidden(2, true);
    lstResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->addWidget(lstResults, 1, 0, 1, 5);
    list->setRowStretch(1, 1);
    // An extra fifth column takes the spare width, so the date and its three buttons stay together
    // on the left while the table spans the whole page.
    list->setColumnStretch(4, 1);
    cmbBayDescription = new QComboBox;
    framework::ui::keepOutOfTabOrder(cmbBayDescription);
    caption(list, "Bay:", 2, 0);
    list->addWidget(cmbBayDescription, 2, 1, 1, 3);
    cmdPrint = button("Print", "Print the list");
    cmdPrintOPEN = button("Open", "Print the open appointments");
    cmdPrintOPENRO = button("Open", "Print the open R.O.s");
    {
        auto* prints = new QHBoxLayout;
        prints->setSpacing(kBoxSpacing);
        list->addLayout(prints, 3, 0, 1, 5);
        prints->addWidget(new QLabel("List"));
        prints->addWidget(cmdPrint);
        prints->addWidget(new QLabel("Appointments"));
        prints->addWidget(cmdPrintOPEN);
        prints->addWidget(new QLabel("R.O.s"));
        prints->addWidget(cmdPrintOPENRO);
        prints->addStretch();
    }

    // Comes after the calendar and list pages because it connects their to-do and print buttons.
    // Called earlier, it would be wiring buttons that do not exist yet.
    buildWorkArea(pgfSide->addPage("\\<Work in Progress"));

    // The vehicle's, the technicians' and the bay's lists are as wide as a
    // short entry, not their longest nor the hint of an empty list (its
    // tooltip tells it whole): their popups show each entry whole.
    for (QComboBox* box :
         std::initializer_list<QComboBox*>{cmbMake, cmbModel, cmbType, cmbCyl, cmbTechnician01,
                                           cmbTechnician02, cmbBayDescription}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(kShortListChars);
        // Read after the policy and the length are set, because the hint is worked out from both.
        box->setMinimumWidth(box->minimumSizeHint().width());
    }

    // The entry's buttons, last in the Tab order of every page.
    cmdSave = button("Save");
    cmdCancel = button("Cancel");
    cmdDelete = button("Delete");
    cmdCopy = button("Copy / Cut");
    cmdPaste = button("Paste");
    cmdOpCode = button("Op Code Entry");
    cmdOrder = button("Order");
    auto* buttons = new QHBoxLayout;
    side->addLayout(buttons);
    for (QPushButton* b : {cmdSave, cmdCancel, cmdDelete, cmdCopy, cmdPaste, cmdOpCode, cmdOrder})
        buttons->addWidget(b);

    // The lambdas drop the checked flag that clicked carries. Naming this as the context ends the
    // connection with the screen, so the handler cannot run on a screen that is gone.
    connect(cmdPrevDate, &QPushButton::clicked, this, [this] { previousDate(); });
    connect(cmdNextDate, &QPushButton::clicked, this, [this] { nextDate(); });
    connect(cmdPrevBay, &QPushButton::clicked, this, [this] { previousBay(); });
    connect(cmdNextBay, &QPushButton::clicked, this, [this] { nextBay(); });
    connect(Command15, &QPushButton::clicked, this, [this] { previousMonth(); });
    connect(Command16, &QPushButton::clicked, this, [this] { nextMonth(); });
    connect(cmdColor, &QPushButton::clicked, this, [this] { pickColour(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { customerSearch(); });
    connect(cmdSearchIC, &QPushButton::clicked, this, [this] { customerSearchIC(); });
    connect(cmdVehicleSearch, &QPushButton::clicked, this, [this] { vehicleSearch(); });
    connect(cmdToggleView1, &QPushButton::clicked, this, [this] { customerHistory(); });
    connect(cmdToggleView2, &QPushButton::clicked, this, [this] { vinHistory(); });
    connect(cmdPartsRequired1, &QPushButton::clicked, this, [this] { partsRequired(); });
    // llclearfields is up while save() runs from this button, and down again once it returns. It
    // has to be set before the call, as save() is given no argument here to tell it.
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        llclearfields = true;
        save();
        llclearfields = false;
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { deleteAppointment(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { copyCut(); });
    connect(cmdPaste, &QPushButton::clicked, this, [this] { paste(); });
    connect(cmdOpCode, &QPushButton::clicked, this, [this] { opCodeEntry(); });
    connect(cmdOrder, &QPushButton::clicked, this, [this] { order(); });
    // The mode and the filter word go in pairs: Day with ALL, Open with OPEN, Closed with CLOSED.
    // The mode is set before the list is read. A further choice needs both.
    connect(cmdDay, &QPushButton::clicked, this, [this] {
        setListMode(ListMode::Day);
        get_schedule_list("ALL");
    });
    connect(cmdOpen, &QPushButton::clicked, this, [this] {
        setListMode(ListMode::Open);
        get_schedule_list("OPEN");
    });
    connect(cmdClosed, &QPushButton::clicked, this, [this] {
        setListMode(ListMode::Closed);
        get_schedule_list("CLOSED");
    });
    // A double click reports a plain click first, so listClicked has already run for the line when
    // listDoubleClicked is called.
    connect(lstResults, &QTableWidget::cellClicked, this,
            [this](int line, int) { listClicked(line); });
    connect(lstResults, &QTableWidget::cellDoubleClicked, this,
            [this](int line, int) { listDoubleClicked(line); });
    // Fires when Enter is pressed or the box loses the focus, not at each step of the arrows, so a
    // half-typed number is left alone.
    connect(txtDuration, &QSpinBox::editingFinished, this, [this] { durationLeft(); });
    // Keeps the comment to 120 characters however the text came in: typed, pasted or set by
    // fillRequestDescription. Cutting 130 characters down to 120 fires textChanged once more; that
    // second pass finds 120, which is not over the limit, and ends there. Line breaks count as
    // characters.
    connect(edtDesc, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = edtDesc->toPlainText();
        if (t.size() > 120) edtDesc->setPlainText(t.left(120));
    });
}

}  // namespace torq::service::ui

// The appointment book screen: layout, start-up, the board, the panel
// services and the entry's buttons.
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

namespace mb = framework::mb;
using framework::ui::DoForm;

QString q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string s(const QString& t) {
    return t.toStdString();
}
Value text(const QString& t) {
    return Value::character(s(t));
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

QString colourStyle(long long rgb) {
    // Colours are stored as red + 256 × green + 65536 × blue. The text on
    // it is black or white, whichever reads on it.
    const QColor c(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
    const bool dark = 299 * c.red() + 587 * c.green() + 114 * c.blue() < 128000;
    return QString("background-color: %1; color: %2;")
        .arg(c.name(), dark ? QStringLiteral("#ffffff") : QStringLiteral("#000000"));
}

long long fromQColor(const QColor& c) {
    return c.red() + 256LL * c.green() + 65536LL * c.blue();
}

QColor toQColor(long long rgb) {
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// A slot box that reports a click.
class SlotBox : public QLineEdit {
  public:
    SlotBox(std::function<void()> clicked, QWidget* parent)
        : QLineEdit(parent), clicked_(std::move(clicked)) {
        setReadOnly(true);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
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
        setRange(0, Date::today().year() + 1);
        setSpecialValueText(" ");
    }
    void stepBy(int steps) override {
        if (value() < 1900) {
            setValue(steps > 0 ? 1900 : maximum());
            return;
        }
        QSpinBox::stepBy(steps);
        if (value() < 1900) setValue(1900);
    }
};

QPushButton* button(const QString& caption, const QString& tip = QString()) {
    auto* b = new QPushButton(caption);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

QLineEdit* field(int width) {
    auto* e = new QLineEdit;
    e->setMaxLength(width);
    return e;
}

// The characters a technician list shows: a code and the start of a name.
constexpr int kTechnicianListChars = 28;
constexpr int kShortListChars = 12;
// The space between the boxes of a row inside the entry's grid, which leaves
// its own rows closer.
constexpr int kBoxSpacing = 6;

void setBold(QPushButton* b, bool on) {
    QFont f = b->font();
    f.setBold(on);
    b->setFont(f);
}

}  // namespace

APP_FRM::APP_FRM(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context) {
    (void)argument;
    setModalForm(true);
    lAutoCenter = true;
    setWindowTitle("Service Appointments");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    shownDate = Date::today();
    previewInternalCopy = [this](const std::string& layoutName) {
        db::Session& data = *session();
        const report::LayoutStore layouts(framework::layoutFolders(&data.location()));
        const report::Layout layout = layouts.load(layoutName);
        data.select(kPrintDetail);
        report::SessionData rows(data, kPrintDetail);
        report::OutputRequest request;
        request.destination = report::Destination::Preview;
        report::runReport(layout, rows, request);
    };
    colourPicker = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, this);
        if (!c.isValid()) return std::nullopt;
        return c;
    };
    buildLayout();
}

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
    for (int n = 1; n <= kSlots; ++n) {
        auto* box = new SlotBox([this, n] { slotClicked(n); }, this);
        box->setObjectName(QString("Text%1").arg(n));
        box->setToolTip(q(twelveHour(n)));
        slotBoxes.push_back(box);
        gridBox->addWidget(box, n - 1, 1);
    }
    for (int i = 1; i <= kSlots / 2; ++i) {
        auto* label = new QLabel(q(halfHourLabel(i)));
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
    int r = 0;
    lblUser = new QLabel;
    lblAdvisor = new QLabel;
    lblTime = new QLabel;
    lblOpenClosed = new QLabel;
    {
        auto* header = new QHBoxLayout;
        header->setSpacing(kBoxSpacing);
        panel->addLayout(header, r++, 0, 1, 6);
        header->addWidget(new QLabel("USER-ID"));
        header->addWidget(lblUser, 1);
        header->addWidget(new QLabel("ADVISOR"));
        header->addWidget(lblAdvisor, 1);
        header->addWidget(new QLabel("Time Slot Selected:"));
        header->addWidget(lblTime, 1);
        header->addWidget(lblOpenClosed);
    }
    txtAppTime = new QLineEdit(this);
    txtAppTime->setMaxLength(5);
    txtAppTime->hide();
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
    for (const std::string& c : cylinderItems()) cmbCyl->addItem(q(c));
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
    for (int week = 1; week <= 6; ++week)
        for (int c = 0; c < 7; ++c) {
            auto* cell = new QPushButton("   ");
            cell->setObjectName(QString("e%1%2").arg(weekdays[c]).arg(week));
            cell->setFlat(true);
            cell->setAccessibleName(
                QString("Day of the month, %1, week %2").arg(weekdays[c]).arg(week));
            framework::ui::keepOutOfTabOrder(cell);
            const int index = int(calendarCells.size());
            connect(cell, &QPushButton::clicked, this,
                    [this, index] { calendarDayClicked(index); });
            calendarCells.push_back(cell);
            calendar->addWidget(cell, 1 + week, c);
        }
    auto* todo = new QGridLayout;
    month->addLayout(todo, 1);
    todo->setVerticalSpacing(2);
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

    buildWorkArea(pgfSide->addPage("\\<Work in Progress"));

    // The vehicle's, the technicians' and the bay's lists are as wide as a
    // short entry, not their longest nor the hint of an empty list (its
    // tooltip tells it whole): their popups show each entry whole.
    for (QComboBox* box :
         std::initializer_list<QComboBox*>{cmbMake, cmbModel, cmbType, cmbCyl, cmbTechnician01,
                                           cmbTechnician02, cmbBayDescription}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(kShortListChars);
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
    connect(lstResults, &QTableWidget::cellClicked, this,
            [this](int line, int) { listClicked(line); });
    connect(lstResults, &QTableWidget::cellDoubleClicked, this,
            [this](int line, int) { listDoubleClicked(line); });
    connect(txtDuration, &QSpinBox::editingFinished, this, [this] { durationLeft(); });
    connect(edtDesc, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = edtDesc->toPlainText();
        if (t.size() > 120) edtDesc->setPlainText(t.left(120));
    });
}

std::string APP_FRM::company() const {
    return s(app()->globals().gcdealercode);
}

std::string APP_FRM::startTime() const {
    return s(txtAppTime->text().trimmed());
}

int APP_FRM::duration() const {
    return txtDuration->value();
}

bool APP_FRM::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    // 1. Environment.
    data.setCentury(true);
    data.setDeleted(true);
    data.setExact(true);
    txtDate->setText(framework::ui::dateEntryText(shownDate, data.settings().dateFormat, true));
    // 2. The calendar's month.
    calendarmonth = shownDate.month();
    calendaryear = shownDate.year();
    printDate_ = Date::today();
    txtPrintDate->setText(
        framework::ui::dateEntryText(printDate_, data.settings().dateFormat, true));
    setListMode(ListMode::Day);
    // 3. User and advisor.
    lblUser->setText(g.gcid.trimmed());
    lblAdvisor->setText(q(advisorCaption(data, company(), s(g.gcid))));
    // 4. Work state.
    lblTime->clear();
    lnrecno = 0;
    // 5, 11. Tables.
    stockPrefix_ = s(g.gcvehicleinventory);
    openTables();
    // 6. Settings.
    {
        db::Cursor& de001 = data.use("de001", "app_de001");
        de001.goTop();
        if (!de001.eof()) ndealerlaborrate = de001.decimal("de1j7");
        data.close("app_de001");
    }
    const ColourSettings colours = readColourSettings(data);
    auto_on = colours.automatic;
    color1 = colours.c1;
    color2 = colours.c2;
    color3 = colours.c3;
    cmdColor->setEnabled(!auto_on);
    // 7, 8. Slots and bays.
    bays_ = readBays(data);
    chooseFirstBay();
    // 9. The second settings record.
    {
        db::Cursor& de002 = data.use("de002", "app_de002");
        de002.goTop();
        if (!de002.eof()) {
            ndealernet01 = de002.decimal("de219");
            ndealernet02 = de002.decimal("de220");
            ndealernet03 = de002.decimal("de221");
            ndealernet04 = de002.decimal("de222");
            nbudgetx1 = de002.decimal("de2o5");
            nbudgetx2 = de002.decimal("de2o6");
            nbudgetx3 = de002.decimal("de2o7");
        }
        data.close("app_de002");
    }
    // 10. Lists start empty.
    lstOpCodes->setRowCount(0);
    lblStockNo->clear();
    for (const std::string& t : bodyTypes()) cmbType->addItem(q(t));
    rebuildMakes();
    rebuildModels();
    for (const auto& [number, description] : bayDescriptionList(bays_))
        cmbBayDescription->addItem(q(number + " " + description), q(number));
    cmbBayDescription->setCurrentIndex(cmbBayDescription->count() - 1);
    clear_form("T");
    loadTechnicians();
    // 12. Today's grid.
    get_schedule();
    calc_calendar();
    refresh_schedule_list();
    // 14. The month's to-do memo; the work in progress.
    showTodoMonth(q(todoMonthKey(Date::today())));
    startWorkArea();
    // 15. Searches of the own stock only.
    if (!stockPrefix_.empty()) {
        cmdSearch->hide();
        cmdVehicleSearch->hide();
    }
    cmdPaste->setEnabled(false);
    // The day, the print date, the bay list, the month's memo (stored on
    // leaving it) and the technician of the work in progress are no part
    // of an appointment's entry.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDate, txtPrintDate, edtToDoList,
                                                      cmbBayDescription, cmbTECHNICIAN})
        if (w) notAnEdit(w);
    started_ = true;
    return true;
}

bool APP_FRM::QueryUnload() {
    return isReleased() || mayDropEdits();
}

void APP_FRM::openTables() {
    db::Session& data = *session();
    data.use("ap002", "ap002").setOrder("AP002A");
    vehicles::openStockTable(data, stockPrefix_, "VE001", "ve001").setOrder("VE001A");
    data.use("cu001", "cu001").setOrder("CU001E");
    data.use("cu003", "cu003").setOrder("CU003A");
    data.use("cu004", "cu004").setOrder("CU004B");
    data.use(stockPrefix_ + "cu001", "cu001x").setOrder("CU001E");
    data.use(stockPrefix_ + "cu003", "cu003x").setOrder("CU003A");
    data.use(stockPrefix_ + "cu004", "cu004x").setOrder("CU004B");
}

void APP_FRM::Destroy() {
    if (db::Session* data = session())
        for (const char* alias :
             {"ap002", "ve001", "cu001", "cu003", "cu004", "cu001x", "cu003x", "cu004x"})
            if (data->isOpen(alias)) data->close(alias);
    cbaseform::Destroy();
}

void APP_FRM::chooseFirstBay() {
    lncurrentbay = 1;
    const int first = firstOfferedBay(bays_, s(app()->globals().gclotno));
    if (first == 0) return;
    lncurrentbay = first;
    const Bay& bay = bays_[size_t(first - 1)];
    lblBay->setText(QString("BAY %1:").arg(first));
    txtBayDesc->setText(q(bay.description));
    txtDuration->setValue(bay.minutes);
}

// --- the board -----------------------------------------------------------

void APP_FRM::setPanelColour(long long colour) {
    panelColour_ = colour;
    txtColor->setStyleSheet(colourStyle(colour));
}

long long APP_FRM::slotColour(int n) const {
    return grid_.slot(n).colour;
}

void APP_FRM::paintSlot(int n) {
    const DayGrid::Slot& slot = grid_.slot(n);
    QLineEdit* box = slotBoxes[size_t(n - 1)];
    box->setStyleSheet(colourStyle(slot.colour));
    // An appointment's first slot says who it is for.
    if (slot.row != 0) {
        const bool first = n == 1 || grid_.slot(n - 1).row != slot.row;
        const auto name = slotNames_.find(slot.row);
        box->setText(first && name != slotNames_.end() ? name->second : QString());
        box->setCursorPosition(0);
    } else if (!box->text().trimmed().isEmpty()) {
        box->clear();
    }
}

void APP_FRM::repaintGrid() {
    for (int n = 1; n <= kSlots; ++n) paintSlot(n);
}

void APP_FRM::warn(const QString& message) {
    messages().messageBox(message, mb::kOk, kWarningTitle);
}

void APP_FRM::setEntryButtons(bool del, bool sv, bool cancelOn, bool opCode, bool order,
                              bool copy) {
    cmdDelete->setEnabled(del);
    cmdSave->setEnabled(sv);
    cmdCancel->setEnabled(cancelOn);
    cmdOpCode->setEnabled(opCode);
    cmdOrder->setEnabled(order);
    cmdCopy->setEnabled(copy);
}

void APP_FRM::setHistoryButtons() {
    const bool vin = !txtVIN->text().trimmed().isEmpty();
    cmdToggleView1->setEnabled(vin);
    cmdToggleView2->setEnabled(vin);
}

void APP_FRM::clear_form(const QString& mode) {
    if (mode.isEmpty()) {
        if (newcust || newcustic) return;
    } else {
        newcust = newcustic = false;
    }
    stopWatchingEdits();
    txtAppTime->clear();
    for (QLineEdit* e : {txtVIN, txtStockNo, txtFName, txtInitial, txtLName, txtCompany})
        e->clear();
    for (framework::ui::ctextbox* t : {txtTelRes, txtTelBus, txtTelOther}) t->clear();
    spnYear->setValue(0);
    cmbMake->setCurrentIndex(0);
    rebuildModels();
    cmbType->setCurrentIndex(0);
    cmbCyl->setCurrentIndex(-1);
    cmbTechnician01->setCurrentIndex(-1);
    cmbTechnician02->setCurrentIndex(-1);
    edtDesc->clear();
    setPanelColour(0);
    txtDuration->setValue(bays_.empty() ? kSlotMinutes : bays_[size_t(lncurrentbay - 1)].minutes);
    lnseqno = 0;
    ccustno.clear();
    shownRow_ = 0;
    lblTime->clear();
    lblOpenClosed->clear();
    lblStockNo->clear();
    setEntryButtons(false, false, false, false, false, false);
    setHistoryButtons();
    lstOpCodes->setRowCount(0);
    modify_flg = false;
}

void APP_FRM::clear_schedule() {
    grid_.clear();
    slotNames_.clear();
    for (QLineEdit* box : slotBoxes) box->clear();
    repaintGrid();
}

void APP_FRM::loadTechnicians() {
    // The live, active technicians of the company by code, a blank row last,
    // read when a list is first opened: they grow with the shop.
    const auto row = [](std::string code, std::string name) {
        code.erase(code.find_last_not_of(' ') + 1);
        name.erase(name.find_last_not_of(' ') + 1);
        if (code.empty() && name.empty()) return QStringList{QString(), QString()};
        return QStringList{q(code + " " + name), q(code)};
    };
    const bool none = !hasTechnicians(*session(), company());
    for (framework::ui::ccombobox* box : {cmbTechnician01, cmbTechnician02}) {
        box->boundColumn = 2;
        box->setRowReader(technicianReader(*session(), company(), row));
        if (none)
            framework::ui::hintWhenEmpty(
                *box,
                QStringLiteral(
                    "No technicians on file: they are kept in the Technicians table (sp004)."),
                QStringLiteral("No technicians on file"));
        box->setCurrentIndex(-1);
    }
}

void APP_FRM::sizeTechnicianList(QComboBox& box) {
    box.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box.setMinimumContentsLength(kTechnicianListChars);
}

void APP_FRM::get_schedule() {
    const std::vector<DayEntry> day = readDay(*session(), company(), shownDate, lncurrentbay);
    for (const DayEntry& e : day) {
        if (e.row == lnrecno) continue;  // held by Copy / Cut
        slotNames_[e.row] = q(e.name);
        if (grid_.draw(e.start, e.minutes, e.colour, e.row) == DayGrid::Paint::ShortDuration)
            warn(kDurationMessage);
    }
    repaintGrid();
    ro_calc_summary();
}

void APP_FRM::update_timeslots(long long row, const QString& source, const QString& action) {
    db::Cursor& ap002 = session()->cursor("ap002");
    ap002.go(row);
    if (ap002.eof()) return;
    const std::string time = ap002.text("ap203");
    const int minutes = int(ap002.integer("ap219"));
    DayGrid::Paint paint;
    if (action == "D") {
        paint = grid_.erase(time, minutes);
    } else {
        const long long colour = source == "DB" ? ap002.integer("ap218") : panelColour_;
        slotNames_[row] =
            q(appointmentName(ap002.text("ap205"), ap002.text("ap207"), ap002.text("ap208")));
        paint = grid_.draw(time, minutes, colour, row);
    }
    if (paint == DayGrid::Paint::ShortDuration) warn(kDurationMessage);
    if (action == "D" && paint == DayGrid::Paint::Done) {
        const int k = slotOf(time);
        for (int j = 0; j < minutes / kSlotMinutes && k + j <= kSlots; ++j)
            slotBoxes[size_t(k + j - 1)]->setText(" ");
    }
    repaintGrid();
}

void APP_FRM::get_appointment(long long row) {
    if (row == 0) return;
    db::Session& data = *session();
    db::Cursor& ap002 = data.cursor("ap002");
    ap002.go(row);
    if (ap002.eof()) return;
    shownRow_ = row;
    txtAppTime->setText(q(ap002.text("ap203")));
    txtVIN->setText(q(ap002.text("ap204")));
    txtStockNo->setText(q(ap002.text("ap223")));
    txtFName->setText(q(ap002.text("ap205")));
    txtInitial->setText(q(ap002.text("ap206")));
    txtLName->setText(q(ap002.text("ap207")));
    txtCompany->setText(q(ap002.text("ap208")));
    txtTelRes->setText(q(ap002.text("ap209")));
    txtTelBus->setText(q(ap002.text("ap210")));
    txtTelOther->setText(q(ap002.text("ap211")));
    spnYear->setValue(int(ap002.integer("ap212")));
    edtDesc->setPlainText(q(ap002.text("ap217")));
    setPanelColour(ap002.integer("ap218"));
    txtDuration->setValue(int(ap002.integer("ap219")));
    lnseqno = ap002.integer("ap220");
    ccustno = q(ap002.text("ap221"));
    const bool closed = ap002.logical("ap222");
    const bool otherCompany = ap002.logical("ap224");
    const std::string make = ap002.text("ap213"), model = ap002.text("ap214"),
                      type = ap002.text("ap215");
    setCylinders(ap002.integer("ap216"));
    // The stock number of the appointment's customer record.
    lblStockNo->clear();
    if (ccustno.size() >= 2 && ccustno[1] == '-') {
        const std::string key = utf8::padRight(company(), 5) + s(ccustno);
        for (const char* alias : {"cu001", "cu001x"}) {
            if (otherCompany && QString(alias) == "cu001") continue;
            db::Cursor& cu = data.cursor(alias);
            if (cu.seek(key)) lblStockNo->setText(q(cu.text("cu1a7")));
        }
    }
    lblOpenClosed->setText(closed ? "CLOSED" : "OPEN");
    cmdOpCode->setEnabled(!closed);
    cmdOrder->setEnabled(!closed);
    rebuildMakes();
    cmbMake->setCurrentIndex(std::max(0, cmbMake->findText(q(make), Qt::MatchStartsWith)));
    if (make.empty()) cmbMake->setCurrentIndex(0);
    rebuildModels();
    if (!model.empty())
        cmbModel->setCurrentIndex(std::max(0, cmbModel->findText(q(model), Qt::MatchStartsWith)));
    const int t = type.empty() ? 0 : cmbType->findText(q(type));
    cmbType->setCurrentIndex(std::max(0, t));
    setHistoryButtons();
    showOperationLines();
    modify_flg = true;
    watchEdits();
}

void APP_FRM::showOperationLines() {
    const std::vector<OperationLine> lines = readOperationLines(*session(), company(), lnseqno);
    lstOpCodes->setRowCount(int(lines.size()));
    for (int i = 0; i < int(lines.size()); ++i) {
        const OperationLine& l = lines[size_t(i)];
        const QString cells[] = {
            q(l.code), q(l.description), q(l.hours.toString(2)).rightJustified(5),
            q(l.rate.toString(2)).rightJustified(7), q(l.amount.toString(2)).rightJustified(7)};
        for (int c = 0; c < 5; ++c) lstOpCodes->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
}

bool APP_FRM::conflictcheck(const QString& time) {
    const DayGrid::Test t = grid_.newConflict(s(time), duration());
    if (t.durationMessage) warn(kDurationMessage);
    return t.conflict;
}

bool APP_FRM::conflictupdatecheck(const QString& time) {
    const DayGrid::Test t = grid_.changedConflict(s(time), duration(), panelColour_);
    if (t.noSlotMessage) warn(kNoSlotMessage);
    if (t.durationMessage) warn(kDurationMessage);
    return t.conflict;
}

void APP_FRM::assigncolor(const QString& time) {
    bool message = false;
    setPanelColour(grid_.chooseColour(s(time), duration(), color1, color2, color3, &message));
    if (message) warn(kDurationMessage);
}

void APP_FRM::slotClicked(int n) {
    const DayGrid::Slot& slot = grid_.slot(n);
    if (slot.colour == kWhite) {
        clear_form();
        txtAppTime->setText(q(slotTime(n)));
        setEntryButtons(false, true, true, true, false, false);
        // A customer kept from the slot before keeps what was typed for it.
        if (!watchingEdits()) watchEdits();
    } else {
        clear_form("T");
        txtAppTime->clear();
        setEntryButtons(true, true, true, true, true, true);
        get_appointment(slot.row);
        cmdCopy->setEnabled(true);
    }
    lblTime->setText(q(twelveHour(n)));
}

void APP_FRM::dayReload() {
    clear_schedule();
    clear_form();
    get_schedule();
}

void APP_FRM::switchBay(int n) {
    lncurrentbay = n;
    const Bay& bay = bays_[size_t(n - 1)];
    lblBay->setText(QString("BAY %1:").arg(n));
    txtBayDesc->setText(q(bay.description));
    txtDuration->setValue(bay.minutes);
    dayReload();
}

void APP_FRM::previousDate() {
    shownDate = shownDate.addDays(-1);
    txtDate->setText(
        framework::ui::dateEntryText(shownDate, session()->settings().dateFormat, true));
    dayReload();
    refresh_schedule_list();
}

void APP_FRM::nextDate() {
    shownDate = shownDate.addDays(1);
    txtDate->setText(
        framework::ui::dateEntryText(shownDate, session()->settings().dateFormat, true));
    dayReload();
    refresh_schedule_list();
}

void APP_FRM::previousBay() {
    const int n = nextOfferedBay(bays_, lncurrentbay, -1, s(app()->globals().gclotno));
    if (n != 0) switchBay(n);
}

void APP_FRM::nextBay() {
    const int n = nextOfferedBay(bays_, lncurrentbay, +1, s(app()->globals().gclotno));
    if (n != 0) switchBay(n);
}

void APP_FRM::previousMonth() {
    calendarPreviousMonth(calendarmonth, calendaryear);
    calc_calendar();
}

void APP_FRM::nextMonth() {
    calendarNextMonth(calendarmonth, calendaryear);
    calc_calendar();
}

void APP_FRM::pickColour() {
    if (auto_on) return;
    for (;;) {
        const std::optional<QColor> picked = colourPicker(toQColor(panelColour_));
        if (!picked) return;
        const long long c = fromQColor(*picked);
        if (c == kWhite) continue;  // white marks a free slot
        setPanelColour(c);
        return;
    }
}

// --- the panel services ----------------------------------------------------

void APP_FRM::rebuildMakes() {
    const QString current = cmbMake->currentText();
    cmbMake->clear();
    for (const std::string& m : makeList(*session(), company())) cmbMake->addItem(q(m).trimmed());
    const int i = cmbMake->findText(current);
    cmbMake->setCurrentIndex(std::max(0, i));
}

void APP_FRM::rebuildModels() {
    const QString current = cmbModel->currentText();
    cmbModel->clear();
    for (const std::string& m : modelList(*session(), company(), s(cmbMake->currentText())))
        cmbModel->addItem(q(m).trimmed());
    cmbModel->setCurrentIndex(std::max(0, cmbModel->findText(current)));
}

void APP_FRM::makeEntered() {
    rememberedMake_ = cmbMake->currentText();
}

void APP_FRM::makeLeft() {
    if (cmbMake->currentText() != rememberedMake_) {
        rebuildModels();
        cmbModel->setCurrentIndex(0);
    } else {
        rebuildModels();
    }
}

bool APP_FRM::eventFilter(QObject* watched, QEvent* event) {
    // The box takes no keys: a V.I.N. typed there would be lost without a word.
    if (watched == txtVIN && event->type() == QEvent::KeyPress && context().host) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (typed)
            context().host->setStatusText(
                QStringLiteral("The VIN is not typed: it comes from the customer or vehicle look-up."));
    }
    if (watched == cmbMake) {
        if (event->type() == QEvent::FocusIn) makeEntered();
        if (event->type() == QEvent::FocusOut) makeLeft();
    }
    if (watched == edtToDoList && event->type() == QEvent::FocusOut && started_) leaveTodoMemo();
    if (watched == lblBudget && event->type() == QEvent::MouseButtonPress) budgetClicked();
    return cbaseform::eventFilter(watched, event);
}

void APP_FRM::setCylinders(long long stored) {
    cmbCyl->setCurrentIndex(cmbCyl->findText(QString::number(stored)));
}

void APP_FRM::fillFromVehicle(const std::string& id) {
    db::Cursor& ve001 = session()->cursor("ve001");
    ve001.setOrder("VE001A");
    if (!ve001.seek(utf8::padRight(id, 15))) return;
    const std::string lot = ve001.text("ve121");
    if (!locationsFit(s(app()->globals().gclotno), lot)) {
        messages().messageBox(q(locationMessage(lot)), mb::kStop, QString());
        return;
    }
    newcust = true;
    newcustic = false;
    txtVIN->setText("[INTERNAL]");
    txtStockNo->setText(q(ve001.text("ve111")));
    txtFName->setText("Internal");
    txtInitial->clear();
    txtLName->setText("Account");
    spnYear->setValue(int(ve001.integer("ve101")));
    rebuildMakes();
    cmbMake->setCurrentIndex(std::max(0, cmbMake->findText(q(ve001.text("ve102")))));
    rebuildModels();
    cmbModel->setCurrentIndex(std::max(0, cmbModel->findText(q(ve001.text("ve103")))));
    cmbType->setCurrentIndex(std::max(0, cmbType->findText(q(ve001.text("ve104")))));
    setCylinders(ve001.integer("ve105"));
    ccustno = q(ve001.text("ve100"));
    lblStockNo->clear();
}

void APP_FRM::fillFromCustomer(const QString& alias, const QString& number, bool otherCompany) {
    db::Cursor& cu = session()->cursor(s(alias));
    if (!cu.seek(utf8::padRight(company(), 5) + s(number))) return;
    newcust = true;
    newcustic = otherCompany;
    txtVIN->setText(q(cu.text("cu101")));
    txtFName->setText(q(cu.text("cu102")));
    txtInitial->setText(q(cu.text("cu103")));
    txtLName->setText(q(cu.text("cu104")));
    txtCompany->setText(q(cu.text("cu105")));
    txtTelRes->setText(q(cu.text("cu112")));
    txtTelBus->setText(q(cu.text("cu113")));
    txtTelOther->setText(q(cu.text("cu114")));
    spnYear->setValue(int(cu.integer("cu145")));
    const std::string make = cu.text("cu146"), model = cu.text("cu147"), type = cu.text("cu148");
    setCylinders(cu.integer("cu149"));
    ccustno = number.trimmed();
    lblStockNo->setText(q(cu.text("cu1a7")));
    rebuildMakes();
    cmbMake->setCurrentIndex(std::max(0, cmbMake->findText(q(make))));
    rebuildModels();
    cmbModel->setCurrentIndex(std::max(0, cmbModel->findText(q(model))));
    cmbType->setCurrentIndex(std::max(0, cmbType->findText(q(type))));
}

void APP_FRM::afterLookUp() {
    setHistoryButtons();
    modify_flg = false;
}

void APP_FRM::runCustomerSearch(const QString& mode) {
    if (!txtVIN->text().trimmed().isEmpty()) return;
    newcust = newcustic = false;
    QVariant argument(mode);
    QString result;
    stepAside([&] { result = DoForm(context(), "misc/cu_srch2", argument).toString(); });
    if (result.startsWith('+')) {
        fillFromVehicle(s(result.mid(1, 15)));
    } else if (result.trimmed().isEmpty() || result == "EXIT") {
        return;
    } else if (mode == "APPOINTMENTxIC" && !result.startsWith('!')) {
        fillFromCustomer("cu001x", result, true);
    } else {
        fillFromCustomer("cu001", result.startsWith('!') ? result.mid(1) : result, false);
    }
    afterLookUp();
}

void APP_FRM::customerSearch() {
    runCustomerSearch("APPOINTMENTx");
}

void APP_FRM::customerSearchIC() {
    runCustomerSearch("APPOINTMENTxIC");
}

void APP_FRM::vehicleSearch() {
    if (!txtVIN->text().trimmed().isEmpty()) return;
    newcust = newcustic = false;
    QString result;
    stepAside([&] { result = DoForm(context(), "misc/ve300").toString(); });
    if (result.isEmpty() || result.startsWith('H')) return;
    fillFromVehicle(s(result.mid(1, 15)));
    afterLookUp();
}

void APP_FRM::openHistory(const QString& searchType) {
    db::Session& data = *session();
    QStringList arguments;
    if (!txtStockNo->text().trimmed().isEmpty()) {
        db::Cursor& ve001 = data.cursor("ve001");
        ve001.setOrder("VE001C");
        const bool found =
            ve001.seek(utf8::padRight(s(txtStockNo->text().trimmed()), 15)) && !ve001.isDeleted();
        if (found) arguments = {"[INTERNAL]", q(ve001.text("ve107")), searchType};
        ve001.setOrder("VE001A");
    } else {
        bool other = newcustic;
        if (modify_flg && shownRow_ != 0) {
            db::Cursor& ap002 = data.cursor("ap002");
            ap002.go(shownRow_);
            other = !ap002.eof() && ap002.logical("ap224");
        }
        db::Cursor& cu = data.cursor(other ? "cu001x" : "cu001");
        if (cu.seek(utf8::padRight(company(), 5) + s(ccustno)))
            arguments = {q(cu.text("cu1d9")), q(cu.text("cu101")), searchType};
    }
    if (arguments.isEmpty()) return;
    QVariant argument(arguments);
    stepAside([&] { DoForm(context(), "misc/oe700", argument); });
}

void APP_FRM::customerHistory() {
    openHistory("CUSTOMER");
}

void APP_FRM::vinHistory() {
    openHistory("VIN");
}

void APP_FRM::partsRequired() {
    stepAside([&] { DoForm(context(), "PQ_FRM1"); });
}

// --- the entry ---------------------------------------------------------------

AppointmentFields APP_FRM::entryFields() const {
    return {{"ap204", text(txtVIN->text())},
            {"ap205", text(txtFName->text())},
            {"ap206", text(txtInitial->text())},
            {"ap207", text(txtLName->text())},
            {"ap208", text(txtCompany->text())},
            {"ap209", text(txtTelRes->text())},
            {"ap210", text(txtTelBus->text())},
            {"ap211", text(txtTelOther->text())},
            {"ap212", whole(spnYear->value())},
            {"ap213", text(cmbMake->currentText())},
            {"ap214", text(cmbModel->currentText())},
            {"ap215", text(cmbType->currentText().trimmed())},
            {"ap216", whole(cmbCyl->currentIndex() < 0 ? 0 : cmbCyl->currentText().toLongLong())},
            {"ap217", text(edtDesc->toPlainText().left(120))},
            {"ap218", whole(panelColour_)},
            {"ap219", whole(duration())},
            {"ap221", text(ccustno)},
            {"ap223", text(txtStockNo->text())}};
}

void APP_FRM::durationLeft() {
    txtDuration->setValue(roundDuration(txtDuration->value()));
}

bool APP_FRM::save() {
    const QString time = txtAppTime->text().trimmed();
    return [&] {
        if (!modify_flg) {
            if (time.isEmpty() || conflictcheck(time)) {
                warn(kTakenMessage);
                return false;
            }
            if (auto_on) assigncolor(time);
        } else {
            if (auto_on) assigncolor(time);
            update_timeslots(shownRow_, "SCR", "A");
            if (!time.isEmpty() && conflictupdatecheck(time)) {
                warn(kTakenMessage);
                clear_schedule();
                get_schedule();
                return false;
            }
        }
        SaveRequest request;
        request.company = company();
        request.date = shownDate;
        request.bay = lncurrentbay;
        request.start = s(time);
        request.row = modify_flg ? shownRow_ : 0;
        request.fields = entryFields();
        request.number = lnseqno;
        request.drawNumber = lnseqno == 0 && drawNumber_;
        request.otherCompany = newcustic;
        StoreResult result;
        try {
            result = saveAppointment(*session(), request);
        } catch (const NumberRangeError& e) {
            warn(QString::fromUtf8(e.what()));
            return false;
        }
        if (!result.stored) {
            // The grid was a snapshot: show the day as it now stands.
            warn(q(result.message));
            clear_schedule();
            get_schedule();
            return false;
        }
        const bool booked = !modify_flg;
        lnseqno = result.number;
        shownRow_ = result.row;
        modify_flg = true;
        update_timeslots(result.row, "DB", "A");
        // What was booked stays in the status bar once the entry is cleared.
        if (context().host) {
            // The bay is named once the company names its bays ("BAY 2:").
            const QString bay = lblBay->text().chopped(1).trimmed();
            const QString who = slotNames_[result.row];
            context().host->setStatusText(
                QStringLiteral("Appointment %1: %2 %3%4%5")
                    .arg(booked ? QStringLiteral("booked") : QStringLiteral("saved"),
                         txtDate->text().trimmed(), q(twelveHour(slotOf(s(time)))),
                         bay.contains(QRegularExpression("\\d")) ? QStringLiteral(", ") + bay
                                                                 : QString(),
                         who.isEmpty() ? QString() : QStringLiteral(", ") + who));
        }
        if (llclearfields) {
            clear_form("T");
            clear_schedule();
            get_schedule();
        } else if (watchingEdits()) {
            // What is shown is stored: only what is typed from now on is new.
            watchEdits();
        }
        refresh_schedule_list();
        return true;
    }();
}

void APP_FRM::opCodeEntry() {
    QString number;
    if (lnseqno == 0) {
        drawNumber_ = true;
        const bool saved = save();
        drawNumber_ = false;
        if (!saved) {
            lnseqno = 0;
            lstOpCodes->setRowCount(0);
            return;
        }
        number = q(sevenDigits(lnseqno));
    } else {
        number = QString::number(lnseqno).rightJustified(7);
    }
    newcust = newcustic = false;
    QVariant argument(number);
    stepAside([&] { DoForm(context(), "APP_FRM2", argument); });
    const std::vector<OperationLine> lines = readOperationLines(*session(), company(), lnseqno);
    txtDuration->setValue(durationFromLines(lines));
    showOperationLines();
}

void APP_FRM::deleteAppointment() {
    const int answer = messages().messageBox(
        kDeleteQuestion, mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, kWarningTitle);
    if (answer != mb::kAnswerYes) return;
    if (shownRow_ != 0) update_timeslots(shownRow_, "SCR", "D");
    db::Cursor& ap002 = session()->cursor("ap002");
    std::string stored = startTime();
    if (shownRow_ != 0) {
        ap002.go(shownRow_);
        if (!ap002.eof()) stored = ap002.text("ap203");
    }
    service::deleteAppointment(*session(), company(), shownDate, lncurrentbay, stored);
    clear_schedule();
    clear_form("T");
    get_schedule();
    refresh_schedule_list();
}

void APP_FRM::copyCut() {
    if (shownRow_ == 0) return;
    update_timeslots(shownRow_, "SCR", "D");
    lnrecno = shownRow_;
    clear_schedule();
    clear_form("T");
    get_schedule();
    cmdCopy->setEnabled(false);
    cmdPaste->setEnabled(true);
    refresh_schedule_list();
}

void APP_FRM::paste() {
    if (lnrecno == 0 || txtAppTime->text().trimmed().isEmpty() || lblTime->text().isEmpty()) return;
    const QString time = txtAppTime->text().trimmed();
    // The held appointment's own duration decides the slots it needs.
    db::Cursor& ap002 = session()->cursor("ap002");
    ap002.go(lnrecno);
    if (ap002.eof()) return;
    txtDuration->setValue(int(ap002.integer("ap219")));
    if (conflictcheck(time)) {
        warn(kTakenMessage);
        return;
    }
    std::optional<long long> colour;
    if (auto_on) {
        assigncolor(time);
        colour = panelColour_;
    }
    const StoreResult result =
        moveAppointment(*session(), lnrecno, company(), shownDate, lncurrentbay, s(time), colour);
    if (!result.stored) {
        warn(q(result.message));
        if (result.message == kGoneMessage) lnrecno = 0;
        clear_schedule();
        get_schedule();
        return;
    }
    lnrecno = 0;
    clear_schedule();
    clear_form("T");
    get_schedule();
    cmdCopy->setEnabled(false);
    cmdPaste->setEnabled(false);
}

void APP_FRM::cancel() {
    newcust = newcustic = false;
    lnrecno = 0;
    clear_form("T");
    cmdPaste->setEnabled(false);
    clear_schedule();
    get_schedule();
}

// --- repair order ----------------------------------------------------------

void APP_FRM::order() {
    if (lblOpenClosed->text() == "CLOSED") return;
    const auto technician = [](const framework::ui::ccombobox* box) { return s(box->value()); };
    if (technician(cmbTechnician01).empty() && technician(cmbTechnician02).empty()) {
        const QString code = q(defaultTechnician(*session(), lncurrentbay));
        cmbTechnician01->setValue(code);
    }
    if (!save()) return;
    const framework::AppGlobals& g = app()->globals();
    OrderContext context;
    context.company = company();
    context.userId = s(g.gcid);
    context.administrator = g.gcid.trimmed() == "SUPERVISOR";
    context.country = s(g.gccountry);
    context.province = s(g.gcprovince);
    context.dealerType = s(g.gcdealertype);
    context.interCompanyPrefix = s(g.gcintercompanyap);
    context.warehouse = s(g.gcwhcode);
    context.location = s(g.gclotno);
    context.stockPrefix = stockPrefix_;
    context.options = s(g.gccompaccessoptions);
    context.today = Date::today();
    OrderRequest request;
    request.date = shownDate;
    request.bay = lncurrentbay;
    request.time = startTime();
    request.vin = s(txtVIN->text());
    request.technician1 = technician(cmbTechnician01);
    if (request.technician1.empty() && technician(cmbTechnician02).empty())
        request.technician1 = defaultTechnician(*session(), lncurrentbay);
    request.technician2 = technician(cmbTechnician02);
    request.stockLabel = s(lblStockNo->text());
    const OrderOutcome outcome =
        createRepairOrder(*session(), context, request, [this](const std::string& question) {
            return messages().messageBox(q(question),
                                         mb::kYesNo | mb::kExclamation | mb::kDefaultSecond,
                                         kWarningTitle) == mb::kAnswerYes;
        });
    // The status bar says what came of the press, also where no box is shown.
    const auto status = [this](const QString& text) {
        if (this->context().host) this->context().host->setStatusText(text);
    };
    switch (outcome.kind) {
        case OrderOutcome::Kind::Created:
            break;
        case OrderOutcome::Kind::Refused:
        case OrderOutcome::Kind::MissingData:
        case OrderOutcome::Kind::AlreadyOrdered:
            status(QStringLiteral("No repair order was made"));
            messages().messageBox(q(outcome.message), mb::kStop, kWarningTitle);
            return;
        case OrderOutcome::Kind::EmptyVin:
            status(QStringLiteral("No repair order was made: the appointment has no V.I.N."));
            txtVIN->setFocus();
            return;
        case OrderOutcome::Kind::Declined:
            status(QStringLiteral("No repair order was made"));
            return;
    }
    status(QStringLiteral("Repair order ") + q(outcome.number) + QStringLiteral(" made"));
    printInternalCopy(outcome.number);
    messages().messageBox(q(orderCreatedMessage(outcome.number)), mb::kInformation, QString());
    clear_schedule();
    clear_form();
    get_schedule();
    refresh_schedule_list();
}

void APP_FRM::printInternalCopy(const std::string& number) {
    db::Session& data = *session();
    bool draftForms = false;
    std::string letter;
    {
        db::Cursor& de001 = data.use("de001", "app_de001");
        de001.goTop();
        if (!de001.eof()) draftForms = de001.logical("de1l4");
        data.close("app_de001");
        db::Cursor& de002 = data.use("de002", "app_de002");
        de002.goTop();
        if (!de002.eof()) letter = de002.text("de2c8");
        data.close("app_de002");
    }
    const framework::AppGlobals& g = app()->globals();
    Oe600Request request;
    request.company = company();
    request.number = number;
    request.title = "INTERNAL COPY";
    request.word = "R.O.";
    request.history = "N";
    request.taxCompany = {s(g.gccountry), s(g.gcprovince), s(g.gccompaccessoptions)};
    Oe600Amounts amounts;
    oe600(data, request, amounts);
    if (data.cursor(kPrintDetail).recordCount() > 0)
        previewInternalCopy(internalCopyLayout(draftForms, letter));
    closeOe600(data);
}

// --- calendar and list --------------------------------------------------------

void APP_FRM::calc_calendar() {
    const CalendarMonth month = service::calc_calendar(calendarmonth, calendaryear);
    eMONTH->setText(q(month.monthName));
    eYEAR->setText(q(month.year));
    for (size_t i = 0; i < calendarCells.size(); ++i) calendarCells[i]->setText(q(month.cells[i]));
}

void APP_FRM::calendarDayClicked(int cell) {
    const std::string caption = s(calendarCells[size_t(cell)]->text());
    printDate_ = calendarCellDate(caption, calendarmonth, calendaryear);
    const DateFormat format = session()->settings().dateFormat;
    txtPrintDate->setText(
        printDate_.isEmpty() ? QString() : framework::ui::dateEntryText(printDate_, format, true));
    setListMode(ListMode::Day);
    if (printDate_.isEmpty()) return;
    shownDate = printDate_;
    txtDate->setText(framework::ui::dateEntryText(shownDate, format, true));
    clear_schedule();
    clear_form();
    get_schedule();
    get_schedule_list("DAY");
}

void APP_FRM::setListMode(ListMode mode) {
    listMode_ = mode;
    const std::pair<QPushButton*, ListMode> buttons[] = {
        {cmdDay, ListMode::Day}, {cmdOpen, ListMode::Open}, {cmdClosed, ListMode::Closed}};
    for (const auto& [b, m] : buttons) {
        QFont f = b->font();
        f.setBold(m == mode);
        b->setFont(f);
    }
}

void APP_FRM::get_schedule_list(const QString& ctypex) {
    ScheduleListContext context;
    context.company = company();
    context.userLocation = s(app()->globals().gclotno);
    context.stockPrefix = stockPrefix_;
    context.dateFormat = session()->settings().dateFormat;
    listLines_ = service::get_schedule_list(*session(), context, bays_, shownDate, s(ctypex));
    lstResults->setRowCount(int(listLines_.size()));
    for (int i = 0; i < int(listLines_.size()); ++i) {
        const ScheduleLine& line = listLines_[size_t(i)];
        lstResults->setItem(i, 0, new QTableWidgetItem(q(line.time)));
        lstResults->setItem(i, 1, new QTableWidgetItem(q(line.text)));
        lstResults->setItem(i, 2, new QTableWidgetItem(QString::number(line.row)));
    }
}

void APP_FRM::refresh_schedule_list() {
    get_schedule_list(listModeWord(listMode_));
}

void APP_FRM::listClicked(int line) {
    if (line < 0 || line >= int(listLines_.size())) return;
    const ScheduleLine picked = listLines_[size_t(line)];
    if (picked.time.empty() || picked.row == 0) return;
    db::Cursor& ap002 = session()->cursor("ap002");
    ap002.go(picked.row);
    if (ap002.eof()) return;
    shownDate = ap002.date("ap201");
    txtDate->setText(
        framework::ui::dateEntryText(shownDate, session()->settings().dateFormat, true));
    const int bay = int(ap002.integer("ap202"));
    if (bay >= 1 && bay <= kBays) switchBay(bay);
    clear_form("T");
    txtAppTime->clear();
    setEntryButtons(true, true, true, true, true, true);
    get_appointment(picked.row);
    lblTime->setText(q(picked.time));
}

void APP_FRM::listDoubleClicked(int line) {
    if (line < 0 || line >= int(listLines_.size())) return;
    const ScheduleLine picked = listLines_[size_t(line)];
    if (picked.time.empty() || picked.row == 0) return;
    db::Cursor& ap002 = session()->cursor("ap002");
    ap002.go(picked.row);
    if (ap002.eof()) return;
    const bool closed = ap002.logical("ap222");
    if (messages().messageBox(q(toggleQuestion(closed)),
                              mb::kYesNo | mb::kExclamation | mb::kDefaultSecond,
                              kWarningTitle) != mb::kAnswerYes)
        return;
    setAppointmentClosed(*session(), picked.row, !closed);
    cancel();
    refresh_schedule_list();
}

void registerAppointmentForms(framework::ui::FormRegistry& forms) {
    forms.add<APP_FRM>("APP_FRM");
    // The name the repair-order look-up opens it by.
    forms.add<APP_FRM>("misc/app_frm");
    forms.add<APP_FRM2>("APP_FRM2");
    forms.add<APP_FRM1>("APP_FRM1");
    registerRequestForms(forms);
    registerServiceReportForms(forms);
}

void addServiceScreens(shell::ScreenRegistry& screens) {
    screens.add({"Service", "Service Appointments", 0, "APP_FRM"});
    addServiceReportScreens(screens);
}

}  // namespace torq::service::ui

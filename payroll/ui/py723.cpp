// The piece-work screen of the payroll file editor.
#include "payroll/ui/py723.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QStringList>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "payroll/ui/py721.h"
#include "framework/ui/row_source.h"
#include "payroll/line_entry.h"
#include "payroll/payroll_file_edit.h"
#include "payroll/payroll_tables.h"
#include "payroll/ui/pay_run_layout.h"
#include "platform/value/qt_text.h"

namespace torq::payroll::ui {

using framework::ui::ccommandbutton;
using framework::ui::cgrid;
using framework::ui::clabel;
using framework::ui::ctextbox;
using framework::ui::ListRow;
namespace mb = framework::mb;

namespace {

constexpr const char* kTitle = "Piece Work Entry";
constexpr int kSerialWidth = 17;
constexpr int kDescriptionWidth = 20;

ctextbox* box(QWidget* parent, const QString& name, const QString& accessible) {
    auto* b = new ctextbox(parent);
    b->setObjectName(name);
    b->setAccessibleName(accessible);
    return b;
}

ctextbox* numberBox(QWidget* parent, const QString& name, const QString& accessible, LineBox kind) {
    ctextbox* b = box(parent, name, accessible);
    b->setValueType(Type::Numeric, kMoneyWidth, 2);
    framework::ui::fitToMask(b);
    b->valid = [kind](ctextbox& self) {
        return fitsLineBox(kind, framework::ui::boxDecimal(&self));
    };
    return b;
}

// The list's fields: the date, the four hours, the piece-work amount, the
// serial number, the description, the earned amount and the actual pay.
std::vector<db::FieldDecl> listFields() {
    using F = db::FieldDecl;
    return {F::date("t100"),
            F::numeric("t101", kMoneyWidth, 2),
            F::numeric("t102", kMoneyWidth, 2),
            F::numeric("t103", kMoneyWidth, 2),
            F::numeric("t104", kMoneyWidth, 2),
            F::numeric("t105", kMoneyWidth, 2),
            F::character("t106", kSerialWidth),
            F::character("t107", kDescriptionWidth),
            F::numeric("t108", kMoneyWidth, 2),
            F::numeric("t109", kMoneyWidth, 2)};
}

QList<framework::ui::cgridcolumn> listColumns() {
    const char* headers[] = {"Date",       "1.0 x",      "1.5 x",       "2.0 x",    "2.5 x",
                             "Piece Work", "SERIAL NO.", "Description", "Earned $", "Actual Pay $"};
    QList<framework::ui::cgridcolumn> columns;
    for (int i = 0; i < 10; ++i) {
        framework::ui::cgridcolumn c;
        c.field = QString("t1%1").arg(i, 2, 10, QChar('0'));
        c.header = headers[i];
        c.readOnly = true;
        columns << c;
    }
    return columns;
}

ListRow listRow(const TimeEntry& e) {
    ListRow row;
    row.id = e.recno;
    row.values = {Value::date(e.date),          Value::numeric(e.hours.at10),
                  Value::numeric(e.hours.at15), Value::numeric(e.hours.at20),
                  Value::numeric(e.hours.at25), Value::numeric(e.pieceWork),
                  Value::character(e.serial),   Value::character(e.description),
                  Value::numeric(e.earned),     Value::numeric(e.actual)};
    return row;
}

}  // namespace

py723::py723(const framework::ui::FormContext& context, QVariant* argument) : cbaseform(context) {
    setObjectName("py723");
    setModalForm(true);
    lUseFormNumbers = false;
    setWindowTitle(QString::fromLatin1(kTitle));
    if (argument && argument->canConvert<QStringList>()) {
        const QStringList a = argument->toStringList();
        label_ = a.value(0).trimmed().toStdString();
        number_ = a.value(1).trimmed().toStdString();
        employee_ = a.value(3).trimmed().toStdString();
        try {
            rate_ = Decimal::parse(a.value(4).trimmed().toStdString());
        } catch (const ValueError&) {
            rate_ = Decimal();
        }
    }
}

bool py723::Init() {
    if (!cbaseform::Init() || !session() || !app()) return false;
    company_ = app()->globals().gcdealercode.toStdString();
    build();
    const std::optional<PayrollFileHeading> heading =
        number_.empty() || employee_.empty() ? std::nullopt
                                             : payrollFileHeading(*session(), company_, number_);
    const bool writable = heading && !heading->locked;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdNew, cmdSave, cmdDelete, date, pieceWork,
                                                      serial, description})
        w->setEnabled(writable);
    for (ctextbox* b : hours) b->setEnabled(writable);
    if (!heading) {
        messages().messageBox(QString::fromLatin1(kSelectPayrollMessage),
                              mb::kOk + mb::kExclamation, "Warning");
        refill(0);
        return true;
    }
    if (writable) {
        // Said once the screen is up: its first showing takes the status bar.
        int changed = 0;
        if (priceTimeEntries(*session(), company_, number_, employee_, rate_, changed) ==
                EntryWrite::done &&
            changed > 0)
            openingNote_ =
                QString("%1 brought to the rate %2.")
                    .arg(changed == 1 ? QString("1 entry") : QString("%1 entries").arg(changed),
                         toQt(rate_.toString(2)));
    }
    refill(0);
    if (writable && !entries->currentListRow()) newEntry();
    return true;
}

void py723::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    auto* top = new QHBoxLayout;
    employeeLabel = new clabel(toQt(label_), this);
    employeeLabel->setObjectName("lblEmployee");
    rateLabel = new clabel(
        QString("Payroll No. %1    Rate $%2").arg(toQt(number_), toQt(rate_.toString(2))), this);
    rateLabel->setObjectName("lblRate");
    top->addWidget(employeeLabel);
    top->addStretch();
    top->addWidget(rateLabel);
    outer->addLayout(top);

    entries = new cgrid(this);
    entries->setObjectName("grdEntries");
    entries->setAccessibleName("Entries");
    entries->setreadonly(true);
    entries->setRowSource(
        std::make_shared<framework::ui::VectorRowSource>(listFields(), std::vector<ListRow>{}),
        listColumns());
    outer->addWidget(entries, 1);

    auto* grid = new QGridLayout;
    const auto place = [&](const QString& caption, QWidget* w, int row, int column) {
        auto* l = new clabel(caption, this);
        l->setBuddy(w);
        grid->addWidget(l, row, column * 2);
        grid->addWidget(w, row, column * 2 + 1);
    };
    date = box(this, "txtDate", "Date");
    date->setValueType(Type::Date);
    date->setCentury(true);
    place("Date", date, 0, 0);
    const char* hourCaptions[] = {"Hours 1.0 x", "Hours 1.5 x", "Hours 2.0 x", "Hours 2.5 x"};
    const char* hourNames[] = {"txtHours10", "txtHours15", "txtHours20", "txtHours25"};
    for (size_t i = 0; i < hours.size(); ++i) {
        hours[i] = numberBox(this, hourNames[i], hourCaptions[i], LineBox::hours);
        place(hourCaptions[i], hours[i], int(i) + 1, 0);
    }
    pieceWork = numberBox(this, "txtPieceWork", "Piece Work $", LineBox::amount);
    place("Piece Work $", pieceWork, 0, 1);
    serial = box(this, "txtSerial", "SERIAL NO.");
    serial->setValueType(Type::Character, kSerialWidth);
    place("SERIAL NO.", serial, 1, 1);
    description = box(this, "txtDescription", "Description");
    description->setValueType(Type::Character, kDescriptionWidth);
    place("Description", description, 2, 1);
    earned = numberBox(this, "txtEarned", "Earned $", LineBox::amount);
    earned->setEnabled(false);
    place("Earned $", earned, 3, 1);
    actual = numberBox(this, "txtActual", "Actual Pay $", LineBox::amount);
    actual->setEnabled(false);
    place("Actual Pay $", actual, 4, 1);
    grid->setColumnStretch(4, 1);
    outer->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdNew = commandButton(this, "cmdNew", "New");
    cmdSave = commandButton(this, "cmdSave", "Save");
    cmdDelete = commandButton(this, "cmdDelete", "Delete");
    cmdClose = commandButton(this, "cmdClose", "Close");
    for (ccommandbutton* b : {cmdNew, cmdSave, cmdDelete, cmdClose}) buttons->addWidget(b);
    outer->addLayout(buttons);

    for (ctextbox* b : hours) connect(b, &QLineEdit::textEdited, this, &py723::showAmounts);
    connect(pieceWork, &QLineEdit::textEdited, this, &py723::showAmounts);
    connect(cmdNew, &QPushButton::clicked, this, &py723::newEntry);
    connect(cmdSave, &QPushButton::clicked, this, &py723::saveEntry);
    connect(cmdDelete, &QPushButton::clicked, this, &py723::deleteEntry);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (QueryUnload()) release();
    });
    connect(entries->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!filling_ && current.isValid()) loadRow(current.row());
            });
}

void py723::refill(long long current) {
    filling_ = true;
    std::vector<ListRow> rows;
    if (!number_.empty() && !employee_.empty())
        for (const TimeEntry& e : timeEntries(*session(), company_, number_, employee_))
            rows.push_back(listRow(e));
    entries->setRowSource(
        std::make_shared<framework::ui::VectorRowSource>(listFields(), std::move(rows)),
        listColumns());
    const int row = current ? entries->rowOfId(current) : 0;
    filling_ = false;
    if (entries->listRow(row >= 0 ? row : 0)) {
        goToRow(row >= 0 ? row : 0);
        loadRow(row >= 0 ? row : 0);
    }
}

void py723::goToRow(int row) {
    entries->setCurrentIndex(entries->model()->index(row, 0));
    entries->selectRow(row);
}

void py723::loadRow(int row) {
    const ListRow* r = entries->listRow(row);
    if (!r || r->id == shown_) return;
    if (!mayDropEdits(QString::fromLatin1(kDropEntryQuestion))) {
        // Back to the entry being typed.
        filling_ = true;
        const int back = shown_ ? entries->rowOfId(shown_) : -1;
        if (back >= 0) {
            goToRow(back);
        } else {
            entries->setCurrentIndex(QModelIndex());
            entries->clearSelection();
        }
        filling_ = false;
        return;
    }
    TimeEntry e;
    e.recno = r->id;
    e.date = r->values[0].asDate();
    e.hours = {r->values[1].asDecimal(), r->values[2].asDecimal(), r->values[3].asDecimal(),
               r->values[4].asDecimal()};
    e.pieceWork = r->values[5].asDecimal();
    e.serial = r->values[6].asString();
    e.description = r->values[7].asString();
    showEntry(e);
}

void py723::showEntry(const TimeEntry& e) {
    stopWatchingEdits();
    shown_ = e.recno;
    date->setValue(Value::date(e.date));
    hours[0]->setValue(Value::numeric(e.hours.at10));
    hours[1]->setValue(Value::numeric(e.hours.at15));
    hours[2]->setValue(Value::numeric(e.hours.at20));
    hours[3]->setValue(Value::numeric(e.hours.at25));
    pieceWork->setValue(Value::numeric(e.pieceWork));
    serial->setValue(Value::character(e.serial));
    description->setValue(Value::character(e.description));
    showAmounts();
    cmdDelete->setEnabled(cmdNew->isEnabled() && shown_ != 0);
    if (cmdNew->isEnabled()) watchEdits();
}

void py723::showAmounts() {
    const TimeEntry e = entryOnScreen();
    const Decimal pay = pieceWorkEarned(e.hours, rate_);
    earned->setValue(Value::numeric(pay));
    actual->setValue(Value::numeric(e.pieceWork + pay));
}

TimeEntry py723::entryOnScreen() const {
    TimeEntry e;
    e.recno = shown_;
    const std::optional<Value> d = date->value();
    e.date = d && d->type() == Type::Date ? d->asDate() : Date();
    e.hours = {framework::ui::boxDecimal(hours[0]), framework::ui::boxDecimal(hours[1]),
               framework::ui::boxDecimal(hours[2]), framework::ui::boxDecimal(hours[3])};
    e.pieceWork = framework::ui::boxDecimal(pieceWork);
    e.serial = serial->text().trimmed().toStdString();
    e.description = description->text().trimmed().toStdString();
    return e;
}

void py723::newEntry() {
    if (!cmdNew->isEnabled() || !mayDropEdits(QString::fromLatin1(kDropEntryQuestion))) return;
    filling_ = true;
    entries->setCurrentIndex(QModelIndex());
    entries->clearSelection();
    filling_ = false;
    showEntry(TimeEntry{});
    date->setFocus();
}

bool py723::refusedWrite(EntryWrite result) {
    const char* text = nullptr;
    switch (result) {
        case EntryWrite::done:
            return false;
        case EntryWrite::noFile:
            text = kSelectPayrollMessage;
            break;
        case EntryWrite::fileLocked:
            text = kFileLockedMessage;
            break;
        case EntryWrite::missing:
            text = "THIS ENTRY WAS REMOVED BY ANOTHER USER";
            break;
        case EntryWrite::busy:
            text = "THIS ENTRY IS IN USE BY ANOTHER USER; TRY AGAIN LATER";
            break;
    }
    messages().messageBox(QString::fromLatin1(text), mb::kOk + mb::kExclamation, "Warning");
    return true;
}

void py723::saveEntry() {
    if (!cmdSave->isEnabled()) return;
    for (ctextbox* b : {date, hours[0], hours[1], hours[2], hours[3], pieceWork})
        if (!b->validate()) {
            b->setFocus();
            return;
        }
    TimeEntry e = entryOnScreen();
    if (e.date.isEmpty()) {
        messages().messageBox("Please enter the date of the work.", mb::kOk + mb::kExclamation,
                              "Warning");
        date->setFocus();
        return;
    }
    const bool added = e.recno == 0;
    if (refusedWrite(saveTimeEntry(*session(), company_, number_, employee_, e, rate_))) {
        if (added) return;
        stopWatchingEdits();
        shown_ = 0;
        refill(0);
        return;
    }
    stopWatchingEdits();
    shown_ = 0;
    refill(e.recno);
    note(
        QString(added ? "Entry of %1 added: actual pay $%2." : "Entry of %1 saved: actual pay $%2.")
            .arg(date->text(), toQt(e.actual.toString(2))));
}

void py723::deleteEntry() {
    if (!cmdDelete->isEnabled() || shown_ == 0) return;
    if (messages().messageBox(QString::fromLatin1(kDeleteEntryQuestion), mb::kYesNo + mb::kQuestion,
                              QString::fromLatin1(kTitle)) != mb::kAnswerYes)
        return;
    const QString shownDate = date->text();
    const EntryWrite result = removeTimeEntry(*session(), company_, number_, employee_, shown_);
    stopWatchingEdits();
    shown_ = 0;
    if (!refusedWrite(result)) note(QString("Entry of %1 deleted.").arg(shownDate));
    refill(0);
    if (!entries->currentListRow() && cmdNew->isEnabled()) newEntry();
}

void py723::Activate() {
    cbaseform::Activate();
    if (!openingNote_.isEmpty()) note(std::exchange(openingNote_, QString()));
}

bool py723::QueryUnload() {
    if (isReleased()) return true;
    if (!mayDropEdits(QString::fromLatin1(kDropEntryQuestion))) return false;
    stopWatchingEdits();
    return true;
}

void registerPy723Form(framework::ui::FormRegistry& forms) {
    forms.add<py723>("misc/py723");
    // As the editor's Piece Work opens it on the line shown: the employee
    // as the editor names him, the file, the employee and the line's rate.
    forms.opening("misc/py723", {"misc/py721: Piece Work", [](const framework::ui::FormContext& c) {
                      const auto line = firstPayrollLine(c);
                      if (!line) return std::optional<QVariant>();
                      return std::optional<QVariant>(
                          QStringList{"(" + line->employee + ")  " + line->name, line->number,
                                      QString(), line->employee, line->rate});
                  }});
}

}  // namespace torq::payroll::ui

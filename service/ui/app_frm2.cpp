// The operation-code entry grid of an appointment.
#include "service/ui/app_frm2.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "platform/value/qt_text.h"

namespace torq::service::ui {

namespace {

// Runs the grid in which an appointment's operation lines are edited. The data lives in lines_ and
// the table mirrors it: an edit in a cell or in a row's combo box reaches a setter, which changes
// lines_ and has showLine redraw the row, so refused input is replaced by the value still held.
// amountTyped_ runs parallel to lines_, and rows enter and leave both together. Init has to
// succeed before the grid is used, since it loads company_, the code reader and the stored lines.
// Edits stay in memory until accept_ saves them.
enum Column { kCode, kDescription, kPayType, kHours, kRate, kAmount };

// A typed number that fits the field's width and decimals, or none.
std::optional<Decimal> typedNumber(const QString& text, int width, int decimals) {
    try {
        const Decimal d = Decimal::parse(text.trimmed().toStdString());
        // Negative numbers give none. The width is tested on the rounded value, so what passes the
        // test is exactly what is returned.
        if (d < Decimal() || !d.rounded(decimals).fitsIn(width, decimals)) return std::nullopt;
        return d.rounded(decimals);
    } catch (const std::exception&) {
        // Text that makes the parse throw ends as none, which the setters take as "keep the old
        // value".
        return std::nullopt;
    }
}

}  // namespace

const QStringList& APP_FRM2::payTypes() {
    static const QStringList types = {"CP", "WR", "IN"};
    return types;
}

APP_FRM2::APP_FRM2(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setWindowTitle("Op Code Entry");
    // Without an argument number_ stays 0, and Init then refuses to start.
    if (argument) number_ = numberFromText(argument->toString().toStdString());
    auto* layout = new QVBoxLayout(this);
    grdLines = new QTableWidget(0, 6);
    grdLines->setHorizontalHeaderLabels(
        {"Op Code", "Description", "Pay Type", "Hours", "Rate", "Amount"});
    layout->addWidget(grdLines);
    auto* buttons = new QHBoxLayout;
    cmdAdd = new QPushButton("Add");
    cmdRemove = new QPushButton("Remove");
    cmdOK = new QPushButton("OK");
    cmdCancel = new QPushButton("Cancel");
    for (QPushButton* b : {cmdAdd, cmdRemove, cmdOK, cmdCancel}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { addLine(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] {
        // currentRow is -1 while no cell is current, so Remove then does nothing.
        if (grdLines->currentRow() >= 0) removeLine(grdLines->currentRow());
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { accept_(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    // Qt sends cellChanged for items set by the program as well as for the user's edits; showing_
    // tells cellEdited which of the two it is.
    connect(grdLines, &QTableWidget::cellChanged, this,
            [this](int row, int column) { cellEdited(row, column); });
}

bool APP_FRM2::Init() {
    if (!app() || !session() || number_ <= 0) return false;
    if (!cbaseform::Init()) return false;
    company_ = app()->globals().gcdealercode.toStdString();
    // The list sits behind a shared pointer because the lambda outlives Init, and its copies must
    // share one cache.
    auto codes = std::make_shared<std::optional<QList<QStringList>>>();
    codeReader_.all = [this, codes]() {
        if (!*codes) {
            // The blank first row lets a line's code be emptied again; accept_ leaves such lines
            // out.
            QList<QStringList> rows{{QString()}};
            for (const auto& [c, d] : operationCodes(*session(), company_))
                rows << QStringList{toQt(c)};
            *codes = rows;
        }
        return **codes;
    };
    // Checks a single code without loading the list: blank is accepted as blank, and a code
    // without a description in op001 gives none.
    codeReader_.one = [this](const QString& bound) -> std::optional<QStringList> {
        if (bound.trimmed().isEmpty()) return QStringList{QString()};
        if (!operationCodeDescription(*session(), company_, bound.toStdString()))
            return std::nullopt;
        return QStringList{bound.trimmed()};
    };
    lines_ = readOperationLines(*session(), company_, number_);
    // Stored amounts count as typed. A line stored with 2.00 hours at 100.00 and an amount of
    // 150.00 keeps the 150.00 when its hours become 3.00.
    amountTyped_.assign(lines_.size(), true);
    grdLines->setRowCount(int(lines_.size()));
    for (int row = 0; row < int(lines_.size()); ++row) showLine(row);
    return true;
}

void APP_FRM2::showLine(int row) {
    // Raised while the row is filled, because each setItem below fires cellChanged and would
    // otherwise run a setter that calls showLine again.
    showing_ = true;
    const OperationLine& l = lines_[size_t(row)];
    auto* code = new framework::ui::ccombobox;
    code->setRowReader(codeReader_);
    // The value is set before the signal is connected, so filling the box does not come back
    // through setCode.
    if (!code->setValue(toQt(l.code))) code->setValue(QString());
    connect(code, &QComboBox::currentTextChanged, this, [this, code](const QString& t) {
        // The row is looked up by its widget at the time of the change: after removeLine the rows
        // below move up, and a captured row number would be stale.
        for (int r = 0; r < grdLines->rowCount(); ++r)
            if (grdLines->cellWidget(r, kCode) == code) setCode(r, t);
    });
    grdLines->setCellWidget(row, kCode, code);
    auto* pay = new QComboBox;
    pay->addItems(payTypes());
    // indexOf gives -1 for a type not in the list, and the box then shows the first entry, "CP".
    pay->setCurrentIndex(std::max(0, int(payTypes().indexOf(toQt(l.payType)))));
    connect(pay, &QComboBox::currentTextChanged, this, [this, pay](const QString& t) {
        for (int r = 0; r < grdLines->rowCount(); ++r)
            if (grdLines->cellWidget(r, kPayType) == pay) setPayType(r, t);
    });
    grdLines->setCellWidget(row, kPayType, pay);
    grdLines->setItem(row, kDescription, new QTableWidgetItem(toQt(l.description)));
    grdLines->setItem(row, kHours, new QTableWidgetItem(toQt(l.hours.toString(2))));
    grdLines->setItem(row, kRate, new QTableWidgetItem(toQt(l.rate.toString(2))));
    grdLines->setItem(row, kAmount, new QTableWidgetItem(toQt(l.amount.toString(2))));
    showing_ = false;
}

void APP_FRM2::cellEdited(int row, int column) {
    if (showing_ || row < 0 || row >= int(lines_.size())) return;
    const QString t = grdLines->item(row, column) ? grdLines->item(row, column)->text() : QString();
    switch (column) {
        case kDescription:
            setDescription(row, t);
            break;
        case kHours:
            setHours(row, t);
            break;
        case kRate:
            setRate(row, t);
            break;
        case kAmount:
            setAmount(row, t);
            break;
        default:
            break;
    }
}

int APP_FRM2::addLine() {
    OperationLine line;
    line.payType = "CP";
    lines_.push_back(line);
    // A new line's amount follows hours × rate until setAmount accepts a number.
    amountTyped_.push_back(false);
    const int row = int(lines_.size()) - 1;
    grdLines->setRowCount(row + 1);
    showLine(row);
    return row;
}

void APP_FRM2::removeLine(int row) {
    if (row < 0 || row >= int(lines_.size())) return;
    lines_.erase(lines_.begin() + row);
    // Both vectors must lose the same index, or the flags would belong to the wrong lines.
    amountTyped_.erase(amountTyped_.begin() + row);
    grdLines->removeRow(row);
}

void APP_FRM2::setCode(int row, const QString& code) {
    OperationLine& l = lines_[size_t(row)];
    l.code = code.toStdString();
    // A code that is not found leaves the description as it was.
    if (const auto d = operationCodeDescription(*session(), company_, l.code))
        l.description = d->substr(0, 60);
    showLine(row);
}

void APP_FRM2::setDescription(int row, const QString& description) {
    lines_[size_t(row)].description = description.left(60).toStdString();
    showLine(row);
}

void APP_FRM2::setPayType(int row, const QString& payType) {
    if (payTypes().contains(payType)) lines_[size_t(row)].payType = payType.toStdString();
    showLine(row);
}

void APP_FRM2::setHours(int row, const QString& hours) {
    OperationLine& l = lines_[size_t(row)];
    if (const auto d = typedNumber(hours, 5, 2)) l.hours = *d;
    // With 1.50 hours at 90.00 the amount becomes 135.00, unless an amount was typed.
    if (!amountTyped_[size_t(row)]) l.amount = lineAmount(l.hours, l.rate);
    showLine(row);
}

void APP_FRM2::setRate(int row, const QString& rate) {
    OperationLine& l = lines_[size_t(row)];
    if (const auto d = typedNumber(rate, 7, 2)) l.rate = *d;
    if (!amountTyped_[size_t(row)]) l.amount = lineAmount(l.hours, l.rate);
    showLine(row);
}

void APP_FRM2::setAmount(int row, const QString& amount) {
    // Only an accepted number sets the flag; after a mistype the amount goes on following hours ×
    // rate.
    if (const auto d = typedNumber(amount, 7, 2)) {
        lines_[size_t(row)].amount = *d;
        amountTyped_[size_t(row)] = true;
    }
    showLine(row);
}

bool APP_FRM2::accept_() {
    std::vector<OperationLine> kept;
    for (const OperationLine& l : lines_)
        if (!l.code.empty()) kept.push_back(l);
    // The whole kept set is handed over at once. release comes afterwards, so an exception from
    // the save leaves the form open with its lines.
    saveOperationLines(*session(), company_, number_, kept);
    release();
    return true;
}

void APP_FRM2::cancel() {
    release();
}

}  // namespace torq::service::ui

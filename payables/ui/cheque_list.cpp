#include "payables/ui/cheque_list.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "payables/payable_access.h"
#include "platform/db/cursor.h"
#include "platform/value/convert.h"

namespace torq::payables::ui {

namespace {

enum Column { kDate, kNumber, kAmount, kCurrency, kPayee, kColumns };

// The company's cheque layout letter: `de1k2` of the first settings row.
std::string layoutLetter(db::Session& session) {
    detail::ScopedTable settings(session, "de001");
    settings->goTop();
    if (settings->eof()) return {};
    return detail::trimmedRight(settings->value("de1k2").asString());
}

}  // namespace

void ChequeListModel::setRows(std::vector<cheques::ChequeListRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    reader_ = nullptr;
    atEnd_ = true;
    endResetModel();
}

void ChequeListModel::setWindowReader(WindowReader reader, int windowRows) {
    beginResetModel();
    reader_ = std::move(reader);
    windowRows_ = std::max(1, windowRows);
    rows_ = reader_(nullptr, windowRows_);
    atEnd_ = static_cast<int>(rows_.size()) < windowRows_;
    endResetModel();
}

bool ChequeListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && reader_ && !atEnd_;
}

void ChequeListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent) || rows_.empty()) return;
    std::vector<cheques::ChequeListRow> more = reader_(&rows_.back(), windowRows_);
    atEnd_ = static_cast<int>(more.size()) < windowRows_;
    if (more.empty()) return;
    const int first = static_cast<int>(rows_.size());
    beginInsertRows({}, first, first + static_cast<int>(more.size()) - 1);
    for (cheques::ChequeListRow& r : more) rows_.push_back(std::move(r));
    endInsertRows();
}

int ChequeListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ChequeListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant ChequeListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const cheques::ChequeListRow& r = rows_[static_cast<size_t>(index.row())];
    if (role == Qt::TextAlignmentRole)
        return index.column() == kAmount ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case kDate:
            return QString::fromStdString(cheques::chequeDate(r.date, settings_));
        case kNumber:
            return QString::fromStdString(r.number);
        case kAmount:
            return QString::fromStdString(str(r.amount, 13, 2)).trimmed();
        case kCurrency:
            return QString::fromStdString(r.currency);
        case kPayee:
            return QString::fromStdString(r.payee);
    }
    return {};
}

QVariant ChequeListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case kDate:
            return QStringLiteral("Date");
        case kNumber:
            return QStringLiteral("Check No.");
        case kAmount:
            return QStringLiteral("Amount");
        case kPayee:
            return QStringLiteral("Payable To");
    }
    return QString();
}

QTableView* chequeListView(QWidget* parent, ChequeListModel* model, const QString& name) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    const QFontMetrics fm = view->fontMetrics();
    view->setColumnWidth(kDate, fm.horizontalAdvance("00/00/00000") + 12);
    view->setColumnWidth(kNumber, fm.horizontalAdvance("E-TRANSFER00") + 12);
    view->setColumnWidth(kAmount, fm.horizontalAdvance("9,999,999.990") + 12);
    view->setColumnWidth(kCurrency, fm.horizontalAdvance("CANN") + 12);
    return view;
}

bool isEnterKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void reprintCheque(framework::ui::cbaseform& form, long long recno,
                   const cheques::ui::ChequeDestinations& destinations) {
    db::Session& session = *form.session();
    const std::optional<cheques::ChequeSource> source = cheques::reprintSource(session, recno);
    if (!source) return;
    form.hide();
    const int stock = framework::ui::DoForm(form.context(), "misc/gl710").toInt();
    form.show();
    if (stock < 1 || stock > 3) return;
    const ValueSettings settings{false, true, session.settings().dateFormat};
    const auto chosen = static_cast<cheques::ChequeStock>(stock);
    const std::vector<cheques::ChequeRow> rows = {
        cheques::chequeRow(*source, settings, chosen != cheques::ChequeStock::Continuous)};
    const std::string letter =
        chosen == cheques::ChequeStock::SingleSheet ? layoutLetter(session) : "";
    if (chosen != cheques::ChequeStock::Continuous) form.hide();
    try {
        cheques::ui::printCheques(form.context(), rows, chosen, letter,
                                  cheques::LongStubLines::Wrap, settings, destinations);
    } catch (...) {
        form.show();
        throw;
    }
    form.show();
}

}  // namespace torq::payables::ui

// The base of the repair-order search screens: the key, range and basis
// controls, the year and advisor lists and the moves of the focus.
#include "service/ui/ro_search_screen.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "framework/ui/empty_list_hint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/message_service.h"
#include "framework/ui/column_fit.h"
#include "framework/ui/empty_list_hint.h"
#include "framework/ui/lookup_count.h"
#include "platform/db/session.h"
#include "service/ui/code_lists.h"

namespace torq::service::ui {

RoSearchScreen::RoSearchScreen(const framework::ui::FormContext& context) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    today = Date::today();
    setRetVal(QStringLiteral("EXIT"));
}

std::optional<std::string> RoSearchScreen::modeArgument(const QVariant* argument) {
    if (argument && argument->typeId() == QMetaType::QString)
        return argument->toString().toStdString();
    return std::nullopt;
}

void RoSearchScreen::addSearchKeyControls(QGridLayout* top) {
    top->addWidget(new QLabel("Search Key"), 0, 0);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName("txtSearch");
    top->addWidget(txtSearch, 0, 1, 1, 3);
    // Enter searches (handled here, see eventFilter).
    txtSearch->installEventFilter(this);
    for (QLineEdit** holder : {&txtRO, &txtVIN, &txtName}) {
        *holder = new QLineEdit(this);
        (*holder)->hide();
    }
    txtRO->setObjectName("txtRO");
    txtVIN->setObjectName("txtVIN");
    txtName->setObjectName("txtName");
    auto* keys = new QGridLayout;
    int n = 0;
    for (const SearchKeyInfo& k : searchKeys()) {
        auto* b = new QRadioButton(k.caption, this);
        b->setObjectName(k.button);
        keys->addWidget(b, n / 5, n % 5);
        connect(b, &QRadioButton::clicked, this, [this] {
            txtSearch->setFocus();
            searchrecords();
        });
        optSearch.push_back(b);
        ++n;
    }
    top->addLayout(keys, 1, 0, 1, 4);
    auto* ranges = new QHBoxLayout;
    for (int r = 1; r <= 7; ++r) {
        auto* c = new QCheckBox(rangeCaption(DateRange(r)), this);
        c->setObjectName(QString("Check%1").arg(r));
        connect(c, &QCheckBox::clicked, this, [this, r] { clickRange(DateRange(r)); });
        ranges->addWidget(c);
        checks.push_back(c);
    }
    top->addLayout(ranges, 2, 0, 1, 4);
    auto* basis = new QHBoxLayout;
    basis->addWidget(new QLabel("Search Based On:"));
    chkRODate = new QCheckBox("RO Date", this);
    chkRODate->setObjectName("chkRODate");
    chkRODateClosed = new QCheckBox("RO Date {Closed}", this);
    chkRODateClosed->setObjectName("chkRODateClosed");
    chkRODate->setChecked(true);
    connect(chkRODate, &QCheckBox::clicked, this, [this](bool on) { clickBasis(!on); });
    connect(chkRODateClosed, &QCheckBox::clicked, this, [this](bool on) { clickBasis(on); });
    basis->addWidget(chkRODate);
    basis->addWidget(chkRODateClosed);
    top->addLayout(basis, 3, 0, 1, 4);
}

void RoSearchScreen::makeSelectors() {
    cmbServiceAdvisor = new framework::ui::ccombobox(this);
    cmbServiceAdvisor->setObjectName("cmbServiceAdvisor");
    cmbYear = new QComboBox(this);
    cmbYear->setObjectName("cmbYear");
    Command3 = new QPushButton("DISPLAY ALL", this);
    Command3->setObjectName("Command3");
    Command3->setToolTip("Search ALL");
}

QVBoxLayout* RoSearchScreen::startLayout(QGridLayout*& top) {
    auto* layout = new QVBoxLayout(this);
    top = new QGridLayout;
    layout->addLayout(top);
    addSearchKeyControls(top);
    return layout;
}

void RoSearchScreen::firstSearch() {
    lcpart.clear();
    optSearch[3]->setChecked(true);
    search();
}

void RoSearchScreen::fillYearsAndAdvisors(const std::string& company) {
    cmbYear->addItem(QStringLiteral("    "));
    for (int y = today.year() - 20; y <= today.year(); ++y) cmbYear->addItem(QString::number(y));
    cmbYear->setCurrentIndex(cmbYear->count() - 1);
    // Read when first opened: the advisors grow with the shop. The blank
    // row is chosen.
    cmbServiceAdvisor->boundColumn = 2;
    cmbServiceAdvisor->setRowReader(
        advisorReader(*session(), company, [](const std::string& code, const std::string& name) {
            if (code.empty()) return QStringList{QString(), QString()};
            return QStringList{QString::fromStdString(code) + "  " + QString::fromStdString(name),
                               QString::fromStdString(code)};
        }));
    cmbServiceAdvisor->setValue(QString());
    if (!hasActiveAdvisors(*session(), company))
        framework::ui::hintWhenEmpty(*cmbServiceAdvisor,
                                     QStringLiteral("No service advisors on file: they are kept in "
                                                    "the Service advisors table."));
}

void RoSearchScreen::tickRange(DateRange range) {
    range_ = range;
    for (int r = 1; r <= 7; ++r) checks[size_t(r - 1)]->setChecked(r == int(range));
}

void RoSearchScreen::showSearched(DateRange range, SearchKey key) {
    tickRange(range);
    QString shown = txtSearch->text();
    shown.remove(QLatin1Char('\''));
    txtSearch->setText(shown);
    const KeyHolder holder = searchKeys()[size_t(int(key) - 1)].holder;
    QLineEdit* h = holder == KeyHolder::Ro ? txtRO : holder == KeyHolder::Vin ? txtVIN : txtName;
    h->setText(shown);
    resetfields(h);
}

QString RoSearchScreen::dateText(Date d) {
    if (d.isEmpty()) return {};
    return QString("%1/%2/%3")
        .arg(d.month(), 2, 10, QChar('0'))
        .arg(d.day(), 2, 10, QChar('0'))
        .arg(d.year(), 4, 10, QChar('0'));
}

void RoSearchScreen::resetfields(QLineEdit* filled) {
    for (QLineEdit* h : {txtRO, txtVIN, txtName})
        if (h != filled) h->clear();
}

void RoSearchScreen::searchrecords() {
    search();
    if (lstResults->topLevelItemCount() > 0) {
        lstResults->setFocus();
        lstResults->clearSelection();
        lstResults->setCurrentItem(lstResults->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    } else {
        txtSearch->setFocus();
    }
}

bool RoSearchScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the key is the search alone: passed on, the window's
            // default button (DISPLAY ALL) listed everything after it.
            if (!txtSearch->text().trimmed().isEmpty()) searchrecords();
            return true;
        }
    }
    return cbaseform::eventFilter(watched, event);
}

void RoSearchScreen::focusFirstResult() {
    if (lstResults->topLevelItemCount() > 0) {
        lstResults->setFocus();
        lstResults->setCurrentItem(lstResults->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    }
}

bool RoSearchScreen::askDisplayAll() {
    if (total_ <= kDisplayAllQuestionRows) return true;
    return messages().messageBox(
               kDisplayAllQuestion,
               framework::mb::kYesNo + framework::mb::kExclamation + framework::mb::kDefaultSecond,
               "Warning") == framework::mb::kAnswerYes;
}

void RoSearchScreen::clickRange(DateRange range) {
    const DateRange before = range_;
    if (range == DateRange::All && !askDisplayAll()) {
        tickRange(before);
        return;
    }
    tickRange(range);
    search();
}

void RoSearchScreen::clickBasis(bool closed) {
    chkRODateClosed->setChecked(closed);
    chkRODate->setChecked(!closed);
    search();
}

void RoSearchScreen::addResultList(QVBoxLayout* layout, const QStringList& headings,
                                   const int (&widths)[7]) {
    lstResults = new QTreeWidget(this);
    lstResults->setObjectName("lstResults");
    lstResults->setRootIsDecorated(false);
    lstResults->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstResults->setColumnCount(int(headings.size()));
    lstResults->setHeaderLabels(headings);
    // A column is never narrower than its heading, which it would cut.
    for (int i = 0; i < 7; ++i)
        lstResults->setColumnWidth(i,
                                   std::max(widths[i], lstResults->header()->sectionSizeHint(i)));
    for (int i = 7; i < int(headings.size()); ++i) lstResults->setColumnHidden(i, true);
    // Within the list's width, no scroll bar across an empty list.
    new framework::ui::ColumnFit(lstResults,
                                 std::vector<int>(std::begin(widths), std::end(widths)));
    lstResults->header()->setSectionsClickable(true);
    connect(lstResults->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortBy(column); });
    connect(lstResults, &QTreeWidget::itemDoubleClicked, this, [this] { chooseResult(); });
    layout->addWidget(lstResults, 1);
    lblRecCount = new QLabel(this);
    lblRecCount->setObjectName("lblRecCount");
    layout->addWidget(lblRecCount);
}

void RoSearchScreen::addResultRow(const QStringList& columns) {
    auto* item = new QTreeWidgetItem(lstResults);
    for (int i = 0; i < columns.size(); ++i) item->setText(i, columns[i]);
}

void RoSearchScreen::showCount(size_t shown) {
    lblRecCount->setText(framework::ui::lookupCount(static_cast<long long>(shown), total_));
}

}  // namespace torq::service::ui

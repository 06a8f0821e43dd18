// The history search screen and the menu's history search.
#include "service/ui/oe_srch2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/form_registry.h"
#include "platform/db/session.h"

namespace torq::service::ui {

using framework::ui::DoForm;

namespace {

std::string s(const QString& text) {
    return text.trimmed().toStdString();
}
QString q(const std::string& text) {
    return QString::fromStdString(text);
}
QString dateText(Date d) {
    if (d.isEmpty()) return {};
    return QString("%1/%2/%3")
        .arg(d.month(), 2, 10, QChar('0'))
        .arg(d.day(), 2, 10, QChar('0'))
        .arg(d.year(), 4, 10, QChar('0'));
}

}  // namespace

frm_oesrch2::frm_oesrch2(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    std::optional<std::string> mode;
    if (argument && argument->typeId() == QMetaType::QString)
        mode = argument->toString().toStdString();
    mode_ = historySearchMode(mode);
    today = Date::today();
    setRetVal(QStringLiteral("EXIT"));
}

bool frm_oesrch2::Init() {
    if (!cbaseform::Init() || !app() || !session()) return false;
    buildLayout();
    cmbYear->addItem(QStringLiteral("    "));
    for (int y = today.year() - 20; y <= today.year(); ++y) cmbYear->addItem(QString::number(y));
    cmbYear->setCurrentIndex(cmbYear->count() - 1);
    for (const auto& [code, name] : activeAdvisors(*session(), s(app()->globals().gcdealercode)))
        cmbServiceAdvisor->addItem(q(code) + "  " + q(name), q(code));
    cmbServiceAdvisor->addItem(QString(), QString());
    cmbServiceAdvisor->setCurrentIndex(cmbServiceAdvisor->count() - 1);
    setWindowTitle(q(mode_.caption));
    for (size_t i = 0; i < searchKeys().size(); ++i)
        optSearch[i]->setEnabled(historyKeyEnabled(searchKeys()[i].key, mode_));
    tickType(mode_.partsTicked);
    lstResults->headerItem()->setText(2, q(mode_.vinHeading));
    chkCounter->setEnabled(mode_.typeBoxesEnabled);
    chkPart->setEnabled(mode_.typeBoxesEnabled);
    lblProgress->clear();
    lcpart.clear();
    set_ = Generation::history();
    optSearch[3]->setChecked(true);
    search();
    return true;
}

void frm_oesrch2::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    layout->addLayout(top);
    top->addWidget(new QLabel("Search Key"), 0, 0);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName("txtSearch");
    top->addWidget(txtSearch, 0, 1, 1, 3);
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] {
        if (!txtSearch->text().trimmed().isEmpty()) searchrecords();
    });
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
    auto* type = new QHBoxLayout;
    type->addWidget(new QLabel("Invoice Type:"));
    chkCounter = new QCheckBox("Counter Sales {Repair Orders}", this);
    chkCounter->setObjectName("chkCounter");
    chkPart = new QCheckBox("Parts Invoices", this);
    chkPart->setObjectName("chkPart");
    connect(chkCounter, &QCheckBox::clicked, this, [this] { clickType(!chkPart->isChecked()); });
    connect(chkPart, &QCheckBox::clicked, this, [this] { clickType(chkPart->isChecked()); });
    type->addWidget(chkCounter);
    type->addWidget(chkPart);
    top->addLayout(type, 4, 0, 1, 4);
    top->addWidget(new QLabel("SERVICE ADVISOR"), 5, 0);
    cmbServiceAdvisor = new QComboBox(this);
    cmbServiceAdvisor->setObjectName("cmbServiceAdvisor");
    top->addWidget(cmbServiceAdvisor, 5, 1);
    cmbYear = new QComboBox(this);
    cmbYear->setObjectName("cmbYear");
    cmbYear->setAccessibleName("Year");
    top->addWidget(cmbYear, 5, 2);
    Command3 = new QPushButton("DISPLAY ALL", this);
    Command3->setObjectName("Command3");
    Command3->setToolTip("Search ALL");
    top->addWidget(Command3, 5, 3);
    auto* payables = new QHBoxLayout;
    chkNonInventoryPayables = new QCheckBox(this);
    chkNonInventoryPayables->setObjectName("chkNonInventoryPayables");
    payables->addWidget(chkNonInventoryPayables);
    auto* captions = new QVBoxLayout;
    captions->addWidget(new QLabel("ACCOUNTS PAYABLE"));
    captions->addWidget(new QLabel("NON-POSTED NON-INVENTORY PARTS INVOICES"));
    payables->addLayout(captions);
    lblProgress = new QLabel(this);
    lblProgress->setObjectName("lblProgress");
    payables->addWidget(lblProgress);
    top->addLayout(payables, 6, 0, 1, 4);

    lstResults = new QTreeWidget(this);
    lstResults->setObjectName("lstResults");
    lstResults->setRootIsDecorated(false);
    lstResults->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstResults->setColumnCount(9);
    lstResults->setHeaderLabels({"RO Number", "Date", "VIN", "Customer Name", "Payment", "G/L?",
                                 "Type", "recnum", "hist_flag"});
    const int widths[] = {85, 110, 180, 350, 90, 40, 40};
    for (int i = 0; i < 7; ++i) lstResults->setColumnWidth(i, widths[i]);
    lstResults->setColumnHidden(7, true);
    lstResults->setColumnHidden(8, true);
    lstResults->header()->setSectionsClickable(true);
    connect(lstResults->header(), &QHeaderView::sectionClicked, this, &frm_oesrch2::sortBy);
    connect(lstResults, &QTreeWidget::itemDoubleClicked, this, [this] { chooseResult(); });
    layout->addWidget(lstResults, 1);
    lblRecCount = new QLabel(this);
    lblRecCount->setObjectName("lblRecCount");
    layout->addWidget(lblRecCount);

    connect(Command3, &QPushButton::clicked, this, &frm_oesrch2::displayAll);
    connect(chkNonInventoryPayables, &QCheckBox::clicked, this, &frm_oesrch2::clickPayables);
    connect(cmbServiceAdvisor, &QComboBox::activated, this, [this] { searchrecords(); });
    connect(cmbYear, &QComboBox::activated, this, &frm_oesrch2::chooseYear);
    tickRange(DateRange::Today);
}

void frm_oesrch2::tickRange(DateRange range) {
    range_ = range;
    for (int r = 1; r <= 7; ++r) checks[size_t(r - 1)]->setChecked(r == int(range));
}

void frm_oesrch2::tickType(bool parts) {
    chkPart->setChecked(parts);
    chkCounter->setChecked(!parts);
}

void frm_oesrch2::resetfields(QLineEdit* filled) {
    for (QLineEdit* h : {txtRO, txtVIN, txtName})
        if (h != filled) h->clear();
}

int frm_oesrch2::selectedYear() const {
    bool ok = false;
    const int y = cmbYear->currentText().trimmed().toInt(&ok);
    return ok ? y : 0;
}

HistorySearchContext frm_oesrch2::searchContext() const {
    HistorySearchContext c;
    c.company = s(app()->globals().gcdealercode);
    c.today = today;
    c.currentYear = today.year();
    c.set = set_;
    c.currentYearChosen = selectedYear() == today.year();
    return c;
}

HistorySearchRequest frm_oesrch2::request() const {
    HistorySearchRequest r;
    for (size_t i = 0; i < optSearch.size(); ++i)
        if (optSearch[i]->isChecked()) r.key = searchKeys()[i].key;
    r.text = s(txtSearch->text());
    r.range = range_;
    r.closedBasis = chkRODateClosed->isChecked();
    r.advisor = s(cmbServiceAdvisor->currentData().toString());
    r.parts = chkPart->isChecked();
    r.payablesView = chkNonInventoryPayables->isChecked();
    return r;
}

void frm_oesrch2::take(const HistorySearchOutcome& o) {
    rows_ = o.rows;
    total_ = o.total;
    lblProgress->clear();
    showRows();
}

void frm_oesrch2::search() {
    lstResults->clear();
    const HistorySearchRequest r = request();
    const HistorySearchOutcome o = runHistorySearch(*session(), searchContext(), r);
    tickRange(o.range);
    QString shown = txtSearch->text();
    shown.remove(QLatin1Char('\''));
    txtSearch->setText(shown);
    const KeyHolder holder = searchKeys()[size_t(int(r.key) - 1)].holder;
    QLineEdit* h = holder == KeyHolder::Ro ? txtRO : holder == KeyHolder::Vin ? txtVIN : txtName;
    h->setText(shown);
    resetfields(h);
    take(o);
}

void frm_oesrch2::showRows() {
    lstResults->clear();
    for (const HistorySearchRow& r : rows_) {
        auto* item = new QTreeWidgetItem(lstResults);
        item->setText(0, q(r.ro));
        item->setText(1, dateText(r.date));
        item->setText(2, q(r.vin));
        item->setText(3, q(r.first));
        item->setText(4, q(r.paymethod));
        item->setText(5, q(r.glupdate));
        item->setText(6, q(r.type));
        item->setText(7, QString::number(r.recnum));
        item->setText(8, q(r.histFlag));
    }
    lblRecCount->setText(QString("%1 of %2 Records").arg(rows_.size()).arg(total_));
}

void frm_oesrch2::focusList() {
    if (lstResults->topLevelItemCount() > 0) {
        lstResults->setFocus();
        lstResults->clearSelection();
        lstResults->setCurrentItem(lstResults->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    } else {
        txtSearch->setFocus();
    }
}

void frm_oesrch2::searchrecords() {
    search();
    focusList();
}

bool frm_oesrch2::askDisplayAll() {
    if (total_ <= kDisplayAllQuestionRows) return true;
    return messages().messageBox(
               kDisplayAllQuestion,
               framework::mb::kYesNo + framework::mb::kExclamation + framework::mb::kDefaultSecond,
               "Warning") == framework::mb::kAnswerYes;
}

void frm_oesrch2::clickRange(DateRange range) {
    const DateRange before = range_;
    if (range == DateRange::All && !askDisplayAll()) {
        tickRange(before);
        return;
    }
    tickRange(range);
    search();
}

void frm_oesrch2::clickBasis(bool closed) {
    chkRODateClosed->setChecked(closed);
    chkRODate->setChecked(!closed);
    search();
}

void frm_oesrch2::clickType(bool parts) {
    tickType(parts);
    lstResults->headerItem()->setText(2, parts ? "Customer Number" : "VIN");
    setWindowTitle("R.O. History Inquiry Look-Up");
    search();
}

void frm_oesrch2::clickPayables() {
    searchrecords();
}

void frm_oesrch2::displayAll() {
    if (!askDisplayAll()) return;
    lstResults->clear();
    txtSearch->clear();
    tickRange(DateRange::All);
    HistorySearchRequest r = request();
    r.displayAll = true;
    take(runHistorySearch(*session(), searchContext(), r));
    if (lstResults->topLevelItemCount() > 0) {
        lstResults->setFocus();
        lstResults->setCurrentItem(lstResults->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    }
}

void frm_oesrch2::chooseYear(int) {
    tickRange(DateRange::All);
    const int year = selectedYear();
    const int current = today.year();
    if (year == current || year == 0) {
        // The blank entry searches the current history alone.
        set_ = Generation::history();
    } else if (const auto set = historySearchSet(*session(), year, current)) {
        set_ = *set;
    } else {
        messages().messageBox(q(missingHistoryYearMessage(year)), framework::mb::kStop,
                              kMissingHistoryYearTitle);
        set_ = Generation::history();
        cmbYear->setCurrentIndex(cmbYear->count() - 1);
    }
    search();
}

void frm_oesrch2::sortBy(int column) {
    sortHistoryRows(rows_, column);
    showRows();
}

void frm_oesrch2::chooseResult() {
    if (lstResults->topLevelItemCount() == 0) return;
    int chosen = -1;
    for (int i = 0; i < lstResults->topLevelItemCount() && chosen < 0; ++i)
        if (lstResults->topLevelItem(i)->isSelected()) chosen = i;
    if (chosen < 0) {
        setRetVal(QStringLiteral("EXIT"));
        release();
        return;
    }
    HistorySearchRow row;
    row.recnum = lstResults->topLevelItem(chosen)->text(7).toLongLong();
    row.histFlag = s(lstResults->topLevelItem(chosen)->text(8));
    lcpart = q(historyResult(mode_, row, chkPart->isChecked(), selectedYear()));
    setRetVal(lcpart);
    release();
}

// --- the menu's history search --------------------------------------------------------

frm_historysearch::frm_historysearch(const framework::ui::FormContext& context, QVariant*)
    : cbaseform(context) {
    setModalForm(true);
    preview = reportPreview(this);
}

bool frm_historysearch::Init() {
    if (!cbaseform::Init() || !app() || !session()) return false;
    QTimer::singleShot(0, this, [this] {
        QVariant mode(QStringLiteral("COUNTER_SALES_TABLE"));
        QVariant answer;
        stepAside([&] { answer = DoForm(context(), QStringLiteral("misc/oe_srch2"), mode); });
        if (answer.typeId() == QMetaType::QString) printAnswer(answer.toString());
        release();
    });
    return true;
}

bool frm_historysearch::printAnswer(const QString& answer) {
    return !reprintSearchAnswer(*session(), companyReprintSettings(*this), answer.toStdString(),
                                Date::today().year(), preview)
                .empty();
}

}  // namespace torq::service::ui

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

frm_oesrch2::frm_oesrch2(const framework::ui::FormContext& context, QVariant* argument)
    : RoSearchScreen(context) {
    // The mode is read here because Init takes the caption, the ticked type, the column heading
    // and the state of the type boxes from it.
    mode_ = historySearchMode(modeArgument(argument));
}

// The widgets must exist before the mode is applied to them, and the set must be chosen before
// firstSearch, because the search context carries it.
bool frm_oesrch2::Init() {
    if (!cbaseform::Init() || !app() || !session()) return false;
    buildLayout();
    fillYearsAndAdvisors(s(app()->globals().gcdealercode));
    setWindowTitle(q(mode_.caption));
    enableKeys(&historyKeyEnabled, mode_);
    // The type boxes are connected to clicked, which setChecked does not send, so ticking them
    // here starts no search.
    tickType(mode_.partsTicked);
    lstResults->headerItem()->setText(2, q(mode_.vinHeading));
    chkCounter->setEnabled(mode_.typeBoxesEnabled);
    chkPart->setEnabled(mode_.typeBoxesEnabled);
    lblProgress->clear();
    set_ = Generation::history();
    firstSearch();
    return true;
}

void frm_oesrch2::buildLayout() {
    QGridLayout* top = nullptr;
    QVBoxLayout* layout = startLayout(top);
    auto* type = new QHBoxLayout;
    type->addWidget(new QLabel("Invoice Type:"));
    chkCounter = new QCheckBox("Counter Sales {Repair Orders}", this);
    chkCounter->setObjectName("chkCounter");
    chkPart = new QCheckBox("Parts Invoices", this);
    chkPart->setObjectName("chkPart");
    // The two boxes act as a pair. A click on this one while parts are ticked gives false, so
    // counter sales are taken. A click that unticks it while parts are not ticked gives true and
    // switches to parts.
    connect(chkCounter, &QCheckBox::clicked, this, [this] { clickType(!chkPart->isChecked()); });
    // The state is read after the click: ticking the box chooses parts, unticking it goes back to
    // counter sales.
    connect(chkPart, &QCheckBox::clicked, this, [this] { clickType(chkPart->isChecked()); });
    type->addWidget(chkCounter);
    type->addWidget(chkPart);
    top->addLayout(type, 4, 0, 1, 4);
    makeSelectors();
    cmbYear->setAccessibleName("Year");
    top->addWidget(new QLabel("SERVICE ADVISOR"), 5, 0);
    top->addWidget(cmbServiceAdvisor, 5, 1);
    top->addWidget(cmbYear, 5, 2);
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

    // Seven widths serve nine columns. The last two, "recnum" and "hist_flag", identify the row,
    // and chooseResult reads them back from columns 7 and 8.
    const int widths[] = {85, 110, 180, 350, 90, 40, 40};
    addResultList(layout,
                  {"RO Number", "Date", "VIN", "Customer Name", "Payment", "G/L?", "Type", "recnum",
                   "hist_flag"},
                  widths);

    connect(Command3, &QPushButton::clicked, this, &frm_oesrch2::displayAll);
    connect(chkNonInventoryPayables, &QCheckBox::clicked, this, &frm_oesrch2::clickPayables);
    connect(cmbServiceAdvisor, &QComboBox::activated, this, [this] { searchrecords(); });
    connect(cmbYear, &QComboBox::activated, this, &frm_oesrch2::chooseYear);
    tickRange(DateRange::Today);
}

// Keeps exactly one of the two boxes ticked. request() relies on this and asks the parts box
// alone.
void frm_oesrch2::tickType(bool parts) {
    chkPart->setChecked(parts);
    chkCounter->setChecked(!parts);
}

// Text that is not a number, such as the blank entry, gives 0, which chooseYear treats as the
// current history.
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
    // The blank entry gives 0 and so does not count as the current year, although both search the
    // same set.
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
    r.advisor = s(cmbServiceAdvisor->value());
    r.parts = chkPart->isChecked();
    r.payablesView = chkNonInventoryPayables->isChecked();
    return r;
}

// The common end of search and displayAll. The rows are stored before showRows, which draws from
// rows_ alone.
void frm_oesrch2::take(const HistorySearchOutcome& o) {
    rows_ = o.rows;
    total_ = o.total;
    lblProgress->clear();
    showRows();
}

void frm_oesrch2::search() {
    lstResults->clear();
    // The controls are read once, so the key shown with the result is the key that was searched.
    const HistorySearchRequest r = request();
    const HistorySearchOutcome o = runHistorySearch(*session(), searchContext(), r);
    showSearched(o.range, r.key);
    take(o);
}

void frm_oesrch2::showRows() {
    lstResults->clear();
    for (const HistorySearchRow& r : rows_) {
        addResultRow({q(r.ro), dateText(r.date), q(r.vin), q(r.first), q(r.paymethod),
                      q(r.glupdate), q(r.type), QString::number(r.recnum), q(r.histFlag)});
    }
    showCount(rows_.size());
}

// The heading and title set here replace those the mode gave in Init, and then the list is
// searched again for the chosen type.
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
    // The request is read after the text is emptied and "All" is ticked, so it carries both. The
    // set is left alone: an archive year chosen before stays the one searched.
    HistorySearchRequest r = request();
    r.displayAll = true;
    take(runHistorySearch(*session(), searchContext(), r));
    focusFirstResult();
}

// Settles the set before searching. With 2024 as the current year, 2024 and the blank entry take
// the current history, 2021 takes its archive set, and a year without a set falls back to the
// current history after a message.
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
        // Setting the index from code does not send activated, so this method is not entered a
        // second time.
        cmbYear->setCurrentIndex(cmbYear->count() - 1);
    }
    search();
}

void frm_oesrch2::sortBy(int column) {
    sortHistoryRows(rows_, column);
    showRows();
}

// An empty list ignores the call, and a list with no selected row answers "EXIT".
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
    // Just the two fields that identify the document are filled, while the rest keep their
    // defaults. The year goes into the answer as well, because it names the set the record number
    // belongs to.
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
    // The search is modal and this form releases itself after it. The zero timer lets Init return
    // first, so that neither happens while the form is still being opened.
    QTimer::singleShot(0, this, [this] {
        QVariant mode(QStringLiteral("COUNTER_SALES_TABLE"));
        QVariant answer;
        stepAside([&] { answer = DoForm(context(), QStringLiteral("misc/oe_srch2"), mode); });
        // An answer that is not text prints nothing. "EXIT" is text and is passed on, and
        // printAnswer then returns false for it.
        if (answer.typeId() == QMetaType::QString) printAnswer(answer.toString());
        release();
    });
    return true;
}

// Prints through the preview member, so replacing that member redirects the copy. An empty result
// means that nothing was printed.
bool frm_historysearch::printAnswer(const QString& answer) {
    return !reprintSearchAnswer(*session(), companyReprintSettings(*this), answer.toStdString(),
                                Date::today().year(), preview)
                .empty();
}

}  // namespace torq::service::ui

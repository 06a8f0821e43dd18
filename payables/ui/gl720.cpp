#include "payables/ui/gl720.h"

#include <QGridLayout>
#include <QTableView>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payables/ui/cheque_list.h"
#include "payables/ui/gl730.h"

namespace torq::payables::ui {

namespace {

using framework::ui::ccommandbutton;
using framework::ui::clabel;

ValueSettings datesOf(framework::ui::cbaseform& form) {
    return ValueSettings{
        false, true, form.session() ? form.session()->settings().dateFormat : DateFormat::American};
}

// The three sort buttons, each beside its label, in a row of `grid`.
void addSortButtons(framework::ui::cbaseform* form, QGridLayout* grid, int row,
                    const std::function<void(cheques::ChequeOrder)>& sort) {
    const std::pair<const char*, cheques::ChequeOrder> sorts[] = {
        {"By PAYABLE TO {SUPPLIER CODE}", cheques::ChequeOrder::Supplier},
        {"By CHECK NO.", cheques::ChequeOrder::Number},
        {"By CHECK DATE", cheques::ChequeOrder::Date}};
    int column = 0;
    for (const auto& [caption, order] : sorts) {
        auto* button = new ccommandbutton("Sort", form);
        button->setObjectName(QString("cmdSort%1").arg(column / 2 + 1));
        button->setAccessibleName(QString("Sort ") + caption);
        auto* label = new clabel(caption, form);
        label->setBuddy(button);
        grid->addWidget(button, row, column++);
        grid->addWidget(label, row, column++);
        const cheques::ChequeOrder o = order;
        QObject::connect(button, &QPushButton::clicked, form, [sort, o] { sort(o); });
    }
}

}  // namespace

// --- misc/gl720 --------------------------------------------------------------

gl720::gl720(const framework::ui::FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("History Payable Checks");
    setRetVal(QString());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new clabel("Search Function to Verify Payable To and Address of Printed Checks", this));
    layout->addWidget(new clabel("(System will SEARCH for any Character Expression)", this));
    auto* keyRow = new QHBoxLayout;
    auto* keyLabel = new clabel("Key", this);
    keyBox_ = new framework::ui::ctextbox(this);
    keyBox_->setObjectName("txtSearchKey");
    keyBox_->setMaxLength(40);
    keyLabel->setBuddy(keyBox_);
    keyRow->addWidget(keyLabel);
    keyRow->addWidget(keyBox_, 1);
    layout->addLayout(keyRow);
    connect(keyBox_, &QLineEdit::returnPressed, this, [this] { search(); });
    auto* sorts = new QGridLayout;
    addSortButtons(this, sorts, 0, [this](cheques::ChequeOrder o) { sortBy(o); });
    layout->addLayout(sorts);
    model_ = new ChequeListModel(this, ValueSettings{});
    view_ = chequeListView(this, model_, "grdChecks");
    layout->addWidget(view_, 1);
    connect(view_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { choose(i.row()); });
    view_->installEventFilter(this);
    resize(760, 560);
}

bool gl720::Init() {
    if (!cbaseform::Init()) return false;
    model_->setSettings(datesOf(*this));
    load_details();
    keyBox_->setFocus();
    return true;
}

void gl720::load_details() {
    if (!session() || !app()) return;
    const auto& g = app()->globals();
    const cheques::PayrollView view{g.companyHas(100), g.userMay(121),
                                    framework::isSupervisor(g.gcid)};
    const std::string company = g.gcdealercode.toStdString();
    db::Session* data = session();
    model_->setWindowReader(
        [data, company, order = order_, key = key_, view](const cheques::ChequeListRow* last,
                                                          int n) {
            return cheques::currentYearChequesAfter(*data, company, order, key, view, last, n);
        },
        kWindowRows);
    if (model_->rowCount() > 0) view_->selectRow(0);
}

void gl720::sortBy(cheques::ChequeOrder order) {
    order_ = order;
    load_details();
}

void gl720::search() {
    key_ = keyBox_->text().toStdString();
    load_details();
    keyBox_->setFocus();
}

void gl720::choose(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const long long recno = model_->rows()[static_cast<size_t>(row)].recno;
    if (recno == 0) return;  // a masked payroll cheque
    reprintCheque(*this, recno, destinations);
}

bool gl720::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && isEnterKey(event)) {
        choose(view_->currentIndex().row());
        return true;
    }
    return cbaseform::eventFilter(watched, event);
}

// --- misc/pa710 --------------------------------------------------------------

pa710::pa710(const framework::ui::FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("Payable Checks");
    setRetVal(QString());
    if (argument && argument->typeId() == QMetaType::QString) lcfilter = argument->toString();
    auto* layout = new QVBoxLayout(this);
    auto* sorts = new QGridLayout;
    addSortButtons(this, sorts, 0, [this](cheques::ChequeOrder o) { sortBy(o); });
    layout->addLayout(sorts);
    const std::pair<const char*, ChequeListModel**> lists[] = {
        {"Current Checks Pending for Printing", &pending_},
        {"History Checks Printed {Current Year}", &current_},
        {"History Checks Printed {Previous Years}", &earlier_}};
    int n = 0;
    for (const auto& [caption, model] : lists) {
        auto* label = new clabel(caption, this);
        *model = new ChequeListModel(this, ValueSettings{});
        QTableView* view = chequeListView(this, *model, QString("grdChecks%1").arg(++n));
        label->setBuddy(view);
        layout->addWidget(label);
        layout->addWidget(view, 1);
        if (n == 2) currentView_ = view;
    }
    connect(currentView_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { choose(i.row()); });
    currentView_->installEventFilter(this);
    resize(760, 640);
}

bool pa710::Init() {
    if (!cbaseform::Init()) return false;
    for (ChequeListModel* m : {pending_, current_, earlier_}) m->setSettings(datesOf(*this));
    load_details();
    return true;
}

void pa710::load_details() {
    if (!session() || !app()) return;
    cheques::SupplierCheques lists = cheques::supplierCheques(
        *session(), app()->globals().gcdealercode.toStdString(), lcfilter.toStdString(), order_);
    pending_->setRows(std::move(lists.pending));
    current_->setRows(std::move(lists.currentYear));
    earlier_->setRows(std::move(lists.earlierYears));
}

void pa710::sortBy(cheques::ChequeOrder order) {
    order_ = order;
    load_details();
}

void pa710::choose(int row) {
    if (row < 0 || row >= current_->rowCount()) return;
    reprintCheque(*this, current_->rows()[static_cast<size_t>(row)].recno, destinations);
}

bool pa710::eventFilter(QObject* watched, QEvent* event) {
    if (watched == currentView_ && isEnterKey(event)) {
        choose(currentView_->currentIndex().row());
        return true;
    }
    return cbaseform::eventFilter(watched, event);
}

void registerChequeHistoryForms(framework::ui::FormRegistry& forms) {
    forms.add<gl720>("misc/gl720");
    forms.add<pa710>("misc/pa710");
    // As the supplier inquiry's cheques button opens it, on the supplier's code.
    forms.opening("misc/pa710", {"misc/pa1_frm: a supplier", [](const framework::ui::FormContext& c) {
                      return framework::ui::firstRowText(c, "su001", "SU001A", "su101");
                  }});
    forms.add<gl730>("misc/gl730");
}

}  // namespace torq::payables::ui

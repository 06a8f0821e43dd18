#include "payables/ui/gl730.h"

#include <QTableView>
#include <QVBoxLayout>

#include "cheques/cheque_history.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "payables/delete_cheque.h"
#include "payables/ui/cheque_list.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::payables::ui {

namespace mb = framework::mb;

gl730::gl730(const framework::ui::FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("History Payable Checks");
    setRetVal(QString());
    auto* layout = new QVBoxLayout(this);
    model_ = new ChequeListModel(this, ValueSettings{});
    view_ = chequeListView(this, model_, "grdChecks");
    layout->addWidget(view_, 1);
    connect(view_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { choose(i.row()); });
    view_->installEventFilter(this);
    // The list has no buttons: the status bar says how a cheque is chosen.
    setStatusHint(kChooseHint);
    resize(760, 520);
}

bool gl730::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && isEnterKey(event)) {
        choose(view_->currentIndex().row());
        return true;
    }
    return cbaseform::eventFilter(watched, event);
}

bool gl730::Init() {
    if (!cbaseform::Init()) return false;
    model_->setSettings(ValueSettings{false, true, session()->settings().dateFormat});
    load_details();
    view_->setFocus();
    return true;
}

void gl730::load_details() {
    if (!session() || !app()) return;
    const auto& g = app()->globals();
    // The user "SUPERVISOR" has no exception here.
    const cheques::PayrollView view{g.companyHas(100), g.userMay(121), false};
    const std::string company = g.gcdealercode.toStdString();
    db::Session* data = session();
    model_->setWindowReader(
        [data, company, view](const cheques::ChequeListRow* last, int n) {
            return cheques::chequesByNumberAfter(*data, company, last, n, view);
        },
        kWindowRows);
    if (model_->rowCount() > 0) view_->selectRow(0);
}

void gl730::choose(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const long long recno = model_->rows()[static_cast<size_t>(row)].recno;
    if (recno == 0) return;  // a masked payroll cheque
    const auto& g = app()->globals();
    const std::string company = g.gcdealercode.toStdString();
    const std::optional<HistoryCheque> cheque = history_cheque(*session(), company, recno);
    if (!cheque) return;
    const int question = mb::kYesNo + mb::kExclamation + mb::kDefaultSecond;
    if (messages().messageBox("ARE YOU SURE YOU WANT TO DELETE?", question, "Warning") !=
        mb::kAnswerYes)
        return;
    if (!cheque_batch_year(*session(), company, cheque->batch)) return;
    DeleteChequeRequest request;
    request.company = company;
    request.user = std::string(utf8::trim(g.gcid.toStdString()));
    request.cheque = *cheque;
    request.asVoid =
        messages().messageBox(toQt(voidQuestion(*cheque)), question, "Warning") == mb::kAnswerYes;
    DeleteChequeResult result;
    try {
        result = deletecheque(*session(), request);
    } catch (const std::exception& e) {
        messages().messageBox(toQt(e.what()), mb::kOk + mb::kStop, "Warning");
        load_details();
        return;
    }
    for (const ledger::LedgerMessage& m : result.refusals)
        messages().messageBox(toQt(m.text), mb::kOk + m.icon, toQt(m.title));
    note(toQt(deleteChequeSummary(request, result)));
    if (!result.done) {
        load_details();
        return;
    }
    release();
}

}  // namespace torq::payables::ui

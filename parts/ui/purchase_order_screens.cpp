// The screens of the purchase-order reports.
#include "parts/ui/purchase_order_screens.h"

#include <QGridLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "parts/journal_print.h"
#include "parts/ui/screen_controls.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "ledger/ui/box_values.h"
#include "ledger/ui/report_panel.h"
#include "shell/fmt_date.h"

namespace torq::parts::ui {

using namespace framework::ui;

namespace {

ctextbox* dateBox(QWidget* parent, const char* name, const char* caption) {
    auto* b = new ctextbox(parent);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    b->setValueType(Type::Date);
    b->setCentury(true);
    return b;
}

// "From" and "To" (`Label5`, `Label6`) with the date boxes `txtStart` and
// `txtEnd` of the current month, in row `row` of `grid`.
void addDateRow(QWidget* parent, QGridLayout* grid, int row, ctextbox*& start, ctextbox*& end) {
    start = dateBox(parent, "txtStart", "From");
    end = dateBox(parent, "txtEnd", "To");
    auto* from = new clabel("From", parent);
    from->setObjectName("Label5");
    auto* to = new clabel("To", parent);
    to->setObjectName("Label6");
    grid->addWidget(from, row, 0);
    grid->addWidget(start, row, 1);
    grid->addWidget(to, row, 2);
    grid->addWidget(end, row, 3);
}

}  // namespace

// --- the register ------------------------------------------------------------------

PurchaseOrderRegisterScreen::PurchaseOrderRegisterScreen(const FormContext& context)
    : PartsReportScreen(context, "misc/part57") {
    QGridLayout* grid = ownGrid();
    const auto label = [&](const char* text, const char* name) {
        auto* l = new clabel(text, this);
        l->setObjectName(name);
        return l;
    };
    grid->addWidget(label("Current Purchase Orders", "Label3"), 0, 0, 1, 4);
    const std::vector<OrderType>& types = orderTypes();
    for (size_t i = 0; i < Check.size(); ++i) {
        Check[i] = new ccheckbox(types[i].caption, this);
        Check[i]->setObjectName(QString("Check%1").arg(i + 2));
        grid->addWidget(Check[i], 1 + int(i) / 2, int(i % 2) * 2, 1, 2);
        connect(Check[i], &QCheckBox::clicked, this, [this](bool on) {
            if (on) typeClicked();
        });
    }
    grid->addWidget(label("Sort By:", "Label7"), 5, 0, 1, 4);
    Check1A = new ccheckbox("Supplier", this);
    Check1A->setObjectName("Check1A");
    Check1B = new ccheckbox("Part No.", this);
    Check1B->setObjectName("Check1B");
    grid->addWidget(Check1A, 6, 0, 1, 2);
    grid->addWidget(Check1B, 6, 2, 1, 2);
    connect(Check1A, &QCheckBox::clicked, this, [this](bool on) {
        if (on) supplierClicked();
    });
    connect(Check1B, &QCheckBox::clicked, this, [this](bool on) {
        if (on) partClicked();
    });
    grid->addWidget(label("History Purchase Receipts", "Label4"), 7, 0, 1, 4);
    addDateRow(this, grid, 8, txtStart, txtEnd);
    const std::vector<ReceiptsType>& journal = receiptsTypes();
    for (size_t i = 0; i < Journal.size(); ++i) {
        Journal[i] = new ccheckbox(journal[i].caption, this);
        Journal[i]->setObjectName(QString("Check%1").arg(i + 10));
        grid->addWidget(Journal[i], 9 + int(i) / 2, int(i % 2) * 2, 1, 2);
        connect(Journal[i], &QCheckBox::clicked, this, [this](bool on) {
            if (on) journalClicked();
        });
    }
    cmdAnalysis = button(this, "Analysis", "cmdAnalysis");
    keepOutOfTabOrder(cmdAnalysis);  // not a tab stop
    grid->addWidget(cmdAnalysis, 11, 3);
    connect(cmdAnalysis, &QPushButton::clicked, this, [this] { analysis(); });
    finishLayout();
}

bool PurchaseOrderRegisterScreen::Init() {
    if (!PartsReportScreen::Init()) return false;
    for (ccheckbox* b : Check) b->setChecked(true);
    for (ccheckbox* b : Journal) b->setChecked(false);
    Check1A->setChecked(false);
    Check1B->setChecked(false);
    const Date today = Date::today();
    txtStart->setValue(Value::date(shell::fmt_date(0, today)));
    txtEnd->setValue(Value::date(shell::fmt_date(1, today)));
    supplier_ = part_ = "EXIT";
    return true;
}

void PurchaseOrderRegisterScreen::typeClicked() {
    for (ccheckbox* b : Journal) b->setChecked(false);
}

void PurchaseOrderRegisterScreen::journalClicked() {
    Check1A->setChecked(false);
    Check1B->setChecked(false);
    for (ccheckbox* b : Check) b->setChecked(false);
}

void PurchaseOrderRegisterScreen::supplierClicked() {
    Check1B->setChecked(false);
    QVariant chosen;
    stepAside([&] {
        QVariant mode(QString("PO_REGISTER"));
        chosen = DoForm(context(), "su_srch", mode);
    });
    const QString picked = chosen.typeId() == QMetaType::QString ? chosen.toString().trimmed() : "";
    supplier_ = picked.isEmpty() ? QString("EXIT") : picked;
}

void PurchaseOrderRegisterScreen::partClicked() {
    Check1A->setChecked(false);
    QVariant chosen;
    stepAside([&] {
        QVariant mode(QString("PARTS_FIND"));
        chosen = DoForm(context(), "misc/partsrch", mode);
    });
    const QString result = chosen.typeId() == QMetaType::QString ? chosen.toString() : QString();
    part_ = "EXIT";
    if (result.isEmpty() || result == "EXIT") return;
    bool ok = false;
    const long long recno = result.mid(1, 10).trimmed().toLongLong(&ok);
    if (!ok || recno < 1) return;
    db::Session& data = *session();
    db::Cursor& parts = data.use("pt001", "part57_pick");
    if (recno <= parts.recordCount()) {
        parts.go(recno);
        part_ = toQt(parts.text("pt101"));
    }
    data.close("part57_pick");
}

void PurchaseOrderRegisterScreen::analysis() {
    framework::capplication* application = app();
    if (!application) return;
    const framework::AppGlobals& g = application->globals();
    if (!framework::isSupervisor(g.gcid) && !g.userMay(40)) return;
    stepAside([this] {
        while (DoForm(context(), "misc/GL206pt").toBool()) {
        }
    });
}

bool PurchaseOrderRegisterScreen::anyJournalBox() const {
    for (ccheckbox* b : Journal)
        if (b->isChecked()) return true;
    return false;
}

bool PurchaseOrderRegisterScreen::guard() const {
    if (anyJournalBox())
        return !ledger::ui::boxDate(txtStart).isEmpty() && !ledger::ui::boxDate(txtEnd).isEmpty();
    for (ccheckbox* b : Check)
        if (b->isChecked()) return true;
    return false;
}

ReportRun PurchaseOrderRegisterScreen::runProcedure(framework::RunProgress& progress) {
    const PartsReportRequest shared = request();
    if (anyJournalBox()) {
        std::vector<std::string> types;
        for (size_t i = 0; i < Journal.size(); ++i)
            if (Journal[i]->isChecked()) types.push_back(receiptsTypes()[i].code);
        const std::optional<long long> rows =
            receiptsReport(*session(), shared.company, types, ledger::ui::boxDate(txtStart),
                           ledger::ui::boxDate(txtEnd),
                           {shared.heading.dealerName, shared.heading.address}, &progress);
        if (!rows) {
            ReportRun stopped = stoppedRun("BATCH_RPT", "PART52B");
            stopped.note =
                "Cancelled: " + framework::RunProgress::count(progress.completed()).toStdString() +
                " journal rows read; nothing was printed.";
            return stopped;
        }
        return {false, *rows, "BATCH_RPT", "PART52B"};
    }
    RegisterRequest r;
    r.company = shared.company;
    r.heading = shared.heading;
    for (size_t i = 0; i < Check.size(); ++i)
        if (Check[i]->isChecked()) r.types.push_back(orderTypes()[i].code);
    r.sort = Check1A->isChecked()   ? RegisterSort::Supplier
             : Check1B->isChecked() ? RegisterSort::PartNumber
                                    : RegisterSort::Order;
    r.supplier = toStd(supplier_);
    r.partNumber = toStd(part_);
    return part57(*session(), r, &progress);
}

// --- the exception report ------------------------------------------------------------

ExceptionReportScreen::ExceptionReportScreen(const FormContext& context)
    : PartsReportScreen(context, "misc/part81") {
    QGridLayout* grid = ownGrid();
    const char* const headings[2] = {"Current Purchase Orders", "History Purchase Orders"};
    for (int group = 0; group < 2; ++group) {
        auto* heading = new clabel(headings[group], this);
        heading->setObjectName(group == 0 ? "Label3" : "Label4");
        grid->addWidget(heading, 0, group * 2, 1, 2);
        for (int i = 0; i < 3; ++i) {
            const int n = group * 3 + i;
            const OrderException kind = OrderException(n + 1);
            Check[size_t(n)] = new ccheckbox(exceptionCaption(kind), this);
            Check[size_t(n)]->setObjectName(QString("Check%1").arg(n + 1));
            // The two groups share their captions: the names say which orders.
            Check[size_t(n)]->setAccessibleName(QString("%1 (%2)").arg(
                exceptionCaption(kind), group == 0 ? "current orders" : "history orders"));
            grid->addWidget(Check[size_t(n)], 1 + i, group * 2, 1, 2);
        }
    }
    ledger::ui::makeAtMostOneOf(this, {Check[0], Check[1], Check[2], Check[3], Check[4], Check[5]});
    addDateRow(this, grid, 4, txtStart, txtEnd);
    finishLayout();
}

bool ExceptionReportScreen::Init() {
    if (!PartsReportScreen::Init()) return false;
    for (ccheckbox* b : Check) b->setChecked(false);
    const Date today = Date::today();
    txtStart->setValue(Value::date(shell::fmt_date(0, today)));
    txtEnd->setValue(Value::date(shell::fmt_date(1, today)));
    return true;
}

std::optional<OrderException> ExceptionReportScreen::kind() const {
    for (size_t i = 0; i < Check.size(); ++i)
        if (Check[i]->isChecked()) return OrderException(int(i) + 1);
    return std::nullopt;
}

bool ExceptionReportScreen::guard() const {
    const std::optional<OrderException> chosen = kind();
    if (!chosen) return false;
    if (!isHistory(*chosen)) return true;
    const Date from = ledger::ui::boxDate(txtStart), to = ledger::ui::boxDate(txtEnd);
    return !from.isEmpty() && !to.isEmpty() && from <= to;
}

ReportRun ExceptionReportScreen::runProcedure(framework::RunProgress& progress) {
    const PartsReportRequest shared = request();
    ExceptionRequest r;
    r.company = shared.company;
    r.heading = shared.heading;
    r.kind = kind().value_or(OrderException::CurrentRepairOrder);
    r.from = ledger::ui::boxDate(txtStart);
    r.to = ledger::ui::boxDate(txtEnd);
    return part81(*session(), r, &progress);
}

}  // namespace torq::parts::ui

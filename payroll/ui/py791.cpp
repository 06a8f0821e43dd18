// The history edit: the amounts of a posted history row, its totals, and
// the save of what was typed.
#include "payroll/ui/py791.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QVariantList>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/ui/py721.h"
#include "payroll/payroll_tables.h"
#include "payroll/ui/pay_run_layout.h"
#include "payroll/ui/payroll_rights.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using namespace framework::ui;
namespace mb = framework::mb;

const char* const kDropHistoryQuestion = "DISCARD THE AMOUNTS TYPED IN THE PAYROLL HISTORY?";

namespace {

// One row of a group: the caption, the history field of its box, and the
// box beside it with its own caption (the second pension plans, the second
// the employer's health-fund share). "H0" to "H3" are the hour
// amounts, "TG", "TD" and "TN" the totals.
struct BoxRow {
    const char* caption;
    const char* field;
    const char* besideCaption = nullptr;
    const char* besideField = nullptr;
    const char* besideName = nullptr;  // the beside box's name when it has no caption
};

const std::vector<BoxRow>& earningsRows() {
    static const std::vector<BoxRow> rows = {
        {"1.0 x $", "H0"},          {"1.5 x $", "H1"},        {"2.0 x $", "H2"},
        {"2.5 x $", "H3"},          {"Vacation $", "py544"},  {"Holiday $", "py545"},
        {"Commission $", "py506"},  {"Taxable Benefit $", "py546"}, {"Bonus $", "py547"},
        {"Other $", "py507"},       {"Advance $", "py584"},   {"Gross Earnings $", "TG"}};
    return rows;
}

const std::vector<BoxRow>& deductionRows() {
    static const std::vector<BoxRow> rows = {
        {"Federal Income Taxe $", "py539"},
        {"Provincial Income Taxe $", "py540"},
        {"Federal Pension Plan $", "py536", "+", "py585", "Second Federal Pension Plan"},
        {"Provincial Pension Plan $", "py537", "+", "py586", "Second Provincial Pension Plan"},
        {"Employment Insurance $", "py535"},
        {"Provincial Health $", "py538"},
        {"Parental Insurance Plan $", "py579"},
        {"Union Fees $", "py526"},
        {"Insurance $", "py527"},
        {"Insurance Plan", "py528"},
        {"Federal Extra $", "py529"},
        {"Provincial Extra $", "py530"},
        {"RRSP $", "py531"},
        {"Donations $", "py532"},
        {"Savings Bonds $", "py533"},
        {"Health Fund $", "py534", "", "py582", "Employer Share of the Health Fund"},
        {"Deductions $", "py541"},
        {"Garnisheed $", "py549"},
        {"Other $", "py550"},
        {"Employee Stock $\nPurchase Plan", "py577"},
        {"Advance $\nDEDUCT", "py580"},
        {"Less Deductions $", "TD"},
        {"Net Pay $", "TN"}};
    return rows;
}

const std::vector<BoxRow>& benefitRows() {
    static const std::vector<BoxRow> rows = {{"Federal $", "py521"},
                                             {"Provincial $", "py522"},
                                             {"Automobile $", "py523"},
                                             {"Insurance $", "py524"},
                                             {"Other Taxable Benefits $", "py525"}};
    return rows;
}

QString plainName(const char* caption) {
    QString name = QString::fromUtf8(caption).replace('\n', ' ').remove('$').simplified();
    return name;
}

void showAmount(ctextbox* box, const Decimal& amount) {
    box->setValue(Value::numeric(amount.rounded(2)));
}

}  // namespace

py791frm::py791frm(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("py791frm");
    const char* heading = "Modify Payroll File {History}";
    setWindowTitle(heading);
    setStatusHint(heading);
    const QVariantList given =
        argument && argument->typeId() == QMetaType::QVariantList ? argument->toList() : QVariantList();
    const auto text = [&](int i, const char* fallback) {
        if (i < given.size() && given[i].typeId() == QMetaType::QString)
            return given[i].toString().toStdString();
        return std::string(fallback);
    };
    choice_.payrollNumber = text(0, "No-PayrollFileNo");
    choice_.registerNumber = text(1, "No-PayrollRegisterNo");
    choice_.employee = text(2, "No-EmployeeNo");

    auto* title = headingLabel(this, heading);
    lblRegister = new clabel("", this);
    lblRegister->setObjectName("lblRegister");
    lblEmployee = new clabel("", this);
    lblEmployee->setObjectName("lblEmployee");

    // The boxes are made in reading order, which is the Tab order.
    const auto box = [this](const QString& name, bool editable) {
        auto* b = new ctextbox(this);
        b->setAccessibleName(name);
        b->setValueType(Type::Numeric, kMoneyWidth, 2);
        fitToMask(b);
        if (!editable) {
            b->setReadOnly(true);
            b->setFocusPolicy(Qt::ClickFocus);
        } else {
            b->valid = [this](ctextbox&) {
                recalc_totals();
                return true;
            };
        }
        return b;
    };
    const auto place = [&](const char* field, const QString& name) {
        const std::string f = field;
        ctextbox* b = nullptr;
        if (f[0] == 'H') {
            b = hours[size_t(f[1] - '0')] = box(name, false);
        } else if (f == "TG") {
            b = txtGross = box(name, false);
        } else if (f == "TD") {
            b = txtDeductions = box(name, false);
        } else if (f == "TN") {
            b = txtNet = box(name, false);
        } else {
            b = amounts[size_t(historyAmountIndex(f))] = box(name, true);
        }
        b->setObjectName(QString("txt") + field);
        return b;
    };
    // A group's rows from `wrapAt` on go on in a second column of their own,
    // read after the first: the deductions are too many for one column to
    // fit a 1024 x 768 screen.
    const auto group = [&](const char* caption, const std::vector<BoxRow>& rows, int columns,
                           size_t wrapAt) {
        auto* g = new QGroupBox(caption, this);
        auto* grid = new QGridLayout(g);
        grid->setVerticalSpacing(2);
        for (size_t i = 0; i < rows.size(); ++i) {
            const BoxRow& r = rows[i];
            const int row = int(i < wrapAt ? i : i - wrapAt);
            const int at = i < wrapAt ? 0 : columns + 1;
            grid->addWidget(new clabel(r.caption, this), row, at);
            grid->addWidget(place(r.field, plainName(r.caption)), row, at + 1);
            if (!r.besideField) continue;
            grid->addWidget(new clabel(r.besideCaption, this), row, at + 2);
            grid->addWidget(place(r.besideField, r.besideName), row, at + 3);
        }
        if (wrapAt < rows.size()) grid->setColumnMinimumWidth(columns, 12);
        grid->setColumnStretch(wrapAt < rows.size() ? 2 * columns + 1 : columns, 1);
        return g;
    };
    QGroupBox* earnings = group("Earnings", earningsRows(), 2, earningsRows().size());
    QGroupBox* deductions = group("Deductions", deductionRows(), 4, 12);
    QGroupBox* benefits = group("Taxable Benefits", benefitRows(), 2, benefitRows().size());
    // Wrapped within the column, no wider than the boxes above it.
    auto* manual = new clabel("(Manual Adjustment of T4s Required at Year-End)", this);
    wrapAt(manual, 200);
    benefits->layout()->addWidget(manual);

    cmdSave = new ccommandbutton("Save", this);
    cmdSave->setObjectName("cmdSave");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");

    auto* l = new QVBoxLayout(this);
    l->addWidget(title);
    auto* heads = new QHBoxLayout;
    heads->addWidget(lblRegister);
    heads->addSpacing(24);
    heads->addWidget(lblEmployee, 1);
    l->addLayout(heads);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(earnings);
    left->addWidget(benefits);
    left->addStretch();
    columns->addLayout(left);
    columns->addWidget(deductions, 1);
    l->addLayout(columns);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    l->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
}

bool py791frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Modify Payroll File {History}"))) return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    choice_.company = utf8::trimmed(application->globals().gcdealercode.toStdString());
    opened_ = readHistoryEdit(*session(), choice_);
    lblRegister->setCaption("Payroll Register No.: " + toQt(utf8::trimmed(choice_.registerNumber)));
    QString employee = "Employee Number: (" + toQt(choice_.employee) + ")";
    if (!opened_.employeeName.empty()) employee += " " + toQt(opened_.employeeName);
    lblEmployee->setCaption(employee);
    for (size_t i = 0; i < amounts.size(); ++i) showAmount(amounts[i], opened_.amounts[i]);
    for (size_t i = 0; i < hours.size(); ++i) showAmount(hours[i], opened_.hourAmounts[i]);
    recalc_totals();
    cmdSave->setEnabled(opened_.found);
    watchEdits();
    return true;
}

bool py791frm::QueryUnload() {
    return isReleased() || mayDropEdits(QString::fromLatin1(kDropHistoryQuestion));
}

void py791frm::recalc_totals() {
    HistoryAmounts typed{};
    for (size_t i = 0; i < amounts.size(); ++i) {
        const std::optional<Value> v = amounts[i]->value();
        typed[i] = v && v->isNumber() ? v->asDecimal() : Decimal();
    }
    const HistoryTotals t = payroll::recalc_totals(typed, opened_.hourAmounts);
    showAmount(txtGross, t.gross);
    showAmount(txtDeductions, t.deductions);
    showAmount(txtNet, t.net);
}

void py791frm::save() {
    if (!opened_.found) return;
    HistoryAmounts typed{};
    for (size_t i = 0; i < amounts.size(); ++i) {
        const std::optional<Value> v = amounts[i]->value();
        if (!v || !v->isNumber()) {
            // A box the user has not left yet says why it refuses.
            amounts[i]->setFocus();
            amounts[i]->validate();
            return;
        }
        typed[i] = v->asDecimal();
    }
    // A pay already paid: its history keeps what the cheque or deposit
    // paid unless the user says the net pay is meant to change.
    const std::string question = paidNetChangeQuestion(opened_, typed);
    if (!question.empty() &&
        messages().messageBox(toQt(question), mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              windowTitle()) != mb::kAnswerYes) {
        note("Nothing was saved: the net pay stays " + toQt(opened_.historyNet.toString(2)) +
             ", as paid by " + toQt(opened_.paidBy) + ".");
        return;
    }
    const framework::AppGlobals& g = app()->globals();
    const HistorySaveResult r =
        saveHistoryEdit(*session(), choice_, opened_, typed, g.gcid.trimmed().toStdString(),
                        today(), !question.empty());
    if (!r.saved) {
        messages().messageBox(toQt(r.message), mb::kOk | mb::kStop, "Warning");
        note(toQt(r.message));
        return;
    }
    const QString who = "(" + toQt(choice_.employee) + ")" +
                        (opened_.employeeName.empty() ? "" : " " + toQt(opened_.employeeName));
    if (r.changed.empty()) {
        keepNote("Payroll history of " + who + " unchanged: no amount was changed.");
    } else {
        QStringList changes;
        for (const auto& c : r.changed) {
            const int i = historyAmountIndex(c.name);
            changes << amounts[size_t(i)]->accessibleName() + " " + toQt(c.prior) + " to " +
                           toQt(c.current);
        }
        messages().messageBox(QString::fromLatin1(kJournalEntryNote), mb::kOk | mb::kInformation,
                              windowTitle());
        keepNote("Payroll history of " + who + " saved: " + changes.join(", ") + "; net pay " +
                 toQt(r.net.toString(2)) + ".");
    }
    stopWatchingEdits();
    release();
}

void py791frm::cancel() {
    if (!mayDropEdits(QString::fromLatin1(kDropHistoryQuestion))) return;
    stopWatchingEdits();
    release();
}

void registerPy791Form(FormRegistry& registry) {
    registry.add<py791frm>("misc/py791");
    // As the history chooser opens it: a payroll file's number, its
    // register number and an employee of it.
    registry.opening("misc/py791", {"misc/py790: an employee's pay", [](const FormContext& c) {
                         const auto line = firstPayrollLine(c);
                         if (!line) return std::optional<QVariant>();
                         return std::optional<QVariant>(
                             QVariantList{line->number, line->registerNumber, line->employee});
                     }});
}

}  // namespace torq::payroll::ui

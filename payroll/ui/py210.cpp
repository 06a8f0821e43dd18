// The payroll G/L integration accounts screen.
#include "payroll/ui/py210.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <iterator>
#include <memory>
#include <optional>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/manager_right.h"
#include "ledger/account_rules.h"
#include "platform/value/qt_text.h"
#include "shell/screen_registry.h"

namespace torq::payroll::ui {

using framework::ui::ccombobox;
using framework::ui::ccommandbutton;
using framework::ui::clabel;

const char* const kDropAccountsQuestion =
    "DISCARD THE CHANGES MADE TO THE G/L INTEGRATION ACCOUNTS?";

namespace {

// The rows of one drop-down: "code  name" shown and the code bound, the
// blank entry last; a stored code the list does not hold comes first,
// marked, so that it shows and a save keeps it.
QList<QStringList> rowsOf(const std::vector<AccountChoice>& list, const std::string& stored) {
    QList<QStringList> rows;
    bool listed = stored.empty();
    for (const AccountChoice& a : list) {
        const QString code = toQt(a.code).trimmed();
        if (code.isEmpty()) {
            rows << QStringList{QString(), QString()};
            continue;
        }
        if (code == toQt(stored)) listed = true;
        rows << QStringList{toQt(a.code + "  " + a.name).trimmed(), code};
    }
    if (!listed) rows.prepend(QStringList{toQt(stored) + " (not listed)", toQt(stored)});
    return rows;
}

// The row of `choice` as rowsOf shows it.
QStringList rowOf(const AccountChoice& choice) {
    const QString code = toQt(choice.code).trimmed();
    if (code.isEmpty()) return {QString(), QString()};
    return {toQt(choice.code + "  " + choice.name).trimmed(), code};
}

}  // namespace

py210::py210(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setObjectName("py210");
    setModalForm(true);
    lUseFormNumbers = false;
    setWindowTitle(toQt(payrollAccountsScreen().caption));
    if (argument && argument->canConvert<QString>()) openOn_ = argument->toString().toStdString();
}

bool py210::Init() {
    if (!cbaseform::Init() || !session() || !app()) return false;
    company_ = app()->globals().gcdealercode.toStdString();
    const auto stored = openPayrollAccounts(*session(), company_);
    // The chart is read once, when the first drop-down opens; until then
    // each box holds its stored account alone, found by its code.
    using Lists = std::array<std::vector<AccountChoice>, 5>;
    const auto lists = std::make_shared<std::optional<Lists>>();
    db::Session* data = session();
    const std::string company = company_;

    auto* outer = new QVBoxLayout(this);
    // With no account in the chart every list would open empty: the screen
    // says where accounts are made instead.
    const bool chartEmpty = !ledger::companyHasAccounts(*session(), company_);
    if (chartEmpty) {
        auto* empty = new clabel(QString::fromUtf8(ledger::kEmptyChartMessage), this);
        empty->setObjectName("lblEmptyChart");
        empty->setWordWrap(true);
        outer->addWidget(empty);
    }
    auto* grid = new QGridLayout;
    const auto& fields = payrollAccountFields();
    // Two columns: the deductions' accounts on the left (py601 to py612);
    // on the right the rest, then the six accrued-payroll accounts (the
    // default one and Department-A to -E) under their heading.
    const int right[] = {12, 13, 15, 16, 17, 18, -1, 14, 19, 20, 21, 22, 23};
    const auto place = [&](int n, int row, int column) {
        auto* picker = new ccombobox(this);
        picker->setObjectName(QStringLiteral("cbo") + fields[n].field);
        picker->setEditable(false);
        picker->setColumnCount(1);
        picker->boundColumn = 2;
        // Wide enough for a code and most of a name beside it, so that the
        // two columns fit a 1024 x 768 screen; the open list shows them whole.
        picker->setMinimumContentsLength(22);
        picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        const AccountKind kind = fields[n].kind;
        const std::string code = stored[n];
        ccombobox::RowReader reader;
        reader.all = [data, company, lists, kind, code] {
            if (!*lists) *lists = payrollAccountLists(*data, company);
            return rowsOf(listOf(**lists, kind), code);
        };
        reader.one = [data, company, kind, code](const QString& bound) -> std::optional<QStringList> {
            if (const auto choice = payrollAccountChoice(*data, company, kind, bound.toStdString()))
                return rowOf(*choice);
            if (bound == toQt(code)) return QStringList{toQt(code) + " (not listed)", toQt(code)};
            return std::nullopt;
        };
        picker->setRowReader(reader);
        picker->setValue(toQt(stored[n]));
        picker->setEnabled(!chartEmpty);
        connect(picker, &QComboBox::activated, this, [this] { noteEdit(); });
        pickers_[n] = picker;
        grid->addWidget(new clabel(QString::fromUtf8(fields[n].caption), this), row, column);
        grid->addWidget(picker, row, column + 1);
        if (n == 18) grid->addWidget(new clabel("(if any)", this), row, column + 2);
    };
    for (int n = 0; n < 12; ++n) place(n, n, 0);
    for (int row = 0; row < int(std::size(right)); ++row) {
        if (right[row] < 0)
            grid->addWidget(new clabel("Accrued Payroll Account", this), row, 3, 1, 2);
        else
            place(right[row], row, 3);
    }
    outer->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* saveButton = new ccommandbutton("Save", this);
    saveButton->setObjectName("cmdSave");
    auto* cancelButton = new ccommandbutton("Cancel", this);
    cancelButton->setObjectName("cmdCancel");
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    outer->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &py210::save);
    connect(cancelButton, &QPushButton::clicked, this, &py210::cancel);
    const bool saves = framework::ui::offerSaveToManagers(app(), saveButton);
    if (!saves) setStatusHint(QString::fromUtf8(framework::ui::kManagersOnlyReason));
    if (chartEmpty) setStatusHint(QString::fromUtf8(ledger::kEmptyChartMessage));
    watchEdits();
    for (int n = 0; n < kPayrollAccountCount; ++n)
        if (openOn_ == fields[n].field) {
            // Once the window is laid out (a form too tall for its room is
            // moved onto a scrolled page, which resets the focus).
            QTimer::singleShot(0, pickers_[n], [picker = pickers_[n]] {
                picker->setFocus(Qt::OtherFocusReason);
            });
            if (saves)
                setStatusHint(QStringLiteral("Choose the account of \"%1\", then Save.")
                                  .arg(toQt(payrollAccountPlace(openOn_))));
        }
    return true;
}

bool py210::QueryUnload() {
    return isReleased() || mayDropEdits(QString::fromLatin1(kDropAccountsQuestion));
}

void py210::save() {
    if (!framework::ui::mayChangeManagedSettings(app())) return;
    if (hasEdits()) {
        std::array<std::string, kPayrollAccountCount> codes;
        for (int n = 0; n < kPayrollAccountCount; ++n)
            codes[n] = pickers_[n]->value().trimmed().toStdString();
        savePayrollAccounts(*session(), company_, codes);
        keepNote(QStringLiteral("G/L integration accounts saved"));
    } else {
        keepNote(QStringLiteral("G/L integration accounts unchanged: nothing was chosen."));
    }
    stopWatchingEdits();
    release();
}

void py210::cancel() {
    if (!mayDropEdits(QString::fromLatin1(kDropAccountsQuestion))) return;
    stopWatchingEdits();
    release();
}

void registerPy210Form(framework::ui::FormRegistry& forms) {
    forms.add<py210>("misc/py210");
    // As the register update opens it on the first account it found
    // unnamed.
    forms.opening("misc/py210", "misc/py780: py604", QVariant(QStringLiteral("py604")));
}

void addPy210Screen(shell::ScreenRegistry& screens) {
    screens.add({toQt(payrollAccountsScreen().menuPage), toQt(payrollAccountsScreen().caption), 0,
                 "misc/py210"});
}

}  // namespace torq::payroll::ui

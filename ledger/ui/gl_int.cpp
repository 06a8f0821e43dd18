// The integration record screen: one picker per account field, the
// percentage, and the period flags.
#include "ledger/ui/gl_int.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <map>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/manager_right.h"
#include "ledger/fiscal_year.h"
#include "ledger/integration_record.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/screen_registry.h"

namespace torq::ledger::ui {

using framework::ui::ccheckbox;
using framework::ui::ccombobox;
using framework::ui::ccommandbutton;
using framework::ui::clabel;
using framework::ui::ctextbox;
namespace mb = framework::mb;

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string s(const QString& text) {
    return text.toStdString();
}

// Characters of "code  name" a picker shows without cutting: an eight-
// character code, two blanks and most of a name.
constexpr int kShownAccountLength = 40;

// The account fields with their numbers in the record (gl502 is 2, gl5g1 161).
std::vector<std::pair<std::string, int>> accountFields() {
    std::vector<std::pair<std::string, int>> fields = {{"gl502", 2}};
    for (int n = 3; n <= 161; ++n)
        if (n != 158) fields.emplace_back(letteredField("gl5", n), n);
    return fields;
}

// The company's live accounts of gl001 in account order as the pickers
// list them ("code  name", code), then a blank row; with `code`, the first
// account whose code is that text alone (none, and no blank row, when
// there is none).
QList<QStringList> chartRows(db::Session& db, const std::string& company, const std::string* code) {
    QList<QStringList> rows;
    db::Session::SettingsGuard guard(db);
    db.setExact(false);  // the company part of the key
    db.setDeleted(true);
    db::Cursor& chart = db.use("gl001", "gl_int_chart");
    chart.setOrder("GL001A");
    const std::string key = s(q(company).leftJustified(5, ' '));
    if (chart.seek(code ? key + *code : key))
        chart.scan({{},
                    [&](const db::Cursor& r) {
                        return r.padded("gl100") == key &&
                               (!code || (rows.isEmpty() &&
                                          r.text("gl101").compare(0, code->size(), *code) == 0));
                    },
                    true},
                   [&](db::Cursor& r) {
                       if (code && r.text("gl101") != *code) return;
                       rows << QStringList{q(r.text("gl101") + "  " + r.text("gl102")),
                                           q(r.text("gl101"))};
                   });
    db.close("gl_int_chart");
    if (!code) rows << QStringList{QString(), QString()};
    return rows;
}

// Each account's own caption on the screen. Accounts that share a role are
// numbered in their role (the bank list and the posters take them in this
// order); an account no poster of this system describes is a default
// account by its number in the record.
constexpr struct {
    const char* field;
    const char* caption;
} kCaptions[] = {
    {"gl502", "Retained earnings"},
    {"gl503", "Bank 1 (Canadian funds)"},
    {"gl524", "Bank 2 (Canadian funds)"},
    {"gl525", "Bank 3 (Canadian funds)"},
    {"gl504", "Bank 1 (U.S. funds)"},
    {"gl526", "Bank 2 (U.S. funds)"},
    {"gl527", "Bank 3 (U.S. funds)"},
    {"gl544", "Bank 4 (U.S. funds)"},
    {"gl545", "Bank 5 (U.S. funds)"},
    {"gl546", "Bank 6 (U.S. funds)"},
    {"gl505", "Receivable control: invoices, receipts, adjustments"},
    {"gl508", "Receivable control 2"},
    {"gl528", "Receivable control: repair-order invoices"},
    {"gl529", "Receivable control: parts invoices"},
    {"gl549", "Receivable control 5"},
    {"gl550", "Receivable control: internal sales"},
    {"gl575", "Receivable control 7"},
    {"gl5b0", "Receivable control: warranty"},
    {"gl5f5", "Receivable control 9"},
    {"gl5f6", "Receivable control 10"},
    {"gl523", "Payables control"},
    {"gl5e7", "Payable control 2"},
    {"gl5e8", "Payable control 3"},
    {"gl5e9", "Payable control 4"},
    {"gl506", "GST"},
    {"gl507", "PST"},
    {"gl509", "U.S. sales tax"},
    {"gl5b7", "QST"},
    {"gl510", "GST on purchases"},
    {"gl511", "PST on purchases"},
    {"gl513", "U.S. sales tax on purchases"},
    {"gl514", "Commission credit"},
    {"gl515", "Commission debit"},
    {"gl516", "Parts inventory"},
    {"gl535", "Parts sales"},
    {"gl536", "Labour sales"},
    {"gl589", "Parts cost of sales"},
    {"gl584", "Shop supplies"},
    {"gl585", "Other charge 1"},
    {"gl586", "Other charge 2"},
    {"gl587", "Repair-order discount"},
    {"gl588", "Policy adjustment"},
    {"gl5f2", "Cash adjustment of the deposit"},
    {"gl517", "Sales"},
    {"gl518", "Sales discount"},
    {"gl519", "Freight"},
    {"gl520", "Purchases"},
    {"gl521", "Purchase discount"},
    {"gl522", "Purchase freight"},
    {"gl530", "Vehicle inventory: new"},
    {"gl531", "Vehicle inventory: used"},
    {"gl532", "Vehicle inventory: demo"},
    {"gl570", "Vehicle inventory: wholesale"},
    {"gl576", "Cash: cash"},
    {"gl577", "Cash: cheque"},
    {"gl578", "Cash: debit"},
    {"gl579", "Cash: Visa"},
    {"gl580", "Cash: M/C"},
    {"gl581", "Cash: AMEX"},
    {"gl582", "Cash: other"},
    {"gl5f7", "Warranty credit"},
    {"gl5f9", "Warranty debit"},
};

QString caption(const std::string& field, int number) {
    for (const auto& c : kCaptions)
        if (field == c.field) return QString::fromUtf8(c.caption);
    return QStringLiteral("Default account %1").arg(number);
}

// What the status bar says after a save: what changed, or that nothing did.
QString savedNote(const IntegrationChanges& changes) {
    QStringList parts;
    if (const size_t n = changes.accounts.size())
        parts << QStringLiteral("%1 account%2 changed").arg(n).arg(n == 1 ? "" : "s");
    if (changes.percentage) parts << QStringLiteral("percentage changed");
    if (const size_t n = changes.closedPeriods.size())
        parts << QStringLiteral("%1 period%2 closed").arg(n).arg(n == 1 ? "" : "s");
    if (parts.isEmpty()) return QStringLiteral("G/L integration accounts unchanged: nothing to save");
    return QStringLiteral("G/L integration accounts saved: ") + parts.join(QStringLiteral(", "));
}

}  // namespace

struct gl_int::State {
    std::string company;
    std::string user;
    std::map<std::string, std::string> stored;  // field -> account as opened
    std::map<std::string, ccombobox*> pickers;
    ctextbox* period = nullptr;
    ctextbox* percentage = nullptr;
    Decimal storedPercentage;
    std::vector<ccheckbox*> flags;  // gl801 .. gl824
    std::vector<bool> storedFlags;
};

gl_int::gl_int(const framework::ui::FormContext& context, QVariant*)
    : cbaseform(context), d_(std::make_unique<State>()) {
    setModalForm(true);
    lUseFormNumbers = false;
    setWindowTitle(kIntegrationScreen);
}

gl_int::~gl_int() = default;

bool gl_int::Init() {
    if (!cbaseform::Init()) return false;
    State& d = *d_;
    db::Session* db = session();
    if (!db) return false;
    if (app()) {
        d.company = s(app()->globals().gcdealercode);
        d.user = s(app()->globals().gcid.trimmed());
    }
    if (d.user != "SUPERVISOR") {
        messages().messageBox(
            "ACCESS DENIED: ONLY THE SUPERVISOR MAY CHANGE THE G/L INTEGRATION "
            "FILE",
            mb::kOk + mb::kStop, "Warning");
        return false;
    }
    const auto record = readIntegrationRecord(*db, d.company);

    // The pickers' list: the company's live accounts in account order,
    // "code  name" shown and the code bound, then a blank row; read once,
    // when the first picker opens or takes the focus.
    auto chart = std::make_shared<std::optional<QList<QStringList>>>();
    const std::string company = d.company;
    ccombobox::RowReader reader;
    reader.all = [db, company, chart] {
        if (!*chart) *chart = chartRows(*db, company, nullptr);
        return **chart;
    };
    reader.one = [db, company](const QString& code) -> std::optional<QStringList> {
        if (code.isEmpty()) return QStringList{QString(), QString()};
        const std::string wanted = s(code);
        const QList<QStringList> rows = chartRows(*db, company, &wanted);
        if (rows.isEmpty()) return std::nullopt;
        return rows.front();
    };

    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    auto* inner = new QWidget(scroll);
    auto* grid = new QGridLayout(inner);
    int row = 0;
    d.period = new ctextbox(inner);
    d.period->setObjectName("txtGl501");
    d.period->setReadOnly(true);
    d.period->setText(QString::number(record ? record->currentPeriod : 1));
    grid->addWidget(new clabel("Current period", inner), row, 0);
    grid->addWidget(d.period, row++, 1);
    for (const auto& [field, number] : accountFields()) {
        auto* picker = new ccombobox(inner);
        // The chosen account shows whole: its code and its name.
        picker->setMinimumContentsLength(kShownAccountLength);
        picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        picker->setObjectName(q("cbo" + field));
        picker->boundColumn = 2;
        picker->setRowReader(reader);
        const std::string stored = field == "gl502"
                                       ? (record ? record->retainedEarnings : std::string())
                                       : (record ? record->account(field) : std::string());
        picker->setValue(q(stored));
        d.stored[field] = stored;
        d.pickers[field] = picker;
        grid->addWidget(new clabel(caption(field, number), inner), row, 0);
        grid->addWidget(picker, row++, 1);
    }
    d.percentage = new ctextbox(inner);
    d.percentage->setObjectName("txtGl5f8");
    d.percentage->setValueType(Type::Numeric, 8, 2);
    if (record) d.storedPercentage = record->percentage;
    d.percentage->setValue(Value::numeric(d.storedPercentage));
    grid->addWidget(new clabel("Percentage (%)", inner), row, 0);
    grid->addWidget(d.percentage, row++, 1);
    db::Cursor& gl008 = db->use("gl008", "gl_int_flags");
    gl008.goTop();
    for (int n = 1; n <= 24; ++n) {
        const bool closed =
            !gl008.eof() && gl008.logical(q("gl8%1").arg(n, 2, 10, QChar('0')).toStdString());
        auto* flag = new ccheckbox(n <= 12 ? q("Current year period %1 closed").arg(n)
                                           : q("Previous year period %1 closed").arg(n - 12),
                                   inner);
        flag->setObjectName(q("chkGl8%1").arg(n, 2, 10, QChar('0')));
        flag->setChecked(closed);
        flag->setEnabled(!closed);
        d.flags.push_back(flag);
        d.storedFlags.push_back(closed);
        grid->addWidget(flag, row++, 0, 1, 2);
    }
    db->close("gl_int_flags");
    scroll->setWidget(inner);
    // The rows scroll down only: the view is as wide as they are.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(inner->sizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width() +
                            2 * scroll->frameWidth());
    outer->addWidget(scroll);
    auto* saveButton = new ccommandbutton("Save", this);
    saveButton->setObjectName("cmdSave");
    auto* cancel = new ccommandbutton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    // As tall as all its rows: the window takes the whole height it is
    // given and scrolls only what is left over.
    const QMargins margins = outer->contentsMargins();
    resize(sizeHint().width(), inner->sizeHint().height() + 2 * scroll->frameWidth() +
                                   outer->spacing() + saveButton->sizeHint().height() +
                                   margins.top() + margins.bottom());
    connect(saveButton, &QPushButton::clicked, this, &gl_int::save);
    if (!framework::ui::offerSaveToManagers(app(), saveButton))
        setStatusHint(QString::fromUtf8(framework::ui::kManagersOnlyReason));
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (mayDropEdits()) release();
    });
    watchEdits();
    return true;
}

bool gl_int::QueryUnload() {
    return isReleased() || mayDropEdits();
}

void gl_int::save() {
    if (!framework::ui::mayChangeManagedSettings(app())) return;
    State& d = *d_;
    IntegrationChanges changes;
    for (const auto& [field, picker] : d.pickers) {
        const std::string now = s(picker->value().trimmed());
        if (now != d.stored[field]) changes.accounts[field] = now;
    }
    const std::optional<Value> percent = d.percentage->value();
    const Decimal now = percent ? percent->asDecimal() : Decimal();
    if (now != d.storedPercentage) changes.percentage = now;
    for (int n = 1; n <= 24; ++n) {
        if (!d.flags[n - 1]->isChecked() || d.storedFlags[n - 1]) continue;
        const int period = n > 12 ? n - 12 : n;
        const QString question =
            q("CLOSING FISCAL PERIOD #%1 OF THE %2 YEAR IS PERMANENT.\nARE YOU SURE YOU WANT TO "
              "CLOSE IT?")
                .arg(period)
                .arg(n > 12 ? "PREVIOUS" : "CURRENT");
        if (messages().messageBox(question, mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                  "Warning") != mb::kAnswerYes)
            return;
        changes.closedPeriods[n] = true;
    }
    const IntegrationSave result = saveIntegrationRecord(*session(), d.company, d.user, changes);
    if (!result.saved) {
        for (const LedgerMessage& m : result.messages)
            messages().messageBox(q(m.text), mb::kOk + m.icon, q(m.title));
        return;
    }
    keepNote(savedNote(changes));
    release();
}

QString integrationCaption(std::string_view field) {
    for (const auto& [name, number] : accountFields())
        if (name == field) return caption(name, number);
    return {};
}

void registerGlIntForm(framework::ui::FormRegistry& registry) {
    registry.add<gl_int>("misc/gl_int");
}

void registerGlIntScreen(shell::ScreenRegistry& screens) {
    screens.add({"Accounting", kIntegrationScreen, 0, "misc/gl_int"});
}

}  // namespace torq::ledger::ui

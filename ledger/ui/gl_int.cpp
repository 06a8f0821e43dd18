// The integration record screen: one picker per account field, the
// percentage, and the period flags.
#include "ledger/ui/gl_int.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <map>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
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

// The roles the ledger gives its default accounts; other fields show their names.
const std::map<std::string, const char*> kRoles = {
    {"gl502", "Retained earnings"},       {"gl503", "Bank (Canadian funds)"},
    {"gl524", "Bank (Canadian funds)"},   {"gl525", "Bank (Canadian funds)"},
    {"gl504", "Bank (U.S. funds)"},       {"gl526", "Bank (U.S. funds)"},
    {"gl527", "Bank (U.S. funds)"},       {"gl544", "Bank (U.S. funds)"},
    {"gl545", "Bank (U.S. funds)"},       {"gl546", "Bank (U.S. funds)"},
    {"gl505", "Receivable control"},      {"gl508", "Receivable control"},
    {"gl528", "Receivable control"},      {"gl529", "Receivable control"},
    {"gl549", "Receivable control"},      {"gl550", "Receivable control"},
    {"gl575", "Receivable control"},      {"gl5b0", "Receivable control"},
    {"gl5f5", "Receivable control"},      {"gl5f6", "Receivable control"},
    {"gl523", "Payables control"},        {"gl5e7", "Payable control"},
    {"gl5e8", "Payable control"},         {"gl5e9", "Payable control"},
    {"gl530", "Vehicle inventory: new"},  {"gl531", "Vehicle inventory: used"},
    {"gl532", "Vehicle inventory: demo"}, {"gl570", "Vehicle inventory: wholesale"},
};

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string s(const QString& text) {
    return text.toStdString();
}

std::vector<std::string> accountFields() {
    std::vector<std::string> fields = {"gl502"};
    for (int n = 3; n <= 161; ++n)
        if (n != 158) fields.push_back(letteredField("gl5", n));
    return fields;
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
    setWindowTitle("G/L Integration File");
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

    QList<QStringList> rows;
    {
        db::Session::SettingsGuard guard(*db);
        db->setExact(false);  // the company part of the key
        db->setDeleted(true);
        db::Cursor& chart = db->use("gl001", "gl_int_chart");
        chart.setOrder("GL001A");
        const std::string key = s(q(d.company).leftJustified(5, ' '));
        if (chart.seek(key))
            chart.scan({{}, [&](const db::Cursor& r) { return r.padded("gl100") == key; }, true},
                       [&](db::Cursor& r) {
                           rows << QStringList{q(r.text("gl101") + "  " + r.text("gl102")),
                                               q(r.text("gl101"))};
                       });
        db->close("gl_int_chart");
    }
    rows << QStringList{QString(), QString()};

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
    for (const std::string& field : accountFields()) {
        auto* picker = new ccombobox(inner);
        picker->setObjectName(q("cbo" + field));
        picker->boundColumn = 2;
        picker->setRows(rows);
        const std::string stored = field == "gl502"
                                       ? (record ? record->retainedEarnings : std::string())
                                       : (record ? record->account(field) : std::string());
        picker->setValue(q(stored));
        d.stored[field] = stored;
        d.pickers[field] = picker;
        const auto role = kRoles.find(field);
        grid->addWidget(new clabel(role == kRoles.end() ? q(field) : role->second, inner), row, 0);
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
    outer->addWidget(scroll);
    auto* saveButton = new ccommandbutton("Save", this);
    saveButton->setObjectName("cmdSave");
    auto* cancel = new ccommandbutton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    outer->addWidget(saveButton);
    outer->addWidget(cancel);
    connect(saveButton, &QPushButton::clicked, this, &gl_int::save);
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
    release();
}

void registerGlIntForm(framework::ui::FormRegistry& registry) {
    registry.add<gl_int>("misc/gl_int");
}

void registerGlIntScreen(shell::ScreenRegistry& screens) {
    screens.add({"Accounting", "G/L Integration File", 0, "misc/gl_int"});
}

}  // namespace torq::ledger::ui

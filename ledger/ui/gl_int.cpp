// The integration record screen: one picker per account field, the
// percentage, and the period flags.
#include "ledger/ui/gl_int.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <map>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/manager_right.h"
#include "ledger/account_rules.h"
#include "ledger/fiscal_year.h"
#include "ledger/integration_accounts.h"
#include "ledger/integration_record.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "shell/screen_registry.h"

namespace torq::ledger::ui {

using framework::ui::ccheckbox;
using framework::ui::ccombobox;
using framework::ui::ccommandbutton;
using framework::ui::clabel;
using framework::ui::ctextbox;
namespace mb = framework::mb;

namespace {

// Characters of "code  name" a picker shows without cutting: an eight-
// character code, two blanks and most of a name.
constexpr int kShownAccountLength = 40;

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
    const std::string key = toStd(toQt(company).leftJustified(5, ' '));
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
                       rows << QStringList{toQt(r.text("gl101") + "  " + r.text("gl102")),
                                           toQt(r.text("gl101"))};
                   });
    db.close("gl_int_chart");
    if (!code) rows << QStringList{QString(), QString()};
    return rows;
}

// What the status bar says after a save: what changed, or that nothing did.
QString savedNote(const IntegrationChanges& changes) {
    QStringList parts;
    if (const size_t n = changes.accounts.size())
        parts << QStringLiteral("%1 account%2 changed").arg(n).arg(n == 1 ? "" : "s");
    if (changes.percentage) parts << QStringLiteral("percentage changed");
    if (const size_t n = changes.closedPeriods.size())
        parts << QStringLiteral("%1 period%2 closed").arg(n).arg(n == 1 ? "" : "s");
    if (parts.isEmpty())
        return QStringLiteral("G/L integration accounts unchanged: nothing to save");
    return QStringLiteral("G/L integration accounts saved: ") + parts.join(QStringLiteral(", "));
}

}  // namespace

struct gl_int::State {
    std::string company;
    std::string openOn;  // the field whose box has the focus as the screen opens
    std::string user;
    std::map<std::string, std::string> stored;  // field -> account as opened
    std::map<std::string, ccombobox*> pickers;
    ctextbox* period = nullptr;
    ctextbox* percentage = nullptr;
    Decimal storedPercentage;
    std::vector<ccheckbox*> flags;  // gl801 .. gl824
    std::vector<bool> storedFlags;
};

gl_int::gl_int(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context), d_(std::make_unique<State>()) {
    if (argument && argument->canConvert<QString>()) d_->openOn = toStd(argument->toString());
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
        d.company = toStd(app()->globals().gcdealercode);
        d.user = toStd(app()->globals().gcid.trimmed());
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
        const std::string wanted = toStd(code);
        const QList<QStringList> rows = chartRows(*db, company, &wanted);
        if (rows.isEmpty()) return std::nullopt;
        return rows.front();
    };

    // One page per group of accounts, each scrolling down only; the first
    // also holds the current period and the percentage, the last the
    // period flags.
    auto* outer = new QVBoxLayout(this);
    // With no account in the chart every picker would open empty: the
    // screen says where accounts are made instead.
    const bool chartEmpty = !companyHasAccounts(*db, d.company);
    if (chartEmpty) {
        auto* empty = new clabel(QString::fromUtf8(kEmptyChartMessage), this);
        empty->setObjectName("lblEmptyChart");
        empty->setWordWrap(true);
        outer->addWidget(empty);
    }
    auto* pages = new QTabWidget(this);
    pages->setObjectName("pgfPages");
    std::map<std::string, QGridLayout*> grids;
    std::map<std::string, int> rows;
    int tallest = 0;
    const auto addPage = [&](const std::string& name) {
        auto* scroll = new QScrollArea(pages);
        auto* inner = new QWidget(scroll);
        auto* grid = new QGridLayout(inner);
        grid->setAlignment(Qt::AlignTop);
        scroll->setWidget(inner);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pages->addTab(scroll, toQt(name));
        grids[name] = grid;
        return grid;
    };
    for (const std::string& page : integrationPages()) addPage(page);
    QGridLayout* general = grids[integrationPages().front()];
    d.period = new ctextbox(general->parentWidget());
    d.period->setObjectName("txtGl501");
    d.period->setReadOnly(true);
    d.period->setText(QString::number(record ? record->currentPeriod : 1));
    general->addWidget(new clabel("Current period", general->parentWidget()), 0, 0);
    general->addWidget(d.period, 0, 1);
    rows[integrationPages().front()] = 1;
    for (const IntegrationAccount& account : integrationAccounts()) {
        QGridLayout* grid = grids[account.page];
        QWidget* inner = grid->parentWidget();
        auto* picker = new ccombobox(inner);
        // The chosen account shows whole: its code and its name.
        picker->setMinimumContentsLength(kShownAccountLength);
        picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        picker->setObjectName(toQt("cbo" + account.field));
        picker->boundColumn = 2;
        picker->setRowReader(reader);
        const std::string stored = account.field == "gl502"
                                       ? (record ? record->retainedEarnings : std::string())
                                       : (record ? record->account(account.field) : std::string());
        picker->setValue(toQt(stored));
        d.stored[account.field] = stored;
        d.pickers[account.field] = picker;
        int& row = rows[account.page];
        grid->addWidget(new clabel(toQt(account.caption), inner), row, 0);
        grid->addWidget(picker, row++, 1);
    }
    d.percentage = new ctextbox(general->parentWidget());
    d.percentage->setObjectName("txtGl5f8");
    d.percentage->setValueType(Type::Numeric, 8, 2);
    if (record) d.storedPercentage = record->percentage;
    d.percentage->setValue(Value::numeric(d.storedPercentage));
    general->addWidget(new clabel("Percentage (%)", general->parentWidget()),
                       rows[integrationPages().front()], 0);
    general->addWidget(d.percentage, rows[integrationPages().front()]++, 1);
    QGridLayout* periods = addPage("Periods");
    db::Cursor& gl008 = db->use("gl008", "gl_int_flags");
    gl008.goTop();
    for (int n = 1; n <= 24; ++n) {
        const bool closed =
            !gl008.eof() && gl008.logical(toQt("gl8%1").arg(n, 2, 10, QChar('0')).toStdString());
        auto* flag = new ccheckbox(n <= 12 ? toQt("Current year period %1 closed").arg(n)
                                           : toQt("Previous year period %1 closed").arg(n - 12),
                                   periods->parentWidget());
        flag->setObjectName(toQt("chkGl8%1").arg(n, 2, 10, QChar('0')));
        flag->setChecked(closed);
        flag->setEnabled(!closed);
        d.flags.push_back(flag);
        d.storedFlags.push_back(closed);
        periods->addWidget(flag, n - 1, 0, 1, 2);
    }
    db->close("gl_int_flags");
    // The pages are as wide as their widest rows and as tall as their
    // tallest, up to the room the window is given; what is left over scrolls.
    int widest = 0;
    for (int i = 0; i < pages->count(); ++i) {
        auto* scroll = static_cast<QScrollArea*>(pages->widget(i));
        const QSize inner = scroll->widget()->sizeHint();
        widest = std::max(widest, inner.width() + scroll->verticalScrollBar()->sizeHint().width() +
                                      2 * scroll->frameWidth());
        tallest = std::max(tallest, inner.height() + 2 * scroll->frameWidth());
    }
    for (int i = 0; i < pages->count(); ++i) pages->widget(i)->setMinimumWidth(widest);
    outer->addWidget(pages);
    auto* saveButton = new ccommandbutton("Save", this);
    saveButton->setObjectName("cmdSave");
    auto* cancel = new ccommandbutton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    // As tall as its tallest page: the window takes the height it is given
    // and scrolls only what is left over.
    const QMargins margins = outer->contentsMargins();
    // As wide as every tab asks, so that on a screen with the room they all
    // show; the room the window opens in bounds it, and on a smaller screen
    // the tabs scroll.
    const int tabsWide = pages->tabBar()->sizeHint().width() +
                         2 * pages->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) +
                         margins.left() + margins.right();
    resize(std::max(sizeHint().width(), tabsWide),
           tallest + pages->tabBar()->sizeHint().height() + outer->spacing() +
               saveButton->sizeHint().height() + margins.top() + margins.bottom() + 8);
    connect(saveButton, &QPushButton::clicked, this, &gl_int::save);
    if (!framework::ui::offerSaveToManagers(app(), saveButton))
        setStatusHint(QString::fromUtf8(framework::ui::kManagersOnlyReason));
    if (chartEmpty) setStatusHint(QString::fromUtf8(kEmptyChartMessage));
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (mayDropEdits()) release();
    });
    watchEdits();
    // Opened for an account a posting asked for: on its page, in its box.
    if (const auto at = d.pickers.find(d.openOn); at != d.pickers.end()) {
        const std::string page = integrationPage(d.openOn);
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i) == toQt(page)) pages->setCurrentIndex(i);
        // The box takes the focus once the screen has shown: it reads the
        // chart's accounts for its list as it takes it.
        QWidget* box = at->second;
        QTimer::singleShot(0, box, [box] { box->setFocus(); });
        if (auto* scroll = qobject_cast<QScrollArea*>(pages->currentWidget()))
            scroll->ensureWidgetVisible(at->second);
    }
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
        const std::string now = toStd(picker->value().trimmed());
        if (now != d.stored[field]) changes.accounts[field] = now;
    }
    const std::optional<Value> percent = d.percentage->value();
    const Decimal now = percent ? percent->asDecimal() : Decimal();
    if (now != d.storedPercentage) changes.percentage = now;
    for (int n = 1; n <= 24; ++n) {
        if (!d.flags[n - 1]->isChecked() || d.storedFlags[n - 1]) continue;
        const int period = n > 12 ? n - 12 : n;
        const QString question =
            toQt(
                "CLOSING FISCAL PERIOD #%1 OF THE %2 YEAR IS PERMANENT.\nARE YOU SURE YOU WANT TO "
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
            messages().messageBox(toQt(m.text), mb::kOk + m.icon, toQt(m.title));
        return;
    }
    keepNote(savedNote(changes));
    release();
}

void registerGlIntForm(framework::ui::FormRegistry& registry) {
    registry.add<gl_int>("misc/gl_int");
    // A posting refused for a missing account opens the file on its box.
    registry.opening("misc/gl_int", "a refused posting: its first missing account (gl576)",
                     QVariant(QStringLiteral("gl576")));
}

void registerGlIntScreen(shell::ScreenRegistry& screens) {
    screens.add({"Accounting", kIntegrationScreen, 0, "misc/gl_int"});
}

}  // namespace torq::ledger::ui

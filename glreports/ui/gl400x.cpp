// The trial balance on screen: the worker that works it out, the grid over
// its rows and the search box.
#include "glreports/ui/gl400x.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <cctype>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/row_source.h"
#include "glreports/consolidation.h"
#include "glreports/ui/gl400.h"
#include "ledger/integration_record.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"
#include "shell/ui/report_window.h"

namespace torq::glreports::ui {

using namespace framework::ui;

namespace {

// The amount columns the form shows, with their headings.
struct AmountColumn {
    int amount;  // index into TrialBalanceRow::amounts
    QString heading;
};

std::vector<AmountColumn> amountColumns(const TrialBalanceRequest& r, const TrialBalance& b) {
    if (r.multiplePeriods) {
        std::vector<AmountColumn> out;
        for (int k = 0; k < 4; ++k)
            out.push_back({k, b.periodLabels[size_t(k)].empty()
                                  ? QString("Period %1").arg(k + 1)
                                  : QString::fromStdString(b.periodLabels[size_t(k)])});
        return out;
    }
    switch (r.form) {
        case TrialBalanceForm::Period:
            return {{0, "This Period"}};
        case TrialBalanceForm::YearToDate:
            return {{0, "This Period"}, {2, "Year-To-Date"}};
        case TrialBalanceForm::OpeningClosing:
            break;
    }
    return {{1, "Opening Balance"}, {0, "This Period"}, {2, "Closing Balance"}};
}

// Which columns' totals a form counts: the period form the movement alone.
bool totalled(const TrialBalanceRequest& r, int amount) {
    return r.multiplePeriods || r.form != TrialBalanceForm::Period || amount == 0;
}

bool beginsWith(std::string_view text, const std::string& prefix) {
    const std::string t = utf8::trimmed(text);
    if (t.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(t[i])) !=
            std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

QString money(const Decimal& d) {
    return QString::fromStdString(d.toString(2));
}

}  // namespace

gl400x::gl400x(const FormContext& context, QVariant* argument)
    : cbaseform(context) {
    shell::ui::setUpReportWindow(*this, "gl400x", "Trial Balance");
    if (argument && argument->typeId() == QMetaType::QVariantList) {
        arguments_ = *argument;
        given_ = true;
    }

    txtSearch = new ctextbox(this);
    txtSearch->setObjectName("txtSearch");
    txtSearch->setAccessibleName("Search");
    txtSearch->setValueType(Type::Character, 50);
    notAnEdit(txtSearch);
    auto* searchLabel = new clabel("Search:", this);
    searchLabel->setBuddy(txtSearch);
    connect(txtSearch, &QLineEdit::textEdited, this, [this](const QString& t) { searchFor(t); });

    grdRows = new cgrid(this);
    grdRows->setObjectName("grdRows");
    grdRows->setAccessibleName("Accounts");
    grdRows->lmovable = false;
    // Room for the account, its name and four amounts side by side.
    grdRows->setMinimumSize(grdRows->fontMetrics().horizontalAdvance(QString(118, '0')), 340);
    lblStatus = new clabel("Working out the trial balance...", this);
    lblStatus->setObjectName("lblStatus");
    lblDebits = new clabel(QString(), this);
    lblDebits->setObjectName("lblDebits");
    lblCredits = new clabel(QString(), this);
    lblCredits->setObjectName("lblCredits");
    cmdClose = new ccommandbutton("Close", this);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, [this] { release(); });

    auto* search = new QHBoxLayout;
    search->addWidget(searchLabel);
    search->addWidget(txtSearch, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblStatus, 1);
    buttons->addWidget(cmdClose);
    auto* main = new QVBoxLayout(this);
    main->addLayout(search);
    main->addWidget(grdRows, 1);
    main->addWidget(lblDebits);
    main->addWidget(lblCredits);
    main->addLayout(buttons);
    setTabOrder(txtSearch, grdRows);
    setTabOrder(grdRows, cmdClose);
}

gl400x::~gl400x() {
    work_.stop();
}

bool gl400x::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    setWindowTitle(g.gcdealername);
    const auto integration = ledger::readIntegrationRecord(*session(), toStd(g.gcdealercode));
    startWork(integration ? integration->currentPeriod : 1);
    txtSearch->setFocus();
    return true;
}

void gl400x::startWork(int currentPeriod) {
    request_ = requestOfArguments(given_ ? &arguments_ : nullptr, currentPeriod);
    const framework::AppGlobals& g = app()->globals();
    request_.company = utf8::trimmed(toStd(g.gcdealercode));
    request_.dealerName = toStd(g.gcdealername);
    request_.address = toStd(g.gcaddress);
    const auto calendar = shell::FiscalCalendar::ofCompany(*session());
    if (!calendar) {
        showFailure("The company's fiscal year-end month and current fiscal year are not set.");
        return;
    }
    const TrialBalanceRequest request = request_;
    const shell::FiscalCalendar year = *calendar;
    work_.start<TrialBalance>(
        this, *session(),
        [request, year](db::Session& data, framework::RunProgress& progress) {
            return computeTrialBalance(data, year, request, &progress);
        },
        [this](TrialBalance balance) { showBalance(std::move(balance)); }, [] {},
        [this](const QString& text) { showFailure(text); });
}

void gl400x::Destroy() {
    work_.stop();
    cbaseform::Destroy();
}

void gl400x::showBalance(TrialBalance balance) {
    if (isReleased()) return;
    balance_ = std::move(balance);
    const std::vector<AmountColumn> amounts = amountColumns(request_, balance_);
    std::vector<db::FieldDecl> fields = {db::FieldDecl::character("gl101", 8, "Account"),
                                         db::FieldDecl::character("gl102", 50, "Description")};
    for (size_t a = 0; a < amounts.size(); ++a)
        fields.push_back(db::FieldDecl::numeric("amt" + std::to_string(a), 14, 2));
    std::vector<ListRow> rows;
    rows.reserve(balance_.rows.size());
    long long id = 0;
    for (const TrialBalanceRow& r : balance_.rows) {
        ListRow row;
        row.id = ++id;
        row.values = {Value::character(r.code), Value::character(r.name)};
        for (const AmountColumn& a : amounts)
            row.values.push_back(Value::numeric(r.amounts[size_t(a.amount)]));
        rows.push_back(std::move(row));
    }
    QList<cgridcolumn> columns;
    cgridcolumn code;
    code.field = "gl101";
    code.header = "Account";
    code.readOnly = true;
    code.width = 9;
    columns << code;
    cgridcolumn name;
    name.field = "gl102";
    name.header = "Description";
    name.readOnly = true;
    name.width = 40;
    columns << name;
    QString debits = "Total Debits:", credits = "Total Credits:";
    for (size_t a = 0; a < amounts.size(); ++a) {
        cgridcolumn c;
        c.field = QString::fromStdString("amt" + std::to_string(a));
        c.header = amounts[a].heading;
        c.readOnly = true;
        c.width = 16;
        columns << c;
        // The totals are kept per amount: movement, opening and closing, or
        // the four columns.
        const int k = amounts[a].amount;
        const QString value = totalled(request_, k) ? money(balance_.debits[size_t(k)]) : "-";
        const QString credit = totalled(request_, k) ? money(balance_.credits[size_t(k)]) : "-";
        debits += "   " + amounts[a].heading + " " + value;
        credits += "   " + amounts[a].heading + " " + credit;
    }
    grdRows->setRowSource(std::make_shared<VectorRowSource>(fields, std::move(rows)), columns);
    grdRows->setreadonly(true);
    lblDebits->setText(debits);
    lblCredits->setText(credits);
    const size_t n = balance_.rows.size();
    lblStatus->setText(
        QString::fromStdString(balance_.periodText + "  " + utf8::trimmed(balance_.optionText)) +
        QString("  %1 %2").arg(n).arg(n == 1 ? "account" : "accounts"));
    finished_ = true;
    if (!txtSearch->text().isEmpty()) searchFor(txtSearch->text());
    emit rowsShown();
}

void gl400x::showFailure(const QString& text) {
    if (isReleased()) return;
    lblStatus->setText(text);
    finished_ = true;
    emit rowsShown();
}

bool gl400x::searchFor(const QString& text) {
    const std::string prefix = utf8::trimmed(text.toStdString());
    if (prefix.empty() || !finished_) return false;
    for (size_t i = 0; i < balance_.rows.size(); ++i) {
        const TrialBalanceRow& r = balance_.rows[i];
        if (!beginsWith(r.code, prefix) && !beginsWith(r.name, prefix)) continue;
        const int row = grdRows->rowOfId(static_cast<long long>(i + 1));
        if (row < 0) return false;
        const QModelIndex at = grdRows->model()->index(row, 0);
        grdRows->setCurrentIndex(at);
        grdRows->scrollTo(at);
        return true;
    }
    return false;
}

void registerGl400xForm(FormRegistry& forms) {
    forms.add<gl400x>("misc/gl400x");
    // As the setup's +SEARCH opens it, on the setup's first choices.
    forms.opening("misc/gl400x", "misc/gl400: +SEARCH", searchArguments(TrialBalanceRequest{}));
}

}  // namespace torq::glreports::ui

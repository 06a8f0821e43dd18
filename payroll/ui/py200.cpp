// The payroll tax settings screen.
#include "payroll/ui/py200.h"

#include "platform/db/db_error.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/tax_year_table.h"
#include "platform/value/qt_text.h"
#include "shell/screen_registry.h"

namespace torq::payroll::ui {

using framework::ui::ccombobox;
using framework::ui::ccommandbutton;
using framework::ui::clabel;
using framework::ui::ctextbox;

const char* const kUpdateClaimsQuestion =
    "DO YOU WISH TO UPDATE THE FEDERAL & PROVINCIAL EXEMPT $$$ FOR ALL ACTIVE EMPLOYEES IN "
    "PAYROLL MASTER FILE?";
const char* const kDropTaxSettingsQuestion = "DISCARD THE CHANGES MADE TO THE TAX SETTINGS?";

namespace {

// A number as the fixed texts write it: "3500.00", "5.95", "68,500".
QString plain(const Decimal& d, int decimals) {
    return toQt(d.toString(decimals));
}
QString grouped(const Decimal& d) {
    QString digits = toQt(d.rounded(0).toString(0));
    for (int at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, ',');
    return digits;
}
QString percent(const Decimal& fraction) {
    return toQt((fraction * Decimal::parse("100")).normalized().toString(2));
}

ctextbox* numberBox(QWidget* parent, const char* name, int width, int decimals) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setValueType(Type::Numeric, width, decimals);
    box->setMaximumWidth(110);
    return box;
}

// The rows of a classification list: "code  description" shown, the code
// bound (blank for the default class); a stored code the list lacks comes
// first, marked, so that it shows and a save keeps it.
QList<QStringList> classRows(const std::string& stored) {
    QList<QStringList> rows;
    const QString code = toQt(stored).trimmed();
    bool listed = code.isEmpty();
    for (const WsibClass& c : wsibClasses()) {
        const QString own = QString::fromLatin1(c.code).trimmed();
        if (own == code) listed = true;
        rows << QStringList{own.isEmpty() ? QString::fromLatin1(c.description)
                                          : own + "  " + QString::fromLatin1(c.description),
                            own};
    }
    if (!listed) rows.prepend(QStringList{code + " (not listed)", code});
    return rows;
}

}  // namespace

py200::py200(const framework::ui::FormContext& context, QVariant*) : cbaseform(context) {
    setObjectName("py200");
    setModalForm(true);
    lUseFormNumbers = false;
    setWindowTitle(QStringLiteral("Canadian Tax Calculations"));
}

bool py200::Init() {
    if (!cbaseform::Init() || !session() || !app()) return false;
    company_ = app()->globals().gcdealercode.toStdString();
    const TaxSettings stored = openTaxSettings(*session(), company_);

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    // The year's fixed figures, filled by showYear.
    auto* plans = new QVBoxLayout;
    top->addLayout(plans);
    year = new clabel(QString(), this);
    year->setObjectName("lblYear");
    plans->addWidget(year);
    yearSource = new clabel(QString(), this);
    yearSource->setObjectName("lblYearSource");
    plans->addWidget(yearSource);
    yearStatus = new clabel(QString(), this);
    yearStatus->setObjectName("lblYearStatus");
    plans->addWidget(yearStatus);
    const char* heads[] = {"FEDERAL PENSION PLAN", "EMPLOYMENT INSURANCE",
                           "EMPLOYMENT INSURANCE (QUEBEC)"};
    for (int group = 0; group < 3; ++group) {
        plans->addSpacing(6);
        auto* head = new clabel(heads[group], this);
        head->setObjectName(QString("lblPlan%1").arg(group + 1));
        plans->addWidget(head);
        for (int line = 0; line < 3; ++line) {
            auto* text = new clabel(QString(), this);
            text->setObjectName(QString("lblFigure%1").arg(group * 3 + line + 1));
            text->setMinimumWidth(330);
            figures[size_t(group * 3 + line)] = text;
            plans->addWidget(text);
        }
    }
    plans->addStretch();

    // Health insurance, then the exemptions and fixed percents.
    auto* right = new QGridLayout;
    top->addLayout(right);
    int row = 0;
    const auto healthRow = [&](const char* head, const char* name) {
        right->addWidget(new clabel(head, this), row++, 0, 1, 3);
        auto* lead = new clabel("( ANNUAL SALARY )  *  ", this);
        ctextbox* box = numberBox(this, name, 7, 3);
        box->setInputMaskText("999.999");
        lead->setBuddy(box);
        right->addWidget(lead, row, 0);
        right->addWidget(box, row, 1);
        right->addWidget(new clabel("%", this), row++, 2);
        return box;
    };
    health = healthRow("PROVINCIAL HEALTH INSURANCE PLAN", "txtPy701");
    healthQuebec = healthRow("PROVINCIAL HEALTH INSURANCE PLAN (QUEBEC)", "txtPy702");
    auto* exemptTitle = new clabel("Personal Basic Exemption for YEAR and Fixed Tax Rates", this);
    right->addWidget(exemptTitle, row++, 0, 1, 3);
    const auto exemptRow = [&](const char* caption, const char* name, const char* mask, int width,
                               int decimals) {
        auto* label = new clabel(caption, this);
        ctextbox* box = numberBox(this, name, width, decimals);
        box->setInputMaskText(mask);
        label->setBuddy(box);
        right->addWidget(label, row, 0);
        right->addWidget(box, row++, 1);
        return box;
    };
    federalFixed = exemptRow("Federal Fix %", "txtPy710", "999.999", 7, 3);
    provincialFixed = exemptRow("Provincial Fix %", "txtPy711", "999.999", 7, 3);
    federalExempt = exemptRow("Federal Exempt $", "txtPy712", "999999", 6, 0);
    provincialExempt = exemptRow("Provincial Exempt $", "txtPy713", "999999", 6, 0);
    right->setRowStretch(row, 1);

    // Workplace insurance: three classes with their rates, the account, and
    // the list of classes beside them.
    auto* wsib = new QHBoxLayout;
    outer->addLayout(wsib);
    auto* grid = new QGridLayout;
    wsib->addLayout(grid);
    grid->addWidget(new clabel("WORKPLACE SAFETY & INSURANCE BOARD", this), 0, 0, 1, 2);
    grid->addWidget(new clabel("CLASSIFICATION CODE & DESCRIPTION", this), 1, 0);
    grid->addWidget(new clabel("CU CODE", this), 1, 1);
    grid->addWidget(new clabel("RATE PER", this), 0, 2);
    grid->addWidget(new clabel("$100", this), 1, 2);
    const std::string* codes[] = {&stored.py703, &stored.py705, &stored.py707};
    for (int n = 0; n < 3; ++n) {
        auto* code = new ccombobox(this);
        code->setObjectName(QString("cboWsibCode%1").arg(n + 1));
        code->setAccessibleName(QString("WSIB classification code %1").arg(n + 1));
        code->setEditable(false);
        code->setColumnCount(1);
        code->boundColumn = 2;
        code->setMinimumContentsLength(34);
        code->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        code->setRows(classRows(*codes[n]));
        connect(code, &QComboBox::activated, this, [this] { noteEdit(); });
        wsibCode[size_t(n)] = code;
        ctextbox* rate = numberBox(this, "", 7, 3);
        rate->setObjectName(QString("txtWsibRate%1").arg(n + 1));
        rate->setAccessibleName(QString("WSIB rate per $100 %1").arg(n + 1));
        rate->setInputMaskText("999.999");
        wsibRate[size_t(n)] = rate;
        grid->addWidget(code, n + 2, 0, 1, 2);
        grid->addWidget(rate, n + 2, 2);
    }
    auto* accountLabel = new clabel("WSIB Account Number", this);
    wsibAccount = new ctextbox(this);
    wsibAccount->setObjectName("txtPy709");
    wsibAccount->setValueType(Type::Character, 15);
    accountLabel->setBuddy(wsibAccount);
    grid->addWidget(accountLabel, 5, 0);
    grid->addWidget(wsibAccount, 5, 1, 1, 2);
    auto* classes = new QVBoxLayout;
    wsib->addSpacing(16);
    wsib->addLayout(classes);
    for (const WsibClass& c : wsibClasses()) {
        if (QString::fromLatin1(c.code).trimmed().isEmpty()) continue;
        classes->addWidget(new clabel(
            QString::fromLatin1(c.code) + "     " + QString::fromLatin1(c.description), this));
    }
    wsib->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* saveButton = new ccommandbutton("Save", this);
    saveButton->setObjectName("cmdSave");
    auto* cancelButton = new ccommandbutton("Cancel", this);
    cancelButton->setObjectName("cmdCancel");
    auto* updateButton = new ccommandbutton("Update", this);
    updateButton->setObjectName("cmdUpdate");
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(updateButton);
    outer->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &py200::save);
    connect(cancelButton, &QPushButton::clicked, this, &py200::cancel);
    connect(updateButton, &QPushButton::clicked, this, &py200::update);

    health->setValue(Value::numeric(stored.py701));
    healthQuebec->setValue(Value::numeric(stored.py702));
    const Decimal* rates[] = {&stored.py704, &stored.py706, &stored.py708};
    for (int n = 0; n < 3; ++n) {
        wsibCode[size_t(n)]->setValue(toQt(*codes[n]).trimmed());
        wsibRate[size_t(n)]->setValue(Value::numeric(*rates[n]));
    }
    wsibAccount->setValue(Value::character(stored.py709));
    federalFixed->setValue(Value::numeric(stored.py710));
    provincialFixed->setValue(Value::numeric(stored.py711));
    federalExempt->setValue(Value::numeric(stored.py712));
    provincialExempt->setValue(Value::numeric(stored.py713));
    showYear(Date::today());
    watchEdits();
    return true;
}

void py200::showYear(Date day) {
    try {
        const TaxYearTable table =
            TaxYearTable::forSession(*session());
        const TaxYearSection& s = table.forDeposit(day);
        year->setCaption(QString("%1 : CALENDAR YEAR").arg(day.year()));
        const bool own = s.file != TaxYearTable::programFile().string();
        const QString edition =
            QString::fromStdString(s.effective.toDtos()).insert(6, '-').insert(4, '-');
        yearSource->setCaption(QString(own ? "FIGURES OF THIS INSTALLATION'S OWN FILE"
                                           : "FIGURES OF THE PROGRAM'S OWN FILE") +
                               ", FROM " + edition);
        yearSource->setToolTip(QString::fromStdString(s.file));
        yearStatus->setCaption(s.provisional ? "PROVISIONAL: CHECK THEM AGAINST THE AGENCY'S EDITION"
                                             : QString());
        yearStatus->setToolTip(
            s.provisional ? "These figures were read from copies of the agency's tables only: "
                            "check them against its edition before the year's first pay."
                          : QString());
        const QString texts[] = {
            "( ANNUAL SALARY - $" + plain(s.pensionExemption, 2) + " ) * " + percent(s.cppRate) +
                "%",
            "YEARLY MAXIMUM OF $" + plain(s.cppMaximum, 2),
            "MAXIMUM PENSIONABLE EARNINGS OF $" + grouped(s.ympe),
            "( ANNUAL SALARY ) * " + percent(s.eiRate) + "%",
            "YEARLY MAXIMUM OF $" + plain(s.eiMaximum, 2),
            "MAXIMUM ANNUAL INSURABLE EARNINGS OF $" + grouped(s.eiInsurableMaximum),
            "( ANNUAL SALARY ) * " + percent(s.eiQuebecRate) + "%",
            "YEARLY MAXIMUM OF $" + plain(s.eiQuebecMaximum, 2),
            "MAXIMUM ANNUAL INSURABLE EARNINGS OF $" + grouped(s.eiInsurableMaximum)};
        for (size_t i = 0; i < 9; ++i) figures[i]->setCaption(texts[i]);
    } catch (const NoPayrollTaxTable& e) {
        year->setCaption(QString::fromStdString(e.what()));
        yearSource->setCaption(QString());
        yearStatus->setCaption(QString());
        for (size_t i = 0; i < 9; ++i) figures[i]->setCaption(QString());
    } catch (const db::ProgramFileError& e) {
        // A file refused: which, and what is wrong with it, in full on the tip.
        year->setCaption(QString("%1 : CALENDAR YEAR").arg(day.year()));
        yearSource->setCaption("THE FIGURES' FILE IS REFUSED: SEE ITS TIP");
        yearSource->setToolTip(QString::fromStdString(e.what()));
        yearStatus->setCaption(QString());
        for (size_t i = 0; i < 9; ++i) figures[i]->setCaption(QString());
    }
}

TaxSettings py200::shown() const {
    TaxSettings s;
    s.py701 = framework::ui::boxDecimal(health);
    s.py702 = framework::ui::boxDecimal(healthQuebec);
    s.py703 = wsibCode[0]->value().trimmed().toStdString();
    s.py704 = framework::ui::boxDecimal(wsibRate[0]);
    s.py705 = wsibCode[1]->value().trimmed().toStdString();
    s.py706 = framework::ui::boxDecimal(wsibRate[1]);
    s.py707 = wsibCode[2]->value().trimmed().toStdString();
    s.py708 = framework::ui::boxDecimal(wsibRate[2]);
    s.py709 = wsibAccount->text().trimmed().toStdString();
    s.py710 = framework::ui::boxDecimal(federalFixed);
    s.py711 = framework::ui::boxDecimal(provincialFixed);
    s.py712 = framework::ui::boxDecimal(federalExempt);
    s.py713 = framework::ui::boxDecimal(provincialExempt);
    return s;
}

bool py200::QueryUnload() {
    return isReleased() || mayDropEdits(QString::fromLatin1(kDropTaxSettingsQuestion));
}

void py200::save() {
    if (hasEdits()) {
        saveTaxSettings(*session(), company_, shown());
        keepNote(QStringLiteral("Tax settings saved"));
    }
    stopWatchingEdits();
    release();
}

void py200::cancel() {
    if (!mayDropEdits(QString::fromLatin1(kDropTaxSettingsQuestion))) return;
    stopWatchingEdits();
    release();
}

void py200::update() {
    if (messages().messageBox(
            QString::fromLatin1(kUpdateClaimsQuestion),
            framework::mb::kYesNo + framework::mb::kExclamation + framework::mb::kDefaultSecond,
            "Warning") != framework::mb::kAnswerYes)
        return;
    const TaxSettings s = shown();
    const ClaimsUpdate r = updateActiveClaims(
        *session(), company_, s.py712, s.py713,
        [this](const std::string& employee) { messages().notice(toQt(employee), 1000); });
    if (!r.busy.empty()) {
        QStringList numbers;
        for (const std::string& n : r.busy) numbers << toQt(n);
        note("Claims not updated: employee(s) " + numbers.join(", ") +
             " in use by another user, no employee changed.");
        return;
    }
    note(QString("Claims updated: %1 active employee(s) given the exemptions %2 and %3.")
             .arg(r.employees)
             .arg(toQt(s.py712.toString(0)))
             .arg(toQt(s.py713.toString(0))));
}

void registerPy200Form(framework::ui::FormRegistry& forms) {
    forms.add<py200>("misc/py200");
}

void addPy200Screen(shell::ScreenRegistry& screens) {
    screens.add({"Payroll", "Canadian Tax Calculations", 0, "misc/py200"});
}

}  // namespace torq::payroll::ui

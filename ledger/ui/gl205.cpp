// The analysis of a bank reconciliation: its figures worked out line by
// line to the difference.
#include "ledger/ui/gl205.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "ledger/ui/bank_screen_parts.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::ledger::ui {

using namespace framework::ui;

namespace {

ctextbox* shownBox(QWidget* parent, const char* name, Type type) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    if (type == Type::Numeric)
        box->setValueType(type, 2, 0);
    else
        box->setValueType(type);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// The side's lines as caption and amount, each amount box named after the
// side and its line.
void addSide(QWidget* owner, QGroupBox* box, const std::vector<AnalysisLine>& lines,
             const char* prefix, std::vector<ctextbox*>& amounts) {
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (const AnalysisLine& line : lines) {
        const QByteArray name = QByteArray(prefix) + QByteArray::number(row + 1);
        ctextbox* amount = amountBox(owner, name.constData(), true);
        // Never narrower than its widest figure, however long the captions.
        fitToMask(amount);
        amount->setValue(Value::numeric(line.amount));
        auto* caption = new clabel(QString::fromStdString(line.caption), owner);
        caption->setBuddy(amount);
        if (line.total) {
            QFont bold = caption->font();
            bold.setBold(true);
            caption->setFont(bold);
            amount->setFont(bold);
            fitToMask(amount);
        }
        grid->addWidget(caption, row, 0);
        grid->addWidget(amount, row, 1);
        amounts.push_back(amount);
        ++row;
    }
    grid->setColumnStretch(0, 1);
}

}  // namespace

frm_gl205::frm_gl205(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("frm_gl205");
    setWindowTitle("Bank Reconciliation {Analysis}");
    choice = reconcileChoiceOf(argument, &bankBalance);
    txtBank = shownBox(this, "txtBank", Type::Character);
    txtPeriod = shownBox(this, "txtPeriod", Type::Numeric);
    txtAsOfDate = shownBox(this, "txtAsOfDate", Type::Date);
    txtAsOfDate->setCentury(true);
    txtYear = shownBox(this, "txtYear", Type::Character);
    cmdExit = screenButton(this, "cmdExit", "Exit");
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool frm_gl205::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    db::Session& data = *session();
    data.setCentury(true);
    const std::string company(utf8::trim(application->globals().gcdealercode.toStdString()));
    analysis_ = analyseReconciliation(get_reconciliation(data, company, choice, bankBalance),
                                      bankBalance);

    txtBank->setValue(Value::character(choice.bank));
    txtPeriod->setValue(Value::numeric(Decimal::fromInt(choice.period)));
    txtAsOfDate->setValue(Value::date(choice.asOf));
    txtYear->setValue(Value::character(choice.futureYear     ? "FUTURE FISCAL YEAR"
                                       : choice.previousYear ? "PREVIOUS FISCAL YEAR"
                                                             : "CURRENT FISCAL YEAR"));
    auto* heading = new QGridLayout;
    const auto labelled = [&](int row, int column, const char* caption, QWidget* w) {
        auto* l = new clabel(caption, this);
        l->setBuddy(w);
        heading->addWidget(l, row, column);
        heading->addWidget(w, row, column + 1);
    };
    labelled(0, 0, "Bank", txtBank);
    labelled(0, 2, "Period", txtPeriod);
    labelled(1, 0, "AsOf Date", txtAsOfDate);
    labelled(1, 2, "Year", txtYear);

    auto* bank = new QGroupBox(" The Bank ", this);
    bank->setObjectName("grpBank");
    addSide(this, bank, analysis_.bankSide, "txtBank", amounts);
    auto* book = new QGroupBox(" The Books ", this);
    book->setObjectName("grpBook");
    addSide(this, book, analysis_.bookSide, "txtBook", amounts);

    auto* result = new QHBoxLayout;
    txtDifference = amountBox(this, "txtDifference", true);
    fitToMask(txtDifference);
    txtDifference->setValue(Value::numeric(analysis_.difference));
    auto* caption = new clabel("+/- Difference", this);
    caption->setBuddy(txtDifference);
    result->addWidget(caption);
    result->addStretch();
    result->addWidget(txtDifference);
    lblVerdict = new QLabel(QString::fromStdString(analysis_.verdict), this);
    lblVerdict->setObjectName("lblVerdict");
    lblVerdict->setWordWrap(true);

    auto* l = new QVBoxLayout(this);
    l->addLayout(heading);
    auto* sides = new QHBoxLayout;
    sides->addWidget(bank);
    sides->addWidget(book);
    l->addLayout(sides);
    l->addLayout(result);
    l->addWidget(lblVerdict);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    l->addLayout(buttons);
    if (choice.bank.empty()) setStatusHint("No bank account was chosen: every bank is counted.");
    cmdExit->setFocus();
    return true;
}

void registerGl205Form(FormRegistry& registry) {
    registry.add<frm_gl205>("misc/GL205");
}

}  // namespace torq::ledger::ui

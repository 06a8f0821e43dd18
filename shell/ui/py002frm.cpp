// The originator settings screen: two blocks of seven boxes and Save.
#include "shell/ui/py002frm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "shell/screen_registry.h"

namespace torq::shell::ui {

namespace {

using framework::ui::clabel;
using framework::ui::ctextbox;

const char* const kCaptions[7] = {
    "Originator ID", "File Creation No.",  "Destination Data Centre", "Short Name",
    "Long Name",     "Return Transit No.", "Return Account No."};
const int kWidths[7] = {10, 4, 5, 15, 30, 5, 12};

std::string text(const ctextbox* box) {
    return box->text().trimmed().toStdString();
}

}  // namespace

py002frm::py002frm(const framework::ui::FormContext& context, QVariant*) : cbaseform(context) {
    setObjectName("py002frm");
    setModalForm(true);
    setWindowTitle("Bank File Originator Settings");
    auto* layout = new QVBoxLayout(this);
    auto* blocks = new QHBoxLayout;
    const char* titles[2] = {"Payroll Direct Deposit", "Payables Electronic Payments"};
    for (int b = 0; b < 2; ++b) {
        auto* group = new QGroupBox(titles[b], this);
        group->setObjectName(b == 0 ? "cntPayroll" : "cntPayables");
        auto* grid = new QGridLayout(group);
        for (int f = 0; f < 7; ++f) {
            grid->addWidget(new clabel(kCaptions[f], group), f, 0);
            auto* box = new ctextbox(group);
            const int field = (b == 0 ? 201 : 209) + f;
            box->setObjectName(QString("txtpy%1").arg(field));
            if (f == 1)
                box->setValueType(Type::Numeric, 4, 0);
            else
                box->setValueType(Type::Character, kWidths[f]);
            if (f == 5)
                box->setToolTip("The transit (branch) number of the company's own account, "
                                "five digits");
            grid->addWidget(box, f, 1);
            boxes_[b][f] = box;
        }
        blocks->addWidget(group);
    }
    layout->addLayout(blocks);
    // The number the T4 slips and the T4 return name the employer by.
    auto* employer = new QGroupBox("Payroll Slips", this);
    employer->setObjectName("cntEmployer");
    auto* row = new QHBoxLayout(employer);
    businessNumber_ = new ctextbox(employer);
    businessNumber_->setObjectName("txtpy208");
    businessNumber_->setValueType(Type::Character, 15);
    businessNumber_->setAccessibleName("Employer Business Number");
    businessNumber_->setToolTip("Nine digits, RP and four digits, as 123456789RP0001");
    auto* numberLabel = new clabel("Employer Business Number", employer);
    numberLabel->setBuddy(businessNumber_);
    row->addWidget(numberLabel);
    row->addWidget(businessNumber_);
    row->addWidget(new clabel("(as 123456789RP0001)", employer));
    row->addStretch();
    layout->addWidget(employer);
    auto* buttons = new QHBoxLayout;
    cmdSave_ = new framework::ui::ccommandbutton("Save", this);
    cmdSave_->setObjectName("cmdSave");
    auto* cancel = new framework::ui::ccommandbutton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(cmdSave_, &QPushButton::clicked, this, [this] {
        if (save()) release();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { release(); });
}

bool py002frm::Init() {
    if (!cbaseform::Init() || !session()) return false;
    const framework::AppGlobals* g = app() ? &app()->globals() : nullptr;
    show(readOriginatorSettings(*session(), g ? g->gcdealercode.toStdString() : std::string()));
    const bool supervisor = g && g->gcid.trimmed() == "SUPERVISOR";
    for (auto& block : boxes_)
        for (ctextbox* box : block) box->setReadOnly(!supervisor);
    businessNumber_->setReadOnly(!supervisor);
    cmdSave_->setEnabled(supervisor);
    return true;
}

void py002frm::show(const OriginatorSettings& s) {
    for (int b = 0; b < 2; ++b) {
        const BankOriginator& o = b == 0 ? s.payroll : s.payables;
        boxes_[b][0]->setText(QString::fromStdString(o.id));
        boxes_[b][1]->setValue(Value::numeric(Decimal::fromInt(o.creationNumber)));
        boxes_[b][2]->setText(QString::fromStdString(o.dataCentre));
        boxes_[b][3]->setText(QString::fromStdString(o.shortName));
        boxes_[b][4]->setText(QString::fromStdString(o.longName));
        boxes_[b][5]->setText(QString::fromStdString(o.returnTransit));
        boxes_[b][6]->setText(QString::fromStdString(o.returnAccount));
    }
    businessNumber_->setText(QString::fromStdString(s.businessNumber));
}

OriginatorSettings py002frm::read() const {
    OriginatorSettings s;
    for (int b = 0; b < 2; ++b) {
        BankOriginator& o = b == 0 ? s.payroll : s.payables;
        o.id = text(boxes_[b][0]);
        const auto n = boxes_[b][1]->value();
        o.creationNumber = n && n->isNumber() ? static_cast<int>(n->asDecimal().scaled(0)) : -1;
        o.dataCentre = text(boxes_[b][2]);
        o.shortName = text(boxes_[b][3]);
        o.longName = text(boxes_[b][4]);
        o.returnTransit = text(boxes_[b][5]);
        o.returnAccount = text(boxes_[b][6]);
    }
    s.businessNumber = businessNumber_->text().trimmed().toUpper().toStdString();
    return s;
}

bool py002frm::save() {
    if (!cmdSave_->isEnabled() || !app()) return false;
    std::string why;
    if (saveOriginatorSettings(*session(), app()->globals().gcdealercode.toStdString(), read(),
                               &why))
        return true;
    context().messageService().messageBox(
        QString::fromStdString(why), framework::mb::kOk | framework::mb::kExclamation, QString());
    return false;
}

void registerOriginatorForm(framework::ui::FormRegistry& forms) {
    forms.add<py002frm>("misc/py002");
}

void addOriginatorScreen(shell::ScreenRegistry& screens) {
    screens.add({"System", "Bank File Originators", 0, "MISC/PY002", MenuFamily::Both, {}, {}});
}

}  // namespace torq::shell::ui

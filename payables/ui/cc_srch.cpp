// The card-account look-up: the list and its two buttons.
#include "payables/ui/cc_srch.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <tuple>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "payables/card_reconciliation.h"
#include "platform/value/utf8.h"

namespace torq::payables::ui {

using namespace framework::ui;

namespace {
constexpr const char* kExit = "EXIT";
}  // namespace

frmCC_Search::frmCC_Search(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("frmCC_Search");
    setWindowTitle("Credit Card Accounts");
    if (argument && argument->typeId() == QMetaType::QString)
        mode = argument->toString().toStdString();
    lstCards = new cgrid(this);
    lstCards->setObjectName("lstCards");
    lstCards->setAccessibleName("Credit card accounts");
    lstCards->setMinimumSize(420, 220);
    lblNone = new clabel(
        "No credit card account is on file: the card accounts are the suppliers ****1 to ****9 "
        "of the Supplier Master File.",
        this);
    lblNone->setObjectName("lblNone");
    lblNone->setWordWrap(true);
    lblNone->setVisible(false);
    cmdSelect = new ccommandbutton("Select", this);
    cmdSelect->setObjectName("cmdSelect");
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    for (ccommandbutton* b : {cmdSelect, cmdExit}) b->setAutoDefault(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lstCards);
    l->addWidget(lblNone);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdExit);
    l->addLayout(buttons);
    setRetVal(QString(kExit));
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelectClick(); });
    connect(lstCards, &QAbstractItemView::doubleClicked, this, [this] { cmdSelectClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        setRetVal(QString(kExit));
        release();
    });
}

bool frmCC_Search::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const std::string company(utf8::trim(application->globals().gcdealercode.toStdString()));
    std::vector<ListRow> rows;
    for (const CardAccount& a : card_accounts(*session(), company)) {
        ListRow r;
        r.id = static_cast<long long>(rows.size()) + 1;
        r.values = {Value::character(a.code), Value::character(a.name)};
        rows.push_back(std::move(r));
    }
    const bool any = !rows.empty();
    QList<cgridcolumn> columns;
    for (const auto& [field, header, width] :
         {std::tuple{"code", "Code", 6}, std::tuple{"name", "Name", 40}}) {
        cgridcolumn c;
        c.field = field;
        c.header = header;
        c.width = width;
        c.readOnly = true;
        columns << c;
    }
    lstCards->setreadonly(true);
    lstCards->setRowSource(
        std::make_shared<VectorRowSource>(
            std::vector<db::FieldDecl>{db::FieldDecl::character("code", 5),
                                       db::FieldDecl::character("name", 40)},
            std::move(rows)),
        columns);
    if (any) lstCards->setCurrentIndex(lstCards->model()->index(0, 0));
    cmdSelect->setEnabled(any);
    lblNone->setVisible(!any);
    return true;
}

int frmCC_Search::listed() const {
    return lstCards->model() ? lstCards->model()->rowCount() : 0;
}

void frmCC_Search::cmdSelectClick() {
    const ListRow* row = lstCards->currentListRow();
    if (!row) return;
    setRetVal(QString::fromStdString(std::string(utf8::trimRight(row->values[0].asString()))));
    release();
}

void registerCardAccountLookup(FormRegistry& registry) {
    registry.add<frmCC_Search>("misc/cc_srch");
    // As the payment entry looks up a card account.
    registry.opening("misc/cc_srch", "misc/pa5_frm: AP-PAYMENT_ENTRY",
                     QVariant("AP-PAYMENT_ENTRY"));
}

}  // namespace torq::payables::ui

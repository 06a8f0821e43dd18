// The card-account reconciliation: the lines, their ticks and "Clear".
#include "payables/ui/gl210pa.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/grid_cells.h"
#include "payables/card_reconciliation.h"
#include "payables/payable_lines.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::payables::ui {

using namespace framework::ui;
using F = db::FieldDecl;

namespace {

enum Field { kTick, kDocument, kLine, kType, kDate, kAmount, kRemark, kMark };

std::vector<F> lineFields() {
    return {F::logical("chk"),        F::character("pa102", 7), F::character("pa103", 3),
            F::character("pa104", 3), F::date("pa105"),         F::numeric("pa106", 10, 2),
            F::character("pa110", 30), F::character("pa120", 1)};
}

ListRow rowOf(const PayableLine& l) {
    ListRow r;
    r.id = l.recno;
    r.values = {Value::logical(l.mark == "+" || l.mark == "*"),
                Value::character(l.document),
                Value::character(l.line),
                Value::character(l.type),
                Value::date(l.date),
                Value::numeric(l.amount),
                Value::character(l.remark),
                Value::character(l.mark)};
    return r;
}

// The card account's open lines, a window at a time; a tick writes the
// line's mark at once.
class CardLineSource : public RowSource {
  public:
    CardLineSource(db::Session& session, std::string company, std::string card)
        : session_(session),
          company_(std::move(company)),
          card_(std::move(card)),
          fields_(lineFields()) {}
    const std::vector<F>& fields() const override { return fields_; }
    std::vector<ListRow> after(const ListRow* row, int n) override {
        return rowsOf(card_open_lines_after(session_, company_, card_, row ? row->id : 0, n));
    }
    std::vector<ListRow> before(const ListRow* row, int n) override {
        return rowsOf(card_open_lines_before(session_, company_, card_, row ? row->id : 0, n));
    }
    std::optional<long long> count() override { return std::nullopt; }
    bool write(ListRow& row, int field, const Value& value) override {
        if (field != kTick) return false;
        const bool on = value.asBool();
        if (!tick_card_line(session_, company_, card_, row.id, on)) return false;
        row.values[kTick] = Value::logical(on);
        row.values[kMark] = Value::character(on ? "+" : "");
        return true;
    }

  private:
    static std::vector<ListRow> rowsOf(const std::vector<PayableLine>& lines) {
        std::vector<ListRow> rows;
        rows.reserve(lines.size());
        for (const PayableLine& l : lines) rows.push_back(rowOf(l));
        return rows;
    }
    db::Session& session_;
    std::string company_, card_;
    std::vector<F> fields_;
};

}  // namespace

frmGL_CardReconcile::frmGL_CardReconcile(const FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("frmGL_CardReconcile");
    setWindowTitle("Credit Card Reconciliation");
    if (argument && argument->typeId() == QMetaType::QString)
        card = std::string(utf8::trim(argument->toString().toStdString()));
    lblAccount = new clabel(toQt(card), this);
    lblAccount->setObjectName("lblAccount");
    lstLines = new cgrid(this);
    lstLines->setObjectName("lstLines");
    lstLines->setAccessibleName("Card account lines");
    lstLines->setMinimumSize(700, 280);
    cmdClear = new ccommandbutton("Clear", this);
    cmdClear->setObjectName("cmdClear");
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    for (ccommandbutton* b : {cmdClear, cmdExit}) b->setAutoDefault(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblAccount);
    l->addWidget(lstLines);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdExit);
    l->addLayout(buttons);
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClearClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool frmGL_CardReconcile::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    company_ = std::string(utf8::trim(application->globals().gcdealercode.toStdString()));
    // Opened with anything but a card account, it lists nothing.
    if (isCardAccount(card)) refreshlist();
    cmdClear->setEnabled(isCardAccount(card));
    return true;
}

void frmGL_CardReconcile::refreshlist() {
    lstLines->setRowSource(nullptr, {});
    const QList<cgridcolumn> columns = {
        gridColumn("chk", "", 3, false),
        gridColumn("pa102", "Document", 8, true),
        gridColumn("pa103", "Line", 4, true),
        gridColumn("pa104", "Type", 4, true),
        gridColumn("pa105", "Date", 10, true),
        gridColumn("pa106", "Amount", 11, true, Qt::AlignRight | Qt::AlignVCenter),
        gridColumn("pa110", "Name", 30, true),
        gridColumn("pa120", "Mark", 4, true)};
    lstLines->lcentury = true;
    lstLines->setRowSource(std::make_shared<CardLineSource>(*session(), company_, card), columns);
}

void frmGL_CardReconcile::tick(int row, bool on) {
    tickCell(*lstLines, row, kTick, on);
}

int frmGL_CardReconcile::listed() const {
    return heldRows(*lstLines);
}

void frmGL_CardReconcile::cmdClearClick() {
    const int cleared = clear_card_lines(*session(), company_, card);
    refreshlist();
    // Kept on the status bar as the screen closes.
    note(QString("%1 %2 cleared on %3")
             .arg(cleared)
             .arg(cleared == 1 ? "line" : "lines")
             .arg(toQt(card)));
}

void registerCardReconciliation(FormRegistry& registry) {
    registry.add<frmGL_CardReconcile>("misc/gl210pa");
    // The payment entry opens it on a card account: the one it filters on,
    // or the one its card look-up returns; here the company's first.
    registry.opening("misc/gl210pa", {"misc/pa5_frm: a card account", [](const FormContext& c) {
                                          std::optional<QVariant> card;
                                          if (!c.location || !c.app) return card;
                                          db::Session data(*c.location);
                                          const std::vector<CardAccount> cards = card_accounts(
                                              data, toStd(c.app->globals().gcdealercode));
                                          if (!cards.empty()) card = toQt(cards.front().code);
                                          return card;
                                      }});
}

}  // namespace torq::payables::ui

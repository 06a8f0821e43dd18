// The payee-book picker: the search box, the windowed list and its buttons.
#include "payables/ui/su_extra.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/row_source.h"
#include "payables/payee_book.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::payables::ui {

using namespace framework::ui;

namespace {

const std::vector<db::FieldDecl>& listFields() {
    static const std::vector<db::FieldDecl> fields = {db::FieldDecl::character("name", 45),
                                                      db::FieldDecl::character("city", 20)};
    return fields;
}

// The company's payees of the search, a window at a time straight from the
// name order; ids are record numbers.
class PayeeRows : public RowSource {
  public:
    PayeeRows(db::Session& session, std::string company, std::string search)
        : session_(session), company_(std::move(company)), search_(std::move(search)) {}
    const std::vector<db::FieldDecl>& fields() const override { return listFields(); }
    std::vector<ListRow> after(const ListRow* row, int n) override {
        const PayeeRow from = payeeOf(row);
        return rowsOf(payeesAfter(session_, company_, search_, row ? &from : nullptr, size_t(n)));
    }
    std::vector<ListRow> before(const ListRow* row, int n) override {
        const PayeeRow from = payeeOf(row);
        return rowsOf(payeesBefore(session_, company_, search_, row ? &from : nullptr, size_t(n)));
    }
    std::optional<long long> count() override { return std::nullopt; }

  private:
    static PayeeRow payeeOf(const ListRow* row) {
        PayeeRow p;
        if (!row) return p;
        p.recno = row->id;
        p.name = row->values[0].asString();
        return p;
    }
    static std::vector<ListRow> rowsOf(const std::vector<PayeeRow>& payees) {
        std::vector<ListRow> out;
        out.reserve(payees.size());
        for (const PayeeRow& p : payees) {
            ListRow r;
            r.id = p.recno;
            r.values = {Value::character(p.name), Value::character(p.city)};
            out.push_back(std::move(r));
        }
        return out;
    }
    db::Session& session_;
    std::string company_;
    std::string search_;
};

}  // namespace

frmSu_Extra::frmSu_Extra(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("frmSu_Extra");
    setWindowTitle("Payee Address Book");
    txtSearch = new ctextbox(this);
    txtSearch->setObjectName("txtSearch");
    txtSearch->setMaxLength(45);
    lstPayees = new cgrid(this);
    lstPayees->setObjectName("lstPayees");
    lstPayees->setreadonly(true);
    lstPayees->lsearchgrid = false;
    lstPayees->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstPayees->setSelectionMode(QAbstractItemView::SingleSelection);
    lstPayees->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstPayees->setMinimumSize(480, 260);
    cmdSelect = new ccommandbutton("Select", this);
    cmdSelect->setObjectName("cmdSelect");
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    for (ccommandbutton* b : {cmdSelect, cmdExit}) b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    auto* key = new QHBoxLayout;
    key->addWidget(new clabel("Search", this));
    key->addWidget(txtSearch);
    layout->addLayout(key);
    layout->addWidget(lstPayees);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);

    setRetVal(QVariant(qlonglong(0)));
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { search(); });
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] {
        lstPayees->setFocus();
        lstPayees->selectRow(0);
    });
    connect(lstPayees, &QAbstractItemView::doubleClicked, this, [this] { cmdSelectClick(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelectClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        setRetVal(QVariant(qlonglong(0)));
        release();
    });
}

frmSu_Extra::~frmSu_Extra() {
    lstPayees->setRowSource(nullptr, {});
}

void frmSu_Extra::Destroy() {
    lstPayees->setRowSource(nullptr, {});
    cbaseform::Destroy();
}

bool frmSu_Extra::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    company_ = utf8::trimmed(toStd(application->globals().gcdealercode));
    search();
    txtSearch->setFocus();
    return true;
}

void frmSu_Extra::search() {
    if (!session()) return;
    QList<cgridcolumn> columns;
    const char* const headings[] = {"Payee Name", "City"};
    for (size_t i = 0; i < listFields().size(); ++i) {
        cgridcolumn c;
        c.field = QString::fromStdString(listFields()[i].name);
        c.header = headings[i];
        c.readOnly = true;
        columns << c;
    }
    lstPayees->setRowSource(
        std::make_shared<PayeeRows>(*session(), company_, toStd(txtSearch->text())), columns);
    if (lstPayees->listRow(0)) lstPayees->selectRow(0);
}

void frmSu_Extra::cmdSelectClick() {
    const ListRow* row = lstPayees->currentListRow();
    if (!row) return;
    setRetVal(QVariant(qlonglong(row->id)));
    release();
}

void registerPayeeBookPicker(FormRegistry& registry) {
    registry.add<frmSu_Extra>("misc/su_extra");
}

}  // namespace torq::payables::ui

// The employee picker: the windowed list of active employees and its buttons.
#include "payroll/ui/py_srch.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/row_source.h"
#include "payroll/employees.h"
#include "payroll/payroll_tables.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using namespace framework::ui;

namespace {

const std::vector<db::FieldDecl>& listFields() {
    static const std::vector<db::FieldDecl> fields = {
        db::FieldDecl::character("number", kEmployeeWidth), db::FieldDecl::character("name", 47)};
    return fields;
}

// The company's active employees a window at a time straight from the
// number order; ids are record numbers.
class EmployeeRows : public RowSource {
  public:
    EmployeeRows(db::Session& session, std::string company, bool all)
        : session_(session), company_(std::move(company)), all_(all) {}
    const std::vector<db::FieldDecl>& fields() const override { return listFields(); }
    std::vector<ListRow> after(const ListRow* row, int n) override {
        return rowsOf(all_ ? employeesAfter(session_, company_, numberOf(row), n)
                           : activeEmployeesAfter(session_, company_, numberOf(row), n));
    }
    std::vector<ListRow> before(const ListRow* row, int n) override {
        return rowsOf(all_ ? employeesBefore(session_, company_, numberOf(row), n)
                           : activeEmployeesBefore(session_, company_, numberOf(row), n));
    }
    std::optional<long long> count() override { return std::nullopt; }

  private:
    static std::string numberOf(const ListRow* row) {
        return row ? row->values[0].asString() : std::string();
    }
    static std::vector<ListRow> rowsOf(const std::vector<EmployeePick>& picks) {
        std::vector<ListRow> out;
        out.reserve(picks.size());
        for (const EmployeePick& p : picks) {
            ListRow r;
            r.id = p.recno;
            r.values = {Value::character(p.number), Value::character(p.name)};
            out.push_back(std::move(r));
        }
        return out;
    }
    db::Session& session_;
    std::string company_;
    bool all_ = false;
};

}  // namespace

frmPy_Srch::frmPy_Srch(const FormContext& context, QVariant* argument) : cbaseform(context) {
    // "ALL": every employee of the company, as the employee master finds
    // them; otherwise the active ones, as the pick lists offer them.
    all_ = argument && argument->toString().trimmed().toUpper() == QStringLiteral("ALL");
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("frmPy_Srch");
    setWindowTitle("Employee Look-Up");
    lstEmployees = new cgrid(this);
    lstEmployees->setObjectName("lstEmployees");
    lstEmployees->setreadonly(true);
    lstEmployees->lsearchgrid = false;
    lstEmployees->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstEmployees->setSelectionMode(QAbstractItemView::SingleSelection);
    lstEmployees->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstEmployees->setMinimumSize(480, 300);
    cmdSelect = new ccommandbutton("Select", this);
    cmdSelect->setObjectName("cmdSelect");
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    for (ccommandbutton* b : {cmdSelect, cmdExit}) b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstEmployees);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);

    setRetVal(QVariant(qlonglong(0)));
    connect(lstEmployees, &QAbstractItemView::doubleClicked, this, [this] { cmdSelectClick(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelectClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        setRetVal(QVariant(qlonglong(0)));
        release();
    });
}

frmPy_Srch::~frmPy_Srch() {
    lstEmployees->setRowSource(nullptr, {});
}

void frmPy_Srch::Destroy() {
    lstEmployees->setRowSource(nullptr, {});
    cbaseform::Destroy();
}

bool frmPy_Srch::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    company_ = utf8::trimmed(toStd(application->globals().gcdealercode));
    QList<cgridcolumn> columns;
    const char* const headings[] = {"Employee No.", "Name"};
    for (size_t i = 0; i < listFields().size(); ++i) {
        cgridcolumn c;
        c.field = QString::fromStdString(listFields()[i].name);
        c.header = headings[i];
        c.readOnly = true;
        columns << c;
    }
    lstEmployees->setRowSource(std::make_shared<EmployeeRows>(*session(), company_, all_), columns);
    if (lstEmployees->listRow(0)) lstEmployees->selectRow(0);
    lstEmployees->setFocus();
    return true;
}

void frmPy_Srch::cmdSelectClick() {
    const ListRow* row = lstEmployees->currentListRow();
    if (!row) return;
    setRetVal(QVariant(qlonglong(row->id)));
    release();
}

void registerEmployeePicker(FormRegistry& registry) {
    registry.add<frmPy_Srch>("misc/py_srch");
}

}  // namespace torq::payroll::ui

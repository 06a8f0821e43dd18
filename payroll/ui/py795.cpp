// The payroll cheque void screen: the file, its paid lines, the void.
#include "payroll/ui/py795.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "payroll/cheque_void.h"
#include "payroll/employees.h"
#include "payroll/payroll_tables.h"
#include "payroll/ui/pay_run_layout.h"
#include "payroll/ui/payroll_rights.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using namespace framework::ui;
namespace mb = framework::mb;

// The chosen file's lines that may be voided, a window at a time in
// employee order. Ids are the lines' record numbers; the values are the
// employee, the name, the cheque number or reference and the net pay.
class VoidableChequeRows : public RowSource {
  public:
    VoidableChequeRows(db::Session& session, std::string company, std::string number)
        : session_(session), company_(std::move(company)), number_(std::move(number)) {}

    const std::vector<db::FieldDecl>& fields() const override {
        using F = db::FieldDecl;
        static const std::vector<F> fields = {F::character("t100", kEmployeeWidth),
                                              F::character("t101", 40), F::character("t102", 7),
                                              F::numeric("t103", kMoneyWidth, 2)};
        return fields;
    }
    std::vector<ListRow> after(const ListRow* row, int n) override {
        return rowsOf(voidableChequesAfter(session_, company_, number_, employeeOf(row), n));
    }
    std::vector<ListRow> before(const ListRow* row, int n) override {
        return rowsOf(voidableChequesBefore(session_, company_, number_, employeeOf(row), n));
    }
    std::optional<long long> count() override { return std::nullopt; }
    std::optional<ListRow> find(long long id) override {
        const std::optional<VoidableCheque> c = voidableCheque(session_, company_, number_, id);
        if (!c) return std::nullopt;
        return rowOf(*c);
    }

    static QList<cgridcolumn> columns() {
        QList<cgridcolumn> out;
        const char* const shown[][2] = {
            {"t100", "Employee"}, {"t101", "Name"}, {"t102", "Cheque No."}, {"t103", "Net Pay"}};
        for (const auto& s : shown) {
            cgridcolumn c;
            c.field = s[0];
            c.header = s[1];
            c.readOnly = true;
            c.width = c.field == "t101" ? 30 : 10;
            out << c;
        }
        return out;
    }

  private:
    static std::string employeeOf(const ListRow* row) {
        return row ? row->values.at(0).asString() : std::string();
    }
    static ListRow rowOf(const VoidableCheque& c) {
        ListRow r;
        r.id = c.lineRecno;
        r.values = {Value::character(c.employee), Value::character(c.name),
                    Value::character(c.cheque), Value::numeric(c.amount)};
        return r;
    }
    static std::vector<ListRow> rowsOf(const std::vector<VoidableCheque>& cheques) {
        std::vector<ListRow> out;
        for (const VoidableCheque& c : cheques) out.push_back(rowOf(c));
        return out;
    }

    db::Session& session_;
    std::string company_;
    std::string number_;
};

py795frm::py795frm(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("py795frm");
    setWindowTitle(kPy795Title);
    setStatusHint(kPy795Title);
    auto* title = headingLabel(this, kPy795Title);
    auto* panel = new clabel("Control Panel", this);

    grdFiles = payrollFileGrid(this, "Payroll Register No.");
    grdFiles->setMinimumSize(560, 170);
    info_ = payrollFileInfo(this);

    grdCheques = new cgrid(this);
    grdCheques->setObjectName("grdCheques");
    grdCheques->setAccessibleName("Employee");
    grdCheques->lmovable = false;
    grdCheques->setreadonly(true);
    grdCheques->setMinimumSize(560, 170);

    lblNote = new clabel(
        "A voided cheque is marked void in the history and the cheque register; its bank item is "
        "taken out. The G/L is not changed: a journal entry must reverse the pay.",
        this);
    lblNote->setObjectName("lblNote");
    lblNote->setWordWrap(true);

    cmdDelete = new ccommandbutton("Delete Cheque", this);
    cmdDelete->setObjectName("cmdDelete");
    cmdDelete->setAutoDefault(false);
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    cmdExit->setAutoDefault(false);

    auto* l = new QVBoxLayout(this);
    l->addWidget(title);
    l->addWidget(panel);
    l->addWidget(new clabel("Payroll Register No.", this));
    auto* middle = new QHBoxLayout;
    middle->addWidget(grdFiles, 1);
    middle->addLayout(info_.layout);
    l->addLayout(middle);
    l->addWidget(new clabel("Employee", this));
    l->addWidget(grdCheques, 1);
    l->addWidget(lblNote);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdExit);
    l->addLayout(buttons);
    setTabOrder(grdFiles, grdCheques);
    setTabOrder(grdCheques, cmdDelete);
    setTabOrder(cmdDelete, cmdExit);
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDeleteClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool py795frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Delete Payroll Cheque {History}")))
        return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    company_ = utf8::trimmed(g.gcdealercode.toStdString());
    supervisor_ = utf8::trimmed(g.gcid.toStdString()) == "SUPERVISOR";
    files_ = showPayrollFiles(
        *grdFiles, *session(),
        PayrollFileList{company_, isPayrollManager(g.gcaccessoptions.toStdString()),
                        FileSelection::AnyRegistered});
    connect(grdFiles->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { showFile(); });
    showFile();
    if (!supervisor_) setStatusHint(QString::fromLatin1(kSupervisorOnly));
    return true;
}

std::string py795frm::pickedFile() const {
    return pickedPayrollNumber(*grdFiles);
}

void py795frm::showFile() {
    const ListRow* row = grdFiles->currentIndex().isValid() ? grdFiles->currentListRow() : nullptr;
    info_.show(row, session()->valueSettings());
    grdCheques->setRowSource(
        std::make_shared<VoidableChequeRows>(*session(), company_, pickedFile()),
        VoidableChequeRows::columns());
    grdCheques->setCurrentIndex(QModelIndex());
    cmdDelete->setEnabled(supervisor_);
}

void py795frm::cmdDeleteClick() {
    if (!supervisor_) {
        messages().messageBox(QString::fromLatin1(kSupervisorOnly), mb::kStop, "Warning");
        return;
    }
    const std::string file = pickedFile();
    const ListRow* row =
        grdCheques->currentIndex().isValid() ? grdCheques->currentListRow() : nullptr;
    if (file.empty() || !row) {
        note("Choose a payroll file and an employee's cheque first.");
        return;
    }
    const std::optional<VoidableCheque> chosen =
        voidableCheque(*session(), company_, file, row->id);
    if (!chosen) {
        messages().messageBox(
            "THIS CHEQUE HAS BEEN VOIDED OR CHANGED MEANWHILE: IT IS LEFT AS IT IS",
            mb::kExclamation, "Warning");
        showFile();
        return;
    }
    if (messages().messageBox(QString::fromStdString(chequeVoidQuestion(*chosen)),
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;
    ChequeVoidRequest request;
    request.company = company_;
    request.user = app()->globals().gcid.toStdString();
    request.payrollNumber = file;
    request.lineRecno = chosen->lineRecno;
    request.today = Date::today();
    const ChequeVoidResult result = void_payroll_cheque(*session(), request);
    if (!result.done) {
        messages().messageBox(QString::fromStdString(result.message), mb::kExclamation, "Warning");
    } else {
        messages().messageBox(QString::fromLatin1(kJournalEntryNeeded), mb::kInformation,
                              kPy795Title);
    }
    note(QString::fromStdString(chequeVoidSummary(*chosen, result)));
    showFile();
}

void registerPy795Form(FormRegistry& registry) {
    registry.add<py795frm>("misc/py795");
}

}  // namespace torq::payroll::ui

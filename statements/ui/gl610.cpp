// The G/L account integration with the manufacturer statements: the chart
// of the company with its statement account codes, each stored as typed.
#include "statements/ui/gl610.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/string_table.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/column_fit.h"
#include "framework/ui/company_key_rows.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"

namespace torq::statements::ui {

using namespace framework::ui;

namespace {

constexpr const char* kCodeField = "gl1d6";

// The company's accounts; a statement account code written into its row.
class AccountRows : public CompanyKeyRows {
  public:
    AccountRows(db::Session& session, const std::string& company,
                std::function<void(const ListRow*, const std::string&)> told)
        : CompanyKeyRows(session, {"gl001", "gl610_rows", "GL001A", "gl100", "gl101", 8},
                         utf8::padRight(company, 5), {"gl101", "gl102", "gl103", kCodeField}),
          session_(session),
          told_(std::move(told)) {}

    bool write(ListRow& row, int field, const Value& value) override {
        if (field != fieldIndex(kCodeField)) return false;
        const std::string code(utf8::trimRight(value.asString()));
        bool stored = false;
        db::inUnit(session_, [&] {
            db::Cursor& accounts = session_.use("gl001", "gl610_write");
            if (row.id >= 1 && row.id <= accounts.recordCount()) {
                accounts.go(row.id);
                if (!accounts.eof() && !accounts.isDeleted()) {
                    accounts.replace(kCodeField, Value::character(code));
                    stored = true;
                }
            }
            session_.close("gl610_write");
        });
        if (!stored) {
            told_(nullptr, code);
            return false;
        }
        if (std::optional<ListRow> fresh = find(row.id)) row = *fresh;
        told_(&row, code);
        return true;
    }

  private:
    db::Session& session_;
    std::function<void(const ListRow*, const std::string&)> told_;
};

}  // namespace

gl_frm610::gl_frm610(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("gl_frm610");
    setWindowTitle("G/L Account Integration");
}

bool gl_frm610::Init() {
    framework::capplication* application = app();
    if (!application || !cbaseform::Init() || !session()) return false;
    db::Session& data = *session();
    data.setDeleted(true);
    auto* layout = new QVBoxLayout(this);
    grdAccounts = new cgrid(this);
    grdAccounts->setObjectName("grdAccounts");
    grdAccounts->setAccessibleName("G/L Accounts");
    layout->addWidget(grdAccounts);

    cgridcolumn code{"gl101", "Account"};
    code.readOnly = true;
    code.width = 10;
    cgridcolumn name{"gl102", "Account Name"};
    name.readOnly = true;
    name.width = 40;
    cgridcolumn type{"gl103", "Account Type"};
    type.readOnly = true;
    type.width = 16;
    cgridcolumn statement{kCodeField, "Statement Account"};
    statement.headerTip = "The manufacturer's account number the statements find the account by";
    statement.width = 12;
    auto rows = std::make_shared<AccountRows>(
        data, application->globals().gcdealercode.toStdString(),
        [this](const ListRow* row, const std::string& stored) {
            if (!row) {
                messages().messageBox(
                    "The account was removed by another user meanwhile; "
                    "nothing was stored.",
                    framework::mb::kOk + framework::mb::kExclamation, windowTitle());
                grdAccounts->requery();
                return;
            }
            const QString account = QString::fromStdString(row->values[0].asString()).trimmed();
            note(stored.empty()
                     ? QString("Account %1: its statement account was cleared.").arg(account)
                     : QString("Account %1: statement account %2 stored.")
                           .arg(account, QString::fromStdString(stored)));
        });
    grdAccounts->setRowSource(rows, {code, name, type, statement});
    grdAccounts->horizontalHeader()->setStretchLastSection(false);
    (new ColumnFit(grdAccounts))->takeWidths();
    resize(820, 480);
    return true;
}

bool gl_frm610::QueryUnload() {
    if (isReleased() || !grdAccounts) return true;
    ctextbox* box = grdAccounts->getactivecontrol();
    if (!box) return true;
    const QString stored = grdAccounts->currentIndex().data(Qt::EditRole).toString().trimmed();
    if (box->text().trimmed() == stored) return true;
    const int answer =
        messages().messageBox(framework::getstring("SAVECHANGES_LOC"),
                              framework::mb::kYesNoCancel + framework::mb::kQuestion, windowTitle());
    if (answer == framework::mb::kAnswerYes) return grdAccounts->writebuffer();
    if (answer == framework::mb::kAnswerNo) return true;
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

void registerGl610Form(FormRegistry& forms) {
    forms.add<gl_frm610>("misc/gl610");
}

}  // namespace torq::statements::ui

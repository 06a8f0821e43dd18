// The account picker.
#include "ledger/ui/gl_srch.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <tuple>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/company_key_rows.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/row_source.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "shell/code_condition.h"

namespace torq::ledger::ui {

using namespace framework::ui;

namespace {

constexpr const char* kList = "gl_srch_list";

bool startsWith(const std::string& field, const QString& text) {
    return QString::fromStdString(field).startsWith(text, Qt::CaseInsensitive);
}

}  // namespace

GL_SRCH::GL_SRCH(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("G/L Account Search");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    lAutoCenter = true;
    txtSearch = new ctextbox(this);
    txtSearch->setObjectName("txtSearch");
    txtSearch->setValueType(Type::Character, 50);
    grdAccounts = new cgrid(this);
    grdAccounts->setObjectName("grdAccounts");
    grdAccounts->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAccounts->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* select = new ccommandbutton("Select", this);
    select->setObjectName("cmdSelect");
    select->setAutoDefault(false);
    auto* cancelButton = new ccommandbutton("Cancel", this);
    cancelButton->setObjectName("cmdCancel");
    cancelButton->setAutoDefault(false);

    auto* search = new QHBoxLayout;
    search->addWidget(new clabel("Search", this));
    search->addWidget(txtSearch, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(select);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(grdAccounts, 1);
    layout->addLayout(buttons);
    resize(760, 480);

    connect(txtSearch, &QLineEdit::textEdited, this, [this](const QString& text) { find(text); });
    connect(select, &QPushButton::clicked, this, &GL_SRCH::choose);
    connect(cancelButton, &QPushButton::clicked, this, &GL_SRCH::cancel);
    connect(grdAccounts, &QAbstractItemView::doubleClicked, this, &GL_SRCH::choose);
}

bool GL_SRCH::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    setRetVal(QVariant::fromValue(0LL));
    company_ = application->globals().gcdealercode.leftJustified(5).toStdString();
    data->setExact(true);
    data->setDeleted(true);
    // The chart is long: the grid reads it a window at a time in the
    // order of its index, the company's code and the account's, sought
    // under the company's code and counted once the first rows show. The
    // search walks the company's rows in the same order.
    db::Cursor& list = data->use("gl001", kList);
    list.setOrder("GL001A");
    grdAccounts->setreadonly(true);
    // The code and the type at their full widths; the description takes the
    // rest of the picker's width.
    QList<cgridcolumn> columns;
    for (auto [field, header, width] : {std::tuple{"gl101", "G/L Code", 8},
                                        {"gl102", "G/L Description", 0},
                                        {"gl103", "Type", 30}}) {
        cgridcolumn column;
        column.field = field;
        column.header = header;
        column.width = width;
        columns << column;
    }
    // The company's accounts in code order, a window at a time sought under
    // the company's code.
    grdAccounts->setRowSource(
        std::make_shared<CompanyKeyRows>(
            *data, CompanyKeyOrder{"gl001", "gl_srch_rows", "GL001A", "gl100", "gl101", 8},
            company_, std::vector<std::string>{"gl101", "gl102", "gl103"}),
        columns);
    grdAccounts->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    if (grdAccounts->model()->rowCount() > 0)
        grdAccounts->setCurrentIndex(grdAccounts->model()->index(0, 0));
    txtSearch->setFocus();
    return true;
}

bool GL_SRCH::find(const QString& text) {
    db::Cursor& list = session()->cursor(kList);
    if (list.filter().empty()) list.setFilter(shell::exactCodeCondition("gl100", company_));
    for (const char* field : {"gl101", "gl102"}) {
        if (list.locate([&](const db::Cursor& r) { return startsWith(r.text(field), text); })) {
            // The row found may lie past the rows the grid knows before its
            // count comes.
            if (!grdAccounts->rowsCounted()) grdAccounts->setKnownCount(list.count());
            grdAccounts->setCurrentIndex(grdAccounts->model()->index(int(list.position()), 0));
            return true;
        }
    }
    return false;
}

void GL_SRCH::choose() {
    long long chosen = 0;
    db::Cursor& list = session()->cursor(kList);
    const long long row = grdAccounts->nCurrentRecord();
    if (row > 0) {
        list.go(row);
        db::Cursor& accounts = session()->use("gl001", "gl_srch_account");
        accounts.setOrder("GL001A");
        if (accounts.seek(company_ + list.padded("gl101"))) chosen = accounts.recno();
        session()->close("gl_srch_account");
    }
    setRetVal(QVariant::fromValue(chosen));
    release();
}

void GL_SRCH::cancel() {
    setRetVal(QVariant::fromValue(0LL));
    release();
}

void GL_SRCH::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        choose();
        return;
    }
    cbaseform::keyPressEvent(event);
}

long long GL_SRCH::pick(const FormContext& context) {
    return DoForm(context, "GL_SRCH").toLongLong();
}

}  // namespace torq::ledger::ui

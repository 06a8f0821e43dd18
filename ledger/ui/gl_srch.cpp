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
#include "framework/ui/form_registry.h"
#include "framework/ui/row_source.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::ledger::ui {

using namespace framework::ui;

namespace {

constexpr const char* kList = "gl_srch_list";

bool startsWith(const std::string& field, const QString& text) {
    return QString::fromStdString(field).startsWith(text, Qt::CaseInsensitive);
}

// The company's rows of the chart, as a condition the database tests: the
// code goes in as a literal between quotes it does not hold (a code holding
// every kind is tested row by row).
db::Condition companyRows(const std::string& company) {
    for (const char* quotes : {"''", "\"\"", "[]"}) {
        if (company.find(quotes[0]) != std::string::npos ||
            company.find(quotes[1]) != std::string::npos)
            continue;
        return db::Condition("gl100 == " + std::string(1, quotes[0]) + company +
                             std::string(1, quotes[1]));
    }
    return db::Condition([company](const db::Cursor& r) { return r.padded("gl100") == company; });
}

// The company's accounts in code order (GL001A), a window at a time
// sought under the company's code; ids are record numbers. The session
// hides deleted rows.
class ChartRows : public RowSource {
    // Above every character a stored key holds.
    static constexpr const char* kAboveEveryKey = "\xF4\x8F\xBF\xBF";

  public:
    ChartRows(db::Session& session, const std::string& company)
        : session_(session), company_(company), chart_(session.use("gl001", kRows)) {
        for (const char* name : {"gl101", "gl102", "gl103"})
            for (const db::FieldDecl& f : chart_.structure().fields)
                if (f.name == name) fields_.push_back(f);
    }

    const std::vector<db::FieldDecl>& fields() const override { return fields_; }
    std::vector<ListRow> after(const ListRow* row, int n) override { return walk(row, n, false); }
    std::vector<ListRow> before(const ListRow* row, int n) override { return walk(row, n, true); }
    // Two places in the index, the company's first account and the place
    // after its last, once the first rows show.
    std::optional<long long> count() override {
        db::Session::SettingsGuard keep(session_);
        session_.setExact(false);
        session_.setNear(true);
        chart_.setOrder("GL001A");
        chart_.seek(company_);
        if (chart_.eof() || chart_.padded("gl100") != company_) return 0;
        const long long first = chart_.position();
        chart_.seek(company_ + kAboveEveryKey);
        return (chart_.eof() ? chart_.count() : chart_.position()) - first;
    }
    bool countsAfterShowing() const override { return true; }
    std::optional<ListRow> find(long long id) override {
        if (id < 1 || id > chart_.recordCount()) return std::nullopt;
        chart_.go(id);
        if (chart_.isDeleted() || chart_.padded("gl100") != company_) return std::nullopt;
        return current();
    }

  private:
    ListRow current() const {
        ListRow r;
        r.id = chart_.recno();
        r.values = {chart_.value("gl101"), chart_.value("gl102"), chart_.value("gl103")};
        r.key = {r.values[0]};
        return r;
    }
    // Up to `n` rows from `row` on (backwards: before it), nearest first;
    // from the company's first (last) account when null. Accounts of one
    // code follow their record numbers.
    std::vector<ListRow> walk(const ListRow* row, int n, bool backwards) {
        std::vector<ListRow> out;
        if (n <= 0) return out;
        db::Session::SettingsGuard keep(session_);
        session_.setExact(false);
        session_.setNear(true);
        chart_.setOrder("GL001A", backwards);
        const std::string code = row ? row->key.front().asString() : std::string();
        std::string key = company_;
        if (row)
            key += code;
        else if (backwards)
            key += kAboveEveryKey;
        chart_.seek(key);
        for (; !chart_.eof() && int(out.size()) < n; chart_.skip()) {
            if (chart_.padded("gl100") != company_) break;
            if (row && chart_.value("gl101").asString() == code &&
                (backwards ? chart_.recno() >= row->id : chart_.recno() <= row->id))
                continue;
            out.push_back(current());
        }
        return out;
    }

    static constexpr const char* kRows = "gl_srch_rows";
    db::Session& session_;
    std::string company_;
    db::Cursor& chart_;
    std::vector<db::FieldDecl> fields_;
};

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
    grdAccounts->setRowSource(std::make_shared<ChartRows>(*data, company_), columns);
    grdAccounts->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    if (grdAccounts->model()->rowCount() > 0)
        grdAccounts->setCurrentIndex(grdAccounts->model()->index(0, 0));
    txtSearch->setFocus();
    return true;
}

bool GL_SRCH::find(const QString& text) {
    db::Cursor& list = session()->cursor(kList);
    if (list.filter().empty()) list.setFilter(companyRows(company_));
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

// The campaign result report's selection screen.
#include "marketing/ui/mksetup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/printer_choice.h"
#include "framework/ui/row_source.h"
#include "framework/ui/run_progress_dialog.h"
#include "marketing/mk100.h"
#include "marketing/ui/journal_panel.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/ui/report_file_output.h"

namespace torq::marketing::ui {

namespace {

using framework::ui::ListRow;

// The company's campaigns a window at a time; a row's id is its place.
class CampaignRows : public framework::ui::RowSource {
  public:
    // The session is kept by reference and has to outlive this row source, while the company code
    // is the row source's own copy.
    CampaignRows(db::Session& session, std::string company)
        : session_(session), company_(std::move(company)) {
        // The order here is the order of the values that at() puts in a row; choose() reads them
        // by position, 0 for the description and 1 for the run date. The names are the ones Init
        // gives its grid columns.
        fields_ = {db::FieldDecl::character("mk101", 50, "Query Description"),
                   db::FieldDecl::date("mk102", "Run Date")};
    }
    const std::vector<db::FieldDecl>& fields() const override { return fields_; }
    // A null row asks for the start of the list. After the row with id 4, a request for 10 rows
    // reads places 5 to 14, or fewer where the list ends.
    std::vector<ListRow> after(const ListRow* row, int n) override {
        return *at(row ? row->id + 1 : 0, n);
    }
    std::vector<ListRow> before(const ListRow* row, int n) override {
        if (!row) return {};  // the grid counts first, then reads by place
        // The window is cut off at place 0: before id 3 with n = 10, first is 0 and 3 rows are
        // read. They come back as 0, 1, 2 and are reversed to 2, 1, 0, so the row nearest to the
        // given one is first.
        const long long first = std::max(0LL, row->id - n);
        std::vector<ListRow> rows = *at(first, int(row->id - first));
        std::reverse(rows.begin(), rows.end());
        return rows;
    }
    std::optional<long long> count() override {
        // Called without a window, campaigns() gives the list whose size is the total.
        return static_cast<long long>(campaigns(session_, company_).size());
    }
    bool countsAfterShowing() const override { return true; }
    // The result holds a list on each path, empty for n of 0 or less, which is why the other
    // methods dereference it untested. Ids are numbered on from `first`, so an id means a campaign
    // just as long as the list keeps its order.
    std::optional<std::vector<ListRow>> at(long long first, int n) override {
        std::vector<ListRow> out;
        if (n <= 0) return out;
        long long id = first;
        for (const Campaign& c : campaigns(session_, company_, first, n))
            out.push_back({id++, {Value::character(c.description), Value::date(c.runDate)}, {}, false});
        return out;
    }
    // A place past the end gives an empty window, which is turned into nullopt.
    std::optional<ListRow> find(long long id) override {
        const auto rows = *at(id, 1);
        if (rows.empty()) return std::nullopt;
        return rows.front();
    }

  private:
    db::Session& session_;
    std::string company_;
    std::vector<db::FieldDecl> fields_;
};

framework::ui::ctextbox* dateBox(QWidget* parent, const char* name) {
    auto* box = new framework::ui::ctextbox(parent);
    box->setObjectName(name);
    box->setValueType(Type::Date);
    box->setCentury(true);
    return box;
}

// A box with no value, or one of another type, gives the empty Date.
Date dateOf(const framework::ui::ctextbox* b) {
    const std::optional<Value> v = b->value();
    return v && v->type() == Type::Date ? v->asDate() : Date();
}

}  // namespace

// The constructor builds and wires the widgets; the campaigns, report types and dates are filled
// in by Init, once the session is known to be there. The argument is not used.
frmMksetup::frmMksetup(const framework::ui::FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setMinimumWidth(620);
    auto* root = new QVBoxLayout(this);
    addPanelHead(*this, *root, "picturh.bmp", QStringLiteral("Advertising Analysis"),
                 QStringLiteral("Change the appropriate boxes for the items you wish to execute"));
    auto* queryLabel = new QLabel(QStringLiteral("Query Description"));
    root->addWidget(queryLabel);
    cmbQuery = new framework::ui::cgrid(this);
    cmbQuery->setObjectName("cmbQuery");
    cmbQuery->setAccessibleName(QStringLiteral("Query Description"));
    cmbQuery->setMinimumHeight(140);
    queryLabel->setBuddy(cmbQuery);
    root->addWidget(cmbQuery);
    auto* grid = new QGridLayout;
    const auto labelled = [&](const char* caption, QWidget* box, int row) {
        auto* label = new QLabel(QString::fromLatin1(caption));
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
    };
    txtRunDate = dateBox(this, "txtRunDate");
    // Read-only because it names the chosen campaign's run: choose() sets it and run() reads it
    // back. From and To stay open to editing.
    txtRunDate->setReadOnly(true);
    txtDate1 = dateBox(this, "txtDate1");
    txtDate2 = dateBox(this, "txtDate2");
    cmbReportType = new QComboBox;
    cmbReportType->setObjectName("cmbReportType");
    cmbReportType->setEditable(true);
    cmbReportType->setMinimumContentsLength(20);
    labelled("Run Date", txtRunDate, 0);
    labelled("From", txtDate1, 1);
    labelled("To", txtDate2, 2);
    labelled("Report Type", cmbReportType, 3);
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdPreview = new QPushButton(QStringLiteral("Preview"));
    cmdPreview->setObjectName("cmdPreview");
    cmdPrint = new QPushButton(QStringLiteral("Print"));
    cmdPrint->setObjectName("cmdPrint");
    cmdExit = new QPushButton(QStringLiteral("Exit"));
    cmdExit->setObjectName("cmdExit");
    for (QPushButton* b : {cmdPreview, cmdPrint, cmdExit}) buttons->addWidget(b);
    root->addLayout(buttons);
    // Without a printer Print says why and Preview (where the pages can be
    // written to a PDF file) stays, as on the other report screens.
    framework::ui::offerPrinter(cmdPrint);
    root->addWidget(framework::ui::noPrinterNote(this));
    connect(cmdPreview, &QPushButton::clicked, this, [this] { run(true); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { run(false); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool frmMksetup::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = app()->globals();
    setWindowTitle(g.gcdealername.trimmed());
    const Date today = Date::today();
    // A starting range of 30 days counting both ends: on 30 June it runs from 1 June to 30 June.
    // It stays in the boxes when there is no campaign, since choose(0) below overwrites it.
    txtDate1->setValue(Value::date(today.addDays(-29)));
    txtDate2->setValue(Value::date(today));
    // The names on offer depend on the country, and run() passes the same USA test on to the
    // report.
    for (const std::string& name : reportTypeNames(g.gccountry.trimmed() == QLatin1String("USA")))
        cmbReportType->addItem(QString::fromStdString(name));
    cmbReportType->setCurrentIndex(0);
    framework::ui::cgridcolumn description{"mk101", "Query Description"};
    description.readOnly = true;
    description.width = 50;
    framework::ui::cgridcolumn run{"mk102", "Run Date"};
    run.readOnly = true;
    run.width = 12;
    cmbQuery->setRowSource(
        std::make_shared<CampaignRows>(*session(), g.gcdealercode.trimmed().toStdString()),
        {description, run});
    // A Qt view gets a new selection model when it is given another model, so this connection
    // belongs after setRowSource.
    connect(cmbQuery->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { choose(current.row()); });
    if (cmbQuery->listRow(0)) {
        cmbQuery->setCurrentIndex(cmbQuery->model()->index(0, 0));
        // Called directly because setCurrentIndex sends no signal if row 0 is already current.
        // When it does send one, the second call just sets the same values again.
        choose(0);
    }
    return true;
}

// An invalid index has row -1; that, or a row the grid cannot supply, leaves the earlier choice
// and its dates in place.
void frmMksetup::choose(int row) {
    const ListRow* r = row >= 0 ? cmbQuery->listRow(row) : nullptr;
    if (!r) return;
    description_ = QString::fromStdString(r->values[0].asString()).trimmed();
    const Date run = r->values[1].asDate();
    txtRunDate->setValue(Value::date(run));
    txtDate1->setValue(Value::date(run));
    // A run on 1 March gives From 1 March and To 31 March. Dates typed for the campaign chosen
    // before are replaced.
    txtDate2->setValue(Value::date(run.addDays(30)));
}

void frmMksetup::run(bool preview) {
    if (!app() || !session()) return;
    const Date from = dateOf(txtDate1), to = dateOf(txtDate2);
    // A reversed range ends here with the screen still open; equal dates pass and report one day.
    if (from > to) return;
    const framework::AppGlobals& g = app()->globals();
    db::Session& data = *session();
    CampaignReport r;
    r.company = g.gcdealercode.trimmed().toStdString();
    r.companyName = g.gcdealername.toStdString();
    {
        db::ScopedTable de001(data, "de001", "mksetup_de001", "DE001A");
        // The key is padded to the width of 5, so "12" is sought as "12" and three blanks. Without
        // a match, city and province keep their defaults. The enclosing block ends the table's
        // scope before the report runs.
        if (de001->seek(utf8::padRight(r.company, 5))) {
            r.city = de001->text("de104");
            r.province = de001->text("de105");
        }
    }
    r.usa = g.gccountry.trimmed() == QLatin1String("USA");
    // The current text is used rather than the index, because the box can be typed in.
    r.type = getreporttype(cmbReportType->currentText().toStdString());
    r.from = from;
    r.to = to;
    r.description = description_.toStdString();
    r.runDate = dateOf(txtRunDate);
    // Negative means cancelled, 0 means nothing to show, and a positive number counts the grouping
    // values. Starting at -1 makes a run that never sets it count as cancelled, which keeps the
    // screen open.
    long long rows = -1;
    framework::ui::runWithProgress(*this, "Advertising Analysis", [&](framework::RunProgress& p) {
        rows = mk100(data, r, &p);
        framework::RunResult result;
        result.cancelled = rows < 0;
        result.note = rows < 0 ? framework::RunProgress::cancelledBeforeCommit()
                               : QStringLiteral("Grouping values reported: %1.")
                                     .arg(framework::RunProgress::count(rows));
        return result;
    });
    if (rows < 0) return;
    // With 0 rows there are no pages to show, and the screen goes straight on to release().
    if (rows > 0) {
        try {
            stepAside([&] { shell::ui::previewOrPrint(data, "MK100", preview, kCampaignResults); });
        } catch (...) {
            // The results are needed until the preview or print has returned, so they are closed
            // after it, here on failure and below on success; the exception then travels on.
            closeCampaignResults(data);
            throw;
        }
        closeCampaignResults(data);
    }
    release();
}

void registerMksetupForm(framework::ui::FormRegistry& forms) {
    forms.add<frmMksetup>("misc/mksetup");
}

}  // namespace torq::marketing::ui

// The report list.
#include "framework/ui/creportform.h"

#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/message_service.h"
#include "framework/report_list.h"
#include "framework/string_table.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/preview_dialog.h"
#include "platform/report/render.h"
#include "platform/report/session_data.h"

namespace torq::framework::ui {

namespace {

// The run cursor's alias; an alias begins with a letter.
constexpr const char* kRunAlias = "AppReports";

QRadioButton* option(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Without a default printer it returns false and prints nothing, which makes run() show
// PRINTERNOTREADY_LOC. The empty printer name goes with that check: no printer is chosen by name
// here.
bool printToDefault(const report::Document& document) {
    if (QPrinterInfo::defaultPrinter().isNull()) return false;
    report::printDocument(document, std::string());
    return true;
}

// Enter in the list runs the report, as a double click does.
class ReportList : public QListWidget {
  public:
    ReportList(QWidget* parent, std::function<void()> run) : QListWidget(parent), run_(run) {}

  protected:
    // Return and the keypad's Enter are consumed here and not passed to the base class, so the key
    // does not travel on to the form, where Run is the default button and could start the report a
    // second time.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            run_();
            return;
        }
        QListWidget::keyPressEvent(event);
    }

  private:
    std::function<void()> run_;
};

}  // namespace

// The second argument is not used. toPrinter starts as printToDefault, and a caller may replace it
// before run() to send the document elsewhere.
creportform::creportform(const FormContext& context, QVariant*)
    : cbasemodalform(context), toPrinter(printToDefault) {
    setWindowTitle(QStringLiteral("Print"));
    optReports = option(this, "optReports", QStringLiteral("R&eports"));
    optListings = option(this, "optListings", QStringLiteral("&Listings"));
    lstReport = new ReportList(this, [this] { run(); });
    lstReport->setObjectName(QStringLiteral("lstReport"));
    optPreview = option(this, "optPreview", QStringLiteral("Print Pre&view"));
    optPrinter = option(this, "optPrinter", QStringLiteral("Send to &Printer"));
    optFile = option(this, "optFile", QStringLiteral("Send to &File"));
    cmdRun = new QPushButton(QStringLiteral("&Run"), this);
    cmdRun->setObjectName(QStringLiteral("cmdRun"));
    cmdRun->setDefault(true);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* type = new QGroupBox(QStringLiteral(" Output &Type "), this);
    auto* typeLayout = new QHBoxLayout(type);
    typeLayout->addWidget(optReports);
    typeLayout->addWidget(optListings);
    auto* destination = new QGroupBox(QStringLiteral(" Output &Destination "), this);
    auto* destinationLayout = new QVBoxLayout(destination);
    // The group makes the three destinations exclude one another. The two type buttons have no
    // group: they exclude one another because their layout gives them the same parent box.
    auto* destinations = new QButtonGroup(this);
    for (QRadioButton* b : {optPreview, optPrinter, optFile}) {
        destinationLayout->addWidget(b);
        destinations->addButton(b);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRun);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(type);
    layout->addWidget(lstReport);
    layout->addWidget(destination);
    layout->addLayout(buttons);
    // Only the type is preset. No destination is, so run() ends without output until the user
    // picks one.
    optReports->setChecked(true);

    // The signal is clicked and not toggled: toggled would fire for both buttons at each change
    // and fill the list twice.
    for (QRadioButton* b : {optReports, optListings})
        connect(b, &QRadioButton::clicked, this, [this] {
            refreshList();
            lstReport->setFocus();
        });
    // Keeps the repolist cursor on the record of the selected row. Qt reports row -1 when nothing
    // is selected, hence the lower bound.
    connect(lstReport, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < recnos_.size() && session())
            session()->cursor("repolist").go(recnos_[row]);
    });
    connect(lstReport, &QListWidget::itemDoubleClicked, this, [this] { run(); });
    connect(cmdRun, &QPushButton::clicked, this, &creportform::run);
    connect(cmdClose, &QPushButton::clicked, this, [this] { release(); });
}

// The form may find repolist already open in its session and then uses it as it stands. The count
// covers both kinds together, so a table with listings only still opens, with an empty list under
// Reports.
bool creportform::Init() {
    if (!cbasemodalform::Init() || !session()) return false;
    if (!session()->isOpen("repolist")) session()->use("repolist");
    db::Cursor& reports = session()->cursor("repolist");
    if (reports.recordCount() == 0) {
        messages().messageBox(getstring(QStringLiteral("NOREPORTSAVAILABLE_LOC")), mb::kExclamation,
                              applicationName());
        return false;
    }
    refreshList();
    return true;
}

// Fills the list and recnos_ in step, so that a list row is an index into recnos_. With records 3
// (REPO), 4 (LIST) and 7 (REPO) and Reports chosen, recnos_ becomes 3, 7 and row 1 stands for
// record 7.
void creportform::refreshList() {
    db::Cursor& reports = session()->cursor("repolist");
    const std::string kind = optListings->isChecked() ? "LIST" : "REPO";
    // Without the block, clearing and selecting would emit currentRowChanged, whose handler moves
    // the very cursor that is being scanned or looks into a half-filled recnos_.
    const QSignalBlocker block(lstReport);
    lstReport->clear();
    recnos_.clear();
    for (reports.goTop(); !reports.eof(); reports.skip(1)) {
        if (QString::fromStdString(reports.text("ctype")).trimmed().toUpper().toStdString() != kind)
            continue;
        lstReport->addItem(QString::fromStdString(reports.text("cfullname")).trimmed());
        recnos_ << reports.recno();
    }
    if (!recnos_.isEmpty()) {
        lstReport->setCurrentRow(0);
        // The scan left the cursor at the end and the blocked signal did not move it, so it is
        // placed by hand. With no matching row it stays at the end, and run() stops at its row
        // test.
        reports.go(recnos_.first());
    }
}

void creportform::run() {
    const int row = lstReport->currentRow();
    if (row < 0 || row >= recnos_.size()) return;
    db::Cursor& reports = session()->cursor("repolist");
    // Placed again, because other code using the session's shared cursor may have moved it since
    // the selection.
    reports.go(recnos_[row]);
    const QString stem = QString::fromStdString(reports.text("cdosname")).trimmed();
    const QString title = applicationName();
    std::filesystem::path file;
    // The stem comes from a table, so it must pass as a plain file name before it takes part in a
    // path. A refused stem and a layout that cannot be resolved both leave `file` empty and end in
    // the same message.
    if (isPlainReportStem(stem)) {
        try {
            file = report::LayoutStore({reportsFolder(*context().location)})
                       .resolve(stem.toStdString());
        } catch (const report::LayoutError&) {
            file.clear();
        }
    }
    if (file.empty()) {
        messages().messageBox(getstring(QStringLiteral("REPORTNOTFOUND_LOC")), mb::kExclamation,
                              title);
        return;
    }
    if (!optPreview->isChecked() && !optPrinter->isChecked() && !optFile->isChecked()) return;
    const report::Layout layout =
        report::LayoutStore({file.parent_path()}).load(file.filename().string());

    db::TableDecl structure;
    structure.name = kRunAlias;
    structure.fields = {db::FieldDecl::character("creqname", kReportStemWidth)};
    db::Session& data = *session();
    db::Cursor& request = data.createCursor(kRunAlias, structure);
    // The layout's data can read the running report's name from this single row. The stem is
    // stored in capitals: "sales" becomes "SALES".
    request.append({{"creqname", Value::character(stem.toUpper().toStdString())}});
    // Closes the run cursor on every way out from here, exceptions included. It is declared before
    // `rows`, and locals are destroyed in reverse order, so `rows` is gone before its cursor
    // closes.
    struct CloseRun {
        db::Session& session;
        ~CloseRun() { session.close(kRunAlias); }
    } closeRun{data};
    report::SessionData rows(data, kRunAlias);
    if (optPreview->isChecked()) {
        const report::Document document = report::renderDocument(layout, rows);
        report::preview(document, this);
    } else if (optPrinter->isChecked()) {
        if (!toPrinter(report::renderDocument(layout, rows)))
            messages().messageBox(getstring(QStringLiteral("PRINTERNOTREADY_LOC")),
                                  mb::kExclamation, title);
    } else {
        // The stem keeps its stored case here, unlike in creqname: "sales" gives sales.TXT. The
        // message follows the write, so it appears only once writeText has returned.
        const QString path = QDir::current().absoluteFilePath(stem + QStringLiteral(".TXT"));
        report::writeText(report::renderDocument(layout, rows), path.toStdString());
        messages().messageBox(getstring(QStringLiteral("FILESAVEDAS_LOC")) + path, mb::kInformation,
                              title);
    }
}

}  // namespace torq::framework::ui

// The property viewer, the listing, the browse window and the wait window
// of the data dictionary.
#include "framework/ui/dictionary_viewer.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/application.h"
#include "framework/dictionary/meta_factory.h"
#include "framework/dictionary/metamgr.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_operations.h"
#include "framework/ui/qvxapplication.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::framework::ui {

namespace {

// Gives the meta managers their screens by filling their hooks with a property viewer, a printed
// listing, a table window and a wait window. Viewer and listing both work on the cursor selected
// in the manager's session and read its property rows. The viewer remembers the record numbers
// when it is built, moves the cursor as names are picked, and sends an edited text first to the
// cursor and then, converted, to the manager. installDataDictionary sets the shared default hooks,
// then a factory that ties each manager it is handed to the running application.
constexpr int kListingWidth = 85;

QString fieldText(const db::Cursor& c, const char* field) {
    return QString::fromStdString(c.text(field));
}

// The wait window: one small window that never takes the focus.
QPointer<QLabel>& waitLabel() {
    // The label has no parent. Should it be destroyed, the QPointer turns null and showWait builds
    // a new one instead of using a dead pointer.
    static QPointer<QLabel> label;
    return label;
}

void showWait(const QString& text) {
    // Widgets need a QApplication; under a plain QCoreApplication the text is dropped.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QPointer<QLabel>& label = waitLabel();
    // The empty text is the signal to hide. The label itself is kept for the next run.
    if (text.isEmpty()) {
        if (label) label->hide();
        return;
    }
    if (!label) {
        label = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        label->setObjectName("mdxWaitWindow");
        label->setAttribute(Qt::WA_ShowWithoutActivating);
        label->setTextFormat(Qt::PlainText);
        label->setMargin(8);
        label->setFrameStyle(QFrame::Box);
    }
    // A long run of texts (an item count going up) is shown about every
    // 50 ms: laying the window out again for each would cost more than the
    // work it reports on.
    static QElapsedTimer shown;
    // A text that comes too early is dropped, not queued: of texts at 0, 20 and 60 ms the first
    // and third are shown. A hidden window skips the wait, so the first text of a new run appears
    // at once.
    if (label->isVisible() && shown.isValid() && shown.elapsed() < 50) return;
    shown.start();
    label->setText(text);
    label->adjustSize();
    // Needs the size set by adjustSize: move places the top left corner, so half the label's size
    // is taken off the screen's centre.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        label->move(screen->availableGeometry().center() - label->rect().center());
    label->show();
    // The work that reports here holds the event loop (the first start's
    // metadata fill runs before it even starts): the window is drawn now,
    // with the user's clicks and keys left waiting.
    label->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void printListing(dictionary::MetaMgr& meta) {
    db::Session& session = meta.session();
    if (!session.hasSelected()) return;
    const QStringList lines = propertyListing(session.selected(), session.valueSettings());
    // The report engine reads tables, so each listing line becomes one row of a one-column table
    // held in memory.
    report::MemoryTable table;
    table.alias = "listing";
    table.columns = {{"line", Type::Character, 254, 0}};
    for (const QString& l : lines) table.rows.push_back({Value::character(l.toStdString())});
    report::MemoryData data({table}, "listing", session.valueSettings());
    report::OutputRequest request;
    request.destination = report::Destination::Printer;
    // A layout that cannot run or a printer that cannot be written goes to
    // the error handler, as in every report screen; the wait window goes
    // either way.
    struct WaitShown {
        WaitShown() { showWait("Printing..."); }
        ~WaitShown() { showWait(QString()); }
    } waiting;
    const report::LayoutStore layouts(framework::layoutFolders(&session.location()));
    report::runReport(layouts.load("mdxlist"), data, request);
}

// Runs the viewer as a modal window and returns when it is closed. A given caption replaces the
// "Form" set by the constructor.
void showViewer(const FormContext& context, dictionary::MetaMgr& meta, long long id,
                const std::optional<QString>& caption) {
    showform form(context, meta, id);
    if (caption) form.setWindowTitle(*caption);
    if (!form.start()) return;
    // The form lives on this function's stack, so the manager may hold the pointer only while exec
    // runs; it is cleared before the form goes.
    meta.loshowform = &form;
    form.setWindowModality(Qt::ApplicationModal);
    form.exec();
    meta.loshowform = nullptr;
}

void browse(const QString& title, const QStringList& columns, const QList<QStringList>& rows) {
    QDialog dialog;
    dialog.setObjectName("mdxBrowse");
    dialog.setWindowTitle(title);
    auto* table = new QTableWidget(rows.size(), columns.size(), &dialog);
    table->setHorizontalHeaderLabels(columns);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns.size(); ++c)
            table->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
    table->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(table);
    dialog.resize(480, 360);
    dialog.exec();
}

}  // namespace

showform::showform(const FormContext& context, dictionary::MetaMgr& meta, long long id)
    : cbaseform(context),
      ikey(id),
      meta_(meta),
      list_(new clistbox(this)),
      value_(new ceditbox(this)),
      longName_(new ctextbox(this)),
      exit_(new ccommandbutton("Exit", this)) {
    setModalForm(true);
    lAutoCenter = true;
    lUseFormNumbers = false;
    lSavePosition = false;
    setWindowTitle("Form");
    // The alias is kept, not a reference, and cursor() looks the cursor up anew at each use. An
    // empty alias means that no cursor was selected: the list stays empty and writeValue does
    // nothing.
    alias_ = meta.session().hasSelected() ? meta.session().selected().alias() : std::string();
    list_->setObjectName("lstPropNames");
    value_->setObjectName("edbValue");
    longName_->setObjectName("txtLongName");
    exit_->setObjectName("cmdExit");
    longName_->setEnabled(false);
    longName_->setFocusPolicy(Qt::NoFocus);
    exit_->setDefault(true);
    auto* form = new QFormLayout;
    form->addRow(new QLabel("Property Name"), list_);
    form->addRow(new QLabel("Value"), value_);
    form->addRow(new QLabel("Long Property Name"), longName_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    QList<QStringList> names;
    if (!alias_.empty()) {
        db::Cursor& c = cursor();
        // Keeps recnos_ in step with the list: entry i is the record number of list row i. The
        // walk leaves the cursor at its end until choose(0) below brings it back to the first
        // record.
        for (c.goTop(); !c.eof(); c.skip()) {
            recnos_.push_back(c.recno());
            names << QStringList{fieldText(c, "cproperty").trimmed()};
        }
    }
    list_->setRows(names);
    value_->installEventFilter(this);
    // Connected after the rows are filled in, so filling them does not move the cursor. With no
    // current item the index is -1, which choose ignores.
    connect(list_, &QTreeWidget::currentItemChanged, this,
            [this] { choose(list_->indexOfTopLevelItem(list_->currentItem())); });
    connect(exit_, &QPushButton::clicked, this, [this] {
        setRetVal(true);
        release();
    });
    if (!recnos_.empty()) {
        list_->setCurrentItem(list_->topLevelItem(0));
        // The call is explicit because setCurrentItem sends no signal when the item is already
        // current. A second run just reads the same record again.
        choose(0);
    }
    resize(420, 320);
}

db::Cursor& showform::cursor() const {
    return meta_.session().cursor(alias_);
}

// Moves the cursor that writeValue writes to and replaces the text in the value box. A pending
// text must therefore be written before another row is chosen, or it is lost.
void showform::choose(int row) {
    if (row < 0 || row >= static_cast<int>(recnos_.size())) return;
    db::Cursor& c = cursor();
    c.go(recnos_[row]);
    value_->setPlainText(QString::fromStdString(c.value("mvalue").asString()));
    longName_->setText(fieldText(c, "clongname").trimmed());
}

void showform::writeValue() {
    // Focus can also leave the box when the cursor has been closed in the meantime, so the alias
    // is checked before it is looked up.
    if (alias_.empty() || !meta_.session().isOpen(alias_)) return;
    db::Cursor& c = cursor();
    // At the end there is no current record to take the text or to name the property, as with an
    // empty cursor.
    if (c.eof()) return;
    const QString text = value_->toPlainText();
    // The cursor holds the text as typed. An exception from this step does not keep the value from
    // the manager below.
    try {
        c.replace("mvalue", Value::memo(text.toStdString()));
    } catch (const std::exception&) {
    }
    // The type comes from the current record, so the cursor must still stand on the property whose
    // text is in the box.
    const dictionary::Var value = dictionary::convertToDataType(text, fieldText(c, "cdatatype"),
                                                                meta_.session().valueSettings());
    // The property is named by cproperty, even where the viewer shows a long name; ikey tells
    // which object it belongs to.
    meta_.MDXSetProp(dictionary::Var(fieldText(c, "cproperty").trimmed()), value,
                     dictionary::Var(ikey));
}

bool showform::eventFilter(QObject* watched, QEvent* event) {
    // The event is only watched: it is passed on below, so the box still does its own focus
    // handling.
    if (watched == value_ && event->type() == QEvent::FocusOut) writeValue();
    return cbaseform::eventFilter(watched, event);
}

QStringList propertyListing(db::Cursor& cursor, const ValueSettings& settings) {
    QStringList lines;
    lines << QString::fromStdString(
                 utf8::padCenter("Database Extension Property Listing", kListingWidth))
          << QString::fromStdString(utf8::padCenter(dtoc(Date::today(), settings), kListingWidth))
          << QString();
    // 0 marks a cursor that was already at its end. The loop leaves it there again, while any
    // other position is restored after the walk, so a listing does not disturb the caller's
    // current record.
    const long long at = cursor.eof() ? 0 : cursor.recno();
    for (cursor.goTop(); !cursor.eof(); cursor.skip()) {
        const QString longName = fieldText(cursor, "clongname").trimmed();
        const QString name =
            longName.isEmpty() ? fieldText(cursor, "cproperty").trimmed() : longName;
        lines << "Property Name: " + QString(" ") + name;
        const QString value = QString::fromStdString(cursor.value("mvalue").asString());
        // "\r\n" has to stand first among the choices; otherwise a Windows line break would count
        // twice and put an empty line into the listing.
        const QStringList parts = value.split(QRegularExpression("\r\n|\r|\n"));
        lines << "Property Value: " + QString(" ") + parts.value(0);
        // Further lines of a value follow without a heading, each as a listing line of its own.
        for (int i = 1; i < parts.size(); ++i) lines << parts[i];
        lines << QString();
    }
    if (at > 0) cursor.go(at);
    return lines;
}

void installDataDictionary() {
    dictionary::MetaMgrHooks& hooks = dictionary::defaultMetaMgrHooks();
    // The default viewer knows no application and so opens with an empty context; the factory
    // below puts a better hook in its place.
    hooks.showForm = [](dictionary::MetaMgr& m, long long id,
                        const std::optional<QString>& caption) {
        showViewer(FormContext{}, m, id, caption);
    };
    hooks.printForm = printListing;
    hooks.browse = browse;
    hooks.waitWindow = showWait;
    dictionary::installMetaManagerFactory(
        [](dictionary::MetaMgr& meta, framework::capplication& app) {
            // Another kind of application object gives null here; its managers then get no active
            // session and show the viewer with an empty context.
            auto* screen = qobject_cast<qvxapplication*>(&app);
            // The hooks hold copies of this guard and may outlive the application object. The
            // guard turns null when the object is destroyed, and each hook tests it before use.
            QPointer<qvxapplication> guard(screen);
            meta.hooks.activeSession = [guard]() -> db::Session* {
                if (!guard) return nullptr;
                // Looked up at each call, so the session follows whichever form is active at that
                // moment.
                cbaseform* form = activeForm(guard->formContext());
                return form ? form->session() : nullptr;
            };
            meta.hooks.showForm = [guard](dictionary::MetaMgr& m, long long id,
                                          const std::optional<QString>& caption) {
                showViewer(guard ? guard->formContext() : FormContext{}, m, id, caption);
            };
        });
}

}  // namespace torq::framework::ui

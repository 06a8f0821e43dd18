// The "Browse Utility" form.
#include "shell/ui/brw_frm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/error_handler.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "shell/ui/company_forms.h"

namespace torq::shell::ui {

namespace {

using framework::ui::ccheckbox;
using framework::ui::ccommandbutton;
using framework::ui::clabel;
using framework::ui::ctextbox;

constexpr const char* kTitle = "Browse Utility";

ctextbox* entryBox(QWidget* parent, const char* name, int length) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setMaxLength(length);
    return box;
}

ccheckbox* checkBox(QWidget* parent, const char* name, const char* caption) {
    auto* box = new ccheckbox(caption, parent);
    box->setObjectName(name);
    return box;
}

ccommandbutton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new ccommandbutton(caption, parent);
    b->setObjectName(name);
    return b;
}

std::string typed(const ctextbox* box) {
    return box->text().trimmed().toStdString();
}

// The characters a field's values take in the grid.
int shownWidth(const db::FieldDecl& field) {
    switch (field.type) {
        case Type::Date:
            return 10;
        case Type::DateTime:
            return 19;
        case Type::Logical:
            return 3;
        case Type::Memo:
            return 20;
        case Type::Integer:
            return 10;
        default:
            return field.width;
    }
}

}  // namespace

frm_Browse::frm_Browse(const framework::ui::FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle(kTitle);
    pages_ = new QStackedWidget(this);
    entry_ = new QWidget(pages_);
    gridPage_ = new QWidget(pages_);
    structurePage_ = new QWidget(pages_);
    buildEntry(entry_);
    buildGridPage(gridPage_);
    buildStructurePage(structurePage_);
    pages_->addWidget(entry_);
    pages_->addWidget(gridPage_);
    pages_->addWidget(structurePage_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
}

void frm_Browse::buildEntry(QWidget* page) {
    tableName_ = entryBox(page, "txtTableName", kBrowseNameLength);
    order_ = entryBox(page, "txtOrder", 2);
    order_->setInputMask("99");
    filter_ = entryBox(page, "txtFilter", kBrowseFilterLength);
    fields_ = entryBox(page, "txtFields", kBrowseFieldsLength);
    eof_ = checkBox(page, "chkEOF", "EOF");
    eof_->setChecked(true);
    exclusive_ = checkBox(page, "chkExclusive", "Exclusive On");
    structure_ = checkBox(page, "chkStructure", "Modify Structure");
    exportXls_ = checkBox(page, "chkExportXLS", "Export .XLS File");
    exportCsv_ = checkBox(page, "chkExportCSV", "Export .CSV File");
    exportDbf_ = checkBox(page, "chkExportDBF", "Export .DBF File");
    ok_ = button(page, "cmdOK", "OK");
    cancel_ = button(page, "cmdCancel", "Cancel");
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &frm_Browse::runOk);
    connect(cancel_, &QPushButton::clicked, this, [this] { release(); });

    auto* form = new QFormLayout(page);
    form->addRow(new clabel("Please enter DATABASE File Name", page), tableName_);
    form->addRow(new clabel("Please enter INDEX Order (if any)", page), order_);
    form->addRow(new clabel("Filter", page), filter_);
    form->addRow(new clabel("Fields (if any)", page), fields_);
    auto* checks = new QHBoxLayout;
    for (ccheckbox* box : {eof_, exclusive_, structure_, exportXls_, exportCsv_, exportDbf_})
        checks->addWidget(box);
    form->addRow(checks);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    form->addRow(buttons);
}

void frm_Browse::buildGridPage(QWidget* page) {
    grid_ = new framework::ui::cgrid(page);
    grid_->setObjectName("grdBrowse");
    grid_->ldeletemark = true;
    grid_->setFont(QFont("Arial", 16));
    append_ = button(page, "cmdAppend", "Append");
    deleteRecall_ = button(page, "cmdDeleteRecall", "Delete/Recall");
    closeGrid_ = button(page, "cmdCloseGrid", "Close");
    // The row appended is typed into at once, as a user expects after Append.
    connect(append_, &QPushButton::clicked, this, [this] {
        if (!grid_->appendRow()) return;
        grid_->setFocus();
        const QModelIndex cell = grid_->currentIndex();
        if (cell.isValid() && (cell.flags() & Qt::ItemIsEditable)) grid_->edit(cell);
    });
    connect(deleteRecall_, &QPushButton::clicked, this, [this] { grid_->toggleDeleteMark(); });
    connect(closeGrid_, &QPushButton::clicked, this, [this] {
        if (grid_->writebuffer()) endWork();
    });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(append_);
    buttons->addWidget(deleteRecall_);
    buttons->addStretch();
    buttons->addWidget(closeGrid_);
    layout->addLayout(buttons);
}

void frm_Browse::buildStructurePage(QWidget* page) {
    structureList_ = new QTableWidget(0, 5, page);
    structureList_->setObjectName("lstStructure");
    structureList_->setHorizontalHeaderLabels({"Field", "Type", "Width", "Decimals", "Kind"});
    structureList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    structureList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    structureList_->setSelectionMode(QAbstractItemView::SingleSelection);
    structureList_->verticalHeader()->hide();
    newName_ = entryBox(page, "txtNewField", 30);
    newType_ = new QComboBox(page);
    newType_->setObjectName("cboNewType");
    for (const char* type : {"C", "N", "D", "L", "M", "T", "I"}) newType_->addItem(type);
    newWidth_ = new QSpinBox(page);
    newWidth_->setObjectName("spnNewWidth");
    newWidth_->setRange(1, 254);
    newWidth_->setValue(10);
    newDecimals_ = new QSpinBox(page);
    newDecimals_->setObjectName("spnNewDecimals");
    newDecimals_->setRange(0, 18);
    addField_ = button(page, "cmdAddField", "Add Field");
    removeField_ = button(page, "cmdRemoveField", "Remove Field");
    closeStructure_ = button(page, "cmdCloseStructure", "Close");
    connect(addField_, &QPushButton::clicked, this, &frm_Browse::addStructureField);
    connect(removeField_, &QPushButton::clicked, this, &frm_Browse::removeStructureField);
    connect(closeStructure_, &QPushButton::clicked, this, &frm_Browse::endWork);
    connect(structureList_, &QTableWidget::currentCellChanged, this, [this](int row) {
        const QTableWidgetItem* kind = row >= 0 ? structureList_->item(row, 4) : nullptr;
        removeField_->setEnabled(kind && kind->text() == "added");
    });

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(structureList_);
    auto* add = new QHBoxLayout;
    add->addWidget(new clabel("Field", page));
    add->addWidget(newName_);
    add->addWidget(new clabel("Type", page));
    add->addWidget(newType_);
    add->addWidget(new clabel("Width", page));
    add->addWidget(newWidth_);
    add->addWidget(new clabel("Decimals", page));
    add->addWidget(newDecimals_);
    add->addWidget(addField_);
    layout->addLayout(add);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(removeField_);
    buttons->addStretch();
    buttons->addWidget(closeStructure_);
    layout->addLayout(buttons);
}

bool frm_Browse::Init() {
    if (!cbaseform::Init() || !session()) return false;
    // Rows marked deleted are part of what Browse shows and exports.
    session()->setDeleted(false);
    administrator_ = administratorSignedIn(context());
    for (ccheckbox* box : {exclusive_, structure_, exportXls_, exportCsv_, exportDbf_})
        box->setEnabled(administrator_);
    pages_->setCurrentWidget(entry_);
    tableName_->setFocus();
    return true;
}

void frm_Browse::message(const QString& text, int type) {
    messages().messageBox(text, type, kTitle);
}

void frm_Browse::runOk() {
    if (working_) return;
    const std::string name = typed(tableName_);
    if (name.empty()) return;
    table_ = findBrowseTable(session()->location(), name);
    if (!table_.refusal.empty()) {
        message(QString::fromStdString(table_.refusal), framework::mb::kExclamation);
        tableName_->setFocus();
        return;
    }
    if (!table_.found) {
        note(QString("Browse Utility: no table is named \"%1\"; nothing was opened.")
                 .arg(QString::fromStdString(name)));
        tableName_->setFocus();
        return;
    }
    const bool editStructure = administrator_ && structure_->isChecked();
    const bool exclusive = administrator_ && (exclusive_->isChecked() || editStructure);
    const int order = order_->text().trimmed().toInt();
    if (!openTable(exclusive, order)) return;
    if (editStructure) {
        showStructure();
        return;
    }
    db::Cursor& cursor = session()->cursor(table_.table);
    const std::string filter = typed(filter_);
    if (!filter.empty()) {
        const std::string error = checkFilter(cursor, filter);
        if (!error.empty()) {
            session()->close(table_.table);
            message(QString::fromStdString(error), framework::mb::kExclamation);
            filter_->setFocus();
            return;
        }
    }
    const FieldListCheck fields = checkFieldList(cursor, typed(fields_));
    if (!fields.error.empty()) {
        session()->close(table_.table);
        message(QString::fromStdString(fields.error), framework::mb::kExclamation);
        fields_->setFocus();
        return;
    }
    if (!filter.empty()) cursor.setFilter(filter);
    if (eof_->isChecked())
        cursor.goBottom();
    else
        cursor.goTop();
    const bool exporting = administrator_ && (exportXls_->isChecked() || exportCsv_->isChecked() ||
                                              exportDbf_->isChecked());
    if (exporting) {
        runExports(fields.fields);
        session()->close(table_.table);
        return;
    }
    showGrid(fields.fields);
}

bool frm_Browse::openTable(bool exclusive, int order) {
    // A non-administrator's open refuses every write.
    const db::OpenMode mode = !administrator_ ? db::OpenMode::ReadOnly
                              : exclusive     ? db::OpenMode::Exclusive
                                              : db::OpenMode::Shared;
    const auto open = [&] { session()->use(table_.table, table_.table, mode); };
    if (order > 0) {
        // With an order number every failure is silent.
        try {
            open();
            session()->cursor(table_.table).setOrder(order);
        } catch (const db::DbError&) {
            if (session()->isOpen(table_.table)) session()->close(table_.table);
            return false;
        }
        return true;
    }
    // A table another user or process holds is the user's to put right,
    // not an error that ends the program; every other failure of the open
    // goes to the error handler.
    const auto openOrRefuse = [&] {
        try {
            open();
        } catch (const db::DbError& e) {
            if (e.number() != db::err::kFileInUse) throw;
            message(
                "The table is in use by another user or process and cannot be opened "
                "exclusively.",
                framework::mb::kExclamation);
            throw framework::OperationAbandoned(session());
        }
    };
    try {
        return framework::retryOnError(openOrRefuse, session());
    } catch (const framework::OperationAbandoned&) {
        return false;
    } catch (const db::DbError& e) {
        // No error handler in force: the reason is shown here.
        message(e.what(), framework::mb::kStop);
        return false;
    }
}

void frm_Browse::enterWork(QWidget* page) {
    working_ = true;
    pages_->setCurrentWidget(page);
    showMaximized();
}

void frm_Browse::showGrid(const std::vector<std::string>& fields) {
    db::Cursor& cursor = session()->cursor(table_.table);
    // Each column is headed by its field's caption, the same at every
    // opening, with the field's name (what a filter names) when pointed at;
    // it is as wide as the field's values and its caption.
    QList<framework::ui::cgridcolumn> columns;
    for (const std::string& field : fields) {
        framework::ui::cgridcolumn column;
        column.field = QString::fromStdString(field);
        const int index = cursor.fieldIndex(field);
        const db::FieldDecl* decl = index >= 0 ? &cursor.structure().fields[index] : nullptr;
        column.header =
            decl && !decl->caption.empty() ? QString::fromStdString(decl->caption) : column.field;
        column.headerTip = column.field;
        column.width = std::clamp(
            std::max(decl ? shownWidth(*decl) : 10, int(column.header.size()) + 1), 1, 40);
        columns << column;
    }
    grid_->setreadonly(!administrator_);
    grid_->setRecordSource(&cursor, columns);
    append_->setEnabled(administrator_);
    deleteRecall_->setEnabled(administrator_);
    enterWork(gridPage_);
    grid_->setFocus();
}

void frm_Browse::runExports(const std::vector<std::string>& fields) {
    db::Cursor& cursor = session()->cursor(table_.table);
    const std::filesystem::path folder = session()->location().installation().root();
    struct Export {
        ccheckbox* box;
        const char* extension;
        std::function<void(const std::filesystem::path&)> write;
    };
    const std::vector<Export> exports = {
        {exportXls_, "xlsx",
         [&](const std::filesystem::path& file) {
             report::SessionData data(*session(), table_.table);
             report::writeXlsx(data, file.string(), fields);
         }},
        {exportCsv_, "csv",
         [&](const std::filesystem::path& file) {
             report::SessionData data(*session(), table_.table);
             report::writeCsv(data, file.string(), fields);
         }},
        {exportDbf_, "db",
         [&](const std::filesystem::path& file) { writeTableFile(cursor, fields, file); }},
    };
    // The status bar names the files written and their folder, also those
    // written before one that failed.
    QStringList written;
    const auto say = [&] {
        note(written.isEmpty()
                 ? QString("Browse Utility: no file was written.")
                 : QString("Browse Utility: %1 written in %2.")
                       .arg(written.join(", "), QString::fromStdString(folder.string())));
    };
    for (const Export& e : exports) {
        if (!e.box->isChecked()) continue;
        const std::filesystem::path file = exportPath(folder, table_.table, e.extension);
        try {
            if (e.box == exportDbf_)
                e.write(file);  // writes under a temporary name of its own
            else
                writeReplacing(file, e.write);
        } catch (const std::exception& error) {
            say();
            message(QString("The file %1 could not be written: %2")
                        .arg(QString::fromStdString(file.string()), error.what()),
                    framework::mb::kStop);
            return;
        }
        written << QString::fromStdString(file.filename().string());
    }
    say();
}

void frm_Browse::showStructure() {
    fillStructure();
    enterWork(structurePage_);
    newName_->setFocus();
}

void frm_Browse::fillStructure() {
    const db::Cursor& cursor = session()->cursor(table_.table);
    const db::TableDecl* declared = declaredTable(table_);
    structureList_->setRowCount(0);
    for (const db::FieldDecl& field : cursor.structure().fields) {
        if (field.secret) continue;
        const bool isDeclared = !declared || declared->fieldIndex(field.name) >= 0;
        const int row = structureList_->rowCount();
        structureList_->insertRow(row);
        const QStringList cells = {QString::fromStdString(field.name),
                                   QString(QChar(static_cast<char>(field.type))),
                                   QString::number(field.width), QString::number(field.decimals),
                                   isDeclared ? "declared" : "added"};
        for (int c = 0; c < cells.size(); ++c)
            structureList_->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    removeField_->setEnabled(false);
}

bool frm_Browse::reopenExclusive() {
    try {
        session()->use(table_.table, table_.table, db::OpenMode::Exclusive);
    } catch (const db::DbError& e) {
        message(e.what(), framework::mb::kStop);
        endWork();
        return false;
    }
    fillStructure();
    return true;
}

void frm_Browse::addStructureField() {
    const std::string name = typed(newName_);
    if (name.empty()) return;
    const int width = newWidth_->value();
    const int decimals = newDecimals_->value();
    db::FieldDecl field;
    switch (newType_->currentText().at(0).toLatin1()) {
        case 'N':
            field = db::FieldDecl::numeric(name, width, decimals);
            break;
        case 'D':
            field = db::FieldDecl::date(name);
            break;
        case 'L':
            field = db::FieldDecl::logical(name);
            break;
        case 'M':
            field = db::FieldDecl::memo(name);
            break;
        case 'T':
            field = db::FieldDecl::dateTime(name);
            break;
        case 'I':
            field = db::FieldDecl::integer(name);
            break;
        default:
            field = db::FieldDecl::character(name, width);
            break;
    }
    // Adding needs the table closed everywhere, this form's open included;
    // it is opened exclusively again at once.
    session()->close(table_.table);
    try {
        session()->addField(table_.table, field);
        newName_->clear();
    } catch (const db::DbError& e) {
        message(QString("The field could not be added: %1").arg(e.what()),
                framework::mb::kExclamation);
    }
    reopenExclusive();
}

void frm_Browse::removeStructureField() {
    const int row = structureList_->currentRow();
    const QTableWidgetItem* name = row >= 0 ? structureList_->item(row, 0) : nullptr;
    const QTableWidgetItem* kind = row >= 0 ? structureList_->item(row, 4) : nullptr;
    if (!name || !kind || kind->text() != "added") return;
    session()->close(table_.table);
    try {
        session()->dropField(table_.table, name->text().toStdString());
    } catch (const db::DbError& e) {
        message(QString("The field could not be removed: %1").arg(e.what()),
                framework::mb::kExclamation);
    }
    reopenExclusive();
}

void frm_Browse::endWork() {
    if (grid_->recordSource()) grid_->setRecordSource(nullptr);
    if (session()->isOpen(table_.table)) session()->close(table_.table);
    working_ = false;
    pages_->setCurrentWidget(entry_);
    showNormal();
    tableName_->setFocus();
}

}  // namespace torq::shell::ui

// The picker of one row of a windowed list: its grid, its buttons and what
// they return.
#include "framework/ui/record_picker.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"

namespace torq::framework::ui {

cpickerform::cpickerform(const FormContext& context, const char* name, const char* title,
                         const char* listName, int listHeight)
    : cbaseform(context) {
    setObjectName(name);
    setWindowTitle(title);
    setModalForm(true);
    lAutoCenter = true;
    list_ = new cgrid(this);
    list_->setObjectName(listName);
    list_->setreadonly(true);
    list_->lsearchgrid = false;
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setMinimumSize(480, listHeight);
    cmdSelect = new ccommandbutton("Select", this);
    cmdSelect->setObjectName("cmdSelect");
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    for (ccommandbutton* b : {cmdSelect, cmdExit}) b->setAutoDefault(false);

    column_ = new QVBoxLayout(this);
    column_->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdExit);
    column_->addLayout(buttons);

    setRetVal(QVariant(qlonglong(0)));
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] { cmdSelectClick(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelectClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        setRetVal(QVariant(qlonglong(0)));
        release();
    });
}

cpickerform::~cpickerform() {
    list_->setRowSource(nullptr, {});
}

void cpickerform::Destroy() {
    list_->setRowSource(nullptr, {});
    cbaseform::Destroy();
}

void cpickerform::showRows(std::shared_ptr<RowSource> source,
                           std::initializer_list<const char*> headings) {
    QList<cgridcolumn> columns;
    size_t i = 0;
    for (const char* heading : headings) {
        cgridcolumn c;
        c.field = QString::fromStdString(source->fields()[i++].name);
        c.header = heading;
        c.readOnly = true;
        columns << c;
    }
    list_->setRowSource(std::move(source), columns);
    if (list_->listRow(0)) list_->selectRow(0);
}

void cpickerform::cmdSelectClick() {
    const ListRow* row = list_->currentListRow();
    if (!row) return;
    setRetVal(QVariant(qlonglong(row->id)));
    release();
}

}  // namespace torq::framework::ui

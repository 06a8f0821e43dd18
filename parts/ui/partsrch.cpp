// The parts look-up screen and the parts history picker.
#include "parts/ui/partsrch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/company_key_rows.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/lookup_count.h"
#include "framework/ui/row_source.h"
#include "parts/parts_tables.h"
#include "parts/ui/make_list.h"
#include "parts/ui/parts_batch_screen.h"
#include "parts/ui/pt_frm.h"
#include "parts/ui/receiving_screen.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::parts::ui {

using namespace framework::ui;

namespace {

constexpr const char* kExit = "EXIT";
const char* const kOptions[] = {"Part Number",  "Description",        "Class",
                                "BIN Location", "Classification 7th", "Classification 6th"};

QTableWidget* resultList(QWidget* parent, const char* name) {
    auto* list = new QTableWidget(0, 5, parent);
    list->setObjectName(name);
    list->setHorizontalHeaderLabels({"Make", "", "Part Number", "Description", "On Hand"});
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    return list;
}

// The listed parts a window at a time, read through the search's windowed
// form; a row's id is its place in the list plus one (a part found by two
// of its fields is listed twice).
class PartListSource : public RowSource {
  public:
    explicit PartListSource(std::shared_ptr<PartSearchRows> rows) : rows_(std::move(rows)) {}

    const std::vector<db::FieldDecl>& fields() const override {
        using F = db::FieldDecl;
        static const std::vector<F> fields = {F::character("pt104", 20), F::character("pt105", 10),
                                              F::character("pt101", kPartNumberWidth),
                                              F::character("pt102", 45),
                                              F::numeric("onhand", 12, 0)};
        return fields;
    }
    std::vector<ListRow> after(const ListRow* row, int n) override {
        const long long from = row ? row->id : 0;
        return listRows(size_t(std::max<long long>(from, 0)), n);
    }
    std::vector<ListRow> before(const ListRow* row, int n) override {
        const long long end = row ? row->id - 1 : static_cast<long long>(rows_->size());
        const long long from = std::max<long long>(end - n, 0);
        std::vector<ListRow> out = listRows(size_t(from), int(end - from));
        std::reverse(out.begin(), out.end());
        return out;
    }
    // Known at once, except for a contains-match still going through the
    // index: the grid then grows as the user reads on.
    std::optional<long long> count() override {
        const std::optional<size_t> known = rows_->knownSize();
        if (!known) return std::nullopt;
        return static_cast<long long>(*known);
    }
    std::optional<long long> position(const ListRow& row) override { return row.id - 1; }
    std::optional<ListRow> find(long long id) override {
        std::vector<ListRow> rows = id >= 1 ? listRows(size_t(id - 1), 1) : std::vector<ListRow>{};
        if (rows.empty()) return std::nullopt;
        return rows.front();
    }
    std::optional<std::vector<ListRow>> at(long long first, int n) override {
        return listRows(size_t(std::max<long long>(first, 0)), n);
    }

    // The part of list row `id`, read again.
    std::optional<PartRow> part(long long id) const {
        if (id < 1) return std::nullopt;
        std::vector<PartRow> rows = rows_->rows(size_t(id - 1), 1);
        if (rows.empty()) return std::nullopt;
        return rows.front();
    }

  private:
    std::vector<ListRow> listRows(size_t first, int n) const {
        std::vector<ListRow> out;
        if (n <= 0) return out;
        long long id = static_cast<long long>(first);
        for (const PartRow& p : rows_->rows(first, size_t(n))) {
            ListRow r;
            r.id = ++id;
            r.key = {Value::integer(id)};
            r.values = {Value::character(p.make), Value::character(p.partClass),
                        Value::character(p.part), Value::character(p.description),
                        Value::numeric(Decimal::fromInt(p.onHand))};
            out.push_back(std::move(r));
        }
        return out;
    }

    std::shared_ptr<PartSearchRows> rows_;
};

cgrid* partsGrid(QWidget* parent) {
    auto* grid = new cgrid(parent);
    grid->setObjectName("lstParts");
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->lsearchgrid = false;
    grid->setreadonly(true);
    return grid;
}

// The record number a history picker or look-up result carries in its
// characters 2 to 11.
long long recordNumberOf(const QString& result) {
    bool ok = false;
    const long long n = result.mid(1, 10).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

}  // namespace

PARTSRCH::PARTSRCH(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("Parts Look-Up");
    setObjectName("partsrch");
    lAutoCenter = true;
    lSavePosition = false;
    lccaller = argument && argument->typeId() == QMetaType::QString ? argument->toString()
                                                                    : QString("PARTS_INQUIRY");

    auto* layout = new QVBoxLayout(this);
    auto* key = new QHBoxLayout;
    key->addWidget(new clabel("Search Key", this));
    txtSearchKey = new ctextbox(this);
    txtSearchKey->setObjectName("txtSearchKey");
    txtSearchKey->setMaxLength(kPartNumberWidth * 2);
    key->addWidget(txtSearchKey);
    cmdSearchAll = new ccommandbutton(QString(), this);
    cmdSearchAll->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearchAll->setObjectName("cmdSearchAll");
    cmdSearchAll->setToolTip("Search ALL");
    cmdSearchAll->setAutoDefault(false);
    key->addWidget(cmdSearchAll);
    key->addWidget(new clabel("DISPLAY ALL", this));
    layout->addLayout(key);

    auto* options = new QGridLayout;
    optSearch = new coptiongroup(this);
    optSearch->setObjectName("optSearch");
    for (const char* caption : kOptions) optSearch->addButton(caption);
    optSearch->button(5)->setToolTip("Search the 7th+8th position of Part Number");
    optSearch->button(6)->setToolTip("Search the 6th position of Part Number");
    options->addWidget(optSearch, 0, 0, 4, 1);
    options->addWidget(new clabel("Make", this), 0, 1);
    cmbMake = new ccombobox(this);
    cmbMake->setObjectName("cmbMake");
    options->addWidget(cmbMake, 0, 2);
    chkAll = new ccheckbox("ALL", this);
    chkAll->setObjectName("chkAll");
    chkAll->setToolTip("Search for ANY Description Match");
    options->addWidget(chkAll, 1, 1);
    chkStandard = new ccheckbox("Standard", this);
    chkStandard->setObjectName("chkStandard");
    chkNonStock = new ccheckbox("Non-Stock", this);
    chkNonStock->setObjectName("chkNonStock");
    chkAlternate = new ccheckbox("Alternate", this);
    chkAlternate->setObjectName("chkAlternate");
    auto* statuses = new QHBoxLayout;
    for (ccheckbox* box : {chkStandard, chkNonStock, chkAlternate}) statuses->addWidget(box);
    options->addLayout(statuses, 2, 1, 1, 2);
    chkInactive = new ccheckbox("Include ALL Part Numbers Active and/or InActive", this);
    chkInactive->setObjectName("chkInactive");
    options->addWidget(chkInactive, 3, 1, 1, 2);
    layout->addLayout(options);

    lstParts = partsGrid(this);
    showParts(nullptr);
    // A list that goes on as the user scrolls is counted once read to its end.
    connect(lstParts->model(), &QAbstractItemModel::rowsInserted, this, [this] { showCount(); });
    layout->addWidget(lstParts);
    lblCount = new clabel(QString(), this);
    lblCount->setObjectName("lblCount");
    layout->addWidget(lblCount);

    auto* alternates = new QHBoxLayout;
    lblAlternates = new clabel("Alternate Part Numbers", this);
    lblAlternates->setObjectName("lblAlternates");
    alternates->addWidget(lblAlternates);
    cmdAlternates = new ccommandbutton("Search", this);
    cmdAlternates->setObjectName("cmdAlternates");
    cmdAlternates->setAutoDefault(false);
    alternates->addWidget(cmdAlternates);
    alternates->addStretch();
    layout->addLayout(alternates);
    lstAlternates = resultList(this, "lstAlternates");
    layout->addWidget(lstAlternates);

    auto* buttons = new QHBoxLayout;
    cmdAdd = new ccommandbutton("Add", this);
    cmdAdd->setObjectName("cmdAdd");
    cmdAdd->setToolTip("Add");
    cmdAdd->setAutoDefault(false);
    cmdHistory = new ccommandbutton("History", this);
    cmdHistory->setObjectName("cmdHistory");
    cmdHistory->setAutoDefault(false);
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdHistory);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(txtSearchKey, &QLineEdit::returnPressed, this, [this] { searchrecords(); });
    for (int n = 1; n <= optSearch->buttonCount(); ++n)
        connect(optSearch->button(n), &QRadioButton::clicked, this, [this] { searchrecords(); });
    connect(cmbMake, &QComboBox::activated, this, [this] { searchrecords(); });
    for (ccheckbox* box : {chkStandard, chkNonStock, chkAlternate})
        connect(box, &QCheckBox::clicked, this, [this, box] { chooseStatus(box); });
    for (ccheckbox* box : {chkAll, chkInactive})
        connect(box, &QCheckBox::clicked, this, [this] { searchrecords(); });
    connect(cmdSearchAll, &QPushButton::clicked, this, [this] { searchAll(); });
    connect(cmdAlternates, &QPushButton::clicked, this, [this] { searchAlternates(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { addPart(); });
    connect(cmdHistory, &QPushButton::clicked, this, [this] { history(); });
    connect(lstParts, &QAbstractItemView::doubleClicked, this, [this] { pick(lstParts); });
    connect(lstAlternates, &QAbstractItemView::doubleClicked, this,
            [this] { pick(lstAlternates); });
}

bool PARTSRCH::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    setRetVal(kExit);
    const framework::AppGlobals& g = application->globals();
    company_ = toStd(g.gcdealercode);

    cmdAdd->setVisible(lccaller == "PARTS");
    cmdHistory->setEnabled(lccaller == "PARTSx" || lccaller == "PARTS" ||
                           lccaller == "PARTS_FIND" || lccaller == "PARTS_INQUIRY");

    // The company's default search and car maker.
    int defaultSearch = 0;
    QString carMaker;
    {
        db::Cursor& de001 = data->use("de001", "partsrch_de001");
        de001.goTop();
        if (!de001.eof()) {
            defaultSearch = int(de001.decimal("de1k0").scaled(0));
            carMaker = toQt(de001.text("de1g4"));
        }
        data->close("partsrch_de001");
    }
    optSearch->setValue(int(searchOptionOf(defaultSearch)));

    setMakeList(*cmbMake, *data, company_, toStd(g.gcdealertype));
    if (carMaker.trimmed() != "OTHER" && !carMaker.trimmed().isEmpty())
        cmbMake->setValue(carMaker.trimmed());

    chkAll->setChecked(g.companyHas(67));
    chkStandard->setChecked(true);
    onFile_ = partsOnFile(*data);
    showCount();
    txtSearchKey->setFocus();
    return true;
}

void PARTSRCH::chooseStatus(ccheckbox* box) {
    for (ccheckbox* other : {chkStandard, chkNonStock, chkAlternate})
        other->setChecked(other == box);
    searchrecords();
}

PartStatus PARTSRCH::status() const {
    if (chkNonStock->isChecked()) return PartStatus::NonStock;
    if (chkAlternate->isChecked()) return PartStatus::Alternate;
    return PartStatus::Standard;
}

void PARTSRCH::searchrecords() {
    if (txtSearchKey->text().isEmpty()) return;
    const QString key = toQt(withoutApostrophes(toStd(txtSearchKey->text())));
    if (key != txtSearchKey->text()) txtSearchKey->setText(key);
    PartSearch search;
    search.company = company_;
    search.key = toStd(key);
    search.option = searchOptionOf(optSearch->value());
    search.make = toStd(cmbMake->value());
    search.status = status();
    search.anyMatch = chkAll->isChecked();
    search.includeInactive = chkInactive->isChecked();
    showParts(std::make_shared<PartSearchRows>(*session(), search));
    clearAlternates();
    showCount();
    setStatusHint(QString());
    if (lstParts->model()->rowCount() > 0) {
        lstParts->clearSelection();
        lstParts->setFocus();
    } else {
        cmdAlternates->setFocus();
    }
}

void PARTSRCH::searchAll() {
    txtSearchKey->clear();
    cmbMake->setValue(QStringLiteral(" "));
    showParts(std::make_shared<PartSearchRows>(*session(), company_, chkInactive->isChecked()));
    clearAlternates();
    showCount();
    setStatusHint(nothingListedReason());
}

QString PARTSRCH::nothingListedReason() {
    if (!shown_ || shown_->knownSize().value_or(1) > 0) return QString();
    // The count's "of N" holds deleted parts and other companies' parts,
    // which no list shows: the status bar says what keeps this one empty.
    if (!chkInactive->isChecked() &&
        PartSearchRows(*session(), company_, true).knownSize().value_or(0) > 0)
        return QStringLiteral(
            "Only inactive parts are on file: tick \"Include ALL Part Numbers Active and/or "
            "InActive\" to list them.");
    return lccaller == "PARTS"
               ? QStringLiteral("No part of this company is on file yet: Add makes one.")
               : QStringLiteral(
                     "No part of this company is on file yet: parts are added in Parts > Parts "
                     "Master File.");
}

void PARTSRCH::showParts(std::shared_ptr<PartSearchRows> rows) {
    shown_ = rows;
    QList<cgridcolumn> columns;
    const auto add = [&](const char* field, const char* header, Qt::Alignment alignment = {}) {
        cgridcolumn c;
        c.field = field;
        c.header = header;
        c.readOnly = true;
        c.alignment = alignment;
        columns << c;
    };
    add("pt104", "Make");
    add("pt105", "");
    add("pt101", "Part Number");
    add("pt102", "Description");
    add("onhand", "On Hand", Qt::AlignRight | Qt::AlignVCenter);
    std::shared_ptr<RowSource> source;
    if (rows)
        source = std::make_shared<PartListSource>(std::move(rows));
    else
        source = std::make_shared<VectorRowSource>(PartListSource(nullptr).fields(),
                                                   std::vector<ListRow>{});
    lstParts->setRowSource(std::move(source), columns);
}

std::optional<PartRow> PARTSRCH::listedRow(int row) const {
    const ListRow* listed = lstParts->listRow(row);
    auto* source = dynamic_cast<PartListSource*>(lstParts->rowSource());
    if (!listed || !source) return std::nullopt;
    return source->part(listed->id);
}

void PARTSRCH::searchAlternates() {
    const QList<QModelIndex> selected = lstParts->selectionModel()->selectedRows();
    const std::optional<PartRow> found =
        selected.isEmpty() ? std::nullopt : listedRow(selected.front().row());
    if (!found) {
        clearAlternates();
        return;
    }
    const PartRow& part = *found;
    lblAlternates->setText("Alternate Part Numbers for:  " + toQt(part.part));
    alternates_ = alternatesOf(*session(), company_, part.part, chkInactive->isChecked());
    showRows(lstAlternates, alternates_);
}

void PARTSRCH::clearAlternates() {
    alternates_.clear();
    showRows(lstAlternates, alternates_);
    lblAlternates->setText("Alternate Part Numbers");
}

void PARTSRCH::showRows(QTableWidget* list, const std::vector<PartRow>& rows) {
    list->clearContents();
    list->setRowCount(int(rows.size()));
    int r = 0;
    for (const PartRow& row : rows) {
        const QString cells[5] = {toQt(row.make), toQt(row.partClass), toQt(row.part),
                                  toQt(row.description), QString::number(row.onHand)};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            list->setItem(r, c, item);
        }
        ++r;
    }
}

void PARTSRCH::showCount() {
    if (!lblCount) return;
    if (!shown_) {
        lblCount->setText(lookupCount(std::nullopt, onFile_));
        return;
    }
    // A list still being read through the index is counted once read to its end.
    const std::optional<size_t> listed = shown_->knownSize();
    lblCount->setText(listed ? lookupCount(static_cast<long long>(*listed), onFile_) : QString());
}

bool PARTSRCH::picks() const {
    return lccaller == "PARTSx" || lccaller == "PARTS_FIND";
}

void PARTSRCH::pick(QAbstractItemView* list) {
    const QList<QModelIndex> selected = list->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    const int row = selected.front().row();
    std::optional<PartRow> part;
    if (list == lstAlternates) {
        if (row >= 0 && size_t(row) < alternates_.size()) part = alternates_[size_t(row)];
    } else {
        part = listedRow(row);
    }
    if (!part) return;
    const QString number = QString::number(part->recnum);
    if (picks()) {
        lcpart = "N" + number;
        finish(lcpart);
        return;
    }
    QVariant argument((lccaller == "PARTS" ? "N" : "H") + number);
    stepAside([&] { DoForm(context(), "misc/pt_frm", argument); });
    finish(kExit);
}

void PARTSRCH::addPart() {
    QVariant argument(QString("A0000000000"));
    stepAside([&] { DoForm(context(), "misc/pt_frm", argument); });
    finish(kExit);
}

void PARTSRCH::history() {
    QVariant argument(QString("PARTSx"));
    QVariant chosen;
    stepAside([&] { chosen = DoForm(context(), "misc/pt_hist", argument); });
    const QString result = chosen.typeId() == QMetaType::QString ? chosen.toString() : QString();
    if (!result.isEmpty() && result != kExit) {
        if (const long long recno = recordNumberOf(result))
            restoreFromHistory(*session(), company_, recno);
    }
    finish(kExit);
}

void PARTSRCH::finish(const QString& result) {
    setRetVal(result);
    release();
}

// --- the history picker ---------------------------------------------------------

PT_HIST::PT_HIST(const FormContext& context, QVariant* argument) : cbaseform(context) {
    (void)argument;
    setModalForm(true);
    setWindowTitle("Parts History");
    setObjectName("pt_hist");
    lAutoCenter = true;
    lSavePosition = false;
    auto* layout = new QVBoxLayout(this);
    lstHistory = new cgrid(this);
    lstHistory->setObjectName("lstHistory");
    lstHistory->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstHistory->setSelectionMode(QAbstractItemView::SingleSelection);
    lstHistory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstHistory->verticalHeader()->hide();
    lstHistory->horizontalHeader()->setStretchLastSection(true);
    lstHistory->lsearchgrid = false;
    lstHistory->setreadonly(true);
    layout->addWidget(lstHistory);
    resize(640, 420);
    connect(lstHistory, &QAbstractItemView::doubleClicked, this, [this] { pick(); });
}

bool PT_HIST::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    setRetVal(kExit);
    // The company's history in part-number order, read a window at a time
    // as the list scrolls; deleted rows stay hidden while the list is open.
    data->setDeleted(true);
    QList<cgridcolumn> columns;
    for (const auto& [field, header] :
         {std::pair{"pt101", "Part Number"}, std::pair{"pt102", "Description"},
          std::pair{"pt104", "Make"}}) {
        cgridcolumn c;
        c.field = field;
        c.header = header;
        c.readOnly = true;
        columns << c;
    }
    // The company's parts history in part-number order, a window at a time
    // straight from the index.
    lstHistory->setRowSource(
        std::make_shared<CompanyKeyRows>(
            *data,
            CompanyKeyOrder{"pt001h", "pt_hist_rows", "PT001A", "pt100", "pt101", kPartNumberWidth},
            utf8::padRight(toStd(application->globals().gcdealercode), kCompanyWidth),
            std::vector<std::string>{"pt101", "pt102", "pt104"}),
        columns);
    return true;
}

void PT_HIST::pick() {
    const QList<QModelIndex> selected = lstHistory->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    const ListRow* row = lstHistory->listRow(selected.front().row());
    if (!row) return;
    setRetVal("N" + QString::number(row->id));
    release();
}

void registerPartsForms(FormRegistry& forms) {
    forms.add<PARTSRCH>("misc/partsrch");
    forms.add<PT_HIST>("misc/pt_hist");
    // As the part pickers and the look-up's History button open them.
    forms.opening("misc/partsrch", "the part pickers: PARTS_FIND", QVariant("PARTS_FIND"));
    forms.opening("misc/pt_hist", "misc/partsrch: PARTSx", QVariant("PARTSx"));
    registerPtFrmForm(forms);
    registerPartBatchForms(forms);
    registerReceivingForms(forms);
}

}  // namespace torq::parts::ui

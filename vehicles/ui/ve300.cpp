// The vehicle picker: its views and their buttons, the filters, the sorts,
// "Average Days", the key search with the customer fallback, the
// double-click and the result.
#include "vehicles/ui/ve300.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/row_source.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "vehicles/ui/ve700.h"
#include "vehicles/vehicle_stock.h"

namespace torq::vehicles::ui {

using namespace framework::ui;

namespace {

constexpr const char* kVehicles = "VEHICLES";
constexpr const char* kCaption = "Vehicle Inventory Master File";

struct Sort {
    const char* caption;
    const char* tag;
};
constexpr Sort kSorts[] = {
    {"V.I.N.", "VE001F"},    {"Vehicle Year", "VE001B"},      {"Vehicle Make & Model", "VE001G"},
    {"Stock No.", "VE001C"}, {"V.I.N. (8-Digits)", "VE001H"}, {"V.I.N. (6-Digits)", "VE001I"},
    {"List Price", "VE001K"}};

const char* const kHeadings[] = {"",      "V.I.N.", "Year",      "Make",   "Model",
                                 "Type",  "Color",  "Stock No.", "Safety", "Status?",
                                 "LotNo", "Price",  "",          ""};

QString dateText(Date d) {
    return d.isEmpty() ? QString()
                       : QString::asprintf("%02d/%02d/%04d", d.month(), d.day(), d.year());
}

// The listed vehicles a window at a time, through the picker's windowed
// list; a row's id is the vehicle's record number, its cells the list's
// texts.
class VehicleListSource : public RowSource {
  public:
    explicit VehicleListSource(std::unique_ptr<PickerRows> rows) : rows_(std::move(rows)) {}

    const std::vector<db::FieldDecl>& fields() const override {
        static const std::vector<db::FieldDecl> fields = [] {
            std::vector<db::FieldDecl> out;
            const int widths[14] = {1, 17, 4, 20, 20, 20, 20, 15, 10, 12, 4, 14, 1, 10};
            for (int c = 0; c < 14; ++c)
                out.push_back(db::FieldDecl::character("c" + std::to_string(c), widths[c]));
            return out;
        }();
        return fields;
    }
    std::vector<ListRow> after(const ListRow* row, int n) override {
        return listRows(rows_->after(row ? row->id : 0, n));
    }
    std::vector<ListRow> before(const ListRow* row, int n) override {
        return listRows(rows_->before(row ? row->id : 0, n));
    }
    std::optional<long long> count() override { return std::nullopt; }
    std::optional<ListRow> find(long long id) override {
        const std::optional<PickerRow> row = rows_->listed(id);
        if (!row) return std::nullopt;
        return listRows({*row}).front();
    }

    PickerRows& rows() { return *rows_; }

  private:
    static std::vector<ListRow> listRows(const std::vector<PickerRow>& rows) {
        std::vector<ListRow> out;
        out.reserve(rows.size());
        for (const PickerRow& row : rows) {
            const QString cells[14] = {toQt(row.type),
                                       toQt(row.vin),
                                       row.year ? QString::number(row.year) : QString(),
                                       toQt(row.make),
                                       toQt(row.model),
                                       toQt(row.series),
                                       toQt(row.colour),
                                       toQt(row.stock),
                                       dateText(row.safety),
                                       toQt(row.status),
                                       toQt(row.yard),
                                       toQt(row.price.toString(2)),
                                       toQt(row.pending),
                                       QString::number(row.recnum)};
            ListRow r;
            r.id = row.recnum;
            for (const QString& cell : cells) r.values.push_back(Value::character(toStd(cell)));
            out.push_back(std::move(r));
        }
        return out;
    }

    std::unique_ptr<PickerRows> rows_;
};

}  // namespace

VE300::VE300(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle(kCaption);
    setObjectName("frmVehicleList");
    lAutoCenter = true;
    lSavePosition = false;
    lccaller = "INVENTORY MASTER";
    if (argument && argument->typeId() == QMetaType::QString) {
        lccaller = argument->toString();
    } else if (argument && argument->typeId() == QMetaType::QStringList) {
        const QStringList parts = argument->toStringList();
        if (!parts.isEmpty()) lccaller = parts.front();
        dealMark_ = parts.size() > 1 && parts[1] == kRepairOrderDealMark;
    }
    if (!lccaller.isEmpty() && lccaller.front() == QChar(254)) {
        makeModel_ = true;
        make_ = toStd(lccaller.mid(1, 20));
        model_ = toStd(lccaller.mid(21, 20));
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new clabel("Search Function to Verify Inventory and Customer Databases", this));
    auto* search = new QHBoxLayout;
    search->addWidget(new clabel("Key", this));
    txtSearchKey = new ctextbox(this);
    txtSearchKey->setObjectName("txtSearchKey");
    txtSearchKey->setMaxLength(40);
    search->addWidget(txtSearchKey);
    optKeyKind = new coptiongroup(this);
    optKeyKind->setObjectName("optKeyKind");
    for (const char* kind :
         {"Stock No.", "V.I.N. (17-Characters)", "V.I.N. (8-Digits)", "V.I.N. (6-Digits)"})
        connect(optKeyKind->addButton(kind), &QRadioButton::clicked, this,
                [this] { txtSearchKey->setFocus(); });
    optKeyKind->setValue(1);
    search->addWidget(optKeyKind);
    layout->addLayout(search);

    auto* views = new QHBoxLayout;
    const auto button = [&](const char* caption, const char* name) {
        auto* b = new ccommandbutton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        views->addWidget(b);
        return b;
    };
    cmdToggleCurrent = button("INVENTORY", "cmdToggleCurrent");
    cmdTogglePending = button("PENDING", "cmdTogglePending");
    cmdToggleHistory = button("SOLD", "cmdToggleHistory");
    connect(cmdToggleCurrent, &QPushButton::clicked, this, [this] { toggle(PickerView::Current); });
    connect(cmdTogglePending, &QPushButton::clicked, this, [this] { toggle(PickerView::Pending); });
    connect(cmdToggleHistory, &QPushButton::clicked, this, [this] { toggle(PickerView::History); });
    layout->addLayout(views);

    auto* filters = new QGridLayout;
    chkInActive = new ccheckbox("DISPLAY {INACTIVE} VEHICLES", this);
    chkInActive->setObjectName("chkInActive");
    chkVehiclesInStock = new ccheckbox("DISPLAY ALL VEHICLES IN STOCK", this);
    chkVehiclesInStock->setObjectName("chkVehiclesInStock");
    filters->addWidget(chkInActive, 0, 0);
    filters->addWidget(chkVehiclesInStock, 0, 1);
    txtModelCode = new ccombobox(this);
    txtModelCode->setObjectName("txtModelCode");
    cmbWholesaler = new ccombobox(this);
    cmbWholesaler->setObjectName("cmbWholesaler");
    cmbLotNo = new ccombobox(this);
    cmbLotNo->setObjectName("cmbLotNo");
    filters->addWidget(new clabel("V.I.N. {Model Code}", this), 1, 0);
    filters->addWidget(txtModelCode, 1, 1);
    filters->addWidget(new clabel("Filter by:  Wholesaler (if applicable)", this), 2, 0);
    filters->addWidget(cmbWholesaler, 2, 1);
    filters->addWidget(new clabel("Filter by:  Lot No. (if applicable)", this), 3, 0);
    filters->addWidget(cmbLotNo, 3, 1);
    txtDays = new ctextbox(this);
    txtDays->setObjectName("txtDays");
    txtDays->setReadOnly(true);
    txtDays->setMaxLength(5);
    filters->addWidget(new clabel("Average Days", this), 4, 0);
    filters->addWidget(txtDays, 4, 1);
    layout->addLayout(filters);
    connect(chkInActive, &QCheckBox::clicked, this, [this] { calc_search(); });
    connect(chkVehiclesInStock, &QCheckBox::clicked, this, [this] { calc_search(); });
    for (ccombobox* box : {txtModelCode, cmbWholesaler, cmbLotNo})
        connect(box, &QComboBox::activated, this, [this] { calc_search(); });

    auto* sorts = new QHBoxLayout;
    for (const Sort& sort : kSorts) {
        auto* b = new ccommandbutton(QString(), this);
        b->setAutoDefault(false);
        b->setFixedWidth(20);
        // The caption stands beside the button, where an option of the same
        // words may stand too: the button says what it does.
        b->setAccessibleName(QString("Sort by %1").arg(sort.caption));
        sortButtons.push_back(b);
        sorts->addWidget(b);
        sorts->addWidget(new clabel(sort.caption, this));
        const char* tag = sort.tag;
        connect(b, &QPushButton::clicked, this, [this, tag] { sortBy(tag); });
    }
    layout->addLayout(sorts);

    layout->addWidget(new clabel("Inventory of Vehicles {All Lots}", this));
    lstResults = new cgrid(this);
    lstResults->setObjectName("lstResults");
    lstResults->lsearchgrid = false;
    lstResults->setreadonly(true);
    lstResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstResults->setSelectionMode(QAbstractItemView::SingleSelection);
    lstResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstResults->verticalHeader()->hide();
    layout->addWidget(lstResults);
    connect(lstResults, &QAbstractItemView::doubleClicked, this, [this] { chooseSelected(); });
    // The way out without a choice, as Esc and the close box are, also
    // when the list has nothing to choose.
    cmdClose = new ccommandbutton("Close", this);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setAutoDefault(false);
    cmdClose->setProperty("lCancel", true);
    connect(cmdClose, &QPushButton::clicked, this, [this] { finish(); });
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(cmdClose);
    layout->addLayout(closing);
    connect(txtSearchKey, &QLineEdit::returnPressed, this, [this] { searchKeyEntered(); });
}

bool VE300::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    setRetVal(QString());
    const framework::AppGlobals& g = application->globals();
    company_ = toStd(g.gcdealercode);
    stockPrefix_ = toStd(g.gcvehicleinventory);
    customerPrefix_ = toStd(g.gcintercompanyap);
    data->setDeleted(true);
    data->setExact(false);
    if (!makeModel_) {
        chkVehiclesInStock->hide();
        chkVehiclesInStock->setChecked(true);
    }
    fillDropDowns();
    cmdToggleCurrent->setEnabled(false);
    calc_search();
    txtSearchKey->setFocus();
    return true;
}

void VE300::fillDropDowns() {
    db::Session& data = *session();
    // The wholesalers and lots in stock, each once in record order, then a
    // blank row: read when the box first opens, the whole stock walked once
    // for both.
    struct InStock {
        std::optional<QList<QStringList>> wholesalers, yards;
    };
    auto read = [session = &data, prefix = stockPrefix_,
                 lists = std::make_shared<InStock>()](bool yards) {
        if (!lists->wholesalers) {
            QList<QStringList> wholesalers, lots;
            QSet<QString> seenW, seenY;
            db::Cursor& ve001 = openStockTable(*session, prefix, "VE001", "ve300_lists");
            ve001.clearOrder();
            ve001.scan([&](db::Cursor& v) {
                const QString w = toQt(v.text("ve142"));
                const QString y = toQt(v.text("ve121"));
                if (!w.trimmed().isEmpty() && !seenW.contains(w)) {
                    seenW.insert(w);
                    wholesalers << QStringList{w};
                }
                if (!y.trimmed().isEmpty() && !seenY.contains(y)) {
                    seenY.insert(y);
                    lots << QStringList{y};
                }
            });
            session->close("ve300_lists");
            wholesalers << QStringList{QString(50, ' ')};
            lots << QStringList{QString(4, ' ')};
            lists->wholesalers = std::move(wholesalers);
            lists->yards = std::move(lots);
        }
        return yards ? *lists->yards : *lists->wholesalers;
    };
    const auto reader = [read](bool yards) {
        ccombobox::RowReader r;
        r.all = [read, yards] { return read(yards); };
        r.one = [read, yards](const QString& value) -> std::optional<QStringList> {
            for (const QStringList& row : read(yards))
                if (row.value(0) == value) return row;
            return std::nullopt;
        };
        return r;
    };
    cmbWholesaler->setRowReader(reader(false));
    cmbLotNo->setRowReader(reader(true));

    // The company's model codes after a blank row, read when the box first
    // opens.
    const auto codes = [session = &data, company = company_] {
        QList<QStringList> rows{{QString(10, ' '), QString(40, ' ')}};
        for (const ModelCode& c : modelCodes(*session, company))
            rows << QStringList{toQt(c.code), toQt(c.text)};
        return rows;
    };
    ccombobox::RowReader modelCodeReader;
    modelCodeReader.all = codes;
    modelCodeReader.one = [codes](const QString& value) -> std::optional<QStringList> {
        for (const QStringList& row : codes())
            if (row.value(0) == value) return row;
        return std::nullopt;
    };
    txtModelCode->setColumnCount(2);
    txtModelCode->setRowReader(std::move(modelCodeReader));
    txtModelCode->setCurrentIndex(-1);
}

PickerFilter VE300::filter() const {
    PickerFilter f;
    f.view = lctoggle == "PENDING"   ? PickerView::Pending
             : lctoggle == "HISTORY" ? PickerView::History
                                     : PickerView::Current;
    f.inactive = chkInActive->isChecked();
    f.allInStock = !makeModel_ || chkVehiclesInStock->isChecked();
    f.make = make_;
    f.model = model_;
    f.modelCode = toStd(txtModelCode->value());
    f.wholesaler = toStd(cmbWholesaler->value());
    f.yard = toStd(cmbLotNo->value());
    f.repairOrderDeal = dealMark_;
    return f;
}

PickerContext VE300::pickerContext() const {
    return {company_, stockPrefix_, customerPrefix_};
}

long long VE300::listOrder() {
    db::Session& data = *session();
    db::Cursor& de001 = data.use("de001", "ve300_de001");
    de001.goTop();
    const long long order = de001.eof() ? 0 : de001.integer("de1o1");
    data.close("ve300_de001");
    return order;
}

VE300::~VE300() {
    // The list reads the form's tables: it goes before they close.
    if (lstResults->rowSource()) lstResults->setRowSource(nullptr, {});
}

void VE300::Destroy() {
    lstResults->setRowSource(nullptr, {});
    cbaseform::Destroy();
}

void VE300::openView() {
    db::Session& data = *session();
    lstResults->setRowSource(nullptr, {});
    if (data.isOpen(kVehicles)) data.close(kVehicles);
    const PickerFilter f = filter();
    db::Cursor& v = openStockTable(data, stockPrefix_, viewTable(f.view), kVehicles);
    v.setOrder(defaultOrderTag(listOrder()));
    v.setFilter(viewFilter(f));
}

void VE300::calc_search() {
    if (rebuilding_) return;
    rebuilding_ = true;
    openView();
    calc_vehicles();
    rebuilding_ = false;
}

void VE300::calc_vehicles() {
    db::Session& data = *session();
    auto source = std::make_shared<VehicleListSource>(
        std::make_unique<PickerRows>(data.cursor(kVehicles), filter(), data, pickerContext()));
    QList<cgridcolumn> columns;
    for (int c = 0; c < 14; ++c) {
        cgridcolumn column;
        column.field = QString("c%1").arg(c);
        column.header = kHeadings[c];
        column.readOnly = true;
        // The type letter and the "*" take one character, not a whole
        // column's width from the ones after them.
        if (c == 0 || c == 12) column.width = 2;
        columns << column;
    }
    lstResults->setRowSource(source, columns);
    lstResults->setColumnHidden(13, true);
    // The average days need every row of the view: shown once the list is up.
    txtDays->setText(QString());
    ++listNumber_;
    QTimer::singleShot(0, this, [this, number = listNumber_] {
        if (number == listNumber_) showAverageDays();
    });
}

void VE300::showAverageDays() {
    auto* source = dynamic_cast<VehicleListSource*>(lstResults->rowSource());
    if (!source) return;
    const std::optional<long long> days = source->rows().averageDays(Date::today());
    txtDays->setText(days ? QString::number(*days) : QString());
}

std::vector<PickerRow> VE300::listedRows() {
    db::Session& data = *session();
    return fillPicker(data.cursor(kVehicles), filter(), data, pickerContext(), Date::today()).rows;
}

void VE300::toggle(PickerView view) {
    lctoggle = view == PickerView::Pending   ? "PENDING"
               : view == PickerView::History ? "HISTORY"
                                             : "CURRENT";
    cmdToggleCurrent->setEnabled(view != PickerView::Current);
    cmdTogglePending->setEnabled(view != PickerView::Pending);
    cmdToggleHistory->setEnabled(view != PickerView::History);
    calc_search();
}

void VE300::sortBy(const char* tag) {
    db::Cursor& v = session()->cursor(kVehicles);
    v.setOrder(tag);
    v.goTop();
    calc_vehicles();
    txtSearchKey->setFocus();
}

void VE300::searchKeyEntered() {
    const QString input = txtSearchKey->text();
    if (input.trimmed().isEmpty()) return;
    const KeyKind kind = KeyKind(std::clamp(optKeyKind->value(), 1, 4));
    const std::string key = searchKey(toStd(input), kind);
    const PickerFilter f = filter();
    db::Session& data = *session();
    db::Cursor& v = data.cursor(kVehicles);
    if (const auto recno = findVehicle(v, f, kind, key)) {
        if (f.allInStock) {
            v.go(*recno);
            choose(v.padded("ve100"));
            return;
        }
        auto* source = dynamic_cast<VehicleListSource*>(lstResults->rowSource());
        const std::optional<PickerRow> row = source ? source->rows().listed(*recno) : std::nullopt;
        if (row && rowHasKey(*row, kind, key)) {
            choose(row->id);
            return;
        }
        txtSearchKey->setFocus();
        return;
    }
    if (const auto customer = findCustomer(data, company_, kind, key)) {
        setWindowOpacity(0.0);
        QVariant argument(*customer);
        DoForm(context(), "misc/ve700", argument);
        setWindowOpacity(1.0);
        txtSearchKey->setFocus();
        return;
    }
    QString text = ":WARNING:  VEHICLE w/KEY=[" + input.trimmed() +
                   "] CAN'T BE LOCATED IN VEHICLE MASTER FILE";
    if (f.view == PickerView::History) text += " {HISTORY}";
    messages().messageBox(text, framework::mb::kStop, kCaption);
    txtSearchKey->setFocus();
}

void VE300::chooseSelected() {
    const QList<QModelIndex> selected = lstResults->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    const ListRow* row = lstResults->listRow(selected.front().row());
    const long long recno = row ? row->id : 0;
    if (recno == 0) return;
    db::Cursor& v = session()->cursor(kVehicles);
    v.go(recno);
    choose(v.padded("ve100"));
}

void VE300::choose(const std::string& id) {
    lcid = true;
    lcrecord = toQt(id);
    finish();
}

void VE300::finish() {
    if (!lcid) {
        lcrecord.clear();
        setRetVal(QString());
    } else {
        setRetVal((lctoggle == "HISTORY" ? "H" : " ") + lcrecord);
    }
    release();
}

void registerVe300Forms(FormRegistry& forms) {
    for (const char* name : {"misc/ve300", "misc/ve300rv", "misc/ve300bt"}) forms.add<VE300>(name);
    forms.add<VE700>("misc/ve700");
    // As the stock look-up opens it on the customer a key found: the
    // customer's record number.
    forms.opening("misc/ve700", {"misc/ve300: a customer", [](const FormContext& c) {
                      const auto row = firstRow(c, "cu001", "CU001E", {"cu1d9"});
                      return row ? std::optional<QVariant>(row->recno) : std::nullopt;
                  }});
    // As the vehicle master opens the stock look-up.
    forms.opening("misc/ve300", "ve_auto: INVENTORY MASTER", QVariant("INVENTORY MASTER"));
}

}  // namespace torq::vehicles::ui

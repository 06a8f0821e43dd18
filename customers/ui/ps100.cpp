// The deal-form catalogue screen over ps001.
#include "customers/ui/ps100.h"


#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/ui/column_fit.h"
#include "customers/deal_form_catalogue.h"
#include "customers/form_selection.h"
#include "customers/ui/ps001_maintenance.h"
#include "framework/message_service.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/cursor_position.h"
#include "platform/db/session.h"
#include "shell/screen_registry.h"
#include "shell/ui/connect_form.h"

namespace torq::customers::ui {

using namespace framework::ui;

namespace {

constexpr const char* kAlias = "ps001";
constexpr int kTopColumn = 4;
constexpr int kLeftColumn = 5;
const QColor kReadOnlyColour(255, 255, 192);
const QColor kEditableColour(255, 255, 255);

// The catalogue rows in the screen's order; a cell goes into the shared row
// under its lock, and what became of it is told to the screen.
class CatalogueRows : public CursorRowSource {
  public:
    CatalogueRows(
        db::Cursor& cursor,
        std::function<void(const ListRow&, const std::string&, shell::SharedRowWrite)> told)
        : CursorRowSource(cursor), told_(std::move(told)) {}

    bool write(ListRow& row, int field, const Value& value) override {
        if (field < 0 || field >= int(fields().size())) return false;
        const std::string name = fields()[size_t(field)].name;
        shell::SharedRowWrite outcome;
        {
            db::CursorPosition keep(cursor());
            outcome = writeCatalogueCell(cursor(), row.id, name, value);
        }
        if (outcome == shell::SharedRowWrite::Written)
            if (std::optional<ListRow> fresh = find(row.id)) row = *fresh;
        told_(row, name, outcome);
        return outcome == shell::SharedRowWrite::Written;
    }

  private:
    std::function<void(const ListRow&, const std::string&, shell::SharedRowWrite)> told_;
};

}  // namespace

frm_ps001::frm_ps001(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setWindowTitle("Form Selection");
}

bool frm_ps001::Init() {
    if (!cbaseform::Init() || !session()) return false;
    db::Session& data = *session();
    shell::ui::warnWithoutCompanyLocation(*this);
    db::Cursor& ps001 = data.use("ps001", kAlias);
    ps001.setOrder("PS001A");
    ps001.goTop();

    auto* layout = new QVBoxLayout(this);
    // The screen only offers forms; the deal prints them. Said where the list
    // starts and on the status bar, so a user who came here to print knows
    // where to go.
    auto* hint = new QLabel(QString::fromLatin1(kFormsPrintedFromTheDeal), this);
    hint->setObjectName("lblHint");
    hint->setWordWrap(true);
    layout->addWidget(hint);
    grdForms = new cgrid(this);
    grdForms->setObjectName("grdForms");
    grdForms->setAccessibleName("Form Selection");
    layout->addWidget(grdForms);

    const int page = ps001.fieldIndex("ps106");
    const auto offsetColour = [page](const ListRow& row) -> std::optional<QColor> {
        const bool editable = page >= 0 && size_t(page) < row.values.size() &&
                              offsetsEditable(row.values[size_t(page)].asString());
        return editable ? kEditableColour : kReadOnlyColour;
    };
    const auto offsetValid = [](const Value& v) {
        return !v.isNumber() || v.asDecimal() >= Decimal::fromInt(0);
    };
    cgridcolumn mark{"ps102", ""};
    mark.headerTip = "Offered for printing";
    mark.width = 3;
    cgridcolumn name{"ps101", "Form Name"};
    name.readOnly = true;
    name.width = 40;
    cgridcolumn type{"ps103", "Type"};
    type.readOnly = true;
    type.width = 24;
    cgridcolumn top{"ps109", "Top of Form"};
    top.background = offsetColour;
    top.valid = offsetValid;
    cgridcolumn left{"ps110", "Left Margin"};
    left.background = offsetColour;
    left.valid = offsetValid;

    const int formName = ps001.fieldIndex("ps101");
    auto rows = std::make_shared<CatalogueRows>(
        ps001, [this, formName](const ListRow& row, const std::string& field,
                                shell::SharedRowWrite outcome) {
            if (outcome == shell::SharedRowWrite::Gone) {
                messages().messageBox(QString::fromStdString(shell::sharedRowMessage(outcome)),
                                      framework::mb::kOk, windowTitle());
                grdForms->requery();
                return;
            }
            const QString form =
                formName >= 0 && size_t(formName) < row.values.size()
                    ? QString::fromStdString(row.values[size_t(formName)].asString()).trimmed()
                    : QString();
            if (outcome != shell::SharedRowWrite::Written) {
                note(form + ": the offsets of this form are not used.");
                return;
            }
            if (field == "ps102") {
                const bool marked = row.values[size_t(ps001Index("ps102"))].asBool();
                note(form + (marked ? " is offered for printing" : " is no longer offered"));
            } else {
                note(form + (field == "ps109" ? ": top of form " : ": left margin ") +
                     QString::fromStdString(
                         row.values[size_t(ps001Index(field))].asDecimal().toString(0)));
            }
        });
    grdForms->setRowSource(rows, {mark, name, type, top, left});
    grdForms->horizontalHeader()->setStretchLastSection(false);
    // The columns share the list's width, every heading whole.
    (new framework::ui::ColumnFit(grdForms))->takeWidths();
    connect(grdForms->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (current.isValid()) cellEntered(current.column() + 1);
            });
    resize(760, 420);
    setStatusHint(QString::fromLatin1(kFormsPrintedFromTheDeal));
    return true;
}

int frm_ps001::ps001Index(const std::string& field) const {
    return grdForms->rowSource()->fieldIndex(field);
}

void frm_ps001::cellEntered(int column) {
    if (column != kTopColumn && column != kLeftColumn) return;
    const ListRow* row = grdForms->currentListRow();
    const int page = ps001Index("ps106");
    const bool editable = row && page >= 0 && size_t(page) < row->values.size() &&
                          offsetsEditable(row->values[size_t(page)].asString());
    grdForms->setcolumnreadonly(column, !editable);
}

void registerDealFormCatalogue(FormRegistry& forms) {
    forms.add<frm_ps001>("misc/ps100");
    forms.add<PS001FORM>("PS001FORM");
    forms.add<PS001XFORM>("PS001XFORM");
}

void registerDealFormCatalogueScreens(shell::ScreenRegistry& screens) {
    screens.add({"Sales", "Form Selection", 0, "misc/ps100"});
    screens.add({"Sales", "Deal Form Catalogue", 0, "PS001FORM"});
    screens.add({"Sales", "My Form Offsets", 0, "PS001XFORM"});
}

}  // namespace torq::customers::ui

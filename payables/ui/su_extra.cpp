// The payee-book picker: the search box, the windowed list and its buttons.
#include "payables/ui/su_extra.h"

#include <QHBoxLayout>
#include <memory>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/row_source.h"
#include "payables/payee_book.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::payables::ui {

using namespace framework::ui;

namespace {

// The order is shared with rowsOf, which fills name then city, and with the two headings in
// search(). The name must stay first: the window reader takes it back from values[0].
const std::vector<db::FieldDecl>& listFields() {
    static const std::vector<db::FieldDecl> fields = {db::FieldDecl::character("name", 45),
                                                      db::FieldDecl::character("city", 20)};
    return fields;
}

// The payees' rows: ids are record numbers.
std::vector<ListRow> rowsOf(const std::vector<PayeeRow>& payees) {
    return rowsOfPicks(payees, [](const PayeeRow& p) {
        return std::vector<Value>{Value::character(p.name), Value::character(p.city)};
    });
}

}  // namespace

frmSu_Extra::frmSu_Extra(const FormContext& context, QVariant*)
    : cpickerform(context, "frmSu_Extra", "Payee Address Book", "lstPayees", 260) {
    lstPayees = list();
    txtSearch = new ctextbox(this);
    txtSearch->setObjectName("txtSearch");
    txtSearch->setMaxLength(45);
    auto* key = new QHBoxLayout;
    key->addWidget(new clabel("Search", this));
    key->addWidget(txtSearch);
    column()->insertLayout(0, key);
    // Each change of the text builds a new list, so by the time Enter is pressed the rows already
    // match the box and the handler below just moves to the first of them.
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { search(); });
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] {
        lstPayees->setFocus();
        lstPayees->selectRow(0);
    });
}

// company_ must be set before search(), which copies it into the row source; the other way round,
// the first list would be read for an empty company.
bool frmSu_Extra::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    company_ = utf8::trimmed(toStd(application->globals().gcdealercode));
    search();
    txtSearch->setFocus();
    return true;
}

// The company's payees of the search, a window at a time straight from the
// name order.
void frmSu_Extra::search() {
    // Text changes can also call this, apart from Init and its check of the session, so the
    // session is tested again here.
    if (!session()) return;
    db::Session& s = *session();
    const std::string search = toStd(txtSearch->text());
    showRows(std::make_shared<WindowedRowSource>(
                 listFields(),
                 [&s, company = company_, search](const ListRow* row, int n, bool backward) {
                     // The row the window continues from is rebuilt from its name and record
                     // number. With no row, `at` is null and `from` is not used, so the query gets
                     // no starting point instead of an empty name.
                     PayeeRow from;
                     if (row) {
                         from.recno = row->id;
                         from.name = row->values[0].asString();
                     }
                     const PayeeRow* at = row ? &from : nullptr;
                     return rowsOf(backward ? payeesBefore(s, company, search, at, size_t(n))
                                            : payeesAfter(s, company, search, at, size_t(n)));
                 }),
             {"Payee Name", "City"});
}

void registerPayeeBookPicker(FormRegistry& registry) {
    registry.add<frmSu_Extra>("misc/su_extra");
}

}  // namespace torq::payables::ui

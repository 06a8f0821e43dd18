// The invoice and receipt journal screens.
#include "receivables/ui/ar_journal_screens.h"

#include <algorithm>
#include <map>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_context.h"
#include "framework/ui/row_source.h"
#include "ledger/journal_hosts.h"
#include "ledger/journal_run.h"
#include "ledger/ui/gl100_print.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receipt_entry_list.h"

namespace torq::receivables::ui {

// Gives the journal screens their company and print preview, and fills a grid with the customers
// that have open items. The list comes in two forms: showOpenCustomers reads it in windows through
// OpenCustomerSource, while sortOpenCustomersByName loads it whole to sort it. Both build rows
// through CustomerRows with the values in the order name, account, company, and listedCustomer
// reads them back by those positions. The sorted form reuses the grid's present columns, so
// showOpenCustomers has to have set them first.
ArJournalCompany journalCompany(const framework::ui::FormContext& context) {
    return context.app ? ledger::journalCompanyOf(context.app->globals()) : ArJournalCompany();
}

ListingPreview journalPreview(const framework::ui::FormContext& context) {
    // The context is captured by value, so the returned function can be called after the caller's
    // reference has gone.
    return [context](db::Session& session, const std::string& layout, const std::string& alias) {
        ledger::ui::previewListing(context, session, layout, alias);
    };
}

namespace {

using F = db::FieldDecl;

// The order here is the order of a row's values: accountOf() takes the account from position 1 and
// listedCustomer() reads positions 0 to 2.
std::vector<F> customerFields() {
    return {F::character("cname", 45), F::character("ccode", 17), F::character("ccompany", 1)};
}

// The list's rows, each numbered by its account the first time it is read.
class CustomerRows {
  public:
    framework::ui::ListRow row(const ReceiptCustomerRow& r) {
        // The size is read before the insertion, so the first account gets 1 and the second 2. For
        // an account already in the map emplace changes nothing and its old number comes back,
        // which keeps a row's id the same when its window is read again.
        const auto [it, added] = ids_.emplace(r.ccode, static_cast<long long>(ids_.size()) + 1);
        (void)added;
        return {
            it->second,
            {Value::character(r.cname), Value::character(r.ccode), Value::character(r.ccompany)}};
    }

  private:
    // Entries are not removed while the object lives, so the size plus one is a number no account
    // has yet.
    std::map<std::string, long long> ids_;
};

// The customers with open items, in account order, through the windowed
// form of the list rule.
class OpenCustomerSource : public framework::ui::RowSource {
  public:
    // The session is kept by reference and has to outlive this source, which the grid shares; the
    // company and the prefix are the source's own copies.
    OpenCustomerSource(db::Session& session, std::string company, std::string prefix)
        : session_(session),
          company_(std::move(company)),
          prefix_(std::move(prefix)),
          fields_(customerFields()) {}

    const std::vector<F>& fields() const override { return fields_; }
    std::vector<framework::ui::ListRow> after(const framework::ui::ListRow* row, int n) override {
        return rowsOf(receipt_customers_after(session_, company_, accountOf(row), n, prefix_));
    }
    std::vector<framework::ui::ListRow> before(const framework::ui::ListRow* row, int n) override {
        return rowsOf(receipt_customers_before(session_, company_, accountOf(row), n, prefix_));
    }
    // Counting would read every account: the list grows as it is read.
    std::optional<long long> count() override { return std::nullopt; }

  private:
    static std::optional<std::string> accountOf(const framework::ui::ListRow* row) {
        // No row, or one too short to hold an account, gives no starting place for the window.
        if (!row || row->values.size() < 2) return std::nullopt;
        return std::string(utf8::trimRight(row->values[1].asString()));
    }
    // Ids follow the order of reading and not the order of the list: rows fetched later by
    // before() get higher numbers than the rows below them.
    std::vector<framework::ui::ListRow> rowsOf(const std::vector<ReceiptCustomerRow>& rows) {
        std::vector<framework::ui::ListRow> out;
        out.reserve(rows.size());
        for (const ReceiptCustomerRow& r : rows) out.push_back(ids_.row(r));
        return out;
    }

    db::Session& session_;
    std::string company_, prefix_;
    std::vector<F> fields_;
    CustomerRows ids_;
};

void showCustomerRows(framework::ui::cgrid& grid, std::shared_ptr<framework::ui::RowSource> rows,
                      const char* nameHeader, const char* codeHeader) {
    QList<framework::ui::cgridcolumn> columns;
    for (const auto& [field, header] :
         {std::pair{"cname", nameHeader}, {"ccode", codeHeader}, {"ccompany", ""}}) {
        framework::ui::cgridcolumn c;
        c.field = field;
        c.header = header;
        c.readOnly = true;
        columns << c;
    }
    grid.setRowSource(std::move(rows), columns);
    grid.setreadonly(true);
}

}  // namespace

void showOpenCustomers(db::Session& session, framework::ui::cgrid& grid, const std::string& company,
                       const std::string& interCompanyPrefix, const char* nameHeader,
                       const char* codeHeader) {
    // Takes the grid off any record source it had, before the row source is set.
    grid.setRecordSource(nullptr, {});
    showCustomerRows(grid,
                     std::make_shared<OpenCustomerSource>(session, company, interCompanyPrefix),
                     nameHeader, codeHeader);
}

void sortOpenCustomersByName(db::Session& session, framework::ui::cgrid& grid,
                             const std::string& company, const std::string& interCompanyPrefix) {
    std::vector<ReceiptCustomerRow> rows = receipt_customers(session, company, interCompanyPrefix);
    // The names are compared as plain strings, so capital letters sort before small ones.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.cname < b.cname; });
    // A new numbering, given out after the sort: id 1 is the first name here. The ids do not match
    // those of the windowed list shown before.
    CustomerRows ids;
    std::vector<framework::ui::ListRow> listed;
    listed.reserve(rows.size());
    for (const ReceiptCustomerRow& r : rows) listed.push_back(ids.row(r));
    QList<framework::ui::cgridcolumn> columns;
    // The grid counts its columns from 1. Copying them keeps the headings that showOpenCustomers
    // was given.
    for (int i = 1; i <= grid.columnCount(); ++i) columns << grid.column(i);
    grid.setRowSource(
        std::make_shared<framework::ui::VectorRowSource>(customerFields(), std::move(listed)),
        columns);
    grid.setreadonly(true);
}

std::optional<ReceiptCustomerRow> listedCustomer(const framework::ui::cgrid& grid, int row) {
    // The caller counts rows from 1 and listRow from 0, so row 1 reads index 0.
    const framework::ui::ListRow* r = grid.listRow(row - 1);
    if (!r || r->values.size() < 3) return std::nullopt;
    const auto text = [&](size_t i) {
        return std::string(utf8::trimRight(r->values[i].asString()));
    };
    return ReceiptCustomerRow{text(0), text(1), text(2)};
}

ar500frm::ar500frm(const framework::ui::FormContext& context, QVariant*)
    : JournalScreenOf(context, journalCompany(context), "misc/ar500", "ar500frm") {}

ar300frm::ar300frm(const framework::ui::FormContext& context, QVariant*)
    : JournalScreenOf(context, journalCompany(context), "misc/ar300", "ar300frm") {}

}  // namespace torq::receivables::ui

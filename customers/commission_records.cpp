// The commission records: declaration, append, look-up and removal.
#include "customers/commission_records.h"

#include "customers/customer_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::customers {
namespace {

using F = db::FieldDecl;

constexpr const char* kAlias = "commission_records";

F amount(std::string name, std::string caption) {
    return F::numeric(std::move(name), 10, 2, std::move(caption));
}

// The table under this module's alias, closed again when the scope ends.
class CommissionTable {
  public:
    explicit CommissionTable(db::Session& session) : session_(session), guard_(session) {
        session.setDeleted(true);
        session.setExact(false);
        cursor_ = &session.use("cm001", kAlias);
        cursor_->setOrder("CM001A");
    }
    ~CommissionTable() {
        if (session_.isOpen(kAlias)) session_.close(kAlias);
    }
    CommissionTable(const CommissionTable&) = delete;
    CommissionTable& operator=(const CommissionTable&) = delete;
    db::Cursor* operator->() const { return cursor_; }

  private:
    db::Session& session_;
    db::Session::SettingsGuard guard_;
    db::Cursor* cursor_ = nullptr;
};

std::string key(std::string_view company, std::string_view salesperson, std::string_view document,
                std::string_view sequence) {
    return utf8::padRight(std::string(company), 5) + utf8::padRight(std::string(salesperson), 5) +
           utf8::padRight(std::string(document), 7) + utf8::padRight(std::string(sequence), 3);
}

}  // namespace

void declareCommissionTables(db::Catalogue& catalogue) {
    db::TableDecl table{
        "cm001",
        {F::character("cm100", 5, "Company"), F::character("cm101", 5, "Salesperson"),
         F::character("cm102", 7, "Document"), F::character("cm103", 3, "Sequence"),
         F::character("cm104", 17, "Customer number"), F::character("cm105", 3, "Type"),
         F::date("cm106", "Date"), amount("cm107", "Total"), F::character("cm108", 3, "Currency"),
         F::character("cm109", 3, "Province"), amount("cm110", "Commission"),
         amount("cm111", "Amount"), amount("cm112", "Discount"), amount("cm113", "Freight"),
         amount("cm114", "GST"), amount("cm115", "PST"),
         F::character("cm116", 1, "Posted to the ledger")},
        {{"CM001A", "cm100+cm101+cm102+cm103"}},
        kCustomerTablesStep};
    table.caption = "Commission records";
    table.companyField = "cm100";
    catalogue.declare(db::DatabaseKind::Company, table);
}

long long append_commission_record(db::Session& session, const CommissionRecord& r) {
    CommissionTable cm001(session);
    cm001->append({{"cm100", Value::character(r.company)},
                   {"cm101", Value::character(r.salesperson)},
                   {"cm102", Value::character(r.document)},
                   {"cm103", Value::character(r.sequence)},
                   {"cm104", Value::character(r.customer)},
                   {"cm105", Value::character(r.type)},
                   {"cm106", Value::date(r.date)},
                   {"cm107", Value::numeric(r.total)},
                   {"cm108", Value::character(r.currency)},
                   {"cm109", Value::character(r.province)},
                   {"cm110", Value::numeric(r.commission)},
                   {"cm111", Value::numeric(r.amount)},
                   {"cm112", Value::numeric(r.discount)},
                   {"cm113", Value::numeric(r.freight)},
                   {"cm114", Value::numeric(r.gst)},
                   {"cm115", Value::numeric(r.pst)},
                   {"cm116", Value::character(r.posted)}});
    return cm001->recno();
}

std::optional<CommissionRecord> find_commission_record(db::Session& session,
                                                       std::string_view company,
                                                       std::string_view salesperson,
                                                       std::string_view document,
                                                       std::string_view sequence) {
    CommissionTable cm001(session);
    if (!cm001->seek(key(company, salesperson, document, sequence))) return std::nullopt;
    CommissionRecord r;
    r.company = cm001->text("cm100");
    r.salesperson = cm001->text("cm101");
    r.document = cm001->text("cm102");
    r.sequence = cm001->text("cm103");
    r.customer = cm001->text("cm104");
    r.type = cm001->text("cm105");
    r.date = cm001->date("cm106");
    r.total = cm001->decimal("cm107");
    r.currency = cm001->text("cm108");
    r.province = cm001->text("cm109");
    r.commission = cm001->decimal("cm110");
    r.amount = cm001->decimal("cm111");
    r.discount = cm001->decimal("cm112");
    r.freight = cm001->decimal("cm113");
    r.gst = cm001->decimal("cm114");
    r.pst = cm001->decimal("cm115");
    r.posted = cm001->text("cm116");
    r.recno = cm001->recno();
    return r;
}

bool remove_commission_record(db::Session& session, std::string_view company,
                              std::string_view salesperson, std::string_view document,
                              std::string_view sequence) {
    CommissionTable cm001(session);
    if (!cm001->seek(key(company, salesperson, document, sequence))) return false;
    db::UnlockOnExit release(*cm001.operator->());
    if (!cm001->lock()) throw db::DbError(db::err::kRecordInUse, "cm001");
    cm001->replace("cm100", "");
    cm001->markDeleted();
    return true;
}

}  // namespace torq::customers

// The cheque run's test installation.
#include "cheque_run_fixture.h"

#include <fstream>
#include <sstream>

#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"

namespace torq::payables::testing {

std::shared_ptr<db::Catalogue> chequeRunCatalogue() {
    auto catalogue = payableCatalogue();
    ledger::declareTables(*catalogue);
    return catalogue;
}

std::shared_ptr<db::Catalogue> ChequeRunTest::makeCatalogue() const {
    return chequeRunCatalogue();
}

void ChequeRunTest::addSupplier(const std::string& code, const std::string& name,
                                const std::string& email, const std::string& account,
                                const std::string& company) {
    session_->use("su001", "add_supplier")
        .append({{"su100", Value::character(company)},
                 {"su101", Value::character(code)},
                 {"su102", Value::character(name)},
                 {"su112", Value::character(email)},
                 {"su181", Value::character(account)}});
    session_->close("add_supplier");
}

void ChequeRunTest::setBankAccount(const std::string& code, const std::string& account) {
    db::Cursor& c = session_->use("su001", "set_account");
    for (c.goTop(); !c.eof(); c.skip())
        if (textOf(c.value("su101")) == code && textOf(c.value("su100")) == kCompany)
            c.replace("su181", Value::character(account));
    session_->close("set_account");
}

long long ChequeRunTest::queue(const Queued& r) {
    db::Cursor& c = session_->use("pa007", "add_queue");
    c.append({{"pa700", Value::character(r.company)},
              {"pa701", Value::character(r.supplier)},
              {"pa702", Value::character(r.number)},
              {"pa703", Value::date(r.date)},
              {"pa704", Value::character(r.payee)},
              {"pa705", Value::character("1200 INDUSTRIAL ROAD")},
              {"pa706", Value::character("NORTH BAY ON")},
              {"pa708", Value::numeric(money(r.amount))},
              {"pa709", Value::character(r.currency)},
              {"pa710", Value::character(r.printed)},
              {"pa711", Value::memo(r.stub)},
              {"pa712", Value::numeric(Decimal::fromInt(r.syncId))},
              {"pa713", Value::character("1010")},
              {"pa714", Value::character(r.batch)},
              {"pa716", Value::character(r.memo)},
              {"pa7xx", Value::logical(r.held)}});
    const long long recno = c.recno();
    session_->close("add_queue");
    return recno;
}

void ChequeRunTest::payment(const std::string& supplier, long long syncId, const char* amount,
                            const std::string& company, int applications) {
    db::Session::Transaction unit(*session_);
    const Value sync = Value::numeric(Decimal::fromInt(syncId));
    session_->use("pa004", "add_p4")
        .append({{"pa400", Value::character(company)},
                 {"pa401", Value::character(supplier)},
                 {"pa402", Value::date(day(2024, 1, 15))},
                 {"pa403", Value::numeric(money(amount))},
                 {"pa404", Value::character("CAN")},
                 {"pa406", sync}});
    db::Cursor& applied = session_->use("pa005", "add_p5");
    for (int a = 0; a < applications; ++a)
        applied.append({{"pa500", Value::character(company)},
                        {"pa501", Value::character(supplier)},
                        {"pa502", Value::character("INV" + std::to_string(a))},
                        {"pa504", Value::numeric(money(amount))},
                        {"pa505", Value::character("CAN")},
                        {"pa507", sync}});
    session_->use("pa001", "add_p1")
        .append({{"pa100", Value::character(company)},
                 {"pa101", Value::character(supplier)},
                 {"pa102", Value::character("INV0")},
                 {"pa103", Value::character("  1")},
                 {"pa104", Value::character("PAY")},
                 {"pa106", Value::numeric(-money(amount))},
                 {"pa107", Value::character("CAN")},
                 {"pa119", sync}});
    session_->use("pa002", "add_p2")
        .append({{"pa200", Value::character(company)},
                 {"pa201", Value::character(supplier)},
                 {"pa202", Value::character("INV9")},
                 {"pa203", Value::character("  1")},
                 {"pa204", Value::character("PAY")},
                 {"pa206", Value::numeric(-money(amount))},
                 {"pa207", Value::character("CAN")},
                 {"pa219", sync}});
    unit.commit();
    for (const char* alias : {"add_p4", "add_p5", "add_p1", "add_p2"})
        if (session_->isOpen(alias)) session_->close(alias);
}

std::vector<std::string> ChequeRunTest::numbers() {
    std::vector<std::string> out;
    for (const auto& row : rows("pa007")) out.push_back(textOf(row.at("pa702")));
    return out;
}

void ChequeRunTest::setOriginator(const std::string& id, int number, const std::string& company) {
    session_->use("py002", "add_py002")
        .append({{"py200", Value::character(company)},
                 {"py209", Value::character(id)},
                 {"py210", Value::numeric(Decimal::fromInt(number))},
                 {"py211", Value::character("00310")},
                 {"py212", Value::character("TORQ MOTORS")},
                 {"py213", Value::character("TORQ MOTORS OF NORTH BAY LTD")},
                 {"py214", Value::character("01234")},
                 {"py215", Value::character("100200300")}});
    session_->close("add_py002");
}

std::string ChequeRunTest::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace torq::payables::testing

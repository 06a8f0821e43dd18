// Payments by date: the print, the removal and the panel host.
#include "payables/payments_by_date.h"

#include <map>

#include "payables/payable_access.h"
#include "payables/payable_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::payables {
namespace {

using F = db::FieldDecl;
using detail::trimmed;

constexpr const char* kDetail = "Receipts";
constexpr const char* kHeader = "header1";
constexpr const char* kFound = "pa400_found";

std::string cut(std::string_view text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

void closeIfOpen(db::Session& session, const char* alias) {
    if (session.isOpen(alias)) session.close(alias);
}

db::Query applications(db::Session& session, const std::string& company, Date start, Date end) {
    db::Query q(session);
    q.from("pa005", "a")
        .where("a.pa500", db::CompareOp::Equal, Value::character(company))
        .whereBetween("a.pa503", Value::date(start), Value::date(end));
    return q;
}

// The company's supplier names by code.
std::map<std::string, std::string> supplierNames(db::Session& session, const std::string& company) {
    std::map<std::string, std::string> out;
    db::Cursor& s = db::Query(session)
                        .from("su001", "s")
                        .where("s.su100", db::CompareOp::Equal, Value::character(company))
                        .select("s.su101", "su101")
                        .select("s.su102", "su102")
                        .into("pa400_suppliers");
    for (s.goTop(); !s.eof(); s.skip()) out.emplace(s.text("su101"), trimmed(s.text("su102")));
    session.close("pa400_suppliers");
    return out;
}

std::string rangeText(db::Session& session, Date start, Date end) {
    ValueSettings settings = session.valueSettings();
    settings.century = true;
    return "Between " + dtoc(start, settings) + " AND " + dtoc(end, settings);
}

}  // namespace

std::optional<long long> pa400(db::Session& session, const PaJournalCompany& company, Date start,
                               Date end, const Pa500Preview& preview) {
    const std::string code = trimmed(company.code);
    if (code.empty() || start.isEmpty() || end.isEmpty()) return std::nullopt;
    const long long bound = ledger::documentBound(session, "pa005");
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    db::Query found = applications(session, code, start, end);
    found.selectRecordNumber("recno");
    for (const char* f : {"pa501", "pa502", "pa503", "pa504", "pa505", "pa506", "pa508", "pa509"})
        found.select(std::string("a.") + f, f);
    db::Cursor& rows = found.orderBy("pa503").orderBy("pa502").orderBy("recno").into(kFound);
    if (rows.recordCount() == 0) {
        session.close(kFound);
        return std::nullopt;
    }
    closeIfOpen(session, kHeader);
    closeIfOpen(session, kDetail);
    const std::map<std::string, std::string> names = supplierNames(session, code);
    db::Cursor& detail = session.createCursor(
        kDetail,
        db::TableDecl{kDetail,
                      {F::character("vin", 17), F::character("pa501", 17), F::character("pa502", 7),
                       F::date("pa503"), F::numeric("pa504", 10, 2), F::character("pa505", 3),
                       F::character("pa506", 10), F::character("pa508", 15),
                       F::character("pa509", 8), F::character("cname", 50)}});
    db::Cursor& r = session.cursor(kFound);
    for (r.goTop(); !r.eof(); r.skip()) {
        if (r.integer("recno") > bound) continue;
        const auto name = names.find(r.text("pa501"));
        detail.append({{"vin", Value::character(r.text("pa501"))},
                       {"pa501", Value::character(r.text("pa501"))},
                       {"pa502", Value::character(r.text("pa502"))},
                       {"pa503", r.value("pa503")},
                       {"pa504", r.value("pa504")},
                       {"pa505", Value::character(r.text("pa505"))},
                       {"pa506", Value::character(r.text("pa506"))},
                       {"pa508", Value::character(r.text("pa508"))},
                       {"pa509", Value::character(r.text("pa509"))},
                       {"cname", Value::character(name == names.end() ? std::string()
                                                                      : cut(name->second, 50))}});
    }
    session.close(kFound);
    db::Cursor& header = session.createCursor(
        kHeader, db::TableDecl{kHeader,
                               {F::character("rpt100", 60), F::character("rpt101", 45),
                                F::character("rpt102", 120), F::character("rpt103", 120)}});
    header.append({{"rpt100", Value::character("PAYMENTS BY DATE")},
                   {"rpt101", Value::character(cut(company.name, 45))},
                   {"rpt102", Value::character(cut(company.address, 120))},
                   {"rpt103", Value::character(cut(rangeText(session, start, end), 120))}});
    detail.goTop();
    session.select(kDetail);
    if (preview) preview(session, "PA400", kDetail);
    closeIfOpen(session, kHeader);
    closeIfOpen(session, kDetail);
    return bound;
}

long long clear_payments_by_date(db::Session& session, const std::string& company, Date start,
                                 Date end, long long bound) {
    const std::string code = trimmed(company);
    if (code.empty() || start.isEmpty() || end.isEmpty() || bound <= 0) return 0;
    return detail::inUnit(session, [&]() -> long long {
        std::vector<long long> listed;
        {
            db::Session::SettingsGuard guard(session);
            session.setExact(true);
            session.setDeleted(true);
            db::Query found = applications(session, code, start, end);
            found.selectRecordNumber("recno");
            db::Cursor& a = found.into(kFound);
            for (a.goTop(); !a.eof(); a.skip())
                if (a.integer("recno") <= bound) listed.push_back(a.integer("recno"));
            session.close(kFound);
        }
        detail::ScopedTable pa005(session, "pa005");
        long long removed = 0;
        for (long long recno : listed) {
            pa005->go(recno);
            if (pa005->eof() || pa005->isDeleted()) continue;
            pa005->replace("pa500", std::string(kCompanyWidth, ' '));
            pa005->markDeleted();
            ++removed;
        }
        return removed;
    });
}

PaymentsByDateHost::PaymentsByDateHost(PaJournalCompany company, Pa500Preview preview)
    : company_(std::move(company)), preview_(std::move(preview)) {}

std::optional<long long> PaymentsByDateHost::listing(db::Session& session,
                                                     const ledger::ListingRequest& request) {
    return pa400(session, company_, request.start, request.end, preview_);
}

void PaymentsByDateHost::documentAccounts(
    db::Session&, const ledger::DocumentScope&,
    const std::function<bool(const std::vector<std::string>&)>&) {}

std::vector<ledger::SheetLine> PaymentsByDateHost::sheetLines(db::Session&,
                                                              const ledger::DocumentScope&) {
    return {};
}

std::string removedApplicationsText(long long removed) {
    if (removed <= 0) return "Nothing removed.";
    return std::to_string(removed) +
           (removed == 1 ? " payment application removed" : " payment applications removed") +
           " from the journal.";
}

ledger::JournalPostingResult PaymentsByDateHost::post(db::Session& session,
                                                      const ledger::JournalPosting& posting) {
    removed_ = clear_payments_by_date(session, company_.code, posting.scope.start,
                                      posting.scope.end, posting.scope.bound);
    ledger::JournalPostingResult result;
    result.posted = removed_ > 0;
    return result;
}

}  // namespace torq::payables

// The register selection of the repair-order journal and the reading of
// the documents it selects, with their lines and operation codes: what the
// journal's sheet and posting and the invoice register both read.
#include "service/ro_documents.h"

#include <algorithm>
#include <unordered_map>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/repair_orders.h"

namespace torq::service {
namespace {

using utf8::trimmed;

// The closing (or opening) date lies from From to To, both included; the
// empty date sorts before every other.
bool inRange(Date date, Date from, Date to) {
    return !(date < from) && !(to < date);
}

// A cursor of the session under a private alias, closed on every way out.
class Opened {
  public:
    Opened(db::Session& session, const std::string& table, const std::string& alias)
        : session_(session), alias_(alias), cursor_(session.use(table, alias)) {}
    ~Opened() {
        if (session_.isOpen(alias_)) session_.close(alias_);
    }
    db::Cursor* operator->() { return &cursor_; }
    db::Cursor& operator*() { return cursor_; }

  private:
    db::Session& session_;
    std::string alias_;
    db::Cursor& cursor_;
};

RoDocument headerOf(const db::Cursor& c) {
    RoDocument d;
    d.recno = c.recno();
    d.number = c.text("oe101");
    d.type = c.text("oe146");
    d.internalMark = c.text("oe1i0");
    d.status = c.text("oe147");
    d.posted = c.text("oe185");
    d.batch = c.text("oe1e5");
    d.customer = c.padded("oe154");
    d.firstName = c.text("oe104");
    d.initials = c.text("oe105");
    d.lastName = c.text("oe106");
    d.companyName = c.text("oe107");
    d.vin = c.text("oe103");
    d.stockNumber = c.text("oe184");
    d.warehouse = c.text("oe1d9");
    d.wholesale = c.logical("oe1b3");
    d.policyKind = c.text("oe1e1");
    d.opened = c.date("oe102");
    d.ready = c.date("oe131");
    d.closed = c.date("oe132");
    const char* overrides[kPostedRoles] = {"oe1e6", "oe1e7", "oe1e8", "oe1e9",
                                           "oe1f0", "oe1f1", "oe1f3"};
    for (int r = 0; r < kPostedRoles; ++r) d.overrides[r] = c.text(overrides[r]);
    d.tax = readRoTaxHeader(c);
    return d;
}

}  // namespace

bool RoSelection::allTypes() const {
    return types.empty() || std::all_of(types.begin(), types.end(), [](bool b) { return b; });
}

bool RoSelection::noType() const {
    return !types.empty() && std::none_of(types.begin(), types.end(), [](bool b) { return b; });
}

bool RoSelection::typePasses(const std::string& type, const std::string& mark,
                             bool noneMeansAll) const {
    if (allTypes()) return true;
    if (noType()) return noneMeansAll;
    const bool passes[kRoTypeBoxCount] = {type == "RO" && mark.empty(),
                                          type == "RO" && mark == "IN",
                                          type == "WR",
                                          type == "WH",
                                          type == "CR",
                                          type == "DR",
                                          type == "IN",
                                          type == "PT" || type == "RT"};
    for (int b = 0; b < kRoTypeBoxCount && b < static_cast<int>(types.size()); ++b)
        if (types[b] && passes[b]) return true;
    return false;
}

bool selected(const RoSelection& s, SelectionUse use, const RoDocument& d) {
    if (!s.typePasses(d.type, d.internalMark, use == SelectionUse::Sheet)) return false;
    const bool closed = d.status == "H";
    const bool unposted = d.posted.empty();
    if (use == SelectionUse::Register && s.history)
        return closed && s.rangeGiven() && inRange(d.closed, s.from, s.to);
    if (use != SelectionUse::Posting && s.nonUpdated) {
        if (!unposted) return false;
        if (!s.rangeGiven()) return true;
        if (d.status.empty()) return inRange(d.opened, s.from, s.to);
        return closed && inRange(d.closed, s.from, s.to);
    }
    if (!closed || !unposted) return false;
    return !s.rangeGiven() || inRange(d.closed, s.from, s.to);
}

Generation journalFamily(db::Session& session, const RoSelection& s, int currentYear) {
    if (s.nonUpdated) return Generation::current();
    return yearGeneration(session, s.from.isEmpty() ? 0 : s.from.year(), currentYear);
}

std::vector<RoDocument> readDocuments(db::Session& session, const Generation& generation,
                                      const std::string& companyCode, long long bound,
                                      const std::function<bool(const RoDocument&)>& take,
                                      bool withLines) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    session.setExact(false);
    const std::string company = trimmed(companyCode);
    std::vector<RoDocument> documents;
    {
        Opened headers(session, generation.table(RoTable::Header), "oe_journal_headers");
        const long long limit = bound > 0 ? bound : (bound == 0 ? headers->recordCount() : 0);
        headers->setOrder("OE001A");
        headers->seek(utf8::padRight(company, 5));
        for (; !headers->eof(); headers->skip()) {
            if (headers->text("oe100") != company) break;
            if (headers->recno() > limit) break;
            RoDocument d = headerOf(*headers);
            if (take(d)) documents.push_back(std::move(d));
        }
    }
    if (!withLines || documents.empty()) return documents;
    std::unordered_map<std::string, size_t> byNumber;
    for (size_t i = 0; i < documents.size(); ++i) byNumber.emplace(documents[i].number, i);
    // Each line to the first selected document of its number.
    const auto walkLines = [&](const std::string& table, const char* tag,
                               const std::function<void(const db::Cursor&, RoDocument&)>& add) {
        walkDocumentLines(session, table, tag, company, documents.front().number,
                          documents.back().number,
                          [&](const std::string& number, const db::Cursor& c) {
                              const auto at = byNumber.find(number);
                              if (at != byNumber.end()) add(c, documents[at->second]);
                          });
    };
    walkLines(generation.table(RoTable::Labour), "OE002A", [](const db::Cursor& c, RoDocument& d) {
        d.labour.push_back({static_cast<int>(c.integer("oe202")), c.text("oe203"), c.text("oe204"),
                            c.decimal("oe205"), c.decimal("oe206"), c.decimal("oe207"),
                            c.text("oe211"), c.text("oe212"), c.decimal("oe214"),
                            c.decimal("oe216"), c.text("oe217")});
    });
    walkLines(generation.table(RoTable::Parts), "OE003A", [](const db::Cursor& c, RoDocument& d) {
        d.parts.push_back({static_cast<int>(c.integer("oe302")), c.text("oe304"), c.text("oe305"),
                           c.decimal("oe307"), c.decimal("oe308"), c.decimal("oe314"),
                           c.decimal("oe316")});
    });
    walkLines(
        generation.table(RoTable::Products), "OE004A", [](const db::Cursor& c, RoDocument& d) {
            d.products.push_back({c.text("oe404"), c.text("oe405"), c.decimal("oe407"),
                                  c.decimal("oe408"), c.decimal("oe415"), c.decimal("oe417")});
        });
    return documents;
}

OperationCodes readOperationCodes(db::Session& session, const std::string& companyCode) {
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    const std::string company = trimmed(companyCode);
    OperationCodes codes;
    Opened op(session, "op001", "oe_journal_op001");
    op->setOrder("OP001A");
    op->seek(utf8::padRight(company, 5));
    const auto set = [&](const db::Cursor& c, int first, std::initializer_list<int> skip) {
        RoleAccounts roles;
        int role = 0;
        for (int n = first; role < kPostedRoles; ++n) {
            if (std::find(skip.begin(), skip.end(), n) != skip.end()) continue;
            roles[role++] = c.text("op" + std::to_string(n));
        }
        return roles;
    };
    for (; !op->eof(); op->skip()) {
        if (op->text("op100") != company) break;
        OperationCode code;
        code.lube = op->logical("op103");
        code.sublet = op->logical("op104");
        code.base = set(*op, 108, {114});  // op108 .. op113 and op115
        code.internal = set(*op, 123, {});
        code.warranty = set(*op, 135, {});
        code.used = set(*op, 147, {});
        codes.emplace(op->text("op101"), code);
    }
    return codes;
}

RoSelection selectionOf(const std::vector<bool>& types, bool history, bool nonUpdated, Date from,
                        Date to) {
    RoSelection s;
    s.types = types;
    s.history = history;
    s.nonUpdated = nonUpdated;
    s.from = from;
    s.to = to;
    return s;
}

}  // namespace torq::service

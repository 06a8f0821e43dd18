// The service look-up search: one keyed walk per step, each stopping at the
// first entry that no longer matches; the further vehicles of the deal
// records and the trade-ins for the VIN keys; the kind filter and the
// salesperson restriction.
#include "customers/service_search.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "customers/lookup_rows.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::customers {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

using utf8::trimmed;

std::string upperTrimmed(std::string_view text) {
    std::string out = trimmed(text);
    utf8::toUpper(out);
    return out;
}

using Stored = std::function<std::string(const db::Cursor&)>;

Stored stretch(const char* field, size_t from, size_t length) {
    return
        [field, from, length](const db::Cursor& c) { return fieldStretch(c, field, from, length); };
}

// One search run over `prefix` + cu001 and cu002 under the run's own
// aliases, so that no walk moves a cursor that another step or the form
// reads; the session's settings are restored when the run ends.
class Search {
  public:
    Search(db::Session& session, const ServiceSearchContext& context, const std::string& prefix,
           const std::string& value, const KindBoxes& kinds, bool restricted)
        : session_(session),
          settings_(session),
          context_(context),
          prefix_(prefix),
          company_(utf8::padRight(context.company, 5)),
          value_(value),
          kinds_(kinds) {
        // Keys are sought as prefixes; deleted rows are never read.
        session_.setExact(false);
        session_.setDeleted(true);
        if (restricted) loadSalespeople();
    }
    ~Search() {
        for (const char* alias : {"srv_cu001", "srv_find", "srv_cu002", "srv_sa001"})
            if (session_.isOpen(alias)) session_.close(alias);
    }
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    ServiceLists run(SearchKey key, bool mainSearch) {
        if (value_.empty()) {
            allRecords();
            return std::move(lists_);
        }
        if (key != SearchKey::Vin && key != SearchKey::Vin6 && key != SearchKey::Vin8) {
            const KeyWalk walk = keyWalk(key);
            step(walk.tag, walk.stored, lists_.rows);
            return std::move(lists_);
        }
        struct Trade {
            const char* tag;
            Stored stored;
        };
        std::vector<Trade> trades;
        if (key == SearchKey::Vin) {
            step(
                "CU001A", [](const db::Cursor& c) { return c.text("cu101"); }, lists_.rows);
            furtherVehicles();
            trades = {{"CU001S", [](const db::Cursor& c) { return c.text("cu1c1"); }},
                      {"CU001V", [](const db::Cursor& c) { return c.text("cu1e4"); }}};
        } else if (key == SearchKey::Vin6) {
            step("CU001P", stretch("cu101", 11, 6), lists_.rows);
            trades = {{"CU001U", stretch("cu1c1", 11, 6)}, {"CU001X", stretch("cu1e4", 11, 6)}};
        } else {
            step("CU001O", stretch("cu101", 9, 8), lists_.rows);
            trades = {{"CU001T", stretch("cu1c1", 9, 8)}, {"CU001W", stretch("cu1e4", 9, 8)}};
        }
        if (mainSearch)
            for (const Trade& t : trades) step(t.tag, t.stored, lists_.trade);
        return std::move(lists_);
    }

    ServiceLists all() {
        allRecords();
        return std::move(lists_);
    }

  private:
    db::Cursor& open(const char* table, const char* alias) {
        return session_.isOpen(alias) ? session_.cursor(alias)
                                      : session_.use(prefix_ + table, alias);
    }
    db::Cursor& customers() { return open("cu001", "srv_cu001"); }

    void loadSalespeople() {
        db::Cursor& users = session_.use("sa001", "srv_sa001");
        users.setOrder("SA001A");
        const std::string key = company_ + utf8::padRight(context_.userId, 30);
        if (users.seek(key))
            for (; !users.eof() && users.padded("sa100") + users.padded("sa101") == key;
                 users.skip())
                codes_.insert(trimmed(users.padded("sa102")));
        session_.close("srv_sa001");
    }

    bool seenBySalesperson(const db::Cursor& c) const {
        if (codes_.empty() || context_.allSalespeople) return true;
        return codes_.count(trimmed(c.padded("cu171"))) || codes_.count(trimmed(c.padded("cu172")));
    }

    // A record the kind filter keeps out, counted once by what keeps it out.
    void leaveOut(const db::Cursor& c, KeptOutBy by) {
        if (by == KeptOutBy::SpecialAccount) return;
        lists_.leftOut.count(by == KeptOutBy::NoVehicle       ? &KindLeftOut::withoutVehicle
                             : by == KeptOutBy::PartsCustomer ? &KindLeftOut::parts
                                                              : &KindLeftOut::notParts,
                             c, leftOutRecords_);
    }

    void add(const db::Cursor& c, std::vector<ServiceRow>& into,
             const std::optional<std::string>& shownVin = std::nullopt) {
        if (!seenBySalesperson(c)) return;
        if (const KeptOutBy by = keptOutBy(kinds_, c); by != KeptOutBy::Nothing) {
            leaveOut(c, by);
            return;
        }
        ServiceRow r;
        r.vin = cutAt(shownVin ? *shownVin : c.text("cu101"), 17);
        r.first = cutAt(customerName(c), 80);
        r.address = cutAt(c.text("cu106"), 60);
        r.vehicle = cutAt(vehicleText(c), 50);
        r.salesperson = cutAt(c.text("cu171"), 5);
        const std::string number = c.padded("cu1d9");
        r.stocknum = cutAt(context_.dealerType == "MA" ? std::string(utf8::midChars(number, 2, 7))
                                                       : c.text("cu1a7"),
                           15);
        r.cu1d9 = number;
        r.srecno = utf8::padLeft(std::to_string(c.recno()), 10);
        into.push_back(std::move(r));
    }

    // Walks the entries of `tag` in `c` from the first whose key begins with
    // the company code and the search value, while the company is ours and
    // the stored value, trimmed and upper-cased, begins with the search
    // value.
    void walk(db::Cursor& c, const char* tag, const char* companyField, const Stored& stored,
              const std::function<void(db::Cursor&)>& take) {
        c.setOrder(tag);
        if (!c.seek(company_ + value_)) return;
        for (; !c.eof(); c.skip()) {
            if (c.padded(companyField) != company_) break;
            if (!startsWith(upperTrimmed(stored(c)), value_)) break;
            take(c);
        }
    }

    void step(const char* tag, const Stored& stored, std::vector<ServiceRow>& into) {
        walk(customers(), tag, "cu100", stored, [&](db::Cursor& row) { add(row, into); });
    }

    // The deals whose second, third or fourth vehicle has the VIN: the
    // customer's first record by customer number, shown with that VIN.
    void furtherVehicles() {
        db::Cursor& deals = open("cu002", "srv_cu002");
        db::Cursor& finder = open("cu001", "srv_find");
        finder.setOrder("CU001E");
        for (auto [tag, field] : {std::pair{"CU002B", "cu241"}, std::pair{"CU002C", "cu243"},
                                  std::pair{"CU002D", "cu245"}}) {
            const char* f = field;
            walk(
                deals, tag, "cu200", [f](const db::Cursor& d) { return d.text(f); },
                [&](db::Cursor& deal) {
                    if (finder.seek(company_ + deal.padded("cu201")))
                        add(finder, lists_.rows, deal.text(f));
                });
        }
    }

    // Every record of the company in CU001A order.
    void allRecords() {
        db::Cursor& c = customers();
        c.setOrder("CU001A");
        if (!c.seek(company_)) return;
        for (; !c.eof() && c.padded("cu100") == company_; c.skip()) add(c, lists_.rows);
    }

    db::Session& session_;
    db::Session::SettingsGuard settings_;
    const ServiceSearchContext& context_;
    const std::string prefix_;
    const std::string company_;
    const std::string value_;
    const KindBoxes kinds_;
    std::set<std::string> codes_;
    std::set<long long> leftOutRecords_;
    ServiceLists lists_;
};

}  // namespace

KeptOutBy keptOutBy(const KindBoxes& boxes, const db::Cursor& c) {
    const bool service = boxes.service || !boxes.parts;
    const bool parts = boxes.parts || !boxes.service;
    const std::string number = c.padded("cu1d9");
    const bool partsCustomer = startsWith(number, "P-");
    if (!service && partsCustomer) return KeptOutBy::Nothing;
    if (isSpecialAccount(number)) return KeptOutBy::SpecialAccount;
    if (!service) return KeptOutBy::NotPartsCustomer;
    if (!parts && partsCustomer) return KeptOutBy::PartsCustomer;
    if (boxes.includeAll) return KeptOutBy::Nothing;
    const std::string vin = c.padded("cu101");
    return startsWith(vin, "S-") || startsWith(vin, "Q-") ? KeptOutBy::NoVehicle
                                                          : KeptOutBy::Nothing;
}

ServiceLists searchServiceCustomers(db::Session& session, const ServiceSearchContext& context,
                                    const ServiceSearchRequest& request) {
    Search search(session, context, request.prefix, searchValue(request.text), request.kinds,
                  request.mainSearch);
    return search.run(request.key, request.mainSearch);
}

ServiceLists displayAllServiceCustomers(db::Session& session, const ServiceSearchContext& context,
                                        const std::string& prefix, const KindBoxes& kinds) {
    return Search(session, context, prefix, "", kinds, false).all();
}

bool isInterCompanyMode(std::string_view mode) {
    return mode == "MAIN_MENUxIC" || mode == "SERVICE_EDITxIC" || mode == "PURCHASE_ENTRYxIC" ||
           mode == "APPOINTMENTxIC" || mode == "ADJUSTMENTxIC";
}

}  // namespace torq::customers

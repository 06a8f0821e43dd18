// The look-up search: key walks over one tag each, stopping at the first
// entry that no longer matches; the period walk over the date tags from the
// newest record; the further vehicles, trade-ins and co-buyer names.
#include "customers/customer_search.h"

#include "customers/lookup_rows.h"

#include <algorithm>
#include <functional>
#include <set>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::customers {

namespace {

// The bracketed names are compared with the trimmed customer number, because the stored field
// comes back padded to its width. Both the account side of the display of every customer and the
// short VIN searches leave these numbers out.
const std::set<std::string> kSpecialAccounts = {"[C.I.A.]", "[C.O.D.]", "[INTERNAL]", "[OTHER]"};

bool isOneOf(const std::string& mode, std::initializer_list<const char*> modes) {
    return std::any_of(modes.begin(), modes.end(), [&](const char* m) { return mode == m; });
}

// A text shorter than the prefix gives a shorter substring and so no match, and an empty prefix
// matches every text. The callers that must not match everything test for an empty search value
// first.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

using utf8::trimmed;

std::string upperTrimmed(std::string_view text) {
    std::string out = trimmed(text);
    utf8::toUpper(out);
    return out;
}

bool isVinKey(SearchKey key) {
    return key == SearchKey::Vin || key == SearchKey::Vin8 || key == SearchKey::Vin6;
}

// A stored value matches when, trimmed and upper-cased, it begins with the
// search value; the stock number is compared as stored unless `upperStock`.
bool matches(SearchKey key, const std::string& stored, const std::string& value,
             bool upperStock = false) {
    // The search value is already upper-cased, so a stock number stored as "ab12" does not match a
    // typed "ab" (value "AB") in a key walk. It does match when `upperStock` is set, as the period
    // walk does.
    if (key == SearchKey::StockNo && !upperStock) return startsWith(trimmed(stored), value);
    return startsWith(upperTrimmed(stored), value);
}

// The open tables of one search run, under the search's own aliases, so
// that a walk of one table never moves a cursor another step is reading.
class Tables {
  public:
    explicit Tables(db::Session& session) : session_(session) {}
    // Tables are opened on first use, so only the aliases that are really open get closed. An
    // alias added to the accessors below must be added to this list too, or it stays open after
    // the search.
    ~Tables() {
        for (const char* alias :
             {"srch_cu001", "srch_find", "srch_cu002", "srch_status", "srch_cu003", "srch_sa001"})
            if (session_.isOpen(alias)) session_.close(alias);
    }
    // A copy would close the same aliases a second time, under the feet of the first object.
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    // A second call returns the same cursor with the order and position its last user left. Each
    // step therefore sets its own order before it seeks.
    db::Cursor& open(const char* table, const char* alias) {
        return session_.isOpen(alias) ? session_.cursor(alias) : session_.use(table, alias);
    }
    db::Cursor& customers() { return open("cu001", "srch_cu001"); }
    // The same table as customers(), under a second alias: it looks up single customers while a
    // walk of another table goes on, and leaves the position of customers() alone.
    db::Cursor& finder() { return open("cu001", "srch_find"); }
    db::Cursor& deals() { return open("cu002", "srch_cu002"); }
    // Kept apart from deals() because makeRow seeks here for each row it builds. During a walk of
    // the deal records a shared cursor would be moved in the middle of the loop.
    db::Cursor& status() { return open("cu002", "srch_status"); }
    db::Cursor& parties() { return open("cu003", "srch_cu003"); }
    db::Cursor& users() { return open("sa001", "srch_sa001"); }

  private:
    db::Session& session_;
};

// One search from start to finish. The constructor settles the family, account or sales; run() or
// all() then picks the walks, each walk passes its rows through that family's filter, and rowOf
// turns the survivors into list rows. Context and request are held by reference and must outlive
// the object. The result is moved out at the end, so an object serves for one run.
class Search {
  public:
    Search(db::Session& session, const SearchContext& context, const SearchRequest& request)
        : tables_(session),
          context_(context),
          request_(request),
          company_(utf8::padRight(context.company, 5)),
          value_(searchValue(request.text)),
          account_(isAccountSearch(request.mode, request.salesCustomers)) {
        // Only the sales filters read the salesperson codes, so an account search does not open
        // the users table. This stands in the body because it needs the tables, the company and
        // the code set already constructed.
        if (!account_) loadSalespeople();
    }

    SearchResult run() {
        // The co-buyer box counts only with a last or first name key and a text. With another key
        // or an empty text the ordinary search of the family runs as if the box were clear.
        if (request_.coBuyer && !value_.empty() &&
            (request_.key == SearchKey::Last || request_.key == SearchKey::First)) {
            coBuyers();
        } else if (account_) {
            accountSearch();
        } else {
            salesSearch();
        }
        return std::move(result_);
    }

    SearchResult all() {
        db::Cursor& c = tables_.customers();
        if (account_) {
            walkAll(c, true, [&](db::Cursor& row) {
                if (!kSpecialAccounts.count(trimmed(row.padded("cu1d9"))))
                    result_.main.push_back(rowOf(row));
                return true;
            });
        } else {
            // The box test of salesFilter is left out here, while the mode and the user's own
            // restriction still apply. A ticked period also still applies, since salesAllRecords
            // chooses the period walk by itself.
            salesAllRecords(
                [&](const db::Cursor& row) { return passesMode(row) && passesRestriction(row); });
        }
        return std::move(result_);
    }

    LookupRow rowOf(const db::Cursor& c) { return makeRow(c, {}); }

    // Builds the ten columns from the current cu001 row. `shownVin` replaces the customer's own
    // VIN when a further vehicle of a deal was the match; when it is empty the row shows cu101, or
    // the customer number if that is blank too.
    LookupRow makeRow(const db::Cursor& c, const std::string& shownVin) {
        LookupRow r;
        const std::string number = c.padded("cu1d9");
        const std::string vin = c.text("cu101");
        r.vin = cutAt(shownVin.empty() ? (vin.empty() ? trimmed(number) : vin) : shownVin, 17);
        r.first = cutAt(customerName(c), 80);
        r.address = cutAt(c.text("cu106"), 60);
        r.stocknum = context_.dealerType == "MA" ? std::string(utf8::midChars(number, 2, 7))
                                                 : c.text("cu1a7");
        r.stocknum = cutAt(r.stocknum, 15);
        r.vehicle = cutAt(vehicleText(c), 50);
        r.salesperson = cutAt(c.text("cu171"), 5);
        r.glupdate = c.logical("cu144") ? "*" : " ";
        db::Cursor& status = tables_.status();
        // The order is set once and then kept, as this runs for each listed row. The seek needs
        // the full padded company and number as its key; a customer without a deal row gets a
        // blank status.
        if (status.order() != "CU002A") status.setOrder("CU002A");
        r.status1 = status.seek(c.padded("cu100") + number) && status.logical("cu2h1")
                        ? cutAt(context_.statusLetter, 1)
                        : " ";
        r.cu1d9 = number;
        // Record 42 becomes eight blanks and "42", so the column has one width and sorts as text
        // in number order.
        r.srecno = utf8::padLeft(std::to_string(c.recno()), 10);
        return r;
    }

  private:
    // --- filters ----------------------------------------------------------

    void loadSalespeople() {
        // A user can have several rows under one key, each with a salesperson code, so the walk
        // goes on until company plus user id changes. Deleted rows are passed over but do not end
        // it.
        db::Cursor& users = tables_.users();
        users.setOrder("SA001A");
        const std::string key = company_ + utf8::padRight(context_.userId, 30);
        if (!users.seek(key)) return;
        while (!users.eof() && users.padded("sa100") + users.padded("sa101") == key) {
            if (!users.isDeleted()) codes_.insert(trimmed(users.padded("sa102")));
            users.skip();
        }
    }

    // Either of the two salespeople on the record is enough. A blank box, or the permission for
    // all salespeople, lets every record through.
    bool passesBox(const db::Cursor& c) const {
        const std::string box = trimmed(request_.salesperson);
        if (box.empty() || context_.allSalespeople) return true;
        return trimmed(c.padded("cu171")) == box || trimmed(c.padded("cu172")) == box;
    }

    // An empty code set means no restriction, not that nothing may be seen: a user without live
    // rows in sa001 is not limited here.
    bool passesRestriction(const db::Cursor& c) const {
        if (codes_.empty() || context_.allSalespeople) return true;
        return codes_.count(trimmed(c.padded("cu171"))) || codes_.count(trimmed(c.padded("cu172")));
    }

    bool passesMode(const db::Cursor& c) const {
        const std::string number = c.padded("cu1d9");
        const std::string& mode = request_.mode;
        if (isOneOf(mode, {"SHOWROOMQUOTE", "SHOWROOMQUOTEx", "QUOTEADD", "QUOTEADDx"}))
            return startsWith(number, "Q-");
        // With the sales-customer box ticked, an accounting mode goes through the sales search and
        // lists quotations besides sales customers. Modes not named here fall through to "S-"
        // numbers alone.
        if (request_.salesCustomers &&
            isOneOf(mode, {"AR-INVOICE", "AR-RECEIPT", "AR-ADJUSTMENT", "AR INQUIRE", "AR INQUIREx",
                           "FI-QUICKQUOTE", "GL-CHEQUES", "GL-JOURNAL-ENTRY"}))
            return startsWith(number, "S-") || startsWith(number, "Q-");
        return startsWith(number, "S-");
    }

    bool salesFilter(const db::Cursor& c) const {
        return passesMode(c) && passesRestriction(c) && passesBox(c);
    }

    // A record without a vehicle is counted as left out when the
    // salesperson box would let it through: the sales-customer box lists it.
    bool accountFilter(const db::Cursor& c, SearchKey key) {
        const std::string vin = c.padded("cu101");
        // Here cu101 holds an "S-" or "Q-" number in place of a VIN. This test comes first, so
        // such a record is counted as left out before the short VIN exclusions are looked at.
        if (startsWith(vin, "Q-") || startsWith(vin, "S-")) {
            if (passesBox(c))
                result_.leftOut.count(&KindLeftOut::withoutVehicle, c, leftOutRecords_);
            return false;
        }
        if (key == SearchKey::Vin8 || key == SearchKey::Vin6) {
            const std::string number = c.padded("cu1d9");
            const std::string t = trimmed(number);
            if (startsWith(number, "P-") || kSpecialAccounts.count(t) || t == "0-000000")
                return false;
        }
        return passesBox(c);
    }

    // Not const, because the account filter also counts what it leaves out. The VIN additions and
    // the co-buyer scan use it so that their rows obey the same family rules as the main walk.
    bool familyFilter(const db::Cursor& c) {
        return account_ ? accountFilter(c, request_.key) : salesFilter(c);
    }

    // The period's condition on the chosen date; true without a period.
    bool inPeriod(const db::Cursor& c) const {
        if (!hasPeriod()) return true;
        const Date date = c.date(request_.lastUpdated ? "cu1i7" : "cu175");
        const Date today = context_.today;
        // Except for Today, a period has only a lower bound and includes today. With today the
        // 15th, Yesterday takes dates from the 14th on and LastWeek from the 9th on, which is
        // seven days counting today.
        switch (*request_.period) {
            case Period::Today:
                return date == today;
            case Period::Yesterday:
                return !(date < today.addDays(-1));
            case Period::LastWeek:
                return !(date < today.addDays(-6));
            case Period::LastMonth:
                return !(date < today.addDays(-30));
            case Period::LastYear:
                return !(date < today.addDays(-365));
            case Period::All:
                return true;
        }
        return true;
    }
    bool hasPeriod() const { return request_.period && *request_.period != Period::All; }

    // --- walks ------------------------------------------------------------

    // Walks the entries of `tag` in `c` whose key is the company followed by
    // a value beginning with the search value, while `stored` matches;
    // `take` sees each.
    void keyWalk(db::Cursor& c, const char* tag, bool descending,
                 const std::function<std::string(const db::Cursor&)>& stored, bool upperStock,
                 SearchKey key, const std::function<void(db::Cursor&)>& take) {
        // The seek lands on the first entry that begins with company and value, and equal
        // beginnings lie together in the tag, so the first mismatch ends the walk. A `take` that
        // rejects a row must only skip it and has no say in stopping.
        c.setOrder(tag, descending);
        if (!c.seek(company_ + value_)) return;
        // The walk serves both cu001 and cu002, whose company fields have different names. Without
        // the company test it could run on into the next company's entries.
        const std::string companyField = c.tableName() == "cu002" ? "cu200" : "cu100";
        for (; !c.eof(); c.skip()) {
            if (c.padded(companyField) != company_) break;
            if (!matches(key, stored(c), value_, upperStock)) break;
            take(c);
        }
    }

    // Every record of the company in CU001A order; `take` false ends.
    void walkAll(db::Cursor& c, bool descending, const std::function<bool(db::Cursor&)>& take) {
        c.setOrder("CU001A", descending);
        if (!c.seek(company_)) return;
        for (; !c.eof(); c.skip()) {
            if (c.padded("cu100") != company_) break;
            if (!take(c)) break;
        }
    }

    // The sales walk with no key: the period walk, or every record newest
    // CU001A first.
    void salesAllRecords(const std::function<bool(const db::Cursor&)>& passes) {
        db::Cursor& c = tables_.customers();
        if (hasPeriod()) {
            periodWalk(c, [&](db::Cursor& row) {
                if (passes(row)) result_.main.push_back(rowOf(row));
            });
        } else {
            walkAll(c, true, [&](db::Cursor& row) {
                if (passes(row)) result_.main.push_back(rowOf(row));
                return true;
            });
        }
    }

    // The records of the company newest first by the chosen date, while the
    // date is within the period.
    void periodWalk(db::Cursor& c, const std::function<void(db::Cursor&)>& take) {
        c.setOrder(request_.lastUpdated ? "CU001K" : "CU001J", true);
        if (!c.seek(company_)) return;
        for (; !c.eof(); c.skip()) {
            if (c.padded("cu100") != company_) break;
            // Rows come newest first, so once a date lies before the period the rest of the
            // company's rows are older still and need not be read.
            if (!inPeriod(c)) break;
            take(c);
        }
    }

    void accountSearch() {
        db::Cursor& c = tables_.customers();
        if (value_.empty()) {
            walkAll(c, false, [&](db::Cursor& row) {
                if (accountFilter(row, request_.key)) result_.main.push_back(rowOf(row));
                return true;
            });
            return;
        }
        // The qualified name is needed: inside the class, plain keyWalk means the member that
        // walks, while this one returns the tag and the stored-value function that belong to a
        // search key.
        const KeyWalk walk = customers::keyWalk(request_.key);
        keyWalk(c, walk.tag, false, walk.stored, false, request_.key, [&](db::Cursor& row) {
            if (accountFilter(row, request_.key)) result_.main.push_back(rowOf(row));
        });
        vinAdditions(false);
    }

    void salesSearch() {
        db::Cursor& c = tables_.customers();
        if (value_.empty()) {
            salesAllRecords([&](const db::Cursor& row) { return salesFilter(row); });
            return;
        }
        const KeyWalk walk = customers::keyWalk(request_.key);
        if (hasPeriod()) {
            // The period walk is ordered by date, not by the search key, so a mismatch says
            // nothing about the rows after it. Each row in the period is therefore tested and a
            // mismatch is merely skipped.
            periodWalk(c, [&](db::Cursor& row) {
                if (salesFilter(row) && matches(request_.key, walk.stored(row), value_, true))
                    result_.main.push_back(rowOf(row));
            });
        } else {
            // VIN keys are walked in descending order and the other keys in ascending order; the
            // account search walks all its keys ascending.
            keyWalk(c, walk.tag, isVinKey(request_.key), walk.stored, false, request_.key,
                    [&](db::Cursor& row) {
                        if (salesFilter(row)) result_.main.push_back(rowOf(row));
                    });
        }
        vinAdditions(true);
    }

    // The further vehicles of the deal records and the two trade-ins.
    void vinAdditions(bool sales) {
        // Runs after the main walk and appends to its result, so a customer already listed can
        // appear again. Other keys add nothing.
        if (!isVinKey(request_.key)) return;
        if (request_.key == SearchKey::Vin) {
            db::Cursor& deals = tables_.deals();
            db::Cursor& finder = tables_.finder();
            finder.setOrder("CU001E");
            for (auto [tag, field] : {std::pair{"CU002B", "cu241"}, std::pair{"CU002C", "cu243"},
                                      std::pair{"CU002D", "cu245"}}) {
                const char* f = field;
                keyWalk(
                    deals, tag, false, [f](const db::Cursor& d) { return d.text(f); }, false,
                    SearchKey::Vin,
                    [&](db::Cursor& deal) {
                        // The deal row only names its customer, so the cu001 row is fetched by
                        // company and cu201 and then filtered. A deal without such a customer is
                        // skipped. One deal can match under more than one tag and then gives a row
                        // for each, showing the VIN that matched.
                        if (!finder.seek(company_ + deal.padded("cu201"))) return;
                        if (familyFilter(finder))
                            result_.main.push_back(makeRow(finder, cutAt(deal.text(f), 17)));
                    });
            }
        }
        struct Trade {
            const char* tag;
            const char* field;
            size_t from;
            size_t length;
        };
        // Start and length always end at 17, the length of a VIN. For "ABCDEFGHJ12345678", start 9
        // with length 8 gives "12345678" and start 11 with length 6 gives "345678", so the short
        // keys compare the end of the trade-in's VIN.
        std::vector<Trade> trades;
        switch (request_.key) {
            case SearchKey::Vin:
                trades = {{"CU001S", "cu1c1", 0, 17}, {"CU001V", "cu1e4", 0, 17}};
                break;
            case SearchKey::Vin8:
                trades = {{"CU001T", "cu1c1", 9, 8}, {"CU001W", "cu1e4", 9, 8}};
                break;
            default:
                trades = {{"CU001U", "cu1c1", 11, 6}, {"CU001X", "cu1e4", 11, 6}};
                break;
        }
        db::Cursor& c = tables_.customers();
        for (const Trade& t : trades) {
            // SearchKey::Vin is passed for the short keys as well: the walk uses the key only to
            // single out stock numbers, and the stretch function has already cut the value to the
            // right part.
            keyWalk(
                c, t.tag, sales,
                [t](const db::Cursor& row) { return fieldStretch(row, t.field, t.from, t.length); },
                false, SearchKey::Vin,
                [&](db::Cursor& row) {
                    if (familyFilter(row)) result_.trade.push_back(rowOf(row));
                });
        }
    }

    // The co-buyer and co-signer names of every deal record, stored order.
    void coBuyers() {
        db::Cursor& parties = tables_.parties();
        db::Cursor& finder = tables_.finder();
        finder.setOrder("CU001E");
        // The names are looked for by reading the whole table without an order, so a return in the
        // callback skips one record and the scan goes on.
        parties.clearOrder();
        const bool last = request_.key == SearchKey::Last;
        parties.scan([&](db::Cursor& p) {
            if (p.isDeleted() || p.padded("cu300") != company_) return;
            const std::string buyer = p.padded(last ? "cu3a2" : "cu3a0");
            const std::string signer = p.padded(last ? "cu3b2" : "cu3b0");
            if (!startsWith(upperTrimmed(buyer), value_) &&
                !startsWith(upperTrimmed(signer), value_))
                return;
            // The listed row is that of the customer the party record belongs to, not of the
            // co-buyer. One match, buyer or signer, is enough, and a record where both match still
            // gives one row.
            if (!finder.seek(company_ + p.padded("cu301"))) return;
            if (!familyFilter(finder)) return;
            // Only the sales family has a period, so an account search does not test it.
            if (!account_ && !inPeriod(finder)) return;
            result_.main.push_back(rowOf(finder));
        });
    }

    Tables tables_;
    const SearchContext& context_;
    const SearchRequest& request_;
    const std::string company_;
    const std::string value_;
    const bool account_;
    std::set<std::string> codes_;
    std::set<long long> leftOutRecords_;
    SearchResult result_;
};

}  // namespace

void KindLeftOut::count(size_t KindLeftOut::*kind, const db::Cursor& c,
                        std::set<long long>& counted) {
    // The set outlives the single call and is shared by all steps of a search, so a record met by
    // the main walk and again by a trade-in walk counts once. The name is taken when the total
    // reaches one, which is the first record counted.
    if (!counted.insert(c.recno()).second) return;
    ++(this->*kind);
    if (total() == 1) firstName = customerName(c);
}

// The sales-customer box overrides the mode, even an empty one. A mode missing from this list
// falls to the sales search.
bool isAccountSearch(const std::string& mode, bool salesCustomers) {
    if (salesCustomers) return false;
    return mode.empty() ||
           isOneOf(mode, {"AR INQUIRE", "AR INQUIREx", "ORDER INQUIRY", "ORDER INQUIRYx",
                          "AR-INVOICE", "AR-RECEIPT", "AR-ADJUSTMENT", "FI-QUICKQUOTE",
                          "GL-CHEQUES", "GL-JOURNAL-ENTRY", "SERVICE_EDIT", "CU2FORM"});
}

bool searchesWithoutText(const std::string& mode) {
    return isOneOf(mode, {"SHOWROOMQUOTE", "SHOWROOMEDIT", "SALESEDIT", "SALESADD", "SALESINQUIRY",
                          "QUOTEADD", "SHOWROOMQUOTEx", "SHOWROOMEDITx", "SALESEDITx", "SALESADDx",
                          "SALESINQUIRYx", "QUOTEADDx", "F10", "CONTRACTS"});
}

std::string withoutDoubleQuotes(std::string text) {
    std::replace(text.begin(), text.end(), '"', ' ');
    return text;
}

std::string searchValue(const std::string& text) {
    // Quotes are replaced before trimming, so that the blanks they leave at the ends go too:
    // "smith" typed within double quotes becomes SMITH, and a text of quotes alone becomes empty.
    return upperTrimmed(withoutDoubleQuotes(text));
}

SearchResult searchCustomers(db::Session& session, const SearchContext& context,
                             const SearchRequest& request) {
    // The temporary object closes its tables at the end of this statement, after the result has
    // been moved out, so none of its aliases stays open for the caller.
    return Search(session, context, request).run();
}

SearchResult displayAllCustomers(db::Session& session, const SearchContext& context,
                                 const SearchRequest& request) {
    return Search(session, context, request).all();
}

LookupRow customerRow(db::Session& session, const SearchContext& context, long long recno) {
    // An empty request has no mode and so counts as an account search, which spares reading the
    // user's salesperson codes; building the row does not need them.
    SearchRequest none;
    Search search(session, context, none);
    // This alias is not among those the search object closes, so it is closed here by hand. That
    // may happen only after the row is built, as rowOf reads from the cursor; the row itself owns
    // its texts.
    db::Cursor& c = session.use("cu001", "srch_row");
    c.go(recno);
    LookupRow row = search.rowOf(c);
    session.close("srch_row");
    return row;
}

}  // namespace torq::customers

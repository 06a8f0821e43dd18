// The parts look-up's searches.
#include "parts/lookup.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>

#include <QString>

#include "framework/marlock.h"
#include "parts/parts_tables.h"
#include "platform/db/counter.h"
#include "platform/db/cursor.h"
#include "platform/db/prefix_reads.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::parts {
namespace {

const char* const kOnHand[] = {"pt121", "pt163", "pt167", "pt171"};

std::string upper(std::string_view text) {
    std::string out(text);
    utf8::toUpper(out);
    return out;
}

// A text in capitals as the database puts a contains-match's two sides:
// by the full rules, where one letter may become two (a sharp s, SS).
std::string inCapitals(std::string_view text) {
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return upper(text);
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toUpper().toStdString();
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The part number in capitals without blanks and the fifteen punctuation
// marks the "ALL" search looks through.
std::string stripped(std::string_view number) {
    static constexpr std::string_view kStripped = " .-+*\\/:|<>(){}_";
    std::string out;
    for (char c : number)
        if (kStripped.find(c) == std::string_view::npos) out += c;
    return upper(out);
}

long long wholeOf(const Decimal& d) {
    return d.scaled(0);
}

long long totalOnHand(const db::Cursor& part) {
    long long total = 0;
    for (const char* field : kOnHand) total += wholeOf(part.decimal(field));
    return total;
}

// The tables of one search under the run's own aliases, the session's
// settings and selection restored when it ends.
class Run {
  public:
    explicit Run(db::Session& session, std::string_view company)
        : session_(session),
          settings_(session),
          selected_(session.hasSelected() ? session.selected().alias() : ""),
          company_(utf8::padRight(utf8::trimRight(company), kCompanyWidth)) {
        session_.setExact(false);
        session_.setDeleted(true);
    }
    ~Run() {
        for (const std::string& alias : opened_) {
            try {
                session_.close(alias);
            } catch (...) {
            }
        }
        try {
            if (!selected_.empty() && session_.isOpen(selected_)) session_.select(selected_);
        } catch (...) {
        }
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    const std::string& company() const { return company_; }

    db::Cursor& table(const char* name) {
        const std::string alias = std::string("partsrch_") + name;
        if (session_.isOpen(alias)) return session_.cursor(alias);
        opened_.push_back(alias);
        return session_.use(name, alias);
    }

    // Walks `tag` from company + `prefix` while the row is the company's and
    // `stored` begins with the prefix.
    void walk(const char* tag, const std::string& prefix,
              const std::function<std::string(const db::Cursor&)>& stored,
              const std::function<void(db::Cursor&)>& take) {
        db::Cursor& parts = table("pt001");
        parts.setOrder(tag);
        if (!parts.seek(company_ + prefix)) return;
        for (; !parts.eof(); parts.skip()) {
            if (parts.padded("pt100") != company_) break;
            if (!startsWith(stored(parts), prefix)) break;
            take(parts);
        }
    }

    // Every live row of the company in `tag` order.
    void everyPart(const char* tag, const std::function<void(db::Cursor&)>& take) {
        db::Cursor& parts = table("pt001");
        parts.setOrder(tag);
        if (!parts.seek(company_)) return;
        db::Cursor::ScanOptions options;
        options.rest = true;
        options.whileCondition = [this](const db::Cursor& c) {
            return c.padded("pt100") == company_;
        };
        parts.scan(options, take);
    }

    // The company's live rows for which `matches` holds, in the order of
    // a tag that is company + `keyField`: read in one pass in record order,
    // which needs no index search per row, then put in the tag's order
    // (equal keys in append order, as the tag keeps them).
    void matching(const char* keyField, const std::function<bool(const db::Cursor&)>& matches,
                  const std::function<void(db::Cursor&)>& take) {
        db::Cursor& parts = table("pt001");
        parts.clearOrder();
        parts.goTop();
        std::vector<std::pair<std::string, long long>> found;
        parts.scan([&](db::Cursor& c) {
            if (c.padded("pt100") == company_ && matches(c))
                found.emplace_back(c.padded(keyField), c.recno());
        });
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [key, recno] : found) {
            parts.go(recno);
            take(parts);
        }
    }

    // The company's live rows whose text field `field` holds `wanted`
    // anywhere, case aside, in the order of a tag that is company +
    // `field`: the database tests every row in one pass in record order,
    // then the few found are put in the tag's order (equal keys in append
    // order, as the tag keeps them).
    void containing(const char* field, const std::string& wanted,
                    const std::function<bool(const db::Cursor&)>& qualifies,
                    std::vector<long long>& out) {
        const std::string alias = "partsrch_found";
        db::Query query(session_);
        // The company is tested on the rows found: as a condition of the
        // query it would have the database walk the company's index and
        // read each row out of the table's order.
        query.from("pt001").whereContains(field, Value::character(wanted));
        for (const char* f : {"pt100", "pt102", "pt104", "pt105", "pt106", "pt194"})
            query.select(f);
        query.selectRecordNumber("recnum");
        db::Cursor& found = query.into(alias);
        std::vector<std::pair<std::string, long long>> rows;
        try {
            for (found.goTop(); !found.eof(); found.skip())
                if (found.padded("pt100") == company_ && qualifies(found))
                    rows.emplace_back(found.padded(field), found.integer("recnum"));
        } catch (...) {
            session_.close(alias);
            throw;
        }
        session_.close(alias);
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second < b.second;
        });
        for (const auto& r : rows) out.push_back(r.second);
    }

    long long used(std::string_view partNumber) {
        const std::string part = utf8::padRight(utf8::trimRight(partNumber), kPartNumberWidth);
        long long sum = 0;
        forEachOpenLine(table("oe003"), table("oe004"), company_, {part},
                        [&](const OpenDocumentLine& line) {
                            if (line.countedAsUsed) sum += wholeOf(line.quantity);
                        });
        return sum;
    }

    PartRow row(const db::Cursor& part, long long deduction) {
        return {part.text("pt104"),
                part.text("pt105"),
                part.text("pt101"),
                part.text("pt102"),
                totalOnHand(part) - deduction,
                part.recno()};
    }

    // Takes off each listed row's stock what open repair orders hold of its
    // part: one index search in each line table per part listed.
    void deductUsed(std::vector<PartRow>& rows) {
        std::map<std::string, long long> used;
        for (PartRow& row : rows) {
            auto it = used.find(row.part);
            if (it == used.end()) it = used.emplace(row.part, this->used(row.part)).first;
            row.onHand -= it->second;
        }
    }

  private:
    db::Session& session_;
    db::Session::SettingsGuard settings_;
    std::string selected_;
    std::string company_;
    std::vector<std::string> opened_;
};

}  // namespace

SearchOption searchOptionOf(int setting) {
    return setting >= 1 && setting <= 6 ? static_cast<SearchOption>(setting)
                                        : SearchOption::Description;
}

const char* statusText(PartStatus status) {
    switch (status) {
        case PartStatus::NonStock:
            return "NON-STOCK";
        case PartStatus::Alternate:
            return "ALTERNATE";
        case PartStatus::Standard:
            break;
    }
    return "STANDARD";
}

std::string withoutApostrophes(std::string_view key) {
    std::string out;
    for (char c : key)
        if (c != '\'') out += c;
    return out;
}

namespace {

// The record numbers of the parts a search lists, in the list's order.
std::vector<long long> listedParts(Run& run, const PartSearch& search) {
    const std::string key(utf8::trim(withoutApostrophes(search.key)));
    const std::string status = statusText(search.status);
    const std::string make(utf8::trimRight(search.make));
    std::vector<long long> found;
    const auto qualifies = [&](const db::Cursor& part) {
        return part.text("pt106") == status && (make.empty() || part.text("pt104") == make) &&
               (search.includeInactive || !part.logical("pt194"));
    };
    const auto take = [&](db::Cursor& part) {
        if (qualifies(part)) found.push_back(part.recno());
    };
    const auto field = [](const char* name) {
        return [name](const db::Cursor& c) { return c.padded(name); };
    };
    if (key.empty()) {
        run.everyPart("PT001A", take);
        return found;
    }
    switch (search.option) {
        case SearchOption::PartNumber:
            if (search.anyMatch) {
                const std::string wanted = upper(key);
                run.matching(
                    "pt101",
                    [&](const db::Cursor& part) {
                        const std::string number = part.text("pt101");
                        return contains(upper(number), wanted) ||
                               contains(stripped(number), wanted);
                    },
                    take);
            } else {
                run.walk("PT001A", key, field("pt101"), take);
                run.walk("PT001C", key, field("pt149"), take);
                run.walk("PT001L", key, field("pt150"), take);
                run.walk("PT001M", key, field("pt151"), take);
                run.walk("PT001N", key, field("pt152"), take);
            }
            break;
        case SearchOption::Description:
            if (search.anyMatch)
                run.containing("pt102", key, qualifies, found);
            else
                run.walk("PT001E", key, field("pt102"), take);
            break;
        case SearchOption::Class:
            run.walk("PT001D", key, field("pt105"), take);
            break;
        case SearchOption::Bin:
            run.walk("PT001H", key, field("pt125"), take);
            run.walk("PT001I", key, field("pt126"), take);
            run.walk("PT001J", key, field("pt127"), take);
            break;
        case SearchOption::FromSixthCharacter:
            run.walk(
                "PT001F", key, [](const db::Cursor& c) { return c.padded("pt101").substr(5); },
                take);
            break;
        case SearchOption::FromSeventhCharacter:
            run.walk(
                "PT001G", key, [](const db::Cursor& c) { return c.padded("pt101").substr(6); },
                take);
            break;
    }
    return found;
}

// The listed rows of the parts `recnos`, each with its stock net of what
// open repair orders hold.
std::vector<PartRow> partRows(Run& run, const std::vector<long long>& recnos) {
    std::vector<PartRow> rows;
    rows.reserve(recnos.size());
    db::Cursor& parts = run.table("pt001");
    parts.clearOrder();
    for (long long recno : recnos) {
        parts.go(recno);
        rows.push_back(run.row(parts, 0));
    }
    run.deductUsed(rows);
    return rows;
}

}  // namespace

std::vector<PartRow> searchParts(db::Session& session, const PartSearch& search) {
    Run run(session, search.company);
    return partRows(run, listedParts(run, search));
}

namespace {

// A contains-match of the description, read through the description's
// index a window at a time.
bool readsThroughTheIndex(const PartSearch& search) {
    return search.anyMatch && search.option == SearchOption::Description &&
           !utf8::trim(withoutApostrophes(search.key)).empty();
}

}  // namespace

PartSearchRows::PartSearchRows(db::Session& session, const PartSearch& search)
    : session_(session), company_(search.company), search_(search) {
    if (readsThroughTheIndex(search)) {
        complete_ = false;
        return;
    }
    Run run(session, company_);
    recnos_ = listedParts(run, search);
}

std::optional<size_t> PartSearchRows::knownSize() const {
    if (!complete_) return std::nullopt;
    return recnos_.size();
}

size_t PartSearchRows::size() {
    readOn(SIZE_MAX);
    return recnos_.size();
}

void PartSearchRows::readOn(size_t wanted) {
    if (complete_ || recnos_.size() >= wanted) return;
    Run run(session_, company_);
    const std::string key(utf8::trim(withoutApostrophes(search_.key)));
    const std::string wantedText = inCapitals(key);
    const std::string status = statusText(search_.status);
    const std::string make(utf8::trimRight(search_.make));
    db::Cursor& parts = run.table("pt001");
    parts.setOrder("PT001E");
    while (!complete_ && recnos_.size() < wanted) {
        const size_t missing = wanted - recnos_.size();
        const int batch = int(std::clamp<size_t>(missing, 64, 4096));
        const std::optional<std::vector<long long>> found =
            parts.keysHolding(run.company(), key, scanned_, batch);
        if (!found) {
            // The index cannot be searched so: the one pass over the table.
            recnos_ = listedParts(run, search_);
            complete_ = true;
            return;
        }
        for (long long recno : *found) {
            scanned_ = recno;
            parts.go(recno);
            // The key holds the company and the description side by side:
            // the description itself is tested again.
            if (!parts.isDeleted() && parts.padded("pt100") == run.company() &&
                contains(inCapitals(parts.text("pt102")), wantedText) &&
                parts.text("pt106") == status && (make.empty() || parts.text("pt104") == make) &&
                (search_.includeInactive || !parts.logical("pt194")))
                recnos_.push_back(recno);
        }
        if (int(found->size()) < batch) complete_ = true;
    }
}

std::vector<PartRow> PartSearchRows::rows(size_t first, size_t count) {
    readOn(count > SIZE_MAX - first ? SIZE_MAX : first + count);
    if (first >= recnos_.size()) return {};
    count = std::min(count, recnos_.size() - first);
    Run run(session_, company_);
    return partRows(run, std::vector<long long>(recnos_.begin() + std::ptrdiff_t(first),
                                                recnos_.begin() + std::ptrdiff_t(first + count)));
}

namespace {

std::vector<long long> everyListedPart(Run& run, bool includeInactive) {
    std::vector<long long> found;
    run.everyPart("PT001A", [&](db::Cursor& part) {
        if (includeInactive || !part.logical("pt194")) found.push_back(part.recno());
    });
    return found;
}

}  // namespace

PartSearchRows::PartSearchRows(db::Session& session, std::string_view company, bool includeInactive)
    : session_(session), company_(company) {
    Run run(session, company_);
    recnos_ = everyListedPart(run, includeInactive);
}

std::vector<PartRow> allParts(db::Session& session, std::string_view company,
                              bool includeInactive) {
    Run run(session, company);
    return partRows(run, everyListedPart(run, includeInactive));
}

void forEachOpenLine(db::Cursor& partsLines, db::Cursor& otherLines, const std::string& companyKey,
                     const std::vector<std::string>& partKeys,
                     const std::function<void(const OpenDocumentLine&)>& visit) {
    if (partKeys.empty()) return;
    const struct {
        db::Cursor& lines;
        const char *tag, *part, *document, *quantity, *mark;
    } tables[] = {{partsLines, "OE003C", "oe304", "oe301", "oe307", "oe321"},
                  {otherLines, "OE004B", "oe404", "oe401", "oe407", "oe423"}};
    std::vector<std::string> prefixes;
    for (const std::string& part : partKeys) prefixes.push_back(companyKey + part);
    for (const auto& t : tables) {
        t.lines.setOrder(t.tag);
        // The padded number as the prefix: exactly that part's lines.
        for (const db::Cursor::KeyedRow& row :
             db::readKeyPrefixes(t.lines, prefixes, {t.part, t.document, t.quantity, t.mark}))
            visit({utf8::padRight(utf8::trimRight(row.values[0].asString()), kPartNumberWidth),
                   std::string(utf8::trimRight(row.values[1].asString())),
                   row.values[2].asDecimal(), row.values[3].asBool()});
    }
}

long long quantityUsed(db::Session& session, std::string_view company,
                       std::string_view partNumber) {
    Run run(session, company);
    return run.used(partNumber);
}

std::vector<PartRow> alternatesOf(db::Session& session, std::string_view company,
                                  std::string_view partNumber, bool includeInactive) {
    Run run(session, company);
    const std::string part = utf8::padRight(utf8::trimRight(partNumber), kPartNumberWidth);
    std::vector<std::string> numbers;
    db::Cursor& alternates = run.table("pt005");
    alternates.setOrder("PT005A");
    if (alternates.seek(run.company() + part))
        for (; !alternates.eof(); alternates.skip()) {
            if (alternates.padded("pt500") != run.company() || alternates.padded("pt501") != part)
                break;
            numbers.push_back(alternates.padded("pt502"));
        }
    const long long deduction = run.used(part);
    std::vector<PartRow> rows;
    db::Cursor& parts = run.table("pt001");
    parts.setOrder("PT001A");
    for (const std::string& number : numbers) {
        if (!parts.seek(run.company() + number) || parts.padded("pt101") != number) continue;
        if (!includeInactive && parts.logical("pt194")) continue;
        rows.push_back(run.row(parts, deduction));
    }
    return rows;
}

namespace {

// The makes the make tables list for the dealer type, after the blank.
std::vector<std::string> tableMakes(Run& run, std::string_view dealerType) {
    std::vector<std::string> makes = {" "};
    const std::string_view type = utf8::trim(dealerType);
    if (type == "NV" || type == "UV" || type == "CY") {
        db::Cursor& models = run.table("mt002");
        models.setOrder("MT002B");
        if (models.seek(run.company())) {
            for (; !models.eof() && models.padded("mt200") == run.company(); models.skip()) {
                if (!models.text("mt202").empty()) break;
                if (models.logical("mt203") && !models.text("mt201").empty())
                    makes.push_back(models.text("mt201"));
            }
        }
    } else if (type == "MA") {
        db::Cursor& boats = run.table("mt005");
        boats.setOrder("MT005A");
        if (boats.seek(run.company())) {
            for (; !boats.eof() && boats.padded("mt500") == run.company(); boats.skip())
                if (boats.logical("mt502") && !boats.text("mt501").empty())
                    makes.push_back(boats.text("mt501"));
        }
    }
    return makes;
}

}  // namespace

bool makeOffered(db::Session& session, std::string_view company, std::string_view dealerType,
                 std::string_view make) {
    const std::string wanted = utf8::trimmed(std::string(make));
    if (wanted.empty()) return true;
    Run run(session, company);
    const std::vector<std::string> makes = tableMakes(run, dealerType);
    if (makes.size() > 1) return std::find(makes.begin(), makes.end(), wanted) != makes.end();
    db::Cursor& parts = run.table("pt001");
    parts.setOrder("PT001K");
    return parts.seek(run.company() + wanted) && utf8::trimmed(parts.text("pt104")) == wanted &&
           parts.padded("pt100") == run.company();
}

std::vector<std::string> makeList(db::Session& session, std::string_view company,
                                  std::string_view dealerType) {
    Run run(session, company);
    std::vector<std::string> makes = tableMakes(run, dealerType);
    if (makes.size() > 1) return makes;
    // No screen keeps the make tables: a company whose tables offer no make
    // is offered the makes its parts carry, in order, so the filter can be
    // used at all.
    // The makes are read from the make-ordered tag one make at a time: a
    // seek past the last part number of each make lands on the next, so a
    // company of 200,000 parts costs one seek per make, not a read of every
    // part. A part number sorting after the seek's key (it would have to
    // begin with the highest code point) only makes the walk step on.
    db::Cursor& parts = run.table("pt001");
    parts.setOrder("PT001K");
    session.setNear(true);
    static const std::string kPastEveryNumber = "\xF4\x8F\xBF\xBF";
    std::string previous;
    bool first = true;
    parts.seek(run.company());
    while (!parts.eof() && parts.padded("pt100") == run.company()) {
        const std::string make = parts.padded("pt104");
        if (!first && make == previous) {
            parts.skip();
            continue;
        }
        if (!utf8::trimRight(make).empty()) makes.push_back(parts.text("pt104"));
        previous = make;
        first = false;
        parts.seek(run.company() + make + kPastEveryNumber);
    }
    return makes;
}

long long partsOnFile(db::Session& session) {
    Run run(session, "");
    return run.table("pt001").recordCount();
}

bool restoreFromHistory(db::Session& session, std::string_view company, long long historyRecno) {
    std::optional<db::Session::Transaction> unit;
    if (!session.inTransaction()) unit.emplace(session);
    {
        Run run(session, company);
        db::Cursor& history = run.table("pt001h");
        if (historyRecno < 1 || historyRecno > history.recordCount()) return false;
        history.go(historyRecno);
        // No other copy appends a part of this company until this unit ends,
        // so the find below and the append after it see the same table.
        db::holdWriteLock(session, "pt001");
        db::Cursor& parts = run.table("pt001");
        parts.setOrder("PT001A");
        session.setExact(true);
        const std::string number = history.padded("pt101");
        if (!parts.seek(run.company() + number)) {
            parts.append({{"pt100", Value::character(run.company())},
                          {"pt101", Value::character(number)},
                          {"pt103", Value::character(history.padded("pt103"))},
                          {"pt106", Value::character(history.padded("pt106"))},
                          {"pt133", Value::date(history.date("pt133"))}});
        }
        db::UnlockOnExit release(parts);
        framework::marlock(parts);
        for (const char* copied : {"pt102", "pt104", "pt105"})
            parts.replace(copied, history.padded(copied));
        parts.replace("pt107", history.decimal("pt107"));
        parts.replace("pt136", history.date("pt136"));
        const Decimal cost = history.decimal("pt112");
        parts.replace("pt112", cost);
        for (const auto& [quantity, layerCost] : {std::pair{"pt113", "pt114"},
                                                  {"pt115", "pt116"},
                                                  {"pt117", "pt118"},
                                                  {"pt119", "pt120"}})
            if (!parts.decimal(quantity).isZero()) parts.replace(layerCost, cost);
    }
    if (unit) unit->commit();
    return true;
}

}  // namespace torq::parts

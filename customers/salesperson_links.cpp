// The salesperson links: listing, numbering, adding, changing, removing.
#include "customers/salesperson_links.h"

#include <algorithm>

#include "framework/unique_name.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/counters.h"

namespace torq::customers {
namespace {

constexpr const char* kAlias = "salesperson_links";

std::string padded(std::string_view text, size_t width) {
    return utf8::padRight(utf8::trimRight(text), width);
}

// sa001 under this module's alias, closed again when the scope ends.
class LinkTable : public db::ScopedTable {
  public:
    explicit LinkTable(db::Session& session)
        : db::ScopedTable(session, "sa001", kAlias, "SA001A") {}
};

// The record numbers of the user's live links, in SA001A order.
std::vector<long long> linksOf(db::Cursor& sa001, std::string_view user) {
    const std::string id = padded(user, 30);
    std::vector<long long> out;
    for (sa001.goTop(); !sa001.eof(); sa001.skip())
        if (sa001.padded("sa101") == id) out.push_back(sa001.recno());
    return out;
}

void write(db::Cursor& sa001, long long recno, const db::FieldValues& values) {
    sa001.go(recno);
    db::UnlockOnExit release(sa001);
    if (!sa001.lock()) throw db::DbError(db::err::kRecordInUse, "sa001");
    sa001.replace(values);
}

bool anyDefault(db::Cursor& sa001, const std::vector<long long>& links) {
    return std::any_of(links.begin(), links.end(), [&sa001](long long recno) {
        sa001.go(recno);
        return sa001.text("sa103") == "X";
    });
}

void clearMarks(db::Cursor& sa001, const std::vector<long long>& links) {
    for (long long recno : links) {
        sa001.go(recno);
        if (!sa001.text("sa103").empty()) write(sa001, recno, {{"sa103", Value::character("")}});
    }
}

// Runs `work` as one unit: the caller's when one is open, else its own.
template <class Work>
auto inUnit(db::Session& session, Work work) {
    if (session.inTransaction()) return work();
    db::Session::Transaction unit(session);
    auto result = work();
    unit.commit();
    return result;
}

}  // namespace

std::vector<SalespersonLink> salesperson_links(db::Session& session, std::string_view user) {
    std::vector<SalespersonLink> out;
    {
        LinkTable sa001(session);
        for (long long recno : linksOf(*sa001, user)) {
            sa001->go(recno);
            out.push_back({sa001->text("sa100"), sa001->text("sa102"), sa001->text("sa103"), "", "",
                           sa001->integer("sa104")});
        }
    }
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    session.setExact(true);
    db::Cursor& sp002 = session.use("sp002", "salesperson_links_people");
    sp002.setOrder("SP002A");
    std::erase_if(out, [&sp002](SalespersonLink& link) {
        if (!sp002.seek(padded(link.company, 5) + padded(link.code, 5))) return true;
        link.name = sp002.text("sp202");
        link.remark = sp002.text("sp203");
        return false;
    });
    session.close("salesperson_links_people");
    std::stable_sort(
        out.begin(), out.end(),
        [](const SalespersonLink& a, const SalespersonLink& b) { return a.code < b.code; });
    return out;
}

long long get_seqno(db::Session& session, std::string_view company) {
    return shell::draw_counter(session, company, "003");
}

LinkRefusal accept_new_link(db::Session& session, std::string_view company, std::string_view user,
                            std::string_view code, bool isDefault) {
    if (utf8::trimRight(code).empty()) return LinkRefusal::NoCode;
    return inUnit(session, [&] {
        LinkTable sa001(session);
        const std::vector<long long> links = linksOf(*sa001, user);
        for (long long recno : links) {
            sa001->go(recno);
            if (sa001->padded("sa100") == padded(company, 5) &&
                sa001->padded("sa102") == padded(code, 5))
                return LinkRefusal::Duplicate;
        }
        std::string mark;
        if (isDefault) {
            clearMarks(*sa001, links);
            mark = "X";
        } else if (!anyDefault(*sa001, links)) {
            mark = "X";
        }
        const long long number = get_seqno(session, company);
        sa001->append({{"sa100", Value::character(std::string(company))},
                       {"sa101", Value::character(padded(user, 30))},
                       {"sa102", Value::character(std::string(utf8::trimRight(code)))},
                       {"sa103", Value::character(mark)},
                       {"sa104", Value::numeric(Decimal::fromInt(number))}});
        return LinkRefusal::None;
    });
}

LinkRefusal accept_changed_link(db::Session& session, std::string_view user, long long number,
                                std::string_view code, bool isDefault) {
    if (utf8::trimRight(code).empty()) return LinkRefusal::NoCode;
    return inUnit(session, [&] {
        LinkTable sa001(session);
        const std::vector<long long> links = linksOf(*sa001, user);
        long long target = 0;
        for (long long recno : links) {
            sa001->go(recno);
            if (sa001->integer("sa104") == number) {
                target = recno;
            } else if (sa001->padded("sa102") == padded(code, 5)) {
                return LinkRefusal::Duplicate;
            }
        }
        if (target == 0) return LinkRefusal::None;
        std::string mark;
        if (isDefault) {
            clearMarks(*sa001, links);
            mark = "X";
        } else if (!anyDefault(*sa001, links) || links.size() == 1) {
            mark = "X";
        }
        write(*sa001, target,
              {{"sa102", Value::character(std::string(utf8::trimRight(code)))},
               {"sa103", Value::character(mark)}});
        return LinkRefusal::None;
    });
}

bool delete_link(db::Session& session, std::string_view company, std::string_view user,
                 long long number) {
    return inUnit(session, [&] {
        LinkTable sa001(session);
        std::vector<long long> links = linksOf(*sa001, user);
        const auto it = std::find_if(links.begin(), links.end(), [&](long long recno) {
            sa001->go(recno);
            return sa001->integer("sa104") == number;
        });
        if (it == links.end()) return false;
        const long long gone = *it;
        links.erase(it);
        write(*sa001, gone, {{"sa101", Value::character(framework::uniqueName().toStdString())}});
        sa001->go(gone);
        {
            db::UnlockOnExit release(*sa001);
            if (!sa001->lock()) throw db::DbError(db::err::kRecordInUse, "sa001");
            sa001->markDeleted();
        }
        if (!anyDefault(*sa001, links)) {
            for (long long recno : links) {
                sa001->go(recno);
                if (sa001->padded("sa100") != padded(company, 5)) continue;
                write(*sa001, recno, {{"sa103", Value::character("X")}});
                break;
            }
        }
        return true;
    });
}

}  // namespace torq::customers

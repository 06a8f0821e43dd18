// The invoice pick lists: building, sorting, deleting, the selector result.
#include "receivables/invoice_pick_lists.h"

#include <algorithm>
#include <map>

#include "customers/commission_records.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_error.h"
#include "receivables/receivable_lines.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::ScopedTable;
using detail::trimmed;

constexpr size_t kDeleteNameWidth = 40;
constexpr size_t kSelectorNameWidth = 60;

struct Customer {
    std::string vin, number, first, last, company;
};

// The company's customers by customer number.
std::map<std::string, Customer> customersOf(db::Session& session, const std::string& company) {
    std::map<std::string, Customer> found;
    ScopedTable cu001(session, "cu001", "CU001E");
    const std::string key = padded(company, kCompanyWidth);
    if (!cu001->seek(key)) return found;
    cu001->scan({{}, [&](const db::Cursor& c) { return c.padded("cu100") == key; }, true},
                [&](db::Cursor& c) {
                    const std::string number = c.text("cu1d9");
                    if (found.count(number)) return;
                    found[number] = {c.text("cu101"), number, trimmed(c.text("cu102")),
                                     trimmed(c.text("cu104")), trimmed(c.text("cu105"))};
                });
    return found;
}

struct DocumentLines {
    int count = 0;
    long long firstRecno = 0;  // the line "  0"
    std::string reference;
};

// The company's open (or history) lines by customer + document.
std::map<std::string, DocumentLines> linesOf(db::Session& session, const std::string& company,
                                             bool history) {
    std::map<std::string, DocumentLines> found;
    ScopedTable lines(session, history ? "ar002" : "ar001", history ? "AR002A" : "AR001A");
    const std::string key = padded(company, kCompanyWidth);
    const std::string companyField = lineField(0, history);
    if (!lines->seek(key)) return found;
    const std::string account = lineField(1, history), document = lineField(2, history),
                      number = lineField(3, history), reference = lineField(9, history);
    lines->scan({{}, [&](const db::Cursor& c) { return c.padded(companyField) == key; }, true},
                [&](db::Cursor& c) {
                    DocumentLines& d = found[c.padded(account) + c.padded(document)];
                    ++d.count;
                    if (c.padded(number) == lineNumberText(0)) {
                        d.firstRecno = c.recno();
                        d.reference = c.text(reference);
                    }
                });
    return found;
}

std::string cut(std::string text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

std::string deleteName(const Customer& c) {
    if (!c.company.empty()) return cut(c.company, kDeleteNameWidth);
    std::string name = c.first;
    if (!c.last.empty()) name += (name.empty() ? "" : " ") + c.last;
    return cut(name, kDeleteNameWidth);
}

std::string selectorName(const Customer& c) {
    std::string name = c.first.empty() ? "" : c.first + " ";
    if (c.last.empty())
        name += c.company;
    else
        name += c.last + (c.company.empty() ? "" : " [" + c.company + "]");
    return cut(name, kSelectorNameWidth);
}

std::string rightAligned(long long n) {
    return detail::rightAligned(std::to_string(n), 10);
}

}  // namespace

std::vector<PickRow> pickRows(db::Session& session, std::string_view company, PickList list) {
    const std::string c = detail::checkedCompany(company);
    const bool selector = list == PickList::Selector;
    const auto customers = customersOf(session, c);
    const auto open = linesOf(session, c, false);
    const auto history = selector ? linesOf(session, c, true) : decltype(open){};
    std::vector<PickRow> rows;
    ScopedTable ar003(session, "ar003", "AR003B");
    const std::string key = padded(c, kCompanyWidth);
    if (!ar003->seek(key)) return rows;
    ar003->scan({{}, [&](const db::Cursor& r) { return r.padded("ar300") == key; }, true},
                [&](db::Cursor& r) {
                    if (r.text("ar323") == "*") return;
                    const std::string posted = r.text("ar322");
                    if (!selector && posted == "*") return;
                    const std::string document = r.padded("ar301") + r.padded("ar302");
                    const auto o = open.find(document);
                    PickRow row;
                    if (!selector) {
                        if (o == open.end() || o->second.count != 1 || o->second.firstRecno == 0)
                            return;
                    }
                    if (o != open.end() && o->second.firstRecno != 0) {
                        row.openRecno = o->second.firstRecno;
                        row.reference = o->second.reference;
                    } else if (selector) {
                        const auto h = history.find(document);
                        if (h != history.end() && h->second.firstRecno != 0) {
                            row.historyRecno = h->second.firstRecno;
                            row.reference = h->second.reference;
                        }
                    }
                    const std::string customer = r.text("ar301");
                    const auto found = customers.find(customer);
                    if (found != customers.end()) {
                        row.vin = trimmed(found->second.vin).empty() ? found->second.number
                                                                     : found->second.vin;
                        row.name =
                            selector ? selectorName(found->second) : deleteName(found->second);
                        row.customer = found->second.number;
                    } else {
                        row.customer = customer;
                    }
                    row.document = r.text("ar302");
                    row.date = r.date("ar303");
                    row.total = r.decimal("ar309");
                    row.currency = r.text("ar310");
                    row.registerRecno = r.recno();
                    row.salesperson = r.text("ar324");
                    row.posted = posted;
                    rows.push_back(std::move(row));
                });
    std::sort(rows.begin(), rows.end(),
              [](const PickRow& a, const PickRow& b) { return a.registerRecno > b.registerRecno; });
    return rows;
}

void sortPickRows(std::vector<PickRow>& rows, PickSort sort) {
    const auto by = [&](auto key) {
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const PickRow& a, const PickRow& b) { return key(a) < key(b); });
    };
    switch (sort) {
        case PickSort::Amount:
            by([](const PickRow& r) { return r.total; });
            break;
        case PickSort::Document:
            by([](const PickRow& r) { return r.document; });
            break;
        case PickSort::Date:
            by([](const PickRow& r) { return r.date; });
            break;
        case PickSort::Name:
            by([](const PickRow& r) { return r.name; });
            break;
        case PickSort::Reference:
            by([](const PickRow& r) { return r.reference; });
            break;
    }
}

PickDeleteResult deletePickedInvoices(db::Session& session, std::string_view company,
                                      const std::vector<PickRow>& rows) {
    const std::string c = detail::checkedCompany(company);
    PickDeleteResult result;
    detail::inUnit(session, [&] {
        ScopedTable ar003(session, "ar003");
        ScopedTable ar001(session, "ar001", "AR001A");
        for (const PickRow& row : rows) {
            if (!row.ticked) continue;
            bool removable = row.registerRecno >= 1 && row.registerRecno <= ar003->recordCount();
            if (removable) {
                ar003->go(row.registerRecno);
                removable = ar003->lock() && ar003->text("ar300") == c &&
                            ar003->text("ar302") == row.document && ar003->text("ar322").empty() &&
                            ar003->text("ar323").empty();
            }
            std::string customer, document, salesperson;
            if (removable) {
                customer = ar003->text("ar301");
                document = ar003->text("ar302");
                salesperson = ar003->text("ar324");
                const auto lines = document_lines(session, c, customer, document);
                removable = lines.size() == 1 && lines[0].line == lineNumberText(0);
                if (removable) {
                    ar001->go(lines[0].recno);
                    removable = ar001->lock();
                }
            }
            if (!removable) {
                result.kept.push_back(row.document);
                continue;
            }
            ar001->replace("ar100", "");
            ar001->markDeleted();
            ar003->replace("ar300", "");
            ar003->markDeleted();
            if (!salesperson.empty())
                customers::remove_commission_record(session, c, salesperson, document);
            result.deleted.push_back(document);
        }
    });
    return result;
}

std::string keptInvoicesMessage(const std::vector<std::string>& kept) {
    std::string text = "THESE INVOICES CHANGED SINCE THE LIST WAS BUILT AND WERE NOT DELETED:";
    for (const std::string& k : kept) text += "\n" + k;
    return text;
}

std::string selectorResult(const PickRow* row) {
    if (!row) return rightAligned(0) + rightAligned(0) + rightAligned(0) + std::string(77, ' ');
    return rightAligned(row->registerRecno) + rightAligned(row->historyRecno) +
           rightAligned(row->openRecno) + utf8::padRight(cut(row->customer, 17), 17) +
           utf8::padRight(cut(row->name, kSelectorNameWidth), kSelectorNameWidth);
}

std::string selectorCaption(std::string_view mode) {
    return "Invoice Entry -  " + (mode.empty() ? std::string("Inquire") : std::string(mode));
}

}  // namespace torq::receivables

// The duplicate copy: header look-up, print program, layout and preview.
#include "service/invoice_reprint.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "service/oe600.h"
#include "service/opened_table.h"

namespace torq::service {
namespace {

using utf8::trimmed;
// Brings a code to the five characters that the index keys and the row comparisons here use: "AB"
// becomes "AB" and three blanks. Without the padding the number would follow too early in a sought
// key.
std::string company5(std::string_view company) {
    return utf8::padRight(utf8::trimRight(company), 5);
}
std::string upper(std::string s) {
    utf8::toUpper(s);
    return s;
}

// A table under a private alias with deleted rows hidden.
class SourceTable {
  public:
    // The opening function keeps its own copy of the name, so it does not depend on the caller's
    // string. Hiding deleted rows is a setting of the session, not of this one table.
    SourceTable(db::Session& session, const std::string& name, const char* role)
        : table_(session, alias(role), [&session, name](const std::string& a) -> db::Cursor& {
              return session.use(name, a);
          }) {
        session.setDeleted(true);
    }
    db::Cursor* operator->() { return &*table_; }
    db::Cursor& operator*() { return *table_; }

  private:
    static std::string alias(const char* role) {
        // One counter serves all roles and never goes back, so a table opened twice in the same
        // role gets two names, such as "reprint_oe001_1" and "reprint_oe001_2".
        static long long next = 0;
        return std::string("reprint_") + role + "_" + std::to_string(++next);
    }
    OpenedTable table_;
};

}  // namespace

// --- duplicate copy -------------------------------------------------------------

std::string reprintFilter(long long recno, const Generation& generation) {
    // Fifteen characters: "H", the record number right-aligned in eight, two blanks, and four for
    // the year, blank unless the source is an archive. Record 1234 of archive 2019 gives "H
    // 1234  2019". reprintSearchAnswer builds the same form by hand, so the two must change
    // together.
    std::string number = std::to_string(recno);
    std::string out = "H" + utf8::padLeft(number, 8) + "  ";
    out += generation.kind == Generation::Kind::Archive ? std::to_string(generation.year)
                                                        : std::string("    ");
    return out;
}

ReprintSettings reprintSettings(db::Session& session, std::string company, std::string dealerType,
                                std::string_view companyOptions, RoTaxCompany tax) {
    ReprintSettings out;
    out.company = std::move(company);
    out.dealerType = std::move(dealerType);
    // Option 61 is at index 60; a string shorter than 61 characters counts as the option being
    // off.
    out.option61 = companyOptions.size() >= 61 && companyOptions[60] == '1';
    out.tax = std::move(tax);
    SourceTable de001(session, "de001", "de001");
    de001->goTop();
    // Read from the first row; an empty table leaves the field at its default.
    if (!de001->eof()) out.draftForms = de001->logical("de1l4");
    return out;
}

namespace {

enum class CopyKind { RepairOrder, PartsInvoice };

// Does the work of both copies: settles the filter, has the matching print program fill the detail
// cursor, and previews it. The result is the layout's name, or an empty text when nothing was
// shown.
std::string printCopy(db::Session& session, const ReprintSettings& settings,
                      std::string_view number, const ReprintSource& where, CopyKind kind,
                      const ReprintPreview& preview) {
    const std::string company = company5(settings.company);
    // A filter given by the caller wins. The header found below supplies one just when this is
    // empty, which is why reprintSearchAnswer can pass an empty number.
    std::string filter = where.filter;
    {
        // The document's header, found by company and number.
        SourceTable oe001(session, where.source.table(RoTable::Header), "oe001");
        oe001->setOrder("OE001A");
        // The key is five characters of company and seven of number, so the seek is made just when
        // the padded number has exactly seven.
        const std::string n = utf8::padRight(utf8::trimRight(number), 7);
        const bool found = n.size() == 7 && oe001->seek(company + n);
        if (filter.empty() && found)
            filter = reprintFilter(oe001->recno(), where.source.generation);
    }
    Oe600Request request;
    request.company = settings.company;
    request.title = "DUPLICATE COPY";
    request.word = "INVOICE";
    request.history = where.historyMark ? "H" : "";
    request.prefix = where.source.prefix;
    request.taxCompany = settings.tax;
    Oe600Amounts amounts;
    std::string shown;
    bool prepared = false;
    // With no filter from the caller and no header found, no print program runs; `prepared` stays
    // false and the result is empty.
    if (!filter.empty())
        prepared = kind == CopyKind::RepairOrder ? oe600a(session, request, filter, amounts)
                                                 : oe602(session, request, filter, amounts);
    const std::string layout =
        kind == CopyKind::PartsInvoice
            ? std::string(kPartsInvoiceLayout)
            : invoiceLayout(settings.dealerType, settings.draftForms, settings.option61);
    // All three must hold: the program reported success, its detail cursor is open and there is a
    // layout to show it with.
    if (prepared && session.isOpen(kPrintDetail) && !layout.empty()) {
        db::Cursor& detail = session.cursor(kPrintDetail);
        if (detail.recordCount() > 0) {
            // The preview is given the cursor's name and not the cursor, so the cursor is made
            // current and put on its first row beforehand.
            session.select(kPrintDetail);
            detail.goTop();
            if (preview) preview(layout, kPrintDetail);
            // Set even when no preview function was given, so the result then names the layout
            // that would have been shown.
            shown = layout;
        }
    }
    // Must follow the preview, which reads the detail cursor. It is also reached when nothing was
    // prepared.
    closeOe600(session);
    return shown;
}

}  // namespace

std::string invoice_reprint(db::Session& session, const ReprintSettings& settings,
                            std::string_view number, const ReprintSource& where,
                            const ReprintPreview& preview) {
    return printCopy(session, settings, number, where, CopyKind::RepairOrder, preview);
}

std::string parts_invoice_reprint(db::Session& session, const ReprintSettings& settings,
                                  std::string_view number, const ReprintSource& where,
                                  const ReprintPreview& preview) {
    return printCopy(session, settings, number, where, CopyKind::PartsInvoice, preview);
}

// Chooses the copy by the type on the header. A document that is not found leaves the type empty
// and goes to the repair-order copy, which makes its own search. The header table is closed before
// either copy opens it again.
std::string reprint(db::Session& session, const ReprintSettings& settings, std::string_view number,
                    const ReprintSource& where, const ReprintPreview& preview) {
    std::string type;
    {
        SourceTable oe001(session, where.source.table(RoTable::Header), "oe001");
        oe001->setOrder("OE001A");
        const std::string n = utf8::padRight(utf8::trimRight(number), 7);
        if (n.size() == 7 && oe001->seek(company5(settings.company) + n))
            type = trimmed(oe001->text("oe146"));
    }
    if (type == "PT" || type == "RT")
        return parts_invoice_reprint(session, settings, number, where, preview);
    return invoice_reprint(session, settings, number, where, preview);
}

// Takes the answer apart by position: "H" at 0, the record number at 1 to 8, the kind at 9 and 10,
// the year at 11 to 14. With 2025 as the current year, "H    1234PT2019" becomes the filter "H
// 1234  2019" on the 2019 archive and goes to the parts copy. An answer of another length or kind
// returns an empty text and previews nothing.
std::string reprintSearchAnswer(db::Session& session, const ReprintSettings& settings,
                                std::string_view answer, int currentYear,
                                const ReprintPreview& preview) {
    if (answer.size() != 15 || answer[0] != 'H') return {};
    const std::string_view kind = answer.substr(9, 2);
    if (kind != "PT" && kind != "**") return {};
    const std::string yearText(answer.substr(11, 4));
    ReprintSource where;
    std::string filterYear = "    ";
    // A blank year and the current year mean the same: the source is left as it is and the
    // filter's year stays blank.
    if (!utf8::trim(yearText).empty() && yearText != std::to_string(currentYear)) {
        int year = 0;
        for (char c : yearText) {
            // Four digits are required here; a partly blank year such as " 201" ends the call
            // rather than being read as 201.
            if (c < '0' || c > '9') return {};
            year = year * 10 + (c - '0');
        }
        const auto archive = ArchiveYear::of(year, currentYear);
        if (!archive) return {};
        where.source.generation = Generation::archive(*archive);
        filterYear = yearText;
    }
    where.filter = "H" + std::string(answer.substr(1, 8)) + "  " + filterYear;
    return kind == "PT" ? parts_invoice_reprint(session, settings, "", where, preview)
                        : invoice_reprint(session, settings, "", where, preview);
}

// --- the reprint list ------------------------------------------------------------

std::vector<ReprintListRow> reprintList(db::Session& session, std::string_view companyCode,
                                        ReprintListKey key, std::string_view typed,
                                        const HistorySource& source) {
    const std::string company = company5(companyCode);
    std::string t = trimmed(typed);
    std::vector<ReprintListRow> out;
    SourceTable oe001(session, source.table(RoTable::Header), "oe500");
    db::Cursor& h = *oe001;
    // Shared by both orders below. Rows without the "H" mark are passed over but do not end the
    // walk.
    auto take = [&] {
        if (trimmed(h.text("oe147")) != "H") return;
        out.push_back({h.text("oe101"), h.date("oe102"), h.text("oe103"), h.text("oe104"),
                       h.text("oe106"), trimmed(h.text("oe185")) == "*"});
    };
    if (key == ReprintListKey::Number) {
        // A typed "123" becomes "0000123", because the numbers are compared as text and need equal
        // length. Nothing typed gives an empty bound, which no number is below, so all the
        // company's rows are walked.
        const std::string bound = t.empty() ? std::string() : utf8::padLeft(t, 7, "0");
        h.setOrder("OE001A", true);
        if (!h.seek(company)) return out;
        for (; !h.eof() && h.padded("oe100") == company; h.skip()) {
            // The order is descending, so the first number below the bound means the rest are
            // below it too. The list runs from the highest number down to the typed one.
            if (h.padded("oe101") < bound) break;
            take();
        }
        return out;
    }
    // Both the typed text and each name are put in capitals, so "smi" finds Smith and SMILEY
    // alike.
    t = upper(t);
    h.setOrder("OE001C");
    // Positions on the first name that begins with the typed text; if there is none the list is
    // empty.
    if (!h.seek(company + t)) return out;
    for (; !h.eof() && h.padded("oe100") == company; h.skip()) {
        const std::string last = upper(h.padded("oe106"));
        // Matching names stand together in this order, so the first one that does not begin with
        // the text ends the list. An empty text matches every name and lists the whole company.
        if (last.compare(0, t.size(), t) != 0) break;
        take();
    }
    return out;
}

}  // namespace torq::service

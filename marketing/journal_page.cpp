// The journal page frame and the cells both journal pages share.
#include "marketing/journal_page.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "marketing/letter_rows.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/mail/message.h"
#include "platform/text/text_file.h"
#include "platform/value/utf8.h"
#include "shell/browse.h"

namespace torq::marketing {

namespace {

using utf8::trimmed;

std::string field(const db::Cursor* c, const char* name) {
    return c ? trimmed(c->text(name)) : std::string();
}

}  // namespace

std::string cellText(std::string_view value) {
    return mail::htmlEscaped(trimmed(value));
}

std::string pageDate(Date date) {
    if (date.isEmpty()) return "  /  /    ";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", date.month(), date.day(), date.year());
    return buf;
}

std::string placesNumber(const Decimal& n, int places) {
    return utf8::padLeft(n.rounded(0).toString(), static_cast<size_t>(places));
}

std::string dateStamp(Date day) {
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%04d%02d", months[day.month() - 1], day.year(), day.day());
    return buf;
}

std::string fileNamePart(std::string_view text) {
    std::string out;
    for (char c : utf8::trim(text)) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == ' ') continue;
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) continue;
        out += c;
    }
    for (size_t at; (at = out.find("..")) != std::string::npos;) out.erase(at, 2);
    return out;
}

std::filesystem::path internetFolder(const db::Session& session) {
    return letterInternetFolder(session.location());
}

std::filesystem::path journalPagePath(const std::filesystem::path& internet,
                                      std::string_view prefix, std::string_view code, Date day,
                                      std::string_view staffCode) {
    return internet / (fileNamePart(prefix) + std::string(code) + dateStamp(day) +
                       fileNamePart(staffCode) + ".htm");
}

db::Cursor& lineUpCustomers(db::Session& session, const db::Cursor& customers,
                            std::string_view alias, const std::vector<std::string>& fields,
                            const std::vector<const db::Cursor::KeyedRow*>& rows) {
    std::vector<db::FieldDecl> decls;
    for (const std::string& f : fields)
        decls.push_back(customers.structure().fields[size_t(customers.fieldIndex(f))]);
    if (session.isOpen(alias)) session.close(alias);
    db::Cursor& copy = session.createCursor(alias, db::TableDecl(std::string(alias), decls));
    std::vector<std::vector<Value>> values;
    for (const db::Cursor::KeyedRow* row : rows)
        if (row->recno > 0) values.push_back(row->values);
    if (!values.empty()) copy.appendRows(values);
    copy.goTop();
    return copy;
}

std::string vinCell(const db::Cursor* c) {
    return mail::htmlEscaped(field(c, "cu101"));
}

std::string nameAddressCell(const db::Cursor* c) {
    std::string name = field(c, "cu105");
    if (name.empty())
        name = trimmed(field(c, "cu102") + " " + field(c, "cu103")) + " " + field(c, "cu104");
    const std::string address = trimmed(field(c, "cu106") + " " + field(c, "cu107"));
    const std::string city =
        field(c, "cu108") + ", " + field(c, "cu109") + "  " + field(c, "cu111");
    return mail::htmlEscaped(name) + "\r" + mail::htmlEscaped(address) + "\r" +
           mail::htmlEscaped(city);
}

std::string telephoneCell(const db::Cursor* c) {
    return "T." + mail::htmlEscaped(field(c, "cu112")) + "<br>C." +
           mail::htmlEscaped(field(c, "cu114")) + "<br>" + mail::htmlEscaped(field(c, "cu117"));
}

std::string vehicleCell(const db::Cursor* c) {
    const Decimal year = c ? c->decimal("cu145") : Decimal();
    const std::string y = year.isZero() ? std::string() : placesNumber(year, 4);
    return mail::htmlEscaped(y + " " + field(c, "cu146") + " " + field(c, "cu147"));
}

std::vector<PageColumn> customerColumns(bool spanish) {
    return {{"V.I.N.", 100, false},
            {spanish ? "Nombre y Direccion de la Cliente" : "Name &amp; Address", 200, false},
            {spanish ? "Numeros de Telefonos" : "Telephone No.", 160, false},
            {spanish ? "Vehiculo" : "Vehicle", 120, false}};
}

void addPageHead(PageLines& l, const std::string& title) {
    l.add("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">");
    l.add("<HTML><HEAD><TITLE>" + mail::htmlEscaped(title) + "</TITLE>");
    l.add("<META content=\"text/html; charset=windows-1252\" http-equiv=Content-Type>");
    l.add("<META content=\"MSHTML 5.00.2614.3500\" name=GENERATOR>");
    l.add("<META content=FrontPage.Editor.Document name=ProgId>");
    l.add(" ");
    l.add("<style>");
    const char* const font = "font-family: Arial, Helvetica, sans-serif; ";
    l.add(std::string("a:link       { color: #CC6600; ") + font +
          "text-decoration: none; font-size: 10pt }");
    l.add(std::string("a:visited    { color: #CC6600; ") + font +
          "text-decoration: none; font-size: 10pt }");
    l.add(std::string("a:active     { color: #CC6600; ") + font +
          "text-decoration: none; font-size: 10pt }");
    l.add(std::string("a:hover      { color: #808080; ") + font +
          "text-decoration: underline; font-size: 10pt }");
    l.add(" ");
    l.add(std::string("body         { color: #000000; ") + font + "font-size: 8pt;}");
    l.add(" ");
    l.add(std::string("table        { color: #00000; ") + font + "font-size: 8pt;}");
    l.add("</style>");
    l.add("</HEAD>");
    l.add(" ");
    l.add("<BODY aLink=#660000 background=artwork\\checker-pattern-edited.jpg");
    l.add("bgColor=#ffffff link=#000000 vLink=#000000>");
}

std::string journalPageBytes(const JournalPage& page) {
    const std::string w = std::to_string(page.width);
    PageLines l;
    addPageHead(l, page.companyName +
                       (page.spanish ? " Citas Control Diario" : " Customer List"));
    l.add("<DIV align=center>");
    l.add("<CENTER>");
    l.add("<TABLE border=0 cellPadding=3 cellSpacing=0 width=" + w + ">");
    l.add("  <TBODY>");
    l.add("  <TR>");
    l.add("    <TD width=\"50%\">");
    l.add("      <TABLE bgColor=#0000FF border=1 borderColor=#999999 cellSpacing=0 height=46 "
          "width=\"100%\">");
    l.add("        <TBODY>");
    l.add("        <TR align=middle vAlign=center>");
    l.add("          <TD height=44><FONT size=+1><I><B><FONT color=#ffffff>" +
          cellText(page.companyName) + "   " + page.caption);
    l.add("</FONT></B></I></FONT></TD></TR></TBODY></TABLE></TD></TR></TBODY></TABLE></CENTER>"
          "</DIV>");
    if (page.staff) {
        l.add("<DIV align=center>");
        l.add("<CENTER>");
        l.add("<TABLE border=1 borderColor=#999999 cellPadding=3 cellSpacing=0 height=30 width=" +
              w + ">");
        l.add("  <TBODY>");
        l.add("  <TR align=middle vAlign=center>");
        l.add("  <TD height=24 bgcolor=\"#0000FF\" align=\"center\" width=\"" + w +
              "\"><B><FONT color=\"#FFFFFF\">(" + cellText(page.staff->code) + ")  " +
              cellText(page.staff->name) + "</FONT></B></TD>");
        l.add("  </TR>");
        l.add("</TBODY></TABLE></CENTER></DIV>");
    }
    l.add("<DIV align=center>");
    l.add("<CENTER>");
    l.add("<TABLE border=1 borderColor=#999999 cellPadding=3 cellSpacing=0 width=" + w + ">");
    l.add("  <TBODY>");
    l.add("  <tr>");
    for (size_t i = 0; i < page.columns.size(); ++i) {
        const PageColumn& c = page.columns[i];
        const bool last = i + 1 == page.columns.size();
        l.add(std::string("  <td bgcolor=\"#FF0000\"") + (c.centred ? " align=\"center\"" : "") +
              " width=\"" + std::to_string(c.width) + "\"><b><font color=\"#FFFFFF\">" + c.head +
              (last ? "</font> </b> </td>" : "</font></b></td>"));
    }
    l.add("  </tr>");
    for (const auto& row : page.rows) {
        l.add("\t\t <tr>");
        for (size_t i = 0; i < page.columns.size(); ++i) {
            const PageColumn& c = page.columns[i];
            l.add(std::string("\t\t  <td") + (c.centred ? " align=\"center\"" : "") + " width=\"" +
                  std::to_string(c.width) + "\">" + (i < row.size() ? row[i] : std::string()) +
                  "</td>");
        }
        l.add("\t\t </tr>");
    }
    l.add("</tbody></table>");
    l.add("  </center></div>");
    l.add("  <p align=\"center\"><a href=\"index.html\">Back to Main Page</a></p>");
    l.add("</body></HTML>");
    return text::windows1252Html(l.text());
}

void writeJournalPage(const std::filesystem::path& path, const JournalPage& page) {
    writePageBytes(path, journalPageBytes(page));
}

void writePageBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    shell::writeReplacing(path, [&](const std::filesystem::path& temporary) {
        std::ofstream out(temporary, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) throw std::runtime_error("The page " + path.string() + " could not be written.");
    });
}

}  // namespace torq::marketing

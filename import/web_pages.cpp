// The web pages of the vehicles in stock.
#include "import/web_pages.h"

#include <fstream>
#include <stdexcept>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/browse.h"
#include "vehicles/vehicle_stock.h"

namespace torq::import {

namespace {

// Turns the stock table into one HTML table: rows are walked in VE001C order, sold and inactive
// vehicles are passed over, and each cell goes through the escaping helper. One column list drives
// both the heading row and the cells, so the two stay aligned. The whole walk runs inside the
// callback given to shell::writeReplacing, and a throw from that callback is how a cancelled run
// or a failed write is reported. The cursor opened under the alias ve001_web is closed by hand on
// both ways out.
std::string escaped(std::string_view text) {
    std::string out;
    // The text is taken byte by byte, which is sound for UTF-8 because the bytes of a multi-byte
    // character never equal one of the ASCII characters below. Each input byte is looked at once,
    // so the ampersand of a replacement is not escaped again: a<b becomes a&lt;b.
    for (char c : utf8::trim(text)) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// The headings are written to the page as they stand, without escaping, so a new one must already
// be valid HTML text.
struct Column {
    const char* heading;
    const char* field;
};

}  // namespace

long long writeWebPage(db::Session& session, const std::string& stockPrefix,
                       WebPageFormat format, const QString& title,
                       const std::filesystem::path& path,
                       framework::RunProgress* progress) {
    std::vector<Column> columns = {{"Year", "ve101"},
                                   {"Make", "ve102"},
                                   {"Model", "ve103"},
                                   {"Stock No.", "ve111"},
                                   {"List Price", "ve116"}};
    if (format == WebPageFormat::Two) {
        columns.push_back({"Exterior Color", "ve106"});
        columns.push_back({"Interior Color", "ve125"});
        columns.push_back({"Description", "ve109"});
    }
    long long listed = 0;
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    db::Cursor& ve001 = vehicles::openStockTable(session, stockPrefix, "VE001", "ve001_web");
    try {
        ve001.setOrder("VE001C");
        shell::writeReplacing(path, [&](const std::filesystem::path& file) {
            std::ofstream out(file, std::ios::binary);
            const std::string heading = escaped(title.toStdString());
            out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>"
                << heading << "</title>\n</head>\n<body>\n<h1>" << heading
                << "</h1>\n<table>\n<tr>";
            for (const Column& c : columns) out << "<th>" << c.heading << "</th>";
            out << "</tr>\n";
            // The count lives outside the callback, so it is set back here and covers just the
            // rows this run writes.
            listed = 0;
            long long walked = 0;
            if (progress) progress->begin(QStringLiteral("Vehicles"), ve001.recordCount());
            for (ve001.goTop(); !ve001.eof(); ve001.skip()) {
                // Rows are counted before the state test, so progress includes vehicles that are
                // not listed. With 250 rows it is told 100 and 200, and a stop is noticed at those
                // same points.
                if (progress && ++walked % 100 == 0) {
                    framework::stopIfRequested(progress);
                    progress->progressed(walked);
                }
                const vehicles::VehicleState state = vehicles::vehicleState(ve001);
                if (state == vehicles::VehicleState::Sold ||
                    state == vehicles::VehicleState::Inactive)
                    continue;
                out << "<tr>";
                for (const Column& c : columns) {
                    const Value v = ve001.value(c.field);
                    std::string text;
                    // The list price gets two decimals and other numbers keep their own form. The
                    // field name is made a std::string because comparing two char pointers would
                    // compare addresses.
                    if (v.type() == Type::Numeric)
                        text = std::string(c.field) == "ve116" ? v.asDecimal().toString(2)
                                                               : v.asDecimal().toString();
                    else
                        text = v.asString();
                    out << "<td>" << escaped(text) << "</td>";
                }
                out << "</tr>\n";
                ++listed;
            }
            out << "</table>\n</body>\n</html>\n";
            out.close();
            // Nothing checks the stream earlier, so a failed open or write surfaces here. Closing
            // first pushes out the buffered bytes, whose failure would otherwise be missed.
            if (!out) throw std::runtime_error("cannot write " + file.string());
            // Catches a stop asked for after the last full hundred, and the only check when fewer
            // than 100 rows were walked.
            framework::stopIfRequested(progress);
        });
    } catch (...) {
        session.close("ve001_web");
        throw;
    }
    session.close("ve001_web");
    return listed;
}

}  // namespace torq::import

// Helpers of the report tests.
#include "report_test_support.h"

#include <zlib.h>

#include <QProcess>
#include <QXmlStreamReader>
#include <cstring>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "platform/report/layout_file.h"

namespace torq::report::testing {

namespace fs = std::filesystem;

fs::path fixtureFolder() { return fs::path(TORQ_REPORT_FIXTURES); }

Layout fixtureLayout(const std::string& name) {
    return LayoutStore({fixtureFolder()}).load(name);
}

TempFolder::TempFolder() {
    std::random_device rd;
    path_ =
        fs::temp_directory_path() / ("torq_report_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::vector<std::string> pdfPages(const std::string& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        throw std::runtime_error("pdftotext failed on " + pdf);
    std::string all = p.readAllStandardOutput().toStdString();
    std::vector<std::string> pages;
    std::string cur;
    for (char c : all) {
        if (c == '\f') {
            pages.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (cur.find_first_not_of(" \n") != std::string::npos) pages.push_back(cur);
    return pages;
}

bool hasPhrase(const std::string& text, const std::string& phrase) {
    std::string pattern;
    bool blank = false;
    for (char c : phrase) {
        if (c == ' ') {
            blank = true;
            continue;
        }
        if (blank) pattern += "\\s+";
        blank = false;
        if (std::strchr("\\^$.|?*+()[]{}", c)) pattern += '\\';
        pattern += c;
    }
    return std::regex_search(text, std::regex(pattern));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

uint32_t le32(const std::string& b, size_t at) {
    if (at + 4 > b.size()) throw std::runtime_error("truncated zip");
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t le16(const std::string& b, size_t at) {
    if (at + 2 > b.size()) throw std::runtime_error("truncated zip");
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                   << 8);
}

}  // namespace

std::string zipEntry(const std::string& zipFile, const std::string& entry) {
    const std::string b = readFile(zipFile);
    // The end-of-central-directory record, searched from the end.
    if (b.size() < 22) throw std::runtime_error("not a zip file");
    size_t eocd = std::string::npos;
    for (size_t i = b.size() - 22;; --i) {
        if (le32(b, i) == 0x06054b50) {
            eocd = i;
            break;
        }
        if (i == 0) break;
    }
    if (eocd == std::string::npos) throw std::runtime_error("not a zip file");
    const uint16_t count = le16(b, eocd + 10);
    size_t at = le32(b, eocd + 16);
    for (uint16_t n = 0; n < count; ++n) {
        if (le32(b, at) != 0x02014b50) throw std::runtime_error("bad central directory");
        const uint16_t method = le16(b, at + 10);
        const uint32_t csize = le32(b, at + 20), usize = le32(b, at + 24);
        const uint16_t nameLen = le16(b, at + 28), extraLen = le16(b, at + 30),
                       commentLen = le16(b, at + 32);
        const uint32_t local = le32(b, at + 42);
        const std::string name = b.substr(at + 46, nameLen);
        at += 46 + nameLen + extraLen + commentLen;
        if (name != entry) continue;
        const size_t data = local + 30 + le16(b, local + 26) + le16(b, local + 28);
        if (method == 0) return b.substr(data, usize);
        std::string out(usize, '\0');
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw std::runtime_error("inflateInit2");
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(b.data() + data));
        z.avail_in = csize;
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = usize;
        int rc = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        if (rc != Z_STREAM_END) throw std::runtime_error("inflate failed for " + entry);
        return out;
    }
    throw std::runtime_error("no entry " + entry + " in " + zipFile);
}

std::vector<std::vector<std::string>> xlsxCells(const std::string& xlsxFile) {
    std::vector<std::string> shared;
    try {
        QXmlStreamReader x(QByteArray::fromStdString(zipEntry(xlsxFile, "xl/sharedStrings.xml")));
        QString cur;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si")
                inSi = true, cur.clear();
            else if (x.isStartElement() && x.name() == u"t" && inSi)
                cur += x.readElementText();
            else if (x.isEndElement() && x.name() == u"si")
                shared.push_back(cur.toStdString()), inSi = false;
        }
    } catch (const std::runtime_error&) {
        // A sheet of numbers only has no shared strings.
    }
    std::vector<std::vector<std::string>> cells;
    QXmlStreamReader x(QByteArray::fromStdString(zipEntry(xlsxFile, "xl/worksheets/sheet1.xml")));
    int row = -1, col = -1;
    QString type;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == u"c") {
            QString ref = x.attributes().value("r").toString();
            col = 0;
            int i = 0;
            while (i < ref.size() && ref[i].isLetter())
                col = col * 26 + (ref[i++].unicode() - 'A' + 1);
            col -= 1;
            row = ref.mid(i).toInt() - 1;
            type = x.attributes().value("t").toString();
        } else if (x.name() == u"v") {
            std::string v = x.readElementText().toStdString();
            if (type == "s") v = shared.at(std::stoul(v));
            if (static_cast<int>(cells.size()) <= row) cells.resize(row + 1);
            if (static_cast<int>(cells[row].size()) <= col) cells[row].resize(col + 1);
            cells[row][col] = v;
        }
    }
    return cells;
}

std::string withCommas(const Decimal& amount) {
    std::string s = amount.abs().toString(2);
    std::string whole = s.substr(0, s.size() - 3), out;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return (amount.sign() < 0 ? "-" : "") + out + s.substr(s.size() - 3);
}

Value text(const std::string& s) {
    return Value::character(s);
}
Value number(const std::string& s) {
    return Value::numeric(Decimal::parse(s));
}

MemoryTable header1(const std::string& title, const std::string& dealer, const std::string& address,
                    const std::string& selection) {
    MemoryTable h;
    h.alias = "header1";
    h.columns = {{"rpt100", Type::Character, 60, 0},
                 {"rpt101", Type::Character, 45, 0},
                 {"rpt102", Type::Character, 100, 0},
                 {"rpt103", Type::Character, 60, 0}};
    h.rows = {{text(title), text(dealer), text(address), text(selection)}};
    return h;
}

}  // namespace torq::report::testing

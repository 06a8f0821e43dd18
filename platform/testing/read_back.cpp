// The read-back of PDF, zip and spreadsheet files for the tests.
#include "platform/testing/read_back.h"
#include "platform/testing/spreadsheet_reader.h"

#include <zlib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace torq::testing {

std::string pdfText(const std::string& pdf) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        throw std::runtime_error("pdftotext is not installed (poppler-utils): cannot read " + pdf);
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("pdftotext cannot read " + pdf + ": " +
                                 p.readAllStandardError().trimmed().toStdString());
    return p.readAllStandardOutput().toStdString();
}

std::vector<std::string> pdfPages(const std::string& pdf) {
    const std::string all = pdfText(pdf);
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

std::string singleSpaced(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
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

struct ZipItem {
    std::string name;
    uint16_t method;
    uint32_t compressed, size, local;
};

// The central directory of the zip file `b`, read from the end-of-directory
// record searched from the end.
std::vector<ZipItem> centralDirectory(const std::string& b, const std::string& zipFile) {
    if (b.size() < 22) throw std::runtime_error("not a zip file: " + zipFile);
    size_t eocd = std::string::npos;
    for (size_t i = b.size() - 22;; --i) {
        if (le32(b, i) == 0x06054b50) {
            eocd = i;
            break;
        }
        if (i == 0) break;
    }
    if (eocd == std::string::npos) throw std::runtime_error("not a zip file: " + zipFile);
    const uint16_t count = le16(b, eocd + 10);
    size_t at = le32(b, eocd + 16);
    std::vector<ZipItem> items;
    for (uint16_t n = 0; n < count; ++n) {
        if (le32(b, at) != 0x02014b50)
            throw std::runtime_error("bad central directory in " + zipFile);
        const uint16_t nameLen = le16(b, at + 28), extraLen = le16(b, at + 30),
                       commentLen = le16(b, at + 32);
        items.push_back({b.substr(at + 46, nameLen), le16(b, at + 10), le32(b, at + 20),
                         le32(b, at + 24), le32(b, at + 42)});
        at += 46 + nameLen + extraLen + commentLen;
    }
    return items;
}

}  // namespace

std::vector<std::string> zipEntryNames(const std::string& zipFile) {
    std::vector<std::string> names;
    for (const ZipItem& item : centralDirectory(readFile(zipFile), zipFile))
        names.push_back(item.name);
    return names;
}

std::string zipEntry(const std::string& zipFile, const std::string& entry) {
    const std::string b = readFile(zipFile);
    for (const ZipItem& item : centralDirectory(b, zipFile)) {
        if (item.name != entry) continue;
        const size_t data = item.local + 30 + le16(b, item.local + 26) + le16(b, item.local + 28);
        if (data + item.compressed > b.size())
            throw std::runtime_error("truncated entry " + entry + " in " + zipFile);
        if (item.method == 0) return b.substr(data, item.size);
        std::string out(item.size, '\0');
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw std::runtime_error("inflateInit2");
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(b.data() + data));
        z.avail_in = item.compressed;
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = item.size;
        const int rc = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        if (rc != Z_STREAM_END)
            throw std::runtime_error("cannot inflate " + entry + " in " + zipFile);
        return out;
    }
    throw std::runtime_error("no entry " + entry + " in " + zipFile);
}

std::vector<std::vector<std::string>> xlsxCells(const std::string& xlsxFile, int sheet) {
    std::vector<std::string> shared;
    const std::vector<std::string> names = zipEntryNames(xlsxFile);
    const auto has = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // A sheet of numbers only has no shared strings.
    if (has("xl/sharedStrings.xml")) {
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
    }
    std::vector<std::vector<std::string>> cells;
    QXmlStreamReader x(QByteArray::fromStdString(
        zipEntry(xlsxFile, "xl/worksheets/sheet" + std::to_string(sheet) + ".xml")));
    int row = -1, col = -1;
    QString type;
    const auto put = [&](const std::string& v) {
        if (static_cast<int>(cells.size()) <= row) cells.resize(row + 1);
        if (static_cast<int>(cells[row].size()) <= col) cells[row].resize(col + 1);
        cells[row][col] = v;
    };
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == u"c") {
            const QString ref = x.attributes().value("r").toString();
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
            put(v);
        } else if (x.name() == u"t" && type == "inlineStr") {
            put(x.readElementText().toStdString());
        }
    }
    return cells;
}

namespace {

// The system's Python, where the distribution's openpyxl is installed.
constexpr const char* kSystemPython = "/usr/bin/python3";

// Runs the system Python on `script` with `arguments`; its output, or
// empty when it failed.
std::string runPython(const QString& script, const QStringList& arguments) {
    QProcess p;
    p.start(kSystemPython, QStringList{"-c", script} + arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    std::string out = p.readAllStandardOutput().toStdString();
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

}  // namespace

bool spreadsheetReaderInstalled() {
    return runPython("import openpyxl; print('ok')", {}) == "ok";
}

std::string spreadsheetReaderValue(const std::string& xlsxFile, int row, int column) {
    return runPython(
        "import json, sys, openpyxl\n"
        "s = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(json.dumps(s.cell(int(sys.argv[2]), int(sys.argv[3])).value))",
        {QString::fromStdString(xlsxFile), QString::number(row), QString::number(column)});
}

std::vector<std::vector<std::string>> csvRows(const std::string& file, char separator) {
    QProcess python;
    python.start("python3", {"-c",
                             "import csv, json, sys\n"
                             "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                             "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))",
                             QString::fromStdString(file), QString(QChar(separator))});
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        throw std::runtime_error("Python's csv cannot read " + file + ": " +
                                 python.readAllStandardError().toStdString());
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        rows.emplace_back();
        for (const auto& v : row.toArray()) rows.back().push_back(v.toString().toStdString());
    }
    return rows;
}

}  // namespace torq::testing

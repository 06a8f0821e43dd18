// Test support for the vehicle files: a written file read back by Python's
// csv module, as another program would read it. Header only.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <filesystem>
#include <string>
#include <vector>

namespace torq::import::testing {

using CsvRows = std::vector<std::vector<std::string>>;

// The records of `path` as csv.reader gives them with `separator`; empty
// when Python fails.
inline CsvRows pythonRows(const std::filesystem::path& path, char separator) {
    QProcess python;
    python.start("python3", {"-c",
                             "import csv, json, sys\n"
                             "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                             "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))",
                             QString::fromStdString(path.string()), QString(QChar(separator))});
    python.waitForFinished(30000);
    CsvRows rows;
    for (const auto& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        rows.emplace_back();
        for (const auto& v : row.toArray()) rows.back().push_back(v.toString().toStdString());
    }
    return rows;
}

}  // namespace torq::import::testing

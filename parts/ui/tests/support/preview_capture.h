// Test support for the parts screens that preview a report: a printer that
// sends what the preview window prints to a PDF file, and the previews a
// click opens, each printed that way and read back. Header only.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QPrinter>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/report/preview_dialog.h"
#include "platform/report/report_output.h"
#include "platform/testing/read_back.h"

namespace torq::parts::testing {

// Sends what the preview window prints to `file`.
struct PdfPrinter : report::OutputPrompts {
    std::string file;
    std::string askFileName(const std::string&) override { return {}; }
    bool askPrinter(QPrinter& printer) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file));
        return true;
    }
};

// Clicks `button`; each preview it opens is printed through `printer` to a
// file in `folder` and closed. The text of every page previewed, one
// string per preview; the windows' titles go to `titles` when given.
inline std::vector<std::string> previewsOf(const std::function<void()>& act, PdfPrinter& printer,
                                           const std::filesystem::path& folder,
                                           std::vector<std::string>* titles = nullptr) {
    std::vector<std::string> previews;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* d = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        if (titles) titles->push_back(d->windowTitle().toStdString());
        printer.file = (folder / ("preview" + std::to_string(previews.size()) + ".pdf")).string();
        d->print();
        d->reject();
        std::string text;
        for (const std::string& page : torq::testing::pdfPages(printer.file)) text += page;
        previews.push_back(text);
    });
    watch.start();
    act();
    return previews;
}

inline std::vector<std::string> previewsOfClick(QAbstractButton* button, PdfPrinter& printer,
                                                const std::filesystem::path& folder,
                                                std::vector<std::string>* titles = nullptr) {
    return previewsOf([button] { button->click(); }, printer, folder, titles);
}

}  // namespace torq::parts::testing

// Painting the page model onto PDF files, pictures and printers.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/report/output.h"
#include "platform/report/paint.h"
#include "platform/report/pdf_file.h"
#include "platform/report/session_data.h"
#include "platform/value/utf8.h"

namespace torq::report {

namespace {

// Turns laid-out pages into PDF files, PNG or JPEG pictures and print jobs. PDF output goes
// through writeWholePdf, which draws into a partial file held by WholeFile, switches from
// PdfFileSink to PdfWriterSink when the first throws PdfNotDrawn, and renames the result into
// place last. A sink needs begin, then its pages, then end. Pictures and print jobs use no sink
// and paint the Document directly. Page sizes are in points, so a target scales by its dots per
// inch over 72.
constexpr int kPdfResolution = 1200;

QPageLayout pageLayout(const Document& document) {
    const bool landscape = document.width > document.height;
    // QPageSize wants the upright size, and the orientation then turns it: 842 x 595 becomes 595 x
    // 842 plus Landscape. Passing the wide size together with Landscape would turn the page twice.
    QSizeF portrait(std::min(document.width, document.height),
                    std::max(document.width, document.height));
    // ExactMatch keeps an odd size from snapping to a nearby standard one, and zero margins put
    // the painter's origin at the paper's corner.
    return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

}  // namespace

// Members are destroyed in reverse order, so the painter goes before the writer it paints on; keep
// the writer declared first.
struct PdfWriterSink::Impl {
    QPdfWriter writer;
    QPainter painter;
    std::unique_ptr<PagePainter> pages;
    bool started = false;
    explicit Impl(const QString& path) : writer(path) {}
};

PdfWriterSink::PdfWriterSink(std::string path) : path_(std::move(path)) {}

PdfWriterSink::~PdfWriterSink() {
    // Reached with an active painter when drawing stopped before end(), for example by an
    // exception.
    if (impl_ && impl_->painter.isActive()) impl_->painter.end();
    delete impl_;
}

void PdfWriterSink::begin(const Document& document) {
    // A second begin() drops the earlier run and starts afresh.
    delete impl_;
    impl_ = new Impl(QString::fromStdString(path_));
    // Resolution, layout and title are set before the painter begins, since beginning starts the
    // PDF output and opens page one.
    impl_->writer.setResolution(kPdfResolution);
    impl_->writer.setPageLayout(pageLayout(document));
    impl_->writer.setTitle(QString::fromStdString(document.title));
    impl_->writer.setCreator(QStringLiteral("Torq"));
}

void PdfWriterSink::page(Page&& page, const Document& document) {
    // Beginning the painter already opens the first page, so newPage() is called from the second
    // page on; otherwise the file would start with a blank sheet.
    if (!impl_->started) {
        if (!impl_->painter.begin(&impl_->writer))
            throw OutputError("The file " + path_ + " cannot be written.");
        impl_->started = true;
        impl_->pages =
            std::make_unique<PagePainter>(impl_->painter, document, kPdfResolution / 72.0);
    } else {
        impl_->writer.newPage();
    }
    impl_->pages->paint(page);
}

void PdfWriterSink::end(const Document& document) {
    // A document without pages never reached page(), so the painter is begun here and the result
    // is one blank page.
    if (!impl_->started) {
        if (!impl_->painter.begin(&impl_->writer))
            throw OutputError("The file " + path_ + " cannot be written.");
        impl_->started = true;
    }
    impl_->painter.end();
    if (!std::filesystem::exists(path_))
        throw OutputError("The file " + path_ + " cannot be written.");
}

WholeFile::WholeFile(std::string path) : path_(std::move(path)) {
    const std::filesystem::path p(path_);
    // For out/report.pdf the partial is out/.report.pdf.partial. Staying in the same directory
    // keeps the later rename within one file system.
    partial_ = (p.parent_path() / ("." + p.filename().string() + ".partial")).string();
    // What held the partial name goes (a link removed, not followed), and
    // the file is made anew; the writer then opens this file.
    ::unlink(partial_.c_str());
    const int fd = ::open(partial_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH);
    if (fd >= 0) ::close(fd);
}

WholeFile::~WholeFile() {
    // Without a commit the partial is removed and the target stays as it was. The error_code
    // overload keeps the destructor from throwing.
    if (committed_) return;
    std::error_code ec;
    std::filesystem::remove(partial_, ec);
}

void WholeFile::commit() {
    struct stat replaced {};
    // The new file takes over the mode of the regular file it replaces, before the rename, so it
    // never appears under the target name with other permissions. lstat does not follow a link, so
    // a link's target lends no mode.
    if (::lstat(path_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode))
        ::chmod(partial_.c_str(), replaced.st_mode & 07777);
    std::error_code ec;
    std::filesystem::rename(partial_, path_, ec);
    if (ec) throw OutputError("The file " + path_ + " cannot be written.");
    // Set only after the rename worked; a throw above leaves the partial to the destructor.
    committed_ = true;
}

namespace {

// Writes a PDF whole at `path` with the program's own writer, or, for a
// report it does not draw, again from the start with the painter's.
template <class Draw>
void writeWholePdf(const std::string& path, const Draw& draw) {
    WholeFile file(path);
    try {
        PdfFileSink sink(file.partial());
        draw(static_cast<PageSink&>(sink));
    } catch (const PdfNotDrawn&) {
        // The first sink is already destroyed here, and draw runs a second time from begin, so it
        // must be repeatable.
        PdfWriterSink sink(file.partial());
        draw(static_cast<PageSink&>(sink));
    }
    // Both sinks are out of scope by now, so nothing still has the partial open through them when
    // it is renamed. Other exceptions skip this line.
    file.commit();
}

}  // namespace

void writePdf(const Document& document, const std::string& path) {
    writeWholePdf(path, [&](PageSink& sink) {
        sink.begin(document);
        // The sink takes its page as an rvalue, so it gets a copy; the document must stay whole
        // for a possible second run.
        for (const Page& p : document.pages) sink.page(Page(p), document);
        sink.end(document);
    });
}

void renderPdf(const Layout& layout, ReportData& data, const std::string& path,
               const RenderOptions& options) {
    writeWholePdf(path, [&](PageSink& sink) { render(layout, data, sink, options); });
}

bool renderedPdf(const Layout& layout, db::Session& session, const std::string& alias,
                 const std::string& path, const RenderOptions& options) {
    SessionData data(session, alias);
    try {
        renderPdf(layout, data, path, options);
    } catch (const RenderCancelled&) {
        // Unwinding has already removed the partial, so a cancelled run leaves an earlier file at
        // this path untouched. Other errors pass through to the caller.
        return false;
    }
    return true;
}

std::vector<std::string> writePictures(const Document& document, const std::string& path,
                                       int dotsPerInch) {
    namespace fs = std::filesystem;
    fs::path p(path);
    const std::string ext = utf8::lowerAscii(p.extension().string());
    const char* format = ext == ".png"                       ? "PNG"
                         : (ext == ".jpg" || ext == ".jpeg") ? "JPEG"
                                                             : nullptr;
    if (!format) throw OutputError("A picture file is .png, .jpg or .jpeg: " + path);
    const double k = dotsPerInch / 72.0;
    std::vector<std::string> files;
    for (size_t i = 0; i < document.pages.size(); ++i) {
        // At 300 dots per inch k is about 4.167, so a page of 595 x 842 points becomes 2479 x 3508
        // pixels.
        QImage image(qRound(document.width * k), qRound(document.height * k), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        paintPage(painter, document.pages[i], document, k);
        painter.end();
        // Numbers count from 1 and the extension keeps its case: Sales.PNG gives Sales_1.PNG,
        // Sales_2.PNG.
        fs::path file = p.parent_path() /
                        (p.stem().string() + "_" + std::to_string(i + 1) + p.extension().string());
        if (!image.save(QString::fromStdString(file.string()), format))
            throw OutputError("The file " + file.string() + " cannot be written.");
        files.push_back(file.string());
    }
    return files;
}

void writeStackedPicture(const Document& document, const std::string& path, int dotsPerInch) {
    namespace fs = std::filesystem;
    const std::string ext = utf8::lowerAscii(fs::path(path).extension().string());
    const char* format = ext == ".png"                       ? "PNG"
                         : (ext == ".jpg" || ext == ".jpeg") ? "JPEG"
                                                             : nullptr;
    if (!format) throw OutputError("A picture file is .png, .jpg or .jpeg: " + path);
    const double k = dotsPerInch / 72.0;
    const int width = qRound(document.width * k), height = qRound(document.height * k);
    // At least one page's height, so an empty document gives a blank picture rather than an image
    // of no height, which could not be painted or saved.
    const int pages = std::max<int>(1, int(document.pages.size()));
    QImage image(width, height * pages, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    for (size_t i = 0; i < document.pages.size(); ++i) {
        // Translations add up, so without save and restore the third page would land at three
        // heights instead of two.
        painter.save();
        painter.translate(0, double(height) * double(i));
        paintPage(painter, document.pages[i], document, k);
        painter.restore();
    }
    painter.end();
    if (!image.save(QString::fromStdString(path), format))
        throw OutputError("The file " + path + " cannot be written.");
}

void printDocument(const Document& document, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(document));
    printer.setDocName(QString::fromStdString(document.title));
    QPainter painter;
    if (!painter.begin(&printer)) throw OutputError("The printer cannot be started.");
    // The scale comes from the printer's own resolution: 600 dots per inch gives 8.33 units per
    // point.
    PagePainter pages(painter, document, printer.resolution() / 72.0);
    for (size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0) printer.newPage();
        pages.paint(document.pages[i]);
    }
    painter.end();
}

void printDocument(const Document& document, const std::string& printerName) {
    QPrinterInfo info = printerName.empty()
                            ? QPrinterInfo::defaultPrinter()
                            : QPrinterInfo::printerInfo(QString::fromStdString(printerName));
    if (info.isNull())
        throw OutputError(printerName.empty() ? "There is no default printer."
                                              : "There is no printer named " + printerName + ".");
    QPrinter printer(info, QPrinter::HighResolution);
    printDocument(document, printer);
}

}  // namespace torq::report

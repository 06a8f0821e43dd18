// The report preview window and the widget that draws one page in it.
#include "platform/report/preview_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/report/output.h"
#include "platform/report/paint.h"
#include "platform/report/report_output.h"

namespace torq::report {

namespace {

// Zoom choices: fractions of actual size; 0 fits the width, -1 the whole page.
constexpr double kFitWidth = 0;
constexpr double kFitPage = -1;
const std::pair<const char*, double> kZoomChoices[] = {
    {"Page width", kFitWidth},
    {"Whole page", kFitPage},
    {"50%", 0.5},
    {"75%", 0.75},
    {"100%", 1.0},
    {"150%", 1.5},
    {"200%", 2.0},
};

}  // namespace

// Draws one page, white on the scroll area's grey, at a zoom.
class PageView : public QWidget {
  public:
    explicit PageView(const Document& document) : document_(document) {}

    void setPage(int page) {
        page_ = page;
        QWidget::update();
    }
    void setZoom(double zoom) {
        zoom_ = zoom;
        const double k = unitsPerPoint();
        setFixedSize(qRound(document_.width * k), qRound(document_.height * k));
        QWidget::update();
    }
    double zoom() const { return zoom_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (page_ >= 0 && page_ < static_cast<int>(document_.pages.size()))
            paintPage(painter, document_.pages[page_], document_, unitsPerPoint());
    }

  private:
    double unitsPerPoint() const { return zoom_ * logicalDpiX() / 72.0; }

    const Document& document_;
    int page_ = 0;
    double zoom_ = 1;
};

PreviewDialog::PreviewDialog(const Document& document, QWidget* parent)
    : QDialog(parent), document_(document) {
    setWindowTitle(QString::fromStdString(document.title));
    setModal(true);
    auto* bar = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    first_ = button("first", tr("First"));
    previous_ = button("previous", tr("Previous"));
    next_ = button("next", tr("Next"));
    last_ = button("last", tr("Last"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("pageLabel"));
    bar->addWidget(pageLabel_);
    bar->addStretch();
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("zoom"));
    for (const auto& [text, value] : kZoomChoices) zoomBox_->addItem(tr(text), value);
    bar->addWidget(zoomBox_);
    QPushButton* printButton = button("print", tr("Print"));
    QPushButton* closeButton = button("close", tr("Close"));
    // The file the report can be written to, on a row of its own under the
    // buttons, with the reason Print is not offered when it is not.
    auto* fileRow = new QHBoxLayout;
    auto* pdfButton = new QPushButton(tr("PDF..."), this);
    pdfButton->setObjectName(QStringLiteral("pdf"));
    pdfButton->setAutoDefault(false);
    pdfButton->setToolTip(tr("Write the report to a PDF file"));
    fileRow->addWidget(pdfButton);
    if (!printerInstalled()) {
        // Nothing to print on: the PDF file is the way to paper, and the
        // window says why Print is not offered.
        printButton->setEnabled(false);
        printButton->setToolTip(QString::fromUtf8(kNoPrinterReason));
        noPrinter_ = new QLabel(QString::fromUtf8(kNoPrinterReason), this);
        noPrinter_->setObjectName(QStringLiteral("noPrinter"));
        noPrinter_->setToolTip(QString::fromUtf8(kNoPrinterReason));
        noPrinter_->setWordWrap(true);
        // As wide as the window makes it, never widening the window.
        noPrinter_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

    view_ = new PageView(document_);
    view_->setObjectName(QStringLiteral("page"));
    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setWidget(view_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    if (noPrinter_)
        fileRow->addWidget(noPrinter_, 1);
    else
        fileRow->addStretch();
    layout->addLayout(fileRow);
    layout->addWidget(scroll_, 1);

    connect(first_, &QPushButton::clicked, this, &PreviewDialog::firstPage);
    connect(previous_, &QPushButton::clicked, this, &PreviewDialog::previousPage);
    connect(next_, &QPushButton::clicked, this, &PreviewDialog::nextPage);
    connect(last_, &QPushButton::clicked, this, &PreviewDialog::lastPage);
    connect(printButton, &QPushButton::clicked, this, &PreviewDialog::print);
    connect(pdfButton, &QPushButton::clicked, this, &PreviewDialog::writePdfFile);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this] { applyZoomChoice(); });

    // The window follows the page's shape but stays within the screen.
    QSize size(900, 1000);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
    // A fitting zoom is taken from the room the page has, which is known only
    // once the window is laid out; it follows every change of that room.
    scroll_->installEventFilter(this);
    applyZoomChoice();
    refresh();
}

bool PreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_ && event->type() == QEvent::Resize && fitting_) applyZoomChoice();
    return QDialog::eventFilter(watched, event);
}

double PreviewDialog::zoom() const {
    return view_->zoom();
}

void PreviewDialog::showPage(int index) {
    page_ = std::clamp(index, 0, std::max(pageCount() - 1, 0));
    scroll_->verticalScrollBar()->setValue(0);
    refresh();
}

void PreviewDialog::setZoom(double zoom) {
    fitting_ = false;
    view_->setZoom(std::clamp(zoom, 0.1, 8.0));
}

void PreviewDialog::applyZoomChoice() {
    const double choice = zoomBox_->currentData().toDouble();
    if (choice > 0) {
        setZoom(choice);
        return;
    }
    fitting_ = true;
    const double perPoint = logicalDpiX() / 72.0;
    // The room inside the scroll area's frame; a page fitted to the width is
    // taller than the room and leaves space for the vertical scroll bar, so
    // that the bar coming does not change the fit again.
    QSize room = scroll_->contentsRect().size() - QSize(8, 8);
    if (choice == kFitWidth)
        room.rwidth() -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    const double byWidth = room.width() / (document_.width * perPoint);
    const double byHeight = room.height() / (document_.height * perPoint);
    view_->setZoom(
        std::clamp(choice == kFitWidth ? byWidth : std::min(byWidth, byHeight), 0.1, 8.0));
}

void PreviewDialog::refresh() {
    view_->setPage(page_);
    pageLabel_->setText(tr("Page %1 of %2").arg(pageCount() ? page_ + 1 : 0).arg(pageCount()));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pageCount());
    last_->setEnabled(page_ + 1 < pageCount());
}

void PreviewDialog::print() {
    QPrinter printer(QPrinter::HighResolution);
    if (!outputPrompts().askPrinter(printer)) return;
    try {
        printDocument(document_, printer);
    } catch (const OutputError& e) {
        showMessage(MessageIcon::Stop, "Warning", e.what());
    }
}

std::string PreviewDialog::writePdfFile() {
    const std::string file = askReportFileName("PDF", document_.title);
    if (file.empty()) return file;
    try {
        writePdf(document_, file);
    } catch (const OutputError& e) {
        showMessage(MessageIcon::Stop, "Warning", e.what());
        return std::string();
    }
    written_ = file;
    showCompletion(Destination::Pdf, file);
    return file;
}

void PreviewDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_PageDown:
            nextPage();
            break;
        case Qt::Key_PageUp:
            previousPage();
            break;
        case Qt::Key_Home:
            firstPage();
            break;
        case Qt::Key_End:
            lastPage();
            break;
        default:
            QDialog::keyPressEvent(event);
    }
}

namespace {
PreviewPlacement& placementSlot() {
    static PreviewPlacement placement;
    return placement;
}
}  // namespace

void setPreviewPlacement(PreviewPlacement placement) {
    placementSlot() = std::move(placement);
}

std::string preview(const Document& document, QWidget* parent) {
    PreviewDialog dialog(document, parent);
    if (placementSlot()) placementSlot()(dialog);
    dialog.exec();
    return dialog.writtenFile();
}

}  // namespace torq::report

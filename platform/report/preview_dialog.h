// The report preview window: pages through a rendered document, zooms,
// prints through the print dialog and writes the document to a PDF file. On
// a computer without a printer Print is not offered and the window says
// why. Modal; preview() returns when it closes.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "platform/report/page.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace torq::report {

class PageView;

class PreviewDialog : public QDialog {
    Q_OBJECT

  public:
    // `document` must outlive the dialog.
    explicit PreviewDialog(const Document& document, QWidget* parent = nullptr);

    int pageCount() const { return static_cast<int>(document_.pages.size()); }
    int currentPage() const { return page_; }  // 0-based
    double zoom() const;                       // 1.0 is actual size

  public slots:
    void showPage(int index);  // clamped to the pages there are
    void firstPage() { showPage(0); }
    void previousPage() { showPage(page_ - 1); }
    void nextPage() { showPage(page_ + 1); }
    void lastPage() { showPage(pageCount() - 1); }
    void setZoom(double zoom);
    void print();
    // Asks for a PDF file name and writes the whole document to it, saying
    // so; the file's name, empty when cancelled or not written.
    std::string writePdfFile();
    // The file the last PDF... of this window wrote; empty while none did.
    const std::string& writtenFile() const { return written_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applyZoomChoice();
    void refresh();

    const Document& document_;
    int page_ = 0;
    bool fitting_ = true;  // the zoom follows the window's size
    std::string written_;
    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QLabel* noPrinter_ = nullptr;  // why Print is not offered, beside the PDF button
    QPushButton *first_ = nullptr, *previous_ = nullptr, *next_ = nullptr, *last_ = nullptr;
};

// Shows the document in a modal preview window; returns when it is closed,
// with the file its last PDF... wrote (empty when none). The window is
// placed by the placement hook, when one is set, once it has its size and
// before it shows.
std::string preview(const Document& document, QWidget* parent = nullptr);

// Where the preview window opens: the main window sets a hook that places it
// within its form area, clear of its menu, toolbars and status bar; an empty
// hook (the default) leaves the window to the window system.
using PreviewPlacement = std::function<void(QWidget& window)>;
void setPreviewPlacement(PreviewPlacement placement);

}  // namespace torq::report

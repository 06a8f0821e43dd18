// The preview window, driven offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

#include "platform/report/preview_dialog.h"
#include "platform/report/render.h"
#include "support/report_test_support.h"

namespace torq::report {
namespace {

using namespace testing;

// Builds three rows, each with its own number in the pg column that linePage names. Three short
// lines would not fill a sheet, so it is the change of number that starts each new page.
Document threePages() {
    MemoryTable t{"detail1", {{"line", Type::Character, 20, 0}, {"pg", Type::Numeric, 2, 0}}, {}};
    for (int p = 1; p <= 3; ++p)
        t.rows.push_back(
            {text("LINE ON PAGE " + std::to_string(p)), Value::numeric(Decimal::fromInt(p))});
    MemoryData data({t}, "detail1");
    Layout layout;
    layout.kind = LayoutKind::LineImage;
    layout.font = FontSpec{"Courier New", 10};
    layout.lineText = "detail1.line";
    layout.linePage = "detail1.pg";
    return renderDocument(layout, data);
}

TEST(Preview, OpensOnPageOnePagesForwardAndReturnsWhenClosed) {
    Document doc = threePages();
    ASSERT_EQ(3u, doc.pages.size());
    std::vector<std::string> seen;
    // Queued before preview is called, because preview holds this function until the window
    // closes. The lambda runs inside the window's own event loop, finds the dialog as the active
    // modal widget, and ends by clicking close so that preview can return.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog);
        auto* label = dialog->findChild<QLabel*>("pageLabel");
        auto* next = dialog->findChild<QPushButton*>("next");
        seen.push_back(label->text().toStdString());
        EXPECT_EQ(0, dialog->currentPage());
        EXPECT_FALSE(dialog->findChild<QPushButton*>("previous")->isEnabled());
        next->click();
        seen.push_back(label->text().toStdString());
        next->click();
        seen.push_back(label->text().toStdString());
        EXPECT_FALSE(next->isEnabled());
        // Called directly because click does nothing on a disabled button, so only this reaches
        // the method's own limit. Pages count from 0 here, so index 2 is the label's "Page 3 of
        // 3".
        dialog->nextPage();  // past the last page stays on it
        EXPECT_EQ(2, dialog->currentPage());
        dialog->findChild<QPushButton*>("close")->click();
    });
    preview(doc);
    EXPECT_EQ((std::vector<std::string>{"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"}), seen);
}

TEST(Preview, OpensWithinTheScreenWithThePageFillingItsWidth) {
    Document doc = threePages();
    PreviewDialog dialog(doc);
    dialog.show();
    // Lets the pending show and layout events run first; sizes read before that need not be the
    // final ones.
    QApplication::processEvents();
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_LE(dialog.frameGeometry().height(), screen.height());
    EXPECT_LE(dialog.frameGeometry().width(), screen.width());
    auto* view = dialog.findChild<QWidget*>("page");
    auto* area = dialog.findChild<QScrollArea*>();
    ASSERT_NE(nullptr, area);
    // The page takes the width beside the scroll bar, less a small margin.
    const int room = area->viewport()->width();
    // A range, not an exact width: with a viewport of 800 pixels, anything from 788 to 800 passes,
    // and a page wider than the viewport fails.
    EXPECT_LE(view->width(), room);
    EXPECT_GE(view->width(), room - 12);
    dialog.resize(dialog.width() - 100, dialog.height());
    QApplication::processEvents();
    // The viewport is measured again because room holds the width from before the resize. The page
    // must follow the narrower window, not keep its first size.
    EXPECT_GE(view->width(), area->viewport()->width() - 12);
}

TEST(Preview, ZoomsAndDrawsThePage) {
    Document doc = threePages();
    PreviewDialog dialog(doc);
    dialog.setZoom(2.0);
    EXPECT_DOUBLE_EQ(2.0, dialog.zoom());
    dialog.show();
    auto* view = dialog.findChild<QWidget*>("page");
    ASSERT_NE(nullptr, view);
    // Twice the page's size in points at the screen's resolution.
    EXPECT_EQ(qRound(doc.width * 2 * view->logicalDpiX() / 72.0), view->width());
    QImage shot = view->grab().toImage();
    int dark = 0;
    // Steps of two in both directions look at about a quarter of the pixels, so the count of dark
    // ones is of samples, not of the whole picture.
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            if (qGray(shot.pixel(x, y)) < 128) ++dark;
    EXPECT_LT(20, dark);  // the page's text is drawn
}

}  // namespace
}  // namespace torq::report

// Test support for the marketing screens' previews: closes every preview
// window as it opens, keeping each one's title and page count.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/report/preview_dialog.h"

namespace torq::marketing::ui::testing {

class PreviewWatch {
  public:
    PreviewWatch() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget())) {
                if (onShown) onShown();
                titles.push_back(d->windowTitle().toStdString());
                pages.push_back(d->pageCount());
                d->reject();
            }
        });
        timer_.start(5);
    }
    std::vector<std::string> titles;
    std::vector<int> pages;
    // Called as each preview is seen, before it is closed.
    std::function<void()> onShown;

  private:
    QTimer timer_;
};

}  // namespace torq::marketing::ui::testing

// The headless screen of a test program, of the size its command line names.
#include "headless_screen.h"

#include <cstdio>
#include <cstring>

#include "platform/testing/headless_screen.h"

namespace torq::app::testing {

// Takes the size from the command line, removes that argument, and sets the platform variable Qt
// reads when the QApplication is made, so it must run before that.
QSize useHeadlessScreen(int& argc, char** argv, QSize byDefault, const QString& folder,
                        bool keepPlatform) {
    int width = byDefault.width(), height = byDefault.height();
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--screen=", 9) != 0) continue;
        std::sscanf(argv[i] + 9, "%dx%d", &width, &height);
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        // The next argument has moved into this place, so the index steps back to look at it; the
        // last --screen= wins.
        --i;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (keepPlatform || !(platform.isEmpty() || platform == "offscreen"))
        return QSize(width, height);
    qputenv("QT_QPA_PLATFORM",
            torq::testing::headlessScreenPlatform(QSize(width, height), folder));
    return QSize(width, height);
}

}  // namespace torq::app::testing

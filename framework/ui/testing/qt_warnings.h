// Collects the warnings Qt itself issues while a screen is driven, so a test
// can show that a path leaves none ("closeEditor called with an editor that
// does not belong to this view" and the like).
#pragma once

#include <QStringList>
#include <QtMessageHandler>

namespace torq::framework::testing {

// Records every warning and critical message from the moment it is made
// until it goes, when the handler before it is put back; other messages
// pass on to that handler. One at a time.
class QtWarnings {
  public:
    QtWarnings();
    ~QtWarnings();
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    QStringList texts;  // in order

  private:
    QtMessageHandler before_;
};

}  // namespace torq::framework::testing

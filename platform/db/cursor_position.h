// Puts a cursor's pointer back where it stood when the guard was made, end
// of file included: a reader that walks a screen's cursor never moves it.
#pragma once

#include "platform/db/cursor.h"

namespace torq::db {

class CursorPosition {
  public:
    explicit CursorPosition(Cursor& cursor)
        : cursor_(cursor), atEnd_(cursor.eof()), recno_(cursor.recno()) {}
    ~CursorPosition() {
        try {
            if (!atEnd_) {
                cursor_.go(recno_);
            } else if (!cursor_.eof()) {
                cursor_.goBottom();
                if (!cursor_.eof()) cursor_.skip(1);
            }
        } catch (...) {
            // The record may have gone meanwhile; the cursor then stays where
            // the move left it.
        }
    }
    CursorPosition(const CursorPosition&) = delete;
    CursorPosition& operator=(const CursorPosition&) = delete;

  private:
    Cursor& cursor_;
    bool atEnd_;
    long long recno_;
};

}  // namespace torq::db

// A list box read when the user first wants it (opened, focused or turned
// by the wheel), not as its screen opens: for the lists of a large table
// that most uses of the screen never open.
#pragma once

#include <QComboBox>
#include <functional>
#include <utility>

namespace torq::ledger::ui {

class ListReadWhenWanted : public QComboBox {
  public:
    explicit ListReadWhenWanted(QWidget* parent) : QComboBox(parent) {}
    // Fills the box; run once, at the first want or at readNow().
    std::function<void()> read;
    // Reads the list now, if it is not read yet: before the program chooses
    // a row of it for the user.
    void readNow() {
        if (read) std::exchange(read, {})();
    }
    void showPopup() override {
        readNow();
        QComboBox::showPopup();
    }

  protected:
    void focusInEvent(QFocusEvent* event) override {
        readNow();
        QComboBox::focusInEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override {
        readNow();
        QComboBox::wheelEvent(event);
    }
};

}  // namespace torq::ledger::ui

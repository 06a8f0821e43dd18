// The message service the running program uses: standard message boxes and
// a transient notice window over the active window.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

#include "framework/message_service.h"

class QWidget;

namespace torq::framework::ui {

class QtMessageService : public MessageService {
  public:
    // `parent` (may be null) owns the boxes while they are shown; boxes are
    // application-modal either way.
    // Without one, a box belongs to the window in front (the modal one,
    // else the active one, else the one the focus was last in) and comes up
    // over the form it is about: the form holding the focus in the main
    // window's form area, or the window itself.
    explicit QtMessageService(QWidget* parent = nullptr);
    void setParent(QWidget* parent) { parent_ = parent; }

    int messageBox(const QString& text, int type, const QString& title) override;
    void notice(const QString& text, int milliseconds) override;
    // Shown beside the field where it covers none of its form's other
    // boxes (fieldNoticePlace), within the form (its window, or its frame
    // in the main window's form area) and the screen (wrapped to the form's
    // width when it is wider); a newer message about
    // the same field replaces it, and a change of the field's text, choice or
    // value takes it away.
    void fieldNotice(QObject* field, const QString& text, int milliseconds) override;
    void beep() override;

  private:
    QWidget* parent_;
};

// Where a field's notice of `notice` size stands, beside the field at
// `field` (global coordinates): to its right, else above it, else below it,
// the first of these that lies within `area` (the window within the
// screen's available area; empty: no bound) and covers none of the `inputs`
// (the window's other boxes and buttons). When each covers one, just above
// or below the field, whichever lies within `area` and hides less of them
// (above when even); never over the field, and never further from it.
QPoint fieldNoticePlace(const QRect& field, QSize notice, const QRect& area,
                        const QList<QRect>& inputs);
// The same, where a notice that hides a box in each of those places may
// also be wrapped (its height at a width from `heightForWidth`) to the room
// on the field's right before the next box, else on its left over its
// caption, when that room is wide enough to read it; else it may stand
// beside the field past the form's edge, within `screen` (empty: not),
// where it hides none of `inputs`. The notice's place and size.
QRect fieldNoticeRect(const QRect& field, QSize notice, const QRect& area,
                      const QList<QRect>& inputs, const std::function<int(int)>& heightForWidth,
                      const QRect& screen);

}  // namespace torq::framework::ui

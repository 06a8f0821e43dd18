// The dictionary combo box: its list from the fixed value list of its
// field's metadata, and the text box's rule chain on leaving.
#pragma once

#include "framework/ui/mdx_controls.h"

namespace torq::framework::ui {

class cbomdx : public ccombobox, public MdxControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_PROPERTIES
    TORQ_MDX_SENSITIVE
  public:
    explicit cbomdx(QWidget* parent = nullptr);
    // The metadata configures the combo, then the fixed list (with an id),
    // the security level and, on a form with lRequireEdit, the enabled state.
    Q_INVOKABLE virtual void start();
    Q_INVOKABLE void setenabled(bool tlEnabled) { enableWhileVisible(tlEnabled, false); }
    // Adds the items of the field's fixed list after those the combo has:
    // every comma-separated piece is evaluated, and a result that is no
    // text shows as ConvertToChar gives it (a number as ten characters).
    void AddFixedList();
    std::optional<Value> mdxValue() const override {
        return Value::character(value().toStdString());
    }
    bool takeValue(const Value& v) override;
    // The rule chain without a read-only step; the prompt falls back to the
    // control source only when the metadata's prompt is no text; a failed
    // look-up always says LOOKUPNOTFOUND_LOC.
    bool Valid() override;
    void RightClick() { openRightClickForm(); }
    bool lallowempty = true;

  protected:
    // The look-up of a look-up combo; none here.
    virtual bool hasLookup() const { return false; }
    virtual bool runLookup() { return true; }
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// The object a developer inspects in a debug build: Ctrl+F12 on a
// dictionary combo makes it that combo. Null in release builds.
QObject* debugObject();

}  // namespace torq::framework::ui

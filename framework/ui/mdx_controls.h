// The data-dictionary controls as the framework uses them: text, edit,
// check, combo, option, spinner, label and list controls with their
// security, their enabling rule and a metadata hook. Taking format,
// validation and captions from the dictionary is the dictionary's part:
// here the hook does nothing yet.
#pragma once

#include <QString>
#include <QVariant>

#include "framework/ui/ccontrls.h"

namespace torq::framework::ui {

// What every dictionary control shares: its dictionary id, its security
// name and level, and the steps run once it is placed (start()).
class MdxControl {
  public:
    virtual ~MdxControl() = default;
    int imdxid = 0;
    // Takes the control's properties from its dictionary entry; nothing yet.
    virtual void applyMetadata() {}

  protected:
    // Passes the control to goApp.setsecurity (through the form it is on)
    // and applies the metadata hook.
    void startControl(QWidget* self);
    // Changes the enabled state only while the control is visible and only
    // when it differs.
    static void enableWhileVisible(QWidget* self, bool enabled);
};

#define TORQ_MDX_CONTROL_MEMBERS                   \
    Q_PROPERTY(QString cSecurity MEMBER cSecurity) \
    Q_PROPERTY(int nSecurity MEMBER nSecurity)     \
  public:                                          \
    QString cSecurity;                             \
    int nSecurity = 0;

#define TORQ_MDX_CONTROL_OPERATIONS               \
    Q_INVOKABLE void start() {                    \
        startControl(this);                       \
    }                                             \
    Q_INVOKABLE void setenabled(bool tlEnabled) { \
        enableWhileVisible(this, tlEnabled);      \
    }

class txtmdx : public ctextbox, public MdxControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_MEMBERS
  public:
    explicit txtmdx(QWidget* parent = nullptr) : ctextbox(parent) {}
    Q_INVOKABLE void start() { startControl(this); }
    // A read-only box that is disabled keeps its state.
    Q_INVOKABLE void setenabled(bool tlEnabled);
};

class edtmdx : public ceditbox, public MdxControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_MEMBERS
    TORQ_MDX_CONTROL_OPERATIONS
  public:
    explicit edtmdx(QWidget* parent = nullptr) : ceditbox(parent) {}
};

class chkmdx : public ccheckbox, public MdxControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_MEMBERS
    TORQ_MDX_CONTROL_OPERATIONS
  public:
    explicit chkmdx(const QString& caption = QString(), QWidget* parent = nullptr)
        : ccheckbox(caption, parent) {}
};

class cbomdx : public ccombobox, public MdxControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_MEMBERS
    TORQ_MDX_CONTROL_OPERATIONS
  public:
    explicit cbomdx(QWidget* parent = nullptr) : ccombobox(parent) {}
    bool lallowempty = true;
};

class optmdx : public coptiongroup, public MdxControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_MEMBERS
    TORQ_MDX_CONTROL_OPERATIONS
  public:
    explicit optmdx(QWidget* parent = nullptr) : coptiongroup(parent) {}
};

class spnmdx : public cspinner, public MdxControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_MEMBERS
    TORQ_MDX_CONTROL_OPERATIONS
  public:
    explicit spnmdx(QWidget* parent = nullptr) : cspinner(parent) {}
};

class lblmdx : public clabel, public MdxControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_MEMBERS
    TORQ_MDX_CONTROL_OPERATIONS
  public:
    explicit lblmdx(const QString& caption = QString(), QWidget* parent = nullptr)
        : clabel(caption, parent) {}
};

// The list box of a list business object. Over `cArrayProperty`, a
// property of its business object holding rows (a list of lists of
// texts), it shows those rows and reads them again on every refresh.
// start() also disables it when its form demands an explicit edit (the
// form's lRequireEdit).
class lstmdx : public clistbox, public MdxControl {
    Q_OBJECT
    TORQ_MDX_CONTROL_MEMBERS
  public:
    explicit lstmdx(QWidget* parent = nullptr) : clistbox(parent) {}
    Q_INVOKABLE void start();
    Q_INVOKABLE void setenabled(bool tlEnabled) { enableWhileVisible(this, tlEnabled); }
    Q_INVOKABLE void refresh();
    QString cArrayProperty;
};

}  // namespace torq::framework::ui

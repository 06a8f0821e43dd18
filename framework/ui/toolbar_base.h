// The toolbar base `ctoolbar` with its position remembered by caption, the
// button base `ctoolbarbutton` with its menu link and its guard against
// clicks when no form is active, the admin button, the five standard
// buttons, the navigation group `cnavbuttons` and the navigation toolbar
// `cnavtoolbar`. Every button acts on the form active at the moment of the
// click, and only through an operation that form provides.
#pragma once

#include <QHash>
#include <QPointer>
#include <QToolBar>

#include "framework/ui/ccontrls.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_operations.h"

class QMainWindow;

namespace torq::framework {
class MessageService;
}

namespace torq::framework::ui {

class cbaseform;
class qvxapplication;

// A toolbar of the main window: docked at an edge or floating over it. The
// toolbar collection creates it by class, sets the creation property
// oApplication and runs init(). Its position is stored in "Window
// Positions" under its caption: the dock position "0" top, "1" left, "2"
// right, "3" bottom, or "top,left" in pixels while it floats.
class ctoolbar : public QToolBar {
    Q_OBJECT
    Q_PROPERTY(QObject* oApplication READ application WRITE setApplication)

  public:
    explicit ctoolbar(QWidget* parent = nullptr);
    ~ctoolbar() override;

    // Adds the members, then restores the stored position, or docks at the
    // top edge when nothing is stored. A toolbar without an application
    // object is not placed.
    Q_INVOKABLE virtual bool init();
    // False when positions are not kept or there is no application object.
    bool saveposition();
    // False when positions are not kept, there is no application object or
    // nothing is stored. A floating position less than a quarter of whose
    // toolbar would be on the display goes to top 0, left 0; negative
    // values become 0.
    bool restoreposition();
    // Stores the position and hides the toolbar; it is destroyed once
    // control returns to the event loop. Destroying it through deleteLater
    // (as the toolbar collection does) stores its position as well.
    Q_INVOKABLE void release();
    // Sets the enabled state of every member directly; linked menu bars are
    // left as they are.
    Q_INVOKABLE void setenabled(bool on);
    // Refreshes every member that has a refresh of its own; the members read
    // the state of the form that is active.
    Q_INVOKABLE virtual void refresh();

    // Docks at an edge (0 top, 1 left, 2 right, 3 bottom; other values top).
    void dock(int position);
    // Floats at `top`, `left` in pixels of the display.
    void floatAt(int top, int left);
    // The dock position as stored, or -1 while floating.
    int dockPosition() const;

    // Shows or hides a member.
    void showmember(QWidget* member, bool on);
    bool membershown(const QWidget* member) const;

    bool lSavePosition = true;

    QObject* application() const;
    void setApplication(QObject* app);
    qvxapplication* app() const;
    QMainWindow* mainWindow() const;
    cbaseform* activeForm() const;
    FormContext formContext() const;
    MessageService& messages() const;

  protected:
    // Adds the toolbar's members in order from the leading edge.
    virtual void addmembers() {}
    void addmember(QWidget* member, const QString& name);
    void addseparatormember();
    bool event(QEvent* event) override;

  private:
    QPointer<QObject> app_;  // a qvxapplication
    QHash<const QWidget*, QPointer<QAction>> slots_;
    bool stored_ = false;
};

// The admin toolbar: never hidden when a business-object form becomes active.
class cadmintoolbar : public ctoolbar {
    Q_OBJECT

  public:
    explicit cadmintoolbar(QWidget* parent = nullptr);
};

// A button that shows its picture and tooltip. A button linked to a menu
// bar (cmenupad, cmenubar) enables and disables that bar with itself.
class ctoolbarbutton : public ccommandbutton {
    Q_OBJECT

  public:
    explicit ctoolbarbutton(QWidget* parent = nullptr);

    // The picture graphics/<stem>.png of the program's graphics folder.
    void setPicture(const QString& stem);
    QString picture() const { return cPicture; }

    // True when a framework form is active and not minimised. A press that
    // this refuses sounds the bell, and neither press nor release clicks.
    virtual bool oktosend() const;
    // Sets the button's enabled state and that of its linked menu bar.
    Q_INVOKABLE void setenabled(bool on);
    // The button's action; returns the result of the form's operation
    // (formresult::kNothingDone when the active form does not provide it).
    Q_INVOKABLE virtual int Click();
    Q_INVOKABLE virtual void refresh() {}

    void setshown(bool on);
    bool isshown() const;
    ctoolbar* toolbar() const;
    cbaseform* activeForm() const;

    QString cmenupad;  // a pad of the application menu, e.g. oNavigationPad
    // The bar under that pad's popup; a comma-separated list names a path
    // into cascading popups.
    QString cmenubar;
    bool lcancelclick = false;

  protected:
    // The active form's operation when it provides it.
    int perform(FormOp op) const;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString cPicture;
};

// A button that works whatever form is active, and with none. Its security
// name cSecurity is rated by the security object when the button is placed:
// 3 hides it, 2 or more disables it.
class cadmintoolbarbutton : public ctoolbarbutton {
    Q_OBJECT
    Q_PROPERTY(QString cSecurity MEMBER cSecurity)
    Q_PROPERTY(int nSecurity MEMBER nSecurity)

  public:
    explicit cadmintoolbarbutton(QWidget* parent = nullptr);

    // Rates the button and shows and enables it by the rating; runs when
    // the toolbar places it.
    void applysecurity();
    bool oktosend() const override { return true; }
    // Opens the form class cform, when set.
    int Click() override;

    QString cform;
    QString cSecurity;
    int nSecurity = 0;
};

// The standard buttons.
class cnewbutton : public ctoolbarbutton {
  public:
    explicit cnewbutton(QWidget* parent = nullptr);
    int Click() override;
    void refresh() override;
};

class csavebutton : public ctoolbarbutton {
  public:
    explicit csavebutton(QWidget* parent = nullptr);
    int Click() override;
    void refresh() override;
};

class ccancelbutton : public ctoolbarbutton {
  public:
    explicit ccancelbutton(QWidget* parent = nullptr);
    int Click() override;
    void refresh() override;
};

// Shown and enabled only while the active form provides Requery (its data is
// a view); the File menu's Refresh bar follows it.
class crefreshbutton : public ctoolbarbutton {
  public:
    explicit crefreshbutton(QWidget* parent = nullptr);
    int Click() override;
    void refresh() override;
};

// Closes the active form when its QueryUnload agrees.
class cclosebutton : public ctoolbarbutton {
  public:
    explicit cclosebutton(QWidget* parent = nullptr);
    int Click() override;
};

// The four navigation buttons, linked to the Navigation menu's bars.
class cnavbuttons : public ccontainer {
    Q_OBJECT

  public:
    explicit cnavbuttons(QWidget* parent = nullptr);

    // Each clicks its button and returns the form's result: 0 moved, -1 now
    // at the first row, -2 now at the last row, -3 no move.
    Q_INVOKABLE int First();
    Q_INVOKABLE int Prior();
    Q_INVOKABLE int Next();
    Q_INVOKABLE int Last();
    Q_INVOKABLE void setenabled(bool on);
    // Enables First and Prior unless at the top, Next and Last unless at the
    // bottom, and each only while the active form provides it. At the top:
    // `condition` "BOF" or "ONERECORD", the form's lBOF, or its selected
    // cursor before its first row; at the bottom likewise with "EOF",
    // "ONERECORD", lEOF and past the last row. Every arrow is off while the
    // active form is a dialog standing before the window the group sits in
    // (the main window's toolbar under a master run from the menu): a click
    // there would not reach the form.
    Q_INVOKABLE virtual void refresh(const QString& condition = QString());
    // Refreshes the group after a move by the form's result.
    void aftermove(FormOp op, int result);

    ctoolbarbutton* cmdFirst;
    ctoolbarbutton* cmdPrior;
    ctoolbarbutton* cmdLast;
    ctoolbarbutton* cmdNext;

  protected:
    cbaseform* activeForm() const;
    // Whether `form` provides the move `op` and a click on this group can
    // reach it (see refresh).
    bool offers(cbaseform* form, FormOp op) const;
};

// The navigation toolbar of every business-object form that names no other:
// cntNavButtons, New, Save, Cancel, Refresh and Exit.
class cnavtoolbar : public ctoolbar {
    Q_OBJECT

  public:
    explicit cnavtoolbar(QWidget* parent = nullptr);

    cnavbuttons* cntNavButtons = nullptr;
    ctoolbarbutton* cmdNew = nullptr;
    ctoolbarbutton* cmdSave = nullptr;
    ctoolbarbutton* cmdCancel = nullptr;
    ctoolbarbutton* cmdRefresh = nullptr;
    ctoolbarbutton* cmdClose = nullptr;

  protected:
    void addmembers() override;
    // The navigation group this toolbar uses; the local toolbar has its own.
    virtual cnavbuttons* makenavbuttons();
};

}  // namespace torq::framework::ui

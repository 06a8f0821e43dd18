// The controls that work on the active business-object form: the Search,
// Filter, List, Order, Print and Delete buttons with their text twins and
// the text twins of the navigation buttons, the filter check box, the
// display-order chooser over the metadata's described tags, the
// thermometer, and the container that serves as its form's toolbar.
#pragma once

#include <QList>
#include <QPointer>
#include <functional>

#include "framework/ui/ccontrls.h"
#include "framework/ui/toolbar_base.h"

class QLabel;

namespace torq::db {
class Session;
}

namespace torq::framework::ui {

class cbizobjform;

// A toolbar button that runs one operation of the active form.
class cformopbutton : public ctoolbarbutton {
    Q_OBJECT

  public:
    cformopbutton(FormOp op, QWidget* parent);
    int Click() override { return perform(op_); }
    // Enabled while the active form provides the operation.
    void refresh() override;
    FormOp op() const { return op_; }

  private:
    FormOp op_;
};

class cmdsearch : public cformopbutton {
    Q_OBJECT
  public:
    explicit cmdsearch(QWidget* parent = nullptr);
};

class cmdfilter : public cformopbutton {
    Q_OBJECT
  public:
    explicit cmdfilter(QWidget* parent = nullptr);
};

class cmdlist : public cformopbutton {
    Q_OBJECT
  public:
    explicit cmdlist(QWidget* parent = nullptr);
};

// The form's order chooser.
class cmdsetorder : public cformopbutton {
    Q_OBJECT
  public:
    explicit cmdsetorder(QWidget* parent = nullptr);
};

// Shown only while the active form names a print layout (cPrintForm): a
// business-object form provides printing exactly then.
class cmdprintformreport : public cformopbutton {
    Q_OBJECT
  public:
    explicit cmdprintformreport(QWidget* parent = nullptr);
    void refresh() override;
};

// Returns the form's delete() code unchanged.
class cmddelete : public cformopbutton {
    Q_OBJECT
  public:
    explicit cmddelete(QWidget* parent = nullptr);
};

// Opens a child form on its own form's key (callchildform).
class cmddochild : public ccommandbutton {
    Q_OBJECT
    Q_PROPERTY(QString cSecurity MEMBER cSecurity)
    Q_PROPERTY(int nSecurity MEMBER nSecurity)

  public:
    explicit cmddochild(QWidget* parent = nullptr);
    // Hands the button to the security object; runs when it is placed.
    void applysecurity(capplication* app);
    QVariant Click();

    QString cchildform;
    QString cparentkeyexpr;
    QString ctargetcursor;
    QString ctargetexpr;
    bool lautorefresh = true;
    QString cSecurity;
    int nSecurity = 0;
};

// --- text twins ------------------------------------------------------------------

class cmdsearchtext : public cmdsearch {
    Q_OBJECT
  public:
    explicit cmdsearchtext(QWidget* parent = nullptr);
};

class cmdfiltertext : public cmdfilter {
    Q_OBJECT
  public:
    explicit cmdfiltertext(QWidget* parent = nullptr);
};

class cmdnewtext : public cnewbutton {
  public:
    explicit cmdnewtext(QWidget* parent = nullptr);
};

class cmdsavetext : public csavebutton {
  public:
    explicit cmdsavetext(QWidget* parent = nullptr);
};

class cmdundotext : public ccancelbutton {
  public:
    explicit cmdundotext(QWidget* parent = nullptr);
};

// The form's cancel button (Esc).
class cmdclosetext : public cclosebutton {
  public:
    explicit cmdclosetext(QWidget* parent = nullptr);
};

class cnavbuttonstext : public cnavbuttons {
    Q_OBJECT
  public:
    explicit cnavbuttonstext(QWidget* parent = nullptr, bool vertical = false);
};

// --- check boxes -----------------------------------------------------------------

// The check-box counterpart of the toolbar button: enables its menu bar
// with itself.
class ctoolbarcheckbox : public ccheckbox {
    Q_OBJECT

  public:
    explicit ctoolbarcheckbox(QWidget* parent = nullptr);
    Q_INVOKABLE void setenabled(bool on);
    // A form is active; it names a toolbar, or this box sits on a form; and
    // it is not minimised.
    bool ok2send() const;
    cbaseform* activeForm() const;

    QString cmenupad;
    QString cmenubar;
};

// Ticked while the active form's filter differs from its forced filter; a
// click runs the form's filter(), a right click shows the filter text.
class chksetfilter : public ctoolbarcheckbox {
    Q_OBJECT

  public:
    explicit chksetfilter(QWidget* parent = nullptr);
    Q_INVOKABLE void refresh();
    void Click();
    void RightClick();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void nextCheckState() override;
};

class chksetfiltertext : public chksetfilter {
    Q_OBJECT
  public:
    explicit chksetfiltertext(QWidget* parent = nullptr);
};

// --- display order ---------------------------------------------------------------

class lblordersearch : public clabel {
    Q_OBJECT
  public:
    explicit lblordersearch(QWidget* parent = nullptr);
};

class cntsetorder;

// The tags the metadata describes for the active form's table.
class cbosetorder : public ccombobox {
    Q_OBJECT

  public:
    struct Tag {
        QString description;
        QString tagName;
        bool descending = false;
    };

    explicit cbosetorder(QWidget* parent = nullptr);

    // Loads the list for the active form's business object when it changed
    // (by form and name) and re-reads the metadata only when its alias
    // changed. `session` is the active form's data session.
    void gettags(db::Session* session);
    QString getdefault() const;
    void clearchoices();
    // Sets the value (a description) and the shown text when they differ;
    // a change chooses that row's order.
    void setvalue(const QString& tcValue);
    void Requery();
    // Shows the entry of the current order of the selected alias.
    Q_INVOKABLE void Refresh();

    cbaseform* activeForm() const;

    QString calias;
    QString cbizobj;
    QList<Tag> atags;
    // The session the metadata tables are open in (the main window's); by
    // default the data dictionary's.
    std::function<db::Session*()> metadataSession;

  private:
    void choose(int row);
    void fill();
    QString currentOrder() const;
    bool settingValue_ = false;
};

class cntsetorder : public ccontainer {
    Q_OBJECT

  public:
    explicit cntsetorder(QWidget* parent = nullptr);
    void setorder(const QString& tcTag, bool tlDescending);
    // Reloads the choices only when the business object in front changed.
    Q_INVOKABLE void refresh();

    QString cbizobjname;
    lblordersearch* Lblordersearch1 = nullptr;
    cbosetorder* cboSetOrder = nullptr;
};

// --- thermometer -----------------------------------------------------------------

class cntqvxtherm : public ccontainer {
    Q_OBJECT

  public:
    // `tcCaption` the message; `tnPercent` the starting fraction; with
    // `tlAutoSize` the container takes its parent's width less 5.
    explicit cntqvxtherm(QWidget* parent = nullptr, const QVariant& tcCaption = QVariant(),
                         const QVariant& tnPercent = QVariant(), bool tlAutoSize = false);
    // `tnPercent` is a fraction (0.5 is half).
    void update(double tnPercent);

    int ndecimals = 0;
    QLabel* lblMessage = nullptr;
    cshape* shpBackground = nullptr;
    cshape* shpTherm = nullptr;
    QLabel* lblPercent = nullptr;
};

// --- in-form toolbar -------------------------------------------------------------

// Serves as its form's toolbar (oToolbar) while its page is shown.
class cntqvxtoolbar : public ccontainer {
    Q_OBJECT

  public:
    explicit cntqvxtoolbar(QWidget* parent = nullptr);
    // Makes this container the form's toolbar.
    void setformtoolbar();
    // Refreshes every member that has a refresh of its own.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void setenabled(bool on);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void addmember(QWidget* member, const QString& name);

  private:
    QWidget* page_ = nullptr;
};

}  // namespace torq::framework::ui

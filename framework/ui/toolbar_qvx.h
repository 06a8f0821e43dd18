// The form toolbars built from the form-bound controls: the read-only
// toolbars of the viewers, the local toolbar with the order chooser and its
// text twin, and the in-form toolbar containers.
#pragma once

#include "framework/ui/vfrmctrl.h"

namespace torq::framework::ui {

// Navigation, Search, the filter check box, Print, Refresh and Exit.
class tbrreadonly : public ctoolbar {
    Q_OBJECT

  public:
    explicit tbrreadonly(QWidget* parent = nullptr);

    cnavbuttons* cntNavButtons = nullptr;
    cmdsearch* cmdSearch = nullptr;
    chksetfilter* chkSetFilter = nullptr;
    cmdprintformreport* cmdPrint = nullptr;
    crefreshbutton* cmdRefresh = nullptr;
    cclosebutton* cmdClose = nullptr;

  protected:
    void addmembers() override;
};

// tbrreadonly with the order chooser.
class tbrreadonlylocal : public tbrreadonly {
    Q_OBJECT

  public:
    explicit tbrreadonlylocal(QWidget* parent = nullptr);
    cntsetorder* cntSetOrder = nullptr;

  protected:
    void addmembers() override;
};

class tbrqvxlocal : public ctoolbar {
    Q_OBJECT

  public:
    explicit tbrqvxlocal(QWidget* parent = nullptr);

    cnewbutton* cmdNew = nullptr;
    csavebutton* cmdSave = nullptr;
    ccancelbutton* cmdCancel = nullptr;
    cmdprintformreport* Cmdprintformreport1 = nullptr;
    cnavbuttons* cntNavButtons = nullptr;
    cmdsearch* cmdSearch = nullptr;
    chksetfilter* chkSetFilter = nullptr;
    cntsetorder* cntSetOrder = nullptr;
    cclosebutton* cmdClose = nullptr;

  protected:
    void addmembers() override;
};

// Text buttons throughout. Find shows at every refresh while the active
// form's caption begins with a customer form's name.
class tbrqvxlocaltext : public ctoolbar {
    Q_OBJECT

  public:
    explicit tbrqvxlocaltext(QWidget* parent = nullptr);
    void refresh() override;

    cmdnewtext* cmdNew = nullptr;
    cmdsavetext* cmdSave = nullptr;
    ctoolbarbutton* cmdDelete = nullptr;
    cmdundotext* cmdCancel = nullptr;
    cnavbuttonstext* cntNavButtons = nullptr;
    cmdsearchtext* cmdSearch = nullptr;
    cmdlist* Cmdlist1 = nullptr;
    ctoolbarbutton* cmdFind = nullptr;
    cmdclosetext* cmdClose = nullptr;

  protected:
    void addmembers() override;
};

// In-form toolbars: containers a form places among its controls.
class cntinformtexttoolbar : public cntqvxtoolbar {
    Q_OBJECT

  public:
    explicit cntinformtexttoolbar(QWidget* parent = nullptr, bool vertical = false);
};

class cntinformtexttoolbarvertical : public cntinformtexttoolbar {
    Q_OBJECT
  public:
    explicit cntinformtexttoolbarvertical(QWidget* parent = nullptr)
        : cntinformtexttoolbar(parent, true) {}
};

class cntinformtoolbar : public cntqvxtoolbar {
    Q_OBJECT

  public:
    explicit cntinformtoolbar(QWidget* parent = nullptr, bool vertical = false);
};

class cntinformtoolbarvertical : public cntinformtoolbar {
    Q_OBJECT
  public:
    explicit cntinformtoolbarvertical(QWidget* parent = nullptr) : cntinformtoolbar(parent, true) {}
};

}  // namespace torq::framework::ui

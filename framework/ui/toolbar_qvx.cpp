// The read-only, local and in-form toolbars.
#include "framework/ui/toolbar_qvx.h"

#include <QBoxLayout>

#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {

namespace {

// Prefixes of the captions that show Find on the text toolbar. They are matched with case against
// the trimmed window title, so "Customer File - 12" does not qualify but "Customer File Form 12"
// does.
const QStringList kCustomerFormCaptions = {"Customer File Form", "Enrollment Entry Customer Form",
                                           "Add Customer Form", "Edit Customer Form",
                                           "Search & Inquiry Customer Form"};

// A text button that runs one operation, or shows the form's caption.
class TextOpButton : public ctoolbarbutton {
  public:
    // An empty `op` selects the second behaviour: the click then shows the active form's title
    // instead of running an operation.
    TextOpButton(std::optional<FormOp> op, const QString& caption, const QString& tip,
                 QWidget* parent)
        : ctoolbarbutton(parent), op_(op) {
        setCaption(caption);
        setToolTip(tip);
    }
    // Unlike the local toolbar's plain buttons, this one keeps the inherited oktosend(), so a
    // press without a usable active form is refused before it gets here.
    int Click() override {
        if (op_) return perform(*op_);
        // The message service is reached through the toolbar, so a button that sits in none shows
        // nothing. The result is kDone either way.
        if (cbaseform* form = activeForm())
            if (ctoolbar* bar = toolbar())
                bar->messages().messageBox(form->windowTitle(), 0, QString());
        return formresult::kDone;
    }

  private:
    std::optional<FormOp> op_;
};

}  // namespace

tbrreadonly::tbrreadonly(QWidget* parent) : ctoolbar(parent) {
    // The stored position is keyed by caption, so the toolbars titled "Tools" share one remembered
    // position.
    setWindowTitle(QStringLiteral("Tools"));
}

// Runs from init() rather than the constructor, because a virtual call made while the base is
// being constructed would not reach a derived override. The addmember calls, not the order of
// creation, decide the layout from the leading edge.
void tbrreadonly::addmembers() {
    cntNavButtons = new cnavbuttons(this);
    cmdSearch = new cmdsearch(this);
    chkSetFilter = new chksetfilter(this);
    cmdPrint = new cmdprintformreport(this);
    cmdRefresh = new crefreshbutton(this);
    cmdClose = new cclosebutton(this);
    addmember(cntNavButtons, QStringLiteral("cntNavButtons"));
    addseparatormember();
    addmember(cmdSearch, QStringLiteral("cmdSearch"));
    addmember(chkSetFilter, QStringLiteral("chkSetFilter"));
    addmember(cmdPrint, QStringLiteral("cmdPrint"));
    addmember(cmdRefresh, QStringLiteral("cmdRefresh"));
    addseparatormember();
    addmember(cmdClose, QStringLiteral("cmdClose"));
}

// Inherits the "Tools" caption, and with it the stored position of the base toolbar.
tbrreadonlylocal::tbrreadonlylocal(QWidget* parent) : tbrreadonly(parent) {}

void tbrreadonlylocal::addmembers() {
    // The base members go first, so the order control lands after Close at the trailing end.
    tbrreadonly::addmembers();
    cntSetOrder = new cntsetorder(this);
    addmember(cntSetOrder, QStringLiteral("cntSetOrder"));
    addseparatormember();
}

tbrqvxlocal::tbrqvxlocal(QWidget* parent) : ctoolbar(parent) {
    setWindowTitle(QStringLiteral("Tools"));
}

// Builds its whole set itself, since it derives straight from ctoolbar and inherits no members.
// The fields are assigned here, so they must not be used before init() has run.
void tbrqvxlocal::addmembers() {
    cmdNew = new cnewbutton(this);
    cmdSave = new csavebutton(this);
    cmdCancel = new ccancelbutton(this);
    Cmdprintformreport1 = new cmdprintformreport(this);
    cntNavButtons = new cnavbuttons(this);
    cmdSearch = new cmdsearch(this);
    chkSetFilter = new chksetfilter(this);
    cntSetOrder = new cntsetorder(this);
    cmdClose = new cclosebutton(this);
    addmember(cmdNew, QStringLiteral("cmdNew"));
    addmember(cmdSave, QStringLiteral("cmdSave"));
    addmember(cmdCancel, QStringLiteral("cmdCancel"));
    addmember(Cmdprintformreport1, QStringLiteral("Cmdprintformreport1"));
    addseparatormember();
    addmember(cntNavButtons, QStringLiteral("cntNavButtons"));
    addseparatormember();
    addmember(cmdSearch, QStringLiteral("cmdSearch"));
    addmember(chkSetFilter, QStringLiteral("chkSetFilter"));
    addseparatormember();
    addmember(cntSetOrder, QStringLiteral("cntSetOrder"));
    addseparatormember();
    addmember(cmdClose, QStringLiteral("cmdClose"));
    addseparatormember();
}

tbrqvxlocaltext::tbrqvxlocaltext(QWidget* parent) : ctoolbar(parent) {
    // This caption differs from "Tools", so the text toolbar remembers a position of its own.
    setWindowTitle(QStringLiteral("Toolbar"));
}

void tbrqvxlocaltext::addmembers() {
    cmdNew = new cmdnewtext(this);
    // Replaces whatever caption the class gave itself. The literal holds a single backslash, and
    // the mark stands directly before the letter it applies to: A here, the final t in the List
    // caption below.
    cmdNew->setCaption(QStringLiteral("\\<Add"));
    cmdSave = new cmdsavetext(this);
    cmdDelete = new TextOpButton(FormOp::Delete, QStringLiteral("\\<Delete"),
                                 QStringLiteral("Delete"), this);
    cmdCancel = new cmdundotext(this);
    cntNavButtons = new cnavbuttonstext(this);
    cmdSearch = new cmdsearchtext(this);
    Cmdlist1 = new cmdlist(this);
    // A null icon removes any picture, leaving List as a text button like its neighbours.
    Cmdlist1->setIcon(QIcon());
    Cmdlist1->setCaption(QStringLiteral("Lis\\<t"));
    Cmdlist1->setToolTip(QStringLiteral("List"));
    // No operation is passed, so a click on Find shows the active form's title in a message.
    cmdFind =
        new TextOpButton(std::nullopt, QStringLiteral("F\\<ind"), QStringLiteral("Find"), this);
    cmdClose = new cmdclosetext(this);
    cmdClose->setCaption(QStringLiteral("Exit"));
    addmember(cmdNew, QStringLiteral("cmdNew"));
    addmember(cmdSave, QStringLiteral("cmdSave"));
    addmember(cmdDelete, QStringLiteral("cmdDelete"));
    addmember(cmdCancel, QStringLiteral("cmdCancel"));
    addseparatormember();
    addmember(cntNavButtons, QStringLiteral("cntNavButtons"));
    addseparatormember();
    addmember(cmdSearch, QStringLiteral("cmdSearch"));
    addmember(Cmdlist1, QStringLiteral("Cmdlist1"));
    addmember(cmdFind, QStringLiteral("cmdFind"));
    addseparatormember();
    addmember(cmdClose, QStringLiteral("cmdClose"));
    // Hidden until a refresh finds a customer form active.
    cmdFind->setshown(false);
}

void tbrqvxlocaltext::refresh() {
    if (cbaseform* form = activeForm()) {
        // Trimming lets a title with leading blanks, such as "  Add Customer Form", still match by
        // prefix.
        const QString caption = form->windowTitle().trimmed();
        bool customer = false;
        for (const QString& start : kCustomerFormCaptions)
            customer = customer || caption.startsWith(start);
        // Set in both directions, so Find disappears again when another kind of form becomes
        // active. With no active form it keeps its last state.
        cmdFind->setshown(customer);
    }
    ctoolbar::refresh();
}

namespace {

// Must run before the first place() call, which adds to the container's layout; until a layout is
// installed, layout() returns null.
void arrange(cntqvxtoolbar* container, bool vertical) {
    // Passing the container as parent installs the layout on it and hands over ownership, so the
    // local pointer can be dropped.
    auto* box =
        new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, container);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
}

// Appends the member, so the order of the calls is the order on screen. The object name is what
// tells the members apart later, as the constructors below keep no pointers to them; lookups by
// name are case-sensitive.
void place(cntqvxtoolbar* container, QWidget* member, const char* name) {
    member->setObjectName(QString::fromLatin1(name));
    container->layout()->addWidget(member);
}

}  // namespace

cntinformtexttoolbar::cntinformtexttoolbar(QWidget* parent, bool vertical) : cntqvxtoolbar(parent) {
    arrange(this, vertical);
    place(this, new cmdnewtext(this), "cmdNew");
    place(this, new cmdsavetext(this), "cmdSave");
    place(this, new cmdundotext(this), "cmdCancel");
    // The direction is handed on so that the arrows run the same way as the members around them.
    place(this, new cnavbuttonstext(this, vertical), "Cnavbuttonstext1");
    place(this, new cmdsearchtext(this), "cmdSearch");
    place(this, new cmdclosetext(this), "cmdClose");
    place(this, new chksetfiltertext(this), "Chksetfiltertext1");
}

cntinformtoolbar::cntinformtoolbar(QWidget* parent, bool vertical) : cntqvxtoolbar(parent) {
    arrange(this, vertical);
    place(this, new cnewbutton(this), "cmdNew");
    place(this, new csavebutton(this), "cmdSave");
    place(this, new ccancelbutton(this), "cmdCancel");
    // This group takes no direction, so `vertical` stacks the eight members but does not reach the
    // arrows inside the group.
    place(this, new cnavbuttons(this), "cntNavButtons");
    place(this, new cclosebutton(this), "cmdClose");
    place(this, new cmdsearch(this), "Cmdsearch2");
    place(this, new chksetfilter(this), "Chksetfilter1");
    place(this, new cmdsetorder(this), "Cmdsetorder1");
}

}  // namespace torq::framework::ui

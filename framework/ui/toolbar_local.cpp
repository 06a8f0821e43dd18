// The local form toolbar and its caption rules.
#include "framework/ui/toolbar_local.h"

#include "framework/ui/cbaseform.h"
#include "platform/db/session.h"

namespace torq::framework::ui {

namespace {

// Each entry is a prefix, so the shorter "Customer File" also covers every "Customer File -"
// caption. That shorter entry is absent from the list-hiding texts below, which is why a caption
// of just "Customer File" can show Find and List together.
const QStringList kFindCaptions = {
    "Customer File -",      "Add Customer",  "Edit Customer -",
    "Enrolment Entry",      "New Customer",  "Customer File",
    "Search & Inquire",     "Supplier File", "History Invoice Inquiry",
    "Open Invoice Inquiry", "Counter Sales", "Parts File",
};
const QStringList kListHiddenCaptions = {
    "Customer File -",      "Add Customer",     "Edit Customer -", "Enrolment Entry",
    "New Customer",         "Search & Inquire", "Supplier File",   "History Invoice Inquiry",
    "Open Invoice Inquiry", "Counter Sales",    "Parts File",
};
// "Customer File" without the dash is not here, so such a caption leaves Print hidden.
const QStringList kPrintCaptions = {"Customer File -", "Add Customer", "Edit Customer -",
                                    "Supplier File"};

// Captions compare with case.
bool beginsWithAny(const QString& caption, const QStringList& starts) {
    // The first match decides, so the order of the entries has no effect. An empty caption matches
    // none of them.
    for (const QString& start : starts) {
        if (caption.startsWith(start)) return true;
    }
    return false;
}

// The local screens compare texts exactly while they search.
void exactOn(cbaseform* form) {
    // A null form and a form without a session are both passed over.
    if (db::Session* session = form ? form->session() : nullptr) session->setExact(true);
}

// A button without a menu link or guard: it runs its operation on the
// active form when the form provides it.
class PlainButton : public ctoolbarbutton {
  public:
    PlainButton(FormOp op, const QString& picture, const QString& tip, QWidget* parent)
        : ctoolbarbutton(parent), op_(op) {
        setPicture(picture);
        setToolTip(tip);
    }
    // A press goes through even when the active form is minimised; whether anything happens is
    // left to perform().
    bool oktosend() const override { return true; }
    int Click() override { return perform(op_); }

  private:
    FormOp op_;
};

// The navigation group of the local screens: the buttons stay enabled at
// every row, each while the form provides its move and a click reaches it.
class LocalNavButtons : public cnavbuttons {
  public:
    using cnavbuttons::cnavbuttons;
    // The condition is ignored: after "BOF" the base group would switch off First and Prior, while
    // here they stay on as long as the form offers them.
    void refresh(const QString&) override {
        cbaseform* form = activeForm();
        // With no active form the buttons keep the state of the last refresh.
        if (!form) return;
        exactOn(form);
        cmdFirst->setenabled(offers(form, FormOp::First));
        cmdPrior->setenabled(offers(form, FormOp::Prior));
        cmdNext->setenabled(offers(form, FormOp::Next));
        cmdLast->setenabled(offers(form, FormOp::Last));
    }
};

}  // namespace

tbrlocal::tbrlocal(QWidget* parent) : cnavtoolbar(parent) {
    // The caption is also the key of the stored position, so it has to be set before init()
    // restores that position.
    setWindowTitle(QStringLiteral("Tools"));
}

cnavbuttons* tbrlocal::makenavbuttons() {
    return new LocalNavButtons(this);
}

void tbrlocal::addmembers() {
    // The base call comes first because it creates cmdNew, which is null until then and is used on
    // the next line. It also puts the inherited members ahead of the ones added here.
    cnavtoolbar::addmembers();
    cmdNew->setPicture(QStringLiteral("new"));
    cmdFind = new PlainButton(FormOp::GetRecord, QStringLiteral("ifcombo"), "Find", this);
    Cmdlist1 = new PlainButton(FormOp::List, QStringLiteral("wzlocate"), "List", this);
    cmdDelete = new PlainButton(FormOp::Delete, QStringLiteral("delete"), "Delete", this);
    cmdPrint = new PlainButton(FormOp::PrintReport, QStringLiteral("printer"), "Print", this);
    addmember(cmdFind, QStringLiteral("cmdFind"));
    addmember(Cmdlist1, QStringLiteral("Cmdlist1"));
    addmember(cmdDelete, QStringLiteral("cmdDelete"));
    addseparatormember();
    addmember(cmdPrint, QStringLiteral("cmdPrint"));
    for (int i = 0; i < 3; ++i) addseparatormember();
    // Find and Print stay hidden until a refresh meets a form that qualifies for them; List and
    // Delete start out shown.
    cmdFind->setshown(false);
    cmdPrint->setshown(false);
}

void tbrlocal::refresh() {
    if (cbaseform* form = activeForm()) {
        const QString caption = form->windowTitle();
        // For "Customer File - 12" Find shows if the form provides GetRecord, List is hidden, and
        // Print shows if the form provides PrintReport.
        cmdFind->setshown(beginsWithAny(caption, kFindCaptions) &&
                          formProvides(form, FormOp::GetRecord));
        // Only the caption counts here. On a form that does not provide List the button can still
        // show, and its click returns kNothingDone.
        Cmdlist1->setshown(!beginsWithAny(caption, kListHiddenCaptions));
        exactOn(form);
        cmdPrint->setshown(beginsWithAny(caption, kPrintCaptions) &&
                           formProvides(form, FormOp::PrintReport));
    }
    // Runs without an active form too, so the members are refreshed even when the three buttons
    // above keep their last state.
    cnavtoolbar::refresh();
}

}  // namespace torq::framework::ui

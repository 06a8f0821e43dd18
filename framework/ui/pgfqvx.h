// The page frame of the business-object forms, which refreshes a page only
// when it is shown and drops pages with nothing visible on them, and the
// data-entry grid that keeps its margins inside its page.
#pragma once

#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"

namespace torq::framework::ui {

class pgfqvx : public cpageframe {
    Q_OBJECT

  public:
    explicit pgfqvx(QWidget* parent = nullptr);
    // Runs once the pages are added: drops the empty pages (lhideemptypages)
    // and gives every page left its refresher "lblPageRefresher<n>".
    void Init();
    // Enables the bound, writable controls of every page (a control with a
    // setenabled of its own is asked instead).
    void setenabled(bool tlEnabled);
    void setreadonly(bool tlReadOnly);
    // Focus to the first control by tab order on the active page that is a
    // text box, combo box, check box, option group, button, list or page
    // frame, enabled and visible; false when none.
    bool setfocus();
    // Pages without a control meant to be visible go; one page left shows
    // no tabs.
    void hideemptypages();
    // Refreshes only the active page.
    Q_INVOKABLE void refresh();

    bool lhideemptypages = true;
    // The tab number of each control (1, 2 ...), in the order they were placed.
    static void setTabNumber(QWidget* control, int number);

  private:
    void refreshPage(QWidget* page);
};

// No pages at design time: the forms built on it give it its pages.
class pgfbizobjpages : public pgfqvx {
    Q_OBJECT
  public:
    using pgfqvx::pgfqvx;
};

class grddataentry : public cgrid {
    Q_OBJECT

  public:
    explicit grddataentry(QWidget* parent = nullptr);
    // Takes the margins to the parent's right and bottom edges.
    void Init();
    // Follows the parent's size, keeping the margins.
    void Resize();
    // Before the first set-up: a grid alone on its page (three controls or
    // fewer, the page refresher among them) takes its size.
    void UIEnable();
    // True when the column's field has its old value (the value last read or
    // saved); false for a column without a control source.
    bool columnchanged(int tnColumn) const;

    int nrightmargin = 1;
    int nbottommargin = 1;
    bool lbeenenabled = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace torq::framework::ui

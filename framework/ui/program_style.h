// The program's widget style: the toolkit's own, with the few behaviours
// every control of the program shares set once here rather than per box.
#pragma once

#include <QProxyStyle>

namespace torq::framework::ui {

// A drop-down list opens below its box (above it only where there is no
// room below), never over the box: a list opened over an unchosen box put
// its first row where the box's text goes, so the box looked chosen while
// its list was still open. A list left at the toolkit's 10 rows shows 15.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT

  public:
    // Takes `base` (the style the program would have had) as its own.
    explicit ProgramStyle(QStyle* base);
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    using QProxyStyle::polish;
    void polish(QWidget* widget) override;
};

// Gives the running application the program's style, once (what the
// style would otherwise have been stays its base). Nothing when the
// application has no widgets.
void useProgramStyle();

}  // namespace torq::framework::ui

// The main-menu forms over the screen registry.
#include "shell/ui/kovi_form.h"

#include <QGridLayout>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "shell/ui/torqmenus.h"

namespace torq::shell::ui {

using namespace framework::ui;

namespace {

// Builds the main menu from the screen registry: one page per group, one button per entry, three
// buttons to a row. Init runs the base Init, then build, and only then applies the start argument,
// which needs the finished pages and buttons. buttons_ holds one row list per group in page order,
// so a menu number and a button number, both counted from 1, find a button. A click passes the
// entry's form, argument and onChoice to openScreen.
constexpr int kColumns = 3;

// A page the user has not shown yet counts for nothing in the size its
// form asks for, so each page asks itself for the room its buttons need
// at their full captions: the widest button of each column, the tallest of
// each row, with the grid's spacing and margins.
void keepCaptionsWhole(QWidget* page, QGridLayout* grid, const std::vector<ccommandbutton*>& buttons) {
    // Without buttons there are no rows, and the height below would count minus one gap.
    if (buttons.empty()) return;
    const QStyle* style = page->style();
    int across = grid->horizontalSpacing();
    // A negative spacing means the layout has no value of its own to give, so the style's metric
    // is used.
    if (across < 0) across = style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    int down = grid->verticalSpacing();
    if (down < 0) down = style->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
    std::vector<int> columns(kColumns, 0);
    // Rounds up: 7 buttons give (7 + 2) / 3 = 3 rows.
    std::vector<int> rows((buttons.size() + kColumns - 1) / kColumns, 0);
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The page may not have been shown yet, so style and font are applied now; otherwise the
        // size hint could be too small.
        buttons[i]->ensurePolished();
        const QSize hint = buttons[i]->sizeHint();
        // The index arithmetic must match the placement in build: button index 4 belongs to column
        // 1 and row 1.
        columns[i % kColumns] = std::max(columns[i % kColumns], hint.width());
        rows[i / kColumns] = std::max(rows[i / kColumns], hint.height());
    }
    const QMargins margins = grid->contentsMargins();
    // With margins of 9 and 9, gaps of 6 and columns of 100, 120 and 90, the width is 18 + 12 +
    // 310 = 340.
    int width = margins.left() + margins.right() + across * (kColumns - 1);
    for (int w : columns) width += w;
    int height = margins.top() + margins.bottom() + down * (int(rows.size()) - 1);
    for (int h : rows) height += h;
    page->setMinimumSize(width, height);
}

}  // namespace

kovi_form::kovi_form(const FormContext& context, QVariant* argument, const ScreenRegistry* screens)
    : kovi_form(context, argument, screens, MenuFamily::Kovi) {}

// A null registry pointer selects the global one. The argument is kept as text because Init reads
// it only later, when the caller's QVariant may be gone.
kovi_form::kovi_form(const FormContext& context, QVariant* argument, const ScreenRegistry* screens,
                     MenuFamily family)
    : cbaseform(context),
      screens_(screens ? *screens : ScreenRegistry::global()),
      family_(family),
      argument_(argument ? argument->toString() : QString()),
      pages_(new cpageframe(this)),
      heading_(new clabel(QString(), this)) {
    setWindowTitle("Main Menu");
    lUseFormNumbers = false;
    // The main menu stays where it is on Esc; only its close box closes it.
    lReleaseOnEsc = false;
    pages_->setObjectName("pgMenus");
    auto* layout = new QVBoxLayout(this);
    heading_->setObjectName("lblCompany");
    QFont font = heading_->font();
    font.setBold(true);
    heading_->setFont(font);
    showCompany();
    layout->addWidget(heading_);
    layout->addWidget(pages_);
    resize(640, 420);
}

void kovi_form::showCompany() {
    heading_->setText(app() ? app()->globals().gcdealername : QString());
}

main_form::main_form(const FormContext& context, QVariant* argument, const ScreenRegistry* screens)
    : kovi_form(context, argument, screens, MenuFamily::Main) {}

bool kovi_form::Init() {
    if (!cbaseform::Init()) return false;
    build();
    const QRegularExpressionMatch m =
        QRegularExpression("^(\\d+)-(\\d+)$").match(argument_.trimmed());
    // "2-3" shows the second page and focuses its third button. Other forms of text leave the menu
    // as built, and numbers out of range are ignored, including those too large for int, which
    // toInt turns into 0.
    if (m.hasMatch()) {
        const int menu = m.captured(1).toInt();
        if (menu >= 1 && menu <= pages_->count()) pages_->setCurrentIndex(menu - 1);
        if (ccommandbutton* b = button(menu, m.captured(2).toInt())) b->setFocus();
    }
    return true;
}

void kovi_form::build() {
    const framework::AppGlobals* globals = app() ? &app()->globals() : nullptr;
    const QStringList groups = screens_.groups(family_);
    for (const QString& group : groups) {
        QWidget* page = pages_->addPage(group);
        auto* grid = new QGridLayout(page);
        std::vector<ccommandbutton*> row;
        int n = 0;
        for (const ScreenEntry& entry : screens_.entries(family_, group)) {
            auto* b = new ccommandbutton(entry.caption, page);
            b->setObjectName("cmd" + entry.formClass);
            // Without an application there are no rights to check, so only entries with an access
            // position of zero or less are enabled.
            b->setEnabled(globals ? ScreenRegistry::allowed(entry, *globals)
                                  : entry.accessPosition <= 0);
            // The click handler outlives this loop, so it captures copies and not the entry.
            const QString form = entry.formClass;
            const QString argument = entry.argument;
            const QString onChoice = entry.onChoice;
            connect(b, &QPushButton::clicked, this, [this, form, argument, onChoice] {
                openScreen(context(), form, argument, onChoice);
            });
            grid->addWidget(b, n / kColumns, n % kColumns);
            row.push_back(b);
            ++n;
        }
        // Gives spare height to a row below the buttons, which keeps them at the top: 7 buttons
        // fill rows 0 to 2 and row 3 stretches.
        grid->setRowStretch(n / kColumns + 1, 1);
        keepCaptionsWhole(page, grid, row);
        // Added even when the group is empty, so that the lists stay in step with the pages.
        buttons_.push_back(row);
    }
    // This page gets no list in buttons_, so button() returns null for it.
    if (groups.isEmpty()) {
        QWidget* page = pages_->addPage("Main Menu");
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(new clabel("No screens are available.", page));
    }
}

ccommandbutton* kovi_form::button(int menu, int button) const {
    if (menu < 1 || menu > int(buttons_.size())) return nullptr;
    const auto& row = buttons_[menu - 1];
    if (button < 1 || button > int(row.size())) return nullptr;
    return row[button - 1];
}

}  // namespace torq::shell::ui

// The open-item report screens' control panel.
#include "ledger/ui/report_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_makers.h"
#include "platform/db/session.h"
#include "platform/report/report_output.h"

namespace torq::ledger::ui {

using framework::ui::ccheckbox;
using framework::ui::ctextbox;

// Makes, wires and lays out the widgets of the open-item report screens, and ends a run from them.
// A screen makes its panel, boxes and buttons first, then calls layReportHead for the grid, adds
// its own rows, and finishes with layReportScreen. The returned structs only point at widgets
// owned by their Qt parents, so the pointers are good no longer than the form. The tick box groups
// listen to `clicked`, which setChecked does not emit, so boxes changed by code do not set each
// other off.
ReportPanel makeReportPanel(QWidget* parent) {
    ReportPanel p;
    p.panel = new QGroupBox("Control Panel", parent);
    p.note = new ctextbox(p.panel);
    p.note->setObjectName("txtNote");
    p.note->setText(
        "Check off the appropriate boxes for the items you wish to clear and/or update");
    // Setting the text leaves the cursor at its end, which would scroll a narrow box to the last
    // words.
    p.note->setCursorPosition(0);
    p.note->setReadOnly(true);
    // An instruction, not a box to fill: the focus passes it by, so that it
    // is read from its start instead of opening selected and scrolled.
    p.note->setFocusPolicy(Qt::NoFocus);
    p.ageing = new QGroupBox("Ageing Options:", p.panel);
    auto* l = new QVBoxLayout(p.ageing);
    const char* const captions[] = {"Current", "30 Days", "60 Days", "90+ Days"};
    for (int i = 0; i < 4; ++i) {
        auto* box = new ccheckbox(captions[i], p.ageing);
        box->setObjectName(QString("Check%1").arg(i + 1));
        box->setChecked(true);
        l->addWidget(box);
        p.buckets[size_t(i)] = box;
    }
    return p;
}

// `buckets` holds the addresses of the screen's own pointers in the order Current, 30, 60, 90+.
// Each is written through unchecked, so none may be null.
ReportPanel makeReportScreen(framework::ui::cbaseform& form, const char* name,
                             std::array<ccheckbox**, 4> buckets) {
    form.setModalForm(true);
    form.setObjectName(name);
    form.lAutoCenter = true;
    ReportPanel p = makeReportPanel(&form);
    for (size_t i = 0; i < buckets.size(); ++i) *buckets[i] = p.buckets[i];
    return p;
}

bool anyBucket(const std::array<ccheckbox*, 4>& buckets) {
    for (const ccheckbox* box : buckets)
        if (box->isChecked()) return true;
    return false;
}

ctextbox* makeAsOfBox(QWidget* parent) {
    auto* box = new ctextbox(parent);
    box->setObjectName("txtAsOfDate");
    box->setValueType(Type::Date);
    box->setCentury(true);
    // The date is taken once, when the box is made; a screen left open past midnight keeps the
    // earlier day.
    box->setValue(Value::date(Date::today()));
    return box;
}

ReportButtons makeReportButtons(framework::ui::cbaseform& form, bool printFirst,
                                std::function<void(const std::string& output)> produce,
                                std::function<void()> analysis) {
    using framework::ui::ccommandbutton;
    ReportButtons b;
    const auto button = [&](const char* caption, const char* name) {
        auto* made = new ccommandbutton(caption, &form);
        made->setObjectName(name);
        // Inside a dialog Qt makes push buttons auto-default, and Enter in a text box could then
        // press one.
        made->setAutoDefault(false);
        return made;
    };
    // Qt's tab order follows the order of creation, so Preview and Print are made in the order
    // they are shown. Analysis is made last and is reached last, though it stands at the left of
    // the row.
    if (printFirst) {
        b.cmdPrint = button("Print", "cmdPrint");
        b.cmdPreview = button("Preview", "cmdPreview");
    } else {
        b.cmdPreview = button("Preview", "cmdPreview");
        b.cmdPrint = button("Print", "cmdPrint");
    }
    b.cmdExit = button("Cancel", "cmdExit");
    b.cmdAnalysis = button("Analysis", "cmdAnalysis");
    // Preview and Print each hold their own copy of `produce`, so state it captures by value is
    // not shared between them.
    QObject::connect(b.cmdPreview, &QPushButton::clicked, &form, [produce] { produce("PREVIEW"); });
    QObject::connect(b.cmdPrint, &QPushButton::clicked, &form, [produce] { produce("PRINT"); });
    QObject::connect(b.cmdExit, &QPushButton::clicked, &form, [&form] { form.release(); });
    QObject::connect(b.cmdAnalysis, &QPushButton::clicked, &form, std::move(analysis));
    b.row = new QHBoxLayout;
    b.row->addWidget(b.cmdAnalysis);
    b.row->addStretch();
    if (printFirst) {
        b.row->addWidget(b.cmdPrint);
        b.row->addWidget(b.cmdPreview);
    } else {
        b.row->addWidget(b.cmdPreview);
        b.row->addWidget(b.cmdPrint);
    }
    b.row->addWidget(b.cmdExit);
    return b;
}

// The order of `members` is fixed and does not follow `printFirst`: that flag only changes how the
// buttons are made and shown. The row returned belongs to no widget until layReportScreen adds it
// to the form's layout.
QHBoxLayout* makeReportButtons(framework::ui::cbaseform& form, bool printFirst,
                               std::function<void(const std::string& output)> produce,
                               std::function<void()> analysis,
                               std::array<framework::ui::ccommandbutton**, 4> members) {
    const ReportButtons b =
        makeReportButtons(form, printFirst, std::move(produce), std::move(analysis));
    *members[0] = b.cmdPreview;
    *members[1] = b.cmdPrint;
    *members[2] = b.cmdExit;
    *members[3] = b.cmdAnalysis;
    return b.row;
}

bool openReportScreen(framework::ui::cbaseform& form) {
    framework::capplication* application = form.app();
    if (!application || !form.session()) return false;
    // The qualified name runs the base class's own Init even if the screen overrides it, so an
    // overriding Init can call this function without calling itself.
    if (!form.framework::ui::cbaseform::Init()) return false;
    form.setWindowTitle(application->globals().gcdealername);
    return true;
}

// This installs the panel's layout, so it can be called only once for a panel. Row 2 is filled in
// its first column only; the second is free for the screen.
QGridLayout* layReportHead(const ReportPanel& controls, const char* title, QWidget* format,
                           ctextbox* asOf) {
    QWidget* panel = controls.panel;
    auto* l = new QGridLayout(panel);
    l->addWidget(new framework::ui::clabel(title, panel), 0, 0, 1, 2);
    l->addWidget(controls.ageing, 1, 0);
    l->addWidget(format, 1, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new framework::ui::clabel("AsOf:", panel));
    row->addWidget(asOf);
    l->addLayout(row, 2, 0);
    return l;
}

// `noteRow` must lie below the rows already used: 3 when the screen added none to those of
// layReportHead.
void layReportScreen(framework::ui::cbaseform& form, const ReportPanel& controls, QGridLayout* grid,
                     int noteRow, QHBoxLayout* row) {
    grid->addWidget(controls.note, noteRow, 0, 1, 2);
    auto* main = new QVBoxLayout(&form);
    main->addWidget(controls.panel);
    main->addLayout(row);
}

// The combo is returned without entries; filling it is left to the screen.
ReportFilter makeReportFilter(QWidget* parent, const char* caption, const char* label,
                              const char* name) {
    ReportFilter f;
    f.group = new QGroupBox(caption, parent);
    f.combo = framework::ui::named(new framework::ui::ccombobox(f.group), name);
    f.combo->setColumnCount(2);
    auto* l = new QHBoxLayout(f.group);
    l->addWidget(new framework::ui::clabel(label, f.group));
    l->addWidget(f.combo);
    return f;
}

void askOnTick(QWidget* owner, std::initializer_list<ccheckbox*> boxes,
               std::function<void(ccheckbox*)> ask) {
    for (ccheckbox* b : boxes)
        QObject::connect(b, &QCheckBox::clicked, owner, [ask, b] {
            // `clicked` arrives after the box has changed, so this is the new state and clearing a
            // box asks nothing. `ask` may untick the box with setChecked without being called
            // again.
            if (b->isChecked()) ask(b);
        });
}

void endReportRun(framework::ui::cbaseform& form, bool listed) {
    if (listed) {
        form.release();
        // Leaving here keeps the form from being used once it has been released.
        return;
    }
    form.messages().messageBox(QStringLiteral("Nothing to list"),
                               framework::mb::kOk + framework::mb::kInformation,
                               form.windowTitle());
}

ReportFormats makeReportFormats(QWidget* parent, std::initializer_list<const char*> captions) {
    ReportFormats f;
    f.group = new QGroupBox("Print-Out Format:", parent);
    auto* l = new QVBoxLayout(f.group);
    for (const char* caption : captions) {
        auto* box = new ccheckbox(caption, f.group);
        // The numbers go on from the panel's Check1 to Check4: the third caption finds two boxes
        // in the list and becomes Check7.
        box->setObjectName(QString("Check%1").arg(f.boxes.size() + 5));
        // The list is empty only for the first caption, so that box alone starts ticked.
        box->setChecked(f.boxes.empty());
        l->addWidget(box);
        f.boxes.push_back(box);
    }
    // Wired in a second pass because each handler copies the list; connected while the boxes were
    // being made, the first would know only itself. The clicked box is left as the click made it.
    for (ccheckbox* b : f.boxes)
        QObject::connect(b, &QCheckBox::clicked, f.group, [boxes = f.boxes, b] {
            for (ccheckbox* other : boxes)
                if (other != b) other->setChecked(false);
        });
    return f;
}

void makeOneOf(QWidget* owner, std::initializer_list<ccheckbox*> boxes) {
    // The array behind an initializer_list does not outlast the call, so the handlers keep a
    // vector of their own.
    const std::vector<ccheckbox*> all(boxes);
    for (ccheckbox* b : all)
        QObject::connect(b, &QCheckBox::clicked, owner, [all, b] {
            // Clicking the ticked box first unticks it, and this loop ticks it again. With A
            // ticked, a click on A ends with A on and the others off, so the group never becomes
            // empty by a click.
            for (ccheckbox* other : all) other->setChecked(other == b);
        });
}

void makeAtMostOneOf(QWidget* owner, std::initializer_list<ccheckbox*> boxes) {
    const std::vector<ccheckbox*> all(boxes);
    for (ccheckbox* b : all)
        QObject::connect(b, &QCheckBox::clicked, owner, [all, b](bool on) {
            // Unlike in makeOneOf, a click that clears a box is let stand; the others are already
            // off.
            if (!on) return;
            for (ccheckbox* other : all)
                if (other != b) other->setChecked(false);
        });
}

// Only the box being left is blanked, never the other one. With an end of 1 May, leaving a start
// of 5 May blanks the start; equal dates pass.
bool blankDateOutOfOrder(ctextbox* start, ctextbox* end, ctextbox* field) {
    const Date from = boxDate(start), to = boxDate(end);
    const bool late = field == start && !to.isEmpty() && from > to;
    const bool early = field == end && !from.isEmpty() && to < from;
    if (!late && !early) return false;
    field->setValue(Value::date(Date()));
    // Focus set at once could be lost to the move still under way, so it waits for the event loop.
    // With `field` as context the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    return true;
}

void closeReportCursors(db::Session& session, std::initializer_list<std::string_view> aliases) {
    for (std::string_view a : aliases)
        if (session.isOpen(a)) session.close(a);
}

TransactionRange makeTransactionRange(QWidget* panel, const RangeTexts& texts,
                                      std::function<void(ctextbox*)> left) {
    using framework::ui::clabel;
    using framework::ui::named;
    TransactionRange r;
    r.group = new QGroupBox("Transaction Date", panel);
    r.start = named(new ctextbox(r.group), texts.startName);
    r.end = named(new ctextbox(r.group), texts.endName);
    for (ctextbox* b : {r.start, r.end}) {
        b->setValueType(Type::Date);
        b->setCentury(true);
        b->setValue(Value::date(Date()));
        // The answer is true whatever `left` does, so a bad date does not hold the user here by
        // itself; `left` has to act, for example through blankDateOutOfOrder.
        b->valid = [left](ctextbox& box) {
            left(&box);
            return true;
        };
    }
    clabel* sortBy = nullptr;
    if (texts.sortCaption) {
        sortBy = new clabel(texts.sortCaption, r.group);
        sortBy->setEnabled(texts.sortEnabled);
    }
    // The party box is made either before or after the invoice box so that the tab order matches
    // the place it is given in the row below.
    const auto party = [&] {
        r.party = named(new ccheckbox(texts.partyCaption, r.group), texts.partyName);
    };
    r.date = named(new ccheckbox("Date", r.group), "chkDate");
    r.date->setChecked(true);
    if (texts.partyBesideDate) party();
    r.invoice = named(new ccheckbox("Invoice No.", r.group), "chkInvoiceNo");
    if (!texts.partyBesideDate) party();
    r.grid = new QGridLayout(r.group);
    r.grid->addWidget(new clabel("Starting", r.group), 0, 0);
    r.grid->addWidget(r.start, 0, 1);
    r.grid->addWidget(new clabel("Ending", r.group), 1, 0);
    r.grid->addWidget(r.end, 1, 1);
    auto* order = new QHBoxLayout;
    order->addWidget(r.date);
    if (texts.partyBesideDate) order->addWidget(r.party);
    order->addWidget(r.invoice);
    if (!texts.partyBesideDate) order->addWidget(r.party);
    // Without a sort caption there is no label to stand beside, so the order boxes take both
    // columns of row 2.
    if (sortBy) {
        r.grid->addWidget(sortBy, 2, 0);
        r.grid->addLayout(order, 2, 1);
    } else {
        r.grid->addLayout(order, 2, 0, 1, 2);
    }
    return r;
}

}  // namespace torq::ledger::ui

// The statistics entry form: its start-up on the company's record, the
// pages generated from the maker layout, the FROM and TO dates, the writes
// of its boxes and integratefield.
#include "statements/ui/statistics_form.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/run_progress.h"
#include "framework/string_table.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_arguments.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "ledger/ui/box_values.h"
#include "ledger/ui/report_panel.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"
#include "shell/ui/connect_form.h"
#include "statements/auto_calculate.h"
#include "statements/statistics_record.h"

namespace torq::statements::ui {

using namespace framework::ui;

namespace {

constexpr const char* kAlias = "fs000";

clabel* headingLabel(const QString& text, QWidget* parent) {
    auto* label = new clabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

}  // namespace

StatisticsForm::StatisticsForm(const FormContext& context, QVariant* argument,
                               const StatisticsLayout& layout, const QString& className)
    : cbaseform(context), layout_(layout) {
    setModalForm(true);
    lAutoCenter = true;
    lUseFormNumbers = false;
    setObjectName(className);
    setWindowTitle("Integration");
    readArguments(argument);
}

StatisticsForm::~StatisticsForm() = default;

void StatisticsForm::readArguments(QVariant* argument) {
    QVariantList values;
    if (argument && argument->typeId() == QMetaType::QVariantList)
        values = argument->toList();
    else if (argument && argument->isValid())
        values = {*argument};
    const std::optional<long long> period =
        values.size() > 0 ? wholeNumberArgument(values[0]) : std::nullopt;
    const std::optional<long long> flag =
        values.size() > 1 ? wholeNumberArgument(values[1]) : std::nullopt;
    period_ = int(period.value_or(1));
    yearFlag_ = int(flag.value_or(0));
    yearCode_ = yearCodeOfFlag(yearFlag_);
}

bool StatisticsForm::Init() {
    if (!cbaseform::Init() || !session()) return false;
    db::Session& data = *session();
    data.setCentury(true);
    data.setDeleted(true);
    shell::ui::warnWithoutCompanyLocation(*this);
    const std::string company = app() ? app()->globals().gcdealercode.toStdString() : std::string();
    // A company's records are made as it first needs them.
    if (!utf8::trim(company).empty()) ensureStatisticsRecords(data, company);
    db::Cursor& fs000 = data.use("fs000", kAlias);
    if (!seekStatistics(fs000, company, yearCode_, period_)) {
        // The record could not be made (a row marked deleted holds its
        // key until the month-end packs the table): nothing to show.
        lexit = true;
        return false;
    }
    auto* layout = new QVBoxLayout(this);
    Pageframe1 = new cpageframe(this);
    Pageframe1->setObjectName("Pageframe1");
    layout->addWidget(Pageframe1, 1);
    buildPages();
    buildCalculationRow();
    fillDates();
    // Tab goes through the boxes page by page in the layout's order.
    QWidget* previous = nullptr;
    for (const StatisticsField& f : layout_.fields) {
        ctextbox* box = boxes_.at(f.number);
        if (previous) setTabOrder(previous, box);
        previous = box;
    }
    return true;
}

void StatisticsForm::buildPages() {
    db::Cursor& fs000 = session()->cursor(kAlias);
    const std::vector<std::string>& captions = statisticsPageCaptions();
    for (int page = 1; page <= int(captions.size()); ++page) {
        QWidget* tab = Pageframe1->addPage(toQt(captions[size_t(page - 1)]));
        tab->setObjectName(QString("Page%1").arg(page));
        auto* tabLayout = new QVBoxLayout(tab);
        tabLayout->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea(tab);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        tabLayout->addWidget(scroll);
        auto* content = new QWidget;
        content->setObjectName(QString("Page%1Content").arg(page));
        auto* sides = new QHBoxLayout(content);
        QVBoxLayout* columns[2] = {new QVBoxLayout, new QVBoxLayout};
        sides->addLayout(columns[0], 1);
        bool twoSides = false;
        std::string section[2];
        QVBoxLayout* lastFrame[2] = {nullptr, nullptr};
        for (size_t b = 0; b < layout_.blocks.size(); ++b) {
            const StatisticsBlock& block = layout_.blocks[b];
            if (block.page != page) continue;
            const int side = block.side == 0 ? 0 : 1;
            if (side == 1 && !twoSides) {
                sides->addLayout(columns[1], 1);
                twoSides = true;
            }
            QVBoxLayout* column = columns[side];
            if (!block.section.empty() && block.section != section[side])
                column->addWidget(headingLabel(toQt(block.section), content));
            section[side] = block.section;
            QVBoxLayout* frame = lastFrame[side];
            if (!block.continues || !frame) {
                // A frame's title takes "&" as the mark of a key: "F&I" shows as typed.
                auto* group = new QGroupBox(toQt(block.heading).replace('&', "&&"), content);
                frame = new QVBoxLayout(group);
                column->addWidget(group);
                lastFrame[side] = frame;
            }
            auto* grid = new QGridLayout;
            grid->setHorizontalSpacing(8);
            grid->setVerticalSpacing(3);
            frame->addLayout(grid);
            // Headings over the columns of boxes, in column 1 on.
            const int headingRows = int(block.columnHeadings.size());
            for (int r = 0; r < headingRows; ++r) {
                int at = 0;
                for (const HeadingSpan& h : block.columnHeadings[size_t(r)]) {
                    if (!h.text.empty()) {
                        auto* label = new clabel(toQt(h.text), content);
                        label->setAlignment(Qt::AlignCenter);
                        grid->addWidget(label, r, 1 + at, 1, h.columns);
                    }
                    at += h.columns;
                }
            }
            if (!block.captionsAbove)
                for (size_t l = 0; l < block.lines.size(); ++l)
                    if (!block.lines[l].empty())
                        grid->addWidget(new clabel(toQt(block.lines[l]), content),
                                        headingRows + int(l), 0);
            for (const StatisticsField& f : layout_.fields) {
                if (f.block != int(b)) continue;
                auto* box = new ctextbox(content);
                box->setObjectName(QString("txtFS%1").arg(f.number));
                box->setControlSource(&fs000,
                                      QString("%1.%2").arg(kAlias, toQt(statisticField(f.number))));
                box->setAccessibleName(toQt(layout_.boxName(f)));
                // Boxes without a caption of their own are told apart by it.
                box->setToolTip(box->accessibleName());
                // Wide enough for a figure in the hundred millions, and no wider.
                const int wide = box->fontMetrics().horizontalAdvance("999999999.99") + 14;
                box->setMinimumWidth(wide);
                box->setMaximumWidth(wide);
                boxes_[f.number] = box;
                auto* cell = new QHBoxLayout;
                cell->setSpacing(3);
                for (const std::string& mark : f.before)
                    cell->addWidget(new clabel(toQt(mark), content));
                cell->addWidget(box);
                for (const std::string& mark : f.after)
                    cell->addWidget(new clabel(toQt(mark), content));
                if (block.captionsAbove) {
                    if (!f.caption.empty()) {
                        auto* caption = new clabel(toQt(f.caption), content);
                        caption->setAlignment(Qt::AlignCenter);
                        grid->addWidget(caption, headingRows + 2 * f.line, f.column + 1);
                    }
                    grid->addLayout(cell, headingRows + 2 * f.line + 1, f.column + 1);
                } else {
                    grid->addLayout(cell, headingRows + f.line, f.column + 1);
                }
            }
            // The room left over goes beside the boxes, not into them.
            int columns = 0;
            if (!block.columnHeadings.empty())
                for (const HeadingSpan& h : block.columnHeadings.back()) columns += h.columns;
            for (const StatisticsField& f : layout_.fields)
                if (f.block == int(b)) columns = std::max(columns, f.column + 1);
            grid->setColumnStretch(columns + 1, 1);
            if (!block.note.empty()) {
                auto* note = new clabel(toQt(block.note), content);
                note->setWordWrap(true);
                frame->addWidget(note);
            }
        }
        columns[0]->addStretch(1);
        if (twoSides) columns[1]->addStretch(1);
        scroll->setWidget(content);
        // The page is never narrower than its boxes: it scrolls up and down only.
        scroll->setMinimumWidth(content->minimumSizeHint().width() +
                                scroll->verticalScrollBar()->sizeHint().width());
    }
}

void StatisticsForm::buildCalculationRow() {
    auto* row = new QHBoxLayout;
    row->addWidget(new clabel("Auto Calculate Function", this));
    row->addSpacing(16);
    auto* from = new clabel("FROM", this);
    txtStart = dateBox(this, "txtStart");
    auto* to = new clabel("TO", this);
    txtEnd = dateBox(this, "txtEnd");
    from->setBuddy(txtStart);
    to->setBuddy(txtEnd);
    for (ctextbox* box : {txtStart, txtEnd}) {
        box->valid = [this](ctextbox& b) {
            checkfield(&b);
            return true;
        };
        // Reached by the mouse; Tab stays among the statistics.
        keepOutOfTabOrder(box, Qt::ClickFocus);
    }
    row->addWidget(from);
    row->addWidget(txtStart);
    row->addSpacing(8);
    row->addWidget(to);
    row->addWidget(txtEnd);
    row->addSpacing(8);
    Command1 = pictureButton(this, "Command1", "save", "Auto Calculate");
    // A click takes the focus, so that the box being typed in is written first.
    keepOutOfTabOrder(Command1, Qt::ClickFocus);
    connect(Command1, &QPushButton::clicked, this, [this] { autoCalculate(); });
    row->addWidget(Command1);
    row->addStretch(1);
    // Which record the boxes show, in the launcher's words: the caption
    // stays "Integration" for every record.
    auto* shown = new clabel(QString("Record shown: %1, period %2")
                                 .arg(yearCode_ == "TY" ? "This Year" : "Last Year")
                                 .arg(period_),
                             this);
    shown->setObjectName("lblRecord");
    QFont bold = shown->font();
    bold.setBold(true);
    shown->setFont(bold);
    row->addWidget(shown);
    static_cast<QVBoxLayout*>(QWidget::layout())->addLayout(row);
}

void StatisticsForm::fillDates() {
    Date from, to;
    if (const auto calendar = shell::FiscalCalendar::ofCompany(*session())) {
        try {
            // The calendar of the year the flag counts back to.
            const shell::FiscalCalendar year(calendar->yearEndMonth(),
                                             calendar->fiscalYear() - yearFlag_);
            from = year.firstDay("CY", period_);
            to = year.lastDay("CY", period_);
        } catch (const std::invalid_argument&) {
            // A year the calendar does not hold: no dates.
        }
    }
    txtStart->setValue(Value::date(from));
    txtEnd->setValue(Value::date(to));
}

void StatisticsForm::checkfield(ctextbox* box) {
    ledger::ui::blankDateOutOfOrder(txtStart, txtEnd, box);
}

void StatisticsForm::autoCalculate() {
    const Date from = ledger::ui::boxDate(txtStart), to = ledger::ui::boxDate(txtEnd);
    if (from.isEmpty() || to.isEmpty()) return;
    if (messages().messageBox("ARE YOU SURE YOU WANT TO UPDATE?",
                              framework::mb::kYesNo + framework::mb::kExclamation +
                                  framework::mb::kDefaultSecond,
                              "Warning") != framework::mb::kAnswerYes) {
        note("Auto Calculate: nothing was changed.");
        return;
    }
    const CalculationRequest request{app()->globals().gcdealercode.toStdString(),
                                     app()->globals().gcvehicleinventory.toStdString(), from, to,
                                     Date::today()};
    runWithProgress(*this, "Auto Calculate", [&](framework::RunProgress& progress) {
        return runAutoCalculate(*session(), layout_, request, yearCode_, period_, progress);
    });
    // The figures written show on their pages.
    session()->cursor(kAlias).refresh();
    for (const auto& [number, box] : boxes_) box->refresh();
}

ctextbox* StatisticsForm::statisticBox(int number) const {
    const auto it = boxes_.find(number);
    return it == boxes_.end() ? nullptr : it->second;
}

void StatisticsForm::integratefield(const QString& account) {
    const std::optional<int> number = statements::integratefield(layout_, account.toStdString());
    if (!number) return;
    ctextbox* box = statisticBox(*number);
    if (!box) return;
    const std::optional<Value> shown = box->value();
    const Decimal now = shown ? shown->asDecimal() : Decimal();
    box->setValue(Value::numeric(now + Decimal::fromInt(1)));
    box->writeValue();
}

bool StatisticsForm::focusNextPrevChild(bool next) {
    const auto* box = qobject_cast<ctextbox*>(focusWidget());
    const std::vector<StatisticsField>& fields = layout_.fields;
    for (size_t i = 0; box && i < fields.size(); ++i) {
        if (boxes_.at(fields[i].number) != box) continue;
        const size_t to = next ? (i + 1) % fields.size() : (i + fields.size() - 1) % fields.size();
        const int page = layout_.blocks[size_t(fields[to].block)].page;
        if (page == layout_.blocks[size_t(fields[i].block)].page) break;
        Pageframe1->setCurrentIndex(page - 1);
        boxes_.at(fields[to].number)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return cbaseform::focusNextPrevChild(next);
}

ctextbox* StatisticsForm::boxBeingTyped() const {
    auto* box = qobject_cast<ctextbox*>(focusWidget());
    if (!box || box == txtStart || box == txtEnd || !box->boundCursor()) return nullptr;
    const std::optional<Value> typed = box->value();
    const db::Cursor* fs000 = box->boundCursor();
    const std::string field = box->controlSource().section('.', 1).toStdString();
    return typed && *typed == fs000->value(field) ? nullptr : box;
}

bool StatisticsForm::QueryUnload() {
    ctextbox* box = boxBeingTyped();
    if (!box) return true;
    // Closing leaves the box: its value is written as leaving it would.
    // A number cut as it was typed is refused as leaving it would.
    if (!box->refuseCutEntry() && box->validate() && box->writeValue()) return true;
    return messages().messageBox(
               framework::getstring("DISCARDCHANGES_LOC"),
               framework::mb::kYesNo + framework::mb::kExclamation + framework::mb::kDefaultSecond,
               windowTitle()) == framework::mb::kAnswerYes;
}

frm_GENERIC::frm_GENERIC(const FormContext& context, QVariant* argument)
    : StatisticsForm(context, argument, standardLayout(), "frm_GENERIC") {}
frm_KIA::frm_KIA(const FormContext& context, QVariant* argument)
    : StatisticsForm(context, argument, kiaLayout(), "frm_KIA") {}
frm_MAZDA::frm_MAZDA(const FormContext& context, QVariant* argument)
    : StatisticsForm(context, argument, mazdaLayout(), "frm_MAZDA") {}
frm_SUZUKI::frm_SUZUKI(const FormContext& context, QVariant* argument)
    : StatisticsForm(context, argument, standardLayout(), "frm_SUZUKI") {}

void registerStatisticsForms(FormRegistry& registry) {
    registry.add<frm_GENERIC>(kGenericStatisticsForm);
    registry.add<frm_KIA>(kKiaStatisticsForm);
    registry.add<frm_MAZDA>(kMazdaStatisticsForm);
    registry.add<frm_SUZUKI>(kSuzukiStatisticsForm);
}

}  // namespace torq::statements::ui

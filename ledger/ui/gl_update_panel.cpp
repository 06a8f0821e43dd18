// The journal panel's controls and their wiring to the state machine.
#include "ledger/ui/gl_update_panel.h"

#include <QGridLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "ledger/gl_update_panel.h"
#include "ledger/journal_hosts.h"
#include "ledger/status_words.h"
#include "ledger/ui/entry_panel.h"
#include "ledger/ui/gl100_print.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "shell/ui/messageboxhalvex.h"

namespace torq::ledger::ui {

using framework::ui::ccheckbox;
using framework::ui::ccommandbutton;
using framework::ui::clabel;
using framework::ui::cspinner;
using framework::ui::ctextbox;
namespace mb = framework::mb;

namespace {

// The screen's side of the panel: its boxes, questions and previews.
class ScreenUi : public PanelUi {
  public:
    explicit ScreenUi(gl_update_panel& form) : form_(form) {}

    void show(const LedgerMessage& message) override {
        if (message.halvex) {
            shell::ui::MESSAGEBOXHALVEX::show(form_.context(), toQt(message.text), message.icon,
                                              toQt(message.title));
            return;
        }
        form_.messages().messageBox(toQt(message.text), mb::kOk + message.icon,
                                    toQt(message.title));
    }
    bool ask(const LedgerMessage& question) override {
        return form_.messages().messageBox(toQt(question.text),
                                           mb::kYesNo + question.icon + mb::kDefaultSecond,
                                           toQt(question.title)) == mb::kAnswerYes;
    }
    void preview(db::Session& session, const std::string& layout,
                 const std::string& detailAlias) override {
        previewListing(form_.context(), session, layout, detailAlias);
    }
    JournalPostingResult runPosting(
        const std::function<JournalPostingResult(framework::RunProgress&)>& post) override {
        return postUnderProgress(form_, post);
    }
    void openIntegration(const std::string& field) override {
        openIntegrationFile(form_.context(), field);
    }

  private:
    gl_update_panel& form_;
};

}  // namespace

struct gl_update_panel::State {
    State(const JournalHostConfig& c, JournalHost& h) : config(c), host(h) {}
    const JournalHostConfig& config;
    JournalHost& host;
    std::unique_ptr<ScreenUi> ui;
    std::unique_ptr<GlUpdatePanel> panel;
    bool syncing = false;

    clabel* dateLabel = nullptr;
    clabel* startLabel = nullptr;
    clabel* endLabel = nullptr;
    ctextbox* start = nullptr;
    ctextbox* end = nullptr;
    ccheckbox* editList = nullptr;
    ccheckbox* integrationList = nullptr;
    ccheckbox* updateSheet = nullptr;
    ccheckbox* history = nullptr;
    ccheckbox* summary = nullptr;
    ccheckbox* nonUpdated = nullptr;
    ccheckbox* deleteJournal = nullptr;
    ccheckbox* xls = nullptr;
    ccheckbox* pdf = nullptr;
    ccommandbutton* print = nullptr;
    ccommandbutton* secondChoice = nullptr;
    ccommandbutton* exit = nullptr;
    QWidget* panelBox = nullptr;
    ccheckbox* post = nullptr;
    cspinner* period = nullptr;
    clabel* periodLabel = nullptr;
    ccheckbox* previous = nullptr;
    ccheckbox* future = nullptr;
    std::vector<ccheckbox*> types;
    int pressed = 0;  // the first click's button

    std::vector<ccheckbox*> listBoxes() const {
        std::vector<ccheckbox*> boxes;
        for (ccheckbox* b :
             {editList, integrationList, updateSheet, history, summary, nonUpdated, deleteJournal})
            if (b) boxes.push_back(b);
        return boxes;
    }
};

gl_update_panel::gl_update_panel(const framework::ui::FormContext& context,
                                 const JournalHostConfig& config, JournalHost& host)
    : cbaseform(context), d_(std::make_unique<State>(config, host)) {
    setModalForm(true);
    lUseFormNumbers = false;
    setWindowTitle("Print Status");
    build();
}

gl_update_panel::~gl_update_panel() = default;

void gl_update_panel::build() {
    State& d = *d_;
    const JournalHostConfig& c = d.config;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new clabel("Control Panel", this));
    auto* name = new clabel(toQt(c.journalName), this);
    name->setObjectName("lblJournal");
    layout->addWidget(name);

    auto* selection = new QGridLayout;
    int row = 0;
    for (const TypeBox& t : c.typeBoxes) {
        auto* b = new ccheckbox(toQt(t.caption), this);
        b->setObjectName(toQt(t.control));
        b->setChecked(true);
        selection->addWidget(b, row++, 0, 1, 2, Qt::AlignLeft);
        d.types.push_back(b);
    }
    if (c.hasDates()) {
        d.dateLabel = new clabel(toQt(c.dateLabel), this);
        d.dateLabel->setObjectName("lblDate");
        selection->addWidget(d.dateLabel, row++, 0, 1, 2);
        d.startLabel = new clabel(toQt(c.startCaption), this);
        d.endLabel = new clabel(toQt(c.endCaption), this);
        d.start = new ctextbox(this);
        d.start->setObjectName("txtStart");
        d.end = new ctextbox(this);
        d.end->setObjectName("txtEnd");
        for (ctextbox* box : {d.start, d.end}) {
            box->setValueType(c.chequeNumbers ? Type::Character : Type::Date,
                              c.chequeNumbers ? 10 : 0);
            box->setCentury(true);
            // As wide as a date or a cheque number, whatever the dialog's width.
            box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QString(11, '0')) + 16);
        }
        selection->addWidget(d.startLabel, row, 0);
        selection->addWidget(d.start, row++, 1, Qt::AlignLeft);
        selection->addWidget(d.endLabel, row, 0);
        selection->addWidget(d.end, row++, 1, Qt::AlignLeft);
    }
    const auto box = [&](bool has, const char* objectName, const char* caption) -> ccheckbox* {
        if (!has) return nullptr;
        auto* b = new ccheckbox(caption, this);
        b->setObjectName(objectName);
        selection->addWidget(b, row++, 0, 1, 2, Qt::AlignLeft);
        return b;
    };
    d.editList = box(c.boxes.editList, "chkEditList", "Edit List");
    d.integrationList = box(c.boxes.integrationList, "chkGLUpdateIntegrationList",
                            "G/L Update Integration Confirmation");
    d.updateSheet = box(c.boxes.updateSheet, "chkUpdateSheet", "G/L Update Sheet");
    d.summary = box(c.boxes.summary, "chkSummary", "[Summary]");
    d.history = box(c.boxes.history, "chkHistory", "");
    // Without a caption of its own: its tool tip says what it does.
    if (d.history) {
        d.history->setToolTip("History: the documents of the date range, posted ones included");
        d.history->setAccessibleName("History");
    }
    d.nonUpdated = box(c.boxes.nonUpdated, "chkNonUpdated", "Non-Updated Invoices");
    if (c.boxes.deleteJournal) selection->addWidget(new clabel("Update Option:", this), row++, 0);
    d.deleteJournal = box(c.boxes.deleteJournal, "chkDeleteJournal", "Delete Journal from System");
    d.xls = box(true, "chkXLS", ".XLS File");
    d.pdf = box(true, "chkPDF", ".PDF File");
    d.xls->setEnabled(false);
    d.pdf->setEnabled(false);
    selection->setColumnStretch(1, 1);  // the boxes stand beside their captions
    layout->addLayout(selection);

    d.panelBox = new QWidget(this);
    d.panelBox->setObjectName("cntPanel");
    auto* panel = new QGridLayout(d.panelBox);
    d.post = new ccheckbox(toQt(c.postingCaption), d.panelBox);
    d.post->setObjectName(toQt(c.postingControl));
    auto* info1 = new clabel("General Ledger Update on:", d.panelBox);
    info1->setObjectName("InfoDesc1");
    auto* info2 = new clabel("Period:", d.panelBox);
    info2->setObjectName("InfoDesc2");
    d.period = new cspinner(d.panelBox);
    d.period->setObjectName("spn_period");
    d.period->setDecimals(0);
    d.period->setRange(1, 12);
    d.periodLabel = new clabel(QString(), d.panelBox);
    d.periodLabel->setObjectName("lbl_period");
    panel->addWidget(d.post, 0, 0, 1, 3, Qt::AlignLeft);
    panel->addWidget(info1, 1, 0, 1, 3);
    panel->addWidget(info2, 2, 0);
    panel->addWidget(d.period, 2, 1);
    panel->addWidget(d.periodLabel, 2, 2);
    panel->setColumnStretch(2, 1);  // the spinner keeps its width, the label takes the rest
    if (c.periodNotApplicable) d.period->hide();
    if (c.years != YearBoxes::None) {
        d.previous = new ccheckbox("PREVIOUS FISCAL YEAR", d.panelBox);
        d.previous->setObjectName("chkPreviousYear");
        panel->addWidget(d.previous, 3, 0, 1, 3, Qt::AlignLeft);
    }
    if (c.years == YearBoxes::PreviousAndFuture) {
        d.future = new ccheckbox("FUTURE FISCAL YEAR", d.panelBox);
        d.future->setObjectName("chkFutureYear");
        panel->addWidget(d.future, 4, 0, 1, 3, Qt::AlignLeft);
    }
    d.panelBox->hide();
    layout->addWidget(d.panelBox);

    auto* instruction = new ctextbox(this);
    instruction->setObjectName("txtInstruction");
    instruction->setText(
        "Check off the appropriate boxes for the items you wish to clear and/or update");
    instruction->setCursorPosition(0);
    instruction->setEnabled(false);
    instruction->setAccessibleName("Instruction");
    // Wide enough to show the whole line: the dialog takes its width; the
    // check boxes above keep theirs (aligned left, not stretched to it).
    const QMargins margins = instruction->textMargins() + instruction->contentsMargins();
    instruction->setMinimumWidth(
        instruction->fontMetrics().horizontalAdvance(instruction->text()) + margins.left() +
        margins.right() + 2 * instruction->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
    layout->addWidget(instruction);

    auto* buttons = new QGridLayout;
    d.print =
        new ccommandbutton(toQt(c.firstCaptions.empty() ? "Preview" : c.firstCaptions[0]), this);
    d.print->setObjectName("cmdPrint");
    buttons->addWidget(d.print, 0, 0);
    if (c.firstCaptions.size() > 1) {
        d.secondChoice = new ccommandbutton(toQt(c.firstCaptions[1]), this);
        d.secondChoice->setObjectName("cmdPrint2");
        buttons->addWidget(d.secondChoice, 0, 1);
    }
    d.exit = new ccommandbutton("Cancel", this);
    d.exit->setObjectName("cmdExit");
    buttons->addWidget(d.exit, 0, 2);
    layout->addLayout(buttons);

    connect(d.print, &QPushButton::clicked, this, [this] { clickPrint(0); });
    if (d.secondChoice)
        connect(d.secondChoice, &QPushButton::clicked, this, [this] { clickPrint(1); });
    connect(d.exit, &QPushButton::clicked, this, [this] {
        // Cancelled after its listing, the screen says that it posted nothing.
        const bool listed = d_->panel && d_->panel->stage() == GlUpdatePanel::Stage::Panel;
        if (d_->panel) d_->panel->cancel();
        if (listed) note(QStringLiteral("Nothing posted."));
        release();
    });
    if (d.start) {
        connect(d.start, &QLineEdit::editingFinished, this, &gl_update_panel::leaveStart);
        connect(d.end, &QLineEdit::editingFinished, this, &gl_update_panel::leaveEnd);
    }
    const auto exclusive = [this](ccheckbox* ticked, ccheckbox* other) {
        if (!ticked || !other) return;
        connect(ticked, &QCheckBox::toggled, this, [this, other](bool on) {
            if (on && !d_->syncing) other->setChecked(false);
        });
    };
    if (c.summaryAfterListing && d.summary && d.updateSheet) {
        // Ticking "[Summary]" ticks the sheet; unticking the sheet unticks it.
        connect(d.summary, &QCheckBox::toggled, this, [this](bool on) {
            if (on) d_->updateSheet->setChecked(true);
        });
        connect(d.updateSheet, &QCheckBox::toggled, this, [this](bool on) {
            if (!on) d_->summary->setChecked(false);
        });
    }
    exclusive(d.editList, d.integrationList);
    exclusive(d.integrationList, d.editList);
    exclusive(d.previous, d.future);
    exclusive(d.future, d.previous);
    connect(d.period, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!d_->syncing) changePeriod();
    });
    for (ccheckbox* yearBox : {d.previous, d.future})
        if (yearBox)
            connect(yearBox, &QCheckBox::toggled, this, [this] {
                if (!d_->syncing) changePeriod();
            });
}

bool gl_update_panel::Init() {
    if (!cbaseform::Init()) return false;
    State& d = *d_;
    db::Session* db = session();
    if (!db) return false;
    db->setDeleted(true);
    PanelCompany company;
    if (app()) {
        const framework::AppGlobals& g = app()->globals();
        company.code = toStd(g.gcdealercode);
        company.name = toStd(g.gcdealername.trimmed());
        company.address = toStd(g.gcaddress.trimmed());
        company.country = toStd(g.gccountry.trimmed());
        company.dealerType = toStd(g.gcdealertype);
        company.userId = toStd(g.gcid.trimmed());
        company.accessOptions = toStd(g.gcaccessoptions);
        company.vehicleInventory = toStd(g.gcvehicleinventory);
    }
    setWindowTitle(toQt(company.name));
    d.ui = std::make_unique<ScreenUi>(*this);
    d.panel = std::make_unique<GlUpdatePanel>(*db, d.config, d.host, *d.ui, company);
    d.syncing = true;
    d.period->setValue(d.panel->period());
    if (d.start && !d.config.chequeNumbers) {
        if (!d.panel->start().isEmpty()) d.start->setValue(Value::date(d.panel->start()));
        if (!d.panel->end().isEmpty()) d.end->setValue(Value::date(d.panel->end()));
    }
    d.syncing = false;
    d.periodLabel->setCaption(toQt(d.panel->periodLabel()));
    return true;
}

GlUpdatePanel& gl_update_panel::panel() const {
    return *d_->panel;
}

void gl_update_panel::sayOutOfOrder(ctextbox* box, const QString& typed, const std::string& caption,
                                    const char* relation, const std::string& otherCaption,
                                    const QString& other) {
    messages().fieldNotice(
        box,
        QStringLiteral("%1 %2 is %3 %4 %5: type %1 again.")
            .arg(toQt(caption), typed, QString::fromLatin1(relation), toQt(otherCaption), other),
        framework::ui::kRefusalNoticeMilliseconds);
}

void gl_update_panel::leaveStart() {
    State& d = *d_;
    if (d.config.chequeNumbers) return;
    d.panel->setStart(boxDate(d.start));
    d.panel->setEnd(boxDate(d.end));
    const QString typed = d.start->text().trimmed();
    if (!d.panel->leaveStart()) {
        d.start->setValue(Value::date(Date()));
        sayOutOfOrder(d.start, typed, d.config.startCaption, "after", d.config.endCaption,
                      d.end->text().trimmed());
        d.start->setFocus();
    }
}

void gl_update_panel::leaveEnd() {
    State& d = *d_;
    if (d.config.chequeNumbers) return;
    d.panel->setStart(boxDate(d.start));
    d.panel->setEnd(boxDate(d.end));
    const QString typed = d.end->text().trimmed();
    if (!d.panel->leaveEnd()) {
        d.end->setValue(Value::date(Date()));
        sayOutOfOrder(d.end, typed, d.config.endCaption, "before", d.config.startCaption,
                      d.start->text().trimmed());
        d.end->setFocus();
    }
}

void gl_update_panel::readSelection() {
    State& d = *d_;
    GlUpdatePanel& p = *d.panel;
    if (d.start && !d.config.chequeNumbers) {
        p.setStart(boxDate(d.start));
        p.setEnd(boxDate(d.end));
    }
    const auto ticked = [](const ccheckbox* b) { return b && b->isChecked(); };
    p.setEditList(ticked(d.editList));
    p.setIntegrationList(ticked(d.integrationList));
    p.setUpdateSheet(ticked(d.updateSheet));
    p.setHistory(ticked(d.history));
    p.setSummary(ticked(d.summary));
    p.setNonUpdated(ticked(d.nonUpdated));
    p.setDeleteJournal(ticked(d.deleteJournal));
    for (size_t t = 0; t < d.types.size(); ++t) p.setType(t, ticked(d.types[t]));
    p.setUpdateJournal(ticked(d.post));
    p.setPeriod(static_cast<int>(d.period->value()));
    p.setPreviousYear(ticked(d.previous));
    p.setFutureYear(ticked(d.future));
}

void gl_update_panel::changePeriod() {
    State& d = *d_;
    d.panel->setPeriod(static_cast<int>(d.period->value()));
    d.panel->setPreviousYear(d.previous && d.previous->isChecked());
    d.panel->setFutureYear(d.future && d.future->isChecked());
    d.periodLabel->setCaption(toQt(d.panel->periodLabel()));
}

bool gl_update_panel::typedDatesAreDates() {
    State& d = *d_;
    if (!d.start || d.config.chequeNumbers) return true;
    for (ctextbox* box : {d.start, d.end}) {
        if (box->value()) continue;
        box->refuse(box->refusalReason());
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void gl_update_panel::sayDatesWanted() {
    State& d = *d_;
    if (!d.start) return;
    ctextbox* empty = boxDate(d.start).isEmpty() ? d.start : d.end;
    const QString start = toQt(d.config.startCaption), end = toQt(d.config.endCaption);
    messages().fieldNotice(empty,
                           d.config.eitherDate
                               ? QStringLiteral("Type a date in %1 or %2.").arg(start, end)
                               : QStringLiteral("Type both dates, %1 and %2.").arg(start, end),
                           framework::ui::kRefusalNoticeMilliseconds);
    empty->setFocus(Qt::OtherFocusReason);
}

void gl_update_panel::clickPrint(int choice) {
    State& d = *d_;
    if (!typedDatesAreDates()) return;
    // What the journal's last run said does not stand under this one.
    dropEarlierNote();
    readSelection();
    if (d.panel->stage() == GlUpdatePanel::Stage::Selection) {
        d.pressed = choice;
        d.panel->firstClick(choice);
        if (d.panel->datesWanted())
            sayDatesWanted();
        else if (d.panel->stage() == GlUpdatePanel::Stage::Selection && d.panel->nothingListed())
            messages().messageBox(QStringLiteral("Nothing to list"), mb::kOk + mb::kInformation,
                                  windowTitle());
    } else
        d.panel->secondClick();
    showStage();
}

void gl_update_panel::takeMainButton(std::function<void()> click) {
    QObject::disconnect(d_->print, &QPushButton::clicked, this, nullptr);
    connect(d_->print, &QPushButton::clicked, this, std::move(click));
}

QString gl_update_panel::postedNote(const JournalPostingResult& posted) const {
    return toQt(postedJournalText(posted));
}

void gl_update_panel::showStage() {
    State& d = *d_;
    switch (d.panel->stage()) {
        case GlUpdatePanel::Stage::Selection:
            return;
        case GlUpdatePanel::Stage::Closed:
            // What the posting did stays in the status bar once the screen is gone.
            if (const auto& posted = d.panel->lastPosting())
                note(postedNote(*posted));
            else if (d.panel->updateJournal() && d.panel->ran(PanelStep::LockTest))
                note(QStringLiteral("Nothing posted."));
            {
                // The sheet alone is a proof: say so, and how the posting is reached.
                const QString first = d.print->text().remove(QLatin1Char('&'));
                release();
                // The release clears the status bar; the word comes after it.
                if (d.panel->nothingListed() && context().host)
                    context().host->setStatusText(QStringLiteral("Nothing to list"));
                else if (d.panel->sheetAlone() && context().host)
                    context().host->setStatusText(
                        QStringLiteral("G/L Update Sheet shown; nothing was posted. To post, press "
                                       "%1 with \"G/L Update Sheet\" unticked: the panel then "
                                       "offers Update Journal.")
                            .arg(first));
            }
            return;
        case GlUpdatePanel::Stage::Panel:
            break;
    }
    if (d.panelBox->isVisible()) return;
    // The register goes on to its update stage also when it listed nothing.
    if (d.panel->nothingListed() && context().host)
        context().host->setStatusText(QStringLiteral("Nothing to list"));
    for (ctextbox* box : {d.start, d.end})
        if (box) box->setReadOnly(true);
    for (ccheckbox* box : d.listBoxes())
        if (box != d.summary || !d.config.summaryAfterListing) box->setEnabled(false);
    // A screen with type boxes shows the posting options in their place.
    for (ccheckbox* box : d.types) box->hide();
    if (!d.types.empty() && d.nonUpdated) d.nonUpdated->hide();
    ccommandbutton* ok = d.print;
    if (d.secondChoice && d.pressed == 1) {
        d.print->hide();
        ok = d.secondChoice;
    } else if (d.secondChoice) {
        d.secondChoice->hide();
    }
    d.panelBox->show();
    d.periodLabel->setCaption(toQt(d.panel->periodLabel()));
    ok->setText("OK");
    d.exit->setFocus();
    if (!d.types.empty()) adjustSize();  // the posting options took the type boxes' place
}

}  // namespace torq::ledger::ui

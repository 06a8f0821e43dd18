// The follow-up letter screen.
#include "marketing/ui/frm_letter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "marketing/followup_letter_run.h"
#include "marketing/followup_run_list.h"
#include "marketing/letter_rows.h"
#include "marketing/ui/followup_runs.h"
#include "marketing/ui/letters.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/browse.h"
#include "shell/fmt_date.h"
#include "shell/screen_registry.h"

namespace torq::marketing::ui {

namespace mb = framework::mb;

namespace {

// ask() puts this behind each of the three questions; the leading line break sets it on a line of
// its own.
constexpr const char* kNote = "\n[ NOTE: LETTERS WILL BE ERASED AND CAN'T BE RE-PRINTED ]";
constexpr const char* kJournalQuestion =
    "DO YOU WISH TO CREATE JOURNALS FOR THE PRINTED LETTERS?";
constexpr const char* kLabelQuestion = "DO YOU WISH TO CREATE LABELS FOR THE PRINTED LETTERS?";
constexpr const char* kExportQuestion =
    "DO YOU WISH TO CREATE EXPORT FILE FOR THE PRINTED LETTERS?";
constexpr const char* kAdministratorOnly =
    "Only SUPERVISOR may re-calculate the next due dates or apply the company filters.";

}  // namespace

namespace le2setup {

// The argument comes either as the bare letter type or as a list of type and customer number. With
// "2C" alone, lcvin keeps its 17 blanks and the run takes all customers; with a list whose second
// text is "ABC", lcvin becomes "ABC" padded to 17 characters and oneCustomer() turns true.
frmLetter::frmLetter(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context), lcvin(17, ' ') {
    setModalForm(true);
    lAutoCenter = true;
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    QVariant type;
    if (argument && argument->isValid()) {
        // A bare value is wrapped in a one-element list, so both forms are read by the same lines
        // below.
        const QVariantList values = argument->typeId() == QMetaType::QVariantList
                                        ? argument->toList()
                                        : QVariantList{*argument};
        if (!values.isEmpty()) type = values[0];
        if (values.size() > 1 && values[1].typeId() == QMetaType::QString &&
            !values[1].toString().trimmed().isEmpty())
            lcvin = utf8::padRight(values[1].toString().toStdString(), 17);
    }
    // A type that is not a text goes in as an empty string with the flag false, so the lookup can
    // tell a missing type from a blank one. The type and code it answers with are kept, and Init()
    // and cmdOK_Click() decide by them.
    const bool isText = type.typeId() == QMetaType::QString;
    const FollowUpLetterType t =
        followUpLetterType(isText ? type.toString().toStdString() : std::string(), isText);
    rptlettertype = t.type;
    rptlettercode = t.code;

    auto* root = new QVBoxLayout(this);
    Label5 = new QLabel(t.heading.empty() ? QStringLiteral("{Options}") : toQt(t.heading));
    Label5->setObjectName("Label5");
    QFont bold = Label5->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    Label5->setFont(bold);
    root->addWidget(Label5);

    auto* dates = new QGroupBox;
    auto* grid = new QGridLayout(dates);
    Label6 = new QLabel(QStringLiteral("Processing Dates of {Letters}"));
    grid->addWidget(Label6, 0, 0, 1, 4);
    txtDate1 = new QLineEdit;
    txtDate1->setObjectName("txtDate1");
    txtDate2 = new QLineEdit;
    txtDate2->setObjectName("txtDate2");
    auto* fromLabel = new QLabel(QStringLiteral("&From"));
    fromLabel->setBuddy(txtDate1);
    auto* toLabel = new QLabel(QStringLiteral("&To"));
    toLabel->setBuddy(txtDate2);
    grid->addWidget(fromLabel, 1, 0);
    grid->addWidget(txtDate1, 1, 1);
    grid->addWidget(toLabel, 1, 2);
    grid->addWidget(txtDate2, 1, 3);
    cmbSort = new QComboBox;
    cmbSort->setObjectName("cmbSort");
    // order() compares these captions word for word, so a caption changed here must be changed
    // there too, or the item falls back to sort order 1.
    cmbSort->addItems({QStringLiteral("V.I.N."), QStringLiteral("Last Name"),
                       QStringLiteral("Postal Code")});
    auto* sortLabel = new QLabel(QStringLiteral("&Sort By"));
    sortLabel->setBuddy(cmbSort);
    // The labels keep their whole caption however the grid shares its width,
    // in whatever font they are shown, with room after it: a glyph's smoothed
    // edge passes its advance ("To" showed as "Tc").
    for (QLabel* l : {fromLabel, toLabel, sortLabel}) {
        l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        l->setContentsMargins(0, 0, std::max(2, l->fontMetrics().horizontalAdvance(' ') / 2), 0);
    }
    grid->addWidget(sortLabel, 2, 0);
    grid->addWidget(cmbSort, 2, 1, 1, 3);
    lblComment1 = new QLabel(QStringLiteral("POTENTIAL LOST {DATES}:"));
    lblComment1->setObjectName("lblComment1");
    lblComment2 = new QLabel(QStringLiteral("COMMENTS:"));
    lblComment2->setObjectName("lblComment2");
    grid->addWidget(lblComment1, 3, 0, 1, 2);
    grid->addWidget(lblComment2, 3, 2, 1, 2);
    root->addWidget(dates);

    auto* options = new QGroupBox;
    auto* optionRows = new QGridLayout(options);
    rptOptions = new QLabel(QStringLiteral("Option: Printed Letters to Include:"));
    optionRows->addWidget(rptOptions, 0, 0, 1, 2);
    chkRePrint = new QCheckBox(QStringLiteral("Re-Print Previously Updated Letters?"));
    chkRePrint->setObjectName("chkRePrint");
    cmbDays = new QComboBox;
    cmbDays->setObjectName("cmbDays");
    // The chosen text itself, such as "+7 DAYS", is handed to the letter run as its days argument,
    // so these captions are input to the run and not only display.
    cmbDays->addItems({QStringLiteral("+0 DAYS"), QStringLiteral("+7 DAYS"),
                       QStringLiteral("+14 DAYS"), QStringLiteral("+21 DAYS"),
                       QStringLiteral("+28 DAYS")});
    optionRows->addWidget(chkRePrint, 1, 0);
    optionRows->addWidget(cmbDays, 1, 1);
    root->addWidget(options);

    auto* panel = new QGroupBox(QStringLiteral("Control Panel"));
    auto* panelRows = new QVBoxLayout(panel);
    auto* text1 = new QLabel(
        QStringLiteral("Check off the appropriate boxes for the items you wish to execute"));
    text1->setObjectName("Text1");
    panelRows->addWidget(text1);
    auto* boxes = new QGridLayout;
    chkJournal = new QCheckBox(QStringLiteral("Journals?"));
    chkJournal->setObjectName("chkJournal");
    // Only journals start ticked. A tick alone creates nothing: cmdOK_Click() still asks about
    // each ticked item after the letters have been made.
    chkJournal->setChecked(true);
    chkLabel = new QCheckBox(QStringLiteral("Labels?"));
    chkLabel->setObjectName("chkLabel");
    chkExportFile = new QCheckBox(QStringLiteral("Create EXPORT File for Printing"));
    chkExportFile->setObjectName("chkExportFile");
    chkEmail = new QCheckBox(QStringLiteral("E-Mail?"));
    chkEmail->setObjectName("chkEmail");
    boxes->addWidget(chkJournal, 0, 0);
    boxes->addWidget(chkLabel, 0, 1);
    boxes->addWidget(chkExportFile, 1, 0);
    boxes->addWidget(chkEmail, 1, 1);
    panelRows->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName("cmdCancel");
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    panelRows->addLayout(buttons);
    root->addWidget(panel);

    administrator = new QGroupBox;
    administrator->setObjectName("administrator");
    auto* adminRows = new QVBoxLayout(administrator);
    chkReCalculate1 = new QCheckBox(QStringLiteral("Re-Calculate Next Due Date for ACTIVE Customers?"));
    chkReCalculate1->setObjectName("chkReCalculate1");
    chkReCalculate1X = new QCheckBox(QStringLiteral("Re-Calculate ALL Customers?"));
    chkReCalculate1X->setObjectName("chkReCalculate1X");
    chkReCalculate2 = new QCheckBox(QStringLiteral(
        "Re-Calculate Next Due Date for NON-ACTIVE Customers: Deletion Code='END'?"));
    chkReCalculate2->setObjectName("chkReCalculate2");
    chkReCalculate3 =
        new QCheckBox(QStringLiteral("Re-Calculate and/or Apply Company Filters to 'ACTIVE' Customers?"));
    chkReCalculate3->setObjectName("chkReCalculate3");
    // The connection is to clicked and not to toggled because administratorBox() unticks the box
    // in code. setChecked() emits toggled but never clicked, so the handler does not call itself.
    for (QCheckBox* box : {chkReCalculate1, chkReCalculate1X, chkReCalculate2, chkReCalculate3}) {
        adminRows->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, box] { administratorBox(box); });
    }
    root->addWidget(administrator);

    // Tab goes from the export box to OK and Cancel; the e-mail, re-print
    // and days controls and the administrator's boxes come after them.
    setTabOrder(txtDate1, txtDate2);
    setTabOrder(txtDate2, cmbSort);
    setTabOrder(cmbSort, chkJournal);
    setTabOrder(chkJournal, chkLabel);
    setTabOrder(chkLabel, chkExportFile);
    setTabOrder(chkExportFile, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, chkEmail);
    setTabOrder(chkEmail, chkRePrint);
    setTabOrder(chkRePrint, cmbDays);
    setTabOrder(cmbDays, chkReCalculate1);
    setTabOrder(chkReCalculate1, chkReCalculate1X);
    setTabOrder(chkReCalculate1X, chkReCalculate2);
    setTabOrder(chkReCalculate2, chkReCalculate3);

    // A date left is shown as the screen shows dates; a text that is no
    // date says why at the box (and OK refuses it).
    for (QLineEdit* box : {txtDate1, txtDate2})
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            // typedDate() has three results here. A readable date is written back in the screen's
            // format, a blank box gives an engaged optional with an empty date and is left alone,
            // and unreadable text gives nullopt and the notice.
            QString why;
            if (const std::optional<Date> d = typedDate(box, why); d && !d->isEmpty())
                box->setText(dateText(*d));
            else if (!d)
                messages().fieldNotice(box, why, framework::ui::kRefusalNoticeMilliseconds);
            if (rptlettertype == "2C") refreshComment();
        });
    // cmdOK_Click() answers false when the run was refused or cancelled, and the screen then stays
    // open with its entries for another try.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (cmdOK_Click()) release();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });

    // The letter type decides what can be changed. Date boxes disabled here are also passed over
    // by the check of typed dates in cmdOK_Click(); the re-print box and its days share one
    // switch.
    const bool disabled = t.datesDisabled;
    txtDate1->setEnabled(!disabled);
    txtDate2->setEnabled(!disabled);
    chkRePrint->setEnabled(!t.reprintDisabled);
    cmbDays->setEnabled(!t.reprintDisabled);
    // Both lines stay hidden until refreshComment() fills and shows them, which happens for type
    // "2C" only.
    lblComment1->setVisible(false);
    lblComment2->setVisible(false);
}

bool frmLetter::oneCustomer() const {
    return !utf8::trim(lcvin).empty();
}

// Without an application and a session the screen refuses to open, since the date formatting below
// reads the session's settings. The type is looked up again for its two date codes, and both are
// worked out from the same `today`, so From and To cannot straddle midnight.
bool frmLetter::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = app()->globals();
    setWindowTitle(g.gcdealername.trimmed());
    const FollowUpLetterType t = followUpLetterType(rptlettertype);
    const Date today = Date::today();
    txtDate1->setText(dateText(shell::fmt_date(t.fromCode, today)));
    txtDate2->setText(dateText(shell::fmt_date(t.toCode, today)));
    if (rptlettertype == "2C") refreshComment();
    // Hiding the band is only the first barrier: administratorBox() checks the user again before
    // it starts anything.
    administrator->setVisible(framework::isSupervisor(g.gcid));
    return true;
}

// For one customer the OK run is called directly and its true or false is dropped; the caller gets
// the number of letters recorded instead. A run that is refused, cancelled or ends without
// recording gives 0, because recorded_ starts at 0 and is set only after the recording.
int frmLetter::exec() {
    if (!oneCustomer()) return cbaseform::exec();
    cmdOK_Click();
    setRetVal(QVariant(recorded_));
    return QDialog::Accepted;
}

// Reads the session's settings without testing for a session, so it may be called only once Init()
// has found one. The same holds for typedDate() and dateOf().
QString frmLetter::dateText(Date date) {
    return framework::ui::dateEntryText(date, session()->settings().dateFormat, true);
}

std::optional<Date> frmLetter::typedDate(const QLineEdit* box, QString& why) {
    const QString text = box->text().trimmed();
    if (text.isEmpty()) return Date();
    const framework::ui::DateEntry entry =
        framework::ui::readDateEntry(text, session()->settings().dateFormat);
    if (entry.date) return entry.date;
    // The reader's reason names the typed text already.
    why = entry.reason.isEmpty() ? QStringLiteral("\"%1\" is not a date.").arg(text) : entry.reason;
    return std::nullopt;
}

// Unlike typedDate(), this turns unreadable text into the empty date, just like a blank box. A
// caller that must tell the two apart has to call typedDate() first, as cmdOK_Click() does.
Date frmLetter::dateOf(const QLineEdit* box) {
    const QString text = box->text().trimmed();
    if (text.isEmpty()) return Date();
    return framework::ui::readDateEntry(text, session()->settings().dateFormat)
        .date.value_or(Date());
}

// The wording comes from potentialLostLine(); the callback lends it this screen's date format. A
// date that cannot be read counts as empty here.
void frmLetter::refreshComment() {
    const Date from = dateOf(txtDate1), to = dateOf(txtDate2);
    lblComment2->setText(
        toQt(potentialLostLine(from, to, [this](Date d) { return dateText(d).toStdString(); })));
    lblComment1->setVisible(true);
    lblComment2->setVisible(true);
}

int frmLetter::order() const {
    const QString item = cmbSort->currentText();
    if (item == QStringLiteral("Last Name")) return 2;
    if (item == QStringLiteral("Postal Code")) return 3;
    // "V.I.N." has no test of its own: it and an empty selection both end here.
    return 1;
}

// Only a Yes counts as agreement. The second button, No, is the default, so pressing Enter without
// reading does not agree to a step that makes the letters impossible to print again.
bool frmLetter::ask(const char* question) {
    return messages().messageBox(QString::fromLatin1(question) + QString::fromLatin1(kNote),
                                 mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                 QStringLiteral("Warning")) == mb::kAnswerYes;
}

// The four boxes work as push buttons: the tick is taken back at once and the click starts a run.
// The screen closes only when the started run hands back a result; an empty optional leaves it
// open.
void frmLetter::administratorBox(QCheckBox* box) {
    box->setChecked(false);
    if (oneCustomer() || !app()) return;
    // The band shows for SUPERVISOR alone, and the runs ask again.
    if (!framework::isSupervisor(app()->globals().gcid)) {
        messages().messageBox(QString::fromLatin1(kAdministratorOnly), mb::kExclamation,
                              QStringLiteral("Warning"));
        return;
    }
    bool ran = false;
    if (box == chkReCalculate3) {
        ran = startCompanyFilters(*this).has_value();
    } else {
        // The two flags pick the mode, with All tested first. chkReCalculate1 matches neither, so
        // both stay false and the mode is Active. They are reset after the call and so are true
        // only while the run is going on.
        llrecalculatex = box == chkReCalculate1X;
        llrecalculate = box == chkReCalculate2;
        const RecalculationMode mode = llrecalculatex  ? RecalculationMode::All
                                       : llrecalculate ? RecalculationMode::Ended
                                                       : RecalculationMode::Active;
        ran = startRecalculation(*this, mode).has_value();
        llrecalculatex = llrecalculate = false;
    }
    if (ran) release();
}

// The steps go from harmless to lasting: check the dates, take the lock, make and count the
// letters, ask the questions, and only then queue, record and write files. Each early return lies
// before the queueing, so leaving by one of them records nothing. Keep new questions or checks
// above that point.
bool frmLetter::cmdOK_Click() {
    if (!session() || !app()) return false;
    // A window that is no window would take every due customer.
    for (QLineEdit* box : {txtDate1, txtDate2}) {
        QString why;
        // A disabled box is passed over, since the user could not correct it. A blank box passes
        // too, because typedDate() returns an empty date for it and not nullopt, so a window may
        // be open at either end.
        if (box->isEnabled() && !typedDate(box, why)) {
            messages().messageBox(why, mb::kExclamation, windowTitle());
            box->setFocus();
            return false;
        }
    }
    // The order is tested only when both ends are filled in. From equal to To is allowed and gives
    // a window of one day.
    const Date from = dateOf(txtDate1), to = dateOf(txtDate2);
    // Both leave the screen as it is; the status bar says why nothing ran.
    if (!from.isEmpty() && !to.isEmpty() && to < from) {
        note(QStringLiteral("'From' is after 'To': no letter was made."));
        return false;
    }
    // "***" is the code of a type without a letter run. It is turned away before the lock is taken
    // and the export rows are cleared, so the rows of an earlier run stay as they are.
    if (rptlettercode == "***") {
        note(QStringLiteral("Follow-Up Letters: this type has no letter run; nothing was done."));
        return false;
    }
    const framework::AppGlobals& g = app()->globals();
    const std::string company(utf8::trim(g.gcdealercode.toStdString()));
    const std::string user(utf8::trim(g.gcid.toStdString()));
    db::Session& data = *session();
    // Zeroed before the run begins, so every return from here to the recording reports no letters.
    recorded_ = 0;

    // The optional lets the lock be made inside the try block and still live until this method
    // returns, so it covers the questions, the recording and the export files. When another run
    // holds the company, the constructor throws LetterRunBusy and nothing has been touched yet.
    std::optional<LetterRunLock> lock;
    try {
        lock.emplace(data, company);
    } catch (const LetterRunBusy& e) {
        messages().messageBox(QString::fromLatin1(e.what()), mb::kExclamation,
                              QStringLiteral("Warning"));
        return false;
    }
    // Done only under the lock, since another run of this company could still be using the rows.
    // Rows left from an earlier run would otherwise be counted by letterExportRows() below and
    // written to the export file.
    clearLetterExports(data, company);
    createSpecial(data);
    // Closes the kSpecial cursor on each way out, exceptions included. The isOpen() test is needed
    // because the normal path closes it itself after le100(). Being declared after the lock, this
    // guard is destroyed before it, so the cursor is closed while the lock is still held.
    struct CloseSpecial {
        db::Session& session;
        ~CloseSpecial() {
            if (session.isOpen(kSpecial)) session.close(kSpecial);
        }
    } closeSpecial{data};

    LetterArguments a;
    a.letterType = 1;
    a.order = order();
    a.from = from;
    a.to = to;
    a.customer = lcvin;
    // An appointment run over all customers makes two further kinds of letters first. The copies
    // are taken before a's re-print, days, e-mail and export settings are filled in, so these runs
    // keep the defaults of LetterArguments for them; moving the assignments below above this loop
    // would change that.
    if (rptlettercode == "APP" && !oneCustomer())
        for (const char* code : {"DOB", "ANN"}) {
            LetterArguments yearly = a;
            yearly.code = code;
            yearly.customer = std::string(17, ' ');
            yearly.output = "DISPLAY";
            le200(*this, yearly);
        }
    a.code = rptlettercode;
    a.reprint = chkRePrint->isChecked();
    a.days = cmbDays->currentText().toStdString();
    a.email = chkEmail->isChecked();
    a.output = "PREVIEW";
    a.exportRows = true;
    bool cancelled = false;
    // The result names the work table of the e-mail letters. An empty name means there is none,
    // and the steps below that count, drop or queue the table test for that first.
    const std::string workTable = le100(*this, a, &cancelled);
    if (cancelled) {
        note(QStringLiteral("Cancelled: no letter was recorded."));
        return false;
    }
    data.close(kSpecial);
    // Where the letters went, as the status says: in a run over all
    // customers with the company's e-mail letters on, a customer with an
    // e-mail address is not printed, the letter goes to the work table and
    // from there to the company's queue only when the run is recorded; every
    // other letter is printed. The E-Mail box also keeps the letters of the
    // customers with an address for the e-mail export file.
    const long long made = std::max(0LL, letterExportRows(data, company, false) - 1);
    // One export row is not counted as a letter. With 13 rows and 5 letters in the work table,
    // `made` is 12 and `printed` is 7. Both are held at 0 or above, so a run without rows does not
    // report -1.
    const long long toQueue = workTable.empty() ? 0 : workTableCount(data);
    const long long printed = std::max(0LL, made - toQueue);
    const long long emailExport = a.email ? letterExportRows(data, company, true) : 0;
    // Shared by the three endings that record nothing; it adds no text when there were no e-mail
    // letters.
    const auto dropped = [&] {
        return toQueue == 0 ? QString()
                            : QStringLiteral(" E-mail letters: %1, not sent (dropped).")
                                  .arg(framework::RunProgress::count(toQueue));
    };
    if (a.reprint) {
        // A re-print records nothing; its e-mail letters are not sent.
        if (!workTable.empty()) dropWorkTable(data);
        note(QStringLiteral("Letters re-printed: %1; nothing was recorded.")
                 .arg(framework::RunProgress::count(printed)) +
             dropped());
        // recorded_ is still 0, but the run did its work, so the screen closes.
        return true;
    }

    // The && keeps a question from showing for an unticked box. Each answer stands alone: No to
    // journals and Yes to labels still records the run, with labels only.
    const bool journal = chkJournal->isChecked() && ask(kJournalQuestion);
    const bool labels = chkLabel->isChecked() && ask(kLabelQuestion);
    const bool exportFile = chkExportFile->isChecked() && ask(kExportQuestion);
    // With every item unticked or declined there is nothing to record. The e-mail letters go to
    // the queue only with a recorded run, so their work table is dropped.
    if (!journal && !labels && !exportFile) {
        if (!workTable.empty()) dropWorkTable(data);
        note(QStringLiteral("Letters printed: %1; nothing was recorded.")
                 .arg(framework::RunProgress::count(printed)) +
             dropped());
        return true;
    }

    // The export files the run will write, and whether an existing one of
    // today's may be replaced: asked before anything is recorded, since the
    // recorded letters cannot be printed again and live on only in the file.
    const Date today = dueDateSettings(g).today;
    std::vector<std::pair<std::filesystem::path, bool>> exports;  // path, e-mail
    if (exportFile) {
        for (bool email : {false, true}) {
            // The first pass is the file of the printed letters, the second the e-mail file, which
            // is left out unless its box is ticked and it has rows. `exports` therefore ends with
            // one or two entries, the e-mail one last.
            if (email && (!chkEmail->isChecked() || letterExportRows(data, company, true) == 0))
                continue;
            const std::filesystem::path path =
                letterExportPath(data, company, rptlettercode, email, today);
            const QString shown = QString::fromStdString(path.string());
            if (QFileInfo::exists(shown) &&
                messages().messageBox("REPLACE THE EXISTING FILE?\n  FILE: " + shown,
                                      mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                      "Warning") != mb::kAnswerYes) {
                // Keeping either existing file gives up the whole recording, journals and labels
                // included, even if the other file could have been written.
                if (!workTable.empty()) dropWorkTable(data);
                note(QStringLiteral("Letters printed: %1; nothing was recorded: the existing "
                                    "export file %2 was kept.")
                         .arg(framework::RunProgress::count(printed),
                              QString::fromStdString(path.filename().string())) +
                     dropped());
                return true;
            }
            exports.push_back({path, email});
        }
    }

    // From here on the run leaves lasting results, and no path below returns early.
    long long queued = 0;
    if (!workTable.empty()) {
        queued = queueWorkTable(data, company, user);
        writeLetterQueueFile(data, company);
    }
    FollowUpRecording r;
    r.settings = dueDateSettings(g);
    r.user = user;
    r.journal = journal;
    r.labels = labels;
    r.letterCode = rptlettercode;
    r.from = from;
    r.to = to;
    // The recording takes the customer number trimmed, and empty for all customers, whereas
    // le100() gets the full 17 characters from lcvin.
    r.customer = oneCustomer() ? std::string(utf8::trim(lcvin)) : std::string();
    FollowUpRunResult result;
    // What the records left whole say is shown once the export files are
    // written, so an ending program still leaves the letters exported.
    framework::RunResult ended;
    framework::ui::runWithProgress(*this, "Record Follow-Up Letters",
                                   [&](framework::RunProgress& progress) {
                                       result = recordPrintedLetters(data, rptlettercode, r,
                                                                     progress);
                                       ended = recordingRunResult(result, progress.total());
                                       // The progress window is told only whether the run was
                                       // cancelled. The full result stays in `ended`, captured by
                                       // reference, and its problems are shown at the very end.
                                       framework::RunResult quiet;
                                       quiet.cancelled = ended.cancelled;
                                       return quiet;
                                   });
    recorded_ = result.letters;

    // The export files, once the recording has committed.
    QStringList written;
    // Each file has its own try block, so a failure with the first does not keep the second from
    // being written. A failure is reported but does not undo the run, whose recording is already
    // done.
    for (const auto& [path, email] : exports) {
        try {
            std::filesystem::create_directories(path.parent_path());
            // The rows are written to the temporary path that writeReplacing() passes in, not to
            // `path` itself.
            shell::writeReplacing(path, [&](const std::filesystem::path& temporary) {
                writeLetterExport(data, company, email, temporary);
            });
            written << QString::fromStdString(path.filename().string());
        } catch (const std::exception& e) {
            messages().messageBox("THE FILE WAS NOT WRITTEN: " + QString::fromStdString(e.what()),
                                  mb::kStop, "Warning");
        }
    }
    QString said = QStringLiteral("Letters printed: %1; recorded: %2.")
                       .arg(framework::RunProgress::count(printed),
                            framework::RunProgress::count(recorded_));
    if (queued > 0)
        said += QStringLiteral(" E-mail letters: %1, not sent by this run: queued for the mailer in %2.")
                    .arg(framework::RunProgress::count(queued),
                         QString::fromStdString(
                             letterQueueFile(data.location(), company).string()));
    if (result.stopped) said += QStringLiteral(" The recording was cancelled part-way.");
    // This is the case where E-Mail was ticked and rows were gathered for it, but the export
    // question was unticked or declined, so no entry in `exports` carries the e-mail mark.
    if (emailExport > 0 &&
        std::none_of(exports.begin(), exports.end(), [](const auto& e) { return e.second; }))
        said += QStringLiteral(" E-mail export: %1 %2 not written, as no export file was asked.")
                    .arg(framework::RunProgress::count(emailExport),
                         emailExport == 1 ? QStringLiteral("letter") : QStringLiteral("letters"));
    if (!written.isEmpty())
        said += QStringLiteral(" Export files in %1: %2.")
                    .arg(QString::fromStdString(letterInternetFolder(data.location()).string()),
                         written.join(QStringLiteral(", ")));
    note(said);
    if (!ended.problems.isEmpty()) {
        // Records in use or a failure give the message the exclamation sign; other problems are
        // shown as information.
        const bool lost = !result.inUse.empty() || !result.failure.empty();
        messages().messageBox(said + "\n\n" + ended.problems.join('\n'),
                              mb::kOk + (lost ? mb::kExclamation : mb::kInformation),
                              QStringLiteral("Record Follow-Up Letters"));
    }
    return true;
}

}  // namespace le2setup

void registerLetterForm(framework::ui::FormRegistry& forms) {
    // The name must stay equal to the one in addLetterScreens(), which opens the screen by it.
    forms.add<le2setup::frmLetter>("misc/le2setup");
}

// Each entry opens the same form and differs only in the type passed as its argument. No customer
// number goes along, so from this page a run takes all customers. The blank in "2 " belongs to the
// code.
void addLetterScreens(shell::ScreenRegistry& screens) {
    const struct {
        const char* caption;
        const char* type;
    } entries[] = {{"Follow-Up: Service Booklet Letters", "2 "},
                   {"Follow-Up: Thank-You Letters", "2A"},
                   {"Follow-Up: Appointment Letters", "2B"},
                   {"Follow-Up: Reminder Letters", "2C"},
                   {"Follow-Up: Follow-Up Letters", "2F"}};
    for (const auto& e : entries) {
        shell::ScreenEntry entry{"Marketing", e.caption, 0, "misc/le2setup"};
        entry.argument = QString::fromLatin1(e.type);
        screens.add(entry);
    }
}

}  // namespace torq::marketing::ui

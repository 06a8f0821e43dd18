// The system's preference controls.
#include "framework/ui/preference_controls.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <functional>

#include "framework/application.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"

namespace torq::framework::ui {

namespace {

// Giving the layout `parent` also installs it there, and a widget holds one layout at a time, so a
// control calls this once. The zero margins let the control sit flush in the page around it.
QHBoxLayout* row(QWidget* parent) {
    auto* layout = new QHBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QLabel* caption(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

// Hands back the same pointer with its own type, so that a control can be created, named and
// stored within one member initializer.
template <class Control>
Control* named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The value of a setting as it stands in `context`; invalid when the
// setting cannot be read there.
QVariant inForce(const RuntimeContext& context, const char* setting) {
    // A failed reading gives an invalid QVariant, which toString() turns into an empty string and
    // toInt() into 0; the create() methods count on this and do not test for failure themselves.
    const cset reading(context, QString::fromLatin1(setting));
    return reading ? reading.get() : QVariant();
}

QString onOff(bool on) {
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

// The spelling matters: the tips and start-up form controls compare with "Yes" exactly, without
// changing case.
QString yesNo(bool on) {
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Pads to ten places: 2 becomes nine spaces and "2". Readers of the value trim it before turning
// it into a number.
QString rightAligned(int places) {
    return QString::number(places).rightJustified(10, QLatin1Char(' '));
}

// "Sample: " and today's date as the session writes it, with the date
// separator in force.
void refreshSample(const QWidget* control, const RuntimeContext& context) {
    // The label is looked for among the direct children of the control's parent, so `lblSample`
    // must be a sibling of the control. Without a parent, label or session nothing is changed.
    QWidget* page = control->parentWidget();
    auto* sample =
        page ? page->findChild<QLabel*>(QStringLiteral("lblSample"), Qt::FindDirectChildrenOnly)
             : nullptr;
    if (!sample || !context.session) return;
    QString date = QString::fromStdString(dtoc(Date::today(), context.session->valueSettings()));
    const QString mark = context.format ? context.format->mark : QString();
    // With the mark "-", 03/15/99 becomes 03-15-99. An empty mark leaves the separators that the
    // date format wrote.
    if (!mark.isEmpty()) {
        for (QChar& c : date)
            if (!c.isDigit()) c = mark.at(0);
    }
    sample->setText(QStringLiteral("Sample: ") + date);
}

}  // namespace

// --- dates ----------------------------------------------------------------------

cntdatepref::cntdatepref(QWidget* parent)
    : cpreference(parent), cboDateFormat(named(new ccombobox(this), "cboDateFormat")) {
    // The value set here is what stands when create() calls getpreferencevalue(); the other
    // controls that give one in their constructor work the same way.
    cpreferencename = QStringLiteral("SetDate");
    cpreferencevalue = QStringLiteral("AMERICAN");
    csetcommand = QStringLiteral("DATE");
    cboDateFormat->setColumnCount(2);
    // The names are in upper case because create() upper-cases the value before looking it up.
    // BRITISH and FRENCH show the same pattern, so only the name tells them apart.
    cboDateFormat->setRows({{"AMERICAN", "(mm/dd/yy)"},
                            {"ANSI", "(yy.mm.dd)"},
                            {"BRITISH", "(dd/mm/yy)"},
                            {"FRENCH", "(dd/mm/yy)"},
                            {"GERMAN", "(dd.mm.yy)"},
                            {"ITALIAN", "(dd-mm-yy)"},
                            {"JAPAN", "(yy/mm/dd)"},
                            {"USA", "(mm-dd-yy)"}});
    QHBoxLayout* layout = row(this);
    layout->addWidget(caption(this, QStringLiteral("Date Format")));
    layout->addWidget(cboDateFormat);
    // `activated` comes from a choice by the user, not from setValue(), so create() has to apply
    // the format and refresh the sample itself.
    connect(cboDateFormat, &QComboBox::activated, this, [this] {
        cpreferencevalue = cboDateFormat->value();
        apply(csetcommand, cpreferencevalue);
        refreshSample(this, runtime());
    });
}

bool cntdatepref::create() {
    getpreferencevalue();
    // Only the copy given to the box is trimmed and upper-cased; cpreferencevalue goes to apply()
    // as it was read.
    cboDateFormat->setValue(cpreferencevalue.trimmed().toUpper());
    apply(csetcommand, cpreferencevalue);
    refreshSample(this, runtime());
    return true;
}

cntdateseparator::cntdateseparator(QWidget* parent)
    : cpreference(parent), cboSeparator(named(new ccombobox(this), "cboSeparator")) {
    cpreferencename = QStringLiteral("Date Separator");
    csetcommand = QStringLiteral("MARK");
    // The box must be editable before lineEdit() is used below, since a combo box that is not
    // editable has no line edit and returns null. The three items are suggestions: one other
    // character may be typed instead.
    cboSeparator->setEditable(true);
    cboSeparator->addItems({"/", "-", "."});
    cboSeparator->lineEdit()->setMaxLength(1);
    QHBoxLayout* layout = row(this);
    layout->addWidget(caption(this, QStringLiteral("Separator")));
    layout->addWidget(cboSeparator);
    // Connected after the items are added: the first item added to an empty combo box becomes
    // current, and with the handler in place that would apply "/" during construction.
    connect(cboSeparator, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // The box is empty for a moment while the user replaces the character; the separator
        // before stays in force until a new one is typed.
        if (text.isEmpty()) return;
        cpreferencevalue = text;
        apply(csetcommand, cpreferencevalue);
        refreshSample(this, runtime());
    });
}

bool cntdateseparator::create() {
    // The separator in force: the session's own mark, else the one its
    // date format writes.
    const RuntimeContext context = runtime();
    QString mark = inForce(context, "MARK").toString();
    if (mark.isEmpty() && context.session) {
        // The first character that is not a digit is taken as the separator: 15.03.99 gives ".".
        // The loop stops there, as one mark serves the whole date.
        for (const char c : dtoc(Date::today(), context.session->valueSettings())) {
            if (c < '0' || c > '9') {
                mark = QString(QChar::fromLatin1(c));
                break;
            }
        }
    }
    // Set before getpreferencevalue(), so that the separator in force is the starting value.
    cpreferencevalue = mark;
    getpreferencevalue();
    // Showing the value must not run the change handler, which would apply it as if the user had
    // typed it. When there is no value the box shows "/", but cpreferencevalue stays empty.
    const QSignalBlocker quiet(cboSeparator);
    cboSeparator->setCurrentText(cpreferencevalue.isEmpty() ? QStringLiteral("/")
                                                            : cpreferencevalue);
    return true;
}

cntcentury::cntcentury(QWidget* parent)
    : cpreference(parent),
      chkShowCentury(named(new ccheckbox(QStringLiteral("Show Century"), this), "chkShowCentury")) {
    cpreferencename = QStringLiteral("Century");
    csetcommand = QStringLiteral("CENTURY");
    row(this)->addWidget(chkShowCentury);
    // `clicked` is not sent by setChecked(), so create() can set the tick without applying
    // anything and needs no signal blocker.
    connect(chkShowCentury, &QCheckBox::clicked, this, [this](bool on) {
        cpreferencevalue = onOff(on);
        apply(csetcommand, cpreferencevalue);
        refreshSample(this, runtime());
    });
}

bool cntcentury::create() {
    cpreferencevalue = inForce(runtime(), "CENTURY").toString();
    getpreferencevalue();
    // Any value but ON, in either case and with blanks around it, leaves the box unticked; so does
    // a setting that could not be read.
    chkShowCentury->setChecked(cpreferencevalue.trimmed().toUpper() == QLatin1String("ON"));
    refreshForm();
    return true;
}

// --- clock and hours ------------------------------------------------------------

cntclock::cntclock(QWidget* parent)
    : cpreference(parent),
      chkShowClock(named(new ccheckbox(QStringLiteral("Clock"), this), "chkShowClock")) {
    cpreferencename = QStringLiteral("Clock");
    cpreferencevalue = QStringLiteral("STATUS");
    csetcommand = QStringLiteral("CLOCK");
    lprogramsetting = true;
    row(this)->addWidget(chkShowClock);
    connect(chkShowClock, &QCheckBox::clicked, this, [this](bool on) {
        // The ticked state is written as STATUS, not ON, and create() ticks the box for that word
        // only.
        cpreferencevalue = on ? QStringLiteral("STATUS") : QStringLiteral("OFF");
        apply(csetcommand, cpreferencevalue);
    });
}

bool cntclock::create() {
    getpreferencevalue();
    chkShowClock->setChecked(cpreferencevalue.trimmed().toUpper() == QLatin1String("STATUS"));
    return true;
}

cnthours::cnthours(QWidget* parent)
    : cpreference(parent), opgHours(named(new coptiongroup(this), "opgHours")) {
    cpreferencename = QStringLiteral("Hours");
    csetcommand = QStringLiteral("HOURS");
    opgHours->setTitle(QStringLiteral(" Format "));
    opgHours->addButton(QStringLiteral("12 Hour"));
    opgHours->addButton(QStringLiteral("24 Hour"));
    row(this)->addWidget(opgHours);
    connect(opgHours, &coptiongroup::valueChanged, this, [this](int option) {
        // Options are numbered from 1 in the order the buttons were added; a value below 1 means
        // that none is chosen, and there is nothing to apply.
        if (option < 1) return;
        apply(csetcommand, option == 1 ? 12 : 24);
        // Read back from the setting instead of taken from the option, so that the value kept is
        // the one really in force after apply().
        cpreferencevalue = inForce(runtime(), "HOURS").toString();
    });
}

bool cnthours::create() {
    // The order counts: the setting in force is the starting value, getpreferencevalue() may
    // replace it, setpreferencevalue() applies the result, and the buttons then show what is in
    // force.
    cpreferencevalue = inForce(runtime(), "HOURS").toString();
    getpreferencevalue();
    setpreferencevalue();
    const QSignalBlocker quiet(opgHours);
    // Any reading other than 12 selects the second button, including the 0 that an unreadable
    // setting gives.
    opgHours->setValue(inForce(runtime(), "HOURS").toInt() == 12 ? 1 : 2);
    return true;
}

// Applies 12 or 24 only, after trimming; any other text, an empty one included, leaves the hours
// setting as it is.
void cnthours::setpreferencevalue() {
    const QString hours = cpreferencevalue.trimmed();
    if (hours == QLatin1String("12") || hours == QLatin1String("24")) apply(csetcommand, hours);
}

// --- currency -------------------------------------------------------------------

cntcurrencysymbol::cntcurrencysymbol(QWidget* parent)
    : cpreference(parent), txtSymbol(named(new ctextbox(this), "txtSymbol")) {
    cpreferencename = QStringLiteral("Currency Symbol");
    cpreferencevalue = QStringLiteral("$");
    csetcommand = QStringLiteral("CURRENCY");
    txtSymbol->setMaxLength(8);
    QHBoxLayout* layout = row(this);
    layout->addWidget(caption(this, QStringLiteral("Currency Symbol")));
    layout->addWidget(txtSymbol);
    // `textEdited` is sent for the user's edits and not for setText(), so create() applies the
    // symbol itself before showing it.
    connect(txtSymbol, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Blanks around the symbol are dropped from the value kept, while the handler leaves the
        // text in the box alone.
        cpreferencevalue = text.trimmed();
        setpreferencevalue();
        // After each edit the cursor goes to the end of the text, even when the edit was made in
        // the middle.
        txtSymbol->setCursorPosition(txtSymbol->text().size());
    });
}

bool cntcurrencysymbol::create() {
    getpreferencevalue();
    setpreferencevalue();
    txtSymbol->setText(cpreferencevalue);
    return true;
}

// CURRENCY takes both this symbol and the LEFT or RIGHT of cntplacesymbol. The third argument is
// passed only here, where the value is the symbol's text and not one of those two words.
void cntcurrencysymbol::setpreferencevalue() {
    apply(csetcommand, cpreferencevalue, true);
}

cntplacesymbol::cntplacesymbol(QWidget* parent)
    : cpreference(parent), opgLeftRight(named(new coptiongroup(this), "opgLeftRight")) {
    cpreferencename = QStringLiteral("Place Currency Symbol");
    cpreferencevalue = QStringLiteral("Left");
    csetcommand = QStringLiteral("CURRENCY");
    opgLeftRight->setTitle(QStringLiteral(" Display symbol on "));
    opgLeftRight->addButton(QStringLiteral("Left"));
    opgLeftRight->addButton(QStringLiteral("Right"));
    row(this)->addWidget(opgLeftRight);
    connect(opgLeftRight, &coptiongroup::valueChanged, this, [this](int option) {
        if (option < 1) return;
        cpreferencevalue = option == 1 ? QStringLiteral("LEFT") : QStringLiteral("RIGHT");
        apply(csetcommand, cpreferencevalue);
        refreshForm();
    });
}

bool cntplacesymbol::create() {
    getpreferencevalue();
    apply(csetcommand, cpreferencevalue);
    // The side was applied just above; without the blocker, setValue() could run the handler,
    // which would apply it again and refresh the form.
    const QSignalBlocker quiet(opgLeftRight);
    // Case does not matter, so the default "Left" matches. Any value other than LEFT selects the
    // second button.
    opgLeftRight->setValue(cpreferencevalue.trimmed().toUpper() == QLatin1String("LEFT") ? 1 : 2);
    return true;
}

// --- separators and places ------------------------------------------------------

namespace {

// A one-character separator box: each change stores the text and applies it.
void wireSeparator(cpreference* control, ctextbox* box, const std::function<void()>& changed) {
    // `textChanged` is sent for setText() as well as for typing, so filling the box in create()
    // also runs `changed`. The connection ends with `control`, whose members `changed` uses.
    box->setMaxLength(1);
    QObject::connect(box, &QLineEdit::textChanged, control, [changed] { changed(); });
}

}  // namespace

cntthousandsseparator::cntthousandsseparator(QWidget* parent)
    : cpreference(parent), txtSeparator(named(new ctextbox(this), "txtSeparator")) {
    cpreferencename = QStringLiteral("Thousands Separator");
    cpreferencevalue = QStringLiteral(",");
    csetcommand = QStringLiteral("SEPARATOR");
    QHBoxLayout* layout = row(this);
    layout->addWidget(caption(this, QStringLiteral("Thousands Separator")));
    layout->addWidget(txtSeparator);
    // An emptied box is stored and applied as an empty separator, unlike in cntdateseparator,
    // which ignores an empty text.
    wireSeparator(this, txtSeparator, [this] {
        cpreferencevalue = txtSeparator->text();
        apply(csetcommand, cpreferencevalue);
        refreshForm();
    });
}

bool cntthousandsseparator::create() {
    getpreferencevalue();
    // If this changes the text, the handler stores what the box holds: a value of two characters
    // is cut to the first, and cpreferencevalue with it.
    txtSeparator->setText(cpreferencevalue);
    // Needed for the case where the text did not change, such as an empty value in a box still
    // empty: no signal is sent then and the handler does not apply it.
    apply(csetcommand, cpreferencevalue);
    return true;
}

cntdecimalseparator::cntdecimalseparator(QWidget* parent)
    : cpreference(parent), txtDecimalSeparator(named(new ctextbox(this), "txtDecimalSeparator")) {
    cpreferencename = QStringLiteral("Decimal Separator");
    cpreferencevalue = QStringLiteral(".");
    csetcommand = QStringLiteral("POINT");
    QHBoxLayout* layout = row(this);
    layout->addWidget(caption(this, QStringLiteral("Decimal Separator")));
    layout->addWidget(txtDecimalSeparator);
    // Captures `this`, so the handler works on this control's own box and value; it runs for
    // typing and for the setText() in create().
    wireSeparator(this, txtDecimalSeparator, [this] {
        cpreferencevalue = txtDecimalSeparator->text();
        apply(csetcommand, cpreferencevalue);
        refreshForm();
    });
}

bool cntdecimalseparator::create() {
    getpreferencevalue();
    txtDecimalSeparator->setText(cpreferencevalue);
    apply(csetcommand, cpreferencevalue);
    return true;
}

cntdecimals::cntdecimals(QWidget* parent)
    : cpreference(parent), spnDecimals(named(new cspinner(this), "spnDecimals")) {
    cpreferencename = QStringLiteral("Decimals");
    csetcommand = QStringLiteral("DECIMALS");
    spnDecimals->setRange(0, 18);
    // Set before the handler is connected, so this starting figure is shown without being applied.
    spnDecimals->setValue(2);
    QHBoxLayout* layout = row(this);
    layout->addWidget(caption(this, QStringLiteral("Number of Decimal Places")));
    layout->addWidget(spnDecimals);
    // The spinner gives a double, which is cut to a whole number for the setting. The value kept
    // is the padded form, the same as create() builds.
    connect(spnDecimals, &QDoubleSpinBox::valueChanged, this, [this](double places) {
        const int n = int(places);
        if (n < 0 || n > 18) return;
        apply(csetcommand, n);
        cpreferencevalue = rightAligned(n);
    });
}

bool cntdecimals::create() {
    cpreferencevalue = rightAligned(inForce(runtime(), "DECIMALS").toInt());
    getpreferencevalue();
    setpreferencevalue();
    const QSignalBlocker quiet(spnDecimals);
    // Shows the setting read again after apply(), not cpreferencevalue, so that the spinner agrees
    // with what is in force even when the value was no number.
    spnDecimals->setValue(inForce(runtime(), "DECIMALS").toInt());
    return true;
}

// Trimming undoes the padding of rightAligned(). A value that does not read as a whole number, an
// empty one included, applies nothing.
void cntdecimals::setpreferencevalue() {
    bool ok = false;
    const int n = cpreferencevalue.trimmed().toInt(&ok);
    if (ok) apply(csetcommand, n);
}

// --- warning sound --------------------------------------------------------------

cntsetbell::cntsetbell(QWidget* parent)
    : cpreference(parent),
      chkSetBellOn(
          named(new ccheckbox(QStringLiteral("Play Warning Sounds"), this), "chkSetBellOn")),
      cmdTestSound(named(new ccommandbutton(QString(), this), "cmdTestSound")) {
    cpreferencename = QStringLiteral("BELL");
    csetcommand = QStringLiteral("BELL");
    lprogramsetting = true;
    chkSetBellOn->setChecked(true);
    cmdTestSound->setToolTip(QStringLiteral("Test Warning Sound"));
    cmdTestSound->setIcon(QApplication::style()->standardIcon(QStyle::SP_MediaVolume));
    QHBoxLayout* layout = row(this);
    layout->addWidget(chkSetBellOn);
    layout->addWidget(cmdTestSound);
    connect(chkSetBellOn, &QCheckBox::clicked, this, [this](bool on) {
        cpreferencevalue = onOff(on);
        apply(csetcommand, cpreferencevalue);
    });
    connect(cmdTestSound, &QPushButton::clicked, this, [this] {
        QWidget* form = window();
        // Brings the window that owns this form to the front before the sound; a form without an
        // owner skips this step.
        if (QWidget* owner = form->parentWidget()) owner->window()->raise();
        QApplication::beep();
    });
}

bool cntsetbell::create() {
    cpreferencevalue = inForce(runtime(), "BELL").toString();
    getpreferencevalue();
    const bool on = cpreferencevalue.trimmed().toUpper() == QLatin1String("ON");
    chkSetBellOn->setChecked(on);
    // Applies the ON or OFF worked out from the tick, not the text as read, so that blanks, lower
    // case or an unknown word do not reach the setting.
    apply(csetcommand, onOff(on));
    return true;
}

cntsoundfile::cntsoundfile(QWidget* parent)
    : cpreference(parent),
      opgSoundFile(named(new coptiongroup(this), "opgSoundFile")),
      lblSoundFile(named(new QLabel(QStringLiteral("[ None ]"), this), "lblSoundFile")) {
    cpreferencename = QStringLiteral("Sound");
    lprogramsetting = true;
    opgSoundFile->setTitle(QStringLiteral(" Warning Sound "));
    opgSoundFile->addButton(QStringLiteral("Default Sound"));
    opgSoundFile->addButton(QStringLiteral("Sound File..."));
    QHBoxLayout* layout = row(this);
    layout->addWidget(opgSoundFile);
    layout->addWidget(lblSoundFile);
    for (int option : {1, 2}) {
        // Each button's click is used and not the group's change of value, so that clicking "Sound
        // File..." again while it is already chosen opens the chooser again.
        connect(opgSoundFile->button(option), &QRadioButton::clicked, this, [this, option] {
            QString file;
            if (option == 2)
                file = chooserDialogs().file(this, QStringLiteral("Select a sound file"),
                                             QStringLiteral("*.wav"), QStringLiteral("Open"));
            // `file` is still empty for the first option, which clears the sound. An empty answer
            // from the chooser does the same, dropping the file used before.
            useFile(file);
            const QSignalBlocker quiet(opgSoundFile);
            // The group follows the outcome, not the click: when no existing file was given, it
            // goes back to "Default Sound".
            opgSoundFile->setValue(cpreferencevalue.isEmpty() ? 1 : 2);
        });
    }
}

// Keeps the absolute path, so the value does not depend on the current directory, and shows the
// file name alone. A missing file or a directory counts as none: value and label are emptied and
// the sound is cleared.
void cntsoundfile::useFile(const QString& file) {
    const bool exists = !file.isEmpty() && QFileInfo(file).isFile();
    cpreferencevalue = exists ? QFileInfo(file).absoluteFilePath() : QString();
    lblSoundFile->setText(exists ? QFileInfo(file).fileName() : QString());
    setpreferencevalue();
}

bool cntsoundfile::create() {
    getpreferencevalue();
    useFile(cpreferencevalue.trimmed());
    const QSignalBlocker quiet(opgSoundFile);
    opgSoundFile->setValue(cpreferencevalue.isEmpty() ? 1 : 2);
    return true;
}

void cntsoundfile::setpreferencevalue() {
    const RuntimeContext context = runtime();
    if (!context.global) return;
    const QString file = cpreferencevalue.trimmed();
    // The file is checked again because this method can run without useFile() before it; one that
    // is gone gives an empty sound.
    context.global->sound = !file.isEmpty() && QFileInfo(file).isFile() ? file : QString();
}

// --- tips and the start-up form -------------------------------------------------

cntshowtips::cntshowtips(QWidget* parent)
    : cpreference(parent),
      chkShowTips(named(new ccheckbox(QStringLiteral("Show Tool Tips"), this), "chkShowTips")) {
    cpreferencename = QStringLiteral("Show Tips");
    cpreferencevalue = QStringLiteral("Yes");
    row(this)->addWidget(chkShowTips);
    connect(chkShowTips, &QCheckBox::clicked, this, [this](bool on) {
        cpreferencevalue = yesNo(on);
        setpreferencevalue();
    });
}

bool cntshowtips::create() {
    getpreferencevalue();
    // Compared without trimming or changing case: "YES" would leave the box unticked.
    chkShowTips->setChecked(cpreferencevalue == QLatin1String("Yes"));
    return true;
}

// The host and the application are updated separately, so either may be absent and the other still
// gets the new state.
void cntshowtips::setpreferencevalue() {
    const bool on = cpreferencevalue == QLatin1String("Yes");
    if (PreferenceHost* h = host()) h->setShowTips(on);
    if (capplication* a = app()) a->lshowtips = on;
}

cntshowsplash::cntshowsplash(QWidget* parent)
    : cpreference(parent),
      chkShowSplash(
          named(new ccheckbox(QStringLiteral("Show Startup Form"), this), "chkShowSplash")) {
    cpreferencename = QStringLiteral("Show Splash Screen");
    cpreferencevalue = QStringLiteral("Yes");
    chkShowSplash->setChecked(true);
    row(this)->addWidget(chkShowSplash);
    // A click only changes the value kept; unlike the tips control, it applies nothing to the
    // running program.
    connect(chkShowSplash, &QCheckBox::clicked, this,
            [this](bool on) { cpreferencevalue = yesNo(on); });
}

bool cntshowsplash::create() {
    getpreferencevalue();
    // The stored value replaces the tick set in the constructor; anything but an exact "Yes"
    // clears it.
    chkShowSplash->setChecked(cpreferencevalue == QLatin1String("Yes"));
    return true;
}

}  // namespace torq::framework::ui

// The preference controls' protocol, the generic folder, file and on/off
// preferences, and the page frame that visits them.
#include "framework/ui/cpreference.h"

#include <QHBoxLayout>

#include "framework/application.h"

namespace torq::framework::ui {

cpreference::cpreference(QWidget* parent) : ccontainer(parent) {}

PreferenceHost* cpreference::host() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* h = dynamic_cast<PreferenceHost*>(w)) return h;
    return nullptr;
}

capplication* cpreference::app() const {
    PreferenceHost* h = host();
    return h ? h->preferenceApp() : nullptr;
}

RuntimeContext cpreference::runtime() const {
    PreferenceHost* h = host();
    if (!h) return {};
    return lprogramsetting ? h->programRuntime() : h->sessionRuntime();
}

bool cpreference::apply(const QString& setting, const QVariant& value, bool second) const {
    const cset set(runtime(), setting, second ? QVariant() : value, second ? value : QVariant(),
                   true);
    return bool(set);
}

void cpreference::refreshForm() const {
    if (PreferenceHost* h = host()) h->refreshPreferences();
}

bool cpreference::create() {
    getpreferencevalue();
    return true;
}

void cpreference::getpreferencevalue() {
    if (capplication* a = app())
        cpreferencevalue = a->getsetting(cpreferencesection, cpreferencename, cpreferencevalue);
}

void cpreference::writepreferencevalue() {
    if (capplication* a = app())
        a->setsetting(cpreferencesection, cpreferencename, cpreferencevalue);
}

void cpreference::setpreferencevalue() {
    if (!csetcommand.isEmpty()) apply(csetcommand, cpreferencevalue);
}

// --- folder and file ------------------------------------------------------------

cdirectorypref::cdirectorypref(QWidget* parent)
    : cpreference(parent), txtDirectory(new ctextbox(this)), oGetDirectory(new ccmdgetdir(this)) {
    txtDirectory->setObjectName(QStringLiteral("txtDirectory"));
    oGetDirectory->setObjectName(QStringLiteral("oGetDirectory"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtDirectory, 1);
    layout->addWidget(oGetDirectory);
    connect(oGetDirectory, &ccmdgetval::refreshed, this, [this] {
        cpreferencevalue = oGetDirectory->cvalue;
        txtDirectory->setText(cpreferencevalue);
    });
    // A folder typed and accepted refreshes the picker at once.
    connect(txtDirectory, &QLineEdit::editingFinished, this, [this] {
        oGetDirectory->cvalue = txtDirectory->text().trimmed();
        oGetDirectory->refreshValue();
    });
}

void cdirectorypref::getpreferencevalue() {
    cpreference::getpreferencevalue();
    oGetDirectory->cvalue = cpreferencevalue;
    oGetDirectory->refreshValue();
}

cfilenamepref::cfilenamepref(QWidget* parent)
    : cpreference(parent), txtFileName(new ctextbox(this)), oGetFileName(new ccmdgetfile(this)) {
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setReadOnly(true);
    oGetFileName->setObjectName(QStringLiteral("oGetFileName"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtFileName, 1);
    layout->addWidget(oGetFileName);
    connect(oGetFileName, &ccmdgetval::refreshed, this, [this] {
        cpreferencevalue = oGetFileName->cvalue;
        txtFileName->setText(cpreferencevalue);
    });
}

void cfilenamepref::getpreferencevalue() {
    cpreference::getpreferencevalue();
    oGetFileName->cvalue = cpreferencevalue;
    oGetFileName->refreshValue();
}

// --- on/off ---------------------------------------------------------------------

conoffpref::conoffpref(QWidget* parent)
    : cpreference(parent), chkPreference(new ccheckbox(QString(), this)) {
    chkPreference->setObjectName(QStringLiteral("chkPreference"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chkPreference);
    connect(chkPreference, &QCheckBox::clicked, this, [this](bool on) {
        const QString stored = cpreferencevalue.trimmed().toUpper();
        const bool yesNo = stored == QLatin1String("YES") || stored == QLatin1String("NO");
        cpreferencevalue = yesNo ? (on ? QStringLiteral("YES") : QStringLiteral("NO"))
                                 : (on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    });
}

void conoffpref::getpreferencevalue() {
    cpreference::getpreferencevalue();
    const QString value = cpreferencevalue.trimmed().toUpper();
    chkPreference->setChecked(value == QLatin1String("ON") || value == QLatin1String("YES"));
}

// --- page frame -----------------------------------------------------------------

cuserprefpageframe::cuserprefpageframe(QWidget* parent) : cpageframe(parent) {}

QList<cpreference*> cuserprefpageframe::preferences() const {
    QList<cpreference*> found;
    for (int i = 0; i < count(); ++i)
        found << widget(i)->findChildren<cpreference*>(Qt::FindDirectChildrenOnly);
    return found;
}

void cuserprefpageframe::getallpreferences() {
    for (cpreference* p : preferences())
        if (!p->cpreferencename.isEmpty()) p->getpreferencevalue();
}

void cuserprefpageframe::setallpreferences() {
    for (cpreference* p : preferences())
        if (!p->cpreferencename.isEmpty()) p->setpreferencevalue();
}

void cuserprefpageframe::writeallpreferences() {
    for (cpreference* p : preferences()) p->writepreferencevalue();
}

}  // namespace torq::framework::ui

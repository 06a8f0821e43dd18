// Status and wait messages, the data-environment loader, the file tools.
#include "framework/utility.h"

#include <QDir>
#include <QFileInfo>

#include "framework/object_registry.h"

namespace torq::framework {

namespace {

QString slashed(const QString& path) {
    QString p = path.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

}  // namespace

cmessage::cmessage(StatusText& status, const QString& text)
    : status_(status), coldmessage_(status.text()) {
    show(text);
}

cmessage::~cmessage() {
    status_.setText(coldmessage_);
}

void cmessage::show(const QString& text) {
    status_.setText(text);
}

cwaitmessage::cwaitmessage(WaitWindow& window, const QString& text) : window_(window) {
    show(text);
}

cwaitmessage::~cwaitmessage() {
    window_.clear();
}

void cwaitmessage::show(const QString& text) {
    window_.show(text);
}

cdeloader::cdeloader(QObject* parent) : ccontainer(parent) {}

bool cdeloader::init() {
    if (cdataenvironment.trimmed().isEmpty()) return false;
    environment_ = objectRegistry().create(cdataenvironment, cdataenvironment, parent(),
                                           {{QStringLiteral("lexclusive"), lexclusive}});
    return !environment_.isNull();
}

cfiletools::cfiletools(QObject* parent) : ccustom(parent) {}

QString cfiletools::justfname(const QString& path) {
    const QString p = slashed(path);
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

QString cfiletools::juststem(const QString& path) {
    const QString name = justfname(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString cfiletools::justpath(const QString& path) {
    const QString p = slashed(path);
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : p.left(slash + 1);
}

QString cfiletools::justpathnodrive(const QString& path) {
    const QString folder = justpath(path);
    const bool drive =
        folder.size() >= 2 && folder.at(1) == QLatin1Char(':') && folder.at(0).isLetter();
    return drive ? folder.mid(2) : folder;
}

QString cfiletools::addbs(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

bool cfiletools::isdir(const QString& folder) {
    const QString p = slashed(folder);
    return !p.isEmpty() && QFileInfo(p).isDir();
}

QString cfiletools::cleandir(const QString& path) {
    return QDir::cleanPath(slashed(path)).toUpper();
}

}  // namespace torq::framework

// The directory and file choosers.
#include "framework/ui/cctllib.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QStandardPaths>

namespace torq::framework::ui {

namespace {

// Runs the file and directory dialogs behind a "..." button and keeps the value picked. A click
// leads to displayvalues, which asks the dialog functions held by chooserDialogs, stores an answer
// that is not empty and calls refreshValue. The folder of the last file chosen, kept here for the
// life of the program and shared by the dialogs, is where a later one opens when given no start.
QString& lastChosenFolder() {
    static QString folder;
    return folder;
}

}  // namespace

// The remembered folder may have been deleted or unmounted since, so it is checked on each call;
// then come the documents folder and, failing that, the home folder.
QString chooserStartFolder() {
    if (!lastChosenFolder().isEmpty() && QDir(lastChosenFolder()).exists())
        return lastChosenFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

// A cancelled dialog gives an empty path, which leaves the remembered folder as it was.
// "/a/b/c.txt" stores "/a/b".
void rememberChosenFile(const QString& path) {
    if (!path.trimmed().isEmpty()) lastChosenFolder() = QFileInfo(path.trimmed()).absolutePath();
}

// One set serves the whole program and is returned by reference, so a function replaced in it
// takes effect for every later caller.
ChooserDialogs& chooserDialogs() {
    static ChooserDialogs dialogs{
        [](QWidget* parent, const QString& prompt, const QString& start) {
            return QFileDialog::getExistingDirectory(
                parent, prompt, start.isEmpty() ? chooserStartFolder() : start);
        },
        [](QWidget* parent, const QString& prompt, const QString& filter,
           const QString& openCaption) {
            QFileDialog dialog(parent, prompt, chooserStartFolder(), filter);
            dialog.setFileMode(QFileDialog::ExistingFile);
            dialog.setLabelText(QFileDialog::Accept, openCaption);
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return QString();
            rememberChosenFile(dialog.selectedFiles().first());
            return dialog.selectedFiles().first();
        },
        [](QWidget* parent, const QString& start, const QString& filter) {
            // An existing file can be picked without a question, so asking before overwriting is
            // left to the caller.
            const QString chosen = QFileDialog::getSaveFileName(
                parent, QString(), start.isEmpty() ? chooserStartFolder() : start, filter, nullptr,
                QFileDialog::DontConfirmOverwrite);
            rememberChosenFile(chosen);
            return chosen;
        }};
    return dialogs;
}

ccmdgetval::ccmdgetval(QWidget* parent)
    : ccontainer(parent), ellipses_(new ccommandbutton("...", this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(ellipses_);
    connect(ellipses_, &QPushButton::clicked, this, [this] { displayvalues(); });
}

ccmdgetdir::ccmdgetdir(QWidget* parent) : ccmdgetval(parent) {
    cdisplaymessage = "Please select a directory.";
}

void ccmdgetdir::displayvalues() {
    // The start is never empty here, so the remembered folder plays no part.
    const QString start = cvalue.isEmpty() ? QDir::currentPath() : cvalue;
    const QString chosen = chooserDialogs().directory(this, cdisplaymessage, start);
    if (!chosen.isEmpty()) cvalue = chosen;
    refreshValue();
}

ccmdgetfile::ccmdgetfile(QWidget* parent) : ccmdgetval(parent) {
    cdisplaymessage = "Please select a file to open.";
}

void ccmdgetfile::displayvalues() {
    QString filter;
    if (!cfileextensions.isEmpty()) {
        QStringList patterns;
        // "txt; doc" becomes "*.txt *.doc".
        for (const QString& ext : cfileextensions.split(';', Qt::SkipEmptyParts))
            patterns << "*." + ext.trimmed();
        filter = patterns.join(' ');
    }
    QString chosen = chooserDialogs().file(this, cdisplaymessage, filter, copenbuttoncaption);
    if (!chosen.isEmpty()) {
        if (lminimumpath) {
            // From "/home/a", "/home/a/x.txt" is kept as "x.txt", but "/b.txt" stays absolute
            // because "../../b.txt" is longer.
            const QString relative = QDir::current().relativeFilePath(chosen);
            if (relative.size() < chosen.size()) chosen = relative;
        }
        cvalue = chosen;
    }
    refreshValue();
}

}  // namespace torq::framework::ui

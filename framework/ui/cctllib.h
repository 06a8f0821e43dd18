// Containers that hold a chosen value with an ellipsis button: the
// directory chooser and the file chooser on which the pickers are built.
#pragma once

#include <QString>
#include <functional>

#include "framework/ui/ccontrls.h"

namespace torq::framework::ui {

// Holds `cvalue` and a "..." button that lets the user choose a new one.
class ccmdgetval : public ccontainer {
    Q_OBJECT

  public:
    QString cvalue;
    QString cdisplaymessage;
    ccommandbutton* cmdEllipses() const { return ellipses_; }

    // Lets the user choose a value; a chosen value replaces cvalue, a
    // cancelled dialog leaves it, and the container is refreshed either way.
    virtual void displayvalues() = 0;
    // Shows cvalue; derived containers put it into their own text box.
    virtual void refreshValue() { emit refreshed(); }

  signals:
    void refreshed();

  protected:
    explicit ccmdgetval(QWidget* parent = nullptr);

  private:
    ccommandbutton* ellipses_;
};

// The dialogs the choosers and file writers open: they return the chosen
// path, or an empty text when cancelled. The running program uses the
// toolkit's dialogs; tests put their own in place.
struct ChooserDialogs {
    std::function<QString(QWidget* parent, const QString& prompt, const QString& start)> directory;
    std::function<QString(QWidget* parent, const QString& prompt, const QString& filter,
                          const QString& openCaption)>
        file;
    // A file to write, the dialog opening on `start` (a file or folder;
    // empty: the current folder): an existing one may be chosen without a
    // question (the caller asks before replacing it).
    std::function<QString(QWidget* parent, const QString& start, const QString& filter)> save;
};
ChooserDialogs& chooserDialogs();

// Where the program's own choosers open when the caller names no place: the
// folder of the last file chosen in this run, else the user's documents
// folder (never the folder the program happened to be started from).
QString chooserStartFolder();
// Notes the folder of a file the user chose, for the next chooser.
void rememberChosenFile(const QString& path);

class ccmdgetdir : public ccmdgetval {
    Q_OBJECT

  public:
    explicit ccmdgetdir(QWidget* parent = nullptr);
    // Starts at cvalue, or the current folder when it is empty.
    void displayvalues() override;
};

class ccmdgetfile : public ccmdgetval {
    Q_OBJECT

  public:
    explicit ccmdgetfile(QWidget* parent = nullptr);
    QString copenbuttoncaption = "Open";
    QString cfileextensions;    // e.g. "csv;txt"; empty: all files
    bool lminimumpath = false;  // store the path relative to the current folder
    void displayvalues() override;
};

}  // namespace torq::framework::ui

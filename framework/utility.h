// Small objects made for one job each: the status-bar and wait messages
// (scope guards that undo their text when they go), the data-environment
// loader, and the file-name tools. The select saver is in
// cursor_procedures.h, beside the other procedures over a data session.
#pragma once

#include <QPointer>
#include <QString>

#include "framework/container.h"

namespace torq::framework {

// The main window's status-bar text, as the screens implement it.
class StatusText {
  public:
    virtual ~StatusText() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

// The small wait window that shows a text without stopping the program.
class WaitWindow {
  public:
    virtual ~WaitWindow() = default;
    virtual void show(const QString& text) = 0;
    virtual void clear() = 0;
};

// Shows a status-bar text for as long as it lives and puts back the text it
// found when it goes; nested messages unwind in reverse order.
class cmessage {
  public:
    cmessage(StatusText& status, const QString& text);
    ~cmessage();
    cmessage(const cmessage&) = delete;
    cmessage& operator=(const cmessage&) = delete;

    // Replaces the text while the object lives.
    void show(const QString& text);
    // The text that was showing when the object was made.
    const QString& coldmessage() const { return coldmessage_; }

  private:
    StatusText& status_;
    QString coldmessage_;
};

// Shows a text in the wait window for as long as it lives; clears the wait
// window when it goes.
class cwaitmessage {
  public:
    cwaitmessage(WaitWindow& window, const QString& text);
    ~cwaitmessage();
    cwaitmessage(const cwaitmessage&) = delete;
    cwaitmessage& operator=(const cwaitmessage&) = delete;

    void show(const QString& text);

  private:
    WaitWindow& window_;
};

// Creates the data environment its owner names. The owner sets
// `cdataenvironment` (a class of objectRegistry()) and `lexclusive`, then
// runs init(): the environment is created with `lexclusive` as its property
// of that name, as a child of the loader's parent (the owner), and is then
// held in oDataEnvironment(). init() fails for an empty class name or an
// environment that cannot be created. The loader only refers to the
// environment: releasing the loader leaves it with the owner.
class cdeloader : public ccontainer {
    Q_OBJECT
    Q_PROPERTY(QString cdataenvironment MEMBER cdataenvironment)
    Q_PROPERTY(bool lexclusive MEMBER lexclusive)
  public:
    explicit cdeloader(QObject* parent = nullptr);

    bool init() override;
    QObject* oDataEnvironment() const { return environment_.data(); }
    // Drops the reference (oDataEnvironment() becomes null).
    void dropEnvironment() { environment_.clear(); }

    QString cdataenvironment;
    bool lexclusive = false;

  private:
    QPointer<QObject> environment_;
};

// File-name operations. Paths use "/" on this platform; "\" is read as a
// separator too. No separate library is needed, so the tools are always
// loaded (loadlib() is true and the missing-library message never shows).
// The clipboard operations and drive types of other platforms are not
// offered: nothing in the system calls them.
class cfiletools : public ccustom {
    Q_OBJECT
  public:
    explicit cfiletools(QObject* parent = nullptr);

    bool init() override { return loadlib(); }
    bool loadlib() { return lloaded = true; }
    bool lloaded = false;

    // "/data/cu001.dbf" -> "cu001.dbf".
    static QString justfname(const QString& path);
    // "/data/cu001.dbf" -> "cu001".
    static QString juststem(const QString& path);
    // "/data/cu001.dbf" -> "/data/"; "" for a bare name.
    static QString justpath(const QString& path);
    // The same as justpath.
    static QString justdrive(const QString& path) { return justpath(path); }
    // justpath without a drive letter ("C:\data\x" -> "\data\").
    static QString justpathnodrive(const QString& path);
    // The text with a "/" added when it ends in neither "/" nor "\"; "" stays "".
    static QString addbs(const QString& folder);
    // True when the folder exists.
    static bool isdir(const QString& folder);
    // The path with "\" read as "/", redundant parts removed, upper-cased.
    static QString cleandir(const QString& path);
};

}  // namespace torq::framework

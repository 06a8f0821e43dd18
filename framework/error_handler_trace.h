// The named frames of the running code, outer to inner: what the error log
// writes as the call stack. A program or method marks itself with a
// MethodFrame; an error that unwinds marked frames leaves their names
// behind, so the edge that catches it still sees where it arose.
#pragma once

#include <QList>
#include <QString>
#include <source_location>

class QObject;

namespace torq::framework {

// One frame as the error log names it.
struct FramePlace {
    QString name;  // "gl_frm.cmdsave.click", "main", "DoForm"
    QString file;  // the source file's name, without its folder
    int line = 0;  // the line where the frame was marked
};

// Marks the code between its construction and destruction as one program or
// method. Kept on the stack of the thread that made it; frames must be
// destroyed in the reverse order of their creation, as locals are. A frame
// named by a literal allocates nothing while no error unwinds it.
class MethodFrame {
  public:
    // `name` must outlive the frame (a literal).
    explicit MethodFrame(const char* name,
                         std::source_location where = std::source_location::current());
    // A frame named by an object's containership path and what runs in it:
    // the path of `object` (see objectPath), a point, then `what` (which must
    // outlive the frame). An object released while its frame is live is
    // named "(released)".
    MethodFrame(const QObject* object, const char* what,
                std::source_location where = std::source_location::current());
    ~MethodFrame();
    MethodFrame(const MethodFrame&) = delete;
    MethodFrame& operator=(const MethodFrame&) = delete;

  private:
    int uncaught_;
};

// The frames marked now on this thread, outer to inner, and their number.
QList<FramePlace> liveFrames();
int frameDepth();

// Where the error being handled arose: the frames still live, followed by
// the frames the error unwound, outer to inner. Call it in the catch block
// that received the error; names left by an error that was caught and dealt
// with further in are dropped as soon as a new frame starts or ends normally.
QList<FramePlace> errorFrames();

// The containership path of an object, with points between: the names of
// its ancestors from the form that holds it (the nearest ancestor with a
// "cformclass" property) or, outside a form, from the outermost ancestor,
// down to the object itself. An object without a name counts with its class
// name in lower case; the toolkit's own helpers ("qt_" names) are passed
// over. Empty for null.
QString objectPath(const QObject* object);

}  // namespace torq::framework

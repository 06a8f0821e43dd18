// The per-thread stack of named frames and the names an unwinding error
// leaves behind.
#include "framework/error_handler_trace.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <exception>
#include <vector>

namespace torq::framework {

namespace {

struct LiveFrame {
    const char* name;
    // Object frames watch their object: one released while its frame is
    // live is named as gone instead of being read.
    QPointer<const QObject> object;
    bool hasObject;
    std::source_location where;
};

struct UnwoundFrame {
    FramePlace place;
    size_t depth;
};

struct FrameStack {
    std::vector<LiveFrame> live;
    std::vector<UnwoundFrame> unwound;  // innermost first, as unwinding met them

    void dropUnwound(auto predicate) {
        unwound.erase(std::remove_if(unwound.begin(), unwound.end(), predicate), unwound.end());
    }
};

thread_local FrameStack frames;

QString fileName(const char* path) {
    const QString file = QString::fromUtf8(path);
    return file.mid(file.lastIndexOf('/') + 1);
}

FramePlace placeOf(const LiveFrame& frame) {
    FramePlace place;
    if (!frame.hasObject)
        place.name = QString::fromUtf8(frame.name);
    else
        place.name = (frame.object ? objectPath(frame.object) : QStringLiteral("(released)")) +
                     QLatin1Char('.') + QString::fromUtf8(frame.name);
    place.file = fileName(frame.where.file_name());
    place.line = static_cast<int>(frame.where.line());
    return place;
}

void push(const LiveFrame& frame) {
    // A frame that starts while no error is in flight means that any error
    // which unwound frames at this depth or deeper has been dealt with.
    if (std::uncaught_exceptions() == 0) {
        const size_t depth = frames.live.size();
        frames.dropUnwound([depth](const UnwoundFrame& u) { return u.depth >= depth; });
    }
    frames.live.push_back(frame);
}

QString nameOf(const QObject* object) {
    const QString name = object->objectName();
    if (!name.isEmpty()) return name;
    const QString cls = QString::fromLatin1(object->metaObject()->className());
    return cls.mid(cls.lastIndexOf(':') + 1).toLower();
}

bool isForm(const QObject* object) {
    return object->metaObject()->indexOfProperty("cformclass") >= 0;
}

}  // namespace

MethodFrame::MethodFrame(const char* name, std::source_location where)
    : uncaught_(std::uncaught_exceptions()) {
    push({name, nullptr, false, where});
}

MethodFrame::MethodFrame(const QObject* object, const char* what, std::source_location where)
    : uncaught_(std::uncaught_exceptions()) {
    push({what, object, true, where});
}

MethodFrame::~MethodFrame() {
    const size_t depth = frames.live.size() - 1;
    if (std::uncaught_exceptions() > uncaught_) {
        // Unwinding: names at this depth or outer are left from an earlier
        // error that was caught further out and dealt with.
        frames.dropUnwound([depth](const UnwoundFrame& u) { return u.depth <= depth; });
        frames.unwound.push_back({placeOf(frames.live.back()), depth});
    } else {
        frames.dropUnwound([depth](const UnwoundFrame& u) { return u.depth >= depth; });
    }
    frames.live.pop_back();
}

QList<FramePlace> liveFrames() {
    QList<FramePlace> out;
    out.reserve(static_cast<qsizetype>(frames.live.size()));
    for (const LiveFrame& frame : frames.live) out.append(placeOf(frame));
    return out;
}

int frameDepth() {
    return static_cast<int>(frames.live.size());
}

QList<FramePlace> errorFrames() {
    QList<FramePlace> out = liveFrames();
    const size_t depth = frames.live.size();
    for (auto it = frames.unwound.rbegin(); it != frames.unwound.rend(); ++it)
        if (it->depth >= depth) out.append(it->place);
    return out;
}

QString objectPath(const QObject* object) {
    QStringList names;
    for (const QObject* o = object; o; o = o->parent()) {
        const QString name = nameOf(o);
        if (!name.startsWith(QLatin1String("qt_"))) names.prepend(name);
        if (isForm(o)) break;
    }
    return names.join(QLatin1Char('.'));
}

}  // namespace torq::framework

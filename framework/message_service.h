// The one way the system talks to the user in boxes: stop, question,
// exclamation and information boxes with the classic type numbers, and
// transient notices. Screens, rules and the error handler call it; tests
// answer it by script, so every screen can be driven without a display.
#pragma once

#include <QString>

class QObject;

namespace torq::framework {

// Box type = buttons + icon + default button, as the system's message boxes
// number them (36 = Yes/No with the question icon).
namespace mb {
inline constexpr int kOk = 0;
inline constexpr int kOkCancel = 1;
inline constexpr int kAbortRetryIgnore = 2;
inline constexpr int kYesNoCancel = 3;
inline constexpr int kYesNo = 4;
inline constexpr int kRetryCancel = 5;
inline constexpr int kStop = 16;
inline constexpr int kQuestion = 32;
inline constexpr int kExclamation = 48;
inline constexpr int kInformation = 64;
inline constexpr int kDefaultSecond = 256;
inline constexpr int kDefaultThird = 512;

// Answers.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerAbort = 3;
inline constexpr int kAnswerRetry = 4;
inline constexpr int kAnswerIgnore = 5;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

inline int buttons(int type) {
    return type % 16;
}
inline int icon(int type) {
    return type % 256 / 16 * 16;
}
// 0, 1 or 2: which button is preselected.
inline int defaultButton(int type) {
    return type / 256 % 4;
}
// The answer a box gives when it is closed without a choice (Esc): Cancel
// where there is one, No for Yes/No, Abort for Abort/Retry/Ignore, else OK.
int escapeAnswer(int type);
}  // namespace mb

class MessageService {
  public:
    virtual ~MessageService() = default;
    // Shows a box and returns the answer code (mb::kAnswer*). `type` is the
    // sum of a button set, an icon and a default button.
    virtual int messageBox(const QString& text, int type, const QString& title) = 0;
    // A short notice that goes away by itself after `milliseconds`; it
    // asks nothing and does not wait.
    virtual void notice(const QString& text, int milliseconds) = 0;
    // A notice about the value of one field (`field`, a control of a
    // screen): shown at that field, and gone once the field's value changes
    // or after `milliseconds`. A service that cannot show it there shows a
    // plain notice.
    virtual void fieldNotice(QObject* field, const QString& text, int milliseconds) {
        (void)field;
        notice(text, milliseconds);
    }
    // The warning sound.
    virtual void beep() = 0;
};

// The service used where no context hands one over (a form opened without an
// application object). Never null: before any service is set it is a service
// that shows nothing and answers every box as closed with Esc.
MessageService& defaultMessageService();
// Makes `service` the default and returns the previous one (null when the
// built-in silent service was in force); pass null to go back to it. The
// caller keeps ownership.
MessageService* setDefaultMessageService(MessageService* service);

// The standard boxes. `appName` is the default title; empty, it is the
// application's name (the trimmed APPNAME_LOC text of "appincl").
//
// ErrorMsg: a beep, then the message; options default to 48 (exclamation,
// OK) and the title to appName.
void ErrorMsg(MessageService& messages, const QString& message, int options = mb::kExclamation,
              const QString& title = QString(), const QString& appName = QString());

// YesNo options: every argument of the classic call is optional.
struct YesNoOptions {
    int dialogType = mb::kQuestion;  // its button part is replaced by Yes/No
    QString title;                   // empty: appName
    int defaultButton = 0;           // 1 preselects No
    bool beep = true;
};
// Asks `message` (empty: `areYouSure`, and when that is empty too the text of
// AREYOUSURE_LOC) with Yes and No whatever buttons the type names; true when
// the answer is Yes.
bool YesNo(MessageService& messages, const QString& message, const YesNoOptions& options = {},
           const QString& appName = QString(), const QString& areYouSure = QString());

// The box type YesNo shows for a caller's type and default button: the
// button part (type % 16) replaced by Yes/No, 256 added for default button 1.
int yesNoType(int dialogType, int defaultButton);

}  // namespace torq::framework

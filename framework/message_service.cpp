// The default message service and the standard boxes built on the service.
#include "framework/message_service.h"

#include "framework/string_table.h"

namespace torq::framework {

int mb::escapeAnswer(int type) {
    switch (buttons(type)) {
        case kOkCancel:
        case kYesNoCancel:
        case kRetryCancel:
            return kAnswerCancel;
        case kYesNo:
            return kAnswerNo;
        case kAbortRetryIgnore:
            return kAnswerAbort;
        default:
            return kAnswerOk;
    }
}

namespace {

class SilentMessages : public MessageService {
  public:
    int messageBox(const QString&, int type, const QString&) override {
        return mb::escapeAnswer(type);
    }
    void notice(const QString&, int) override {}
    void beep() override {}
};

SilentMessages silent;
MessageService* current = nullptr;

}  // namespace

MessageService& defaultMessageService() {
    return current ? *current : silent;
}

MessageService* setDefaultMessageService(MessageService* service) {
    MessageService* previous = current;
    current = service;
    return previous;
}

namespace {

QString titleOr(const QString& title, const QString& appName) {
    if (!title.isEmpty()) return title;
    return appName.isEmpty() ? applicationName() : appName;
}

}  // namespace

void ErrorMsg(MessageService& messages, const QString& message, int options, const QString& title,
              const QString& appName) {
    messages.beep();
    messages.messageBox(message, options, titleOr(title, appName));
}

int yesNoType(int dialogType, int defaultButton) {
    int type = dialogType - mb::buttons(dialogType) + mb::kYesNo;
    if (defaultButton == 1) type += mb::kDefaultSecond;
    return type;
}

bool YesNo(MessageService& messages, const QString& message, const YesNoOptions& options,
           const QString& appName, const QString& areYouSure) {
    QString text = message.isEmpty() ? areYouSure : message;
    if (text.isEmpty()) text = getstring(QStringLiteral("AREYOUSURE_LOC"));
    const QString title = titleOr(options.title, appName);
    const int type = yesNoType(options.dialogType, options.defaultButton);
    if (options.beep) messages.beep();
    return messages.messageBox(text, type, title) == mb::kAnswerYes;
}

}  // namespace torq::framework

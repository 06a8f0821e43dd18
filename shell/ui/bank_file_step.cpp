// The bank file's question, write and messages, as every screen shows them.
#include "shell/ui/bank_file_step.h"

#include <QString>

#include "framework/message_service.h"

namespace torq::shell::ui {

namespace mb = framework::mb;

bool mayReplaceBankFile(framework::MessageService& messages, const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    return messages.messageBox(QString::fromStdString("THE FILE " + path.string() +
                                                      " EXISTS ALREADY. DO YOU WANT TO REPLACE IT?"),
                               mb::kYesNo | mb::kQuestion | mb::kDefaultSecond,
                               "Question?") == mb::kAnswerYes;
}

std::optional<BankFileResult> writeBankFileStep(framework::MessageService& messages,
                                                db::Session& session, std::string_view company,
                                                OriginatorBlock block,
                                                const std::filesystem::path& path,
                                                const BankFileBuilder& build) {
    WrittenBankFile written = writeBankFile(session, company, block, path, build);
    if (!written.file) {
        messages.messageBox(QString::fromStdString(written.refusal), mb::kOk | mb::kStop,
                            QString());
        return std::nullopt;
    }
    if (!written.file->exceptions.empty())
        messages.messageBox(QString::fromStdString(bankExceptionMessage(written.file->exceptions)),
                            mb::kOk | mb::kStop, QString());
    return std::move(written.file);
}

}  // namespace torq::shell::ui

// The file step shared by the screens that write a bank file: the question
// before an existing file is replaced, the write under the originator
// settings' lock, the refusal shown as a stop box and the exception list.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "shell/bank_deposit_file.h"

namespace torq::framework {
class MessageService;
}

namespace torq::shell::ui {

// True when no file is at `path`, or when the user answers Yes to "THE
// FILE ... EXISTS ALREADY. DO YOU WANT TO REPLACE IT?" (No preselected).
bool mayReplaceBankFile(framework::MessageService& messages, const std::filesystem::path& path);

// Writes the bank file of `build` at `path` (a plain path, never handed to
// a shell) through writeBankFile. A refusal is shown with the stop icon.
// After a written file its exceptions, when there are any, are shown in
// one stop box (bankExceptionMessage). Returns the file as written, or none.
std::optional<BankFileResult> writeBankFileStep(framework::MessageService& messages,
                                                db::Session& session, std::string_view company,
                                                OriginatorBlock block,
                                                const std::filesystem::path& path,
                                                const BankFileBuilder& build);

}  // namespace torq::shell::ui

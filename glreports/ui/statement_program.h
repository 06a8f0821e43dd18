// What the financial statement programs share as the setup screen starts
// them: the refusal said in a stop box, the statement composed under the
// run progress with Cancel, then delivered (preview, files or e-mail); and
// the registered run that writes a statement as a PDF for the runs bench.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/run_registry.h"
#include "glreports/statement_lines.h"
#include "glreports/ui/statement_output.h"

namespace torq::framework {
class RunProgress;
}
namespace torq::framework::ui {
class cbaseform;
}

namespace torq::glreports::ui {

struct ComposedStatement {
    StatementHeader header;
    std::vector<StatementLine> lines;
};
using ComposeStatement = std::function<ComposedStatement(framework::RunProgress&)>;

// Runs a statement from `form` (its session, messages and progress
// window): `refusal` said in a stop box and nothing printed, else `compose`
// under the progress with Cancel and the statement delivered by `delivery`
// (its title the progress window's caption). A location that cannot be read
// or a request that cannot be composed (std::invalid_argument) is said in a
// box. False when the user cancelled the run: nothing was shown, written or
// sent.
bool runStatement(framework::ui::cbaseform& form, const std::optional<std::string>& refusal,
                  const ComposeStatement& compose, const StatementDelivery& delivery,
                  const std::filesystem::path& graphics);

// The registered run's body: composes the statement and writes it as
// `<layout>.pdf` in the run's folder.
framework::RunResult writeStatementRun(framework::RunStart& start, const ComposeStatement& compose,
                                       const StatementDelivery& delivery);

}  // namespace torq::glreports::ui

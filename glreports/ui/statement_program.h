// The run of a financial statement program from the setup screen: the
// refusal of its values in a box, the statement composed under the run
// progress with Cancel, a location that cannot be read or another failure
// said in a box, and the delivery of the lines (statement_output.h). Every
// statement program runs through it.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "glreports/statement_lines.h"
#include "glreports/ui/statement_output.h"
#include "glreports/ui/stoppable_run.h"

namespace torq::framework {
struct RunStart;
}
namespace torq::framework::ui {
class cbaseform;
}

namespace torq::glreports::ui {

// The statement's header and lines as a program composed them.
struct ComposedStatement {
    StatementHeader header;
    std::vector<StatementLine> lines;
};

// Runs the statement of `delivery.title` from `form`: with a refusal it is
// shown (stop icon) and nothing is printed; else `compose` runs under
// `progress`, and its lines are delivered. False when the refusal was shown
// or the user cancelled: nothing was shown, written or sent, and the screen
// stays.
bool runStatementProgram(framework::ui::cbaseform& form, const std::optional<std::string>& refusal,
                         const StatementProgress& progress,
                         const std::function<ComposedStatement(framework::RunProgress&)>& compose,
                         const StatementDelivery& delivery, const std::filesystem::path& graphics);

// A registered run's end: the composed statement written as `<layout>.pdf`
// in the run's folder; the run's note ("GL500: 40 lines written to ...").
QString writeStatementRunPdf(framework::RunStart& start, const ComposedStatement& statement,
                             const std::string& layout, StatementWidth width);

// gcdealername and gcaddress of the form's program, or empty.
std::pair<std::string, std::string> companyTexts(framework::ui::cbaseform& form);

}  // namespace torq::glreports::ui

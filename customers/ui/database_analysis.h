// progs/cu100, the customer database analysis run by name from the main
// menu's Marketing page with its report type (1 model year, 2 make, 3
// model, any other the postal or ZIP area): it builds the analysis under
// the shared run progress ("Database Analysis") and previews CU100 when a
// group was found, then closes without showing itself.
#pragma once

#include <QVariant>

#include "framework/run_progress.h"
#include "framework/ui/cbaseform.h"

namespace torq::db {
class Session;
}
namespace torq::framework {
struct AppGlobals;
class RunRegistry;
}  // namespace torq::framework
namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::customers::ui {

inline constexpr const char* kDatabaseAnalysisRun = "Database Analysis";

// The report types a value gives: a number, or a text holding one; any
// other value counts as 0 (the postal or ZIP area).
int databaseAnalysisType(const QVariant& value);

// The analysis of `type` for the company of `globals`: previewed, or with
// `pdf` given written to that file instead. A Cancel shows and writes
// nothing.
framework::RunResult databaseAnalysis(const framework::AppGlobals& globals, db::Session& session,
                                      int type, framework::RunProgress& progress,
                                      const std::string& pdf = {});

class cu100prg : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    cu100prg(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    // Runs the analysis; never shows the form.
    bool Init() override;
    const framework::RunResult& result() const { return result_; }

  private:
    int type_ = 0;
    framework::RunResult result_;
};

void registerDatabaseAnalysisForms(framework::ui::FormRegistry& forms);
// One Marketing entry per report type.
void registerDatabaseAnalysisScreens(shell::ScreenRegistry& screens);
// The analysis by postal or ZIP area written as a PDF file.
void registerDatabaseAnalysisRuns(framework::RunRegistry& runs);

}  // namespace torq::customers::ui

// The inspection schedule's declaration and its rows in memory.
#include "marketing/inspection_schedule.h"

#include <algorithm>

#include "framework/unique_name.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/followup_rows.h"
#include "shell/opened_table.h"

namespace torq::marketing {

namespace {

using F = db::FieldDecl;

// The months as IN001A orders them: three right-aligned characters.
std::string monthsKey(int months) {
    return utf8::padLeft(std::to_string(months), 3);
}

std::string bare(std::string_view text) {
    return std::string(utf8::trimRight(text));
}

}  // namespace

void declareInspectionSchedule(db::Catalogue& catalogue) {
    std::vector<F> fields = {F::character("in100", 5, "Company"),
                             F::character("in101", 5, "Make and model type"),
                             F::character("in102", 2, "Language"),
                             F::numeric("in103", 3, 0, "Months after delivery")
                                 .within(Decimal::fromInt(1), Decimal::fromInt(999)),
                             F::numeric("in104", 7, 0, "Distance (0: none)").notNegative()};
    for (int n = 105; n <= 120; ++n)
        fields.push_back(
            F::character("in" + std::to_string(n), 3, "Service " + std::to_string(n - 104)));
    db::TableDecl table{"in001",
                        std::move(fields),
                        {{"IN001A", "in100+in101+in102+STR(in103,3)", "", true}},
                        shell::kFollowUpRecordsStep};
    table.caption = "Inspection schedule";
    table.companyField = "in100";
    catalogue.declare(db::DatabaseKind::Company, std::move(table));
}

ScheduleBook ScheduleBook::load(db::Session& session, std::string_view company) {
    ScheduleBook book;
    shell::OpenedTable rows(session, "in001", "in001" + framework::uniqueName().toStdString());
    session.setDeleted(true);  // deleted rows count as missing
    rows->setOrder("IN001A");
    const std::string key = utf8::padRight(utf8::leftChars(company, 5), 5);
    for (bool found = rows->seek(key); found && !rows->eof() && rows->padded("in100") == key;
         rows->skip()) {
        book.steps_[{bare(rows->text("in101")), bare(rows->text("in102"))}].push_back(
            {int(rows->integer("in103")), rows->integer("in104")});
    }
    return book;
}

void ScheduleBook::add(std::string_view type, std::string_view language, ScheduleStep step) {
    std::vector<ScheduleStep>& steps = steps_[{bare(type), bare(language)}];
    const auto at = std::upper_bound(steps.begin(), steps.end(), step,
                                     [](const ScheduleStep& a, const ScheduleStep& b) {
                                         return monthsKey(a.months) < monthsKey(b.months);
                                     });
    steps.insert(at, step);
}

const std::vector<ScheduleStep>& ScheduleBook::steps(std::string_view type,
                                                     std::string_view language) const {
    static const std::vector<ScheduleStep> none;
    const auto it = steps_.find({bare(type), bare(language)});
    return it == steps_.end() ? none : it->second;
}

const ScheduleStep* ScheduleBook::step(std::string_view type, std::string_view language,
                                       int months) const {
    for (const ScheduleStep& s : steps(type, language))
        if (s.months == months) return &s;
    return nullptr;
}

}  // namespace torq::marketing

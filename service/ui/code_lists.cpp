// The technician and service-advisor lists read when first opened.
#include "service/ui/code_lists.h"

#include "service/oe_srch.h"
#include "service/work_in_progress.h"

namespace torq::service::ui {

framework::ui::ccombobox::RowReader technicianReader(db::Session& session, std::string company,
                                                     CodeRowText row) {
    framework::ui::ccombobox::RowReader reader;
    reader.all = [&session, company, row] {
        QList<QStringList> rows;
        for (const auto& [code, name] : technicianList(session, company))
            rows.append(row(code, name));
        return rows;
    };
    reader.one = [&session, company, row](const QString& bound) -> std::optional<QStringList> {
        const auto found = findTechnician(session, company, bound.toStdString());
        if (!found) return std::nullopt;
        return row(found->first, found->second);
    };
    return reader;
}

framework::ui::ccombobox::RowReader advisorReader(db::Session& session, std::string company,
                                                  CodeRowText row) {
    framework::ui::ccombobox::RowReader reader;
    reader.all = [&session, company, row] {
        QList<QStringList> rows;
        for (const auto& [code, name] : activeAdvisors(session, company))
            rows.append(row(code, name));
        rows.append(row(std::string(), std::string()));
        return rows;
    };
    reader.one = [&session, company, row](const QString& bound) -> std::optional<QStringList> {
        const std::string code = bound.trimmed().toStdString();
        if (code.empty()) return row(std::string(), std::string());
        const auto found = findActiveAdvisor(session, company, code);
        if (!found) return std::nullopt;
        return row(found->first, found->second);
    };
    return reader;
}

}  // namespace torq::service::ui

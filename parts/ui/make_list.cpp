// The make list of the parts screens.
#include "parts/ui/make_list.h"

#include <QString>
#include <QStringList>

#include "framework/ui/ccontrls.h"
#include "parts/lookup.h"

namespace torq::parts::ui {

void setMakeList(framework::ui::ccombobox& box, db::Session& session, const std::string& company,
                 const std::string& dealerType) {
    framework::ui::ccombobox::RowReader reader;
    reader.all = [&session, company, dealerType] {
        QList<QStringList> rows;
        for (const std::string& make : makeList(session, company, dealerType))
            rows << QStringList{QString::fromStdString(make)};
        return rows;
    };
    reader.one = [&session, company,
                  dealerType](const QString& make) -> std::optional<QStringList> {
        if (make.trimmed().isEmpty()) return QStringList{QStringLiteral(" ")};
        if (!makeOffered(session, company, dealerType, make.trimmed().toStdString()))
            return std::nullopt;
        return QStringList{make.trimmed()};
    };
    box.setRowReader(std::move(reader));
    box.setValue(QStringLiteral(" "));
}

}  // namespace torq::parts::ui

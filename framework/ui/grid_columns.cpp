// The read-only columns of a list that only shows its rows, and the widths
// its headings and values take.
#include "framework/ui/grid_columns.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>

namespace torq::framework::ui {

QList<cgridcolumn> shownColumns(
    std::initializer_list<std::pair<const char*, const char*>> fieldsAndHeadings) {
    QList<cgridcolumn> columns;
    for (const auto& [field, heading] : fieldsAndHeadings) {
        cgridcolumn c;
        c.field = field;
        c.header = heading;
        c.readOnly = true;
        columns << c;
    }
    return columns;
}

int headingWidth(const QHeaderView& header, const QString& heading) {
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.text = heading;
    const int plain = header.style()
                          ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header)
                          .width();
    // The heading over a selected cell is drawn bold, so wider.
    QFont bold = header.font();
    bold.setBold(true);
    return plain + std::max(0, QFontMetrics(bold).horizontalAdvance(heading) -
                                   QFontMetrics(header.font()).horizontalAdvance(heading));
}

int columnWidthFor(const QTableView& list, const QString& heading, const QString& widest) {
    const QHeaderView& header = *list.horizontalHeader();
    // The cell's text stands between a margin on either side.
    const int value =
        widest.isEmpty() ? 0 : QFontMetrics(list.font()).horizontalAdvance(widest) + 12;
    return std::max({headingWidth(header, heading), value, header.minimumSectionSize()});
}

}  // namespace torq::framework::ui

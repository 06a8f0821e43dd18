// The journal control panels' shared pieces.
#include "marketing/ui/journal_panel.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <filesystem>

#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/value/utf8.h"

namespace torq::marketing::ui {

namespace {

// Builds the shared parts of the journal and label panels: the head, the button row and the code
// lists. setCompanyCodeList does not fill its box but hands it two reading functions that run
// later, so they copy what they need and hold only the session by reference; the session must
// outlive the box. Both of them, and the search for the first code, open the table anew and start
// from the company's padded key. fillLetterCodes instead reads its table at once.
framework::ui::cimage* picture(const char* file, QWidget* parent) {
    auto* image = new framework::ui::cimage(parent);
    const std::filesystem::path graphics = framework::programFolder("graphics");
    // An absent folder or file leaves the control without a picture, and the head is laid out all
    // the same.
    if (!graphics.empty() && std::filesystem::exists(graphics / file))
        image->setPicture(QString::fromStdString((graphics / file).string()));
    return image;
}

}  // namespace

QLabel* addPanelHead(QWidget& form, QBoxLayout& root, const char* file, const QString& title,
                     const QString& instruction) {
    auto* top = new QHBoxLayout;
    top->addWidget(picture(file, &form));
    auto* panel = new QLabel(QStringLiteral("Control Panel"), &form);
    QFont bold = panel->font();
    bold.setBold(true);
    panel->setFont(bold);
    top->addWidget(panel);
    top->addStretch();
    auto* heading = new QLabel(title, &form);
    heading->setObjectName("lblTitle");
    heading->setFont(bold);
    top->addWidget(heading);
    top->addWidget(picture("ctrpanel.bmp", &form));
    root.addLayout(top);
    auto* note = new framework::ui::ctextbox(&form);
    note->setText(instruction);
    // setText leaves the cursor at the end; moving it back shows the start of an instruction
    // longer than the box.
    note->setCursorPosition(0);
    // The whole instruction stays readable however narrow the rest of the panel.
    note->setMinimumWidth(note->fontMetrics().horizontalAdvance(instruction) +
                          note->fontMetrics().averageCharWidth() * 2);
    note->setAccessibleName("Instruction");
    note->setReadOnly(true);
    note->setFocusPolicy(Qt::NoFocus);
    // Wide enough to show the whole instruction, not a cut-off part of it.
    note->setMinimumWidth(std::min(note->fontMetrics().horizontalAdvance(instruction) + 24, 960));
    root.addWidget(note);
    return heading;
}

// The buttons are made without a parent; once the row is in a layout installed on a form, that
// form owns them. Callers pick them by position, so the order of the list counts.
std::vector<QPushButton*> addPanelButtons(
    QBoxLayout& root, std::initializer_list<std::pair<const char*, const char*>> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    std::vector<QPushButton*> made;
    for (const auto& [name, caption] : buttons) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(QString::fromUtf8(name));
        row->addWidget(b);
        made.push_back(b);
    }
    root.addLayout(row);
    return made;
}

std::string setCompanyCodeList(framework::ui::ccombobox& box, db::Session& session,
                               const std::string& company, const CompanyCodeTable& source,
                               bool blankRow) {
    // Five characters wide, so that it compares equal to the padded company field and a code
    // appended to it starts at the sixth character: company "A1" and code "FT" seek "A1   FT".
    const std::string key = utf8::padRight(utf8::trim(company), 5);
    const std::string alias = std::string("code_list_") + source.table;
    // The source is copied, but its members are plain pointers, so their strings must outlive the
    // box, as literals do. The outer trim drops the two separating blanks when the text is blank.
    const auto entry = [source](const db::Cursor& rows) {
        const std::string code = utf8::trimmed(rows.text(source.codeField));
        return QStringList{
            QString::fromStdString(utf8::trimmed(code + "  " + rows.text(source.textField))),
            QString::fromStdString(code)};
    };
    framework::ui::ccombobox::RowReader reader;
    reader.all = [&session, key, alias, source, entry, blankRow] {
        QList<QStringList> list;
        db::ScopedTable rows(session, source.table, alias, source.tag);
        if (rows->seek(key))
            for (; !rows->eof() && rows->padded(source.companyField) == key; rows->skip())
                if (!utf8::trim(rows->text(source.codeField)).empty()) list << entry(*rows);
        if (blankRow) list << QStringList{QString(), QString()};
        return list;
    };
    reader.one = [&session, key, alias, source, entry,
                  blankRow](const QString& value) -> std::optional<QStringList> {
        const std::string code = utf8::trimmed(value.toStdString());
        // A blank value is an entry only when the list has the blank row; otherwise there is
        // nothing to find.
        if (code.empty())
            return blankRow ? std::optional<QStringList>(QStringList{QString(), QString()})
                            : std::nullopt;
        db::ScopedTable rows(session, source.table, alias, source.tag);
        // The tag is company + code: the first row of the code is its entry.
        if (!rows->seek(key + code) || utf8::trimmed(rows->text(source.codeField)) != code)
            return std::nullopt;
        return entry(*rows);
    };
    // The readers have not run yet, so the first non-blank code is found by a scan of its own that
    // stops at the first hit.
    std::string first;
    {
        db::ScopedTable rows(session, source.table, alias, source.tag);
        if (rows->seek(key))
            for (; !rows->eof() && rows->padded(source.companyField) == key; rows->skip())
                if (!utf8::trim(rows->text(source.codeField)).empty()) {
                    first = utf8::trimmed(rows->text(source.codeField));
                    break;
                }
    }
    box.boundColumn = 2;
    box.setRowReader(std::move(reader));
    box.setCurrentIndex(-1);
    return first;
}

void fillMakeModelTypes(framework::ui::ccombobox& box, db::Session& session,
                        const std::string& company, bool allTypesRow) {
    setCompanyCodeList(box, session, company, {"mt001", "MT001A", "mt100", "mt101", "mt102"},
                       allTypesRow);
}

// Clearing first lets the list be filled again. The item data keeps le201 as the field gives it,
// untrimmed, unlike the codes of setCompanyCodeList.
void fillLetterCodes(QComboBox& box, db::Session& session, const std::string& company) {
    box.clear();
    const std::string key = utf8::padRight(utf8::trim(company), 5);
    {
        db::ScopedTable templates(session, "le002", "letter_codes_le002", "LE002A");
        if (templates->seek(key))
            for (; !templates->eof() && templates->padded("le200") == key; templates->skip())
                box.addItem(QString::fromStdString(templates->text("le201") + "  " +
                                                   templates->text("le202")),
                            QString::fromStdString(templates->text("le201")));
    }
    box.addItem(QString(), QString());
}

}  // namespace torq::marketing::ui

// The journal control panels' shared pieces.
#include "marketing/ui/journal_panel.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/value/utf8.h"

namespace torq::marketing::ui {

namespace {

framework::ui::cimage* picture(const char* file, QWidget* parent) {
    auto* image = new framework::ui::cimage(parent);
    const std::filesystem::path graphics = framework::programFolder("graphics");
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
    note->setCursorPosition(0);
    // The whole instruction stays readable however narrow the rest of the panel.
    note->setMinimumWidth(note->fontMetrics().horizontalAdvance(instruction) +
                          note->fontMetrics().averageCharWidth() * 2);
    note->setAccessibleName("Instruction");
    note->setReadOnly(true);
    note->setFocusPolicy(Qt::NoFocus);
    root.addWidget(note);
    return heading;
}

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

void fillMakeModelTypes(QComboBox& box, db::Session& session, const std::string& company,
                        bool allTypesRow) {
    box.clear();
    const std::string key = utf8::padRight(utf8::trim(company), 5);
    db::ScopedTable types(session, "mt001", "journal_panel_mt001", "MT001A");
    if (types->seek(key))
        for (; !types->eof() && types->padded("mt100") == key; types->skip()) {
            const std::string code = types->text("mt101");
            if (utf8::trim(code).empty()) continue;
            box.addItem(QString::fromStdString(code + "  " + types->text("mt102")),
                        QString::fromStdString(code));
        }
    if (allTypesRow) box.addItem(QString(), QString());
    box.setCurrentIndex(-1);
}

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

// What the journal control panels share: the head with the panel pictures,
// "Control Panel", the title and the read-only instruction, and the "Sales
// Department" list of the company's make & model types.
#pragma once

#include <QString>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class QBoxLayout;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace torq::db {
class Session;
}

namespace torq::marketing::ui {

// Adds to `root` a row of the picture `picture` of the graphics folder,
// "Control Panel" and the title (returned, named lblTitle), then the
// read-only instruction line, then ctrpanel.bmp.
QLabel* addPanelHead(QWidget& form, QBoxLayout& root, const char* picture, const QString& title,
                     const QString& instruction);

// Adds to `root` a row of buttons at its right, each named and captioned as
// given ({"cmdPreview", "Preview"}), in order; returns them in that order.
std::vector<QPushButton*> addPanelButtons(
    QBoxLayout& root, std::initializer_list<std::pair<const char*, const char*>> buttons);

// The company's make & model types of mt001 in MT001A order, one row per
// non-blank code ("code  description", the code as the value), then, when
// `allTypesRow`, a blank row for all types; nothing chosen.
void fillMakeModelTypes(QComboBox& box, db::Session& session, const std::string& company,
                        bool allTypesRow = true);

// The company's sales and advertising letter templates (le002, in LE002A
// order) as "code  description" items bound to the code, then one blank
// item: the letter code lists of the advertising screens.
void fillLetterCodes(QComboBox& box, db::Session& session, const std::string& company);

}  // namespace torq::marketing::ui

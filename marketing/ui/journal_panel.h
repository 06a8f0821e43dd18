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

namespace torq::framework::ui {
class ccombobox;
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

// A company table whose rows a list offers: the table, its tag of company
// + code, and the company, code and text fields.
struct CompanyCodeTable {
    const char* table;
    const char* tag;
    const char* companyField;
    const char* codeField;
    const char* textField;
};

// The company's rows of `source` in its tag's order as a list, one row per
// non-blank code ("code  text" shown, the code as the value), then, when
// `blankRow`, a blank entry. A large company fills these tables, so the
// list is read when the user first opens it; the chosen code is found by
// its key without reading the list. Returns the first code listed ("" when
// none); nothing is chosen.
std::string setCompanyCodeList(framework::ui::ccombobox& box, db::Session& session,
                               const std::string& company, const CompanyCodeTable& source,
                               bool blankRow);

// The company's make & model types of mt001 in MT001A order, as
// setCompanyCodeList lists them, then, when `allTypesRow`, a blank row for
// all types; nothing chosen.
void fillMakeModelTypes(framework::ui::ccombobox& box, db::Session& session,
                        const std::string& company, bool allTypesRow = true);

// The company's sales and advertising letter templates (le002, in LE002A
// order) as "code  description" items bound to the code, then one blank
// item: the letter code lists of the advertising screens.
void fillLetterCodes(QComboBox& box, db::Session& session, const std::string& company);

}  // namespace torq::marketing::ui

// The letter generators as a screen runs them: the run under the shared
// run progress with its Cancel, then the letters previewed or printed one
// font layout after the other, or one customer's letter e-mailed; and the
// sample letter of a template.
#pragma once

#include <string>

#include "marketing/letter_run.h"

namespace torq::framework::ui {
class cbaseform;
}

namespace torq::marketing::ui {

// The service letters (marketing::le100) on the form's session for the
// signed-in company and user, under the progress window "Service Letters".
// Output "PREVIEW" previews each layout with letters, LE100 first; "PRINT"
// prints each after the printer dialog; "E-MAIL" with a customer number
// sends the letter merged last (sendLetter); any other output shows and
// sends nothing. A cancelled run shows and sends nothing and leaves X as it
// was; `cancelled`, when given, tells whether it was. Returns "X" when the
// run added its e-mail rows to the work table, else "".
std::string le100(framework::ui::cbaseform& form, const LetterArguments& arguments,
                  bool* cancelled = nullptr);

// The sales, birthday and anniversary letters (marketing::le200) the same
// way, under "Sales Letters"; type 1 puts its letters into SPECIAL and so
// shows nothing; "E-MAIL" sends only for type 1 with a customer number.
// `made`, when given, gets the letters made, or -1 when the run was
// cancelled.
std::string le200(framework::ui::cbaseform& form, const LetterArguments& arguments,
                  long long* made = nullptr);

// The letter e-mail of one customer (marketing::mailLetter) from the
// signed-in user at the company's sender address, through the company's
// mail connection, with the program's graphics/SIGNATURE.JPG; a failed send
// shows the mail component's error in a box with the OK button alone and
// no icon, and nothing is logged. True when sent.
bool sendLetter(framework::ui::cbaseform& form, const std::string& customerNumber,
                const std::string& letter);

// The sample letter le400: the template text as written, in the layout of
// its font (LE100 for any other), with the company letter picture, shown
// in the preview window until the user closes it.
void le400(framework::ui::cbaseform& form, const std::string& templateText,
           const std::string& size, const std::string& font, const std::string& note,
           const std::string& code);

}  // namespace torq::marketing::ui

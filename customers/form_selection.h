// Choosing a catalogue form for the deal on screen and what follows the
// choice: the marked forms listed by type, the fixed-width selection text
// the chooser hands the print run, the e-mail of a form as PDF attachments
// with its sent-mail log row, and the print run itself. Headless: the
// screens ask their questions and send their mail through the callbacks.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "customers/deal_form_catalogue.h"
#include "customers/deal_form_fill.h"
#include "customers/deal_form_programs.h"
#include "platform/mail/message.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db
namespace torq::report {
class LayoutStore;
}

namespace torq::customers {

// The type Form Selection lists when its caller gives none.
inline constexpr const char* kDefaultFormType = "Purchase Agreement";
// The flag that lets a form be e-mailed.
inline constexpr const char* kEmailMarker = "PLUS, E-MAIL OPTION";

// One marked catalogue form as the chooser lists it.
struct FormChoice {
    std::string name;           // ps101, trimmed
    std::string program;        // ps104
    std::string page;           // ps106
    FormOffsets offsets;        // ps109, ps110
    std::string flags;          // ps108
    std::string dealerNumber1;  // ps111
    std::string dealerNumber2;  // ps112
};

// Whether a stored form type ps103 answers a requested one: both without
// their trailing blanks, equal as far as the shorter of the two reaches (an
// empty stored type answers every request).
bool formTypeMatches(std::string_view stored, std::string_view requested);

// The live marked rows of ps001 for `type`, by form name: a type "*text"
// lists the forms whose name holds "text" (case counts; "*" alone lists
// none), "Other" those whose type begins with "Other" or "<Buyers Guide>",
// any other type those formTypeMatches.
std::vector<FormChoice> formChoices(db::Session& session, std::string_view type);
// Whether the current row of a ps001 cursor is one formChoices lists for
// `type` (marked, and of the type), and its choice.
bool formListed(const db::Cursor& row, std::string_view type);
FormChoice formChoiceOf(const db::Cursor& row);
// What an empty chooser says: where forms are offered.
inline constexpr const char* kNoFormsOffered =
    "No form of this type is offered for printing. Forms are offered in the Deal Form "
    "Catalogue (Sales): tick \"Offered for printing\" on each form to list here.";
// What the catalogue screen says as it opens from the menu: what its ticks
// do and where a deal's forms are printed.
inline constexpr const char* kFormsPrintedFromTheDeal =
    "Tick a form to offer it for printing. A deal's forms are printed from the deal: "
    "Sales > Customer and Deal Master File, page Deal, Forms...";

// The selection text's width and the positions (0-based) of its parts.
inline constexpr size_t kSelectionWidth = 185;

// The selection text of `choice` with `offsets` and the output kind:
// program 25, page code 1, top and left offset 2 each (right-aligned),
// flags 120, dealer numbers 15 each, "PRINT" or "EMAIL"; every part
// blank-padded or cut to its width. Offsets outside 0 to 99 are held to it.
std::string selectionText(const FormChoice& choice, FormOffsets offsets, FormOutput output);

// A selection taken apart.
struct FormSelection {
    std::string program;  // upper-cased and trimmed
    std::string page;     // the page code, upper-cased (one character)
    FormOffsets offsets;
    std::string flags = "?";  // trimmed, "?" when empty
    std::string dealerNumber1;
    std::string dealerNumber2;
    FormOutput output = FormOutput::Print;
};

// Takes a selection text apart strictly by position; nullopt for one that
// is not 185 characters long, whose offsets are not numbers of 0 to 99 or
// whose output kind is neither "PRINT" nor "EMAIL".
std::optional<FormSelection> parseSelection(std::string_view text);

// Whether the flags carry the e-mail marker.
bool canBeMailed(std::string_view flags);

// A form of the catalogue that can be mailed in the stead of one that
// cannot: the first by form name, not deleted, of the same stored type
// (`ps103`, without trailing blanks) with the e-mail marker, and whether
// Form Selection lists it for `listedFor` (it is offered). None when the
// catalogue has no such form.
struct MailableForm {
    std::string name;
    bool listed = false;
};
std::optional<MailableForm> mailableFormOfType(db::Session& session, std::string_view type,
                                               std::string_view listedFor);
// Where the user mails such a form: in the list, or once it is offered in
// the Deal Form Catalogue.
std::string mailableFormHint(const MailableForm& form);
// Whether a page code writes PDF files to send: "+" and "A" to "D".
bool pageCodeMails(std::string_view page);

// The files a send attaches, in order: "<number>-IN.PDF", then one extra
// page file for each page of the code ("A" one .. "D" four).
std::vector<std::filesystem::path> formAttachments(const std::filesystem::path& folder,
                                                   std::string_view customer,
                                                   std::string_view page);

// The HTML body of a form's mail: the typed message escaped, each line
// break a "<br>", trimmed, followed by the signature picture's place when
// the message carries the picture.
std::string formMailHtml(std::string_view typed, bool withSignature);
// The plain text part: the message as typed, each line break a CRLF.
std::string formMailText(std::string_view typed);

// What the user fills in on the chooser to mail a form.
struct FormMail {
    std::string reference;  // customer number cu1d9
    std::string company;    // the To display name
    std::string to, cc, bcc;
    std::string subject;
    std::string message;  // as typed
};

// Who sends: the user id as the sender's name, the company's address, and
// the signature picture (left out when the file is missing).
struct FormMailSender {
    std::string user;     // gcid
    std::string address;  // gcemailaddress
    std::filesystem::path signature;
};

// The message of one send: To with the company as its name, Cc and Bcc
// when not empty, the subject, the HTML body with the signature embedded
// and the attachments.
mail::Message formMailMessage(const FormMail& mail, const FormMailSender& sender,
                              const std::vector<std::filesystem::path>& attachments);

// What a deal-form e-mail came to.
struct FormMailOutcome {
    bool sent = false;
    std::string error;  // the refusal, the fill's or the mail's error text; empty otherwise
    std::filesystem::path mainFile;
};

// Everything an e-mail of a form needs besides the deal.
struct FormMailRun {
    DealFormRun fill;  // company, name option and override (the rest from the selection)
    std::string user;  // gcid, logged in em205
    std::filesystem::path tempFiles;  // gcusertempfiles
    FormMailSender sender;
    // Sends the message; empty on success, else the error text.
    std::function<std::string(const mail::Message&)> send;
};

// E-mails the selected form of the deal `mail.reference` from `session`,
// a session of the chooser's own: positions its cu001 (tag CU001E) on the
// company and number and its cu002 to cu004, fills the data cursors, and
// for page codes "+" and "A" to "D" runs the form program with "EMAIL" into
// a fresh folder under the temporary files and sends its PDF files; on a
// success appends the em002 row. Any other page code sends nothing and says
// nothing. The deal cursors are closed again.
FormMailOutcome mailDealForm(db::Session& session, const report::LayoutStore& layouts,
                             const FormSelection& selection, const FormMail& mail,
                             const FormMailRun& run);

// Appends the sent-mail log row of one deal-form send.
void logSentDealForm(db::Session& session, const std::string& dealerCode, const std::string& user,
                     const FormMail& mail, const std::filesystem::path& mainFile);

// The subject the print run offers: the company name trimmed, ": #" and
// the customer number from its third character on.
std::string dealFormSubject(std::string_view dealerName, std::string_view customer);

// The question asked before printing a "*" form with neither offset set.
inline constexpr const char* kOffsetsQuestion =
    "TOP OF FORM and LEFT MARGIN HAS NOT BEEN PROGRAMMED\nARE YOU SURE YOU WANT TO CONTINUE?";

// What a print run came to.
struct DealFormPrint {
    bool printed = false;  // a layout or program was started
    std::string refusal;   // the fill's or the form's refusal, the message shown
    std::string said;      // what the print did, for the status bar (runDealForm's)
};

// The print run after the chooser: nothing for an empty or malformed
// selection or an e-mail one; otherwise fills the data cursors from the
// current cu001 of `session` with the selection's flags and dealer numbers,
// asks `confirmOffsets` for a "*" form with both offsets 0 (any answer but
// true prints nothing), prints by the page code and closes the data
// cursors. cu001 is the selected cursor after, as it was before.
DealFormPrint printDealForm(db::Session& session, const report::LayoutStore& layouts,
                            std::string_view selection, DealFormRun fill, PreprintedPaper& paper,
                            const std::function<bool()>& confirmOffsets);

}  // namespace torq::customers

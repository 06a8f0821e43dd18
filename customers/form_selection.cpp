// Choosing, mailing and printing a deal form.
#include "customers/form_selection.h"

#include <QString>
#include <algorithm>
#include <system_error>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/report_mail.h"

namespace torq::customers {

namespace {

namespace fs = std::filesystem;
using utf8::charCount;
using utf8::leftChars;
using utf8::midChars;
using utf8::toUpper;
using utf8::trimLeft;
using utf8::trimmed;
using utf8::trimRight;

// Takes a catalogue form from the list of choices to a printed page or a sent mail. formChoices
// reads the forms, selectionText packs the chosen one into a text of fixed positions, and
// parseSelection takes it apart by the same positions, so those two must change together.
// printDealForm parses the text itself, while mailDealForm gets it parsed. Both copy the
// selection's flags and dealer numbers into the fill, run fillDealForms and then the form program;
// mailing goes on to build the message, send it and log it. In both, a local guard closes the data
// cursors on every return.
constexpr size_t kProgramAt = 0, kProgramWidth = 25;
constexpr size_t kPageAt = 25;
constexpr size_t kTopAt = 26, kLeftAt = 28, kOffsetWidth = 2;
constexpr size_t kFlagsAt = 30, kFlagsWidth = 120;
// Each part starts where the one before ends: 30 + 120 = 150, 150 + 15 = 165, 165 + 15 = 180, and
// the output word ends at 185, which is kSelectionWidth.
constexpr size_t kDealer1At = 150, kDealer2At = 165, kDealerWidth = 15;
constexpr size_t kOutputAt = 180, kOutputWidth = 5;

// `s` blank-padded or cut to `width` characters.
std::string fit(std::string_view s, size_t width) {
    // Cutting first keeps the unsigned subtraction below from going under zero. Widths count
    // characters, not bytes.
    std::string out(leftChars(s, width));
    out.append(width - charCount(out), ' ');
    return out;
}

std::string rightAligned(int n, size_t width) {
    // The clamp holds the number to two digits, so it fits an offset field: 7 gives " 7", 120
    // gives "99" and -3 gives " 0".
    std::string digits = std::to_string(std::clamp(n, 0, 99));
    return std::string(width - digits.size(), ' ') + digits;
}

// An offset of the selection: one or two digits, blank-padded on the left.
std::optional<int> offsetAt(std::string_view text) {
    // " 7" gives 7 and "12" gives 12. An all-blank field and "7 " give nullopt, since a blank
    // after the digit is not a digit.
    const std::string_view digits = trimLeft(text);
    if (digits.empty()) return std::nullopt;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string upper(std::string s) {
    toUpper(s);
    return s;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool formTypeMatches(std::string_view stored, std::string_view requested) {
    stored = trimRight(stored);
    requested = trimRight(requested);
    // Comparing as far as the shorter text works in both directions: "Purchase" matches "Purchase
    // Agreement" and the reverse. An empty request matches every stored type too.
    const size_t n = std::min(stored.size(), requested.size());
    return stored.substr(0, n) == requested.substr(0, n);
}

bool formListed(const db::Cursor& c, std::string_view type) {
    const std::string_view wanted = trimRight(type);
    // "*" has to be turned away before the name search below, where its empty remainder would be
    // found in every name.
    if (wanted == "*" || !c.logical("ps102")) return false;
    const std::string name = c.text("ps101");
    if (startsWith(wanted, "*")) return name.find(wanted.substr(1)) != std::string::npos;
    const std::string stored = c.text("ps103");
    // "Other" is handled before the general comparison, which would not accept "<Buyers Guide>"
    // for it.
    if (wanted == "Other")
        return startsWith(stored, "Other") || startsWith(stored, "<Buyers Guide>");
    return formTypeMatches(stored, type);
}

FormChoice formChoiceOf(const db::Cursor& c) {
    // The values fill FormChoice in the order its fields are declared. Most are strings, so
    // swapping two of them would still compile.
    return {trimmed(c.text("ps101")),
            c.text("ps104"),
            c.text("ps106"),
            {int(c.integer("ps109")), int(c.integer("ps110"))},
            c.text("ps108"),
            c.padded("ps111"),
            c.padded("ps112")};
}

std::vector<FormChoice> formChoices(db::Session& session, std::string_view type) {
    std::vector<FormChoice> out;
    // The guard limits the deleted-rows setting to this function; the session has its own setting
    // back on return.
    db::Session::SettingsGuard keep(session);
    session.setDeleted(true);
    constexpr const char* kAlias = "ps001_choices";
    db::Cursor& c = session.use("ps001", kAlias);
    c.setOrder(kFormNameOrder);
    for (c.goTop(); !c.eof(); c.skip())
        if (formListed(c, type)) out.push_back(formChoiceOf(c));
    session.close(kAlias);
    return out;
}

std::optional<MailableForm> mailableFormOfType(db::Session& session, std::string_view type,
                                               std::string_view listedFor) {
    // The type must be equal here apart from trailing blanks, which is stricter than
    // formTypeMatches: "Purchase" does not find "Purchase Agreement".
    const std::string wanted(trimRight(type));
    db::Session::SettingsGuard keep(session);
    session.setDeleted(true);
    constexpr const char* kAlias = "ps001_mailable";
    db::Cursor& c = session.use("ps001", kAlias);
    c.setOrder(kFormNameOrder);
    std::optional<MailableForm> found;
    // The first hit ends the loop, so form name order decides which form is offered. Rows with a
    // blank name are passed over because mailableFormHint quotes the name.
    for (c.goTop(); !c.eof() && !found; c.skip())
        if (trimRight(c.text("ps103")) == wanted && canBeMailed(c.text("ps108")) &&
            !trimmed(c.text("ps101")).empty())
            found = MailableForm{trimmed(c.text("ps101")), formListed(c, listedFor)};
    session.close(kAlias);
    return found;
}

std::string mailableFormHint(const MailableForm& form) {
    if (form.listed)
        return "To e-mail this form, choose \"" + form.name + "\" in the list and press E-Mail Form.";
    return "To e-mail this form, tick \"Offered for printing\" on \"" + form.name +
           "\" in the Deal Form Catalogue (Sales), then choose it here.";
}

std::string selectionText(const FormChoice& choice, FormOffsets offsets, FormOutput output) {
    // The offsets come from the parameter and not from `choice.offsets`, so values changed after
    // the choice take effect. Both output words have five letters and need no padding.
    std::string s = fit(choice.program, kProgramWidth);
    s += fit(choice.page, 1);
    s += rightAligned(offsets.top, kOffsetWidth);
    s += rightAligned(offsets.left, kOffsetWidth);
    s += fit(choice.flags, kFlagsWidth);
    s += fit(choice.dealerNumber1, kDealerWidth);
    s += fit(choice.dealerNumber2, kDealerWidth);
    s += output == FormOutput::Email ? "EMAIL" : "PRINT";
    return s;
}

std::optional<FormSelection> parseSelection(std::string_view text) {
    // Every position below relies on this length, so it is checked before anything is cut out.
    if (charCount(text) != kSelectionWidth) return std::nullopt;
    const auto part = [text](size_t at, size_t width) { return midChars(text, at, width); };
    const std::optional<int> top = offsetAt(part(kTopAt, kOffsetWidth));
    const std::optional<int> left = offsetAt(part(kLeftAt, kOffsetWidth));
    // A blank offset rejects the whole selection; it is not read as 0.
    if (!top || !left) return std::nullopt;
    const std::string_view kind = part(kOutputAt, kOutputWidth);
    if (kind != "PRINT" && kind != "EMAIL") return std::nullopt;
    FormSelection s;
    s.program = upper(trimmed(part(kProgramAt, kProgramWidth)));
    s.page = upper(std::string(part(kPageAt, 1)));
    s.offsets = {*top, *left};
    s.flags = trimmed(part(kFlagsAt, kFlagsWidth));
    if (s.flags.empty()) s.flags = "?";
    // The dealer numbers keep their blanks and stay 15 characters wide, unlike the program and the
    // flags.
    s.dealerNumber1 = std::string(part(kDealer1At, kDealerWidth));
    s.dealerNumber2 = std::string(part(kDealer2At, kDealerWidth));
    s.output = kind == "EMAIL" ? FormOutput::Email : FormOutput::Print;
    return s;
}

bool canBeMailed(std::string_view flags) {
    // The marker may stand anywhere in the flags, but its case must match.
    return flags.find(kEmailMarker) != std::string_view::npos;
}

bool pageCodeMails(std::string_view page) {
    // "a" and " B " count as mailing codes; "*", "E" and an empty code do not.
    const std::string code = upper(trimmed(page));
    return code == "+" || (code.size() == 1 && code[0] >= 'A' && code[0] <= 'D');
}

std::vector<fs::path> formAttachments(const fs::path& folder, std::string_view customer,
                                      std::string_view page) {
    // Number 0 is the main file and must stay first, since mailDealForm takes the front of the
    // list as the main file. A code with two extra pages gives the numbers 0, 1 and 2.
    std::vector<fs::path> files{folder / formPdfName(customer, 0)};
    const int extra = extraPageCount(upper(trimmed(page)));
    for (int n = 1; n <= extra; ++n) files.push_back(folder / formPdfName(customer, n));
    return files;
}

std::string formMailHtml(std::string_view typed, bool withSignature) {
    std::string html =
        "<HTML><BODY><P>" + trimmed(shell::htmlParagraphText(std::string(typed))) + "</P>";
    // Without the signature file there is no picture for the image to show.
    if (withSignature) html += "<P><IMG SRC=\"CID:CONTENT_ID\" /></P>";
    return html + "</BODY></HTML>";
}

std::string formMailText(std::string_view typed) {
    return shell::plainLineEnds(std::string(typed));
}

mail::Message formMailMessage(const FormMail& mail, const FormMailSender& sender,
                              const std::vector<fs::path>& attachments) {
    mail::Message m;
    m.from = {trimmed(sender.user), trimmed(sender.address)};
    m.to.push_back({trimmed(mail.company), trimmed(mail.to)});
    // A blank Cc or Bcc is left out, as it would otherwise add a recipient without an address.
    if (!trimmed(mail.cc).empty()) m.cc.push_back({"", trimmed(mail.cc)});
    if (!trimmed(mail.bcc).empty()) m.bcc.push_back({"", trimmed(mail.bcc)});
    m.subject = mail.subject;
    std::error_code ec;
    // One flag decides both the image tag in the HTML and the embedded picture, so neither appears
    // without the other. With `ec`, a path that can't be read counts as no signature instead of
    // throwing.
    const bool withSignature =
        !sender.signature.empty() && fs::is_regular_file(sender.signature, ec);
    m.textBody = formMailText(mail.message);
    m.htmlBody = formMailHtml(mail.message, withSignature);
    if (withSignature) m.addInlinePicture(sender.signature.string());
    for (const fs::path& file : attachments) m.addAttachment(file.string());
    return m;
}

void logSentDealForm(db::Session& session, const std::string& dealerCode, const std::string& user,
                     const FormMail& mail, const fs::path& mainFile) {
    constexpr const char* kAlias = "em002_deal_form";
    db::Cursor& log = session.use("em002", kAlias);
    // The addresses are logged as typed, while formMailMessage trims them for the message.
    log.append({{"em200", Value::character(dealerCode)},
                {"em201", Value::character(mail.reference)},
                {"em204", Value::date(Date::today())},
                {"em205", Value::character(user)},
                {"em206", Value::character(mail.to)},
                {"em207", Value::character(mail.cc)},
                {"em208", Value::character(mail.bcc)},
                {"em209", Value::character(mail.subject)},
                {"em210", Value::memo(mail.message)},
                {"em211", Value::character("")},
                {"em212", Value::character("")},
                {"em213", Value::character(mainFile.string())}});
    session.close(kAlias);
}

FormMailOutcome mailDealForm(db::Session& session, const report::LayoutStore& layouts,
                             const FormSelection& selection, const FormMail& mail,
                             const FormMailRun& run) {
    FormMailOutcome outcome;
    const char* deals[][2] = {
        {"cu001", "CU001E"}, {"cu002", "CU002A"}, {"cu003", "CU003A"}, {"cu004", "CU004A"}};
    // Declared before any cursor is opened, so each early return below closes them. It also closes
    // deal cursors that were open before the call, which is why the session must not be one a
    // screen is still using.
    struct CloseDeals {
        db::Session& session;
        ~CloseDeals() {
            for (const char* alias :
                 {"cu001", "cu002", "cu003", "cu004", kReportForms, kExtra1, kExtra2})
                if (session.isOpen(alias)) session.close(alias);
        }
    } closeDeals{session};
    {
        db::Session::SettingsGuard keep(session);
        session.setDeleted(true);
        // The code is padded to 5 so that the number starts at the sixth character: "AB" becomes
        // "AB   " followed by the 17 characters of the reference. All four deal tables are sought
        // with this one key.
        const std::string key = fit(run.fill.dealerCode, 5) + fit(mail.reference, 17);
        for (const auto& [alias, tag] : deals) {
            db::Cursor& c = session.isOpen(alias) ? session.cursor(alias) : session.use(alias);
            c.setOrder(tag);
            c.seek(key);
        }
    }
    // `run` is const, so the selection's values go into a copy of its fill.
    DealFormRun fill = run.fill;
    fill.dealerNumber1 = selection.dealerNumber1;
    fill.dealerNumber2 = selection.dealerNumber2;
    fill.flags = selection.flags;
    PreprintedPaper paper;
    if (std::optional<std::string> refused = fillDealForms(session, fill, paper)) {
        outcome.error = *refused;
        return outcome;
    }
    // Such a page code comes back with `sent` false and no error text. A refusal of the fill is
    // still reported, because the fill runs before this test.
    if (!pageCodeMails(selection.page)) return outcome;
    // Asked before the folder is made, so a refused form leaves no new folder behind.
    const std::string refusal = dealFormRefusal(selection.program, selection.page);
    if (!refusal.empty()) {
        outcome.error = refusal;
        return outcome;
    }
    const fs::path folder = freshFormFolder(run.tempFiles);
    const FormProgramRun ran = runDealForm(session, layouts, selection.program, selection.page,
                                           {selection.offsets.top, selection.offsets.left,
                                            selection.flags, FormOutput::Email, folder, {}, {}});
    if (!ran.refusal.empty()) {
        outcome.error = ran.refusal;
        return outcome;
    }
    // The list is worked out from the reference and the page code, not read from the folder, so
    // these names must agree with the ones the form program writes.
    const std::vector<fs::path> files = formAttachments(folder, mail.reference, selection.page);
    outcome.mainFile = files.front();
    // `send` must be set, as calling an empty std::function throws. `mainFile` is filled in before
    // this and is returned even when sending fails.
    outcome.error = run.send(formMailMessage(mail, run.sender, files));
    if (!outcome.error.empty()) return outcome;
    // Reached only after `send` returned no error, so a failed send leaves no row in em002.
    logSentDealForm(session, run.fill.dealerCode, run.user, mail, outcome.mainFile);
    outcome.sent = true;
    return outcome;
}

std::string dealFormSubject(std::string_view dealerName, std::string_view customer) {
    // The full length asks for more characters than are left, which takes everything from the
    // third on: "0012345" ends the subject with ": #12345".
    return trimmed(dealerName) + ": #" + std::string(midChars(customer, 2, charCount(customer)));
}

DealFormPrint printDealForm(db::Session& session, const report::LayoutStore& layouts,
                            std::string_view selectionText, DealFormRun fill,
                            PreprintedPaper& paper, const std::function<bool()>& confirmOffsets) {
    DealFormPrint outcome;
    const std::optional<FormSelection> selection = parseSelection(selectionText);
    if (!selection || selection->output != FormOutput::Print) return outcome;
    // cu001 belongs to the caller, so it is selected again and not closed.
    struct Close {
        db::Session& session;
        ~Close() {
            for (const char* alias : {kReportForms, kExtra1, kExtra2})
                if (session.isOpen(alias)) session.close(alias);
            if (session.isOpen("cu001")) session.select("cu001");
        }
    } close{session};
    fill.dealerNumber1 = selection->dealerNumber1;
    fill.dealerNumber2 = selection->dealerNumber2;
    fill.flags = selection->flags;
    if (std::optional<std::string> refused = fillDealForms(session, fill, paper)) {
        outcome.refusal = *refused;
        return outcome;
    }
    // One offset other than 0 is enough to skip the question. A missing callback counts as a no,
    // and nothing is printed.
    if (selection->page == "*" && selection->offsets == FormOffsets{0, 0} &&
        !(confirmOffsets && confirmOffsets()))
        return outcome;
    const FormProgramRun ran = runDealForm(
        session, layouts, selection->program, selection->page,
        {selection->offsets.top, selection->offsets.left, selection->flags, FormOutput::Print, {},
         {}, {}});
    // A run can end without printing, so the caller needs the refusal beside `printed` to know
    // why.
    outcome.printed = ran.ran;
    outcome.refusal = ran.refusal;
    outcome.said = ran.said;
    return outcome;
}

}  // namespace torq::customers

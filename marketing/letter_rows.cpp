// The letter runs' shared rows, cursors, pictures and layouts.
#include "marketing/letter_rows.h"

#include <QByteArray>
#include <algorithm>
#include <optional>

#include "marketing/letter_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/browse.h"
#include "vehicles/company_texts.h"

namespace torq::marketing {

namespace {

using F = db::FieldDecl;

// The code of the company letter picture in ms002.
constexpr const char* kLetterPictureCode = "09";

// Holds the rows of letters on their way to the printer or the e-mail queue. Print rows, some
// gathered in the kSpecial cursor, go through forEachLetterLayout, which fills the kResults and
// kSignatureLogo cursors for one layout at a time and calls `show`; forSampleLetter does this for
// a single row. E-mail rows collect in kWorkTable, queueWorkTable copies them to emq001, and
// writeLetterQueueFile writes a company's queued rows to its own file. The functions find these
// cursors in the session by alias, so creating, filling and dropping them must happen in that
// order.
db::TableDecl printRowsDecl(const char* name) {
    return db::TableDecl(name, {F::character("vin", 25), F::memo("letter"),
                                F::character("ctype1", 2), F::character("ctype2", 30),
                                F::memo("note"), F::character("seq", 45), F::memo("picturefield"),
                                F::logical("okprint"), F::numeric("letterno", 7)});
}

db::TableDecl mailRowsDecl() {
    return db::TableDecl(kWorkTable, {F::character("email", 40), F::memo("letter")});
}

std::string base64(const std::string& bytes) {
    if (bytes.empty()) return {};
    return QByteArray::fromStdString(bytes).toBase64().toStdString();
}

// Cuts the text to `width`, which has to match the width declared for the field: a vin takes 25 in
// kResults but 17 in kSpecial.
Value fitted(const std::string& text, size_t width) {
    return Value::character(std::string(utf8::leftChars(text, width)));
}

void closeIfOpen(db::Session& session, const char* alias) {
    if (session.isOpen(alias)) session.close(alias);
}

// The one-row SignatureLogo cursor.
void createSignatureLogo(db::Session& session, const LetterPicture& picture) {
    closeIfOpen(session, kSignatureLogo);
    std::vector<F> fields;
    // Declares four picture pairs, picturefield1 and okprint1 up to 4, though the row appended
    // below fills the first pair only.
    for (int n = 1; n <= 4; ++n) {
        fields.push_back(F::memo("picturefield" + std::to_string(n)));
        fields.push_back(F::logical("okprint" + std::to_string(n)));
    }
    fields.push_back(F::character("tofinches1", 3));
    db::Cursor& logo = session.createCursor(kSignatureLogo, db::TableDecl(kSignatureLogo, fields));
    // okprint1 needs both the option and a picture, so an empty picture is never marked for
    // printing.
    logo.append({{"picturefield1", Value::memo(base64(picture.bytes))},
                 {"okprint1", Value::logical(picture.print && !picture.bytes.empty())},
                 {"tofinches1", fitted(picture.tofinches, 3)}});
}

void fillResults(db::Session& session, const std::vector<const PrintRow*>& rows) {
    closeIfOpen(session, kResults);
    db::Cursor& results = session.createCursor(kResults, printRowsDecl(kResults));
    // The values carry no field names, so their order must follow printRowsDecl exactly. A field
    // added there needs its value at the same place here.
    std::vector<std::vector<Value>> values;
    values.reserve(rows.size());
    // letterno runs 1, 2, 3 in the order of `rows`, so any sorting has to be done before the call.
    long long n = 0;
    for (const PrintRow* r : rows)
        values.push_back({fitted(r->vin, 25), Value::memo(r->letter), fitted(r->size, 2),
                          fitted(r->font, 30), Value::memo(""), fitted(r->seq, 45),
                          Value::memo(base64(r->picture)),
                          Value::logical(r->okprint && !r->picture.empty()),
                          Value::numeric(Decimal::fromInt(++n))});
    results.appendRows(values);
    // Back to the first row, so that `show` starts there and forSampleLetter can replace the note
    // of its single row.
    results.goTop();
}

// Closes the print cursors and selects again what was selected before: the
// letter forms write a box's typed text into the selected row, so a sample
// that left nothing selected made the next edit go unnoticed (Esc then
// closed the form without asking).
struct CloseLetterCursors {
    // Notes the selected alias on construction, so it must be created before the first print
    // cursor is.
    explicit CloseLetterCursors(db::Session& s)
        : session(s), selected(s.hasSelected() ? s.selected().alias() : std::string()) {}
    ~CloseLetterCursors() {
        closeIfOpen(session, kResults);
        closeIfOpen(session, kSignatureLogo);
        // The cursor selected earlier may have been closed in the meantime, or be one of the two
        // just closed; selecting is then skipped.
        if (!selected.empty() && session.isOpen(selected)) session.select(selected);
    }
    db::Session& session;
    std::string selected;
};

}  // namespace

// Options count from 1: with "010", option 2 reads index 1 and is on. Zero, negative numbers and
// numbers beyond the string are off, which is how the 0 of pictureOption comes to mean no picture.
bool optionOn(const std::string& companyOptions, int n) {
    return n >= 1 && size_t(n) <= companyOptions.size() && companyOptions[size_t(n) - 1] == '1';
}

// `first` is the option number for "THK", with "APP" and "REM" following it: 19 gives 19, 20 and
// 21, and 41 gives 41, 42 and 43. Other codes give 0; the case of the letters matters.
int pictureOption(std::string_view code, int first) {
    const std::string c = utf8::trimmed(code);
    if (c == "THK") return first;
    if (c == "APP") return first + 1;
    if (c == "REM") return first + 2;
    return 0;
}

// Empty bytes stand for no picture, whether the name is blank or no file is found for it.
std::string companyPictureBytes(db::Session& session, const std::string& name) {
    if (utf8::trimmed(name).empty()) return {};
    const std::optional<std::filesystem::path> file =
        vehicles::companyPictureFile(session.location(), utf8::trimmed(name));
    return file ? vehicles::pictureBytes(*file) : std::string();
}

LetterPicture companyLetterPicture(db::Session& session, const std::string& company,
                                   const std::string& companyOptions, std::string_view code) {
    LetterPicture picture;
    picture.bytes = companyPictureBytes(
        session, vehicles::companyText(session, company, kLetterPictureCode).picture);
    // The bytes are kept even when `print` is false, because forSampleLetter puts them in its row
    // under a different option.
    picture.print = !picture.bytes.empty() && optionOn(companyOptions, pictureOption(code, 19));
    // The guard limits the changed deleted setting to this function, so the caller's own setting
    // is in force again afterwards.
    db::Session::SettingsGuard keep(session);
    session.setDeleted(true);
    db::Cursor& de002 = session.use("de002", "letter_de002");
    de002.goTop();
    // Only the first row of de002 is read; with an empty table `tofinches` keeps its default.
    if (!de002.eof()) picture.tofinches = de002.text("de253");
    session.close("letter_de002");
    return picture;
}

// Layouts and kLetterFonts are paired by position, so both lists must be changed together and in
// the same order. Trailing blanks of the font are ignored. An unknown font gives "":
// forEachLetterLayout then passes the row over, while forSampleLetter falls back to LE100.
std::string letterLayout(std::string_view font) {
    const std::string name = std::string(utf8::trimRight(font));
    const std::vector<std::string> layouts = letterLayouts();
    for (size_t i = 0; i < layouts.size(); ++i)
        if (name == kLetterFonts[i]) return layouts[i];
    return {};
}

// The order is also the order in which forEachLetterLayout shows the layouts.
std::vector<std::string> letterLayouts() {
    return {"LE100", "LE101", "LE102", "LE103", "LE104", "LE105"};
}

// Starts an empty collection; rows from an earlier run are dropped with the old cursor. Call it
// before addSpecial, which does not create the cursor itself.
void createSpecial(db::Session& session) {
    closeIfOpen(session, kSpecial);
    session.createCursor(kSpecial,
                         db::TableDecl(kSpecial, {F::character("vin", 17), F::memo("letter"),
                                                  F::character("ctype1", 2),
                                                  F::character("ctype2", 30), F::memo("note"),
                                                  F::character("seq", 45)}));
}

std::vector<PrintRow> specialRows(db::Session& session) {
    std::vector<PrintRow> rows;
    if (!session.isOpen(kSpecial)) return rows;
    db::Cursor& special = session.cursor(kSpecial);
    // The cursor has no picture fields, so each row comes back with an empty picture and okprint
    // false. The loop leaves the cursor at its end.
    for (special.goTop(); !special.eof(); special.skip())
        rows.push_back({special.text("vin"), special.text("letter"), special.text("ctype1"),
                        special.text("ctype2"), special.text("seq"), {}, false});
    return rows;
}

void addSpecial(db::Session& session, const PrintRow& row) {
    session.cursor(kSpecial).append({{"vin", fitted(row.vin, 17)},
                                     {"letter", Value::memo(row.letter)},
                                     {"ctype1", fitted(row.size, 2)},
                                     {"ctype2", fitted(row.font, 30)},
                                     {"seq", fitted(row.seq, 45)}});
}

void addToWorkTable(db::Session& session, const std::vector<MailRow>& rows) {
    // The cursor is created on first use and kept afterwards, so the rows of several calls add up
    // until dropWorkTable.
    db::Cursor& x = session.isOpen(kWorkTable) ? session.cursor(kWorkTable)
                                               : session.createCursor(kWorkTable, mailRowsDecl());
    std::vector<std::vector<Value>> values;
    values.reserve(rows.size());
    for (const MailRow& r : rows) values.push_back({fitted(r.email, 40), Value::memo(r.letter)});
    if (!values.empty()) x.appendRows(values);
}

std::vector<MailRow> workTableRows(db::Session& session) {
    std::vector<MailRow> rows;
    if (!session.isOpen(kWorkTable)) return rows;
    db::Cursor& x = session.cursor(kWorkTable);
    for (x.goTop(); !x.eof(); x.skip()) rows.push_back({x.text("email"), x.text("letter")});
    return rows;
}

long long workTableCount(db::Session& session) {
    return session.isOpen(kWorkTable) ? session.cursor(kWorkTable).count() : 0;
}

long long queueWorkTable(db::Session& session, const std::string& company,
                         const std::string& user) {
    // Copies the rows out of the work table, so the count returned at the end still stands after
    // the table is dropped.
    const std::vector<MailRow> rows = workTableRows(session);
    if (!rows.empty()) {
        db::Cursor& queue = session.use("emq001", "letter_queue");
        std::vector<std::vector<Value>> values;
        values.reserve(rows.size());
        for (const MailRow& r : rows)
            values.push_back({fitted(utf8::trimmed(company), 5), fitted(r.email, 40),
                              Value::memo(r.letter), fitted(utf8::trimmed(user), 30)});
        // When the append fails the queue is closed and the error passed on. dropWorkTable is not
        // reached, so the collected letters remain in the work table.
        try {
            queue.appendRows(values);
        } catch (...) {
            session.close("letter_queue");
            throw;
        }
        session.close("letter_queue");
    }
    dropWorkTable(session);
    return static_cast<long long>(rows.size());
}

void dropWorkTable(db::Session& session) {
    closeIfOpen(session, kWorkTable);
}

std::filesystem::path letterQueueFile(const db::Location& location, const std::string& company) {
    std::string name = "EM";
    // Blanks are left out wherever they stand: company "A 1" gives "EMA1.db".
    for (char c : company)
        if (c != ' ') name += c;
    return letterInternetFolder(location) / (name + ".db");
}

// The folder is a sibling of the company picture folder: same parent, name "internet".
std::filesystem::path letterInternetFolder(const db::Location& location) {
    return vehicles::companyPictureFolder(location).parent_path() / "internet";
}

std::filesystem::path writeLetterQueueFile(db::Session& session, const std::string& company) {
    const std::string code = utf8::trimmed(company);
    const std::filesystem::path file = letterQueueFile(session.location(), code);
    const std::string alias = file.stem().string();
    closeIfOpen(session, alias.c_str());
    db::Cursor& copy = session.createCursor(
        alias, db::TableDecl(alias, {F::character("email", 40), F::memo("letter")}));
    // Closes the copy on every way out, also when reading the queue or writing the file throws. It
    // holds `alias` by reference, so `alias` must be declared before it.
    struct Close {
        db::Session& session;
        const std::string& alias;
        ~Close() {
            if (session.isOpen(alias)) session.close(alias);
        }
    } closing{session, alias};
    {
        // The block ends before the file is written, so the settings are already restored by then.
        db::Session::SettingsGuard keep(session);
        session.setDeleted(true);
        db::Cursor& queue = session.use("emq001", "letter_queue_file");
        std::vector<std::vector<Value>> rows;
        for (queue.goTop(); !queue.eof(); queue.skip())
            if (utf8::trimmed(queue.text("emq100")) == code)
                rows.push_back({queue.value("email"), queue.value("letter")});
        session.close("letter_queue_file");
        // A company with nothing queued still gets its file, with no rows in it.
        if (!rows.empty()) copy.appendRows(rows);
    }
    std::filesystem::create_directories(file.parent_path());
    shell::writeTableFile(copy, {"email", "letter"}, file);
    return file;
}

std::vector<std::string> forEachLetterLayout(db::Session& session,
                                             const std::vector<PrintRow>& rows, bool sorted,
                                             const LetterPicture& picture,
                                             const std::function<void(const std::string&)>& show) {
    std::vector<std::string> shown;
    // Must come before the loop: it notes the caller's selection and, even if `show` throws,
    // closes the cursors of the last layout.
    CloseLetterCursors closing(session);
    for (const std::string& layout : letterLayouts()) {
        std::vector<const PrintRow*> chosen;
        // Pointers into `rows` avoid copying letters and pictures; they last for one layout only.
        for (const PrintRow& r : rows)
            if (letterLayout(r.font) == layout) chosen.push_back(&r);
        if (chosen.empty()) continue;
        // Rows with equal seq keep their given order. The comparison is by text, so "10" comes
        // before "9" unless the numbers are padded to one width.
        if (sorted)
            std::stable_sort(chosen.begin(), chosen.end(), [](const PrintRow* a, const PrintRow* b) {
                return utf8::trimRight(a->seq) < utf8::trimRight(b->seq);
            });
        // Both cursors are rebuilt for each layout, so letterno starts at 1 again every time.
        fillResults(session, chosen);
        createSignatureLogo(session, picture);
        // Selected after both cursors exist, so that `show` finds the letters as the current
        // cursor and not the logo.
        session.select(kResults);
        show(layout);
        shown.push_back(layout);
    }
    return shown;
}

void forSampleLetter(db::Session& session, const std::string& company,
                     const std::string& companyOptions, const std::string& templateText,
                     const std::string& size, const std::string& font, const std::string& note,
                     std::string_view code, const std::function<void(const std::string&)>& show) {
    CloseLetterCursors closing(session);
    const LetterPicture picture = companyLetterPicture(session, company, companyOptions, code);
    // The sample shows the template text as passed in, with no values merged. Its own picture
    // depends on options 41 to 43, the signature logo on 19 to 21, so either can print without the
    // other.
    PrintRow row{"Sample", templateText, size, font, "", picture.bytes,
                 optionOn(companyOptions, pictureOption(code, 41))};
    fillResults(session, {&row});
    // fillResults always writes an empty note, so a note is put in afterwards, and only here.
    if (!note.empty()) session.cursor(kResults).replace("note", Value::memo(note));
    createSignatureLogo(session, picture);
    session.select(kResults);
    const std::string layout = letterLayout(font);
    show(layout.empty() ? "LE100" : layout);
}

}  // namespace torq::marketing

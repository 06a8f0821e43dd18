// The bank payment file's records, byte for byte per bank, and the draw of
// its creation number from the originator settings.
#include "shell/bank_deposit_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"

namespace torq::shell {

namespace {

// Every record ends with CR LF, the last one too, and the file begins with
// its first record: "The first record of a file must be Record Type H" and
// "Include Carriage Return and Line Feed at the end of each record
// (including Header, Detail and Trailer Records)", as the 80-byte layout
// a bank publishes for its EFT files says (secondary copy read at
// online.documentine.com/td-transit-number-5-digits/1/eft-80-byte-file-layout-credits-debits.html).
// A file opened with an empty line has an empty first record, which such
// a reader refuses.
constexpr const char* kCrLf = "\r\n";

// The first file of an originator is numbered 0001: the banks number an
// originator's files from 0001 to 9999, never 0000 ("This number must
// begin at 0001 for all new accounts", help.theatremanager.com/node/4461,
// a vendor's guide to these files, secondary). A stored 0 (no file written
// yet) gives 0001.
constexpr int kFirstCreationNumber = 1;

// Closes a work area however its reader leaves.
struct ClosedOnExit {
    db::Session& session;
    const char* alias;
    ~ClosedOnExit() {
        if (session.isOpen(alias)) session.close(alias);
    }
};

// `text` as record bytes, left-aligned and blank-padded or cut to `width`.
std::string field(std::string_view text, size_t width) {
    std::string t = bankText(text);
    if (t.size() > width) t.resize(width);
    t.append(width - t.size(), ' ');
    return t;
}

std::string blanks(size_t n) {
    return std::string(n, ' ');
}

// Never cut: every number is checked against its field before a record is
// made, so a wider one would show as a longer record, not as other digits.
std::string zeros(long long number, size_t width) {
    const std::string digits = std::to_string(number < 0 ? 0 : number);
    return std::string(width - std::min(width, digits.size()), '0') + digits;
}

std::string two(int n) {
    return zeros(n, 2);
}

int dayOfYear(Date date) {
    return date.dayNumber() - Date::fromYmd(date.year(), 1, 1).dayNumber() + 1;
}

// YYYYDDD, 0YYDDD, DDMMYY and MM/DD/YYYY; an empty date as zeros.
std::string yearDay(Date d) {
    if (d.isEmpty()) return "0000000";
    return zeros(d.year(), 4) + zeros(dayOfYear(d), 3);
}
std::string shortYearDay(Date d) {
    if (d.isEmpty()) return "000000";
    return "0" + two(d.year() % 100) + zeros(dayOfYear(d), 3);
}
std::string dayMonthYear(Date d) {
    if (d.isEmpty()) return "000000";
    return two(d.day()) + two(d.month()) + two(d.year() % 100);
}
std::string slashDate(Date d) {
    if (d.isEmpty()) return "00/00/0000";
    return two(d.month()) + "/" + two(d.day()) + "/" + zeros(d.year(), 4);
}

long long cents(const Decimal& amount) {
    return amount.scaled(2);
}

// The amount right-aligned in `width` positions with 2 decimals.
std::string shownAmount(const Decimal& amount, size_t width) {
    const std::string text = amount.toString(2);
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// A reference in the 19 positions of the ROYAL, BMO and TD details.
std::string reference19(const BankFileParameters& p, const BankDeposit& d) {
    return field(field(d.reference, p.referenceWidth), 19);
}

// An HSBC value's text: record bytes without a double quote.
std::string hsbcText(std::string_view text) {
    std::string out;
    for (char c : bankText(text))
        if (c != '"') out += c;
    return out;
}

// A value written without surrounding blanks, once it holds only record bytes.
std::string hsbcTrimmed(std::string_view text) {
    return utf8::trimmed(hsbcText(text));
}

std::string csv(const std::vector<std::string>& values) {
    std::string line;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) line += ',';
        line += "\"" + hsbcText(values[i]) + "\"";
    }
    return line;
}

struct Detail {
    const BankDeposit& deposit;
    BankAccountParts bank;
    long long cents;
};

std::vector<std::string> headers(const BankFileParameters& p) {
    const BankOriginator& o = p.originator;
    const std::string number = zeros(o.creationNumber, 4);
    switch (p.format) {
        case BankFormat::Royal:
            return {"$$AAPDSTD0152[PROD[NL$$", "000001AHDR" + field(o.id, 10) +
                                                   field(o.longName, 30) + number +
                                                   yearDay(p.fileDate) + "CAD1" + blanks(86) + "N"};
        case BankFormat::Bmo:
            return {"A" + field(o.id, 10) + number + shortYearDay(p.fileDate) +
                        field(o.dataCentre, 5) + blanks(54),
                    "XC" + field(p.transactionCode, 3) + shortYearDay(p.otherDate) +
                        field(o.shortName, 15) + field(o.longName, 30) + "0001" +
                        field(o.returnTransit, 5) + field(o.returnAccount, 12) + blanks(3)};
        case BankFormat::Scotia:
            return {"A000000001" + field(o.id, 10) + number + shortYearDay(p.fileDate) +
                        field(o.dataCentre, 5) + "D",
                    "Y" + field(o.shortName, 15) + field(o.longName, 30) + "002" +
                        field(o.returnTransit, 5) + field(o.returnAccount, 12)};
        case BankFormat::Td:
            return {"H" + field(o.id, 10) + "C" + field(p.transactionCode, 3) +
                    dayMonthYear(p.otherDate) + field(o.shortName, 15) + "0004" +
                    field(o.returnTransit, 5) + field(o.returnAccount, 12) + number + blanks(19)};
        case BankFormat::Hsbc:
            return {csv({"A", field(o.id, 10), number, slashDate(p.otherDate), "CAD"})};
    }
    return {};
}

std::string detail(const BankFileParameters& p, const Detail& d, int count) {
    const BankDeposit& x = d.deposit;
    const BankAccountParts& b = d.bank;
    switch (p.format) {
        case BankFormat::Royal:
            return zeros(count + 2, 6) + "C" + blanks(3) + field(p.originator.id, 10) + " " +
                   reference19(p, x) + "000" + b.institution + b.transit + field(b.account, 12) +
                   blanks(7) + zeros(d.cents, 10) + blanks(6) + yearDay(x.paymentDate) +
                   field(x.payee, 30) + "E " + field(p.originator.shortName, 15) + "CAD CAN" +
                   blanks(4) + "N";
        case BankFormat::Bmo:
            return "C" + zeros(d.cents, 10) + "0" + b.institution + b.transit +
                   field(b.account, 12) + field(x.payee, 29) + reference19(p, x);
        case BankFormat::Scotia:
            return "C" + field(p.transactionCode, 3) + zeros(d.cents, 10) +
                   shortYearDay(x.paymentDate) + b.institution + b.transit + field(b.account, 12) +
                   field(x.payee, 30) + field(x.reference, p.referenceWidth);
        case BankFormat::Td:
            return "D" + field(x.payee, 23) + dayMonthYear(x.creditDate) + reference19(p, x) + "0" +
                   b.institution + b.transit + field(b.account, 12) + zeros(d.cents, 10);
        case BankFormat::Hsbc:
            return csv({"P", x.hsbcReference, "0" + b.institution + b.transit, b.account,
                        zeros(d.cents, 10), slashDate(x.creditDate), hsbcTrimmed(x.payee),
                        hsbcTrimmed(p.originator.returnAccount), p.transactionCode});
    }
    return {};
}

std::vector<std::string> trailers(const BankFileParameters& p, int count, long long total) {
    const BankOriginator& o = p.originator;
    switch (p.format) {
        case BankFormat::Royal:
            return {zeros(count + 2, 6) + "ZTRL" + field(o.id, 10) + zeros(count, 6) +
                    zeros(total, 14) + std::string(28, '0') + blanks(84)};
        case BankFormat::Bmo:
            return {"YC" + zeros(count, 8) + zeros(total, 14) + blanks(56),
                    "Z" + std::string(14, '0') + std::string(5, '0') + zeros(total, 14) +
                        zeros(count, 5) + blanks(41)};
        case BankFormat::Scotia:
            return {"Z" + blanks(9) + field(o.id, 10) + zeros(o.creationNumber, 4) +
                    std::string(14, '0') + std::string(8, '0') + zeros(total, 14) +
                    zeros(count, 8)};
        case BankFormat::Td:
            return {"T" + zeros(count, 8) + zeros(total, 14) + blanks(57)};
        case BankFormat::Hsbc:
            return {csv({"Z", zeros(count, 8), zeros(total, 14)})};
    }
    return {};
}

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The most detail records each format's fields can count: the ROYAL
// record numbers run to count + 2 in 6 digits, the BMO file trailer counts
// in 5, the others in 8.
long long countLimit(BankFormat format) {
    switch (format) {
        case BankFormat::Royal:
            return 999997;
        case BankFormat::Bmo:
            return 99999;
        default:
            return 99999999;
    }
}

constexpr long long kAmountLimit = 9999999999;     // 10 digits of cents
constexpr long long kTotalLimit = 99999999999999;  // 14 digits of cents

std::string formatCode(BankFormat format) {
    for (const BankFormatEntry& e : bankFormats())
        if (e.format == format) return e.code;
    return {};
}

std::string centsText(long long cents) {
    return Decimal::fromScaled(cents, 2).toString(2);
}

}  // namespace

const std::vector<BankFormatEntry>& bankFormats() {
    static const std::vector<BankFormatEntry> formats = {
        {"ROYAL", "ROYAL BANK", BankFormat::Royal},
        {"BMO", "BANK OF MONTREAL", BankFormat::Bmo},
        {"SCOTIA", "SCOTIA BANK", BankFormat::Scotia},
        {"TD", "TORONTO DOMINION BANK", BankFormat::Td},
        {"HSBC", "HSBC BANK", BankFormat::Hsbc}};
    return formats;
}

std::optional<BankFormat> bankFormat(std::string_view code) {
    const std::string_view bare = utf8::trimRight(code);
    for (const BankFormatEntry& e : bankFormats())
        if (bare == e.code) return e.format;
    return std::nullopt;
}

BankAccountParts splitBankAccount(std::string_view text) {
    const auto piece = [text](size_t from, size_t width) {
        return from < text.size() ? text.substr(from, width) : std::string_view();
    };
    BankAccountParts parts{std::string(piece(0, 3)),
                           std::string(piece(4, 5)),
                           std::string(utf8::trim(piece(10, 12))),
                           {}};
    if (parts.institution.size() != 3 || !allDigits(parts.institution))
        parts.fault = "INSTITUTION NOT 3 DIGITS";
    else if (parts.transit.size() != 5 || !allDigits(parts.transit))
        parts.fault = "TRANSIT NOT 5 DIGITS";
    else if (parts.account.size() < 7 || !allDigits(parts.account))
        parts.fault = "ACCOUNT NOT 7 TO 12 DIGITS";
    if (!parts.fault.empty()) parts.institution = parts.transit = parts.account = {};
    return parts;
}

std::string bankText(std::string_view text) {
    const QString typed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    std::string out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const bool pair =
            typed[i].isHighSurrogate() && i + 1 < typed.size() && typed[i + 1].isLowSurrogate();
        const QString one = typed.mid(i, pair ? 2 : 1);
        if (pair) ++i;
        if (one[0].category() == QChar::Mark_NonSpacing) continue;  // an accent typed apart
        // A letter with its accents: only the canonical decomposition, so
        // that a compatibility character (a ligature, a fraction, a symbol)
        // stays one character and so one blank.
        const QString parts = one.normalized(QString::NormalizationForm_D);
        const ushort base = parts[0].unicode();
        bool accentsOnly = true;
        for (qsizetype k = 1; k < parts.size(); ++k)
            accentsOnly = accentsOnly && parts[k].category() == QChar::Mark_NonSpacing;
        out += (accentsOnly && base >= 0x20 && base < 0x7f) ? static_cast<char>(base) : ' ';
    }
    return out;
}

BankFileResult bankFileText(const BankFileParameters& p) {
    BankFileResult result;
    std::vector<std::string> records = headers(p);
    for (size_t i = 0; i < p.deposits.size(); ++i) {
        const BankDeposit& d = p.deposits[i];
        const long long c = cents(d.amount);
        const bool noAccount = utf8::trim(d.bankAccount).empty();
        const BankAccountParts bank = splitBankAccount(d.bankAccount);
        const bool tooLarge = c > kAmountLimit;
        if (c <= 0 || noAccount || !bank.fault.empty() || tooLarge) {
            std::string line = field(d.payee, 50) + "  $" + shownAmount(d.amount, 10);
            if (noAccount)
                line += "  > MISSING BANK NUMBER";
            else if (!bank.fault.empty())
                line += "  > " + bank.fault;
            if (tooLarge) line += "  > AMOUNT OVER 99,999,999.99";
            result.exceptions.push_back(line);
            continue;
        }
        records.push_back(detail(p, Detail{d, bank, c}, result.count));
        ++result.count;
        result.totalCents += c;
        result.written.push_back(i);
    }
    const std::string code = formatCode(p.format);
    if (result.count > countLimit(p.format))
        result.refusal = "THE BANK FILE CANNOT BE WRITTEN: " + std::to_string(result.count) +
                         " CREDITS, MORE THAN THE " + std::to_string(countLimit(p.format)) + " A " +
                         code + " FILE HOLDS.";
    else if (result.totalCents > kTotalLimit)
        result.refusal = "THE BANK FILE CANNOT BE WRITTEN: A TOTAL OF " +
                         centsText(result.totalCents) + ", MORE THAN THE " +
                         centsText(kTotalLimit) + " A " + code + " FILE HOLDS.";
    if (!result.refusal.empty()) return result;
    for (std::string& r : trailers(p, result.count, result.totalCents)) records.push_back(r);
    for (const std::string& r : records) result.bytes += r + kCrLf;
    return result;
}

std::string bankExceptionMessage(const std::vector<std::string>& exceptions) {
    std::string text = "  :BANK FILE EXCEPTIONS:\n";
    for (const std::string& e : exceptions) text += e + "\n";
    return text;
}

namespace {

// A file's bytes written whole beside its place under a temporary name,
// owner-only and synced, then put in place by one rename. Let go before it
// is placed, the temporary file goes with it.
class StagedFile {
  public:
    StagedFile() = default;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile() {
        if (!staged_.empty()) ::unlink(staged_.c_str());
    }

    bool write(const std::filesystem::path& path, const std::string& bytes, std::string* error) {
        path_ = path;
        // A folder in the file's place would refuse the rename: found now,
        // while nothing depends on the file yet.
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            errno = EISDIR;
            return fail(error);
        }
        const std::filesystem::path folder =
            path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
        std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
        const int fd = mkstemp(pattern.data());  // made 0600
        if (fd < 0) return fail(error);
        staged_ = pattern;
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                const bool failed = fail(error);
                ::close(fd);
                return failed;
            }
            done += static_cast<size_t>(n);
        }
        if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || ::fsync(fd) != 0) {
            const bool failed = fail(error);
            ::close(fd);
            return failed;
        }
        ::close(fd);
        return true;
    }

    // Renames the staged file over the one at its path.
    bool place(std::string* error) {
        if (std::rename(staged_.c_str(), path_.c_str()) != 0) return fail(error);
        staged_.clear();
        return true;
    }

  private:
    static bool fail(std::string* error) {
        if (error) *error = std::strerror(errno);
        return false;
    }

    std::filesystem::path path_;
    std::string staged_;
};

}  // namespace

WrittenBankFile writeBankFile(db::Session& session, std::string_view company, OriginatorBlock block,
                              const std::filesystem::path& path, const BankFileBuilder& build) {
    const bool payroll = block == OriginatorBlock::Payroll;
    const int base = payroll ? 201 : 209;
    const auto name = [base](int offset) { return "py" + std::to_string(base + offset); };
    WrittenBankFile written;
    db::Session::Transaction unit(session);
    db::Cursor& row = session.use("py002", "py002_draw");
    const ClosedOnExit close{session, "py002_draw"};
    row.setOrder("PY002A");
    if (!row.seek(utf8::padRight(company, 5))) {
        written.refusal =
            "THE BANK FILE CANNOT BE WRITTEN: NO ORIGINATOR SETTINGS FOR THIS COMPANY.";
        return written;
    }
    if (!row.lock()) {
        written.refusal = "THE ORIGINATOR SETTINGS ARE IN USE BY ANOTHER USER. PLEASE TRY AGAIN.";
        return written;
    }
    BankOriginator o;
    o.id = row.value(name(0)).asString();
    o.creationNumber = std::max(kFirstCreationNumber,
                                static_cast<int>(row.value(name(1)).asDecimal().scaled(0)));
    o.dataCentre = row.value(name(2)).asString();
    o.shortName = row.value(name(3)).asString();
    o.longName = row.value(name(4)).asString();
    o.returnTransit = row.value(name(5)).asString();
    o.returnAccount = row.value(name(6)).asString();
    if (utf8::trim(o.id).empty()) {
        written.refusal = "THE BANK FILE CANNOT BE WRITTEN: THE ORIGINATOR ID IS BLANK.";
        return written;
    }
    if (o.creationNumber >= 9999) {
        written.refusal =
            "THE BANK FILE CANNOT BE WRITTEN: THE FILE CREATION NUMBER HAS REACHED 9999.";
        return written;
    }
    BankFileResult file = build(o);
    if (!file.refusal.empty()) {
        written.refusal = file.refusal;
        return written;
    }
    // The file carries the number the settings hold; they keep the next
    // one. The whole file is staged first; the number is raised and
    // committed before the file goes in place, so that a file under its
    // name always has its number spent, and a copy stopped between the two
    // leaves at worst a number without a file, never two files with one.
    std::string error;
    StagedFile staged;
    const auto notWritten = [&] {
        written.refusal = "THE BANK FILE COULD NOT BE WRITTEN: " + path.string() + ": " + error;
        return written;
    };
    if (!staged.write(path, file.bytes, &error)) return notWritten();
    row.replace(name(1), static_cast<long long>(o.creationNumber + 1));
    unit.commit();
    if (!staged.place(&error)) return notWritten();
    written.file = std::move(file);
    return written;
}

namespace {

constexpr size_t kRememberedWidth = 254;

std::string settingKey(std::string_view company, std::string_view key) {
    return utf8::padRight(utf8::trim(company), 5) + std::string(key);
}

}  // namespace

std::string rememberedBankFile(db::Session& session, std::string_view company,
                               std::string_view key) {
    db::Cursor& keyed = session.use("de000", "bank_file_name");
    const ClosedOnExit close{session, "bank_file_name"};
    keyed.setOrder("DEINDEX");
    if (!keyed.seek(settingKey(company, key))) return {};
    return utf8::trimmed(keyed.value("dedata").asString());
}

bool rememberBankFile(db::Session& session, std::string_view company, std::string_view key,
                      std::string_view name) {
    const std::string value = utf8::trimmed(name);
    if (value.size() > kRememberedWidth) return false;
    return db::inUnit(session, [&] {
        db::Cursor& keyed = session.use("de000", "bank_file_name");
        const ClosedOnExit close{session, "bank_file_name"};
        keyed.setOrder("DEINDEX");
        if (!keyed.seek(settingKey(company, key))) return false;
        keyed.replace("dedata", Value::character(value));
        return true;
    });
}

bool writeFileSafely(const std::filesystem::path& path, const std::string& bytes,
                     std::string* error) {
    StagedFile file;
    return file.write(path, bytes, error) && file.place(error);
}

}  // namespace torq::shell

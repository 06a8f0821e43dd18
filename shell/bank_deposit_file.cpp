// The bank payment file's records, byte for byte per bank, and the draw of
// its creation number from the originator settings.
#include "shell/bank_deposit_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::shell {

namespace {

constexpr const char* kCrLf = "\r\n";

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

std::string zeros(long long number, size_t width) {
    std::string digits = std::to_string(number < 0 ? 0 : number);
    if (digits.size() > width) digits = digits.substr(digits.size() - width);
    return std::string(width - digits.size(), '0') + digits;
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

// An HSBC value: no double quote, within quotes.
std::string hsbcValue(std::string_view text) {
    std::string t = bankText(text);
    std::string out = "\"";
    for (char c : t)
        if (c != '"') out += c;
    return out + "\"";
}

std::string csv(const std::vector<std::string>& values) {
    std::string line;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) line += ',';
        line += hsbcValue(values[i]);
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
                   reference19(p, x) + "000" + b.institution + b.transit + b.account + blanks(7) +
                   zeros(d.cents, 10) + blanks(6) + yearDay(x.paymentDate) + field(x.payee, 30) +
                   "E " + field(p.originator.shortName, 15) + "CAD CAN" + blanks(4) + "N";
        case BankFormat::Bmo:
            return "C" + zeros(d.cents, 10) + "0" + b.institution + b.transit + b.account +
                   field(x.payee, 29) + reference19(p, x);
        case BankFormat::Scotia:
            return "C" + field(p.transactionCode, 3) + zeros(d.cents, 10) +
                   shortYearDay(x.paymentDate) + b.institution + b.transit + b.account +
                   field(x.payee, 30) + field(x.reference, p.referenceWidth);
        case BankFormat::Td:
            return "D" + field(x.payee, 23) + dayMonthYear(p.otherDate) + reference19(p, x) + "0" +
                   b.institution + b.transit + b.account + zeros(d.cents, 10);
        case BankFormat::Hsbc:
            return csv({"P", x.hsbcReference, "0" + b.institution + b.transit, b.account,
                        zeros(d.cents, 10), slashDate(p.otherDate), utf8::trimmed(x.payee),
                        utf8::trimmed(p.originator.returnAccount), p.transactionCode});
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

std::optional<BankAccountParts> splitBankAccount(std::string_view text) {
    const std::string t(text);
    if (t.size() < 22) return std::nullopt;
    BankAccountParts parts{t.substr(0, 3), t.substr(4, 5), t.substr(10, 12)};
    if (!allDigits(parts.institution) || !allDigits(parts.transit) || !allDigits(parts.account))
        return std::nullopt;
    return parts;
}

std::string bankText(std::string_view text) {
    const QString decomposed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                                   .normalized(QString::NormalizationForm_KD);
    std::string out;
    out.reserve(text.size());
    for (const QChar c : decomposed) {
        const ushort u = c.unicode();
        if (c.category() == QChar::Mark_NonSpacing) continue;  // the accent of a letter
        if (c.isLowSurrogate()) continue;                      // counted with its high half
        out += (u >= 0x20 && u < 0x7f) ? static_cast<char>(u) : ' ';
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
        const std::optional<BankAccountParts> bank = splitBankAccount(d.bankAccount);
        if (c <= 0 || noAccount || !bank) {
            std::string line = field(d.payee, 50) + "  $" + shownAmount(d.amount, 10);
            if (noAccount)
                line += "  > MISSING BANK NUMBER";
            else if (!bank)
                line += "  > INVALID BANK NUMBER";
            result.exceptions.push_back(line);
            continue;
        }
        records.push_back(detail(p, Detail{d, *bank, c}, result.count));
        ++result.count;
        result.totalCents += c;
        result.written.push_back(i);
    }
    for (std::string& r : trailers(p, result.count, result.totalCents)) records.push_back(r);
    for (const std::string& r : records) result.bytes += kCrLf + r;
    return result;
}

std::string bankExceptionMessage(const std::vector<std::string>& exceptions) {
    std::string text = "  :BANK FILE EXCEPTIONS:\n";
    for (const std::string& e : exceptions) text += e + "\n";
    return text;
}

DrawnOriginator drawOriginator(db::Session& session, std::string_view company,
                               OriginatorBlock block) {
    const bool payroll = block == OriginatorBlock::Payroll;
    const int base = payroll ? 201 : 209;
    const auto name = [base](int offset) { return "py" + std::to_string(base + offset); };
    DrawnOriginator drawn;
    db::Session::Transaction unit(session);
    db::Cursor& row = session.use("py002", "py002_draw");
    struct Close {
        db::Session& s;
        ~Close() {
            if (s.isOpen("py002_draw")) s.close("py002_draw");
        }
    } close{session};
    row.setOrder("PY002A");
    if (!row.seek(utf8::padRight(company, 5))) {
        drawn.refusal = "THE BANK FILE CANNOT BE WRITTEN: NO ORIGINATOR SETTINGS FOR THIS COMPANY.";
        return drawn;
    }
    if (!row.lock()) {
        drawn.refusal = "THE ORIGINATOR SETTINGS ARE IN USE BY ANOTHER USER. PLEASE TRY AGAIN.";
        return drawn;
    }
    BankOriginator o;
    o.id = row.value(name(0)).asString();
    o.creationNumber = static_cast<int>(row.value(name(1)).asDecimal().scaled(0));
    o.dataCentre = row.value(name(2)).asString();
    o.shortName = row.value(name(3)).asString();
    o.longName = row.value(name(4)).asString();
    o.returnTransit = row.value(name(5)).asString();
    o.returnAccount = row.value(name(6)).asString();
    if (utf8::trim(o.id).empty()) {
        drawn.refusal = "THE BANK FILE CANNOT BE WRITTEN: THE ORIGINATOR ID IS BLANK.";
        return drawn;
    }
    if (o.creationNumber >= 9999) {
        drawn.refusal =
            "THE BANK FILE CANNOT BE WRITTEN: THE FILE CREATION NUMBER HAS REACHED 9999.";
        return drawn;
    }
    // The file carries the number the settings hold; they keep the next one.
    row.replace(name(1), static_cast<long long>(o.creationNumber + 1));
    unit.commit();
    drawn.originator = o;
    return drawn;
}

bool writeFileSafely(const std::filesystem::path& path, const std::string& bytes,
                     std::string* error) {
    const auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(pattern.data());  // made 0600
    if (fd < 0) return fail(std::strerror(errno));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(pattern.c_str());
            return fail(why);
        }
        done += static_cast<size_t>(n);
    }
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || ::fsync(fd) != 0) {
        const std::string why = std::strerror(errno);
        ::close(fd);
        ::unlink(pattern.c_str());
        return fail(why);
    }
    ::close(fd);
    if (std::rename(pattern.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(pattern.c_str());
        return fail(why);
    }
    return true;
}

}  // namespace torq::shell

// Reading and checking the payroll deductions' figures by tax year.
#include "payroll/tax_year_table.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "framework/program_folders.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::payroll {

namespace {

std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, by)) parts.push_back(trim(part));
    return parts;
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

const Decimal kHundred = Decimal::fromInt(100);

// The reader of one file: every error names the file and the line.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void fail(int line, const std::string& problem) const {
        throw db::ProgramFileError(
            file_, line > 0 ? file_ + " line " + std::to_string(line) + ": " + problem
                            : file_ + ": " + problem);
    }

    Decimal number(int line, const std::string& text) const {
        try {
            return Decimal::parse(text);
        } catch (const ValueError&) {
            fail(line, "\"" + text + "\" is not a number");
        }
    }
    Decimal rate(int line, const std::string& text) const { return number(line, text) / kHundred; }

    std::vector<TaxBracket> brackets(int line, const std::string& text) const {
        std::vector<TaxBracket> out;
        const std::vector<std::string> rows = split(text, '|');
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::vector<std::string> w = words(rows[i]);
            if (w.size() != 3) fail(line, "a bracket needs a bound, a rate and a constant");
            const bool last = i + 1 == rows.size();
            if ((w[0] == "above") != last)
                fail(line, "the last bracket, and only it, is \"above\"");
            TaxBracket b;
            if (!last) {
                b.upTo = number(line, w[0]);
                if (!out.empty() && *b.upTo <= *out.back().upTo) fail(line, "the bounds must rise");
            }
            b.rate = rate(line, w[1]);
            b.constant = number(line, w[2]);
            out.push_back(b);
        }
        return out;
    }

    // Rows of `n` numbers each, the rates among them at `ratePositions`.
    std::vector<std::vector<Decimal>> rows(int line, const std::string& text, size_t n,
                                           std::vector<size_t> ratePositions) const {
        std::vector<std::vector<Decimal>> out;
        for (const std::string& row : split(text, '|')) {
            const std::vector<std::string> w = words(row);
            if (w.size() != n) fail(line, "each row needs " + std::to_string(n) + " numbers");
            std::vector<Decimal> values;
            for (size_t i = 0; i < n; ++i) {
                const bool isRate =
                    std::find(ratePositions.begin(), ratePositions.end(), i) != ratePositions.end();
                values.push_back(isRate ? rate(line, w[i]) : number(line, w[i]));
            }
            out.push_back(values);
        }
        return out;
    }

  private:
    std::string file_;
};

using Setter = std::function<void(TaxYearSection&, int line, const std::string& value)>;

std::map<std::string, Setter> sectionKeys(const Reader& r) {
    auto amount = [&r](Decimal TaxYearSection::*field) -> Setter {
        return [&r, field](TaxYearSection& s, int line, const std::string& v) {
            s.*field = r.number(line, v);
        };
    };
    auto percent = [&r](Decimal TaxYearSection::*field) -> Setter {
        return [&r, field](TaxYearSection& s, int line, const std::string& v) {
            s.*field = r.rate(line, v);
        };
    };
    using S = TaxYearSection;
    return {
        {"source", [](S& s, int, const std::string& v) { s.source = v; }},
        {"status",
         [&r](S& s, int line, const std::string& v) {
             if (v != "published" && v != "provisional")
                 r.fail(line, "the status is \"published\" or \"provisional\"");
             s.provisional = v == "provisional";
         }},
        {"pension.exemption", amount(&S::pensionExemption)},
        {"cpp.rate", percent(&S::cppRate)},
        {"cpp.base_rate", percent(&S::cppBaseRate)},
        {"cpp.ympe", amount(&S::ympe)},
        {"cpp.maximum", amount(&S::cppMaximum)},
        {"cpp.base_maximum", amount(&S::cppBaseMaximum)},
        {"qpp.rate", percent(&S::qppRate)},
        {"qpp.base_rate", percent(&S::qppBaseRate)},
        {"qpp.maximum", amount(&S::qppMaximum)},
        {"qpp.base_maximum", amount(&S::qppBaseMaximum)},
        {"cpp2.yampe", amount(&S::yampe)},
        {"cpp2.rate", percent(&S::cpp2Rate)},
        {"cpp2.maximum", amount(&S::cpp2Maximum)},
        {"qpp2.rate", percent(&S::qpp2Rate)},
        {"qpp2.maximum", amount(&S::qpp2Maximum)},
        {"ei.rate", percent(&S::eiRate)},
        {"ei.insurable_maximum", amount(&S::eiInsurableMaximum)},
        {"ei.maximum", amount(&S::eiMaximum)},
        {"ei.quebec_rate", percent(&S::eiQuebecRate)},
        {"ei.quebec_maximum", amount(&S::eiQuebecMaximum)},
        {"qpip.rate", percent(&S::qpipRate)},
        {"qpip.insurable_maximum", amount(&S::qpipInsurableMaximum)},
        {"qpip.maximum", amount(&S::qpipMaximum)},
        {"federal.brackets",
         [&r](S& s, int line, const std::string& v) { s.federalBrackets = r.brackets(line, v); }},
        {"federal.employment_amount", amount(&S::federalEmploymentAmount)},
        {"federal.quebec_abatement", percent(&S::quebecAbatement)},
        {"quebec.brackets",
         [&r](S& s, int line, const std::string& v) { s.quebecBrackets = r.brackets(line, v); }},
        {"quebec.personal_credit_rate", percent(&S::quebecPersonalCreditRate)},
    };
}

// The province keys beyond its brackets, and which provinces need them.
void setProvinceKey(const Reader& r, ProvinceTaxTable& p, int line, const std::string& key,
                    const std::string& v) {
    if (key == "brackets") {
        p.brackets = r.brackets(line, v);
    } else if (key == "employment_amount") {
        p.employmentAmount = r.number(line, v);
    } else if (key == "reduction" && p.code == "BC") {
        const auto rows = r.rows(line, v, 4, {3});
        if (rows.size() != 1) r.fail(line, "the reduction is one row");
        p.lowIncomeReduction = LowIncomeReduction{rows[0][0], rows[0][1], rows[0][2], rows[0][3]};
    } else if (key == "reduction") {
        p.taxReduction = r.number(line, v);
    } else if (key == "supplemental_credit" && v == "none") {
        p.supplementalCredit.reset();  // an edition before the credit
    } else if (key == "supplemental_credit") {
        const auto rows = r.rows(line, v, 3, {});
        if (rows.size() != 1) r.fail(line, "the supplemental credit is one row");
        if (rows[0][2].isZero()) r.fail(line, "the supplemental credit's factor divides by 0");
        p.supplementalCredit = SupplementalCredit{rows[0][0], rows[0][1] / rows[0][2]};
    } else if (key == "surtax") {
        for (const auto& row : r.rows(line, v, 2, {1})) p.surtax.push_back({row[0], row[1]});
    } else if (key == "health_premium") {
        for (const auto& row : r.rows(line, v, 4, {2}))
            p.healthPremium.push_back({row[0], row[1], row[2], row[3]});
    } else {
        r.fail(line, "unknown name \"province." + p.code + "." + key + "\"");
    }
}

// The names a province's rules read: a section giving the province
// without one of them lacks a figure.
std::vector<std::string> provinceNeeds(const std::string& code) {
    if (code == "YT") return {"brackets", "employment_amount"};
    if (code == "BC") return {"brackets", "reduction"};
    if (code == "ON") return {"brackets", "surtax", "health_premium", "reduction"};
    // Alberta's credit from July 2025: an earlier section says "none".
    if (code == "AB") return {"brackets", "supplemental_credit"};
    return {"brackets"};
}

struct OpenSection {
    TaxYearSection section;
    std::map<std::string, int> given;  // name -> line
};

// Quebec's own figures, which a section gives whole or not at all.
bool quebecKey(const std::string& key) {
    for (const char* prefix : {"qpp.", "qpp2.", "quebec."})
        if (key.rfind(prefix, 0) == 0) return true;
    return key == "qpip.rate" || key == "qpip.maximum";
}

void close(const Reader& r, const std::map<std::string, Setter>& keys, OpenSection& open,
           std::vector<TaxYearSection>& out) {
    TaxYearSection& s = open.section;
    const std::string name = "section " + s.effective.toDtos();
    s.hasQuebec = std::any_of(keys.begin(), keys.end(), [&](const auto& key) {
        return quebecKey(key.first) && open.given.count(key.first);
    });
    for (const auto& [key, setter] : keys)
        if (!open.given.count(key) && (s.hasQuebec || !quebecKey(key)))
            r.fail(s.line, name + " lacks " + key);
    if (s.readFrom.empty()) r.fail(s.line, name + " lacks read_from");
    // Figures read from nothing but copies are never taken for published.
    const bool primary =
        std::any_of(s.readFrom.begin(), s.readFrom.end(),
                    [](const std::string& f) { return f.rfind("primary: ", 0) == 0; });
    if (!primary && !s.provisional)
        r.fail(open.given.at("status"),
               name + " is read only from secondary copies: its status is provisional");
    for (const ProvinceTaxTable& p : s.provinces)
        for (const std::string& need : provinceNeeds(p.code))
            if (!open.given.count("province." + p.code + "." + need))
                r.fail(s.line, name + " lacks province." + p.code + "." + need);
    out.push_back(std::move(open.section));
}

}  // namespace

NoPayrollTaxTable::NoPayrollTaxTable(int year)
    : std::runtime_error("NO PAYROLL TAX TABLE FOR " + std::to_string(year)), year_(year) {}

const ProvinceTaxTable* TaxYearSection::province(const std::string& py167) const {
    std::string code = trim(py167);
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The employee file's own spellings of three of them.
    if (code == "YUK") code = "YT";
    if (code == "NWT") code = "NT";
    if (code == "PEI") code = "PE";
    if (code == "NF") code = "NL";
    for (const ProvinceTaxTable& p : provinces)
        if (p.code == code) return &p;
    return nullptr;
}

TaxYearTable TaxYearTable::parse(const std::string& text, const std::string& file) {
    const Reader r(file);
    const std::map<std::string, Setter> keys = sectionKeys(r);
    TaxYearTable table;
    std::optional<OpenSection> open;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    bool inSlipYears = false;
    bool slipSource = false;
    int slipLine = 0;
    while (std::getline(in, raw)) {
        ++line;
        const std::string s = trim(raw);
        if (s.empty() || s[0] == '#') continue;
        if (s == "[slip maxima]") {
            if (open) close(r, keys, *open, table.sections_);
            open.reset();
            if (slipLine) r.fail(line, "the slip maxima are given twice");
            inSlipYears = true;
            slipLine = line;
            continue;
        }
        if (s.front() == '[') {
            if (s.back() != ']' || s.size() != 12 || s[5] != '-' || s[8] != '-')
                r.fail(line, "a section opens with its date as [YYYY-MM-DD]");
            const Date d =
                Date::tryYmd(std::atoi(s.substr(1, 4).c_str()), std::atoi(s.substr(6, 2).c_str()),
                             std::atoi(s.substr(9, 2).c_str()));
            if (d.isEmpty()) r.fail(line, "\"" + s + "\" is not a date");
            if (open) close(r, keys, *open, table.sections_);
            if (!table.sections_.empty() && d <= table.sections_.back().effective)
                r.fail(line, "the sections must follow one another by date");
            inSlipYears = false;
            open.emplace();
            open->section.effective = d;
            open->section.file = file;
            open->section.line = line;
            continue;
        }
        const size_t eq = s.find('=');
        if (eq == std::string::npos) r.fail(line, "expected name = value");
        const std::string key = trim(s.substr(0, eq));
        const std::string value = trim(s.substr(eq + 1));
        if (value.empty()) r.fail(line, "\"" + key + "\" has no value");
        if (inSlipYears) {
            if (key == "source") {
                slipSource = true;
                continue;
            }
            const int year = std::atoi(key.c_str());
            if (key.size() != 4 || std::to_string(year) != key)
                r.fail(line, "expected a year = its three maxima");
            if (table.earlierSlipYears_.count(year))
                r.fail(line, "the year " + key + " is given twice");
            const auto rows = r.rows(line, value, 3, {});
            if (rows.size() != 1) r.fail(line, "a year has one row of maxima");
            table.earlierSlipYears_[year] = SlipMaxima{rows[0][0], rows[0][1], rows[0][2]};
            continue;
        }
        if (!open) r.fail(line, "\"" + key + "\" stands before the first section");
        if (key == "read_from") {
            // One line for each thing the figures were read from.
            if (value.rfind("primary: ", 0) != 0 && value.rfind("secondary: ", 0) != 0)
                r.fail(line, "a read_from line begins \"primary: \" or \"secondary: \"");
            open->section.readFrom.push_back(value);
            continue;
        }
        if (open->given.count(key)) r.fail(line, "\"" + key + "\" is given twice in the section");
        TaxYearSection& section = open->section;
        if (key.rfind("province.", 0) == 0) {
            const std::vector<std::string> parts = split(key, '.');
            if (parts.size() != 3 || parts[1].empty()) r.fail(line, "expected province.CODE.name");
            auto it = std::find_if(section.provinces.begin(), section.provinces.end(),
                                   [&](const ProvinceTaxTable& p) { return p.code == parts[1]; });
            if (it == section.provinces.end()) {
                ProvinceTaxTable added;
                added.code = parts[1];
                section.provinces.push_back(std::move(added));
                it = section.provinces.end() - 1;
            }
            setProvinceKey(r, *it, line, parts[2], value);
        } else {
            const auto setter = keys.find(key);
            if (setter == keys.end()) r.fail(line, "unknown name \"" + key + "\"");
            setter->second(section, line, value);
        }
        open->given[key] = line;
    }
    if (slipLine && !slipSource) r.fail(slipLine, "the slip maxima lack their source");
    if (open) close(r, keys, *open, table.sections_);
    if (table.sections_.empty()) r.fail(0, "no section");
    return table;
}

TaxYearTable TaxYearTable::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw db::ProgramFileError(file.string(), file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

std::filesystem::path TaxYearTable::programFile() {
    return framework::programFolder("tax") / "payroll_deductions.txt";
}

std::filesystem::path TaxYearTable::installationFile(const std::filesystem::path& root) {
    return root / "tax" / "payroll_deductions.txt";
}

TaxYearTable TaxYearTable::forSession(const db::Session& session) {
    return forInstallation(session.location().installation().root());
}

TaxYearTable TaxYearTable::forInstallation(const std::filesystem::path& root) {
    TaxYearTable table = load(programFile());
    const std::filesystem::path own = installationFile(root);
    std::error_code missing;
    if (!std::filesystem::exists(own, missing)) return table;
    TaxYearTable local = load(own);
    for (TaxYearSection& section : local.sections_) {
        auto at =
            std::find_if(table.sections_.begin(), table.sections_.end(),
                         [&](const TaxYearSection& s) { return s.effective >= section.effective; });
        if (at != table.sections_.end() && at->effective == section.effective)
            *at = std::move(section);
        else
            table.sections_.insert(at, std::move(section));
    }
    for (const auto& [year, maxima] : local.earlierSlipYears_)
        table.earlierSlipYears_[year] = maxima;
    return table;
}

const TaxYearSection& TaxYearTable::forDeposit(Date deposit) const {
    const TaxYearSection* found = nullptr;
    for (const TaxYearSection& s : sections_)
        if (s.effective.year() == deposit.year() && s.effective <= deposit) found = &s;
    if (!found) throw NoPayrollTaxTable(deposit.year());
    return *found;
}

SlipMaxima TaxYearTable::forSlipYear(int year) const {
    const TaxYearSection* found = nullptr;
    for (const TaxYearSection& s : sections_)
        if (s.effective.year() == year) found = &s;
    if (found) return {found->ympe, found->eiInsurableMaximum, found->qpipInsurableMaximum};
    const auto earlier = earlierSlipYears_.find(year);
    if (earlier == earlierSlipYears_.end()) throw NoPayrollTaxTable(year);
    return earlier->second;
}

}  // namespace torq::payroll

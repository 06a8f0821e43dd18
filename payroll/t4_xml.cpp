// The T4 return's XML: one element per line, no indentation, CR LF; the
// values escaped, cut and coded as the agency's published descriptions ask.
#include "payroll/t4_xml.h"

#include <map>

#include "payroll/employee_checks.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/mail/message.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

// The published lengths of the texts that are cut.
constexpr size_t kSurname = 20;
constexpr size_t kGivenName = 12;
constexpr size_t kAddressLine = 30;
constexpr size_t kCity = 28;
constexpr size_t kPostalCode = 10;
constexpr size_t kEmployerName = 30;
constexpr size_t kContactName = 22;
constexpr size_t kEmail = 60;
constexpr size_t kEmployeeNumber = 20;

std::string trimmedText(std::string_view s) { return utf8::trimmed(s); }

std::string upper(std::string_view s) {
    std::string out(s);
    utf8::toUpper(out);
    return out;
}

std::string cut(std::string_view s, size_t width) { return std::string(utf8::leftChars(s, width)); }

// Only the blank character is dropped, wherever it stands, so "12345 6789 RP 0001" becomes
// "123456789RP0001".
std::string withoutBlanks(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

// "&" spelled "AND", in upper case, trimmed, cut to its published length.
std::string legalName(std::string_view typed) {
    // The "&" is spelled out before the cut because "AND" is two characters longer, so cutting
    // first could leave more than kEmployerName characters. "Smith & Sons" becomes "SMITH AND
    // SONS".
    std::string out;
    for (char c : utf8::trim(typed)) {
        if (c == '&')
            out += "AND";
        else
            out += c;
    }
    return cut(upper(out), kEmployerName);
}

// Money is rounded and printed with two decimals, so 1234.5 is written "1234.50".
std::string amount(const Decimal& value) { return value.rounded(2).toString(2); }

// Gathers the text line by line. It does not track nesting, so the caller must pair each open with
// its close in the right order.
class Writer {
  public:
    void open(const char* tag) { line("<" + std::string(tag) + ">"); }
    void close(const char* tag) { line("</" + std::string(tag) + ">"); }
    // A value element; `value` is escaped here.
    void value(const char* tag, std::string_view value) {
        std::string out = "<";
        out += tag;
        out += '>';
        // Escaping happens once, here, after the caller has cut the text, so a cut cannot split an
        // entity such as "&amp;". Callers must pass plain text, as text already escaped would be
        // escaped again.
        out += mail::htmlEscaped(std::string(value));
        out += "</";
        out += tag;
        out += '>';
        line(out);
    }
    void money(const char* tag, const Decimal& v) { value(tag, amount(v)); }
    // Takes its text as it stands, without escaping. It therefore suits tags, the XML declaration
    // and elements that value() has already escaped.
    void line(const std::string& text) {
        text_ += text;
        text_ += "\r\n";
    }
    // Moves the text out, so this is the last call on a writer.
    std::string take() { return std::move(text_); }

  private:
    std::string text_;
};

// The telephone "416-555-1234": the area code and the local number.
std::string areaCode(std::string_view phone) {
    return trimmedText(utf8::midChars(phone, 0, 3));
}
std::string localNumber(std::string_view phone) {
    // Skips the separator at position 3 and takes eight characters from position 4, which gives
    // "555-1234" with its hyphen.
    return trimmedText(utf8::midChars(phone, 4, 8));
}

// How a refusal ends that names a box of Company Settings.
const std::string kCompanySettings = " of Company Settings (System menu).";

// Shared by the transmitter record, which carries the e-mail address, and the summary, which does
// not. t4XmlFile has checked the name and telephone with t4ContactRefusals before either call.
void contact(Writer& w, const T4XmlEmployer& e, bool withEmail) {
    w.open("CNTC");
    w.value("cntc_nm", cut(trimmedText(e.de142), kContactName));
    w.value("cntc_area_cd", areaCode(e.de108));
    w.value("cntc_phn_nbr", localNumber(e.de108));
    w.value("cntc_extn_nbr", "0");
    if (withEmail) w.value("cntc_email_area", cut(trimmedText(e.de114), kEmail));
    w.close("CNTC");
}

// The element of each other-information code, in the order they are written.
const char* otherElement(int code) {
    // A null result tells slip() to write nothing for that code. The order in the file follows the
    // slip's `other` list, so moving a case here changes nothing.
    switch (code) {
        case 42: return "empt_cmsn_amt";
        case 40: return "oth_tx_ben_amt";
        case 34: return "prsnl_vhcl_amt";
        case 32: return "prscb_zn_trvl_amt";
        case 77: return "cmpn_rpay_empr_amt";
        case 85: return "epaid_hlth_pln_amt";
        case 57: return "empt_inc_amt_covid_prd1";
        case 58: return "empt_inc_amt_covid_prd2";
        case 59: return "empt_inc_amt_covid_prd3";
        case 60: return "empt_inc_amt_covid_prd4";
        default: return nullptr;
    }
}

// The initial: the first character of the middle name once its points are
// gone, when that is not a blank.
std::string initial(std::string_view middle) {
    std::string kept;
    for (char c : middle)
        if (c != '.') kept += c;
    // Only points are removed before the test, so "J.P." gives "J", while a name that begins with
    // a blank, or holds nothing but points, gives no initial.
    if (kept.empty() || kept[0] == ' ') return {};
    return std::string(utf8::leftChars(kept, 1));
}

// The nine digits of a valid social insurance number, or empty.
std::string sinDigits(std::string_view stored) {
    const std::optional<std::string> sin = storedSin(stored);
    // A number that cannot be read and a blank one both come back empty, which t4XmlFile turns
    // into a refusal naming the employee.
    if (!sin || sin->empty()) return {};
    std::string digits;
    for (char c : *sin)
        if (c != '-') digits += c;
    return digits;
}

// Every amount a slip writes.
std::vector<Decimal> slipAmounts(const T4SlipBoxes& b) {
    // This list must cover each amount that slip() writes, because t4XmlFile applies the size
    // limit through it; a box added there and not here would go out unchecked. It takes the boxes
    // as held, so earnings that an exemption later replaces with zero are tested too.
    std::vector<Decimal> all = {b.box14, b.box16, b.box16a, b.box17, b.box17a, b.box18, b.box20,
                                b.box22, b.box24, b.box26, b.box44, b.box46, b.box52, b.box55,
                                b.box56};
    for (const T4OtherAmount& o : b.other) all.push_back(o.amount);
    return all;
}

// Running sums over the slips, starting from zero. The employer's EI has its own sum because it is
// worked out slip by slip, while the employer's CPP is written from the employees' sums.
struct Totals {
    Decimal income, cpp, cpp2, ei, rpp, tax, pa, employerEi;
};

// Writes one slip and adds its boxes to `t`, so it must run exactly once per slip or the summary
// will not agree. `sin` is the digits already checked by t4XmlFile.
void slip(Writer& w, const T4XmlSlip& s, const std::string& sin, Totals& t) {
    const T4Employee& e = s.employee;
    const T4SlipBoxes& b = s.boxes;
    w.open("T4Slip");
    w.open("EMPE_NM");
    w.value("snm", cut(trimmedText(e.py104), kSurname));
    w.value("gvn_nm", cut(trimmedText(e.py102), kGivenName));
    const std::string init = initial(e.py103);
    if (!init.empty()) w.value("init", init);
    w.close("EMPE_NM");
    w.open("EMPE_ADDR");
    w.value("addr_l1_txt", cut(trimmedText(e.py105), kAddressLine));
    // The second address line is left out when blank, whereas the first is always written.
    if (!utf8::trim(e.py106).empty()) w.value("addr_l2_txt", cut(trimmedText(e.py106), kAddressLine));
    w.value("cty_nm", cut(trimmedText(e.py107), kCity));
    w.value("cntry_cd", upper(trimmedText(e.py154)));
    w.value("prov_cd", t4ProvinceCode(e.py108));
    w.value("pstl_cd", cut(trimmedText(e.py109), kPostalCode));
    w.close("EMPE_ADDR");
    w.value("empt_prov_cd", t4ProvinceCode(e.py167));
    w.value("sin", sin);
    w.value("empe_nbr", cut(trimmedText(e.py101), kEmployeeNumber));
    w.value("bn", b.box54);
    // Box 28: "1" where the employee is exempt, and the earnings box then 0.00.
    w.value("cpp_qpp_xmpt_cd", b.cppExempt ? "1" : "0");
    w.value("prov_pip_xmpt_cd", "0");
    w.value("ei_xmpt_cd", b.eiExempt ? "1" : "0");
    if (!utf8::trim(b.box50).empty()) w.value("rpp_dpsp_rgst_nbr", trimmedText(b.box50));
    w.value("rpt_tcd", "O");
    w.value("empr_dntl_ben_rpt_cd", trimmedText(b.box45));
    w.open("T4_AMT");
    w.money("empt_incamt", b.box14);
    w.money("cpp_cntrb_amt", b.box16);
    w.money("cppe_cntrb_amt", b.box16a);
    w.money("qpp_cntrb_amt", b.box17);
    w.money("qppe_cntrb_amt", b.box17a);
    w.money("empe_eip_amt", b.box18);
    w.money("rpp_cntrb_amt", b.box20);
    w.money("itx_ddct_amt", b.box22);
    // An EI-exempt employee gets insurable earnings of 0.00 whatever box 24 holds, in step with
    // the exemption code written above. The next line does the same for CPP.
    w.money("ei_insu_ern_amt", b.eiExempt ? Decimal() : b.box24);
    w.money("cpp_qpp_ern_amt", b.cppExempt ? Decimal() : b.box26);
    w.money("unn_dues_amt", b.box44);
    w.money("chrty_dons_amt", b.box46);
    w.money("padj_amt", b.box52);
    // The two provincial plan amounts appear only for a Quebec employee; for others the elements
    // are absent, not zero.
    if (b.quebecEmployee) {
        w.money("prov_pip_amt", b.box55);
        w.money("prov_insur_earn_amt", b.box56);
    }
    w.close("T4_AMT");
    w.open("OTH_INFO");
    for (const T4OtherAmount& o : b.other) {
        const char* tag = otherElement(o.code);
        // Codes without an element and zero amounts are skipped, so OTH_INFO may be an opening and
        // a closing tag with nothing between.
        if (tag && !o.amount.isZero()) w.money(tag, o.amount);
    }
    w.close("OTH_INFO");
    w.close("T4Slip");

    t.income += b.box14;
    t.cpp += b.box16;
    t.cpp2 += b.box16a;
    t.ei += b.box18;
    t.rpp += b.box20;
    t.tax += b.box22;
    t.pa += b.box52;
    // The employer's share is taken from each slip's premium and then added, not taken from the
    // total, and the cents can differ. Two premiums of 100.01 give 140.01 each, 280.02 together,
    // where 1.4 x 200.02 would round to 280.03.
    T4Amounts premium;
    premium.pya20 = b.box18;
    t.employerEi += employerEiPremium(premium);
}

}  // namespace

Decimal largestT4XmlAmount() { return Decimal::fromScaled(999999999, 2); }

std::string t4ProvinceCode(std::string_view stored) {
    // These codes need a table because cutting to two characters would turn "YUK" into "YU" and
    // "NWT" into "NW". Keys are in upper case, as the lookup converts the stored code first.
    static const std::map<std::string, std::string> agency = {
        {"PEI", "PE"}, {"NF", "NL"}, {"NFL", "NL"}, {"YUK", "YT"}, {"NWT", "NT"}};
    const std::string code = upper(trimmedText(stored));
    const auto found = agency.find(code);
    // A code not in the table is passed on as its first two characters, without a check that it
    // names a province; a blank one stays blank.
    return found == agency.end() ? cut(code, 2) : found->second;
}

std::string t4XmlRefusalMessage(const std::vector<std::string>& refusals) {
    return t4RefusalMessage("THE .XML FILE WAS NOT CREATED:", refusals);
}

std::vector<std::string> t4ContactRefusals(const T4XmlEmployer& e) {
    std::vector<std::string> out;
    if (utf8::trim(e.de142).empty())
        out.push_back(
            "The return's contact name is not set: enter it in the \"Parts assistant "
            "(T4 contact)\" box of the \"Staff Names\" page" +
            kCompanySettings);
    // Counts the digits, allowing hyphens and blanks between them. Any other character makes the
    // count zero, so "555-12x4" fails the test for seven digits instead of passing as six.
    auto digits = [](std::string_view s) {
        size_t n = 0;
        for (char c : s) {
            if (c >= '0' && c <= '9')
                ++n;
            else if (c != '-' && c != ' ')
                return size_t(0);
        }
        return n;
    };
    const std::string area = areaCode(e.de108), local = localNumber(e.de108);
    // The parts are taken by position, so the separator matters: "4165551234" gives "416" and
    // "551234", six digits, and is refused. "(416) 555-1234" fails on its area code "(41".
    if (area.size() != 3 || digits(area) != 3 || digits(local) != 7)
        out.push_back(
            (utf8::trim(e.de108).empty()
                 ? std::string("The return's contact telephone is not set")
                 : "The return's contact telephone \"" + trimmedText(e.de108) +
                       "\" is not an area code and a number (416-555-1234)") +
            ": enter it in the \"Sales telephone (999-999-9999)\" box of the \"Telephones\" page" +
            kCompanySettings);
    return out;
}

std::vector<std::string> transmitterRefusals(const T4XmlEmployer& e) {
    std::vector<std::string> out;
    if (utf8::trim(e.de1b6).empty())
        out.push_back(
            "The transmitter account number is not set: enter the number the return is "
            "filed under in the \"Dealer number\" box of the \"Taxes\" page" +
            kCompanySettings);
    if (utf8::trim(e.legalName).empty())
        out.push_back(
            "The transmitter's name is blank: type the company's legal name in the "
            "\"Legal\" Company Name box.");
    for (std::string& refusal : t4ContactRefusals(e)) out.push_back(std::move(refusal));
    return out;
}

T4XmlEmployer readT4XmlEmployer(db::Session& session, std::string_view company) {
    T4XmlEmployer e;
    {
        db::ScopedTable de001(session, "de001", "t4_xml_de001", "DE001A");
        // These settings come from the first row whatever `company` is; only `py002` below is
        // looked up by company. An empty table leaves the fields as empty strings, which the
        // refusal checks then report where they need a value.
        de001->goTop();
        if (!de001->eof()) {
            e.de1b6 = de001->text("de1b6");
            e.de102 = de001->text("de102");
            e.de103 = de001->text("de103");
            e.de104 = de001->text("de104");
            e.de105 = de001->text("de105");
            e.de106 = de001->text("de106");
            e.de107 = de001->text("de107");
            e.de108 = de001->text("de108");
            e.de114 = de001->text("de114");
            e.de142 = de001->text("de142");
        }
    }
    {
        db::ScopedTable de002(session, "de002", "t4_xml_de002", "");
        de002->goTop();
        if (!de002->eof()) e.de2p0 = de002->text("de2p0");
    }
    {
        db::ScopedTable py002(session, "py002", "t4_xml_py002", "PY002A");
        // py208 as stored: fifteen characters, trailing blanks kept.
        e.py208 = std::string(15, ' ');
        if (py002->seek(utf8::padRight(company, 5)))
            e.py208 = utf8::padRight(py002->text("py208"), 15);
    }
    return e;
}

// Works in two passes: first it gathers the faults of the employer and of every slip, so that one
// run shows them all, then it writes the XML. A refused file has empty text and a slip count of
// zero.
T4XmlFile t4XmlFile(const T4XmlEmployer& employer, int year, const std::vector<T4XmlSlip>& slips) {
    T4XmlFile file;
    // The return names its employer: without a business number and address
    // it would be refused by the agency.
    for (const std::string& refusal :
         {businessNumberRefusal(employer.py208),
          employerAddressRefusal({employer.de102, employer.de103, employer.de104, employer.de105,
                                  employer.de107})})
        if (!refusal.empty()) file.refusals.push_back(refusal);
    for (std::string& refusal : transmitterRefusals(employer))
        file.refusals.push_back(std::move(refusal));
    // Holds one entry per slip, an empty one for an invalid number, so that its positions match
    // `slips` when the slips are written.
    std::vector<std::string> sins;
    sins.reserve(slips.size());
    const Decimal largest = largestT4XmlAmount();
    // One checker serves the whole run, because addWhere completes the refusals after the last
    // slip.
    Box45Check box45;
    for (const T4XmlSlip& s : slips) {
        const std::string who = t4RefusalName(s.employee);
        sins.push_back(sinDigits(s.employee.py112));
        if (sins.back().empty())
            file.refusals.push_back(who + ": THE SOCIAL INSURANCE NUMBER IS NOT VALID");
        if (std::string refusal = box45.check(s.employee, s.boxes); !refusal.empty())
            file.refusals.push_back(std::move(refusal));
        for (const Decimal& a : slipAmounts(s.boxes)) {
            // The amount is compared before rounding, so 9,999,999.995, which would be written as
            // 10,000,000.00, is refused as well.
            if (a.abs() > largest) {
                file.refusals.push_back(who + ": AN AMOUNT OF 10,000,000.00 OR MORE");
                // One line per employee is enough, however many of the amounts are too large.
                break;
            }
        }
    }
    // Must come before the test below, while the refusals can still be added to.
    box45.addWhere(file.refusals);
    if (file.refused()) return file;

    const std::string name = legalName(employer.legalName);
    const std::string yearText = std::to_string(year);
    Writer w;
    w.line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    // Written as a raw line because the root element carries an attribute, which close() could not
    // repeat; its closing tag is written at the very end.
    w.line("<Submission xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">");
    w.open("T619");
    w.open("TransmitterAccountNumber");
    w.value("bn15", upper(withoutBlanks(employer.de1b6)));
    w.close("TransmitterAccountNumber");
    // The reference is built from the year alone: 2024 gives "T42024", the same for each run of
    // that year.
    w.value("sbmt_ref_id", "T4" + yearText);
    w.value("summ_cnt", "1");
    w.value("lang_cd", "E");
    w.open("TransmitterName");
    w.value("l1_nm", name);
    w.close("TransmitterName");
    w.value("TransmitterCountryCode", "CAN");
    w.open("TransmitterRepID");
    w.value("RepID", upper(withoutBlanks(employer.de2p0)));
    w.close("TransmitterRepID");
    contact(w, employer, true);
    w.close("T619");
    w.open("Return");
    w.open("T4");
    Totals t;
    // The slips must be written before the summary, since this loop fills the totals that the
    // summary prints.
    for (size_t i = 0; i < slips.size(); ++i) slip(w, slips[i], sins[i], t);
    file.slips = static_cast<int>(slips.size());

    w.open("T4Summary");
    // Written as stored, at its full fifteen characters; businessNumberRefusal has already turned
    // away a blank or malformed one.
    w.value("bn", employer.py208);
    w.open("EMPR_NM");
    w.value("l1_nm", name);
    w.close("EMPR_NM");
    w.open("EMPR_ADDR");
    // The employer's address is put in upper case, like its legal name, while the slips keep the
    // employees' addresses as typed.
    w.value("addr_l1_txt", cut(upper(trimmedText(employer.de102)), kAddressLine));
    if (!utf8::trim(employer.de103).empty())
        w.value("addr_l2_txt", cut(upper(trimmedText(employer.de103)), kAddressLine));
    w.value("cty_nm", cut(upper(trimmedText(employer.de104)), kCity));
    w.value("cntry_cd", upper(trimmedText(employer.de106)));
    w.value("prov_cd", t4ProvinceCode(employer.de105));
    w.value("pstl_cd", cut(upper(trimmedText(employer.de107)), kPostalCode));
    w.close("EMPR_ADDR");
    contact(w, employer, false);
    w.value("tx_yr", yearText);
    w.value("slp_cnt", std::to_string(file.slips));
    w.value("rpt_tcd", "O");
    w.open("T4_TAMT");
    w.money("tot_empt_incamt", t.income);
    w.money("tot_empe_cpp_amt", t.cpp);
    w.money("tot_empe_cppe_amt", t.cpp2);
    w.money("tot_empe_eip_amt", t.ei);
    w.money("tot_rpp_cntrb_amt", t.rpp);
    w.money("tot_itx_ddct_amt", t.tax);
    w.money("tot_padj_amt", t.pa);
    // The employer matches the employees' CPP contributions, so the same two sums are written
    // again as the employer's. EI is not matched one for one and uses its own sum.
    w.money("tot_empr_cpp_amt", t.cpp);
    w.money("tot_empr_cppe_amt", t.cpp2);
    w.money("tot_empr_eip_amt", t.employerEi);
    w.close("T4_TAMT");
    w.close("T4Summary");
    w.close("T4");
    w.close("Return");
    w.close("Submission");
    file.text = w.take();
    return file;
}

}  // namespace torq::payroll

// The T4 return's XML: scenario 13-A against its golden file and every file
// against the schema written from the published descriptions; the edge
// cases of names, addresses, amounts and totals; the refusals; and the
// company settings it reads, on both backends.
#include "payroll/t4_xml.h"
#include "shell/originator_settings.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <fstream>

#include "payroll/employee_checks.h"
#include "payroll/provincial_slips.h"
#include "payroll/tax_year_table.h"
#include "platform/testing/program_files.h"
#include "platform/db/cursor.h"
#include "platform/testing/read_back.h"
#include "platform/value/utf8.h"
#include "support/payroll_fixture.h"
#include "support/t4_slip_fixture.h"

namespace torq::payroll {
namespace {

using testing::money;
using torq::testing::readFile;

// Gives the path and not the contents, because the scenario test can write the golden file as well
// as read it.
std::string golden(const std::string& name) { return std::string(TORQ_PAYROLL_GOLDEN) + "/" + name; }
std::string schema() { return std::string(TORQ_PAYROLL_GOLDEN) + "/../schema/t4_return.xsd"; }

// xmllint's verdict on `text` against the schema: empty when valid.
std::string schemaErrors(const std::string& text) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/t4.xml";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before xmllint opens it. Binary mode keeps the CR LF line ends as they were produced.
    std::ofstream(path, std::ios::binary) << text;
    QProcess lint;
    // xmllint writes its messages to standard error; merged into standard output, they are what
    // readAll returns below.
    lint.setProcessChannelMode(QProcess::MergedChannels);
    lint.start("xmllint", {"--noout", "--schema", QString::fromStdString(schema()),
                           QString::fromStdString(path)});
    // A missing xmllint or a run beyond 30 seconds returns text, not the empty string that means
    // valid, so the schema check fails instead of passing unchecked.
    if (!lint.waitForFinished(30000)) return "xmllint did not run";
    const std::string said = lint.readAll().toStdString();
    return lint.exitCode() == 0 ? std::string() : said;
}

// The lines of a file without their CR LF; a line without its CR LF fails.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        out.push_back(text.substr(start, end - start));
    // After the loop start lies just behind the last CR LF, which is the end of the text only if
    // the text ends with one. A bare line feed is not a line end here and would stay inside its
    // line.
    EXPECT_EQ(text.size(), start) << "text after the last CR LF";
    return out;
}

// Wanting a CR LF on both sides makes this a match of the whole line. The first line of a file has
// none before it and cannot be found this way, so the scenario test checks it through lines().
bool hasLine(const std::string& text, const std::string& line) {
    return text.find("\r\n" + line + "\r\n") != std::string::npos;
}

// Has everything a return needs, so a refusal in a test comes from what that test changed. The
// lower-case letters, the ampersand and the trailing blank are there to be converted: "A&B Motors"
// becomes "AANDB MOTORS" and "rp12345" becomes "RP12345".
T4XmlEmployer employer() {
    T4XmlEmployer e;
    e.legalName = "A&B Motors";
    e.de1b6 = "123456789RC0001 ";
    e.de102 = "100 Main Street";
    e.de103 = "Unit 4";
    e.de104 = "Toronto";
    e.de105 = "ON";
    e.de106 = "CAN";
    e.de107 = "M5V 2T6";
    e.de108 = "416-555-1234";
    e.de114 = "payroll@abmotors.ca";
    e.de142 = "Pat Clerk";
    e.de2p0 = "rp12345";
    e.py208 = "123456789RP0001";
    return e;
}

// Builds a slip that is accepted as it stands: a number with a right check digit, box 45 set and
// an amount below the limit. Boxes are filled directly and not through t4SlipBoxes, so no maximum
// is applied; a test with higher income sets boxes 24 and 26 itself.
T4XmlSlip slip(const std::string& number, const std::string& first, const std::string& last,
               const char* income) {
    T4XmlSlip s;
    T4Employee& e = s.employee;
    e.onFile = true;
    e.py101 = number;
    e.py102 = first;
    e.py104 = last;
    e.py105 = "12 Elm Road";
    e.py107 = "Toronto";
    e.py108 = "ON";
    e.py109 = "M4B 1B3";
    e.py154 = "CAN";
    // The check digit holds: doubling each second digit, and adding the digits of a two-digit
    // result, gives 0+8+6+8+5+8+2+7+6 = 50, a multiple of ten.
    e.py112 = "046-454-286";
    e.py167 = "ON ";
    T4SlipBoxes& b = s.boxes;
    b.year = "2024";
    b.box10 = "ON ";
    b.box12 = e.py112;
    b.box54 = "123456789RP0001";
    b.box14 = money(income);
    b.box24 = b.box14;
    b.box26 = b.box14;
    b.box45 = "1";
    return s;
}

// Scenario 13-A: two Ontario employees of 2024 (the employee of pay code
// "O" and the one left off the slips are not among the chosen slips).
std::vector<T4XmlSlip> scenario() {
    T4XmlSlip first = slip("000101", "Anne", "Roy", "53000.00");
    first.employee.py103 = "Quinn";
    first.boxes.box16 = money("2886.00");
    first.boxes.box18 = money("863.20");
    first.boxes.box22 = money("7226.44");
    first.boxes.box20 = money("1200.00");
    // The return takes its other information from this list; the two printed rows of the slip,
    // firstRow and secondRow, stay empty here.
    first.boxes.other = {{42, money("1000.00")}};
    T4XmlSlip second = slip("000102", "Paul", "Lee", "75000.00");
    // Separated by blanks where the first slip uses hyphens, so both ways of writing the number go
    // through the check.
    second.employee.py112 = "130 692 544";
    second.employee.py106 = "Apt 2";
    second.boxes.box16 = money("3867.50");
    second.boxes.box16a = money("188.00");
    second.boxes.box18 = money("1049.12");
    second.boxes.box22 = money("15250.00");
    // The income of 75,000.00 is above both maxima of 2024, so the capped figures are entered by
    // hand.
    second.boxes.box24 = money("63200.00");
    second.boxes.box26 = money("73200.00");
    second.boxes.box50 = "1234567";
    second.boxes.box52 = money("3000.00");
    second.boxes.box45 = "3";
    return {first, second};
}

TEST(T4XmlTest, ScenarioMatchesItsGoldenFileAndTheSchema) {
    const T4XmlFile file = t4XmlFile(employer(), 2024, scenario());
    ASSERT_FALSE(file.refused());
    EXPECT_EQ(2, file.slips);
    // With this variable set the golden file is overwritten by the present output, and the
    // comparison that follows then agrees with itself. The schema check and the figures below
    // still test the new contents.
    if (std::getenv("TORQ_WRITE_GOLDEN")) std::ofstream(golden("T4-13A.xml"), std::ios::binary) << file.text;
    // The employer's EI total shows the rounding per slip: 863.20 x 1.4 = 1,208.48 and 1,049.12 x
    // 1.4 = 1,468.768, rounded to 1,468.77, together 2,677.25.
    EXPECT_EQ(readFile(golden("T4-13A.xml")), file.text);
    EXPECT_EQ("", schemaErrors(file.text));

    // The figures the scenario states, read off the file itself.
    for (const char* line :
         {"<bn15>123456789RC0001</bn15>", "<sbmt_ref_id>T42024</sbmt_ref_id>",
          "<l1_nm>AANDB MOTORS</l1_nm>", "<init>Q</init>", "<cntc_area_cd>416</cntc_area_cd>",
          "<cntc_phn_nbr>555-1234</cntc_phn_nbr>", "<RepID>RP12345</RepID>",
          "<bn>123456789RP0001</bn>", "<itx_ddct_amt>15250.00</itx_ddct_amt>",
          "<ei_insu_ern_amt>63200.00</ei_insu_ern_amt>", "<cpp_qpp_ern_amt>73200.00</cpp_qpp_ern_amt>",
          "<rpp_dpsp_rgst_nbr>1234567</rpp_dpsp_rgst_nbr>", "<padj_amt>3000.00</padj_amt>",
          "<cppe_cntrb_amt>188.00</cppe_cntrb_amt>", "<slp_cnt>2</slp_cnt>",
          "<tot_empt_incamt>128000.00</tot_empt_incamt>", "<tot_empe_cpp_amt>6753.50</tot_empe_cpp_amt>",
          "<tot_empe_eip_amt>1912.32</tot_empe_eip_amt>", "<tot_rpp_cntrb_amt>1200.00</tot_rpp_cntrb_amt>",
          "<tot_itx_ddct_amt>22476.44</tot_itx_ddct_amt>", "<tot_padj_amt>3000.00</tot_padj_amt>",
          "<tot_empr_eip_amt>2677.25</tot_empr_eip_amt>", "<tot_empe_cppe_amt>188.00</tot_empe_cppe_amt>",
          "<tot_empr_cppe_amt>188.00</tot_empr_cppe_amt>", "<addr_l1_txt>100 MAIN STREET</addr_l1_txt>"})
        EXPECT_TRUE(hasLine(file.text, line)) << line;
    // Slip 1's other information holds its commission alone.
    const std::vector<std::string> all = lines(file.text);
    // Slips are written in the order given, so the first match belongs to slip 1. The closing tag
    // two lines further on proves that the commission is the only entry.
    const auto other = std::find(all.begin(), all.end(), "<OTH_INFO>");
    ASSERT_NE(all.end(), other);
    EXPECT_EQ("<empt_cmsn_amt>1000.00</empt_cmsn_amt>", *(other + 1));
    EXPECT_EQ("</OTH_INFO>", *(other + 2));
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", all.front());
    EXPECT_EQ("</Submission>", all.back());
}

// The edge cases, each a variation of one slip; every file must validate.
TEST(T4XmlTest, EdgeCasesGiveTheirLinesAndValidate) {
    const struct Case {
        const char* name;
        // Gets the employer and the slips by reference, so a case can alter either one, add a slip
        // or remove them all.
        std::function<void(T4XmlEmployer&, std::vector<T4XmlSlip>&)> change;
        // Whole lines, matched with their line ends; absent holds fragments searched for anywhere
        // in the text, since an opening tag such as "<init>" is only part of a line.
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {"no slip (a year without rows, or the T4A kind)",
         [](T4XmlEmployer&, std::vector<T4XmlSlip>& s) { s.clear(); },
         {"<slp_cnt>0</slp_cnt>", "<tot_empt_incamt>0.00</tot_empt_incamt>",
          "<tot_empr_eip_amt>0.00</tot_empr_eip_amt>", "<tot_empe_cppe_amt>0.00</tot_empe_cppe_amt>"},
         {"<T4Slip>"}},
        {"middle name J.", [](T4XmlEmployer&, std::vector<T4XmlSlip>& s) { s[0].employee.py103 = "J."; },
         {"<init>J</init>"}, {}},
        {"middle name a lone point",
         [](T4XmlEmployer&, std::vector<T4XmlSlip>& s) { s[0].employee.py103 = "."; }, {}, {"<init>"}},
        {"middle name starting with a blank",
         [](T4XmlEmployer&, std::vector<T4XmlSlip>& s) { s[0].employee.py103 = " Jo"; }, {}, {"<init>"}},
        {"no second address line anywhere",
         [](T4XmlEmployer& e, std::vector<T4XmlSlip>&) { e.de103 = "   "; }, {}, {"<addr_l2_txt>"}},
        {"nothing under other information", [](T4XmlEmployer&, std::vector<T4XmlSlip>&) {},
         {"<OTH_INFO>\r\n</OTH_INFO>"}, {}},
        {"a negative amount",
         [](T4XmlEmployer&, std::vector<T4XmlSlip>& s) { s[0].boxes.box44 = money("-12.50"); },
         {"<unn_dues_amt>-12.50</unn_dues_amt>"}, {}},
        {"employer EI rounded per slip",
         [](T4XmlEmployer&, std::vector<T4XmlSlip>& s) {
             // Copied before the premium is set, so the loop below has to reach both slips. Each
             // gives 10.01 x 1.4 = 14.014, rounded to 14.01, and twice that is 28.02; taking 1.4
             // times the total of 20.02 would give 28.03.
             s.push_back(s[0]);
             s[1].employee.py101 = "000102";
             for (T4XmlSlip& one : s) one.boxes.box18 = money("10.01");
         },
         {"<tot_empe_eip_amt>20.02</tot_empe_eip_amt>", "<tot_empr_eip_amt>28.02</tot_empr_eip_amt>"},
         {}},
        {"reserved characters escaped",
         [](T4XmlEmployer& e, std::vector<T4XmlSlip>& s) {
             // In an employee's name the ampersand is kept and escaped, unlike the one in the
             // employer's legal name, which is spelled AND.
             s[0].employee.py104 = "O'Hara & <Co>";
             e.de142 = "Lee \"Pat\"";
         },
         {"<snm>O&#39;Hara &amp; &lt;Co&gt;</snm>", "<cntc_nm>Lee &quot;Pat&quot;</cntc_nm>"}, {}},
        {"names and lines cut to their lengths",
         [](T4XmlEmployer&, std::vector<T4XmlSlip>& s) {
             // The surname is cut at 20 characters, the given name at 12 and the address line at
             // 30. The cut is by count alone: it leaves the hyphen at the end of "Maximiliana-".
             s[0].employee.py104 = "Abcdefghijklmnopqrstuvwxyz";
             s[0].employee.py102 = "Maximiliana-Rose";
             s[0].employee.py105 = "1234 Very Long Concession Road Number Nine";
         },
         {"<snm>Abcdefghijklmnopqrst</snm>", "<gvn_nm>Maximiliana-</gvn_nm>",
          "<addr_l1_txt>1234 Very Long Concession Road</addr_l1_txt>"},
         {}},
        {"three-letter provinces in the agency's codes",
         [](T4XmlEmployer& e, std::vector<T4XmlSlip>& s) {
             // Employee and employer addresses share the tag prov_cd, so they get different
             // provinces here and each expected line proves its own source. The lower-case "yuk"
             // shows that case does not matter.
             s[0].employee.py167 = "PEI";
             s[0].employee.py108 = "NF ";
             e.de105 = "yuk";
         },
         {"<empt_prov_cd>PE</empt_prov_cd>", "<prov_cd>NL</prov_cd>", "<prov_cd>YT</prov_cd>"}, {}},
        {"exempt from CPP and EI",
         [](T4XmlEmployer&, std::vector<T4XmlSlip>& s) {
             // The slip still holds 53,000.00 in boxes 24 and 26; the exemption flags alone make
             // the return write 0.00 for both earnings.
             s[0].boxes.cppExempt = true;
             s[0].boxes.eiExempt = true;
         },
         {"<cpp_qpp_xmpt_cd>1</cpp_qpp_xmpt_cd>", "<ei_xmpt_cd>1</ei_xmpt_cd>",
          "<cpp_qpp_ern_amt>0.00</cpp_qpp_ern_amt>", "<ei_insu_ern_amt>0.00</ei_insu_ern_amt>"},
         {}},
        {"employed in Quebec",
         [](T4XmlEmployer&, std::vector<T4XmlSlip>& s) {
             // The province supplies the code that is written. The flag is normally worked out by
             // t4SlipBoxes, so with boxes filled by hand it has to be set to agree.
             s[0].employee.py167 = "QC ";
             s[0].boxes.quebecEmployee = true;
             s[0].boxes.box17 = money("3000.00");
             s[0].boxes.box55 = money("261.89");
             s[0].boxes.box56 = money("53000.00");
         },
         {"<empt_prov_cd>QC</empt_prov_cd>", "<qpp_cntrb_amt>3000.00</qpp_cntrb_amt>",
          "<prov_pip_amt>261.89</prov_pip_amt>", "<prov_insur_earn_amt>53000.00</prov_insur_earn_amt>"},
         {}},
        {"the largest amount taken",
         [](T4XmlEmployer&, std::vector<T4XmlSlip>& s) { s[0].boxes.box14 = money("9999999.99"); },
         {"<empt_incamt>9999999.99</empt_incamt>"}, {}},
    };
    // Each case starts from a new employer and a single slip, so no change carries over to the
    // next. The largest amount among them, 9,999,999.99, is one cent below the first that is
    // refused.
    for (const Case& c : cases) {
        T4XmlEmployer e = employer();
        std::vector<T4XmlSlip> slips = {slip("000101", "Anne", "Roy", "53000.00")};
        c.change(e, slips);
        const T4XmlFile file = t4XmlFile(e, 2024, slips);
        // A refused file has no text to look at, so the test ends here and the later cases do not
        // run.
        ASSERT_FALSE(file.refused()) << c.name;
        for (const std::string& l : c.present)
            EXPECT_TRUE(hasLine(file.text, l)) << c.name << ": " << l;
        for (const std::string& a : c.absent)
            EXPECT_EQ(std::string::npos, file.text.find(a)) << c.name << ": " << a;
        EXPECT_EQ("", schemaErrors(file.text)) << c.name;
    }
}

// Both slips of the scenario are from Ontario. The element must be missing altogether, not written
// as 0.00, and the search leaves out the brackets so that a closing tag would be found too.
TEST(T4XmlTest, OutsideOntarioSlipsHoldNoParentalInsurance) {
    const T4XmlFile file = t4XmlFile(employer(), 2024, scenario());
    EXPECT_EQ(std::string::npos, file.text.find("prov_pip_amt"));
}

// A bad SIN, a missing box 45 and an amount of ten million each refuse the
// whole run, naming every employee at fault and never quoting the SIN.
TEST(T4XmlTest, FaultsRefuseTheRunNamingTheEmployees) {
    std::vector<T4XmlSlip> slips = scenario();
    // One more in the last place brings the check sum from 50 to 51, no longer a multiple of ten.
    slips[0].employee.py112 = "046-454-287";  // check digit wrong
    // A single blank counts as not set, just as the empty number of the third slip counts as not
    // valid.
    slips[1].boxes.box45 = " ";
    T4XmlSlip third = slip("000103", "Rita", "Blank", "10.00");
    third.employee.py112 = "";
    // Exactly ten million is already too much: the limit itself is refused.
    T4XmlSlip fourth = slip("000104", "Max", "Rich", "10000000.00");
    slips.push_back(third);
    slips.push_back(fourth);
    const T4XmlFile file = t4XmlFile(employer(), 2024, slips);
    // One line per fault in the order of the slips, so a clerk can correct them all before the
    // next run. The good parts of the run do not produce a partial file: the text stays empty.
    const std::vector<std::string> expected = {
        "EMPLOYEE 000101 Anne Roy: THE SOCIAL INSURANCE NUMBER IS NOT VALID",
        "EMPLOYEE 000102 Paul Lee: BOX 45 (DENTAL BENEFITS) IS NOT SET",
        "EMPLOYEE 000103 Rita Blank: THE SOCIAL INSURANCE NUMBER IS NOT VALID",
        "EMPLOYEE 000104 Max Rich: AN AMOUNT OF 10,000,000.00 OR MORE",
        // Once, after the slips: where box 45 is set, and its codes.
        "BOX 45 IS SET ON EACH EMPLOYEE'S T4: PAYROLL > EMPLOYEE T4S > MODIFY T4S FOR CALENDAR "
        "YEAR, \"BOX 45 EMPLOYER-OFFERED DENTAL BENEFITS\". ITS CODES: 1 NOT ELIGIBLE TO ACCESS "
        "ANY DENTAL CARE INSURANCE, OR COVERAGE OF DENTAL SERVICES OF ANY KIND; 2 PAYEE ONLY; 3 "
        "PAYEE, SPOUSE AND DEPENDENT CHILDREN; 4 PAYEE AND THEIR SPOUSE; 5 PAYEE AND THEIR "
        "DEPENDENT CHILDREN."};
    EXPECT_EQ(expected, file.refusals);
    EXPECT_EQ("", file.text);
    const std::string message = t4XmlRefusalMessage(file.refusals);
    EXPECT_EQ(0u, message.find("THE .XML FILE WAS NOT CREATED:\n"));
    // The faulty number begins with 046, and those digits occur in none of the employee numbers or
    // amounts of the message, so finding them would mean the number was quoted.
    EXPECT_EQ(std::string::npos, message.find("046"));
}

// A return with a blank or malformed business number, or without the
// employer's address, was written and reported as "T4 return written".
TEST(T4XmlTest, ABlankOrMalformedBusinessNumberOrABlankAddressRefusesTheReturn) {
    const struct {
        const char* name;
        void (*change)(T4XmlEmployer&);
        // Compared as a complete list, so a case fails on an extra refusal as well as on a missing
        // one. The number and address fields are passed to the expected messages trimmed, as the
        // return passes them.
        std::vector<std::string> refusals;
    } cases[] = {
        {"blank number", [](T4XmlEmployer& e) { e.py208 = std::string(15, ' '); },
         {businessNumberRefusal("")}},
        {"no program letters", [](T4XmlEmployer& e) { e.py208 = "123456789RC0001"; },
         {businessNumberRefusal("123456789RC0001")}},
        {"too short", [](T4XmlEmployer& e) { e.py208 = "123456789RP01  "; },
         {businessNumberRefusal("123456789RP01")}},
        {"a letter among the digits", [](T4XmlEmployer& e) { e.py208 = "12345678XRP0001"; },
         {businessNumberRefusal("12345678XRP0001")}},
        {"no address",
         [](T4XmlEmployer& e) { e.de102 = e.de103 = e.de104 = e.de105 = e.de107 = ""; },
         {employerAddressRefusal({})}},
        {"no city", [](T4XmlEmployer& e) { e.de104 = " "; },
         {employerAddressRefusal({"100 Main Street", "Unit 4", "", "ON", "M5V 2T6"})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        T4XmlEmployer e = employer();
        c.change(e);
        // The slips of the scenario are in order, so what is refused here comes from the employer
        // alone.
        const T4XmlFile file = t4XmlFile(e, 2024, scenario());
        EXPECT_EQ(c.refusals, file.refusals);
        EXPECT_EQ("", file.text);
        ASSERT_FALSE(file.refusals.empty());
    }
    // Each names where the number and the address are set.
    EXPECT_NE(std::string::npos, businessNumberRefusal("").find("Bank File Originators"));
    EXPECT_NE(std::string::npos, businessNumberRefusal("12").find("Bank File Originators"));
    EXPECT_NE(std::string::npos, employerAddressRefusal({}).find("Company Settings"));
    // The second address line is empty as well but is not named in the message: it may stay blank.
    EXPECT_EQ("The employer's address lacks its city and its postal code: enter it on the "
              "\"Company\" page of Company Settings (System menu).",
              employerAddressRefusal({"1 Main St", "", "", "ON", ""}));
    // Trailing blanks of the padded field are accepted, but the program letters must be capitals.
    EXPECT_TRUE(shell::validBusinessNumber("123456789RP0001  "));
    EXPECT_FALSE(shell::validBusinessNumber("123456789rp0001"));
}

// The transmitter record came out with a blank account number, name or
// contact, written as if it could be filed: it is refused as the
// employer's number is, each fault naming the box that sets it.
TEST(T4XmlTest, ABlankTransmitterOrContactRefusesTheReturnNamingWhereEachIsSet) {
    const struct {
        const char* name;
        void (*change)(T4XmlEmployer&);
        // One fragment per refusal, so the length of this list is also the number of refusals
        // expected. The last case fixes their order: account number, legal name, contact,
        // telephone.
        std::vector<const char*> named;  // what each refusal names, in order
    } cases[] = {
        {"no transmitter number",
         [](T4XmlEmployer& e) { e.de1b6 = std::string(15, ' '); },
         {"\"Dealer number\" box of the \"Taxes\" page of Company Settings (System menu)"}},
        {"no legal name",
         [](T4XmlEmployer& e) { e.legalName = "  "; },
         {"\"Legal\" Company Name box"}},
        {"no contact",
         [](T4XmlEmployer& e) { e.de142 = ""; },
         {"\"Parts assistant (T4 contact)\" box of the \"Staff Names\" page"}},
        {"no telephone",
         [](T4XmlEmployer& e) { e.de108 = ""; },
         {"The return's contact telephone is not set: enter it in the \"Sales telephone "
          "(999-999-9999)\" box of the \"Telephones\" page"}},
        {"a telephone without its area code",
         [](T4XmlEmployer& e) { e.de108 = "555-1234"; },
         {"\"555-1234\" is not an area code and a number"}},
        {"all of them",
         [](T4XmlEmployer& e) { e.de1b6 = e.legalName = e.de142 = e.de108 = ""; },
         {"\"Dealer number\"", "\"Legal\"", "\"Parts assistant", "\"Sales telephone"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        T4XmlEmployer e = employer();
        c.change(e);
        const T4XmlFile file = t4XmlFile(e, 2024, scenario());
        EXPECT_EQ("", file.text);
        // The return must give the same list as the function called directly, so both report one
        // set of faults in one wording.
        EXPECT_EQ(transmitterRefusals(e), file.refusals);
        // Guards the indexing below: both lists are walked with the same index.
        ASSERT_EQ(c.named.size(), file.refusals.size());
        for (size_t i = 0; i < c.named.size(); ++i)
            EXPECT_NE(std::string::npos, file.refusals[i].find(c.named[i])) << file.refusals[i];
    }
    // The representative identifier and the e-mail address are not asked for.
    T4XmlEmployer e = employer();
    // Both are blanked in an otherwise complete employer, which must still produce a file.
    e.de2p0 = e.de114 = "";
    EXPECT_TRUE(transmitterRefusals(e).empty());
    EXPECT_FALSE(t4XmlFile(e, 2024, scenario()).refused());
}

// A Quebec employee's T4 marked him exempt from CPP/QPP and left box 26
// blank, in the slip and in the return, though he paid 148.76 of QPP: his
// CPP switch is off, as it is for every Quebec employee, who pays the QPP.
TEST(T4XmlTest, AQuebecEmployeesYearCarriesItsQppAndPensionableEarningsOnBothSlipsAndTheReturn) {
    T4Slip s;
    s.t4.pya00 = "ABC";
    s.t4.pya01 = "2026";
    s.t4.pya02 = "000201";
    s.t4.pya07 = money("2496.00");
    s.t4.pya16 = money("120.00");
    s.t4.pya17 = money("140.00");
    s.t4.pya19 = money("148.76");
    s.t4.pya20 = money("32.45");
    s.t4.pya38 = money("10.78");
    s.t4.pya50 = "1";
    T4Employee& e = s.employee;
    e.onFile = true;
    e.py101 = "000201";
    e.py102 = "MARIE";
    e.py104 = "TREMBLAY";
    e.py105 = "1 RUE PRINCIPALE";
    e.py107 = "MONTREAL";
    e.py108 = "QC ";
    e.py109 = "H2X 1Y4";
    e.py154 = "CAN";
    e.py112 = "046-454-286";
    e.py124 = "B";
    e.py137 = "N";  // no CPP: the QPP instead
    e.py158 = "Y";
    e.py138 = "Y";
    e.py1e2 = "Y";
    e.py167 = "QC ";
    // Uses the shipped figures for 2026. Earnings of 2,496.00 are below those maxima, so boxes 26
    // and 56 show the earnings unchanged.
    const TaxYearTable figures =
        TaxYearTable::load(torq::testing::programFiles() / "tax" / "payroll_deductions.txt");
    const T4SlipBoxes b = t4SlipBoxes(s.t4, e, {"123456789RP0001", true}, t4SlipYearMaxima(figures, 2026));
    // An employee elsewhere with the same switch set to "N" is marked exempt, as the laser slip
    // test shows; being employed in Quebec is what changes the outcome here. The contribution then
    // belongs in box 17, and box 16 stays at zero.
    EXPECT_FALSE(b.cppExempt);
    EXPECT_EQ(money("148.76"), b.box17);
    EXPECT_EQ(money("0.00"), b.box16);
    EXPECT_EQ(money("2496.00"), b.box26);
    EXPECT_EQ(money("10.78"), b.box55);
    EXPECT_EQ(money("2496.00"), b.box56);

    // The federal slip: box 26 filled, box 28 not marked.
    const T4SlipRow row = t4SlipRow(b, e, "A&B MOTORS", 0, T4RowKind::Plain);
    const std::vector<std::string>& names = t4SlipColumnNames();
    // pg stands at position 43 of the names without a text of its own, hence the step back by one
    // for the columns after it.
    auto column = [&](const char* name) {
        const size_t at = std::find(names.begin(), names.end(), name) - names.begin();
        return row.texts[at > 43 ? at - 1 : at];
    };
    EXPECT_EQ("2496.00", utf8::trimmed(column("col5d")));
    EXPECT_EQ("148.76", utf8::trimmed(column("col5c")));
    EXPECT_EQ("", utf8::trimmed(column("col5e")));

    // The return: no exemption, the pensionable earnings and the QPP.
    T4XmlSlip slip{e, b};
    const T4XmlFile file = t4XmlFile(employer(), 2026, {slip});
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_FALSE(file.refused()) << file.refusals.front();
    // The exemption code is written in either case, as 0 or 1, so its absence would be a failure
    // too.
    EXPECT_TRUE(hasLine(file.text, "<cpp_qpp_xmpt_cd>0</cpp_qpp_xmpt_cd>")) << file.text;
    EXPECT_TRUE(hasLine(file.text, "<cpp_qpp_ern_amt>2496.00</cpp_qpp_ern_amt>")) << file.text;
    EXPECT_TRUE(hasLine(file.text, "<qpp_cntrb_amt>148.76</qpp_cntrb_amt>")) << file.text;
    EXPECT_TRUE(hasLine(file.text, "<bn>123456789RP0001</bn>")) << file.text;

    // The RL-1: the Quebec boxes, A and B.A.
    const ProvincialSlipCompany company{"A&B MOTORS", "1 RUE PRINCIPALE", "", "MONTREAL", "QC",
                                        "H2X 1Y4"};
    // Works from the slip's stored amounts and not from the federal boxes, so the QPP of 148.76
    // reaches this form by a separate path.
    const std::vector<std::string> rl1 =
        provincialSlipRow(s, company, t4SlipYearMaxima(figures, 2026).qpipInsurable, 0);
    const std::vector<std::string>& rlColumns = provincialSlipColumns();
    auto rlBox = [&](const char* name) {
        for (size_t i = 0; i < rlColumns.size(); ++i)
            if (rlColumns[i] == name) return utf8::trimmed(rl1.at(i));
        return std::string("<none>");
    };
    EXPECT_EQ("2496.00", rlBox("col1a"));
    EXPECT_EQ("148.76", rlBox("col1b"));
}

// Stored codes are three characters wide and may carry a trailing blank. Older three-letter codes
// and NF are translated, the others are trimmed and put in capitals, and a blank field stays
// empty.
TEST(T4XmlTest, ProvinceCodesAreTheAgencys) {
    const std::pair<const char*, const char*> cases[] = {
        {"ON ", "ON"}, {"QC ", "QC"}, {"PEI", "PE"}, {"NF ", "NL"}, {"YUK", "YT"},
        {"NWT", "NT"}, {"NU ", "NU"}, {"bc", "BC"},  {"   ", ""}};
    for (const auto& [stored, code] : cases) EXPECT_EQ(code, t4ProvinceCode(stored)) << stored;
}

// Gives the reading test a database session and tables to fill; the tests written with plain TEST
// work on values in memory.
class T4XmlEmployerTest : public testing::PayrollTest {};

// The settings come from the first de001 and de002 rows and the company's
// py002 row, whose py208 keeps its blanks; without that row bn is blank.
TEST_F(T4XmlEmployerTest, ReadsTheCompanySettings) {
    append("de001", {{"de100", Value::character("ABC")},
                     {"de1b6", Value::character("123456789RC0001")},
                     {"de102", Value::character("100 Main Street")},
                     {"de108", Value::character("416-555-1234")},
                     {"de142", Value::character("Pat Clerk")}});
    append("de002", {{"de2p0", Value::character("RP12345")}});
    // Another company's row goes in first, so reading the first py002 row without looking at the
    // company would return 999999999RP0009 and fail below.
    append("py002", {{"py200", Value::character(testing::kOtherCompany)},
                     {"py208", Value::character("999999999RP0009")}});
    T4XmlEmployer e = readT4XmlEmployer(*session_, testing::kCompany);
    EXPECT_EQ("123456789RC0001", e.de1b6);
    EXPECT_EQ("100 Main Street", e.de102);
    EXPECT_EQ("416-555-1234", e.de108);
    EXPECT_EQ("Pat Clerk", e.de142);
    EXPECT_EQ("RP12345", e.de2p0);
    // The missing row gives a blank number of the field's full width, not an error. The refusal
    // comes later, when a return is built from it.
    EXPECT_EQ(std::string(15, ' '), e.py208);

    append("py002", {{"py200", Value::character(testing::kCompany)},
                     {"py208", Value::character("123456789RP01")}});
    e = readT4XmlEmployer(*session_, testing::kCompany);
    // Thirteen characters come back as fifteen, with the padding of the field. The malformed
    // number is passed on as stored, since judging it is the work of t4XmlFile.
    EXPECT_EQ("123456789RP01  ", e.py208);
}

// The federal summary and the return's totals are two readings of the same
// slips: they agree, also for an employee employed in Quebec by a company
// elsewhere, whose box 22 holds the federal tax alone.
TEST(T4XmlTest, TheReturnsTotalsAreTheFederalSummarysOverTheSameSlips) {
    std::vector<T4Slip> slips = {testing::sampleT4Slip("2024", "000101"),
                                 testing::sampleT4Slip("2024", "000102")};
    // The social insurance numbers are set because a return with an invalid one is refused and
    // would leave no totals to compare.
    slips[0].employee.py112 = "046-454-286";
    slips[1].employee.py167 = "QC ";
    slips[1].employee.py112 = "130 692 544";
    slips[1].t4.pya20 = money("1000.01");
    // Given by position: insurable earnings, pensionable earnings, parental insurance. These are
    // the 2024 figures, matching the year of both slips.
    const T4SlipYearMaxima maxima{money("63200.00"), money("73200.00"), money("94000.00")};
    std::vector<T4XmlSlip> xml;
    for (const T4Slip& s : slips)
        xml.push_back({s.employee, t4SlipBoxes(s.t4, s.employee, {"123456789RP0001", false}, maxima)});
    const T4XmlFile file = t4XmlFile(employer(), 2024, xml);
    ASSERT_FALSE(file.refused()) << file.refusals.front();
    // Takes the text between the opening tag and the next "<"; the 2 added to the length of the
    // tag stands for its brackets. It reads the first occurrence, which is enough for totals, and
    // gives "missing" for an absent tag so that the comparison fails visibly.
    const auto element = [&](const std::string& tag) {
        const size_t at = file.text.find("<" + tag + ">");
        if (at == std::string::npos) return std::string("missing");
        const size_t from = at + tag.size() + 2;
        return file.text.substr(from, file.text.find('<', from) - from);
    };
    // Starts from the stored slips again and not from the boxes prepared for the return. The false
    // must match the company flag used for those boxes, or the two would treat income tax
    // differently.
    const T4SummaryTotals t = summarizeT4Slips(slips, false);
    // Two decimals, as the return writes its amounts, so the figures can be compared as text.
    const auto text = [](const Decimal& d) { return d.toString(2); };
    EXPECT_EQ(std::to_string(t.slips), element("slp_cnt"));
    EXPECT_EQ(text(t.employmentIncome), element("tot_empt_incamt"));
    EXPECT_EQ(text(t.cpp), element("tot_empe_cpp_amt"));
    EXPECT_EQ(text(t.cpp2), element("tot_empe_cppe_amt"));
    EXPECT_EQ(text(t.ei), element("tot_empe_eip_amt"));
    EXPECT_EQ(text(t.rpp), element("tot_rpp_cntrb_amt"));
    EXPECT_EQ(text(t.incomeTax), element("tot_itx_ddct_amt"));
    EXPECT_EQ("17250.60", text(t.incomeTax));  // 7100.25 + 3050.10, then 7100.25 alone
    EXPECT_EQ(text(t.pensionAdjustment), element("tot_padj_amt"));
    EXPECT_EQ(text(t.employerCpp), element("tot_empr_cpp_amt"));
    EXPECT_EQ(text(t.employerCpp2), element("tot_empr_cppe_amt"));
    EXPECT_EQ(text(t.employerEi), element("tot_empr_eip_amt"));
}

}  // namespace
}  // namespace torq::payroll

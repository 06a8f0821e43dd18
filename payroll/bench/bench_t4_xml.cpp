// Speed of the T4 return: 20,000 slips with names, addresses, every box and
// other information written as XML and put in place through the safe file
// write; xml_slips_per_s. Target: xml_slips_per_s 5,000.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "payroll/t4_xml.h"
#include "platform/testing/bench_backends.h"
#include "shell/bank_deposit_file.h"

namespace {

using namespace torq;

const int kSlips = torq::testing::benchSize(20000, 200);

Decimal money(const char* text) { return Decimal::parse(text); }

std::vector<payroll::T4XmlSlip> slips() {
    std::vector<payroll::T4XmlSlip> out(kSlips);
    for (int i = 0; i < kSlips; ++i) {
        payroll::T4XmlSlip& s = out[i];
        s.employee.py101 = std::to_string(100000 + i);
        s.employee.py102 = "Firstname" + std::to_string(i % 100);
        s.employee.py103 = "M.";
        s.employee.py104 = "O'Surname & Sons " + std::to_string(i % 7);
        s.employee.py105 = "1234 Concession Road " + std::to_string(i);
        s.employee.py106 = i % 2 ? "Apt 3" : "";
        s.employee.py107 = "Mississauga";
        s.employee.py108 = "ON ";
        s.employee.py109 = "L5B 1M4";
        s.employee.py154 = "CAN";
        s.employee.py112 = "046-454-286";
        s.employee.py167 = i % 5 ? "ON " : "QC ";
        s.boxes.box54 = "123456789RP0001";
        s.boxes.box14 = money("53211.17");
        s.boxes.box16 = money("2886.00");
        s.boxes.box18 = money("863.20");
        s.boxes.box22 = money("7226.44");
        s.boxes.box24 = money("53211.17");
        s.boxes.box26 = money("53211.17");
        s.boxes.box45 = "1";
        s.boxes.quebecEmployee = i % 5 == 0;
        s.boxes.box55 = money("261.89");
        s.boxes.other = {{42, money("1000.00")}, {40, money("250.00")}};
    }
    return out;
}

}  // namespace

int main() {
    const std::vector<payroll::T4XmlSlip> input = slips();
    payroll::T4XmlEmployer employer;
    employer.legalName = "Bench Motors & Leasing";
    employer.de1b6 = "123456789RC0001";
    employer.de102 = "1 Bench Street";
    employer.de104 = "Toronto";
    employer.de105 = "ON";
    employer.de106 = "CAN";
    employer.de107 = "M5V 2T6";
    employer.de108 = "416-555-1234";
    employer.de142 = "Bench Clerk";
    employer.py208 = "123456789RP0001";
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bench-t4-" + std::to_string(::getpid()) + ".xml");

    const auto start = std::chrono::steady_clock::now();
    const payroll::T4XmlFile xml = payroll::t4XmlFile(employer, 2024, input);
    std::string error;
    const bool written = shell::writeFileSafely(file, xml.text, &error);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove(file);
    if (!written || xml.slips != kSlips) {
        std::fprintf(stderr, "not written: %s\n", error.c_str());
        return 1;
    }
    std::printf("xml_slips_per_s: %.0f\n", kSlips / seconds);
    return 0;
}

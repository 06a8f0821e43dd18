// Test support for the federal slips: T4s held in memory, as the choice of
// slips hands them to the slip form, so that the slip tests do not depend
// on the T4 amounts table. Header only.
#pragma once

#include <string>

#include "payroll/t4_amounts.h"

namespace torq::payroll::testing {

// ANNE B. ROY of Ontario (employee `number`), paying CPP and EI: wages of
// 52,000.00 and commissions of 1,500.00 in `year`, the usual deductions, an
// RPP, a pension adjustment and dental code 1.
inline T4Slip sampleT4Slip(const char* year = "2024", const char* number = "000101") {
    auto d = [](const char* text) { return Decimal::parse(text); };
    T4Slip s;
    s.t4.pya00 = "00001";
    s.t4.pya01 = year;
    s.t4.pya02 = number;
    s.t4.pya07 = d("52000.00");
    s.t4.pya13 = d("1500.00");
    s.t4.pya16 = d("7100.25");
    s.t4.pya17 = d("3050.10");
    s.t4.pya18 = d("3754.45");
    s.t4.pya51 = d("188.00");
    s.t4.pya20 = d("1049.12");
    s.t4.pya22 = d("480.00");
    s.t4.pya25 = d("120.00");
    s.t4.pya43 = d("2000.00");
    s.t4.pya44 = "1234567   ";
    s.t4.pya45 = d("3500.00");
    s.t4.pya50 = "1";
    T4Employee& e = s.employee;
    e.onFile = true;
    e.py101 = number;
    e.py102 = "ANNE";
    e.py103 = "B";
    e.py104 = "ROY";
    e.py105 = "12 MAIN STREET";
    e.py106 = "UNIT 4";
    e.py107 = "TORONTO";
    e.py108 = "ON ";
    e.py109 = "M5V 2T6";
    e.py112 = "123-456-789";
    e.py123 = "Y";
    e.py124 = "S";
    e.py137 = "Y";
    e.py138 = "Y";
    e.py167 = "ON ";
    e.py1f4 = "anne@example.com";
    return s;
}

}  // namespace torq::payroll::testing

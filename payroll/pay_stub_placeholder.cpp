// Stand-in for the pay stub until its own file lands: the line and header
// as read, the payee's name, and empty stub texts. Deleted at the merge.
#include "payroll/pay_stub.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/scoped_table.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

PayStubOptions payStubOptions(std::string_view) { return {}; }

PayStub build_pay_stub(const PayStubInput& input) {
    PayStub stub;
    stub.netPay = input.line.py408;
    if (input.employee) {
        std::string name = utf8::trimmed(input.employee->py102);
        for (const std::string& part : {input.employee->py103, input.employee->py104}) {
            const std::string t = utf8::trimmed(part);
            if (!t.empty()) name += (name.empty() ? "" : " ") + t;
        }
        stub.payeeName = name;
    }
    return stub;
}

StubSlots lineSlots(const PayStubLine&) { return {}; }
StubSlots historySlots(const db::Cursor&) { return {}; }
Decimal slotsGross(const StubSlots&) { return {}; }
Decimal slotsDeductions(const StubSlots&) { return {}; }

PayStubLine payStubLine(const db::Cursor& c) {
    PayStubLine l;
    l.py402 = c.text("py402");
    l.py408 = c.decimal("py408");
    l.py445 = c.decimal("py445");
    return l;
}

PayStubFile payStubFile(const db::Cursor& c) {
    PayStubFile f;
    f.py300 = c.text("py300");
    f.py301 = c.text("py301");
    f.py305 = c.date("py305");
    f.py306 = c.date("py306");
    f.py307 = c.text("py307");
    f.py308 = c.text("py308");
    return f;
}

PayStubInput readPayStubInput(db::Session& session, const PayStubFile& file,
                              const PayStubLine& line, std::string_view) {
    PayStubInput in;
    in.file = file;
    in.line = line;
    db::ScopedTable employees(session, "py001", "stub_placeholder_employee", "PY001A");
    if (employees->seek(utf8::padRightWhole(file.py300, 5) + utf8::padRightWhole(line.py402, 6))) {
        PayStubEmployee e;
        e.py102 = employees->text("py102");
        e.py103 = employees->text("py103");
        e.py104 = employees->text("py104");
        in.employee = e;
    }
    return in;
}

PayStub payStubFor(db::Session& session, const PayStubFile& file, const PayStubLine& line,
                   std::string_view companyOptions) {
    return build_pay_stub(readPayStubInput(session, file, line, companyOptions));
}

}  // namespace torq::payroll

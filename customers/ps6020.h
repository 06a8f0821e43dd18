// PS6020, the purchase agreement that can go by e-mail: the agreement
// itself and its four extra pages (PS6020A trade-ins, PS6020B products,
// PS6020C co-buyer and co-signer, PS6020D signatures), each a page of line
// images in the work cursor `rept`, printed or written as PDF through
// output/FORMS/PS6020.
#pragma once

namespace torq::db {
class Session;
}
namespace torq::report {
class LayoutStore;
}

namespace torq::customers {

struct FormProgramCall;

// Creates `rept` (replacing an open one) for page 0 (the agreement) or
// extra page 1 to 4 from REPORT_FORMS and XTRA1: a " " line per line of the
// top offset, then the page's lines, each shifted by the left offset.
void buildPs6020Lines(db::Session& session, int page, const FormProgramCall& call);

// The programs. Print goes through the printer dialog; Email writes the
// page's file (formPdfName of the deal's `cu1d9`) into the call's folder.
void ps6020(db::Session& session, const report::LayoutStore& layouts, const FormProgramCall& call);
void ps6020a(db::Session& session, const report::LayoutStore& layouts, const FormProgramCall& call);
void ps6020b(db::Session& session, const report::LayoutStore& layouts, const FormProgramCall& call);
void ps6020c(db::Session& session, const report::LayoutStore& layouts, const FormProgramCall& call);
void ps6020d(db::Session& session, const report::LayoutStore& layouts, const FormProgramCall& call);

}  // namespace torq::customers

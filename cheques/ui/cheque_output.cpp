#include "cheques/ui/cheque_output.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/form_registry.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"

namespace torq::cheques::ui {

namespace {

namespace mb = framework::mb;

// What the cheques' preview, print job and status line are called, whatever
// the stock and its layout.

report::Layout loadLayout(const framework::ui::FormContext& context, const std::string& name) {
    return report::LayoutStore(framework::layoutFolders(context.location)).load(name);
}

}  // namespace

report::MemoryTable historyRegisterTable(const std::vector<RegisterLine>& lines) {
    report::MemoryTable list;
    list.alias = "ChkList";
    list.columns = {{"pa701", Type::Character, 5, 0},  {"pa702", Type::Character, 10, 0},
                    {"pa703", Type::Date, 8, 0},       {"pa704", Type::Character, 50, 0},
                    {"pa705", Type::Character, 50, 0}, {"pa706", Type::Character, 50, 0},
                    {"pa707", Type::Character, 50, 0}, {"pa708", Type::Numeric, 10, 2},
                    {"pa709", Type::Character, 3, 0}};
    for (const RegisterLine& l : lines)
        list.rows.push_back({Value::character(l.supplier), Value::character(l.cheque.number),
                             Value::date(l.cheque.date), Value::character(l.cheque.payee),
                             Value::character(l.address1), Value::character(l.address2),
                             Value::character(l.address3), Value::numeric(l.cheque.amount),
                             Value::character(l.cheque.currency)});
    return list;
}

report::Layout continuousLayout(int lines) {
    report::Layout l;
    l.name = kChequesTitle;
    l.kind = report::LayoutKind::LineImage;
    l.font = {"Courier New", 11};
    // 10 characters to the inch; 36 lines to the 7" cheque.
    l.grid = {7.2, 14};
    l.page = {612, 14.0 * lines, 0, 0, 0, 0};
    l.lineText = "lines.text";
    l.linePage = "lines.cheque";
    return l;
}

namespace {

// The sheets' layout `layoutName`, named as every cheque print is.
report::Layout sheetsLayout(const framework::ui::FormContext& context,
                            const std::string& layoutName) {
    return chequeSheetsLayout(framework::layoutFolders(context.location), layoutName);
}

}  // namespace

report::OutputResult printChequeSheets(const framework::ui::FormContext& context,
                                       const std::vector<ChequeRow>& rows,
                                       const std::string& layoutName,
                                       const report::OutputRequest& output,
                                       const std::vector<report::MemoryTable>& beside) {
    if (rows.empty()) return report::OutputResult::Empty;
    report::MemoryData data(chequeTables(rows, beside), "cheque");
    return report::runReport(sheetsLayout(context, layoutName), data, output);
}

bool writeChequeSheetsPdf(const framework::ui::FormContext& context,
                          const std::vector<ChequeRow>& rows, const std::string& layoutName,
                          const std::string& file, const std::vector<report::MemoryTable>& beside) {
    return cheques::writeChequeSheetsPdf(framework::layoutFolders(context.location), rows,
                                         layoutName, file, {}, beside);
}

report::OutputResult printCheques(const framework::ui::FormContext& context,
                                  const std::vector<ChequeRow>& rows, ChequeStock stock,
                                  const std::string& layoutLetter, LongStubLines longLines,
                                  const ValueSettings& settings,
                                  const ChequeDestinations& destinations) {
    if (stock == ChequeStock::None || rows.empty()) return report::OutputResult::Empty;
    if (stock == ChequeStock::Continuous) {
        report::MemoryTable lines;
        lines.alias = "lines";
        lines.columns = {{"text", Type::Character, 160, 0}, {"cheque", Type::Numeric, 8, 0}};
        long long n = 0;
        for (const ChequeRow& r : rows) {
            ++n;
            for (const std::string& line :
                 continuousLines(r, chequeDate(r.ddate, settings), longLines))
                lines.rows.push_back(
                    {Value::character(line), Value::numeric(Decimal::fromInt(n))});
        }
        report::MemoryData data({lines}, "lines");
        return report::runReport(continuousLayout(), data, destinations.continuous);
    }
    const report::OutputResult printed = printChequeSheets(
        context, rows, chequeLayout(stock, layoutLetter),
        stock == ChequeStock::Envelope ? destinations.envelopes : destinations.sheets);
    if (printed == report::OutputResult::Cancelled) return printed;
    if (context.app && context.app->globals().companyHas(kDuplicateCopyOption) &&
        context.messageService().messageBox(kDuplicateQuestion, mb::kYesNo | mb::kQuestion | mb::kDefaultSecond,
                                     "Question?") == mb::kAnswerYes) {
        const auto& g = context.app->globals();
        const report::MemoryTable header = cheques::chequeReportHeader(
            kDuplicateTitle, g.gcdealername.toStdString(), g.gcaddress.toStdString(), "");
        report::MemoryData copy({chequeTable(rows), header}, "cheque");
        report::runReport(loadLayout(context, kDuplicateLayout), copy, destinations.duplicate);
    }
    return printed;
}

}  // namespace torq::cheques::ui

// The parts reports' test rows.
#include "report_parts.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/testing/program_files.h"
#include "platform/testing/read_back.h"

namespace torq::parts::testing {

namespace {

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

}  // namespace

void addReportPart(db::Session& session, const ReportPart& p) {
    db::Cursor& part = session.use("pt001", "setup_report_part");
    const char* const onHand[] = {"pt121", "pt163", "pt167", "pt171"};
    const char* const bins[] = {"pt125", "pt126", "pt127"};
    const char* const prices[] = {"pt107", "pt108", "pt109", "pt110"};
    db::FieldValues values = {
        {"pt100", text(p.company)},
        {"pt101", text(p.number)},
        {"pt102", text(p.description.empty() ? "PART " + p.number : p.description)},
        {"pt103", text(p.unit)},
        {"pt104", text(p.make)},
        {"pt105", text(p.partClass)},
        {"pt106", text(p.status)},
        {"pt133", Value::date(p.catalogueDate)},
        {"pt134", Value::date(p.lastSale)},
        {"pt135", Value::date(p.lastReceipt)},
        {"pt194", Value::logical(p.inactive)}};
    for (int w = 0; w < 4; ++w) values.emplace_back(onHand[w], whole(p.onHand[size_t(w)]));
    for (int b = 0; b < 3; ++b) values.emplace_back(bins[b], text(p.bins[size_t(b)]));
    for (int i = 0; i < 4; ++i)
        values.emplace_back(prices[i], Value::numeric(Decimal::parse(p.prices[size_t(i)])));
    const char* const levels[] = {"pt128", "pt129", "pt130", "pt131"};
    for (int l = 0; l < 4; ++l) values.emplace_back(levels[l], whole(p.stockLevels[size_t(l)]));
    part.append(values);
    writeLayers(part, p.layers);
    session.close("setup_report_part");
}

void addReceiptsRow(db::Session& session, const std::string& number,
                    const std::vector<std::pair<std::string, long long>>& quantities,
                    const std::string& company) {
    std::vector<std::pair<std::string, std::string>> figures;
    for (const auto& [field, quantity] : quantities)
        figures.emplace_back(field, std::to_string(quantity));
    addHistoryRow(session, "pt003", number, figures, company);
}

void addHistoryRow(db::Session& session, const std::string& table, const std::string& number,
                   const std::vector<std::pair<std::string, std::string>>& figures,
                   const std::string& company) {
    db::Cursor& history = session.use(table, "setup_history");
    const std::string prefix = "pt" + table.substr(4, 1);  // "pt2" or "pt3"
    db::FieldValues values = {{prefix + "00", text(company)}, {prefix + "01", text(number)}};
    for (const auto& [field, figure] : figures)
        values.emplace_back(field, Value::numeric(Decimal::parse(figure)));
    history.append(values);
    session.close("setup_history");
}

void addJournalReceipt(db::Session& session, const std::string& number, Date date,
                       long long purchaseOrder, long long quantity, const std::string& type,
                       const std::string& company) {
    JournalRow row;
    row.company = company;
    row.partNumber = number;
    row.date = date;
    row.type = type;
    row.purchaseOrder = purchaseOrder;
    row.quantityIn = quantity;
    appendJournalRow(session, row);
}

void PartsReportTest::SetUp() {
    PartsTest::SetUp();
    session_->setCentury(true);
    const auto part = [&](const char* number, const char* make, Layers l,
                          std::array<long long, 4> onHand, std::array<std::string, 3> bins) {
        ReportPart p;
        p.number = number;
        p.make = make;
        p.layers = l;
        p.onHand = onHand;
        p.bins = bins;
        return p;
    };
    std::vector<ReportPart> parts = {
        part("F-100", "FORD", layers({{2, "10.000"}, {3, "12.000"}}), {5, 0, 0, 0}, {"A1"}),
        part("F-200", "FORD", layers({{3, "4.000"}}), {0, 0, 3, 0}, {}),
        part("F-300", "FORD", layers({{-3, "5.000"}}), {-3, 0, 0, 0}, {}),
        part("F-400", "FORD", layers({{5, "2.000"}}), {5, 0, 0, 0}, {"B2"}),
        part("F-050", "FORD", layers({{0, "4.250"}}), {0, 0, 0, 0}, {"", "", "C3"}),
        part("G-050", "GM", Layers{}, {0, -3, 0, 0}, {"Z9"}),
        part("G-100", "GM", layers({{-2, "5.000"}, {2, "7.000"}}), {0, 0, 0, 0}, {"A0"}),
        part("G-200", "GM", layers({{3, "1.000"}}), {-2, 5, 0, 0}, {}),
        part("G-300", "GM", layers({{1, "3.000"}}), {1, 0, 0, 0}, {"A1"}),
        part("G-400", "GM", layers({{2, "3.000"}}), {0, 0, 0, 2}, {"A1"}),
        part("F-100", "FORD", layers({{9, "1.000"}}), {9, 0, 0, 0}, {}),
        part("X-900", "GM", layers({{-5, "1.000"}}), {-5, 0, 0, 0}, {}),
    };
    parts[2].prices[0] = "0";
    parts[3].inactive = true;
    parts[4].status = "NON-STOCK";
    parts[7].status = "ALTERNATE";
    parts[0].catalogueDate = Date::fromYmd(2025, 6, 1);
    parts[0].lastSale = Date::fromYmd(2026, 2, 27);
    for (size_t i = 10; i < parts.size(); ++i) parts[i].company = kOtherCompany;
    for (const ReportPart& p : parts) addReportPart(*session_, p);
}

PartsReportRequest PartsReportTest::request(ItemsChoice items, std::string make) const {
    PartsReportRequest r;
    r.company = kCompany;
    r.heading = {"PARTS HOUSE", "1 MAIN STREET"};
    r.make = std::move(make);
    r.items = items;
    r.today = kReportDay;
    return r;
}

std::vector<std::string> PartsReportTest::column(const std::string& alias, const char* field) {
    db::Cursor& c = session_->cursor(alias);
    std::vector<std::string> out;
    for (c.goTop(); !c.eof(); c.skip()) out.push_back(c.text(field));
    return out;
}

std::map<std::string, std::string> PartsReportTest::rowOf(const std::string& alias,
                                                          const char* field,
                                                          const std::string& value) {
    db::Cursor& c = session_->cursor(alias);
    std::map<std::string, std::string> row;
    for (c.goTop(); !c.eof(); c.skip())
        if (c.text(field) == value)
            for (const db::FieldDecl& f : c.structure().fields) row[f.name] = c.text(f.name);
    return row;
}

std::string PartsReportTest::header(const char* field) {
    return session_->cursor("header1").text(field);
}

std::string PartsReportTest::printed(const ReportRun& run) {
    const report::LayoutStore store({torq::testing::programFiles() / "output"});
    report::OutputRequest out;
    out.destination = report::Destination::Pdf;
    out.fileName = (root_ / (run.layout + ".pdf")).string();
    report::SessionData rows(*session_, run.detail);
    // The completion message goes nowhere.
    report::setMessageHook([](report::MessageIcon, const std::string&, const std::string&) {});
    EXPECT_EQ(report::OutputResult::Done, report::runReport(store.load(run.layout), rows, out));
    report::setMessageHook({});
    return torq::testing::pdfText(out.fileName);
}

}  // namespace torq::parts::testing

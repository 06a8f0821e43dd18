// The co-buyer and co-signer form: the person's boxes with their masks,
// the editing right, the province and country lists, the postal-code fill,
// "Initialize", the two copy buttons and the result rebuilt after every
// field left.
#include "customers/ui/co_signer_frm.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/zipcode.h"

namespace torq::customers::ui {

using namespace framework::ui;

namespace {

// Init opens the deal's row and its two companion rows under these names. load_data and
// copyOtherParty later fetch the companions by the same names, so the two uses have to stay in
// step.
constexpr const char* kDeal = "cu001x";
constexpr const char* kDeal2 = "cu002x";
constexpr const char* kDeal3 = "cu003x";

// Takes the box's value when it holds text and otherwise falls back on what the box displays, so a
// box with no value, or with a value of another type, still yields a string.
std::string textOf(const ctextbox* box) {
    const auto v = box->value();
    return v && v->isText() ? v->asString() : box->text().toStdString();
}

// Used for the year and month boxes, whose masks admit no decimals, so the cast to int has nothing
// to cut off: a box showing 12 gives 12.
int wholeOf(const ctextbox* box) {
    return static_cast<int>(boxDecimal(box).scaled(0));
}

}  // namespace

// Builds and wires every control but reads no data. Init fills the lists and load_data the person.
// Until load_data has worked out the editing right, all the editors stay disabled.
co_signer_frm::co_signer_frm(const FormContext& context, QVariant* argument, DealParty which)
    : DealSubForm(context, argument,
                  which == DealParty::CoBuyer ? QStringLiteral("Co-Buyer Information")
                                              : QStringLiteral("Co-Signer Information")),
      party(which) {
    setObjectName("co_signer_frm");
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // A missing or non-text second argument falls back to the editing mode. In this class the mode
    // matters only to load_data, where the two inquiry modes take the editing right away.
    const QVariant mode = secondArgument();
    lcprogram = mode.typeId() == QMetaType::QString ? mode.toString() : QStringLiteral("SALESEDIT");
    const bool buyer = which == DealParty::CoBuyer;

    // Without a mask of its own a box gets one X for each character of its width, so width 5 gives
    // XXXXX. The starting value is an empty text rather than none, which lets textOf read it as
    // text from the outset.
    const auto textBox = [this](const QString& name, int width, const QString& mask = {}) {
        auto* b = new ctextbox(this);
        b->setObjectName(name);
        b->setValueType(Type::Character, width);
        b->setInputMaskText(mask.isEmpty() ? QString(width, 'X') : mask);
        b->setValue(Value::character(""));
        return b;
    };
    const auto numberBox = [this](const QString& name, int width, int decimals,
                                  const QString& mask) {
        auto* b = new ctextbox(this);
        b->setObjectName(name);
        b->setValueType(Type::Numeric, width, decimals);
        b->setInputMaskText(mask);
        b->setValue(Value::numeric(Decimal()));
        return b;
    };
    txtFirst = textBox("txtFirst", 20);
    txtInitial = textBox("txtInitial", 5);
    txtLast = textBox("txtLast", 20);
    txtAddressI = textBox("txtAddressI", 45);
    txtAddressII = textBox("txtAddressII", 45);
    txtCity = textBox("txtCity", 20);
    txtProvince = new ccombobox(this);
    txtProvince->setObjectName("txtProvince");
    // The two columns are the code and its description, as Init loads them. setChoice searches the
    // first column.
    txtProvince->setColumnCount(2);
    txtCountry = new ccombobox(this);
    txtCountry->setObjectName("txtCountry");
    txtCountry->setColumnCount(2);
    txtPostalCode = textBox("txtPostalCode", 11);
    txtDOB = new ctextbox(this);
    txtDOB->setObjectName("txtDOB");
    txtDOB->setValueType(Type::Date);
    txtDOB->setCentury(true);
    txtDOB->setValue(Value::date(Date()));
    txtSIN = textBox("txtSIN", 11, "999 999 999");
    txtSIN->setFormat("R");
    txtLicenseNo = textBox("txtLicenseNo", 20);
    const QString prefix = QStringLiteral("txtCu002");
    // The field names depend on the party, so the same ten boxes carry different object names on
    // the two forms. The list must hold at least ten non-empty names, because creditName indexes
    // it from 0 to 9 and changes the first letter. A field cu2c4 becomes txtCu002Cu2c4.
    const std::vector<std::string>& creditFields = partyCreditFields(which);
    const auto creditName = [&](size_t k) {
        QString field = toQt(creditFields[k]);
        field[0] = field[0].toUpper();
        return prefix + field;
    };
    // The position in this array is the box's only identity for the rest of the class. showPerson,
    // save_data and the layout below all count on 0 and 1 being the time at the address, 2 the
    // mortgage, 3 to 5 the previous address, employer and phone, 6 and 7 the time employed, 8 the
    // salary and 9 the other income.
    credit[0] = numberBox(creditName(0), 2, 0, "99");
    credit[1] = numberBox(creditName(1), 2, 0, "99");
    credit[2] = numberBox(creditName(2), 9, 2, "999999.99");
    credit[3] = textBox(creditName(3), 60);
    credit[4] = textBox(creditName(4), 45);
    // The mask is as long as the box is wide: ten digits with two dashes make 12, the X makes 13
    // and the last four digits 17.
    credit[5] = textBox(creditName(5), 17, "999-999-9999X9999");
    credit[6] = numberBox(creditName(6), 2, 0, "99");
    credit[7] = numberBox(creditName(7), 2, 0, "99");
    credit[8] = numberBox(creditName(8), 10, 2, "999999.99");
    credit[9] = numberBox(creditName(9), 10, 2, "999999.99");
    for (ctextbox* b : {credit[6], credit[7], credit[8], credit[9]}) b->setFormat("");

    lblProvince = new clabel("Province", this);
    lblPostalCode = new clabel("Postal Code", this);
    lblSIN = new clabel("S.I.N.", this);
    cmdClear = new ccommandbutton("", this);
    cmdClear->setObjectName("cmdClear");
    cmdCOPY1 = new ccommandbutton("", this);
    cmdCOPY1->setObjectName("cmdCOPY1");
    cmdCOPY2 = new ccommandbutton("", this);
    cmdCOPY2->setObjectName("cmdCOPY2");
    // Turns a stem into a file of the graphics folder, so "new" becomes new.png there. QIcon
    // accepts a file that does not exist, in which case the button merely shows no picture.
    const auto picture = [](const char* stem) {
        const std::filesystem::path file =
            framework::programFolder("graphics") / (std::string(stem) + ".png");
        return QIcon(QString::fromStdString(file.string()));
    };
    cmdClear->setIcon(picture("new"));
    cmdCOPY1->setIcon(picture("wznew"));
    cmdCOPY2->setIcon(picture("wznew"));
    for (ccommandbutton* b : {cmdClear, cmdCOPY1, cmdCOPY2}) {
        // These buttons take the focus by a click but not by Tab, so tabbing passes from box to
        // box without stopping on them.
        b->setFocusPolicy(Qt::ClickFocus);
        // In a dialog, Enter would otherwise be able to press one of these buttons, and each of
        // them overwrites what has been typed.
        b->setAutoDefault(false);
        b->setFixedSize(28, 28);
    }

    const QString who = buyer ? "Co-Buyer's" : "Co-Signer's";
    auto* identity = new QGridLayout;
    // One row counter serves the whole grid. It moves on only with the last widget of a row, and
    // the lambdas below capture it by reference, so the order of these calls is the order on the
    // screen. It starts again at 0 for the credit grid.
    int r = 0;
    identity->addWidget(new clabel(who + " Full Name & Address", this), r++, 0, 1, 6);
    identity->addWidget(new clabel("First", this), r, 0);
    identity->addWidget(txtFirst, r, 1);
    identity->addWidget(new clabel("Initial", this), r, 2);
    identity->addWidget(txtInitial, r, 3);
    identity->addWidget(new clabel("Last", this), r, 4);
    identity->addWidget(txtLast, r++, 5);
    const auto wide = [&](const char* caption, QWidget* w) {
        identity->addWidget(new clabel(caption, this), r, 0);
        identity->addWidget(w, r++, 1, 1, 5);
    };
    wide("Address I", txtAddressI);
    wide("Address II", txtAddressII);
    identity->addWidget(new clabel("City", this), r, 0);
    identity->addWidget(txtCity, r, 1);
    identity->addWidget(lblProvince, r, 2);
    identity->addWidget(txtProvince, r, 3);
    identity->addWidget(new clabel("Country", this), r, 4);
    identity->addWidget(txtCountry, r++, 5);
    identity->addWidget(lblPostalCode, r, 0);
    identity->addWidget(txtPostalCode, r, 1);
    identity->addWidget(new clabel("Date of Birth", this), r, 2);
    identity->addWidget(txtDOB, r, 3);
    identity->addWidget(lblSIN, r, 4);
    identity->addWidget(txtSIN, r++, 5);
    identity->addWidget(new clabel("Driver's License Number or RIN Number", this), r, 0, 1, 2);
    identity->addWidget(txtLicenseNo, r++, 2, 1, 4);

    auto* creditGrid = new QGridLayout;
    r = 0;
    creditGrid->addWidget(new clabel(who + " Credit Information", this), r++, 0, 1, 5);
    // Five widgets share a row here, so only the last of them advances the counter.
    const auto pair = [&](const char* caption, ctextbox* years, ctextbox* months) {
        creditGrid->addWidget(new clabel(caption, this), r, 0);
        creditGrid->addWidget(years, r, 1);
        creditGrid->addWidget(new clabel("Yrs", this), r, 2);
        creditGrid->addWidget(months, r, 3);
        creditGrid->addWidget(new clabel("Mths", this), r++, 4);
    };
    const auto line = [&](const char* caption, ctextbox* box) {
        creditGrid->addWidget(new clabel(caption, this), r, 0);
        creditGrid->addWidget(box, r++, 1, 1, 4);
    };
    pair("How Long at Current Address?", credit[0], credit[1]);
    line("Monthly Mortgage Payment", credit[2]);
    line("Previous Address", credit[3]);
    line("Employer", credit[4]);
    line("Phone", credit[5]);
    pair("How Long?", credit[6], credit[7]);
    line("Salary", credit[8]);
    line("Other", credit[9]);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](ccommandbutton* b, const QString& caption) {
        buttons->addWidget(b);
        buttons->addWidget(new clabel(caption, this));
        buttons->addSpacing(12);
    };
    button(cmdClear, "Initialize");
    button(cmdCOPY1, "COPY Buyer's Info");
    button(cmdCOPY2, buyer ? "COPY Co-Signer's Info" : "COPY Co-Buyer's Info");
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(identity);
    layout->addLayout(creditGrid);
    layout->addLayout(buttons);

    // Every field left rebuilds the result; the postal code fills the city first.
    const auto rebuild = [this](ctextbox&) { return fieldLeft(); };
    for (ctextbox* b : {txtFirst, txtInitial, txtLast, txtAddressI, txtAddressII, txtCity, txtDOB,
                        txtSIN, txtLicenseNo})
        b->valid = rebuild;
    for (ctextbox* b : credit) b->valid = rebuild;
    // This box does not go through fieldLeft, so it has to test closing_ itself. It returns true
    // whatever the look-up finds: an unknown code does not hold the user in the box.
    txtPostalCode->valid = [this](ctextbox&) {
        if (!closing_) postalCodeLeft();
        return true;
    };
    txtPostalCode->installEventFilter(this);
    // The lists rebuild the result in two ways: when the user picks a row, and through the event
    // filter when the focus leaves. Qt sends activated only for a choice made by the user, so
    // setChoice can move the index while a person is being shown without causing a rebuild.
    for (ccombobox* box : {txtProvince, txtCountry}) {
        box->installEventFilter(this);
        connect(box, qOverload<int>(&QComboBox::activated), this, [this] { fieldLeft(); });
    }
    connect(cmdClear, &QPushButton::clicked, this, [this] { clearPerson(); });
    connect(cmdCOPY1, &QPushButton::clicked, this, [this] { copyBuyer(); });
    connect(cmdCOPY2, &QPushButton::clicked, this, [this] { copyOtherParty(); });
    // If Init gives up early the form stays in this state, with nothing that can be edited or
    // pressed.
    for (QWidget* w : editors()) w->setEnabled(false);
}

// The 12 identity controls, the 3 buttons and the 10 credit boxes, 25 in all. The constructor and
// load_data switch the form on and off through this list alone, so a control added to the form but
// not here would stay usable in the inquiry modes.
QList<QWidget*> co_signer_frm::editors() const {
    QList<QWidget*> out = {txtFirst, txtInitial,   txtLast,    txtAddressI,   txtAddressII,
                           txtCity,  txtProvince,  txtCountry, txtPostalCode, txtDOB,
                           txtSIN,   txtLicenseNo, cmdClear,   cmdCOPY1,      cmdCOPY2};
    for (ctextbox* b : credit) out << b;
    return out;
}

// The steps depend on each other: the deal must be open before its companion rows, and the lists
// must be filled before load_data, because setChoice looks the person's codes up in them.
bool co_signer_frm::Init() {
    if (!cbaseform::Init()) return false;
    // Set before the deal is opened, so a refusal at the next step still hands an empty text back
    // to the caller.
    setRetVal(QString());
    if (!openDeal(kDeal)) return false;
    db::Session& data = *session();
    data.setDeleted(true);
    // Opens both companion rows under the names load_data asks for, which is why it has to come
    // before that call.
    openDealRecords(vehicles::DealRecords::Both, {}, kDeal2, kDeal3);

    QList<QStringList> provinces;
    db::Cursor& cp002 = data.use("cp002", "province_table");
    cp002.setOrder("CP002A");
    for (cp002.goTop(); !cp002.eof(); cp002.skip())
        provinces << QStringList{toQt(cp002.padded("cp200")), toQt(cp002.text("cp201"))};
    data.close("province_table");
    // The blank row has to be the last one. setChoice inserts an unknown code just before it and
    // works out the new row's index from that.
    provinces << QStringList{QString(3, ' '), QString()};
    txtProvince->setRows(provinces);

    QList<QStringList> countries;
    // The company code is padded to the five characters that the key and the comparison below work
    // with, so "AB" is sought as "AB" followed by three blanks.
    const std::string company = utf8::padRight(app()->globals().gcdealercode.toStdString(), 5);
    try {
        db::Cursor& cr001 = data.use("cr001", "country_table");
        cr001.setOrder("CR001A");
        // The seek lands on the company's first row and the walk ends at the first row of another
        // company, which relies on the order keeping a company's rows together. When the seek
        // fails the body never runs.
        for (bool more = cr001.seek(company); more && !cr001.eof(); cr001.skip()) {
            if (cr001.padded("cr100") != company) break;
            // Rows whose cr102 is zero or negative are passed over.
            if (cr001.decimal("cr102").sign() > 0)
                countries << QStringList{toQt(cr001.padded("cr101")), toQt(cr001.text("cr103"))};
        }
        data.close("country_table");
    } catch (const db::DbError&) {
        // A company without the currency table offers the blank row alone.
    }
    // Added outside the try, so the list ends with the blank row whether or not the table could be
    // read, and setChoice can count on at least one row.
    countries << QStringList{QString(3, ' '), QString()};
    txtCountry->setRows(countries);

    localize();
    load_data();
    // Cleared after load_data, so that nothing set while the person was being shown can count as a
    // result. From here on a text appears only once save_data has run.
    sresults.clear();
    sresults1.clear();
    sresults2.clear();
    setRetVal(sresults);
    return true;
}

// Only the exact country text "USA" selects the American captions and number mask; any other value
// gets the Canadian ones. Init calls it before load_data, so the mask is in place when the number
// is shown.
void co_signer_frm::localize() {
    const bool usa = app()->globals().gccountry == "USA";
    lblProvince->setText(usa ? "State" : "Province");
    lblPostalCode->setText(usa ? "Zip Code" : "Postal Code");
    lblSIN->setText(usa ? "S.S.N." : "S.I.N.");
    txtSIN->setInputMaskText(usa ? "999-99-9999" : "999 999 999");
}

void co_signer_frm::load_data() {
    db::Session& data = *session();
    showPerson(readParty(data.cursor(kDeal2), data.cursor(kDeal3), party));
    const framework::AppGlobals& g = app()->globals();
    // The size test keeps an empty or one-character cu101 from being indexed past its end. This
    // case comes first, so a deal without a vehicle is judged by its own right even when cu144 is
    // set.
    const std::string vin = deal().padded("cu101");
    if (vin.size() > 1 && vin[1] == '-')
        editable = g.userMay(9);
    else if (deal().logical("cu144"))
        editable = g.userMay(20);
    else
        editable = g.userMay(10);
    // Has to follow the rights above, since it overrides whatever they granted.
    if (lcprogram == "SALESINQUIRY" || lcprogram == "SALESINQUIRYx") editable = false;
    for (QWidget* w : editors()) w->setEnabled(editable);
}

// Codes are compared without their blanks, so "ON" finds the row "ON ", and an empty code finds
// the blank row that ends each list. The list must already hold that row.
void co_signer_frm::setChoice(ccombobox* box, const QString& code) {
    const QString trimmedCode = code.trimmed();
    QList<QStringList> rows = box->rows();
    int found = -1;
    for (int k = 0; k < rows.size(); ++k)
        if (rows[k][0].trimmed() == trimmedCode) {
            found = k;
            break;
        }
    if (found < 0) {
        // A code the list does not know is kept, in a row of its own.
        rows.insert(rows.size() - 1, QStringList{code.leftJustified(3, ' '), QString()});
        box->setRows(rows);
        // The new row stands just before the blank one. With four rows the insert makes five, and
        // 5 - 2 = 3 is the new row's index.
        found = static_cast<int>(rows.size()) - 2;
    }
    box->setCurrentIndex(found);
}

// The nine values come by position: first name, initial, last name, two address lines, city,
// province, country, postal code. Both copy methods build their arrays in this order.
void co_signer_frm::showNameAndAddress(const std::array<std::string, 9>& v) {
    txtFirst->setValue(Value::character(v[0]));
    txtInitial->setValue(Value::character(v[1]));
    txtLast->setValue(Value::character(v[2]));
    txtAddressI->setValue(Value::character(v[3]));
    txtAddressII->setValue(Value::character(v[4]));
    txtCity->setValue(Value::character(v[5]));
    setChoice(txtProvince, toQt(v[6]));
    setChoice(txtCountry, toQt(v[7]));
    txtPostalCode->setValue(Value::character(v[8]));
}

// The counterpart of save_data, box for box: a field added to one needs its line in the other. It
// changes only the controls. A caller that means the change to count, as clearPerson does, calls
// save_data afterwards.
void co_signer_frm::showPerson(const PartyDetails& p) {
    showNameAndAddress({p.first, p.initial, p.last, p.address1, p.address2, p.city, p.province,
                        p.country, p.postalCode});
    txtDOB->setValue(Value::date(p.birthDate));
    txtSIN->setValue(Value::character(p.sin));
    txtLicenseNo->setValue(Value::character(p.licence));
    credit[0]->setValue(Value::numeric(Decimal::fromInt(p.addressYears)));
    credit[1]->setValue(Value::numeric(Decimal::fromInt(p.addressMonths)));
    credit[2]->setValue(Value::numeric(p.mortgage));
    credit[3]->setValue(Value::character(p.previousAddress));
    credit[4]->setValue(Value::character(p.employer));
    credit[5]->setValue(Value::character(p.employerPhone));
    credit[6]->setValue(Value::numeric(Decimal::fromInt(p.employerYears)));
    credit[7]->setValue(Value::numeric(Decimal::fromInt(p.employerMonths)));
    credit[8]->setValue(Value::numeric(p.salary));
    credit[9]->setValue(Value::numeric(p.otherIncome));
}

// Collects the whole person each time, even if a single box changed, because the caller receives
// one complete text and not a list of changes.
void co_signer_frm::save_data() {
    PartyDetails p;
    p.first = textOf(txtFirst);
    p.initial = textOf(txtInitial);
    p.last = textOf(txtLast);
    p.address1 = textOf(txtAddressI);
    p.address2 = textOf(txtAddressII);
    p.city = textOf(txtCity);
    // An index of -1 means that no row is selected, and the code is then taken as empty.
    p.province = txtProvince->currentIndex() >= 0 ? txtProvince->value().toStdString() : "";
    p.country = txtCountry->currentIndex() >= 0 ? txtCountry->value().toStdString() : "";
    p.postalCode = textOf(txtPostalCode);
    const auto dob = txtDOB->value();
    // A box without a value, or with one that is not a date, gives the empty date.
    p.birthDate = dob && dob->type() == Type::Date ? dob->asDate() : Date();
    p.sin = textOf(txtSIN);
    p.licence = textOf(txtLicenseNo);
    p.addressYears = wholeOf(credit[0]);
    p.addressMonths = wholeOf(credit[1]);
    p.mortgage = boxDecimal(credit[2]);
    p.previousAddress = textOf(credit[3]);
    p.employer = textOf(credit[4]);
    p.employerPhone = textOf(credit[5]);
    p.employerYears = wholeOf(credit[6]);
    p.employerMonths = wholeOf(credit[7]);
    p.salary = boxDecimal(credit[8]);
    p.otherIncome = boxDecimal(credit[9]);
    const std::string all = partyResult(p);
    // The text is cut at position 213, which leaves 160 of the 373 characters for the second part.
    // partyResult must return at least 213, since substr throws when asked to start beyond the
    // end.
    sresults1 = toQt(all.substr(0, 213));
    sresults2 = toQt(all.substr(213));
    sresults = sresults1 + sresults2;
    setRetVal(sresults);
}

// Answers true in every case, so leaving a field is never refused here.
bool co_signer_frm::fieldLeft() {
    if (!closing_) save_data();
    return true;
}

// After this neither fieldLeft nor the postal-code handler touches the result. Nothing in the
// class sets the flag back, and the true answer lets the form close.
bool co_signer_frm::QueryUnload() {
    closing_ = true;
    return true;
}

// The look-up runs only if the city is blank or the code differs from the one present when the box
// got the focus. Merely passing through the box therefore leaves a city corrected by hand alone.
// The result is rebuilt in either case.
void co_signer_frm::postalCodeLeft() {
    const QString code = toQt(textOf(txtPostalCode));
    if (utf8::trim(textOf(txtCity)).empty() || code != oldvalue) {
        QString city, province, country;
        bool found = false;
        shell::zipcode(*session(), app()->globals().gccountry, code, city, province, country,
                       found);
        // For an unknown code the city, province and country stay as they were.
        if (found) {
            txtCity->setValue(Value::character(city.toStdString()));
            setChoice(txtProvince, province);
            setChoice(txtCountry, country);
        }
    }
    save_data();
}

// Supplies what the boxes' valid hooks do not cover: the postal code as it stood on entry, which
// postalCodeLeft compares with, and a rebuild when the focus leaves one of the lists. The event
// itself always goes on to the base class.
bool co_signer_frm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPostalCode && event->type() == QEvent::FocusIn)
        oldvalue = toQt(textOf(txtPostalCode));
    if ((watched == txtProvince || watched == txtCountry) && event->type() == QEvent::FocusOut)
        fieldLeft();
    return DealSubForm::eventFilter(watched, event);
}

void co_signer_frm::clearPerson() {
    // Painting is held back while the boxes are emptied, so the form is redrawn once and not box
    // by box.
    setUpdatesEnabled(false);
    showPerson(PartyDetails());
    setUpdatesEnabled(true);
    save_data();
}

void co_signer_frm::copyBuyer() {
    const db::Cursor& c = deal();
    std::array<std::string, 9> v;
    // In the order showNameAndAddress expects. cu105 is not among them: it holds the company name,
    // for which this form has no box. Birth date, S.I.N., licence and credit boxes keep what they
    // show.
    const char* fields[9] = {"cu102", "cu103", "cu104", "cu106", "cu107",
                             "cu108", "cu109", "cu110", "cu111"};
    for (size_t k = 0; k < v.size(); ++k) v[k] = c.text(fields[k]);
    showNameAndAddress(v);
    save_data();
}

// Reads the other party from the open cu003 row, so it copies what that row holds. As with the
// buyer, only the nine name and address values change.
void co_signer_frm::copyOtherParty() {
    const DealParty other = party == DealParty::CoBuyer ? DealParty::CoSigner : DealParty::CoBuyer;
    const db::Cursor& c3 = session()->cursor(kDeal3);
    const std::vector<std::string>& fields = partyIdentityFields(other);
    std::array<std::string, 9> v;
    // The field list has to hold at least nine names in the order of showNameAndAddress.
    for (size_t k = 0; k < v.size(); ++k) v[k] = c3.text(fields[k]);
    showNameAndAddress(v);
    save_data();
}

}  // namespace torq::customers::ui

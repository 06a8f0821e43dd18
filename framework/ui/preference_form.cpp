// The user-preferences form.
#include "framework/ui/preference_form.h"

#include <QLabel>
#include <QVBoxLayout>

namespace torq::framework::ui {

namespace {

template <class Control>
Control* place(QWidget* page, const char* name) {
    auto* control = new Control(page);
    control->setObjectName(QString::fromLatin1(name));
    page->layout()->addWidget(control);
    return control;
}

QWidget* withColumn(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setAlignment(Qt::AlignTop);
    return page;
}

}  // namespace

PreferenceForm::PreferenceForm(const FormContext& context, QVariant*)
    : cpreferencemodalform(context) {
    QWidget* dates = withColumn(addPage(QStringLiteral("\\<Date and Time")));
    cntDatePref = place<cntdatepref>(dates, "cntDatePref");
    cntDateSeparator = place<cntdateseparator>(dates, "cntDateSeparator");
    cntCentury = place<cntcentury>(dates, "cntCentury");
    lblSample = new QLabel(dates);
    lblSample->setObjectName(QStringLiteral("lblSample"));
    dates->layout()->addWidget(lblSample);
    cntHours = place<cnthours>(dates, "cntHours");
    cntClock = place<cntclock>(dates, "cntClock");

    QWidget* numbers = withColumn(addPage(QStringLiteral("\\<Numbers")));
    cntCurrencySymbol = place<cntcurrencysymbol>(numbers, "cntCurrencySymbol");
    cntPlaceSymbol = place<cntplacesymbol>(numbers, "cntPlaceSymbol");
    cntThousandsSeparator = place<cntthousandsseparator>(numbers, "cntThousandsSeparator");
    cntDecimalSeparator = place<cntdecimalseparator>(numbers, "cntDecimalSeparator");
    cntDecimals = place<cntdecimals>(numbers, "cntDecimals");

    QWidget* general = withColumn(addPage(QStringLiteral("\\<General")));
    cntSetBell = place<cntsetbell>(general, "cntSetBell");
    cntSoundFile = place<cntsoundfile>(general, "cntSoundFile");
    cntShowTips = place<cntshowtips>(general, "cntShowTips");
    cntShowSplash = place<cntshowsplash>(general, "cntShowSplash");
}

}  // namespace torq::framework::ui

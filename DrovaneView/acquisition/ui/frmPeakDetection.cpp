#include "acquisition/ui/frmPeakDetection.h"

#include "acquisition/ui/PeakPicture.h"
#include "common/Text.h"
#include "common/ui/Look.h"
#include "common/ui/Widgets.h"

#include <QToolBar>
#include <QVBoxLayout>

namespace dv::acquisition {
namespace {

constexpr std::chrono::seconds DimmerInterval(1);
constexpr int WindowLamp = static_cast<int>(PeakSituation::WindowStart);

bool Fades(PeakSituation situation)
{
    return situation != PeakSituation::WindowStart && situation != PeakSituation::WindowEnd;
}

} // namespace

frmPeakDetection::frmPeakDetection(PeakDetection& peaks)
    : peaks(peaks), picture(Named<PeakPicture>("imgPeakPicture")), dimmerTimer(Named<QTimer>("DimmerTimer", this))
{
    setObjectName("frmPeakDetection");
    setWindowTitle("Peak Detection");
    setWindowIcon(Icon("window-peak-detection"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    auto* toolbar = Named<QToolBar>("ToolbarPeakDetection");
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sampling = toolbar->addAction(QString(), this, &frmPeakDetection::SwitchSampling);
    sampling->setObjectName("DisablePeaksampling");
    sampling->setCheckable(true);
    auto* spring = new QWidget;
    spring->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spring);
    toolbar->addAction(Icon("program-exit"), "Exit", this, &QWidget::close)->setObjectName("Exit");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(toolbar);
    column->addWidget(picture);

    connect(&peaks, &PeakDetection::SituationShown, this, &frmPeakDetection::ShowSituationLED);
    connect(&peaks, &PeakDetection::SituationsReset, this, &frmPeakDetection::SwitchLampsOff);
    connect(&peaks, &PeakDetection::SamplingSwitched, this, &frmPeakDetection::ShowSampling);
    connect(picture, &PeakPicture::Fired, &peaks, &PeakDetection::Fire);
    connect(dimmerTimer, &QTimer::timeout, picture, &PeakPicture::Dim);
}

void frmPeakDetection::showEvent(QShowEvent*)
{
    ShowWindowAndPeak();
    ShowSampling();
    dimmerTimer->start(DimmerInterval);
}

void frmPeakDetection::hideEvent(QHideEvent*)
{
    dimmerTimer->stop();
    SwitchLampsOff();
}

void frmPeakDetection::ShowSituationLED(PeakSituation situation)
{
    if (!dimmerTimer->isActive())
        return;
    if (Fades(situation))
        picture->Light(static_cast<int>(situation), true);
    else if (situation == PeakSituation::WindowEnd)
        picture->SetCaption(WindowLamp, " No Window ");
    ShowWindowAndPeak();
}

void frmPeakDetection::ShowWindowAndPeak()
{
    const formats::PeakWindow* window = peaks.InsideWindow() ? peaks.WindowInForce() : nullptr;
    if (window)
        picture->SetCaption(WindowLamp, " " + Trim(ToQString(window->Name)) + " ");
    picture->Light(WindowLamp, window);
    picture->Light(PeakPicture::PeakLamp, peaks.PeakInProgress());
}

void frmPeakDetection::SwitchLampsOff()
{
    for (int lamp = WindowLamp; lamp <= static_cast<int>(PeakSituation::PeakEnd); ++lamp)
        picture->Light(lamp, false);
    picture->Light(PeakPicture::PeakLamp, false);
    picture->SetCaption(WindowLamp, " No Window ");
}

void frmPeakDetection::ShowSampling()
{
    const bool disabled = peaks.SamplingDisabled();
    sampling->setChecked(disabled);
    sampling->setText(disabled ? "Enable Peaksampling" : "Disable Peaksampling");
    sampling->setIcon(Icon(disabled ? "peak-sampling-off" : "window-peak-detection"));
}

void frmPeakDetection::SwitchSampling()
{
    const bool disable = !peaks.SamplingDisabled();
    if (disable)
        peaks.EndOpenPeak();
    peaks.SetSamplingDisabled(disable);
}

} // namespace dv::acquisition

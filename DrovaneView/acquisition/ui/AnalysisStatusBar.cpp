#include "acquisition/ui/AnalysisStatusBar.h"

#include "common/Text.h"
#include "common/ui/Lamp.h"
#include "common/ui/Widgets.h"

#include <QHBoxLayout>

namespace dv::acquisition {
namespace {

struct StatusLook {
    const char* Text;
    QRgb Colour;
};

/// By `ChromatogramStatus`.
constexpr std::array StatusLooks{
    StatusLook{"Baseline", 0x9AA3AD},
    StatusLook{"Ready", 0xE8A33D},
    StatusLook{"Chromatogram running", 0x2FA05A},
    StatusLook{"Chromatogram Finished", 0x3B82C4},
};

constexpr int LampSize = 14;
/// In a narrower window the lamp alone tells the status, and leaves the room to the file's name.
constexpr int WidthForStateText = 620;

QString TimeText(float minutes)
{
    return "Analysis Time:  " + FormatInvariant(minutes, "0.00");
}

} // namespace

AnalysisStatusBar::AnalysisStatusBar()
    : lamp(new Lamp({}, LampSize)), state(Named<QLabel>(Indexed("Panel", 1))), time(Named<QLabel>(Indexed("Panel", 2))),
      details(MakePlainLabel(Indexed("Panel", 3)))
{
    // Wide enough for the longest text, so that the panels stand still.
    state->setFixedWidth(fontMetrics().horizontalAdvance(StatusLooks.back().Text) + 4);
    time->setFixedWidth(fontMetrics().horizontalAdvance(TimeText(1000)));
    details->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 2);
    row->addWidget(lamp);
    row->addWidget(state);
    row->addWidget(MakeRule(Qt::Vertical));
    row->addWidget(time);
    row->addWidget(MakeRule(Qt::Vertical));
    row->addWidget(details, 1);
    ShowAnalysisTime(0);
}

void AnalysisStatusBar::ShowStatus(ChromatogramStatus status)
{
    const StatusLook& look = StatusLooks[static_cast<std::size_t>(status)];
    lamp->Light(look.Colour);
    lamp->setToolTip(look.Text);
    state->setText(look.Text);
}

void AnalysisStatusBar::ShowAnalysisTime(float minutes)
{
    time->setText(TimeText(minutes));
}

void AnalysisStatusBar::ShowText(const QString& newText)
{
    text = newText;
    details->setText(fontMetrics().elidedText(text, Qt::ElideRight, details->width()));
    details->setToolTip(text);
}

void AnalysisStatusBar::resizeEvent(QResizeEvent*)
{
    state->setVisible(width() >= WidthForStateText);
    layout()->activate();
    ShowText(text);
}

} // namespace dv::acquisition

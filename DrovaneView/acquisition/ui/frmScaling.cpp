#include "acquisition/ui/frmScaling.h"

#include "acquisition/AnalysisChannels.h"
#include "common/Operator.h"
#include "common/Text.h"
#include "common/ui/NumberEdit.h"
#include "common/ui/Widgets.h"
#include "results/AxisScaling.h"

#include <QScreen>

namespace dv::acquisition {
namespace {

using results::ViewMode;

/// Two axes with a peak between them; the boxes stand at their ends.
class AxisCross : public QWidget {
public:
    AxisCross() { setMinimumSize(220, 110); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        constexpr double Margin = 5, Arrow = 4;
        const QRectF box = QRectF(rect()).adjusted(Margin, 1, -1, -Margin);
        const auto at = [&](double x, double y) {
            return box.bottomLeft() + QPointF(x * box.width(), -y * box.height());
        };
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().windowText(), 1.2));
        painter.drawPolyline(QPolygonF{at(0, 1), at(0, 0), at(1, 0)});
        painter.drawPolyline(QPolygonF{at(0, 1) + QPointF(-Arrow, Arrow), at(0, 1), at(0, 1) + QPointF(Arrow, Arrow)});
        painter.drawPolyline(QPolygonF{at(1, 0) - QPointF(Arrow, Arrow), at(1, 0), at(1, 0) + QPointF(-Arrow, Arrow)});

        QPainterPath peak(at(0.03, 0.08));
        peak.cubicTo(at(0.5, 0.05), at(0.42, 0.88), at(0.5, 0.88));
        peak.cubicTo(at(0.58, 0.88), at(0.5, 0.05), at(0.95, 0.08));
        painter.strokePath(peak, QPen(palette().highlight(), 1.8));
    }
};

NumberEdit* MakeBox(int index, const QString& toolTip)
{
    auto* box = Named<NumberEdit>(Indexed("txtValue", index));
    box->setAlignment(Qt::AlignCenter);
    box->setToolTip(toolTip);
    return box;
}

} // namespace

frmScaling::frmScaling(AnalysisChannels& analysis, const results::ChromatogramView& reconstruction,
                       const results::ChromatogramView& compare, Configuration& config, Operator& user,
                       QWidget* workspace)
    : QWidget(workspace, Qt::Tool | Qt::WindowStaysOnTopHint), analysis(analysis), reconstruction(reconstruction),
      compare(compare), config(config), user(user), chkAutoSize(Named<QCheckBox>("chkAutoSize", "Auto Size")),
      txtValueMax(MakeBox(1, "Highest value")), txtValueMin(MakeBox(2, "Lowest value")),
      txtTimeStart(MakeBox(3, "Start of the time axis")), txtTimeEnd(MakeBox(4, "End of the time axis"))
{
    setObjectName("frmScaling");
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(chkAutoSize, 0, 1, 1, 2);
    grid->addWidget(txtValueMax, 1, 0, Qt::AlignTop);
    grid->addWidget(txtValueMin, 2, 0, Qt::AlignBottom);
    grid->addWidget(new AxisCross, 1, 1, 2, 2);
    grid->addWidget(txtTimeStart, 3, 1, Qt::AlignLeft);
    grid->addWidget(txtTimeEnd, 3, 2, Qt::AlignRight);
    grid->addWidget(MakeButton("cmdApply", "Apply", "dialog-ok-apply", [this] { Apply(); }), 3, 0);

    connect(chkAutoSize, &QCheckBox::clicked, this, [this](bool on) {
        AutoSize() = on;
        EnableBoxes();
    });
    connect(&analysis, &AnalysisChannels::ActiveChannelChanged, this, [this](int channel) {
        if (isVisible() && IsAnalysis())
            channel == 0 ? hide() : FormUpdate();
    });
}

void frmScaling::Open(ViewMode picture)
{
    mode = picture;
    FormUpdate();
    if (!isVisible())
        move(screen()->geometry().center() - QPoint(sizeHint().width(), sizeHint().height()));
    BringUp(*this);
}

bool frmScaling::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormUpdate();
    return QWidget::event(event);
}

void frmScaling::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Apply();
    else
        QWidget::keyPressEvent(event);
}

const results::ChromatogramView& frmScaling::View() const
{
    if (IsAnalysis())
        return analysis.AnalysisViews[analysis.ActiveAnalysisChannel()];
    return mode == ViewMode::Compare ? compare : reconstruction;
}

bool& frmScaling::AutoSize()
{
    return IsAnalysis() ? analysis.AnalysisViews[analysis.ActiveAnalysisChannel()].AutoSize
                        : config.ScalingLimits[results::GetScalingSet(mode)].AutoSize;
}

/// With the times in the unit that the axis shows.
results::ChartRange frmScaling::LimitsToShow() const
{
    results::ChartRange limits = View().Shown;
    limits.TimeMin = static_cast<float>(limits.TimeMin * View().UnitFactor);
    limits.TimeMax = static_cast<float>(limits.TimeMax * View().UnitFactor);
    if (IsAnalysis()) {
        const ChannelProperties& channel = config.ChannelTable[analysis.ActiveAnalysisChannel()];
        return {limits.TimeMin, limits.TimeMax, channel.YMin, channel.YMax};
    }
    const ScalingLimit& stored = config.ScalingLimits[results::GetScalingSet(mode)];
    if (!stored.AutoSize && stored.ValueMin < stored.ValueMax)
        std::tie(limits.ValueMin, limits.ValueMax) = std::pair(stored.ValueMin, stored.ValueMax);
    if (!stored.AutoSize && stored.TimeStart < stored.TimeEnd)
        std::tie(limits.TimeMin, limits.TimeMax) = std::pair(stored.TimeStart, stored.TimeEnd);
    return limits;
}

void frmScaling::FormUpdate()
{
    const results::ChromatogramView& labelled = IsAnalysis() ? reconstruction : View();
    const auto fill = [&](NumberEdit* box, float value, const results::AxisTicks& ticks) {
        box->SetPattern(std::string(labelled.Loaded ? ticks.Format : ""));
        box->SetValue(value);
    };
    const results::ChartRange limits = LimitsToShow();
    fill(txtValueMax, limits.ValueMax, labelled.ValueTicks);
    fill(txtValueMin, limits.ValueMin, labelled.ValueTicks);
    fill(txtTimeStart, limits.TimeMin, labelled.TimeTicks);
    fill(txtTimeEnd, limits.TimeMax, labelled.TimeTicks);
    if (!HasTimeLimits()) {
        txtTimeStart->clear();
        txtTimeEnd->clear();
    }

    setWindowTitle(IsAnalysis() ? "Scaling " + Trim(config.ChannelTable[analysis.ActiveAnalysisChannel()].Name)
                                : QString(" Scaling"));
    chkAutoSize->setChecked(AutoSize());
    EnableBoxes();
}

void frmScaling::EnableBoxes()
{
    const bool fixed = !chkAutoSize->isChecked();
    txtValueMax->setEnabled(fixed);
    txtValueMin->setEnabled(fixed);
    txtTimeStart->setEnabled(fixed && HasTimeLimits());
    txtTimeEnd->setEnabled(fixed && HasTimeLimits());
}

void frmScaling::Apply()
{
    if (!chkAutoSize->isChecked()) {
        if (!Accept(*txtValueMin, *txtValueMax, *txtValueMin))
            return;
        if (txtTimeEnd->isEnabled() && !Accept(*txtTimeStart, *txtTimeEnd, *txtTimeEnd))
            return;
        StoreLimits();
    }
    AutoSize() = chkAutoSize->isChecked();
    if (IsAnalysis())
        analysis.ResetValueRange(analysis.ActiveAnalysisChannel());
    else
        emit Applied(mode);
}

bool frmScaling::Accept(const NumberEdit& lower, const NumberEdit& upper, NumberEdit& blamed)
{
    if (lower.Value() < upper.Value())
        return true;
    user.Beep();
    SelectAllText(blamed);
    return false;
}

void frmScaling::StoreLimits()
{
    if (!IsAnalysis()) {
        config.ScalingLimits[results::GetScalingSet(mode)] = {.AutoSize = false,
                                                              .TimeEnd = txtTimeEnd->Value(),
                                                              .TimeStart = txtTimeStart->Value(),
                                                              .ValueMax = txtValueMax->Value(),
                                                              .ValueMin = txtValueMin->Value()};
        return;
    }
    const int channel = analysis.ActiveAnalysisChannel();
    ChannelProperties& properties = config.ChannelTable[channel];
    properties.YMax = txtValueMax->Value();
    properties.YMin = txtValueMin->Value();
    if (txtTimeEnd->isEnabled()) {
        properties.TimeMin = txtTimeStart->Value();
        properties.TimeMax = txtTimeEnd->Value();
    }
    analysis.AnalysisViews[channel].Zooming = false;
}

} // namespace dv::acquisition

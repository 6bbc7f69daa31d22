#pragma once

#include "acquisition/PeakDetection.h"

#include <QTimer>
#include <QWidget>

namespace dv::acquisition {

class PeakPicture;

/// The lamps of online peak detection, and the switch for peak sampling.
class frmPeakDetection : public QWidget {
public:
    explicit frmPeakDetection(PeakDetection& peaks);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowSituationLED(PeakSituation situation);
    void ShowWindowAndPeak();
    void SwitchLampsOff();
    void ShowSampling();
    void SwitchSampling();

    PeakDetection& peaks;
    PeakPicture* picture;
    QAction* sampling = nullptr;
    QTimer* dimmerTimer;
};

} // namespace dv::acquisition

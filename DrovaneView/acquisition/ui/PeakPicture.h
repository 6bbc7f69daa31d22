#pragma once

#include "common/ui/Lamp.h"
#include "formats/MethodRecords.h"

#include <QWidget>

#include <map>

class QLabel;

namespace dv::acquisition {

/// A drawn double peak with a lamp and a label at each of its situations. The lamp of the window is numbered as
/// `WindowStart`, the others as their situations.
class PeakPicture : public QWidget {
    Q_OBJECT
public:
    /// The lamp that is on while a peak is open.
    static constexpr int PeakLamp = 7;

    PeakPicture();

    void Light(int lamp, bool on);
    void SetCaption(int lamp, const QString& caption);
    /// One step of ten in which a lit situation fades; then its lamp goes off.
    void Dim();

signals:
    /// A situation's label was clicked with Ctrl held.
    void Fired(dv::formats::PeakSituation situation);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Indicator {
        Lamp* Led = nullptr;
        QLabel* Label = nullptr;
        int Grey = 0;
    };

    void SetGrey(Indicator& indicator, int grey);

    std::map<int, Indicator> indicators;
};

} // namespace dv::acquisition

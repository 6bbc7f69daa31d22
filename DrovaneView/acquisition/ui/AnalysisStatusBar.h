#pragma once

#include "acquisition/AnalysisChannels.h"
#include "common/ui/Lamp.h"

#include <QWidget>

class QLabel;

namespace dv::acquisition {

/// The three panels below a live picture: what the channel does, how long it has recorded, and a text.
class AnalysisStatusBar : public QWidget {
public:
    AnalysisStatusBar();

    void ShowStatus(ChromatogramStatus status);
    void ShowAnalysisTime(float minutes);
    void ShowText(const QString& newText);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Lamp* lamp;
    QLabel* state;
    QLabel* time;
    QLabel* details;
    QString text;
};

} // namespace dv::acquisition

#pragma once

#include "acquisition/ui/ResultToolbar.h"

namespace dv::integration {
class Reconstruction;
}

namespace dv::acquisition {

/// Opens a stored run and its companion windows, and chooses what is drawn of it.
class ReconstructionToolbar : public ResultToolbar {
    Q_OBJECT
public:
    ReconstructionToolbar(const Services& services, integration::Reconstruction& shown, QWidget& protocol,
                          QWidget& peakResults);

    bool InformationOpen() const { return informationOpen; }
    void SetInformationOpen(bool open);

signals:
    void InformationRequested(bool show);
    /// These two come only while a file is shown.
    void ExportRequested();
    void PrintRequested();

private:
    void AddFileButtons();
    void AddCompanions(QWidget& protocol, QWidget& peakResults);
    void AddOverlays();

    integration::Reconstruction& shown;
    bool informationOpen = false;
};

} // namespace dv::acquisition

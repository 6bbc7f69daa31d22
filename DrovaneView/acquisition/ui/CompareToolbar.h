#pragma once

#include "acquisition/ui/ResultToolbar.h"

namespace dv::integration {
class Comparison;
}

namespace dv::acquisition {

/// Chooses the compared files and their channel, and switches the offset mode and the list of files.
class CompareToolbar : public ResultToolbar {
    Q_OBJECT
public:
    CompareToolbar(const Services& services, integration::Comparison& comparison, QWidget& history);

signals:
    /// Only while there are files.
    void PrintRequested();
};

} // namespace dv::acquisition

#pragma once

#include "integration/ui/StoredChartWindow.h"

namespace dv::integration {

class Comparison;

/// The compared runs over each other. In the offset mode the arrow keys move them apart.
class frmCompare : public StoredChartWindow {
public:
    frmCompare(Comparison& comparison, Configuration& config, Operator& user, ErrorLog& errors);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Comparison& comparison;
};

} // namespace dv::integration

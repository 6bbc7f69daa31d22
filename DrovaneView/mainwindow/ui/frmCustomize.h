#pragma once

#include "common/Commands.h"
#include "common/Configuration.h"

#include <QDialog>

namespace dv::mainwindow {

/// Chooses the buttons of the main toolbar. Every tick counts at once.
class frmCustomize : public QDialog {
    Q_OBJECT
public:
    frmCustomize(const Commands& commands, Configuration& config, QWidget* parent);

signals:
    void Changed();
};

} // namespace dv::mainwindow

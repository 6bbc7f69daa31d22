#pragma once

#include "devices/Limiter.h"

#include <QWidget>

namespace dv::devices {

/// The ten lamps beside the "Fraction Limit" read-out, which show how full the current fraction is.
class LimiterLamps : public QWidget {
public:
    explicit LimiterLamps(const Limiter& limiter, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Limiter& limiter;
};

} // namespace dv::devices

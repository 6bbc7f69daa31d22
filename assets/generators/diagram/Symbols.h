#pragma once

#include <QImage>

#include <functional>
#include <vector>

namespace dv::drawing {

struct Symbol {
    QString Name;
    QSize Cell;
    /// 8 to be turned and mirrored, 4 for a symmetrical one that is only turned once, or 1.
    int Rows = 1;
    int States = 1;
    /// Around the origin; states count from 1.
    std::function<void(QPainter&, int state)> Draw;

    QImage Bitmap() const;
};

/// In the order of their catalogue numbers, which stored diagrams rely on: add only at the end.
std::vector<Symbol> Symbols();

} // namespace dv::drawing

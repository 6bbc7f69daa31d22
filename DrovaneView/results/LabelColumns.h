#pragma once

#include <QRectF>

#include <algorithm>
#include <vector>

namespace dv::results {

/// Gives texts that read upwards a column of the plot each, `pitch` wide and as near to where they belong as their
/// neighbours allow. A label's `Column` is the x of its middle. Of more labels than columns an even choice is left.
template <class Label>
void SpreadOverColumns(std::vector<Label>& labels, const QRectF& plot, double pitch)
{
    std::ranges::stable_sort(labels, {}, &Label::Column);
    if (const auto columns = static_cast<std::size_t>(plot.width() / pitch); labels.size() > columns) {
        for (std::size_t kept = 0; kept < columns; ++kept)
            labels[kept] = labels[kept * labels.size() / columns];
        labels.resize(columns);
    }

    double free = plot.left() + pitch / 2;
    for (Label& label : labels) {
        label.Column = std::max(label.Column, free);
        free = label.Column + pitch;
    }
    free = plot.right() - pitch / 2;
    for (auto label = labels.rbegin(); label != labels.rend(); ++label) {
        label->Column = std::min(label->Column, free);
        free = label->Column - pitch;
    }
}

} // namespace dv::results

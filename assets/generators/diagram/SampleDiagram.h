#pragma once

#include "visualisation/Catalogue.h"

#include <QImage>

/// The purification unit as the factory configuration has it.
namespace dv::drawing {

QImage SampleBackground();
/// Without its background's name.
visualisation::Diagram SampleDiagram(const visualisation::Catalogue& catalogue);

} // namespace dv::drawing

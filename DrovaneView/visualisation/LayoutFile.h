#pragma once

#include "common/Configuration.h"
#include "common/Settings.h"
#include "visualisation/Catalogue.h"

namespace dv::visualisation {

/// Reads a ".vis" file whole, classifies its entries and drops objects that stand in it twice.
Result<Diagram> DecodeLayout(QByteArrayView bytes, const Catalogue& catalogue, const Configuration& config,
                             const Settings& settings);
/// The entries must be classified.
QByteArray EncodeLayout(const Diagram& diagram);

} // namespace dv::visualisation

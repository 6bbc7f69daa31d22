#pragma once

#include "KATRO/peaks/Valleys.h"

namespace dv::katro {

/// Gives each small peak on the tail of a large one a tangent from its valley to its end, where the line from the
/// valley touches the curve behind it, and keeps a drop at the other valleys of the piece.
///
/// The baseline rule "rider": a rider is judged against the peak it sits on, the one before it since the last drop.
void Skim(Signal signal, Baseline& piece, std::span<const Valley> drops);

} // namespace dv::katro

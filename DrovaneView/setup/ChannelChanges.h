#pragma once

#include "common/Configuration.h"

#include <QStringList>

namespace dv::setup {

/// What the channel dialog has stored for a channel, as the audit trail records it: one line for each value that
/// differs, with the old and the new value, in the dialog's order.
QStringList ChannelChanges(int channel, const ChannelProperties& before, const ChannelProperties& after);

} // namespace dv::setup

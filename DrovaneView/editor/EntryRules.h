#pragma once

#include "formats/IniFile.h"
#include "method/LineDraft.h"
#include "method/ResultNaming.h"

/// What the editor makes of single entries before they reach the method.
namespace dv::editor {

/// Solvents A to D in per cent.
using Shares = std::array<float, SolventCount>;

/// The shares after the one at `edited` was typed: the next solvent takes what is left of 100 % and those behind it
/// get none; the last solvent is always what is left. Nothing when the shares up to the edited one exceed 100 %.
std::optional<Shares> CompleteComposition(Shares shares, int edited);

/// Appends a part to the name or takes it out. A rule that cannot take the change, as only a foreign file can hold
/// it, is emptied, and the result is false.
bool SetNamePart(formats::ResultFileNaming& naming, method::ResultNamePart part, bool used);

/// The maximum of each heat zone for which the settings file gives the board one.
method::TemperatureLimits TemperatureLimitsIn(const formats::IniFile& settingsFile);

/// In ml, from centimetres.
float CylinderVolume(double length, double diameter);

/// Takes an entry out of a list and puts it in again so that it stands at `to`.
template <class Entry>
void MoveEntry(std::vector<Entry>& list, int from, int to)
{
    const auto at = list.begin();
    if (from < to)
        std::rotate(at + from, at + from + 1, at + to + 1);
    else
        std::rotate(at + to, at + from, at + from + 1);
}

} // namespace dv::editor

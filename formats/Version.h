#pragma once

namespace dv {

inline constexpr int VersionMajor = 5;
inline constexpr int VersionMinor = 7;
inline constexpr int VersionRevision = 58;

/// The stamp at the head of every binary file: major + minor / 100 + revision / 100000. Compare it as a float.
inline constexpr float ProgramVersion = 5.07058f;
static_assert(ProgramVersion == static_cast<float>(VersionMajor + VersionMinor / 100.0 + VersionRevision / 100000.0));

} // namespace dv

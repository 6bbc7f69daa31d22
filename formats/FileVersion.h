#pragma once

#include "formats/Result.h"
#include "formats/Version.h"

#include <string_view>

namespace dv::formats {

/// The stamp at the head of a control file or result file, and what a file with that stamp holds.
struct FileVersion {
    float Stamp = ProgramVersion;

    /// An older control file is refused; an older result file is read like one of version 5.0.
    bool IsSupported() const { return Stamp >= 5.0f; }
    /// The user is asked before such a file is loaded.
    bool IsNewerThanProgram() const { return Stamp > ProgramVersion; }

    bool HasLimiterTimes() const { return Stamp >= 5.02007f; }
    bool HasQuantification() const { return Stamp >= 5.02014f; }
    bool HasChecklist() const { return Stamp >= 5.03015f; }
    /// Before, a chromatogram line had one flag for each of eight channels, and the user channel was number 9.
    bool HasChannelMasks() const { return Stamp >= 5.04f; }
    bool HasSampleInformation() const { return Stamp > 5.0403f; }
    bool HasPeakKinds() const { return Stamp > 5.05009f; }
    bool HasPrintout() const { return Stamp > 5.05012f; }
    bool HasActivityTimes() const { return Stamp >= 5.0502f; }

    bool operator==(const FileVersion&) const = default;
    static void Fields(auto& self, auto& io) { io(self.Stamp); }
};

/// The stamp alone, for deciding whether to go on with a file.
Result<FileVersion> DecodeVersion(std::string_view bytes);

} // namespace dv::formats

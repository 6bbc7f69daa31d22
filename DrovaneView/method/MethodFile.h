#pragma once

#include "common/ErrorLog.h"
#include "formats/FileVersion.h"
#include "method/ResultNaming.h"

namespace dv {
struct Configuration;
}

namespace dv::method {

struct StoredMethod {
    /// Converted from an old layout where needed. What the file lacks is zero, but for the printout.
    formats::Method Method;
    formats::FileVersion Version;
    /// The control file's name; for a result file, that of the control file which ran.
    QString Title;
    bool FromResultFile = false;
    /// A result file's second set of peak windows; a run starts it as a copy of the method's.
    std::vector<formats::PeakWindow> ReintegrationWindows;
};

/// The method of a result file if the path ends in ".rfp", otherwise of a control file. `printOptions` stand in for the
/// printout settings that an old file lacks. For a `Version` newer than the program, ask `NewerVersionQuestion`.
Result<StoredMethod> ReadMethodFile(const QString& path, const formats::PrintoutSettings& printOptions);

/// Tells the operator why `ReadMethodFile` failed: a beep and the wrong-version message, or the load error, logged.
void ReportLoadFailure(const Failure& failure, Operator& user, ErrorLog& errors,
                       const QString& procedure = "ModDrovaneView - LoadControlFile");
/// To be answered with Yes or No.
Message NewerVersionQuestion();

/// What the editor does to a method it has read: empty lines go, and so do calibration lines with a damaged count;
/// an unset time unit becomes minutes.
void TidyForEditing(Method& method);

/// The file is the old one or the new one afterwards, whole.
Status WriteMethodFile(const QString& path, const Method& method);

class MethodSaver {
public:
    MethodSaver(Configuration& config, const ProgramFolder& folder, Operator& user, ErrorLog& errors)
        : config(config), folder(folder), user(user), errors(errors)
    {}

    enum class Dialog { WhenUnnamed, Always };

    /// The editor's save, of the method as it is now. It refuses a method whose results would have no name, asks for
    /// a file if `path` is empty, and puts the file among the editor's recent ones. `done` gets the path written, or an
    /// empty one after a refusal, a cancelled dialog or a failure.
    void SaveTimeControlFile(const Method& method, const QString& path, const NameSources& names, Dialog dialog,
                             QObject* context, std::function<void(QString)> done);

    /// Writes without asking, as for the run's method, and reports a failure.
    bool SaveTimeControlFile(const Method& method, const QString& path);

private:
    Configuration& config;
    const ProgramFolder& folder;
    Operator& user;
    ErrorLog& errors;
};

} // namespace dv::method

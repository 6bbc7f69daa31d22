#pragma once

#include "common/Operator.h"

namespace dv {
struct Configuration;
}

namespace dv::editor {

/// The editor's Open dialogs. Those for methods and results share the folder that one of them was last in.
/// `context` is as for Operator, and `chosen` is not called for a cancelled dialog or a file of another kind.
class FileChooser {
public:
    using Chosen = std::function<void(const QString& path)>;

    FileChooser(Configuration& config, const ProgramFolder& folder, Operator& user)
        : config(config), folder(folder), user(user)
    {}

    void ChooseControlFile(QObject* context, Chosen chosen) const;
    /// A control file, or a result file for the method in it.
    void ChooseMethod(const QString& title, QObject* context, Chosen chosen) const;
    void ChooseResultFile(const QString& title, QObject* context, Chosen chosen) const;
    void ChooseSound(QObject* context, Chosen chosen) const;
    void ChooseLogo(const QString& currentLogo, QObject* context, Chosen chosen) const;

private:
    void ChooseData(const QString& title, const QString& filter, const QString& extension, QObject* context,
                    Chosen chosen) const;
    void Choose(const FileRequest& request, QObject* context, Chosen chosen) const;

    Configuration& config;
    const ProgramFolder& folder;
    Operator& user;
};

/// Of the dialog that loads a method.
inline const QString LoadMethodTitle = QStringLiteral("Load Time Control File");

} // namespace dv::editor

#pragma once

#include "editor/FileChooser.h"
#include "editor/ui/RecordFields.h"

namespace dv::editor {

/// What the report of a run with this method holds and looks like.
class PrintoutTab : public QWidget {
public:
    PrintoutTab(EditorDocument& document, const FileChooser& chooser, Operator& user);

private:
    QWidget* BuildContent();
    QWidget* BuildOptions();
    QWidget* BuildParameters();
    QWidget* BuildLogo(const FileChooser& chooser);

    void ChooseFont();
    void TakeLogo(const QString& path);
    void ShowFontAndLogo();

    const formats::PrintoutSettings& printout;
    Operator& user;
    RecordFields<formats::PrintoutSettings> fields;
    QLabel* fontName;
    QLabel* logoName;
    QLabel* logo;
};

} // namespace dv::editor

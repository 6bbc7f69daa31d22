#pragma once

#include "common/TextTable.h"
#include "editor/EditorDocument.h"
#include "editor/FileChooser.h"
#include "editor/ui/Controls.h"
#include "method/Quantification.h"

namespace dv::editor {

/// The decay correction, and the quantification lines with their calibration against a stored run.
class ActivityTab : public QWidget {
public:
    ActivityTab(EditorDocument& document, const FileChooser& chooser, Operator& user, ErrorLog& errors);

private:
    enum Column { Number, PeakName, RetentionTime, Window, Amount, Response, ColumnCount };

    QLayout* BuildCalibration(const FileChooser& chooser);
    QLayout* BuildLines();

    void OpenCalibrationFile(const QString& path);
    void ForgetCalibrationFile();
    void TakeChannel();
    void Calibrate();

    void ShowQuantificationTable(int selected);
    void ShowSelectedLine();
    void Insert();
    void Overwrite();
    void Delete();
    void Write(int line);

    EditorDocument& document;
    const method::QuantificationTable& quantification;
    Operator& user;
    ErrorLog& errors;
    QString calibrationFile;

    QLabel* fileName;
    QComboBox* channels;
    TextTable* table;
    QTableView* grid;
    /// The line being edited, by column; the first and the last cannot be typed in.
    std::array<QLineEdit*, ColumnCount> entry{};
};

} // namespace dv::editor

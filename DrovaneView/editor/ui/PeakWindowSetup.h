#pragma once

#include "common/ui/NumberEdit.h"
#include "editor/EditorDocument.h"
#include "editor/EditorLists.h"
#include "editor/ui/Controls.h"

#include <QCheckBox>

namespace dv::editor {

/// The setup page of the selected peak window. A box stores its entry when it is left.
class PeakWindowSetup : public QWidget {
public:
    PeakWindowSetup(EditorDocument& document, const EditorLists& lists, Operator& user);

private:
    /// Stores a typed number, or refuses it with false.
    using Take = std::function<bool(PeakWindow&, float typed)>;

    struct NumberField {
        NumberEdit* Box;
        std::function<float(const PeakWindow&)> Value;
    };

    NumberEdit* AddNumber(const QString& name, std::string pattern, std::function<float(const PeakWindow&)> value,
                          Take take);
    void WhenLeft(QLineEdit* box, const std::function<void()>& store);
    void ConnectChoices();
    void ShowPeakWindowSetup();

    EditorDocument& document;
    Operator& user;
    QLineEdit* name;
    QComboBox* dataSource;
    QButtonGroup* excess;
    QCheckBox* endsSampling;
    std::vector<NumberField> numbers;
};

} // namespace dv::editor

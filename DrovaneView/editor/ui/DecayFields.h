#pragma once

#include "common/ui/NumberEdit.h"
#include "editor/ui/RecordFields.h"

namespace dv::editor {

/// The head of the Activity tab: the half-life, the background, and the channels that carry activity.
class DecayFields : public QWidget {
public:
    explicit DecayFields(EditorDocument& document);

private:
    using Table = formats::QuantificationTable;

    QLayout* BuildTimes();
    QLayout* BuildChannels(EditorDocument& document);
    NumberEdit* MakeNumber(const QString& name, float Table::*field, std::function<std::string()> pattern);

    const Table& table;
    RecordFields<Table> fields;
};

} // namespace dv::editor

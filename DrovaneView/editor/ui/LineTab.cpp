#include "editor/ui/LineTab.h"

#include "method/Units.h"

namespace dv::editor {

LineTab::LineTab(EditorDocument& document, const Configuration& config, Operator& user,
                 const method::TemperatureLimits& maxTemperatures)
    : document(document), user(user), config(config), maxTemperatures(maxTemperatures)
{}

QList<QWidget*> LineTab::MakeLineButtons(int index)
{
    return MakeEditButtons(Indexed("Function", index),
                           {[this] { Write(method::LineEdit::Insert); }, [this] { Write(method::LineEdit::Overwrite); },
                            [this] { Delete(); }});
}

std::optional<LineDraft> LineTab::SelectedDraft() const
{
    if (document.SelectedLine() == NoLine)
        return std::nullopt;
    return method::DraftOf(document.Lines()[document.SelectedLine()], document.Header(), config);
}

QString LineTab::PositionCaption() const
{
    return method::GetUnitCaption(0, document.Header(), method::UnitCaptionStyle::UnitColumnCaption);
}

void LineTab::Write(method::LineEdit edit)
{
    document.TakeFields();
    if (QWidget* unchosen = Panel().FirstUnchosen())
        return Refuse(user, unchosen);

    const method::LineOutcome outcome = document.WriteLine(ReadDraft(), edit, maxTemperatures);
    if (outcome.Field != DraftField::None)
        PointAtField(outcome.Field);
    if (outcome.Notice)
        user.Notify(*outcome.Notice);
    else if (!outcome)
        user.Beep();
}

void LineTab::Delete()
{
    if (!document.DeleteSelectedLine())
        user.Beep();
}

} // namespace dv::editor

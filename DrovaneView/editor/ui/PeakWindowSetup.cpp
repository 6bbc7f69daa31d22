#include "editor/ui/PeakWindowSetup.h"

#include "editor/ui/RecordFields.h"

namespace dv::editor {
namespace {

constexpr auto PositionPattern = "0.00 min";
enum Excess { ToCurrent, ToWaste };

/// The box shows a rounded position; typing that again is no change.
bool ShowsAs(float typed, float stored)
{
    return typed == ParseNumber(FormatInvariant(stored, PositionPattern));
}

bool TakeStart(PeakWindow& window, float typed)
{
    if (ShowsAs(typed, window.StartPosition))
        return true;
    if (typed < window.EndPosition)
        window.StartPosition = typed;
    return window.StartPosition == typed;
}

bool TakeEnd(PeakWindow& window, float typed)
{
    if (ShowsAs(typed, window.EndPosition))
        return true;
    if (typed > window.StartPosition)
        window.EndPosition = typed;
    return window.EndPosition == typed;
}

auto TakeWhole(std::int16_t PeakWindow::*field)
{
    return [field](PeakWindow& window, float typed) {
        const std::optional<std::int16_t> whole = CheckedRound<std::int16_t>(typed);
        window.*field = whole.value_or(window.*field);
        return whole.has_value();
    };
}

auto TakeAny(float PeakWindow::*field)
{
    return [field](PeakWindow& window, float typed) {
        window.*field = typed;
        return true;
    };
}

} // namespace

PeakWindowSetup::PeakWindowSetup(EditorDocument& document, const EditorLists& lists, Operator& user)
    : document(document), user(user), name(Named<QLineEdit>("txtPeakWindowName")),
      dataSource(MakeList("cboSamplingDataSource", lists.Channels())),
      excess(MakeOptions("optExcessiveFraction", {"Current", "Waste"}, *this)),
      endsSampling(Named<QCheckBox>("chkEndSamplingWindowEnd", "End Sampling at Window End"))
{
    using Window = PeakWindow;
    setObjectName("PWinSetupPanel");
    auto* form = new QFormLayout(this);
    form->setContentsMargins({});
    form->setVerticalSpacing(2);
    form->addRow("Name", name);
    QBoxLayout* span =
        InRow({AddNumber("txtPeakWindowStartTime", PositionPattern, &Window::StartPosition, TakeStart),
               new QLabel("to"), AddNumber("txtPeakWindowEndTime", PositionPattern, &Window::EndPosition, TakeEnd)});
    span->setSpacing(8);
    span->addStretch();
    form->addRow("Time", span);
    form->addRow("Data Source", dataSource);
    const auto addRow = [&](const QString& caption, const QString& boxName, auto field, Take take) {
        NumberEdit* box = AddNumber(boxName, {}, field, std::move(take));
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        form->addRow(caption, box);
    };
    addRow("Filter Factor [ Slices ]", "txtFilterFactor", &Window::FilterFactor, TakeWhole(&Window::FilterFactor));
    addRow("Slope Sensitivity [ µV/sec ]", "txtSlopeSensitivity", &Window::SlopeSensitivity,
           TakeAny(&Window::SlopeSensitivity));
    addRow("Maximum Baseline Level [ mV ]", "txtMaxBaselineLevel", &Window::MaxBaseline, TakeAny(&Window::MaxBaseline));
    addRow("Maximum Fractions", "txtMaxFractions", &Window::MaxFractions, TakeWhole(&Window::MaxFractions));
    QBoxLayout* destinations = InRow(*excess, Rest::AtEnd);
    form->addRow("Excessive Fractions to", destinations);
    form->addRow(QString(), endsSampling);

    ConnectChoices();
    KeepFilled(document, this, [this] { ShowPeakWindowSetup(); });
    connect(&document, &EditorDocument::PeakWindowsChanged, this, &PeakWindowSetup::ShowPeakWindowSetup);
}

NumberEdit* PeakWindowSetup::AddNumber(const QString& boxName, std::string pattern,
                                       std::function<float(const PeakWindow&)> value, Take take)
{
    auto* box = Named<NumberEdit>(boxName, std::move(pattern));
    numbers.push_back({box, std::move(value)});
    WhenLeft(box, [this, box, take] {
        document.EditPeakWindow([&](PeakWindow& window) {
            if (!take(window, box->Value()))
                user.Beep();
        });
    });
    return box;
}

void PeakWindowSetup::WhenLeft(QLineEdit* box, const std::function<void()>& store)
{
    const auto storeIfTyped = [box, store] {
        if (box->isModified())
            store();
    };
    connect(box, &QLineEdit::editingFinished, this, storeIfTyped);
    connect(&document, &EditorDocument::FieldsWanted, this, storeIfTyped);
}

void PeakWindowSetup::ConnectChoices()
{
    // The mouse wheel changes a list without taking the focus, so a box may still hold an entry.
    const auto edit = [this](const EditorDocument::Change<PeakWindow>& change) {
        document.TakeFields();
        document.EditPeakWindow(change);
    };
    WhenLeft(name, [this] {
        document.EditPeakWindow([this](PeakWindow& window) { window.Name = Trim(name->text()).toStdString(); });
    });
    connect(dataSource, &QComboBox::activated, this, [edit](int row) {
        edit([row](PeakWindow& window) { window.DataSource = static_cast<std::int16_t>(row); });
    });
    connect(excess, &QButtonGroup::idToggled, this, [this, edit](int id, bool chosen) {
        const bool toWaste = id == ToWaste;
        if (chosen && toWaste != document.ShownPeakWindow().ExcessiveFractions)
            edit([toWaste](PeakWindow& window) { window.ExcessiveFractions = toWaste; });
    });
    connect(endsSampling, &QCheckBox::clicked, this,
            [edit](bool on) { edit([on](PeakWindow& window) { window.EndSamplingAtWindowEnd = on; }); });
}

void PeakWindowSetup::ShowPeakWindowSetup()
{
    const PeakWindow& window = document.ShownPeakWindow();
    name->setText(ToQString(window.Name));
    for (const NumberField& number : numbers)
        number.Box->SetValue(number.Value(window));
    dataSource->setCurrentIndex(window.DataSource);
    ChooseOption(*excess, window.ExcessiveFractions ? ToWaste : ToCurrent);
    endsSampling->setChecked(window.EndSamplingAtWindowEnd);
}

} // namespace dv::editor

#include "editor/ui/DecayFields.h"

namespace dv::editor {
namespace {

/// The stored mask has no room for more.
constexpr int DecayChannels = 16;

std::string HalfLifePattern(formats::HalfLifeUnit unit)
{
    switch (unit) {
    case formats::HalfLifeUnit::Seconds: return "0";
    case formats::HalfLifeUnit::Hours: return "0.000";
    case formats::HalfLifeUnit::Years: return "0.00000";
    default: return "0.00";
    }
}

} // namespace

DecayFields::DecayFields(EditorDocument& document)
    : table(document.Current().Quantification), fields(document, table, &EditorDocument::EditQuantification)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->addLayout(BuildTimes());
    row->addStretch();
    row->addLayout(BuildChannels(document));
}

NumberEdit* DecayFields::MakeNumber(const QString& name, float Table::*field, std::function<std::string()> pattern)
{
    auto* box = Named<NumberEdit>(name);
    fields.Show(box, field, [box, pattern](float stored) {
        box->SetPattern(pattern());
        box->SetValue(stored);
    });
    connect(box, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { fields.Store(field, ParseNumber(text)); });
    return box;
}

QLayout* DecayFields::BuildTimes()
{
    QComboBox* unit = MakeList("cboDimension", {"sec", "min", "h", "a"}, 3);
    fields.Show(unit, &Table::HalfLifeUnit, [unit](auto stored) { unit->setCurrentIndex(static_cast<int>(stored)); });
    connect(unit, &QComboBox::activated, this, [this](int row) { fields.Store(&Table::HalfLifeUnit, row); });
    const auto tenths = [] { return "0.0"; };

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Halflifetime"), 0, 0);
    grid->addWidget(MakeNumber("txtHalftime", &Table::HalfLife, [this] { return HalfLifePattern(table.HalfLifeUnit); }),
                    0, 1);
    grid->addWidget(unit, 0, 3);
    grid->addWidget(new QLabel("Referencearea [min]"), 1, 0);
    grid->addWidget(MakeNumber("txtRTime(1)", &Table::ReferenceAreaStart, tenths), 1, 1);
    grid->addWidget(new QLabel("-"), 1, 2);
    grid->addWidget(MakeNumber("txtRTime(2)", &Table::ReferenceAreaEnd, tenths), 1, 3);
    return grid;
}

QLayout* DecayFields::BuildChannels(EditorDocument& document)
{
    const QStringList noCaptions(DecayChannels);
    QButtonGroup* start = fields.Choice(MakeOptions("Startopt", noCaptions, *this, 1), &Table::StartChannel);
    QButtonGroup* product = fields.Choice(MakeOptions("Prodopt", noCaptions, *this, 1), &Table::ProductChannel);

    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    for (int row = 1; const char* caption : {"Channels", "Startactivity", "Productactivity  "})
        grid->addWidget(new QLabel(caption), row++, 0);
    for (int channel = 1; channel <= DecayChannels; ++channel) {
        auto* corrected = Named<QCheckBox>(Indexed("chkChannel", channel));
        KeepFilled(document, corrected,
                   [this, corrected, channel] { corrected->setChecked(table.DecayChannels().Contains(channel)); });
        connect(corrected, &QCheckBox::clicked, this, [&document, channel](bool on) {
            document.EditQuantification([channel, on](Table& changed) {
                method::ChannelSet channels = changed.DecayChannels();
                channels.Set(channel, on);
                changed.SetDecayChannels(channels);
            });
        });

        const QList<QWidget*> column{new QLabel(QString::number(channel)), corrected, start->button(channel),
                                     product->button(channel)};
        for (int row = 0; QWidget * control : column) {
            control->setAccessibleName("Channel " + QString::number(channel));
            grid->addWidget(control, row++, channel, Qt::AlignCenter);
        }
        grid->setColumnMinimumWidth(channel, fontMetrics().horizontalAdvance("16") + 5);
    }
    return grid;
}

} // namespace dv::editor

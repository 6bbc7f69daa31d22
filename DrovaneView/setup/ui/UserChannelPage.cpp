#include "setup/ui/UserChannelPage.h"

#include "setup/SetupLists.h"

namespace dv::setup {
namespace {

constexpr int NoOperation = 0;

} // namespace

UserChannelPage::UserChannelPage(Configuration& config)
    : config(config), equalsX(MakeHeading("   =   X")), channelName(MakeHeading({}))
{
    equalsX->setObjectName("LabelX");
    channelName->setObjectName("lblUserDefinedName");
    channelName->setTextFormat(Qt::PlainText);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(10);
    columns->addLayout(MakeColumn({MakeExpression()}), 3);
    columns->addLayout(MakeColumn({MakePolynomial()}), 2);
    SetContent(*this, columns);
}

QWidget* UserChannelPage::MakeExpression()
{
    expression = new QGridLayout;
    expression->setColumnStretch(1, 1);
    for (int k = 1; k <= SourceCount; ++k) {
        sources[k] = new ChoiceBox(Indexed("cboUserChannel", k));
        expression->addWidget(sources[k], k - 1, 1);
        if (k == SourceCount)
            break;
        operations[k] = new ChoiceBox(Indexed("cboUserChannelOperation", k), {"noop", "   +", "   -", "   *", "   /"});
        operations[k]->OnChosen([this, k](int operation) {
            if (operation == NoOperation)
                ClearAfter(k);
            ShowExpressionEnd();
        });
        expression->addWidget(operations[k], k, 0);
    }
    expression->addWidget(equalsX, 0, 2);
    return MakeCard("Expression", expression);
}

QWidget* UserChannelPage::MakePolynomial()
{
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    int k = 0;
    for (const char* term : {"", "*   X", "*   X ²", "*   1/ X"}) {
        grid->addWidget(new QLabel(k > 0 ? "+" : ""), k, 0);
        grid->addWidget(new QLabel(term), k, 2);
        ++k;
        coefficients[k] = Named<NumberEdit>(Indexed("txtUserFactor", k), CoefficientPattern);
        grid->addWidget(coefficients[k], k - 1, 1);
    }
    grid->addWidget(new QLabel("="), k, 0);
    grid->addWidget(channelName, k, 1, 1, 2);
    grid->setRowMinimumHeight(k, 30);
    return MakeCard("Polynomial", grid);
}

void UserChannelPage::ClearAfter(int operation)
{
    for (int k = operation + 1; k <= SourceCount; ++k) {
        sources[k]->Select(0);
        if (k < SourceCount)
            operations[k]->Select(NoOperation);
    }
}

void UserChannelPage::ShowExpressionEnd()
{
    int lastSource = 1;
    while (lastSource < SourceCount && operations[lastSource]->Value() > NoOperation)
        ++lastSource;
    for (int k = 1; k <= SourceCount; ++k) {
        sources[k]->setEnabled(k <= lastSource);
        if (k < SourceCount)
            operations[k]->setEnabled(k <= lastSource);
    }
    expression->removeWidget(equalsX);
    expression->addWidget(equalsX, lastSource - 1, 2);
}

void UserChannelPage::Fill()
{
    const UserChannelDefinition& channel = config.UserChannel;
    RefreshLists();
    for (int k = 1; k <= SourceCount; ++k)
        sources[k]->Select(channel.Sources[k]);
    for (int k = 1; k < SourceCount; ++k)
        operations[k]->Select(static_cast<int>(channel.Operations[k]));
    for (int k = 1; k <= CoefficientCount; ++k)
        coefficients[k]->SetValue(channel.Coefficients[k]);
    ShowExpressionEnd();
}

void UserChannelPage::CopyBack()
{
    UserChannelDefinition& channel = config.UserChannel;
    for (int k = 1; k <= SourceCount; ++k)
        channel.Sources[k] = sources[k]->Value();
    for (int k = 1; k < SourceCount; ++k)
        channel.Operations[k] = static_cast<UserChannelDefinition::Operation>(operations[k]->Value());
    for (int k = 1; k <= CoefficientCount; ++k)
        TakeEdited(*coefficients[k], channel.Coefficients[k]);
}

void UserChannelPage::RefreshLists()
{
    QStringList entries;
    for (int source = 0; source < UserChannelSourceCount; ++source)
        entries += ' ' + SourceName(config, source);
    for (int k = 1; k <= SourceCount; ++k)
        sources[k]->SetEntries(entries);
    channelName->setText(config.ChannelTable[UserChannelNumber].Name);
}

} // namespace dv::setup

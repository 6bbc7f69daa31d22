#include "setup/ui/ValidationPage.h"

#include "common/ui/Look.h"

namespace dv::setup {
namespace {

enum Option { ValidateOption, UnvalidateOption };

QPushButton* MakeOption(Option option, const QString& caption, const QString& icon)
{
    auto* button = Named<QPushButton>(Indexed("oValidate", option), Icon(icon), caption);
    button->setCheckable(true);
    button->setIconSize({22, 22});
    button->setMinimumSize(160, 42);
    return button;
}

QWidget* MakeNoAdminNote()
{
    auto* picture = new QLabel;
    picture->setPixmap(Icon("keylock").pixmap(22));
    auto* note = Named<QWidget>("noAdmin");
    SetContent(*note, MakeRow({picture, new QLabel("This needs the right \"User Administration\".")}));
    return note;
}

} // namespace

ValidationPage::ValidationPage(SetupSession& session, const ConfigurationStore& store,
                               const security::Administration& administration, Operator& user)
    : session(session), store(store), administration(administration), user(user), state(MakeHeading({})),
      noAdmin(MakeNoAdminNote())
{
    options.addButton(MakeOption(ValidateOption, "Validate", "object-locked"), ValidateOption);
    options.addButton(MakeOption(UnvalidateOption, "Unvalidate", "object-unlocked"), UnvalidateOption);
    auto* text = new QLabel("Restricted to admin and users with special rights. Once setup is validated, no more "
                            "changes to the configuration are possible. You will have to unvalidate before you are "
                            "able to safe changes in the configuration!");
    text->setWordWrap(true);
    auto* column = new QVBoxLayout;
    column->setSpacing(14);
    column->addWidget(text);
    column->addWidget(state);
    column->addLayout(MakeRow({options.button(ValidateOption), options.button(UnvalidateOption)}));
    column->addWidget(noAdmin);
    SetContent(*this, MakeColumn({MakeCard("Validation of System and Setup", column)}));

    connect(&options, &QButtonGroup::idClicked, this, [this](int option) {
        if ((option == ValidateOption) != this->store.Validated())
            option == ValidateOption ? AskToValidate() : Unvalidate();
    });
    connect(&store, &ConfigurationStore::ValidatedChanged, this, &ValidationPage::Fill);
    connect(&administration, &security::Administration::UsersChanged, this, &ValidationPage::Fill);
}

void ValidationPage::Fill()
{
    options.button(store.Validated() ? ValidateOption : UnvalidateOption)->setChecked(true);
    state->setText(store.Validated() ? "The configuration is validated." : "The configuration is not validated.");
    for (QAbstractButton* option : options.buttons())
        option->setEnabled(IsPermitted());
    noAdmin->setVisible(!IsPermitted());
}

bool ValidationPage::IsPermitted() const
{
    return administration.Holds(security::Authority::UserAdministration);
}

void ValidationPage::AskToValidate()
{
    user.Ask({"System Validation -  Configuration is saved and can not be changed later!"}, Buttons::OkCancel, this,
             [this](Answer answer) {
                 if (IsPermitted() && window()->isVisible())
                     answer == Answer::Yes ? Validate() : Unvalidate();
                 Fill();
             });
}

void ValidationPage::Validate()
{
    // An attempt that failed may have left half a snapshot behind.
    if (!session.Validate() && !store.Validated())
        session.Unvalidate();
}

void ValidationPage::Unvalidate()
{
    const bool done = session.Unvalidate();
    Fill();
    if (!done && store.Validated())
        AskToValidate();
}

} // namespace dv::setup

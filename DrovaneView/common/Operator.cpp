#include "common/Operator.h"

namespace dv {

void Operator::Confirm(const Message& question, QObject* context, std::function<void()> yes)
{
    Ask(question, Buttons::YesNo, context, [yes = std::move(yes)](Answer answer) {
        if (answer == Answer::Yes)
            yes();
    });
}

void Operator::ChooseFile(const FileRequest& request, QObject* context, std::function<void(QString)> chosen)
{
    ChooseFiles(request, context, [chosen = std::move(chosen)](const QStringList& paths) {
        if (!paths.isEmpty())
            chosen(paths.first());
    });
}

} // namespace dv

#include "support/ScriptedOperator.h"

#include <gtest/gtest.h>

namespace dv::test {
namespace {

template <class... Reply>
std::function<void(Reply...)> Guarded(QObject* context, std::function<void(Reply...)> then)
{
    return [bound = context != nullptr, alive = QPointer(context), then = std::move(then)](Reply... reply) {
        if (then && (!bound || alive))
            then(std::move(reply)...);
    };
}

template <class Continuation, class... Reply>
void AnswerNewest(std::vector<Continuation>& open, const Reply&... reply)
{
    ASSERT_FALSE(open.empty()) << "no such dialog is open";
    const Continuation then = std::move(open.back());
    open.pop_back();
    then(reply...);
}

} // namespace

void ScriptedOperator::Notify(const Message& message, QObject* context, std::function<void()> closed)
{
    Record(message);
    notices.push_back(Guarded(context, std::move(closed)));
}

void ScriptedOperator::Ask(const Message& question, Buttons, QObject* context, std::function<void(Answer)> then)
{
    Record(question);
    questions.push_back(Guarded(context, std::move(then)));
}

void ScriptedOperator::ShowMessageBox(const BoxRequest& request, QObject* context, std::function<void(BoxReply)> then)
{
    if (!boxes.empty())
        Press(MessageBoxResult::Closed);
    Record({request.Text, request.Icon});
    boxes.push_back(Guarded(context, std::move(then)));
}

void ScriptedOperator::ChooseFiles(const FileRequest& request, QObject* context, std::function<void(QStringList)> then)
{
    FileRequests.push_back(request);
    fileDialogs.push_back(Guarded(context, std::move(then)));
}

void ScriptedOperator::ChooseColour(const QColor&, QObject* context, std::function<void(QColor)> chosen)
{
    colourDialogs.push_back(Guarded(context, std::move(chosen)));
}

void ScriptedOperator::CloseNotices()
{
    while (!notices.empty())
        AnswerNewest(notices);
}

void ScriptedOperator::Reply(Answer answer)
{
    AnswerNewest(questions, answer);
}

void ScriptedOperator::Press(MessageBoxResult button, bool dontAskAgain)
{
    AnswerNewest(boxes, BoxReply{button, dontAskAgain});
}

void ScriptedOperator::Pick(const QStringList& files)
{
    AnswerNewest(fileDialogs, files);
}

void ScriptedOperator::PickColour(const QColor& colour)
{
    AnswerNewest(colourDialogs, colour);
}

void ScriptedOperator::Record(const Message& message)
{
    Texts += message.Text;
    Messages.push_back(message);
}

} // namespace dv::test

#pragma once

#include "common/Operator.h"

#include <QPointer>

#include <vector>

namespace dv::test {

/// Records what the operator is told. Like the real one it never answers at once: a box stays open until the test
/// answers it. Each answer goes to the newest open dialog of its kind, and fails the test when there is none.
class ScriptedOperator final : public Operator {
public:
    using Operator::Notify;
    using Operator::ShowMessageBox;
    void Notify(const Message& message, QObject* context, std::function<void()> closed) override;
    void Ask(const Message& question, Buttons buttons, QObject* context, std::function<void(Answer)> then) override;
    void ShowMessageBox(const BoxRequest& request, QObject* context, std::function<void(BoxReply)> then) override;
    void ChooseFiles(const FileRequest& request, QObject* context, std::function<void(QStringList)> then) override;
    void ChooseColour(const QColor& initial, QObject* context, std::function<void(QColor)> chosen) override;
    void Beep() override { ++Beeps; }
    void PlaySound(const QString& path) override { Sounds += path; }
    void OpenOnDesktop(const QString& path) override { Opened += path; }

    /// Closes every open notice, and those that closing them brings up.
    void CloseNotices();
    void Reply(Answer answer);
    void Press(MessageBoxResult button, bool dontAskAgain = false);
    /// No files cancels the dialog.
    void Pick(const QStringList& files);
    void Pick(const QString& file) { Pick(QStringList{file}); }
    void PickColour(const QColor& colour);

    bool IsAsking() const { return !questions.empty(); }
    QString LastText() const { return Texts.value(Texts.size() - 1); }

    /// Of notices, questions and boxes alike, oldest first.
    QStringList Texts;
    std::vector<Message> Messages;
    std::vector<FileRequest> FileRequests;
    QStringList Sounds;
    QStringList Opened;
    int Beeps = 0;

private:
    void Record(const Message& message);

    std::vector<std::function<void()>> notices;
    std::vector<std::function<void(Answer)>> questions;
    std::vector<std::function<void(BoxReply)>> boxes;
    std::vector<std::function<void(QStringList)>> fileDialogs;
    std::vector<std::function<void(QColor)>> colourDialogs;
};

} // namespace dv::test

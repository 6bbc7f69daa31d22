#pragma once

#include "results/StoredRun.h"

#include <QWidget>

class QLabel;

namespace dv {
class TextTable;
}

namespace dv::security {
class LoginPrompt;
}

namespace dv::results {

class ResultRewriter;

/// The run protocol of the reconstruction window's file, and the place to sign it. Track it as
/// `WindowSlot::RunProtocol`.
class frmProtocol : public QWidget {
public:
    /// `run` is what the reconstruction window has loaded; a signature is added to its protocol too.
    frmProtocol(StoredRun& run, security::LoginPrompt& login, ResultRewriter& rewriter, QWidget* parent = nullptr);

    /// Call it when another file was loaded. The window does so itself when it opens.
    void ShowRunProtocol();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Sign();
    void StoreSignature(const StoredRun& signedRun, const QString& signature);

    StoredRun& run;
    security::LoginPrompt& login;
    ResultRewriter& rewriter;
    QLabel* lblFileName;
    QLabel* lblDate;
    QLabel* lblSample;
    TextTable* lines;
    QAction* signAction;
};

} // namespace dv::results

#pragma once

#include "common/Operator.h"

#include <QDialog>

class QCheckBox;

namespace dv {

/// The program's own message box, which stays above the instrument windows.
class frmMessageBox : public QDialog {
    Q_OBJECT
public:
    frmMessageBox(const BoxRequest& request, QWidget* parent);

    BoxReply Reply() const;

private:
    QCheckBox* dontAskAgain;
    MessageBoxResult pressed = MessageBoxResult::Closed;
};

/// The text with each CR and CR LF as a plain line feed.
QString WithLineFeeds(QString text);

} // namespace dv

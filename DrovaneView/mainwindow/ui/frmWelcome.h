#pragma once

#include <QDialog>

namespace dv::mainwindow {

/// The splash, the about box and the contact window. A click or a key closes it.
class frmWelcome : public QDialog {
    Q_OBJECT
public:
    /// `details` is what the window says besides the versions: the lamp statistics, the maker's address, or nothing.
    frmWelcome(const QString& boardVersionText, const QString& detailsName, const QString& details);

protected:
    void mousePressEvent(QMouseEvent*) override { accept(); }
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace dv::mainwindow

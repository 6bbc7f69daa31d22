#pragma once

#include "run/StartPrompts.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace dv::run {

/// Asks which sample the coming run processes.
class frmSampleId : public QDialog {
public:
    frmSampleId();

    void Clear();
    Sample Entered() const;

private:
    QLineEdit* txtSampleId;
    QPlainTextEdit* txtSampleInformation;
};

/// The sample of the result in the reconstruction view, above all other windows.
class frmSampleInformation : public QDialog {
    Q_OBJECT
public:
    frmSampleInformation();

    /// Also brings the window up.
    void ShowInformation(const QString& sampleId, const QString& additionalInformation);

signals:
    /// The toolbar button that opened it is to be released.
    void Closed();

private:
    QLineEdit* lblSampleID;
    QPlainTextEdit* lblSampleInformation;
};

} // namespace dv::run

#pragma once

#include <QDoubleSpinBox>
#include <QLabel>

#include <functional>

/// What the method's printout tab and the report options have in common.
namespace dv {

class Operator;

/// "updDrawWidth", for the line width of printed curves.
QDoubleSpinBox* MakeDrawWidthBox();

/// Opens the font dialog; of the user's choice only the family counts. `chosen` is not called when it is cancelled.
void ChooseFontFamily(const QString& current, QWidget& parent, std::function<void(QString)> chosen);

/// "picHeaderLogo", as large as a logo.
QLabel* MakeLogoPicture();
/// The logo, or why there is none.
void ShowLogo(QLabel& picture, const QString& path);
/// Tells the user when the file is not a picture of the size that the page header has room for.
bool CheckLogoSize(const QString& path, Operator& user);

} // namespace dv

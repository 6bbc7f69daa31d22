#include "common/ui/NumberEdit.h"

#include "common/Text.h"

#include <QFocusEvent>
#include <QTimer>

namespace dv {

NumberEdit::NumberEdit(std::string pattern, QWidget* parent) : QLineEdit(parent), pattern(std::move(pattern))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void NumberEdit::SetValue(float value)
{
    shownValue = value;
    shownText = FormatInvariant(value, pattern);
    setText(shownText);
}

float NumberEdit::Value() const
{
    return IsEdited() ? ParseNumber(text()) : shownValue;
}

std::optional<float> NumberEdit::CheckedValue() const
{
    bool isNumber = false;
    const float typed = text().replace(',', '.').remove(' ').toFloat(&isNumber);
    return isNumber && std::isfinite(typed) ? std::optional(Value()) : std::nullopt;
}

QSize NumberEdit::sizeHint() const
{
    return {fontMetrics().horizontalAdvance("-000000.00") + 8, QLineEdit::sizeHint().height()};
}

void NumberEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The click that brought the focus is still to come and would drop a selection made now.
    if (event->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

} // namespace dv

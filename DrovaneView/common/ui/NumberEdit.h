#pragma once

#include <QLineEdit>

#include <optional>
#include <string>

namespace dv {

/// A box for one number, typed with "," or ".". Until its text is changed it gives back the exact value that it
/// was given, not the rounded one that it shows.
class NumberEdit : public QLineEdit {
public:
    /// The pattern is FormatInvariant's.
    explicit NumberEdit(std::string pattern = {}, QWidget* parent = nullptr);

    void SetValue(float value);
    void SetPattern(std::string newPattern) { pattern = std::move(newPattern); }
    /// As ParseNumber reads it: 0 for a text that is no number.
    float Value() const;
    /// Nothing unless the whole text is a number.
    std::optional<float> CheckedValue() const;
    /// The text is no longer what SetValue wrote.
    bool IsEdited() const { return text() != shownText; }

    QSize sizeHint() const override;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    std::string pattern;
    QString shownText;
    float shownValue = 0;
};

} // namespace dv

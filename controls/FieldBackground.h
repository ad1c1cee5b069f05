#pragma once

// The background of a control's text field as the window's colour query
// answers it. Qt keeps a colour put into a widget's palette until it is
// taken out again, so a control that took the window's colour while
// disabled would keep it once enabled; this keeps the widget's own palette
// and gives the widget either that or the answered colour, touching the
// palette only when the colour changes.

#include <QColor>
#include <QPalette>
#include <optional>

class QWidget;

class CFieldBackground
{
public:
    // Remembers the widget's own palette, once the control has set it up.
    void Remember(const QWidget& widget);
    const QPalette& OwnPalette() const { return m_ownPalette; }
    // Gives the widget `wanted` as its field and window colour, or its own
    // palette again when nothing is wanted.
    void Apply(QWidget& widget, const std::optional<QColor>& wanted);

private:
    QPalette m_ownPalette;
    std::optional<QColor> m_shown;
    bool m_applied = false;
};

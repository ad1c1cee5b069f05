/*
 * Tints a fresh copy of the remembered palette on each change, so no earlier colour lingers.
 */
#include "controls/FieldBackground.h"

#include <QWidget>

void CFieldBackground::Remember(const QWidget& widget)
{
    m_ownPalette = widget.palette();
    // Lets the next Apply through, even for the colour last shown.
    m_applied = false;
}

void CFieldBackground::Apply(QWidget& widget, const std::optional<QColor>& wanted)
{
    if (m_applied && wanted == m_shown)
        return;
    m_applied = true;
    m_shown = wanted;
    QPalette palette = m_ownPalette;
    if (wanted) {
        palette.setColor(QPalette::Base, *wanted);
        palette.setColor(QPalette::Window, *wanted);
    }
    widget.setPalette(palette);
}

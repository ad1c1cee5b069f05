#pragma once

#include "controls/InterfaceControl.h"
#include "controls/RichStaticInfo.h"
#include "controls/RichStaticPainter.h"

#include <QImage>
#include <QRect>
#include <QString>

// A read-only label that renders rich text over a copy of the window's
// background; a single line that does not fit ends with "...".
//
// The label keeps the picture it shows (CRichStaticPainter renders it) and
// renders it again only when it has a new text, when its rectangle on the
// window changed (its size, or its place: what lies beneath it is another
// part of the window then) or when the window's colour changed.
class CInterfaceRichStaticCtrl : public CInterfaceControl, public CRichStaticDefinition
{
public:
    // Copies a rich label definition and completes it (text colour, default
    // height); false for another kind's record.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override;
    QString GetClassName() const override { return QStringLiteral("STATIC"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // Starts a group; never a tab stop.
    quint32 GetStyle(IControlHost& window) override;
    // Describes the text format from the control's font and the screen's
    // resolution and sets the caption. A label with a help text takes the
    // mouse, so that its tooltip shows; any other lets it through.
    int Initialize() override;
    // The accent colour follows the window's colour, and the picture
    // beneath the label changes with it.
    void OnBaseColorChanged() override;

    // Sets a new text, as setting a window text does: the text is given to
    // the document (rich text when it starts with "{\rtf"), the label keeps
    // its plain text as its text, and repaints.
    void SetText(const QString& text);
    // The plain text of what the label shows.
    const QString& Text() const { return m_text; }
    const CRichStaticPainter& Painter() const { return m_painter; }
    // Whether the label holds a picture it can show without rendering.
    bool HasCachedPicture() const { return !m_cache.isNull(); }

    // Paints the part `updateRect` of the label onto its widget.
    void Paint(QPainter& painter, const QRect& updateRect);

private:
    void DropCache();

    CRichStaticPainter m_painter;
    QString m_text;
    QImage m_cache;
    // The label's rectangle in the window's client area when the picture
    // was rendered.
    QRect m_cachedRect;
};

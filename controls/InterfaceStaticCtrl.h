#pragma once

#include "controls/InterfaceControl.h"
#include "controls/StaticInfo.h"
#include "controls/StaticPainter.h"

#include <QString>

// A label drawn by the system itself, laid out like a text element; it can
// fit its width to its text and move the controls that name it.
class CInterfaceStaticCtrl : public CInterfaceControl, public CStaticDefinition
{
public:
    // Copies a label definition and completes it (text format, default
    // height); false for another kind's record.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override;
    QString GetClassName() const override { return QStringLiteral("STATIC"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // Starts a group; never a tab stop.
    quint32 GetStyle(IControlHost& window) override;
    // A label with a help text takes the mouse, so that its tooltip shows;
    // any other lets the mouse through to the window, as a plain label of
    // the platform does.
    int Initialize() override;

    // The text shown, as setting a window text changes it; repaints.
    void SetText(const QString& text);
    const QString& Text() const { return m_painter.Definition().Caption; }
    // Whether the next paint still fits the width and moves the controls
    // that name this label (only the first paint does).
    bool AdjustsOnNextPaint() const { return m_adjustOnNextPaint; }
    const CStaticPainter& Painter() const { return m_painter; }

    // Paints the part `updateRect` of the label onto its widget.
    void Paint(QPainter& painter, const QRect& updateRect);

private:
    CStaticFallbackFonts FallbackFonts() const;
    // The first paint's width adjustments: the label's own width fitted to
    // its caption, and the left edges of the controls that name it moved by
    // the change of its caption's width.
    void AdjustWidths(QSize client);
    void MoveNamingControls(QSize client);

    CStaticPainter m_painter;
    bool m_adjustOnNextPaint = true;
};

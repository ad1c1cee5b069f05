#pragma once

#include "controls/EditInfo.h"
#include "controls/FieldBackground.h"
#include "controls/InterfaceControl.h"

#include <QColor>
#include <QPalette>
#include <QString>
#include <optional>

// A single- or multi-line text entry box with the custom one-pixel frame:
// a line edit, or a plain text edit when the definition is multi-line. A
// read-only box counts as disabled for its frame and background, and its
// text stays selectable and copyable.
class CInterfaceEditCtrl : public CInterfaceControl, public CEditDefinition
{
public:
    // Copies an edit definition and gives it its default height; false for
    // another kind's record.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override { return m_info; }
    const CEditInfo& Definition() const { return m_info; }
    QString GetClassName() const override { return QStringLiteral("EDIT"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // Starts a group and is a tab stop.
    quint32 GetStyle(IControlHost& window) override;
    // The native border (`HasBorder`) that AdoptFrame turns into the custom frame.
    quint32 GetExStyle(IControlHost& window) override;
    // Sets alignment, echo, read-only state, scroll bars and the default
    // text, then the custom frame in the border colour.
    int Initialize() override;
    // Enabled and not read-only.
    bool IsEnabled() const override;
    // The definition's background colour while enabled, when it has one;
    // otherwise the base answer (the window's colour for a disabled or
    // read-only box whose frame follows the window colour).
    std::optional<CArgb> GetFrameBackgroundColor(bool enabled) override;

    // The text the box holds now.
    QString Text() const;
    bool IsReadOnly() const { return m_info.AccessMode == kAccessReadOnly; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives the box the background the window's colour query answers, or
    // the look of a disabled box while read-only, or its own; only a change
    // touches the palette. It runs as the box paints: the window's colour
    // under a disabled box is known only once the window has painted its
    // new background after a change of the window colour, and enabling or
    // disabling the box must be able to undo an earlier answer.
    void SyncBackground();

    CEditInfo m_info;
    CFieldBackground m_background;
};

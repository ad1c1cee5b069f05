#pragma once

#include "controls/InterfaceControl.h"
#include "controls/RichEditInfo.h"

#include <QString>
#include <optional>

class CEditLineWidget;

// A rich text entry box with the custom one-pixel frame, on Qt's text
// edit. In rich text mode it takes formatted text from the clipboard and
// from drops; otherwise plain text only. A password box is a single-line
// box that hides its characters.
class CInterfaceRichEditCtrl : public CInterfaceControl, public CRichEditDefinition
{
public:
    // Copies a rich edit definition and gives it its default height; false
    // for another kind's record.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override { return m_info; }
    const CRichEditInfo& Definition() const { return m_info; }
    QString GetClassName() const override { return QStringLiteral("RichEdit20W"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // Starts a group and is a tab stop.
    quint32 GetStyle(IControlHost& window) override;
    // The native border (`HasBorder`) that AdoptFrame turns into the custom frame.
    quint32 GetExStyle(IControlHost& window) override;
    // Sets the text mode, background colour, default text, left margin,
    // scroll bars and wrapping, then the custom frame in the border colour.
    int Initialize() override;
    // The background colour when the definition gives one, enabled or not.
    std::optional<CArgb> GetFrameBackgroundColor(bool enabled) override;

    // The text the box holds now, as plain text.
    QString Text() const;
    // The left margin of the text, in pixels.
    int LeftMargin() const { return m_leftMargin; }

private:
    // The password box's settings: hidden characters, alignment, read-only,
    // colour, default text, left margin and the custom frame.
    int InitializePassword(CEditLineWidget& line);

    CRichEditInfo m_info;
    int m_leftMargin = 0;
};

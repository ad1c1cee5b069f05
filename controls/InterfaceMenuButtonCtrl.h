#pragma once

#include "controls/InterfaceControl.h"
#include "controls/MenuButtonInfo.h"
#include "controls/MenuButtonPainter.h"
#include "platform/GraphicsPath.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class CInterfaceMenu;

// A push button that opens a popup menu described in the interface file.
// Its face is painted through OnCustomDraw in the window's accent colour,
// with an arrow glyph that points the way the menu opens; a click shows the
// menu beside, above or below the button, and a chosen entry is reported to
// the window with its command id after the click itself.
class CInterfaceMenuButtonCtrl : public CInterfaceControl, public CMenuButtonDefinition
{
public:
    // Milliseconds of a clock that only moves forward; tests set the time.
    using CClock = std::function<qint64()>;

    // A second click this soon after the menu closed does not reopen it:
    // that click is the one that closed the menu.
    static constexpr qint64 kReopenGuardMs = 250;
    // Heights given to a menu button whose file gives no height.
    static constexpr int kDefaultPixelHeight = 25;
    static constexpr int kDefaultDialogHeight = 15;

    // A menu button always follows the window colour.
    CInterfaceMenuButtonCtrl();
    ~CInterfaceMenuButtonCtrl() override;

    // Copies a menu button definition, gives it a height when it has none
    // and builds its menu; false for another kind's record.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override;
    QString GetClassName() const override { return QStringLiteral("BUTTON"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // Starts a group and is a tab stop.
    quint32 GetStyle(IControlHost& window) override;
    // Builds the outline and sets the button's text.
    int Initialize() override;
    void OnBaseColorChanged() override;
    bool OnCustomDraw(QPainter& painter, const QRect& rect) override;
    // Opens the menu, unless it has just closed or has no entries, after
    // asking the window about the state of each entry, and reports the
    // chosen entry to the window once the click is over.
    void OnClicked() override;

    // 1 while the menu is open, else 0; setting it repaints at once.
    int CheckState() const { return m_checkState; }
    void SetCheckState(int state);
    CInterfaceMenu& Menu() const { return *m_menu; }
    void SetClock(CClock clock) { m_clock = std::move(clock); }
    // The state the next paint shows, read from the widget.
    CMenuButtonPaintState PaintState() const;

private:
    void OnResized();
    // Passes a chosen entry on to the window, as far as it is one of the
    // entries that are reported.
    void ReportCommand(int commandId);

    CMenuButtonInfo m_info;
    int m_checkState = 0;
    CGraphicsPath m_outline;
    // When the menu last closed; nothing before it first closed.
    std::optional<qint64> m_closeTime;
    std::unique_ptr<CInterfaceMenu> m_menu;
    CClock m_clock;
};

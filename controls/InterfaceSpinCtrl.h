#pragma once

#include "controls/InterfaceControl.h"
#include "controls/SpinInfo.h"

class CSpinWidget;

// An up-down control over a range of whole numbers: two arrow buttons, side
// by side unless `Orientation` is "Vertical", without a field of its own.
// The up (or right) button moves the position towards the maximum, the
// other towards the minimum; with `AllowWrap` the position continues at the
// other end of the range. A spin needs a `Height`: without one it is
// refused and the window leaves it out.
class CInterfaceSpinCtrl : public CInterfaceControl, public CSpinDefinition
{
public:
    // The spin's own style bits, with the values of the interface files'
    // home platform.
    static constexpr quint32 kStyleWrap = 0x0001u;
    static constexpr quint32 kStyleHorizontal = 0x0040u;

    // Copies a spin definition; false for another kind's record and for a
    // spin without `Height`.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override { return m_info; }
    QString GetClassName() const override { return QStringLiteral("msctls_updown32"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // A tab stop that starts a group, side by side and wrapping as defined.
    quint32 GetStyle(IControlHost& window) override;
    // Sets the orientation, the wrapping and the range.
    int Initialize() override;

    CSpinWidget* Spin() const;

private:
    CSpinInfo m_info;
    quint32 m_style = 0;
};

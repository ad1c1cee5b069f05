#pragma once

// A small control kind for tests of the control base and of the window's
// handling of controls: it makes a line edit (a widget with a native frame
// to adopt) and keeps a definition record of any kind, so that routing by
// kind can be tested before every kind has its own live class.

#include "controls/InterfaceControl.h"

#include <QLineEdit>
#include <QPainter>
#include <functional>
#include <memory>
#include <type_traits>

template <typename TInfo = CInterfaceControl::CControlInfo>
class CTestControl : public CInterfaceControl
{
public:
    bool SetDefinition(const CControlInfo& info) override
    {
        if constexpr (std::is_same_v<TInfo, CControlInfo>) {
            m_info = info;
        } else {
            if (info.Kind != TInfo::kKind)
                return false;
            m_info = static_cast<const TInfo&>(info);
        }
        return true;
    }
    CControlInfo& GetInfo() override { return m_info; }
    QString GetClassName() const override { return QStringLiteral("TestControl"); }
    QWidget* CreateWidget(QWidget* parent) override { return new QLineEdit(parent); }
    quint32 GetStyle(IControlHost&) override { return Style; }
    quint32 GetExStyle(IControlHost&) override { return ExStyle; }
    int Initialize() override
    {
        if (OnInitialize)
            OnInitialize(*this);
        return InitializeResult;
    }
    bool OnCustomDraw(QPainter& painter, const QRect& rect) override
    {
        ++CustomDraws;
        return CustomDrawFills ? (painter.fillRect(rect, Qt::magenta), true) : false;
    }
    void OnClicked() override { ++Clicks; }

    quint32 Style = kStyleTabStop;
    quint32 ExStyle = 0;
    int InitializeResult = 0;
    std::function<void(CInterfaceControl&)> OnInitialize;
    bool CustomDrawFills = false;
    int CustomDraws = 0;
    int Clicks = 0;

private:
    TInfo m_info;
};

// A test control with its definition: pixels, in client coordinates unless
// the content origin should apply.
template <typename TInfo = CInterfaceControl::CControlInfo>
std::shared_ptr<CTestControl<TInfo>> MakeTestControl(const QString& id, const CPlacement& placement,
                                                     int numericId = 8030)
{
    TInfo info;
    info.Id = id;
    info.NumericId = numericId;
    info.Placement = placement;
    auto control = std::make_shared<CTestControl<TInfo>>();
    control->SetDefinition(info);
    return control;
}

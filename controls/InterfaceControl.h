#pragma once

// The base of every native control of an interface window and its common
// definition record.

#include "loader/Colors.h"
#include "loader/Placement.h"

#include <QJsonObject>
#include <QString>
#include <memory>

class CInterfaceControl
{
public:
    // The common definition record; polymorphic so that its kind can be
    // tested at run time.
    struct CControlInfo : CColorDefinition
    {
        CControlInfo() { Placement.Right = 0; }
        CControlInfo(const CControlInfo&) = default;
        CControlInfo& operator=(const CControlInfo&) = default;
        virtual ~CControlInfo() = default;

        // Adds the kind's own fields to a description of the record.
        virtual void DescribeKind(QJsonObject& /*out*/) const {}

        QString Id;
        // The native control identifier, assigned while the window is read.
        int NumericId = 0;
        bool Enabled = true;
        // `Id` of the static control to the left (from `TranslationAdjust`).
        QString StaticCtrlIDLeft;
        // The tooltip text, from `Help`.
        QString HelpText;
        // Rectangle, pixel flags, anchors and `Visible`; right defaults to 0.
        CPlacement Placement;
        // Set by the window engine for controls it places itself.
        bool KeepWindowOrigin = false;
        // `Origins` `Width` / `Height` "Reverse".
        bool WidthFromRightEdge = false;
        bool HeightFromBottomEdge = false;
        bool DwmAnimations = true;
    };

    virtual ~CInterfaceControl() = default;
};

using CControlInfoPtr = std::shared_ptr<CInterfaceControl::CControlInfo>;

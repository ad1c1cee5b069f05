#pragma once

#include "definitions/Colors.h"
#include "definitions/Diagnostic.h"
#include "definitions/ItemKinds.h"
#include "definitions/Placement.h"

#include <QJsonObject>
#include <QString>
#include <memory>

// The common definition record of every control. It carries its kind, so
// that code that needs the kind asks the record instead of testing its
// type. Kinds derive their own records from CControlInfoOf; the records
// hold no widgets.
struct CControlInfo : CColorDefinition
{
    // A record of no kind (EControlKind::Count) is only made by code that
    // handles controls of any kind, such as tests of the control base.
    CControlInfo() : CControlInfo(EControlKind::Count) {}
    explicit CControlInfo(EControlKind kind) : Kind(kind) { Placement.Right = 0; }
    CControlInfo(const CControlInfo&) = default;
    CControlInfo& operator=(const CControlInfo&) = default;
    virtual ~CControlInfo() = default;

    // Adds the kind's own fields to a description of the record.
    virtual void DescribeKind(QJsonObject& /*out*/) const {}

    // The kind whose factory made the record.
    EControlKind Kind;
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
    // Where the control is defined in its file.
    CSourcePlace Source;
    // The reader has told the author that a window will leave the control
    // out (a kind that needs a height and has none, for example), so the
    // window does not say it again.
    bool LeftOutReported = false;
};

// The base of a kind's record: it names the kind once, for the constructor
// and for the kind table's reader, which checks a record's kind before it
// reads into it.
template <EControlKind TKind>
struct CControlInfoOf : CControlInfo
{
    static constexpr EControlKind kKind = TKind;
    CControlInfoOf() : CControlInfo(TKind) {}
};

using CControlInfoPtr = std::shared_ptr<CControlInfo>;

#pragma once

#include "definitions/ControlInfo.h"

class IDefinitionReader;
class CXmlNode;

// A track bar over a range, whose tick marks the control draws itself.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceSliderCtrl takes these names from it.
struct CSliderDefinition
{
    enum EOrientation : int
    {
        kHorizontal = 0,
        kVertical = 1,
    };
    // On a vertical slider "Top" puts the marks on the left and "Bottom" on the right.
    enum ETickMarks : int
    {
        kTicksNone = 0,
        kTicksTop = 1,
        kTicksBottom = 2,
    };

    struct CSliderInfo : CControlInfoOf<EControlKind::Slider>
    {
        void DescribeKind(QJsonObject& out) const override;

        int Orientation = kHorizontal;
        int TickMarks = kTicksBottom;
        // Distance between tick marks in percent of the range; 0 means no
        // automatic tick marks.
        quint32 AutoTicks = 25;
        bool EnableSelRange = false;
        qint32 Minimum = 0;
        qint32 Maximum = 100;
    };

    // Reads the slider's own children of a `Control` node. Always succeeds.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CSliderInfo& info);
};

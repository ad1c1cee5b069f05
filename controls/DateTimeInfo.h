#pragma once

#include "definitions/ControlInfo.h"

class IDefinitionReader;
class CXmlNode;

// A date and time picker with the custom one-pixel frame.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceDateTimeCtrl takes these names from it.
struct CDateTimeDefinition
{
    enum EFormat : int
    {
        kFormatCustom = 0,
        kFormatShortDate = 1,
        kFormatLongDate = 2,
        kFormatTime = 3,
        kFormatDateTime = 4,
    };

    struct CDateTimeInfo : CControlInfoOf<EControlKind::DateTime>
    {
        void DescribeKind(QJsonObject& out) const override;

        bool AllowCalendar = true;
        bool ShowNone = false;
        // `Format`/`Predefined`, or kFormatCustom when `Format`/`Custom` was given.
        int Format = kFormatShortDate;
        // In the platform picker's format letters, after translation and
        // escape processing; see TranslatePickerFormat.
        QString CustomFormat;
        // ARGB; 0 means the frame takes the accent colour.
        CArgb BorderColor;
    };

    // The height of a picker whose file gives none: in dialog units, or in
    // pixels when its size is given in pixels. The pixel height is that of
    // the platform's themed pickers, one pixel more than the classic ones,
    // since the pickers this tool stands in for are the themed ones.
    static constexpr int kDefaultHeightUnits = 14;
    static constexpr int kDefaultHeightPixels = 22;

    // Reads the picker's own children of a `Control` node, whose common
    // fields are already read. Always true: what cannot be read keeps its
    // default, with a diagnostic, and a custom format that the picker can
    // only approximate is reported.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CDateTimeInfo& info);
    // Gives a picker without a height the default one.
    static void CompleteDefinition(CDateTimeInfo& info);
};

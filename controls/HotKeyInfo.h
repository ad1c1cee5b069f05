#pragma once

#include "definitions/ControlInfo.h"

class IDefinitionReader;
class CXmlNode;

// A key-combination entry box with the custom one-pixel frame.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceHotKeyCtrl takes these names from it.
struct CHotKeyDefinition
{
    struct CHotKeyInfo : CControlInfoOf<EControlKind::HotKey>
    {
        void DescribeKind(QJsonObject& out) const override;

        bool HasBorder = true;
        // ARGB; 0 means the frame takes the accent colour.
        CArgb BorderColor;
    };

    // The height of a box whose file gives none: in dialog units, or in
    // pixels when its size is given in pixels.
    static constexpr int kDefaultHeightUnits = 13;
    static constexpr int kDefaultHeightPixels = 21;

    // Reads the box's own children of a `Control` node, whose common fields
    // are already read. Always true: what cannot be read keeps its default,
    // with a diagnostic.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CHotKeyInfo& info);
    // Gives a box without a height the default one.
    static void CompleteDefinition(CHotKeyInfo& info);
};

#pragma once

#include "definitions/ControlInfo.h"

#include <QString>

class IDefinitionReader;
class CXmlNode;

// An embedded page view that always opens the blank page.
// The definition: vocabulary, record and reader, without widgets. The
// live control CInterfaceBrowserCtrl takes these names from it.
struct CBrowserDefinition
{
    // The only page a browser ever shows.
    static inline const QString kBlankAddress = QStringLiteral("about:blank");
    // The border colour of a definition that gives none (ARGB).
    static constexpr CArgb kDefaultBorderColor{0xFFADACA4u};

    struct CBrowserInfo : CControlInfoOf<EControlKind::Browser>
    {
        void DescribeKind(QJsonObject& out) const override;

        bool HasBorder = true;
        // Not read from the file.
        QString StartAddress = kBlankAddress;
        // ARGB; 0 is replaced by FFADACA4 when the live control takes its copy.
        CArgb BorderColor;
        bool AllowFindText = true;
        bool AllowPrint = true;
    };

    // Reads the browser's own children of a `Control` node, whose common
    // fields are already read. The start address is never read: a file
    // cannot send the page anywhere. Always true; a browser without a
    // height is reported here, since the window will leave it out.
    static bool ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CBrowserInfo& info);
    // Completes the live control's copy: false when it has no bottom (no
    // `Height`), which a browser has no default for; otherwise a missing
    // border colour becomes the default grey and an empty start address
    // the blank page.
    static bool CompleteDefinition(CBrowserInfo& info);
    static bool HasHeight(const CBrowserInfo& info) { return info.Placement.Bottom != -1; }
};

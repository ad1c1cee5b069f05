#pragma once

// What the tester's inspector says about the item under the pointer of a
// live window: which element, group or control is drawn there, where it
// sits in pixels and dialog units, how it is anchored and where the file
// defines it.

#include "definitions/Diagnostic.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

class CDialogUnits;
class CInterfaceWindow;

struct CInspectedItem
{
    QString Id;
    // The type name an author writes ("ButtonControl", "TextElement"), or
    // "ElementGroup".
    QString Kind;
    // The `Id` of the group an element belongs to; empty for other items.
    QString Group;
    // Where the item is drawn, in the window's client coordinates.
    QRect Rect;
    int HorizontalAnchor = 0;
    int VerticalAnchor = 0;
    CSourcePlace Source;
};

// The topmost item drawn at `clientPoint`: a control before the element
// groups (the last drawn first, a member before its group) before the
// window's elements (the last drawn first). Hidden items are passed over.
// Nothing when only the window itself is there.
std::optional<CInspectedItem> InspectItemAt(const CInterfaceWindow& window, QPoint clientPoint);

// The inspector's text for an item, one fact per line: its `Id`, kind,
// rectangle from the content area's corner in pixels and in dialog units,
// its anchors and the place of its definition.
QString InspectionText(const CInspectedItem& item, const CDialogUnits& units, QPoint contentOrigin);

#pragma once

// What the custom looks of push buttons, check boxes and radios share: a
// custom look is made of drawn elements kept in lists (a base list and lists
// chosen by the control's state). These helpers read such lists and the
// look's common settings, make the window's own copies of the elements and
// attach them, and place the look's focus rectangle. They hold no widgets.

#include "definitions/ControlInfo.h"
#include "definitions/Placement.h"
#include "elements/InterfaceElement.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

class IDefinitionReader;
class IElementHost;
class CXmlNode;

using CLookElementList = std::vector<CInterfaceElementPtr>;

// Reads "DwmAnimations" of an "Attributes" element: "Allow" or "Disallow"
// (ignoring case) sets the record's flag and records in `given` that the
// file chose; other words change nothing.
void ReadDwmAnimations(const CXmlNode& attributes, CControlInfo& info, bool& given);

// Starts a custom look on the record: false, with a diagnostic naming the
// `kindName` ("button", "check box" ...), when the control is stretched by
// its anchors, because the elements are laid out once for the control's
// defined size. Otherwise animations are switched off unless the file chose
// them explicitly before.
bool BeginCustomLook(const IDefinitionReader& reader, const CXmlNode& look, CControlInfo& info,
                     bool animationsGiven, const char* kindName);

// Reads "FocusRect" ("Left", "Top", "Right", "Bottom"); insets not given
// keep their value.
void ReadFocusRect(const CXmlNode& focusRect, CFrameInsets& insets);

// Appends the "Element" children of one list element of a custom look to
// `out`, each marked relative to the control's client area. Elements the
// element reader rejects are skipped. False, with a diagnostic, when an id
// is used twice within this one list element.
bool ReadLookList(const IDefinitionReader& reader, const CXmlNode& list, CLookElementList& out);

// Replaces every element of the lists by the window's own clone, so that no
// two controls share element objects and each carries the colours computed
// from this window's base colour.
void CloneLookElements(IElementHost& window, const std::vector<CLookElementList*>& lists);

// Attaches the elements of a custom look to the window, in list order. Text
// elements with a text underline their mnemonics as the window's keyboard
// cues say; the text of the first one becomes `controlText` (left alone when
// there is none). False when an element cannot be attached.
bool AttachLookElements(IElementHost& window, const std::vector<CLookElementList*>& lists, QString& controlText);

// The focus rectangle of a custom look: the client area less the insets.
QRect LookFocusRect(const QSize& client, const CFrameInsets& insets);

/*
 * Reads, copies and attaches the drawn elements that make up a control's custom look.
 * ReadDwmAnimations has to run before BeginCustomLook, which needs to know whether the file chose
 * a setting. ReadLookList then fills the element lists. For a window, CloneLookElements replaces
 * the elements in these lists before AttachLookElements attaches them, so that the attached
 * objects are the window's own.
 */
#include "controls/CustomLook.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/ElementHost.h"
#include "elements/InterfaceTextElmt.h"
#include "platform/XmlDocument.h"

#include <QSet>

#include <algorithm>

void ReadDwmAnimations(const CXmlNode& attributes, CControlInfo& info, bool& given)
{
    QString word;
    if (!ReadElementString(attributes, "DwmAnimations", word))
        return;
    if (word.compare(QLatin1String("Allow"), Qt::CaseInsensitive) == 0) {
        info.DwmAnimations = true;
        given = true;
    } else if (word.compare(QLatin1String("Disallow"), Qt::CaseInsensitive) == 0) {
        info.DwmAnimations = false;
        given = true;
    }
}

bool BeginCustomLook(const IDefinitionReader& reader, const CXmlNode& look, CControlInfo& info,
                     bool animationsGiven, const char* kindName)
{
    // One stretched direction is enough to refuse the look.
    if (info.Placement.HorizontalAnchor == kAnchorBoth || info.Placement.VerticalAnchor == kAnchorBoth) {
        reader.DiagnoseDropped(look, QStringLiteral("A %1 with a custom look cannot be stretched by its anchors")
                                  .arg(QLatin1String(kindName)));
        return false;
    }
    if (!animationsGiven)
        info.DwmAnimations = false;
    return true;
}

void ReadFocusRect(const CXmlNode& focusRect, CFrameInsets& insets)
{
    ReadElementInt(focusRect, "Left", insets.Left);
    ReadElementInt(focusRect, "Top", insets.Top);
    ReadElementInt(focusRect, "Right", insets.Right);
    ReadElementInt(focusRect, "Bottom", insets.Bottom);
}

bool ReadLookList(const IDefinitionReader& reader, const CXmlNode& list, CLookElementList& out)
{
    // A set, so that a long list does not compare each id with all before it.
    QSet<QString> ids;
    for (CXmlNode item = list.FirstChild(); item; item = item.Next()) {
        CInterfaceElementPtr element;
        if (!item.NameIsNoCase("Element") || !reader.ReadElement(item, element))
            continue;
        CInterfaceElement::CElementInfo& elementInfo = element->GetInfo();
        if (ids.contains(elementInfo.Id)) {
            reader.DiagnoseDropped(item, QStringLiteral("The element id \"%1\" is used twice in \"%2\" of a custom look")
                                      .arg(elementInfo.Id, list.Name()));
            // Elements read before the duplicate stay in `out`. The set covers this call only, so
            // two lists may use the same id.
            return false;
        }
        ids.insert(elementInfo.Id);
        // The rectangle is taken relative to the control's client area.
        elementInfo.RelativeToGroup = true;
        out.push_back(std::move(element));
    }
    return true;
}

void CloneLookElements(IElementHost& window, const std::vector<CLookElementList*>& lists)
{
    for (CLookElementList* list : lists) {
        // Assigns through the reference, so the clone replaces the pointer in the caller's own
        // list.
        for (CInterfaceElementPtr& element : *list)
            element = element->CloneForWindow(window);
    }
}

bool AttachLookElements(IElementHost& window, const std::vector<CLookElementList*>& lists, QString& controlText)
{
    bool attached = true;
    bool textTaken = false;
    for (CLookElementList* list : lists) {
        for (CInterfaceElementPtr& element : *list) {
            // The kind is tested before the cast, since only a text element carries a CTextInfo.
            auto* textInfo = element->GetInfo().Kind == EElementKind::Text
                                 ? &static_cast<CInterfaceTextElmt::CTextInfo&>(element->GetInfo())
                                 : nullptr;
            const bool hasText = textInfo != nullptr && !textInfo->Text.isEmpty();
            // The text element asks the window's keyboard cues at each
            // paint whether to underline its mnemonics.
            if (hasText)
                textInfo->ProcessHotkey = true;
            // A failure is remembered but does not end the loop: the remaining elements are still
            // attached, and the control's text is still found.
            if (!element->Attach(window))
                attached = false;
            if (hasText && !textTaken) {
                controlText = textInfo->Text;
                textTaken = true;
            }
        }
    }
    return attached;
}

QRect LookFocusRect(const QSize& client, const CFrameInsets& insets)
{
    const int right = client.width() - insets.Right;
    const int bottom = client.height() - insets.Bottom;
    // QRect takes a width and height, hence the subtractions: a client of 100 by 30 with insets of
    // 3 gives a rectangle at 3, 3 of 94 by 24. Insets larger than the client give a negative size,
    // which QRect treats as invalid.
    return QRect(insets.Left, insets.Top, right - insets.Left, bottom - insets.Top);
}

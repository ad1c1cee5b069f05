/*
 * Turns the children of a rich edit's `Control` node into a CRichEditInfo, completes its placement
 * and writes the record out as JSON fields. ReadDefinition walks the children once in file order,
 * hands `Attributes` to a helper and reads the colours and the default text itself. The limit on
 * the default text waits until the walk has ended. Completion is a separate step, as reading does
 * not touch the placement.
 */
#include "controls/RichEditInfo.h"

#include "controls/EditCommon.h"
#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"
#include "elements/TextStyle.h"

namespace {

using CRichEditInfo = CRichEditDefinition::CRichEditInfo;

void ReadAttributes(const IDefinitionReader& reader, const CXmlNode& attributes, CRichEditInfo& info)
{
    ReadElementBool(attributes, "HasBorder", info.HasBorder);
    ReadElementBool(attributes, "Multiline", info.Multiline);
    // The message needs a value that was read and is true; a file that says false gets none. The
    // field is stored either way.
    if (ReadElementBool(attributes, "NumbersOnly", info.NumbersOnly) && info.NumbersOnly)
        // For the rich edit the style bit of `NumbersOnly` is the one that
        // keeps scroll bars visible: the box takes every character.
        reader.Diagnose(attributes.FirstChildElement("NumbersOnly"),
                        QStringLiteral("NumbersOnly has no effect on a rich edit: it keeps its scroll bars visible"));
    ReadElementBool(attributes, "AcceptFiles", info.AcceptFiles);
    ReadElementBool(attributes, "IsPassword", info.IsPassword);
    ReadElementBool(attributes, "WantReturn", info.WantReturn);
    ReadElementBool(attributes, "HideSelection", info.HideSelection);
    ReadElementBool(attributes, "AlwaysShowScrollBars", info.AlwaysShowScrollBars);
    ReadElementBool(attributes, "HorizontalScroll", info.HorizontalScroll);
    ReadElementBool(attributes, "ReadOnly", info.ReadOnly);
    // The number goes into a copy first, so that the message can quote what the file says before
    // it is corrected: -3 is reported as -3 and stored as 0, while 0 itself passes without a
    // message.
    qint32 leftIdent = info.LeftIdent;
    if (ReadElementInt(attributes, "LeftIdent", leftIdent)) {
        // A margin cannot be negative: the text would start under the
        // frame, out of sight.
        if (leftIdent < 0) {
            reader.Diagnose(attributes.FirstChildElement("LeftIdent"),
                            QStringLiteral("The left indent %1 of the rich edit \"%2\" is below 0; 0 is used")
                                .arg(leftIdent)
                                .arg(info.Id));
            leftIdent = 0;
        }
        info.LeftIdent = leftIdent;
    }
    // Another word keeps the mode.
    int richText = info.RichTextMode ? 1 : 0;
    // The word reader fills an int, so the mode travels as 0 or 1 and turns back into a bool
    // below.
    ReadElementWord(attributes, "TextMode", kRichEditTextModeWords, richText);
    info.RichTextMode = richText != 0;
    // `AllowRTL` is accepted; right-to-left reading is not shown
    // differently, so it is not read.
    ReadElementWord(attributes, "Align", kTextHorizontalWords, info.Align);
}

} // namespace

bool CRichEditDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CRichEditInfo& info)
{
    CXmlNode defaultText;
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            ReadAttributes(reader, child, info);
        } else if (child.NameIsNoCase("BorderColor")) {
            // The first pointer takes the colour as ARGB, the form of the frame's field; the
            // second takes a colour reference, the form of the background's. Null leaves out a
            // form that is not wanted.
            reader.ReadColorEx(info, child, &info.BorderColor, nullptr, nullptr);
        } else if (child.NameIsNoCase("BackgroundColor")) {
            reader.ReadColorEx(info, child, nullptr, &info.BackgroundColor, nullptr);
        } else if (child.NameIsNoCase("DefaultText")) {
            ReadEditDefaultText(reader, child, info.Id, true, info.DefaultText);
            // The node is kept for the step after the loop. When there are several `DefaultText`
            // children, it is the last one.
            defaultText = child;
        }
    }
    // Whether the text is rich text, and so how long it is, depends on the
    // text mode, which may come after it.
    if (defaultText)
        LimitEditDefaultText(reader, defaultText, info.Id, "rich edit", info.RichTextMode, info.DefaultText);
    return true;
}

void CRichEditDefinition::CompleteDefinition(CRichEditInfo& info)
{
    CompleteEditPlacement(info.Placement);
}

// These are the values as they stand in the record, so `LeftIdent` is the corrected margin and
// `Align` is a number rather than the file's word.
void CRichEditDefinition::CRichEditInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Align")] = Align;
    out[QStringLiteral("HasBorder")] = HasBorder;
    out[QStringLiteral("Multiline")] = Multiline;
    out[QStringLiteral("NumbersOnly")] = NumbersOnly;
    out[QStringLiteral("AcceptFiles")] = AcceptFiles;
    out[QStringLiteral("IsPassword")] = IsPassword;
    out[QStringLiteral("ReadOnly")] = ReadOnly;
    out[QStringLiteral("WantReturn")] = WantReturn;
    out[QStringLiteral("DefaultText")] = DefaultText;
    out[QStringLiteral("HideSelection")] = HideSelection;
    out[QStringLiteral("AlwaysShowScrollBars")] = AlwaysShowScrollBars;
    out[QStringLiteral("HorizontalScroll")] = HorizontalScroll;
    out[QStringLiteral("RichTextMode")] = RichTextMode;
    out[QStringLiteral("LeftIdent")] = LeftIdent;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
    out[QStringLiteral("BackgroundColor")] = DescribeColor(BackgroundColor);
}

#include "controls/EditCommon.h"

#include "definitions/DefinitionReader.h"
#include "platform/RtfReader.h"
#include "platform/XmlDocument.h"
#include "platform/Rounding.h"

void CompleteEditPlacement(CPlacement& placement)
{
    if (placement.Bottom != -1)
        return;
    placement.Bottom = ClampToInt(qint64(placement.Top) + (placement.SizeInPixels ? kEditDefaultHeightPixels : kEditDefaultHeightUnits));
}

void ReadEditDefaultText(const IDefinitionReader& reader, const CXmlNode& child, const QString& id, bool mayBeRtf,
                         QString& text)
{
    const QString prefix = QStringLiteral("Edt");
    text.clear();
    if (!reader.TranslateText(text, prefix, id)) {
        text.clear();
        child.Text(text);
    }
    // A rich edit takes a text in rich text format ("{\rtf...") formatted,
    // and that format's own backslash words would be broken by the text
    // escapes ("\rtf1" would start with a carriage return). So only a
    // plain text has its escapes processed.
    if (!(mayBeRtf && IsRtfText(text)))
        reader.ProcessText(text, prefix, id);
}

void LimitEditDefaultText(const IDefinitionReader& reader, const CXmlNode& child, const QString& id,
                          const char* kindName, bool richTextMode, QString& text)
{
    const auto diagnose = [&](qsizetype length, qsizetype shown) {
        reader.Diagnose(child, QStringLiteral("The default text of the %1 \"%2\" has %3 characters; only the first "
                                              "%4 are shown")
                                   .arg(QLatin1String(kindName), id)
                                   .arg(length)
                                   .arg(shown));
    };
    // The limit is one of the box's characters, not of the file's: a rich
    // text's groups (its generator, its pictures) take no room in the box.
    // Such a text is kept whole so that it stays rich text; the box takes
    // in only the first part of its content.
    if (richTextMode && IsRtfText(text)) {
        CRtfText content;
        if (ReadRichEditText(text, content) == ERichTextKind::Rtf) {
            if (content.Length() > kEditMaxDefaultTextLength)
                diagnose(content.Length(), kEditMaxDefaultTextLength);
            return;
        }
    }
    if (text.size() <= kEditMaxDefaultTextLength)
        return;
    qsizetype keep = kEditMaxDefaultTextLength;
    // Half a character would show as a replacement mark.
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    diagnose(text.size(), keep);
    text.truncate(keep);
}

bool IsEditDigits(QStringView text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

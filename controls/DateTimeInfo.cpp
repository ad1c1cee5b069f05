/*
 * Fills a date-time control's record from its XML node and writes the record out as JSON. Children
 * are read in document order, and a format ends up as either a predefined number or custom text in
 * the picker's own letters. Custom text is also run through TranslatePickerFormat, but only to
 * tell the author what will look different; the translated result is dropped and the record keeps
 * the picker letters. The diagnostics name the control by its Id, so the common fields must be
 * read first.
 */
#include "controls/DateTimeInfo.h"

#include "controls/DateTimeFormat.h"
#include "controls/HotKeyDateTimeReading.h"
#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/KindDescription.h"
#include "platform/XmlDocument.h"

namespace {

using CDateTimeInfo = CDateTimeDefinition::CDateTimeInfo;

constexpr CEnumWord kPredefinedWords[] = {
    {"LongDate", CDateTimeDefinition::kFormatLongDate},
    {"ShortDate", CDateTimeDefinition::kFormatShortDate},
    {"Time", CDateTimeDefinition::kFormatTime},
    {"DateTime", CDateTimeDefinition::kFormatDateTime},
};

// Tells the author where the picker shows a custom format otherwise than
// it is written.
void DiagnoseCustomFormat(const IDefinitionReader& reader, const CXmlNode& node, const CDateTimeInfo& info)
{
    const CPickerFormat format = TranslatePickerFormat(info.CustomFormat);
    const QString subject = QStringLiteral("The custom format of the date-time control \"%1\"").arg(info.Id);
    // The length reported is that of the whole format, while the checks below see only the kept
    // part: of 300 characters, a letter at position 280 is never reported as unknown.
    if (format.Truncated)
        reader.Diagnose(node, QStringLiteral("%1 is %2 characters long; only the first %3 are shown")
                                  .arg(subject)
                                  .arg(info.CustomFormat.size())
                                  .arg(kMaxPickerFormatLength));
    if (!format.UnknownLetters.isEmpty())
        reader.Diagnose(node, QStringLiteral("%1 has letters that are no date or time field (%2); they are shown as "
                                             "they are written")
                                  .arg(subject, format.UnknownLetters));
    if (format.UnclosedQuote)
        reader.Diagnose(node, QStringLiteral("%1 opens a quote that it does not close; the text after it is shown "
                                             "as it is written")
                                  .arg(subject));
    // A format that is empty after processing also ends here, with an empty text in the message.
    if (!format.HasField)
        reader.Diagnose(node, QStringLiteral("%1 has no date or time field; the control shows the text \"%2\" whatever "
                                             "its date")
                                  .arg(subject, format.LiteralText));
    // One format can cause several messages: "yQ" gives one for the unknown letter Q and one for
    // the one-digit year.
    for (const QString& approximation : format.Approximations)
        reader.Diagnose(node, QStringLiteral("%1: %2").arg(subject, approximation));
}

void ReadFormat(const IDefinitionReader& reader, const CXmlNode& format, CDateTimeInfo& info)
{
    if (const CXmlNode predefined = format.FirstChildElement("Predefined")) {
        QString word;
        predefined.Text(word);
        if (!MatchEnumWord(word, kPredefinedWords, info.Format))
            reader.Diagnose(predefined, QStringLiteral("The date-time control \"%1\" ignores the format \"%2\": it "
                                                       "knows LongDate, ShortDate, Time and DateTime")
                                            .arg(info.Id, word));
        // A `Predefined` element wins even when its word is unknown, so a `Custom` beside it is
        // not read.
        return;
    }
    if (const CXmlNode custom = format.FirstChildElement("Custom")) {
        info.CustomFormat.clear();
        if (!reader.TranslateText(info.CustomFormat, QStringLiteral("CustomTime"), info.Id))
            custom.Text(info.CustomFormat);
        reader.ProcessText(info.CustomFormat, QStringLiteral("CustomTime"), info.Id);
        info.Format = CDateTimeDefinition::kFormatCustom;
        // This must follow the text processing, since the checks read the final text from the
        // record.
        DiagnoseCustomFormat(reader, custom, info);
    }
}

} // namespace

bool CDateTimeDefinition::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CDateTimeInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes"))
            ReadBoolAttributes(reader, child, info, "date-time control",
                               {{"AllowCalendar", &info.AllowCalendar}, {"ShowNone", &info.ShowNone}});
        else if (child.NameIsNoCase("Format"))
            ReadFormat(reader, child, info);
        else if (child.NameIsNoCase("BorderColor"))
            reader.ReadColorEx(info, child, &info.BorderColor, nullptr, nullptr);
    }
    return true;
}

void CDateTimeDefinition::CompleteDefinition(CDateTimeInfo& info)
{
    CompleteDefaultHeight(info, kDefaultHeightUnits, kDefaultHeightPixels);
}

// `Format` is written as its enum number, so Time appears as 3 and renumbering EFormat would
// change the output. `CustomFormat` is written whichever format is chosen.
void CDateTimeDefinition::CDateTimeInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("AllowCalendar")] = AllowCalendar;
    out[QStringLiteral("ShowNone")] = ShowNone;
    out[QStringLiteral("Format")] = Format;
    out[QStringLiteral("CustomFormat")] = CustomFormat;
    out[QStringLiteral("BorderColor")] = DescribeColor(BorderColor);
}

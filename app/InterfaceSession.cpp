#include "app/InterfaceSession.h"

#include "controls/ControlKinds.h"
#include "controls/InterfaceMenu.h"
#include "loader/InterfaceLoader.h"

const char* const kNoInterfaceLoaded = "No interface is currently loaded";

CLoadOutcome LoadInterfaceFile(CInterfaceLoader& loader, const QString& path, CWindowIndex& index)
{
    CLoadOutcome outcome;
    // Set before the first step, so that both failure returns carry this text and leave Loaded
    // false.
    outcome.StatusText = QString::fromLatin1(kNoInterfaceLoaded);
    if (!loader.LoadFile(path)) {
        const QString error = loader.GetParseErrorText();
        outcome.Message.Text = error.isEmpty()
            ? QStringLiteral("An error occured while loading the XML file.")
            : QStringLiteral("An error occured while loading the XML file.\n\n") + error;
        outcome.Message.Title = QStringLiteral("Parse Error");
        outcome.Message.Icon = EMessageIcon::Warning;
        return outcome;
    }

    CInterfaceFileHeader header;
    // The windows are read only after the header succeeded. The index is not cleared on failure,
    // so callers go by Loaded, not by what the index holds.
    if (!loader.ReadInterfacesHeader(header) || !loader.ReadAllWindows(index)) {
        outcome.Message.Text = QStringLiteral("An error occured while parsing the XML file.");
        outcome.Message.Title = QStringLiteral("Error");
        outcome.Message.Icon = EMessageIcon::Warning;
        return outcome;
    }

    // The name comes from the file and may itself hold "%1": the text is
    // formatted in one step so that nothing is put into the name.
    const QString name = header.Name.isEmpty() ? QStringLiteral("(no name)") : header.Name;
    // Version 0 counts as none and leaves only the name; 1.5 is written as "1.50".
    outcome.StatusText = header.Version == 0.0f
        ? QStringLiteral("Loaded: %1").arg(name)
        : QStringLiteral("Loaded: %1 %2").arg(name, QString::number(double(header.Version), 'f', 2));
    outcome.Loaded = true;
    return outcome;
}

QString WindowListItemText(const QString& id)
{
    return QStringLiteral("ID: %1").arg(id);
}

namespace {

// The kind in words, from its type name: "MenuButtonControl" is "menu button".
// The code editor's type name is cut short ("CodeEditControl"); its words
// say what it is.
QString KindInWords(EControlKind kind)
{
    if (kind == EControlKind::CodeEdit)
        return QStringLiteral("code editor");
    QString type = QLatin1String(ControlKind(kind).TypeName);
    // Cuts seven characters without looking at them, so a type name that gets here must end in
    // "Control".
    type.chop(int(qstrlen("Control")));
    QString words;
    for (const QChar c : type) {
        // Every capital but the first starts a new word, so a run of capitals would be split into
        // single letters.
        if (c.isUpper() && !words.isEmpty())
            words += u' ';
        words += c.toLower();
    }
    return words;
}

} // namespace

QString CommandEventText(const QString& controlId, EControlKind kind, int commandId)
{
    return QStringLiteral("Command %1 from %2 %3").arg(QString::number(commandId), KindInWords(kind), controlId);
}

namespace {

// A parameter of a private message in words: a menu entry's state to fill
// in says which command it is about, anything else is its text.
QString ParameterText(const QVariant& parameter)
{
    if (parameter.metaType() == QMetaType::fromType<CInterfaceMenu::CMenuItemState*>()) {
        if (const auto* state = parameter.value<CInterfaceMenu::CMenuItemState*>())
            return QStringLiteral("state of %1").arg(state->CommandId);
    }
    return parameter.toString();
}

} // namespace

QString MessageEventText(const QString& controlId, EControlKind kind, int message, const QVariant& first,
                         const QVariant& second)
{
    const QString hex = QStringLiteral("0x") + QString::number(message, 16).toUpper();
    return QStringLiteral("Message %1 (%2, %3) from %4 %5")
        .arg(hex, ParameterText(first), ParameterText(second), KindInWords(kind), controlId);
}

#pragma once

// What the edit and the rich edit control share without widgets: the
// default text as the file gives it, the height of an edit whose file
// gives none, and the test of a digits-only text.

#include "definitions/Placement.h"
#include "definitions/ValueReaders.h"

#include <QString>
#include <QStringView>

class IDefinitionReader;
class CXmlNode;

// The height of an edit whose file gives none: in dialog units, or in
// pixels when its size is given in pixels.
inline constexpr int kEditDefaultHeightUnits = 13;
inline constexpr int kEditDefaultHeightPixels = 21;

// The longest default text an edit shows. It is the text limit the
// platform's edit boxes start with (and Qt's line edit's maximum length),
// so a default text never holds more than a user could type; a longer one
// is cut, with a diagnostic, so that a huge text opens at once.
inline constexpr int kEditMaxDefaultTextLength = 32767;

// `TextMode` of the rich edit: "Plain Text" false (0), "Rich Text" true (1).
inline constexpr CEnumWord kRichEditTextModeWords[] = {
    {"Plain Text", 0},
    {"Rich Text", 1},
};

// Gives a bottom edge to a placement that has none.
void CompleteEditPlacement(CPlacement& placement);

// Reads a `DefaultText` child: the translation with the prefix "Edt" and
// the control's `Id`, or the child's text when there is none, with its
// escapes turned into control characters, unless `mayBeRtf` and the text
// starts as rich text ("{\rtf").
void ReadEditDefaultText(const IDefinitionReader& reader, const CXmlNode& child, const QString& id, bool mayBeRtf,
                         QString& text);

// Keeps a default text read from `child` within what a box shows:
// kEditMaxDefaultTextLength characters. A text that the box reads as rich
// text (`richTextMode`, and it reads as RTF) is measured by its content and
// kept whole, for the box to take in only the first part of that content;
// any other text is cut here, never inside a surrogate pair. Either way a
// longer text gets a diagnostic; `kindName` ("edit", "rich edit") names
// the control in it.
void LimitEditDefaultText(const IDefinitionReader& reader, const CXmlNode& child, const QString& id,
                          const char* kindName, bool richTextMode, QString& text);

// Whether every character of the text is a digit 0 to 9; true for an
// empty text.
bool IsEditDigits(QStringView text);

#pragma once

// The faces the program draws with.
//
// Every face name that an interface file, the engine or a control kind uses
// maps to font files that the set-up installs. The program registers those
// files itself and shows the font machinery nothing else, with its own
// hinting and anti-aliasing, so a picture is the same on every machine that
// has the project's packages, whatever other fonts or font settings it has.
// A face that is not in the table is drawn in one fallback face.

#include <QString>
#include <QStringList>
#include <vector>

// One face name as interface files and the engine name it, the family that
// draws it and the files of that family (regular first).
struct CFaceRow
{
    QString Face;
    QString Family;
    QStringList Files;
};

// The table, in the order `tessary-cli fonts` prints it. Faces compare
// ignoring case.
const std::vector<CFaceRow>& FaceTable();

// The table followed by the two fallback rows declared below.
std::vector<CFaceRow> FaceRowsWithFallbacks();

// The family that draws every face the table does not name, and its files.
const CFaceRow& FallbackFace();

// The family that gives the glyphs that no other pinned face has (scripts
// such as Chinese or Japanese), and its files.
const CFaceRow& GlyphFallbackFace();

// How a face name is drawn: the family of its row, or the fallback family
// when the table does not name it (Pinned false).
struct CFaceResolution
{
    QString Family;
    bool Pinned = false;
};
CFaceResolution ResolveFace(const QString& faceName);

// The warning for a face that the table does not name.
QString UnavailableFaceMessage(const QString& faceName);

// Gives the process a font configuration of its own: only the pinned files,
// the rendering settings below, and no user or system font settings. Must
// run before the application object is made, because Qt reads the font
// configuration once when it first needs a font. Repeated calls do
// nothing.
void PinFontConfiguration();

// Registers every file of the table with the application's font database
// and maps each face name onto its family, once per process. Needs the GUI
// application; without one it does nothing and may be called again.
void RegisterFonts();

// A short fingerprint of everything that decides how text is drawn: the
// table, the bytes of its files, the rendering settings and the Tessary and
// Qt versions. Two machines whose fingerprints agree draw the same pixels.
QString FontSetFingerprint();

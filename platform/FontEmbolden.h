#pragma once

// Real bold outlines for a TrueType face whose bold file carries regular
// outlines.
//
// Some bold font files have bold advance widths, weight and embedded bitmaps
// but the outlines of the regular face. Qt draws anti-aliased text from the
// outlines only, so such a face draws regular strokes with bold spacing. This
// module rewrites the outlines of such a file into bold ones and leaves every
// table that text layout reads untouched, so that widths, trimming and
// wrapping stay as they are wherever the advances come from those tables:
// design metrics, and light or no hinting. A face without instructions is
// hinted by FreeType's auto-hinter, which in full hinting fits each advance
// to the hinted outline, so full-hinted advances change with the outlines.

#include <QByteArray>

// Returns a copy of a TrueType font file (the bytes of a .ttf with a `glyf`
// table) whose simple glyphs' outlines are grown by `strength` font units in
// total width and height, with FreeType's emboldening. The growth goes to
// the right and upwards: a glyph's ink starts where it started (so the space
// that its left side bearing gives stays), and its bottom edge stays (so it
// sits on the baseline as before). The instructions stay as they are.
// Glyphs without outlines stay empty. Composite glyphs keep their bytes but
// for the box in their header: the glyphs they are made of get bolder
// themselves, and a part that is mirrored grows to the left, which moves
// the composite's xMin and with it the place a renderer gives the glyph.
//
// Every other table is copied unchanged except `loca` (written in the long
// format), `glyf`, `head` (checkSumAdjustment, bounding box,
// indexToLocFormat) and the table directory; the tables keep their order
// and tags. A digital signature, if the file has one, no longer matches.
//
// Empty when the bytes are not such a font, when anything in it is out of
// range or malformed, when `strength` lies beyond +-32767, or when a grown
// outline no longer fits the format's 16-bit coordinates. The input is
// never read outside its bytes.
QByteArray EmboldenTrueTypeOutlines(const QByteArray& font, int strength);

// The font with its embedded bitmap strikes of `ppem` pixels per em and
// more left out. Strikes are listed by size, so the count of strikes in the
// EBLC header is cut to the leading ones below that size, which moves no
// data (the table's checksum is left to a rewrite such as the one above).
// The font as it is when it has no EBLC table or cannot be read.
QByteArray WithoutBitmapStrikesFrom(QByteArray font, int ppem);

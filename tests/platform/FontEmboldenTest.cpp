// Bold outlines made from a bold file that carries regular ones: text layout
// keeps its advances, the strokes get heavier while the ink starts where it
// started, the result is a well-formed font whose other tables are
// untouched, and a malformed file gives nothing.

#include "platform/FontEmbolden.h"

#include <QFile>
#include <QPainterPath>
#include <QRawFont>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

const QString kTahomaBold = QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf");
const QString kTahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
// The strength the program uses on the 2048-unit face: a fourteenth of the
// em, about one pixel at the dialog size.
constexpr int kBoldStrength = 2048 / 14;

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ---- Reading sfnt files, bounds-checked, for the checks below ----

std::optional<quint32> U32(const QByteArray& bytes, qint64 at)
{
    if (at < 0 || at + 4 > bytes.size())
        return std::nullopt;
    const auto* p = reinterpret_cast<const quint8*>(bytes.constData()) + at;
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

std::optional<quint16> U16(const QByteArray& bytes, qint64 at)
{
    if (at < 0 || at + 2 > bytes.size())
        return std::nullopt;
    const auto* p = reinterpret_cast<const quint8*>(bytes.constData()) + at;
    return quint16(p[0] << 8 | p[1]);
}

qint16 S16(const QByteArray& bytes, qint64 at)
{
    return qint16(U16(bytes, at).value_or(0));
}

quint32 SfntCheckSum(const QByteArray& bytes)
{
    QByteArray padded = bytes;
    while (padded.size() % 4 != 0)
        padded.append('\0');
    quint32 sum = 0;
    for (qsizetype at = 0; at < padded.size(); at += 4)
        sum += *U32(padded, at);
    return sum;
}

struct CTable
{
    QByteArray Tag;
    quint32 CheckSum = 0;
    quint32 Offset = 0;
    quint32 Length = 0;
};

// The table directory, or nothing when it or a table lies outside the file.
std::optional<std::vector<CTable>> Directory(const QByteArray& font)
{
    const auto count = U16(font, 4);
    if (!count || 12 + qint64(*count) * 16 > font.size())
        return std::nullopt;
    std::vector<CTable> tables;
    for (int i = 0; i < *count; ++i) {
        const qint64 at = 12 + qint64(i) * 16;
        CTable table{font.mid(at, 4), *U32(font, at + 4), *U32(font, at + 8), *U32(font, at + 12)};
        if (qint64(table.Offset) + table.Length > font.size())
            return std::nullopt;
        tables.push_back(table);
    }
    return tables;
}

const CTable* Find(const std::vector<CTable>& tables, const char* tag)
{
    const auto found = std::find_if(tables.begin(), tables.end(), [tag](const CTable& t) { return t.Tag == tag; });
    return found == tables.end() ? nullptr : &*found;
}

QByteArray TableBytes(const QByteArray& font, const CTable& table)
{
    return font.mid(table.Offset, table.Length);
}

// The byte range of every glyph, from `loca` in either format; nothing when
// a range is out of order or outside `glyf`.
std::optional<std::vector<std::pair<quint32, quint32>>> GlyphRanges(const QByteArray& loca, bool longFormat,
                                                                   int glyphCount, quint32 glyfLength)
{
    std::vector<std::pair<quint32, quint32>> ranges;
    const auto offset = [&](int index) -> std::optional<quint32> {
        if (longFormat)
            return U32(loca, qint64(index) * 4);
        const auto shortOffset = U16(loca, qint64(index) * 2);
        return shortOffset ? std::optional<quint32>(quint32(*shortOffset) * 2) : std::nullopt;
    };
    for (int i = 0; i < glyphCount; ++i) {
        const auto start = offset(i);
        const auto end = offset(i + 1);
        if (!start || !end || *start > *end || *end > glyfLength)
            return std::nullopt;
        ranges.emplace_back(*start, *end);
    }
    return ranges;
}

// A bounding box as glyph headers and `head` store it.
struct CBox
{
    int XMin = 0;
    int YMin = 0;
    int XMax = 0;
    int YMax = 0;
    bool operator==(const CBox&) const = default;
};

CBox BoxAt(const QByteArray& bytes, qint64 at)
{
    return {S16(bytes, at), S16(bytes, at + 2), S16(bytes, at + 4), S16(bytes, at + 6)};
}

// Everything that must hold between an input font and its emboldened copy
// apart from the outlines themselves; the first problem found, or an empty
// text when there is none.
std::string CopyProblem(const QByteArray& input, const QByteArray& output)
{
    const auto in = Directory(input);
    const auto out = Directory(output);
    if (!in || !out)
        return "a directory is unreadable";
    if (input.left(12) != output.left(12))
        return "the file header changed";
    if (in->size() != out->size())
        return "the number of tables changed";
    for (size_t i = 0; i < in->size(); ++i) {
        if ((*in)[i].Tag != (*out)[i].Tag)
            return "table " + std::to_string(i) + " changed its tag";
    }
    const auto physicalOrder = [](std::vector<CTable> tables) {
        // A table without bytes may share its offset with the next one.
        std::stable_sort(tables.begin(), tables.end(), [](const CTable& a, const CTable& b) {
            return std::pair(a.Offset, a.Length) < std::pair(b.Offset, b.Length);
        });
        QByteArrayList tags;
        for (const CTable& table : tables)
            tags.append(table.Tag);
        return tags;
    };
    if (physicalOrder(*in) != physicalOrder(*out))
        return "the tables' data changed order";

    std::vector<CTable> byOffset = *out;
    std::sort(byOffset.begin(), byOffset.end(), [](const CTable& a, const CTable& b) {
        return std::pair(a.Offset, a.Length) < std::pair(b.Offset, b.Length);
    });
    qint64 previousEnd = 12 + qint64(out->size()) * 16;
    for (const CTable& table : byOffset) {
        const std::string tag = table.Tag.toStdString();
        if (table.Offset % 4 != 0 || table.Offset < previousEnd)
            return tag + " is unaligned or overlaps";
        const qint64 paddedEnd = (qint64(table.Offset) + table.Length + 3) / 4 * 4;
        const qint64 padding = paddedEnd - table.Offset - table.Length;
        if (paddedEnd > output.size() || output.mid(table.Offset + table.Length, padding).count('\0') != padding)
            return tag + " is not padded with zeros";
        previousEnd = paddedEnd;
        QByteArray bytes = TableBytes(output, table);
        if (table.Tag == "head")
            bytes.replace(8, 4, QByteArray(4, '\0'));
        if (SfntCheckSum(bytes) != table.CheckSum)
            return tag + " has a wrong checksum";
    }
    if (previousEnd != output.size())
        return "the file has bytes after its last table";
    if (SfntCheckSum(output) != 0xB1B0AFBAu)
        return "checkSumAdjustment does not make the file sum to 0xB1B0AFBA";

    for (size_t i = 0; i < in->size(); ++i) {
        const QByteArray tag = (*in)[i].Tag;
        const bool rewritten = tag == "head" || tag == "loca" || tag == "glyf";
        if (!rewritten && TableBytes(input, (*in)[i]) != TableBytes(output, (*out)[i]))
            return tag.toStdString() + " is not byte-identical";
    }

    const QByteArray headIn = TableBytes(input, *Find(*in, "head"));
    const QByteArray headOut = TableBytes(output, *Find(*out, "head"));
    // Only the adjustment, the box and the loca format may change.
    const auto frozen = [](QByteArray head) {
        return head.replace(8, 4, "....").replace(36, 8, "........").replace(50, 2, "..");
    };
    if (headIn.size() != headOut.size() || frozen(headIn) != frozen(headOut))
        return "head changed outside its checksum, box and loca format";
    if (S16(headOut, 50) != 1)
        return "loca is not in the long format";

    const int glyphCount = U16(TableBytes(output, *Find(*out, "maxp")), 4).value_or(0);
    const QByteArray glyfIn = TableBytes(input, *Find(*in, "glyf"));
    const QByteArray glyfOut = TableBytes(output, *Find(*out, "glyf"));
    const QByteArray locaOut = TableBytes(output, *Find(*out, "loca"));
    if (locaOut.size() != (glyphCount + 1) * 4 || U32(locaOut, qint64(glyphCount) * 4) != quint32(glyfOut.size()))
        return "loca does not end at the end of glyf";
    const bool longLocaIn = S16(headIn, 50) == 1;
    const auto rangesIn = GlyphRanges(TableBytes(input, *Find(*in, "loca")), longLocaIn, glyphCount, glyfIn.size());
    const auto rangesOut = GlyphRanges(locaOut, true, glyphCount, glyfOut.size());
    if (!rangesIn || !rangesOut)
        return "a glyph lies outside glyf";

    std::optional<CBox> box;
    for (int g = 0; g < glyphCount; ++g) {
        const auto [inStart, inEnd] = (*rangesIn)[g];
        const auto [outStart, outEnd] = (*rangesOut)[g];
        const QByteArray before = glyfIn.mid(inStart, inEnd - inStart);
        const QByteArray after = glyfOut.mid(outStart, outEnd - outStart);
        const std::string name = "glyph " + std::to_string(g);
        if (outStart % 4 != 0 || after.size() % 4 != 0)
            return name + " is not padded to 4 bytes";
        if (before.isEmpty() != after.isEmpty())
            return name + " changed between empty and not empty";
        if (before.isEmpty())
            continue;
        const int contours = S16(before, 0);
        if (S16(after, 0) != contours)
            return name + " changed its number of contours";
        // A composite keeps its bytes but for its header's box.
        const qsizetype padding = after.size() - before.size();
        const bool paddedWithZeros = padding >= 0 && padding <= 3 && after.mid(before.size()).count('\0') == padding;
        if (contours < 0 && (after.mid(10, before.size() - 10) != before.mid(10) || !paddedWithZeros))
            return name + " (composite) is not copied byte for byte";
        if (contours >= 0) {
            // The contour ends and the instructions are kept as they are.
            const qint64 endsEnd = 10 + qint64(contours) * 2;
            const qint64 instructionsEnd = endsEnd + 2 + U16(before, endsEnd).value_or(0);
            if (after.mid(10, instructionsEnd - 10) != before.mid(10, instructionsEnd - 10))
                return name + " changed its contour ends or instructions";
        }
        if (contours != 0) {
            const CBox glyphBox = BoxAt(after, 2);
            box = box ? CBox{std::min(box->XMin, glyphBox.XMin), std::min(box->YMin, glyphBox.YMin),
                             std::max(box->XMax, glyphBox.XMax), std::max(box->YMax, glyphBox.YMax)}
                      : glyphBox;
        }
    }
    if (box && BoxAt(headOut, 36) != *box)
        return "head's box is not the union of the glyphs' boxes";
    return {};
}

// ---- A small TrueType font built in the test ----

void Put16(QByteArray& bytes, int value)
{
    bytes.append(char(quint8(value >> 8))).append(char(quint8(value)));
}

void Put32(QByteArray& bytes, quint32 value)
{
    Put16(bytes, int(value >> 16));
    Put16(bytes, int(value & 0xFFFF));
}

void Patch16(QByteArray& bytes, qint64 at, int value)
{
    bytes[at] = char(quint8(value >> 8));
    bytes[at + 1] = char(quint8(value));
}

void Patch32(QByteArray& bytes, qint64 at, quint32 value)
{
    Patch16(bytes, at, int(value >> 16));
    Patch16(bytes, at + 2, int(value & 0xFFFF));
}

struct CPoint
{
    int X = 0;
    int Y = 0;
};
using CContour = std::vector<CPoint>;

// A simple glyph of on-curve points, encoded as a font compiler encodes it:
// unchanged coordinates take no bytes, small deltas one, runs of equal flags
// a repeat count.
QByteArray SimpleGlyph(const std::vector<CContour>& contours, const QByteArray& instructions = {})
{
    QByteArray flags, xs, ys, ends;
    QRect box;
    CPoint previous;
    int index = -1;
    std::vector<quint8> pointFlags;
    for (const CContour& contour : contours) {
        for (const CPoint& point : contour) {
            box = box.isNull() ? QRect(point.X, point.Y, 1, 1) : box.united(QRect(point.X, point.Y, 1, 1));
            quint8 flag = 0x01;
            const auto encode = [&flag](int delta, QByteArray& out, quint8 shortBit, quint8 sameBit) {
                if (delta == 0) {
                    flag |= sameBit;
                } else if (std::abs(delta) < 256) {
                    flag |= shortBit | (delta > 0 ? sameBit : 0);
                    out.append(char(quint8(std::abs(delta))));
                } else {
                    Put16(out, delta);
                }
            };
            encode(point.X - previous.X, xs, 0x02, 0x10);
            encode(point.Y - previous.Y, ys, 0x04, 0x20);
            pointFlags.push_back(flag);
            previous = point;
            ++index;
        }
        Put16(ends, index);
    }
    for (size_t i = 0; i < pointFlags.size();) {
        size_t run = 1;
        while (i + run < pointFlags.size() && pointFlags[i + run] == pointFlags[i])
            ++run;
        if (run > 1)
            flags.append(char(pointFlags[i] | 0x08)).append(char(run - 1));
        else
            flags.append(char(pointFlags[i]));
        i += run;
    }
    QByteArray glyph;
    Put16(glyph, int(contours.size()));
    Put16(glyph, box.left());
    Put16(glyph, box.top());
    Put16(glyph, box.right());
    Put16(glyph, box.bottom());
    glyph += ends;
    Put16(glyph, int(instructions.size()));
    glyph += instructions + flags + xs + ys;
    return glyph;
}

// The glyphs of the fixture, by index.
enum EFixtureGlyph { kEmpty, kSquare, kComposite, kFrame, kComb, kMirrored, kRotated, kFixtureGlyphCount };
// The composite places the square this far to the right; the mirrored
// composite turns it round and places it at the same spot.
constexpr int kCompositeShift = 700;
constexpr int kMirrorAxis = 1400;
// The rotated composite turns the square a quarter clockwise, (x, y) to
// (y, -x), and lifts it by this much.
constexpr int kRotatedLift = 700;
// PUSHB[0] 5, POP: instructions that do nothing, to see them kept.
const QByteArray kSquareInstructions("\xB0\x05\x21", 3);
// The comb's first flag with a repeat count: the comb's first point is
// (0,0), its second moves up, and the next four each move right by the same
// short delta, so the third flag carries the repeat and the fourth byte of
// the flags is its count.
constexpr int kCombRepeatCountIndex = 3;

struct CFixture
{
    QByteArray Bytes;
    // Where the parts that the bad-input rows corrupt lie in the file.
    qint64 HeadOffset = 0;
    qint64 MaxpOffset = 0;
    qint64 LocaOffset = 0;
    qint64 GlyfOffset = 0;
    std::vector<qint64> GlyphOffsets;
    bool LongLoca = false;

    qint64 Record(const char* tag) const
    {
        for (int i = 0; i < *U16(Bytes, 4); ++i) {
            if (Bytes.mid(12 + i * 16, 4) == tag)
                return 12 + i * 16;
        }
        return -1;
    }
    qint64 LocaEntry(int glyph) const { return LocaOffset + glyph * (LongLoca ? 4 : 2); }
    void SetLoca(int glyph, qint64 glyfOffset)
    {
        if (LongLoca)
            Patch32(Bytes, LocaEntry(glyph), quint32(glyfOffset));
        else
            Patch16(Bytes, LocaEntry(glyph), int(glyfOffset / 2));
    }
    qint64 GlyphStart(int glyph) const { return GlyfOffset + GlyphOffsets[size_t(glyph)]; }
};

// A seven-glyph font with a 1000-unit em: an empty glyph, a square with
// instructions, a composite of the square, a frame with a counter and
// negative coordinates, a comb whose flags repeat, and composites that
// mirror and rotate the square; beside the tables a renderer needs, a table
// of odd length that must come through unchanged.
CFixture MakeFixture(bool longLoca)
{
    const CContour squareOutline{{100, 0}, {100, 500}, {600, 500}, {600, 0}};
    const CContour frameOuter{{-200, -300}, {-200, 1200}, {800, 1200}, {800, -300}};
    // A counter runs the other way round.
    const CContour frameCounter{{0, 0}, {600, 0}, {600, 900}, {0, 900}};
    const CContour comb{{0, 0},   {0, 400},   {100, 400}, {200, 400}, {300, 400},
                        {400, 400}, {400, 0}, {300, 0},   {200, 0},   {100, 0}};

    QByteArray composite;
    Put16(composite, -1);
    for (const int value : {100 + kCompositeShift, 0, 600 + kCompositeShift, 500})
        Put16(composite, value);
    Put16(composite, 0x0003); // ARG_1_AND_2_ARE_WORDS | ARGS_ARE_XY_VALUES
    Put16(composite, kSquare);
    Put16(composite, kCompositeShift);
    Put16(composite, 0);

    QByteArray mirrored;
    Put16(mirrored, -1);
    for (const int value : {kMirrorAxis - 600, 0, kMirrorAxis - 100, 500})
        Put16(mirrored, value);
    Put16(mirrored, 0x0043); // ARG_1_AND_2_ARE_WORDS | ARGS_ARE_XY_VALUES | WE_HAVE_AN_X_AND_Y_SCALE
    Put16(mirrored, kSquare);
    Put16(mirrored, kMirrorAxis);
    Put16(mirrored, 0);
    Put16(mirrored, -0x4000); // x scale -1.0 in 2.14 format
    Put16(mirrored, 0x4000);  // y scale 1.0

    QByteArray rotated;
    Put16(rotated, -1);
    for (const int value : {0, kRotatedLift - 600, 500, kRotatedLift - 100})
        Put16(rotated, value);
    Put16(rotated, 0x0083); // ARG_1_AND_2_ARE_WORDS | ARGS_ARE_XY_VALUES | WE_HAVE_A_TWO_BY_TWO
    Put16(rotated, kSquare);
    Put16(rotated, 0);
    Put16(rotated, kRotatedLift);
    // In the file's order xx, yx, xy, yy, with x' = xx x + xy y, y' = yx x + yy y.
    for (const int value : {0, -0x4000, 0x4000, 0})
        Put16(rotated, value);

    const QByteArray glyphs[kFixtureGlyphCount] = {
        {}, SimpleGlyph({squareOutline}, kSquareInstructions), composite, SimpleGlyph({frameOuter, frameCounter}),
        SimpleGlyph({comb}), mirrored, rotated};
    CFixture fixture;
    fixture.LongLoca = longLoca;
    QByteArray glyf, loca;
    for (const QByteArray& glyph : glyphs) {
        fixture.GlyphOffsets.push_back(glyf.size());
        longLoca ? Put32(loca, quint32(glyf.size())) : Put16(loca, int(glyf.size() / 2));
        glyf += glyph;
        // The short format counts in words.
        if (glyf.size() % 2 != 0)
            glyf.append('\0');
    }
    longLoca ? Put32(loca, quint32(glyf.size())) : Put16(loca, int(glyf.size() / 2));

    QByteArray head;
    Put32(head, 0x00010000);
    Put32(head, 0x00010000);
    Put32(head, 0); // checkSumAdjustment, set below
    Put32(head, 0x5F0F3CF5);
    Put16(head, 0x000B);
    Put16(head, 1000);
    head += QByteArray(16, '\0');
    for (const int value : {-200, -300, 1300, 1200})
        Put16(head, value);
    Put16(head, 0);
    Put16(head, 8);
    Put16(head, 2);
    Put16(head, longLoca ? 1 : 0);
    Put16(head, 0);

    QByteArray hhea;
    Put32(hhea, 0x00010000);
    for (const int value : {1200, -300, 0, 1400, -200, 0, 1300, 1, 0, 0, 0, 0, 0, 0, 0})
        Put16(hhea, value);
    Put16(hhea, kFixtureGlyphCount);

    QByteArray maxp;
    Put32(maxp, 0x00010000);
    for (const int value : {int(kFixtureGlyphCount), 10, 2, 4, 1, 2, 0, 0, 0, 0, 2, 3, 1, 1})
        Put16(maxp, value);

    QByteArray hmtx;
    for (const auto& [advance, bearing] :
         {std::pair{500, 0}, {700, 100}, {1400, 800}, {1100, -200}, {500, 0}, {1400, kMirrorAxis - 600}, {700, 0}}) {
        Put16(hmtx, advance);
        Put16(hmtx, bearing);
    }
    QByteArray post;
    Put32(post, 0x00030000);
    post += QByteArray(28, '\0');

    // The data order differs from the directory's order by tag.
    const std::vector<std::pair<QByteArray, QByteArray>> data = {
        {"head", head}, {"hhea", hhea}, {"maxp", maxp}, {"hmtx", hmtx}, {"loca", loca},
        {"glyf", glyf}, {"post", post}, {"TEST", QByteArray("\x01\x02\x03\x04\x05", 5)}};
    std::vector<std::pair<QByteArray, QByteArray>> directory = data;
    std::sort(directory.begin(), directory.end());

    QByteArray& font = fixture.Bytes;
    Put32(font, 0x00010000);
    Put16(font, int(data.size()));
    Put16(font, 128);
    Put16(font, 3);
    Put16(font, int(data.size()) * 16 - 128);
    font += QByteArray(int(data.size()) * 16, '\0');
    for (const auto& [tag, bytes] : data) {
        const qint64 offset = font.size();
        const auto sorted = std::find(directory.begin(), directory.end(), std::pair{tag, bytes});
        const qint64 record = 12 + 16 * (sorted - directory.begin());
        font.replace(record, 4, tag);
        Patch32(font, record + 4, SfntCheckSum(bytes));
        Patch32(font, record + 8, quint32(offset));
        Patch32(font, record + 12, quint32(bytes.size()));
        font += bytes;
        while (font.size() % 4 != 0)
            font.append('\0');
        if (tag == "head")
            fixture.HeadOffset = offset;
        else if (tag == "maxp")
            fixture.MaxpOffset = offset;
        else if (tag == "loca")
            fixture.LocaOffset = offset;
        else if (tag == "glyf")
            fixture.GlyfOffset = offset;
    }
    Patch32(font, fixture.HeadOffset + 8, 0xB1B0AFBAu - SfntCheckSum(font));
    return fixture;
}

// ---- Measuring outlines ----

// The filled area of a glyph path: the shoelace sum over its flattened
// contours, in which a counter, running the other way, subtracts itself.
double FilledArea(const QPainterPath& path)
{
    double twiceArea = 0;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF a = polygon[i];
            const QPointF b = polygon[(i + 1) % polygon.size()];
            twiceArea += a.x() * b.y() - b.x() * a.y();
        }
    }
    return std::abs(twiceArea) / 2;
}

// The ink's box in font units, y up, from a face loaded at one pixel per unit.
struct CInk
{
    double Left = 0;
    double Bottom = 0;
    double Right = 0;
    double Top = 0;
    double Width() const { return Right - Left; }
    double Height() const { return Top - Bottom; }
    bool operator==(const CInk&) const = default;
};

void PrintTo(const CInk& ink, std::ostream* out)
{
    *out << "left " << ink.Left << ", bottom " << ink.Bottom << ", right " << ink.Right << ", top " << ink.Top;
}

CInk InkBox(const QRawFont& font, quint32 glyph)
{
    const QRectF box = font.pathForGlyph(glyph).boundingRect();
    return {box.left(), -box.bottom(), box.right(), -box.top()};
}

// ---- The fixture ----

TEST(FontEmbolden, GrowsOutlinesToTheRightAndUpwardsAndKeepsCompositesAndEmptyGlyphs)
{
    struct CRow
    {
        const char* Name;
        int Strength;
        // The ink's boxes, as left, bottom, right, top in font units. The
        // square's mirror image starts where the square's copy starts.
        CInk Square;
        CInk Composite;
        CInk Mirrored;
        CInk Frame;
        CInk Comb;
        // The area of the frame: the outer box less its counter, whose
        // right and top edges stay while its left and bottom edges move in.
        double FrameArea;
    };
    const auto box = [](double left, double bottom, double right, double top) {
        return CInk{left, bottom, right, top};
    };
    const CRow rows[] = {
        {"strength 0 keeps every outline", 0, box(100, 0, 600, 500), box(800, 0, 1300, 500), box(800, 0, 1300, 500),
         box(-200, -300, 800, 1200), box(0, 0, 400, 400), 1000.0 * 1500 - 600.0 * 900},
        {"strength 100", 100, box(100, 0, 700, 600), box(800, 0, 1400, 600), box(800, 0, 1400, 600),
         box(-200, -300, 900, 1300), box(0, 0, 500, 500), 1100.0 * 1600 - 500.0 * 800},
        {"strength 250", 250, box(100, 0, 850, 750), box(800, 0, 1550, 750), box(800, 0, 1550, 750),
         box(-200, -300, 1050, 1450), box(0, 0, 650, 650), 1250.0 * 1750 - 350.0 * 650},
        {"a negative strength thins", -40, box(100, 0, 560, 460), box(800, 0, 1260, 460), box(800, 0, 1260, 460),
         box(-200, -300, 760, 1160), box(0, 0, 360, 360), 960.0 * 1460 - 640.0 * 940},
    };
    for (const bool longLoca : {false, true}) {
        const CFixture fixture = MakeFixture(longLoca);
        const QRawFont original(fixture.Bytes, 1000, QFont::PreferNoHinting);
        ASSERT_TRUE(original.isValid());
        for (const CRow& row : rows) {
            SCOPED_TRACE(std::string(row.Name) + (longLoca ? ", long loca" : ", short loca"));
            const QByteArray bold = EmboldenTrueTypeOutlines(fixture.Bytes, row.Strength);
            ASSERT_FALSE(bold.isEmpty());
            EXPECT_EQ(CopyProblem(fixture.Bytes, bold), "");
            const QRawFont font(bold, 1000, QFont::PreferNoHinting);
            ASSERT_TRUE(font.isValid());
            EXPECT_EQ(InkBox(font, kSquare), row.Square);
            EXPECT_EQ(InkBox(font, kComposite), row.Composite);
            EXPECT_EQ(InkBox(font, kMirrored), row.Mirrored);
            EXPECT_EQ(InkBox(font, kFrame), row.Frame);
            EXPECT_EQ(InkBox(font, kComb), row.Comb);
            EXPECT_DOUBLE_EQ(FilledArea(font.pathForGlyph(kFrame)), row.FrameArea);
            EXPECT_TRUE(font.pathForGlyph(kEmpty).isEmpty());
            for (int glyph = 0; glyph < kFixtureGlyphCount; ++glyph) {
                SCOPED_TRACE("glyph " + std::to_string(glyph));
                const QList<quint32> index{quint32(glyph)};
                EXPECT_EQ(font.advancesForGlyphIndexes(index), original.advancesForGlyphIndexes(index));
                if (glyph != kEmpty) {
                    EXPECT_EQ(InkBox(font, quint32(glyph)).Left, InkBox(original, quint32(glyph)).Left);
                }
            }
        }
    }
}

// Each row spoils one part of a valid fixture; none may give a font.
struct CBadInput
{
    const char* Name;
    std::function<void(CFixture&)> Spoil;
    int Strength = 100;
    bool LongLoca = false;
};

class FontEmboldenBadInput : public ::testing::TestWithParam<CBadInput>
{
};

TEST_P(FontEmboldenBadInput, GivesNothing)
{
    CFixture fixture = MakeFixture(GetParam().LongLoca);
    ASSERT_FALSE(EmboldenTrueTypeOutlines(fixture.Bytes, 100).isEmpty());
    GetParam().Spoil(fixture);
    EXPECT_TRUE(EmboldenTrueTypeOutlines(fixture.Bytes, GetParam().Strength).isEmpty());
}

const CBadInput kBadInputs[] = {
    {"empty", [](CFixture& f) { f.Bytes.clear(); }},
    {"header_only", [](CFixture& f) { f.Bytes.truncate(12); }},
    {"truncated_directory", [](CFixture& f) { f.Bytes.truncate(12 + 16 * 3 + 5); }},
    {"not_truetype", [](CFixture& f) { f.Bytes.replace(0, 4, "OTTO"); }},
    {"table_offset_past_the_end", [](CFixture& f) { Patch32(f.Bytes, f.Record("post") + 8, quint32(f.Bytes.size())); }},
    {"table_length_past_the_end",
     [](CFixture& f) { Patch32(f.Bytes, f.Record("glyf") + 12, quint32(f.Bytes.size() - f.GlyfOffset + 1)); }},
    {"table_offset_wraps_around", [](CFixture& f) { Patch32(f.Bytes, f.Record("hmtx") + 8, 0xFFFFFFF0u); }},
    {"no_glyf", [](CFixture& f) { f.Bytes.replace(f.Record("glyf"), 4, "glyg"); }},
    {"no_loca", [](CFixture& f) { f.Bytes.replace(f.Record("loca"), 4, "locb"); }},
    {"no_head", [](CFixture& f) { f.Bytes.replace(f.Record("head"), 4, "heae"); }},
    {"no_maxp", [](CFixture& f) { f.Bytes.replace(f.Record("maxp"), 4, "maxq"); }},
    {"a_tag_twice", [](CFixture& f) { f.Bytes.replace(f.Record("TEST"), 4, "glyf"); }},
    {"head_too_short", [](CFixture& f) { Patch32(f.Bytes, f.Record("head") + 12, 50); }},
    {"unknown_loca_format", [](CFixture& f) { Patch16(f.Bytes, f.HeadOffset + 50, 2); }},
    {"more_glyphs_than_loca_holds", [](CFixture& f) { Patch16(f.Bytes, f.MaxpOffset + 4, kFixtureGlyphCount + 1); }},
    {"loca_past_glyf", [](CFixture& f) { f.SetLoca(kFixtureGlyphCount, *U32(f.Bytes, f.Record("glyf") + 12) + 2); }},
    {"loca_past_glyf_long",
     [](CFixture& f) { f.SetLoca(kFixtureGlyphCount, *U32(f.Bytes, f.Record("glyf") + 12) + 4); }, 100, true},
    // The empty glyph then reaches past the square's start.
    {"loca_runs_backwards", [](CFixture& f) { f.SetLoca(kSquare, f.GlyphOffsets[kComposite] + 2); }},
    {"glyph_shorter_than_its_header", [](CFixture& f) { f.SetLoca(kComposite, f.GlyphOffsets[kSquare] + 8); }},
    {"too_many_contours", [](CFixture& f) { Patch16(f.Bytes, f.GlyphStart(kSquare), 3000); }},
    {"contour_ends_run_backwards", [](CFixture& f) { Patch16(f.Bytes, f.GlyphStart(kFrame) + 12, 2); }},
    {"instructions_past_the_glyph", [](CFixture& f) { Patch16(f.Bytes, f.GlyphStart(kSquare) + 12, 60000); }},
    // The square then claims 201 points; its flags and coordinates run out
    // at the end of its bytes, before the composite that follows.
    {"flags_past_the_glyph", [](CFixture& f) { Patch16(f.Bytes, f.GlyphStart(kSquare) + 10, 200); }},
    {"repeat_past_the_last_point",
     [](CFixture& f) { f.Bytes[f.GlyphStart(kComb) + 14 + kCombRepeatCountIndex] = char(200); }},
    // The frame's eight flags end 24 bytes in; it then ends in the middle
    // of its x coordinates.
    {"coordinates_past_the_glyph", [](CFixture& f) { f.SetLoca(kFrame + 1, f.GlyphOffsets[kFrame] + 26); }},
    {"grown_outline_past_16_bits", [](CFixture&) {}, 32000},
    {"strength_out_of_range", [](CFixture&) {}, 40000},
};

INSTANTIATE_TEST_SUITE_P(Rows, FontEmboldenBadInput, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<CBadInput>& info) { return std::string(info.param.Name); });

// A composite whose placement cannot be worked out keeps its bytes, box
// included, and the font still comes through.
TEST(FontEmbolden, ACompositeThatCannotBePlacedKeepsItsBox)
{
    struct CRow
    {
        const char* Name;
        std::function<void(CFixture&)> Spoil;
    };
    // The mirrored composite's part record: flags, then the part's index.
    const auto part = [](const CFixture& f) { return f.GlyphStart(kMirrored) + 10; };
    const CRow rows[] = {
        {"its part is itself", [&](CFixture& f) { Patch16(f.Bytes, part(f) + 2, kMirrored); }},
        {"its part is past the last glyph", [&](CFixture& f) { Patch16(f.Bytes, part(f) + 2, 999); }},
        {"its part is placed by matching points", [&](CFixture& f) { Patch16(f.Bytes, part(f), 0x0041); }},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CFixture fixture = MakeFixture(false);
        row.Spoil(fixture);
        const QByteArray bold = EmboldenTrueTypeOutlines(fixture.Bytes, 100);
        ASSERT_FALSE(bold.isEmpty());
        EXPECT_EQ(CopyProblem(fixture.Bytes, bold), "");
        const auto tables = Directory(bold);
        ASSERT_TRUE(tables);
        const QByteArray glyf = TableBytes(bold, *Find(*tables, "glyf"));
        const quint32 start = *U32(TableBytes(bold, *Find(*tables, "loca")), kMirrored * 4);
        EXPECT_EQ(glyf.mid(start, 10), fixture.Bytes.mid(fixture.GlyphStart(kMirrored), 10));
    }
}

TEST(FontEmbolden, EveryTruncationGivesNothingUntilTheLastTableIsComplete)
{
    const CFixture fixture = MakeFixture(false);
    const auto tables = Directory(fixture.Bytes);
    ASSERT_TRUE(tables);
    qint64 dataEnd = 0;
    for (const CTable& table : *tables)
        dataEnd = std::max(dataEnd, qint64(table.Offset) + table.Length);
    for (qint64 size = 0; size <= fixture.Bytes.size(); ++size) {
        const QByteArray cut = fixture.Bytes.left(size);
        const QByteArray bold = EmboldenTrueTypeOutlines(cut, 100);
        EXPECT_EQ(bold.isEmpty(), size < dataEnd) << size << " bytes";
        if (!bold.isEmpty()) {
            EXPECT_EQ(CopyProblem(cut, bold), "") << size << " bytes";
        }
    }
}

// Whatever single byte is spoiled, the function either refuses the file or
// gives a well-formed copy of it; the sanitizer build sees every read.
TEST(FontEmbolden, ASpoiledByteGivesNothingOrAWellFormedCopy)
{
    for (const bool longLoca : {false, true}) {
        const CFixture fixture = MakeFixture(longLoca);
        int refused = 0;
        for (qsizetype at = 0; at < fixture.Bytes.size(); ++at) {
            for (const quint8 value : {quint8(0x00), quint8(0xFF), quint8(fixture.Bytes[at] ^ 0x80)}) {
                QByteArray spoiled = fixture.Bytes;
                spoiled[at] = char(value);
                const QByteArray bold = EmboldenTrueTypeOutlines(spoiled, 100);
                if (bold.isEmpty()) {
                    ++refused;
                } else {
                    EXPECT_EQ(CopyProblem(spoiled, bold), "") << "byte " << at << " set to " << int(value);
                }
            }
        }
        // The directory, the glyph counts and the outlines are spoilable.
        EXPECT_GT(refused, 0);
    }
}

// ---- The bold face of the dialog font ----

class FontEmboldenTahomaBold : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_original = ReadFile(kTahomaBold);
        if (!s_original.isEmpty())
            s_bold = EmboldenTrueTypeOutlines(s_original, kBoldStrength);
    }
    void SetUp() override
    {
        if (s_original.isEmpty())
            GTEST_SKIP() << "fonts-wine is not installed";
        ASSERT_FALSE(s_bold.isEmpty());
    }

    static inline QByteArray s_original;
    static inline QByteArray s_bold;
};

TEST_F(FontEmboldenTahomaBold, IsAWellFormedCopyWithEveryOtherTableUnchanged)
{
    EXPECT_EQ(CopyProblem(s_original, s_bold), "");
}

// FreeType's auto-hinter, which hints this face because it carries no
// instructions, fits a glyph's advance to its hinted stems in full hinting,
// so there the hinted advances of some glyphs change by a pixel and only
// the design advances stay. Vertical (light) hinting, which the program's
// anti-aliased text uses, and no hinting leave every advance as it was.
TEST_F(FontEmboldenTahomaBold, KeepsEveryAdvanceAndMetricAtEverySize)
{
    struct CRow
    {
        const char* Name;
        QFont::HintingPreference Hinting;
        QRawFont::LayoutFlags Flags;
    };
    const CRow rows[] = {
        {"no hinting", QFont::PreferNoHinting, QRawFont::SeparateAdvances},
        {"no hinting, kerned", QFont::PreferNoHinting, QRawFont::KernedAdvances},
        {"vertical hinting", QFont::PreferVerticalHinting, QRawFont::SeparateAdvances},
        {"vertical hinting, kerned", QFont::PreferVerticalHinting, QRawFont::KernedAdvances},
        {"default hinting", QFont::PreferDefaultHinting, QRawFont::SeparateAdvances},
        {"default hinting, kerned", QFont::PreferDefaultHinting, QRawFont::KernedAdvances},
        {"full hinting, design metrics", QFont::PreferFullHinting, QRawFont::UseDesignMetrics},
        {"full hinting, design metrics, kerned", QFont::PreferFullHinting,
         QRawFont::UseDesignMetrics | QRawFont::KernedAdvances},
    };
    const QString text = QStringLiteral("Hamburgefonstiv \u00C4\u00D6\u00DC 0123 WAVE To .,;:!?");
    for (const CRow& row : rows) {
        for (const int pixelSize : {11, 13, 20, 80}) {
            SCOPED_TRACE(std::string(row.Name) + ", " + std::to_string(pixelSize) + " px");
            const QRawFont original(s_original, pixelSize, row.Hinting);
            const QRawFont bold(s_bold, pixelSize, row.Hinting);
            ASSERT_TRUE(original.isValid());
            ASSERT_TRUE(bold.isValid());
            const QList<quint32> glyphs = original.glyphIndexesForString(text);
            ASSERT_FALSE(glyphs.contains(0u));
            EXPECT_EQ(bold.glyphIndexesForString(text), glyphs);
            const QList<QPointF> advances = original.advancesForGlyphIndexes(glyphs, row.Flags);
            ASSERT_EQ(advances.size(), glyphs.size());
            EXPECT_EQ(bold.advancesForGlyphIndexes(glyphs, row.Flags), advances);
            EXPECT_EQ(bold.ascent(), original.ascent());
            EXPECT_EQ(bold.descent(), original.descent());
            EXPECT_EQ(bold.leading(), original.leading());
            EXPECT_EQ(bold.averageCharWidth(), original.averageCharWidth());
        }
    }
}

TEST_F(FontEmboldenTahomaBold, DrawsHeavierStrokes)
{
    struct CRow
    {
        QChar Character;
        // Straight vertical and horizontal sides move by the strength
        // exactly; curves and pointed corners do not.
        bool StraightSides;
    };
    const CRow rows[] = {{u'l', true}, {u'H', true}, {u'E', true}, {u'I', true}, {u'o', false},
                         {u'e', false}, {u'g', false}, {u'v', false}, {u'A', false}, {u'W', false}};
    // One pixel per font unit, so that the paths are in font units.
    const QRawFont original(s_original, 2048, QFont::PreferNoHinting);
    const QRawFont bold(s_bold, 2048, QFont::PreferNoHinting);
    ASSERT_TRUE(original.isValid());
    ASSERT_TRUE(bold.isValid());
    for (const CRow& row : rows) {
        SCOPED_TRACE(QString(row.Character).toStdString());
        const QList<quint32> glyph = original.glyphIndexesForString(QString(row.Character));
        ASSERT_EQ(glyph.size(), 1);
        EXPECT_GE(FilledArea(bold.pathForGlyph(glyph[0])), FilledArea(original.pathForGlyph(glyph[0])) * 1.25);
        const CInk before = InkBox(original, glyph[0]);
        const CInk after = InkBox(bold, glyph[0]);
        EXPECT_NEAR(after.Left, before.Left, 1.0);
        if (row.StraightSides) {
            EXPECT_NEAR(after.Bottom, before.Bottom, 1.0);
            EXPECT_NEAR(after.Width(), before.Width() + kBoldStrength, 1.0);
            EXPECT_NEAR(after.Height(), before.Height() + kBoldStrength, 1.0);
        } else {
            EXPECT_GT(after.Width(), before.Width() + kBoldStrength / 2);
            EXPECT_GT(after.Height(), before.Height() + kBoldStrength / 2);
        }
    }
}

// The ink of every glyph, composites included, starts where it started, so
// that nothing moves within its advance.
TEST_F(FontEmboldenTahomaBold, KeepsEveryGlyphsLeftBearing)
{
    const QRawFont original(s_original, 2048, QFont::PreferNoHinting);
    const QRawFont bold(s_bold, 2048, QFont::PreferNoHinting);
    ASSERT_TRUE(bold.isValid());
    const int glyphCount = *U16(s_original.mid(Find(*Directory(s_original), "maxp")->Offset), 4);
    int inked = 0;
    for (int glyph = 0; glyph < glyphCount; ++glyph) {
        const QPainterPath before = original.pathForGlyph(quint32(glyph));
        if (before.isEmpty())
            continue;
        ++inked;
        EXPECT_NEAR(bold.pathForGlyph(quint32(glyph)).boundingRect().left(), before.boundingRect().left(), 1.0)
            << "glyph " << glyph;
    }
    EXPECT_GT(inked, 500);
}

// With no strength the rewrite must give back every outline exactly, so
// this checks the decoding and re-encoding of every glyph of both faces:
// short, long and repeated coordinates, curves and composites.
TEST(FontEmbolden, StrengthZeroKeepsEveryOutlineOfBothFaces)
{
    for (const QString& path : {kTahoma, kTahomaBold}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray original = ReadFile(path);
        if (original.isEmpty())
            GTEST_SKIP() << "fonts-wine is not installed";
        const QByteArray copy = EmboldenTrueTypeOutlines(original, 0);
        ASSERT_FALSE(copy.isEmpty());
        EXPECT_EQ(CopyProblem(original, copy), "");
        const QRawFont before(original, 2048, QFont::PreferNoHinting);
        const QRawFont after(copy, 2048, QFont::PreferNoHinting);
        ASSERT_TRUE(after.isValid());
        const int glyphCount = *U16(original.mid(Find(*Directory(original), "maxp")->Offset), 4);
        ASSERT_GT(glyphCount, 500);
        int differing = 0;
        for (int glyph = 0; glyph < glyphCount; ++glyph) {
            if (before.pathForGlyph(quint32(glyph)) != after.pathForGlyph(quint32(glyph)))
                ++differing;
        }
        EXPECT_EQ(differing, 0);
    }
}

} // namespace

#include "platform/FontEmbolden.h"

#include <ft2build.h>
#include <freetype/ftoutln.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

// The bits of a simple glyph's point flags.
constexpr quint8 kOnCurve = 0x01;
constexpr quint8 kXShort = 0x02;
constexpr quint8 kYShort = 0x04;
constexpr quint8 kRepeat = 0x08;
constexpr quint8 kXSameOrPositive = 0x10;
constexpr quint8 kYSameOrPositive = 0x20;
constexpr quint8 kOverlapSimple = 0x40;

// A glyph's header: numberOfContours and the bounding box.
constexpr size_t kGlyphHeaderSize = 10;
// The fields of `head` that change, as byte offsets into the table.
constexpr size_t kHeadCheckSumAdjustment = 8;
constexpr size_t kHeadXMin = 36;
constexpr size_t kHeadIndexToLocFormat = 50;
constexpr size_t kHeadMinSize = 54;
constexpr size_t kMaxpMinSize = 6;
constexpr quint32 kCheckSumMagic = 0xB1B0AFBAu;

// The largest outline FreeType holds; its point and contour counts are
// 16-bit fields whose signedness differs between FreeType versions.
using CContourIndex = std::remove_pointer_t<decltype(FT_Outline::contours)>;
constexpr qint64 kMaxOutlinePoints = std::numeric_limits<decltype(FT_Outline::n_points)>::max();
// A strength beyond the coordinate range of the format could only yield
// outlines that no longer fit, and would push FreeType's fixed-point
// arithmetic out of its range.
constexpr int kMaxStrength = 0x7FFF;

constexpr quint32 Tag(const char (&name)[5])
{
    return quint32(quint8(name[0])) << 24 | quint32(quint8(name[1])) << 16 | quint32(quint8(name[2])) << 8
           | quint32(quint8(name[3]));
}

// A read-only view of bytes that every read checks against, so that no
// count or offset in the file leads outside the buffer.
class CBytes
{
public:
    CBytes() = default;
    CBytes(const quint8* data, size_t size) : m_data(data), m_size(size) {}

    size_t Size() const { return m_size; }
    const quint8* Data() const { return m_data; }
    bool Has(size_t offset, size_t count) const { return offset <= m_size && count <= m_size - offset; }
    // The callers check with Has() first; these only assemble big-endian values.
    quint8 U8(size_t offset) const { return m_data[offset]; }
    quint16 U16(size_t offset) const { return quint16(m_data[offset] << 8 | m_data[offset + 1]); }
    qint16 S16(size_t offset) const { return qint16(U16(offset)); }
    quint32 U32(size_t offset) const { return quint32(U16(offset)) << 16 | U16(offset + 2); }
    CBytes Slice(size_t offset, size_t count) const { return {m_data + offset, count}; }

private:
    const quint8* m_data = nullptr;
    size_t m_size = 0;
};

void PutU16(std::vector<quint8>& out, quint32 value)
{
    out.push_back(quint8(value >> 8));
    out.push_back(quint8(value));
}

void PutU32(std::vector<quint8>& out, quint32 value)
{
    PutU16(out, value >> 16);
    PutU16(out, value);
}

void SetU16(std::vector<quint8>& out, size_t offset, quint32 value)
{
    out[offset] = quint8(value >> 8);
    out[offset + 1] = quint8(value);
}

void SetU32(std::vector<quint8>& out, size_t offset, quint32 value)
{
    SetU16(out, offset, value >> 16);
    SetU16(out, offset + 2, value);
}

void PadTo4(std::vector<quint8>& out)
{
    while (out.size() % 4 != 0)
        out.push_back(0);
}

// The sfnt checksum: the sum of the big-endian 32-bit words, the last one
// padded with zeros.
quint32 CheckSum(const quint8* data, size_t size)
{
    quint32 sum = 0;
    size_t i = 0;
    for (; i + 4 <= size; i += 4)
        sum += quint32(data[i]) << 24 | quint32(data[i + 1]) << 16 | quint32(data[i + 2]) << 8 | data[i + 3];
    quint32 last = 0;
    for (int shift = 24; i < size; ++i, shift -= 8)
        last |= quint32(data[i]) << shift;
    return sum + last;
}

struct CTableRecord
{
    quint32 Tag = 0;
    quint32 Offset = 0;
    quint32 Length = 0;
};

struct CBox
{
    qint64 XMin = 0;
    qint64 YMin = 0;
    qint64 XMax = 0;
    qint64 YMax = 0;
};

CBox Union(const CBox& a, const CBox& b)
{
    return {std::min(a.XMin, b.XMin), std::min(a.YMin, b.YMin), std::max(a.XMax, b.XMax), std::max(a.YMax, b.YMax)};
}

CBox HeaderBox(CBytes glyph)
{
    return {glyph.S16(2), glyph.S16(4), glyph.S16(6), glyph.S16(8)};
}

// One simple glyph taken apart. The buffers live across glyphs, so that the
// whole font is rewritten with a handful of allocations.
struct CSimpleGlyph
{
    // The bytes from the header up to the end of the instructions, which
    // are copied as they are.
    size_t PrefixSize = 0;
    std::vector<CContourIndex> Contours;
    std::vector<quint8> Flags;
    std::vector<FT_Vector> Points;
    std::vector<char> Tags;
};

// Reads one coordinate array (x or y) of a simple glyph into the points.
bool DecodeCoordinates(CBytes glyph, size_t& at, CSimpleGlyph& simple, quint8 shortBit, quint8 sameOrPositiveBit,
                       FT_Pos FT_Vector::*axis)
{
    FT_Pos value = 0;
    for (size_t i = 0; i < simple.Points.size(); ++i) {
        const quint8 flags = simple.Flags[i];
        if (flags & shortBit) {
            if (!glyph.Has(at, 1))
                return false;
            const int delta = glyph.U8(at++);
            value += (flags & sameOrPositiveBit) ? delta : -delta;
        } else if (!(flags & sameOrPositiveBit)) {
            if (!glyph.Has(at, 2))
                return false;
            value += glyph.S16(at);
            at += 2;
        }
        simple.Points[i].*axis = value;
    }
    return true;
}

// Decodes a simple glyph (numberOfContours >= 0); false when any count or
// array runs past the glyph's bytes or the contour ends do not increase.
bool DecodeSimpleGlyph(CBytes glyph, CSimpleGlyph& simple)
{
    const int contourCount = glyph.S16(0);
    size_t at = kGlyphHeaderSize;
    if (!glyph.Has(at, size_t(contourCount) * 2 + 2))
        return false;
    simple.Contours.resize(size_t(contourCount));
    int last = -1;
    for (int c = 0; c < contourCount; ++c, at += 2) {
        const int end = glyph.U16(at);
        if (end <= last)
            return false;
        last = end;
        // Outlines FreeType cannot hold are kept unchanged; the index only
        // needs to fit when the glyph is emboldened.
        simple.Contours[size_t(c)] = CContourIndex(end);
    }
    const size_t pointCount = size_t(last + 1);
    const size_t instructionLength = glyph.U16(at);
    at += 2;
    if (!glyph.Has(at, instructionLength))
        return false;
    at += instructionLength;
    simple.PrefixSize = at;

    simple.Flags.clear();
    while (simple.Flags.size() < pointCount) {
        if (!glyph.Has(at, 1))
            return false;
        const quint8 flags = glyph.U8(at++);
        size_t count = 1;
        if (flags & kRepeat) {
            if (!glyph.Has(at, 1))
                return false;
            count += glyph.U8(at++);
        }
        // A repeat count that runs past the last point makes the
        // coordinates that follow ambiguous, so the glyph is malformed.
        if (count > pointCount - simple.Flags.size())
            return false;
        simple.Flags.insert(simple.Flags.end(), count, flags);
    }
    simple.Points.resize(pointCount);
    return DecodeCoordinates(glyph, at, simple, kXShort, kXSameOrPositive, &FT_Vector::x)
           && DecodeCoordinates(glyph, at, simple, kYShort, kYSameOrPositive, &FT_Vector::y);
}

// The leftmost x that the outline's ink reaches: its on-curve points and
// the leftmost points of its quadratic arcs. Between two off-curve points
// lies an implied on-curve point halfway.
double InkLeft(const CSimpleGlyph& simple)
{
    const auto x = [&](size_t i) { return double(simple.Points[i].x); };
    const auto onCurve = [&](size_t i) { return (simple.Flags[i] & kOnCurve) != 0; };
    double left = x(0);
    size_t first = 0;
    for (const CContourIndex end : simple.Contours) {
        const size_t last = size_t(end);
        for (size_t i = first; i <= last; ++i) {
            if (onCurve(i)) {
                left = std::min(left, x(i));
                continue;
            }
            const size_t previous = i == first ? last : i - 1;
            const size_t next = i == last ? first : i + 1;
            const double start = onCurve(previous) ? x(previous) : (x(previous) + x(i)) / 2;
            const double finish = onCurve(next) ? x(next) : (x(next) + x(i)) / 2;
            left = std::min({left, start, finish});
            // x(t) = (1-t)^2 start + 2t(1-t) control + t^2 finish has its
            // extreme where its derivative vanishes.
            const double control = x(i);
            const double curvature = start - 2 * control + finish;
            if (curvature != 0) {
                const double t = (start - control) / curvature;
                if (t > 0 && t < 1)
                    left = std::min(left, (1 - t) * (1 - t) * start + 2 * t * (1 - t) * control + t * t * finish);
            }
        }
        first = last + 1;
    }
    return left;
}

// Grows the decoded outline with FreeType, and moves it so that its ink
// starts where it started. FreeType keeps the left and bottom borders of
// straight stems and of round sides, but pointed corners (the foot of an
// 'A', the top of a 'v') stick out further; the move keeps the space
// before the ink as the advance and the left side bearing expect it.
// False when FreeType cannot grow it (an outline without area).
bool EmboldenOutline(CSimpleGlyph& simple, int strength)
{
    if (simple.Points.size() > size_t(kMaxOutlinePoints) || simple.Contours.empty())
        return false;
    simple.Tags.resize(simple.Points.size());
    for (size_t i = 0; i < simple.Points.size(); ++i)
        simple.Tags[i] = (simple.Flags[i] & kOnCurve) ? FT_CURVE_TAG_ON : FT_CURVE_TAG_CONIC;
    const double inkLeft = InkLeft(simple);
    FT_Outline outline{};
    outline.n_contours = decltype(outline.n_contours)(simple.Contours.size());
    outline.n_points = decltype(outline.n_points)(simple.Points.size());
    outline.points = simple.Points.data();
    outline.tags = simple.Tags.data();
    outline.contours = simple.Contours.data();
    outline.flags = FT_OUTLINE_NONE;
    if (FT_Outline_EmboldenXY(&outline, strength, strength) != 0)
        return false;
    const FT_Pos shift = FT_Pos(std::lround(inkLeft - InkLeft(simple)));
    for (FT_Vector& point : simple.Points)
        point.x += shift;
    return true;
}

bool FitsInt16(qint64 value)
{
    return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
}

bool FitsInt16(const CBox& box)
{
    return FitsInt16(box.XMin) && FitsInt16(box.YMin) && FitsInt16(box.XMax) && FitsInt16(box.YMax);
}

// The flag bits and bytes of one coordinate delta, in the shortest form a
// font compiler writes: none for an unchanged coordinate, one byte with a
// sign bit up to 255, two bytes beyond. `bytes` has room for two.
quint8 EncodeDelta(qint64 delta, quint8 shortBit, quint8 sameOrPositiveBit, quint8*& bytes)
{
    if (delta == 0)
        return sameOrPositiveBit;
    if (delta >= -255 && delta <= 255) {
        *bytes++ = quint8(delta < 0 ? -delta : delta);
        return quint8(shortBit | (delta > 0 ? sameOrPositiveBit : 0));
    }
    const quint16 value = quint16(qint16(delta));
    *bytes++ = quint8(value >> 8);
    *bytes++ = quint8(value);
    return 0;
}

CBox PointsBox(const std::vector<FT_Vector>& points)
{
    CBox box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const FT_Vector& point : points)
        box = Union(box, {point.x, point.y, point.x, point.y});
    return box;
}

// Writes the emboldened simple glyph: the original contour ends and
// instructions, then flags with repeats, x and y. `box` comes in as the
// header's box before emboldening and goes out as the new one. False when
// a coordinate or a delta no longer fits in 16 bits.
bool EncodeSimpleGlyph(CBytes original, const CBox& pointsBefore, const CSimpleGlyph& simple,
                       std::vector<quint8>& xBytes, std::vector<quint8>& yBytes, std::vector<quint8>& out, CBox& box)
{
    // A renderer places a glyph's origin at the header's xMin less the left
    // side bearing, so xMin stays as it is: with the ink where it was, the
    // glyph keeps its place. The other sides move as far as the points'
    // box does, which keeps the unit of room that compilers often leave
    // around the points.
    const CBox pointsAfter = PointsBox(simple.Points);
    box.YMin += pointsAfter.YMin - pointsBefore.YMin;
    box.XMax += pointsAfter.XMax - pointsBefore.XMax;
    box.YMax += pointsAfter.YMax - pointsBefore.YMax;
    if (!FitsInt16(pointsAfter) || !FitsInt16(box))
        return false;

    // The coordinates are written into buffers with room for their longest
    // form, which stay allocated from glyph to glyph.
    const size_t count = simple.Points.size();
    if (xBytes.size() < 2 * count) {
        xBytes.resize(2 * count);
        yBytes.resize(2 * count);
    }
    quint8* x = xBytes.data();
    quint8* y = yBytes.data();
    const size_t start = out.size();
    const size_t flagsStart = start + simple.PrefixSize;
    out.resize(flagsStart + count);
    quint8* header = out.data() + start;
    std::copy(original.Data(), original.Data() + 2, header);
    std::copy(original.Data() + kGlyphHeaderSize, original.Data() + simple.PrefixSize, header + kGlyphHeaderSize);
    SetU16(out, start + 2, quint16(qint16(box.XMin)));
    SetU16(out, start + 4, quint16(qint16(box.YMin)));
    SetU16(out, start + 6, quint16(qint16(box.XMax)));
    SetU16(out, start + 8, quint16(qint16(box.YMax)));

    quint8* flags = out.data() + flagsStart;
    FT_Vector previous{0, 0};
    for (size_t i = 0; i < count; ++i) {
        const FT_Vector& point = simple.Points[i];
        const qint64 dx = qint64(point.x) - previous.x;
        const qint64 dy = qint64(point.y) - previous.y;
        if (!FitsInt16(dx) || !FitsInt16(dy))
            return false;
        previous = point;
        // The overlap hint is a property of the outline, so it stays; the
        // reserved bit is cleared as the format asks.
        const quint8 kept = simple.Flags[i] & (kOnCurve | kOverlapSimple);
        flags[i] = quint8(kept | EncodeDelta(dx, kXShort, kXSameOrPositive, x)
                          | EncodeDelta(dy, kYShort, kYSameOrPositive, y));
    }

    // Runs of equal flags are compressed in place: a run of three or more
    // becomes the flag with the repeat bit and a count.
    size_t write = 0;
    for (size_t read = 0; read < count;) {
        const quint8 value = flags[read];
        size_t run = 1;
        while (read + run < count && flags[read + run] == value && run < 256)
            ++run;
        if (run >= 3) {
            flags[write++] = value | kRepeat;
            flags[write++] = quint8(run - 1);
        } else {
            for (size_t i = 0; i < run; ++i)
                flags[write++] = value;
        }
        read += run;
    }
    out.resize(flagsStart + write);
    out.insert(out.end(), xBytes.data(), x);
    out.insert(out.end(), yBytes.data(), y);
    return true;
}

// Reads the table directory; false when it runs past the buffer, a table
// lies outside the file or a tag appears twice.
bool ReadDirectory(CBytes file, std::vector<CTableRecord>& tables)
{
    if (!file.Has(0, 12))
        return false;
    const quint32 version = file.U32(0);
    if (version != 0x00010000u && version != Tag("true"))
        return false;
    const size_t count = file.U16(4);
    if (!file.Has(12, count * 16))
        return false;
    tables.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = 12 + i * 16;
        CTableRecord& table = tables[i];
        table.Tag = file.U32(at);
        table.Offset = file.U32(at + 8);
        table.Length = file.U32(at + 12);
        if (!file.Has(table.Offset, table.Length))
            return false;
        for (size_t j = 0; j < i; ++j) {
            if (tables[j].Tag == table.Tag)
                return false;
        }
    }
    return true;
}

const CTableRecord* FindTable(const std::vector<CTableRecord>& tables, quint32 tag)
{
    const auto found =
        std::find_if(tables.begin(), tables.end(), [tag](const CTableRecord& table) { return table.Tag == tag; });
    return found == tables.end() ? nullptr : &*found;
}

// What the rewrite knows of one glyph: the header's box in the input, and
// how far each side of it moves.
struct CGlyphRecord
{
    enum EState : quint8 { kPlain, kPendingComposite, kVisiting, kResolved };

    CBox Box;
    CBox Moved;
    bool HasBox = false;
    EState State = kPlain;
    // For a composite: its bytes in the input and its place in the output.
    size_t InputStart = 0;
    size_t InputSize = 0;
    size_t OutputStart = 0;
};

CBox Shifted(const CBox& box, const CBox& by)
{
    return {box.XMin + by.XMin, box.YMin + by.YMin, box.XMax + by.XMax, box.YMax + by.YMax};
}

// The bits of a composite's component flags.
constexpr quint16 kArgsAreWords = 0x0001;
constexpr quint16 kArgsAreXYValues = 0x0002;
constexpr quint16 kHaveScale = 0x0008;
constexpr quint16 kMoreComponents = 0x0020;
constexpr quint16 kHaveXYScale = 0x0040;
constexpr quint16 kHaveTwoByTwo = 0x0080;
constexpr quint16 kScaledComponentOffset = 0x0800;
constexpr quint16 kUnscaledComponentOffset = 0x1000;
// Deeper nesting than any real font uses; it also ends cycles early.
constexpr int kMaxCompositeDepth = 16;

// One part of a composite, placed as FreeType places it: the transform
// first, then the offset.
struct CPlacement
{
    double XX = 1;
    double XY = 0;
    double YX = 0;
    double YY = 1;
    double DX = 0;
    double DY = 0;

    void Extend(const CBox& box, bool& any, double (&extent)[4]) const
    {
        for (const double x : {double(box.XMin), double(box.XMax)}) {
            for (const double y : {double(box.YMin), double(box.YMax)}) {
                const double px = XX * x + XY * y + DX;
                const double py = YX * x + YY * y + DY;
                if (!any) {
                    extent[0] = extent[2] = px;
                    extent[1] = extent[3] = py;
                    any = true;
                }
                extent[0] = std::min(extent[0], px);
                extent[1] = std::min(extent[1], py);
                extent[2] = std::max(extent[2], px);
                extent[3] = std::max(extent[3], py);
            }
        }
    }
};

double F2Dot14(CBytes bytes, size_t at)
{
    return bytes.S16(at) / 16384.0;
}

// Works out how far the sides of a composite's box move: its box is the
// union of its parts' boxes, each moved as that part moved and placed by
// its transform and offset. A part that is turned round (a reversed comma
// made from a comma) turns the part's growth to the right into growth to
// the left, and only the header can carry that: a renderer places a glyph
// by its header's xMin less its left side bearing. Parts placed by
// matching points, parts out of range and cycles leave the box as it is.
void ResolveComposite(CBytes glyf, std::vector<CGlyphRecord>& records, size_t index, int depth)
{
    if (records[index].State != CGlyphRecord::kPendingComposite)
        return;
    records[index].State = CGlyphRecord::kVisiting;
    const CBytes glyph = glyf.Slice(records[index].InputStart, records[index].InputSize);
    bool known = depth < kMaxCompositeDepth;
    bool anyBefore = false;
    bool anyAfter = false;
    double before[4] = {};
    double after[4] = {};
    size_t at = kGlyphHeaderSize;
    for (bool more = true; more && known;) {
        known = glyph.Has(at, 4);
        if (!known)
            break;
        const quint16 flags = glyph.U16(at);
        const size_t part = glyph.U16(at + 2);
        at += 4;
        const size_t argumentSize = (flags & kArgsAreWords) ? 4 : 2;
        const size_t transformSize = (flags & kHaveScale)      ? 2
                                     : (flags & kHaveXYScale)  ? 4
                                     : (flags & kHaveTwoByTwo) ? 8
                                                               : 0;
        known = glyph.Has(at, argumentSize + transformSize) && (flags & kArgsAreXYValues) && part < records.size();
        if (!known)
            break;
        CPlacement placement;
        placement.DX = (flags & kArgsAreWords) ? glyph.S16(at) : qint8(glyph.U8(at));
        placement.DY = (flags & kArgsAreWords) ? glyph.S16(at + 2) : qint8(glyph.U8(at + 1));
        at += argumentSize;
        if (flags & kHaveScale) {
            placement.XX = placement.YY = F2Dot14(glyph, at);
        } else if (flags & kHaveXYScale) {
            placement.XX = F2Dot14(glyph, at);
            placement.YY = F2Dot14(glyph, at + 2);
        } else if (flags & kHaveTwoByTwo) {
            placement.XX = F2Dot14(glyph, at);
            placement.YX = F2Dot14(glyph, at + 2);
            placement.XY = F2Dot14(glyph, at + 4);
            placement.YY = F2Dot14(glyph, at + 6);
        }
        at += transformSize;
        if ((flags & kScaledComponentOffset) && !(flags & kUnscaledComponentOffset)) {
            placement.DX *= std::hypot(placement.XX, placement.XY);
            placement.DY *= std::hypot(placement.YY, placement.YX);
        }
        more = (flags & kMoreComponents) != 0;

        ResolveComposite(glyf, records, part, depth + 1);
        const CGlyphRecord& component = records[part];
        known = component.State != CGlyphRecord::kVisiting;
        if (known && component.HasBox) {
            placement.Extend(component.Box, anyBefore, before);
            placement.Extend(Shifted(component.Box, component.Moved), anyAfter, after);
        }
    }
    CGlyphRecord& record = records[index];
    record.Moved = {};
    if (known && anyBefore) {
        record.Moved = {std::lround(after[0] - before[0]), std::lround(after[1] - before[1]),
                        std::lround(after[2] - before[2]), std::lround(after[3] - before[3])};
    }
    record.State = CGlyphRecord::kResolved;
}

// The new `glyf` table and the long `loca` offsets into it, with the union
// of the glyphs' boxes.
struct CGlyphTables
{
    std::vector<quint8> Glyf;
    std::vector<quint8> Loca;
    bool HasBox = false;
    CBox Box;
};

bool RewriteGlyphs(CBytes glyf, CBytes loca, bool longLoca, size_t glyphCount, int strength, CGlyphTables& result)
{
    const size_t entrySize = longLoca ? 4 : 2;
    if (!loca.Has(0, (glyphCount + 1) * entrySize))
        return false;
    const auto locaOffset = [&](size_t index) -> size_t {
        return longLoca ? loca.U32(index * 4) : size_t(loca.U16(index * 2)) * 2;
    };
    // Re-encoding a glyph may lengthen a few coordinates and adds padding;
    // anything far beyond that comes from glyph data that claims huge
    // point counts, and would only use up memory.
    const size_t maxGlyfSize = glyf.Size() * 4 + 65536;

    result.Glyf.clear();
    result.Glyf.reserve(glyf.Size() + glyf.Size() / 4 + glyphCount * 3);
    result.Loca.clear();
    result.Loca.reserve((glyphCount + 1) * 4);
    std::vector<CGlyphRecord> records(glyphCount);
    CSimpleGlyph simple;
    std::vector<quint8> xBytes;
    std::vector<quint8> yBytes;
    for (size_t index = 0; index < glyphCount; ++index) {
        const size_t start = locaOffset(index);
        const size_t end = locaOffset(index + 1);
        // Offsets that run backwards would make glyphs overlap, which the
        // format does not allow.
        if (start > end || !glyf.Has(start, end - start))
            return false;
        const size_t newStart = result.Glyf.size();
        PutU32(result.Loca, quint32(newStart));
        if (start == end)
            continue;

        const CBytes glyph = glyf.Slice(start, end - start);
        if (glyph.Size() < kGlyphHeaderSize)
            return false;
        CGlyphRecord& record = records[index];
        record.Box = HeaderBox(glyph);
        record.HasBox = glyph.S16(0) != 0;
        record.InputStart = start;
        record.InputSize = glyph.Size();
        record.OutputStart = newStart;
        bool rewritten = false;
        if (glyph.S16(0) >= 0) {
            if (!DecodeSimpleGlyph(glyph, simple))
                return false;
            const CBox pointsBefore = simple.Points.empty() ? CBox{} : PointsBox(simple.Points);
            if (!simple.Points.empty() && EmboldenOutline(simple, strength)) {
                CBox box = record.Box;
                if (!EncodeSimpleGlyph(glyph, pointsBefore, simple, xBytes, yBytes, result.Glyf, box))
                    return false;
                record.Moved = {box.XMin - record.Box.XMin, box.YMin - record.Box.YMin, box.XMax - record.Box.XMax,
                                box.YMax - record.Box.YMax};
                rewritten = true;
            }
        } else {
            record.State = CGlyphRecord::kPendingComposite;
        }
        // Composite glyphs, and outlines FreeType cannot grow, keep their
        // bytes; a composite's parts are emboldened as glyphs of their own,
        // and only its header's box changes below.
        if (!rewritten)
            result.Glyf.insert(result.Glyf.end(), glyph.Data(), glyph.Data() + glyph.Size());
        PadTo4(result.Glyf);
        if (result.Glyf.size() > maxGlyfSize)
            return false;
    }
    PutU32(result.Loca, quint32(result.Glyf.size()));

    for (size_t index = 0; index < glyphCount; ++index) {
        ResolveComposite(glyf, records, index, 0);
        const CGlyphRecord& record = records[index];
        if (!record.HasBox)
            continue;
        const CBox box = Shifted(record.Box, record.Moved);
        if (!FitsInt16(box))
            return false;
        if (record.State == CGlyphRecord::kResolved) {
            SetU16(result.Glyf, record.OutputStart + 2, quint16(qint16(box.XMin)));
            SetU16(result.Glyf, record.OutputStart + 4, quint16(qint16(box.YMin)));
            SetU16(result.Glyf, record.OutputStart + 6, quint16(qint16(box.XMax)));
            SetU16(result.Glyf, record.OutputStart + 8, quint16(qint16(box.YMax)));
        }
        result.Box = result.HasBox ? Union(result.Box, box) : box;
        result.HasBox = true;
    }
    return true;
}

} // namespace

QByteArray WithoutBitmapStrikesFrom(QByteArray font, int ppem)
{
    constexpr size_t kStrikeRecordSize = 48;
    constexpr size_t kStrikePpemY = 45;
    std::vector<CTableRecord> tables;
    if (!ReadDirectory(CBytes(reinterpret_cast<const quint8*>(font.constData()), size_t(font.size())), tables))
        return font;
    const CTableRecord* strikes = FindTable(tables, Tag("EBLC"));
    if (strikes == nullptr || strikes->Length < 8)
        return font;
    auto* table = reinterpret_cast<quint8*>(font.data()) + strikes->Offset;
    const CBytes eblc(table, strikes->Length);
    const quint32 count = eblc.U32(4);
    quint32 kept = 0;
    while (kept < count && eblc.Has(8 + kept * kStrikeRecordSize, kStrikeRecordSize)
           && eblc.U8(8 + kept * kStrikeRecordSize + kStrikePpemY) < ppem)
        ++kept;
    table[4] = quint8(kept >> 24);
    table[5] = quint8(kept >> 16);
    table[6] = quint8(kept >> 8);
    table[7] = quint8(kept);
    return font;
}

QByteArray EmboldenTrueTypeOutlines(const QByteArray& font, int strength)
{
    if (strength < -kMaxStrength || strength > kMaxStrength)
        return {};
    const CBytes file(reinterpret_cast<const quint8*>(font.constData()), size_t(font.size()));
    std::vector<CTableRecord> tables;
    if (!ReadDirectory(file, tables))
        return {};
    const CTableRecord* head = FindTable(tables, Tag("head"));
    const CTableRecord* maxp = FindTable(tables, Tag("maxp"));
    const CTableRecord* loca = FindTable(tables, Tag("loca"));
    const CTableRecord* glyf = FindTable(tables, Tag("glyf"));
    if (!head || !maxp || !loca || !glyf || head->Length < kHeadMinSize || maxp->Length < kMaxpMinSize)
        return {};
    const qint16 locaFormat = file.S16(head->Offset + kHeadIndexToLocFormat);
    if (locaFormat != 0 && locaFormat != 1)
        return {};
    const size_t glyphCount = file.U16(maxp->Offset + 4);

    CGlyphTables glyphs;
    if (!RewriteGlyphs(file.Slice(glyf->Offset, glyf->Length), file.Slice(loca->Offset, loca->Length), locaFormat == 1,
                       glyphCount, strength, glyphs))
        return {};

    std::vector<quint8> newHead(file.Data() + head->Offset, file.Data() + head->Offset + head->Length);
    SetU32(newHead, kHeadCheckSumAdjustment, 0);
    if (glyphs.HasBox) {
        SetU16(newHead, kHeadXMin, quint16(qint16(glyphs.Box.XMin)));
        SetU16(newHead, kHeadXMin + 2, quint16(qint16(glyphs.Box.YMin)));
        SetU16(newHead, kHeadXMin + 4, quint16(qint16(glyphs.Box.XMax)));
        SetU16(newHead, kHeadXMin + 6, quint16(qint16(glyphs.Box.YMax)));
    }
    SetU16(newHead, kHeadIndexToLocFormat, 1);

    // The tables' data keeps the order it has in the file, which tools
    // choose for loading speed; the directory keeps its own order.
    std::vector<size_t> order(tables.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::pair(tables[a].Offset, tables[a].Length) < std::pair(tables[b].Offset, tables[b].Length);
    });
    const auto tableData = [&](const CTableRecord& table) -> CBytes {
        if (&table == head)
            return {newHead.data(), newHead.size()};
        if (&table == loca)
            return {glyphs.Loca.data(), glyphs.Loca.size()};
        if (&table == glyf)
            return {glyphs.Glyf.data(), glyphs.Glyf.size()};
        return file.Slice(table.Offset, table.Length);
    };
    const size_t directorySize = 12 + tables.size() * 16;
    qint64 total = qint64(directorySize);
    for (const CTableRecord& table : tables)
        total += (qint64(tableData(table).Size()) + 3) / 4 * 4;
    if (total > std::numeric_limits<qint32>::max())
        return {};

    std::vector<quint8> out;
    out.reserve(size_t(total));
    out.insert(out.end(), file.Data(), file.Data() + 12);
    out.resize(directorySize, 0);
    size_t headOffset = 0;
    for (const size_t index : order) {
        const CTableRecord& table = tables[index];
        const CBytes data = tableData(table);
        const size_t offset = out.size();
        if (&table == head)
            headOffset = offset;
        out.insert(out.end(), data.Data(), data.Data() + data.Size());
        PadTo4(out);
        const size_t record = 12 + index * 16;
        SetU32(out, record, table.Tag);
        SetU32(out, record + 4, CheckSum(data.Data(), data.Size()));
        SetU32(out, record + 8, quint32(offset));
        SetU32(out, record + 12, quint32(data.Size()));
    }
    // The head table's own checksum is taken with the adjustment zeroed, as
    // it is above; the adjustment then makes the whole file sum to the magic.
    SetU32(out, headOffset + kHeadCheckSumAdjustment, kCheckSumMagic - CheckSum(out.data(), out.size()));
    return QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size()));
}

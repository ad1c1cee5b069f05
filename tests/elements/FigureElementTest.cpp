/*
 * Writes small window definitions as XML text, has the loader turn each one into a figure element,
 * and checks either the values that were read or the pixels that were drawn. Read stops once the
 * element is made, while ReadAndDraw goes on to attach the figure to a fake host and draw it on a
 * transparent canvas. They share the fixture's temporary folder, locator and loader, which must
 * exist before anything is read. Host settings that a figure depends on, such as the content
 * origin or the base colour, are put in place before the figure is cloned or attached.
 */
#include "elements/InterfaceFigureElmt.h"
#include "loader/InterfaceLoader.h"
#include "platform/Graphics.h"
#include "platform/XmlDocument.h"
#include "resources/ResourceLocator.h"
#include "tests/elements/ElementTestHost.h"
#include "tests/platform/DrawingTestSupport.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using CFigureInfo = CInterfaceFigureElmt::CFigureInfo;
using DrawingTest::ColorNear;
using DrawingTest::MakeCanvas;
using ElementTest::CFakeHost;

// Alpha is full because tests compare whole 32-bit pixels with these constants, so a half-covered
// pixel of the right hue does not count as equal.
constexpr quint32 kRed = 0xFFFF0000u;
constexpr quint32 kBlue = 0xFF0000FFu;

// No alpha is written here, yet the tests expect the opaque kRed, so a colour of three components
// has to read as opaque. Only the components are held, which lets one string go inside PlainColor,
// Color, Color1 or CenterColor alike.
const QString kRedXml = QStringLiteral("<Red>255</Red><Green>0</Green><Blue>0</Blue>");
const QString kBlueXml = QStringLiteral("<Red>0</Red><Green>0</Green><Blue>255</Blue>");

// The 4 x 3 picture "pic": every pixel has its own colour, red = 60 x + 1
// and green = 60 y + 1, so that a tile shows which pixels it came from.
quint32 PictureColor(int x, int y)
{
    // For example (2, 1) gives red 121 and green 61, that is 0xFF793D00. The largest component is
    // 60 x 3 + 1 = 181, so nothing spills into the next byte. The shifts bind tighter than the
    // bars, which is why no further brackets are needed.
    return 0xFF000000u | quint32(60 * x + 1) << 16 | quint32(60 * y + 1) << 8;
}

// A figure element as a window file writes it; `position` holds the
// attributes of its `Position`, in pixels unless other units are named.
QString FigureXml(const QString& position, const QString& body, const QString& units = QStringLiteral("AllPixels"))
{
    // One two-string arg call fills both markers, so a percent sign inside the position cannot be
    // mistaken for the second marker. The body is appended afterwards and takes no part in the
    // substitution.
    return QStringLiteral("<Element xsi:type=\"FigureElement\" Id=\"F\"><Position %1><Units>%2</Units></Position>")
               .arg(position, units)
        + body + QStringLiteral("</Element>");
}

// An images folder with the picture "pic" and a loader that finds it, so
// that figures are read exactly as the window reader reads them.
class FigureElement : public ::testing::Test
{
protected:
    // A failed ASSERT here leaves SetUp early, and gtest then skips the test body, so no test runs
    // with a null loader.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Images")));
        // QImage leaves new pixels uninitialised; the loops below set all twelve of them before
        // the picture is saved.
        QImage picture(4, 3, QImage::Format_ARGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                picture.setPixel(x, y, PictureColor(x, y));
        // PNG is lossless, so the picture fill test can compare tile pixels with PictureColor
        // exactly instead of within a tolerance.
        ASSERT_TRUE(picture.save(m_dir.filePath(QStringLiteral("Images/pic.png"))));
        // The loader below receives only a raw pointer to this locator, so the locator is made
        // first and has to outlive it.
        m_locator = std::make_unique<CResourceLocator>(m_dir.path(), nullptr);
        m_loader = std::make_unique<CInterfaceLoader>(m_locator.get());
    }

    // Reads one `Element`; the figure is handed back whenever it was made.
    bool Read(const QString& xml, std::shared_ptr<CInterfaceFigureElmt>& figure) const
    {
        // The root element declares the xsi prefix. The elements and path chunks carry xsi:type
        // attributes, and without the declaration their prefix would be unbound.
        const QString text = QStringLiteral("<Interfaces xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">")
            + xml + QStringLiteral("</Interfaces>");
        CXmlDocument doc;
        // QString already stores UTF-16, so the text is passed without conversion, with its length
        // in UTF-16 units. EXPECT is used because ASSERT returns without a value and cannot stand
        // in a function that returns bool.
        EXPECT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {}))
            << qPrintable(text);
        CInterfaceElementPtr element;
        // The result and the element are kept apart: the loader can report an unusable figure and
        // still hand back the object it made. Tests of refused input rely on both.
        const bool ok = m_loader->ReadElement(doc.Root().FirstChildElement("Element"), element);
        // The caller's pointer is overwritten whatever the result, so a figure from an earlier
        // Read is let go here and references into it must not be used afterwards. An element of
        // another type turns into null and fails the next check.
        figure = std::dynamic_pointer_cast<CInterfaceFigureElmt>(element);
        EXPECT_NE(figure, nullptr) << "the element was not made as a figure";
        return ok;
    }

    // Reads a figure that must be usable, attaches it to the host and draws
    // it on a transparent canvas.
    QImage ReadAndDraw(const QString& xml, CFakeHost& host, QSize canvasSize = QSize(120, 80)) const
    {
        std::shared_ptr<CInterfaceFigureElmt> figure;
        EXPECT_TRUE(Read(xml, figure)) << qPrintable(xml);
        // The canvas is made before the null check so that a failed read still gives the caller an
        // image of the requested size, and later pixel lookups stay within its bounds.
        QImage canvas = MakeCanvas(canvasSize.width(), canvasSize.height());
        if (!figure)
            return canvas;
        // Attaching comes before drawing because the layout is worked out there; an angle the
        // layout refuses, for instance, fails at this step and not in Read.
        EXPECT_TRUE(figure->Attach(host));
        CGraphics graphics(canvas);
        EXPECT_TRUE(figure->Draw(graphics));
        // Figures may be drawn smoothed, as the half-covered edges in the round rectangle test
        // show. Checking the mode here makes every test that draws through this helper notice a
        // figure that leaves the setting changed for whatever is drawn next.
        EXPECT_EQ(graphics.SmoothingMode(), ESmoothingMode::Default) << "smoothing is switched back";
        return canvas;
    }

    // Members are destroyed in reverse order: first the loader, then the locator it points to, and
    // last the folder with the picture. Reordering them would break that.
    QTemporaryDir m_dir;
    std::unique_ptr<CResourceLocator> m_locator;
    std::unique_ptr<CInterfaceLoader> m_loader;
};

// Spans x from 10 to 50 and y from 10 to 30. A plain fill therefore ends at pixel (49, 29), while
// an outline also reaches column 50 and row 30.
const QString kSized = QStringLiteral("Left=\"10\" Top=\"10\" Width=\"40\" Height=\"20\"");
// Leaves out both sizes. Custom figures need this form, since they are refused once a width or a
// height is given; other figures can be read without a size as long as they are only outlined.
const QString kUnsized = QStringLiteral("Left=\"10\" Top=\"10\"");
const QString kWidthOnly = QStringLiteral("Left=\"10\" Top=\"10\" Width=\"40\"");
const QString kHeightOnly = QStringLiteral("Left=\"10\" Top=\"10\" Height=\"20\"");

// Gives a blue border 3 pixels wide. It makes a figure usable by itself, so a row can add it to
// show that a refused fill does not take the whole figure down.
QString Border()
{
    return QStringLiteral("<Border><Size>3</Size><Color>%1</Color></Border>").arg(kBlueXml);
}
// Gives a plain red fill. On a rectangle it needs both a width and a height, unlike the border.
QString PlainFill()
{
    return QStringLiteral("<Fill><PlainColor>%1</PlainColor></Fill>").arg(kRedXml);
}
// Builds one path chunk with the given xsi:type. The type is a parameter so that rows can try
// other letter case and unknown types.
QString Chunk(const char* type, const QString& values)
{
    return QStringLiteral("<PathChunk xsi:type=\"%1\">%2</PathChunk>").arg(QLatin1String(type), values);
}
// A complete horizontal line from (0, 0) to (30, 0). Leaving out Y2 is what makes the broken
// variants in the tables below.
const QString kLineValues = QStringLiteral("<X1>0</X1><Y1>0</Y1><X2>30</X2><Y2>0</Y2>");

// One definition and what reading it should give. The fields after Usable have defaults because
// they are compared only for usable figures, so a refused row stops at false.
struct CReadRow
{
    const char* Name;
    // Holds the attributes of Position; which of Width and Height are present decides several of
    // the rows.
    QString Position;
    QString Body;
    bool Usable;
    int Figure = CInterfaceFigureElmt::kFigureRectangle;
    int Fill = CInterfaceFigureElmt::kFillNone;
    bool Border = false;
    size_t Chunks = 0;
};

TEST_F(FigureElement, ReadsFiguresFillsAndBordersAndRefusesBadInput)
{
    // Usable rows come first, refused ones after them. Ellipse is written before Rectangle in one
    // row and Rectangle still wins, so the kinds are looked up in a fixed order and not in
    // document order. The order of Fill and Figure does matter: an unsized custom figure may have
    // a fill after it, but a fill placed before it is judged by the rectangle's rule and refused.
    // With the 4 x 3 picture, MarginX 4 or MarginY 3 leaves a tile of zero size.
    const CReadRow rows[] = {
        {"a rectangle with only a border", kSized, QStringLiteral("<Figure><Rectangle/></Figure>") + Border(), true,
         CInterfaceFigureElmt::kFigureRectangle, CInterfaceFigureElmt::kFillNone, true},
        {"an outline needs no size", kUnsized, QStringLiteral("<Figure><Ellipse/></Figure>") + Border(), true,
         CInterfaceFigureElmt::kFigureEllipse, CInterfaceFigureElmt::kFillNone, true},
        {"a round rectangle with fill and border, children in any case",
         kSized, QStringLiteral("<FIGURE><RoundRect><Radius>5</Radius></RoundRect></FIGURE><fill><PlainColor>%1</PlainColor></fill>")
                 .arg(kRedXml) + Border(),
         true, CInterfaceFigureElmt::kFigureRoundRect, CInterfaceFigureElmt::kFillPlainColor, true},
        {"the first figure kind in reading order decides", kSized,
         QStringLiteral("<Figure><Ellipse/><Rectangle/></Figure>") + PlainFill(), true,
         CInterfaceFigureElmt::kFigureRectangle, CInterfaceFigureElmt::kFillPlainColor},
        {"an angle the layout refuses is still read", kSized,
         QStringLiteral("<Figure><Ellipse/></Figure><Fill><LinearGradient Angle=\"30\"><Color1>%1</Color1><Color2>%2</Color2></LinearGradient></Fill>")
             .arg(kRedXml, kBlueXml),
         true, CInterfaceFigureElmt::kFigureEllipse, CInterfaceFigureElmt::kFillLinearGradient},
        {"a custom figure with a fill and every chunk kind, names ignoring case", kUnsized,
         QStringLiteral("<Figure><Custom>%1%2%3</Custom></Figure>")
                 .arg(Chunk("arcchunk", QStringLiteral("<Left>0</Left><Top>0</Top><Width>10</Width><Height>10</Height>"
                                                       "<StartAngle>180</StartAngle><SweepAngle>90</SweepAngle>")),
                      QStringLiteral("<pathchunk xsi:type=\"LINECHUNK\">%1</pathchunk>").arg(kLineValues),
                      Chunk("BezierChunk", QStringLiteral("<X1>30</X1><Y1>0</Y1><X2>40</X2><Y2>10</Y2><X3>40</X3>"
                                                          "<Y3>20</Y3><X4>30</X4><Y4>30</Y4>")))
             + PlainFill(),
         true, CInterfaceFigureElmt::kFigureCustom, CInterfaceFigureElmt::kFillPlainColor, false, 3},
        {"a chunk missing a value is skipped, the others stay", kUnsized,
         QStringLiteral("<Figure><Custom>%1%2</Custom></Figure>")
                 .arg(Chunk("LineChunk", QStringLiteral("<X1>0</X1><Y1>0</Y1><X2>30</X2>")),
                      Chunk("LineChunk", kLineValues))
             + Border(),
         true, CInterfaceFigureElmt::kFigureCustom, CInterfaceFigureElmt::kFillNone, true, 1},
        {"a fill whose colour cannot be read leaves the border", kSized,
         QStringLiteral("<Figure><Rectangle/></Figure><Fill><PlainColor><Red>1</Red></PlainColor></Fill>") + Border(),
         true, CInterfaceFigureElmt::kFigureRectangle, CInterfaceFigureElmt::kFillNone, true},
        {"a picture fill whose margins eat the picture leaves the border", kSized,
         QStringLiteral("<Figure><Rectangle/></Figure><Fill><Image MarginX=\"4\"><Name>pic</Name></Image></Fill>")
             + Border(),
         true, CInterfaceFigureElmt::kFigureRectangle, CInterfaceFigureElmt::kFillNone, true},

        {"no figure", kSized, PlainFill(), false},
        {"a figure of an unknown kind", kSized, QStringLiteral("<Figure><Triangle/></Figure>") + PlainFill(), false},
        {"figure kinds are exact names", kSized, QStringLiteral("<Figure><rectangle/></Figure>") + PlainFill(), false},
        {"neither fill nor border", kSized, QStringLiteral("<Figure><Rectangle/></Figure>"), false},
        {"a border without a colour is no border", kSized,
         QStringLiteral("<Figure><Rectangle/></Figure><Border><Size>2</Size></Border>"), false},
        {"a custom figure with a width", kWidthOnly,
         QStringLiteral("<Figure><Custom>%1</Custom></Figure>").arg(Chunk("LineChunk", kLineValues)) + Border(), false},
        {"a custom figure with a height", kHeightOnly,
         QStringLiteral("<Figure><Custom>%1</Custom></Figure>").arg(Chunk("LineChunk", kLineValues)) + Border(), false},
        {"a filled rectangle without a height", kWidthOnly, QStringLiteral("<Figure><Rectangle/></Figure>") + PlainFill() + Border(),
         false},
        {"a linear gradient on an ellipse without a size", kUnsized,
         QStringLiteral("<Figure><Ellipse/></Figure><Fill><LinearGradient><Color1>%1</Color1><Color2>%2</Color2></LinearGradient></Fill>")
             .arg(kRedXml, kBlueXml),
         false},
        {"a path gradient on a round rectangle without a size", kHeightOnly,
         QStringLiteral("<Figure><RoundRect/></Figure><Fill><PathGradient><CenterColor>%1</CenterColor><SurroundColor>%2</SurroundColor></PathGradient></Fill>")
             .arg(kRedXml, kBlueXml),
         false},
        {"a fill before its custom figure is judged as a rectangle's", kUnsized,
         PlainFill() + QStringLiteral("<Figure><Custom>%1</Custom></Figure>").arg(Chunk("LineChunk", kLineValues)), false},
        {"an unknown chunk type", kUnsized,
         QStringLiteral("<Figure><Custom>%1%2</Custom></Figure>")
                 .arg(Chunk("LineChunk", kLineValues), Chunk("SplineChunk", kLineValues))
             + Border(),
         false},
        {"a chunk without a type", kUnsized,
         QStringLiteral("<Figure><Custom><PathChunk>%1</PathChunk></Custom></Figure>").arg(kLineValues) + Border(), false},
        {"a linear gradient with one colour is no fill", kSized,
         QStringLiteral("<Figure><Rectangle/></Figure><Fill><LinearGradient><Color1>%1</Color1></LinearGradient></Fill>")
             .arg(kRedXml),
         false},
        {"a picture fill with MarginY equal to the height and no border", kSized,
         QStringLiteral("<Figure><Rectangle/></Figure><Fill><Image MarginY=\"3\"><Name>pic</Name></Image></Fill>"), false},
        {"a picture fill with a negative margin and no border", kSized,
         QStringLiteral("<Figure><Rectangle/></Figure><Fill><Image MarginX=\"-1\"><Name>pic</Name></Image></Fill>"), false},
        {"a picture fill whose picture is missing and no border", kSized,
         QStringLiteral("<Figure><Rectangle/></Figure><Fill><Image><Name>nothing</Name></Image></Fill>"), false},
    };
    for (const CReadRow& row : rows) {
        // The trace adds the row's name to failures, including those raised inside Read, which
        // would otherwise show only the helper's own line.
        SCOPED_TRACE(row.Name);
        std::shared_ptr<CInterfaceFigureElmt> figure;
        const bool usable = Read(FigureXml(row.Position, row.Body), figure);
        EXPECT_EQ(usable, row.Usable);
        // A refused figure may be only partly filled in, so its info is not compared. The null
        // check keeps a failed cast, already reported by Read, from crashing the remaining rows.
        if (!row.Usable || !figure)
            continue;
        const CFigureInfo& info = figure->FigureInfo();
        EXPECT_EQ(info.Figure, row.Figure);
        EXPECT_EQ(info.Fill, row.Fill);
        // The border is judged by its pen: a Border element without a colour must leave the pen
        // null, while a refused fill must not remove it.
        EXPECT_EQ(info.BorderPen != nullptr, row.Border);
        // Counts the chunks that were kept. A line without Y2 is dropped while the figure remains
        // usable, so two chunks in the XML give a count of one.
        EXPECT_EQ(info.PathChunks.size(), row.Chunks);
    }
}

TEST_F(FigureElement, ReadsTheValuesOfEveryFillAndChunk)
{
    // One pointer is reused for the four definitions below, each Read replacing the figure before
    // it.
    std::shared_ptr<CInterfaceFigureElmt> figure;
    // The border is written between the figure and the fill here, so the fill is read correctly
    // even when it does not directly follow its figure. ASSERT guards the dereference below, since
    // a figure that was not made would be null.
    ASSERT_TRUE(Read(FigureXml(kSized, QStringLiteral("<Figure><RoundRect><Radius>5</Radius></RoundRect></Figure>") + Border()
                                           + QStringLiteral("<Fill><PathGradient><CenterColor>%1</CenterColor>"
                                                            "<SurroundColor>%2</SurroundColor><CenterPoint x=\"-3\" y=\"7\"/>"
                                                            "<FocusScale x=\"0.25\" y=\"0.5\"/></PathGradient></Fill>")
                                                 .arg(kRedXml, kBlueXml)),
                     figure));
    // This reference points into the first figure, which the next Read lets go, so the checks on
    // it have to stay above that call.
    const CFigureInfo& path = figure->FigureInfo();
    EXPECT_EQ(path.Radius, 5u);
    EXPECT_EQ(path.BorderSize, 3u);
    ASSERT_NE(path.BorderPen, nullptr);
    EXPECT_EQ(path.BorderPen->Color(), CArgb{kBlue});
    // The size appears twice: as the whole number that was read and as the float width of the pen
    // built from it. The pen is what the outline is drawn with.
    EXPECT_EQ(path.BorderPen->Width(), 3.0f);
    EXPECT_EQ(path.CenterColor, CArgb{kRed});
    EXPECT_EQ(path.SurroundColor, CArgb{kBlue});
    // The point is still as written because nothing has been attached yet; a negative coordinate
    // is accepted and kept.
    EXPECT_EQ(path.CenterPoint.X, -3);
    EXPECT_EQ(path.CenterPoint.Y, 7);
    // 0.25 and 0.5 are exact in binary floating point, so equality is a fair test. A value such as
    // 0.1 would depend on how it is parsed and rounded.
    EXPECT_EQ(path.FocusScale.X, 0.25f);
    EXPECT_EQ(path.FocusScale.Y, 0.5f);

    ASSERT_TRUE(Read(FigureXml(kSized, QStringLiteral("<Figure><Rectangle/></Figure><Fill><LinearGradient Angle=\"-45\">"
                                                      "<Color1>%1</Color1><Color2>%2</Color2></LinearGradient></Fill>")
                                           .arg(kRedXml, kBlueXml)),
                     figure));
    // The sign has to survive reading, because -45 and 45 run along different diagonals in the
    // angle test below.
    EXPECT_EQ(figure->FigureInfo().Angle, -45);
    EXPECT_EQ(figure->FigureInfo().Color1, CArgb{kRed});
    EXPECT_EQ(figure->FigureInfo().Color2, CArgb{kBlue});

    ASSERT_TRUE(Read(FigureXml(kSized, QStringLiteral("<Figure><Rectangle/></Figure>"
                                                      "<Fill><Image MarginX=\"1\" MarginY=\"2\"><Name>pic</Name></Image></Fill>")),
                     figure));
    ASSERT_NE(figure->FigureInfo().TextureBrush, nullptr);
    // The 4 x 3 picture less MarginX 1 and MarginY 2 leaves 3 x 1. Each margin is taken off once,
    // not from both sides, which would give 2 x -1.
    EXPECT_EQ(figure->FigureInfo().TextureBrush->TileSize(), QSize(3, 1));

    ASSERT_TRUE(Read(FigureXml(kUnsized, QStringLiteral("<Figure><Custom>%1%2</Custom></Figure>")
                                             .arg(Chunk("ArcChunk", QStringLiteral("<Left>1</Left><Top>2</Top><Width>3</Width>"
                                                                                   "<Height>4</Height><StartAngle>-5</StartAngle>"
                                                                                   "<SweepAngle>6</SweepAngle>")),
                                                  Chunk("BezierChunk", QStringLiteral("<X1>1</X1><Y1>2</Y1><X2>3</X2><Y2>4</Y2>"
                                                                                      "<X3>5</X3><Y3>6</Y3><X4>7</X4><Y4>8</Y4>")))
                                             + Border()),
                     figure));
    const auto& chunks = figure->FigureInfo().PathChunks;
    // The exact count is asserted before indexing; with fewer chunks the lookups below would run
    // past the end of the vector.
    ASSERT_EQ(chunks.size(), 2u);
    // The chunks are held through a common base, so the cast checks both the concrete kind and
    // that document order was kept: arc first, Bezier second.
    const auto* arc = dynamic_cast<const CInterfaceFigureElmt::CPathArc*>(chunks[0].get());
    ASSERT_NE(arc, nullptr);
    // Each value is different, so two swapped fields would show. Comparing whole vectors also
    // prints all six numbers when one of them is wrong.
    EXPECT_EQ(std::vector<int>({arc->Left, arc->Top, arc->Width, arc->Height, arc->StartAngle, arc->SweepAngle}),
              std::vector<int>({1, 2, 3, 4, -5, 6}));
    const auto* bezier = dynamic_cast<const CInterfaceFigureElmt::CPathBezier*>(chunks[1].get());
    ASSERT_NE(bezier, nullptr);
    EXPECT_EQ(std::vector<int>({bezier->X1, bezier->Y1, bezier->X2, bezier->Y2, bezier->X3, bezier->Y3, bezier->X4,
                                bezier->Y4}),
              std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8}));
}

// The distance of a point from the outline of the rounded rectangle
// (0, 0)-(w, h) with corner radius r, negative inside.
double RoundRectDistance(double x, double y, double w, double h, double r)
{
    // Clamping finds the nearest point of the inner rectangle (r, r)-(w - r, h - r). The radius
    // must not exceed half of either side, or clamp would get a lower bound above its upper bound,
    // which is undefined.
    const double cx = std::clamp(x, r, w - r);
    const double cy = std::clamp(y, r, h - r);
    const double dx = x - cx;
    const double dy = y - cy;
    // Both offsets differ from zero only in the four corner squares, where the outline is an arc
    // around the clamped point. For 100 x 40 with radius 8, (1, 1) clamps to (8, 8); the offsets
    // are -7 and -7, and 9.90 - 8 = 1.90 puts it outside. (3, 3) gives 7.07 - 8 = -0.93 and is
    // inside.
    if (dx != 0.0 && dy != 0.0)
        return std::hypot(dx, dy) - r;
    // Away from the corners the largest signed distance to the four sides decides. For (50, 0)
    // these are -50, -50, 0 and -40, so the point lies exactly on the outline.
    return std::max({-x, x - w, -y, y - h});
}

// A RoundRect 100 x 40 with radius 8 at (0, 0): straight edges between
// corner arcs of 16 x 16 pixels. Every pixel well inside the outline is
// covered and every pixel well outside is not.
TEST_F(FigureElement, RoundRectHasStraightEdgesBetweenCornerArcs)
{
    CFakeHost host;
    const QImage canvas = ReadAndDraw(
        FigureXml(QStringLiteral("Left=\"0\" Top=\"0\" Width=\"100\" Height=\"40\""),
                  QStringLiteral("<Figure><RoundRect><Radius>8</Radius></RoundRect></Figure>") + PlainFill()),
        host);
    // Mismatches are counted and reported once; an expectation per pixel could print thousands of
    // failures for one misplaced arc.
    int wrong = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // The pixel indexes are used as they are, without adding a half, because a smoothed
            // figure is drawn with whole coordinates at pixel centres.
            const double distance = RoundRectDistance(x, y, 100, 40, 8);
            const int alpha = qAlpha(canvas.pixel(x, y));
            // Pixels within 0.75 of the outline may be partly covered and are left out of the
            // count. Beyond that band, inside must be fully opaque and outside fully clear.
            if ((distance < -0.75 && alpha != 255) || (distance > 0.75 && alpha != 0))
                ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    // The corner pixels are cut away; the edges are half-covered lines.
    EXPECT_EQ(qAlpha(canvas.pixel(1, 1)), 0);
    // The corner arcs are symmetric: (99, 39) clamps to (92, 32), and its offsets of 7 and 7 give
    // the same 1.90 outside as at (1, 1).
    EXPECT_EQ(qAlpha(canvas.pixel(99, 39)), 0);
    EXPECT_EQ(canvas.pixel(3, 3), kRed);
    // The top edge runs through the centres of row 0, so about half of each pixel is covered:
    // roughly 128 of 255. The wide tolerance allows for the antialiasing method.
    EXPECT_NEAR(qAlpha(canvas.pixel(50, 0)), 128, 40);
    EXPECT_NEAR(qAlpha(canvas.pixel(0, 20)), 128, 40);
}

// A radius of 0 cannot make corner arcs; the figure is then the plain
// rectangle rather than a window that fails to open. Drawn smoothed on
// pixel centres, its corner pixels are a quarter covered, not cut away.
TEST_F(FigureElement, RoundRectWithoutRadiusHasSquareCorners)
{
    CFakeHost host;
    const QImage canvas = ReadAndDraw(
        FigureXml(kSized, QStringLiteral("<Figure><RoundRect><Radius>0</Radius></RoundRect></Figure>") + PlainFill()), host);
    // The two pixels just inside opposite corners are fully red. A shape that still had rounded
    // corners could leave them only partly covered.
    EXPECT_EQ(canvas.pixel(11, 11), kRed);
    EXPECT_EQ(canvas.pixel(49, 29), kRed);
    // Two edges cross at the centre of a corner pixel, which leaves one quarter of it inside: 255
    // / 4 is about 64. A corner cut away would give 0.
    EXPECT_NEAR(qAlpha(canvas.pixel(10, 10)), 64, 16);
    EXPECT_NEAR(qAlpha(canvas.pixel(50, 30)), 64, 16);
    EXPECT_EQ(qAlpha(canvas.pixel(51, 31)), 0);
}

TEST_F(FigureElement, RectangleFillCoversItsRectangleAndABorderAloneOnlyTheOutline)
{
    CFakeHost host;
    const QImage filled = ReadAndDraw(FigureXml(kSized, QStringLiteral("<Figure><Rectangle/></Figure>") + PlainFill()), host);
    // A plain rectangle gives full colour right at its corner, where the smoothed one above is
    // only a quarter covered. The checks can therefore be exact.
    EXPECT_EQ(filled.pixel(10, 10), kRed);
    EXPECT_EQ(filled.pixel(49, 29), kRed);
    // These three pixels lie one step past the left, right and bottom edges. Left 10 plus width 40
    // makes 50 the first column left empty, and 10 + 20 makes 30 the first empty row.
    EXPECT_EQ(qAlpha(filled.pixel(9, 10)), 0);
    EXPECT_EQ(qAlpha(filled.pixel(50, 29)), 0);
    EXPECT_EQ(qAlpha(filled.pixel(49, 30)), 0);

    const QImage outlined = ReadAndDraw(
        FigureXml(kSized, QStringLiteral("<Figure><Rectangle/></Figure><Border><Color>%1</Color></Border>").arg(kBlueXml)),
        host);
    // This definition gives no border Size, so it also shows that a border with only a colour is
    // still drawn.
    EXPECT_EQ(outlined.pixel(10, 10), kBlue);
    EXPECT_EQ(outlined.pixel(30, 10), kBlue);
    EXPECT_EQ(outlined.pixel(50, 30), kBlue) << "the outline is drawn on the rectangle's far edges";
    EXPECT_EQ(qAlpha(outlined.pixel(30, 20)), 0) << "the inside stays empty";
}

// An angle and the two points where its end colours are looked up.
struct CAngleRow
{
    // In degrees. The expected points show the sense of rotation: 0 runs left to right and
    // positive angles turn anticlockwise on the screen, so 90 runs from bottom to top.
    int Angle;
    // Where the first colour is pure and where the second one is, on a
    // 101 x 101 square whose corners are the gradient's ends.
    QPoint FirstAt;
    QPoint SecondAt;
};

TEST_F(FigureElement, LinearGradientRunsInTheDirectionOfItsAngle)
{
    // The square has an odd side of 101, so (50, 50) is an exact middle pixel and the ends lie at
    // 0 and 100. For -45 the ramp goes from the top left to the bottom right, and for 45 from the
    // bottom left to the top right.
    const CAngleRow rows[] = {
        {0, {0, 50}, {100, 50}},   {-90, {50, 0}, {50, 100}}, {-45, {0, 0}, {100, 100}},
        {45, {0, 100}, {100, 0}},  {90, {50, 100}, {50, 0}},
    };
    for (const CAngleRow& row : rows) {
        SCOPED_TRACE(row.Angle);
        CFakeHost host;
        // The angle goes in through its own arg call, which replaces the lowest marker, %1. The
        // two-string call after it then fills %2 and %3 with the colours.
        const QImage canvas = ReadAndDraw(
            FigureXml(QStringLiteral("Left=\"0\" Top=\"0\" Width=\"101\" Height=\"101\""),
                      QStringLiteral("<Figure><Rectangle/></Figure><Fill><LinearGradient Angle=\"%1\"><Color1>%2</Color1>"
                                     "<Color2>%3</Color2></LinearGradient></Fill>")
                          .arg(row.Angle)
                          .arg(kRedXml, kBlueXml)),
            host, QSize(110, 110));
        EXPECT_TRUE(ColorNear(canvas.pixel(row.FirstAt), kRed, 8)) << std::hex << canvas.pixel(row.FirstAt);
        EXPECT_TRUE(ColorNear(canvas.pixel(row.SecondAt), kBlue, 8)) << std::hex << canvas.pixel(row.SecondAt);
        // Halfway between pure red and pure blue each has about 128, or 0x80. This catches a hard
        // switch from one colour to the other, which the end points alone would miss.
        EXPECT_TRUE(ColorNear(canvas.pixel(50, 50), 0xFF800080u, 12)) << std::hex << canvas.pixel(50, 50);
    }
}

// Any other angle is read but the figure cannot be laid out, which makes the
// window fail to open.
TEST_F(FigureElement, LinearGradientAtAnotherAngleFailsToAttach)
{
    std::shared_ptr<CInterfaceFigureElmt> figure;
    // Reading must succeed first, so that the failure below belongs to Attach. ReadAndDraw is not
    // used because it expects attaching to work.
    ASSERT_TRUE(Read(FigureXml(kSized, QStringLiteral("<Figure><Rectangle/></Figure><Fill><LinearGradient Angle=\"30\">"
                                                      "<Color1>%1</Color1><Color2>%2</Color2></LinearGradient></Fill>")
                                           .arg(kRedXml, kBlueXml)),
                     figure));
    CFakeHost host;
    EXPECT_FALSE(figure->Attach(host));
}

// One path gradient, the host it is attached to and two places to look at.
struct CPathGradientRow
{
    const char* Name;
    QString Position;
    // XML put after the two colours, either a centre point or focus scales; empty for the
    // defaults.
    QString Extra;
    QString Units;
    // The fake host's content origin, in pixels.
    QPoint Origin;
    // Where the centre colour is pure.
    QPoint Center;
    // A point between the centre and the outline, and whether the focus
    // scales keep it pure.
    QPoint Between;
    // True if Between lies inside the plain area made by the focus scales, false if it should
    // already be on the ramp.
    bool BetweenIsCenterColor;
};

TEST_F(FigureElement, PathGradientRampsFromItsCentre)
{
    // Without a centre point the middle is 10 + 60 / 2 = 40 and 10 + 40 / 2 = 30. Focus scales of
    // 0.5 keep half of the 60 pixel width plain, from x = 25 to x = 55, so x = 52 is still pure.
    // In the second row, adding the origin (4, 6) to the centre would move it to (34, 31), away
    // from the pixel that is looked up.
    const CPathGradientRow rows[] = {
        {"without a centre point the rectangle's middle", QStringLiteral("Left=\"10\" Top=\"10\" Width=\"60\" Height=\"40\""),
         QString(), QStringLiteral("AllPixels"), {0, 0}, {40, 30}, {55, 30}, false},
        {"a centre point in pixels, in window coordinates despite the content origin",
         QStringLiteral("Left=\"10\" Top=\"10\" Width=\"60\" Height=\"40\""), QStringLiteral("<CenterPoint x=\"30\" y=\"25\"/>"),
         QStringLiteral("AllPixels"), {4, 6}, {30, 25}, {50, 25}, false},
        // 1.5 x 1.625 pixels a unit: (20, 20) becomes (30, 32.5), and a half rounds down.
        {"a centre point given in dialog units is scaled with the position",
         QStringLiteral("Left=\"6\" Top=\"6\" Width=\"60\" Height=\"40\""), QStringLiteral("<CenterPoint x=\"20\" y=\"20\"/>"),
         QStringLiteral("AllDialog"), {0, 0}, {30, 32}, {60, 32}, false},
        {"focus scales keep the centre colour plain around the centre",
         QStringLiteral("Left=\"10\" Top=\"10\" Width=\"60\" Height=\"40\""), QStringLiteral("<FocusScale x=\"0.5\" y=\"0.5\"/>"),
         QStringLiteral("AllPixels"), {0, 0}, {40, 30}, {52, 30}, true},
    };
    for (const CPathGradientRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CFakeHost host;
        // The origin has to be set before ReadAndDraw, because that call attaches the figure to
        // this host.
        host.Origin = row.Origin;
        const QImage canvas = ReadAndDraw(
            FigureXml(row.Position, QStringLiteral("<Figure><Rectangle/></Figure><Fill><PathGradient><CenterColor>%1</CenterColor>"
                                                   "<SurroundColor>%2</SurroundColor>%3</PathGradient></Fill>")
                                        .arg(kRedXml, kBlueXml, row.Extra),
                      row.Units),
            host);
        EXPECT_TRUE(ColorNear(canvas.pixel(row.Center), kRed, 6)) << std::hex << canvas.pixel(row.Center);
        // Off the centre the colour is either still the centre colour or
        // well on its way to the surround colour.
        const quint32 between = canvas.pixel(row.Between);
        // In the ramp rows the point is roughly 40 to 50 percent of the way to the right edge, so
        // blue should be over 100. A limit of 60 allows for a different ramp but still rejects the
        // pure centre colour.
        if (row.BetweenIsCenterColor)
            EXPECT_TRUE(ColorNear(between, kRed, 6)) << std::hex << between;
        else
            EXPECT_GT(qBlue(between), 60) << std::hex << between;
    }
}

// The ellipse's own centre and the brush's outline: nothing is painted
// outside the ellipse, and its edge ends in the surround colour.
TEST_F(FigureElement, PathGradientOnAnEllipseStaysInsideIt)
{
    CFakeHost host;
    const QImage canvas = ReadAndDraw(
        FigureXml(QStringLiteral("Left=\"0\" Top=\"0\" Width=\"80\" Height=\"40\""),
                  QStringLiteral("<Figure><Ellipse/></Figure><Fill><PathGradient><CenterColor>%1</CenterColor>"
                                 "<SurroundColor>%2</SurroundColor></PathGradient></Fill>")
                      .arg(kRedXml, kBlueXml)),
        host);
    // The centre of the 80 x 40 ellipse is (40, 20), and no centre point is given, so the default
    // has to land there.
    EXPECT_TRUE(ColorNear(canvas.pixel(40, 20), kRed, 6));
    // (3, 3) lies in the bounding rectangle but outside the ellipse: (37 / 40)² + (17 / 20)² is
    // about 1.58, which is more than 1. A brush filling the whole rectangle would paint it.
    EXPECT_EQ(qAlpha(canvas.pixel(3, 3)), 0);
    // (2, 20) is 38 of 40 pixels from the centre, 95 percent of the way out, so blue should be
    // near 242.
    EXPECT_GT(qBlue(canvas.pixel(2, 20)), 200);
}

// The tile is the picture less its margins, repeated from the figure's
// corner.
TEST_F(FigureElement, PictureFillTilesFromTheFigureCorner)
{
    CFakeHost host;
    const QImage canvas = ReadAndDraw(
        FigureXml(kSized, QStringLiteral("<Figure><Rectangle/></Figure>"
                                         "<Fill><Image MarginX=\"1\" MarginY=\"1\"><Name>pic</Name></Image></Fill>")),
        host);
    // Tiling starts at the figure's corner (10, 10) and not at the canvas origin. The first pixel
    // shown is (1, 1), so the margins come off the left and top of the picture.
    EXPECT_EQ(canvas.pixel(10, 10), PictureColor(1, 1));
    EXPECT_EQ(canvas.pixel(11, 10), PictureColor(2, 1));
    EXPECT_EQ(canvas.pixel(13, 10), PictureColor(1, 1)) << "the tile is 3 pixels wide";
    EXPECT_EQ(canvas.pixel(10, 11), PictureColor(1, 2));
    EXPECT_EQ(canvas.pixel(10, 12), PictureColor(1, 1)) << "the tile is 2 pixels high";
    // The last pixel is 39 columns and 19 rows from the corner. 39 % 3 = 0 and 19 % 2 = 1, so
    // picture pixel (1, 2) is expected.
    EXPECT_EQ(canvas.pixel(49, 29), PictureColor(1 + 39 % 3, 1 + 19 % 2));
    EXPECT_EQ(qAlpha(canvas.pixel(50, 29)), 0);
}

// Chunks are moved by the element's position and joined into one closed
// figure; a chunk with a value missing is left out while the others draw.
TEST_F(FigureElement, CustomPathJoinsItsChunksAtTheElementPosition)
{
    CFakeHost host;
    // The first line runs right along the top, the third runs left along the bottom. Joining adds
    // the right side and closing adds the left, so two lines enclose a square. The middle chunk
    // has no Y2.
    const QString chunks = Chunk("LineChunk", QStringLiteral("<X1>0</X1><Y1>0</Y1><X2>40</X2><Y2>0</Y2>"))
        + Chunk("LineChunk", QStringLiteral("<X1>40</X1><Y1>0</Y1><X2>60</X2>"))
        + Chunk("LineChunk", QStringLiteral("<X1>40</X1><Y1>40</Y1><X2>0</X2><Y2>40</Y2>"));
    const QImage canvas = ReadAndDraw(
        FigureXml(kUnsized, QStringLiteral("<Figure><Custom>%1</Custom></Figure>").arg(chunks) + PlainFill()), host);
    // The square (10, 10)-(50, 50): the skipped chunk would have reached x = 70.
    EXPECT_EQ(canvas.pixel(30, 30), kRed);
    // Close to the far corner: if the end of the first line were not joined to the start of the
    // third, this pixel could be left unfilled.
    EXPECT_EQ(canvas.pixel(48, 48), kRed);
    // Had the middle chunk been kept with 0 for its missing value, the outline would pass through
    // (70, 10) and this pixel would be filled.
    EXPECT_EQ(qAlpha(canvas.pixel(60, 12)), 0);
    EXPECT_EQ(qAlpha(canvas.pixel(5, 30)), 0);
}

// Holds the whole Element, not only a body, because the hidden case needs a Visible attribute that
// FigureXml does not write.
struct CNothingRow
{
    const char* Name;
    QString Xml;
};

TEST_F(FigureElement, DrawsNothingWithoutAreaOrWhenHidden)
{
    // A width of 0 differs from a missing width: the filled ellipse is accepted with 0, as a size
    // was given, but has no area to paint. The unsized outline is also read as usable and draws
    // nothing.
    const CNothingRow rows[] = {
        {"hidden", QStringLiteral("<Element xsi:type=\"FigureElement\" Id=\"F\" Visible=\"false\"><Position %1>"
                                  "<Units>AllPixels</Units></Position><Figure><Rectangle/></Figure>%2</Element>")
                       .arg(kSized, PlainFill())},
        {"no width", FigureXml(QStringLiteral("Left=\"10\" Top=\"10\" Width=\"0\" Height=\"20\""),
                               QStringLiteral("<Figure><Ellipse/></Figure>") + PlainFill())},
        {"an outline without a size", FigureXml(kUnsized, QStringLiteral("<Figure><RoundRect/></Figure>") + Border())},
    };
    for (const CNothingRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CFakeHost host;
        // ReadAndDraw also expects reading, attaching and drawing to succeed, so drawing nothing
        // counts as success in these cases.
        const QImage canvas = ReadAndDraw(row.Xml, host);
        // The whole image is compared with a fresh canvas, so a single stray pixel anywhere fails
        // the row.
        EXPECT_EQ(canvas, MakeCanvas(canvas.width(), canvas.height()));
    }
}

// Colours given as the base colour are resolved for each window's copy and
// follow that window's base colour when it changes; the definition and
// another window's copy keep theirs.
TEST_F(FigureElement, BaseColourFillAndBorderFollowTheWindow)
{
    std::shared_ptr<CInterfaceFigureElmt> definition;
    ASSERT_TRUE(Read(FigureXml(kSized, QStringLiteral("<Figure><Rectangle/></Figure>"
                                                      "<Fill><PlainColor><BaseColor/></PlainColor></Fill>"
                                                      "<Border><Color><BaseColor><Brightness>0.5</Brightness></BaseColor></Color></Border>")),
                     definition));
    CFakeHost first;
    // The base colour is set before the copy is made, because CloneForWindow takes the host and
    // the copy's colours are resolved for that window.
    first.Base = CArgb{0xFF00FF00u};
    CFakeHost second;
    second.Base = CArgb{0xFF0000FFu};
    const CInterfaceElementPtr firstCopy = definition->CloneForWindow(first);
    const CInterfaceElementPtr secondCopy = definition->CloneForWindow(second);
    // Both copies are attached before either is drawn, so colours shared between them by mistake
    // would show in the checks below.
    ASSERT_TRUE(firstCopy->Attach(first));
    ASSERT_TRUE(secondCopy->Attach(second));

    // Draws on a new canvas each time, so pixels from before a colour change cannot hide a figure
    // that failed to repaint. At 60 x 40 it has room for the figure and its far outline.
    const auto drawn = [](CInterfaceElement& element) {
        QImage canvas = MakeCanvas(60, 40);
        CGraphics graphics(canvas);
        element.Draw(graphics);
        return canvas;
    };
    QImage canvas = drawn(*firstCopy);
    EXPECT_EQ(canvas.pixel(30, 20), 0xFF00FF00u);
    // Half of 255 is about 128, or 0x80; the tolerance of 2 allows for rounding in the brightness
    // step.
    EXPECT_TRUE(ColorNear(canvas.pixel(10, 10), 0xFF008000u, 2)) << "the border is the base colour at half brightness";
    EXPECT_EQ(drawn(*secondCopy).pixel(30, 20), 0xFF0000FFu);

    first.Base = CArgb{0xFFFF0000u};
    // Changing the host's value is followed by this call, which tells the copy to resolve its
    // colours again. Only the first copy is told.
    firstCopy->OnBaseColorChanged();
    canvas = drawn(*firstCopy);
    EXPECT_EQ(canvas.pixel(30, 20), 0xFFFF0000u);
    // The border has to follow too, with its brightness applied to the new base: half of red is
    // about 0xFF800000.
    EXPECT_TRUE(ColorNear(canvas.pixel(10, 10), 0xFF800000u, 2));
    EXPECT_EQ(drawn(*secondCopy).pixel(30, 20), 0xFF0000FFu) << "the other window keeps its colour";
}

} // namespace

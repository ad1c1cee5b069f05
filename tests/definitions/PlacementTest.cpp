/*
 * Checks the stages that take a placement from XML to its final rectangle: Position elements are
 * read, dialog units become pixels, frame insets cut out the content area, and anchors move the
 * edges when the surrounding size changes. The reading tests feed small documents through
 * ReadFrom, while the later stages get values built by hand. A Right or Bottom of -1 means "not
 * given" and has to survive both reading and conversion. Anchor distances are captured at the
 * starting size first, and the replace functions then apply them to the new size.
 */
#include "definitions/Placement.h"
#include "definitions/ValueReaders.h"

#include <gtest/gtest.h>

namespace {

// Reads the Position children in document order into one placement, so a later one changes only
// what it supplies. The placed result is true when at least one of them was accepted.
CPlacement ReadFrom(const QString& positionXml, EPositionKind kind, bool* placed = nullptr)
{
    CXmlDocument doc;
    const QString text = QStringLiteral("<Item>") + positionXml + QStringLiteral("</Item>");
    EXPECT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {}));
    CPlacement placement;
    bool any = false;
    for (CXmlNode child = doc.Root().FirstChild(); child; child = child.Next()) {
        // ReadPosition stands to the left of || so that it still runs once any is true; the other
        // order would skip the later Position elements.
        if (child.NameIsNoCase("Position"))
            any = ReadPosition(child, placement, kind) || any;
    }
    if (placed != nullptr)
        *placed = any;
    return placement;
}

TEST(PositionReading, RequiresLeftAndTopAndForControlsWidth)
{
    bool placed = true;
    CPlacement p = ReadFrom(QStringLiteral("<Position Left='10'/>"), EPositionKind::ElementOrGroup, &placed);
    EXPECT_FALSE(placed);
    EXPECT_EQ(p.Left, 10); // Left keeps the value just read

    p = ReadFrom(QStringLiteral("<Position Left='10' Top='5'/>"), EPositionKind::ElementOrGroup, &placed);
    EXPECT_TRUE(placed);
    EXPECT_EQ(p.Right, -1);
    EXPECT_EQ(p.Bottom, -1);

    // A control without a Width is refused even though Left, Top and Height are there; for an
    // element Left and Top alone were enough.
    ReadFrom(QStringLiteral("<Position Left='10' Top='5' Height='3'/>"), EPositionKind::Control, &placed);
    EXPECT_FALSE(placed);
}

TEST(PositionReading, UnitsAnchorsBadSizesAndRepeatedPositions)
{
    // A Width of -1 counts as not given: simply added to Left it would make Right 0. The
    // unreadable Height leaves Bottom unset in the same way, and the unit and anchor words match
    // in any case.
    CPlacement p = ReadFrom(QStringLiteral("<Position Left='1' Top='2' Width='-1' Height='abc'>"
                                           "<Units>pospixels</Units><Anchor Horizontal='LeftRightFixed' Vertical='nonsense'/>"
                                           "</Position>"),
                            EPositionKind::ElementOrGroup);
    EXPECT_EQ(p.Right, -1);
    EXPECT_EQ(p.Bottom, -1);
    EXPECT_TRUE(p.PositionInPixels);
    EXPECT_FALSE(p.SizeInPixels);
    EXPECT_EQ(p.HorizontalAnchor, kAnchorBoth);
    EXPECT_EQ(p.VerticalAnchor, kAnchorNear);

    // The first Position gives Right 1 + 10 = 11 and Bottom 2 + 20 = 22, and the second moves
    // Right to 5 + 4 = 9. Its unknown unit word leaves both pixel flags as the first one set them.
    p = ReadFrom(QStringLiteral("<Position Left='1' Top='2' Width='10' Height='20'><Units>AllPixels</Units></Position>"
                                "<Position Left='5' Top='6' Width='4'><Units>Bogus</Units></Position>"),
                 EPositionKind::ElementOrGroup);
    EXPECT_EQ(p.Left, 5);
    EXPECT_EQ(p.Right, 9);
    EXPECT_EQ(p.Bottom, 22); // the second Position has no Height: the first one's bottom stays
    EXPECT_TRUE(p.PositionInPixels && p.SizeInPixels);

    // A Left of -11 with a Width of 10 gives -1: "not given".
    p = ReadFrom(QStringLiteral("<Position Left='-11' Top='0' Width='10'/>"), EPositionKind::ElementOrGroup);
    EXPECT_EQ(p.Right, -1);
}

TEST(DialogUnits, MapWithTheDialogFontsBaseUnits)
{
    const CDialogUnits units(6, 13);
    // x scales by 6/4 and y by 13/8, with halves rounded away from zero: 100 * 13 / 8 = 162.5
    // gives 163, and -3 * 6 / 4 = -4.5 gives -5.
    EXPECT_EQ(units.Map(QPoint(200, 100)), QPoint(300, 163));
    EXPECT_EQ(units.Map(QPoint(-3, -5)), QPoint(-5, -8));
    EXPECT_FLOAT_EQ(units.ScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(units.ScaleY(), 1.625f);
}

TEST(DialogUnits, ConversionHappensOnceAndKeepsUnsetEdges)
{
    const CDialogUnits units(6, 13);
    CPlacement p;
    p.Left = 10;
    p.Top = 5;
    // The offset is in pixels and is added after scaling: Top is 5 * 13 / 8 = 8.125, rounded to 8,
    // plus 30.
    ConvertPlacementToPixels(p, units, QPoint(7, 30), true);
    EXPECT_EQ(p.Left, 15 + 7);
    EXPECT_EQ(p.Top, 8 + 30);
    EXPECT_EQ(p.Right, -1);
    EXPECT_EQ(p.Bottom, -1);
    ConvertPlacementToPixels(p, units, QPoint(0, 0), false);
    EXPECT_EQ(p.Left, 22); // already pixels: not converted again

    CPlacement posPixels;
    posPixels.Left = 10;
    posPixels.Top = 10;
    posPixels.Right = 50;
    posPixels.Bottom = 18;
    posPixels.PositionInPixels = true;
    // Only the size is scaled here, and the far edges are rebuilt from it: the width 50 - 10 = 40
    // units becomes 60 pixels, the height 8 becomes 13.
    ConvertPlacementToPixels(posPixels, units, QPoint(), false);
    EXPECT_EQ(posPixels.Left, 10);
    EXPECT_EQ(posPixels.Right, 10 + 60);
    EXPECT_EQ(posPixels.Bottom, 10 + 13);

    // The reverse mix: Left is scaled to 15, while the width of 40 is already in pixels and is
    // kept.
    CPlacement sizePixels{10, 10, 50, 18, false, true};
    ConvertPlacementToPixels(sizePixels, units, QPoint(), false);
    EXPECT_EQ(sizePixels.Left, 15);
    EXPECT_EQ(sizePixels.Right, 15 + 40);
}

TEST(FrameInsets, ByTemplateAndBorder)
{
    const float sx = 1.5f, sy = 1.625f;
    const CFrameInsets dialog = ComputeFrameInsets(0, 2, 20.0f, sx, sy);
    EXPECT_EQ(dialog.Left, 7);
    EXPECT_EQ(dialog.Top, 39); // 1.625 * 24 = 39
    EXPECT_EQ(dialog.Bottom, 7);
    EXPECT_EQ(ComputeFrameInsets(1, 3, 0.0f, sx, sy).Top, 6); // 6.5 rounds down
    const CFrameInsets simple = ComputeFrameInsets(1, 1, 0.0f, sx, sy);
    EXPECT_EQ(simple.Left, 2);  // 2.25
    EXPECT_EQ(simple.Top, 2);   // 2.4375
    const CFrameInsets none = ComputeFrameInsets(2, 1, 0.0f, sx, sy);
    EXPECT_EQ(none.Left + none.Top + none.Right + none.Bottom, 0);
    EXPECT_EQ(ComputeContentArea({0, 0, 300, 163}, simple), (CRect{2, 2, 298, 161}));
}

TEST(Anchors, ElementsFollowTheirEdges)
{
    const QSize start(300, 200);
    CPlacement stretched{10, 20, -1, -1, true, true, kAnchorBoth, kAnchorNear};
    // The unset Right is measured as if it lay at Left, a distance of 300 - 10 = 290, which is how
    // stretching can give it a value of 110.
    const CAnchorDistances d = CaptureElementAnchors(stretched, start);
    ReplaceElement(stretched, d, QSize(400, 200));
    EXPECT_EQ(stretched.Left, 10);
    EXPECT_EQ(stretched.Right, 400 - (300 - 10)); // a right edge appears after the first re-placement

    CPlacement right{250, 150, 280, 190, true, true, kAnchorFar, kAnchorFar};
    const CAnchorDistances r = CaptureElementAnchors(right, start);
    ReplaceElement(right, r, QSize(200, 100));
    // Both edges keep their distance to the far side, so the size stays: 300 - 250 = 50 and 300 -
    // 280 = 20 give 150 and 180 at width 200.
    EXPECT_EQ((CRect{right.Left, right.Top, right.Right, right.Bottom}), (CRect{150, 50, 180, 90}));

    CPlacement unsetRight{250, 0, -1, -1, true, true, kAnchorFar, kAnchorNear};
    ReplaceElement(unsetRight, CaptureElementAnchors(unsetRight, start), QSize(310, 200));
    EXPECT_EQ(unsetRight.Left, 260);
    EXPECT_EQ(unsetRight.Right, -1);

    // A stretched element collapses to zero width, never below.
    CPlacement both{10, 0, 290, 10, true, true, kAnchorBoth, kAnchorNear};
    // The right distance is 300 - 290 = 10, so Right would land at 15 - 10 = 5, before Left, and
    // is held at 10.
    ReplaceElement(both, CaptureElementAnchors(both, start), QSize(15, 200));
    EXPECT_EQ(both.Right, both.Left);
}

TEST(Anchors, GroupsAndControls)
{
    CPlacement group{10, 10, 110, 60, true, true, kAnchorFar, kAnchorBoth};
    ReplaceGroup(group, CaptureGroupAnchors(group, QSize(300, 200)), QSize(350, 100));
    EXPECT_EQ(group.Left, 60); // keeps its width and its 190 pixels to the right edge
    EXPECT_EQ(group.Right, 160);
    EXPECT_EQ(group.Top, 10);
    EXPECT_EQ(group.Bottom, 10); // 100 - 140 is above the top: the group collapses

    // Controls measure in screen coordinates and never shrink below 5 x 5.
    const CRect client{100, 100, 400, 300};
    const CRect control{300, 250, 380, 280};
    const CAnchorDistances far = CaptureControlAnchors(control, client, kAnchorFar, kAnchorFar);
    EXPECT_EQ(far.Right, 20);
    EXPECT_EQ(far.Bottom, 20);
    // The same control measured from the client's corner at 100, 100; capturing takes screen
    // coordinates, but replacing takes and returns client ones.
    const CRect inClient{200, 150, 280, 180};
    EXPECT_EQ(ReplaceControl(inClient, far, QSize(500, 400)), (CRect{400, 350, 480, 380}));
    const CAnchorDistances both = CaptureControlAnchors(control, client, kAnchorBoth, kAnchorBoth);
    EXPECT_EQ(ReplaceControl(inClient, both, QSize(50, 40)), (CRect{200, 150, 205, 155}));
}

} // namespace

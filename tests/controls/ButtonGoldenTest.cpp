// Golden pictures of button looks: every button of tests/data/buttons/
// input.xml drawn by the painter in the states Normal, Hot, Pushed,
// Disabled and Normal with the keyboard focus, side by side over the
// window's colour, must match tests/data/buttons/<Id>.png. On a mismatch the
// picture is kept as <Id>.actual.png in the build folder; TESSARY_UPDATE_GOLDEN=1
// rewrites the goldens instead.

#include "controls/ButtonPainter.h"
#include "controls/InterfaceControl.h"
#include "loader/InterfaceLoader.h"
#include "resources/DefaultFont.h"
#include "resources/ResourceLocator.h"
#include "tests/TestSupport.h"
#include "tests/elements/ElementTestHost.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using C = CInterfaceButtonCtrl;

const char* const kButtonData = TESSARY_TEST_DATA "/buttons";
// Used for the sheet's background, the host's base colour and the accent alike, so a change here
// alters the goldens.
constexpr CArgb kWindowColor{0xFF83C0D9u};
// Space around every picture. For a 60 x 24 button the sheet is 5 * 66 + 6 = 336 wide and 24 + 12
// = 36 high.
constexpr int kGap = 6;

// Expects a painter whose elements, accent colour and paths are ready, with the paths built for
// this same size. The first and last states keep the default State and differ only in focus.
QImage DrawStates(CButtonPainter& painter, const QSize& size)
{
    CButtonPaintState states[5];
    states[1].State = C::kStateHot;
    states[2].State = C::kStatePushed;
    states[3].State = C::kStateDisabled;
    states[4].Focused = true;
    for (CButtonPaintState& state : states)
        state.DefaultButton = painter.Definition().IsDefault;
    const QString text = painter.Definition().Caption;
    QImage background(5 * (size.width() + kGap) + kGap, size.height() + 2 * kGap, QImage::Format_ARGB32_Premultiplied);
    background.fill(ToQColor(kWindowColor));
    // A copy, so the background handed to Render stays plain while the pictures are drawn on the
    // sheet.
    QImage sheet = background.copy();
    QPainter out(&sheet);
    for (int i = 0; i < 5; ++i) {
        // With 60-pixel buttons the pictures start at x = 6, 72, 138 and so on. Render gets the
        // same point as drawImage, so the background it is given matches the place where the
        // picture lands.
        const QPoint at(kGap + i * (size.width() + kGap), kGap);
        out.drawImage(at, painter.Render(size, &background, at, text, states[i]));
    }
    // Ended before the conversion, so all drawing is finished and the painter has let go of the
    // sheet.
    out.end();
    return sheet.convertToFormat(QImage::Format_ARGB32);
}

TEST(ButtonGolden, EveryLookInEveryState)
{
    CDefaultFont::Create();
    const QDir folder(QString::fromLatin1(kButtonData));
    CResourceLocator locator(folder.path(), nullptr);
    CInterfaceLoader loader(&locator);
    ASSERT_TRUE(loader.LoadFile(folder.filePath(QStringLiteral("input.xml")))) << qPrintable(loader.GetParseErrorText());
    CInterfaceWindowInfo window;
    ASSERT_TRUE(loader.ReadWindowById(QStringLiteral("Buttons"), window));
    // The loop below checks only what was read, so without this count a button dropped by the
    // loader would go unnoticed.
    ASSERT_EQ(window.Controls.size(), 7u) << "every button of the file is read";

    ElementTest::CFakeHost host;
    host.Base = kWindowColor;
    for (const CControlInfoPtr& control : window.Controls) {
        const auto* info = dynamic_cast<const C::CButtonInfo*>(control.get());
        ASSERT_NE(info, nullptr);
        SCOPED_TRACE(qPrintable(info->Id));
        CButtonPainter painter;
        ASSERT_TRUE(painter.CompleteDefinition(*info));
        QString text;
        ASSERT_TRUE(painter.PrepareElements(host, text));
        painter.SetAccentColor(CInterfaceControl::ComputeAccentColor(kWindowColor));
        // Read from the painter's completed definition and not from the loaded one, as are the
        // caption and default flag in DrawStates.
        const CPlacement& placement = painter.Definition().Placement;
        const QSize size = QSize(placement.Right - placement.Left, placement.Bottom - placement.Top)
            + QSize(painter.Enlargement(), painter.Enlargement());
        // Comes after the enlargement is added, because the paths must fit the full size that is
        // drawn.
        painter.BuildPaths(size);
        const QImage actual = DrawStates(painter, size);

        const QString expectedPath = folder.filePath(info->Id + QStringLiteral(".png"));
        // In this mode nothing is compared: the picture just drawn becomes the golden, and only a
        // failed save fails the test.
        if (qEnvironmentVariableIntValue("TESSARY_UPDATE_GOLDEN") == 1) {
            ASSERT_TRUE(actual.save(expectedPath, "PNG"));
            continue;
        }
        const double share = TestSupport::DifferingShare(QImage(expectedPath, "PNG"), actual);
        if (share > TestSupport::kGoldenDifferingShare) {
            const QString actualPath = TestSupport::GoldenActualPath(expectedPath, info->Id + QStringLiteral(".actual.png"));
            actual.save(actualPath, "PNG");
            // Not fatal, so the remaining buttons are still compared and one run reports every
            // mismatch. The share is a fraction: 0.02 is printed as 2 %.
            ADD_FAILURE() << "the picture differs from " << expectedPath.toStdString() << " (kept as "
                          << actualPath.toStdString() << "): " << share * 100.0 << " % of the pixels differ";
            continue;
        }
    }
}

} // namespace

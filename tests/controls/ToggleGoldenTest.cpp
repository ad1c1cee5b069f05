// Golden pictures of check boxes and radios: every control of
// tests/data/toggles/input.xml drawn by the painter over the window's
// colour, as a sheet whose rows are the check states unchecked, checked
// and indeterminate (each set as SetCheck would set it, so a radio shows
// the indeterminate row unchecked) and whose columns are the interaction
// states Normal, Hot, Pushed, Disabled and Normal with the keyboard focus.
// Each sheet must match tests/data/toggles/<Id>.png. On a mismatch the
// picture is kept as <Id>.actual.png in the build folder;
// TESSARY_UPDATE_GOLDEN=1 rewrites the goldens instead.

#include "controls/CheckBoxInfo.h"
#include "controls/RadioInfo.h"
#include "controls/TogglePainter.h"
#include "loader/InterfaceLoader.h"
#include "platform/Graphics.h"
#include "resources/DefaultFont.h"
#include "resources/ResourceLocator.h"
#include "tests/TestSupport.h"
#include "tests/elements/ElementTestHost.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <gtest/gtest.h>

#include <memory>

namespace {

using C = CButtonDefinition;

const char* const kToggleData = TESSARY_TEST_DATA "/toggles";
constexpr CArgb kWindowColor{0xFFE4EEF4u};
constexpr int kGap = 6;

// The record of a control of either kind, completed as the live control
// completes its copy, with its custom look's elements prepared for `host`.
struct CPreparedToggle
{
    std::shared_ptr<CControlInfo> Record;
    QString Text;

    CToggleFields Fields() const
    {
        if (Record->Kind == EControlKind::Radio)
            return ToggleFields(static_cast<CRadioDefinition::CRadioInfo&>(*Record));
        return ToggleFields(static_cast<CCheckBoxDefinition::CCheckBoxInfo&>(*Record));
    }
};

CPreparedToggle Prepare(const CControlInfo& read, IElementHost& host)
{
    CPreparedToggle toggle;
    if (read.Kind == EControlKind::Radio)
        toggle.Record = std::make_shared<CRadioDefinition::CRadioInfo>(
            static_cast<const CRadioDefinition::CRadioInfo&>(read));
    else
        toggle.Record = std::make_shared<CCheckBoxDefinition::CCheckBoxInfo>(
            static_cast<const CCheckBoxDefinition::CCheckBoxInfo&>(read));
    CompleteToggleDefinition(*toggle.Record);
    const CToggleFields fields = toggle.Fields();
    CloneLookElements(host, fields.AllLists());
    if (fields.CustomLook)
        EXPECT_TRUE(AttachLookElements(host, fields.AllLists(), toggle.Text));
    else
        toggle.Text = fields.Caption;
    return toggle;
}

QImage DrawSheet(const CPreparedToggle& toggle, const QSize& size)
{
    const CToggleFields fields = toggle.Fields();
    const CToggleStyle style{QApplication::style(), QApplication::palette(), CDefaultFont::Instance()->Font()};
    const int interaction[5] = {C::kStateNormal, C::kStateHot, C::kStatePushed, C::kStateDisabled, C::kStateNormal};
    QImage sheet(5 * (size.width() + kGap) + kGap, 3 * (size.height() + kGap) + kGap,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(ToQColor(kWindowColor));
    QPainter out(&sheet);
    for (int check = 0; check < 3; ++check) {
        for (int column = 0; column < 5; ++column) {
            CTogglePaintState state;
            state.State = interaction[column];
            state.Check = ReportedCheck(fields.Kind, StoredCheck(fields.Kind, check));
            state.Focused = column == 4;
            QImage face(size, QImage::Format_ARGB32_Premultiplied);
            face.fill(ToQColor(kWindowColor));
            {
                CGraphics graphics(face);
                PaintToggle(graphics, size, fields, toggle.Text, style, state);
            }
            out.drawImage(QPoint(kGap + column * (size.width() + kGap), kGap + check * (size.height() + kGap)), face);
        }
    }
    out.end();
    return sheet.convertToFormat(QImage::Format_ARGB32);
}

TEST(ToggleGolden, EveryLookInEveryState)
{
    CDefaultFont::Create();
    const QDir folder(QString::fromLatin1(kToggleData));
    CResourceLocator locator(folder.path(), nullptr);
    CInterfaceLoader loader(&locator);
    ASSERT_TRUE(loader.LoadFile(folder.filePath(QStringLiteral("input.xml")))) << qPrintable(loader.GetParseErrorText());
    CInterfaceWindowInfo window;
    ASSERT_TRUE(loader.ReadWindowById(QStringLiteral("Toggles"), window));
    ASSERT_EQ(window.Controls.size(), 4u) << "every control of the file is read";

    ElementTest::CFakeHost host;
    host.Base = kWindowColor;
    for (const CControlInfoPtr& control : window.Controls) {
        SCOPED_TRACE(qPrintable(control->Id));
        const CPreparedToggle toggle = Prepare(*control, host);
        const CPlacement& placement = toggle.Record->Placement;
        const QSize size(placement.Right - placement.Left, placement.Bottom - placement.Top);
        const QImage actual = DrawSheet(toggle, size);

        const QString expectedPath = folder.filePath(control->Id + QStringLiteral(".png"));
        if (qEnvironmentVariableIntValue("TESSARY_UPDATE_GOLDEN") == 1) {
            ASSERT_TRUE(actual.save(expectedPath, "PNG"));
            continue;
        }
        const double share = TestSupport::DifferingShare(QImage(expectedPath, "PNG"), actual);
        if (share > TestSupport::kGoldenDifferingShare) {
            const QString actualPath =
                TestSupport::GoldenActualPath(expectedPath, control->Id + QStringLiteral(".actual.png"));
            actual.save(actualPath, "PNG");
            ADD_FAILURE() << "the picture differs from " << expectedPath.toStdString() << " (kept as "
                          << actualPath.toStdString() << "): " << share * 100.0 << " % of the pixels differ";
        }
    }
}

} // namespace

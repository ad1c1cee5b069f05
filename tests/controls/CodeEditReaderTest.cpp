// The code editor's reader: the templates that keep the control and those
// that leave it out with a diagnostic naming it, `HadBorder`, and the
// default heights.

#include "controls/CodeEditInfo.h"
#include "loader/InterfaceLoader.h"
#include "platform/XmlDocument.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using CCodeEditInfo = CCodeEditDefinition::CCodeEditInfo;
using TestSupport::CCollectedDiagnostics;

const QString kPosition = QStringLiteral("<Position Left='4' Top='10' Width='60' Height='30'/>");

// Reads a whole `Control` node of the code editor, as the window reader does.
bool ReadCodeEdit(const QString& children, CControlInfoPtr& info, CCollectedDiagnostics* diagnostics = nullptr,
                  const QString& position = kPosition)
{
    const QString text = QStringLiteral("<Control xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                                        "xsi:type='CodeEditControl' Id='Script'>")
        + position + children + QStringLiteral("</Control>");
    CXmlDocument doc;
    EXPECT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {}));
    CInterfaceLoader loader(nullptr);
    loader.SetDiagnostics(diagnostics);
    return loader.ReadControl(doc.Root(), info);
}

// JScript in any case, or no template at all, keeps the control; any
// other word, the empty one too, leaves it out and says which control and
// which template.
TEST(CodeEditReader, Templates)
{
    struct Row
    {
        const char* Name;
        const char* Children;
        bool Kept;
        const char* Template;
    };
    const Row rows[] = {
        {"JScript", "<Attributes><Template>JScript</Template></Attributes>", true, nullptr},
        {"lower case", "<Attributes><Template>jscript</Template></Attributes>", true, nullptr},
        {"no template", "<Attributes><HadBorder>true</HadBorder></Attributes>", true, nullptr},
        {"no Attributes", "", true, nullptr},
        {"Attributes in another case", "<attributes><Template>JSCRIPT</Template></attributes>", true, nullptr},
        {"VBScript", "<Attributes><Template>VBScript</Template></Attributes>", false, "VBScript"},
        {"empty", "<Attributes><Template></Template></Attributes>", false, ""},
        {"blanks around it", "<Attributes><Template> JScript\n</Template></Attributes>", true, nullptr},
        {"a bad second Attributes", "<Attributes><Template>JScript</Template></Attributes>"
                                    "<Attributes><Template>Python</Template></Attributes>", false, "Python"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        CCollectedDiagnostics diagnostics;
        CControlInfoPtr info;
        EXPECT_EQ(ReadCodeEdit(QString::fromLatin1(row.Children), info, &diagnostics), row.Kept);
        if (row.Kept) {
            ASSERT_TRUE(info);
            EXPECT_EQ(static_cast<const CCodeEditInfo&>(*info).Syntax, CCodeEditDefinition::kSyntaxJScript);
            EXPECT_TRUE(diagnostics.Messages.isEmpty()) << qPrintable(diagnostics.All());
        } else {
            ASSERT_FALSE(diagnostics.Messages.isEmpty());
            const QString& message = diagnostics.Messages[0];
            EXPECT_TRUE(message.contains(QStringLiteral("\"Script\""))) << qPrintable(message);
            EXPECT_TRUE(message.contains(QStringLiteral("\"%1\"").arg(QLatin1String(row.Template))))
                << qPrintable(message);
        }
    }
}

// `HadBorder` is the code editor's word (not the edit's `HasBorder`); the
// last `Attributes` that gives it wins. Face and size are not read.
TEST(CodeEditReader, HadBorder)
{
    struct Row
    {
        const char* Name;
        const char* Children;
        bool HadBorder;
    };
    const Row rows[] = {
        {"default", "", true},
        {"false", "<Attributes><HadBorder>false</HadBorder></Attributes>", false},
        {"HasBorder is not read", "<Attributes><HasBorder>false</HasBorder></Attributes>", true},
        {"later Attributes", "<Attributes><HadBorder>false</HadBorder></Attributes>"
                             "<Attributes><HadBorder>true</HadBorder></Attributes>", true},
        {"not a boolean keeps it", "<Attributes><HadBorder>maybe</HadBorder></Attributes>", true},
        {"face and size are fixed", "<Attributes><FaceName>Arial</FaceName><PointSize>20</PointSize></Attributes>",
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        CControlInfoPtr info;
        ASSERT_TRUE(ReadCodeEdit(QString::fromLatin1(row.Children), info));
        const auto& code = static_cast<const CCodeEditInfo&>(*info);
        EXPECT_EQ(code.HadBorder, row.HadBorder);
        EXPECT_EQ(code.FaceName, QStringLiteral("Courier New"));
        EXPECT_EQ(code.PointSize, 10);
    }
}

// A code editor without `Height` is 13 dialog units high, or 21 pixels
// when its size is in pixels; a given height stays.
TEST(CodeEditReader, DefaultHeights)
{
    struct Row
    {
        const char* Name;
        QString Position;
        int Bottom;
    };
    const Row rows[] = {
        {"dialog units", QStringLiteral("<Position Left='4' Top='10' Width='60'/>"), 10 + 13},
        {"pixels", QStringLiteral("<Position Left='4' Top='10' Width='60'><Units>AllPixels</Units></Position>"),
         10 + 21},
        {"given", QStringLiteral("<Position Left='4' Top='10' Width='60' Height='40'/>"), 10 + 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        CControlInfoPtr info;
        ASSERT_TRUE(ReadCodeEdit(QString(), info, nullptr, row.Position));
        auto& code = static_cast<CCodeEditInfo&>(*info);
        CCodeEditDefinition::CompleteDefinition(code);
        EXPECT_EQ(code.Placement.Bottom, row.Bottom);
    }
}

} // namespace

#include "controls/InterfaceCodeEditCtrl.h"

#include "controls/CodeEditLexer.h"
#include "controls/CodeLinks.h"
#include "controls/LinkNotice.h"
#include "platform/ColorMath.h"
#include "platform/FontMetrics.h"
#include "resources/HostHelpers.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QEvent>
#include <QFontInfo>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>

namespace {

// The script an empty editor shows with sample items: every kind of text
// the colouring knows.
constexpr char kSampleScript[] =
    "/* A sample script: the editor colours\n"
    "   keywords, comments and strings. */\n"
    "var count = 0; // how many were greeted\n"
    "Var notAKeyword = \"Var is a name, not a keyword\";\n"
    "function greet(name) {\n"
    "    if (name != null) {\n"
    "        count++;\n"
    "        return \"Hello, \\\"\" + name + \"\\\"!\";\n"
    "    }\n"
    "    return 'It\\'s nobody';\n"
    "}\n"
    "// More at https://example.org\n";

constexpr char kLinkTipSuffix[] = "\nCTRL + click to follow link";

} // namespace

bool CInterfaceCodeEditCtrl::SetDefinition(const CControlInfo& info)
{
    if (info.Kind != CCodeEditInfo::kKind)
        return false;
    m_info = static_cast<const CCodeEditInfo&>(info);
    CompleteDefinition(m_info);
    return true;
}

QWidget* CInterfaceCodeEditCtrl::CreateWidget(QWidget* parent)
{
    return new QsciScintilla(parent);
}

quint32 CInterfaceCodeEditCtrl::GetStyle(IControlHost& /*window*/)
{
    return kStyleGroup | kStyleTabStop;
}

quint32 CInterfaceCodeEditCtrl::GetExStyle(IControlHost& /*window*/)
{
    return m_info.HadBorder ? kExStyleClientEdge : 0u;
}

QsciScintilla* CInterfaceCodeEditCtrl::Editor() const
{
    return qobject_cast<QsciScintilla*>(Widget());
}

int CInterfaceCodeEditCtrl::Initialize()
{
    if (CInterfaceControl::Initialize() == -1)
        return -1;
    QsciScintilla* editor = Editor();
    if (editor == nullptr)
        return -1;
    // Without a border there is no frame to take over, but the accent
    // still follows the window colour, for the fold margin.
    SetFrame(CArgb(0), CFrameInsets{2, 2, -2, -2});
    AdoptFrame();

    // One font for every style, derived from the window's font; the
    // window's font itself when none can be derived.
    QFont font = DeriveGdiFont(editor->font(), kKeepFontFlag, kKeepFontFlag, 0, 0, float(m_info.PointSize),
                               m_info.FaceName)
                     .value_or(editor->font());
    // The face is a fixed-pitch one; where it is missing, the font system
    // is to pick another fixed-pitch face rather than its usual sans serif.
    // The engine passes only the family name on to its own fonts, so it
    // gets the family that was found, not the one asked for.
    font.setStyleHint(QFont::TypeWriter);
    font.setFamilies({QFontInfo(font).family()});
    // The engine sizes its styles in points only; a font sized in pixels
    // gets the point size that gives the same pixels on this screen.
    if (font.pointSizeF() <= 0 && font.pixelSize() > 0 && editor->logicalDpiY() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / editor->logicalDpiY());
    m_lexer = new CCodeEditLexer(editor);
    m_lexer->SetEditorFont(font);
    editor->setLexer(m_lexer);

    // The engine takes the lexer's word characters only for its completion
    // lists; selecting words by double click or by Ctrl+arrow keys takes them
    // from this setting.
    editor->SendScintilla(QsciScintillaBase::SCI_SETWORDCHARS, static_cast<uintptr_t>(0), m_lexer->wordCharacters());

    editor->setMarginWidth(0, 0);
    editor->setMarginWidth(1, 0);
    editor->setFolding(QsciScintilla::BoxedTreeFoldStyle, kFoldMargin);
    editor->SendScintilla(QsciScintillaBase::SCI_FOLDDISPLAYTEXTSETSTYLE,
                          static_cast<unsigned long>(QsciScintillaBase::SC_FOLDDISPLAYTEXT_BOXED));
    // A click on a fold mark folds with the text of its kind of block,
    // which the engine's own handling does not give. That handling is a
    // private slot of the editor, the signal's only receiver on the editor
    // itself.
    QObject::disconnect(editor, &QsciScintillaBase::SCN_MARGINCLICK, editor, nullptr);
    connect(editor, &QsciScintillaBase::SCN_MARGINCLICK, this, &CInterfaceCodeEditCtrl::OnMarginClicked);
    UpdateFoldMarginColor();

    // The horizontal scroll bar shows only once a line is wider than the
    // editor, so that a one-line editor keeps its line visible.
    editor->setScrollWidth(1);
    editor->setScrollWidthTracking(true);

    connect(editor, &QsciScintillaBase::SCN_CHARADDED, this, &CInterfaceCodeEditCtrl::OnCharacterAdded);
    editor->viewport()->setMouseTracking(true);
    editor->viewport()->installEventFilter(this);
    return 0;
}

void CInterfaceCodeEditCtrl::UpdateFoldMarginColor()
{
    QsciScintilla* editor = Editor();
    if (editor == nullptr)
        return;
    const QColor background = ToQColor(SetLightnessArgb(AccentColor(), 0.95, false));
    editor->setFoldMarginColors(background, background);
}

void CInterfaceCodeEditCtrl::OnBaseColorChanged()
{
    CInterfaceControl::OnBaseColorChanged();
    UpdateFoldMarginColor();
}

bool CInterfaceCodeEditCtrl::FillSampleItems()
{
    QsciScintilla* editor = Editor();
    if (editor == nullptr || editor->length() > 0)
        return false;
    SetText(QString::fromLatin1(kSampleScript));
    return true;
}

void CInterfaceCodeEditCtrl::SetText(const QString& text)
{
    if (QsciScintilla* editor = Editor())
        editor->setText(text);
}

QString CInterfaceCodeEditCtrl::Text() const
{
    const QsciScintilla* editor = Editor();
    return editor != nullptr ? editor->text() : QString();
}

bool CInterfaceCodeEditCtrl::IsReportedCharacter(int character)
{
    return character == '.' || character == 't' || (character >= 'A' && character <= 'Z');
}

void CInterfaceCodeEditCtrl::OnCharacterAdded(int character)
{
    if (IsReportedCharacter(character))
        SendToWindow(kCharacterMessage, character, 0);
}

void CInterfaceCodeEditCtrl::OnMarginClicked(int position, int /*modifiers*/, int margin)
{
    QsciScintilla* editor = Editor();
    if (editor == nullptr || margin != kFoldMargin)
        return;
    ToggleFold(int(editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position))));
}

bool CInterfaceCodeEditCtrl::ToggleFold(int line)
{
    QsciScintilla* editor = Editor();
    if (editor == nullptr || line < 0 || line >= editor->lines())
        return false;
    const auto lineArgument = static_cast<unsigned long>(line);
    const long level = editor->SendScintilla(QsciScintillaBase::SCI_GETFOLDLEVEL, lineArgument);
    if ((level & QsciScintillaBase::SC_FOLDLEVELHEADERFLAG) == 0)
        return false;
    const char* shown = CCodeEditLexer::FoldsComment(*editor, line) ? "/**/" : "...";
    editor->SendScintilla(QsciScintillaBase::SCI_TOGGLEFOLDSHOWTEXT, static_cast<uintptr_t>(line), shown);
    return true;
}

QString CInterfaceCodeEditCtrl::LinkAt(int position) const
{
    const QsciScintilla* editor = Editor();
    if (editor == nullptr || position < 0 || position >= editor->length())
        return {};
    const auto at = static_cast<unsigned long>(position);
    const long line = editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, at);
    const long lineStart = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineEnd = editor->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    if (position >= lineEnd)
        return {};
    const long start = std::max<long>(lineStart, position - kLinkSearchReach);
    const long end = std::min<long>(lineEnd, position + kLinkSearchReach);
    QByteArray bytes(end - start + 1, '\0');
    editor->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.truncate(end - start);
    const std::optional<CCodeLinkSpan> link = FindCodeLinkAt(bytes, position - start);
    if (!link)
        return {};
    return QString::fromUtf8(bytes.sliced(link->Start, link->Length));
}

QString CInterfaceCodeEditCtrl::LinkAtPoint(const QPoint& point) const
{
    const QsciScintilla* editor = Editor();
    if (editor == nullptr)
        return {};
    const long position = editor->SendScintilla(QsciScintillaBase::SCI_CHARPOSITIONFROMPOINTCLOSE,
                                                static_cast<unsigned long>(point.x()), long(point.y()));
    return position < 0 ? QString() : LinkAt(int(position));
}

void CInterfaceCodeEditCtrl::ShowLinkTip(const QString& link, const QPoint& globalPoint)
{
    QsciScintilla* editor = Editor();
    if (link.isEmpty()) {
        // Only the tip this editor showed is taken away.
        if (!m_tipLink.isEmpty())
            QToolTip::hideText();
        m_tipLink.clear();
        return;
    }
    if (link == m_tipLink && QToolTip::isVisible())
        return;
    m_tipLink = link;
    QToolTip::showText(globalPoint, link + QLatin1String(kLinkTipSuffix), editor != nullptr ? editor->viewport() : nullptr);
}

void CInterfaceCodeEditCtrl::OpenLinkAddress(const QString& link)
{
    const COpenLinkResult result = OpenLink(link);
    if (result.IsOpened() || Window() == nullptr)
        return;
    Window()->ReportControlNotice(*this, LinkNoticeText(QStringLiteral("Code editor ") + m_info.Id, link, result));
}

bool CInterfaceCodeEditCtrl::eventFilter(QObject* watched, QEvent* event)
{
    const QsciScintilla* editor = Editor();
    if (editor == nullptr || watched != editor->viewport())
        return CInterfaceControl::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        if (mouse.buttons() == Qt::NoButton)
            ShowLinkTip(LinkAtPoint(mouse.position().toPoint()), mouse.globalPosition().toPoint());
        break;
    }
    case QEvent::Leave:
        ShowLinkTip(QString(), QPoint());
        break;
    case QEvent::MouseButtonPress: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        if (mouse.button() != Qt::LeftButton || !mouse.modifiers().testFlag(Qt::ControlModifier))
            break;
        const QString link = LinkAtPoint(mouse.position().toPoint());
        if (link.isEmpty())
            break;
        m_swallowRelease = true;
        // Opening may report to the window, which may act on it; the
        // press is not the editor's in any case.
        OpenLinkAddress(link);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_swallowRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_swallowRelease = false;
            return true;
        }
        break;
    default:
        break;
    }
    return CInterfaceControl::eventFilter(watched, event);
}

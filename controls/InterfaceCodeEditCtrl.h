#pragma once

#include "controls/CodeEditInfo.h"
#include "controls/InterfaceControl.h"

#include <QPointer>
#include <QString>

class QsciScintilla;
class CCodeEditLexer;

// A script editor with syntax colouring, collapsible blocks and links, on
// the QScintilla editing engine: JScript keywords, comments and strings in
// the add-on's colours, brace blocks and block comments that fold in a
// boxed tree margin, and links that show their address as a tip and open
// with Ctrl+click. Some typed characters are reported to the window.
class CInterfaceCodeEditCtrl : public CInterfaceControl, public CCodeEditDefinition
{
    Q_OBJECT

public:
    // The private message that tells the window about a typed character:
    // the character's code first, 0 second.
    static constexpr int kCharacterMessage = 0x81C8;
    // The margin that holds the fold marks.
    static constexpr int kFoldMargin = 2;
    // How far a link search reaches to either side of the mouse, in bytes,
    // so that a mouse move over a huge line looks at a small part of it.
    static constexpr int kLinkSearchReach = 2048;

    // Copies a code editor definition and gives it its default height;
    // false for another kind's record.
    bool SetDefinition(const CControlInfo& info) override;
    CControlInfo& GetInfo() override { return m_info; }
    const CCodeEditInfo& Definition() const { return m_info; }
    QString GetClassName() const override { return QStringLiteral("Quillmate_CodeEditor"); }
    QWidget* CreateWidget(QWidget* parent) override;
    // Starts a group and is a tab stop.
    quint32 GetStyle(IControlHost& window) override;
    // The native border (`HadBorder`) that AdoptFrame turns into the custom frame.
    quint32 GetExStyle(IControlHost& window) override;
    // Sets the frame, the font, the colouring, the folding and the links.
    int Initialize() override;
    // The fold margin follows the accent colour, which follows the window colour.
    void OnBaseColorChanged() override;
    // Puts a short sample script in an empty editor, so that an author sees
    // how it colours keywords, comments and strings; false when the editor
    // already holds text.
    bool FillSampleItems() override;

    // Replaces the editor's text, as the window's text message does.
    void SetText(const QString& text);
    QString Text() const;
    QsciScintilla* Editor() const;
    // Folds the block that starts on the line (counted from 0), or unfolds
    // it when folded, as a click on its fold mark does: a folded brace
    // block shows "...", a folded comment "/**/". False when no block
    // starts on that line.
    bool ToggleFold(int line);
    // The address of the link that covers the byte position of the text;
    // empty when there is none.
    QString LinkAt(int position) const;
    // Whether a typed character is reported to the window: ".", "t" and the
    // capital letters A to Z.
    static bool IsReportedCharacter(int character);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnCharacterAdded(int character);
    void OnMarginClicked(int position, int modifiers, int margin);
    void UpdateFoldMarginColor();
    // The link under a point of the editor's viewport; empty when none.
    QString LinkAtPoint(const QPoint& point) const;
    void ShowLinkTip(const QString& link, const QPoint& globalPoint);
    void OpenLinkAddress(const QString& link);

    CCodeEditInfo m_info;
    QPointer<CCodeEditLexer> m_lexer;
    // The link whose tip shows; empty while none does.
    QString m_tipLink;
    // A Ctrl+click opened a link; its release is not the editor's either.
    bool m_swallowRelease = false;
};

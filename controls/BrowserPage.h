#pragma once

#include "controls/BrowserInfo.h"
#include "platform/ColorMath.h"

#include <QTextBrowser>
#include <QWidget>

class CBrowserFindBar;
class QContextMenuEvent;

// The page view of a browser control: a read-only white text browser that
// shows the blank page and never goes anywhere else. Links do not open,
// sources are not set and no resource is ever loaded, so that nothing in a
// page (or in a design) can reach the network or the local files.
class CBrowserPage : public QTextBrowser
{
    Q_OBJECT

public:
    explicit CBrowserPage(QWidget* parent);

    // The address of what the page shows: always the blank page.
    QString Address() const;
    // Looks for the text from the cursor on (or back from it), going round
    // the page once; true when found, and the match is then selected.
    bool FindText(const QString& text, bool backward);
    // Whether a point of the viewport lies over selected text.
    bool IsOverSelection(QPoint viewportPoint) const;
    // Pictures, style sheets and pages named in a page are not fetched:
    // each is answered with nothing.
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    // The page never changes its source, whoever asks.
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
    // Only selected text has a context menu: the standard copy and select
    // all menu, opened without blocking. Everywhere else there is none.
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// The widget of a browser control: a one-pixel frame around the page (in
// the border colour, or a light grey that the page covers when there is no
// border), and the find bar along the bottom while it is open. The page
// takes the focus given to the control.
class CBrowserView : public QWidget
{
    Q_OBJECT

public:
    explicit CBrowserView(QWidget* parent);

    CBrowserPage* Page() const { return m_page; }
    CBrowserFindBar* FindBar() const { return m_findBar; }
    // With a border the page sits 1 pixel inside the frame; without one it
    // fills the widget.
    void SetBorder(bool hasBorder, CArgb color);
    bool HasBorder() const { return m_hasBorder; }
    // The colour of the frame as painted: the border colour, opaque.
    QColor FrameColor() const;
    // Opens the find bar (or takes the focus back to it when open).
    void OpenFindBar();
    void CloseFindBar();
    // Places the page and the find bar inside the frame.
    void LayOut();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CBrowserPage* m_page = nullptr;
    CBrowserFindBar* m_findBar = nullptr;
    bool m_hasBorder = true;
    CArgb m_borderColor = CBrowserDefinition::kDefaultBorderColor;
};

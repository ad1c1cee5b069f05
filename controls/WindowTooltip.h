#pragma once

// One tooltip per interface window.
//
// The tooltip keeps numbered tools (a widget and a rectangle in it, with a
// text or a function that supplies the text). The window and its controls
// relay their mouse events to it, and tell it when the pointer leaves them:
// resting on a tool shows its text after the usual hover delay; a click,
// leaving the tool or 20 seconds hide it.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>

class QLabel;
class QMouseEvent;
class QWidget;

class CInterfaceTooltip : public QObject
{
    Q_OBJECT

public:
    // The tooltip's fixed look and timing.
    static constexpr int kMaxTipWidth = 500;
    static constexpr int kMargin = 2;
    static constexpr int kAutoHideMs = 20000;

    using TextSource = std::function<QString()>;

    CInterfaceTooltip();
    ~CInterfaceTooltip() override;

    // Makes the tip window owned by `owner`. A balloon tip is drawn with
    // rounded corners. False when it exists already or there is no owner.
    bool Create(QWidget* owner, bool balloon);
    bool IsCreated() const { return m_tip != nullptr; }
    // Adds a tool covering the widget's whole area. An empty text makes the
    // tooltip ask `source` (when given) each time it shows the tool. The
    // result is the tool number, or 0 when the tooltip cannot take it.
    int AddTool(const QString& text, QWidget* widget, bool parseLinks, TextSource source = {});
    // Gives the tool a new rectangle in its widget's coordinates, or the
    // widget's current rectangle when none is given.
    void SetToolRect(int tool, std::optional<QRect> rect = std::nullopt);
    // Updates the text of a tool; a shown tip shows the new text.
    void UpdateToolText(int tool, const QString& text);
    // Feeds a mouse event of `source` (the window or a control widget).
    void Relay(QWidget* source, const QMouseEvent& event);
    // The pointer left `source`, a tool's widget: a tip of a tool on it
    // hides, and so does one still waiting for the hover delay. Leaving the
    // window from a control leaves the control too; from the background,
    // the background's own moves have hidden the tip already.
    void Leave(QWidget* source);
    // Hides the tip now.
    void Hide();
    // The number of the tool under the cursor, or 0.
    int CurrentTool() const { return m_current; }
    bool IsTipVisible() const;
    // The text shown now (empty when hidden).
    QString ShownText() const;
    // The tip window, for tests of its look; null before Create.
    QLabel* TipWidget() const { return m_tip; }
    // Shows the current tool's tip at once, as the hover delay would.
    void ShowCurrentTip();
    void Destroy();

private:
    struct CTool
    {
        QPointer<QWidget> Widget;
        QRect Rect;
        QString Text;
        TextSource Source;
        bool ParseLinks = true;
    };

    int ToolAt(QWidget* source, QPoint pos) const;
    QString TextOf(const CTool& tool) const;

    QLabel* m_tip = nullptr;
    int m_nextTool = 1;
    int m_current = 0;
    std::map<int, CTool> m_tools;
    QTimer m_wakeUp;
    QTimer m_autoHide;
};

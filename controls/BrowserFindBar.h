#pragma once

#include <QWidget>

#include <array>

class CBrowserPage;
class QLineEdit;
class QToolButton;

// What the find bar's layout needs to know: its width, the margins on both
// sides together, the spacing between parts, the width the field needs at
// least, and the buttons' widths in the bar's order (Next, Previous, Close).
struct CFindBarFit
{
    int Width = 0;
    int Margins = 0;
    int Spacing = 0;
    int FieldMinimum = 0;
    std::array<int, 3> ButtonWidths{};
};

// Which buttons the bar shows, in its order: a button that would squeeze
// the field below its minimum width is left out, Previous first, then
// Next, then Close, so that a narrow browser still has a field to type in.
// Their keys (Shift+Enter, Enter and Escape) work all the same.
std::array<bool, 3> FindBarButtonsShown(const CFindBarFit& fit);

// The find bar of a browser control: a text field with buttons to find the
// next and the previous match in the page and to close the bar. Enter finds
// the next match (with Shift the previous one) and Escape closes the bar;
// neither reaches the window, so a find never presses a button or closes
// the window.
class CBrowserFindBar : public QWidget
{
    Q_OBJECT

public:
    CBrowserFindBar(CBrowserPage& page, QWidget* parent);

    QLineEdit* Field() const { return m_field; }
    // Finds the field's text; false (and the field tinted) when the page
    // does not hold it.
    bool FindNext();
    bool FindPrevious();
    // Whether the last search found nothing.
    bool NotFound() const { return m_notFound; }
    // The width the field keeps at least while there are buttons to leave out.
    int FieldMinimumWidth() const;

signals:
    // The bar asks to be closed (its button or Escape).
    void CloseRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool Find(bool backward);
    void ShowFound(bool found);
    // Shows the buttons that leave the field its minimum width in `width`.
    void FitToWidth(int width);

    CBrowserPage& m_page;
    QLineEdit* m_field = nullptr;
    // Next, Previous and Close, in the bar's order.
    std::array<QToolButton*, 3> m_buttons{};
    bool m_notFound = false;
};

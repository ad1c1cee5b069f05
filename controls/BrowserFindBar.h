#pragma once

#include <QWidget>

class CBrowserPage;
class QLineEdit;
class QToolButton;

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

signals:
    // The bar asks to be closed (its button or Escape).
    void CloseRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Find(bool backward);
    void ShowFound(bool found);

    CBrowserPage& m_page;
    QLineEdit* m_field = nullptr;
    bool m_notFound = false;
};

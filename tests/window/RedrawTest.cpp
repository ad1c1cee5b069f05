// A window keeps its texts' layouts and its figures' drawn shapes from one
// background rebuild to the next. These tests check that nothing kept is
// drawn where the item has changed, and that what is kept draws exactly what
// drawing anew would: a window resized live must look exactly like a window
// made at that size.

#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Figures below the texts with borders and plain fills: an ellipse and a
// rounded rectangle that stay where they are, and a curved figure and an
// ellipse stretched with the window.
QString Figures(int stretch)
{
    struct CFigure
    {
        int Left;
        const char* Shape;
        int Border;
        bool Stretched;
    };
    const CFigure figures[] = {
        {10, "<Ellipse/>", 2, false},
        {60, "<RoundRect><Radius>5</Radius></RoundRect>", 3, false},
        {90, "<Custom><PathChunk xsi:type='ArcChunk'><Left>0</Left><Top>0</Top><Width>30</Width><Height>16</Height>"
              "<StartAngle>90</StartAngle><SweepAngle>180</SweepAngle></PathChunk><PathChunk xsi:type='LineChunk'>"
              "<X1>15</X1><Y1>16</Y1><X2>40</X2><Y2>16</Y2></PathChunk></Custom>",
         2, true},
        {10, "<Ellipse/>", 3, true},
    };
    QString elements;
    int i = 0;
    for (const CFigure& figure : figures) {
        const int top = i < 3 ? 165 : 195;
        const int width = figure.Stretched ? 40 + stretch : 40;
        elements += QStringLiteral("<Element xsi:type='FigureElement' Id='F%1'><Position Left='%2' Top='%3' Width='%4' "
                                   "Height='22'><Units>AllPixels</Units>%5</Position><Figure>%6</Figure><Fill>"
                                   "<PlainColor><Red>%7</Red><Green>180</Green><Blue>90</Blue><Alpha>%8</Alpha>"
                                   "</PlainColor></Fill><Border><Size>%9</Size><Color><Red>30</Red><Green>30</Green>"
                                   "<Blue>30</Blue><Alpha>200</Alpha></Color></Border></Element>")
                        .arg(i)
                        .arg(figure.Left)
                        .arg(top)
                        .arg(width)
                        .arg(figure.Stretched ? QStringLiteral("<Anchor Horizontal='LeftRightFixed'/>") : QString(),
                             QLatin1String(figure.Shape))
                        .arg(60 + 50 * i)
                        .arg(i % 2 ? 255 : 170)
                        .arg(figure.Border);
        ++i;
    }
    return elements;
}

// A resizable window of the given width with texts stretched between its
// sides: classic (opaque colour) and anti-aliased (not quite opaque), each
// cut with an ellipsis on one line and wrapped and centred in a taller box;
// and below them the figures of Figures(). `stretch` widens the texts and the
// stretched figures, as a live resize of that much does.
QString StretchedTexts(int width, int stretch)
{
    struct CText
    {
        int Top;
        int Height;
        int Alpha;
        const char* Wrap;
        const char* Trimming;
        const char* Vertical;
    };
    const CText texts[] = {
        {30, 16, 255, "false", "EllipsisWord", "Top"},
        {50, 40, 255, "true", "EllipsisChar", "Center"},
        {95, 16, 254, "false", "EllipsisWord", "Top"},
        {115, 40, 254, "true", "EllipsisChar", "Bottom"},
    };
    QString elements;
    int i = 0;
    for (const CText& text : texts) {
        elements += QStringLiteral("<Element xsi:type='TextElement' Id='T%1'><Position Left='10' Top='%2' Width='%3' "
                                   "Height='%4'><Units>AllPixels</Units><Anchor Horizontal='LeftRightFixed'/>"
                                   "</Position><Color><Red>20</Red><Green>30</Green><Blue>40</Blue><Alpha>%5</Alpha>"
                                   "</Color><Align><Vertical>%6</Vertical></Align><Attributes><WrapText>%7</WrapText>"
                                   "<Trimming>%8</Trimming></Attributes><Text>The quick brown fox jumps over the lazy "
                                   "dog, and then over the sleeping cat</Text></Element>")
                        .arg(i++)
                        .arg(text.Top)
                        .arg(140 + stretch)
                        .arg(text.Height)
                        .arg(text.Alpha)
                        .arg(QLatin1String(text.Vertical), QLatin1String(text.Wrap), QLatin1String(text.Trimming));
    }
    return QStringLiteral("<Interfaces Name='Texts' Version='1' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>"
                          "<Window Id='W'><TitleBar><Title><Prefix>Full</Prefix><Text>Texts</Text></Title></TitleBar>"
                          "<Position Width='%1' Height='230'><IsAbsolute>true</IsAbsolute><Resizeable "
                          "Allowed='BothSides'/></Position><Elements>%2</Elements></Window></Interfaces>")
        .arg(width)
        .arg(elements + Figures(stretch));
}

// The live window of the file written from `text`, shown.
std::unique_ptr<CInterfaceWindow> OpenTexts(QTemporaryDir& folder, const QString& name, const QString& text)
{
    const QString file = folder.filePath(name);
    std::unique_ptr<CInterfaceWindow> window;
    if (!TestSupport::WriteUtf16File(file, text)) {
        ADD_FAILURE() << "could not write " << name.toStdString();
        return nullptr;
    }
    const QString failure = TestSupport::OpenLiveWindow(file, QStringLiteral("W"), window);
    if (!failure.isEmpty()) {
        ADD_FAILURE() << failure.toStdString();
        return nullptr;
    }
    QApplication::processEvents();
    return window;
}

TEST(Redraw, ResizedWindowDrawsItsTextsAndFiguresAsAWindowMadeAtThatSize)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::unique_ptr<CInterfaceWindow> resized = OpenTexts(folder, QStringLiteral("narrow.xml"),
                                                                StretchedTexts(160, 0));
    ASSERT_NE(resized, nullptr);
    const QSize first = resized->size();
    const QImage before = resized->ComposedSurface().copy();

    // Each width lays the texts out differently: the ellipses and the line
    // breaks move.
    for (const int stretch : {70, 25, 140}) {
        SCOPED_TRACE(stretch);
        const std::unique_ptr<CInterfaceWindow> made = OpenTexts(
            folder, QStringLiteral("made%1.xml").arg(stretch), StretchedTexts(160 + stretch, stretch));
        ASSERT_NE(made, nullptr);
        resized->resize(first.width() + stretch, first.height());
        QApplication::processEvents();
        ASSERT_EQ(resized->size(), made->size());
        const QImage live = resized->ComposedSurface().copy();
        // Below the title and left of the first right border, only the
        // texts can have changed.
        const QRect texts(0, 30, first.width() - 20, 130);
        EXPECT_NE(live.copy(texts), before.copy(texts)) << "the texts did not change with the width";
        EXPECT_NE(live.copy(QRect(0, 190, first.width() - 20, 30)), before.copy(QRect(0, 190, first.width() - 20, 30)))
            << "the stretched figure did not change with the width";
        EXPECT_EQ(live, made->ComposedSurface())
            << "the resized window draws other texts or figures than a window of its size";
        // A window on screen paints its layer on a pool thread, a render for
        // a picture paints it in place; both must draw the same pixels.
        const QImage onWorker = made->ComposedSurface().copy();
        ASSERT_FALSE(made->RenderToImage().isNull());
        EXPECT_EQ(made->ComposedSurface(), onWorker) << "the layer painted in place differs";
    }

    // Back at the first size, the first layouts come back.
    resized->resize(first);
    QApplication::processEvents();
    EXPECT_EQ(resized->ComposedSurface(), before);
}

// The background is painted on a worker thread; the texts there still
// follow the window's keyboard cues, which only the GUI thread may ask of the
// window's style.
TEST(Redraw, TextsPaintedOffTheGuiThreadFollowTheKeyboardCues)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::unique_ptr<CInterfaceWindow> window = OpenTexts(
        folder, QStringLiteral("cues.xml"),
        QStringLiteral("<Interfaces Name='Cues' Version='1' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>"
                       "<Window Id='W'><Position Width='200' Height='80'><IsAbsolute>true</IsAbsolute></Position>"
                       "<Elements><Element xsi:type='TextElement' Id='T'><Position Left='10' Top='30' Width='150' "
                       "Height='20'><Units>AllPixels</Units></Position><Attributes><ProcessHotkey>true"
                       "</ProcessHotkey></Attributes><Text>&amp;Save changes</Text></Element></Elements></Window>"
                       "</Interfaces>"));
    ASSERT_NE(window, nullptr);
    TestSupport::HideKeyboardCues(*window);
    ASSERT_TRUE(window->KeyboardCuesHidden());
    window->InvalidateRect(window->rect(), true);
    window->repaint();
    const QImage hidden = window->ComposedSurface().copy();

    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(window.get(), &alt);
    window->repaint();
    const QImage shown = window->ComposedSurface().copy();
    EXPECT_NE(shown, hidden) << "the underline of the S did not appear";
    // Only the underline is added: the rest of the layer stays the same.
    const QRect text(10, 30, 150, 20);
    EXPECT_EQ(shown.copy(QRect(0, 0, 200, 30)), hidden.copy(QRect(0, 0, 200, 30)));
    EXPECT_NE(shown.copy(text), hidden.copy(text));
}

} // namespace

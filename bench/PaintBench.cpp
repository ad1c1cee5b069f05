// Paint benchmark: two 800 x 600 pixel windows, built in memory as interface
// texts, are measured in the same run as the loader benchmark. The first has
// 300 image, line and arrow elements, the second 300 figures and 300 texts:
//   (a) a cached repaint: the widget's own paint through QWidget::render,
//       which finds both layers valid and only copies the composed surface,
//   (b) a full rebuild: the same paint after an invalidation that asks for
//       the background layer to be rebuilt (frame, elements, then title and
//       border on the composed surface),
//   (c) a plain QPainter copy of an 800 x 600 image into another,
//   (d) LoadDefinition + Create + the first paint of a new window.
// The program prints (a)/(c) (the goal is at most 1.5) and (b)/(c) for each
// window, by wall time and by CPU time: on a shared machine the CPU figures
// are the steadier.
//
// A third window with 200 anchored buttons measures a relayout: the hidden
// window is resized back and forth, and each resize re-places the controls.

#include "loader/InterfaceLoader.h"
#include "platform/FontTable.h"
#include "resources/DefaultFont.h"
#include "resources/ResourceLocator.h"
#include "window/InterfaceWindow.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QTemporaryDir>

#ifdef TESSARY_BENCH_UI_LOADER
#include <QtUiTools/QUiLoader>
#endif

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr CArgb kBaseColor{0xFF83C0D9u};

// The other size the relayout window takes on every second resize.
constexpr int kGrownWidth = 1000;
constexpr int kGrownHeight = 720;

// The text of an interface file with one window of the paint size: its
// frame, title and position (with any extra position settings), then the
// element or control list given.
QString WindowInterface(const QString& id, const QString& title, const QString& position, const QString& body)
{
    return QStringLiteral("<Interfaces Name='PaintBench' Version='1' "
                          "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>\n"
                          "<Window Id='%1'>\n"
                          "  <WindowTmpl><Corners Shape='Round'/><Borders Type='Dialog'/></WindowTmpl>\n"
                          "  <TitleBar><Title><Prefix>Full</Prefix><Text>%2</Text></Title></TitleBar>\n"
                          "  <Position Width='%3' Height='%4'><IsAbsolute>true</IsAbsolute>")
               .arg(id, title)
               .arg(kWidth)
               .arg(kHeight)
           + position + QStringLiteral("</Position>\n") + body + QStringLiteral("</Window>\n</Interfaces>\n");
}

// 100 pictures in every mosaic mode (every third one colourised), 100 lines
// of several widths and caps and 100 arrows, spread over the window.
QString PaintElements()
{
    static const char* const kMosaics[] = {"Normal", "HRepeat", "VRepeat", "HVRepeat", "ResizeToFit", "CenterResize"};
    static const char* const kCaps[] = {"Flat", "Square", "Round", "Triangle"};
    QString text = QStringLiteral("  <Elements>\n");
    for (int i = 0; i < 100; ++i) {
        const int left = 10 + (i % 10) * 78;
        const int top = 50 + (i / 10) * 54;
        text += QStringLiteral("    <Element xsi:type='ImageElement' Id='I%1'><Position Left='%2' Top='%3' Width='40' "
                               "Height='30'><Units>AllPixels</Units></Position><Image><Name>%4</Name></Image>"
                               "<Mosaic>%5</Mosaic>%6</Element>\n")
                    .arg(i)
                    .arg(left)
                    .arg(top)
                    .arg(i % 2 ? QStringLiteral("Tile") : QStringLiteral("Mark"))
                    .arg(QLatin1String(kMosaics[i % 6]))
                    .arg(i % 3 == 0 ? QStringLiteral("<Colorization Enable='true'><Color><BaseColor><Saturation>1.2"
                                                     "</Saturation></BaseColor></Color></Colorization>")
                                    : QString());
        text += QStringLiteral("    <Element xsi:type='LineElement' Id='L%1'><Position Left='%2' Top='%3' Width='60' "
                               "Height='%4'><Units>AllPixels</Units></Position><Attributes><StartCap>%5</StartCap>"
                               "<EndCap>%6</EndCap></Attributes><Size>%7</Size><Color><Red>40</Red><Green>60</Green>"
                               "<Blue>90</Blue><Alpha>200</Alpha></Color></Element>\n")
                    .arg(i)
                    .arg(left + 4)
                    .arg(top + 36)
                    .arg(i % 4 == 0 ? 10 : 0)
                    .arg(QLatin1String(kCaps[i % 4]))
                    .arg(QLatin1String(kCaps[(i + 1) % 4]))
                    .arg(1 + i % 4);
        text += QStringLiteral("    <Element xsi:type='ArrowElement' Id='A%1'><Position Left='%2' Top='%3'><Units>"
                               "AllPixels</Units></Position><Attributes><Orientation>%4</Orientation></Attributes>"
                               "<Color><Red>20</Red><Green>20</Green><Blue>20</Blue></Color></Element>\n")
                    .arg(i)
                    .arg(left + 50)
                    .arg(top + 4)
                    .arg(i % 2 ? QStringLiteral("Left") : QStringLiteral("Right"));
    }
    return text + QStringLiteral("  </Elements>\n");
}

// The figure of a cell: the four kinds in turn. A custom figure has no size
// of its own; its path is given relative to its corner.
QString FigureShape(int i)
{
    switch (i % 4) {
    case 0:
        return QStringLiteral("<Figure><Rectangle/></Figure>");
    case 1:
        return QStringLiteral("<Figure><RoundRect><Radius>%1</Radius></RoundRect></Figure>").arg(3 + i % 5);
    case 2:
        return QStringLiteral("<Figure><Ellipse/></Figure>");
    default:
        if (i % 8 == 3)
            return QStringLiteral(
                "<Figure><Custom><PathChunk xsi:type='LineChunk'><X1>38</X1><Y1>0</Y1><X2>76</X2><Y2>8</Y2></PathChunk>"
                "<PathChunk xsi:type='LineChunk'><X1>76</X1><Y1>8</Y1><X2>38</X2><Y2>16</Y2></PathChunk>"
                "<PathChunk xsi:type='LineChunk'><X1>38</X1><Y1>16</Y1><X2>0</X2><Y2>8</Y2></PathChunk>"
                "</Custom></Figure>");
        return QStringLiteral(
            "<Figure><Custom><PathChunk xsi:type='ArcChunk'><Left>0</Left><Top>0</Top><Width>30</Width><Height>16"
            "</Height><StartAngle>90</StartAngle><SweepAngle>180</SweepAngle></PathChunk>"
            "<PathChunk xsi:type='LineChunk'><X1>15</X1><Y1>16</Y1><X2>76</X2><Y2>16</Y2></PathChunk>"
            "<PathChunk xsi:type='BezierChunk'><X1>76</X1><Y1>16</Y1><X2>70</X2><Y2>4</Y2><X3>60</X3><Y3>0</Y3>"
            "<X4>15</X4><Y4>0</Y4></PathChunk></Custom></Figure>");
    }
}

// The fill of a cell: plain, linear gradient at the five angles, path
// gradient (some with focus scales) and the two pictures with and without
// margins. The fill changes every fourth cell so that every kind of figure
// meets every kind of fill.
QString FigureFill(int i)
{
    static const char* const kAngles[] = {"0", "-90", "-45", "45", "90"};
    const int n = i / 4;
    switch (n % 4) {
    case 0:
        return QStringLiteral("<Fill><PlainColor><Red>%1</Red><Green>200</Green><Blue>80</Blue><Alpha>%2</Alpha>"
                              "</PlainColor></Fill>")
            .arg(120 + (i * 7) % 120)
            .arg(i % 3 ? 255 : 180);
    case 1:
        return QStringLiteral("<Fill><LinearGradient Angle='%1'><Color1><Red>250</Red><Green>160</Green><Blue>40</Blue>"
                              "</Color1><Color2><Red>40</Red><Green>90</Green><Blue>200</Blue></Color2>"
                              "</LinearGradient></Fill>")
            .arg(QLatin1String(kAngles[n % 5]));
    case 2:
        return QStringLiteral("<Fill><PathGradient><CenterColor><Red>255</Red><Green>255</Green><Blue>255</Blue>"
                              "</CenterColor><SurroundColor><BaseColor><Brightness>0.7</Brightness></BaseColor>"
                              "</SurroundColor>%1</PathGradient></Fill>")
            .arg(n % 2 ? QStringLiteral("<FocusScale x='0.4' y='0.4'/>") : QString());
    default:
        return QStringLiteral("<Fill><Image MarginX='%1' MarginY='%2'><Name>%3</Name><Format>png</Format></Image></Fill>")
            .arg(n % 2 ? 3 : 0)
            .arg(n % 2 ? 2 : 0)
            .arg(n % 3 ? QStringLiteral("Tile") : QStringLiteral("Mark"));
    }
}

// A text of a cell: classic (opaque colour) and anti-aliased (not quite
// opaque) in turn, the nine alignments, the five trimmings on one line and
// wrapped, and now and then a bold or larger font.
QString TextElement(int i, int left, int top)
{
    static const char* const kHorizontal[] = {"Left", "Center", "Right"};
    static const char* const kVertical[] = {"Top", "Center", "Bottom"};
    static const char* const kTrimmings[] = {"Character", "Word", "EllipsisChar", "EllipsisWord", "EllipsisPath"};
    const int trimming = (i / 18) % 5;
    const bool wrap = i % 7 == 0;
    const QString text = trimming == 4 ? QStringLiteral("C:\\Program Files\\Interfaces\\Bench %1\\Sample.xml").arg(i)
                                       : QStringLiteral("Label %1: the quick brown fox jumps over the lazy dog").arg(i);
    QString font;
    if (i % 5 == 0)
        font = QStringLiteral("<Font><Bold>true</Bold></Font>");
    else if (i % 11 == 0)
        font = QStringLiteral("<Font><Size>10</Size></Font>");
    return QStringLiteral("    <Element xsi:type='TextElement' Id='T%1'><Position Left='%2' Top='%3' Width='76' "
                          "Height='16'><Units>AllPixels</Units></Position><Color><Red>20</Red><Green>30</Green>"
                          "<Blue>40</Blue><Alpha>%4</Alpha></Color><Align><Horizontal>%5</Horizontal><Vertical>%6"
                          "</Vertical></Align><Attributes><WrapText>%7</WrapText><Trimming>%8</Trimming></Attributes>"
                          "%9<Text>%10</Text></Element>\n")
        .arg(i)
        .arg(left)
        .arg(top)
        .arg(i % 2 ? 254 : 255)
        .arg(QLatin1String(kHorizontal[(i / 2) % 3]))
        .arg(QLatin1String(kVertical[(i / 6) % 3]))
        .arg(wrap ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(QLatin1String(kTrimmings[trimming]))
        .arg(font, text);
}

// 300 cells (or as many as asked) of 80 x 18 pixels in ten columns, each
// with a figure and a text over it, as a window of labelled panels would
// have them.
QString FigureTextElements(int cells = 300)
{
    QString text = QStringLiteral("  <Elements>\n");
    for (int i = 0; i < cells; ++i) {
        const int left = 2 + (i % 10) * 80;
        const int top = 36 + (i / 10) * 18;
        const QString size = i % 4 == 3 ? QString() : QStringLiteral(" Width='76' Height='16'");
        text += QStringLiteral("    <Element xsi:type='FigureElement' Id='F%1'><Position Left='%2' Top='%3'%4><Units>"
                               "AllPixels</Units></Position>%5%6%7</Element>\n")
                    .arg(i)
                    .arg(left)
                    .arg(top)
                    .arg(size, FigureShape(i), FigureFill(i))
                    .arg(i % 2 ? QStringLiteral("<Border><Size>%1</Size><Color><Red>30</Red><Green>30</Green>"
                                                "<Blue>30</Blue></Color></Border>")
                                     .arg(1 + i % 3)
                               : QString());
        text += TextElement(i, left, top);
    }
    return text + QStringLiteral("  </Elements>\n");
}

// 200 buttons of 70 x 22 pixels in ten columns, with the nine anchor pairs
// in turn, so that a resize moves, stretches or keeps each of them.
QString RelayoutControls()
{
    static const char* const kHorizontal[] = {"LeftFixed", "RightFixed", "LeftRightFixed"};
    static const char* const kVertical[] = {"TopFixed", "BottomFixed", "TopBottomFixed"};
    QString text = QStringLiteral("  <Controls>\n");
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("    <Control xsi:type='ButtonControl' Id='B%1'><Position Left='%2' Top='%3' Width='70' "
                               "Height='22'><Units>AllPixels</Units><Anchor Horizontal='%4' Vertical='%5'/></Position>"
                               "<Caption>Button &amp;%1</Caption></Control>\n")
                    .arg(i)
                    .arg(5 + (i % 10) * 79)
                    .arg(36 + (i / 10) * 27)
                    .arg(QLatin1String(kHorizontal[i % 3]))
                    .arg(QLatin1String(kVertical[(i / 3) % 3]));
    return text + QStringLiteral("  </Controls>\n");
}

// 200 labels, check boxes and radios in turn, in ten columns; every fifth
// radio starts a group, so that a click walks a group of a few members.
QString ToggleControls()
{
    QString text = QStringLiteral("  <Controls>\n");
    for (int i = 0; i < 200; ++i) {
        const int left = 5 + (i % 10) * 79;
        const int top = 36 + (i / 10) * 27;
        switch (i % 3) {
        case 0:
            text += QStringLiteral("    <Control xsi:type='StaticControl' Id='S%1'><Position Left='%2' Top='%3' "
                                   "Width='74'><Units>AllPixels</Units></Position><Caption>Label &amp;%1</Caption>"
                                   "</Control>\n")
                        .arg(i)
                        .arg(left)
                        .arg(top);
            break;
        case 1:
            text += QStringLiteral("    <Control xsi:type='CheckBoxControl' Id='C%1'><Position Left='%2' Top='%3' "
                                   "Width='74'><Units>AllPixels</Units></Position><Caption>Check &amp;%1</Caption>"
                                   "</Control>\n")
                        .arg(i)
                        .arg(left)
                        .arg(top);
            break;
        default:
            text += QStringLiteral("    <Control xsi:type='RadioControl' Id='R%1'><Position Left='%2' Top='%3' "
                                   "Width='74'><Units>AllPixels</Units></Position><Attributes><IsNewGroup>%4"
                                   "</IsNewGroup></Attributes><Caption>Radio &amp;%1</Caption></Control>\n")
                        .arg(i)
                        .arg(left)
                        .arg(top)
                        .arg(i % 5 == 2 ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        }
    }
    return text + QStringLiteral("  </Controls>\n");
}

// 100 edits and 100 rich labels in turn, in ten columns: every edit shows a
// default text, every rich label a line of Rich Text Format with a bold word
// and a coloured one, trimmed to its width.
QString EditRichStaticControls()
{
    QString text = QStringLiteral("  <Controls>\n");
    for (int i = 0; i < 200; ++i) {
        const int left = 5 + (i % 10) * 79;
        const int top = 36 + (i / 10) * 27;
        if (i % 2 == 0) {
            text += QStringLiteral("    <Control xsi:type='EditControl' Id='E%1'><Position Left='%2' Top='%3' "
                                   "Width='74'><Units>AllPixels</Units></Position><DefaultText>Edit %1</DefaultText>"
                                   "</Control>\n")
                        .arg(i)
                        .arg(left)
                        .arg(top);
        } else {
            text += QStringLiteral("    <Control xsi:type='RichStaticControl' Id='R%1'><Position Left='%2' Top='%3' "
                                   "Width='74'><Units>AllPixels</Units></Position><Caption>{\\rtf1{\\colortbl;"
                                   "\\red200\\green40\\blue40;}Rich \\b %1\\b0  \\cf1 label\\cf0  that is cut}"
                                   "</Caption></Control>\n")
                        .arg(i)
                        .arg(left)
                        .arg(top);
        }
    }
    return text + QStringLiteral("  </Controls>\n");
}

// 20 report list views of 10 relative columns in two columns of the window,
// and 20 combo boxes of 1,000 items each to their right.
QString ListsAndCombos()
{
    QString text = QStringLiteral("  <Controls>\n");
    for (int i = 0; i < 20; ++i) {
        QString columns;
        for (int c = 0; c < 10; ++c)
            columns += QStringLiteral("<Column><ColumnId>C%1</ColumnId><Label>Column %1</Label><Width>10</Width>"
                                      "</Column>")
                           .arg(c);
        text += QStringLiteral("    <Control xsi:type='ListViewControl' Id='L%1'><Position Left='%2' Top='%3' "
                               "Width='270' Height='50'><Units>AllPixels</Units></Position><ReportView/>"
                               "<Columns WidthFormat='Relative'>%4</Columns></Control>\n")
                    .arg(i)
                    .arg(5 + (i % 2) * 275)
                    .arg(36 + (i / 2) * 56)
                    .arg(columns);
    }
    for (int i = 0; i < 20; ++i) {
        QString items;
        for (int k = 0; k < 1000; ++k)
            items += QStringLiteral("<Item Id='%1'>Item %1</Item>").arg(k, 4, 10, QLatin1Char('0'));
        text += QStringLiteral("    <Control xsi:type='ComboBoxControl' Id='C%1'><Position Left='560' Top='%2' "
                               "Width='230'><Units>AllPixels</Units></Position><Items>%3</Items></Control>\n")
                    .arg(i)
                    .arg(36 + i * 27)
                    .arg(items);
    }
    return text + QStringLiteral("  </Controls>\n");
}

// The kinds of the show window's controls, in turn: each as this system's
// interface file defines it and as a Qt Designer form holds the same widget.
struct CShowKind
{
    const char* Type;
    const char* Body;
    const char* UiClass;
    const char* UiProperties;
};

const CShowKind kShowKinds[] = {
    {"ButtonControl", "<Caption>Button %1</Caption>", "QPushButton",
     "<property name='text'><string>Button %1</string></property>"},
    {"StaticControl", "<Caption>Label %1</Caption>", "QLabel",
     "<property name='text'><string>Label %1</string></property>"},
    {"CheckBoxControl", "<Caption>Check %1</Caption>", "QCheckBox",
     "<property name='text'><string>Check %1</string></property>"},
    {"RadioControl", "<Caption>Radio %1</Caption>", "QRadioButton",
     "<property name='text'><string>Radio %1</string></property>"},
    {"EditControl", "<DefaultText>Edit %1</DefaultText>", "QLineEdit",
     "<property name='text'><string>Edit %1</string></property>"},
    {"ComboBoxControl", "<Items><Item Id='1'>One</Item><Item Id='2'>Two</Item><Item Id='3'>Three</Item></Items>",
     "QComboBox",
     "<item><property name='text'><string>One</string></property></item>"
     "<item><property name='text'><string>Two</string></property></item>"
     "<item><property name='text'><string>Three</string></property></item>"},
    {"ProgressControl", "<Range><Minimum>0</Minimum><Maximum>100</Maximum></Range>", "QProgressBar",
     "<property name='value'><number>0</number></property>"},
    {"SliderControl", "", "QSlider", "<property name='orientation'><enum>Qt::Horizontal</enum></property>"},
};
constexpr int kShowControls = 200;

// The place of the show window's i-th control: ten columns of 74 x 22 pixels.
QRect ShowControlPlace(int i)
{
    return QRect(5 + (i % 10) * 79, 36 + (i / 10) * 27, 74, 22);
}

// 200 controls of the live kinds above in turn, in ten columns.
QString ShowControls()
{
    QString text = QStringLiteral("  <Controls>\n");
    for (int i = 0; i < kShowControls; ++i) {
        const CShowKind& kind = kShowKinds[i % std::size(kShowKinds)];
        const QRect place = ShowControlPlace(i);
        text += QStringLiteral("    <Control xsi:type='%1' Id='K%2'><Position Left='%3' Top='%4' Width='%5' Height='%6'>"
                               "<Units>AllPixels</Units></Position>%7</Control>\n")
                    .arg(QLatin1String(kind.Type))
                    .arg(i)
                    .arg(place.left())
                    .arg(place.top())
                    .arg(place.width())
                    .arg(place.height())
                    .arg(QString::fromLatin1(kind.Body).replace(QStringLiteral("%1"), QString::number(i)));
    }
    return text + QStringLiteral("  </Controls>\n");
}

// The same 200 widgets as a Qt Designer form of the window's size.
QByteArray ShowForm()
{
    QString form = QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>\n<ui version='4.0'><class>Form</class>"
                                  "<widget class='QWidget' name='Form'><property name='geometry'><rect><x>0</x><y>0</y>"
                                  "<width>%1</width><height>%2</height></rect></property>\n")
                       .arg(kWidth)
                       .arg(kHeight);
    for (int i = 0; i < kShowControls; ++i) {
        const CShowKind& kind = kShowKinds[i % std::size(kShowKinds)];
        const QRect place = ShowControlPlace(i);
        form += QStringLiteral("<widget class='%1' name='K%2'><property name='geometry'><rect><x>%3</x><y>%4</y>"
                               "<width>%5</width><height>%6</height></rect></property>%7</widget>\n")
                    .arg(QLatin1String(kind.UiClass))
                    .arg(i)
                    .arg(place.left())
                    .arg(place.top())
                    .arg(place.width())
                    .arg(place.height())
                    .arg(QString::fromLatin1(kind.UiProperties).replace(QStringLiteral("%1"), QString::number(i)));
    }
    form += QStringLiteral("</widget></ui>\n");
    return form.toUtf8();
}

// A window definition and what a window made from it must hold, so that a
// figure measured on a window that lost some of its items is not reported.
struct CBenchWindow
{
    CInterfaceWindowInfoPtr Definition;
    size_t Elements = 0;
    size_t Controls = 0;
};

// The window read from a generated interface text, or an empty definition.
CBenchWindow ReadBenchWindow(CResourceLocator& locator, const QString& id, const QString& text, size_t elements,
                             size_t controls)
{
    CBenchWindow window;
    window.Elements = elements;
    window.Controls = controls;
    CInterfaceLoader loader(&locator);
    CWindowIndex index;
    if (loader.LoadText(reinterpret_cast<const char16_t*>(text.utf16()), text.size()) && loader.ReadAllWindows(index)) {
        const auto it = index.find(id);
        if (it != index.end())
            window.Definition = it->second;
    }
    return window;
}

// The pictures the elements name, drawn into a temporary image folder, and
// the window definitions read from the generated texts.
struct CPaintFixture
{
    QTemporaryDir Folder;
    std::unique_ptr<CResourceLocator> Locator;
    CBenchWindow Paint;
    CBenchWindow FigureText;
    CBenchWindow Relayout;
    CBenchWindow Toggles;
    CBenchWindow EditsAndRichLabels;
    CBenchWindow ListsAndCombos;
    // The figures and texts window, resizable.
    CBenchWindow LiveResize;
    // The show window's interface text, read anew in every iteration, and
    // the same controls as a Qt Designer form.
    QString ShowText;
    QByteArray ShowUi;
    QImage PlainSource;

    CPaintFixture()
    {
        QDir(Folder.path()).mkpath(QStringLiteral("Images"));
        QImage tile(16, 16, QImage::Format_ARGB32);
        tile.fill(Qt::transparent);
        {
            QPainter painter(&tile);
            painter.fillRect(0, 0, 8, 8, QColor(200, 80, 40));
            painter.fillRect(8, 8, 8, 8, QColor(40, 80, 200, 160));
        }
        tile.save(Folder.filePath(QStringLiteral("Images/Tile.png")), "PNG");
        QImage mark(24, 24, QImage::Format_ARGB32);
        mark.fill(Qt::transparent);
        {
            QPainter painter(&mark);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor(60, 140, 200));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(2, 2, 20, 20);
        }
        mark.save(Folder.filePath(QStringLiteral("Images/Mark.png")), "PNG");

        Locator = std::make_unique<CResourceLocator>(Folder.path(), nullptr);
        RegisterFonts();
        CDefaultFont::Create();
        Paint = ReadBenchWindow(
            *Locator, QStringLiteral("Bench"),
            WindowInterface(QStringLiteral("Bench"), QStringLiteral("Paint benchmark"), QString(), PaintElements()), 300, 0);
        FigureText = ReadBenchWindow(*Locator, QStringLiteral("FigureText"),
                                     WindowInterface(QStringLiteral("FigureText"),
                                                     QStringLiteral("Figure and text benchmark"), QString(),
                                                     FigureTextElements()),
                                     600, 0);
        Relayout = ReadBenchWindow(*Locator, QStringLiteral("Relayout"),
                                   WindowInterface(QStringLiteral("Relayout"), QStringLiteral("Relayout benchmark"),
                                                   QStringLiteral("<Resizeable Allowed='BothSides'/>"),
                                                   RelayoutControls()),
                                   0, 200);
        Toggles = ReadBenchWindow(*Locator, QStringLiteral("Toggles"),
                                  WindowInterface(QStringLiteral("Toggles"), QStringLiteral("Label and toggle benchmark"),
                                                  QString(), ToggleControls()),
                                  0, 200);
        EditsAndRichLabels = ReadBenchWindow(*Locator, QStringLiteral("EditsAndRichLabels"),
                                             WindowInterface(QStringLiteral("EditsAndRichLabels"),
                                                             QStringLiteral("Edit and rich label benchmark"), QString(),
                                                             EditRichStaticControls()),
                                             0, 200);
        ListsAndCombos = ReadBenchWindow(*Locator, QStringLiteral("ListsAndCombos"),
                                         WindowInterface(QStringLiteral("ListsAndCombos"),
                                                         QStringLiteral("List view and combo box benchmark"), QString(),
                                                         ::ListsAndCombos()),
                                         0, 40);

        LiveResize = ReadBenchWindow(*Locator, QStringLiteral("LiveResize"),
                                     WindowInterface(QStringLiteral("LiveResize"), QStringLiteral("Live resize benchmark"),
                                                     QStringLiteral("<Resizeable Allowed='BothSides'/>"),
                                                     FigureTextElements()),
                                     600, 0);
        ShowText = WindowInterface(QStringLiteral("Show"), QStringLiteral("Show benchmark"), QString(),
                                   FigureTextElements(150) + ShowControls());
        ShowUi = ShowForm();

        PlainSource = QImage(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        PlainSource.fill(QColor(131, 192, 217));
    }
};

CPaintFixture& Fixture()
{
    static CPaintFixture fixture;
    return fixture;
}

// The widgets of the definition's own controls, in definition order, null
// where the window made none. The window adds its system buttons to its
// controls, so its own list is not the definition's.
std::vector<QWidget*> DefinedControlWidgets(const CInterfaceWindow& window, const CInterfaceWindowInfo& definition)
{
    std::vector<QWidget*> widgets;
    for (const CControlInfoPtr& info : definition.Controls) {
        const CInterfaceControlPtr control = window.FindControl(info->Id);
        widgets.push_back(control ? control->Widget() : nullptr);
    }
    return widgets;
}

// A hidden window made as the tester makes it and checked against what its
// definition promised; null, with the benchmark marked as failed, otherwise.
std::unique_ptr<CInterfaceWindow> MakeWindow(benchmark::State& state, const CBenchWindow& bench)
{
    if (!bench.Definition) {
        state.SkipWithError("the window definition could not be read");
        return nullptr;
    }
    auto window = std::make_unique<CInterfaceWindow>(Fixture().Locator.get(), true, kBaseColor);
    if (!window->LoadDefinition(bench.Definition)
        || !window->Create(nullptr, CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionHidden, false)
        || window->size() != QSize(kWidth, kHeight)) {
        state.SkipWithError("the window could not be made");
        return nullptr;
    }
    const std::vector<QWidget*> widgets = DefinedControlWidgets(*window, *bench.Definition);
    const size_t controls = widgets.size() - std::count(widgets.begin(), widgets.end(), nullptr);
    if (window->Elements().size() != bench.Elements || controls != bench.Controls) {
        const std::string message = "the window has " + std::to_string(window->Elements().size()) + " elements and "
                                    + std::to_string(controls) + " controls instead of "
                                    + std::to_string(bench.Elements) + " and " + std::to_string(bench.Controls);
        state.SkipWithError(message.c_str());
        return nullptr;
    }
    return window;
}

// The widget's own paint into a picture of its size: the same paint event,
// PrepareLayers and copy that the screen gets. On screen the window system
// cuts the round corners off by the window's shape; QWidget::render instead
// clips the painter to the mask, which sends the copy through Qt's slower
// region-clipped path. The main figure therefore leaves the mask out, and a
// second line shows the cost of the clipped path.
void PaintOnce(CInterfaceWindow& window, QImage& target,
               QWidget::RenderFlags flags = QWidget::RenderFlags(QWidget::IgnoreMask))
{
    window.render(&target, QPoint(), QRegion(), flags);
}

void MeasureCachedRepaint(benchmark::State& state, const CBenchWindow& bench, QWidget::RenderFlags flags)
{
    const std::unique_ptr<CInterfaceWindow> window = MakeWindow(state, bench);
    if (!window)
        return;
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    PaintOnce(*window, target, flags);
    const int builds = window->BackgroundBuilds();
    for (auto _ : state) {
        PaintOnce(*window, target, flags);
        benchmark::DoNotOptimize(target.constBits());
    }
    // A repaint that rebuilt or recomposed would measure something else.
    if (window->BackgroundBuilds() != builds || window->Compositions() != builds)
        state.SkipWithError("a cached repaint rebuilt a layer");
}

void MeasureFullRebuild(benchmark::State& state, const CBenchWindow& bench)
{
    const std::unique_ptr<CInterfaceWindow> window = MakeWindow(state, bench);
    if (!window)
        return;
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    PaintOnce(*window, target);
    const int before = window->BackgroundBuilds();
    for (auto _ : state) {
        window->InvalidateRect(QRect(), true);
        PaintOnce(*window, target);
        benchmark::DoNotOptimize(target.constBits());
    }
    if (window->BackgroundBuilds() - before != int(state.iterations()))
        state.SkipWithError("a paint after the invalidation did not rebuild the background layer");
}

void BM_CachedRepaint(benchmark::State& state)
{
    MeasureCachedRepaint(state, Fixture().Paint, QWidget::IgnoreMask);
}

void BM_CachedRepaintMaskClipped(benchmark::State& state)
{
    MeasureCachedRepaint(state, Fixture().Paint, QWidget::RenderFlags());
}

void BM_FullRebuild(benchmark::State& state)
{
    MeasureFullRebuild(state, Fixture().Paint);
}

void BM_FigureTextCachedRepaint(benchmark::State& state)
{
    MeasureCachedRepaint(state, Fixture().FigureText, QWidget::IgnoreMask);
}

void BM_FigureTextFullRebuild(benchmark::State& state)
{
    MeasureFullRebuild(state, Fixture().FigureText);
}

void BM_PlainCopy(benchmark::State& state)
{
    const QImage& source = Fixture().PlainSource;
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, source);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BM_LoadCreateFirstPaint(benchmark::State& state)
{
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const std::unique_ptr<CInterfaceWindow> window = MakeWindow(state, Fixture().Paint);
        if (!window)
            break;
        PaintOnce(*window, target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

// LoadDefinition + Create + the first paint of a window of 200 labels, check
// boxes and radios: each makes its widget, and the first paint draws them
// all over the copied window background.
void BM_TogglesLoadCreateFirstPaint(benchmark::State& state)
{
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const std::unique_ptr<CInterfaceWindow> window = MakeWindow(state, Fixture().Toggles);
        if (!window)
            break;
        // The controls are widgets of their own; the first paint draws them too.
        PaintOnce(*window, target, QWidget::RenderFlags(QWidget::IgnoreMask | QWidget::DrawChildren));
        benchmark::DoNotOptimize(target.constBits());
    }
}

// LoadDefinition + Create + the first paint of a window of 100 edits and 100
// rich labels: native text fields with their custom frames, and labels that
// lay out Rich Text Format into their cached pictures.
void BM_EditsRichLabelsLoadCreateFirstPaint(benchmark::State& state)
{
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const std::unique_ptr<CInterfaceWindow> window = MakeWindow(state, Fixture().EditsAndRichLabels);
        if (!window)
            break;
        PaintOnce(*window, target, QWidget::RenderFlags(QWidget::IgnoreMask | QWidget::DrawChildren));
        benchmark::DoNotOptimize(target.constBits());
    }
}

// LoadDefinition + Create + the first paint of a window of 20 report list
// views with 10 columns each and 20 combo boxes of 1,000 items each.
void BM_ListsCombosLoadCreateFirstPaint(benchmark::State& state)
{
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const std::unique_ptr<CInterfaceWindow> window = MakeWindow(state, Fixture().ListsAndCombos);
        if (!window)
            break;
        PaintOnce(*window, target, QWidget::RenderFlags(QWidget::IgnoreMask | QWidget::DrawChildren));
        benchmark::DoNotOptimize(target.constBits());
    }
}

// Load + Create + first paint of a shown window of 200 controls of the live
// kinds above and 300 elements (150 figures and 150 texts): the interface
// text is read, the window made and shown, and drawn with its controls.
void BM_ShowLoadCreateFirstPaint(benchmark::State& state)
{
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const QString& text = Fixture().ShowText;
    for (auto _ : state) {
        CInterfaceLoader loader(Fixture().Locator.get());
        CWindowIndex index;
        if (!loader.LoadText(reinterpret_cast<const char16_t*>(text.utf16()), text.size())
            || !loader.ReadAllWindows(index) || index.count(QStringLiteral("Show")) == 0) {
            state.SkipWithError("the show window could not be read");
            break;
        }
        const CInterfaceWindowInfoPtr definition = index.at(QStringLiteral("Show"));
        auto window = std::make_unique<CInterfaceWindow>(Fixture().Locator.get(), true, kBaseColor);
        if (!window->LoadDefinition(definition)
            || !window->Create(nullptr, CInterfaceWindow::kOptionStandAlone, false) || !window->isVisible()) {
            state.SkipWithError("the show window could not be made");
            break;
        }
        PaintOnce(*window, target, QWidget::RenderFlags(QWidget::IgnoreMask | QWidget::DrawChildren));
        benchmark::DoNotOptimize(target.constBits());
        // A window that lost some of its items would measure something else.
        const std::vector<QWidget*> widgets = DefinedControlWidgets(*window, *definition);
        if (window->Elements().size() != 300
            || std::count(widgets.begin(), widgets.end(), nullptr) != 0 || widgets.size() != kShowControls) {
            state.SkipWithError("the show window did not make all its elements and controls");
            break;
        }
    }
}

#ifdef TESSARY_BENCH_UI_LOADER
// Qt's own way of building the same 200 widgets: QUiLoader reads the
// Designer form, the form is shown and drawn with its children.
void BM_ShowQUiLoaderFirstPaint(benchmark::State& state)
{
    QImage target(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const QByteArray& form = Fixture().ShowUi;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(form);
        buffer.open(QIODevice::ReadOnly);
        QUiLoader loader;
        const std::unique_ptr<QWidget> widget(loader.load(&buffer));
        if (!widget || widget->children().size() < kShowControls) {
            state.SkipWithError("QUiLoader could not build the form");
            break;
        }
        widget->show();
        widget->render(&target, QPoint(), QRegion(),
                       QWidget::RenderFlags(QWidget::DrawWindowBackground | QWidget::DrawChildren));
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_ShowQUiLoaderFirstPaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->MeasureProcessCPUTime();
#endif

void ResizeHidden(CInterfaceWindow& window, QSize size);

// A step of a live resize of the figures and texts window: it grows by one
// pixel (or shrinks back) and paints, which rebuilds the background.
void BM_FigureTextLiveResizeStep(benchmark::State& state)
{
    const std::unique_ptr<CInterfaceWindow> window = MakeWindow(state, Fixture().LiveResize);
    if (!window)
        return;
    QImage target(kWidth + 1, kHeight, QImage::Format_ARGB32_Premultiplied);
    PaintOnce(*window, target);
    const int before = window->BackgroundBuilds();
    bool grown = false;
    for (auto _ : state) {
        grown = !grown;
        ResizeHidden(*window, QSize(kWidth + (grown ? 1 : 0), kHeight));
        PaintOnce(*window, target);
        benchmark::DoNotOptimize(target.constBits());
    }
    if (window->BackgroundBuilds() - before != int(state.iterations()))
        state.SkipWithError("a resize step did not rebuild the background layer");
}

// The places of the definition's buttons, in definition order.
std::vector<QRect> ButtonPlaces(const CInterfaceWindow& window, const CInterfaceWindowInfo& definition)
{
    std::vector<QRect> places;
    for (const QWidget* widget : DefinedControlWidgets(window, definition))
        places.push_back(widget != nullptr ? widget->geometry() : QRect());
    return places;
}

// Whether growing the window moved or stretched exactly the buttons with a
// right or bottom anchor; the others keep their places.
bool GrowingMovedTheAnchoredButtons(const std::vector<QRect>& before, const std::vector<QRect>& grown,
                                    const CInterfaceWindowInfo& definition)
{
    for (size_t i = 0; i < definition.Controls.size(); ++i) {
        const CPlacement& placement = definition.Controls[i]->Placement;
        const bool followsTheFarSide = placement.HorizontalAnchor != kAnchorNear || placement.VerticalAnchor != kAnchorNear;
        if ((grown[i] != before[i]) != followsTheFarSide)
            return false;
    }
    return true;
}

// Resizes the hidden window and delivers the resize event at once. Qt only
// marks a hidden widget's resize event as pending until the widget is
// shown, so without the event the window would never re-place its
// controls; a visible window gets the same event from QWidget::resize.
void ResizeHidden(CInterfaceWindow& window, QSize size)
{
    const QSize old = window.size();
    window.resize(size);
    QResizeEvent event(size, old);
    QCoreApplication::sendEvent(&window, &event);
}

// One iteration grows the hidden window and shrinks it back: two resizes,
// each of which re-places the 200 anchored buttons in the resize event.
void BM_AnchoredRelayout(benchmark::State& state)
{
    const std::unique_ptr<CInterfaceWindow> window = MakeWindow(state, Fixture().Relayout);
    if (!window)
        return;
    const QSize grownSize(kGrownWidth, kGrownHeight);
    const QSize firstSize(kWidth, kHeight);
    const CInterfaceWindowInfo& definition = *Fixture().Relayout.Definition;
    const std::vector<QRect> before = ButtonPlaces(*window, definition);
    ResizeHidden(*window, grownSize);
    const std::vector<QRect> grown = ButtonPlaces(*window, definition);
    ResizeHidden(*window, firstSize);
    // A resize that left the anchored buttons alone, or did not bring them
    // back, would measure something else.
    if (!GrowingMovedTheAnchoredButtons(before, grown, definition) || ButtonPlaces(*window, definition) != before) {
        state.SkipWithError("a resize did not re-place the anchored buttons");
        return;
    }
    for (auto _ : state) {
        ResizeHidden(*window, grownSize);
        ResizeHidden(*window, firstSize);
    }
    if (ButtonPlaces(*window, definition) != before)
        state.SkipWithError("the buttons did not come back to their places");
}

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->MeasureProcessCPUTime();
BENCHMARK(BM_CachedRepaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->MeasureProcessCPUTime();
BENCHMARK(BM_CachedRepaintMaskClipped)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->MeasureProcessCPUTime();
BENCHMARK(BM_FullRebuild)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->MeasureProcessCPUTime();
BENCHMARK(BM_FigureTextCachedRepaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->MeasureProcessCPUTime();
BENCHMARK(BM_FigureTextFullRebuild)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->MeasureProcessCPUTime();
BENCHMARK(BM_LoadCreateFirstPaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->MeasureProcessCPUTime();
BENCHMARK(BM_TogglesLoadCreateFirstPaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->MeasureProcessCPUTime();
BENCHMARK(BM_EditsRichLabelsLoadCreateFirstPaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->MeasureProcessCPUTime();
BENCHMARK(BM_ListsCombosLoadCreateFirstPaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->MeasureProcessCPUTime();
BENCHMARK(BM_AnchoredRelayout)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->MeasureProcessCPUTime();
BENCHMARK(BM_ShowLoadCreateFirstPaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->MeasureProcessCPUTime();
BENCHMARK(BM_FigureTextLiveResizeStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->MeasureProcessCPUTime();

} // namespace

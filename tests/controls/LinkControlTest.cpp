// The live link on a real window, driven by real events: the mouse moves
// through the window as the window system would send it, clicks and keys
// reach the link's widget. It checks what a user sees (the hand cursor, the
// fitted rectangle, the colour and underline of the text, the focus
// rectangle) and what a click does: the command reaches the window, and the
// caption goes to the desktop when it is a web or mail address and is
// refused with a notice otherwise. The desktop is intercepted for every
// scheme a wrong link could reach, so nothing is ever launched.

#include "controls/InterfaceLinkCtrl.h"
#include "platform/TextLayout.h"
#include "tests/DesktopCatcher.h"
#include "tests/TestSupport.h"
#include "window/InterfaceWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

using C = CInterfaceLinkCtrl;
using CLinkInfo = CInterfaceLinkCtrl::CLinkInfo;
using TestSupport::PixelPlacement;

constexpr quint32 kWindowBackground = 0xFFF0F0F0u;
constexpr CArgb kBaseColor{0xFF83C0D9u};
// The colours of a link without colours of its own on the window colour
// 83C0D9 (accent 8BBCD0), worked out by hand from the HSL rules.
constexpr quint32 kIdleInk = 0xFF1C6E90u;
constexpr quint32 kHotInk = 0xFF279BCAu;

std::shared_ptr<CLinkInfo> MakeLink(const char* id, const CPlacement& placement, const QString& caption,
                                    int align = CInterfaceTextElmt::kAlignLeft, int underline = C::kUnderlineAlways)
{
    auto info = std::make_shared<CLinkInfo>();
    info->Id = QLatin1String(id);
    info->Placement = placement;
    info->Caption = caption;
    info->Align = align;
    info->Underline = underline;
    return info;
}

// One link for each caption, one below the other from the window's top,
// each `right` pixels wide from the left; their ids are the prefix and
// their top edge.
std::vector<std::shared_ptr<CLinkInfo>> StackedLinks(const char* prefix, const std::vector<QString>& captions,
                                                     int right)
{
    std::vector<std::shared_ptr<CLinkInfo>> links;
    int top = 4;
    for (const QString& caption : captions) {
        const QByteArray id = prefix + QByteArray::number(top);
        links.push_back(MakeLink(id.constData(), PixelPlacement(10, top, right, top + 16), caption));
        top += 18;
    }
    return links;
}

class LinkControl : public ::testing::Test
{
protected:
    void Build(const std::vector<std::shared_ptr<CLinkInfo>>& links)
    {
        auto definition = TestSupport::PlainWindowDefinition(360, 160, true);
        definition->BackgroundColor = CArgb{kWindowBackground};
        for (const auto& link : links)
            definition->Controls.push_back(link);
        ASSERT_TRUE(window.LoadDefinition(definition));
        ASSERT_TRUE(window.Create(nullptr, CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionHidden,
                                  false));
        QObject::connect(&window, &CInterfaceWindow::NoticeReported,
                         [this](const QString&, const QString& notice) { notices << notice; });
        QObject::connect(&window, &CInterfaceWindow::CommandReported,
                         [this](const QString& id, EControlKind, int) { commands << id; });
        window.show();
        Settle();
        // The window learns where the mouse is before it reaches a link, as
        // it does when a real mouse comes in from outside.
        MoveTo(QPoint(window.width() - 2, window.height() - 2));
    }

    // Lets the window paint and the links apply what their paint decided,
    // as the event loop of a user's screen does.
    void Settle()
    {
        QApplication::processEvents();
        window.repaint();
        QApplication::processEvents();
    }

    C* Link(const char* id) { return dynamic_cast<C*>(window.FindControl(QLatin1String(id)).get()); }
    QRect Geometry(const char* id) { return Link(id)->Widget()->geometry(); }

    // A mouse event as the window system delivers it: to the window, which
    // finds the widget under the point and tells widgets the mouse entered
    // or left them.
    void Mouse(QEvent::Type type, QPoint windowPoint, Qt::MouseButton button = Qt::NoButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, QPointF(windowPoint), QPointF(window.mapToGlobal(windowPoint)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(window.windowHandle(), &event);
    }
    void MoveTo(QPoint windowPoint) { Mouse(QEvent::MouseMove, windowPoint); }
    void ClickAt(QPoint windowPoint)
    {
        MoveTo(windowPoint);
        Mouse(QEvent::MouseButtonPress, windowPoint, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, windowPoint, Qt::LeftButton);
    }
    void Key(QWidget* widget, QEvent::Type type, int key)
    {
        QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(widget, &event);
    }

    static QImage Grab(C& link) { return link.Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

    // The colours of a grab, counted. The most common one is the window
    // under the link; every other one is the text's.
    static std::map<QRgb, int> Colours(const QImage& image)
    {
        std::map<QRgb, int> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ++colours[image.pixel(x, y)];
        return colours;
    }
    static QRgb MostCommon(const std::map<QRgb, int>& colours, std::optional<QRgb> except = std::nullopt)
    {
        QRgb best = 0;
        int count = 0;
        for (const auto& [color, n] : colours)
            if (n > count && color != except) {
                best = color;
                count = n;
            }
        return best;
    }
    static QRgb Background(const QImage& image) { return MostCommon(Colours(image)); }
    static QRgb MainInk(const QImage& image)
    {
        const std::map<QRgb, int> colours = Colours(image);
        return MostCommon(colours, MostCommon(colours));
    }
    // Whether a row of the grab is inked over most of the text's width: the
    // underline. The caption has no letter with such a long bar.
    static bool Underlined(const QImage& image)
    {
        const QRgb background = Background(image);
        for (int y = 0; y < image.height(); ++y) {
            int inked = 0;
            for (int x = 0; x < image.width(); ++x)
                inked += image.pixel(x, y) != background ? 1 : 0;
            if (inked >= (image.width() - 2) * 8 / 10)
                return true;
        }
        return false;
    }

    TestSupport::CDesktopCatcher desktop;
    CInterfaceWindow window{nullptr, true, kBaseColor};
    QStringList notices;
    QStringList commands;
};

TEST_F(LinkControl, IsATabStopOfItsDefaultHeightUntilItFitsItsText)
{
    auto definition = TestSupport::PlainWindowDefinition(360, 160, true);
    definition->Controls.push_back(MakeLink("Pixels", PixelPlacement(10, 10, 200, -1), QStringLiteral("www.quillmate.com")));
    CInterfaceWindow hidden{nullptr, true, kBaseColor};
    ASSERT_TRUE(hidden.LoadDefinition(definition));
    ASSERT_TRUE(hidden.Create(nullptr, CInterfaceWindow::kOptionStandAlone | CInterfaceWindow::kOptionHidden, false));
    auto* link = dynamic_cast<C*>(hidden.FindControl(QStringLiteral("Pixels")).get());
    ASSERT_NE(link, nullptr);
    QWidget* widget = link->Widget();
    EXPECT_EQ(widget->geometry(), QRect(10, 10, 190, 25)) << "25 pixels high before its first paint";
    EXPECT_TRUE(widget->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(static_cast<QAbstractButton*>(widget)->text(), QStringLiteral("www.quillmate.com"));
    EXPECT_TRUE(link->FitsOnNextPaint());

    // The first paint fits it: one pixel of room around the text.
    const QImage picture = hidden.RenderToImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_FALSE(link->FitsOnNextPaint());
    const CTextLayoutResult text =
        LayoutClassicText(QStringLiteral("www.quillmate.com"), CFont(widget->font()), 0, 0, &picture);
    EXPECT_EQ(widget->geometry().topLeft(), QPoint(10, 10));
    EXPECT_EQ(widget->height(), int(text.LineHeight) + 2);
    EXPECT_EQ(widget->width(), int(std::ceil(text.Size.width())) + 2);
}

TEST_F(LinkControl, ShowsTheHandCursorOverItsWholeArea)
{
    Build({MakeLink("Home", PixelPlacement(40, 30, 240, 55), QStringLiteral("www.quillmate.com"))});
    const QRect area = Geometry("Home");
    ASSERT_GT(area.width(), 20);
    const QPoint outside(5, 140);
    const auto cursorAt = [&](QPoint point) {
        MoveTo(outside);
        MoveTo(point);
        return window.windowHandle()->cursor().shape();
    };
    for (const QPoint point : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight(), area.center()}) {
        SCOPED_TRACE(testing::Message() << point.x() << ", " << point.y());
        EXPECT_EQ(cursorAt(point), Qt::PointingHandCursor);
    }
    for (const QPoint point : {area.topLeft() - QPoint(1, 0), area.bottomRight() + QPoint(1, 0),
                               area.bottomLeft() + QPoint(0, 1)}) {
        SCOPED_TRACE(testing::Message() << point.x() << ", " << point.y());
        EXPECT_NE(cursorAt(point), Qt::PointingHandCursor);
    }
}

// Each alignment keeps its edge of the rectangle the link was placed in, at
// the first paint and after its caption changes, and the window learns the
// new rectangle.
TEST_F(LinkControl, FitsItsTextKeepingTheEdgeOfItsAlignment)
{
    Build({MakeLink("Left", PixelPlacement(60, 10, 300, 35), QStringLiteral("Left"), CInterfaceTextElmt::kAlignLeft),
           MakeLink("Center", PixelPlacement(60, 50, 300, 75), QStringLiteral("Center"), CInterfaceTextElmt::kAlignCenter),
           MakeLink("Right", PixelPlacement(60, 90, 300, 115), QStringLiteral("Right"), CInterfaceTextElmt::kAlignRight)});
    struct CRow
    {
        const char* Id;
        std::function<int(const QRect&)> Edge;
        int Expected;
    };
    // The text keeps one pixel of room on each side; the right edge of a
    // right-aligned link is one pixel outside the placed rectangle.
    const CRow rows[] = {
        {"Left", [](const QRect& r) { return r.left(); }, 60},
        {"Center", [](const QRect& r) { return r.left() + r.width() / 2; }, 181},
        {"Right", [](const QRect& r) { return r.left() + r.width(); }, 301},
    };
    std::map<std::string, int> widths;
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Id);
        const QRect fitted = Geometry(row.Id);
        EXPECT_LT(fitted.width(), 100) << "fitted to a short caption";
        EXPECT_NEAR(row.Edge(fitted), row.Expected, 1);
        widths[row.Id] = fitted.width();
        Link(row.Id)->SetText(QStringLiteral("A much longer caption for the %1 link").arg(QLatin1String(row.Id)));
    }
    Settle();
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Id);
        const QRect fitted = Geometry(row.Id);
        EXPECT_GT(fitted.width(), widths[row.Id] + 100) << "fitted to the longer caption";
        EXPECT_NEAR(row.Edge(fitted), row.Expected, 1);
        EXPECT_EQ(Link(row.Id)->LastRect(), fitted);
    }
}

// A link that the window moved by its anchors fits its next caption where
// it now is, not where it was placed.
TEST_F(LinkControl, FitsWhereTheWindowMovedIt)
{
    Build({MakeLink("Anchored", PixelPlacement(200, 30, 300, 55, kAnchorFar), QStringLiteral("Right"),
                    CInterfaceTextElmt::kAlignRight)});
    EXPECT_EQ(Geometry("Anchored").left() + Geometry("Anchored").width(), 301);
    window.resize(window.width() + 50, window.height());
    Settle();
    EXPECT_EQ(Geometry("Anchored").left() + Geometry("Anchored").width(), 351);
    Link("Anchored")->SetText(QStringLiteral("Further right"));
    Settle();
    EXPECT_EQ(Geometry("Anchored").left() + Geometry("Anchored").width(), 351);
    window.resize(window.width() - 50, window.height());
    Settle();
    EXPECT_EQ(Geometry("Anchored").left() + Geometry("Anchored").width(), 301) << "the new width kept its anchor";
}

// The text is underlined as its mode says, idle, under the mouse and while
// pushed; its colour is the window's, darker when idle and lighter when hot.
TEST_F(LinkControl, UnderlineAndColourFollowTheMouse)
{
    Build({MakeLink("Never", PixelPlacement(10, 10, 200, 35), QStringLiteral("quillmate"), CInterfaceTextElmt::kAlignLeft,
                    C::kUnderlineNever),
           MakeLink("WhenHot", PixelPlacement(10, 50, 200, 75), QStringLiteral("quillmate"),
                    CInterfaceTextElmt::kAlignLeft, C::kUnderlineWhenHot),
           MakeLink("Always", PixelPlacement(10, 90, 200, 115), QStringLiteral("quillmate"),
                    CInterfaceTextElmt::kAlignLeft, C::kUnderlineAlways)});
    struct CRow
    {
        const char* Id;
        bool Idle;
        bool Hot;
    };
    const CRow rows[] = {{"Never", false, false}, {"WhenHot", false, true}, {"Always", true, true}};
    const QPoint away(300, 140);
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Id);
        C& link = *Link(row.Id);
        const QPoint over = Geometry(row.Id).center();

        MoveTo(away);
        QImage image = Grab(link);
        EXPECT_EQ(Underlined(image), row.Idle) << "idle";
        EXPECT_EQ(MainInk(image), kIdleInk) << std::hex << MainInk(image);

        MoveTo(over);
        EXPECT_TRUE(link.IsHotOrPushed());
        image = Grab(link);
        EXPECT_EQ(Underlined(image), row.Hot) << "under the mouse";
        EXPECT_EQ(MainInk(image), kHotInk) << std::hex << MainInk(image);

        MoveTo(away);
        EXPECT_FALSE(link.IsHotOrPushed());
        EXPECT_EQ(Underlined(Grab(link)), row.Idle) << "after the mouse left";

        // Pushed with the keyboard while the mouse is elsewhere.
        link.Widget()->setFocus(Qt::TabFocusReason);
        Key(link.Widget(), QEvent::KeyPress, Qt::Key_Space);
        EXPECT_TRUE(link.IsHotOrPushed());
        image = Grab(link);
        EXPECT_EQ(Underlined(image), row.Hot) << "pushed";
        EXPECT_EQ(MainInk(image), kHotInk);
        Key(link.Widget(), QEvent::KeyRelease, Qt::Key_Space);
    }
    // Every Space released was a click on a word, which no desktop gets.
    EXPECT_EQ(commands, QStringList({"Never", "WhenHot", "Always"}));
    EXPECT_TRUE(desktop.Urls.isEmpty());
}

// Without colours of its own the link follows the window colour when it
// changes; its own colours stay, and one derived from the window colour is
// derived again.
TEST_F(LinkControl, FollowsAChangeOfTheWindowColour)
{
    auto plain = MakeLink("Plain", PixelPlacement(10, 10, 200, 35), QStringLiteral("quillmate"));
    auto own = MakeLink("Own", PixelPlacement(10, 50, 200, 75), QStringLiteral("quillmate"));
    own->TextColor = CArgb{0xFFB40000u};
    own->HotTextColor = CArgb{0xFF00C800u};
    auto derived = MakeLink("Derived", PixelPlacement(10, 90, 200, 115), QStringLiteral("quillmate"));
    CPendingBaseColor half;
    half.ArgbTarget = derived->OffsetOf(&derived->TextColor);
    half.Brightness = 0.5;
    derived->PendingColors.push_back(half);
    Build({plain, own, derived});
    const QPoint away(300, 140);
    MoveTo(away);
    EXPECT_EQ(MainInk(Grab(*Link("Plain"))), kIdleInk);
    EXPECT_EQ(MainInk(Grab(*Link("Own"))), 0xFFB40000u);
    EXPECT_EQ(MainInk(Grab(*Link("Derived"))), 0xFF286A85u) << "83C0D9 half as light";

    window.SetBaseColor(CArgb{0xFFE0A040u});
    Settle();
    struct CRow
    {
        const char* Id;
        quint32 Idle;
        quint32 Hot;
    };
    // Worked out by hand: the accent of E0A040 is D09C4F.
    const CRow rows[] = {
        {"Plain", 0xFF895405u, 0xFFC07508u},
        {"Own", 0xFFB40000u, 0xFF00A000u},
        {"Derived", 0xFF7B5214u, 0xFFC07508u},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Id);
        MoveTo(away);
        EXPECT_EQ(MainInk(Grab(*Link(row.Id))), row.Idle) << std::hex << MainInk(Grab(*Link(row.Id)));
        MoveTo(Geometry(row.Id).center());
        EXPECT_EQ(MainInk(Grab(*Link(row.Id))), row.Hot) << std::hex << MainInk(Grab(*Link(row.Id)));
    }
}

TEST_F(LinkControl, FocusRectangleOnlyAfterKeyboardFocus)
{
    Build({MakeLink("Home", PixelPlacement(10, 10, 200, 35), QStringLiteral("quillmate"))});
    C& link = *Link("Home");
    MoveTo({300, 140});
    const QImage unfocused = Grab(link);
    QFocusEvent byMouse(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(link.Widget(), &byMouse);
    EXPECT_EQ(Grab(link), unfocused) << "a click shows no focus rectangle";
    QFocusEvent byTab(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(link.Widget(), &byTab);
    const QImage focused = Grab(link);
    // The dotted rectangle runs along the link's edge, starting in its corner.
    EXPECT_NE(focused.pixel(0, 0), unfocused.pixel(0, 0));
    EXPECT_EQ(focused.pixel(1, 0), unfocused.pixel(1, 0));
    EXPECT_NE(focused.pixel(0, 2), unfocused.pixel(0, 2));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(link.Widget(), &out);
    EXPECT_EQ(Grab(link), unfocused);
}

// A click, Space and Enter on the focused link each report the command and
// hand the address to the desktop; a bare "www." host becomes a web address.
TEST_F(LinkControl, ActivationOpensWebAndMailAddresses)
{
    Build({MakeLink("Web", PixelPlacement(10, 10, 200, 35), QStringLiteral("https://example.org")),
           MakeLink("Bare", PixelPlacement(10, 50, 200, 75), QStringLiteral("www.quillmate.com")),
           MakeLink("Mail", PixelPlacement(10, 90, 200, 115), QStringLiteral("mailto:author@example.org"))});
    ClickAt(Geometry("Web").center());
    ASSERT_EQ(desktop.Urls.size(), 1);
    EXPECT_EQ(desktop.Urls[0], QUrl(QStringLiteral("https://example.org")));
    EXPECT_EQ(commands, QStringList({"Web"}));

    QWidget* bare = Link("Bare")->Widget();
    bare->setFocus(Qt::TabFocusReason);
    Key(bare, QEvent::KeyPress, Qt::Key_Space);
    Key(bare, QEvent::KeyRelease, Qt::Key_Space);
    ASSERT_EQ(desktop.Urls.size(), 2);
    EXPECT_EQ(desktop.Urls[1], QUrl(QStringLiteral("http://www.quillmate.com")));

    QWidget* mail = Link("Mail")->Widget();
    mail->setFocus(Qt::TabFocusReason);
    Key(mail, QEvent::KeyPress, Qt::Key_Return);
    ASSERT_EQ(desktop.Urls.size(), 3);
    EXPECT_EQ(desktop.Urls[2], QUrl(QStringLiteral("mailto:author@example.org")));
    EXPECT_EQ(commands, QStringList({"Web", "Bare", "Mail"}));
    EXPECT_TRUE(notices.isEmpty()) << qPrintable(notices.join(u'\n'));
}

// Some mail programs attach the local file that an "attach" or
// "attachment" parameter of a mail address names: the desktop gets the
// address without them, whatever their case or encoding, and with the
// other parameters as written.
TEST_F(LinkControl, AMailAddressReachesTheDesktopWithoutAttachments)
{
    struct CRow
    {
        const char* Caption;
        const char* Handed;
    };
    const CRow rows[] = {
        {"mailto:author@example.org?attach=/etc/passwd", "mailto:author@example.org"},
        {"mailto:author@example.org?subject=Hi&attachment=file:///home/me/.ssh/id_rsa&body=Text%20here",
         "mailto:author@example.org?subject=Hi&body=Text%20here"},
        {"MAILTO:author@example.org?ATTACH=%2Fetc%2Fpasswd&cc=b@example.org", "mailto:author@example.org?cc=b@example.org"},
        {"mailto:author@example.org?%61ttach=/etc/passwd&Attachment&subject=x", "mailto:author@example.org?subject=x"},
        {"mailto:author@example.org?subject=attach=keeps", "mailto:author@example.org?subject=attach=keeps"},
    };
    std::vector<QString> captions;
    for (const CRow& row : rows)
        captions.push_back(QString::fromUtf8(row.Caption));
    const auto links = StackedLinks("M", captions, 350);
    Build(links);
    for (std::size_t i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(rows[i].Caption);
        QWidget* link = Link(links[i]->Id.toLatin1().constData())->Widget();
        link->setFocus(Qt::TabFocusReason);
        Key(link, QEvent::KeyPress, Qt::Key_Space);
        Key(link, QEvent::KeyRelease, Qt::Key_Space);
        ASSERT_EQ(desktop.Urls.size(), qsizetype(i + 1));
        EXPECT_EQ(desktop.Urls[qsizetype(i)].toString(QUrl::FullyEncoded), QLatin1String(rows[i].Handed));
    }
    EXPECT_TRUE(notices.isEmpty()) << qPrintable(notices.join(u'\n'));
}

// An address the desktop does not take is told apart from a refused one.
TEST_F(LinkControl, ALinkTheDesktopCannotOpenSaysSo)
{
    Build({MakeLink("Web", PixelPlacement(10, 10, 200, 35), QStringLiteral("https://example.org"))});
    // A handler without the slot makes the desktop answer that it failed;
    // the fixture's catcher takes the scheme back afterwards.
    QObject broken;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &broken, "NoSuchSlot");
    ClickAt(Geometry("Web").center());
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &desktop, "Open");
    EXPECT_EQ(commands, QStringList({"Web"}));
    EXPECT_EQ(notices, QStringList({"Link Web: could not open \"https://example.org\": the desktop could not open it"}));
    EXPECT_TRUE(desktop.Urls.isEmpty());
}

// A disabled link is shown as an idle one, also under the mouse, and does
// nothing when clicked.
TEST_F(LinkControl, ADisabledLinkOpensNothing)
{
    auto disabled = MakeLink("Disabled", PixelPlacement(10, 10, 200, 35), QStringLiteral("https://example.org"));
    disabled->Enabled = false;
    Build({disabled});
    ClickAt(Geometry("Disabled").center());
    EXPECT_TRUE(commands.isEmpty());
    EXPECT_TRUE(desktop.Urls.isEmpty());
    EXPECT_FALSE(Link("Disabled")->IsHotOrPushed());
    EXPECT_EQ(MainInk(Grab(*Link("Disabled"))), kIdleInk) << "drawn like an idle link under the mouse";
}

// Mnemonics are hidden while the window hides its keyboard cues, and shown
// once the keyboard is used in the window.
TEST_F(LinkControl, MnemonicFollowsTheWindowsKeyboardCues)
{
    Build({MakeLink("Mnemonic", PixelPlacement(10, 10, 200, 35), QStringLiteral("&Mnemonic"),
                    CInterfaceTextElmt::kAlignLeft, C::kUnderlineNever)});
    TestSupport::HideKeyboardCues(window);
    ASSERT_TRUE(window.KeyboardCuesHidden());
    C& link = *Link("Mnemonic");
    const auto inked = [](const QImage& image) {
        const QRgb background = Background(image);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) != background ? 1 : 0;
        return count;
    };
    const QImage hidden = Grab(link);
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(&window, &alt);
    EXPECT_FALSE(window.KeyboardCuesHidden());
    const QImage shown = Grab(link);
    EXPECT_EQ(shown.size(), hidden.size());
    // The underline of the M adds a short bar of ink and nothing else.
    EXPECT_GT(inked(shown), inked(hidden));
    EXPECT_LT(inked(shown), inked(hidden) + 15);
}

// Anything but a web or mail address is refused: nothing is started, the
// command still reaches the window, and a notice names the link, the
// address and why.
TEST_F(LinkControl, RefusedAddressesOpenNothing)
{
    const char* const kNotWebOrMail = "only web and mail addresses are opened";
    struct CRow
    {
        const char* Caption;
        const char* Reason;
    };
    const CRow rows[] = {
        {"file:///etc/passwd", kNotWebOrMail},
        {"javascript:alert(1)", kNotWebOrMail},
        {"/usr/share/applications/x.desktop", kNotWebOrMail},
        {"quillmate", kNotWebOrMail},
        {"FILE:///etc/passwd", kNotWebOrMail},
        {"x.desktop", kNotWebOrMail},
        // A caption with an escaped line break holds a control character.
        {"https://example.org\nfile:///etc/passwd", "it is not a web or mail address"},
        // Fitted to nothing, the link is two pixels square, and still a link.
        {"", "the link has no address"},
    };
    std::vector<QString> captions;
    for (const CRow& row : rows)
        captions.push_back(QString::fromUtf8(row.Caption));
    const auto links = StackedLinks("L", captions, 300);
    Build(links);
    for (std::size_t i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(rows[i].Caption);
        const QString id = links[i]->Id;
        notices.clear();
        ClickAt(Geometry(id.toLatin1().constData()).center());
        ASSERT_FALSE(commands.isEmpty());
        EXPECT_EQ(commands.last(), id);
        const QString expected = QStringLiteral("Link %1: refused to open \"%2\": %3")
                                     .arg(id, QString::fromUtf8(rows[i].Caption), QLatin1String(rows[i].Reason));
        EXPECT_EQ(notices, QStringList({expected}));
        EXPECT_TRUE(window.Diagnostics().contains(expected));
    }
    EXPECT_EQ(Geometry(links.back()->Id.toLatin1().constData()).size(), QSize(2, 2));
    EXPECT_EQ(commands.size(), qsizetype(links.size()));
    EXPECT_TRUE(desktop.Urls.isEmpty()) << desktop.Urls.first().toString().toStdString();
}

// A caption of 1 MB of mnemonics ("&a" over and over) in a 1 MB file is
// listed, dumped, checked and drawn as any file is: every command ends
// well within the tools' patience, and the picture underlines the text.
TEST(LinkBadInput, ACaptionOfAMegabyteOfMnemonicsIsHandledByEveryCommand)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("mnemonics.xml"));
    QString caption;
    caption.reserve(1 << 19);
    while (caption.size() < (1 << 19))
        caption += QStringLiteral("&a");
    ASSERT_TRUE(TestSupport::WriteUtf16File(
        file, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Interfaces Name='Links' "
                             "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'><Window Id='W'><WindowTmpl/>"
                             "<Position Width='200' Height='60'/><Controls>"
                             "<Control xsi:type='LinkControl' Id='Amps'><Position Left='4' Top='4' Width='100'/>"
                             "<Attributes><Underline>Never</Underline></Attributes><Caption><![CDATA[%1]]></Caption></Control></Controls></Window></Interfaces>\n")
                  .arg(caption)));
    ASSERT_GE(QFileInfo(file).size(), 1 << 20);
    const QString picture = folder.filePath(QStringLiteral("mnemonics.png"));
    const QStringList commands[] = {
        {QStringLiteral("list"), file},
        {QStringLiteral("dump"), file},
        {QStringLiteral("check"), file},
        {QStringLiteral("render"), file, QStringLiteral("W"), picture},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.first().toStdString());
        const TestSupport::CCliResult result = TestSupport::RunCli(command);
        EXPECT_EQ(result.ExitCode, 0) << result.Out.left(400).toStdString() << result.Err.left(400).toStdString();
    }
    const QImage drawn = QImage(picture).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(drawn.isNull());
    // The link reaches the window's right edge. It is never underlined as a
    // link, so the one unbroken row of ink is its mnemonics' underlines.
    int longestRow = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        int run = 0;
        for (int x = 0; x < drawn.width(); ++x) {
            run = qGray(drawn.pixel(x, y)) < 140 ? run + 1 : 0;
            longestRow = std::max(longestRow, run);
        }
    }
    EXPECT_GT(longestRow, drawn.width() * 3 / 4);
}

} // namespace


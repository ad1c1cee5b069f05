#include "controls/ControlKinds.h"
#include "elements/InterfaceImageElmt.h"
#include "elements/InterfacePlaceHolderElmt.h"
#include "loader/InterfaceLoader.h"
#include "platform/FontTable.h"
#include "resources/DefaultFont.h"
#include "resources/HostHelpers.h"
#include "resources/ResourceLocator.h"
#include "tests/TestSupport.h"
#include "tests/controls/ControlBaseTestKind.h"
#include "window/HostBaseColor.h"
#include "window/InterfaceWindow.h"
#include "window/SystemButtons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A placeholder that counts how often it is drawn, so that tests can tell a
// rebuilt background layer (elements drawn again) from a copied one. Every
// clone shares the counter of the element it was cloned from.
class CCountingElmt : public CInterfacePlaceHolderElmt
{
public:
    CCountingElmt() : Draws(std::make_shared<int>(0)) {}
    std::shared_ptr<CInterfaceElement> Clone() const override { return std::make_shared<CCountingElmt>(*this); }
    bool Draw(CGraphics&) override
    {
        ++*Draws;
        return true;
    }
    std::shared_ptr<int> Draws;
};

// A window-template definition without border (no frame insets), sized in
// dialog units, placed at the default position.
CInterfaceWindowInfoPtr MakeDefinition(int width = 200, int height = 100)
{
    auto definition = TestSupport::PlainWindowDefinition(width, height, false);
    definition->InitialPosition = kPosNormal;
    return definition;
}

using TestSupport::PixelPlacement;

void SendKey(QWidget& widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

void SendMouseMove(QWidget& widget, QPoint point)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(point), widget.mapToGlobal(QPointF(point)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// Whether the window's top-left pixel belongs to its outline.
bool CornerInOutline(const QWidget& window)
{
    return window.mask().isEmpty() || window.mask().contains(QPoint(0, 0));
}

// Runs the posted events, the deferred deletions among them.
void RunPostedEvents()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads the window "Win" of an interface file made of `windowXml`, with
// pictures from `locator`; null when it cannot be read.
CInterfaceWindowInfoPtr ReadWindow(const QString& windowXml, CResourceLocator* locator)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("window.xml"));
    if (!TestSupport::WriteUtf16File(path, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                                                          "<Interfaces Name=\"Test\">%1</Interfaces>\n")
                                               .arg(windowXml)))
        return nullptr;
    CInterfaceLoader loader(locator);
    auto definition = std::make_shared<CInterfaceWindowInfo>();
    if (!loader.LoadFile(path) || !loader.ReadWindowById(QStringLiteral("Win"), *definition))
        return nullptr;
    return definition;
}

// Windows read the messenger's colour from the settings; each test gets a
// private, empty settings folder so that the machine's settings never count.
class InterfaceWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_settings.isValid());
        // Dialog units come from the dialog font, Tahoma with base units 6 x 13.
        RegisterFonts();
    }

    // The window, loaded and created hidden, owned by the test.
    std::unique_ptr<CInterfaceWindow> CreateHidden(const CInterfaceWindowInfoPtr& definition, bool cache = true)
    {
        auto window = std::make_unique<CInterfaceWindow>(nullptr, cache);
        EXPECT_TRUE(window->LoadDefinition(definition));
        EXPECT_TRUE(window->Create(nullptr, CInterfaceWindow::kOptionHidden, false));
        return window;
    }

    QTemporaryDir m_settings;
    TestSupport::CScopedEnvironmentVariable m_settingsDir{"TESSARY_SETTINGS_DIR", QFile::encodeName(m_settings.path())};
};

TEST_F(InterfaceWindowTest, DialogUnitSizesBecomeClientPixels)
{
    // Dialog base units 6 x 13: 200 x 100 units are 300 x 162.5, rounded 163.
    const auto plain = CreateHidden(MakeDefinition(200, 100));
    EXPECT_EQ(plain->size(), QSize(300, 163));
    EXPECT_EQ(plain->Definition().Width, 300);
    EXPECT_TRUE(plain->Definition().IsAbsolute);

    // Client sizes of a dialog-template window with a title add 7 + 7 pixels
    // horizontally, the title band (24 units of 1.625 pixels: 39) above and
    // 7 pixels below.
    auto dialog = MakeDefinition(200, 100);
    dialog->Template = kTemplateDialog;
    dialog->BorderType = kBorderDialogTemplate;
    dialog->TitleText = QStringLiteral("Title");
    dialog->ClientSizes = true;
    const auto framed = CreateHidden(dialog);
    EXPECT_EQ(framed->size(), QSize(300 + 14, 163 + 39 + 7));
    EXPECT_FALSE(framed->Definition().ClientSizes);
    EXPECT_EQ(framed->TitleHeight(), 20.0f);
}

TEST_F(InterfaceWindowTest, NeutralTitleCarriesNoText)
{
    auto definition = MakeDefinition();
    definition->TitlePrefix = kPrefixNeutral;
    definition->TitleText = QStringLiteral("Text");
    CInterfaceWindow withText(nullptr);
    EXPECT_FALSE(withText.LoadDefinition(definition));
    EXPECT_FALSE(withText.Create(nullptr, CInterfaceWindow::kOptionHidden, false)) << "not loaded";

    definition->TitleText.clear();
    CInterfaceWindow withoutText(nullptr);
    EXPECT_TRUE(withoutText.LoadDefinition(definition));
}

TEST_F(InterfaceWindowTest, ChildTemplateStandsAloneOnlyWhenAsked)
{
    // The child template's values as the loader forces them.
    auto definition = MakeDefinition();
    definition->Template = kTemplateChild;
    definition->AllowClose = false;
    definition->AllowMinimize = false;
    definition->BorderType = kBorderNone;
    definition->CornerShape = kCornersRectangular;

    CInterfaceWindow embedded(nullptr);
    ASSERT_TRUE(embedded.LoadDefinition(definition));
    EXPECT_FALSE(embedded.Create(nullptr, 0, false));
    EXPECT_FALSE(embedded.isVisible());

    CInterfaceWindow alone(nullptr);
    ASSERT_TRUE(alone.LoadDefinition(definition));
    ASSERT_TRUE(alone.Create(nullptr, CInterfaceWindow::kOptionStandAlone, false));
    EXPECT_TRUE(alone.isVisible());
    EXPECT_EQ(alone.Definition().Template, kTemplateWindow);
    EXPECT_EQ(alone.size(), QSize(300, 163)) << "no frame insets";
    EXPECT_TRUE(CornerInOutline(alone)) << "rectangular corners";
    const auto round = CreateHidden(MakeDefinition());
    EXPECT_FALSE(CornerInOutline(*round)) << "the default corners are round";
    // Without a close button Escape does nothing.
    SendKey(alone, Qt::Key_Escape);
    RunPostedEvents();
    EXPECT_TRUE(alone.isVisible());
}

TEST_F(InterfaceWindowTest, EscapeClosesOnlyWhenAllowed)
{
    for (const bool allowClose : {true, false}) {
        SCOPED_TRACE(allowClose ? "AllowClose" : "no AllowClose");
        auto definition = MakeDefinition();
        definition->AllowClose = allowClose;
        CInterfaceWindow window(nullptr);
        ASSERT_TRUE(window.LoadDefinition(definition));
        ASSERT_TRUE(window.Create(nullptr, 0, false));
        ASSERT_TRUE(window.isVisible());
        SendKey(window, Qt::Key_Escape);
        RunPostedEvents();
        EXPECT_EQ(window.isVisible(), !allowClose);
        EXPECT_EQ(window.CloseCode(), allowClose ? 2 : 0);
    }
}

TEST_F(InterfaceWindowTest, UserCloseHidesAtOnceAndIsFinishedByThePostedEvent)
{
    QPointer<CInterfaceWindow> window = new CInterfaceWindow(nullptr);
    ASSERT_TRUE(window->LoadDefinition(MakeDefinition()));
    ASSERT_TRUE(window->Create(nullptr, 0, true));
    int notifications = 0;
    CInterfaceWindow* notified = nullptr;
    window->SetClosedNotification([&](CInterfaceWindow* closed) {
        ++notifications;
        notified = closed;
    });
    CInterfaceWindow* const address = window.data();

    SendKey(*window, Qt::Key_Escape);
    // Hidden at once; the object and its notification wait for the event.
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(notifications, 0);
    // A second cancel while the close is pending changes nothing.
    SendKey(*window, Qt::Key_Escape);

    RunPostedEvents();
    EXPECT_TRUE(window.isNull()) << "deleted itself";
    EXPECT_EQ(notifications, 1) << "notified from the destructor";
    EXPECT_EQ(notified, address);
}

TEST_F(InterfaceWindowTest, CloseNowDeletesAtOnceAndNotifies)
{
    QPointer<CInterfaceWindow> window = new CInterfaceWindow(nullptr);
    ASSERT_TRUE(window->LoadDefinition(MakeDefinition()));
    ASSERT_TRUE(window->Create(nullptr, 0, true));
    int notifications = 0;
    window->SetClosedNotification([&](CInterfaceWindow*) { ++notifications; });
    // A pending user close does not keep CloseNow from finishing at once.
    SendKey(*window, Qt::Key_Escape);
    window->CloseNow(2);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(notifications, 1);
    RunPostedEvents();
    EXPECT_EQ(notifications, 1) << "the posted close died with the window";
}

TEST_F(InterfaceWindowTest, PaintingCopiesTheCachedLayerUntilSomethingChanges)
{
    struct CRow
    {
        const char* Name;
        bool Cache;
    };
    for (const CRow& row : {CRow{"cached", true}, CRow{"uncached", false}}) {
        SCOPED_TRACE(row.Name);
        auto definition = MakeDefinition();
        auto counter = std::make_shared<CCountingElmt>();
        counter->GetInfo().Placement = PixelPlacement(10, 10, 20, 20, kAnchorNear, kAnchorNear);
        definition->Elements.push_back(counter);
        CInterfaceWindow window(nullptr, row.Cache);
        ASSERT_TRUE(window.LoadDefinition(definition));
        ASSERT_TRUE(window.Create(nullptr, 0, false));
        QApplication::processEvents();

        window.repaint();
        const int builds = window.BackgroundBuilds();
        const int compositions = window.Compositions();
        const int draws = *counter->Draws;
        ASSERT_GE(builds, 1);
        window.repaint();
        window.repaint();
        if (row.Cache) {
            EXPECT_EQ(window.BackgroundBuilds(), builds);
            EXPECT_EQ(window.Compositions(), compositions);
            EXPECT_EQ(*counter->Draws, draws);
        } else {
            EXPECT_EQ(window.BackgroundBuilds(), builds + 2);
            EXPECT_EQ(*counter->Draws, draws + 2);
        }

        // An invalidation with the repaint mark rebuilds once, and only once.
        window.InvalidateRect(QRect(), true);
        window.repaint();
        window.repaint();
        EXPECT_EQ(window.BackgroundBuilds(), builds + (row.Cache ? 1 : 4));

        // A picture render may draw the title as inactive; the screen must
        // not keep that picture, so the next paint rebuilds.
        ASSERT_FALSE(window.RenderToImage(false).isNull());
        const int afterRender = window.BackgroundBuilds();
        window.repaint();
        EXPECT_EQ(window.BackgroundBuilds(), afterRender + 1);
    }
}

TEST_F(InterfaceWindowTest, ResizingReplacesAnchoredElementsAndKeepsTheirDistances)
{
    auto definition = MakeDefinition();
    definition->Resizing = kResizeBoth;
    definition->MinWidth = 100;
    definition->MinHeight = 50;
    struct CRow
    {
        const char* Id;
        int Horizontal;
        int Vertical;
        CPlacement Expected; // after growing by 50 x 30 pixels
    };
    const CRow rows[] = {
        {"Fixed", kAnchorNear, kAnchorNear, PixelPlacement(10, 20, 40, 50, 0, 0)},
        {"BottomRight", kAnchorFar, kAnchorFar, PixelPlacement(60, 50, 90, 80, 0, 0)},
        {"Stretched", kAnchorBoth, kAnchorBoth, PixelPlacement(10, 20, 90, 80, 0, 0)},
    };
    for (const CRow& row : rows) {
        auto element = std::make_shared<CInterfacePlaceHolderElmt>();
        element->GetInfo().Id = QString::fromLatin1(row.Id);
        element->GetInfo().Placement = PixelPlacement(10, 20, 40, 50, row.Horizontal, row.Vertical);
        definition->Elements.push_back(element);
    }
    const auto window = CreateHidden(definition);
    // The minimum size is the definition's, in pixels.
    EXPECT_EQ(window->minimumSize(), QSize(150, 81));
    window->show();
    QApplication::processEvents();

    window->resize(window->width() + 50, window->height() + 30);
    QApplication::processEvents();
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Id);
        const CInterfaceElementPtr element = window->FindElement(QString::fromLatin1(row.Id));
        ASSERT_NE(element, nullptr);
        const CPlacement& placement = element->GetInfo().Placement;
        EXPECT_EQ(QRect(QPoint(placement.Left, placement.Top), QPoint(placement.Right, placement.Bottom)),
                  QRect(QPoint(row.Expected.Left, row.Expected.Top), QPoint(row.Expected.Right, row.Expected.Bottom)));
    }

    // Shrinking back gives the first places again.
    window->resize(window->width() - 50, window->height() - 30);
    QApplication::processEvents();
    const CPlacement& back = window->FindElement(QStringLiteral("BottomRight"))->GetInfo().Placement;
    EXPECT_EQ(QRect(QPoint(back.Left, back.Top), QPoint(back.Right, back.Bottom)),
              QRect(QPoint(10, 20), QPoint(40, 50)));
}

TEST_F(InterfaceWindowTest, MinimumSizeOnlyForResizeableWindows)
{
    auto fixed = MakeDefinition();
    fixed->MinWidth = 100;
    fixed->MinHeight = 50;
    EXPECT_EQ(CreateHidden(fixed)->minimumSize(), QSize(0, 0));
}

TEST_F(InterfaceWindowTest, HitTestDrivesTheCursor)
{
    struct CRow
    {
        const char* Name;
        int Resizing;
        bool FromBottomRight; // the point, from the bottom-right corner or the top-left one
        QPoint Offset;
        std::optional<Qt::CursorShape> Expected;
    };
    const CRow rows[] = {
        {"BothCorner", kResizeBoth, true, {-3, -3}, Qt::SizeFDiagCursor},
        {"BothLeftBand", kResizeBoth, false, {2, 80}, Qt::SizeHorCursor},
        {"BothTopRight", kResizeBoth, false, {298, 2}, Qt::SizeBDiagCursor},
        {"VerticalTopBand", kResizeVertical, false, {150, 2}, Qt::SizeVerCursor},
        {"VerticalLeftBand", kResizeVertical, false, {2, 80}, std::nullopt},
        {"VerticalCorner", kResizeVertical, true, {-3, -3}, std::nullopt},
        {"NoneCorner", kResizeNone, true, {-3, -3}, std::nullopt},
        {"BothMiddle", kResizeBoth, false, {150, 80}, std::nullopt},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        auto definition = MakeDefinition();
        definition->Resizing = row.Resizing;
        const auto window = CreateHidden(definition);
        ASSERT_EQ(window->size(), QSize(300, 163));
        const QPoint corner = row.FromBottomRight ? QPoint(window->width(), window->height()) : QPoint(0, 0);
        // Start from a cursor that no answer gives, to see that it changes.
        window->setCursor(Qt::PointingHandCursor);
        SendMouseMove(*window, corner + row.Offset);
        // Without a sizing answer the window goes back to the ordinary arrow.
        EXPECT_EQ(window->cursor().shape(), row.Expected.value_or(Qt::ArrowCursor));
    }
}

TEST_F(InterfaceWindowTest, ExtremeSizesGiveAClearResult)
{
    // Nothing to paint: the picture is empty, and painting does no harm.
    const auto empty = CreateHidden(MakeDefinition(0, 0));
    EXPECT_TRUE(empty->size().isEmpty());
    EXPECT_TRUE(empty->RenderToImage().isNull());
    empty->show();
    empty->repaint();

    // A mistyped huge size is limited to a side that the layers can hold.
    const auto huge = CreateHidden(MakeDefinition(100000, 100000));
    EXPECT_EQ(huge->size(), QSize(4096, 4096));
    const QImage picture = huge->RenderToImage();
    EXPECT_EQ(picture.size(), QSize(4096, 4096));
}

TEST_F(InterfaceWindowTest, BaseColourIsGivenOrTheMessengers)
{
    // An explicit colour wins and is opaque; the background follows it when
    // the definition gives none.
    CInterfaceWindow given(nullptr, true, CArgb{0x00123456u});
    ASSERT_TRUE(given.LoadDefinition(MakeDefinition()));
    EXPECT_EQ(given.BaseColor(), CArgb{0xFF123456u});
    EXPECT_EQ(given.Definition().BackgroundColor, CArgb{0xFF123456u});

    // Without one and without messenger settings: the default colour.
    CInterfaceWindow unset(nullptr);
    EXPECT_EQ(unset.BaseColor(), kDefaultBaseColor);

    // With the messenger's colour of the current user (a colour reference,
    // red in the low byte).
    const QString file = m_settings.filePath(
        QStringLiteral("user/Messenger/PerAccountSettings/%1.ini").arg(ComputeMessengerUserKey()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QStringLiteral("MainWndLastColor"), QStringLiteral("1193046")); // 0x123456
    }
    CInterfaceWindow host(nullptr);
    EXPECT_EQ(host.BaseColor(), CArgb{0xFF563412u});
}

// ---- Controls ------------------------------------------------------------------

TEST_F(InterfaceWindowTest, ControlsKeepTheirAnchorDistancesAndTheBottomBarLinesUp)
{
    auto definition = MakeDefinition();
    definition->Resizing = kResizeBoth;
    definition->RightBottomMargins = {{"A", 8}, {"B", 12}, {"C", 20}};
    auto window = std::make_unique<CInterfaceWindow>(nullptr);
    ASSERT_TRUE(window->LoadDefinition(definition));
    const auto anchored =
        MakeTestControl(QStringLiteral("Anchored"), PixelPlacement(200, 100, 240, 120, kAnchorFar, kAnchorFar));
    window->RegisterControl(anchored);
    std::vector<std::shared_ptr<CTestControl<>>> bar;
    for (const char* id : {"A", "B", "C"}) {
        CPlacement units; // 40 x 14 dialog units, 3 below the bar's line
        units.Left = 999;
        units.Top = 3;
        units.Right = 1039;
        units.Bottom = 17;
        bar.push_back(MakeTestControl(QString::fromLatin1(id), units));
        window->RegisterControl(bar.back());
    }
    ASSERT_TRUE(window->Create(nullptr, CInterfaceWindow::kOptionHidden, false));
    ASSERT_EQ(window->size(), QSize(300, 163));

    // The line is 163 - 34; the right side starts 10 pixels in, C nearest
    // the edge, then B's and A's margins.
    const QRect expected[] = {{230, 134, 60, 23}, {158, 134, 60, 23}, {90, 134, 60, 23}};
    ASSERT_EQ(window->RightBottomControls().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(window->RightBottomControls()[i], bar[2 - i].get());
        EXPECT_EQ(bar[2 - i]->Widget()->geometry(), expected[i]);
    }
    EXPECT_TRUE(window->LeftBottomControls().empty());
    // The Tab key follows the creation order.
    EXPECT_EQ(anchored->Widget()->nextInFocusChain(), bar[0]->Widget());
    EXPECT_EQ(bar[0]->Widget()->nextInFocusChain(), bar[1]->Widget());

    window->show();
    QApplication::processEvents();
    window->resize(350, 193);
    QApplication::processEvents();
    EXPECT_EQ(anchored->Widget()->geometry(), QRect(250, 130, 40, 20));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(bar[2 - i]->Widget()->geometry(), expected[i].translated(50, 30));
    window->resize(300, 163);
    QApplication::processEvents();
    EXPECT_EQ(anchored->Widget()->geometry(), QRect(200, 100, 40, 20));
}

TEST_F(InterfaceWindowTest, SystemButtonCommandsCloseAndMaximise)
{
    auto definition = MakeDefinition();
    definition->AllowMaximize = true;
    auto window = std::make_unique<CInterfaceWindow>(nullptr);
    ASSERT_TRUE(window->LoadDefinition(definition));
    const auto close = MakeTestControl(QStringLiteral("Close"), PixelPlacement(0, 0, 10, 10), 8000);
    const auto maximise = MakeTestControl(QStringLiteral("Max"), PixelPlacement(10, 0, 20, 10), 8001);
    window->RegisterControl(close);
    window->RegisterControl(maximise);
    ASSERT_TRUE(window->Create(nullptr, 0, false));
    EXPECT_EQ(window->ControlNumericId(QStringLiteral("Max"), true), 8001);
    EXPECT_EQ(window->ControlNumericId(QStringLiteral("Nothing"), true), -1);

    maximise->NotifyCommand(0);
    EXPECT_TRUE(window->isMaximized());
    maximise->NotifyCommand(0);
    EXPECT_FALSE(window->isMaximized());
    close->NotifyCommand(0);
    EXPECT_TRUE(window->isHidden()) << "the close button cancels the window";
}

// A window built in one colour and switched to another looks like a window
// built in the second: frame pictures, system buttons in every state and
// tinted elements all follow, each tinted once from its original.
TEST_F(InterfaceWindowTest, ChangingTheBaseColourRetintsAsIfBuiltInIt)
{
    CResourceLocator locator(QStringLiteral(TESSARY_SOURCE_DIR "/samples/interfaces"), nullptr);
    const QString xml = QStringLiteral(
        "<Window Id=\"Win\"><WindowTmpl><Borders Type=\"Dialog\"/></WindowTmpl>"
        "<TitleBar><AllowMaximize>true</AllowMaximize><Title><Prefix>Full</Prefix><Text>Tints</Text></Title></TitleBar>"
        "<Position Width=\"220\" Height=\"120\"><IsAbsolute>true</IsAbsolute></Position>"
        "<Elements xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Element xsi:type=\"ImageElement\" Id=\"Logo\">"
        "<Position Left=\"20\" Top=\"50\" Width=\"18\" Height=\"18\"><Units>AllPixels</Units></Position>"
        "<Image><Name>titlebar_logo</Name></Image>"
        "<Colorization Enable=\"true\"><Color><BaseColor/></Color></Colorization></Element></Elements></Window>");
    const CArgb first{0xFFC04020u};
    const CArgb second{0xFF2080C0u};
    const auto build = [&](CArgb color) {
        auto window = std::make_unique<CInterfaceWindow>(&locator, true, color);
        const CInterfaceWindowInfoPtr definition = ReadWindow(xml, &locator);
        EXPECT_TRUE(definition && window->LoadDefinition(definition));
        EXPECT_TRUE(window->Create(nullptr, CInterfaceWindow::kOptionHidden, false));
        return window;
    };
    // The system buttons' pictures that follow the colour, in button order.
    const auto buttonPictures = [](const CInterfaceWindow& window) {
        std::vector<QImage> pictures;
        for (ESystemButton button : {ESystemButton::Close, ESystemButton::Maximise, ESystemButton::Minimise}) {
            const CInterfaceControlPtr control = window.FindControl(SystemButtonId(button));
            if (!control)
                continue;
            for (const auto& picture :
                 RecolouredPictures(static_cast<const CInterfaceButtonCtrl::CButtonInfo&>(control->GetInfo())))
                pictures.push_back(picture->ImageInfo().Image->convertToFormat(QImage::Format_ARGB32));
        }
        return pictures;
    };

    const auto reference = build(second);
    const QImage expected = reference->RenderToImage();
    ASSERT_FALSE(expected.isNull());
    const std::vector<QImage> expectedButtons = buttonPictures(*reference);
    ASSERT_EQ(expectedButtons.size(), 3u) << "each button's pushed picture follows the colour";

    const auto switched = build(first);
    const QImage before = switched->RenderToImage();
    EXPECT_GT(TestSupport::DifferingShare(expected, before), TestSupport::kGoldenDifferingShare)
        << "the colours must tell apart for the test to mean anything";
    switched->SetBaseColor(second);
    const QImage after = switched->RenderToImage();
    EXPECT_LE(TestSupport::DifferingShare(expected, after), TestSupport::kGoldenDifferingShare);
    EXPECT_EQ(buttonPictures(*switched), expectedButtons);

    // The same colour again changes nothing: no picture is tinted anew.
    const CInterfaceControlPtr close = switched->FindControl(SystemButtonId(ESystemButton::Close));
    ASSERT_TRUE(close);
    const auto pushed = RecolouredPictures(static_cast<const CInterfaceButtonCtrl::CButtonInfo&>(close->GetInfo()));
    ASSERT_EQ(pushed.size(), 1u);
    const QImage* tinted = pushed.front()->ImageInfo().Image.get();
    switched->SetBaseColor(second);
    EXPECT_EQ(pushed.front()->ImageInfo().Image.get(), tinted);

    // And back: the first colour's look returns, not a tint of a tint.
    switched->SetBaseColor(first);
    EXPECT_LE(TestSupport::DifferingShare(before, switched->RenderToImage()), TestSupport::kGoldenDifferingShare);
}

// Enter presses the focused push button, else the window's default button
// (the first in id order that is marked default); Escape cancels.
TEST_F(InterfaceWindowTest, EnterPressesTheFocusedOrTheDefaultButton)
{
    const QString button = QStringLiteral(
        "<Control xsi:type=\"ButtonControl\" Id=\"%1\"><Position Left=\"%2\" Top=\"10\" Width=\"60\" Height=\"20\">"
        "<Units>AllPixels</Units></Position><Attributes><IsDefault>%3</IsDefault></Attributes><Caption>%1</Caption></Control>");
    const CInterfaceWindowInfoPtr definition = ReadWindow(
        QStringLiteral("<Window Id=\"Win\"><WindowTmpl/><Position Width=\"300\" Height=\"80\"><IsAbsolute>true</IsAbsolute>"
                       "</Position><Controls xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">%1%2%3</Controls></Window>")
            .arg(button.arg(QStringLiteral("Other"), QStringLiteral("10"), QStringLiteral("false")),
                 button.arg(QStringLiteral("Second"), QStringLiteral("80"), QStringLiteral("true")),
                 button.arg(QStringLiteral("First"), QStringLiteral("150"), QStringLiteral("true"))),
        nullptr);
    ASSERT_TRUE(definition);
    auto window = std::make_unique<CInterfaceWindow>(nullptr);
    ASSERT_TRUE(window->LoadDefinition(definition));
    ASSERT_TRUE(window->Create(nullptr, 0, false));
    // The window reports each click to its owner.
    std::vector<QString> clicked;
    QObject::connect(window.get(), &CInterfaceWindow::CommandReported, window.get(),
                     [&clicked](const QString& id, EControlKind kind, int) {
                         EXPECT_EQ(kind, EControlKind::Button);
                         clicked.push_back(id);
                     });
    const CInterfaceControlPtr first = window->FindControl(QStringLiteral("First"));
    ASSERT_TRUE(first);
    EXPECT_EQ(window->DefaultButton(), first.get());

    // The focus on the window itself: the default button.
    window->setFocus();
    SendKey(*window, Qt::Key_Return);
    // The focus on another button: that button, also with the keypad's Enter.
    const CInterfaceControlPtr other = window->FindControl(QStringLiteral("Other"));
    other->Widget()->setFocus();
    SendKey(*other->Widget(), Qt::Key_Enter);
    EXPECT_EQ(clicked, (std::vector<QString>{QStringLiteral("First"), QStringLiteral("Other")}));

    // A disabled default button is not pressed.
    first->Widget()->setEnabled(false);
    window->setFocus();
    SendKey(*window, Qt::Key_Return);
    EXPECT_EQ(clicked.size(), 2u);

    SendKey(*window, Qt::Key_Escape);
    EXPECT_TRUE(window->isHidden()) << "Escape cancels a window that may close";
}

// A menu runs its own event loop inside the control that opened it; the
// window must outlive it, so a close waits until the menu has returned.
TEST_F(InterfaceWindowTest, ClosingWaitsForAnOpenMenu)
{
    auto* window = new CInterfaceWindow(nullptr);
    ASSERT_TRUE(window->LoadDefinition(MakeDefinition()));
    ASSERT_TRUE(window->Create(nullptr, 0, true));
    QPointer<CInterfaceWindow> alive(window);
    window->SetMenuOpen(true);
    window->CloseNow(3);
    RunPostedEvents();
    ASSERT_FALSE(alive.isNull()) << "destroyed under its open menu";
    EXPECT_TRUE(window->isHidden());
    window->SetMenuOpen(false);
    RunPostedEvents();
    EXPECT_TRUE(alive.isNull());
}

} // namespace

/*
 * Checks the free helper functions against fixed tables and against the running host: user name
 * hashing, rounding and scaling, font derivation, monitor areas, random numbers, image flattening
 * and the opening of links. The tests share no objects, but some touch process-wide state: the
 * settings directory variable is put back at the end of its test, and a desktop catcher receives
 * the addresses that OpenLink hands on. Link texts are first judged by CheckLinkAddress alone,
 * then sent through OpenLink to see what reaches the desktop.
 */
#include "resources/HostHelpers.h"
#include "tests/DesktopCatcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{

TEST(MessengerUserKey, HashesTheNameIgnoringAsciiCase)
{
    struct Row
    {
        const char16_t* name;
        quint32 key;
    };
    // The expected keys fit a running hash that is multiplied by 101 before the next code unit is
    // added: "ab" gives 97 * 101 + 98 = 9895. An empty name gives 0, the same result as a missing
    // name in the next test.
    const Row rows[] = {
        {u"", 0},
        {u"A", 97},
        {u"ab", 9895},
        {u"AB", 9895},
        // Only A to Z are lowered: the code unit of É stays 0xC9.
        {u"\u00C9", 0xC9},
        // Long enough to wrap around 32 bits (worked out independently).
        {u"Quillmate User", 1260808853u},
    };
    for (const Row& row : rows)
        EXPECT_EQ(HashMessengerUserName(QString::fromUtf16(row.name)), row.key) << QString::fromUtf16(row.name).toStdString();
}

TEST(MessengerUserKey, ComesFromTheCurrentUsersDefaultUser)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const bool hadPrevious = qEnvironmentVariableIsSet("TESSARY_SETTINGS_DIR");
    const QByteArray previous = qgetenv("TESSARY_SETTINGS_DIR");
    // Points the settings look-up at the empty temporary folder, so that the user's real settings
    // neither affect the result nor get changed.
    qputenv("TESSARY_SETTINGS_DIR", QFile::encodeName(dir.path()));

    EXPECT_EQ(ComputeMessengerUserKey(), 0u) << "no key at all";
    const QString userFile = dir.filePath(QStringLiteral("user/Brannock/Quillmate.ini"));
    QDir().mkpath(QFileInfo(userFile).absolutePath());
    {
        // The inner scope matters: QSettings writes its changes to the file at the latest when it
        // is destroyed, and the key is computed from that file right after.
        QSettings settings(userFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("DefaultUser"), QString());
    }
    EXPECT_EQ(ComputeMessengerUserKey(), 0u) << "empty value";
    {
        QSettings settings(userFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("DefaultUser"), QStringLiteral("AB"));
    }
    // The key is the hash of the stored name, the same 9895 as for "AB" in the table above.
    EXPECT_EQ(ComputeMessengerUserKey(), 9895u);
    // The local-machine key of the same name is not the user's.
    QFile::remove(userFile);
    const QString machineFile = dir.filePath(QStringLiteral("machine/Brannock/Quillmate.ini"));
    QDir().mkpath(QFileInfo(machineFile).absolutePath());
    {
        QSettings settings(machineFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("DefaultUser"), QStringLiteral("AB"));
    }
    // With the user file removed, a result of 9895 here would mean that the machine file had been
    // read.
    EXPECT_EQ(ComputeMessengerUserKey(), 0u);

    // The environment belongs to the whole process and later tests see it. A variable that was
    // unset is removed again rather than set to an empty value, because the two can be told apart.
    if (hadPrevious)
        qputenv("TESSARY_SETTINGS_DIR", previous);
    else
        qunsetenv("TESSARY_SETTINGS_DIR");
}

TEST(Rounding, HalvesRoundDownAndNegativesTruncate)
{
    struct Row
    {
        double x;
        int expected;
    };
    // A positive fraction has to exceed one half to round up, so 2.5 gives 2 and 2.51 gives 3.
    // Negative values just lose their fraction, so -2.7 gives -2. Values beyond the int range stop
    // at its ends, and NaN gives 0.
    const Row rows[] = {{0.5, 0},   {0.6, 1},   {-0.6, 0}, {2.5, 2},   {2.51, 3}, {-2.7, -2},
                        {-2.5, -2}, {0.0, 0},   {7.0, 7},  {-7.0, -7}, {1e12, std::numeric_limits<int>::max()},
                        {-1e12, std::numeric_limits<int>::min()}, {std::nan(""), 0}};
    for (const Row& row : rows)
    {
        EXPECT_EQ(RoundToInt(row.x), row.expected) << row.x;
        // The same rows serve for float: halves and whole numbers of this size are exact in it,
        // and 2.51 stays above 2.5 after the conversion.
        EXPECT_EQ(RoundFloatToInt(static_cast<float>(row.x)), row.expected) << row.x;
    }
}

TEST(Rounding, ScaleNarrowsToFloatBeforeRounding)
{
    // 10 * 1.25 is exactly 12.5 and a half rounds down; 12.6 on the next line rounds up, and -12.6
    // is cut to -12.
    EXPECT_EQ(ScaleInt(10, 1.25f), 12);
    EXPECT_EQ(ScaleInt(10, 1.26f), 13);
    EXPECT_EQ(ScaleInt(-10, 1.26f), -12);
    EXPECT_EQ(ScaleUInt(10u, 1.25f), 12);
    // 3000000000 does not fit a signed int, so it has to be scaled as unsigned; the halved result
    // fits again.
    EXPECT_EQ(ScaleUInt(3000000000u, 0.5f), 1500000000);
}

TEST(FontHeight, PointsAtAResolution)
{
    // The height is points * dpi / 72, rounded and then negated. In GDI a negative height asks for
    // the character height, a positive one for the cell height, so the sign must be kept.
    EXPECT_EQ(PointsToFontHeight(8.0f, 96), -11); // 10.67
    EXPECT_EQ(PointsToFontHeight(8.0f, 120), -13); // 13.33
    EXPECT_EQ(PointsToFontHeight(9.0f, 96), -12);
    EXPECT_EQ(PointsToFontHeight(7.5f, 96), -10);
    EXPECT_EQ(PointsToFontHeight(8.0f, 144), -16);
}

TEST(FontDerivation, GdiFontChangesOnlyWhatItIsTold)
{
    QFont base(QStringLiteral("Tahoma"));
    base.setPixelSize(11);
    base.setItalic(true);

    // With the other arguments left out, the copy must equal the base, its italic style and pixel
    // size included.
    const std::optional<QFont> kept = DeriveGdiFont(base);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, base);

    // The flags stand for bold, italic, underline and strike-out in that order: 1 sets, 0 clears
    // and kKeepFontFlag leaves the style as it is. A size of 0 keeps the height of 11 pixels.
    const std::optional<QFont> changed = DeriveGdiFont(base, 1, 0, 1, 1, 0.0f, QStringLiteral("Marlett"));
    ASSERT_TRUE(changed);
    EXPECT_TRUE(changed->bold());
    EXPECT_FALSE(changed->italic());
    EXPECT_TRUE(changed->underline());
    EXPECT_TRUE(changed->strikeOut());
    EXPECT_EQ(changed->pixelSize(), 11);
    EXPECT_EQ(changed->family(), QStringLiteral("Marlett"));

    // The new size is given in points, while the derived font is sized in pixels for the screen's
    // resolution.
    const std::optional<QFont> sized = DeriveGdiFont(base, 0, kKeepFontFlag, kKeepFontFlag, kKeepFontFlag, 12.0f);
    ASSERT_TRUE(sized);
    EXPECT_FALSE(sized->bold());
    EXPECT_EQ(sized->pixelSize(), std::abs(PointsToFontHeight(12.0f)));

    // Face names of 32 characters or more are ignored.
    const QString longName(32, QLatin1Char('x'));
    EXPECT_EQ(DeriveGdiFont(base, kKeepFontFlag, kKeepFontFlag, kKeepFontFlag, kKeepFontFlag, 0.0f, longName)->family(),
              QStringLiteral("Tahoma"));
    // 31 characters is the longest name that is taken: a GDI face name field has room for 32 with
    // its terminating null.
    EXPECT_EQ(DeriveGdiFont(base, kKeepFontFlag, kKeepFontFlag, kKeepFontFlag, kKeepFontFlag, 0.0f, longName.left(31))
                  ->family(),
              longName.left(31));
}

TEST(FontDerivation, GdipFontGrowsItsPixelHeight)
{
    QFont base(QStringLiteral("Tahoma"));
    base.setPixelSize(11);
    base.setBold(true);

    // The second argument is a change in pixels, not a new size: 11 + 2 = 13. The bold flag is
    // left out here and so kept; the 0 in the next call clears it.
    const std::optional<QFont> bigger = DeriveGdipFont(base, 2);
    ASSERT_TRUE(bigger);
    EXPECT_EQ(bigger->pixelSize(), 13);
    EXPECT_TRUE(bigger->bold());
    const std::optional<QFont> smaller = DeriveGdipFont(base, -3, 0);
    ASSERT_TRUE(smaller);
    EXPECT_EQ(smaller->pixelSize(), 8);
    EXPECT_FALSE(smaller->bold());
    // A change that leaves no height gives no font.
    EXPECT_FALSE(DeriveGdipFont(base, -11).has_value());
    // 11 - 40 is below zero and is refused just like the exact zero above, so callers have to
    // check the optional before using the font.
    EXPECT_FALSE(DeriveGdipFont(base, -40).has_value());

    // A font sized in points starts from its pixel height at the screen.
    QFont points(QStringLiteral("Tahoma"));
    points.setPointSizeF(8.0);
    // At 96 dpi, 8 points are 11 pixels, so the derived font has 12.
    EXPECT_EQ(DeriveGdipFont(points, 1)->pixelSize(), std::abs(PointsToFontHeight(8.0f)) + 1);
}

TEST(MonitorAreas, NearestScreenEvenFarAway)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The odd start values differ from a real screen area, so an output that is left unwritten
    // shows up as a mismatch.
    QRect work(1, 2, 3, 4);
    QRect whole(1, 2, 3, 4);
    GetMonitorAreasForPoint(QPoint(-100000, 100000), &work, &whole);
    EXPECT_EQ(work, screen->availableGeometry());
    EXPECT_EQ(whole, screen->geometry());

    // Either output may be null when the caller needs just the other one.
    GetMonitorAreasForRect(QRect(50000, 50000, 10, 10), nullptr, &whole);
    EXPECT_EQ(whole, screen->geometry());

    work = QRect(1, 2, 3, 4);
    // Without a window the areas of the primary screen are given.
    GetMonitorAreasForWindow(nullptr, &work, nullptr);
    EXPECT_EQ(work, screen->availableGeometry());

    QWidget widget;
    widget.setGeometry(10, 10, 100, 50);
    whole = QRect();
    GetMonitorAreasForWindow(&widget, nullptr, &whole);
    EXPECT_EQ(whole, screen->geometry());
}

TEST(Random, StaysInRange)
{
    // Equal bounds leave a single possible result, even at the top of the range, where adding 1 to
    // the value would wrap to 0.
    for (quint32 value : {0u, 5u, std::numeric_limits<quint32>::max()})
        EXPECT_EQ(RandomInRange(value, value), value);
    for (int i = 0; i < 200; ++i)
    {
        const quint32 value = RandomInRange(5, 7);
        EXPECT_GE(value, 5u);
        EXPECT_LE(value, 7u);
        // Reversed bounds are swapped rather than dividing by a wrapped span.
        const quint32 reversed = RandomInRange(8, 7);
        // Both bounds are included. For 8 and 7 taken as they stand, 7 - 8 + 1 is 0 in unsigned
        // arithmetic, and a remainder by that span would divide by zero.
        EXPECT_TRUE(reversed == 7u || reversed == 8u) << reversed;
    }
}

TEST(Flatten, DrawsThePictureOverAnOpaqueColour)
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 0, 0, 0));       // transparent
    picture.setPixel(1, 0, qRgba(255, 0, 0, 255));   // opaque red
    // The resolution is set so that the check below can tell whether it survives the drawing into
    // a new image.
    picture.setDotsPerMeterX(2835);
    picture.setDotsPerMeterY(2835);

    // A colour reference keeps red in its low byte: 0x00FF0000 is blue.
    const QImage flat = FlattenImageOnColour(picture, CColorRef{0x00FF0000u});
    ASSERT_FALSE(flat.isNull());
    EXPECT_EQ(flat.format(), QImage::Format_ARGB32);
    EXPECT_EQ(flat.pixel(0, 0), qRgba(0, 0, 255, 255));
    EXPECT_EQ(flat.pixel(1, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(flat.dotsPerMeterX(), 2835);

    QImage half(1, 1, QImage::Format_ARGB32);
    half.fill(qRgba(255, 255, 255, 128));
    // White at alpha 128 over black gives 255 * 128 / 255 = 128. The tolerance of 2 leaves room
    // for rounding in the blend, but the result must be fully opaque.
    const QRgb blended = FlattenImageOnColour(half, CColorRef{0x00000000u}).pixel(0, 0);
    EXPECT_EQ(qAlpha(blended), 255);
    EXPECT_NEAR(qRed(blended), 128, 2);

    EXPECT_TRUE(FlattenImageOnColour(QImage(), CColorRef{0}).isNull());
}

// Shared by the rows whose text has another scheme or none. The reasons are compared word for
// word, so a changed message has to be changed here too.
const char* const kNotWebOrMail = "only web and mail addresses are opened";

// Which texts may be opened, as what, and why the others may not.
TEST(OpenLink, OnlyWebAndMailAddressesMayBeOpened)
{
    struct Row
    {
        const char16_t* Text;
        // The address handed on; empty when refused.
        const char16_t* Url;
        // Empty for an accepted address.
        const char* Reason;
    };
    const Row rows[] = {
        {u"https://example.org/a b?x=1&y=\"2\"", u"https://example.org/a%20b?x=1&y=%222%22", ""},
        {u"  http://www.quillmate.com  ", u"http://www.quillmate.com", ""},
        {u"HTTPS://Example.org", u"https://example.org", ""},
        {u"www.quillmate.com/help", u"http://www.quillmate.com/help", ""},
        {u"WWW.quillmate.com:8080", u"http://www.quillmate.com:8080", ""},
        {u"mailto:author@example.org", u"mailto:author@example.org", ""},
        {u"", nullptr, "the link has no address"},
        {u"   ", nullptr, "the link has no address"},
        {u"file:///etc/passwd", nullptr, kNotWebOrMail},
        {u"javascript:alert(1)", nullptr, kNotWebOrMail},
        {u"/usr/share/applications/x.desktop", nullptr, kNotWebOrMail},
        {u"x.desktop", nullptr, kNotWebOrMail},
        {u"C:\\Windows\\notepad.exe", nullptr, kNotWebOrMail},
        {u"quillmate", nullptr, kNotWebOrMail},
        {u"example.org", nullptr, kNotWebOrMail},
        {u"ftp://example.org/file", nullptr, kNotWebOrMail},
        {u"data:text/html,<b>x</b>", nullptr, kNotWebOrMail},
        {u"https://", nullptr, "the web address names no host"},
        {u"http:/etc/passwd", nullptr, "the web address names no host"},
        {u"mailto:", nullptr, "the mail address names no recipient"},
        {u"https://example.org/\nfile:///etc/passwd", nullptr, "it is not a web or mail address"},
        {u"www.example.org:port", nullptr, "it is not a valid address"},
    };
    for (const Row& row : rows) {
        const QString text = QString::fromUtf16(row.Text);
        SCOPED_TRACE(text.toStdString());
        const COpenLinkResult result = CheckLinkAddress(text);
        if (row.Url != nullptr) {
            // Nothing has to reach the desktop for this outcome: from CheckLinkAddress it means
            // that the address is acceptable.
            EXPECT_EQ(result.Outcome, ELinkOpening::Opened);
            // The fully encoded form shows the exact characters, such as %20 for the space and %22
            // for the quotes; the default form could show them decoded.
            EXPECT_EQ(result.Url.toString(QUrl::FullyEncoded), QString::fromUtf16(row.Url));
            EXPECT_TRUE(result.Reason.isEmpty());
        } else {
            EXPECT_EQ(result.Outcome, ELinkOpening::Refused);
            EXPECT_TRUE(result.Url.isEmpty());
            EXPECT_EQ(result.Reason, QLatin1String(row.Reason));
        }
    }
}

TEST(OpenLink, HandsTheAcceptedAddressToTheDesktopAndNothingElse)
{
    // Has to exist before the first OpenLink call, so that the addresses land in its list and no
    // real browser or mail program starts.
    TestSupport::CDesktopCatcher catcher;
    const COpenLinkResult web = OpenLink(QStringLiteral("https://example.org/a b?x=1"));
    EXPECT_TRUE(web.IsOpened());
    const COpenLinkResult bare = OpenLink(QStringLiteral("www.example.org"));
    EXPECT_TRUE(bare.IsOpened());
    const COpenLinkResult mail = OpenLink(QStringLiteral("mailto:author@example.org"));
    EXPECT_TRUE(mail.IsOpened());
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "/usr/share/applications/x.desktop",
                                "quillmate", ""}) {
        SCOPED_TRACE(refused);
        const COpenLinkResult result = OpenLink(QLatin1String(refused));
        EXPECT_EQ(result.Outcome, ELinkOpening::Refused);
        EXPECT_FALSE(result.Reason.isEmpty());
    }
    // Three accepted and five refused texts were tried, so a count of 3 shows that no refused one
    // was handed on. It is an ASSERT because the lines below index the list.
    ASSERT_EQ(catcher.Urls.size(), 3);
    EXPECT_EQ(catcher.Urls[0].host(), QStringLiteral("example.org"));
    // QUrl::path returns the decoded form, so the space is back in place of %20.
    EXPECT_EQ(catcher.Urls[0].path(), QStringLiteral("/a b"));
    EXPECT_EQ(catcher.Urls[1], QUrl(QStringLiteral("http://www.example.org")));
    EXPECT_EQ(catcher.Urls[2], QUrl(QStringLiteral("mailto:author@example.org")));
}

// A desktop that does not take an accepted address is a failure, told
// apart from a refusal.
TEST(OpenLink, ADesktopThatCannotOpenTheAddressFails)
{
    // With this slot name the catcher does not take the address, which makes the hand-over itself
    // fail after the address has passed the check.
    TestSupport::CDesktopCatcher broken("NoSuchSlot");
    const COpenLinkResult result = OpenLink(QStringLiteral("https://example.org"));
    EXPECT_EQ(result.Outcome, ELinkOpening::Failed);
    // A failed opening still carries the accepted address, whereas a refusal leaves it empty.
    EXPECT_EQ(result.Url, QUrl(QStringLiteral("https://example.org")));
    EXPECT_EQ(result.Reason, QStringLiteral("the desktop could not open it"));
    EXPECT_TRUE(broken.Urls.isEmpty());
}

} // namespace


#include "platform/FontTable.h"

#include "platform/FontEmbolden.h"
#include "platform/FontMetrics.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QtEndian>

#include <fontconfig/fontconfig.h>

namespace
{

const QString kWine = QStringLiteral("/usr/share/wine/fonts/");
const QString kLiberation = QStringLiteral("/usr/share/fonts/truetype/liberation2/");
const QString kCrosExtra = QStringLiteral("/usr/share/fonts/truetype/crosextra/");
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

QStringList Files(const QString& folder, const QStringList& names)
{
    QStringList paths;
    for (const QString& name : names)
        paths << folder + name;
    return paths;
}

// The four styles of a family whose files are named Family-Style.ttf.
QStringList FourStyles(const QString& folder, const QString& stem)
{
    return Files(folder, {stem + QStringLiteral("-Regular.ttf"), stem + QStringLiteral("-Bold.ttf"),
                          stem + QStringLiteral("-Italic.ttf"), stem + QStringLiteral("-BoldItalic.ttf")});
}

// The bold Tahoma of the Debian package carries bold advances and the
// regular outlines, and of its bitmap strikes only those below 13 pixels
// per em are bold: the 13, 15 and 16 pixel strikes are the regular bitmaps
// with regular advances. Qt never uses the strikes when it anti-aliases, so
// as shipped the file draws regular strokes with bold spacing at every
// size, and the classic text path (which draws the strikes) draws regular
// text from 10 points on. The file is registered with its outlines grown by
// this many of its 2048 units per em (about the stem weight of the bold
// bitmaps), every advance kept, and only its bold strikes.
constexpr int kTahomaBoldStrength = 146;
constexpr int kTahomaBoldFirstRegularStrike = 13;
const QString kTahomaBold = QStringLiteral("tahomabd.ttf");

const std::vector<CFaceRow>& Rows()
{
    static const std::vector<CFaceRow> rows = [] {
        const QStringList tahoma = Files(kWine, {QStringLiteral("tahoma.ttf"), kTahomaBold});
        const QStringList liberationSans = FourStyles(kLiberation, QStringLiteral("LiberationSans"));
        const QStringList liberationSerif = FourStyles(kLiberation, QStringLiteral("LiberationSerif"));
        const QStringList liberationMono = FourStyles(kLiberation, QStringLiteral("LiberationMono"));
        const QString sans = QStringLiteral("Liberation Sans");
        const QString serif = QStringLiteral("Liberation Serif");
        const QString mono = QStringLiteral("Liberation Mono");
        const QStringList carlito = FourStyles(kCrosExtra, QStringLiteral("Carlito"));
        const QStringList caladea = FourStyles(kCrosExtra, QStringLiteral("Caladea"));
        const auto wine = [](const char* face, const char* file) {
            return CFaceRow{QLatin1String(face), QLatin1String(face), Files(kWine, {QLatin1String(file)})};
        };
        return std::vector<CFaceRow>{
            {QStringLiteral("MS Shell Dlg 2"), QStringLiteral("Tahoma"), tahoma},
            {QStringLiteral("MS Shell Dlg"), QStringLiteral("Tahoma"), tahoma},
            {QStringLiteral("Tahoma"), QStringLiteral("Tahoma"), tahoma},
            {QStringLiteral("Arial"), sans, liberationSans},
            {QStringLiteral("Helvetica"), sans, liberationSans},
            {QStringLiteral("Times New Roman"), serif, liberationSerif},
            {QStringLiteral("Times"), serif, liberationSerif},
            {QStringLiteral("Courier New"), mono, liberationMono},
            {QStringLiteral("Courier"), mono, liberationMono},
            {QStringLiteral("Calibri"), QStringLiteral("Carlito"), carlito},
            {QStringLiteral("Cambria"), QStringLiteral("Caladea"), caladea},
            wine("MS Sans Serif", "ms_sans_serif.ttf"),
            wine("Small Fonts", "small_fonts.ttf"),
            wine("Marlett", "marlett.ttf"),
            wine("Symbol", "symbol.ttf"),
            wine("Wingdings", "wingding.ttf"),
            wine("Webdings", "webdings.ttf"),
            // The families themselves, as a file may name them too.
            {sans, sans, liberationSans},
            {serif, serif, liberationSerif},
            {mono, mono, liberationMono},
            {QStringLiteral("Carlito"), QStringLiteral("Carlito"), carlito},
            {QStringLiteral("Caladea"), QStringLiteral("Caladea"), caladea},
            {FallbackFace().Family, FallbackFace().Family, FallbackFace().Files},
        };
    }();
    return rows;
}

// How every pinned face is rasterised: anti-aliased, without colour
// fringes, with light hinting and FreeType's own hinter settings. These are
// Debian's defaults, so that the pictures drawn before the faces were
// pinned keep their pixels. The pattern rule makes a family that no file
// has fall back to the fallback face, also where Qt resolves a family on
// its own (fonts named inside rich text, style hints).
QByteArray FontConfiguration()
{
    return QByteArrayLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                             " <match target=\"pattern\">\n"
                             "  <edit name=\"family\" mode=\"append_last\"><string>")
           + FallbackFace().Family.toUtf8()
           + QByteArrayLiteral("</string></edit>\n"
                               "  <edit name=\"family\" mode=\"append_last\"><string>")
           + GlyphFallbackFace().Family.toUtf8()
           + QByteArrayLiteral("</string></edit>\n"
                               " </match>\n"
                               " <match target=\"font\">\n"
                               "  <edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>\n"
                               "  <edit name=\"hinting\" mode=\"assign\"><bool>true</bool></edit>\n"
                               "  <edit name=\"hintstyle\" mode=\"assign\"><const>hintslight</const></edit>\n"
                               "  <edit name=\"autohint\" mode=\"assign\"><bool>false</bool></edit>\n"
                               "  <edit name=\"rgba\" mode=\"assign\"><const>none</const></edit>\n"
                               "  <edit name=\"lcdfilter\" mode=\"assign\"><const>lcddefault</const></edit>\n"
                               "  <edit name=\"embeddedbitmap\" mode=\"assign\"><bool>true</bool></edit>\n"
                               " </match>\n"
                               "</fontconfig>\n");
}

bool g_configurationPinned = false;

// What identifies a font file's contents: its size and its table
// directory, which holds a checksum of every table's bytes. Hashing the
// whole files instead would cost every picture some 50 ms. A missing file
// changes the fingerprint as a changed one does.
QByteArray FontFileIdentity(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("missing\n");
    QByteArray identity = QByteArray::number(file.size()) + '\n';
    constexpr int kDirectoryStart = 12;
    constexpr int kRecordSize = 16;
    const QByteArray header = file.read(kDirectoryStart);
    if (header.size() < kDirectoryStart)
        return identity + header;
    const int tables = qFromBigEndian<quint16>(header.constData() + 4);
    return identity + header + file.read(qint64(tables) * kRecordSize);
}

// Every file of every row, each once.
QStringList AllFiles()
{
    QStringList files;
    for (const CFaceRow& row : FaceRowsWithFallbacks())
        files << row.Files;
    files.removeDuplicates();
    return files;
}

} // namespace

const std::vector<CFaceRow>& FaceTable()
{
    return Rows();
}

std::vector<CFaceRow> FaceRowsWithFallbacks()
{
    std::vector<CFaceRow> rows = Rows();
    rows.push_back(FallbackFace());
    rows.push_back(GlyphFallbackFace());
    return rows;
}

const CFaceRow& FallbackFace()
{
    static const CFaceRow row{QStringLiteral("(any other face)"), QStringLiteral("DejaVu Sans"),
                              Files(kDejaVu, {QStringLiteral("DejaVuSans.ttf"), QStringLiteral("DejaVuSans-Bold.ttf")})};
    return row;
}

const CFaceRow& GlyphFallbackFace()
{
    static const CFaceRow row{QStringLiteral("(glyphs no other face has)"), QStringLiteral("Droid Sans Fallback"),
                              {QStringLiteral("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf")}};
    return row;
}

CFaceResolution ResolveFace(const QString& faceName)
{
    for (const CFaceRow& row : Rows()) {
        if (row.Face.compare(faceName, Qt::CaseInsensitive) == 0)
            return {row.Family, true};
    }
    return {FallbackFace().Family, false};
}

QString UnavailableFaceMessage(const QString& faceName)
{
    return QStringLiteral("The face \"%1\" is not available; %2 is drawn in its place")
        .arg(faceName, FallbackFace().Family);
}

void PinFontConfiguration()
{
    if (g_configurationPinned)
        return;
    g_configurationPinned = true;
    // A configuration with no font folders: the application's font database
    // then holds exactly the files RegisterFonts adds.
    FcConfig* config = FcConfigCreate();
    if (config == nullptr)
        return;
    const QByteArray rules = FontConfiguration();
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules.constData()), FcTrue)
        || !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return;
    }
    // Nothing is ever rescanned: a rescan would load the user's settings.
    // The configuration stays current for the rest of the process.
    FcConfigSetRescanInterval(config, 0);
    FcConfigSetCurrent(config);
}

void RegisterFonts()
{
    static bool registered = false;
    if (registered || qGuiApp == nullptr)
        return;
    registered = true;
    for (const QString& path : AllFiles()) {
        if (path.endsWith(kTahomaBold)) {
            QFile file(path);
            const QByteArray shipped = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            const QByteArray bold = EmboldenTrueTypeOutlines(
                WithoutBitmapStrikesFrom(shipped, kTahomaBoldFirstRegularStrike), kTahomaBoldStrength);
            if (!bold.isEmpty()) {
                QFontDatabase::addApplicationFontFromData(bold);
                continue;
            }
        }
        // A missing file is left out; `tessary-cli fonts` names it.
        QFontDatabase::addApplicationFont(path);
    }
    // A face that is not a family of its own is drawn by its row's family.
    for (const CFaceRow& row : Rows()) {
        if (row.Face.compare(row.Family, Qt::CaseInsensitive) != 0)
            QFont::insertSubstitution(row.Face, row.Family);
    }
    FontSubstitutionsChanged();
}

QString FontSetFingerprint()
{
    static const QString fingerprint = [] {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(QByteArrayLiteral("Tessary " TESSARY_VERSION "\nQt "));
        hash.addData(QByteArray(qVersion()));
        hash.addData(FontConfiguration());
        hash.addData(QByteArrayLiteral("bold Tahoma strength ") + QByteArray::number(kTahomaBoldStrength)
                     + QByteArrayLiteral(", strikes below ") + QByteArray::number(kTahomaBoldFirstRegularStrike));
        for (const CFaceRow& row : FaceRowsWithFallbacks())
            hash.addData((row.Face + u'\t' + row.Family + u'\t' + row.Files.join(u'\t') + u'\n').toUtf8());
        for (const QString& path : AllFiles())
            hash.addData(FontFileIdentity(path));
        return QString::fromLatin1(hash.result().toHex().left(16));
    }();
    return fingerprint;
}

/*
 * Builds one record that holds the default font in two forms, together with the text colours.
 * Create fills a local record through MakeFont and moves it into s_instance as its last step, so
 * Instance yields either null or a finished record.
 */
#include "resources/DefaultFont.h"

#include "platform/FontTable.h"
#include "resources/HostHelpers.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QRawFont>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <optional>

std::unique_ptr<CDefaultFont> CDefaultFont::s_instance;

bool CDefaultFont::MakeFont(const QString& faceName)
{
    m_size = 8.0f;
    m_font = MakeDialogFont(faceName, m_size);
    // Qt always resolves a font, to the named family or to a fallback, so
    // the face counts as made once its family is usable at all.
    const QFontInfo info(m_font);
    if (info.family().isEmpty())
        return false;
    m_style = FontStyleBits(m_font);
    m_faceName = faceName;

    // Built from the face name, not copied from m_font, so just the size of 8 points and the four
    // style bits carry over.
    m_gdipFont = QFont(m_faceName);
    m_gdipFont.setStyleHint(QFont::SansSerif);
    m_gdipFont.setPointSizeF(m_size);
    m_gdipFont.setBold((m_style & kFontStyleBold) != 0);
    m_gdipFont.setItalic((m_style & kFontStyleItalic) != 0);
    m_gdipFont.setUnderline((m_style & kFontStyleUnderline) != 0);
    m_gdipFont.setStrikeOut((m_style & kFontStyleStrikeout) != 0);
    return true;
}

bool CDefaultFont::Create()
{
    if (s_instance)
        return true;
    // Fonts and the palette need the application object; a call made too early leaves s_instance
    // null, so a later one can still succeed.
    if (qGuiApp == nullptr)
        return false;
    RegisterFonts();

    std::unique_ptr<CDefaultFont> record(new CDefaultFont);
    // The old face is tried only when the first yields no family; a substituted fallback family
    // counts as success.
    if (!record->MakeFont(QLatin1String(kDialogFaceName)) && !record->MakeFont(QLatin1String(kOldDialogFaceName)))
        return false;

    // Read once: later palette changes do not reach the record.
    const QColor windowText = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    record->m_textColor = CArgb(windowText.rgb()).WithAlpha(0xFF);
    record->m_disabledTextColor = kDisabledTextColor;
    record->m_textColorObject = std::make_shared<CSharedColor>(CSharedColor{record->m_textColor});
    record->m_disabledTextColorObject = std::make_shared<CSharedColor>(CSharedColor{record->m_disabledTextColor});
    record->m_buttonTextColor = std::make_shared<CSharedColor>(CSharedColor{kButtonTextColor});
    record->m_disabledButtonTextColor = std::make_shared<CSharedColor>(CSharedColor{kDisabledButtonTextColor});
    s_instance = std::move(record);
    return true;
}

const CDefaultFont* CDefaultFont::Instance()
{
    return s_instance.get();
}

void CDefaultFont::Destroy()
{
    // Pointers obtained from Instance dangle from here on.
    s_instance.reset();
}

#pragma once

// The process-wide default font and text colours: the face, size and style
// that every font definition starts from.

#include "platform/ColorMath.h"
#include "platform/FontMetrics.h"

#include <QFont>
#include <QString>
#include <memory>

class CDefaultFont
{
public:
    // Makes the process-wide instance (once; later calls keep it). It
    // registers the dialog fonts first. False when no font could be made.
    static bool Create();
    // The instance, or null before Create and after Destroy.
    static const CDefaultFont* Instance();
    static void Destroy();

    // Style bits of the made font (see EFontStyleBits).
    int Style() const { return m_style; }
    float Size() const { return m_size; }
    const QString& FaceName() const { return m_faceName; }
    CArgb TextColor() const { return m_textColor; }
    CArgb DisabledTextColor() const { return m_disabledTextColor; }
    CColorRef TextColorRef() const { return ArgbToColorRef(m_textColor); }
    CColorRef DisabledTextColorRef() const { return ArgbToColorRef(m_disabledTextColor); }
    // The pixel-exact dialog font, the one dialog units are measured with.
    const QFont& Font() const { return m_font; }
    // The drawing font, sized in points like the fonts of interface files:
    // it scales with the resolution of the picture it is drawn on.
    const QFont& GdipFont() const { return m_gdipFont; }
    const CSharedColorPtr& TextColorObject() const { return m_textColorObject; }
    const CSharedColorPtr& DisabledTextColorObject() const { return m_disabledTextColorObject; }
    const CSharedColorPtr& ButtonTextColor() const { return m_buttonTextColor; }
    const CSharedColorPtr& DisabledButtonTextColor() const { return m_disabledButtonTextColor; }

    static constexpr CArgb kDisabledTextColor{0xFF949088u};
    static constexpr CArgb kButtonTextColor{0xFF001563u};
    static constexpr CArgb kDisabledButtonTextColor{0xFF968E96u};

private:
    CDefaultFont() = default;
    bool MakeFont(const QString& faceName);

    static std::unique_ptr<CDefaultFont> s_instance;

    int m_style = 0;
    float m_size = 8.0f;
    QString m_faceName;
    CArgb m_textColor{0xFF000000u};
    CArgb m_disabledTextColor = kDisabledTextColor;
    QFont m_font;
    QFont m_gdipFont;
    CSharedColorPtr m_textColorObject;
    CSharedColorPtr m_disabledTextColorObject;
    CSharedColorPtr m_buttonTextColor;
    CSharedColorPtr m_disabledButtonTextColor;
};

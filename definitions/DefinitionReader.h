#pragma once

// The reader interface through which each element and control kind reads
// its own part of a definition: colours (with global colours and pending
// base colours), pictures, translation and escapes, diagnostics and nested
// elements. The interface loader implements it; the kinds never see the
// loader itself, so they sit below it.

#include "definitions/Colors.h"
#include "definitions/ControlInfo.h"
#include "definitions/Diagnostic.h"
#include "definitions/ElementInfo.h"

#include <QImage>
#include <QString>
#include <memory>

class CBitmap;
class CXmlNode;
using CSharedBitmap = std::shared_ptr<CBitmap>;

class IDefinitionReader
{
public:
    virtual ~IDefinitionReader() = default;

    // Reads a colour element: `Red`/`Green`/`Blue` (and `Alpha`), a
    // `GlobalColor` or a `BaseColor`. Destinations may be null.
    virtual bool ReadColor(const CXmlNode& color, CArgb* argb, CColorRef* colorRef, CSharedColorPtr* object,
                           bool* isBaseColor) const = 0;
    // The same, where a colour derived from the base colour becomes a
    // pending colour of `record`; the destinations must be its fields.
    virtual bool ReadColorEx(CColorDefinition& record, const CXmlNode& color, CArgb* argb, CColorRef* colorRef,
                             CSharedColorPtr* object) const = 0;
    // Loads the picture named by an image reference (`Name`, `Format`).
    // References to one picture share its decoded pixels; each gets its own
    // picture object, so that changing one (a tint, a resolution) copies the
    // pixels for that reference alone.
    virtual bool ReadImageRef(const CXmlNode& imageRef, std::shared_ptr<QImage>& image) const = 0;
    // Every frame of the picture an image reference names, shared the same
    // way; null when it cannot be loaded.
    virtual CSharedBitmap ReadImageFrames(const CXmlNode& imageRef) const = 0;

    // Gives a translated text when a translation is available.
    virtual bool TranslateText(QString& text, const QString& prefix, const QString& id) const = 0;
    // Turns the escapes \n, \r and \t into control characters.
    virtual void ProcessText(QString& text, const QString& prefix, const QString& id) const = 0;

    // Reads a nested `Element`; the result is set whenever the kind was
    // known, and true when the element is usable.
    virtual bool ReadElement(const CXmlNode& node, CInterfaceElementPtr& element) const = 0;

    // Reports a value that falls back to its default, and why: a warning.
    void Diagnose(const CXmlNode& node, const QString& message) const
    {
        DiagnoseAt(node, EDiagnosticSeverity::Warning, message);
    }
    // Reports an item that is dropped, and why: an error.
    void DiagnoseDropped(const CXmlNode& node, const QString& message) const
    {
        DiagnoseAt(node, EDiagnosticSeverity::Error, message);
    }
    // Reports that a window will leave the control out, and why: an error,
    // which the window then does not repeat.
    void DiagnoseLeftOut(const CXmlNode& node, CControlInfo& control, const QString& message) const
    {
        control.LeftOutReported = true;
        DiagnoseDropped(node, message);
    }
    // Reports at the place of `node` in the file.
    virtual void DiagnoseAt(const CXmlNode& node, EDiagnosticSeverity severity, const QString& message) const = 0;

    // Reads the `FaceName` child of a `Font` node into `faceName` (left
    // untouched when there is none) and warns, once per face and file, when
    // the face is one the program does not have and draws in its fallback.
    virtual bool ReadFaceName(const CXmlNode& font, QString& faceName) const = 0;
};

/*
 * Works out the colours a record holds as pending once the base colour is given, and writes each
 * to its targets.
 */
#include "definitions/Colors.h"

CArgb ComputeBaseDerivedColor(CArgb base, const CPendingBaseColor& pending)
{
    return ComputeBaseDerivedColor(base, pending.Hue, pending.Saturation, pending.Brightness, pending.Transparency,
                                   pending.HueAsPercent, pending.SaturationAsPercent, pending.BrightnessAsPercent);
}

void ResolvePendingColors(CColorDefinition& record, CArgb base)
{
    // One result can go to three targets, as ARGB, as a converted colour ref and into a colour
    // object; unset targets are skipped.
    for (const CPendingBaseColor& pending : record.PendingColors) {
        const CArgb argb = ComputeBaseDerivedColor(base, pending);
        if (pending.ArgbTarget)
            *record.FieldAt(*pending.ArgbTarget) = argb;
        if (pending.ColorRefTarget)
            *record.FieldAt(*pending.ColorRefTarget) = ArgbToColorRef(argb);
        if (pending.ColorTarget)
            pending.ColorTarget->Argb = argb;
    }
}

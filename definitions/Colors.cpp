#include "definitions/Colors.h"

quint32 ComputeBaseDerivedColor(quint32 baseArgb, const CPendingBaseColor& pending)
{
    return ComputeBaseDerivedColor(baseArgb, pending.Hue, pending.Saturation, pending.Brightness,
                                   pending.Transparency, pending.HueAsPercent, pending.SaturationAsPercent,
                                   pending.BrightnessAsPercent);
}

void ResolvePendingColors(CColorDefinition& record, quint32 baseArgb)
{
    for (const CPendingBaseColor& pending : record.PendingColors) {
        const quint32 argb = ComputeBaseDerivedColor(baseArgb, pending);
        if (pending.ArgbTarget)
            *record.FieldAt(*pending.ArgbTarget) = argb;
        if (pending.ColorRefTarget)
            *record.FieldAt(*pending.ColorRefTarget) = ArgbToColorRef(argb);
        if (pending.ColorTarget)
            pending.ColorTarget->Argb = argb;
    }
}

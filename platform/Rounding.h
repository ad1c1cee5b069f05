#pragma once

// The rounding and scaling of coordinates shared by the drawing code.

#include <QtGlobal>

// Rounding used by drawing code: the integer part, plus one when the fraction
// is above one half. So 2.5 gives 2, 2.51 gives 3, and negative values are
// truncated toward zero (-2.7 gives -2). Values beyond the integer range are
// clamped to it and a value that is not a number gives 0.
int RoundToInt(double x);
int RoundFloatToInt(float x);
// The integer part of x (toward zero), clamped to the integer range as
// above; a value that is not a number gives 0.
int TruncateToInt(double x);
// A sum or product worked out in 64 bits, clamped to the integer range, for
// values from a file that may lie anywhere in that range.
int ClampToInt(qint64 value);
// n times the factor, narrowed to a 32-bit real and rounded as above.
int ScaleInt(int n, float factor);
int ScaleUInt(quint32 n, float factor);

// number * numerator / denominator as the platform computes it: the exact
// quotient rounded to the nearest integer, halves away from zero.
int MulDiv(int number, int numerator, int denominator);

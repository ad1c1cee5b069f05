#pragma once

// The order in which the platform's sorted lists keep their texts.

#include <QCollator>

// A collator of the platform's sorted lists (list boxes, combo boxes and
// list views that sort): by the user's locale, which is the default QLocale
// (tessary-cli's --locale sets it), ignoring case, so that "éclair" comes
// before "Zebra" and "apple" before "Banana".
QCollator SortedListCollator();

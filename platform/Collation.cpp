#include "platform/Collation.h"

#include <QLocale>

QCollator SortedListCollator()
{
    // The C locale names no language, and Qt's collator orders its texts by
    // character codes, which the platform's lists never do: a locale of no
    // language sorts as the platform's neutral locale, in the language
    // neutral order of the Unicode collation.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::World);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

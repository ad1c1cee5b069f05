/*
 * Words the notice for a link that did not open.
 */
#include "controls/LinkNotice.h"

QString LinkNoticeText(const QString& subject, const QString& address, const COpenLinkResult& result)
{
    const QString pattern = result.Outcome == ELinkOpening::Refused ? QStringLiteral("%1: refused to open \"%2\": %3")
                                                                    : QStringLiteral("%1: could not open \"%2\": %3");
    // A single call fills all three places at once, so a "%3" inside an address is not taken for a
    // placeholder.
    return pattern.arg(subject, address, result.Reason);
}

#pragma once

// The sentence with which a control tells the person trying a design that a
// link it was asked to open was not opened.

#include "resources/HostHelpers.h"

#include <QString>

// "<subject>: refused to open "<address>": <reason>" when the address may
// not be opened, "<subject>: could not open ..." when the desktop failed.
// `subject` names the control in words ("Link Web", "Code editor Script").
QString LinkNoticeText(const QString& subject, const QString& address, const COpenLinkResult& result);

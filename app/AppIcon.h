#pragma once

// The tester's application icon. It is drawn at run time, so that the
// program carries no binary picture of its own.

#include <QIcon>

// The icon at 16, 32 and 48 pixels: a small window with a title bar.
QIcon TessaryAppIcon();

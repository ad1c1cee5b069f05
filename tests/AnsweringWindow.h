#pragma once

// A live window whose owner answers the private messages of its controls,
// as a host other than the tester may, through the test's function. The
// window still reports every message to its owner first.

#include "window/InterfaceWindow.h"

#include <QVariant>
#include <functional>

namespace TestSupport {

class CAnsweringWindow : public CInterfaceWindow
{
public:
    using CInterfaceWindow::CInterfaceWindow;

    qint64 SendPrivateMessage(CInterfaceControl& control, int message, const QVariant& first,
                              const QVariant& second) override
    {
        CInterfaceWindow::SendPrivateMessage(control, message, first, second);
        return Answer ? Answer(message, first, second) : 0;
    }

    // The answer to a message; none answers 0, as the engine does.
    std::function<qint64(int message, const QVariant& first, const QVariant& second)> Answer;
};

} // namespace TestSupport

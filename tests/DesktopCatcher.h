#pragma once

// Stands in for the desktop when a test opens links: it receives the
// addresses the desktop would open, for every scheme a wrong answer could
// reach, so that no program starts, and lets go of them again when it goes
// away, also when a test fails.

#include <QList>
#include <QObject>
#include <QUrl>

namespace TestSupport {

class CDesktopCatcher : public QObject
{
    Q_OBJECT

public:
    // `method` names the slot that takes the address; a name without a slot
    // makes the desktop fail to open anything.
    explicit CDesktopCatcher(const char* method = "Open");
    ~CDesktopCatcher() override;

    // The addresses handed to the desktop, in order.
    QList<QUrl> Urls;

public slots:
    void Open(const QUrl& url) { Urls.append(url); }

private:
    static constexpr const char* kSchemes[] = {"http", "https", "mailto", "file", "javascript", "ftp", "data"};
};

} // namespace TestSupport

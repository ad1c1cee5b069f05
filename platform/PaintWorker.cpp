#include "platform/PaintWorker.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <exception>

void PaintOnWorker(const std::function<void()>& paint)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool == nullptr || pool->contains(QThread::currentThread())) {
        paint();
        return;
    }
    // Qt keeps fonts, and the glyphs drawn with them, per thread. A pool
    // thread that ended after its idle time would make the next paint load
    // every font anew, so the pool's few threads are kept.
    static const bool kept = [pool] {
        pool->setExpiryTimeout(-1);
        return true;
    }();
    Q_UNUSED(kept);
    QSemaphore done;
    std::exception_ptr failure;
    const bool started = pool->tryStart([&paint, &done, &failure] {
        try {
            paint();
        } catch (...) {
            failure = std::current_exception();
        }
        done.release();
    });
    if (!started) {
        // Every pool thread is busy with other work; waiting for one could
        // take longer than the hand-offs it would save.
        paint();
        return;
    }
    done.acquire();
    if (failure)
        std::rethrow_exception(failure);
}

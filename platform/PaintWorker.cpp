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

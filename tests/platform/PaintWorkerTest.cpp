#include "platform/PaintWorker.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

// The thread a paint ran on, and whether it is one of Qt's pool threads.
struct CPaintThread
{
    QThread* Thread = nullptr;
    bool InPool = false;
};

CPaintThread PaintAndSeeWhere()
{
    CPaintThread where;
    PaintOnWorker([&where] {
        where.Thread = QThread::currentThread();
        where.InPool = QThreadPool::globalInstance()->contains(where.Thread);
    });
    return where;
}

TEST(PaintWorker, PaintsOnAPoolThreadAndReturnsWhenItIsDone)
{
    const CPaintThread where = PaintAndSeeWhere();
    EXPECT_NE(where.Thread, QThread::currentThread());
    EXPECT_TRUE(where.InPool) << "on a pool thread Qt's raster engine fills in place";
}

TEST(PaintWorker, PaintsInPlaceOnAPoolThreadOrWhenThePoolIsBusy)
{
    QThreadPool* pool = QThreadPool::globalInstance();

    // Called from a pool thread: no second thread is asked for.
    QSemaphore done;
    CPaintThread nested;
    QThread* caller = nullptr;
    pool->start([&] {
        caller = QThread::currentThread();
        nested = PaintAndSeeWhere();
        done.release();
    });
    done.acquire();
    EXPECT_EQ(nested.Thread, caller);

    // Every pool thread busy: the paint does not wait for one.
    QSemaphore started;
    QSemaphore release;
    const int threads = pool->maxThreadCount();
    for (int i = 0; i < threads; ++i) {
        pool->start([&] {
            started.release();
            release.acquire();
        });
    }
    started.acquire(threads);
    const CPaintThread busy = PaintAndSeeWhere();
    release.release(threads);
    pool->waitForDone();
    EXPECT_EQ(busy.Thread, QThread::currentThread());
}

TEST(PaintWorker, AFailedPaintThrowsOnTheCallersThread)
{
    EXPECT_THROW(PaintOnWorker([] { throw std::runtime_error("out of memory"); }), std::runtime_error);
    // The pool still serves the next paint.
    EXPECT_TRUE(PaintAndSeeWhere().InPool);
}

} // namespace

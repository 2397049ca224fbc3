/*
 * Runs submitted jobs on worker threads that share one queue, one mutex and one condition
 * variable. submit numbers a job and queues it, a worker or a waiting caller takes it from the
 * front, and wait returns once its ticket is neither queued nor running. Built without
 * LETTERHUNT_DECODE_THREADS, submit runs the job itself and wait has nothing to do.
 */
#include "platform/sdl/decode_pool.h"

#include <algorithm>
#include <utility>

#if LETTERHUNT_DECODE_THREADS
#include <condition_variable>
#include <deque>
#include <mutex>
#include <sched.h>
#include <thread>
#include <unordered_set>
#include <vector>
#endif

namespace desktop {

#if LETTERHUNT_DECODE_THREADS

struct DecodePool::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<std::uint64_t, Job>> queue;
    std::unordered_set<std::uint64_t> running; // taken from the queue, not finished
    std::uint64_t last { 0 };
    bool stopping { false };
    std::vector<std::thread> threads;

    // Runs one queued job; the lock is held on entry and on return, not while the job runs.
    void runFront(std::unique_lock<std::mutex>& lock)
    {
        auto [ticket, job] = std::move(queue.front());
        queue.pop_front();
        // The ticket moves from queue to running under one hold of the lock, so pending never
        // misses a job that has yet to finish.
        running.insert(ticket);
        lock.unlock();
        job();
        lock.lock();
        running.erase(ticket);
        changed.notify_all();
    }
    [[nodiscard]] bool pending(std::uint64_t ticket) const
    {
        if (running.count(ticket))
            return true;
        return std::any_of(queue.begin(), queue.end(), [ticket](const auto& q) { return q.first == ticket; });
    }
    void work()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stopping || !queue.empty(); });
            // Stopping alone does not end a worker: it leaves only once the queue is empty, so
            // jobs already queued still run.
            if (queue.empty())
                return;
            runFront(lock);
        }
    }
};

DecodePool::DecodePool(int workers)
    : m_shared(std::make_unique<Shared>())
{
    for (int i = 0; i < workers; ++i)
        m_shared->threads.emplace_back([s = m_shared.get()] { s->work(); });
}

DecodePool::~DecodePool()
{
    {
        std::lock_guard lock(m_shared->mutex);
        // Set under the mutex, so a worker about to sleep cannot miss the notify below and hang
        // the join.
        m_shared->stopping = true;
    }
    m_shared->changed.notify_all();
    for (std::thread& t : m_shared->threads)
        t.join();
    // Without workers, or if they stopped first, what is left runs here.
    std::unique_lock lock(m_shared->mutex);
    while (!m_shared->queue.empty())
        m_shared->runFront(lock);
}

std::uint64_t DecodePool::submit(Job job, Order order)
{
    if (m_shared->threads.empty()) {
        job();
        return ++m_shared->last;
    }
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(m_shared->mutex);
        ticket = ++m_shared->last;
        switch (order) {
        case Order::Last:
            m_shared->queue.emplace_back(ticket, std::move(job));
            break;
        case Order::Next:
            m_shared->queue.emplace_front(ticket, std::move(job));
            break;
        }
    }
    m_shared->changed.notify_one();
    return ticket;
}

void DecodePool::wait(std::uint64_t ticket)
{
    std::unique_lock lock(m_shared->mutex);
    while (m_shared->pending(ticket)) {
        // The caller runs whatever job is at the front, not necessarily its own, and sleeps only
        // when the queue is empty and its job is running on another thread.
        if (!m_shared->queue.empty())
            m_shared->runFront(lock);
        else
            m_shared->changed.wait(lock);
    }
}

int DecodePool::workers() const
{
    return int(m_shared->threads.size());
}

int DecodePool::defaultWorkers()
{
    cpu_set_t set;
    int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set)
                                                            : int(std::thread::hardware_concurrency());
    // Four cores give 3 workers and sixteen give 7; one core, or an unknown count reported as 0,
    // gives none, so jobs run inline.
    return std::clamp(cores - 1, 0, 7);
}

#else

struct DecodePool::Shared {
    std::uint64_t last { 0 };
};

DecodePool::DecodePool(int)
    : m_shared(std::make_unique<Shared>())
{
}

DecodePool::~DecodePool() = default;

std::uint64_t DecodePool::submit(Job job, Order)
{
    job();
    return ++m_shared->last;
}

void DecodePool::wait(std::uint64_t) { }

int DecodePool::workers() const
{
    return 0;
}

int DecodePool::defaultWorkers()
{
    return 0;
}

#endif

}

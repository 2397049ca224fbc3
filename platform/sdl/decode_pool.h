// Runs the pure part of loading pictures (bytes in memory to pixels in memory) on worker
// threads, while the thread that asks carries on. Everything else stays with the caller: it
// issues the jobs in its own order and takes their results back in the order it chooses, so what
// the game sees happen does not depend on which worker finished first.
//
// With no workers (a build without threads, such as the browser's, or a single core) a job runs
// inline, on the caller's thread, when it is submitted.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace desktop {

class DecodePool {
public:
    using Job = std::function<void()>;

    // `workers` threads besides the caller; 0 (or a build without threads) runs jobs inline.
    explicit DecodePool(int workers);
    // Runs or waits for every job still queued, then stops the workers.
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    // Where a job joins the queue: behind the others, or next, for the partner of a job that
    // already runs and waits on it.
    enum class Order { Last, Next };

    // Queues a job that touches only memory its caller keeps alive until wait returns for it.
    // Returns the ticket to wait on.
    [[nodiscard]] std::uint64_t submit(Job job, Order order = Order::Last);
    // Returns once the job of `ticket` has run; meanwhile the caller runs queued jobs itself.
    // Each ticket is waited on once.
    void wait(std::uint64_t ticket);
    [[nodiscard]] int workers() const;

    // The workers worth starting here: the cores this process may run on, less the caller's, at
    // most seven; 0 in a build without threads.
    [[nodiscard]] static int defaultWorkers();

private:
    struct Shared;
    std::unique_ptr<Shared> m_shared;
};

}

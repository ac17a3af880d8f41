#include "engine/net/http_network.hpp"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/net/http_url.hpp"
#include "engine/net/open_url_command.hpp"
#include "engine/net/reachability_probe.hpp"

namespace engine {
namespace {

struct Job {
    std::string url;
    HttpCallback onDone;
    ReplyChannel::Ticket ticket;
};

}  // namespace

struct HttpNetwork::Worker {
    explicit Worker(const HttpOptions& o) : options(o), thread([this] { Run(); }), watchdog([this] { Watch(); }) {}

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            // Unblocks a request waiting on a slow server instead of sitting out its timeout.
            if (inFlight) inFlight->stop();
        }
        wake.notify_all();
        watch.notify_all();
        thread.join();
        watchdog.join();
        // Queued callbacks are destroyed here, on the main thread, never having run.
    }

    // Takes the job only when there is room; a refused job is left as it was.
    bool Push(Job& job) {
        {
            std::lock_guard lock(mutex);
            if (queue.size() >= options.maxQueued) return false;
            queue.push_back(std::move(job));
        }
        wake.notify_one();
        return true;
    }

    void DropQueued() {
        std::deque<Job> dropped;
        std::lock_guard lock(mutex);
        dropped.swap(queue);
    }

    void Run() {
        while (true) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !queue.empty(); });
                if (stopping) return;
                job = std::move(queue.front());
                queue.pop_front();
            }
            HttpResponse response;
            try {
                response = Fetch(job.url);
            } catch (const std::exception& e) {
                // One bad address must not take the worker (and every later request) down with it.
                response = HttpResponse{};
                response.error = std::string("request failed: ") + e.what();
            }
            ReplyChannel::Deliver(std::move(job.ticket), std::move(job.onDone), std::move(response));
        }
    }

    // Aborts the request in flight once it passes its deadline (steady clock, real time). It sleeps
    // while nothing is in flight.
    void Watch() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (!inFlight || expired) {
                watch.wait(lock);
            } else if (std::chrono::steady_clock::now() >= deadline) {
                expired = true;
                inFlight->stop();
            } else {
                watch.wait_until(lock, deadline);
            }
        }
    }

    HttpResponse Fetch(const std::string& url) {
        HttpResponse out;
        const auto parsed = ParseHttpUrl(url);
        if (!parsed) {
            out.error = "invalid url";
            return out;
        }
        httplib::Client client(parsed->origin);
        if (!client.is_valid()) {
            out.error = "invalid url";
            return out;
        }
        client.set_connection_timeout(options.connectTimeout);
        client.set_read_timeout(options.readTimeout);
        client.set_write_timeout(options.readTimeout);
        client.set_follow_location(true);
        // Published so the destructor can abort it; withdrawn on every way out, exceptions included.
        struct InFlight {
            Worker& w;
            bool admitted;
            InFlight(Worker& worker, httplib::Client& c) : w(worker) {
                {
                    std::lock_guard lock(w.mutex);
                    admitted = !w.stopping;
                    if (admitted) {
                        w.inFlight = &c;
                        w.expired = false;
                        w.deadline = std::chrono::steady_clock::now() + w.options.totalTimeout;
                    }
                }
                w.watch.notify_all();
            }
            ~InFlight() {
                std::lock_guard lock(w.mutex);
                w.inFlight = nullptr;
            }
            bool Expired() {
                std::lock_guard lock(w.mutex);
                return w.expired;
            }
        } inFlightScope(*this, client);
        if (!inFlightScope.admitted) {
            out.error = "cancelled";
            return out;
        }
        bool tooLarge = false;
        auto result = client.Get(parsed->target, [&](const char* data, std::size_t length) {
            if (out.body.size() + length > options.maxBodyBytes) {
                tooLarge = true;
                return false;
            }
            out.body.append(data, length);
            return true;
        });
        if (inFlightScope.Expired()) {
            out.body.clear();
            out.status = 0;
            out.error = "no complete answer within " + std::to_string(options.totalTimeout.count()) + " ms";
        } else if (tooLarge) {
            out.body.clear();
            out.status = result ? result->status : 0;
            out.error = "response larger than " + std::to_string(options.maxBodyBytes) + " bytes";
        } else if (!result) {
            out.body.clear();
            out.error = httplib::to_string(result.error());
        } else {
            out.status = result->status;
        }
        return out;
    }

    const HttpOptions options;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    bool stopping = false;
    httplib::Client* inFlight = nullptr;
    std::chrono::steady_clock::time_point deadline{};  // of the request in flight
    bool expired = false;                              // the watchdog stopped the request in flight
    std::condition_variable watch;
    std::thread thread;    // last: these start once everything above exists
    std::thread watchdog;
};

HttpNetwork::HttpNetwork(World& world, HttpOptions options)
    : options_(options),
      replies_(&world),
      launcher_(LaunchDetached),
      worker_(std::make_unique<Worker>(options_)) {}

// The worker goes first: after it is joined, nothing can post for this network any more.
HttpNetwork::~HttpNetwork() { worker_.reset(); }

Reachability HttpNetwork::reachability() {
    const auto now = std::chrono::steady_clock::now();
    if (!reachabilityKnown_ || now - reachabilityCheckedAt_ >= options_.reachabilityRefresh) {
        reachability_ = ProbeReachability();
        reachabilityCheckedAt_ = now;
        reachabilityKnown_ = true;
    }
    return reachability_;
}

bool HttpNetwork::OpenURL(std::string url) {
    const auto command = OpenUrlCommand(url);
    return command && launcher_ && launcher_(*command);
}

void HttpNetwork::HttpGet(std::string url, HttpCallback onDone) {
    ReplyChannel::Ticket ticket = replies_.Take();
    Job job{std::move(url), std::move(onDone), ticket};
    if (worker_->Push(job)) return;
    // Answered through the same main-thread path as any other, so callers see one behaviour.
    HttpResponse busy;
    busy.error = "too many requests";
    ReplyChannel::Deliver(std::move(ticket), std::move(job.onDone), std::move(busy));
}

void HttpNetwork::CancelAll() {
    replies_.CancelAll();
    worker_->DropQueued();
}

}  // namespace engine

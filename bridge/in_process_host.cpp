/*
 * Answers host calls from a table of functions. The call methods share invoke, which finds the
 * body by exact name and signature, tells the observer and then runs the body. One mutex guards
 * both the table and the observer.
 */
#include "bridge/in_process_host.h"

#include "stage/base/log.h"

void InProcessHost::add(const std::string& method, const std::string& signature, Method body) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Entry& e : methods_) {
        if (e.method == method && e.signature == signature) {
            e.body = std::move(body);
            return;
        }
    }
    methods_.push_back({method, signature, std::move(body)});
}

void InProcessHost::set_observer(Observer observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = std::move(observer);
}

std::optional<float> InProcessHost::invoke(const char* method, const char* signature,
                                           std::int64_t argument) {
    // Copies are taken under the lock and run after its release, so a body or observer may itself
    // call add or set_observer without deadlocking.
    Method body;
    Observer observer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Entry& e : methods_) {
            if (e.method == method && e.signature == signature)
                body = e.body;
        }
        observer = observer_;
    }
    if (observer)
        observer(method, signature, static_cast<bool>(body));
    // An entry added with an empty body also counts as not found.
    if (!body) {
        log_host_method_missing(method, signature);
        return std::nullopt;
    }
    return body(argument);
}

bool InProcessHost::call_void(const char* method, const char* signature) {
    // Only the presence of a result matters: a body returning 0 still gives true.
    return invoke(method, signature, 0).has_value();
}

bool InProcessHost::call_void_long(const char* method, const char* signature, std::int64_t value) {
    return invoke(method, signature, value).has_value();
}

std::optional<float> InProcessHost::call_float(const char* method, const char* signature) {
    return invoke(method, signature, 0);
}

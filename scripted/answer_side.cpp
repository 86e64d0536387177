// The registered provider of the side last drawn.
#include "scripted/answer_side.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace scripted {
namespace {

// The provider sits behind a shared_ptr so that a reader can copy the pointer under the mutex and
// call it after unlocking; a provider replaced during that call stays alive until the call
// returns.
struct ProviderState {
    std::mutex mutex;
    std::shared_ptr<const AnswerSideProvider> provider;
};

// A function-local static is built on first use, and C++ makes that first construction
// thread-safe.
ProviderState& provider_state() {
    static ProviderState state;
    return state;
}

// Zero means no ring has been told: current_ring_acuity reports nothing for any value not above
// zero. Relaxed order is used because only this one value is exchanged.
std::atomic<double> ring_acuity{0.0};

} // namespace

void set_answer_side_provider(AnswerSideProvider provider) {
    // An empty function is stored as nullptr, so current_answer_side reports nothing rather than
    // calling an empty std::function, which would throw bad_function_call.
    auto shared =
        provider ? std::make_shared<const AnswerSideProvider>(std::move(provider)) : nullptr;
    ProviderState& state = provider_state();
    std::lock_guard lock(state.mutex);
    state.provider = std::move(shared);
}

std::optional<int32_t> current_answer_side() {
    std::shared_ptr<const AnswerSideProvider> provider;
    {
        ProviderState& state = provider_state();
        std::lock_guard lock(state.mutex);
        provider = state.provider;
    }
    // Called outside the lock, so that a provider may itself register or remove providers.
    if (!provider)
        return std::nullopt;
    return (*provider)();
}

void set_ring_acuity(double acuity) {
    ring_acuity.store(acuity, std::memory_order_relaxed);
}

std::optional<double> current_ring_acuity() {
    const double acuity = ring_acuity.load(std::memory_order_relaxed);
    if (acuity > 0.0)
        return acuity;
    return std::nullopt;
}

} // namespace scripted

#pragma once

#include <exception>
#include <type_traits>
#include <utility>

// Runs one step of a sequence whose later steps do not rest on it: a failure
// ends that step alone, and the caller goes on with the next. The step's
// results keep whatever it had set before it failed. Returns whether the step
// ran to its end.
//
// Failure is the kind of failure that is passed over (any other still ends
// the sequence); the second form hands it to failed first, so the caller can
// say what went wrong or note it for later.
template <typename Failure = std::exception, typename Step> bool tryStep(Step&& step) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const Failure&) {
        return false;
    }
}

template <typename Failure = std::exception, typename Step, typename Failed>
bool tryStep(Step&& step, Failed&& failed) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const Failure& e) {
        if constexpr (std::is_invocable_v<Failed, const Failure&>) std::forward<Failed>(failed)(e);
        else std::forward<Failed>(failed)();
        return false;
    }
}

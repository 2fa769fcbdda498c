#pragma once
// The event model: one GUI thread, yields that deliver pending events, idle counts that
// pause without handling events, and waits that poll with yields without spinning a core.

#include <functional>

namespace klunk {

// Delivers all pending events, then goes on.
void Yield();
// An idle count of n passes: n microseconds of real time, slept, with no events handled.
void IdleCount(long passes);
// Yields `count` times in a row, about 25 microseconds each (the bear blink's pacing).
void YieldTimes(long count);
// Handles events until `done()` holds; sleeps until the next event rather than spinning.
void WaitUntil(const std::function<bool()>& done);

// True while a handler waits for the user (a prompt, a chooser, the listing, a blink).
// Animations driven by timers stand still then, and picture buttons start nothing.
bool HandlerWaiting();

// Told `true` when the first waiting handler begins and `false` when the last one ends, so that
// an animation can stop its timer for the wait instead of looking again and again.
using WaitingListener = std::function<void(bool waiting)>;
int AddWaitingListener(WaitingListener listener);
void RemoveWaitingListener(int id);

// Marks a handler as waiting for as long as it lives.
class WaitingHandler {
public:
    WaitingHandler();
    ~WaitingHandler();
    WaitingHandler(const WaitingHandler&) = delete;
    WaitingHandler& operator=(const WaitingHandler&) = delete;
};

}  // namespace klunk

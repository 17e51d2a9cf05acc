// The clock and routines: scaled against real time, time scale 0, and the routine rules.
#include "Recorder.h"
#include "support/EngineFixture.h"

#include "engine/core/Time.h"

#include <gmock/gmock.h>

#include <limits>
#include <list>
#include <stdexcept>

using namespace engine;
using testing::ElementsAre;
using testing_support::Recorder;

namespace {

// Drives the engine a known number of frames and checks what its clock and its coroutine routines
// made of them. The fixture puts one component into a new scene; routine tests start coroutines on
// it and follow their progress through captured flags, counters or notes. Real time moves 1/60 s
// per frame, the time scale turns that into scaled time, and a timed wait follows one or the
// other. Starting a routine runs it at once to its first wait, so expected tick counts include a
// run that belongs to no frame.
class Host : public Component {};

class TimeAndRoutines : public testing_support::EngineFixture {
protected:
    TimeAndRoutines() {
        LoadScene(0, "test", [](Scene&) {});
        host = GameObject::Create("host")->AddComponent<Host>();
        Frames(1);
    }
    // Runs a routine body on the host. The body is kept here for the whole test: a lambda coroutine reads
    // its captures through the closure, which must outlive the routine.
    RoutineId Start(std::function<Routine()> body) {
        // The body is stored before it is called, because the coroutine refers back to the closure
        // it was called on. Calling the parameter instead would tie the routine to an object that
        // dies when Start returns.
        bodies.push_back(std::move(body));
        return host->StartRoutine(bodies.back()());
    }
    Host* host = nullptr;
    // A list leaves its elements in place as it grows, so routines already waiting still find
    // their closures. A vector could move them.
    std::list<std::function<Routine()>> bodies;
    std::vector<std::string> notes;
};

TEST_F(TimeAndRoutines, HeadlessClockAdvancesByWholeFrames) {
    double real0 = Time::realtimeSinceStartupAsDouble();
    Frames(60);
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble() - real0, 1.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    Time::SetTimeScale(0.5f);
    float t0 = Time::time();
    // Sixty frames of 1/60 s at half speed make 60 / 120 = 0.5 s of scaled time.
    Frames(60);
    EXPECT_NEAR(Time::time() - t0, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 120.0f);
}

// A scale or step no rule allows is refused with one warning, and the clock runs on as it was: an
// infinite scale would make every scaled step infinite.
TEST_F(TimeAndRoutines, ScalesAndStepsOutsideTheirRangeWarnAndChangeNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // -0.001 and 100.5 lie just outside the accepted range, whose ends 0 and 100 are tried further
    // down.
    const float refusedScales[] = {nan, inf, -inf, -1.0f, -0.001f, 100.5f, 1e20f, 2147483647.0f, -2147483648.0f};
    // Half speed differs from the normal 1, so a refused value that reset the scale would be
    // noticed.
    Time::SetTimeScale(0.5f);
    for (float scale : refusedScales) {
        ClearLog();
        Time::SetTimeScale(scale);
        EXPECT_EQ(Time::timeScale(), 0.5f) << scale;
        EXPECT_EQ(CountLogged("timeScale"), 1) << scale;
    }
    const float t0 = Time::time();
    // Six frames of 1/60 s at scale 0.5 make 0.05 s.
    Frames(6);
    EXPECT_NEAR(Time::time() - t0, 0.05f, 1e-5) << "still at half speed";
    for (float scale : {0.0f, 100.0f, 1.0f}) {
        ClearLog();
        Time::SetTimeScale(scale);
        EXPECT_EQ(Time::timeScale(), scale);
        EXPECT_EQ(logLines().size(), 0u) << scale;
    }

    // 1e-5 is above zero and still refused: the lower bound is a real minimum step, and that
    // minimum itself is accepted below.
    const float refusedSteps[] = {nan, inf, -inf, 0.0f, -0.02f, 1e-5f, -2147483648.0f};
    for (float step : refusedSteps) {
        ClearLog();
        Time::SetFixedDeltaTime(step);
        EXPECT_EQ(Time::fixedDeltaTime(), 0.02f) << step;
        EXPECT_EQ(CountLogged("fixedDeltaTime"), 1) << step;
    }
    Time::SetFixedDeltaTime(Time::kMinFixedDeltaTime);
    EXPECT_EQ(Time::fixedDeltaTime(), Time::kMinFixedDeltaTime);
    Frames(2); // ten thousand steps a second still make frames
    Time::SetFixedDeltaTime(0.02f);
}

// The platform's real-time step is the clock's only way in: one that is no length of time counts as none.
TEST_F(TimeAndRoutines, ARealStepThatIsNoLengthOfTimePassesNone) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double step : {std::numeric_limits<double>::quiet_NaN(), inf, -inf, -1.0}) {
        const double real = Time::realtimeSinceStartupAsDouble();
        const float scaled = Time::time();
        const int64_t frames = Time::frameCount();
        // The step goes straight to the engine, since Frames supplies its own 1/60 s.
        engine().Frame(step);
        EXPECT_EQ(Time::frameCount(), frames + 1) << step;
        // Exact comparison also catches a NaN that got into the clock, since NaN equals nothing,
        // not even itself.
        EXPECT_EQ(Time::realtimeSinceStartupAsDouble(), real) << step;
        EXPECT_EQ(Time::time(), scaled) << step;
        EXPECT_EQ(Time::deltaTime(), 0.0f) << step;
    }
    Frames(1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
}

TEST_F(TimeAndRoutines, FrozenClockAdvancesNothingAndLeavesTheTimeScaleAlone) {
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    r->recordUpdates = false;
    Frames(2);
    // A scale other than 1 lets the last check tell an untouched scale from one that freezing or
    // thawing had reset.
    Time::SetTimeScale(0.5f);
    const int64_t frames = Time::frameCount();
    const double real = Time::realtimeSinceStartupAsDouble();
    const int updates = r->updates;
    engine().SetClockFrozen(true);
    for (int i = 0; i < 10; ++i)
        engine().Frame(0.25); // a window out of focus for 2.5 s
    EXPECT_EQ(Time::frameCount(), frames);
    EXPECT_EQ(Time::realtimeSinceStartupAsDouble(), real);
    EXPECT_EQ(r->updates, updates);
    engine().SetClockFrozen(false);
    // The ten frozen frames are not made up for: one frame brings one update.
    Frames(1);
    EXPECT_EQ(r->updates, updates + 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(TimeAndRoutines, TimeScaleZeroStopsFixedStepsAndScaledWaitsButNotRealWaits) {
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    r->recordUpdates = false;
    Frames(10);
    bool scaledDone = false, realDone = false;
    Start([&]() -> Routine {
        co_await Wait::Seconds(1.0f);
        scaledDone = true;
    });
    Start([&]() -> Routine {
        co_await Wait::RealSeconds(1.0f);
        realDone = true;
    });
    // Both routines already stand at their waits, but no frame has passed since, so the scaled
    // wait still has its whole second to go.
    Time::SetTimeScale(0.0f);
    int fixedBefore = r->fixedUpdates, updatesBefore = r->updates;
    // 120 frames are 2 s of real time, twice what the real wait needs.
    Frames(120);
    EXPECT_EQ(r->fixedUpdates, fixedBefore) << "no FixedUpdate at time scale 0";
    EXPECT_EQ(r->updates, updatesBefore + 120) << "Update goes on";
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    Time::SetTimeScale(1.0f);
    // No scaled time passed at scale 0, so the scaled wait needs its full 60 frames now.
    Frames(60);
    EXPECT_TRUE(scaledDone);
}

TEST_F(TimeAndRoutines, LongRealTimeWaitTakesExactlyItsFrames) {
    // Zero means not resumed yet. It cannot be mistaken for the resume frame, as the constructor
    // has already run a frame.
    int64_t resumedAt = 0;
    int64_t startFrame = Time::frameCount();
    Start([&]() -> Routine {
        co_await Wait::RealSeconds(240.0f);
        resumedAt = Time::frameCount();
    });
    Time::SetTimeScale(0.0f);
    engine().RunUntil([&] { return resumedAt != 0; }, 300.0);
    // 240 s at 60 frames a second is 14400 frames, and the equality leaves no room for even one
    // frame of rounding drift.
    EXPECT_EQ(resumedAt - startFrame, 14400);
}

TEST_F(TimeAndRoutines, RoutineRunsToItsFirstWaitInsideStartThenOncePerFrame) {
    Start([&]() -> Routine {
        notes.push_back("begin");
        co_await Wait::NextFrame();
        notes.push_back("frame " + std::to_string(Time::frameCount()));
        co_await Wait::NextFrame();
        notes.push_back("frame " + std::to_string(Time::frameCount()));
    });
    EXPECT_THAT(notes, ElementsAre("begin"));
    int64_t f = Time::frameCount();
    // The two waits end on frames f + 1 and f + 2; the third frame shows that the finished routine
    // adds nothing.
    Frames(3);
    EXPECT_THAT(notes,
                ElementsAre("begin", "frame " + std::to_string(f + 1), "frame " + std::to_string(f + 2)));
}

TEST_F(TimeAndRoutines, ScaledWaitResumesOnTheFrameItsTimeIsReached) {
    int64_t resumed = 0;
    int64_t f = Time::frameCount();
    Start([&]() -> Routine {
        co_await Wait::Seconds(0.5f);
        resumed = Time::frameCount();
    });
    // The wait is due after 0.5 * 60 = 30 frames. Running 40 lets a late resume show its own frame
    // number instead of 0.
    Frames(40);
    EXPECT_EQ(resumed - f, 30);
}

TEST_F(TimeAndRoutines, WaitUntilAndChildRoutines) {
    bool gate = false;
    auto child = [&]() -> Routine {
        notes.push_back("child start");
        co_await Wait::Until([&] { return gate; });
        notes.push_back("child end");
    };
    Start([&]() -> Routine {
        co_await child();
        notes.push_back("parent after child");
        // This closure is a temporary, but it lives until the whole co_await expression is done,
        // so it outlasts the child that reads notes through it.
        co_await [&]() -> Routine {
            notes.push_back("instant child");
            co_return;
        }();
        notes.push_back("parent end");
    });
    Frames(5);
    EXPECT_THAT(notes, ElementsAre("child start"));
    gate = true;
    // One frame carries the whole chain: the condition holds, the child ends, the parent goes on,
    // and the instant child costs no extra frame.
    Frames(1);
    EXPECT_THAT(notes,
                ElementsAre("child start", "child end", "parent after child", "instant child", "parent end"));
}

TEST_F(TimeAndRoutines, RoutinesStopWhenTheOwnerIsDisabledOrDestroyed) {
    int ticks = 0;
    // Named and kept in the test's scope, this closure outlives the routines made from it, so they
    // need no place in bodies.
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await Wait::NextFrame();
        }
    };
    host->StartRoutine(forever());
    Frames(3);
    // One tick inside StartRoutine plus one in each of the three frames.
    EXPECT_EQ(ticks, 4);
    host->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(ticks, 4);
    // Enabling the host does not revive the stopped routine: together with the two new ones it
    // would make 6 ticks in two frames, not 4.
    host->SetEnabled(true);
    RoutineId first = host->StartRoutine(forever());
    RoutineId second = host->StartRoutine(forever());
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    // Both new routines ticked once as they started; clearing the count leaves only the ticks made
    // by frames.
    ticks = 0;
    Frames(2);
    EXPECT_EQ(ticks, 4) << "two routines, once a frame each";
    host->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_EQ(ticks, 4) << "deactivating the object stops them";
    host->gameObject()->SetActive(true);
    host->StartRoutine(forever());
    EXPECT_EQ(ticks, 5);
    Destroy(host->gameObject());
    Frames(3);
    EXPECT_EQ(ticks, 6) << "it runs in the frame of the Destroy call, and never after";
}

TEST_F(TimeAndRoutines, StopRoutineAndStopAllRoutines) {
    int a = 0, b = 0;
    RoutineId ida = Start([&]() -> Routine {
        for (;;) {
            ++a;
            co_await Wait::NextFrame();
        }
    });
    Start([&]() -> Routine {
        for (;;) {
            ++b;
            co_await Wait::NextFrame();
        }
    });
    // By now each routine has run once inside StartRoutine. So a stays at 1, while b reaches 1 + 2
    // = 3.
    host->StopRoutine(ida);
    Frames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    host->StopAllRoutines();
    Frames(2);
    EXPECT_EQ(b, 3);
}

TEST_F(TimeAndRoutines, RoutineThatStopsItsOwnerFromInsideEndsCleanly) {
    int after = 0;
    Start([&]() -> Routine {
        co_await Wait::NextFrame();
        // The routine is still running when it is stopped. Control comes back here and the body
        // reaches its next wait, from which it is never resumed.
        host->StopAllRoutines();
        co_await Wait::NextFrame();
        ++after;
    });
    Frames(3);
    EXPECT_EQ(after, 0);
}

TEST_F(TimeAndRoutines, RoutineOnInactiveOwnerIsRefusedAndThrowingRoutineIsLogged) {
    host->gameObject()->SetActive(false);
    bool ran = false;
    // Id 0 means refused. Calling the body only creates the coroutine; it is StartRoutine that
    // runs it, so ran stays false.
    EXPECT_EQ(Start([&]() -> Routine {
                  ran = true;
                  co_return;
              }),
              0u);
    EXPECT_FALSE(ran);
    host->gameObject()->SetActive(true);
    Start([&]() -> Routine {
        // Waiting first makes the exception come up while a frame resumes the routine, not inside
        // StartRoutine. Frames must still return normally.
        co_await Wait::NextFrame();
        throw std::runtime_error("boom");
    });
    Frames(2);
    EXPECT_TRUE(Logged("error: routine stopped by an exception: boom"));
}

} // namespace

/*
 * Starts coroutines on a component and steps the world frame by frame to see when they resume and
 * when their frames are freed. The routines write their progress to the fixture's log, and all but
 * Until hold a FrameGuard, so a test can compare both the order of steps and the number of
 * coroutine frames alive. The fixture gives each test a fresh world, host, log and counter.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Awaiters.h"
#include "support/TestWorld.h"

namespace
{
class Host : public Component
{
};

// Counts the frames of a routine that are still alive, to prove they are destroyed.
struct FrameGuard
{
    // A coroutine's locals live in its frame, so the matching decrement comes both when the body
    // runs to its end and when a suspended frame is destroyed.
    explicit FrameGuard(int* alive) : alive(alive) { ++*alive; }
    // A copy would decrement on destruction without having incremented.
    FrameGuard(const FrameGuard&) = delete;
    ~FrameGuard() { --*alive; }
    int* alive;
};

Routine Steps(std::vector<std::string>* log, int* alive)
{
    FrameGuard guard(alive);
    log->push_back("start");
    co_await WaitForSeconds(1.0f);
    log->push_back("after 1s");
    co_await NextFrame();
    log->push_back("next frame");
}

Routine Inner(std::vector<std::string>* log, int* alive)
{
    FrameGuard guard(alive);
    log->push_back("inner start");
    co_await NextFrame();
    log->push_back("inner end");
}

Routine Outer(std::vector<std::string>* log, int* alive)
{
    FrameGuard guard(alive);
    log->push_back("outer start");
    // The caller's frame stays suspended here while the inner one runs, so alive is 2 during the
    // wait.
    co_await Inner(log, alive);
    log->push_back("outer resumed");
    co_await Inner(log, alive);
    log->push_back("outer end");
}

Routine Until(const bool* flag, std::vector<std::string>* log)
{
    // The flag is read through its pointer at each check, so a test can change it between frames.
    co_await WaitUntil([flag] { return *flag; });
    log->push_back("until");
    co_await WaitWhile([flag] { return *flag; });
    log->push_back("while");
}

Routine StopsItself(Host* host, std::vector<std::string>* log, int* alive)
{
    FrameGuard guard(alive);
    co_await NextFrame();
    // The frame being executed cannot be freed under its own feet, so the body carries on and is
    // destroyed at the co_await below.
    host->StopAllRoutines();
    log->push_back("runs on to its next wait");
    co_await NextFrame();
    log->push_back("never");
}

class RoutineTest : public ::testing::Test
{
protected:
    // Must be declared before host, whose initialiser creates an object in this world.
    TestWorld world;
    Host& host = world.Create("Host").AddComponent<Host>();
    std::vector<std::string> log;
    int alive = 0;
};
} // namespace

TEST_F(RoutineTest, RunsItsFirstStepInsideStartRoutine)
{
    // No frame is stepped, so the entry can only come from the call itself.
    host.StartRoutine(Steps(&log, &alive));
    EXPECT_EQ(log, std::vector<std::string>{"start"});
}

TEST_F(RoutineTest, WaitForSecondsResumesInTheFirstFrameByWhichTheTimeHasPassed)
{
    host.StartRoutine(Steps(&log, &alive));
    world.Step(59);
    EXPECT_EQ(log.size(), 1u) << "59 frames of 1/60 s are less than a second";
    world.Step();
    EXPECT_EQ(log.back(), "after 1s") << "the 60th frame brings a full second";
    world.Step();
    EXPECT_EQ(log.back(), "next frame");
    EXPECT_EQ(alive, 0) << "a routine that ends is destroyed";
}

TEST_F(RoutineTest, AwaitedRoutineRunsAtOnceAndItsCallerResumesInTheFrameItEnds)
{
    host.StartRoutine(Outer(&log, &alive));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    // One frame ends the first inner routine, resumes the outer one and runs the second inner
    // routine up to its own NextFrame.
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer resumed",
                                             "inner start"}));
    world.Step();
    EXPECT_EQ(log.back(), "outer end");
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, WaitUntilGoesOnAtOnceWhenTheConditionHoldsAndOtherwiseChecksEachFrame)
{
    bool flag = true;
    host.StartRoutine(Until(&flag, &log));
    EXPECT_EQ(log, std::vector<std::string>{"until"}) << "no frame is lost on a condition that already holds";
    // The flag is still true, so WaitWhile holds the routine through all three frames.
    world.Step(3);
    EXPECT_EQ(log.size(), 1u);
    flag = false;
    world.Step();
    EXPECT_EQ(log.back(), "while");
}

TEST_F(RoutineTest, StoppedRoutinesNeverResumeAndTheirFramesAreDestroyedAtOnce)
{
    host.StartRoutine(Outer(&log, &alive));
    EXPECT_EQ(alive, 2) << "outer and the inner routine it awaits";
    host.StopAllRoutines();
    EXPECT_EQ(alive, 0);
    world.Step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    EXPECT_EQ(world.engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfRunsToItsNextWaitAndIsDestroyedThere)
{
    host.StartRoutine(StopsItself(&host, &log, &alive));
    world.Step(3);
    EXPECT_EQ(log, std::vector<std::string>{"runs on to its next wait"});
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood)
{
    host.StartRoutine(Steps(&log, &alive));
    host.GetGameObject().SetActive(false);
    EXPECT_EQ(alive, 0);
    // Reactivation must not revive the routine. The 120 frames that follow are two seconds, enough
    // for its one-second wait to have run out had it survived.
    host.GetGameObject().SetActive(true);
    world.Step(120);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAnError)
{
    host.GetGameObject().SetActive(false);
    // On an active host the first step would log "start" inside this call; here the body leaves no
    // trace.
    host.StartRoutine(Steps(&log, &alive));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(world.log.Contains("is inactive"));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeWaitsButNotFrameWaits)
{
    bool flag = false;
    host.StartRoutine(Steps(&log, &alive));
    host.StartRoutine(Until(&flag, &log));
    // The 300 frames below add no game time, so the one-second wait still needs its full 60 frames
    // once the scale is back at 1. The flag then stays true, so Until logs nothing more that could
    // hide "after 1s" at the back.
    world.engine.GetClock().SetTimeScale(0.0f);
    world.Step(300);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    flag = true;
    world.Step();
    EXPECT_EQ(log.back(), "until") << "conditions are still checked while paused";
    world.engine.GetClock().SetTimeScale(1.0f);
    world.Step(60);
    EXPECT_EQ(log.back(), "after 1s");
}

TEST_F(RoutineTest, DestroyingTheObjectDestroysItsRoutines)
{
    host.StartRoutine(Outer(&log, &alive));
    // The host reference dangles from here on; only the world, log and alive may be used.
    world.GetScene().DestroyImmediate(host.GetGameObject());
    EXPECT_EQ(alive, 0);
    world.Step(3);
    EXPECT_EQ(log.size(), 2u);
}

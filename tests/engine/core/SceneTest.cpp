/*
 * Exercises the life cycle of a scene through small probe components: hook order, physics steps
 * per frame, activation, instantiation, destruction and reloads. Recorders append "name.hook"
 * entries to a vector owned by the test, and counters tally their calls, while the test moves time
 * on with Step. Where an object may vanish, the test holds a Ref to it, so its end can be checked
 * without touching the object itself.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Awaiters.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Counts its physics steps and frames.
class Counter : public Component
{
public:
    int Steps = 0;
    int Frames = 0;

protected:
    void FixedUpdate() override { ++Steps; }
    void Update() override { ++Frames; }
};

// Records the phase of every frame, its routine included.
class PhaseRecorder : public Recorder
{
public:
    using Recorder::Recorder;

protected:
    // The routine runs to its first NextFrame inside StartRoutine and records only after that
    // wait, so it leaves no entry in the frame that starts it.
    void Start() override
    {
        Recorder::Start();
        StartRoutine(EachFrame());
    }

private:
    Routine EachFrame()
    {
        // Has no end of its own; the frame is freed when the object carrying the routine is
        // destroyed.
        while (true)
        {
            co_await NextFrame();
            Record("Routine");
        }
    }
};

// Overrides one per-frame hook each and counts its calls.
class CountsFixedUpdate : public Component
{
public:
    int Calls = 0;

private:
    void FixedUpdate() override { ++Calls; }
};

class CountsUpdate : public Component
{
public:
    int Calls = 0;

private:
    void Update() override { ++Calls; }
};

class CountsLateUpdate : public Component
{
public:
    int Calls = 0;

private:
    void LateUpdate() override { ++Calls; }
};

class CountsWillRender : public Component
{
public:
    int Calls = 0;

private:
    void OnWillRender() override { ++Calls; }
};

// Asks, as a component's own code would, whether it could call a per-frame hook's default:
// the default that tells the scene to drop the component from that hook's walk.
class DefaultCaller : public Component
{
public:
    // The check has to depend on a template parameter: only then does an ill-formed call yield
    // false instead of a compile error. Being a member of a derived class gives it the access a
    // component's own code would have, and the Component:: qualifier names the default itself,
    // bypassing virtual dispatch.
    template <class T> static constexpr bool CanCallFixedUpdate = requires(T& self) { self.Component::FixedUpdate(); };
    template <class T> static constexpr bool CanCallUpdate = requires(T& self) { self.Component::Update(); };
    template <class T> static constexpr bool CanCallLateUpdate = requires(T& self) { self.Component::LateUpdate(); };
    template <class T> static constexpr bool CanCallWillRender = requires(T& self) { self.Component::OnWillRender(); };
};

// Destroys another object the first time it updates.
class Killer : public Component
{
public:
    // A Ref and not a pointer, because this component goes on updating after the victim is gone.
    Ref<GameObject> Victim;

protected:
    void Update() override
    {
        // Null from the second frame on, which limits the destruction to one although the handle
        // is never reset.
        if (GameObject* victim = Victim.Get())
            GetScene().DestroyImmediate(*victim);
    }
};
} // namespace

TEST(SceneTest, HooksRunInEngineOrderAcrossTheFirstFrames)
{
    std::vector<std::string> calls; // outlives the world, whose teardown still records
    TestWorld world;
    world.Create("A").AddComponent<PhaseRecorder>("A", calls);
    EXPECT_THAT(calls, ElementsAre("A.Awake", "A.OnEnable"));
    calls.clear();

    // Two frames of 0.03 s: one physics step in the first, two in the second (0.06 s in all).
    world.Step(1, 0.03);
    EXPECT_THAT(calls, ElementsAre("A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
    calls.clear();
    world.Step(1, 0.03);
    // A physics step is 0.02 s: the first frame left 0.01 s over, which with this 0.03 s makes
    // exactly two steps. The routine resumes between Update and LateUpdate.
    EXPECT_THAT(calls, ElementsAre("A.FixedUpdate", "A.FixedUpdate", "A.Update", "A.Routine", "A.LateUpdate"));
}

TEST(SceneTest, EachPerFrameHookRunsEveryTimeForTheClassThatOverridesItAndNoOverrideCanCallItsDefault)
{
    // Calling a default by accident would drop the caller from the walk after one call: it
    // does not compile.
    static_assert(!DefaultCaller::CanCallFixedUpdate<DefaultCaller>);
    static_assert(!DefaultCaller::CanCallUpdate<DefaultCaller>);
    static_assert(!DefaultCaller::CanCallLateUpdate<DefaultCaller>);
    static_assert(!DefaultCaller::CanCallWillRender<DefaultCaller>);

    TestWorld world;
    GameObject& object = world.Create("A");
    // The references are kept while more components are added to the same object, so adding one
    // must not move the others.
    const auto& fixed = object.AddComponent<CountsFixedUpdate>();
    const auto& update = object.AddComponent<CountsUpdate>();
    const auto& late = object.AddComponent<CountsLateUpdate>();
    const auto& render = object.AddComponent<CountsWillRender>();
    // Ten frames of one fixed step each, every one drawn.
    const double step = world.engine.GetClock().FixedDeltaTime();
    for (int frame = 0; frame < 10; ++frame)
    {
        world.Step(1, step);
        // Drawing is driven by hand here. The expected count of 10 also means that Step must not
        // run this hook itself.
        world.GetScene().RunWillRender();
    }
    const struct
    {
        const char* hook;
        int calls;
    } cases[] = {{"FixedUpdate", fixed.Calls}, {"Update", update.Calls}, {"LateUpdate", late.Calls},
                 {"OnWillRender", render.Calls}};
    // Ten calls tell a hook that keeps running from one dropped after its first call, which would
    // show 1.
    for (const auto& c : cases)
        EXPECT_EQ(c.calls, 10) << c.hook;
}

TEST(SceneTest, FixedStepsFollowAccumulatedScaledTimeWithAPerFrameCap)
{
    struct Case
    {
        const char* what;
        float timeScale;
        int frames;
        double frameSeconds;
        int expectedSteps;
    };
    // With a step of 0.02 s, one second holds 50 steps and the doubled scale 100. The stall is cut
    // to 0.333 s, which holds 16 whole steps (0.32 s). Four frames of 0.005 s add up to just one
    // step.
    const Case cases[] = {
        {"60 frames of 1/60 s are exactly 50 steps", 1.0f, 60, 1.0 / 60.0, 50},
        {"double time scale, double steps", 2.0f, 60, 1.0 / 60.0, 100},
        {"time scale 0 stops the physics", 0.0f, 60, 1.0 / 60.0, 0},
        {"a 2 s stall counts as a third of a second: 16 steps", 1.0f, 1, 2.0, 16},
        {"frames shorter than a step accumulate", 1.0f, 4, 0.005, 1},
    };
    for (const Case& c : cases)
    {
        TestWorld world;
        auto& counter = world.Create("Counter").AddComponent<Counter>();
        world.engine.GetClock().SetTimeScale(c.timeScale);
        world.Step(c.frames, c.frameSeconds);
        EXPECT_EQ(counter.Steps, c.expectedSteps) << c.what;
        // Update runs once per frame whatever the scale, at 0 too and in the stalled frame, which
        // gets 16 physics steps but a single Update.
        EXPECT_EQ(counter.Frames, c.frames) << c.what;
    }
}

TEST(SceneTest, ClocksSeparateGameTimeFromRealTime)
{
    TestWorld world;
    world.engine.GetClock().SetTimeScale(0.5f);
    world.Step(60);
    const Clock& clock = world.engine.GetClock();
    // Sixty frames are one real second, halved by the scale. DeltaTime is scaled in the same way,
    // while the frame count is not.
    EXPECT_NEAR(clock.TimeSinceLevelLoad(), 0.5f, 1e-5f);
    EXPECT_NEAR(clock.RealtimeSinceStartup(), 1.0f, 1e-5f);
    EXPECT_NEAR(clock.DeltaTime(), 0.5f / 60.0f, 1e-7f);
    EXPECT_EQ(clock.FrameCount(), 60u);
}

TEST(SceneTest, ActivationRunsOnEnableAndOnDisableDownTheHierarchy)
{
    std::vector<std::string> calls; // outlives the world, whose teardown still records
    TestWorld world;
    GameObject& parent = world.Create("Parent");
    GameObject& child = world.Create("Child", &parent.GetTransform());
    child.AddComponent<Recorder>("Child", calls);
    // Drops the Awake and OnEnable entries that adding the component produced.
    calls.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    // The child is already inactive through its parent, so clearing its own flag runs no hook. It
    // only decides what happens when the parent comes back.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_THAT(calls, ElementsAre("Child.OnDisable")) << "the child's own flag keeps it inactive";
    child.SetActive(true);
    EXPECT_THAT(calls, ElementsAre("Child.OnDisable", "Child.OnEnable"));
}

TEST(SceneTest, ComponentsOfAnObjectCreatedInactiveWakeOnItsFirstActivation)
{
    std::vector<std::string> calls; // outlives the world, whose teardown still records
    TestWorld world;
    GameObject& object = world.Create("Sleeper");
    object.SetActive(false);
    object.AddComponent<Recorder>("S", calls);
    // A whole frame passes without even an Awake. Its 1/60 s also counts towards the physics step
    // expected below: one frame is shorter than 0.02 s, but two together (0.033 s) hold one step.
    world.Step();
    EXPECT_THAT(calls, IsEmpty());
    object.SetActive(true);
    world.Step();
    EXPECT_THAT(calls, ElementsAre("S.Awake", "S.OnEnable", "S.Start", "S.FixedUpdate", "S.Update", "S.LateUpdate"));
}

TEST(SceneTest, InstantiatedHierarchyWakesOnlyOnceItIsWhole)
{
    std::vector<std::string> calls; // outlives the world, whose teardown still records
    TestWorld world;
    // The builder runs inside Instantiate and adds components to an object that is not yet awake,
    // so "built" comes before every Awake.
    const Template reel("Reel", [&calls](GameObject& root) {
        root.AddComponent<Recorder>("Root", calls);
        GameObject& tip = root.GetScene().CreateGameObject("Tip", &root.GetTransform());
        tip.AddComponent<Recorder>("Tip", calls);
        calls.push_back("built");
    });
    GameObject& parent = world.Create("Ring");
    parent.GetTransform().SetPosition({10, 0, 0});
    GameObject& made = world.GetScene().Instantiate(reel, {12, 0, 0}, glm::quat(1, 0, 0, 0), &parent.GetTransform());

    // Waking goes through the hierarchy twice, root before child: first every Awake, then every
    // OnEnable. An OnEnable can therefore count on the whole hierarchy having awoken.
    EXPECT_THAT(calls, ElementsAre("built", "Root.Awake", "Tip.Awake", "Root.OnEnable", "Tip.OnEnable"));
    EXPECT_EQ(made.GetName(), "Reel");
    EXPECT_EQ(made.GetTransform().Parent(), &parent.GetTransform());
    // The position given to Instantiate is in world space: 12 under a parent at 10 leaves a local
    // 2.
    EXPECT_FLOAT_EQ(made.GetTransform().LocalPosition().x, 2.0f);
    EXPECT_NE(made.GetTransform().Find("Tip"), nullptr);
}

TEST(SceneTest, DestroyWaitsForTheEndOfTheFrameAfterItsDelay)
{
    std::vector<std::string> calls; // outlives the world, whose teardown still records
    TestWorld world;
    GameObject& object = world.Create("Effect");
    object.AddComponent<Recorder>("E", calls);
    Ref<GameObject> handle(object);
    world.GetScene().Destroy(object, 0.5f);

    world.Step(29);
    EXPECT_TRUE(handle) << "0.48 s have passed";
    // The 30th frame brings the time to 30/60 = 0.5 s. The object still gets its LateUpdate in
    // that frame before it is disabled and destroyed.
    world.Step();
    EXPECT_FALSE(handle) << "destroyed at the end of the frame that reached 0.5 s";
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_THAT(std::vector<std::string>(calls.end() - 3, calls.end()),
                ElementsAre("E.LateUpdate", "E.OnDisable", "E.OnDestroy"));
}

TEST(SceneTest, DestroyImmediateTakesChildrenAndEmptiesEveryHandle)
{
    TestWorld world;
    GameObject& parent = world.Create("Parent");
    GameObject& child = world.Create("Child", &parent.GetTransform());
    Ref<Counter> counter(child.AddComponent<Counter>());
    Ref<GameObject> childHandle(child);
    // Compared as a difference, so the check covers just the parent and child that go.
    const std::size_t before = world.GetScene().ObjectCount();

    world.GetScene().DestroyImmediate(parent);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(counter);
    EXPECT_EQ(world.GetScene().ObjectCount(), before - 2);
}

TEST(SceneTest, DestroyingAnotherObjectDuringUpdateIsSafe)
{
    TestWorld world;
    // Created before the victim, so its Update comes first and removes an entry that the same walk
    // has yet to reach. The two frames after that run with the handle already empty.
    auto& killer = world.Create("Killer").AddComponent<Killer>();
    GameObject& victim = world.Create("Victim");
    Ref<Counter> counter(victim.AddComponent<Counter>());
    killer.Victim = victim;
    world.Step(3);
    EXPECT_FALSE(counter);
}

TEST(SceneTest, ManyDestructionsLeaveTheRestUpdatingOncePerFrameInCreationOrder)
{
    class Silent : public Component
    {
    };
    std::vector<std::string> calls; // outlives the world, whose teardown still records
    TestWorld world;
    std::vector<Ref<GameObject>> recorders;
    std::vector<Ref<GameObject>> silent;
    for (int i = 0; i < 16; ++i)
    {
        std::string name = "R";
        name += std::to_string(i);
        GameObject& recorder = world.Create(name);
        recorder.AddComponent<Recorder>(name, calls);
        recorders.emplace_back(recorder);
        // Objects whose components have no per-frame hook, with a child each.
        GameObject& quiet = world.Create("Quiet");
        quiet.AddComponent<Silent>();
        world.Create("Child", &quiet.GetTransform()).AddComponent<Silent>();
        // Only the parent is kept in the list, since destroying it takes the child along.
        silent.emplace_back(quiet);
    }
    // Lets every component start, so the destructions hit the per-frame lists and not a queue of
    // pending starts.
    world.Step();

    // Most of the scene goes, in an order unlike its creation's: far more than half of every
    // list, so the lists are swept.
    for (auto& object : silent)
        world.GetScene().DestroyImmediate(*object);
    // Backwards, so that removal order is the reverse of creation order.
    for (int i = 15; i >= 0; --i)
    {
        // Spares R1, R5, R9 and R13. Of 48 objects, 32 quiet ones and 12 recorders go, and Late
        // brings the remaining 4 to the 5 checked below.
        if (i % 4 != 1)
            world.GetScene().DestroyImmediate(*recorders[static_cast<std::size_t>(i)]);
    }
    world.Create("Late").AddComponent<Recorder>("Late", calls);
    EXPECT_EQ(world.GetScene().ObjectCount(), 5u);

    // Gets Late's Start out of the way before the frame that is checked.
    world.Step();
    calls.clear();
    // The third frame of 1/60 s: 0.05 s in all hold two steps of 0.02 s, the first of which fell
    // in the second frame. So exactly one FixedUpdate per object is due here.
    world.Step();
    EXPECT_THAT(calls, ElementsAre("R1.FixedUpdate", "R5.FixedUpdate", "R9.FixedUpdate", "R13.FixedUpdate",
                                   "Late.FixedUpdate", "R1.Update", "R5.Update", "R9.Update", "R13.Update",
                                   "Late.Update", "R1.LateUpdate", "R5.LateUpdate", "R9.LateUpdate",
                                   "R13.LateUpdate", "Late.LateUpdate"));
}

TEST(SceneTest, AStartThatDestroysAnObjectWaitingForItsOwnStartIsSafe)
{
    class StartKiller : public Component
    {
    public:
        Ref<GameObject> Victim;

    protected:
        void Start() override
        {
            if (GameObject* victim = Victim.Get())
                GetScene().DestroyImmediate(*victim);
        }
    };
    TestWorld world;
    // Killer, victim and survivor are all created before the first Step, so they wait for Start
    // together. The killer comes first and destroys one that is still waiting behind it.
    auto& killer = world.Create("Killer").AddComponent<StartKiller>();
    GameObject& victim = world.Create("Victim");
    Ref<Counter> counter(victim.AddComponent<Counter>());
    killer.Victim = victim;
    Ref<Counter> survivor(world.Create("Survivor").AddComponent<Counter>());
    world.Step(2);
    EXPECT_FALSE(counter);
    ASSERT_TRUE(survivor);
    // Two updates in two frames show that the survivor was neither skipped nor delayed when the
    // entry before it vanished.
    EXPECT_EQ(survivor->Frames, 2) << "the rest of the batch starts and updates";
}

TEST(SceneTest, KeptObjectsSurviveAReloadAndEverythingElseIsRebuilt)
{
    TestWorld world;
    int builds = 0;
    world.engine.RegisterScene("Level", [&builds](Scene& scene) {
        ++builds;
        scene.CreateGameObject("Fresh").AddComponent<Counter>();
    });
    // Between frames a load takes effect at once: the objects it builds are used below with no
    // Step in between.
    world.engine.LoadScene("Level");
    GameObject& kept = world.Create("Kept");
    Ref<Counter> keptCounter(kept.AddComponent<Counter>());
    world.GetScene().DontDestroyOnLoad(kept);
    // Fresh was created by the builder, before Kept, so it is the first root.
    Ref<GameObject> fresh(world.GetScene().RootObjects().front());
    world.Step(30);

    world.engine.LoadScene("Level");
    world.Step(30);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(fresh) << "the old scene's objects are gone";
    ASSERT_TRUE(keptCounter);
    // 30 frames before the reload and 30 after it.
    EXPECT_EQ(keptCounter->Frames, 60) << "the kept object goes on being updated";
    // The kept object must report the new scene as its own, not the one it was created in.
    EXPECT_EQ(&keptCounter->GetScene(), &world.engine.ActiveScene());
    // Only the 30 frames since the second load count; without a reset this would read 1.0.
    EXPECT_NEAR(world.engine.GetClock().TimeSinceLevelLoad(), 0.5f, 1e-5f);
}

TEST(SceneTest, AKeptObjectThatHasNotStartedYetStartsInTheNewScene)
{
    TestWorld world;
    world.engine.RegisterScene("Level", [](Scene&) {});
    GameObject& kept = world.Create("Kept");
    Ref<Counter> counter(kept.AddComponent<Counter>());
    // No frame has run yet, so the component's Start is still pending and has to move to the new
    // scene along with the object.
    world.GetScene().DontDestroyOnLoad(kept);

    world.engine.LoadScene("Level");
    world.Step(3);
    ASSERT_TRUE(counter);
    // All three frames count, so the start is not put off by a frame because of the move.
    EXPECT_EQ(counter->Frames, 3);
}

TEST(SceneTest, ALoadAskedDuringAFrameHappensWhenTheFrameEnds)
{
    TestWorld world;
    class Reloader : public Component
    {
    protected:
        // Replacing the scene right here would destroy this component while its Update is still
        // running, hence the wait for the end of the frame.
        void Update() override { GetScene().GetEngine().LoadScene("Test"); }
    };
    GameObject& object = world.Create("Reloader");
    object.AddComponent<Reloader>();
    Ref<GameObject> handle(object);
    world.Step();
    EXPECT_FALSE(handle);
    // GetScene now yields the replacement, which starts out with no objects.
    EXPECT_EQ(world.GetScene().ObjectCount(), 0u);
}

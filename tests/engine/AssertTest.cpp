// The fault hook: broken invariants in checked builds only, unset references in every build.
#include <gtest/gtest.h>

#include "engine/Assert.h"
#include "engine/Image.h"
#include "engine/Wiring.h"
#include "tests/engine/FakePlatform.h"
#include "tests/engine/FaultWatch.h"

namespace eng {
namespace {

class Wired : public ComponentOf<Wired> {
  public:
    Ref<Object> goPart;
    Ref<Image> ImgPart;
    void awake() override { allSet = Wiring::check(*this, "Wired", {ENG_WIRE(goPart), ENG_WIRE(ImgPart)}); }
    bool wantsUpdate() const override { return false; }
    bool allSet = false;
};

TEST(Asserts, ABrokenInvariantIsReportedWhereItIsStatedInCheckedBuildsOnly) {
    FaultWatch watch;
    watch.Expect();
    int evaluated = 0;
    const int line = __LINE__ + 1;
    ENG_ASSERT(++evaluated == 0, "what was promised");
    if (!Faults::kChecked) {
        EXPECT_EQ(evaluated, 0);  // compiled away, condition and all
        EXPECT_TRUE(watch.faults().empty());
        return;
    }
    EXPECT_EQ(evaluated, 1);
    ASSERT_EQ(watch.faults().size(), 1u);
    const Fault& f = watch.faults()[0];
    EXPECT_EQ(f.kind, Fault::Kind::BrokenInvariant);
    EXPECT_EQ(f.where, std::string(__FILE__) + ":" + std::to_string(line));
    EXPECT_EQ(f.what, "what was promised (++evaluated == 0)");
    ENG_ASSERT(evaluated == 1, "a kept promise says nothing");
    EXPECT_EQ(watch.faults().size(), 1u);
}

// The sanitizer preset builds as it likes (ENG_CHECKED keeps the checks on even with NDEBUG): the
// invariants are what its run of every test is for.
TEST(Asserts, TheSanitizerBuildChecksThem) {
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_TRUE(Faults::kChecked);
#else
    GTEST_SKIP() << "not a sanitizer build";
#endif
}

TEST(Asserts, EachUnsetReferenceIsReportedWithItsObjectAsTheComponentWakes) {
    FaultWatch watch;
    watch.Expect();
    test::EngineFixture f;
    Object* root = Object::create("Root");
    root->setActive(false);  // wired before it wakes, as a scene builder does
    Object* half = Object::create("Half", root);
    auto* halfWired = half->addComponent<Wired>();
    halfWired->goPart = half;
    Object* whole = Object::create("Whole", root);
    auto* wholeWired = whole->addComponent<Wired>();
    wholeWired->goPart = whole;
    wholeWired->ImgPart = whole->addComponent<Image>();
    root->setActive(true);

    ASSERT_EQ(watch.faults().size(), 1u);
    const Fault& fault = watch.faults()[0];
    EXPECT_EQ(fault.kind, Fault::Kind::Unwired);
    EXPECT_EQ(fault.where, "Root/Half");
    EXPECT_EQ(fault.what, "Wired.ImgPart is not set; what needs it is skipped");
    EXPECT_FALSE(halfWired->allSet);
    EXPECT_TRUE(wholeWired->allSet);
    f.frames(2);  // once, as it woke: the frames say nothing more
    EXPECT_EQ(watch.faults().size(), 1u);
}

TEST(Asserts, WithoutAHookAnUnsetReferenceIsPrintedAndTheGameGoesOn) {
    test::EngineFixture f;
    ::testing::internal::CaptureStderr();
    Object::create("Alone")->addComponent<Wired>();
    f.frames(1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Alone: Wired.goPart is not set; what needs it is skipped\n"
              "Alone: Wired.ImgPart is not set; what needs it is skipped\n");
}

}  // namespace
}  // namespace eng

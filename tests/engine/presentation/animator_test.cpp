/*
 * Checks the animator and audio source components through the state and the records they keep.
 * Firing a trigger does two things: it marks the trigger as pending, which a reset or a consume
 * ends, and it adds an entry to a bounded record that neither of them touches. One-shot sounds are
 * recorded in a similar way, together with the settings they were played with.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/audio_source.h"

using engine::Engine;

TEST(Animator, TriggersStayPendingUntilResetAndEveryFiringIsRecorded) {
    Engine engine;
    auto* animator = engine::GameObject::Create("mascot")->AddComponent<engine::Animator>();
    animator->SetTrigger("HiremeTrigger");
    animator->SetTrigger("ParkingTrigger");
    animator->SetTrigger("HiremeTrigger");
    // One reset is enough although the trigger was set twice: pending is a state, not a count.
    animator->ResetTrigger("HiremeTrigger");
    EXPECT_FALSE(animator->IsTriggerPending("HiremeTrigger"));
    // Consuming answers true once and ends the pending state, so the second call answers false.
    EXPECT_TRUE(animator->ConsumeTrigger("ParkingTrigger"));
    EXPECT_FALSE(animator->ConsumeTrigger("ParkingTrigger"));
    // The repeated trigger has an entry of its own, and entries stand in firing order.
    const auto& fired = animator->firedTriggers().entries();
    EXPECT_EQ(std::vector<std::string>(fired.begin(), fired.end()),
              (std::vector<std::string>{"HiremeTrigger", "ParkingTrigger", "HiremeTrigger"}));
    EXPECT_FALSE(animator->GetBool("isHolding")); // never set
    animator->SetBool("isHolding", true);
    EXPECT_TRUE(animator->GetBool("isHolding"));
}

// The records keep the newest entries only, and the total tells a reader how many it has not seen.
TEST(Animator, RecordsKeepTheNewestEntriesAndCountAll) {
    Engine engine;
    auto* animator = engine::GameObject::Create("a")->AddComponent<engine::Animator>();
    const int fired = static_cast<int>(engine::RecentLog<std::string>::kCapacity) + 10;
    for (int i = 0; i < fired; ++i)
        animator->SetTrigger('t' + std::to_string(i));
    EXPECT_EQ(animator->firedTriggers().total(), static_cast<std::uint64_t>(fired));
    EXPECT_EQ(animator->firedTriggers().entries().size(), engine::RecentLog<std::string>::kCapacity);
    // Ten more were fired than fit, so t0 to t9 have been dropped, though total still counts them.
    EXPECT_EQ(animator->firedTriggers().entries().front(), "t10");
    EXPECT_EQ(animator->firedTriggers().back(), 't' + std::to_string(fired - 1));
}

TEST(AudioSource, PauseOnlyHoldsAPlayingSourceAndOneShotsRememberTheMute) {
    Engine engine;
    auto* source = engine::GameObject::Create("fx")->AddComponent<engine::AudioSource>();
    source->Pause();
    source->UnPause();
    EXPECT_FALSE(source->isPlaying()); // pausing a stopped source doesn't start it
    source->Play();
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->mute = true;
    source->PlayOneShot("click", 0.5f);
    ASSERT_EQ(source->oneShots().entries().size(), 1u);
    // A muted shot is still recorded, with the mute state it was played under.
    EXPECT_TRUE(source->oneShots().back().muted);
    EXPECT_EQ(source->oneShots().back().volumeScale, 0.5f);
}
